// The built-in 8 x 16 debug font: 256 glyphs of 16 rows, one byte a row, the leftmost pixel in the
// most significant bit, laid out on code page 437 (0x41 "A", 0xDB a full block).
#pragma once

#include <cstdint>

struct CRectangulo;

extern const uint8_t kGlifosSistema[256][16];

// Texels [x0, x1) x [y0, y1) of the work texture.
struct CCajaTexeles {
    int32_t x0, y0, x1, y1;
};

// One glyph whose cell sits at local (x, y) of a surface with clip rectangle `clip`: its visible
// rows r and columns k go to texel (penX + k, r) of the work texture (rows 0 to 15 whatever y is;
// columns past `anchoTextura` are dropped). P8 writes the palette index, the 32-bit form the colour.
// Whether any texel was written; `escrito`, when given, gets the box of those written.
bool DrawCaracterSistema8(const CRectangulo& clip, int32_t x, int32_t y, int32_t penX, uint8_t c,
                          uint8_t valor, uint8_t* bits, int32_t pitch, int32_t anchoTextura,
                          CCajaTexeles* escrito = nullptr);
bool DrawCaracterSistema32(const CRectangulo& clip, int32_t x, int32_t y, int32_t penX, uint8_t c,
                           uint32_t valor, uint8_t* bits, int32_t pitch, int32_t anchoTextura,
                           CCajaTexeles* escrito = nullptr);
