// Builds a ".STR" text table from its UTF-8 source: escribe_str <source> <table>.
#include "utils/Textos/EscritorSTR.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

// Reads the whole source as raw bytes and encodes it in memory before the table is opened for
// writing, so a missing source or rejected text leaves an existing table as it was. Exit code 2
// means wrong arguments, 1 a failed read, encoding or write.
int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: escribe_str <source.txt> <table.STR>\n");
        return 2;
    }
    std::ifstream entrada(argv[1], std::ios::binary);
    if (!entrada) {
        fprintf(stderr, "escribe_str: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string fuente((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
    const std::vector<uint8_t> tabla = CodificaSTR(fuente);
    if (tabla.empty()) {
        fprintf(stderr, "escribe_str: %s is not valid UTF-8\n", argv[1]);
        return 1;
    }
    std::ofstream salida(argv[2], std::ios::binary);
    salida.write(reinterpret_cast<const char*>(tabla.data()), std::streamsize(tabla.size()));
    // Catches a failed open as well, because writing to an unopened stream sets its error state.
    if (!salida) {
        fprintf(stderr, "escribe_str: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
