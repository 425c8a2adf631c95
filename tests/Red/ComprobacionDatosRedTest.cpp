// The start of a network game: the data check that refuses machines with other data, the developer's
// trace file and the in-step line.
#include "EntornoRed.h"

#include "Juego/Mision/EstadoPaginasDebug.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Three machines, the third with other data unless `iguales`; the checks as given.
struct CasoDatos {
    bool usarCrc, comprobar, iguales;
    bool refusa;
};

class ComprobacionDatos : public EntornoRed, public ::testing::WithParamInterface<CasoDatos> {};

} // namespace

// The host refuses a game whose machines loaded different data: it shows 'VJUI', leaves after 75
// frames, and the players see the session go. The check needs both options; equal data play on.
TEST_P(ComprobacionDatos, AMachineWithOtherDataMakesTheHostLeaveOnlyWithBothChecksOn) {
    const CasoDatos c = GetParam();
    antesDeEmpezar = [c](CMaquina& m, int i) {
        m.partida.SetComprobacionCrc(c.usarCrc);
        m.partida.SetComprobarVersion(c.comprobar);
        if (i == 2 && !c.iguales) m.juego.crcDatos = 0x4321;
    };
    Prepara(3, 1);
    // The game's end must still see why the host left.
    int32_t estadoAlTerminar = -1;
    M(0).juego.alTerminar = [&] { estadoAlTerminar = M(0).partida.GetEstadoServidor(); };
    for (int f = 0; f < 10; ++f)
        Frame();
    EXPECT_EQ(M(0).partida.GetEstadoServidor(),
              c.refusa ? CPartidaRed::VERSION_DISTINTA : CPartidaRed::SERVIDOR_NORMAL);
    EXPECT_EQ(M(0).partida.GetMensajeTemporal(), c.refusa ? IdTexto("VJUI") : 0u);
    EXPECT_EQ(M(1).partida.GetMensajeTemporal(), 0u) << "only the host compares";
    for (int f = 0; f < 80; ++f)
        Frame();
    EXPECT_EQ(M(0).partida.IsFuera(), c.refusa);
    EXPECT_EQ(M(0).juego.terminada, c.refusa);
    if (c.refusa) {
        EXPECT_EQ(estadoAlTerminar, CPartidaRed::VERSION_DISTINTA);
    }
    for (int f = 0; f < 120 && c.refusa; ++f)
        Frame();
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(M(size_t(i)).partida.IsFuera(), c.refusa) << "machine " << i;
    if (!c.refusa) {
        EXPECT_GT(M(2).juego.ticks, 40);
    }
}

INSTANTIATE_TEST_SUITE_P(Opciones, ComprobacionDatos,
                         ::testing::Values(CasoDatos{true, true, false, true}, CasoDatos{true, true, true, false},
                                           CasoDatos{true, false, false, false},
                                           CasoDatos{false, true, false, false}));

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
