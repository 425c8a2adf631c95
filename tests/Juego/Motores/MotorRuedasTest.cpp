// The wheeled engine on the hand-made scenario's two fields (x 300..400, y 0..200, floor 0): a straight
// run tick by tick, backing to a target behind, no turn at a standstill, the turning circle under
// direct control, a step off the road that fails the order, and the save mid-drive.
#include "../FlujoPrueba.h"
#include "../Geometria/EscenarioFijo.h"

#include "Juego/Motores/Vehiculos/MotorRuedas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>
#include <string>

using namespace prueba;

namespace {

// Moves a single unit with the wheeled engine over flat ground and compares its position and
// heading with values worked out by hand. The fixture installs a stub world, names the unit and
// attaches the engine; tests place the car, give an order or hold direct-control keys, and step
// with Tick. The save test reads records into fresh engines, where the stub world finds the unit
// by name and its sector by number.
class CMundoCoche : public CServiciosMundo {
public:
    CEscenario* esc = nullptr;
    CBicho* coche = nullptr;
    CSector* GetSectorBajo(int32_t, const float* p) override {
        return esc->GetSectorBajo(p[0], p[1], p[2] + 1);
    }
    CBicho* BuscaBicho(const char* n) override { return std::string(n) == "COCHE" ? coche : nullptr; }
    bool GetRefSector(const CSector* s, int32_t* n, int32_t* e) override {
        *n = s ? s->numero : -1;
        *e = s ? 0 : -1;
        return s != nullptr;
    }
    CSector* BuscaSector(int32_t n, int32_t e) override {
        return e == 0 ? esc->GetSectorPorNumero(uint32_t(n)) : nullptr;
    }
};

class Coche : public EscenarioFijo {
protected:
    void SetUp() override {
        EscenarioFijo::SetUp();
        mundo.esc = e.get();
        mundo.coche = &bicho;
        SetServiciosMundo(&mundo);
        bicho.Init("COCHE", "NEUTRAL", "");
        ASSERT_EQ(motor.Init(nullptr, &bicho), 0);
        bicho.SetMotor(&motor);
    }
    // Detaches first, because the engine is declared after the unit and so is destroyed before it.
    void TearDown() override {
        bicho.SetMotor(nullptr);
        SetServiciosMundo(nullptr);
    }
    // The unit is moved behind the engine's back, so Resincroniza has to follow the new position
    // and heading.
    void Coloca(float x, float y, float grados) {
        const float p[3] = {x, y, 0};
        bicho.SetPosicion(p, e->GetSectorBajo(x, y, 1), GradosAAngulo(grados));
        motor.Resincroniza();
    }
    // destino exists only during this call while the ticks come later, so the engine may use the
    // pointer only until GoToDestino returns.
    void Ve(float x, float y, float v) {
        const float destino[3] = {x, y, 0};
        motor.SetVelocidad(v);
        motor.GoToDestino(intptr_t(destino));
    }
    void Tick() { motor.Update(); }

    CMundoCoche mundo;
    CBicho bicho;
    MotorRuedas motor;
};

TEST_F(Coche, RunsStraightFiveATickAndStopsOnTheTarget) {
    Coloca(350, 20, 90);
    Ve(350, 170, 5.0f);
    ASSERT_EQ(motor.GetModo(), MotorRuedas::MODO_RECTO);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
    // There is no easing in: the first tick already covers the full 5. The 150 to the target take
    // 30 ticks, and the last one must end the order too.
    for (int t = 1; t <= 30; t++) {
        Tick();
        EXPECT_NEAR(bicho.GetPosicion()[1], 20.0f + 5.0f * float(t), 1e-3f) << t;
        EXPECT_NEAR(bicho.GetPosicion()[0], 350.0f, 1e-3f) << t;
    }
    EXPECT_EQ(motor.GetModo(), MotorRuedas::MODO_LLEGADO);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_FALSE(motor.IsMoviendose());
    // A target within 2 is reached at once.
    Ve(351, 170, 5.0f);
    EXPECT_EQ(motor.GetModo(), MotorRuedas::MODO_LLEGADO);
}

TEST_F(Coche, ATargetBehindIsReachedBackingUp) {
    Coloca(350, 150, 90);
    // The speed is asked for as +4, yet the engine is to hold a negative one: it chooses reverse
    // itself for a target straight behind, moving from y 150 to 146 with the heading left at 90.
    Ve(350, 50, 4.0f);
    EXPECT_LT(motor.GetVelocidad(), 0.0f);
    Tick();
    EXPECT_NEAR(bicho.GetPosicion()[1], 146.0f, 1e-3f);
    EXPECT_LT(motor.GetVelocidadActual(), 0.0f) << "moving backwards";
    EXPECT_NEAR(Grados(bicho.GetAngulo()), 90.0f, 1e-3f) << "still facing away";
}

TEST_F(Coche, AStandingCarDoesNotTurnAndTheTurningCircleFollowsTheSpeed) {
    Coloca(350, 30, 90);
    // Of these arguments, the first is the turn a key asks for per tick, and the second is the
    // speed of 2 that the throttle table below builds on.
    ASSERT_TRUE(motor.StartControlDirecto(intptr_t(GradosAAngulo(2)), ArgReal(2.0f), ArgReal(3.0f),
                                          ArgReal(4.0f), 0));
    EXPECT_EQ(motor.GetModo(), MotorRuedas::MODO_CONTROL);
    // Steering alone: no displacement, no turn.
    for (int t = 0; t < 5; t++) {
        motor.ControlGirarIzquierda();
        Tick();
    }
    EXPECT_EQ(bicho.GetAngulo(), GradosAAngulo(90));
    EXPECT_NEAR(bicho.GetPosicion()[1], 30.0f, 1e-4f);
    // Throttle: 0.3 of the speed blended with 0.7 of the last step, 0.6 then 1.02, 1.314 ...; the
    // heading follows by half a degree per unit moved, up to the 2 degrees the key asks a tick.
    const float pasos[] = {0.6f, 1.02f, 1.314f, 1.5198f};
    float rumbo = 90.0f;
    for (float l : pasos) {
        motor.ControlAvanzar();
        motor.ControlGirarIzquierda();
        Tick();
        rumbo += 0.5f * l;
        EXPECT_NEAR(Grados(bicho.GetAngulo()), rumbo, 0.02f) << l;
        EXPECT_NEAR(std::fabs(motor.GetVelocidadActual()), l, 0.01f);
    }
}

TEST_F(Coche, AStepOffDryGroundFailsTheOrderAndTheRecordSavesMidDrive) {
    Coloca(350, 150, 90);
    // The order is accepted although its target has no ground. Five ticks bring the car to y 175,
    // still driving, which is the state saved below.
    Ve(350, 260, 5.0f); // off the map beyond y 200
    for (int i = 0; i < 5; i++)
        Tick();
    EXPECT_EQ(motor.GetModo(), MotorRuedas::MODO_RECTO);
    CFlujoPrueba escrito;
    ASSERT_EQ(motor.Serialize(1, &escrito), 0);
    for (size_t n = 0; n < escrito.Datos().size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        MotorRuedas otro;
        EXPECT_EQ(otro.Serialize(0, &corto), 1) << n;
    }
    // The copy is only written out again and compared; the first engine keeps the unit and
    // finishes the run.
    MotorRuedas copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    CFlujoPrueba reescrito;
    ASSERT_EQ(copia.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    // Some 25 remain to the edge at y 200, about five ticks, so 20 is ample for the failure to
    // show.
    for (int i = 0; i < 20 && motor.GetEstado() == ESTADO_MOTOR_MOVIENDOSE; i++)
        Tick();
    EXPECT_EQ(motor.GetModo(), MotorRuedas::MODO_FALLIDO);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_FALLIDO);
    EXPECT_LE(bicho.GetPosicion()[1], 200.0f) << "slid up to the edge at most";
    // Wheels accept the field but neither water nor shore.
    EXPECT_TRUE(MotorRuedas::IsSectorRuedas(S(CAMPO)));
    EXPECT_FALSE(MotorRuedas::IsSectorRuedas(S(AGUA)));
    EXPECT_FALSE(MotorRuedas::IsSectorRuedas(S(ORILLA)));
}

} // namespace
