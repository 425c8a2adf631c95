// The in-process loopback links: every endpoint has an event queue; a send appends to the queue of
// the endpoint at the connection's other end, unless the sender is held.
#include "Plataforma/Red/EnlaceRed.h"

#include "Plataforma/Reloj.h"

#include <deque>
#include <map>

namespace plat {

// Links endpoints within one process by letting each write straight into the other's event queue.
// A host enters its port in the shared hub; a client finds it there, and both add a connection
// slot that points at the other. Sent data waits in the sender's output queue until it is flushed
// into the peer's events, which the peer then polls. Ending a connection clears both slots but
// keeps their positions, so the remaining connection numbers stay valid. Nothing here locks, so
// endpoints that share a hub must not run concurrently.
class CEnlaceLocal;

class CRedLocal {
public:
    // The pointers are not owned: a listening endpoint removes its own entry when it closes.
    std::map<uint16_t, CEnlaceLocal*> anfitriones;
};

namespace {

struct CConexionLocal {
    // Null once the connection has ended; the slot itself stays.
    CEnlaceLocal* otro = nullptr;
    int32_t parEnOtro = -1;
};

} // namespace

class CEnlaceLocal : public IEnlaceRed {
public:
    // Sources count from 1, which leaves 0 free for GetOrigen to mean that there is no connection.
    explicit CEnlaceLocal(std::shared_ptr<CRedLocal> red) : m_red(std::move(red)), m_origen(++s_origenes) {}
    ~CEnlaceLocal() override { Cierra(); }

    int32_t Escucha(uint16_t puerto, int32_t maxConexiones) override {
        if (m_red->anfitriones.count(puerto)) return 1;
        m_red->anfitriones[puerto] = this;
        m_puerto = puerto;
        m_escuchando = true;
        m_max = maxConexiones;
        return 0;
    }
    int32_t Conecta(const char* /*direccion*/, uint16_t puerto) override {
        auto it = m_red->anfitriones.find(puerto);
        // A missing or full host is reported as an event while the call still returns 0, so the
        // caller learns of it from Recibe. Only live connections count towards the limit, so an
        // ended one frees its place.
        if (it == m_red->anfitriones.end() || int32_t(it->second->Activas()) >= it->second->m_max) {
            Evento(CEventoEnlace::DESCONECTADO, 0, {});
            return 0;
        }
        CEnlaceLocal* h = it->second;
        if (h->IsRehusado(this)) {
            Evento(CEventoEnlace::DESCONECTADO, 0, {});
            return 0;
        }
        // Both positions are taken before either slot is added, since each side stores the
        // other's. A new client joining a host with two slots keeps 2, and the host keeps 0.
        const int32_t mio = int32_t(m_conexiones.size());
        const int32_t suyo = int32_t(h->m_conexiones.size());
        m_conexiones.push_back({h, suyo});
        h->m_conexiones.push_back({this, mio});
        Evento(CEventoEnlace::CONECTADO, mio, {});
        h->Evento(CEventoEnlace::CONECTADO, suyo, {});
        return 0;
    }
    int32_t Envia(int32_t par, const uint8_t* datos, uint32_t tam) override {
        if (par < 0 || size_t(par) >= m_conexiones.size() || !m_conexiones[size_t(par)].otro) return 1;
        // Data passes through the queue even when the endpoint is not held, so it cannot overtake
        // data already waiting.
        m_salida.push_back({par, std::vector<uint8_t>(datos, datos + tam)});
        Vacia();
        return 0;
    }
    bool Recibe(CEventoEnlace* evento) override {
        Vacia();
        if (m_eventos.empty()) return false;
        *evento = std::move(m_eventos.front());
        m_eventos.pop_front();
        return true;
    }
    void Desconecta(int32_t par) override {
        if (par < 0 || size_t(par) >= m_conexiones.size()) return;
        // Flushing first puts the data ahead of the peer's DESCONECTADO. A held endpoint flushes
        // nothing here, and what it had waiting for this connection is dropped on release.
        Vacia();
        CConexionLocal& c = m_conexiones[size_t(par)];
        if (!c.otro) return;
        // Only the peer gets an event; the side that disconnects is told nothing.
        c.otro->Cortada(c.parEnOtro);
        c.otro = nullptr;
    }
    void Rehusa(int32_t par, uint32_t ms) override {
        if (par < 0 || size_t(par) >= m_conexiones.size() || !m_conexiones[size_t(par)].otro) return;
        // The source must be read before Desconecta clears the pointer to the peer.
        if (ms > 0) m_rehusados[m_conexiones[size_t(par)].otro->m_origen] = GetTickCount() + ms;
        Desconecta(par);
    }
    uint64_t GetOrigen(int32_t par) const override {
        if (par < 0 || size_t(par) >= m_conexiones.size()) return 0;
        const CEnlaceLocal* o = m_conexiones[size_t(par)].otro;
        return o ? o->m_origen : 0;
    }
    void Cierra() override {
        // Cutting every slot first leaves no peer with a pointer to this object, which the
        // destructor relies on.
        for (size_t i = 0; i < m_conexiones.size(); ++i)
            Desconecta(int32_t(i));
        if (m_escuchando) m_red->anfitriones.erase(m_puerto);
        m_escuchando = false;
        m_salida.clear();
        // As a closed ENet link, it starts afresh: its next connection is its first again, and nothing
        // of the old ones is still to be told.
        m_conexiones.clear();
        m_eventos.clear();
    }
    void SetRetenido(bool r) {
        m_retenido = r;
        Vacia();
    }

    // Delivers what is waiting, oldest first, unless this endpoint is held.
    void Vacia() override {
        while (!m_retenido && !m_salida.empty()) {
            CPendiente p = std::move(m_salida.front());
            m_salida.pop_front();
            const CConexionLocal& c = m_conexiones[size_t(p.par)];
            if (c.otro) c.otro->Evento(CEventoEnlace::DATOS, c.parEnOtro, std::move(p.datos));
        }
    }

private:
    struct CPendiente {
        int32_t par;
        std::vector<uint8_t> datos;
    };
    bool IsRehusado(const CEnlaceLocal* e) const {
        auto it = m_rehusados.find(e->m_origen);
        // The signed difference survives the tick counter's wrap: an end of 0x10 seen at
        // 0xFFFFFFF0 still leaves 32 ms.
        return it != m_rehusados.end() && int32_t(it->second - GetTickCount()) > 0;
    }
    size_t Activas() const {
        size_t n = 0;
        for (const CConexionLocal& c : m_conexiones)
            n += c.otro != nullptr;
        return n;
    }
    void Evento(CEventoEnlace::ETipo tipo, int32_t par, std::vector<uint8_t> datos) {
        CEventoEnlace e;
        e.tipo = tipo;
        e.par = par;
        e.datos = std::move(datos);
        m_eventos.push_back(std::move(e));
    }
    void Cortada(int32_t par) {
        // A slot already cut is ignored, so one ending does not queue two events.
        if (par < 0 || size_t(par) >= m_conexiones.size() || !m_conexiones[size_t(par)].otro) return;
        m_conexiones[size_t(par)].otro = nullptr;
        Evento(CEventoEnlace::DESCONECTADO, par, {});
    }
    std::shared_ptr<CRedLocal> m_red;
    std::vector<CConexionLocal> m_conexiones;
    std::map<uint64_t, uint32_t> m_rehusados; // refused endpoints' sources, until when
    // Every endpoint is a source of its own.
    uint64_t m_origen;
    static inline uint64_t s_origenes = 0;
    std::deque<CEventoEnlace> m_eventos;
    std::deque<CPendiente> m_salida;
    uint16_t m_puerto = 0;
    bool m_escuchando = false;
    bool m_retenido = false;
    int32_t m_max = 0;
};

std::shared_ptr<CRedLocal> CreaRedLocal() {
    return std::make_shared<CRedLocal>();
}

std::unique_ptr<IEnlaceRed> CreaEnlaceLocal(const std::shared_ptr<CRedLocal>& red) {
    return red ? std::make_unique<CEnlaceLocal>(red) : nullptr;
}

void RetieneEnlaceLocal(IEnlaceRed* enlace, bool retenido) {
    // A null pointer or another kind of link fails the cast and is left alone.
    if (auto* l = dynamic_cast<CEnlaceLocal*>(enlace)) l->SetRetenido(retenido);
}

} // namespace plat
