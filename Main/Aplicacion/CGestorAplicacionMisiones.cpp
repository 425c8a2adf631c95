// Missions, saved games, recordings and playback as the application object drives them. The mission
// object and the screens that show it are not part of the program yet: a mission start therefore goes
// the way of a mission that fails to load (back to the main menu with input enabled again).
#include "Main/Aplicacion/CGestorAplicacion.h"

#include "Main/Configuracion/CConfiguracionJuego.h"
#include "Main/Configuracion/CParametrosGlobales.h"
#include "Main/Entrada/CGestorEventosEntrada.h"
#include "Plataforma/Traza.h"

bool CGestorAplicacion::IsMisionEnCurso() const {
    return false;
}

void CGestorAplicacion::StartMision(int32_t mision, bool, bool, bool, bool) {
    SetEntradaActiva(false);
    m_bMisionIniciada = 0;
    plat::Traza("Aplicacion: la mision %d no se puede cargar", mision);
    CambiaPantalla(3, nullptr);
    SetEntradaActiva(true);
}

void CGestorAplicacion::StartMisionReiniciadaRed() {
    StartMision(-1, true, true, false, false);
}

void CGestorAplicacion::StartMisionGrabando(int32_t mision, const char*, uint8_t, uint8_t) {
    StartMision(mision, false, false, false, false);
}

void CGestorAplicacion::StartReproduccion(const char* fichero, const char* carpeta, uint8_t,
                                          uint8_t dibujaCursor, uint8_t c, uint8_t d, uint8_t barrasCarga) {
    CGestorEventosEntrada* ge = g_pGestorEventosEntrada;
    if (!ge || ge->StartReproduccion(fichero, carpeta, c != 0, d != 0) == 1) return;
    m_bBarrasCarga = barrasCarga != 0;
    StartMision(ge->GetMisionReproduccion(), false, false, false, false);
    if (!IsMisionEnCurso()) {
        ge->StopReproduccion();
        return;
    }
    SetCursorDibujado(dibujaCursor != 0);
}

void CGestorAplicacion::EnterSecuencia(const char* guion, int32_t, int32_t) {
    plat::Traza("Aplicacion: secuencia '%s' sin mision", guion ? guion : "");
}

void CGestorAplicacion::EnterMensaje(int32_t, const char16_t*, const char16_t*) {
    CambiaPantalla(9, nullptr);
}
void CGestorAplicacion::EnterMensajeObjeto(int32_t, void*) {
    CambiaPantalla(9, nullptr);
}
void CGestorAplicacion::EnterPantalla13() {
    CambiaPantalla(13, nullptr);
}

void CGestorAplicacion::LoadPartida(const char* fichero) {
    SetEntradaActiva(false);
    plat::Traza("Aplicacion: la partida '%s' no se puede cargar", fichero ? fichero : "");
    CambiaPantalla(3, nullptr);
    SetEntradaActiva(true);
}

void CGestorAplicacion::SavePartida(const char* fichero) {
    plat::Traza("Aplicacion: sin mision que grabar en '%s'", fichero ? fichero : "");
}

void CGestorAplicacion::LoadPartidaRed(const char* fichero) {
    LoadPartida(fichero);
}
void CGestorAplicacion::SavePartidaRed(const char* fichero) {
    SavePartida(fichero);
}

void CGestorAplicacion::SalirDeMision(int32_t) {
    CambiaPantalla(3, nullptr);
}

void CGestorAplicacion::SetPausaInterfaz(bool) {}
void CGestorAplicacion::SetOcultaTerminal(bool) {}
void CGestorAplicacion::SetPausaVisor(bool) {}

// Quick save and load of recordings need a mission; their flags wait for one. The attract mode replays
// the configured demos in turn once the player has been idle long enough on the menus.
void CGestorAplicacion::StepMisiones() {
    CGestorEventosEntrada* ge = g_pGestorEventosEntrada;
    const CConfiguracionJuego* config = g_pConfiguracionJuego;
    if (!ge || ge->GetModo() != CGestorEventosEntrada::MODO_DIRECTO || !config) return;
    const std::vector<CRollingDemo>& demos = config->GetRollingDemos();
    const int32_t umbral = g_pParametrosGlobales ? g_pParametrosGlobales->GetTimerRolling() : 0;
    if (demos.empty() || ge->GetFramesInactivo() < umbral) return;
    if (m_siguienteRolling < 0 || m_siguienteRolling >= int32_t(demos.size())) m_siguienteRolling = 0;
    const CRollingDemo& demo = demos[size_t(m_siguienteRolling)];
    m_siguienteRolling = (m_siguienteRolling + 1) % int32_t(demos.size());
    StartReproduccion(demo.fichero.c_str(), "OUTPUT\\CAPTURAS\\", demo.noDibujaTerminal, demo.dibujaCursor, 0,
                      0, 1);
}
