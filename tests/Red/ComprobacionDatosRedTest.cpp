// The start of a network game: the data check that refuses machines with other data, the developer's
// trace file and the in-step line.
#include "EntornoRed.h"

#include "Juego/Mision/EstadoPaginasDebug.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Three machines; `distinta` holds other data (-1 none); the checks as given.
struct CasoDatos {
    bool usarCrc, comprobar;
    int distinta;
    bool hostSale;   // the host's data are the odd ones: it shows 'VJUI' and leaves, and everyone goes
    int dejadoIr;    // the one joiner let go for his data, -1 none
};

class ComprobacionDatos : public EntornoRed, public ::testing::WithParamInterface<CasoDatos> {};

} // namespace

// A joiner whose data are not the host's is let go, and the others play on; his claim alone
// never sends the host away. The host leaves after 75 frames, showing 'VJUI', only when two joiners
// agree against it. The check needs both options.
TEST_P(ComprobacionDatos, OtherDataLetTheOddMachineGoAndOnlyTheHostsOwnSendItAway) {
    const CasoDatos c = GetParam();
    antesDeEmpezar = [c](CMaquina& m, int i) {
        m.partida.SetComprobacionCrc(c.usarCrc);
        m.partida.SetComprobarVersion(c.comprobar);
        if (i == c.distinta) m.juego.crcDatos = 0x4321;
    };
    Prepara(3, 1);
    // The game's end must still see why the host left.
    int32_t estadoAlTerminar = -1;
    M(0).juego.alTerminar = [&] { estadoAlTerminar = M(0).partida.GetEstadoServidor(); };
    for (int f = 0; f < 10; ++f)
        Frame();
    EXPECT_EQ(M(0).partida.GetEstadoServidor(),
              c.hostSale ? CPartidaRed::VERSION_DISTINTA : CPartidaRed::SERVIDOR_NORMAL);
    EXPECT_EQ(M(0).partida.GetMensajeTemporal(), c.hostSale ? IdTexto("VJUI") : 0u);
    for (int f = 0; f < 80; ++f)
        Frame();
    EXPECT_EQ(M(0).partida.IsFuera(), c.hostSale);
    EXPECT_EQ(M(0).juego.terminada, c.hostSale);
    if (c.hostSale) {
        EXPECT_EQ(estadoAlTerminar, CPartidaRed::VERSION_DISTINTA);
    }
    for (int f = 0; f < 120; ++f)
        Frame();
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(M(size_t(i)).partida.IsFuera(), c.hostSale || i == c.dejadoIr) << "machine " << i;
    if (!c.hostSale) {
        const int sigue = c.dejadoIr == 1 ? 2 : 1;
        EXPECT_GT(M(size_t(sigue)).juego.ticks, 80);
        const std::vector<uint32_t>& a = M(0).juego.porTick;
        const std::vector<uint32_t>& b = M(size_t(sigue)).juego.porTick;
        EXPECT_TRUE(std::equal(b.begin(), b.begin() + long(std::min(a.size(), b.size())), a.begin()));
        EXPECT_FALSE(M(0).partida.IsDesincronizado());
    }
}

INSTANTIATE_TEST_SUITE_P(Opciones, ComprobacionDatos,
                         ::testing::Values(CasoDatos{true, true, 2, false, 2}, CasoDatos{true, true, 1, false, 1},
                                           CasoDatos{true, true, 0, true, -1}, CasoDatos{true, true, -1, false, -1},
                                           CasoDatos{true, false, 2, false, -1},
                                           CasoDatos{false, true, 2, false, -1}));

namespace {
// Runs the test in a scratch folder, where the trace files land.
struct CarpetaTemporal {
    std::filesystem::path antes = std::filesystem::current_path();
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("traza_red_" + std::to_string(::getpid()));
    CarpetaTemporal() {
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    ~CarpetaTemporal() {
        std::filesystem::current_path(antes);
        std::filesystem::remove_all(dir);
    }
    std::string Lee(const char* nombre) const {
        std::ifstream f(dir / nombre, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};
} // namespace

// With the trace option a game opens its trace at the start and writes every message it received as a
// block header; the host of a one-machine test writes its own file; leaving closes and writes it.
TEST_F(EntornoRed, TheTraceOptionOpensTheTraceAtTheStartAndLeavingWritesIt) {
    CarpetaTemporal carpeta;
    antesDeEmpezar = [](CMaquina& m, int i) {
        m.partida.SetTraza(i == 0);
        m.partida.SetUnSoloOrdenador(true);
    };
    Prepara(2, 1);
    EXPECT_TRUE(M(0).partida.IsTrazaAbierta());
    EXPECT_FALSE(M(1).partida.IsTrazaAbierta()) << "without the option nothing opens";
    EXPECT_STREQ(M(0).partida.GetNombreTraza(), "INFDBR_S.TXT");
    EXPECT_STREQ(M(1).partida.GetNombreTraza(), "INFDBR.TXT");
    for (int f = 0; f < 20; ++f)
        Frame();
    M(0).partida.Leave();
    EXPECT_FALSE(M(0).partida.IsTrazaAbierta());
    const std::string t = carpeta.Lee("INFDBR_S.TXT");
    EXPECT_NE(t.find("&&&&&&&&&&&&&&&&&& MSGRED: ORDENES_USUARIO "), std::string::npos) << t.substr(0, 300);
    EXPECT_NE(t.find("\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(carpeta.dir / "INFDBR.TXT"));
}

// The developer sees "SINC OK" while the machines agree, the checksum is on and the debug tools are on.
TEST_F(EntornoRed, TheInStepLineNeedsTheChecksumTheDebugSwitchAndNoDesync) {
    antesDeEmpezar = [](CMaquina& m, int i) { m.partida.SetComprobacionCrc(i == 0); };
    Prepara(2, 1);
    GetEstadoPaginasDebug().SetDebugActivo(true);
    for (int f = 0; f < 10; ++f)
        Frame();
    EXPECT_TRUE(M(0).partida.IsSincOk());
    EXPECT_FALSE(M(1).partida.IsSincOk()) << "its checksum is off";
    GetEstadoPaginasDebug().SetDebugActivo(false);
    EXPECT_FALSE(M(0).partida.IsSincOk());
    GetEstadoPaginasDebug().SetDebugActivo(true);
    M(0).partida.SetComprobacionCrc(true);
    M(1).partida.SetComprobacionCrc(true);
    M(1).juego.perturbaEnTick = M(1).juego.ticks + 2;
    for (int f = 0; f < 20; ++f)
        Frame();
    EXPECT_TRUE(M(0).partida.IsDesincronizado());
    EXPECT_FALSE(M(0).partida.IsSincOk());
    GetEstadoPaginasDebug().SetDebugActivo(false);
}
