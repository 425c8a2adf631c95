// Starts a network game from the command line: the lobby's shared flow without its windows, the
// network game's answers from the application, and the harness's scripted player.
#include "Main/Configuracion/AplicaOpcionesRed.h"

#include "Juego/Mision/CMision.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Plataforma/Traza.h"
#include "Red/CLanzadorRed.h"
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"
#include "Red/JugadorGuionRed.h"
#include "utils/COpcionesLinea.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include <algorithm>
#include <cstdlib>

namespace {

void EnlazaAplicacion(CGestorAplicacion* app) {
    CLanzadorRed& l = GetLanzadorRed();
    app->SetPartidaRed(true);
    GetPropietariosRed().Init();
    GetPropietariosRed().SetPartida(true);
    l.colchon = g_pParametrosGlobales ? std::max(1, g_pParametrosGlobales->m_ticksColchonRedLocal) : 1;
    l.empiezaMision = [app] {
        if (!EligeMisionActual() || !g_pPartidaJugador) {
            plat::Traza("Red: no hay mision que empezar");
            return;
        }
        app->PostMisionRed(g_pPartidaJugador->GetMision());
    };
    CJuegoRedMision& j = l.GetJuego();
    j.save = [app](const char* f) {
        app->SavePartida(f);
        return 0;
    };
    j.load = [app](const char* f) {
        app->LoadPartida(f);
        return g_pMision && g_pMision->IsInicializada() ? 0 : 1;
    };
    j.restart = [app] { app->StartMisionReiniciadaRed(); };
    j.termina = [app] {
        app->SetPartidaRed(false);
        app->PostVolverMenu();
    };
    j.antesDeTick = [app] { app->AntesDeTickMision(); };
    j.trasTick = [app] {
        app->TrasTickMision();
        GetJugadorGuionRed().TrasTick();
    };
}

} // namespace

void AplicaOpcionesRed(const COpcionesLinea& opciones) {
    CGestorAplicacion* app = g_pGestorAplicacion;
    if (!app) return;
    char valor[64], jugadores[32], cada[32], tick[32];
    int num = 0;
    const bool host = opciones.GetValores("Host", &num, 1, valor, sizeof(valor)) == 0 && num == 1;
    char direccion[260];
    const bool join = !host && opciones.GetValores("Join", &num, 1, direccion, sizeof(direccion)) == 0 && num == 1;
    if (!host && !join) return;
    EnlazaAplicacion(app);
    CLanzadorRed& l = GetLanzadorRed();
    l.crcSubsistemas = opciones.Find("CrcRed") != nullptr;
    if (opciones.GetValores("JugadorGuion", &num, 1, cada, sizeof(cada)) == 0 && num == 1)
        GetJugadorGuionRed().Activa(host ? 0x5A31u : 0x5A32u, std::atoi(cada));
    if (opciones.Find("PeticionesRed")) GetJugadorGuionRed().SetPeticiones(host);
    if (opciones.GetValores("PerturbaRed", &num, 1, tick, sizeof(tick)) == 0 && num == 1)
        GetJugadorGuionRed().SetPerturbacion(std::atoi(tick));
    int32_t r = 1;
    if (host) {
        const long puerto = std::strtol(valor, nullptr, 10);
        const bool hayJugadores = opciones.GetValores("Jugadores", &num, 1, jugadores, sizeof(jugadores)) == 0 && num == 1;
        if (puerto > 0 && puerto <= 65535)
            r = l.Host(uint16_t(puerto), hayJugadores ? std::atoi(jugadores) : 2);
        else
            plat::Traza("Red: puerto invalido '%s'", valor);
    } else {
        r = l.Join(direccion);
    }
    if (r != 0) app->SetPartidaRed(false);
}
