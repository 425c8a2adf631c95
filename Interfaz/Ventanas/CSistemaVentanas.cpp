// The window system: capture, focus, drag and the routing of input into the tree.
#include "Interfaz/Ventanas/CSistemaVentanas.h"

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"
#include "Interfaz/Ventanas/V_Ventana.h"
#include "Juego/Contratos/EntradaAplicacion.h"
#include "Juego/Objetos/CGanchoEntrada.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>
#include <string>

// Routes mouse and key events into one owned window tree and keeps what the tree shares: the
// capture, the focus, the drag and the input hooks. A mouse event passes the hooks first and then
// reaches one receiver: the drag's handler, the capturing window, or the root when the point hits
// it. A key goes to the focused window, or else to the access keys and then the root. Init frees
// the earlier state before resetting the fields, and Free does nothing unless Init has run.
int CSistemaVentanas::Init() {
    Free();
    m_raiz = m_captura = m_foco = nullptr;
    m_modo = 0;
    m_arrastre = nullptr;
    m_bRatonMovido = false;
    m_punto[0] = m_punto[1] = PUNTO_NINGUNO;
    m_fuenteAyuda = nullptr;
    m_textoAyuda.clear();
    m_textoTrazado.clear();
    m_bAyuda = false;
    m_cuentaAyuda = 0;
    m_bInicializado = true;
    return 0;
}

void CSistemaVentanas::Free() {
    if (!m_bInicializado) return;
    if (m_captura) GetEntradaAplicacion().SetCapturaRaton(false);
    m_captura = m_foco = nullptr;
    m_fuenteAyuda = nullptr;
    m_textoAyuda.clear();
    m_textoTrazado.clear();
    m_bAyuda = false;
    m_ganchos.clear();
    // The root's tree is deleted with it; a tree whose windows detach themselves stays consistent.
    V_Ventana* raiz = m_raiz;
    // Cleared before the delete, so a window that calls back into this system while it is
    // destroyed finds no root instead of one half gone.
    m_raiz = nullptr;
    delete raiz;
    m_bInicializado = false;
}

void CSistemaVentanas::SetRaiz(const char* nombre, int32_t ancho, int32_t alto) {
    auto* raiz = new V_Ventana;
    const std::u16string n(nombre ? nombre : "",
                           nombre ? nombre + std::char_traits<char>::length(nombre) : nombre);
    const CRectangulo r{0, 0, ancho, alto};
    raiz->Create(0, n.c_str(), &r);
    delete m_raiz;
    m_raiz = nullptr;
    SetRaiz(raiz);
}

void CSistemaVentanas::SetRaiz(V_Ventana* raiz) {
    m_raiz = raiz;
    if (raiz) raiz->SetSistema(this);
}

void CSistemaVentanas::OnResolucion(int32_t ancho, int32_t alto) {
    if (m_raiz) m_raiz->SetRect(CRectangulo{0, 0, ancho, alto});
}

void CSistemaVentanas::Update() {
    if (m_cuentaAyuda > 0) --m_cuentaAyuda;
    if (!m_raiz) return;
    // The hover is settled first, so the windows update with this frame's pointer position.
    UpdateHover();
    m_raiz->Update();
}

void CSistemaVentanas::Draw(CSuperficieDibujo* superficie) {
    if (m_raiz && superficie) m_raiz->Draw(superficie);
    if (superficie && m_punto[0] != PUNTO_NINGUNO && m_punto[1] != PUNTO_NINGUNO)
        superficie->DrawMarco(CRectangulo{m_punto[0], m_punto[1], TAMANO_PUNTO, TAMANO_PUNTO},
                              ColorTerminal(0xFFFFFFA0), MODO_NORMAL);
    if (m_bAyuda) DrawTextoAyuda(superficie);
}

bool CSistemaVentanas::OnRaiz(const CEventoEntrada& evento) {
    if (!m_raiz) return false;
    // The tree's answer is dropped: the caller gets false even when a window used the event.
    m_raiz->OnEvento(CONTEXTO_MISION, evento);
    return false;
}

int32_t CSistemaVentanas::GetCursor() const {
    // While a drag lasts its handler alone decides the cursor; the windows below are not asked.
    if (m_modo == 0) return m_raiz ? m_raiz->GetCursor() : 0;
    return m_arrastre ? m_arrastre->GetCursor() : 0;
}

bool CSistemaVentanas::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (m_cuentaAyuda == 0 && evento.codigo == EV_RATON_MOVER) m_bAyuda = false;
    // A hook may take itself out while it handles the message: the walk goes over a copy, and one that
    // left is asked nothing more.
    const std::vector<CGanchoEntrada*> ganchos = m_ganchos;
    // Because of the copy, a hook added during the walk first hears the next message, not this
    // one.
    for (CGanchoEntrada* g : ganchos) {
        if (std::find(m_ganchos.begin(), m_ganchos.end(), g) == m_ganchos.end()) continue;
        g->OnMensaje(this, evento);
        if (std::find(m_ganchos.begin(), m_ganchos.end(), g) != m_ganchos.end() && g->Captura()) return true;
    }
    if (!m_raiz) return false;
    // The drag outranks the capture, and neither tests the point: both receivers also get events
    // outside their own area.
    if (m_modo == 1) return m_arrastre && m_arrastre->OnMouse(contexto, m_raiz, evento);
    if (m_captura) return m_captura->OnMouse(contexto, evento);
    if (m_raiz->HitTest(evento.teclaX, evento.repeticionY)) return m_raiz->OnMouse(contexto, evento);
    return false;
}

bool CSistemaVentanas::OnTecla(int32_t contexto, const CEventoEntrada& evento) {
    if (!m_raiz) return false;
    // With a focused window the key counts as used whatever that window answers, so access keys do
    // not work meanwhile.
    if (m_foco) {
        m_foco->OnTecla(contexto, evento);
        return true;
    }
    // Only a fresh press with Alt as the sole modifier looks for an access key: an auto-repeat or
    // Ctrl+Alt goes on to the root as a plain key.
    if (evento.codigo == EV_TECLA_ABAJO && evento.GetRepeticion() == 0 && evento.modificadores == MOD_ALT &&
        m_raiz->FindTeclaAcceso(contexto, evento.teclaX))
        return true;
    return m_raiz->OnTecla(contexto, evento);
}

bool CSistemaVentanas::ConsumeRaton() const {
    if (m_captura) return m_captura->ConsumeRaton();
    return m_raiz && m_raiz->ConsumeRaton();
}

void CSistemaVentanas::UpdateHover() {
    // The hover stays as it was during a drag or a capture.
    if (m_modo != 0 || m_captura || !m_raiz) return;
    int32_t x = 0, y = 0;
    const bool dentro = GetEntradaAplicacion().GetRaton(&x, &y);
    m_raiz->UpdateHover(dentro, x, y);
}

void CSistemaVentanas::OnMouseLeave() {
    if (m_raiz) m_raiz->OnMouseLeave();
}

void CSistemaVentanas::OnCapturaPerdida() {
    if (m_captura) m_captura->OnCapturaPerdida();
}

void CSistemaVentanas::SetCaptura(V_Ventana* ventana) {
    if (ventana == m_captura) return;
    if (m_captura) {
        V_Ventana* vieja = m_captura;
        // The new holder is stored before the old one is told, so a ReleaseCaptura called by the
        // old window from its handler no longer matches and changes nothing. The application's
        // mouse capture is already on and is left so.
        m_captura = ventana;
        vieja->OnCapturaPerdida();
        return;
    }
    GetEntradaAplicacion().SetCapturaRaton(true);
    m_captura = ventana;
}

void CSistemaVentanas::ReleaseCaptura(V_Ventana* ventana) {
    if (ventana != m_captura) return;
    V_Ventana* vieja = m_captura;
    m_captura = nullptr;
    if (vieja) vieja->OnCapturaPerdida();
    GetEntradaAplicacion().SetCapturaRaton(false);
}

void CSistemaVentanas::SetFoco(V_Ventana* ventana) {
    if (ventana == m_foco) return;
    V_Ventana* viejo = m_foco;
    // Changed before the old window hears of it, so a handler that asks for the focus sees the new
    // holder.
    m_foco = ventana;
    if (viejo) viejo->OnFocoPerdido();
}

void CSistemaVentanas::ReleaseFoco() {
    V_Ventana* viejo = m_foco;
    m_foco = nullptr;
    if (viejo) viejo->OnFocoPerdido();
}

void CSistemaVentanas::OlvidaVentana(V_Ventana* ventana) {
    if (ventana && ventana == m_captura) {
        m_captura = nullptr;
        GetEntradaAplicacion().SetCapturaRaton(false);
    }
    // A window that goes while it holds the focus would be told through a dangling pointer.
    if (ventana && ventana == m_foco) m_foco = nullptr;
    if (ventana && ventana == m_fuenteAyuda) m_fuenteAyuda = nullptr;
}

void CSistemaVentanas::SetArrastre(IManejadorArrastre* manejador) {
    m_arrastre = manejador;
    // The mode follows the handler, 1 exactly when there is one; OnMouse and GetCursor choose
    // their route by it.
    m_modo = manejador ? 1 : 0;
}

void CSistemaVentanas::AddGancho(CGanchoEntrada* gancho) {
    if (!gancho || std::find(m_ganchos.begin(), m_ganchos.end(), gancho) != m_ganchos.end()) return;
    const int32_t prioridad = gancho->GetPrioridad();
    // Inserting before the first lower priority keeps the order: with 10, 5, 5, 1 in the list, a
    // new 5 lands after both fives and before the 1.
    auto it = std::find_if(m_ganchos.begin(), m_ganchos.end(),
                           [prioridad](CGanchoEntrada* g) { return g->GetPrioridad() < prioridad; });
    m_ganchos.insert(it, gancho);
    plat::Traza("Ventanas: gancho de entrada puesto (prioridad %d, %zu en total)", prioridad, m_ganchos.size());
}

void CSistemaVentanas::RemoveGancho(CGanchoEntrada* gancho) {
    auto it = std::find(m_ganchos.begin(), m_ganchos.end(), gancho);
    if (it == m_ganchos.end()) return;
    m_ganchos.erase(it);
    plat::Traza("Ventanas: gancho de entrada quitado (%zu en total)", m_ganchos.size());
}
