// Run-length rows to ARGB texels: 16-bit rows, and palettised rows in their variants (plain, 8-bit alpha
// pairs, 4-bit alpha pairs and nibble-packed). Counts are cut at the row's width and a row whose data
// ends early leaves its remaining texels transparent.
#include "EngineGrafico/Libreria/Dibujo2D/ConversionAtlas.h"

#include <cstring>

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/FilasDispositivo.h"
#include "EngineGrafico/Libreria/Mezclas16.h"

namespace {

constexpr uint32_t kOpaco = 0xFF000000u, kMedio = 0x7F000000u;

uint32_t Texel(VarianteFila var, const uint32_t* tabla, int clase, uint32_t valor, uint32_t alfa) {
    uint32_t a = clase == CLASE_OPACO ? kOpaco : kMedio;
    switch (var) {
    case VAR_16BITS:
        return RGBDe565(valor) | a;
    case VAR_PLANA:
    case VAR_4BITS:
        return (tabla[valor] & 0xFFFFFFu) | a;
    case VAR_NIBBLES:
        return tabla[valor];
    default:
        return (tabla[valor] & 0xFFFFFFu) | alfa << 24;
    }
}

} // namespace

int ConvierteImagenARGB(const CImagenRLE* imagen, uint32_t* destino, uint32_t pasoFila) {
    if (!imagen || !destino || !imagen->m_ancho || !imagen->GetBloque() || !(imagen->m_flags & 2)) return 1;
    VarianteFila var = GetVarianteFila(imagen->m_flags);

    // Colours without alpha; nibble-packed pictures index a grid of 16 colours x 16 alpha levels.
    uint32_t tabla[256] = {};
    if (var != VAR_16BITS)
        CGestorTexturas::BuildPaletaD3D(imagen->m_paleta, tabla, 0,
                                        var == VAR_NIBBLES ? PALETA_REJILLA_16 : PALETA_ALFA_FIJA);

    for (uint32_t fila = 0; fila < imagen->m_alto; fila++)
        std::memset(destino + size_t(fila) * pasoFila, 0, size_t(imagen->m_ancho) * 4);
    ParaFilasDispositivo(*imagen, [&](uint32_t fila, const uint8_t* p, const uint8_t* fin) {
        uint32_t* d = destino + size_t(fila) * pasoFila;
        RecorreFilaDispositivo(var, p, fin, imagen->m_ancho,
                               [&](uint32_t col, int clase, uint32_t v, uint32_t a) {
                                   if (clase != CLASE_TRANSPARENTE) d[col] = Texel(var, tabla, clase, v, a);
                               });
    });
    return 0;
}
