// The network cut-scene screen.
#include "Main/Aplicacion/CPantallaSecuenciaRed.h"

#include "Juego/Mision/CMision.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Plataforma/Traza.h"
#include "Red/CJuegoRedMision.h"
#include "Red/CLanzadorRed.h"
#include "Red/CPartidaRed.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

CPantallaSecuenciaRed* Actual() {
    CGestorAplicacion* app = g_pGestorAplicacion;
    return app && app->GetNumPantalla() == 11 ? dynamic_cast<CPantallaSecuenciaRed*>(app->GetPantalla())
                                              : nullptr;
}

} // namespace

CPantallaSecuenciaRed::CPantallaSecuenciaRed() {
    m_entorno.m_bRed = true;
}

void CPantallaSecuenciaRed::Enter() {
    CPantallaSecuencia::Enter();
    GetPartidaRed().SetSaltoLocal(false);
    GetPartidaRed().ClearEsperaWave();
}

void CPantallaSecuenciaRed::Leave() {
    CPantallaSecuencia::Leave();
    GetPartidaRed().SetSaltoLocal(false);
    GetPartidaRed().ClearEsperaWave();
}

void CPantallaSecuenciaRed::Update() {
    // Without its script nothing would end the screen: the turns would never step it.
    if (!m_secuencia.IsCargada()) {
        Termina(true);
        return;
    }
    GetLanzadorRed().FramePartida();
}

bool CPantallaSecuenciaRed::Step() {
    if (!m_secuencia.IsCargada() || m_bTerminada) return true;
    if (!m_secuencia.Tick()) return false;
    Termina(true);
    return true;
}

bool CPantallaSecuenciaRed::IsRunJuego() const {
    // Once the script is over the world runs as on the game screen, whatever turns are left before the
    // switch: every machine ticks alike whether it ran them under this screen or not.
    return !m_secuencia.IsCargada() || m_bTerminada || m_secuencia.m_bRunJuego;
}

void CPantallaSecuenciaRed::ExecuteSkip() {
    if (m_bTerminada) return;
    plat::Traza("Secuencia: saltada en la partida de red");
    Termina(true);
}

void CPantallaSecuenciaRed::Draw(CSuperficieDibujo* superficie) {
    CPantallaSecuencia::Draw(superficie);
    GetPartidaRed().Draw(superficie);
}

bool CPantallaSecuenciaRed::OnInput(const CEventoEntrada& e) {
    CPartidaRed& red = GetPartidaRed();
    const bool escape = e.codigo == EV_TECLA_ABAJO && e.teclaX == 27;
    if (escape) red.CuentaEscape();
    if (e.codigo == EV_TECLA_ABAJO && e.teclaX == 13 && e.modificadores == MOD_ALT) {
        if (g_pGestorAplicacion) g_pGestorAplicacion->SwitchPantallaCompleta();
        return true;
    }
    // One request a machine: the skip comes back in a turn and every machine carries it out there.
    if ((escape || e.codigo == EV_BOTON2_ABAJO) && !red.IsSaltoLocal() && !m_bTerminada) {
        plat::Traza("Secuencia: se pide saltarla a todos");
        red.PideSalirDeBriefing();
        red.SetSaltoLocal(true);
    }
    return true;
}

void EnlazaSecuenciaRed(CJuegoRedMision& juego) {
    juego.secuencia.actual = [] { return Actual() != nullptr; };
    juego.secuencia.step = [] {
        CPantallaSecuenciaRed* p = Actual();
        if (!p) return true;
        p->Step();
        return p->IsRunJuego();
    };
    juego.secuencia.salir = [] {
        if (CPantallaSecuenciaRed* p = Actual()) p->ExecuteSkip();
    };
    juego.secuencia.finWave = [] {
        if (CPantallaSecuenciaRed* p = Actual()) p->FinWave();
    };
}
