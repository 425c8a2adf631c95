// Word-wrapped, centred text of the small confirmation windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CFuente;
class CSuperficieDibujo;

// The text with a line feed wherever the next word would make the line wider than the width; the text
// unchanged when a single word is wider than the width.
std::u16string PartirTexto(const std::u16string& texto, const std::function<int32_t(const char16_t*)>& ancho,
                           int32_t anchoMaximo);
std::u16string PartirTexto(const std::u16string& texto, const CFuente* fuente, int32_t anchoMaximo);
// Each wrapped line centred at x, the first at the top y and each next lower by a blank's height.
void DibujaTextoCentrado(CSuperficieDibujo* superficie, const CFuente* fuente, int32_t x, int32_t y,
                         int32_t anchoMaximo, int32_t modo, const std::u16string& texto);
