// The sector grid: insertion by outline contact, the point lookups and the collections.
#include "Juego/Geometria/CRejillaSectores.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CLineaRoce.h"
#include "Juego/Geometria/CSector.h"
#include "utils/Geometria/Solapes.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// (int)(v) >> 6 for the cell rule, with v known to lie in a sane range.
inline int32_t CeldaDeDistancia(float v) {
    // The cast drops the fraction and the shift rounds down: 130.5 gives cell 2 and -5 gives cell
    // -1, while an offset between -1 and 0 still lands in cell 0. Callers test DistanciaValida
    // first or clamp the point.
    return int32_t(v) >> CRejillaSectores::DESPLAZAMIENTO;
}

// The box test before the outline test, here where it can be inlined: most candidates stop at it.
inline bool Contiene(const CSector* s, float x, float y) {
    return x >= s->minX && x <= s->maxX && y >= s->minY && y <= s->maxY && s->ContainsPunto(x, y);
}

// Distances outside this range would overflow the integer conversion of the cell rule.
inline bool DistanciaValida(float v) {
    // A NaN fails both comparisons, so it counts as out of range as well.
    return v > -1073741824.0f && v < 1073741824.0f;
}

} // namespace

void CRejillaSectores::CalculaDimensiones(float x0, float y0, float x1, float y1, int32_t* columnas,
                                          int32_t* filas) {
    *columnas = *filas = 0;
    // One unit is added to each side and one cell to each count, so a point on the far bound has a
    // cell. Bounds 0 to 100 give 101, or 2 columns; 0 to 127 give 128, or 3 columns.
    const float w = x1 + 1 - x0, h = y1 + 1 - y0;
    if (!DistanciaValida(w) || !DistanciaValida(h)) return;
    const int32_t iw = int32_t(w), ih = int32_t(h);
    // Bounds reversed by two units or more end here with both counts at zero, which the callers
    // take as no grid.
    if (iw < 0 || ih < 0) return;
    *columnas = (iw >> DESPLAZAMIENTO) + 1;
    *filas = (ih >> DESPLAZAMIENTO) + 1;
}

void CRejillaSectores::InitLimites(float x0, float y0, float x1, float y1, CSector** compartido) {
    m_minX = x0;
    m_minY = y0;
    m_maxX = x1;
    m_maxY = y1;
    CalculaDimensiones(x0, y0, x1, y1, &m_columnas, &m_filas);
    m_compartido = compartido;
    // Without a shared block each cell allocates and owns its list; with one, the cells point into
    // it and Free releases it as a whole.
    m_propietaria = compartido == nullptr;
}

int CRejillaSectores::CreaTablasVacias(int32_t columnas, int32_t filas) {
    if (columnas <= 0 || filas <= 0 || int64_t(columnas) * filas > MAX_CELDAS) return 1;
    const size_t n = size_t(columnas) * size_t(filas);
    m_celdas = new (std::nothrow) CCeldaRejilla[n];
    m_lineas = new (std::nothrow) CCeldaRejilla[n];
    // The two tables exist together or not at all; delete[] on the one that came back null does
    // nothing.
    if (!m_celdas || !m_lineas) {
        delete[] m_celdas;
        delete[] m_lineas;
        m_celdas = m_lineas = nullptr;
        return 1;
    }
    // The tables keep their own counts, and indexing goes by these and not by m_columnas and
    // m_filas, which describe the bounds.
    m_columnasTabla = m_columnasLineas = columnas;
    m_filasTabla = m_filasLineas = filas;
    return 0;
}

int64_t CRejillaSectores::CuentaCeldas(float x0, float y0, float x1, float y1) {
    int32_t columnas, filas;
    CalculaDimensiones(x0, y0, x1, y1, &columnas, &filas);
    return int64_t(columnas) * filas;
}

int CRejillaSectores::Init(float x0, float y0, float x1, float y1) {
    // Free must run before InitLimites, which overwrites m_propietaria and m_compartido, the two
    // members that tell how the old lists are released.
    Free();
    InitLimites(x0, y0, x1, y1, nullptr);
    if (CreaTablasVacias(m_columnas, m_filas) != 0) return 1;
    for (int64_t i = 0; i < int64_t(m_columnas) * m_filas; ++i)
        m_celdas[i].num = 0; // an empty list that grows on the first insertion
    return 0;
}

void CRejillaSectores::LiberaTabla(CCeldaRejilla*& celdas, int32_t n, bool propietaria) {
    if (!celdas) return;
    // When the lists are slices of the shared block, freeing them one by one would hand the
    // allocator pointers it never gave out.
    if (propietaria)
        for (int32_t i = 0; i < n; ++i)
            FreeMemoria(celdas[i].entradas);
    delete[] celdas;
    celdas = nullptr;
}

void CRejillaSectores::SueltaCompacta() {
    // The locator is built from the cell lists, so whatever changes those lists drops it first;
    // otherwise Busca would answer from the old ones.
    m_localizador.Free();
}

int CRejillaSectores::Compacta() {
    SueltaCompacta();
    if (!m_celdas) return 1;
    // The farthest offsets a clamped point reaches, as the lookups take them.
    const float ax = m_maxX - m_minX, ay = m_maxY - m_minY;
    // The offsets are converted to integers in the call below, so they are checked first.
    if (!DistanciaValida(ax) || !DistanciaValida(ay)) return 1;
    return m_localizador.Build(m_celdas, m_columnasTabla, m_filasTabla, m_minX, m_minY,
                               std::max(int32_t(ax), 0), std::max(int32_t(ay), 0));
}

void CRejillaSectores::Free() {
    SueltaCompacta();
    // This needs the ownership flag as it was, so the flag is reset only afterwards. Line lists
    // are always the grid's own, even when the sector lists are shared.
    LiberaTabla(m_celdas, m_columnasTabla * m_filasTabla, m_propietaria);
    LiberaTabla(m_lineas, m_columnasLineas * m_filasLineas, true);
    FreeMemoria(m_compartido);
    m_compartido = nullptr;
    m_propietaria = true;
    m_entradas = 0;
    m_columnasTabla = m_filasTabla = m_columnasLineas = m_filasLineas = 0;
}

int CRejillaSectores::AddEnCelda(CCeldaRejilla& celda, void* item, uint16_t paso) {
    // A count of 0xFFFF marks a cell without a list; the first insertion turns it into an empty
    // one.
    if (celda.num == 0xFFFF) celda.num = 0;
    // The list grows by paso entries when full: with 4, the first item allocates room for 4 and
    // the fifth moves the list to room for 8. The old list is freed, so the cell must own it.
    if (!celda.entradas || celda.num >= celda.capacidad) {
        const uint32_t nueva = uint32_t(celda.num) + paso;
        // The capacity stays under 0xFFFF so that a real count can never be read as the no-list
        // mark. In steps of 4 a list therefore ends at 65532 entries.
        if (nueva >= 0xFFFF) return 1;
        void** e = static_cast<void**>(AllocMemoria(nueva * sizeof(void*)));
        if (!e) return 1;
        if (celda.num) memcpy(e, celda.entradas, celda.num * sizeof(void*));
        FreeMemoria(celda.entradas);
        celda.entradas = e;
        celda.capacidad = uint16_t(nueva);
    }
    celda.entradas[celda.num++] = item;
    return 0;
}

void CRejillaSectores::SetCeldaCompartida(int32_t columna, int32_t fila, CSector** inicio, uint16_t n) {
    SueltaCompacta();
    // The cell borrows n entries from the shared block. Column and row are not checked, so the
    // caller must keep them inside the table.
    CCeldaRejilla& c = m_celdas[int64_t(fila) * m_columnasTabla + columna];
    c.entradas = reinterpret_cast<void**>(inicio);
    c.num = c.capacidad = n;
}

// One unit is added on the far side only, so a box that ends just short of a border also takes the
// next cell: 10 to 63 on a grid starting at 0 gives columns 0 to 1. The caller must have checked
// the distances, and the range may lie partly outside the table.
void CRejillaSectores::RangoCeldas(float x0, float y0, float x1, float y1, int32_t* c0, int32_t* r0,
                                   int32_t* c1, int32_t* r1) const {
    *c0 = CeldaDeDistancia(x0 - m_minX);
    *r0 = CeldaDeDistancia(y0 - m_minY);
    *c1 = CeldaDeDistancia(x1 + 1 - m_minX);
    *r1 = CeldaDeDistancia(y1 + 1 - m_minY);
}

namespace {

// The reach in x of an outline's edges over the band ya <= y <= yb; false when none enters it.
bool AlcanceEnFranja(const CPunto2D* p, int32_t n, double ya, double yb, double* xa, double* xb) {
    bool hay = false;
    for (int32_t i = 0; i < n; ++i) {
        const CPunto2D& a = p[i];
        // The last point joins back to the first, closing the outline.
        const CPunto2D& b = p[i + 1 < n ? i + 1 : 0];
        const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        if (y1 < ya || y0 > yb) continue;
        // A horizontal edge inside the band reaches over both its ends; it has no slope to divide
        // by.
        double x0 = a.x, x1 = b.x;
        if (a.y != b.y) {
            // The edge is cut to the band by clamping its ends in y and following the slope. From
            // (0,0) to (100,200) with the band 50 to 100, dxdy is 0.5 and the reach is 25 to 50.
            const double dxdy = (double(b.x) - a.x) / (double(b.y) - a.y);
            x0 = a.x + (std::clamp(double(a.y), ya, yb) - a.y) * dxdy;
            x1 = a.x + (std::clamp(double(b.y), ya, yb) - a.y) * dxdy;
        }
        // The first edge that enters sets both limits, so the caller need not initialise them.
        if (!hay) *xa = *xb = x0;
        hay = true;
        *xa = std::min({*xa, x0, x1});
        *xb = std::max({*xb, x0, x1});
    }
    return hay;
}

} // namespace

template <class F> void CRejillaSectores::RecorreCeldasSector(const CSector* s, F f) const {
    if (!m_celdas || !s || s->numBordes == 0) return;
    const float dx0 = s->minX - m_minX, dy0 = s->minY - m_minY;
    const float dx1 = s->maxX + 1 - m_minX, dy1 = s->maxY + 1 - m_minY;
    // These four offsets are the ones RangoCeldas converts; a sector too far away for the
    // conversion is left out of the grid.
    if (!DistanciaValida(dx0) || !DistanciaValida(dy0) || !DistanciaValida(dx1) || !DistanciaValida(dy1))
        return;
    // A box that ends left of or below the grid is dropped here, and one that starts past the last
    // column or row is dropped after RangoCeldas. What remains can be clamped without pulling in a
    // sector that lies outside.
    if (int32_t(dx1) < 0 || int32_t(dy1) < 0) return;
    int32_t c0, r0, c1, r1;
    RangoCeldas(s->minX, s->minY, s->maxX, s->maxY, &c0, &r0, &c1, &r1);
    if (c0 >= m_columnasTabla || r0 >= m_filasTabla) return;
    c0 = std::max(c0, 0);
    r0 = std::max(r0, 0);
    c1 = std::min(c1, m_columnasTabla - 1);
    r1 = std::min(r1, m_filasTabla - 1);
    CPunto2D contorno[MAX_BORDES_SECTOR];
    const int32_t n = s->GetContorno(contorno);
    for (int32_t r = r0; r <= r1; ++r) {
        const float y0 = GetYCelda(r), y1 = GetYCelda(r + 1);
        // The cells a convex outline touches in a row are a run; it lies in the outline's reach
        // over the row (taken a unit taller and a cell wider each side against rounding), so only
        // the run's ends need the contact test and a long sector costs its cells, not its box.
        double xa, xb;
        if (!AlcanceEnFranja(contorno, n, double(y0) - 1, double(y1) + 1, &xa, &xb)) continue;
        int32_t ca = c0, cb = c1;
        // When the reach does not fit the conversion, the row keeps the full range of the box and
        // the contact test does the narrowing.
        if (DistanciaValida(float(xa) - m_minX) && DistanciaValida(float(xb) - m_minX)) {
            ca = std::max(c0, CeldaDeDistancia(float(xa) - m_minX) - 1);
            cb = std::min(c1, CeldaDeDistancia(float(xb) - m_minX) + 1);
        }
        auto toca = [&](int32_t c) {
            return TocaPoligonoRectangulo({GetXCelda(c), y0}, {GetXCelda(c + 1), y1}, contorno, n);
        };
        // If no cell in the range touches the outline, ca passes cb and the row is skipped.
        while (ca <= cb && !toca(ca))
            ++ca;
        // Stopping at ca is enough, because the loop above has already found that this cell
        // touches.
        while (cb > ca && !toca(cb))
            --cb;
        if (ca <= cb) f(r, ca, cb);
    }
}

// The same walk runs twice, first to count and then to insert. A total above MAX_ENTRADAS returns
// before the second pass, so a refused batch leaves the grid unchanged.
int CRejillaSectores::AddSectores(CSector* sectores, uint32_t n) {
    // Counted before any list grows, so that a refusal costs the runs, not the entries.
    int64_t total = m_entradas;
    for (uint32_t i = 0; i < n && total <= MAX_ENTRADAS; ++i)
        RecorreCeldasSector(&sectores[i], [&](int32_t, int32_t ca, int32_t cb) { total += cb - ca + 1; });
    if (total > MAX_ENTRADAS) return DEMASIADAS_ENTRADAS;
    for (uint32_t i = 0; i < n; ++i)
        AnadeSector(&sectores[i]);
    return 0;
}

int CRejillaSectores::AddSector(CSector* s) {
    int64_t total = m_entradas;
    RecorreCeldasSector(s, [&](int32_t, int32_t ca, int32_t cb) { total += cb - ca + 1; });
    if (total > MAX_ENTRADAS) return DEMASIADAS_ENTRADAS;
    AnadeSector(s);
    return 0;
}

void CRejillaSectores::AnadeSector(CSector* s) {
    if (!m_celdas) return;
    // The locator goes before the lists change under it.
    SueltaCompacta();
    RecorreCeldasSector(s, [&](int32_t r, int32_t ca, int32_t cb) {
        m_entradas += cb - ca + 1;
        for (int32_t c = ca; c <= cb; ++c)
            AddEnCelda(m_celdas[int64_t(r) * m_columnasTabla + c], s, 4);
    });
}

void CRejillaSectores::AddLinea(CLineaRoce* l) {
    if (!m_lineas || !l) return;
    const float x0 = l->caja[0], y0 = l->caja[1], x1 = l->caja[2], y1 = l->caja[3];
    // The four offsets are checked before RangoCeldas turns them into integers, in the same way as
    // for a sector.
    if (!DistanciaValida(x0 - m_minX) || !DistanciaValida(y0 - m_minY) || !DistanciaValida(x1 + 1 - m_minX) ||
        !DistanciaValida(y1 + 1 - m_minY))
        return;
    if (int32_t(x1 + 1 - m_minX) < 0 || int32_t(y1 + 1 - m_minY) < 0) return;
    int32_t c0, r0, c1, r1;
    RangoCeldas(x0, y0, x1, y1, &c0, &r0, &c1, &r1);
    if (c0 >= m_columnasLineas || r0 >= m_filasLineas) return;
    c0 = std::max(c0, 0);
    r0 = std::max(r0, 0);
    c1 = std::min(c1, m_columnasLineas - 1);
    r1 = std::min(r1, m_filasLineas - 1);
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c) {
            const CPunto2D min{GetXCelda(c), GetYCelda(r)};
            const CPunto2D max{GetXCelda(c + 1), GetYCelda(r + 1)};
            // The box of a diagonal line can cover a whole square of cells of which the line
            // crosses only a few, so each cell is tested against the line itself.
            if (SolapaLineaRectangulo(min, max, l->p0.x, l->p0.y, l->p1.x, l->p1.y))
                AddEnCelda(m_lineas[int64_t(r) * m_columnasLineas + c], l, 1);
        }
}

void CRejillaSectores::GetCelda(float x, float y, int32_t* columna, int32_t* fila) const {
    // The result is not clamped: an offset of -100 gives -2, and one too large to convert gives
    // the count. A NaN also gives the count, so callers must check the range before indexing.
    const float dx = x - m_minX, dy = y - m_minY;
    *columna = DistanciaValida(dx) ? CeldaDeDistancia(dx) : (dx < 0 ? -1 : m_columnas);
    *fila = DistanciaValida(dy) ? CeldaDeDistancia(dy) : (dy < 0 ? -1 : m_filas);
}

bool CRejillaSectores::Desplazamientos(float x, float y, int32_t* vx, int32_t* vy) const {
    if (!m_celdas) return false;
    // NaN fails both comparisons and lands on the minimum.
    x = x > m_maxX ? m_maxX : (x >= m_minX ? x : m_minX);
    y = y > m_maxY ? m_maxY : (y >= m_minY ? y : m_minY);
    *vx = int32_t(x - m_minX);
    *vy = int32_t(y - m_minY);
    // The cell is checked against the size of the table, which is what the caller indexes.
    const int32_t c = *vx >> DESPLAZAMIENTO, r = *vy >> DESPLAZAMIENTO;
    return c >= 0 && r >= 0 && c < m_columnasTabla && r < m_filasTabla;
}

// Hands each sector of the point's cell that holds the point to acepta, in the cell's order; the
// first for which it answers true is the result.
template <class F> CSector* CRejillaSectores::Busca(float x, float y, F acepta) const {
    int32_t vx, vy;
    // Only the cell is clamped. The point keeps its own coordinates for Contiene, so a point
    // beyond the bounds is sought in a border cell and found only if a sector there really reaches
    // it.
    if (!Desplazamientos(x, y, &vx, &vy)) return nullptr;
    // Once Compacta has run, the locator answers in place of the cell lists.
    if (m_localizador.IsConstruido()) return m_localizador.Busca(vx, vy, x, y, acepta);
    const CCeldaRejilla& celda =
        m_celdas[int64_t(vy >> DESPLAZAMIENTO) * m_columnasTabla + (vx >> DESPLAZAMIENTO)];
    for (uint32_t k = 0; celda.HasLista() && k < celda.num; ++k) {
        CSector* s = static_cast<CSector*>(celda.entradas[k]);
        // The containment test comes first, so the plane is only prepared for sectors that hold
        // the point.
        if (Contiene(s, x, y) && acepta(FichaPlano(s), s)) return s;
    }
    return nullptr;
}

CSector* CRejillaSectores::GetSector(float x, float y) const {
    // The first sector in the cell's order wins; after OrdenaCeldas that is the one with the
    // greatest cz.
    return Busca(x, y, [](const CFichaPlano&, CSector*) { return true; });
}

CSector* CRejillaSectores::GetSectorSinDoble(float x, float y) const {
    return Busca(x, y, [](const CFichaPlano&, CSector* s) { return !s->HasFlags(FlagSector::DOBLE); });
}

CSector* CRejillaSectores::GetSectorBajo(float x, float y, float z) const {
    float mejor = 100010000.0f;
    CSector* res = nullptr;
    // The walk stops at the first floor within 0.1 of z.
    Busca(x, y, [&](const CFichaPlano& c, CSector* s) {
        const float d = z - c.GetAltura(x, y);
        // A floor up to 0.1 above z still counts as below, and the smallest distance wins. For z =
        // 10 and floors at 12, 9.5 and 4, the distances are -2, 0.5 and 6, so the floor at 9.5 is
        // chosen.
        if (d > -0.1f && d < mejor) {
            mejor = d;
            res = s;
        }
        return !(mejor > 0.1f);
    });
    // The answer is the captured res, not what Busca returns, which is null when no floor was near
    // enough to stop the walk.
    return res;
}

CSector* CRejillaSectores::GetSectorEncima(float x, float y, float z) const {
    CSector* res = nullptr;
    float mejor = 0;
    Busca(x, y, [&](const CFichaPlano& c, CSector* s) {
        const float h = c.GetAltura(x, y);
        // The height must be strictly above z. The test on res accepts the first candidate, as
        // mejor holds no height yet.
        if (h > z && (!res || h < mejor)) {
            mejor = h;
            res = s;
        }
        // False keeps the walk going, since a later sector may have a lower floor that is still
        // above z.
        return false;
    });
    return res;
}

uint32_t CRejillaSectores::GetCeldaSectores(int32_t columna, int32_t fila, CSector*** entradas) const {
    *entradas = nullptr;
    if (!m_celdas || columna < 0 || fila < 0 || columna >= m_columnasTabla || fila >= m_filasTabla) return 0;
    const CCeldaRejilla& c = m_celdas[int64_t(fila) * m_columnasTabla + columna];
    // The pointer handed out is the cell's own list, not a copy, so it holds only until that list
    // grows or is freed.
    if (!c.HasLista()) return 0;
    *entradas = reinterpret_cast<CSector**>(c.entradas);
    return c.num;
}

void CRejillaSectores::OrdenaCeldas() {
    if (!m_celdas) return;
    SueltaCompacta();
    for (int64_t i = 0; i < int64_t(m_columnasTabla) * m_filasTabla; ++i) {
        CCeldaRejilla& c = m_celdas[i];
        if (!c.HasLista() || c.num < 2) continue;
        // Sectors run from the greatest cz to the least, and the stable sort keeps those with
        // equal cz in their insertion order, so lookups that take the first match give repeatable
        // answers.
        std::stable_sort(c.entradas, c.entradas + c.num, [](void* a, void* b) {
            return static_cast<CSector*>(a)->cz > static_cast<CSector*>(b)->cz;
        });
    }
}

bool CRejillaSectores::RangoCuadrado(float x, float y, float r, int32_t columnas, int32_t filas, int32_t* c0,
                                     int32_t* r0, int32_t* c1, int32_t* r1) const {
    // The square is cut to the bounds before conversion, so a huge radius covers the whole grid
    // without overflowing.
    const float x0 = std::max(x - r, m_minX), x1 = std::min(x + r, m_maxX);
    const float y0 = std::max(y - r, m_minY), y1 = std::min(y + r, m_maxY);
    // False when the square misses the grid, when r is negative or when a value is NaN.
    if (!(x0 <= x1 && y0 <= y1)) return false;
    *c0 = std::max(CeldaDeDistancia(x0 - m_minX), 0);
    *c1 = std::min(CeldaDeDistancia(x1 - m_minX), columnas - 1);
    *r0 = std::max(CeldaDeDistancia(y0 - m_minY), 0);
    *r1 = std::min(CeldaDeDistancia(y1 - m_minY), filas - 1);
    return true;
}

int CRejillaSectores::RecogeSectores(float x, float y, float r, CSector* sector,
                                     CArrayPunteros<CSector>& lista) const {
    // The sector given is not a filter: it only leads to the scenario whose stamp marks what has
    // been collected.
    if (!m_celdas || !sector || !sector->escenario) return 1;
    int32_t c0, r0, c1, r1;
    // A square off the grid is a success with nothing to add, and it returns before the marking
    // starts.
    if (!RangoCuadrado(x, y, r, m_columnasTabla, m_filasTabla, &c0, &r0, &c1, &r1)) return 0;
    StartMarcaSectores(sector->escenario);
    const uint32_t sello = sector->escenario->selloSectores;
    int res = 0;
    for (int32_t f = r0; f <= r1; ++f)
        for (int32_t c = c0; c <= c1; ++c) {
            const CCeldaRejilla& celda = m_celdas[int64_t(f) * m_columnasTabla + c];
            if (!celda.HasLista()) continue;
            for (uint32_t i = 0; i < celda.num; ++i) {
                CSector* s = static_cast<CSector*>(celda.entradas[i]);
                // A sector is listed in each cell it touches; the stamp lets it into the list only
                // the first time. The choice is by cell, so a sector may be collected without
                // reaching the circle or the square.
                if (s->marca == sello) continue;
                s->marca = sello;
                // A failed Add does not stop the collection; it shows in the result at the end.
                res |= lista.Add(s);
            }
        }
    ResetMarcaSectores();
    return res;
}

int CRejillaSectores::RecogeLineas(float x, float y, float r, CArrayPunteros<CLineaRoce>& lista) const {
    if (!m_lineas) return 1;
    int32_t c0, r0, c1, r1;
    if (!RangoCuadrado(x, y, r, m_columnasLineas, m_filasLineas, &c0, &r0, &c1, &r1)) return 0;
    int res = 0;
    for (int32_t f = r0; f <= r1; ++f)
        for (int32_t c = c0; c <= c1; ++c) {
            const CCeldaRejilla& celda = m_lineas[int64_t(f) * m_columnasLineas + c];
            // No marks are kept for lines, so one that crosses several of these cells is handed to
            // Add once for each cell.
            for (uint32_t i = 0; celda.HasLista() && i < celda.num; ++i)
                res |= lista.Add(static_cast<CLineaRoce*>(celda.entradas[i]));
        }
    return res;
}
