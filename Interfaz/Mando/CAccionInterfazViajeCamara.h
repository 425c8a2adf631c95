// The camera-travel tool: the command interface's tool while no unit is commanded. A click on a window
// or a door takes the active view to the room or street beyond it; a click on the floor of a passage,
// of water or of a submerged place takes it to the scenario the passage, a dive or a surfacing leads to.
// It never gives an order.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CSector;

class CAccionInterfazViajeCamara : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR = 75;
    // What an entity under the tool hears as the first button goes down over it and as the second
    // comes up: its highlight's start and end.
    static constexpr int32_t MSG_RESALTA = 133, MSG_FIN_RESALTE = 134;

    bool IsAplicable(CBicho* objetivo, CBicho*) override { return objetivo != nullptr; }
    int32_t GetCursor(const CSeleccionMundo*, CBicho*) override { return CURSOR; }
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    // The player's own units under it are for selecting.
    bool IsParaBichosPropios() override { return false; }

    // Where the camera goes for a pick: the scenario, point and turn beyond the entity or sector under
    // it. False when the pick leads nowhere (no far side, no scenario or no sector there).
    struct CDestino {
        int32_t escenario = -1;
        float punto[3] = {};
        CSector* sector = nullptr;
        uint32_t giro = 0;
    };
    static bool GetDestino(const CSeleccionMundo& pick, uint32_t giroActual, CDestino* destino);
};
