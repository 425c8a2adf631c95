// The world's fences, hittable walls, sections and areas: reading them with the world, the lookups a
// walking unit and the selection code use, the crossings filed for each fence, and their saved forms.
#include "EntornoMundo.h"

#include "../FlujoPrueba.h"
#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Geometria/CLineaMundo.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"

#include <functional>
#include <memory>
#include <string>

namespace {

// Two fences across the outdoor road: one at the bridge's east end that can be crossed either way, and one across the raised road west of it that only lets units over to its left (west).
constexpr const char* kVallas =
    ".VALLAS ( [ .TOKEN VALLA_ESTE .ESC EXTERIOR .POSINI ( 298 5 30 ) .POSFIN ( 298 95 30 ) .ALTURA 10 "
    ".HACIADERECHA 1 .HACIAIZQUIERDA 1 ] "
    "[ .TOKEN Valla_Camino .ESC EXTERIOR .POSINI ( 150 5 30 ) .POSFIN ( 150 95 30 ) .ALTURA 10 "
    ".HACIAIZQUIERDA 1 ] ) ";
// A wall along y 300 from x 200 to 300. Its name is also the name of the area made for it, so the
// same text is looked up in both lists.
constexpr const char* kParedes =
    ".PAREDES_GOLPEABLES ( [ .NOMBRE PARED_CASA .ESCENARIO EXTERIOR .BASEIZ ( 200 300 0 ) "
    ".BASEDER ( 300 300 0 ) .ALTURA 40 ] ) ";

// The facade runs along y 205 from x 210 to 290 and is 80 high, and its rectangle, x 230 to 270
// and up to 70, lies inside it. The id is 1, yet its area is called Fachada00000, because the area
// name comes from a count starting at zero.
constexpr const char* kFachadas =
    ".FACHADAS ( [ .ID 1 .ESC EXTERIOR .FLAGS ( ESCALABLE ) .BASE [ .BASEIZQ ( 210 205 0 ) .BASEDER ( 290 205 0 ) ] "
    ".LADOIZQ [ .ALTURAREAL 80 ] .LADODER [ .ALTURAREAL 80 ] "
    ".RECTANGULOS ( [ .SUPERIOR_IZQUIERDA ( 230 205 70 ) .INFERIOR_DERECHA ( 270 205 0 ) ] ) ] ) ";

// Builds small worlds from text: one soldier plus the lists a test passes in. The map lists are
// global, so a test that needs two worlds destroys the first before loading the second.
class MapaMundo : public EntornoMundo {
protected:
    // The expected result of the load is a parameter so that failing loads can be tested as well.
    // The world is returned in both cases, and a caller can look at what a failed load left
    // behind.
    std::unique_ptr<CMundo> Carga(const std::string& listas, int32_t esperado = 0) {
        auto m = std::make_unique<CMundo>();
        SetMundo(m.get());
        const std::string bichos = ".BICHOS ( " + Unidad("SOLDADO_1", "ALIADO", 50, 50, "VISI CHOC") + " ) ";
        EXPECT_EQ(m->LoadMundo(Doc("[ " + bichos + listas + " .INTENDENCIA [ ] ]"), MundoBase(), CARPETA),
                  esperado);
        return m;
    }
    void TearDown() override {
        SetMundo(nullptr);
        EntornoMundo::TearDown();
    }
    // The world argument is ignored, since there is one map for the running world. Passing an
    // older world does not give that world's lists.
    static CMapaMundo& Mapa(CMundo&) { return GetMapaMundo(); }
};

TEST_F(MapaMundo, FencesWallsAndTheirAreasLoadWithTheWorldAndAreFoundByName) {
    auto m = Carga(std::string(kVallas) + kParedes + kFachadas);
    CMapaMundo& mapa = Mapa(*m);
    // The lists keep the order of the text, so index 0 is the east fence and index 1 the one on
    // the raised road. The checks below rely on that.
    ASSERT_EQ(mapa.vallas.size(), 2u);
    ASSERT_EQ(mapa.paredes.size(), 1u);
    EXPECT_EQ(mapa.FindValla("valla_este"), mapa.vallas[0].get()) << "fences are named without case";
    EXPECT_EQ(mapa.FindParedGolpeable("pared_casa"), nullptr) << "walls are named exactly";
    // The selection volumes reach both through the world.
    EXPECT_EQ(GetServiciosVolumenes()->FindValla("VALLA_CAMINO"), mapa.vallas[1].get());
    EXPECT_EQ(GetServiciosVolumenes()->FindParedGolpeable("PARED_CASA"), mapa.paredes[0].get());
    auto* area = dynamic_cast<ParedGolpeable*>(mapa.FindArea("PARED_CASA"));
    ASSERT_NE(area, nullptr) << "the wall has an area of its name";
    // The area must point to the very wall in the list and not to a copy, or changes to the wall
    // would not reach the area.
    EXPECT_EQ(area->GetPared(), mapa.paredes[0].get());
    // Each facade joins the areas under a counted name.
    auto* fachada = dynamic_cast<Fachada*>(mapa.FindArea("Fachada00000"));
    ASSERT_NE(fachada, nullptr);
    EXPECT_EQ(fachada->GetInfoFachada(), GetServiciosVolumenes()->GetFachada(0));
    EXPECT_EQ(fachada->GetTipo(), 3);
    EXPECT_TRUE(fachada->GetFlags() & CAreaBase::FLAG_FACHADA);
    // One area for the wall and one for the facade: fences add none.
    EXPECT_EQ(mapa.areas.size(), 2u);
}

TEST_F(MapaMundo, ABadFenceOrWallFailsTheWorldLoad) {
    // The fence names a scenario that does not exist, and the wall names none at all. Either one
    // makes the whole load return 1.
    for (const char* malo : {".VALLAS ( [ .TOKEN V .ESC NINGUNO .POSINI ( 50 50 0 ) .POSFIN ( 60 50 0 ) ] )",
                             ".PAREDES_GOLPEABLES ( [ .NOMBRE P .BASEIZ ( 0 0 0 ) .BASEDER ( 9 0 0 ) ] )"}) {
        SCOPED_TRACE(malo);
        auto m = Carga(malo, 1);
        EXPECT_TRUE(Mapa(*m).vallas.empty());
    }
}

TEST_F(MapaMundo, TheFenceASegmentMeetsFirstWithTheSideItComesFrom) {
    auto m = Carga(kVallas);
    struct Caso {
        const char* que;
        float desde[3], hasta[3];
        int32_t escenario;
        const char* valla;
        float t;
        uint8_t izquierda;
    } casos[] = {
        {"eastwards both: the nearer", {100, 50, 30}, {320, 50, 30}, 0, "Valla_Camino", 50.0f / 220, 1},
        {"westwards over the east fence", {320, 50, 30}, {250, 50, 30}, 0, "VALLA_ESTE", 22.0f / 70, 0},
        {"short of every fence", {0, 50, 0}, {120, 50, 0}, 0, nullptr, 0, 0},
        {"past the fence's end", {250, 98, 30}, {320, 98, 30}, 0, nullptr, 0, 0},
        {"along a fence", {150, 0, 30}, {150, 100, 30}, 0, nullptr, 0, 0},
        {"another scenario", {100, 50, 30}, {320, 50, 30}, 1, nullptr, 0, 0},
    };
    // The expected t is the share of the segment covered before the fence. From x 100 to 320 the
    // fence at 150 is met after 50 of 220 units, ahead of the one at 298. From 320 back to 250 the
    // fence at 298 is met after 22 of 70. Coming from the west counts as the left side.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        CCorteValla corte;
        const bool hay = FindVallaEnSegmentoMundo(c.escenario, c.desde, c.hasta, &corte);
        ASSERT_EQ(hay, c.valla != nullptr);
        // Without a hit there is no fence to look at, so the cut is read only after this point.
        if (!hay) continue;
        EXPECT_STREQ(corte.valla->nombre, c.valla);
        EXPECT_NEAR(corte.t, c.t, 1e-5f);
        // The segments that meet a fence all run along y 50, so the meeting point must keep that
        // y.
        EXPECT_NEAR(corte.punto[1], 50.0f, 1e-4f);
        EXPECT_EQ(corte.desdeIzquierda, c.izquierda);
        EXPECT_FLOAT_EQ(corte.valla->altura, 10.0f);
    }
}

TEST_F(MapaMundo, EachAllowedDirectionFilesACrossingFromOneSideToTheOther) {
    auto m = Carga(kVallas);
    const std::vector<CCruceValla>& cruces = Mapa(*m).GetCruces();
    ASSERT_EQ(cruces.size(), 3u) << "two for the east fence, one for the one-way fence";
    for (const CCruceValla& c : cruces) {
        SCOPED_TRACE(c.valla->nombre);
        ASSERT_TRUE(c.sectorInicio && c.sectorLlegada);
        // Both fences run along a constant x, so one coordinate tells the side. The product below
        // is negative when start and landing lie on opposite sides: with offsets of -8 and 8 it
        // would be -64.
        const float x = c.valla->posIni[0];
        EXPECT_LT((c.inicio[0] - x) * (c.llegada[0] - x), 0.0f) << "start and landing on either side";
        // The bridge's deck is at 30 and its eastern pad a ramp down from it.
        EXPECT_FLOAT_EQ(c.inicio[2], c.sectorInicio->GetAltura(c.inicio[0], c.inicio[1]));
        EXPECT_FLOAT_EQ(c.llegada[2], c.sectorLlegada->GetAltura(c.llegada[0], c.llegada[1]))
            << "the probes stop on the road's floor";
        EXPECT_GT(c.llegada[2], 20.0f);
        EXPECT_GE(c.sondas, 1);
        const CCruceValla* enSector[4] = {};
        // The crossing must also be found from the sector it starts in. The array gives the lookup
        // four slots, and its size is passed along as the limit.
        EXPECT_GE(Mapa(*m).GetCrucesSector(c.sectorInicio, enSector, 4), 1);
    }
    // The one-way fence lets units over to its left (west) only.
    EXPECT_GT(cruces[2].inicio[0], 150.0f);
    EXPECT_LT(cruces[2].llegada[0], 150.0f);
}

TEST_F(MapaMundo, TheDemoBridgesRailingDropsAUnitFromTheDeckToTheRoadBelow) {
    struct Herramientas {
        // The path tools are freed by a destructor, so they go even when an assertion leaves the
        // test early. The object is declared before the world, so it outlives it.
        Herramientas() { InitPathTools(450); }
        ~Herramientas() { FreePathTools(); }
    } herramientas;
    auto m = std::make_unique<CMundo>();
    SetMundo(m.get());
    CFicheroEtiquetas* mision = parser.LoadFichero("DATA\\MISIONES\\DEMO\\DEMO.MIS", nullptr);
    ASSERT_NE(mision, nullptr);
    // The document is handed to the fixture's list before the load uses it, so it is kept even if
    // a later assertion ends the test.
    documentos.push_back(mision);
    ASSERT_EQ(m->LoadMundo(mision->GetRaiz()->GetHijo("MUNDO"), MundoBase(), CARPETA), 0);
    const std::vector<CCruceValla>& cruces = Mapa(*m).GetCruces();
    ASSERT_EQ(cruces.size(), 1u) << "crossed from the deck only";
    const CCruceValla& c = cruces[0];
    EXPECT_STREQ(c.valla->nombre, "VALLA_PUENTE");
    // The railing lies at y 98: the start is on the near side of it at the deck's height of 30,
    // and the landing beyond it at height 0.
    EXPECT_LT(c.inicio[1], 98.0f);
    EXPECT_FLOAT_EQ(c.inicio[2], 30.0f) << "on the deck";
    EXPECT_GT(c.llegada[1], 98.0f);
    EXPECT_FLOAT_EQ(c.llegada[2], 0.0f) << "the probes go down to the road";
    EXPECT_EQ(c.sondas, 1);
    // The path search finds it in the deck's sector.
    const CPasosSector* pasos = GetPasosCamino().Get(c.sectorInicio);
    ASSERT_NE(pasos, nullptr);
    ASSERT_EQ(pasos->vallas.size(), 1u);
    // The step in the deck's sector must lead to the landing sector, which is how a path gets from
    // the deck to the road.
    EXPECT_EQ(pasos->vallas[0].lejano, c.sectorLlegada);
    m.reset();
    SetMundo(nullptr);
    const CPasosSector* despues = GetPasosCamino().Get(c.sectorInicio);
    EXPECT_TRUE(!despues || despues->vallas.empty()) << "the world takes its crossings with it";
}

TEST_F(MapaMundo, AFenceWithOnlyRockBeyondItGetsNoCrossing) {
    // Along the grass just south of the house's rock walls: the way north leads onto rock.
    auto m = Carga(".VALLAS ( [ .TOKEN VALLA_ROCA .ESC EXTERIOR .POSINI ( 190 195 0 ) .POSFIN ( 110 195 0 ) "
                   ".ALTURA 10 .HACIAIZQUIERDA 1 .HACIADERECHA 1 ] ) ");
    // Both directions are allowed in the text, so having no crossing comes from the ground and not
    // from the fence's settings. One side without a floor rules out both ways, as each crossing
    // needs a start and a landing.
    const std::vector<CCruceValla>& cruces = Mapa(*m).GetCruces();
    ASSERT_EQ(cruces.size(), 0u) << "no start or landing on the rock side";
}

TEST_F(MapaMundo, SectionIdsFollowTheLargestAndARemovedLargestIsReused) {
    auto m = Carga("");
    CMapaMundo& mapa = Mapa(*m);
    // A new id is the largest one in use plus one. With 0, 1 and 2 present, removing 2 makes the
    // next id 2 again. Removing 0 then leaves 2 as the largest, so the next is 3 and the gap at 0
    // stays open.
    EXPECT_EQ(mapa.CreateSeccion()->id, 0);
    EXPECT_EQ(mapa.CreateSeccion()->id, 1);
    EXPECT_EQ(mapa.CreateSeccion()->id, 2);
    mapa.RemoveSeccion(2);
    EXPECT_EQ(mapa.FindSeccion(2), nullptr);
    EXPECT_EQ(mapa.CreateSeccion()->id, 2);
    mapa.RemoveSeccion(0);
    EXPECT_EQ(mapa.CreateSeccion()->id, 3);
}

TEST_F(MapaMundo, EveryListRoundTripsByteForByteAndATruncationLeavesTheListAsItWas) {
    auto a = Carga(std::string(kVallas) + kParedes + kFachadas);
    CSeccionPared* s = Mapa(*a).CreateSeccion();
    // The section is given uneven values and an owner so that a field read in the wrong place
    // changes the bytes.
    s->escenario = 0, s->activa = 1, s->a[0] = 3, s->b[1] = 4, s->altura = 20;
    s->dueno = a->FindBicho("SOLDADO_1");
    using Grupo = std::function<int32_t(CMapaMundo&, int32_t, CFlujoGrabacion*)>;
    // The four lists share one call shape here, so one loop can write them and another read them.
    // Walls come before areas, which look up their wall by name when read.
    const Grupo grupos[] = {
        [](CMapaMundo& x, int32_t e, CFlujoGrabacion* f) { return x.SerializeVallas(e, f); },
        [](CMapaMundo& x, int32_t e, CFlujoGrabacion* f) { return x.SerializeParedes(e, f); },
        [](CMapaMundo& x, int32_t e, CFlujoGrabacion* f) { return x.SerializeSecciones(e, f); },
        [](CMapaMundo& x, int32_t e, CFlujoGrabacion* f) { return x.SerializeAreas(e, f); },
    };
    std::vector<std::vector<uint8_t>> escritos;
    for (const Grupo& g : grupos) {
        CFlujoPrueba f;
        ASSERT_EQ(g(Mapa(*a), 1, &f), 0);
        escritos.push_back(f.Datos());
    }
    // The first world has to go before the second loads, because both would use the same global
    // map. The bytes are already in escritos.
    a.reset();
    // The reading world has the same scenarios, units and facades but none of the lists.
    auto b = Carga(kFachadas);
    for (size_t i = 0; i < std::size(grupos); i++) {
        SCOPED_TRACE(i);
        // For a list of n bytes, the lengths 0 to n - 1 are each tried before the full read, and
        // each has to fail. The full read must then succeed on the same map.
        for (size_t corte = 0; corte < escritos[i].size(); corte++) {
            CFlujoPrueba corta(std::vector<uint8_t>(escritos[i].begin(), escritos[i].begin() + long(corte)));
            ASSERT_EQ(grupos[i](Mapa(*b), 0, &corta), 1) << corte << " bytes";
        }
        CFlujoPrueba lectura(escritos[i]);
        ASSERT_EQ(grupos[i](Mapa(*b), 0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        CFlujoPrueba otra;
        ASSERT_EQ(grupos[i](Mapa(*b), 1, &otra), 0);
        // Equal bytes show that what was read is complete, including the order of the items.
        EXPECT_EQ(otra.Datos(), escritos[i]);
    }
    CMapaMundo& mapa = Mapa(*b);
    EXPECT_STREQ(mapa.FindValla("valla_este")->nombre, "VALLA_ESTE");
    // The owner must be the soldier of the reading world, found again by name, as the first world
    // no longer exists.
    EXPECT_EQ(mapa.FindSeccion(0)->dueno, b->FindBicho("SOLDADO_1"));
    auto* area = dynamic_cast<ParedGolpeable*>(mapa.FindArea("PARED_CASA"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetPared(), mapa.FindParedGolpeable("PARED_CASA")) << "the area finds its wall again";
    ASSERT_NE(dynamic_cast<Fachada*>(mapa.FindArea("Fachada00000")), nullptr);

    // Counts no world can hold are refused before anything is made.
    for (size_t i = 0; i < std::size(grupos); i++) {
        // These four bytes are 0x7FFFFFFF, the largest positive 32-bit count, with the low byte
        // first and no items behind it.
        CFlujoPrueba enorme(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x7F});
        EXPECT_EQ(grupos[i](mapa, 0, &enorme), 1);
    }
    // The refused counts came after a good read, so the two fences from that read must still be
    // there.
    EXPECT_EQ(mapa.vallas.size(), 2u);
}

} // namespace

// The world's line objects are its scenario descriptions' rub lines, numbered scenario by scenario; a
// line area saves its line by that number and reads it back to the same one.
TEST_F(MapaMundo, TheRubLinesAreTheLineObjectsALineAreaSavesByNumber) {
    auto m = Carga("");
    CGestorDescEscenarios* g = m->GetDescEscenarios();
    ASSERT_TRUE(g && g->GetNumDescripciones() >= 2);
    // The second line of the first group has no starting point, so that end is expected at zero.
    // The lines go to two scenarios to show that the numbering runs on from one to the next.
    const CNodoEtiqueta* n = Doc("[ .A ( [ .POS0 ( 10 20 0 ) .POS1 ( 30 20 0 ) ] [ .POS1 ( 5 5 5 ) ] ) "
                                 ".B ( [ .POS0 ( 100 200 10 ) .POS1 ( 100 260 10 ) ] ) ]");
    g->GetDescripcion(0)->GetLineasRoce().Load(n->GetHijo("A"), 0, nullptr);
    g->GetDescripcion(1)->GetLineasRoce().Load(n->GetHijo("B"), 1, nullptr);
    CServiciosVolumenes* s = GetServiciosVolumenes();
    struct Caso {
        int32_t indice;
        float a[3], b[3];
    };
    // Scenario 0 holds two lines and takes numbers 0 and 1, so the single line of scenario 1 gets
    // number 2.
    const Caso casos[] = {{0, {10, 20, 0}, {30, 20, 0}}, {1, {0, 0, 0}, {5, 5, 5}}, {2, {100, 200, 10}, {100, 260, 10}}};
    for (const Caso& c : casos) {
        CLineaMundo* l = s->GetLinea(c.indice);
        ASSERT_NE(l, nullptr) << c.indice;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(l->a[k], c.a[k]) << c.indice;
            EXPECT_EQ(l->b[k], c.b[k]) << c.indice;
        }
        // The two lookups must be inverses of each other, since a line area writes the number and
        // turns it back into a line on reading.
        EXPECT_EQ(s->GetIndiceLinea(l), c.indice);
    }
    const CLineaMundo suelta;
    // With three lines the valid numbers are 0 to 2, so 3 and -1 both give null. A line that does
    // not belong to the world, or a null one, gives -1.
    EXPECT_EQ(s->GetLinea(3), nullptr);
    EXPECT_EQ(s->GetLinea(-1), nullptr);
    EXPECT_EQ(s->GetIndiceLinea(&suelta), -1);
    EXPECT_EQ(s->GetIndiceLinea(nullptr), -1);

    Linea area, copia;
    ASSERT_EQ(area.SetLinea(1, s->GetLinea(2)), 0);
    bool igual = false;
    std::vector<uint8_t> bytes = IdaYVuelta(area, copia, &igual);
    EXPECT_TRUE(igual);
    ASSERT_GE(bytes.size(), 4u);
    // The number fills the last four bytes with its low byte first, so the fourth byte from the
    // end holds the 2.
    EXPECT_EQ(bytes[bytes.size() - 4], 2) << "the line's number closes the saved form";
    // A number the world has no line for fails the read.
    bytes[bytes.size() - 4] = 3;
    // The altered form has its full length and differs in one byte, so the read fails because of
    // the line number and not for lack of data.
    CFlujoPrueba malo(bytes);
    EXPECT_NE(copia.Serialize(0, &malo), 0);
}
