// The locomotive's engine in a small world on the hand-made scenario's field: placements keep their
// displacement as the velocity and fail off passable ground, only heavier units stop the train, and
// the save record.
#include "../FlujoPrueba.h"
#include "MotorPrueba.h"
#include "SemillaVehiculos.h"

#include "Juego/Motores/Vehiculos/MotorMaquinaTren.h"

using namespace prueba;

namespace {

// Collision types given to the units. The heavier type has the lower number, which matters when
// reading the table of cases below.
constexpr int32_t PESADO = 2, TREN = 3, PEATON = 4;

class Locomotora : public EscenarioFijo {
protected:
    // Resincroniza comes after the unit is placed and the motor attached, so (330, 150) is the
    // point from which the first placement's displacement is measured.
    void SetUp() override {
        EscenarioFijo::SetUp();
        SetMundo(&mundo);
        tren = Pon(NuevaUnidad(Rectangulo(20, 10), nullptr, TREN, P(330, 150, 0), S(CAMPO2)));
        ASSERT_EQ(motor.Init(nullptr, tren), 0);
        tren->SetMotor(&motor);
        motor.Resincroniza();
    }
    // The unit must drop the fixture's motor before the motor is destroyed, and the global world
    // pointer must not outlive mundo.
    void TearDown() override {
        tren->SetMotor(nullptr);
        SetMundo(nullptr);
    }
    // Aplica directly follows AddBicho so that the unit is in the world's list before the test
    // goes on; the same pointer is returned to allow use in one expression.
    CBicho* Pon(CBicho* b) {
        mundo.AddBicho(b);
        mundo.GetBichos().Aplica();
        return b;
    }
    // Places the train at heading 0 and floor height. A nonzero comprueba asks for the ground
    // check, and the result tells whether the placement was accepted.
    bool Coloca(float x, float y, CSector* s, int32_t comprueba) {
        const float p[3] = {x, y, 0};
        return motor.TeletransportaSimple(s, p, 0, comprueba);
    }

    CMundo mundo;
    CBicho* tren = nullptr;
    MotorMaquinaTren motor;
};

TEST_F(Locomotora, PlacementsGiveTheVelocityAndFailOffPassableGround) {
    EXPECT_EQ(motor.m_tipo, MotorMaquinaTren::TIPO_MOTOR);
    ASSERT_TRUE(Coloca(336, 158, S(CAMPO2), 1));
    // The move from (330, 150) to (336, 158) is (6, 8), and its length gives the speed of 10.
    EXPECT_FLOAT_EQ(motor.GetVectorVelocidad()[0], 6.0f);
    EXPECT_FLOAT_EQ(motor.GetVectorVelocidad()[1], 8.0f);
    EXPECT_FLOAT_EQ(motor.GetVelocidad(), 10.0f);
    EXPECT_FLOAT_EQ(tren->GetPosicion()[0], 336.0f);

    // Into the wall block with the check: refused, the unit stays; without it the driver has the word.
    EXPECT_FALSE(Coloca(150, 150, S(MURO), 1));
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_FALLIDO);
    EXPECT_EQ(motor.m_estadoTren, MotorMaquinaTren::ESTADO_FALLIDO);
    EXPECT_FLOAT_EQ(tren->GetPosicion()[0], 336.0f);
    EXPECT_TRUE(Coloca(150, 150, S(MURO), 0));
    // With the check off, the same wall placement that was just refused really moves the unit into
    // the wall's sector.
    EXPECT_EQ(tren->GetSector(), S(MURO));
}

TEST_F(Locomotora, OnlyAHeavierUnitStopsTheTrain) {
    const struct {
        int32_t tipo;
        bool para;
    } casos[] = {{PESADO, true}, {TREN, false}, {PEATON, false}};
    // Stands 25 to the left of the train, exactly where the tested move ends.
    CBicho* otro = Pon(NuevaUnidad(Rectangulo(20, 10), nullptr, PESADO, P(305, 150, 0), S(CAMPO2)));
    // Describes a step of -25 along x that ends on the other unit, while the next record stays at
    // the train's own place, 25 away from it.
    CRegistroMovimiento r = Registro(P(305, 150, 0), S(CAMPO2), 0, -25, 0);
    CRegistroMovimiento lejos = Registro(P(330, 150, 0), S(CAMPO2), 0, 0, 0);
    for (const auto& c : casos) {
        // Only the type changes between rows, so position and footprint cannot explain a different
        // answer.
        otro->m_tipoColision = c.tipo;
        EXPECT_EQ(motor.TestColision(&r, nullptr), c.para) << c.tipo;
        // Holds for the heavy type too: without overlap, weight does not matter.
        EXPECT_FALSE(motor.TestColisionCon(&lejos, otro)) << "outside its footprint";
    }
}

TEST_F(Locomotora, SavedAfterAPlacementReloadsByteForByte) {
    // A placement 10 to the right of the start, so the record carries a speed of 10.
    ASSERT_TRUE(Coloca(340, 150, S(CAMPO2), 1));
    CFlujoPrueba escrito;
    ASSERT_EQ(motor.Serialize(1, &escrito), 0);
    MotorMaquinaTren copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    CFlujoPrueba reescrito;
    ASSERT_EQ(copia.Serialize(1, &reescrito), 0);
    EXPECT_EQ(escrito.Datos(), reescrito.Datos());
    // The copy was never placed, so this speed can only come from the loaded record.
    EXPECT_FLOAT_EQ(copia.GetVelocidad(), 10.0f);
    CompruebaSemillaVehiculos("locomotora.bin", 11, escrito.Datos());
    // Cuts the record at each length short of the full one, zero included; every cut must be
    // refused.
    for (size_t n = 0; n < escrito.Datos().size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        MotorMaquinaTren otro;
        EXPECT_EQ(otro.Serialize(0, &corto), 1) << n;
    }
    CFlujoPrueba base;
    // Writing the base part alone gives the offset of the locomotive's own state within the full
    // record.
    ASSERT_EQ(motor.CMotor::Serialize(1, &base), 0);
    std::vector<uint8_t> malo = escrito.Datos();
    malo[base.Datos().size()] = 1; // state 1 is no locomotive state
    CFlujoPrueba lm(malo);
    MotorMaquinaTren roto;
    EXPECT_EQ(roto.Serialize(0, &lm), 1);
    // After refusing the bad state the engine must not remain hooked to the unit.
    EXPECT_FALSE(roto.IsEnganchado());
}

} // namespace
