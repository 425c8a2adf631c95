// The world's scenario array: lookups by index and by record at its edges, names, and its life cycle.
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ArrayEscenarios, IndexAndRecordLookupsHoldAtTheEdges) {
    CArrayEscenarios vacio;
    EXPECT_FALSE(vacio.IsInicializado());
    EXPECT_EQ(vacio.GetEscenario(0), nullptr);
    EXPECT_EQ(vacio.GetIndice(nullptr), -1);
    vacio.Free(); // nothing to free

    CArrayEscenarios a;
    ASSERT_EQ(a.Init(3, nullptr), 0);
    ASSERT_TRUE(a.IsInicializado());
    std::strcpy(a.GetEscenario(0)->nombre, "NORTE");
    std::strcpy(a.GetEscenario(1)->nombre, "SUR");
    std::strcpy(a.GetEscenario(2)->nombre, "SUR");
    for (uint32_t k = 0; k < 3; ++k)
        EXPECT_EQ(a.GetIndice(a.GetEscenario(k)), int32_t(k));
    EXPECT_EQ(a.GetEscenario(3), nullptr);
    EXPECT_EQ(a.GetEscenario(uint32_t(-1)), nullptr);
    EXPECT_EQ(a.GetIndice(a.GetEscenario(2) + 1), -1);
    EXPECT_EQ(a.GetIndice(a.GetEscenario(0) - 1), -1);
    EXPECT_EQ(a.FindEscenario("SUR"), 1); // the lower index of two equal names
    EXPECT_EQ(a.FindEscenario("OESTE"), -1);
    a.Restore();
    a.Free();
    EXPECT_FALSE(a.IsInicializado());
    EXPECT_EQ(a.GetEscenario(0), nullptr);

    CArrayEscenarios cero;
    EXPECT_EQ(cero.Init(0, nullptr), 0);
    EXPECT_TRUE(cero.IsInicializado());
    EXPECT_EQ(cero.GetNum(), 0u);
}
