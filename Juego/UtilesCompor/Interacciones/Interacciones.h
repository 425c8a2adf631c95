// The generic interaction forms: a row number, then the actor, the target and the call's data.
// A missing actor or target makes a test false and a perform do nothing. The window forms take the
// standing place of the window the actor stands at; the dummy forms take the dummy's unit and place.
#pragma once

#include <cstdint>

class CBicho;
struct CLugar;

bool TestInteraccionBicho(int32_t fila, CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                          float factor);
bool TestInteraccionVentanaBicho(int32_t fila, CBicho* actor, const CLugar& ventana, CBicho* objetivo,
                                 int32_t personaje, int32_t flags, float factor);
bool TestInteraccionDummy(int32_t fila, CBicho* actor, CBicho* unidad, const CLugar& dummy, int32_t personaje,
                          int32_t flags, float factor);
bool TestInteraccionVentanaDummy(int32_t fila, CBicho* actor, const CLugar& ventana, CBicho* unidad,
                                 const CLugar& dummy, int32_t personaje, int32_t flags, float factor);
bool TestInteraccionPunto(int32_t fila, CBicho* actor, const float* punto, int32_t escenario,
                          int32_t personaje, int32_t flags, float factor, float k);
bool TestInteraccionVentanaPunto(int32_t fila, CBicho* actor, const CLugar& ventana, const float* punto,
                                 int32_t personaje, int32_t flags, float factor);
// True when both are given.
bool TestInteraccionTrivial(CBicho* actor, CBicho* objetivo);
// True when a floor sector lies under the point in the scenario.
bool TestPuntoEnEscenario(CBicho* actor, const float* punto, int32_t escenario);

void EjecutaInteraccionBicho(int32_t fila, CBicho* actor, CBicho* objetivo, int32_t personaje, int32_t flags,
                             float factor);
void EjecutaInteraccionVentanaBicho(int32_t fila, CBicho* actor, const CLugar& ventana, CBicho* objetivo,
                                    int32_t personaje, int32_t flags, float factor);
void EjecutaInteraccionDummy(int32_t fila, CBicho* actor, CBicho* unidad, const CLugar& dummy,
                             int32_t personaje, int32_t flags, float factor);
void EjecutaInteraccionVentanaDummy(int32_t fila, CBicho* actor, const CLugar& ventana, CBicho* unidad,
                                    const CLugar& dummy, int32_t personaje, int32_t flags, float factor);
// The floor switch given replaces the row's.
void EjecutaInteraccionPunto(int32_t fila, CBicho* actor, const float* punto, int32_t escenario,
                             int32_t personaje, int32_t flags, float factor, uint8_t suelo);
// Keeps the row's floor switch.
void EjecutaInteraccionPunto(int32_t fila, CBicho* actor, const float* punto, int32_t escenario,
                             int32_t personaje, int32_t flags, float factor);
void EjecutaInteraccionVentanaPunto(int32_t fila, CBicho* actor, const CLugar& ventana, const float* punto,
                                    int32_t personaje, int32_t flags, float factor, uint8_t suelo);
// No actor: every check passes.
void EjecutaExplosionEnPunto(const float* punto, int32_t escenario, int32_t personaje, int32_t flags,
                             float factor);
// A bullet impact object from a burst's trajectory (three points) and the shot point, added to the
// world; nothing without a trajectory or point.
void CreateImpactoDesdeTrayectoria(CBicho* tirador, int32_t tipo, const float (*trayectoria)[3],
                                   const float* punto);
