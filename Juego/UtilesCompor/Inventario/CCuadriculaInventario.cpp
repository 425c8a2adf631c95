// The inventory grid's places, fit tests and saved form.
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <new>

namespace {
// An object without a size of its own takes one cell, so that it still occupies its place.
void Tamano(const CBicho* objeto, bool girado, int64_t* ancho, int64_t* alto) {
    // The sizes are 64-bit so that a column or row plus a size cannot overflow in the tests. A
    // size of 0 or less counts as 1.
    const int64_t w = std::max<int32_t>(1, objeto->m_tamanoCuadricula[0]);
    const int64_t h = std::max<int32_t>(1, objeto->m_tamanoCuadricula[1]);
    *ancho = girado ? h : w;
    *alto = girado ? w : h;
}
bool Cubre(const CCeldaItem* c, int32_t columna, int32_t fila) {
    int64_t w, h;
    Tamano(c->objeto, false, &w, &h);
    // The far edges are exclusive: an object 2 wide at column 3 covers columns 3 and 4, not 5.
    return columna >= c->columna && columna < c->columna + w && fila >= c->fila && fila < c->fila + h;
}
// Saved grids larger than this are corrupt.
constexpr int32_t MAX_LADO = 4096;
} // namespace

// Sets the grid's measures and owner without touching the places already in it.
int32_t CCuadriculaInventario::Init(CBicho* duenio, int32_t columnas, int32_t filas, int32_t tipo) {
    m_pDuenio = duenio;
    m_columnas = columnas;
    m_filas = filas;
    m_tipo = tipo;
    m_bInicializado = 1;
    return 0;
}

void CCuadriculaInventario::Free() {
    if (m_bInicializado) FreeEntradas();
    m_celdas.clear();
    m_bInicializado = 0;
}

// Resets the description only; the places and the initialised byte are left to the caller. With 0
// columns and rows, FindHueco finds nothing.
void CCuadriculaInventario::Clear() {
    m_tipo = TIPO_NINGUNO;
    m_pDuenio = nullptr;
    m_columnas = m_filas = 0;
}

void CCuadriculaInventario::FreeEntradas() {
    for (CCeldaItem* c : m_celdas)
        delete c;
    m_celdas.clear();
}

// Tries the object unrotated at each cell and writes the outputs only on success. In a grid of 4 x
// 3 with a 2 x 1 object at (0, 0), a 2 x 2 object is refused at columns 0 and 1 and gets column 2,
// row 0.
bool CCuadriculaInventario::FindHueco(const CBicho* objeto, int32_t* columna, int32_t* fila, uint8_t*) const {
    if (!objeto) return false;
    for (int32_t r = 0; r < m_filas; r++)
        for (int32_t c = 0; c < m_columnas; c++) {
            // A cell taken by another object rules the place out before the whole block is tested;
            // the object's own present place does not count against it.
            const CCeldaItem* ocupante = EntryAt(c, r);
            CBicho* bloqueo = nullptr;
            // Cabe also accepts a block with one object in the way, so a free place needs the
            // blocker to be null as well.
            if ((!ocupante || ocupante->objeto == objeto) && Cabe(objeto, c, r, false, &bloqueo, nullptr) &&
                !bloqueo) {
                *columna = c;
                *fila = r;
                return true;
            }
        }
    return false;
}

bool CCuadriculaInventario::Cabe(const CBicho* objeto, int32_t columna, int32_t fila, bool girado,
                                 CBicho** bloqueo, const CBicho* otro) const {
    // Cleared first, so the blocker is null whenever the answer is false.
    if (bloqueo) *bloqueo = nullptr;
    if (!objeto || columna < 0 || fila < 0) return false;
    int64_t w, h;
    Tamano(objeto, girado, &w, &h);
    // Compares the last cell covered: width 2 at column 2 of 4 ends at 3 and fits, while at column
    // 3 it ends at 4 and does not.
    if (columna + w - 1 >= m_columnas || fila + h - 1 >= m_filas) return false;
    // Blockers are counted by object, not by cell: one object under several cells is still one,
    // and a second one ends the test.
    CBicho* primero = nullptr;
    for (int32_t r = fila; r < fila + h; r++)
        for (int32_t c = columna; c < columna + w; c++) {
            const CCeldaItem* ocupante = EntryAtExcept(c, r, objeto, otro);
            if (!ocupante) continue;
            if (!primero)
                primero = ocupante->objeto;
            else if (ocupante->objeto != primero)
                return false;
        }
    if (bloqueo) *bloqueo = primero;
    return true;
}

// Forced skips the search, so the object goes to (0, 0) even over another one. Unforced, a null
// object finds no place and answers 1.
int32_t CCuadriculaInventario::Add(CBicho* objeto, bool forzado) {
    int32_t c = 0, r = 0;
    uint8_t girado = 0;
    if (!forzado && !FindHueco(objeto, &c, &r, &girado)) return 1;
    return AddEn(objeto, c, r, false);
}

// Tests neither bounds, overlap nor duplicates: the caller settles those with FindHueco or Cabe.
// The only failure is the allocation.
int32_t CCuadriculaInventario::AddEn(CBicho* objeto, int32_t columna, int32_t fila, bool girado) {
    auto* celda = new (std::nothrow) CCeldaItem;
    if (!celda) return 1;
    celda->columna = columna;
    celda->fila = fila;
    celda->girado = girado ? 1 : 0;
    celda->objeto = objeto;
    m_celdas.push_back(celda);
    return 0;
}

// Finds lifted places too and leaves them lifted; the new place is not tested for fit. Answers 1
// when the object has no place here.
int32_t CCuadriculaInventario::Move(const CBicho* objeto, int32_t columna, int32_t fila, bool girado) {
    for (CCeldaItem* c : m_celdas)
        if (c->objeto == objeto) {
            c->columna = columna;
            c->fila = fila;
            c->girado = girado ? 1 : 0;
            return 0;
        }
    return 1;
}

int32_t CCuadriculaInventario::Remove(const CBicho* objeto) {
    for (size_t i = 0; i < m_celdas.size(); i++)
        if (m_celdas[i]->objeto == objeto) {
            // The window is told while the place still exists, and only if it was holding the
            // object. The object itself is not deleted.
            if (m_celdas[i]->levantado && s_pVentana) s_pVentana->SueltaObjeto(m_celdas[i]->objeto);
            delete m_celdas[i];
            m_celdas.erase(m_celdas.begin() + std::ptrdiff_t(i));
            return 0;
        }
    return 1;
}

CCeldaItem* CCuadriculaInventario::EntryAt(int32_t columna, int32_t fila) const {
    return EntryAtExcept(columna, fila, nullptr, nullptr);
}

// A null objeto or otro excludes nothing. Where places overlap, the one added first answers.
CCeldaItem* CCuadriculaInventario::EntryAtExcept(int32_t columna, int32_t fila, const CBicho* objeto,
                                                 const CBicho* otro) const {
    for (CCeldaItem* c : m_celdas) {
        if (c->levantado || (objeto && c->objeto == objeto) || (otro && c->objeto == otro)) continue;
        if (Cubre(c, columna, fila)) return c;
    }
    return nullptr;
}

// Lifted places are skipped, so null can also mean that the window holds the object; Move and
// Remove would still find it.
CCeldaItem* CCuadriculaInventario::FindEntry(const CBicho* objeto) const {
    for (CCeldaItem* c : m_celdas)
        if (c->objeto == objeto && !c->levantado) return c;
    return nullptr;
}

int32_t CCuadriculaInventario::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        FreeEntradas();
        Clear();
    }
    // Shared by both directions: a failed write empties the live grid just as a failed read does.
    auto falla = [this] {
        FreeEntradas();
        m_bInicializado = 0;
        return 1;
    };
    if (SerializeU8(bEscribe, &m_bInicializado, flujo) != 0) return falla();
    // A grid that is not initialised is saved as this byte alone, so nothing more is read or
    // written.
    if (!m_bInicializado) return 0;
    if (SerializeI32(bEscribe, &m_columnas, flujo) != 0 || SerializeI32(bEscribe, &m_filas, flujo) != 0 ||
        SerializeI32(bEscribe, &m_tipo, flujo) != 0 || SerializeRefBicho(bEscribe, &m_pDuenio, flujo) != 0)
        return falla();
    // Checked before the places, whose own test relies on these limits.
    if (m_columnas < 0 || m_filas < 0 || m_columnas > MAX_LADO || m_filas > MAX_LADO) {
        plat::Traza("Cuadricula: %d x %d celdas en la partida", m_columnas, m_filas);
        return falla();
    }
    int32_t n = int32_t(m_celdas.size());
    if (SerializeI32(bEscribe, &n, flujo) != 0) return falla();
    if (n < 0) return falla();
    if (bEscribe) {
        // The lifted mark is not saved, so a place read back starts as not lifted.
        for (CCeldaItem* c : m_celdas)
            if (SerializeI32(1, &c->columna, flujo) != 0 || SerializeI32(1, &c->fila, flujo) != 0 ||
                SerializeU8(1, &c->girado, flujo) != 0 || SerializeRefBicho(1, &c->objeto, flujo) != 0)
                return falla();
        return 0;
    }
    for (int32_t i = 0; i < n; i++) {
        // Read into a local and checked before allocating, so a bad place leaves nothing of its
        // own to free; those already in the list are freed by falla.
        CCeldaItem leida;
        if (SerializeI32(0, &leida.columna, flujo) != 0 || SerializeI32(0, &leida.fila, flujo) != 0 ||
            SerializeU8(0, &leida.girado, flujo) != 0 || SerializeRefBicho(0, &leida.objeto, flujo) != 0)
            return falla();
        if (!leida.objeto || leida.columna < 0 || leida.fila < 0 || leida.columna >= m_columnas ||
            leida.fila >= m_filas) {
            plat::Traza("Cuadricula: lugar %d,%d fuera de la rejilla en la partida", leida.columna,
                        leida.fila);
            return falla();
        }
        auto* c = new (std::nothrow) CCeldaItem(leida);
        if (!c) return falla();
        m_celdas.push_back(c);
    }
    return 0;
}
