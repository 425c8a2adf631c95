// The engines' footprint tests against the scenario: a step that would take the footprint onto sectors
// the engine may not use slides along the wall it met (point, circle and polygon footprints), and a
// vehicle's step turns along a rub line that its outline scrapes.
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CLineaRoce.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/RanurasColision.h"
#include "Juego/Objetos/CBicho.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The scenario tests take a filter without context; the engine's filter is handed to them through
// this slot, saved and restored around each use so that nested tests of other engines keep theirs.
bool (*g_filtroActivo)(const CSector*) = nullptr;
// An empty slot accepts every sector, so a test run without a filter sees the whole scenario.
bool FiltroActivo(CSector* s) {
    return !g_filtroActivo || g_filtroActivo(s);
}
// Scope guard for the slot: the constructor remembers the filter in force and the destructor puts
// it back on every way out, early returns included. Copying is barred because a second destructor
// would restore the slot at the wrong time.
class CFiltroEnUso {
public:
    explicit CFiltroEnUso(bool (*f)(const CSector*)) : m_anterior(g_filtroActivo) { g_filtroActivo = f; }
    ~CFiltroEnUso() { g_filtroActivo = m_anterior; }
    CFiltroEnUso(const CFiltroEnUso&) = delete;
    CFiltroEnUso& operator=(const CFiltroEnUso&) = delete;

private:
    bool (*m_anterior)(const CSector*);
};
// Takes the filter from the engine passed as context, not from the slot, so it works with no
// CFiltroEnUso alive. The context must point to a CMotor.
bool FiltroFloodMotor(CSector* s, void* motor) {
    auto f = static_cast<CMotor*>(motor)->m_filtroSector;
    return !f || f(s);
}

CPunto3D Posicion(const CRegistroMovimiento* r) {
    return {r->pos[0], r->pos[1], r->pos[2]};
}

// Turns a heading one degree towards a bearing: down when the bearing lies below it, else up.
uint32_t UnGradoHacia(uint32_t angulo, uint32_t rumbo) {
    // The headings are unsigned and wrap round the full turn. Equal headings give a difference of
    // 0 and so still step one degree up.
    return DiferenciaRumbo(rumbo, angulo) < 0 ? angulo - GRADO_BINARIO : angulo + GRADO_BINARIO;
}

// Where the circle (c, r) cuts the segment a-b, parameters 0 to 1 along it.
int CortesCirculo(const CPunto2D& a, const CPunto2D& b, const CPunto2D& c, float r, CPunto2D* puntos) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double fx = double(a.x) - c.x, fy = double(a.y) - c.y;
    // Coefficients of the quadratic in t for the point a + t(b - a) lying on the circle. With a
    // (0,0), b (10,0), c (5,0) and r 3 they are 100, -100 and 16, disc is 3600, t is 0.2 and 0.8,
    // and the cuts are (2,0) and (8,0).
    const double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - double(r) * r;
    // A segment without length would divide by zero below.
    if (A <= 0) return 0;
    const double disc = B * B - 4 * A * C;
    if (disc < 0) return 0;
    const double raiz = std::sqrt(disc);
    int n = 0;
    for (double t : {(-B - raiz) / (2 * A), (-B + raiz) / (2 * A)}) {
        // Cuts beyond the ends of the segment are dropped. A tangent circle gives the same t
        // twice, and only the first is kept. The caller's array needs room for two points.
        if (t < 0 || t > 1 || (n == 1 && disc == 0)) continue;
        puntos[n++] = {float(a.x + t * dx), float(a.y + t * dy)};
    }
    return n;
}

} // namespace

// Picks the test by footprint type. The circle and polygon tests use the shape and the record's
// sector without checking them, so the checks here must come first.
bool CMotor::TestMovimientoForma(CRegistroMovimiento* r) {
    CForma* forma = m_pBicho ? m_pBicho->GetVolumenColision() : nullptr;
    if (!r || !r->sector || !forma || !m_pBicho->GetSector()) return false;
    switch (forma->tipo) {
    case CForma::TIPO_PUNTO:
        return TestMovimientoPuntoFiltro(r, true);
    case CForma::TIPO_CILINDRO:
        return TestMovimientoCirculo(r);
    case CForma::TIPO_POLIGONO:
        return TestMovimientoPoligono(r);
    default:
        return false;
    }
}

// The point test with no sector filter, whatever the footprint of the object.
bool CMotor::TestMovimientoPunto(CRegistroMovimiento* r) {
    if (!r || !m_pBicho || !m_pBicho->GetSector()) return false;
    return TestMovimientoPuntoFiltro(r, false);
}

// Tests the straight step from the object's position. A clear step returns true with the record
// untouched; a blocked one is replaced by a slide, and the record is written only once the slide
// has passed too.
bool CMotor::TestMovimientoPuntoFiltro(CRegistroMovimiento* r, bool conFiltro) {
    CSector* inicio = m_pBicho->GetSector();
    const CEscenario* esc = inicio->escenario;
    if (!esc) return false;
    // Without a filter the slot is set to null rather than left alone, so a filter set further out
    // does not leak into this test.
    CFiltroEnUso filtro(conFiltro ? m_filtroSector : nullptr);
    const CPunto3D o = m_pBicho->GetPunto();
    CSector* alcanzado = nullptr;
    CBordeSector* borde = nullptr;
    if (esc->TestMovimientoSinImpacto(o, Posicion(r), inicio, m_limiteAltura1, m_limiteAltura2, FiltroActivo,
                                      &alcanzado, nullptr, &borde, m_pBicho))
        return true;
    if (!borde || !alcanzado) return false;
    // Slide: the wanted point dropped on the wall's line, then pulled back into the sector reached.
    const CPunto2D a = *borde->v0, b = *borde->v1;
    const float vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
    // Share of the way along the wall, not clamped to its ends. For a wall from (0,0) to (10,0)
    // and a wanted point (4,-2), u is 0.4 and the point drops to (4,0). A wall without length uses
    // its first vertex.
    const float u = l2 > 0 ? ((r->pos[0] - a.x) * vx + (r->pos[1] - a.y) * vy) / l2 : 0.0f;
    CPunto3D q{a.x + u * vx, a.y + u * vy, 0};
    alcanzado->MovePuntoHaciaCentro(q, 0.2f);
    // The height is read after the pull, since it must belong to the final x and y.
    q.z = alcanzado->GetAltura(q.x, q.y);
    CSector* final = nullptr;
    // The slid point can lie behind another wall, so the whole step is tested again from the
    // starting point. There is no second slide.
    if (!esc->TestMovimientoSinImpacto(o, q, inicio, m_limiteAltura1, m_limiteAltura2, FiltroActivo, &final,
                                       nullptr, nullptr, m_pBicho) ||
        !final)
        return false;
    r->pos[0] = q.x;
    r->pos[1] = q.y;
    r->pos[2] = q.z;
    r->sector = final;
    // The turn starts from the object's present heading, not from the one in the record, and goes
    // one degree towards the slide.
    r->angulo = UnGradoHacia(m_pBicho->GetAngulo(), RumboVector(q.x - o.x, q.y - o.y));
    return true;
}

// Pushes the circle clear of the border found near it, then asks whether the new place is free.
// The record's position and sector are overwritten before that last check, so a false result can
// leave them changed.
bool CMotor::TestMovimientoCirculo(CRegistroMovimiento* r) {
    CForma* forma = m_pBicho->GetVolumenColision();
    CEscenario* esc = r->sector->escenario;
    if (!esc) return false;
    StartMarcaBordes(esc);
    CBordeSector* borde = nullptr;
    if (!FindBordeCercanoCirculo(forma, Posicion(r), r->sector, FiltroFloodMotor, this, &borde,
                                 m_limiteAltura1))
        return false;
    const CPunto2D a = *borde->v0, b = *borde->v1;
    const float vx = b.x - a.x, vy = b.y - a.y, l = std::sqrt(vx * vx + vy * vy);
    if (!(l > 0)) return false;
    // The left normal points into the border's own sector; the circle is pushed to the side it may use.
    const CPunto2D n{-vy / l, vx / l};
    const CSector* mas = borde->GetVecino();
    // The extra 0.1 keeps the circle from ending exactly in touch with the wall.
    const float d = forma->radio + 0.1f;
    // With a wall from (0,0) to (10,0), a radius of 1.9 and a wanted point (4,-1), the centre goes
    // to (4,2) if the neighbour is missing or refused, and to (4,-2) if the engine may use it.
    const float desplazamiento = mas && FiltroFloodMotor(const_cast<CSector*>(mas), this) ? -d : d;
    const CPunto3D o = m_pBicho->GetPunto();
    const float u = ((r->pos[0] - a.x) * vx + (r->pos[1] - a.y) * vy) / (l * l);
    CPunto2D q;
    // Strictly between the ends the circle slides along the wall; otherwise the nearer end acts as
    // a post.
    if (u > 0 && u < 1) {
        q = {a.x + u * vx + desplazamiento * n.x, a.y + u * vy + desplazamiento * n.y};
        const uint32_t rumbo = RumboVector(q.x - o.x, q.y - o.y);
        // Headings within two degrees of the slide are left alone, so the engine does not keep
        // correcting around it.
        if (std::abs(int64_t(DiferenciaRumbo(rumbo, m_pBicho->GetAngulo()))) > int64_t(2 * GRADO_BINARIO))
            r->angulo = UnGradoHacia(r->angulo, rumbo);
    } else {
        const CPunto2D e = u <= 0 ? a : b;
        const float wx = r->pos[0] - e.x, wy = r->pos[1] - e.y, wl = std::sqrt(wx * wx + wy * wy);
        // Places the centre at distance d from the end, in the direction of the wanted point. With
        // the end at (0,0), d 2 and a wanted point (-0.6,0.8), it goes to (-1.2,1.6). A wanted
        // point exactly on the end has no direction, and the end itself is used.
        q = wl > 0 ? CPunto2D{e.x + d * wx / wl, e.y + d * wy / wl} : e;
    }
    r->pos[0] = q.x;
    r->pos[1] = q.y;
    // The sector is found by walking from the object's own sector to the new centre; if that
    // yields none, the step fails.
    r->sector = esc->GetSectorRecorrido({o.x, o.y}, q, m_pBicho->GetSector());
    return r->sector && ranuras::IsPosicionLibre(this, r);
}

namespace {

// The turns that would lay an outline edge along a wall it crosses (a border towards a sector the
// engine may not use, or an outer edge), smallest first, each one degree past the alignment.
std::vector<int32_t> GirosAlineacion(const CPoligonoAristas& contorno, CSector* sector, CMotor* motor) {
    std::vector<int32_t> giros;
    CArrayPunteros<CSector> lista(10);
    RecogeSectoresBajoPoligono(contorno, sector, lista, nullptr);
    const int32_t n = contorno.GetNum();
    for (uint32_t k = 0; k < lista.GetNum(); ++k) {
        CSector* s = lista[k];
        for (int32_t i = 0; i < s->numBordes; ++i) {
            const CBordeSector& b = s->bordes[i];
            const CSector* v = b.GetVecino();
            // A border towards a sector the engine may use is no wall for it.
            if (v && FiltroFloodMotor(const_cast<CSector*>(v), motor)) continue;
            for (int32_t j = 0; j < n; ++j) {
                const CPunto2D p0{contorno[j].x, contorno[j].y};
                // The modulo joins the last corner to the first and so closes the outline.
                const CPunto2D p1{contorno[(j + 1) % n].x, contorno[(j + 1) % n].y};
                if (!CruzanSegmentos(p0, p1, *b.v0, *b.v1)) continue;
                const uint32_t arista = RumboVector(p1.x - p0.x, p1.y - p0.y);
                int32_t giro = DiferenciaRumbo(RumboVector(b.v1->x - b.v0->x, b.v1->y - b.v0->y), arista);
                // Either way along the wall lines the edge up; the nearer one is taken.
                if (giro > int32_t(0x40000000) || giro < -int32_t(0x40000000))
                    giro = int32_t(uint32_t(giro) + 0x80000000u);
                giro += giro < 0 ? -int32_t(GRADO_BINARIO) : int32_t(GRADO_BINARIO);
                giros.push_back(giro);
            }
        }
    }
    // The widening to 64 bits keeps the absolute value of the lowest 32-bit number from
    // overflowing. Equal sizes stay in the order they were found.
    std::stable_sort(giros.begin(), giros.end(),
                     [](int32_t x, int32_t y) { return std::abs(int64_t(x)) < std::abs(int64_t(y)); });
    return giros;
}

// Tries the alignment turns at the point in order; true with the heading of the first that the engine
// accepts.
bool PruebaGiros(CMotor* motor, CForma* forma, const CPoligonoAristas& contorno, const CPunto3D& p,
                 CSector* s, uint32_t* angulo) {
    for (int32_t giro : GirosAlineacion(contorno, s, motor)) {
        // Each turn is added to the heading the outline was built with, so the caller must pass
        // that heading in. It stays unchanged unless a turn is accepted.
        const uint32_t a = *angulo + uint32_t(giro);
        if (ranuras::TestFormaEnSectores(motor, forma, p, s, a)) {
            *angulo = a;
            return true;
        }
    }
    return false;
}

// A spot on a border where the cut-off corner could come to rest. The turn that takes it there is
// filled in once all candidates are collected.
struct CCandidato {
    CPunto2D punto;
    CBordeSector* borde;
    int32_t giro;
};

} // namespace

// Chooses by the number of corners cut off: none tries the place as it is and then the alignment
// turns, one slides, two or more refuse the step. The record is written only at the end, so a
// refusal leaves it as it was.
bool CMotor::TestMovimientoPoligono(CRegistroMovimiento* r) {
    CForma* forma = m_pBicho->GetVolumenColision();
    CEscenario* esc = r->sector->escenario;
    if (!esc) return false;
    // Must stay alive to the end of the method: DeslizaPoligono reads the slot through
    // FiltroActivo without setting it.
    CFiltroEnUso filtro(m_filtroSector);
    const CPunto3D p = Posicion(r);
    CPoligonoAristas contorno;
    GetPoligonoMundoEscalado(contorno, forma, p, r->angulo, 1.0f);
    const int32_t n = contorno.GetNum();
    if (n < 3) return false;

    // The corners the scenario cuts off from the placement point.
    int32_t cortadas = 0, esquina = -1;
    CSector* mas = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        CBordeSector* borde = nullptr;
        const CPunto3D c{contorno[i].x, contorno[i].y, p.z};
        // Each corner is tested from the placement point at the same height, not along the path of
        // the step.
        if (esc->TestMovimientoSinImpacto(p, c, r->sector, m_limiteAltura1, m_limiteAltura2, FiltroActivo,
                                          nullptr, nullptr, &borde, m_pBicho))
            continue;
        cortadas++;
        esquina = i;
        // Null here means that the corner met an outer border, which sends DeslizaPoligono down
        // its other branch.
        mas = borde ? borde->GetVecino() : nullptr;
    }
    if (cortadas >= 2) return false;

    CPunto3D punto = p;
    uint32_t angulo = r->angulo;
    CSector* sector = r->sector;
    bool ok;
    if (cortadas == 0)
        ok = ranuras::TestFormaEnSectores(this, forma, p, sector, angulo) ||
             PruebaGiros(this, forma, contorno, p, sector, &angulo);
    else
        ok = DeslizaPoligono(r, contorno, esquina, mas, &punto, &angulo, &sector);
    if (!ok || !sector) return false;
    // Whichever way the place was found, the heading may not end more than ten degrees from the
    // object's present one.
    if (std::abs(int64_t(DiferenciaRumbo(angulo, m_pBicho->GetAngulo()))) > int64_t(10 * GRADO_BINARIO))
        return false;
    r->pos[0] = punto.x;
    r->pos[1] = punto.y;
    r->pos[2] = sector->GetAltura(punto.x, punto.y);
    r->angulo = angulo;
    r->sector = sector;
    return true;
}

bool CMotor::DeslizaPoligono(CRegistroMovimiento* r, const CPoligonoAristas& contorno, int32_t esquina,
                             CSector* mas, CPunto3D* punto, uint32_t* angulo, CSector** sector) {
    CForma* forma = m_pBicho->GetVolumenColision();
    CEscenario* esc = r->sector->escenario;
    const CPunto3D p = Posicion(r);
    const CPunto2D c{contorno[esquina].x, contorno[esquina].y};
    // A turn about the placement point keeps the corner at this distance, so it can only come to
    // rest on borders that meet this circle.
    const float rho2 = (c.x - p.x) * (c.x - p.x) + (c.y - p.y) * (c.y - p.y), rho = std::sqrt(rho2);
    const CPunto2D centro{p.x, p.y};

    // Points on borders at the corner's distance from the placement point, each with its border.
    std::vector<CCandidato> candidatos;
    CPunto2D cortes[2];
    auto AnadeCortes = [&](CBordeSector* b) {
        const int k = CortesCirculo(*b->v0, *b->v1, centro, rho, cortes);
        for (int i = 0; i < k; ++i)
            candidatos.push_back({cortes[i], b, 0});
    };
    if (mas) {
        for (int32_t i = 0; i < mas->numBordes; ++i) {
            CBordeSector* b = &mas->bordes[i];
            const CPunto2D v = *b->v0;
            const float d2 = (v.x - p.x) * (v.x - p.x) + (v.y - p.y) * (v.y - p.y);
            // Compares squared distances: with rho 10, a vertex passes if its square lies between
            // 99.84 and 100.16. Only borders with a neighbour that the engine can cross count.
            if (!b->GetVecino() || !ranuras::IsBordeTransitable(this, b) || !(std::fabs(d2 - rho2) < 0.16f))
                continue;
            if (!esc->IsLineaLibre(p, {v.x, v.y, p.z}, r->sector, m_limiteAltura1, m_limiteAltura2, nullptr,
                                   nullptr, nullptr))
                continue;
            candidatos.push_back({v, b, 0});
            break;
        }
        // With no fitting vertex, the circle is cut with the borders of the usable sectors around,
        // leaving out those whose mean height is 30 or more above the placement point.
        if (candidatos.empty()) {
            CArrayPunteros<CSector> lista(10);
            esc->rejilla.RecogeSectores(p.x, p.y, rho, r->sector, lista);
            for (uint32_t k = 0; k < lista.GetNum(); ++k) {
                CSector* s = lista[k];
                if (!FiltroActivo(s)) continue;
                for (int32_t i = 0; i < s->numBordes; ++i) {
                    CBordeSector* b = &s->bordes[i];
                    const float media =
                        0.5f * (s->GetAltura(b->v0->x, b->v0->y) + s->GetAltura(b->v1->x, b->v1->y));
                    if (media < p.z + 30.0f) AnadeCortes(b);
                }
            }
        }
    } else {
        CArrayPunteros<CSector> lista(10);
        RecogeSectoresBajoPoligono(contorno, r->sector, lista, nullptr);
        // Must come before the loop, which skips borders carrying the current stamp. The stamp
        // keeps a border from being cut twice.
        StartMarcaBordes(esc);
        for (uint32_t k = 0; k < lista.GetNum(); ++k) {
            CSector* s = lista[k];
            if (!FiltroActivo(s)) continue;
            for (int32_t i = 0; i < s->numBordes; ++i) {
                CBordeSector* b = &s->bordes[i];
                if (b->GetVecino() || b->marca == esc->selloBordes) continue;
                b->marca = esc->selloBordes;
                AnadeCortes(b);
            }
        }
    }

    // Smallest turn first; a corner that may not scrape that way skips the candidate.
    const uint32_t rumboEsquina = RumboVector(c.x - p.x, c.y - p.y);
    // Both bearings are taken from the placement point, so their difference is the turn that
    // brings the corner there: from 30 to 25 degrees is -5.
    for (CCandidato& k : candidatos)
        k.giro = DiferenciaRumbo(RumboVector(k.punto.x - p.x, k.punto.y - p.y), rumboEsquina);
    std::stable_sort(candidatos.begin(), candidatos.end(), [](const CCandidato& x, const CCandidato& y) {
        return std::abs(int64_t(x.giro)) < std::abs(int64_t(y.giro));
    });
    for (const CCandidato& k : candidatos) {
        if (!(k.giro < 0 ? forma->PuedeArrascarAntihorario(esquina) : forma->PuedeArrascarHorario(esquina)))
            continue;
        const CBordeSector* b = k.borde;
        const float vx = b->v1->x - b->v0->x, vy = b->v1->y - b->v0->y, l = std::sqrt(vx * vx + vy * vy);
        if (!(l > 0)) continue;
        // Moves off the border by 0.4, into its own sector if there is no neighbour or the engine
        // may use that sector, otherwise to the far side.
        const float signo = !b->GetVecino() || FiltroActivo(b->sector) ? 0.4f : -0.4f;
        const CPunto2D off{-vy / l * signo, vx / l * signo};
        const CPunto3D w{p.x + off.x, p.y + off.y, p.z};
        CSector* sw = esc->GetSectorRecorrido(centro, {w.x, w.y}, r->sector);
        // The corner gets the same offset as the placement point, so the outline is moved without
        // changing shape.
        const float lx = k.punto.x + off.x, ly = k.punto.y + off.y;
        const CPunto3D llegada{lx, ly, b->sector->GetAltura(lx, ly)};
        if (!sw || !esc->TestMovimientoSinImpacto(w, llegada, sw, m_limiteAltura1, m_limiteAltura2,
                                                  FiltroActivo, nullptr, nullptr, nullptr, m_pBicho))
            continue;
        const uint32_t a = r->angulo + uint32_t(k.giro);
        // The first candidate to get this far decides. If the shape does not fit there, the slide
        // fails without trying larger turns or the alignment turns.
        if (!ranuras::TestFormaEnSectores(this, forma, w, sw, a)) return false;
        *punto = w;
        *angulo = a;
        *sector = sw;
        return true;
    }
    *punto = p;
    *angulo = r->angulo;
    *sector = r->sector;
    // Reached when no candidate passed the checks. The heading was just reset to the record's
    // because the outline was built with it.
    return PruebaGiros(this, forma, contorno, p, r->sector, angulo);
}

// Changes only the heading of the record, and the first line that qualifies ends the search. The
// output heading is set before any check, so it is valid on every return; without a record it is
// the previous heading.
void CMotor::AlineaConParedes(CRegistroMovimiento* r, uint32_t anguloPrevio, uint32_t* salida) {
    CForma* forma = m_pBicho ? m_pBicho->GetVolumenColision() : nullptr;
    if (salida) *salida = r ? r->angulo : anguloPrevio;
    if (!r || !r->sector || !r->sector->escenario || !forma || forma->tipo != CForma::TIPO_POLIGONO) return;
    const CPunto3D p = Posicion(r);
    CPoligonoAristas contorno;
    GetPoligonoMundoEscalado(contorno, forma, p, r->angulo, 1.0f);
    const int32_t n = contorno.GetNum();
    if (n < 3) return;
    CArrayPunteros<CLineaRoce> lineas(8);
    r->sector->escenario->rejilla.RecogeLineas(p.x, p.y, forma->GetRadio(), lineas);
    // The direction of travel: the step's own when it moves, else the previous heading.
    const uint32_t marcha = (r->dx != 0 || r->dy != 0) ? RumboVector(r->dx, r->dy) : anguloPrevio;
    for (uint32_t k = 0; k < lineas.GetNum(); ++k) {
        const CLineaRoce* l = lineas[k];
        if (!l->bConstruida) continue;
        const float arriba = std::max(l->p0.z, l->p1.z), abajo = std::min(l->p0.z, l->p1.z);
        // The line's height range must overlap the body: with the base at 0 and a height of 50, a
        // line from 20 to 30 counts and one from 60 to 70 does not.
        if (!(arriba >= p.z && p.z + forma->altura > abajo)) continue;
        // One corner must poke through the line: the outline crosses it and only that corner lies beyond.
        const CPunto2D a{l->p0.x, l->p0.y}, b{l->p1.x, l->p1.y};
        const float lx = b.x - a.x, ly = b.y - a.y;
        // The sign tells the side of the line. For a line from (0,0) to (10,0), a centre at (5,-3)
        // gives -30 and a corner at (5,1) gives 10, so that corner is beyond.
        const float ladoCentro = lx * (p.y - a.y) - ly * (p.x - a.x);
        int32_t cruces = 0, fuera = 0, esquina = -1;
        for (int32_t i = 0; i < n; ++i) {
            const CPunto2D c0{contorno[i].x, contorno[i].y},
                c1{contorno[(i + 1) % n].x, contorno[(i + 1) % n].y};
            if (CruzanSegmentos(c0, c1, a, b)) cruces++;
            const float lado = lx * (c0.y - a.y) - ly * (c0.x - a.x);
            if ((lado > 0) != (ladoCentro > 0)) {
                fuera++;
                esquina = i;
            }
        }
        // The side test treats the line as endless, so a real crossing is needed as well to know
        // that the outline meets the segment itself.
        if (cruces == 0 || fuera != 1) continue;
        uint32_t pared = RumboVector(lx, ly);
        // A line has two directions; the one nearer to the travel is kept, which leaves at most 90
        // degrees between them.
        if (std::abs(int64_t(DiferenciaRumbo(pared, marcha))) > 0x40000000) pared += 0x80000000u;
        // Above 75 degrees the vehicle is running into the line rather than scraping along it.
        if (std::abs(int64_t(DiferenciaRumbo(pared, marcha))) > int64_t(GradosABinario(75.0f))) continue;
        const int32_t dif = DiferenciaRumbo(pared, r->angulo);
        if (std::abs(int64_t(dif)) > int64_t(GradosABinario(30.0f))) continue;
        if (!(dif < 0 ? forma->PuedeArrascarAntihorario(esquina) : forma->PuedeArrascarHorario(esquina)))
            continue;
        // Goes one degree past parallel: heading 80 and wall 90 give 91. Negative turns rely on
        // unsigned wrap-around.
        r->angulo += uint32_t(dif) + (dif < 0 ? uint32_t(-int32_t(GRADO_BINARIO)) : GRADO_BINARIO);
        if (salida) *salida = r->angulo;
        return;
    }
}
