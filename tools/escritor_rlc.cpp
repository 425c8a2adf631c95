// Builds an "rlc " run-length sprite block from a small text source:
//   RLC <width> <height>
//   then <height> lines of <width> pixels: "." transparent or a 4-digit hexadecimal RGB565 value
// Usage: escritor_rlc <source.txt> <output>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/EscritorRLC.h"

// Turns the source's tokens into one pixel list per row, has rlc::Fila encode each list, and joins
// the encoded rows with rlc::EscribeRLC. The output is opened only once the whole source has
// parsed, so a bad source leaves an existing file untouched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: escritor_rlc <fuente.txt> <salida>\n";
        return 2;
    }
    std::ifstream fuente(argv[1]);
    std::string cabecera;
    uint32_t ancho = 0, alto = 0;
    // A source that could not be opened also ends here, since extraction from it fails.
    if (!(fuente >> cabecera >> ancho >> alto) || cabecera != "RLC") {
        std::cerr << "escritor_rlc: la fuente debe empezar por RLC ancho alto\n";
        return 1;
    }
    std::vector<std::vector<uint8_t>> filas;
    for (uint32_t y = 0; y < alto; y++) {
        std::vector<int32_t> px;
        for (uint32_t x = 0; x < ancho; x++) {
            std::string t;
            // Extraction skips any whitespace, so rows are told apart by pixel count, not by line
            // breaks.
            if (!(fuente >> t)) {
                std::cerr << "escritor_rlc: faltan pixeles en la fila " << y << "\n";
                return 1;
            }
            if (t == ".") {
                px.push_back(rlc::TRANSPARENTE);
                continue;
            }
            char* fin = nullptr;
            unsigned long v = strtoul(t.c_str(), &fin, 16);
            // strtoul accepts a sign, hence the explicit test; *fin catches trailing non-hex
            // characters. F800 gives 63488.
            if (t.size() > 4 || *fin || v > 0xffff || t[0] == '-' || t[0] == '+') {
                std::cerr << "escritor_rlc: pixel no valido '" << t << "' en la fila " << y << "\n";
                return 1;
            }
            px.push_back(int32_t(v));
        }
        filas.push_back(rlc::Fila(px));
    }
    std::vector<uint8_t> bytes = rlc::EscribeRLC(ancho, filas);
    FILE* f = fopen(argv[2], "wb");
    if (!f || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::cerr << "escritor_rlc: no se puede escribir " << argv[2] << "\n";
        if (f) fclose(f);
        return 1;
    }
    // Buffered bytes may reach the disk only on closing, so a failed fclose counts as a failed
    // write.
    return fclose(f) == 0 ? 0 : 1;
}
