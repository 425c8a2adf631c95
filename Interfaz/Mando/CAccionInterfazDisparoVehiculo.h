// The vehicle weapon's tool: the controller's tool while its unit sits in an armed vehicle that a
// player's gunner aboard may fire and the weapon modifier is held. A click on an enemy fires the
// vehicle's weapon at him, a click on the ground at the point, each only where the vehicle's weapon
// reaches; the cursor says beforehand whether it does.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

class CAccionInterfazDisparoVehiculo : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SI = 23, CURSOR_NO = 24;
    // How far a point may lie for the vehicle's weapon.
    static constexpr float ALCANCE_PUNTO = 22500.0f;

    // The pistol's target test: a mine, a barrel or a living enemy.
    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho*) override { return false; }

    // The vehicle fire test: the armed vehicle the unit sits in has the target within its arc (when
    // it has one) and within reach (the gunner's reach for a unit, ALCANCE_PUNTO for a point).
    static bool CanDispararVehiculoA(const CBicho* bicho, const float* punto, bool aBicho);
};

// The armed vehicle the unit sits in, or null.
CBicho* GetVehiculoArmado(const CBicho* bicho);
// Whether the weapon of the vehicle the unit sits in is the player's to fire: an armed vehicle of a
// class with a gunner's seat, and a player's unit aboard whose vehicle action may fire it (the
// sidecar's driver only; the towed cannon's by its own permission).
bool IsVehiculoDisparable(const CBicho* bicho);
