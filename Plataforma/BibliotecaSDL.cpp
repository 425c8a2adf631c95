// Opening the host layer's library once, on first need.
#include "Plataforma/BibliotecaSDL.h"

#include "Plataforma/Traza.h"

#include <dlfcn.h>

#include <mutex>

namespace plat {

// Opens the SDL shared library at run time, looks up each listed function by name and keeps the
// addresses in one table for the process. GetFuncionesSDL does the load on its first call and
// reports whether it worked; Sdl hands out the same table without loading anything. A successful
// GetFuncionesSDL therefore has to come before any call made through Sdl, as the pointers are null
// until then. CargaFuncionesSDL does the real work for whatever library name and table it is
// given, and leaves the table all null when it fails.
#define ZELMAR_CADENA(v) #v
// The extra macro level lets SDL_MAJOR_VERSION expand to its number before it is turned into a
// string; applying # directly here would give the macro's name. With a major version of 2 the
// pieces join into "libSDL2-2.0.so.0".
#define ZELMAR_SONAME(mayor) "libSDL" ZELMAR_CADENA(mayor) "-" ZELMAR_CADENA(mayor) ".0.so.0"
const char* const kBibliotecaSDL = ZELMAR_SONAME(SDL_MAJOR_VERSION);
#undef ZELMAR_SONAME
#undef ZELMAR_CADENA

namespace {

// All null at start through the member initialisers, and filled inside the call_once below.
CFuncionesSDL s_funciones;

} // namespace

// All or nothing: one missing function fails the whole load, so after a true result no pointer in
// f is null. The library handle is not handed back, so a caller cannot close it.
bool CargaFuncionesSDL(const char* nombre, CFuncionesSDL& f) {
    // RTLD_NOW resolves the library's own undefined symbols at once, so a broken dependency fails
    // here and not in the middle of a later call. RTLD_LOCAL keeps its symbols out of the look-ups
    // of libraries loaded afterwards.
    void* biblioteca = dlopen(nombre, RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca) {
        // Read once into a variable because dlerror clears the message as it returns it; a second
        // call would give null.
        const char* e = dlerror();
        Traza("SDL: cannot open the library %s (%s)", nombre, e ? e : "");
        f = CFuncionesSDL{};
        return false;
    }
// The one argument serves as the member's name and, through #, as the symbol to look up, so the
// two cannot drift apart. The return leaves CargaFuncionesSDL itself. The table is cleared because
// the pointers found so far would dangle once the library is closed.
#define ZELMAR_BUSCA_SDL(nombre_)                                                                            \
    f.nombre_ = reinterpret_cast<decltype(f.nombre_)>(dlsym(biblioteca, #nombre_));                          \
    if (!f.nombre_) {                                                                                        \
        Traza("SDL: the library %s lacks %s", nombre, #nombre_);                                             \
        dlclose(biblioteca);                                                                                 \
        f = CFuncionesSDL{};                                                                                 \
        return false;                                                                                        \
    }
    // Unrolls into one look-up per entry, in list order, stopping at the first that is missing;
    // only that one is traced.
    ZELMAR_FUNCIONES_SDL(ZELMAR_BUSCA_SDL)
#undef ZELMAR_BUSCA_SDL
    // Open for the rest of the process: windows, devices and their threads may live until exit.
    return true;
}

// Threads arriving during the first load wait in call_once until it has finished, so none sees a
// half-filled table. A failed load still uses up the flag: later calls return null without trying
// again.
const CFuncionesSDL* GetFuncionesSDL() {
    static bool s_cargadas = false;
    static std::once_flag s_una;
    std::call_once(s_una, [] { s_cargadas = CargaFuncionesSDL(kBibliotecaSDL, s_funciones); });
    return s_cargadas ? &s_funciones : nullptr;
}

// Does no check and no load; before a successful GetFuncionesSDL the members are null and calling
// through one would crash.
const CFuncionesSDL& Sdl() {
    return s_funciones;
}

} // namespace plat
