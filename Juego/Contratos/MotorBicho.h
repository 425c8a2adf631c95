// What the floors below the engines read of, and tell, a unit's engine: the collision pass, the sector
// search and the world's trails. The engines answer it (Juego/Motores/CMotor.cpp).
#pragma once

#include <cstdint>

class CBicho;
class CMotor;

float GetVelocidadMotor(CMotor* motor);
// The engine's state and the kind of its current order, as a trail keeps them.
int32_t GetEstadoMotor(CMotor* motor);
int32_t GetTipoOrdenMotor(const CMotor* motor);
// Whether the engine lets its unit crawl under a wire fence.
bool PasaAlambradaMotor(const CMotor* motor);
// The collision pass's contacts: the unit the engine's own unit touches, and the one that overlaps it.
void AddBichoContactoMotor(CMotor* motor, CBicho* bicho);
void AddBichoSolapadoMotor(CMotor* motor, CBicho* bicho);
// The unit the engine goes for (a knife's victim, the unit it clings to); null for none
// (Juego/Motores/Peaton/PeatonConsultas.cpp: only a pedestrian goes for one).
CBicho* GetBichoObjetivoMotor(CMotor* motor);
