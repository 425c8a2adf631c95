// The session service's frames over the links. Every frame from another machine is read through a
// bounded reader; a frame that does not parse, or data from a connection that never greeted, is
// dropped and counted. The host overwrites each relayed message's sender with the connection's own
// player, so no machine can speak for another; it lets go a connection that does not greet in time or
// sends a frame larger than any the session makes, and takes no more players than it was told.
#include "Plataforma/Red/SesionRed.h"

#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

constexpr uint32_t kMagia = 0x4445525A; // "ZRED"
constexpr uint32_t kVersion = 1;
// The game's application identity: only its sessions are joined.
constexpr uint8_t kAplicacion[16] = {0xD2, 0x81, 0x3E, 0x6A, 0x07, 0x4F, 0x5B, 0x4C,
                                     0x9E, 0x12, 0x7D, 0x40, 0xB8, 0xC3, 0xA9, 0x15};
constexpr uint8_t kHola = 'H', kBienvenida = 'B', kJugadores = 'J', kRechazo = 'R', kMensaje = 'M',
                  kDescripcion = 'D', kConsulta = 'Q', kRespuesta = 'S';
constexpr size_t kMaxNombreJugador = 32, kMaxNombreSesion = 33;
// Connections the link takes beyond the players' own: room for machines still greeting, so that
// connections that never greet cannot take every place before they are let go.
constexpr int32_t kConexionesDeMas = CSesionRed::MAX_JUGADORES;
// The places of the host's link; one of them is always kept free, so that one more machine can come in
// however many connections come and go without a word.
constexpr int32_t kPlazasEnlace = CSesionRed::MAX_JUGADORES - 1 + kConexionesDeMas;
// Sources remembered for their failures, at most (the oldest is forgotten first).
constexpr size_t kMaxOrigenes = 256;
// A player's frame: its kind, sender and addressee, then the message.
constexpr uint32_t kCabeceraMensaje = 9;

class CEscritura {
public:
    explicit CEscritura(uint8_t tipo) { b.push_back(tipo); }
    void U8(uint8_t v) { b.push_back(v); }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(uint32_t(v)); }
    void Texto(const std::u16string& t, size_t max) {
        const size_t n = std::min(t.size(), max);
        U8(uint8_t(n));
        for (size_t i = 0; i < n; ++i) {
            b.push_back(uint8_t(t[i]));
            b.push_back(uint8_t(t[i] >> 8));
        }
    }
    void Bytes(const uint8_t* p, uint32_t n) { b.insert(b.end(), p, p + n); }
    std::vector<uint8_t> b;
};

class CLectura {
public:
    CLectura(const std::vector<uint8_t>& d) : m_d(d) {}
    bool U8(uint8_t* v) {
        if (m_pos + 1 > m_d.size()) return m_ok = false;
        *v = m_d[m_pos++];
        return true;
    }
    bool U32(uint32_t* v) {
        if (m_pos + 4 > m_d.size()) return m_ok = false;
        *v = uint32_t(m_d[m_pos]) | uint32_t(m_d[m_pos + 1]) << 8 | uint32_t(m_d[m_pos + 2]) << 16 |
             uint32_t(m_d[m_pos + 3]) << 24;
        m_pos += 4;
        return true;
    }
    bool I32(int32_t* v) {
        uint32_t u = 0;
        const bool ok = U32(&u);
        *v = int32_t(u);
        return ok;
    }
    bool Texto(std::u16string* t, size_t max) {
        uint8_t n = 0;
        if (!U8(&n) || n > max || m_pos + 2u * n > m_d.size()) return m_ok = false;
        t->clear();
        for (size_t i = 0; i < n; ++i)
            t->push_back(char16_t(m_d[m_pos + 2 * i] | m_d[m_pos + 2 * i + 1] << 8));
        m_pos += 2u * n;
        return true;
    }
    bool Bytes(uint8_t* p, size_t n) {
        if (m_pos + n > m_d.size()) return m_ok = false;
        std::memcpy(p, m_d.data() + m_pos, n);
        m_pos += n;
        return true;
    }
    const uint8_t* Resto(uint32_t* n) const {
        *n = uint32_t(m_d.size() - m_pos);
        return m_d.data() + m_pos;
    }
    bool Fin() const { return m_ok && m_pos == m_d.size(); }
    bool Ok() const { return m_ok; }

private:
    const std::vector<uint8_t>& m_d;
    size_t m_pos = 1; // past the frame's kind
    bool m_ok = true;
};

void EscribeDescripcion(CEscritura* w, const CDescripcionSesion& d) {
    w->Texto(d.nombre, kMaxNombreSesion);
    w->U8(d.unible ? 1 : 0);
    w->I32(d.usuario1);
    w->I32(d.usuario2);
    w->I32(d.usuario3);
}

bool LeeDescripcion(CLectura* r, CDescripcionSesion* d) {
    uint8_t unible = 0;
    r->Texto(&d->nombre, kMaxNombreSesion);
    r->U8(&unible);
    r->I32(&d->usuario1);
    r->I32(&d->usuario2);
    r->I32(&d->usuario3);
    d->unible = unible != 0;
    return r->Ok();
}

void EscribeJugadores(CEscritura* w, const std::vector<CJugadorSesion>& v) {
    w->U8(uint8_t(v.size()));
    for (const CJugadorSesion& j : v) {
        w->I32(j.id);
        w->U32(j.flags);
        w->Texto(j.nombre, kMaxNombreJugador);
    }
}

bool LeeJugadores(CLectura* r, std::vector<CJugadorSesion>* v) {
    uint8_t n = 0;
    if (!r->U8(&n) || n > CSesionRed::MAX_JUGADORES) return false;
    v->clear();
    for (uint8_t i = 0; i < n; ++i) {
        CJugadorSesion j;
        if (!r->I32(&j.id) || !r->U32(&j.flags) || !r->Texto(&j.nombre, kMaxNombreJugador)) return false;
        // A player id is never one of the addressee words, and appears once.
        if (j.id == CSesionRed::ID_TODOS || j.id == CSesionRed::ID_SERVIDOR) return false;
        for (const CJugadorSesion& o : *v)
            if (o.id == j.id) return false;
        v->push_back(std::move(j));
    }
    return true;
}

} // namespace

CSesionRed::CSesionRed(std::unique_ptr<IEnlaceRed> enlace) : m_enlace(std::move(enlace)) {}

CSesionRed::~CSesionRed() {
    Cierra();
}

int32_t CSesionRed::Crea(uint16_t puerto, const std::u16string& sesion, const std::u16string& jugador,
                         int32_t usuario2) {
    Cierra();
    if (!m_enlace || m_enlace->Escucha(puerto, kPlazasEnlace) != 0) return 1;
    m_host = true;
    m_estado = ABIERTA;
    m_local = m_siguienteId++;
    m_nombreLocal = jugador.substr(0, kMaxNombreJugador);
    m_desc = {};
    m_desc.nombre = sesion.substr(0, kMaxNombreSesion);
    m_desc.usuario2 = usuario2;
    m_jugadores = {{m_local, m_nombreLocal, 0}};
    m_desc.jugadores = 1;
    m_maxJugadores = MAX_JUGADORES;
    return 0;
}

int32_t CSesionRed::Une(const char* direccion, uint16_t puerto, const std::u16string& jugador) {
    Cierra();
    if (!m_enlace) return 1;
    m_host = false;
    m_nombreLocal = jugador.substr(0, kMaxNombreJugador);
    m_estado = UNIENDO;
    if (m_enlace->Conecta(direccion, puerto) != 0) {
        m_estado = PERDIDA;
        return 1;
    }
    return 0;
}

void CSesionRed::Cierra() {
    if (m_enlace) m_enlace->Cierra();
    m_estado = CERRADA;
    m_host = false;
    m_local = -1;
    m_jugadores.clear();
    m_conexiones.clear();
    m_entrada.clear();
    m_fallos.clear();
}

void CSesionRed::SetUnible(bool unible) {
    if (!m_host || m_desc.unible == unible) return;
    m_desc.unible = unible;
    CEscritura w(kDescripcion);
    EscribeDescripcion(&w, m_desc);
    for (const CConexion& c : m_conexiones)
        if (c.id >= 0) EnviaMarco(c.par, w.b);
}

void CSesionRed::SetMaxJugadores(int32_t n) {
    m_maxJugadores = std::clamp(n, 1, MAX_JUGADORES);
}

int32_t CSesionRed::Expulsa(int32_t id) {
    CConexion* c = m_host ? ConexionId(id) : nullptr;
    if (!c) return 1;
    const int32_t par = c->par;
    Traza("Red: el anfitrion deja ir al jugador %d", id);
    m_enlace->Desconecta(par);
    QuitaConexion(par);
    return 0;
}

// Connections that have not greeted in time hold a place no player can use: they are let go.
void CSesionRed::DespideMudos() {
    const uint32_t ahora = GetTickCount();
    for (size_t i = 0; i < m_conexiones.size();) {
        const CConexion c = m_conexiones[i];
        if (c.id >= 0 || ahora - c.desde < ESPERA_SALUDO_MS) {
            ++i;
            continue;
        }
        Traza("Red: una conexion no saluda en %u ms; se la deja ir", ESPERA_SALUDO_MS);
        RehusaMudo(c.par);
        m_conexiones.erase(m_conexiones.begin() + long(i));
    }
}

// A source whose connections keep coming back without greeting would take the places again as soon as
// they are let go: it is cut at once and refused, each time for longer.
void CSesionRed::RehusaMudo(int32_t par) {
    const uint64_t origen = m_enlace->GetOrigen(par);
    auto it = std::find_if(m_fallos.begin(), m_fallos.end(), [&](const CFallosOrigen& f) { return f.origen == origen; });
    if (it == m_fallos.end()) {
        if (m_fallos.size() >= kMaxOrigenes) m_fallos.erase(m_fallos.begin());
        m_fallos.push_back({origen, 0});
        it = m_fallos.end() - 1;
    }
    ++it->fallos;
    // An honest machine on a bad link may miss now and then (a session question given up on and asked
    // again from the same place): the first misses cost it nothing.
    const uint32_t n = it->fallos > FALLOS_PERDONADOS ? it->fallos - FALLOS_PERDONADOS : 0;
    const uint32_t ms = n == 0 ? 0 : n > 7 ? REHUSO_MAXIMO_MS : std::min(REHUSO_MAXIMO_MS, ESPERA_SALUDO_MS << (n - 1));
    if (ms) Traza("Red: su origen no se atiende en %u s (%u veces sin saludo)", ms / 1000, it->fallos);
    m_enlace->Rehusa(par, ms);
}

// A new connection took the last free place: the oldest connection still greeting goes, so that a
// machine that greets at once always gets in, and it counts against its source like one that did not
// greet in time (a source that comes back at once would otherwise push the others out for ever).
void CSesionRed::HazSitio(int32_t parNuevo) {
    if (m_conexiones.size() < size_t(kPlazasEnlace)) return;
    const CConexion* viejo = nullptr;
    for (const CConexion& c : m_conexiones)
        if (c.id < 0 && c.par != parNuevo && (!viejo || int32_t(c.desde - viejo->desde) < 0)) viejo = &c;
    if (!viejo) return;
    const int32_t fuera = viejo->par;
    Traza("Red: demasiadas conexiones sin saludo; la mas antigua se deja ir");
    RehusaMudo(fuera);
    m_conexiones.erase(std::remove_if(m_conexiones.begin(), m_conexiones.end(),
                                      [&](const CConexion& c) { return c.par == fuera; }),
                       m_conexiones.end());
}

bool CSesionRed::Recibe(CMensajeSesion* mensaje) {
    if (m_host && m_estado == ABIERTA) DespideMudos();
    CEventoEnlace e;
    while (m_entrada.empty() && m_enlace && (m_estado == ABIERTA || m_estado == UNIENDO) && m_enlace->Recibe(&e)) {
        if (m_host)
            TrataHost(e);
        else
            TrataCliente(e);
    }
    if (m_entrada.empty()) return false;
    *mensaje = std::move(m_entrada.front());
    m_entrada.pop_front();
    return true;
}

int32_t CSesionRed::Envia(int32_t destino, const uint8_t* datos, uint32_t tam) {
    if (m_estado != ABIERTA) return 2;
    if (tam > MAX_DATOS) return 1;
    if (!m_host) {
        CEscritura w(kMensaje);
        w.I32(m_local);
        w.I32(destino);
        w.Bytes(datos, tam);
        EnviaMarco(0, w.b);
        return 0;
    }
    if (destino != ID_TODOS && destino != ID_SERVIDOR && destino != m_local && !ConexionId(destino)) return 1;
    Encamina(m_local, destino, datos, tam, -1);
    return 0;
}

void CSesionRed::Local(CMensajeSesion::ETipo tipo, int32_t remitente, int32_t destino, int32_t jugador,
                       const uint8_t* datos, uint32_t tam) {
    CMensajeSesion m;
    m.tipo = tipo;
    m.remitente = remitente;
    m.destino = destino;
    m.jugador = jugador;
    if (datos) m.datos.assign(datos, datos + tam);
    m_entrada.push_back(std::move(m));
}

// The host's delivery of one message: here to the server player (and to the local player when it is
// not the sender), and on to the other machines it is meant for.
void CSesionRed::Encamina(int32_t remitente, int32_t destino, const uint8_t* datos, uint32_t tam,
                          int32_t parOrigen) {
    if (destino == ID_SERVIDOR || destino == ID_TODOS) Local(CMensajeSesion::DATOS, remitente, ID_SERVIDOR, 0, datos, tam);
    if ((destino == ID_TODOS || destino == m_local) && remitente != m_local)
        Local(CMensajeSesion::DATOS, remitente, m_local, 0, datos, tam);
    for (const CConexion& c : m_conexiones) {
        if (c.id < 0 || c.par == parOrigen) continue;
        if (destino != ID_TODOS && destino != c.id) continue;
        CEscritura w(kMensaje);
        w.I32(remitente);
        w.I32(c.id);
        w.Bytes(datos, tam);
        EnviaMarco(c.par, w.b);
    }
}

void CSesionRed::EnviaMarco(int32_t par, const std::vector<uint8_t>& marco) {
    m_enlace->Envia(par, marco.data(), uint32_t(marco.size()));
}

CSesionRed::CConexion* CSesionRed::ConexionPar(int32_t par) {
    for (CConexion& c : m_conexiones)
        if (c.par == par) return &c;
    return nullptr;
}

CSesionRed::CConexion* CSesionRed::ConexionId(int32_t id) {
    for (CConexion& c : m_conexiones)
        if (c.id >= 0 && c.id == id) return &c;
    return nullptr;
}

void CSesionRed::Rechaza(const char* por) {
    ++m_rechazados;
    Traza("Red: marco rechazado (%s); %u rechazados", por, m_rechazados);
}

void CSesionRed::EnviaJugadores() {
    CEscritura w(kJugadores);
    EscribeJugadores(&w, m_jugadores);
    for (const CConexion& c : m_conexiones)
        if (c.id >= 0) EnviaMarco(c.par, w.b);
}

// A connection is gone (it left, or the host let it go): its player leaves the list everyone holds.
void CSesionRed::QuitaConexion(int32_t par) {
    auto it = std::find_if(m_conexiones.begin(), m_conexiones.end(),
                           [&](const CConexion& c) { return c.par == par; });
    if (it == m_conexiones.end()) return;
    const int32_t id = it->id;
    m_conexiones.erase(it);
    if (id < 0) return;
    m_jugadores.erase(std::remove_if(m_jugadores.begin(), m_jugadores.end(),
                                     [&](const CJugadorSesion& j) { return j.id == id; }),
                      m_jugadores.end());
    m_desc.jugadores = int32_t(m_jugadores.size());
    EnviaJugadores();
    Local(CMensajeSesion::DESTRUYE_JUGADOR, 0, 0, id, nullptr, 0);
}

void CSesionRed::TrataHost(const CEventoEnlace& e) {
    switch (e.tipo) {
    case CEventoEnlace::CONECTADO:
        if (!ConexionPar(e.par))
            m_conexiones.push_back({e.par, -1, GetTickCount(), MARCOS_A_TODOS_SEGUIDOS, GetTickCount(),
                                     MARCOS_A_TODOS_SEGUIDOS, GetTickCount()});
        HazSitio(e.par);
        break;
    case CEventoEnlace::DESCONECTADO:
        QuitaConexion(e.par);
        break;
    case CEventoEnlace::DATOS: {
        CConexion* c = ConexionPar(e.par);
        if (!c) {
            Rechaza("conexion desconocida");
            break;
        }
        if (e.datos.size() > kCabeceraMensaje + MAX_DATOS) {
            // No machine of the game makes such a frame: the connection is let go.
            Rechaza("marco mayor que cualquier mensaje");
            m_enlace->DesconectaBreve(e.par);
            QuitaConexion(e.par);
            break;
        }
        if (c->id < 0 && !e.datos.empty() && e.datos[0] == kConsulta) {
            Responde(e.par, e.datos);
            break;
        }
        if (c->id < 0) {
            Saluda(e.par, e.datos);
            break;
        }
        CLectura r(e.datos);
        int32_t remitente = 0, destino = 0;
        if (e.datos.empty() || e.datos[0] != kMensaje || !r.I32(&remitente) || !r.I32(&destino)) {
            Rechaza("marco de jugador malformado");
            break;
        }
        uint32_t n = 0;
        const uint8_t* d = r.Resto(&n);
        if (n > MAX_DATOS) {
            Rechaza("mensaje largo");
            break;
        }
        // Frames the host relays to one player weigh on that machine as a broadcast weighs on all; the
        // server player's own frames are the game's answers to the host and are not relayed.
        const bool todos = destino == ID_TODOS;
        if ((todos || destino != ID_SERVIDOR) &&
            !(todos ? Admite(&c->credito, &c->recarga) : Admite(&c->creditoUno, &c->recargaUno))) {
            Rechaza(todos ? "demasiados marcos a todos" : "demasiados marcos a un jugador");
            Traza("Red: el jugador %d manda %s mas de lo que se escribe; se le deja ir", c->id,
                  todos ? "a todos" : "a un jugador");
            const int32_t par = e.par;
            m_enlace->Desconecta(par);
            QuitaConexion(par);
            break;
        }
        // The connection's own player speaks, whatever the frame claims.
        Encamina(c->id, destino, d, n, destino == ID_TODOS ? e.par : -1);
        break;
    }
    default:
        break;
    }
}

bool CSesionRed::Admite(int32_t* credito, uint32_t* recarga) {
    const uint32_t ahora = GetTickCount();
    const uint32_t paso = 1000 / MARCOS_A_TODOS_POR_SEGUNDO;
    const uint32_t pasos = (ahora - *recarga) / paso;
    if (pasos > 0) {
        *credito = int32_t(std::min<uint32_t>(uint32_t(MARCOS_A_TODOS_SEGUIDOS), uint32_t(*credito) + pasos));
        *recarga += pasos * paso;
    }
    if (*credito <= 0) return false;
    --*credito;
    return true;
}

// One who only asks about the session is told what a session list shows, and let go.
void CSesionRed::Responde(int32_t par, const std::vector<uint8_t>& datos) {
    CLectura r(datos);
    uint32_t magia = 0, version = 0;
    uint8_t app[16] = {};
    if (!(r.U32(&magia) && r.U32(&version) && r.Bytes(app, 16) && r.Fin() && magia == kMagia &&
          version == kVersion && std::memcmp(app, kAplicacion, 16) == 0)) {
        Rechaza("consulta malformada");
    } else {
        CEscritura w(kRespuesta);
        EscribeDescripcion(&w, m_desc);
        w.I32(int32_t(m_jugadores.size()));
        w.I32(m_maxJugadores);
        EnviaMarco(par, w.b);
    }
    m_enlace->DesconectaBreve(par);
    m_conexiones.erase(std::remove_if(m_conexiones.begin(), m_conexiones.end(),
                                      [&](const CConexion& c) { return c.par == par; }),
                       m_conexiones.end());
}

std::vector<uint8_t> MarcoConsulta() {
    CEscritura w(kConsulta);
    w.U32(kMagia);
    w.U32(kVersion);
    w.Bytes(kAplicacion, 16);
    return w.b;
}

bool LeeRespuestaConsulta(const std::vector<uint8_t>& marco, CDescripcionSesion* d, int32_t* maxJugadores) {
    if (marco.empty() || marco[0] != kRespuesta) return false;
    CLectura r(marco);
    int32_t jugadores = 0, max = 0;
    if (!LeeDescripcion(&r, d) || !r.I32(&jugadores) || !r.I32(&max) || !r.Fin()) return false;
    if (jugadores < 0 || jugadores > CSesionRed::MAX_JUGADORES || max < 1 || max > CSesionRed::MAX_JUGADORES)
        return false;
    d->jugadores = jugadores;
    *maxJugadores = max;
    return true;
}

void CSesionRed::Saluda(int32_t par, const std::vector<uint8_t>& datos) {
    CLectura r(datos);
    uint32_t magia = 0, version = 0;
    uint8_t app[16] = {};
    std::u16string nombre;
    const bool ok = !datos.empty() && datos[0] == kHola && r.U32(&magia) && r.U32(&version) && r.Bytes(app, 16) &&
                    r.Texto(&nombre, kMaxNombreJugador) && r.Fin() && magia == kMagia && version == kVersion &&
                    std::memcmp(app, kAplicacion, 16) == 0;
    uint8_t motivo = 0;
    if (!ok) {
        Rechaza("saludo malformado");
        motivo = 1;
    } else if (!m_desc.unible) {
        motivo = 2;
    } else if (int32_t(m_jugadores.size()) >= m_maxJugadores) {
        motivo = 3;
    }
    if (motivo) {
        CEscritura w(kRechazo);
        w.U8(motivo);
        EnviaMarco(par, w.b);
        m_enlace->DesconectaBreve(par);
        m_conexiones.erase(std::remove_if(m_conexiones.begin(), m_conexiones.end(),
                                          [&](const CConexion& c) { return c.par == par; }),
                           m_conexiones.end());
        Traza("Red: union rechazada (motivo %u)", unsigned(motivo));
        return;
    }
    const uint64_t origen = m_enlace->GetOrigen(par);
    std::erase_if(m_fallos, [&](const CFallosOrigen& f) { return f.origen == origen; });
    CConexion* c = ConexionPar(par);
    c->id = m_siguienteId++;
    m_jugadores.push_back({c->id, nombre, 0});
    m_desc.jugadores = int32_t(m_jugadores.size());
    CEscritura w(kBienvenida);
    w.I32(c->id);
    EscribeDescripcion(&w, m_desc);
    EscribeJugadores(&w, m_jugadores);
    EnviaMarco(par, w.b);
    for (const CConexion& o : m_conexiones)
        if (o.id >= 0 && o.par != par) {
            CEscritura j(kJugadores);
            EscribeJugadores(&j, m_jugadores);
            EnviaMarco(o.par, j.b);
        }
    Local(CMensajeSesion::CREA_JUGADOR, 0, 0, c->id, nullptr, 0);
}

void CSesionRed::AplicaJugadores(std::vector<CJugadorSesion> nuevos) {
    for (const CJugadorSesion& v : m_jugadores)
        if (std::none_of(nuevos.begin(), nuevos.end(), [&](const CJugadorSesion& n) { return n.id == v.id; }))
            Local(CMensajeSesion::DESTRUYE_JUGADOR, 0, 0, v.id, nullptr, 0);
    for (const CJugadorSesion& n : nuevos)
        if (std::none_of(m_jugadores.begin(), m_jugadores.end(), [&](const CJugadorSesion& v) { return n.id == v.id; }))
            Local(CMensajeSesion::CREA_JUGADOR, 0, 0, n.id, nullptr, 0);
    m_jugadores = std::move(nuevos);
    m_desc.jugadores = int32_t(m_jugadores.size());
}

void CSesionRed::TrataCliente(const CEventoEnlace& e) {
    switch (e.tipo) {
    case CEventoEnlace::CONECTADO: {
        CEscritura w(kHola);
        w.U32(kMagia);
        w.U32(kVersion);
        w.Bytes(kAplicacion, 16);
        w.Texto(m_nombreLocal, kMaxNombreJugador);
        EnviaMarco(0, w.b);
        break;
    }
    case CEventoEnlace::DESCONECTADO:
        m_estado = PERDIDA;
        Local(CMensajeSesion::SESION_PERDIDA, 0, 0, 0, nullptr, 0);
        break;
    case CEventoEnlace::DATOS: {
        if (e.datos.empty()) {
            Rechaza("marco vacio");
            break;
        }
        CLectura r(e.datos);
        switch (e.datos[0]) {
        case kBienvenida: {
            int32_t id = -1;
            CDescripcionSesion d;
            std::vector<CJugadorSesion> v;
            if (m_estado != UNIENDO || !r.I32(&id) || !LeeDescripcion(&r, &d) || !LeeJugadores(&r, &v) || !r.Fin() ||
                std::none_of(v.begin(), v.end(), [&](const CJugadorSesion& j) { return j.id == id; })) {
                Rechaza("bienvenida malformada");
                break;
            }
            m_local = id;
            m_desc = d;
            m_jugadores = std::move(v);
            m_desc.jugadores = int32_t(m_jugadores.size());
            m_estado = ABIERTA;
            break;
        }
        case kJugadores: {
            std::vector<CJugadorSesion> v;
            if (m_estado != ABIERTA || !LeeJugadores(&r, &v) || !r.Fin()) {
                Rechaza("lista de jugadores malformada");
                break;
            }
            AplicaJugadores(std::move(v));
            break;
        }
        case kDescripcion: {
            CDescripcionSesion d;
            if (!LeeDescripcion(&r, &d) || !r.Fin()) {
                Rechaza("descripcion malformada");
                break;
            }
            d.jugadores = m_desc.jugadores;
            m_desc = d;
            break;
        }
        case kRechazo:
            Traza("Red: el anfitrion rechaza la union");
            m_estado = PERDIDA;
            Local(CMensajeSesion::SESION_PERDIDA, 0, 0, 0, nullptr, 0);
            break;
        case kMensaje: {
            int32_t remitente = 0, destino = 0;
            if (m_estado != ABIERTA || !r.I32(&remitente) || !r.I32(&destino)) {
                Rechaza("mensaje malformado");
                break;
            }
            uint32_t n = 0;
            const uint8_t* d = r.Resto(&n);
            Local(CMensajeSesion::DATOS, remitente, destino, 0, d, n);
            break;
        }
        default:
            Rechaza("marco desconocido");
            break;
        }
        break;
    }
    default:
        break;
    }
}

} // namespace plat
