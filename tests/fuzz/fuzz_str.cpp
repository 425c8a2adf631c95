// Fuzzes the text table reader: the input is a whole .STR file.
#include "EntornoFuzz.h"

#include "utils/Textos/CTablaTextos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    entorno.Escribe("T.STR", datos, tam);
    CTablaTextos tabla;
    if (tabla.Load("T.STR") == 0) {
        int error;
        const char16_t* texto = tabla.GetTextoPorClave("AAAA", &error);
        while (*texto)
            ++texto;
    }
    return 0;
}
