// The colour tables that turn a background file's 18-bit colour codes into RGB565 pixels, and the
// decoder of one 8 x 8 colour block of a tile.
#pragma once

#include <cstdint>
#include <vector>

class CCurvasColor;

constexpr uint32_t NUM_CODIGOS_COLOR = 262144; // 16 banks of 1024 palettes of 16 colours
constexpr uint32_t BYTES_NIVELES_COLOR = 320;  // 256 luma, 32 Cb, 32 Cr levels
constexpr uint32_t PALABRAS_BLOQUE_COLOR = 14; // one 8 x 8 block
constexpr uint32_t BYTES_BLOQUE_COLOR = 4 * PALABRAS_BLOQUE_COLOR;

class CTablasColorMosaico {
public:
    // From the 320 level bytes; the transformed table only with curves. False (unbuilt) without memory.
    bool Build(const uint8_t niveles[BYTES_NIVELES_COLOR], const CCurvasColor* curvas);
    void Free();
    // RGB565 to X1R5G5B5, once per build.
    void ConvertTo555();
    // The plain table (eleccion 0) or the transformed one (1, the plain one when there is none).
    const uint16_t* GetTabla(int32_t eleccion) const;

    bool IsConstruida() const { return m_construida; }
    bool m_construida = false;
    bool m_convertida555 = false;
    std::vector<uint16_t> m_tabla;
    std::vector<uint16_t> m_tablaTransformada;
};

// RGB565 of one luma, Cb and Cr level.
uint16_t GetColorYUV(int32_t y, int32_t cb, int32_t cr);

// One 8 x 8 block (14 little-endian words at `bloque`) into 16-bit pixels; each 4 x 4 quadrant takes its
// own codebook bank, each 2 x 2 cell its own palette of 16 colours.
void DecodeBloque(const uint16_t* codebook, uint16_t* destino, int32_t stride, const uint8_t* bloque);
