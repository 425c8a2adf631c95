// Builds pack archives: the directory written depth first, file data scrambled by position.
// Used by the pack builder tool and by tests that need a pack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CFuentePack {
    std::string nombre;     // upper-cased when written; at most 35 characters
    bool bCarpeta = false;
    std::vector<uint8_t> datos;        // a file's contents
    std::vector<CFuentePack> hijos;    // a folder's files and folders, written in this order
};

// The whole pack file for a root folder (whose name is the first component of every path in it).
// Empty when a name is too long or the pack would pass 4 GB.
std::vector<uint8_t> EscribePack(const CFuentePack& raiz);

// Reads a folder on disk into a pack source, files first then folders, each sorted by name.
// 0 on success.
int LeeCarpetaParaPack(const char* ruta, const char* nombreRaiz, CFuentePack& raiz);
