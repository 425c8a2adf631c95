// The network part of the mission statistics on the demo mission: a death credited through the
// script to the player who owns the killer (or who armed the mine), its points and its message, and
// the tick's decision of the game by points, elimination and time, told to the ownership table, the
// players' messages and the application.
#include "EntornoGuion.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"
#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/Intendencia/CreditoMuerte.h"
#include "Juego/Mision/CEstadisticasMision.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"
#include "utils/Textos/CTablaTextos.h"

#include <string>

namespace {

std::string Ascii(const std::u16string& t) {
    return std::string(t.begin(), t.end());
}

class EstadisticasRed : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        est.Load(0);
        g_pEstadisticasMision = &est;
        EstadisticasMisionActual() = &est;
        aplicacion.red = true;
        // The real viewer and interface: a network game's saved game holds the viewer's part.
        mision.SetFabrica(GetFabricaPartesInterfaz());
        ASSERT_TRUE(CargaDemo());
        // SOLDADO_1 is player 0x10's (slot 0), SOLDADO_2 player 0x11's (slot 1, this machine).
        CPropietariosRed& p = GetPropietariosRed();
        p.SetRed(true);
        p.SetPartida(true);
        p.jugadorLocal = [] { return 0x11; };
        p.indiceJugador = [](int32_t id) { return id >= 0x10 && id < 0x1c ? id - 0x10 : -1; };
        p.AllocPropietarios(GetMundo()->GetNumManejables());
        p.SetPropietario("SOLDADO_1", 0x10);
        p.SetPropietario("SOLDADO_2", 0x11);
        GetPartidaRed().ClearChat();
        // The demo's texts, which the program reads at its start.
        ASSERT_EQ(textos.Load("DATA\\STR\\GLOBAL.STR"), 0);
        antes = g_pTablaTextos;
        g_pTablaTextos = &textos;
    }
    void TearDown() override {
        g_pTablaTextos = antes;
        g_pEstadisticasMision = nullptr;
        EstadisticasMisionActual() = nullptr;
        GetPropietariosRed().Init();
        GetPartidaRed().ClearChat();
        EntornoGuion::TearDown();
    }
    // The text of the n-th newest line of the players' messages.
    std::string Linea(int32_t n = 0) const {
        const CPartidaRed::CLineaChat* l = GetPartidaRed().GetLineaChat(n);
        return l ? Ascii(l->texto) : "";
    }
    void Fuera(const char* nombre) { Bicho(nombre)->Flags(11) |= EST_MUERTO; }

    CEstadisticasMision est;
    CTablaTextos textos;
    CTablaTextos* antes = nullptr;
};

} // namespace

// A sentry killed by SOLDADO_1 counts for slot 0 with its points, and the points target decides the
// game for his side: the ownership table, the players and the application learn it once.
TEST_F(EstadisticasRed, AnEnemyKilledThroughTheScriptScoresForItsKillersPlayerAndThePointsWin) {
    CPropietariosRed& p = GetPropietariosRed();
    p.SetTipoPartida(0);
    p.SetAjuste(CPropietariosRed::AJ_VALOR_TIPO, 15);
    CBicho* centinela = Bicho("CENTINELA");
    CBicho* centinela2 = Bicho("CENTINELA_2");
    centinela->m_puntosMuerte = centinela2->m_puntosMuerte = 10;
    Guion()->OnMuerte(centinela, Bicho("SOLDADO_1"));
    EXPECT_EQ(est.GetBajas(0, centinela->GetBando()), 1);
    EXPECT_EQ(est.GetPuntosJugador(0), 10);
    EXPECT_EQ(est.GetPuntosJugador(1), 0);
    EXPECT_EQ(GetPartidaRed().GetNumLineasChat(), 0) << "a sentry is no controllable unit: no message";
    Tick();
    EXPECT_EQ(est.GetResultadoRed(), -1) << "10 of 15 points";
    Guion()->OnMuerte(centinela2, nullptr);
    EXPECT_EQ(est.GetPuntosJugador(0), 10) << "a death without a killer is nobody's";
    Guion()->OnMuerte(centinela2, Bicho("SOLDADO_1"));
    Tick();
    EXPECT_EQ(est.GetResultadoRed(), 0);
    EXPECT_EQ(p.GetResultado(), 0);
    EXPECT_EQ(Linea(), "Gana el bando rojo");
    // The result is shown once every machine has reached it: the session's end is asked once, and the
    // game goes on until it answers.
    const size_t antes = aplicacion.fines.size();
    Tick(3);
    EXPECT_EQ(aplicacion.fines.size(), antes) << "no machine leaves before the others decided";
    EXPECT_EQ(aplicacion.finRedPedidos, 1);
    EXPECT_TRUE(est.IsResultadoPendiente());
    aplicacion.finRedListo = true;
    Tick();
    ASSERT_FALSE(aplicacion.fines.empty());
    EXPECT_EQ(aplicacion.fines.back(), CMision::FIN_RED_DECIDIDA);
    EXPECT_FALSE(est.IsResultadoPendiente());
    const size_t fines = aplicacion.fines.size();
    Tick(3);
    EXPECT_EQ(aplicacion.fines.size(), fines) << "a decided game is not decided again";
}

// A mine's kill goes to the player who armed it; a unit of no player earns nobody anything.
TEST_F(EstadisticasRed, AMinesKillIsCreditedToWhoArmedIt) {
    CBicho mina;
    CDatosExplosivo datos;
    datos.armador = Bicho("SOLDADO_2");
    mina.SetTipoObjeto(TPB_MINA, &datos);
    EXPECT_EQ(AsesinoAcreditado(nullptr, &mina), Bicho("SOLDADO_2"));
    EXPECT_EQ(JugadorAcreditado(AsesinoAcreditado(nullptr, &mina)), 1);
    EXPECT_EQ(JugadorAcreditado(Bicho("CENTINELA")), -1);
    EXPECT_EQ(AsesinoAcreditado(nullptr, nullptr), nullptr);
    Guion()->OnMuerte(Bicho("CENTINELA"), &mina);
    EXPECT_EQ(est.GetBajasTotales(1), 1);
    mina.SetTipoObjeto(0, nullptr);
}

// One player's unit killing another's is told to every player with both units' names; a kill of a unit
// of the killer's own side counts no kill and no points.
TEST_F(EstadisticasRed, APlayersKillOfAnotherPlayersUnitIsToldWithBothNames) {
    Guion()->OnMuerte(Bicho("SOLDADO_2"), Bicho("SOLDADO_1"));
    EXPECT_EQ(est.GetBajasTotales(0), 0);
    EXPECT_EQ(Linea(), "Boina verde () mata a Espia ()");
}

TEST(EstadisticasMensaje, PlaceholdersAreReplacedWithoutRegardToCaseAndUnknownOnesLoseTheirPercent) {
    struct Caso {
        const char16_t* plantilla;
        const char* esperado;
    };
    const Caso casos[] = {
        {u"%CHARACTERKILLER kills %CHARACTERDEAD", "K kills D"},
        {u"%characterkiller (%CharacterKillerPlayer) / %CHARACTERDEADPLAYER", "K (Ana) / Luis"},
        {u"100%% %WHAT", "100 WHAT"},
        {u"%", ""},
        {u"", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Ascii(CEstadisticasMision::FormatMensaje(c.plantilla, u"K", u"D", u"Ana", u"Luis")), c.esperado)
            << c.esperado;
    std::u16string larga(1500, u'x');
    EXPECT_EQ(CEstadisticasMision::FormatMensaje(larga.c_str(), u"", u"", u"", u"").size(), 999u);
    const std::u16string nombre(700, u'n');
    EXPECT_EQ(CEstadisticasMision::FormatMensaje(u"%CHARACTERKILLER%CHARACTERKILLER", nombre, u"", u"", u"").size(),
              999u);
}

// Elimination: a side whose units are all out is out from that tick; the one side left in play wins;
// no side in play is a draw. A game whose players all stand on one side is decided only when all
// are out. The local player who lost every unit is told once, and the game goes on.
TEST_F(EstadisticasRed, EliminationDecidesByTheSidesLeftAndTellsTheLocalPlayerHeIsOut) {
    CPropietariosRed& p = GetPropietariosRed();
    p.SetTipoPartida(2);
    Fuera("SOLDADO_2");
    Tick();
    EXPECT_EQ(est.GetResultadoRed(), -1) << "one side only: SOLDADO_1 plays on";
    EXPECT_FALSE(p.IsNoEliminado(1));
    EXPECT_TRUE(p.IsNoEliminado(0));
    EXPECT_TRUE(est.IsAvisoFueraMostrado());
    EXPECT_EQ(Linea(), "Has perdido todas tus unidades");
    ASSERT_FALSE(aplicacion.fines.empty());
    EXPECT_EQ(aplicacion.fines.back(), CMision::FIN_RED_FUERA);
    const int32_t lineas = GetPartidaRed().GetLineasAnadidas();
    Tick();
    EXPECT_EQ(GetPartidaRed().GetLineasAnadidas(), lineas) << "told once";
    Fuera("SOLDADO_1");
    Tick();
    EXPECT_EQ(est.GetResultadoRed(), 4);
    EXPECT_EQ(Linea(), "Empate: ningun bando gana");
}

TEST_F(EstadisticasRed, WithTwoSidesInPlayTheLastOneStandingWins) {
    GetPropietariosRed().SetTipoPartida(2);
    Bicho("SOLDADO_2")->SetBando("BANDO2");
    GetPropietariosRed().SetPropietario("SOLDADO_2", 0x11); // the players' sides are read again
    Tick();
    EXPECT_EQ(est.GetResultadoRed(), -1);
    Fuera("SOLDADO_1");
    Tick();
    EXPECT_EQ(est.GetResultadoRed(), 1);
    EXPECT_GE(est.GetTickFueraBando(0), 0);
    EXPECT_EQ(est.GetTickFueraBando(1), -1);
    EXPECT_EQ(GetPropietariosRed().GetResultado(), 1);
    EXPECT_EQ(Linea(), "Gana el bando verde");
}

// The mode and the victory kind choose the checks: at the time limit most points win (a tie is a
// draw); the combinations the lobby never offers check nothing.
TEST_F(EstadisticasRed, TheModeAndVictoryKindChooseTheChecks) {
    struct Caso {
        int32_t modo, victoria;
        uint32_t ticks;
        int32_t puntos0, puntos1;
        int32_t resultado;
    };
    const Caso casos[] = {
        {0, 3, 7499, 5, 0, -1}, {0, 3, 7500, 5, 0, 0}, {0, 4, 15000, 0, 5, 1}, {0, 6, 45000, 3, 3, 4},
        {0, 1, 0, 99, 0, -1},   {1, 0, 0, 99, 0, -1},  {1, 2, 0, 99, 0, -1},   {1, 3, 7500, 0, 0, 4},
    };
    Bicho("SOLDADO_2")->SetBando("BANDO2");
    GetPropietariosRed().SetPropietario("SOLDADO_2", 0x11); // the players' sides are read again
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "mode " << c.modo << " kind " << c.victoria << " at " << c.ticks);
        est.Load(0);
        CPropietariosRed& p = GetPropietariosRed();
        p.SetAjuste(CPropietariosRed::AJ_OPCION38, c.modo);
        p.SetTipoPartida(c.victoria);
        p.SetAjuste(CPropietariosRed::AJ_VALOR_TIPO, 50);
        est.CuentaBaja(0, 2, true, c.puntos0);
        est.CuentaBaja(1, 2, true, c.puntos1);
        est.UpdateRed(c.ticks);
        EXPECT_EQ(est.GetResultadoRed(), c.resultado);
    }
}

// The flags held are counted anew every tick from the inventories of the units in play: two carried by
// SOLDADO_1 reach the flag target of a capture game for his side; fallen, they count for nobody.
TEST_F(EstadisticasRed, TheFlagsCarriedByUnitsInPlayReachTheFlagTarget) {
    CPropietariosRed& p = GetPropietariosRed();
    p.SetAjuste(CPropietariosRed::AJ_OPCION38, 1);
    p.SetTipoPartida(1);
    p.SetAjuste(CPropietariosRed::AJ_BANDERAS, 2);
    Bicho("SOLDADO_2")->SetBando("BANDO2");
    p.SetPropietario("SOLDADO_2", 0x11);
    CBicho bandera;
    int32_t datos[8] = {1};
    bandera.SetNombre("BANDERA_PRUEBA");
    bandera.SetTipoObjeto(TPB_BANDERACTF, datos);
    CContenedorItems* inventario = Bicho("SOLDADO_1")->GetInventario();
    ASSERT_NE(inventario, nullptr);
    ASSERT_EQ(inventario->Add(&bandera), 0);
    Tick();
    EXPECT_EQ(est.GetBanderasJugador(0), 1);
    EXPECT_EQ(est.GetResultadoRed(), -1) << "one flag of two";
    datos[0] = 2;
    Tick();
    EXPECT_EQ(est.GetBanderasJugador(0), 2);
    EXPECT_EQ(est.GetResultadoRed(), 0);
    inventario->Take(&bandera);
}

// Alone, a kill by the player's unit counts for the score screen only; a sentry's kill counts nothing.
TEST_F(EstadisticasRed, AloneAPlayersKillCountsForTheScoreScreenOnly) {
    GetPropietariosRed().SetRed(false);
    Guion()->OnMuerte(Bicho("CENTINELA"), Bicho("SOLDADO_1"));
    Guion()->OnMuerte(Bicho("SOLDADO_2"), Bicho("CENTINELA"));
    EXPECT_EQ(est.GetBajasSolo(), 1);
    EXPECT_EQ(est.GetBajasTotales(0), 0);
    EXPECT_EQ(est.GetPuntosJugador(0), 0);
    EXPECT_EQ(GetPartidaRed().GetNumLineasChat(), 0);
    Tick();
    EXPECT_EQ(est.GetResultadoRed(), -1) << "no network game, no decision";
}

namespace {
// A blow by `autor` (none: a blow that comes from nowhere, as the one that takes a departed player's
// units) of so much life.
void Golpe(CBicho* victima, CBicho* autor, int32_t valor) {
    CDatosImpacto i;
    i.fuente = autor;
    i.causa.Set(CAUSA_IMPACTO_SALVAJE, valor, nullptr);
    victima->RecibeMensaje(MSG_IMPACTO, &i);
}
} // namespace

// A death that comes with no killer is credited to the last unit that hurt the dead one, also after a
// saved game was read in between; a unit nobody hurt is nobody's kill.
TEST_F(EstadisticasRed, ADeathWithoutAKillerIsCreditedToTheLastUnitThatHurtIt) {
    CBicho* centinela = Bicho("CENTINELA");
    centinela->m_puntosMuerte = 10;
    ASSERT_GT(centinela->GetVida(), 1);
    Golpe(centinela, Bicho("SOLDADO_1"), 1);
    EXPECT_EQ(centinela->GetUltimoAtacante(), Bicho("SOLDADO_1"));
    Golpe(centinela, nullptr, 0);
    EXPECT_EQ(centinela->GetUltimoAtacante(), Bicho("SOLDADO_1")) << "a blow from nowhere attacks nobody";
    Tick();
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
    centinela = Bicho("CENTINELA");
    ASSERT_EQ(centinela->GetUltimoAtacante(), Bicho("SOLDADO_1")) << "the saved game keeps who hurt him";
    Golpe(centinela, nullptr, 1 << 30);
    EXPECT_EQ(centinela->GetVida(), 0);
    EXPECT_EQ(est.GetBajas(0, centinela->GetBando()), 1);
    EXPECT_EQ(est.GetPuntosJugador(0), 10);
    CBicho* otro = Bicho("CENTINELA_2");
    EXPECT_EQ(otro->GetUltimoAtacante(), nullptr);
    Golpe(otro, nullptr, 1 << 30);
    EXPECT_EQ(est.GetBajasTotales(0) + est.GetBajasTotales(1), 1) << "nobody hurt the second one";
}

// The visits: the statistics learn the world's scenarios on the first tick and count each scenario a
// network player's unit enters; a sentry's steps or a unit alone count nothing. A saved game keeps them.
TEST_F(EstadisticasRed, AScenarioEnteredByANetworkPlayersUnitIsVisited) {
    CMundo* mundo = GetMundo();
    const int32_t interior = mundo->GetNumEscenario("INTERIOR"), exterior = mundo->GetNumEscenario("EXTERIOR");
    ASSERT_GE(interior, 0);
    GetPropietariosRed().AllocVisitados();
    GetPropietariosRed().SetPropiedad(true);
    EXPECT_EQ(est.GetNumEscenarios(), 0);
    Tick();
    ASSERT_EQ(est.GetNumEscenarios(), mundo->GetNumEscenarios());
    EXPECT_EQ(est.GetEscenariosVisitados(), 0);
    const float dentro[3] = {50, 100, 0}, fuera[3] = {110, 130, 0};
    auto Lleva = [&](const char* nombre, int32_t e, const float* p) {
        Bicho(nombre)->SetPosicionYSector(e, p, mundo->GetSectorBajo(e, p));
    };
    Lleva("CENTINELA", interior, dentro);
    EXPECT_EQ(est.GetEscenariosVisitados(), 0) << "a sentry is no player's";
    GetPropietariosRed().SetRed(false);
    Lleva("SOLDADO_1", interior, dentro);
    EXPECT_EQ(est.GetEscenariosVisitados(), 0) << "alone nothing is visited";
    GetPropietariosRed().SetRed(true);
    Lleva("SOLDADO_1", exterior, fuera);
    Lleva("SOLDADO_2", interior, dentro);
    EXPECT_EQ(est.GetEscenariosVisitados(), 2);
    EXPECT_TRUE(GetPropietariosRed().IsVisitado(interior)) << "SOLDADO_2 is this machine's player's";
    Lleva("SOLDADO_2", exterior, fuera);
    EXPECT_EQ(est.GetEscenariosVisitados(), 2);
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    est.Load(0);
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
    EXPECT_EQ(est.GetNumEscenarios(), GetMundo()->GetNumEscenarios());
    EXPECT_EQ(est.GetEscenariosVisitados(), 2);
}

namespace {
class TemporizadorEstadisticas : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        est.Load(0);
        g_pEstadisticasMision = &est;
    }
    void TearDown() override {
        g_pEstadisticasMision = nullptr;
        EntornoGuion::TearDown();
    }
    CEstadisticasMision est;
};
} // namespace

// The demo's interface has a clock: the statistics take as the mission's time the ticks its countdown
// has run, also after a saved game was read; a mission without an interface clock counts its own ticks.
TEST_F(TemporizadorEstadisticas, TheInterfacesClockIsTheStatisticsTime) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(CargaDemo());
    Tick(5);
    EXPECT_TRUE(est.IsTemporizadorEnlazado());
    EXPECT_EQ(est.GetTicksTranscurridos(), 0u) << "the clock has not started";
    mision.StartCuentaAtras(1000, 0);
    Tick(10);
    EXPECT_EQ(est.GetTicksTranscurridos(), 10u);
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    Tick(3);
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
    EXPECT_TRUE(est.IsTemporizadorEnlazado());
    EXPECT_EQ(est.GetTicksTranscurridos(), 10u);
    Tick(2);
    EXPECT_EQ(est.GetTicksTranscurridos(), 12u);
}

TEST_F(TemporizadorEstadisticas, WithoutAnInterfaceClockTheMissionsOwnTicksCount) {
    std::string t = Demo();
    const std::string reloj = "[ .ELEM CONTADOR .TIEMPO 180 .EVENTO_LANZA TIEM ] ";
    const size_t i = t.find(reloj);
    ASSERT_NE(i, std::string::npos);
    t.erase(i, reloj.size());
    Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", t);
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_FALSE(mision.LoadMIS(7, true));
    Tick(4);
    EXPECT_FALSE(est.IsTemporizadorEnlazado());
    EXPECT_EQ(est.GetTicksTranscurridos(), uint32_t(mision.GetTicks()));
    EXPECT_GT(mision.GetTicks(), 0);
}
