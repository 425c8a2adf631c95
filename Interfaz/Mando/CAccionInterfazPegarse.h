// The shadowing tool: a click on an enemy the unit can come up behind sends it to stick to his back;
// a click on the enemy it already sticks to, when he carries an inventory grid, steals from him (the
// exchange window opens between the two). A release of button 2 lets go of him.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazPegarseABicho : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_PEGARSE = 122, CURSOR_NO = 123, CURSOR_ROBAR = 157;
    // The free stretch that must lie behind the enemy for the unit to stand there.
    static constexpr float DISTANCIA_ESPALDA = 25.0f;

    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    void OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) override;

    // The enemy the unit sticks to now (null for none).
    static CBicho* GetVictima(const CBicho* bicho);

private:
    // The order for a click on the target: steal from the one it sticks to, else stick to him.
    void Orden(CBicho* objetivo, CBicho* bicho, COrdenBicho* orden);
};
