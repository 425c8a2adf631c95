// The entry's free functions: frame-recording sessions, the program name, the quit request.
#include "Main/BuclePrincipal.h"
#include "Main/Principal.h"
#include "Plataforma/Proceso.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

TEST(GrabacionFotogramas, TakesTheFirstSessionWhoseFirstFrameIsFree) {
    const std::string carpeta = ::testing::TempDir() + "grab-" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(carpeta);
    const std::string prefijo = carpeta + "P";
    // Sessions 1 and 2 started; a later frame of session 3 does not make it taken.
    for (const char* f : {"RD010000.BMP", "RD020000.BMP", "RD030001.BMP"})
        fclose(fopen((prefijo + f).c_str(), "wb"));

    StartGrabacionFotogramas(true, prefijo.c_str());
    const CGrabacionFotogramas& g = GetGrabacionFotogramas();
    EXPECT_TRUE(g.activa);
    EXPECT_EQ(g.sesion, 3);
    EXPECT_EQ(g.fotograma, 0);
    EXPECT_EQ(std::string(g.prefijo), prefijo);

    // A null prefix is an empty one; the working folder holds no recorded frames.
    StartGrabacionFotogramas(false, nullptr);
    EXPECT_FALSE(g.activa);
    EXPECT_STREQ(g.prefijo, "");
    EXPECT_EQ(g.sesion, 1);
    std::filesystem::remove_all(carpeta);
}

TEST(NombrePrograma, IsThePathAtTheHeadOfTheCommandLine) {
    struct {
        std::vector<const char*> argv;
        int longitud;
        const char* esperado;
    } const casos[] = {
        {{"/opt/mi juego/zelmar3", "-Em", "x.dat"}, 260, "/opt/mi juego/zelmar3"}, // quoted
        {{"/usr/bin/zelmar3", "-NoDraw"}, 260, "/usr/bin/zelmar3"},
        {{"/usr/bin/zelmar3"}, 9, "/usr/bin"},
        {{"zelmar3"}, 1, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        plat::SetArgumentos(int(c.argv.size()), c.argv.data());
        char buffer[260] = "basura";
        GetNombrePrograma(buffer, c.longitud);
        EXPECT_STREQ(buffer, c.esperado);
    }
    plat::SetArgumentos(0, nullptr);
}

TEST(MensajeSalir, IsTakenOnceByTheNextDrain) {
    EXPECT_FALSE(DrenaMensajes());
    PostMensajeSalir();
    EXPECT_TRUE(DrenaMensajes());
    EXPECT_FALSE(DrenaMensajes());
}

} // namespace
