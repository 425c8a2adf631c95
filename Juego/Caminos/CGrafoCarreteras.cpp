// The road graph's curves, lookups and track operations.
#include "Juego/Caminos/CGrafoCarreteras.h"

#include "Juego/Geometria/CEscenario.h"

#include <cmath>

namespace {

// Answers questions about roads drawn as plane cubic curves between nodes: where a parameter lies,
// how far along to advance and which edge is nearest. Enlaza turns the stored node ids into
// pointers and measures each complete edge, so it has to run before the queries that follow those
// pointers. The pointers are addresses of elements inside the graph's own lists, so a change that
// moves those elements needs another Enlaza. Curves are not stored; Curva rebuilds one from the
// current node positions on each call.
constexpr float kMayor = 3.4028235e38f;
// The chord search ends here even on a degenerate curve; a search that converges does so far sooner.
constexpr int32_t kMaxSondeos = 4000;

uint32_t RumboDe(float dx, float dy) {
    // Radians to a binary angle through 64 bits, as everywhere in the simulation.
    const float r = float(std::atan2(dy, dx));
    // A half turn maps to 2^31, so a quarter turn gives about 0x40000000. Minus a quarter turn is
    // negative in 64 bits and wraps to about 0xC0000000 in the unsigned result, which a direct
    // float conversion would not guarantee.
    return uint32_t(int64_t(r * 2147483648.0f * 0.31830987f));
}

} // namespace

void CCurvaCubica::Build(const float* p0, const float* p1, const float* t0, const float* t1) {
    for (int i = 0; i < 2; i++) {
        m_p0[i] = p0[i];
        m_p1[i] = p1[i];
        m_a[i] = 2 * p0[i] - 2 * p1[i] + t0[i] + t1[i];
        m_b[i] = 3 * p1[i] - 3 * p0[i] - 2 * t0[i] - t1[i];
        m_c[i] = t0[i];
        m_d[i] = p0[i];
    }
}

// Either output may be null. The tangent is the plain derivative, not a unit vector, and t is not
// clamped.
void CCurvaCubica::GetPunto(float t, float* punto, float* tangente) const {
    const double u = t;
    for (int i = 0; i < 2; i++) {
        if (punto) punto[i] = float(((m_a[i] * u + m_b[i]) * u + m_c[i]) * u + m_d[i]);
        if (tangente) tangente[i] = float((3.0 * m_a[i] * u + 2.0 * m_b[i]) * u + m_c[i]);
    }
}

// Adds up the chords between samples. The closing chord to p1 covers what the steps leave over:
// with paso 0.3 the samples stop at 0.9. A zero, negative or NaN step returns the largest float.
float CCurvaCubica::GetLongitud(float paso) const {
    if (!(paso > 0.0f)) return kMayor;
    float suma = 0.0f;
    float previo[2] = {m_p0[0], m_p0[1]};
    for (float t = paso; t <= 1.0f; t += paso) {
        float p[2];
        GetPunto(t, p, nullptr);
        suma += std::hypot(p[0] - previo[0], p[1] - previo[1]);
        previo[0] = p[0];
        previo[1] = p[1];
    }
    return suma + std::hypot(m_p1[0] - previo[0], m_p1[1] - previo[1]);
}

// Returns a squared distance, sampled from t = 0 up to but not including 1, so its precision
// depends on paso. The step must be positive for the loop to end.
float CCurvaCubica::GetDistancia2Cercana(const float* punto, float paso, float* tSalida) const {
    float mejor = kMayor;
    for (float t = 0.0f; t < 1.0f; t += paso) {
        float p[2];
        GetPunto(t, p, nullptr);
        const float dx = p[0] - punto[0], dy = p[1] - punto[1];
        const float d2 = dx * dx + dy * dy;
        if (d2 < mejor) {
            mejor = d2;
            if (tSalida) *tSalida = t;
        }
    }
    return mejor;
}

namespace {
CRedCarreteras* g_red = nullptr;
}

CGrafoCarreteras* CRedCarreteras::FindGrafo(int32_t escenario) {
    for (CGrafoCarreteras& g : grafos)
        if (g.escenario == escenario) return &g;
    return nullptr;
}

// Compares addresses, so a copy of a graph is not found.
int32_t CRedCarreteras::IndexOfGrafo(const CGrafoCarreteras* grafo) const {
    for (size_t i = 0; i < grafos.size(); ++i)
        if (&grafos[i] == grafo) return int32_t(i);
    return -1;
}

// Only the pointer is kept, so the network must outlive its use here; null makes
// FindGrafoEscenario return null.
void SetRedCarreteras(CRedCarreteras* red) {
    g_red = red;
}

CRedCarreteras* GetRedCarreteras() {
    return g_red;
}

CGrafoCarreteras* FindGrafoEscenario(int32_t escenario) {
    return g_red && escenario >= 0 ? g_red->FindGrafo(escenario) : nullptr;
}

bool CAristaCarretera::HasNodo(int32_t idNodo) const {
    return (nodo0 && nodo0->id == idNodo) || (nodo1 && nodo1->id == idNodo);
}

CCurvaCubica CAristaCarretera::Curva() const {
    CCurvaCubica c;
    if (IsCompleta()) c.Build(nodo0->posicion, nodo1->posicion, r1, r4);
    return c;
}

CNodoCarretera* CGrafoCarreteras::FindNodoId(int32_t id) {
    for (CNodoCarretera& n : nodos)
        if (n.id == id) return &n;
    return nullptr;
}

CAristaCarretera* CGrafoCarreteras::FindAristaId(int32_t id) {
    for (CAristaCarretera& a : aristas)
        if (a.id == id) return &a;
    return nullptr;
}

int32_t CGrafoCarreteras::IndexOfNodoId(int32_t id) const {
    for (size_t i = 0; i < nodos.size(); ++i)
        if (nodos[i].id == id) return int32_t(i);
    return -1;
}

int32_t CGrafoCarreteras::IndexOfAristaId(int32_t id) const {
    for (size_t i = 0; i < aristas.size(); ++i)
        if (aristas[i].id == id) return int32_t(i);
    return -1;
}

// Shared ends are compared as node pointers, so unlinked edges never touch. A linked edge counts
// as contiguous to itself.
bool CGrafoCarreteras::AreAristasContiguas(int32_t id1, int32_t id2) {
    const CAristaCarretera* a = FindAristaId(id1);
    const CAristaCarretera* b = FindAristaId(id2);
    if (!a || !b) return false;
    for (const CNodoCarretera* n : {a->nodo0, a->nodo1})
        if (n && (n == b->nodo0 || n == b->nodo1)) return true;
    return false;
}

bool CGrafoCarreteras::AreNodosVecinos(int32_t id1, int32_t id2) {
    const CNodoCarretera* n = FindNodoId(id1);
    if (!n) return false;
    for (const CAristaCarretera* a : n->aristas)
        if (a && ((a->nodo0 && a->nodo0->id == id2) || (a->nodo1 && a->nodo1->id == id2))) return true;
    return false;
}

// Clearing the lists and ends first lets this run again without duplicate links. Nodes over a
// sector are set 0.1 above its floor, probed from 1.0 higher; the others keep their height.
void CGrafoCarreteras::Enlaza() {
    for (CNodoCarretera& n : nodos) {
        n.grafo = this;
        n.escenario = escenario;
        n.aristas.clear();
        if (geometria)
            if (CSector* s = geometria->GetSectorBajo(n.posicion[0], n.posicion[1], n.posicion[2] + 1.0f))
                n.posicion[2] = s->GetAltura(n.posicion[0], n.posicion[1]) + 0.1f;
    }
    for (CAristaCarretera& a : aristas) {
        a.nodo0 = a.nodo1 = nullptr;
        a.longitud = CAristaCarretera::LONGITUD_INFINITA;
    }
    for (CNodoCarretera& n : nodos)
        for (CAristaCarretera& a : aristas) {
            // Edges of another type stay without ends and keep the infinite length.
            if (a.tipo != 0) continue;
            if (a.idNodo0 == n.id) {
                a.nodo0 = &n;
                n.aristas.push_back(&a);
            }
            // Not an else: an edge whose two ids are the same node is listed twice in it.
            if (a.idNodo1 == n.id) {
                a.nodo1 = &n;
                n.aristas.push_back(&a);
            }
        }
    for (CAristaCarretera& a : aristas)
        if (a.IsCompleta()) a.longitud = a.Curva().GetLongitud(0.0001f);
}

int32_t GetPosicionEnArista(const CAristaCarretera* a, float t, bool adelante, float* pos, CSector** sector,
                            uint32_t* rumbo) {
    // Written as a negated range so that a NaN t is refused too. The outputs are written only on
    // success.
    if (!a || !a->IsCompleta() || !(t >= 0.0f && t <= 1.0f)) return 1;
    const CEscenario* esc = a->nodo0->grafo ? a->nodo0->grafo->geometria : nullptr;
    if (!esc) return 1;
    float p[2], tan[2];
    a->Curva().GetPunto(t, p, tan);
    const float* n0 = a->nodo0->posicion;
    CSector* inicio = esc->GetSectorBajo(n0[0], n0[1], n0[2] + 1.0f);
    if (!inicio) return 1;
    // The curve has no height, so the floor is found by going from the sector under the first node
    // to the point, at that node's height.
    CSector* s = esc->GetSectorDestino({n0[0], n0[1], n0[2]}, {p[0], p[1], n0[2]}, inicio);
    if (!s) return 1;
    pos[0] = p[0];
    pos[1] = p[1];
    pos[2] = s->GetAltura(p[0], p[1]);
    *sector = s;
    *rumbo = RumboDe(tan[0], tan[1]);
    // Half a turn, wrapping modulo 2^32: 0xC0000000 becomes 0x40000000.
    if (!adelante) *rumbo += 0x80000000u;
    return 0;
}

// Searches for the parameter whose point lies at straight-line distance d from the starting point,
// not at arc length d. Unusable input returns with the outputs untouched.
void AvanzaEnAristas(const CAristaCarretera* e, const CAristaCarretera* f, bool desdeInicio, bool adelante,
                     float d, float* t, bool* enSiguiente, float* pasoSalida) {
    if (!e || !e->IsCompleta() || !t || !(*t >= 0.0f && *t <= 1.0f) || !(d > 0.0f)) return;
    // A next edge without a usable length is dropped, since that length divides below; the search
    // then stops at the end of e.
    if (f && (!f->IsCompleta() || !(f->longitud > 0.0f) || f->longitud >= CAristaCarretera::LONGITUD_INFINITA))
        f = nullptr;
    const CCurvaCubica ce = e->Curva();
    const CCurvaCubica cf = f ? f->Curva() : CCurvaCubica{};
    float p[2];
    ce.GetPunto(*t, p, nullptr);
    const float d2 = d * d;
    float paso = 0.1f, offset = 0.1f, candidato = *t;
    bool mitad = false, siguiente = false;
    for (int32_t i = 0; i < kMaxSondeos; i++) {
        candidato = adelante ? *t + offset : *t - offset;
        bool recortado = false;
        float q[2];
        siguiente = false;
        if (candidato >= 0.0f && candidato <= 1.0f) {
            ce.GetPunto(candidato, q, nullptr);
        } else if (f) {
            const float o = candidato > 1.0f ? candidato - 1.0f : -candidato;
            // The overshoot is scaled by the lengths because each parameter spans its own edge.
            // Going 0.2 past an edge of length 100 onto one of 50 gives 0.4, or 0.6 when entering
            // from the far end.
            const float o2 = o * e->longitud / f->longitud;
            candidato = desdeInicio ? o2 : 1.0f - o2;
            cf.GetPunto(candidato, q, nullptr);
            siguiente = true;
        } else {
            candidato = candidato > 1.0f ? 1.0f : 0.0f;
            ce.GetPunto(candidato, q, nullptr);
            recortado = true;
        }
        const float dx = p[0] - q[0], dy = p[1] - q[1];
        const float s = dx * dx + dy * dy;
        // The tolerance is on the squared distance: for d = 10, from 99.99 to 100.01. A clipped
        // end still nearer than d is accepted, as there is no more road.
        if ((s >= d2 - 0.01f && s <= d2 + 0.01f) || (recortado && s < d2)) break;
        // Too far halves the step and backs off; the first advance after that halves it again. For
        // a target offset of 0.25 on an even curve the probes are 0.1, 0.2, 0.3 and then 0.25.
        if (s > d2) {
            paso *= 0.5f;
            mitad = true;
            offset -= paso;
        } else {
            if (mitad) paso *= 0.5f;
            offset += paso;
            mitad = false;
        }
    }
    *t = candidato;
    if (enSiguiente) *enSiguiente = siguiente;
    // This offset is measured in the parameter of e, even when t has moved to f.
    if (pasoSalida) *pasoSalida = offset;
}

int32_t FindAristaCercana(const float* punto, uint32_t rumbo, CGrafoCarreteras* grafo, int32_t filtro,
                          CAristaCarretera** arista, float* t, bool* mismoRumbo, int32_t area) {
    if (!punto || !grafo || !arista || !t || grafo->aristas.empty()) return 1;
    CAristaCarretera* mejor = nullptr;
    float mejorD2 = kMayor, mejorT = 0.0f;
    for (CAristaCarretera& a : grafo->aristas) {
        // Filter 0 admits every complete edge, 1 drops those with maniobras set, and 2 keeps those
        // only when componente equals area. Other values admit none, so the call returns 1.
        if (filtro < 0 || filtro > 2 || (filtro == 1 && a.maniobras) ||
            (filtro == 2 && a.maniobras && a.componente != area) || !a.IsCompleta())
            continue;
        float ta = 0.0f;
        const float d2 = a.Curva().GetDistancia2Cercana(punto, 0.01f, &ta);
        if (d2 < mejorD2) {
            mejorD2 = d2;
            mejor = &a;
            mejorT = ta;
        }
    }
    if (!mejor || !(mejorT >= 0.0f && mejorT <= 1.0f)) return 1;
    *arista = mejor;
    *t = mejorT;
    if (mismoRumbo) {
        float tan[2];
        mejor->Curva().GetPunto(mejorT, nullptr, tan);
        // The wrapped difference gives the short way round: 0xF0000000 against 0x10000000 is an
        // eighth of a turn. Up to a quarter turn counts as the same heading. INT32_MIN is handled
        // apart because its negation overflows.
        const int32_t dif = int32_t(rumbo - RumboDe(tan[0], tan[1]));
        *mismoRumbo = (dif == INT32_MIN ? INT32_MAX : (dif < 0 ? -dif : dif)) <= 0x40000000;
    }
    return 0;
}
