// Hashing and comparing the short texts of a tag tree (tags, values) a word at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace etiquetas_detalle {
inline uint64_t Lee8(const char* p) {
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
}
inline uint64_t Lee4(const char* p) {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}
} // namespace etiquetas_detalle

// Hash of a tag or value text, a word at a time: the parser hashes every tag it reads.
inline uint32_t HashEtiqueta(const char* texto, size_t n) {
    using namespace etiquetas_detalle;
    constexpr uint64_t k1 = 0x9E3779B97F4A7C15ull, k2 = 0xC2B2AE3D27D4EB4Full;
    uint64_t h = n * k1;
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            h = (h ^ Lee8(texto + i)) * k2;
        h = (h ^ Lee8(texto + n - 8)) * k1;
    } else if (n >= 4) {
        h = (h ^ (Lee4(texto) << 32 | Lee4(texto + n - 4))) * k2;
    } else if (n > 0) {
        auto c = [&](size_t i) { return uint64_t(static_cast<unsigned char>(texto[i])); };
        h = (h ^ (c(0) << 16 | c(n / 2) << 8 | c(n - 1))) * k2;
    }
    // The top half folded in and the product's top taken: every bit of the text reaches the low bits
    // the tables take their slots from (tags that differ only in their last digits would crowd them).
    h ^= h >> 32;
    return uint32_t((h * k1) >> 32);
}

// Whether two texts of n bytes each are the same, a word at a time, reading none past either.
inline bool MismosBytes(const char* a, const char* b, size_t n) {
    using namespace etiquetas_detalle;
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            if (Lee8(a + i) != Lee8(b + i)) return false;
        return Lee8(a + n - 8) == Lee8(b + n - 8);
    }
    if (n >= 4) return Lee4(a) == Lee4(b) && Lee4(a + n - 4) == Lee4(b + n - 4);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// A copy of n bytes a word at a time (two that overlap for the last), reading and writing none past
// either end: a call to copy a short text costs more than the copy.
inline void CopiaBytes(char* destino, const char* origen, size_t n) {
    using namespace etiquetas_detalle;
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8) {
            uint64_t v = Lee8(origen + i);
            memcpy(destino + i, &v, 8);
        }
        uint64_t v = Lee8(origen + n - 8);
        memcpy(destino + n - 8, &v, 8);
    } else if (n >= 4) {
        uint32_t a, b;
        memcpy(&a, origen, 4);
        memcpy(&b, origen + n - 4, 4);
        memcpy(destino, &a, 4);
        memcpy(destino + n - 4, &b, 4);
    } else {
        for (size_t i = 0; i < n; ++i)
            destino[i] = origen[i];
    }
}
