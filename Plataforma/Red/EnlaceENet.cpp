// The links over ENet: reliable, ordered packets on one channel, a connection per machine.
#include "Plataforma/Red/EnlaceRed.h"

#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace plat {

namespace {

constexpr uint32_t kEsperaMinimaMs = 40000, kEsperaMaximaMs = 60000;
// A connection that never became a player still holds its place until what was sent on it is answered
// (a question's answer); whoever asked and went answers nothing, so it is waited for only this long. A
// player let go is waited for as long as ever, so that a machine that stalled learns it when it wakes.
constexpr uint32_t kEsperaSalidaMs = 3000;
// As many places again as asked for, for the connections on their way out, which the caller no longer
// counts: without them a host that lets many go would take no one for the time they are waited for.
constexpr size_t kVecesPlazas = 2;
// The longest a reliable packet waits before it is sent again, unless the round trip itself is longer.
constexpr uint32_t kReenvioMaximoMs = 1000;

bool InicializaENet() {
    static std::once_flag una;
    static bool ok = false;
    std::call_once(una, [] {
        ok = enet_initialize() == 0;
        if (ok) std::atexit(enet_deinitialize);
    });
    return ok;
}

class CEnlaceENet : public IEnlaceRed {
public:
    ~CEnlaceENet() override { Cierra(); }

    int32_t Escucha(uint16_t puerto, int32_t maxConexiones) override {
        if (m_host) return 1;
        ENetAddress dir{};
        dir.host = ENET_HOST_ANY;
        dir.port = puerto;
        m_host =
            enet_host_create(&dir, size_t(maxConexiones > 0 ? maxConexiones : 1) * kVecesPlazas, 1, 0, 0);
        if (!m_host) {
            Traza("Red: no se puede escuchar en el puerto %u", unsigned(puerto));
            return 1;
        }
        Limita();
        return 0;
    }
    int32_t Conecta(const char* direccion, uint16_t puerto) override {
        if (m_host) return 1;
        m_host = enet_host_create(nullptr, 1, 1, 0, 0);
        if (!m_host) return 1;
        Limita();
        ENetAddress dir{};
        if (enet_address_set_host(&dir, direccion && *direccion ? direccion : "127.0.0.1") != 0) return 1;
        dir.port = puerto;
        return enet_host_connect(m_host, &dir, 1, 0) ? 0 : 1;
    }
    int32_t Envia(int32_t par, const uint8_t* datos, uint32_t tam) override {
        ENetPeer* p = Par(par);
        if (!p || p->state != ENET_PEER_STATE_CONNECTED) return 1;
        ENetPacket* paquete = enet_packet_create(datos, tam, ENET_PACKET_FLAG_RELIABLE);
        if (!paquete) return 1;
        if (enet_peer_send(p, 0, paquete) != 0) {
            enet_packet_destroy(paquete);
            return 1;
        }
        return 0;
    }
    bool Recibe(CEventoEnlace* evento) override {
        if (!m_host) return false;
        AcotaReenvios();
        ENetEvent e;
        t_enlace = this;
        while (enet_host_service(m_host, &e, 0) > 0) {
            evento->par = Indice(e.peer);
            switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT:
                // A machine that stalls (a long load, a debugger) is waited for: the game shows its
                // own notices after 5 and 30 seconds, and the link gives up only well after those.
                enet_peer_timeout(e.peer, 0, kEsperaMinimaMs, kEsperaMaximaMs);
                evento->tipo = CEventoEnlace::CONECTADO;
                evento->datos.clear();
                return true;
            case ENET_EVENT_TYPE_DISCONNECT:
                evento->tipo = CEventoEnlace::DESCONECTADO;
                evento->datos.clear();
                return true;
            case ENET_EVENT_TYPE_RECEIVE:
                evento->tipo = CEventoEnlace::DATOS;
                evento->datos.assign(e.packet->data, e.packet->data + e.packet->dataLength);
                enet_packet_destroy(e.packet);
                return true;
            default:
                break;
            }
        }
        enet_host_flush(m_host);
        return false;
    }
    void Vacia() override {
        if (m_host) enet_host_flush(m_host);
    }
    void Rehusa(int32_t par, uint32_t ms) override {
        ENetPeer* p = Par(par);
        if (!p || p->state == ENET_PEER_STATE_DISCONNECTED) return;
        if (ms > 0) {
            PodaRehusados();
            if (m_rehusados.size() >= kMaxRehusados) m_rehusados.erase(m_rehusados.begin());
            m_rehusados.push_back({Origen(p->address), GetTickCount() + ms});
        }
        enet_peer_disconnect_now(p, 0);
    }
    uint64_t GetOrigen(int32_t par) const override {
        const ENetPeer* p = Par(par);
        return p ? Origen(p->address) : 0;
    }
    void DesconectaBreve(int32_t par) override {
        if (ENetPeer* p = Par(par)) enet_peer_timeout(p, 0, kEsperaSalidaMs, kEsperaSalidaMs);
        Desconecta(par);
    }
    void Desconecta(int32_t par) override {
        if (ENetPeer* p = Par(par)) enet_peer_disconnect_later(p, 0);
        if (m_host) enet_host_flush(m_host);
    }
    void Cierra() override {
        if (!m_host) return;
        enet_host_flush(m_host);
        for (size_t i = 0; i < m_host->peerCount; ++i)
            if (m_host->peers[i].state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect_now(&m_host->peers[i], 0);
        enet_host_destroy(m_host);
        m_host = nullptr;
        m_rehusados.clear();
    }

private:
    // ENet's own bounds (32 MB a packet) would let one machine make another hold far more than any
    // frame of the session: a packet above ours is refused and never delivered.
    void Limita() {
        m_host->maximumPacketSize = TAM_MAXIMO_PAQUETE;
        m_host->maximumWaitingData = TAM_MAXIMO_ESPERA;
        m_host->intercept = &CEnlaceENet::Intercepta;
    }
    // ENet doubles a lost packet's wait before each resend without end: on a link that loses one
    // datagram in five, a few losses in a row hold every later packet of the ordered stream for half a
    // minute, past the game's no-answer time, and the lockstep stands still for everyone. The wait is
    // bounded here by a few round trips; a link that stays dead is still given up on after
    // kEsperaMaximaMs without an acknowledgement.
    void AcotaReenvios() {
        for (size_t i = 0; i < m_host->peerCount; ++i) {
            ENetPeer& p = m_host->peers[i];
            if (p.state != ENET_PEER_STATE_CONNECTED) continue;
            const uint32_t tope = std::max(kReenvioMaximoMs, 2 * p.roundTripTime);
            for (ENetListIterator it = enet_list_begin(&p.sentReliableCommands);
                 it != enet_list_end(&p.sentReliableCommands); it = enet_list_next(it)) {
                auto* c = reinterpret_cast<ENetOutgoingCommand*>(it);
                if (c->roundTripTimeout > tope) c->roundTripTimeout = tope;
            }
        }
    }
    static uint64_t Origen(const ENetAddress& a) { return uint64_t(a.host) << 16 | a.port; }
    void PodaRehusados() {
        const uint32_t ahora = GetTickCount();
        std::erase_if(m_rehusados, [&](const CRehusado& r) { return int32_t(r.hasta - ahora) <= 0; });
    }
    // Every datagram passes here before ENet reads it: a refused source's never reaches a place.
    static int ENET_CALLBACK Intercepta(ENetHost* host, ENetEvent*) {
        CEnlaceENet* e = t_enlace;
        if (!e || e->m_host != host || e->m_rehusados.empty()) return 0;
        const uint64_t o = Origen(host->receivedAddress);
        const uint32_t ahora = GetTickCount();
        for (const CRehusado& r : e->m_rehusados)
            if (r.origen == o && int32_t(r.hasta - ahora) > 0) return 1;
        return 0;
    }
    ENetPeer* Par(int32_t par) const {
        return m_host && par >= 0 && size_t(par) < m_host->peerCount ? &m_host->peers[par] : nullptr;
    }
    int32_t Indice(const ENetPeer* p) const { return p && m_host ? int32_t(p - m_host->peers) : -1; }

    struct CRehusado {
        uint64_t origen;
        uint32_t hasta;
    };
    // Sources refused at once, at most: the oldest refusal goes first.
    static constexpr size_t kMaxRehusados = 256;
    std::vector<CRehusado> m_rehusados;
    ENetHost* m_host = nullptr;
    // The link whose host is being serviced on this thread, for the interception.
    static thread_local CEnlaceENet* t_enlace;
};

thread_local CEnlaceENet* CEnlaceENet::t_enlace = nullptr;

} // namespace

std::unique_ptr<IEnlaceRed> CreaEnlaceENet() {
    if (!InicializaENet()) {
        Traza("Red: ENet no se pudo inicializar");
        return nullptr;
    }
    return std::make_unique<CEnlaceENet>();
}

} // namespace plat
