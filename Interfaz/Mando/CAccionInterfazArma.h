// The firearm tool: while it is the unit's tool a click on another unit fires the weapon at it, a
// click on the ground fires at the point, and releasing button 2 holsters the weapon and ends the tool.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazArma : public CAccionInterfaz {
public:
    int32_t Init(int32_t verboDesenfunda, int32_t verboEnfunda, int32_t verboABicho, int32_t verboAPosicion);
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsParaBichosPropios() override { return false; }
    int32_t GetVerboDesenfunda() const { return m_desenfunda; }

private:
    int32_t m_desenfunda = 0, m_enfunda = 0, m_aBicho = 0, m_aPosicion = 0;
};
