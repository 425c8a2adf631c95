// What a vehicle engine asks of its run-over warning zones: it makes them from its
// "ZONAS_AVISO_ATROPELLO" block, steps them every tick and saves them with itself. The vehicles build them.
#pragma once

#include <cstdint>

class CBicho;
class CMotor;
class CNodoEtiqueta;
class CFlujoGrabacion;

class CZonasAvisoAtropello {
public:
    virtual ~CZonasAvisoAtropello() = default;
    // 0 when the zones were built from the block.
    virtual int32_t Load(CNodoEtiqueta* nodo, CBicho* bicho) = 0;
    // Recomputes the zones from the engine's speed and the unit's place.
    virtual void Update(CMotor* motor) = 0;
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) = 0;
};

// Null while the vehicles cannot build zones; the engine then runs without them.
CZonasAvisoAtropello* CreateZonasAvisoAtropello();
