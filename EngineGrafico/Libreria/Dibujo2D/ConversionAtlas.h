// Conversion of a run-length picture into 32-bit ARGB texels for the picture atlas, with the
// transparency of each row encoding.
#pragma once

#include <cstdint>

class CImagenRLE;

// Writes the picture's width x height texels at `destino`, rows `pasoFila` texels apart. 1 when the
// picture is missing or holds no pixel data (nothing written).
int ConvierteImagenARGB(const CImagenRLE* imagen, uint32_t* destino, uint32_t pasoFila);
