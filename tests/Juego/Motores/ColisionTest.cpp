// The engines' collision test against the world's units: who may block a vehicle, the push of a lighter
// unit, a turn on the spot that never pushes, and the nesting counter that every return lowers.
#include "MotorPrueba.h"

using namespace prueba;

namespace {

constexpr uint32_t OESTE = 0x80000000u;
constexpr int32_t PEATON = 4, VEHICULO = 3, VEHICULO_PESADO = 2, CONSTRUCCION = 0, OTRO = 5;

class Colision : public EscenarioFijo {
protected:
    void SetUp() override {
        EscenarioFijo::SetUp();
        SetMundo(&mundo);
        motor = new CMotorPrueba(2);
        vehiculo = Pon(NuevaUnidad(Rectangulo(20, 10), motor, VEHICULO, P(330, 150, 0), S(CAMPO2), OESTE));
    }
    void TearDown() override {
        SetMundo(nullptr);
        EXPECT_EQ(CMotor::GetAnidamientoColision(), 0);
    }
    CBicho* Pon(CBicho* b) {
        mundo.AddBicho(b);
        mundo.GetBichos().Aplica();
        return b;
    }
    // The other unit stands where the vehicle's step ends (x 310 to 330).
    CBicho* Otro(CMotor* m, int32_t tipo) {
        return Pon(NuevaUnidad(Rectangulo(20, 10), m, tipo, P(305, 150, 0), S(CAMPO2), OESTE));
    }
    // A fresh collision pass, as an engine's step begins.
    bool Paso(float dx) {
        CMotor::AvanzaPasadaColision();
        CRegistroMovimiento r = Registro(P(330 + dx, 150, 0), S(CAMPO2), OESTE, dx, 0);
        return motor->TestColision(&r, nullptr);
    }

    CMundo mundo;
    CMotorPrueba* motor = nullptr;
    CBicho* vehiculo = nullptr;
};

} // namespace

TEST_F(Colision, WhoBlocksAVehicle) {
    struct Caso {
        const char* que;
        int32_t motor; // -1 none
        int32_t tipo;
        bool bloquea;
    };
    const Caso casos[] = {
        {"a pedestrian never does", 0, PEATON, false},
        {"a building does", -1, CONSTRUCCION, true},
        {"another thing without engine does not", -1, OTRO, false},
        {"a heavier vehicle does, and is steered round", 1, VEHICULO_PESADO, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        CBicho* otro = Otro(c.motor < 0 ? nullptr : new CMotorPrueba(c.motor), c.tipo);
        EXPECT_EQ(Paso(-10), c.bloquea);
        EXPECT_EQ(CMotor::GetAnidamientoColision(), 0);
        mundo.GetBichos().EncolaBaja(otro);
        mundo.GetBichos().Aplica();
        delete otro;
    }
    // Without a footprint nothing blocks.
    Otro(nullptr, CONSTRUCCION);
    vehiculo->AsignaVolumenColision(nullptr);
    EXPECT_FALSE(Paso(-10));
}

TEST_F(Colision, PushMovesALighterUnitAndAZeroStepNeverPushes) {
    // A crate narrower than the vehicle: the vehicle's corners pass beside it, its two east spokes
    // cross the vehicle's west edge.
    auto* suyo = new CMotorPrueba(4);
    CBicho* caja = Pon(NuevaUnidad(Rectangulo(20, 6), suyo, OTRO, P(305, 150, 0), S(CAMPO2), OESTE));
    // A turn on the spot where the step already overlaps it: blocked, and no impulse.
    CMotor::AvanzaPasadaColision();
    CRegistroMovimiento giro = Registro(P(320, 150, 0), S(CAMPO2), OESTE + 0x1000000u, 0, 0);
    EXPECT_TRUE(motor->TestColision(&giro, nullptr));
    EXPECT_TRUE(suyo->impulsos.empty());
    // Ten units west into it: pushed straight west from the middle of its east edge, ten times as
    // strong against a lighter unit, and moved clear, so the step is not blocked.
    EXPECT_FALSE(Paso(-10));
    ASSERT_EQ(suyo->impulsos.size(), 1u);
    const CImpulsoMotor& i = suyo->impulsos[0];
    EXPECT_EQ(i.empujador, vehiculo);
    EXPECT_NEAR(i.dx, -19.4f, 1e-3f);
    EXPECT_NEAR(i.dy, 0.0f, 1e-4f);
    EXPECT_EQ(i.giro, 0u);
    EXPECT_NEAR(caja->GetPosicion()[0], 305 - 19.4f, 1e-3f);
    // In the same pass the engine pushes no more.
    CRegistroMovimiento r = Registro(P(295, 150, 0), S(CAMPO2), OESTE, -35, 0);
    EXPECT_TRUE(motor->TestColision(&r, nullptr));
    EXPECT_EQ(suyo->impulsos.size(), 1u);
}

TEST_F(Colision, NestingCounterFallsOnEveryReturn) {
    Otro(nullptr, CONSTRUCCION);
    // Each per-unit test nests another collision test: past three levels the answer is blocked at once.
    std::vector<int32_t> niveles;
    std::vector<bool> respuestas;
    motor->alTestear = [&] {
        niveles.push_back(CMotor::GetAnidamientoColision());
        CRegistroMovimiento r = Registro(P(320, 150, 0), S(CAMPO2), OESTE, -10, 0);
        respuestas.push_back(motor->TestColision(&r, nullptr));
    };
    EXPECT_TRUE(Paso(-10));
    EXPECT_EQ(niveles, (std::vector<int32_t>{1, 2, 3}));
    // Innermost first: the fourth level answers blocked without asking, and so every level is blocked.
    EXPECT_EQ(respuestas, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(CMotor::GetAnidamientoColision(), 0);
    motor->alTestear = nullptr;
    EXPECT_FALSE(motor->TestColision(nullptr, nullptr));
    EXPECT_EQ(CMotor::GetAnidamientoColision(), 0);
}
