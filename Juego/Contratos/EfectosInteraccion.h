// What a performed shot, throw or blast does to the world beyond the hit message: the bullet impact
// object, the world's blast, the explosion effect, positional sounds and noises; and the range a
// weapon reaches per character. Impacts, blasts, effects and the range table belong to subsystems
// not built yet: their stand-in implementation lives in Juego/Provisionales/ and is replaced, keeping
// these names, when they land. Sounds and noises go to the world's sound facade.
#pragma once

#include <cstdint>

class CBicho;
class CSector;

// A bullet impact object's set-up: where it lands and how it is reset (0 or 1).
struct CAltaImpactoBala {
    CBicho* tirador = nullptr;
    float pos[3] = {};
    CSector* sector = nullptr;
    uint8_t ventana = 0;
    uint8_t suelo = 0;
    int32_t reset = 0;
};

// A bullet impact object set up from a burst's trajectory: three points of the arc and the shot point.
struct CImpactoTrayectoria {
    CBicho* tirador = nullptr;
    int32_t tipo = 0;
    float trayectoria[3][3] = {};
    float punto[3] = {};
};

class ISalidaInteracciones {
public:
    virtual ~ISalidaInteracciones() = default;
    virtual void Impacto(const CAltaImpactoBala& impacto) = 0;
    // False when the object could not be set up or added to the world (it is dropped then).
    virtual bool ImpactoTrayectoria(const CImpactoTrayectoria& impacto) = 0;
    virtual void Explosion(int32_t tipo, const float* pos, CSector* sector, CBicho* causante) = 0;
    virtual void EfectoExplosion(int32_t tipo, const float* pos, CSector* sector, bool enVehiculo) = 0;
    virtual void Sonido(uint32_t codigo, const float* pos, int32_t escenario, int32_t parametro,
                        float nivel) = 0;
    virtual void Ruido(uint32_t codigo, const float* pos, CSector* sector, CBicho* fuente) = 0;
};

// Never null: the world's own outputs when none is installed; null puts them back.
ISalidaInteracciones* GetSalidaInteracciones();
void SetSalidaInteracciones(ISalidaInteracciones* salida);

// The unit standing at a point of a sector (a point shot's target), null when none.
CBicho* GetObjetoEnPunto(const float* pos, CSector* sector);
// Whether a vehicle's weapon may aim at the point.
bool IsPuntoEnZonaApunte(CBicho* vehiculo, const float* pos);
