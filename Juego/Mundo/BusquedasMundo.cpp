// Searches for the units and dummies around a unit or in a direction, over the selectable lists.
#include "Juego/Mundo/CMundo.h"

#include "Juego/Objetos/CBicho.h"
#include "utils/Geometria/AnguloBinario.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// The view wedge of a unit: within 60 degrees of its heading, and inside the two lines at 20 degrees
// through the points 20 units out at +-60 degrees, so the wide wedge near the unit narrows to a
// 40-degree cone further out.
bool EstaEnVolumenVista(const CBicho* u, const float* p) {
    const float* o = u->GetPosicion();
    const float h = float(int32_t(u->GetAngulo())) * kPi / 2147483648.0f;
    const float dx = p[0] - o[0], dy = p[1] - o[1];
    if (dx == 0 && dy == 0) return true;
    float rel = std::atan2(dy, dx) - h;
    while (rel > kPi)
        rel -= 2 * kPi;
    while (rel < -kPi)
        rel += 2 * kPi;
    const float a60 = 60.0f * kPi / 180.0f, a20 = 20.0f * kPi / 180.0f;
    if (std::fabs(rel) > a60) return false;
    for (int lado = -1; lado <= 1; lado += 2) {
        const float ax = o[0] + 20.0f * std::cos(h + lado * a60),
                    ay = o[1] + 20.0f * std::sin(h + lado * a60);
        const float lx = std::cos(h + lado * a20), ly = std::sin(h + lado * a20);
        const float cruz = lx * (p[1] - ay) - ly * (p[0] - ax);
        if (lado * cruz > 0) return false;
    }
    return true;
}

// Within reach: the two units' handling radii together cover their distance in x and y.
bool EstaEnAlcanceManejo(const CBicho* u, const float* p, float radioOtro) {
    const float* o = u->GetPosicion();
    const float dx = p[0] - o[0], dy = p[1] - o[1];
    const float r = u->m_radioManejo + radioOtro;
    return dx * dx + dy * dy <= r * r;
}

float Distancia2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

// Calls f(entity) for every entity of the SELP list, then of the SELE list.
template <class F> void ParaCadaSeleccionable(CMundo& m, F f) {
    for (uint32_t bit : {uint32_t(CMundo::CAT_SELP), uint32_t(CMundo::CAT_SELE)}) {
        const CLista<CBicho*>& l = m.GetLista(bit).GetElementos();
        for (const CNodoListaBase* n = l.GetCabeza()->m_sig; n != l.GetCabeza(); n = n->m_sig)
            if (CBicho* e = static_cast<const CNodoLista<CBicho*>*>(n)->m_item) f(e, bit);
    }
}

} // namespace

int32_t CMundo::FindBichosCercanos(CLista<CBicho*>& salida, CBicho* u, float radio, uint32_t m1, uint32_t m2,
                                   uint32_t m3, bool incluyeU) {
    if (!u) return 0;
    const float r2 = radio * radio;
    int32_t n = 0;
    ParaCadaSeleccionable(*this, [&](CBicho* e, uint32_t) {
        if (e->GetEscenario() != u->GetEscenario()) return;
        if (!((m1 & e->GetFlags(1)) || (m2 & e->GetFlags(2)) || (m3 & e->GetFlags(3)))) return;
        if (!(Distancia2(u->GetPosicion(), e->GetPosicion()) < r2)) return;
        if (e == u && !incluyeU) return;
        if (!EstaEnVolumenVista(u, e->GetPosicion()) &&
            !EstaEnAlcanceManejo(u, e->GetPosicion(), e->m_radioManejo))
            return;
        n += salida.Add(e) ? 1 : 0;
    });
    return n;
}

int32_t CMundo::FindDummiesCercanos(CLista<CDummy*>& salida, CBicho* u, float radio, bool incluyeU) {
    if (!u) return 0;
    const float r2 = radio * radio;
    int32_t n = 0;
    ParaCadaSeleccionable(*this, [&](CBicho* e, uint32_t lista) {
        CDummy* d = e->m_pDummy;
        if (!d) return;
        // In the SELP walk the dummy's own scenario counts, in the SELE walk its owner's.
        const int32_t esc = lista == CAT_SELP ? GetEscenarioSector(d->sector) : e->GetEscenario();
        if (esc != u->GetEscenario() || (e == u && !incluyeU)) return;
        if (!(Distancia2(u->GetPosicion(), d->pos) < r2)) return;
        if (!EstaEnVolumenVista(u, d->pos) && !EstaEnAlcanceManejo(u, d->pos, e->m_radioManejo)) return;
        n += salida.Add(d) ? 1 : 0;
    });
    return n;
}

int32_t CMundo::FindBichosFiltro(CLista<CBicho*>& salida, CBicho* u, FiltroBichos filtro, void* usuario) {
    if (!u || !filtro) return 0;
    int32_t n = 0;
    ParaCadaSeleccionable(*this, [&](CBicho* e, uint32_t) {
        if (e->GetEscenario() != u->GetEscenario() || !filtro(u, e, usuario)) return;
        if (!EstaEnVolumenVista(u, e->GetPosicion()) &&
            !EstaEnAlcanceManejo(u, e->GetPosicion(), e->m_radioManejo))
            return;
        n += salida.Add(e) ? 1 : 0;
    });
    return n;
}

namespace {

// Whether the point lies within the direction's cone seen from pos: 45 degrees beyond 70 units in x
// and y, 90 degrees nearer.
bool EnDireccion(const float* pos, uint32_t direccion, const float* p) {
    const float dx = p[0] - pos[0], dy = p[1] - pos[1];
    const uint32_t rumbo = AnguloDesdeRadianes(float(std::atan2(double(dy), double(dx))));
    const int32_t d = int32_t(rumbo - direccion);
    const uint32_t abs = d == INT32_MIN ? 0x7FFFFFFFu : uint32_t(d < 0 ? -d : d);
    return abs < (dx * dx + dy * dy > 4900.0f ? 0x20000000u : 0x40000000u);
}

} // namespace

int32_t CMundo::FindBichosEnDireccion(CLista<CBicho*>& bichos, CLista<CDummy*>& dummies,
                                      const CPosicionMundo& pos, uint32_t direccion, uint32_t mascara1) {
    const int32_t s = GetEscenarioSector(pos.sector);
    int32_t n = 0;
    ParaCadaSeleccionable(*this, [&](CBicho* e, uint32_t) {
        if (!(mascara1 & e->GetFlags(1))) return;
        if (e->GetEscenario() == s && EnDireccion(pos.pos, direccion, e->GetPosicion()))
            n += bichos.Add(e) ? 1 : 0;
        CDummy* d = e->m_pDummy;
        if (d && d->HasFlag(CDummy::FL_DUMMY_EN_MUNDO) && d->sector && GetEscenarioSector(d->sector) == s &&
            EnDireccion(pos.pos, direccion, d->pos))
            n += dummies.Add(d) ? 1 : 0;
    });
    return n;
}
