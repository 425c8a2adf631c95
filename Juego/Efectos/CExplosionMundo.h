// The world's blast: a circle that grows from the explosion's centre for a number of ticks and hurts,
// once each, the units and doors it reaches with a free line from the centre.
#pragma once

#include <cstdint>
#include <vector>

class CBicho;
class CSector;
class CFlujoGrabacion;

class CExplosionMundo {
public:
    // The kind's blast data; the grenade's maximum radius and life come from the difficulty radii when
    // given (normal radius > 0 and hard radius > 0).
    void Init(const float* pos, CSector* sector, int32_t tipo, CBicho* fuente, float radioNormal = 0.0f,
              float radioDificil = 0.0f);
    // One tick of growth; true while the blast still acts (false on the tick its life ends).
    bool Update();
    // The units of the list in the blast's scenario (its source aside) that it reaches now and has not
    // hurt yet get the impact message; true for a unit hurt by this call.
    bool Aplica(CBicho* bicho, int32_t escenario);
    // The unit's second body, in the world and in the blast's scenario, tested as the unit is at the
    // body's place (a body without volume: its place within the radius); the message goes to the unit.
    bool AplicaDummy(CBicho* bicho, int32_t escenario, int32_t escenarioDummy);
    // A window of the blast's scenario within its radius and height: the impact message with no damage.
    bool AplicaVentana(CBicho* ventana, int32_t escenario);
    // A door of the blast's scenario whose footprint the blast reaches with a free line.
    bool AplicaPuerta(CBicho* puerta, int32_t escenario);
    bool IsTocado(const CBicho* bicho) const;
    // Drops a unit leaving the world from the hit list and the source.
    void Olvida(const CBicho* bicho);

    // Valid byte; when valid: radius, height, centre, sector, source, kind, maximum radius, growth,
    // life, ticks done, the count of units hurt and each unit. 0, or 1 on a short or bad record.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint8_t valido = 0;
    int32_t tipo = 0;
    float radio = 0.0f, altura = 0.0f;
    float pos[3] = {};
    CSector* sector = nullptr;
    CBicho* fuente = nullptr;
    float radioMaximo = 0.0f, crecimiento = 0.0f;
    int32_t numTicks = 0, ticksHechos = 0;
    std::vector<CBicho*> tocados;

private:
    bool LineaLibre(int32_t escenario, const float* q, float subidaFin) const;
    void Golpea(CBicho* b, int32_t valor);
};
