// Small helpers of the picture tests: a library built in memory by our writer, and a varied palette.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "tools/EscritorGRL.h"

namespace prueba {

// Deterministic, well-spread RGB565 values, including pure white and black.
inline std::array<uint16_t, 256> PaletaVariada() {
    std::array<uint16_t, 256> p{};
    uint32_t x = 12345;
    for (auto& v : p) {
        x = x * 1103515245u + 12345u;
        v = uint16_t(x >> 11);
    }
    p[4] = 0xffff;
    p[5] = 0x0000;
    p[6] = 0xf800;
    return p;
}

// A 256-colour palette whose RGB565 row equals PaletaVariada, so drawing through it is predictable.
inline grl::Paleta PaletaGRL(const char* nombre = "PAL") {
    auto p565 = PaletaVariada();
    grl::Paleta p{nombre, {}};
    for (uint16_t v : p565) {
        p.colores.push_back(uint8_t((v >> 11) << 3));
        p.colores.push_back(uint8_t(((v >> 5) & 63) << 2));
        p.colores.push_back(uint8_t((v & 31) << 3));
    }
    return p;
}

inline grl::Imagen ImagenGRL(const char* nombre, uint32_t flags, uint32_t ancho,
                             std::vector<std::vector<uint8_t>> filas) {
    grl::Imagen im;
    im.nombre = nombre;
    im.flags = flags;
    im.ancho = ancho;
    im.alto = uint32_t(filas.size());
    im.filas = std::move(filas);
    return im;
}

} // namespace prueba
