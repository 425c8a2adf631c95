// The session service over loopback links (and once over ENet on 127.0.0.1): joining, the host's
// player list and its order, who receives what, refusals, and frames from machines that never greeted.
#include "Plataforma/Red/SesionRed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using plat::CMensajeSesion;
using plat::CSesionRed;

namespace {

// Pumps every session until none has anything left, collecting what each received.
struct CMesa {
    std::vector<CSesionRed*> sesiones;
    std::vector<std::vector<CMensajeSesion>> recibido;
    void Bombea(int vueltas = 8) {
        recibido.resize(sesiones.size());
        for (int v = 0; v < vueltas; ++v)
            for (size_t i = 0; i < sesiones.size(); ++i) {
                CMensajeSesion m;
                while (sesiones[i]->Recibe(&m))
                    recibido[i].push_back(m);
            }
    }
    std::vector<CMensajeSesion> Datos(size_t i) const {
        std::vector<CMensajeSesion> r;
        for (const CMensajeSesion& m : recibido[i])
            if (m.tipo == CMensajeSesion::DATOS) r.push_back(m);
        return r;
    }
};

std::vector<uint8_t> B(std::initializer_list<uint8_t> l) {
    return l;
}

} // namespace

TEST(SesionRed, PlayersJoinInTheHostsOrderAndMessagesReachWhomTheyAreFor) {
    auto red = plat::CreaRedLocal();
    CSesionRed host(plat::CreaEnlaceLocal(red)), a(plat::CreaEnlaceLocal(red)), b(plat::CreaEnlaceLocal(red));
    ASSERT_EQ(host.Crea(7000, u"PARTIDA", u"ANFITRION", 5), 0);
    CMesa mesa{{&host, &a, &b}, {}};
    ASSERT_EQ(a.Une("", 7000, u"A"), 0);
    mesa.Bombea();
    ASSERT_EQ(b.Une("", 7000, u"B"), 0);
    mesa.Bombea();
    ASSERT_EQ(a.GetEstado(), CSesionRed::ABIERTA);
    ASSERT_EQ(b.GetEstado(), CSesionRed::ABIERTA);
    for (CSesionRed* s : {&host, &a, &b}) {
        ASSERT_EQ(s->GetJugadores().size(), 3u);
        EXPECT_EQ(s->GetJugadores()[0].id, host.GetJugadorLocal());
        EXPECT_EQ(s->GetJugadores()[1].id, a.GetJugadorLocal());
        EXPECT_EQ(s->GetJugadores()[2].nombre, u"B");
        EXPECT_EQ(s->GetDescripcion().usuario2, 5);
    }
    mesa.recibido.assign(3, {});
    const std::vector<uint8_t> d = B({1, 2, 3});
    a.Envia(CSesionRed::ID_TODOS, d.data(), 3);
    a.Envia(CSesionRed::ID_SERVIDOR, d.data(), 2);
    host.Envia(CSesionRed::ID_TODOS, d.data(), 1);
    host.Envia(b.GetJugadorLocal(), d.data(), 3);
    mesa.Bombea();
    // The host hears its own broadcast at once as the server player; A's broadcast twice (as the
    // server player and as its own player) and A's server message once.
    const auto h = mesa.Datos(0);
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[0].remitente, host.GetJugadorLocal());
    EXPECT_EQ(h[0].destino, CSesionRed::ID_SERVIDOR);
    EXPECT_EQ(h[0].datos.size(), 1u);
    EXPECT_EQ(h[1].destino, CSesionRed::ID_SERVIDOR);
    EXPECT_EQ(h[2].destino, host.GetJugadorLocal());
    EXPECT_EQ(h[3].destino, CSesionRed::ID_SERVIDOR);
    EXPECT_EQ(h[3].datos.size(), 2u);
    for (const CMensajeSesion& m : {h[1], h[2], h[3]})
        EXPECT_EQ(m.remitente, a.GetJugadorLocal());
    EXPECT_EQ(mesa.Datos(1).size(), 1u) << "A hears the host's broadcast, not its own";
    // The host's own sends leave at once; A's broadcast follows when the host relays it.
    const auto bb = mesa.Datos(2);
    ASSERT_EQ(bb.size(), 3u);
    EXPECT_EQ(bb[0].remitente, host.GetJugadorLocal());
    EXPECT_EQ(bb[1].remitente, host.GetJugadorLocal());
    EXPECT_EQ(bb[1].datos.size(), 3u);
    EXPECT_EQ(bb[2].remitente, a.GetJugadorLocal());
    for (const CMensajeSesion& m : bb)
        EXPECT_EQ(m.destino, b.GetJugadorLocal());

    // A leaves: the others are told; then the host goes and B loses the session.
    a.Cierra();
    mesa.recibido.assign(3, {});
    mesa.Bombea();
    ASSERT_FALSE(mesa.recibido[0].empty());
    EXPECT_EQ(mesa.recibido[0].back().tipo, CMensajeSesion::DESTRUYE_JUGADOR);
    ASSERT_FALSE(mesa.recibido[2].empty());
    EXPECT_EQ(mesa.recibido[2].back().tipo, CMensajeSesion::DESTRUYE_JUGADOR);
    EXPECT_EQ(b.GetJugadores().size(), 2u);
    host.Cierra();
    mesa.recibido.assign(3, {});
    mesa.Bombea();
    ASSERT_EQ(mesa.recibido[2].size(), 1u);
    EXPECT_EQ(mesa.recibido[2][0].tipo, CMensajeSesion::SESION_PERDIDA);
    EXPECT_EQ(b.GetEstado(), CSesionRed::PERDIDA);
    EXPECT_EQ(b.Envia(0, d.data(), 1), 2);
}

TEST(SesionRed, TheThirteenthPlayerAClosedSessionAndAStrangerAreRefused) {
    auto red = plat::CreaRedLocal();
    CSesionRed host(plat::CreaEnlaceLocal(red));
    ASSERT_EQ(host.Crea(7001, u"S", u"H", 0), 0);
    std::vector<std::unique_ptr<CSesionRed>> otros;
    CMesa mesa{{&host}, {}};
    for (int i = 0; i < 12; ++i) {
        otros.push_back(std::make_unique<CSesionRed>(plat::CreaEnlaceLocal(red)));
        otros.back()->Une("", 7001, u"J");
        mesa.sesiones.push_back(otros.back().get());
        mesa.Bombea(2);
    }
    EXPECT_EQ(host.GetJugadores().size(), size_t(CSesionRed::MAX_JUGADORES));
    EXPECT_EQ(otros[10]->GetEstado(), CSesionRed::ABIERTA);
    EXPECT_NE(otros[11]->GetEstado(), CSesionRed::ABIERTA);
    otros.pop_back();
    mesa.sesiones.pop_back();
    otros.pop_back();
    mesa.sesiones.pop_back();
    mesa.Bombea(2);
    host.SetUnible(false);
    CSesionRed tarde(plat::CreaEnlaceLocal(red));
    tarde.Une("", 7001, u"T");
    mesa.sesiones.push_back(&tarde);
    mesa.Bombea(3);
    EXPECT_EQ(tarde.GetEstado(), CSesionRed::PERDIDA);

    // A raw link that sends data without greeting, then a greeting of another application.
    host.SetUnible(true);
    auto crudo = plat::CreaEnlaceLocal(red);
    crudo->Conecta("", 7001);
    const std::vector<uint8_t> m = B({'M', 0x10, 0, 0, 0, 1, 0, 0, 0, 9});
    crudo->Envia(0, m.data(), uint32_t(m.size()));
    const uint32_t antes = host.GetRechazados();
    mesa.recibido.assign(mesa.sesiones.size(), {});
    mesa.Bombea(2);
    EXPECT_EQ(host.GetRechazados(), antes + 1);
    EXPECT_TRUE(mesa.Datos(0).empty()) << "nothing from a stranger reaches the game";
    plat::CEventoEnlace e;
    bool cortado = false;
    while (crudo->Recibe(&e))
        cortado |= e.tipo == plat::CEventoEnlace::DESCONECTADO;
    EXPECT_TRUE(cortado);
}

TEST(SesionRed, AMessageClaimingAnotherSenderArrivesAsItsConnectionsPlayer) {
    auto red = plat::CreaRedLocal();
    CSesionRed host(plat::CreaEnlaceLocal(red)), a(plat::CreaEnlaceLocal(red));
    host.Crea(7002, u"S", u"H", 0);
    a.Une("", 7002, u"A");
    CMesa mesa{{&host, &a}, {}};
    mesa.Bombea();
    ASSERT_EQ(a.GetEstado(), CSesionRed::ABIERTA);
    // A frame whose sender word names the host's player.
    std::vector<uint8_t> m = B({'M', 0, 0, 0, 0, 1, 0, 0, 0, 42});
    const uint32_t falso = uint32_t(host.GetJugadorLocal());
    for (int i = 0; i < 4; ++i)
        m[1 + i] = uint8_t(falso >> (8 * i));
    a.GetEnlace()->Envia(0, m.data(), uint32_t(m.size()));
    mesa.recibido.assign(2, {});
    mesa.Bombea();
    ASSERT_EQ(mesa.Datos(0).size(), 1u);
    EXPECT_EQ(mesa.Datos(0)[0].remitente, a.GetJugadorLocal());
}

// A host over ENet on 127.0.0.1 and one joined machine, open; the port is the first free one.
static uint16_t UneENet(CSesionRed& host, CSesionRed& a) {
    uint16_t puerto = 0;
    for (uint16_t p = 27600; p < 27700 && !puerto; ++p)
        if (host.Crea(p, u"S", u"H", 0) == 0) puerto = p;
    if (!puerto || a.Une("127.0.0.1", puerto, u"A") != 0) return 0;
    CMesa mesa{{&host, &a}, {}};
    for (int i = 0; i < 400 && a.GetEstado() != CSesionRed::ABIERTA; ++i) {
        mesa.Bombea(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return a.GetEstado() == CSesionRed::ABIERTA ? puerto : 0;
}

TEST(SesionRed, TwoSessionsMeetOverENetOnTheLoopbackAddress) {
    auto enlace = plat::CreaEnlaceENet();
    ASSERT_NE(enlace, nullptr);
    CSesionRed host(std::move(enlace)), a(plat::CreaEnlaceENet());
    ASSERT_NE(UneENet(host, a), 0);
    CMesa mesa{{&host, &a}, {{}, {}}};
    const std::vector<uint8_t> d = B({9, 8, 7});
    a.Envia(CSesionRed::ID_SERVIDOR, d.data(), 3);
    for (int i = 0; i < 400 && mesa.Datos(0).empty(); ++i) {
        mesa.Bombea(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(mesa.Datos(0).size(), 1u);
    EXPECT_EQ(mesa.Datos(0)[0].datos, d);
}

// A machine inside a long load takes nothing in; what it flushes still reaches the host, and what it
// only queued does not.
TEST(SesionRed, AFlushSendsOverENetWhileTheSenderTakesNothingIn) {
    auto enlace = plat::CreaEnlaceENet();
    ASSERT_NE(enlace, nullptr);
    CSesionRed host(std::move(enlace)), a(plat::CreaEnlaceENet());
    ASSERT_NE(UneENet(host, a), 0);
    // As a game's frames do before its load: both sides serviced until what the join sent is answered.
    CMesa mesa{{&host, &a}, {{}, {}}};
    for (int i = 0; i < 40; ++i) {
        mesa.Bombea(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    CMesa soloHost{{&host}, {{}}};
    const std::vector<uint8_t> d = B({4, 5});
    a.Envia(CSesionRed::ID_SERVIDOR, d.data(), 2);
    for (int i = 0; i < 20; ++i) {
        soloHost.Bombea(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(soloHost.Datos(0).empty()) << "queued bytes wait for the sender's own service";
    a.Vacia();
    for (int i = 0; i < 400 && soloHost.Datos(0).empty(); ++i) {
        soloHost.Bombea(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(soloHost.Datos(0).size(), 1u);
    EXPECT_EQ(soloHost.Datos(0)[0].datos, d);
}
