// A hostile machine written straight on ENet, on 127.0.0.1, against honest machines of the game: it
// sends packets larger than any frame, starts the game in the host's place, greets beyond the places,
// forges what only the host sends and floods the host with orders. The honest machines stay in
// lockstep and only the hostile one leaves the game.
#include "EntornoRed.h"
#include "PeerHostil.h"

#include "Red/CLanzadorRed.h"
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"

#include "Plataforma/Red/EnlaceRed.h"

namespace {

// A port of 127.0.0.1 a link can listen on.
uint16_t Escucha(plat::IEnlaceRed* enlace) {
    // Port 0 serves as the failure value, which the caller asserts against.
    for (uint16_t p = 27810; p < 27900; ++p)
        if (enlace->Escucha(p, 4) == 0) return p;
    return 0;
}

} // namespace

// The link is tested alone, without a session above it, by counting the data events that come out
// of Recibe.
TEST(PeerHostilENet, APacketLargerThanAnyFrameIsNeverDelivered) {
    auto host = plat::CreaEnlaceENet();
    ASSERT_NE(host, nullptr);
    const uint16_t puerto = Escucha(host.get());
    ASSERT_NE(puerto, 0);
    CPeerHostil hostil;
    ASSERT_TRUE(hostil.Conecta(puerto));
    plat::CEventoEnlace e;
    for (int i = 0; i < 2000 && !hostil.conectado; ++i) {
        hostil.Bombea();
        // The events themselves are of no interest yet, but the host's link must be pumped too or
        // the handshake would not finish.
        while (host->Recibe(&e)) {
        }
        Espera();
    }
    ASSERT_TRUE(hostil.conectado);
    // The small packet goes first as a control: its arrival proves that the link delivers, so the
    // absence of the megabyte means something.
    hostil.Envia(std::vector<uint8_t>(16, 7));
    hostil.Envia(std::vector<uint8_t>(1024 * 1024, 7));
    size_t mayor = 0, recibidos = 0;
    // Runs all its rounds instead of stopping at the first packet, to leave a late large one time
    // to show up.
    for (int i = 0; i < 300; ++i) {
        hostil.Bombea();
        while (host->Recibe(&e))
            if (e.tipo == plat::CEventoEnlace::DATOS) {
                ++recibidos;
                mayor = std::max(mayor, e.datos.size());
            }
        Espera();
    }
    EXPECT_EQ(recibidos, 1u) << "the small packet arrives, the large one never";
    EXPECT_LE(mayor, size_t(plat::TAM_MAXIMO_PAQUETE));
}

// Two lobbies and the hostile machine fill three of the four places. A forged start must change
// nothing at that point, and the game must then start once when a fourth player gets in.
TEST(PeerHostilENet, OnlyTheHostStartsTheGameAndOnlyWithThePlayersItWaitsFor) {
    CLanzadorRed host, jugador;
    int32_t empiezaHost = 0, empiezaJugador = 0;
    // The callbacks hold references to the counters, so a second start would show as 2 and not be
    // hidden by a flag.
    host.empiezaMision = [&] { ++empiezaHost; };
    jugador.empiezaMision = [&] { ++empiezaJugador; };
    uint16_t puerto = 0;
    for (uint16_t p = 27910; p < 28000 && !puerto; ++p)
        if (host.Host(p, 4) == 0) puerto = p;
    ASSERT_NE(puerto, 0);
    ASSERT_EQ(jugador.Join(("127.0.0.1:" + std::to_string(puerto)).c_str()), 0);
    CPeerHostil hostil;
    ASSERT_TRUE(hostil.Conecta(puerto));
    auto tabla = [](CLanzadorRed& l) { return l.GetSesion().GetTabla(); };
    bool saludado = false;
    // Everything runs in this one thread, so all three machines are stepped in each round. The
    // condition is checked before a round, and the caller asserts afterwards because running out
    // of rounds is not reported.
    auto bombea = [&](int veces, auto&& hasta) {
        for (int i = 0; i < veces && !hasta(); ++i) {
            host.Step();
            jugador.Step();
            hostil.Bombea();
            // The joiner greets first, so that the hostile machine is the third player.
            if (hostil.conectado && !saludado && tabla(jugador)) {
                hostil.Saluda();
                saludado = true;
            }
            Espera();
        }
    };
    // Waits for the joiner's table as well as the hostile id, since the two can be updated in
    // different rounds.
    bombea(3000, [&] { return hostil.id >= 0 && tabla(jugador) && tabla(jugador)->GetNumJugadores() == 3; });
    ASSERT_GE(hostil.id, 0);
    ASSERT_EQ(tabla(host)->GetNumJugadores(), 3);
    // The hostile player starts the game in the host's place, one player short.
    CMensajeRed m;
    m.SetTipo(CMensajeRed::EMPEZAR_PARTIDA);
    m.SetI32(6, hostil.id);
    m.SetTexto(10, 30, "HOSTILHOSTILHOSTILH");
    hostil.Mensaje(CMensajeRed::ID_TODOS, m);
    // A condition that is never met makes all 300 rounds run, which is needed when the test is
    // that nothing happens.
    bombea(300, [] { return false; });
    EXPECT_EQ(empiezaHost, 0);
    // The forged message was addressed to everyone, so the joiner is checked as well as the host.
    EXPECT_EQ(empiezaJugador, 0) << "a player started the game without the fourth player";
    // Five more greet at once: one place is left.
    std::vector<std::unique_ptr<CPeerHostil>> otros;
    for (int i = 0; i < 5; ++i) {
        otros.push_back(std::make_unique<CPeerHostil>());
        ASSERT_TRUE(otros.back()->Conecta(puerto));
    }
    std::vector<bool> saludo(otros.size(), false);
    // Stops when the joiner starts. Which of the five gets the last place depends on timing, so
    // the test looks at the counts and not at who got in.
    for (int i = 0; i < 3000 && empiezaJugador == 0; ++i) {
        host.Step();
        jugador.Step();
        hostil.Bombea();
        for (size_t k = 0; k < otros.size(); ++k) {
            otros[k]->Bombea();
            if (otros[k]->conectado && !saludo[k]) {
                otros[k]->Saluda();
                saludo[k] = true;
            }
        }
        Espera();
    }
    // Exactly one start on both sides: the forged message added none, and neither did the
    // greetings beyond the last place.
    EXPECT_EQ(empiezaHost, 1);
    EXPECT_EQ(empiezaJugador, 1);
    EXPECT_EQ(tabla(host)->GetNumJugadores(), 4);
    EXPECT_EQ(tabla(jugador)->GetNumJugadores(), 4);
    // Two lobbies started the one network game of the program: it is let go before they end.
    GetPartidaRed().Init(nullptr, nullptr);
    CPropietariosRed& p = GetPropietariosRed();
    // This object is shared by the whole program, so its pointers are cleared by hand after Reset
    // to leave none set for the tests that follow.
    p.Reset();
    p.jugadorLocal = nullptr;
    p.indiceJugador = nullptr;
    p.servidor = nullptr;
    p.numFuera = nullptr;
}

// Real sessions and turns run on a and b while the hostile machine sends forged messages, a flood
// of orders and an oversized frame. Both worlds must still match at the end.
TEST(PeerHostilENet, TheHonestMachinesStayInLockstepAndOnlyTheHostileOneLeaves) {
    EntornoRed::CMaquina a, b;
    const uint16_t puerto = AbreSesionENet(a, b, 28010);
    ASSERT_NE(puerto, 0);
    CPeerHostil hostil;
    ASSERT_TRUE(hostil.Conecta(puerto));
    bool saludado = false;
    for (int i = 0; i < 3000; ++i) {
        a.sesion.RecibeMensajes();
        b.sesion.RecibeMensajes();
        hostil.Bombea();
        if (hostil.conectado && !saludado) {
            hostil.Saluda();
            saludado = true;
        }
        // The hostile id alone is not enough to go on: b must also list three players, or the two
        // machines would start with different tables.
        if (hostil.id >= 0 && b.sesion.GetTabla() && b.sesion.GetTabla()->GetNumJugadores() == 3) break;
        Espera();
    }
    ASSERT_GE(hostil.id, 0);
    ASSERT_EQ(a.sesion.GetTabla()->GetNumJugadores(), 3);
    ASSERT_EQ(b.sesion.GetTabla()->GetNumJugadores(), 3);
    // Both machines get their session, their game and the same cushion before either one starts.
    for (EntornoRed::CMaquina* m : {&a, &b}) {
        m->partida.Init(&m->sesion, &m->juego);
        m->partida.SetColchon(2);
    }
    a.partida.Start();
    b.partida.Start();
    const int32_t idB = b.sesion.GetJugadorLocal();
    // One counter serves both machines and the top byte tells them apart, so no two honest orders
    // are equal: the first frame gives 0x01000001 and 0x02000002. A swapped or lost order
    // therefore shows in the final comparison.
    uint32_t orden = 0;
    auto frames = [&](int n) {
        for (int f = 0; f < n; ++f) {
            if (f % 3 == 0) a.juego.Ordena(0x01000000 | ++orden);
            if (f % 4 == 0) b.juego.Ordena(0x02000000 | ++orden);
            a.partida.Run();
            b.partida.Run();
            hostil.Bombea();
            Espera();
        }
    };
    // Some ordinary turns run first, so the forged messages reach a game already under way.
    frames(50);
    // What only the host sends, forged and sent to everyone, for the turns about to run.
    const int32_t turno = a.partida.GetVueltaActual() + 1;
    std::vector<CMensajeRed> forjados(5);
    forjados[0].SetTipo(CMensajeRed::CARGAR_PARTIDA);
    forjados[0].SetTurno(turno);
    forjados[0].SetContestado(true);
    forjados[1].SetTipo(CMensajeRed::REANUDAR_DESPUES_DE_PARTIDA_CARGADA);
    forjados[2].SetTipo(CMensajeRed::SEND_CRC);
    forjados[2].SetTurno(turno);
    forjados[2].SetI32(5, 0x0badf00d);
    forjados[2].SetContestado(true);
    // Names the honest player b as the one to let go. The checks at the end expect one player out,
    // the one at index 2.
    forjados[3].SetTipo(CMensajeRed::DESPEDIR_JUGADOR);
    forjados[3].SetI32(5, idB);
    forjados[3].SetI32(9, -1);
    // An order in b's name. Its value begins with 0xbad, which no honest order does, so it can be
    // searched for among the applied ones.
    forjados[4].SetTipo(CMensajeRed::ORDENES_USUARIO, 0, 0, 4);
    forjados[4].SetTurno(turno + 1);
    forjados[4].SetI32(5, idB);
    forjados[4].SetI32(9, 1);
    forjados[4].SetContestado(true);
    forjados[4].SetI32(CMensajeRed::INICIO_ORDENES, int32_t(0xbad00000));
    for (const CMensajeRed& m : forjados)
        hostil.Mensaje(CMensajeRed::ID_TODOS, m);
    // Then 4,900 order messages to the host, its own orders of the coming turns many times over.
    for (int32_t k = 0; k < 4900; ++k) {
        CMensajeRed m;
        m.SetTipo(CMensajeRed::ORDENES_USUARIO, 0, 0, 4);
        // The stamps run over turns 2 to 41 and start again, so 4,900 messages give each turn 122
        // or 123 copies, with a different order value in each.
        m.SetTurno(2 + k % 40);
        m.SetI32(5, hostil.id);
        m.SetI32(9, 1);
        m.SetI32(CMensajeRed::INICIO_ORDENES, 0x03000000 | k);
        hostil.Mensaje(CMensajeRed::ID_SERVIDOR, m);
    }
    // This frame carries the session's own 'M' tag, but at a megabyte it is far over the size
    // limit of the link.
    hostil.Envia(std::vector<uint8_t>(1024 * 1024, 'M'));
    // Read after everything has been sent and before another frame runs, so the 150 turns asked
    // for below are all played after the flood began.
    const int32_t antes = a.partida.GetVueltaActual();
    // At most 40 batches of 50 frames. The loop ends early once both machines have advanced 150
    // turns, and a stalled game fails the checks below instead of hanging the test.
    for (int i = 0;
         i < 40 && (a.partida.GetVueltaActual() < antes + 150 || b.partida.GetVueltaActual() < antes + 150);
         ++i)
        frames(50);
    // Asserted and not just expected, because the tables are dereferenced from here on.
    ASSERT_NE(a.sesion.GetTabla(), nullptr) << "the host left the game";
    ASSERT_NE(b.sesion.GetTabla(), nullptr) << "the honest player left the game";
    EXPECT_FALSE(a.sesion.GetTabla()->IsSesionPerdida());
    EXPECT_FALSE(a.partida.IsFuera());
    EXPECT_FALSE(b.partida.IsFuera());
    EXPECT_GE(a.partida.GetVueltaActual(), antes + 150);
    EXPECT_GE(b.partida.GetVueltaActual(), antes + 150);
    for (EntornoRed::CMaquina* m : {&a, &b}) {
        EXPECT_FALSE(m->partida.IsDesincronizado());
        // A count of zero loads shows that the forged load request was not carried out.
        EXPECT_EQ(m->juego.cargas, 0);
        EXPECT_EQ(m->sesion.GetTabla()->GetNumFuera(), 1);
        EXPECT_TRUE(m->sesion.GetTabla()->GetFueraPorIndice(2)) << "the hostile machine is the one let go";
        for (uint32_t o : m->juego.aplicadas)
            EXPECT_NE(o & 0xfff00000, 0xbad00000u);
    }
    // One machine may be some turns ahead of the other, so only the part that both have run is
    // compared.
    const size_t n = std::min(a.juego.porTick.size(), b.juego.porTick.size());
    // Without this lower bound a very short history would pass, since std::equal over zero
    // elements is true.
    EXPECT_GE(n, size_t(antes + 100));
    EXPECT_TRUE(
        std::equal(a.juego.porTick.begin(), a.juego.porTick.begin() + long(n), b.juego.porTick.begin()));
    // Equal states could still hide orders applied differently, so the orders are compared as
    // well, value by value and in sequence.
    const size_t k = std::min(a.juego.aplicadas.size(), b.juego.aplicadas.size());
    EXPECT_TRUE(std::equal(a.juego.aplicadas.begin(), a.juego.aplicadas.begin() + long(k),
                           b.juego.aplicadas.begin()));
}
