// Loading the GPU device's OpenGL entry points by name.
#include "Plataforma/D3D/GL/FuncionesGL.h"

#include "Plataforma/Traza.h"

#include <string>

namespace d3d::gl {

// Resolves the whole ZELMAR_GL_FUNCIONES list through `busca`, handing `datos` back to it
// unchanged, and keeps going after a miss so that one pass fills every pointer it can.
bool CFuncionesGL::Carga(void* (*busca)(const char* nombre, void* datos), void* datos) {
    bool completo = true;
    auto una = [&](auto& puntero, const char* nombre) {
        std::string completoNombre = std::string("gl") + nombre;
        void* p = busca(completoNombre.c_str(), datos);
        if (!p && completo) {
            plat::Traza("GL device: entry point %s not found", completoNombre.c_str());
            completo = false;
        }
        // A failed lookup is stored too, so that pointer ends up null.
        puntero = reinterpret_cast<std::remove_reference_t<decltype(puntero)>>(p);
    };
#define ZELMAR_GL_CARGA(ret, nombre, args) una(nombre, #nombre);
    ZELMAR_GL_FUNCIONES(ZELMAR_GL_CARGA)
#undef ZELMAR_GL_CARGA
    return completo;
}

} // namespace d3d::gl
