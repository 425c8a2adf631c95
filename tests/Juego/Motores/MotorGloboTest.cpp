// The balloon's engine on the hand-made scenario's field: the turn accelerating tick by tick to its
// limit, a turn within a degree, a balloon hanging from another unit, and the save mid-turn.
#include "../Geometria/EscenarioFijo.h"
#include "../FlujoPrueba.h"
#include "SemillaVehiculos.h"

#include "Juego/Motores/Vehiculos/MotorGlobo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <string>

using namespace prueba;

namespace {

// Minimal world for the engine: sectors come from the fixed scenario and names resolve only to the
// balloon.
class CMundoGlobo : public CServiciosMundo {
public:
    CEscenario* esc = nullptr;
    CBicho* globo = nullptr;
    CSector* GetSectorBajo(int32_t, const float* p) override {
        return esc->GetSectorBajo(p[0], p[1], p[2] + 1);
    }
    CBicho* BuscaBicho(const char* n) override {
        return std::string(n) == kNombreVehiculoFuzz ? globo : nullptr;
    }
    // Turns a sector into a pair of numbers for the record; null becomes -1, -1 with a false
    // result.
    bool GetRefSector(const CSector* s, int32_t* n, int32_t* e) override {
        *n = s ? s->numero : -1;
        *e = s ? 0 : -1;
        return s != nullptr;
    }
    // Reverses GetRefSector. The second value must be 0, which also sends the null pair -1, -1
    // back to null.
    CSector* BuscaSector(int32_t n, int32_t e) override {
        return e == 0 ? esc->GetSectorPorNumero(uint32_t(n)) : nullptr;
    }
};

class Globo : public EscenarioFijo {
protected:
    // Leaves the balloon at (350, 50) with heading 0, so the headings expected in the tests are
    // also the degrees turned. Resincroniza comes last because the position is set on the unit
    // directly, after Init.
    void SetUp() override {
        EscenarioFijo::SetUp();
        mundo.esc = e.get();
        mundo.globo = &bicho;
        SetServiciosMundo(&mundo);
        bicho.Init(kNombreVehiculoFuzz, "NEUTRAL", "");
        ASSERT_EQ(motor.Init(nullptr, &bicho), 0);
        bicho.SetMotor(&motor);
        const float p[3] = {350, 50, 0};
        bicho.SetPosicion(p, S(CAMPO), 0);
        motor.Resincroniza();
    }
    // The unit drops its pointer to the motor before both are destroyed, and the global services
    // pointer is cleared before mundo goes away.
    void TearDown() override {
        bicho.SetMotor(nullptr);
        SetServiciosMundo(nullptr);
    }

    CMundoGlobo mundo;
    CBicho bicho;
    MotorGlobo motor;
};

TEST_F(Globo, TurnAcceleratesByFiveDegreesToItsLimitAndArrives) {
    motor.GirarA(GradosAAngulo(170.0f));
    ASSERT_EQ(motor.m_estadoGlobo, MotorGlobo::ESTADO_GIRANDO);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
    // Turning speed 5, 10 .. 35 degrees a tick, then the 45 limit once within 10 of it; the last step
    // lands on the heading asked for.
    const float rumbos[] = {5, 15, 30, 50, 75, 105, 140, 170};
    for (float esperado : rumbos) {
        // Asked before each tick, so the engine must still be turning at 140 and may report
        // arrival only after the eighth tick. That tick has 30 degrees left, less than the turning
        // speed, and must be cut to fit.
        EXPECT_TRUE(motor.IsMoviendose());
        motor.Update();
        EXPECT_NEAR(Grados(bicho.GetAngulo()), esperado, 0.01f);
    }
    EXPECT_EQ(motor.m_estadoGlobo, MotorGlobo::ESTADO_LLEGADO);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_FLOAT_EQ(bicho.GetPosicion()[0], 350.0f) << "a balloon never moves";
}

TEST_F(Globo, WithinADegreeArrivesAtOnceAndAHangingBalloonDoesNotTurn) {
    motor.GirarA(GradosAAngulo(0.5f));
    EXPECT_EQ(motor.m_estadoGlobo, MotorGlobo::ESTADO_LLEGADO);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);

    CBicho padre;
    padre.Init("PADRE", "NEUTRAL", "");
    // The order is given while the balloon still hangs free, so a turn is under way when the
    // parent appears.
    motor.GirarA(GradosAAngulo(-90.0f));
    bicho.SetPadre(&padre);
    motor.Update();
    // A free balloon would have turned 5 degrees on this first tick.
    EXPECT_FLOAT_EQ(Grados(bicho.GetAngulo()), 0.0f);
    EXPECT_EQ(motor.GetFlags() & FLAG_MOTOR_PASO, 0u) << "the turn in progress is dropped";
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_MOVIENDOSE) << "order state unchanged";
    // padre is local to this test and dies before TearDown, so the unit must not keep pointing at
    // it.
    bicho.SetPadre(nullptr);

    // The order for -90 was never completed, so resuming after the pause must bring back the
    // turning state.
    motor.Pausa();
    EXPECT_TRUE(motor.IsPausado());
    motor.Reanuda();
    EXPECT_EQ(motor.m_estadoGlobo, MotorGlobo::ESTADO_GIRANDO);
}

TEST_F(Globo, SavedMidTurnReloadsByteForByte) {
    motor.GirarA(GradosAAngulo(170.0f));
    // Three ticks turn 5, 10 and 15 degrees: the save is taken at heading 30 with 140 still to go.
    for (int t = 0; t < 3; t++)
        motor.Update();
    CFlujoPrueba escrito;
    ASSERT_EQ(motor.Serialize(1, &escrito), 0);
    MotorGlobo copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    CFlujoPrueba reescrito;
    ASSERT_EQ(copia.Serialize(1, &reescrito), 0);
    EXPECT_EQ(escrito.Datos(), reescrito.Datos());
    CompruebaSemillaVehiculos("globo_girando.bin", 7, escrito.Datos());
    // Comparing bytes cannot reveal a field missing from the record altogether, as both writings
    // would lack it. The turning speed is therefore compared directly.
    EXPECT_EQ(copia.m_velocidadGiro, motor.m_velocidadGiro);
    // Every proper prefix of the record, the empty one included, has to be refused with 1.
    for (size_t n = 0; n < escrito.Datos().size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        MotorGlobo otro;
        EXPECT_EQ(otro.Serialize(0, &corto), 1) << n;
    }
    CFlujoPrueba base;
    // The qualified call writes the base part alone; its length is the offset at which the
    // balloon's own data begins.
    ASSERT_EQ(motor.CMotor::Serialize(1, &base), 0);
    std::vector<uint8_t> malo = escrito.Datos();
    // Overwrites the first byte of the balloon's own data, leaving the base part intact, so the
    // refusal must come from the derived class's check.
    malo[base.Datos().size()] = 7;
    CFlujoPrueba lm(malo);
    MotorGlobo roto;
    EXPECT_EQ(roto.Serialize(0, &lm), 1);
    // A refused load must not leave the engine hooked to a unit.
    EXPECT_FALSE(roto.IsEnganchado());
}

} // namespace
