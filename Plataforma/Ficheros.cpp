// Files and folders over POSIX with case-insensitive lookup of every path component.
#include "Plataforma/Ficheros.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

bool Existe(const std::string& ruta) {
    struct stat st;
    return lstat(ruta.c_str(), &st) == 0;
}

// The name of an entry of `carpeta` equal to `componente` ignoring case, or the component itself.
std::string BuscarComponente(const std::string& carpeta, const std::string& componente) {
    std::string exacta = carpeta.empty() ? componente : carpeta + "/" + componente;
    if (componente == "." || componente == ".." || Existe(exacta)) return componente;
    DIR* dir = opendir(carpeta.empty() ? "." : carpeta.c_str());
    if (!dir) return componente;
    std::string encontrada = componente;
    while (dirent* e = readdir(dir)) {
        if (strcasecmp(e->d_name, componente.c_str()) == 0) {
            encontrada = e->d_name;
            break;
        }
    }
    closedir(dir);
    return encontrada;
}

// `ruta` with `/` between its components, each one found in its folder by `busca`.
template <class Busca> std::string Compone(const char* ruta, Busca&& busca) {
    const size_t n = strlen(ruta);
    const bool absoluta = n > 0 && (ruta[0] == '/' || ruta[0] == '\\');
    std::string resultado(absoluta ? 1 : 0, '/');
    std::string componente;
    auto cerrar = [&]() {
        if (componente.empty()) return;
        std::string carpeta = resultado;
        if (carpeta.size() > 1 && carpeta.back() == '/') carpeta.pop_back();
        std::string nombre = busca(carpeta, componente);
        if (!resultado.empty() && resultado.back() != '/') resultado += '/';
        resultado += nombre;
        componente.clear();
    };
    for (size_t i = 0; i < n; ++i) {
        char c = ruta[i];
        if (c == '\\' || c == '/') {
            cerrar();
            if (!resultado.empty() && resultado.back() != '/') resultado += '/';
        } else {
            componente += c;
        }
    }
    cerrar();
    return resultado;
}

} // namespace

std::string ResolverRuta(const char* ruta) {
    if (!ruta) return std::string();
    // Names nearly always match as spelt: a path that exists as given takes one look, and one whose folder
    // does (a file about to be made) a look for its last name, instead of one look per folder above it.
    std::string tal =
        Compone(ruta, [](const std::string&, const std::string& componente) { return componente; });
    if (Existe(tal)) return tal;
    const size_t barra = tal.find_last_of('/');
    if (barra != std::string::npos && barra > 0 && barra + 1 < tal.size()) {
        std::string carpeta = tal.substr(0, barra), ultimo = tal.substr(barra + 1);
        if (ultimo != "." && ultimo != ".." && Existe(carpeta))
            return carpeta + "/" + BuscarComponente(carpeta, ultimo);
    }
    return Compone(ruta, BuscarComponente);
}

FILE* AbrirFichero(const char* ruta, const char* modo) {
    if (!ruta || !modo || !*ruta) return nullptr;
    std::string real = ResolverRuta(ruta);
    struct stat st;
    // A folder opens with fopen on Linux; the game only ever wants regular files.
    if (stat(real.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return nullptr;
    return fopen(real.c_str(), modo);
}

int64_t GetTamanoAbierto(FILE* f) {
    struct stat st;
    if (!f) return -1;
    fflush(f);
    if (fstat(fileno(f), &st) != 0) return -1;
    return st.st_size;
}

uint32_t GetAtributosFichero(const char* ruta) {
    struct stat st;
    if (!ruta || stat(ResolverRuta(ruta).c_str(), &st) != 0) return INVALID_FILE_ATTRIBUTES;
    uint32_t a = 0;
    if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) a |= FILE_ATTRIBUTE_READONLY;
    return a ? a : FILE_ATTRIBUTE_NORMAL;
}

int SetAtributosFichero(const char* ruta, uint32_t atributos) {
    struct stat st;
    if (!ruta) return 1;
    std::string real = ResolverRuta(ruta);
    if (stat(real.c_str(), &st) != 0) return 1;
    mode_t modo = st.st_mode & 07777;
    if (atributos & FILE_ATTRIBUTE_READONLY)
        modo &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        modo |= S_IWUSR;
    return chmod(real.c_str(), modo) == 0 ? 0 : 1;
}

int CrearCarpeta(const char* ruta) {
    if (!ruta || !*ruta) return 1;
    std::string real = ResolverRuta(ruta);
    if (mkdir(real.c_str(), 0777) == 0) return 0;
    struct stat st;
    return (errno == EEXIST && stat(real.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? 0 : 1;
}

int RenombrarFichero(const char* origen, const char* destino) {
    if (!origen || !destino) return 1;
    return rename(ResolverRuta(origen).c_str(), ResolverRuta(destino).c_str()) == 0 ? 0 : 1;
}

int BorrarFichero(const char* ruta) {
    if (!ruta) return 1;
    return unlink(ResolverRuta(ruta).c_str()) == 0 ? 0 : 1;
}

int BorrarCarpeta(const char* ruta) {
    if (!ruta) return 1;
    return rmdir(ResolverRuta(ruta).c_str()) == 0 ? 0 : 1;
}

int ListarCarpeta(const char* ruta, std::vector<EntradaCarpeta>& entradas) {
    entradas.clear();
    if (!ruta) return 1;
    std::string real = ResolverRuta(ruta);
    if (real.empty()) real = std::string(1, '.');
    DIR* dir = opendir(real.c_str());
    if (!dir) return 1;
    while (dirent* e = readdir(dir)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
        EntradaCarpeta entrada;
        entrada.nombre = e->d_name;
        struct stat st;
        std::string completa = real + "/" + e->d_name;
        entrada.carpeta = stat(completa.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entradas.push_back(std::move(entrada));
    }
    closedir(dir);
    std::sort(entradas.begin(), entradas.end(),
              [](const EntradaCarpeta& a, const EntradaCarpeta& b) { return a.nombre < b.nombre; });
    return 0;
}

} // namespace plat
