// Builds a 3D background file from a text description (see tools/EscritorMBI.h for the lines).
// Usage: escritor_mbi <description.txt> <output.MBI>
#include <cstdio>

#include "tools/EscritorMBI.h"
#include "tools/LeeFuente.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: escritor_mbi <description.txt> <output.MBI>\n");
        return 2;
    }
    std::string texto, error;
    if (!LeeFuente("escritor_mbi", argv[1], texto)) return 1;
    mbi::Modelo modelo;
    if (!mbi::Parse(texto, modelo, error)) {
        std::fprintf(stderr, "escritor_mbi: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const std::vector<uint8_t> datos = mbi::Escribe(modelo);
    FILE* f = std::fopen(argv[2], "wb");
    if (!f || std::fwrite(datos.data(), 1, datos.size(), f) != datos.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "escritor_mbi: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
