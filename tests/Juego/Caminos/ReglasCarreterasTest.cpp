// The road graph's rules: manoeuvre areas, blocked edges, search stamps and the one-way rule, on a
// small graph of straight edges.
#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Caminos/NombresBando.h"
#include "Juego/Vehiculos/Rutas/CPeticionRuta.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Builds small road graphs over six fixed nodes and checks the graph's rules on them. Grafo turns
// each Tramo into an edge, links the finished graph and returns it by value, so a test may block
// or stamp its edges without touching another test's graph. The tests then run the manoeuvre
// labelling, the nearest-edge lookup, the visit stamps, the route search and the lookups by id,
// and compare the answers with what the node positions and edge lists give.
struct Tramo {
    int32_t id, n0, n1;
    bool maniobras;
    bool unico = false, invertido = false;
};

// Nodes 1-6: 1 (0,0) 2 (100,0) 3 (200,0) 4 (300,0) 5 (200,100) 6 (300,100).
CGrafoCarreteras Grafo(std::initializer_list<Tramo> tramos) {
    CGrafoCarreteras g;
    const float pos[6][2] = {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {200, 100}, {300, 100}};
    g.nodos.resize(6);
    for (int i = 0; i < 6; ++i) {
        // Ids start at 1 and the vector at 0, so node n sits at index n - 1. The tangents below
        // use the same shift on pos, which means a Tramo may only name nodes 1 to 6.
        g.nodos[size_t(i)].id = i + 1;
        g.nodos[size_t(i)].posicion[0] = pos[i][0];
        g.nodos[size_t(i)].posicion[1] = pos[i][1];
    }
    for (const Tramo& t : tramos) {
        CAristaCarretera a;
        a.id = t.id;
        a.idNodo0 = t.n0;
        a.idNodo1 = t.n1;
        a.maniobras = t.maniobras;
        a.sentidoUnico = t.unico;
        a.sentidoInvertido = t.invertido;
        // A straight Hermite edge: both tangents along the chord.
        for (int k = 0; k < 2; ++k)
            a.r1[k] = a.r4[k] = pos[t.n1 - 1][k] - pos[t.n0 - 1][k];
        g.aristas.push_back(a);
    }
    g.Enlaza();
    return g;
}

} // namespace

TEST(ReglasCarreteras, ManoeuvreAreasSpreadOnlyThroughNodesOfManoeuvreEdges) {
    // Node 3 meets the plain edge 12, so the manoeuvre edges on either side of it are two areas.
    CGrafoCarreteras g = Grafo({{10, 1, 2, true},
                                {11, 2, 3, true},
                                {12, 3, 4, false},
                                {13, 3, 5, true},
                                {14, 5, 6, true},
                                {15, 4, 6, false},
                                {16, 1, 1, true}}); // a loop at node 1, which meets manoeuvre edges only
    g.EtiquetaManiobras();
    // Areas count from 0 and -1 marks a plain edge. Edges 10 and 11 join at node 2, where only
    // manoeuvre edges meet, so they share area 0, and the loop 16 gets it through node 1. Edges 13
    // and 14 join at node 5 and form area 1.
    const struct {
        int32_t id, area;
    } esperado[] = {{10, 0}, {11, 0}, {12, -1}, {13, 1}, {14, 1}, {15, -1}, {16, 0}};
    for (const auto& e : esperado)
        EXPECT_EQ(g.FindAristaId(e.id)->componente, e.area) << "edge " << e.id;

    // The nearest edge to a point by edge 10 with each filter.
    const float junto10[2] = {50, 5};
    // Filter 0 takes any edge, 1 plain edges and 2 manoeuvre edges of the given area. From (50,5),
    // edge 10 is 5 away. Among plain edges, 12 starts at (200,0), about 150 away, and beats 15 at
    // 250. In area 1, edge 13 is 150 away at (200,5) and beats 14, about 178 away at (200,100).
    // Filter 3 matches nothing and returns 1.
    const struct {
        int32_t filtro, area, id; // id 0: none found
    } casos[] = {{0, -1, 10}, {1, -1, 12}, {2, 0, 10}, {2, 1, 13}, {3, -1, 0}};
    for (const auto& c : casos) {
        CAristaCarretera* a = nullptr;
        float t = -1;
        const int32_t r = FindAristaCercana(junto10, 0, &g, c.filtro, &a, &t, nullptr, c.area);
        SCOPED_TRACE(testing::Message() << "filter " << c.filtro << " area " << c.area);
        EXPECT_EQ(r, c.id ? 0 : 1);
        if (c.id) {
            EXPECT_EQ(a->id, c.id);
        }
    }
}

TEST(ReglasCarreteras, BlockedEdgesAndStamps) {
    CGrafoCarreteras g = Grafo({{20, 1, 2, false}, {21, 2, 3, false}, {21, 3, 4, false}});
    EXPECT_EQ(g.BloqueaArista(21), 0);
    EXPECT_FALSE(g.aristas[1].utilizable);
    EXPECT_TRUE(g.aristas[2].utilizable) << "only the first edge with the id";
    // The repeat returns 1 although the other edge with id 21 is still usable, so it does not move
    // on to the duplicate.
    EXPECT_EQ(g.BloqueaArista(21), 1) << "already blocked";
    EXPECT_EQ(g.BloqueaArista(99), 1);
    // Neither the repeat nor the unknown id 99 adds an entry: the list holds 21 once.
    EXPECT_EQ(g.bloqueadas, std::vector<int32_t>{21});

    g.NuevaMarca();
    // The second argument picks one of an edge's two stamps, so a visit under 1 leaves 0
    // unvisited.
    g.MarcaVisitada(g.aristas[0], 1);
    EXPECT_TRUE(g.IsVisitada(g.aristas[0], 1));
    EXPECT_FALSE(g.IsVisitada(g.aristas[0], 0));
    g.NuevaMarca();
    EXPECT_FALSE(g.IsVisitada(g.aristas[0], 1));
    // The stamp wraps: 1 again, and an edge stamped 1 long ago no longer counts as visited.
    g.aristas[1].marcas[0] = 1;
    // Edge 0 is stamped with the largest value and the next mark restarts at 1, the value edge 1
    // already carries. Comparing stamps alone would now report edge 1 as visited, so the wrap also
    // has to make old stamps invalid.
    g.marca = std::numeric_limits<uint32_t>::max();
    g.MarcaVisitada(g.aristas[0], 0);
    g.NuevaMarca();
    EXPECT_EQ(g.marca, 1u);
    for (const CAristaCarretera& a : g.aristas)
        EXPECT_FALSE(g.IsVisitada(a, 0) || g.IsVisitada(a, 1));
}

TEST(ReglasCarreteras, TheRoadSearchKeepsTheDirectionRuleAndBlockedEdges) {
    // The start and goal are edge ids, and hay says whether a route between them is expected.
    struct Caso {
        const char* que;
        bool unico, invertido, bloqueada;
        int32_t desde, hasta;
        bool hay;
    };
    // Edges 30 (1-2), 31 (2-3), 32 (3-4); the rule and the block are on the middle edge 31.
    const Caso casos[] = {
        {"two-way: both ways", false, false, false, 30, 32, true},
        {"two-way: back", false, false, false, 32, 30, true},
        {"one-way from 2 to 3: along it", true, false, false, 30, 32, true},
        {"one-way from 2 to 3: against it", true, false, false, 32, 30, false},
        {"inverted one-way: along it", true, true, false, 32, 30, true},
        {"inverted one-way: against it", true, true, false, 30, 32, false},
        {"onto a one-way edge against its rule", true, false, false, 32, 31, false},
        {"a blocked edge is never entered", false, false, true, 30, 32, false},
        {"a blocked edge is never the goal", false, false, true, 30, 31, false},
        {"a vehicle may leave the blocked edge it stands on", false, false, true, 31, 32, true},
        {"or drive along it to a point of its own", false, false, true, 31, 31, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // A fresh graph for each case keeps a block from carrying over. Edge 31 runs from node 2
        // to node 3, so one-way allows 30 to 32 and refuses 32 to 30; inverting it swaps the two
        // answers.
        CGrafoCarreteras g = Grafo({{30, 1, 2, false}, {31, 2, 3, false, c.unico, c.invertido}, {32, 3, 4, false}});
        if (c.bloqueada) g.BloqueaArista(31);
        CRutaCarreteras ruta;
        EXPECT_EQ(FindRutaCarreteras(&g, g.FindAristaId(c.desde), 0.5f, g.FindAristaId(c.hasta), 0.5f, &ruta),
                  c.hay ? 0 : 1);
        if (c.hay) {
            // The assertion stops the test here, because front and back on an empty vector are
            // undefined.
            ASSERT_FALSE(ruta.aristas.empty());
            EXPECT_EQ(ruta.aristas.front()->id, c.desde);
            EXPECT_EQ(ruta.aristas.back()->id, c.hasta);
        }
    }
}

TEST(ReglasCarreteras, LookupsAndSideNames) {
    CGrafoCarreteras g = Grafo({{30, 1, 2, false}, {31, 2, 3, false}, {32, 3, 4, false}, {33, 3, 5, false}});
    EXPECT_EQ(g.IndexOfAristaId(32), 2);
    // An unknown id gives -1, and so does node 0 below, since node ids start at 1.
    EXPECT_EQ(g.IndexOfAristaId(99), -1);
    EXPECT_EQ(g.IndexOfNodoId(5), 4);
    EXPECT_EQ(g.IndexOfNodoId(0), -1);
    EXPECT_TRUE(g.AreAristasContiguas(31, 33)) << "both end at node 3";
    EXPECT_FALSE(g.AreAristasContiguas(30, 32));
    // An id that names no edge makes the answer false.
    EXPECT_FALSE(g.AreAristasContiguas(30, 99));
    EXPECT_TRUE(g.AreNodosVecinos(3, 5));
    EXPECT_TRUE(g.AreNodosVecinos(5, 3));
    // Nodes 1 and 3 are joined only through node 2; neighbours need an edge of their own.
    EXPECT_FALSE(g.AreNodosVecinos(1, 3));
    CRedCarreteras red;
    red.grafos.resize(2);
    // The address is taken after the resize, which may move the graphs. The graph g lies outside
    // the network's vector, hence -1 below.
    EXPECT_EQ(red.IndexOfGrafo(&red.grafos[1]), 1);
    EXPECT_EQ(red.IndexOfGrafo(&g), -1);

    // Case does not matter, and BANDOn maps to n - 1 for n from 1 to 5. BANDO6, an empty name and
    // a null one give -1.
    const struct {
        const char* nombre;
        int32_t bando;
    } casos[] = {{"ALIADO", 0}, {"aleman", 2}, {"Neutral", 4}, {"BANDO1", 0}, {"bando3", 2},
                 {"BANDO5", 4}, {"BANDO6", -1}, {"", -1},       {nullptr, -1}};
    for (const auto& c : casos)
        EXPECT_EQ(ParseBando(c.nombre), c.bando) << (c.nombre ? c.nombre : "(none)");
    EXPECT_STREQ(GetNombreBando(0), "BANDO1");
    EXPECT_STREQ(GetNombreBando(4), "BANDO5");
    EXPECT_STREQ(GetNombreBando(5), "") << "no side past the fifth";
    EXPECT_STREQ(GetNombreBando(-1), "");
}
