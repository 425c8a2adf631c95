// The pieces of text drawing through the device's text work texture that callers and tests reach
// directly: the text palette, the work-texture quad and the formatted text.
#pragma once

#include <cstdint>

class CFuente;
class CSuperficieDibujo;
struct CRectangulo;

// The 256 ARGB entries the P8 work texture uses for a font, a text colour and a mode.
void PreparaPaletaTexto(const CFuente* fuente, uint32_t paleta[256], uint32_t color, int32_t modo);
// The work texture's rectangle (0, 0, w, h) as one quad with its baseline b at (x, y) of the back buffer.
void DrawQuadTexturaTrabajo(int32_t b, int32_t x, int32_t y, int32_t ancho, int32_t alto, uint32_t color);
// Only the texels `zona` of that rectangle, each where the whole rectangle's quad would put it, through
// the device's prepared state block `estado` (the text's blend unless told).
void DrawQuadZonaTrabajo(int32_t b, int32_t x, int32_t y, const CRectangulo& zona, uint32_t color,
                         int32_t estado = 30);
bool EsFinDeLinea(char16_t c);
// printf into at most 2,000 characters, widened byte by byte, then DrawTexto; mode 0 becomes 1. The data
// text goes in as an argument, never as the format.
void DrawTextoFormatoW(CSuperficieDibujo* superficie, const CFuente* fuente, int32_t x, int32_t y,
                       uint32_t color, int32_t modo, const char* formato, ...)
    __attribute__((format(printf, 7, 8)));
// printf into at most 2,000 bytes, then DrawTextoSistema: one line of debug text.
void DrawTextoFormato(CSuperficieDibujo* superficie, int32_t x, int32_t y, uint32_t color, uint32_t sombra,
                      const char* formato, ...) __attribute__((format(printf, 6, 7)));
// The baseline of a font's glyphs in the work texture: its common ascent, else its largest y offset.
int32_t GetLineaBase(const CFuente* fuente);
// ARGB colour of a colour escape's three digits, keeping the alpha of `color`.
uint32_t GetColorEscape(const char16_t* digitos, uint32_t color);
