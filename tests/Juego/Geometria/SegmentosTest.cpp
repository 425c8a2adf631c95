// The segment walker and the walked tests on the hand-made scenario: sight and movement lines,
// movement kinds, blasts under the bridge, thrown things meeting the floor, obstacles, walls.
#include "EscenarioPrueba.h"

#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Geometria/PruebasSegmento.h"
#include "Juego/Caminos/CRequisitosSector.h"
#include "Juego/Geometria/SustitutosMundo.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"

#include <cmath>

using namespace prueba;

namespace {

enum { PAD_O, CAMINO, PAD_E, CAMPO, HIERBA, MURO, CORNISA, CAMPO2, ORILLA, AGUA, ALAMBRE, FUERA, PUENTE };

class Segmentos : public ::testing::Test {
protected:
    void SetUp() override {
        e = Carga(Compila(TextoEscenario(), 2));
        ASSERT_TRUE(e);
    }
    CSector* S(int i) const { return e->GetSectorPorNumero(uint32_t(i)); }
    int N(const CSector* s) const { return s ? int(s->numero) : -1; }
    std::unique_ptr<CEscenario> e;
};

} // namespace

TEST_F(Segmentos, WalkerStepsAndStops) {
    CRecorridoSectores r;
    r.Init();
    // Ends in the start sector: no step, not stopped.
    ASSERT_EQ(r.Start(P(20, 150, 0), P(80, 150, 0), S(HIERBA)), 0);
    EXPECT_FALSE(r.Next());
    EXPECT_FALSE(r.parado);
    EXPECT_EQ(r.actual, S(HIERBA));
    // Only z differs: done at once.
    ASSERT_EQ(r.Start(P(20, 150, 0), P(20, 150, 50), S(HIERBA)), 0);
    EXPECT_EQ(r.t, 1.0f);
    EXPECT_FALSE(r.Next());
    // Out through the outer edge: stopped, both sectors the last one, cut point 0.2 inside.
    ASSERT_EQ(r.Start(P(50, 150, 0), P(-50, 150, 0), S(HIERBA)), 0);
    EXPECT_FALSE(r.Next());
    EXPECT_TRUE(r.parado);
    EXPECT_EQ(r.anterior, S(HIERBA));
    CPunto3D p;
    r.GetPuntoCorte(&p);
    EXPECT_NEAR(p.x, 0.2f, 1e-4f);
    EXPECT_EQ(p.z, 0.0f);
    // An exit at exactly t = 1 still crosses.
    ASSERT_EQ(r.Start(P(50, 150, 0), P(100, 150, 0), S(HIERBA)), 0);
    EXPECT_TRUE(r.Next());
    EXPECT_EQ(r.actual, S(MURO));
    EXPECT_EQ(r.Start(P(0, 0, 0), P(1, 1, 0), nullptr), 1);
    EXPECT_EQ(r.Start2D({500, 500}, {0, 0}, S(HIERBA)), 1) << "2D walks check the start point";
    // Off the bridge's open side the step-down walk goes on in the road below.
    ASSERT_EQ(r.Start(P(150, 50, 30), P(150, 150, 30), S(PUENTE)), 0);
    EXPECT_TRUE(r.NextBajando());
    EXPECT_EQ(r.actual, S(CAMINO));
    EXPECT_EQ(r.sectorBajada, S(CAMINO));
    // Stopped after entering a sector the caller rejects: the cut points stay in the one before.
    ASSERT_EQ(r.Start(P(50, 150, 10), P(150, 150, 10), S(HIERBA)), 0);
    ASSERT_TRUE(r.Next());
    r.Stop();
    r.GetPuntoCorte(&p);
    EXPECT_NEAR(p.x, 99.8f, 1e-3f);
    r.GetPuntoCorteRetirado(&p);
    EXPECT_NEAR(p.x, 99.8f, 1e-3f);
    EXPECT_EQ(p.z, 10.0f);
}

TEST_F(Segmentos, LinesOfSightAndMovementTable) {
    struct Caso {
        const char* que;
        CPunto3D s, e;
        int inicio;
        float subida, bajada;
        bool libre;
        int sector;
    };
    const Caso casos[] = {
        {"inside one sector", P(50, 150, 0), P(60, 160, 0), HIERBA, 15, 15, true, HIERBA},
        {"level into the shore", P(50, 150, 0), P(50, 250, 0), HIERBA, 15, 15, true, ORILLA},
        {"up 30 against 15", P(50, 150, 0), P(50, 50, 30), HIERBA, 15, 15, false, HIERBA},
        {"up 30 against exactly 30", P(50, 150, 0), P(50, 50, 30), HIERBA, 30, 15, true, PAD_O},
        {"down 30 measured by the down limit", P(50, 50, 30), P(50, 150, 0), PAD_O, 40, 15, false, PAD_O},
        {"down 30 within a down limit of 30", P(50, 50, 30), P(50, 150, 0), PAD_O, 15, 30, true, HIERBA},
        {"pad over the bridge to the other pad", P(50, 50, 30), P(250, 50, 30), PAD_O, 15, 15, true, PAD_E},
        {"road up to the pad", P(150, 50, 0), P(50, 50, 30), CAMINO, 15, 15, false, CAMINO},
        {"into the wall block", P(50, 150, 0), P(150, 150, 0), HIERBA, 15, 15, false, HIERBA},
        {"into barbed wire (passable)", P(350, 250, 0), P(250, 250, 0), FUERA, 15, 15, true, ALAMBRE},
        {"field up the 60 ledge", P(350, 150, 0), P(250, 150, 60), CAMPO2, 50, 50, false, CAMPO2},
    };
    for (const Caso& c : casos) {
        CSector* sector = nullptr;
        CPunto3D punto;
        CBordeSector* borde = nullptr;
        EXPECT_EQ(e->IsLineaLibre(c.s, c.e, S(c.inicio), c.subida, c.bajada, &sector, &punto, &borde),
                  c.libre)
            << c.que;
        EXPECT_EQ(N(sector), c.sector) << c.que;
        EXPECT_EQ(borde != nullptr, !c.libre) << c.que;
    }
    // Toward an outer wall: stops at the wall, 0.2 inside.
    CSector* sector;
    CPunto3D p;
    CBordeSector* borde;
    EXPECT_FALSE(e->IsLineaLibre(P(50, 150, 0), P(-50, 150, 0), S(HIERBA), 15, 15, &sector, &p, &borde));
    EXPECT_EQ(borde, &S(HIERBA)->bordes[3]);
    EXPECT_NEAR(p.x, 0.2f, 1e-4f);
    // The map variant also refuses off-map ground.
    EXPECT_TRUE(e->IsLineaLibre(P(350, 150, 0), P(350, 250, 0), S(CAMPO2), 15, 15, &sector, &p, nullptr));
    EXPECT_FALSE(e->IsLineaLibreMapa(P(350, 150, 0), P(350, 250, 0), S(CAMPO2), 15, 15, &sector, &p));
    // The first blocking border is kept though later crossings are fine.
    EXPECT_TRUE(e->FindBordeBloqueante({50, 150}, {350, 150}, S(HIERBA), 15, 15, &borde, &sector));
    EXPECT_EQ(borde->sector, S(HIERBA)) << "the wall block's border comes first";
    EXPECT_EQ(sector, S(CAMPO2));
    // Route test: from the wall block, the first walkable ground; from walkable, the next walkable.
    float t;
    EXPECT_FALSE(TestSegmentoRuta({150, 150}, {350, 150}, S(MURO), &borde, &t));
    EXPECT_EQ(borde->sector, S(MURO));
    EXPECT_FLOAT_EQ(t, 0.25f);
    EXPECT_FALSE(TestSegmentoRuta({50, 150}, {50, 250}, S(HIERBA), &borde, &t));
    EXPECT_FLOAT_EQ(t, 0.5f);
    // Up to a given border.
    bool alcanzado;
    CBordeSector* objetivo = S(ORILLA)->bordes[0].gemelo;
    ASSERT_NE(objetivo, nullptr);
    EXPECT_TRUE(e->TestSegmentoHastaBorde(P(50, 150, 0), P(50, 250, 0), S(HIERBA), 15, 15, objetivo,
                                          &alcanzado, &sector, &p));
    EXPECT_TRUE(alcanzado);
    EXPECT_EQ(sector, S(ORILLA));
}

TEST_F(Segmentos, MovementKindsAndTheEndRule) {
    struct Caso {
        const char* que;
        CPunto3D s, e;
        int inicio, tipo;
        bool libre;
    };
    const Caso casos[] = {
        {"walker into barbed wire", P(350, 250, 0), P(250, 250, 0), FUERA, TMOV_MANEJABLE, false},
        {"next-target kind into barbed wire", P(350, 250, 0), P(250, 250, 0), FUERA,
         TMOV_MANEJADO_SIGUIENTE_OBJETIVO, true},
        {"walker into water", P(50, 250, 0), P(150, 250, -50), ORILLA, TMOV_MANEJABLE, false},
        {"swimmer down 50 into water", P(50, 250, 0), P(150, 250, -50), ORILLA, TMOV_MANEJABLE_NADANDO,
         false},
        {"diver into water", P(50, 250, 0), P(150, 250, -50), ORILLA, TMOV_MANEJABLE_BUCEANDO, true},
        {"swimmer onto land", P(150, 250, -50), P(50, 150, 0), AGUA, TMOV_MANEJABLE_NADANDO, false},
        {"corpse over a level border", P(50, 150, 0), P(50, 250, 0), HIERBA, TMOV_CADAVER, true},
        {"end 10 above the floor", P(50, 150, 0), P(50, 250, 10), HIERBA, TMOV_MANEJABLE, false},
        {"end 2 above the floor", P(50, 150, 0), P(50, 250, 2), HIERBA, TMOV_MANEJABLE, true},
        {"end inside the start sector, 5 below", P(50, 150, 0), P(60, 150, -5), HIERBA, TMOV_MANEJABLE,
         false},
    };
    for (const Caso& c : casos) {
        CSector* sector = nullptr;
        CPunto3D punto;
        EXPECT_EQ(e->TestMovimientoTipo(c.s, c.e, S(c.inicio), c.tipo, &sector, &punto, nullptr, nullptr),
                  c.libre)
            << c.que;
    }
    CSector* sector;
    CPunto3D p;
    EXPECT_FALSE(
        e->TestMovimientoTipo(P(50, 150, 0), P(50, 250, 10), S(HIERBA), 0, &sector, &p, nullptr, nullptr));
    EXPECT_EQ(sector, S(HIERBA)) << "the end rule reports the start";
    EXPECT_EQ(p.y, 150.0f);
    // A caller may let the walker onto the wire.
    CRequisitosSector filtro;
    filtro.Set(uint32_t(FlagSector::ALAMBRADA), 2);
    EXPECT_TRUE(
        e->TestMovimientoTipo(P(350, 250, 0), P(250, 250, 0), S(FUERA), 0, &sector, &p, &filtro, nullptr));
    // The path-search variant: crawling is what crouch-only ground asks.
    S(HIERBA)->SetFlags(FlagSector::SOLOAGACHADO);
    CBicho unidad;
    CPunto3D p2;
    CBordeSector* borde;
    EXPECT_FALSE(TestMovimientoTipoFiltro(P(50, 250, 0), P(50, 150, 0), S(ORILLA), 0, nullptr, &unidad, &p,
                                          &p2, nullptr, &borde, false));
    EXPECT_NEAR(p2.y, 200.0f, 1e-3f) << "the second point is the crossing itself";
    unidad.SetPostura(POSTURA_AGACHADO);
    EXPECT_TRUE(TestMovimientoTipoFiltro(P(50, 250, 0), P(50, 150, 0), S(ORILLA), 0, nullptr, &unidad, &p,
                                         &p2, nullptr, &borde, false));
}

TEST_F(Segmentos, ObstaclesStopMovement) {
    CBicho poste;
    auto* forma = new Cilindro;
    forma->InitCilindro(40, 5);
    poste.AsignaVolumenColision(forma);
    const float en[3] = {70, 150, 0};
    poste.SetPosicion(en, S(HIERBA), 0);
    S(HIERBA)->obstaculos = new CArrayPunteros<CRefColisionable>(4);
    S(HIERBA)->obstaculos->Add(new CRefColisionable(&poste));
    CSector* sector;
    CPunto3D p;
    CBordeSector* borde;
    CRefColisionable* obst = nullptr;
    // Without the flag the sector's obstacles are not looked at.
    EXPECT_TRUE(e->TestMovimiento(P(50, 150, 0), P(90, 150, 0), S(HIERBA), 15, 15, nullptr, &sector, &p,
                                  &borde, nullptr, &obst));
    S(HIERBA)->SetFlags(FlagSector::HAY_BICHOS_ESQUIV);
    EXPECT_FALSE(e->TestMovimiento(P(50, 150, 0), P(90, 150, 0), S(HIERBA), 15, 15, nullptr, &sector, &p,
                                   &borde, nullptr, &obst));
    EXPECT_NEAR(p.x, 64.8f, 1e-3f);
    EXPECT_EQ(obst->bicho, &poste);
    EXPECT_EQ(sector, S(HIERBA));
    // A hit half a unit ahead stops the plain movement test at its start, the kind test 0.2 short.
    EXPECT_FALSE(e->TestMovimiento(P(64.5f, 150, 0), P(90, 150, 0), S(HIERBA), 15, 15, nullptr, &sector, &p,
                                   &borde, nullptr, &obst));
    EXPECT_EQ(p.x, 64.5f);
    EXPECT_FALSE(
        e->TestMovimientoTipo(P(64.5f, 150, 0), P(90, 150, 0), S(HIERBA), 0, &sector, &p, nullptr, nullptr));
    EXPECT_NEAR(p.x, 64.8f, 1e-3f);
    // The unit itself is no obstacle to its own movement; from the shore the hit is in a sector entered.
    EXPECT_TRUE(e->TestMovimiento(P(50, 150, 0), P(90, 150, 0), S(HIERBA), 15, 15, nullptr, &sector, &p,
                                  &borde, &poste, &obst));
    EXPECT_FALSE(e->TestMovimiento(P(70, 250, 0), P(70, 120, 0), S(ORILLA), 15, 15, nullptr, &sector, &p,
                                   &borde, nullptr, &obst));
    EXPECT_NEAR(p.y, 155.2f, 1e-3f);
}

// The obstacle test of one sector on segments from every side: circles whose boxes miss the segment, a
// graze, an end inside, a hit behind the start and one past the sector's exit (a circle listed in the
// sector but reached only beyond it).
TEST_F(Segmentos, ObstacleHitsOfASectorFromEverySide) {
    CBicho dentro, fuera;
    for (CBicho* b : {&dentro, &fuera}) {
        auto* forma = new Cilindro;
        forma->InitCilindro(40, 5);
        b->AsignaVolumenColision(forma);
    }
    const float a[3] = {70, 150, 0}, b[3] = {112, 150, 0};
    dentro.SetPosicion(a, S(HIERBA), 0);
    fuera.SetPosicion(b, S(HIERBA), 0);
    S(HIERBA)->obstaculos = new CArrayPunteros<CRefColisionable>(4);
    S(HIERBA)->obstaculos->Add(new CRefColisionable(&dentro));
    S(HIERBA)->obstaculos->Add(new CRefColisionable(&fuera));
    constexpr float NADA = 100000000.0f;
    struct Caso {
        float x0, y0, x1, y1, h;
        const CBicho* obst;
    } casos[] = {
        {50, 150, 130, 150, 0.1875f, &dentro},       // the nearer of two in line
        {80, 150, 130, 150, NADA, nullptr},          // one behind the start, one past the exit at x = 100
        {90, 150, 40, 150, 0.3f, &dentro},           // leftwards
        {70, 190, 70, 110, 0.4375f, &dentro},        // downwards
        {60, 140, 80, 141, NADA, nullptr},           // passing beside it
        {50, 150, 67, 150, 15.0f / 17, &dentro},     // ending inside it
        {50, 150, 64.9f, 150, NADA, nullptr},        // ending just short of it
        {74.5f, 130, 74.5f, 170, 0.44551f, &dentro}, // a graze within the radius
        {75.5f, 130, 75.5f, 170, NADA, nullptr},     // a graze just outside it
    };
    for (const Caso& c : casos) {
        CRecorridoSectores r;
        r.Init();
        const CPunto3D s = P(c.x0, c.y0, 0), e = P(c.x1, c.y1, 0);
        ASSERT_EQ(r.Start(s, e, S(HIERBA)), 0);
        CRefColisionable* obst = nullptr;
        const float h = TestObjetosSector(r, s, P(c.x1 - c.x0, c.y1 - c.y0, 0), &obst, nullptr);
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
        EXPECT_NEAR(h, c.h, c.h * 1e-4f);
        EXPECT_EQ(obst ? obst->bicho : nullptr, c.obst);
    }
}

TEST_F(Segmentos, BlastsAndTheBridge) {
    CCargadorSectores c; // the covered marking runs over a loader's array
    ASSERT_EQ(c.Init(1), 0);
    const std::vector<uint8_t> datos = Compila(TextoEscenario(), 2);
    ASSERT_EQ(c.LoadMemoria(datos.data(), datos.size(), "exterior", 0), 0);
    std::unique_ptr<CArrayEscenarios> mundo(c.GetArray());
    c.MarcaCubiertos();
    CEscenario* x = mundo->Get(0);
    CSector* camino = x->GetSectorPorNumero(CAMINO);
    CSector* sector = nullptr;
    CPunto3D p{0, 0, 0};
    EXPECT_TRUE(camino->HasFlags(FlagSector::CUBIERTO));
    // Through the bridge deck from below: stopped at the deck's plane, on the bridge.
    EXPECT_FALSE(x->TestLineaExplosion(P(120, 50, 5), P(180, 50, 40), camino, &sector, &p));
    EXPECT_EQ(sector, x->GetSectorPorNumero(PUENTE));
    EXPECT_NEAR(p.z, 30.0f, 1e-3f);
    // Staying under the deck is free, the sector left unwritten.
    sector = nullptr;
    EXPECT_TRUE(x->TestLineaExplosion(P(120, 50, 5), P(180, 50, 10), camino, &sector, &p));
    EXPECT_EQ(sector, nullptr);
    // The wall block stops blasts; off the map a blast is stopped at once.
    EXPECT_FALSE(
        x->TestLineaExplosion(P(50, 150, 10), P(350, 150, 10), x->GetSectorPorNumero(HIERBA), &sector, &p));
    EXPECT_EQ(sector, x->GetSectorPorNumero(HIERBA));
    EXPECT_NEAR(p.x, 99.8f, 1e-3f);
    EXPECT_FALSE(
        x->TestLineaExplosion(P(350, 250, 10), P(350, 150, 10), x->GetSectorPorNumero(FUERA), &sector, &p));
    EXPECT_EQ(p.y, 250.0f);
    EXPECT_TRUE(
        x->TestLineaExplosion(P(50, 150, 10), P(50, 250, 10), x->GetSectorPorNumero(HIERBA), &sector, &p));
    EXPECT_EQ(sector, x->GetSectorPorNumero(ORILLA));
    // Between sectors: the pad reaches the other pad over the bridge; the wall block's top is a ceiling.
    CSector* bajada;
    CPunto3D pb;
    EXPECT_TRUE(x->TestLineaEntreSectores(P(50, 50, 30), P(250, 50, 30), x->GetSectorPorNumero(PAD_O),
                                          x->GetSectorPorNumero(PAD_E), &bajada, &pb));
    EXPECT_FALSE(x->TestLineaEntreSectores(P(50, 150, 0), P(250, 150, 60), x->GetSectorPorNumero(HIERBA),
                                           x->GetSectorPorNumero(CORNISA), &bajada, &pb));
}

TEST_F(Segmentos, ThrownThingsMeetTheFloor) {
    CSector* sector;
    CPunto3D p;
    CBordeSector* borde;
    // Through the ledge's face: stopped where the line meets the ledge's floor plane.
    EXPECT_FALSE(e->TestSegmentoSuelo(P(250, 150, 70), P(350, 150, 0), S(CORNISA), &sector, &p, &borde));
    EXPECT_EQ(sector, S(CORNISA));
    EXPECT_EQ(borde, nullptr);
    EXPECT_NEAR(p.z, 60.0f, 1e-3f);
    EXPECT_NEAR(p.x, 264.2857f, 1e-3f);
    // High enough to clear it, landing on the field.
    EXPECT_TRUE(e->TestSegmentoSuelo(P(250, 150, 130), P(350, 150, 0), S(CORNISA), &sector, &p, &borde));
    EXPECT_EQ(sector, S(CAMPO2));
    // Ending below the field's floor: stopped on it.
    EXPECT_FALSE(e->TestSegmentoSuelo(P(250, 150, 130), P(350, 150, -5), S(CORNISA), &sector, &p, &borde));
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_NEAR(p.x, 346.296f, 1e-2f);
    // The passable variant refuses the wall block.
    EXPECT_FALSE(
        e->TestSegmentoSueloTransitable(P(50, 150, 10), P(150, 150, 10), S(HIERBA), &sector, &p, &borde));
    EXPECT_EQ(sector, S(HIERBA));
    EXPECT_TRUE(TestSubidaSegmento(P(350, 150, 5), P(250, 150, 5), S(CAMPO2), 100));
    EXPECT_FALSE(TestSubidaSegmento(P(350, 150, 5), P(250, 150, 5), S(CAMPO2), 10));
}

TEST_F(Segmentos, WallBordersAndGroups) {
    e->MarcaBordesPared(false, false);
    CBordeSector* subida = nullptr;
    for (int32_t i = 0; i < S(CAMPO2)->numBordes; ++i)
        if (S(CAMPO2)->bordes[i].GetVecino() == S(CORNISA)) subida = &S(CAMPO2)->bordes[i];
    ASSERT_NE(subida, nullptr);
    EXPECT_TRUE(subida->HasFlag(FlagBorde::PARED));
    EXPECT_TRUE(subida->HasFlag(FlagBorde::PARED_AGRUPABLE));
    EXPECT_FALSE(subida->HasFlag(FlagBorde::PARED_GOLPEABLE));
    EXPECT_FALSE(S(HIERBA)->bordes[3].HasFlag(FlagBorde::PARED)) << "outer edges are walls only when asked";
    for (int32_t i = 0; i < S(AGUA)->numBordes; ++i)
        EXPECT_FALSE(S(AGUA)->bordes[i].HasFlag(FlagBorde::PARED)) << "water has no walls";
    e->MarcaBordesPared(true, true);
    EXPECT_TRUE(S(HIERBA)->bordes[3].HasFlag(FlagBorde::PARED));
    EXPECT_TRUE(subida->HasFlag(FlagBorde::PARED_GOLPEABLE));
    e->AgrupaBordesPared();
    // The west outer edges of grass and shore are collinear across a level border: one group.
    EXPECT_GE(S(HIERBA)->bordes[3].grupoPared, 0);
    EXPECT_EQ(S(HIERBA)->bordes[3].grupoPared, S(ORILLA)->bordes[3].grupoPared);
    EXPECT_NE(S(HIERBA)->bordes[3].grupoPared, subida->grupoPared);
}

TEST_F(Segmentos, PlacementOfUnits) {
    CBicho unidad;
    CSector* sector;
    CPunto3D p;
    // An allowed wanted sector gives the wanted point itself.
    EXPECT_TRUE(GetPosicionPermitida(P(50, 150, 0), S(HIERBA), &unidad, &sector, &p, 0, 0));
    EXPECT_EQ(sector, S(HIERBA));
    EXPECT_EQ(p.x, 50.0f);
    // In the wall block: just across the nearest border into allowed ground, 12 units in.
    EXPECT_TRUE(GetPosicionPermitida(P(110, 150, 0), S(MURO), &unidad, &sector, &p, 0, 0));
    EXPECT_EQ(sector, S(HIERBA));
    EXPECT_NEAR(p.x, 88.0f, 1e-3f);
    // A swimmer is allowed on the shore but not on grass.
    unidad.SetPostura(POSTURA_NADANDO);
    EXPECT_TRUE(IsSectorPermitido(S(ORILLA), &unidad, 0, 0));
    EXPECT_FALSE(IsSectorPermitido(S(HIERBA), &unidad, 0, 0));
    EXPECT_TRUE(IsSectorPermitido(S(HIERBA), &unidad, 4, 0));
    unidad.SetPostura(POSTURA_BUCEANDO);
    EXPECT_FALSE(IsSectorPermitido(S(ORILLA), &unidad, 0, 0));
    // Barbed wire only for a crouching unit whose engine allows it.
    unidad.SetPostura(POSTURA_AGACHADO);
    EXPECT_FALSE(IsSectorPermitido(S(ALAMBRE), &unidad, 0, 0));
    unidad.SetMotor(new CMotor);
    EXPECT_FALSE(IsSectorPermitido(S(ALAMBRE), &unidad, 0, 0));
    unidad.GetMotor()->m_flags = FLAG_MOTOR_PASA_ALAMBRADA;
    EXPECT_TRUE(IsSectorPermitido(S(ALAMBRE), &unidad, 0, 0));
    EXPECT_TRUE(GetPosicionTransitable(P(250, 250, 0), S(ALAMBRE), &sector, &p));
    EXPECT_NE(sector, S(ALAMBRE));
    CPunto2D q;
    EXPECT_FALSE(ProyectaPuntoEnBorde({-5, 0}, {0, 0}, {10, 0}, &q));
    EXPECT_EQ(q.x, 2.0f) << "2 units inside the border, not the end";
}

TEST_F(Segmentos, AccessByMovementKind) {
    struct Caso {
        const char* que;
        int32_t tipo;
        int sector;
        bool accesible;
    };
    const Caso casos[] = {
        {"walker on the shore (land)", TMOV_MANEJABLE, ORILLA, true},
        {"walker in water", TMOV_MANEJABLE, AGUA, false},
        {"swimmer on the shore", TMOV_MANEJABLE_NADANDO, ORILLA, true},
        {"swimmer on grass", TMOV_MANEJABLE_NADANDO, HIERBA, false},
        {"walker on wire", TMOV_MANEJABLE, ALAMBRE, false},
        {"next-target kind on wire", 10, ALAMBRE, true},
        {"amphibious on grass", TMOV_MANEJABLE_ANFIBIO, HIERBA, true},
        {"impassable wall block", TMOV_MANEJABLE, MURO, false},
        {"off the map", TMOV_MANEJABLE, FUERA, false},
        {"kind out of range", 11, HIERBA, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(IsSectorAccesible(c.tipo, S(c.sector), nullptr, false, false), c.accesible) << c.que;
    EXPECT_TRUE(IsSectorAccesible(0, S(MURO), nullptr, true, false));
    EXPECT_TRUE(IsSectorAccesible(0, S(FUERA), nullptr, false, true));
    S(HIERBA)->ocupacion = 1;
    EXPECT_FALSE(IsSectorAccesible(TMOV_AUTOMATICO, S(HIERBA), nullptr, false, false));
    S(HIERBA)->SetFlags(FlagSector::SOLOAGACHADO);
    EXPECT_TRUE(IsSectorAccesible(0, S(HIERBA), nullptr, false, false));
    EXPECT_FALSE(IsSectorAccesible(1, S(HIERBA), nullptr, false, false));
    CRequisitosSector r;
    r.Set(uint32_t(FlagSector::SOLOAGACHADO), 1);
    EXPECT_FALSE(IsSectorAccesible(0, S(HIERBA), &r, false, false));
    // Borders: a climb of exactly 15 passes, a corpse passes no border, not even a level one.
    CBordeSector* hierbaOrilla = &S(HIERBA)->bordes[2];
    EXPECT_TRUE(IsBordeAccesible(0, S(HIERBA), S(ORILLA), hierbaOrilla));
    EXPECT_FALSE(IsBordeAccesible(TMOV_CADAVER, S(HIERBA), S(ORILLA), hierbaOrilla));
    EXPECT_FALSE(IsBordeAccesible(0, S(HIERBA), S(PAD_O), &S(HIERBA)->bordes[0]));
    // Amphibious transitions go through the shore.
    CTransicion t;
    t.desde.sector = S(HIERBA);
    t.hasta.sector = S(ORILLA);
    t.indiceBorde = 2;
    S(HIERBA)->ClearFlags(FlagSector::SOLOAGACHADO);
    S(HIERBA)->ocupacion = 0;
    EXPECT_TRUE(IsTransicionAccesible(TMOV_AUTOMATICO_ANFIBIO, t, nullptr, false, false, false));
    S(AGUA)->c = 0; // level with its neighbours, so only the media decide
    t.desde.sector = S(ALAMBRE);
    t.hasta.sector = S(AGUA);
    t.indiceBorde = 3;
    EXPECT_FALSE(IsTransicionAccesible(TMOV_AUTOMATICO_ANFIBIO, t, nullptr, false, false, false))
        << "land straight into water";
    t.desde.tipo = 7;
    EXPECT_TRUE(IsTransicionAccesible(TMOV_AUTOMATICO_ANFIBIO, t, nullptr, false, false, false))
        << "not sector elements";
    t.desde.tipo = 0;
    t.desde.sector = S(ORILLA);
    t.hasta.sector = S(AGUA);
    t.indiceBorde = 1;
    EXPECT_TRUE(IsTransicionAccesible(TMOV_AUTOMATICO_ANFIBIO, t, nullptr, false, false, false))
        << "shore into water";
    EXPECT_TRUE(IsTransicionOrillaAgua(t));
}
