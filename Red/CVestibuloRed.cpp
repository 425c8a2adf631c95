// The network lobby's flow: the session list, creating and joining, the settings, the unit places and
// the start, message by message.
#include "Red/CVestibuloRed.h"

#include "Red/CPartidaRed.h"
#include "Red/CSesionDirectPlay.h"
#include "Red/CTablaJugadoresRed.h"

#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cstdlib>

// Runs the lobby as a state machine on m_fase: a search leads to SESIONES, a join to UNIENDO, an
// open session to DATOS, START_SESION_RED to UNIDADES and EMPEZAR_PARTIDA to EMPEZADA. Init must
// bind the session and the game first; Update, called again and again, then pumps the session and
// hands each queued message to Trata. The host's steps only check and broadcast: the host itself
// changes phase when its own message comes back through Trata, as the guests do. Vuelve is the
// common way back to the session list, and it leaves a notice for the window.
CVestibuloRed& GetVestibuloRed() {
    static CVestibuloRed vestibulo;
    return vestibulo;
}

// Clears the old state before looking at the arguments, so a failed call (result 1) leaves the
// lobby unbound rather than tied to the previous session.
int32_t CVestibuloRed::Init(CSesionDirectPlay* sesion, CPartidaRed* partida, int32_t version) {
    Free();
    if (!sesion || !partida) return 1;
    m_sesion = sesion;
    m_partida = partida;
    m_version = version;
    return 0;
}

// Only forgets the pointers and resets the state; closing the session is Desconecta's work. The
// address, the port, the lobby-launch mark and m_avisoFin are kept.
void CVestibuloRed::Free() {
    m_sesion = nullptr;
    m_partida = nullptr;
    m_fase = NINGUNA;
    m_aviso = SIN_AVISO;
    m_datos = {};
    m_plazas.fill(-1);
    m_empezar = {};
    m_ajustes = {};
    m_tipoUnidades = UNO_POR_EQUIPO;
    m_lugares.fill(-1);
    m_chusmas = {};
    m_listoLocal = m_chusmasCambiadas = m_envioChusmasHecho = false;
}

// Leading spaces are skipped and the count stops at the next space or the end, so a port counts
// towards the length: "  1.2 x" counts 3 and fails, "a.b:1" counts 5 and passes.
bool CVestibuloRed::IsDireccionValida(const char* texto) {
    if (!texto) return false;
    while (*texto == ' ')
        ++texto;
    int32_t n = 0;
    while (texto[n] && texto[n] != ' ')
        ++n;
    return n >= 4;
}

// False without a session, so the host-only steps that start with this test refuse before Init.
bool CVestibuloRed::IsHost() const {
    return m_sesion && m_sesion->IsHost();
}

namespace {
// "address[:port]" into its parts; false for a port that is not one.
bool PartesDireccion(const char* texto, std::string* host, uint16_t* puerto) {
    // Null text is treated as empty: the host comes out empty and the port keeps the value the
    // caller put there.
    std::string h = texto ? texto : "";
    const size_t dos = h.rfind(':');
    if (dos != std::string::npos) {
        const long p = std::strtol(h.c_str() + dos + 1, nullptr, 10);
        if (p <= 0 || p > 65535) return false;
        *puerto = uint16_t(p);
        h.resize(dos);
    }
    *host = h;
    return true;
}
} // namespace

int32_t CVestibuloRed::StartLobby(bool host, const char* direccion, const std::u16string& jugador) {
    if (!m_sesion) return ERROR_CONEXION;
    std::string h;
    uint16_t puerto = PUERTO_DEFECTO;
    if (!PartesDireccion(direccion, &h, &puerto)) return ERROR_CONEXION;
    m_lanzadoLobby = true;
    m_puerto = puerto;
    m_direccion = h.empty() ? "127.0.0.1" : h;
    plat::Traza("Vestibulo: lanzado por un lobby como %s (%s:%u)", host ? "anfitrion" : "invitado",
                m_direccion.c_str(), unsigned(puerto));
    if (host) return Crea(jugador);
    // The link is made only when the session is not initialized yet, so repeated attempts go on
    // with the one it has.
    if (!m_sesion->IsInicializada() && m_sesion->Init(fabrica ? fabrica() : plat::CreaEnlaceENet()) != 0)
        return ERROR_CONEXION;
    if (m_sesion->UneSesion(m_direccion.c_str(), puerto, jugador) != 0) return ERROR_CONEXION;
    m_fase = UNIENDO;
    // Start of the wait that Update measures against MS_UNION.
    m_inicioUnion = plat::GetTickCount();
    return OK;
}

// OK means only that the question went out: the answers are gathered later by Update while the
// phase is SESIONES. The phase stays as it was on any failure.
int32_t CVestibuloRed::Conecta(const char* direccion) {
    if (!m_sesion) return ERROR_CONEXION;
    if (!IsDireccionValida(direccion)) {
        plat::Traza("Vestibulo: direccion invalida");
        return DIRECCION_INVALIDA;
    }
    // The pointer is known not to be null here, since IsDireccionValida refuses null.
    while (*direccion == ' ')
        ++direccion;
    std::string host = direccion;
    host = host.substr(0, host.find(' '));
    uint16_t puerto = PUERTO_DEFECTO;
    const size_t dos = host.rfind(':');
    if (dos != std::string::npos) {
        const long p = std::strtol(host.c_str() + dos + 1, nullptr, 10);
        // The range is tested before the narrowing to 16 bits, where 70000 would turn into port
        // 4464.
        if (p <= 0 || p > 65535) {
            plat::Traza("Vestibulo: puerto invalido");
            return DIRECCION_INVALIDA;
        }
        puerto = uint16_t(p);
        host.resize(dos);
    }
    if (!m_sesion->IsInicializada() && m_sesion->Init(fabrica ? fabrica() : plat::CreaEnlaceENet()) != 0)
        return ERROR_CONEXION;
    // Has to come before EnumSesiones, so that this search already uses the chosen kind of link.
    if (fabrica) m_sesion->SetFabricaEnlaces(fabrica);
    m_direccion = host;
    m_puerto = puerto;
    if (m_sesion->EnumSesiones(m_direccion.c_str(), m_puerto) != 0) return ERROR_CONEXION;
    plat::Traza("Vestibulo: buscando sesiones en %s:%u", m_direccion.c_str(), unsigned(m_puerto));
    m_fase = SESIONES;
    return OK;
}

// Repeats the last search at the stored address. It does nothing outside SESIONES or while a
// search is still running.
void CVestibuloRed::Refresca() {
    if (m_sesion && m_fase == SESIONES && !m_sesion->IsEnumerando())
        m_sesion->EnumSesiones(m_direccion.c_str(), m_puerto);
}

int32_t CVestibuloRed::GetNumSesiones() const {
    return m_sesion ? m_sesion->GetNumSesiones() : 0;
}

// Uses the port of the last Conecta or StartLobby, or the default one. There is no UNIENDO wait
// for the host: success leads straight to DATOS.
int32_t CVestibuloRed::Crea(const std::u16string& perfil) {
    if (!m_sesion) return ERROR_CONEXION;
    if (!m_sesion->IsInicializada() && m_sesion->Init(fabrica ? fabrica() : plat::CreaEnlaceENet()) != 0)
        return ERROR_CONEXION;
    // At most 30 characters of the profile go between the parentheses, so the session name has at
    // most 32; the player name is passed uncut.
    std::u16string nombre(1, u'(');
    nombre.append(perfil, 0, 30);
    nombre.push_back(u')');
    if (m_sesion->CreaSesion(m_puerto, nombre, perfil, m_version) != 0) {
        plat::Traza("Vestibulo: no se puede crear la sesion en el puerto %u", unsigned(m_puerto));
        return ERROR_CONEXION;
    }
    plat::Traza("Vestibulo: sesion creada en el puerto %u", unsigned(m_puerto));
    // Settings of an earlier session must not carry over, and EntraDatos copies m_ajustes into
    // m_datos, so both are reset before it.
    m_datos = {};
    m_ajustes = {};
    EntraDatos();
    return OK;
}

// The data version is compared before anything is sent to the host, so a mismatch leaves the
// player in the list with the phase unchanged.
int32_t CVestibuloRed::Une(int32_t n, const std::u16string& perfil) {
    CSesionDirectPlay::CSesionRegistro r;
    if (!m_sesion || m_sesion->GetSesion(n, &r) != 0) return ERROR_CONEXION;
    if (r.usuario2 != m_version) {
        plat::Traza("Vestibulo: la sesion tiene la version de datos %d; la nuestra es %d", r.usuario2,
                    m_version);
        return VERSION_DISTINTA;
    }
    if (m_sesion->UneSesionLista(n, perfil) != 0) return ERROR_CONEXION;
    plat::Traza("Vestibulo: uniendose a la sesion %d", n);
    m_fase = UNIENDO;
    m_inicioUnion = plat::GetTickCount();
    return OK;
}

// Common entry to the settings window, for the host from Crea and for a guest from Update; both
// reset m_datos and m_ajustes first. The host publishes its settings here, while a guest shows the
// defaults until SET_DATOS_SESION_RED arrives.
void CVestibuloRed::EntraDatos() {
    m_fase = DATOS;
    // Requests counted in an earlier session must not weigh on the players of this one.
    m_cupoPeticiones.Clear();
    // The first word goes at once: the host lets go a player who greets and never says one.
    m_ultimaPresencia = plat::GetTickCount() - MS_PRESENCIA;
    m_plazas.fill(-1);
    m_partida->Init(m_sesion, nullptr);
    m_partida->UpdateJugadores();
    if (IsHost()) {
        m_datos.opciones = m_ajustes.GetFlags();
        m_datos.maxJugadores = m_ajustes.Get(CAjustesVestibulo::JUGADORES);
        m_datos.equipos = m_ajustes.Get(CAjustesVestibulo::BANDOS);
        EnviaDatos(CMensajeRed::SET_DATOS_SESION_RED);
    }
    plat::Traza("Vestibulo: datos de la sesion (%s)", IsHost() ? "anfitrion" : "cliente");
}

// Does nothing in SESIONES, where there is no joined session to leave, nor in EMPEZADA, so a
// started game is not closed from here.
void CVestibuloRed::Cierra() {
    if (m_fase == UNIENDO || m_fase == DATOS || m_fase == UNIDADES) Vuelve(SIN_AVISO);
}

// Unlike Vuelve it also frees the session and asks for no new list. m_sesion stays bound, so
// Conecta can follow without another Init.
void CVestibuloRed::Desconecta() {
    if (!m_sesion) return;
    plat::Traza("Vestibulo: fuera del vestibulo");
    m_sesion->Close();
    m_sesion->Free();
    m_plazas.fill(-1);
    m_fase = NINGUNA;
}

// The notice replaces any earlier one and waits until TomaAviso takes it.
void CVestibuloRed::Vuelve(EAviso aviso) {
    if (!m_sesion) return;
    plat::Traza("Vestibulo: vuelta a la lista de sesiones (aviso %d)", int32_t(aviso));
    m_sesion->Close();
    m_aviso = aviso;
    m_plazas.fill(-1);
    // Must be set before Refresca, which does nothing in any other phase.
    m_fase = SESIONES;
    Refresca();
}

// The host is the player in row 0 of the table. Without a table, without that row or with a
// negative id there, nobody counts as host and the message is dropped.
bool CVestibuloRed::DelHost(const CMensajeRed& m) const {
    const CTablaJugadoresRed* t = m_sesion ? m_sesion->GetTabla() : nullptr;
    const CTablaJugadoresRed::CJugador* host = t ? t->GetJugador(0) : nullptr;
    if (host && host->id >= 0 && m.GetRemitente() == host->id) return true;
    plat::Traza("Vestibulo: %s de %d, que solo manda el anfitrion; descartado", m.GetNombreTipo(),
                m.GetRemitente());
    return false;
}

// SET_DATOS_SESION_RED and START_SESION_RED carry the same fields, so the kind alone tells them
// apart. Nothing is sent when the fields cannot be written.
void CVestibuloRed::EnviaDatos(int32_t tipo) {
    CMensajeRed m;
    if (CamposRed::Escribe(tipo, m_datos, &m) == 0) m_sesion->SendTodos(m);
}

// The message is written as a trial first: values it cannot carry leave m_datos untouched and
// nothing goes out. The same message is then sent, so guests get exactly what was stored.
void CVestibuloRed::SetDatos(const CamposRed::CSesion& d) {
    if (!IsHost() || m_fase != DATOS) return;
    CMensajeRed prueba;
    if (CamposRed::Escribe(CMensajeRed::SET_DATOS_SESION_RED, d, &prueba) != 0) return;
    m_datos = d;
    m_ajustes.SetFlags(d.opciones);
    m_ajustes.valores[CAjustesVestibulo::JUGADORES] = d.maxJugadores;
    m_ajustes.valores[CAjustesVestibulo::BANDOS] = d.equipos;
    m_sesion->SendTodos(prueba);
}

void CVestibuloRed::CambiaAjuste(int32_t ajuste, bool siguiente) {
    if (!IsHost() || m_fase != DATOS) return;
    m_ajustes.Cambia(ajuste, siguiente);
    // Starts from the current data so that fields the arrows do not touch, such as the mission,
    // are kept. The flags and both counts are all read again because one change may move other
    // settings.
    CamposRed::CSesion d = m_datos;
    d.opciones = m_ajustes.GetFlags();
    d.maxJugadores = m_ajustes.Get(CAjustesVestibulo::JUGADORES);
    d.equipos = m_ajustes.Get(CAjustesVestibulo::BANDOS);
    plat::Traza("Vestibulo: ajustes modo %d variante %d equipos %d fin %d jugadores %d bandos %d",
                m_ajustes.Get(0), m_ajustes.Get(1), m_ajustes.Get(2), m_ajustes.Get(3), m_ajustes.Get(4),
                m_ajustes.Get(5));
    SetDatos(d);
}

// Does not change the phase itself: the host enters the unit choice when its own START_SESION_RED
// reaches Trata.
int32_t CVestibuloRed::ConfirmaDatos() {
    const CTablaJugadoresRed* t = m_sesion ? m_sesion->GetTabla() : nullptr;
    if (!IsHost() || m_fase != DATOS || !t) return NO_PUEDE;
    // Players who left still have a row in the table, so they are subtracted: 3 rows with 2 gone
    // leave 1, and the answer is SOLO.
    const int32_t n = t->GetNumJugadores() - t->GetNumFuera();
    if (n <= 1) return SOLO;
    if (n > m_datos.maxJugadores) return DEMASIADOS;
    plat::Traza("Vestibulo: el anfitrion confirma los datos (mision %d, %d jugadores, opciones 0x%x)",
                m_datos.mision, m_datos.maxJugadores, unsigned(m_datos.opciones));
    m_datos.opciones = m_ajustes.GetFlags();
    // Entry closes before the start goes out, so nobody can join between the two.
    m_sesion->CierraEntrada();
    EnviaDatos(CMensajeRed::START_SESION_RED);
    return OK;
}

int32_t CVestibuloRed::Expulsa(int32_t id) {
    const CTablaJugadoresRed* t = m_sesion ? m_sesion->GetTabla() : nullptr;
    if (!IsHost() || m_fase != DATOS || !t || id == m_sesion->GetJugadorLocal() || !t->GetJugadorPorId(id))
        return NO_PUEDE;
    CMensajeRed m;
    m.SetTipo(CMensajeRed::EXPULSADO);
    // The word has to go before the session drops the player, while there is still a link to carry
    // it; it lets his lobby show AVISO_EXPULSADO.
    m_sesion->SendJugador(id, m);
    // A machine that ignores the word is let go all the same.
    m_sesion->Expulsa(id);
    plat::Traza("Vestibulo: el anfitrion expulsa al jugador %d", id);
    return OK;
}

// Works in two passes on the caller's array: first the slots of absent players are emptied, then
// players without a slot are seated in table order. With slots {7, 3, -1, -1} and table ids 3 and
// 9, slot 0 is emptied, 3 stays where it is and 9 takes slot 0, giving {9, 3, -1, -1}. `vacia`
// must write -1 into the slot, or the second pass cannot use it again.
bool CVestibuloRed::AsignaRanuras(int32_t* ranuras, const std::function<void(int32_t)>& vacia) const {
    const CTablaJugadoresRed* t = m_sesion->GetTabla();
    if (!t) return false;
    const int32_t n = std::min(t->GetNumJugadores(), NUM_PLAZAS);
    int32_t* const fin = ranuras + NUM_PLAZAS;
    auto entre = [&](int32_t id) {
        for (int32_t i = 0; i < n; ++i)
            if (t->GetJugador(i)->id == id) return true;
        return false;
    };
    for (int32_t k = 0; k < NUM_PLAZAS; ++k)
        if (ranuras[k] != -1 && !entre(ranuras[k])) vacia(k);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = t->GetJugador(i)->id;
        // A seated player is left alone, so nobody's slot moves when others come or go.
        if (std::find(ranuras, fin, id) != fin) continue;
        if (int32_t* libre = std::find(ranuras, fin, -1); libre != fin) *libre = id;
    }
    return true;
}

void CVestibuloRed::AsignaPlazas() {
    AsignaRanuras(m_plazas.data(), [this](int32_t k) { m_plazas[size_t(k)] = -1; });
}

void CVestibuloRed::EnviaPlazas() {
    CMensajeRed m;
    m.SetTipo(CMensajeRed::SET_DATOS_PARTIDA_COMCOM1POREQUIPO);
    // The four places lie at offsets 5, 9, 13 and 17; Trata reads them back with the same formula,
    // so both must change together.
    for (uint32_t i = 0; i < NUM_PLAZAS; ++i)
        m.SetI32(5 + 4 * i, m_plazas[i]);
    m_sesion->SendTodos(m);
}

// The session is tested in the loop condition, so without one the answer is -1 at once.
int32_t CVestibuloRed::GetPlazaLocal() const {
    for (int32_t i = 0; m_sesion && i < NUM_PLAZAS; ++i)
        if (m_plazas[size_t(i)] == m_sesion->GetJugadorLocal()) return i;
    return -1;
}

// Every refusal comes before CierraEntrada, so a host who is told to wait still has the session
// open. The phase changes only when EMPEZAR_PARTIDA comes back through Trata.
int32_t CVestibuloRed::Empieza() {
    CTablaJugadoresRed* t = m_sesion ? m_sesion->GetTabla() : nullptr;
    if (!IsHost() || m_fase != UNIDADES || !t) return NO_PUEDE;
    if (m_tipoUnidades == CHUSMAS) {
        // The host must hold a crowd slot and have finished his own purchase before the others are
        // looked at.
        const int32_t r = GetRanuraChusmaLocal();
        if (r < 0 || !m_chusmas.terminado[r]) return NO_PUEDE;
        for (int32_t k = 0; k < NUM_PLAZAS; ++k) {
            const int32_t id = m_chusmas.jugador[k];
            // A slot delays the start only if it is taken, unfinished and its player's flag in the
            // table is not set.
            if (id != -1 && !m_chusmas.terminado[k] && !t->GetFlagJugador(id)) {
                plat::Traza("Vestibulo: el jugador %d no esta listo; no se empieza", id);
                return NO_LISTOS;
            }
        }
    }
    if (PresenteSinSitio()) return SIN_UNIDAD;
    // One free slot in either team is enough to refuse, even when every present player already has
    // a unit.
    if (m_tipoUnidades == DOS_EQUIPOS)
        for (int32_t l : m_lugares)
            if (l == -1) {
                plat::Traza("Vestibulo: queda una unidad sin jugador; no se empieza");
                return UNIDAD_LIBRE;
            }
    m_sesion->CierraEntrada();
    CamposRed::CEmpezar e;
    e.servidor = m_sesion->GetJugadorLocal();
    // Created once by the host and sent to all, so every machine starts under the same identity.
    e.identidad = CPartidaRed::CreaIdentidad(plat::GetTickCount() ^ uint32_t(e.servidor));
    CMensajeRed m;
    if (CamposRed::Escribe(e, &m) != 0) return NO_PUEDE;
    m_sesion->SendTodos(m);
    t->ReiniciaSincronizacion();
    plat::Traza("Vestibulo: el anfitrion empieza la partida %s", e.identidad.c_str());
    return OK;
}

void CVestibuloRed::EnviaChat(const std::u16string& texto) {
    CTablaJugadoresRed* t = m_sesion ? m_sesion->GetTabla() : nullptr;
    // Relies on the order of EFase: everything below DATOS has no open session to talk in.
    if (!t || m_fase < DATOS) return;
    const CTablaJugadoresRed::CJugador* j = t->GetJugadorPorId(m_sesion->GetJugadorLocal());
    // The name is cut to 15 characters; a local player not found in the table sends a line that
    // begins with ": ".
    std::u16string linea = j ? j->nombre.substr(0, 15) : std::u16string();
    linea.append(u": ");
    linea.append(texto);
    m_partida->SendChat(linea, false);
}

// The order matters: receive, check for a lost session, react to table changes, tell the host we
// are here, and only then handle the queue. In EMPEZADA it returns at once, leaving the session's
// messages to the running game.
void CVestibuloRed::Update() {
    if (!m_sesion || m_fase == NINGUNA || m_fase == EMPEZADA) return;
    if (m_fase == SESIONES) {
        m_sesion->UpdateEnumeracion();
        return;
    }
    m_sesion->RecibeMensajes();
    // Opening needs both an open session and its table. The time limit uses an unsigned
    // difference, which survives the tick counter's wrap: from 0xFFFFFF00 to 0x100 is 512 ms.
    if (m_fase == UNIENDO) {
        if (m_sesion->IsAbierta() && m_sesion->GetTabla()) {
            m_datos = {};
            m_ajustes = {};
            EntraDatos();
        } else if (m_sesion->IsPerdidaUnion() || plat::GetTickCount() - m_inicioUnion > MS_UNION) {
            plat::Traza("Vestibulo: no se pudo entrar en la sesion");
            Vuelve(AVISO_UNION_FALLIDA);
        }
        return;
    }
    CTablaJugadoresRed* t = m_sesion->GetTabla();
    if (!t || t->IsSesionPerdida() || m_sesion->IsServidorPerdido()) {
        plat::Traza("Vestibulo: la sesion se perdio");
        // Whether the host went or let this machine go, the player is told the connection was lost.
        m_partida->AvisaConexionPerdidaLobby();
        Vuelve(AVISO_SERVIDOR_FUERA);
        return;
    }
    // A changed table is acted on only when no message is queued, so what was said before the
    // change is handled first.
    if (t->IsJugadoresCambiados() && t->GetNumEnCola() == 0) {
        m_partida->UpdateJugadores();
        // Sent again to everyone, which is how a newcomer gets the current settings.
        if (IsHost() && m_fase == DATOS) EnviaDatos(CMensajeRed::SET_DATOS_SESION_RED);
        if (IsHost() && m_fase == UNIDADES) {
            if (m_tipoUnidades == UNO_POR_EQUIPO) {
                AsignaPlazas();
                EnviaPlazas();
            } else if (m_tipoUnidades == DOS_EQUIPOS) {
                EnviaLugares();
            } else {
                AsignaChusmas();
            }
            // Reaches everybody, but Trata heeds it only in DATOS, so players already choosing
            // units stay.
            CMensajeRed m;
            m.SetTipo(CMensajeRed::FUERA_LOS_TARDONES);
            m_sesion->SendTodos(m);
        }
    }
    Presencia(t);
    // The phase is tested again before each message because Trata can change it: after a return to
    // the list or the start of the game, the remaining messages are not taken by the lobby.
    while (m_fase == DATOS || m_fase == UNIDADES) {
        std::unique_ptr<CMensajeRed> m = t->PopMensaje();
        if (!m) break;
        Trata(std::move(m));
    }
    // Comes after the queue, so the state it sends includes the requests handled in this update.
    if (m_fase == UNIDADES && m_tipoUnidades == CHUSMAS && IsHost()) EnviaChusmas(false);
}

// A machine that greeted and then says nothing holds a place an honest player could take, and a game
// started with it waits for it: every player tells the host it is there at once and then now and then,
// and the host lets go one that never said a word in the greeting time, or has not been heard from in
// the no-answer time.
void CVestibuloRed::Presencia(CTablaJugadoresRed* t) {
    const uint32_t ahora = plat::GetTickCount();
    if (!IsHost()) {
        // EntraDatos sets the mark one full period back, so the first difference is at least 2000
        // and the first word goes out at once.
        if (ahora - m_ultimaPresencia >= MS_PRESENCIA) {
            m_ultimaPresencia = ahora;
            t->SendSincronizacionServidor();
        }
        return;
    }
    for (int32_t i = 0; i < t->GetNumJugadores(); ++i) {
        const CTablaJugadoresRed::CJugador* j = t->GetJugador(i);
        // A player heard last 12000 ms ago is let go if he has not greeted, as the limit is 10000,
        // but stays if he has, as it is then 30001.
        const uint32_t limite = j && j->saludado ? MS_SIN_RESPUESTA : MS_SALUDO;
        if (!j || j->id == m_sesion->GetJugadorLocal() || ahora - j->oido < limite) continue;
        plat::Traza("Vestibulo: el jugador %d no dice nada en %u ms; se le deja ir", j->id, limite);
        m_sesion->Expulsa(j->id);
    }
}

// A player's requests to the host (a unit claimed, a crowd kind bought or returned, ready): each one
// makes the host send a table to everyone, so a flood of them would freeze every lobby. No one clicks
// faster than the bound; the one who sends past it is let go.
bool CVestibuloRed::AdmitePeticion(const CMensajeRed& m) {
    switch (m.GetTipo()) {
    case CMensajeRed::PET_SEL_MANEJABLE:
    case CMensajeRed::COMPRAR_UNIDAD:
    case CMensajeRed::DEVOLVER_UNIDAD:
    case CMensajeRed::BORRAR_TODO:
    case CMensajeRed::TERMINADO:
        break;
    default:
        return true;
    }
    // Guests only receive these kinds, and the host's own clicks are not counted against him.
    if (!IsHost() || m.GetRemitente() == m_sesion->GetJugadorLocal()) return true;
    // A request to everyone comes twice to the host (its server player's copy and its own): one counts.
    if (m.GetDestino() != CMensajeRed::ID_SERVIDOR) return false;
    // The allowance is asked for by sender, and a refused request is dropped as well: Trata stops
    // before any handler sees it.
    if (m_cupoPeticiones.Admite(m.GetRemitente(), plat::GetTickCount(), 1000)) return true;
    plat::Traza("Vestibulo: el jugador %d pide mas de lo que se pulsa; se le deja ir", m.GetRemitente());
    m_sesion->Expulsa(m.GetRemitente());
    return false;
}

// Takes ownership of the message, which is destroyed on return; handlers only borrow it. Most
// cases test the phase first, so a message that arrives too early or too late is ignored.
void CVestibuloRed::Trata(std::unique_ptr<CMensajeRed> m) {
    if (!AdmitePeticion(*m)) return;
    switch (m->GetTipo()) {
    case CMensajeRed::CHAT:
        // The host's own copy of a broadcast comes to its server player: its sender already shows it.
        if (m->GetDestino() != CMensajeRed::ID_SERVIDOR) m_partida->RecibeChat(*m);
        break;
    case CMensajeRed::DESPEDIR_JUGADOR:
        if (DelHost(*m)) {
            m_partida->HandleDespedida(*m);
            // What the leaving player held in the two teams is free again.
            for (int32_t& l : m_lugares)
                if (l == m->GetI32(5)) l = -1;
        }
        break;
    case CMensajeRed::SET_COLOR_JUGADOR:
        // The host skips its own copy, and only row 0 of the table may recolour a player.
        if (!IsHost() && DelHost(*m)) m_partida->SetColorJugador(m->GetI32(5), m->GetI32(9));
        break;
    case CMensajeRed::EXPULSADO:
        // Only the settings window heeds it: once the units are being chosen nobody is sent away.
        if (m_fase == DATOS && DelHost(*m)) Vuelve(AVISO_EXPULSADO);
        break;
    case CMensajeRed::SET_DATOS_SESION_RED:
        // Lee writes into m_datos, so it is tried last, after phase and sender are accepted. The
        // host skips its own broadcast: after two quick changes, the returning copy of the first
        // would undo the second.
        if (!IsHost() && m_fase == DATOS && DelHost(*m) && CamposRed::Lee(*m, &m_datos) == 0) {
            m_ajustes.SetFlags(m_datos.opciones);
            m_ajustes.valores[CAjustesVestibulo::JUGADORES] = m_datos.maxJugadores;
            m_ajustes.valores[CAjustesVestibulo::BANDOS] = m_datos.equipos;
        }
        break;
    case CMensajeRed::START_SESION_RED:
        // Not limited to guests: this is the step that takes the host into the unit choice too.
        // The settings travel with it, so everyone enters with the same ones.
        if (m_fase == DATOS && DelHost(*m) && CamposRed::Lee(*m, &m_datos) == 0) {
            m_ajustes.SetFlags(m_datos.opciones);
            m_ajustes.valores[CAjustesVestibulo::JUGADORES] = m_datos.maxJugadores;
            m_ajustes.valores[CAjustesVestibulo::BANDOS] = m_datos.equipos;
            EntraUnidades();
        }
        break;
    case CMensajeRed::FUERA_LOS_TARDONES:
        if (m_fase == DATOS && DelHost(*m)) {
            // The others have chosen their places without us: we leave, so the host does not wait
            // for a player who never starts.
            plat::Traza("Vestibulo: la partida ya eligio sus plazas; se llega tarde");
            Vuelve(AVISO_TARDONES);
        }
        break;
    case CMensajeRed::SET_DATOS_PARTIDA_COMCOM1POREQUIPO:
        if (m_fase == UNIDADES && m_tipoUnidades == UNO_POR_EQUIPO && DelHost(*m))
            for (uint32_t i = 0; i < NUM_PLAZAS; ++i)
                m_plazas[i] = m->GetI32(5 + 4 * i);
        break;
    case CMensajeRed::EMPEZAR_PARTIDA:
        if (m_fase == UNIDADES && DelHost(*m) && CamposRed::Lee(*m, &m_empezar) == 0) {
            // Set before `empieza` is called, so the callback already finds the lobby in EMPEZADA
            // and Update's loop takes no further message.
            m_fase = EMPEZADA;
            plat::Traza("Vestibulo: EMPEZAR_PARTIDA %s del anfitrion %d; plaza local %d",
                        m_empezar.identidad.c_str(), m_empezar.servidor, GetPlazaLocal());
            if (empieza) empieza(m_empezar, m_plazas);
        }
        break;
    default:
        // The unit-choice kinds without a case above are offered to TrataUnidades; one it does not
        // accept, or that comes in DATOS, is logged and dropped.
        if (m_fase == UNIDADES && TrataUnidades(*m)) break;
        plat::Traza("Vestibulo: %s de %d no es de esta ventana; descartado", m->GetNombreTipo(),
                    m->GetRemitente());
        break;
    }
}
