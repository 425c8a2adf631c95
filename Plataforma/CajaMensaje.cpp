// Message boxes on stderr, with the hook through which the window layer shows real ones.
#include "Plataforma/CajaMensaje.h"

#include <cstdio>

namespace plat {

namespace {
FuncionCajaMensaje g_funcion = nullptr;
void* g_usuario = nullptr;
} // namespace

int CajaMensaje(const char* texto, const char* titulo, uint32_t tipo) {
    if (g_funcion) {
        int boton = g_funcion(texto, titulo, tipo, g_usuario);
        if (boton != 0) return boton;
    }
    fprintf(stderr, "%s: %s\n", titulo ? titulo : "", texto ? texto : "");
    switch (tipo & MB_TIPOS) {
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

void SetFuncionCajaMensaje(FuncionCajaMensaje funcion, void* usuario) {
    g_funcion = funcion;
    g_usuario = usuario;
}

} // namespace plat
