// The plan geometry helpers: the crossings and distances against a plain reference on random segments,
// and the cases where a ray, a touching end, a point beyond the segment or the wedge ahead decide.
#include "Juego/Caminos/GeometriaPlano.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace plano;

namespace {

struct Azar {
    uint32_t s = 777;
    float operator()(float a, float b) {
        s = s * 1664525u + 1013904223u;
        return a + (b - a) * float(s >> 8) / float(1u << 24);
    }
};

TEST(GeometriaPlano, CrucesYDistanciasComoLaReferencia) {
    Azar azar;
    int cruzan = 0;
    for (int k = 0; k < 2000; ++k) {
        const float a[2] = {azar(-50, 50), azar(-50, 50)}, b[2] = {azar(-50, 50), azar(-50, 50)};
        const float c[2] = {azar(-50, 50), azar(-50, 50)}, d[2] = {azar(-50, 50), azar(-50, 50)};
        const float p[2] = {azar(-50, 50), azar(-50, 50)};
        // Reference crossing in double: a + s (b - a) = c + r (d - c).
        const double ex = b[0] - a[0], ey = b[1] - a[1], fx = d[0] - c[0], fy = d[1] - c[1];
        const double den = ex * fy - ey * fx;
        if (std::fabs(den) < 1e-3) continue;
        const double s = ((c[0] - a[0]) * fy - (c[1] - a[1]) * fx) / den;
        const double r = ((c[0] - a[0]) * ey - (c[1] - a[1]) * ex) / den;
        const bool dentro = s > 1e-4 && s < 1 - 1e-4 && r > 1e-4 && r < 1 - 1e-4;
        const bool fuera = s < -1e-4 || s > 1 + 1e-4 || r < -1e-4 || r > 1 + 1e-4;
        float x[2], ss = 0, rr = 0;
        const bool hay = IntersectSegmentos(a, b, c, d, x, &ss, &rr);
        if (dentro) {
            ++cruzan;
            ASSERT_TRUE(hay) << k;
            EXPECT_NEAR(a[0] + s * ex, x[0], 1e-2) << k;
            EXPECT_NEAR(a[1] + s * ey, x[1], 1e-2) << k;
        } else if (fuera) {
            EXPECT_FALSE(hay) << k;
        }
        EXPECT_NEAR(s, ss, 1e-3 * (1 + std::fabs(s))) << k;
        // Segment against the ray from c through d: the ray reaches past d.
        const bool rayo = s > 1e-4 && s < 1 - 1e-4 && r > 1e-4;
        const bool sinRayo = s < -1e-4 || s > 1 + 1e-4 || r < -1e-4;
        const float dir[2] = {float(fx), float(fy)};
        if (rayo || sinRayo) {
            EXPECT_EQ(rayo, IntersectSegmentoRayo(a, b, c, dir, nullptr)) << k;
        }
        // Distance to the segment: the nearest of a dense sampling.
        double mejor = 1e30;
        for (int i = 0; i <= 4000; ++i) {
            const double t = i / 4000.0, qx = a[0] + t * ex - p[0], qy = a[1] + t * ey - p[1];
            mejor = std::min(mejor, std::sqrt(qx * qx + qy * qy));
        }
        float cercano[2];
        bool extremo = false;
        EXPECT_NEAR(mejor, GetDistanciaPuntoSegmento(a, b, p, cercano, &extremo), 0.05) << k;
        EXPECT_NEAR(GetDistancia2D(p, cercano), GetDistanciaPuntoSegmento(a, b, p, nullptr, nullptr), 1e-2) << k;
        float q[2], t = -1;
        GetPuntoMasCercanoSegmento(p, a, b, q, 0.0f, &t);
        EXPECT_NEAR(mejor, GetDistancia2D(p, q), 0.05) << k;
        EXPECT_TRUE(t >= 0.0f && t <= 1.0f);
    }
    EXPECT_GT(cruzan, 100);
}

TEST(GeometriaPlano, CasosQueDecidenUnExtremoUnRayoOLaZona) {
    const float o[2] = {0, 0}, e[2] = {10, 0};
    // A ray pointing away from the segment misses it although the lines cross.
    const float p[2] = {5, 5}, arriba[2] = {0, 1}, abajo[2] = {0, -1};
    EXPECT_FALSE(IntersectSegmentoRayo(o, e, p, arriba, nullptr));
    float x[2];
    EXPECT_TRUE(IntersectSegmentoRayo(o, e, p, abajo, x));
    EXPECT_FLOAT_EQ(5.0f, x[0]);
    // Segments that only touch at an end cross.
    const float c[2] = {10, 0}, d[2] = {10, 8};
    EXPECT_TRUE(IntersectSegmentos(o, e, c, d, x, nullptr, nullptr));
    // Parallel segments never cross.
    const float f[2] = {0, 1}, g[2] = {10, 1};
    EXPECT_FALSE(IntersectSegmentos(o, e, f, g, x, nullptr, nullptr));
    // A point beyond the end is as far as that end.
    const float mas[2] = {13, 4};
    float cercano[2];
    bool extremo = false;
    EXPECT_FLOAT_EQ(5.0f, GetDistanciaPuntoSegmento(o, e, mas, cercano, &extremo));
    EXPECT_TRUE(extremo);
    EXPECT_FLOAT_EQ(10.0f, cercano[0]);
    // Moved 2 to the left of o -> e from (5, 3): (5, 2).
    const float q[2] = {5, 3};
    float r[2];
    GetPuntoMasCercanoSegmento(q, o, e, r, 2.0f, nullptr);
    EXPECT_FLOAT_EQ(5.0f, r[0]);
    EXPECT_FLOAT_EQ(2.0f, r[1]);
    EXPECT_TRUE(IsPuntoCercaSegmento(o, e, q, 3.5f, nullptr));
    EXPECT_FALSE(IsPuntoCercaSegmento(o, e, q, 2.5f, nullptr));
    // The wedge ahead of a creature at the origin looking along +x.
    CZonaFrontal z;
    GetZonaFrontal(o, 0, &z);
    const float delante[2] = {10, 0}, detras[2] = {-10, 0}, lejosAlLado[2] = {5, 40};
    EXPECT_TRUE(IsEnZonaFrontal(o, delante, z));
    EXPECT_FALSE(IsEnZonaFrontal(o, detras, z));
    EXPECT_FALSE(IsEnZonaFrontal(o, lejosAlLado, z));
    // A wall across the heading 30 ahead is within a reach of 40 and not of 20.
    const float m1[2] = {30, -50}, m2[2] = {30, 50};
    EXPECT_TRUE(IsSegmentoEnZonaFrontal(o, m1, m2, 40.0f, z));
    EXPECT_FALSE(IsSegmentoEnZonaFrontal(o, m1, m2, 20.0f, z));
    // The same wall behind him is never ahead.
    const float n1[2] = {-30, -50}, n2[2] = {-30, 50};
    EXPECT_FALSE(IsSegmentoEnZonaFrontal(o, n1, n2, 100.0f, z));
}

TEST(GeometriaPlano, PlanoPorTresPuntosYSusInclinaciones) {
    // z = 0.5 x - 0.25 y + 3.
    const float p1[3] = {0, 0, 3}, p2[3] = {4, 0, 5}, p3[3] = {0, 8, 1};
    float a = 0, b = 0, c = 0;
    ASSERT_TRUE(GetPlanoTriangulo(p1, p2, p3, &a, &b, &c));
    EXPECT_FLOAT_EQ(0.5f, a);
    EXPECT_FLOAT_EQ(-0.25f, b);
    EXPECT_FLOAT_EQ(3.0f, c);
    // Three points on one vertical plane give no floor.
    const float q2[3] = {1, 1, 7}, q3[3] = {2, 2, 0};
    EXPECT_FALSE(GetPlanoTriangulo(p1, q2, q3, &a, &b, &c));
    float ax = 1, ay = 1;
    GetInclinacionesPlano(0.0f, 0.0f, &ax, &ay);
    EXPECT_NEAR(0.0f, ax, 1e-6f);
    EXPECT_NEAR(0.0f, ay, 1e-6f);
    GetInclinacionesPlano(1.0f, 0.0f, &ax, &ay);
    EXPECT_NEAR(std::asin(1.0 / std::sqrt(2.0)), ax, 1e-5);
    float q[2];
    GetPuntoEnDireccion(p1, 10.0f, 0x40000000u, q, 2.0f);
    EXPECT_NEAR(0.0f, q[0], 1e-4f);
    EXPECT_NEAR(12.0f, q[1], 1e-4f);
}

} // namespace
