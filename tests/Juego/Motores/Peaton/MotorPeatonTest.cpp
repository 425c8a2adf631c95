// The walking engine's object and state machine: configuration and world entry, the angle conversion,
// entering and leaving states, the failure exit, and the contact reactions of the per-tick step.
#include "MundoPeaton.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Sonido/CGestorDatosSonido.h"

#include <cmath>

namespace {

class Peaton : public PruebaPeaton {};

TEST(AngulosPeaton, DegreesConvertByOneRuleAndAreReducedToOneTurnFirst) {
    EXPECT_EQ(AngulosPeaton::Grados(1.0f), 11930464u);
    EXPECT_EQ(AngulosPeaton::Grados(8.0f), 95443717u);
    EXPECT_EQ(AngulosPeaton::Grados(18.0f), 214748364u);
    EXPECT_EQ(AngulosPeaton::Grados(15.0f), 178956970u);
    // A data angle beyond a turn is the same direction, not an overflow.
    EXPECT_EQ(AngulosPeaton::Grados(361.0f), AngulosPeaton::Grados(1.0f));
    EXPECT_EQ(AngulosPeaton::Grados(-90.0f), 0u - AngulosPeaton::Grados(90.0f));
    EXPECT_EQ(AngulosPeaton::Grados(1e30f), AngulosPeaton::Grados(std::fmod(1e30f, 360.0f)));
}

TEST_F(Peaton, AUnitFromADescriptionEntersStandingAtRestWithTheDefaults) {
    CBicho* u = Crea("SOLDADO_1", 3, 4);
    MotorPeaton* m = Motor(u);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->IsEnganchado());
    EXPECT_EQ(u->GetPostura(), 1);
    EXPECT_EQ(m->m_tipoFiltroSector, 0);
    EXPECT_EQ(m->m_radioPostura, 12.0f);
    EXPECT_EQ(m->m_desplCentroPostura, 0.0f);
    EXPECT_EQ(m->GetEstadoPeaton(), EP_LIBRE);
    EXPECT_EQ(m->GetTipoEstado(), TEP_LIBRE);
    EXPECT_EQ(m->GetEstado(), ESTADO_MOTOR_NINGUNO);
    EXPECT_EQ(m->m_velAngularMax, AngulosPeaton::Grados(15.0f));
    EXPECT_EQ(m->m_acelAngular, AngulosPeaton::Grados(5.0f));
    EXPECT_EQ(m->GetVelocidadMax(), 5.0f);
    EXPECT_EQ(m->GetAceleracion(), 0.1f);
    EXPECT_EQ(m->m_encaraEscalas, 1);
    EXPECT_EQ(m->m_velGiro, AngulosPeaton::Grados(15.0f));
    EXPECT_EQ(m->m_limiteAltura1, 15.0f);
    EXPECT_EQ(m->m_limiteAltura2, 15.0f);
    EXPECT_EQ(m->GetFlags() & FLAG_MOTOR_PASA_ALAMBRADA, 0u);
    // The step record starts at the unit.
    EXPECT_EQ(m->m_paso.sector, u->GetSector());
    EXPECT_EQ(m->m_paso.pos[0], u->GetPosicion()[0]);
}

TEST_F(Peaton, ConfigurationKeysAndTheTwistingAnimal) {
    CBicho* u =
        Crea("COCO", 3, 4,
             "[ .VELANGULARMAX 400 .ACELANGULAR 2 .VELMAX 3 .ACEL 0.5 .ENCARAESCALAS 0 .ATRAVIESAALAMBRADAS 1"
             " .ANIMALES_TORSIONABLES [ .TIPO COCODRILO .MAX_TORSION_PECHO 90 .ACEL_TORSION_COLA4 180 ] ]");
    MotorPeaton* m = Motor(u);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_velAngularMax, AngulosPeaton::Grados(40.0f));
    EXPECT_EQ(m->m_acelAngular, AngulosPeaton::Grados(2.0f));
    EXPECT_EQ(m->GetVelocidadMax(), 3.0f);
    EXPECT_EQ(m->GetAceleracion(), 0.5f);
    EXPECT_EQ(m->m_encaraEscalas, 0);
    EXPECT_NE(m->GetFlags() & FLAG_MOTOR_PASA_ALAMBRADA, 0u);
    EXPECT_EQ(m->m_modoTorsion, 1);
    EXPECT_NEAR(m->m_maxTorsion[TORSION_PECHO], 3.14159265f / 2.0f, 1e-6f);
    EXPECT_NEAR(m->m_acelTorsion[TORSION_COLA4], 3.14159265f, 1e-6f);
    EXPECT_EQ(m->m_maxTorsion[TORSION_CUELLO], 0.0f);

    // Another kind of animal, even in other case, is refused and the unit does not load.
    MotorPeaton suelto;
    CBicho otra;
    EXPECT_NE(suelto.Init(Nodo("[ .ANIMALES_TORSIONABLES [ .TIPO cocodrilo ] ]"), &otra), 0);
    EXPECT_FALSE(suelto.IsEnganchado());
    EXPECT_EQ(Crea("LAGARTO", 3, 4, "[ .ANIMALES_TORSIONABLES [ .TIPO LAGARTO ] ]"), nullptr);
}

TEST_F(Peaton, AUnitStartingLyingTakesTheCrawlingPostureAndItsFootprint) {
    CBicho* u = Crea("TUMBADO", 3, 4, "[ .COMIENZAAGACHADO 1 ]");
    MotorPeaton* m = Motor(u);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(u->GetPostura(), 11);
    EXPECT_EQ(m->m_radioPostura, 15.0f);
    EXPECT_EQ(m->m_desplCentroPostura, -2.0f);
    EXPECT_EQ(m->m_posturaObjetivo, 11);
}

TEST_F(Peaton, AnimationsOfTheUnitGiveCapabilitiesAndCapTheTurnRate) {
    CBicho* u = Crea("GIRADOR", 3, 4, "[ .VELANGULARMAX 20 .ACELANGULAR 4 ]", [](AnimadorGrabador& a) {
        for (const char* n : {"COMIENZA_ANDAR_GIRO_180_IZQ", "COMIENZA_ANDAR_GIRO_90_IZQ",
                              "COMIENZA_ANDAR_GIRO_180_DRH", "COMIENZA_ANDAR_GIRO_90_DRH", "CORRER_FRENADA",
                              "CORRER_GIRO_IZQ", "EXPLOSION_0", "EXPLOSION_2", "ANDAR_SIGILO"})
            a.Define(n, 10);
    });
    MotorPeaton* m = Motor(u);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_capacidades, 0x20u | 0x200u); // one of the two running turns is not enough
    EXPECT_EQ(m->m_velAngularMax, AngulosPeaton::Grados(7.0f));
    EXPECT_EQ(m->m_acelAngular, AngulosPeaton::Grados(1.0f));
    EXPECT_EQ(m->m_nivelExplosion, 2);
    EXPECT_EQ(m->m_tieneAndarSigilo, 1);
    EXPECT_EQ(m->m_tieneCorrerGiro, 0);
}

TEST_F(Peaton, InitWithASoundThatCannotLoadFailsAndLeavesTheEngineFree) {
    static std::vector<uint32_t> pedidos;
    pedidos.clear();
    auto previa = MotorPeaton::s_cargaSonido;
    MotorPeaton::s_cargaSonido = [](uint32_t c) -> int32_t {
        pedidos.push_back(c);
        return c == CodigoSonido("NDR4") ? 1 : 0;
    };
    MotorPeaton m;
    CBicho u;
    u.SetNombre("SORDO");
    EXPECT_EQ(m.Init(Nodo("[ ]"), &u), 1);
    MotorPeaton::s_cargaSonido = previa;
    EXPECT_FALSE(m.IsEnganchado());
    EXPECT_EQ(pedidos,
              (std::vector<uint32_t>{CodigoSonido("ZAMB"), CodigoSonido("SAHI"), CodigoSonido("NDR4")}));
    EXPECT_FALSE(trazas.empty());
}

TEST(FasePeaton, PositionAndNameSpreadThePhase) {
    const float p[3] = {10.0f, 20.0f, 1.0f}; // 19 + 260 + 30 = 309
    EXPECT_EQ(FaseDesdeNombre(p, "", 76), 309u % 76u);
    EXPECT_EQ(FaseDesdeNombre(p, nullptr, 76), 309u % 76u);
    // 'A' (65) times 3 * 2 / 2.
    EXPECT_EQ(FaseDesdeNombre(p, "ABC", 76), (309u + 65u * 3u) % 76u);
    EXPECT_NE(FaseDesdeNombre(p, "ABC", 76), FaseDesdeNombre(p, "ABCD", 76));
    // A first character above 127 counts negative; a position far out of range stays defined.
    const float lejos[3] = {1e30f, 0.0f, 0.0f};
    EXPECT_EQ(FaseDesdeNombre(p, "\xC1X", 1000), (309u + uint32_t(int32_t(int8_t(0xC1)))) % 1000u);
    EXPECT_EQ(FaseDesdeNombre(lejos, "", 76), uint32_t(INT32_MAX) % 76u);
}

TEST_F(Peaton, EnteringAKeepKindRowKeepsTheKindAndFailingFallsBackByTheRow) {
    MotorPeaton* m = Motor(Crea("S", 3, 4));
    ASSERT_NE(m, nullptr);
    struct Caso {
        int32_t estado, tipoAntes, estadoTras;
    };
    // A failure ends in the row's fall-back state: 98 for the hanging-on-cable rows, 141 elsewhere;
    // 141 keeps the kind the exit left.
    const Caso casos[] = {{EP_ANDAR_RUTA, TEP_LIBRE, EP_ORDEN_FALLIDA},
                          {96, TEP_CABLE, EP_PARADO_EN_CABLE},
                          {172, TEP_CABLE, EP_PARADO_EN_CABLE},
                          {EP_ESCALA_QUIETO, TEP_ESCALA, EP_ORDEN_FALLIDA}};
    for (const Caso& c : casos) {
        m->SetEstado(c.estado);
        EXPECT_EQ(m->GetTipoEstado(), c.tipoAntes) << c.estado;
        m->FailOrden();
        EXPECT_EQ(m->GetEstadoPeaton(), c.estadoTras) << c.estado;
        EXPECT_EQ(m->GetEstado(), ESTADO_MOTOR_FALLIDO) << c.estado;
    }
    // Arriving on a ladder keeps the ladder kind.
    m->SetEstado(EP_ESCALA_QUIETO);
    m->EnterReposo();
    EXPECT_EQ(m->GetTipoEstado(), TEP_ESCALA);
    EXPECT_EQ(m->GetEstado(), ESTADO_MOTOR_LLEGADO);
    // A row with a handler sets the stepping bit; one without clears it.
    m->SetEstado(EP_ANDAR_RUTA);
    EXPECT_NE(m->GetFlags() & FLAG_MOTOR_PASO, 0u);
    m->SetEstado(EP_ORDEN_FALLIDA);
    EXPECT_EQ(m->GetFlags() & FLAG_MOTOR_PASO, 0u);
}

TEST_F(Peaton, AStopInAStateThatCannotBeLeftOnlyAsksAndLeavingAOneShotStateStopsIt) {
    MotorPeaton* m = Motor(Crea("S", 3, 4));
    ASSERT_NE(m, nullptr);
    m->SetEstado(106);
    m->PedirParada();
    EXPECT_EQ(m->GetEstadoPeaton(), 106);
    EXPECT_EQ(m->m_paradaPedida, 1);
    // Braking (a one-shot row of the free kind): leaving it stops the one-shot; frozen, it does not.
    m->SetEstado(EP_FRENAR_PARADA);
    m->m_peticion.pedirStop = false;
    EXPECT_TRUE(m->LeaveTipo());
    EXPECT_TRUE(m->m_peticion.pedirStop);
    EXPECT_EQ(m->GetEstadoPeaton(), EP_LIBRE);
    m->SetEstado(EP_FRENAR_PARADA);
    m->m_peticion.pedirStop = false;
    m->m_congelado = 1;
    m->LeaveTipo();
    EXPECT_FALSE(m->m_peticion.pedirStop);
    // A knock-down kind has no exit: false, nothing stopped.
    m->m_congelado = 0;
    m->SetEstado(EP_EMPUJADO);
    EXPECT_FALSE(m->LeaveTipo());
    EXPECT_FALSE(m->m_peticion.pedirStop);
}

TEST_F(Peaton, AFriendlyBumpMakesAnIdleUnitStepAsideAndAnEnemyOneDoesNot) {
    CBicho* u = Crea("QUIETO", 3, 4);
    CBicho* amigo = Crea("AMIGO", 5, 4);
    CBicho* enemigo = Crea("ENEMIGO", 7, 4);
    ASSERT_TRUE(u && amigo && enemigo);
    u->SetBandoActual(0); // a neutral unit has no enemies
    enemigo->SetBandoActual(1);
    MotorPeaton* m = Motor(u);
    m->AddBichoContacto(enemigo);
    u->Update();
    EXPECT_EQ(m->GetEstadoPeaton(), EP_LIBRE);
    m->AddBichoContacto(enemigo);
    m->AddBichoContacto(amigo);
    m->Update();
    // The step-aside state's handler ran once in the same tick and, with nobody left, rested again.
    EXPECT_TRUE(m->GetEstadoPeaton() == EP_ESQUIVAR || m->GetEstadoPeaton() == EP_LIBRE);
    EXPECT_TRUE(m->GetContactos().empty());
    EXPECT_EQ(m->m_numChoques, 2);
}

TEST_F(Peaton, AKnockDownPicksItsBlastAnimationFromThePlaceAndTheName) {
    CBicho* u = Crea("DERRIBADO", 3, 4, "[ ]", [](AnimadorGrabador& a) {
        a.Define("EXPLOSION_0", 12);
        a.Define("EXPLOSION_1", 20);
    });
    MotorPeaton* m = Motor(u);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->m_nivelExplosion, 1);
    const uint32_t k = FaseDesdeNombre(u->GetPosicion(), u->GetNombre(), 2);
    m->EnterDerribado();
    EXPECT_EQ(m->m_animDerribo, k ? ANIM_EXPLOSION_1 : ANIM_EXPLOSION_0);
    EXPECT_EQ(m->m_ticksAnimacion, k ? 21u : 13u);
    EXPECT_EQ(m->m_congelado, 1);
    EXPECT_NE(m->GetFlags() & FLAG_MOTOR_CONGELADO, 0u);
    // Frozen, the next knock-down no longer asks for its animation; level 0 always gives EXPLOSION_0.
    m->m_peticion.pedirAnimacion = false;
    m->m_nivelExplosion = 0;
    m->EnterDerribado();
    EXPECT_EQ(m->m_animDerribo, ANIM_EXPLOSION_0);
    EXPECT_FALSE(m->m_peticion.pedirAnimacion);
}

TEST_F(Peaton, TheLandingCountsDownThenArrivesAndTheArrivalRestsOnItsFirstTick) {
    CBicho* u = Crea("PARACAIDISTA", 3, 4);
    MotorPeaton* m = Motor(u);
    ASSERT_NE(m, nullptr);
    m->m_paso.sector = u->GetSector();
    m->m_estado = ESTADO_MOTOR_MOVIENDOSE;
    m->EnterAterrizaje();
    EXPECT_EQ(m->GetEstadoPeaton(), EP_ESPERA_ATERRIZAJE);
    EXPECT_EQ(m->GetTipoEstado(), TEP_LIBRE);
    m->m_ticksAnimacion = 3;
    std::vector<int32_t> estados;
    for (int i = 0; i < 4; i++) {
        m->Update();
        estados.push_back(m->GetEstadoPeaton());
    }
    // The landing's end refreshes the posture, which leaves the unit at rest in its kind at once.
    EXPECT_EQ(estados, (std::vector<int32_t>{EP_ESPERA_ATERRIZAJE, EP_ESPERA_ATERRIZAJE, EP_LIBRE, EP_LIBRE}));
    EXPECT_EQ(m->GetEstado(), ESTADO_MOTOR_LLEGADO);
    EXPECT_EQ(m->GetFlags() & FLAG_MOTOR_PASO, 0u);
}

TEST_F(Peaton, NoWaitRunsForEver) {
    MotorPeaton* m = Motor(Crea("S", 3, 4));
    ASSERT_NE(m, nullptr);
    // A landing countdown beyond any animation ends the order as failed at once.
    m->SetEstado(EP_ESPERA_ATERRIZAJE);
    m->m_estado = ESTADO_MOTOR_MOVIENDOSE;
    m->m_ticksAnimacion = 0xFFFFFFF0u;
    m->Update();
    EXPECT_EQ(m->GetEstado(), ESTADO_MOTOR_FALLIDO);
    EXPECT_EQ(m->GetEstadoPeaton(), EP_ORDEN_FALLIDA);
    // A move whose family is not built lasts its countdown, then fails.
    m->SetEstado(EP_CANALON_ESPERA);
    m->m_estado = ESTADO_MOTOR_MOVIENDOSE;
    m->m_ticksAnimacion = 2;
    int ticks = 0;
    while (m->GetEstado() == ESTADO_MOTOR_MOVIENDOSE && ticks < 10) {
        m->Update();
        ticks++;
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(m->GetEstado(), ESTADO_MOTOR_FALLIDO);
}

TEST(AnimacionesPeaton, NamesResolveToTheirCatalogueIds) {
    EXPECT_EQ(IdAnimPeaton(AP_SALTITO), IndexOfAnimacion("saltito"));
    EXPECT_EQ(IdAnimPeaton(AP_SALTITO), ANIM_SALTITO);
    EXPECT_EQ(IdAnimPeaton(AP_PARACAIDISTA_TOCANDO_SUELO), ANIM_PARACAIDISTA_TOCANDO_SUELO);
    EXPECT_EQ(IdAnimPeaton(NUM_ANIM_PEATON), -1);
}

} // namespace
