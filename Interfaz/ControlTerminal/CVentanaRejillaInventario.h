// One unit's inventory grid inside the exchange window: its background, the unit's name, each
// object's picture with its quantity, the shading of objects the viewing unit cannot use and the drop
// target of a carried object. Mouse events over it become calls on the exchange window; it changes no
// inventory itself.
#pragma once

#include "Interfaz/Ventanas/V_Ventana.h"
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"

#include <cstdint>
#include <string>

class CImagen;
class CVentanaInventario;

class CVentanaRejillaInventario : public V_Ventana {
public:
    // A copy of the entry carried over this grid from the other one, and the carry's corner point.
    struct CSeleccion {
        CCeldaItem entrada;
        int32_t punto[2] = {};
    };

    CVentanaRejillaInventario() = default;
    ~CVentanaRejillaInventario() override = default;

    // 0, or 1 when the window cannot be made.
    int32_t Create(int32_t id, CCuadriculaInventario* cuadricula, CVentanaInventario* duenno, int32_t x,
                   int32_t y);
    void Destroy() override;
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnCapturaPerdida() override {}
    void OnMouseEnter() override;
    // The display name of the object under the point, else the grid's own text.
    std::u16string GetTooltip(int32_t x, int32_t y) const;

    void SetDrag(CCeldaItem* entrada, int32_t x, int32_t y, int32_t dx, int32_t dy);
    void ClearDrag();
    void SetSeleccion(const CCeldaItem* entrada, const int32_t punto[2]);
    void SetObjetoPendiente(CBicho* objeto) { m_objetoPendiente = objeto; }
    CBicho* GetObjetoPendiente() const { return m_objetoPendiente; }
    const CSeleccion& GetSeleccion() const { return m_seleccion; }
    CCeldaItem* GetEntradaArrastrada() const { return m_entradaArrastrada; }

    CCuadriculaInventario* GetCuadricula() const { return m_cuadricula; }
    CBicho* GetBicho() const;
    // Conversions in the window's own coordinates.
    static void CeldaAPunto(int32_t columna, int32_t fila, int32_t* x, int32_t* y);
    static void PuntoACelda(int32_t x, int32_t y, int32_t* columna, int32_t* fila);
    CRectangulo GetAreaCeldas() const;
    // The entry whose cells cover that cell of the grid (carried ones included), or none.
    CCeldaItem* GetEntradaEnCelda(int32_t columna, int32_t fila) const;
    // The background pair a grid of that height uses.
    static const char* GetNombreFondo(int32_t filas, int32_t parte);

private:
    void DrawCeldas(CSuperficieDibujo& s, const CCeldaItem& e, int32_t columna, int32_t fila, uint32_t color);

    CCuadriculaInventario* m_cuadricula = nullptr;
    CVentanaInventario* m_duenno = nullptr;
    const CImagen* m_fondoArriba = nullptr;
    const CImagen* m_fondoAbajo = nullptr;
    const CImagen* m_icoTraje = nullptr;
    const CImagen* m_icoTrajeI = nullptr;
    CCeldaItem* m_entradaArrastrada = nullptr;
    int32_t m_posArrastre[2] = {};
    int32_t m_desplazamiento[2] = {};
    CSeleccion m_seleccion;
    CBicho* m_objetoPendiente = nullptr;
    int32_t m_posRaton[2] = {};
};
