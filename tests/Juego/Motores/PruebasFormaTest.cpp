// The engines' footprint tests on the hand-made scenario: a point slides along the wall it meets, a
// circle is pushed off it, a polygon that would cut two corners is refused.
#include "MotorPrueba.h"

#include "Juego/Geometria/CLineaRoce.h"

#include <cmath>

using namespace prueba;

namespace {

class PruebasForma : public EscenarioFijo {};

} // namespace

TEST_F(PruebasForma, PointSlidesAlongTheWallItMeets) {
    struct Caso {
        const char* que;
        bool conFiltro;
        CPunto3D desde;
        int sector;
        float rumbo;
        CPunto3D hacia;
        bool libre;
        CPunto3D llega;
        int sectorFinal;
        float rumboFinal;
    };
    const Caso casos[] = {
        {"into the wall block, which the engine's filter refuses", true, P(80, 160, 0), HIERBA, 0,
         P(120, 180, 0), true, P(99.83f, 179.90f, 0), HIERBA, 1},
        {"the same without the filter: the block's floor is level, so the point goes in", false,
         P(80, 160, 0), HIERBA, 0, P(120, 180, 0), true, P(120, 180, 0), HIERBA, 0},
        {"up the ledge's 60-unit face, too high for either limit", false, P(320, 150, 0), CAMPO2, 180,
         P(280, 160, 0), true, P(300.20f, 159.96f, 0), CAMPO2, 179},
        {"a free move keeps the record", true, P(320, 150, 0), CAMPO2, 180, P(340, 120, 0), true,
         P(340, 120, 0), CAMPO2, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        auto* forma = new CForma;
        forma->InitPunto(50);
        auto* motor = new CMotorPrueba(0);
        std::unique_ptr<CBicho> unidad(
            NuevaUnidad(forma, motor, 4, c.desde, S(c.sector), GradosABinario(c.rumbo)));
        CRegistroMovimiento r = Registro(c.hacia, S(c.sector), 0, 0, 0);
        EXPECT_EQ(c.conFiltro ? motor->TestMovimientoForma(&r) : motor->TestMovimientoPunto(&r), c.libre);
        EXPECT_NEAR(r.pos[0], c.llega.x, 0.01f);
        EXPECT_NEAR(r.pos[1], c.llega.y, 0.01f);
        EXPECT_EQ(r.sector, S(c.sectorFinal));
        EXPECT_NEAR(Grados(r.angulo), c.rumboFinal, 0.001f);
    }
}

TEST_F(PruebasForma, CircleIsPushedOffTheBorderItMayNotCross) {
    auto* forma = new CForma;
    forma->InitCilindro(50, 5);
    auto* motor = new CMotorPrueba(2);
    std::unique_ptr<CBicho> unidad(NuevaUnidad(forma, motor, 3, P(80, 150, 0), S(HIERBA)));
    CRegistroMovimiento r = Registro(P(97, 150, 0), S(HIERBA), 0, 17, 0);
    ASSERT_TRUE(motor->TestMovimientoForma(&r));
    // Radius plus 0.1 back from the wall block's edge, heading unchanged (the bearing is the heading).
    EXPECT_NEAR(r.pos[0], 94.9f, 1e-3f);
    EXPECT_NEAR(r.pos[1], 150.0f, 1e-3f);
    EXPECT_EQ(r.angulo, 0u);
    EXPECT_EQ(r.sector, S(HIERBA));
}

TEST_F(PruebasForma, PolygonRefusesCuttingTwoCornersAndNeedsFootprintAndSector) {
    auto* forma = Rectangulo(20, 10);
    auto* motor = new CMotorPrueba(2);
    const uint32_t oeste = 0x80000000u;
    std::unique_ptr<CBicho> unidad(NuevaUnidad(forma, motor, 3, P(330, 150, 0), S(CAMPO2), oeste));
    // Both front corners would stand over the ledge's face.
    CRegistroMovimiento r = Registro(P(305, 150, 0), S(CAMPO2), oeste, -25, 0);
    EXPECT_FALSE(motor->TestMovimientoForma(&r));
    // Well clear of the face: kept, with the floor's height.
    r = Registro(P(320, 150, 0), S(CAMPO2), oeste, -10, 0);
    EXPECT_TRUE(motor->TestMovimientoForma(&r));
    EXPECT_EQ(r.pos[0], 320.0f);
    EXPECT_EQ(r.pos[2], 0.0f);
    EXPECT_EQ(r.angulo, oeste);
    // Turned 30 degrees off west, only the front corner nearest the ledge would poke over its face: the
    // outline slides off the face (0.4 units) and turns so that corner lands on it, within 10 degrees.
    const uint32_t sesgado = GradosABinario(150);
    unidad->SetPosicion(unidad->GetPosicion(), S(CAMPO2), sesgado);
    r = Registro(P(311, 150, 0), S(CAMPO2), sesgado, -5, 0);
    EXPECT_FALSE(
        motor->TestFormaEnSectores(intptr_t(forma), intptr_t(r.pos), intptr_t(r.sector), intptr_t(r.angulo)));
    ASSERT_TRUE(motor->TestMovimientoForma(&r));
    EXPECT_NEAR(r.pos[0], 311.4f, 1e-3f);
    EXPECT_EQ(r.pos[1], 150.0f);
    EXPECT_NEAR(Grados(r.angulo), 143.13f, 0.01f);
    EXPECT_TRUE(
        motor->TestFormaEnSectores(intptr_t(forma), intptr_t(r.pos), intptr_t(r.sector), intptr_t(r.angulo)));
    // A record without a sector, and a unit without a footprint, fail.
    r.sector = nullptr;
    EXPECT_FALSE(motor->TestMovimientoForma(&r));
    r.sector = S(CAMPO2);
    unidad->AsignaVolumenColision(nullptr);
    EXPECT_FALSE(motor->TestMovimientoForma(&r));
}

TEST_F(PruebasForma, VehicleTurnsAlongTheRubLineOneCornerPokesThrough) {
    CLineaRoce linea;
    linea.Build(P(310, 167, 20), P(390, 167, 20), CLineaRoce::GIRO_AMBOS, 0);
    e->rejilla.AddLinea(&linea);
    auto* forma = Rectangulo(20, 10);
    auto* motor = new CMotorPrueba(2);
    std::unique_ptr<CBicho> unidad(NuevaUnidad(forma, motor, 3, P(345, 162, 0), S(CAMPO2)));
    struct Caso {
        float rumbo;
        float y;
        float rumboFinal;
    } casos[] = {
        {10, 162, -1},   // the front-left corner pokes through: along the wall, one degree past it
        {-10, 155, -10}, // clear of the line
        {40, 158, 40},   // a corner pokes through, but the wall is more than 30 degrees off
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rumbo);
        CRegistroMovimiento r = Registro(P(350, c.y, 0), S(CAMPO2), GradosABinario(c.rumbo), 5, 0);
        uint32_t salida = 0;
        motor->AlineaConParedes(&r, r.angulo, &salida);
        EXPECT_NEAR(Grados(r.angulo), c.rumboFinal, 1e-4f);
        EXPECT_EQ(salida, r.angulo);
    }
}
