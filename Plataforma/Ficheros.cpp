// Files and folders over POSIX with case-insensitive lookup of every path component, each folder's names
// read once.
#include "Plataforma/Ficheros.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <strings.h>
#include <unordered_map>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// The folders looked into, each read once: the names of its entries and, where the listing says, which
// are folders. A name a listing lacks reads the folder again (a file made since), and an operation that
// finds a listed name gone reads every folder again (a file removed or renamed since, by anyone).
struct CEntrada {
    std::string nombre;
    int8_t carpeta; // 1 folder, 0 not, -1 the listing does not say
};
// A folder's entries in the order of their names ignoring case (equal ones in the order read).
using CListado = std::vector<CEntrada>;

// Relative folders are keyed as named, under the working folder they were read from.
struct CCacheCarpetas {
    std::mutex cerrojo;
    std::unordered_map<std::string, CListado> carpetas;
    std::string trabajo;
};

// Never destroyed: a thread still opening files while the program ends finds it there.
CCacheCarpetas& Cache() {
    static CCacheCarpetas& c = *new CCacheCarpetas;
    return c;
}

inline unsigned char Pliega(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : static_cast<unsigned char>(c);
}

// <0, 0, >0 as `a` goes before, with or after `b` ignoring case.
int ComparaPlegado(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (const int d = int(Pliega(a[i])) - int(Pliega(b[i]))) return d;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// False when the folder cannot be read.
bool Lee(const std::string& carpeta, CListado& listado) {
    DIR* dir = opendir(carpeta.empty() ? "." : carpeta.c_str());
    if (!dir) return false;
    listado.clear();
    while (dirent* e = readdir(dir)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
        const int8_t tipo =
            e->d_type == DT_DIR ? 1 : (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK ? -1 : 0);
        listado.push_back({e->d_name, tipo});
    }
    closedir(dir);
    std::stable_sort(listado.begin(), listado.end(), [](const CEntrada& a, const CEntrada& b) {
        return ComparaPlegado(a.nombre, b.nombre) < 0;
    });
    return true;
}

struct CResuelta {
    std::string ruta;
    bool listada = false; // the last name was found in a folder's listing
    int8_t carpeta = -1;  // what that listing says of it
    bool dudosa = false;  // a folder its parent listed could not be read: the listings may be stale
};

// The entry of `carpeta` equal to `componente`, spelt so or else ignoring case (the first read), or the
// component itself.
std::string BuscarComponente(CListado& listado, const std::string& carpeta, const std::string& componente,
                             CResuelta& r) {
    r.listada = false;
    r.carpeta = -1;
    if (componente == "." || componente == "..") return componente;
    for (int vuelta = 0; vuelta < 2; vuelta++) {
        auto primera = std::lower_bound(
            listado.begin(), listado.end(), componente,
            [](const CEntrada& e, const std::string& c) { return ComparaPlegado(e.nombre, c) < 0; });
        auto fin = primera;
        while (fin != listado.end() && ComparaPlegado(fin->nombre, componente) == 0)
            ++fin;
        if (primera != fin) {
            auto elegida = primera;
            for (auto e = primera; e != fin; ++e)
                if (e->nombre == componente) elegida = e;
            r.listada = true;
            r.carpeta = elegida->carpeta;
            return elegida->nombre;
        }
        // Unreadable now: the names read before stay.
        if (vuelta == 0 && !Lee(carpeta, listado)) break;
    }
    return componente;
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

CResuelta Resuelve(const char* ruta) {
    CResuelta r;
    if (!ruta) return r;
    const bool relativa = ruta[0] != '/' && ruta[0] != '\\';
    char trabajo[4096] = "";
    if (relativa && !getcwd(trabajo, sizeof(trabajo))) trabajo[0] = 0;
    std::lock_guard<std::mutex> l(Cache().cerrojo);
    CCacheCarpetas& cache = Cache();
    // Folders named from another working folder are other folders.
    if (relativa && cache.trabajo != trabajo) {
        for (auto it = cache.carpetas.begin(); it != cache.carpetas.end();)
            it = !it->first.empty() && it->first[0] == '/' ? std::next(it) : cache.carpetas.erase(it);
        cache.trabajo = trabajo;
    }
    // Below a folder that is not there, nothing is looked for; whether the last name came from a listing.
    bool existe = true, listada = false;
    r.ruta = Compone(ruta, [&](const std::string& carpeta, const std::string& componente) {
        const bool padreListado = listada;
        r.listada = listada = false;
        r.carpeta = -1;
        if (!existe) return componente;
        auto it = cache.carpetas.find(carpeta);
        if (it == cache.carpetas.end()) {
            CListado listado;
            if (!Lee(carpeta, listado)) {
                existe = false;
                r.dudosa = r.dudosa || padreListado;
                return componente;
            }
            it = cache.carpetas.emplace(carpeta, std::move(listado)).first;
        }
        std::string nombre = BuscarComponente(it->second, carpeta, componente, r);
        listada = r.listada;
        existe = r.listada || componente == "." || componente == "..";
        return nombre;
    });
    return r;
}

void OlvidaCarpetas() {
    std::lock_guard<std::mutex> l(Cache().cerrojo);
    Cache().carpetas.clear();
}

// `hazlo` on the resolved path; when it fails on a name the listings gave, which is gone since, once more
// on the path resolved from the folders as they are now.
template <class F> auto ConResuelta(const char* ruta, F&& hazlo) {
    CResuelta r = Resuelve(ruta);
    auto resultado = hazlo(r);
    if (!resultado && (r.listada || r.dudosa) && (errno == ENOENT || errno == ENOTDIR)) {
        OlvidaCarpetas();
        r = Resuelve(ruta);
        resultado = hazlo(r);
    }
    return resultado;
}

// What our own changes to a folder make stale.
void Cambiada(const std::string& real) {
    const size_t barra = real.find_last_of('/');
    const std::string carpeta =
        barra == std::string::npos ? std::string() : real.substr(0, barra ? barra : 1);
    std::lock_guard<std::mutex> l(Cache().cerrojo);
    Cache().carpetas.erase(carpeta);
}

} // namespace

std::string ResolverRuta(const char* ruta) {
    return Resuelve(ruta).ruta;
}

FILE* AbrirFichero(const char* ruta, const char* modo) {
    if (!ruta || !modo || !*ruta) return nullptr;
    const bool crea = modo[0] != 'r';
    FILE* f = ConResuelta(ruta, [&](const CResuelta& r) -> FILE* {
        // A folder opens with fopen on Linux; the game only ever wants regular files.
        struct stat st;
        if (r.carpeta == 1 || (r.carpeta == -1 && stat(r.ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
            errno = EISDIR;
            return nullptr;
        }
        FILE* abierto = fopen(r.ruta.c_str(), modo);
        if (abierto && crea && !r.listada) Cambiada(r.ruta);
        return abierto;
    });
    return f;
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
    if (!ruta || !ConResuelta(ruta, [&](const CResuelta& r) { return stat(r.ruta.c_str(), &st) == 0; }))
        return INVALID_FILE_ATTRIBUTES;
    uint32_t a = 0;
    if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) a |= FILE_ATTRIBUTE_READONLY;
    return a ? a : FILE_ATTRIBUTE_NORMAL;
}

int SetAtributosFichero(const char* ruta, uint32_t atributos) {
    struct stat st;
    if (!ruta) return 1;
    std::string real;
    if (!ConResuelta(ruta, [&](const CResuelta& r) {
            real = r.ruta;
            return stat(real.c_str(), &st) == 0;
        }))
        return 1;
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
    if (mkdir(real.c_str(), 0777) == 0) {
        Cambiada(real);
        return 0;
    }
    struct stat st;
    return (errno == EEXIST && stat(real.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? 0 : 1;
}

int RenombrarFichero(const char* origen, const char* destino) {
    if (!origen || !destino) return 1;
    std::string a, b;
    const bool hecho = ConResuelta(origen, [&](const CResuelta& r) {
        a = r.ruta;
        b = ResolverRuta(destino);
        return rename(a.c_str(), b.c_str()) == 0;
    });
    if (!hecho) return 1;
    Cambiada(a);
    Cambiada(b);
    return 0;
}

int BorrarFichero(const char* ruta) {
    if (!ruta) return 1;
    std::string real;
    if (!ConResuelta(ruta, [&](const CResuelta& r) { return unlink((real = r.ruta).c_str()) == 0; }))
        return 1;
    Cambiada(real);
    return 0;
}

int BorrarCarpeta(const char* ruta) {
    if (!ruta) return 1;
    std::string real;
    if (!ConResuelta(ruta, [&](const CResuelta& r) { return rmdir((real = r.ruta).c_str()) == 0; })) return 1;
    Cambiada(real);
    return 0;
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
