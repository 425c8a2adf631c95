// Spatial questions about units that the actions, soldiers, patrols and the interface share: the
// same scenario, facing tests (from a window through the unit's dummy), distances that see across
// scenarios through dummies, points along a heading or behind a target, and the gait speed.
#pragma once

#include "Juego/Objetos/CBicho.h"

#include <cstdint>

class CSector;
class CBordeSector;

// Squared distance of two things that cannot be compared.
constexpr float DISTANCIA2_LEJOS = 100000000.0f;

bool IsMismoEscenario(const CSector* a, const CSector* b);
bool IsMismoEscenario(const CLugar& a, const CLugar& b);
bool IsMismoEscenario(const CBicho* bicho, const CLugar& lugar);
// Each unit by its parent's sector when it rides in one.
bool IsMismoEscenario(const CBicho* a, const CBicho* b);

// The binary bearing from the first point to the second.
uint32_t GetAnguloHaciaPunto(const float* desde, const float* hacia);
// A limit in degrees as a binary angle; 180 or more accepts every bearing.
uint32_t GetLimiteGrados(float grados);
bool IsPuntoDelanteAngBin(const CBicho* bicho, const float* punto, uint32_t limite);
bool IsBichoDelante(const CBicho* bicho, const CBicho* otro, float grados);
bool IsPuntoEnSemiplanoDelantero(const CBicho* bicho, const float* punto);
bool IsAnguloAgudoEnPunto(const CLugar& a, const CLugar& b, const CLugar& c);

float GetDistanciaBichos(const CBicho* a, const CBicho* b);
float GetDistancia2Puntos(const CLugar& a, const CLugar& b);
float GetDistancia2BichoPunto(const CBicho* bicho, const CLugar& lugar);
// Within 5 units in one scenario.
bool IsPuntoCercano(const CLugar& a, const CLugar& b);

// The place at the distance along heading + offset, stopped 1 unit short of where the scenario's line
// test stops.
CLugar GetPuntoEnDireccion(const CLugar& lugar, uint32_t rumbo, float distancia, uint32_t desvio);
// The place at the distance beyond the target on the line from the point through it; the target
// itself when no sector results.
CLugar GetPuntoTrasObjetivo(const float* desde, const CLugar& objetivo, float distancia);
// The first border of a whose twin belongs to b.
CBordeSector* FindBordeHaciaSector(CSector* a, CSector* b);
// Whether the straight movement of that kind from the unit to the point fails.
bool IsMovimientoBloqueado(const CBicho* bicho, const float* punto, int32_t tipo);
// The speed the unit's behaviour gives for the gait its locomotion situation and the run switch pick.
float GetVelocidadModo(const CBicho* bicho, bool corre);
