// Fuzz target: arbitrary bytes as a 3D background file, read for the software path; a background that
// loads is drawn through its three passes so whatever the reader accepted is safe to draw.
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Fondo3D/CFondo3D.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Plataforma/Traza.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    CSuperficieDibujo::SetAceleracion2D(false);
    static CBufferMemoria16 buffer;
    static bool creado = buffer.Create(48, 40) == 0;
    if (!creado) return 0;
    CFondo3D fondo;
    if (fondo.LoadMemoria(datos, n, "FUZZ.MBI", nullptr, 1.0f) == 0) {
        CSuperficieDibujo sup;
        sup.SetBufferRect(&buffer, CRectangulo{4, 2, 40, 36});
        CProyeccionPerspectiva vista;
        vista.InitCompleto(0, 1 << 29, 1.0f, 0, 0, 0, 40, 36, 1.0f, 1.0f, 30.0f, 10000.0f, false);
        const CPaseFondo3D pase{&sup, &vista, 0.0f};
        fondo.DrawOpacos(pase);
        fondo.DrawTranslucidos(pase);
        fondo.DrawAgua(pase);
        fondo.FindBloque("Base");
    }
    return 0;
}
