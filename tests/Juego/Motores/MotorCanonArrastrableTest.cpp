// The towed cannon's engine on the hand-made scenario's fields (x 300..400, y 0..200, floor 0): orders by
// distance and bearing, the run and the backing run tick by tick, the land-only rule, pushes ignored, and
// the save mid-run.
#include "../Geometria/EscenarioFijo.h"
#include "../FlujoPrueba.h"
#include "SemillaVehiculos.h"

#include "Juego/Motores/RanurasColision.h"
#include "Juego/Motores/Vehiculos/MotorCanonArrastrable.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <string>

using namespace prueba;

namespace {

// Stands in for the world the engine asks questions of: ground lookups go to the fixed scenario,
// and the one unit it can find by name is the cannon under test.
class CMundoCanon : public CServiciosMundo {
public:
    CEscenario* esc = nullptr;
    CBicho* canon = nullptr;
    CSector* GetSectorBajo(int32_t, const float* p) override {
        // The lookup starts one unit above the given point, so a cannon at z 0 asks from z 1
        // rather than from exactly floor height.
        return esc->GetSectorBajo(p[0], p[1], p[2] + 1);
    }
    CBicho* BuscaBicho(const char* n) override {
        return std::string(n) == kNombreVehiculoFuzz ? canon : nullptr;
    }
    // A null sector is written as the pair -1, -1 and reported with false; a real one gets its
    // number and 0.
    bool GetRefSector(const CSector* s, int32_t* n, int32_t* e) override {
        *n = s ? s->numero : -1;
        *e = s ? 0 : -1;
        return s != nullptr;
    }
    // Only pairs whose second value is 0 name a sector, so the -1, -1 that GetRefSector writes for
    // null comes back as null and never reaches the unsigned cast.
    CSector* BuscaSector(int32_t n, int32_t e) override {
        return e == 0 ? esc->GetSectorPorNumero(uint32_t(n)) : nullptr;
    }
};

using M = MotorCanonArrastrable;

class Canon : public EscenarioFijo {
protected:
    // The base SetUp must run first because it fills e, and the services are registered before
    // motor.Init so that they are already in place for it. A failed ASSERT here skips the test
    // body, but TearDown still runs.
    void SetUp() override {
        EscenarioFijo::SetUp();
        mundo.esc = e.get();
        mundo.canon = &bicho;
        SetServiciosMundo(&mundo);
        bicho.Init(kNombreVehiculoFuzz, "NEUTRAL", "");
        ASSERT_EQ(motor.Init(nullptr, &bicho), 0);
        bicho.SetMotor(&motor);
    }
    // Members are destroyed in reverse order, the motor before the unit, so the unit lets go of it
    // here. The global services pointer is cleared too, as it would otherwise outlive mundo.
    void TearDown() override {
        bicho.SetMotor(nullptr);
        SetServiciosMundo(nullptr);
    }
    // The position is written straight to the unit, so Resincroniza has to follow for the engine
    // to start from the new place.
    void Coloca(float x, float y, float grados) {
        const float p[3] = {x, y, 0};
        bicho.SetPosicion(p, mundo.GetSectorBajo(0, p), GradosAAngulo(grados));
        motor.Resincroniza();
    }
    // Sets the speed before giving the order. The target travels as an address inside an integer
    // and points at a local array, so it is valid only during the GoToDestino call.
    void Ordena(float x, float y, float v) {
        const float p[3] = {x, y, 0};
        motor.SetVelocidad(v);
        motor.GoToDestino(reinterpret_cast<intptr_t>(p));
    }

    CMundoCanon mundo;
    CBicho bicho;
    M motor;
};

TEST_F(Canon, OrdersByDistanceAndBearing) {
    struct Caso {
        const char* que;
        float x, y, grados, ax, ay;
        int32_t modo;
        uint8_t popa;
    };
    // Distance is weighed with bearing: 40 away counts as arrived, 80 at bearing 0 or 180 runs or
    // backs, 140 at bearing 90 turns on the spot, and (90, 170), about 192 away at 62 degrees,
    // turns while running.
    const Caso casos[] = {
        {"within 50: arrived at once", 350, 50, 0, 390, 50, M::MODO_LLEGADO, 0},
        {"dead ahead: runs", 310, 50, 0, 390, 50, M::MODO_RECTO, 0},
        {"dead astern: backs", 390, 150, 0, 310, 150, M::MODO_RECTO, 1},
        {"abeam and near: turns on the spot first", 350, 50, 0, 350, 190, M::MODO_GIRA_PRIMERO, 0},
        {"off the bow and far: turns on the way", 305, 20, 0, 395, 190, M::MODO_GIRA_EN_MARCHA, 0},
    };
    for (const Caso& c : casos) {
        Coloca(c.x, c.y, c.grados);
        Ordena(c.ax, c.ay, 2.0f);
        EXPECT_EQ(motor.GetModo(), c.modo) << c.que;
        EXPECT_EQ(motor.m_bPopa, c.popa) << c.que;
        // Checks only the sign: forward orders need a speed above -0.01 and astern ones a speed
        // below 0.01, so a zero speed passes either way.
        EXPECT_LT(motor.GetVelocidad() * (c.popa ? 1.0f : -1.0f), 0.01f) << c.que;
        motor.Stop();
    }
}

TEST_F(Canon, RunsAndBacksTwoATickToTheTarget) {
    Coloca(390, 150, 0);
    Ordena(310, 150, 2.0f);
    const float x[] = {388, 386, 384};
    for (float esperado : x) {
        motor.Update();
        EXPECT_FLOAT_EQ(bicho.GetPosicion()[0], esperado);
        EXPECT_NEAR(Grados(bicho.GetAngulo()), 0.0f, 0.01f) << "backing, the heading stays";
    }
    // The whole run is 80 units, 40 ticks at 2 a tick, of which three are done. The cap of 60 ends
    // the loop even if the engine never arrives.
    for (int t = 0; t < 60 && motor.IsMoviendose(); t++)
        motor.Update();
    EXPECT_EQ(motor.GetModo(), M::MODO_LLEGADO);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_NEAR(bicho.GetPosicion()[0], 310.0f, 2.0f);

    // Turning on the spot first, then running: it ends near the target with its heading on it.
    Coloca(350, 50, 0);
    // The target lies 140 away at bearing 90. Running alone takes about 70 ticks, so the cap of
    // 200 leaves room for the turn.
    Ordena(350, 190, 2.0f);
    for (int t = 0; t < 200 && motor.IsMoviendose(); t++)
        motor.Update();
    EXPECT_EQ(motor.GetModo(), M::MODO_LLEGADO);
    EXPECT_NEAR(Grados(bicho.GetAngulo()), 90.0f, 2.0f);
    EXPECT_NEAR(bicho.GetPosicion()[1], 190.0f, 2.5f);
}

TEST_F(Canon, LandOnlyAndNoPushes) {
    EXPECT_TRUE(M::IsSectorCanon(S(CAMPO)));
    EXPECT_TRUE(M::IsSectorCanon(S(ORILLA)));
    EXPECT_FALSE(M::IsSectorCanon(S(AGUA)));
    EXPECT_FALSE(M::IsSectorCanon(S(FUERA)));
    Coloca(350, 50, 0);
    // The braces zero the other fields, so the push is purely 30 along x.
    CImpulsoMotor i{};
    i.dx = 30.0f;
    motor.AplicaImpulso(reinterpret_cast<intptr_t>(&i));
    // The tick gives a stored push its chance to act; x must still be 350, not 380.
    motor.Update();
    EXPECT_FLOAT_EQ(bicho.GetPosicion()[0], 350.0f);
    EXPECT_EQ(motor.GetRegistroMovimiento(), nullptr);
}

TEST_F(Canon, SavedMidRunReloadsByteForByte) {
    // Same start, target and speed as the turn-on-the-way case above, so the save holds a turn as
    // well as a run.
    Coloca(305, 20, 0);
    Ordena(395, 190, 2.0f);
    for (int t = 0; t < 5; t++)
        motor.Update();
    CFlujoPrueba escrito;
    ASSERT_EQ(motor.Serialize(1, &escrito), 0);
    M copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    CFlujoPrueba reescrito;
    ASSERT_EQ(copia.Serialize(1, &reescrito), 0);
    // Writing the loaded copy again exposes a field that was read wrongly or dropped on loading,
    // since its bytes would then differ.
    EXPECT_EQ(escrito.Datos(), reescrito.Datos());
    CompruebaSemillaVehiculos("canon_en_marcha.bin", 8, escrito.Datos());
    // Tries each cut from 0 bytes to one short of the full record. A fresh engine per cut keeps an
    // earlier failed load from influencing the next.
    for (size_t n = 0; n < escrito.Datos().size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        M otro;
        EXPECT_EQ(otro.Serialize(0, &corto), 1) << n;
    }
}

} // namespace
