// The single-instance lock: one holder at a time, free again once released.
#include "Plataforma/Instancia.h"
#include "Plataforma/Traza.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Points the lock at a chosen path through ZELMAR_CERROJO and has several holders compete for it
// inside one process. A refused holder can try again with the same object, and both Release and
// the destructor free the lock. The last test clears the variable to see the path built from the
// name.
TEST(Instancia, SecondHolderIsRefusedUntilTheFirstReleases) {
    const std::string ruta = ::testing::TempDir() + "cerrojo-" + std::to_string(getpid()) + ".lock";
    setenv("ZELMAR_CERROJO", ruta.c_str(), 1);
    EXPECT_EQ(plat::GetRutaCerrojo("CerrojoZelmar3"), ruta);
    {
        plat::CCerrojoInstancia primera, segunda;
        ASSERT_EQ(primera.Create("CerrojoZelmar3"), 0);
        EXPECT_EQ(segunda.Create("CerrojoZelmar3"), plat::ERROR_ALREADY_EXISTS);
        EXPECT_FALSE(segunda.IsPropio());
        primera.Release();
        EXPECT_EQ(segunda.Create("CerrojoZelmar3"), 0);
    }
    // The destructor let go as well.
    plat::CCerrojoInstancia tercera;
    EXPECT_EQ(tercera.Create("CerrojoZelmar3"), 0);
    tercera.Release();
    unsetenv("ZELMAR_CERROJO");
    unlink(ruta.c_str());
}

TEST(Instancia, UnopenableLockFileLetsTheProgramRunAlone) {
    setenv("ZELMAR_CERROJO", "/nonexistent-folder/x.lock", 1);
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    plat::CCerrojoInstancia c;
    // 1 is neither the 0 of a lock taken nor the code for one held elsewhere.
    EXPECT_EQ(c.Create("CerrojoZelmar3"), 1);
    plat::SetCapturaTraza(nullptr, nullptr);
    unsetenv("ZELMAR_CERROJO");
}

TEST(Instancia, NameKeepsOnlySafeCharacters) {
    unsetenv("ZELMAR_CERROJO");
    // Dots, slashes and the space drop out, so "../a b/Cerrojo" leaves "abCerrojo".
    const std::string ruta = plat::GetRutaCerrojo("../a b/Cerrojo");
    EXPECT_NE(ruta.find("abCerrojo"), std::string::npos);
    EXPECT_EQ(ruta.find(".."), std::string::npos);
}

} // namespace
