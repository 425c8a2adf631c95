// Steering on foot by a held direction: the unit walks along the heading while the direction is renewed
// each tick, turns toward a heading behind it 18 degrees a tick, slides along a wall met at a
// slant and stops against one met head on, and stops or brakes its run when the direction is let go.
#include "EntornoAndar.h"

#include "Juego/Caminos/CPasosCamino.h"

#include <bit>
#include <cmath>

namespace {

class Direccion : public EntornoAndar {
protected:
    static intptr_t Vel(float v) { return intptr_t(std::bit_cast<uint32_t>(v)); }
    // The direction held for n ticks.
    void Guia(Andante& a, float grados, int n, float velocidad = 3.5f, bool correr = false) {
        for (int i = 0; i < n; ++i) {
            a.motor->GirarEnSitio(intptr_t(GradosAAnguloMotor(grados)), Vel(velocidad), correr);
            Tick();
        }
    }
};

TEST_F(Direccion, TheUnitWalksAlongTheHeadingWhileItIsHeldAndStopsWhenLetGo) {
    Carga({"....", "...."});
    Andante& a = Pon("GUIADO", 50, 50, 0);
    Guia(a, 0.0f, 10);
    EXPECT_EQ(EP_DIRECCION, a.motor->GetEstadoPeaton());
    // Thrust of 0.8 a tick up to the 3.5 asked: 0.8, 1.6, 2.4, 3.2 and then 3.5 each tick.
    EXPECT_NEAR(50.0f + 8.0f + 6 * 3.5f, a.bicho->GetPosicion()[0], 1e-3f);
    EXPECT_NEAR(50.0f, a.bicho->GetPosicion()[1], 1e-3f);
    Tick();
    EXPECT_EQ(EP_FRENADA_DIRECCION, a.motor->GetEstadoPeaton());
    Tick();
    EXPECT_EQ(EP_LIBRE, a.motor->GetEstadoPeaton()) << "a walker stops on the tick after";
    const float x = a.bicho->GetPosicion()[0];
    Tick();
    EXPECT_FLOAT_EQ(x, a.bicho->GetPosicion()[0]);
}

TEST_F(Direccion, ABackwardHeadingTurnsEighteenDegreesATickUntilTheUnitFacesIt) {
    Carga({"....", "...."});
    Andante& a = Pon("GUIADO", 200, 100, 0);
    Guia(a, 180.0f, 1);
    EXPECT_EQ(0u - GradosAAnguloMotor(18.0f), a.bicho->GetAngulo()) << "half a turn exactly goes the negative way";
    Guia(a, 180.0f, 11);
    EXPECT_EQ(GradosAAnguloMotor(180.0f), a.bicho->GetAngulo());
    Guia(a, 180.0f, 30);
    EXPECT_LT(a.bicho->GetPosicion()[0], 200.0f);
    EXPECT_NEAR(100.0f, a.bicho->GetPosicion()[1], 40.0f);
}

TEST_F(Direccion, AWallMetAtASlantIsSlidAlongAndOneMetHeadOnStopsTheUnit) {
    Carga({"####", "...."});
    Andante& a = Pon("RASANTE", 50, 80, 0);
    Guia(a, 45.0f, 40);
    EXPECT_GT(a.bicho->GetPosicion()[0], 100.0f) << "slid east along the wall";
    EXPECT_LT(a.bicho->GetPosicion()[1], 100.0f);
    Andante& b = Pon("DE_FRENTE", 350, 80, GradosAAnguloMotor(90.0f));
    Guia(b, 90.0f, 20);
    EXPECT_LT(b.bicho->GetPosicion()[1], 100.0f);
}

TEST_F(Direccion, ARunLetGoBrakesFor25TicksWithItsSlide) {
    Carga({"........"});
    Andante& a = Pon("CORREDOR", 50, 50, 0);
    a.motor->m_modoMarcha = 2;
    Guia(a, 0.0f, 8, 7.0f, true);
    Tick();
    ASSERT_EQ(EP_FRENADA_DIRECCION, a.motor->GetEstadoPeaton());
    int frenadas = 0;
    for (const auto& p : a.animador->Log())
        frenadas += p.op == "Play" && p.valor == IndexOfAnimacion("CORRER_FRENADA");
    EXPECT_EQ(1, frenadas);
    const float x0 = a.bicho->GetPosicion()[0];
    int n = 0;
    while (a.motor->GetEstadoPeaton() == EP_FRENADA_DIRECCION && n < 40) {
        Tick();
        ++n;
    }
    EXPECT_EQ(26, n);
    // 5.27 shrinking by 0.16 a tick over 25 ticks.
    EXPECT_NEAR(25 * 5.27f - 0.16f * 300.0f, a.bicho->GetPosicion()[0] - x0, 0.05f);
}

// Steered into an auto-transfer's sector from one without, the unit is taken across once; a second
// transfer met on the far side straight after is walked over, not taken, so a held direction never
// bounces the unit back. Without the mark the second transfer would send it back to the start.
TEST_F(Direccion, AnAutoTransferSteeredIntoIsTakenOnceAndNotRightBack) {
    Carga({"..T..T.."});
    CTransferCamino ida{Celda(4, 0), {420, 50, 0}};
    CTransferCamino vuelta{Celda(0, 0), {50, 50, 0}};
    GetPasosCamino().SetTransfer(Celda(2, 0), &ida);
    GetPasosCamino().SetTransfer(Celda(5, 0), &vuelta);
    Andante& a = Pon("GUIADO", 150, 50, 0);
    int saltos = 0;
    for (int i = 0; i < 120 && a.bicho->GetPosicion()[0] < 650.0f; ++i) {
        const float x = a.bicho->GetPosicion()[0];
        Guia(a, 0.0f, 1);
        const float d = a.bicho->GetPosicion()[0] - x;
        EXPECT_GE(d, 0.0f) << "never sent back";
        saltos += d > 100.0f;
    }
    GetPasosCamino().Clear();
    EXPECT_EQ(1, saltos);
    EXPECT_EQ(Celda(6, 0), a.bicho->GetSector());
    EXPECT_EQ(EP_DIRECCION, a.motor->GetEstadoPeaton());
}

} // namespace
