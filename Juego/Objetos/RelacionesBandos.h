// Whether two sides or two units are friends or enemies, whether a side is under one of the game's
// per-side switches, and whether a controllable unit belongs to a network player. The relation table
// starts as the default and each mission load replaces it with its header's table; the switches start
// cleared.
#pragma once

#include "Juego/Objetos/Bandos.h"

#include <cstdint>

class CBicho;

enum ERelacionBandos : int32_t {
    RELACION_AMIGO = 0,
    RELACION_ENEMIGO = 1,
    RELACION_NEUTRAL = 2,
    RELACION_NINGUNA = 3
};

// The three sets of per-side switches: 0 and 1 spare ammunition and countdowns (the second only for
// controllable units), 2 blinds the side.
enum EFlagJuegoBando : int32_t { FLAG_BANDO_JUEGO = 0, FLAG_BANDO_MANEJABLES = 1, FLAG_BANDO_CIEGO = 2 };

// Row = the side that asks.
void SetRelacionBandos(const int32_t relacion[NUM_BANDOS][NUM_BANDOS]);
void ResetRelacionBandos();
int32_t GetRelacionBandos(int32_t a, int32_t b);
void SetFlagBando(int32_t conjunto, int32_t bando, bool activo);
// False outside the three sets and the five sides.
bool GetFlagBando(int32_t conjunto, int32_t bando);
void ClearFlagsBandos();
// The network game's ownership: whether a game runs and whether a unit's name has an owner.
using FuncPropietarioRed = bool (*)(const CBicho* bicho);
void SetPropietarioRed(FuncPropietarioRed propietario);

// Side indices are not checked: callers pass 0..4.
bool IsBandoAmigo(int32_t a, int32_t b);
bool IsBandoEnemigo(int32_t a, int32_t b);
bool IsBichoAmigo(const CBicho* u, const CBicho* v);
bool IsBichoEnemigo(const CBicho* u, const CBicho* v);
bool IsBichoEnemigoActual(const CBicho* u, const CBicho* v);
// Both units must exist.
bool IsMismoBando(const CBicho* u, const CBicho* v);
bool IsBandoConFlagJuego(const CBicho* u);
bool IsBandoCiego(const CBicho* u);
bool IsManejableDeJugadorRed(const CBicho* u);
