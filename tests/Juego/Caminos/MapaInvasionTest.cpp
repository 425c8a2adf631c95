// The invasion map: reading, crossing rules, lookups, ageing and the saved state.
#include "Juego/Caminos/CGrafoRutas.h"
#include "Juego/Caminos/LecturaMapaInvasion.h"
#include "Juego/Intendencia/Patrullas/CRecorridoRuta.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Vallas/ComporAlambrada.h"
#include "tests/Juego/Geometria/NodoPrueba.h"
#include "tests/utils/FlujoVector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Two scenarios, EXTERIOR (0) and SOTANO (1), one sector each under every point; FUERA has no floor.
class MapaInvasion : public testing::Test {
protected:
    // The tests load graphs against these shared objects. Changing one after a load, as with the
    // fence's cut flag, reaches graphs already resolved.
    CEscenario exterior, sotano;
    CSector suelo, sueloSotano;
    CBicho valla;
    CDatosAlambrada alambrada;
    // The graph asks this table of callbacks for whatever the mission text names, so a test
    // decides here which names exist and where there is floor.
    CEntornoGrafoRutas entorno;

    // The links from sector to scenario must be in place because the nearest-node lookup is given
    // a sector and has to keep to that sector's scenario.
    void SetUp() override {
        suelo.escenario = &exterior;
        sueloSotano.escenario = &sotano;
        valla.SetTipoObjeto(TPB_ALAMBRADA, &alambrada);
        entorno.escenario = [](const char* n) {
            return std::strcmp(n, "EXTERIOR") == 0 ? 0 : std::strcmp(n, "SOTANO") == 0 ? 1 : -1;
        };
        // A negative x has no floor, which is how a map gets a node that fails to load. Any index
        // but 0 gives the basement sector.
        entorno.sectorBajo = [this](int32_t i, const float* p) -> CSector* {
            if (p[0] < 0) return nullptr;
            return i == 0 ? &suelo : &sueloSotano;
        };
        // VALLA is the one name that resolves. NADIE, the transfer of edge 12, gets null here and
        // from posicion below.
        entorno.bicho = [this](const char* n) { return std::strcmp(n, "VALLA") == 0 ? &valla : nullptr; };
        entorno.posicion = [](const char*) { return nullptr; };
    }

    // Runs both passes over the same parsed node: Load builds the lists, then ResolveObjetos binds
    // the named objects. A failed Load skips the second pass, and its code is what the caller
    // gets.
    int32_t Carga(CGrafoRutas& g, const char* texto) {
        auto nodo = prueba::Nodo(texto);
        const int32_t r = g.Load(nodo.get(), entorno);
        if (r == 0) g.ResolveObjetos(nodo.get(), entorno);
        return r;
    }
};

// The order of the edges matters to the tests: ids 10 to 16 take positions 0 to 6, and saved
// counters follow those positions. Id 2 and the token REPETIDA are repeated on purpose.
const char* const kMapa = R"([
  .NODOS ( [ .TOKEN N1 .ESC EXTERIOR .POS ( 0 0 0 ) .ID 1 ]
           [ .TOKEN N2 .POS ( 100 0 0 ) .ID 2 ]
           [ .TOKEN N2B .POS ( 300 0 0 ) .ID 2 ]
           [ .TOKEN ABAJO .ESC SOTANO .POS ( 10 0 0 ) .ID 4 ] )
  .ARISTAS ( [ .TOKEN SOLO_VUELTA .NODO_A 1 .NODO_B 2 .IDA 0 .ID 10 ]
             [ .TOKEN CORTAR .NODO_A 1 .NODO_B 2 .ALAMBRADA_IDA VALLA .ID 11 ]
             [ .TOKEN SIN_TRANSFER .NODO_A 1 .NODO_B 2 .TRANSFER NADIE .ID 12 ]
             [ .TOKEN RONDA .NODO_A 2 .NODO_B 1 .RUTA RONDA_NORTE .ID 13 ]
             [ .TOKEN BUCLE .NODO_A 1 .NODO_B 1 .ID 14 ]
             [ .TOKEN REPETIDA .NODO_A 1 .NODO_B 4 .ID 15 ]
             [ .TOKEN REPETIDA .NODO_A 4 .NODO_B 1 .ID 16 ] )
])";

} // namespace

TEST_F(MapaInvasion, CrossingRulesAndLookups) {
    CGrafoRutas g;
    ASSERT_EQ(Carga(g, kMapa), 0);
    ASSERT_TRUE(g.IsCargado());
    EXPECT_EQ(g.FindNodoId(2)->token, "N2B") << "the later node of a repeated id";
    // Edges bind their ends through the same rule, so this one ends at N2B and not at the first
    // node with id 2.
    EXPECT_EQ(g.FindAristaId(10)->nodoB, g.FindNodoId(2));
    // Repeated tokens follow the rule of repeated ids: 16 wins over 15.
    EXPECT_EQ(g.FindAristaToken("REPETIDA")->id, 16);
    EXPECT_EQ(g.FindNodoToken("NADA"), nullptr);
    // Six are edges 10, 11, 12, 13, 15 and 16, whichever end node 1 is.
    EXPECT_EQ(g.FindNodoId(1)->aristas.size(), 6u) << "the loop is in no node's list";

    // Direction 0 (ida) runs from NODO_A to NODO_B and direction 1 (vuelta) runs back. Edge 10
    // carries .IDA 0, so just its way back is open.
    const struct {
        int32_t id;
        int32_t tipo;
        bool ida, vuelta;
    } casos[] = {
        {10, CAristaInvasion::ANDAR, false, true},
        {11, CAristaInvasion::ALAMBRADA, true, false}, // the fence is whole: only the cutting way
        {12, CAristaInvasion::ANDAR, true, true},      // a missing transfer is a plain walk
        {13, CAristaInvasion::RUTA, true, true},
        {14, CAristaInvasion::ANDAR, false, false}, // both ends one node: no flags
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "edge " << c.id);
        const CAristaInvasion* a = g.FindAristaId(c.id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->tipo, c.tipo);
        EXPECT_EQ(a->IsTransitable(0), c.ida);
        EXPECT_EQ(a->IsTransitable(1), c.vuelta);
    }
    EXPECT_STREQ(g.FindAristaId(13)->ruta, "RONDA_NORTE");
    // Set after the load and after the loop saw the way back closed: the edge has to look at the
    // fence's present state, not at what it was when the map was read.
    alambrada.cortada = 1;
    EXPECT_TRUE(g.FindAristaId(11)->IsTransitable(1)) << "a cut fence opens both ways";
    EXPECT_TRUE(g.FindAristaId(11)->IsEntidadAbierta());

    // Nearest node in plan, only among the position's scenario: ABAJO is nearer but below.
    const float cerca[3] = {12, 0, 0};
    // At x 12, ABAJO (x 10) is 2 away and N1 (x 0) is 12 away, so a lookup that ignored the
    // scenario would answer ABAJO to both calls.
    EXPECT_STREQ(g.GetTokenNodoMasCercano(cerca, &suelo), "N1");
    EXPECT_STREQ(g.GetTokenNodoMasCercano(cerca, &sueloSotano), "ABAJO");
}

TEST_F(MapaInvasion, BrokenMapsFailTheLoad) {
    const struct {
        const char* que;
        const char* texto;
        int32_t resultado;
        // The counts expected after the load, failed or not. A refused map still reports the
        // entries read up to the fault, the faulty one included; without a node list the edges are
        // not read at all, hence 0 and 0.
        uint32_t nodos, aristas;
    } casos[] = {
        {"no node list: loaded and empty", "[ .ARISTAS ( [ .NODO_A 1 .NODO_B 2 .ID 1 ] ) ]", 0, 0, 0},
        {"nodes without edges", "[ .NODOS ( [ .POS ( 0 0 0 ) .ID 1 ] ) ]", 0, 1, 0},
        {"a node without id", "[ .NODOS ( [ .POS ( 0 0 0 ) ] ) ]", 1, 1, 0},
        {"a node with no floor under it", "[ .NODOS ( [ .POS ( -5 0 0 ) .ID 1 ] ) ]", 1, 1, 0},
        {"an edge naming a missing node",
         "[ .NODOS ( [ .POS ( 0 0 0 ) .ID 1 ] ) .ARISTAS ( [ .NODO_A 1 .NODO_B 9 .ID 3 ] ) ]", 1, 1, 1},
        {"an edge without id",
         "[ .NODOS ( [ .POS ( 0 0 0 ) .ID 1 ] [ .POS ( 1 0 0 ) .ID 2 ] ) .ARISTAS ( [ .NODO_A 1 .NODO_B 2 ] ) ]",
         1, 2, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        CGrafoRutas g;
        EXPECT_EQ(Carga(g, c.texto), c.resultado);
        // Loaded follows the result alone, so an empty map with result 0 counts as loaded.
        EXPECT_EQ(g.IsCargado(), c.resultado == 0);
        EXPECT_EQ(g.GetNumNodos(), c.nodos);
        EXPECT_EQ(g.GetNumAristas(), c.aristas);
    }
}

TEST_F(MapaInvasion, RecencyAgesAndIsSavedOverTheMissionData) {
    CGrafoRutas g;
    ASSERT_EQ(Carga(g, kMapa), 0);
    CAristaInvasion* elegida = g.FindAristaId(12);
    elegida->RenuevaRecencia();
    // Blocked before the ticks so that the ageing below runs over a blocked edge too.
    g.BloqueaAristaToken("RONDA");
    for (int i = 0; i < 24; ++i)
        g.Tick();
    EXPECT_EQ(elegida->GetNodoOrigen(0), g.FindNodoId(1));
    // At one per tick, 1000 left after 24 ticks means the renewal set 1024.
    EXPECT_EQ(elegida->recencia, 1000);
    // Lowers the counter and returns the new value, so the state saved below holds 999, not 1000.
    EXPECT_EQ(elegida->BajaRecencia(), 999);
    EXPECT_TRUE(g.FindAristaId(13)->IsBloqueada());

    FlujoVector f;
    ASSERT_EQ(g.Serialize(1, &f), 0);
    // Seven edges make 4 + 4 * 7 = 32 bytes. No token, route or flag is in the save.
    EXPECT_EQ(f.datos.size(), 4u + 4u * g.GetNumAristas()) << "the count and one counter per edge";

    // A restored map is read from the mission's data in both passes around its saved state.
    CGrafoRutas r;
    auto nodo = prueba::Nodo(kMapa);
    // Carga is not used here because it runs both passes back to back, and the saved state has to
    // be read between them.
    ASSERT_EQ(r.Load(nodo.get(), entorno), 0);
    ASSERT_EQ(r.Serialize(0, &f), 0);
    r.ResolveObjetos(nodo.get(), entorno);
    EXPECT_EQ(r.FindAristaId(12)->recencia, 999);
    EXPECT_TRUE(r.FindAristaId(13)->IsBloqueada());
    EXPECT_STREQ(r.FindAristaId(13)->ruta, "RONDA_NORTE") << "what the mission says is not taken from the file";
    // The one-way rule of edge 10 comes from the mission text again, as the save holds counters
    // alone.
    EXPECT_FALSE(r.FindAristaId(10)->IsTransitable(0));
    FlujoVector otra;
    ASSERT_EQ(r.Serialize(1, &otra), 0);
    // Saving the restored graph gives the same bytes, so the counters checked by name above stand
    // for all seven.
    EXPECT_EQ(otra.datos, f.datos);
    // 999 ticks take the restored 999 exactly to 0.
    for (int i = 0; i < 999; ++i)
        r.Tick();
    EXPECT_EQ(r.FindAristaId(12)->recencia, 0);
    EXPECT_TRUE(r.FindAristaId(13)->IsBloqueada()) << "a blocked edge never ages";

    // Damaged states: nothing of them is applied.
    FlujoVector bueno;
    // g has not ticked since its first save: edge 12 stands at 999 and edge 13 is blocked. A load
    // that applied part of these bytes would show on those two.
    ASSERT_EQ(g.Serialize(1, &bueno), 0);
    // The saved words are little-endian: the count at 0, edge i's counter at 4 + 4 i.
    auto conValor = [&](size_t i, int32_t valor) {
        FlujoVector v;
        v.datos = bueno.datos;
        for (size_t k = 0; k < 4; ++k)
            v.datos[i + k] = uint8_t(uint32_t(valor) >> (8 * k));
        return v;
    };
    const struct {
        const char* que;
        FlujoVector datos;
    } malos[] = {
        {"one edge fewer than the mission's", conValor(0, int32_t(g.GetNumAristas()) - 1)},
        {"one edge more", conValor(0, int32_t(g.GetNumAristas()) + 1)},
        {"a counter past the largest", conValor(4 + 4 * 6, CAristaInvasion::RECENCIA_MAXIMA + 1)},
        {"a counter below blocked", conValor(4 + 4 * 6, -2)},
    };
    for (const auto& c : malos) {
        SCOPED_TRACE(c.que);
        // The table is const and reading needs a stream it can change, so the row is copied.
        FlujoVector v = c.datos;
        CGrafoRutas m;
        ASSERT_EQ(Carga(m, kMapa), 0);
        EXPECT_EQ(m.Serialize(0, &v), 1);
        // A fresh load leaves 0, while the damaged bytes still carry 999 for this edge.
        EXPECT_EQ(m.FindAristaId(12)->recencia, 0);
        EXPECT_FALSE(m.FindAristaId(13)->IsBloqueada());
    }
    // Cuts at 0 to 31 bytes: an empty stream, a broken count, and a break inside or between
    // counters.
    for (size_t corte = 0; corte < bueno.datos.size(); ++corte) {
        FlujoVector v;
        v.datos.assign(bueno.datos.begin(), bueno.datos.begin() + long(corte));
        CGrafoRutas m;
        ASSERT_EQ(Carga(m, kMapa), 0);
        EXPECT_EQ(m.Serialize(0, &v), 1) << "cut at " << corte;
        EXPECT_EQ(m.FindAristaId(12)->recencia, 0);
    }
}

// The walkers read the graph through the contract: indices follow the graph's lists, and a walk over it
// takes the plain edge, then the fence to cut (it keeps no waiting places, so it may be crossed).
TEST_F(MapaInvasion, TheWalkersReadTheGraphByIndex) {
    CGrafoRutas g;
    ASSERT_EQ(Carga(g, R"([
      .NODOS ( [ .TOKEN N1 .POS ( 0 0 0 ) .ID 1 ] [ .TOKEN N2 .POS ( 100 0 0 ) .ID 2 ]
               [ .TOKEN N3 .POS ( 200 0 0 ) .ID 3 ] )
      .ARISTAS ( [ .TOKEN CAMINO .NODO_A 1 .NODO_B 2 .ID 20 ]
                 [ .TOKEN VALLADO .NODO_A 2 .NODO_B 3 .ALAMBRADA_IDA VALLA .ID 21 ] )
    ])"),
              0);
    // The reader is declared after the graph it reads, so it is destroyed first.
    std::unique_ptr<IMapaInvasion> lectura = CreaLecturaMapaInvasion(g);
    // The answer is a position in the graph's list, not an id: N3 has id 3 and position 2. In the
    // same way edge id 21 below is position 1.
    EXPECT_EQ(lectura->FindNodo("N3"), 2);
    EXPECT_EQ(lectura->FindNodo("NADIE"), -1);
    // Node position 1 is N2, where both edges meet.
    EXPECT_EQ(lectura->GetNumAristasDe(1), 2);
    const int32_t vallado = lectura->FindArista(21);
    EXPECT_EQ(vallado, 1);
    EXPECT_EQ(lectura->GetNodoArista(vallado, 1), 2);
    // Asked for direction 0, the way that cuts the fence.
    EXPECT_EQ(lectura->GetEntidad(vallado, 0), &valla);
    EXPECT_TRUE(lectura->HayPasoAlambrada(vallado));
    // A node position out of range is answered with -1, as an unknown name is.
    EXPECT_EQ(lectura->GetAristaDe(-1, 0), -1);

    // The walker is given no map of its own, so this one must be set before it loads and stay
    // alive while it steps.
    SetMapaInvasion(lectura.get());
    CRecorridoRuta r;
    ASSERT_EQ(r.Load("N1"), 0);
    CPasoRecorrido p;
    r.PasoYAvanza(&p);
    // The first step crosses CAMINO, whose far end N2 lies at x 100.
    EXPECT_EQ(p.tipo, 1);
    EXPECT_FLOAT_EQ(p.pos[0], 100.0f);
    r.PasoYAvanza(&p);
    EXPECT_EQ(p.tipo, 3) << "the fence, crossed the cutting way";
    EXPECT_EQ(p.objeto.Get(), &valla);
    // Unset before the reader goes out of scope, so that no later test finds a pointer to a
    // destroyed map.
    SetMapaInvasion(nullptr);
}
