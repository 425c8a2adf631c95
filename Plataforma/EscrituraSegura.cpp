// The full write-aside recipe over POSIX descriptors.
#include "Plataforma/EscrituraSegura.h"

#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat {

namespace {

// The aside copy is always a new file: whatever already holds its name is left alone.
int Abrir(const char* ruta, bool carpeta) {
    int flags = carpeta ? O_RDONLY | O_DIRECTORY : O_WRONLY | O_CREAT | O_EXCL;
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

// The system's error of the last failed save of this thread (0: none).
thread_local int g_errorUltimo = 0;

// A write past the process's file-size limit raises SIGXFSZ, whose default ends the process: with the
// signal ignored the write fails with EFBIG instead, and the save fails as any other. A handler that
// someone else installed is left alone.
void IgnoraSenalTamano() {
    static std::once_flag una;
    std::call_once(una, [] {
        struct sigaction actual {};
        if (sigaction(SIGXFSZ, nullptr, &actual) == 0 && actual.sa_handler == SIG_DFL &&
            !(actual.sa_flags & SA_SIGINFO))
            signal(SIGXFSZ, SIG_IGN);
    });
}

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

// The name part of a path.
std::string Nombre(const std::string& ruta) {
    size_t barra = ruta.rfind('/');
    return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

// Whether an entry of the folder is an aside copy of `nombre` left by a save that never ended: the
// fixed name of older versions (NOMBRE.TMP) or one of ours (NOMBRE.<process>-<count>.TMP).
bool EsTemporalDe(const std::string& entrada, const std::string& nombre) {
    if (entrada == nombre + ".TMP") return true;
    const size_t largo = nombre.size() + 1, sufijo = 4;
    if (entrada.size() <= largo + sufijo || entrada.compare(0, largo, nombre + ".") != 0 ||
        entrada.compare(entrada.size() - sufijo, sufijo, ".TMP") != 0)
        return false;
    const std::string medio = entrada.substr(largo, entrada.size() - largo - sufijo);
    return medio.find_first_not_of("0123456789-") == std::string::npos;
}

// Removes the aside copies that a save killed mid-write left beside `destino`: files go, and so do
// empty folders of such a name; anything else there stays (no later save needs its name).
void LimpiaTemporales(const std::string& destino, const LlamadasEscritura& s) {
    const std::string carpeta = Carpeta(destino), nombre = Nombre(destino);
    DIR* dir = opendir(carpeta.c_str());
    if (!dir) return;
    std::vector<std::string> viejos;
    while (const dirent* e = readdir(dir))
        if (EsTemporalDe(e->d_name, nombre)) viejos.push_back(carpeta + "/" + e->d_name);
    closedir(dir);
    for (const std::string& v : viejos) {
        struct stat info {};
        if (lstat(v.c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode))
            rmdir(v.c_str());
        else
            s.borrar(v.c_str());
    }
}

// A name for the aside copy that no leftover holds: the process and a count keep it apart from a
// copy left by an earlier run, and an exclusive create skips one that is there all the same.
int AbreTemporal(const std::string& destino, const LlamadasEscritura& s, std::string* temporal) {
    static std::atomic<unsigned> cuenta{0};
    for (int intento = 0; intento < 100; ++intento) {
        *temporal = destino + "." + std::to_string(getpid()) + "-" + std::to_string(cuenta++) + ".TMP";
        const int fd = s.abrir(temporal->c_str(), false);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

void SetLlamadasEscritura(const LlamadasEscritura* llamadas) {
    g_llamadas = llamadas ? llamadas : &kSistema;
}

const LlamadasEscritura& GetLlamadasEscrituraSistema() {
    return kSistema;
}

const char* GetMotivoUltimaEscritura() {
    return g_errorUltimo ? strerror(g_errorUltimo) : "";
}

int EscribirFicheroSeguro(const char* ruta, const void* datos, size_t n) {
    g_errorUltimo = 0;
    if (!ruta || (n && !datos)) {
        g_errorUltimo = EINVAL;
        return 1;
    }
    IgnoraSenalTamano();
    const LlamadasEscritura& s = *g_llamadas;
    const std::string destino = ResolverRuta(ruta);
    // Settings and profiles are saved on every exit, mostly unchanged: rewriting the same bytes would
    // only wait for the disk twice, and the file on it is already the new one.
    if (ContieneYa(destino, datos, n)) return 0;

    LimpiaTemporales(destino, s);
    std::string temporal;
    int fd = AbreTemporal(destino, s, &temporal);
    if (fd < 0) {
        g_errorUltimo = errno ? errno : EIO;
        Traza("No se puede escribir %s: %s", temporal.c_str(), strerror(g_errorUltimo));
        return 1;
    }
    // The first call that fails gives the reason; errno of a later one (the close, the removal of the
    // aside copy) would hide it.
    int error = 0;
    auto falla = [&error] {
        if (!error) error = errno ? errno : EIO;
        return false;
    };
    bool bien = true;
    for (size_t hecho = 0; bien && hecho < n;) {
        errno = 0;
        int64_t r = s.escribir(fd, static_cast<const char*>(datos) + hecho, n - hecho);
        // A write that stores nothing and says no error is a full disk.
        if (r == 0 && errno == 0) errno = ENOSPC;
        bien = r > 0 || falla();
        if (bien) hecho += size_t(r);
    }
    // Until the data is on the disk, a rename could outlive it: an empty file after a power loss.
    bien = bien && (s.sincronizar(fd) == 0 || falla());
    bien = (s.cerrar(fd) == 0 || falla()) && bien;
    if (!bien || s.renombrar(temporal.c_str(), destino.c_str()) != 0) {
        if (bien) falla();
        g_errorUltimo = error;
        Traza("No se pudo guardar %s: %s", destino.c_str(), strerror(error));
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
        g_errorUltimo = errno ? errno : EIO;
        Traza("%s guardado, pero su carpeta no llego al disco: %s", destino.c_str(), strerror(g_errorUltimo));
        return 1;
    }
    return 0;
}

} // namespace plat
