// The network game data: owners at mission load by slot and by name, the flags in play, the game
// type's settings and options, visited scenarios, and whose units are whose with and without a game.
#include "../Juego/Intendencia/EntornoGuion.h"

#include "Red/CPropietariosRed.h"

namespace {

class PropietariosRed : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        ASSERT_TRUE(CargaDemo());
        p.Init();
    }
    void TearDown() override {
        p.Reset();
        EntornoGuion::TearDown();
    }
    CPropietariosRed p;
};

} // namespace

TEST_F(PropietariosRed, OwnersAtLoadComeFromTheTeamPlacesAndTheNamesAndFlagsInPlayFromTheTeams) {
    CMundo* mundo = GetMundo();
    ASSERT_GE(mundo->GetNumManejables(), 2);
    CPropietariosRed::CEquipo equipos[4];
    for (auto& e : equipos)
        for (int32_t k = 0; k < CPropietariosRed::VALORES_EQUIPO; ++k)
            e.valores[k] = k < 6 ? -1 : 0;
    equipos[0].valores[0] = 0x10;
    equipos[0].valores[1] = 0x11;
    equipos[2].valores[0] = 0x12;
    p.SetEquipos(equipos);
    EXPECT_EQ(p.GetAjuste(CPropietariosRed::AJ_EQUIPOS), 2);
    p.SetRed(true);
    p.SetPropiedad(true);
    p.jugadorLocal = [] { return 0x11; };
    p.indiceJugador = [](int32_t id) { return id - 0x10; };
    // SOLDADO_1 holds place 0 of his side's team, SOLDADO_2 place 1; nothing else has a place.
    p.ranuraRed = [](const CBicho* b) { return std::string(b->GetNombre()) == "SOLDADO_1" ? 0 : 1; };
    p.SetTipoPartida(1);
    p.SetAjuste(CPropietariosRed::AJ_BANDERAS, -1);
    p.banderasPorEquipo = [] { return 3; };
    p.numFuera = [] { return 0; };
    p.AsignaPropietarios();
    EXPECT_EQ(p.GetPropietario("SOLDADO_1"), 0x10);
    EXPECT_EQ(p.GetPropietario("SOLDADO_2"), 0x11);
    EXPECT_FALSE(p.IsBichoMio("SOLDADO_1"));
    EXPECT_TRUE(p.IsBichoMio("SOLDADO_2"));
    EXPECT_TRUE(p.IsBichoMio("NADIE")) << "a name no unit has counts as the local player's";
    EXPECT_EQ(p.GetPropietario("NADIE"), -1);
    // Game type 1 gives 3 x 2 / 2 + 1, every other type 3 x 2 + 2 (two teams, none out).
    EXPECT_EQ(p.GetAjuste(CPropietariosRed::AJ_BANDERAS), 4);
    p.SetTipoPartida(0);
    p.AsignaPropietarios();
    EXPECT_EQ(p.GetAjuste(CPropietariosRed::AJ_BANDERAS), 8);
    p.SetAjuste(CPropietariosRed::AJ_EQUIPOS, 3);
    p.SetTipoPartida(1);
    p.AsignaPropietarios();
    EXPECT_EQ(p.GetAjuste(CPropietariosRed::AJ_BANDERAS), 5);
    p.SetTipoPartida(0);
    p.AsignaPropietarios();
    EXPECT_EQ(p.GetAjuste(CPropietariosRed::AJ_BANDERAS), 11);
    // Outside a network game only the array is made.
    p.SetRed(false);
    p.AllocPropietarios(0);
    EXPECT_EQ(p.GetNumPropietarios(), 2);
    p.AllocPropietarios(200);
    EXPECT_EQ(p.GetNumPropietarios(), 2) << "200 units or more get no new array";
}

TEST(PropietariosRedNombres, TheRunTimeUnitsNameCarriesItsPlayersNumber) {
    const struct {
        const char* nombre;
        int32_t numero;
    } casos[] = {{"13MPJUG0313", 3}, {"13MPJUG1213", 12},  {"13MPJUG03", -1},
                 {"13MPJUG0314", -1}, {"SOLDADO_1", -1},  {"13MPJUGxx13", -1}, {nullptr, -1},
                 {"13MPJUG011300002", 1}}; // a crowd unit: its counter follows
    for (const auto& c : casos)
        EXPECT_EQ(LeeNumeroJugadorRed(c.nombre), c.numero) << (c.nombre ? c.nombre : "null");
}

TEST_F(PropietariosRed, WithoutOwnershipTheSideDecidesAndTheSettingsFollowTheGameType) {
    p.SetBandoLocal(0);
    EXPECT_TRUE(p.IsBichoMio("SOLDADO_1"));
    EXPECT_FALSE(p.IsBichoMio("CENTINELA")) << "another side";
    EXPECT_FALSE(p.IsBichoMio("CAJA_1")) << "not a controllable unit";
    EXPECT_FALSE(p.IsBichoMio("NADIE"));
    p.SetTipoPartida(4);
    EXPECT_EQ(p.GetAjuste(CPropietariosRed::AJ_LIMITE), 15000);
    p.SetOpciones(0x0100);
    EXPECT_EQ(p.GetAjuste(CPropietariosRed::AJ_TIPO), 1);
    EXPECT_EQ(p.GetAjuste(CPropietariosRed::AJ_LIMITE), -1);
    p.SetOpciones(0x0004 | 0x0010 | 0x0020 | 0x0800);
    EXPECT_EQ(p.GetOpciones(), 0x0004 | 0x0010 | 0x0020 | 0x0800);
    ASSERT_EQ(p.AllocVisitados(), 0);
    p.SetVisitado(1);
    p.SetVisitado(99);
    EXPECT_TRUE(p.IsVisitado(1));
    EXPECT_FALSE(p.IsVisitado(0));
    EXPECT_FALSE(p.IsVisitado(99));
    EXPECT_FALSE(p.IsVisitado(-1));
}
