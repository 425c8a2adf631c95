// Pack builder: packs a folder into a .PCK archive whose root folder takes the source folder's name.
//
// Format written: a 48-byte header record {root name, kind 1, 0, 48}, then each folder's run of 48-byte
// records {name (zero-terminated, upper case, at most 35 characters), kind (0 file, 1 folder, 255 end of
// run), size, offset}, every folder's run placed right after its folder record, files before folders.
// File data follows the directory. Every data byte whose absolute offset o is a multiple of 16 is stored
// XORed with the mask ((o / 16) * 0x9E3779B1) >> 24 (low 8 bits); all other bytes are stored plain.
//
// Usage: empaquetador <source folder> <output.PCK> [root name]
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/Ficheros/EscritorPack.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "uso: %s <carpeta> <salida.PCK> [nombre de la raiz]\n", argv[0]);
        return 2;
    }
    std::string raiz;
    if (argc > 3) {
        raiz = argv[3];
    } else {
        std::string carpeta = argv[1];
        while (carpeta.size() > 1 && carpeta.back() == '/')
            carpeta.pop_back();
        size_t barra = carpeta.find_last_of('/');
        raiz = barra == std::string::npos ? carpeta : carpeta.substr(barra + 1);
    }
    CFuentePack fuente;
    if (LeeCarpetaParaPack(argv[1], raiz.c_str(), fuente) != 0) {
        fprintf(stderr, "%s: no puedo leer la carpeta %s\n", argv[0], argv[1]);
        return 1;
    }
    std::vector<uint8_t> pack = EscribePack(fuente);
    if (pack.empty()) {
        fprintf(stderr, "%s: un nombre pasa de 35 caracteres o el pack pasa de 4 GB\n", argv[0]);
        return 1;
    }
    CGestorFicheros ficheros;
    ficheros.Init("");
    if (ficheros.GuardaSeguro(argv[2], pack.data(), uint32_t(pack.size())) != 0) {
        fprintf(stderr, "%s: no puedo escribir %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
