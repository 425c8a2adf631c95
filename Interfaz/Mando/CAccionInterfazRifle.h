// The sniper rifle's tool: the firearm tool's cursor and clicks, and a window the unit may shoot through
// takes the telescopic sight; releasing button 2 takes the sight out of its window.
#pragma once

#include "Interfaz/Mando/CAccionInterfazArma.h"

class CAccionInterfazRifle : public CAccionInterfazArma {
public:
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
};
