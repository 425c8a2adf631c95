// The village's telegraph pole and the cable from its top to the house's roof: the pole's record and
// grip points, climbing the pole onto the cable and along it, off it onto the roof or back down the pole,
// steering along the cable, the orders refused, the wounded falls and a pole or cable that goes, the pole
// and cable action, a cable off the map, and units saved on the pole and on the cable.
#include "EntornoPueblo.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Motores/Peaton/CSombraColgado.h"
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "EngineGrafico/Libreria/CImagenRLE16.h"
#include "Juego/AccionesUsuario/AUTreparCable.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/DuenoScriptUsuario.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Postes/ComporPoste.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Fixture for the pole and cable tests. The base sets up the village with the soldier and his
// engine; the pole, its record and its cable are looked up here once per test, so a test that
// damages one of them across several cases has to put it back itself.
class PosteCable : public EntornoPueblo {
protected:
    void SetUp() override {
        // The base goes first because the lookups below search the world it builds. The asserts
        // are fatal: when the pole, its record or the cable is not found, GoogleTest skips the
        // test's body, so the tests use these pointers without checking them again.
        EntornoPueblo::SetUp();
        poste = Bicho("POSTE_CAMPO");
        ASSERT_TRUE(poste) << Todo();
        datos = GetDatosPoste(poste);
        cable = FindCable("CABLE_TEJADO");
        ASSERT_TRUE(datos && cable) << Todo();
    }
    // Puts the soldier down at a point with the sector found from that same point, so that place
    // and sector agree, then runs two ticks before the test gives its order. Tests that loop over
    // cases call it again to start from a known place.
    void PonEn(float x, float y, float z, uint32_t rumbo) {
        const float p[3] = {x, y, z};
        soldado->SetPosicionYSector(Escenario(), p, Sector(x, y, z));
        soldado->SetAngulo(rumbo);
        Tick(2);
    }
    int32_t Escenario() const { return GetMundo()->GetNumEscenario("PUEBLO"); }
    CSector* Sector(float x, float y, float z) const {
        // The sector is searched from one unit above the given height, so that a point lying
        // exactly on a floor still finds that floor: the roof at 120 is asked for at 121.
        return GetMundo()->GetEscenario(Escenario())->GetSectorBajo(x, y, z + 1.0f);
    }
    // The states the engine passes through until its order ends (or the limit), each once in a row.
    std::vector<int32_t> Fases(int max = 800) {
        // The list starts with the state at the call, before a tick runs, so a state the order
        // entered at once is seen too, and back() has something to read. An order that has already
        // ended gives that single state. Repeats in a row are merged, but a state that comes back
        // later is listed again; one entered and left within a single tick does not show.
        std::vector<int32_t> fases{motor->GetEstadoPeaton()};
        for (int t = 0; t < max && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t) {
            Tick();
            if (fases.back() != motor->GetEstadoPeaton()) fases.push_back(motor->GetEstadoPeaton());
        }
        return fases;
    }
    // From the field east of the pole, up it and onto the cable, hanging at rest.
    void AlCable() {
        // The climb takes two orders, as StartPoste ends with the unit holding the pole and
        // MoverPoste(1) then goes up and on to the cable. Each has to run to its end before the
        // next. A failed assert in here returns from this helper alone, and the calling test goes
        // on.
        PonEn(60, 230, 0, 0);
        motor->StartPoste(intptr_t(poste), 1);
        Fases();
        ASSERT_EQ(EP_SUJETO_A_POSTE, motor->GetEstadoPeaton()) << Todo();
        motor->MoverPoste(1);
        Fases();
        ASSERT_EQ(EP_COLGADO_DE_CABLE, motor->GetEstadoPeaton()) << Todo();
    }
    CBicho* poste = nullptr;
    CDatosPoste* datos = nullptr;
    CCable* cable = nullptr;
};

TEST_F(PosteCable, ThePoleHoldsItsCableAndGivesWhereAUnitTakesHold) {
    EXPECT_EQ(TPB_POSTE, poste->GetTipoObjeto());
    EXPECT_EQ(cable, datos->GetCable());
    EXPECT_FLOAT_EQ(180.0f, datos->altura);
    struct Caso {
        const char* nombre;
        float x, y, z;
        uint32_t angulo;
        const char* cable;
        bool valido;
        float gx, gy;
    };
    // The grip point lies 18 from the pole's centre. With a cable it is on the cable's side: 30 +
    // 18 = 48. Without one it is behind the pole's heading: facing east 60 - 18 = 42, facing north
    // 150 - 18 = 132, facing west 190 + 18 = 208. The cable runs along y 230, so for a pole at y
    // 150 it passes 80 away, never meets the circle, and there is no grip point.
    const Caso casos[] = {
        {"the village's pole: where the cable crosses the circle", 30, 230, 0, 0, "CABLE_TEJADO", true, 48, 230},
        {"no cable, facing east: 18 behind it", 60, 150, 0, 0, "", true, 42, 150},
        {"no cable, facing north", 60, 150, 0, 0x40000000u, "", true, 60, 132},
        {"a cable that passes far from it", 60, 150, 0, 0, "CABLE_TEJADO", false, 0, 0},
        {"on the roof, behind it the house's closed half", 190, 250, 120, 0x80000000u, "", false, 208, 250},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The unit is declared before the behaviour bound to it and so is destroyed after it.
        // ClearBicho at the end of the case undoes the binding, which shows in the object type
        // going back to 0.
        CBicho b;
        b.SetNombre("POSTE_PRUEBA");
        const float p[3] = {c.x, c.y, c.z};
        b.SetPosicionYSector(Escenario(), p, Sector(c.x, c.y, c.z));
        b.SetAngulo(c.angulo);
        ComporPoste compor;
        ASSERT_EQ(0, compor.Load(nullptr));
        ASSERT_EQ(0, compor.SetBicho(&b));
        std::snprintf(compor.GetDatos().nombreCable, CDatosPoste::TAM_NOMBRE, "%s", c.cable);
        // The word "village" in the case's label is what selects the pole whose record gets the
        // cable pointer directly; the other cases give just the cable's name. Rewording that label
        // changes what is tested.
        if (std::string(c.nombre).find("village") != std::string::npos) compor.GetDatos().cable = cable;
        float g[3] = {};
        CSector* s = nullptr;
        EXPECT_EQ(c.valido, compor.GetDatos().GetPuntoAgarre(g, &s));
        if (c.valido) {
            EXPECT_NEAR(c.gx, g[0], 1e-3f);
            EXPECT_NEAR(c.gy, g[1], 1e-3f);
            EXPECT_FLOAT_EQ(0.0f, g[2]);
            EXPECT_EQ(Sector(c.gx, c.gy, 0), s);
        }
        compor.ClearBicho();
        EXPECT_EQ(0, b.GetTipoObjeto());
    }
}

TEST_F(PosteCable, ClimbsOntoTheCableCrossesItAndDropsOntoTheRoof) {
    PonEn(60, 230, 0, 0);
    motor->StartPoste(intptr_t(poste), 1);
    // No tick has run since the order: StartPoste itself moves the unit from x 60 to 48, and the
    // states that follow turn it and start the climb from there.
    EXPECT_NEAR(48.0f, soldado->GetPosicion()[0], 1e-3f) << "put at the grip point at once";
    EXPECT_EQ((std::vector<int32_t>{EP_GIRAR_HACIA_POSTE, EP_EMPIEZA_SUBIR_POSTE, EP_SUJETO_A_POSTE}), Fases()) << Todo();
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado());
    EXPECT_EQ(TEP_PALO, motor->GetTipoEstado());
    EXPECT_EQ(20, soldado->GetPostura());
    motor->MoverPoste(1);
    EXPECT_EQ((std::vector<int32_t>{EP_POSTE_TREPAR, EP_SAL_POSTE_A_CABLE, EP_COLGADO_DE_CABLE}), Fases()) << Todo();
    // Hanging 50 (the body) under the wire, which runs from 170 at the pole to 180 over the roof.
    float alambre[3] = {48, 230, 0};
    cable->GetAltura(alambre, false);
    // GetAltura writes the wire's height at the given x and y into the third element, which is why
    // the 0 there is just a placeholder. The body's 50 is then taken off to get the height the
    // unit hangs at.
    EXPECT_NEAR(alambre[2] - 50.0f, soldado->GetPosicion()[2], 1e-3f);
    EXPECT_EQ(TEP_CABLE, motor->GetTipoEstado());
    EXPECT_EQ(3, soldado->GetPostura());
    EXPECT_EQ(1, cable->GetNumColgados());
    EXPECT_EQ(1, motor->m_sentidoCable) << "facing the nearer end, the pole's";
    EXPECT_EQ(cable, motor->GetCableColgado());
    // Along to the far end: the unit turns round first, then goes hand over hand.
    const float fin = 1.0f;
    // The target is a fraction of the cable's length passed by address: 1 is the end over the
    // roof, 0 the pole's end. The unit was left facing the pole's end, so the route has to begin
    // with a turn.
    motor->MoverCable(intptr_t(cable), intptr_t(&fin));
    EXPECT_EQ((std::vector<int32_t>{EP_CABLE_GIRAR_RUTA, EP_CABLE_AVANZAR_RUTA, EP_PARADO_EN_CABLE}), Fases()) << Todo();
    EXPECT_NEAR(170.0f, soldado->GetPosicion()[0], 2.0f);
    EXPECT_NEAR(180.0f - 50.0f, soldado->GetPosicion()[2], 0.5f);
    EXPECT_EQ(Sector(150, 230, 120), soldado->GetSector()) << "over the roof";
    motor->SoltarCable(0);
    EXPECT_EQ(EP_SOLTAR_CABLE, motor->GetEstadoPeaton()) << Todo();
    // The cable's list drops the unit when the order is given, before the fall has run a tick. The
    // fall is short: the unit hangs at 180 - 50 = 130 and lands on the roof at 120.
    EXPECT_EQ(0, cable->GetNumColgados());
    const std::vector<int32_t> caida = Fases();
    EXPECT_EQ(EP_LIBRE, caida.back()) << Todo();
    EXPECT_FLOAT_EQ(120.0f, soldado->GetPosicion()[2]);
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    EXPECT_EQ(nullptr, motor->GetCableColgado());
}

// A climb that was to go on to a cable with no ends to go along (a saved game's reference to a cable
// that never loaded) stops at the pole's top instead.
TEST_F(PosteCable, AClimbOntoACableWithoutItsEndsStopsAtThePolesTop) {
    PonEn(60, 230, 0, 0);
    motor->StartPoste(intptr_t(poste), 1);
    Fases();
    motor->MoverPoste(1);
    // MoverPoste(1) has already accepted the real cable when the empty one is put in its place, so
    // it is the climb's own check at the top that is tested and not the order's. Neither cable may
    // end up counting the unit.
    CCable vacio("CABLE_VACIO");
    motor->m_cable = &vacio;
    EXPECT_EQ((std::vector<int32_t>{EP_POSTE_TREPAR, EP_SUJETO_A_POSTE}), Fases()) << Todo();
    EXPECT_EQ(0, vacio.GetNumColgados());
    EXPECT_EQ(0, cable->GetNumColgados());
    // The empty cable is a local of this test while the engine lives on until the fixture is torn
    // down, so the pointer has to be cleared before the cable is destroyed.
    motor->m_cable = nullptr;
}

TEST_F(PosteCable, ClimbsThePoleAloneDownAgainAndFromTheCableBackOntoThePole) {
    PonEn(60, 230, 0, 0);
    motor->StartPoste(intptr_t(poste), 1);
    Fases();
    motor->MoverPoste(0);
    EXPECT_EQ((std::vector<int32_t>{EP_POSTE_TREPAR, EP_SUJETO_A_POSTE}), Fases()) << Todo();
    EXPECT_FLOAT_EQ(180.0f - 50.0f - 20.0f, soldado->GetPosicion()[2]) << "the head 20 under the top";
    // SubirPoste is the order that takes the unit down: from 110 it passes through the end of the
    // descent and stands free at height 0.
    motor->SubirPoste();
    EXPECT_EQ((std::vector<int32_t>{EP_POSTE_TREPAR, EP_TERMINA_BAJAR_POSTE, EP_LIBRE}), Fases()) << Todo();
    EXPECT_FLOAT_EQ(0.0f, soldado->GetPosicion()[2]);
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    AlCable();
    // Given while the unit hangs from the cable, this order takes it back onto the pole. The
    // cable's count is 0 before the first tick, and the unit ends up holding the pole and facing
    // it, ready for the way down.
    motor->StartCableDesdeVentana(intptr_t(poste));
    EXPECT_EQ(0, cable->GetNumColgados());
    EXPECT_EQ((std::vector<int32_t>{EP_SAL_DE_CABLE_A_POSTE, EP_SUJETO_A_POSTE}), Fases()) << Todo();
    EXPECT_EQ(peaton::RumboHacia(soldado->GetPosicion(), poste->GetPosicion()), soldado->GetAngulo());
    motor->SubirPoste();
    EXPECT_EQ(EP_LIBRE, Fases().back()) << Todo();
    EXPECT_FLOAT_EQ(0.0f, soldado->GetPosicion()[2]);
}

TEST_F(PosteCable, SteeredAlongTheCableItGoesOnTurnsRoundAndStopsWhenLetGo) {
    AlCable();
    const float x0 = soldado->GetPosicion()[0];
    // East, against the way the unit faces: it turns round first.
    for (int t = 0; t < 40; ++t) {
        // The direction lasts for one tick, so it is given again before each. The first 40 ticks
        // leave room for the turn from the pole's end to the east, which flips the sense from 1 to
        // 0; the next 20 must find the unit still moving along under guidance.
        motor->GirarEnSitio(0, MotorPeaton::ArgDeFloat(2.0f), 0);
        Tick();
    }
    EXPECT_TRUE(TrazaContiene("avanza guiado por el cable CABLE_TEJADO")) << Todo();
    EXPECT_EQ(0, motor->m_sentidoCable);
    for (int t = 0; t < 20; ++t) {
        motor->GirarEnSitio(0, MotorPeaton::ArgDeFloat(2.0f), 0);
        Tick();
    }
    EXPECT_EQ(EP_DIRECCION_CABLE, motor->GetEstadoPeaton()) << Todo();
    EXPECT_GT(soldado->GetPosicion()[0], x0 + 10.0f);
    Tick();
    EXPECT_EQ(EP_PARADO_EN_CABLE, motor->GetEstadoPeaton()) << "a tick without the direction stops it";
}

TEST_F(PosteCable, RefusesOrdersOutOfPlaceAndLeavesTheUnitWhereItIs) {
    struct Caso {
        const char* nombre;
        std::function<void()> orden;
    };
    const Caso casos[] = {
        {"no pole", [this] { motor->StartPoste(0, 1); }},
        {"a dog for a pole", [this] { motor->StartPoste(intptr_t(Bicho("PERRO_1")), 1); }},
        {"climbing with no pole", [this] { motor->MoverPoste(1); }},
        {"down with no pole", [this] { motor->SubirPoste(); }},
        {"along a cable not hung from", [this] {
             // The order gets the address of a local that is gone once the lambda returns. That is
             // enough here, as the refusal is checked right after the call with no tick in
             // between.
             const float f = 1.0f;
             motor->MoverCable(intptr_t(cable), intptr_t(&f));
         }},
        {"to a point off a cable", [this] {
             const float p[3] = {100, 230, 0};
             motor->AvanzarCableB(intptr_t(p));
         }},
        {"from a cable onto a pole off a cable", [this] { motor->StartCableDesdeVentana(intptr_t(poste)); }},
        {"a cable access point", [this] { motor->StartCable(intptr_t(poste)); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts again from the same spot on foot, so a refusal is judged by the unit
        // still being at x 60 and free, whatever the case before it did.
        PonEn(60, 230, 0, 0);
        c.orden();
        EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado()) << Todo();
        EXPECT_FLOAT_EQ(60.0f, soldado->GetPosicion()[0]);
        EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    }
}

TEST_F(PosteCable, AWoundOrAPoleOrCableThatGoesDropsTheUnitWounded) {
    // The four cases cross two places, pole and cable, with two causes, a wound to the unit and
    // the loss of what holds it. The last field is the first of three consecutive wounded-fall
    // states, and any of the three is accepted after the blow.
    struct Caso {
        const char* nombre;
        bool enCable;
        std::function<void()> golpe;
        int32_t primera;
    };
    const Caso casos[] = {
        {"wounded on the pole", false, [this] { motor->Congela(); }, EP_POSTE_CAER_HERIDO_T1},
        {"the pole destroyed", false, [this] { poste->Flags(11) |= EST_MUERTO; }, EP_POSTE_CAER_HERIDO_T1},
        {"wounded on the cable", true, [this] { motor->Congela(); }, EP_CABLE_CAER_HERIDO_T1},
        {"the cable gone", true, [this] { QuitaCable(cable); }, EP_CABLE_CAER_HERIDO_T1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.enCable) {
            AlCable();
        } else {
            PonEn(60, 230, 0, 0);
            motor->StartPoste(intptr_t(poste), 0);
            Fases();
            motor->MoverPoste(0);
            // Twenty ticks stop the unit partway up the pole. The check that it is above 30 makes
            // sure that there is a real height to fall from before the blow is struck.
            Tick(20);
        }
        const float z = soldado->GetPosicion()[2];
        ASSERT_GT(z, 30.0f);
        c.golpe();
        // The engine finds out about a destroyed pole or a removed cable in its own tick, so one
        // has to run before the state is read.
        Tick();
        EXPECT_GE(motor->GetEstadoPeaton(), c.primera) << Todo();
        EXPECT_LE(motor->GetEstadoPeaton(), c.primera + 2) << Todo();
        for (int t = 0; t < 400 && motor->GetEstadoPeaton() != EP_MUERTO; ++t)
            Tick();
        EXPECT_EQ(EP_MUERTO, motor->GetEstadoPeaton()) << Todo();
        EXPECT_FLOAT_EQ(0.0f, soldado->GetPosicion()[2]);
        // A cable gone from the world is not touched again: only the others' lists are checked.
        if (std::string(c.nombre) != "the cable gone") {
            EXPECT_EQ(0, cable->GetNumColgados());
        }
        // The cases share one world, so all that a blow may have changed is put back whichever
        // case ran: the pole's dead flag, the cable's registration, the cable's list of hanging
        // units, and the engine's frozen and fall state. Without this the next case would start
        // with a unit that cannot take orders.
        poste->Flags(11) &= ~EST_MUERTO;
        RegistraCable(cable);
        cable->RemoveColgado(soldado);
        motor->Descongela();
        motor->m_congelado = 0;
        motor->EnterReposo();
        motor->m_tipoEstado = TEP_LIBRE;
    }
    EXPECT_TRUE(TrazaContiene("el poste POSTE_CAMPO ya no esta"));
    EXPECT_TRUE(TrazaContiene("el cable ya no esta"));
}

TEST_F(PosteCable, TrippingOverACableThrowsTheUnitForwardAndItGetsUp) {
    PonEn(60, 150, 0, 0);
    // No pole or cable is near this spot; the order alone starts the trip. The heading is 0, east,
    // so being thrown forward can only raise x from 60.
    motor->StartCaidaPoste();
    const std::vector<int32_t> fases = Fases();
    EXPECT_EQ((std::vector<int32_t>{EP_CAER_TROPEZADO_CABLE, EP_LIBRE}), fases) << Todo();
    EXPECT_GE(soldado->GetPosicion()[0], 60.0f);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado());
}

TEST_F(PosteCable, TheActionTakesTheSoldierUpAlongAndOffTheCableAndBackDownThePole) {
    auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_TRUE(compor);
    PonEn(60, 180, 0, 0);
    // Builds an order and hands it to the behaviour as a message. Slot 0 holds the object or the
    // cable, and slot 1, for a cable, the fraction along it to go to.
    auto ordena = [&](int32_t verbo, CBicho* objeto, CCable* c = nullptr, float f = 0.0f) {
        COrdenBicho o;
        o.Verbo = verbo;
        if (objeto) o.SetRef(0, objeto);
        if (c) {
            o.SetRef(0, c);
            o.SetReal(1, f);
        }
        compor->RecibeMensaje(ComporUsuario::MSG_ORDEN, &o);
    };
    auto accion = [&] { return dynamic_cast<AUTreparCable*>(compor->GetAccionActual()); };
    // Runs until the action reaches the phase, ends, or 900 ticks pass, and returns the phase it
    // is in then, or -1 if it has ended. The action is fetched anew at each step because it
    // disappears once it is finished.
    auto espera = [&](int32_t fase) {
        for (int t = 0; t < 900 && accion() && accion()->GetFase() != fase; ++t)
            Tick();
        return accion() ? accion()->GetFase() : -1;
    };
    // The hand offers the pole to the soldier on foot: a pole is nothing to take, and it offers nothing else.
    CObjetivoMano mano;
    ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(poste, soldado, &mano));
    EXPECT_TRUE(mano.usarMano);
    EXPECT_FALSE(mano.cogerObjeto);
    EXPECT_TRUE(GetFuenteManejables()->CanUsarMano(poste, soldado));
    ordena(V_USA_POSTE_CON_CABLE, poste);
    ASSERT_TRUE(accion()) << Todo();
    EXPECT_EQ(AUTreparCable::FASE_ARRIBA, espera(AUTreparCable::FASE_ARRIBA)) << Todo();
    EXPECT_EQ(cable, motor->GetCableColgado());
    ordena(V_GOTO_POS_CABLE, nullptr, cable, 1.0f);
    EXPECT_EQ(AUTreparCable::FASE_PARADO, espera(AUTreparCable::FASE_PARADO)) << Todo();
    EXPECT_NEAR(170.0f, soldado->GetPosicion()[0], 2.0f);
    // Back to the pole's end, onto it and down.
    ordena(V_USA_POSTE_CON_CABLE, poste);
    for (int t = 0; t < 900 && accion(); ++t)
        Tick();
    EXPECT_EQ(nullptr, accion()) << Todo();
    EXPECT_TRUE(TrazaContiene("AUTreparCable: SOLDADO_1 al pie del poste")) << Todo();
    EXPECT_FLOAT_EQ(0.0f, soldado->GetPosicion()[2]);
    // Up again, along, and off onto the roof.
    ordena(V_USA_POSTE_CON_CABLE, poste);
    espera(AUTreparCable::FASE_ARRIBA);
    ordena(V_GOTO_POS_CABLE, nullptr, cable, 1.0f);
    espera(AUTreparCable::FASE_PARADO);
    ordena(V_DEJA_CABLE, nullptr);
    for (int t = 0; t < 300 && accion(); ++t)
        Tick();
    EXPECT_EQ(nullptr, accion()) << Todo();
    EXPECT_FLOAT_EQ(120.0f, soldado->GetPosicion()[2]);
    EXPECT_EQ(Sector(150, 230, 120), soldado->GetSector());
}

// The round guard west of the house walks down to his round's south end and looks south over the grass
// the pole stands on: a soldier coming back along the cable meanwhile, onto the pole, down it and
// standing at its foot is out of his sight, and the round goes on.
TEST_F(PosteCable, TheRoundGuardLookingSouthDoesNotSeeTheSoldierComeBackDownThePole) {
    // The guard's trace on taking a walk order serves as the clock of this test: the first one
    // after the clearing is his walk south, the second his walk back north.
    const std::string baja = "Soldado RONDA_CAMPO: script RONDA: toma la orden IRAPOS";
    const auto cuenta = [&](const std::string& texto) {
        return std::count_if(trazas.begin(), trazas.end(),
                             [&](const std::string& l) { return l.find(texto) != std::string::npos; });
    };
    AlCable();
    const float fin = 1.0f, inicio = 0.0f;
    motor->MoverCable(intptr_t(cable), intptr_t(&fin));
    Fases();
    ASSERT_NEAR(170.0f, soldado->GetPosicion()[0], 2.0f) << Todo();
    // The soldier is already at the roof end when the traces are cleared, so both the count of
    // walks and the final check for perceptions cover just the stretch in which he comes back.
    trazas.clear();
    for (int t = 0; t < 1500 && cuenta(baja) == 0; ++t)
        Tick();
    ASSERT_EQ(1, cuenta(baja)) << "his round takes him south";
    motor->MoverCable(intptr_t(cable), intptr_t(&inicio));
    Fases();
    motor->StartCableDesdeVentana(intptr_t(poste));
    Fases();
    motor->SubirPoste();
    Fases();
    EXPECT_FLOAT_EQ(0.0f, soldado->GetPosicion()[2]) << Todo();
    for (int t = 0; t < 600 && cuenta(baja) < 2; ++t)
        Tick();
    EXPECT_TRUE(TrazaContiene("Soldado RONDA_CAMPO: script RONDA: acaba la orden SET_ANGULO")) << Todo();
    EXPECT_EQ(2, cuenta(baja)) << "his look south ends and he walks back north";
    EXPECT_EQ(0, cuenta("RONDA_CAMPO: percepcion")) << Todo();
}

TEST_F(PosteCable, TheScriptsPoleOrdersFindTheHoldPointTakeHoldClimbAndComeDown) {
    auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_TRUE(compor);
    CDuenoScriptUsuario dueno(compor);
    PonEn(60, 230, 0, 0);
    float p[3] = {};
    CSector* s = nullptr;
    EXPECT_FALSE(dueno.GetPuntoAgarrePoste(Bicho("PERRO_1"), p, &s)) << "a dog is no pole";
    ASSERT_TRUE(dueno.GetPuntoAgarrePoste(poste, p, &s));
    EXPECT_NEAR(48.0f, p[0], 1e-3f);
    EXPECT_EQ(Sector(48, 230, 0), s);
    dueno.AgarraPoste(poste);
    EXPECT_EQ(EP_SUJETO_A_POSTE, Fases().back()) << Todo();
    // For the script, movement 8 goes up and stops at the top, at 180 - 50 - 20 = 110, without
    // going on to the cable; movement 9 goes down to the ground and leaves the unit free.
    dueno.MovimientoPoste(8);
    EXPECT_EQ(EP_SUJETO_A_POSTE, Fases().back()) << Todo();
    EXPECT_FLOAT_EQ(110.0f, soldado->GetPosicion()[2]) << "to the top, not onto the cable";
    EXPECT_EQ(nullptr, motor->GetCableColgado());
    dueno.MovimientoPoste(9);
    Fases();
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado());
    EXPECT_FLOAT_EQ(0.0f, soldado->GetPosicion()[2]);
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
}

TEST_F(PosteCable, ACableWithAnEndOffTheMapIsRefusedByName) {
    // The first end, at x -60, lies off the map and the second, at x 60, on it: one bad end is
    // enough for the whole cable to be refused.
    CFicheroEtiquetas* d = parser.ParseTexto(
        "[ .ESC PUEBLO .TOKEN CABLE_PERDIDO .NODOS ( [ .POS ( -60 230 0 ) .ALTURA 100 ] [ .POS ( 60 230 0 ) "
        ".ALTURA 100 ] ) ]",
        nullptr);
    ASSERT_TRUE(d);
    CCable c;
    EXPECT_NE(0, c.Load(d->GetRaiz()));
    EXPECT_FALSE(c.IsValido());
    EXPECT_TRUE(TrazaContiene("ERROR: el cable CABLE_PERDIDO tiene un extremo fuera de todo sector")) << Todo();
    parser.Release(d);
}

TEST_F(PosteCable, ThePoleSavedReadsBackAndEveryCutFails) {
    auto* c = dynamic_cast<ComporPoste*>(poste->GetComportamiento());
    ASSERT_TRUE(c);
    const std::vector<uint8_t> bytes = CompruebaGrabadoObjeto(c, 15, "poste_grabado");
    EXPECT_EQ(cable, GetDatosPoste(poste)->GetCable());
    EXPECT_EQ(TPB_POSTE, poste->GetTipoObjeto());
    // A hold point that is not a number is refused.
    GetDatosPoste(poste)->posicionBicho[1] = std::nanf("");
    CFlujoPrueba mala;
    ASSERT_EQ(0, c->Serialize(1, &mala));
    CFlujoPrueba leeMala(mala.Datos());
    EXPECT_NE(0, c->Serialize(0, &leeMala));
    CFlujoPrueba buena(bytes);
    ASSERT_EQ(0, c->Serialize(0, &buena));
}

TEST_F(PosteCable, AUnitSavedClimbingThePoleGoesOnAlike) {
    PonEn(60, 230, 0, 0);
    motor->StartPoste(intptr_t(poste), 1);
    Fases();
    motor->MoverPoste(1);
    Tick(20);
    // The save must catch the unit in the middle of the climb; were it already at the top or still
    // at the foot, the comparison would not cover this state.
    ASSERT_EQ(EP_POSTE_TREPAR, motor->GetEstadoPeaton()) << Todo();
    CompruebaGuardado("poste_trepando", [](int) {});
}

TEST_F(PosteCable, AUnitSavedGoingAlongTheCableGoesOnAlike) {
    AlCable();
    const float fin = 1.0f;
    motor->MoverCable(intptr_t(cable), intptr_t(&fin));
    // Thirty ticks are enough to get past the turn that opens the route, so that the save falls in
    // the hand over hand part.
    Tick(30);
    ASSERT_EQ(EP_CABLE_AVANZAR_RUTA, motor->GetEstadoPeaton()) << Todo();
    CompruebaGuardado("cable_avanzando", [](int) {});
}

} // namespace

// ---- The drop line under a hanging unit ----

TEST(SombraColgado, TheLineFillsItsRowsByHeightWithDashesRunningDown) {
    // 100 above the ground: 76 rows; past the picture's 400 rows the line stops there.
    const struct {
        // About three rows go to four units of height, cut to whole rows: 100 gives 76. A height
        // of 522 gives 399, just below the limit of 400, while 600 is held at it. Zero and
        // negative heights give no rows.
        float altura;
        int32_t filas;
    } alturas[] = {{100.0f, 76}, {0.0f, 0}, {-5.0f, 0}, {522.0f, 399}, {600.0f, 400}};
    for (const auto& c : alturas)
        EXPECT_EQ(c.filas, CSombraColgado::GetNumFilas(c.altura)) << c.altura;
    // The ends are solid; in between the code cycles by (phase + row) mod 8: A, B, B, C, then four empty.
    using S = CSombraColgado;
    const int32_t ciclo[8] = {S::FILA_A, S::FILA_B, S::FILA_B, S::FILA_C,
                              S::FILA_VACIA, S::FILA_VACIA, S::FILA_VACIA, S::FILA_VACIA};
    // Rows 0 and 75 are the solid ends, so the cycle is checked from 1 to 74. The remainder of a
    // negative number is negative in C++, hence the added 8: phase -2 at row 1 gives -1, then 7,
    // an empty row.
    for (int32_t fase : {0, -2, -7, 6})
        for (int32_t u = 1; u < 75; ++u)
            EXPECT_EQ(ciclo[((fase + u) % 8 + 8) % 8], S::GetCodigoFila(u, 76, fase)) << fase << " " << u;
    // With phase 4 the cycle alone would leave both ends empty, as row 0 gives 4 and row 75 gives
    // 79 mod 8 = 7. They still come out solid, which shows that the ends ignore the phase.
    EXPECT_EQ(S::FILA_A, S::GetCodigoFila(0, 76, 4));
    EXPECT_EQ(S::FILA_A, S::GetCodigoFila(75, 76, 4));
    EXPECT_EQ(S::FILA_VACIA, S::GetCodigoFila(76, 76, 0));
    // Its picture is a valid run-length picture whose rows all read across its four pixels.
    CSombraColgado s;
    const float suelo[3] = {10, 20, 0};
    ASSERT_EQ(0, s.Init(suelo, 0, 100.0f));
    ASSERT_TRUE(s.GetImagen());
    EXPECT_TRUE(s.GetImagen()->ValidaFilas());
    EXPECT_EQ(75, s.GetImagen()->m_hotY) << "the bottom row on the ground point";
    // One update moves the phase by -2, which makes the dashes run down. The rows are validated
    // again afterwards because the picture has to stay well formed once the dashes have moved.
    s.Update();
    EXPECT_EQ(-2, s.GetFase());
    EXPECT_TRUE(s.GetImagen()->ValidaFilas());
    s.Free();
    EXPECT_FALSE(s.IsCreada());
}

TEST_F(PosteCable, HangingFromThePoleOrTheCableShowsTheDropLineWhichGoesWithTheUnitOffIt) {
    EXPECT_EQ(nullptr, motor->GetSombraColgado());
    AlCable();
    const CSombraColgado* s = motor->GetSombraColgado();
    ASSERT_TRUE(s) << Todo();
    const float* p = soldado->GetPosicion();
    const float suelo = soldado->GetSector()->GetAltura(p[0], p[1]);
    EXPECT_FLOAT_EQ(p[0], s->GetPosicion()[0]);
    EXPECT_FLOAT_EQ(suelo, s->GetPosicion()[2]);
    // The phase is kept before the tick so that the step can be measured. The same pointer with a
    // phase 2 lower means that the line was updated in place and not made again.
    const int32_t fase = s->GetFase();
    Tick();
    ASSERT_EQ(s, motor->GetSombraColgado()) << "the same line, moved";
    EXPECT_EQ(fase - 2, s->GetFase());
    // Unseen by the local player, the line goes; seen again, it comes back.
    soldado->SetVisibleDirecto(0);
    motor->Update();
    EXPECT_EQ(nullptr, motor->GetSombraColgado());
    soldado->SetVisibleDirecto(1);
    motor->Update();
    EXPECT_TRUE(motor->GetSombraColgado());
    motor->SoltarCable(0);
    Fases();
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    EXPECT_EQ(nullptr, motor->GetSombraColgado());
}
