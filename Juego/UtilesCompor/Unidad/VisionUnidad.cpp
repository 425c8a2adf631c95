// Eye points and the layered line-of-sight test (see the header).
#include "Juego/UtilesCompor/Unidad/VisionUnidad.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/UtilesCompor/Unidad/COclusoresVision.h"

namespace {

// The body a unit is seen by: itself, its active dummy or its vehicle; out of the dummy (null
// otherwise) when the dummy is the body.
const CBicho* GetCuerpo(const CBicho* bicho, const CDummy** dummy) {
    *dummy = nullptr;
    const CBicho* vehiculo = bicho->GetPadre();
    // Without a vehicle, or in a hatch, the dummy is not even looked up.
    if (!vehiculo || bicho->GetPostura() == POSTURA_ESCOTILLA) return bicho;
    const CDummy* d = GetDummyBicho(bicho);
    // An inactive dummy is ignored and the vehicle becomes the body.
    if (d && d->activo) {
        *dummy = d;
        return bicho; // the dummy stands for its unit: the unit's volume gives its height
    }
    return vehiculo;
}

CPunto3D P(const float* p) {
    return {p[0], p[1], p[2]};
}

float AlturaCabeza(const CBicho* cuerpo, float altura) {
    // Exactly 0 asks for the volume's height; a body without a volume adds nothing, which puts the
    // eye at its position.
    if (altura != 0.0f) return altura;
    const CForma* forma = cuerpo->GetVolumenColision();
    return forma ? forma->altura : 0.0f;
}

bool LineaLibre(const CLugar& a, const CLugar& b, CBicho* const* saltados, int n) {
    // Without a scenario there is nothing to test against, so the line counts as blocked.
    if (!a.sector || !a.sector->escenario) return false;
    const CEscenario* e = a.sector->escenario;
    const CPunto3D pa = P(a.pos), pb = P(b.pos);
    // Both tests must pass: first the scenario's geometry, then the occluders, leaving out those
    // in the skip list.
    if (!e->IsSegmentoLibre(pa, pb)) return false;
    return !GetOclusoresVision().HayObstaculo(e, pa, pb, saltados, n);
}

} // namespace

CLugar GetPosCabezaBichoEnSector(const CBicho* bicho, float altura) {
    CLugar lugar;
    // A null unit gives a default-constructed place, so callers should look at the sector before
    // using it.
    if (!bicho) return lugar;
    const CDummy* dummy;
    const CBicho* cuerpo = GetCuerpo(bicho, &dummy);
    // With a dummy, position and sector come from it, but the height added below is still that of
    // the unit's own volume.
    const float* pos = dummy ? dummy->pos : cuerpo->GetPosicion();
    lugar.pos[0] = pos[0], lugar.pos[1] = pos[1];
    lugar.pos[2] = pos[2] + AlturaCabeza(cuerpo, altura);
    lugar.sector = dummy ? dummy->sector : cuerpo->GetSector();
    return lugar;
}

void GetPosCabezaBicho(float* punto, const CBicho* bicho, float altura) {
    if (!punto) return;
    const CLugar lugar = GetPosCabezaBichoEnSector(bicho, altura);
    punto[0] = lugar.pos[0], punto[1] = lugar.pos[1], punto[2] = lugar.pos[2];
}

bool IsLineaVisionLibre(const CLugar& a, const CLugar& b, CBicho* bicho1, CBicho* bicho2) {
    // Up to four entries are written, two units and their two vehicles, so MAX_SALTADOS must not
    // be less than 4.
    CBicho* saltados[COclusoresVision::MAX_SALTADOS];
    int n = 0;
    for (CBicho* u : {bicho1, bicho2}) {
        if (!u) continue;
        saltados[n++] = u;
        if (u->GetPadre()) saltados[n++] = u->GetPadre();
    }
    return LineaLibre(a, b, saltados, n);
}

bool IsLineaVisionLibreEntre(const CLugar& a, const CLugar& b, CBicho* bicho1, CBicho* bicho2) {
    return IsLineaVisionLibre(a, b, bicho1, bicho2);
}

bool IsLineaVisionLibreBichos(CBicho* bicho1, CBicho* bicho2) {
    if (!bicho1 || !bicho2) return false;
    const CLugar a = GetPosCabezaBichoEnSector(bicho1, 0.0f);
    if (!a.sector || !a.sector->escenario) return false;
    CPunto3D pb;
    // The three coordinates are written through the address of x, which relies on x, y and z lying
    // next to each other as floats in CPunto3D.
    GetPosCabezaBicho(&pb.x, bicho2, 0.0f);
    const CPunto3D pa = P(a.pos);
    const CEscenario* e = a.sector->escenario;
    if (!e->IsSegmentoLibre(pa, pb)) return false;
    // A vehicle carrying the target blocks; the units are those of the viewer's own scenario, which
    // differs from its eye's when it looks out through a dummy.
    CBicho* saltados[3] = {bicho1, bicho2, bicho1->GetPadre()};
    // The vehicle has the last slot so that, when there is none, the count simply leaves the null
    // out.
    const int n = saltados[2] ? 3 : 2;
    COclusoresVision& o = GetOclusoresVision();
    const CEscenario* propio = bicho1->GetSector() ? bicho1->GetSector()->escenario : nullptr;
    // When the eye is in another scenario, two searches are needed: units in the viewer's own
    // scenario and volumes in the eye's. In the ordinary case one search without a type argument
    // does the work.
    if (propio != e) {
        if (o.HayObstaculo(propio, pa, pb, saltados, n, COclusoresVision::TIPO_BICHOS)) return false;
        return !o.HayObstaculo(e, pa, pb, saltados, n, COclusoresVision::TIPO_VOLUMENES);
    }
    return !o.HayObstaculo(e, pa, pb, saltados, n);
}

bool IsEstimuloVisible(CBicho* bicho, const CLugar& estimulo, CBicho* criatura, CBicho* portador) {
    if (!bicho || !estimulo.sector) return false;
    CLugar a;
    // A viewer at a window looks from there; any other looks from its head point, and its own
    // sector is used.
    if (!GetPosVentanaBicho(bicho, &a)) {
        a.sector = bicho->GetSector();
        GetPosCabezaBicho(a.pos, bicho, 0.0f);
    }
    CLugar b;
    // A creature takes precedence over a holder. The eye height is added to the place given for
    // the stimulus, not to the creature's current position, so the two may differ.
    if (criatura) {
        b = estimulo;
        b.pos[2] += AlturaCabeza(criatura, 0.0f);
    } else if (!portador || !GetPosVentanaBicho(portador, &b)) {
        return false;
    }
    // Points of different scenarios never see each other.
    if (!a.sector || !b.sector || !a.sector->escenario || a.sector->escenario != b.sector->escenario)
        return false;
    // No units are passed, so the skip list is empty for this test.
    return IsLineaVisionLibre(a, b, nullptr, nullptr);
}

bool GetColorTraza(int32_t indice, uint8_t* rojo, uint8_t* verde, uint8_t* azul) {
    static constexpr uint8_t kColores[9][3] = {{0, 0, 0},    {128, 0, 0},   {0, 128, 0},
                                               {0, 0, 128},  {128, 128, 0}, {0, 128, 128},
                                               {64, 0, 128}, {128, 64, 0},  {128, 128, 128}};
    // An index out of range takes row 0, the same black as index 0, so only the return value tells
    // them apart. Null outputs are skipped.
    const bool valido = indice >= 0 && indice < 9;
    const uint8_t* c = kColores[valido ? indice : 0];
    if (rojo) *rojo = c[0];
    if (verde) *verde = c[1];
    if (azul) *azul = c[2];
    return valido;
}
