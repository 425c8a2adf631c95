// Starts a network game from the command line: the lobby's shared flow without its windows, the
// network game's answers from the application, and the harness's scripted player.
#include "Main/Configuracion/AplicaOpcionesRed.h"

#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Aplicacion/CPantallaSecuenciaRed.h"
#include "Plataforma/Traza.h"
#include "Red/CLanzadorRed.h"
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"
#include "Red/CVestibuloRed.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Red/JugadorGuionRed.h"
#include "Main/Configuracion/GuionVestibulo.h"
#include "Main/Aplicacion/CPantallaMenuPrincipal.h"
#include "Main/Principal.h"
#include "Juego/Mision/CPerfiles.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "Plataforma/CajaMensaje.h"
#include "Plataforma/Red/LanzamientoLobby.h"
#include "utils/COpcionesLinea.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Both ways into a network game pass through here: AplicaOpcionesRed calls it before Host or Join,
// and the lobby's empieza callback before EmpiezaVestibulo, so the callbacks are in place when the
// launcher starts. The lambdas keep the raw app pointer, so the application must outlive them.
void EnlazaAplicacion(CGestorAplicacion* app) {
    CLanzadorRed& l = GetLanzadorRed();
    app->SetPartidaRed(true);
    GetPropietariosRed().Init();
    GetPropietariosRed().SetPartida(true);
    // The cushion is at least one tick: a parameter of 0 gives 1, a parameter of 3 stays 3, and
    // without global parameters it is 1.
    l.colchon = g_pParametrosGlobales ? std::max(1, g_pParametrosGlobales->m_ticksColchonRedLocal) : 1;
    // The mission is read when the launcher calls this, not when it is bound, so a SetMision made
    // in between counts. With no mission to choose it leaves a trace and posts nothing.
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
    // The result comes from the state after loading: 0 when a mission exists and is initialised, 1
    // otherwise.
    j.load = [app](const char* f) {
        app->LoadPartida(f);
        return g_pMision && g_pMision->IsInicializada() ? 0 : 1;
    };
    j.restart = [app] { app->StartMisionReiniciadaRed(); };
    j.termina = [app] { app->OnPartidaRedDejada(); };
    EnlazaSecuenciaRed(j);
    j.antesDeTick = [app] { app->AntesDeTickMision(); };
    // The application finishes its own work for the tick before the scripted player acts, so the
    // script sees the state that work leaves.
    j.trasTick = [app] {
        app->TrasTickMision();
        GetJugadorGuionRed().TrasTick();
    };
}

} // namespace

// Sets the lobby up and leaves the start of the game to the empieza callback. A lobby already past
// phase NINGUNA is left alone, so a second call does not initialise it again in the middle of a
// session.
void PreparaVestibuloRed() {
    CGestorAplicacion* app = g_pGestorAplicacion;
    CVestibuloRed& v = GetVestibuloRed();
    if (!app || v.GetFase() != CVestibuloRed::NINGUNA) return;
    int32_t version[2] = {0, 0};
    app->GetVersionDatos(version);
    v.Init(&GetLanzadorRed().GetSesion(), &GetPartidaRed(), version[0]);
    v.empieza = [app](const CamposRed::CEmpezar& e, const std::array<int32_t, 4>& plazas) {
        // The session's mission, when the catalogue has it, is the one every machine starts.
        const int32_t mision = GetVestibuloRed().GetDatos().mision;
        // A mission the catalogue lacks is not taken, and the player slot keeps the one it had.
        if (g_pPartidaJugador && g_pCatalogoMisiones && g_pCatalogoMisiones->FindMision(mision))
            g_pPartidaJugador->SetMision(mision);
        EnlazaAplicacion(app);
        const CVestibuloRed& v = GetVestibuloRed();
        // This has to follow EnlazaAplicacion, which runs Init on the owners' registry; the two
        // lookups below are also set after that Init.
        v.LlenaPropietarios();
        CPropietariosRed& p = GetPropietariosRed();
        if (v.GetTipoUnidades() != CVestibuloRed::UNO_POR_EQUIPO) {
            // A crowd unit is its player's by the number in its name; a mission unit is slot k of its
            // side's team, k counted over that side's controllable units.
            p.ranuraRed = [](const CBicho* b) -> int32_t {
                // Example: with controllable units A (side 1), B (side 2) and C (side 1), C gets
                // slot 1 because A alone precedes it on its side, and B gets slot 0. A null unit,
                // a missing world or a unit outside the list gives -1.
                if (!b) return -1;
                // This test comes before the count, so a unit with a number in its name gets
                // PLAZAS_EQUIPO and never a counted slot; idPorNumero is what turns a number into
                // a player.
                if (LeeNumeroJugadorRed(b->GetNombre()) >= 0) return CPropietariosRed::PLAZAS_EQUIPO;
                CMundo* mundo = GetMundo();
                int32_t k = 0;
                for (int32_t i = 0; mundo && i < mundo->GetNumManejables(); ++i) {
                    const CBicho* m = mundo->GetManejable(i);
                    if (m == b) return k;
                    if (m && m->GetBando() == b->GetBando()) ++k;
                }
                return -1;
            };
            p.idPorNumero = [](int32_t nn) {
                // The range is checked before GetChusma is indexed; a number outside it belongs to
                // nobody, -1.
                return nn >= 0 && nn < CPropietariosRed::NUM_EQUIPOS ? GetPropietariosRed().GetChusma(nn).jugador : -1;
            };
        }
        GetLanzadorRed().EmpiezaVestibulo(e.servidor, e.identidad.c_str(), plazas);
    };
}

// A program a lobby started joins or creates the session it names under the player's profile (found, or
// made) and shows the settings window; a failure there ends the program with its message.
void StartLobby(CGestorAplicacion* app) {
    // Without launch data from a lobby this returns at once and the ordinary switches get their
    // turn.
    plat::CLanzamientoLobby l;
    if (!plat::LeeLanzamientoLobby(&l)) return;
    const std::u16string nombre(l.jugador.begin(), l.jugador.end());
    int32_t perfil = g_pPerfiles ? g_pPerfiles->FindPerfil(nombre) : -1;
    if (perfil < 0 && g_pPerfiles) perfil = g_pPerfiles->AddPerfil(nombre);
    PreparaVestibuloRed();
    // The tests run left to right, so the session is tried only with a valid profile and a player
    // slot. PreparaVestibuloRed comes earlier because it gives the lobby its session and its start
    // callback.
    if (perfil < 0 || !g_pPartidaJugador || GetVestibuloRed().StartLobby(l.host, l.direccion.c_str(), nombre) != 0) {
        plat::Traza("Lobby: no se puede %s la sesion del lobby; el programa termina",
                    l.host ? "crear" : "unir");
        std::string texto;
        // The box takes single-byte text, so each UTF-16 unit from 0x80 up becomes '?': 0xE9 is
        // shown as '?', while 'a' stays. A null text leaves the message empty.
        for (const char16_t* t = TextoGlobal(PackCodigo("ECON")); t && *t; ++t)
            texto.push_back(*t < 0x80 ? char(*t) : '?');
        plat::CajaMensaje(texto.c_str(), nullptr, plat::MB_OK | plat::MB_ICONERROR);
        RequestSalir();
        return;
    }
    // The profile is stored only after the session has started, so a failed launch leaves the
    // slot's profile as it was.
    g_pPartidaJugador->perfil = perfil;
    if (auto* menu = dynamic_cast<CPantallaMenuPrincipal*>(app->GetPantallaNum(3)))
        menu->AbrirVentana(IPantallaMenu::VM_DATOS_SESION);
}

// The routes exclude one another in this order: a lobby launch, "Host", "Join", then
// "VestibuloGuion". With none of them it returns without binding the application.
void AplicaOpcionesRed(const COpcionesLinea& opciones) {
    CGestorAplicacion* app = g_pGestorAplicacion;
    if (!app) return;
    StartLobby(app);
    if (GetVestibuloRed().IsLanzadoLobby()) return;
    char valor[64], jugadores[32], cada[32], tick[32];
    int num = 0;
    const bool host = opciones.GetValores("Host", &num, 1, valor, sizeof(valor)) == 0 && num == 1;
    char direccion[260];
    const bool join = !host && opciones.GetValores("Join", &num, 1, direccion, sizeof(direccion)) == 0 && num == 1;
    char rol[32], destino[260];
    if (!host && !join && opciones.GetValores("VestibuloGuion", &num, 2, rol, sizeof(rol), destino, sizeof(destino)) == 0 &&
        num == 2) {
        // The harness plays the lobby's windows; the game starts from there as a player's would.
        const bool anfitrion = std::string(rol) == "anfitrion";
        char modo[16];
        // Nothing is bound to the application on this route; the lobby's empieza callback does
        // that when the game starts. Missing switches mean 2 players and mode 0.
        GetGuionVestibulo().Activa(anfitrion, destino,
                                   opciones.GetValores("Jugadores", &num, 1, jugadores, sizeof(jugadores)) == 0 && num == 1
                                       ? std::atoi(jugadores)
                                       : 2,
                                   opciones.GetValores("VestibuloModo", &num, 1, modo, sizeof(modo)) == 0 && num == 1
                                       ? std::atoi(modo)
                                       : 0);
        char rondas[16];
        if (opciones.GetValores("VestibuloRondas", &num, 1, rondas, sizeof(rondas)) == 0 && num == 1)
            GetGuionVestibulo().SetRondas(std::atoi(rondas));
        GetLanzadorRed().crcSubsistemas = opciones.Find("CrcRed") != nullptr;
        if (opciones.GetValores("JugadorGuion", &num, 1, cada, sizeof(cada)) == 0 && num == 1)
            GetJugadorGuionRed().Activa(anfitrion ? 0x5A31u : 0x5A32u, std::atoi(cada));
        return;
    }
    if (!host && !join) return;
    EnlazaAplicacion(app);
    CLanzadorRed& l = GetLanzadorRed();
    l.crcSubsistemas = opciones.Find("CrcRed") != nullptr;
    if (opciones.GetValores("JugadorGuion", &num, 1, cada, sizeof(cada)) == 0 && num == 1)
        GetJugadorGuionRed().Activa(host ? 0x5A31u : 0x5A32u, std::atoi(cada));
    if (opciones.Find("PeticionesRed")) GetJugadorGuionRed().SetPeticiones(host);
    if (opciones.Find("GuardaAlCaerRed")) GetJugadorGuionRed().SetGuardaAlCaer(host);
    if (opciones.Find("AtaqueRed")) GetJugadorGuionRed().SetAtaque(host);
    if (opciones.GetValores("PerturbaRed", &num, 1, tick, sizeof(tick)) == 0 && num == 1)
        GetJugadorGuionRed().SetPerturbacion(std::atoi(tick));
    // Starts as a failure, so a rejected port, which never reaches Host, still ends in the undo
    // below.
    int32_t r = 1;
    if (host) {
        const long puerto = std::strtol(valor, nullptr, 10);
        const bool hayJugadores = opciones.GetValores("Jugadores", &num, 1, jugadores, sizeof(jugadores)) == 0 && num == 1;
        // The range is checked on the long, before the cast: 65536 would become 0 as a uint16_t.
        // Text without leading digits parses as 0 and is rejected too.
        if (puerto > 0 && puerto <= 65535)
            r = l.Host(uint16_t(puerto), hayJugadores ? std::atoi(jugadores) : 2);
        else
            plat::Traza("Red: puerto invalido '%s'", valor);
    } else {
        r = l.Join(direccion);
    }
    // EnlazaAplicacion has already marked the application as being in a network game; a failed
    // Host or Join takes that mark back.
    if (r != 0) app->SetPartidaRed(false);
}
