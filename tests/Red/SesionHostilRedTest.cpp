// The session's host against machines that do not join as a game's machines do, over loopback: more
// greetings than the game has places, and connections that never greet.
#include "Plataforma/Red/EnlaceRed.h"
#include "Plataforma/Red/SesionRed.h"
#include "Plataforma/Reloj.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using plat::CSesionRed;

namespace {

void Bombea(const std::vector<CSesionRed*>& sesiones, int vueltas = 6) {
    for (int v = 0; v < vueltas; ++v)
        for (CSesionRed* s : sesiones) {
            plat::CMensajeSesion m;
            while (s->Recibe(&m)) {
            }
        }
}

} // namespace

TEST(SesionHostil, TheHostTakesNoMorePlayersThanTheGameWaitsFor) {
    auto red = plat::CreaRedLocal();
    CSesionRed host(plat::CreaEnlaceLocal(red));
    ASSERT_EQ(host.Crea(7100, u"S", u"H", 0), 0);
    host.SetMaxJugadores(3);
    std::vector<std::unique_ptr<CSesionRed>> otros;
    std::vector<CSesionRed*> todas{&host};
    for (int i = 0; i < 6; ++i) {
        otros.push_back(std::make_unique<CSesionRed>(plat::CreaEnlaceLocal(red)));
        todas.push_back(otros.back().get());
        ASSERT_EQ(otros.back()->Une("", 7100, u"J"), 0);
    }
    Bombea(todas);
    EXPECT_EQ(host.GetJugadores().size(), 3u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(otros[size_t(i)]->GetEstado(), i < 2 ? CSesionRed::ABIERTA : CSesionRed::PERDIDA) << i;
    EXPECT_EQ(otros[0]->GetJugadores().size(), 3u);
}

TEST(SesionHostil, ConnectionsThatNeverGreetHoldNoPlaceAndAreLetGoInTime) {
    plat::CRelojManual reloj;
    plat::SetReloj(&reloj);
    auto red = plat::CreaRedLocal();
    CSesionRed host(plat::CreaEnlaceLocal(red));
    ASSERT_EQ(host.Crea(7200, u"S", u"H", 0), 0);
    // Eleven machines connect and never greet: as many as the players who could join.
    std::vector<std::unique_ptr<plat::IEnlaceRed>> mudos;
    for (int i = 0; i < CSesionRed::MAX_JUGADORES - 1; ++i) {
        mudos.push_back(plat::CreaEnlaceLocal(red));
        ASSERT_EQ(mudos.back()->Conecta("", 7200), 0);
    }
    Bombea({&host});
    CSesionRed honesto(plat::CreaEnlaceLocal(red));
    ASSERT_EQ(honesto.Une("", 7200, u"HONESTO"), 0);
    Bombea({&host, &honesto});
    EXPECT_EQ(honesto.GetEstado(), CSesionRed::ABIERTA)
        << "the silent connections locked an honest machine out";
    EXPECT_EQ(host.GetJugadores().size(), 2u);
    // Until their time runs out they are kept; then every one is let go, and the player stays.
    reloj.Avanza(int64_t(CSesionRed::ESPERA_SALUDO_MS - 1) * 1000);
    Bombea({&host, &honesto});
    plat::CEventoEnlace e;
    for (auto& m : mudos) {
        bool cortado = false;
        while (m->Recibe(&e))
            cortado |= e.tipo == plat::CEventoEnlace::DESCONECTADO;
        EXPECT_FALSE(cortado);
    }
    reloj.Avanza(2000);
    Bombea({&host, &honesto});
    for (auto& m : mudos) {
        bool cortado = false;
        while (m->Recibe(&e))
            cortado |= e.tipo == plat::CEventoEnlace::DESCONECTADO;
        EXPECT_TRUE(cortado);
    }
    EXPECT_EQ(honesto.GetEstado(), CSesionRed::ABIERTA);
    EXPECT_EQ(host.GetJugadores().size(), 2u);
    plat::SetReloj(nullptr);
}

// A player that has the host relay frames, to everyone or to one machine, far faster than anyone chats:
// past the bound the rest reach no one and the host lets it go; a player who chats now and then keeps
// his place.
class SesionHostilRafaga : public ::testing::TestWithParam<bool> {};

TEST_P(SesionHostilRafaga, FramesPastTheBoundReachNoOneAndLetTheSenderGo) {
    const bool aUno = GetParam();
    plat::CRelojManual reloj;
    plat::SetReloj(&reloj);
    auto red = plat::CreaRedLocal();
    CSesionRed host(plat::CreaEnlaceLocal(red)), honesto(plat::CreaEnlaceLocal(red)),
        hostil(plat::CreaEnlaceLocal(red));
    const uint16_t puerto = aUno ? 7310 : 7300;
    ASSERT_EQ(host.Crea(puerto, u"S", u"H", 0), 0);
    ASSERT_EQ(honesto.Une("", puerto, u"A"), 0);
    ASSERT_EQ(hostil.Une("", puerto, u"B"), 0);
    Bombea({&host, &honesto, &hostil});
    ASSERT_EQ(host.GetJugadores().size(), 3u);
    const uint8_t dato[4] = {1, 2, 3, 4};
    auto recibidos = [&](CSesionRed& s) {
        int n = 0;
        plat::CMensajeSesion m;
        while (s.Recibe(&m))
            n += m.tipo == plat::CMensajeSesion::DATOS;
        return n;
    };
    // An honest pace: a line every second for a minute, after a burst of eight.
    for (int i = 0; i < 68; ++i) {
        honesto.Envia(aUno ? hostil.GetJugadorLocal() : CSesionRed::ID_TODOS, dato, 4);
        if (i >= 8) reloj.Avanza(1000000);
        Bombea({&host, &hostil}, 1);
        recibidos(honesto);
    }
    recibidos(hostil);
    for (int i = 0; i < 5000; ++i)
        hostil.Envia(aUno ? honesto.GetJugadorLocal() : CSesionRed::ID_TODOS, dato, 4);
    Bombea({&host}, 2);
    EXPECT_LE(recibidos(honesto), CSesionRed::MARCOS_A_TODOS_SEGUIDOS + 1);
    Bombea({&host, &honesto, &hostil});
    EXPECT_EQ(host.GetJugadores().size(), 2u);
    EXPECT_EQ(honesto.GetEstado(), CSesionRed::ABIERTA);
    EXPECT_NE(hostil.GetEstado(), CSesionRed::ABIERTA);
    plat::SetReloj(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Destinos, SesionHostilRafaga, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "AUno" : "ATodos"; });
