// A unit's dummy placed at a window and taken away again.
#include "Juego/UtilesCompor/Unidad/DummiesUnidad.h"

#include "Juego/Contratos/ControladoresInterfaz.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "tests/Juego/Manejables/VistaEspia.h"
#include "tests/Juego/UtilesCompor/UnidadPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace prueba;

TEST(DummiesUnidad, PlacedFromAPassagesDataAndRemovedOnce) {
    auto soldado = Unidad(nullptr, 0, 0, 0);
    soldado->SetTipoObjeto(TPB_SOLDADO, nullptr);
    auto paso = Unidad(nullptr, 0, 0, 0);
    CLugarDummy datos;
    datos.lugar.pos[0] = 40, datos.angulo = 123;
    paso->SetTipoObjeto(TPB_PUERTA, &datos);
    // Without a dummy, or with data not set, nothing changes.
    EXPECT_EQ(AddDummyMundo(soldado.get(), paso.get()), 1);
    CDummy dummy;
    dummy.giro = 99;
    SetDummyBicho(soldado.get(), &dummy);
    EXPECT_EQ(AddDummyMundo(soldado.get(), paso.get()), 1);
    EXPECT_EQ(dummy.giro, 99u);
    datos.valido = 1;
    ASSERT_EQ(AddDummyMundo(soldado.get(), paso.get()), 0);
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
    soldado->SetTipoObjeto(TPB_PUERTA, nullptr);
    ASSERT_EQ(AddDummyMundo(soldado.get(), paso.get()), 0);
    EXPECT_FALSE(IsDummyMostrado(soldado.get()));
    RemoveDummyMundo(soldado.get());
    SetDummyBicho(soldado.get(), nullptr);
}

// At a window the dummy leans out of the opening's outer window, the one that keeps the dummy flag,
// whichever of the pair the unit took; a pair whose windows both say no dummy shows none.
TEST(DummiesUnidad, AtAWindowItLeansOutOfTheOuterWindowOfThePair) {
    auto soldado = Unidad(nullptr, 0, 0, 0);
    soldado->SetTipoObjeto(TPB_SOLDADO, nullptr);
    CSector suelo;
    auto fuera = Unidad(&suelo, 280, 195, 0, 5, 20);
    auto dentro = Unidad(&suelo, 280, 215, 0, 5, 20);
    fuera->SetAngulo(0x40000000u);
    CInfoVentana exterior, interior;
    exterior.tieneDummy = 1;
    exterior.propia = fuera.get();
    exterior.contraparte = dentro.get();
    exterior.tieneRefAsomado = 1;
    exterior.refAsomado[0] = 280, exterior.refAsomado[1] = 200, exterior.refAsomado[2] = 45;
    interior.propia = dentro.get();
    interior.contraparte = fuera.get();
    fuera->SetTipoObjeto(TPB_VENTANA, &exterior);
    dentro->SetTipoObjeto(TPB_VENTANA, &interior);
    CDummy dummy;
    SetDummyBicho(soldado.get(), &dummy);
    for (CBicho* tomada : {dentro.get(), fuera.get()}) {
        SCOPED_TRACE(tomada == fuera.get() ? "the outer window" : "its clone inside");
        ASSERT_EQ(AddDummyMundo(soldado.get(), tomada), 0);
        EXPECT_FLOAT_EQ(dummy.pos[1], 195.0f);
        EXPECT_EQ(dummy.sector, fuera->GetSector());
        EXPECT_EQ(dummy.angulo, 0xC0000000u) << "facing out, away from the window's inward angle";
        EXPECT_EQ(dummy.tipoSeleccion, CDummy::SELECCION_MAMPARA);
        EXPECT_TRUE(IsDummyMostrado(soldado.get()));
        RemoveDummyMundo(soldado.get());
        EXPECT_FALSE(IsDummyMostrado(soldado.get()));
    }
    exterior.tieneDummy = 0;
    EXPECT_EQ(AddDummyMundo(soldado.get(), dentro.get()), 1);
    EXPECT_FALSE(IsDummyMostrado(soldado.get()));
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
