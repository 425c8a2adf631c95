// The animal engine on the hand-made scenario: how an order starts by the turn it needs, walks that
// arrive on the point or across a border, the sectors closed to animals, and the save mid-walk.
#include "../Geometria/EscenarioFijo.h"
#include "../FlujoPrueba.h"
#include "SemillaVehiculos.h"

#include "Juego/Motores/MotorAnimal.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <cmath>
#include <string>

using namespace prueba;

namespace {

// Stands in for the world when the engine saves and loads: the unit is found by name, and a sector
// travels as a pair of numbers. The one scenario here is number 0. A null sector becomes the pair
// -1, -1 with the answer false.
class CMundoAnimal : public CServiciosMundo {
public:
    CEscenario* esc = nullptr;
    CBicho* bicho = nullptr;
    int32_t GetEscenarioSector(const CSector* s) override { return s ? 0 : -1; }
    CBicho* BuscaBicho(const char* n) override { return std::string(n) == kNombreVehiculoFuzz ? bicho : nullptr; }
    bool GetRefSector(const CSector* s, int32_t* n, int32_t* e) override {
        *n = s ? s->numero : -1;
        *e = s ? 0 : -1;
        return s != nullptr;
    }
    CSector* BuscaSector(int32_t n, int32_t e) override {
        // The scenario number is tested first, so the -1 of a null sector never reaches the
        // lookup, where the cast would turn it into 4294967295.
        return e == 0 ? esc->GetSectorPorNumero(uint32_t(n)) : nullptr;
    }
};

// Unit, engine and world are all members of the fixture. The unit only borrows the engine and the
// services only point at the world, so TearDown undoes both links while all three still exist.
class MotorAnimalCampo : public EscenarioFijo {
protected:
    void SetUp() override {
        EscenarioFijo::SetUp();
        mundo.esc = e.get();
        mundo.bicho = &bicho;
        SetServiciosMundo(&mundo);
        bicho.Init(kNombreVehiculoFuzz, "NEUTRAL", "");
        ASSERT_EQ(motor.Init(nullptr, &bicho), 0);
        bicho.SetMotor(&motor);
        // Each test starts at (350, 50) facing 0 degrees, which is towards greater x: a target at
        // x 380 is straight ahead, one at x 320 straight behind.
        Coloca(350, 50, 0);
    }
    void TearDown() override {
        bicho.SetMotor(nullptr);
        SetServiciosMundo(nullptr);
    }
    void Coloca(float x, float y, float grados) {
        const float p[3] = {x, y, 0};
        bicho.SetPosicion(p, e->GetSector(x, y), GradosAAngulo(grados));
        // The unit was moved from outside the engine, so the engine has to take up the new place
        // before the next order.
        motor.Resincroniza();
    }
    void Ir(float x, float y, float velocidad = 3.0f, intptr_t flags = 0) {
        const float p[3] = {x, y, 0};
        // The point is passed as an address cast to an integer. The array dies when Ir returns, so
        // that address is good only during the call.
        motor.GoToPunto(intptr_t(p), ArgReal(velocidad), flags);
    }
    // Ticks until the order ends (at most `limite`); the number of ticks taken.
    int Anda(int limite = 200) {
        // The state is read after each step, so an order that ends in its first step counts 1.
        // Arrival and failure both stop the count, and callers must check which it was; -1 means
        // still moving at the limit.
        for (int i = 1; i <= limite; i++) {
            motor.Update();
            if (motor.GetEstado() != ESTADO_MOTOR_MOVIENDOSE) return i;
        }
        return -1;
    }
    std::vector<uint8_t> Graba(MotorAnimal& m) {
        CFlujoPrueba f;
        EXPECT_EQ(m.Serialize(1, &f), 0);
        return f.Datos();
    }

    CMundoAnimal mundo;
    CBicho bicho;
    MotorAnimal motor;
};

TEST_F(MotorAnimalCampo, AnOrderStartsByTheTurnItNeeds) {
    struct Caso {
        const char* que;
        float x, y, velocidad, grados;
        // `estado` is the animal's own state and `orden` the one the base engine reports. Turning
        // and walking differ only in the first; both count as moving in the second.
        int32_t estado, orden;
    } casos[] = {
        {"within 2.0", 351.5f, 50.5f, 3.0f, 0, MotorAnimal::LLEGADO, ESTADO_MOTOR_LLEGADO},
        {"in another sector", 350, 150, 3.0f, 0, MotorAnimal::FALLIDO, ESTADO_MOTOR_FALLIDO},
        {"speed 0", 380, 50, 0.0f, 0, MotorAnimal::FALLIDO, ESTADO_MOTOR_FALLIDO},
        {"ahead", 380, 50, 3.0f, 0, MotorAnimal::A_PUNTO, ESTADO_MOTOR_MOVIENDOSE},
        {"60 degrees off: no start animations, it walks", 350, 90, 3.0f, 30, MotorAnimal::A_PUNTO,
         ESTADO_MOTOR_MOVIENDOSE},
        {"behind", 320, 50, 3.0f, 0, MotorAnimal::GIRO_A_PUNTO, ESTADO_MOTOR_MOVIENDOSE},
    };
    for (const Caso& c : casos) {
        // Every case starts afresh from the same point, and only the heading varies. With 30
        // degrees, the target at (350, 90) lies at 90, so the turn needed is 60.
        Coloca(350, 50, c.grados);
        Ir(c.x, c.y, c.velocidad);
        EXPECT_EQ(motor.m_estadoAnimal, c.estado) << c.que;
        EXPECT_EQ(motor.GetEstado(), c.orden) << c.que;
    }
}

TEST_F(MotorAnimalCampo, AWalkAheadArrivesOnThePointAndIdlesTheTickAfter) {
    // Taken before the order, because the base step writes the engine's position fields. After a
    // walk of 30 units an unchanged value shows that step was not run.
    const float antes[3] = {motor.m_posAnterior[0], motor.m_posAnterior[1], motor.m_posAnterior[2]};
    Ir(380, 50);
    const int ticks = Anda();
    // Ten full steps of 3 cover the 30 units, and 9 to 13 ticks are accepted. The lower bound also
    // catches the -1 of a walk that never ends.
    ASSERT_GT(ticks, 8);
    EXPECT_LT(ticks, 14) << "30 units at 3 a tick";
    EXPECT_EQ(motor.m_estadoAnimal, MotorAnimal::LLEGADO);
    EXPECT_FLOAT_EQ(bicho.GetPosicion()[0], 380.0f);
    EXPECT_FLOAT_EQ(bicho.GetPosicion()[1], 50.0f);
    // Arrival lasts for a single tick: whoever wants to see LLEGADO in the animal's state must
    // look before the next step.
    motor.Update();
    EXPECT_EQ(motor.m_estadoAnimal, MotorAnimal::REPOSO);
    // The base step never runs for this engine.
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(motor.m_posAnterior[i], antes[i]);
}

TEST_F(MotorAnimalCampo, ATargetBehindTurnsFirst) {
    Ir(320, 50);
    ASSERT_EQ(motor.m_estadoAnimal, MotorAnimal::GIRO_A_PUNTO);
    int giros = 0;
    // The cap of 400 keeps the loop finite if the turn never ends; a half turn at one degree a
    // tick needs 180.
    while (motor.m_estadoAnimal == MotorAnimal::GIRO_A_PUNTO && giros < 400) {
        motor.Update();
        // After 89 ticks 91 degrees are still left and the cosine is negative, so x must not have
        // changed. With 60 degrees left a step is 3 x 0.5 = 1.5 units.
        giros++;
        // Facing away it does not step; past 90 degrees it edges on at speed x cos.
        if (giros < 90) {
            EXPECT_FLOAT_EQ(bicho.GetPosicion()[0], 350.0f) << "tick " << giros;
        }
    }
    // One degree a tick ("VELANGULAR" 1): nearly a half turn before it would walk straight, and it
    // edges the 30 units on meanwhile, so the turn ends on the point.
    EXPECT_GT(giros, 100);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_FLOAT_EQ(bicho.GetPosicion()[0], 320.0f);
}

TEST_F(MotorAnimalCampo, AWalkToABorderEndsInTheSectorAcross) {
    Coloca(350, 50, 90);
    // The border is taken from CAMPO's side, and the refusal at the end of the test depends on
    // that.
    CBordeSector* borde = S(CAMPO)->GetBordeCon(S(7));
    ASSERT_NE(borde, nullptr);
    const float p[3] = {350, 120, 0};
    motor.GoToPuntoOrientado(intptr_t(p), intptr_t(borde), ArgReal(3.0f), 0, 0);
    ASSERT_EQ(motor.m_estadoAnimal, MotorAnimal::A_BORDE);
    EXPECT_GT(Anda(), 0);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_EQ(bicho.GetSector(), S(7));
    EXPECT_GT(bicho.GetPosicion()[1], 100.0f);

    // A border that is not one of the animal's own sector is refused.
    motor.GoToPuntoOrientado(intptr_t(p), intptr_t(borde), ArgReal(3.0f), 0, 0);
    // The same border was accepted before the walk. The unit now stands in sector 7, and this
    // border belongs to CAMPO.
    EXPECT_EQ(motor.m_estadoAnimal, MotorAnimal::FALLIDO);
    EXPECT_EQ(motor.GetEstado(), ESTADO_MOTOR_FALLIDO);
}

TEST_F(MotorAnimalCampo, SectorsClosedToAnimalsAndNoCollisionWithUnits) {
    struct Caso {
        int sector;
        bool abierto;
    } casos[] = {{CAMPO, true}, {HIERBA, true}, {ORILLA, true}, {AGUA, false}, {ALAMBRE, false}, {MURO, false}};
    for (const Caso& c : casos) {
        CRegistroMovimiento r;
        // Only the sector is filled in, so it alone makes the difference between the cases.
        r.sector = S(c.sector);
        EXPECT_EQ(motor.IsPosicionLibre(&r), c.abierto) << c.sector;
    }
    CRegistroMovimiento nada;
    EXPECT_FALSE(motor.IsPosicionLibre(&nada));
    CBicho otro;
    // The record just refused as a position still gives no collision with a unit: the two
    // questions are answered separately.
    EXPECT_FALSE(motor.TestColisionCon(&nada, &otro));
    EXPECT_FALSE(motor.TestColisionBicho(&nada, &otro, bicho.GetPosicion(), 0));
}

TEST_F(MotorAnimalCampo, ASaveMidWalkReadsBackAndGoesOnAlike) {
    // The target lies about 162 degrees off the heading. After 30 ticks at one degree each some
    // 132 are left, so the save catches the animal still turning.
    Ir(320, 60);
    for (int i = 0; i < 30; i++)
        motor.Update();
    ASSERT_TRUE(motor.IsMoviendose());
    const std::vector<uint8_t> bytes = Graba(motor);
    CompruebaSemillaVehiculos("animal_girando.bin", 21, bytes);

    MotorAnimal leido;
    CFlujoPrueba f(bytes);
    ASSERT_EQ(leido.Serialize(0, &f), 0);
    // Nothing may be left over: a reader that stops early would shift whatever follows the engine
    // in a saved game.
    EXPECT_EQ(f.Quedan(), 0u);
    leido.RestauraTrasCarga();
    EXPECT_EQ(Graba(leido), bytes);
    EXPECT_EQ(leido.m_registro.sector, bicho.GetSector());

    // The same walk goes on alike from the copy.
    CBicho gemelo;
    gemelo.Init("GEMELO", "NEUTRAL", "");
    gemelo.SetPosicion(bicho.GetPosicion(), bicho.GetSector(), bicho.GetAngulo());
    // The copy found its unit by name and so holds the original's. Both the engine and its
    // requests must be moved to the twin, or the two engines would drive one unit.
    leido.m_pBicho = &gemelo;
    leido.m_peticiones.bicho = &gemelo;
    for (int i = 0; i < 200; i++) {
        motor.Update();
        leido.Update();
        // Compared exactly, without tolerance: the same state and the same steps must give the
        // same bits, or a loaded game would drift from the one saved.
        ASSERT_EQ(gemelo.GetAngulo(), bicho.GetAngulo()) << i;
        ASSERT_EQ(gemelo.GetPosicion()[0], bicho.GetPosicion()[0]) << i;
        ASSERT_EQ(gemelo.GetPosicion()[1], bicho.GetPosicion()[1]) << i;
    }
    // `gemelo` is declared after `leido` and so destroyed first. Clearing both pointers keeps the
    // copy from holding a dead unit.
    leido.m_pBicho = nullptr;
    leido.m_peticiones.bicho = nullptr;

    // Every shorter length, from no bytes to all but the last, must be refused and leave the
    // engine detached.
    for (size_t n = 0; n < bytes.size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        MotorAnimal m;
        EXPECT_EQ(m.Serialize(0, &corto), 1) << n;
        EXPECT_FALSE(m.IsEnganchado()) << n;
    }
}

TEST_F(MotorAnimalCampo, AnOutOfRangeStateInASaveIsRefused) {
    Ir(380, 50);
    std::vector<uint8_t> bytes = Graba(motor);
    // The state word follows the base record, the requests' 50 bytes and the unit's name.
    CFlujoPrueba base;
    // A plain engine attached to the same unit serves only to measure the base record. Its length
    // matters here, not its values.
    CMotor soloBase;
    soloBase.m_bEnganchado = 1;
    soloBase.m_pBicho = &bicho;
    ASSERT_EQ(soloBase.Serialize(1, &base), 0);
    CFlujoPrueba peticiones;
    ASSERT_EQ(motor.m_peticiones.Serialize(1, &peticiones), 0);
    const size_t pos = base.Datos().size() + peticiones.Datos().size();
    // Guards the computed offset: if the record's layout changes, the test stops here instead of
    // spoiling some other byte.
    ASSERT_EQ(bytes[pos], uint8_t(MotorAnimal::A_PUNTO));
    bytes[pos] = 7;
    CFlujoPrueba f(bytes);
    MotorAnimal m;
    EXPECT_EQ(m.Serialize(0, &f), 1);
    EXPECT_FALSE(m.IsEnganchado());
}

} // namespace
