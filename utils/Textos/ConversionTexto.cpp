// Shared conversion buffers between 8-bit and UTF-16 texts.
#include "utils/Textos/ConversionTexto.h"

#include "Plataforma/Traza.h"

#include <cstdint>

namespace {

// One shared buffer: busy from a conversion until its release.
template <class TDestino> struct CBufferConversion {
    TDestino texto[TAM_BUFFER_CONVERSION];
    bool ocupado = false;
    // Kept apart from texto, so a refused conversion does not disturb the text another caller is
    // still reading.
    TDestino vacio[1] = {0};

    template <class TOrigen> const TDestino* Convierte(const TOrigen* origen, const char* nombre) {
        if (!origen || ocupado) {
            vacio[0] = 0;
            return vacio;
        }
        ocupado = true;
        size_t i = 0;
        for (; origen[i] && i < TAM_BUFFER_CONVERSION - 1; ++i)
            texto[i] = TDestino(origen[i] & 0xFF);
        // The loop ends at the source's terminator or at the limit; a nonzero unit here means the
        // limit came first.
        if (origen[i]) plat::Traza("%s: texto cortado a %zu caracteres", nombre, i);
        texto[i] = 0;
        return texto;
    }
};

CBufferConversion<char16_t> g_ancho;
CBufferConversion<char> g_ansi;

} // namespace

const char16_t* ToWide(const char* texto) {
    return g_ancho.Convierte(reinterpret_cast<const unsigned char*>(texto), "ToWide");
}
void ReleaseWide() {
    // Only the flag changes, but the next conversion overwrites the text, so the pointer must not
    // be used after this. A caller that was refused must not release a buffer it does not hold.
    g_ancho.ocupado = false;
}

const char* ToAnsi(const char16_t* texto) {
    return g_ansi.Convierte(texto, "ToAnsi");
}
void ReleaseAnsi() {
    g_ansi.ocupado = false;
}
