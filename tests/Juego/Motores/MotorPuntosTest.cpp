// The lift engine in the small two-scenario world: a climb tick by tick against a hand table (slow
// start, full speed, slow arrival), the jump to the other scenario, the orders' edge cases, the data
// refused at start, the plain point list, and the save mid-climb.
#include "../FlujoPrueba.h"
#include "MundoMotores.h"
#include "SemillaVehiculos.h"

#include "Juego/Motores/RanurasColision.h"
#include "Juego/Motores/Vehiculos/MotorPuntos.h"

#include <cmath>

namespace {

// Three stops up a shaft in the yard, the last one paired with a stop in the cellar.
constexpr const char* kAscensor =
    "[ .ESC PATIO .PUNTOS_INTERESCENARIO ("
    " [ .XYZ ( 50 50 0 ) .ESC PATIO .ANG 90 ]"
    " [ .XYZ ( 50 50 300 ) .ESC PATIO .ANG 90 .ZBIAS 3 .VISIBLE_HASTA_SIGUIENTE_NODO_ASCENDENTE 0 ]"
    " [ .XYZ ( 50 50 600 ) .ESC PATIO .ANG 90 ]"
    " [ .XYZ ( 20 20 0 ) .ESC SOTANO .ANG 180 ] ) ]";

// The unit is the world's and the engine belongs to the fixture, so TearDown unhooks it before the
// base class does its own cleaning up.
class Puntos : public PruebaMotor {
protected:
    void Arranca(const std::string& config) {
        ASSERT_EQ(motor.Init(Nodo(config), &mundo.a), 0);
        mundo.a.SetMotor(&motor);
        motor.Resincroniza();
    }
    void TearDown() override {
        mundo.a.SetMotor(nullptr);
        PruebaMotor::TearDown();
    }
    float Z() const { return mundo.a.GetPosicion()[2]; }
    MotorPuntos motor;
};

TEST_F(Puntos, ClimbFollowsTheHandTableAndStopsOnTheTarget) {
    Arranca(kAscensor);
    EXPECT_EQ(mundo.a.GetSector(), mundo.Sector(CMundoMotores::TRANSITABLE));
    EXPECT_EQ(motor.GetNumPuntos(), 4);
    motor.IrAPuntoIndice(2);
    ASSERT_EQ(motor.GetEstadoPuntos(), MotorPuntos::ESTADO_ANDANDO);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
    // Speed 7 (the maximum, below the ordered 8) times 0.03 + 0.0097 per unit of height above the start
    // until 100 up; full speed between; the same ramp down over the last 100 before the target.
    struct Fila {
        int tick;
        float z;
        float punto;
    };
    // Tick 1 is 7 * 0.03 = 0.21 and tick 2 adds 7 * (0.03 + 0.0097 * 0.21) = 0.2243. At tick 82 a
    // full step would reach 300.288, but the climb is held at the middle stop, 300. At tick 112,
    // with 97 left, the step is 7 * (0.03 + 0.0097 * 97) = 6.796.
    const Fila tabla[] = {{1, 0.21f, 0},       {2, 0.4343f, 0},    {3, 0.6737f, 0}, {53, 97.4608f, 0},
                          {54, 104.2879f, 0},  {81, 293.2880f, 0}, {82, 300.0f, 1}, {111, 503.0f, 1},
                          {112, 509.7958f, 1}, {153, 597.8700f, 1}};
    int tick = 0;
    for (const Fila& f : tabla) {
        while (tick < f.tick) {
            motor.Update();
            tick++;
        }
        EXPECT_NEAR(Z(), f.z, 0.02f) << "tick " << f.tick;
        EXPECT_EQ(motor.GetPosicionPuntos(), f.punto) << "tick " << f.tick;
        EXPECT_TRUE(motor.IsMoviendose()) << "tick " << f.tick;
    }
    EXPECT_FLOAT_EQ(motor.GetVelocidad(), 7.0f);
    // At 597.87 the ramp would give a step of only 0.35, yet this tick ends at 600: close to the
    // target the unit is put on it instead of creeping in.
    motor.Update();
    EXPECT_FLOAT_EQ(Z(), 600.0f) << "put exactly on the stop";
    EXPECT_EQ(motor.GetPosicionPuntos(), 2.0f);
    EXPECT_EQ(motor.GetEstadoPuntos(), MotorPuntos::ESTADO_REPOSO);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_EQ(motor.GetVelocidad(), 0.0f);
    EXPECT_EQ(motor.m_zbias, 3) << "the look of the stop passed last";
    EXPECT_EQ(mundo.a.m_bPintable, 0) << "hidden from the middle stop up";

    // The stops 2 and 3 lie in different scenarios: one tick crosses, whatever the distance.
    motor.IrAPuntoIndice(3);
    motor.Update();
    EXPECT_EQ(mundo.a.GetSector(), mundo.Sector(CMundoMotores::OTRO_ESCENARIO));
    EXPECT_FLOAT_EQ(mundo.a.GetPosicion()[0], 20.0f);
    EXPECT_FLOAT_EQ(Z(), 0.0f);
    EXPECT_EQ(motor.GetPosicionPuntos(), 3.0f);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_EQ(motor.m_escenario, 1);
    EXPECT_EQ(motor.m_zbias, 0);
    EXPECT_EQ(mundo.a.m_bPintable, 1);
}

TEST_F(Puntos, OrdersOfTheSamePointOutsideTheListWhileWalkingAndFrozen) {
    Arranca(kAscensor);
    motor.IrAPuntoIndice(0);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO) << "already there";
    EXPECT_FALSE(motor.IsMoviendose());
    // Valid indexes run from 0 to 3. The last value has its low 32 bits all zero, so cut to 32
    // bits it would pass as stop 0.
    for (intptr_t malo : {intptr_t(-1), intptr_t(4), intptr_t(1) << 40}) {
        motor.IrAPuntoIndice(malo);
        EXPECT_EQ(motor.GetEstadoPuntos(), MotorPuntos::ESTADO_FALLIDO) << malo;
        EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_FALLIDO) << malo;
    }
    // A failed order does not block the next one. This one is then left unfinished: one tick up,
    // and Stop leaves the unit between two stops with the height fixed.
    motor.IrAPuntoIndice(1);
    motor.Update();
    motor.IrAPuntoIndice(2);
    EXPECT_EQ(motor.GetObjetivo(), 1) << "a new target while walking is ignored";
    motor.Stop();
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    const float z = Z();
    motor.Update();
    EXPECT_EQ(Z(), z);
    motor.Congela();
    motor.IrAPuntoIndice(2);
    motor.SetVelocidad(3.0f);
    EXPECT_EQ(motor.GetEstadoPuntos(), MotorPuntos::ESTADO_CONGELADO);
    EXPECT_EQ(motor.GetVelocidad(), 0.0f);
    EXPECT_TRUE(motor.GetFlags() & FLAG_MOTOR_CONGELADO);
}

TEST_F(Puntos, FastLiftRunsAtEightAndAPushEndsTheWalk) {
    Arranca("[ .VELMAX 20 .ESC PATIO .PUNTOINICIAL 9 .PUNTOS_INTERESCENARIO ("
            " [ .XYZ ( 50 50 0 ) .ESC PATIO ] [ .XYZ ( 50 50 1000 ) .ESC PATIO ] [ .XYZ ( 50 50 2000 ) .ESC "
            "PATIO ] ) ]");
    EXPECT_EQ(motor.GetPosicionPuntos(), 2.0f) << "the initial point is clamped to the last";
    EXPECT_FLOAT_EQ(Z(), 2000.0f);
    motor.IrAPuntoIndice(0);
    // The slow start over the first 100 units takes about 47 ticks at speed 8, so after 60 the
    // lift runs at full speed and is still some 800 above the middle stop. A negative speed means
    // the way down.
    for (int i = 0; i < 60; i++)
        motor.Update();
    EXPECT_FLOAT_EQ(motor.GetVelocidad(), -8.0f);
    const float antes = Z();
    motor.Update();
    EXPECT_FLOAT_EQ(Z(), antes - 8.0f) << "full speed is 8, not VELMAX";
    CImpulsoMotor empuje;
    empuje.dx = 1.0f;
    motor.AplicaImpulso(reinterpret_cast<intptr_t>(&empuje));
    EXPECT_EQ(motor.GetEstadoPuntos(), MotorPuntos::ESTADO_EMPUJADO);
    const float z = Z();
    motor.Update();
    EXPECT_EQ(Z(), z) << "a push stops the climb until the next order";
    EXPECT_EQ(motor.m_numEmpujes, 0);
}

TEST_F(Puntos, DataThatCannotMakeALiftIsRefused) {
    // In order: no scenario, an unknown one, no points, an empty list, a point with no position, a
    // point in an unknown scenario, a top speed of zero, one below zero, an empty plain list and a
    // plain point with two coordinates.
    const char* malas[] = {
        "[ .PUNTOS_INTERESCENARIO ( [ .XYZ ( 0 0 0 ) .ESC PATIO ] ) ]",
        "[ .ESC NINGUNO .PUNTOS_INTERESCENARIO ( [ .XYZ ( 0 0 0 ) .ESC PATIO ] ) ]",
        "[ .ESC PATIO ]",
        "[ .ESC PATIO .PUNTOS_INTERESCENARIO ( ) ]",
        "[ .ESC PATIO .PUNTOS_INTERESCENARIO ( [ .ESC PATIO ] ) ]",
        "[ .ESC PATIO .PUNTOS_INTERESCENARIO ( [ .XYZ ( 0 0 0 ) .ESC NINGUNO ] ) ]",
        "[ .ESC PATIO .VELMAX 0 .PUNTOS_INTERESCENARIO ( [ .XYZ ( 0 0 0 ) .ESC PATIO ] ) ]",
        "[ .ESC PATIO .VELMAX -3 .PUNTOS_INTERESCENARIO ( [ .XYZ ( 0 0 0 ) .ESC PATIO ] ) ]",
        "[ .ESC PATIO .PUNTOS ( ) ]",
        "[ .ESC PATIO .PUNTOS ( ( 1 2 ) ) ]",
    };
    for (const char* c : malas) {
        MotorPuntos m;
        EXPECT_EQ(m.Init(Nodo(c), &mundo.b), 1) << c;
        EXPECT_FALSE(m.IsEnganchado()) << c;
    }
}

TEST_F(Puntos, PlainPointsWalkAtFullSpeedAndLandOnTheTarget) {
    Arranca("[ .ESC PATIO .PUNTOS ( ( 10 10 0 ) ( 10 50 0 ) ( 10 90 0 ) ) ]");
    motor.IrAPuntoIndice(1);
    EXPECT_EQ(motor.GetPosicionPuntos(), 0.5f) << "halfway between the numbers while leaving";
    // Steps of 7 from y 10 with no slow start, unlike the lift list. A sixth step would give 52,
    // past the point at 50, and is cut there.
    const float ys[] = {17, 24, 31, 38, 45};
    for (float y : ys) {
        motor.Update();
        EXPECT_FLOAT_EQ(mundo.a.GetPosicion()[1], y);
    }
    EXPECT_FLOAT_EQ(motor.GetVelocidadActual(), 7.0f);
    motor.Update();
    EXPECT_FLOAT_EQ(mundo.a.GetPosicion()[1], 50.0f) << "a step past the point stops on it";
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_EQ(motor.GetPosicionPuntos(), 1.0f);
}

TEST_F(Puntos, SavedMidClimbReloadsByteForByteAndEveryCutFails) {
    Arranca(kAscensor);
    motor.IrAPuntoIndice(2);
    // After 90 ticks the lift has passed the middle stop at tick 82 and is at 300 + 8 * 7 = 356,
    // at full speed. The target is reached at tick 154, so the 70 ticks run below cover the
    // arrival and some ticks at rest.
    for (int t = 0; t < 90; t++)
        motor.Update();
    CFlujoPrueba escrito;
    ASSERT_EQ(motor.Serialize(1, &escrito), 0);
    MotorPuntos copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    CFlujoPrueba reescrito;
    ASSERT_EQ(copia.Serialize(1, &reescrito), 0);
    EXPECT_EQ(escrito.Datos(), reescrito.Datos());
    CompruebaSemillaVehiculos("puntos_subiendo.bin", 9, escrito.Datos());
    CompruebaTruncados<MotorPuntos>(escrito.Datos());

    // The reloaded lift climbs on exactly as the original: the same unit is put back where it was saved.
    const float guardado[3] = {mundo.a.GetPosicion()[0], mundo.a.GetPosicion()[1], Z()};
    CSector* sector = mundo.a.GetSector();
    std::vector<float> original;
    for (int t = 0; t < 70; t++) {
        motor.Update();
        original.push_back(Z());
    }
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    // Both engines move one unit, so it goes back to the saved place before the copy runs. The
    // heights are compared exactly because the same arithmetic on the same values must give the
    // same floats.
    mundo.a.SetPosicion(guardado, sector, mundo.a.GetAngulo());
    mundo.a.SetMotor(&copia);
    for (int t = 0; t < 70; t++) {
        copia.Update();
        EXPECT_EQ(Z(), original[size_t(t)]) << t;
    }
    EXPECT_EQ(copia.GetEstado(), ESTADO_MOTOR_LLEGADO);
    // copia dies with this function, so the unit must not keep pointing at it.
    mundo.a.SetMotor(&motor);

    // The qualified call writes only the base part. Its length is where the lift's own fields
    // begin, the first being its state, which is replaced by 9.
    CFlujoPrueba base;
    ASSERT_EQ(motor.CMotor::Serialize(1, &base), 0);
    const size_t propio = base.Datos().size();
    CompruebaRechazo<MotorPuntos>(escrito.Datos(), propio, MotorPuntos::ESTADO_ANDANDO, 9);
    // The record count ends the fixed part; four 81-byte point records follow it.
    const size_t cuenta = escrito.Datos().size() - 4 * 81 - 4;
    // The count is 4 bytes, low byte first. Changing 4 to 0x7F claims 127 records where only four
    // follow; setting the top byte to 0x80 makes the number negative if signed, or over two
    // billion if not.
    CompruebaRechazo<MotorPuntos>(escrito.Datos(), cuenta, 4, 0x7F);
    CompruebaRechazo<MotorPuntos>(escrito.Datos(), cuenta + 3, 0, 0x80);
}

} // namespace
