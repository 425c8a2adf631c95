// The village's soldier out of the house's upper room on his own engine: the jump with a run-up through
// its street window lands him on the street where the window found the ground; the jump's refusals leave
// him where he stood; a flight that ends above the floor falls on, one that ends low lands standing; a
// record saved in the take-off or in the flight writes back byte for byte, goes on alike and fails on
// every cut; and a climber frozen on the front falls straight down and lands.
#include "EntornoPueblo.h"

#include "Juego/Objetos/Ventanas/CInfoVentana.h"

#include <cmath>
#include <functional>

namespace {

class SaltoVentana : public EntornoPueblo {
protected:
    void SetUp() override {
        EntornoPueblo::SetUp();
        ventana = Bicho("VENTANA_SALTO");
        ASSERT_TRUE(ventana);
        info = GetInfoVentana(ventana);
        ASSERT_TRUE(info && (info->flags & VENTANA_ATERRIZAJE)) << Todo();
        EnLaHabitacion();
    }
    void EnLaHabitacion() {
        CMundo* mundo = GetMundo();
        const int32_t e = mundo->GetNumEscenario("CASA");
        const float p[3] = {35.0f, 14.0f, 0.0f};
        soldado->SetPosicionYSector(e, p, mundo->GetSectorBajo(e, p));
        soldado->SetPostura(1);
        Tick(2);
    }
    void Salta() { motor->SaltarVentanaImpulso(reinterpret_cast<intptr_t>(ventana)); }
    CBicho* ventana = nullptr;
    CInfoVentana* info = nullptr;
};

TEST_F(SaltoVentana, ConImpulsoAterrizaEnLaCalleDondeLaVentanaHalloSuelo) {
    // The ground the window found: ahead of it on the street, the long probe since the street lies 60 below.
    EXPECT_EQ(GetMundo()->GetNumEscenario("PUEBLO"), GetMundo()->GetEscenarioSector(info->aterrizaje.sector));
    EXPECT_NEAR(135.0f, info->aterrizaje.pos[0], 0.5f);
    EXPECT_NEAR(197.0f - 53.5f, info->aterrizaje.pos[1], 0.5f);
    const float antes[3] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1], soldado->GetPosicion()[2]};
    trazas.clear();
    Salta();
    ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
    EXPECT_EQ(EP_SALTO_IMPULSO_INICIO, motor->GetEstadoPeaton());
    EXPECT_EQ(21, soldado->GetPostura());
    // He takes off from where he stands.
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(antes[i], soldado->GetPosicion()[i]);
    float zMin = 1e9f;
    bool enVuelo = false;
    for (int t = 0; t < 400 && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t) {
        Tick();
        if (motor->GetEstadoPeaton() == EP_SALTO_IMPULSO_VUELO) {
            enVuelo = true;
            zMin = std::min(zMin, soldado->GetPosicion()[2]);
        }
    }
    ASSERT_TRUE(enVuelo);
    ASSERT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    // The flight never went under the landing less 5.
    EXPECT_GE(zMin, info->aterrizaje.pos[2] - 5.0f - 1e-3f);
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    EXPECT_EQ(1, soldado->GetPostura());
    EXPECT_EQ(GetMundo()->GetNumEscenario("PUEBLO"), soldado->GetEscenario());
    EXPECT_FLOAT_EQ(info->aterrizaje.pos[0], soldado->GetPosicion()[0]);
    EXPECT_FLOAT_EQ(info->aterrizaje.pos[1], soldado->GetPosicion()[1]);
    EXPECT_FLOAT_EQ(0.0f, soldado->GetPosicion()[2]);
    EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: toma impulso en VENTANA_SALTO"));
    // The demo figure has no flight animation of its own, so the flight is short and ends 30 above the
    // street: he falls on from the landing point.
    EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: cae tras saltar por VENTANA_SALTO")) << Todo();
    // Free for the next order.
    const float p[3] = {soldado->GetPosicion()[0] + 20.0f, soldado->GetPosicion()[1], 0.0f};
    motor->GoToPunto(p, 2.0f, 0);
    EXPECT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
}

TEST_F(SaltoVentana, LosSaltosSinSitioFallanYLoDejanDondeEstaba) {
    const struct {
        const char* nombre;
        std::function<void()> prepara;
        CBicho* objetivo;
    } casos[] = {
        {"sin aterrizaje", [&] { info->flags &= ~VENTANA_ATERRIZAJE; }, ventana},
        {"sin ventana", [] {}, nullptr},
        {"no es ventana", [] {}, Bicho("PISTOLA_1")},
        {"colgado de la fachada", [&] { Pon(150.0f, 180.0f); Agarrate(); }, ventana},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.prepara();
        const float antes[3] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1], soldado->GetPosicion()[2]};
        const int32_t escenario = soldado->GetEscenario();
        motor->SaltarVentanaImpulso(reinterpret_cast<intptr_t>(c.objetivo));
        EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
        Tick(3);
        EXPECT_EQ(escenario, soldado->GetEscenario());
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(antes[i], soldado->GetPosicion()[i], 0.01f);
        info->flags |= VENTANA_ATERRIZAJE;
    }
}

TEST_F(SaltoVentana, UnDespegueBajoSobreLaCalleAterrizaDePie) {
    // The window's point lowered to 20 over the street: the flight ends within reach of the floor and he
    // lands standing on the landing point, no fall.
    info->posicion.pos[2] = 20.0f;
    trazas.clear();
    Salta();
    bool cae = false;
    for (int t = 0; t < 400 && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t) {
        Tick();
        cae = cae || motor->GetEstadoPeaton() == EP_CAIDA_TRAS_SALTO;
    }
    EXPECT_FALSE(cae) << Todo();
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado());
    EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: aterriza tras saltar por VENTANA_SALTO")) << Todo();
    EXPECT_EQ(0, Cuenta("cae tras saltar"));
    EXPECT_FLOAT_EQ(info->aterrizaje.pos[0], soldado->GetPosicion()[0]);
    EXPECT_FLOAT_EQ(0.0f, soldado->GetPosicion()[2]);
    EXPECT_EQ(1, soldado->GetPostura());
}

TEST_F(SaltoVentana, GuardadoAlDespegarYEnVueloVuelveIgualYCadaCorteFalla) {
    const char* const nombres[] = {"VENTANA_DESPEGUE", "VENTANA_VUELO"};
    for (const int caso : {0, 1}) {
        SCOPED_TRACE(nombres[caso]);
        EnLaHabitacion();
        Salta();
        ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado());
        if (caso == 1) {
            while (motor->GetEstadoPeaton() == EP_SALTO_IMPULSO_INICIO)
                Tick();
            Tick(2);
        }
        ASSERT_EQ(caso == 0 ? EP_SALTO_IMPULSO_INICIO : EP_SALTO_IMPULSO_VUELO, motor->GetEstadoPeaton());
        CompruebaGuardado(nombres[caso], [](int) {});
        EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado());
    }
}

TEST_F(SaltoVentana, HeladoEnLaFachadaCaeRectoYAterriza) {
    Pon(150.0f, 180.0f);
    Agarrate();
    motor->SubirFachada();
    Tick(20);
    const float x = soldado->GetPosicion()[0], y = soldado->GetPosicion()[1];
    ASSERT_GT(soldado->GetPosicion()[2], 25.0f);
    trazas.clear();
    motor->Congela();
    EXPECT_EQ(EP_CAIDA_HERIDO_FACHADA, motor->GetEstadoPeaton());
    EXPECT_EQ(8, soldado->GetPostura());
    int t = 0;
    for (; t < 400 && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t) {
        Tick();
        // Straight down: the plan position never changes.
        ASSERT_FLOAT_EQ(x, soldado->GetPosicion()[0]);
        ASSERT_FLOAT_EQ(y, soldado->GetPosicion()[1]);
    }
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_NEAR(0.0f, soldado->GetPosicion()[2], 0.01f);
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    EXPECT_EQ(0, frente->GetNumOcupantes());
    EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: cae herido de la fachada"));
    EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: en el suelo tras caer de la fachada")) << Todo();
}

} // namespace
