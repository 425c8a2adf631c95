// The lobby's shared flow, driven without windows.
#include "Red/CLanzadorRed.h"

#include "Juego/Mundo/CMundo.h"
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"
#include "Red/JugadorGuionRed.h"

#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

#include <cstdlib>
#include <cstring>

namespace {

// A join that has not opened in this time (milliseconds) fails, however fast the frames come.
constexpr uint32_t kMsUnion = 20000;

} // namespace

// One launcher serves the whole process. It is built on the first call and lives until exit, which
// the callbacks made in Empieza rely on, since they hold a pointer to it. A new game reuses the
// same object after Reset.
CLanzadorRed& GetLanzadorRed() {
    static CLanzadorRed lanzador;
    return lanzador;
}

int32_t CLanzadorRed::Host(uint16_t puerto, int32_t jugadores) {
    if (m_sesion.Init(plat::CreaEnlaceENet()) != 0 || m_sesion.CreaSesion(puerto, u"ZELMAR", u"ANFITRION", 0) != 0) {
        plat::Traza("Red: no se puede crear la sesion en el puerto %u", unsigned(puerto));
        return 1;
    }
    // The count is held between 1 and MAX_JUGADORES, so a request for 0 becomes 1 and Step never
    // waits for more players than the table can hold.
    m_esperados = jugadores < 1                                   ? 1
                  : jugadores > CTablaJugadoresRed::MAX_JUGADORES ? CTablaJugadoresRed::MAX_JUGADORES
                                                                  : jugadores;
    // The session takes the players the game waits for and no more.
    m_sesion.SetMaxJugadores(m_esperados);
    // Set only after the session opened, so Step does nothing after a failed Host.
    m_activo = true;
    GetPropietariosRed().SetPartida(true);
    plat::Traza("Red: sesion creada en el puerto %u; se esperan %d jugadores", unsigned(puerto), m_esperados);
    return 0;
}

// A result of 0 means only that the attempt is under way. Step finds out later whether it
// succeeded, by the player table appearing.
int32_t CLanzadorRed::Join(const char* direccion) {
    std::string host = direccion ? direccion : "";
    uint16_t puerto = PUERTO_DEFECTO;
    // The text is split at its last colon: "server:4000" gives host "server" and port 4000, a bare
    // "server" keeps PUERTO_DEFECTO, and ":4000" leaves an empty host, which becomes this machine.
    const size_t dos = host.rfind(':');
    if (dos != std::string::npos) {
        const long p = std::strtol(host.c_str() + dos + 1, nullptr, 10);
        // strtol gives 0 when no digits follow the colon, so "server:" is refused here too. The
        // range is checked before the cast to 16 bits, which would turn 70000 into 4464.
        if (p <= 0 || p > 65535) {
            plat::Traza("Red: puerto invalido en '%s'", host.c_str());
            return 1;
        }
        puerto = uint16_t(p);
        host.resize(dos);
    }
    if (host.empty()) host = "127.0.0.1";
    if (m_sesion.Init(plat::CreaEnlaceENet()) != 0 || m_sesion.UneSesion(host.c_str(), puerto, u"JUGADOR") != 0) {
        plat::Traza("Red: no se puede unir a %s:%u", host.c_str(), unsigned(puerto));
        return 1;
    }
    m_activo = true;
    // Step measures the kMsUnion limit from this moment.
    m_inicioUnion = plat::GetTickCount();
    GetPropietariosRed().SetPartida(true);
    plat::Traza("Red: uniendose a %s:%u", host.c_str(), unsigned(puerto));
    return 0;
}

// Returns the session, places and flags to their starting values. The settings and callbacks the
// application gave (colchon, crcSubsistemas, empiezaMision) are kept for the next game.
void CLanzadorRed::Reset() {
    if (m_activo || m_empezada) plat::Traza("Red: la sesion se cierra; la siguiente empieza de nuevo");
    m_sesion.Close();
    m_sesion.Free();
    m_plazas.fill(-1);
    m_conPlazas = false;
    m_activo = m_empezada = m_enviada = false;
    m_esperados = 2;
    m_inicioUnion = plat::GetTickCount();
}

// Works only between a successful Host or Join and the start of the game. Messages are received
// first, so the table and its queue are current when the checks below look at them.
void CLanzadorRed::Step() {
    if (!m_activo || m_empezada) return;
    m_sesion.RecibeMensajes();
    CTablaJugadoresRed* t = m_sesion.GetTabla();
    if (!t) {
        // No table yet means the join is still open. Clearing m_activo on failure makes later
        // frames return at once, so the failure is traced once.
        if (m_sesion.IsPerdidaUnion() || plat::GetTickCount() - m_inicioUnion > kMsUnion) {
            plat::Traza("Red: no se pudo entrar en la sesion");
            m_activo = false;
        }
        return;
    }
    if (t->IsSesionPerdida()) {
        plat::Traza("Red: la sesion se perdio antes de empezar");
        m_activo = false;
        return;
    }
    // m_enviada keeps the start message from being sent again on later frames: m_empezada changes
    // only when the message is read back from the queue below.
    if (m_sesion.IsHost() && !m_enviada && t->GetNumJugadores() >= m_esperados) {
        // The game's identity from a generator of our own, seeded with the time and the session.
        m_sesion.CierraEntrada();
        const std::string id = CPartidaRed::CreaIdentidad(plat::GetTickCount() ^ uint32_t(m_sesion.GetJugadorLocal()));
        CMensajeRed m;
        m.SetTipo(CMensajeRed::EMPEZAR_PARTIDA);
        // The image is 41 bytes: a zero at 5, the host's id at 6 to 9, and the identity from 10,
        // up to 30 characters with its closing zero at 40 at the latest.
        m.SetU8(5, 0);
        m.SetI32(6, m_sesion.GetJugadorLocal());
        m.SetTexto(10, 30, id.c_str());
        m_sesion.SendTodos(m);
        m_enviada = true;
        plat::Traza("Red: %d jugadores; empieza la partida %s", t->GetNumJugadores(), id.c_str());
    }
    // Slot 0 of the table is taken to be the host. If it is empty, every start message is dropped.
    const CTablaJugadoresRed::CJugador* host = t->GetJugador(0);
    while (std::unique_ptr<CMensajeRed> m = t->PopMensaje()) {
        // Any other kind that arrives before the start is taken off the queue and discarded.
        if (m->GetTipo() != CMensajeRed::EMPEZAR_PARTIDA) continue;
        // Only the host starts the game, once the players it waits for are in.
        if (!host || m->GetRemitente() != host->id) {
            plat::Traza("Red: EMPEZAR_PARTIDA de %d, que no es el servidor; descartado", m->GetRemitente());
            continue;
        }
        // Room for the 30 characters of the field and the closing zero.
        char id[31];
        m->GetTexto(10, 30, id, sizeof(id));
        Empieza(m->GetI32(6), id);
        // Messages queued behind the start stay in the table and are not discarded by this loop.
        break;
    }
}

// Sets what Host or Join would have set, then takes the same path as a start message. The places
// must be stored before the game screen is entered, because EntraPartida reads them.
void CLanzadorRed::EmpiezaVestibulo(int32_t servidor, const char* identidad, const std::array<int32_t, 4>& plazas) {
    m_plazas = plazas;
    m_conPlazas = true;
    m_activo = true;
    GetPropietariosRed().SetPartida(true);
    Empieza(servidor, identidad);
}

// Prepares the game and the owners' callbacks but does not start the turns: that is left to
// EntraPartida. Without a table it returns with m_empezada still false, so EntraPartida will do
// nothing.
void CLanzadorRed::Empieza(int32_t servidor, const char* id) {
    CTablaJugadoresRed* t = m_sesion.GetTabla();
    if (!t) return;
    CPartidaRed& partida = GetPartidaRed();
    partida.Init(&m_sesion, &m_juego);
    partida.SetColchon(colchon);
    partida.SetCrcSubsistemas(crcSubsistemas);
    // The configuration's checks and trace ("INFORED"); without one the turn checksum alone is on.
    const CConfiguracionJuego* config = g_pConfiguracionJuego;
    partida.SetComprobacionCrc(!config || config->m_bUsarComprobacionCrc);
    partida.SetComprobarVersion(config && config->m_bComprobarVersionDatos);
    partida.SetTraza(config && config->m_bTrazaRed);
    partida.SetUnSoloOrdenador(config && config->m_bProbandoRedEnUnSoloOrdenata);
    partida.UpdateJugadores();
    partida.SetServidor(servidor);
    CPropietariosRed& p = GetPropietariosRed();
    p.SetRed(true);
    // Every machine takes the identity from the same message, so all of them give the same seed.
    p.SetSemilla(id);
    // These callbacks ask the session at each call instead of keeping a copy, so their answers
    // follow the table as players leave. Each one checks the table again, since it may be gone by
    // then.
    p.jugadorLocal = [this] { return m_sesion.GetJugadorLocal(); };
    p.indiceJugador = [this](int32_t id) {
        CTablaJugadoresRed* tabla = m_sesion.GetTabla();
        return tabla ? tabla->FindIndiceJugador(id) : -1;
    };
    p.servidor = [this] { return m_sesion.IsHost(); };
    p.numFuera = [this] {
        CTablaJugadoresRed* tabla = m_sesion.GetTabla();
        return tabla ? tabla->GetNumFuera() : 0;
    };
    // With no table every player counts as out, while numFuera above answers 0.
    p.jugadorFuera = [this](int32_t id) {
        CTablaJugadoresRed* tabla = m_sesion.GetTabla();
        return !tabla || tabla->GetFlagJugador(id) != 0;
    };
    m_sesion.SetEnPartida(true);
    // Set before empiezaMision runs, because EntraPartida refuses to go on without it.
    m_empezada = true;
    plat::Traza("Red: EMPEZAR_PARTIDA %s del servidor %d; soy el jugador %d de %d", id, servidor,
                t->FindIndiceJugador(m_sesion.GetJugadorLocal()), t->GetNumJugadores());
    if (empiezaMision) empiezaMision();
}

// FramePartida calls this every frame. The IsIniciada check lets the setup through only until the
// game has started.
void CLanzadorRed::EntraPartida() {
    CPartidaRed& partida = GetPartidaRed();
    if (!m_empezada || partida.IsIniciada()) return;
    CPropietariosRed& p = GetPropietariosRed();
    // Must come before the places are given out: both loops below fill only units whose owner is
    // still 0, so an owner set here is kept.
    p.AsignaPropietarios();
    // A place of -1 is empty. With places 7, -1, 9, -1 and four unowned units, unit 0 goes to
    // player 7, unit 2 to player 9, and units 1 and 3 stay at 0.
    if (m_conPlazas) {
        // The lobby's places: the player of place k commands controllable unit k.
        for (int32_t k = 0; k < int32_t(m_plazas.size()) && k < p.GetNumPropietarios(); ++k)
            if (m_plazas[size_t(k)] != -1 && p.GetPropietarioPorIndice(k) == 0)
                p.SetPropietarioPorIndice(k, m_plazas[size_t(k)]);
    } else if (CTablaJugadoresRed* t = m_sesion.GetTabla()) {
        // Without the lobby's windows: the player in slot i commands controllable unit i, the one
        // the scripted player walks.
        for (int32_t i = 0; i < t->GetNumJugadores() && i < p.GetNumPropietarios(); ++i)
            if (p.GetPropietarioPorIndice(i) == 0) p.SetPropietarioPorIndice(i, t->GetJugador(i)->id);
    }
    // With every unit's owner known, the world sets the game up alike on every machine.
    if (CMundo* mundo = GetMundo()) mundo->PreparaPartidaRed();
    p.AllocVisitados();
    // The turns start last, once the owners are set and the world is prepared.
    partida.Start();
}

void CLanzadorRed::FramePartida() {
    EntraPartida();
    // The scripted player acts before Run, so its actions are in place when this frame's Run
    // comes.
    GetJugadorGuionRed().Frame();
    GetPartidaRed().Run();
}
