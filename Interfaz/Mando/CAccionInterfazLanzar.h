// The throwing tool (grenade, molotov, gas bomb): a click on the ground throws at the point, a click
// on a door throws through it into what lies beyond; either ends the tool and gives the hand back.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazLanzar : public CAccionInterfaz {
public:
    int32_t Init(int32_t verboAPunto, int32_t verboPorTransfer);
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsParaBichosPropios() override { return false; }

private:
    int32_t m_aPunto = 0, m_porTransfer = 0;
};
