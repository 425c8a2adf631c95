// Small fonts of the font and text tests, built by our font writer.
#pragma once

#include <string>
#include <vector>

#include "tools/EscritorFuentes.h"

namespace prueba {

// Mask font "AB -" upper case only: A and B 3 x 4 at y offset 4, space 2 wide, '-' 3 x 1 at offset 2.
inline fnt::Fuente FuenteMascara(int32_t alto = 10) {
    fnt::Fuente f;
    f.tipo = fnt::FNM;
    f.espaciado = 1;
    f.alto = alto;
    f.glifos.push_back({'A', 3, 4, 4, true, {".#.", "#+#", "###", "#.#"}});
    f.glifos.push_back({'B', 3, 4, 4, true, {"##.", "###", "#+#", "##."}});
    f.glifos.push_back({' ', 2, 0, 4, false, {}});
    f.glifos.push_back({'-', 3, 1, 2, true, {"###"}});
    return f;
}

// Colour font of kind 3 (one colour, the index its level): 'X' 2 x 2 of indices 35 and 34, 'o' absent;
// 36 palette colours, red and green first.
inline fnt::Fuente FuenteColor() {
    fnt::Fuente f;
    f.tipo = fnt::FNC;
    f.espaciado = 0;
    f.alto = 4;
    f.tipoGlifos = 3;
    f.colores = {255, 0, 0, 0, 255, 0};
    for (int i = 2; i < 36; i++)
        f.colores.insert(f.colores.end(), {10, 10, 10});
    f.glifos.push_back({'X', 2, 2, 2, true, {"zy", "y."}});
    f.glifos.push_back({'o', 2, 2, 2, false, {}});
    return f;
}

// Unicode font: U+4E00 advance 20 with a full first row and a half second row, 'A' advance 10.
inline fnt::Fuente FuenteUnicode(int32_t alto = 24) {
    fnt::Fuente f;
    f.tipo = fnt::BFT;
    f.espaciado = 0;
    f.alto = alto;
    f.glifos.push_back({0x4e00, 20, 2, 0, true, {std::string(32, '#'), std::string(16, '+')}});
    f.glifos.push_back({'A', 10, 1, 0, true, {"#.#"}});
    return f;
}

} // namespace prueba
