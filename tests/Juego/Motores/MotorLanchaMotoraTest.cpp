// The motor boat's engine on the hand-made scenario's water (x 100..200, y 200..300, floor -50) and
// shore (x 0..100): orders, the per-tick run and coast, a refused step, direct controls and the save.
#include "../Geometria/EscenarioFijo.h"
#include "../FlujoPrueba.h"

#include "Juego/Motores/Vehiculos/MotorLanchaMotora.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>
#include <string>

using namespace prueba;

namespace {

// Gives the engine its ground from the fixed scenario and knows a single unit, registered under
// the name LANCHA.
class CMundoLancha : public CServiciosMundo {
public:
    CEscenario* esc = nullptr;
    CBicho* lancha = nullptr;
    CSector* GetSectorBajo(int32_t, const float* p) override {
        return esc->GetSectorBajo(p[0], p[1], p[2] + 1);
    }
    CBicho* BuscaBicho(const char* n) override { return std::string(n) == "LANCHA" ? lancha : nullptr; }
    // Null is recorded as -1, -1 and answered with false, while a real sector gives its number and
    // 0.
    bool GetRefSector(const CSector* s, int32_t* n, int32_t* e) override {
        *n = s ? s->numero : -1;
        *e = s ? 0 : -1;
        return s != nullptr;
    }
    // Refuses pairs whose second value is not 0, so a recorded null sector comes back as null.
    CSector* BuscaSector(int32_t n, int32_t e) override {
        return e == 0 ? esc->GetSectorPorNumero(uint32_t(n)) : nullptr;
    }
};

class Lancha : public EscenarioFijo {
protected:
    // The scenario has to exist before e is read, and the world must be registered before the
    // engine's Init.
    void SetUp() override {
        EscenarioFijo::SetUp();
        mundo.esc = e.get();
        mundo.lancha = &bicho;
        SetServiciosMundo(&mundo);
        bicho.Init("LANCHA", "NEUTRAL", "");
        ASSERT_EQ(motor.Init(nullptr, &bicho), 0);
        bicho.SetMotor(&motor);
    }
    // Clears both raw pointers, the unit's to the motor and the global one to mundo, while their
    // targets are still alive.
    void TearDown() override {
        bicho.SetMotor(nullptr);
        SetServiciosMundo(nullptr);
    }
    // The sector is fixed to the water and z to its floor instead of being looked up, so callers
    // must keep x within 100..200 and y within 200..300.
    void Coloca(float x, float y, float grados) {
        const float p[3] = {x, y, -50};
        bicho.SetPosicion(p, S(AGUA), GradosAAngulo(grados));
        motor.Resincroniza();
    }
    void Tick() { motor.Update(); }

    CMundoLancha mundo;
    CBicho bicho;
    MotorLanchaMotora motor;
};

TEST_F(Lancha, OrdenesSegunDistanciaYRumbo) {
    struct Caso {
        const char* que;
        float x, y, grados;
        int32_t modo;
        uint8_t popa;
    };
    // Every row starts from (150, 250) at heading 0. The targets 45 away lie just beyond the
    // arrival distance of 40; (190, 270) is about 44.7 away at a bearing of 26.6 degrees.
    const Caso casos[] = {
        {"within 40: arrived at once", 150, 260, 0, MotorLanchaMotora::MODO_LLEGADO, 0},
        {"straight ahead: runs straight", 195, 250, 0, MotorLanchaMotora::MODO_RECTO, 0},
        {"straight behind: backs astern", 105, 250, 0, MotorLanchaMotora::MODO_RECTO, 1},
        {"near and abeam: creeps in", 150, 295, 0, MotorLanchaMotora::MODO_APROXIMA, 0},
        {"off the bow by less than 45 degrees: turns on the way", 190, 270, 0,
         MotorLanchaMotora::MODO_GIRA_EN_MARCHA, 0},
    };
    for (const Caso& c : casos) {
        Coloca(150, 250, c.grados);
        const float destino[3] = {c.x, c.y, -50};
        motor.SetVelocidad(2.0f);
        motor.GoToDestino(intptr_t(destino));
        // No tick has run yet: the mode and the astern flag are settled inside GoToDestino itself.
        EXPECT_EQ(motor.GetModo(), c.modo) << c.que;
        EXPECT_EQ(motor.m_bPopa, c.popa) << c.que;
    }
    // The speed is held to the maximum either way.
    motor.SetVelocidad(9.0f);
    // The limit is 4 and keeps the sign, so 9 becomes 4 and -9 becomes -4.
    EXPECT_FLOAT_EQ(motor.GetVelocidad(), 4.0f);
    motor.SetVelocidad(-9.0f);
    EXPECT_FLOAT_EQ(motor.GetVelocidad(), -4.0f);
}

TEST_F(Lancha, CorreRectoYLuegoSeDejaLlevar) {
    Coloca(105, 250, 0);
    const float destino[3] = {195, 250, -50};
    motor.SetVelocidad(2.0f);
    motor.GoToDestino(intptr_t(destino));
    ASSERT_EQ(motor.GetModo(), MotorLanchaMotora::MODO_RECTO);
    // 2 a tick until within 40 of the target (x 157 is 38 away), then coasting: 3/4 of the speed a tick.
    std::vector<float> xs;
    // Stops at the first tick that ends in coasting; the bound of 29 leaves three ticks to spare
    // over the 26 expected.
    for (int i = 0; i < 29; i++) {
        Tick();
        xs.push_back(bicho.GetPosicion()[0]);
        if (motor.GetModo() == MotorLanchaMotora::MODO_INERCIA) break;
    }
    // After 25 ticks the boat is at 105 + 50 = 155, exactly 40 from the target, and still runs.
    // The 26th puts it at 157, which is inside the limit.
    ASSERT_EQ(xs.size(), 26u);
    EXPECT_FLOAT_EQ(xs.back(), 157.0f);
    // The order already counts as arrived when coasting begins, although the boat is still moving.
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    // The speeds behind these positions are 1.5, 1.125 and 0.84375, each three quarters of the one
    // before, starting from 2.
    const float tabla[] = {158.5f, 159.625f, 160.46875f};
    for (float x : tabla) {
        Tick();
        EXPECT_NEAR(bicho.GetPosicion()[0], x, 1e-3f);
    }
    EXPECT_FLOAT_EQ(bicho.GetPosicion()[1], 250.0f);
    for (int i = 0; i < 60 && motor.GetModo() != MotorLanchaMotora::MODO_REPOSO; i++)
        Tick();
    EXPECT_EQ(motor.GetModo(), MotorLanchaMotora::MODO_REPOSO);
    // The coasting steps form a geometric series whose sum is at most 2 * 0.75 / 0.25 = 6, so the
    // boat cannot pass about 163.
    EXPECT_LT(bicho.GetPosicion()[0], 165.0f);
}

TEST_F(Lancha, PasoFueraDelAguaFallaLaOrden) {
    // Starts 15 short of the water's edge at y 300, facing it. At 4 a tick three steps reach 297
    // and the fourth would land at 301.
    Coloca(150, 285, 90);
    const float destino[3] = {150, 600, -50};
    motor.SetVelocidad(4.0f);
    motor.GoToDestino(intptr_t(destino));
    for (int i = 0; i < 10 && motor.GetEstado() == ESTADO_MOTOR_MOVIENDOSE; i++)
        Tick();
    EXPECT_EQ(motor.GetModo(), MotorLanchaMotora::MODO_FALLIDO);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_FALLIDO);
    // The refused step must not be applied, so the boat stays on the near side of the edge.
    EXPECT_LT(bicho.GetPosicion()[1], 300.0f);
    // The sector rule accepts the shore as well as water, but not grass.
    EXPECT_TRUE(MotorLanchaMotora::IsSectorLancha(S(ORILLA)));
    EXPECT_FALSE(MotorLanchaMotora::IsSectorLancha(S(HIERBA)));
}

TEST_F(Lancha, ControlDirectoDeLadoAPocaVelocidad) {
    Coloca(150, 250, 0);
    // The speeds are real numbers passed through integer parameters, hence ArgReal.
    ASSERT_TRUE(motor.StartControlDirecto(intptr_t(GradosAAngulo(3)), ArgReal(2.0f), ArgReal(3.0f), 0, 0));
    EXPECT_EQ(motor.GetModo(), MotorLanchaMotora::MODO_CONTROL);
    // At rest the left key steps sideways (to +y) instead of turning.
    motor.ControlGirarIzquierda();
    Tick();
    EXPECT_NEAR(bicho.GetPosicion()[1], 250.025f, 1e-4f);
    // The angle is an unsigned integer, so this is an exact comparison: the sideways step may not
    // change the heading at all.
    EXPECT_EQ(bicho.GetAngulo(), 0u);
    // The throttle adds ACEL along the heading (up to the gear's speed), a quarter of it blended with
    // three quarters of the last velocity: 0.25, 0.5, 0.75, 1 a tick.
    for (int i = 0; i < 4; i++) {
        // The throttle is pressed again before each tick, so all four ticks accelerate.
        motor.ControlAvanzar();
        Tick();
    }
    EXPECT_FLOAT_EQ(motor.GetVelocidadActual(), 1.0f);
    // The four speeds add up to 0.25 + 0.5 + 0.75 + 1 = 2.5, starting from x 150; the earlier
    // sideways step must have left x alone.
    EXPECT_FLOAT_EQ(bicho.GetPosicion()[0], 152.5f);
}

TEST_F(Lancha, GrabaYRecuperaAMitadDeCamino) {
    Coloca(105, 250, 0);
    const float destino[3] = {195, 250, -50};
    motor.SetVelocidad(2.0f);
    motor.GoToDestino(intptr_t(destino));
    // Five ticks bring the boat to x 115, still 80 from the target, so the save falls in the
    // straight run well before coasting.
    for (int i = 0; i < 5; i++)
        Tick();
    CFlujoPrueba escrito;
    ASSERT_EQ(motor.Serialize(1, &escrito), 0);
    // Each record cut short, from empty to one byte missing, must fail to load into a fresh
    // engine.
    for (size_t n = 0; n < escrito.Datos().size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        MotorLanchaMotora otro;
        EXPECT_EQ(otro.Serialize(0, &corto), 1) << n;
    }
    MotorLanchaMotora copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    CFlujoPrueba reescrito;
    ASSERT_EQ(copia.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    // The next ticks of the copy follow the original's exactly.
    bicho.SetMotor(&copia);
    const float antes = bicho.GetPosicion()[0];
    copia.Update();
    // The copy never went through Init, so the mode, speed and target that give this step of 2
    // come from the record.
    EXPECT_FLOAT_EQ(bicho.GetPosicion()[0], antes + 2.0f);
    // copia is destroyed at the end of this body, before TearDown, so the unit is handed back to
    // the fixture's motor first.
    bicho.SetMotor(&motor);
}

} // namespace
