// The inflatable boat's engine on the hand-made scenario's water (x 100..200, y 200..300, floor -50):
// orders, homing and the glide after arrival, reversing, land refused, a push across the keel, and the
// save taken mid-glide.
#include "../Geometria/EscenarioFijo.h"
#include "../FlujoPrueba.h"

#include "Juego/Motores/RanurasColision.h"
#include "Juego/Motores/Vehiculos/MotorZodiac.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>
#include <string>

using namespace prueba;

namespace {

// Steers a boat with the inflatable's engine and checks that an order and the motion it causes end
// separately: the engine reports arrival while the hull still glides. The fixture places the unit
// on the water sector, installs a stub world and attaches the engine, and tests then order, push
// or stop it and step with Update. Modes show what the hull is doing and the state shows how the
// order went, so several tests read both. For the save test the stub world finds the unit by name,
// which lets a freshly loaded engine move it.
class CMundoZodiac : public CServiciosMundo {
public:
    CEscenario* esc = nullptr;
    CBicho* barca = nullptr;
    CSector* GetSectorBajo(int32_t, const float* p) override {
        return esc->GetSectorBajo(p[0], p[1], p[2] + 1);
    }
    CBicho* BuscaBicho(const char* n) override { return std::string(n) == "ZODIAC" ? barca : nullptr; }
    bool GetRefSector(const CSector* s, int32_t* n, int32_t* e) override {
        *n = s ? s->numero : -1;
        *e = s ? 0 : -1;
        return s != nullptr;
    }
    CSector* BuscaSector(int32_t n, int32_t e) override {
        return e == 0 ? esc->GetSectorPorNumero(uint32_t(n)) : nullptr;
    }
};

class Zodiac : public EscenarioFijo {
protected:
    void SetUp() override {
        EscenarioFijo::SetUp();
        mundo.esc = e.get();
        mundo.barca = &bicho;
        SetServiciosMundo(&mundo);
        bicho.Init("ZODIAC", "NEUTRAL", "");
        ASSERT_EQ(motor.Init(nullptr, &bicho), 0);
        bicho.SetMotor(&motor);
    }
    void TearDown() override {
        bicho.SetMotor(nullptr);
        SetServiciosMundo(nullptr);
    }
    // The water sector is passed as given, not looked up, so x and y must lie inside it.
    // Resincroniza then brings the engine in line with the new pose.
    void Coloca(float x, float y, float grados) {
        const float p[3] = {x, y, -50};
        bicho.SetPosicion(p, S(AGUA), GradosAAngulo(grados));
        motor.Resincroniza();
    }
    // The default of 3.2 is also the highest speed the engine accepts, so orders run at full speed
    // unless a test asks for less.
    void Ordena(float x, float y, float velocidad = 3.2f) {
        const float destino[3] = {x, y, -50};
        motor.SetVelocidad(velocidad);
        motor.GoToDestino(intptr_t(destino));
    }

    CMundoZodiac mundo;
    CBicho bicho;
    MotorZodiac motor;
};

TEST_F(Zodiac, OrdenesSegunDistanciaYRumbo) {
    struct Caso {
        const char* que;
        float x, y;
        int32_t modo;
        uint8_t atras;
    };
    // The bearings from (150, 250) at heading 0 are 0 for the second row, 90 degrees for the third
    // and 180 for the fourth. Exactly 90 still goes bow first; reverse needs more than that.
    const Caso casos[] = {
        {"within 2: done at once", 151, 251, MotorZodiac::MODO_LLEGADO, 0},
        {"dead ahead: homes", 190, 250, MotorZodiac::MODO_VA, 0},
        {"abeam: turns, then homes", 150, 290, MotorZodiac::MODO_GIRA_Y_VA, 0},
        {"more than 90 degrees behind: reverses", 110, 250, MotorZodiac::MODO_GIRA_Y_VA, 1},
    };
    for (const Caso& c : casos) {
        // Placed anew for each row, so no case starts from the pose or motion the one before left.
        Coloca(150, 250, 0);
        Ordena(c.x, c.y);
        EXPECT_EQ(motor.GetModo(), c.modo) << c.que;
        EXPECT_EQ(motor.IsMarchaAtras(), c.atras != 0) << c.que;
        EXPECT_EQ(motor.GetEstado(), c.modo == MotorZodiac::MODO_LLEGADO ? ESTADO_MOTOR_LLEGADO
                                                                         : ESTADO_MOTOR_MOVIENDOSE)
            << c.que;
    }
    // The limit is the same both ways: a request of 9 or -9 is cut to 3.2 with its sign kept.
    motor.SetVelocidad(9.0f);
    EXPECT_FLOAT_EQ(motor.m_velocidadDeseada, 3.2f);
    motor.SetVelocidad(-9.0f);
    EXPECT_FLOAT_EQ(motor.m_velocidadDeseada, -3.2f);
}

TEST_F(Zodiac, LlegaYSigueDerivandoHastaPararse) {
    Coloca(110, 250, 0);
    Ordena(150, 250);
    int ticks = 0;
    while (motor.GetEstado() == ESTADO_MOTOR_MOVIENDOSE && ticks < 40) {
        motor.Update();
        ticks++;
    }
    // 3.2 a tick: x 148.4 after 12 ticks is within 2 of the target.
    EXPECT_EQ(ticks, 12);
    EXPECT_NEAR(bicho.GetPosicion()[0], 148.4f, 1e-3f);
    // State and mode part here: whoever waits for the order sees it done, while Update still has
    // to be called for the glide to play out.
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_EQ(motor.GetModo(), MotorZodiac::MODO_DERIVA);
    // The order is done, but the boat glides on, keeping 82 % of its motion a tick, until below 0.5.
    motor.Update();
    EXPECT_NEAR(bicho.GetPosicion()[0], 148.4f + 3.2f * 0.82f, 1e-3f);
    // Starts at 1 because one glide tick has already run. From 3.2 the step falls below 0.5 on the
    // tenth, 3.2 * 0.82^10 being about 0.44, and the whole glide adds roughly 12 to 13, which puts
    // the boat between 160 and 170.
    int deriva = 1;
    while (motor.GetModo() == MotorZodiac::MODO_DERIVA && deriva < 40) {
        motor.Update();
        deriva++;
    }
    EXPECT_EQ(motor.GetModo(), int32_t(MotorVehiculoBase::MODO_REPOSO));
    EXPECT_LT(std::fabs(motor.GetVelocidadActual()), 0.5f);
    EXPECT_GT(bicho.GetPosicion()[0], 160.0f);
    EXPECT_LT(bicho.GetPosicion()[0], 170.0f);
}

TEST_F(Zodiac, MarchaAtrasHaciaUnPuntoDetras) {
    Coloca(150, 250, 0);
    // The stern already points at the target, so no turning is needed and the first tick goes the
    // full 2 backwards, from 150 to 148.
    Ordena(120, 250, 2.0f);
    motor.Update();
    EXPECT_NEAR(bicho.GetPosicion()[0], 148.0f, 1e-3f);
    EXPECT_EQ(bicho.GetAngulo(), 0u); // stern first: the bow keeps pointing away
    EXPECT_LT(motor.GetVelocidadActual(), 0.0f);
    EXPECT_LT(motor.GetVelocidad(), 0.0f);
}

TEST_F(Zodiac, NuncaSaleDelAgua) {
    Coloca(150, 285, 90);
    // Only 15 of water lie ahead. Four ticks reach y 297.8 and a fifth would pass 300, so the
    // order has to fail there with the boat still inside. Unlike wheels, this engine takes the
    // shore sector.
    Ordena(150, 600);
    for (int i = 0; i < 20 && motor.GetEstado() == ESTADO_MOTOR_MOVIENDOSE; i++)
        motor.Update();
    EXPECT_EQ(motor.GetModo(), MotorZodiac::MODO_FALLIDO);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_FALLIDO);
    EXPECT_LT(bicho.GetPosicion()[1], 300.0f);
    EXPECT_TRUE(MotorZodiac::IsSectorZodiac(S(ORILLA)));
    EXPECT_FALSE(MotorZodiac::IsSectorZodiac(S(HIERBA)));
}

TEST_F(Zodiac, UnEmpujeDeTravesMueveLaBarcaAlLargoDeLaQuilla) {
    Coloca(150, 250, 0);
    CImpulsoMotor impulso;
    // At heading 0 the keel lies along x, so only dx counts: the boat goes 2 along x and dy leaves
    // y untouched. The push lasts one tick, and the next one finds the boat gliding.
    impulso.dx = 1.0f;
    impulso.dy = 1.0f;
    motor.AplicaImpulso(intptr_t(&impulso));
    EXPECT_EQ(motor.GetModo(), MotorZodiac::MODO_EMPUJADO);
    motor.Update();
    EXPECT_NEAR(bicho.GetPosicion()[0], 152.0f, 1e-3f);
    EXPECT_FLOAT_EQ(bicho.GetPosicion()[1], 250.0f);
    motor.Update();
    EXPECT_EQ(motor.GetModo(), MotorZodiac::MODO_DERIVA);
    // A push square to the keel gives nothing along it.
    Coloca(150, 250, 90);
    // Ends the glide left over from the first push, which would otherwise move the boat and hide
    // the result of the second.
    motor.Stop();
    impulso.dx = 1.0f;
    impulso.dy = 0.0f;
    motor.AplicaImpulso(intptr_t(&impulso));
    motor.Update();
    EXPECT_NEAR(bicho.GetPosicion()[0], 150.0f, 1e-3f);
}

TEST_F(Zodiac, GrabaYRecuperaDerivando) {
    Coloca(110, 250, 0);
    Ordena(150, 250);
    // Twelve ticks to arrive and three of glide, so the record holds an engine whose order is over
    // but whose hull still moves.
    for (int i = 0; i < 15; i++)
        motor.Update();
    ASSERT_EQ(motor.GetModo(), MotorZodiac::MODO_DERIVA);
    CFlujoPrueba escrito;
    ASSERT_EQ(motor.Serialize(1, &escrito), 0);
    for (size_t n = 0; n < escrito.Datos().size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        MotorZodiac otro;
        EXPECT_EQ(otro.Serialize(0, &corto), 1) << n;
    }
    MotorZodiac copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    CFlujoPrueba reescrito;
    ASSERT_EQ(copia.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    bicho.SetMotor(&copia);
    const float antes = bicho.GetPosicion()[0];
    // Both engines take the same tick from the same spot, the copy first. It was never given the
    // unit by hand; loading has to find it through the world.
    copia.Update();
    const float trasCopia = bicho.GetPosicion()[0];
    bicho.SetMotor(&motor);
    const float p[3] = {antes, 250, -50};
    // Put back directly and not through Coloca, so no Resincroniza touches the glide the first
    // engine still holds.
    bicho.SetPosicion(p, S(AGUA), 0);
    motor.Update();
    EXPECT_FLOAT_EQ(bicho.GetPosicion()[0], trasCopia);
    // Without this, two engines that both stood still would pass the comparison above.
    EXPECT_GT(trasCopia, antes);
}

} // namespace
