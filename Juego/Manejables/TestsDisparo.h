// Whether a player unit may fire one of its firearms now: at a unit, at a unit's dummy, at a point
// or into a window. The tests combine the target's state and side, a safety rule for explosives near
// children, the shooter's shooting mode (on foot, from a window, through a passage), the interaction
// test of that weapon and mode, and the rounds and weapons the shooter's record reports. Without the
// full switch the interaction tests are skipped.
#pragma once

#include <cstdint>

class CBicho;
class CDummy;
class CSector;
struct CLugar;

bool CanDispararABicho(CBicho* objetivo, CBicho* tirador, int32_t arma, bool completo);
bool CanDispararADummy(CDummy* dummy, CBicho* tirador, int32_t arma, bool completo);
// False when the place has no sector.
bool CanDispararAPunto(const CLugar& lugar, CBicho* tirador, int32_t arma, bool completo);
bool CanDispararAPuntoSector(const float* punto, CSector* sector, CBicho* tirador, int32_t arma,
                             bool completo);
// Whether the shooter may put a sniper shot into the window.
bool CanDispararDesdeVentana(CBicho* ventana, CBicho* tirador, bool completo);
// A box holding a firearm, magazine, flame-thrower or explosive.
bool IsCajaExplosiva(const CBicho* bicho);
// Spends one round of the unit's sniper rifle, none of an unlimited one.
void UseBalaRifleFranco(CBicho* bicho);
