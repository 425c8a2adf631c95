// Texel decoding and encoding of the device's pixel formats, shared by both devices, locking and tests.
// Inline so the software device's specialised loops fold the format switch away.
#pragma once

#include "Plataforma/D3D/TiposD3D.h"

#include <cstdint>

namespace d3d {

inline uint32_t Expande5(uint32_t v) {
    return (v << 3) | (v >> 2);
}
inline uint32_t Expande6(uint32_t v) {
    return (v << 2) | (v >> 4);
}
inline uint16_t Lee16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
inline void Escribe16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// 0xAARRGGBB of the texel at `t`; P8 goes through `paleta` (null: 0).
[[gnu::always_inline]] inline uint32_t DecodificaTexel(D3DFORMAT formato, const uint8_t* t,
                                                       const uint32_t* paleta) {
    switch (formato) {
    case D3DFMT_A8R8G8B8:
        return uint32_t(t[0] | t[1] << 8 | t[2] << 16) | uint32_t(t[3]) << 24;
    case D3DFMT_X8R8G8B8:
        return uint32_t(t[0] | t[1] << 8 | t[2] << 16) | 0xFF000000u;
    case D3DFMT_R5G6B5: {
        uint32_t v = Lee16(t);
        return 0xFF000000u | Expande5(v >> 11) << 16 | Expande6((v >> 5) & 63) << 8 | Expande5(v & 31);
    }
    case D3DFMT_A1R5G5B5: {
        uint32_t v = Lee16(t);
        return ((v & 0x8000) ? 0xFF000000u : 0) | Expande5((v >> 10) & 31) << 16 |
               Expande5((v >> 5) & 31) << 8 | Expande5(v & 31);
    }
    case D3DFMT_A4R4G4B4: {
        uint32_t v = Lee16(t);
        return ((v >> 12) * 17) << 24 | (((v >> 8) & 15) * 17) << 16 | (((v >> 4) & 15) * 17) << 8 |
               (v & 15) * 17;
    }
    case D3DFMT_A8:
        return uint32_t(t[0]) << 24;
    case D3DFMT_A8L8:
        return uint32_t(t[1]) << 24 | uint32_t(t[0]) * 0x010101u;
    case D3DFMT_P8:
        return paleta ? paleta[t[0]] : 0;
    default:
        return 0;
    }
}

// Writes 0xAARRGGBB as a texel of `formato` (P8: the low byte is the index).
[[gnu::always_inline]] inline void CodificaTexel(D3DFORMAT formato, uint32_t c, uint8_t* t) {
    uint32_t a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    switch (formato) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        t[0] = uint8_t(b);
        t[1] = uint8_t(g);
        t[2] = uint8_t(r);
        t[3] = uint8_t(formato == D3DFMT_X8R8G8B8 ? 255 : a);
        break;
    case D3DFMT_R5G6B5:
        Escribe16(t, (r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
        break;
    case D3DFMT_A1R5G5B5:
        Escribe16(t, (a >= 128 ? 0x8000 : 0) | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
        break;
    case D3DFMT_A4R4G4B4:
        Escribe16(t, (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4);
        break;
    case D3DFMT_A8:
        t[0] = uint8_t(a);
        break;
    case D3DFMT_A8L8:
        t[0] = uint8_t(r);
        t[1] = uint8_t(a);
        break;
    case D3DFMT_P8:
        t[0] = uint8_t(b);
        break;
    default:
        break;
    }
}

} // namespace d3d
