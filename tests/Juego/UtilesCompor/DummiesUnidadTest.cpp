// A unit's dummy placed at a window and taken away again.
#include "Juego/UtilesCompor/Unidad/DummiesUnidad.h"

#include "Juego/Contratos/DummyBicho.h"
#include "tests/Juego/UtilesCompor/UnidadPrueba.h"

#include <gtest/gtest.h>

using namespace prueba;

TEST(DummiesUnidad, PlacedFromTheWindowsDataAndRemovedOnce) {
    auto soldado = Unidad(nullptr, 0, 0, 0);
    soldado->SetTipoObjeto(TPB_SOLDADO, nullptr);
    auto ventana = Unidad(nullptr, 0, 0, 0);
    CLugarDummy datos;
    datos.lugar.pos[0] = 40, datos.angulo = 123;
    ventana->SetTipoObjeto(TPB_VENTANA, &datos);
    // Without a dummy, or with data not set, nothing changes.
    EXPECT_EQ(AddDummyMundo(soldado.get(), ventana.get()), 1);
    CDummy dummy;
    dummy.giro = 99;
    SetDummyBicho(soldado.get(), &dummy);
    EXPECT_EQ(AddDummyMundo(soldado.get(), ventana.get()), 1);
    EXPECT_EQ(dummy.giro, 99u);
    datos.valido = 1;
    ASSERT_EQ(AddDummyMundo(soldado.get(), ventana.get()), 0);
    EXPECT_EQ(dummy.pos[0], 40);
    EXPECT_EQ(dummy.angulo, 123u);
    EXPECT_EQ(dummy.giro, 0u);
    EXPECT_TRUE(IsDummyEnMundo(&dummy));
    EXPECT_TRUE(IsDummyMostrado(soldado.get()));
    dummy.flasheo = 1;
    for (int i = 0; i < 2; ++i) {
        RemoveDummyMundo(soldado.get());
        EXPECT_FALSE(IsDummyEnMundo(&dummy));
        EXPECT_FALSE(IsDummyMostrado(soldado.get()));
        EXPECT_EQ(dummy.flasheo, 0);
    }
    // Another kind places its dummy without the flag.
    ventana->SetTipoObjeto(TPB_VENTANA, &datos);
    soldado->SetTipoObjeto(TPB_PUERTA, nullptr);
    ASSERT_EQ(AddDummyMundo(soldado.get(), ventana.get()), 0);
    EXPECT_FALSE(IsDummyMostrado(soldado.get()));
    RemoveDummyMundo(soldado.get());
    SetDummyBicho(soldado.get(), nullptr);
}
