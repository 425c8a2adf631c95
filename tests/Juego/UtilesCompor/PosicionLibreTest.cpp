// The free-position search on the hand-made scenario and on a strip of land, shore and water:
// candidate order, walls, heights, the nearest point of kind 4, the boat's preferences, the units
// that block and the object-and-unit placement; never more than 100 candidates.
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"

#include "tests/Juego/Geometria/EscenarioFijo.h"
#include "tests/Juego/UtilesCompor/UnidadPrueba.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>

using namespace prueba;

namespace {

class PosLibre : public EscenarioFijo {
protected:
    void SetUp() override {
        EscenarioFijo::SetUp();
        SetBichosColisionPosicion(&bichos);
    }
    void TearDown() override {
        SetBichosColisionPosicion(nullptr);
        bichos.Clear();
    }
    std::unique_ptr<CBicho> Pon(int sector, float x, float y, float radio = 5) {
        auto u = Unidad(S(sector), x, y, S(sector)->GetAltura(x, y), radio);
        bichos.Add(u.get());
        return u;
    }
    CLista<CBicho*> bichos;
};

float Angulo(const float* p, const CBicho* u) {
    return float(std::atan2(p[1] - u->GetPosicion()[1], p[0] - u->GetPosicion()[0]) * 180.0 / M_PI);
}

TEST(PosLibreOrden, CandidatesAlternateAroundTheStart) {
    EXPECT_EQ(GetAnguloCandidato(1000, 0), 1000u);
    EXPECT_EQ(GetAnguloCandidato(0, 1), PASO_CANDIDATO_POSICION);
    EXPECT_EQ(GetAnguloCandidato(0, 2), 0u - PASO_CANDIDATO_POSICION);
    EXPECT_EQ(GetAnguloCandidato(0, 99), 50u * PASO_CANDIDATO_POSICION); // opposite the start
    EXPECT_NEAR(double(GetAnguloCandidato(0, 99)), 2147483648.0, 100.0);
}

TEST_F(PosLibre, FirstCandidateFollowsHeadingOrGivenAngle) {
    auto u = Pon(CAMPO, 350, 50);
    auto caja = Unidad(nullptr, 0, 0, 0, 5);
    u->SetAngulo(GradosAAngulo(90));
    float p[3];
    CSector* s;
    ASSERT_TRUE(FindPosicionLibreJunto(u.get(), caja.get(), p, &s, POS_TIERRA, nullptr, true, 0));
    EXPECT_NEAR(p[0], 350, 1e-3);
    EXPECT_NEAR(p[1], 60.5, 1e-3); // footprint 5 + unit 5 + 0.5
    EXPECT_EQ(s, S(CAMPO));
    EXPECT_EQ(GetCandidatosProbados(), 1);
    ASSERT_TRUE(FindPosicionLibreJunto(u.get(), caja.get(), p, &s, POS_TIERRA, nullptr, false, 0));
    EXPECT_NEAR(p[0], 360.5, 1e-3);
    // Without a footprint nothing is searched.
    auto sinVolumen = std::make_unique<CBicho>();
    EXPECT_FALSE(FindPosicionLibreJunto(u.get(), sinVolumen.get(), p, &s, POS_TIERRA, nullptr, false, 0));
    EXPECT_FALSE(FindPosicionLibre(u.get(), caja.get(), 10, p, &s, 6, nullptr, false, 0));
}

TEST_F(PosLibre, NextToAWallTheFirstFreeCandidateInOrderWins) {
    auto u = Pon(HIERBA, 92, 150);
    auto caja = Unidad(nullptr, 0, 0, 0, 5);
    float p[3];
    CSector* s;
    for (int32_t tipo : {POS_TIERRA, POS_TRANSITABLE, POS_TIERRA_ORILLA}) {
        ASSERT_TRUE(FindPosicionLibreJunto(u.get(), caja.get(), p, &s, tipo, nullptr, false, 0)) << tipo;
        EXPECT_LT(p[0] + 5, 100.0f);
        // Every candidate before it fails the single test, which the found one passes.
        const int32_t n = GetCandidatosProbados();
        EXPECT_GT(n, 1);
        EXPECT_LE(n, NUM_CANDIDATOS_POSICION);
        const uint32_t a = GetAnguloCandidato(0, n - 1);
        EXPECT_NEAR(Angulo(p, u.get()), Grados(a), 1e-3) << tipo;
        EXPECT_TRUE(FindPosicionLibrePorTipo(u.get(), caja.get(), p, s, a, tipo, nullptr, true));
    }
    // Water is no place for kind 0 here: all 100 are tried and none passes.
    EXPECT_FALSE(FindPosicionLibreJunto(u.get(), caja.get(), p, &s, POS_AGUA, nullptr, false, 0));
    EXPECT_EQ(GetCandidatosProbados(), NUM_CANDIDATOS_POSICION);
}

TEST_F(PosLibre, SinglePositionHeightAndUnits) {
    auto u = Pon(CAMPO, 350, 50);
    auto caja = Unidad(nullptr, 0, 0, 0, 5);
    caja->m_tipoColision = 4;
    float p[3] = {370, 50, 25};
    EXPECT_TRUE(FindPosicionLibrePorTipo(u.get(), caja.get(), p, S(CAMPO), 0, POS_TIERRA, nullptr, true));
    p[2] = 26;
    EXPECT_FALSE(FindPosicionLibrePorTipo(u.get(), caja.get(), p, S(CAMPO), 0, POS_TIERRA, nullptr, true));
    EXPECT_TRUE(FindPosicionLibrePorTipo(u.get(), caja.get(), p, S(CAMPO), 0, POS_TIERRA, nullptr, false));
    EXPECT_FALSE(FindPosicionLibrePorTipo(u.get(), caja.get(), p, S(CAMPO), 0, POS_AGUA, nullptr, false));
    EXPECT_FALSE(
        FindPosicionLibrePorTipo(u.get(), caja.get(), p, S(FUERA), 0, POS_TRANSITABLE, nullptr, false));
    // {collision class of the unit standing there, blocks}
    const std::pair<int32_t, bool> casos[] = {{4, true}, {7, false}, {5, false}, {3, true}};
    auto otro = Pon(CAMPO, 372, 50);
    for (const auto& [clase, bloquea] : casos) {
        otro->m_tipoColision = clase;
        EXPECT_EQ(!IsPosicionLibreDeBichos(caja.get(), p, 0, u->GetEscenario(), nullptr), bloquea) << clase;
    }
    // Without an object every class but 7 blocks.
    otro->m_tipoColision = 5;
    CForma circulo;
    circulo.InitCilindro(20, 5);
    EXPECT_FALSE(IsPosicionLibreDeBichos(nullptr, p, 0, u->GetEscenario(), &circulo));
}

TEST_F(PosLibre, KindFourTakesTheFreePointNearestTheObject) {
    auto u = Pon(CAMPO, 350, 50);
    auto caja = Pon(CAMPO, 350, 80);
    float p[3];
    CSector* s;
    ASSERT_TRUE(FindPosicionLibreJunto(u.get(), caja.get(), p, &s, POS_JUNTO_OBJETO, nullptr, false, 0));
    EXPECT_EQ(GetCandidatosProbados(), NUM_CANDIDATOS_POSICION);
    // The object itself stands north, so the nearest free points lie beside it, west or east.
    EXPECT_GT(p[1], 50.0f);
    const float d = std::hypot(p[0] - 350, p[1] - 80);
    for (int32_t i = 0; i < NUM_CANDIDATOS_POSICION; ++i) {
        // No candidate that passes the single test lies nearer to the object.
        float cs, sn;
        GetSenoCoseno(GetAnguloCandidato(0, i), &cs, &sn);
        const float q[3] = {350 + 11 * cs, 50 + 11 * sn, 0};
        if (FindPosicionLibrePorTipo(u.get(), caja.get(), q, S(CAMPO), GetAnguloCandidato(0, i),
                                     POS_JUNTO_OBJETO, nullptr, true)) {
            EXPECT_GE(std::hypot(q[0] - 350, q[1] - 80) + 1e-3f, d) << i;
        }
    }
}

TEST_F(PosLibre, ObjectAndUnitPlacement) {
    auto u = Pon(CAMPO, 350, 20);
    auto caja = Unidad(nullptr, 0, 0, 0, 5);
    float pu[3], po[3];
    CSector *su, *so;
    uint32_t au;
    const float destino[3] = {350, 60, 0};
    ASSERT_TRUE(FindPosicionObjetoYBicho(u.get(), caja.get(), destino, S(CAMPO), POS_JUNTO_OBJETO, 0.1f,
                                         nullptr, pu, &su, &au, po, &so));
    EXPECT_EQ(so, S(CAMPO));
    EXPECT_FLOAT_EQ(po[1], 60);
    // The unit on the side it came from, facing the object.
    EXPECT_NEAR(pu[1], 60 - 10.1f, 1e-3);
    EXPECT_NEAR(Grados(au), 90, 1e-3);
    // A target on a sector the kind refuses is not searched around.
    EXPECT_FALSE(FindPosicionObjetoYBicho(u.get(), caja.get(), destino, S(AGUA), POS_JUNTO_OBJETO, 0.1f,
                                          nullptr, pu, &su, &au, po, &so));
    EXPECT_EQ(GetCandidatosProbados(), 0);
    EXPECT_EQ(su, nullptr);
    EXPECT_EQ(so, nullptr);
    // A target taken by a unit moves the object to the first free ring point.
    auto ocupa = Pon(CAMPO, 350, 60, 0.5f);
    ASSERT_TRUE(FindPosicionObjetoYBichoRadio(u.get(), 3, destino, S(CAMPO), POS_TIERRA, 0.1f, pu, &su, &au,
                                              po, &so));
    EXPECT_GE(std::hypot(po[0] - 350, po[1] - 60), 3.5f);
    // The target, at most 100 points on each of the rings of radius 1 to 4, then the unit's circle.
    EXPECT_GT(GetCandidatosProbados(), 3 * NUM_CANDIDATOS_POSICION);
    EXPECT_LE(GetCandidatosProbados(), 1 + 4 * NUM_CANDIDATOS_POSICION + NUM_CANDIDATOS_POSICION);
}

// A strip west to east: land (0..100), shore (100..200), water (200..300), all at height 0.
class Barca : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = "[ .NOMBRE costa .VERTICES (";
        for (int j = 0; j <= 1; ++j)
            for (int i = 0; i <= 3; ++i)
                t += " ( " + std::to_string(i * 100) + " " + std::to_string(j * 100) + " )";
        t += " ) .SECTORES (\n";
        const char* medios[3] = {"TIERRA", "ORILLA", "AGUA"};
        for (int i = 0; i < 3; ++i)
            t += "[ .V ( " + std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 5) +
                 " " + std::to_string(i + 4) + " ) .ALTURA 0 .FLAGS ( TRANSITABLE ) .MEDIO " + medios[i] +
                 " ]\n";
        t += ") ]\n";
        e = Carga(Compila(t, 2));
        ASSERT_TRUE(e);
        SetBichosColisionPosicion(&bichos);
    }
    void TearDown() override { SetBichosColisionPosicion(nullptr); }
    std::unique_ptr<CEscenario> e;
    CLista<CBicho*> bichos;
};

TEST_F(Barca, PrefersShoreAndWaterWithoutLand) {
    auto u = Unidad(e->GetSectorPorNumero(1), 150, 50, 0);
    auto barca = Unidad(nullptr, 0, 0, 0, 8);
    float p[3];
    CSector* s;
    // Facing the land: the shore-and-water spot still wins, found by the alternating order.
    ASSERT_TRUE(
        FindPosicionLibre(u.get(), barca.get(), 55, p, &s, POS_BARCA, nullptr, false, GradosAAngulo(180)));
    EXPECT_GT(p[0] + 8, 200.0f);
    EXPECT_LT(p[0] - 8, 200.0f);
    // With the circle within the shore only, a shore spot without land is kept.
    ASSERT_TRUE(FindPosicionLibre(u.get(), barca.get(), 20, p, &s, POS_BARCA, nullptr, false, 0));
    EXPECT_EQ(GetCandidatosProbados(), NUM_CANDIDATOS_POSICION);
    EXPECT_GT(p[0] - 8, 100.0f);
    EXPECT_LT(p[0] + 8, 200.0f);
}

} // namespace
