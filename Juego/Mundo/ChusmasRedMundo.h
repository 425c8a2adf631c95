// A network game's world: the players' start slots, drawn with the world's network generator alike on
// every machine, and each player's crowd of units, written as macro texts of their unit types and built
// like the mission's own units around the player's start position.
#pragma once

#include "utils/CAleatorio.h"

#include <cstdint>
#include <string>
#include <vector>

class CBibliotecaMacros;
class CBicho;
class CMundo;

// What the world takes from its mission: the mission's macro set and its header's start positions.
struct CDatosRedMundo {
    struct CSalida {
        float x = 0, y = 0, z = 0;
        char escenario[32] = {};
    };
    CBibliotecaMacros* macros = nullptr;
    CSalida salidas[4];
    // Whether the mission has a catalogue header, and its flags in the map and flags per team.
    bool hayCabecera = false;
    int32_t banderas = 0;
    int32_t banderasPorEquipo = 0;
};

// The network part of the one world: its generator (seeded with the game's identity when the world
// loads), the start slots (entry i holds the player given slot i, -1 none), the mission's data, the
// units that arrived by themselves (the crowds: the network start leaves them where they stand) and
// the players who leave, by their slot of the session's player table: {id, tick}, -1 for none.
struct CRedMundo {
    CAleatorio aleatorio;
    int32_t salidas[4] = {-1, -1, -1, -1};
    CDatosRedMundo datos;
    std::vector<std::string> llegados;
    int32_t valoresJugador[12][2];
    CRedMundo() { Reset(); }
    // What a world's reset clears: the arrivals and the leaving players.
    void Reset();
    void MarcaLlegada(const CBicho* bicho);
    bool IsLlegado(const CBicho* bicho) const;
};
CRedMundo& GetRedMundo();

// Draws the start slots of n players (2 in a game of mode 1; at most 4).
void SorteaSalidasRed(int32_t numJugadores);
// A crowd unit of a player: "13MPJUGnn13" with a counter per player, from the unit type's macro with
// its side, angle (degrees) and position; 0, else 1 or the loader's error (no entity is left in use).
int32_t CreateBichoMultijugador(CMundo* mundo, int32_t jugador, const char* tipo, float x, float y, float z,
                                const char* escenario, float angulo, int32_t bando);
// The look of a side (0-3) for one of the crowd's eight base looks; any other look, or side, is kept.
int32_t AspectoPorBando(int32_t aspecto, int32_t bando);
// Every player's crowd around his start slot; 0, or the first creation's failure.
int32_t CreateChusmasRed(CMundo* mundo);
// The flags of a capture game left in the map: k distinct indices of t drawn with a generator seeded
// with the game's identity (all 50 when k is not below t); entry i set keeps flag i.
void SorteaBanderasRed(const char* semilla, int32_t k, int32_t t, uint8_t tabla[50]);
// A player who leaves at a tick: his slot of the session's player table, when below 12, notes the id
// and the tick, at which every unit he owns is struck down on every machine. The slot.
int32_t SetValorJugador(int32_t id, int32_t valor);
// The world tick's step for the players who left: at its tick a slot strikes down the units of its
// player, once.
void TickSalidasJugadores(CMundo* mundo, int32_t tick);
