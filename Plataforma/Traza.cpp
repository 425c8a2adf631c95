// Trace channel over stderr, with a hook for tests.
#include "Plataforma/Traza.h"
#include "Plataforma/TrazaActiva.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace plat {

namespace {
std::mutex g_cerrojo;
FuncionTraza g_funcion = nullptr;
void* g_usuario = nullptr;
std::atomic<bool> g_activa{true};
} // namespace

bool TrazaActiva() {
    return g_activa.load(std::memory_order_relaxed);
}

void SetTrazaActiva(bool activa) {
    g_activa.store(activa, std::memory_order_relaxed);
}

void TrazaV(const char* formato, va_list args) {
    if (!TrazaActiva()) return;
    char linea[2048];
    vsnprintf(linea, sizeof(linea), formato, args);
    TrazaTexto(linea);
}

void TrazaTexto(const char* linea) {
    if (!TrazaActiva() || !linea) return;
    std::lock_guard<std::mutex> lock(g_cerrojo);
    if (g_funcion) {
        g_funcion(linea, g_usuario);
        return;
    }
    size_t n = strlen(linea);
    fputs(linea, stderr);
    if (n == 0 || linea[n - 1] != '\n') fputc('\n', stderr);
}

void Traza(const char* formato, ...) {
    va_list args;
    va_start(args, formato);
    TrazaV(formato, args);
    va_end(args);
}

void SetCapturaTraza(FuncionTraza funcion, void* usuario) {
    std::lock_guard<std::mutex> lock(g_cerrojo);
    g_funcion = funcion;
    g_usuario = usuario;
}

} // namespace plat
