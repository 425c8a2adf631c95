// The flamethrower tool: while the drawn flamethrower is the unit's tool, pressing button 1 on a point or
// a unit of the unit's scenario fires the flame (it goes along the unit's heading), releasing it stops.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazLanzallamas : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_LANZALLAMAS = 85;

    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* /*pick*/, CBicho* /*bicho*/) override {
        return CURSOR_LANZALLAMAS;
    }
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
};
