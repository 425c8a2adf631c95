// Fuzz target: arbitrary bytes as a streamed background file, loaded and then shown through a tile view
// of every camera and level: tile reads, colour blocks and height layers.
#include "../EngineGrafico/RecorridoFondo.h"
#include "Plataforma/Traza.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static bool iniciado = false;
    if (!iniciado) {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        iniciado = true;
    }
    RecorreFicheroFondo(datos, tam);
    return 0;
}
