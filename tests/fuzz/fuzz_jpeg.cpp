// Fuzz target: arbitrary bytes as a JPEG picture, decoded to RGB565 and onto a palette, and as a
// one-picture library.
#include "EngineGrafico/Libreria/CFuenteBytes.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/CargadorJPEG.h"
#include "Plataforma/Traza.h"

// Decodes the same bytes twice, first without and then with a palette, and then loads them as a
// library picture. Refused input is a normal result, but pixels returned with a width or height of
// zero or less abort the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static CPaleta paleta;
    static bool iniciado = false;
    if (!iniciado) {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        paleta.Create(256, 1);
        // The cast keeps the low byte, so the ramp wraps: i = 37 gives 259, stored as 3.
        for (int i = 0; i < 256 * 3; ++i)
            paleta.GetColores()[i] = uint8_t(i * 7);
        iniciado = true;
    }
    for (const CPaleta* p : {static_cast<const CPaleta*>(nullptr), static_cast<const CPaleta*>(&paleta)}) {
        CFuenteMemoria fuente(datos, tam);
        int32_t ancho = 0, alto = 0;
        auto pixels = LoadJPEG(fuente, ancho, alto, p);
        if (pixels && (ancho <= 0 || alto <= 0)) abort();
    }
    CFuenteMemoria fuente(datos, tam);
    CLibreriaGrafica lib;
    lib.LoadDesdeImagen(fuente, "FOTO", nullptr);
    return 0;
}
