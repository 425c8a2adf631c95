// Colour tables of the background files and the 8 x 8 colour block decoder.
#include "EngineGrafico/Fondo/CTablasColorMosaico.h"

#include <algorithm>
#include <new>

#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "utils/LittleEndian.h"

namespace {

// Builds a lookup table from 18-bit codes to 16-bit pixels, and expands 8 x 8 blocks through such
// a table. Build combines the luma and chroma levels into the plain table and, when curves are
// given, a second one passed through them. GetTabla hands out either one, and DecodeBloque indexes
// it by bank, palette and colour. ConvertTo555, if wanted, has to follow each Build, which starts
// again from RGB565.
int32_t Limita(int32_t v) {
    return std::clamp(v, 0, 255);
}

// Callers clamp first: blue is shifted without a mask, so a value above 255 would spill into
// green. 255, 128, 64 packs to 0xFC08.
uint16_t Empaqueta(int32_t r, int32_t g, int32_t b) {
    return uint16_t((r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3);
}

// Fixed point with 8 fraction bits; the constants recentre the chroma. Levels 128, 128, 128 give
// 127, 128, 127, as the right shift rounds down.
void RGBDeYUV(int32_t y, int32_t cb, int32_t cr, int32_t& r, int32_t& g, int32_t& b) {
    r = Limita((256 * y + 358 * cr - 45875) >> 8);
    g = Limita((256 * y - 183 * cr - 87 * cb + 34667) >> 8);
    b = Limita((256 * y + 454 * cb - 58129) >> 8);
}

} // namespace

uint16_t GetColorYUV(int32_t y, int32_t cb, int32_t cr) {
    int32_t r, g, b;
    RGBDeYUV(y, cb, cr, r, g, b);
    return Empaqueta(r, g, b);
}

bool CTablasColorMosaico::Build(const uint8_t niveles[BYTES_NIVELES_COLOR], const CCurvasColor* curvas) {
    Free();
    try {
        m_tabla.resize(NUM_CODIGOS_COLOR);
        if (curvas) m_tablaTransformada.resize(NUM_CODIGOS_COLOR);
    } catch (const std::bad_alloc&) {
        Free();
        return false;
    }
    const uint8_t* luma = niveles;
    const uint8_t* cb = niveles + 256;
    const uint8_t* cr = niveles + 288;
    // (256 y + k) >> 8 is y + (k >> 8) for a whole y, the shift flooring: each channel is the luma level plus
    // an offset of the chroma levels alone, made once, and a quarter million codes cost a clamp each.
    int32_t desR[32], desB[32], desG[32][32];
    for (int32_t i = 0; i < 32; ++i) {
        desR[i] = (358 * cr[i] - 45875) >> 8;
        desB[i] = (454 * cb[i] - 58129) >> 8;
        for (int32_t j = 0; j < 32; ++j)
            desG[i][j] = (-183 * cr[j] - 87 * cb[i] + 34667) >> 8;
    }
    // The code's bits, high to low: 4 of luma, 5 of Cb, 5 of Cr, the luma's low 4.
    uint16_t* t = m_tabla.data();
    for (uint32_t yAlto = 0; yAlto < 16; ++yAlto)
        for (uint32_t b = 0; b < 32; ++b)
            for (uint32_t r = 0; r < 32; ++r, t += 16) {
                const uint8_t* y = luma + yAlto * 16;
                const int32_t dr = desR[r], dg = desG[b][r], db = desB[b];
                for (uint32_t yBajo = 0; yBajo < 16; ++yBajo)
                    t[yBajo] = Empaqueta(Limita(y[yBajo] + dr), Limita(y[yBajo] + dg), Limita(y[yBajo] + db));
            }
    for (uint32_t codigo = 0; curvas && codigo < NUM_CODIGOS_COLOR; ++codigo) {
        // Joins the split luma number: code 34373 has high part 2, Cb 3, Cr 4 and low part 5, so
        // it reads luma entry 37.
        const uint32_t y = ((codigo >> 14) << 4) | (codigo & 15);
        int32_t r, g, b;
        // Starts from the 8-bit channels rather than the packed plain colour, so the curves work
        // before any bits are dropped.
        RGBDeYUV(luma[y], cb[(codigo >> 9) & 31], cr[(codigo >> 4) & 31], r, g, b);
        curvas->Apply(r, g, b, 1.0f);
        m_tablaTransformada[codigo] = Empaqueta(Limita(r), Limita(g), Limita(b));
    }
    m_construida = true;
    return true;
}

void CTablasColorMosaico::Free() {
    m_tabla.clear();
    m_tabla.shrink_to_fit();
    m_tablaTransformada.clear();
    m_tablaTransformada.shrink_to_fit();
    m_construida = false;
    m_convertida555 = false;
}

void CTablasColorMosaico::ConvertTo555() {
    if (!m_construida || m_convertida555) return;
    // Drops green's lowest bit and moves red and green down: 0x7C0F becomes 0x3E0F. A second pass
    // would shift them again, hence the flag.
    for (auto* t : {&m_tabla, &m_tablaTransformada})
        for (uint16_t& p : *t)
            p = uint16_t(((p >> 1) & 0x7FE0) | (p & 0x1F));
    m_convertida555 = true;
}

const uint16_t* CTablasColorMosaico::GetTabla(int32_t eleccion) const {
    if (!m_construida) return nullptr;
    if (eleccion == 1 && !m_tablaTransformada.empty()) return m_tablaTransformada.data();
    return m_tabla.data();
}

// stride counts bytes, not pixels. Word 0 holds the banks, words 1 to 5 the palette numbers and
// words 6 to 13 one row of colour indices each.
void DecodeBloque(const uint16_t* codebook, uint16_t* destino, int32_t stride, const uint8_t* bloque) {
    const uint32_t bancos = le::Load32(bloque);
    // Sixteen 10-bit palette numbers from the most significant bit of word 1 on.
    uint64_t bits = 0;
    int32_t disponibles = 0, palabra = 1;
    const uint16_t* paletas[16];
    for (int32_t celda = 0; celda < 16; ++celda) {
        // Refilled with at most 9 bits left, so no more than 41 are pending. Sixteen numbers take
        // 160 bits, exactly five words, and the reads stop short of the indices.
        if (disponibles < 10) {
            bits = (bits << 32) | le::Load32(bloque + 4 * palabra++);
            disponibles += 32;
        }
        const uint32_t paleta = uint32_t(bits >> (disponibles - 10)) & 1023;
        disponibles -= 10;
        // Quadrants top-left, top-right, bottom-left, bottom-right in bits 15-12, 11-8, 7-4, 3-0.
        const int32_t cuadrante = ((celda >> 3) << 1) | ((celda & 3) >> 1);
        const uint32_t banco = (bancos >> (12 - 4 * cuadrante)) & 15;
        // A bank spans 1024 palettes of 16 entries, so the largest index reached is 262143, the
        // table's last.
        paletas[celda] = codebook + banco * 16384 + paleta * 16;
    }
    auto* fila = reinterpret_cast<uint8_t*>(destino);
    for (int32_t y = 0; y < 8; ++y, fila += stride) {
        const uint32_t indices = le::Load32(bloque + 24 + 4 * y);
        const uint16_t* const* p = paletas + (y >> 1) * 4;
        auto* d = reinterpret_cast<uint16_t*>(fila);
        // The leftmost pixel is the top nibble. The pixel at x 5, y 2 uses cell 6 and shifts by 8.
        for (int32_t x = 0; x < 8; ++x)
            d[x] = p[x >> 1][(indices >> (28 - 4 * x)) & 15];
    }
}
