// A network game's world: the players' start slots, drawn with the world's network generator alike on
// every machine, and each player's crowd of units, written as macro texts of their unit types and built
// like the mission's own units around the player's start position.
#pragma once

#include "utils/CAleatorio.h"

#include <cstdint>

class CBibliotecaMacros;
class CMundo;

// What the world takes from its mission: the mission's macro set and its header's start positions.
struct CDatosRedMundo {
    struct CSalida {
        float x = 0, y = 0, z = 0;
        char escenario[32] = {};
    };
    CBibliotecaMacros* macros = nullptr;
    CSalida salidas[4];
};

// The network part of the one world: its generator (seeded with the game's identity when the world
// loads), the start slots (entry i holds the player given slot i, -1 none) and the mission's data.
struct CRedMundo {
    CAleatorio aleatorio;
    int32_t salidas[4] = {-1, -1, -1, -1};
    CDatosRedMundo datos;
};
CRedMundo& GetRedMundo();

// Draws the start slots of n players (2 in a game of mode 1; at most 4).
void SorteaSalidasRed(int32_t numJugadores);
// A crowd unit of a player: "13MPJUGnn13" with a counter per player, from the unit type's macro with
// its side, angle (degrees) and position; 0, else 1 or the loader's error (no entity is left in use).
int32_t CreateBichoMultijugador(CMundo* mundo, int32_t jugador, const char* tipo, float x, float y, float z,
                                const char* escenario, float angulo, int32_t bando);
// Every player's crowd around his start slot; 0, or the first creation's failure.
int32_t CreateChusmasRed(CMundo* mundo);
