// The world viewer's dramatic window, its frame overlays and the visibility of creatures.
#include "Interfaz/Visor/CEntornoDramaticasJuego.h"
#include "Interfaz/Visor/CGestorDramaticas.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"

// Runs the viewer's one dramatic window, a view kept apart from the view array, and tells whether
// a creature can be seen in the array's views. ShowDramatica builds the window on first use and
// sizes and centres it on every call, UpdateDramatica only re-aims a window already shown, and
// HideDramatica detaches and deletes it, so the next show builds another. SetEntornoDramaticas
// creates the manager of these windows, so it has to run before the manager is used.
void CVisorMundo::SetEntornoDramaticas(IEntornoDramaticas* entorno) {
    if (!entorno) {
        if (!m_entornoJuego) m_entornoJuego = std::make_unique<CEntornoDramaticasJuego>();
        entorno = m_entornoJuego.get();
    }
    // The manager is kept once made, because Init registers its address as the global dramatic and
    // script views; a later call only swaps its environment.
    if (!m_gestor)
        m_gestor = std::make_unique<CGestorDramaticas>(this, entorno);
    else
        m_gestor->SetEntorno(entorno);
}

void CVisorMundo::ShowDramatica(int32_t escenario, int32_t modoTamano, const float punto[3], bool botones,
                                float zoom, int32_t camara, uint32_t inclinacion, uint32_t angulo,
                                float elevacion) {
    (void)inclinacion;
    (void)angulo;
    const float p[3] = {punto[0], punto[1], punto[2] + elevacion};
    if (!m_dramatica) {
        m_dramatica = new CVentanaMundo;
        CPosicionCamara inicio;
        inicio.escenario = escenario;
        inicio.x = p[0];
        inicio.y = p[1];
        inicio.z = p[2];
        inicio.camara = camara;
        m_dramatica->Init(this, inicio, 105, u"VISOR MUNDO DRAMATICA");
        m_dramatica->SetCerrable(true);
    }
    m_dramatica->SetAutoZoom(true);
    m_dramatica->SetBotones(botones);
    Adjunta(m_dramatica, true);
    CRectangulo r{m_rectDramatica.x, m_rectDramatica.y, 0, 0};
    // With a configured rectangle at (40, 30) of 320 by 240, mode 0 gives that size and mode 3
    // gives 160 by 120 at the same corner. Any other mode leaves the size at 0 by 0.
    if (modoTamano == 0) {
        r.ancho = m_rectDramatica.ancho;
        r.alto = m_rectDramatica.alto;
    } else if (modoTamano == 3) {
        r.ancho = 160;
        r.alto = 120;
    }
    m_dramatica->SetRect(r);
    m_dramatica->SetBorde(2);
    // A picture scenario's cameras are its pictures; the camera given (or the default) is the one shown.
    m_dramatica->CenterPunto(escenario, p, camara, zoom);
    m_bDramaticaMostrada = true;
}

void CVisorMundo::UpdateDramatica(int32_t escenario, const float punto[3], bool autoZoom, float zoom,
                                  int32_t camara, uint32_t inclinacion, uint32_t angulo) {
    (void)inclinacion;
    (void)angulo;
    if (!m_bDramaticaMostrada || !m_dramatica) return;
    m_dramatica->SetAutoZoom(autoZoom);
    // The point is taken as given: the elevation ShowDramatica adds to z is not applied here.
    m_dramatica->CenterPunto(escenario, punto, camara, zoom);
}

void CVisorMundo::CenterDramaticaEnActiva(const CVentanaMundo* vista) {
    if (!m_activa || !vista || vista == m_activa) return;
    float centro[3];
    vista->GetCentro(centro);
    // Following stops first, since a view that follows a creature keeps it centred and would leave
    // the new point. The -1 keeps the active view's own zoom.
    m_activa->FollowBicho(nullptr);
    m_activa->CenterPunto(vista->GetEscenario(), centro, vista->GetIndiceCamara(), -1.0f);
}

void CVisorMundo::HideDramatica() {
    // Cleared even when there is no window, so Update does not repeat the request at every step.
    m_bOcultarDramatica = false;
    if (!m_dramatica) {
        m_bDramaticaMostrada = false;
        return;
    }
    m_dramatica->SetAutoZoom(true);
    // A click in the dramatic window made it the active view; the first view takes over.
    if (m_activa == m_dramatica) SetVistaActiva(m_numVistas > 0 ? m_vistas[0] : nullptr);
    Adjunta(m_dramatica, false);
    m_bDramaticaMostrada = false;
    // The active view has to change before this point: SetVistaActiva still calls SetActiva on the
    // window it replaces.
    delete m_dramatica;
    m_dramatica = nullptr;
}

int32_t CVisorMundo::GetIdDramatica() const {
    return m_dramatica ? m_dramatica->GetSerie() : -1;
}

void CVisorMundo::SetMarcoActiva(int32_t tipo) {
    if (m_activa) m_activa->SetTipoMarco(tipo);
}

void CVisorMundo::SetMarcoDramatica(int32_t tipo) {
    if (m_dramatica) m_dramatica->SetTipoMarco(tipo);
}

bool CVisorMundo::IsBichoVisible(const CBicho* bicho) const {
    if (!bicho) return false;
    float punto[3] = {bicho->GetPosicion()[0], bicho->GetPosicion()[1], bicho->GetPosicion()[2]};
    if (bicho->GetVolumenColision()) punto[2] += 25.0f;
    for (const CVentanaMundo* v : m_vistas)
        if (v && v->GetEscenario() == bicho->GetEscenario() && v->IsPuntoVisible(punto)) return true;
    // Leaning out of somewhere, he may be in sight through his second body alone.
    const CDummy* d = GetDummyBicho(bicho);
    if (!d || !d->HasFlag(CDummy::FL_DUMMY_ACTIVO)) return false;
    CMundo* mundo = GetMundo();
    // The second body may stand in another scenario than its creature, so its own sector decides
    // which views are asked. Without a sector or a world the result is -1, not visible.
    const int32_t escenario = d->sector && mundo ? mundo->GetEscenarioSector(d->sector) : -1;
    if (escenario < 0) return false;
    for (const CVentanaMundo* v : m_vistas)
        if (v && v->GetEscenario() == escenario && v->IsPuntoVisible(d->pos)) return true;
    return false;
}
