// The tools of a unit in the water: swimming to a point (and climbing out where the click falls on
// walkable ground) and diving to a point, given while the unit swims or dives with the go tool as his
// plain tool; and the swimmer's and the diver's own tools, given with the hand as his plain tool.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazNadarAPunto : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_AGUA = 27;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* /*bicho*/) override { return false; }
};

class CAccionInterfazSumergido : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_PASO = 64, CURSOR_NORMAL = 1;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
};

// The swimmer's own tool: a boat to board, a water door to pass, a ladder to climb out by, a facade to
// climb out onto; else the swim to a point.
class CAccionInterfazNadar : public CAccionInterfazNadarAPunto {
public:
    static constexpr int32_t CURSOR_BARCA = 67, CURSOR_PUERTA = 62, CURSOR_ESCALA = 71, CURSOR_FACHADA = 26;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    bool IsAplicableObjeto(CAreaBase* area, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
};

// The diver's own tool: a door or window to pass under water, a live sea mine to disarm, a wire to
// cut, a hull to fix the limpet mine he carries to, an object to take; else a point of the bed.
class CAccionInterfazBucear : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_PASO = 64, CURSOR_NORMAL = 1, CURSOR_LAPA = 181, CURSOR_LAPA_PUESTA = 182,
                             CURSOR_USAR = 12, CURSOR_COGER = 16, CURSOR_NO_CABE = 17, CURSOR_TENAZAS = 78,
                             CURSOR_SIN_TENAZAS = 80;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;
};
