// The GPU device's headless context: Mesa's EGL on its surfaceless platform, loaded at run time so that a
// machine without EGL still builds and runs (the device then simply is not available).
#include "Plataforma/D3D/GL/ContextoGL.h"

#include "Plataforma/Traza.h"

#include <dlfcn.h>

#include <cstdint>
#include <mutex>

namespace d3d::gl {

namespace {

using EGLDisplay = void*;
using EGLConfig = void*;
using EGLContext = void*;
using EGLSurface = void*;
using EGLint = int32_t;
using EGLBoolean = uint32_t;
using EGLenum = uint32_t;

// No EGL header is included, so these values, like the types above and the signatures below, must
// match the EGL ABI by hand; the compiler cannot check them.
constexpr EGLint EGL_NONE_ = 0x3038, EGL_SURFACE_TYPE_ = 0x3033, EGL_RENDERABLE_TYPE_ = 0x3040,
                 EGL_OPENGL_BIT_ = 0x0008, EGL_CONTEXT_MAJOR_VERSION_ = 0x3098,
                 EGL_CONTEXT_MINOR_VERSION_ = 0x30FB, EGL_CONTEXT_OPENGL_PROFILE_MASK_ = 0x30FD,
                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT_ = 0x1;
constexpr EGLenum EGL_PLATFORM_SURFACELESS_MESA_ = 0x31DD, EGL_OPENGL_API_ = 0x30A2;

struct CEGL {
    void* biblioteca = nullptr;
    void* (*GetProcAddress)(const char*) = nullptr;
    EGLDisplay (*GetPlatformDisplay)(EGLenum, void*, const intptr_t*) = nullptr;
    EGLBoolean (*Initialize)(EGLDisplay, EGLint*, EGLint*) = nullptr;
    EGLBoolean (*BindAPI)(EGLenum) = nullptr;
    EGLBoolean (*ChooseConfig)(EGLDisplay, const EGLint*, EGLConfig*, EGLint, EGLint*) = nullptr;
    EGLContext (*CreateContext)(EGLDisplay, EGLConfig, EGLContext, const EGLint*) = nullptr;
    EGLBoolean (*MakeCurrent)(EGLDisplay, EGLSurface, EGLSurface, EGLContext) = nullptr;
    EGLBoolean (*DestroyContext)(EGLDisplay, EGLContext) = nullptr;
    EGLContext (*GetCurrentContext)() = nullptr;
    EGLDisplay pantalla = nullptr;
    bool listo = false;
};

// The library and display stay for the life of the process: terminating a display would take every
// context made on it along.
CEGL* Egl() {
    static CEGL egl;
    static std::once_flag una;
    // The attempt runs once per process, and a second thread arriving meanwhile waits for it.
    // Failure is remembered too: later calls return null without retrying or tracing again.
    std::call_once(una, [] {
        egl.biblioteca = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!egl.biblioteca) {
            plat::Traza("GL device: no EGL library (%s)", dlerror());
            return;
        }
        // The cast target is deduced from the field passed in; decltype gives a reference here,
        // which has to be stripped before casting dlsym's void*.
        auto carga = [](auto& puntero, const char* nombre) {
            puntero =
                reinterpret_cast<std::remove_reference_t<decltype(puntero)>>(dlsym(egl.biblioteca, nombre));
            return puntero != nullptr;
        };
        bool ok = carga(egl.GetProcAddress, "eglGetProcAddress") && carga(egl.Initialize, "eglInitialize") &&
                  carga(egl.BindAPI, "eglBindAPI") && carga(egl.ChooseConfig, "eglChooseConfig") &&
                  carga(egl.CreateContext, "eglCreateContext") && carga(egl.MakeCurrent, "eglMakeCurrent") &&
                  carga(egl.DestroyContext, "eglDestroyContext") &&
                  carga(egl.GetCurrentContext, "eglGetCurrentContext");
        // Core eglGetPlatformDisplay came with EGL 1.5; older libraries offer the EXT form through
        // eglGetProcAddress, hence the need for that pointer first. The EXT attribute list has a
        // different element type, which does not matter while the list passed is null.
        if (ok && !carga(egl.GetPlatformDisplay, "eglGetPlatformDisplay"))
            egl.GetPlatformDisplay = reinterpret_cast<decltype(egl.GetPlatformDisplay)>(
                egl.GetProcAddress("eglGetPlatformDisplayEXT"));
        if (!ok || !egl.GetPlatformDisplay) {
            plat::Traza("GL device: the EGL library lacks entry points");
            return;
        }
        egl.pantalla = egl.GetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA_, nullptr, nullptr);
        EGLint mayor = 0, menor = 0;
        if (!egl.pantalla || !egl.Initialize(egl.pantalla, &mayor, &menor)) {
            plat::Traza("GL device: no surfaceless EGL display");
            return;
        }
        // Set last, so Egl() hands out the table only with every pointer loaded and the display
        // initialized.
        egl.listo = true;
    });
    return egl.listo ? &egl : nullptr;
}

class CContextoEGL : public CContextoGL {
public:
    CContextoEGL(CEGL* egl, EGLContext contexto) : m_egl(egl), m_contexto(contexto) {}
    // EGL defers destroying a context that is still current, so it is unbound from this thread
    // first.
    ~CContextoEGL() override {
        if (m_egl->GetCurrentContext() == m_contexto)
            m_egl->MakeCurrent(m_egl->pantalla, nullptr, nullptr, nullptr);
        m_egl->DestroyContext(m_egl->pantalla, m_contexto);
    }
    void* BuscaFuncion(const char* nombre) override { return m_egl->GetProcAddress(nombre); }
    bool HazActual() override {
        // The current context belongs to the calling thread, so each thread gets its own answer
        // here.
        if (m_egl->GetCurrentContext() == m_contexto) return true;
        // With no draw or read surface there is no default framebuffer; rendering has to go into
        // framebuffer objects.
        return m_egl->MakeCurrent(m_egl->pantalla, nullptr, nullptr, m_contexto) != 0;
    }

private:
    // Not owned: points to the static table in Egl().
    CEGL* m_egl;
    EGLContext m_contexto;
};

} // namespace

// Returns a context already current on the calling thread, or null after tracing the reason.
std::unique_ptr<CContextoGL> CreaContextoSinVentana() {
    CEGL* egl = Egl();
    if (!egl) return nullptr;
    // The bound API is per thread and starts as OpenGL ES, so this must come before CreateContext,
    // which creates a context for whichever API is bound.
    if (!egl->BindAPI(EGL_OPENGL_API_)) {
        plat::Traza("GL device: EGL offers no desktop OpenGL");
        return nullptr;
    }
    // A surface mask of 0 asks for no surface support; left out, it would default to requiring
    // window surfaces.
    const EGLint atributos[] = {EGL_SURFACE_TYPE_, 0, EGL_RENDERABLE_TYPE_, EGL_OPENGL_BIT_, EGL_NONE_};
    EGLConfig config = nullptr;
    EGLint n = 0;
    // ChooseConfig can succeed with zero matches, so the count is tested as well.
    if (!egl->ChooseConfig(egl->pantalla, atributos, &config, 1, &n) || n < 1) {
        plat::Traza("GL device: no EGL configuration for desktop OpenGL");
        return nullptr;
    }
    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION_,
                              3,
                              EGL_CONTEXT_MINOR_VERSION_,
                              3,
                              EGL_CONTEXT_OPENGL_PROFILE_MASK_,
                              EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT_,
                              EGL_NONE_};
    EGLContext contexto = egl->CreateContext(egl->pantalla, config, nullptr, version);
    if (!contexto) {
        plat::Traza("GL device: no OpenGL 3.3 core context through EGL");
        return nullptr;
    }
    // From here the object owns the context, so the failure return below also destroys it.
    auto c = std::make_unique<CContextoEGL>(egl, contexto);
    if (!c->HazActual()) {
        plat::Traza("GL device: the EGL context cannot be made current without a surface");
        return nullptr;
    }
    return c;
}

} // namespace d3d::gl
