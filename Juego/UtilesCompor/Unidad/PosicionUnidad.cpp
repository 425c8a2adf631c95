// The unit position helpers (see the header).
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"

#include "Juego/Contratos/ComportamientoBicho.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Objetos/CServiciosMundo.h"

#include <cmath>
#include <cstdlib>

namespace {

// Both point-projecting functions below pass this value for both limits of the scenario's line
// test, so they agree on what stops a line.
constexpr float LIMITE_LINEA = 15.0f;

const CEscenario* Escenario(const CSector* s) {
    return s ? s->escenario : nullptr;
}
// Goes up one level only: the parent's own parent is not followed. The unit must not be null.
const CBicho* Cuerpo(const CBicho* b) {
    return b->GetPadre() ? b->GetPadre() : b;
}
float Distancia2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}
// |facing - bearing| as the facing tests compare it.
uint32_t Desvio(uint32_t rumbo, uint32_t direccion) {
    // The unsigned subtraction wraps and the signed reading gives the shorter turn: 0x10 and
    // 0xFFFFFFF0 differ by 0x20, not by almost a full circle.
    const int32_t d = int32_t(rumbo - direccion);
    // Exactly opposite headings give INT32_MIN, whose absolute value does not fit an int32_t. The
    // result stays below 0x80000000, so a limit of 180 degrees also accepts a point straight
    // behind.
    return d == INT32_MIN ? 0x7FFFFFFFu : uint32_t(std::abs(d));
}
// The dummy of a unit at a window, or null.
const CDummy* DummyVentana(const CBicho* b) {
    // The call with a null output serves as a yes or no test; the place itself is read from the
    // dummy.
    return GetPosVentanaBicho(b, nullptr) ? GetDummyBicho(b) : nullptr;
}
CSector* SectorEn(const CEscenario* e, float x, float y, float z) {
    // GetSectorEncima is asked only when GetSectorBajo finds nothing, and the result can still be
    // null.
    CSector* s = e->GetSectorBajo(x, y, z);
    return s ? s : e->GetSectorEncima(x, y, z);
}

} // namespace

bool IsMismoEscenario(const CSector* a, const CSector* b) {
    // The first check keeps two null scenarios from comparing equal: a place without a sector
    // matches nothing, not even another such place.
    return Escenario(a) && Escenario(a) == Escenario(b);
}
bool IsMismoEscenario(const CLugar& a, const CLugar& b) {
    return IsMismoEscenario(a.sector, b.sector);
}
bool IsMismoEscenario(const CBicho* bicho, const CLugar& lugar) {
    // This overload reads the unit's own sector, while the one for two units goes through the
    // parent.
    return bicho && IsMismoEscenario(bicho->GetSector(), lugar.sector);
}
bool IsMismoEscenario(const CBicho* a, const CBicho* b) {
    return a && b && IsMismoEscenario(Cuerpo(a)->GetSector(), Cuerpo(b)->GetSector());
}

uint32_t GetAnguloHaciaPunto(const float* desde, const float* hacia) {
    // Only x and y count; a difference in height does not change the bearing.
    return AnguloDesdeDireccion(hacia[0] - desde[0], hacia[1] - desde[1]);
}

uint32_t GetLimiteGrados(float grados) {
    // 180 degrees is 2^31, so 90 gives 1073741824. The work is done in double because a float
    // cannot hold 32 significant bits.
    const double v = double(grados) * (2147483648.0 / 180.0);
    // Written as a negation so that NaN also gives 0, a limit no deviation is below.
    if (!(v > 0)) return 0;
    // 360 degrees would be 2^32, which does not fit, and converting an out-of-range double is
    // undefined.
    return v >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(v);
}

bool IsPuntoDelanteAngBin(const CBicho* bicho, const float* punto, uint32_t limite) {
    if (!bicho || !punto) return false;
    // At a window both the heading and the origin come from the dummy. The limit applies to each
    // side and is exclusive, so 45 degrees covers a cone of 90.
    if (const CDummy* d = DummyVentana(bicho))
        return Desvio(d->giro + d->angulo, GetAnguloHaciaPunto(d->pos, punto)) < limite;
    return Desvio(bicho->GetAngulo(), GetAnguloHaciaPunto(bicho->GetPosicion(), punto)) < limite;
}

bool IsBichoDelante(const CBicho* bicho, const CBicho* otro, float grados) {
    return otro && IsPuntoDelanteAngBin(bicho, otro->GetPosicion(), GetLimiteGrados(grados));
}

bool IsPuntoEnSemiplanoDelantero(const CBicho* bicho, const float* p) {
    if (!bicho || !p) return false;
    float c, s;
    GetSenoCoseno(bicho->GetAngulo(), &c, &s);
    const float* u = bicho->GetPosicion();
    // Dot product of the heading and the offset to the point. A point exactly to the side, or on
    // the unit itself, gives 0 and does not count as in front. The unit's own heading is used even
    // at a window.
    return s * (p[1] - u[1]) + c * (p[0] - u[0]) > 0;
}

bool IsAnguloAgudoEnPunto(const CLugar& a, const CLugar& b, const CLugar& c) {
    if (!IsMismoEscenario(a, b) || !IsMismoEscenario(b, c)) return false;
    // The angle at b between the rays to c and to a; a right angle, 2^30, converts to exactly 90.0
    // and is rejected.
    const uint32_t d = Desvio(GetAnguloHaciaPunto(b.pos, c.pos), GetAnguloHaciaPunto(b.pos, a.pos));
    return double(d) * 360.0 / 4294967296.0 < 90.0;
}

float GetDistanciaBichos(const CBicho* l, const CBicho* r) {
    if (!l || !r) return DISTANCIA2_LEJOS;
    // The result is a squared distance, as in the other distance functions here, so callers must
    // compare it with squared ranges.
    if (l->GetEscenario() == r->GetEscenario())
        return Distancia2(Cuerpo(l)->GetPosicion(), Cuerpo(r)->GetPosicion());
    // Across scenarios, through the dummy of the one that leans into the other's.
    auto atraves = [](const CBicho* a, const CBicho* b, float* d2) {
        const CDummy* d = GetDummyBicho(b);
        // b's dummy counts only when it lies in the scenario of a's sector; otherwise the two
        // positions have no common space to measure in.
        if (!b->GetObjetoEnganchado() || !d || !d->sector || !a->GetSector() ||
            d->sector->escenario != a->GetSector()->escenario)
            return false;
        *d2 = Distancia2(a->GetPosicion(), d->pos);
        return true;
    };
    float d2;
    // Both directions are tried, and when both would work the one through r's dummy wins.
    if (atraves(l, r, &d2) || atraves(r, l, &d2)) return d2;
    return DISTANCIA2_LEJOS;
}

float GetDistancia2Puntos(const CLugar& a, const CLugar& b) {
    return IsMismoEscenario(a, b) ? Distancia2(a.pos, b.pos) : DISTANCIA2_LEJOS;
}

float GetDistancia2BichoPunto(const CBicho* bicho, const CLugar& lugar) {
    if (!bicho) return DISTANCIA2_LEJOS;
    CLugar b;
    b.pos[0] = bicho->GetPosicion()[0], b.pos[1] = bicho->GetPosicion()[1],
    b.pos[2] = bicho->GetPosicion()[2];
    b.sector = bicho->GetSector();
    return GetDistancia2Puntos(b, lugar);
}

bool IsPuntoCercano(const CLugar& a, const CLugar& b) {
    // 25 is 5 squared, and a distance of exactly 5 still counts as near.
    return IsMismoEscenario(a, b) && Distancia2(a.pos, b.pos) <= 25.0f;
}

CLugar GetPuntoEnDireccion(const CLugar& lugar, uint32_t rumbo, float distancia, uint32_t desvio) {
    CLugar r = lugar;
    if (!lugar.sector || !lugar.sector->escenario) return r;
    float c, s;
    GetSenoCoseno(rumbo + desvio, &c, &s);
    const CPunto3D a{lugar.pos[0], lugar.pos[1], lugar.pos[2]};
    // The end keeps the start's height; unlike GetPuntoTrasObjetivo, nothing here fits it to the
    // sector reached.
    const CPunto3D b{a.x + distancia * c, a.y + distancia * s, a.z};
    CSector* sector = nullptr;
    CPunto3D fin = b;
    CBordeSector* borde = nullptr;
    if (lugar.sector->escenario->IsLineaLibre(a, b, lugar.sector, LIMITE_LINEA, LIMITE_LINEA, &sector, &fin,
                                              &borde)) {
        r.pos[0] = b.x, r.pos[1] = b.y, r.pos[2] = b.z;
    } else {
        // One unit short of the stop, on the last free sector.
        const float dx = a.x - fin.x, dy = a.y - fin.y, l = std::sqrt(dx * dx + dy * dy);
        // The offset points from the stop back to the start and k cuts it to length 1: from x = 0
        // with a stop at x = 10, dx is -10, k is 0.1 and the result is 9. With a stop less than 1
        // unit away, k = 1 returns to the start instead of passing it.
        const float k = l > 1.0f ? 1.0f / l : (l > 0 ? 1.0f : 0.0f);
        r.pos[0] = fin.x + dx * k, r.pos[1] = fin.y + dy * k, r.pos[2] = fin.z;
    }
    // When the line test gives no sector, the starting one copied into r stays.
    if (sector) r.sector = sector;
    return r;
}

CLugar GetPuntoTrasObjetivo(const float* desde, const CLugar& t, float distancia) {
    const CEscenario* e = Escenario(t.sector);
    if (!desde || !e) return t;
    const float dx = t.pos[0] - desde[0], dy = t.pos[1] - desde[1], l = std::sqrt(dx * dx + dy * dy);
    // A point directly above, below or on the target gives no direction, and the division by l
    // would fail.
    if (!(l > 0)) return t;
    CPunto3D c{t.pos[0] + distancia * dx / l, t.pos[1] + distancia * dy / l, t.pos[2]};
    // The target's height picks the sector, and only then is z replaced by that sector's height at
    // the new point.
    CSector* s = SectorEn(e, c.x, c.y, c.z);
    if (!s) return t;
    c.z = s->GetAltura(c.x, c.y);
    const CPunto3D a{t.pos[0], t.pos[1], t.pos[2]};
    CSector* llegada = nullptr;
    CPunto3D fin = c;
    CLugar r = t;
    if (e->IsLineaLibre(a, c, t.sector, LIMITE_LINEA, LIMITE_LINEA, &llegada, &fin, nullptr)) {
        r.pos[0] = c.x, r.pos[1] = c.y, r.pos[2] = c.z;
        r.sector = llegada ? llegada : s;
        return r;
    }
    const float ex = a.x - fin.x, ey = a.y - fin.y, m = std::sqrt(ex * ex + ey * ey);
    const float k = m > 1.0f ? 1.0f / m : (m > 0 ? 1.0f : 0.0f);
    const float x = fin.x + ex * k, y = fin.y + ey * k;
    // The sector and height are looked up again because the point has moved back from the stop.
    s = SectorEn(e, x, y, fin.z);
    if (!s) return t;
    r.pos[0] = x, r.pos[1] = y, r.pos[2] = s->GetAltura(x, y);
    r.sector = s;
    return r;
}

CBordeSector* FindBordeHaciaSector(CSector* a, CSector* b) {
    // The null checks sit in the loop condition, so a null sector falls through to the null
    // result.
    for (int32_t i = 0; a && b && i < a->numBordes; ++i)
        if (a->bordes[i].GetVecino() == b) return &a->bordes[i];
    return nullptr;
}

bool IsMovimientoBloqueado(const CBicho* bicho, const float* punto, int32_t tipo) {
    // Missing data counts as blocked, so a caller never takes it for a free path.
    if (!bicho || !punto || !Escenario(bicho->GetSector())) return true;
    CSector* s = nullptr;
    CPunto3D fin;
    return !bicho->GetSector()->escenario->TestMovimientoTipo(
        bicho->GetPunto(), {punto[0], punto[1], punto[2]}, bicho->GetSector(), tipo, &s, &fin, nullptr,
        bicho);
}

float GetVelocidadModo(const CBicho* bicho, bool corre) {
    const int32_t m = bicho ? bicho->GetPostura() : 0;
    // A null unit arrives here with m = 0, and any posture outside 1 to 42 gives speed 0.
    if (!bicho || !bicho->GetComportamiento() || m < 1 || m > 42) return 0.0f;
    int32_t paso;
    // Maps posture and run switch to the step index given to the behaviour: posture 5 uses 3 or 4,
    // posture 6 uses 5 or 6. Postures 11, 17 and 27 ignore the run switch.
    switch (m) {
    case 5:
        paso = corre ? 4 : 3;
        break;
    case 6:
        paso = corre ? 6 : 5;
        break;
    case 11:
    case 17:
        paso = 2;
        break;
    case 19:
    case 25:
    case 30:
    case 31:
    case 32:
        return 0.0f;
    case 27:
        paso = 0;
        break;
    default:
        paso = corre ? 1 : 0;
    }
    return GetVelocidadComportamiento(bicho, paso);
}
