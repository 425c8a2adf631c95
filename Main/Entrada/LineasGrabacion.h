// Bounded reading of the text lines of recordings: a line split into words, and whole 32-bit numbers.
#pragma once

#include <cstdint>
#include <string_view>

struct CPalabrasLinea {
    static constexpr int kMax = 8;
    std::string_view palabras[kMax];
    int num = 0;

    // Splits at blanks; words beyond kMax are ignored.
    explicit CPalabrasLinea(std::string_view linea);
    // Word i as a whole signed 32-bit number; false when it is missing or not one.
    bool Entero(int i, int32_t* valor) const;
};
