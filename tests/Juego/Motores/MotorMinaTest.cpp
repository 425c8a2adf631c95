// The floating mine's engine on the hand-made scenario's water (x 100..200, y 200..300, floor -50), with
// the wire's dry ground east of it: the speed easing towards the wanted one tick by tick, arriving, a
// drift onto dry ground refused, and the save mid-drift.
#include "../Geometria/EscenarioFijo.h"
#include "../FlujoPrueba.h"
#include "SemillaVehiculos.h"

#include "Juego/Motores/Vehiculos/MotorMina.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"

#include <string>

using namespace prueba;

namespace {

class CMundoMina : public CServiciosMundo {
public:
    CEscenario* esc = nullptr;
    CBicho* mina = nullptr;
    CSector* GetSectorBajo(int32_t, const float* p) override {
        return esc->GetSectorBajo(p[0], p[1], p[2] + 1);
    }
    CBicho* BuscaBicho(const char* n) override {
        return std::string(n) == kNombreVehiculoFuzz ? mina : nullptr;
    }
    bool GetRefSector(const CSector* s, int32_t* n, int32_t* e) override {
        *n = s ? s->numero : -1;
        *e = s ? 0 : -1;
        return s != nullptr;
    }
    CSector* BuscaSector(int32_t n, int32_t e) override {
        return e == 0 ? esc->GetSectorPorNumero(uint32_t(n)) : nullptr;
    }
};

class Mina : public EscenarioFijo {
protected:
    void SetUp() override {
        EscenarioFijo::SetUp();
        mundo.esc = e.get();
        mundo.mina = &bicho;
        SetServiciosMundo(&mundo);
        bicho.Init(kNombreVehiculoFuzz, "NEUTRAL", "");
        ASSERT_EQ(motor.Init(nullptr, &bicho), 0);
        bicho.SetMotor(&motor);
        const float p[3] = {110, 250, -50};
        bicho.SetPosicion(p, S(AGUA), 0);
        motor.Resincroniza();
    }
    void TearDown() override {
        bicho.SetMotor(nullptr);
        SetServiciosMundo(nullptr);
    }
    void Ordena(float x, float y, float v) {
        const float p[3] = {x, y, -50};
        motor.SetObjetivoMina(reinterpret_cast<intptr_t>(p), ArgReal(v));
    }

    CMundoMina mundo;
    CBicho bicho;
    MotorMina motor;
};

TEST_F(Mina, DriftEasesTowardsTheWantedSpeedAndArrives) {
    Ordena(190, 250, 10.0f);
    ASSERT_EQ(motor.m_estadoMina, MotorMina::ESTADO_DERIVA);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
    // Each tick 0.1 of the wanted speed plus 0.9 of the last: 1, 1.9, 2.71, 3.439.
    const float x[] = {111.0f, 112.9f, 115.61f, 119.049f};
    for (float esperado : x) {
        motor.Update();
        EXPECT_NEAR(bicho.GetPosicion()[0], esperado, 1e-3f);
        EXPECT_FLOAT_EQ(bicho.GetPosicion()[1], 250.0f);
    }
    EXPECT_TRUE(motor.IsMoviendose());
    for (int t = 0; t < 60 && motor.IsMoviendose(); t++)
        motor.Update();
    EXPECT_EQ(motor.m_estadoMina, MotorMina::ESTADO_LLEGADO);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    // Arrived within 2 or one step past the target, never short of it by more.
    EXPECT_GT(bicho.GetPosicion()[0], 188.0f);
    EXPECT_LT(bicho.GetPosicion()[0], 200.0f);
}

TEST_F(Mina, OrdersAtTheTargetFrozenAndOntoDryGround) {
    Ordena(111, 250, 5.0f);
    EXPECT_EQ(motor.m_estadoMina, MotorMina::ESTADO_LLEGADO) << "within 2: arrived at once";
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);

    // Towards the dry ground east of the water, 50 above its floor: the bank stops the drift at the
    // water's edge, and a drift that cannot go on fails instead of pushing at the bank for ever.
    const float p[3] = {195, 250, -50};
    bicho.SetPosicion(p, S(AGUA), 0);
    motor.Resincroniza();
    motor.m_velocidad[0] = 20.0f;
    Ordena(290, 250, 20.0f);
    for (int t = 0; t < 3 && motor.IsMoviendose(); t++)
        motor.Update();
    EXPECT_EQ(motor.m_estadoMina, MotorMina::ESTADO_FALLIDO);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_FALLIDO);
    EXPECT_LE(bicho.GetPosicion()[0], 200.0f) << "the mine stays in the water";
    EXPECT_EQ(bicho.GetSector(), S(AGUA));

    motor.Congela();
    Ordena(150, 250, 5.0f);
    EXPECT_EQ(motor.m_estadoMina, MotorMina::ESTADO_CONGELADO) << "a frozen mine takes no order";
}

TEST_F(Mina, SavedMidDriftReloadsByteForByte) {
    Ordena(190, 250, 10.0f);
    for (int t = 0; t < 3; t++)
        motor.Update();
    CFlujoPrueba escrito;
    ASSERT_EQ(motor.Serialize(1, &escrito), 0);
    MotorMina copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    CFlujoPrueba reescrito;
    ASSERT_EQ(copia.Serialize(1, &reescrito), 0);
    EXPECT_EQ(escrito.Datos(), reescrito.Datos());
    CompruebaSemillaVehiculos("mina_a_la_deriva.bin", 6, escrito.Datos());
    EXPECT_TRUE(copia.IsMoviendose());
    for (size_t n = 0; n < escrito.Datos().size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        MotorMina otro;
        EXPECT_EQ(otro.Serialize(0, &corto), 1) << n;
    }
    // A state out of range is refused: the own record starts after the base's.
    CFlujoPrueba base;
    ASSERT_EQ(motor.CMotor::Serialize(1, &base), 0);
    std::vector<uint8_t> malo = escrito.Datos();
    malo[base.Datos().size()] = 9;
    CFlujoPrueba lm(malo);
    MotorMina roto;
    EXPECT_EQ(roto.Serialize(0, &lm), 1);
    EXPECT_FALSE(roto.IsEnganchado());
}

} // namespace
