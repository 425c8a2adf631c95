// The active view goes with the selected soldier when he passes the house door into the cellar, and
// stays where it is for a unit that is not the selected one.
#include "MisionVisor.h"

#include "Juego/Contratos/ControladoresInterfaz.h"
#include "Juego/Contratos/VistaAproximacion.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"

#include <string>

namespace {

class VistaSigueUnidad : public MisionVisor {
protected:
    void SetUp() override {
        MisionVisor::SetUp();
        ASSERT_TRUE(Carga());
        soldado = GetServiciosMundo()->BuscaBicho("SOLDADO_1");
        puerta = GetServiciosMundo()->BuscaBicho("PUERTA_SOTANO");
        ASSERT_TRUE(soldado && puerta);
        interior = GetMundo()->GetNumEscenario("INTERIOR");
        ASSERT_GE(interior, 0);
        mision.Tick(true);
        plat::SetCapturaTraza(
            [](const char* l, void* u) { *static_cast<std::string*>(u) += std::string(l) + "\n"; }, &trazas);
    }
    void TearDown() override {
        plat::SetCapturaTraza(nullptr, nullptr);
        MisionVisor::TearDown();
    }
    // Orders the soldier through the house door and ticks until he is in the cellar; the ticks taken.
    int Cruza() {
        COrdenBicho o;
        o.Verbo = V_USA_TRANSFER;
        o.SetRef(0, puerta);
        EXPECT_EQ(mision.AddOrden(soldado, o), 0);
        int t = 0;
        for (; t < 1500 && soldado->GetEscenario() != interior; ++t)
            mision.Tick(true);
        for (int i = 0; i < 3; ++i)
            mision.Tick(true);
        return t;
    }

    CBicho* soldado = nullptr;
    CBicho* puerta = nullptr;
    int32_t interior = -1;
    std::string trazas;
};

} // namespace

TEST_F(VistaSigueUnidad, TheViewerHandsItsActiveViewToTheApproachWhileItIsSetUp) {
    IVistaAproximacion* v = GetVistaAproximacion();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetEscenarioActivo(), Vista()->GetEscenario());
    int32_t r[4];
    v->GetRectPantalla(r);
    EXPECT_EQ(r[2] - r[0], Vista()->GetRect().ancho);
    Visor()->Free();
    EXPECT_EQ(GetVistaAproximacion(), nullptr);
}

TEST_F(VistaSigueUnidad, TheSelectedSoldierTakesTheViewIntoTheCellar) {
    // The command interface selects as a drag box over the soldier would.
    auto* mando = dynamic_cast<IInterfazMundo*>(mision.GetInterfaz());
    ASSERT_NE(mando, nullptr);
    mando->SeleccionaBichos({soldado});
    ASSERT_NE(GetControladorUnidadActivo(), nullptr);
    ASSERT_EQ(GetControladorUnidadActivo()->GetBicho(), soldado);
    const int32_t fuera = Vista()->GetEscenario();
    ASSERT_NE(fuera, interior);
    Cruza();
    ASSERT_EQ(soldado->GetEscenario(), interior) << trazas;
    EXPECT_EQ(Vista()->GetEscenario(), interior) << trazas;
    EXPECT_TRUE(Vista()->IsPuntoVisible(soldado->GetPosicion()));
    EXPECT_NE(trazas.find("Visor: la vista pasa del escenario " + std::to_string(fuera) + " al " +
                          std::to_string(interior)),
              std::string::npos)
        << trazas;
}

TEST_F(VistaSigueUnidad, AUnitThatIsNotSelectedLeavesTheViewWhereItIs) {
    const int32_t fuera = Vista()->GetEscenario();
    Cruza();
    ASSERT_EQ(soldado->GetEscenario(), interior) << trazas;
    EXPECT_EQ(Vista()->GetEscenario(), fuera);
}
