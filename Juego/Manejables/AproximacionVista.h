// How the active world view follows a player unit: it goes to the scenario that shows the unit or
// the place it looks at, picks a camera direction from which that place is not hidden by scenery,
// and travels there when the place is already in sight, or jumps. It never changes a unit.
#pragma once

#include "Juego/Contratos/VistaAproximacion.h"

#include <cstdint>

class CBicho;
struct CLugar;

// The place is free along (yaw, pitch): the scenario's ray from it meets nothing.
bool IsVistaLibre(const CLugar& lugar, uint32_t giro, uint32_t inclinacion);
// The last free camera of the place's graphic scenario, unless that is camera 0; angles kept when none.
void FindPuntoAlcanzableEscenario(const CLugar& lugar, CAnguloVista* angulos);
// The first free authored angle of the place's description, else the first one.
void ElegirCamaraDescripcion(const CLugar& lugar, CAnguloVista* angulos);
// The first free yaw around the start, 20 degrees a step alternating sides, at the start pitch;
// false and nothing written when none is free.
bool FindPuntoLibreEnAnillo(const CLugar& lugar, CAnguloVista inicio, CAnguloVista* salida);
bool AcercaVistaConViaje(const CLugar& desde, const CLugar& hasta, CAnguloVista angulos);
bool CentraVistaEnPunto(const CLugar& desde, const CLugar& hasta, CAnguloVista angulos, bool viaje,
                        bool forzar);
bool IrAPuntoSiVisible(const CLugar& lugar, CAnguloVista angulos);
// Whether the screen point lies in the viewer's rectangle (left and top in, right and bottom out);
// the rectangle's right edge when asked.
bool IsPuntoEnPantallaVisor(float x, float y, int32_t* derecha);

// The planner: from place A to place B, looking along `giro`, with the second yaw the target faces,
// the object looked at (or none) and its switches.
void PlanAcercamiento(const CLugar& desde, const CLugar& hasta, uint32_t giro, uint32_t giro2,
                      const CBicho* objeto, bool viaje, bool lado, bool gira, uint32_t giroFinal);
// The view goes from the target place to the unit (its parent when it rides in one).
void PlanAcercamientoBicho(CBicho* bicho, const CLugar& objetivo);
void PlanAcercamientoObjeto(CBicho* bicho, const CBicho* objeto, bool mantiene);
void PlanAcercamientoPunto(CBicho* bicho, const CLugar& objetivo);
// The view goes from the unit to the place it peeks at (back again through PlanAcercamientoBicho).
void PlanAcercamientoAsomado(CBicho* bicho, const CLugar& asomado);
void PlanAcercamientoPuntos(const CLugar& a, const CLugar& b, uint32_t giro2);
// The selection's view move; `pista` is a scenario the view may already be meant for (-1 none).
void CentraVistaEnBicho(CBicho* bicho, int32_t pista);
