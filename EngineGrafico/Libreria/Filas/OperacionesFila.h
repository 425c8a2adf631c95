// What each drawing mode does to one source pixel s over a destination pixel d: O for opaque pixels,
// T for translucent ones, OM and TM for the same under a half-covering mask byte; a is a per-pixel
// alpha (0..16) where the coding has one.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/Mezclas16.h"

// Mode 1 (and the mirrored mode 0): copy; translucent and half-covered pixels are averaged.
struct OpNormal {
    static uint16_t O(uint32_t, uint32_t s, uint32_t) { return uint16_t(s); }
    static uint16_t T(uint32_t d, uint32_t s, uint32_t) { return GetMediaRapida16(d, s); }
    static uint16_t OM(uint32_t d, uint32_t s, uint32_t) { return GetMediaRapida16(d, s); }
    static uint16_t TM(uint32_t d, uint32_t s, uint32_t a) { return T(d, s, a); }
};

template <uint16_t (*F)(uint32_t, uint32_t)> struct OpMismaFormula {
    static uint16_t O(uint32_t d, uint32_t s, uint32_t) { return F(d, s); }
    static uint16_t T(uint32_t d, uint32_t s, uint32_t) { return F(d, s); }
    static uint16_t OM(uint32_t d, uint32_t s, uint32_t) { return F(d, s); }
    static uint16_t TM(uint32_t d, uint32_t s, uint32_t) { return F(d, s); }
};
using OpResta = OpMismaFormula<GetMezclaSustractiva16>;
using OpSuma = OpMismaFormula<GetMezclaAditiva16>;
using OpMedia = OpMismaFormula<GetMediaRapida16>;
using OpMediaExacta = OpMismaFormula<GetMezclaMedia16>;
using OpSumaBajos = OpMismaFormula<GetSumaBajosLimpios16>;
using OpRestaBajos = OpMismaFormula<GetRestaBajosLimpios16>;

// Mode 6: alpha by the level L; a translucent pixel is first averaged with the destination.
struct OpAlfa {
    static uint16_t O(uint32_t d, uint32_t s, uint32_t) { return GetMezclaAlfa16(d, s); }
    static uint16_t T(uint32_t d, uint32_t s, uint32_t) { return GetMezclaAlfa16(d, GetMezclaMedia16(d, s)); }
    static uint16_t OM(uint32_t d, uint32_t s, uint32_t a) { return O(d, s, a); }
    static uint16_t TM(uint32_t d, uint32_t s, uint32_t a) { return T(d, s, a); }
};

// Mode 7: the source tinted towards C by the level, written over d; translucent pixels average the
// tinted colour with the destination, exactly, however the pixel is written: a picture must come out
// the same at odd and even destination addresses.
struct OpTinte {
    static uint16_t O(uint32_t, uint32_t s, uint32_t) { return GetMezclaTinte16(s); }
    static uint16_t T(uint32_t d, uint32_t s, uint32_t) { return GetMezclaMedia16(d, GetMezclaTinte16(s)); }
    static uint16_t OM(uint32_t d, uint32_t s, uint32_t a) { return O(d, s, a); }
    static uint16_t TM(uint32_t d, uint32_t s, uint32_t a) { return T(d, s, a); }
};

// Pictures with per-pixel alpha: weight 2 x alpha, never above 32.
struct OpPeso {
    static uint16_t O(uint32_t d, uint32_t s, uint32_t a) {
        return GetMezclaPeso16(d, s, a >= 16 ? 32 : a * 2);
    }
    static uint16_t T(uint32_t d, uint32_t s, uint32_t a) { return O(d, s, a); }
    static uint16_t OM(uint32_t d, uint32_t s, uint32_t a) { return O(d, s, a); }
    static uint16_t TM(uint32_t d, uint32_t s, uint32_t a) { return O(d, s, a); }
};
