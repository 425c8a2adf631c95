// The unit grid and the vision grid of a scenario: 64-unit cells that index entities by
// position. Per-tick lists come from bump arenas and are cleared through a list of the cells
// used; the unit grid also keeps persistent footprint and single-cell arrays.
#pragma once

#include "utils/Contenedores/CArrayPunteros.h"

#include <cstdint>

struct CEntidadGeometria;

// A node of a per-tick list: a ring through the cell's head.
struct CNodoCelda {
    CNodoCelda* sig;
    void* item;
};

struct CCeldaUnidades {
    CNodoCelda moviles;
    CNodoCelda objetos;
    CArrayPunteros<CEntidadGeometria>* huellas = nullptr;
    CArrayPunteros<CEntidadGeometria>* enCelda = nullptr;
};
struct CCeldaVision {
    CNodoCelda bichos;
    CNodoCelda objetos;
};

// Common bounds and cell rule of both grids.
class CRejillaBase {
public:
    static constexpr int32_t DESPLAZAMIENTO = 6;

    int32_t GetColumnas() const { return m_columnas; }
    int32_t GetFilas() const { return m_filas; }
    bool IsConstruida() const { return m_construida; }
    // Clamped into the bounds.
    void GetCelda(float x, float y, int32_t* columna, int32_t* fila) const;
    // Not clamped; callers check against the counts.
    void GetCeldaSinLimite(float x, float y, int32_t* columna, int32_t* fila) const;

protected:
    // Stores the bounds and derives the counts; false when there would be no cell.
    bool PreparaLimites(float x0, float y0, float x1, float y1);

    float m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
    int32_t m_columnas = 0, m_filas = 0;
    int32_t m_desplazamiento = DESPLAZAMIENTO;
    bool m_construida = false;
};

class CRejillaCeldas : public CRejillaBase {
public:
    CRejillaCeldas() = default;
    ~CRejillaCeldas() { Free(); }
    CRejillaCeldas(const CRejillaCeldas&) = delete;
    CRejillaCeldas& operator=(const CRejillaCeldas&) = delete;

    // 0 on success; 1 when the bounds give no cell (or memory ran out).
    int Build(float x0, float y0, float x1, float y1, int32_t tamSugerido);
    void Free();

    void AddMovil(CEntidadGeometria* entidad);
    void AddHuella(CEntidadGeometria* entidad);
    void RemoveHuella(CEntidadGeometria* entidad);
    void AddEnCelda(CEntidadGeometria* entidad);
    void RemoveDeCelda(CEntidadGeometria* entidad);

    CCeldaUnidades* GetCeldaPtr(int32_t columna, int32_t fila) {
        return m_celdas ? &m_celdas[int64_t(fila) * m_columnas + columna] : nullptr;
    }
    void VaciaCelda(int32_t columna, int32_t fila);
    void ZeroContadores() { numMoviles = numObjetos = numHuellas = numEnCelda = 0; }

    int32_t numMoviles = 0, numObjetos = 0, numHuellas = 0, numEnCelda = 0;

private:
    void RangoHuella(const CEntidadGeometria* e, int32_t* c0, int32_t* r0, int32_t* c1, int32_t* r1) const;
    CCeldaUnidades* m_celdas = nullptr;
};

class CRejillaCeldasVision : public CRejillaBase {
public:
    CRejillaCeldasVision() = default;
    ~CRejillaCeldasVision() { Free(); }
    CRejillaCeldasVision(const CRejillaCeldasVision&) = delete;
    CRejillaCeldasVision& operator=(const CRejillaCeldasVision&) = delete;

    int Build(float x0, float y0, float x1, float y1, int32_t tamSugerido);
    void Free();

    void AddBicho(CEntidadGeometria* entidad);
    void AddObjeto(void* objeto, float x, float y);
    CCeldaVision* GetCeldaPtr(int32_t columna, int32_t fila) {
        return m_celdas ? &m_celdas[int64_t(fila) * m_columnas + columna] : nullptr;
    }
    void VaciaCelda(int32_t columna, int32_t fila);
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

// Per-family arenas and used-cell lists, set up when a world loads and freed with it.
void InitArenasRejillas();
void FreeArenasRejillas();
// Empties the lists of every used cell of that family and resets its arenas; counters of the
// given scenarios' grids are zeroed first.
class CEscenario;
void LimpiaRejillasVision(CEscenario* escenarios, uint32_t n);
void LimpiaRejillasUnidades(CEscenario* escenarios, uint32_t n);
