// Fuzzes the sound readers. The first byte picks the reader: 0 a WAV loaded whole, 1 an .OGC
// loaded whole, 2 an .OGC read as a looping stream in pieces (with restarts), 3 a sound list.
#include "EntornoFuzz.h"

#include "Sonido/CDatosSonido.h"
#include "Sonido/CFicheroSonido.h"
#include "Sonido/CGestorDatosSonido.h"

#include <sys/stat.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static bool carpetas = [] {
        mkdir((entorno.carpeta + "DATA").c_str(), 0777);
        mkdir((entorno.carpeta + "DATA/SONIDOS").c_str(), 0777);
        return true;
    }();
    (void)carpetas;
    if (tam < 1) return 0;
    const int modo = datos[0] & 3;
    const char* nombres[] = {"DATA/SONIDOS/F.WAV", "DATA/SONIDOS/F.OGC", "DATA/SONIDOS/F.OGC",
                             "DATA/SONIDOS/SONIDOS.LIS"};
    entorno.Escribe(nombres[modo], datos + 1, tam - 1);
    if (modo == 0 || modo == 1) {
        CDatosSonido d;
        d.Load(modo == 0 ? "DATA\\SONIDOS\\F.WAV" : "DATA\\SONIDOS\\F.OGC", 1);
    } else if (modo == 2) {
        CFicheroSonido f;
        CFormatoSonido formato;
        if (f.Open("DATA\\SONIDOS\\F.OGC", &formato) == 0) {
            std::vector<uint8_t> b(4096);
            for (int i = 0; i < 8; ++i)
                if (f.Read(b.data(), uint32_t(b.size())) < b.size()) f.Restart(formato.inicioBucle);
            f.SeekLoopOgc();
            f.DescartaPendientes();
        }
    } else {
        CGestorDatosSonido g;
        if (g.Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\") == 0) g.GetSonido(CodigoSonido("AAAA"));
    }
    return 0;
}
