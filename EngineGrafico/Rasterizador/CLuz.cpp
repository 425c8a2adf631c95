// Shading of a surface point by the two light kinds.
#include "EngineGrafico/Rasterizador/CLuz.h"

#include <cmath>

#include "EngineGrafico/Rasterizador/PoligonosSoftware.h"

// Fills in the two lights and applies them to a vertex colour. The global light overwrites the
// colour while the point light works on what is already there, so a global light applied later
// discards the point lights before it.
void CLuzGlobal::Init(const uint8_t* rgb) {
    tipo = LUZ_GLOBAL;
    for (int i = 0; i < 3; ++i)
        color[i] = rgb[i];
    color[3] = 255;
}

void CLuzGlobal::Ilumina(const float*, const float*, uint8_t* c) const {
    for (int i = 0; i < 3; ++i)
        c[i] = color[i];
}

void CLuzOmni::Init(const float* pos, const uint8_t* rgb, float r) {
    tipo = LUZ_OMNI;
    for (int i = 0; i < 3; ++i) {
        posicion[i] = pos[i];
        color[i] = rgb[i];
    }
    color[3] = 255;
    radio = r;
    radio2 = r * r;
    inversoRadio = r != 0.0f ? 1.0f / r : 0.0f;
}

void CLuzOmni::Ilumina(const float* p, const float* n, uint8_t* c) const {
    const float d[3] = {p[0] - posicion[0], p[1] - posicion[1], p[2] - posicion[2]};
    const float d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    // Negative when the normal points toward the light, since d runs from the light to the point.
    const float k = d[0] * n[0] + d[1] * n[1] + d[2] * n[2];
    // A point at the light itself has no direction to the light: it receives nothing.
    if (!(k < 0.0f) || !(d2 > 0.0f)) return;
    if (radio > 0.0f) {
        if (d2 >= radio2) return;
        const float dist = std::sqrt(d2);
        // Radius 10, distance 5 and a normal straight at the light give t = 0.5, a falloff of 0.75
        // and i = 191; a light channel of 200 then adds 149.
        const float t = (radio - dist) * inversoRadio;
        const int32_t i = TruncRaster(255.0f * (-1.0f / dist) * k * (2.0f * t - t * t));
        for (int j = 0; j < 3; ++j) {
            const int32_t v = c[j] + (int32_t(color[j]) * i) / 256;
            c[j] = uint8_t(v > 255 ? 255 : v < 0 ? 0 : v);
        }
    } else {
        // Without a radius the light scales the colour and has no falloff: 200 on 100 head-on
        // gives 200 * 100 * 255 / 65536 = 77.
        const int32_t i = TruncRaster(255.0f * (-1.0f / std::sqrt(d2)) * k);
        for (int j = 0; j < 3; ++j) {
            const int32_t v = (int32_t(color[j]) * c[j] * i) / 65536;
            c[j] = uint8_t(v > 255 ? 255 : v < 0 ? 0 : v);
        }
    }
}
