// Detours round circles and polygons: the walked chain of points never enters the footprint, stays
// in the sector and ends at the target.
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Geometria/Desvios.h"
#include "tools/MapasCaminos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Walks a point through a one-sector room of 400 x 400, asking for a detour point whenever the
// remaining way crosses a shape, and checks the resulting chain. Camino builds the chain and
// CompruebaCamino samples its legs against the footprint and its points against the sector. The
// tests on refused input call the detour functions directly instead. SetUp must have loaded the
// scenario before sala is used, since sala points into it.
class Desvios : public ::testing::Test {
protected:
    void SetUp() override {
        // One floor of 400 x 400.
        ASSERT_TRUE(mapas::CargaEn(
            mapas::Cuadricula("sala", 1, 1, 400.0f, [](int, int) { return mapas::Celda('.'); }), escenario));
        sala = escenario.GetSectorPorIndice(0);
    }
    // Walks from s to t as the engine replans: a detour whenever the way crosses the shape.
    std::vector<CPunto3D> Camino(CForma* f, const CPunto3D& pos, CPunto3D s, const CPunto3D& t) {
        std::vector<CPunto3D> puntos{s};
        CDesvioPoligono desvio;
        bool rodeando = false;
        // The cap ends a chain that never clears the shape. The target is appended regardless, so
        // a way left blocked shows up as a last leg that cuts the footprint.
        for (int i = 0; i < 20; ++i) {
            const CPunto3D via{t.x - s.x, t.y - s.y, 0};
            float par[2];
            CCruceArista cruces[2];
            const int k = IntersectaRayoForma(s, via, f, pos, 0, par, cruces);
            CPunto3D d;
            bool hay = false;
            if (k == 2 && f->tipo == CForma::TIPO_CILINDRO) {
                hay = CalcDesvioCirculo(sala, {pos.x, pos.y}, f->radio, s, {via.x, via.y}, &d);
            } else if (k == 2 && rodeando) {
                // rodeando is true only after a successful CalcDesvioPoligono, so desvio is
                // already filled when the detour is continued from it.
                hay = ContinuaDesvioPoligono(sala, f, 0, pos, s, {via.x, via.y}, &d, &desvio);
            } else if (k == 2) {
                // The two crossings are not taken as sorted. With par = {0.7, 0.3}, e is 1:
                // cruces[1] is the entry and cruces[0] the exit.
                const int e = par[0] <= par[1] ? 0 : 1;
                hay = rodeando = CalcDesvioPoligono(sala, f, 0, pos, s, {via.x, via.y}, &d, cruces[e].indice,
                                                    cruces[1 - e].indice, &desvio);
            }
            if (!hay) break;
            puntos.push_back(d);
            s = d;
        }
        puntos.push_back(t);
        return puntos;
    }
    void CompruebaCamino(const std::vector<CPunto3D>& camino, CForma* f, const CPunto3D& pos) {
        for (size_t i = 0; i + 1 < camino.size(); ++i) {
            // Only the end of each leg is tested: the room is a convex square, so a leg between
            // two points inside it cannot leave it.
            EXPECT_TRUE(sala->ContainsPunto(camino[i + 1].x, camino[i + 1].y));
            // Ten samples along each leg stay out of the footprint.
            for (int k = 0; k <= 10; ++k) {
                const float u = float(k) / 10;
                const CPunto2D p{camino[i].x + u * (camino[i + 1].x - camino[i].x),
                                 camino[i].y + u * (camino[i + 1].y - camino[i].y)};
                EXPECT_FALSE(CForma::ContainsPunto(p, f, pos, 0)) << "leg " << i << " at " << u;
            }
        }
    }

    CEscenario escenario;
    CSector* sala = nullptr;
};

TEST(Tangentes, TocanElCirculoYSeOrdenanPorLado) {
    CPunto2D t[2];
    ASSERT_TRUE(GetTangentesCirculo({0, 0}, 10, {20, 0}, {-1, 0}, t));
    // Seen from (20, 0), the tangent points of this circle are at x = 10 * 10 / 20 = 5 and y =
    // -8.66 or 8.66.
    for (const CPunto2D& p : t) {
        EXPECT_NEAR(10.0f, std::hypot(p.x, p.y), 1e-4f);
        EXPECT_NEAR(0.0f, p.x * (p.x - 20) + p.y * p.y, 1e-3f); // the radius meets the tangent square
    }
    EXPECT_LT(t[0].y, 0.0f); // left of a way toward -x is -y
    EXPECT_GT(t[1].y, 0.0f);
    // A start on the circle, and then one inside it, has no pair of tangents.
    EXPECT_FALSE(GetTangentesCirculo({0, 0}, 10, {10, 0}, {1, 0}, t));
    EXPECT_FALSE(GetTangentesCirculo({0, 0}, 10, {3, 2}, {1, 0}, t));
}

TEST_F(Desvios, RodeanUnCirculoSinEntrar) {
    Cilindro barril;
    barril.InitCilindro(30, 20);
    for (const CPunto3D pos : {CPunto3D{200, 200, 0}, CPunto3D{200, 203, 0}, CPunto3D{200, 30, 0}}) {
        const std::vector<CPunto3D> camino = Camino(&barril, pos, {50, pos.y, 0}, {350, pos.y, 0});
        ASSERT_GT(camino.size(), 2u);
        CompruebaCamino(camino, &barril, pos);
        if (pos.y == 30) {
            EXPECT_GT(camino[1].y, pos.y); // the wall side is out of the sector
        }
    }
}

TEST_F(Desvios, CirculoSinSalida) {
    Cilindro barril;
    barril.InitCilindro(30, 20);
    // The -1 marks d as untouched; the last check shows that none of the refused calls wrote its
    // x.
    CPunto3D d{-1, -1, -1};
    // Start inside the widened circle, and a circle wider than the room.
    EXPECT_FALSE(CalcDesvioCirculo(sala, {200, 200}, 20, {180.5f, 200, 0}, {1, 0}, &d));
    // Even without widening, the tangent points lie at y = 200 - 250 * 250 / 300 = -8.3, below the
    // room.
    EXPECT_FALSE(CalcDesvioCirculo(sala, {200, 200}, 250, {200, -100, 0}, {0, 1}, &d));
    EXPECT_FALSE(CalcDesvioCirculo(nullptr, {200, 200}, 20, {50, 200, 0}, {1, 0}, &d));
    EXPECT_EQ(-1.0f, d.x);
}

TEST_F(Desvios, RodeanUnPoligonoEsquinaAEsquina) {
    Poligono caja;
    const CPunto2D rect[] = {{-40, -20}, {-40, 20}, {40, 20}, {40, -20}};
    caja.InitPoligono(30, 4, rect);
    for (const CPunto3D pos : {CPunto3D{200, 200, 0}, CPunto3D{200, 35, 0}, CPunto3D{200, 365, 0}}) {
        // The way drops from 5 above the centre line to 5 below it, so it enters by one short side
        // and leaves by the opposite one.
        const std::vector<CPunto3D> camino = Camino(&caja, pos, {60, pos.y + 5, 0}, {340, pos.y - 5, 0});
        ASSERT_GE(camino.size(), 4u) << pos.y; // two corners at least
        CompruebaCamino(camino, &caja, pos);
    }
}

TEST_F(Desvios, PoligonoSinSalidaOIndicesMalos) {
    Poligono caja;
    // 500 units tall and centred at y = 200, the box spans -50 to 450 and leaves no corner inside
    // the room.
    const CPunto2D ancha[] = {{-40, -250}, {-40, 250}, {40, 250}, {40, -250}};
    caja.InitPoligono(30, 4, ancha);
    CPunto3D d;
    CDesvioPoligono desvio;
    // Corners on both sides lie outside the room.
    EXPECT_FALSE(
        CalcDesvioPoligono(sala, &caja, 0, {200, 200, 0}, {60, 200, 0}, {280, 0}, &d, 0, 2, &desvio));
    EXPECT_FALSE(
        CalcDesvioPoligono(sala, &caja, 0, {200, 200, 0}, {60, 200, 0}, {280, 0}, &d, 7, 2, &desvio));
    desvio = {9, 0, 0};
    EXPECT_FALSE(ContinuaDesvioPoligono(sala, &caja, 0, {200, 200, 0}, {60, 200, 0}, {280, 0}, &d, &desvio));
}

TEST_F(Desvios, SectorEnLimites) {
    // The lower bounds are inside and the upper ones outside: 399.5 is found, 400 is not.
    EXPECT_EQ(sala, escenario.GetSectorEnLimites(399.5f, 200));
    EXPECT_EQ(nullptr, escenario.GetSectorEnLimites(400, 10));
    EXPECT_EQ(nullptr, escenario.GetSectorEnLimites(-0.01f, 10));
}

} // namespace
