// A third machine in a process of its own, over ENet on 127.0.0.1, in a game with a host and a player
// in the test's process, holds back its orders turn after turn: the host lets it go at its bound, as in
// one process, and the others play on in step.
#include "EntornoRed.h"
#include "PeerHostil.h"
#include "ProgramaHostil.h"

#include "Plataforma/Red/EnlaceRed.h"

#include <algorithm>

namespace {

constexpr int32_t kColchon = 2;

double Segundos(int64_t desde) {
    return double(plat::GetContador() - desde) / double(plat::GetFrecuenciaContador());
}

// This machine's game is over or its session lost: the host let it go.
bool Dejado(EntornoRed::CMaquina& c) {
    return c.partida.IsFuera() || !c.sesion.GetTabla() || c.sesion.GetTabla()->IsSesionPerdida();
}

// The third machine: it joins, starts its game with the others and plays it. At the word 'r' it holds
// its orders back for `retencion` seconds (its link kept up); once let go it ends with status 5.
[[noreturn]] void Tercero(uint16_t puerto, int orden, double retencion) {
    EntornoRed::CMaquina c;
    if (c.sesion.Init(plat::CreaEnlaceENet()) != 0 || c.sesion.UneSesion("127.0.0.1", puerto, u"TERCERO") != 0)
        _exit(2);
    for (int i = 0; i < 10000 && !(c.sesion.GetTabla() && c.sesion.GetTabla()->GetNumJugadores() == 3); ++i) {
        c.sesion.RecibeMensajes();
        Espera();
    }
    if (!c.sesion.GetTabla()) _exit(2);
    c.partida.Init(&c.sesion, &c.juego);
    c.partida.SetColchon(kColchon);
    c.partida.Start();
    for (int64_t inicio = plat::GetContador(); Segundos(inicio) < 200.0;) {
        char p = 0;
        if (read(orden, &p, 1) == 1) {
            if (p == 'r')
                for (int64_t desde = plat::GetContador(); Segundos(desde) < retencion && !Dejado(c);) {
                    c.sesion.RecibeMensajes();
                    Espera();
                }
        }
        if (Dejado(c)) _exit(5);
        c.partida.Run();
        Espera();
    }
    _exit(3);
}

class HonestoProcesos : public ProgramaHostil {
protected:
    // Host and player here, the third in its process; every game started.
    void Juntos(uint16_t desde, double retencion) {
        const uint16_t puerto = AbreSesionENet(a, b, desde);
        ASSERT_NE(puerto, 0);
        ASSERT_TRUE(EsperaJugadores(a, b, 2));
        LanzaProceso([puerto, retencion](int orden) { Tercero(puerto, orden, retencion); });
        ASSERT_TRUE(EsperaJugadores(a, b, 3));
        for (EntornoRed::CMaquina* m : {&a, &b}) {
            m->partida.Init(&m->sesion, &m->juego);
            m->partida.SetColchon(kColchon);
        }
        a.partida.Start();
        b.partida.Start();
    }
    void Dile(char c) { ASSERT_EQ(write(m_orden, &c, 1), 1); }
    // The third's status once it ended.
    int Fin() {
        int estado = 0;
        if (waitpid(m_hijo, &estado, 0) != m_hijo) return -1;
        m_hijo = -1;
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    }
    bool Fuera(EntornoRed::CMaquina& m) { return m.sesion.GetTabla() && m.sesion.GetTabla()->GetFueraPorIndice(2); }
    // Frames of both machines here for about `s` seconds, or until `basta` says so.
    template <class F> void Juega(double s, F basta) {
        for (int64_t desde = plat::GetContador(); Segundos(desde) < s && !basta();) {
            if (++frame % 3 == 0) a.juego.Ordena(0x01000000 | frame);
            if (frame % 4 == 0) b.juego.Ordena(0x02000000 | frame);
            a.partida.Run();
            b.partida.Run();
            Espera();
        }
    }
    void Juega(double s) {
        Juega(s, [] { return false; });
    }
    void EnPaso() {
        for (EntornoRed::CMaquina* m : {&a, &b}) {
            EXPECT_FALSE(m->partida.IsFuera());
            EXPECT_FALSE(m->partida.IsDesincronizado());
        }
        const size_t k = std::min(a.juego.porTick.size(), b.juego.porTick.size());
        EXPECT_TRUE(std::equal(a.juego.porTick.begin(), a.juego.porTick.begin() + long(k), b.juego.porTick.begin()));
    }
    EntornoRed::CMaquina a, b;
    uint32_t frame = 0;
};

} // namespace

// Orders held 21 s twice, each time under the no-answer time: what the host waited past the waiting
// notice adds up to it at the second hold, and the third player is let go; the others play on in step.
TEST_F(HonestoProcesos, OrdersHeldBackTurnAfterTurnLetThePlayerGo) {
    Juntos(28310, 21.0);
    Juega(2.0); // past the grace turns of the start
    ASSERT_GT(a.partida.GetVueltaActual(), 25);
    Dile('r');
    Juega(21.5);
    EXPECT_FALSE(Fuera(a)) << "let go at the first hold";
    Dile('r');
    const int32_t antes = a.partida.GetVueltaActual();
    Juega(30.0, [&] { return Fuera(a) && Fuera(b) && b.partida.GetVueltaActual() > antes + 100; });
    EXPECT_TRUE(Fuera(a)) << "the late player was not let go";
    EXPECT_TRUE(Fuera(b));
    EXPECT_GT(b.partida.GetVueltaActual(), antes + 100);
    EnPaso();
    EXPECT_EQ(Fin(), 5) << "the third machine's game went on";
}
