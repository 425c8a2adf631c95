// The tools of a unit in the water: swimming to a point (and climbing out where the click falls on
// walkable ground) and diving to a point. The controller gives them while the unit swims or dives.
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
