// A hostile program of its own, on 127.0.0.1, joins a session of two honest machines and, once told,
// floods everyone with valid chats: during play, under the opening cut-scene, while one honest machine
// still loads its mission, and in the lobby's settings. In every state the chats past the bound are
// dropped, the host lets the sender go long before the no-answer time, and the honest machines play on
// in step.
#include "EntornoRed.h"
#include "PeerHostil.h"
#include "ProgramaHostil.h"

#include "Red/CVestibuloRed.h"

#include "Plataforma/Red/EnlaceRed.h"


namespace {

enum EEstado { JUEGO, SECUENCIA, CARGA };

class InundacionProcesos : public ProgramaHostil, public ::testing::WithParamInterface<EEstado> {};

TEST_P(InundacionProcesos, ChatsPastTheBoundAreDroppedAndTheSenderIsLetGo) {
    EntornoRed::CMaquina a, b;
    const uint16_t puerto = AbreSesionENet(a, b, 28110);
    ASSERT_NE(puerto, 0);
    ASSERT_TRUE(EsperaJugadores(a, b, 2, 3000));
    Lanza(puerto);
    ASSERT_TRUE(EsperaJugadores(a, b, 3));
    const int64_t inicio = plat::GetContador(), frecuencia = plat::GetFrecuenciaContador();
    auto segundos = [&] { return double(plat::GetContador() - inicio) / double(frecuencia); };

    for (EntornoRed::CMaquina* m : {&a, &b}) {
        m->partida.Init(&m->sesion, &m->juego);
        m->partida.SetColchon(2);
        m->juego.enSecuencia = GetParam() == SECUENCIA;
        m->juego.corre = false;
    }
    a.partida.Start();
    // A machine that loads its mission takes nothing from its link until it starts its game.
    const bool cargando = GetParam() == CARGA;
    if (!cargando) b.partida.Start();
    const int32_t lineas[2] = {a.partida.GetLineasAnadidas(), b.partida.GetLineasAnadidas()};
    Inunda();
    uint32_t orden = 0;
    auto fuera = [&](EntornoRed::CMaquina& m) {
        return m.sesion.GetTabla() && m.sesion.GetTabla()->GetFueraPorIndice(2);
    };
    for (int f = 0; f < 20000 && !(fuera(a) && fuera(b) && b.partida.GetVueltaActual() > 100); ++f) {
        if (cargando && !b.partida.IsIniciada() && segundos() > 1.0) b.partida.Start();
        if (f % 3 == 0) a.juego.Ordena(0x01000000 | ++orden);
        if (f % 4 == 0) b.juego.Ordena(0x02000000 | ++orden);
        a.partida.Run();
        if (b.partida.IsIniciada()) b.partida.Run();
        Espera();
    }
    EXPECT_TRUE(fuera(a)) << "the host did not let the flooding program go";
    EXPECT_TRUE(fuera(b));
    // Long before the 30 s a silent player is waited for: the flood, not the silence, let it go.
    EXPECT_LT(segundos(), 20.0);
    EXPECT_GT(b.partida.GetVueltaActual(), 100);
    int32_t i = 0;
    for (EntornoRed::CMaquina* m : {&a, &b}) {
        EXPECT_FALSE(m->partida.IsFuera());
        EXPECT_FALSE(m->partida.IsDesincronizado());
        EXPECT_LE(m->partida.GetLineasAnadidas() - lineas[i++], CPartidaRed::CHATS_SEGUIDOS + 2);
        EXPECT_EQ(m->sesion.GetTabla()->GetNumFuera(), 1);
    }
    const size_t k = std::min(a.juego.porTick.size(), b.juego.porTick.size());
    EXPECT_TRUE(
        std::equal(a.juego.porTick.begin(), a.juego.porTick.begin() + long(k), b.juego.porTick.begin()));
    EXPECT_TRUE(Cortado());
}

std::string NombreEstado(const ::testing::TestParamInfo<EEstado>& i) {
    static const char* const kNombres[] = {"Juego", "Secuencia", "Carga"};
    return kNombres[i.param];
}

INSTANTIATE_TEST_SUITE_P(Estados, InundacionProcesos, ::testing::Values(JUEGO, SECUENCIA, CARGA),
                         NombreEstado);

// In the lobby's settings the same flood is dropped past the bound, and the host lets the sender go.
TEST_F(ProgramaHostil, ChatsPastTheBoundInTheLobbyAreDroppedAndTheSenderIsLetGo) {
    CSesionDirectPlay sa, sb;
    CPartidaRed pa, pb;
    CVestibuloRed va, vb;
    ASSERT_EQ(va.Init(&sa, &pa, 0), 0);
    ASSERT_EQ(vb.Init(&sb, &pb, 0), 0);
    uint16_t puerto = 0;
    for (uint16_t p = 28210; p < 28300 && !puerto; ++p) {
        const std::string dir = "127.0.0.1:" + std::to_string(p);
        if (va.Conecta(dir.c_str()) == CVestibuloRed::OK && va.Crea(u"ANA") == CVestibuloRed::OK) puerto = p;
    }
    ASSERT_NE(puerto, 0);
    ASSERT_EQ(vb.Conecta(("127.0.0.1:" + std::to_string(puerto)).c_str()), CVestibuloRed::OK);
    auto bombea = [&](int veces, auto&& hasta) {
        for (int i = 0; i < veces && !hasta(); ++i) {
            va.Update();
            vb.Update();
            Espera();
        }
    };
    bombea(5000, [&] { return vb.GetNumSesiones() == 1; });
    ASSERT_EQ(vb.Une(0, u"B"), CVestibuloRed::OK);
    bombea(5000, [&] { return vb.GetFase() == CVestibuloRed::DATOS && pa.GetNumJugadoresLista() == 2; });
    ASSERT_EQ(vb.GetFase(), CVestibuloRed::DATOS);
    // The sessions take a third player (the settings allow two by default).
    va.CambiaAjuste(CAjustesVestibulo::JUGADORES, true);
    Lanza(puerto);
    bombea(5000, [&] { return pa.GetNumJugadoresLista() == 3 && pb.GetNumJugadoresLista() == 3; });
    ASSERT_EQ(pa.GetNumJugadoresLista(), 3);
    const int64_t inicio = plat::GetContador();
    const int32_t antes = pb.GetLineasAnadidas();
    Inunda();
    bombea(20000, [&] { return pa.GetNumJugadoresLista() == 2 && pb.GetNumJugadoresLista() == 2; });
    EXPECT_EQ(pa.GetNumJugadoresLista(), 2) << "the flooding program was not let go";
    EXPECT_EQ(pb.GetNumJugadoresLista(), 2);
    EXPECT_LT(double(plat::GetContador() - inicio) / double(plat::GetFrecuenciaContador()), 20.0);
    EXPECT_EQ(vb.GetFase(), CVestibuloRed::DATOS);
    EXPECT_LE(pb.GetLineasAnadidas() - antes, CPartidaRed::CHATS_SEGUIDOS + 2);
    EXPECT_TRUE(Cortado());
}

} // namespace
