// The unit choice after the settings: the host's rules for two-team claims and crowd purchases, and
// both flows over loopback from the settings to the start.
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"
#include "Red/CSesionDirectPlay.h"
#include "Red/CTablaJugadoresRed.h"
#include "Red/CVestibuloRed.h"

#include "Plataforma/Red/EnlaceRed.h"
#include "Plataforma/Reloj.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Lugares = std::array<int32_t, CVestibuloRed::NUM_LUGARES>;
constexpr int32_t A = 0x10, B = 0x11, C = 0x12;

Lugares Tabla(std::initializer_list<int32_t> primeros) {
    Lugares l;
    l.fill(-1);
    size_t i = 0;
    for (int32_t id : primeros)
        l[i++] = id;
    return l;
}

} // namespace

TEST(LugaresVestibulo, TheHostSettlesEachClaimByTheTeamRules) {
    struct Caso {
        const char* que;
        Lugares antes;
        int32_t quien, lugar;
        bool cambia;
        int32_t titular; // the slot's holder after
    };
    const Caso casos[] = {
        {"a free slot is taken", Tabla({}), A, 3, true, A},
        {"one's own slot is given back", Tabla({A}), A, 0, true, -1},
        {"a player of team 1 cannot claim in team 2", Tabla({A}), A, 7, false, -1},
        {"B takes from A when A holds two more than him", Tabla({A, A, A, B}), B, 0, true, B},
        {"B cannot take from A with A only one ahead", Tabla({A, A, B}), B, 0, false, A},
        {"a slot outside the twelve changes nothing", Tabla({}), A, 12, false, -1},
        {"nobody's claim changes nothing", Tabla({}), -1, 2, false, -1},
    };
    for (const Caso& c : casos) {
        Lugares l = c.antes;
        EXPECT_EQ(CVestibuloRed::AplicaPeticionLugar(&l, c.quien, c.lugar), c.cambia) << c.que;
        if (c.lugar >= 0 && c.lugar < 12) {
            EXPECT_EQ(l[size_t(c.lugar)], c.titular) << c.que;
        }
    }
}

TEST(ChusmasVestibulo, PurchasesReturnsAndReadinessFollowTheCreditsAndTheReadyFlag) {
    auto Estado = [] {
        CamposRed::CChusmas c;
        c.jugador[0] = A;
        c.creditos[0] = 7;
        c.jugador[1] = B;
        c.creditos[1] = 25;
        return c;
    };
    CamposRed::CChusmas c = Estado();
    // A bazooka (8) with 7 credits changes nothing; a rifle (3) is bought.
    EXPECT_FALSE(CVestibuloRed::AplicaPeticionChusma(&c, CMensajeRed::COMPRAR_UNIDAD, A, 7, 25));
    EXPECT_TRUE(CVestibuloRed::AplicaPeticionChusma(&c, CMensajeRed::COMPRAR_UNIDAD, A, 2, 25));
    EXPECT_EQ(c.creditos[0], 4);
    EXPECT_EQ(c.unidades[2][0], 1);
    // Returning a kind with none bought changes nothing; returning the rifle gives its cost back.
    EXPECT_FALSE(CVestibuloRed::AplicaPeticionChusma(&c, CMensajeRed::DEVOLVER_UNIDAD, A, 0, 25));
    EXPECT_TRUE(CVestibuloRed::AplicaPeticionChusma(&c, CMensajeRed::DEVOLVER_UNIDAD, A, 2, 25));
    EXPECT_EQ(c.creditos[0], 7);
    EXPECT_EQ(c.unidades[2][0], 0);
    // A ready player buys and returns nothing.
    EXPECT_TRUE(CVestibuloRed::AplicaPeticionChusma(&c, CMensajeRed::TERMINADO, A, -1, 25));
    EXPECT_EQ(c.terminado[0], 1);
    EXPECT_FALSE(CVestibuloRed::AplicaPeticionChusma(&c, CMensajeRed::COMPRAR_UNIDAD, A, 0, 25));
    // Clearing all gives the mission's credits back; it touches only the sender's slot.
    CVestibuloRed::AplicaPeticionChusma(&c, CMensajeRed::COMPRAR_UNIDAD, B, 7, 25);
    EXPECT_TRUE(CVestibuloRed::AplicaPeticionChusma(&c, CMensajeRed::BORRAR_TODO, B, -1, 25));
    EXPECT_EQ(c.creditos[1], 25);
    EXPECT_EQ(c.unidades[7][1], 0);
    EXPECT_EQ(c.terminado[0], 1);
    // A player without a slot and a kind outside 0-7 change nothing.
    EXPECT_FALSE(CVestibuloRed::AplicaPeticionChusma(&c, CMensajeRed::COMPRAR_UNIDAD, C, 0, 25));
    EXPECT_FALSE(CVestibuloRed::AplicaPeticionChusma(&c, CMensajeRed::COMPRAR_UNIDAD, B, 8, 25));
    EXPECT_FALSE(CVestibuloRed::AplicaPeticionChusma(&c, CMensajeRed::COMPRAR_UNIDAD, B, -1, 25));
}

namespace {

struct CMaquina {
    CSesionDirectPlay sesion;
    CPartidaRed partida;
    CVestibuloRed vestibulo;
    int32_t empezadas = 0;
};

class UnidadesVestibulo : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetReloj(&reloj);
        red = plat::CreaRedLocal();
        GetPropietariosRed().Reset();
    }
    void TearDown() override {
        plat::SetReloj(nullptr);
        GetPropietariosRed().Reset();
    }
    CMaquina& Nueva() {
        maquinas.push_back(std::make_unique<CMaquina>());
        CMaquina& m = *maquinas.back();
        EXPECT_EQ(m.vestibulo.Init(&m.sesion, &m.partida, 7), 0);
        m.vestibulo.fabrica = [this] { return plat::CreaEnlaceLocal(red); };
        m.vestibulo.empieza = [&m](const CamposRed::CEmpezar&, const std::array<int32_t, 4>&) { ++m.empezadas; };
        return m;
    }
    void Bombea(int veces = 10) {
        for (int i = 0; i < veces; ++i) {
            for (auto& m : maquinas)
                m->vestibulo.Update();
            reloj.Avanza(40000);
        }
    }
    // A host and a player in the settings; the host's arrows set the game kind, then everyone moves on.
    void Prepara(int32_t ajuste) {
        CMaquina& h = Nueva();
        ASSERT_EQ(h.vestibulo.Conecta("127.0.0.1:9701"), CVestibuloRed::OK);
        ASSERT_EQ(h.vestibulo.Crea(u"ANA"), CVestibuloRed::OK);
        CMaquina& j = Nueva();
        ASSERT_EQ(j.vestibulo.Conecta("127.0.0.1:9701"), CVestibuloRed::OK);
        Bombea();
        ASSERT_EQ(j.vestibulo.Une(0, u"BEA"), CVestibuloRed::OK);
        Bombea();
        h.vestibulo.CambiaAjuste(ajuste, true);
        Bombea();
        EXPECT_EQ(j.vestibulo.GetAjustes().Get(ajuste), 1);
        ASSERT_EQ(h.vestibulo.ConfirmaDatos(), CVestibuloRed::OK);
        Bombea();
    }
    CMaquina& M(size_t i) { return *maquinas[i]; }
    int32_t Id(size_t i) { return M(i).sesion.GetJugadorLocal(); }

    plat::CRelojManual reloj;
    std::shared_ptr<plat::CRedLocal> red;
    std::vector<std::unique_ptr<CMaquina>> maquinas;
};

} // namespace

TEST_F(UnidadesVestibulo, TwoTeamsClaimTheirUnitsThroughTheHostAndStartOnceAllAreHeld) {
    Prepara(CAjustesVestibulo::EQUIPOS);
    for (auto& m : maquinas) {
        ASSERT_EQ(m->vestibulo.GetFase(), CVestibuloRed::UNIDADES);
        EXPECT_EQ(m->vestibulo.GetTipoUnidades(), CVestibuloRed::DOS_EQUIPOS);
    }
    for (int32_t i = 0; i < 6; ++i) {
        M(0).vestibulo.PideLugar(i);
        M(1).vestibulo.PideLugar(6 + i);
    }
    // The guest's claim in the host's team is refused.
    M(1).vestibulo.PideLugar(0);
    Bombea();
    for (auto& m : maquinas)
        for (int32_t i = 0; i < 12; ++i)
            EXPECT_EQ(m->vestibulo.GetLugares()[size_t(i)], Id(i < 6 ? 0 : 1)) << i;
    EXPECT_EQ(M(1).vestibulo.Empieza(), CVestibuloRed::NO_PUEDE);
    M(0).vestibulo.PideLugar(5);
    Bombea();
    EXPECT_EQ(M(0).vestibulo.Empieza(), CVestibuloRed::UNIDAD_LIBRE);
    M(0).vestibulo.PideLugar(5);
    Bombea();
    ASSERT_EQ(M(0).vestibulo.Empieza(), CVestibuloRed::OK);
    Bombea();
    for (auto& m : maquinas)
        EXPECT_EQ(m->empezadas, 1);
    // The teams become the sides' owners, the local side each player's team.
    M(1).vestibulo.LlenaPropietarios();
    EXPECT_EQ(GetPropietariosRed().GetEquipo(1).valores[0], Id(1));
    EXPECT_EQ(GetPropietariosRed().GetEquipo(0).valores[5], Id(0));
    EXPECT_EQ(GetPropietariosRed().GetBandoLocal(), 1);
}

TEST_F(UnidadesVestibulo, CrowdsAreBoughtThroughTheHostWhoStartsOnceEveryoneIsReady) {
    Prepara(CAjustesVestibulo::MODO);
    for (auto& m : maquinas)
        ASSERT_EQ(m->vestibulo.GetTipoUnidades(), CVestibuloRed::CHUSMAS);
    ASSERT_EQ(M(0).vestibulo.GetRanuraChusmaLocal(), 0);
    ASSERT_EQ(M(1).vestibulo.GetRanuraChusmaLocal(), 1);
    const int32_t creditos = M(1).vestibulo.GetCreditosMision();
    // The guest spends all but one credit and cannot be ready yet; the host can't start before him.
    for (int32_t n = 0; n < creditos / 8; ++n)
        M(1).vestibulo.Compra(7);
    for (int32_t n = 0; n < creditos % 8 - 1; ++n)
        M(1).vestibulo.Compra(0);
    Bombea();
    EXPECT_EQ(M(1).vestibulo.GetChusmas().creditos[1], 1);
    EXPECT_EQ(M(0).vestibulo.GetChusmas().unidades[7][1], creditos / 8);
    EXPECT_EQ(M(1).vestibulo.Listo(), CVestibuloRed::CON_CREDITOS);
    M(1).vestibulo.Compra(0);
    for (int32_t n = 0; n < creditos; ++n)
        M(0).vestibulo.Compra(0);
    Bombea(20);
    ASSERT_EQ(M(0).vestibulo.Listo(), CVestibuloRed::OK);
    Bombea(20);
    EXPECT_EQ(M(0).vestibulo.Empieza(), CVestibuloRed::NO_LISTOS);
    ASSERT_EQ(M(1).vestibulo.Listo(), CVestibuloRed::OK);
    // A ready player's purchases are refused by the host.
    M(1).vestibulo.Devuelve(7);
    Bombea(20);
    EXPECT_EQ(M(0).vestibulo.GetChusmas().unidades[7][1], creditos / 8);
    ASSERT_EQ(M(0).vestibulo.Empieza(), CVestibuloRed::OK);
    Bombea();
    for (auto& m : maquinas)
        EXPECT_EQ(m->empezadas, 1);
    // The crowds go into the ownership data by slot, as class names and counts.
    M(1).vestibulo.LlenaPropietarios();
    const CPropietariosRed::CChusma& c = GetPropietariosRed().GetChusma(1);
    EXPECT_EQ(c.jugador, Id(1));
    EXPECT_STREQ(c.entradas[7].clase, "CHUSMABAZOKERO");
    EXPECT_EQ(c.entradas[7].cuenta, creditos / 8);
    EXPECT_EQ(GetPropietariosRed().GetBandoLocal(), 1);
}
