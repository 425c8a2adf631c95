// The paratrooper's tool: taken from the parachute radio's interface element (or the network game's
// paratrooper button), it needs no unit of its own. Over ground a parachute may land on it shows the
// landing cursor; a click there orders the selected unit to jump and come down on that point, and the tool
// ends; releasing button 2 ends it with no order.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CSector;

class CAccionInterfazParacaidas : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_ATERRIZA = 166, CURSOR_NO_ATERRIZA = 167;

    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* /*bicho*/) override { return true; }

    // Whether a parachute may come down on the picked point: open, dry, level floor of the world's
    // first scenario, with no wall within reach of the canopy.
    static bool IsAterrizable(const CSector* sector, const float* punto);
};
