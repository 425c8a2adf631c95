// The application's input state handed down to the game's views and windows.
#include "Main/Aplicacion/CEntradaAplicacionJuego.h"

#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Juego/Contratos/BriefingsMision.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Aplicacion/CPantalla.h"
#include "utils/CRegistro32.h"
#include "Main/Entrada/CGestorEventosEntrada.h"
#include "Main/Entrada/CJoystick.h"
#include "Main/Entrada/CMapeadorInput.h"
#include "Main/EstadoPrograma.h"
#include "Main/Ventana/CVentanaPrincipal.h"

// Answers the game's questions about input, focus and the current screen by reading the
// application object, the main window and the input dispatcher at the moment of the call, and
// passes the game's orders back to them. The two adapter classes keep no state: they look up the
// globals on each call and answer false or do nothing while the one they need is missing.
// InstalaEntradaAplicacion hands both to the game's contracts. CopiaEstadoEntrada works the other
// way, pushing held keys and buttons into the mapper that IsAccionActiva asks.
bool CEntradaAplicacionJuego::IsAccionActiva(int32_t accion) const {
    CMapeadorInput* m = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
    return m && m->IsAccionActiva(accion);
}

// On false the record is left untouched. On true it has gone through
// CGestorAplicacion::GetEstadoMando, which copies a state only when the pad reader exists and has
// one.
bool CEntradaAplicacionJuego::GetEstadoMando(CRegistro32* estado) const {
    // Without a pad attached the pad's helpers stay idle rather than read a centred stick.
    if (!estado || !g_pGestorAplicacion || !g_pJoystick || !g_pJoystick->HasJoystick()) return false;
    g_pGestorAplicacion->GetEstadoMando(estado);
    return true;
}

// Both pointers must be valid, as they are zeroed before any test. False with a non-zero position
// is normal: it is the last place seen before the mouse left the window.
bool CEntradaAplicacionJuego::GetRaton(int32_t* x, int32_t* y) const {
    *x = *y = 0;
    if (!g_pGestorAplicacion) return false;
    g_pGestorAplicacion->GetPosicionRaton(x, y);
    return g_pGestorAplicacion->IsRatonDentro();
}

bool CEntradaAplicacionJuego::IsFoco() const {
    return g_programa.ventana && g_programa.ventana->HasFoco();
}

bool CEntradaAplicacionJuego::IsReproduccion() const {
    return g_pGestorEventosEntrada &&
           g_pGestorEventosEntrada->GetModo() == CGestorEventosEntrada::MODO_REPRODUCCION;
}

void CEntradaAplicacionJuego::SetCapturaRaton(bool captura) {
    if (!g_pGestorAplicacion) return;
    if (captura)
        g_pGestorAplicacion->SetCapturaRaton();
    else
        g_pGestorAplicacion->ReleaseCapturaRaton();
}

void CEntradaAplicacionJuego::ShowImagenObjeto(const char* fichero) {
    // This posts a request, so the picture's screen comes up in a later Step and not inside this
    // call.
    if (g_pGestorAplicacion && fichero) g_pGestorAplicacion->PostObjetoEspecial(fichero);
}

void CEntradaAplicacionJuego::AddTextoGrabacion(const char* texto) {
    if (g_pGestorEventosEntrada && g_pGestorEventosEntrada->IsTrazaActiva())
        g_pGestorEventosEntrada->AddTextoGrabacion(texto);
}

namespace {
// The briefings' cut-scene requests go to the application's request queue.
class CSecuenciasAplicacionJuego : public ISecuenciasAplicacion {
public:
    bool IsPantallaCarga() const override {
        return g_pGestorAplicacion && g_pGestorAplicacion->IsPantallaCargaMision();
    }
    bool IsPartidaRed() const override { return g_pGestorAplicacion && g_pGestorAplicacion->IsPartidaRed(); }
    void PostSecuencia(const char* guion, int32_t modo) override {
        if (g_pGestorAplicacion) g_pGestorAplicacion->PostSecuencia(guion, modo);
    }
    void ForwardEventoPantalla(uint32_t codigo) override {
        if (g_pGestorAplicacion) g_pGestorAplicacion->ForwardEventoPantalla(codigo);
    }
    void AddEscuchasPantalla(CCodigosEscuchados& escuchas) const override {
        const CPantalla* p = g_pGestorAplicacion ? g_pGestorAplicacion->GetPantalla() : nullptr;
        // The screen answers yes or no for mission events as a whole, so a yes adds every code.
        // The answer depends on the current screen, which is why CambiaPantalla calls
        // CambianEscuchasEventos.
        if (p && p->IsOyeEventosMision()) escuchas.AddTodos();
    }
    void ForwardPantallaActual(const char* texto) override {
        if (g_pGestorAplicacion) g_pGestorAplicacion->ForwardPantallaActual(texto);
    }
};
} // namespace

void InstalaEntradaAplicacion() {
    // Static, so the object outlives this call and the address handed over stays valid.
    static CEntradaAplicacionJuego entrada;
    SetEntradaAplicacion(&entrada);
    static CSecuenciasAplicacionJuego secuencias;
    SetSecuenciasAplicacion(&secuencias);
    // The wheel's steps reach the running mission's interface, whose queue the camera zooms from.
    CMapeadorInput::SetFuncionPasosRueda(CSupraInterfaz::AddPasosRueda);
}

void CopiaEstadoEntrada(bool teclas) {
    CMapeadorInput* m = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
    CGestorEventosEntrada* e = g_pGestorEventosEntrada;
    // Both tables are required even when just the buttons are to be copied.
    if (!m || !e || !e->GetEstadoTeclas() || !e->GetEstadoBotones()) return;
    if (teclas)
        m->SetEstado(*e->GetEstadoTeclas(), *e->GetEstadoBotones());
    else
        m->SetEstadoBotones(*e->GetEstadoBotones());
}
