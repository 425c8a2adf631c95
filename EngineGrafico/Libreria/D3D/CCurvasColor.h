// Colour curves and tints: the transform that palettes and scenario colours go through.
#pragma once

#include <cstdint>

struct CCurvaColor {
    static constexpr int kMaxPuntos = 8;
    uint32_t mascara; // bit 0 red, 1 green, 2 blue
    uint32_t numPuntos;
    uint8_t puntos[kMaxPuntos][2]; // (input, output), inputs rising

    float Evaluate(float v) const;
};

class CCurvasColor {
public:
    enum { CURVAS = 0, GRIS_CURVAS = 1, TINTE_DOBLE = 2, TINTE = 3 };

    CCurvasColor() = default;
    ~CCurvasColor() { Free(); }
    CCurvasColor(const CCurvasColor&) = delete;
    CCurvasColor& operator=(const CCurvasColor&) = delete;

    void InitCurvas(uint32_t numCurvas, int32_t tipo);
    void InitTinte(uint8_t rojo, uint8_t verde, uint8_t azul, int32_t tipo);
    void Free();
    void Apply(int32_t& rojo, int32_t& verde, int32_t& azul, float factor) const;
    // `n` colours of three bytes (red, green, blue) through Apply with factor 1, each channel kept in 0..255.
    void ApplyRGB(uint8_t* rgb, uint32_t n) const;

    uint8_t m_creado = 0;
    int32_t m_tipo = 0;
    uint8_t m_tinte[3] = {};
    uint32_t m_numCurvas = 0;
    CCurvaColor* m_curvas = nullptr;
};
