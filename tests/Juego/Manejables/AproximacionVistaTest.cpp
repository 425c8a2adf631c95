// The view approach over the hand-made field with a recording viewer: free directions, the camera
// choices, the screen rectangle, the selection gate and the choice between travelling and jumping.
#include "Juego/Contratos/ControladoresInterfaz.h"
#include "Juego/Manejables/AproximacionVista.h"
#include "Juego/Objetos/CBicho.h"
#include "tests/Juego/Geometria/EscenarioFijo.h"
#include "tests/Juego/Manejables/VistaEspia.h"
#include "tests/Juego/UtilesCompor/UnidadPrueba.h"

#include <string>
#include <vector>

using namespace prueba;

namespace {

// Puts a recording viewer and a controller whose working unit stands at (350, 50) behind the
// global hooks that the view functions use. Tests set the spy's camera lists, scenario and
// in-sight answer, call a function, then read the angles it chose or the lines the spy wrote down.
class Aproximacion : public EscenarioFijo {
protected:
    void SetUp() override {
        EscenarioFijo::SetUp();
        // The field is the only scenario in the list, at index 0, which is the number the travel
        // test compares with and expects to see announced.
        servicios.escenarios = {e.get()};
        SetVistaAproximacion(&vista);
        unidad.Init("UNIDAD", "ALIADO", "");
        const float p[3] = {350, 50, 0};
        unidad.SetPosicion(p, S(CAMPO), 0);
        controlador.bicho = &unidad;
        SetControladoresInterfaz(&controlador, nullptr, {&controlador}, nullptr);
    }
    // The hooks are global and point at members of this fixture, so they are cleared before those
    // members are destroyed.
    void TearDown() override {
        SetVistaAproximacion(nullptr);
        SetControladoresInterfaz(nullptr, nullptr, {}, nullptr);
    }
    CLugar Campo(float x, float y) {
        CLugar l;
        l.pos[0] = x, l.pos[1] = y;
        l.sector = S(CAMPO);
        return l;
    }
    ServiciosPrueba servicios;
    VistaEspia vista;
    Controlador controlador;
    CBicho unidad;
};

TEST_F(Aproximacion, WithEveryDirectionBlockedTheSceneryCamerasKeepTheAnglesAndTheAuthoredOnesTakeTheFirst) {
    // A place without a sector counts as blocked in every direction, which makes it a simple way
    // to reach the fallbacks.
    CLugar sinSector = Campo(350, 50);
    sinSector.sector = nullptr;
    EXPECT_FALSE(IsVistaLibre(sinSector, 0, Grad(40)));
    vista.graficas = {{Grad(10), Grad(30)}, {Grad(20), Grad(30)}};
    vista.descripcion = {{Grad(90), Grad(45)}, {Grad(180), Grad(45)}};
    CAnguloVista a{Grad(5), Grad(40)};
    // Neither scenery camera is free, so the angles stay at 5 degrees; the authored list below
    // falls back to its first entry, 90 degrees, instead.
    FindPuntoAlcanzableEscenario(sinSector, &a);
    EXPECT_EQ(a.giro, Grad(5));
    ElegirCamaraDescripcion(sinSector, &a);
    EXPECT_EQ(a.giro, Grad(90));
    // The sevens are a marker: if they survive, the failed search left its output alone.
    CAnguloVista salida{7, 7};
    EXPECT_FALSE(FindPuntoLibreEnAnillo(sinSector, a, &salida));
    EXPECT_EQ(salida.giro, 7u) << "nothing written";
}

TEST_F(Aproximacion, OverTheOpenFieldTheLastFreeCameraWinsUnlessItIsTheFirst) {
    const CLugar p = Campo(350, 50);
    ASSERT_TRUE(IsVistaLibre(p, Grad(0), Grad(40))) << "the open field, looking east";
    // Both cameras are free, so the later one wins and the inclination goes from 40 to 45.
    vista.graficas = {{Grad(0), Grad(40)}, {Grad(0), Grad(45)}};
    CAnguloVista a{Grad(5), Grad(40)};
    FindPuntoAlcanzableEscenario(p, &a);
    EXPECT_EQ(a.inclinacion, Grad(45));
    // Now only camera 0 is left. It is just as free as before, but a result of 0 leaves the angles
    // as they were, so the turn stays at 5 degrees and does not become 0.
    vista.graficas.resize(1);
    a = {Grad(5), Grad(40)};
    FindPuntoAlcanzableEscenario(p, &a);
    EXPECT_EQ(a.giro, Grad(5)) << "camera 0 leaves the angles";
    CAnguloVista salida;
    ASSERT_TRUE(FindPuntoLibreEnAnillo(p, {Grad(0), Grad(40)}, &salida));
    EXPECT_EQ(salida.giro, Grad(0)) << "the start is tried first";
}

// The rectangle is half open, 0 to 640 by 0 to 480. The point at 639.5 is inside, so coordinates
// are not rounded up, and -0.5 is outside, so they are not cut to 0 either.
TEST_F(Aproximacion, TheScreenRectangleTakesItsLeftAndTopEdgesButNotItsRightAndBottom) {
    int32_t derecha = 0;
    const struct {
        float x, y;
        bool dentro;
    } casos[] = {
        {0, 0, true}, {639.5f, 479.5f, true}, {640, 10, false}, {10, 480, false}, {-0.5f, 10, false}};
    for (const auto& c : casos)
        EXPECT_EQ(IsPuntoEnPantallaVisor(c.x, c.y, &derecha), c.dentro) << c.x << "," << c.y;
    // The right edge also comes back through the output argument, even though the last point tried
    // was outside.
    EXPECT_EQ(derecha, 640);
}

TEST_F(Aproximacion, OnlyTheInterfacesWorkingUnitIsApproachedAndAUnitInSightIsTravelledTo) {
    CBicho otra;
    // The controller's unit is still the fixture's own, so a plan for this one must leave the
    // spy's record empty.
    otra.Init("OTRA", "ALIADO", "");
    PlanAcercamientoPunto(&otra, Campo(300, 50));
    EXPECT_TRUE(vista.lineas.empty()) << "not the working unit";

    // The unit's place is in the active view's scenario and in sight: the view travels to its screen
    // point instead of jumping.
    vista.escenario = 0;
    vista.enVista = true;
    CentraVistaEnBicho(&unidad, -1);
    // Stops here if nothing was recorded, since the next line reads element 0.
    ASSERT_EQ(vista.lineas.size(), 1u);
    EXPECT_EQ(vista.lineas[0], "va 350");
    // Out of sight it jumps, with a camera chosen for the place.
    vista.lineas.clear();
    vista.enVista = false;
    CentraVistaEnBicho(&unidad, -1);
    EXPECT_EQ(vista.lineas, (std::vector<std::string>{"centra 350"}));

    // A point in sight is travelled to; one in another scenario is announced first.
    vista.lineas.clear();
    vista.enVista = true;
    // Of the two points, 300 and 360, the view goes to the second.
    PlanAcercamientoPuntos(Campo(300, 50), Campo(360, 50), Grad(180));
    EXPECT_EQ(vista.lineas, (std::vector<std::string>{"viaja 360"}));
    vista.lineas.clear();
    // The places are in scenario 0 and the view is now in 3, so the change of scenario has to come
    // before any movement. Only that first line is checked.
    vista.escenario = 3;
    vista.enVista = false;
    PlanAcercamientoPuntos(Campo(300, 50), Campo(360, 50), Grad(180));
    ASSERT_FALSE(vista.lineas.empty());
    EXPECT_EQ(vista.lineas[0], "escenario 0");
}

} // namespace
