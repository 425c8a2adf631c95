// The placing tool (time bomb, remote-controlled bomb, mine, anti-tank mine): a click on the ground
// sends the unit to put the explosive down at the point, and gives the hand back.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazColocar : public CAccionInterfaz {
public:
    int32_t Init(int32_t verboAPunto);
    bool IsAplicable(CBicho* /*objetivo*/, CBicho* /*bicho*/) override { return false; }
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsParaBichosPropios() override { return false; }
    int32_t GetVerbo() const { return m_aPunto; }

private:
    int32_t m_aPunto = 0;
};
