// The settings window's arrows and the rules that tie the settings, and their flags word.
#include "Red/AjustesVestibuloRed.h"
#include "Red/CPropietariosRed.h"

#include <gtest/gtest.h>

namespace {

using A = CAjustesVestibulo;

// Writes the values directly, without applying any rule, so a case can start from a state the
// arrows would not leave, such as end 0 with variant 0.
CAjustesVestibulo Con(int32_t modo, int32_t variante, int32_t equipos, int32_t fin, int32_t jugadores, int32_t bandos) {
    CAjustesVestibulo a;
    a.valores[A::MODO] = modo;
    a.valores[A::VARIANTE] = variante;
    a.valores[A::EQUIPOS] = equipos;
    a.valores[A::FIN] = fin;
    a.valores[A::JUGADORES] = jugadores;
    a.valores[A::BANDOS] = bandos;
    return a;
}

} // namespace

TEST(AjustesVestibulo, EachArrowStepsItsSettingThenTheRulesFollow) {
    struct Caso {
        const char* que;
        CAjustesVestibulo antes;
        int32_t ajuste;
        bool siguiente;
        // All the settings after the step, in index order: mode, variant, teams, end, players,
        // sides.
        int32_t despues[A::NUM_AJUSTES];
    };
    // A row can set off several rules in turn. In the crowd row mode 0 steps to 1, which clears
    // variant and teams; without teams the 8 players drop to 4, and the sides, 2 until then,
    // follow to 4. The end stays at 3.
    const Caso casos[] = {
        {"mode next from 2 wraps to 0", Con(2, 0, 0, 2, 2, 2), A::MODO, true, {0, 0, 0, 2, 2, 2}},
        {"variant previous from 0 wraps to 1, the end leaves 2 for 1", Con(0, 0, 0, 2, 2, 2), A::VARIANTE, false,
         {0, 1, 0, 1, 2, 2}},
        {"variant 1 back to 0 turns end 1 into 2", Con(0, 1, 0, 1, 2, 2), A::VARIANTE, true, {0, 0, 0, 2, 2, 2}},
        {"end next, variant 0: 6 goes to 2", Con(0, 0, 0, 6, 2, 2), A::FIN, true, {0, 0, 0, 2, 2, 2}},
        {"end previous, variant 0: 0 goes to 2", Con(0, 0, 0, 0, 2, 2), A::FIN, false, {0, 0, 0, 2, 2, 2}},
        {"end next, variant 1: 6 goes to 1", Con(0, 1, 0, 6, 2, 2), A::FIN, true, {0, 1, 0, 1, 2, 2}},
        {"end previous, variant 1: 1 goes to 6", Con(0, 1, 0, 1, 2, 2), A::FIN, false, {0, 1, 0, 6, 2, 2}},
        {"a crowd mode clears variant and teams", Con(0, 1, 1, 3, 8, 2), A::MODO, true, {1, 0, 0, 3, 4, 4}},
        {"teams off with 7 players leaves 4 players and 4 sides", Con(0, 0, 1, 2, 7, 2), A::EQUIPOS, true,
         {0, 0, 0, 2, 4, 4}},
        {"with teams the sides stay 2", Con(0, 0, 1, 2, 7, 2), A::BANDOS, true, {0, 0, 1, 2, 7, 2}},
        {"players stop at 12", Con(0, 0, 1, 2, 12, 2), A::JUGADORES, true, {0, 0, 1, 2, 12, 2}},
        {"players stop at 2", Con(0, 0, 0, 2, 2, 2), A::JUGADORES, false, {0, 0, 0, 2, 2, 2}},
        {"without teams players stop at 4 and the sides follow", Con(0, 0, 0, 2, 4, 4), A::JUGADORES, true,
         {0, 0, 0, 2, 4, 4}},
    };
    for (const Caso& c : casos) {
        CAjustesVestibulo a = c.antes;
        a.Cambia(c.ajuste, c.siguiente);
        // Every setting is compared, not just the one stepped, so an arrow that disturbs an
        // unrelated setting is caught.
        for (int32_t i = 0; i < A::NUM_AJUSTES; ++i)
            EXPECT_EQ(a.Get(i), c.despues[i]) << c.que << ", setting " << i;
    }
}

TEST(AjustesVestibulo, WithVariantOneTheEndNeverTakesZeroOrTwo) {
    CAjustesVestibulo a = Con(0, 1, 0, 1, 2, 2);
    for (int32_t paso = 0; paso < 12; ++paso) {
        // Steps 0, 3, 6 and 9 go back and the others forward. The first goes back from 1 to 6 and
        // the second forward from 6 to 1, so the wrap is crossed both ways before the walk moves
        // on through the other values.
        a.Cambia(A::FIN, paso % 3 != 0);
        EXPECT_NE(a.Get(A::FIN), 0);
        EXPECT_NE(a.Get(A::FIN), 2);
    }
}

TEST(AjustesVestibulo, TheFlagsWordCarriesTheFourRuleWordsAndTheTimeLimit) {
    CPropietariosRed& p = GetPropietariosRed();
    // The time limit is read from an object shared by the whole program, so it is cleared first:
    // what an earlier test left there must not pass for this result.
    p.Reset();
    const CAjustesVestibulo a = Con(2, 0, 0, 5, 4, 4);
    const int32_t flags = a.GetFlags();
    // One bit for each of the four rule words, 0x82C in all.
    EXPECT_EQ(flags, 0x4 | 0x8 | 0x20 | 0x800);
    EXPECT_EQ(p.GetAjuste(CPropietariosRed::AJ_LIMITE), 22500);
    // Cleared again so that b gets its settings from the word alone and not from the limit stored
    // for a.
    p.Reset();
    CAjustesVestibulo b;
    b.SetFlags(flags);
    // Stops at the end setting: players and sides are not among the four rule words, so they are
    // not compared.
    for (int32_t i = A::MODO; i <= A::FIN; ++i)
        EXPECT_EQ(b.Get(i), a.Get(i)) << i;
    // The game kind chooses the unit window: crowds, two teams or one unit per player.
    EXPECT_EQ(Con(1, 0, 0, 2, 2, 2).GetTipoUnidades(), 2);
    EXPECT_EQ(Con(0, 0, 1, 2, 2, 2).GetTipoUnidades(), 1);
    EXPECT_EQ(Con(0, 0, 0, 2, 2, 2).GetTipoUnidades(), 0);
    // A word the flags leave out keeps its value.
    CAjustesVestibulo c = Con(1, 0, 0, 6, 2, 2);
    // This word speaks for the end alone: mode 1 stays as it was, while the end goes from 6 to 2.
    c.SetFlags(0x4000);
    EXPECT_EQ(c.Get(A::MODO), 1);
    EXPECT_EQ(c.Get(A::FIN), 2);
    // Leaves the shared object clean for the tests that run after this one.
    p.Reset();
}
