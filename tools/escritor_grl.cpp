// Builds a ".GRL" picture library from its text source (the orders are described in EscritorGRL.h).
// Usage: escritor_grl <source.txt> <output.GRL>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/EscritorGRL.h"

// Parses the text source into pictures, palettes and a version, encodes them all in memory and
// only then opens the output, so a source that fails to parse leaves an existing output file
// untouched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: escritor_grl <fuente.txt> <salida.GRL>\n";
        return 2;
    }
    std::ifstream entrada(argv[1]);
    if (!entrada) {
        std::cerr << "escritor_grl: no se puede leer " << argv[1] << "\n";
        return 1;
    }
    grl::Fuente fuente;
    std::string error;
    if (!grl::LeeFuente(entrada, fuente, error)) {
        std::cerr << argv[1] << ":" << error << "\n";
        return 1;
    }
    std::vector<uint8_t> bytes = grl::EscribeGRL(fuente.imagenes, fuente.paletas, fuente.version);
    FILE* f = fopen(argv[2], "wb");
    if (!f || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::cerr << "escritor_grl: no se puede escribir " << argv[2] << "\n";
        if (f) fclose(f);
        return 1;
    }
    // The last buffered bytes may reach the disk only at the close, so its result decides the exit
    // code too.
    return fclose(f) == 0 ? 0 : 1;
}
