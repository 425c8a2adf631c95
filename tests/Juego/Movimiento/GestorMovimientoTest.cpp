// The movement manager on a unit of the demo world, with the straight-walking test engine and the
// path tool: programs, control requests, footstep noise, the saved form and the walk to a lift. The unit starts at
// (50, 50) in the outdoor scenario's ground sector, which spans (0, 0) to (100, 100); the path tool
// takes only targets inside the sector they are given with, so every walk here stays in that sector.
#include "../Mundo/EntornoMundo.h"
#include "../FlujoPrueba.h"
#include "Juego/Movimiento/CEstadoAnimacionUnidad.h"
#include "MotorRecto.h"

#include "Juego/Caminos/CPathTool.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Vehiculos/MotorPuntos.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/CPuntoManejo.h"
#include "Juego/Movimiento/CSeguidorPatrulla.h"
#include "Juego/Caminos/RutasPasos.h"
#include "Juego/Movimiento/CSonidosMovimiento.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Contratos/MovimientoUnidad.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

namespace {

// Loads a world of two units, gives UNIDAD_1 the test engine and binds a fresh manager to it;
// UNIDAD_2 serves as target, door or lift. A test starts a program with one of the manager's Run
// calls, which may already finish or fail it, and then steps engine and manager in turn. The
// outcome is read from the manager's state, the unit's place and heading, and the trace lines.
// Load tests free the running manager before they read its saved form, because the reader takes
// the same path tool slot.
class GestorMovimiento : public EntornoMundo {
protected:
    // Keys added to UNIDAD_1's description.
    virtual std::string ExtraUnidad1() const { return ""; }
    void SetUp() override {
        EntornoMundo::SetUp();
        std::string u1Texto = Unidad("UNIDAD_1", "ALIADO", 50, 50, "VISI EJEC");
        // The extra keys go in before the text's last character, its closing bracket, so that they
        // belong to the unit's own description.
        u1Texto.insert(u1Texto.size() - 1, ExtraUnidad1() + " ");
        const std::string mision = "[ .BICHOS ( " + u1Texto + " " +
                                   Unidad("UNIDAD_2", "ALEMAN", 150, 250, "VISI EJEC") + " ) ]";
        ASSERT_EQ(mundo.LoadMundo(Doc(mision), MundoBase(), CARPETA), 0);
        SetMundo(&mundo);
        ASSERT_EQ(InitPathTools(450), 0);
        u1 = mundo.FindBicho("UNIDAD_1");
        u2 = mundo.FindBicho("UNIDAD_2");
        ASSERT_TRUE(u1 && u2 && u1->GetSector());
        // The unit's loaded engine is deleted by hand before the test engine replaces it. The
        // fixture keeps a plain pointer to the new one and does not delete it.
        delete u1->GetMotor();
        motor = new MotorRecto(u1);
        u1->SetMotor(motor);
        gestor = std::make_unique<CGestorMovimiento>();
        Prepara(*gestor, nullptr);
    }
    // The manager goes first, since it holds a path tool slot and points at a unit of the world.
    // The path tools and the global world pointer follow, and the world itself is freed after
    // them.
    void TearDown() override {
        gestor.reset();
        FreePathTools();
        SetMundo(nullptr);
        mundo.Free();
        EntornoMundo::TearDown();
    }
    // A failed ASSERT here leaves only this helper, not the calling test. The manager is handed
    // the fixture's own posture record, which is why tests can read the resulting mode from
    // `postura`.
    void Prepara(CGestorMovimiento& g, const CNodoEtiqueta* nodo) {
        ASSERT_EQ(g.Init(nodo), 0);
        ASSERT_EQ(g.SetBicho(u1), 0);
        g.SetEstadoPostura(&postura);
    }
    // Engine, then manager, until the program ends or the ticks run out; the ticks it took.
    int Tick(CGestorMovimiento& g, int maximo = 200) {
        int n = 0;
        // The state is tested before each step, so a program that ended in its starter, or a
        // paused one, takes 0 ticks. A result equal to `maximo` with the state still
        // GESTOR_EN_MARCHA means the ticks ran out.
        while (n < maximo && g.GetEstado() == GESTOR_EN_MARCHA) {
            motor->Update();
            g.Update();
            ++n;
        }
        return n;
    }
    // The path tool asks for the target's own sector.
    CSector* SectorEn(float x, float y) const {
        // One unit is added to the height so that a floor at exactly the unit's height still lies
        // below the probe.
        return u1->GetSector()->escenario->GetSectorBajo(x, y, u1->GetPosicion()[2] + 1.0f);
    }
    // A sector next to the unit's across one of its borders, and a point 30 units into it from that border.
    CSector* Vecino(float* punto) const {
        CSector* propio = u1->GetSector();
        for (int32_t i = 0; i < propio->numBordes; ++i) {
            const CBordeSector* b = propio->GetBorde(i);
            CSector* n = b->GetVecino();
            // Borders with nothing behind them, with the same sector on both sides or without both
            // end points cannot give a way across.
            if (!n || n == propio || !b->v0 || !b->v1) continue;
            // Starts at the middle of the border and moves towards the neighbour's centre. A point
            // that still falls outside the neighbour drops this border and the next one is tried,
            // so after a null result `punto` may hold the leftovers of a refused border.
            punto[0] = (b->v0->x + b->v1->x) * 0.5f, punto[1] = (b->v0->y + b->v1->y) * 0.5f;
            n->MovePuntoHaciaCentro(&punto[0], &punto[1], 30.0f);
            if (!n->ContainsPunto(punto[0], punto[1])) continue;
            punto[2] = n->GetAltura(punto[0], punto[1]);
            return n;
        }
        return nullptr;
    }
    // The target takes the unit's present height and the sector found there. The result is 0 for a
    // program that started and 1 for one that failed in its starting tick, as a walk from posture
    // 3 does.
    int32_t IrA(float x, float y) {
        const float destino[3] = {x, y, u1->GetPosicion()[2]};
        return gestor->RunIrAPosicion(destino, SectorEn(x, y), 0.0f, 0, 0, 0, 0, 0);
    }

    CMundo mundo;
    CBicho* u1 = nullptr;
    CBicho* u2 = nullptr;
    // The same engine that u1 holds, kept under its test type to reach its switches and counters.
    MotorRecto* motor = nullptr;
    CEstadoAnimacionUnidad postura;
    // Held by pointer because tests replace it with a manager built from a patrol text, or destroy
    // it early to give its path tool slot back.
    std::unique_ptr<CGestorMovimiento> gestor;
};

// UNIDAD_1 with a sight cone along its heading (east).
class GestorMovimientoConVista : public GestorMovimiento {
protected:
    // SetUp reaches this override through the virtual call: gtest runs SetUp once the object is
    // fully built, which a call from the base constructor would not allow.
    std::string ExtraUnidad1() const override {
        return ".VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .VISTA ( VistaTriangular [ .AMPLITUD 60 ] )";
    }
};

} // namespace

// Stopping an idle manager is not without effect: the state goes from GESTOR_PARADO to
// GESTOR_CUMPLIDO and the program reads 1, although nothing was started.
TEST_F(GestorMovimiento, ANeverStartedManagerIsIdleAndStopEndsItDone) {
    EXPECT_EQ(gestor->GetEstado(), GESTOR_PARADO);
    EXPECT_FALSE(gestor->IsProgramaAcabado());
    gestor->Stop();
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
    EXPECT_EQ(gestor->GetPrograma(), 1);
}

TEST_F(GestorMovimiento, GoingToAPointWalksThereAndEndsDone) {
    ASSERT_EQ(IrA(90, 50), 0);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_EN_MARCHA);
    EXPECT_EQ(gestor->GetIndiceOp(), 48) << "the preparation passed in the starting tick";
    EXPECT_TRUE(gestor->IsOpDeMarcha());
    // The unit stands at 60, 70, 80 and 90 after ticks 1 to 4. The engine steps first, so the
    // manager sees the arrival within the fourth; with the order reversed it would see it a tick
    // later.
    const int ticks = Tick(*gestor);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
    EXPECT_EQ(ticks, 4) << "40 units at 10 a tick; the tick of the arrival ends the program";
    EXPECT_FLOAT_EQ(u1->GetPosicion()[0], 90.0f);
    // The wording of the trace is checked as well, so a changed message in the manager breaks this
    // test.
    EXPECT_TRUE(TrazaContiene("GMOV UNIDAD_1: programa 2"));
    EXPECT_TRUE(TrazaContiene("GMOV UNIDAD_1: camino a (90.0, 50.0"));
}

TEST_F(GestorMovimiento, AWalkTheEngineFailsEndsFailed) {
    ASSERT_EQ(IrA(90, 50), 0);
    // The switch is set after a successful start, so the failure has to reach the manager through
    // its ticks and not through the start's result.
    motor->m_falla = true;
    Tick(*gestor);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_FALLADO);
}

TEST_F(GestorMovimiento, ABrakeWhileWalkingSwitchesToTheBrakingProgramWhichEndsDone) {
    ASSERT_EQ(IrA(90, 50), 0);
    // One tick brings the unit to 60, so the brake meets a walk in progress at op 48. Program 2
    // then gives way to program 18, whose end reads GESTOR_CUMPLIDO: a done state alone does not
    // prove that the target was reached.
    motor->Update();
    gestor->Update();
    EXPECT_EQ(gestor->Frena(), 0);
    EXPECT_EQ(gestor->GetPrograma(), 18);
    EXPECT_EQ(gestor->GetIndiceOp(), 51);
    EXPECT_FALSE(gestor->IsOpDeMarcha()) << "the braking wait makes no footsteps";
    Tick(*gestor);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
    EXPECT_LT(u1->GetPosicion()[0], 90.0f) << "the brake ended the walk short of its target";
}

TEST_F(GestorMovimiento, ABrakeDuringAnOpThatDoesNotWalkFailsTheProgram) {
    gestor->RunEsperar(5);
    EXPECT_EQ(gestor->Frena(), 0) << "a wait is left alone by a brake";
    EXPECT_EQ(gestor->GetEstado(), GESTOR_EN_MARCHA);
    // Without this the engine finishes a turn inside the starter and no op is left for the brake
    // to meet. With it the program stays at op 42, which is neither a walk nor a plain wait, and
    // the brake ends it as failed with program 0, unlike Stop, which leaves program 1.
    motor->m_lento = true;
    gestor->RunGirar(ANGULO_90, 0);
    ASSERT_EQ(gestor->GetIndiceOp(), 42) << "waits for the engine's turn";
    EXPECT_EQ(gestor->Frena(), 1);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_FALLADO);
    EXPECT_EQ(gestor->GetPrograma(), 0);
}

TEST_F(GestorMovimiento, PauseAndResumeContinueTheSameOp) {
    ASSERT_EQ(IrA(90, 50), 0);
    motor->Update();
    gestor->Update();
    const float x = u1->GetPosicion()[0];
    gestor->Pause();
    EXPECT_EQ(gestor->GetEstado(), GESTOR_PARADO);
    EXPECT_TRUE(motor->m_pausado);
    // Stepped by hand, because Tick returns at once for a manager that is not running. The
    // position and op 48 must both survive the three ticks, since Resume goes on from that op and
    // does not start the walk again.
    for (int i = 0; i < 3; i++) {
        motor->Update();
        gestor->Update();
    }
    EXPECT_EQ(u1->GetPosicion()[0], x);
    EXPECT_EQ(gestor->GetIndiceOp(), 48);
    gestor->Resume();
    EXPECT_FALSE(motor->m_pausado);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_EN_MARCHA);
    EXPECT_EQ(gestor->GetIndiceOp(), 48);
    Tick(*gestor);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
    gestor->Resume();
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO) << "a finished program is not resumed";
}

TEST_F(GestorMovimiento, TheSpecialPostureDecidesWhetherThePreparationPasses) {
    const struct {
        int32_t postura;
        int32_t estado;
    } casos[] = {{1, GESTOR_EN_MARCHA}, {17, GESTOR_EN_MARCHA}, {2, GESTOR_EN_MARCHA}, {14, GESTOR_EN_MARCHA},
                 {3, GESTOR_FALLADO},   {7, GESTOR_FALLADO},    {47, GESTOR_FALLADO}};
    // Postures 1, 17, 2 and 14 leave the program running, while 3, 7 and 47 fail it within the
    // starting call, which then returns 1. The Stop at the end of each round clears the program,
    // so that one case does not lean on the one before.
    for (const auto& c : casos) {
        u1->SetPostura(c.postura);
        const int32_t r = IrA(90, 50);
        EXPECT_EQ(gestor->GetEstado(), c.estado) << c.postura;
        EXPECT_EQ(r, c.estado == GESTOR_FALLADO ? 1 : 0) << c.postura;
        gestor->Stop();
    }
    // The loop only asked that posture 14 keep the program running. Here the op index shows where
    // it is: held at 43, ahead of the walking op 48, until the ticks let it pass.
    u1->SetPostura(14);
    motor->Stop();
    IrA(90, 50);
    EXPECT_EQ(gestor->GetIndiceOp(), 43) << "waits for the engine to leave the ladder";
    Tick(*gestor);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
}

TEST_F(GestorMovimiento, APostureChangeWaitsForTheEngineAndARefusalFailsOnlyTheStrictWait) {
    // This starter hands back the flag word and not 0 or 1, so the done bit is masked out before
    // it is compared.
    ASSERT_EQ(gestor->RunCambiarPosturaTr(2, nullptr) & GM_CUMPLIDO, GM_CUMPLIDO);
    EXPECT_EQ(postura.GetModo(), 2);
    EXPECT_EQ(u1->GetPostura(), 17);
    // The engine now refuses changes. Mode 2 was reached before, with posture 17, so after the
    // refused mode 4 the record must read 2 again and not the mode that was asked for.
    motor->m_falla = true;
    gestor->RunCambiarPosturaTr(4, nullptr);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_FALLADO);
    EXPECT_EQ(postura.GetModo(), 2) << "the refused mode is reverted";
}

TEST_F(GestorMovimiento, TeleportingToAStrategicPositionTakesItsPlacePostureAndHold) {
    CPosicionEstrategica posicion;
    posicion.SetNombre("ATRIL_1");
    posicion.pos[0] = 70, posicion.pos[1] = 60, posicion.pos[2] = u1->GetPosicion()[2];
    posicion.sector = u1->GetSector();
    posicion.angulo = ANGULO_90;
    // The position stores a mode, not a posture code: mode 4 ends as posture 11 below, just as
    // mode 2 gives 17 and mode 1 gives 16 in the neighbouring tests.
    posicion.modoPostura = 4;
    EXPECT_EQ(gestor->RunTeleportarAPosicion(&posicion), 0);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
    EXPECT_FLOAT_EQ(u1->GetPosicion()[0], 70.0f);
    EXPECT_EQ(u1->GetAngulo(), ANGULO_90);
    EXPECT_EQ(u1->GetPostura(), 11);
    EXPECT_EQ(posicion.ocupante, u1);
    // Releasing clears the position's occupant. A second release finds nothing held and returns 1,
    // so callers must not count on it succeeding twice.
    EXPECT_EQ(gestor->RunLiberarPosicion(), 0);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
    EXPECT_EQ(posicion.ocupante, nullptr);
    EXPECT_EQ(gestor->RunLiberarPosicion(), 1) << "nothing held";
    // A reservation alone is enough to refuse the place: the occupant is null at this point.
    posicion.reservadaPor = u2;
    EXPECT_EQ(gestor->RunTeleportarAPosicion(&posicion), 1) << "taken by another unit";
}

TEST_F(GestorMovimiento, TurningEndsDoneOrFailedByTheEngine) {
    EXPECT_EQ(gestor->RunGirar(ANGULO_135, 0) & GM_CUMPLIDO, GM_CUMPLIDO);
    EXPECT_EQ(u1->GetAngulo(), ANGULO_135);
    // The point lies 10 units along +y from the unit, which gives a heading of 90 degrees: angles
    // start at +x and grow towards +y. The unit faced 135 degrees before, so the turn is a real
    // one.
    const float punto[3] = {u1->GetPosicion()[0], u1->GetPosicion()[1] + 10.0f, 0.0f};
    gestor->RunGirarHaciaPunto(punto, 0);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
    EXPECT_EQ(u1->GetAngulo(), ANGULO_90);
    motor->m_falla = true;
    gestor->RunGirar(0, 0);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_FALLADO);
}

TEST_F(GestorMovimiento, TheHeadingInsideAVehicleStaysWithin35DegreesOfItsReverse) {
    const uint32_t vehiculo = ANGULO_90;
    EXPECT_EQ(CGestorMovimiento::LimitaRumbo(ANGULO_270, vehiculo), ANGULO_270);
    // Angles are 32-bit with a full turn of 2^32, so 180 degrees is 2147483648 and 35 degrees
    // comes to 417566264. The product needs 64 bits. With the vehicle at 90 the reverse is 270:
    // 330 is 60 degrees off and is cut to 305, 225 is 45 off and is cut to 235. At 90, exactly
    // opposite, both limits are equally near and the lower one, 235, is taken.
    const uint32_t limite = uint32_t(int64_t(35) * 2147483648LL / 180);
    EXPECT_EQ(CGestorMovimiento::LimitaRumbo(GradosAAngulo(330), vehiculo), ANGULO_270 + limite);
    EXPECT_EQ(CGestorMovimiento::LimitaRumbo(ANGULO_225, vehiculo), ANGULO_270 - limite);
    EXPECT_EQ(CGestorMovimiento::LimitaRumbo(ANGULO_90, vehiculo), ANGULO_270 - limite)
        << "facing the vehicle's way";
}

TEST_F(GestorMovimiento, WaitingTakesTheGivenTicks) {
    // A wait of 0 ends inside the starter, while a wait of 3 takes exactly three manager updates.
    gestor->RunEsperar(0);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
    gestor->RunEsperar(3);
    EXPECT_EQ(Tick(*gestor), 3);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
}

TEST_F(GestorMovimiento, AWalkingUnitGetsItsNoiseSourceAlsoWhenTheRadiusNeverChanges) {
    CSonidosMovimiento sonidos;
    sonidos.Clear();
    sonidos.Set(0, CSonidosMovimiento::ANDAR, CodigoSonido("AN10")); // a kind that lives until ended
    gestor->SetSonidos(&sonidos);
    ASSERT_EQ(IrA(90, 50), 0);
    motor->Update();
    gestor->Update();
    EXPECT_EQ(gestor->GetFuenteRuido(), nullptr) << "never on the first tick";
    EXPECT_GT(gestor->GetRadioRuido(), 0.0f);
    // The first tick already set the radius, and this one leaves it unchanged. A source created
    // only on a change of radius would never appear for a unit walking at a steady pace.
    motor->Update();
    gestor->Update();
    ASSERT_NE(gestor->GetFuenteRuido(), nullptr) << "the radius stayed the same, the source still comes";
    EXPECT_EQ(gestor->GetFuenteRuido()->fuente, u1);
    EXPECT_FLOAT_EQ(gestor->GetFuenteRuido()->pos[0], u1->GetPosicion()[0]);
    // The walk was still under way, so its source is live when the turn replaces the program. One
    // manager update is enough to drop it.
    gestor->RunGirar(0, 0);
    gestor->Update();
    EXPECT_EQ(gestor->GetFuenteRuido(), nullptr) << "no footsteps while turning";
    u1->SetBandoActual(1);
    ASSERT_EQ(IrA(20, 50), 0);
    // Two ticks gave the first walk its source, so the null below is due to the side and not to
    // timing. From 70 to 20 takes five ticks at 10 units each, which leaves the unit still
    // walking.
    for (int i = 0; i < 2; i++) {
        motor->Update();
        gestor->Update();
    }
    ASSERT_TRUE(gestor->IsOpDeMarcha()) << "still walking";
    EXPECT_EQ(gestor->GetFuenteRuido(), nullptr) << "side 1 walks silently";
}

TEST_F(GestorMovimiento, GoingToAHandlingPointArrivesAfterOneRecomputation) {
    // The temporary array lives until the end of this statement, so its pointer is good for this
    // call only.
    u2->SetPosicion(std::array<float, 3>{80, 50, u1->GetPosicion()[2]}.data(), u1->GetSector(), 0);
    ASSERT_EQ(u2->SetPuntoManejo("SOLIDO_SIMPLE_ASEGURA_LLEGADA"), 0);
    ASSERT_EQ(gestor->RunIrAPuntoManejo(u2, 0.0f, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(gestor->GetResolutor()->GetEstado(), RESOLUTOR_ANDANDO);
    Tick(*gestor);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
    EXPECT_FLOAT_EQ(u1->GetPosicion()[0], 80.0f);
    EXPECT_EQ(gestor->GetResolutor()->GetEstado(), RESOLUTOR_LLEGADO);
}

TEST_F(GestorMovimiento, TheResolverFailsWhatItCannotPlace) {
    const struct {
        const char* tipo;
        // Passed as the fifth argument of the starter. The first type succeeds with 0 in the test
        // above and fails here with 5, so type and mode decide together.
        int32_t modo;
    } casos[] = {{"SOLIDO_SIMPLE_ASEGURA_LLEGADA", 5},
                 {"ZODIAC", 0},
                 {"PRECONFIGURADO_HABITACULO", 1},
                 {"PRECONFIGURADO_HABITACULO", 0},
                 {"VENTANA", 8}};
    for (const auto& c : casos) {
        ASSERT_EQ(u2->SetPuntoManejo(c.tipo), 0);
        EXPECT_EQ(gestor->RunIrAPuntoManejo(u2, 0.0f, 0, 0, c.modo, 0, 0), 1) << c.tipo << " " << c.modo;
        EXPECT_EQ(gestor->GetEstado(), GESTOR_FALLADO);
        EXPECT_EQ(gestor->GetResolutor()->GetSectorDestino(), nullptr)
            << "never a destination without sector";
    }
    // The sector goes in as the unit's own and comes back null on failure: a caller cannot keep a
    // valid sector in that variable across a failed call.
    float pos[3] = {1, 2, 3};
    CSector* sector = u1->GetSector();
    uint32_t rumbo = 0;
    const int32_t asiento = 0;
    EXPECT_EQ(gestor->GetResolutor()->GetPuntoAsiento(&asiento, pos, &sector, &rumbo), 1);
    EXPECT_EQ(sector, nullptr);
}

// ---- Saved form ------------------------------------------------------------------------------------

namespace {
// A stream that takes n bytes and then refuses.
class CFlujoLleno : public CFlujoGrabacion {
public:
    explicit CFlujoLleno(size_t n) : m_quedan(n) {}
    int32_t Read(void*, int32_t) override { return -1; }
    // A write is taken whole or not at all. With 7 bytes left, a write of 4 passes and leaves 3,
    // and the next one of 4 returns -1 without using them up. A negative count becomes a huge
    // size_t and is refused too.
    int32_t Write(const void*, int32_t n) override {
        if (size_t(n) > m_quedan) return -1;
        m_quedan -= size_t(n);
        return n;
    }

private:
    size_t m_quedan;
};

// Serialize takes 1 to save and 0 to load. The tests compare these bytes directly, so saving must
// neither alter the manager nor write anything that differs between two saves of the same state.
std::vector<uint8_t> Graba(CGestorMovimiento& g) {
    CFlujoPrueba f;
    EXPECT_EQ(g.Serialize(1, &f), 0);
    return f.Datos();
}
} // namespace

// A walker's endless footstep noise is saved by its id: the manager read back holds that very noise of the
// world's noise manager (which a game loads first), not none beside a noise nobody ends; an id the
// manager does not hold is refused with its reason.
TEST_F(GestorMovimiento, AWalkersNoiseIsHeldAgainAfterALoad) {
    CSonidosMovimiento sonidos;
    sonidos.Clear();
    sonidos.Set(0, CSonidosMovimiento::ANDAR, CodigoSonido("AN10"));
    gestor->SetSonidos(&sonidos);
    ASSERT_EQ(IrA(90, 50), 0);
    for (int i = 0; i < 2; i++) {
        motor->Update();
        gestor->Update();
    }
    CRuido* ruido = gestor->GetFuenteRuido();
    ASSERT_NE(ruido, nullptr);
    // The value must be unlike the rest of the record, because the search further down finds the
    // field by its bytes alone.
    ruido->id = 0x00abcdef; // a number no other word of the record holds
    const std::vector<uint8_t> datos = Graba(*gestor);
    // The saved game is read into a fresh world: the path tool's slot is free again, and the noise, which
    // the running manager ends as it goes, is the loaded noise manager's live one.
    gestor.reset();
    ruido->terminado = 0;
    CGestorMovimiento leido;
    CFlujoPrueba lectura(datos);
    ASSERT_EQ(leido.Serialize(0, &lectura), 0) << (trazas.empty() ? "" : trazas.back());
    EXPECT_EQ(leido.GetFuenteRuido(), ruido);
    EXPECT_EQ(Graba(leido), datos);
    // Gives the path tool slot back, so that the next load can fail only because of the noise.
    leido.Free();

    std::vector<uint8_t> mal = datos;
    // Low byte first, the order in which the record holds the number; the ASSERT on the search
    // fails if that ever changes.
    const uint8_t id[4] = {uint8_t(ruido->id), uint8_t(ruido->id >> 8), uint8_t(ruido->id >> 16),
                           uint8_t(ruido->id >> 24)};
    const auto donde = std::search(mal.begin(), mal.end(), id, id + 4);
    ASSERT_NE(donde, mal.end());
    // Four bytes of 0x7f read as 2139062143, the number the trace must name. The traces are
    // cleared before the load so that the reason found belongs to this attempt.
    std::fill(donde, donde + 4, uint8_t(0x7f));
    CGestorMovimiento roto;
    CFlujoPrueba f(mal);
    trazas.clear();
    EXPECT_NE(roto.Serialize(0, &f), 0);
    EXPECT_TRUE(TrazaContiene("Movimiento: ruido 2139062143 inexistente")) << trazas.size();
}

TEST_F(GestorMovimiento, TheSavedFormRoundTripsByteForByteAndATruncationFailsCleanly) {
    // A walk to a handling point in progress, with a patrol follower.
    gestor.reset(new CGestorMovimiento);
    // This text gives the manager a follower but no routes, so the record also covers a follower
    // that has nothing to walk.
    Prepara(*gestor, Doc("[ .PATRULLAJE [ .TIPO 1 ] ]"));
    ASSERT_NE(gestor->GetSeguidorPatrulla(), nullptr);
    u2->SetPosicion(std::array<float, 3>{90, 50, u1->GetPosicion()[2]}.data(), SectorEn(90, 50), 0);
    ASSERT_EQ(u2->SetPuntoManejo("SOLIDO_SIMPLE_ASEGURA_LLEGADA"), 0);
    ASSERT_EQ(gestor->RunIrAPuntoManejo(u2, 0.0f, 1, 0, 0, 0, 0), 0);
    motor->Update();
    gestor->Update();
    // Added after the start, because a starter empties the queue. Added earlier, the entry would
    // not be in the saved form.
    gestor->AddTr(u2);
    const std::vector<uint8_t> datos = Graba(*gestor);
    // The stream gives out on the first byte, early in the record and on the very last byte. The
    // save after the loop must still equal the one before it, so a failed save may not change the
    // manager.
    for (size_t n : {size_t(0), size_t(7), datos.size() - 1}) {
        CFlujoLleno lleno(n);
        EXPECT_NE(gestor->Serialize(1, &lleno), 0) << n;
        EXPECT_TRUE(gestor->IsInicializado()) << "a failed save leaves the running manager alone";
    }
    EXPECT_EQ(Graba(*gestor), datos);
    gestor.reset(); // the saved game is read into a fresh world: its path tool slot is free again

    CGestorMovimiento leido;
    CFlujoPrueba lectura(datos);
    ASSERT_EQ(leido.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    ASSERT_NE(leido.GetPathTool(), nullptr);
    EXPECT_EQ(GetPathTool(leido.GetPathTool()->GetIndice()), leido.GetPathTool()) << "back in its saved slot";
    EXPECT_EQ(GetNumPathTools(), 1);
    EXPECT_TRUE(leido.IsInicializado());
    EXPECT_EQ(leido.GetBicho(), u1);
    EXPECT_EQ(leido.GetObjetivo(), u2);
    EXPECT_EQ(leido.GetResolutor()->GetObjetivo(), u2);
    // Op 50 is the wait of a walk to a handling point; a walk to a plain point waits at 48 and
    // following at 47.
    EXPECT_EQ(leido.GetIndiceOp(), 50);
    EXPECT_EQ(Graba(leido), datos);
    leido.Free(); // each cut below reads into a free slot again
    ASSERT_EQ(GetNumPathTools(), 0);

    // Each length short of the full record is tried, the empty one included. A failed load must
    // undo what it had built: a path tool slot kept by one cut would show in the count at once and
    // stay taken for the cuts after it.
    for (size_t n = 0; n < datos.size(); n++) {
        CGestorMovimiento corto;
        CFlujoPrueba f(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corto.Serialize(0, &f), 0) << n;
        EXPECT_FALSE(corto.IsInicializado()) << n;
        EXPECT_EQ(corto.GetPathTool(), nullptr) << n;
        EXPECT_EQ(GetNumPathTools(), 0) << n;
        EXPECT_EQ(corto.GetSeguidorPatrulla(), nullptr) << n;
    }
}

TEST_F(GestorMovimiento, ACorruptSavedFormFailsWithNothingHalfBuilt) {
    ASSERT_EQ(IrA(90, 50), 0);
    std::vector<uint8_t> datos = Graba(*gestor);
    gestor.reset();
    // The program number lies after the tag, the unit's name (a length word and "UNIDAD_1" with its
    // terminator), the queue count and the flag word.
    const size_t programa = 1 + 4 + 4 + 9 + 4 + 4;
    // 26 bytes lie before the program number. Checking that the byte there is 2, the program IrA
    // starts, catches a changed layout before the wrong field is spoiled.
    ASSERT_EQ(datos[programa], 2);
    datos[programa] = 99;
    CGestorMovimiento leido;
    CFlujoPrueba f(datos);
    EXPECT_NE(leido.Serialize(0, &f), 0);
    EXPECT_FALSE(leido.IsInicializado());
    EXPECT_EQ(leido.GetPathTool(), nullptr);
    EXPECT_EQ(GetNumPathTools(), 0);

    // A manager that was never initialised saves as a single byte. Reading it back succeeds and
    // leaves the copy uninitialised too, so a zero result from a load does not mean there is a
    // manager to run.
    CGestorMovimiento vacio, copia;
    CFlujoPrueba escrito;
    ASSERT_EQ(vacio.Serialize(1, &escrito), 0);
    EXPECT_EQ(escrito.Datos().size(), 1u);
    CFlujoPrueba lectura(escrito.Datos());
    EXPECT_EQ(copia.Serialize(0, &lectura), 0);
    EXPECT_FALSE(copia.IsInicializado());
}

TEST_F(GestorMovimiento, TheFuzzSeedIsAValidSavedManager) {
    gestor.reset();
    std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_gestor/espera", std::ios::binary);
    const std::vector<uint8_t> datos((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(datos.empty());
    CGestorMovimiento leido;
    CFlujoPrueba lectura(datos);
    ASSERT_EQ(leido.Serialize(0, &lectura), 0);
    EXPECT_EQ(leido.GetPrograma(), 20);
    // The seed must save back to the same bytes, so a change of the saved form fails here until
    // the seed is written in the new form.
    EXPECT_EQ(Graba(leido), datos);
}

// A target without a handling point is reached by the gap between the bodies: a creature already
// beside it asks for no path, however often it is sent there, and one farther off asks once.
TEST_F(GestorMovimiento, ACreatureAlreadyWithinReachOfItsTargetArrivesWithoutAskingForAPath) {
    // Height 30 and radius 8, so the two radii add up to 16. The separations of 17, 20 and 40
    // between centres leave gaps of 1, 4 and 24 units between the bodies.
    auto cilindro = [](CBicho* b) {
        auto* forma = new CForma;
        ASSERT_EQ(forma->InitCilindro(30.0f, 8.0f), 0);
        b->AsignaVolumenColision(forma);
    };
    cilindro(u1);
    cilindro(u2);
    auto caminos = [&] {
        return std::count_if(trazas.begin(), trazas.end(), [](const std::string& t) {
            return t.find("GMOV UNIDAD_1: camino al punto de manejo") != std::string::npos;
        });
    };
    const struct {
        const char* nombre;
        float separacion; // between the centres
        long caminos;     // paths asked over five runs
    } casos[] = {{"bodies touching", 17.0f, 0}, {"within reach", 20.0f, 0}, {"farther off", 40.0f, 5}};
    const float inicio[3] = {50.0f, 50.0f, u1->GetPosicion()[2]};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const float lugar[3] = {inicio[0] + c.separacion, inicio[1], inicio[2]};
        u2->SetPosicion(lugar, u1->GetSector(), 0);
        trazas.clear();
        for (int i = 0; i < 5; i++) {
            // Back to the start before each run. Otherwise the far case would walk once, stand
            // beside its target for the other four runs and count one path instead of five.
            u1->SetPosicion(inicio, u1->GetSector(), 0);
            ASSERT_EQ(gestor->RunIrAPuntoManejo(u2, 0.0f, 1, 0, 0, 0, 0), 0);
            Tick(*gestor);
            EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
        }
        EXPECT_EQ(caminos(), c.caminos);
    }
}

TEST_F(GestorMovimiento, AnApproachStopsAtTheTargetsOutlineOnTheCreaturesSide) {
    const float* p1 = u1->GetPosicion();
    const float lugar[3] = {p1[0] + 30.0f, p1[1], p1[2]};
    CSector* sector = GetServiciosMundo()->GetSectorBajo(u1->GetEscenario(), lugar);
    ASSERT_NE(sector, nullptr);
    u2->SetPosicion(lugar, sector, ANGULO_90);
    auto* forma = new CForma;
    ASSERT_EQ(forma->InitCilindro(10.0f, 5.0f), 0);
    u2->AsignaVolumenColision(forma);
    ASSERT_EQ(u2->SetPuntoManejo("APROXIMACION"), 0);
    ASSERT_EQ(gestor->RunIrAPuntoManejo(u2, 0.0f, 0, 0, 0, 0, 0), 0);
    const float* destino = gestor->GetResolutor()->GetDestino();
    // The outline point lies 0.01 outside the radius of 5: with the target at 80 and the creature
    // coming from 50, the destination is x = 74.99. The target's own heading of 90 degrees plays
    // no part in which side is chosen.
    EXPECT_NEAR(destino[0], lugar[0] - 5.01f, 0.01f) << "the outline point facing the creature";
    EXPECT_NEAR(destino[1], lugar[1], 0.01f);
    Tick(*gestor);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
    EXPECT_NEAR(u1->GetPosicion()[0], lugar[0] - 5.01f, 0.01f);

    // A target floating above its floor cannot be approached by its outline.
    const float alto[3] = {lugar[0], lugar[1], lugar[2] + 3.0f};
    u2->SetPosicion(alto, sector, ANGULO_90);
    EXPECT_EQ(gestor->RunIrAPuntoManejo(u2, 0.0f, 0, 0, 0, 0, 0), 1);
}

TEST_F(GestorMovimiento, FollowingRecomputesItsPointEverySeventhStepAndOnlyAsksWhenTheTargetMoved) {
    const float* p1 = u1->GetPosicion();
    const float lugar[3] = {p1[0] + 40.0f, p1[1], p1[2]};
    CSector* sector = GetServiciosMundo()->GetSectorBajo(u1->GetEscenario(), lugar);
    ASSERT_NE(sector, nullptr);
    u2->SetPosicion(lugar, sector, 0);
    ASSERT_EQ(gestor->RunPegarseACulo(u2, 0, 0), 0);
    EXPECT_EQ(gestor->GetIndiceOp(), 47);
    // Taken as the base count after the start, so the checks below count only the orders that
    // following adds.
    const int pedidos = motor->ordenes;
    EXPECT_GE(pedidos, 1) << "the first step asks for the point behind the target";
    // Fourteen ticks hold two recomputations. Each finds the same point behind a target at rest,
    // so the engine must get no new order.
    for (int i = 0; i < 14; i++) {
        motor->Update();
        gestor->Update();
    }
    EXPECT_EQ(motor->ordenes, pedidos) << "the target stood still";
    EXPECT_EQ(gestor->GetEstado(), GESTOR_EN_MARCHA) << "following never ends by itself";
    const float otro[3] = {lugar[0], lugar[1] + 10.0f, lugar[2]};
    u2->SetPosicion(otro, GetServiciosMundo()->GetSectorBajo(u1->GetEscenario(), otro), 0);
    // Seven ticks in a row contain exactly one recomputation wherever the cycle stands, hence
    // exactly one more order for the moved target.
    for (int i = 0; i < 7; i++) {
        motor->Update();
        gestor->Update();
    }
    EXPECT_EQ(motor->ordenes, pedidos + 1);
    gestor->Stop();
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
}

TEST_F(GestorMovimiento, DivingAndSurfacingNeedTheRightPostureAndAWayOut) {
    u1->SetPostura(POSTURA_BUCEANDO);
    EXPECT_EQ(gestor->RunSumergir() & GM_FALLADO, GM_FALLADO) << "already diving";
    u1->SetPostura(POSTURA_DE_PIE);
    EXPECT_EQ(gestor->RunEmerger() & GM_FALLADO, GM_FALLADO) << "not diving";
    // The unit stands again, so the posture no longer refuses the dive and only the missing way
    // under water can fail it.
    gestor->RunSumergir();
    EXPECT_EQ(gestor->GetEstado(), GESTOR_FALLADO) << "the demo scenario leads nowhere under water";
}

TEST_F(GestorMovimiento, EachWalkingStarterRunsItsOwnProgram) {
    CSector* s = u1->GetSector();
    // Each walk goes to its own x on the unit's line, back and forth inside its sector.
    const struct {
        int32_t programa, estado;
        float x;
        std::function<int32_t(CGestorMovimiento&, const float*)> arranca;
    } casos[] = {
        {3, GESTOR_CUMPLIDO, 70.0f,
         [&](CGestorMovimiento& g, const float* d) { return g.RunIrAPosicionYVer(d, s, 0, 0, 0, 0, 0, 0); }},
        {4, GESTOR_CUMPLIDO, 30.0f,
         [&](CGestorMovimiento& g, const float* d) {
             return g.RunIrAPosicionAndando(d, s, 0, 0, 0, 0, 0, 0);
         }},
        {5, GESTOR_FALLADO, 70.0f,
         [&](CGestorMovimiento& g, const float* d) {
             return g.RunIrAPosicionNadando(d, s, 0, 0, 0, 0, 0, 0);
         }},
        {17, GESTOR_CUMPLIDO, 80.0f,
         [&](CGestorMovimiento& g, const float* d) {
             return g.RunIrYGirar(d, s, ANGULO_45, 0, 0, 0, 0, 0, 0);
         }},
    };
    // The cases share one unit and depend on their order: 50 to 70, 70 to 30, a refused swim that
    // stays at 30, then 30 to 80. The program number is read right after the start, before the
    // ticks can end the program.
    for (const auto& c : casos) {
        const float x = u1->GetPosicion()[0];
        const float destino[3] = {c.x, u1->GetPosicion()[1], u1->GetPosicion()[2]};
        c.arranca(*gestor, destino);
        EXPECT_EQ(gestor->GetPrograma(), c.programa);
        Tick(*gestor);
        EXPECT_EQ(gestor->GetEstado(), c.estado) << c.programa;
        // A failed case must leave the unit where it stood, not somewhere along the way.
        EXPECT_FLOAT_EQ(u1->GetPosicion()[0], c.estado == GESTOR_CUMPLIDO ? c.x : x) << c.programa;
    }
    EXPECT_EQ(u1->GetAngulo(), ANGULO_45) << "the last walk ended with its turn";
}

TEST_F(GestorMovimiento, SwimmingToAPointWalksToTheShoreFacesTheWaterDivesInAndSwimsThere) {
    // The ground east of the unit's sector, made water: the entry point is on the unit's side of the
    // border, 50 units short of the target along the line through the border's foot.
    float destino[3];
    CSector* agua = Vecino(destino);
    ASSERT_NE(agua, nullptr);
    // Program 5 failed on dry land in the test above. What lets it through here is a target sector
    // of water, next to a unit standing on the shore.
    agua->medio = MEDIO_AGUA;
    // The unit stands on the shore of that water.
    CSector* orilla = u1->GetSector();
    orilla->medio = MEDIO_ORILLA;
    EXPECT_EQ(gestor->RunIrAPosicionNadando(destino, agua, 0, 0, 0, 0, TMOV_AUTOMATICO_ANFIBIO, 0), 0);
    EXPECT_EQ(gestor->GetPrograma(), 5);
    Tick(*gestor);
    // The walk to the shore point, the turn to the water, the dive and then the swim asked to the target
    // (which this test's path tool, bound to one sector, refuses).
    std::vector<std::string> pasos;
    // Keeps only this unit's own lines and cuts the 15 characters of the prefix, which leaves the
    // bare steps in the order they were traced.
    for (const std::string& t : trazas)
        if (t.rfind("GMOV UNIDAD_1: ", 0) == 0) pasos.push_back(t.substr(15));
    char hacia[32];
    // The text stops before the height and its bracket, since it is compared only as a prefix; one
    // decimal matches the way the trace prints a place.
    std::snprintf(hacia, sizeof hacia, "camino a (%.1f, %.1f", double(destino[0]), double(destino[1]));
    const char* esperados[] = {"programa 5", "camino a (79.0, ", "gira a 0", "se tira al agua", hacia};
    // Fatal on purpose: the loop below indexes `pasos` by the length of the expected list.
    ASSERT_GE(pasos.size(), std::size(esperados));
    for (size_t i = 0; i < std::size(esperados); ++i)
        EXPECT_EQ(pasos[i].rfind(esperados[i], 0), 0u) << pasos[i];
    EXPECT_NEAR(u1->GetPosicion()[0], 78.99f, 1e-2f) << "1.01 units short of the border, on the shore";
    trazas.clear();
    // A target out of the water has no entry point: the program fails where the unit stands.
    agua->medio = MEDIO_TIERRA;
    const float x = u1->GetPosicion()[0];
    gestor->RunIrAPosicionNadando(destino, agua, 0, 0, 0, 0, TMOV_AUTOMATICO_ANFIBIO, 0);
    Tick(*gestor);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_FALLADO);
    EXPECT_TRUE(TrazaContiene("GMOV UNIDAD_1: sin punto de entrada al agua"));
    EXPECT_FLOAT_EQ(u1->GetPosicion()[0], x);
    // The neighbour was set to land for the second half; with this both sectors leave the test as
    // land.
    orilla->medio = MEDIO_TIERRA;
}

TEST_F(GestorMovimiento, TheBestOfSeveralDestinationsIsTheNearestReachableOne) {
    const float* p = u1->GetPosicion();
    CSector* s = u1->GetSector();
    const float puntos[3][3] = {{p[0] + 40, p[1], p[2]}, {p[0] + 10, p[1], p[2]}, {p[0] + 30, p[1], p[2]}};
    CSector* const sectores[3] = {s, s, s};
    // Starts at -1, which is no valid index, so the 1 below must have been written by the call.
    int32_t indice = -1;
    EXPECT_EQ(gestor->RunIrAMejorDestino(puntos, sectores, 3, &indice, 0.0f, 0, 0, 0, 0), 0);
    EXPECT_EQ(indice, 1);
    EXPECT_EQ(gestor->GetPrograma(), 2);
    // The refused call does not disturb the walk already started: the ticks below still end at the
    // point 10 units away.
    EXPECT_EQ(gestor->RunIrAMejorDestino(puntos, sectores, 0, &indice, 0.0f, 0, 0, 0, 0), 1)
        << "no candidate";
    Tick(*gestor);
    EXPECT_FLOAT_EQ(u1->GetPosicion()[0], puntos[1][0]);
    // Measured from where the unit stands now: from 60 to 90 is 30 units, although the point was
    // laid 40 units from the start.
    const float d = gestor->GetDistanciaCamino(puntos[0], s, 0, 0);
    EXPECT_FLOAT_EQ(d, 30.0f);
}

TEST_F(GestorMovimiento, TheResolverAloneRoundTripsAndATruncationLeavesItUnbound) {
    const float lugar[3] = {u1->GetPosicion()[0] + 30.0f, u1->GetPosicion()[1], u1->GetPosicion()[2]};
    u2->SetPosicion(lugar, u1->GetSector(), ANGULO_45);
    ASSERT_EQ(u2->SetPuntoManejo("SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO"), 0);
    ASSERT_EQ(gestor->RunIrAPuntoManejo(u2, 0.0f, 1, 0, 0, 0, 0), 0);
    CFlujoPrueba escrito;
    ASSERT_EQ(gestor->GetResolutor()->Serialize(1, &escrito), 0);
    const std::vector<uint8_t>& datos = escrito.Datos();
    CResolutorDestino copia;
    // The copy is lent the manager's path tool before it reads. The cut copies below get the same
    // one, so each of them fails on the missing bytes and not for want of a tool.
    copia.SetPathTool(gestor->GetPathTool());
    CFlujoPrueba lectura(datos);
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    EXPECT_EQ(copia.GetObjetivo(), u2);
    EXPECT_EQ(copia.GetEstado(), RESOLUTOR_ANDANDO);
    CFlujoPrueba reescrito;
    ASSERT_EQ(copia.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), datos);
    for (size_t n = 0; n < datos.size(); n++) {
        CResolutorDestino corto;
        corto.SetPathTool(gestor->GetPathTool());
        CFlujoPrueba f(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corto.Serialize(0, &f), 0) << n;
        EXPECT_FALSE(corto.IsLigado()) << n;
        EXPECT_EQ(corto.GetObjetivo(), nullptr) << n;
    }
}

TEST_F(GestorMovimiento, OccupyingAPositionWalksThereUnlessTheUnitStandsOnIt) {
    CPosicionEstrategica posicion;
    posicion.SetNombre("ATRIL_2");
    const float* p = u1->GetPosicion();
    posicion.pos[0] = p[0] + 20.0f, posicion.pos[1] = p[1], posicion.pos[2] = p[2];
    posicion.sector = u1->GetSector();
    posicion.angulo = ANGULO_180;
    posicion.modoPostura = 1;
    const CGestorMovimiento::COcuparPosicion datos{&posicion, 0.0f, 0, 0, 0, 0};
    EXPECT_EQ(gestor->RunOcuparPosicion(datos), 0);
    EXPECT_EQ(gestor->GetPrograma(), 8) << "not on the place yet";
    // The place is only reserved while the unit walks; it becomes the occupant once the program
    // has taken it there.
    EXPECT_EQ(posicion.reservadaPor, u1);
    Tick(*gestor);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
    EXPECT_EQ(posicion.ocupante, u1);
    EXPECT_EQ(u1->GetAngulo(), ANGULO_180);
    EXPECT_EQ(u1->GetPostura(), 16);
    // A unit's own hold on the place does not refuse it: the same order runs program 9 in place of
    // 8 and finishes within the call.
    EXPECT_EQ(gestor->RunOcuparPosicion(datos), 0);
    EXPECT_EQ(gestor->GetPrograma(), 9) << "already there";
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
}

TEST_F(GestorMovimiento, ANewStarterForgetsTheQueueAndTheObjectInUse) {
    gestor->AddTr(u2);
    u1->SetObjetoEnUso(u2, 1);
    gestor->RunEsperar(3);
    EXPECT_TRUE(gestor->GetColaTransiciones().empty());
    EXPECT_EQ(u1->GetObjetoEnUso(nullptr), nullptr);
}

TEST_F(GestorMovimiento, ADoorThatLeavesTheWorldLeavesNoPointerInTheQueueOrTheObjectInUse) {
    // The door leaves the world between the order and the passage: neither the queue nor the unit
    // may keep pointing at it, and the passage that follows finds nothing to pass.
    gestor->AddTr(u2);
    u1->SetObjetoEnUso(u2, 1);
    // RemoveBicho only asks for the removal, and ProcessBajas carries it out. The fixture's
    // pointer is cleared next because the unit it named is gone.
    ASSERT_EQ(mundo.RemoveBicho(u2), 0);
    mundo.ProcessBajas();
    u2 = nullptr;
    // The entry stays in the queue but yields null, so the queue's size does not tell how many
    // doors are left; whoever walks it must expect empty entries.
    ASSERT_EQ(gestor->GetColaTransiciones().size(), 1u);
    EXPECT_EQ(gestor->GetColaTransiciones()[0].Get(), nullptr);
    int32_t valor = -1;
    EXPECT_EQ(u1->GetObjetoEnUso(&valor), nullptr);
    u1->ClearObjetoEnUso();
    CFlujoPrueba escritura;
    EXPECT_EQ(gestor->Serialize(1, &escritura), 0) << "an emptied entry is left out of the save";
}

TEST_F(GestorMovimiento, StoppingAPatrolStopsTheFollowerWhichStopsTheProgram) {
    gestor.reset(new CGestorMovimiento);
    Prepara(*gestor, Doc("[ .PATRULLAJE [ .TIPO 1 ] ]"));
    gestor->RunPatrulla();
    // The flag goes up even though the follower has no route; whether there is one to walk is a
    // separate question, answered by HayRutaPatrulla.
    EXPECT_TRUE(gestor->GetFlags() & GM_PATRULLA);
    EXPECT_FALSE(gestor->HayRutaPatrulla()) << "no route bank yet";
    gestor->Stop();
    EXPECT_FALSE(gestor->GetFlags() & GM_PATRULLA);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
    CGestorMovimiento sinPatrulla;
    // A patrol text without a type the reader knows is not an error: Init returns 0 and there is
    // simply no follower, so its pointer must be tested before use.
    ASSERT_EQ(sinPatrulla.Init(Doc("[ .PATRULLAJE [ .NO_EXISTE 1 ] ]")), 0);
    EXPECT_EQ(sinPatrulla.GetSeguidorPatrulla(), nullptr);
}

// "Go there unless you see it": while the unit's active sight sees the target place the walk stops
// and the program goes on to its turn; inactive sight, or a unit on a ladder, walks all the way.
TEST_F(GestorMovimientoConVista, GoingThereUnlessSeenStopsOnceTheSightSeesThePlace) {
    ASSERT_NE(u1->GetVista(), nullptr);
    // The sight switched on (or the posture set) after the first tick of the walk, when the op waits.
    const struct {
        bool activa;
        int32_t postura;
        bool para;
    } casos[] = {{true, POSTURA_DE_PIE, true}, {false, POSTURA_DE_PIE, false}, {true, 2, false}, {true, 14, false}};
    for (const auto& c : casos) {
        const float inicio[3] = {20, 50, u1->GetPosicion()[2]};
        u1->SetPosicionYSector(u1->GetEscenario(), inicio, SectorEn(20, 50));
        u1->SetAngulo(0);
        // Each case starts with the sight off and the unit standing, so that the start itself is
        // the same for all and only the change made after the first tick can tell them apart.
        u1->GetVista()->Activa(false);
        u1->SetPostura(POSTURA_DE_PIE);
        trazas.clear();
        const float destino[3] = {90, 50, u1->GetPosicion()[2]};
        ASSERT_EQ(gestor->RunIrAPosicionYVer(destino, SectorEn(90, 50), 0, 0, 0, 0, 0, 0), 0);
        // One tick takes the unit from 20 to 30 and leaves the op waiting. The sight is looked at
        // during that wait, so switching it on here still has to stop the walk.
        Tick(*gestor, 1);
        u1->GetVista()->Activa(c.activa);
        u1->SetPostura(c.postura);
        Tick(*gestor);
        // Both outcomes end as GESTOR_CUMPLIDO, so the state cannot tell a walk that was cut
        // short. The trace line and the place do: below 50 when the sight stopped it, 90 when it
        // walked all the way.
        EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO) << c.activa << " " << c.postura;
        EXPECT_EQ(TrazaContiene("GMOV UNIDAD_1: ve el destino: para el camino"), c.para)
            << c.activa << " " << c.postura;
        EXPECT_EQ(u1->GetPosicion()[0] < 50.0f, c.para) << c.activa << " " << c.postura;
    }
}

namespace {

// A route in the ground sector: a walk east, a wait, a walk back west of the start, and its end rule.
std::string Patrullaje(const char* tipo, const char* primero = "( IR_A_PUNTO [ .XYZ ( 90 50 0 ) .ESC EXTERIOR .VEL 4 ] )") {
    // Route R is the default and has index 0. OTRA, index 1, is a lone wait in a loop and serves
    // as the target for links and for choosing another route.
    return std::string("[ .PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO R .RUTAS ( [ .NOMBRE R .TIPO ") + tipo +
           " .ESCALAS ( " + primero + " ( ESPERAR [ .TIEMPO 3 ] ) ( IR_A_PUNTO [ .XYZ ( 30 50 0 ) .ESC EXTERIOR ] ) ) ]"
           " [ .NOMBRE OTRA .TIPO LOOP .ESCALAS ( ( ESPERAR [ .TIEMPO 2 ] ) ) ] ) ] ] ]";
}

// Engine and manager ticks until the follower leaves the state, at most `maximo`.
int32_t HastaSalir(MotorRecto* motor, CGestorMovimiento& g, int32_t estado, int maximo = 300) {
    // Takes no tick if the follower is in another state already. When the ticks run out the result
    // is still `estado`, so a comparison with the state that should follow fails.
    for (int i = 0; i < maximo && g.GetSeguidorPatrulla()->GetEstado() == estado; ++i) {
        motor->Update();
        g.Update();
    }
    return g.GetSeguidorPatrulla()->GetEstado();
}

} // namespace

TEST_F(GestorMovimiento, ThePatrolFollowerWalksItsRouteLegByLegToItsEnd) {
    gestor.reset(new CGestorMovimiento);
    Prepara(*gestor, Doc(Patrullaje("STOPPED")));
    CSeguidorPatrulla* s = gestor->GetSeguidorPatrulla();
    ASSERT_TRUE(gestor->HayRutaPatrulla());
    gestor->RunPatrulla();
    EXPECT_EQ(s->GetEstado(), CSeguidorPatrulla::YENDO);
    EXPECT_EQ(HastaSalir(motor, *gestor, CSeguidorPatrulla::YENDO), CSeguidorPatrulla::ESPERANDO);
    EXPECT_NEAR(u1->GetPosicion()[0], 90.0f, 1.5f);
    EXPECT_EQ(HastaSalir(motor, *gestor, CSeguidorPatrulla::ESPERANDO), CSeguidorPatrulla::YENDO);
    // The second leg is the route's last step. The type STOPPED makes the follower finish there,
    // where a LOOP route would go on.
    EXPECT_EQ(HastaSalir(motor, *gestor, CSeguidorPatrulla::YENDO), CSeguidorPatrulla::TERMINADO);
    EXPECT_NEAR(u1->GetPosicion()[0], 30.0f, 1.5f);
    // A step to where the unit stands is passed over: an exit route of it alone walks nothing.
    gestor.reset(new CGestorMovimiento);
    // Built from where the first route left the unit, (30, 50), and its own height, so the step
    // names the very spot it stands on. The follower passes over it and is in the wait straight
    // after the start.
    const std::string aqui = "( IR_A_PUNTO [ .XYZ ( 30 50 " + std::to_string(u1->GetPosicion()[2]) + " ) .ESC EXTERIOR ] )";
    Prepara(*gestor, Doc(Patrullaje("EXIT", aqui.c_str())));
    gestor->RunPatrulla();
    EXPECT_EQ(gestor->GetSeguidorPatrulla()->GetEstado(), CSeguidorPatrulla::ESPERANDO);
}

TEST_F(GestorMovimiento, EachStepKindOfTheRouteStartsItsProgramOrIsPassedOver) {
    // Each case is a route of one step before a wait of 3 ticks: the state that step starts, and the
    // state once it is over.
    struct Caso {
        std::string paso;
        int32_t estado;
        // -1 means that the state after the step is not checked.
        int32_t despues;
    };
    const Caso casos[] = {
        {"( ENCARARSE [ .ANGULO 90 ] )", CSeguidorPatrulla::GIRANDO, CSeguidorPatrulla::ESPERANDO},
        {"( ENCARARSE [ .ANGULO 2 ] )", CSeguidorPatrulla::ESPERANDO, CSeguidorPatrulla::ESPERANDO},
        {"( ENLAZAR_CON_RUTA [ .RUTA OTRA ] )", CSeguidorPatrulla::TRAS_ENLACE, CSeguidorPatrulla::ESPERANDO},
        {"( POSE_REPETIDA [ .ANIMACION NINGUNA .REPETICIONES 2 ] )", CSeguidorPatrulla::POSE,
         CSeguidorPatrulla::ESPERANDO},
        {"( FUMAR [ .TIEMPO_FUMANDO 7 ] )", CSeguidorPatrulla::ESPERANDO, CSeguidorPatrulla::ESPERANDO},
        {"( IR_A_TRANSFER [ .IDA UNIDAD_2 ] )", CSeguidorPatrulla::TRANSFER, -1},
        {"( IR_A_TRANSFER [ .IDA NADIE ] )", CSeguidorPatrulla::ESPERANDO, CSeguidorPatrulla::ESPERANDO},
        {"( ENCORVARSE [ ] )", CSeguidorPatrulla::LISTO, CSeguidorPatrulla::ESPERANDO},
        {"( POSE_PUNTUAL ( [ .RETARDO 1 ] ) )", CSeguidorPatrulla::LISTO, CSeguidorPatrulla::ESPERANDO},
    };
    // A step that cannot or need not be done starts no program: a turn of 2 degrees from east is
    // too small, and no unit is called NADIE. In both cases the follower is already in the wait
    // when RunPatrulla returns.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.paso);
        // Every case starts facing east.
        u1->SetPosicion(u1->GetPosicion(), u1->GetSector(), 0);
        gestor.reset(new CGestorMovimiento);
        const std::string ruta = "[ .PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO R .RUTAS ( [ .NOMBRE R .TIPO EXIT"
                                 " .ESCALAS ( " + c.paso + " ( ESPERAR [ .TIEMPO 3 ] ) ) ]"
                                 " [ .NOMBRE OTRA .TIPO LOOP .ESCALAS ( ( ESPERAR [ .TIEMPO 2 ] ) ) ] ) ] ] ]";
        Prepara(*gestor, Doc(ruta));
        CSeguidorPatrulla* s = gestor->GetSeguidorPatrulla();
        ASSERT_NE(s, nullptr);
        gestor->RunPatrulla();
        EXPECT_EQ(s->GetEstado(), c.estado);
        if (c.despues < 0) continue;
        // A case that begins in the wait has nothing to leave: stepping on would run out its 3
        // ticks and go past the state to be checked.
        if (c.estado != CSeguidorPatrulla::ESPERANDO) {
            EXPECT_EQ(HastaSalir(motor, *gestor, c.estado), c.despues);
        }
        // The wait reached after a link is the one of OTRA and not the one that follows in R; the
        // cursor must have changed its route.
        if (c.paso.find("ENLAZAR") != std::string::npos) {
            EXPECT_STREQ(s->GetCursor().ruta->GetNombre(), "OTRA");
        }
        if (c.estado == CSeguidorPatrulla::GIRANDO) {
            // 0x40000000 is 90 degrees. The difference wraps around in unsigned arithmetic and is
            // folded to its size, so 89 and 91 degrees both count as 1 off. The limit 0x01000000
            // is 1/256 of a turn, about 1.4 degrees.
            const uint32_t d = u1->GetAngulo() - 0x40000000u;
            EXPECT_LT(int32_t(d) < 0 ? 0u - d : d, 0x01000000u) << "turned to the step's heading";
        }
    }
}

TEST_F(GestorMovimiento, APatrolStepIntoOrOutOfTheWaterTakesTheSwimmingOrTheWalkingProgram) {
    float punto[3];
    ASSERT_NE(Vecino(punto), nullptr);
    // The step's sector is the one the world finds under its point.
    CSector* este = GetServiciosMundo()->GetSectorBajo(u1->GetEscenario(), punto);
    ASSERT_TRUE(este && este != u1->GetSector());
    char paso[160];
    std::snprintf(paso, sizeof paso, "( IR_A_PUNTO [ .XYZ ( %.2f %.2f %.2f ) .ESC EXTERIOR ] )", double(punto[0]),
                  double(punto[1]), double(punto[2]));
    const struct {
        const char* que;
        uint8_t propio, destino;
        int32_t programa;
    } casos[] = {
        {"land to land", MEDIO_TIERRA, MEDIO_TIERRA, 2},
        {"land into water", MEDIO_TIERRA, MEDIO_AGUA, 5},
        {"shore into water", MEDIO_ORILLA, MEDIO_AGUA, 5},
        {"water onto snow", MEDIO_AGUA, MEDIO_NIEVE, 4},
        {"water to water", MEDIO_AGUA, MEDIO_AGUA, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Both media are set before the patrol starts, because the program is chosen in that call.
        // Entering water from land or shore gives 5, leaving water gives 4, and a step with water
        // on both sides or on neither takes the plain program 2.
        u1->GetSector()->medio = c.propio;
        este->medio = c.destino;
        gestor.reset(new CGestorMovimiento);
        Prepara(*gestor, Doc(Patrullaje("EXIT", paso)));
        gestor->RunPatrulla();
        EXPECT_EQ(gestor->GetPrograma(), c.programa);
    }
    u1->GetSector()->medio = este->medio = MEDIO_TIERRA;
}

TEST_F(GestorMovimiento, AStoppedFollowerWalksBackToWhereItStoppedBeforeGoingOn) {
    gestor.reset(new CGestorMovimiento);
    Prepara(*gestor, Doc(Patrullaje("LOOP")));
    CSeguidorPatrulla* s = gestor->GetSeguidorPatrulla();
    gestor->RunPatrulla();
    // Half way along the first leg (the test engine walks 10 units a tick).
    for (int i = 0; i < 2; ++i) {
        motor->Update();
        gestor->Update();
    }
    ASSERT_EQ(s->GetEstado(), CSeguidorPatrulla::YENDO);
    // About 70, after two ticks from 50 towards 90. Stop keeps this place as the one to come back
    // to.
    const float xParada = u1->GetPosicion()[0];
    gestor->Stop();
    EXPECT_EQ(s->GetEstado(), CSeguidorPatrulla::PARADO);
    EXPECT_TRUE(s->HayVuelta());
    // Another program takes the unit elsewhere in the meantime. The return place must outlast it,
    // since the next RunPatrulla starts with the way back and only then takes up the leg again.
    ASSERT_EQ(IrA(20, 20), 0);
    Tick(*gestor);
    gestor->RunPatrulla();
    EXPECT_EQ(s->GetEstado(), CSeguidorPatrulla::VOLVIENDO);
    EXPECT_EQ(HastaSalir(motor, *gestor, CSeguidorPatrulla::VOLVIENDO), CSeguidorPatrulla::YENDO);
    EXPECT_NEAR(u1->GetPosicion()[0], xParada, 1.5f);
    EXPECT_FALSE(s->HayVuelta());
    // Routes chosen by index and by code; one that does not exist leaves the follower without a route.
    EXPECT_EQ(s->SetRutaIndice(1), 0);
    EXPECT_STREQ(s->GetCursor().ruta->GetNombre(), "OTRA");
    // The text has two routes, so index 7 does not exist. The refused choice also drops the route
    // chosen just before: the follower ends in SIN_RUTA instead of staying on OTRA.
    EXPECT_NE(s->SetRutaIndice(7), 0);
    EXPECT_EQ(s->GetEstado(), CSeguidorPatrulla::SIN_RUTA);
}

TEST_F(GestorMovimiento, AFollowerSavedMidWalkRoundTripsAndEveryCutFails) {
    gestor.reset(new CGestorMovimiento);
    Prepara(*gestor, Doc(Patrullaje("PINGPONG")));
    gestor->RunPatrulla();
    for (int i = 0; i < 2; ++i) {
        motor->Update();
        gestor->Update();
    }
    ASSERT_EQ(gestor->GetSeguidorPatrulla()->GetEstado(), CSeguidorPatrulla::YENDO);
    const std::vector<uint8_t> datos = Graba(*gestor);
    gestor.reset();
    // This manager never gets the patrol text, so its follower, the follower's state and the route
    // named R all have to come back through the load.
    CGestorMovimiento leido;
    CFlujoPrueba lectura(datos);
    ASSERT_EQ(leido.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    ASSERT_NE(leido.GetSeguidorPatrulla(), nullptr);
    EXPECT_EQ(leido.GetSeguidorPatrulla()->GetEstado(), CSeguidorPatrulla::YENDO);
    EXPECT_STREQ(leido.GetSeguidorPatrulla()->GetCursor().ruta->GetNombre(), "R");
    EXPECT_EQ(Graba(leido), datos);
    leido.Free();
    for (size_t n = 0; n < datos.size(); n++) {
        CGestorMovimiento corto;
        CFlujoPrueba f(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corto.Serialize(0, &f), 0) << n;
        EXPECT_EQ(corto.GetSeguidorPatrulla(), nullptr) << n;
    }
}

// ---- Lifts -----------------------------------------------------------------------------------------

namespace {
// UNIDAD_2 as a lift at (80, 50) with a second point it only passes; its stop's access is (60, 50).
std::unique_ptr<MotorPuntos> Ascensor(CBicho* lift, float z, CGestorParser& parser,
                                      std::vector<CFicheroEtiquetas*>& docs) {
    const std::string zt = std::to_string(z);
    const std::string texto =
        "[ .ESC EXTERIOR .PUNTOS_INTERESCENARIO ( [ .XYZ ( 80 50 " + zt + " ) .ESC EXTERIOR .ES_DE_PASO 0"
        " .XYZ_ACCESO ( 60 50 " + zt + " ) .ANGULO_ACCESO 90 ] [ .XYZ ( 80 50 " + std::to_string(z + 40) +
        " ) .ESC EXTERIOR ] ) ]";
    // The parsed text goes into `docs` so that it outlives this call; the caller releases it at
    // its end through the same parser.
    CFicheroEtiquetas* d = parser.ParseTexto(texto.c_str(), nullptr);
    docs.push_back(d);
    auto m = std::make_unique<MotorPuntos>();
    EXPECT_EQ(m->Init(d->GetRaiz(), lift), 0);
    return m;
}
} // namespace

TEST_F(GestorMovimiento, AUnitGoingToUseALiftStandsAtTheAccessOfItsStopAndAPassedPointHasNone) {
    CGestorParser parser;
    parser.Init();
    std::vector<CFicheroEtiquetas*> docs;
    const float z = u1->GetPosicion()[2];
    // The loaded engine is deleted by hand here as well, and the lift engine is handed over with
    // release(), so the local unique_ptr must not be used afterwards.
    delete u2->GetMotor();
    auto puntos = Ascensor(u2, z, parser, docs);
    u2->SetMotor(puntos.release());
    u2->GetMotor()->Resincroniza();
    ASSERT_EQ(u2->SetPuntoManejo("ASCENSOR"), 0);
    ASSERT_EQ(gestor->RunIrAPuntoManejo(u2, 0.0f, 0, 0, 0, 0, 0), 0);
    // The destination is the stop's access at x = 60 and not the lift itself at 80.
    EXPECT_FLOAT_EQ(gestor->GetResolutor()->GetDestino()[0], 60.0f);
    EXPECT_FLOAT_EQ(gestor->GetResolutor()->GetDestino()[1], 50.0f);
    Tick(*gestor);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_CUMPLIDO);
    EXPECT_FLOAT_EQ(u1->GetPosicion()[0], 60.0f);

    // Between its stops, on the point it only passes, the lift offers no access.
    auto* m = static_cast<MotorPuntos*>(u2->GetMotor());
    // Index 1 is the second point, which has no access in the text. The unit still stands at the
    // first stop's access, yet the order fails: what counts is the point the lift is at, not where
    // the unit is.
    m->m_puntoActual = 1.0f;
    EXPECT_EQ(gestor->RunIrAPuntoManejo(u2, 0.0f, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(gestor->GetEstado(), GESTOR_FALLADO);
    for (auto* d : docs)
        parser.Release(d);
}
