// A player that does not play by the rules, over loopback: it floods the host with orders, sends the
// kinds only the host may send, or falls silent. The honest machines stay in lockstep and only the
// offender leaves the game.
#include "EntornoRed.h"

#include "Plataforma/Red/EnlaceRed.h"
#include "Plataforma/Traza.h"

#include <cstring>
#include <random>
#include <string>

namespace {

// A message straight from a machine's session, past its game: what a hostile program can send.
void Forja(EntornoRed::CMaquina& m, int32_t destino, const CMensajeRed& msg) {
    m.sesion.GetSesionRed()->Envia(destino, msg.GetImagen().data(), msg.GetTam());
}

// A chat of "hi" to everyone, with the team byte given (0 or 1; any other is malformed).
CMensajeRed ChatHola(uint8_t equipo) {
    CMensajeRed chat;
    chat.SetTipo(CMensajeRed::CHAT, 0, 0, 2 * 2 + 3);
    chat.SetU8(5, 'h');
    chat.SetU8(7, 'i');
    chat.SetU8(11, equipo);
    return chat;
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
    // Frames of the first n machines, each of them ordering now and then.
    void Juega(std::mt19937& azar, size_t n, int frames) {
        for (int f = 0; f < frames; ++f) {
            Ordenes(azar, n);
            FrameDe(n);
        }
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
    Juega(azar, 3, 20);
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
    Juega(azar, 2, 150);
    SoloSaleElTercero(antes);
}

// Each kind only the host sends, forged by the third player and sent to everyone.
class FalsoHost : public PartidaHostil, public ::testing::WithParamInterface<int32_t> {};

TEST_P(FalsoHost, IsDroppedOnEveryMachineAndTheGameGoesOnInStep) {
    Prepara(3, 2);
    std::mt19937 azar(11);
    Juega(azar, 3, 20);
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
    Juega(azar, 3, 80);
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
    Juega(azar, 3, 20);
    const int32_t antes = M(0).partida.GetVueltaActual();
    // The third machine keeps its link but sends nothing more: 25 s later the others still wait.
    for (int f = 0; f < 625; ++f)
        FrameDe(2);
    EXPECT_LE(M(0).partida.GetVueltaActual(), antes + 2);
    EXPECT_EQ(M(0).sesion.GetTabla()->GetNumFuera(), 0)
        << "a wait shorter than the no-answer time lets no one go";
    Juega(azar, 2, 375);
    SoloSaleElTercero(antes);
}

TEST_F(PartidaHostil, TheHostsWaitForLoadedGamesEndsForAPlayerWhoNeverAnswers) {
    Prepara(3, 1);
    std::mt19937 azar(8);
    Juega(azar, 3, 20);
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

// Under the opening cut-scene the world stands still but the turns still wait for everyone: a player
// that keeps its link and sends nothing is let go there too.
TEST_F(PartidaHostil, APlayerSilentDuringTheOpeningCutSceneIsLetGo) {
    Prepara(3, 1);
    for (auto& m : maquinas)
        m->juego.enSecuencia = true;
    for (int f = 0; f < 20; ++f)
        Frame();
    const int32_t antes = M(0).partida.GetVueltaActual();
    for (int f = 0; f < 1000; ++f)
        FrameDe(2);
    EXPECT_TRUE(M(0).partida.IsAvisoSinRespuesta() || M(0).sesion.GetTabla()->GetNumFuera() == 1);
    SoloSaleElTercero(antes);
    EXPECT_GT(M(1).juego.pasos, antes + 40) << "the cut-scene goes on without the silent player";
}

// One player pauses and, while the pause is on its way, another's load is stamped for the turn after:
// the game stops at the pause on every machine with the host already waiting for the load. The unpause
// still goes through, however long the pause lasted, the load then runs everywhere and no one is let go.
TEST_F(PartidaHostil, APauseBeforeTheTurnOfAnEchoedLoadEndsAndTheLoadRunsEverywhere) {
    Prepara(3, 2);
    std::mt19937 azar(21);
    Juega(azar, 3, 20);
    M(1).partida.PideSalvar();
    for (int f = 0; f < 20; ++f)
        Frame();
    ASSERT_GE(M(2).juego.tickGuardado, 0);
    M(1).partida.PidePausa();
    const int32_t enviada = M(1).partida.GetVueltaEnviada();
    while (M(1).partida.GetVueltaEnviada() == enviada)
        Frame();
    M(2).partida.PideCargar();
    for (int f = 0; f < 20; ++f)
        Frame();
    for (size_t i = 0; i < 3; ++i)
        ASSERT_EQ(M(i).partida.GetEstadoJuego(), CPartidaRed::JUEGO_PAUSADO) << "machine " << i;
    ASSERT_EQ(M(0).partida.GetEstadoServidor(), CPartidaRed::ESPERANDO_CARGADAS);
    // A pause of 40 s, past the no-answer time of the host's wait.
    for (int f = 0; f < 1000; ++f)
        Frame();
    EXPECT_EQ(M(0).sesion.GetTabla()->GetNumFuera(), 0);
    M(1).partida.PidePausa();
    for (int f = 0; f < 40; ++f)
        Frame();
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_NE(M(i).sesion.GetTabla(), nullptr) << "machine " << i << " left the game";
        EXPECT_EQ(M(i).juego.cargas, 1) << "machine " << i;
        EXPECT_EQ(M(i).partida.GetEstadoJuego(), CPartidaRed::NORMAL) << "machine " << i;
        EXPECT_EQ(M(i).sesion.GetTabla()->GetNumFuera(), 0) << "machine " << i;
    }
    EXPECT_EQ(M(0).partida.GetEstadoServidor(), CPartidaRed::SERVIDOR_NORMAL);
    const int32_t antes = M(0).partida.GetVueltaActual();
    Juega(azar, 3, 60);
    EXPECT_GT(M(0).partida.GetVueltaActual(), antes + 40);
    EnPaso(3);
}

// A player's own checksum that alone differs from everyone else's marks that player out of step, not the
// game: the host lets it go and the honest machines see no desync. Two players that differ still raise
// it on every machine, since neither is the odd one out.
TEST_F(PartidaHostil, APlayersOwnFalseChecksumLetsThatPlayerGoAndRaisesNoDesync) {
    Prepara(3, 2);
    M(2).partida.SetComprobacionCrc(false);
    M(2).partida.SetCrcSubsistemas(false);
    std::mt19937 azar(13);
    Juega(azar, 3, 20);
    const int32_t antes = M(0).partida.GetVueltaActual();
    CMensajeRed m;
    m.SetTipo(CMensajeRed::SEND_CRC);
    m.SetTurno(M(2).partida.GetVueltaEnviada() + M(2).partida.GetColchon());
    m.SetI32(5, int32_t(0xdeadbeef));
    m.SetI32(9, CPartidaRed::CRC_VUELTA);
    Forja(M(2), CMensajeRed::ID_SERVIDOR, m);
    Juega(azar, 3, 80);
    SoloSaleElTercero(antes);
}

// Each machine's desync line names whose checksum is whose, the joiner's as well as the host's.
TEST_F(PartidaHostil, TwoPlayersWhoseChecksumsDifferRaiseTheDesyncOnBothAndEachLineNamesThem) {
    std::vector<std::string> lineas;
    plat::SetCapturaTraza(
        [](const char* l, void* u) {
            if (std::strstr(l, "Red: desincronizacion")) static_cast<std::vector<std::string>*>(u)->push_back(l);
        },
        &lineas);
    Prepara(2, 2);
    for (int f = 0; f < 20; ++f)
        Frame();
    M(1).juego.perturbaEnTick = M(1).juego.ticks + 3;
    for (int f = 0; f < 20; ++f)
        Frame();
    plat::SetCapturaTraza(nullptr, nullptr);
    EXPECT_TRUE(M(0).partida.IsDesincronizado());
    EXPECT_TRUE(M(1).partida.IsDesincronizado());
    EXPECT_EQ(M(0).sesion.GetTabla()->GetNumFuera(), 0);
    // One line a machine, and one more for the subsystem hash that names the part.
    ASSERT_GE(lineas.size(), 2u);
    for (const std::string& l : lineas)
        for (size_t i = 0; i < 2; ++i)
            EXPECT_NE(l.find("del jugador " + std::to_string(M(i).sesion.GetJugadorLocal())), std::string::npos)
                << l;
}

// The host receives a player's broadcast twice, as the server and as its own player: a malformed chat
// counts once, and the sender is let go at the eighth, not the fourth.
TEST_F(PartidaHostil, EachMalformedChatCountsOnceOnTheHost) {
    Prepara(3, 1);
    for (int f = 0; f < 10; ++f)
        Frame();
    const CMensajeRed chat = ChatHola(7);
    auto manda = [&](int n) {
        for (int i = 0; i < n; ++i)
            Forja(M(2), CMensajeRed::ID_TODOS, chat);
        for (int f = 0; f < 10; ++f)
            Frame();
    };
    manda(int(CTablaJugadoresRed::MAX_MALFORMADOS) - 1);
    EXPECT_EQ(M(0).sesion.GetTabla()->GetNumFuera(), 0) << "seven bad chats are not eight";
    const int32_t antes = M(0).partida.GetVueltaActual();
    manda(1);
    for (int f = 0; f < 120; ++f)
        FrameDe(2);
    SoloSaleElTercero(antes);
}

// Valid chats far faster than anyone types: past the few a player may send in a row they are dropped on
// every machine, and the host lets the sender go.
TEST_F(PartidaHostil, AFloodOfChatsIsDroppedAndLetsTheSenderGo) {
    Prepara(3, 1);
    for (int f = 0; f < 10; ++f)
        Frame();
    const int32_t antes = M(0).partida.GetVueltaActual();
    const int32_t lineas[2] = {M(0).partida.GetLineasAnadidas(), M(1).partida.GetLineasAnadidas()};
    const CMensajeRed chat = ChatHola(0);
    for (int i = 0; i < 2000; ++i)
        Forja(M(2), CMensajeRed::ID_TODOS, chat);
    for (int f = 0; f < 120; ++f)
        FrameDe(2);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_LE(M(i).partida.GetLineasAnadidas() - lineas[i], CPartidaRed::CHATS_SEGUIDOS + 2) << "machine " << i;
    SoloSaleElTercero(antes);
}

// A player whose orders come long past the cushion, turn after turn: what the host waited for him past
// the waiting notice adds up, he is warned after the first long wait and let go within the no-answer
// time of waits in all (held 16 s three times, the third wait does it; held 25 s, the second). A player
// whose orders come seconds late on every turn, as from a loaded machine, plays on.
TEST_F(PartidaHostil, OrdersThatKeepComingLateLetThePlayerGo) {
    struct Caso {
        int framesRetenido; // frames of 40 ms his link is held on each long wait
        int seguidos;       // turns between them
        int largas;         // the long wait that lets him go, 0 none
    };
    for (const Caso& c : {Caso{400, 5, 3}, Caso{625, 10, 2}, Caso{100, 1, 0}}) {
        SCOPED_TRACE(c.framesRetenido);
        maquinas.clear();
        Prepara(3, 1);
        std::mt19937 azar(17);
        // Past the grace turns of the start, whose waits count against no one.
        Juega(azar, 3, 40);
        const int32_t antes = M(0).partida.GetVueltaActual();
        // The player's link, while it still has one (once let go its session is gone).
        auto retiene = [this](bool si) {
            plat::CSesionRed* s = M(2).partida.IsFuera() ? nullptr : M(2).sesion.GetSesionRed();
            if (s && s->GetEnlace()) plat::RetieneEnlaceLocal(s->GetEnlace(), si);
        };
        // The host's warning in the late player's chat (the text's id where the tables are not loaded).
        auto avisado = [this] {
            for (int32_t i = 0; i < M(2).partida.GetNumLineasChat(); ++i)
                if (const CPartidaRed::CLineaChat* l = M(2).partida.GetLineaChat(i))
                    if (l->texto.find(u"MCTA") != std::u16string::npos ||
                        l->texto.find(u"tarde") != std::u16string::npos)
                        return true;
            return false;
        };
        const int veces = c.largas ? c.largas : 60;
        for (int vez = 0; vez < veces; ++vez) {
            ASSERT_EQ(M(0).sesion.GetTabla()->GetNumFuera(), 0) << "let go at long wait " << vez;
            if (c.largas) {
                EXPECT_EQ(avisado(), vez > 0) << "long wait " << vez;
            }
            retiene(true);
            for (int f = 0; f < c.framesRetenido; ++f)
                Frame();
            retiene(false);
            Juega(azar, 3, c.seguidos + 1);
        }
        if (!c.largas) {
            EXPECT_EQ(M(0).sesion.GetTabla()->GetNumFuera(), 0) << "a slow link was let go";
            EXPECT_FALSE(avisado());
            EnPaso(3);
            continue;
        }
        Juega(azar, 2, 80);
        SoloSaleElTercero(antes);
    }
}

// A player's orders and the end of its link reach the host in one frame. Whatever of his the host
// echoes after the farewell would be taken by a machine that had not run that turn yet and missed by
// one that already ran it without him (every machine runs a turn once the farewell came): the host
// echoes nothing of his after the farewell, and the others play on in step.
TEST_F(PartidaHostil, NothingOfAPlayerWhoseLinkWentFollowsHisFarewell) {
    Prepara(4, 2);
    std::mt19937 azar(12);
    Juega(azar, 4, 40);
    const int32_t ido = M(3).sesion.GetJugadorLocal();
    // His orders for the coming turns are on their way; then his link goes.
    M(3).juego.Ordena(3u << 24 | 0x77);
    FrameDe(4);
    M(3).sesion.Close();
    M(0).partida.Run();
    // What the second machine receives from the host, in the host's order.
    M(1).sesion.RecibeMensajes();
    bool despedido = false;
    std::vector<std::unique_ptr<CMensajeRed>> recibidos;
    while (std::unique_ptr<CMensajeRed> m = M(1).sesion.GetTabla()->PopMensaje()) {
        if (m->GetTipo() == CMensajeRed::DESPEDIR_JUGADOR && m->GetI32(5) == ido) despedido = true;
        if (despedido && m->GetTipo() == CMensajeRed::ORDENES_USUARIO && m->GetI32(5) == ido)
            ADD_FAILURE() << "his orders for turn " << m->GetTurno() << " follow his farewell";
        recibidos.push_back(std::move(m));
    }
    EXPECT_TRUE(despedido);
    for (auto& m : recibidos)
        M(1).partida.HandleMensaje(std::move(m));
    Juega(azar, 3, 200);
    EnPaso(3);
    EXPECT_GT(M(2).partida.GetVueltaActual(), 150);
}

// The mission fails on every machine and the host waits for each one's word before it restarts: a
// player who never says it is let go after the no-answer time, and the others restart and play on.
TEST_F(PartidaHostil, APlayerSilentAfterTheMissionFailedIsLetGoAndTheOthersRestart) {
    Prepara(3, 1);
    std::mt19937 azar(21);
    Juega(azar, 3, 40);
    // The third machine's mission fails too, but its word never leaves it.
    plat::RetieneEnlaceLocal(M(2).sesion.GetSesionRed()->GetEnlace(), true);
    for (size_t i = 0; i < 3; ++i)
        M(i).partida.OnMisionFracasada();
    M(1).partida.PideRestart();
    for (int f = 0; f < 1000 && M(1).partida.GetEstadoJuego() != CPartidaRed::NORMAL; ++f)
        FrameDe(2);
    ASSERT_EQ(M(1).partida.GetEstadoJuego(), CPartidaRed::NORMAL) << "the failed mission never restarted";
    EXPECT_EQ(M(0).partida.GetEstadoServidor(), CPartidaRed::SERVIDOR_NORMAL);
    Juega(azar, 2, 120);
    // Each machine failed where the test stopped it, not at one tick: only the turns' checksums since
    // the restart are compared.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(M(i).partida.IsDesincronizado());
        EXPECT_GT(M(i).partida.GetVueltaActual(), 40);
        EXPECT_TRUE(M(i).sesion.GetTabla()->GetFueraPorIndice(2));
    }
}
