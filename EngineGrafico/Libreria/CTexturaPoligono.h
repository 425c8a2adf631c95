// A paletted texture as the textured polygon fills of the drawing context read it.
#pragma once

#include <cstdint>

class CPaleta;

struct CTexturaPoligono {
    static constexpr uint32_t TIRA = 1; // flags bit 0: strip layout, else linear

    // Powers of two, at most 256 each. The texel bytes hold 256 bytes a row in the linear layout, and
    // 2048 bytes every eight rows (at least eight) in the strip layout.
    uint32_t columnas = 0, filas = 0;
    uint32_t flags = 0;
    const uint8_t* texels = nullptr;
    // Its first 16-bit row is what the texels index; refreshed through its colour transform before use.
    CPaleta* paleta = nullptr;
};
