// Side relations and per-side switches.
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"

#include <gtest/gtest.h>

namespace {

// The relation table, the side switches and the network owner function are global. Each test may
// change them, so all three are put back afterwards; otherwise a later test would start from
// altered sides.
class Bandos : public ::testing::Test {
protected:
    void TearDown() override {
        ResetRelacionBandos();
        ClearFlagsBandos();
        SetPropietarioRed(nullptr);
    }
};

TEST_F(Bandos, DefaultTableAsTabulated) {
    struct Caso {
        int32_t a, b;
        bool amigo, enemigo;
    } casos[] = {
        {0, 0, true, false},  {0, 2, false, true},  {2, 0, false, true},  {2, 2, true, false},
        {4, 0, false, false}, {0, 4, false, false}, {4, 4, false, false}, {1, 0, false, false},
        {0, 1, false, false}, {3, 3, false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(IsBandoAmigo(c.a, c.b), c.amigo) << c.a << "," << c.b;
        EXPECT_EQ(IsBandoEnemigo(c.a, c.b), c.enemigo) << c.a << "," << c.b;
    }
    // Neutral and no relation both answer false to the friend and enemy questions, so only the
    // relation itself tells them apart.
    EXPECT_EQ(GetRelacionBandos(4, 2), RELACION_NEUTRAL);
    EXPECT_EQ(GetRelacionBandos(1, 1), RELACION_NINGUNA);
}

TEST_F(Bandos, AMissionTableNeedNotBeSymmetricAndTheAskingSideDecides) {
    int32_t tabla[NUM_BANDOS][NUM_BANDOS] = {};
    for (auto& fila : tabla)
        for (int32_t& v : fila)
            v = RELACION_NINGUNA;
    // The row is the side that asks and the column the side asked about: 0 sees 1 as an enemy
    // while 1 sees 0 as a friend.
    tabla[0][1] = RELACION_ENEMIGO;
    tabla[1][0] = RELACION_AMIGO;
    SetRelacionBandos(tabla);
    EXPECT_TRUE(IsBandoEnemigo(0, 1));
    EXPECT_TRUE(IsBandoAmigo(1, 0));
    // Sides 0 and 2 are enemies in the default table, so this shows that the mission's table
    // replaces it whole instead of adding to it.
    EXPECT_FALSE(IsBandoEnemigo(0, 2));
}

TEST_F(Bandos, UnitTestsFollowSidesDisguisesAndSwitches) {
    CBicho aliado, aleman;
    ASSERT_EQ(aliado.Init("A", "ALIADO", nullptr), 0);
    ASSERT_EQ(aleman.Init("B", "ALEMAN", nullptr), 0);
    EXPECT_TRUE(IsBichoEnemigo(&aliado, &aleman));
    EXPECT_TRUE(IsBichoEnemigoActual(&aliado, &aleman));
    // A disguise changes the side a unit counts for, not its side.
    aliado.SetBandoActual(2);
    EXPECT_TRUE(IsBichoEnemigo(&aliado, &aleman));
    EXPECT_FALSE(IsBichoEnemigoActual(&aliado, &aleman));
    EXPECT_FALSE(IsMismoBando(&aliado, &aleman));
    EXPECT_TRUE(IsMismoBando(&aliado, &aliado));
    // A null unit on either side, or on both, gets a plain no from every one of these questions.
    for (bool r : {IsBichoAmigo(nullptr, &aleman), IsBichoEnemigo(&aliado, nullptr),
                   IsBichoEnemigoActual(nullptr, nullptr), IsBandoConFlagJuego(nullptr),
                   IsBandoCiego(nullptr), IsManejableDeJugadorRed(nullptr)})
        EXPECT_FALSE(r);

    EXPECT_FALSE(IsBandoConFlagJuego(&aliado));
    SetFlagBando(FLAG_BANDO_MANEJABLES, 0, true);
    EXPECT_FALSE(IsBandoConFlagJuego(&aliado)); // the second set is for controllable units only
    aliado.SetTipoObjeto(TPB_MANEJABLE, nullptr);
    EXPECT_TRUE(IsBandoConFlagJuego(&aliado));
    // aliado still wears the disguise of side 2 here, yet it is not blind: the switch goes by the
    // real side. aleman was never made controllable, so this switch does not need that type.
    SetFlagBando(FLAG_BANDO_CIEGO, 2, true);
    EXPECT_TRUE(IsBandoCiego(&aleman));
    EXPECT_FALSE(IsBandoCiego(&aliado));

    // Outside a network game no unit is a network player's.
    EXPECT_FALSE(IsManejableDeJugadorRed(&aliado));
    // The function says yes to every unit, but aleman, which is not of the controllable type,
    // still gets a no. The owner function alone does not decide.
    SetPropietarioRed([](const CBicho*) { return true; });
    EXPECT_TRUE(IsManejableDeJugadorRed(&aliado));
    EXPECT_FALSE(IsManejableDeJugadorRed(&aleman));
}

} // namespace
