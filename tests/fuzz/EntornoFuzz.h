// Shared set-up of the fuzz targets: a scratch install folder in memory (/dev/shm, else /tmp) with the
// file manager and the parser manager on it, and the trace channel silenced. The scratch files are
// rewritten on every run: on a disk the targets would spend most of their time waiting on writes.
#pragma once

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

struct EntornoFuzz {
    std::string carpeta;
    CGestorFicheros ficheros;
    CGestorParser parser;

    EntornoFuzz() {
        char memoria[] = "/dev/shm/zelmar_fuzz_XXXXXX", disco[] = "/tmp/zelmar_fuzz_XXXXXX";
        char* plantilla = mkdtemp(memoria);
        if (!plantilla) plantilla = mkdtemp(disco);
        if (!plantilla) abort();
        carpeta = std::string(plantilla) + "/";
        ficheros.Init(carpeta.c_str());
        g_pGestorFicheros = &ficheros;
        parser.Init();
        g_pGestorParser = &parser;
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    }

    ~EntornoFuzz() {
        std::error_code e;
        std::filesystem::remove_all(carpeta, e);
    }

    // The whole of a file, empty when it cannot be read.
    static std::string Lee(const std::string& ruta) {
        std::ifstream f(ruta, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

    // Writes a file under the scratch folder, making its folders; returns the full path.
    std::string Escribe(const std::string& relativo, const uint8_t* datos, size_t tam) {
        std::string ruta = carpeta + relativo;
        for (size_t i = carpeta.size(); i < ruta.size(); ++i)
            if (ruta[i] == '/') mkdir(ruta.substr(0, i).c_str(), 0700);
        FILE* f = fopen(ruta.c_str(), "wb");
        if (!f) abort();
        if (tam) fwrite(datos, 1, tam, f);
        fclose(f);
        return ruta;
    }
};
