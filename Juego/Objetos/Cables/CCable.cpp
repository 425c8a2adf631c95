// The cable: reading, links, wire heights, hanging creatures, electrification, sparks and saving.
#include "Juego/Objetos/Cables/CCable.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Keeps a wire as a chain of nodes and answers from it where the wire runs, what hangs on it and
// which sparks burn. Load and Serialize leave links, and after a restore the hanging creatures, as
// names; ResuelveEnlaces or ResuelveRestauracion must run once the other entities exist, to turn
// them into pointers. Height and span queries share the squared distance from the first node
// stored in each node. Tick works on the slots, countdown and random state that PreparaChispas
// sets up. Cables find each other by token through one list of registered cables.
constexpr const char* CLAVES_ENLACE[CCable::NUM_ENLACES] = {"CABLE_INICIO", "CABLE_FIN",    "VENTANAINICIO",
                                                            "VENTANAFINAL", "POSTE_INICIO", "POSTE_FIN"};
// One spark slot per 45.7 units of wire.
constexpr float CHISPAS_POR_UNIDAD = 0.021881837f;
// Far beyond any world's span; a saved length past it is damaged (and would ask for millions of sparks).
constexpr float MAX_LONGITUD = 1.0e6f;
// The radius 18 squared, so that it enters the circle equation without a root.
constexpr float RADIO_ACCESO2 = 324.0f;

// Squared distance in plan; z is ignored. Callers that only compare distances need no root.
float Plano2(const float* a, const float* b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1];
    return dx * dx + dy * dy;
}

CEscenario* Escenario(int32_t i) {
    CMundo* m = GetMundo();
    return m && i >= 0 ? m->GetEscenario(i) : nullptr;
}

// A static inside the function is built on first use, so a cable may be registered at any point of
// start-up. The pointers are not owned, and the cable's destructor does not take it out:
// QuitaCable has to come before the cable is destroyed.
std::vector<CCable*>& Lista() {
    static std::vector<CCable*> cables;
    return cables;
}

} // namespace

// Null and a cable already listed are ignored; new ones go to the end, which keeps the order of
// entry.
void RegistraCable(CCable* cable) {
    if (cable && std::find(Lista().begin(), Lista().end(), cable) == Lista().end()) Lista().push_back(cable);
}

void QuitaCable(CCable* cable) {
    auto& v = Lista();
    v.erase(std::remove(v.begin(), v.end(), cable), v.end());
}

// Compares at most 31 characters, as many as a token holds, so a longer name still finds its cut
// token. Of two cables with the same token the one registered first answers.
CCable* FindCable(const char* nombre) {
    if (!nombre) return nullptr;
    for (CCable* c : Lista())
        if (std::strncmp(c->GetNombre(), nombre, CCable::TAM_NOMBRE - 1) == 0) return c;
    return nullptr;
}

const std::vector<CCable*>& GetCables() {
    return Lista();
}

// A name longer than 31 characters is cut. The cable stays invalid until Load or Serialize fills
// it.
CCable::CCable(const char* nombre) {
    std::snprintf(m_token, sizeof m_token, "%s", nombre ? nombre : "");
}

// Back to the state of a new cable, but with no spark slots and with the token lost, so FindCable
// no longer finds it by its old name. It stays in the world's list, and pointers other cables hold
// to it are not touched.
void CCable::Limpia() {
    m_valido = 0;
    m_colgados.clear();
    m_nombresColgados.clear();
    m_nombresEnlaces.clear();
    std::strcpy(m_token, "Desconocido");
    m_electrificable = m_electrificado = m_inicioPrimero = m_finPrimero = 0;
    m_escenario = -1;
    m_pintadoDinamico = 0;
    m_longitud = m_reservado[0] = m_reservado[1] = 0.0f;
    m_nodos.clear();
    m_nodoRed = nullptr;
    m_chispas.clear();
    m_chispasActivas = m_siguienteChispa = m_cuentaChispa = 0;
    m_aleatorio.SetEstado(0);
    ventanaInicio = ventanaFinal = posteInicio = posteFin = nullptr;
    cableInicio = cableFin = nullptr;
}

void CCable::Free() {
    Limpia();
}

// Needs the token and the length already set. There is at least one slot, since Tick divides by
// their number: a length of 500 gives 10.94, so 10 slots, and a length of 0 gives 1.
void CCable::PreparaChispas() {
    const int32_t n = std::max(1, int32_t(m_longitud * CHISPAS_POR_UNIDAD));
    m_chispas.assign(size_t(n), CChispa());
    m_chispasActivas = m_siguienteChispa = 0;
    // Seeding from the token gives a cable the same sequence of sparks on each load.
    m_aleatorio.Set(m_token);
    m_cuentaChispa = int32_t(m_aleatorio.Next() % 21 + 5);
}

// Nodes are taken all or none, and the links are kept as names because the entities they name may
// not exist yet.
int32_t CCable::Load(const CNodoEtiqueta* nodo) {
    Limpia();
    if (!nodo) {
        PreparaChispas();
        return 1;
    }
    char texto[TAM_NOMBRE];
    nodo->GetCadena("ESC", texto, sizeof texto, "Desconocido");
    CMundo* mundo = GetMundo();
    m_escenario = mundo ? mundo->GetNumEscenario(texto) : -1;
    const CNodoEtiqueta* nodos = nodo->GetHijo("NODOS");
    const int32_t n = nodos ? nodos->GetNumItems() : 0;
    // The count is checked before the resize, so a damaged description cannot ask for a huge list.
    bool leidos = n > 1 && n <= MAX_NODOS;
    if (leidos) {
        const CEscenario* e = Escenario(m_escenario);
        m_nodos.resize(size_t(n));
        for (int32_t i = 0; i < n && leidos; i++) {
            const CNodoEtiqueta* item = nodos->GetItem(i);
            if (!item) {
                leidos = false;
                break;
            }
            CNodo& k = m_nodos[size_t(i)];
            item->GetVector3("POS", k.pos, 0, 0, 0);
            k.altura = item->GetFloat("ALTURA", 0.0f);
            // One test for four values: a NaN or an infinity in any of them leaves the sum not
            // finite.
            if (!std::isfinite(k.pos[0] + k.pos[1] + k.pos[2] + k.altura)) leidos = false;
            k.sector = e ? e->GetSector(k.pos[0], k.pos[1]) : nullptr;
            // Measured straight from the first node, not along the wire; GetAltura and GetTramo
            // compare a point's own squared distance with it.
            k.distancia = Plano2(m_nodos[0].pos, k.pos);
            // A span is known only when its second node is read, so it is written into the node
            // before; the last node keeps 0.
            if (i > 0) m_nodos[size_t(i - 1)].tramo = std::sqrt(Plano2(m_nodos[size_t(i - 1)].pos, k.pos));
        }
        if (!leidos) m_nodos.clear();
    }
    // Read before the checks below, so that their messages can name the cable.
    nodo->GetNombre32("TOKEN", m_token, "Desconocido");
    // In a known scenario both ends must stand over a sector: a creature hanging there would have none.
    if (!m_nodos.empty() && Escenario(m_escenario) && (!m_nodos.front().sector || !m_nodos.back().sector)) {
        plat::Traza("ERROR: el cable %s tiene un extremo fuera de todo sector; no se puede usar", m_token);
        m_nodos.clear();
    }
    m_pintadoDinamico = nodo->GetInt("PINTADODINAMICO", 0) != 0 ? 1 : 0;
    m_electrificable = nodo->GetBool("ELECTRIFICABLE", false) ? 1 : 0;
    m_electrificado = nodo->GetBool("ELECTRIFICADO", false) ? 1 : 0;
    if (!m_nodos.empty()) {
        // The straight plan distance between the ends, not the sum of the spans.
        m_longitud = std::sqrt(Plano2(m_nodos.front().pos, m_nodos.back().pos));
        // Stored in the order of CLAVES_ENLACE; Resuelve and Serialize rely on the same positions.
        m_nombresEnlaces.assign(NUM_ENLACES, std::string());
        for (int32_t i = 0; i < NUM_ENLACES; i++) {
            nodo->GetNombre32(CLAVES_ENLACE[i], texto, "");
            m_nombresEnlaces[size_t(i)] = texto;
        }
        m_valido = 1;
    } else {
        plat::Traza("Cable %s: sin dos nodos legibles, no vale", m_token);
    }
    // Comes last because it uses the token and the length. An invalid cable has length 0 and gets
    // one slot.
    PreparaChispas();
    return m_valido ? 0 : 1;
}

// Turns stored names into pointers and then drops the names, so a second call leaves the links as
// they are. A creature that is not found is left out, and a link that is not found becomes null.
void CCable::Resuelve() {
    CMundo* m = GetMundo();
    for (const std::string& n : m_nombresColgados)
        if (CBicho* b = m ? m->FindBicho(n.c_str()) : nullptr) {
            m_colgados.emplace_back();
            m_colgados.back().Set(b);
        }
    m_nombresColgados.clear();
    if (m_nombresEnlaces.size() == size_t(NUM_ENLACES) && m_valido) {
        const auto Bicho = [m](const std::string& n) {
            return m && !n.empty() ? m->FindBicho(n.c_str()) : nullptr;
        };
        // The empty name is sorted out first, as FindCable would match it with a cable whose token
        // is empty.
        cableInicio = m_nombresEnlaces[0].empty() ? nullptr : FindCable(m_nombresEnlaces[0].c_str());
        cableFin = m_nombresEnlaces[1].empty() ? nullptr : FindCable(m_nombresEnlaces[1].c_str());
        ventanaInicio = Bicho(m_nombresEnlaces[2]);
        ventanaFinal = Bicho(m_nombresEnlaces[3]);
        posteInicio = Bicho(m_nombresEnlaces[4]);
        posteFin = Bicho(m_nombresEnlaces[5]);
        const float* primero = m_nodos.front().pos;
        const float* ultimo = m_nodos.back().pos;
        if (cableInicio && cableInicio->GetNumNodos() > 1) {
            const float* a = cableInicio->m_nodos.front().pos;
            const float* b = cableInicio->m_nodos.back().pos;
            // 1 when the neighbour's first node lies nearer to this cable's start than its last.
            // With the start at (0,0) and a neighbour from (0,0) to (100,0), 10000 > 0 gives 1;
            // equal distances give 0.
            m_inicioPrimero = Plano2(primero, b) > Plano2(primero, a) ? 1 : 0;
        }
        if (cableFin && cableFin->GetNumNodos() > 1) {
            const float* a = cableFin->m_nodos.front().pos;
            const float* b = cableFin->m_nodos.back().pos;
            m_finPrimero = Plano2(ultimo, b) > Plano2(ultimo, a) ? 1 : 0;
        }
    }
    m_nombresEnlaces.clear();
}

void CCable::ResuelveEnlaces() {
    Resuelve();
}

void CCable::ResuelveRestauracion() {
    Resuelve();
    // Both must be read before PreparaChispas, which seeds them anew from the token.
    const int32_t cuenta = m_cuentaChispa;
    const uint32_t estado = m_aleatorio.GetEstado();
    PreparaChispas();
    // The sparks start again, but the countdown and the draws go on where the save left them, so that
    // a restored game draws the same sparks.
    m_cuentaChispa = cuenta;
    m_aleatorio.SetEstado(estado);
}

void CCable::Golpea(CBicho* bicho) const {
    if (bicho) EnviaImpactoSalvaje(bicho, nullptr);
}

// Ages the burning sparks, then starts a new one when the countdown is over and a slot is free.
// While the wire has no current nothing moves, not even the countdown.
void CCable::Tick() {
    if (!m_electrificado) return;
    for (size_t i = 0; i < m_chispas.size(); i++) {
        CChispa& c = m_chispas[i];
        if (!c.activa) continue;
        if (c.vida > 0) c.vida--;
        if (c.vida > 0) continue;
        // A spark whose life is over spends one more tick fading before its slot is freed. With
        // vida 3 it counts 2, 1, 0 and starts to fade on the third tick, and the fourth frees the
        // slot.
        if (!c.apagandose) {
            c.apagandose = 1;
            continue;
        }
        // The spark has faded: its slot is free again.
        c = CChispa();
        // With all slots taken the next slot is a burning one, so the slot just freed takes its
        // place.
        if (m_chispasActivas == int32_t(m_chispas.size())) m_siguienteChispa = int32_t(i);
        m_chispasActivas--;
    }
    if (m_cuentaChispa > 0) m_cuentaChispa--;
    // With all slots taken the countdown waits at 0, and a spark starts in the tick that frees
    // one. A cable without slots also returns here (0 >= 0), before the index and the modulo
    // below.
    if (m_cuentaChispa != 0 || m_chispasActivas >= int32_t(m_chispas.size())) return;
    // 5 to 25 ticks until the next spark.
    m_cuentaChispa = int32_t(m_aleatorio.Next() % 21 + 5);
    // Where along the wire and which way the spark flies: four draws, taken whether or not a spark is
    // drawn here, so that every machine draws the same numbers.
    for (int k = 0; k < 4; k++)
        m_aleatorio.Next();
    CChispa& c = m_chispas[size_t(m_siguienteChispa)];
    c.activa = 1;
    c.apagandose = 0;
    // A life of 3 to 7 ticks. This is the sixth draw of a spark; adding or moving a draw changes
    // all later sparks.
    c.vida = int32_t(m_aleatorio.Next() % 5 + 3);
    m_chispasActivas++;
    m_siguienteChispa = (m_siguienteChispa + 1) % int32_t(m_chispas.size());
}

// Finds the span by distance from the first node and interpolates between the wire heights of its
// two ends. With nodes at x = 0, 100, 200 and heights 300, 280, 300, a point at x = 150 has d =
// 22500, falls between the last two nodes with f = 0.5 and gets 290, or 240 when hanging. With
// fewer than two nodes z is left as it was.
void CCable::GetAltura(float* punto, bool colgado) const {
    if (m_nodos.size() < 2) return;
    const float base[3] = {punto[0], punto[1], 0};
    const float d = Plano2(m_nodos.front().pos, base);
    size_t i = 0;
    while (i < m_nodos.size() && m_nodos[i].distancia < d)
        i++;
    // A point past the last node uses the last span, and one on the first node uses the first
    // span.
    if (i >= m_nodos.size()) i = m_nodos.size() - 1;
    if (i == 0) i = 1;
    const CNodo& a = m_nodos[i - 1];
    const CNodo& b = m_nodos[i];
    // Two nodes at the same plan position make a span of length 0; the height of the first of them
    // is taken instead of dividing.
    const float f = a.tramo > 0.0f ? std::sqrt(Plano2(a.pos, base)) / a.tramo : 0.0f;
    punto[2] = a.AlturaCable() + f * (b.AlturaCable() - a.AlturaCable()) - (colgado ? BAJO_CABLE : 0.0f);
}

// The same search as in GetAltura. With nodes at x = 0, 100, 200 a point at x = 150 gives 1, one
// at x = 100 still gives span 0, which ends there, and one at x = 250 gives the last span, 1.
int32_t CCable::GetTramo(const float* punto) const {
    if (m_nodos.empty()) return 0;
    const float d = Plano2(m_nodos.front().pos, punto);
    int32_t i = 0;
    while (size_t(i) < m_nodos.size() && m_nodos[size_t(i)].distancia < d)
        i++;
    if (i == int32_t(m_nodos.size())) return i - 2;
    return i > 0 ? i - 1 : 0;
}

// References whose creature is gone stay in the list until RemoveColgado passes them, so the size
// of the list may be larger than this count.
int32_t CCable::GetNumColgados() const {
    int32_t n = 0;
    for (const CRefBicho& r : m_colgados)
        n += r.Get() ? 1 : 0;
    return n;
}

CBicho* CCable::GetColgado(int32_t i) const {
    // The index runs over living creatures only: i goes down just when a reference answers. An
    // index out of range gives null.
    for (const CRefBicho& r : m_colgados)
        if (CBicho* b = r.Get(); b && i-- == 0) return b;
    return nullptr;
}

void CCable::AddColgado(CBicho* bicho) {
    if (!bicho) return;
    // A creature without a motor is not listed, but is struck all the same.
    if (bicho->GetMotor()) {
        m_colgados.emplace_back();
        m_colgados.back().Set(bicho);
    }
    // Struck only after it is listed, so that it can be removed again if the strike makes it let
    // go.
    if (m_electrificado) Golpea(bicho);
}

// Drops dead references on the way to the creature; those behind it stay. The index moves on only
// when nothing was erased, since an erase brings the next entry to the same place.
bool CCable::RemoveColgado(CBicho* bicho) {
    for (size_t i = 0; i < m_colgados.size();) {
        CBicho* b = m_colgados[i].Get();
        if (!b) {
            m_colgados.erase(m_colgados.begin() + long(i));
            continue;
        }
        if (b == bicho) {
            m_colgados.erase(m_colgados.begin() + long(i));
            return true;
        }
        i++;
    }
    return false;
}

void CCable::Electrifica() {
    if (!m_electrificable) return;
    // Set before the strikes, so a creature that takes hold meanwhile is struck by AddColgado.
    m_electrificado = 1;
    // A struck creature may let go at once: the list is copied first.
    std::vector<CBicho*> colgados;
    for (const CRefBicho& r : m_colgados)
        if (CBicho* b = r.Get()) colgados.push_back(b);
    for (CBicho* b : colgados)
        Golpea(b);
}

// Steps 12 units from the window along the wire's direction and hangs the point under the wire
// there. The direction has three dimensions, so a steep wire moves the point less in plan: for
// ends (300, 0, 400) apart the length is 500 and the step in x is 7.2.
bool CCable::GetPuntoVentana(const CBicho* ventana, float* salida, CSector** sector) const {
    if (!ventana || m_nodos.size() < 2 || (ventana != ventanaInicio && ventana != ventanaFinal)) return false;
    float d[3];
    for (int k = 0; k < 3; k++)
        d[k] = m_nodos.back().pos[k] - m_nodos.front().pos[k];
    // From the end window the creature goes toward the first node, so the direction is turned
    // round.
    if (ventana == ventanaFinal)
        for (float& v : d)
            v = -v;
    const float l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const float* p = ventana->GetPosicion();
    salida[0] = p[0] + (l > 0 ? 12.0f * d[0] / l : 0.0f);
    salida[1] = p[1] + (l > 0 ? 12.0f * d[1] / l : 0.0f);
    GetAltura(salida, true);
    // The sector may come out null although the call returns true; the caller has to check it.
    if (sector) {
        const CEscenario* e = Escenario(ventana->GetEscenario());
        *sector = e && ventana->GetSector()
                      ? e->GetSectorRecorrido({p[0], p[1]}, {salida[0], salida[1]}, ventana->GetSector())
                      : nullptr;
    }
    return true;
}

// Solves A t² + B t + C = 0. For a wire from (0,0) to (100,0) and a pole at (0,0), A = 10000, B =
// 0 and C = -324 give t = -0.18 and 0.18; only the second lies on the wire, at (18,0). On false, x
// and y of salida may already be written.
bool CCable::GetPuntoAcceso(const CBicho* acceso, float* salida, const float* cerca, CSector** sector) const {
    if (!acceso || m_nodos.size() < 2) return false;
    // The wire's straight line (first to last node, in plan) against the circle of radius 18 round the
    // pole: p(t) = a + t (b - a).
    const float* a = m_nodos.front().pos;
    const float* b = m_nodos.back().pos;
    const float* c = acceso->GetPosicion();
    const double dx = b[0] - a[0], dy = b[1] - a[1], fx = a[0] - c[0], fy = a[1] - c[1];
    const double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - RADIO_ACCESO2;
    const double disc = B * B - 4 * A * C;
    // Ends at the same plan position give no line, and a negative discriminant means the line
    // misses the circle.
    if (!(A > 0) || disc < 0) return false;
    const double r = std::sqrt(disc);
    const double ts[2] = {(-B - r) / (2 * A), (-B + r) / (2 * A)};
    double mejor = 1e8;
    int elegido = -1;
    for (int i = 0; i < 2; i++) {
        if (ts[i] < 0 || ts[i] > 1) continue;
        const double px = a[0] + ts[i] * dx, py = a[1] + ts[i] * dy;
        const double dist =
            cerca ? (px - cerca[0]) * (px - cerca[0]) + (py - cerca[1]) * (py - cerca[1]) : 0.0;
        // Without a near point both distances are 0, and the <= lets the second crossing win, the
        // one nearer the last node.
        if (dist <= mejor) {
            mejor = dist;
            elegido = i;
        }
    }
    if (elegido < 0) return false;
    salida[0] = float(a[0] + ts[elegido] * dx);
    salida[1] = float(a[1] + ts[elegido] * dy);
    const CEscenario* e = Escenario(acceso->GetEscenario());
    CSector* s = e && acceso->GetSector()
                     ? e->GetSectorRecorrido({c[0], c[1]}, {salida[0], salida[1]}, acceso->GetSector())
                     : nullptr;
    if (!s || !s->HasFlags(FlagSector::TRANSITABLE) || s->HasFlags(FlagSector::ALAMBRADA)) return false;
    GetAltura(salida, true);
    if (sector) *sector = s;
    return true;
}

// One routine writes and reads, so both directions keep the same layout. Links are written from
// the pointers, so a save has to come after they are resolved; after a read ResuelveRestauracion
// must follow, as the names are unresolved and there are no spark slots yet. A failure empties the
// cable and returns 1.
int32_t CCable::Serialize(int32_t e, CFlujoGrabacion* f) {
    auto falla = [this]() {
        Limpia();
        return 1;
    };
    if (!e) Limpia();
    if (SerializeU8(e, &m_valido, f) != 0) return falla();
    // An invalid cable is saved as this one byte, without its token.
    if (!m_valido) return 0;
    if (SerializeNombre32(e, m_token, f) != 0) return falla();
    int32_t numNodos = int32_t(m_nodos.size());
    int32_t r = SerializeU8(e, &m_electrificable, f) | SerializeU8(e, &m_electrificado, f) |
                SerializeU8(e, &m_inicioPrimero, f) | SerializeU8(e, &m_finPrimero, f) |
                SerializeI32(e, &m_escenario, f) | SerializeI32(e, &m_pintadoDinamico, f) |
                SerializeI32(e, &numNodos, f) | SerializeF32(e, &m_longitud, f) |
                SerializeF32s(e, m_reservado, 2, f);
    // Checked before the resize below, so a damaged count is refused before it asks for memory.
    if (r || numNodos < 2 || numNodos > MAX_NODOS || m_electrificable > 1 || m_electrificado > 1 ||
        m_inicioPrimero > 1 || m_finPrimero > 1)
        return falla();
    // The length between its ends sizes the sparks: one that is not a length of the world is damaged.
    if (!e && !(m_longitud >= 0.0f && m_longitud <= MAX_LONGITUD)) {
        plat::Traza("Cable %s: longitud %g imposible en la partida", m_token, double(m_longitud));
        return falla();
    }
    uint32_t hayNodos = m_nodos.empty() ? 0 : 1;
    if (SerializeU32(e, &hayNodos, f) != 0 || !hayNodos) return falla();
    if (!e) m_nodos.resize(size_t(numNodos));
    for (CNodo& k : m_nodos)
        if (SerializeRefEnte(e, &k.sector, f) != 0 || SerializeF32s(e, k.pos, 3, f) != 0 ||
            SerializeF32(e, &k.altura, f) != 0 || SerializeF32(e, &k.tramo, f) != 0 ||
            SerializeF32(e, &k.distancia, f) != 0)
            return falla();
    // Written as 1. When a save holds 0 the two words are absent, and the values left by Limpia
    // stand.
    uint8_t hayGenerador = 1;
    uint32_t palabras[2] = {m_aleatorio.GetEstado(), uint32_t(m_cuentaChispa)};
    if (SerializeU8(e, &hayGenerador, f) != 0 || hayGenerador > 1) return falla();
    if (hayGenerador && (SerializeU32(e, &palabras[0], f) != 0 || SerializeU32(e, &palabras[1], f) != 0))
        return falla();
    if (!e) {
        m_aleatorio.SetEstado(palabras[0]);
        // The countdown is never drawn above 25; a larger value is damaged and becomes 0, which
        // lets a spark start at the next tick with current.
        m_cuentaChispa = palabras[1] <= 25 ? int32_t(palabras[1]) : 0;
    }
    // The hanging creatures by name; those gone are dropped first.
    int32_t n = GetNumColgados();
    // The count and the loop that writes the names skip the same dead references, so they agree.
    if (SerializeI32(e, &n, f) != 0 || n < 0 || n > MAX_COLGADOS) return falla();
    char nombre[TAM_NOMBRE];
    if (e) {
        for (const CRefBicho& ref : m_colgados)
            if (CBicho* b = ref.Get()) {
                std::snprintf(nombre, sizeof nombre, "%s", b->GetNombre());
                if (SerializeNombre32(e, nombre, f) != 0) return falla();
            }
    } else {
        for (int32_t i = 0; i < n; i++) {
            if (SerializeNombre32(e, nombre, f) != 0) return falla();
            m_nombresColgados.emplace_back(nombre);
        }
    }
    // The six links by name.
    const char* enlaces[NUM_ENLACES] = {
        cableInicio ? cableInicio->GetNombre() : "",     cableFin ? cableFin->GetNombre() : "",
        ventanaInicio ? ventanaInicio->GetNombre() : "", ventanaFinal ? ventanaFinal->GetNombre() : "",
        posteInicio ? posteInicio->GetNombre() : "",     posteFin ? posteFin->GetNombre() : ""};
    if (!e) m_nombresEnlaces.clear();
    // The order is that of CLAVES_ENLACE, by which Resuelve reads the names; an empty name stands
    // for no link.
    for (int32_t i = 0; i < NUM_ENLACES; i++) {
        char texto[TAM_NOMBRE] = {};
        if (e) {
            std::snprintf(texto, sizeof texto, "%s", enlaces[i]);
            if (SerializeCadena(e, texto, TAM_NOMBRE, f) != 0) return falla();
        } else {
            if (SerializeCadena(e, texto, TAM_NOMBRE, f) != 0) return falla();
            m_nombresEnlaces.emplace_back(texto);
        }
    }
    return 0;
}
