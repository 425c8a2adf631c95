// Builds an ".ABI" model file from a text description (see tools/EscritorABI.h for the lines).
// Usage: escritor_abi <description.txt> <output.ABI>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/EscritorABI.h"

// Loads the description into a string, parses it into a model and serialises that model to bytes,
// opening the output only once parsing has succeeded. A rejected description therefore leaves an
// existing model file untouched, and the parser's own message is printed after the source path.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: escritor_abi <description.txt> <output.ABI>\n";
        return 2;
    }
    std::ifstream fuente(argv[1]);
    if (!fuente) {
        std::cerr << "escritor_abi: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream texto;
    // An empty file inserts nothing, so Parse receives an empty string and decides.
    texto << fuente.rdbuf();
    modeloabi::Modelo modelo;
    std::string error;
    if (!modeloabi::Parse(texto.str(), modelo, error)) {
        std::cerr << "escritor_abi: " << argv[1] << ": " << error << "\n";
        return 1;
    }
    const std::vector<uint8_t> datos = modeloabi::Escribe(modelo);
    std::ofstream salida(argv[2], std::ios::binary);
    salida.write(reinterpret_cast<const char*>(datos.data()), std::streamsize(datos.size()));
    if (!salida) {
        std::cerr << "escritor_abi: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
