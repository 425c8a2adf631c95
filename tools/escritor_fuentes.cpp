// Builds a bitmap font (".FNM", ".FNC" or ".BFT") from its text source (described in EscritorFuentes.h).
// Usage: escritor_fuentes <source.txt> <output>
#include <fstream>
#include <iostream>

#include "tools/EscritorFuentes.h"
#include "utils/Ficheros/CGestorFicheros.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: escritor_fuentes <fuente.txt> <salida>\n";
        return 2;
    }
    std::ifstream entrada(argv[1]);
    if (!entrada) {
        std::cerr << "escritor_fuentes: no se puede leer " << argv[1] << "\n";
        return 1;
    }
    fnt::Fuente fuente;
    std::string error;
    if (!fnt::LeeFuente(entrada, fuente, error)) {
        std::cerr << argv[1] << ":" << error << "\n";
        return 1;
    }
    std::vector<uint8_t> bytes = fnt::Escribe(fuente);
    CGestorFicheros ficheros;
    ficheros.Init("");
    if (ficheros.GuardaSeguro(argv[2], bytes.data(), uint32_t(bytes.size())) != 0) {
        std::cerr << "escritor_fuentes: no se puede escribir " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
