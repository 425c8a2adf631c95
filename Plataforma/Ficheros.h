// Files and folders for the game: POSIX underneath, with the game's view of names on top.
// Names may use "\" or "/" and any case; every path component is matched case-insensitively.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plat {

// File attribute bits with the values the game's data and callers rely on.
constexpr uint32_t FILE_ATTRIBUTE_READONLY = 0x01;
constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

// Maps a game path to a host path: "\" becomes "/", and each component that exists on disk under
// another case is replaced by the name found there. Components that exist nowhere stay as given,
// so a file or folder about to be created keeps the name the game asked for.
std::string ResolverRuta(const char* ruta);

// fopen over the resolved path; null on failure.
FILE* AbrirFichero(const char* ruta, const char* modo);

// Length of an open stream without moving it or touching its end-of-file indicator; -1 on failure.
int64_t GetTamanoAbierto(FILE* f);

// Attributes of a file or folder, or INVALID_FILE_ATTRIBUTES when it does not exist.
uint32_t GetAtributosFichero(const char* ruta);
// FILE_ATTRIBUTE_READONLY clears the write permissions, anything else restores the owner's. 0 on success.
int SetAtributosFichero(const char* ruta, uint32_t atributos);

// 0 on success, non-zero on failure. CrearCarpeta succeeds when the folder already exists.
int CrearCarpeta(const char* ruta);
int RenombrarFichero(const char* origen, const char* destino);
int BorrarFichero(const char* ruta);
int BorrarCarpeta(const char* ruta);

struct EntradaCarpeta {
    std::string nombre;
    bool carpeta = false;
};
// The entries of a folder ("." and ".." left out), sorted by name. 0 on success.
int ListarCarpeta(const char* ruta, std::vector<EntradaCarpeta>& entradas);

} // namespace plat
