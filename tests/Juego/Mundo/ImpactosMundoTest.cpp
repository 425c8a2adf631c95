// The world's impact step: a burst's trajectory hurts at most three enemy units in its band, in the
// order the list holds them, and is deleted the tick it struck; a point impact strikes once, hurts
// nobody and lives out its minimum life, or as long as its bullet-hit picture shows; the band's distance
// test.
#include "EntornoMundo.h"

#include "Juego/Efectos/ImpactosMundo.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CImpactoBala.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Armas/CRefInstanciaGrafica.h"

#include "../FlujoPrueba.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds the mission text of one unit: a cylinder of radius 10 standing at height 0 and entered in
// the collision list, with only token, side and position varying.
std::string Choque(const std::string& token, const std::string& bando, float x, float y) {
    return "[ .TOKEN " + token + " .BANDO " + bando + " .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) +
           " " + std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .LISTAS ( CHOC ) ]";
}

class ImpactosMundo : public EntornoMundo {
protected:
    void SetUp() override {
        EntornoMundo::SetUp();
        // The burst below runs along y = 350 from x = 150 to 400. A1, A2, A3 and A4 lie 2, 5, 8
        // and 0 off that line, AMIGO is on it but on the shooter's side, and LEJOS is 50 away.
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
    // Hits are counted from the trace lines, each adding 1 when it holds both phrases. The name is
    // matched as a piece of text, so no unit's token may be the beginning of another's.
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
    // Allocated with new and not deleted here, because the world takes the impact over in
    // AddImpacto and deletes it when it is done.
    auto* i = new CImpactoBala;
    // Three points of x, y and z each, matching the count of 3 passed below.
    const float tray[9] = {150, 350, 0, 250, 350, 0, 400, 350, 0};
    const float punto[3] = {400, 350, 0};
    ASSERT_EQ(i->InitDesdeTrayectoria(tirador, 3, tray, punto, -1), 0);
    ASSERT_EQ(mundo.AddImpacto(i), 0);
    i->Reset(false);
    UpdateImpactos(mundo);
    EXPECT_EQ(Golpes("A1"), 1);
    EXPECT_EQ(Golpes("A2"), 1);
    EXPECT_EQ(Golpes("A3"), 1);
    // A4 stands exactly on the line, so only the limit of three, already used up by A1, A2 and A3,
    // spares it.
    EXPECT_EQ(Golpes("A4"), 0) << "three hits at most";
    EXPECT_EQ(Golpes("AMIGO"), 0) << "no friend of the shooter's side";
    EXPECT_EQ(Golpes("LEJOS"), 0) << "50 off the line";
    EXPECT_EQ(mundo.GetListasMundo().impactos.GetNumElementos(), 0u) << "deleted the tick it struck";
}

TEST_F(ImpactosMundo, APointImpactStrikesOnceHurtsNobodyAndLivesSevenSteps) {
    auto* i = new CImpactoBala;
    // The point is A1's own position, so the missing hit on A1 comes from the kind of impact and
    // not from distance.
    const float p[3] = {200, 352, 0};
    ASSERT_EQ(i->Init(tirador, p, mundo.FindBicho("A1")->GetSector(), false, false, false, -1), 0);
    ASSERT_EQ(mundo.AddImpacto(i), 0);
    i->Reset(false);
    int pasos = 0;
    // The cap of 50 steps ends the loop with a failed check, not a hang, if the impact is never
    // deleted.
    while (mundo.GetListasMundo().impactos.GetNumElementos() > 0 && pasos < 50) {
        UpdateImpactos(mundo);
        ++pasos;
    }
    EXPECT_EQ(pasos, 7);
    EXPECT_EQ(Golpes("A1"), 0);
}

// A scene that records the pictures shown and the sprites made and destroyed; the library holds the
// three hits' runs of seven pictures, BalaExpl_1_1 at 10, BalaExpl_2_1 at 17, BalaExpl_3_1 at 24.
struct EscenaImpactos : IEscenaInstancias {
    // The scene returns itself as the sprite's handle, since any non-null pointer will do, and
    // keeps the height it was asked for.
    void* CreaSprite(const float* p, float, int32_t) override {
        z = p[2];
        ++creados;
        return this;
    }
    void MuestraImagen(void*, int32_t i) override { imagenes.push_back(i); }
    void DestruyeSprite(void*) override { ++destruidos; }
    std::vector<int32_t> imagenes;
    int creados = 0, destruidos = 0;
    float z = -1;
};

TEST_F(ImpactosMundo, APointImpactShowsItsHitPictureAndLivesWhileItShowsAlsoAfterALoad) {
    EscenaImpactos escena;
    SetEscenaInstancias(&escena);
    // The name's tenth character is the digit after the prefix and picks the run: '2' gives 10 + 7
    // * 1 = 17. Names without the prefix give -1, meaning no such picture.
    SetImagenesEfectos(
        [](const char* n) { return std::string(n).rfind("BalaExpl_", 0) == 0 ? 10 + 7 * (n[9] - '1') : -1; }, 40);
    CSector* sector = mundo.FindBicho("A1")->GetSector();
    const float p[3] = {200, 352, 37};
    auto* i = new CImpactoBala;
    ASSERT_EQ(i->Init(tirador, p, sector, false, true, true, -1), 0);
    EXPECT_EQ(i->objetivo[2], sector->GetAltura(200, 352)) << "dropped to the floor";
    EXPECT_EQ(escena.z, i->objetivo[2]);
    // The first picture is shown by Init itself, before any step. Which of the three runs it
    // starts is not fixed, so the test keeps the number and measures from it.
    ASSERT_EQ(escena.imagenes.size(), 1u);
    const int32_t primera = escena.imagenes[0];
    EXPECT_TRUE(primera == 10 || primera == 17 || primera == 24) << primera;
    ASSERT_EQ(mundo.AddImpacto(i), 0);
    i->Reset(false);
    for (int k = 0; k < 5; ++k)
        UpdateImpactos(mundo);
    // Saved five steps in, the loaded impact shows the same picture and ends with the one never saved.
    CFlujoPrueba escrito;
    ASSERT_EQ(i->Serialize(1, &escrito), 0);
    CFlujoPrueba lectura(escrito.Datos());
    // The loaded impact is never given to the world. It is stepped by hand and watched through its
    // terminado flag, while the other is followed by the length of the world's list.
    CImpactoBala cargado;
    ASSERT_EQ(cargado.Serialize(0, &lectura), 0);
    ASSERT_NE(cargado.GetEfecto(), nullptr);
    EXPECT_EQ(cargado.GetEfecto()->GetImagen(), escena.imagenes.back());
    // Both counts start at 5, the steps taken before the save, so the totals can be compared:
    // seven pictures at half a picture a step make 14.
    int pasos = 5, pasosCargado = 5;
    // The world deletes the impact during this loop, so the checks after it read only what the
    // scene recorded.
    while (mundo.GetListasMundo().impactos.GetNumElementos() > 0 && pasos < 50) {
        UpdateImpactos(mundo);
        ++pasos;
    }
    while (!cargado.terminado && pasosCargado < 50) {
        cargado.Update();
        ++pasosCargado;
    }
    EXPECT_EQ(pasos, 14) << "seven pictures at half a picture a step";
    EXPECT_EQ(pasosCargado, pasos);
    EXPECT_EQ(escena.imagenes.front(), primera);
    EXPECT_EQ(*std::max_element(escena.imagenes.begin(), escena.imagenes.end()), primera + 6)
        << "the run's seventh picture last";
    // The loaded impact is still in scope here, so its sprite must have been destroyed when it
    // finished and not later by its destructor.
    EXPECT_EQ(escena.destruidos, escena.creados);
    // A picture the library lacks leaves the impact whole: it strikes and lives its minimum life.
    SetImagenesEfectos([](const char*) { return -1; }, 40);
    auto* sin = new CImpactoBala;
    ASSERT_EQ(sin->Init(tirador, p, sector, false, false, true, -1), 0);
    EXPECT_EQ(sin->GetEfecto(), nullptr);
    ASSERT_EQ(mundo.AddImpacto(sin), 0);
    sin->Reset(false);
    pasos = 0;
    while (mundo.GetListasMundo().impactos.GetNumElementos() > 0 && pasos < 50) {
        UpdateImpactos(mundo);
        ++pasos;
    }
    EXPECT_EQ(pasos, 7);
    // Both settings are global and the scene is a local of this test, so they are reset before it
    // goes out of scope.
    SetEscenaInstancias(nullptr);
    SetImagenesEfectos(nullptr, 0);
}

TEST(FranjaImpacto, DistanceToTheTrajectorysSegments) {
    CBicho b;
    b.Init("T", "ALEMAN", "");
    CImpactoBala i;
    // An L-shaped path: from (0,0) to (100,0), then up to (100,100), so that two segments and a
    // corner are measured.
    const float tray[9] = {0, 0, 0, 100, 0, 0, 100, 100, 0};
    ASSERT_EQ(i.InitDesdeTrayectoria(&b, 3, tray, nullptr, -1), 0);
    // The band reaches 10 from the nearest segment, on both sides and past the ends. (50,9.9) is
    // in and (50,10.1) out, (-9,0) is 9 beyond the start and in, and (109,50) is 9 from the second
    // segment and in.
    struct Caso {
        float x, y;
        bool dentro;
    } casos[] = {{50, 9.9f, true}, {50, 10.1f, false}, {-9, 0, true},     {-10.5f, 0, false}, {109, 50, true},
                 {111, 50, false}, {100, 109, true},   {100, 111, false}, {50, -9.9f, true}};
    for (const Caso& c : casos) {
        const float p[3] = {c.x, c.y, 0};
        EXPECT_EQ(IsPuntoEnFranja(i, p), c.dentro) << c.x << " " << c.y;
    }
    // Only the first point is taken from the same array, so there is no segment to measure from
    // and even that very point is outside.
    CImpactoBala uno;
    ASSERT_EQ(uno.InitDesdeTrayectoria(&b, 1, tray, nullptr, -1), 0);
    const float origen[3] = {0, 0, 0};
    EXPECT_FALSE(IsPuntoEnFranja(uno, origen)) << "one point is no band";
}
