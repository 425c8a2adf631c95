// Sector records: containment, moves towards the centre, zones, overlap of two sectors and the
// crossings of a ray with a border's edge and a sector's outline.
#include "Juego/Geometria/CSector.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Geometria/EscritorSectores.h"
#include "utils/Geometria/Solapes.h"

#include <cmath>
#include <cstring>
#include <strings.h>

// Returns 0 for an unknown name, so only *error tells that result apart; it is written on success
// too, and may be null.
int32_t GetBitFlagSector(const char* nombre, bool* error) {
    // Every flag by the name the sector files give it.
    const int32_t bit = GetBitNombreFlagSector(nombre);
    if (error) *error = bit < 0;
    return bit < 0 ? 0 : bit;
}

void CZonaSectores::SetNombre(const char* n) {
    memset(nombre, 0, sizeof(nombre));
    // The array is zeroed first and the copy stops one byte short, so a long name is cut but stays
    // terminated. A null name leaves it empty, yet the zone still counts as in use.
    if (n) strncpy(nombre, n, sizeof(nombre) - 1);
    enUso = 1;
}

// Overwrites the owned pointers without freeing them, so a record that still holds entradas or
// obstaculos has to go through Release first.
void CSector::Init(uint16_t n, CEscenario* esc, uint16_t num) {
    numBordes = n;
    escenario = esc;
    numero = num;
    primerBorde = 0xFFFF;
    bordes = nullptr;
    zonas = 0;
    transferencia = nullptr;
    marca = marca2 = 0;
    ocupacion = 0;
    obstaculos = nullptr;
    subpoligonos = nullptr;
    entradas = nullptr;
    contorno = nullptr;
    velocidadCorriente = 0;
    direccionCorriente = 0;
}

void CSector::ReemplazaFlags(uint64_t f) {
    // Only the low word is copied by those that watch the counter; the marks above it (the sight
    // area's, every pass) would otherwise make every copy stale for nothing.
    const bool copiada = uint32_t(f ^ m_flags) != 0;
    // The comparison above needs the old value, so the assignment comes after it. Changing only
    // bit 40 leaves the low word equal and the counter still; changing bit 3 advances it.
    m_flags = f;
    if (copiada && escenario) ++escenario->versionFlags;
}

void CSector::Release() {
    delete entradas;
    entradas = nullptr;
    ClearObstaculos();
}

void CSector::ClearObstaculos() {
    if (obstaculos) {
        for (uint32_t i = 0; i < obstaculos->GetNum(); ++i)
            delete (*obstaculos)[i];
        delete obstaculos;
        obstaculos = nullptr;
    }
    // Sub-polygons and cut runs belong to the obstacle builder, which releases them before this.
    subpoligonos = nullptr;
    // After Init the count is already set while bordes is still null, hence the test on the
    // pointer.
    for (int32_t i = 0; bordes && i < numBordes; ++i)
        bordes[i].tramos = nullptr;
}

void CSector::ResetMarcas() {
    marca = 0;
    // The entries point at marks kept outside this record, and those are zeroed through them.
    if (entradas)
        for (uint32_t i = 0; i < entradas->GetNum(); ++i)
            *(*entradas)[i] = 0;
    for (int32_t i = 0; bordes && i < numBordes; ++i)
        bordes[i].marca = 0;
}

namespace {

inline float Cruz(float ax, float ay, float bx, float by) {
    return ax * by - ay * bx;
}

} // namespace

// Writes numBordes + 1 points, the last one closing the outline: a triangle fills four. It reads
// bordes[0] unconditionally, so the sector must have at least one border.
void CSector::CopiaContorno(CPunto2D* p) const {
    p[0] = *bordes[0].v0;
    for (int32_t i = 0; i < numBordes; ++i)
        p[i + 1] = *bordes[i].v1;
}

bool CSector::ContainsPunto(float x, float y) const {
    // The box edges count as inside. Written as a negated conjunction, the test also rejects NaN
    // coordinates, which fail every comparison.
    if (!(x >= minX && x <= maxX && y >= minY && y <= maxY) || numBordes == 0) return false;
    if (contorno) return ContienePuntoContorno(contorno, numBordes, x, y);
    // A record outside a built scenario: the outline straight from the borders.
    if (numBordes > MAX_BORDES_SECTOR) return false;
    CPunto2D p[MAX_BORDES_SECTOR + 1];
    CopiaContorno(p);
    return ContienePuntoContorno(p, numBordes, x, y);
}

void CSector::MovePuntoHaciaCentro(float* x, float* y, float paso) const {
    const float dx = cx - *x, dy = cy - *y;
    const float q = dx * dx + dy * dy;
    // A point already at the centre would give a division by zero below; NaN also stops here.
    if (!(q > 0)) return;
    const float dist = std::sqrt(q);
    float mueve = q >= paso ? paso : q / 2;
    // Keeps the point from overshooting the centre: at distance 3 with paso 5, q is 9, the move of
    // 5 is cut to 3 and the point lands on the centre.
    if (mueve > dist) mueve = dist;
    *x += dx / dist * mueve;
    *y += dy / dist * mueve;
}

// Unlike CopiaContorno this leaves the outline open and stops at MAX_BORDES_SECTOR points, so a
// buffer of that size is enough. The return value is the number written.
int32_t CSector::GetContorno(CPunto2D* puntos) const {
    const int32_t n = numBordes < MAX_BORDES_SECTOR ? numBordes : MAX_BORDES_SECTOR;
    for (int32_t i = 0; i < n; ++i)
        puntos[i] = *bordes[i].v0;
    return n;
}

// Zone n is bit n of the 64-bit mask, so zone 3 adds 8 and indices outside 0 to 63 are ignored.
// Bits are only added here, and a failed Resize leaves the mask as it was.
void CSector::MarcaZonaSiSolapa(int32_t zona, const CPoligonoAristas& poligono) {
    if (zona < 0 || zona >= 64 || numBordes == 0) return;
    CPoligonoAristas contorno;
    if (contorno.Resize(numBordes) != 0) return;
    for (int32_t i = 0; i < numBordes; ++i) {
        contorno[i].x = bordes[i].v0->x;
        contorno[i].y = bordes[i].v0->y;
    }
    contorno.Prepare();
    if (IntersectPoligonos(contorno, poligono)) zonas |= 1ull << zona;
}

// Compares coordinates exactly rather than vertex pointers, so separate vertex records at the same
// position count as shared.
bool CSector::CompartenVertice(const CSector& o) const {
    for (int32_t i = 0; i < numBordes; ++i)
        for (int32_t j = 0; j < o.numBordes; ++j)
            if (bordes[i].v0->x == o.bordes[j].v0->x && bordes[i].v0->y == o.bordes[j].v0->y) return true;
    return false;
}

namespace {

// Strict crossing of two edges: m = cross of the directions, both parameters in [0, 1).
bool CruceEstricto(const CPunto2D& a, const CPunto2D& b, const CPunto2D& p0, const CPunto2D& p1, float* s_m,
                   float* m_out) {
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float dx = p1.x - p0.x, dy = p1.y - p0.y;
    const float m = ex * dy - ey * dx;
    // s / m is the position along p0-p1 and r / m the one along a-b. For a (0,0), b (10,0), p0
    // (5,-5), p1 (5,5), m is 100 and both s and r are 50: the edges cross at their middles.
    const float s = ex * (a.y - p0.y) - ey * (a.x - p0.x);
    const float r = dx * (a.y - p0.y) - dy * (a.x - p0.x);
    if (s_m) *s_m = s;
    if (m_out) *m_out = m;
    // Comparing against m avoids the division, and its sign flips the ranges. The excluded far end
    // keeps a crossing at a joint from counting for both edges; parallel edges have m = 0 and
    // never cross.
    if (m > 0) return 0 <= s && s < m && 0 <= r && r < m;
    if (m < 0) return m < s && s <= 0 && m < r && r <= 0;
    return false;
}

} // namespace

bool CSector::SolapaCon(const CSector& o) const {
    bool encontrado = false;
    int toque = -1; // not evaluated yet
    // The shared-corner search is quadratic, so it waits for the first vertex found outside and
    // its answer is kept in toque.
    auto evalua = [&]() {
        if (toque < 0) toque = CompartenVertice(o) ? 1 : 0;
    };
    for (int32_t i = 0; i < o.numBordes && !encontrado; ++i) {
        if (toque != 1 && ContainsPunto(*o.bordes[i].v0))
            encontrado = true;
        else
            evalua();
    }
    for (int32_t i = 0; i < numBordes && !encontrado; ++i) {
        if (toque != 1 && o.ContainsPunto(*bordes[i].v0))
            encontrado = true;
        else
            evalua();
    }
    // Once a shared corner is known no further vertex is tested for containment, so this returns
    // false and the edge crossings are skipped.
    if (toque == 1) return encontrado;
    // Catches outlines that overlap with no vertex inside the other, such as two long rectangles
    // forming a cross.
    for (int32_t i = 0; i < numBordes; ++i) {
        const CBordeSector& e = bordes[(i + numBordes - 1) % numBordes];
        for (int32_t j = 0; j < o.numBordes; ++j) {
            const CBordeSector& f = o.bordes[j];
            if (CruceEstricto(*e.v0, *e.v1, *f.v0, *f.v1, nullptr, nullptr)) return true;
        }
    }
    return encontrado;
}

// Stamps this sector and those touching it, then spreads through neighbours from the sector under
// the centre, and finally scans the dobles. Returns 1 without scenario or borders, otherwise the
// combined results of Add.
int CSector::RecogeVecinos(CArrayPunteros<CSector>& lista) {
    CEscenario* esc = escenario;
    if (!esc || numBordes == 0) return 1;
    StartMarcaSectores(esc);
    const uint32_t sello = esc->selloSectores;
    marca = sello;
    // Direct neighbours and every fan of sectors around each vertex: touching, not covered.
    for (int32_t i = 0; i < numBordes; ++i) {
        CSector* v = bordes[i].GetVecino();
        if (v) v->marca = sello;
        // Turn around the vertex v0 of border i through the twins until the fan closes.
        CBordeSector* b = &bordes[i];
        // A return to a stamped sector normally ends the turn; the limit of 64 steps bounds it
        // when the twins never lead back.
        for (int pasos = 0; pasos < 64; ++pasos) {
            CBordeSector* g = b->gemelo;
            if (!g || !g->sector) break;
            CSector* s = g->sector;
            if (s->marca == sello && s != v && pasos > 0) break;
            s->marca = sello;
            // In s, the border arriving at g->v1 (== b->v0) is the one after g.
            const int32_t k = int32_t(g - s->bordes);
            b = &s->bordes[(k + 1) % s->numBordes];
        }
    }
    CSector* c = esc->GetSectorSinDoble(cx, cy);
    int res = 0;
    if (c) {
        c->marca = sello;
        res |= lista.Add(c);
        // The list is also the queue and grows while it is walked. Entries present before the call
        // would be expanded too.
        for (uint32_t q = 0; q < lista.GetNum(); ++q) {
            CSector* s = lista[q];
            for (int32_t i = 0; i < s->numBordes; ++i) {
                CSector* v = s->bordes[i].GetVecino();
                if (!v || v->marca == sello || v->HasFlags(FlagSector::DOBLE)) continue;
                // Stamped before the overlap test, so a rejected sector is not tested again from
                // another neighbour, and the walk ends.
                v->marca = sello;
                if (SolapaCon(*v)) res |= lista.Add(v);
            }
        }
    }
    for (uint32_t i = 0; i < esc->numDobles; ++i) {
        CSector* o = &esc->dobles[i];
        if (o == this || o->marca == sello || o->numBordes == 0) continue;
        // Only dobles whose centre is strictly lower are taken; equal heights are left out.
        if (o->cz < cz && SolapaCon(*o)) res |= lista.Add(o);
    }
    ResetMarcaSectores();
    return res;
}

// ---- crossings ----

namespace {

// Solves v0 + u·e = s + t·d and returns t, which is negative when the crossing lies behind s. With
// edge (0,0)-(10,0), s (5,2) and d (0,-4), sl is 20 and h is -40, so t is 0.5. A positive lado
// wants s left of the edge, a negative one right, and 0 takes both.
inline float ParamBorde(const CBordeSector* borde, const CPunto2D& s, const CPunto2D& d, int lado) {
    const float ex = borde->v1->x - borde->v0->x, ey = borde->v1->y - borde->v0->y;
    const float wx = s.x - borde->v0->x, wy = s.y - borde->v0->y;
    const float sl = Cruz(ex, ey, wx, wy);
    if (lado != 0) {
        if (std::fabs(sl) < 0.001f) {
            // With s practically on the edge's line, its side is read 0.02·d further back, where
            // the ray came from. The matching side gives a crossing at 0.
            const float s2 = Cruz(ex, ey, wx - 0.02f * d.x, wy - 0.02f * d.y);
            return (lado > 0 ? s2 > 0 : s2 < 0) ? 0.0f : SIN_PARAMETRO;
        }
        if (lado > 0 ? sl <= -0.001f : sl >= 0.001f) return SIN_PARAMETRO;
    }
    const float h = Cruz(ex, ey, d.x, d.y);
    if (h == 0) return SIN_PARAMETRO;
    const float m = Cruz(wx, wy, d.x, d.y);
    const float u = m / h;
    // The margin of 0.01 at both ends keeps a ray through a corner from slipping between two
    // borders by rounding.
    if ((u >= 0 && u <= 1) || (-0.01f < u && u < 1.01f)) return -sl / h;
    return SIN_PARAMETRO;
}

// Only borders whose ends lie on different sides of the ray's line are solved, until a vertex
// falls exactly on that line; from then on each border is tried. The first t >= 0 in border order
// wins, not the smallest. Without one, borde stays null and the last value tried is returned.
template <int Lado>
float CruceSector(const CSector* sector, const CPunto2D& s, const CPunto2D& d, CBordeSector** borde) {
    if (borde) *borde = nullptr;
    if (!sector || sector->numBordes == 0) return SIN_PARAMETRO;
    auto lado = [&](const CPunto2D* v) { return Cruz(d.x, d.y, v->x - s.x, v->y - s.y); };
    float l0 = lado(sector->bordes[0].v0);
    bool ref = l0 >= 0;
    bool enLinea = l0 == 0;
    float ultimo = SIN_PARAMETRO;
    for (int32_t i = 0; i < sector->numBordes; ++i) {
        CBordeSector* b = &sector->bordes[i];
        const float l1 = lado(b->v1);
        const bool s1 = l1 >= 0;
        if (enLinea || s1 != ref) {
            const float t = ParamBorde(b, s, d, Lado);
            ultimo = t;
            if (t >= 0) {
                if (borde) *borde = b;
                return t;
            }
            ref = s1;
        }
        if (l1 == 0) enLinea = true;
    }
    return ultimo;
}

} // namespace

float GetParamSalidaBorde(const CBordeSector* b, const CPunto2D& s, const CPunto2D& d) {
    return ParamBorde(b, s, d, 1);
}
float GetParamEntradaBorde(const CBordeSector* b, const CPunto2D& s, const CPunto2D& d) {
    return ParamBorde(b, s, d, -1);
}
float GetParamCruceBorde(const CBordeSector* b, const CPunto2D& s, const CPunto2D& d) {
    return ParamBorde(b, s, d, 0);
}

float GetSalidaSector(const CSector* sector, const CPunto2D& s, const CPunto2D& d, CBordeSector** borde) {
    return CruceSector<1>(sector, s, d, borde);
}
float GetEntradaSector(const CSector* sector, const CPunto2D& s, const CPunto2D& d, CBordeSector** borde) {
    return CruceSector<-1>(sector, s, d, borde);
}

bool GetPuntoMedioCruce(const CPunto2D& p0, const CPunto2D& p1, const CSector* sector, CPunto2D* medio) {
    CPunto2D cortes[2];
    int n = 0;
    const float dx = p1.x - p0.x, dy = p1.y - p0.y;
    for (int32_t i = 0; sector && i < sector->numBordes && n < 2; ++i) {
        const CBordeSector& b = sector->bordes[i];
        float s, m;
        // A strict crossing implies a nonzero m, so the division is defined.
        if (CruceEstricto(*b.v0, *b.v1, p0, p1, &s, &m)) cortes[n++] = {p0.x + s / m * dx, p0.y + s / m * dy};
    }
    // Fewer than two crossings: any point of the segment inside the sector serves; take the
    // middle of what was found, or the middle of the segment.
    if (n == 2)
        *medio = {(cortes[0].x + cortes[1].x) / 2, (cortes[0].y + cortes[1].y) / 2};
    else if (n == 1)
        *medio = {(cortes[0].x + p0.x) / 2, (cortes[0].y + p0.y) / 2};
    else
        *medio = {(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
    // medio is written in every case, even for a null sector; true means it lies midway between
    // two real crossings, such as (4,0) for cuts at (2,0) and (6,0).
    return n == 2;
}
