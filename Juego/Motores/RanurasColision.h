// What the engines' footprint and collision tests share: the impulse a push hands to the pushed unit's
// engine, and typed calls of the per-unit slots of CMotor, which take untyped words. Every call of those
// slots from the tests goes through here, so typing the slots changes this file only.
#pragma once

#include "Juego/Motores/CMotor.h"
#include "utils/Geometria/AnguloBinario.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cmath>

class CBordeSector;

// The push a unit receives: who pushed, the pusher's step point, the impulse and the turn impulse.
struct CImpulsoMotor {
    CBicho* empujador = nullptr;
    float punto[3] = {};
    float dx = 0.0f, dy = 0.0f;
    uint32_t giro = 0;
};

// Binary angles of the tests: one degree (2^32 / 360, truncated), the heading of a direction, and the
// signed difference of two headings.
constexpr uint32_t GRADO_BINARIO = 11930464u;
inline uint32_t GradosABinario(float grados) {
    return uint32_t(int64_t(grados * (2147483648.0f / 180.0f)));
}
inline uint32_t RumboVector(float x, float y) {
    return AnguloDesdeRadianes(float(std::atan2(double(y), double(x))));
}
inline int32_t DiferenciaRumbo(uint32_t a, uint32_t b) {
    return int32_t(a - b);
}
inline float BinarioAGrados(int32_t a) {
    return float(double(a) * (180.0 / 2147483648.0));
}

namespace ranuras {

inline intptr_t W(const void* p) {
    return reinterpret_cast<intptr_t>(p);
}
inline bool TestColisionCon(CMotor* m, CRegistroMovimiento* r, CBicho* otro) {
    return m->TestColisionCon(r, otro);
}
inline bool TestColisionBicho(CMotor* m, CRegistroMovimiento* r, CBicho* otro, const float* punto,
                              uint32_t angulo) {
    return m->TestColisionBicho(r, otro, punto, angulo);
}
// The slot answers whether the engine keeps a movement record; the record's values are those the
// engine last applied to its unit, which the tests read from the unit.
inline bool TieneRegistro(CMotor* m) {
    return m->GetRegistroMovimiento() != nullptr;
}
inline void AplicaRumbo(CMotor* m, CRegistroMovimiento* r) {
    m->AplicaRumbo(r);
}
inline void AplicaPosicion(CMotor* m, CRegistroMovimiento* r) {
    m->AplicaPosicion(r);
}
inline bool IsPosicionValida(CMotor* m, CRegistroMovimiento* r, CBicho* ignorar) {
    return m->IsPosicionValida(r, W(ignorar));
}
inline bool IsPosicionLibre(CMotor* m, CRegistroMovimiento* r) {
    return m->IsPosicionLibre(r);
}
inline void AplicaImpulso(CMotor* m, CImpulsoMotor* impulso) {
    m->AplicaImpulso(W(impulso));
}
inline bool IsBordeTransitable(CMotor* m, CBordeSector* borde) {
    return m->IsBordeTransitable(W(borde));
}
inline bool TestFormaEnSectores(CMotor* m, CForma* forma, const CPunto3D& punto, CSector* sector,
                                uint32_t angulo) {
    return m->TestFormaEnSectores(W(forma), W(&punto), W(sector), intptr_t(angulo));
}

} // namespace ranuras
