// The demo mission's script played headless: won by reaching the exit, lost by the soldier's removal
// and by the time limit, each at the tick its delays give; the trace shows events, rules and the end.
#include "EntornoGuion.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Juego/Mision/CEstadisticasMision.h"

namespace {

// Ticks until the application is told of an end (or the limit); the tick it came in.
int TickHastaFin(EntornoGuion* e, AplicacionFin& app, CMision& mision, int limite) {
    for (int t = 1; t <= limite; ++t) {
        mision.Tick(true);
        if (!app.fines.empty()) return t;
    }
    (void)e;
    return -1;
}

} // namespace

TEST_F(EntornoGuion, DemoMissionIsWonWhenTheSoldierReachesTheExit) {
    ASSERT_TRUE(CargaDemo());
    CSeccionesScript* g = Guion();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->IsCargado());
    Tick(5);
    // The info and the hint are on the trace channel from the first tick.
    EXPECT_TRUE(TrazaContiene("Guion: ZONA \"EXTERIOR: CAMPO, RIO Y RISCO\""));
    EXPECT_TRUE(TrazaContiene("Guion: PISTA \"LA SALIDA ESTA EN EL RISCO\""));
    const int32_t flag = g->GetFlags().FindFlag("SALIDA_ALCANZADA");
    EXPECT_EQ(g->GetFlags().GetValor(flag), 0);

    // No order path moves units yet: the soldier is put on the ledge by hand after tick 5.
    Coloca("SOLDADO_1", 750, 150, 60);
    Tick();
    EXPECT_EQ(g->GetFlags().GetValor(flag), 1);
    const int32_t objetivo = g->GetObjetivos().FindInfo("LLEGAR A LA SALIDA");
    EXPECT_EQ(g->GetObjetivos().GetInfo(objetivo)->conseguido, 1);
    EXPECT_TRUE(TrazaContiene("Guion: regla \"LLEGADA\" se cumple (1)"));
    EXPECT_TRUE(TrazaContiene("Guion: evento SALI"));
    EXPECT_TRUE(TrazaContiene("Guion: OBJETIVO \"LLEGAR A LA SALIDA\": conseguido"));

    // Tick 7 raises the victory (kind 9), which waits its 100 updates counting that one: tick 106.
    const int t = TickHastaFin(this, aplicacion, mision, 200);
    EXPECT_EQ(6 + t, 106);
    ASSERT_EQ(aplicacion.fines.size(), 1u);
    EXPECT_EQ(aplicacion.fines[0], CMision::FIN_COMPLETADA);
    EXPECT_EQ(g->GetFinMision().GetFinAplicado(), 9);
    EXPECT_TRUE(TrazaContiene("Guion: fin de mision: victoria (tipo 9"));
}

// In a network game the victory asks the session once and waits for every player's end: then the
// network end screen comes, never the single player's.
TEST_F(EntornoGuion, ANetworkVictoryWaitsForTheSessionThenShowsTheNetworkEnd) {
    CEstadisticasMision est;
    est.Load(0);
    g_pEstadisticasMision = &est;
    struct Suelta {
        ~Suelta() { g_pEstadisticasMision = nullptr; }
    } suelta;
    aplicacion.red = true;
    ASSERT_TRUE(CargaDemo());
    Tick(5);
    Coloca("SOLDADO_1", 750, 150, 60);
    EXPECT_EQ(TickHastaFin(this, aplicacion, mision, 150), -1);
    EXPECT_EQ(aplicacion.finRedPedidos, 1);
    aplicacion.finRedListo = true;
    EXPECT_EQ(TickHastaFin(this, aplicacion, mision, 2), 1);
    EXPECT_EQ(aplicacion.fines, std::vector<int32_t>{CMision::FIN_RED});
    EXPECT_EQ(aplicacion.finRedPedidos, 1);
}

// A network failure waits for every player's end as a victory does, so that no machine is left behind
// with a lost connection for a game that ended for all; outside a network game it lands at once.
TEST_F(EntornoGuion, ANetworkFailureWaitsForTheSessionThenShowsTheNetworkEnd) {
    CEstadisticasMision est;
    est.Load(0);
    g_pEstadisticasMision = &est;
    struct Suelta {
        ~Suelta() { g_pEstadisticasMision = nullptr; }
    } suelta;
    aplicacion.red = true;
    ASSERT_TRUE(CargaDemo());
    Tick(5);
    ASSERT_EQ(GetMundo()->RemoveBicho(Bicho("SOLDADO_1")), 0);
    EXPECT_EQ(TickHastaFin(this, aplicacion, mision, 150), -1);
    EXPECT_EQ(aplicacion.finRedPedidos, 1);
    aplicacion.finRedListo = true;
    EXPECT_EQ(TickHastaFin(this, aplicacion, mision, 2), 1);
    EXPECT_EQ(aplicacion.fines, std::vector<int32_t>{CMision::FIN_RED_FRACASO});
    EXPECT_EQ(aplicacion.finRedPedidos, 1);
}

TEST_F(EntornoGuion, TheDemoModeHoldsTheVictoryForItsTimeThenLetsItGo) {
    // The demo mission with a demo mode: reaching the exit sends its start event and runs its countdown
    // of 20 ticks; the victory of tick 7 comes at tick 27, and lands 100 updates later.
    std::string t = Demo();
    const size_t i = t.find(".INTENDENCIA [");
    ASSERT_NE(i, std::string::npos);
    t.insert(i + 14, " .MODODEMO [ .HAYMODODEMO 1 .TIEMPODEMO 20 .EVENTOALINICIO DEMOSTRACION ]");
    Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", t);
    mision.Init();
    ASSERT_FALSE(mision.LoadMIS(7, true));
    Tick(5);
    Coloca("SOLDADO_1", 750, 150, 60);
    const int fin = TickHastaFin(this, aplicacion, mision, 300);
    EXPECT_EQ(5 + fin, 126);
    EXPECT_TRUE(TrazaContiene("Guion: modo demo: empieza (20 ticks)"));
    EXPECT_TRUE(TrazaContiene("Guion: evento DEMO"));
    EXPECT_TRUE(TrazaContiene("Guion: modo demo: se acaba su tiempo"));
    ASSERT_EQ(aplicacion.fines.size(), 1u);
    EXPECT_EQ(aplicacion.fines[0], CMision::FIN_COMPLETADA);
    EXPECT_TRUE(Guion()->GetModoDemo().IsExpirado());
}

TEST_F(EntornoGuion, DemoMissionIsLostWhenTheSoldierLeavesTheWorld) {
    ASSERT_TRUE(CargaDemo());
    Tick(5);
    ASSERT_EQ(GetMundo()->RemoveBicho(Bicho("SOLDADO_1")), 0);
    // Removed at the end of tick 6; tick 7 finds no VIP left in play and raises kind 3 before kind 2
    // (a VIP gone counts as dead, and dead VIPs keep "all out of play"), with the one-VIP text, applied
    // 50 updates later counting that one: tick 56.
    const int t = TickHastaFin(this, aplicacion, mision, 200);
    EXPECT_EQ(5 + t, 56);
    ASSERT_EQ(aplicacion.fines.size(), 1u);
    EXPECT_EQ(aplicacion.fines[0], CMision::FIN_FRACASO);
    EXPECT_EQ(Guion()->GetFinMision().GetFinAplicado(), 3);
    EXPECT_TRUE(TrazaContiene("Guion: fin de mision: fracaso (tipo 3, IT11)"));
}

// The clock runs from when the player gets control, not from the mission's start: without control the
// time never runs out; with it, its three minutes end in the event TIEM, whose rule loses the mission.
TEST_F(EntornoGuion, DemoMissionIsLostWhenTimeRunsOut) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(CargaDemo());
    auto* interfaz = dynamic_cast<CSupraInterfaz*>(mision.GetInterfaz());
    ASSERT_NE(interfaz, nullptr);
    EXPECT_EQ(TickHastaFin(this, aplicacion, mision, 1000), -1) << "no clock runs before the player plays";
    EXPECT_FALSE(mision.GetCuentaAtras(nullptr));
    interfaz->OnControlJugador();
    int32_t quedan = 0;
    ASSERT_TRUE(mision.GetCuentaAtras(&quedan));
    EXPECT_EQ(quedan, 180 * 25);
    interfaz->OnControlJugador(); // once started it is not started again
    // The countdown's last tick sends TIEM; the rule holds on the next, raising the abort (kind 8),
    // applied 100 ticks later.
    const int t = TickHastaFin(this, aplicacion, mision, 5000);
    EXPECT_EQ(t, 4500 + 2 + 100);
    EXPECT_TRUE(TrazaContiene("Guion: regla \"TIEMPO\" se cumple (1)"));
    EXPECT_TRUE(TrazaContiene("Guion: evento TIEM"));
    EXPECT_TRUE(TrazaContiene("Guion: fin de mision: fracaso (tipo 8, ITTA)"));
    EXPECT_EQ(Cuenta("Guion: regla \"LLEGADA\" se cumple"), 0);
}
