// The village's soldier on the house's climbable walls, on his own engine: taking hold at the foot of the
// front, climbing to the gutter, climbing down and dropping, stepping sideways round the east corner onto
// the east wall, letting go from high up; the refusals that leave him where he stood; and a record saved
// on the wall or in the corner turn that writes back byte for byte, goes on alike and fails on every cut.
#include "../../FlujoPrueba.h"
#include "EntornoPueblo.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

class Fachada : public EntornoPueblo {};

TEST_F(Fachada, SeAgarraAlPieYCuelgaDelanteDelMuro) {
    trazas.clear();
    motor->StartFachadaA(reinterpret_cast<intptr_t>(frente));
    EXPECT_EQ(EP_GIRO_A_FACHADA, motor->GetEstadoPeaton());
    // Taken to the foot point: straight in front of him, 12 out of the wall.
    EXPECT_NEAR(150.0f, soldado->GetPosicion()[0], 0.01f);
    EXPECT_NEAR(188.0f, soldado->GetPosicion()[1], 0.01f);
    Hasta(400);
    ASSERT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(EP_QUIETO_FACHADA, motor->GetEstadoPeaton());
    EXPECT_EQ(TEP_FACHADA, motor->GetTipoEstado());
    EXPECT_EQ(37, soldado->GetPostura());
    EXPECT_EQ(frente, motor->GetFachada());
    EXPECT_EQ(frente->GetAnguloFrente(), soldado->GetAngulo());
    ASSERT_EQ(1, frente->GetNumOcupantes());
    EXPECT_EQ(soldado, frente->GetOcupantes()[0]);
    EXPECT_NEAR(21.32f, soldado->GetPosicion()[2], 0.01f);
    EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: colgado de la fachada")) << Todo();
}

TEST_F(Fachada, SubeHastaElCanalonYBajaHastaSoltarseEnElSuelo) {
    Agarrate();
    motor->SubirFachada();
    ASSERT_EQ(EP_SUBIR_A_ELEMENTO, motor->GetEstadoPeaton()) << Todo();
    Hasta(400);
    ASSERT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(EP_SUJETO_A_CANALON, motor->GetEstadoPeaton());
    EXPECT_EQ(22, soldado->GetPostura());
    EXPECT_GT(soldado->GetPosicion()[2], 60.0f);
    // Back onto the wall, down to its foot and off it.
    motor->VuelveDeCanalon();
    EXPECT_EQ(EP_QUIETO_FACHADA, motor->GetEstadoPeaton());
    trazas.clear();
    motor->BajarFachada();
    ASSERT_EQ(EP_BAJAR_FACHADA, motor->GetEstadoPeaton()) << Todo();
    Hasta(600);
    ASSERT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    EXPECT_EQ(1, soldado->GetPostura());
    EXPECT_NEAR(0.0f, soldado->GetPosicion()[2], 0.01f);
    EXPECT_EQ(nullptr, motor->GetFachada());
    EXPECT_EQ(0, frente->GetNumOcupantes());
    EXPECT_EQ(1, Cuenta("PEATON SOLDADO_1: en el suelo tras soltarse de la fachada")) << Todo();
}

TEST_F(Fachada, SeSueltaDesdeArribaYCaeAlSuelo) {
    Agarrate();
    Pad(true, true, 40);
    const float alto = soldado->GetPosicion()[2];
    ASSERT_GT(alto, 40.0f);
    EXPECT_EQ(0, motor->SalirFachada());
    EXPECT_EQ(EP_SALTO_DESDE_FACHADA, motor->GetEstadoPeaton());
    EXPECT_EQ(8, soldado->GetPostura());
    Hasta(300);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    EXPECT_NEAR(0.0f, soldado->GetPosicion()[2], 0.01f);
    EXPECT_NEAR(188.0f, soldado->GetPosicion()[1], 0.01f);
}

// From the flat roof behind the front's top, over the stretch that gives onto it: he turns to the wall and
// lowers himself onto it, hanging 12 out of the wall below the edge; a bare top gives no hold.
TEST_F(Fachada, DesdeElTejadoSeDescuelgaSobreElFrente) {
    CMundo* mundo = GetMundo();
    const int32_t e = mundo->GetNumEscenario("PUEBLO");
    const float tejado[3] = {175.0f, 230.0f, 120.0f};
    soldado->SetPosicionYSector(e, tejado, mundo->GetSectorBajo(e, tejado));
    soldado->SetAngulo(0);
    Tick(2);
    trazas.clear();
    motor->StartFachadaDesdeArriba(reinterpret_cast<intptr_t>(frente));
    ASSERT_EQ(EP_GIRO_A_FACHADA_ARRIBA, motor->GetEstadoPeaton()) << Todo();
    int t = 0;
    while (t++ < 100 && motor->GetEstadoPeaton() == EP_GIRO_A_FACHADA_ARRIBA)
        Tick();
    ASSERT_EQ(EP_PEGARSE_FACHADA_ARRIBA, motor->GetEstadoPeaton()) << Todo();
    EXPECT_EQ(TEP_FACHADA, motor->GetTipoEstado());
    EXPECT_EQ(1, frente->GetNumOcupantes());
    Hasta(400);
    ASSERT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(EP_QUIETO_FACHADA, motor->GetEstadoPeaton());
    EXPECT_EQ(37, soldado->GetPostura());
    EXPECT_EQ(frente, motor->GetFachada());
    EXPECT_EQ(frente->GetAnguloFrente(), soldado->GetAngulo());
    EXPECT_NEAR(175.0f, soldado->GetPosicion()[0], 0.01f);
    EXPECT_NEAR(188.0f, soldado->GetPosicion()[1], 0.01f);
    EXPECT_NEAR(120.0f - 54.0f, soldado->GetPosicion()[2], 0.01f);
    // From there he climbs down to the street like any climber.
    motor->BajarFachada();
    Hasta(600);
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado()) << Todo();
    EXPECT_NEAR(0.0f, soldado->GetPosicion()[2], 0.01f);
    // The east wall's top carries nothing: no hold from above, and he stays where he stands.
    const float antes[2] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1]};
    motor->StartFachadaDesdeArriba(reinterpret_cast<intptr_t>(lado));
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
    EXPECT_EQ(0, lado->GetNumOcupantes());
    EXPECT_NEAR(antes[0], soldado->GetPosicion()[0], 0.01f);
    EXPECT_NEAR(antes[1], soldado->GetPosicion()[1], 0.01f);
}

// With no floor to stand on under him he jumps away from the wall: straight out first, then along it to
// the right, then to the left; with none of the three he keeps hold.
TEST_F(Fachada, SinSueloDebajoSaltaLejosDelMuroOSigueColgado) {
    CMundo* mundo = GetMundo();
    const int32_t e = mundo->GetNumEscenario("PUEBLO");
    auto calle = [&](float x) {
        const float p[3] = {x, 150.0f, 0.0f};
        return mundo->GetSectorBajo(e, p);
    };
    CSector* bajo = calle(150.0f);
    CSector* izquierda = calle(50.0f);
    CSector* derecha = calle(250.0f);
    ASSERT_TRUE(bajo && izquierda && derecha && bajo != derecha && bajo != izquierda);
    Agarrate();
    Pad(true, true, 20);
    bajo->ClearFlags(FlagSector::TRANSITABLE);
    trazas.clear();
    EXPECT_EQ(0, motor->SalirFachada()) << Todo();
    EXPECT_EQ(EP_SOLTAR_CABLE, motor->GetEstadoPeaton());
    EXPECT_EQ(nullptr, motor->GetFachada());
    EXPECT_EQ(0, frente->GetNumOcupantes());
    Hasta(200);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(TEP_LIBRE, motor->GetTipoEstado());
    EXPECT_EQ(derecha, soldado->GetSector()) << "straight out lies on the same cut-off street";
    EXPECT_NEAR(230.0f, soldado->GetPosicion()[0], 0.5f);
    EXPECT_NEAR(188.0f, soldado->GetPosicion()[1], 0.5f);
    EXPECT_NEAR(0.0f, soldado->GetPosicion()[2], 0.01f);
    // Back on the wall with the street on both sides cut off too: nowhere to land.
    Pon(150.0f, 180.0f);
    bajo->SetFlags(FlagSector::TRANSITABLE);
    Agarrate();
    Pad(true, true, 20);
    for (CSector* s : {bajo, izquierda, derecha})
        s->ClearFlags(FlagSector::TRANSITABLE);
    EXPECT_EQ(1, motor->SalirFachada());
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
    EXPECT_EQ(frente, motor->GetFachada());
    EXPECT_EQ(TEP_FACHADA, motor->GetTipoEstado());
    for (CSector* s : {bajo, izquierda, derecha})
        s->SetFlags(FlagSector::TRANSITABLE);
}

TEST_F(Fachada, DoblaLaEsquinaHaciaElMuroEste) {
    Pon(285.0f, 180.0f);
    Agarrate();
    trazas.clear();
    int ticks = 0;
    while (ticks++ < 200 && motor->GetEstadoPeaton() != EP_CAMBIO_FACHADA && motor->GetFachada() == frente) {
        motor->MoverFachadaC(0, 1);
        Tick();
    }
    ASSERT_EQ(EP_CAMBIO_FACHADA, motor->GetEstadoPeaton()) << Todo();
    EXPECT_EQ(36, soldado->GetPostura());
    Hasta(200);
    Tick();
    ASSERT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
    EXPECT_EQ(EP_QUIETO_FACHADA, motor->GetEstadoPeaton());
    EXPECT_EQ(lado, motor->GetFachada());
    EXPECT_EQ(lado->GetAnguloFrente(), soldado->GetAngulo());
    EXPECT_EQ(0, frente->GetNumOcupantes());
    EXPECT_EQ(1, lado->GetNumOcupantes());
    // Out of the east wall, on the square.
    EXPECT_NEAR(312.0f, soldado->GetPosicion()[0], 0.5f);
    EXPECT_EQ(1, Cuenta("en la fachada 2 tras la esquina")) << Todo();
}

TEST_F(Fachada, LasOrdenesSinSitioFallanYLoDejanDondeEstaba) {
    const float antes[3] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1], soldado->GetPosicion()[2]};
    struct Caso {
        const char* nombre;
        std::function<void()> orden;
    };
    const Caso casos[] = {
        {"subir sin fachada", [&] { motor->SubirFachada(); }},
        {"bajar sin fachada", [&] { motor->BajarFachada(); }},
        {"soltarse sin fachada", [&] { EXPECT_EQ(1, motor->SalirFachada()); }},
        {"ventana sin fachada", [&] { motor->EntrarVentanaFachada(reinterpret_cast<intptr_t>(Bicho("VENTANA_BAJA_1"))); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.orden();
        EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
        EXPECT_NE(TEP_FACHADA, motor->GetTipoEstado());
        Tick();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(antes[i], soldado->GetPosicion()[i], 0.01f);
    }
    // A facade whose map never built has no foot: refused before the unit moves.
    CInfoFachada hueca;
    motor->StartFachadaA(reinterpret_cast<intptr_t>(&hueca));
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
    EXPECT_NEAR(antes[1], soldado->GetPosicion()[1], 0.01f);
    // No facade at all changes nothing.
    motor->StartFachadaA(0);
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
    // On the wall, a window that lets nobody in is refused and he keeps hanging.
    Agarrate();
    motor->EntrarVentanaFachada(reinterpret_cast<intptr_t>(Bicho("VENTANA_BAJA_1")));
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, motor->GetEstado());
    EXPECT_EQ(TEP_FACHADA, motor->GetTipoEstado());
    EXPECT_EQ(frente, motor->GetFachada());
}

TEST_F(Fachada, GuardadoEnElMuroYEnLaEsquinaVuelveIgualYCadaCorteFalla) {
    enum { COLGADO, SUBIENDO, ESQUINA };
    const char* const nombres[] = {"FACHADA_COLGADO", "FACHADA_SUBIENDO", "FACHADA_ESQUINA"};
    for (const int caso : {COLGADO, SUBIENDO, ESQUINA}) {
        SCOPED_TRACE(nombres[caso]);
        Pon(caso == ESQUINA ? 285.0f : 150.0f, 180.0f);
        Agarrate();
        if (caso == SUBIENDO) {
            motor->SubirFachada();
            Tick(10);
            ASSERT_EQ(EP_SUBIR_A_ELEMENTO, motor->GetEstadoPeaton());
        } else if (caso == ESQUINA) {
            for (int i = 0; i < 200 && motor->GetEstadoPeaton() != EP_CAMBIO_FACHADA; ++i) {
                motor->MoverFachadaC(0, 1);
                Tick();
            }
            ASSERT_EQ(EP_CAMBIO_FACHADA, motor->GetEstadoPeaton());
            Tick(2);
        }
        CompruebaGuardado(nombres[caso], [&](int t) {
            if (caso == COLGADO && t < 30) motor->MoverFachadaC(1, 1);
        });
        if (caso == ESQUINA) {
            EXPECT_EQ(lado, motor->GetFachada());
        }
        if (caso == SUBIENDO) {
            EXPECT_EQ(EP_SUJETO_A_CANALON, motor->GetEstadoPeaton());
        }
        // Off the wall for the next case.
        motor->SalirFachada();
        Hasta(300);
    }
}

} // namespace
