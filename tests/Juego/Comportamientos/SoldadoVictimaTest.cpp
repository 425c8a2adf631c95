// The guard on the receiving end of the stun and the syringe: a blow knocks him out for the attacker's
// time, the flags he writes are the ones the knife and the gag read, and three doses stagger, fell and
// kill him.
#include "EntornoEnemigo.h"

#include "Juego/AccionesUsuario/AUAcuchillar.h"
#include "Juego/AccionesUsuario/AUAtontar.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace {

constexpr int32_t MSG_ATONTAR = 144, MSG_DOSIS = 214;
constexpr uint32_t COND_ATONTADO = 1u << 20, COND_ATADO = 1u << 27;

class SoldadoVictima : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemo());
        guardia = Bicho("CENTINELA");
        s = Soldado("CENTINELA");
        ASSERT_TRUE(guardia && s);
        Tick(2);
        trazas.clear();
    }
    void Dosis() { guardia->RecibeMensaje(MSG_DOSIS, Bicho("SOLDADO_1")); }
    // Ticks from the blow until he stands up again.
    int TicksAtontado(int32_t ticks) {
        guardia->RecibeMensaje(MSG_ATONTAR, &ticks);
        int t = 0;
        while (t < 3000 && Cuenta("Soldado CENTINELA: modo 10: despierta") == 0) {
            Tick();
            ++t;
        }
        return t;
    }
    CBicho* guardia = nullptr;
    ComporAlemanScript* s = nullptr;
};

TEST_F(SoldadoVictima, TheBlowKnocksHimOutForTheAttackersTimeAndTheKnifeAndGagSeeHimDown) {
    const int corto = TicksAtontado(0);
    ASSERT_LT(corto, 3000) << Todo();
    EXPECT_EQ(Cuenta("Soldado CENTINELA: modo 10: atontado (paso 0)"), 1) << Todo();
    // He gets up, looks round and goes searching before the next blow.
    Tick(400);
    trazas.clear();
    const int largo = TicksAtontado(300);
    ASSERT_LT(largo, 3000) << Todo();
    // The extra time lies on top of the fall and the lying animation, with up to 25 ticks of chance.
    EXPECT_NEAR(largo - corto, 300, 25);

    trazas.clear();
    int32_t ticks = 0;
    guardia->RecibeMensaje(MSG_ATONTAR, &ticks);
    Tick(3);
    EXPECT_EQ(s->GetModo(), 10);
    EXPECT_TRUE(guardia->GetFlags(1) & COND_ATONTADO);
    EXPECT_TRUE(AUAcuchillar::IsCaida(guardia)) << "the knife stabs a knocked-out guard as one down";
    EXPECT_TRUE(AUAmordazar::IsAtontado(guardia)) << "the gag takes a knocked-out guard";
}

TEST_F(SoldadoVictima, ARopeThrowsHimDownOnceWhileHeIsDownAndNotWhileHisEngineHoldsHim) {
    constexpr int32_t MSG_TROPIEZA = 245;
    auto* motor = dynamic_cast<MotorPeaton*>(guardia->GetMotor());
    ASSERT_TRUE(motor);
    // Getting onto a rope from above the engine holds him: the rope does not throw him.
    motor->m_estadoPeaton = EP_GARFIO_INC_ARRIBA;
    guardia->RecibeMensaje(MSG_TROPIEZA, nullptr);
    EXPECT_NE(s->GetModo(), 10);
    motor->m_estadoPeaton = EP_LIBRE;
    // Standing, he falls; the rope trips him again every tick he stays in it, and nothing starts over.
    for (int t = 0; t < 3; ++t) {
        guardia->RecibeMensaje(MSG_TROPIEZA, nullptr);
        Tick();
    }
    EXPECT_EQ(s->GetModo(), 10);
    EXPECT_EQ(Cuenta("Soldado CENTINELA: tropieza con una cuerda"), 1) << Todo();
    EXPECT_EQ(Cuenta("Soldado CENTINELA: modo 10: atontado (paso 0)"), 1) << Todo();
}

TEST_F(SoldadoVictima, AStunnedGuardIsGaggedThroughTheOrderQueue) {
    CBicho* soldado = Bicho("SOLDADO_1");
    auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    auto* amordazar = dynamic_cast<AUAmordazar*>(compor->FindAccionDeTipo(AUAmordazar::TIPO));
    ASSERT_NE(amordazar, nullptr);
    Coloca("SOLDADO_1", 450.0f, 190.0f, 0.0f);
    Tick(2);
    auto ordena = [&](int32_t verbo) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.SetRef(0, guardia);
        return mision.AddOrden(soldado, o);
    };
    ASSERT_EQ(ordena(V_ATONTA), 0);
    int t = 0;
    while (t < 300 && s->GetModo() != 10) {
        Tick();
        ++t;
    }
    ASSERT_EQ(s->GetModo(), 10) << Todo();
    Tick(5);
    ASSERT_EQ(ordena(V_AMORDAZA), 0);
    t = 0;
    while (t < 600 && s->GetModo() != 12) {
        Tick();
        ++t;
    }
    EXPECT_EQ(s->GetModo(), 12) << Todo();
    EXPECT_EQ(Cuenta("Soldado CENTINELA: modo 12: atado"), 1) << Todo();
    Tick(100);
    EXPECT_TRUE(guardia->GetFlags(1) & COND_ATADO);
    EXPECT_TRUE(AUAcuchillar::IsCaida(guardia));
}

TEST_F(SoldadoVictima, ThreeDosesStaggerFellAndKill) {
    struct Caso {
        int32_t modo;      // the guard's mode two ticks after the dose
        int32_t actividad; // his activity in mode 2
        int32_t contadas;  // doses counted
        const char* traza; // the line the dose leaves
    } casos[] = {
        {2, CActividadesSoldado::ACT_VENENO, 1,
         "Soldado CENTINELA: modo 2 actividad 34: dosis 1 (subestado 111)"},
        {10, 0, 2, "Soldado CENTINELA: modo 2 actividad 34: se desploma"},
        {4, 0, 2, "Soldado CENTINELA: modo 10: tercera dosis, muere"},
    };
    int dosis = 0;
    for (const Caso& c : casos) {
        trazas.clear();
        Dosis();
        ++dosis;
        Tick(2);
        EXPECT_EQ(s->GetActividades().GetDosisVeneno(), c.contadas);
        EXPECT_EQ(Cuenta(c.traza), 1) << "dose " << dosis << "\n" << Todo();
        if (c.modo == 4) {
            Tick(100);
            EXPECT_TRUE(guardia->GetFlags(11) & EST_MUERTO) << Todo();
            continue;
        }
        EXPECT_EQ(s->GetModo(), c.modo) << "dose " << dosis << "\n" << Todo();
        if (c.actividad) {
            EXPECT_EQ(s->GetActividad(), c.actividad);
            // The stagger lasts its time; then he scans, ready to react, and goes back to his routine.
            int t = 0;
            while (t < 600 && s->GetSubestado() != 114) {
                Tick();
                ++t;
            }
            EXPECT_EQ(s->GetSubestado(), 114) << Todo();
        }
    }
    // A body takes no more doses or blows.
    trazas.clear();
    Dosis();
    int32_t ticks = 0;
    guardia->RecibeMensaje(MSG_ATONTAR, &ticks);
    Tick();
    EXPECT_EQ(Cuenta("Soldado CENTINELA: modo"), 0) << Todo();
}

TEST_F(SoldadoVictima, ADoseWhileKnockedOutOnlyLengthensTheKnockOut) {
    int32_t ticks = 0;
    guardia->RecibeMensaje(MSG_ATONTAR, &ticks);
    Tick(2);
    const int32_t antes = s->GetActividades().GetCuentaAtontado();
    Dosis();
    EXPECT_EQ(s->GetModo(), 10);
    EXPECT_EQ(s->GetActividades().GetDosisVeneno(), 1);
    // The first dose's time when the mission does not set it.
    EXPECT_EQ(s->GetActividades().GetCuentaAtontado(), antes + 250);
}

} // namespace

// Up again after a knock-out and his look round, the guard visits the point of interest that his
// scenario's description lists within 400 units of him and looks round there. A game saved on his way
// there reloads byte for byte (the description's points with it) and goes on alike for 200 ticks.
TEST_F(SoldadoVictima, UpAgainHeVisitsHisScenariosPointOfInterestAndSavedOnTheWayGoesOnAlike) {
    // The whole game, the viewer's part with it, so that it can be saved.
    ASSERT_TRUE(CargaDemoCompleta());
    guardia = Bicho("CENTINELA");
    s = Soldado("CENTINELA");
    Tick(2);
    trazas.clear();
    ASSERT_LT(TicksAtontado(0), 3000) << Todo();
    const auto visita = [&] {
        ComporAlemanScript* g = Soldado("CENTINELA");
        return g->GetModo() == 2 && g->GetActividad() == CActividadesSoldado::ACT_VISITAR_PUNTOS;
    };
    for (int t = 0; t < 1500 && !visita(); ++t)
        Tick();
    ASSERT_TRUE(visita()) << Todo();
    EXPECT_EQ(Cuenta("Soldado CENTINELA: modo 2 actividad 31: visita 1 puntos"), 1) << Todo();
    CompruebaGuardadoYRecarga();
    EXPECT_GE(Cuenta("Soldado CENTINELA: modo 2 actividad 31 subestado 103: mira alrededor"), 1) << Todo();
}
