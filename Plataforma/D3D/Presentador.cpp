// The presenter hook.
#include "Plataforma/D3D/Presentador.h"

#include <mutex>

namespace d3d {

namespace {
std::mutex g_cerrojo;
FuncionPresentador g_funcion = nullptr;
void* g_usuario = nullptr;
} // namespace

void SetPresentador(FuncionPresentador funcion, void* usuario) {
    std::lock_guard<std::mutex> lock(g_cerrojo);
    g_funcion = funcion;
    g_usuario = usuario;
}

void Presenta(const uint16_t* pixeles, int ancho, int alto, int pitch) {
    // The lock is held through the callback, so SetPresentador waits for a frame in progress; a
    // presenter must not call either function, because the mutex is not recursive.
    std::lock_guard<std::mutex> lock(g_cerrojo);
    if (g_funcion && pixeles) g_funcion(pixeles, ancho, alto, pitch, g_usuario);
}

} // namespace d3d
