// Timing samples: the slowest list, the history ring, scrolling and the cell colours.
#include "Sonido/CEstadisticasSonido.h"

#include <gtest/gtest.h>

namespace {

// Fills the current sample in place and files it with AddMuestra. The slot is cleared first so
// that nothing left in it can add to the total, which AddMuestra works out from the times.
void Anade(CEstadisticasSonido& e, float total, int32_t vuelta) {
    CEstadisticasSonido::CMuestra& m = e.GetMuestraActual();
    m = {};
    m.t[0] = total;
    m.t[3] = 100.0f; // not counted in the total
    m.vuelta = vuelta;
    e.AddMuestra();
}

TEST(EstadisticasSonido, SlowestListAndHistoryRing) {
    CEstadisticasSonido e;
    e.Init();
    // The slow list holds 20, so the 21st sample pushes out the fastest: totals 21 down to 2 stay,
    // and 1 is gone.
    for (int i = 1; i <= 21; ++i)
        Anade(e, float(i), i);
    ASSERT_EQ(e.GetNumLentos(), 20);
    EXPECT_EQ(e.GetLento(0).muestra.total, 21.0f);
    EXPECT_EQ(e.GetLento(19).muestra.total, 2.0f);
    EXPECT_EQ(e.GetLento(0).marca, -1);
    // Equal totals keep the older first.
    Anade(e, 21.0f, 99);
    EXPECT_EQ(e.GetLento(0).muestra.vuelta, 21);
    EXPECT_EQ(e.GetLento(1).muestra.vuelta, 99);

    CEstadisticasSonido h;
    h.Init();
    // The ring holds 500, so sample 501 takes the place of sample 1 at index 0 and the oldest is
    // now at index 1. GetHistorial counts from the oldest: 0 gives sample 2 and 499 gives sample
    // 501.
    for (int i = 1; i <= 501; ++i)
        Anade(h, 1.0f, i);
    EXPECT_EQ(h.GetNumHistorial(), 500);
    EXPECT_EQ(h.GetIndiceViejo(), 1);
    EXPECT_EQ(h.GetHistorial(0)->vuelta, 2);
    EXPECT_EQ(h.GetHistorial(499)->vuelta, 501);
    EXPECT_EQ(h.GetHistorial(500), nullptr);
}

TEST(EstadisticasSonido, ScrollingStaysInsideTheLastFullWindow) {
    CEstadisticasSonido e;
    e.Init();
    for (int i = 0; i < 30; ++i)
        Anade(e, 1.0f, i);
    EXPECT_TRUE(e.IsSiguiendo());
    e.SetPrimeraFilaHistorial(3);
    EXPECT_FALSE(e.IsSiguiendo());
    e.ScrollHistorial(-5);
    EXPECT_EQ(e.GetPrimeraFilaHistorial(), 0);
    // The window shows ten rows, so 30 samples stop at first row 20, and the 20 slow ones at 10.
    e.ScrollHistorial(1000);
    EXPECT_EQ(e.GetPrimeraFilaHistorial(), 20);
    e.ScrollLentos(1000);
    EXPECT_EQ(e.GetPrimeraFilaLentos(), 10);
}

TEST(EstadisticasSonido, CellColours) {
    // With a limit of 0.1 these are 20, 50, 70 and 90 percent of it; the last colour also covers
    // the limit and all tried above it.
    const std::pair<float, int> casos[] = {{0.02f, 0}, {0.05f, 1}, {0.07f, 2},
                                           {0.09f, 3}, {0.1f, 3},  {5.0f, 3}};
    for (auto [v, color] : casos)
        EXPECT_EQ(CEstadisticasSonido::GetColorCelda(v, 0.1f), color) << v;
}

} // namespace
