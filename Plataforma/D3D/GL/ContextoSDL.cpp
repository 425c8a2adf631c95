// The GPU device's context on the game window, through SDL.
#include "Plataforma/D3D/GL/ContextoGL.h"

#include "Plataforma/Traza.h"
#include "Plataforma/VentanaInterno.h"

#include "Plataforma/BibliotecaSDL.h"

namespace d3d::gl {

namespace {

// Ties an SDL OpenGL context to the game window for the GPU device. CreaContextoVentana obtains
// the window, asks SDL for a double-buffered 3.3 core context and hands both to this class, which
// then looks up entry points, makes the context current, swaps and reports the drawable size.
// Destroying the object calls RecuperaPresentador, as the failed creation path does.
class CContextoSDL : public CContextoGL {
public:
    CContextoSDL(SDL_Window* ventana, SDL_GLContext contexto) : m_ventana(ventana), m_contexto(contexto) {}
    ~CContextoSDL() override {
        // Detached first, so the context is not deleted while current; RecuperaPresentador comes
        // last, once the window carries no context.
        plat::Sdl().SDL_GL_MakeCurrent(m_ventana, nullptr);
        plat::Sdl().SDL_GL_DeleteContext(m_contexto);
        plat::interno::RecuperaPresentador();
    }
    void* BuscaFuncion(const char* nombre) override { return plat::Sdl().SDL_GL_GetProcAddress(nombre); }
    bool HazActual() override {
        // Asked before uploads, draws and read-backs, so the switch is skipped when this context
        // is already current.
        if (plat::Sdl().SDL_GL_GetCurrentContext() == m_contexto) return true;
        return plat::Sdl().SDL_GL_MakeCurrent(m_ventana, m_contexto) == 0;
    }
    void Intercambia() override { plat::Sdl().SDL_GL_SwapWindow(m_ventana); }
    bool GetTamanoVentana(int& ancho, int& alto) override {
        plat::Sdl().SDL_GL_GetDrawableSize(m_ventana, &ancho, &alto);
        return ancho > 0 && alto > 0;
    }

private:
    SDL_Window* m_ventana;
    SDL_GLContext m_contexto;
};

} // namespace

std::unique_ptr<CContextoGL> CreaContextoVentana(void* /*ventana*/) {
    if (!plat::interno::IsHiloPrincipal()) {
        plat::Traza("GL device: the window's context is made on the main thread only");
        return nullptr;
    }
    auto* sdl = static_cast<SDL_Window*>(plat::interno::CedeVentanaGL());
    if (!sdl) {
        plat::Traza("GL device: the window cannot carry an OpenGL context");
        return nullptr;
    }
    // SDL reads these attributes when it creates the context, so they must be set before
    // SDL_GL_CreateContext.
    plat::Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    plat::Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    plat::Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    plat::Sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext contexto = plat::Sdl().SDL_GL_CreateContext(sdl);
    if (!contexto) {
        plat::Traza("GL device: no OpenGL 3.3 core context on the window: %s", plat::Sdl().SDL_GetError());
        // CedeVentanaGL has already succeeded here, so giving up must undo it.
        plat::interno::RecuperaPresentador();
        return nullptr;
    }
    // The game paces its own frames.
    plat::Sdl().SDL_GL_SetSwapInterval(0);
    return std::make_unique<CContextoSDL>(sdl, contexto);
}

} // namespace d3d::gl
