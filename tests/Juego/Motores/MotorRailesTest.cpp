// The rail engine on a small track over the hand-made scenario's fields: edge 10 runs east from node 1
// (310, 50) to node 2 (390, 50); edge 20 runs south from node 3 (390, 150) to node 2, so the two meet
// end to end. Per-tick tables of a drive, arriving, coasting, the crossing onto the next edge, the
// refused orders, braking off the track and the save mid-drive.
#include "../FlujoPrueba.h"
#include "../Geometria/EscenarioFijo.h"
#include "SemillaVehiculos.h"

#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Motores/Vehiculos/MotorRailes.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <string>

using namespace prueba;

namespace {

// Drives a single unit with the rail engine over a three-node graph and checks its position,
// facing and state after chosen ticks. The fixture publishes a stub world and a road network
// through global setters, links the graph, attaches the engine to the unit and parks it at x 310
// before the test body starts. Tests then give orders through short helpers that pack pointers and
// floats into the integer arguments the engine takes, step it with Update, and read the result
// from the unit, not only from the engine. The stub world turns names and sector numbers back into
// live objects, which the save test depends on.
class CMundoRailes : public CServiciosMundo {
public:
    CEscenario* esc = nullptr;
    CBicho* tren = nullptr;
    int32_t GetEscenarioSector(const CSector* s) override { return s ? 0 : -1; }
    // Looks from 1 above the point, so a unit standing exactly on the floor at z 0 is searched for
    // from z 1 and finds the sector under it.
    CSector* GetSectorBajo(int32_t, const float* p) override { return esc->GetSectorBajo(p[0], p[1], p[2] + 1); }
    CBicho* BuscaBicho(const char* n) override { return std::string(n) == kNombreVehiculoFuzz ? tren : nullptr; }
    // A null sector gives the pair -1, -1 and false. BuscaSector is the inverse: it takes the
    // number back only with scenario 0, so that null pair ends as null without reaching the number
    // lookup.
    bool GetRefSector(const CSector* s, int32_t* n, int32_t* e) override {
        *n = s ? s->numero : -1;
        *e = s ? 0 : -1;
        return s != nullptr;
    }
    CSector* BuscaSector(int32_t n, int32_t e) override {
        return e == 0 ? esc->GetSectorPorNumero(uint32_t(n)) : nullptr;
    }
};

// dx, dy must be the vector from node n0 to node n1. Using it for both r1 and r4 makes the curve a
// straight line on which t grows evenly with distance, and the expected values count on that: edge
// 20 starts at y 150 and runs -100, so t 0.25 is y 125.
CAristaCarretera Recta(int32_t id, int32_t n0, int32_t n1, float dx, float dy) {
    CAristaCarretera a;
    a.id = id;
    a.idNodo0 = n0;
    a.idNodo1 = n1;
    a.r1[0] = a.r4[0] = dx;
    a.r1[1] = a.r4[1] = dy;
    return a;
}

class Railes : public EscenarioFijo {
protected:
    void SetUp() override {
        EscenarioFijo::SetUp();
        mundo.esc = e.get();
        mundo.tren = &bicho;
        // One graph at index 0 matches the scenario number that GetEscenarioSector reports for a
        // sector.
        red.grafos.resize(1);
        SetRedCarreteras(&red);
        CGrafoCarreteras& g = red.grafos[0];
        g.escenario = 0;
        g.geometria = e.get();
        const struct {
            int32_t id;
            float x, y;
        } nodos[] = {{1, 310, 50}, {2, 390, 50}, {3, 390, 150}};
        for (const auto& d : nodos) {
            CNodoCarretera n;
            n.id = d.id;
            n.posicion[0] = d.x;
            n.posicion[1] = d.y;
            g.nodos.push_back(n);
        }
        g.aristas = {Recta(10, 1, 2, 80, 0), Recta(20, 3, 2, 0, -100)};
        // Linking waits until nodes and edges are both in place, because the edges name their
        // nodes by id only.
        g.Enlaza();
        SetServiciosMundo(&mundo);
        bicho.Init(kNombreVehiculoFuzz, "NEUTRAL", "");
        ASSERT_EQ(motor.Init(nullptr, &bicho), 0);
        bicho.SetMotor(&motor);
        // Common starting point for the tests: x 310, facing east along edge 10, with the engine
        // already reporting arrival.
        Coloca(10, 0.0f, 1);
        ASSERT_EQ(motor.m_estadoRail, MotorRailes::LLEGADO);
    }
    // The engine is destroyed before the unit, so the unit must let go of it first. The globals
    // are cleared because the world and the network die with the fixture.
    void TearDown() override {
        bicho.SetMotor(nullptr);
        SetServiciosMundo(nullptr);
        SetRedCarreteras(nullptr);
    }
    CAristaCarretera* A(int32_t id) { return red.grafos[0].FindAristaId(id); }
    CNodoCarretera* N(int32_t id) { return red.grafos[0].FindNodoId(id); }
    // t runs from 0 at the edge's first node to 1 at its second; adelante is 1 to face along the
    // curve and 0 to face against it.
    void Coloca(int32_t arista, float t, int32_t adelante) {
        motor.ColocaEnArista(reinterpret_cast<intptr_t>(A(arista)), ArgReal(t), adelante);
    }
    void Hasta(float t, float v, bool inercia) { motor.GoToParametroArista(ArgReal(t), ArgReal(v), inercia); }
    // nodo is the end of the current edge where the unit leaves it, and arista the edge it takes
    // from there.
    void Cruza(int32_t nodo, int32_t arista, float v) {
        motor.GoToAristaSiguiente(reinterpret_cast<intptr_t>(N(nodo)), reinterpret_cast<intptr_t>(A(arista)),
                                  ArgReal(v));
    }
    float X() const { return bicho.GetPosicion()[0]; }

    CMundoRailes mundo;
    CRedCarreteras red;
    CBicho bicho;
    MotorRailes motor;
};

TEST_F(Railes, PlacedOnTheCurveFacingAlongOrAgainstIt) {
    EXPECT_EQ(motor.m_tipo, MotorRailes::TIPO_MOTOR);
    EXPECT_FLOAT_EQ(X(), 310.0f);
    EXPECT_EQ(bicho.GetSector(), S(CAMPO));
    EXPECT_NEAR(Grados(bicho.GetAngulo()), 0.0f, 1e-3f);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    Coloca(20, 0.25f, 0);
    EXPECT_FLOAT_EQ(bicho.GetPosicion()[1], 125.0f);
    EXPECT_NEAR(Grados(bicho.GetAngulo()), 90.0f, 1e-3f) << "against the southward curve: facing north";
    EXPECT_EQ(bicho.GetSector(), S(CAMPO2));

    // The nearest edge to a point, and the facing from the heading given.
    const float p[3] = {352, 58, 0};
    // The point is 8 away from edge 10 and 38 from edge 20, so edge 10 wins. Its foot on the edge
    // is (352 - 310) / 80 = 0.525, which the tolerance around 0.53 still admits. The heading is
    // half a turn, west, so on an eastward edge the flag must come out 0.
    motor.ColocaEnGrafo(reinterpret_cast<intptr_t>(p), reinterpret_cast<intptr_t>(S(CAMPO)), 0x80000000);
    EXPECT_EQ(motor.GetPosicionGrafo().arista, A(10));
    EXPECT_NEAR(motor.GetPosicionGrafo().t, 0.53f, 0.006f);
    EXPECT_EQ(motor.GetPosicionGrafo().adelante, 0);
    EXPECT_LT(AbsDiferenciaAngulos(bicho.GetAngulo(), 0x80000000u), 1000u);
}

TEST_F(Railes, DriveEasesTowardsItsSpeedArrivesForOneTickThenIdles) {
    Hasta(0.5f, 10.0f, false);
    ASSERT_EQ(motor.m_estadoRail, MotorRailes::A_PARAMETRO);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
    // 0.1 of the target speed, then each tick 0.9 of the last plus 0.1 of it: 1, 1.9, 2.71, 3.439.
    const float x[] = {311.0f, 312.9f, 315.61f, 319.049f};
    for (float esperado : x) {
        motor.Update();
        EXPECT_NEAR(X(), esperado, 0.01f);
        EXPECT_GT(motor.GetRegistroMovimiento()->longitud, 0.0f);
    }
    int ticks = 0;
    // The tick limit here and in the loops below keeps an engine that never arrives from hanging
    // the run.
    while (motor.GetEstado() == ESTADO_MOTOR_MOVIENDOSE && ticks++ < 40)
        motor.Update();
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    // The target is 40 away. At the easing above, nine ticks cover about 34.9 and ten about 41.4,
    // so the target falls inside a step and the unit is expected a little past x 350, not on it.
    EXPECT_GE(X(), 350.0f);
    EXPECT_LT(X(), 362.0f);
    motor.Update();
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_NINGUNO) << "arrived for exactly one tick";
    EXPECT_FALSE(motor.IsMoviendose());

    // Backwards to a point within 13: arrived at once, nothing moves.
    const float antes = X();
    Hasta(0.4f, 10.0f, false);
    EXPECT_EQ(motor.m_estadoRail, MotorRailes::LLEGADO);
    EXPECT_FLOAT_EQ(X(), antes);
}

TEST_F(Railes, CoastingRollsOnLosingATenthAndStopsAtTheEdgesEnd) {
    Coloca(10, 0.5f, 1);
    // Written straight into the engine so the run starts near full speed instead of easing up from
    // zero.
    motor.m_velocidad = 9.0f;
    Hasta(0.75f, 10.0f, true);
    int ticks = 0;
    while (motor.m_estadoRail == MotorRailes::A_PARAMETRO && ticks++ < 20)
        motor.Update();
    ASSERT_EQ(motor.m_estadoRail, MotorRailes::INERCIA);
    const float v = motor.GetVelocidad();
    motor.Update();
    EXPECT_FLOAT_EQ(motor.GetVelocidad(), v * 0.9f);
    // About 20 of the edge is left past the target at x 370. A speed near 9 that loses a tenth a
    // tick could roll some 80 more, so it is the edge's end that stops the unit here.
    while (motor.GetEstado() == ESTADO_MOTOR_MOVIENDOSE && ticks++ < 400)
        motor.Update();
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_GT(X(), 370.0f) << "rolled past the target";
    EXPECT_LE(X(), 390.0f + 1e-3f) << "and stopped at the end of the edge at the latest";
}

TEST_F(Railes, CrossingEndToEndFlipsTheFlagAndKeepsTheFacing) {
    Coloca(10, 0.9f, 1);
    Cruza(2, 20, 10.0f);
    ASSERT_EQ(motor.m_estadoRail, MotorRailes::CRUZANDO);
    // Both edges have node 2 as their second node. Edge 20 is therefore entered at its t 1 end and
    // travelled against its curve, hence 0 where edge 10 had 1.
    EXPECT_EQ(motor.m_adelanteSiguiente, 0);
    int ticks = 0;
    while (motor.GetPosicionGrafo().arista == A(10) && ticks++ < 40)
        motor.Update();
    EXPECT_EQ(motor.GetPosicionGrafo().arista, A(20));
    EXPECT_EQ(motor.GetPosicionGrafo().adelante, 0);
    EXPECT_GT(bicho.GetPosicion()[1], 50.0f) << "onto the southward edge from its end";
    EXPECT_NEAR(Grados(bicho.GetAngulo()), 90.0f, 1e-3f);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);

    // Refused orders: the unit is not moved and the order fails.
    Coloca(10, 0.5f, 1);
    const struct {
        const char* que;
        int32_t nodo, arista;
    } malos[] = {{"a node not at the edge's ends", 3, 20}, {"the current edge", 2, 10}};
    for (const auto& m : malos) {
        Cruza(m.nodo, m.arista, 10.0f);
        EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_FALLIDO) << m.que;
        EXPECT_FLOAT_EQ(X(), 350.0f) << m.que;
    }
    Hasta(1.5f, 10.0f, false);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_FALLIDO) << "a parameter beyond the edge";
    motor.ColocaEnArista(0, ArgReal(0.5f), 1);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_FALLIDO) << "no edge";
}

TEST_F(Railes, FrozenTheUnitSlidesOffTheTrackSlowerEachTickThenHaltsForGood) {
    Hasta(1.0f, 5.0f, false);
    // Twelve ticks towards 5 give a step of 5 * (1 - 0.9^12), about 3.59, and cover some 28 of the
    // 80 units, so the unit is still well short of the end when frozen.
    for (int t = 0; t < 12; t++)
        motor.Update();
    const float l = motor.GetRegistroMovimiento()->longitud;
    ASSERT_GT(l, 3.0f);
    motor.Congela();
    float x = X();
    // Each braking tick is 0.4 shorter than the one before: from 3.59 come 3.19, 2.79 and so on
    // down to 0.39. The loop ends before the remainder reaches zero, and the three ticks after it
    // let the engine settle.
    for (float paso = l - 0.4f; paso > 0.1f; paso -= 0.4f) {
        motor.Update();
        EXPECT_NEAR(X() - x, paso, 1e-3f);
        x = X();
    }
    for (int t = 0; t < 3; t++)
        motor.Update();
    EXPECT_EQ(motor.m_estadoRail, MotorRailes::DETENIDO);
    const float quieto = X();
    // Neither a drive nor a turn order may wake a halted engine; x and the rail state must both
    // stay as they were.
    Hasta(0.1f, 5.0f, false);
    motor.GirarA(0x40000000);
    motor.Update();
    EXPECT_EQ(motor.m_estadoRail, MotorRailes::DETENIDO) << "halted for good";
    EXPECT_FLOAT_EQ(X(), quieto);
}

TEST_F(Railes, TurnOnTheSpotOneDegreeATick) {
    motor.GirarA(GradosAAngulo(10.0f));
    ASSERT_EQ(motor.m_estadoRail, MotorRailes::GIRANDO);
    // Ten degrees take ten ticks. The last one is checked apart because it also ends the order,
    // with the engine reporting arrival while the rail state is already at rest.
    for (int t = 1; t <= 9; t++) {
        motor.Update();
        EXPECT_NEAR(Grados(bicho.GetAngulo()), float(t), 1e-3f);
    }
    motor.Update();
    EXPECT_NEAR(Grados(bicho.GetAngulo()), 10.0f, 1e-3f);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_EQ(motor.m_estadoRail, MotorRailes::REPOSO);
}

TEST_F(Railes, SavedMidDriveReloadsByteForByteAndDrivesOnAlike) {
    Coloca(10, 0.9f, 1);
    Cruza(2, 20, 10.0f);
    // One tick leaves the unit on edge 10 with the next edge still pending, so the record has to
    // carry an unfinished crossing.
    motor.Update();
    CFlujoPrueba escrito;
    ASSERT_EQ(motor.Serialize(1, &escrito), 0);
    // Never initialised: whatever the copy knows comes from the record. Serialize takes 1 to write
    // and 0 to read, and returns 0 on success and 1 on failure.
    MotorRailes copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    CFlujoPrueba reescrito;
    ASSERT_EQ(copia.Serialize(1, &reescrito), 0);
    EXPECT_EQ(escrito.Datos(), reescrito.Datos());
    // The pending edge comes back as a pointer into the live graph, not merely as a number.
    EXPECT_EQ(copia.m_siguiente, A(20));
    CompruebaSemillaVehiculos("railes_cruzando.bin", 12, escrito.Datos());

    // The copy takes the unit over and drives on as the original would have.
    std::vector<float> original, recargado;
    // The pose is noted before the first engine drives on, since both engines move the same unit
    // and the copy has to start where the save was taken.
    const float p[3] = {bicho.GetPosicion()[0], bicho.GetPosicion()[1], bicho.GetPosicion()[2]};
    const uint32_t a = bicho.GetAngulo();
    for (int t = 0; t < 6; t++) {
        motor.Update();
        original.push_back(X());
        original.push_back(bicho.GetPosicion()[1]);
    }
    bicho.SetPosicion(p, S(CAMPO), a);
    bicho.SetMotor(nullptr);
    ASSERT_EQ(copia.SetBicho(&bicho), 0);
    CFlujoPrueba otra(escrito.Datos());
    // Read again after the attach, so the replay starts from the saved values whatever SetBicho
    // did to the copy.
    ASSERT_EQ(copia.Serialize(0, &otra), 0);
    bicho.SetMotor(&copia);
    for (int t = 0; t < 6; t++) {
        copia.Update();
        recargado.push_back(X());
        recargado.push_back(bicho.GetPosicion()[1]);
    }
    EXPECT_EQ(original, recargado);
    // copia is local and dies before TearDown, so the unit must not be left pointing at it.
    bicho.SetMotor(&motor);

    // Lengths 0 to size - 1 are tried; the full record is left out because it loads.
    for (size_t n = 0; n < escrito.Datos().size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        MotorRailes otro;
        EXPECT_EQ(otro.Serialize(0, &corto), 1) << n;
    }
    // An edge the graph no longer holds fails the load and detaches the engine.
    red.grafos[0].aristas[1].id = 21;
    CFlujoPrueba sinArista(escrito.Datos());
    MotorRailes roto;
    EXPECT_EQ(roto.Serialize(0, &sinArista), 1);
    EXPECT_FALSE(roto.IsEnganchado());
}

} // namespace
