// The point locator against the walk of the cells' lists it replaces: the same sector, in the same
// order, on points in cells, on sub-cell lines and corners, on vertices and a hair off the edges.
#include "EscenarioPrueba.h"
#include "RecorridoCeldas.h"
#include "Sintetico.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace prueba;

namespace {

// Every lookup of the scenario at (x, y, z) against the walk; false with a message on the first
// difference.
::testing::AssertionResult Coinciden(const CEscenario& e, float x, float y, float z) {
    CSector* s = Recorre(e, x, y, [](CSector*) { return true; });
    CSector* sinDoble = Recorre(e, x, y, [](CSector* t) { return !t->HasFlags(FlagSector::DOBLE); });
    float mejor = 100010000.0f;
    CSector* bajo = nullptr;
    Recorre(e, x, y, [&](CSector* t) {
        const float d = z - t->GetAltura(x, y);
        if (d > -0.1f && d < mejor) mejor = d, bajo = t;
        return !(mejor > 0.1f);
    });
    CSector* encima = nullptr;
    float techo = 0;
    Recorre(e, x, y, [&](CSector* t) {
        const float h = t->GetAltura(x, y);
        if (h > z && (!encima || h < techo)) techo = h, encima = t;
        return false;
    });
    if (e.GetSector(x, y) != s || e.GetSectorSinDoble(x, y) != sinDoble || e.GetSectorBajo(x, y, z) != bajo ||
        e.GetSectorEncima(x, y, z) != encima)
        return ::testing::AssertionFailure() << "at " << x << " " << y << " " << z;
    return ::testing::AssertionSuccess();
}

// The points a locator can get wrong: random ones, ones on the lines and corners of 16-unit
// sub-cells, the vertices, and points on, and one float step off, the edges.
void CompruebaEscenario(const CEscenario& e, int aleatorios) {
    Azar az(17);
    for (int n = 0; n < aleatorios; ++n) {
        float x = az.Entre(e.minX - 10, e.maxX + 10), y = az.Entre(e.minY - 10, e.maxY + 10);
        if (n % 3 == 0) x = e.minX + std::round((x - e.minX) / 16) * 16;
        if (n % 5 == 0) y = e.minY + std::round((y - e.minY) / 16) * 16;
        ASSERT_TRUE(Coinciden(e, x, y, az.Entre(-20, 320)));
    }
    for (uint32_t i = 0; i < e.GetNumSectores(); ++i) {
        const CSector* s = e.GetSectorPorNumero(i);
        for (int32_t k = 0; k < s->numBordes; ++k) {
            const CPunto2D a = s->contorno[k], b = s->contorno[k + 1];
            for (float t : {0.0f, 0.25f, 0.5f, 0.8f}) {
                const float x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
                for (float dx : {-1.0f, 0.0f, 1.0f})
                    for (float dy : {-1.0f, 0.0f, 1.0f}) {
                        const float px = dx == 0 ? x : std::nextafter(x, x + dx);
                        const float py = dy == 0 ? y : std::nextafter(y, y + dy);
                        ASSERT_TRUE(Coinciden(e, px, py, az.Entre(-20, 320)));
                    }
            }
        }
    }
}

// A scenario of large sectors, where most sub-cells lie wholly inside one: squares of 200 units
// split round an inner point into three triangles and a quadrilateral, corners on cell and
// sub-cell lines, around an empty square (a hole in the floor), with two overlays.
CDescripcionSectores EscenarioGrande() {
    CDescripcionSectores d;
    d.nombre = "grande";
    auto vertice = [&](float x, float y) {
        d.vertices.push_back({x, y});
        return int32_t(d.vertices.size() - 1);
    };
    auto sector = [&](std::vector<int32_t> v, uint32_t flags, float c) {
        CSectorDescrito s;
        s.vertices = std::move(v);
        s.flags = flags;
        s.c = c;
        s.b = flags & FlagSector::DOBLE ? 0 : 0.01f;
        s.flagsBordes.assign(s.vertices.size(), 0);
        d.sectores.push_back(s);
    };
    const uint32_t suelo = uint32_t(FlagSector::TRANSITABLE);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            if (i == 1 && j == 2) continue; // the hole
            const float x = 200.0f * i, y = 200.0f * j;
            const int32_t a = vertice(x, y), b = vertice(x + 200, y), c = vertice(x + 200, y + 200),
                          e = vertice(x, y + 200), m = vertice(x + 112, y + 48), n = vertice(x + 200, y + 96);
            sector({a, b, m}, suelo, float(i + j));
            sector({b, n, m}, suelo, float(i - j));
            sector({m, n, c, e}, suelo, float(2 * i));
            sector({a, m, e}, suelo, float(j));
        }
    const uint32_t capa = uint32_t(FlagSector::TRANSITABLE | FlagSector::DOBLE | FlagSector::PLANO);
    sector({vertice(96, 96), vertice(304, 96), vertice(304, 150), vertice(96, 150)}, capa, 40);
    sector({vertice(420.5f, 610), vertice(700, 640), vertice(430, 700)}, capa, 90);
    return d;
}

// Four triangles of a 2,000-unit square fanned round an off-centre point, far from the origin: long
// edges at uneven angles, where rounding a normal moves its line most.
CDescripcionSectores EscenarioAbanico() {
    CDescripcionSectores d;
    d.nombre = "abanico";
    const float x = 30000, y = 20000;
    d.vertices = {{x, y}, {x + 2000, y}, {x + 2000, y + 2000}, {x, y + 2000}, {x + 713.3f, y + 1187.9f}};
    for (int32_t i = 0; i < 4; ++i) {
        CSectorDescrito s;
        s.vertices = {i, (i + 1) % 4, 4};
        s.flags = uint32_t(FlagSector::TRANSITABLE);
        s.c = float(i);
        s.flagsBordes.assign(3, 0);
        d.sectores.push_back(s);
    }
    return d;
}

} // namespace

TEST(LocalizadorSectores, AgreesWithTheCellWalkOnSmallSectors) {
    // Triangles smaller than a cell, some corners put back on sub-cell corners, overlays above.
    CDescripcionSectores d = EscenarioSintetico(24, 18, 48, 7, 60, 7);
    for (size_t i = 0; i < d.vertices.size() && i < 25 * 19; i += 3)
        d.vertices[i] = {std::round(d.vertices[i].x / 16) * 16, std::round(d.vertices[i].y / 16) * 16};
    auto e = Carga(EscribeSectores(d, 0, 0, nullptr));
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->rejilla.GetLocalizador().IsConstruido());
    CompruebaEscenario(*e, 60000);
}

TEST(LocalizadorSectores, WholeSubcellsAnswerWithoutATestAndAgreeAtTheirCornersAndAroundAHole) {
    auto e = Carga(EscribeSectores(EscenarioGrande(), 0, 0, nullptr));
    ASSERT_TRUE(e);
    const CLocalizadorSectores& l = e->rejilla.GetLocalizador();
    EXPECT_GT(l.GetSubceldasSinPrueba(), l.GetNumSubceldas() / 3) << "most sub-cells lie inside one sector";
    EXPECT_GT(l.GetCeldasNivel(0), 0u) << "a cell wholly inside one sector stays whole";
    CompruebaEscenario(*e, 60000);
    EXPECT_EQ(e->GetSector(300, 500), nullptr) << "the hole";
    EXPECT_NE(e->GetSector(300, 400), nullptr) << "the hole's lower edge";
}

TEST(LocalizadorSectores, LongEdgesAgreeOnBothSidesWithRoundedNormals) {
    auto e = Carga(EscribeSectores(EscenarioAbanico(), 0, 0, nullptr));
    ASSERT_TRUE(e);
    // The band holds the rounding of the long edges' normals on top of the margin, so their lines
    // are kept and tested.
    EXPECT_GT(e->rejilla.GetLocalizador().GetTolerancia(), 32000.0f / 65536);
    CompruebaEscenario(*e, 20000);
}

TEST(LocalizadorSectores, FollowsAFloorPlaneChangedAfterLoading) {
    auto e = Carga(EscribeSectores(EscenarioGrande(), 0, 0, nullptr));
    ASSERT_TRUE(e);
    CSector* s = &e->principal[0];
    ASSERT_EQ(e->GetSectorBajo(100, 10, 10), s);
    s->SetAlturaPlana(500);
    EXPECT_EQ(e->GetSectorEncima(100, 10, 400), s);
    EXPECT_EQ(e->GetSectorBajo(100, 10, 500.05f), s);
    EXPECT_EQ(e->GetSectorBajo(100, 10, 10), nullptr);
}

TEST(LocalizadorSectores, ARebuiltScenarioIsLocatedAfresh) {
    CEscenario e;
    const std::vector<uint8_t> grande = EscribeSectores(EscenarioGrande(), 0, 0, nullptr);
    const std::vector<uint8_t> pequeno =
        EscribeSectores(EscenarioSintetico(6, 5, 40, 9, 4, 3), 0, 0, nullptr);
    ASSERT_EQ(LoadEscenarioSectores(e, grande.data(), grande.size(), nullptr), 0);
    e.Free();
    ASSERT_EQ(LoadEscenarioSectores(e, pequeno.data(), pequeno.size(), nullptr), 0);
    CompruebaEscenario(e, 5000);
    EXPECT_EQ(e.GetSector(700, 700), nullptr) << "beyond the new bounds";
}

TEST(LocalizadorSectores, CrowdedSectorsOfSeparateLoadsPastSixteenBitRecordNumbersAgreeWithTheWalk) {
    // A grid over four loads of the same ground, 16,562 triangles of 16 units each: the sectors do
    // not lie in one array, so the locator keeps their addresses; their record numbers pass 16 bits;
    // and about 130 candidates a cell put sub-cells of three past the fifteen places a code holds.
    std::vector<std::unique_ptr<CEscenario>> cargas;
    for (uint32_t k = 0; k < 4; ++k) {
        cargas.push_back(Carga(EscribeSectores(EscenarioSintetico(91, 91, 16, 3, 0, 5 + k), 0, 0, nullptr)));
        ASSERT_TRUE(cargas.back());
    }
    const CEscenario& e0 = *cargas[0];
    CRejillaSectores g;
    ASSERT_EQ(g.Init(e0.minX, e0.minY, e0.maxX, e0.maxY), 0);
    CSector* ultimo = nullptr; // the highest address: the highest record number
    for (const auto& e : cargas) {
        ASSERT_EQ(g.AddSectores(e->principal, e->numPrincipal), 0);
        for (uint32_t i = 0; i < e->numPrincipal; ++i)
            if (!ultimo || std::less<CSector*>()(ultimo, &e->principal[i])) ultimo = &e->principal[i];
    }
    ASSERT_EQ(g.Compacta(), 0);
    Azar az(31);
    for (int n = 0; n < 30000; ++n) {
        const float x = az.Entre(e0.minX - 10, e0.maxX + 10), y = az.Entre(e0.minY - 10, e0.maxY + 10),
                    z = az.Entre(-20, 20);
        int32_t c, f;
        g.GetCelda(x, y, &c, &f);
        CSector** lista;
        const uint32_t num =
            x >= e0.minX && x < e0.maxX && y >= e0.minY && y < e0.maxY ? g.GetCeldaSectores(c, f, &lista) : 0;
        CSector *primero = nullptr, *bajo = nullptr;
        float mejor = 100010000.0f;
        for (uint32_t k = 0; k < num && mejor > 0.1f; ++k) {
            if (!lista[k]->ContainsPunto(x, y)) continue;
            if (!primero) primero = lista[k];
            const float d = z - lista[k]->GetAltura(x, y);
            if (d > -0.1f && d < mejor) mejor = d, bajo = lista[k];
        }
        ASSERT_EQ(g.GetSector(x, y), primero) << x << " " << y;
        ASSERT_EQ(g.GetSectorBajo(x, y, z), bajo) << x << " " << y << " " << z;
    }
    // The last record's plane follows through its address.
    const CPunto2D* p = ultimo->contorno;
    const float cx = (p[0].x + p[1].x + p[2].x) / 3, cy = (p[0].y + p[1].y + p[2].y) / 3;
    ultimo->SetAlturaPlana(500);
    g.ActualizaPlano(ultimo);
    EXPECT_EQ(g.GetSectorBajo(cx, cy, 500.05f), ultimo);
}

// A room whose east wall is split where a corridor's doorway meets it: two straight-through
// vertices. The room stays convex for the locator (its sub-cells keep their edge lines), every point
// agrees with the containment rule, and walks pass the doorway and stop at the wall beside it.
TEST(LocalizadorSectores, AWallSplitAtADoorwayIsLocatedAndWalkedLikeAnyOther) {
    auto e = Carga(Compila("[ .VERTICES ( ( 0 0 ) ( 100 0 ) ( 100 40 ) ( 100 60 ) ( 100 100 ) ( 0 100 ) ( 200 40 ) "
                           "( 200 60 ) ) .SECTORES ( [ .V ( 0 1 2 3 4 5 ) .ALTURA 0 .FLAGS ( TRANSITABLE ) ] "
                           "[ .V ( 2 6 7 3 ) .ALTURA 0 .FLAGS ( TRANSITABLE ) ] ) ]",
                           0));
    ASSERT_TRUE(e);
    CSector* sala = e->GetSectorPorNumero(0);
    CSector* pasillo = e->GetSectorPorNumero(1);
    ASSERT_EQ(sala->numBordes, 6);
    EXPECT_GT(e->rejilla.GetLocalizador().GetSubceldasSinPrueba(), 0u) << "the room is convex to the locator";
    CompruebaEscenario(*e, 20000);
    const struct {
        float x, y;
        CSector* sector;
    } puntos[] = {{50, 50, sala}, {150, 50, pasillo}, {100, 20, sala}, {100, 40, sala}, {150, 20, nullptr}};
    for (const auto& p : puntos)
        EXPECT_EQ(e->GetSector(p.x, p.y), p.sector) << p.x << " " << p.y;
    CSector* s = nullptr;
    CPunto3D parada;
    CBordeSector* borde = nullptr;
    EXPECT_TRUE(e->IsLineaLibre(P(50, 50, 0), P(150, 50, 0), sala, 15, 15, &s, &parada, &borde));
    EXPECT_EQ(e->GetSectorRecorrido({50, 50}, {150, 50}, sala), pasillo);
    EXPECT_FALSE(e->IsLineaLibre(P(50, 20, 0), P(150, 20, 0), sala, 15, 15, &s, &parada, &borde));
    EXPECT_NEAR(parada.x, 100.0f, 0.5f) << "stopped at the wall below the doorway";
    // Through the doorway's corner itself: the walk ends, in the corridor or at the corner.
    CSector* fin = e->GetSectorRecorrido({80, 30}, {120, 50}, sala);
    EXPECT_TRUE(fin == pasillo || fin == nullptr);
}
