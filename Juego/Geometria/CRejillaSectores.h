// The sector grid of a scenario: square cells of 64 units over its bounds, each listing the
// sectors whose closed outline touches it, so a point is located by testing a short list. A
// second table of the same cells lists the scenario's rub lines.
#pragma once

#include "Juego/Geometria/CLocalizadorSectores.h"
#include "utils/Contenedores/CArrayPunteros.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>

class CSector;
class CLineaRoce;

struct CCeldaRejilla {
    void** entradas = nullptr;
    uint16_t num = 0xFFFF; // 0xFFFF: no list
    uint16_t capacidad = 0;
    bool HasLista() const { return num != 0xFFFF && entradas; }
};

class CRejillaSectores {
public:
    static constexpr int32_t TAM_CELDA = 64;
    static constexpr int32_t DESPLAZAMIENTO = 6;
    // What a scenario can need, with room to spare: 1024 x 1024 cells (a square of 65,536 units a
    // side, 160 times the cells of a 20,000-sector map) and four sectors listed per cell of such a
    // grid. Bounds and lists beyond them are refused before they are allocated or walked.
    static constexpr int64_t MAX_CELDAS = 1 << 20;
    static constexpr int64_t MAX_ENTRADAS = 1 << 22;
    // AddSector's result when the lists would pass MAX_ENTRADAS.
    static constexpr int DEMASIADAS_ENTRADAS = 2;

    CRejillaSectores() = default;
    ~CRejillaSectores() { Free(); }
    CRejillaSectores(const CRejillaSectores&) = delete;
    CRejillaSectores& operator=(const CRejillaSectores&) = delete;

    // 0 when the sector table exists afterwards.
    int Init(float x0, float y0, float x1, float y1);
    // Bounds, derived counts and the shared entry array, no tables (the file's grid block).
    void InitLimites(float x0, float y0, float x1, float y1, CSector** compartido);
    // The file's grid block: allocates the sector table empty (every cell without list) and the
    // line table; 0 on success.
    int CreaTablasVacias(int32_t columnas, int32_t filas);
    bool IsCreada() const { return m_celdas != nullptr; }
    void Free();

    // 0 on success; DEMASIADAS_ENTRADAS once the cells' lists would hold more than MAX_ENTRADAS.
    int AddSectores(CSector* sectores, uint32_t n);
    int AddSector(CSector* sector);
    void AddLinea(CLineaRoce* linea);
    // Appends to a cell's list, growing by paso; 0 on success.
    int AddEnCelda(CCeldaRejilla& celda, void* item, uint16_t paso);
    // A cell's list as a stretch of the shared array ('HAS2').
    void SetCeldaCompartida(int32_t columna, int32_t fila, CSector** inicio, uint16_t n);

    CSector* GetSector(float x, float y) const;
    CSector* GetSectorSinDoble(float x, float y) const;
    CSector* GetSectorBajo(float x, float y, float z) const;
    CSector* GetSectorEncima(float x, float y, float z) const;

    // Count and entries of a cell (0 and null without list or outside).
    uint32_t GetCeldaSectores(int32_t columna, int32_t fila, CSector*** entradas) const;
    CCeldaRejilla* GetCeldaSector(int32_t columna, int32_t fila) const {
        return m_celdas ? &m_celdas[int64_t(fila) * m_columnasTabla + columna] : nullptr;
    }
    void GetCelda(float x, float y, int32_t* columna, int32_t* fila) const;
    float GetXCelda(int32_t c) const { return m_minX + float(TAM_CELDA * c); }
    float GetYCelda(int32_t r) const { return m_minY + float(TAM_CELDA * r); }
    static int32_t GetTamCelda() { return TAM_CELDA; }
    int32_t GetColumnas() const { return m_columnas; }
    int32_t GetFilas() const { return m_filas; }
    bool IsPropietaria() const { return m_propietaria; }

    void OrdenaCeldas();
    // Builds the point locator from the cells' lists; done once the lists are final (any later
    // insertion drops it and the lookups walk the lists). 0 on success.
    int Compacta();
    const CLocalizadorSectores& GetLocalizador() const { return m_localizador; }
    // A sector's floor plane changed: the locator's copy follows.
    void ActualizaPlano(const CSector* s) { m_localizador.ActualizaPlano(s); }
    // Each sector of the cells under the square of half side r, once. 0 on success.
    int RecogeSectores(float x, float y, float r, CSector* sector, CArrayPunteros<CSector>& lista) const;
    // Every rub line of those cells, once per cell.
    int RecogeLineas(float x, float y, float r, CArrayPunteros<CLineaRoce>& lista) const;

    // Columns and rows the cell rule gives for a box; 0 and 0 when it has none.
    static void CalculaDimensiones(float x0, float y0, float x1, float y1, int32_t* columnas, int32_t* filas);
    // Cells of the tables over a box (0 when it has none).
    static int64_t CuentaCeldas(float x0, float y0, float x1, float y1);

private:
    void RangoCeldas(float x0, float y0, float x1, float y1, int32_t* c0, int32_t* r0, int32_t* c1,
                     int32_t* r1) const;
    // The offsets from the corner, in whole units, of a point clamped into the box; false without
    // table or outside it.
    bool Desplazamientos(float x, float y, int32_t* vx, int32_t* vy) const;
    template <class F> CSector* Busca(float x, float y, F acepta) const;
    // Calls f(row, first column, last column) for each row's run of cells the outline touches.
    template <class F> void RecorreCeldasSector(const CSector* s, F f) const;
    void AnadeSector(CSector* s);
    void SueltaCompacta();
    // Cells under the square of half side r, clamped to the bounds and the table; false when none.
    bool RangoCuadrado(float x, float y, float r, int32_t columnas, int32_t filas, int32_t* c0, int32_t* r0,
                       int32_t* c1, int32_t* r1) const;
    void LiberaTabla(CCeldaRejilla*& celdas, int32_t n, bool propietaria);

    CCeldaRejilla* m_celdas = nullptr;
    int32_t m_columnasTabla = 0, m_filasTabla = 0;
    bool m_propietaria = true;
    CCeldaRejilla* m_lineas = nullptr;
    int32_t m_columnasLineas = 0, m_filasLineas = 0;
    float m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
    int32_t m_columnas = 0, m_filas = 0;
    CSector** m_compartido = nullptr;
    int64_t m_entradas = 0; // sector entries added cell by cell
    CLocalizadorSectores m_localizador;
};
