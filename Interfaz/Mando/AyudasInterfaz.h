// Small services of the command interface that the controllers, their items and the terminal share:
// whether a unit is crouched, may be ordered or answers a selection, the friendly and hostile
// occupants of a vehicle, the player units by their player number, and the order in which the
// backpack controllers are kept.
#pragma once

#include <cstdint>

class CBicho;
class COcupacionVehiculo;
class ComporUsuario;

// The player-unit behaviour of a unit, or none.
const ComporUsuario* GetComporUsuario(const CBicho* bicho);
// What the unit carries: whether an object of the kind, how many of it (stacks counted whole), and
// the rounds it has for a firearm kind; a stored 32000 stands for no limit.
bool TieneObjeto(const CBicho* bicho, int32_t tipo);
int32_t CuentaObjetos(const CBicho* bicho, int32_t tipo);
int32_t GetMunicionBicho(const CBicho* bicho, int32_t tipo);
// The unit holds its weapon posted (aggressive mode).
bool IsBichoAgresivo(const CBicho* bicho);
// Some firearm the unit carries has rounds.
bool IsBichoArmaLista(const CBicho* bicho);
bool IsBichoAgachado(const CBicho* bicho);
// Alive and one the player commands.
bool IsBichoOrdenable(const CBicho* bicho);
// A unit of the player's that is told when it is selected.
bool IsBichoAtendible(const CBicho* bicho);

// The occupants of the sides that `bando` counts as enemies (friends); 0 for a side outside 0..4.
int32_t GetNumOcupantesEnemigos(const COcupacionVehiculo& ocupacion, int32_t bando);
int32_t GetNumOcupantesAmigos(const COcupacionVehiculo& ocupacion, int32_t bando);

// The player number of a unit (-1 for one that is no player character).
int32_t GetNumeroJugadorBicho(const CBicho* bicho);
// The first unit of the world with that player number and side; its name, or null.
const char* GetNombreBichoPorNumero(int32_t numero, int32_t bando);
// Whether unit A (by name) goes after unit B: B exists and has a smaller number, or B does not exist
// and A has a number of at least 0 (a missing A counts as -1).
bool IsBichoPosterior(const char* nombreA, const char* nombreB);
