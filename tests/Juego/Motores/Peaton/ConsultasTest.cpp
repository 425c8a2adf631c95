// The walking engine's answers about its state, and its freezing and parking by outside code: a parked
// walk goes on when resumed, a jump is not parked, a frozen unit lies down or floats and refuses orders.
#include "EntornoAndar.h"

#include "Juego/Motores/RanurasColision.h"

#include <cmath>

namespace {

class Consultas : public EntornoAndar {};

TEST_F(Consultas, UnaMarchaAparcadaSigueAlReanudarse) {
    Carga({"."}, 400.0f);
    Andante& a = Pon("APARCA", 50, 200);
    const float meta[3] = {350, 200, 0};
    a.motor->GoToPunto(meta, 3.0f, 0);
    // Five ticks at 3 units cover at most 15 of the 300 units, so the pause falls in the middle of
    // the walk.
    for (int i = 0; i < 5; ++i)
        Tick();
    // Kept because resuming has to bring back the very phase the pause interrupted.
    const int32_t andando = a.motor->GetEstadoPeaton();
    a.motor->Pausa();
    EXPECT_TRUE(a.motor->IsPausado());
    EXPECT_EQ(0u, a.motor->GetFlags() & FLAG_MOTOR_PASO);
    const float x = a.bicho->GetPosicion()[0];
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_FLOAT_EQ(x, a.bicho->GetPosicion()[0]);
    // The order is still pending while parked: the unit stands still, yet the engine reports
    // neither arrival nor failure.
    EXPECT_EQ(ESTADO_MOTOR_MOVIENDOSE, a.motor->GetEstado());
    a.motor->Reanuda();
    EXPECT_EQ(andando, a.motor->GetEstadoPeaton());
    EXPECT_FALSE(a.motor->IsPausado());
    HastaFin(a.motor, 400);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
    EXPECT_LT(Distancia(a.bicho.get(), meta[0], meta[1]), 2.0f);
}

TEST_F(Consultas, UnSaltoNoSeAparcaYLaCongelacionLoDejaAterrizar) {
    Carga({".L"});
    Andante& a = Pon("SALTA", 150, 50);
    a.motor->JumpPrecipicio(Celda(1, 0)->GetBorde(mapas::OESTE), 0);
    // The jump does not start with the order, so up to 80 ticks are allowed for him to leave the
    // ground. The assertion after the loop makes sure the pause and the freeze reach him in the
    // air.
    for (int i = 0; i < 80 && a.motor->GetTipoEstado() != TEP_SALTO; ++i)
        Tick();
    ASSERT_EQ(TEP_SALTO, a.motor->GetTipoEstado());
    EXPECT_TRUE(a.motor->IsEnSoporte()); // in the air
    a.motor->Pausa();
    EXPECT_FALSE(a.motor->IsPausado());
    a.motor->Congela();
    // Frozen in flight, he keeps the jump state and comes down to the ground at height 0 instead
    // of hanging where the freeze caught him.
    EXPECT_EQ(TEP_SALTO, a.motor->GetTipoEstado());
    for (int i = 0; i < 100 && a.motor->GetTipoEstado() == TEP_SALTO; ++i)
        Tick();
    EXPECT_FLOAT_EQ(0.0f, a.bicho->GetPosicion()[2]);
}

TEST_F(Consultas, CongelarTumbaOFlotaYRechazaOrdenesHastaDescongelar) {
    Carga({".~"});
    Andante& andando = Pon("TIERRA", 50, 50);
    andando.motor->Congela();
    EXPECT_EQ(EP_CAIDA_MUERTO, andando.motor->GetEstadoPeaton());
    EXPECT_EQ(TEP_DERRIBADO, andando.motor->GetTipoEstado());
    EXPECT_TRUE(andando.motor->IsCaidaTerminada());
    // The order to lie down is refused while frozen, so the posture stays 1. The same order after
    // the release ends in posture 11.
    andando.motor->Tumbate();
    EXPECT_EQ(1, andando.bicho->GetPostura());
    // A second freeze changes nothing; the release gives the start posture back.
    andando.motor->Congela();
    EXPECT_EQ(EP_CAIDA_MUERTO, andando.motor->GetEstadoPeaton());
    andando.motor->Descongela();
    EXPECT_EQ(TEP_LIBRE, andando.motor->GetTipoEstado());
    EXPECT_EQ(0, andando.motor->m_congelado);
    andando.motor->Tumbate();
    HastaFin(andando.motor);
    EXPECT_EQ(11, andando.bicho->GetPostura());
    // Released while not frozen, the order fails.
    andando.motor->Descongela();
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, andando.motor->GetEstado());

    Andante& nadando = Pon("AGUA", 150, 50);
    // The unit placed on the water cell is already in posture 5, and the freeze then leaves him
    // floating where the unit on land was laid down.
    ASSERT_EQ(5, nadando.bicho->GetPostura());
    nadando.motor->Congela();
    EXPECT_EQ(EP_MUERTO_AGUA, nadando.motor->GetEstadoPeaton());
    EXPECT_EQ(1, nadando.motor->m_flotando);
}

TEST_F(Consultas, DeUnEmpujeSoloCuentaLoQueVaSegunElRumbo) {
    Carga({"."});
    Andante& a = Pon("EMPUJADO", 50, 50);
    a.bicho->SetAngulo(0); // facing +x
    // Only the part of a push along the unit's heading is kept. He faces +x, so (1, 1) leaves 1
    // and (0, 4) leaves nothing. A push against the heading keeps its sign, and one that is not a
    // number adds 0 instead of spoiling the sum.
    const struct {
        const char* nombre;
        float dx, dy, esperado;
    } casos[] = {
        {"a lo largo", 3.0f, 0.0f, 3.0f},
        {"de frente", -2.0f, 0.0f, -2.0f},
        {"de lado", 0.0f, 4.0f, 0.0f},
        {"en diagonal", 1.0f, 1.0f, 1.0f},
        {"no es un numero", std::nanf(""), 0.0f, 0.0f},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The count and the sum both start from zero for each case; otherwise the expected single
        // push would grow with every round.
        a.motor->ResetAcumulado();
        a.motor->m_empuje[0] = a.motor->m_empuje[1] = 0.0f;
        CImpulsoMotor e;
        e.dx = c.dx;
        e.dy = c.dy;
        a.motor->AplicaImpulso(reinterpret_cast<intptr_t>(&e));
        // Even a push that adds nothing counts.
        EXPECT_EQ(1, a.motor->m_numEmpujes);
        EXPECT_NEAR(c.esperado, a.motor->m_empuje[0], 1e-5f);
        EXPECT_NEAR(0.0f, a.motor->m_empuje[1], 1e-5f);
    }
    // A standing unit is no body to push; a body lying still is pushed along the pusher's back.
    Andante& otro = Pon("EMPUJA", 80, 50);
    // The pusher faces +x too, so the push of 2 along his back comes out as -2 in x.
    otro.bicho->SetAngulo(0);
    a.motor->ResetAcumulado();
    a.motor->m_empuje[0] = 0.0f;
    a.motor->Empujar(reinterpret_cast<intptr_t>(otro.bicho.get()), MotorPeaton::ArgDeFloat(2.0f));
    EXPECT_EQ(0, a.motor->m_numEmpujes);
    a.motor->CongelaLlegado();
    EXPECT_EQ(EP_CAIDA_MUERTO, a.motor->GetEstadoPeaton());
    EXPECT_EQ(1, a.motor->m_congelado);
    // The freeze leaves the body in the falling phase; the phase is set by hand to the one of a
    // body lying still, which is what the push is tried on.
    a.motor->SetEstado(EP_MUERTO);
    a.motor->Empujar(reinterpret_cast<intptr_t>(otro.bicho.get()), MotorPeaton::ArgDeFloat(2.0f));
    EXPECT_EQ(1, a.motor->m_numEmpujes);
    EXPECT_NEAR(-2.0f, a.motor->m_empuje[0], 1e-5f);
}

TEST_F(Consultas, UnCuerpoHeladoEnElAguaFlotaYEnTierraNo) {
    Carga({".~"});
    Andante& tierra = Pon("TIERRA", 50, 50);
    // On land the call neither freezes the unit nor makes him float; the same call in the water
    // does both.
    tierra.motor->SalirAguaOrilla();
    EXPECT_NE(EP_MUERTO_AGUA, tierra.motor->GetEstadoPeaton());
    EXPECT_EQ(0, tierra.motor->m_congelado);
    Andante& agua = Pon("AGUA", 150, 50);
    agua.motor->SalirAguaOrilla();
    EXPECT_EQ(EP_MUERTO_AGUA, agua.motor->GetEstadoPeaton());
    EXPECT_EQ(1, agua.motor->m_congelado);
    agua.motor->SetFinForzado();
    EXPECT_EQ(1, agua.motor->m_puedeBucear);
}

TEST_F(Consultas, LaTransicionDePosturaSeDejaCancelarYDiceAQuePostura) {
    Carga({"."});
    Andante& a = Pon("POSTURA", 50, 50);
    // Gives the change of posture five frames, so it is under way when the questions below are
    // asked; no tick runs between the order and them.
    a.animador->Define("DE_PIE_A_EN_TIERRA", 5);
    EXPECT_EQ(0, a.motor->GetPosturaTransicion());
    a.motor->Tumbate();
    // The answer is the posture he is going to, 11, and 0 when no change is under way.
    EXPECT_EQ(11, a.motor->GetPosturaTransicion());
    // The two answers swap: during the change it can be cancelled but he cannot be knocked down,
    // and once it is over the reverse holds.
    EXPECT_TRUE(a.motor->IsCancelable());
    EXPECT_FALSE(a.motor->IsDerribable());
    HastaFin(a.motor);
    EXPECT_EQ(0, a.motor->GetPosturaTransicion());
    EXPECT_TRUE(a.motor->IsDerribable());
    EXPECT_FALSE(a.motor->IsCancelable());
    EXPECT_FALSE(a.motor->IsGirandoSentado());
}

} // namespace
