// The line rule the tips and tutorial windows share: a text broken into lines of a box's width by a
// font's advances, so that counting lines and skipping lines always agree.
#pragma once

#include <cstdint>
#include <functional>

class CFuente;

// The width one character takes on a line (its advance; the rule adds one pixel of spacing).
using AvanceCaracter = std::function<int32_t(char16_t)>;

// The advances of a font; without a font every character is 8 pixels wide.
AvanceCaracter AvanceFuente(const CFuente* fuente);

// Line feeds, returns and end-of-file marks end a line; a line that reaches the width ends there, and
// the word it cut begins the next line (a word wider than the whole line is cut where it overflows).
int32_t CuentaLineas(const char16_t* texto, int32_t ancho, const AvanceCaracter& avance);
// The text from the start of its line n (0 the first); its end when it has fewer lines.
const char16_t* SaltaLineas(const char16_t* texto, int32_t n, int32_t ancho, const AvanceCaracter& avance);
