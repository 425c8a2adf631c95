// The world's impact step: a burst's trajectory hurts at most three enemy units in its band, in the
// order the list holds them, and is deleted the tick it struck; a point impact strikes once, hurts
// nobody and lives out its minimum life; the band's distance test.
#include "EntornoMundo.h"

#include "Juego/Efectos/ImpactosMundo.h"
#include "Juego/Mundo/CImpactoBala.h"
#include "Juego/Objetos/CBicho.h"

#include <string>

namespace {

std::string Choque(const std::string& token, const std::string& bando, float x, float y) {
    return "[ .TOKEN " + token + " .BANDO " + bando + " .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) +
           " " + std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .LISTAS ( CHOC ) ]";
}

class ImpactosMundo : public EntornoMundo {
protected:
    void SetUp() override {
        EntornoMundo::SetUp();
        const std::string mision = "[ .BICHOS ( " + Choque("TIRADOR", "ALEMAN", 100, 350) + " " +
                                   Choque("A1", "ALIADO", 200, 352) + Choque("A2", "ALIADO", 250, 345) +
                                   Choque("AMIGO", "ALEMAN", 280, 350) + Choque("A3", "ALIADO", 300, 358) +
                                   Choque("A4", "ALIADO", 350, 350) + Choque("LEJOS", "ALIADO", 300, 400) +
                                   " ) ]";
        ASSERT_EQ(mundo.LoadMundo(Doc(mision), MundoBase(), CARPETA), 0);
        SetMundo(&mundo);
        mundo.AplicaCambios();
        tirador = mundo.FindBicho("TIRADOR");
        ASSERT_NE(tirador, nullptr);
    }
    void TearDown() override {
        SetMundo(nullptr);
        mundo.Free();
        EntornoMundo::TearDown();
    }
    int Golpes(const char* quien) const {
        int n = 0;
        const std::string t = std::string("alcanza a ") + quien;
        for (const std::string& s : trazas)
            n += s.find("Impacto de rafaga") != std::string::npos && s.find(t) != std::string::npos;
        return n;
    }
    CMundo mundo;
    CBicho* tirador = nullptr;
};

} // namespace

TEST_F(ImpactosMundo, ABurstHurtsTheFirstThreeEnemiesInItsBandAndGoes) {
    auto* i = new CImpactoBala;
    const float tray[9] = {150, 350, 0, 250, 350, 0, 400, 350, 0};
    const float punto[3] = {400, 350, 0};
    ASSERT_EQ(i->InitDesdeTrayectoria(tirador, 3, tray, punto, -1), 0);
    ASSERT_EQ(mundo.AddImpacto(i), 0);
    i->Reset(false);
    UpdateImpactos(mundo);
    EXPECT_EQ(Golpes("A1"), 1);
    EXPECT_EQ(Golpes("A2"), 1);
    EXPECT_EQ(Golpes("A3"), 1);
    EXPECT_EQ(Golpes("A4"), 0) << "three hits at most";
    EXPECT_EQ(Golpes("AMIGO"), 0) << "no friend of the shooter's side";
    EXPECT_EQ(Golpes("LEJOS"), 0) << "50 off the line";
    EXPECT_EQ(mundo.GetListasMundo().impactos.GetNumElementos(), 0u) << "deleted the tick it struck";
}

TEST_F(ImpactosMundo, APointImpactStrikesOnceHurtsNobodyAndLivesSevenSteps) {
    auto* i = new CImpactoBala;
    const float p[3] = {200, 352, 0};
    ASSERT_EQ(i->Init(tirador, p, mundo.FindBicho("A1")->GetSector(), false, -1), 0);
    ASSERT_EQ(mundo.AddImpacto(i), 0);
    i->Reset(false);
    int pasos = 0;
    while (mundo.GetListasMundo().impactos.GetNumElementos() > 0 && pasos < 50) {
        UpdateImpactos(mundo);
        ++pasos;
    }
    EXPECT_EQ(pasos, 7);
    EXPECT_EQ(Golpes("A1"), 0);
}

TEST(FranjaImpacto, DistanceToTheTrajectorysSegments) {
    CBicho b;
    b.Init("T", "ALEMAN", "");
    CImpactoBala i;
    const float tray[9] = {0, 0, 0, 100, 0, 0, 100, 100, 0};
    ASSERT_EQ(i.InitDesdeTrayectoria(&b, 3, tray, nullptr, -1), 0);
    struct Caso {
        float x, y;
        bool dentro;
    } casos[] = {{50, 9.9f, true}, {50, 10.1f, false}, {-9, 0, true},     {-10.5f, 0, false}, {109, 50, true},
                 {111, 50, false}, {100, 109, true},   {100, 111, false}, {50, -9.9f, true}};
    for (const Caso& c : casos) {
        const float p[3] = {c.x, c.y, 0};
        EXPECT_EQ(IsPuntoEnFranja(i, p), c.dentro) << c.x << " " << c.y;
    }
    CImpactoBala uno;
    ASSERT_EQ(uno.InitDesdeTrayectoria(&b, 1, tray, nullptr, -1), 0);
    const float origen[3] = {0, 0, 0};
    EXPECT_FALSE(IsPuntoEnFranja(uno, origen)) << "one point is no band";
}
