// The tools of a unit on a facade: climbing it, a click above him on screen goes up and one below goes
// down; hanging on it, a click on a window beside him takes him in, one on a facade he may climb takes
// him there by a route over the facades, and one on an exit over the top takes him off there. Button 2
// lets go of the wall.
#pragma once

#include "Interfaz/Mando/CAccionInterfazEscalada.h"

class CInfoFachada;

class CAccionInterfazTrepar : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SUBIR = 105, CURSOR_BAJAR = 106;

    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    // Button 2 first stops a climb under way; only a still climber's tool goes.
    bool IsFinConBoton2(CBicho* bicho) override;
    void SetBuscaProyeccion(CAccionInterfazEscalar::BuscaProyeccion busca) { m_busca = std::move(busca); }

private:
    // -1 above the unit on screen, 1 below, 0 level with him or without a view to tell.
    int32_t Lado(const CSeleccionMundo& pick, const CBicho* bicho) const;

    CAccionInterfazEscalar::BuscaProyeccion m_busca;
};

class CAccionInterfazFachada : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_VENTANA = 74, CURSOR_SALIDA = 146;

    // A window he may go in through from the facade he hangs on.
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    // A facade area he may climb.
    bool IsAplicableObjeto(CAreaBase* area, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override;
    void SetBuscaProyeccion(CAccionInterfazEscalar::BuscaProyeccion busca) { m_busca = std::move(busca); }

private:
    // The climb to the facade area under the cursor: along the facades for one who hangs on them, else
    // up from its foot (over a fence or onto a cable where its top edge carries one). False for none.
    bool OrdenTrepa(const CSeleccionMundo& pick, CBicho* bicho, COrdenBicho* orden) const;
    // An exit over a top edge under the cursor, on his facade first, then on those it joins; false for
    // none (he must hang on a facade).
    bool BuscaSalida(const CSeleccionMundo& pick, const CBicho* bicho, CInfoFachada** fachada,
                     float punto[3]) const;

    CAccionInterfazEscalar::BuscaProyeccion m_busca;
};
