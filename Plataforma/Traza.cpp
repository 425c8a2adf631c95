// Trace channel over stderr, with a hook for tests.
#include "Plataforma/Traza.h"
#include "Plataforma/TrazaActiva.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace plat {

namespace {
// A line is handed on under this lock: a spin on a flag, as the holder only copies a line or calls the
// capture (the script traces every event it delivers, and a mutex's pair of calls cost more than the
// line). A waiter yields its turn.
class CCerrojo {
public:
    void lock() {
        while (m_tomado.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    void unlock() { m_tomado.clear(std::memory_order_release); }

private:
    std::atomic_flag m_tomado = ATOMIC_FLAG_INIT;
};
CCerrojo g_cerrojo;
FuncionTraza g_funcion = nullptr;
void* g_usuario = nullptr;
} // namespace

std::atomic<bool> detalle::g_trazaActiva{true};

void SetTrazaActiva(bool activa) {
    detalle::g_trazaActiva.store(activa, std::memory_order_relaxed);
}

void TrazaV(const char* formato, va_list args) {
    if (!TrazaActiva()) return;
    char linea[2048];
    vsnprintf(linea, sizeof(linea), formato, args);
    TrazaTexto(linea);
}

void TrazaTexto(const char* linea) {
    if (!TrazaActiva() || !linea) return;
    std::lock_guard<CCerrojo> lock(g_cerrojo);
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
    std::lock_guard<CCerrojo> lock(g_cerrojo);
    g_funcion = funcion;
    g_usuario = usuario;
}

} // namespace plat
