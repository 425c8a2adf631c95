// The unit grid and the vision grid of a scenario: 64-unit cells that index entities by
// position. Each grid takes its per-tick list nodes from its own bump arenas and empties them
// through its record of the cells used; the unit grid also keeps persistent footprint and
// single-cell arrays.
#pragma once

#include "utils/Contenedores/CArrayPunteros.h"
#include "utils/Memoria/CArenaMemoria.h"

#include <cstdint>

class CBicho;

// A node of a per-tick list: a ring through the cell's head.
struct CNodoCelda {
    CNodoCelda* sig;
    void* item;
};

struct CCeldaUnidades {
    CNodoCelda moviles;
    CNodoCelda objetos;
    CArrayPunteros<CBicho>* huellas = nullptr;
    CArrayPunteros<CBicho>* enCelda = nullptr;
};
struct CCeldaVision {
    CNodoCelda bichos;
    CNodoCelda objetos;
};

// Common bounds and cell rule of both grids, and their per-tick store.
class CRejillaBase {
public:
    CRejillaBase() = default;
    CRejillaBase(const CRejillaBase&) = delete;
    CRejillaBase& operator=(const CRejillaBase&) = delete;

    static constexpr int32_t DESPLAZAMIENTO = 6;

    int32_t GetColumnas() const { return m_columnas; }
    int32_t GetFilas() const { return m_filas; }
    bool IsConstruida() const { return m_construida; }
    // The grid's corner and its cell size (2 to this power), for the debug pages.
    float GetMinX() const { return m_minX; }
    float GetMinY() const { return m_minY; }
    int32_t GetDesplazamiento() const { return m_desplazamiento; }
    // Clamped into the bounds.
    void GetCelda(float x, float y, int32_t* columna, int32_t* fila) const;
    // Not clamped; callers check against the counts.
    void GetCeldaSinLimite(float x, float y, int32_t* columna, int32_t* fila) const;

protected:
    // Stores the bounds and derives the counts; false when there would be no cell.
    bool PreparaLimites(float x0, float y0, float x1, float y1);
    // Pushes a node with the item at the front of a cell's list; the cell is recorded as used
    // when both its lists were empty. False when memory ran out.
    bool Empuja(CNodoCelda& lista, bool celdaVacia, int32_t columna, int32_t fila, void* item);
    // Hands every cell used since the last call to vacia(columna, fila), forgets them and takes
    // the nodes back.
    template <class F> void VaciaUsadas(F vacia) {
        for (const CCeldaUsada* u = m_usadas; u; u = u->sig)
            vacia(u->columna, u->fila);
        m_usadas = nullptr;
        m_nodos.Reset();
        m_registrosUsadas.Reset();
    }
    // The grid goes: its used cells and arenas with it.
    void FreeUsadas();

    float m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
    int32_t m_columnas = 0, m_filas = 0;
    int32_t m_desplazamiento = DESPLAZAMIENTO;
    bool m_construida = false;

private:
    struct CCeldaUsada {
        CCeldaUsada* sig;
        int32_t columna, fila;
    };
    CArenaMemoria m_nodos;
    CArenaMemoria m_registrosUsadas;
    CCeldaUsada* m_usadas = nullptr;
};

class CRejillaCeldas : public CRejillaBase {
public:
    CRejillaCeldas() = default;
    ~CRejillaCeldas() { Free(); }

    // 0 on success; 1 when the bounds give no cell (or memory ran out).
    int Build(float x0, float y0, float x1, float y1, int32_t tamSugerido);
    void Free();

    void AddMovil(CBicho* bicho);
    void AddHuella(CBicho* bicho);
    void RemoveHuella(CBicho* bicho);
    void AddEnCelda(CBicho* bicho);
    void RemoveDeCelda(CBicho* bicho);

    CCeldaUnidades* GetCeldaPtr(int32_t columna, int32_t fila) {
        return m_celdas ? &m_celdas[int64_t(fila) * m_columnas + columna] : nullptr;
    }
    void VaciaCelda(int32_t columna, int32_t fila);
    // Empties the lists of every cell used since the last call.
    void VaciaCeldasUsadas();
    void ZeroContadores() { numMoviles = numObjetos = numHuellas = numEnCelda = 0; }

    int32_t numMoviles = 0, numObjetos = 0, numHuellas = 0, numEnCelda = 0;

private:
    void RangoHuella(const CBicho* b, int32_t* c0, int32_t* r0, int32_t* c1, int32_t* r1) const;
    CCeldaUnidades* m_celdas = nullptr;
};

class CRejillaCeldasVision : public CRejillaBase {
public:
    CRejillaCeldasVision() = default;
    ~CRejillaCeldasVision() { Free(); }

    int Build(float x0, float y0, float x1, float y1, int32_t tamSugerido);
    void Free();

    void AddBicho(CBicho* bicho);
    void AddObjeto(void* objeto, float x, float y);
    CCeldaVision* GetCeldaPtr(int32_t columna, int32_t fila) {
        return m_celdas ? &m_celdas[int64_t(fila) * m_columnas + columna] : nullptr;
    }
    void VaciaCelda(int32_t columna, int32_t fila);
    void VaciaCeldasUsadas();
    void ZeroContadores() { numBichos = numObjetos = 0; }

    int32_t numBichos = 0, numObjetos = 0;

private:
    CCeldaVision* m_celdas = nullptr;
};

// Items of a per-tick list, front first; how many were written (at most max).
int32_t GetItemsCelda(const CNodoCelda& cabeza, void** items, int32_t max);
inline bool IsListaVacia(const CNodoCelda& cabeza) {
    return cabeza.sig == &cabeza;
}

// Empties the per-tick lists of that kind of grid in every scenario given; the counters of both
// grids of those scenarios are zeroed first.
class CEscenario;
void LimpiaRejillasVision(CEscenario* escenarios, uint32_t n);
void LimpiaRejillasUnidades(CEscenario* escenarios, uint32_t n);
