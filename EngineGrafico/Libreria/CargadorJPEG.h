// JPEG pictures through libjpeg: decoding from a byte source to RGB565 pixels or to 8-bit indices
// onto a given palette, and the small holder CImagenJPEG.
#pragma once

#include <cstdint>
#include <memory>

#include "EngineGrafico/Libreria/CFuenteBytes.h"

class CPaleta;

enum : uint32_t { JPEG_SIN_TRAMADO = 2 };

struct CPeticionJPEG {
    CFuenteBytes* fuente;
    int32_t ancho;     // out
    int32_t alto;      // in: a negative height stores the rows bottom-up; out: the picture's
    const CPaleta* paleta; // null: RGB565 output
    uint32_t numColores;
    uint8_t* salida;   // null: read the header only
    uint32_t flags;    // JPEG_SIN_TRAMADO: no dithering onto the palette
};

// 0 on success; 1 when libjpeg gives up on the data (its message goes to the trace channel).
int DecodeJPEG(CPeticionJPEG& peticion);

// Newly allocated ancho x alto bytes (with a palette) or RGB565 pixels (without), rows top to bottom;
// null on failure. The sizes are set once the header was read.
std::unique_ptr<uint8_t[]> LoadJPEG(CFuenteBytes& fuente, int32_t& ancho, int32_t& alto, const CPaleta* paleta);

// The same from a file of the file manager; null when it does not open (sizes then untouched).
std::unique_ptr<uint8_t[]> LoadJPEG(const char* nombre, int32_t& ancho, int32_t& alto, const CPaleta* paleta);

class CImagenJPEG {
public:
    ~CImagenJPEG() { Free(); }
    int Load(CFuenteBytes& fuente, const CPaleta* paleta);
    int Load(const char* nombre, const CPaleta* paleta);
    void Free();

    bool m_cargada = false;
    std::unique_ptr<uint8_t[]> m_pixels;
    int32_t m_ancho = 0;
    int32_t m_alto = 0;
    const CPaleta* m_paleta = nullptr;
};
