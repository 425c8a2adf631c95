// A hostile program of its own joins a game of two honest machines over ENet on 127.0.0.1 and, told by
// the test, claims a false checksum of its own turn or sends malformed chats to everyone. The host lets
// it go for what it did (not for its silence), at the bound the rules give, and the honest machines
// play on in step with no desync.
#include "EntornoRed.h"
#include "PeerHostil.h"
#include "ProgramaHostil.h"

#include "Plataforma/Red/EnlaceRed.h"

#include <algorithm>

namespace {

class HostilProcesos : public ProgramaHostil {
protected:
    // Host and honest player in a game of three with the hostile program, which has not played a turn.
    void Juntos(uint16_t desde, Accion accion) {
        const uint16_t puerto = AbreSesionENet(a, b, desde);
        ASSERT_NE(puerto, 0);
        ASSERT_TRUE(EsperaJugadores(a, b, 2));
        Lanza(puerto, std::move(accion));
        ASSERT_TRUE(EsperaJugadores(a, b, 3));
        inicio = plat::GetContador();
        for (EntornoRed::CMaquina* m : {&a, &b}) {
            m->partida.Init(&m->sesion, &m->juego);
            m->partida.SetColchon(kColchon);
        }
        a.partida.Start();
        b.partida.Start();
    }
    double Segundos() const {
        return double(plat::GetContador() - inicio) / double(plat::GetFrecuenciaContador());
    }
    bool Fuera(EntornoRed::CMaquina& m) { return m.sesion.GetTabla() && m.sesion.GetTabla()->GetFueraPorIndice(2); }
    // Frames of both honest machines for about `s` seconds, or until the hostile one is out on both
    // and the honest player has run `vueltas` turns.
    void Juega(double s, int32_t vueltas = INT32_MAX) {
        const double hasta = Segundos() + s;
        while (Segundos() < hasta && !(Fuera(a) && Fuera(b) && b.partida.GetVueltaActual() > vueltas)) {
            if (++frame % 3 == 0) a.juego.Ordena(0x01000000 | frame);
            if (frame % 4 == 0) b.juego.Ordena(0x02000000 | frame);
            a.partida.Run();
            b.partida.Run();
            Espera();
        }
    }
    // The hostile program was let go on both, long before a silent player would be, and the honest
    // machines played on in step.
    void SoloSaleElHostil() {
        EXPECT_TRUE(Fuera(a)) << "the host did not let the hostile program go";
        EXPECT_TRUE(Fuera(b));
        EXPECT_LT(Segundos(), 20.0) << "its silence, not what it sent, let it go";
        EXPECT_GT(b.partida.GetVueltaActual(), 100);
        for (EntornoRed::CMaquina* m : {&a, &b}) {
            EXPECT_FALSE(m->partida.IsFuera());
            EXPECT_FALSE(m->partida.IsDesincronizado());
            EXPECT_EQ(m->sesion.GetTabla()->GetNumFuera(), 1);
        }
        const size_t k = std::min(a.juego.porTick.size(), b.juego.porTick.size());
        EXPECT_TRUE(std::equal(a.juego.porTick.begin(), a.juego.porTick.begin() + long(k), b.juego.porTick.begin()));
        EXPECT_TRUE(Cortado());
    }
    static constexpr int32_t kColchon = 2;
    EntornoRed::CMaquina a, b;
    int64_t inicio = 0;
    uint32_t frame = 0;
};

} // namespace

// Its turn checksum, the first it may send (for the turn after the host's seeds), alone differs from
// the two honest machines' that agree: it is the one out of step, not the game.
TEST_F(HostilProcesos, ItsOwnFalseChecksumLetsItGoAndRaisesNoDesync) {
    Juntos(28210, [](CPeerHostil& h, int) {
        CMensajeRed m;
        m.SetTipo(CMensajeRed::SEND_CRC);
        m.SetTurno(kColchon);
        m.SetI32(5, int32_t(0xdeadbeef));
        m.SetI32(9, 0);
        h.Mensaje(CMensajeRed::ID_SERVIDOR, m);
    });
    Juega(0.5);
    Inunda();
    Juega(25.0, 100);
    SoloSaleElHostil();
}

// Each malformed chat to everyone counts once on the host, though it has the server's copy and its own:
// seven leave the sender in the game, the eighth lets it go.
TEST_F(HostilProcesos, MalformedChatsLetItGoAtTheEighthNotBefore) {
    Juntos(28250, [](CPeerHostil& h, int n) {
        CMensajeRed chat;
        chat.SetTipo(CMensajeRed::CHAT, 0, 0, 2 * 2 + 3);
        chat.SetU8(5, 'h');
        chat.SetU8(7, 'i');
        chat.SetU8(11, 7);
        for (int k = 0; k < (n == 0 ? int(CTablaJugadoresRed::MAX_MALFORMADOS) - 1 : 1); ++k)
            h.Mensaje(CMensajeRed::ID_TODOS, chat);
    });
    Juega(0.5);
    Inunda();
    Juega(2.0);
    EXPECT_FALSE(Fuera(a)) << "seven bad chats are not eight";
    Inunda();
    Juega(20.0, 100);
    SoloSaleElHostil();
}
