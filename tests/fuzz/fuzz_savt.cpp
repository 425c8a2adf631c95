// Fuzz target: arbitrary bytes as a saved-game container, loaded and read with every value encoding.
#include "tests/utils/FicheroMemoria.h"
#include "utils/Geometria/CPoligono2D.h"
#include "utils/Grabacion/CFlujoMemoria.h"
#include "utils/Grabacion/Serializacion.h"

#include <cstdlib>

// Bytes that LoadFichero refuses end the run early with 0; abort() is kept for broken promises of
// the Serialize functions, whose first argument 0 means read here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    // The empty callback swallows the trace messages that bad input would otherwise print on run
    // after run.
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    CFicheroMemoria f(std::vector<uint8_t>(datos, datos + n));
    CFlujoMemoriaLectura r;
    if (r.LoadFichero(&f) != 0) return 0;
    // The values in a fixed cycle, as a load runs, until one fails or the data ends.
    for (int paso = 0; r.GetQuedan() > 0; paso++) {
        int32_t resultado = 0;
        switch (paso % 6) {
        case 0: {
            char texto[16];
            resultado = SerializeCadena(0, texto, sizeof(texto), &r);
            // A successful read must leave a terminator inside the 16 bytes; after a failure the
            // text is not looked at.
            if (resultado == 0 && strnlen(texto, sizeof(texto)) == sizeof(texto)) abort();
            break;
        }
        case 1: {
            char nombre[kTamNombre];
            resultado = SerializeNombre32(0, nombre, &r);
            // Checked whatever the result: nombre starts uninitialised, so even a failed read has
            // to leave it terminated.
            if (strnlen(nombre, kTamNombre) == kTamNombre) abort();
            break;
        }
        case 2: {
            CPoligono2D p;
            resultado = SerializeArrayPares(0, &p, &r);
            // An empty polygon must come back as a failure, not as a success with zero points.
            if (resultado == 0 && p.GetNum() <= 0) abort();
            break;
        }
        case 3: {
            char valla[kTamNombre];
            resultado = SerializeNombreValla(0, valla, &r);
            break;
        }
        case 4: {
            uint8_t presente = 0, registro[108];
            resultado = SerializeRegistroOpcional(0, &presente, registro, sizeof(registro), &r);
            break;
        }
        // Step 5 of each cycle takes four raw bytes, then paso 6 starts again with the string.
        default: {
            uint32_t v;
            resultado = SerializeDatos(&r, 0, &v, 4);
        }
        }
        if (resultado != 0) break;
    }
    return 0;
}
