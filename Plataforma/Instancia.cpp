// Single-instance lock over flock on a lock file; the lock dies with the process.
#include "Plataforma/Instancia.h"

#include "Plataforma/Traza.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

std::string GetRutaCerrojo(const char* nombre) {
    const char* propio = getenv("ZELMAR_CERROJO");
    if (propio && *propio) return propio;
    std::string limpio;
    for (const char* p = nombre ? nombre : ""; *p; ++p)
        if (isalnum(static_cast<unsigned char>(*p)) || *p == '_') limpio += *p;
    if (limpio.empty()) limpio = "cerrojo";
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return std::string(runtime) + "/" + limpio + ".lock";
    return "/tmp/" + limpio + "-" + std::to_string(getuid()) + ".lock";
}

int CCerrojoInstancia::Create(const char* nombre) {
    Release();
    std::string ruta = GetRutaCerrojo(nombre);
    // A shared folder such as /tmp must not let another user redirect the file through a link.
    int fd = open(ruta.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        Traza("instance lock: cannot open %s (%s)", ruta.c_str(), strerror(errno));
        return 1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return ERROR_ALREADY_EXISTS;
        Traza("instance lock: cannot lock %s (%s)", ruta.c_str(), strerror(error));
        return 1;
    }
    m_fd = fd;
    return 0;
}

void CCerrojoInstancia::Release() {
    if (m_fd < 0) return;
    flock(m_fd, LOCK_UN);
    close(m_fd);
    m_fd = -1;
}

} // namespace plat
