// Shared body of the font fuzz targets: the input is a whole font file of one kind, loaded by the font
// factory and then measured and drawn glyph by glyph, row by row, block by block, and straight into a
// small 16-bit surface whose clip cuts the glyphs on every side.
#pragma once

#include "EntornoFuzz.h"

#include <memory>
#include <vector>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

inline void FuzzFuente(EntornoFuzz& entorno, const char* nombre, const uint8_t* datos, size_t tam) {
    entorno.Escribe(nombre, datos, tam);
    std::unique_ptr<CFuente> f(CFuente::Create(nombre));
    if (!f) abort();
    char16_t texto[258];
    for (int i = 0; i < 256; i++)
        texto[i] = char16_t(i ? i : ' ');
    texto[256] = 0x4e00;
    texto[257] = 0;
    int32_t caja[4];
    f->GetAnchoTexto(texto);
    f->GetAltoTexto(texto);
    f->GetCajaTexto(0, 0, texto, caja);
    std::vector<uint16_t> fila16(64);
    std::vector<uint32_t> fila32(64), tabla(256);
    std::vector<uint8_t> fila8(64);
    std::vector<uint32_t> textura32(64 * 64);
    std::vector<uint8_t> textura8(64 * 64);
    static CBufferMemoria16 buffer;
    static CSuperficieDibujo superficie;
    if (!superficie.GetBuffer()) {
        if (buffer.Create(48, 48) != 0) abort();
        superficie.SetBufferRect(&buffer, {8, 8, 32, 32});
    }
    for (uint32_t c = 0; c < 257; c++) {
        uint32_t codigo = c < 256 ? c : 0x4e00;
        if (!f->IsDibujable(codigo)) continue;
        int32_t ancho = std::min(f->GetAnchoCaracter(codigo), 64),
                alto = std::min(f->GetAltoCaracter(codigo), 64);
        for (int32_t modo : {1, 0x11, 0x101, 5, 6})
            for (int32_t x : {-3, 10, 29})
                superficie.DrawCaracter(f.get(), x, x + 3, codigo, 0xf81f, modo);
        if (f->IsImagenes()) {
            f->DrawCaracterTextura32(codigo, textura32.data(), 64, 0, 0, ancho, alto, 0x10);
            f->DrawCaracterTextura8(codigo, textura8.data(), 64, 0, 0, ancho, alto, 0);
            continue;
        }
        for (int32_t modo : {1, 3, 5, 6}) {
            f->DrawBloque32(codigo, textura32.data(), 64, 1, 1, ancho, alto, 0xffffffff, modo, tabla.data());
            f->DrawBloque8(codigo, textura8.data(), 64, 1, 1, ancho, alto, 0, modo, tabla.data());
        }
        for (int32_t y = 0; y < alto; y++)
            for (int32_t modo : {1, 3, 5, 6}) {
                f->DrawFila16(codigo, y, fila16.data(), ancho, 0, 0xffff, modo);
                f->DrawFila32(codigo, y, fila32.data(), ancho, 0, 0xffffffff, modo, tabla.data());
                f->DrawFila8(codigo, y, fila8.data(), ancho, 0, 0, modo, tabla.data());
            }
    }
}
