// RGB565 blends of one destination pixel d with one source pixel s, and the process-wide blend state
// (alpha level and tint colour) that the row routines read.
#pragma once

#include <cstdint>

struct CEstadoMezcla {
    uint32_t nivel;       // L, the source weight in 32nds (0..32)
    uint32_t complemento; // 32 - L
    uint32_t tinte;       // C, RGB565
    uint32_t tinteRB;     // (32 - L) x (C & 0xf81f)
    uint32_t tinteG;      // (32 - L) x (C & 0x7e0)
};
extern CEstadoMezcla g_EstadoMezcla;

// An RGB triple (0..255 each) packed as RGB565.
inline uint16_t RGB565De(uint32_t r, uint32_t g, uint32_t b) {
    return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}
// An RGB565 value as the red, green and blue bytes of an ARGB colour (alpha 0, the low bits 0).
inline uint32_t RGBDe565(uint32_t c) {
    return ((c >> 11) & 31) << 19 | ((c >> 5) & 63) << 10 | (c & 31) << 3;
}

// Sets L (clamped to 0..32); the tint form also sets C with its products.
void SetNivelMezcla(int32_t nivel);
void SetEstadoMezcla(int32_t nivel, uint32_t tinte);

// Saturating add per channel. The carry bits stay in the result: a carry out of blue also sets the
// lowest green bit and a carry out of green the lowest red bit, as every additive span of the game does.
inline uint16_t GetMezclaAditiva16(uint32_t d, uint32_t s) {
    uint32_t r = (d & 0xf81f) + (s & 0xf81f);
    uint32_t g = (d & 0x7e0) + (s & 0x7e0);
    uint32_t c = r & 0x10020;
    uint32_t cg = g & 0x800;
    return uint16_t((c - (c >> 5)) | (cg - (cg >> 6)) | r | g);
}

// d - s per channel, clamped at 0.
inline uint16_t GetMezclaSustractiva16(uint32_t d, uint32_t s) {
    uint32_t r = ((d & 0xf81f) | 0x10020) - (s & 0xf81f);
    uint32_t g = ((d & 0x7e0) | 0x800) - (s & 0x7e0);
    uint32_t mr = r & 0x10020;
    uint32_t mg = g & 0x800;
    return uint16_t((r & (mr - (mr >> 5))) | (g & (mg - (mg >> 6))));
}

// Exact average per channel.
inline uint16_t GetMezclaMedia16(uint32_t d, uint32_t s) {
    return uint16_t(((((d & 0xf81f) + (s & 0xf81f)) >> 1) & 0xf81f) |
                    ((((d >> 5 & 0x3f) + (s >> 5 & 0x3f)) << 4) & 0x7e0));
}

// Average with the lowest bit of each channel dropped first.
inline uint16_t GetMediaRapida16(uint32_t d, uint32_t s) {
    return uint16_t(((d & 0xf7de) + (s & 0xf7de)) >> 1);
}
inline uint32_t GetMediaRapidaPar(uint32_t d, uint32_t s) {
    return ((d >> 1) & 0x7bef7bef) + ((s >> 1) & 0x7bef7bef);
}

// (w x s + (32 - w) x d) / 32 per channel, w in 0..32.
inline uint16_t GetMezclaPeso16(uint32_t d, uint32_t s, uint32_t w) {
    uint32_t rb = (((s & 0xf81f) * w + (d & 0xf81f) * (32 - w)) >> 5) & 0xf81f;
    uint32_t g = (((s & 0x7e0) * w + (d & 0x7e0) * (32 - w)) >> 5) & 0x7e0;
    return uint16_t(rb | g);
}

inline uint16_t GetMezclaAlfa16(uint32_t d, uint32_t s) {
    return GetMezclaPeso16(d, s, g_EstadoMezcla.nivel);
}

// (L x s + (32 - L) x C) / 32 per channel.
inline uint16_t GetMezclaTinte16(uint32_t s) {
    uint32_t rb = (((s & 0xf81f) * g_EstadoMezcla.nivel + g_EstadoMezcla.tinteRB) >> 5) & 0xf81f;
    uint32_t g = (((s & 0x7e0) * g_EstadoMezcla.nivel + g_EstadoMezcla.tinteG) >> 5) & 0x7e0;
    return uint16_t(rb | g);
}

// Add on cleared low bits, each overflowing channel filled with ones.
inline uint16_t GetSumaBajosLimpios16(uint32_t d, uint32_t s) {
    uint32_t t = (s & 0xf7de) + (d & 0xf7de);
    if (t & 0x20) t |= 0x1f;
    if (t & 0x800) t |= 0x7e0;
    if (t & 0x10000) t |= 0xf800;
    return uint16_t(t);
}

// d - s per channel clamped at 0, with the lowest green and red bits of s cleared.
inline uint16_t GetRestaBajosLimpios16(uint32_t d, uint32_t s) {
    return GetMezclaSustractiva16(d, s & 0xf7df);
}
