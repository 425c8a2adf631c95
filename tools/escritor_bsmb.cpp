// Converts a tag-tree text document (macros expanded from DATA\MACROS\ under the current folder)
// into the binary "BSMB" form. Values that read whole as decimal numbers are stored as numbers.
//
// Usage: escritor_bsmb <input text> <output>
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/EscritorBSMB.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "uso: %s <texto> <salida>\n", argv[0]);
        return 2;
    }
    CGestorFicheros ficheros;
    ficheros.Init("");
    g_pGestorFicheros = &ficheros;
    CGestorParser parser;
    parser.Init();
    g_pGestorParser = &parser;

    int resultado = 1;
    CFicheroDisco* entrada = ficheros.OpenDisco(argv[1], 0);
    std::vector<char> texto;
    if (entrada) {
        int32_t tam = entrada->GetSize();
        texto.resize(size_t(tam > 0 ? tam : 0) + 1, 0);
        entrada->Read(texto.data(), uint32_t(texto.size() - 1));
        ficheros.Close(entrada);
    }
    CFicheroEtiquetas* doc = entrada ? parser.ParseTexto(texto.data(), nullptr) : nullptr;
    std::vector<uint8_t> bsmb;
    if (!doc) {
        fprintf(stderr, "%s: no puedo leer o parsear %s\n", argv[0], argv[1]);
    } else if (EscribeBSMB(doc->GetRaiz(), bsmb) == 0) {
        if (ficheros.GuardaSeguro(argv[2], bsmb.data(), uint32_t(bsmb.size())) == 0)
            resultado = 0;
        else
            fprintf(stderr, "%s: no puedo escribir %s\n", argv[0], argv[2]);
    }
    parser.Release(doc);
    g_pGestorParser = nullptr;
    g_pGestorFicheros = nullptr;
    return resultado;
}
