// The host layer's library opened on first need: every entry point found in the installed one, and a
// missing or incomplete library refused whole, named on the trace channel, with nothing half filled.
#include "Plataforma/BibliotecaSDL.h"
#include "Plataforma/Joystick.h"
#include "Plataforma/Traza.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<const void*> Entradas(const plat::CFuncionesSDL& f) {
    std::vector<const void*> v;
#define ZELMAR_ENTRADA(nombre) v.push_back(reinterpret_cast<const void*>(f.nombre));
    ZELMAR_FUNCIONES_SDL(ZELMAR_ENTRADA)
#undef ZELMAR_ENTRADA
    return v;
}

void Captura(const char* linea, void* usuario) {
    static_cast<std::vector<std::string>*>(usuario)->push_back(linea);
}

} // namespace

TEST(BibliotecaSDL, TheInstalledLibraryGivesEveryEntryPoint) {
    const plat::CFuncionesSDL* f = plat::GetFuncionesSDL();
    ASSERT_NE(f, nullptr);
    for (const void* e : Entradas(*f))
        EXPECT_NE(e, nullptr);
    EXPECT_EQ(plat::GetFuncionesSDL(), f); // opened once
    EXPECT_EQ(&plat::Sdl(), f);
}

TEST(BibliotecaSDL, AMissingOrIncompleteLibraryIsNamedAndLeavesNothing) {
    const struct {
        const char* biblioteca;
        const char* nombrado; // what the trace line must name besides the library
    } casos[] = {
        {"libzelmar-no-existe.so.1", "cannot open"},
        // A real library without the entry points: the first one looked up is named.
        {"libz.so.1", "SDL_GetError"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.biblioteca);
        std::vector<std::string> traza;
        plat::SetCapturaTraza(Captura, &traza);
        plat::CFuncionesSDL f;
        f.SDL_free = [](void*) {}; // a stale entry must not survive the failure
        const bool cargada = plat::CargaFuncionesSDL(c.biblioteca, f);
        plat::SetCapturaTraza(nullptr, nullptr);
        EXPECT_FALSE(cargada);
        for (const void* e : Entradas(f))
            EXPECT_EQ(e, nullptr);
        ASSERT_EQ(traza.size(), 1u);
        EXPECT_NE(traza[0].find(c.biblioteca), std::string::npos) << traza[0];
        EXPECT_NE(traza[0].find(c.nombrado), std::string::npos) << traza[0];
    }
}

// A headless run reads no host device, so it needs no host layer for them either.
TEST(BibliotecaSDL, NullVideoListsNoJoysticks) {
    setenv("ZELMAR_VIDEO", "null", 1);
    plat::IFuenteJoysticks* fuente = plat::GetFuenteJoysticks();
    ASSERT_NE(fuente, nullptr);
    EXPECT_EQ(fuente->GetNum(), 0);
    EXPECT_EQ(fuente->Abre(0, false), nullptr);
}
