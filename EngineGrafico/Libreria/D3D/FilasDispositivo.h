// Run-length rows as the device path reads them (texture uploads, texture pictures, the picture atlas):
// which of the row codecs a picture's flags select, and one walk that gives every texel of a row.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/Filas/CodigosFila.h"
#include "Plataforma/Traza.h"

enum VarianteFila { VAR_16BITS, VAR_PLANA, VAR_4BITS, VAR_PARES8, VAR_PARES4, VAR_NIBBLES };

inline VarianteFila GetVarianteFila(uint32_t flags) {
    if (flags & IMG_16BITS) return VAR_16BITS;
    if ((flags & IMG_ALFA) && (flags & IMG_4BITS)) return VAR_NIBBLES;
    if (flags & IMG_ALFA) return VAR_PARES4;
    if (flags & IMG_TEXTURA) return VAR_PARES8;
    if (flags & IMG_4BITS) return VAR_4BITS;
    return VAR_PLANA;
}

// Calls f(column, class, value, alpha) for every texel the row covers, transparent ones as class
// CLASE_TRANSPARENTE with value and alpha 0. The value is the RGB565 pixel (16-bit rows), the byte with
// its nibbles swapped (nibble-packed rows: an index into a 16 x 16 grid of colour and alpha level) or the
// palette index; the alpha is that of a pair (4-bit levels widened to 0..255), else 0. Runs that pass the
// width are cut there; false when the row's data runs out first.
template <class F>
bool RecorreFilaDispositivo(VarianteFila var, const uint8_t* p, const uint8_t* fin, uint32_t ancho, F&& f) {
    constexpr unsigned k = RECORRE_TRANSPARENTES | RECORRE_RECORTA;
    switch (var) {
    case VAR_16BITS:
        return RecorreFila<CodPlana16, k>(p, fin, ancho,
                                          [&](uint32_t c, int cl, uint32_t v, uint32_t) { f(c, cl, v, 0u); });
    case VAR_PLANA:
        return RecorreFila<CodPlana, k>(p, fin, ancho,
                                        [&](uint32_t c, int cl, uint32_t v, uint32_t) { f(c, cl, v, 0u); });
    case VAR_4BITS:
        return RecorreFila<Cod4Bits, k>(p, fin, ancho,
                                        [&](uint32_t c, int cl, uint32_t v, uint32_t) { f(c, cl, v, 0u); });
    case VAR_PARES8:
        return RecorreFila<CodAlfa, k>(p, fin, ancho, f);
    case VAR_PARES4:
        return RecorreFila<CodAlfa, k>(p, fin, ancho, [&](uint32_t c, int cl, uint32_t v, uint32_t nivel) {
            f(c, cl, v, cl == CLASE_TRANSPARENTE ? 0u : nivel < 16 ? nivel * 16 : 255u);
        });
    default:
        return RecorreFila<Cod4BitsAlfaDispositivo, k>(
            p, fin, ancho, [&](uint32_t c, int cl, uint32_t indice, uint32_t nivel) {
                f(c, cl, (indice << 4 | nivel) & 0xFF, cl == CLASE_TRANSPARENTE ? 0u : nivel * 16);
            });
    }
}

// Calls f(row, data, end) for every row of a run-length picture whose offset lies inside its row data;
// false when the picture holds no rows.
template <class F> bool ParaFilasDispositivo(const CImagenRLE& img, F&& f) {
    const uint8_t* bloque = img.GetBloque();
    if (!bloque) return false;
    const uint8_t* datos = bloque + size_t(img.m_alto) * 4;
    const uint8_t* fin = datos + img.GetTamDatos();
    for (uint32_t fila = 0; fila < img.m_alto; fila++) {
        uint32_t offset = le::Load32(bloque + size_t(fila) * 4);
        if (offset < img.GetTamDatos())
            f(fila, datos + offset, fin);
        else
            plat::Traza("Filas: la fila %u empieza fuera de los datos", fila);
    }
    return true;
}
