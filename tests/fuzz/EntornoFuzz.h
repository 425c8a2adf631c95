// Shared set-up of the fuzz targets: a scratch install folder under /tmp with the file manager and
// the parser manager on it, and the trace channel silenced.
#pragma once

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

struct EntornoFuzz {
    std::string carpeta;
    CGestorFicheros ficheros;
    CGestorParser parser;

    EntornoFuzz() {
        char plantilla[] = "/tmp/zelmar_fuzz_XXXXXX";
        if (!mkdtemp(plantilla)) abort();
        carpeta = std::string(plantilla) + "/";
        ficheros.Init(carpeta.c_str());
        g_pGestorFicheros = &ficheros;
        parser.Init();
        g_pGestorParser = &parser;
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    }

    // Writes a file under the scratch folder (its folders must exist); returns the full path.
    std::string Escribe(const std::string& relativo, const uint8_t* datos, size_t tam) {
        std::string ruta = carpeta + relativo;
        FILE* f = fopen(ruta.c_str(), "wb");
        if (!f) abort();
        if (tam) fwrite(datos, 1, tam, f);
        fclose(f);
        return ruta;
    }
};
