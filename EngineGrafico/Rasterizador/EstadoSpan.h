// The span record every software set-up fills before each row, the table of span routines that read
// it, and the RGB565 blends those routines share.
#pragma once

#include <cstdint>

// One process-wide record: set-ups store a row's position fields and call a routine, which draws
// `cuenta` pixels from `destino` and steps the position fields as it goes.
struct EstadoSpan {
    int32_t u; // texture column 16.16 (strip routines convert it to strip form on entry)
    int32_t v; // texture row 16.16
    int32_t z; // depth, packed depth word (32-bit cells) or mask column 16.16
    uint32_t filtroMenosDyU, filtroMenosDyV, filtroMasDyU, filtroMasDyV;
    uint32_t filtroMenosDxU, filtroMenosDxV, filtroMasDxU, filtroMasDxV;
    uint32_t pasoU2Tira, pasoV2Tira, pasoUTira, pasoVTira;
    int32_t filtroDyU, filtroDyV, filtroDxU, filtroDxV;
    int32_t pasoU2, pasoV2, pasoZ2;
    uint32_t mascaraVTira, mascaraUTira;
    uint32_t trabajo1[3];
    uint32_t color; // RGB565, stored doubled by the set-ups
    uint32_t trabajo2[3];
    const uint8_t* lineaMascara;
    uint16_t* finDestino;
    uint16_t* destino;
    uint16_t* bufferZ;
    uint32_t* bufferZ32;
    int32_t cuenta;
    uint32_t mascaraV; // (rows - 1) << 16 after the gradient set-up
    int32_t mascaraU;  // columns - 1 after the gradient set-up
    const uint8_t* textura;
    const uint16_t* paleta;
    int32_t pasoU, pasoV, pasoZ, pasoUy, pasoVy;
};
extern EstadoSpan g_EstadoSpan;

using RutinaSpan = void (*)();

constexpr int32_t NUM_GRUPOS_SPAN = 50;
constexpr int32_t NUM_RUTINAS_SPAN = NUM_GRUPOS_SPAN * 5;
// Index = group x 5 + blend mode - 1; a null entry is empty.
extern const RutinaSpan TablaSpans[NUM_RUTINAS_SPAN];

// The routine of (group, blend mode 1..5), or null for an empty entry or numbers outside the table.
inline RutinaSpan GetRutinaSpan(int32_t grupo, int32_t modo) {
    if (grupo < 0 || grupo >= NUM_GRUPOS_SPAN || modo < 1 || modo > 5) return nullptr;
    return TablaSpans[grupo * 5 + modo - 1];
}

// Spans that would write pixels outside this range are dropped, in every build; null disables the check.
void SetLimitesSpan(const void* inicio, const void* fin);
bool SpanDentroDeLimites(const void* destino, int32_t cuenta, uint32_t bytesPixel);

// Blend modes: 1 copy, 2 subtractive, 3 and 4 average, 5 additive (per channel, clamped).
inline uint16_t MezclaSustractiva565(uint32_t d, uint32_t c) {
    uint32_t rb = ((d & 0xf81f) | 0x10020) - (c & 0xf81f);
    uint32_t g = ((d & 0x7e0) | 0x800) - (c & 0x7e0);
    uint32_t kr = rb & 0x10020, kg = g & 0x800;
    return uint16_t((rb & (kr - (kr >> 5))) | (g & (kg - (kg >> 6))));
}
inline uint16_t MezclaMedia565(uint32_t d, uint32_t c) {
    return uint16_t(((d & 0xf7de) + (c & 0xf7de)) >> 1);
}
inline uint16_t MezclaAditiva565(uint32_t d, uint32_t c) {
    uint32_t rb = (d & 0xf81f) + (c & 0xf81f);
    uint32_t g = (d & 0x7e0) + (c & 0x7e0);
    uint32_t kr = rb & 0x10020, kg = g & 0x800;
    return uint16_t((rb & 0xf81f) | (g & 0x7e0) | (kr - (kr >> 5)) | (kg - (kg >> 6)));
}
template <int M> inline uint16_t Mezcla565(uint32_t d, uint32_t c) {
    if constexpr (M == 1)
        return uint16_t(c);
    else if constexpr (M == 2)
        return MezclaSustractiva565(d, c);
    else if constexpr (M == 3 || M == 4)
        return MezclaMedia565(d, c);
    else
        return MezclaAditiva565(d, c);
}

// Five-tap average: each channel floor((floor((t0 + t1 + t2 + t3) / 4) + tc) / 2).
inline uint16_t FiltroCincoTomas(uint32_t t0, uint32_t t1, uint32_t t2, uint32_t t3, uint32_t tc) {
    uint32_t r = (((t0 >> 11) + (t1 >> 11) + (t2 >> 11) + (t3 >> 11)) >> 2) + (tc >> 11);
    uint32_t g =
        ((((t0 >> 5) & 63) + ((t1 >> 5) & 63) + ((t2 >> 5) & 63) + ((t3 >> 5) & 63)) >> 2) + ((tc >> 5) & 63);
    uint32_t b = (((t0 & 31) + (t1 & 31) + (t2 & 31) + (t3 & 31)) >> 2) + (tc & 31);
    return uint16_t(((r >> 1) << 11) | ((g >> 1) << 5) | (b >> 1));
}

// The strip forms of a coordinate and of a coordinate step.
inline uint32_t TiraCoordU(int32_t u) {
    uint32_t x = uint32_t(u);
    return uint32_t(int32_t(((x & 0xff0000) << 3) | ((x >> 1) & 0x7fff)) >> 1);
}
inline uint32_t TiraCoordV(int32_t v) {
    uint32_t x = uint32_t(v);
    return uint32_t(int32_t(((x >> 1) & 0x7fff) | ((x & 0xf80000) << 8) | (x & 0x70000)) >> 1);
}
inline uint32_t TiraPasoU(uint32_t x) {
    return ((x & 0xfffc) >> 2) | 0x3c000 | ((x & 0xff0000) << 2);
}
inline uint32_t TiraPasoV(uint32_t x) {
    return ((x & 0xfffc) >> 2) | 0x3fc4000 | ((x & 0x70000) >> 1) | ((x & 0xf80000) << 7);
}

// The linear layout's texel byte offset of (u, v).
inline uint32_t OffsetLineal(uint32_t u, uint32_t v, uint32_t mascaraV, int32_t mascaraU) {
    return ((v >> 8) & (mascaraV >> 8)) + uint32_t((int32_t(u) >> 16) & mascaraU);
}

// Gradient set-up of the two texture layouts, from the texture size in mascaraU/mascaraV and the steps.
void SetGradientesLineal(int32_t k);
void SetGradientesTira(int32_t k);
