// Scenario and proximity helpers of the units.
#include "Juego/UtilesCompor/Unidad/EscenarioUnidad.h"

#include "Juego/Contratos/ListaNinos.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"

namespace {

// The second state word's comrade bit.
constexpr uint32_t kCompanero = 0x80u;

// A missing sector, world or scenario array gives -1, so callers have to test for a negative index
// before they use it.
int32_t IndiceEscenario(const CSector* s) {
    CMundo* m = GetMundo();
    return s && m && m->GetEscenarios() ? m->GetEscenarios()->GetIndice(s->escenario) : -1;
}

float Distancia2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

// Stops at the first unit that f accepts. Null slots are passed over before f is called, so the
// tests handed in can dereference their unit freely.
template <class F> bool AlgunManejable(F f) {
    CMundo* m = GetMundo();
    if (!m) return false;
    for (int32_t i = 0; i < m->GetNumManejables(); ++i)
        if (CBicho* b = m->GetManejable(i); b && f(b)) return true;
    return false;
}

} // namespace

const CDescripcionEscenario* GetDescEscenario(int32_t escenario) {
    CMundo* m = GetMundo();
    const CGestorDescEscenarios* d = m ? m->GetDescEscenarios() : nullptr;
    if (!d || escenario < 0 || escenario >= d->GetNumDescripciones()) return nullptr;
    return d->GetDescripcion(escenario);
}

// Goes up one step only: the parent's own parent is not looked at. A parent index of -1 means the
// scenario shows itself; a parent index outside the table gives null, not the child's description.
static const CDescripcionEscenario* DescVisible(int32_t escenario) {
    const CDescripcionEscenario* d = GetDescEscenario(escenario);
    if (!d) return nullptr;
    return d->GetEscenarioPadre() != -1 ? GetDescEscenario(d->GetEscenarioPadre()) : d;
}

const CDescripcionEscenario* GetDescEscenarioContenedor(int32_t escenario) {
    const CDescripcionEscenario* d = DescVisible(escenario);
    return d && !d->IsCamaraSubjetiva() ? d : nullptr;
}

const CDescripcionEscenario* GetDescEscenarioSubjetivo(int32_t escenario) {
    const CDescripcionEscenario* d = DescVisible(escenario);
    return d && d->IsCamaraSubjetiva() ? d : nullptr;
}

// Unlike DescVisible this falls back to the sector's own index when there is no description, and
// it hands back the parent's index without looking the parent up.
int32_t GetEscenarioContenedorSector(const CSector* sector) {
    const int32_t i = IndiceEscenario(sector);
    if (i < 0) return -1;
    const CDescripcionEscenario* d = GetDescEscenario(i);
    return d && d->GetEscenarioPadre() != -1 ? d->GetEscenarioPadre() : i;
}

CSector* GetSectorEnEscenario(int32_t escenario, const float* punto) {
    CMundo* m = GetMundo();
    // The test for a negative index has to come before the cast, which would turn -1 into a huge
    // unsigned index.
    CEscenario* e = m && m->GetEscenarios() && escenario >= 0 ? m->GetEscenarios()->Get(uint32_t(escenario)) : nullptr;
    if (!e || !punto) return nullptr;
    if (CSector* s = e->GetSectorBajo(punto[0], punto[1], punto[2])) return s;
    return e->GetSectorEncima(punto[0], punto[1], punto[2]);
}

bool HayManejableEnEscenario(int32_t escenario) {
    return AlgunManejable([escenario](CBicho* b) { return b->GetEscenario() == escenario; });
}

// The unit itself must be skipped, since at distance 0 it would match whatever the limit. The
// limit is compared with a squared distance: for a reach of 5 pass 25, and a unit offset by (3, 4,
// 0) gives 9 + 16 = 25 and still counts.
static bool CercaDe(const CBicho* bicho, float limite2, const CBicho* excluido, bool companero) {
    if (!bicho) return false;
    return AlgunManejable([&](CBicho* b) {
        return b != bicho && b != excluido && b->GetBando() == bicho->GetBando() &&
               b->GetEscenario() == bicho->GetEscenario() && (!companero || (b->GetFlags(2) & kCompanero)) &&
               Distancia2(b->GetPosicion(), bicho->GetPosicion()) <= limite2;
    });
}

bool HayCompaneroCerca(const CBicho* bicho, float limite2) {
    return CercaDe(bicho, limite2, nullptr, true);
}

bool HayBichoCerca(const CBicho* bicho, float limite2, const CBicho* excluido) {
    return CercaDe(bicho, limite2, excluido, false);
}

// Here distancia is a plain length squared inside, whereas HayBichoCerca and HayCompaneroCerca
// take their limit already squared. The point's sector is needed because entries are matched by
// its scenario.
bool HayNinoCercaPunto(const float* punto, const CSector* sector, float distancia, bool saltaNinos) {
    if (!punto || !sector) return false;
    for (const CBicho* n : GetListaNinos()) {
        if (!n || !n->GetSector() || n->GetSector()->escenario != sector->escenario) continue;
        if (saltaNinos && n->GetTipoObjeto() == TPB_NINO) continue;
        if (Distancia2(n->GetPosicion(), punto) <= distancia * distancia) return true;
    }
    return false;
}

// A unit without a sector gets false from the point version. The unit is not excluded, so if it is
// in the list itself it matches at distance 0, unless saltaNinos passes it over.
bool HayNinoCerca(const CBicho* bicho, float distancia, bool saltaNinos) {
    return bicho && HayNinoCercaPunto(bicho->GetPosicion(), bicho->GetSector(), distancia, saltaNinos);
}
