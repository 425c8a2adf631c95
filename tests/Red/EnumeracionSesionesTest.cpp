// The session list: a host is asked about its session without being joined; the list shows what it
// says (its name cut to the list's width), a dead address or a malformed answer is given up, and the
// list never grows past its bound.
#include "Red/CSesionDirectPlay.h"

#include "Plataforma/Red/EnlaceRed.h"
#include "Plataforma/Red/EnumeradorSesiones.h"
#include "Plataforma/Reloj.h"

#include <gtest/gtest.h>

namespace {

class EnumeracionSesiones : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetReloj(&reloj);
        red = plat::CreaRedLocal();
    }
    void TearDown() override { plat::SetReloj(nullptr); }
    std::unique_ptr<CSesionDirectPlay> Host(uint16_t puerto, const std::u16string& nombre) {
        auto h = std::make_unique<CSesionDirectPlay>();
        EXPECT_EQ(h->Init(plat::CreaEnlaceLocal(red)), 0);
        EXPECT_EQ(h->CreaSesion(puerto, nombre, u"ANFITRION", 0x5150), 0);
        return h;
    }
    void Bombea(CSesionDirectPlay& buscador, std::vector<CSesionDirectPlay*> hosts) {
        for (int i = 0; i < 8; ++i) {
            buscador.UpdateEnumeracion();
            buscador.RecibeMensajes();
            for (CSesionDirectPlay* h : hosts)
                h->RecibeMensajes();
        }
    }
    plat::CRelojManual reloj;
    std::shared_ptr<plat::CRedLocal> red;
};

} // namespace

TEST_F(EnumeracionSesiones, AHostIsListedWithoutBeingJoinedAndTheListedSessionCanBeJoined) {
    const std::u16string largo = u"(UNA PARTIDA CON UN NOMBRE MUY LARGO)";
    auto h = Host(9400, largo);
    h->SetMaxJugadores(4);
    CSesionDirectPlay b;
    ASSERT_EQ(b.Init(plat::CreaEnlaceLocal(red)), 0);
    b.SetFabricaEnlaces([this] { return plat::CreaEnlaceLocal(red); });
    ASSERT_EQ(b.EnumSesiones("", 9400), 0);
    // A machine that takes the connection and never answers.
    auto mudo = plat::CreaEnlaceLocal(red);
    ASSERT_EQ(mudo->Escucha(9401, 4), 0);
    ASSERT_EQ(b.EnumSesiones("", 9401), 0);
    Bombea(b, {h.get()});
    ASSERT_EQ(b.GetNumSesiones(), 1);
    CSesionDirectPlay::CSesionRegistro r;
    ASSERT_EQ(b.GetSesion(0, &r), 0);
    EXPECT_EQ(r.nombre, largo.substr(0, 32));
    EXPECT_EQ(r.jugadores, 1);
    EXPECT_EQ(r.maxJugadores, 4);
    EXPECT_EQ(r.unible, 1);
    EXPECT_EQ(r.usuario2, 0x5150);
    EXPECT_EQ(b.GetSesion(1, &r), 1);
    EXPECT_EQ(b.GetSesion(-1, &r), 1);
    // The question left nobody in the host's session.
    EXPECT_EQ(h->GetTabla()->GetNumJugadores(), 1);
    // The silent one is given up once its time is past, so the search ends.
    EXPECT_TRUE(b.IsEnumerando());
    reloj.Avanza(int64_t(plat::CEnumeradorSesiones::ESPERA_MS) * 1000);
    b.UpdateEnumeracion();
    EXPECT_FALSE(b.IsEnumerando());
    // Joining from the list.
    ASSERT_EQ(b.UneSesionLista(0, u"J"), 0);
    Bombea(b, {h.get()});
    ASSERT_TRUE(b.IsAbierta());
    EXPECT_EQ(h->GetTabla()->GetNumJugadores(), 2);
    // A closed session is listed as such, and is not joined from the list.
    h->CierraEntrada();
    CSesionDirectPlay c;
    ASSERT_EQ(c.Init(plat::CreaEnlaceLocal(red)), 0);
    c.SetFabricaEnlaces([this] { return plat::CreaEnlaceLocal(red); });
    ASSERT_EQ(c.EnumSesiones("", 9400), 0);
    Bombea(c, {h.get(), &b});
    ASSERT_EQ(c.GetSesion(0, &r), 0);
    EXPECT_EQ(r.unible, 0);
    EXPECT_EQ(r.jugadores, 2);
    EXPECT_EQ(c.UneSesionLista(0, u"K"), 1);
}

TEST_F(EnumeracionSesiones, MalformedAnswersAreDroppedAndTheListIsBounded) {
    // A fake host that answers with a truncated description.
    auto falso = plat::CreaEnlaceLocal(red);
    ASSERT_EQ(falso->Escucha(9500, 4), 0);
    plat::CEnumeradorSesiones e([this] { return plat::CreaEnlaceLocal(red); });
    ASSERT_EQ(e.Consulta("", 9500), 0);
    for (int i = 0; i < 6; ++i) {
        e.Update();
        plat::CEventoEnlace ev;
        while (falso->Recibe(&ev))
            if (ev.tipo == plat::CEventoEnlace::DATOS) {
                const uint8_t corto[] = {'S', 40, 'A', 0};
                falso->Envia(ev.par, corto, sizeof(corto));
            }
    }
    EXPECT_TRUE(e.GetSesiones().empty());
    EXPECT_EQ(e.GetRechazadas(), 1u);
    EXPECT_FALSE(e.IsEnCurso());

    std::vector<std::unique_ptr<CSesionDirectPlay>> hosts;
    const size_t n = plat::CEnumeradorSesiones::MAX_SESIONES + 2;
    for (size_t i = 0; i < n; ++i) {
        hosts.push_back(Host(uint16_t(9600 + i), u"H"));
        if (e.Consulta("", uint16_t(9600 + i)) != 0) {
            // No more questions at once than the bound: the rest wait for the next round.
            EXPECT_GE(i, plat::CEnumeradorSesiones::MAX_CONSULTAS);
            for (int k = 0; k < 6; ++k) {
                e.Update();
                for (auto& h : hosts)
                    h->RecibeMensajes();
            }
            ASSERT_EQ(e.Consulta("", uint16_t(9600 + i)), 0);
        }
    }
    for (int k = 0; k < 6; ++k) {
        e.Update();
        for (auto& h : hosts)
            h->RecibeMensajes();
    }
    EXPECT_EQ(e.GetSesiones().size(), plat::CEnumeradorSesiones::MAX_SESIONES);
    EXPECT_EQ(e.GetRechazadas(), 1u + 2u);
}
