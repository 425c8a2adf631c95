// The network lobby's flow over loopback: sessions listed and joined, the host's settings seen by all,
// the chat, the places filled in order of arrival and the start on every machine; what only the host
// says is not taken from a player, a latecomer leaves, and a vanished host sends everyone back.
#include "Red/CPartidaRed.h"
#include "Red/CSesionDirectPlay.h"
#include "Red/CTablaJugadoresRed.h"
#include "Red/CVestibuloRed.h"

#include "Plataforma/Red/EnlaceRed.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"
#include "utils/Textos/CTablaTextos.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int32_t kVersion = 7;

struct CMaquina {
    CSesionDirectPlay sesion;
    CPartidaRed partida;
    CVestibuloRed vestibulo;
    int32_t empezadas = 0;
    CamposRed::CEmpezar empezar;
    std::array<int32_t, 4> plazas{};
};

class VestibuloRed : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetReloj(&reloj);
        red = plat::CreaRedLocal();
    }
    void TearDown() override { plat::SetReloj(nullptr); }
    CMaquina& Nueva(int32_t version = kVersion) {
        maquinas.push_back(std::make_unique<CMaquina>());
        CMaquina& m = *maquinas.back();
        EXPECT_EQ(m.vestibulo.Init(&m.sesion, &m.partida, version), 0);
        m.vestibulo.fabrica = [this] { return plat::CreaEnlaceLocal(red); };
        m.vestibulo.empieza = [&m](const CamposRed::CEmpezar& e, const std::array<int32_t, 4>& p) {
            ++m.empezadas;
            m.empezar = e;
            m.plazas = p;
        };
        return m;
    }
    void Bombea(int veces = 10) {
        for (int i = 0; i < veces; ++i) {
            for (auto& m : maquinas)
                m->vestibulo.Update();
            reloj.Avanza(40000);
        }
    }
    // A host and n - 1 players in its settings.
    void Prepara(int32_t n) {
        CMaquina& h = Nueva();
        ASSERT_EQ(h.vestibulo.Conecta("127.0.0.1:9700"), CVestibuloRed::OK);
        ASSERT_EQ(h.vestibulo.Crea(u"ANA"), CVestibuloRed::OK);
        ASSERT_TRUE(h.vestibulo.IsHost());
        // Room for every player (a session allows two by default).
        for (int32_t i = 2; i < n; ++i)
            h.vestibulo.CambiaAjuste(CAjustesVestibulo::JUGADORES, true);
        for (int32_t i = 1; i < n; ++i)
            Une(Nueva(), std::u16string(1, char16_t(u'A' + i)));
        for (auto& m : maquinas)
            ASSERT_EQ(m->vestibulo.GetFase(), CVestibuloRed::DATOS);
    }
    void Une(CMaquina& m, const std::u16string& nombre) {
        ASSERT_EQ(m.vestibulo.Conecta("  127.0.0.1:9700"), CVestibuloRed::OK);
        Bombea();
        ASSERT_EQ(m.vestibulo.GetNumSesiones(), 1);
        ASSERT_EQ(m.vestibulo.Une(0, nombre), CVestibuloRed::OK);
        Bombea();
    }
    CMaquina& M(size_t i) { return *maquinas[i]; }
    int32_t Id(size_t i) { return M(i).sesion.GetJugadorLocal(); }

    plat::CRelojManual reloj;
    std::shared_ptr<plat::CRedLocal> red;
    std::vector<std::unique_ptr<CMaquina>> maquinas;
};

} // namespace

TEST(VestibuloRedDireccion, TheFirstWordMustHaveFourCharacters) {
    EXPECT_FALSE(CVestibuloRed::IsDireccionValida("abc"));
    EXPECT_FALSE(CVestibuloRed::IsDireccionValida("   ab cdefgh"));
    EXPECT_TRUE(CVestibuloRed::IsDireccionValida("abcd"));
    EXPECT_TRUE(CVestibuloRed::IsDireccionValida("  abcde fg"));
    EXPECT_FALSE(CVestibuloRed::IsDireccionValida(nullptr));
}

TEST_F(VestibuloRed, FromTheSessionListToTheStartEveryMachineSeesTheSameLobby) {
    Prepara(3);
    // The session is named after the host's profile and carries our data version.
    CSesionDirectPlay::CSesionRegistro r;
    ASSERT_EQ(M(1).sesion.GetSesion(0, &r), 0);
    EXPECT_EQ(r.nombre, u"(ANA)");
    EXPECT_EQ(r.usuario2, kVersion);

    // The host's settings reach everyone; a player's change of them does nothing.
    CamposRed::CSesion d = M(0).vestibulo.GetDatos();
    d.mision = 1;
    d.maxJugadores = 3;
    M(0).vestibulo.SetDatos(d);
    CamposRed::CSesion otro = d;
    otro.mision = 5;
    M(1).vestibulo.SetDatos(otro);
    Bombea();
    for (auto& m : maquinas) {
        EXPECT_EQ(m->vestibulo.GetDatos().mision, 1);
        EXPECT_EQ(m->vestibulo.GetDatos().maxJugadores, 3);
        EXPECT_EQ(m->partida.GetNumJugadoresLista(), 3);
    }
    EXPECT_NE(M(1).vestibulo.ConfirmaDatos(), 0);
    EXPECT_NE(M(1).vestibulo.Empieza(), 0);

    // A chat line reaches every machine once, the sender's included.
    M(1).vestibulo.EnviaChat(u"hola");
    Bombea();
    for (auto& m : maquinas) {
        ASSERT_NE(m->partida.GetLineaChat(0), nullptr);
        EXPECT_EQ(m->partida.GetLineaChat(0)->texto, u"B: hola");
        const CPartidaRed::CLineaChat* antes = m->partida.GetLineaChat(1);
        EXPECT_TRUE(!antes || antes->texto != u"B: hola");
    }

    ASSERT_EQ(M(0).vestibulo.ConfirmaDatos(), 0);
    Bombea();
    for (auto& m : maquinas) {
        ASSERT_EQ(m->vestibulo.GetFase(), CVestibuloRed::UNIDADES);
        const std::array<int32_t, 4> esperadas{Id(0), Id(1), Id(2), -1};
        EXPECT_EQ(m->vestibulo.GetPlazas(), esperadas);
    }
    EXPECT_EQ(M(2).vestibulo.GetPlazaLocal(), 2);

    ASSERT_EQ(M(0).vestibulo.Empieza(), 0);
    Bombea();
    for (auto& m : maquinas) {
        EXPECT_EQ(m->vestibulo.GetFase(), CVestibuloRed::EMPEZADA);
        EXPECT_EQ(m->empezadas, 1);
        EXPECT_EQ(m->empezar.identidad, M(0).empezar.identidad);
        EXPECT_EQ(m->empezar.identidad.size(), 19u);
        EXPECT_EQ(m->empezar.servidor, Id(0));
        EXPECT_EQ(m->plazas, M(0).plazas);
    }
    // The session takes nobody once the game started.
    EXPECT_FALSE(M(0).sesion.GetDescripcion()->unible);
}

TEST_F(VestibuloRed, WhatOnlyTheHostSaysIsNotTakenFromAPlayer) {
    Prepara(3);
    CMensajeRed m;
    CamposRed::CSesion d;
    d.maxJugadores = 3;
    ASSERT_EQ(CamposRed::Escribe(CMensajeRed::START_SESION_RED, d, &m), 0);
    M(1).sesion.SendTodos(m);
    CMensajeRed plazas;
    plazas.SetTipo(CMensajeRed::SET_DATOS_PARTIDA_COMCOM1POREQUIPO);
    for (uint32_t i = 0; i < 4; ++i)
        plazas.SetI32(5 + 4 * i, Id(1));
    M(1).sesion.SendTodos(plazas);
    Bombea();
    for (auto& mq : maquinas)
        EXPECT_EQ(mq->vestibulo.GetFase(), CVestibuloRed::DATOS);
    ASSERT_EQ(M(0).vestibulo.ConfirmaDatos(), 0);
    Bombea();
    M(1).sesion.SendTodos(plazas);
    CamposRed::CEmpezar e{0, Id(1), "ABCDEFGHIJKLMNOPQRS"};
    ASSERT_EQ(CamposRed::Escribe(e, &m), 0);
    M(1).sesion.SendTodos(m);
    Bombea();
    for (auto& mq : maquinas) {
        EXPECT_EQ(mq->vestibulo.GetFase(), CVestibuloRed::UNIDADES);
        EXPECT_EQ(mq->vestibulo.GetPlazas()[1], Id(1));
        EXPECT_EQ(mq->vestibulo.GetPlazas()[0], Id(0));
        EXPECT_EQ(mq->empezadas, 0);
    }
}

TEST_F(VestibuloRed, AnotherDataVersionIsNotJoinedAndALatecomerLeaves) {
    Prepara(2);
    CMaquina& vieja = Nueva(kVersion + 1);
    ASSERT_EQ(vieja.vestibulo.Conecta("127.0.0.1:9700"), CVestibuloRed::OK);
    Bombea();
    EXPECT_EQ(vieja.vestibulo.Une(0, u"V"), CVestibuloRed::VERSION_DISTINTA);
    EXPECT_EQ(vieja.vestibulo.GetFase(), CVestibuloRed::SESIONES);

    ASSERT_EQ(M(0).vestibulo.ConfirmaDatos(), 0);
    Bombea();
    // Once the host moved everyone on, the session takes nobody new.
    EXPECT_FALSE(M(0).sesion.GetDescripcion()->unible);
    CMaquina& tarde = Nueva();
    ASSERT_EQ(tarde.vestibulo.Conecta("127.0.0.1:9700"), CVestibuloRed::OK);
    Bombea();
    if (tarde.vestibulo.GetNumSesiones() == 1) tarde.vestibulo.Une(0, u"T");
    Bombea(20);
    EXPECT_EQ(tarde.vestibulo.GetFase(), CVestibuloRed::SESIONES);
    // It is gone from the host's places and table, and the host can start with the others.
    EXPECT_EQ(M(0).sesion.GetTabla()->GetNumJugadores(), 2);
    EXPECT_EQ(M(0).vestibulo.Empieza(), 0);
}

TEST_F(VestibuloRed, AVanishedHostSendsEveryoneBackToTheSessionList) {
    Prepara(3);
    M(0).sesion.Close();
    Bombea();
    for (size_t i = 1; i < maquinas.size(); ++i) {
        EXPECT_EQ(M(i).vestibulo.GetFase(), CVestibuloRed::SESIONES);
        EXPECT_EQ(M(i).vestibulo.TomaAviso(), CVestibuloRed::AVISO_SERVIDOR_FUERA);
    }
}

TEST_F(VestibuloRed, TheHostStartsOnlyWithCompanyAndRoomAndMaySendAPlayerAway) {
    CMaquina& h = Nueva();
    ASSERT_EQ(h.vestibulo.Conecta("127.0.0.1:9700"), CVestibuloRed::OK);
    ASSERT_EQ(h.vestibulo.Crea(u"ANA"), CVestibuloRed::OK);
    Bombea();
    EXPECT_EQ(h.vestibulo.ConfirmaDatos(), CVestibuloRed::SOLO);
    Une(Nueva(), u"B");
    Une(Nueva(), u"C");
    ASSERT_EQ(h.vestibulo.GetDatos().maxJugadores, 2);
    EXPECT_EQ(h.vestibulo.ConfirmaDatos(), CVestibuloRed::DEMASIADOS);
    // The host cannot send himself away, nor a player who is not in the session; a player sends nobody.
    EXPECT_EQ(h.vestibulo.Expulsa(Id(0)), CVestibuloRed::NO_PUEDE);
    EXPECT_EQ(h.vestibulo.Expulsa(0x7777), CVestibuloRed::NO_PUEDE);
    EXPECT_EQ(M(1).vestibulo.Expulsa(Id(2)), CVestibuloRed::NO_PUEDE);
    ASSERT_EQ(h.vestibulo.Expulsa(Id(2)), CVestibuloRed::OK);
    Bombea(20);
    EXPECT_EQ(M(2).vestibulo.GetFase(), CVestibuloRed::SESIONES);
    EXPECT_NE(M(2).vestibulo.TomaAviso(), CVestibuloRed::SIN_AVISO);
    EXPECT_EQ(h.partida.GetNumJugadoresLista(), 2);
    EXPECT_EQ(M(1).vestibulo.GetFase(), CVestibuloRed::DATOS);
    EXPECT_EQ(h.vestibulo.ConfirmaDatos(), CVestibuloRed::OK);
}

TEST_F(VestibuloRed, APlayersSettingsMessageWithUnknownRuleBitsIsRefused) {
    Prepara(2);
    CMensajeRed m;
    CamposRed::CSesion d = M(0).vestibulo.GetDatos();
    d.opciones |= 0x2000;
    EXPECT_NE(CamposRed::Escribe(CMensajeRed::SET_DATOS_SESION_RED, d, &m), 0);
}

// Chats and requests without bound would freeze every lobby: past a run of them the rest are dropped
// and the host lets the sender go; the others stay, and what they saw of the flood is bounded.
TEST_F(VestibuloRed, AFloodOfLobbyChatsOrRequestsLetsTheSenderGo) {
    for (int32_t tipo : {int32_t(CMensajeRed::CHAT), int32_t(CMensajeRed::COMPRAR_UNIDAD)}) {
        SCOPED_TRACE(tipo);
        maquinas.clear();
        red = plat::CreaRedLocal();
        Prepara(3);
        const int32_t antes = M(1).partida.GetLineasAnadidas();
        for (int k = 0; k < 200; ++k) {
            if (tipo == CMensajeRed::CHAT) {
                M(2).vestibulo.EnviaChat(u"x");
            } else {
                CMensajeRed m;
                m.SetTipo(CMensajeRed::COMPRAR_UNIDAD);
                m.SetI32(5, 0);
                M(2).sesion.SendServidor(m);
            }
        }
        Bombea(20);
        EXPECT_EQ(M(2).vestibulo.GetFase(), CVestibuloRed::SESIONES) << "the flooding player was not let go";
        EXPECT_EQ(M(0).partida.GetNumJugadoresLista(), 2);
        EXPECT_EQ(M(1).vestibulo.GetFase(), CVestibuloRed::DATOS);
        EXPECT_LE(M(1).partida.GetLineasAnadidas() - antes, CPartidaRed::CHATS_SEGUIDOS + 2);
    }
}

// The host lets a player go, in the settings and in the unit choice: the player's lobby shows the
// connection-lost notice for a while (as a game does) over the session list it goes back to, and every
// other machine's chat says that the player left.
TEST_F(VestibuloRed, APlayerLetGoInTheLobbyIsToldTheConnectionWentAndTheOthersThatHeLeft) {
    for (bool unidades : {false, true}) {
        SCOPED_TRACE(unidades ? "unit choice" : "settings");
        maquinas.clear();
        red = plat::CreaRedLocal();
        Prepara(3);
        if (unidades) {
            ASSERT_EQ(M(0).vestibulo.ConfirmaDatos(), CVestibuloRed::OK);
            Bombea();
            ASSERT_EQ(M(2).vestibulo.GetFase(), CVestibuloRed::UNIDADES);
        }
        EXPECT_TRUE(M(2).partida.GetAvisosLobby().empty());
        ASSERT_EQ(M(0).sesion.Expulsa(Id(2)), 0);
        Bombea();
        EXPECT_EQ(M(2).vestibulo.GetFase(), CVestibuloRed::SESIONES);
        const std::vector<uint32_t> colo{IdTexto("COLO")};
        EXPECT_EQ(M(2).partida.GetAvisosLobby(), colo);
        for (int32_t f = 0; f + 1 < CPartidaRed::FRAMES_PERDIDA; ++f)
            M(2).partida.DrawLobby(nullptr);
        EXPECT_EQ(M(2).partida.GetAvisosLobby(), colo) << "the notice is gone before its frames";
        M(2).partida.DrawLobby(nullptr);
        EXPECT_TRUE(M(2).partida.GetAvisosLobby().empty());
        for (size_t i = 0; i < 2; ++i) {
            ASSERT_NE(M(i).partida.GetLineaChat(0), nullptr) << "machine " << i;
            EXPECT_EQ(M(i).partida.GetLineaChat(0)->texto, u"C - MCJV") << "machine " << i;
            EXPECT_TRUE(M(i).partida.GetAvisosLobby().empty()) << "machine " << i;
            EXPECT_EQ(M(i).vestibulo.GetFase(), unidades ? CVestibuloRed::UNIDADES : CVestibuloRed::DATOS);
        }
        if (unidades) continue;
        // The session that was lost is not the next one: the player joins the host's again and stays.
        ASSERT_EQ(M(2).vestibulo.GetNumSesiones(), 1);
        ASSERT_EQ(M(2).vestibulo.Une(0, u"C"), CVestibuloRed::OK);
        Bombea(20);
        EXPECT_EQ(M(2).vestibulo.GetFase(), CVestibuloRed::DATOS) << "the player let go cannot join again";
        EXPECT_EQ(M(0).partida.GetNumJugadoresLista(), 3);
    }
}

// A machine that greets and then never says a word holds a place of the game: with it the honest
// players are too many and the game never starts. The host lets it go once the greeting time has run
// out without a word, not only after the no-answer time; the players who only sit in the lobby stay,
// and the game can start.
TEST_F(VestibuloRed, AMachineThatGreetsAndSaysNothingIsLetGoAndTheGameCanStart) {
    CMaquina& h = Nueva();
    ASSERT_EQ(h.vestibulo.Conecta("127.0.0.1:9700"), CVestibuloRed::OK);
    ASSERT_EQ(h.vestibulo.Crea(u"ANA"), CVestibuloRed::OK);
    h.vestibulo.CambiaAjuste(CAjustesVestibulo::JUGADORES, true);
    plat::CSesionRed mudo(plat::CreaEnlaceLocal(red));
    ASSERT_EQ(mudo.Une("", 9700, u"MUDO"), 0);
    auto bombea = [&](int veces) {
        for (int i = 0; i < veces; ++i) {
            plat::CMensajeSesion m;
            while (mudo.Recibe(&m)) {
            }
            Bombea(1);
        }
    };
    bombea(10);
    ASSERT_EQ(mudo.GetEstado(), plat::CSesionRed::ABIERTA);
    Une(Nueva(), u"B");
    Une(Nueva(), u"C");
    bombea(10);
    ASSERT_EQ(h.partida.GetNumJugadoresLista(), 4);
    EXPECT_EQ(h.vestibulo.ConfirmaDatos(), CVestibuloRed::DEMASIADOS);
    bombea(260); // 10.4 s: it never said its first word
    EXPECT_NE(mudo.GetEstado(), plat::CSesionRed::ABIERTA) << "the silent machine was not let go";
    for (size_t i = 1; i < 3; ++i)
        EXPECT_EQ(M(i).vestibulo.GetFase(), CVestibuloRed::DATOS) << "a player who only sat in the lobby was let go";
    EXPECT_EQ(h.partida.GetNumJugadoresLista(), 3);
    EXPECT_EQ(h.vestibulo.ConfirmaDatos(), CVestibuloRed::OK);
}
