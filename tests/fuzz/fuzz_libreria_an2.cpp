// Fuzzes the 2D animation library texts (".AN2": a picture library, drawing settings and named
// sequences of frames by picture name): the input is "DATA\ANIMS\FUZZ.AN2" beside the demo's picture
// libraries, read through the library cache; what loads is asked for every sequence, frame and picture,
// and let go.
#include "EntornoFuzz.h"

#include "Juego/Objetos/Animados/CLibreriaAN2.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static const bool demo = [] {
        namespace fs = std::filesystem;
        fs::create_directories(fs::path(entorno.carpeta) / "DATA");
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA" / "ANIMS", fs::path(entorno.carpeta) / "DATA" / "ANIMS",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return GetGestorLibreriasAN2().Init() == 0;
    }();
    if (!demo) abort();
    entorno.Escribe("DATA/ANIMS/FUZZ.AN2", datos, tam);
    CGestorLibreriasAN2& gestor = GetGestorLibreriasAN2();
    CLibreriaAN2* l = gestor.Get("FUZZ.AN2");
    if (!l) return 0;
    for (int32_t s = -1; s <= l->GetNumSecuencias(); ++s) {
        const CSecuenciaAN2* q = l->GetSecuencia(s);
        if (!q) continue;
        l->FindSecuencia(q->nombre);
        q->GetModoDibujo();
        for (int32_t f = -1; f <= q->GetNumFrames(); ++f)
            l->GetImagen(q->GetImagen(f));
    }
    gestor.Release("FUZZ.AN2");
    if (gestor.Find("FUZZ.AN2")) abort();
    return 0;
}
