// Line of sight over the hand-made scenario: eye points, the three layers of obstacles, who never
// blocks, stimuli, and the cell walk against the whole-list walk.
#include "Juego/UtilesCompor/Unidad/VisionUnidad.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/UtilesCompor/Unidad/COclusoresVision.h"
#include "tests/Juego/Geometria/EscenarioFijo.h"
#include "tests/Juego/UtilesCompor/UnidadPrueba.h"

#include <random>

using namespace prueba;

namespace {

class Vision : public EscenarioFijo {
protected:
    CLugar L(int sector, float x, float y, float z) {
        CLugar l;
        l.pos[0] = x, l.pos[1] = y, l.pos[2] = z;
        l.sector = sector < 0 ? nullptr : S(sector);
        return l;
    }
    OclusoresPrueba oclusores;
};

TEST_F(Vision, EyePointFollowsTheBodyTheUnitIsSeenBy) {
    auto u = Unidad(S(CAMPO), 350, 50, 0, 5, 50);
    float p[3];
    GetPosCabezaBicho(p, u.get(), 0);
    EXPECT_FLOAT_EQ(p[2], 50); // 0 means the volume's height
    GetPosCabezaBicho(p, u.get(), 20);
    EXPECT_FLOAT_EQ(p[2], 20);

    // In a vehicle: the vehicle raised by its own height...
    auto coche = Unidad(S(CAMINO), 150, 50, 0, 20, 80);
    u->SetPadre(coche.get());
    CLugar l = GetPosCabezaBichoEnSector(u.get(), 0);
    EXPECT_EQ(l.sector, S(CAMINO));
    EXPECT_FLOAT_EQ(l.pos[0], 150);
    EXPECT_FLOAT_EQ(l.pos[2], 80);
    // ...its active dummy when it has one (an inactive one does not count)...
    CDummy dummy;
    dummy.pos[0] = 50, dummy.pos[1] = 150, dummy.pos[2] = 0, dummy.sector = S(HIERBA);
    SetDummyBicho(u.get(), &dummy);
    EXPECT_EQ(GetPosCabezaBichoEnSector(u.get(), 0).sector, S(CAMINO));
    dummy.activo = 1;
    l = GetPosCabezaBichoEnSector(u.get(), 0);
    EXPECT_EQ(l.sector, S(HIERBA));
    EXPECT_FLOAT_EQ(l.pos[0], 50);
    EXPECT_FLOAT_EQ(l.pos[2], 50);
    // ...and itself in a tank's hatch.
    u->SetPostura(POSTURA_ESCOTILLA);
    l = GetPosCabezaBichoEnSector(u.get(), 0);
    EXPECT_EQ(l.sector, S(CAMPO));
    EXPECT_FLOAT_EQ(l.pos[0], 350);
    SetDummyBicho(u.get(), nullptr);
}

TEST_F(Vision, ThreeLayersOfObstacles) {
    // The wall block stands between the grass and the field of row 1.
    EXPECT_FALSE(IsLineaVisionLibre(L(HIERBA, 50, 150, 10), L(CAMPO2, 350, 150, 10), nullptr, nullptr));
    const CLugar a = L(CAMPO, 320, 20, 10), b = L(CAMPO, 380, 80, 10);
    EXPECT_TRUE(IsLineaVisionLibre(a, b, nullptr, nullptr));
    EXPECT_FALSE(IsLineaVisionLibre(L(-1, 320, 20, 10), b, nullptr, nullptr)); // no scenario
    // A unit of the occluder list in the middle blocks, unless it is one of the two given.
    auto medio = Unidad(S(CAMPO), 350, 50, 0);
    oclusores.Add(medio.get());
    EXPECT_FALSE(IsLineaVisionLibre(a, b, nullptr, nullptr));
    EXPECT_TRUE(IsLineaVisionLibre(a, b, medio.get(), nullptr));
    EXPECT_TRUE(IsLineaVisionLibreEntre(a, b, nullptr, medio.get()));
    // Nor does the vehicle a given unit rides in.
    auto pasajero = Unidad(S(CAMPO), 0, 0, 0);
    pasajero->SetPadre(medio.get());
    EXPECT_TRUE(IsLineaVisionLibre(a, b, pasajero.get(), nullptr));
    // Over its head the line passes.
    EXPECT_TRUE(IsLineaVisionLibre(L(CAMPO, 320, 20, 60), L(CAMPO, 380, 80, 60), nullptr, nullptr));
    oclusores.bichos.Clear();
    GetOclusoresVision().Invalida();

    // A volume object hides with its flag, not without.
    CObjetoVolumen* v = oclusores.AddVolumen(S(CAMPO), 350, 50, 8, false);
    EXPECT_TRUE(IsLineaVisionLibre(a, b, nullptr, nullptr));
    v->flags = COclusoresVision::FLAG_OCULTA_VISTA;
    GetOclusoresVision().Invalida();
    EXPECT_FALSE(IsLineaVisionLibre(a, b, nullptr, nullptr));
    // Its second sector also places it in the scenario.
    v->sector = nullptr;
    v->sectorAlternativo = S(CAMPO2);
    GetOclusoresVision().Invalida();
    EXPECT_FALSE(IsLineaVisionLibre(a, b, nullptr, nullptr));
}

TEST_F(Vision, BetweenUnitsTheTargetsVehicleBlocks) {
    auto ojo = Unidad(S(CAMPO), 320, 20, 0);
    auto coche = Unidad(S(CAMPO), 380, 80, 0, 15, 60);
    auto objetivo = Unidad(S(CAMPO), 380, 80, 0);
    objetivo->SetPadre(coche.get());
    oclusores.Add(coche.get());
    // The eye sees from 50 up; the target from inside its vehicle.
    EXPECT_FALSE(IsLineaVisionLibreBichos(ojo.get(), objetivo.get()));
    const CLugar a = GetPosCabezaBichoEnSector(ojo.get(), 0);
    const CLugar b = GetPosCabezaBichoEnSector(objetivo.get(), 0);
    EXPECT_TRUE(IsLineaVisionLibre(a, b, ojo.get(), objetivo.get()));
    // The viewer's own vehicle never blocks.
    objetivo->SetPadre(nullptr);
    ojo->SetPostura(POSTURA_ESCOTILLA);
    ojo->SetPadre(coche.get());
    EXPECT_TRUE(IsLineaVisionLibreBichos(ojo.get(), objetivo.get()));
}

TEST_F(Vision, Stimuli) {
    auto ojo = Unidad(S(CAMPO), 320, 20, 0);
    auto criatura = Unidad(S(CAMPO), 380, 80, 0);
    const CLugar aqui = L(CAMPO, 380, 80, 0);
    EXPECT_TRUE(IsEstimuloVisible(ojo.get(), aqui, criatura.get(), nullptr));
    EXPECT_FALSE(IsEstimuloVisible(ojo.get(), L(-1, 380, 80, 0), criatura.get(), nullptr));
    // An object is seen only where its holder stands at a window; nothing without either.
    auto portador = Unidad(S(CAMPO), 380, 80, 0);
    EXPECT_FALSE(IsEstimuloVisible(ojo.get(), aqui, nullptr, portador.get()));
    EXPECT_FALSE(IsEstimuloVisible(ojo.get(), aqui, nullptr, nullptr));
    const CLugar ventana = L(CAMPO, 370, 70, 40);
    SetPosVentanaBicho(portador.get(), &ventana);
    EXPECT_TRUE(IsEstimuloVisible(ojo.get(), aqui, nullptr, portador.get()));
    // A window in another scenario is never in sight.
    auto otro = Carga(Compila(TextoEscenario(), 2));
    CLugar lejos = ventana;
    lejos.sector = otro->GetSectorPorNumero(CAMPO);
    SetPosVentanaBicho(portador.get(), &lejos);
    EXPECT_FALSE(IsEstimuloVisible(ojo.get(), aqui, nullptr, portador.get()));
    // The viewer at a window looks from it: here, from behind the wall block.
    SetPosVentanaBicho(portador.get(), nullptr);
    const CLugar tras = L(HIERBA, 50, 150, 10);
    SetPosVentanaBicho(ojo.get(), &tras);
    EXPECT_FALSE(IsEstimuloVisible(ojo.get(), L(CAMPO2, 350, 150, 0), criatura.get(), nullptr));
    SetPosVentanaBicho(ojo.get(), nullptr);
}

TEST(ColorTraza, TableAndItsEnd) {
    uint8_t r, g, b;
    EXPECT_TRUE(GetColorTraza(6, &r, &g, &b));
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{64, 0, 128}));
    EXPECT_TRUE(GetColorTraza(8, &r, &g, &b));
    EXPECT_EQ(r, 128);
    EXPECT_FALSE(GetColorTraza(9, &r, &g, &b));
    EXPECT_FALSE(GetColorTraza(-1, &r, &g, &b));
}

// The cell walk gives the whole walk's answers on random lines, with units of both circle and
// polygon shapes scattered over the scenario and a few beyond its bounds, while meeting fewer.
TEST_F(Vision, CellWalkAgreesWithWholeWalk) {
    std::mt19937 azar(7);
    auto real = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(azar); };
    std::vector<std::unique_ptr<CBicho>> unidades;
    for (int i = 0; i < 60; ++i) {
        const float x = real(-50, 450), y = real(-50, 350);
        auto u = Unidad(S(i % 2 ? CAMPO : HIERBA), x, y, real(-5, 30), real(1, 12), real(10, 60));
        if (i % 3 == 0) {
            auto* poli = new CForma;
            const CPunto2D puntos[4] = {{-10, -3}, {-10, 3}, {10, 3}, {10, -3}};
            poli->InitPoligono(real(10, 60), 4, puntos);
            u->AsignaVolumenColision(poli);
            u->SetAngulo(uint32_t(azar()));
        }
        oclusores.Add(u.get());
        unidades.push_back(std::move(u));
    }
    for (int i = 0; i < 20; ++i)
        oclusores.AddVolumen(S(CAMPO), real(-50, 450), real(-50, 350), real(2, 15), i % 4 != 0);
    COclusoresVision& o = GetOclusoresVision();
    const CEscenario* esc = e.get();
    int ocultas = 0;
    int64_t probados = 0;
    for (int i = 0; i < 3000; ++i) {
        const CPunto3D a{real(-100, 500), real(-100, 400), real(-10, 70)};
        CPunto3D b{real(-100, 500), real(-100, 400), real(-10, 70)};
        if (i % 10 == 0) b.x = a.x; // vertical in plan
        if (i % 10 == 1) b.y = a.y;
        CBicho* saltado[1] = {unidades[size_t(i) % unidades.size()].get()};
        const bool completo = o.HayObstaculoCompleto(esc, a, b, saltado, 1);
        ASSERT_EQ(o.HayObstaculo(esc, a, b, saltado, 1), completo) << i;
        probados += o.GetUltimosProbados();
        ocultas += completo;
    }
    EXPECT_GT(ocultas, 300); // the sample holds both answers
    EXPECT_LT(ocultas, 2700);
    EXPECT_LT(probados, int64_t(3000) * 80 * 3 / 4); // fewer than every obstacle per line
}

TEST_F(Vision, DeadOccluderIsDroppedFromTheIndex) {
    const CLugar a = L(CAMPO, 320, 20, 10), b = L(CAMPO, 380, 80, 10);
    auto medio = Unidad(S(CAMPO), 350, 50, 0);
    auto otro = Unidad(S(CAMPO), 390, 10, 0);
    oclusores.Add(medio.get());
    EXPECT_FALSE(IsLineaVisionLibre(a, b, nullptr, nullptr));
    // The list is refilled to the same size with the first unit gone.
    oclusores.bichos.Clear();
    oclusores.bichos.Add(otro.get());
    medio.reset();
    EXPECT_TRUE(IsLineaVisionLibre(a, b, nullptr, nullptr));
}

} // namespace
