// The object engine: the turn's step table, placement, the frozen state, pauses, collisions with
// heavier units and its save record.
#include "MundoMotores.h"

#include "Juego/Geometria/CForma.h"
#include "Juego/Motores/MotorObjeto.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>

namespace {
constexpr uint32_t ACEL = GradosAAngulo(5.0); // the default ACELANGULAR, truncated
// A full turn is 2^32 units, so 45 degrees is exactly 2^29 with nothing lost, while 5 degrees is
// 59652323.55 and becomes 59652323. Expected steps are therefore written as multiples of ACEL and
// not as conversions of 10, 15 or 20 degrees, which could differ in the last unit.
constexpr uint32_t G45 = 0x20000000;

class Objeto : public PruebaMotor {
protected:
    void Crea(const std::string& config = "[ ]") {
        ASSERT_EQ(unidad.Load(Nodo("[ .TOKEN CAJA .POS [ .ESC PATIO .XYZ ( 10 20 0 ) ]"
                                   " .VOLCOLISION ( Cilindro [ .ALTURA 40 .RADIO 8 ] )"
                                   " .MOTOR ( MotorObjeto " +
                                   config + " ) ]"),
                              nullptr),
                  0);
        motor = dynamic_cast<MotorObjeto*>(unidad.GetMotor());
        ASSERT_NE(motor, nullptr);
        unidad.InsertaEnMundo();
    }
    // The heading change of each tick while the turn runs (at most `max` ticks).
    std::vector<uint32_t> Pasos(int max = 40) {
        // The size of the result also tells how long the turn took, since the loop ends with the
        // first tick that leaves the moving state. The differences are unsigned and wrap, so a
        // step of 5 degrees the negative way comes out as 2^32 - ACEL. The limit keeps a turn that
        // never arrives from hanging the test.
        std::vector<uint32_t> pasos;
        for (int i = 0; i < max && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; i++) {
            const uint32_t antes = unidad.GetAngulo();
            unidad.Update();
            pasos.push_back(unidad.GetAngulo() - antes);
        }
        return pasos;
    }
    void Orienta(uint32_t angulo) { unidad.SetPosicion(unidad.GetPosicion(), unidad.GetSector(), angulo); }

    CBicho unidad;
    MotorObjeto* motor = nullptr;
};
} // namespace

TEST_F(Objeto, TurnBuildsUpByTheAccelerationThenHoldsTheStepAndLandsOnTheTarget) {
    Crea();
    EXPECT_EQ(motor->m_tipo, MotorObjeto::TIPO_MOTOR);
    motor->GirarA(GradosAAngulo(170.0));
    EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
    EXPECT_TRUE(motor->IsMoviendose());
    std::vector<uint32_t> pasos = Pasos(7);
    const std::vector<uint32_t> arranque = {ACEL, 2 * ACEL, 3 * ACEL, 4 * ACEL, 5 * ACEL, 6 * ACEL, 7 * ACEL};
    EXPECT_EQ(pasos, arranque);
    // A new aim while turning keeps the speed reached: 45 degrees a tick, then the last bit.
    const uint32_t objetivo = unidad.GetAngulo() + GradosAAngulo(170.0);
    motor->GirarA(objetivo);
    pasos = Pasos();
    // From 35 degrees the step goes straight to 45, not through 40. Three steps of 45 make 135 of
    // the 170 degrees, and the fourth is cut to the 35 that remain, which is what lets the heading
    // equal the target exactly.
    ASSERT_EQ(pasos.size(), 4u);
    EXPECT_EQ(pasos[0], G45);
    EXPECT_EQ(pasos[1], G45);
    EXPECT_EQ(pasos[2], G45);
    EXPECT_EQ(unidad.GetAngulo(), objetivo);
    EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_FALSE(motor->IsMoviendose());
    uint32_t velocidad = 1;
    EXPECT_EQ(*motor->GetVelocidadAngular(&velocidad), 0u); // landing exactly leaves it at rest
    // So the next turn starts from rest again.
    motor->GirarA(unidad.GetAngulo() - GradosAAngulo(90.0));
    EXPECT_EQ(Pasos(1), std::vector<uint32_t>{0u - ACEL});
}

TEST_F(Objeto, TurnEdgeCases) {
    Crea();
    // Less than a degree away: done at once, the heading untouched and the unit standing.
    unidad.SetPostura(POSTURA_AGACHADO);
    motor->GirarA(11930463);
    EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_EQ(unidad.GetAngulo(), 0u);
    EXPECT_EQ(unidad.GetPostura(), POSTURA_DE_PIE);
    // One degree is 2^32 / 360 = 11930464.7, truncated to 11930464. That is the smallest
    // difference that starts a turn; one unit less counts as arrived.
    motor->GirarA(11930464);
    EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_MOVIENDOSE);

    // 45.5 degrees left at 45 a tick: done half a degree short, the speed keeps the last step.
    Orienta(0);
    // Setting the speed directly skips the build-up. One step of 45 leaves 0.5 degrees, under the
    // one-degree window, so the engine stops there without correcting the heading. Unlike an exact
    // landing, this does not clear the speed.
    motor->m_velocidadGiro = G45;
    motor->GirarA(GradosAAngulo(45.5));
    EXPECT_EQ(Pasos(), std::vector<uint32_t>{G45});
    EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_LLEGADO);
    uint32_t v = 0;
    EXPECT_EQ(*motor->GetVelocidadAngular(&v), G45);

    // A lower step during the turn slows it by the acceleration, then holds the new step.
    Orienta(0);
    motor->m_velocidadGiro = G45;
    motor->GirarA(GradosAAngulo(179.0));
    motor->SetAnguloGiroGrados(5.0f);
    uint32_t paso = 0;
    EXPECT_EQ(*motor->GetAnguloGiro(&paso), ACEL);
    // The steps are 40, 35, 30, 25, 20 and 15 degrees, then 5: the last change skips 10, as the
    // build-up skips 40. With the two steps of 5 they total 175 of the 179 degrees, so all eight
    // ticks still belong to the turn and the indexes below exist.
    const std::vector<uint32_t> pasos = Pasos(8);
    for (uint32_t k = 1; k <= 6; k++)
        EXPECT_EQ(pasos[k - 1], G45 - k * ACEL) << k;
    EXPECT_EQ(pasos[6], ACEL);
    EXPECT_EQ(pasos[7], ACEL);
}

TEST_F(Objeto, HeadingsWrapAroundWithoutOverflow) {
    Crea();
    // The side turned to matches the wrapped difference read as a signed 32-bit number. From 350
    // to 10 it is +20 degrees, although the plain values fall. Half a turn is 0x80000000, which
    // reads as -2^31, so it is negative from either end.
    struct Caso {
        uint32_t desde, hasta;
        bool positivo;
    } casos[] = {
        {GradosAAngulo(350.0), GradosAAngulo(10.0), true},
        {GradosAAngulo(10.0), GradosAAngulo(350.0), false},
        {0, 0x80000000u, false}, // half a turn away goes the negative way
        {0x80000000u, 0, false},
        {0x7FFFFFFFu, 0xFFFFFFFFu, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.desde);
        Orienta(c.desde);
        motor->Resincroniza();
        motor->GirarA(c.hasta);
        const std::vector<uint32_t> pasos = Pasos();
        ASSERT_FALSE(pasos.empty());
        EXPECT_EQ(static_cast<int32_t>(pasos[0]) > 0, c.positivo);
        // Exact equality holds because the last step is cut to what remains: 20 degrees go 5, 10,
        // 5, and half a turn goes 5 up to 35 and then the last 40.
        EXPECT_EQ(unidad.GetAngulo(), c.hasta);
        EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_LLEGADO);
    }
}

TEST_F(Objeto, DataAnglesBeyondOneTurnAreReducedFirst) {
    struct Caso {
        const char* config;
        uint32_t velMax, acel;
    } casos[] = {
        {"[ ]", GradosAAngulo(45.0), GradosAAngulo(5.0)},
        {"[ .ACELANGULAR 725 .VELANGULARMAX -315 ]", GradosAAngulo(45.0 - 360.0), GradosAAngulo(5.0)},
        // 1e12 as a float is 999999995904, 144 degrees past a whole number of turns; unreduced it
        // would overflow the conversion and read as 0.
        {"[ .VELANGULARMAX 1e12 ]", GradosAAngulo(144.0), GradosAAngulo(5.0)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.config);
        // A fresh engine reads each config, so nothing carries over. 725 is two whole turns plus
        // 5, the same acceleration as the default. The turn step stays at 45 degrees in all three
        // cases, so VELANGULARMAX does not feed it.
        MotorObjeto m;
        ASSERT_EQ(m.Init(Nodo(c.config), &mundo.a), 0);
        EXPECT_EQ(m.m_velAngularMax, c.velMax);
        EXPECT_EQ(m.m_aceleracionGiro, c.acel);
        EXPECT_EQ(m.m_pasoGiro, G45);
        EXPECT_EQ(m.m_filtroSector, &MotorObjeto::IsSectorObjeto);
    }
    MotorObjeto sinUnidad;
    EXPECT_EQ(sinUnidad.Init(Nodo("[ ]"), nullptr), 1);
    EXPECT_FALSE(sinUnidad.IsEnganchado());
    sinUnidad.GirarA(G45); // a detached engine does nothing
    EXPECT_EQ(sinUnidad.GetEstado(), ESTADO_MOTOR_NINGUNO);
}

TEST_F(Objeto, PlacementChecksTheObjectSectorRule) {
    Crea();
    struct Caso {
        int sector;
        int32_t comprueba;
        bool colocado;
    } casos[] = {
        {CMundoMotores::TRANSITABLE, 1, true},    {CMundoMotores::CERRADO, 1, false},
        {CMundoMotores::PROX_INTRANS, 1, false},  {CMundoMotores::CERRADO, 0, true},
        {CMundoMotores::OTRO_ESCENARIO, 1, true},
    };
    float x = 30.0f;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sector);
        const float antes[3] = {unidad.GetPosicion()[0], unidad.GetPosicion()[1], unidad.GetPosicion()[2]};
        // x grows by 5 each round (35, 40, 45, 50, 55), so no destination equals the current place
        // and a refused placement can be told from one that moved the unit.
        const float destino[3] = {x += 5.0f, 1.0f, 2.0f};
        EXPECT_EQ(motor->TeletransportaSimple(mundo.Sector(c.sector), destino, G45, c.comprueba), c.colocado);
        EXPECT_EQ(motor->GetEstado(), c.colocado ? ESTADO_MOTOR_LLEGADO : ESTADO_MOTOR_FALLIDO);
        EXPECT_EQ(unidad.GetPosicion()[0], c.colocado ? destino[0] : antes[0]);
        // The record keeps the place asked for, refused or not.
        EXPECT_EQ(motor->GetRegistroMovimiento()->pos[0], destino[0]);
        EXPECT_EQ(motor->GetRegistroMovimiento()->sector, mundo.Sector(c.sector));
    }
    EXPECT_EQ(unidad.GetEscenario(), 1);
    EXPECT_EQ(unidad.GetAngulo(), G45);
}

TEST_F(Objeto, FrozenEngineIgnoresOrders) {
    Crea();
    motor->GirarA(GradosAAngulo(90.0));
    // Congela comes before the first tick, so the heading must still be 0 at the end. It ends the
    // turn as arrived, sets the frozen flag and clears the step flag.
    motor->Congela();
    EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_EQ(motor->GetFlags() & (FLAG_MOTOR_CONGELADO | FLAG_MOTOR_PASO), FLAG_MOTOR_CONGELADO);
    const float destino[3] = {1, 1, 1};
    EXPECT_FALSE(motor->Teletransporta(mundo.Sector(0), destino, 0, 0, 0));
    motor->GirarA(GradosAAngulo(180.0));
    motor->Stop();
    motor->Detener();
    motor->Pausa();
    motor->Reanuda();
    motor->Congela();
    for (int i = 0; i < 3; i++)
        unidad.Update();
    EXPECT_EQ(motor->m_modo, MotorObjeto::MODO_CONGELADO);
    EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_EQ(unidad.GetAngulo(), 0u);
    EXPECT_EQ(unidad.GetPosicion()[0], 10.0f);
}

TEST_F(Objeto, PauseKeepsTheTurnStopAndHaltEndIt) {
    Crea();
    motor->GirarA(GradosAAngulo(90.0));
    // Two ticks turn 5 + 10 = 15 degrees. The third step, after the pause, is therefore 15 and not
    // 5: a pause keeps the speed as well as the target. The rest runs 15, 20, 25 and a last 15 to
    // reach 90.
    Pasos(2);
    motor->Pausa();
    EXPECT_TRUE(motor->IsPausado());
    const uint32_t parado = unidad.GetAngulo();
    for (int i = 0; i < 3; i++)
        unidad.Update();
    EXPECT_EQ(unidad.GetAngulo(), parado);
    EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
    motor->Reanuda();
    const std::vector<uint32_t> resto = Pasos();
    ASSERT_FALSE(resto.empty());
    EXPECT_EQ(resto[0], 3 * ACEL); // the speed picks up where it was
    EXPECT_EQ(unidad.GetAngulo(), GradosAAngulo(90.0));

    motor->GirarA(0);
    motor->Stop();
    EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_LLEGADO);
    motor->GirarA(0);
    motor->Detener();
    EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_NINGUNO);
    EXPECT_EQ(motor->GetFlags() & FLAG_MOTOR_PASO, 0u);
}

TEST_F(Objeto, TurnFailsOffTheObjectSectorsAndStopsInsideAnotherUnit) {
    Crea();
    motor->GirarA(GradosAAngulo(90.0));
    // The extra bit takes the sector out of those the engine accepts. The failing tick leaves the
    // heading at 0, so the sector counts before any turn is applied.
    mundo.flags[CMundoMotores::TRANSITABLE] |= 0x80000000u;
    unidad.Update();
    EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_FALLIDO);
    EXPECT_EQ(motor->m_modo, MotorObjeto::MODO_FALLIDO);
    EXPECT_EQ(unidad.GetAngulo(), 0u);
    mundo.flags[CMundoMotores::TRANSITABLE] = 0x1;

    // Riding in another unit: the turn halts with its order state as it was.
    motor->GirarA(GradosAAngulo(90.0));
    // With a parent the updates neither turn nor fail, so the order stays pending as moving.
    unidad.SetPadre(&mundo.b);
    for (int i = 0; i < 3; i++)
        unidad.Update();
    EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
    EXPECT_EQ(unidad.GetAngulo(), 0u);
    unidad.SetPadre(nullptr);
}

TEST_F(Objeto, OnlyAHeavierUnitWhoseShapeHoldsThePointBlocks) {
    Crea();
    // The lower m_tipoColision is the heavier one: 0 blocks 4, while 4 against 4 does not.
    unidad.m_tipoColision = 4;
    CBicho otro;
    otro.m_tipoColision = 0;
    auto* forma = CreateVolumenColision("Cilindro");
    forma->InitCilindro(10.0f, 5.0f);
    otro.AsignaVolumenColision(forma);
    const float sitio[3] = {12.0f, 20.0f, 0.0f};
    otro.SetPosicion(sitio, mundo.Sector(CMundoMotores::TRANSITABLE), 0);
    CRegistroMovimiento* r = motor->GetRegistroMovimiento();
    r->pos[0] = 10.0f;
    r->pos[1] = 20.0f;
    r->pos[2] = 0.0f;
    EXPECT_TRUE(motor->TestColisionCon(r, &otro));

    // Each case breaks one condition of the blocking set-up above, where the point is 2 from the
    // axis of a cylinder of radius 5 and height 10. At x 30 it is 18 away; 10.5 is over the top;
    // at -40.5 the moving unit, 40 high, ends at -0.5, under the other's base.
    struct Caso {
        const char* que;
        void (*cambia)(CBicho&, CRegistroMovimiento&);
    } casos[] = {
        {"as heavy", [](CBicho& o, CRegistroMovimiento&) { o.m_tipoColision = 4; }},
        {"point outside", [](CBicho&, CRegistroMovimiento& reg) { reg.pos[0] = 30.0f; }},
        {"above it", [](CBicho&, CRegistroMovimiento& reg) { reg.pos[2] = 10.5f; }},
        {"below it", [](CBicho&, CRegistroMovimiento& reg) { reg.pos[2] = -40.5f; }},
        {"no shape", [](CBicho& o, CRegistroMovimiento&) { o.AsignaVolumenColision(nullptr); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The record is copied so that a change of position ends with its case; otro is changed in
        // place, so its weight is set back each round.
        CRegistroMovimiento copia = *r;
        otro.m_tipoColision = 0;
        if (!otro.GetVolumenColision()) {
            auto* f = CreateVolumenColision("Cilindro");
            f->InitCilindro(10.0f, 5.0f);
            otro.AsignaVolumenColision(f);
        }
        c.cambia(otro, copia);
        EXPECT_FALSE(motor->TestColisionCon(&copia, &otro));
    }
    // Another scenario never blocks.
    otro.m_tipoColision = 0;
    otro.SetPosicion(sitio, mundo.Sector(CMundoMotores::OTRO_ESCENARIO), 0);
    EXPECT_FALSE(motor->TestColisionCon(r, &otro));
}

TEST_F(Objeto, SavedEngineRoundTripsAndTurnsOnAsTheOriginal) {
    Crea();
    mundo.a.SetPosicion(unidad.GetPosicion(), unidad.GetSector(), 0);
    // The saved unit is found by name: the world's UNIDAD_A stands in for it.
    MotorObjeto original;
    ASSERT_EQ(original.Init(Nodo("[ .ACELANGULAR 7 ]"), &mundo.a), 0);
    original.Resincroniza();
    original.GirarA(GradosAAngulo(120.0));
    original.Update();
    original.Update();
    original.AddBichoContacto(&mundo.b);

    MotorObjeto leido;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(original, leido, &igual);
    EXPECT_TRUE(igual);
    EXPECT_EQ(leido.m_filtroSector, &MotorObjeto::IsSectorObjeto);
    EXPECT_EQ(leido.GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
    // Both engines drive the same unit on from the same heading: the loaded one repeats the steps.
    std::vector<uint32_t> deOriginal, deLeido;
    const uint32_t desde = mundo.a.GetAngulo();
    for (MotorObjeto* m : {&original, &leido}) {
        // Both engines act on one unit, so the heading goes back to the saved value before each
        // run; without it the second would find the target already reached.
        mundo.a.SetPosicion(mundo.a.GetPosicion(), mundo.a.GetSector(), desde);
        auto& pasos = m == &original ? deOriginal : deLeido;
        while (m->GetEstado() == ESTADO_MOTOR_MOVIENDOSE && pasos.size() < 40) {
            const uint32_t antes = mundo.a.GetAngulo();
            m->Update();
            pasos.push_back(mundo.a.GetAngulo() - antes);
        }
    }
    EXPECT_EQ(deOriginal, deLeido);
    EXPECT_EQ(mundo.a.GetAngulo(), GradosAAngulo(120.0));

    CompruebaTruncados<MotorObjeto>(bytes);
    // A mode the engine never takes is refused.
    CompruebaRechazo<MotorObjeto>(bytes, bytes.size() - (8 + 2 * 40 + 20), MotorObjeto::MODO_GIRANDO, 3);
}

TEST_F(Objeto, HeadlessUnitIsPlacedAndTurnedThroughItsEngine) {
    Crea("[ .VELANGULARMAX 90 ]");
    const float destino[3] = {50.0f, 60.0f, 0.0f};
    ASSERT_TRUE(
        unidad.Teletransporta(destino, GradosAAngulo(30.0), 0, mundo.Sector(CMundoMotores::TRANSITABLE), 1));
    EXPECT_EQ(unidad.GetPosicion()[1], 60.0f);
    EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_FALSE(unidad.Teletransporta(destino, 0, 0, mundo.Sector(CMundoMotores::CERRADO), 1));
    EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_FALLIDO);

    // The programs turn through Girar; the step table is the same, and the refused placement just
    // before does not fail the turn.
    motor->Girar(GradosAAngulo(30.0 + 175.0), 0);
    // 175 degrees take eight ticks: seven growing steps make 140 and the eighth is cut to the last
    // 35. The .VELANGULARMAX of 90 changes none of them.
    const std::vector<uint32_t> pasos = Pasos();
    ASSERT_EQ(pasos.size(), 8u);
    EXPECT_EQ(pasos[0], ACEL);
    EXPECT_EQ(pasos[6], 7 * ACEL);
    EXPECT_EQ(motor->GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_EQ(unidad.GetAngulo(), GradosAAngulo(205.0));
    bool trazado = false;
    for (const std::string& t : trazas)
        trazado |= t.find("MotorObjeto CAJA: gira a") != std::string::npos;
    EXPECT_TRUE(trazado);
}
