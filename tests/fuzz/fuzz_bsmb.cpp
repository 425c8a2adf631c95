// Fuzzes the binary tag-tree reader: the input is a whole file (forced to start with "BSMB").
#include "EntornoFuzz.h"

#include <vector>

namespace {

// quedan is passed by reference, so the whole walk shares one budget of visits; depth and width
// limits alone would still let a wide, deep tree grow exponentially.
void Recorre(CFicheroEtiquetas* doc, const CNodoEtiqueta* n, int profundidad, int& quedan) {
    if (!n || profundidad > 32 || --quedan < 0) return;
    char texto[40];
    n->ToCadena(texto, sizeof(texto));
    // Starts null so that the release below has a defined pointer even if no string is produced.
    char* dinamica = nullptr;
    n->ToCadenaDinamica(&dinamica);
    FreeCadenaDinamica(&dinamica);
    n->ToInt();
    n->ToBool();
    n->Dump(0, false);
    for (int i = 0; i < n->GetNumItems() && i < 32; ++i)
        Recorre(doc, n->GetItem(i), profundidad + 1, quedan);
    for (uint32_t s = 0; s < 4; ++s)
        for (uint32_t i = 0; i < doc->GetNumTagsSeccion(s) && i < 32; ++i) {
            const char* nombre = nullptr;
            CNodoEtiqueta* hijo = doc->GetTagSeccion(s, i, &nombre);
            if (nombre) n->GetHijo(nombre);
            // Only the root descends into the section tags; other nodes just look their names up,
            // or every node would walk all the sections again.
            if (profundidad == 0) Recorre(doc, hijo, profundidad + 1, quedan);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    // The signature is supplied here, so an empty input still makes a four-byte file.
    std::vector<uint8_t> fichero = {'B', 'S', 'M', 'B'};
    fichero.insert(fichero.end(), datos, datos + tam);
    entorno.Escribe("F.BIN", fichero.data(), fichero.size());
    CFicheroEtiquetas* doc = entorno.parser.LoadFichero("F.BIN", nullptr);
    if (doc) {
        int quedan = 2000;
        Recorre(doc, doc->GetRaiz(), 0, quedan);
        entorno.parser.Release(doc);
    }
    return 0;
}
