// The soldier's indicator timer: how long each row stays up, its removal when the soldier can no longer
// act, and a creature without behaviour that shows nothing.
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Comportamientos/Patrulla/CIndicadorSoldado.h"
#include "Juego/Objetos/CBicho.h"

#include <gtest/gtest.h>

TEST(IndicadorSoldado, EachRowStaysItsTicksAndASoldierOutOfActionLosesItAtOnce) {
    CBicho bicho;
    CComportamiento compor;
    bicho.SetComportamiento(&compor);
    CIndicadorSoldado ind;
    ind.Init();
    ind.SetBicho(&bicho);
    // The count starts at 0: the first tick takes any indicator down.
    ind.Update();
    EXPECT_EQ(ind.mostrado, 0);
    ind.Muestra(1);
    EXPECT_EQ(ind.ticks, 10);
    for (int i = 0; i < 10; ++i) ind.Update();
    EXPECT_EQ(ind.mostrado, 1);
    ind.Update();
    EXPECT_EQ(ind.mostrado, 0);
    // Long after, nothing wraps round.
    for (int i = 0; i < 1000; ++i) ind.Update();
    EXPECT_EQ(ind.ticks, -1);
    ind.Muestra(4);
    EXPECT_EQ(ind.ticks, 20000);
    bicho.Flags(11) |= EST_INACTIVO;
    ind.Update();
    EXPECT_EQ(ind.mostrado, 0);
    // Rows out of the table show nothing.
    EXPECT_EQ(ind.Muestra(7), 0);
    EXPECT_EQ(ind.mostrado, 0);
    bicho.SetComportamiento(nullptr);
}

TEST(IndicadorSoldado, ACreatureWithoutBehaviourShowsNothing) {
    CBicho bicho;
    CIndicadorSoldado ind;
    ind.Init();
    ind.SetBicho(&bicho);
    ind.ticks = 3;
    EXPECT_EQ(ind.Muestra(0), 0);
    EXPECT_EQ(ind.ticks, 3);
    EXPECT_EQ(ind.mostrado, 0);
}
