// Environment switches and the process command line.
#include "Plataforma/CajaMensaje.h"
#include "Plataforma/Entorno.h"
#include "Plataforma/Proceso.h"
#include "Plataforma/Traza.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Sets environment variables, process arguments and a message box function, then checks what plat
// answers for them. The getters are called straight after setenv or unsetenv and must report the
// present value, so an answer kept from an earlier call would fail the loops. These settings
// outlast a test, so each test that changes them clears them before it ends.
TEST(Entorno, FrameBudgetTakesOnlyPositiveWholeNumbers) {
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    // "12x" is refused whole, not read as 12, and 99999999999, which is above the uint32_t maximum
    // of 4294967295, gives 0 and neither wraps nor clamps.
    struct {
        const char* valor;
        uint32_t esperado;
    } const casos[] = {{"50", 50}, {"1", 1},   {"", 0},    {"0", 0},
                       {"-3", 0},  {"12x", 0}, {"abc", 0}, {"99999999999", 0}};
    for (auto c : casos) {
        SCOPED_TRACE(c.valor);
        setenv("ZELMAR_FRAMES", c.valor, 1);
        EXPECT_EQ(plat::GetFotogramasLimite(), c.esperado);
    }
    unsetenv("ZELMAR_FRAMES");
    EXPECT_EQ(plat::GetFotogramasLimite(), 0u);
    plat::SetCapturaTraza(nullptr, nullptr);
}

TEST(Entorno, NullBackendsByName) {
    setenv("ZELMAR_VIDEO", "null", 1);
    // "sdl" is a set value too, so the answer rests on the text and not on the variable being
    // present.
    setenv("ZELMAR_AUDIO", "sdl", 1);
    EXPECT_TRUE(plat::IsVideoNulo());
    EXPECT_FALSE(plat::IsAudioNulo());
    unsetenv("ZELMAR_VIDEO");
    unsetenv("ZELMAR_AUDIO");
    EXPECT_FALSE(plat::IsVideoNulo());
}

TEST(Entorno, DeviceSwitchByName) {
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    struct {
        const char* valor;
        plat::DispositivoPedido esperado;
    } const casos[] = {{"software", plat::DispositivoPedido::SOFTWARE},
                       {"GL", plat::DispositivoPedido::GL},
                       {"", plat::DispositivoPedido::CUALQUIERA},
                       {"vulkan", plat::DispositivoPedido::CUALQUIERA}};
    for (auto c : casos) {
        SCOPED_TRACE(c.valor);
        setenv("ZELMAR_DEVICE", c.valor, 1);
        EXPECT_EQ(plat::GetDispositivoPedido(), c.esperado);
    }
    unsetenv("ZELMAR_DEVICE");
    EXPECT_EQ(plat::GetDispositivoPedido(), plat::DispositivoPedido::CUALQUIERA);
    plat::SetCapturaTraza(nullptr, nullptr);
}

TEST(Proceso, CommandLineIsJoinedAsTheSystemGivesIt) {
    // Arguments with a space are quoted, the empty one becomes "" so that it keeps its place, and
    // the inner quote of x"y gains a backslash; -Em stays bare.
    std::vector<const char*> argv = {"/a b/zelmar3", "-Em", "mis ion.dat", "", "-Rolling", "x\"y"};
    plat::SetArgumentos(int(argv.size()), argv.data());
    EXPECT_STREQ(plat::GetLineaComandos(), "\"/a b/zelmar3\" -Em \"mis ion.dat\" \"\" -Rolling \"x\\\"y\"");
    EXPECT_STREQ(plat::GetArgumentosLinea(), "-Em \"mis ion.dat\" \"\" -Rolling \"x\\\"y\"");
    plat::SetArgumentos(0, nullptr);
    EXPECT_STREQ(plat::GetLineaComandos(), "");
}

TEST(CajaMensaje, WithoutAWindowTheAnswerIsTheSafeOne) {
    EXPECT_EQ(plat::CajaMensaje("texto", "titulo", plat::MB_OK), plat::IDOK);
    EXPECT_EQ(plat::CajaMensaje("texto", "titulo", plat::MB_RETRYCANCEL | plat::MB_ICONERROR),
              plat::IDCANCEL);
    EXPECT_EQ(plat::CajaMensaje("texto", "titulo", plat::MB_YESNO), plat::IDNO);
    // Once a function is installed its answer is returned, here IDRETRY where the same buttons
    // gave IDCANCEL before.
    plat::SetFuncionCajaMensaje([](const char*, const char*, uint32_t, void*) { return plat::IDRETRY; },
                                nullptr);
    EXPECT_EQ(plat::CajaMensaje("texto", "titulo", plat::MB_RETRYCANCEL), plat::IDRETRY);
    plat::SetFuncionCajaMensaje(nullptr, nullptr);
}

} // namespace
