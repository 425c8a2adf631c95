// What a sweeping burst needs of subsystems not built yet: the system of emitters that throws the
// spent cases, the bullet impact object added to the world, and the impact message a hit unit
// receives. The effects, impacts and interaction subsystems replace them, keeping these names;
// their stand-ins live in Juego/Provisionales/ and record what they were asked.
#pragma once

#include <cstdint>

class CBicho;
class CSector;
class CFlujoGrabacion;

// A one-emitter system of spent cases.
class CEmisorCasquillos {
public:
    static constexpr int32_t MAX_PARTICULAS = 35;
    static constexpr int32_t TAM_CABECERA = 56, TAM_PARTICULA = 76;

    // Emitter of kind 1 with 35 particles at the point, in the scenario, facing the angle.
    void Crea(int32_t escenario, const float* pos, uint32_t angulo);
    // One step with the emitter's velocity and acceleration.
    void Tick(const float* velocidad, const float* aceleracion);
    void StopEmision() { emitiendo = 0; }
    // Every particle has fallen and nothing is emitted any more.
    bool IsTerminado() const { return !emitiendo && numParticulas == 0; }
    // Header, a presence word for the particle array and each particle. 0, or 1 for a count past 35
    // or a short record.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    int32_t escenario = -1;
    float pos[3] = {};
    uint32_t angulo = 0;
    int32_t emitiendo = 0;
    int32_t numParticulas = 0;
    int32_t ticks = 0;
    float velocidad[3] = {};
    float aceleracion[3] = {};
    struct CParticula {
        float pos[3], vel[3];
        int32_t vida;
        float resto[12];
    } particulas[MAX_PARTICULAS] = {};
};

// A bullet impact at that point, added to the world.
void CreaImpactoBalaMundo(CBicho* tirador, const float* pos, CSector* sector);
// Message 5 to the unit: hit by the shooter with an impact of that kind from its place.
void AvisaImpactoBicho(CBicho* objetivo, CBicho* tirador, int32_t tipo, const float* pos, CSector* sector);

// What the stand-ins recorded.
struct CRegistroRafaga {
    int32_t impactosBala = 0;
    float ultimoImpacto[3] = {};
    int32_t avisos = 0;
    CBicho* ultimoAvisado = nullptr;
};
CRegistroRafaga& GetRegistroRafaga();
