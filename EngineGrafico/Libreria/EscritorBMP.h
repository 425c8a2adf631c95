// Writing 24-bit BMP files (screenshots and recorded frames) from 8, 16 (RGB565), 24 or 32-bit pixels.
#pragma once

#include <cstdint>

struct CDescBMP {
    const char* nombre;
    const void* pixels;
    const uint8_t* paleta; // 256 x 3 bytes, taken in stored order; only for 8-bit pixels
    int32_t ancho;
    int32_t alto;
    int32_t bitsPixel;     // 8, 16, 24 or 32
    int32_t pitch;         // bytes per row; 0 or less: ancho x bytes per pixel
};

// 1 when the file was written, 0 when it could not be created or the description is unusable.
int WriteBMP(const CDescBMP& desc);

// Writes a screenshot as "OUTPUT\CAPTURAS\CP%06d.BMP" under the install folder, with the first number
// from 1 upward that is free; an existing file is never replaced. Returns that number, or 0 on failure;
// the full path goes to `ruta` when given.
int WriteCaptura(const char* carpetaInstalacion, const CDescBMP& frame, char* ruta, int capacidad);
