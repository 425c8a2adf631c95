// The route follower under the path tool: legs that end at once, an engine that loses its order or
// fails on a ladder, the go-to flags of the orders, a creature held still, and the doors it holds.
#include "EntornoCaminos.h"

#include "Juego/Caminos/CPathTool.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Caminos/CSeguidorRuta.h"
#include "Juego/Geometria/AccesoMovimiento.h"

#include <vector>

namespace {

// Each test places the creature, asks the path tool for a route and then steers the test engine:
// it can arrive at once, lose its order, fail, or hold the creature still. Tick updates the engine
// before the tool, so the tool sees the engine's new state within the same step. Where a test
// calls the tool's update alone, it checks that the follower reacts in that single update.
class SeguidorRutaTest : public EntornoPathTool {
protected:
    // Asks for a route to the centre of the sector; 0 means the request was accepted. The default
    // opcion of 1 puts 0x2 into the flags of the orders.
    int32_t Pide(CSector* s, uint32_t flags = 0, uint8_t correr = 0, uint8_t opcion = 1) {
        float p[3];
        mapas::CParMapas::Centro(s, p);
        return tool->RequestCamino(s, p, 10.0f, TMOV_MANEJABLE, correr, flags, 0.0f, opcion);
    }
    void Tick() {
        motor->Update();
        tool->Update();
    }
};

TEST_F(SeguidorRutaTest, LosTramosQueAcabanEnSeguidaSeEmitenEnLaMismaLlamada) {
    motor->llegaAlInstante = true;
    Coloca(1, 4);
    ASSERT_EQ(0, Pide(mapa.A(13, 4)));
    EXPECT_EQ(PATHTOOL_LLEGADO, tool->GetEstado()) << "every leg was issued by the start itself";
    EXPECT_EQ(mapa.A(13, 4), bicho.GetSector());
    // More than two orders prove that the route had several legs; with a single leg, arriving at
    // once would show nothing about the chain.
    EXPECT_GT(motor->ordenes, 2);
    // Arriving mid-route, the rest of the legs follow in one update.
    motor->llegaAlInstante = false;
    Coloca(1, 4);
    ASSERT_EQ(0, Pide(mapa.A(13, 4)));
    ASSERT_EQ(PATHTOOL_MOVIENDO, tool->GetEstado());
    // Instant arrival is switched on before the pending leg ends, so that the legs issued after it
    // finish inside the same tool update.
    motor->llegaAlInstante = true;
    motor->Llega();
    tool->Update();
    EXPECT_EQ(PATHTOOL_LLEGADO, tool->GetEstado());
    EXPECT_EQ(mapa.A(13, 4), bicho.GetSector());
}

TEST_F(SeguidorRutaTest, UnMotorQueSeQuedaSinOrdenFallaLaRutaEnUnaActualizacion) {
    Coloca(1, 4);
    ASSERT_EQ(0, Pide(mapa.A(13, 4)));
    for (int i = 0; i < 5; ++i)
        Tick();
    ASSERT_EQ(PATHTOOL_MOVIENDO, tool->GetEstado());
    // The engine is not updated after losing its order, so the failure can only come from the
    // tool's own check.
    motor->Olvida();
    tool->Update();
    EXPECT_EQ(PATHTOOL_FALLADO, tool->GetEstado());
    // A failed route stays failed: a later arrival of the engine issues none of its legs.
    const int32_t ordenes = motor->ordenes;
    motor->llegaAlInstante = true;
    Tick();
    EXPECT_EQ(ordenes, motor->ordenes);
}

TEST_F(SeguidorRutaTest, CadaOrdenLlevaLosFlagsDeCorrerYDeLasOpcionesDeLaPeticion) {
    // Every order carries 0x4; correr adds 0x1 and opcion adds 0x2, so both together give 0x4 +
    // 0x1 + 0x2 = 0x7.
    struct {
        uint8_t correr, opcion;
        intptr_t flags;
    } casos[] = {{0, 0, 0x4}, {1, 0, 0x5}, {0, 1, 0x6}, {1, 1, 0x7}};
    for (const auto& k : casos) {
        SCOPED_TRACE(int(k.flags));
        motor->flagsOrdenes.clear();
        Coloca(1, 4);
        ASSERT_EQ(0, Pide(mapa.A(13, 4), 0, k.correr, k.opcion));
        // The limit of 2000 ticks keeps a route that never ends from hanging the test.
        for (int i = 0; i < 2000 && tool->GetEstado() == PATHTOOL_MOVIENDO; ++i)
            Tick();
        // Without this the loop below would pass on an empty list, or on the first order alone.
        ASSERT_GT(motor->flagsOrdenes.size(), 2u);
        for (intptr_t f : motor->flagsOrdenes)
            EXPECT_EQ(k.flags, f);
    }
}

TEST_F(SeguidorRutaTest, UnaCriaturaQueSuMotorTieneQuietaNoTomaLaRuta) {
    Coloca(1, 4);
    motor->Congela();
    // The result is ignored on purpose: what counts is that the tool is not moving and no order
    // reached the engine.
    Pide(mapa.A(13, 4));
    EXPECT_NE(PATHTOOL_MOVIENDO, tool->GetEstado());
    EXPECT_EQ(0, motor->ordenes);
    motor->Descongela();
    ASSERT_EQ(0, Pide(mapa.A(13, 4)));
    EXPECT_EQ(PATHTOOL_MOVIENDO, tool->GetEstado());
}

TEST_F(SeguidorRutaTest, LaPuertaDeLaRutaEsSuObjetoEnUsoHastaQueLaPasa) {
    Coloca(8, 4);
    ASSERT_EQ(0, Pide(mapa.B(2, 2), FL_USA_TRANSFERS | FL_NO_USA_AUTOTRANSFERS));
    int32_t valor = 0;
    EXPECT_EQ(&puerta, bicho.GetObjetoEnUso(&valor)) << "held from the start";
    EXPECT_EQ(1, valor);
    for (int i = 0; i < 2000 && tool->GetEstado() == PATHTOOL_MOVIENDO; ++i)
        Tick();
    EXPECT_EQ(PATHTOOL_LLEGADO, tool->GetEstado());
    EXPECT_EQ(nullptr, bicho.GetObjetoEnUso(nullptr)) << "let go once passed";
    // A route that fails lets go of the door it held; what an action gave the creature stays.
    CBicho llave;
    Coloca(8, 4);
    ASSERT_EQ(0, Pide(mapa.B(2, 2), FL_USA_TRANSFERS | FL_NO_USA_AUTOTRANSFERS));
    ASSERT_EQ(&puerta, bicho.GetObjetoEnUso(nullptr));
    motor->FallaAhora();
    tool->Update();
    EXPECT_EQ(PATHTOOL_FALLADO, tool->GetEstado());
    EXPECT_EQ(nullptr, bicho.GetObjetoEnUso(nullptr));
    // The key is set by hand and the next route stays inside map A. Its failure must let go only
    // of what a route took, so the key is still there afterwards.
    bicho.SetObjetoEnUso(&llave, 2);
    Coloca(1, 4);
    ASSERT_EQ(0, Pide(mapa.A(13, 4)));
    motor->FallaAhora();
    tool->Update();
    EXPECT_EQ(&llave, bicho.GetObjetoEnUso(nullptr));
    // The key is a local and the creature belongs to the fixture, so the pointer is cleared before
    // the key is destroyed.
    bicho.ClearObjetoEnUso();
}

TEST_F(SeguidorRutaTest, QuienFallaEnLaEscalaQueTomoLaSuelta) {
    Coloca(15, 6);
    ASSERT_EQ(0, Pide(mapa.A(18, 6), FL_USA_PUERTAS_INTERIORES | FL_USA_ESCALAS));
    // Stops at the first ladder taken, or when the route ends early; the two assertions below tell
    // these apart, so the failure is sure to happen with the ladder taken.
    for (int i = 0; i < 2000 && motor->escalas == 0 && tool->GetEstado() == PATHTOOL_MOVIENDO; ++i)
        Tick();
    ASSERT_EQ(1, motor->escalas);
    ASSERT_EQ(PATHTOOL_MOVIENDO, tool->GetEstado());
    motor->FallaAhora();
    tool->Update();
    EXPECT_EQ(PATHTOOL_FALLADO, tool->GetEstado());
    // One ladder taken, one released.
    EXPECT_EQ(1, motor->sueltaEscalas);
}

} // namespace
