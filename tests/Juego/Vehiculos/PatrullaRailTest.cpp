// A rail patrol's routes read from text and stepped without a vehicle: the cursor over looping routes
// and invalid commands, the targets kept off the edges' ends, the event codes, and the patrol's states
// through waits, start-ups, events and route changes; the enemy driver's mission events.
#include "../Geometria/NodoPrueba.h"

#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/Rutas/CPatrullaRail.h"
#include "Juego/Vehiculos/Tripulacion/ComporConductorAleman.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class PatrullaRail : public ::testing::Test {
protected:
    void SetUp() override {
        // Scenario 0's graph: one straight edge 10 of 1000 from (0 0) to (1000 0).
        CGrafoCarreteras& g = red.grafos.emplace_back();
        g.escenario = 0;
        for (int32_t id : {1, 2}) {
            CNodoCarretera n;
            n.id = id;
            n.posicion[0] = id == 1 ? 0.0f : 1000.0f;
            g.nodos.push_back(n);
        }
        CAristaCarretera e;
        e.id = 10;
        e.idNodo0 = 1;
        e.idNodo1 = 2;
        e.r1[0] = e.r4[0] = 1000.0f;
        g.aristas.push_back(e);
        g.Enlaza();
        SetRedCarreteras(&red);
    }
    void TearDown() override { SetRedCarreteras(nullptr); }
    // The patrol's block around the routes given.
    std::unique_ptr<CNodoEtiqueta> Bloque(const std::string& rutas, const std::string& otras = "") {
        texto = "[ .RECPATRULLA_RAIL [ " + otras + " .RUTAS ( " + rutas + " ) ] ]";
        return prueba::Nodo(texto.c_str());
    }
    CRedCarreteras red;
    std::string texto;
};

} // namespace

TEST_F(PatrullaRail, RoutesReadWithTheirDefaultsAndTheDefaultRouteFallsBackToTheFirst) {
    CBancoRutasRail b;
    auto n = Bloque("[ .NOMBRE A .VEL_NORMAL 3 .ESCALAS ( ( ESPERA [ .TIEMPO 5 ] ) ( LANZA_EVENTO [ .FLI_EVENTO AB ] ) "
                    "( NADA [ ] ) ( SIGUE_ARISTA [ .ID_ARISTA 99 ] ) ( DISPARA [ ] ) ) ] [ .NOMBRE B .LOOP 1 ]",
                    ".RUTA_DEFECTO NINGUNA");
    ASSERT_EQ(b.Load(n->GetHijo("RECPATRULLA_RAIL")), 0);
    ASSERT_EQ(b.rutas.size(), 2u);
    const CRutaRail& a = b.rutas[0];
    EXPECT_FLOAT_EQ(a.velocidades[1], 4.0f) << "fast is normal + 1";
    EXPECT_FLOAT_EQ(a.velocidades[2], 5.0f) << "turbo is fast + 1";
    EXPECT_EQ(b.actual, 0) << "a default route of no such name gives the first";
    EXPECT_EQ(b.indice, -1);
    EXPECT_EQ(b.rutas[1].bucle, 1u);
    EXPECT_EQ(a.comandos[1].evento, uint32_t('A') << 24 | uint32_t('B') << 16) << "two zero bytes after AB";
    EXPECT_EQ(a.comandos[2].tipo, CComandoRail::INVALIDO) << "an unknown command";
    EXPECT_EQ(a.comandos[4].tipo, CComandoRail::INVALIDO) << "a shot without its point";
    // The edge is looked up once the world has its graph: one it lacks makes the command invalid.
    EXPECT_EQ(a.comandos[3].tipo, CComandoRail::SIGUE_ARISTA);
    b.ResuelveAristas();
    EXPECT_EQ(a.comandos[3].tipo, CComandoRail::INVALIDO);
    EXPECT_EQ(b.SetRuta("b"), 0) << "names compare without case";
    EXPECT_EQ(b.actual, 1);
    EXPECT_EQ(b.indice, 0);
    EXPECT_EQ(b.SetRuta("C"), 1);
    EXPECT_EQ(b.actual, 1) << "an unknown name keeps the cursor";
    EXPECT_NE(CBancoRutasRail().Load(Bloque("")->GetHijo("RECPATRULLA_RAIL")), 0) << "no routes";
}

// The cursor over a route's commands ('v' valid, 'x' invalid): where each advance lands.
TEST_F(PatrullaRail, TheCursorSkipsInvalidCommandsAndLoopsOrStopsAtTheEnd) {
    const struct {
        const char* comandos;
        bool bucle;
        std::vector<int32_t> pasos;
    } casos[] = {
        {"vxv", false, {0, 2, 3, 3}},
        {"vxv", true, {0, 2, 0, 2}},
        {"xvx", true, {1, 1, 1}},
        {"xxx", true, {3, 3}},
        {"", false, {0, 0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.comandos) + (c.bucle ? " loop" : ""));
        CBancoRutasRail b;
        CRutaRail& r = b.rutas.emplace_back();
        r.bucle = c.bucle ? 1u : 0u;
        for (const char* p = c.comandos; *p; p++) {
            CComandoRail& k = r.comandos.emplace_back();
            k.tipo = *p == 'v' ? CComandoRail::ESPERA : CComandoRail::INVALIDO;
        }
        b.actual = 0;
        for (int32_t esperado : c.pasos) {
            b.Avanza();
            EXPECT_EQ(b.indice, esperado);
        }
    }
}

TEST_F(PatrullaRail, EdgeTargetsAreKeptATurboStretchOffTheEnds) {
    const struct {
        float lambda, turbo, esperado;
    } casos[] = {{1.0f, 5.0f, 0.995f}, {0.0f, 5.0f, 0.005f}, {0.5f, 5.0f, 0.5f}, {0.9f, 600.0f, 0.4f}, {0.9f, 1500.0f, 0.9f}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lambda);
        CComandoRail k;
        k.escenarioArista = 0;
        k.idArista = 10;
        k.lambda = c.lambda;
        ASSERT_TRUE(k.ResuelveArista(c.turbo));
        ASSERT_NE(k.arista, nullptr);
        EXPECT_NEAR(k.lambda, c.esperado, 1e-3f);
    }
}

// Without a vehicle or a route request the patrol still steps its states: a wait, the start-up after
// it, an event awaited, a route change, and a leg it cannot drive passed over to the route's end.
TEST_F(PatrullaRail, ThePatrolStepsThroughWaitsEventsAndRouteChanges) {
    CPatrullaRail p;
    auto n = Bloque("[ .NOMBRE IDA .ESCALAS ( ( ESPERA [ .TIEMPO 2 ] ) ( ESPERA_EVENTO [ .FLI_EVENTO VUEL ] ) "
                    "( CAMBIA_RUTA [ .NOMBRE VUELTA ] ) ) ] "
                    "[ .NOMBRE VUELTA .ESCALAS ( ( SIGUE_ARISTA [ .ID_ARISTA 10 ] ) ( ESPERA [ .TIEMPO 0 ] ) ) ]");
    ASSERT_EQ(p.Load(n.get()), 0);
    CBicho vehiculo;
    vehiculo.SetNombre("VEHICULO");
    p.Attach(&vehiculo);
    EXPECT_EQ(p.GetEstado(), CPatrullaRail::PARADA);
    p.Update();
    EXPECT_EQ(p.GetEstado(), CPatrullaRail::PARADA) << "stopped until resumed";
    p.Reanuda();
    const uint32_t vuel = uint32_t('V') << 24 | uint32_t('U') << 16 | uint32_t('E') << 8 | uint32_t('L');
    std::vector<int32_t> estados;
    for (int i = 0; i < 10; i++) {
        p.Update();
        estados.push_back(p.GetEstado());
        if (i == 7) p.OnMensaje(50, reinterpret_cast<void*>(uintptr_t(vuel)));
    }
    // Start-up, the first wait of 2, its start-up, then the awaited event; after it the route change,
    // whose leg has no request to drive it (passed over) and whose wait ends the route.
    std::string todos;
    for (int32_t e : estados)
        todos += std::to_string(e) + " ";
    SCOPED_TRACE(todos);
    EXPECT_EQ(estados[0], CPatrullaRail::ARRANCANDO);
    EXPECT_EQ(estados[1], CPatrullaRail::ESPERANDO);
    EXPECT_EQ(estados[5], CPatrullaRail::ESPERANDO_EVENTO);
    EXPECT_EQ(estados[7], CPatrullaRail::ESPERANDO_EVENTO) << "waits for its event";
    EXPECT_NE(estados[9], CPatrullaRail::ESPERANDO_EVENTO) << "the event came";
    ASSERT_TRUE(p.m_banco);
    EXPECT_EQ(p.m_banco->actual, 1) << "on the second route";
    p.Detiene();
    EXPECT_TRUE(p.IsDetenida());
    EXPECT_EQ(p.m_motivoFin, 4);
}

// The enemy driver's mission events, on a driver that has not started: a stop holds against a route
// event, taking the soldiers back before freeing them does nothing, and a driver seated in no vehicle
// stands down on his first tick.
TEST_F(PatrullaRail, TheDriversEventsAndADriverWithoutHisVehicle) {
    ComporConductorAleman c;
    auto n = prueba::Nodo("[ .EVENTO_PARADA PARA .EVENTO_REACCION SIGU .EVENTO_LIBERAR_SOLDADOS LIBR "
                          ".EVENTO_RECUPERAR_SOLDADOS RECU .EVENTOS_RUTA ( RUTA ) .EVENTO_ME_PARAN DEMASIADO_LARGO "
                          ".PATRULLAJE_RAIL [ .RECPATRULLA_RAIL [ .RUTAS ( [ .NOMBRE RUTA ] ) ] ] ]");
    ASSERT_EQ(c.Load(n.get()), 0);
    CBicho conductor;
    conductor.SetNombre("CONDUCTOR");
    ASSERT_EQ(c.SetBicho(&conductor), 0);
    auto evento = [&](const char* t) {
        const uint32_t k = uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 |
                           uint32_t(uint8_t(t[2])) << 8 | uint32_t(uint8_t(t[3]));
        c.RecibeMensaje(50, reinterpret_cast<void*>(uintptr_t(k)));
    };
    evento("RECU");
    EXPECT_FALSE(c.IsSoldadosLiberados());
    EXPECT_EQ(c.GetEstadoTropa(), ComporConductorAleman::TROPA_NADA) << "nothing to take back before a freeing";
    evento("PARA");
    EXPECT_EQ(c.GetEstado(), ComporConductorAleman::PARADO);
    evento("RUTA");
    EXPECT_EQ(c.GetEstado(), ComporConductorAleman::PARADO) << "a route event leaves a stopped driver stopped";
    evento("SIGU");
    EXPECT_EQ(c.GetEstado(), ComporConductorAleman::CONDUCIENDO);
    evento("LIBR");
    EXPECT_TRUE(c.IsSoldadosLiberados());
    evento("RECU");
    EXPECT_FALSE(c.IsSoldadosLiberados());

    ComporConductorAleman solo;
    ASSERT_EQ(solo.Load(n.get()), 0);
    CBicho aPie;
    aPie.SetNombre("A_PIE");
    ASSERT_EQ(solo.SetBicho(&aPie), 0);
    solo.Tick();
    solo.Tick();
    EXPECT_EQ(solo.GetEstado(), ComporConductorAleman::FALLIDO) << "seated in nothing, he does not drive";
    EXPECT_EQ(solo.GetVehiculo(), nullptr);
}
