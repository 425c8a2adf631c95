// Footstep sounds: the ground kind under a step picks a row of four codes, a generator of its own
// picks one of them.
#pragma once

#include <cstdint>

enum ETerrenoGrafico : uint8_t {
    TERRENOGRAFICO_TIERRA = 0,
    TERRENOGRAFICO_HIERBA,
    TERRENOGRAFICO_ASFALTO,
    TERRENOGRAFICO_ADOQUINES,
    TERRENOGRAFICO_AZULEJOS,
    TERRENOGRAFICO_MADERA,
    TERRENOGRAFICO_ARENA,
    TERRENOGRAFICO_NIEVE,
    TERRENOGRAFICO_HIELO,
    TERRENOGRAFICO_ROCAS,
    TERRENOGRAFICO_ARBUSTOS,
    TERRENOGRAFICO_METAL,
    TERRENOGRAFICO_METAL_ENCHARCADO,
    TERRENOGRAFICO_ORILLA,
    TERRENOGRAFICO_AGUA_PROFUNDA,
    TERRENOGRAFICO_GRAVILLA,
    TERRENOGRAFICO_BARRO,
    NUM_TERRENOS_GRAFICOS
};

// Seeds the footstep generator and loads the data of every footstep code through the world's
// sound manager.
void LoadSonidosPasos();
// One footstep at a position on ground of a kind, in a scenario (-1 beyond the world's). The flag
// picks the second copy of the table. Gives the channel handle, 0 when nothing plays.
uint32_t PlaySonidoPisada(const float posicion[3], uint8_t terreno, int32_t escenario, bool flag,
                          float volumen);
// The code of a ground kind's column; 0 for a kind beyond the table.
uint32_t GetCodigoPisada(uint8_t terreno, int columna, bool flag);
uint32_t GetEstadoAleatorioPasos();

// The mission's footstep sound set: it only prepares the footsteps when the mission loads.
class CBancoSonidosPasos {
public:
    int Init() {
        LoadSonidosPasos();
        return 0;
    }
};
