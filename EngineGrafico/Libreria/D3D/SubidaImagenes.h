// Pictures into textures: run-length library pictures converted row by row into a pool texture or a
// caller's buffer in the texture's own format, and the alpha-only conversion.
#pragma once

#include <cstdint>

class CImagen;

// Smallest power of two from 16 to 1024 that holds a side; 0 above 1024.
uint32_t LadoTextura(uint32_t lado);

// 0 on success; 1 for a missing picture, one without pixel data or rows, or a texture that cannot be
// locked there. `paleta` (256 colours stored blue, green, red, alpha) may be null: one is built from the
// picture's palette.
int UploadImagenTextura(const CImagen* imagen, int32_t slot, int32_t x, int32_t y, const uint32_t* paleta);
// The picture's bytes as alpha. 0 on success, 1 when the picture or the texture is missing.
int UploadImagenEnTextura(const CImagen* imagen, int32_t slot, int32_t x, int32_t y);
// The same conversions into a buffer whose rows are `pasoFila` bytes apart; the caller gives room for the
// picture's width and height in that format.
int CopyImagenEnBuffer(const CImagen* imagen, uint8_t* buffer, int32_t pasoFila, uint32_t formato,
                       const uint32_t* paleta);
int CopyImagenAlfaEnBuffer(const CImagen* imagen, uint8_t* buffer, int32_t pasoFila, uint32_t formato);
