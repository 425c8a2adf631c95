// Shared set-up of the fuzz targets: a scratch install folder in memory (/dev/shm, else /tmp) with the
// file manager and the parser manager on it, and the trace channel silenced. The scratch files are
// rewritten on every run: on a disk the targets would spend most of their time waiting on writes. The
// folder's name holds the process id: a run that stops on a fault or a timeout never reaches the
// destructor, and the next start removes the folders whose process is gone (a demo copy is 71 MB).
#pragma once

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

struct EntornoFuzz {
    std::string carpeta;
    CGestorFicheros ficheros;
    CGestorParser parser;

    EntornoFuzz() {
        BorraHuerfanas("/dev/shm");
        BorraHuerfanas("/tmp");
        const std::string prefijo = "zelmar_fuzz_" + std::to_string(long(getpid())) + "_XXXXXX";
        std::string memoria = "/dev/shm/" + prefijo, disco = "/tmp/" + prefijo;
        char* plantilla = mkdtemp(memoria.data());
        if (!plantilla) plantilla = mkdtemp(disco.data());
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

    // Removes the scratch folders under raiz left by runs whose process no longer exists.
    static void BorraHuerfanas(const char* raiz) {
        namespace fs = std::filesystem;
        std::error_code e;
        std::vector<fs::path> huerfanas;
        for (const fs::directory_entry& d : fs::directory_iterator(raiz, e)) {
            const std::string n = d.path().filename().string();
            if (n.rfind("zelmar_fuzz_", 0) != 0) continue;
            char* fin = nullptr;
            const long pid = std::strtol(n.c_str() + 12, &fin, 10);
            if (pid > 0 && fin && *fin == '_' && kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                huerfanas.push_back(d.path());
        }
        for (const fs::path& h : huerfanas)
            fs::remove_all(h, e);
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
