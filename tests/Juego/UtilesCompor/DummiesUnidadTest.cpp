// A unit's dummy placed at a window and taken away again.
#include "Juego/UtilesCompor/Unidad/DummiesUnidad.h"

#include "Juego/Contratos/ControladoresInterfaz.h"
#include "Juego/Contratos/DummyBicho.h"
#include "tests/Juego/Manejables/VistaEspia.h"
#include "tests/Juego/UtilesCompor/UnidadPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>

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

namespace {
// A controller of one unit, or of a selection with a current unit.
struct ControladorSeleccion : IControladorUnidad {
    CBicho* bicho = nullptr;
    std::vector<CBicho*> seleccion;
    CBicho* actual = nullptr;
    CBicho* GetBicho() const override { return bicho; }
    bool HasBicho(const CBicho* b) const override {
        return std::find(seleccion.begin(), seleccion.end(), b) != seleccion.end();
    }
    CBicho* GetBichoActual() const override { return actual; }
    void SetBichoActual(CBicho* b, int32_t) override { actual = b; }
};
} // namespace

TEST(DummiesUnidad, TheSelectionGateFollowsTheActiveController) {
    auto a = Unidad(nullptr, 0, 0, 0), b = Unidad(nullptr, 0, 0, 0), c = Unidad(nullptr, 0, 0, 0);
    a->SetNombre("A");
    ControladorSeleccion deA, multiple;
    deA.bicho = a.get();
    multiple.seleccion = {a.get(), b.get()};
    multiple.actual = a.get();
    // The multiple selection is active: only its current unit passes while it has one.
    SetControladoresInterfaz(&multiple, &multiple, {&deA}, nullptr);
    EXPECT_FALSE(SetBichoActualControlador(b.get()));
    EXPECT_TRUE(SetBichoActualControlador(a.get()));
    multiple.actual = nullptr;
    EXPECT_TRUE(SetBichoActualControlador(b.get()));
    EXPECT_EQ(multiple.actual, b.get());
    EXPECT_FALSE(SetBichoActualControlador(c.get())) << "not in the selection";
    EXPECT_EQ(GetControladorActivoDeBicho(a.get()), nullptr);
    EXPECT_EQ(GetControladorInterfazBicho(a.get()), &deA) << "found by the interface";
    // A single controller is active: only its unit passes, and the view centres on it.
    SetControladoresInterfaz(&deA, &multiple, {&deA}, nullptr);
    VistaEspia vista;
    SetVistaAproximacion(&vista);
    EXPECT_FALSE(SetBichoActualInterfaz(b.get()));
    EXPECT_TRUE(vista.lineas.empty());
    EXPECT_TRUE(SetBichoActualInterfaz(a.get()));
    EXPECT_EQ(vista.lineas, (std::vector<std::string>{"centra 0"}));
    SetVistaAproximacion(nullptr);
    EXPECT_EQ(GetControladorActivoDeBicho(a.get()), &deA);
    EXPECT_EQ(GetControladorInterfazBicho(nullptr), nullptr);
    SetControladoresInterfaz(nullptr, nullptr, {}, nullptr);
    EXPECT_FALSE(SetBichoActualControlador(a.get()));
}
