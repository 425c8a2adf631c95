// The interface item table, the element groups, the tool registries and the item tables.
#include "Interfaz/Mando/CAccionInterfazIr.h"
#include "Interfaz/Mando/CAccionInterfazMano.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Item 0 is the "not found" answer for an empty, unknown or null name, so real items start at 1.
// The last one is 174, which makes 0, 175 and -1 the values just outside the table.
TEST(TablaItems, NamesFindCaseInsensitivelyAndUnknownsGiveTheNeutralAnswers) {
    struct Caso {
        const char* nombre;
        int32_t item;
    } casos[] = {{"pistola", 1}, {"PISTOLA", 1}, {"mp_prev_scenario", 174},
                 {"CAMARA", 73}, {"", 0},        {"NADA", 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(FindItemInterfaz(c.nombre), c.item) << c.nombre;
    EXPECT_EQ(FindItemInterfaz(nullptr), 0);
    for (int32_t fuera : {0, 175, -1}) {
        EXPECT_STREQ(GetNombreItemInterfaz(fuera), "Desconocido");
        // Kind 0 is also the kind of real items, so a 0 here does not by itself prove that the
        // number was out of range.
        EXPECT_EQ(GetTipoItemInterfaz(fuera), 0);
    }
    EXPECT_EQ(FindGrupoInterfaz("grupo_global"), 5);
    EXPECT_EQ(FindGrupoInterfaz("GRUPO_PANELSUPIZQEX"), 9);
    EXPECT_EQ(FindGrupoInterfaz(""), 0);
    EXPECT_EQ(FindGrupoInterfaz("GRUPO_OTRO"), 0);
}

TEST(TablaItems, EveryNameIsUniqueAndTheKindsHaveTheirCounts) {
    // The kind indexes this array directly, so the count relies on kinds staying within 0 to 7.
    int32_t porTipo[8] = {};
    for (int32_t i = 1; i < NUM_ITEMS_INTERFAZ; ++i) {
        // Going from number to name and back exposes duplicates: two items sharing a name would
        // both resolve to one number, and the other would fail.
        EXPECT_EQ(FindItemInterfaz(GetNombreItemInterfaz(i)), i) << GetNombreItemInterfaz(i);
        ++porTipo[GetTipoItemInterfaz(i)];
    }
    // The eight counts add up to 174, one for each item from 1 to 174. Adding an item or changing
    // its kind means updating this list.
    const int32_t esperado[8] = {88, 22, 11, 6, 30, 5, 2, 10};
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(porTipo[t], esperado[t]) << "kind " << t;
    // Two fixed names tie kinds 4 and 7 to particular items, which the totals alone would not do.
    EXPECT_EQ(GetTipoItemInterfaz(FindItemInterfaz("ACTIVADOR_6")), 4);
    EXPECT_EQ(GetTipoItemInterfaz(FindItemInterfaz("BAZOOKA_EN_APOSTADO")), 7);
}

// The registries are global state, so they are filled before each test and the tools are freed
// after it.
class Registros : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RegisterHerramientasInterfaz(), 0);
        ASSERT_EQ(RegisterHerramientasMultiples(), 0);
        ASSERT_EQ(RegisterItemsSimples(), 0);
        ASSERT_EQ(RegisterItemsMultiples(), 0);
    }
    void TearDown() override {
        FreeHerramientasInterfaz();
        FreeHerramientasMultiples();
    }
};

TEST_F(Registros, SlotsOutsideOrEmptyGiveNoToolAndTheDefaultToolsAreInTheirs) {
    for (int32_t slot : {-1, 0, 14, 23, 88, 1000})
        EXPECT_EQ(GetHerramientaInterfaz(slot), nullptr) << slot;
    // dynamic_cast gives null for a null pointer as well as for a wrong type, so this checks both
    // that the slot is filled and what fills it.
    EXPECT_NE(dynamic_cast<CAccionInterfazIr*>(GetHerramientaInterfaz(HERRAMIENTA_IR)), nullptr);
    EXPECT_NE(dynamic_cast<CAccionInterfazMano*>(GetHerramientaInterfaz(HERRAMIENTA_MANO)), nullptr);
    EXPECT_TRUE(GetHerramientaInterfaz(HERRAMIENTA_MANO)->IsInicializado());
    for (int32_t slot : {-1, 0, 7})
        EXPECT_EQ(GetHerramientaMultiple(slot), nullptr);
    // TearDown frees the same registry again after this test, so freeing an already empty one has
    // to work.
    FreeHerramientasInterfaz();
    EXPECT_EQ(GetHerramientaInterfaz(HERRAMIENTA_MANO), nullptr);
}

TEST_F(Registros, ItemNamesResolveWeaponsFirstThenToolsThenVerbs) {
    const CItemEncontrado sumergir = FindItemSimple("it_sumergir_s");
    ASSERT_NE(sumergir.arma, nullptr);
    EXPECT_EQ(sumergir.arma->verboDesenfunda, V_SUMERGETE);
    EXPECT_EQ(sumergir.arma->verboEnfunda, 0);
    EXPECT_EQ(sumergir.arma->slot, 19);

    const CItemEncontrado reparar = FindItemSimple("IT_REPARAR_S");
    ASSERT_NE(reparar.herramienta, nullptr);
    // An item can name a tool slot that holds no tool, so finding the item does not guarantee a
    // non-null tool.
    EXPECT_EQ(GetHerramientaInterfaz(reparar.herramienta->slot), nullptr);

    const CItemEncontrado interrogar = FindItemSimplePorClave(83);
    ASSERT_NE(interrogar.herramienta, nullptr);
    EXPECT_EQ(interrogar.herramienta->verboSoltar, V_DEJA_DE_IR);

    const CItemEncontrado siguiente = FindItemSimple("IT_ARMA_SIGUIENTE_S");
    ASSERT_NE(siguiente.verbo, nullptr);
    // Verb 0 is a valid entry here; whether the item was found is told by the pointer, not by the
    // verb number.
    EXPECT_EQ(siguiente.verbo->verbo, 0);
    EXPECT_EQ(siguiente.verbo->item, 160);

    EXPECT_NE(FindItemMultiple("IT_PISTOLA_M").arma, nullptr);
    // The two tables do not overlap for these names: the _M name is found only among the multiple
    // items and the _S name only among the simple ones.
    EXPECT_TRUE(FindItemMultiple("IT_PISTOLA_S").IsVacio());
    EXPECT_TRUE(FindItemSimple("IT_PISTOLA_M").IsVacio());
    EXPECT_TRUE(FindItemSimple(nullptr).IsVacio());
    EXPECT_EQ(FindItemMultiplePorClave(13).verbo->verbo, V_MODO_AGRESIVO_PONER);
}

} // namespace
