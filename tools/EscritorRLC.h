// Writer of "rlc " run-length sprite blocks (header only, shared by the escritor_rlc tool and the tests);
// rows use the library writer's run coder.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "tools/EscritorGRL.h"
#include "utils/LittleEndian.h"

namespace rlc {

constexpr int32_t TRANSPARENTE = -1;

// One row: TRANSPARENTE or an RGB565 value per pixel; runs alternate transparent and opaque.
inline std::vector<uint8_t> Fila(const std::vector<int32_t>& px) {
    return grl::detalle::Codifica(
        px.size(), 2, [&](size_t i) { return px[i] < 0 ? 0 : 1; },
        [&](std::vector<uint8_t>& o, size_t i, size_t k) {
            for (size_t j = i; j < i + k; j++) {
                o.push_back(uint8_t(px[j]));
                o.push_back(uint8_t(px[j] >> 8));
            }
        },
        grl::detalle::DibujadoAlterno);
}

// The block: magic, width, height, a word not read, body size, then the offset table and the rows.
inline std::vector<uint8_t> EscribeRLC(uint32_t ancho, const std::vector<std::vector<uint8_t>>& filas) {
    uint32_t alto = uint32_t(filas.size());
    size_t tamFilas = 0;
    for (const auto& f : filas)
        tamFilas += f.size();
    std::vector<uint8_t> out(20 + 4 * size_t(alto) + tamFilas);
    memcpy(out.data(), "rlc ", 4);
    le::Store32(&out[4], ancho);
    le::Store32(&out[8], alto);
    le::Store32(&out[16], uint32_t(4 * size_t(alto) + tamFilas));
    size_t pos = 0;
    for (uint32_t r = 0; r < alto; r++) {
        le::Store32(&out[20 + 4 * size_t(r)], uint32_t(pos));
        if (!filas[r].empty()) memcpy(&out[20 + 4 * size_t(alto) + pos], filas[r].data(), filas[r].size());
        pos += filas[r].size();
    }
    return out;
}

} // namespace rlc
