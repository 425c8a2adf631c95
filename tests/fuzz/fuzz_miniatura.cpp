// Fuzz target: arbitrary bytes as a saved game whose preview the save and load windows read, and as a
// screen the preview is sampled from (its size taken from the first bytes).
#include "EntornoFuzz.h"
#include "Menus/Partidas/MiniaturaPartida.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    entorno.Escribe("OUTPUT/P0000000.SAV", datos, tam);
    std::vector<uint16_t> miniatura(kPixelsMiniatura);
    LoadMiniatura("OUTPUT\\P0000000.SAV", miniatura.data());
    if (tam >= 4) {
        const int32_t ancho = 2 + datos[0] % 64, alto = 2 + datos[1] % 64;
        const int32_t pitch = ancho * 2 + datos[2] % 8;
        std::vector<uint8_t> pantalla(size_t(pitch) * size_t(alto), datos[3]);
        for (size_t i = 4; i < tam && i - 4 < pantalla.size(); i++)
            pantalla[i - 4] = datos[i];
        MuestreaMiniatura(pantalla.data(), ancho, alto, pitch, miniatura.data());
    }
    return 0;
}
