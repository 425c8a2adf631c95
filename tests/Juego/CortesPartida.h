// The cuts of a saved game that a loader must refuse. Each cut keeps a file's first n bytes and rewrites
// its header's length and its last chunk's mission id to what a whole file would say, so the reader gets
// past them into the record the cut ends in instead of refusing the file at its door.
#pragma once

#include "utils/LittleEndian.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

inline std::vector<uint8_t> PartidaCortada(const std::vector<uint8_t>& entera, size_t n) {
    std::vector<uint8_t> corta(entera.begin(), entera.begin() + std::ptrdiff_t(n));
    le::Store32(corta.data() + 4, uint32_t(n - 8));
    if (n >= 12) le::Store32(corta.data() + n - 4, 0);
    return corta;
}

// Hands prueba(n, cut) about `partes` cuts spread along the whole file, from its header's end.
template <class F>
void ParaCadaCorte(const std::vector<uint8_t>& entera, size_t partes, F&& prueba) {
    const size_t paso = std::max<size_t>(1, entera.size() / partes);
    for (size_t n = 8; n < entera.size(); n += paso)
        prueba(n, PartidaCortada(entera, n));
}
