// Rays through the grid cells of the hand-made scenario: picking screen points through a fixed
// camera, 3D segment casts, sight lines and the scenario's box.
#include "EscenarioPrueba.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>

using namespace prueba;

namespace {

enum { PAD_O, CAMINO, PAD_E, CAMPO, HIERBA, MURO, CORNISA, CAMPO2, ORILLA, AGUA, ALAMBRE, FUERA, PUENTE };

class Rayos : public ::testing::Test {
protected:
    void SetUp() override {
        e = Carga(Compila(TextoEscenario(), 2));
        ASSERT_TRUE(e);
        const float origen[3] = {400.0f, 300.0f, 0.0f};
        camara.Init(0, int32_t(GradosAAngulo(60)), origen);
    }
    int N(const CSector* s) const { return s ? int(s->numero) : -1; }
    std::unique_ptr<CEscenario> e;
    CProyeccionCamara camara;
};

} // namespace

TEST_F(Rayos, PickThroughFixedCameraGivesTabulatedSectorAndBorder) {
    // The camera looks north and down: a view ray climbs toward -y, so what stands south of the aimed
    // point and above the ray hides it.
    struct Caso {
        const char* que;
        CPunto3D apunta;
        int sector;
        int sectorBorde;  // -1: no border
        int sectorGemelo; // the border's twin's sector, -1 for an outer edge
        float z;
    } casos[] = {
        {"road under the bridge: the bridge hides it", {150, 50, 0}, PUENTE, -1, -1, 30},
        {"ledge top", {250, 150, 60}, CORNISA, -1, -1, 60},
        {"ledge face: the pad's border into the ledge", {250, 100, 45}, PAD_E, PAD_E, CORNISA, 30},
        {"water", {150, 250, -50}, AGUA, -1, -1, -50},
        {"wall block: picking ignores sight blockers", {150, 150, 0}, MURO, -1, -1, 0},
        {"beyond the north edge: the shore's outer edge", {50, 350, 0}, ORILLA, ORILLA, -1, 0},
    };
    for (const Caso& c : casos) {
        const float p[3] = {c.apunta.x, c.apunta.y, c.apunta.z};
        float cursor[2];
        camara.TransformPunto2D(cursor, p);
        CSector* sector;
        CPunto3D punto;
        CBordeSector* borde;
        float t, altura;
        ASSERT_TRUE(e->PickRayo(cursor, camara, &sector, &punto, &borde, &t, &altura)) << c.que;
        EXPECT_EQ(N(sector), c.sector) << c.que;
        EXPECT_EQ(borde ? N(borde->sector) : -1, c.sectorBorde) << c.que;
        if (borde) {
            EXPECT_EQ(N(borde->GetVecino()), c.sectorGemelo) << c.que;
        }
        EXPECT_NEAR(punto.z, c.z, 1e-3) << c.que;
        ASSERT_TRUE(sector);
        EXPECT_TRUE(sector->ContainsPunto(punto.x, punto.y)) << c.que;
        if (!borde) {
            EXPECT_FLOAT_EQ(altura, punto.z) << c.que;
        }
    }
    // The bridge is met where the ray climbs through 30, south of the aimed road point.
    const float road[3] = {150, 50, 0};
    float cursor[2];
    camara.TransformPunto2D(cursor, road);
    CSector* sector;
    CPunto3D punto;
    CBordeSector* borde;
    float t, altura;
    e->PickRayo(cursor, camara, &sector, &punto, &borde, &t, &altura);
    EXPECT_NEAR(punto.y, 50.0f - 30.0f / std::tan(float(M_PI) / 3.0f), 0.3f);
}

TEST_F(Rayos, AFloorPointOnTheBorderBetweenTwoFloorsIsPickedThere) {
    // The view ray meets the floor exactly on the shared border: it belongs to one floor or the other,
    // never to neither (which left the pick to the scenario's far edge).
    struct Caso {
        const char* que;
        CPunto3D apunta;
        int sur, norte;
    } casos[] = {
        {"between the two fields", {350, 100, 0}, CAMPO, CAMPO2},
        {"between the grass and the shore", {50, 200, 0}, HIERBA, ORILLA},
    };
    for (const Caso& c : casos) {
        const float p[3] = {c.apunta.x, c.apunta.y, c.apunta.z};
        float cursor[2];
        camara.TransformPunto2D(cursor, p);
        CSector* sector;
        CPunto3D punto;
        CBordeSector* borde;
        float t, altura;
        ASSERT_TRUE(e->PickRayo(cursor, camara, &sector, &punto, &borde, &t, &altura)) << c.que;
        EXPECT_TRUE(N(sector) == c.sur || N(sector) == c.norte) << c.que << ": " << N(sector);
        EXPECT_EQ(borde, nullptr) << c.que;
        EXPECT_NEAR(punto.x, c.apunta.x, 0.3f) << c.que;
        EXPECT_NEAR(punto.y, c.apunta.y, 0.3f) << c.que;
        EXPECT_FLOAT_EQ(punto.z, 0.0f) << c.que;
    }
}

TEST_F(Rayos, VerticalViewRayTakesTheFloorUnderIt) {
    CProyeccionCamara arriba;
    const float origen[3] = {0.0f, 0.0f, 0.0f};
    arriba.Init(0, int32_t(GradosAAngulo(90)), origen);
    CSector* sector;
    CPunto3D punto;
    CBordeSector* borde;
    float t, altura;
    const float campo[2] = {350.0f, -50.0f}; // screen y is -world y here
    ASSERT_TRUE(e->PickRayo(campo, arriba, &sector, &punto, &borde, &t, &altura));
    EXPECT_EQ(N(sector), CAMPO);
    EXPECT_EQ(punto.z, 0.0f);
    // Outside the scenario the pick still counts, over no sector.
    const float fuera[2] = {900.0f, -50.0f};
    EXPECT_TRUE(e->PickRayo(fuera, arriba, &sector, &punto, &borde, &t, &altura));
    EXPECT_EQ(sector, nullptr);
}

TEST_F(Rayos, SegmentCastsAndSightLines) {
    CSector* sector;
    CBordeSector* borde;
    CPunto3D punto;
    // Over the grass: clear for both.
    EXPECT_TRUE(e->CastSegmento(P(20, 150, 10), P(80, 150, 10), &sector, &punto, &borde));
    EXPECT_TRUE(e->IsSegmentoLibre(P(20, 150, 10), P(80, 150, 10)));
    // Into the wall block: stopped at its west border, 10 above the floor.
    EXPECT_FALSE(e->CastSegmento(P(50, 150, 10), P(350, 150, 10), &sector, &punto, &borde));
    ASSERT_TRUE(borde);
    EXPECT_EQ(sector, nullptr);
    EXPECT_EQ(N(borde->sector), MURO);
    EXPECT_NEAR(punto.x, 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(punto.z, 10.0f);
    EXPECT_FALSE(e->IsSegmentoLibre(P(50, 150, 10), P(350, 150, 10)));
    // Down into the field: the floor is hit, the out point on it.
    EXPECT_FALSE(e->CastSegmento(P(350, 50, 20), P(350, 60, -20), &sector, &punto, &borde));
    EXPECT_EQ(N(sector), CAMPO);
    EXPECT_EQ(borde, nullptr);
    EXPECT_NEAR(punto.y, 55.0f, 0.01f);
    // A line that never meets the grid is not clear, and names nothing.
    EXPECT_FALSE(e->CastSegmento(P(-100, -500, 0), P(-100, -400, 0), &sector, &punto, &borde));
    EXPECT_EQ(sector, nullptr);
    EXPECT_EQ(borde, nullptr);
    EXPECT_FALSE(e->IsSegmentoLibre(P(-100, -500, 0), P(-100, -400, 0)));
    // Starting outside the grid, the cast enters it and meets the west pad's floor.
    EXPECT_FALSE(e->CastSegmento(P(-100, 50, 70), P(80, 50, 10), &sector, &punto, &borde));
    EXPECT_EQ(N(sector), PAD_O);
    EXPECT_NEAR(punto.x, 20.0f, 0.01f);
    EXPECT_FLOAT_EQ(punto.z, 30.0f);
}

TEST_F(Rayos, ScenarioBoxKeepsTheMeetingNearerToTheFirstPoint) {
    CPunto3D p;
    ASSERT_TRUE(e->CortaCajaEscenario(P(200, 150, 100), P(200, 150, -100), &p));
    EXPECT_FLOAT_EQ(p.z, e->maxZ);
    ASSERT_TRUE(e->CortaCajaEscenario(P(500, 150, 0), P(-100, 150, 0), &p));
    EXPECT_FLOAT_EQ(p.x, e->maxX);
    // A line that only touches a corner edge of the box: no meeting lies strictly inside the ranges.
    EXPECT_FALSE(e->CortaCajaEscenario(P(-100, 100, 0), P(100, -100, 0), &p));
    // Across a corner region of the box: two meetings, the nearer kept.
    ASSERT_TRUE(e->CortaCajaEscenario(P(-100, -50, 0), P(500, 550, 0), &p));
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 50.0f);
}

TEST_F(Rayos, RayTowardTheCameraIsHiddenUnderARoofedOverlayAndLeavesThroughOuterWalls) {
    // The road roofed: the bridge over it hides a point on it from a camera to the south.
    std::string texto = TextoEscenario();
    const std::string camino = ".ALTURA 0 .FLAGS ( TRANSITABLE ) .TERRENO ASFALTO";
    texto.replace(texto.find(camino), camino.size(),
                  ".ALTURA 0 .FLAGS ( TRANSITABLE CUBIERTO ) .TERRENO ASFALTO");
    auto techado = Carga(Compila(texto, 2));
    ASSERT_TRUE(techado);
    const uint32_t norte = 0x80000000u, inclinado = uint32_t(GradosAAngulo(45)),
                   bajo = uint32_t(GradosAAngulo(10)), empinado = uint32_t(GradosAAngulo(80));
    CSector* sector = nullptr;
    CPunto3D punto;
    CBordeSector* borde = nullptr;
    CSector* camino1 = techado->GetSectorPorNumero(CAMINO);
    // Steep enough to end in the roofed road: the overlays are asked, and the bridge is met at 30.
    EXPECT_FALSE(
        techado->CastRayoDireccion(P(150, 50, 0), norte, empinado, camino1, &sector, &punto, &borde));
    EXPECT_EQ(N(sector), PUENTE);
    EXPECT_NEAR(punto.y, 50.0f + 30.0f / std::tan(80.0f * float(M_PI) / 180.0f), 0.05f);
    EXPECT_NEAR(punto.z, 30.0f, 0.01f);
    // Leaving the roofed road through its border into open sectors asks nothing of the overlays.
    EXPECT_TRUE(
        techado->CastRayoDireccion(P(150, 50, 0), norte, inclinado, camino1, &sector, &punto, &borde));
    // Unroofed, nothing is asked of the overlays.
    EXPECT_TRUE(e->CastRayoDireccion(P(150, 50, 0), norte, empinado, e->GetSectorPorNumero(CAMINO), &sector,
                                     &punto, &borde));
    // On the open field the ray rises freely; off the map it leaves through the outer wall: free.
    EXPECT_TRUE(e->CastRayoDireccion(P(350, 50, 0), norte, inclinado, e->GetSectorPorNumero(CAMPO), &sector,
                                     &punto, &borde));
    EXPECT_TRUE(e->CastRayoDireccion(P(350, 250, 0), norte, inclinado, e->GetSectorPorNumero(FUERA), &sector,
                                     &punto, &borde));
    // Low over the east pad the ray meets the ledge's face: hidden, stopped in the pad at its border.
    EXPECT_FALSE(e->CastRayoDireccion(P(250, 50, 30), norte, bajo, e->GetSectorPorNumero(PAD_E), &sector,
                                      &punto, &borde));
    EXPECT_EQ(N(sector), PAD_E);
    ASSERT_TRUE(borde);
    EXPECT_EQ(N(borde->GetVecino()), CORNISA);
}
