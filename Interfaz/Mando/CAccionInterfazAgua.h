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

// The swimmer's own tool: a ladder to climb out by, else the swim to a point.
class CAccionInterfazNadar : public CAccionInterfazNadarAPunto {
public:
    static constexpr int32_t CURSOR_ESCALA = 71;
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
};

// The diver's own tool: a hull to fix the limpet mine he carries to, else a point of the bed.
class CAccionInterfazBucear : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_PASO = 64, CURSOR_NORMAL = 1, CURSOR_LAPA = 181, CURSOR_LAPA_PUESTA = 182;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
};
