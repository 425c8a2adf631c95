// Rays through the sector grid: the per-cell sector test, 3D segment casts, sight lines, picking a
// screen point through a camera and the scenario's bounding box.
#include "Juego/Geometria/RayosEscenario.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "utils/Geometria/Solapes.h"

#include <cmath>
#include <utility>

namespace {

// Start value for searches of the smallest parameter; a parameter still equal to it means that
// nothing was hit.
constexpr float SIN_IMPACTO = 100000000.0f;
constexpr uint64_t FLAG_SECTOR_18 = 1ull << 18;

// The lower edges belong to the box and the upper ones do not. The ray tests ask this before
// looking up a floor at a point they have computed, which may lie off the map.
bool EnCaja(const CEscenario& e, float x, float y) {
    return x >= e.minX && x < e.maxX && y >= e.minY && y < e.maxY;
}

float PantallaY(const CProyeccion* camara, float x, float y, float z) {
    const float p[3] = {x, y, z};
    float s[2];
    camara->TransformPunto2D(s, p);
    return s[1];
}

// The stop of one sector against the ray: the smallest parameter and what it stopped at.
struct CParada {
    float t = SIN_IMPACTO;
    CBordeSector* borde = nullptr;
    bool Hay() const { return t < SIN_IMPACTO; }
    void Para(float tt, CBordeSector* b) {
        // Strictly smaller, so of two stops at the same parameter the first one keeps its border.
        if (tt < t) {
            t = tt;
            borde = b;
        }
    }
};

// Sight blockers and off-map sectors at a crossing point.
bool ParaBloqueo(const CEscenario& e, const CSector* x, uint32_t modo, const CPunto3D& p, float f) {
    // A ray that passes below this sector's floor is not stopped by what stands on it.
    if (!(f <= p.z)) return false;
    const bool picking = (modo & ModoRayo::PICKING) != 0;
    // An occluder blocks at any height above its floor, a fence occluder only up to 30: over a
    // floor at 100 a ray crossing at 125 stops and one at 135 goes on. Picks ignore the off-map
    // flag, so such sectors can still be pointed at.
    bool para =
        ((modo & ModoRayo::OCLUSORES) && x->HasFlags(FlagSector::OCLUSOR)) ||
        ((modo & ModoRayo::OCLUSORES) && x->HasFlags(FlagSector::VALLA_OCLUSORA) && p.z <= f + 30.0f) ||
        (!picking && x->HasFlags(FlagSector::FUERA_MAPA));
    if (para && !picking && x->HasFlags(FlagSector::OCLUSOR) && x->HasFlags(FlagSector::CUBIERTO)) {
        // A roof: the ray passes over it when a floor above the crossing lies below the ray.
        float qx = p.x, qy = p.y;
        // The lookup is made slightly inside the sector, since the crossing itself sits next to
        // its border.
        x->MovePuntoHaciaCentro(&qx, &qy, 0.2f);
        if (EnCaja(e, qx, qy)) {
            const CSector* g = e.GetSectorEncima(qx, qy, f + 0.1f);
            if (g && g->GetAltura(qx, qy) < p.z) para = false;
        }
    }
    return para;
}

// A step between the sector and the one across when the crossing lies strictly between their floors.
bool ParaEscalon(const CBordeSector* b, const CPunto3D& p, float f) {
    const CSector* y = b ? b->GetVecino() : nullptr;
    if (!y) return false;
    const float g = y->GetAltura(p.x, p.y);
    // With floors at 0 and 40 a crossing at height 20 stops, whichever side the ray comes from. At
    // exactly 0 or 40 it passes here, and the floor test of TestCeldaRayo has to decide.
    return (f < p.z && p.z < g) || (g < p.z && p.z < f);
}

} // namespace

// Writes the nearest hit among one cell's sectors to q.t, q.borde and q.sector. Without a hit
// these three keep the caller's values, so they must be reset before each call. The entry and exit
// records for picks are different: they build up from cell to cell over the whole walk.
void CEscenario::TestCeldaRayo(CConsultaRayo& q) const {
    const uint32_t m = q.modo;
    const CPunto2D s2{q.x, q.y}, d2{q.dx, q.dy};
    const CPunto3D ini{q.x, q.y, q.z}, fin{q.x + q.dx, q.y + q.dy, q.z + q.dz};
    // Since a hit must be strictly below this start value, one exactly at the end of the segment
    // does not count: a segment may end on a floor or a wall without being blocked by it.
    float mejor = 1.0f;
    bool algo = false;
    auto punto = [&](float t) { return CPunto3D{q.x + t * q.dx, q.y + t * q.dy, q.z + t * q.dz}; };
    for (uint16_t i = 0; i < q.numSectores && ((m & ModoRayo::TODOS) || !algo); ++i) {
        CSector* x = q.sectores[i];
        if (!x) continue;
        if ((m & ModoRayo::SIN_SALTABLES) && x->HasFlags(FlagSector::SALTABLE)) continue;
        if (m & ModoRayo::MARCA) {
            // A sector that spans several cells is listed in each of them. The stamp lets one walk
            // test it once, and it depends on StartMarcaSectores having been called before the
            // first cell.
            if (x->marca == selloSectores) continue;
            x->marca = selloSectores;
        }
        if ((m & ModoRayo::PICKING) && x->HasFlags(FLAG_SECTOR_18)) continue;

        float tIn, tOut;
        CBordeSector *bIn, *bOut;
        GetCrucesSector(x, s2, d2, &tIn, &tOut, &bIn, &bOut);
        const bool cruces = bIn && bOut;
        float ti = tIn, to = tOut;
        if (cruces) {
            // The crossings lie on the border itself, where rounding could put the point on either
            // side, so both are moved a little inwards: 0.5 becomes about 0.5000005. In a sector
            // so thin that this would pass the other crossing, the middle of the two is taken.
            ti = tIn * 1.000001f;
            if (!(ti < tOut)) ti = (tIn + tOut) * 0.5f;
            to = tOut * 0.9999999f;
            if (!(to > tIn)) to = (tIn + tOut) * 0.5f;
        }
        CParada parada;
        bool paradaSector = false;
        if (cruces && ti >= 0.0f && ti <= 1.0f) {
            const CPunto3D p = punto(ti);
            const float f = x->GetAltura(p.x, p.y);
            if ((m & ModoRayo::PICKING) && !bIn->GetVecino() && q.camara) {
                const float sy = PantallaY(q.camara, p.x, p.y, f);
                // Keeps, among outer borders the ray enters by, the one whose floor appears
                // nearest to the cursor on the side of smaller screen y. With the cursor at 300,
                // values of 250 and then 280 leave 280, and 310 is ignored.
                if (sy > q.yEntrada && sy < q.cursorY) {
                    q.yEntrada = sy;
                    q.tEntrada = ti;
                    q.bordeEntrada = bIn;
                }
            }
            if (ParaBloqueo(*this, x, m, p, f) || ParaEscalon(bIn, p, f)) parada.Para(ti, bIn);
        }
        // The exit is examined only when the entry did not stop the ray, because a stop at the
        // entry comes first anyway.
        if (!parada.Hay() && cruces && to >= 0.0f && to <= 1.0f) {
            const CPunto3D p = punto(to);
            const float f = x->GetAltura(p.x, p.y);
            if (!bOut->GetVecino()) {
                if (m & ModoRayo::PICKING) {
                    if (q.camara) {
                        const float sy = PantallaY(q.camara, p.x, p.y, f);
                        // Counterpart of the entry record on the other side of the cursor: the
                        // smallest screen y that is still greater than the cursor's.
                        if (sy < q.ySalida && sy > q.cursorY) {
                            q.ySalida = sy;
                            q.tSalida = to;
                            q.bordeSalida = bOut;
                        }
                    }
                } else if (f <= p.z) {
                    // Leaving the scenario above the floor: the ray stops unless a floor lies beyond.
                    const CSector* g = EnCaja(*this, p.x, p.y) ? GetSectorEncima(p.x, p.y, p.z) : nullptr;
                    // Looks one percent further along the ray, so an exit at 0.5 is probed at
                    // 0.505, to tell the real end of the map from a gap between sectors with a
                    // floor behind it.
                    const CPunto3D mas = punto(1.01f * to);
                    const bool fuera = !EnCaja(*this, mas.x, mas.y) || !GetSectorBajo(mas.x, mas.y, mas.z);
                    if (fuera && !(g && g->GetAltura(p.x, p.y) < p.z)) parada.Para(to, bOut);
                }
            }
            if (ParaBloqueo(*this, x, m, p, f) || ParaEscalon(bOut, p, f)) parada.Para(to, bOut);
            if (!bOut->gemelo && (m & ModoRayo::FUERA_BORDE)) {
                // The floor is sought from 1 above the crossing, so a ray running just under or
                // exactly on a floor still counts as inside.
                const bool dentro = EnCaja(*this, p.x, p.y) && GetSectorBajo(p.x, p.y, p.z + 1.0f);
                if (!dentro) parada.Para(to, bOut);
            }
        }
        if (cruces) {
            // Heights of both ends over the floor's plane, which is extended beyond the sector's
            // outline. A start 30 above and an end 10 below give f = 30 / 40 = 0.75, and that
            // counts only if the ray is inside the sector at 0.75.
            const float v = ini.z - x->GetAltura(ini.x, ini.y);
            const float u = fin.z - x->GetAltura(fin.x, fin.y);
            if (!((v > 0 && u > 0) || (v < 0 && u < 0))) {
                const float den = std::fabs(v) + std::fabs(u);
                // Both heights are zero when the ray lies in the floor's plane; it then meets the
                // floor at its start instead of dividing by zero.
                const float f = den > 0 ? std::fabs(v) / den : 0.0f;
                // Against the crossings themselves, not the nudged ones: a ray meeting the floor exactly
                // on the border between two sectors would otherwise fall between both.
                if (f >= std::fmax(tIn, 0.0f) && f <= std::fmin(tOut, 1.0f) && f < parada.t) {
                    // A floor met before the border stop replaces it, and clearing the border
                    // keeps the result unambiguous: a hit names either a border or the sector
                    // whose floor was met.
                    parada.t = f;
                    parada.borde = nullptr;
                    paradaSector = true;
                }
            }
        }
        if (parada.Hay() && parada.t < mejor) {
            mejor = parada.t;
            algo = true;
            q.t = parada.t;
            q.borde = paradaSector ? nullptr : parada.borde;
            q.sector = paradaSector || !parada.borde ? x : nullptr;
        }
    }
}

namespace {

// Walks the grid cells under a segment's ground line, handing each listed cell to 'celda', which
// answers whether the traversal stops there. False when the line never meets the grid.
template <class F> bool RecorreCeldas(const CEscenario& e, CPunto3D s, const CPunto3D& fin, F celda) {
    // The start s is a copy and may be moved onto the grid below. That changes only which cells
    // are visited; the query keeps the caller's origin and direction, so its parameters need no
    // conversion.
    const CRejillaSectores& r = e.rejilla;
    const int32_t columnas = r.GetColumnas(), filas = r.GetFilas();
    CPunto3D d{fin.x - s.x, fin.y - s.y, fin.z - s.z};
    int32_t c, f, cf, ff;
    r.GetCelda(s.x, s.y, &c, &f);
    r.GetCelda(fin.x, fin.y, &cf, &ff);
    if (c < 0 || f < 0 || c >= columnas || f >= filas) {
        // Restart where the line enters the grid's box, one unit inside.
        const float x0 = r.GetXCelda(0), x1 = r.GetXCelda(columnas), y0 = r.GetYCelda(0),
                    y1 = r.GetYCelda(filas);
        bool hay = false;
        if (d.x != 0) {
            // The side to enter by depends on the direction: going towards +x it is x0. From x =
            // -50 with d.x = 200 and x0 = 0, t is 0.25, and y and z advance by a quarter of their
            // own differences. The y sides are tried only if this one misses the box.
            const float lado = d.x > 0 ? x0 : x1;
            const float t = (lado - s.x) / d.x, y = s.y + t * d.y;
            if (y >= y0 && y <= y1) {
                s = {lado + (d.x > 0 ? 1.0f : -1.0f), y, s.z + t * d.z};
                hay = true;
            }
        }
        if (!hay && d.y != 0) {
            const float lado = d.y > 0 ? y0 : y1;
            const float t = (lado - s.y) / d.y, x = s.x + t * d.x;
            if (x >= x0 && x <= x1) {
                s = {x, lado + (d.y > 0 ? 1.0f : -1.0f), s.z + t * d.z};
                hay = true;
            }
        }
        // Leaves before the marks are started, while the exits from the loop below all reach
        // ResetMarcaSectores, so start and reset stay paired.
        if (!hay) return false;
        r.GetCelda(s.x, s.y, &c, &f);
    }
    StartMarcaSectores(const_cast<CEscenario*>(&e));
    const CPunto2D o{s.x, s.y}, dir{d.x, d.y};
    // A straight line cannot cross more cells than columns plus rows, so the count never cuts a
    // proper walk short; it ends one that rounding would otherwise send back and forth.
    for (int64_t pasos = int64_t(columnas) + filas + 2; pasos > 0; --pasos) {
        if (c < 0 || f < 0 || c >= columnas || f >= filas) break;
        CSector** entradas;
        const uint32_t n = r.GetCeldaSectores(c, f, &entradas);
        if (n && celda(entradas, uint16_t(n))) break;
        const CPunto2D mn{r.GetXCelda(c), r.GetYCelda(f)}, mx{r.GetXCelda(c + 1), r.GetYCelda(f + 1)};
        const int lado = GetLadoSalidaCelda(mn, mx, o, dir);
        if (lado == 0) {
            // Each side steps to the neighbouring cell and ends the walk once it is past the end's
            // row or column: with the end in row 3, going on to row 2 stops. If the end lies off
            // the grid, the range test at the top of the loop stops the walk instead.
            if (--f < ff) break;
        } else if (lado == 1) {
            if (++f > ff) break;
        } else if (lado == 2) {
            if (++c > cf) break;
        } else if (lado == 3) {
            if (--c < cf) break;
        } else {
            break;
        }
    }
    ResetMarcaSectores();
    return true;
}

// The segment cast shared by CastSegmento and IsSegmentoLibre; false with no hit.
bool CastCeldas(const CEscenario& e, const CPunto3D& s, const CPunto3D& fin, uint32_t modo, bool primera,
                bool* corta, float* tMejor, CSector** sector, CBordeSector** borde) {
    CConsultaRayo q;
    q.modo = modo;
    q.x = s.x, q.y = s.y, q.z = s.z;
    q.dx = fin.x - s.x, q.dy = fin.y - s.y, q.dz = fin.z - s.z;
    *tMejor = SIN_IMPACTO;
    *sector = nullptr;
    *borde = nullptr;
    bool hay = false;
    *corta = RecorreCeldas(e, s, fin, [&](CSector** entradas, uint16_t n) {
        q.sectores = entradas;
        q.numSectores = n;
        // Cleared for each cell because TestCeldaRayo writes nothing without a hit; the previous
        // cell's hit would otherwise be taken for a new one.
        q.t = SIN_PARAMETRO;
        q.borde = nullptr;
        q.sector = nullptr;
        e.TestCeldaRayo(q);
        const bool impacto = q.t > SIN_PARAMETRO && (q.borde || q.sector);
        // A sector is tested over its whole extent, not only inside the current cell, so its hit
        // may lie further on than one found in a later cell. Hence the comparison over all cells
        // unless the caller only wants to know whether there is a hit.
        if (impacto && q.t < *tMejor) {
            *tMejor = q.t;
            *sector = q.sector;
            *borde = q.borde;
            hay = true;
        }
        return primera && impacto;
    });
    return hay;
}

} // namespace

bool CEscenario::CastSegmento(const CPunto3D& s, const CPunto3D& e, CSector** sector, CPunto3D* punto,
                              CBordeSector** borde) const {
    bool corta;
    float t;
    CSector* sec;
    CBordeSector* b;
    const bool hay = CastCeldas(*this, s, e, ModoRayo::CAST_SEGMENTO, false, &corta, &t, &sec, &b);
    if (sector) *sector = sec;
    if (borde) *borde = b;
    // A line that never meets the grid is reported as not free, with sector and borde null and
    // punto unwritten. Those nulls tell it apart from a real hit, which sets one of the two.
    if (!corta) return false;
    if (!hay) return true;
    if (punto) {
        *punto = {s.x + t * (e.x - s.x), s.y + t * (e.y - s.y), s.z + t * (e.z - s.z)};
        // On a floor hit the height comes from the sector rather than the ray, so the point lies
        // on the floor whatever the rounding of t.
        if (sec) punto->z = sec->GetAltura(punto->x, punto->y);
    }
    return false;
}

bool CEscenario::IsSegmentoLibre(const CPunto3D& s, const CPunto3D& e) const {
    bool corta;
    float t;
    CSector* sec;
    CBordeSector* b;
    // Stops at the first cell with a hit, since only the yes or no is used. As in CastSegmento, a
    // line that misses the grid is not free.
    const bool hay = CastCeldas(*this, s, e, ModoRayo::SEGMENTO_LIBRE, true, &corta, &t, &sec, &b);
    return corta && !hay;
}

bool CEscenario::PickRayoCeldas(const float* cursor, const CProyeccion& camara, CSector** sector,
                                CPunto3D* punto, CBordeSector** borde, float* parametro, float* altura,
                                bool segunda) const {
    // The ray runs downwards under the cursor from height 2000 to -2000, so smaller parameters are
    // higher points: 0.25 stands for height 1000. The nearest hit is therefore the topmost one.
    float arriba[3], abajo[3];
    camara.DesTransforma(arriba, cursor, 2000.0f);
    camara.DesTransforma(abajo, cursor, -2000.0f);
    const CPunto3D s{arriba[0], arriba[1], arriba[2]}, e{abajo[0], abajo[1], abajo[2]};
    const CPunto3D d{e.x - s.x, e.y - s.y, e.z - s.z};
    CConsultaRayo q;
    q.modo = segunda ? ModoRayo::PICK_SEGUNDA : ModoRayo::PICK_PRIMERA;
    q.x = s.x, q.y = s.y, q.z = s.z;
    q.dx = d.x, q.dy = d.y, q.dz = d.z;
    q.cursorX = cursor[0];
    q.cursorY = cursor[1];
    q.camara = &camara;
    float mejor = SIN_IMPACTO;
    CSector* sec = nullptr;
    CBordeSector* bor = nullptr;
    // The two ends only choose the cells to visit. The query still describes the whole ray, so
    // hits from a shortened walk and from the full one share the same scale. Answering false keeps
    // the walk going, so the nearest hit over all its cells wins.
    auto recorre = [&](const CPunto3D& desde, const CPunto3D& hasta) {
        RecorreCeldas(*this, desde, hasta, [&](CSector** entradas, uint16_t n) {
            q.sectores = entradas;
            q.numSectores = n;
            q.t = SIN_PARAMETRO;
            q.borde = nullptr;
            q.sector = nullptr;
            TestCeldaRayo(q);
            if (q.t > SIN_PARAMETRO && (q.borde || q.sector) && q.t < mejor) {
                mejor = q.t;
                sec = q.sector;
                bor = q.borde;
            }
            return false;
        });
    };
    // On the first pass every hit lies where the ray runs between the lowest and the highest floor:
    // the cells of that stretch alone give the same nearest hit. Without one the whole ray is walked
    // again for the outer-edge records.
    bool hecho = false;
    if (!segunda && d.z != 0 && maxZ >= minZ) {
        // With maxZ at 100 and minZ at 0, the stretch goes from (101 - 2000) / -4000 = 0.47475 to
        // (-1 - 2000) / -4000 = 0.50025. The extra unit at both ends keeps hits on the highest and
        // lowest floors inside it.
        float t0 = (maxZ + 1.0f - s.z) / d.z, t1 = (minZ - 1.0f - s.z) / d.z;
        if (t0 > t1) std::swap(t0, t1);
        t0 = std::fmax(t0, 0.0f), t1 = std::fmin(t1, 1.0f);
        if (t0 <= t1) {
            recorre({s.x + t0 * d.x, s.y + t0 * d.y, s.z + t0 * d.z},
                    {s.x + t1 * d.x, s.y + t1 * d.y, s.z + t1 * d.z});
            hecho = sec || bor;
        }
        if (!hecho) {
            // The shortened walk may have filled the edge records. They only give way to better
            // values, so they are emptied before the full walk gathers its own.
            q.tSalida = q.tEntrada = SIN_PARAMETRO;
            q.bordeSalida = q.bordeEntrada = nullptr;
            q.yEntrada = SIN_PARAMETRO;
            q.ySalida = SIN_IMPACTO;
        }
    }
    if (!hecho) recorre(s, e);
    if (sec || bor) {
        CPunto3D p{s.x + mejor * d.x, s.y + mejor * d.y, 0.0f};
        if (sec) {
            p.z = sec->GetAltura(p.x, p.y);
        } else {
            // A hit on a wall is placed at the lower of the two floors, the foot of the wall,
            // while *altura keeps the height at which the ray met it.
            p.z = bor->sector->GetAltura(p.x, p.y);
            if (const CSector* v = bor->GetVecino()) p.z = std::fmin(p.z, v->GetAltura(p.x, p.y));
        }
        *punto = p;
        *sector = sec;
        *borde = bor;
        *parametro = mejor;
        *altura = s.z + mejor * d.z;
        return true;
    }
    // Nothing was hit, so the outer-border records decide: the entry is preferred, and the exit is
    // used only when there is none.
    float t = q.tEntrada;
    CBordeSector* registro = q.bordeEntrada;
    if (!registro) {
        t = q.tSalida;
        registro = q.bordeSalida;
    }
    if (!registro || !registro->sector) return false;
    CSector* x = registro->sector;
    CPunto3D p{s.x + t * d.x, s.y + t * d.y, 0.0f};
    // The recorded point lies on the outer edge of the map, so it is drawn into the sector before
    // its floor height is read.
    x->MovePuntoHaciaCentro(&p.x, &p.y, 0.2f);
    p.z = x->GetAltura(p.x, p.y);
    *punto = p;
    *sector = x;
    *borde = registro;
    *altura = s.z + t * d.z;
    const float den = std::fabs(e.z - s.z);
    *parametro = den > 0 ? std::fabs(*altura - s.z) / den : 0.0f;
    return true;
}

bool CEscenario::PickRayo(const float* cursor, const CProyeccion& camara, CSector** sector, CPunto3D* punto,
                          CBordeSector** borde, float* parametro, float* altura) const {
    *sector = nullptr;
    *borde = nullptr;
    *punto = {0, 0, 0};
    *parametro = SIN_PARAMETRO;
    *altura = 0.0f;
    float t[3], u[3];
    // The same cursor taken at the highest and the lowest floor: if both points share x and y, the
    // view is vertical and the ray passes over a single spot.
    camara.DesTransforma(t, cursor, maxZ);
    camara.DesTransforma(u, cursor, minZ);
    bool hallado = PickRayoCeldas(cursor, camara, sector, punto, borde, parametro, altura, false);
    if (!hallado) {
        if (t[0] != u[0] || t[1] != u[1]) {
            hallado = PickRayoCeldas(cursor, camara, sector, punto, borde, parametro, altura, true);
            if (!hallado) {
                *sector = nullptr;
                *borde = nullptr;
                // The last resort is a point on the scenario's box. The result can then be true
                // with sector and borde both null, so callers must test *sector before using it;
                // the vertical case below may also give true without a sector.
                return CortaCajaEscenario({t[0], t[1], t[2]}, {u[0], u[1], u[2]}, punto);
            }
        } else {
            // A vertical view ray: the floor under it, found even over nothing.
            *sector = GetSectorBajo(t[0], t[1], t[2]);
            *punto = {t[0], t[1], *sector ? (*sector)->GetAltura(t[0], t[1]) : t[2]};
            return true;
        }
    }
    if (*borde) {
        // A border flagged BAJADA is exchanged for its twin, so the sector reported is the one on
        // the other side of it; without a twin the border stays.
        if ((*borde)->HasFlag(FlagBorde::BAJADA) && (*borde)->gemelo) *borde = (*borde)->gemelo;
        *sector = (*borde)->sector;
    }
    if (*sector) {
        // Into the picked sector by 0.2, or by half the way to its centre when nearer.
        CSector* x = *sector;
        const float dx = x->cx - punto->x, dy = x->cy - punto->y;
        const float dist = std::sqrt(dx * dx + dy * dy);
        if (dist > 0) {
            const float paso = dist < 0.2f ? dist * 0.5f : 0.2f;
            punto->x += dx / dist * paso;
            punto->y += dy / dist * paso;
        }
        punto->z = x->GetAltura(punto->x, punto->y);
        // After a floor pick the height has to follow the point just moved. After a border pick it
        // remains the height where the ray passed the wall.
        if (!*borde) *altura = punto->z;
    }
    return true;
}

// Cuts the whole line through a and b with the box, as the parameter is not held between 0 and 1,
// and returns the crossing nearer to a. When it returns false, punto is not written.
bool CEscenario::CortaCajaEscenario(const CPunto3D& a, const CPunto3D& b, CPunto3D* punto) const {
    const float d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const float o[3] = {a.x, a.y, a.z};
    const float mn[3] = {minX, minY, minZ}, mx[3] = {maxX, maxY, maxZ};
    // z max, z min, x max, x min, y max, y min.
    const struct {
        int eje;
        float valor;
    } planos[6] = {{2, maxZ}, {2, minZ}, {0, maxX}, {0, minX}, {1, maxY}, {1, minY}};
    CPunto3D hallados[2];
    int n = 0;
    for (const auto& pl : planos) {
        // A line enters a box once and leaves it once, so two faces are all there is to find.
        if (n == 2) break;
        // A line parallel to this pair of faces never crosses them, and dividing by its zero
        // component would give no usable parameter.
        if (d[pl.eje] == 0) continue;
        const float t = (pl.valor - o[pl.eje]) / d[pl.eje];
        float p[3];
        for (int i = 0; i < 3; i++)
            p[i] = i == pl.eje ? pl.valor : o[i] + t * d[i];
        bool dentro = true;
        // The limits are excluded, so a crossing exactly on an edge of the box belongs to neither
        // of the faces that meet there.
        for (int i = 0; i < 3; i++)
            if (i != pl.eje && !(p[i] > mn[i] && p[i] < mx[i])) dentro = false;
        if (dentro) hallados[n++] = {p[0], p[1], p[2]};
    }
    if (n == 0) return false;
    auto dist2 = [&](const CPunto3D& p) {
        return (p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y) + (p.z - a.z) * (p.z - a.z);
    };
    *punto = n == 2 && dist2(hallados[1]) < dist2(hallados[0]) ? hallados[1] : hallados[0];
    return true;
}

namespace {

// The floor rule at the walker's crossing: the ray, rising dz over the whole walk, must clear the
// higher of the two floors there.
bool PasaSuelo(const CRecorridoSectores& r, const CPunto3D& s, float dz) {
    const float x = s.x + r.t * r.dx, y = s.y + r.t * r.dy;
    const float alto = std::fmax(r.anterior->GetAltura(x, y), r.actual->GetAltura(x, y));
    // Compares slopes instead of heights: with s.z = 0, dz = 100 and t = 0.25 the ray is at 25, so
    // a floor at 30 needs 120 and blocks it, while one at 20 needs 80 and lets it pass. At t = 0
    // there is no slope, and only a step up blocks.
    if (r.t != 0) return !((alto - s.z) / r.t > dz);
    return !(r.actual->GetAltura(x, y) > r.anterior->GetAltura(x, y));
}

} // namespace

bool CEscenario::CastRayoDireccion(const CPunto3D& p, uint32_t rumbo, uint32_t inclinacion, CSector* inicio,
                                   CSector** sector, CPunto3D* punto, CBordeSector** borde) const {
    // The full 32-bit range is one turn, so 0x40000000 is 90 degrees. The product is formed in
    // double because a float could not hold all the angle's bits.
    const double h = double(rumbo) * (2.0 * M_PI / 4294967296.0),
                 v = double(inclinacion) * (2.0 * M_PI / 4294967296.0);
    return CastRayo(p, float(std::cos(h)), float(std::sin(h)), float(std::cos(v)), float(std::sin(v)), inicio,
                    sector, punto, borde);
}

bool CEscenario::CastRayo(const CPunto3D& p, float cosH, float sinH, float cosP, float sinP, CSector* inicio,
                          CSector** sector, CPunto3D* punto, CBordeSector** borde) const {
    if (sector) *sector = nullptr;
    if (borde) *borde = nullptr;
    // The pitch lies strictly between level and a half turn: the ray climbs. Anything else sees nothing.
    if (!(sinP > 0) || !inicio) return true;
    const float w = maxZ + 100.0f;
    // Length needed to climb to w, which is 100 above the highest floor: from z = 0 to w = 500
    // with sinP = 0.5 it is 1000. Heading 0 leads towards -y and a quarter turn towards +x; a
    // pitch beyond a quarter turn makes cosP negative and sends the ray backwards.
    const float k = (w - p.z) / sinP;
    CPunto3D f{p.x + k * sinH * cosP, p.y - k * cosH * cosP, w};
    float dz = w - p.z;
    if (std::fabs(dz) < 0.0001f) {
        dz = 0;
        f.z = p.z;
    }
    CRecorridoSectores r;
    r.Init();
    if (r.Start(p, f, inicio) != 0) return true;
    bool cubierto = false;
    while (r.NextBajando()) {
        // Noted before the floor test, so that after a walk to the end it is known whether any
        // sector on the way lies under a roof.
        if (r.actual->HasFlags(FlagSector::CUBIERTO)) cubierto = true;
        if (!PasaSuelo(r, p, dz)) {
            r.Stop();
            break;
        }
    }
    if (r.parado) {
        CPunto3D q;
        r.GetPuntoCorteRetirado(&q);
        if (punto) *punto = q;
        // The sector the ray was over before the stop is preferred; the current one serves only
        // when there is no earlier one.
        if (sector) *sector = r.anterior ? r.anterior : r.actual;
        if (borde) *borde = r.borde;
        // Stopped at an outer wall the ray leaves the scenario: nothing of it hides the point.
        return r.borde && !r.borde->GetVecino();
    }
    // The walk compares the ray only with the floors it goes through from sector to sector, not
    // with double floors overhead. Those are tried below, but only if a covered sector was entered
    // or the ray rose entirely within a covered start sector.
    if (!cubierto && !(r.actual == inicio && inicio->HasFlags(FlagSector::CUBIERTO))) return true;
    const CPunto3D d{f.x - p.x, f.y - p.y, f.z - p.z};
    for (uint32_t i = 0; i < numDobles; ++i) {
        CSector* o = &dobles[i];
        // The start sector is left out because the ray may begin on its own floor, which would
        // then count as an obstacle.
        if (o == inicio || o->numBordes == 0) continue;
        CPunto2D en;
        const float t = IntersectaRectaSuelo(p, d, o, &en);
        // The first double floor in array order that the ray meets gives the answer, so the point
        // and sector returned need not be those of the nearest one.
        if (t == SIN_PARAMETRO) continue;
        if (punto) *punto = {p.x + t * d.x, p.y + t * d.y, p.z + t * d.z};
        if (sector) *sector = o;
        if (borde) *borde = r.borde;
        return false;
    }
    return true;
}
