// The front end screens' window switch, input routing and drawing.
#include "Main/Aplicacion/CPantallaVentanas.h"

#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Principal.h"
#include "Menus/CGraficosMenu.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

// Hands the display from one menu window to the next without changing the root in the middle of
// input handling. A window given to SetVentana waits in m_pendiente until Update closes the old
// one, opens the new one and makes it the root, before the window system itself updates. Input and
// drawing then go through that root, with the graphics set drawn below it and its fade on top.
CPantallaVentanas::~CPantallaVentanas() {
    // The windows belong to the screen, not to the window system that shows them.
    m_sistema.SetRaiz(static_cast<V_Ventana*>(nullptr));
    FreeGraficos();
}

void CPantallaVentanas::CreaGraficos() {
    if (!m_graficos) m_graficos = new CGraficosMenu;
    m_graficos->Init(m_tipoGraficos);
}

// The pointer is nulled after the delete, so the destructor may call this again after
// SalirVentanas has already freed the set.
void CPantallaVentanas::FreeGraficos() {
    if (m_graficos) m_graficos->Free();
    delete m_graficos;
    m_graficos = nullptr;
}

// Capture and focus go before the root, so neither stays with a window that is no longer shown.
// The window is not told: callers that want Cerrar call it first, while m_actual is still set.
void CPantallaVentanas::VaciaRaiz() {
    if (m_sistema.GetCaptura()) m_sistema.ReleaseCaptura(m_sistema.GetCaptura());
    m_sistema.ReleaseFoco();
    m_sistema.SetRaiz(static_cast<V_Ventana*>(nullptr));
    m_actual = nullptr;
}

void CPantallaVentanas::SalirVentanas() {
    if (m_actual) m_actual->Cerrar();
    VaciaRaiz();
    m_bCambioPendiente = false;
    m_fondoVentana.Free();
    FreeGraficos();
}

void CPantallaVentanas::SetFondo(const char* libreria, const char* imagen) {
    if (libreria && imagen)
        m_fondoVentana.Set(libreria, imagen);
    else
        m_fondoVentana.Free();
}

// Unlike SalirVentanas, this calls no Cerrar and keeps the graphics set and the background.
void CPantallaVentanas::OlvidaVentanas() {
    VaciaRaiz();
    m_bCambioPendiente = false;
    m_pendiente = nullptr;
}

void CPantallaVentanas::SetVentana(CVentanaMenu* ventana) {
    // A null window takes effect at once and cancels a switch still waiting; only a real window is
    // deferred.
    if (!ventana) {
        if (m_actual) m_actual->Cerrar();
        VaciaRaiz();
        m_bCambioPendiente = false;
        return;
    }
    m_pendiente = ventana;
    m_bCambioPendiente = true;
}

void CPantallaVentanas::CambiaVentana() {
    if (!m_bCambioPendiente) return;
    m_bCambioPendiente = false;
    if (m_actual) m_actual->Cerrar();
    VaciaRaiz();
    m_actual = m_pendiente;
    // Cleared before Abrir, so a window that asks for another one while opening has that request
    // kept for the next update.
    m_pendiente = nullptr;
    if (!m_actual) return;
    m_actual->Abrir();
    m_sistema.SetRaiz(m_actual);
    if (m_graficos) m_graficos->SetPagina(GetPagina(m_actual));
}

void CPantallaVentanas::Update() {
    CambiaVentana();
    m_sistema.Update();
}

bool CPantallaVentanas::OnInput(const CEventoEntrada& evento) {
    // Alt+Enter switches between full screen and a window on every front end screen.
    if (evento.codigo == EV_TECLA_ABAJO && evento.teclaX == 13 && evento.modificadores == MOD_ALT) {
        if (CGestorAplicacion* app = g_pGestorAplicacion) app->SwitchPantallaCompleta();
        return true;
    }
    if (evento.IsTeclado()) return m_sistema.OnTecla(m_contexto, evento);
    if (evento.IsRaton()) return m_sistema.OnMouse(m_contexto, evento);
    // Events that are neither keyboard nor mouse reach the root directly and are still reported as
    // not taken.
    if (V_Ventana* raiz = m_sistema.GetRaiz()) raiz->OnEvento(m_contexto, evento);
    return false;
}

void CPantallaVentanas::RestoreRecursos() {
    if (m_graficos) m_graficos->Recargar();
    m_fondoVentana.Recargar();
}

void CPantallaVentanas::DrawVentanas(CSuperficieDibujo* superficie) {
    if (m_fondoVentana.IsPuesto()) m_fondoVentana.Draw(superficie);
    if (m_graficos) m_graficos->Draw(superficie);
    // During a transition the windows are left out, but the set and its fade are still drawn.
    if (!m_graficos || !m_graficos->m_transicion) m_sistema.Draw(superficie);
    if (m_graficos) m_graficos->DrawFundido(superficie);
}

void CPantallaVentanas::StartMision(bool directo) {
    CPartidaJugador* partida = g_pPartidaJugador;
    if (!partida || !EligeMisionActual()) {
        plat::Traza("Menu: no hay mision que empezar");
        return;
    }
    partida->StartMision(directo);
}

void CPantallaVentanas::Salir() {
    RequestSalir();
}

void CPantallaVentanas::VolverMenu() {
    if (g_pGestorAplicacion) g_pGestorAplicacion->PostVolverMenu();
}
