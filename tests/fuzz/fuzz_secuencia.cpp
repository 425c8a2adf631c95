// Fuzzes the line-script player: the input is a script in the tag-tree text form; what loads is stepped,
// sent messages and events, skipped, and stepped again.
#include "EntornoFuzz.h"

#include "Menus/Secuencias/CSecuenciaBriefing.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    const std::string texto(reinterpret_cast<const char*>(datos), tam);
    CFicheroEtiquetas* doc = entorno.parser.ParseTexto(texto.c_str(), nullptr);
    if (!doc) return 0;
    CSecuenciaBriefing s;
    if (s.LoadDocumento(doc->GetRaiz(), "fuzz") == 0) {
        for (int i = 0; i < 200 && !s.Tick(); ++i) {
            if (i == 20) s.OnEvento(0x41424344);
            if (i == 30) s.OnMensaje("HOLA");
            if (i == 50) s.Skip();
            if (i == 60) s.SetPausa(true);
        }
        s.Skip();
        s.Tick();
    }
    entorno.parser.Release(doc);
    return 0;
}
