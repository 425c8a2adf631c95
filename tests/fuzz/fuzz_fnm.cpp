// Fuzzes the ".FNM" font loader and its glyph writers: the input is a whole font file.
#include "FuzzFuentes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    FuzzFuente(entorno, "F.FNM", datos, tam);
    return 0;
}
