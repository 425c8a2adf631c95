// The player table: records refreshed from the session, received messages queued in arrival order.
#include "Red/CTablaJugadoresRed.h"

#include "Red/CSesionDirectPlay.h"
#include "Red/CamposMensajeRed.h"

#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"
#include "utils/CIdNombre.h"

// Checks and sorts what the session receives and holds it until the game takes it. RecibeMensaje
// drops unknown senders and malformed bytes, unpacks batches and puts the rest in m_cola, which
// PopMensaje and PopMensajeDe empty. ActualizaJugadores fills the slots from the session's list; a
// refresh can move a player to another slot, so messages and lookups go by id. Init stores the
// session pointer only after Reset, which clears it, and before the refresh, which needs it. Once
// m_perdida is set, refreshes and broadcasts stop until the next Reset.
int32_t CTablaJugadoresRed::Init(CSesionDirectPlay* sesion) {
    VaciaColas();
    Reset();
    m_sesion = sesion;
    ActualizaJugadores();
    return 0;
}

// The records stay readable, but with no session pointer the send methods answer 1.
void CTablaJugadoresRed::Free() {
    VaciaColas();
    m_sesion = nullptr;
}

// The queue, the colchon, the dismissal slot and the count of rejected messages are not touched;
// Init empties the queue itself.
void CTablaJugadoresRed::Reset() {
    m_numJugadores = 0;
    m_numFuera = 0;
    m_sesion = nullptr;
    m_perdida = 0;
    m_todosSincronizados = 1;
    m_nuevoHost = 0;
    m_cambiados = 0;
    for (CJugador& j : m_jugadores)
        j = CJugador{};
}

void CTablaJugadoresRed::ActualizaJugadores() {
    // After a loss the records stay as they were, so the last known players can still be read.
    if (m_perdida || !m_sesion) return;
    // A player's messages are found by its id, so they follow it to its new slot by themselves.
    // A player's malformed count stays with it, so a refresh never clears its record.
    CJugador antes[NUM_REGISTROS];
    for (int32_t i = 0; i < NUM_REGISTROS; ++i)
        antes[i] = std::move(m_jugadores[i]);
    for (CJugador& j : m_jugadores)
        j = CJugador{};
    // At most 12 of the 13 records are filled, so the last one keeps its defaults: id -1 and out.
    m_numJugadores = m_sesion->EnumJugadores(m_jugadores, MAX_JUGADORES);
    const uint32_t ahora = plat::GetTickCount();
    for (int32_t i = 0; i < m_numJugadores; ++i) {
        // A newcomer's silence is measured from now; a player already listed gets his earlier time
        // back below.
        m_jugadores[i].oido = ahora;
        for (const CJugador& a : antes)
            if (a.id >= 0 && a.id == m_jugadores[i].id) {
                m_jugadores[i].malformados = a.malformados;
                m_jugadores[i].oido = a.oido;
                m_jugadores[i].saludado = a.saludado;
            }
    }
}

void CTablaJugadoresRed::JugadorCreado() {
    ActualizaJugadores();
    // Stays set until ClearJugadoresCambiados, so several changes between two looks show as one.
    m_cambiados = 1;
}

bool CTablaJugadoresRed::Conocido(int32_t id) const {
    return FindIndiceJugador(id) >= 0;
}

int32_t CTablaJugadoresRed::TickMision() const {
    return m_sesion ? m_sesion->GetTickMision() : -1;
}

void CTablaJugadoresRed::RecibeMensaje(int32_t remitente, int32_t destino, const uint8_t* bytes, uint32_t tam) {
    // Sender, size and checksum identify a message. This runs before any early return, so the
    // comparison is with the message directly before this one, even if that was dropped.
    const CCopiaServidor copia{remitente, tam, bytes && tam ? Crc32(bytes, tam) : 0};
    // For example, a bad 40-byte broadcast from player 3 reaches the host first as the server's
    // copy, which raises his count to 1. The same bytes for the host's own player then set
    // m_sinContar, and the count stays at 1.
    m_sinContar = destino != CMensajeRed::ID_SERVIDOR && copia.remitente == m_copiaServidor.remitente &&
                  copia.tam == m_copiaServidor.tam && copia.crc == m_copiaServidor.crc;
    // Any message not meant for the server clears the stored copy, so a later identical one counts
    // again.
    m_copiaServidor = destino == CMensajeRed::ID_SERVIDOR ? copia : CCopiaServidor{};
    if (!Conocido(remitente)) {
        ++m_rechazados;
        plat::Traza("Red: mensaje de un remitente desconocido (%d) descartado", remitente);
        return;
    }
    // Noted before the bytes are checked: even a malformed message shows that the player's machine
    // is still there.
    m_jugadores[FindIndiceJugador(remitente)].oido = plat::GetTickCount();
    m_jugadores[FindIndiceJugador(remitente)].saludado = 1;
    auto m = std::make_unique<CMensajeRed>();
    if (m->SetBytes(bytes, tam, remitente, destino) != 0) {
        plat::Traza("Red: mensaje malformado de %d descartado (%u bytes, tipo %d)", remitente, tam,
                    tam ? int32_t(int8_t(bytes[0])) : -1);
        Malformado(remitente);
        return;
    }
    // The field check comes before any effect, so a rejected message neither marks its sender nor
    // enters the queue.
    if (!Admite(*m)) return;
    if (m->GetFlagsTipo()) MarcaSincronizado(*m);
    if (m->GetTipo() == CMensajeRed::PAQUETE_COMPACTADO)
        DesempaquetaMensajes(*m);
    else if (m->GetTipo() != CMensajeRed::SINCRONIZACION)
        Encola(std::move(m));
}

void CTablaJugadoresRed::DesempaquetaMensajes(const CMensajeRed& lote) {
    std::vector<std::unique_ptr<CMensajeRed>> mensajes;
    // A batch that cannot be unpacked counts as one malformed message, and nothing from it is
    // queued.
    if (m_empaquetador.Desempaqueta(lote, &mensajes) != 0) {
        Malformado(lote.GetRemitente());
        return;
    }
    for (auto& m : mensajes) {
        // A bad message is skipped and counted by itself while the rest of the batch goes on.
        // m_sinContar still holds from the batch, so a second copy of it adds nothing to the
        // player's count.
        if (!Admite(*m)) continue;
        if (m->GetFlagsTipo()) MarcaSincronizado(*m);
        Encola(std::move(m));
    }
}

bool CTablaJugadoresRed::Admite(const CMensajeRed& m) {
    // Comprueba answers null when the fields hold, otherwise the reason as text for the trace.
    const char* por = CamposRed::Comprueba(m);
    if (!por) return true;
    plat::Traza("Red: %s de %d descartado: %s", m.GetNombreTipo(), m.GetRemitente(), por);
    Malformado(m.GetRemitente());
    return false;
}

// Every malformed message is counted; the host lets go a player who keeps sending them, since no
// machine of the game makes one.
void CTablaJugadoresRed::Malformado(int32_t remitente) {
    // The total rises even for a repeated copy; only the player's own count skips it.
    ++m_rechazados;
    if (m_sinContar) return;
    const int32_t i = FindIndiceJugador(remitente);
    if (i < 0) return;
    // The test is for equality, so the limit acts once: the 7th does nothing, the 8th expels, and
    // a 9th still on its way does not expel again.
    if (++m_jugadores[i].malformados != MAX_MALFORMADOS) return;
    // Other machines count too, but only the host acts, and not against its own player.
    if (!m_sesion || !m_sesion->IsHost() || remitente == m_sesion->GetJugadorLocal()) return;
    plat::Traza("Red: el jugador %d manda %u mensajes malformados; se le deja ir", remitente, MAX_MALFORMADOS);
    m_sesion->Expulsa(remitente);
}

void CTablaJugadoresRed::MarcaSincronizado(const CMensajeRed& mensaje) {
    const int32_t i = FindIndiceJugador(mensaje.GetRemitente());
    if (i >= 0) m_jugadores[i].sincronizado = 1;
    // Worked out afresh each time: with three players, one of them out and the other two
    // synchronised, the flag stays 1.
    m_todosSincronizados = 1;
    for (int32_t k = 0; k < m_numJugadores; ++k)
        if (!m_jugadores[k].sincronizado && !m_jugadores[k].fuera) m_todosSincronizados = 0;
}

void CTablaJugadoresRed::Encola(std::unique_ptr<CMensajeRed> mensaje) {
    if (mensaje) m_cola.push_back(std::move(mensaje));
}

void CTablaJugadoresRed::EntregaLocal(const CMensajeRed& mensaje) {
    auto m = std::make_unique<CMensajeRed>(mensaje);
    // The copy is stamped with the local id, so the reader of the queue finds it like a message
    // received from this player.
    m->SetRemitente(m_sesion ? m_sesion->GetJugadorLocal() : 0);
    if (m->GetFlagsTipo()) MarcaSincronizado(*m);
    Encola(std::move(m));
}

void CTablaJugadoresRed::EntregaLocalSiNoHost(const CMensajeRed& mensaje) {
    if (m_sesion && !m_sesion->IsHost()) EntregaLocal(mensaje);
}

std::unique_ptr<CMensajeRed> CTablaJugadoresRed::PopMensaje() {
    if (m_cola.empty()) return nullptr;
    std::unique_ptr<CMensajeRed> m = std::move(m_cola.front());
    m_cola.pop_front();
    return m;
}

std::unique_ptr<CMensajeRed> CTablaJugadoresRed::PopMensajeDe(int32_t id) {
    // Takes the sender's oldest message and leaves the order of the others alone.
    for (auto it = m_cola.begin(); it != m_cola.end(); ++it)
        if ((*it)->GetRemitente() == id) {
            std::unique_ptr<CMensajeRed> m = std::move(*it);
            // The erase makes the iterator invalid, so the loop is left at once.
            m_cola.erase(it);
            return m;
        }
    return nullptr;
}

void CTablaJugadoresRed::DescartaMensajesDe(int32_t id) {
    std::erase_if(m_cola, [id](const std::unique_ptr<CMensajeRed>& m) { return m->GetRemitente() == id; });
}

int32_t CTablaJugadoresRed::FindIndiceJugador(int32_t id) const {
    // Only filled slots are searched; otherwise id -1 would match an empty record.
    for (int32_t i = 0; i < m_numJugadores; ++i)
        if (m_jugadores[i].id == id) return i;
    return -1;
}

const CTablaJugadoresRed::CJugador* CTablaJugadoresRed::GetJugador(int32_t slot) const {
    // A slot past the last player is still valid here and gives a default record; only an index
    // outside 0 to 12 gives null.
    return slot >= 0 && slot < NUM_REGISTROS ? &m_jugadores[slot] : nullptr;
}

const CTablaJugadoresRed::CJugador* CTablaJugadoresRed::GetJugadorPorId(int32_t id) const {
    const int32_t i = FindIndiceJugador(id);
    return i >= 0 ? &m_jugadores[i] : nullptr;
}

uint8_t CTablaJugadoresRed::GetFlagJugador(int32_t id) const {
    const CJugador* j = GetJugadorPorId(id);
    // An unknown id counts as out, so callers need no separate check for it.
    return j ? j->fuera : 1;
}

uint8_t CTablaJugadoresRed::GetFueraPorIndice(int32_t slot) const {
    const CJugador* j = GetJugador(slot);
    return j ? j->fuera : 1;
}

void CTablaJugadoresRed::MarcaFuera(int32_t slot, bool reenvia) {
    if (slot < 0 || slot >= NUM_REGISTROS) return;
    // Counted only on the first marking, so marking a slot twice does not raise m_numFuera twice.
    if (!m_jugadores[slot].fuera) ++m_numFuera;
    m_jugadores[slot].fuera = 1;
    if (reenvia && m_sesion) m_sesion->ReenviaCopias();
}

void CTablaJugadoresRed::ReiniciaSincronizacion() {
    // Cleared along with the records, since MarcaSincronizado recomputes it only when the next
    // marking message comes.
    m_todosSincronizados = 0;
    for (CJugador& j : m_jugadores)
        j.sincronizado = 0;
}

bool CTablaJugadoresRed::TodosConMensajes() const {
    const int32_t local = m_sesion ? m_sesion->GetJugadorLocal() : 0;
    for (int32_t i = 0; i < m_numJugadores; ++i) {
        const int32_t id = m_jugadores[i].id;
        // The local player is not waited for; with nobody else in the table the answer is true.
        if (id == local) continue;
        bool hay = false;
        for (const auto& m : m_cola)
            if (m->GetRemitente() == id) {
                hay = true;
                break;
            }
        if (!hay) return false;
    }
    return true;
}

void CTablaJugadoresRed::JugadorDestruido(int32_t id) {
    if (!m_sesion) return;
    // Losing the local player means this machine is out of the session, whether or not a game
    // runs.
    if (id == m_sesion->GetJugadorLocal()) {
        SesionPerdida();
        return;
    }
    if (m_sesion->IsEnPartida()) {
        // In a game the slot stays: the host tells everyone, in its one order, that the player left.
        if (!m_sesion->IsHost() || !Conocido(id)) return;
        // What the player sent before its link went is still queued here: echoed after the farewell, it
        // would reach a machine that may already have run that turn without him (every machine runs a
        // turn once the farewell came), and not one that had not. Nothing of his follows the farewell.
        DescartaMensajesDe(id);
        CMensajeRed m;
        m.SetTipo(CMensajeRed::DESPEDIR_JUGADOR);
        m.SetI32(5, id);
        // DespideJugador puts the local player's id here; -1 marks a farewell that no player asked
        // for.
        m.SetI32(9, -1);
        const int32_t tick = TickMision();
        // The farewell is set 25 ticks ahead: at tick 100 it carries turn 125. Without a mission
        // it carries -1.
        m.SetTurno(tick >= 0 ? tick + 25 : -1);
        if (!m_perdida) m_sesion->SendTodos(m);
        return;
    }
    // Outside a game the refresh closes the gap in the slots, and his queued messages would
    // otherwise stay behind under an id no longer listed.
    if (Conocido(id)) DescartaMensajesDe(id);
    ActualizaJugadores();
    m_cambiados = 1;
}

void CTablaJugadoresRed::DespideJugador() {
    m_nuevoHost = 0;
    // The slot comes from SetIndiceDespedida, which must be called first. Only the farewell is
    // broadcast here; the record is not marked out.
    const CJugador* j = GetJugador(m_despedida);
    if (!m_sesion || !j) return;
    CMensajeRed m;
    m.SetTipo(CMensajeRed::DESPEDIR_JUGADOR);
    m.SetI32(5, j->id);
    m.SetI32(9, m_sesion->GetJugadorLocal());
    const int32_t tick = TickMision();
    m.SetTurno(tick >= 0 ? tick + 25 : -1);
    if (!m_perdida) m_sesion->SendTodos(m);
}

void CTablaJugadoresRed::SesionPerdida() {
    if (m_perdida) return;
    plat::Traza("Red: sesion perdida");
    // Set before Close, so a call that comes back during the closing ends at the check above.
    m_perdida = 1;
    if (m_sesion) m_sesion->Close();
}

int32_t CTablaJugadoresRed::SendTodos(const CMensajeRed& m) {
    if (m_perdida || !m_sesion) return 1;
    return m_sesion->SendTodos(m) == 2 ? 1 : 0;
}

int32_t CTablaJugadoresRed::SendServidor(const CMensajeRed& m) {
    if (m_perdida || !m_sesion) return 1;
    return m_sesion->SendServidor(m) == 2 ? 1 : 0;
}

int32_t CTablaJugadoresRed::SendJugador(int32_t id, const CMensajeRed& m) {
    return m_sesion ? m_sesion->SendJugador(id, m) : 1;
}

int32_t CTablaJugadoresRed::SendSincronizacion() {
    CMensajeRed m;
    // The message carries nothing but its type. It follows the usual path, so while the session
    // packs it waits for the next batch.
    m.SetTipo(CMensajeRed::SINCRONIZACION);
    return SendTodos(m);
}

int32_t CTablaJugadoresRed::SendSincronizacionServidor() {
    CMensajeRed m;
    m.SetTipo(CMensajeRed::SINCRONIZACION);
    return SendServidor(m);
}

void CTablaJugadoresRed::EmpaquetaMensajes() {
    // The table's own m_empaquetador only unpacks; outgoing batches are built by the session's.
    if (m_sesion) m_sesion->EmpaquetaMensajes();
}
