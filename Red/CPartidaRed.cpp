// The network game's frame: receiving, the server's waits, the lockstep turn, requests and waits.
#include "Red/CPartidaRed.h"

#include "Red/CSesionDirectPlay.h"
#include "Red/CTablaJugadoresRed.h"
#include "Red/IJuegoRed.h"
#include "Red/TrazaRedInterna.h"

#include "Juego/Mision/EstadoPaginasDebug.h"

#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"

#include <algorithm>

namespace {

// While grace is on, a wait counts as long after 100 ms instead of ESPERA_MS. MarcaVuelta takes
// one from this count per turn run, so grace ends with the twentieth turn, or earlier once a wait
// that raised the notice is over.
constexpr int32_t kVueltasGracia = 20;
constexpr int32_t kEsperaMs = CPartidaRed::ESPERA_MS, kEsperaGraciaMs = 100, kSinRespuestaMs = CPartidaRed::SIN_RESPUESTA_MS;
// The fifth counted escape leaves the game, since ReceiveMensajes tests for more than this number.
constexpr int32_t kMaxEscapes = 4;

} // namespace

CPartidaRed& GetPartidaRed() {
    static CPartidaRed partida;
    return partida;
}

CPartidaRed::CPartidaRed() {
    Reset();
}

CPartidaRed::~CPartidaRed() {
    Free();
}

// Free and Reset come first, so a second Init starts from a clean state. Both pointers are
// borrowed: nothing here deletes them, and they must outlive their use by the game.
int32_t CPartidaRed::Init(CSesionDirectPlay* sesion, IJuegoRed* juego) {
    Free();
    Reset();
    m_sesion = sesion;
    m_juego = juego;
    // Ms divides by this value, so a frequency of zero is raised to 1.
    m_frecuencia = std::max<int64_t>(1, plat::GetFrecuenciaContador());
    ClearChat();
    return 0;
}

void CPartidaRed::Reset() {
    m_iniciada = m_fuera = false;
    m_estadoServidor = NO_SOY_SERVER;
    m_estadoJuego = NORMAL;
    m_anillo.clear();
    m_indiceAnillo = 0;
    m_vuelta = m_vueltaEnviada = 0;
    m_peticiones.clear();
    m_salir = false;
    m_desincronizado = false;
    m_vueltaDesinc = m_subsistemaDesinc = -1;
    m_avisoEspera = m_avisoSinRespuesta = m_avisoConexion = m_avisoPausa = false;
    m_framesConexionLobby = 0;
    m_mensajeTemporal = false;
    m_capacidadChat = 25;
    m_chat.assign(35, CLineaChat{});
}

void CPartidaRed::Free() {
    ClearAnillo();
    m_anillo.clear();
    CloseTraza();
    m_lista.clear();
}

// Null without a session, so a non-null table also tells the caller that m_sesion can be used.
CTablaJugadoresRed* CPartidaRed::GetTabla() const {
    return m_sesion ? m_sesion->GetTabla() : nullptr;
}

int64_t CPartidaRed::Ahora() const {
    return plat::GetContador();
}

// Milliseconds since a counter reading: with a frequency of 10,000,000, a difference of 25,000,000
// gives 2500. A longer time than fits is held at INT32_MAX, so it cannot wrap to a negative and
// look like a short wait.
int32_t CPartidaRed::Ms(int64_t desde) const {
    const int64_t ms = (Ahora() - desde) * 1000 / m_frecuencia;
    return ms > INT32_MAX ? INT32_MAX : int32_t(ms);
}

// Called on every check of a wait, so it traces just the changes of the flag and not its repeated
// value.
void CPartidaRed::Aviso(const char* que, bool* aviso, bool valor) {
    if (*aviso != valor) plat::Traza("Red: aviso %s %s", que, valor ? "visible" : "retirado");
    *aviso = valor;
}

// The text id is four characters packed with the first in the high byte, which is how the trace
// unpacks it. Run counts the frames down at its end, so the frame that sets the message is already
// one of them.
void CPartidaRed::MensajeTemporal(uint32_t texto, int32_t frames) {
    m_mensajeTemporal = true;
    m_textoTemporal = texto;
    m_framesTemporal = frames;
    plat::Traza("Red: mensaje '%c%c%c%c'", char(texto >> 24), char(texto >> 16), char(texto >> 8), char(texto));
}

const char* CPartidaRed::GetNombreEstadoServidor(int32_t e) {
    switch (e) {
    case 0: return "NO_SOY_SERVER";
    case 1: return "NORMAL";
    case 2: return "ESPERANDO_MENSAJES_PARTIDAS_CARGADAS";
    case 3: return "ESPERANDO_MENSAJES_JUEGO_ABANDONADO";
    case 4: return "ESPERANDO_MENSAJES_MISION_RESTARTEADA";
    case 5: return "MISION_FRACASADA";
    default: return "DESCONOCIDO";
    }
}

const char* CPartidaRed::GetNombreEstadoJuego(int32_t e) {
    switch (e) {
    case 0: return "NORMAL";
    case 1: return "ESPERANDO_REANUDAR_DESPUES_DE_PARTIDA_CARGADA ";
    case 2: return "ESPERANDO_SESION_LOST_DESPUES_DE_ABANDONAR_JUEGO";
    case 3: return "ESPERANDO_REANUDAR_DESPUES_DE_RESTART_MISION";
    case 4: return "MISION_FRACASADA";
    case 5: return "JUEGO_PAUSADO";
    default: return "DESCONOCIDO";
    }
}

// Sets the whole state of a new game and then opens its traffic. The player count must be known
// before the ring and the per-player lists are sized, and the ring must exist before the host
// fills its first turns.
void CPartidaRed::Start() {
    CTablaJugadoresRed* tabla = GetTabla();
    m_iniciada = true;
    m_fuera = false;
    // A network game is played without the developer's hot keys.
    GetEstadoPaginasDebug().SetDebugActivo(false);
    for (uint8_t& s : m_switches)
        s = 0;
    m_switchExtra = 0;
    if (m_sesion) {
        m_sesion->SetEnPartida(true);
        // The session asks for the mission's tick through this callback; -1 stands for no game or
        // no mission.
        m_sesion->SetFuenteTicks([this] { return m_juego && m_juego->HayMision() ? m_juego->GetTicks() : -1; });
    }
    m_estadoServidor = m_sesion && m_sesion->IsHost() ? SERVIDOR_NORMAL : NO_SOY_SERVER;
    m_estadoJuego = NORMAL;
    m_indiceAnillo = 0;
    m_vueltaEnviada = 0;
    m_framesPerdida = 0;
    m_escapes = 0;
    m_cargadas = m_abandonados = m_restarteadas = m_fracasos = m_terminadas = 0;
    m_todosFracasaron = m_restartPedido = m_misionTerminada = m_esperaWave = false;
    m_crcDatos = 0;
    m_numCrcDatos = 0;
    m_datosComprobados = false;
    // Both clocks start now, so the first wait is measured from the start of the game and not from
    // an old reading.
    m_refEspera = m_ultimaVuelta = Ahora();
    m_numJugadores = tabla ? tabla->GetNumJugadores() : 0;
    CreaAnillo();
    m_ecos.clear();
    ReiniciaEcos();
    m_refrescos.assign(size_t(m_numJugadores), 0);
    m_cupoChat.Clear();
    m_waveHecha.assign(size_t(m_numJugadores), 0);
    m_vuelta = 0;
    m_peticiones.clear();
    m_salir = false;
    m_avisoPausa = m_avisoEspera = m_avisoSinRespuesta = m_mensajeTemporal = m_desincronizado = false;
    m_avisoConexion = false;
    m_framesConexionLobby = 0;
    m_tardonesAvisados = false;
    m_vueltaDesinc = m_subsistemaDesinc = m_tickDesinc = -1;
    StartGracia();
    EmpiezaTraza();
    SendCrcDatos();
    plat::Traza("Red: empieza la partida: %d jugadores, colchon %d, %s", m_numJugadores, m_colchon,
                m_estadoServidor ? "servidor" : "cliente");
    // Sent last: these messages are stamped with turns from 0 on and need the ring made above.
    if (m_estadoServidor) SendOrdenesVacias();
}

void CPartidaRed::CreaAnillo() {
    ClearAnillo();
    // At least one turn of delay, since a ring of size zero would leave no slot for a turn and
    // make the index's modulo divide by zero.
    m_colchon = std::max(1, m_colchonConfig);
    if (CTablaJugadoresRed* t = GetTabla()) t->SetColchon(m_colchon);
    m_anillo.clear();
    // Twice the delay is just enough. With a delay of 3, a machine about to run turn 10 has sent
    // its orders up to turn 12, so another can have run turn 12 at most and stamped 15. That is 5
    // turns ahead, the last of the 6 slots.
    m_anillo.resize(size_t(2 * m_colchon));
    m_ticksVuelta.assign(size_t(2 * m_colchon), -1);
    for (CVueltaRed& v : m_anillo)
        v.ordenes.resize(size_t(m_numJugadores));
    m_indiceAnillo = 0;
}

// Empties the slots but keeps their number and the player rows, so that Reanuda can go on using
// the same ring.
void CPartidaRed::ClearAnillo() {
    for (CVueltaRed& v : m_anillo) {
        for (auto& o : v.ordenes)
            o.reset();
        v.presentes = 0;
        v.control.clear();
        for (int32_t k = 0; k < NUM_CRC; ++k)
            v.registrado[k] = false;
    }
    m_indiceAnillo = 0;
}

// Finds the slot of a turn, or null for a turn already run, for the stamp -1 and for one beyond
// the ring. The distance is taken in 64 bits, so an extreme stamp from the network cannot overflow
// it.
CPartidaRed::CVueltaRed* CPartidaRed::GetVuelta(int32_t turno) {
    if (m_anillo.empty() || turno < m_vuelta) return nullptr;
    // No honest machine stamps a turn a whole ring ahead: such a stamp would land on a live slot.
    const int64_t delante = int64_t(turno) - m_vuelta;
    if (delante >= int64_t(m_anillo.size())) {
        plat::Traza("Red: mensaje para la vuelta %d, demasiado adelantado (vuelta %d)", turno, m_vuelta);
        return nullptr;
    }
    // m_indiceAnillo is the slot of m_vuelta. With 6 slots, index 4 and turn 10, turn 13 is 3
    // ahead and falls in slot (4 + 3) % 6 = 1.
    return &m_anillo[size_t((m_indiceAnillo + delante) % int64_t(m_anillo.size()))];
}

void CPartidaRed::StartGracia() {
    m_vueltasGracia = kVueltasGracia;
    m_gracia = true;
}

// Counts just while the no-answer notice is up, so escapes pressed in normal play do not add up to
// an exit. CompruebaTurnoCompleto sets the count back to zero when the turn is complete.
void CPartidaRed::CuentaEscape() {
    if (m_avisoSinRespuesta) ++m_escapes;
}

// One frame: receive, serve, then try to run a turn. Leave can happen inside each step and frees
// the session, which is why m_fuera is tested again before going on.
void CPartidaRed::Run() {
    if (!m_iniciada || m_fuera) return;
    ReceiveMensajes();
    if (m_fuera) return;
    if (GetTabla()) m_sesion->EmpaquetaMensajes();
    StepServidor();
    if (m_fuera) return;
    StepLockstep();
    // What the turn just queued (its orders, requests and checksums) leaves in this frame, not the next.
    if (GetTabla() && !m_fuera) m_sesion->EmpaquetaMensajes();
    if (m_mensajeTemporal && m_framesTemporal-- <= 1) m_mensajeTemporal = false;
    if (m_avisoLinea && m_framesLinea-- <= 1) m_avisoLinea = false;
}

void CPartidaRed::ReceiveMensajes() {
    // Lowered on each frame and raised again below while the connection is still lost.
    m_avisoConexion = false;
    if (m_sesion) m_sesion->RecibeMensajes();
    CTablaJugadoresRed* tabla = GetTabla();
    // Once for each change of the players, not every frame: the host relays only so many frames to
    // everyone before it takes their sender for a flood.
    const bool cambiados = tabla && tabla->IsJugadoresCambiados();
    if (cambiados && !m_tardonesAvisados) SendSimple(CMensajeRed::FUERA_LOS_TARDONES, 0, -1, -1);
    m_tardonesAvisados = cambiados;
    const bool perdida = !tabla || tabla->IsSesionPerdida();
    if (!perdida) {
        // Once the mission has failed, messages go to a handler of their own. The state is read
        // again for each message, because the one before may have changed it.
        while (std::unique_ptr<CMensajeRed> m = tabla->PopMensaje()) {
            if (m_estadoJuego == MISION_FRACASADA)
                HandleMensajeFracaso(std::move(m));
            else
                HandleMensaje(std::move(m));
            // Leave has freed the session the table belongs to, so the loop must not ask it for
            // another message.
            if (m_fuera) return;
        }
    } else {
        // After abandoning the game the loss of the session is the expected end, so the player
        // leaves at once, without the notice and its frames.
        if (m_estadoJuego == ESPERANDO_SESION_LOST) {
            Leave();
            return;
        }
        if (m_framesPerdida == 0) plat::Traza("Red: aviso COLO visible: la conexion se ha perdido");
        m_avisoConexion = true;
        if (++m_framesPerdida >= FRAMES_PERDIDA) {
            Leave();
            return;
        }
    }
    // SendPeticiones honours m_salir only after a turn has run. This line lets the player out when
    // turns have stopped and the no-answer notice is up.
    if ((m_salir || m_escapes > kMaxEscapes) && m_avisoSinRespuesta) Leave();
}

// m_fuera is set before anything is released, so a second call does nothing. The game is told
// last, when the session and the trace are already closed.
void CPartidaRed::Leave() {
    if (m_fuera) return;
    plat::Traza("Red: la partida se abandona en la vuelta %d", m_vuelta);
    m_fuera = true;
    m_iniciada = false;
    if (m_sesion) m_sesion->Free();
    CloseTraza();
    if (m_juego) m_juego->TerminaPartida();
}

// The host's side of the waits. Each waiting state ends when the answers are in, and the loaded,
// restarted and failed waits let silent players go after SIN_RESPUESTA_MS, so one lost machine
// cannot hold up the rest.
void CPartidaRed::StepServidor() {
    CTablaJugadoresRed* tabla = GetTabla();
    if (tabla && tabla->IsNuevoHost()) {
        tabla->DespideJugador();
        m_estadoServidor = SERVIDOR_NORMAL;
    }
    if (!tabla || tabla->IsSesionPerdida() || !m_sesion->IsHost()) return;
    // A player who leaves before his data checksum came in no longer holds the check.
    if (!m_datosComprobados && m_numCrcDatos > 0) CompruebaDatos();
    switch (m_estadoServidor) {
    case ESPERANDO_CARGADAS:
        if (IsEsperaRespuestas() && !TodosRespondieron() && Ms(m_inicioEsperaServidor) >= kSinRespuestaMs)
            DejaIrCallados();
        if (TodosRespondieron()) {
            DespideIdos();
            SendSimple(CMensajeRed::REANUDAR_DESPUES_DE_PARTIDA_CARGADA, 0, -1, -1);
            m_estadoServidor = SERVIDOR_NORMAL;
            // The resumed game starts again at turn 0 with an emptied ring (see Reanuda), so the
            // empty orders must follow the resume message; sent before it, they would be wiped and
            // turn 0 would never be ready.
            SendOrdenesVacias();
        }
        break;
    case ESPERANDO_ABANDONADO:
        if (m_abandonados >= m_numJugadores) {
            m_estadoServidor = SERVIDOR_NORMAL;
            Leave();
        }
        break;
    case ESPERANDO_RESTARTEADA:
        if (IsEsperaRespuestas() && !TodosRespondieron() && Ms(m_inicioEsperaServidor) >= kSinRespuestaMs)
            DejaIrCallados();
        if (TodosRespondieron()) {
            DespideIdos();
            SendSimple(CMensajeRed::REANUDAR_DESPUES_DE_RESTART_MISION, 0, -1, -1);
            m_estadoServidor = SERVIDOR_NORMAL;
            SendOrdenesVacias();
        }
        break;
    case SERVIDOR_FRACASADA:
        // Every player still in says his mission failed; one who stays silent past the no-answer time
        // is let go, as in every other wait of the host.
        if (!TodosCon(&CEcoJugador::fracaso) && Ms(m_inicioEsperaServidor) >= kSinRespuestaMs)
            DejaIrSin(&CEcoJugador::fracaso);
        // Latched, because the restart may be requested many frames after the last player reported
        // his failure.
        if (TodosCon(&CEcoJugador::fracaso)) m_todosFracasaron = true;
        if (m_todosFracasaron && m_restartPedido) {
            // The same kind travels both ways: a player's request reaches the host with 0 as its
            // last value, and the host's answer goes to everyone with 1.
            SendSimple(CMensajeRed::RESTART_MISION_FRACASADA, 0, -1, 1);
            EmpiezaEsperaServidor(ESPERANDO_RESTARTEADA);
            m_fracasos = 0;
        }
        break;
    case VERSION_DISTINTA:
        if (m_cuentaSalida-- <= 1) {
            // Left in this state, so that the game's end can tell the player why.
            Leave();
            m_estadoServidor = SERVIDOR_NORMAL;
        }
        break;
    default:
        break;
    }
}

// A loaded or restarted mission brings back the units of players who left before: every machine must
// strike them down again, at one tick of the mission now running. The host names each such player anew
// before it resumes the game, so that every machine has the farewells before it runs a turn.
void CPartidaRed::DespideIdos() {
    CTablaJugadoresRed* tabla = GetTabla();
    if (!tabla || !m_juego) return;
    const int32_t tick = m_juego->HayMision() ? m_juego->GetTicks() : -1;
    for (int32_t p = 0; p < m_numJugadores; ++p) {
        const CTablaJugadoresRed::CJugador* j = tabla->GetJugador(p);
        // Skips empty places and players still in the game.
        if (!j || j->id < 0 || !tabla->GetFueraPorIndice(p)) continue;
        CMensajeRed m;
        m.SetTipo(CMensajeRed::DESPEDIR_JUGADOR);
        m.SetI32(5, j->id);
        m.SetI32(9, -1);
        // The stamp holds a mission tick here, not a lockstep turn: with the mission at tick 100
        // the farewell carries 125. Without a mission it is -1.
        m.SetTurno(tick >= 0 ? tick + 25 : -1);
        SendATodos(m);
    }
}

// The turn can run when each player's orders are in or he is out of the game. With three players
// and the third gone, the messages of the first two are enough.
bool CPartidaRed::IsVueltaLista() const {
    const CTablaJugadoresRed* tabla = GetTabla();
    if (m_anillo.empty()) return false;
    const CVueltaRed& v = m_anillo[size_t(m_indiceAnillo)];
    for (int32_t p = 0; p < int32_t(v.ordenes.size()); ++p)
        if (!v.ordenes[size_t(p)] && !(tabla && tabla->GetFueraPorIndice(p))) return false;
    return true;
}

void CPartidaRed::CompruebaTurnoCompleto() {
    if (!IsVueltaLista()) return;
    // Must come before the notices are lowered, as it reads whether this wait had raised one.
    if (m_avisoEspera) m_gracia = false;
    Aviso("ESPL", &m_avisoEspera, false);
    Aviso("ESMU", &m_avisoSinRespuesta, false);
    m_escapes = 0;
}

// Runs at most one turn per call. A turn goes through its control messages, orders, world tick and
// checksum, and then sends this machine's part of the turn that lies m_colchon ahead.
void CPartidaRed::StepLockstep() {
    CTablaJugadoresRed* tabla = GetTabla();
    if (!m_juego || !m_juego->HayMision() || !tabla || tabla->IsSesionPerdida()) return;
    switch (m_estadoJuego) {
    case NORMAL: {
        CompruebaTurnoCompleto();
        // The game is asked for its turn only once the orders are complete. If it refuses, the
        // frame takes the waiting branch and the turn stays where it is.
        if (IsVueltaLista() && m_juego->ConsumeTurnoEspera()) {
            SaldaTardones();
            ExecuteVuelta();
            // A control message may have paused the game, changed its state or ended it. The
            // orders then stay in their slot and m_vuelta does not move: a pause at turn 40 leaves
            // turn 40 to run when the pause ends.
            if (m_estadoJuego == NORMAL && !m_fuera) {
                ProcessOrdenes();
                // Under the network cut-scene the turn steps its script first, which says whether the
                // world ticks.
                m_juego->Tick(m_juego->IsSecuencia() ? m_juego->StepSecuencia() : true);
                CalculaCrcVuelta();
                // Requests go ahead of the orders with the same stamp. If delivery keeps that
                // order, a turn cannot become complete on another machine before the sender's
                // request for it is there.
                SendPeticiones();
                if (GetTabla() && !m_fuera) {
                    SendOrdenes();
                    MarcaVuelta();
                    // Raised last, because the requests, checksums and orders above all take their
                    // stamp from it and must agree.
                    ++m_vueltaEnviada;
                }
            }
            // During the wave wait turns go on running, so the wait has to be checked here as well
            // as in the branch without a turn.
            if (m_esperaWave) CompruebaEspera();
        } else {
            // The wait is timed under the cut-scene too: its turns stand still like the world's.
            CompruebaEspera();
            // A player silent past the no-answer time would hold every machine for ever: the host
            // lets go those whose orders are missing, and the others play on without them.
            if (m_avisoSinRespuesta && m_sesion->IsHost()) DejaIrCallados();
            // Nobody is counted as late during the wave wait or the grace turns, when slowness is
            // expected.
            if (!m_esperaWave && !m_gracia && m_sesion->IsHost()) CuentaTardones();
            if (!m_juego->IsSecuencia()) m_juego->Tick(false);
        }
        break;
    }
    case ESPERANDO_REANUDAR_CARGADA:
        CompruebaEspera();
        m_juego->Tick(false);
        break;
    case ESPERANDO_REANUDAR_RESTART:
        CompruebaEspera();
        if (!m_juego->IsSecuencia()) m_juego->Tick(false);
        break;
    case ESPERANDO_SESION_LOST:
        CompruebaEspera();
        // If the session is not closed from the other side, the player leaves by himself once the
        // no-answer time has passed.
        if (m_avisoSinRespuesta) Leave();
        break;
    case MISION_FRACASADA:
        // The restart is taken from wherever it stands in the queue. Other requests belong to the
        // failed mission and are dropped once it is sent.
        if (TomaPeticion(CMensajeRed::RESTART_MISION)) {
            SendSimple(CMensajeRed::RESTART_MISION_FRACASADA, CMensajeRed::ID_SERVIDOR, -1, 0);
            Aviso("ESPL", &m_avisoEspera, true);
            m_avisoSinRespuesta = false;
            m_peticiones.clear();
        }
        break;
    // A pause request made while paused asks for the end of the pause, so one request serves as a
    // switch.
    case JUEGO_PAUSADO:
        // The pause ends like every control request: stamped with the turn every machine stopped
        // at, and carried out on each before that turn runs.
        if (TomaPeticion(CMensajeRed::PAUSAR_JUEGO))
            SendSimple(CMensajeRed::DESPAUSAR_JUEGO, CMensajeRed::ID_SERVIDOR, m_vuelta, 0);
        if (!m_anillo.empty()) {
            auto& control = m_anillo[size_t(m_indiceAnillo)].control;
            for (auto it = control.begin(); it != control.end(); ++it)
                if ((*it)->GetTipo() == CMensajeRed::DESPAUSAR_JUEGO) {
                    // Just the resume message is taken out. Other control messages of this turn
                    // stay for ExecuteVuelta, which runs them before the turn's orders.
                    control.erase(it);
                    m_estadoJuego = NORMAL;
                    Aviso("GAPA", &m_avisoPausa, false);
                    // The time spent paused must not count as waiting, or the notices would appear
                    // on the first frame of play.
                    m_refEspera = m_ultimaVuelta = Ahora();
                    plat::Traza("Red: fin de la pausa en la vuelta %d", m_vuelta);
                    break;
                }
        }
        break;
    default:
        break;
    }
}

void CPartidaRed::ExecuteVuelta() {
    CVueltaRed& v = m_anillo[size_t(m_indiceAnillo)];
    while (!v.control.empty() && !m_fuera) {
        // The message leaves the queue before it takes effect, so an effect that clears the ring
        // cannot destroy the message it is working on.
        std::unique_ptr<CMensajeRed> m = std::move(v.control.front());
        v.control.pop_front();
        Efecto(*m);
    }
}

// Carries out the orders by player index, not by arrival, so that machines with the same messages
// apply them in the same sequence and their worlds stay equal.
void CPartidaRed::ProcessOrdenes() {
    CVueltaRed& v = m_anillo[size_t(m_indiceAnillo)];
    for (size_t p = 0; p < v.ordenes.size(); ++p) {
        std::unique_ptr<CMensajeRed> m = std::move(v.ordenes[p]);
        if (!m) continue;
        const int32_t n = m->GetNumOrdenes();
        // The bad message is dropped but the turn still counts, since the lockstep would stop if
        // this machine did not move on.
        if (n < 0) {
            plat::Traza("Red: ordenes de la vuelta %d con una cuenta imposible; descartadas", m_vuelta);
            continue;
        }
        if (n > 0)
            m_juego->EjecutaOrdenes(m->GetDatos(CMensajeRed::INICIO_ORDENES), m->GetTamOrdenes(), n,
                                    m->GetI32(5));
    }
    // The slot is about to serve a later turn: with a delay of 3, the slot of turn 10 next takes
    // turn 16, and old marks would be read as belonging to it.
    v.presentes = 0;
    for (bool& r : v.registrado)
        r = false;
    // Turn and index move together, since GetVuelta places a stamp by its distance from m_vuelta,
    // starting at this index.
    ++m_vuelta;
    m_indiceAnillo = (m_indiceAnillo + 1) % int32_t(m_anillo.size());
}

// When the queue is full the new request is refused and counted, and those already waiting keep
// their places.
void CPartidaRed::Pide(const CPeticion& p) {
    if (m_peticiones.size() >= MAX_PETICIONES) {
        ++m_rechazadas;
        plat::Traza("Red: peticion %s rechazada: ya esperan %zu", CMensajeRed::GetFila(p.tipo)->nombre,
                    m_peticiones.size());
        return;
    }
    m_peticiones.push_back(p);
}

bool CPartidaRed::TomaPeticion(int32_t tipo) {
    for (auto it = m_peticiones.begin(); it != m_peticiones.end(); ++it)
        if (it->tipo == tipo) {
            m_peticiones.erase(it);
            return true;
        }
    return false;
}

// Sends at most one queued request per turn run, stamped m_colchon turns after the turn just run,
// so that it can reach every machine before that turn comes up. Further requests wait for the
// following turns.
void CPartidaRed::SendPeticiones() {
    const int32_t turno = m_vueltaEnviada + m_colchon;
    if (m_salir) {
        Leave();
        return;
    }
    if (!m_peticiones.empty()) {
        const CPeticion p = m_peticiones.front();
        m_peticiones.pop_front();
        CMensajeRed m;
        m.SetTipo(p.tipo);
        m.SetTurno(turno);
        bool envia = true;
        switch (p.tipo) {
        case CMensajeRed::CARGAR_PARTIDA:
            if (!m_mismaQuickSave) {
                // The request is already off the queue, so the player sees the message and has to
                // ask again.
                MensajeTemporal(IdTexto("NQLO"), 50);
                envia = false;
            }
            break;
        case CMensajeRed::RESTART_MISION: {
            // The local player's id is mixed into the seed, so two machines with the same tick
            // count do not start from the same value.
            const std::string id =
                CreaIdentidad(uint32_t(plat::GetTickCount()) ^ uint32_t(m_sesion->GetJugadorLocal()));
            m.SetTexto(6, 30, id.c_str());
            break;
        }
        case CMensajeRed::SWITCH_CHEAT:
            m.SetI32(5, p.a);
            m.SetI32(10, p.b);
            break;
        case CMensajeRed::SET_CHEAT:
            m.SetI32(5, p.a);
            m.SetI32(10, p.b);
            m.SetI32(14, p.c);
            break;
        case CMensajeRed::FIN_WAVE:
            m.SetI32(5, m_sesion->GetJugadorLocal());
            break;
        default:
            break;
        }
        if (envia) SendAServidor(m);
    }
    if (m_usarCrc) {
        // The stamp is that of the turn being sent, not of the one just run: with a delay of 3,
        // the checksum taken after turn 10 travels with turn 13.
        SendCrc(turno, CRC_VUELTA, m_crcVuelta);
        if (m_crcSubsistemas)
            for (int32_t k = 0; k < 3; ++k)
                SendCrc(turno, CRC_SUBSISTEMA + k, m_crcSub[k]);
    }
}

// A message goes out even when there are no orders, because IsVueltaLista holds the turn on every
// machine until this player's message is in.
void CPartidaRed::SendOrdenes() {
    std::vector<uint8_t> bytes;
    const int32_t n = m_juego->TomaOrdenes(&bytes);
    CMensajeRed m;
    if (m.SetTipo(CMensajeRed::ORDENES_USUARIO, 0, 0, uint32_t(bytes.size())) != 0) {
        // More orders than one message carries in a turn: none go, and the turn still gets its message.
        plat::Traza("Red: %d ordenes (%zu bytes) no caben en un mensaje; se descartan", n, bytes.size());
        m.SetTipo(CMensajeRed::ORDENES_USUARIO);
        bytes.clear();
    }
    m.SetTurno(m_vueltaEnviada + m_colchon);
    m.SetI32(5, m_sesion->GetJugadorLocal());
    m.SetI32(9, bytes.empty() ? 0 : n);
    m.SetBloque(CMensajeRed::INICIO_ORDENES, bytes.data(), uint32_t(bytes.size()));
    SendAServidor(m);
}

// Fills the turns for which no player can have sent orders. With a delay of 3, running turn 0
// sends the orders of turn 3, so turns 0, 1 and 2 get an empty message for each player; without
// them turn 0 would never be complete.
void CPartidaRed::SendOrdenesVacias() {
    CTablaJugadoresRed* tabla = GetTabla();
    if (!tabla) return;
    for (int32_t t = 0; t < m_colchon; ++t)
        for (int32_t p = 0; p < m_numJugadores; ++p) {
            CMensajeRed m;
            m.SetTipo(CMensajeRed::ORDENES_USUARIO);
            m.SetTurno(t);
            m.SetI32(5, tabla->GetJugador(p)->id);
            m.SetU8(13, 1);
            SendATodos(m);
        }
}

void CPartidaRed::MarcaVuelta() {
    const int64_t ahora = Ahora();
    m_duracionVuelta = uint32_t(ahora - m_refEspera);
    // In the wave wait this reference stands still although turns run, so the wait keeps growing.
    // m_ultimaVuelta moves on regardless, and CompruebaEspera tells the two cases apart by it.
    if (!m_esperaWave) m_refEspera = ahora;
    m_ultimaVuelta = ahora;
    if (m_gracia && m_vueltasGracia-- <= 1) m_gracia = false;
}

// Raises the notices by the length of the wait and starts from their present values, so a short
// wait changes nothing. It does not lower the waiting notice; CompruebaTurnoCompleto does so when
// the turn is complete.
void CPartidaRed::CompruebaEspera() {
    const int32_t w = Ms(m_refEspera);
    bool espera = m_avisoEspera, sinRespuesta = m_avisoSinRespuesta;
    if (w > kEsperaMs || (m_gracia && w > kEsperaGraciaMs)) {
        espera = true;
        sinRespuesta = false;
    }
    if (w >= kSinRespuestaMs) {
        // Turns still run, as in the wave wait: the wait is long but the others are answering, so
        // just the waiting notice stays and the escapes are forgotten.
        if (Ms(m_ultimaVuelta) < kSinRespuestaMs) {
            sinRespuesta = false;
            m_escapes = 0;
        } else {
            sinRespuesta = true;
        }
    }
    Aviso("ESPL", &m_avisoEspera, espera);
    Aviso("ESMU", &m_avisoSinRespuesta, sinRespuesta);
}

// Starts the lockstep again at turn 0 after a load or restart. Sent and run turns go back
// together, and the ring is emptied so that no message of the old count is taken for a new turn.
void CPartidaRed::Reanuda() {
    m_estadoJuego = NORMAL;
    m_vuelta = 0;
    m_vueltaEnviada = 0;
    m_desincronizado = false;
    m_vueltaDesinc = m_subsistemaDesinc = m_tickDesinc = -1;
    ClearAnillo();
    ReiniciaEcos();
    StartGracia();
    m_refEspera = m_ultimaVuelta = Ahora();
    plat::Traza("Red: la partida se reanuda");
}

void CPartidaRed::OnMisionFracasada() {
    m_estadoJuego = MISION_FRACASADA;
    // The host sends this to itself too, because his own failure is among those the server's wait
    // must see.
    SendSimple(CMensajeRed::MISION_FRACASADA, CMensajeRed::ID_SERVIDOR, -1, -1);
    if (m_sesion && m_sesion->IsHost()) {
        m_estadoServidor = SERVIDOR_FRACASADA;
        // The silence of the other players is timed from here, and both conditions of the restart
        // begin unmet.
        m_inicioEsperaServidor = Ahora();
        m_todosFracasaron = m_restartPedido = false;
    }
}

// Goes straight to the server with the stamp -1, outside the request queue, so it is not bound to
// a turn.
void CPartidaRed::RequestMisionTerminada() {
    SendSimple(CMensajeRed::MISION_TERMINADA, CMensajeRed::ID_SERVIDOR, -1, 0);
}

void CPartidaRed::AvisaConexionPerdidaLobby() {
    Aviso("COLO", &m_avisoConexion, true);
    m_framesConexionLobby = FRAMES_PERDIDA;
}

std::vector<uint32_t> CPartidaRed::GetAvisosLobby() const {
    std::vector<uint32_t> v;
    if (m_avisoConexion) v.push_back(IdTexto("COLO"));
    if (m_mensajeTemporal) v.push_back(m_textoTemporal);
    return v;
}

std::vector<uint32_t> CPartidaRed::GetAvisos() const {
    std::vector<uint32_t> v;
    if (m_avisoPausa) v.push_back(IdTexto("GAPA"));
    if (m_avisoConexion) v.push_back(IdTexto("COLO"));
    // One wait gives one notice: the no-answer text takes the place of the waiting text and is not
    // shown beside it.
    if (m_avisoEspera) v.push_back(m_avisoSinRespuesta ? IdTexto("ESMU") : IdTexto("ESPL"));
    if (m_mensajeTemporal) v.push_back(m_textoTemporal);
    if (m_desincronizado) v.push_back(IdTexto("DESI"));
    return v;
}
