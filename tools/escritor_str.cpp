// Builds a .STR text table from a UTF-8 source written in the table's own syntax
// (ID "text" per entry, // comments, \n and \t escapes): the output is UTF-16LE with a byte-order mark.
//
// Usage: escritor_str <source.txt> <output.STR>
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/Textos/EscritorSTR.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "uso: %s <fuente UTF-8> <salida.STR>\n", argv[0]);
        return 2;
    }
    FILE* f = fopen(argv[1], "rb");
    if (!f) {
        fprintf(stderr, "%s: no puedo leer %s\n", argv[0], argv[1]);
        return 1;
    }
    std::string fuente;
    char bloque[4096];
    size_t n;
    while ((n = fread(bloque, 1, sizeof(bloque), f)) > 0)
        fuente.append(bloque, n);
    fclose(f);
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
