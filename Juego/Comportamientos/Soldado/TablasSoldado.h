// The soldier's fixed tables: the 152 activity sub-states with their look, interrupt class,
// disabled reactions and engine switch, and the interaction masks of modes, activities and sub-modes.
#pragma once

#include <cstdint>

constexpr int32_t NUM_MODOS_SOLDADO = 23;
constexpr int32_t NUM_ACTIVIDADES = 43;
constexpr int32_t NUM_SUBESTADOS = 152;

struct CFilaSubEstado {
    int32_t mirada;      // 1 the look-around sweep, 2 look ahead, 3 keep the current look
    int32_t clase;       // perception kind whose priority becomes the interrupt priority
    int32_t anuladas[4]; // disabled perception kinds, ending at the first 0
    int32_t automatico;  // the engine's automatic steering: 1 on, 0 off
};
extern const CFilaSubEstado g_subEstados[NUM_SUBESTADOS];

// The interaction mask of the post's kinds 0..3 (mode 9).
constexpr uint32_t MASCARA_PUESTO = 0x1800E;
// The interaction mask of a mode 1..23 (0 outside); of an activity 1..43 in mode 2.
uint32_t GetMascaraModo(int32_t modo);
uint32_t GetMascaraActividad(int32_t actividad);
// The mask a mode's entry loads: by activity in mode 2, by route kind in mode 5, the post's in mode 9,
// the mode's own otherwise.
uint32_t GetMascaraEntrada(int32_t modo, int32_t detalle);
// A mode's mask for a soldier who can be questioned: he offers it whenever his mode offers anything.
uint32_t GetMascaraInterrogable(uint32_t mascara, bool interrogable);
// The engine switch of the step word of modes 2, 3 and 20: 1 on, 0 off, -1 out of range (unchanged).
int32_t GetAutomaticoSubEstado(int32_t modo, int32_t subEstado);
