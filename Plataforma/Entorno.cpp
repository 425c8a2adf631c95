// Environment switches that pick the platform backends.
#include "Plataforma/Entorno.h"

#include "Plataforma/Traza.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace plat {

namespace {

// Unset, empty and unknown values all give false, so a mistyped name keeps the real backend and
// only leaves a trace, repeated on each call.
bool IsNulo(const char* variable) {
    const char* v = getenv(variable);
    if (!v || !*v) return false;
    if (strcasecmp(v, "null") == 0) return true;
    if (strcasecmp(v, "sdl") != 0) Traza("%s=%s is not a known backend; using sdl", variable, v);
    return false;
}

} // namespace

bool IsVideoNulo() {
    return IsNulo("ZELMAR_VIDEO");
}
bool IsAudioNulo() {
    return IsNulo("ZELMAR_AUDIO");
}

uint32_t GetFotogramasLimite() {
    const char* v = getenv("ZELMAR_FRAMES");
    if (!v || !*v) return 0;
    // strtoll reports overflow through errno but never clears it, so an old error would reject a
    // good number.
    errno = 0;
    char* fin = nullptr;
    long long n = strtoll(v, &fin, 10);
    // Text without digits leaves fin at v, and "60x" stops at the x. The upper bound keeps the
    // cast from wrapping: 4294967296 would become 0, which means no limit.
    if (errno != 0 || fin == v || *fin != '\0' || n <= 0 || n > 0xFFFFFFFFll) {
        Traza("ZELMAR_FRAMES=%s is not a positive frame count; ignored", v);
        return 0;
    }
    return uint32_t(n);
}

DispositivoPedido GetDispositivoPedido() {
    const char* v = getenv("ZELMAR_DEVICE");
    if (!v || !*v) return DispositivoPedido::CUALQUIERA;
    if (strcasecmp(v, "software") == 0) return DispositivoPedido::SOFTWARE;
    if (strcasecmp(v, "gl") == 0) return DispositivoPedido::GL;
    // An unknown name ends as an unset one does, but is traced.
    Traza("ZELMAR_DEVICE=%s is not a known device (software, gl); choosing by itself", v);
    return DispositivoPedido::CUALQUIERA;
}

} // namespace plat
