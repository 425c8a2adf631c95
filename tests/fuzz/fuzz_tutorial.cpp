// Fuzzes the tutorial order player: the input is an order script in the tag-tree text form; what loads
// is stepped with no world behind it, sent an event, and stopped.
#include "EntornoFuzz.h"

#include "Menus/Secuencias/CReproductorTutorial.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    const std::string texto(reinterpret_cast<const char*>(datos), tam);
    CFicheroEtiquetas* doc = entorno.parser.ParseTexto(texto.c_str(), nullptr);
    if (!doc) return 0;
    CReproductorTutorial r;
    if (r.LoadDocumento(doc->GetRaiz()) == 0) {
        for (int i = 0; i < 200 && !r.IsTerminado(); ++i) {
            if (i == 20) r.OnEvento(0x41424344);
            r.Step();
        }
        r.Stop();
    }
    entorno.parser.Release(doc);
    return 0;
}
