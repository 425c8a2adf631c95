// Fuzzes the unit description reader: the input is a tag-tree text handed to CBicho::Load as a
// unit description, then the unit is stepped once and freed.
#include "EntornoFuzz.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static bool tablas = [] {
        InitTablasFactoria();
        return true;
    }();
    (void)tablas;
    std::string texto(reinterpret_cast<const char*>(datos), tam);
    CFicheroEtiquetas* doc = entorno.parser.ParseTexto(texto.c_str(), nullptr);
    if (!doc) return 0;
    {
        CBicho bicho;
        if (bicho.Load(doc->GetRaiz(), nullptr) == 0) {
            bicho.InsertaEnMundo();
            bicho.Update();
            bicho.RecibeMensaje(MSG_IMPACTO, nullptr);
        }
    }
    entorno.parser.Release(doc);
    return 0;
}
