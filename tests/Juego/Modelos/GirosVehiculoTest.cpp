// The vehicles' shared bone rules against hand-computed quaternions and translations.
#include <gtest/gtest.h>

#include "Juego/Modelos/GirosVehiculo.h"

namespace {

constexpr float PI_2 = 1.5707963f;
constexpr float R = 0.70710678f;

void EsperaVector(const float* v, std::initializer_list<float> e) {
    int k = 0;
    for (float x : e)
        EXPECT_NEAR(v[k++], x, 1e-5f) << "component " << k - 1;
}

TEST(GirosVehiculo, BodyTiltIsYThenX) {
    const struct {
        float a, b;
        std::initializer_list<float> q;
    } casos[] = {
        {0, 0, {0, 0, 0, 1}},
        {PI_2, 0, {0, R, 0, R}},
        {0, PI_2, {R, 0, 0, R}},
        {PI_2, PI_2, {0.5f, 0.5f, -0.5f, 0.5f}},
        {-PI_2, PI_2, {0.5f, -0.5f, 0.5f, 0.5f}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        float q[4];
        InclinacionCarroceria(c.a, c.b, q);
        EsperaVector(q, c.q);
    }
}

// A bone whose origin is 10 from the pivot, turned a quarter turn, moves to the pivot's side; its
// rotation takes the turn about z after its own. No turn touches nothing.
TEST(GirosVehiculo, PivotTurnMovesTheBoneRoundThePivot) {
    const float pivote[3] = {10, 0, 0}, origen[3] = {0, 0, 4};
    float t[3] = {7, 7, 7}, q[4] = {0, 0, 0, 1};
    GiraSobrePivote(pivote, PI_2, origen, t, q);
    EsperaVector(t, {10, 10, -4});
    EsperaVector(q, {0, 0, R, R});
    GiraSobrePivote(pivote, -PI_2, origen, t, q);
    EsperaVector(t, {10, -10, -4});
    EsperaVector(q, {0, 0, 0, 1});
    float u[3] = {7, 7, 7}, p[4] = {0, R, 0, R};
    GiraSobrePivote(pivote, 0.0f, origen, u, p);
    EsperaVector(u, {7, 7, 7});
    EsperaVector(p, {0, R, 0, R});
}

} // namespace
