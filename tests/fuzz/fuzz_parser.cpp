// Fuzzes the tag-tree text parser with macros. The input is split at the first two "\n@@\n" marks:
// the first part becomes DATA\MACROS\A.MAC, the second DATA\MACROS\B.MAC, the rest is the document.
#include "EntornoFuzz.h"

#include "utils/Etiquetas/CMacros.h"

#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// Reads everything a document offers through the getters.
void Recorre(const CNodoEtiqueta* n, int profundidad) {
    if (!n || profundidad > 64) return;
    char texto[40];
    n->ToCadena(texto, sizeof(texto));
    n->ToFloat();
    uint32_t angulo;
    n->ToAngulo(&angulo);
    float v[3];
    n->ToVector3(v);
    for (int i = 0; i < n->GetNumItems() && i < 64; ++i)
        Recorre(n->GetItem(i), profundidad + 1);
    for (const char* tag : {"A", "B", "", "X"})
        Recorre(n->GetHijo(tag), profundidad + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static bool carpetas = [] {
        mkdir((entorno.carpeta + "DATA").c_str(), 0777);
        mkdir((entorno.carpeta + "DATA/MACROS").c_str(), 0777);
        return true;
    }();
    (void)carpetas;
    std::string texto(reinterpret_cast<const char*>(datos), tam);
    const char* nombres[] = {"DATA/MACROS/A.MAC", "DATA/MACROS/B.MAC"};
    for (const char* nombre : nombres) {
        size_t marca = texto.find("\n@@\n");
        std::string macro = marca == std::string::npos ? std::string() : texto.substr(0, marca);
        if (marca != std::string::npos) texto.erase(0, marca + 4);
        entorno.Escribe(nombre, reinterpret_cast<const uint8_t*>(macro.data()), macro.size());
    }
    CFicheroEtiquetas* doc = entorno.parser.ParseTexto(texto.c_str(), nullptr);
    if (doc) {
        Recorre(doc->GetRaiz(), 0);
        entorno.parser.Release(doc);
    }
    return 0;
}
