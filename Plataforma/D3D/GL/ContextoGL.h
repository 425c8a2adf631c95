// Where the GPU device's OpenGL context comes from: the game window's (SDL) or a headless one (EGL without a
// display, for tests and tools). The device draws into its own framebuffers; the context only has to be
// current, look entry points up and, with a window, show a finished frame.
#pragma once

#include <memory>

namespace d3d::gl {

class CContextoGL {
public:
    virtual ~CContextoGL() = default;
    // The address of an entry point, null when missing.
    virtual void* BuscaFuncion(const char* nombre) = 0;
    // Makes the context current on the calling thread; false on failure.
    virtual bool HazActual() = 0;
    // Shows the default framebuffer (nothing without a window).
    virtual void Intercambia() {}
    // Size of the default framebuffer in pixels; false without a window.
    virtual bool GetTamanoVentana(int& ancho, int& alto) {
        ancho = alto = 0;
        return false;
    }
};

// A 3.3 core context without a display on Mesa's EGL (surfaceless platform); null with a trace message when
// the EGL library, the platform or a 3.3 context is not to be had.
std::unique_ptr<CContextoGL> CreaContextoSinVentana();

// A 3.3 core context on the game window; null with a trace message when it cannot be made.
std::unique_ptr<CContextoGL> CreaContextoVentana(void* ventana);

} // namespace d3d::gl
