// The spy's tools over the soldier he distracts: send him to a point within the spy's ordering reach
// that the soldier can walk straight to, or have him look at a point.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazEspiaIrA : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 149, CURSOR_NO = 150;
    // The squared reach comes from the global parameters, looked up once.
    int32_t Init();
    void Free() override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    uint32_t GetDistanciaMaxima2() const { return m_distanciaMaxima2; }

private:
    uint32_t m_distanciaMaxima2 = 0;
};

class CAccionInterfazEspiaMirar : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR = 148;
    int32_t GetCursor(const CSeleccionMundo* /*pick*/, CBicho* /*bicho*/) override { return CURSOR; }
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
};

// The soldier the spy distracts, whom his orders command; none while he distracts nobody.
CBicho* GetSoldadoMandado(const CBicho* espia);
