// Unit position helpers and local frames over the hand-made scenario: scenarios, facing tests
// through a window's dummy, distances across scenarios, points toward walls, gait speeds, the
// local frame round trip, points in vehicles and the vulnerability table.
#include "Juego/UtilesCompor/Unidad/AlcanceUnidad.h"
#include "Juego/UtilesCompor/Unidad/MarcosUnidad.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/UtilesCompor/Unidad/TextoConfirmacion.h"

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/DummyBicho.h"
#include "tests/Juego/Geometria/EscenarioFijo.h"
#include "tests/Juego/UtilesCompor/UnidadPrueba.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>

using namespace prueba;

namespace {

// Builds places on the scenario that EscenarioFijo loads, so the tests can state positions as
// sector, x, y and z. Units, dummies and behaviours are locals of each test, linked to one another
// by address; a test that attaches a local detaches it again before leaving.
class PosUnidad : public EscenarioFijo {
protected:
    // A negative sector number gives a place with a null sector, which the distance test uses as a
    // place belonging to no scenario.
    CLugar L(int sector, float x, float y, float z) {
        return Lugar(sector < 0 ? nullptr : S(sector), x, y, z);
    }
};

TEST_F(PosUnidad, NearPlacesShareAScenario) {
    // The limit is inclusive: exactly 5 apart is near, 5.01 is not.
    EXPECT_TRUE(IsPuntoCercano(L(CAMPO, 300, 50, 0), L(CAMPO, 305, 50, 0)));
    EXPECT_FALSE(IsPuntoCercano(L(CAMPO, 300, 50, 0), L(CAMPO, 305.01f, 50, 0)));
    // A second scenario compiled from the same text has the same sector numbers and coordinates,
    // so lejos differs from the first place only in the scenario its sector belongs to. That alone
    // must make it far.
    auto otro = Carga(Compila(TextoEscenario(), 2));
    CLugar lejos = L(CAMPO, 300, 50, 0);
    lejos.sector = otro->GetSectorPorNumero(CAMPO);
    EXPECT_FALSE(IsPuntoCercano(L(CAMPO, 300, 50, 0), lejos));
    EXPECT_EQ(GetDistancia2Puntos(L(CAMPO, 300, 50, 0), lejos), DISTANCIA2_LEJOS);
    EXPECT_EQ(GetDistancia2Puntos(L(CAMPO, 300, 50, 0), L(-1, 300, 50, 0)), DISTANCIA2_LEJOS);
}

TEST_F(PosUnidad, FacingTestsAndTheWindowsDummy) {
    auto u = Unidad(S(CAMPO), 300, 50, 0);
    auto t = Unidad(S(CAMPO), 350, 50, 0);
    // {own facing (degrees), limit (degrees), ahead}
    const struct {
        // The target lies due east, at bearing 0, so the unit's own heading is also its angular
        // error. A limit of 0 refuses even a target dead ahead, while 180 accepts one directly
        // behind; with a limit of 30, an error of 20 passes and 40 fails.
        float rumbo, limite;
        bool delante;
    } casos[] = {{0, 10, true}, {180, 10, false}, {180, 180, true},
                 {0, 0, false}, {20, 30, true},   {40, 30, false}};
    for (const auto& c : casos) {
        u->SetAngulo(GradosAAngulo(c.rumbo));
        EXPECT_EQ(IsBichoDelante(u.get(), t.get(), c.limite), c.delante) << c.rumbo << " " << c.limite;
    }
    // At a window the dummy's drawn facing decides.
    CDummy d;
    d.pos[0] = 300, d.pos[1] = 50;
    // The drawn facing is the sum of both angles, 100 + 80 = 180, so the target is behind although
    // the unit's own heading is set to 0 below.
    d.giro = GradosAAngulo(100), d.angulo = GradosAAngulo(80); // faces 180
    SetDummyBicho(u.get(), &d);
    const CLugar ventana;
    SetPosVentanaBicho(u.get(), &ventana);
    u->SetAngulo(0);
    EXPECT_FALSE(IsBichoDelante(u.get(), t.get(), 10));
    // Now the sum is 0 and the unit's own heading is 180, the reverse of the case above. The new
    // angles go straight into d without another SetDummyBicho call, because the unit refers to the
    // dummy rather than to a copy.
    d.giro = GradosAAngulo(-80), d.angulo = GradosAAngulo(80);
    u->SetAngulo(GradosAAngulo(180));
    EXPECT_TRUE(IsBichoDelante(u.get(), t.get(), 10));
    // Both links are cleared so that the half-plane checks below depend on the unit's own heading.
    SetPosVentanaBicho(u.get(), nullptr);
    SetDummyBicho(u.get(), nullptr);
    u->SetAngulo(0);
    // With heading 0 only the sign of the x offset matters: one point is 1 behind and the other 1
    // ahead, however far they lie to the side.
    const float detras[3] = {299, 80, 0}, delante[3] = {301, -80, 0};
    EXPECT_FALSE(IsPuntoEnSemiplanoDelantero(u.get(), detras));
    EXPECT_TRUE(IsPuntoEnSemiplanoDelantero(u.get(), delante));
    // The middle argument is the vertex. From (300, 50) the arms are (10, 5) and (10, -10), whose
    // dot product is 100 - 50 = 50, so the angle is acute. The two cases below give 0 and -200.
    EXPECT_TRUE(IsAnguloAgudoEnPunto(L(CAMPO, 310, 55, 0), L(CAMPO, 300, 50, 0), L(CAMPO, 310, 40, 0)));
    // A right angle is not acute.
    EXPECT_FALSE(IsAnguloAgudoEnPunto(L(CAMPO, 310, 60, 0), L(CAMPO, 300, 50, 0), L(CAMPO, 310, 40, 0)));
    EXPECT_FALSE(IsAnguloAgudoEnPunto(L(CAMPO, 290, 60, 0), L(CAMPO, 300, 50, 0), L(CAMPO, 310, 40, 0)));
}

TEST_F(PosUnidad, DistancesThroughVehiclesAndDummies) {
    auto otro = Carga(Compila(TextoEscenario(), 2));
    ServiciosPrueba servicios;
    // The list order sets the scenario indices: e is 0 and otro is 1, which the assertion on lejos
    // relies on.
    servicios.escenarios = {e.get(), otro.get()};
    auto a = Unidad(S(CAMPO), 300, 50, 0);
    auto b = Unidad(S(CAMPO), 330, 50, 0);
    auto coche = Unidad(S(CAMPO), 310, 50, 0);
    // Distances are squared: 30 apart gives 900. Once b has a parent, the parent's position counts
    // instead, 10 away, giving 100.
    EXPECT_FLOAT_EQ(GetDistanciaBichos(a.get(), b.get()), 900);
    b->SetPadre(coche.get());
    EXPECT_FLOAT_EQ(GetDistanciaBichos(a.get(), b.get()), 100);
    // In two scenarios: far, unless one leans into the other's through its dummy.
    auto lejos = Unidad(otro->GetSectorPorNumero(CAMPO), 300, 60, 0);
    ASSERT_EQ(lejos->GetEscenario(), 1);
    EXPECT_EQ(GetDistanciaBichos(a.get(), lejos.get()), DISTANCIA2_LEJOS);
    CDummy d;
    // The dummy stands in a's scenario, 20 from a, so the result is 400. Using the unit's own y of
    // 60 would give 100. Both argument orders are checked because either unit may be the one
    // leaning across.
    d.pos[0] = 300, d.pos[1] = 70, d.sector = S(CAMPO);
    SetDummyBicho(lejos.get(), &d);
    auto ventana = Unidad(nullptr, 0, 0, 0);
    int32_t datos = 0;
    ventana->SetTipoObjeto(TPB_VENTANA, &datos);
    lejos->SetVentana(ventana.get());
    EXPECT_FLOAT_EQ(GetDistanciaBichos(a.get(), lejos.get()), 400);
    EXPECT_FLOAT_EQ(GetDistanciaBichos(lejos.get(), a.get()), 400);
    // d is declared after lejos and so destroyed before it; without this the unit would be left
    // pointing at a dead dummy.
    SetDummyBicho(lejos.get(), nullptr);
}

TEST_F(PosUnidad, PointsTowardAWallStopShort) {
    const CLugar p = GetPuntoEnDireccion(L(HIERBA, 50, 150, 0), 0, 100, 0);
    EXPECT_NEAR(p.pos[0], 99, 0.5); // a unit short of where the line test stopped at the block
    EXPECT_EQ(p.sector, S(HIERBA));
    // The two angles add up: 45 + 45 = 90, so the 10 units go along y, from 50 to 60.
    const CLugar q = GetPuntoEnDireccion(L(CAMPO, 320, 50, 0), GradosAAngulo(45), 10, GradosAAngulo(45));
    EXPECT_NEAR(q.pos[0], 320, 1e-3);
    EXPECT_NEAR(q.pos[1], 60, 1e-3);
    const float desde[3] = {310, 50, 0};
    // The 30 is measured from the target, not from the start: 320 + 30 = 350, along the line from
    // 310 through 320.
    const CLugar tras = GetPuntoTrasObjetivo(desde, L(CAMPO, 320, 50, 0), 30);
    EXPECT_NEAR(tras.pos[0], 350, 1e-3);
    EXPECT_EQ(tras.sector, S(CAMPO));
    EXPECT_EQ(FindBordeHaciaSector(S(CAMPO), S(CAMPO2))->GetVecino(), S(CAMPO2));
    EXPECT_EQ(FindBordeHaciaSector(S(CAMPO), S(HIERBA)), nullptr);
}

TEST_F(PosUnidad, GaitSpeedBySituation) {
    auto u = Unidad(S(CAMPO), 300, 50, 0);
    CComportamiento c;
    u->SetComportamiento(&c);
    // {situation, runs, speed}
    const struct {
        // The run flag raises situation 1 from 3.5 to 5.0, but it does not give movement to
        // situations 43 and 19, which stay at 0.
        int32_t m;
        bool corre;
        float v;
    } casos[] = {{0, false, 0},    {43, true, 0},    {1, false, 3.5f}, {1, true, 5.0f}, {5, true, 3.8f},
                 {6, false, 2.0f}, {11, true, 2.0f}, {19, true, 0},    {27, true, 3.5f}};
    for (const auto& k : casos) {
        // The speed is looked up from the posture stored in the unit, so it must be set before
        // each query.
        u->SetPostura(k.m);
        EXPECT_FLOAT_EQ(GetVelocidadModo(u.get(), k.corre), k.v) << k.m;
    }
    // c is a local destroyed before u, so the unit must let go of it first.
    u->SetComportamiento(nullptr);
}

TEST_F(PosUnidad, LocalFrameRoundTrip) {
    auto v = Unidad(S(CAMPO), 320, 40, 0);
    v->SetAngulo(GradosAAngulo(30));
    const float local[3] = {12, -7, 4};
    const uint32_t al = GradosAAngulo(10);
    float mundo[3], vuelta[3];
    uint32_t am = 0, av = 0;
    GetPuntoMundoDesdeLocal(local, &al, v.get(), mundo, &am);
    // Angles are unsigned integers that wrap around, so adding and then subtracting the heading
    // restores them exactly. The coordinates pass through a float rotation and need a tolerance.
    EXPECT_EQ(am, al + GradosAAngulo(30));
    GetPuntoLocalDesdeMundo(mundo, &am, v.get(), vuelta, &av);
    EXPECT_NEAR(vuelta[0], 12, 1e-3);
    EXPECT_NEAR(vuelta[1], -7, 1e-3);
    EXPECT_NEAR(vuelta[2], 4, 1e-3); // the floor here is at the unit's height
    EXPECT_EQ(av, al);
    // One angle without the other does nothing.
    float intacto[3] = {1, 2, 3};
    // The position is left alone too: a conversion would have overwritten the 1 with an x beyond
    // 320.
    GetPuntoMundoDesdeLocal(local, &al, v.get(), intacto, nullptr);
    EXPECT_EQ(intacto[0], 1);
}

TEST_F(PosUnidad, PointsInVehiclesAndTables) {
    auto esfera = Unidad(S(CAMPO), 300, 50, 0, 10);
    // A unit without a footprint contains only its own x and y. Height is ignored there: exacto
    // matches at z 7, while junto, 1 to the side, does not.
    auto punto = std::make_unique<CBicho>();
    const float p0[3] = {350, 50, 0};
    punto->SetPosicion(p0, S(CAMPO), 0);
    esfera->SetTipoObjeto(21, nullptr);
    punto->SetTipoObjeto(21, nullptr);
    CLista<CBicho*> lista;
    lista.Add(esfera.get());
    lista.Add(punto.get());
    // Against the radius of 10, dentro is about 7.1 from the centre in plan and fuera about 11.3.
    const float dentro[3] = {305, 55, 5}, fuera[3] = {308, 58, 5}, exacto[3] = {350, 50, 7},
                junto[3] = {351, 50, 0};
    EXPECT_TRUE(IsPuntoEnVehiculo(dentro, &lista));
    EXPECT_FALSE(IsPuntoEnVehiculo(fuera, &lista));
    EXPECT_TRUE(IsPuntoEnVehiculo(exacto, &lista));
    EXPECT_FALSE(IsPuntoEnVehiculo(junto, &lista));
    // A destroyed vehicle no longer contains anything, so the point accepted above is now refused.
    esfera->Flags(11) |= EST_DESTRUIDO;
    EXPECT_FALSE(IsPuntoEnVehiculo(dentro, &lista));
    // {vehicle kind, impact kind, value}
    const int32_t casos[][3] = {{0, 10, 3}, {17, 1, 2}, {4, 10, 0},  {6, 8, 3}, {6, 5, 0},
                                {18, 5, 1}, {20, 9, 0}, {22, 10, 3}, {0, 13, 2}};
    for (const auto& c : casos)
        EXPECT_EQ(GetVulnerabilidad(c[0], c[1]), c[2]) << c[0] << "," << c[1];
    EXPECT_STREQ(GetNombreArma(4), "ARMA_RIFLEF");
    // Index 0 yields an empty string but 1 and 9 yield null, so a caller must check for null
    // before reading the name.
    EXPECT_STREQ(GetNombreArma(0), "");
    EXPECT_EQ(GetNombreArma(1), nullptr);
    EXPECT_EQ(GetNombreArma(9), nullptr);
}

TEST_F(PosUnidad, HandComputedFrames) {
    // {origin angle (degrees), local x, y, world x, y}: the origin stands at (320, 40) on flat ground.
    const struct {
        // Expected values follow x = 320 + lx cos a - ly sin a and y = 40 + lx sin a + ly cos a.
        // For 90 degrees and (3, -4) that is 320 + 4 and 40 + 3.
        float grados, lx, ly, mx, my;
    } casos[] = {{0, 10, 0, 330, 40},
                 {90, 10, 0, 320, 50},
                 {180, 10, 5, 310, 35},
                 {270, 0, 10, 330, 40},
                 {90, 3, -4, 324, 43}};
    for (const auto& c : casos) {
        const float origen[3] = {320, 40, 0}, local[3] = {c.lx, c.ly, 2};
        const uint32_t a = GradosAAngulo(c.grados);
        float mundo[3], vuelta[3];
        // This overload takes the origin as point, sector and angle instead of a unit. Both
        // optional angle pointers are null, which is accepted and converts the position alone.
        GetPuntoMundoDesdeLocal(local, nullptr, origen, S(CAMPO), &a, mundo, nullptr);
        EXPECT_NEAR(mundo[0], c.mx, 1e-3) << c.grados;
        EXPECT_NEAR(mundo[1], c.my, 1e-3) << c.grados;
        EXPECT_NEAR(mundo[2], 2, 1e-3) << "the floor's height plus the offset";
        GetPuntoLocalDesdeMundo(mundo, nullptr, origen, S(CAMPO), &a, vuelta, nullptr);
        EXPECT_NEAR(vuelta[0], c.lx, 1e-3);
        EXPECT_NEAR(vuelta[1], c.ly, 1e-3);
    }
    // Without a sector nothing is written.
    const float origen[3] = {320, 40, 0}, local[3] = {1, 1, 1};
    const uint32_t a = 0;
    float intacto[3] = {7, 7, 7};
    GetPuntoMundoDesdeLocal(local, nullptr, origen, nullptr, &a, intacto, nullptr);
    EXPECT_EQ(intacto[0], 7);
}

TEST_F(PosUnidad, FrontHalfAcrossScenariosAndReach) {
    auto otro = Carga(Compila(TextoEscenario(), 2));
    ServiciosPrueba servicios;
    servicios.escenarios = {e.get(), otro.get()};
    auto u = Unidad(S(CAMPO), 300, 50, 0);
    auto t = Unidad(S(CAMPO), 330, 50, 0);
    u->SetAngulo(0);
    EXPECT_TRUE(IsBichoEnMitadDelantera(t.get(), u.get()));
    u->SetAngulo(GradosAAngulo(180));
    EXPECT_FALSE(IsBichoEnMitadDelantera(t.get(), u.get()));
    // The other unit in another scenario is seen through its dummy, which stands behind the unit.
    auto lejos = Unidad(otro->GetSectorPorNumero(CAMPO), 330, 50, 0);
    EXPECT_FALSE(IsBichoEnMitadDelantera(lejos.get(), u.get())) << "no pairing";
    CDummy d;
    // u still faces 180 here, so x 280 is in its front half while the unit's own x of 330 is not.
    // A true result therefore can only come from the dummy.
    d.pos[0] = 280, d.pos[1] = 50, d.sector = S(CAMPO);
    SetDummyBicho(lejos.get(), &d);
    EXPECT_TRUE(IsBichoEnMitadDelantera(lejos.get(), u.get()));
    SetDummyBicho(lejos.get(), nullptr);
    // Radii 5 + 5 + 7: 16 apart reach, 18 do not.
    auto cerca = Unidad(S(CAMPO), 316, 50, 0);
    auto fuera = Unidad(S(CAMPO), 318, 50, 0);
    u->SetAngulo(0);
    EXPECT_TRUE(IsBichoAlcanzablePorRadios(u.get(), cerca.get(), 0));
    EXPECT_FALSE(IsBichoAlcanzablePorRadios(u.get(), fuera.get(), 0));
    // The last argument is a squared distance and the comparison is strict: 30 apart is 900, which
    // passes under 901 but not under 900. The point test below follows the same rule, with 20
    // apart giving 400.
    EXPECT_TRUE(IsBichoAlcanzable(u.get(), t.get(), 0, 901));
    EXPECT_FALSE(IsBichoAlcanzable(u.get(), t.get(), 0, 900));
    EXPECT_FALSE(IsPuntoAlcanzable(u.get(), L(CAMPO, 330, 50, 0), 0, 900));
    EXPECT_TRUE(IsPuntoAlcanzable(u.get(), L(CAMPO, 320, 50, 0), 0, 900));
    // Having no target counts as blocked.
    EXPECT_TRUE(IsMovimientoBloqueadoHastaBicho(u.get(), nullptr, 0));
    EXPECT_FALSE(IsMovimientoBloqueadoHastaBicho(u.get(), t.get(), 0));
}

TEST(ServiciosUnidad, DrugPairsAndWrappedText) {
    CBicho droga, botella, comida, otra;
    droga.SetTipoObjeto(TPB_NARCOTICOS, nullptr);
    botella.SetTipoObjeto(TPB_BOTELLA, nullptr);
    comida.SetTipoObjeto(TPB_COMIDA_PERRO, nullptr);
    otra.SetTipoObjeto(TPB_NARCOTICOS, nullptr);
    // A pair needs one narcotics unit and one bottle or dog food unit, in either order. Two
    // narcotics units, a unit with itself, or a null partner do not qualify.
    EXPECT_TRUE(IsParNarcotico(&droga, &botella));
    EXPECT_TRUE(IsParNarcotico(&comida, &droga));
    EXPECT_FALSE(IsParNarcotico(&droga, &otra));
    EXPECT_FALSE(IsParNarcotico(&droga, &droga));
    EXPECT_FALSE(IsParNarcotico(&droga, nullptr));
    // Ten units a character.
    const auto ancho = [](const char16_t* t) { return int32_t(std::u16string(t).size() * 10); };
    const struct {
        // A line may fill the width exactly: "a b" measures 30 and stays whole at 30. The break
        // replaces a space, as after "uno dos", which measures 70. In the fourth case "larguisimo"
        // alone measures 100 against 50, and the text comes back unbroken.
        std::u16string texto;
        int32_t ancho;
        std::u16string partido;
    } casos[] = {{u"a b", 20, u"a\nb"},
                 {u"a b", 30, u"a b"},
                 {u"uno dos tres", 70, u"uno dos\ntres"},
                 {u"uno larguisimo", 50, u"uno larguisimo"},
                 {u"", 10, u""}};
    // Each case has a different width, so the width printed on failure identifies the case.
    for (const auto& c : casos)
        EXPECT_TRUE(PartirTexto(c.texto, ancho, c.ancho) == c.partido) << c.ancho;
}

} // namespace
