// The look component tick by tick: the glance's swing and holds, the sweep's reversals (one tick at a
// time and in one jump), the scan program, a body turn only past the threshold, the cone requests and
// the saved look.
#include "EntornoSentidos.h"

#include "Juego/Comportamientos/Componentes/CComponenteVista.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

namespace {

int Grados(uint32_t a) {
    return int(std::lround(double(int32_t(a)) * 180.0 / 2147483648.0));
}

class VistaSoldado : public EntornoSentidos {
protected:
    void SetUp() override {
        EntornoSentidos::SetUp();
        Carga("[ .TOKEN G .BANDO ALEMAN .ANGULO 0 .POS [ .ESC EXTERIOR .XYZ ( 400 150 0 ) ] .VOLCOLISION ( "
              "Cilindro [ .RADIO 10 .ALTURA 50 ] ) .TIPOCOLISION PEATON .MOTOR ( MotorPeaton [ ] ) .VISTA ( "
              "VistaTriangular [ .AMPLITUD 60 ] ) .LISTAS ( VISI CHOC EJEC ) ] " +
              Jugador("J", 300, 150));
        g = Bicho("G");
        j = Bicho("J");
        vista.LoadParams(nullptr);
        ASSERT_EQ(vista.SetBicho(g), 0);
        ASSERT_EQ(gestor.Init(Doc("[ ]")), 0);
        ASSERT_EQ(gestor.SetBicho(g), 0);
        vista.SetGestorMovimiento(&gestor);
    }
    void TearDown() override {
        gestor.ClearBicho();
        EntornoSentidos::TearDown();
    }
    std::vector<int> Cabezas(int n) {
        std::vector<int> r;
        for (int i = 0; i < n; ++i) {
            vista.Update(1);
            r.push_back(Grados(vista.GetCabeza()));
        }
        return r;
    }
    CBicho* g = nullptr;
    CBicho* j = nullptr;
    CComponenteVista vista;
    CGestorMovimiento gestor;
};

} // namespace

TEST_F(VistaSoldado, AGlanceSwingsFourTicksOutHoldsNineAndReturnsInFour) {
    vista.StartVistazo(1);
    EXPECT_EQ(vista.GetEstado(), CComponenteVista::VISTAZO);
    const std::vector<int> uno = {12, 24, 36, 60, 60, 60, 60, 60, 60, 60, 60, 60, 48, 36, 24, 0};
    EXPECT_EQ(Cabezas(16), uno);
    EXPECT_EQ(vista.GetEstado(), CComponenteVista::VISTAZO_ACABADO) << "on the tick the head reaches 0";

    vista.StartVistazo(2);
    std::vector<int> dos = Cabezas(16 + 9 + 10);
    EXPECT_EQ(dos[3], 60);
    EXPECT_EQ(dos[12], 48);
    EXPECT_EQ(std::count(dos.begin(), dos.end(), -60), 9) << "the second extreme holds 9 ticks too";
    EXPECT_EQ(dos.back(), 0);
    EXPECT_EQ(vista.GetEstado(), CComponenteVista::VISTAZO_ACABADO);
    EXPECT_EQ(vista.GetTipoEstado(), 1);
}

TEST_F(VistaSoldado, ASweepReversesAtItsLimitsAndOneJumpLandsWhereSingleTicksDo) {
    vista.StartBarrido();
    EXPECT_EQ(vista.GetEstado(), CComponenteVista::BARRIDO);
    const std::vector<int> c = Cabezas(75);
    EXPECT_EQ(c[14], 45);
    EXPECT_EQ(c[15], 42) << "reverses at +45";
    EXPECT_EQ(c[44], -45);
    EXPECT_EQ(c[45], -42) << "and at -45";
    EXPECT_EQ(*std::max_element(c.begin(), c.end()), 45);
    EXPECT_EQ(*std::min_element(c.begin(), c.end()), -45);
    // The same sweep again asked does not restart it.
    vista.StartBarrido();
    EXPECT_EQ(Grados(vista.GetCabeza()), c.back());

    for (int n : {40, 13, 100}) {
        CComponenteVista a, b;
        a.LoadParams(nullptr);
        b.LoadParams(nullptr);
        a.SetBicho(g);
        b.SetBicho(g);
        a.StartBarrido();
        b.StartBarrido();
        for (int i = 0; i < n; ++i)
            a.Update(1);
        b.Update(n);
        EXPECT_NEAR(Grados(a.GetCabeza()), Grados(b.GetCabeza()), 1) << n;
        EXPECT_EQ(a.GetVelocidadCabeza(), b.GetVelocidadCabeza()) << n;
    }
    // A sweep of no width stays put; a step of 0 never moves the head.
    vista.SetBarrido(0, 0, 0);
    Cabezas(3);
    EXPECT_EQ(vista.GetEstado(), CComponenteVista::BARRIDO);
}

TEST_F(VistaSoldado, ParamsWhileSweepingRestartTheSweepWithTheNewWidth) {
    vista.StartBarrido();
    Cabezas(10);
    CComponenteVista::CParams p;
    vista.GetParams(&p);
    p.barridoMitad = AnguloDeGrados(20.0f);
    vista.SetParams(p);
    const std::vector<int> c = Cabezas(40);
    EXPECT_EQ(c[0], 27) << "from where the head was, towards the far limit";
    const auto minimo = std::min_element(c.begin(), c.end());
    EXPECT_EQ(*minimo, -20);
    EXPECT_EQ(*std::max_element(minimo, c.end()), 20);
}

TEST_F(VistaSoldado, AStimulusTurnsTheBodyOnlyPastFiveDegrees) {
    VistaTriangular* cono = Cono(g);
    int32_t estados[2] = {};
    for (int grados : {3, 10}) {
        const double r = grados * 3.14159265358979 / 180.0;
        Coloca(j, 400.0f + float(100.0 * std::cos(r)), 150.0f + float(100.0 * std::sin(r)));
        cono->AddVisto(j);
        CRegistroEstimulo e;
        e.SetBicho(j);
        vista.ResetVista();
        gestor.Stop();
        vista.FollowEstimulo(&e, 0);
        ASSERT_EQ(vista.GetEstado(), CComponenteVista::SIGUIENDO);
        vista.Update(1);
        // Whether the engine can turn here (no figure animations) or not, the turn is asked of the
        // manager only past five degrees.
        estados[grados == 10] = gestor.GetEstado();
        if (grados == 3)
            EXPECT_EQ(vista.GetEstado(), CComponenteVista::MIRANDO) << "aligned: watching, no turn";
        else
            EXPECT_EQ(vista.GetEstado(), CComponenteVista::SIGUIENDO) << "turning";
        EXPECT_EQ(Grados(vista.GetCabeza()), grados) << "the head snaps to the stimulus";
        // Following the same creature again changes nothing.
        const int32_t estado = vista.GetEstado();
        vista.FollowEstimulo(&e, 0x92);
        EXPECT_EQ(vista.GetEstado(), estado);
        EXPECT_EQ(vista.GetPedidoCono(), 0u);
    }
    EXPECT_NE(estados[0], estados[1]);
    EXPECT_NE(estados[1], GESTOR_TERMINADO) << "a turn was started";
    // A point of no scenario fails at once with the normal cone.
    CLugarPercibido fuera;
    vista.LookAtPos(fuera, 0x92);
    EXPECT_EQ(vista.GetEstado(), CComponenteVista::INALCANZABLE);
    EXPECT_EQ(vista.GetTipoEstado(), 2);
    EXPECT_TRUE(vista.IsFallida());
}

TEST_F(VistaSoldado, TheRequestMaskGivesTheLongConeAndTheAlternativeKind) {
    VistaTriangular* cono = Cono(g);
    CLugarPercibido punto;
    punto.pos[0] = 500;
    punto.pos[1] = 150;
    Coloca(j, 500, 150);
    punto.sector = j->GetSector();
    vista.MirarPunto(punto, 0x92);
    EXPECT_EQ(vista.GetEstado(), CComponenteVista::CABEZA_A_PUNTO);
    vista.Update(1);
    EXPECT_EQ(vista.GetPedidoCono(), 0u) << "applied while the head points within 5 degrees";
    EXPECT_EQ(vista.GetAjusteCono(), 2);
    EXPECT_EQ(cono->GetTipo(), 0);
    EXPECT_EQ(cono->GetAmplitud(), AnguloDeGrados(40.0f));
    EXPECT_NEAR(cono->GetLongitud(), 601.0f, 1.0f);
}

TEST_F(VistaSoldado, AScanFollowsItsRowOfTheProgram) {
    struct Caso {
        int32_t sondeo;
        int32_t ticks; // until the end of the scan
        bool gira;
    } casos[] = {{0, 11, false}, {3, 35, false}};
    for (const Caso& c : casos) {
        vista.StartEscaneo();
        vista.SetSondeoEscaneo(c.sondeo);
        int n = 0;
        bool giro = false;
        while (vista.GetEstado() == CComponenteVista::ESCANEO && n < 200) {
            vista.Update(1);
            giro = giro || gestor.GetEstado() == GESTOR_EN_MARCHA;
            ++n;
        }
        EXPECT_EQ(vista.GetEstado(), CComponenteVista::ESCANEO_ACABADO) << c.sondeo;
        EXPECT_EQ(n, c.ticks) << c.sondeo;
        EXPECT_EQ(giro, c.gira) << c.sondeo;
    }
    // With all four directions free the body turns.
    vista.StartEscaneo();
    vista.SetSondeoEscaneo(15);
    vista.Update(1);
    EXPECT_EQ(Grados(vista.GetObjetivo()), 90) << "the first step turns the body by +90";
}

TEST_F(VistaSoldado, ASavedLookRoundTripsAndAnInactiveOneIsOneByte) {
    vista.StartBarrido();
    Cabezas(7);
    CFlujoMemoriaEscritura f(256, 256);
    ASSERT_EQ(vista.Serialize(1, &f), 0);
    const std::vector<uint8_t> a(f.GetDatos(), f.GetDatos() + f.GetTamano());
    CComponenteVista b;
    CFlujoBytes l(a);
    ASSERT_EQ(b.Serialize(0, &l), 0);
    CFlujoMemoriaEscritura f2(256, 256);
    ASSERT_EQ(b.Serialize(1, &f2), 0);
    EXPECT_EQ(std::vector<uint8_t>(f2.GetDatos(), f2.GetDatos() + f2.GetTamano()), a);
    for (size_t n = 0; n < a.size(); ++n) {
        CComponenteVista c;
        CFlujoBytes corto(std::vector<uint8_t>(a.begin(), a.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(c.Serialize(0, &corto), 0) << n;
        EXPECT_FALSE(c.IsActivo());
    }
    CComponenteVista inactivo;
    CFlujoMemoriaEscritura f3(16, 16);
    ASSERT_EQ(inactivo.Serialize(1, &f3), 0);
    EXPECT_EQ(f3.GetTamano(), 1);
}

// A creature without a look of its own (a farmhand) saves it as its flag alone: whatever he is asked to
// look at leaves it at rest, as a loaded one is, so what waits on a look goes on alike after a load.
TEST_F(VistaSoldado, AnInactiveLookAskedToLookStaysAtRestAsALoadedOneIs) {
    CComponenteVista inactivo;
    ASSERT_EQ(inactivo.SetBicho(g), 0);
    inactivo.SetGestorMovimiento(&gestor);
    CRegistroEstimulo e;
    e.SetBicho(j);
    const std::function<void()> pedidos[] = {
        [&] { inactivo.StartEscaneo(); },
        [&] { inactivo.StartVistazo(2); },
        [&] { inactivo.StartBarrido(); },
        [&] { inactivo.FollowEstimulo(&e, 0); },
        [&] { inactivo.MirarPunto(CLugarPercibido{{300, 150, 0}, j->GetSector()}, 0); },
    };
    for (size_t i = 0; i < std::size(pedidos); ++i) {
        pedidos[i]();
        inactivo.Update(1);
        CFlujoMemoriaEscritura f(16, 16);
        ASSERT_EQ(inactivo.Serialize(1, &f), 0);
        CComponenteVista cargado;
        CFlujoBytes l(std::vector<uint8_t>(f.GetDatos(), f.GetDatos() + f.GetTamano()));
        ASSERT_EQ(cargado.Serialize(0, &l), 0);
        EXPECT_EQ(inactivo.GetEstado(), cargado.GetEstado()) << i;
        EXPECT_EQ(inactivo.GetTipoEstado(), 1) << i << ": a wait on his look ends at once";
        EXPECT_TRUE(inactivo.GetEstimulo().IsVacio()) << i;
    }
}

// Asked to look at a point, a creature without a look of its own still turns his body to it; loaded, the
// look stays bound to the creature his owner gave it before reading, and turns him alike.
TEST_F(VistaSoldado, AnInactiveLookLoadedStaysBoundAndTurnsTheBodyAsTheNeverSavedOne) {
    const CLugarPercibido punto{{400, 250, 0}, g->GetSector()};
    const auto gira = [&](CComponenteVista& v) {
        gestor.Stop();
        v.LookAtPos(punto, 73);
        return gestor.GetEstado();
    };
    CComponenteVista inactivo;
    ASSERT_EQ(inactivo.SetBicho(g), 0);
    inactivo.SetGestorMovimiento(&gestor);
    CFlujoMemoriaEscritura f(16, 16);
    ASSERT_EQ(inactivo.Serialize(1, &f), 0);
    CComponenteVista cargado;
    ASSERT_EQ(cargado.SetBicho(g), 0);
    CFlujoBytes l(std::vector<uint8_t>(f.GetDatos(), f.GetDatos() + f.GetTamano()));
    ASSERT_EQ(cargado.Serialize(0, &l), 0);
    cargado.SetGestorMovimiento(&gestor);
    const int32_t nunca = gira(inactivo);
    EXPECT_NE(nunca, GESTOR_TERMINADO) << "a turn was asked of his manager";
    EXPECT_EQ(gira(cargado), nunca);
    EXPECT_EQ(cargado.GetEstado(), inactivo.GetEstado());
    EXPECT_FALSE(cargado.IsActivo());
}

TEST_F(VistaSoldado, TheBodyTurnsOutOfAWindowOrWithinAVehicleAndAWindowReachesTheScenarioBeyond) {
    CEstadoAnimacionUnidad postura;
    postura.Init();
    postura.SetBicho(g);
    vista.SetPostura(&postura);
    CBicho* ventana = j; // any entity stands for the window the unit is linked to
    CLugarPercibido punto;
    punto.pos[0] = 400, punto.pos[1] = 250;
    punto.sector = mundo.GetSectorBajo(0, punto.pos);
    ASSERT_NE(punto.sector, nullptr);
    // {posture, inside a vehicle, movement program of the body turn}.
    struct Caso {
        int32_t modo;
        bool vehiculo;
        int32_t programa;
    } casos[] = {{CEstadoAnimacionUnidad::NORMAL, false, 12},
                 {CEstadoAnimacionUnidad::NORMAL, true, 14},
                 {CEstadoAnimacionUnidad::VENTANA_ABAJO, false, 13},
                 {CEstadoAnimacionUnidad::VENTANA_ABAJO, true, 13}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.programa);
        postura.SetModo(c.modo, c.modo == CEstadoAnimacionUnidad::NORMAL ? nullptr : ventana);
        g->SetPadre(c.vehiculo ? j : nullptr);
        vista.LookAtPos(punto, 0);
        EXPECT_EQ(vista.GetEstado(), CComponenteVista::GIRANDO_A_PUNTO);
        EXPECT_EQ(gestor.GetPrograma(), c.programa);
        gestor.Stop();
    }
    g->SetPadre(nullptr);

    // A point of the cellar: out of reach, unless he stands at a window whose far side is the cellar.
    const int32_t sotano = mundo.GetNumEscenario("INTERIOR");
    ASSERT_GE(sotano, 0);
    CLugarPercibido abajo;
    abajo.pos[0] = 50, abajo.pos[1] = 100;
    abajo.sector = mundo.GetSectorBajo(sotano, abajo.pos);
    ASSERT_NE(abajo.sector, nullptr);
    postura.SetModo(CEstadoAnimacionUnidad::NORMAL, nullptr);
    vista.LookAtPos(abajo, 0);
    EXPECT_EQ(vista.GetEstado(), CComponenteVista::INALCANZABLE);
    CLugar lado;
    lado.pos[0] = 50, lado.pos[1] = 120;
    lado.sector = abajo.sector;
    SetPosVentanaBicho(g, &lado);
    postura.SetModo(CEstadoAnimacionUnidad::VIGILANDO_VENTANA, ventana);
    vista.LookAtPos(abajo, 0);
    EXPECT_EQ(vista.GetEstado(), CComponenteVista::GIRANDO_A_PUNTO);
    SetPosVentanaBicho(g, nullptr);
    vista.SetPostura(nullptr);
}
