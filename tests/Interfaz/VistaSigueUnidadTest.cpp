// The active view goes with the selected soldier when he passes the house door into the cellar, and
// stays where it is for a unit that is not the selected one; there it draws the cellar with him in it.
#include "MisionVisor.h"

#include "Juego/Animaciones/Animador.h"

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

TEST_F(VistaSigueUnidad, TheCellarViewDrawsTheCellarWithTheSoldierInIt) {
    auto* mando = dynamic_cast<IInterfazMundo*>(mision.GetInterfaz());
    ASSERT_NE(mando, nullptr);
    mando->SeleccionaBichos({soldado});
    Cruza();
    ASSERT_EQ(Vista()->GetEscenario(), interior) << trazas;
    const std::vector<uint16_t> con = Fotograma();
    soldado->GetAnimador()->SetVisible(false);
    const std::vector<uint16_t> sin = Fotograma();
    soldado->GetAnimador()->SetVisible(true);
    int32_t p[2];
    ASSERT_TRUE(Pantalla(soldado->GetPosicion(), p));
    ASSERT_TRUE(p[0] >= 40 && p[0] < kAncho - 40 && p[1] >= 80 && p[1] < kAlto - 20) << p[0] << "," << p[1];
    // He stands there as a model: a few hundred pixels above his feet are his.
    size_t suyos = 0, madera = 0, campo = 0;
    for (int32_t y = p[1] - 60; y < p[1] + 10; ++y)
        for (int32_t x = p[0] - 25; x < p[0] + 25; ++x)
            suyos += con[size_t(y) * kAncho + x] != sin[size_t(y) * kAncho + x];
    EXPECT_GT(suyos, 150u) << "the soldier is not drawn in the cellar";
    // Round his feet lies the cellar's wooden floor (red over green), not the outdoor fields.
    for (int32_t y = p[1] - 10; y < p[1] + 10; ++y)
        for (int32_t x = p[0] - 40; x < p[0] + 40; ++x) {
            const uint16_t c = sin[size_t(y) * kAncho + x];
            const int32_t r = (c >> 11) * 2, g = (c >> 5) & 63;
            madera += r > g + 6;
            campo += g > r + 4;
        }
    EXPECT_GT(madera, 800u) << "no wooden floor round the soldier";
    EXPECT_EQ(campo, 0u) << "the cellar shows the outdoor fields";
}

// The selected unit is the world's cone unit, whose sight the second display shows: the first of a
// multiple selection, the new one when the selection changes.
TEST_F(VistaSigueUnidad, TheSelectedUnitIsTheWorldsConeUnit) {
    auto* mando = dynamic_cast<IInterfazMundo*>(mision.GetInterfaz());
    ASSERT_NE(mando, nullptr);
    CBicho* espia = GetServiciosMundo()->BuscaBicho("SOLDADO_2");
    ASSERT_NE(espia, nullptr);
    EXPECT_EQ(GetMundo()->GetListasMundo().bichoConoFijo, nullptr);
    mando->SeleccionaBichos({soldado});
    EXPECT_EQ(GetMundo()->GetListasMundo().bichoConoFijo, soldado);
    mando->SeleccionaBichos({espia, soldado});
    EXPECT_EQ(GetMundo()->GetListasMundo().bichoConoFijo, espia);
    mando->SeleccionaBichos({soldado});
    EXPECT_EQ(GetMundo()->GetListasMundo().bichoConoFijo, soldado);
}
