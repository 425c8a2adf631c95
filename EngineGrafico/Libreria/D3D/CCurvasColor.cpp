// Colour curves: a curve through its points, and the four kinds of transform.
#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"

#include <cmath>
#include <new>

namespace {
// Maps colours through point curves, a grey conversion followed by curves, or tints driven by
// brightness. Apply works on float copies of the channels and converts them back through this
// helper, which caps at 255 and truncates but lets negatives through; ApplyRGB clamps those to 0
// for byte colours. NaN and values of -1e9 or less become 0, which keeps the integer conversion in
// range.
int32_t Recorta(float v) {
    return v > 255.0f ? 255 : v > -1.0e9f ? int32_t(v) : 0;
}
} // namespace

// Interpolates on the first segment whose right end is not below floor(v). With points (0,0) and
// (128,200), v = 64 gives 64 * 200 / 128 = 100. Beyond the last point, or with fewer than two
// points, the input passes through, clamped to 0..255.
float CCurvaColor::Evaluate(float v) const {
    uint32_t n = numPuntos > uint32_t(kMaxPuntos) ? uint32_t(kMaxPuntos) : numPuntos;
    float r = v;
    float entero = std::floor(v);
    for (uint32_t i = 1; i < n; i++) {
        if (float(puntos[i][0]) < entero) continue;
        float x0 = puntos[i - 1][0], y0 = puntos[i - 1][1], x1 = puntos[i][0], y1 = puntos[i][1];
        // Two points with the same input would divide by zero; the later output is taken.
        r = x1 == x0 ? y1 : y0 + (v - x0) * (y1 - y0) / (x1 - x0);
        break;
    }
    return r < 0.0f ? 0.0f : r > 255.0f ? 255.0f : r;
}

void CCurvasColor::InitCurvas(uint32_t numCurvas, int32_t tipo) {
    Free();
    m_tipo = tipo;
    m_creado = 1;
    if (!numCurvas || numCurvas > 256) return;
    // Zeroed curves have an empty channel mask, so they change nothing until filled in.
    m_curvas = new (std::nothrow) CCurvaColor[numCurvas]();
    m_numCurvas = m_curvas ? numCurvas : 0;
}

void CCurvasColor::InitTinte(uint8_t rojo, uint8_t verde, uint8_t azul, int32_t tipo) {
    Free();
    m_tipo = tipo;
    m_tinte[0] = rojo;
    m_tinte[1] = verde;
    m_tinte[2] = azul;
    m_creado = 1;
}

void CCurvasColor::Free() {
    delete[] m_curvas;
    m_curvas = nullptr;
    m_numCurvas = 0;
    m_creado = 0;
}

void CCurvasColor::Apply(int32_t& rojo, int32_t& verde, int32_t& azul, float factor) const {
    float c[3] = {float(rojo), float(verde), float(azul)};
    // Curves chain: each one reads the channel as the previous one left it.
    auto curvas = [&](float f) {
        for (uint32_t i = 0; i < m_numCurvas; i++)
            for (int k = 0; k < 3; k++)
                if (m_curvas[i].mascara & (1u << k)) c[k] = m_curvas[i].Evaluate(c[k]) * f;
    };
    switch (m_tipo) {
    case CURVAS:
        curvas(factor);
        break;
    case GRIS_CURVAS: {
        float gris = (c[0] + c[1] + c[2]) * factor / 3.0f;
        c[0] = c[1] = c[2] = gris;
        curvas(1.0f);
        break;
    }
    case TINTE_DOBLE: {
        // s runs from 0 for black to 2 for white, with the pure tint at 1. For a tint channel of
        // 200, grey 51 gives s = 0.4 and 80; grey 204 gives s = 1.6, so 255 * 0.6 + 200 * 0.4 =
        // 233.
        float s = (c[0] + c[1] + c[2]) * 2.0f / 765.0f;
        for (int k = 0; k < 3; k++) {
            if (s <= 1.0f) {
                c[k] = m_tinte[k] * s * factor;
            } else {
                float t = 2.0f - s;
                c[k] = (255.0f * (1.0f - t) + m_tinte[k] * t) * factor;
            }
        }
        break;
    }
    case TINTE: {
        // Here white yields the tint itself, so results never get brighter than the tint at factor
        // 1.
        float s = (c[0] + c[1] + c[2]) / 765.0f;
        for (int k = 0; k < 3; k++)
            c[k] = m_tinte[k] * s * factor;
        break;
    }
    default:
        // An unknown type leaves the caller's colour untouched.
        return;
    }
    rojo = Recorta(c[0]);
    verde = Recorta(c[1]);
    azul = Recorta(c[2]);
}

void CCurvasColor::ApplyRGB(uint8_t* rgb, uint32_t n) const {
    auto byte = [](int32_t v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    for (uint32_t i = 0; i < n; ++i, rgb += 3) {
        int32_t r = rgb[0], g = rgb[1], b = rgb[2];
        Apply(r, g, b, 1.0f);
        rgb[0] = byte(r);
        rgb[1] = byte(g);
        rgb[2] = byte(b);
    }
}
