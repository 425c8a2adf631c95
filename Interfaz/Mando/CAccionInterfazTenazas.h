// The wire cutters' tool: a click on barbed wire or a fence that nobody has set about and that still
// stands orders the unit to cut it; a click on the ground walks there; releasing button 2 stops a walk
// under way, and a second release with the unit still puts the tool away.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazTenazas : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_CORTA = 78, CURSOR_NO_CORTA = 79;

    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* bicho) override;
};
