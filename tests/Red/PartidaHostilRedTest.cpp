// A player that does not play by the rules, over loopback: it floods the host with orders, sends the
// kinds only the host may send, or falls silent. The honest machines stay in lockstep and only the
// offender leaves the game.
#include "EntornoRed.h"

#include "Plataforma/Red/EnlaceRed.h"

#include <random>

namespace {

// A message straight from a machine's session, past its game: what a hostile program can send.
void Forja(EntornoRed::CMaquina& m, int32_t destino, const CMensajeRed& msg) {
    m.sesion.GetSesionRed()->Envia(destino, msg.GetImagen().data(), msg.GetTam());
}

} // namespace

class PartidaHostil : public EntornoRed {
protected:
    // One frame of the first n machines only (the others stand still); the clock moves 40 ms.
    void FrameDe(size_t n) {
        for (size_t i = 0; i < n; ++i)
            M(i).partida.Run();
        reloj.Avanza(40000);
    }
    void Ordenes(std::mt19937& azar, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (azar() % 2) M(i).juego.Ordena(uint32_t(i) << 24 | (azar() & 0xffffff));
    }
    // The first n machines ran the same ticks and none saw a desync.
    void EnPaso(size_t n) {
        for (size_t i = 0; i < n; ++i)
            EXPECT_FALSE(M(i).partida.IsDesincronizado()) << "machine " << i;
        for (size_t i = 1; i < n; ++i) {
            const size_t k = std::min(M(i).juego.porTick.size(), M(0).juego.porTick.size());
            EXPECT_TRUE(std::equal(M(0).juego.porTick.begin(), M(0).juego.porTick.begin() + long(k),
                                   M(i).juego.porTick.begin()))
                << "machine " << i;
            const size_t a = std::min(M(i).juego.aplicadas.size(), M(0).juego.aplicadas.size());
            EXPECT_TRUE(std::equal(M(0).juego.aplicadas.begin(), M(0).juego.aplicadas.begin() + long(a),
                                   M(i).juego.aplicadas.begin()))
                << "machine " << i;
        }
    }
    // The host let the player in slot 2 go, and the others still play.
    void SoloSaleElTercero(int32_t antes) {
        for (size_t i = 0; i < 2; ++i)
            ASSERT_NE(M(i).sesion.GetTabla(), nullptr) << "machine " << i << " left the game";
        EXPECT_FALSE(M(0).sesion.GetTabla()->IsSesionPerdida());
        EXPECT_FALSE(M(0).partida.IsFuera());
        EXPECT_FALSE(M(1).partida.IsFuera());
        EXPECT_GT(M(0).partida.GetVueltaActual(), antes + 40);
        EXPECT_GT(M(1).partida.GetVueltaActual(), antes + 40);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(M(i).sesion.GetTabla()->GetNumFuera(), 1);
            EXPECT_TRUE(M(i).sesion.GetTabla()->GetFueraPorIndice(2));
        }
        // The offender's link is cut (a machine that has left the game holds no session at all).
        M(2).sesion.RecibeMensajes();
        const plat::CSesionRed* s = M(2).sesion.GetSesionRed();
        EXPECT_TRUE(!s || s->GetEstado() != plat::CSesionRed::ABIERTA);
        EXPECT_TRUE(!M(2).sesion.GetTabla() || M(2).sesion.GetTabla()->IsSesionPerdida());
        EnPaso(2);
    }
};

TEST_F(PartidaHostil, AFloodOfOrdersLetsTheSenderGoAndNotTheSession) {
    Prepara(3, 2);
    std::mt19937 azar(5);
    for (int f = 0; f < 20; ++f) {
        Ordenes(azar, 3);
        Frame();
    }
    const int32_t antes = M(0).partida.GetVueltaActual();
    // 4,900 order messages at once, from the turn the player would stamp next on.
    const int32_t id = M(2).sesion.GetJugadorLocal();
    for (int32_t k = 0; k < 4900; ++k) {
        CMensajeRed m;
        m.SetTipo(CMensajeRed::ORDENES_USUARIO, 0, 0, 4);
        m.SetTurno(M(2).partida.GetVueltaEnviada() + M(2).partida.GetColchon() + k % 60);
        m.SetI32(5, id);
        m.SetI32(9, 1);
        m.SetI32(CMensajeRed::INICIO_ORDENES, 0x02000000 | k);
        Forja(M(2), CMensajeRed::ID_SERVIDOR, m);
    }
    for (int f = 0; f < 150; ++f) {
        Ordenes(azar, 2);
        FrameDe(2);
    }
    SoloSaleElTercero(antes);
}

// Each kind only the host sends, forged by the third player and sent to everyone.
class FalsoHost : public PartidaHostil, public ::testing::WithParamInterface<int32_t> {};

TEST_P(FalsoHost, IsDroppedOnEveryMachineAndTheGameGoesOnInStep) {
    Prepara(3, 2);
    std::mt19937 azar(11);
    for (int f = 0; f < 20; ++f) {
        Ordenes(azar, 3);
        Frame();
    }
    const int32_t antes = M(0).partida.GetVueltaActual();
    const int32_t turno = M(2).partida.GetVueltaActual() + 1;
    const int32_t otro = M(1).sesion.GetJugadorLocal();
    std::vector<CMensajeRed> forjados;
    CMensajeRed m;
    switch (GetParam()) {
    case 0: // an answered load: every machine would load and wait for a resume no one sends
        m.SetTipo(CMensajeRed::CARGAR_PARTIDA);
        m.SetTurno(turno);
        m.SetContestado(true);
        forjados.push_back(m);
        break;
    case 1: // a resume: the turn would start again at 0 on the others only
        m.SetTipo(CMensajeRed::REANUDAR_DESPUES_DE_PARTIDA_CARGADA);
        forjados.push_back(m);
        break;
    case 2: // an answered checksum that differs from the turn's
        m.SetTipo(CMensajeRed::SEND_CRC);
        m.SetTurno(turno + 1);
        m.SetI32(5, int32_t(0xdeadbeef));
        m.SetI32(9, CPartidaRed::CRC_VUELTA);
        m.SetContestado(true);
        forjados.push_back(m);
        break;
    case 3: // a farewell of the second player
        m.SetTipo(CMensajeRed::DESPEDIR_JUGADOR);
        m.SetI32(5, otro);
        m.SetI32(9, -1);
        forjados.push_back(m);
        break;
    default: // answered orders in the second player's name for the coming turns
        for (int32_t t = turno; t < turno + 4; ++t) {
            m.SetTipo(CMensajeRed::ORDENES_USUARIO, 0, 0, 4);
            m.SetTurno(t);
            m.SetI32(5, otro);
            m.SetI32(9, 1);
            m.SetContestado(true);
            m.SetI32(CMensajeRed::INICIO_ORDENES, int32_t(0xbad00000) | t);
            forjados.push_back(m);
        }
        break;
    }
    for (const CMensajeRed& f : forjados)
        Forja(M(2), CMensajeRed::ID_TODOS, f);
    for (int f = 0; f < 80; ++f) {
        Ordenes(azar, 3);
        Frame();
    }
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_NE(M(i).sesion.GetTabla(), nullptr) << "machine " << i << " left the game";
        EXPECT_EQ(M(i).juego.cargas, 0) << "machine " << i;
        EXPECT_EQ(M(i).partida.GetEstadoJuego(), CPartidaRed::NORMAL) << "machine " << i;
        EXPECT_GT(M(i).partida.GetVueltaActual(), antes + 40) << "machine " << i;
        EXPECT_EQ(M(i).sesion.GetTabla()->GetNumFuera(), 0) << "machine " << i;
        for (uint32_t o : M(i).juego.aplicadas)
            EXPECT_NE(o & 0xfff00000, 0xbad00000u) << "machine " << i;
    }
    EnPaso(3);
}

INSTANTIATE_TEST_SUITE_P(Clases, FalsoHost, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(PartidaHostil, ASilentPlayerIsLetGoAfterTheNoAnswerTime) {
    Prepara(3, 1);
    std::mt19937 azar(3);
    for (int f = 0; f < 20; ++f) {
        Ordenes(azar, 3);
        Frame();
    }
    const int32_t antes = M(0).partida.GetVueltaActual();
    // The third machine keeps its link but sends nothing more: 25 s later the others still wait.
    for (int f = 0; f < 625; ++f)
        FrameDe(2);
    EXPECT_LE(M(0).partida.GetVueltaActual(), antes + 2);
    EXPECT_EQ(M(0).sesion.GetTabla()->GetNumFuera(), 0)
        << "a wait shorter than the no-answer time lets no one go";
    for (int f = 0; f < 375; ++f) {
        Ordenes(azar, 2);
        FrameDe(2);
    }
    SoloSaleElTercero(antes);
}

TEST_F(PartidaHostil, TheHostsWaitForLoadedGamesEndsForAPlayerWhoNeverAnswers) {
    Prepara(3, 1);
    std::mt19937 azar(8);
    for (int f = 0; f < 20; ++f) {
        Ordenes(azar, 3);
        Frame();
    }
    M(1).partida.PideSalvar();
    for (int f = 0; f < 20; ++f)
        Frame();
    ASSERT_GE(M(2).juego.tickGuardado, 0);
    // The third machine loads, and its answer never leaves it.
    M(2).juego.alCargar = [this] { plat::RetieneEnlaceLocal(M(2).sesion.GetSesionRed()->GetEnlace(), true); };
    M(0).partida.PideCargar();
    for (int f = 0; f < 30; ++f)
        Frame();
    ASSERT_EQ(M(2).juego.cargas, 1);
    EXPECT_EQ(M(0).partida.GetEstadoServidor(), CPartidaRed::ESPERANDO_CARGADAS);
    for (int f = 0; f < 1000; ++f) {
        Ordenes(azar, 2);
        Frame();
    }
    EXPECT_EQ(M(0).partida.GetEstadoServidor(), CPartidaRed::SERVIDOR_NORMAL);
    EXPECT_EQ(M(1).juego.cargas, 1);
    SoloSaleElTercero(0); // the turns count from 0 again after the resume
}
