// The village's soldier out of the upper room's windows onto what hangs outside them, on his own engine:
// the jump onto the gutter and holding it, letting go of it to the street and squeezing back in through
// the window beside it; the climb out onto the front; out onto a cable and onto a ladder; every refusal
// leaving him where he stood; and a record saved mid-move or hanging writes back byte for byte, goes on
// alike and fails on every cut.
#include "EntornoPueblo.h"

#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"

#include <cstring>
#include <functional>

namespace {

// Drives the soldier's engine through the ways out of two upper-room windows and checks where he
// ends up. Each test puts him in the room with `EnLaHabitacion`, gives `motor` one order with the
// window as its argument, then ticks until the engine stops moving. What counts as success is read
// from several places that must agree: the engine's state, his posture and position, and the
// pipe's or the front's own record of who holds it. `AlCanalon` packs the whole trip to the pipe
// for tests that start from hanging.
class SalidaVentana : public EntornoPueblo {
protected:
    void SetUp() override {
        EntornoPueblo::SetUp();
        canalon = Bicho("VENTANA_CANALON");
        fachada = Bicho("VENTANA_FACHADA");
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so the tests
        // use both windows without checking them again.
        ASSERT_TRUE(canalon && fachada) << Todo();
        pipe = FindCable("CANALON_CASA");
        // The pipe found by name must be the very one the window refers to, since `Colgado`
        // searches this cable for a soldier who gets there through the window.
        ASSERT_TRUE(pipe && GetInfoVentana(canalon)->pCanalon == pipe) << Todo();
    }
    // The coordinates are the house's own, at floor height 0, and x chooses the window he is near:
    // 190 for the pipe's, 5 for the front's. The sector is looked up from the same point, so
    // position and sector agree.
    void EnLaHabitacion(float x, float y) {
        CMundo* mundo = GetMundo();
        const int32_t e = mundo->GetNumEscenario("CASA");
        const float p[3] = {x, y, 0.0f};
        soldado->SetPosicionYSector(e, p, mundo->GetSectorBajo(e, p));
        // Off whatever held him before.
        motor->TeletransportaSimple(soldado->GetSector(), p, soldado->GetAngulo(), 0);
        soldado->SetPostura(1);
        Tick(2);
    }
    // Compares by identity in the cable's own list and not by the engine's state, so a test can
    // see that the two sides agree both on taking hold and on letting go.
    bool Colgado() const {
        for (int32_t i = 0; i < pipe->GetNumColgados(); ++i)
            if (pipe->GetColgado(i) == soldado) return true;
        return false;
    }
    // Has to return void because the ASSERT macros leave by a plain return. That return ends only
    // this helper, not the test that called it.
    void AlCanalon() {
        EnLaHabitacion(190.0f, 14.0f);
        motor->SaltarVentanaB(reinterpret_cast<intptr_t>(canalon));
        ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
        Hasta(400);
        ASSERT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    }
    CBicho* canalon = nullptr;
    CBicho* fachada = nullptr;
    CCable* pipe = nullptr;
};

TEST_F(SalidaVentana, AlCanalonCuelgaDeElYSeSueltaALaCalle) {
    EnLaHabitacion(190.0f, 14.0f);
    motor->SaltarVentanaB(reinterpret_cast<intptr_t>(canalon));
    EXPECT_EQ(EP_VENTANA_ENTRAR, motor->GetEstadoPeaton());
    EXPECT_EQ(21, soldado->GetPostura());
    bool enSalto = false;
    // Ticked by hand because the jump is a passing state: a check at the end would find him
    // already holding the pipe. The 400 limit ends the loop if he never stops.
    for (int t = 0; t < 400 && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t) {
        Tick();
        enSalto = enSalto || motor->GetEstadoPeaton() == EP_VENTANA_A_CANALON;
    }
    EXPECT_TRUE(enSalto);
    ASSERT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(EP_SUJETO_A_CANALON, motor->GetEstadoPeaton());
    EXPECT_EQ(TEP_CANALON, motor->GetTipoEstado());
    EXPECT_EQ(22, soldado->GetPostura());
    EXPECT_TRUE(Colgado());
    // On the pipe's line, below it by the hands' reach, over the street.
    EXPECT_EQ(GetMundo()->GetNumEscenario("PUEBLO"), soldado->GetEscenario());
    EXPECT_NEAR(240.0f, soldado->GetPosicion()[0], 0.01f);
    EXPECT_NEAR(198.0f, soldado->GetPosicion()[1], 0.01f);
    EXPECT_NEAR(118.0f - CCable::BAJO_CABLE, soldado->GetPosicion()[2], 0.01f);
    EXPECT_TRUE(motor->IsEnPoste());
    motor->SaltarDesdePoste();
    EXPECT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
    // No tick has run since the order, so the pipe must drop him from its list at once, before the
    // fall starts.
    EXPECT_FALSE(Colgado());
    Hasta(400);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    EXPECT_NEAR(0.0f, soldado->GetPosicion()[2], 0.01f);
    EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: se suelta del canalon"));
}

TEST_F(SalidaVentana, DelCanalonEntraPorLaVentanaDeAlLado) {
    AlCanalon();
    CBicho* alta = Bicho("VENTANA_ALTA_2");
    motor->StartPosteA(reinterpret_cast<intptr_t>(alta));
    ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
    EXPECT_EQ(EP_CANALON_A_VENTANA, motor->GetEstadoPeaton());
    Hasta(50);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    EXPECT_FALSE(Colgado());
    EXPECT_EQ(GetMundo()->GetNumEscenario("CASA"), soldado->GetEscenario());
    // House coordinates again. He hung at (240, 198) on the street, so the scenario is checked
    // first: the numbers mean nothing without it.
    EXPECT_NEAR(95.0f, soldado->GetPosicion()[0], 0.01f);
    EXPECT_NEAR(20.0f, soldado->GetPosicion()[1], 0.01f);
    EXPECT_EQ(1, soldado->GetPostura());
}

TEST_F(SalidaVentana, ALaFachadaQuedaColgadoDelanteDeLaVentana) {
    EnLaHabitacion(5.0f, 14.0f);
    motor->AsomarseVentana(reinterpret_cast<intptr_t>(fachada));
    ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
    EXPECT_EQ(EP_PASAR_VENTANA_A_FACHADA, motor->GetEstadoPeaton());
    // Again while in the window: nothing.
    motor->AsomarseVentana(reinterpret_cast<intptr_t>(fachada));
    // The repeated order must neither fail nor stop the move already under way.
    EXPECT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado());
    Hasta(400);
    ASSERT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(EP_QUIETO_FACHADA, motor->GetEstadoPeaton());
    EXPECT_EQ(37, soldado->GetPostura());
    EXPECT_EQ(1, frente->GetNumOcupantes());
    // Below the frame's middle, 12 out of the wall on the street side, facing it.
    EXPECT_NEAR(108.0f, soldado->GetPosicion()[0], 0.01f);
    EXPECT_NEAR(188.0f, soldado->GetPosicion()[1], 0.01f);
    EXPECT_NEAR(85.0f - 29.9f, soldado->GetPosicion()[2], 0.01f);
    EXPECT_EQ(frente->GetAnguloFrente(), soldado->GetAngulo());
    // From there he climbs as from any hold on the front.
    motor->BajarFachada();
    Tick(5);
    // Strictly below the hold at 85 - 29.9 = 55.1, so five ticks without any descent would fail.
    EXPECT_LT(soldado->GetPosicion()[2], 85.0f - 29.9f);
}

TEST_F(SalidaVentana, AlCableQuedaEnSuExtremoMasCercano) {
    // This is the window's own record, edited in place to hang a cable on it for this test; the
    // pointer is taken out again at the end.
    CInfoVentana* info = GetInfoVentana(fachada);
    info->tieneInicioSalto = 1;
    std::memcpy(info->inicioSalto, fachada->GetPosicion(), sizeof info->inicioSalto);
    CCable* cable = FindCable("CABLE_TEJADO");
    ASSERT_TRUE(cable);
    info->pCable = cable;
    EnLaHabitacion(5.0f, 14.0f);
    motor->MirarVentana(reinterpret_cast<intptr_t>(fachada));
    ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
    Hasta(50);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(EP_PARADO_EN_CABLE, motor->GetEstadoPeaton());
    EXPECT_EQ(TEP_CABLE, motor->GetTipoEstado());
    // At the nearer end, the roof's: from the window (108, 197) the pole at (30, 230) is farther.
    EXPECT_NEAR(cable->GetNodo(1).pos[0], soldado->GetPosicion()[0], 0.01f);
    EXPECT_NEAR(cable->GetNodo(1).pos[1], soldado->GetPosicion()[1], 0.01f);
    info->pCable = nullptr;
}

TEST_F(SalidaVentana, ALaEscalaQuedaQuietoEnElla) {
    CInfoVentana* info = GetInfoVentana(fachada);
    info->tieneInicioSalto = 1;
    // The ladder has to be attached before the order: `DejarVentana` on a window without one is
    // refused, as the refusals test checks.
    info->escala = Bicho("ESCALA_CASA");
    EnLaHabitacion(5.0f, 14.0f);
    motor->DejarVentana(reinterpret_cast<intptr_t>(fachada));
    ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
    EXPECT_EQ(EP_VENTANA_A_ESCALA_T1, motor->GetEstadoPeaton());
    Hasta(400);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(EP_ESCALA_QUIETO, motor->GetEstadoPeaton());
    EXPECT_EQ(TEP_ESCALA, motor->GetTipoEstado());
    EXPECT_EQ(2, soldado->GetPostura());
    info->escala = nullptr;
}

// The pipe's window serves four refusals because it has no cable, ladder, hook or front, while the
// pipe order needs another window, one without a pipe. The last two orders fail because he is
// standing in the room and not hanging.
TEST_F(SalidaVentana, LasSalidasSinSoporteFallanYLoDejanDondeEstaba) {
    CBicho* salto = Bicho("VENTANA_SALTO");
    const struct {
        const char* nombre;
        // Lets lambdas of different types share one array. They capture by reference, so they must
        // run while this test's locals are alive.
        std::function<void()> orden;
    } casos[] = {
        {"canalon sin canalon", [&] { motor->SaltarVentanaB(reinterpret_cast<intptr_t>(salto)); }},
        {"cable sin cable", [&] { motor->MirarVentana(reinterpret_cast<intptr_t>(canalon)); }},
        {"escala sin escala", [&] { motor->DejarVentana(reinterpret_cast<intptr_t>(canalon)); }},
        {"gancho sin gancho", [&] { motor->SaltarVentanaGancho(reinterpret_cast<intptr_t>(canalon)); }},
        {"fachada sin fachada", [&] { motor->AsomarseVentana(reinterpret_cast<intptr_t>(canalon)); }},
        {"sin ventana", [&] { motor->SaltarVentanaB(0); }},
        {"no es ventana", [&] { motor->AsomarseVentana(reinterpret_cast<intptr_t>(Bicho("PISTOLA_1"))); }},
        {"soltar sin canalon", [&] { motor->SaltarDesdePoste(); }},
        {"colarse sin canalon", [&] { motor->StartPosteA(reinterpret_cast<intptr_t>(Bicho("VENTANA_ALTA_2"))); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EnLaHabitacion(100.0f, 14.0f);
        // Copied as values before the order, so the comparison cannot follow him if he moves.
        const float antes[3] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1], soldado->GetPosicion()[2]};
        c.orden();
        // The refusal must show at the order itself; the three ticks after it catch a move that
        // would only start later.
        EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
        Tick(3);
        EXPECT_EQ(GetMundo()->GetNumEscenario("CASA"), soldado->GetEscenario());
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(antes[i], soldado->GetPosicion()[i], 0.01f);
    }
}

// Each case from a fresh village: a unit left hanging keeps his hold through a teleport.
class GuardadoSalidaVentana : public SalidaVentana {
protected:
    // `caso` indexes `nombres`, so it must lie from 0 to 4; 1 is the one handled by the final
    // else. Each branch brings him to the moment to be saved, then the shared check runs.
    void Guarda(int caso) {
        const char* const nombres[] = {"ventana_a_canalon", "sujeto_a_canalon", "ventana_a_fachada", "ventana_a_cable",
                                       "ventana_a_escala"};
        CInfoVentana* info = GetInfoVentana(fachada);
        if (caso == 3) {
            // Mid-jump onto the roof's cable.
            info->tieneInicioSalto = 1;
            std::memcpy(info->inicioSalto, fachada->GetPosicion(), sizeof info->inicioSalto);
            info->pCable = FindCable("CABLE_TEJADO");
            ASSERT_TRUE(info->pCable);
            EnLaHabitacion(5.0f, 14.0f);
            motor->MirarVentana(reinterpret_cast<intptr_t>(fachada));
            ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
            // Already standing on the cable, he would no longer be in the move this case is meant
            // to save.
            ASSERT_NE(EP_PARADO_EN_CABLE, motor->GetEstadoPeaton());
        } else if (caso == 4) {
            // Mid-way out of the window onto the ladder hung under it.
            info->tieneInicioSalto = 1;
            info->escala = Bicho("ESCALA_CASA");
            EnLaHabitacion(5.0f, 14.0f);
            motor->DejarVentana(reinterpret_cast<intptr_t>(fachada));
            ASSERT_EQ(EP_VENTANA_A_ESCALA_T1, motor->GetEstadoPeaton()) << Todo();
        } else if (caso == 2) {
            EnLaHabitacion(5.0f, 14.0f);
            motor->AsomarseVentana(reinterpret_cast<intptr_t>(fachada));
            ASSERT_EQ(EP_PASAR_VENTANA_A_FACHADA, motor->GetEstadoPeaton()) << Todo();
        } else if (caso == 0) {
            EnLaHabitacion(190.0f, 14.0f);
            motor->SaltarVentanaB(reinterpret_cast<intptr_t>(canalon));
            // Ticks past the entry into the window so that the record is taken in the jump. Any
            // other state ends the loop, a failure included, and the assertion then tells them
            // apart.
            while (motor->GetEstadoPeaton() == EP_VENTANA_ENTRAR)
                Tick();
            ASSERT_EQ(EP_VENTANA_A_CANALON, motor->GetEstadoPeaton()) << Todo();
        } else {
            AlCanalon();
        }
        // Hanging, he lets go part way through the 200 ticks.
        CompruebaGuardado(nombres[caso], [&](int t) {
            // Only the hanging case needs an order, since the others are moves that carry on by
            // themselves. Tick 20 leaves 180 of the 200 for the fall and landing to be compared
            // too.
            if (caso == 1 && t == 20) motor->SaltarDesdePoste();
        });
        // Detached only after the check, because the move out of the window is still going on
        // while it runs.
        info->pCable = nullptr;
        info->escala = nullptr;
    }
};

TEST_F(GuardadoSalidaVentana, EnElSaltoAlCanalonVuelveIgualYCadaCorteFalla) {
    Guarda(0);
}
TEST_F(GuardadoSalidaVentana, ColgadoDelCanalonVuelveIgualYCadaCorteFalla) {
    // The one case saved at rest, with the hold on the pipe as the state to bring back.
    Guarda(1);
}
TEST_F(GuardadoSalidaVentana, SaliendoALaFachadaVuelveIgualYCadaCorteFalla) {
    Guarda(2);
}
TEST_F(GuardadoSalidaVentana, EnElSaltoAlCableVuelveIgualYCadaCorteFalla) {
    Guarda(3);
}
TEST_F(GuardadoSalidaVentana, BajandoALaEscalaVuelveIgualYCadaCorteFalla) {
    // Saved right after the order, with no tick between, so the whole way onto the ladder is still
    // ahead.
    Guarda(4);
}

} // namespace
