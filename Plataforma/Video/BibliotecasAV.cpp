// Loading the media libraries by their fixed names, once, on the first video.
#include "Plataforma/Video/BibliotecasAV.h"

#include "Plataforma/Traza.h"

#include <dlfcn.h>

#include <mutex>

namespace plat {

namespace {

#define ZELMAR_SONAME(base, mayor) "lib" base ".so." AV_STRINGIFY(mayor)
// The major versions the headers give are the library ABI the entry points were declared for.
constexpr const char* kBibliotecas[4] = {
    ZELMAR_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
    ZELMAR_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
    ZELMAR_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    ZELMAR_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR),
};
#undef ZELMAR_SONAME

} // namespace

bool CargaFuncionesAV(const char* const (&nombres)[4], CFuncionesAV& f) {
    void* bibliotecas[4] = {};
    auto suelta = [&] {
        for (void*& b : bibliotecas)
            if (b) dlclose(b);
        f = CFuncionesAV{};
    };
    for (int i = 0; i < 4; i++) {
        bibliotecas[i] = dlopen(nombres[i], RTLD_NOW | RTLD_LOCAL);
        if (!bibliotecas[i]) {
            const char* e = dlerror();
            Traza("video: cannot open the media library %s (%s)", nombres[i], e ? e : "");
            suelta();
            return false;
        }
    }
#define ZELMAR_BUSCA_AV(biblioteca, nombre)                                                                  \
    f.nombre = reinterpret_cast<decltype(f.nombre)>(dlsym(bibliotecas[biblioteca], #nombre));                \
    if (!f.nombre) {                                                                                         \
        Traza("video: the media library %s lacks %s", nombres[biblioteca], #nombre);                         \
        suelta();                                                                                            \
        return false;                                                                                        \
    }
    ZELMAR_FUNCIONES_AV(ZELMAR_BUSCA_AV)
#undef ZELMAR_BUSCA_AV
    // Loaded for the rest of the process: decoders may live until exit.
    return true;
}

const CFuncionesAV* GetFuncionesAV() {
    static CFuncionesAV s_funciones;
    static bool s_cargadas = false;
    static std::once_flag s_una;
    std::call_once(s_una, [] {
        s_cargadas = CargaFuncionesAV(kBibliotecas, s_funciones);
        if (s_cargadas) Traza("video: bibliotecas de video cargadas");
    });
    return s_cargadas ? &s_funciones : nullptr;
}

} // namespace plat
