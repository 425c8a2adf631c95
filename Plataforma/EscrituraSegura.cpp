// The full write-aside recipe over POSIX descriptors.
#include "Plataforma/EscrituraSegura.h"

#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

int Abrir(const char* ruta, bool carpeta) {
    int flags = carpeta ? O_RDONLY | O_DIRECTORY : O_WRONLY | O_CREAT | O_TRUNC;
    int fd;
    do
        fd = open(ruta, flags | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int64_t Escribir(int fd, const void* datos, size_t n) {
    ssize_t r;
    do
        r = write(fd, datos, n);
    while (r < 0 && errno == EINTR);
    return r;
}

int Renombrar(const char* origen, const char* destino) {
    return rename(origen, destino);
}

const LlamadasEscritura kSistema = {Abrir, Escribir, fsync, close, Renombrar, unlink};
const LlamadasEscritura* g_llamadas = &kSistema;

// The folder part of a path ("." for a bare name).
std::string Carpeta(const std::string& ruta) {
    size_t barra = ruta.rfind('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? "/" : ruta.substr(0, barra);
}

// Whether `ruta` already holds exactly these bytes; false when it cannot be read whole.
bool ContieneYa(const std::string& ruta, const void* datos, size_t n) {
    int fd;
    do
        fd = open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    struct stat info {};
    bool igual = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && uint64_t(info.st_size) == n;
    char trozo[16384];
    for (size_t hecho = 0; igual && hecho < n;) {
        const ssize_t r = read(fd, trozo, std::min(sizeof trozo, n - hecho));
        if (r < 0 && errno == EINTR) continue;
        igual = r > 0 && std::memcmp(trozo, static_cast<const char*>(datos) + hecho, size_t(r)) == 0;
        if (igual) hecho += size_t(r);
    }
    close(fd);
    return igual;
}

} // namespace

void SetLlamadasEscritura(const LlamadasEscritura* llamadas) {
    g_llamadas = llamadas ? llamadas : &kSistema;
}

const LlamadasEscritura& GetLlamadasEscrituraSistema() {
    return kSistema;
}

int EscribirFicheroSeguro(const char* ruta, const void* datos, size_t n) {
    if (!ruta || (n && !datos)) return 1;
    const LlamadasEscritura& s = *g_llamadas;
    const std::string destino = ResolverRuta(ruta);
    const std::string temporal = ResolverRuta((std::string(ruta) + ".TMP").c_str());
    // Settings and profiles are saved on every exit, mostly unchanged: rewriting the same bytes would
    // only wait for the disk twice, and the file on it is already the new one.
    if (ContieneYa(destino, datos, n)) return 0;

    int fd = s.abrir(temporal.c_str(), false);
    if (fd < 0) {
        Traza("No se puede escribir %s", temporal.c_str());
        return 1;
    }
    bool bien = true;
    for (size_t hecho = 0; bien && hecho < n;) {
        int64_t r = s.escribir(fd, static_cast<const char*>(datos) + hecho, n - hecho);
        bien = r > 0;
        if (bien) hecho += size_t(r);
    }
    // Until the data is on the disk, a rename could outlive it: an empty file after a power loss.
    bien = bien && s.sincronizar(fd) == 0;
    bien = s.cerrar(fd) == 0 && bien;
    if (!bien || s.renombrar(temporal.c_str(), destino.c_str()) != 0) {
        Traza("No se pudo guardar %s", destino.c_str());
        s.borrar(temporal.c_str());
        return 1;
    }
    // The rename lives in the folder: until the folder is on the disk, the old file may come back.
    const std::string carpeta = Carpeta(destino);
    int dir = s.abrir(carpeta.c_str(), true);
    bool sincronizada = dir >= 0;
    if (sincronizada) {
        // Some file systems cannot sync a folder, and say so: nothing more can be done there.
        sincronizada = s.sincronizar(dir) == 0 || errno == EINVAL || errno == ENOTSUP;
        sincronizada = s.cerrar(dir) == 0 && sincronizada;
    }
    if (!sincronizada) {
        Traza("%s guardado, pero su carpeta no llego al disco", destino.c_str());
        return 1;
    }
    return 0;
}

} // namespace plat
