// Reads a tool's whole source text; shared by the writers that compile one text file.
#pragma once

#include <cstdio>
#include <string>

// The whole file in `fuente`; false (and a line on stderr naming the program and file) when it
// cannot be opened.
inline bool LeeFuente(const char* programa, const char* ruta, std::string& fuente) {
    FILE* f = fopen(ruta, "rb");
    if (!f) {
        fprintf(stderr, "%s: no puedo leer %s\n", programa, ruta);
        return false;
    }
    fuente.clear();
    char bloque[4096];
    size_t n;
    while ((n = fread(bloque, 1, sizeof(bloque), f)) > 0)
        fuente.append(bloque, n);
    fclose(f);
    return true;
}
