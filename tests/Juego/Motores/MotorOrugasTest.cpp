// The tracked engine on the hand-made scenario (field x 300..400, y 0..200; shore and water on row 2):
// a target behind is reached backing up and one at a right angle driving forward, GirarA's 2-degree
// window, turning on the spot under direct control with the turn dying away, an amphibious vehicle
// riding deeper in water and a land one kept out, and the save record mid-drive.
#include "../FlujoPrueba.h"
#include "../Geometria/EscenarioFijo.h"
#include "../Geometria/NodoPrueba.h"
#include "SemillaVehiculos.h"

#include "Juego/Motores/Vehiculos/MotorOrugas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>
#include <string>

using namespace prueba;

namespace {

// Gives the engine the world calls it needs to find sectors and to be saved and loaded. The tank
// answers to one name only, and a sector is written as its number with scenario 0. No sector is
// written as -1 and -1, which BuscaSector turns back into null because the scenario is not 0.
class CMundoTanque : public CServiciosMundo {
public:
    CEscenario* esc = nullptr;
    CBicho* tanque = nullptr;
    // The search starts one unit above the point, as in Coloca, which asks at height 1 for a unit
    // placed at 0.
    CSector* GetSectorBajo(int32_t, const float* p) override { return esc->GetSectorBajo(p[0], p[1], p[2] + 1); }
    CBicho* BuscaBicho(const char* n) override { return std::string(n) == kNombreVehiculoFuzz ? tanque : nullptr; }
    bool GetRefSector(const CSector* s, int32_t* n, int32_t* e) override {
        *n = s ? s->numero : -1;
        *e = s ? 0 : -1;
        return s != nullptr;
    }
    CSector* BuscaSector(int32_t n, int32_t e) override {
        return e == 0 ? esc->GetSectorPorNumero(uint32_t(n)) : nullptr;
    }
};

class Orugas : public EscenarioFijo {
protected:
    void SetUp() override {
        EscenarioFijo::SetUp();
        mundo.esc = e.get();
        mundo.tanque = &bicho;
        SetServiciosMundo(&mundo);
        bicho.Init(kNombreVehiculoFuzz, "NEUTRAL", "");
    }
    void Arranca(const char* config) {
        auto n = Nodo(config);
        ASSERT_EQ(motor.Init(n.get(), &bicho), 0);
        bicho.SetMotor(&motor);
    }
    // The engine is a member declared after the unit and so is destroyed before it, and the
    // services pointer would outlive mundo. Both links are cut here first.
    void TearDown() override {
        bicho.SetMotor(nullptr);
        SetServiciosMundo(nullptr);
    }
    void Coloca(float x, float y, float grados) {
        const float p[3] = {x, y, 0};
        bicho.SetPosicion(p, e->GetSectorBajo(x, y, 1), GradosAAngulo(grados));
        motor.Resincroniza();
    }
    void Ve(float x, float y, float v) {
        // The target goes in as the address of a local array, so the engine has to take the three
        // values during the call; the later ticks run when the array is gone.
        const float destino[3] = {x, y, 0};
        motor.SetVelocidad(v);
        motor.GoToDestino(intptr_t(destino));
    }
    void Tick() { motor.Update(); }

    CMundoTanque mundo;
    CBicho bicho;
    MotorOrugas motor;
};

TEST_F(Orugas, BacksTowardsATargetBehindAndDrivesForwardToOneAtARightAngle) {
    Arranca("[ .VELMAX 4 .ACELANGULAR 1 ]");
    motor.SetAnguloGiro(GradosAAngulo(3));
    // Heading 90 points to +y and the target lies straight towards -y, 180 degrees off. Backing
    // needs no turn: one tick at 3 takes y from 150 to 147 with the heading unchanged. The
    // remaining way takes about 43 ticks, well under the limit of 80.
    Coloca(350, 150, 90);
    Ve(350, 20, 3.0f);
    EXPECT_EQ(motor.GetModo(), MotorOrugas::MODO_AVANZA) << "the tail already faces it";
    EXPECT_LT(motor.GetVelocidad(), 0.0f);
    Tick();
    EXPECT_NEAR(bicho.GetPosicion()[1], 147.0f, 1e-3f);
    EXPECT_NEAR(Grados(bicho.GetAngulo()), 90.0f, 1e-3f);
    for (int i = 0; i < 80 && motor.GetModo() != MotorOrugas::MODO_LLEGADO; i++)
        Tick();
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_NEAR(bicho.GetPosicion()[1], 20.0f, 3.0f);

    // Exactly a right angle off: forward, turning first (near target) then driving.
    Coloca(320, 100, 90);
    Ve(390, 100, 3.0f);
    EXPECT_GT(motor.GetVelocidad(), 0.0f);
    EXPECT_EQ(motor.GetModo(), MotorOrugas::MODO_GIRA_PRIMERO);
    for (int i = 0; i < 200 && motor.GetModo() != MotorOrugas::MODO_LLEGADO; i++)
        Tick();
    EXPECT_EQ(motor.GetModo(), MotorOrugas::MODO_LLEGADO);
    EXPECT_NEAR(Grados(bicho.GetAngulo()), 0.0f, 2.0f);
    EXPECT_NEAR(bicho.GetPosicion()[0], 390.0f, 3.0f);
    // Within 50: reached at once.
    Ve(380, 130, 3.0f);
    EXPECT_EQ(motor.GetModo(), MotorOrugas::MODO_LLEGADO);
}

TEST_F(Orugas, GirarAArrivesWithinTwoDegreesAndTurnsBeyond) {
    Arranca("[ ]");
    motor.SetAnguloGiro(GradosAAngulo(4));
    Coloca(350, 100, 0);
    motor.GirarA(GradosAAngulo(2));
    EXPECT_EQ(motor.GetModo(), MotorOrugas::MODO_LLEGADO);
    motor.GirarA(GradosAAngulo(30));
    EXPECT_EQ(motor.GetModo(), MotorOrugas::MODO_GIRA);
    // The heading change grows by the angular acceleration (0.5) towards the 4-degree turn step.
    const float cambios[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
    float rumbo = 0.0f;
    for (float c : cambios) {
        Tick();
        rumbo += c;
        EXPECT_NEAR(Grados(bicho.GetAngulo()), rumbo, 0.01f) << c;
    }
    Tick();
    EXPECT_LE(Grados(bicho.GetAngulo()) - rumbo, 4.0f + 0.01f) << "never beyond the turn step";
    for (int i = 0; i < 20 && motor.GetModo() == MotorOrugas::MODO_GIRA; i++)
        Tick();
    EXPECT_EQ(motor.GetModo(), MotorOrugas::MODO_LLEGADO);
    EXPECT_NEAR(Grados(bicho.GetAngulo()), 30.0f, 2.0f);
    EXPECT_NEAR(bicho.GetPosicion()[0], 350.0f, 1e-4f) << "on the spot";
}

TEST_F(Orugas, DirectControlTurnsOnTheSpotAndTheTurnDiesAway) {
    Arranca("[ .ACELANGULAR 3 ]");
    Coloca(350, 100, 90);
    ASSERT_TRUE(motor.StartControlDirecto(intptr_t(GradosAAngulo(3)), ArgReal(2.0f), ArgReal(4.0f), 0, 0));
    // The order is repeated before each tick, because a tick without it lets the turn die away.
    // The acceleration equals the 3-degree step, so the first tick already turns in full: 90 + 3 *
    // 3 = 99.
    for (int t = 0; t < 3; t++) {
        motor.ControlGirarIzquierda();
        Tick();
    }
    EXPECT_NEAR(Grados(bicho.GetAngulo()), 99.0f, 0.01f);
    EXPECT_NEAR(bicho.GetPosicion()[1], 100.0f, 1e-4f);
    // No order is given now: 3 * 0.6 = 1.8, then 1.8 * 0.6 = 1.08.
    Tick();
    EXPECT_NEAR(Grados(bicho.GetAngulo()), 99.0f + 1.8f, 0.01f) << "0.6 of the last change";
    Tick();
    EXPECT_NEAR(Grados(bicho.GetAngulo()), 99.0f + 1.8f + 1.08f, 0.01f);
    // Driving at the second speed moves along the heading only; a step off the map halts in place.
    Coloca(350, 190, 90);
    for (int t = 0; t < 10; t++) {
        motor.ControlVelocidadAlternativa();
        motor.ControlAvanzar();
        Tick();
    }
    EXPECT_EQ(motor.GetModo(), MotorOrugas::MODO_CONTROL);
    EXPECT_LE(bicho.GetPosicion()[1], 200.0f);
    EXPECT_NEAR(bicho.GetPosicion()[0], 350.0f, 1e-3f);
}

TEST_F(Orugas, AnAmphibiousVehicleRidesDeeperInWaterAndALandOneStaysOut) {
    Arranca("[ .ANFIBIO 1 ]");
    motor.SetAnguloGiro(GradosAAngulo(5));
    EXPECT_TRUE(MotorOrugas::IsSectorAnfibio(S(AGUA)));
    EXPECT_FALSE(MotorOrugas::IsSectorTierra(S(AGUA)));
    EXPECT_FALSE(MotorOrugas::IsSectorAnfibio(S(FUERA)));
    Coloca(60, 250, 0);
    ASSERT_TRUE(motor.IsEnAgua() || bicho.GetSector()->IsAcuatico());
    Ve(190, 250, 4.0f);
    // The sinking may only grow from tick to tick and ends at its maximum. The crossing is 130
    // units, about 33 ticks at a full 4 a tick, so the limit of 60 leaves room.
    float antes = motor.GetHundimiento();
    for (int i = 0; i < 60 && motor.GetModo() != MotorOrugas::MODO_LLEGADO; i++) {
        Tick();
        EXPECT_GE(motor.GetHundimiento(), antes);
        antes = motor.GetHundimiento();
    }
    EXPECT_GT(bicho.GetPosicion()[0], 150.0f);
    EXPECT_EQ(motor.GetHundimiento(), MotorOrugas::MAX_HUNDIMIENTO) << "capped";

    MotorOrugas tierra;
    CBicho otro;
    otro.Init("OTRO", "NEUTRAL", "");
    ASSERT_EQ(tierra.Init(nullptr, &otro), 0);
    const float p[3] = {50, 150, 0};
    otro.SetPosicion(p, S(HIERBA), GradosAAngulo(90));
    tierra.Resincroniza();
    tierra.SetAnguloGiro(GradosAAngulo(5));
    const float agua[3] = {150, 260, 0};
    tierra.SetVelocidad(4.0f);
    tierra.GoToDestino(intptr_t(agua));
    // The loop ends when the engine stops moving. That must be by failure, with the unit still on
    // a dry sector: the step into water is refused before it is applied.
    for (int i = 0; i < 80 && tierra.GetEstado() == ESTADO_MOTOR_MOVIENDOSE; i++)
        tierra.Update();
    EXPECT_EQ(tierra.GetModo(), MotorOrugas::MODO_FALLIDO);
    EXPECT_FALSE(otro.GetSector()->IsAcuatico());
}

TEST_F(Orugas, TheRecordSavesMidDriveAndEveryTruncationFails) {
    Arranca("[ .VELMAX 5 .ANFIBIO 1 ]");
    motor.SetAnguloGiro(GradosAAngulo(3));
    Coloca(310, 20, 45);
    Ve(390, 180, 3.0f);
    // Seven ticks at 3 cover at most 21 of the roughly 179 units, so the drive is still under way
    // when saved.
    for (int i = 0; i < 7; i++)
        Tick();
    ASSERT_EQ(motor.GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
    CFlujoPrueba escrito;
    ASSERT_EQ(motor.Serialize(1, &escrito), 0);
    CompruebaSemillaVehiculos("orugas_girando.bin", 24, escrito.Datos());
    // Each length from 0 to one byte short of the whole is tried. Loading must return 1 and leave
    // the engine without a unit, so a half-read record has nothing to drive.
    for (size_t n = 0; n < escrito.Datos().size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        MotorOrugas otro;
        EXPECT_EQ(otro.Serialize(0, &corto), 1) << n;
        EXPECT_FALSE(otro.IsEnganchado());
    }
    MotorOrugas copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    EXPECT_TRUE(copia.IsAnfibio());
    CFlujoPrueba reescrito;
    ASSERT_EQ(copia.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    // The copy goes on as the original does.
    bicho.SetMotor(&copia);
    for (int i = 0; i < 5; i++)
        copia.Update();
    EXPECT_EQ(copia.GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
}

} // namespace
