// The media libraries loaded on the first video: every entry point found in the installed ones, and a
// missing library refused whole, with nothing half filled.
#include "Plataforma/Video/BibliotecasAV.h"

#include <gtest/gtest.h>

namespace {

// Every entry point of the table, in order.
std::vector<const void*> Entradas(const plat::CFuncionesAV& f) {
    std::vector<const void*> v;
#define ZELMAR_ENTRADA(biblioteca, nombre) v.push_back(reinterpret_cast<const void*>(f.nombre));
    ZELMAR_FUNCIONES_AV(ZELMAR_ENTRADA)
#undef ZELMAR_ENTRADA
    return v;
}

} // namespace

TEST(VideoBibliotecas, TheInstalledLibrariesGiveEveryEntryPoint) {
    const plat::CFuncionesAV* f = plat::GetFuncionesAV();
    ASSERT_NE(f, nullptr);
    for (const void* e : Entradas(*f))
        EXPECT_NE(e, nullptr);
    EXPECT_EQ(plat::GetFuncionesAV(), f); // loaded once
    void* p = f->av_malloc(64);
    EXPECT_NE(p, nullptr);
    f->av_free(p);
}

TEST(VideoBibliotecas, AMissingLibraryLeavesNothingLoaded) {
    const char* const faltaUna[4] = {"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
                                     "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
                                     "libzelmar-no-existe.so.1",
                                     "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)};
    plat::CFuncionesAV f;
    f.av_free = [](void*) {}; // a stale entry must not survive the failure
    EXPECT_FALSE(plat::CargaFuncionesAV(faltaUna, f));
    for (const void* e : Entradas(f))
        EXPECT_EQ(e, nullptr);
}
