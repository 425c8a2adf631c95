// The drive tool: the controller's tool while its unit sits at the wheel. A click on the world drives
// the vehicle to the point (a double click in the fast gear); releasing the second button stops it.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazConducir : public CAccionInterfaz {
public:
    int32_t Init(int32_t cursor, int32_t verboPunto, int32_t verboSoltar, int32_t mascara, uint8_t fin);
    void Free() override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho*) override { return m_fin != 0; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    int32_t m_cursor = 0;
    int32_t m_verboPunto = 0;
    int32_t m_verboSoltar = 0;
    int32_t m_mascara = 0;
    uint8_t m_fin = 0;
};

// Whether the unit sits in a vehicle's driving seat, so that its controller drives with this tool.
bool IsBichoConduciendo(const CBicho* bicho);
