// The links under a network session: one host that others connect to, each connection a reliable,
// ordered stream of datagrams. Two implementations: ENet over UDP, and an in-process loopback whose
// endpoints meet in a shared hub (tests, and two sessions in one process).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

// The largest packet a link takes from another machine: the session's largest frame (a message of
// 64 KB and its addressing) with room to spare. A larger one is never delivered.
constexpr uint32_t TAM_MAXIMO_PAQUETE = 64 * 1024 + 64;
// Bytes a connection may have waiting in the link before they are delivered.
constexpr uint32_t TAM_MAXIMO_ESPERA = 1024 * 1024;

struct CEventoEnlace {
    enum ETipo { NINGUNO, CONECTADO, DESCONECTADO, DATOS };
    ETipo tipo = NINGUNO;
    // The connection: on a host each connected machine's number, on a client always 0 (the host).
    int32_t par = -1;
    std::vector<uint8_t> datos;
};

class IEnlaceRed {
public:
    virtual ~IEnlaceRed() = default;
    // Takes connections on the port (0 on success).
    virtual int32_t Escucha(uint16_t puerto, int32_t maxConexiones) = 0;
    // Starts connecting to a host; CONECTADO or DESCONECTADO follows from Recibe (0 when started).
    virtual int32_t Conecta(const char* direccion, uint16_t puerto) = 0;
    // Queues bytes to a connection, delivered whole and in order (0 on success).
    virtual int32_t Envia(int32_t par, const uint8_t* datos, uint32_t tam) = 0;
    // The next event, after sending what is queued; false when there is none.
    virtual bool Recibe(CEventoEnlace* evento) = 0;
    // Sends what is queued now and takes nothing in: a machine busy away from its frames (a long load)
    // still gets its few messages out.
    virtual void Vacia() = 0;
    // Ends one connection: the other side sees DESCONECTADO.
    virtual void Desconecta(int32_t par) = 0;
    // The same for a connection that never became a player (a question answered, a greeting refused):
    // nobody waits for it, so what was sent on it is waited for only briefly.
    virtual void DesconectaBreve(int32_t par) { Desconecta(par); }
    // A host's: ends one connection at once, its place free for another machine now, and for `ms`
    // milliseconds takes nothing more from its source (the address and port it came from): what such a
    // source sends is dropped before it can take a place.
    virtual void Rehusa(int32_t par, uint32_t ms) = 0;
    // The source of a connection: the same number for every connection from one address and port.
    virtual uint64_t GetOrigen(int32_t par) const = 0;
    // Ends every connection and stops listening.
    virtual void Cierra() = 0;
};

// Over ENet; null when ENet cannot be initialised.
std::unique_ptr<IEnlaceRed> CreaEnlaceENet();

// The meeting place of loopback endpoints: a host's port and the queues between its connections.
class CRedLocal;
std::shared_ptr<CRedLocal> CreaRedLocal();
std::unique_ptr<IEnlaceRed> CreaEnlaceLocal(const std::shared_ptr<CRedLocal>& red);
// Holds (or releases) everything an endpoint sends, as a stalled machine would: what it sends waits.
void RetieneEnlaceLocal(IEnlaceRed* enlace, bool retenido);

} // namespace plat
