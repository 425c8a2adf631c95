// A lamp's light cone: its ellipses by the beam's tilt, what it lights, the shadow it casts, and the
// world's list of cones by name.
#include "Juego/Mundo/CConoLuz.h"

#include "../FlujoPrueba.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Cono : CConoLuz {
    Cono(const float inicio[3], const float fin[3], float ancho) {
        Init("LAMPARA", true);
        SetGeometria(0, inicio, fin, ancho);
    }
};

} // namespace

TEST(ConoLuz, TheEllipseFollowsTheBeamsTilt) {
    // Straight down from 100 up: k = 4 (1 - 100/101), a near circle round the end point.
    const float arriba[3] = {0, 0, 100}, abajo[3] = {0, 0, 0};
    Cono vertical(arriba, abajo, 25);
    const float k = 4.0f * (1.0f - 100.0f / 101.0f);
    EXPECT_NEAR(vertical.GetA(), 25.0f + k * 12.5f, 1e-4);
    EXPECT_FLOAT_EQ(vertical.GetB(), 25.0f);
    EXPECT_FLOAT_EQ(vertical.GetA2(), vertical.GetA() + 40.0f);
    // A level beam: a = 3 x width, the near vertex at the end point minus the width.
    const float lampara[3] = {0, 0, 40}, lejos[3] = {200, 0, 40};
    Cono nivel(lampara, lejos, 25);
    EXPECT_FLOAT_EQ(nivel.GetA(), 75.0f);
    EXPECT_NEAR(nivel.GetCentro()[0] - nivel.GetA(), 200.0f - 25.0f, 1e-3);
    EXPECT_NEAR(nivel.GetCentro()[1], 0.0f, 1e-4);
}

TEST(ConoLuz, LightsTheFloorAroundItsEndButNothingAboveTheLamp) {
    const float lampara[3] = {0, 0, 40}, fin[3] = {150, 0, 0};
    Cono c(lampara, fin, 25);
    const struct {
        float p[3];
        bool dentro, exterior;
    } casos[] = {
        {{150, 0, 0}, true, true},   // the end point
        {{150, 20, 0}, true, true},  // across the beam, within the width
        {{150, 45, 0}, false, true}, // in the outer ring only
        {{150, 90, 0}, false, false},
        {{0, 0, 0}, false, false},    // under the lamp
        {{150, 0, 41}, false, false}, // above the lamp
    };
    for (const auto& k : casos) {
        EXPECT_EQ(c.ContienePunto(k.p), k.dentro) << k.p[0] << " " << k.p[1] << " " << k.p[2];
        EXPECT_EQ(c.ContienePuntoExterior(k.p), k.exterior) << k.p[0] << " " << k.p[1] << " " << k.p[2];
    }
}

TEST(ConoLuz, TheShadowPointsAwayFromTheLampAndIsNeverLongerThanTwo) {
    const float lampara[3] = {0, 0, 40}, fin[3] = {150, 0, 0};
    Cono c(lampara, fin, 25);
    float angulo, largo;
    const float lejos[3] = {0, 100, 0};
    c.CalculaSombra(lejos, &angulo, &largo, false);
    EXPECT_NEAR(angulo, 90.0f, 1e-3);
    EXPECT_NEAR(largo, 25.0f / 40.0f, 1e-5);
    // A lamp at the position's height: length 2.
    const float alto[3] = {100, 0, 40};
    c.CalculaSombra(alto, &angulo, &largo, false);
    EXPECT_FLOAT_EQ(largo, 2.0f);
    const float casi[3] = {25, 0, 39.99f};
    c.CalculaSombra(casi, &angulo, &largo, false);
    EXPECT_LE(largo, 2.0f);
    // In the ring, the scenario's own shadow takes over toward the ring's edge.
    const float anillo[3] = {150, 60, 0};
    ASSERT_TRUE(c.ContienePuntoExterior(anillo));
    ASSERT_FALSE(c.ContienePunto(anillo));
    float solo, mezcla;
    c.CalculaSombra(anillo, &solo, &largo, false);
    c.CalculaSombra(anillo, &mezcla, &largo, true, -90.0f, 1.0f);
    EXPECT_LT(mezcla, solo);
}

TEST(ConoLuz, ANameIsKeptToThirtyOneCharactersAndAnInitWithoutOneClearsTheCone) {
    CConoLuz c;
    c.Init("UN_NOMBRE_DE_LAMPARA_MUCHO_MAS_LARGO_QUE_TREINTA_Y_UNO", true);
    EXPECT_TRUE(c.IsInit());
    EXPECT_EQ(std::string(c.GetNombre()).size(), 31u);
    c.SetVisible(true);
    EXPECT_TRUE(c.IsVisible());
    c.Init(nullptr, true);
    EXPECT_FALSE(c.IsInit());
    EXPECT_FALSE(c.IsVisible()) << "an inactive cone shows nothing";
}

TEST(ConoLuz, TheOutlinesFollowTheBeamWhenItMoves) {
    const float lampara[3] = {0, 0, 40}, fin[3] = {150, 0, 0};
    Cono c(lampara, fin, 25);
    float interior[20][3], exterior[20][3];
    const auto comprueba = [&](const char* donde) {
        c.GetContorno(false, interior);
        c.GetContorno(true, exterior);
        for (int i = 0; i < 20; ++i) {
            // The inner outline lies inside the outer ellipse; both at the end point's height.
            EXPECT_TRUE(c.ContienePuntoExterior(interior[i])) << donde << " " << i;
            EXPECT_FLOAT_EQ(interior[i][2], c.GetFin()[2]);
            EXPECT_FLOAT_EQ(exterior[i][2], c.GetFin()[2]);
        }
        // The far vertex of the inner ellipse, a along the beam from the centre.
        const float* m = c.GetCentro();
        EXPECT_NEAR(std::hypot(interior[0][0] - m[0], interior[0][1] - m[1]), c.GetA(), 1e-3) << donde;
    };
    comprueba("first place");
    const float otro[3] = {0, 150, 10};
    c.SetFin(otro);
    comprueba("moved");
    EXPECT_NEAR(interior[5][2], 10.0f, 1e-6) << "the outline moved with the end point";
}

// A saved cone: the fields after the initialised byte up to the name (119 bytes), the owner's name and
// the drawn word; read back it answers as the cone it was. A scenario out of the world's range, a name
// without its end or a cut stream does not load.
TEST(ConoLuz, ASavedConeReadsBackAsItWasAndABadOneDoesNot) {
    const float lampara[3] = {10, 20, 40}, fin[3] = {150, 60, 0};
    Cono a(lampara, fin, 25);
    a.SetVisible(true);
    a.GetA(); // the ellipse worked out, as the world's tick leaves it
    CFlujoPrueba escrito;
    ASSERT_EQ(a.Serialize(1, &escrito, 2), 0);
    const std::vector<uint8_t> bytes = escrito.Datos();
    ASSERT_GT(bytes.size(), 119u + 4u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[87])), "LAMPARA");
    CConoLuz b;
    CFlujoPrueba leido(bytes);
    ASSERT_EQ(b.Serialize(0, &leido, 2), 0);
    EXPECT_EQ(leido.Quedan(), 0u);
    EXPECT_TRUE(b.IsInit() && b.IsVisible());
    EXPECT_STREQ(b.GetNombre(), "LAMPARA");
    EXPECT_FLOAT_EQ(b.GetA(), a.GetA());
    for (const float* p : {fin, lampara}) {
        float x[3] = {p[0], p[1], 0};
        EXPECT_EQ(b.ContienePunto(x), a.ContienePunto(x));
    }
    CFlujoPrueba otra;
    ASSERT_EQ(b.Serialize(1, &otra, 2), 0);
    EXPECT_EQ(otra.Datos(), bytes);

    auto mal = [&](std::vector<uint8_t> v, const char* que) {
        CConoLuz c;
        CFlujoPrueba f(std::move(v));
        EXPECT_NE(c.Serialize(0, &f, 2), 0) << que;
        EXPECT_FALSE(c.IsInit()) << que;
    };
    std::vector<uint8_t> v = bytes;
    v[3] = 2; // scenario 2 of a world of two
    mal(v, "scenario");
    v = bytes;
    std::fill(v.begin() + 87, v.begin() + 119, uint8_t('A'));
    mal(v, "name without its end");
    mal(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), "cut short");
}
