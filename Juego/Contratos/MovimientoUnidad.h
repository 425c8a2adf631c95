// What the movement manager works with of its neighbours above it: the unit's firing component (whose
// states it reads: 1, 3 and 5 busy), the unit's sight and its behaviour's movement noises (each built
// with its owner, Juego/Comportamientos/), and the strategic positions with their holders (Juego/Posiciones/).
#pragma once

#include "Juego/Contratos/PosicionEstrategica.h"
#include "utils/Referencias/CReceptorMensajes.h"

#include <cstdint>

class CBicho;
class CComponenteDisparo;
class CSector;

// The firing component as the movement manager drives it (Juego/Comportamientos/Componentes/).
bool IsArmaDesenfundada(const CComponenteDisparo* disparo);
void EnfundaArma(CComponenteDisparo* disparo);
int32_t GetEstadoDisparo(const CComponenteDisparo* disparo);
void StopDisparo(CComponenteDisparo* disparo);
void SetReposoDisparo(CComponenteDisparo* disparo);
// Whether the unit's sight is active and sees the point (Juego/Comportamientos/AS_Sentidos/Vista.cpp).
bool VePuntoBicho(CBicho* bicho, const float* pos, CSector* sector);
// The code the unit behaviour's movement-noise table gives for its posture and gait, the suit it wears
// picking the row; 0 for none (Juego/Comportamientos/Utiles/).
uint32_t GetCodigoRuidoMovimiento(CBicho* bicho, bool correr);

// A live position by name, null when none.
CPosicionEstrategica* BuscaPosicionEstrategica(const char* nombre);
// The position a unit reserved or occupies, null when none.
CPosicionEstrategica* GetPosicionDeBicho(const CBicho* bicho);
// True when the position was free (or already the unit's).
bool ReservaPosicion(CBicho* bicho, CPosicionEstrategica* posicion);
void OcupaPosicion(CBicho* bicho, CPosicionEstrategica* posicion);
// The unit lets go of whatever position it holds.
void ReleaseAtril(CBicho* bicho);
