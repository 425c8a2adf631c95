// The go tool: only moves the unit (walk, swim, wall moves, leave a hiding place) and uses nothing.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazIr : public CAccionInterfaz {
public:
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho*) override { return false; }
};
