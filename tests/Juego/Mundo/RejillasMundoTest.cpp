// The demo mission's units in the grids of their scenario: the world refills the vision grid at the
// start of every tick and the collision pass refills the unit grid, so a unit that moves is found
// at its new place after the next tick and nowhere else.
#include "EntornoMundo.h"

#include "Juego/Caminos/CPathTool.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CGestorColisionables.h"
#include "Juego/Objetos/CBicho.h"

#include <algorithm>
#include <memory>

namespace {

using RejillasMundo = EntornoMundo;

bool EnLista(const CNodoCelda& lista, const CBicho* b) {
    void* items[32];
    const int32_t n = GetItemsCelda(lista, items, 32);
    return std::count(items, items + n, b) == 1;
}

// The unit grid's moving units and the vision grid's units of the cell under a point.
struct CeldasEn {
    const CNodoCelda* moviles;
    const CNodoCelda* visibles;
};
CeldasEn Celdas(CEscenario* e, float x, float y) {
    int32_t c, r;
    e->rejillaCeldas.GetCelda(x, y, &c, &r);
    const CNodoCelda* m = &e->rejillaCeldas.GetCeldaPtr(c, r)->moviles;
    e->rejillaVision.GetCelda(x, y, &c, &r);
    return {m, &e->rejillaVision.GetCeldaPtr(c, r)->bichos};
}

} // namespace

TEST_F(RejillasMundo, TheDemoMissionsUnitsAreInTheGridsOfTheirScenarioEveryTick) {
    // The player's soldier keeps a path tool, which the mission's live array gives; it outlives the world.
    struct Herramientas {
        Herramientas() { InitPathTools(450); }
        ~Herramientas() { FreePathTools(); }
    } herramientas;
    auto mundo = std::make_unique<CMundo>();
    SetMundo(mundo.get());
    CFicheroEtiquetas* mision = parser.LoadFichero("DATA\\MISIONES\\DEMO\\DEMO.MIS", nullptr);
    ASSERT_NE(mision, nullptr);
    documentos.push_back(mision);
    ASSERT_EQ(mundo->LoadMundo(mision->GetRaiz()->GetHijo("MUNDO"), MundoBase(), CARPETA), 0);
    CEscenario* exterior = mundo->GetEscenario(0);
    ASSERT_NE(exterior, nullptr);
    std::vector<CBicho*> unidades;
    for (const char* nombre : {"SOLDADO_1", "SOLDADO_2", "CENTINELA", "CENTINELA_2"}) {
        unidades.push_back(mundo->FindBicho(nombre));
        ASSERT_NE(unidades.back(), nullptr) << nombre;
        ASSERT_NE(unidades.back()->GetSector(), nullptr) << nombre;
    }

    for (int tick = 0; tick < 3; ++tick) {
        mundo->Update();
        for (CBicho* u : unidades) {
            const CeldasEn celdas = Celdas(exterior, u->GetPosicion()[0], u->GetPosicion()[1]);
            EXPECT_TRUE(EnLista(*celdas.moviles, u)) << u->GetNombre() << " tick " << tick;
            EXPECT_TRUE(EnLista(*celdas.visibles, u)) << u->GetNombre() << " tick " << tick;
        }
        // The four soldiers, the house guard, the route guard, the child and the river's crocodile.
        EXPECT_EQ(exterior->rejillaCeldas.numMoviles, 8);
    }

    // Moved between ticks to ground found under the new point: the grids still hold the old place
    // until the next tick refills them.
    CBicho* soldado = unidades[0];
    const float antes[2] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1]};
    const float destino[3] = {300, 200, 0};
    CSector* suelo = exterior->GetSectorBajo(destino[0], destino[1], destino[2]);
    ASSERT_NE(suelo, nullptr);
    soldado->SetPosicion(destino, suelo, 0);
    EXPECT_EQ(soldado->GetEscenario(), 0);
    const CeldasEn viejas = Celdas(exterior, antes[0], antes[1]);
    const CeldasEn nuevas = Celdas(exterior, destino[0], destino[1]);
    ASSERT_NE(viejas.moviles, nuevas.moviles) << "the move must cross cells";
    EXPECT_TRUE(EnLista(*viejas.moviles, soldado));
    EXPECT_FALSE(EnLista(*nuevas.moviles, soldado));

    mundo->Update();
    EXPECT_TRUE(EnLista(*nuevas.moviles, soldado));
    EXPECT_TRUE(EnLista(*nuevas.visibles, soldado));
    EXPECT_FALSE(EnLista(*viejas.moviles, soldado));
    EXPECT_FALSE(EnLista(*viejas.visibles, soldado));
    EXPECT_TRUE(mundo->GetColisionables()->GetMoviles().Contains(soldado));

    // Out of the collidable list (applied at the end of the next tick) it leaves the unit grid at
    // the tick after, but is still seen.
    ASSERT_EQ(mundo->RemoveBichoListas(soldado, CMundo::CAT_CHOC), 0);
    mundo->Update();
    EXPECT_TRUE(EnLista(*nuevas.moviles, soldado));
    mundo->Update();
    EXPECT_FALSE(EnLista(*nuevas.moviles, soldado));
    EXPECT_TRUE(EnLista(*nuevas.visibles, soldado));
    EXPECT_EQ(exterior->rejillaCeldas.numMoviles, 7);
    SetMundo(nullptr);
}
