// Shared conversion buffers between 8-bit and UTF-16 texts.
#include "utils/Textos/ConversionTexto.h"

#include "Plataforma/Traza.h"

#include <cstdint>

namespace {

char16_t g_bufferAncho[TAM_BUFFER_CONVERSION];
bool g_anchoOcupado = false;
char g_bufferAnsi[TAM_BUFFER_CONVERSION];
bool g_ansiOcupado = false;
char16_t g_anchoVacio[1] = {0};
char g_ansiVacio[1] = {0};

} // namespace

const char16_t* ToWide(const char* texto) {
    if (!texto || g_anchoOcupado) {
        g_anchoVacio[0] = 0;
        return g_anchoVacio;
    }
    g_anchoOcupado = true;
    size_t i = 0;
    for (; texto[i] && i < TAM_BUFFER_CONVERSION - 1; ++i)
        g_bufferAncho[i] = char16_t(uint8_t(texto[i]));
    if (texto[i]) plat::Traza("ToWide: texto cortado a %zu caracteres", i);
    g_bufferAncho[i] = 0;
    return g_bufferAncho;
}

void ReleaseWide() {
    g_anchoOcupado = false;
}

const char* ToAnsi(const char16_t* texto) {
    if (!texto || g_ansiOcupado) {
        g_ansiVacio[0] = 0;
        return g_ansiVacio;
    }
    g_ansiOcupado = true;
    size_t i = 0;
    for (; texto[i] && i < TAM_BUFFER_CONVERSION - 1; ++i)
        g_bufferAnsi[i] = char(uint8_t(texto[i] & 0xFF));
    if (texto[i]) plat::Traza("ToAnsi: texto cortado a %zu caracteres", i);
    g_bufferAnsi[i] = 0;
    return g_bufferAnsi;
}

void ReleaseAnsi() {
    g_ansiOcupado = false;
}
