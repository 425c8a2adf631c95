// The walked segment tests: each walks the sectors the segment crosses and applies its own rules
// at every sector entered and every border crossed.
#include "Juego/Geometria/PruebasSegmento.h"

#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CGestorZonasMapa.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Objetos/CBicho.h"

#include <cmath>

// While this is null, TestMovimientoTipoZona treats each sector as outside the zone and fails.
CGestorZonasMapa* g_pGestorZonasMapa = nullptr;

namespace {

// The value for no hit. Hits are fractions of the segment, so real ones that count lie far below
// it.
constexpr float SIN_IMPACTO = 100000000.0f;

// The stored step is a magnitude without sign, and the flag on the border tells which limit
// applies. A step equal to its limit passes: with 15, a step of 15 is allowed and 15.5 is not.
bool SuperaLimites(const CBordeSector* b, float subida, float bajada) {
    return b->HasFlag(FlagBorde::BAJADA) ? b->alturaEscalon > bajada : b->alturaEscalon > subida;
}

// The floor rule at the walker's last crossing.
bool FallaSuelo(const CRecorridoSectores& r, const CPunto3D& s, const CPunto3D& e) {
    const float t = r.t;
    const float x = s.x + t * (e.x - s.x), y = s.y + t * (e.y - s.y);
    const float f1 = r.anterior->GetAltura(x, y), f2 = r.actual->GetAltura(x, y);
    float dz = e.z - s.z;
    // Differences in height too small to matter are flattened, so that rounding does not tilt a
    // level segment.
    if (std::fabs(dz) < 0.0001f) dz = 0;
    // Asks whether the segment passes below the higher of the two floors, with both sides divided
    // by t. From height 0 to 10 with a floor of 6 at t = 0.5, 12 exceeds 10, so it fails: the
    // segment is at 5 there. At t = 0 this cannot be divided, and a rise into the new sector is
    // what fails.
    if (t != 0) return (std::fmax(f1, f2) - s.z) / t > dz;
    return f2 > f1;
}

CPunto3D Resta(const CPunto3D& a, const CPunto3D& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

bool Transitable(CSector* s) {
    return s->HasFlags(FlagSector::TRANSITABLE);
}

// Outcome of a movement walk.
struct CResultado {
    // The sector depends on the outcome: the end sector when free, the last one before the
    // crossing when stopped at a border, the one holding the obstacle after a hit, the start
    // sector when the end is off the floor, and null when the walk could not start.
    bool libre = true;
    CSector* sector = nullptr;
    CPunto3D punto{0, 0, 0};
    CPunto3D punto2{0, 0, 0};
    CBordeSector* borde = nullptr;
    CRefColisionable* obstaculo = nullptr;
};

// The settings that tell the public movement tests apart; each fills in its own and passes them to
// Mueve. The defaults are steps of 15 both ways and the final floor check.
struct CReglas {
    float subida = 15, bajada = 15;
    bool reglaUnMetro = false;   // a hit within 1 unit of S stops at S
    float retroceso2 = 0;        // second point: pull-back at an obstacle (0: no second point)
    bool reglaFinal = true;      // the end must lie within 3 of the floor
    bool finalSoloDoble = false; // ... only when the end sector is an overlay
    // References to this unit are passed over, so a moving unit can be tested without colliding
    // with itself.
    const CBicho* ignorada = nullptr;
};

// The obstacle rule in the walker's current sector; true when it blocked.
bool Obstaculos(const CRecorridoSectores& r, const CPunto3D& s, const CPunto3D& e, const CReglas& reglas,
                CResultado& o) {
    // The flag lets sectors without units to avoid skip the scan of their list.
    if (!r.actual->HasFlags(FlagSector::HAY_BICHOS_ESQUIV)) return false;
    const CPunto3D d = Resta(e, s);
    CRefColisionable* obst = nullptr;
    const float h = TestObjetosSector(r, s, d, &obst, reglas.ignorada);
    if (!(h < SIN_IMPACTO)) return false;
    const float l = std::sqrt(d.x * d.x + d.y * d.y);
    auto retrocede = [&](float cuanto) {
        CPunto3D p;
        // Here h is a fraction of the segment, so h times l is the distance in the plane. In a
        // blocked start the unit stays exactly at S instead of being nudged.
        if (reglas.reglaUnMetro && h * l <= 1) return s;
        // The pull-back in units is turned into a fraction: on a segment of length 10 with a hit
        // at 0.5, a pull-back of 0.2 gives 0.48. It is left out when there is no horizontal length
        // to divide by.
        const float c = l > 0 ? h - cuanto / l : h;
        p = {s.x + c * d.x, s.y + c * d.y, 0};
        if (!r.actual->ContainsPunto(p.x, p.y)) {
            // The pull-back may cross back over the border just entered. On a segment of length 10
            // entered at 0.4 and hit at 0.41, it gives 0.39, which is in the previous sector; the
            // middle of entry and hit, 0.405, is used instead.
            const float m = (r.t + h) / 2;
            p = {s.x + m * d.x, s.y + m * d.y, 0};
        }
        p.z = r.actual->GetAltura(p.x, p.y);
        return p;
    };
    o.libre = false;
    o.obstaculo = obst;
    o.sector = r.actual;
    o.punto = retrocede(0.2f);
    // The second point follows the same rules with its own pull-back, so near the start it can
    // also collapse to S.
    if (reglas.retroceso2 > 0) o.punto2 = retrocede(reglas.retroceso2);
    return true;
}

// The common walk of the movement and free-line tests. The filter and the step limits apply on
// entering a sector, so the start sector itself is not filtered. Obstacles, when asked for, are
// checked in the start sector and in each one entered.
template <class FAdmite>
CResultado Mueve(const CPunto3D& s, const CPunto3D& e, CSector* inicio, FAdmite admite, const CReglas& reglas,
                 bool conObstaculos) {
    CResultado o;
    CRecorridoSectores r;
    r.Init();
    // If the walk cannot start from the given sector, the result is blocked at s with no sector.
    if (r.Start(s, e, inicio) != 0) {
        o.libre = false;
        o.punto = s;
        return o;
    }
    if (conObstaculos && Obstaculos(r, s, e, reglas, o)) return o;
    while (r.Next()) {
        if (!admite(r.actual) || SuperaLimites(r.borde, reglas.subida, reglas.bajada)) {
            r.Stop();
            // The second point lies on the crossing itself, at the floor height of the sector that
            // was refused, while the first is the cut point in the sector before it.
            if (reglas.retroceso2 > 0) {
                const float x = s.x + r.t * (e.x - s.x), y = s.y + r.t * (e.y - s.y);
                o.punto2 = {x, y, r.actual->GetAltura(x, y)};
            }
            break;
        }
        // Sectors come in the order of the segment, so the first sector with a hit ends the walk,
        // and obstacles further on need not be looked at.
        if (conObstaculos && Obstaculos(r, s, e, reglas, o)) return o;
    }
    // Reached both after a refusal above and when the walker stopped by itself. The latter has set
    // no second point, so where the border has no twin the cut point serves for both.
    if (r.parado) {
        o.libre = false;
        o.sector = r.anterior;
        r.GetPuntoCorte(&o.punto);
        o.borde = r.borde;
        if (reglas.retroceso2 > 0 && !(r.borde && r.borde->gemelo)) o.punto2 = o.punto;
        return o;
    }
    CSector* fin = r.actual;
    // The walk follows sectors in the plane, so it can end under or over the intended point. With
    // a floor of 12 and an end height of 8 the gap is 4 and the whole move is rejected, back to
    // the start; a gap of exactly 3 passes.
    if (reglas.reglaFinal && (!reglas.finalSoloDoble || fin->HasFlags(FlagSector::DOBLE)) &&
        std::fabs(fin->GetAltura(e.x, e.y) - e.z) > 3) {
        o.libre = false;
        o.sector = inicio;
        o.punto = o.punto2 = s;
        return o;
    }
    o.sector = fin;
    o.punto = o.punto2 = e;
    return o;
}

// Makes outputs optional: a null destination is skipped.
template <class T> void Pon(T* destino, const T& v) {
    if (destino) *destino = v;
}

} // namespace

// Returns the fraction of the segment at the nearest hit inside the walker's current sector, or
// SIN_IMPACTO. The obstacle output is null when nothing is hit.
float TestObjetosSector(const CRecorridoSectores& r, const CPunto3D& s, const CPunto3D& d,
                        CRefColisionable** obst, const CBicho* ignorada) {
    float mejor = SIN_IMPACTO;
    if (obst) *obst = nullptr;
    CSector* sector = r.actual;
    if (!sector || !sector->obstaculos) return mejor;
    // Hits before the point where the walker entered do not belong to this sector and are
    // discarded. A walker fraction of 1 or more is taken as 0, so the sector is then checked from
    // the start.
    const float t0 = r.t >= 1 ? 0 : r.t;
    // Where the segment leaves the sector bounds the hits that count; it is worked out only once some
    // obstacle is hit at all, which most walks past a sector's obstacles never are.
    float tope = -1.0f;
    // A circle whose box, widened by a unit against rounding, misses the segment's box cannot be hit.
    const float ex = s.x + d.x, ey = s.y + d.y;
    // The end coordinates are ordered by the sign of d, so the box is valid for segments running
    // in any direction.
    const float minX = (d.x < 0 ? ex : s.x) - 1.0f, maxX = (d.x < 0 ? s.x : ex) + 1.0f;
    const float minY = (d.y < 0 ? ey : s.y) - 1.0f, maxY = (d.y < 0 ? s.y : ey) + 1.0f;
    // The list stays locked while its entries are read; a new exit from this loop must not skip
    // the unlock below.
    sector->obstaculos->Bloquea();
    for (uint32_t i = 0; i < sector->obstaculos->GetNum(); ++i) {
        CRefColisionable* ref = (*sector->obstaculos)[i];
        // Entries may be null, and so may their shapes; both are skipped.
        if (!ref || (ignorada && ref->bicho == ignorada)) continue;
        CForma* f = ref->GetForma();
        if (!f) continue;
        const CPunto3D pos = ref->GetPosicion();
        if (f->tipo == CForma::TIPO_CILINDRO && (pos.x + f->radio < minX || pos.x - f->radio > maxX ||
                                                 pos.y + f->radio < minY || pos.y - f->radio > maxY))
            continue;
        float par[2];
        // A circle has no angle to read.
        const int n = f->tipo == CForma::TIPO_CILINDRO
                          ? IntersectaRayoCirculo({pos.x, pos.y}, f->radio, s, d, par)
                          : IntersectaRayoForma(s, d, f, pos, ref->GetAngulo(), par, nullptr);
        if (n == 0) continue;
        float h = std::fmin(par[0], SIN_IMPACTO);
        // With two crossings the nearer one counts. If that lies before t0, as when the segment
        // starts inside the shape, the obstacle is dropped altogether instead of being hit on the
        // way out.
        if (n == 2) h = std::fmin(par[0], par[1]);
        // Comparing with the best so far before working out the exit means that obstacles further
        // away cost no more than the intersection.
        if (!(t0 <= h && h < mejor)) continue;
        if (tope < 0.0f) {
            const float t1 = GetSalidaSector(sector, {s.x, s.y}, {d.x, d.y}, nullptr);
            // A negative exit means that none was found, so the whole segment counts. The result
            // is kept for the remaining obstacles.
            tope = t1 < 0 ? 1.0f : t1;
        }
        // A shape may reach past the sector's edge. A hit beyond the exit is left out, because the
        // walk may be stopped at the border before it gets there.
        if (h <= tope) {
            mejor = h;
            if (obst) *obst = ref;
        }
    }
    sector->obstaculos->Desbloquea();
    return mejor;
}

// Looks at sectors and steps alone: no obstacles, and no check of the end height. The filter is
// called without a null test, so one must be given, unlike in TestMovimiento.
bool CEscenario::IsLineaLibreFiltro(const CPunto3D& s, const CPunto3D& e, CSector* inicio, float subida,
                                    float bajada, FiltroSector filtro, CSector** sector, CPunto3D* punto,
                                    CBordeSector** borde) const {
    CReglas reglas;
    reglas.subida = subida;
    reglas.bajada = bajada;
    reglas.reglaFinal = false;
    CResultado o = Mueve(
        s, e, inicio, [&](CSector* x) { return filtro(x); }, reglas, false);
    Pon(sector, o.sector);
    Pon(punto, o.punto);
    Pon(borde, o.libre ? nullptr : o.borde);
    return o.libre;
}

bool CEscenario::IsLineaLibre(const CPunto3D& s, const CPunto3D& e, CSector* inicio, float subida,
                              float bajada, CSector** sector, CPunto3D* punto, CBordeSector** borde) const {
    return IsLineaLibreFiltro(s, e, inicio, subida, bajada, Transitable, sector, punto, borde);
}

// Same walk, but it also stops before a sector flagged as outside the map.
bool CEscenario::IsLineaLibreMapa(const CPunto3D& s, const CPunto3D& e, CSector* inicio, float subida,
                                  float bajada, CSector** sector, CPunto3D* punto) const {
    return IsLineaLibreFiltro(
        s, e, inicio, subida, bajada,
        [](CSector* x) {
            return x->HasFlags(FlagSector::TRANSITABLE) && !x->HasFlags(FlagSector::FUERA_MAPA);
        },
        sector, punto, nullptr);
}

// Adds obstacles, the one-unit rule and the final floor check to the walk. A null filter admits
// all sectors, leaving steps and obstacles to decide. After a hit the obstacle is set and the
// border is null; at a border it is the other way round.
bool CEscenario::TestMovimiento(const CPunto3D& s, const CPunto3D& e, CSector* inicio, float subida,
                                float bajada, FiltroSector filtro, CSector** sector, CPunto3D* punto,
                                CBordeSector** borde, const CBicho* ignorada,
                                CRefColisionable** obstaculo) const {
    CReglas reglas;
    reglas.subida = subida;
    reglas.bajada = bajada;
    reglas.reglaUnMetro = true;
    reglas.ignorada = ignorada;
    CResultado o = Mueve(
        s, e, inicio, [&](CSector* x) { return !filtro || filtro(x); }, reglas, true);
    Pon(sector, o.sector);
    Pon(punto, o.punto);
    Pon(borde, o.borde);
    Pon(obstaculo, o.obstaculo);
    return o.libre;
}

bool CEscenario::TestMovimientoSinImpacto(const CPunto3D& s, const CPunto3D& e, CSector* inicio, float subida,
                                          float bajada, FiltroSector filtro, CSector** sector,
                                          CPunto3D* punto, CBordeSector** borde,
                                          const CBicho* ignorada) const {
    return TestMovimiento(s, e, inicio, subida, bajada, filtro, sector, punto, borde, ignorada, nullptr);
}

// Takes the step limits from the movement type and asks IsSectorAccesible about each sector
// entered. An unknown type returns false without writing the outputs, so callers must not read
// them then.
bool CEscenario::TestMovimientoTipo(const CPunto3D& s, const CPunto3D& e, CSector* inicio, int32_t tipo,
                                    CSector** sector, CPunto3D* punto, const CRequisitosSector* req,
                                    const CBicho* ignorada) const {
    const CTipoMovimiento* k = GetTipoMovimiento(tipo);
    if (!k) return false;
    CReglas reglas;
    reglas.subida = k->subida;
    reglas.bajada = k->bajada;
    reglas.ignorada = ignorada;
    CResultado o = Mueve(
        s, e, inicio,
        [&](CSector* x) {
            return x->HasFlags(FlagSector::TRANSITABLE) && IsSectorAccesible(tipo, x, req, false, false);
        },
        reglas, true);
    Pon(sector, o.sector);
    Pon(punto, o.punto);
    return o.libre;
}

// Gives two stop points: at an obstacle they are pulled back 0.2 and 1 unit, and at a refused
// border the second lies on the crossing at the far floor's height. This lets a caller see both
// sides of the stop.
bool TestMovimientoTipoFiltro(const CPunto3D& s, const CPunto3D& e, CSector* inicio, int32_t tipo,
                              FiltroSector filtro, const CBicho* movil, CPunto3D* punto, CPunto3D* punto2,
                              const CRequisitosSector* req, CBordeSector** borde, bool intransitables) {
    const CTipoMovimiento* k = GetTipoMovimiento(tipo);
    if (!k) return false;
    CReglas reglas;
    reglas.subida = k->subida;
    reglas.bajada = k->bajada;
    reglas.retroceso2 = 1.0f;
    reglas.ignorada = movil;
    // Without a moving unit the posture is taken as standing, so sectors for crouching units are
    // closed.
    const int32_t postura = movil ? movil->GetPostura() : POSTURA_DE_PIE;
    CResultado o = Mueve(
        s, e, inicio,
        [&](CSector* x) {
            // Checked before the caller's filter, so that filter cannot open a crouch-only sector
            // to a standing unit.
            if (x->HasFlags(FlagSector::SOLOAGACHADO) && postura != POSTURA_AGACHADO) return false;
            if (filtro && !filtro(x)) return false;
            return IsSectorAccesible(tipo, x, req, intransitables, false);
        },
        reglas, true);
    Pon(punto, o.punto);
    Pon(punto2, o.punto2);
    Pon(borde, o.borde);
    return o.libre;
}

bool CEscenario::TestMovimientoTipoZona(const CPunto3D& s, const CPunto3D& e, CSector* inicio, int32_t zona,
                                        int32_t tipo, CSector** sector, CPunto3D* punto) const {
    const CTipoMovimiento* k = GetTipoMovimiento(tipo);
    auto enZona = [&](CSector* x) {
        return g_pGestorZonasMapa && g_pGestorZonasMapa->IsSectorEnZona(x, zona);
    };
    // The start sector must itself lie in the zone, because the walk filters just the sectors it
    // enters. The order of the tests keeps a null sector from reaching the zone lookup.
    if (!k || !inicio || !enZona(inicio)) {
        Pon(sector, inicio);
        Pon(punto, s);
        return false;
    }
    CReglas reglas;
    reglas.subida = k->subida;
    reglas.bajada = k->bajada;
    // On ordinary sectors the end height is ignored; it is compared with the floor just when the
    // walk ends on an overlay.
    reglas.finalSoloDoble = true;
    CResultado o = Mueve(
        s, e, inicio,
        [&](CSector* x) {
            return x->HasFlags(FlagSector::TRANSITABLE) &&
                   IsSectorAccesible(tipo, x, nullptr, false, false) && enZona(x);
        },
        reglas, true);
    // Free, the end sector is reported only for an overlay.
    if (!o.libre || o.sector->HasFlags(FlagSector::DOBLE)) Pon(sector, o.sector);
    Pon(punto, o.punto);
    return o.libre;
}

namespace {

// Walks the segment as a line in space and stops where it would go through the floor or enter a
// sector that is not admitted. Obstacles and step limits play no part. If the walk cannot start,
// it returns false with the outputs untouched.
template <class FAdmite>
bool Suelo(const CEscenario& esc, const CPunto3D& s, const CPunto3D& e, CSector* inicio, FAdmite admite,
           bool finalSuelo, CSector** sector, CPunto3D* punto, CBordeSector** borde) {
    CRecorridoSectores r;
    r.Init();
    if (r.Start(s, e, inicio) != 0) return false;
    bool bajoSuelo = false;
    while (r.Next()) {
        if (!admite(r.actual) || FallaSuelo(r, s, e)) {
            const float x = s.x + r.t * (e.x - s.x), y = s.y + r.t * (e.y - s.y), z = s.z + r.t * (e.z - s.z);
            // Tells two stops apart. If the line is already below the floor of the sector it is
            // leaving, it met the ground inside that sector and not at the border. From height 10
            // to 0, crossing at t = 0.6, it is at 4; a floor of 5 there means that it went under
            // earlier.
            bajoSuelo = !admite.transitable && z < r.anterior->GetAltura(x, y);
            r.Stop();
            break;
        }
    }
    const CPunto3D d = Resta(e, s);
    if (r.parado) {
        Pon(sector, r.anterior);
        // For a ground hit the point is where the line meets that floor and no border is reported.
        // Otherwise it is the withdrawn cut point together with the border.
        if (bajoSuelo) {
            CPunto3D p;
            IntersectaRectaSuelo3D(s, d, r.anterior, &p);
            Pon(punto, p);
            Pon(borde, (CBordeSector*)nullptr);
        } else {
            CPunto3D p;
            r.GetPuntoCorteRetirado(&p);
            Pon(punto, p);
            Pon(borde, r.borde);
        }
        return false;
    }
    CSector* fin = r.actual;
    Pon(sector, fin);
    Pon(borde, (CBordeSector*)nullptr);
    // No further crossing would reveal a line that dips under the floor within its last sector, so
    // the end is compared here. A segment with equal ends is let through, as it has no direction
    // to intersect with the floor. The end sector is reported in both cases.
    if (finalSuelo && fin->GetAltura(e.x, e.y) > e.z && (e.x != s.x || e.y != s.y || e.z != s.z)) {
        CPunto3D p;
        IntersectaRectaSuelo3D(s, d, fin, &p);
        Pon(punto, p);
        return false;
    }
    Pon(punto, e);
    (void)esc;
    return true;
}

// Suelo reads the field transitable as well as calling the filter: false turns on the search for a
// ground hit inside the sector being left.
struct CualquierSector {
    bool transitable = false;
    bool operator()(CSector*) const { return true; }
};
// With this filter a stop is reported at the border in each case, even if the line was already
// under the floor.
struct SoloTransitable {
    bool transitable = true;
    bool operator()(CSector* s) const { return s->HasFlags(FlagSector::TRANSITABLE); }
};

} // namespace

bool CEscenario::TestSegmentoSuelo(const CPunto3D& s, const CPunto3D& e, CSector* inicio, CSector** sector,
                                   CPunto3D* punto, CBordeSector** borde) const {
    return Suelo(*this, s, e, inicio, CualquierSector(), true, sector, punto, borde);
}

bool CEscenario::TestSegmentoSueloTransitable(const CPunto3D& s, const CPunto3D& e, CSector* inicio,
                                              CSector** sector, CPunto3D* punto, CBordeSector** borde) const {
    return Suelo(*this, s, e, inicio, SoloTransitable(), false, sector, punto, borde);
}

// Accepts a line that dips below a rising floor as long as the new floor stays within the
// tolerance of the starting height.
bool TestSubidaSegmento(const CPunto3D& s, const CPunto3D& e, CSector* inicio, float tolerancia) {
    CRecorridoSectores r;
    r.Init();
    if (r.Start(s, e, inicio) != 0) return false;
    while (r.Next()) {
        CPunto3D p;
        r.GetPuntoAvanzado(&p);
        const float f1 = r.anterior->GetAltura(p.x, p.y), f2 = r.actual->GetAltura(p.x, p.y);
        // All three conditions are needed to fail. The climb is measured from s, not from the
        // previous sector, so small steps add up: with a tolerance of 10 and a start at 0, floors
        // of 4 and 8 pass and a third of 12 fails if the line is below it.
        if (p.z < std::fmax(f1, f2) && f2 > f1 && std::fabs(f2 - s.z) > tolerancia) return false;
    }
    return !r.parado;
}

// Tries the line from a to b and, if that does not arrive, from b to a, so a drop that can be
// walked in one direction is enough. Arriving means ending in the expected sector, not just at the
// right coordinates.
bool CEscenario::TestLineaEntreSectores(const CPunto3D& a, const CPunto3D& b, CSector* sa, CSector* sb,
                                        CSector** sectorBajada, CPunto3D* puntoBajada) const {
    auto camina = [&](const CPunto3D& desde, const CPunto3D& hasta, CSector* inicio, CSector* destino) {
        CRecorridoSectores r;
        r.Init();
        if (r.Start(desde, hasta, inicio) != 0) return false;
        while (r.NextBajando()) {
            // A drop enters a sector with no twin border to cross, so the twin check below is
            // skipped for it.
            const bool bajada = r.sectorBajada == r.actual && !(r.borde && r.borde->gemelo);
            if (!r.actual || r.actual->HasFlags(FlagSector::HASTA_TECHO) ||
                (!bajada && r.borde->gemelo->gemelo != r.borde)) {
                r.Stop();
                break;
            }
            // Written at each step, so after a successful walk they hold what the walker had at
            // its last step.
            Pon(sectorBajada, r.sectorBajada);
            Pon(puntoBajada, r.puntoBajada);
        }
        return !r.parado && r.actual == destino;
    };
    if (camina(a, b, sa, sb)) return true;
    // The failed first walk may have left values in the outputs, so they are cleared before the
    // walk back.
    Pon(sectorBajada, (CSector*)nullptr);
    Pon(puntoBajada, CPunto3D{0, 0, 0});
    return camina(b, a, sb, sa);
}

bool CEscenario::TestLineaExplosion(const CPunto3D& s, const CPunto3D& e, CSector* inicio, CSector** sector,
                                    CPunto3D* punto) const {
    if (!inicio) return false;
    // A start outside the map is blocked on the spot, with the start point as the stop.
    if (inicio->HasFlags(FlagSector::FUERA_MAPA)) {
        Pon(sector, inicio);
        Pon(punto, s);
        return false;
    }
    CRecorridoSectores r;
    r.Init();
    r.Start(s, e, inicio);
    // Remembers whether a covered sector is touched, the start included. The overlay test runs
    // over the scenario's whole overlay list, so it is left out for lines that stay in the open.
    bool cubierto = inicio->HasFlags(FlagSector::CUBIERTO);
    while (r.Next()) {
        if (r.actual->HasFlags(FlagSector::OCLUSOREXPLOS) || FallaSuelo(r, s, e)) {
            r.Stop();
            break;
        }
        if (r.actual->HasFlags(FlagSector::CUBIERTO)) cubierto = true;
    }
    if (r.parado) {
        CPunto3D p;
        r.GetPuntoCorteRetirado(&p);
        Pon(sector, r.anterior);
        Pon(punto, p);
        return false;
    }
    if (!cubierto) {
        Pon(sector, r.actual);
        return true;
    }
    float t;
    CSector* doble = nullptr;
    const CPunto3D d = Resta(e, s);
    // The walk has just followed the sectors below; overlays are tested apart, and t is the
    // fraction of the segment at which one stops it.
    if (TestLineaDobles(r, s, d, inicio, &t, &doble)) {
        Pon(sector, doble);
        Pon(punto, CPunto3D{s.x + t * d.x, s.y + t * d.y, s.z + t * d.z});
        return false;
    }
    return true;
}

// Tests the line against the overlays in array order and ends at the first that stops it, marking
// the walker as stopped. The output t is required and sector is optional; both stay untouched when
// the line is free.
bool CEscenario::TestLineaDobles(CRecorridoSectores& r, const CPunto3D& s, const CPunto3D& d, CSector* inicio,
                                 float* t, CSector** sector) const {
    const CPunto2D o{s.x, s.y}, dir{d.x, d.y};
    for (uint32_t i = 0; i < numDobles; ++i) {
        CSector* ov = &dobles[i];
        // The overlay the line starts in is left out, so it does not stop its own line.
        if (ov == inicio || ov->numBordes == 0) continue;
        float tIn, tOut;
        CBordeSector *bIn, *bOut;
        GetCrucesSector(ov, o, dir, &tIn, &tOut, &bIn, &bOut);
        float para = -1;
        // The entry is examined before the exit, and the loop ends as soon as one of them stops
        // the line.
        for (int k = 0; k < 2 && para < 0; ++k) {
            const float tc = k == 0 ? tIn : tOut;
            CBordeSector* b = k == 0 ? bIn : bOut;
            // The crossings are those of the endless line, so those outside 0 to 1 are not on the
            // segment.
            if (!b || tc < 0 || tc > 1) continue;
            const CPunto3D p{s.x + tc * d.x, s.y + tc * d.y, s.z + tc * d.z};
            const float f = ov->GetAltura(p.x, p.y);
            if (ov->HasFlags(FlagSector::OCLUSOREXPLOS) && p.z >= f) para = tc;
            if (b->gemelo && b->gemelo->sector) {
                const float g = b->gemelo->sector->GetAltura(p.x, p.y);
                // At the border the line may pass between the overlay's floor and that of the
                // sector beside it, which means that it hits the step between them. With floors at
                // 5 and 12, a line at 8 is stopped and one at 13 goes over.
                if ((f < p.z && p.z < g) || (g < p.z && p.z < f)) para = tc;
            }
        }
        if (para < 0 && bIn && bOut) {
            const float v = s.z - ov->GetAltura(s.x, s.y);
            const float u = (s.z + d.z) - ov->GetAltura(s.x + d.x, s.y + d.y);
            // No edge stopped it, so the line may still pierce the surface. Heights above the
            // overlay's plane with the same sign at both ends mean that it does not.
            if (!((v > 0 && u > 0) || (v < 0 && u < 0))) {
                const float den = std::fabs(v) + std::fabs(u);
                // The share of the first height gives the fraction: 6 above at the start and 2
                // below at the end give 6 / 8 = 0.75. It counts just between entry and exit, since
                // the plane goes on beyond the overlay. If both heights are 0 the line lies in the
                // plane and the fraction is 0.
                const float f = den > 0 ? std::fabs(v) / den : 0;
                if (f >= std::fmax(tIn, 0.0f) && f <= std::fmin(tOut, 1.0f)) para = f;
            }
        }
        if (para >= 0) {
            r.Stop();
            *t = para;
            if (sector) *sector = ov;
            return true;
        }
    }
    return false;
}

// Finds the first border that would stop a unit but walks on to the end, because the end sector is
// wanted too. A true result therefore means that the end was reached, not that the way is free; a
// null border tells that.
bool CEscenario::FindBordeBloqueante(const CPunto2D& a, const CPunto2D& b, CSector* inicio, float subida,
                                     float bajada, CBordeSector** borde, CSector** sector) const {
    Pon(borde, (CBordeSector*)nullptr);
    Pon(sector, (CSector*)nullptr);
    CRecorridoSectores r;
    r.Init();
    if (r.Start2D(a, b, inicio) != 0) return false;
    bool hay = false;
    while (r.Next())
        if (!hay &&
            (!r.actual->HasFlags(FlagSector::TRANSITABLE) || SuperaLimites(r.borde, subida, bajada))) {
            hay = true;
            Pon(borde, r.borde);
        }
    if (r.parado) return false;
    Pon(sector, r.actual);
    return true;
}

// Looks for the first walkable sector entered. The result reads the other way round from the
// movement tests: false means that one was found, with the border crossed and its fraction, and
// true that there is none or that the walk could not start. The start sector is not examined.
bool TestSegmentoRuta(const CPunto2D& a, const CPunto2D& b, CSector* inicio, CBordeSector** borde, float* t) {
    Pon(borde, (CBordeSector*)nullptr);
    Pon(t, 1.0f);
    CRecorridoSectores r;
    r.Init();
    if (r.Start2D(a, b, inicio) != 0) return true;
    while (r.Next())
        if (r.actual->HasFlags(FlagSector::TRANSITABLE)) {
            Pon(borde, r.borde);
            Pon(t, r.t);
            return false;
        }
    return true;
}

// A true result covers two cases that alcanzado tells apart: the target border was crossed, or the
// segment ended without meeting it. In the second case the point is not written.
bool CEscenario::TestSegmentoHastaBorde(const CPunto3D& s, const CPunto3D& e, CSector* inicio, float subida,
                                        float bajada, const CBordeSector* objetivo, bool* alcanzado,
                                        CSector** sector, CPunto3D* punto) const {
    Pon(alcanzado, false);
    CRecorridoSectores r;
    r.Init();
    if (r.Start(s, e, inicio) != 0) return false;
    while (r.Next()) {
        // Comes before the comparison with the target, so a target border that is too high or
        // leads to an impassable sector counts as a stop and not as reached.
        if (!r.actual->HasFlags(FlagSector::TRANSITABLE) || SuperaLimites(r.borde, subida, bajada)) {
            r.Stop();
            break;
        }
        // The walker holds the border of the sector it leaves, so the twin is compared too and the
        // target can be given from either side.
        if (r.borde == objetivo || (r.borde->gemelo && r.borde->gemelo == objetivo)) {
            Pon(alcanzado, true);
            // The walk ends at the target border, so e may lie further on; the point is fitted to
            // the sector just entered.
            CPunto3D p = e;
            r.AjustaPuntoAlSector(&p, e);
            Pon(punto, p);
            Pon(sector, r.actual);
            return true;
        }
    }
    if (r.parado) {
        CPunto3D p;
        r.GetPuntoCorte(&p);
        Pon(punto, p);
        Pon(sector, r.anterior);
        return false;
    }
    Pon(sector, r.actual);
    return true;
}
