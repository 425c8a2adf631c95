// Prints a sector file back as the readable description the sector compiler takes.
//
// Usage: volcador_sectores <sector file>
#include "Juego/Geometria/CCargadorSectores.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/EscritorSectores.h"

#include <cstdio>
#include <vector>

// Reads the whole file into memory, hands the bytes to the loader and, when that returns 0, prints
// the scene as text on stdout. Diagnostics go to stderr, so redirected output holds just the
// description. The exit status is 2 for a wrong argument count and 1 for a file that cannot be
// opened or loaded.
int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "uso: %s <fichero de sectores>\n", argv[0]);
        return 2;
    }
    FILE* f = fopen(argv[1], "rb");
    if (!f) {
        fprintf(stderr, "%s: no puedo leer %s\n", argv[0], argv[1]);
        return 1;
    }
    std::vector<uint8_t> datos;
    uint8_t bloque[4096];
    size_t n;
    while ((n = fread(bloque, 1, sizeof(bloque), f)) > 0)
        datos.insert(datos.end(), bloque, bloque + n);
    fclose(f);
    CEscenario e;
    const char* motivo = nullptr;
    if (LoadEscenarioSectores(e, datos.data(), datos.size(), &motivo) != 0) {
        fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], motivo ? motivo : "no valido");
        return 1;
    }
    fputs(DumpEscenario(e).c_str(), stdout);
    return 0;
}
