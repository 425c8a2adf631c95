// The inventory pictures' related pictures and the inventory grids' pictures.
#include "Juego/Objetos/GraficosItem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns picture names into indices, follows each index to its related picture and turns the result
// back into a name to compare. The grid test goes from a kind to its frame and overlay names, then
// back from a name to a kind. In both directions of failure the value differs: a search answers
// with the table's count, a name lookup with null.
TEST(GraficosItem, ThePistolsRiflesAndUniformsHaveTheirMagazinesAndRagsAndTheMechanicsUniformNone) {
    const struct {
        const char* nombre;
        const char* relacionado; // null: none
    } casos[] = {
        {"CPISTOLA", "CCARGAP"},      {"CPISTJAPO", "CCARGAP"}, {"CRIFLEJAPO", "CCARGARC"},
        {"CRIFLEMP", nullptr},        {"CRIFLEFR", nullptr},    {"CRIFLEFJ", "CCARGA"},
        {"CSUBFUSILALE", "CCARGAS"},  {"CARPON", "CCARGAA"},    {"CBAZOKA", "CCARGAB"},
        {"CMETRALL", "CCARGAZ"},      {"CUNIFORME", "CTRAPO"},  {"CUFUSIJAPO", "CTRAPO"},
        {"CUALM", "CTRAPO"},          {"CUJCASCO", "CTRAPO"},   {"CUJMECA", nullptr},
        {"CUJFRAN", "CTRAPO"},        {"CUOFICIN", "CTRAPO"},   {"CENIGMA", nullptr},
        {"CSOLDADOBLANCO", "CTRAPO"}, {"CCABONEGRO", "CTRAPO"}, {"CDOCTUTORIAL2", nullptr},
        {"CCUCHI", nullptr},
    };
    for (const auto& c : casos) {
        const int32_t r = GetGraficoRelacionado(FindGraficoItem(c.nombre));
        // The count must be caught before asking for a name, because a std::string cannot be built
        // from null. Both sides write "no related picture" as a dash: CPISTOLA compares CCARGAP,
        // CUJMECA compares dashes.
        EXPECT_EQ(r == NUM_GRAFICOS_ITEM ? std::string("-") : std::string(GetNombreGraficoItem(r)),
                  c.relacionado ? c.relacionado : "-")
            << c.nombre;
    }
    // The count itself maps to the count, so a failed search can be passed straight on.
    for (int32_t fuera : {-1, NUM_GRAFICOS_ITEM, 1000})
        EXPECT_EQ(GetGraficoRelacionado(fuera), NUM_GRAFICOS_ITEM) << fuera;
}

TEST(GraficosItem, TheGridKindsGiveTheirFrameAndOverlayAndANameFindsOnlyTheFirstKindWithIt) {
    const struct {
        int32_t tipo;
        const char *marco, *extra;
    } casos[] = {{0, "CUADRIC", ""},
                 {1, "CUADPERR", ""},
                 {2, "CUADRIC", "CUADFUSIL"},
                 {3, "CUADRIC", "CUADPISTOLA"},
                 {4, "CUADRIC", "CUADBAZOOKA"}};
    for (const auto& c : casos) {
        EXPECT_STREQ(GetNombreCuadricula(c.tipo), c.marco);
        EXPECT_STREQ(GetNombreCuadriculaExtra(c.tipo), c.extra);
    }
    for (int32_t fuera : {-1, NUM_CUADRICULAS}) {
        EXPECT_EQ(GetNombreCuadricula(fuera), nullptr);
        EXPECT_EQ(GetNombreCuadriculaExtra(fuera), nullptr);
    }
    // Kinds 0, 2, 3 and 4 share the frame CUADRIC, so a name does not lead back to its kind: the
    // search stops at 0, whatever the letters' case.
    EXPECT_EQ(FindCuadricula("cuadric"), 0);
    EXPECT_EQ(FindCuadricula("CUADPERR"), 1);
    EXPECT_EQ(FindCuadricula("CUADFUSIL"), NUM_CUADRICULAS) << "an overlay is no frame";
    EXPECT_EQ(FindCuadricula(nullptr), NUM_CUADRICULAS);
}

} // namespace
