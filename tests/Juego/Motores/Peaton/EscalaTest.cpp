// The village's ladder up the house's west wall: where it stands once the world holds it, the phases
// of climbing it up and down, the commands on it (turn back, let go, a wound), the orders it refuses,
// a soldier's walk onto the roof over it, a ladder whose ends lie outside every sector, and a climber
// saved on it.
#include "EntornoPueblo.h"

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <algorithm>
#include <vector>

namespace {

// Checks a fixed ladder between the field and the roof from the engine's side, from the user
// behaviour's orders and from its own saved record. Most tests put the soldier near one end, start
// the climb on the engine and follow its states tick by tick, while the ladder's record counts who
// is on it. That count is shared by the engine and the ladder, so it has to return to zero after
// an arrival, a fall or a refusal. Tests that loop over cases reuse one soldier and one ladder,
// and so either undo each case or rely on where the last one left him.
class Escala : public EntornoPueblo {
protected:
    void SetUp() override {
        EntornoPueblo::SetUp();
        escala = Bicho("ESCALA_CASA");
        ASSERT_TRUE(escala) << Todo();
        info = GetInfoEscala(escala);
        ASSERT_TRUE(info);
    }
    void PonEn(float x, float y, float z, uint32_t rumbo) {
        CMundo* mundo = GetMundo();
        const int32_t e = mundo->GetNumEscenario("PUEBLO");
        const float p[3] = {x, y, z};
        soldado->SetPosicionYSector(e, p, mundo->GetEscenario(e)->GetSectorBajo(x, y, z + 1.0f));
        soldado->SetAngulo(rumbo);
        Tick(2);
    }
    CSector* Sector(float x, float y, float z) const {
        CMundo* mundo = GetMundo();
        return mundo->GetEscenario(mundo->GetNumEscenario("PUEBLO"))->GetSectorBajo(x, y, z + 1.0f);
    }
    // The states the engine passes through until its order ends (or the limit), each once in a row.
    std::vector<int32_t> Fases(int max = 600) {
        // The list opens with the state the order has just set, before any tick; otherwise the
        // first phase would be missing from a comparison.
        std::vector<int32_t> fases{motor->GetEstadoPeaton()};
        // States are sampled after each tick, so one that is entered and left within a single tick
        // does not show up in the list.
        for (int t = 0; t < max && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t) {
            Tick();
            if (fases.back() != motor->GetEstadoPeaton()) fases.push_back(motor->GetEstadoPeaton());
        }
        return fases;
    }
    // Adds up those going up, going down and at the top; zero means that the ladder counts nobody.
    int32_t Usuarios() const { return info->usuariosSubiendo + info->usuariosBajando + info->usuariosArriba; }
    // Up from the foot until the climb proper runs.
    void SubeUnPoco(int ticks) {
        PonEn(80, 250, 0, 0);
        motor->StartEscala(intptr_t(escala), 1, MotorPeaton::ArgDeFloat(-1.0f));
        // Turning and getting on take a varying number of ticks, so the wait is for the climbing
        // state itself, and `ticks` is counted from there.
        for (int t = 0; t < 200 && motor->GetEstadoPeaton() != EP_ESCALA_TREPAR; ++t)
            Tick();
        // A failed assertion returns from this helper alone, not from the test that called it.
        ASSERT_EQ(EP_ESCALA_TREPAR, motor->GetEstadoPeaton()) << Todo();
        Tick(ticks);
    }
    CBicho* escala = nullptr;
    CInfoEscala* info = nullptr;
};

TEST_F(Escala, StandsFromTheFieldToTheRoofAndEntersThePathSearch) {
    EXPECT_FLOAT_EQ(88.0f, info->puntoInferior[0]);
    EXPECT_FLOAT_EQ(110.0f, info->puntoSuperior[0]);
    // The ends differ by the whole wall: the foot on the field at 0, the top on the roof at 120.
    EXPECT_FLOAT_EQ(120.0f, info->altura);
    EXPECT_EQ(Sector(88, 250, 0), info->sectorInferior);
    EXPECT_EQ(Sector(110, 250, 120), info->sectorSuperior);
    // The two borders are the two sides of one edge: the upper one belongs to the roof's sector,
    // the lower one has the roof as its neighbour.
    EXPECT_EQ(info->sectorSuperior, info->bordeSuperior->sector);
    EXPECT_EQ(info->sectorSuperior, info->bordeInferior->GetVecino());
    EXPECT_NEAR(99.8f, escala->GetPosicion()[0], 1e-3f);
    EXPECT_EQ(TPB_ESCALA, escala->GetTipoObjeto());
    EXPECT_TRUE(info->utilizable);
    EXPECT_EQ(escala, GetPasosCamino().FindEscala(escala)->escala);
    EXPECT_FALSE(info->inclinada);
}

TEST_F(Escala, ClimbsUpAndDownThroughEachPhase) {
    struct Caso {
        const char* nombre;
        float x, z;
        std::vector<int32_t> fases;
        float xFin, zFin;
    };
    // Both ways run through five states; turning, climbing and arriving are shared, while getting
    // on and getting off depend on the end he starts from. Up ends at the top point, x 110 and
    // height 120, down at the foot, x 88 and height 0.
    const Caso casos[] = {
        {"up from the foot", 80, 0,
         {EP_GIRAR_HACIA_ESCALA, EP_INC_ESCALA_DESDE_ABAJO, EP_ESCALA_TREPAR, EP_SAL_ESCALA_POR_ARRIBA, EP_LLEGADA}, 110,
         120},
        {"down from the roof", 130, 120,
         {EP_GIRAR_HACIA_ESCALA, EP_INC_ESCALA_DESDE_ARRIBA, EP_ESCALA_TREPAR, EP_SAL_ESCALA_POR_ABAJO, EP_LLEGADA}, 88,
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PonEn(c.x, 250, c.z, AngulosPeaton::Grados(180));
        motor->StartEscala(intptr_t(escala), 1, MotorPeaton::ArgDeFloat(-1.0f));
        ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
        EXPECT_EQ(c.fases, Fases()) << Todo();
        EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado());
        // Sideways he may end half a unit off, but the height must be exactly that of the floor he
        // steps onto.
        EXPECT_NEAR(c.xFin, soldado->GetPosicion()[0], 0.5f);
        EXPECT_FLOAT_EQ(c.zFin, soldado->GetPosicion()[2]);
        EXPECT_EQ(Sector(c.xFin, 250, c.zFin), soldado->GetSector());
        EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
        EXPECT_EQ(0, Usuarios());
        // On arrival the engine must let go of the ladder, or a later order would find him still
        // tied to it.
        EXPECT_EQ(nullptr, motor->m_escala);
    }
}

TEST_F(Escala, ClimbingCountsTheClimberAndTurnsBackWhenAsked) {
    SubeUnPoco(20);
    EXPECT_EQ(1, info->usuariosSubiendo);
    const float z = soldado->GetPosicion()[2];
    EXPECT_GT(z, 30.0f);
    motor->BajarEscala();
    // The turn moves him from one counter to the other within the call, before any tick, so the
    // total stays at one.
    EXPECT_EQ(0, info->usuariosSubiendo);
    EXPECT_EQ(1, info->usuariosBajando);
    Tick();
    // One tick is enough to see the new direction, as he must already be lower than when he was
    // asked to turn.
    EXPECT_LT(soldado->GetPosicion()[2], z);
    const std::vector<int32_t> fases = Fases();
    EXPECT_EQ(EP_LLEGADA, fases.back()) << Todo();
    // The states in between are left open; what matters is that he gets off at the foot and then
    // arrives.
    EXPECT_TRUE(std::find(fases.begin(), fases.end(), EP_SAL_ESCALA_POR_ABAJO) != fases.end());
    EXPECT_FLOAT_EQ(0.0f, soldado->GetPosicion()[2]);
    EXPECT_EQ(0, Usuarios());
}

TEST_F(Escala, LettingGoOrAWoundDropsTheClimberToTheField) {
    struct Caso {
        const char* nombre;
        bool herida;
        int32_t primera, ultima;
    };
    // A destroyed ladder is expected to end like a wound, with the same first state and the same
    // last one, which is why it carries `herida` as true.
    for (const Caso c : {Caso{"lets go", false, EP_CAIDA_TRAS_SALTO, EP_LIBRE},
                         Caso{"wounded", true, EP_ESCALA_CAER_HERIDO_T1, EP_MUERTO},
                         Caso{"ladder destroyed", true, EP_ESCALA_CAER_HERIDO_T1, EP_MUERTO}}) {
        SCOPED_TRACE(c.nombre);
        SubeUnPoco(25);
        if (std::string(c.nombre) == "ladder destroyed") {
            // The dead flag is up for one tick, long enough for the engine to notice the loss, and
            // is then taken down so the ladder is whole again for whatever follows.
            escala->Flags(11) |= EST_MUERTO;
            Tick();
            escala->Flags(11) &= ~EST_MUERTO;
            EXPECT_TRUE(TrazaContiene("la escala ESCALA_CASA ya no esta"));
        } else if (c.herida) {
            motor->Congela();
        } else {
            motor->StopEscala();
        }
        // A lost ladder is found in the tick's own step, whose handler already counts the fall on.
        EXPECT_GE(motor->GetEstadoPeaton(), c.primera) << Todo();
        // For letting go both bounds are the same state, so it must match exactly. For a fall
        // after a wound any state from T1 to T3 will do.
        EXPECT_LE(motor->GetEstadoPeaton(), c.herida ? EP_ESCALA_CAER_HERIDO_T3 : c.primera) << Todo();
        EXPECT_EQ(0, Usuarios());
        for (int t = 0; t < 300 && motor->GetEstadoPeaton() != c.ultima; ++t)
            Tick();
        EXPECT_EQ(c.ultima, motor->GetEstadoPeaton()) << Todo();
        EXPECT_FLOAT_EQ(0.0f, soldado->GetPosicion()[2]);
        // He must land in the field's sector at the foot, not keep the sector of the roof he was
        // climbing to.
        EXPECT_EQ(Sector(88, 250, 0), soldado->GetSector());
        if (c.herida) {
            // The wounded cases end in EP_MUERTO, so the engine is thawed and set back to rest and
            // free by hand; without that the next case could not start its climb.
            motor->Descongela();
            motor->m_congelado = 0;
            motor->EnterReposo();
            motor->m_tipoEstado = TEP_LIBRE;
        }
    }
}

TEST_F(Escala, RefusesWhatIsNoUsableLadderAndLeavesTheSoldierWhereHeStands) {
    CBicho* perro = Bicho("PERRO_1");
    ASSERT_TRUE(perro);
    struct Caso {
        const char* nombre;
        CBicho* objeto;
        std::function<void()> prepara;
    };
    // Each case breaks one condition: no object, an object that is no ladder, a ladder of the
    // rolled type that is not usable, and a soldier already counted as being on one.
    const Caso casos[] = {
        {"nothing", nullptr, [] {}},
        {"not a ladder", perro, [] {}},
        {"not deployed", escala, [this] { escala->SetTipoObjeto(TPB_ESCALA_ENROLLABLE, info), info->utilizable = 0; }},
        {"already on a ladder", escala, [this] { motor->m_tipoEstado = TEP_ESCALA; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PonEn(80, 250, 0, 0);
        // Runs after the soldier is placed, so that the two ticks of placing him cannot undo what
        // the case sets up.
        c.prepara();
        motor->StartEscala(intptr_t(c.objeto), 1, MotorPeaton::ArgDeFloat(-1.0f));
        EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
        EXPECT_FLOAT_EQ(80.0f, soldado->GetPosicion()[0]);
        EXPECT_EQ(0, Usuarios());
        // Undoes what any case may have changed, type, usable mark and engine state, so the next
        // one starts from a good ladder and a free soldier.
        escala->SetTipoObjeto(TPB_ESCALA, info);
        info->utilizable = 1;
        motor->m_tipoEstado = TEP_LIBRE;
    }
}

TEST_F(Escala, ASoldierSentOntoTheRoofClimbsTheLadderOnHisWay) {
    auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_TRUE(compor);
    PonEn(50, 250, 0, 0);
    COrdenBicho o;
    // The order gives just a point on the roof and its sector; the ladder is not named, so the
    // route search has to choose it.
    o.Verbo = V_VETE_A_PUNTO;
    o.SetPunto(0, {150.0f, 250.0f, 120.0f});
    o.SetRef(3, Sector(150, 250, 120));
    compor->RecibeMensaje(ComporUsuario::MSG_ORDEN, &o);
    int t = 0;
    for (; t < 900 && soldado->GetSector() != Sector(150, 250, 120); ++t)
        Tick();
    // The loop stops as soon as he is on the roof's sector, near x 110; the extra ticks let him
    // walk on to x 150.
    Tick(100);
    EXPECT_EQ(Sector(150, 250, 120), soldado->GetSector()) << Todo();
    EXPECT_NEAR(150.0f, soldado->GetPosicion()[0], 3.0f) << Todo();
    EXPECT_FLOAT_EQ(120.0f, soldado->GetPosicion()[2]);
    EXPECT_TRUE(TrazaContiene("va a subir por la escala ESCALA_CASA")) << Todo();
}

TEST_F(Escala, TheLadderActionTakesTheSoldierOverTheLadderEitherWayAndRefusesWhatIsNoLadder) {
    auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_TRUE(compor);
    PonEn(40, 250, 0, 0);
    struct Caso {
        const char* nombre;
        CBicho* objeto;
        float x, z;
        const char* traza;
    };
    // The order of the cases matters, since he is placed once before the loop. Going up leaves him
    // on the roof, where going down starts, and the dog is refused at x 88 and height 0, where
    // going down left him.
    const Caso casos[] = {
        {"up", escala, 110, 120, "AUUsarEscala: SOLDADO_1 va a subir por ESCALA_CASA"},
        {"down", escala, 88, 0, "AUUsarEscala: SOLDADO_1 va a bajar por ESCALA_CASA"},
        {"a dog", Bicho("PERRO_1"), 88, 0, "AUUsarEscala: SOLDADO_1 no puede usar PERRO_1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        COrdenBicho o;
        o.Verbo = V_USA_ESCALA;
        o.SetRef(0, c.objeto);
        compor->RecibeMensaje(ComporUsuario::MSG_ORDEN, &o);
        for (int t = 0; t < 900 && compor->GetAccionActual(); ++t)
            Tick();
        EXPECT_EQ(nullptr, compor->GetAccionActual()) << Todo();
        EXPECT_TRUE(TrazaContiene(c.traza)) << Todo();
        EXPECT_NEAR(c.x, soldado->GetPosicion()[0], 1.0f);
        EXPECT_FLOAT_EQ(c.z, soldado->GetPosicion()[2]);
        EXPECT_EQ(0, Usuarios());
    }
}

TEST_F(Escala, ALadderWithAnEndOutsideEverySectorIsRefusedByName) {
    // The low end lies at x -80, outside the village's sectors, while the high end is on the roof,
    // so one bad end must be enough for a refusal.
    CFicheroEtiquetas* d = parser.ParseTexto("[ .PUNTOBAJO ( -80 250 0 ) .PUNTOALTO ( 120 250 120 ) ]", nullptr);
    ASSERT_TRUE(d);
    CNodoEtiqueta* n = d->GetRaiz();
    CBicho suelta;
    suelta.SetNombre("ESCALA_PERDIDA");
    CMundo* mundo = GetMundo();
    const int32_t e = mundo->GetNumEscenario("PUEBLO");
    const float p[3] = {60, 250, 0};
    suelta.SetPosicionYSector(e, p, Sector(60, 250, 0));
    ComporEscala c;
    ASSERT_EQ(0, c.Load(n));
    ASSERT_EQ(0, c.SetBicho(&suelta));
    c.InsertaEnMundo();
    // The ladder still loads and takes its unit without error; the refusal comes when it enters
    // the world, and shows as not registered, not active and absent from the route search.
    EXPECT_FALSE(c.IsRegistrada());
    EXPECT_FALSE(c.IsActivada());
    EXPECT_EQ(nullptr, GetPasosCamino().FindEscala(&suelta));
    EXPECT_TRUE(TrazaContiene("ERROR: la escala ESCALA_PERDIDA")) << Todo();
    // The behaviour lets go of its unit while both are still alive, and the tag tree is released
    // after its last use.
    c.ClearBicho();
    parser.Release(d);
}

TEST_F(Escala, ALadderSavedAtAnyMomentReadsBackAndEveryCutFails) {
    auto* c = dynamic_cast<ComporEscala*>(escala->GetComportamiento());
    ASSERT_TRUE(c);
    SubeUnPoco(10);
    CFlujoPrueba escrito;
    ASSERT_EQ(0, c->Serialize(1, &escrito));
    const std::vector<uint8_t> bytes = escrito.Datos();
    CompruebaSemillaObjeto(bytes, 14, "escala_grabada");
    // The cuts are read into the ladder in use, so the full read that follows also shows that
    // failed reads do not keep a good record from loading.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(0, c->Serialize(0, &corto)) << n;
    }
    CFlujoPrueba lectura(bytes);
    ASSERT_EQ(0, c->Serialize(0, &lectura));
    // Comes after the read and before the second save: the record holds the ladder's data, and
    // this step puts it back to work in the world.
    c->Restaura();
    CFlujoPrueba otra;
    ASSERT_EQ(0, c->Serialize(1, &otra));
    EXPECT_EQ(bytes, otra.Datos());
    // The climber was on the ladder when it was saved, so the count must be one again and not
    // doubled by the restoring.
    EXPECT_EQ(1, GetInfoEscala(escala)->usuariosSubiendo);
    EXPECT_TRUE(c->IsRegistrada());
}

TEST_F(Escala, ASoldierSavedMidClimbGoesOnAlike) {
    // Saved 15 ticks into the climb, with the soldier between the two ends and counted on the
    // ladder.
    SubeUnPoco(15);
    CompruebaGuardado("escala_trepando", [](int) {});
}

} // namespace
