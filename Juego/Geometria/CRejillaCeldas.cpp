// The unit and vision grids: cell rule, per-tick lists on each grid's arenas, persistent footprint
// arrays.
#include "Juego/Geometria/CRejillaCeldas.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CBicho.h"

#include <new>

namespace {

// An empty list is a ring of one: the head points at itself. IsListaVacia tests for this and
// GetItemsCelda stops on it, so a head must pass through here before its first use.
inline void VaciaLista(CNodoCelda& l) {
    l.sig = &l;
    l.item = nullptr;
}

// A table of empty cells; null when memory ran out.
template <class TCelda, class FVacia> TCelda* CreaCeldas(int32_t columnas, int32_t filas, FVacia vacia) {
    TCelda* celdas = new (std::nothrow) TCelda[size_t(columnas) * size_t(filas)];
    // The pointer is part of the loop condition, so a failed allocation skips the loop and null
    // goes back to the caller.
    for (int64_t i = 0; celdas && i < int64_t(columnas) * filas; ++i)
        vacia(celdas[i]);
    return celdas;
}

// The footprint radius: a circle's own radius, else the shape's bounding radius.
float RadioHuella(CForma* f) {
    return f->GetRadio();
}

} // namespace

int32_t GetItemsCelda(const CNodoCelda& cabeza, void** items, int32_t max) {
    int32_t n = 0;
    // The ring has no null end: the walk is over when it comes back to the head, or when max items
    // are written.
    for (const CNodoCelda* p = cabeza.sig; p != &cabeza && n < max; p = p->sig)
        items[n++] = p->item;
    return n;
}

bool CRejillaBase::PreparaLimites(float x0, float y0, float x1, float y1) {
    m_minX = x0;
    m_minY = y0;
    m_maxX = x1;
    m_maxY = y1;
    m_desplazamiento = DESPLAZAMIENTO;
    int32_t c, r;
    CRejillaSectores::CalculaDimensiones(x0, y0, x1, y1, &c, &r);
    m_columnas = c;
    m_filas = r;
    // The product is taken in 64 bits so that it cannot overflow before it is compared. Bounds
    // that CalculaDimensiones refuses come back as zero counts and fail here.
    return c > 0 && r > 0 && int64_t(c) * r <= CRejillaSectores::MAX_CELDAS;
}

void CRejillaBase::GetCelda(float x, float y, int32_t* columna, int32_t* fila) const {
    // The form of the test sends a NaN to the minimum. With bounds 0 to 1000, x = 130 gives column
    // 2 and x = 1200 is held at 1000, column 15, the last of the 16.
    x = x > m_maxX ? m_maxX : (x >= m_minX ? x : m_minX);
    y = y > m_maxY ? m_maxY : (y >= m_minY ? y : m_minY);
    *columna = int32_t(x - m_minX) >> m_desplazamiento;
    *fila = int32_t(y - m_minY) >> m_desplazamiento;
}

void CRejillaBase::GetCeldaSinLimite(float x, float y, int32_t* columna, int32_t* fila) const {
    // The range test below comes before the conversion to integer, which is undefined for a value
    // that does not fit.
    const float dx = x - m_minX, dy = y - m_minY;
    // Far outside (or not a number): a cell no caller accepts.
    *columna = (dx > -1e9f && dx < 1e9f) ? int32_t(dx) >> m_desplazamiento : -1;
    *fila = (dy > -1e9f && dy < 1e9f) ? int32_t(dy) >> m_desplazamiento : -1;
    // Truncation toward zero puts -63..-1 in column 0; those lie outside.
    if (dx < 0) *columna = -1;
    if (dy < 0) *fila = -1;
}

bool CRejillaBase::Empuja(CNodoCelda& lista, bool celdaVacia, int32_t c, int32_t r, void* item) {
    // The arenas are set up on the first push, so a grid that takes no items holds no node memory.
    if (!m_nodos.IsInicializado() && m_nodos.Init(100, sizeof(CNodoCelda)) != 0) return false;
    if (!m_registrosUsadas.IsInicializado() && m_registrosUsadas.Init(100, sizeof(CCeldaUsada)) != 0)
        return false;
    // The caller works out celdaVacia before the push and over both lists, because clearing a cell
    // empties both; one record per filled cell is then enough.
    if (celdaVacia) {
        // The record comes before the node. If the node then fails, the next clearing just empties
        // an empty cell; the other way round, a filled cell could go unrecorded and keep pointing
        // at nodes taken back.
        auto* u = static_cast<CCeldaUsada*>(m_registrosUsadas.Alloc(sizeof(CCeldaUsada)));
        if (!u) return false;
        *u = {m_usadas, c, r};
        m_usadas = u;
    }
    auto* n = static_cast<CNodoCelda*>(m_nodos.Alloc(sizeof(CNodoCelda)));
    if (!n) return false;
    n->item = item;
    // In an empty ring lista.sig is the head itself, so the new node closes the ring without a
    // special case.
    n->sig = lista.sig;
    lista.sig = n;
    return true;
}

void CRejillaBase::FreeUsadas() {
    // The used-cell chain lives in m_registrosUsadas, so its head must not outlive that arena.
    m_usadas = nullptr;
    m_nodos.Free();
    m_registrosUsadas.Free();
}

// ---- unit grid ----

int CRejillaCeldas::Build(float x0, float y0, float x1, float y1, int32_t) {
    // Free must come before PreparaLimites: it walks the old table by m_columnas and m_filas,
    // which the new bounds overwrite.
    Free();
    if (!PreparaLimites(x0, y0, x1, y1)) return 1;
    m_celdas = CreaCeldas<CCeldaUnidades>(m_columnas, m_filas, [](CCeldaUnidades& c) {
        VaciaLista(c.moviles);
        VaciaLista(c.objetos);
    });
    if (!m_celdas) return 1;
    m_construida = true;
    return 0;
}

void CRejillaCeldas::Free() {
    FreeUsadas();
    if (m_celdas) {
        // Each cell owns its two arrays through plain pointers, and CCeldaUnidades has no
        // destructor, so delete[] on the table would not release them.
        for (int64_t i = 0; i < int64_t(m_columnas) * m_filas; ++i) {
            delete m_celdas[i].huellas;
            delete m_celdas[i].enCelda;
        }
        delete[] m_celdas;
        m_celdas = nullptr;
    }
    m_construida = false;
}

// Only the per-tick lists are emptied; huellas and enCelda stay until their units are removed or
// the grid is freed. The nodes are not released here but by the arena reset in VaciaUsadas.
void CRejillaCeldas::VaciaCelda(int32_t c, int32_t r) {
    if (!m_celdas || c < 0 || r < 0 || c >= m_columnas || r >= m_filas) return;
    CCeldaUnidades& celda = m_celdas[int64_t(r) * m_columnas + c];
    VaciaLista(celda.moviles);
    VaciaLista(celda.objetos);
}

void CRejillaCeldas::AddMovil(CBicho* e) {
    if (!e || !m_celdas) return;
    int32_t c, r;
    // The clamped cell is always inside the table, so the index needs no check; a unit outside the
    // bounds lands in a border cell.
    GetCelda(e->GetPosicion()[0], e->GetPosicion()[1], &c, &r);
    CCeldaUnidades& celda = m_celdas[int64_t(r) * m_columnas + c];
    if (Empuja(celda.moviles, IsListaVacia(celda.moviles) && IsListaVacia(celda.objetos), c, r, e))
        numMoviles++;
}

void CRejillaCeldas::RangoHuella(const CBicho* e, int32_t* c0, int32_t* r0, int32_t* c1, int32_t* r1) const {
    // The range covers the square around the circle. On a grid starting at 0, a unit at x = 100
    // with radius 30 spans 70 to 130, columns 1 and 2.
    const float r = RadioHuella(e->GetVolumenColision());
    GetCeldaSinLimite(e->GetPosicion()[0] - r, e->GetPosicion()[1] - r, c0, r0);
    GetCeldaSinLimite(e->GetPosicion()[0] + r, e->GetPosicion()[1] + r, c1, r1);
    if (*c0 < 0) *c0 = 0;
    if (*r0 < 0) *r0 = 0;
    // The near corner is not pulled back to the last column, so a footprint wholly to the right
    // leaves c0 above c1 and no cell is visited.
    if (*c1 >= m_columnas) *c1 = m_columnas - 1;
    if (*r1 >= m_filas) *r1 = m_filas - 1;
    // A footprint wholly left of or below the grid maps its far corner to -1 too.
    const float dx1 = e->GetPosicion()[0] + r - m_minX, dy1 = e->GetPosicion()[1] + r - m_minY;
    // With c0 at 0 and c1 at -1 the callers' loops do not run; the negated test treats a NaN the
    // same way.
    if (!(dx1 >= 0)) *c1 = -1;
    if (!(dy1 >= 0)) *r1 = -1;
}

void CRejillaCeldas::AddHuella(CBicho* e) {
    if (!e || !e->GetVolumenColision() || !m_celdas) return;
    int32_t c0, r0, c1, r1;
    RangoHuella(e, &c0, &r0, &c1, &r1);
    bool alguna = false;
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c) {
            CCeldaUnidades& celda = m_celdas[int64_t(r) * m_columnas + c];
            // The array is created when the first footprint reaches the cell, so untouched cells
            // cost just the pointer.
            if (!celda.huellas) celda.huellas = new (std::nothrow) CArrayPunteros<CBicho>(8);
            if (celda.huellas && celda.huellas->Add(e) == 0) alguna = true;
        }
    // The counter counts units, not cells: a footprint over four cells adds one.
    if (alguna) numHuellas++;
}

void CRejillaCeldas::RemoveHuella(CBicho* e) {
    if (!e || !e->GetVolumenColision() || !m_celdas) return;
    int32_t c0, r0, c1, r1;
    // The cells are worked out again from the present position and radius. Call this before the
    // unit moves or changes its shape, or cells of the old footprint keep its pointer.
    RangoHuella(e, &c0, &r0, &c1, &r1);
    bool alguna = false;
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c) {
            CCeldaUnidades& celda = m_celdas[int64_t(r) * m_columnas + c];
            if (celda.huellas && celda.huellas->RemoveTodos(e) > 0) alguna = true;
        }
    if (alguna) numHuellas--;
}

void CRejillaCeldas::AddEnCelda(CBicho* e) {
    if (!e || !e->GetVolumenColision() || !m_celdas) return;
    // The cell is clamped here, unlike in AddHuella, so a unit outside the grid is still kept in a
    // border cell.
    int32_t c, r;
    GetCelda(e->GetPosicion()[0], e->GetPosicion()[1], &c, &r);
    CCeldaUnidades& celda = m_celdas[int64_t(r) * m_columnas + c];
    if (!celda.enCelda) celda.enCelda = new (std::nothrow) CArrayPunteros<CBicho>(8);
    if (celda.enCelda && celda.enCelda->Add(e) == 0) numEnCelda++;
}

void CRejillaCeldas::RemoveDeCelda(CBicho* e) {
    if (!e || !m_celdas) return;
    int32_t c, r;
    // As in RemoveHuella, the unit must still be at the position it was added with, or another
    // cell is searched.
    GetCelda(e->GetPosicion()[0], e->GetPosicion()[1], &c, &r);
    CCeldaUnidades& celda = m_celdas[int64_t(r) * m_columnas + c];
    // The counter drops by the number of entries taken out, so removing a unit that is not in the
    // cell changes nothing.
    if (celda.enCelda) numEnCelda -= int32_t(celda.enCelda->RemoveTodos(e));
}

// ---- vision grid ----

int CRejillaCeldasVision::Build(float x0, float y0, float x1, float y1, int32_t) {
    Free();
    if (!PreparaLimites(x0, y0, x1, y1)) return 1;
    m_celdas = CreaCeldas<CCeldaVision>(m_columnas, m_filas, [](CCeldaVision& c) {
        VaciaLista(c.bichos);
        VaciaLista(c.objetos);
    });
    if (!m_celdas) return 1;
    m_construida = true;
    return 0;
}

void CRejillaCeldasVision::Free() {
    FreeUsadas();
    // These cells hold no arrays of their own, so the table can go in one delete[].
    delete[] m_celdas;
    m_celdas = nullptr;
    m_construida = false;
}

void CRejillaCeldasVision::VaciaCelda(int32_t c, int32_t r) {
    if (!m_celdas || c < 0 || r < 0 || c >= m_columnas || r >= m_filas) return;
    VaciaLista(m_celdas[int64_t(r) * m_columnas + c].bichos);
    VaciaLista(m_celdas[int64_t(r) * m_columnas + c].objetos);
}

void CRejillaCeldasVision::AddBicho(CBicho* e) {
    if (!e || !m_celdas) return;
    int32_t c, r;
    GetCelda(e->GetPosicion()[0], e->GetPosicion()[1], &c,
             &r); // clamped: a stray position cannot leave the table
    CCeldaVision& celda = m_celdas[int64_t(r) * m_columnas + c];
    if (Empuja(celda.bichos, IsListaVacia(celda.bichos) && IsListaVacia(celda.objetos), c, r, e)) numBichos++;
}

void CRejillaCeldasVision::AddObjeto(void* o, float x, float y) {
    if (!o || !m_celdas) return;
    int32_t c, r;
    GetCelda(x, y, &c, &r);
    CCeldaVision& celda = m_celdas[int64_t(r) * m_columnas + c];
    // Both lists are looked at, as in AddBicho: a cell that already holds a unit is on the record
    // and must not be recorded again for its first object.
    if (Empuja(celda.objetos, IsListaVacia(celda.bichos) && IsListaVacia(celda.objetos), c, r, o))
        numObjetos++;
}

// ---- per-tick clearing ----

void CRejillaCeldas::VaciaCeldasUsadas() {
    // The cost follows the number of cells filled since the last clearing, not the size of the
    // table.
    VaciaUsadas([this](int32_t c, int32_t r) { VaciaCelda(c, r); });
}

void CRejillaCeldasVision::VaciaCeldasUsadas() {
    VaciaUsadas([this](int32_t c, int32_t r) { VaciaCelda(c, r); });
}

namespace {

void ZeroContadores(CEscenario* escenarios, uint32_t n) {
    for (uint32_t i = 0; escenarios && i < n; ++i) {
        if (escenarios[i].rejillaCeldas.IsConstruida()) escenarios[i].rejillaCeldas.ZeroContadores();
        if (escenarios[i].rejillaVision.IsConstruida()) escenarios[i].rejillaVision.ZeroContadores();
    }
}

} // namespace

void LimpiaRejillasVision(CEscenario* escenarios, uint32_t n) {
    ZeroContadores(escenarios, n);
    // A grid that was never built has an empty record, so no cell of it is visited.
    for (uint32_t i = 0; escenarios && i < n; ++i)
        escenarios[i].rejillaVision.VaciaCeldasUsadas();
}

void LimpiaRejillasUnidades(CEscenario* escenarios, uint32_t n) {
    ZeroContadores(escenarios, n);
    for (uint32_t i = 0; escenarios && i < n; ++i)
        escenarios[i].rejillaCeldas.VaciaCeldasUsadas();
}
