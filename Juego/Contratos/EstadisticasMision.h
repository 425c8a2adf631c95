// What the units, weapons and alarms tell the running mission's statistics: a hit taken, a shot fired,
// an alarm raised, a player's unit seen, a unit that enters another scenario. The mission's statistics
// implement it; without a running mission nobody listens.
#pragma once

#include <cstdint>

class CBicho;

class IEstadisticasMision {
public:
    virtual ~IEstadisticasMision() = default;
    // A hit on `herido` by `autor` (either may be null) with the cause's code and value.
    virtual void OnImpacto(CBicho* herido, CBicho* autor, int32_t codigoCausa, int32_t valor) = 0;
    virtual void OnDisparo(CBicho* tirador) = 0;
    virtual void OnAlarma() = 0;
    virtual void OnVisto() = 0;
    // The unit has just entered scenario `escenario` (another than the one it stood in).
    virtual void OnCambioEscenario(CBicho* /*bicho*/, int32_t /*escenario*/) {}
};

// The listener of the running mission, null when none.
inline IEstadisticasMision*& EstadisticasMisionActual() {
    static IEstadisticasMision* s_estadisticas = nullptr;
    return s_estadisticas;
}
