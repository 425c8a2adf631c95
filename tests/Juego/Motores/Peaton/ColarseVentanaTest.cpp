// The demo soldier squeezing through the house window on his own engine: placed at the window, put at
// its far point facing through it and standing there; a unit in the way of the landing fails the move
// and leaves him where the window put him; a record saved in either half of the squeeze writes back
// byte for byte, goes on alike and fails on every cut.
#include "../../FlujoPrueba.h"
#include "../../Intendencia/EntornoGuion.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"

#include <string>
#include <vector>

namespace {

class ColarseVentana : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        ASSERT_TRUE(CargaDemo());
        soldado = Bicho("SOLDADO_1");
        ventana = Bicho("VENTANA_CASA");
        ASSERT_TRUE(soldado && ventana);
        motor = dynamic_cast<MotorPeaton*>(soldado->GetMotor());
        info = GetInfoVentana(ventana);
        ASSERT_TRUE(motor && info);
        info->colarse = 1;
        Coloca("SOLDADO_1", ventana->GetPosicion()[0], ventana->GetPosicion()[1] - 20.0f, 0.0f);
        Tick(2);
    }
    std::string Todo() const {
        std::string t;
        for (const std::string& l : trazas)
            t += l + "\n";
        return t;
    }
    int Hasta(int max) {
        int t = 0;
        for (; t < max && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t)
            Tick();
        return t;
    }
    CBicho* soldado = nullptr;
    CBicho* ventana = nullptr;
    MotorPeaton* motor = nullptr;
    CInfoVentana* info = nullptr;
};

TEST_F(ColarseVentana, SeColocaEnLaVentanaYQuedaDePieAlOtroLado) {
    trazas.clear();
    motor->ColarsePorVentana(reinterpret_cast<intptr_t>(ventana));
    ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
    EXPECT_EQ(EP_COLARSE_VENTANA_T1, motor->GetEstadoPeaton());
    EXPECT_EQ(21, soldado->GetPostura());
    EXPECT_FLOAT_EQ(ventana->GetPosicion()[0], soldado->GetPosicion()[0]);
    EXPECT_FLOAT_EQ(ventana->GetPosicion()[1], soldado->GetPosicion()[1]);
    EXPECT_EQ(ventana->GetAngulo() + 0x80000000u, soldado->GetAngulo());
    Hasta(400);
    ASSERT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    EXPECT_EQ(1, soldado->GetPostura());
    EXPECT_FLOAT_EQ(info->posicion.pos[0], soldado->GetPosicion()[0]);
    EXPECT_FLOAT_EQ(info->posicion.pos[1], soldado->GetPosicion()[1]);
    EXPECT_EQ(info->posicion.sector, soldado->GetSector());
    EXPECT_EQ(info->anguloVentana, soldado->GetAngulo());
    EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: se cuela por VENTANA_CASA"));
    EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: al otro lado de VENTANA_CASA")) << Todo();
    // The engine takes the next order.
    const float p[3] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1] + 5.0f, soldado->GetPosicion()[2]};
    motor->GoToPunto(p, 2.0f, 0);
    EXPECT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
}

TEST_F(ColarseVentana, SinVentanaQueAdmitaFallaSinMoverse) {
    const float antes[2] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1]};
    info->colarse = 0;
    for (CBicho* falsa : {ventana, soldado, static_cast<CBicho*>(nullptr)}) {
        motor->ColarsePorVentana(reinterpret_cast<intptr_t>(falsa));
        EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
        Tick();
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(antes[i], soldado->GetPosicion()[i], 0.01f);
    }
}

TEST_F(ColarseVentana, UnaLlegadaProhibidaLoDejaEnLaVentana) {
    // The far point's floor is for small units only, and the soldier is none: the landing is refused.
    const float* q = info->posicion.pos;
    CSector* s = info->posicion.sector;
    trazas.clear();
    motor->ColarsePorVentana(reinterpret_cast<intptr_t>(ventana));
    s->SetFlags(FlagSector::SOLO_CANIJOS);
    Hasta(400);
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado()) << Todo();
    EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: no puede bajar tras VENTANA_CASA")) << Todo();
    EXPECT_EQ(0, Cuenta("al otro lado de VENTANA_CASA"));
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    EXPECT_NE(21, soldado->GetPostura());
    Tick(5);
    EXPECT_NEAR(q[0], soldado->GetPosicion()[0], 0.01f);
    EXPECT_NEAR(q[1], soldado->GetPosicion()[1], 0.01f);
}

TEST_F(ColarseVentana, GuardadoAMitadVuelveIgualYCadaCorteFalla) {
    for (const int antes : {1, 0}) {
        SCOPED_TRACE(antes);
        motor->ColarsePorVentana(reinterpret_cast<intptr_t>(ventana));
        ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado());
        // In the first half, or the tick the unit was put at the far point.
        while (motor->GetEstadoPeaton() == EP_COLARSE_VENTANA_T1 && antes == 0)
            Tick();
        Tick(antes);
        const int32_t estado = motor->GetEstadoPeaton();
        ASSERT_TRUE(estado == EP_COLARSE_VENTANA_T1 || estado == EP_COLARSE_VENTANA_T2);
        CFlujoPrueba escrito;
        ASSERT_EQ(0, motor->Serialize(1, &escrito));
        const std::vector<uint8_t> bytes = escrito.Datos();
        for (size_t n = 0; n < bytes.size(); n += 1 + bytes.size() / 97) {
            CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
            EXPECT_NE(0, motor->Serialize(0, &corto)) << n;
        }
        CFlujoPrueba lectura(bytes);
        ASSERT_EQ(0, motor->Serialize(0, &lectura));
        motor->RestauraTrasCarga();
        EXPECT_EQ(0u, lectura.Quedan());
        CFlujoPrueba reescrito;
        ASSERT_EQ(0, motor->Serialize(1, &reescrito));
        EXPECT_EQ(bytes, reescrito.Datos());
        EXPECT_EQ(estado, motor->GetEstadoPeaton());
        trazas.clear();
        Hasta(400);
        EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
        EXPECT_FLOAT_EQ(info->posicion.pos[0], soldado->GetPosicion()[0]);
        EXPECT_FLOAT_EQ(info->posicion.pos[1], soldado->GetPosicion()[1]);
        // Back to this side for the next case.
        Coloca("SOLDADO_1", ventana->GetPosicion()[0], ventana->GetPosicion()[1] - 20.0f, 0.0f);
        Tick(2);
    }
}

} // namespace
