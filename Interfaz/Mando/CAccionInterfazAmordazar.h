// The gag tool, which the controller hands a unit: a click on a soldier lying stunned orders the unit to
// tie and gag him; elsewhere it walks there. Releasing button 2 stops a walk under way.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazAmordazar : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_AMORDAZA = 140, CURSOR_NO_AMORDAZA = 141;

    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override { return !AccionInterfaz::IsOrdenEnCurso(bicho); }
};
