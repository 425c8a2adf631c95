// "LIBRETA": the notebook pinned to the right edge of the screen, with the map of the exterior scenario
// drawn in it, the active view's frame and the units and objects as coloured dots; a press or a drag on
// the map centres the active view there. The mission's notebook settings give the pictures and the map's
// reference points.
#pragma once

#include "Interfaz/ControlTerminal/CTransformadaLibreta.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"

#include <memory>

class CImagenMemoria;

struct CLibretaMision;

class CVentanaLibreta : public CVentanaTerminal {
public:
    CVentanaLibreta();
    ~CVentanaLibreta() override;
    // Set up from the running mission's notebook settings.
    int32_t Load(CElementoTerminal* elemento, const CNodoEtiqueta* nodo) override;
    // 1 without the notebook picture; a missing or unusable map leaves the notebook without it.
    int32_t LoadLibreta(CElementoTerminal* elemento, const CNodoEtiqueta* nodo, const CLibretaMision& libreta);
    int32_t GetAnchoDefecto() const override;
    int32_t GetAltoDefecto() const override;
    bool HitTest(int32_t x, int32_t y) const override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;

    const CTransformadaLibreta& GetTransformada() const { return m_transformada; }
    bool HasMapa() const { return m_mapa != nullptr; }
    // The dot colour (A8R8G8B8) of a notebook colour code for an entity of that side; 0 for none drawn.
    static uint32_t GetColorCodigo(int32_t codigo, int32_t bando);
    // The square picture `origen` turned by `cuarto` quarters clockwise (0 and 4 copy it) into
    // `destino`, which has its size and depth; 1 when they differ.
    static int32_t GiraMapa(const CImagen& origen, int32_t cuarto, CImagenMemoria* destino);
    // The quarter the turned map shows now; -1 before the first.
    int32_t GetCuartoMapa() const { return m_cuarto; }
    void Destroy() override;

protected:
    void DrawContenido(CSuperficieDibujo& s) override;

private:
    bool IsEnMapa(int32_t x, int32_t y) const;
    // The exterior is shown by the active view, whose turn the map follows; false otherwise.
    bool SigueVista();
    void Centra(int32_t sx, int32_t sy);
    // The map turned with the view's camera quarter, rebuilt only when the quarter changes; false for
    // a quarter out of range, which leaves the map undrawn.
    bool GiraConVista(int32_t cuarto, int32_t giro);

    const CImagen* m_libreta = nullptr;
    const CImagen* m_mapa = nullptr;
    std::unique_ptr<CImagenMemoria> m_girado;
    int32_t m_cuarto = -1;
    CTransformadaLibreta m_transformada;
    int32_t m_p0[2] = {0, 0}, m_p1[2] = {0, 0};
    float m_distancia = 0;
    int32_t m_exterior = -1;
    int32_t m_offset[2] = {0, 0};
    bool m_bPulsado = false;
};
