// Connections that re-make themselves as soon as the host lets them go, from another process on
// 127.0.0.1, over ENet: they never greet, and there are more of them than the host has room for. The
// honest machines that join meanwhile must still get in.
#include "Plataforma/Red/EnlaceRed.h"
#include "Plataforma/Red/SesionRed.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

using plat::CSesionRed;

namespace {

using Reloj = std::chrono::steady_clock;

// The other process: `n` ENet hosts that connect to the port, never send a byte, and connect again the
// moment they are cut, for `segundos`.
[[noreturn]] void Reconecta(uint16_t puerto, int n, int segundos) {
    enet_initialize();
    ENetAddress dir{};
    enet_address_set_host(&dir, "127.0.0.1");
    dir.port = puerto;
    std::vector<ENetHost*> hosts;
    for (int i = 0; i < n; ++i)
        if (ENetHost* h = enet_host_create(nullptr, 1, 1, 0, 0)) {
            enet_host_connect(h, &dir, 1, 0);
            hosts.push_back(h);
        }
    const auto fin = Reloj::now() + std::chrono::seconds(segundos);
    while (Reloj::now() < fin) {
        for (ENetHost* h : hosts) {
            ENetEvent e;
            while (enet_host_service(h, &e, 0) > 0) {
                if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
                if (e.type == ENET_EVENT_TYPE_DISCONNECT) enet_host_connect(h, &dir, 1, 0);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    _exit(0);
}

} // namespace

TEST(ReconexionesHostiles, ConnectionsThatRemakeThemselvesKeepNoHonestMachineOut) {
    CSesionRed host(plat::CreaEnlaceENet());
    uint16_t puerto = 0;
    for (uint16_t p = 28300; p < 28400 && !puerto; ++p)
        if (host.Crea(p, u"S", u"H", 0) == 0) puerto = p;
    ASSERT_NE(puerto, 0);
    host.SetMaxJugadores(3);
    // More connections than the host's link has places for, players and greeting room together.
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) Reconecta(puerto, 2 * CSesionRed::MAX_JUGADORES + 6, 40);
    auto bombea = [&](std::vector<CSesionRed*> sesiones, std::chrono::milliseconds tiempo) {
        const auto fin = Reloj::now() + tiempo;
        while (Reloj::now() < fin) {
            for (CSesionRed* s : sesiones) {
                plat::CMensajeSesion m;
                while (s->Recibe(&m)) {
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    // The silent connections take every place first, and come back as soon as they are let go.
    bombea({&host}, std::chrono::milliseconds(2 * CSesionRed::ESPERA_SALUDO_MS));
    // Two honest machines join, as a lobby does: each waits 20 s for the host's welcome.
    CSesionRed a(plat::CreaEnlaceENet()), b(plat::CreaEnlaceENet());
    ASSERT_EQ(a.Une("127.0.0.1", puerto, u"A"), 0);
    ASSERT_EQ(b.Une("127.0.0.1", puerto, u"B"), 0);
    const auto fin = Reloj::now() + std::chrono::seconds(20);
    while (Reloj::now() < fin && (a.GetEstado() == CSesionRed::UNIENDO || b.GetEstado() == CSesionRed::UNIENDO))
        bombea({&host, &a, &b}, std::chrono::milliseconds(50));
    kill(hijo, SIGKILL);
    waitpid(hijo, nullptr, 0);
    EXPECT_EQ(a.GetEstado(), CSesionRed::ABIERTA) << "the re-made connections kept an honest machine out";
    EXPECT_EQ(b.GetEstado(), CSesionRed::ABIERTA) << "the re-made connections kept an honest machine out";
    EXPECT_EQ(host.GetJugadores().size(), 3u);
}
