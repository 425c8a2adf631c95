// Reach and front-half tests (see the header).
#include "Juego/UtilesCompor/Unidad/AlcanceUnidad.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"

#include <cstdlib>

namespace {
// The margin added to both radii of a reach by contact.
constexpr float MARGEN_CONTACTO = 7.0f;
// A full turn is 2^32 in these angles, so this value is a quarter turn, 90 degrees to either side
// of the facing.
constexpr uint32_t MEDIA_VUELTA = 0x40000000u;

// Null stands for no dummy or a dummy in no sector. The callers test it before comparing, so that
// two nulls never pass for a shared scenario.
const CEscenario* EscenarioDummy(const CDummy* d) {
    return d && d->sector ? d->sector->escenario : nullptr;
}
const CEscenario* EscenarioBicho(const CBicho* b) {
    return b->GetSector() ? b->GetSector()->escenario : nullptr;
}
// A unit without a collision volume counts as a point.
float Radio(const CBicho* b) {
    CForma* f = b->GetVolumenColision();
    return f ? f->GetRadio() : 0.0f;
}
} // namespace

bool IsBichoEnMitadDelantera(const CBicho* otro, const CBicho* bicho) {
    if (!otro || !bicho) return false;
    const CDummy* dO = GetDummyBicho(otro);
    const CDummy* dU = GetDummyBicho(bicho);
    const float* desde = nullptr;
    const float* hacia = nullptr;
    // The pairings are tried in order: both real positions, the other's dummy, the unit's own
    // dummy, then both dummies. The first that shares a scenario supplies both ends, so the
    // bearing is never taken between points of different scenarios.
    if (otro->GetEscenario() == bicho->GetEscenario()) {
        desde = bicho->GetPosicion(), hacia = otro->GetPosicion();
    } else if (EscenarioDummy(dO) && EscenarioDummy(dO) == EscenarioBicho(bicho)) {
        desde = bicho->GetPosicion(), hacia = dO->pos;
    } else if (EscenarioDummy(dU) && EscenarioDummy(dU) == EscenarioBicho(otro)) {
        desde = dU->pos, hacia = otro->GetPosicion();
    } else if (EscenarioDummy(dO) && EscenarioDummy(dO) == EscenarioDummy(dU)) {
        desde = dU->pos, hacia = dO->pos;
    } else {
        return false;
    }
    // Read as signed, the wrapped difference is the shorter way round: facing 0xF0000000 with
    // bearing 0x10000000 gives -0x20000000, 45 degrees, which is ahead.
    const int32_t d = int32_t(bicho->GetAngulo() - GetAnguloHaciaPunto(desde, hacia));
    // Exactly behind is INT32_MIN, whose absolute value does not fit an int32_t, so it is replaced
    // by the largest deviation.
    const uint32_t desvio = d == INT32_MIN ? 0x7FFFFFFFu : uint32_t(std::abs(d));
    // Strict: a unit exactly 90 degrees to the side is not ahead.
    return desvio < MEDIA_VUELTA;
}

bool IsBichoAlcanzablePorRadios(const CBicho* bicho, const CBicho* otro, int32_t tipo) {
    if (!bicho || !otro) return false;
    const float r = Radio(bicho) + Radio(otro) + MARGEN_CONTACTO;
    // Both sides are squared: radii of 10 and 15 give 32, so the distance must be below 1024. The
    // movement test runs only for units near enough.
    return GetDistanciaBichos(bicho, otro) < r * r &&
           !IsMovimientoBloqueado(bicho, otro->GetPosicion(), tipo);
}

bool IsBichoAlcanzable(const CBicho* bicho, const CBicho* otro, int32_t tipo, float limite2) {
    // limite2 is a squared distance, and a unit exactly at the limit is out of reach.
    return bicho && otro && GetDistanciaBichos(bicho, otro) < limite2 &&
           !IsMovimientoBloqueado(bicho, otro->GetPosicion(), tipo);
}

bool IsPuntoAlcanzable(const CBicho* bicho, const CLugar& lugar, int32_t tipo, float limite2) {
    return bicho && GetDistancia2BichoPunto(bicho, lugar) < limite2 &&
           !IsMovimientoBloqueado(bicho, lugar.pos, tipo);
}

bool IsMovimientoBloqueadoHastaBicho(const CBicho* bicho, const CBicho* otro, int32_t tipo) {
    // No target counts as blocked, so a missing unit reads as unreachable here as in the tests
    // above.
    return !otro || IsMovimientoBloqueado(bicho, otro->GetPosicion(), tipo);
}

bool IsParNarcotico(const CBicho* a, const CBicho* b) {
    if (!a || !b || a == b) return false;
    // Drugs are not among the things accepted here, so two drugs make no pair.
    auto mezcla = [](int32_t t) { return t == TPB_BOTELLA || t == TPB_COMIDA_PERRO; };
    const int32_t ta = a->GetTipoObjeto(), tb = b->GetTipoObjeto();
    return (ta == TPB_NARCOTICOS && mezcla(tb)) || (tb == TPB_NARCOTICOS && mezcla(ta));
}
