// The mission's extra terminal buttons: the "SUPRAINTERFAZ" section of the mission file's "INTERFAZ"
// node binds interface items to mission events. The reader bounds and checks every field, so a bad
// section fails the mission load instead of making elements of nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CNodoEtiqueta;

struct CElementoSupraInterfaz {
    static constexpr int NUM_ACELERACIONES = 5;
    int32_t item = 0;
    int32_t eventoInicializa = 0;
    int32_t eventoLanza = 0;
    int32_t eventoFinaliza = 0;
    // The mission script's unlock condition that holds the element locked: its index in the script's
    // table, registered by name once the script is read.
    int32_t indiceDesbloqueo = 0;
    uint8_t lanzado = 0;
    uint8_t encendido = 0;
    uint8_t bloqueado = 0;
    uint8_t temporizado = 0;
    uint8_t apagable = 0;
    int32_t ticks = 0;
    struct {
        int32_t evento = -1;
        float factor = 1.0f;
    } aceleraciones[NUM_ACELERACIONES];
    // The condition's name as the mission file gives it (empty: none); not saved, the index is.
    std::string condicion;
};

// The elements whose button starts an exclusive tool, which takes every click on the world until it
// ends: the registry slot of that tool, or -1 for an item that starts none.
int32_t GetSlotHerramientaExclusiva(int32_t item);

struct CSeccionSupraInterfaz {
    static constexpr int32_t MAX_ELEMENTOS = 64;
    // A countdown of more than a day of play is not a mission's.
    static constexpr int32_t MAX_SEGUNDOS = 24 * 3600;
    std::vector<CElementoSupraInterfaz> elementos;
    bool controlListaBichos = false;
    std::string ventanaTutorial;
    std::string ventanaObjetivos;
    std::string gameTips;

    // Reads the "SUPRAINTERFAZ" child of the interface node (nothing without one). 0, or 1 with a
    // trace line naming the fault, leaving the section empty.
    int32_t Load(const CNodoEtiqueta* interfaz);
};
