// The wall-run builder on the hand-made scenario: circles and boxes cut into borders, free runs,
// sub-polygons, and the incremental rebuild as obstacles move, turn and leave.
#include "EscenarioFijo.h"

#include "Juego/Geometria/CCreadorTramosPared.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSubPoligono.h"
#include "Juego/Objetos/CBicho.h"

#include <memory>
#include <string>
#include <vector>

using namespace prueba;

namespace {

struct Tramo {
    float ax, ay, bx, by;
};

class TramosPared : public EscenarioFijo {
protected:
    void TearDown() override {
        creador.Free();
        for (auto& b : bichos)
            b->AsignaVolumenColision(nullptr);
    }
    CBicho* Circulo(float x, float y, float radio, int sector) {
        auto f = new Cilindro;
        f->InitCilindro(30, radio);
        return Pon(f, x, y, sector, 0);
    }
    // A box 2*largo along its heading and 2*ancho across, its outline clockwise.
    CBicho* Caja(float x, float y, float largo, float ancho, int sector, uint32_t angulo = 0) {
        auto f = new Poligono;
        const CPunto2D p[4] = {{-largo, ancho}, {largo, ancho}, {largo, -ancho}, {-largo, -ancho}};
        f->InitPoligono(30, 4, p);
        return Pon(f, x, y, sector, angulo);
    }
    CBicho* Pon(CForma* f, float x, float y, int sector, uint32_t angulo) {
        bichos.push_back(std::make_unique<CBicho>());
        CBicho* b = bichos.back().get();
        const float pos[3] = {x, y, 0};
        b->SetPosicion(pos, S(sector), angulo);
        b->AsignaVolumenColision(f);
        return b;
    }
    void Construye(std::vector<CBicho*> v) {
        if (!creador.IsIniciado()) creador.Reset();
        for (CBicho* b : v)
            creador.AddBichoEsquivable(b);
        creador.Update(v, {});
    }
    std::vector<Tramo> Tramos(int s, int b) {
        std::vector<Tramo> v;
        const CListaTramos* l = B(s, b)->tramos;
        for (int32_t i = 0; l && i < l->num; ++i)
            v.push_back({l->tramos[i].ax, l->tramos[i].ay, l->tramos[i].bx, l->tramos[i].by});
        return v;
    }
    // The border of sector s that runs from (x0, y0).
    int Borde(int s, float x0, float y0) {
        for (int i = 0; i < S(s)->numBordes; ++i)
            if (B(s, i)->v0->x == x0 && B(s, i)->v0->y == y0) return i;
        ADD_FAILURE() << "no border from " << x0 << "," << y0;
        return 0;
    }
    bool Marcado(int s) { return S(s)->HasFlags(FlagSector::HAY_BICHOS_ESQUIV); }
    int32_t NumObstaculos(int s) { return S(s)->obstaculos ? int32_t(S(s)->obstaculos->GetNum()) : 0; }

    CCreadorTramosPared creador;
    std::vector<std::unique_ptr<CBicho>> bichos;
};

void ExpectTramos(const std::vector<Tramo>& v, const std::vector<Tramo>& esperados, const std::string& que) {
    SCOPED_TRACE(que);
    ASSERT_EQ(v.size(), esperados.size());
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(v[i].ax, esperados[i].ax, 1e-3f) << i;
        EXPECT_NEAR(v[i].ay, esperados[i].ay, 1e-3f) << i;
        EXPECT_NEAR(v[i].bx, esperados[i].bx, 1e-3f) << i;
        EXPECT_NEAR(v[i].by, esperados[i].by, 1e-3f) << i;
    }
}

TEST_F(TramosPared, CutsOfCirclesAndBoxes) {
    // The field (300..400, 0..100) and the field north of it (300..400, 100..200) share y = 100; x = 400
    // is the map's outer wall.
    struct Caso {
        const char* que;
        bool caja;
        float x, y, r; // a box: r half its length, 10 half its width
        int sector;
        int lado;       // sector whose border is checked
        float bx0, by0; // that border's first vertex
        std::vector<Tramo> tramos;
        int numSub; // sub-polygons of `lado`
    };
    const Caso casos[] = {
        {"a circle inside one sector: whole runs, one sub-polygon without closing",
         false,
         350,
         50,
         20,
         CAMPO,
         CAMPO,
         400,
         100,
         {{400, 100, 300, 100}},
         1},
        {"a circle on the shared border: the runs either side of it",
         false,
         350,
         100,
         20,
         CAMPO,
         CAMPO,
         400,
         100,
         {{400, 100, 370, 100}, {330, 100, 300, 100}},
         1},
        {"and on the twin, the other way",
         false,
         350,
         100,
         20,
         CAMPO,
         CAMPO2,
         300,
         100,
         {{300, 100, 330, 100}, {370, 100, 400, 100}},
         1},
        {"a circle covering the whole border: no run", false, 350, 100, 60, CAMPO, CAMPO, 400, 100, {}, 1},
        {"a circle at the outer wall: the wall keeps its whole run",
         false,
         390,
         50,
         20,
         CAMPO,
         CAMPO,
         400,
         0,
         {{400, 0, 400, 100}},
         1},
        {"a box through the outer wall: the wall's runs stop at it",
         true,
         400,
         50,
         20,
         CAMPO,
         CAMPO,
         400,
         0,
         {{400, 0, 400, 40}, {400, 60, 400, 100}},
         1},
        {"a box across the whole field: two free parts",
         true,
         350,
         150,
         60,
         CAMPO2,
         CAMPO2,
         400,
         100,
         {{400, 100, 400, 140}, {400, 160, 400, 200}},
         2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TearDown();
        bichos.clear();
        SetUp();
        CBicho* b = c.caja ? Caja(c.x, c.y, c.r, 10, c.sector) : Circulo(c.x, c.y, c.r, c.sector);
        Construye({b});
        EXPECT_TRUE(Marcado(c.sector));
        EXPECT_EQ(NumObstaculos(c.sector), 1);
        ExpectTramos(Tramos(c.lado, Borde(c.lado, c.bx0, c.by0)), c.tramos, c.que);
        ASSERT_TRUE(S(c.lado)->subpoligonos);
        EXPECT_EQ(int32_t(S(c.lado)->subpoligonos->GetNum()), c.numSub);
        EXPECT_TRUE(S(c.lado)->IsDividido());
        EXPECT_FALSE(Marcado(HIERBA)) << "a sector the obstacle does not reach stays whole";
    }
}

TEST_F(TramosPared, OverlappingCirclesLeaveRunsOnlyWhereNoneCovers) {
    // Circles on the shared border y = 100 covering 310..350 and 340..380, and a small one inside
    // both: the runs either side of the three, as many and facing each other on both sides.
    Construye({Circulo(330, 100, 20, CAMPO), Circulo(360, 100, 20, CAMPO), Circulo(345, 100, 4, CAMPO)});
    ExpectTramos(Tramos(CAMPO, Borde(CAMPO, 400, 100)), {{400, 100, 380, 100}, {310, 100, 300, 100}}, "field");
    ExpectTramos(Tramos(CAMPO2, Borde(CAMPO2, 300, 100)), {{300, 100, 310, 100}, {380, 100, 400, 100}},
                 "the field north of it");
}

TEST_F(TramosPared, ABoxAcrossASectorSplitsItInTwoClosedParts) {
    Construye({Caja(350, 150, 60, 10, CAMPO2)});
    CSector* s = S(CAMPO2);
    ASSERT_EQ(s->subpoligonos->GetNum(), 2u);
    for (uint32_t i = 0; i < 2; ++i)
        EXPECT_EQ((*s->subpoligonos)[i]->numCierres, 1) << "one chord across the box each";
    const int32_t sur = s->FindSubPoligono({350, 120}), norte = s->FindSubPoligono({350, 180});
    EXPECT_NE(sur, -1);
    EXPECT_NE(norte, -1);
    EXPECT_NE(sur, norte);
    // Each border's runs carry their own part's number.
    const CListaTramos* este = B(CAMPO2, Borde(CAMPO2, 400, 100))->tramos;
    ASSERT_EQ(este->num, 2);
    EXPECT_EQ(este->tramos[0].grupo, sur);
    EXPECT_EQ(este->tramos[1].grupo, norte);
    EXPECT_EQ(este->tramos[0].obstaculoB.bicho, bichos[0].get()) << "the run ends at the box";
    EXPECT_EQ(este->tramos[1].obstaculoA.bicho, bichos[0].get()) << "and the next leaves it";
    EXPECT_GE(este->tramos[0].indiceB, 0) << "at an edge of its outline";
}

TEST_F(TramosPared, RebuildsFollowTheObstacles) {
    CBicho* a = Circulo(350, 50, 20, CAMPO);
    CBicho* b = Circulo(380, 80, 10, CAMPO);
    Construye({a, b});
    EXPECT_EQ(NumObstaculos(CAMPO), 2);
    const int32_t hechas = creador.GetNumReconstrucciones();
    creador.Update({a, b}, {});
    EXPECT_EQ(creador.GetNumReconstrucciones(), hechas) << "nothing moved: nothing rebuilt";

    // Turning in place is a change; both obstacles of the shared sector come back.
    const float pos[3] = {350, 50, 0};
    a->SetPosicion(pos, S(CAMPO), 100);
    creador.Update({a, b}, {});
    EXPECT_EQ(creador.GetNumReconstrucciones(), hechas + 1);
    EXPECT_EQ(NumObstaculos(CAMPO), 2);

    // From the field to the field north of it: the first keeps only the other obstacle.
    const float norte[3] = {350, 150, 0};
    a->SetPosicion(norte, S(CAMPO2), 0);
    creador.Update({a, b}, {});
    EXPECT_EQ(NumObstaculos(CAMPO), 1);
    EXPECT_EQ(NumObstaculos(CAMPO2), 1);
    EXPECT_TRUE(Marcado(CAMPO2));

    // Leaving the dodgeable set: its records go at once, its sectors' data at the next rebuild.
    creador.RemoveBichoEsquivable(a);
    EXPECT_EQ(NumObstaculos(CAMPO2), 0);
    creador.Update({b}, {});
    EXPECT_FALSE(Marcado(CAMPO2));
    EXPECT_FALSE(S(CAMPO2)->IsDividido());
    EXPECT_EQ(B(CAMPO2, 0)->tramos, nullptr);
    EXPECT_TRUE(Marcado(CAMPO));

    // A reset forgets every flagged sector.
    creador.Reset();
    EXPECT_FALSE(Marcado(CAMPO));
    EXPECT_EQ(NumObstaculos(CAMPO), 0);
}

TEST_F(TramosPared, AVolumeObjectIsCutWhileItsObstacleBitIsSet) {
    // A leaf-like box across the fields' shared border, as a volume object rather than a unit.
    Poligono forma;
    const CPunto2D p[4] = {{-20, 10}, {20, 10}, {20, -10}, {-20, -10}};
    forma.InitPoligono(30, 4, p);
    CObjetoVolumen hoja;
    hoja.forma = &forma;
    hoja.posicion = {350, 100, 0};
    hoja.sector = S(CAMPO);
    hoja.flags = CObjetoVolumen::FLAG_ESQUIVABLE;
    creador.Reset();
    creador.AddObjetoEsquivable(&hoja);
    creador.Update({}, {&hoja});
    ExpectTramos(Tramos(CAMPO, Borde(CAMPO, 400, 100)), {{400, 100, 370, 100}, {330, 100, 300, 100}}, "cut");
    EXPECT_TRUE(Marcado(CAMPO2));
    const int32_t hechas = creador.GetNumReconstrucciones();
    creador.Update({}, {&hoja});
    EXPECT_EQ(creador.GetNumReconstrucciones(), hechas) << "standing still: nothing rebuilt";

    // Moved along the border, the runs follow it.
    hoja.posicion = {320, 100, 0};
    creador.Update({}, {&hoja});
    ExpectTramos(Tramos(CAMPO, Borde(CAMPO, 400, 100)), {{400, 100, 340, 100}}, "moved");

    // Its bit cleared (the door has stopped): the departed object's sectors are whole again.
    hoja.flags = 0;
    creador.RemoveObjetoEsquivable(&hoja);
    EXPECT_EQ(NumObstaculos(CAMPO), 0) << "its records leave at once, as a unit's do";
    creador.Update({}, {&hoja});
    EXPECT_FALSE(Marcado(CAMPO));
    EXPECT_FALSE(S(CAMPO)->IsDividido());
    EXPECT_EQ(NumObstaculos(CAMPO), 0);
    creador.Reset();
}

TEST_F(TramosPared, TheSearchCopyOfTheGeometryIsToldOfARebuild) {
    const uint32_t antes = e->versionGeometria;
    Construye({Circulo(350, 50, 20, CAMPO)});
    EXPECT_NE(e->versionGeometria, antes);
}

TEST(IntersectaSegmentos, CrossingsAndParallels) {
    float t = -1;
    EXPECT_EQ(IntersectaSegmentos(0, 0, 10, 0, 5, -5, 0, 10, &t), 1);
    EXPECT_FLOAT_EQ(t, 0.5f);
    t = -1;
    EXPECT_EQ(IntersectaSegmentos(0, 0, 10, 0, 0, 5, 10, 0, &t), 0) << "parallel segments never cross";
    EXPECT_EQ(IntersectaSegmentos(0, 0, 10, 0, 15, -5, 0, 10, &t), 0) << "past the end";
    EXPECT_EQ(t, -1.0f) << "t untouched without a crossing";
}

} // namespace
