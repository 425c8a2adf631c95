// Builds a .STR text table from a UTF-8 source written in the table's own syntax
// (ID "text" per entry, // comments, \n and \t escapes): the output is UTF-16LE with a byte-order mark.
//
// Usage: escritor_str <source.txt> <output.STR>
#include "LeeFuente.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/Textos/EscritorSTR.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "uso: %s <fuente UTF-8> <salida.STR>\n", argv[0]);
        return 2;
    }
    std::string fuente;
    if (!LeeFuente(argv[0], argv[1], fuente)) return 1;
    std::vector<uint8_t> str = CodificaSTR(fuente);
    if (str.empty()) {
        fprintf(stderr, "%s: %s no es UTF-8 valido\n", argv[0], argv[1]);
        return 1;
    }
    CGestorFicheros ficheros;
    ficheros.Init("");
    if (ficheros.GuardaSeguro(argv[2], str.data(), uint32_t(str.size())) != 0) {
        fprintf(stderr, "%s: no puedo escribir %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
