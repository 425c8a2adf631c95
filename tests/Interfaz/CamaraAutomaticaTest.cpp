// The automatic camera's eased steps: durations by the turn, angles that wrap, the zoom's small steps,
// the centre reaching its projected target, and its saved layout.
#include "Interfaz/Visor/CCamaraAutomatica.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "../Juego/FlujoPrueba.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CamaraAutomatica, TheDurationIsAFifthOfTheFoldedTurnBetweenTenAndThirty) {
    struct Caso {
        float zona, actual;
        int32_t pasos;
    };
    for (const Caso& c : {Caso{25, 0, 10}, Caso{200, 0, 10}, Caso{120, 0, 24}, Caso{0, -160, 30},
                          Caso{-170, 170, 10}, Caso{179, 0, 30}})
        EXPECT_EQ(CCamaraAutomatica::GetDuracion(c.zona, c.actual), c.pasos) << c.zona << " " << c.actual;
}

TEST(CamaraAutomatica, ARotationTurnsTheShortWayAndEndsOnItsTarget) {
    CAnimadorValor a;
    a.giro = true;
    a.Start(-170.0f, 10);
    float v = 170.0f, recorrido = 0;
    for (int i = 0; i < 40 && !a.hecho; ++i) {
        a.Update(v);
        recorrido += PliegaGrados(a.salida - v);
        v = a.salida;
    }
    EXPECT_TRUE(a.hecho);
    EXPECT_NEAR(recorrido, 20.0f, 0.5f) << "through 180, not back through 0";
    EXPECT_NEAR(PliegaGrados(v + 170.0f), 0.0f, 0.5f);
}

TEST(CamaraAutomatica, TheZoomReachesATargetCloserThanItsMinimumSpeedInOneStep) {
    CAnimadorValor z;
    z.rapidezMinima = 0.006f;
    z.Start(1.004f, 10);
    z.Update(1.0f);
    EXPECT_FLOAT_EQ(z.salida, 1.004f);
    // A far target is approached without overshooting, and speeds up by at most a third per step.
    CAnimadorValor g;
    g.Start(100.0f, 10);
    float v = 0, antes = 0;
    for (int i = 0; i < 60 && !g.hecho; ++i) {
        g.Update(v);
        EXPECT_LE(g.salida, 100.0f);
        EXPECT_LE(std::fabs(g.velocidad - antes), g.aceleracion + 1e-4f);
        antes = g.velocidad;
        v = g.salida;
    }
    EXPECT_TRUE(g.hecho);
    EXPECT_NEAR(v, 100.0f, 1.0f);
}

TEST(CamaraAutomatica, TheCentreReachesItsProjectedTargetAndWithoutAZoneTheCameraStops) {
    CProyeccionCamara p;
    const float origen[3] = {0, 0, 0};
    p.Init(0, 0x1C71C71C, origen);
    CAnimadorPosicion c;
    const float objetivo[3] = {300, 200, 0};
    float pantalla[3];
    p.TransformPunto2D(pantalla, objetivo);
    c.Start(objetivo, 12);
    float centro[2] = {0, 0};
    // The value animators end the animation; the centre is not waited for, it only closes in.
    for (int i = 0; i < 30; ++i) {
        c.Update(centro, p);
        centro[0] = c.actual[0];
        centro[1] = c.actual[1];
    }
    EXPECT_NEAR(centro[0], pantalla[0], 2.0f);
    EXPECT_NEAR(centro[1], pantalla[1], 2.0f);

    CCamaraAutomatica a;
    a.Init();
    const float pos[3] = {};
    EXPECT_FALSE(a.Start(pos, nullptr, 0, nullptr, {}, p)) << "no location";
    EXPECT_FALSE(a.IsActiva());
    EXPECT_FALSE(a.Start(pos, reinterpret_cast<CSector*>(64), 0, nullptr, {}, p)) << "no zones";
    EXPECT_FALSE(a.IsActiva());
}

TEST(CamaraAutomatica, TheSavedFormIs224BytesAndRoundTrips) {
    CCamaraAutomatica a, b;
    a.Init();
    CFlujoPrueba escrito;
    ASSERT_EQ(a.Serialize(1, &escrito), 0);
    EXPECT_EQ(escrito.Datos().size(), 224u);
    EXPECT_EQ(escrito.Datos()[0], 1) << "enabled";
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(b.Serialize(0, &lectura), 0);
    EXPECT_TRUE(b.IsHabilitada());
    EXPECT_TRUE(b.GetGiro().giro);
    EXPECT_FALSE(b.GetZoom().giro);
    EXPECT_FLOAT_EQ(b.GetZoom().rapidezMinima, 0.006f);
    std::vector<uint8_t> nan = escrito.Datos();
    for (int k = 0; k < 4; ++k)
        nan[20 + 4 + k] = 0xFF; // the rotation's target, after the head and the location
    CFlujoPrueba malo(nan);
    EXPECT_NE(b.Serialize(0, &malo), 0);
}

} // namespace
