/*
 * Checks the polygon types and the free geometry functions on small shapes whose answers can be
 * worked out by hand. Plano, Fijo and Aristas build the same outline in three representations, so
 * one table of cases can be run against them and against the plain point array. The tests go on to
 * orientation, storage, cutting by a segment, overlap and transformation. Quadratic roots and
 * circle crossings close the file.
 */
#include "utils/Geometria/CPoligono2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Puntos = std::vector<CPunto2D>;

// With y pointing up, this square runs counterclockwise and the next one is the same square run
// clockwise.
const Puntos CUADRADO = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const Puntos CUADRADO_HORARIO = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
const Puntos DIAMANTE = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

CPoligono2D Plano(const Puntos& p) {
    CPoligono2D r;
    r.Resize(int32_t(p.size()));
    for (size_t i = 0; i < p.size(); ++i)
        r[int32_t(i)] = p[i];
    return r;
}
CPoligono2DFijo Fijo(const Puntos& p) {
    CPoligono2DFijo r;
    r.Resize(int32_t(p.size()));
    for (size_t i = 0; i < p.size(); ++i)
        r[int32_t(i)] = p[i];
    return r;
}
// The three edge coefficients start at zero and Prepare works them out, so it must run after the
// points are in. It also drops repeated points, so the result can have fewer points than p.
CPoligonoAristas Aristas(const Puntos& p) {
    CPoligonoAristas r;
    r.Resize(int32_t(p.size()));
    for (size_t i = 0; i < p.size(); ++i)
        r[int32_t(i)] = {p[i].x, p[i].y, 0, 0, 0};
    r.Prepare();
    return r;
}

} // namespace

TEST(Poligono, InsideTestsAgreeOverATableOfCases) {
    struct Caso {
        const Puntos* poligono;
        CPunto2D punto;
        bool dentro;
    };
    // The diamond cases put the point level with a vertex, where counting crossings is easy to get
    // wrong. At y = 0 the outline passes through (1,0), which must count as one crossing, not two.
    // At y = -1 the two edges turn back at (0,-1), so they must not add up to a single crossing.
    const Caso casos[] = {
        {&CUADRADO, {0.5f, 0.5f}, true},
        {&CUADRADO, {2, 0.5f}, false},
        {&CUADRADO, {-1, 0.5f}, false},
        {&CUADRADO_HORARIO, {0.5f, 0.5f}, true},
        {&CUADRADO_HORARIO, {2, 0.5f}, false},
        {&DIAMANTE, {-0.5f, 0}, true}, // level with vertices the outline passes straight through
        {&DIAMANTE, {1.5f, 0}, false},
        {&DIAMANTE, {-0.5f, -1}, false}, // level with a turning vertex
        {&DIAMANTE, {-0.5f, 1}, false},
    };
    for (const Caso& c : casos) {
        const Puntos& p = *c.poligono;
        SCOPED_TRACE(testing::Message() << c.punto.x << "," << c.punto.y);
        EXPECT_EQ(Plano(p).IsPuntoDentro(c.punto.x, c.punto.y), c.dentro);
        EXPECT_EQ(Fijo(p).IsPuntoDentro(c.punto.x, c.punto.y), c.dentro);
        EXPECT_EQ(Aristas(p).IsPuntoDentro(c.punto.x, c.punto.y), c.dentro);
        EXPECT_EQ(IsPuntoEnPoligono(p.data(), int32_t(p.size()), c.punto.x, c.punto.y), c.dentro);
    }
    // The winding test also takes points on the outline.
    for (CPunto2D borde : {CPunto2D{0, 0.5f}, CPunto2D{1, 1}, CPunto2D{0.5f, 0}}) {
        EXPECT_TRUE(IsPuntoEnPoligono(CUADRADO.data(), 4, borde.x, borde.y));
        EXPECT_TRUE(IsPuntoEnPoligono(CUADRADO_HORARIO.data(), 4, borde.x, borde.y));
    }
    // A non-convex outline: an L whose notch is outside.
    const Puntos ele = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_TRUE(IsPuntoEnPoligono(ele.data(), 6, 0.5f, 1.5f));
    // The point lies within the bounding box of the L but in its notch, while (0.5, 1.5) above is
    // in the upright arm.
    EXPECT_FALSE(IsPuntoEnPoligono(ele.data(), 6, 1.5f, 1.5f));
    EXPECT_FALSE(Plano(ele).IsPuntoDentro(1.5f, 1.5f));
    // Empty polygons hold nothing.
    EXPECT_FALSE(CPoligono2D().IsPuntoDentro(0, 0));
    EXPECT_FALSE(CPoligonoAristas().IsPuntoDentro(0, 0));
    // A null array is accepted when the count is zero.
    EXPECT_FALSE(IsPuntoEnPoligono(nullptr, 0, 0, 0));
}

TEST(Poligono, OrientationAndItsFix) {
    // The sign gives the direction: 1 for counterclockwise and -1 for clockwise. Zero means there
    // is no single direction: the points are collinear, fewer than three, or turn both ways, as
    // the L does at (1,1).
    EXPECT_FLOAT_EQ(GetOrientacionConvexo(CUADRADO.data(), 4), 1);
    EXPECT_FLOAT_EQ(GetOrientacionConvexo(CUADRADO_HORARIO.data(), 4), -1);
    const Puntos linea = {{0, 0}, {1, 1}, {2, 2}};
    const Puntos ele = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_EQ(GetOrientacionConvexo(linea.data(), 3), 0);
    EXPECT_EQ(GetOrientacionConvexo(ele.data(), 6), 0);
    EXPECT_EQ(GetOrientacionConvexo(CUADRADO.data(), 2), 0);

    CPoligono2D directo = Plano(CUADRADO), inverso = Plano(CUADRADO_HORARIO), recta = Plano(linea);
    // The fix makes the orientation positive and leaves an outline that already is positive
    // untouched, as the loop below checks. It returns false for the line, which has no orientation
    // to correct.
    EXPECT_TRUE(FixOrientacionPoligono(directo));
    EXPECT_TRUE(FixOrientacionPoligono(inverso));
    EXPECT_FALSE(FixOrientacionPoligono(recta));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(directo[i].x, CUADRADO[i].x);
        EXPECT_EQ(directo[i].y, CUADRADO[i].y);
    }
    EXPECT_GT(GetOrientacionConvexo(inverso), 0);
    EXPECT_TRUE(FixOrientacionPoligonoNegativa(directo));
    EXPECT_LT(GetOrientacionConvexo(directo), 0);
}

TEST(Poligono, EdgeFormDropsRepeatsAndEmptiesDegenerateOutlines) {
    // The repeated (0,0) goes, which leaves three points and three edges.
    CPoligonoAristas tres = Aristas({{0, 0}, {0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(tres.GetNum(), 3);
    EXPECT_FLOAT_EQ(tres[0].a, 0); // (0,0)->(1,0): 0 x - 1 y + 0 = 0
    EXPECT_FLOAT_EQ(tres[0].b, -1);
    EXPECT_FLOAT_EQ(tres[0].c, 0);
    // Without the repeat only two points remain, which enclose nothing, so the polygon is emptied.
    EXPECT_EQ(Aristas({{0, 0}, {0, 0}, {1, 1}}).GetNum(), 0);
    EXPECT_EQ(tres.Resize(-4), 1);
}

TEST(Poligono, FixedRoomUntilTwentyPoints) {
    CPoligono2DFijo p;
    // Up to 20 points fit inside the object; the 21st moves them to the heap, and shrinking to 5
    // later brings them back.
    EXPECT_EQ(p.Resize(20), 0);
    EXPECT_FALSE(p.IsEnHeap());
    EXPECT_EQ(p.Resize(21), 0);
    EXPECT_TRUE(p.IsEnHeap());
    for (int i = 0; i < 21; ++i)
        p[i] = {float(i), 0};
    CPoligono2DFijo copia(p);
    // The copy has a buffer of its own, so neither object depends on the life of the other.
    EXPECT_NE(copia.GetPuntos(), p.GetPuntos());
    EXPECT_EQ(copia[20].x, 20);
    EXPECT_EQ(p.Resize(5), 0);
    EXPECT_FALSE(p.IsEnHeap());
    EXPECT_EQ(p.Resize(0), 1);
    CPoligono3DFijo tres;
    EXPECT_EQ(tres.Resize(30), 0);
    EXPECT_TRUE(tres.IsEnHeap());
}

TEST(Poligono, SegmentThroughTheUnitSquare) {
    struct Caso {
        CPunto2D desde, hasta;
        int flags;
        // Positions along the segment, 0 at its start and 1 at its end. They belong to the whole
        // line, so they can fall outside that range.
        float tIn, tOut;
    };
    // In these cases 1 means no crossing, 2 a crossing, 4 is added when the start is inside and 8
    // when the end is too. The first segment spans 3 in x from -1, so it meets x = 0 at 1/3 and x
    // = 1 at 2/3. The third spans only 0.1 from x = 0.5, which puts the sides at -5 and 5.
    const Caso casos[] = {
        {{-1, 0.5f}, {2, 0.5f}, 2, 1.0f / 3, 2.0f / 3},
        {{0.5f, 0.5f}, {2, 0.5f}, 6, -1.0f / 3, 1.0f / 3},
        {{0.5f, 0.5f}, {0.6f, 0.5f}, 14, -5, 5},
        {{-1, 2}, {2, 2}, 1, 0, 0},        // passes above
        {{-3, 0.5f}, {-2, 0.5f}, 1, 0, 0}, // stops short of it
    };
    CPoligono2D cuadrado = Plano(CUADRADO);
    for (const Caso& c : casos) {
        float tIn = 99, tOut = 99;
        int32_t eIn = -9, eOut = -9;
        const int flags = cuadrado.CortaSegmento(c.desde.x, c.desde.y, c.hasta.x - c.desde.x,
                                                 c.hasta.y - c.desde.y, &tIn, &tOut, &eIn, &eOut);
        EXPECT_EQ(flags, c.flags) << c.desde.x << "," << c.desde.y;
        if (flags != 1) {
            EXPECT_NEAR(tIn, c.tIn, 1e-5);
            EXPECT_NEAR(tOut, c.tOut, 1e-5);
            // Edge i runs from point i to the next one, so edge 3 is the left side and edge 1 the
            // right side, (1,0)->(1,1).
            EXPECT_EQ(eIn, 3); // enters over the closing edge (0,1)->(0,0)
            EXPECT_EQ(eOut, 1);
        }
    }
    // Two points are no polygon, so the answer is 1, and the output pointers may be null.
    EXPECT_EQ(Plano({{0, 0}, {1, 0}}).CortaSegmento(0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), 1);
}

TEST(Poligono, OverlapOfPolygonsAndRectangles) {
    const CPoligonoAristas cuadrado = Aristas(CUADRADO);
    EXPECT_TRUE(IntersectPoligonos(cuadrado, Aristas({{0.5f, 0.5f}, {3, 0.5f}, {3, 3}}))); // corner inside
    // No corner of either shape lies inside the other here, so testing corners alone would miss
    // this overlap.
    EXPECT_TRUE(IntersectPoligonos(cuadrado, Aristas({{-1, 0.4f}, {2, 0.4f}, {2, 0.6f}, {-1, 0.6f}}))); // bar
    EXPECT_FALSE(IntersectPoligonos(cuadrado, Aristas({{2, 2}, {3, 2}, {3, 3}})));
    EXPECT_FALSE(IntersectPoligonos(cuadrado, CPoligonoAristas()));

    CPoligono2DFijo grande = Fijo({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_TRUE(grande.IntersectRect(2, 2, 1, 1));     // rectangle inside
    EXPECT_TRUE(grande.IntersectRect(-5, -5, 30, 30)); // polygon inside
    // The arguments are a corner and a size: the rectangle covers x from 8 to 13 and crosses the
    // side at x = 10.
    EXPECT_TRUE(grande.IntersectRect(8, 4, 5, 1));     // outlines cross
    EXPECT_FALSE(grande.IntersectRect(20, 20, 3, 3));
    EXPECT_FALSE(CPoligono2DFijo().IntersectRect(0, 0, 5, 5));
}

TEST(Poligono, TransformRotatesAndMirrors) {
    CPoligono2D p = Plano({{1, 0}, {0, 1}});
    CPoligono2D d;
    // (1,0) moves to (11,20). (0,1) is mirrored to (0,-1) before the shift, which gives y = 20 - 1
    // = 19.
    p.Transforma(&d, 10, 20, 0); // angle 0: only the mirror of y
    ASSERT_EQ(d.GetNum(), 2);
    EXPECT_FLOAT_EQ(d[0].x, 11);
    EXPECT_FLOAT_EQ(d[0].y, 20);
    EXPECT_FLOAT_EQ(d[1].y, 19);
    // The full circle is 2^32 angle units, so 0x40000000 is a quarter. The mirror comes before the
    // turn: (0,1) becomes (0,-1) and then (1,0).
    p.Transforma(&d, 0, 0, 0x40000000u); // a quarter turn
    EXPECT_NEAR(d[0].x, 0, 1e-6);
    EXPECT_NEAR(d[0].y, 1, 1e-6);
    EXPECT_NEAR(d[1].x, 1, 1e-6);
    EXPECT_NEAR(d[1].y, 0, 1e-6);
}

TEST(Poligono, QuadraticRootsAndCircleCrossings) {
    float r1 = 7, r2 = 7;
    // t^2 - 3t + 2 = (t - 1)(t - 2), with the smaller root stored first. A double root counts once
    // but is stored in both outputs.
    EXPECT_EQ(CalculaRaicesCuadratica(1, -3, 2, &r1, &r2), 2);
    EXPECT_FLOAT_EQ(r1, 1);
    EXPECT_FLOAT_EQ(r2, 2);
    EXPECT_EQ(CalculaRaicesCuadratica(1, 2, 1, &r1, &r2), 1);
    EXPECT_FLOAT_EQ(r1, -1);
    EXPECT_FLOAT_EQ(r2, -1);
    EXPECT_EQ(CalculaRaicesCuadratica(1, 0, 1, &r1, &r2), 0);
    EXPECT_EQ(CalculaRaicesCuadratica(0, 2, -4, &r1, &r2), 1); // linear: 2 t - 4 = 0
    EXPECT_FLOAT_EQ(r1, 2);
    // With all coefficients zero any t would do, and the function reports no roots.
    EXPECT_EQ(CalculaRaicesCuadratica(0, 0, 0, &r1, &r2), 0);

    float t1 = 0, t2 = 0;
    // From (-2, 0) along +4x through the unit circle: meets it at t = 1/4 and 3/4.
    EXPECT_EQ(IntersectSegmentoCirculo(-2, 0, 4, 0, 0, 0, 1, &t1, &t2), 2);
    EXPECT_FLOAT_EQ(t1, 0.25f);
    EXPECT_FLOAT_EQ(t2, 0.75f);
    // Starting inside: one crossing ahead, the other root stored though behind.
    EXPECT_EQ(IntersectSegmentoCirculo(0, 0, 2, 0, 0, 0, 1, &t1, &t2), 1);
    EXPECT_FLOAT_EQ(t1, -0.5f);
    EXPECT_FLOAT_EQ(t2, 0.5f);
    EXPECT_EQ(IntersectSegmentoCirculo(0, 5, 1, 0, 0, 0, 1, &t1, &t2), 0);
    float v[3] = {1, 2, 3};
    InitVector2Nulo(v);
    // The sum takes in the third float too, so it must be cleared along with the first two.
    EXPECT_EQ(v[0] + v[1] + v[2], 0);
}
