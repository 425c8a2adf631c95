// The debug painter of 3D polygons and the sector geometry cache: the sort farthest first, the back
// faces, the shading, and the floor heights on both sides of a border.
#include "Depuracion/Poligonos/CListaPoligonos3D.h"
#include "Depuracion/Poligonos/CacheGeometriaSectores.h"
#include "DosSectores.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "Juego/Geometria/CSector.h"
#include "Sonido/CLienzoDebug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The plane point is the world's x, y: enough to read the painter's own steps.
CListaPoligonos3D::Proyector Plano() {
    return [](const float m[3], float p[2]) {
        p[0] = m[0];
        p[1] = m[1];
        return true;
    };
}

void Triangulo(CListaPoligonos3D& l, const float (&p)[3][3], bool ocultar, uint32_t relleno = 0xFFFFFFFFu) {
    CPoligono3D* t = l.AddPoligono(3, ocultar, 3, relleno, 0xFF800000u, false);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 3; ++i)
        for (int e = 0; e < 3; ++e)
            t->GetPunto(i)[e] = p[i][e];
}

// With the camera unturned the eye stands far down the y axis: the item farthest from it, the one of
// largest y, paints first.
TEST(PoligonosDebug, ItemsPaintFarthestFirstAndHideOnlyClearBackFaces) {
    CListaPoligonos3D l;
    l.Init(Plano(), 0, 0);
    Triangulo(l, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, true);         // c = 100: a back face
    Triangulo(l, {{0, 100, 0}, {0, 110, 0}, {10, 100, 0}}, true);    // c = -100: a front face
    Triangulo(l, {{0, -100, 0}, {10, -100, 0}, {0, -90, 0}}, false); // a back face, not culled
    Triangulo(l, {{0, 50, 0}, {2, 50, 0}, {1, 50.02f, 0}}, true);    // nearly edge-on: c = 0.04
    l.Prepare();
    EXPECT_NEAR(l.GetOjo()[1], -50000.0f, 1.0f);
    ASSERT_EQ(l.GetNum(), 4);
    const float ys[4] = {103.33f, 50.01f, 3.33f, -96.67f};
    const bool visibles[4] = {true, true, false, true};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(l.Get(i)->centro[1], ys[i], 0.01f) << i;
        EXPECT_EQ(l.Get(i)->visible, visibles[i]) << i;
    }
    CLienzoTexto lienzo;
    l.Draw(&lienzo);
    EXPECT_EQ(lienzo.m_rellenos.size(), 3u);
    EXPECT_EQ(lienzo.m_numLineas, 9);
}

// A drawable sorts by its footprint's top among the polygons and is handed, in its turn, to the
// painter the page gives; without one it is skipped.
TEST(PoligonosDebug, DrawablesSortAmongThePolygonsByTheirFootprintsTop) {
    CDibujable cilindro, poligono;
    cilindro.m_contorno.SetCilindro(5.0f, 40.0f);
    cilindro.m_pos[1] = 60.0f;
    ASSERT_EQ(poligono.m_contorno.SetPuntos(3, nullptr), 0);
    poligono.m_pos[1] = -20.0f;
    CListaPoligonos3D l;
    l.Init(Plano(), 0, 0);
    Triangulo(l, {{0, 100, 0}, {0, 110, 0}, {10, 100, 0}}, false);
    l.AddDibujable(&poligono);
    l.AddDibujable(&cilindro);
    std::vector<const CDibujable*> pintados;
    CLienzoTexto lienzo;
    l.Draw(&lienzo, [&](CDibujable* d) { pintados.push_back(d); });
    ASSERT_EQ(l.GetNum(), 3);
    EXPECT_EQ(l.Get(1)->dibujable, &cilindro);
    EXPECT_FLOAT_EQ(l.Get(1)->centro[2], 40.0f);
    EXPECT_FLOAT_EQ(l.Get(2)->centro[2], 1.0f);
    EXPECT_EQ(pintados, (std::vector<const CDibujable*>{&cilindro, &poligono}));
    EXPECT_EQ(lienzo.m_rellenos.size(), 1u);
    CLienzoTexto otro;
    l.Draw(&otro);
    EXPECT_EQ(otro.m_numLineas, 3);
}

TEST(PoligonosDebug, ShadingTakesAQuarterByFacingAndTheRestByHeight) {
    const struct {
        uint32_t canal;
        float sombra, altura;
        uint32_t esperado;
    } casos[] = {
        {0, 1.0f, 500.0f, 0},   {200, 1.0f, -200.0f, 50},  {200, 0.0f, -300.0f, 25}, {200, 1.0f, 200.0f, 200},
        {200, -1.0f, 0.0f, 75}, {255, 1.0f, 1000.0f, 254}, {100, 0.5f, 100.0f, 74},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CListaPoligonos3D::CanalSombreado(c.canal, c.sombra, c.altura), c.esperado)
            << c.canal << " " << c.sombra << " " << c.altura;
}

// A floor lit side-on near height -200 keeps about an eighth of its colour; a one-point polygon is
// neither shaded by its facing nor hidden, and only outlined.
TEST(PoligonosDebug, ShadedFillsAndShortPolygons) {
    CListaPoligonos3D l;
    l.Init(Plano(), 0, 0);
    CPoligono3D* suelo = l.AddPoligono(3, false, 3, 0xFF808080u, 0, true);
    const float p[3][3] = {{0, 0, -200}, {10, 0, -190}, {10, 10, -190}};
    for (int i = 0; i < 3; ++i)
        for (int e = 0; e < 3; ++e)
            suelo->GetPunto(i)[e] = p[i][e];
    CPoligono3D* punto = l.AddPoligono(3, true, 1, 0xFF808080u, 0xFF00FF00u, true);
    punto->GetPunto(0)[2] = -200;
    EXPECT_EQ(l.AddPoligono(3, false, 0, 0, 0, false), nullptr);
    CLienzoTexto lienzo;
    l.Draw(&lienzo);
    ASSERT_EQ(l.GetNum(), 2);
    const CPoligono3D* uno = l.Get(0)->numPuntos == 1 ? l.Get(0) : l.Get(1);
    EXPECT_TRUE(uno->visible);
    EXPECT_EQ(uno->sombra, 0.0f);
    // Only the triangle is filled; the point draws its one-dot outline.
    ASSERT_EQ(lienzo.m_rellenos.size(), 1u);
    const uint32_t c = lienzo.m_rellenos[0].color;
    EXPECT_LT(c & 0xFF, 0x80u);
    EXPECT_EQ(lienzo.m_rellenos[0].modo, 3);
    EXPECT_EQ(lienzo.m_numLineas, 3 + 1);
}

// Two squares side by side, the right one's floor a step up at its far end only; the outer borders
// have no twin and take the own heights.
TEST(PoligonosDebug, TheCacheKeepsBothSidesHeightsAndTheSectorsCircle) {
    CDosSectores d(0, 0);
    CSector(&s)[2] = d.s;
    s[0].c = 5.0f;
    s[0].ReemplazaFlags(FlagSector::PLANO);
    s[1].b = 0.5f; // the floor rises along y: 0 at y 0, 5 at y 10
    CGeometriaSector g;
    g.Init(&s[0]);
    ASSERT_EQ(g.bordes.size(), 4u);
    const CGeometriaSector::CBorde& compartido = g.bordes[1];
    EXPECT_EQ(compartido.p[0][2], 5.0f);
    EXPECT_EQ(compartido.p[1][2], 5.0f);
    EXPECT_EQ(compartido.p[2][2], 0.0f);
    EXPECT_EQ(compartido.p[3][2], 5.0f);
    const CGeometriaSector::CBorde& exterior = g.bordes[0];
    EXPECT_EQ(exterior.p[2][2], exterior.p[0][2]);
    EXPECT_EQ(exterior.p[3][2], exterior.p[1][2]);
    // The mean of the own and the neighbour's border starts; the farthest of them sets the radius.
    EXPECT_FLOAT_EQ(g.centro[0], 5.0f);
    EXPECT_FLOAT_EQ(g.centro[1], 5.0f);
    EXPECT_FLOAT_EQ(g.centro[2], 4.375f);
    EXPECT_NEAR(g.radio, std::sqrt(50.0f + 4.375f * 4.375f), 1e-4f);
}

TEST(PoligonosDebug, ZoneColoursFadeByThirdsThenDarken) {
    EXPECT_EQ(GetColorSectorDebug(0), 0xFFFF0000u);
    EXPECT_EQ(GetColorSectorDebug(4), 0xFF00BF00u);
    EXPECT_EQ(GetColorSectorDebug(8), 0xFF00007Fu);
    EXPECT_EQ(GetColorSectorDebug(10), 0xFF004000u);
    EXPECT_EQ(GetColorSectorDebug(12), 0u);
}

} // namespace
