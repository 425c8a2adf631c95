// Coloured traces from a watcher's eyes to what it looks at, painted for the local screen: every enemy
// soldier towards the units it sees while TRAZAS_LASER_ACTIVAS is on, and the attention links. Only
// the views read them.
#pragma once

#include <cstdint>

class CBicho;
class CDummy;
struct CPosOjos;
class VistaTriangular;

class CTrazasLaser {
public:
    // Reads TRAZAS_LASER_ACTIVAS (its index is looked up once).
    void Init();
    void Free() { m_bCreado = 0; }
    bool IsCreado() const { return m_bCreado != 0; }
    bool IsActivo() const { return m_bCreado && m_bActivo; }
    // Per world tick, before the attention links: last tick's traces go, and with the parameter on,
    // every soldier of the German side draws one to each allied unit in his seen lists.
    void Update();

private:
    uint8_t m_bCreado = 0;
    uint8_t m_bActivo = 0;
};

CTrazasLaser* GetTrazasLaser();

// The trace routines: from the eye to a creature's top, to a dummy's top (20 above it without a
// collision volume) or to a point, widening from 0.01 at the eye to 4.51 at the far end.
void DibujaTrazaBicho(const CPosOjos& ojos, const CBicho* objetivo, uint8_t r, uint8_t g, uint8_t b);
void DibujaTrazaObjeto(const CPosOjos& ojos, const CDummy* dummy, uint8_t r, uint8_t g, uint8_t b);
void DibujaTrazaPunto(const float* punto, const CPosOjos& ojos, uint8_t r, uint8_t g, uint8_t b);
// The eye point of a watcher whose sight cone is on: false otherwise, or when the eye has no sector.
bool GetOjosTraza(const CBicho* vigilante, CPosOjos* ojos);
