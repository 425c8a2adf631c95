// The session's message traffic: direct sends, batches, kept copies and the per-frame drain.
#include "Red/CSesionDirectPlay.h"

#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"

#include <algorithm>

// Feeds outgoing messages to the platform session and incoming ones to the player table. SendTodos
// and SendServidor go straight out until the first EmpaquetaMensajes sets m_empaquetando; from
// then on they queue, and Lote sends the queues as batches. Init must come first, since CreaSesion
// and UneSesion fail without m_sesion. A created session gets its table at once, a joined one only
// from RecibeMensajes, once the state is ABIERTA. A full queue or a send that answers 2 marks the
// table lost, and the table then closes the session through Close.
int32_t CSesionDirectPlay::Init(std::unique_ptr<plat::IEnlaceRed> enlace) {
    Free();
    if (!enlace) return 1;
    m_sesion = std::make_unique<plat::CSesionRed>(std::move(enlace));
    m_ultimoLote = plat::GetTickCount();
    m_empaquetando = false;
    m_ultimoTickPoda = -1;
    m_servidorPerdido = false;
    return 0;
}

// Runs at the start of Init and again from the destructor. The link factory, the tick source and
// the batching interval survive it, so they need not be set again before the next Init.
void CSesionDirectPlay::Free() {
    // The table holds a plain pointer back to this object, so it drops that before it is
    // destroyed.
    if (m_tabla) m_tabla->Free();
    m_tabla.reset();
    m_sesion.reset();
    m_enumerador.reset();
    m_copias.clear();
    m_aServidor.clear();
    m_aTodos.clear();
    m_empaquetando = false;
    m_enPartida = false;
}

void CSesionDirectPlay::CreaTabla() {
    m_tabla = std::make_unique<CTablaJugadoresRed>();
    // Init calls back into EnumJugadores at once, so m_sesion must already be in place.
    m_tabla->Init(this);
}

int32_t CSesionDirectPlay::CreaSesion(uint16_t puerto, const std::u16string& sesion, const std::u16string& jugador,
                                      int32_t usuario2) {
    if (!m_sesion) return 1;
    // The old table goes before the attempt, so a failed one leaves IsAbierta false.
    m_tabla.reset();
    // A host lost in an earlier session is not this one's.
    m_servidorPerdido = false;
    if (m_sesion->Crea(puerto, sesion, jugador, usuario2) != 0) return 1;
    CreaTabla();
    return 0;
}

int32_t CSesionDirectPlay::UneSesion(const char* direccion, uint16_t puerto, const std::u16string& jugador) {
    if (!m_sesion) return 1;
    m_tabla.reset();
    m_servidorPerdido = false;
    return m_sesion->Une(direccion, puerto, jugador);
}

void CSesionDirectPlay::SetFabricaEnlaces(plat::CEnumeradorSesiones::FabricaEnlace f) {
    m_fabrica = std::move(f);
    // The next question builds a new enumerator with this factory; the sessions listed so far go
    // with the old one.
    m_enumerador.reset();
}

int32_t CSesionDirectPlay::EnumSesiones(const char* direccion, uint16_t puerto) {
    if (!m_enumerador) {
        // A copy is moved in below, so m_fabrica stays usable for a later enumerator.
        plat::CEnumeradorSesiones::FabricaEnlace f = m_fabrica;
        if (!f) f = [] { return plat::CreaEnlaceENet(); };
        m_enumerador = std::make_unique<plat::CEnumeradorSesiones>(std::move(f));
    }
    return m_enumerador->Consulta(direccion, puerto);
}

void CSesionDirectPlay::UpdateEnumeracion() {
    if (m_enumerador) m_enumerador->Update();
}

int32_t CSesionDirectPlay::GetNumSesiones() const {
    return m_enumerador ? int32_t(m_enumerador->GetSesiones().size()) : 0;
}

int32_t CSesionDirectPlay::GetSesion(int32_t n, CSesionRegistro* r) const {
    if (!r || n < 0 || n >= GetNumSesiones()) return 1;
    const plat::CSesionEnumerada& s = m_enumerador->GetSesiones()[size_t(n)];
    r->nombre = s.desc.nombre.substr(0, MAX_NOMBRE_LISTA);
    r->jugadores = s.desc.jugadores;
    r->maxJugadores = s.maxJugadores;
    r->unible = s.desc.unible ? 1 : 0;
    r->usuario1 = s.desc.usuario1;
    r->usuario2 = s.desc.usuario2;
    r->usuario3 = s.desc.usuario3;
    r->direccion = s.direccion;
    r->puerto = s.puerto;
    return 0;
}

int32_t CSesionDirectPlay::UneSesionLista(int32_t n, const std::u16string& jugador) {
    CSesionRegistro r;
    if (GetSesion(n, &r) != 0 || !r.unible) return 1;
    return UneSesion(r.direccion.c_str(), r.puerto, jugador);
}

void CSesionDirectPlay::Close() {
    if (m_sesion) m_sesion->Cierra();
}

void CSesionDirectPlay::CierraEntrada() {
    if (m_sesion) m_sesion->SetUnible(false);
}

void CSesionDirectPlay::SetMisionSesion(int32_t id) {
    if (m_sesion) m_sesion->SetUsuario1(id);
}

void CSesionDirectPlay::AlternaEntrada() {
    if (m_sesion) m_sesion->SetUnible(!m_sesion->GetDescripcion().unible);
}

void CSesionDirectPlay::SetMaxJugadores(int32_t n) {
    if (m_sesion) m_sesion->SetMaxJugadores(n);
}

int32_t CSesionDirectPlay::Expulsa(int32_t id) {
    return m_sesion && m_sesion->IsHost() ? m_sesion->Expulsa(id) : 1;
}

int32_t CSesionDirectPlay::EnumJugadores(CTablaJugadoresRed::CJugador* registros, int32_t max) {
    if (!m_sesion || !registros) return 0;
    int32_t n = 0;
    for (const plat::CJugadorSesion& j : m_sesion->GetJugadores()) {
        if (n >= max) break;
        registros[n].id = j.id;
        registros[n].nombre = j.nombre.substr(0, 32);
        registros[n].flags = j.flags;
        // A default record counts as out, so only the slots filled here become active players.
        registros[n].fuera = 0;
        registros[n].sincronizado = 1;
        ++n;
    }
    return n;
}

int32_t CSesionDirectPlay::Envia(int32_t destino, const CMensajeRed& m) {
    if (!m_sesion) return 2;
    const int32_t r = m_sesion->Envia(destino, m.GetImagen().data(), m.GetTam());
    // Code 2 means the session is gone: the table is told, and it closes the session.
    if (r == 2 && m_tabla && !m_tabla->IsSesionPerdida()) m_tabla->SesionPerdida();
    return r;
}

int32_t CSesionDirectPlay::SendJugador(int32_t id, const CMensajeRed& m) {
    // Nothing is sent to oneself, yet the caller sees success.
    if (id == GetJugadorLocal()) return 0;
    return Envia(id, m);
}

int32_t CSesionDirectPlay::SendTodos(const CMensajeRed& m) {
    if (!m_empaquetando) return Envia(CMensajeRed::ID_TODOS, m);
    if (m_aTodos.size() >= MAX_COLA) {
        plat::Traza("Red: la cola a todos esta llena; la sesion se da por perdida");
        if (m_tabla) m_tabla->SesionPerdida();
        return 2;
    }
    m_aTodos.push_back(m);
    return 0;
}

int32_t CSesionDirectPlay::SendServidor(const CMensajeRed& m) {
    if (!m_empaquetando) return Envia(CMensajeRed::ID_SERVIDOR, m);
    // Kept copies stay after their batch has left, until they are pruned or resent, so they need a
    // limit of their own: with 4096 held, the next message is refused even if the batch queue is
    // empty.
    if (m_aServidor.size() >= MAX_COLA || m_copias.size() >= MAX_COLA) {
        plat::Traza("Red: la cola al servidor esta llena; la sesion se da por perdida");
        if (m_tabla) m_tabla->SesionPerdida();
        return 2;
    }
    m_aServidor.push_back(m);
    if (!m_reenviando) m_copias.push_back(m);
    return 0;
}

void CSesionDirectPlay::Lote(std::deque<CMensajeRed>& cola, uint32_t area, int32_t destino) {
    while (!cola.empty()) {
        // The pointers lead into the queue itself, so they are collected again on each pass, after
        // the removals below.
        std::vector<const CMensajeRed*> v;
        v.reserve(cola.size());
        for (const CMensajeRed& m : cola)
            v.push_back(&m);
        CMensajeRed lote;
        // n counts the messages taken from the front: with 10 queued and n = 6, six are erased
        // once sent and the next pass offers the other four.
        const uint32_t n = m_empaquetador.Empaqueta(v, area, &lote);
        if (n == 0) {
            // A message no batch can carry would block the queue for ever: it goes alone.
            plat::Traza("Red: un mensaje de %u bytes sale fuera de lote", cola.front().GetTam());
            if (Envia(destino, cola.front()) != 0) return;
            cola.pop_front();
            continue;
        }
        // After a failed send nothing is erased, so the same messages lead the next attempt in the
        // same order.
        if (Envia(destino, lote) != 0) return;
        cola.erase(cola.begin(), cola.begin() + n);
        // Only a batch that left restarts the interval, so after a longer quiet spell the next
        // message goes out at the next EmpaquetaMensajes.
        m_ultimoLote = plat::GetTickCount();
    }
}

void CSesionDirectPlay::EmpaquetaMensajes() {
    m_empaquetando = true;
    PodaCopias();
    // The unsigned difference stays right when the millisecond counter wraps: from 0xFFFFFFF0 to
    // 0x10 it gives 32.
    if (plat::GetTickCount() - m_ultimoLote < m_intervalo) return;
    Lote(m_aServidor, CEmpaquetador::AREA_SERVIDOR, CMensajeRed::ID_SERVIDOR);
    Lote(m_aTodos, CEmpaquetador::AREA_TODOS, CMensajeRed::ID_TODOS);
}

void CSesionDirectPlay::EnviaYa() {
    if (!m_sesion) return;
    // Before packing starts both queues are empty, and only the link needs flushing.
    if (m_empaquetando) {
        Lote(m_aServidor, CEmpaquetador::AREA_SERVIDOR, CMensajeRed::ID_SERVIDOR);
        Lote(m_aTodos, CEmpaquetador::AREA_TODOS, CMensajeRed::ID_TODOS);
    }
    m_sesion->Vacia();
}

void CSesionDirectPlay::PodaCopias() {
    const int32_t tick = GetTickMision();
    // Without a mission nothing is pruned, and a repeated call in the same tick ends here.
    if (tick < 0 || tick == m_ultimoTickPoda) return;
    // At tick 100 with a colchon of 1 the limit is 97: a copy of turn 96 is dropped, one of turn
    // 97 stays.
    const uint32_t limite = uint32_t(tick) - uint32_t(m_tabla ? m_tabla->GetColchon() : 1) - 2u;
    while (!m_copias.empty()) {
        const int32_t t = m_copias.front().GetTurno();
        // A copy without a turn (-1) is dropped on reaching the front. The first recent one stops
        // the loop, so whatever lies behind it waits.
        if (t != -1 && uint32_t(t) >= limite) break;
        m_copias.pop_front();
    }
    m_ultimoTickPoda = tick;
}

void CSesionDirectPlay::ReenviaCopias() {
    m_reenviando = true;
    std::deque<CMensajeRed> copias;
    // Emptying m_copias first keeps the resent messages from counting against its limit in
    // SendServidor; m_reenviando keeps them from being copied a second time.
    copias.swap(m_copias);
    for (const CMensajeRed& m : copias)
        SendServidor(m);
    m_reenviando = false;
}

int32_t CSesionDirectPlay::RecibeMensajes() {
    if (!m_sesion) return 0;
    int32_t n = 0;
    plat::CMensajeSesion m;
    while (m_sesion->Recibe(&m)) {
        ++n;
        // The table has to exist before the switch, or the first data after the opening would be
        // dropped.
        if (!m_tabla && m_sesion->GetEstado() == plat::CSesionRed::ABIERTA) CreaTabla();
        switch (m.tipo) {
        case plat::CMensajeSesion::DATOS:
            if (m_tabla) m_tabla->RecibeMensaje(m.remitente, m.destino, m.datos.data(), uint32_t(m.datos.size()));
            break;
        case plat::CMensajeSesion::CREA_JUGADOR:
            // During a game a refresh would renumber the slots, so a newcomer is ignored.
            if (m_tabla && !m_enPartida) m_tabla->JugadorCreado();
            break;
        case plat::CMensajeSesion::DESTRUYE_JUGADOR:
            if (m_tabla) m_tabla->JugadorDestruido(m.jugador);
            break;
        case plat::CMensajeSesion::SESION_PERDIDA:
            // Without the host the session is over: the players keep no link to each other.
            m_servidorPerdido = true;
            if (m_tabla) m_tabla->SesionPerdida();
            break;
        }
    }
    // The session may have opened with no message left to take, and then the loop made no table.
    if (!m_tabla && m_sesion->GetEstado() == plat::CSesionRed::ABIERTA) CreaTabla();
    return n;
}
