// Lockstep over loopback: every machine runs the same turns with the same orders in the host's slot
// order and the same checksums; a perturbed world raises the desync flag within the cushion; a stalled
// player makes the others wait and show the notice; save, load, pause and resume land in the same turn
// everywhere; a dropped player or a lost host never crashes.
#include "EntornoRed.h"

#include "Juego/Mundo/ChusmasRedMundo.h"
#include "Plataforma/Red/EnlaceRed.h"

#include <random>

namespace {

// Every machine gives a few orders now and then, from its own generator.
void OrdenesAlAzar(std::vector<std::unique_ptr<EntornoRed::CMaquina>>& maquinas, std::mt19937& azar) {
    for (size_t i = 0; i < maquinas.size(); ++i)
        for (uint32_t k = azar() % 3; k > 0; --k)
            maquinas[i]->juego.Ordena(uint32_t(i) << 24 | (azar() & 0xffffff));
}

} // namespace

class PartidaRed : public EntornoRed, public ::testing::WithParamInterface<int32_t> {};

TEST_P(PartidaRed, ThreeMachinesRunTheSameTurnsWithTheSameOrdersAndChecksums) {
    const int32_t colchon = GetParam();
    Prepara(3, colchon);
    std::mt19937 azar(99);
    for (int f = 0; f < 3000 && M(0).partida.GetVueltaActual() < 500; ++f) {
        OrdenesAlAzar(maquinas, azar);
        Frame();
    }
    const int32_t vueltas = M(0).partida.GetVueltaActual();
    EXPECT_GE(vueltas, 500);
    for (auto& m : maquinas) {
        EXPECT_FALSE(m->partida.IsDesincronizado());
        EXPECT_LE(std::abs(m->partida.GetVueltaActual() - vueltas), colchon);
    }
    // Every tick that ran on two machines left them in the same state.
    EXPECT_GT(M(0).juego.aplicadas.size(), 400u);
    for (size_t i = 1; i < maquinas.size(); ++i) {
        const size_t n = std::min(M(i).juego.porTick.size(), M(0).juego.porTick.size());
        EXPECT_GE(n, size_t(vueltas - colchon));
        EXPECT_TRUE(std::equal(M(0).juego.porTick.begin(), M(0).juego.porTick.begin() + long(n),
                               M(i).juego.porTick.begin()));
        const size_t k = std::min(M(i).juego.aplicadas.size(), M(0).juego.aplicadas.size());
        EXPECT_TRUE(std::equal(M(0).juego.aplicadas.begin(), M(0).juego.aplicadas.begin() + long(k),
                               M(i).juego.aplicadas.begin()));
    }
    EXPECT_EQ(M(0).juego.ticks, vueltas);
}

INSTANTIATE_TEST_SUITE_P(Colchon, PartidaRed, ::testing::Values(1, 3));

TEST_F(EntornoRed, APerturbedWorldRaisesTheDesyncFlagWithinTheCushionAndNamesItsTurn) {
    const int32_t colchon = 3;
    Prepara(2, colchon);
    M(1).juego.perturbaEnTick = 40;
    for (int f = 0; f < 60 && !M(0).partida.IsDesincronizado(); ++f)
        Frame();
    ASSERT_TRUE(M(0).partida.IsDesincronizado());
    ASSERT_TRUE(M(1).partida.IsDesincronizado());
    // Turn 39 is the one that ran as tick 40; its checksums meet in the slot of turn 39 + C.
    EXPECT_EQ(M(0).partida.GetVueltaDesincronizada(), 39);
    EXPECT_EQ(M(0).partida.GetTickDesincronizado(), 40);
    EXPECT_LE(M(0).partida.GetVueltaActual(), 39 + colchon + 1);
    EXPECT_EQ(M(0).partida.GetSubsistemaDesincronizado(), IJuegoRed::SUB_UNIDADES);
    const std::vector<uint32_t> avisos = M(0).partida.GetAvisos();
    EXPECT_NE(std::find(avisos.begin(), avisos.end(), IdTexto("DESI")), avisos.end());
}

TEST_F(EntornoRed, AStalledPlayerMakesTheOthersWaitWithTheNoticeAndTheyCarryOnAfter) {
    Prepara(2, 1);
    for (int f = 0; f < 40; ++f)
        Frame();
    const int32_t antes = M(0).partida.GetVueltaActual();
    const int32_t sinMundo = M(0).juego.ticksSinMundo;
    plat::RetieneEnlaceLocal(M(1).sesion.GetSesionRed()->GetEnlace(), true);
    for (int f = 0; f < 200; ++f)
        Frame();
    EXPECT_LE(M(0).partida.GetVueltaActual(), antes + 2);
    EXPECT_TRUE(M(0).partida.IsAvisoEspera());
    EXPECT_GT(M(0).juego.ticksSinMundo, sinMundo + 150) << "the waiting machine keeps its interface live";
    EXPECT_EQ(M(0).partida.GetAvisos(), std::vector<uint32_t>{IdTexto("ESPL")});
    plat::RetieneEnlaceLocal(M(1).sesion.GetSesionRed()->GetEnlace(), false);
    for (int f = 0; f < 40; ++f)
        Frame();
    EXPECT_FALSE(M(0).partida.IsAvisoEspera());
    EXPECT_GT(M(0).partida.GetVueltaActual(), antes + 10);
    EXPECT_FALSE(M(0).partida.IsDesincronizado());
}

TEST_F(EntornoRed, SaveLoadPauseAndResumeHappenInTheSameTurnOnEveryMachine) {
    Prepara(2, 2);
    std::mt19937 azar(7);
    for (int f = 0; f < 30; ++f) {
        OrdenesAlAzar(maquinas, azar);
        Frame();
    }
    M(1).partida.PideSalvar();
    for (int f = 0; f < 10; ++f)
        Frame();
    ASSERT_GE(M(0).juego.tickGuardado, 0);
    EXPECT_EQ(M(0).juego.tickGuardado, M(1).juego.tickGuardado);
    const uint32_t guardado = M(0).juego.guardadas.begin()->second.first;
    for (int f = 0; f < 30; ++f) {
        OrdenesAlAzar(maquinas, azar);
        Frame();
    }
    M(0).partida.PideCargar();
    for (int f = 0; f < 15; ++f)
        Frame();
    EXPECT_EQ(M(0).juego.cargas, 1);
    EXPECT_EQ(M(1).juego.cargas, 1);
    EXPECT_EQ(M(0).partida.GetEstadoJuego(), CPartidaRed::NORMAL) << "the host resumed everyone";
    EXPECT_GT(M(0).juego.ticks, M(0).juego.tickGuardado);
    (void)guardado;
    for (int f = 0; f < 30; ++f) {
        OrdenesAlAzar(maquinas, azar);
        Frame();
    }
    M(0).partida.PidePausa();
    for (int f = 0; f < 10; ++f)
        Frame();
    EXPECT_EQ(M(0).partida.GetEstadoJuego(), CPartidaRed::JUEGO_PAUSADO);
    EXPECT_EQ(M(1).partida.GetEstadoJuego(), CPartidaRed::JUEGO_PAUSADO);
    EXPECT_EQ(M(0).juego.ticks, M(1).juego.ticks) << "paused after the same turn";
    EXPECT_TRUE(M(1).partida.IsAvisoPausa());
    const int32_t pausado = M(0).juego.ticks;
    for (int f = 0; f < 10; ++f)
        Frame();
    EXPECT_EQ(M(0).juego.ticks, pausado);
    M(1).partida.PidePausa(); // in pause, the same request ends it
    for (int f = 0; f < 20; ++f)
        Frame();
    EXPECT_EQ(M(0).partida.GetEstadoJuego(), CPartidaRed::NORMAL);
    EXPECT_GT(M(0).juego.ticks, pausado + 5);
    for (int f = 0; f < 10; ++f)
        Frame();
    EXPECT_FALSE(M(0).partida.IsDesincronizado());
    EXPECT_FALSE(M(1).partida.IsDesincronizado());
}

TEST_F(EntornoRed, ADroppedPlayerIsLetGoAndALostHostEndsTheGameWithoutACrash) {
    Prepara(3, 1);
    for (int f = 0; f < 20; ++f)
        Frame();
    const int32_t antes = M(0).partida.GetVueltaActual();
    M(2).sesion.Close();
    for (int f = 0; f < 60; ++f)
        Frame();
    EXPECT_GT(M(0).partida.GetVueltaActual(), antes + 20) << "the others go on without the player who left";
    EXPECT_EQ(M(0).sesion.GetTabla()->GetNumFuera(), 1);
    EXPECT_EQ(M(1).sesion.GetTabla()->GetNumFuera(), 1);
    EXPECT_FALSE(M(0).partida.IsDesincronizado());
    // The host goes: the player sees the connection lost, then leaves.
    M(0).sesion.Close();
    for (int f = 0; f < 5; ++f)
        M(1).partida.Run();
    EXPECT_TRUE(M(1).partida.IsAvisoConexionPerdida());
    for (int f = 0; f < CPartidaRed::FRAMES_PERDIDA; ++f)
        M(1).partida.Run();
    EXPECT_TRUE(M(1).juego.terminada);
    EXPECT_TRUE(M(1).partida.IsFuera());
}

// A load brings back a world from before a player left, his units standing in it: the host names him
// again before it resumes, stamped with a tick of the loaded game, and every machine takes that farewell
// before its first turn after the load.
TEST_F(EntornoRed, APlayerWhoLeftBeforeALoadIsNamedAgainWithATickOfTheLoadedGame) {
    Prepara(3, 1);
    GetRedMundo().Reset();
    std::mt19937 azar(5);
    for (int f = 0; f < 30; ++f) {
        OrdenesAlAzar(maquinas, azar);
        Frame();
    }
    M(1).partida.PideSalvar();
    for (int f = 0; f < 10; ++f)
        Frame();
    const int32_t guardado = M(0).juego.tickGuardado;
    ASSERT_GE(guardado, 0);
    M(2).sesion.Close();
    maquinas.pop_back();
    for (int f = 0; f < 60; ++f)
        Frame();
    ASSERT_EQ(M(1).sesion.GetTabla()->GetNumFuera(), 1);
    const int32_t salida = GetRedMundo().valoresJugador[0][1];
    EXPECT_GT(salida, guardado + 25);
    M(0).partida.PideCargar();
    // What reaches the joiner once the load ran: the farewell comes before the resume.
    int32_t despedida = -1;
    bool reanudada = false;
    for (int f = 0; f < 40 && !reanudada; ++f) {
        M(0).partida.Run();
        M(1).sesion.RecibeMensajes();
        while (std::unique_ptr<CMensajeRed> m = M(1).sesion.GetTabla()->PopMensaje()) {
            if (m->GetTipo() == CMensajeRed::DESPEDIR_JUGADOR && M(1).juego.cargas == 1 && !reanudada)
                despedida = m->GetTurno();
            if (m->GetTipo() == CMensajeRed::REANUDAR_DESPUES_DE_PARTIDA_CARGADA) reanudada = true;
            M(1).partida.HandleMensaje(std::move(m));
        }
        M(1).partida.Run();
        reloj.Avanza(40000);
    }
    ASSERT_TRUE(reanudada);
    EXPECT_EQ(despedida, guardado + 25);
    EXPECT_EQ(GetRedMundo().valoresJugador[0][1], guardado + 25);
    EXPECT_EQ(M(1).sesion.GetTabla()->GetNumFuera(), 1) << "counted out once";
    for (int f = 0; f < 30; ++f)
        Frame();
    const size_t n = std::min(M(0).juego.porTick.size(), M(1).juego.porTick.size());
    EXPECT_TRUE(std::equal(M(0).juego.porTick.begin(), M(0).juego.porTick.begin() + long(n),
                           M(1).juego.porTick.begin()));
    EXPECT_FALSE(M(1).partida.IsDesincronizado());
    // A restart brings his units back too: he is named again at the restarted mission's tick.
    M(1).partida.PideRestart();
    for (int f = 0; f < 40 && GetRedMundo().valoresJugador[0][1] != 25; ++f)
        Frame();
    EXPECT_EQ(GetRedMundo().valoresJugador[0][1], 25);
}

// Under the network cut-scene every turn steps the script, and the world ticks only when the script lets
// it; a skip asked on one machine, and a wave's end once every player asked it, land in the same turn on
// every machine.
TEST_F(EntornoRed, TheCutSceneStepsInTheTurnsAndItsSkipAndWaveEndLandInOneTurnEverywhere) {
    Prepara(2, 2);
    for (auto& m : maquinas)
        m->juego.enSecuencia = true;
    for (int f = 0; f < 20; ++f)
        Frame();
    for (auto& m : maquinas) {
        EXPECT_EQ(m->juego.ticks, 0) << "the world stands still under the script";
        EXPECT_GT(m->juego.pasos, 10);
        EXPECT_EQ(m->juego.ticksSinMundo, m->juego.pasos) << "only the turns step it";
    }
    M(1).partida.PideSalirDeBriefing();
    EXPECT_TRUE(M(1).partida.IsEsperaWave());
    for (int f = 0; f < 10; ++f)
        Frame();
    ASSERT_GE(M(0).juego.saltoEn, 0);
    EXPECT_EQ(M(0).juego.saltoEn, M(1).juego.saltoEn) << "the skip lands in one turn on both";

    M(0).partida.PideFinWave();
    for (int f = 0; f < 10; ++f)
        Frame();
    EXPECT_EQ(M(0).juego.finWaveEn, -1) << "one player is not every player";
    EXPECT_TRUE(M(0).partida.IsEsperaWave());
    M(1).partida.PideFinWave();
    for (int f = 0; f < 10; ++f)
        Frame();
    ASSERT_GE(M(0).juego.finWaveEn, 0);
    EXPECT_EQ(M(0).juego.finWaveEn, M(1).juego.finWaveEn);
    EXPECT_FALSE(M(0).partida.IsEsperaWave());

    // A script that runs the world ticks it in every turn.
    for (auto& m : maquinas)
        m->juego.corre = true;
    for (int f = 0; f < 10; ++f)
        Frame();
    EXPECT_GT(M(0).juego.ticks, 5);
    EXPECT_FALSE(M(0).partida.IsDesincronizado());
}

TEST_F(EntornoRed, RequestsWaitTheirTurnsARefusalIsAnsweredAndHostileStampsFindNoSlot) {
    Prepara(2, 2);
    for (int f = 0; f < 10; ++f)
        Frame();
    M(1).partida.PideSalvar();
    M(1).partida.PidePausa();
    for (int f = 0; f < 12; ++f)
        Frame();
    EXPECT_GE(M(0).juego.tickGuardado, 0);
    EXPECT_EQ(M(0).partida.GetEstadoJuego(), CPartidaRed::JUEGO_PAUSADO) << "the pause raised with the save follows it";
    EXPECT_EQ(M(1).partida.GetEstadoJuego(), CPartidaRed::JUEGO_PAUSADO);
    M(0).partida.PidePausa();
    for (int f = 0; f < 6; ++f)
        Frame();
    ASSERT_EQ(M(1).partida.GetEstadoJuego(), CPartidaRed::NORMAL);
    // A save asked while the host waits for everyone's load is refused, and the asker is told.
    const size_t guardadas = M(1).juego.guardadas.size();
    const int32_t tick = M(1).juego.tickGuardado;
    M(1).partida.PideCargar();
    M(1).partida.PideSalvar();
    for (int f = 0; f < 30; ++f)
        Frame();
    EXPECT_EQ(M(1).juego.cargas, 1);
    EXPECT_EQ(M(1).partida.GetRechazadas(), 1u);
    EXPECT_EQ(M(1).juego.guardadas.size(), guardadas);
    EXPECT_EQ(M(1).juego.tickGuardado, tick);
    EXPECT_EQ(M(0).partida.GetEstadoJuego(), CPartidaRed::NORMAL);
    // The queue of requests is bounded.
    for (size_t i = 0; i < CPartidaRed::MAX_PETICIONES + 3; ++i)
        M(0).partida.PideFinWave();
    EXPECT_EQ(M(0).partida.GetNumPeticiones(), CPartidaRed::MAX_PETICIONES);
    EXPECT_EQ(M(0).partida.GetRechazadas(), 3u);

    // An answered order message stamped far ahead, one too late, and one for a player the table
    // does not hold.
    const int32_t vuelta = M(1).partida.GetVueltaActual();
    for (int32_t turno : {vuelta + 1000, -5, vuelta + 1}) {
        auto m = std::make_unique<CMensajeRed>();
        m->SetTipo(CMensajeRed::ORDENES_USUARIO, 0, 0, 4);
        m->SetTurno(turno);
        m->SetI32(5, turno == vuelta + 1 ? 0x7777 : M(0).sesion.GetJugadorLocal());
        m->SetI32(9, 1);
        m->SetU8(13, 1);
        M(1).partida.HandleMensaje(std::move(m));
    }
    for (int f = 0; f < 20; ++f)
        Frame();
    EXPECT_FALSE(M(1).partida.IsDesincronizado());
    EXPECT_FALSE(M(0).partida.IsDesincronizado());
}
