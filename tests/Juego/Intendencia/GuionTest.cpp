// The mission script on the demo world: a table per condition and operation class, hostile sections,
// subscriptions, noise reactions, objectives, flags, variables, unlock conditions and the saved form.
#include "EntornoGuion.h"

#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Intendencia/CCondicionScript.h"
#include "Juego/Intendencia/Operaciones.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Modelos/ModeloConControl.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/ListasMundo.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "utils/Etiquetas/CGestorParser.h"

#include "../FlujoPrueba.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

// Flags R0..R3 receive what the rules under test did; zones and lists the conditions name.
const std::string kBase = ".FLAGS ( R0 R1 R2 R3 F ) .VARIABLES ( [ .VAR CUENTA .TIPO INT .VALOR 0 ] [ .VAR T "
                          ".TIPO STR .VALOR \"\" ] )"
                          " .ZONAS ( [ .NOMBRE SALIDA .LISTA_MAPZON ( [ .ESC EXTERIOR .ZON risco ] ) ]"
                          "          [ .NOMBRE CAMPO .LISTA_MAPZON ( [ .ESC EXTERIOR .ZON campo ] ) ] )"
                          " .ALARMAS [ .LISTA_ALARMAS ( [ .NOMBRE A1 .TIEMPO 100 ] [ .NOMBRE A2 .TIEMPO 40 ] ) ]"
                          " .LISTAS_BICHOS ( [ .NOMBRE ALIADOS .BICHOS ( SOLDADO_1 SOLDADO_2 ) ] [ .NOMBRE "
                          "MALOS .ESPECIAL todos_los_alemanes ] )"
                          " .INFOJUG [ .OBJETIVOS ( [ .NOMBRE OBJ .EVCON CONS .EVVIS VERL ] ) ]";

std::string Regla(const std::string& nombre, const std::string& condicion, int flag,
                  const std::string& extra = "") {
    return "[ .NOMBRE " + nombre + " " + extra + " .CONDICIONES ( ( " + condicion +
           " ) ) .OPERACIONES ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG R" + std::to_string(flag) +
           " ] ) ) ]";
}

class GuionMision : public EntornoGuion {
protected:
    bool Carga(const std::string& reglas, const std::string& extra = "") {
        return CargaConGuion(kBase + " " + extra + " .REGLAS ( " + reglas + " )");
    }
    int R(int i) {
        return Guion()->GetFlags().GetValor(Guion()->GetFlags().FindFlag(("R" + std::to_string(i)).c_str()));
    }
    void Borra(int i) {
        Guion()->GetFlags().SetValor(Guion()->GetFlags().FindFlag(("R" + std::to_string(i)).c_str()), 0);
    }
};

// A receiver of mission events standing for a script group.
class Oyente : public CReceptorMensajes {
public:
    void RecibeMensaje(int32_t codigo, void* datos) override {
        if (codigo == MSG_EVENTO_MISION) codigos.push_back(uint32_t(reinterpret_cast<uintptr_t>(datos)));
        if (guion) rechazada = guion->AddSuscriptorGrupo(CodigoEvento("OTRO"), this) != 0;
    }
    std::vector<uint32_t> codigos;
    CSeccionesScript* guion = nullptr;
    bool rechazada = false;
};

} // namespace

TEST_F(GuionMision, ConditionsAnswerByClass) {
    struct Caso {
        const char* condicion;
        const char* extra;
        bool cumple;
    };
    // Each is one rule; the demo world: SOLDADO_1 (50,50) and SOLDADO_2 (150,150) on the field, the
    // side-2 CENTINELA (450,150) with the siren SIRENA beside him, and CENTINELA_CASA in the house.
    const Caso casos[] = {
        {"CondBichoMuerto [ .BICHO SOLDADO_1 ]", "", false},
        {"CondBichoMuerto [ .BICHO SOLDADO_1 .NEGADA 1 ]", "", true},
        {"CondBichosMuertos [ .BICHOS ALIADOS .CANTIDAD 0 ]", "", true},
        {"CondBichosMuertos [ .BICHOS ALIADOS .PORCENTAJE 50 ]", "", false},
        {"CondBichosMuertos [ .BICHOS ALIADOS .PORCENTAJE -1e30 ]", "", true}, // below 0: none needed
        {"CondFlagIntendencia [ .NOMBREFLAG F .VALORQUEMEACTIVA 0 ]", "", true},
        {"CondZonaConSoldados [ .ZONA CAMPO .BANDO ALIADOS ]", "", true},
        {"CondZonaConSoldados [ .ZONA SALIDA .BANDO ALIADOS ]", "", false},
        {"CondBichoEnZona [ .BICHO SOLDADO_1 .ZONA CAMPO ]", "", true},
        {"CondBichosEnZona [ .BICHOS ALIADOS .ZONA CAMPO ]", "", true},
        {"CondBichosEnZona [ .BICHOS ALIADOS .ZONA SALIDA .NECESARIO_TODOS 0 ]", "", false},
        {"CondBichosEnZona [ .BICHOS MALOS .ZONA CAMPO ]", "", false}, // the house guard stands in the house
        {"CondInfoJug [ .INFOJUG OBJ .ESTADO NO_CONSEGUIDO ]", "", true},
        {"CondInfoJug [ .INFOJUG OBJ .ESTADO VISIBLE ]", "", false},
        {"CondMisionNoAbortada [ ]", "", true},
        {"CondBichoInexistente [ .BICHO NADIE ]", "", true},
        {"CondBichoInexistente [ .BICHO CENTINELA ]", "", false},
        {"CondBichoEntraEnZona [ .BICHO SOLDADO_2 .ZONA CAMPO ]", "", true},
        {"CondBichoColocadoEnZona [ .BICHO SOLDADO_2 .ZONA CAMPO ]", "", true},
        {"CondBichoEntraEnEscenario [ .BICHO SOLDADO_1 .ESCENARIO EXTERIOR ]", "", true},
        // Script groups do not exist yet; a unit's selection is the local player's alone.
        {"CondBichosVivosGS [ .GRUPO_SCRIPT G ]", "", false},
        {"CondBichoSeleccionado [ .BICHO SOLDADO_1 ]", "", false},
        // Inventories, holders, kinds, suits and sight answer from the units and the scenario.
        {"CondBichoVacio [ .BICHO SOLDADO_1 ]", "", false},
        {"CondBichoVacio [ .BICHO SIRENA ]", "", true},
        {"CondLineaVisibilidad [ .ESC EXTERIOR .POS1 ( 50 50 40 ) .POS2 ( 150 150 40 ) ]", "", true},
        {"CondLineaVisibilidad [ .ESC EXTERIOR .POS1 ( 200 50 30 ) .POS2 ( 300 60 30 ) ]", "", false}, // the bridge
        {"CondTrajePuesto [ .BICHO SOLDADO_1 .TRAJE NINGUNTRAJE ]", "", true},
        {"CondTrajePuesto [ .BICHO SOLDADO_1 .TRAJE UNIFORME .RANGO R ]", "", false},
        {"CondTrajePuesto [ .BICHO CENTINELA .TRAJE NINGUNTRAJE ]", "", false},
        {"CondBichosEnBichos [ .BICHO SOLDADO_1 .BICHO_CONTENEDOR SOLDADO_2 ]", "", false},
        {"CondBichosEnBichos [ .BICHOS ALIADOS .BICHO_CONTENEDOR CENTINELA .NECESARIO_TODOS 1 ]", "", false},
        {"CondTipoBichoEnBichos [ .BICHOS ALIADOS .TIPO_BICHO TPB_PISTOLA ]", "", true},
        {"CondTipoBichoEnBichos [ .BICHOS ALIADOS .TIPO_BICHO TPB_PISTOLA .NECESARIO_TODOS 1 ]", "", false},
        {"CondTipoBichoEnBichos [ .BICHO CENTINELA .TIPO_BICHO tpb_pistola ]", "", true}, // his side arm
        {"CondTipoBichoEnBichos [ .BICHOS ALIADOS .TIPO_BICHO PISTOLA ]", "", false}, // no such kind
        // A number read from a list converts to 0 and spoils nothing but itself: every tick.
        {"CondMisionNoAbortada [ .CADATICKS ( 1 2 ) ]", "", true},
        {"CondMisionNoAbortada [ .NEGADA [ .X 1 ] ]", "", true},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(Carga(Regla("X", c.condicion, 0, c.extra))) << c.condicion;
        Tick();
        EXPECT_EQ(R(0), c.cumple ? 1 : 0) << c.condicion;
        mision.Free();
    }
}

TEST_F(GuionMision, CommonKeysCountLatchAndPeriod) {
    ASSERT_TRUE(Carga(
        Regla("CADA5", "CondMisionNoAbortada [ .CADATICKS 5 ]", 0) +
        Regla("TRES", "CondEvento [ .EVENTO PING .CUANDOCOMPROBAR SIEMPRE ]", 1) +
        Regla("LATCH", "CondEvento [ .EVENTO PING .NUM_MINIMO 2 .VARCONT CUENTA ]", 2) +
        Regla("LISTA", "CondListaEventos [ .EVENTOS ( PING PONG ) .NECESARIOS_TODOS 1 ]", 3) +
        Regla("MINUS", "CondMisionNoAbortada [ .CUANDOCOMPROBAR solohastaprimertrue ]", 0, ".TIPOANDOR or")));
    CSeccionesScript* g = Guion();
    CReglaScript* cada5 = g->GetReglas().Get(0);
    Tick(4);
    EXPECT_EQ(cada5->GetEjecuciones(), 0);
    Tick();
    EXPECT_EQ(cada5->GetEjecuciones(), 1); // the test ran on the 5th tick
    Tick(4);
    EXPECT_EQ(cada5->GetEjecuciones(), 5); // holding between tests: it keeps its state
    // "SIEMPRE": true only on the tick after an arrival; the latched one after two arrivals for ever.
    g->Envia(CodigoEvento("PING"));
    Tick();
    EXPECT_EQ(R(1), 1);
    EXPECT_EQ(R(2), 0);
    EXPECT_EQ(R(3), 0);
    Borra(1);
    Tick();
    EXPECT_EQ(g->GetReglas().Get(1)->GetEjecuciones(), 1);
    g->Envia(CodigoEvento("PING"));
    g->Envia(CodigoEvento("PONG"));
    Tick(3);
    EXPECT_EQ(R(2), 1);
    EXPECT_EQ(g->GetReglas().Get(2)->GetEjecuciones(), 3);
    EXPECT_EQ(g->GetVariables().GetVariable(g->GetVariables().FindVariable("CUENTA"))->entero, 2);
    EXPECT_EQ(g->GetReglas().Get(3)->GetEjecuciones(), 1);
    // "or" in lower case keeps AND; the lower-case latch word does not latch: it runs every tick.
    EXPECT_EQ(g->GetReglas().Get(4)->GetModo(), 1);
    EXPECT_GT(g->GetReglas().Get(4)->GetEjecuciones(), 1);
}

// The rules evaluate their event and flag conditions in place, and the rules' index hands events
// straight to event conditions: each such condition, under every common key, answers and counts tick by
// tick as the same condition stepped through its general evaluation.
TEST_F(GuionMision, InPlaceConditionsMatchTheGeneralStep) {
    const char* casos[] = {
        "CondEvento [ .EVENTO PING .CUANDOCOMPROBAR SIEMPRE ]",
        "CondEvento [ .EVENTO PING ]",
        "CondEvento [ .EVENTO PING .CUANDOCOMPROBAR SIEMPRE .NEGADA 1 ]",
        "CondEvento [ .EVENTO PING .CUANDOCOMPROBAR SIEMPRE .TICKSPARATRUE 2 ]",
        "CondEvento [ .EVENTO PING .CUANDOCOMPROBAR SIEMPRE .CADATICKS 3 ]",
        "CondEvento [ .EVENTO PING .NUM_MINIMO 2 .CUANDOCOMPROBAR SIEMPRE .VARCONT CUENTA ]",
        "CondFlagIntendencia [ .NOMBREFLAG F ]",
        "CondFlagIntendencia [ .NOMBREFLAG F .VALORQUEMEACTIVA 0 ]",
        "CondFlagIntendencia [ .NOMBREFLAG F .NEGADA 1 .TICKSPARATRUE 3 ]",
        "CondFlagIntendencia [ .NOMBREFLAG F .CADATICKS 2 ]",
        "CondFlagIntendencia [ .NOMBREFLAG F .CUANDOCOMPROBAR SOLOHASTAPRIMERTRUE ]",
    };
    // Per tick: an event before it, and the flag's value during it.
    const bool eventos[] = {false, true, true, false, false, true, false, true, true, true, false, false, true};
    const uint8_t flag[] = {0, 1, 1, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0};
    for (const char* caso : casos) {
        SCOPED_TRACE(caso);
        ASSERT_TRUE(Carga(Regla("X", caso, 0) + Regla("Y", std::string(caso) + " ) ( CondMisionNoAbortada [ ]", 1)));
        CSeccionesScript* g = Guion();
        const std::string texto = std::string(caso);
        const size_t corte = texto.find(' ');
        CGestorParser parser;
        parser.Init();
        CFicheroEtiquetas* doc = parser.ParseTexto(texto.substr(corte + 1).c_str(), nullptr);
        ASSERT_NE(doc, nullptr);
        std::unique_ptr<CCondicionScript> suelta(CreateCond(texto.substr(0, corte).c_str()));
        ASSERT_NE(suelta, nullptr);
        suelta->SetGuion(g);
        ASSERT_EQ(suelta->Load(doc->GetRaiz()), 0);
        const int32_t f = g->GetFlags().FindFlag("F");
        for (size_t t = 0; t < std::size(eventos); ++t) {
            g->GetFlags().SetValor(f, flag[t]);
            if (eventos[t]) {
                g->Envia(CodigoEvento("PING"));
                suelta->OnEvento(CodigoEvento("PING"), 0);
            }
            Tick();
            suelta->Update();
            for (int r = 0; r < 2; ++r) {
                const CCondicionScript& enRegla = *g->GetReglas().Get(r)->GetCondiciones()[0];
                EXPECT_EQ(enRegla.Cumple(), suelta->Cumple()) << "tick " << t << " rule " << r;
                EXPECT_EQ(enRegla.GetVerdaderas(), suelta->GetVerdaderas()) << "tick " << t << " rule " << r;
            }
            EXPECT_EQ(g->GetReglas().Get(0)->GetVerdaderas(), suelta->Cumple() ? 1 : 0) << "tick " << t;
        }
        parser.Release(doc);
        mision.Free();
    }
}

// A condition that neither latches, repeats on a period nor is negated, and needs one true answer, holds
// exactly on the ticks its test answers true, and counts them; the rule of two such ("and", "or") holds
// by their answers of the tick, not by any earlier one. The answers are worked out here from the inputs.
TEST_F(GuionMision, PlainConditionsHoldOnTheTicksTheyAnswerTrue) {
    const bool eventos[] = {false, true, true, false, false, true, false, true, true, true, false, false, true};
    const uint8_t flag[] = {0, 1, 1, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0};
    const std::string ping = "( CondEvento [ .EVENTO PING .CUANDOCOMPROBAR SIEMPRE ] )";
    const std::string f = "( CondFlagIntendencia [ .NOMBREFLAG F .TICKSPARATRUE 1 ] )";
    for (const char* modo : {"AND", "OR"}) {
        SCOPED_TRACE(modo);
        const std::string regla = std::string("[ .NOMBRE X .TIPOANDOR ") + modo + " .CONDICIONES ( " + ping + " " +
                                  f + " ) .OPERACIONES ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG R0 ] ) ) ]";
        ASSERT_TRUE(Carga(regla));
        CSeccionesScript* g = Guion();
        const int32_t indice = g->GetFlags().FindFlag("F");
        int32_t verdaderasEvento = 0, verdaderasFlag = 0;
        for (size_t t = 0; t < std::size(eventos); ++t) {
            Borra(0);
            g->GetFlags().SetValor(indice, flag[t]);
            if (eventos[t]) g->Envia(CodigoEvento("PING"));
            Tick();
            verdaderasEvento += eventos[t] ? 1 : 0;
            verdaderasFlag += flag[t];
            const CReglaScript* r = g->GetReglas().Get(0);
            const CCondicionScript& e = *r->GetCondiciones()[0];
            const CCondicionScript& c = *r->GetCondiciones()[1];
            EXPECT_EQ(e.Cumple(), eventos[t]) << "tick " << t;
            EXPECT_EQ(c.Cumple(), flag[t] == 1) << "tick " << t;
            EXPECT_EQ(e.GetVerdaderas(), verdaderasEvento) << "tick " << t;
            EXPECT_EQ(c.GetVerdaderas(), verdaderasFlag) << "tick " << t;
            const bool cumple = std::string(modo) == "AND" ? eventos[t] && flag[t] : eventos[t] || flag[t];
            EXPECT_EQ(R(0), cumple ? 1 : 0) << "tick " << t;
        }
        mision.Free();
    }
}

// Each event goes only to the stages waiting for one. Over scripts whose stages stop waiting as they run
// (a rule that runs once takes the last listener with it while later rules still send events), with
// listeners of every kind and objectives' rows, every tick's flags, rule counts and objectives equal the
// plain delivery's, where every stage hears every event.
TEST_F(GuionMision, DispatchListDeliversAsThePlainDelivery) {
    const std::string lanza = " .OPERACIONES ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG R0 ] ) ( OperLanzaEvento "
                              "[ .EVENTO CONS ] ) ) ]";
    const std::string casos[] = {
        // The only listener runs once; the rule after it then sends an event to an empty index.
        "[ .NOMBRE UNA .CUANDOEJECUTAR SOLOLAPRIMERAVEZ .CONDICIONES ( ( CondEvento [ .EVENTO PING ] ) )" + lanza +
            "[ .NOMBRE SIGUE .CONDICIONES ( ( CondFlagIntendencia [ .NOMBREFLAG R0 ] ) ) .OPERACIONES ( ( "
            "OperLanzaEvento [ .EVENTO VERL ] ) ( OperCambiaFlagIntendencia [ .NOMBREFLAG R3 ] ) ) ]",
        // Listeners of the general kind beside plain ones, an event sent while the rules step.
        Regla("LISTA", "CondListaEventos [ .EVENTOS ( PING PONG ) .NECESARIOS_TODOS 1 ]", 1) +
            "[ .NOMBRE ECO .CONDICIONES ( ( CondEvento [ .EVENTO PONG .CUANDOCOMPROBAR SIEMPRE ] ) )" + lanza +
            Regla("OYE", "CondEvento [ .EVENTO CONS .CUANDOCOMPROBAR SIEMPRE .TICKSPARATRUE 2 ]", 2) +
            Regla("NO", "CondEvento [ .EVENTO PING .NEGADA 1 ] ) ( CondFlagIntendencia [ .NOMBREFLAG F ]", 3),
        // No rule listens: only the objectives' rows wait.
        Regla("FLAG", "CondFlagIntendencia [ .NOMBREFLAG F ]", 2),
    };
    auto Corre = [this](const std::string& reglas, bool general) {
        std::vector<int32_t> estado;
        EXPECT_TRUE(Carga(reglas));
        CSeccionesScript* g = Guion();
        if (!g) return estado;
        g->SetEntregaGeneral(general);
        const int32_t f = g->GetFlags().FindFlag("F");
        for (int t = 0; t < 12; ++t) {
            g->GetFlags().SetValor(f, uint8_t(t % 5 == 2));
            if (t % 3 == 0) g->Envia(CodigoEvento("PING"));
            if (t % 4 == 1) g->Envia(CodigoEvento("PONG"));
            if (t == 9) g->Envia(CodigoEvento("VERL"));
            Tick();
            for (int i = 0; i < 4; ++i)
                estado.push_back(R(i));
            for (int i = 0; i < g->GetReglas().GetNum(); ++i) {
                const CReglaScript& r = *g->GetReglas().Get(i);
                estado.insert(estado.end(), {r.GetVerdaderas(), r.GetEjecuciones(), r.IsActiva() ? 1 : 0});
            }
            const auto* objetivo = g->GetObjetivos().GetInfo(0);
            estado.insert(estado.end(), {objetivo->visible, objetivo->conseguido});
        }
        mision.Free();
        return estado;
    };
    for (const std::string& caso : casos) {
        SCOPED_TRACE(caso);
        const std::vector<int32_t> lista = Corre(caso, false);
        EXPECT_EQ(lista, Corre(caso, true));
        EXPECT_FALSE(lista.empty());
    }
}

// A script on its own (no world, no mission; an objective, a group variable and a subscriber beside
// the rules, each waiting for a code some rule hears too) hands a code whose listeners are all plain
// event conditions straight to them, and every other through the stages.
// Over codes heard by one plain condition or by two, rules that send events while they step, one code
// heard by several plain conditions with latching, counting and list listeners beside them, a rule that
// stops, and flags set by a rule and read by a later one in the same pass, every tick's state and the
// saved script equal the plain delivery's, and the plain listeners hold on the ticks their code came.
TEST(GuionSolo, TheRulesOwnDeliveryActsAsThePlainDelivery) {
    InitTablasFactoria();
    const std::string texto =
        "[ .FLAGS ( R0 R1 R2 R3 F S P1 P2 ) .VARIABLES ( [ .VAR CUENTA .TIPO INT .VALOR 0 ] ) .REGLAS ( "
        "[ .NOMBRE SOLO .CONDICIONES ( ( CondEvento [ .EVENTO SOLO .CUANDOCOMPROBAR SIEMPRE ] ) ) .OPERACIONES ( ( "
        "  OperCambiaFlagIntendencia [ .NOMBREFLAG S ] ) ) .OPERACIONES_CUANDO_NO_SE_CUMPLE ( ( "
        "  OperCambiaFlagIntendencia [ .NOMBREFLAG S .SETALVALOR 0 ] ) ) ]"
        "[ .NOMBRE PAR1 .CONDICIONES ( ( CondEvento [ .EVENTO PAR .CUANDOCOMPROBAR SIEMPRE ] ) ) .OPERACIONES ( ( "
        "  OperCambiaFlagIntendencia [ .NOMBREFLAG P1 ] ) ) .OPERACIONES_CUANDO_NO_SE_CUMPLE ( ( "
        "  OperCambiaFlagIntendencia [ .NOMBREFLAG P1 .SETALVALOR 0 ] ) ) ]"
        "[ .NOMBRE PAR2 .CONDICIONES ( ( CondEvento [ .EVENTO PAR .CUANDOCOMPROBAR SIEMPRE ] ) ) .OPERACIONES ( ( "
        "  OperCambiaFlagIntendencia [ .NOMBREFLAG P2 ] ) ) .OPERACIONES_CUANDO_NO_SE_CUMPLE ( ( "
        "  OperCambiaFlagIntendencia [ .NOMBREFLAG P2 .SETALVALOR 0 ] ) ) ]"
        "[ .NOMBRE LANZA .CONDICIONES ( ( CondEvento [ .EVENTO PING .CUANDOCOMPROBAR SIEMPRE ] ) "
        "  ( CondFlagIntendencia [ .NOMBREFLAG F ] ) ) .OPERACIONES ( ( OperCambiaFlagIntendencia "
        "  [ .NOMBREFLAG R0 ] ) ( OperLanzaEvento [ .EVENTO PONG ] ) ) ]"
        "[ .NOMBRE LEE .CONDICIONES ( ( CondFlagIntendencia [ .NOMBREFLAG R0 ] ) ) .OPERACIONES ( ( "
        "  OperCambiaFlagIntendencia [ .NOMBREFLAG R1 ] ) ) .OPERACIONES_CUANDO_NO_SE_CUMPLE ( ( "
        "  OperCambiaFlagIntendencia [ .NOMBREFLAG R1 .SETALVALOR 0 ] ) ) ]"
        "[ .NOMBRE DOS .TIPOANDOR OR .CONDICIONES ( ( CondEvento [ .EVENTO PING .CUANDOCOMPROBAR SIEMPRE ] ) "
        "  ( CondEvento [ .EVENTO PONG .CUANDOCOMPROBAR SIEMPRE ] ) ) .OPERACIONES ( ( "
        "  OperCambiaFlagIntendencia [ .NOMBREFLAG R2 ] ) ) ]"
        "[ .NOMBRE LATCH .CONDICIONES ( ( CondEvento [ .EVENTO PONG .NUM_MINIMO 3 ] ) ) .OPERACIONES ( ( "
        "  OperCambiaFlagIntendencia [ .NOMBREFLAG R3 ] ) ) ]"
        "[ .NOMBRE CUENTA .CONDICIONES ( ( CondEvento [ .EVENTO VERL .CUANDOCOMPROBAR SIEMPRE .VARCONT CUENTA ] ) "
        "  ( CondEvento [ .EVENTO PING .CUANDOCOMPROBAR SIEMPRE .TICKSPARATRUE 2 ] ) ) .OPERACIONES ( ( "
        "  OperLanzaEvento [ .EVENTO VERL ] ) ) ]"
        "[ .NOMBRE LISTA .CONDICIONES ( ( CondListaEventos [ .EVENTOS ( PING VERL ) .NECESARIOS_TODOS 1 ] ) ) "
        "  .OPERACIONES ( ( OperLanzaEvento [ .EVENTO PONG ] ) ) ]"
        "[ .NOMBRE UNA .CUANDOEJECUTAR SOLOLAPRIMERAVEZ .CONDICIONES ( ( CondEvento [ .EVENTO VERL "
        "  .CUANDOCOMPROBAR SIEMPRE ] ) ) .OPERACIONES ( ( OperLanzaEvento [ .EVENTO PING ] ) ) ] )"
        // The stages besides the rules, each waiting for a code some rule hears too.
        " .INFOJUG [ .OBJETIVOS ( [ .NOMBRE OBJ .EVCON VERL ] ) ]"
        " .GRUPOS_SCRIPT [ .VARIABLES ( TDS_BOOL VISTO ) .VAR_EVENTOS ( ( PAR VISTO ) ) "
        "  .LISTA_GRUPOS ( ) ] ]";
    auto Corre = [&](bool general, std::vector<uint8_t>& guardado) {
        std::vector<int32_t> estado;
        CGestorParser parser;
        parser.Init();
        CFicheroEtiquetas* doc = parser.ParseTexto(texto.c_str(), nullptr);
        EXPECT_NE(doc, nullptr);
        if (!doc) return estado;
        CSeccionesScript g;
        EXPECT_EQ(g.Load(doc->GetRaiz()), 0);
        EXPECT_EQ(g.LoadGrupos(doc->GetRaiz(), false), 0);
        Oyente oyente;
        EXPECT_EQ(g.AddSuscriptorGrupo(CodigoEvento("PONG"), &oyente), 0);
        g.SetEntregaGeneral(general);
        CListaFlags& flags = g.GetFlags();
        for (int t = 0; t < 14; ++t) {
            flags.SetValor(flags.FindFlag("F"), uint8_t(t % 4 != 3));
            if (t % 3 != 1) g.Envia(CodigoEvento("PING"));
            if (t % 5 == 2) g.Envia(CodigoEvento("PONG"));
            if (t == 6) g.Envia(CodigoEvento("VERL"));
            const bool solo = t % 4 == 1, par = t % 3 == 0;
            if (solo) g.Envia(CodigoEvento("SOLO"));
            if (par) g.Envia(CodigoEvento("PAR"));
            g.Update();
            EXPECT_EQ(flags.GetValor(flags.FindFlag("S")), solo ? 1 : 0) << t;
            EXPECT_EQ(flags.GetValor(flags.FindFlag("P1")), par ? 1 : 0) << t;
            EXPECT_EQ(flags.GetValor(flags.FindFlag("P2")), par ? 1 : 0) << t;
            for (int i = 0; i < flags.GetNum(); ++i)
                estado.push_back(flags.GetValor(i));
            for (int i = 0; i < g.GetReglas().GetNum(); ++i) {
                const CReglaScript& r = *g.GetReglas().Get(i);
                estado.insert(estado.end(), {r.GetVerdaderas(), r.GetEjecuciones(), r.IsActiva() ? 1 : 0});
                for (const auto& c : r.GetCondiciones())
                    estado.insert(estado.end(), {c->GetVerdaderas(), c->Cumple() ? 1 : 0});
            }
            estado.push_back(g.GetVariables().GetVariable(g.GetVariables().FindVariable("CUENTA"))->entero);
            const CDatoScript* visto = g.GetGrupos().GetVariables().GetDato(0);
            estado.insert(estado.end(), {g.GetObjetivos().GetInfo(0)->conseguido,
                                         visto && visto->IsCierto() ? 1 : 0, int32_t(oyente.codigos.size())});
        }
        // What the events did: the sender and the latch ran, the counter counted, the one-shot stopped.
        EXPECT_GT(g.GetReglas().Get(3)->GetEjecuciones(), 0);
        EXPECT_EQ(flags.GetValor(flags.FindFlag("R3")), 1);
        EXPECT_GT(g.GetVariables().GetVariable(g.GetVariables().FindVariable("CUENTA"))->entero, 0);
        EXPECT_FALSE(g.GetReglas().Get(9)->IsActiva());
        EXPECT_EQ(g.GetObjetivos().GetInfo(0)->conseguido, 1);
        EXPECT_TRUE(g.GetGrupos().GetVariables().GetDato(0)->IsCierto());
        EXPECT_FALSE(oyente.codigos.empty());
        CFlujoPrueba flujo;
        EXPECT_EQ(g.Serialize(1, &flujo), 0);
        guardado = flujo.Datos();
        g.Free();
        parser.Release(doc);
        return estado;
    };
    std::vector<uint8_t> guardadoPropio, guardadoGeneral;
    const std::vector<int32_t> propio = Corre(false, guardadoPropio);
    ASSERT_FALSE(propio.empty());
    EXPECT_EQ(propio, Corre(true, guardadoGeneral));
    EXPECT_EQ(guardadoPropio, guardadoGeneral);
}

// What hears a code changes after the script's first events: a subscription made then hears its
// code's next event, and a screen that comes to hear events (the application says so as it changes
// screens) hears the next one; until then an event nobody but the rules waits for reaches neither.
TEST(GuionSolo, AListenerThatComesAfterTheFirstEventsHearsTheNextOnes) {
    InitTablasFactoria();
    struct Pantalla : ISecuenciasAplicacion {
        void ForwardEventoPantalla(uint32_t codigo) override { oidos.push_back(codigo); }
        void AddEscuchasPantalla(CCodigosEscuchados& escuchas) const override {
            if (oye) escuchas.AddTodos();
        }
        std::vector<uint32_t> oidos;
        bool oye = false;
    } pantalla;
    CGestorParser parser;
    parser.Init();
    CFicheroEtiquetas* doc = parser.ParseTexto(
        "[ .FLAGS ( F ) .REGLAS ( [ .NOMBRE R .CONDICIONES ( ( CondEvento [ .EVENTO DOS .CUANDOCOMPROBAR "
        "SIEMPRE ] ) ) .OPERACIONES ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG F ] ) ) ] ) ]",
        nullptr);
    ASSERT_NE(doc, nullptr);
    ISecuenciasAplicacion* anterior = SecuenciasAplicacionInstaladas();
    SetSecuenciasAplicacion(&pantalla);
    {
        CSeccionesScript g;
        ASSERT_EQ(g.Load(doc->GetRaiz()), 0);
        Oyente oyente;
        const uint32_t uno = CodigoEvento("UNO"), dos = CodigoEvento("DOS");
        g.Envia(dos);
        g.Envia(uno);
        EXPECT_TRUE(pantalla.oidos.empty());
        EXPECT_EQ(g.AddSuscriptorGrupo(uno, &oyente), 0);
        g.Envia(uno);
        g.Envia(dos);
        EXPECT_EQ(oyente.codigos, std::vector<uint32_t>{uno});
        // (A code some stage waits for goes through every stage, the screen's too.)
        EXPECT_EQ(pantalla.oidos, std::vector<uint32_t>{uno});
        pantalla.oidos.clear();
        pantalla.oye = true;
        CambianEscuchasEventos();
        g.Envia(dos);
        EXPECT_EQ(pantalla.oidos, std::vector<uint32_t>{dos});
        g.Update();
        EXPECT_EQ(g.GetFlags().GetValor(g.GetFlags().FindFlag("F")), 1) << "the rule heard its code throughout";
        g.Free();
    }
    SetSecuenciasAplicacion(anterior);
    parser.Release(doc);
}

TEST_F(GuionMision, RulesModesAndElseOperations) {
    ASSERT_TRUE(
        Carga("[ .NOMBRE O .TIPOANDOR OR .CONDICIONES ( ( CondBichoInexistente [ .BICHO NADIE ] )"
              "  ( CondBichoInexistente [ .BICHO SOLDADO_1 ] ) ) .OPERACIONES ( ( OperCambiaFlagIntendencia "
              "[ .NOMBREFLAG R0 ] ) ) ]"
              "[ .NOMBRE A .CONDICIONES ( ( CondBichoInexistente [ .BICHO NADIE ] ) ( CondBichoInexistente [ "
              ".BICHO SOLDADO_1 ] ) )"
              "  .OPERACIONES ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG R1 ] ) )"
              "  .OPERACIONES_CUANDO_NO_SE_CUMPLE ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG R2 ] ) ) ]"
              "[ .NOMBRE UNA .CUANDOEJECUTAR SOLOLAPRIMERAVEZ .CONDICIONES ( ( CondMisionNoAbortada [ ] ) )"
              "  .OPERACIONES ( ( OperLanzaEvento [ .EVENTO CONS ] ) )"
              "  .OPERACIONES_CUANDO_NO_SE_CUMPLE ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG R3 ] ) ) ]"));
    Tick(10);
    EXPECT_EQ(R(0), 1);
    EXPECT_EQ(R(1), 0);
    EXPECT_EQ(R(2), 1);
    EXPECT_EQ(R(3), 0);
    EXPECT_EQ(Guion()->GetReglas().Get(0)->GetEjecuciones(), 10);
    EXPECT_EQ(Guion()->GetReglas().Get(2)->GetEjecuciones(), 1);
    EXPECT_FALSE(Guion()->GetReglas().Get(2)->IsActiva());
    EXPECT_EQ(Guion()->GetObjetivos().GetInfo(0)->conseguido, 1); // the event reached the objectives
}

TEST_F(GuionMision, OperationsChangeTheMission) {
    ASSERT_TRUE(
        Carga("[ .NOMBRE OPS .CUANDOEJECUTAR SOLOLAPRIMERAVEZ .CONDICIONES ( ( CondMisionNoAbortada [ ] ) ) "
              ".OPERACIONES ("
              " ( OperCambiaFlagIntendencia [ .NOMBREFLAG R0 .SETALVALOR 5 ] )"
              " ( OperCambiaFlagIntendencia [ .FLN 3 ] )"
              " ( OperInfoJug [ .INFOJUG OBJ .ACCION VISUALIZAR ] ) ( OperInfoJug [ .INFOJUG OBJ .ACCION "
              "VIS_ZONA ] )"
              " ( OperActivaAlarma [ .ALARMA A1 .TIEMPO 7 ] )"
              " ( OperTeletransporta [ .BICHO SOLDADO_2 .POS ( 750 150 60 EXTERIOR ) .ANGULO 90 ] )"
              " ( OperTeleportBicho [ .BICHO SOLDADO_1 .BICHO_OBJETIVO CENTINELA ] )"
              " ( OperOperaSobreListas [ .BICHO CENTINELA .SACAR 1 .LISTAS ( VISI NADA ) ] )"
              " ( OperSustituyeBicho [ .DESAPARECE CENTINELA .APARECE CENTINELA ] )"
              " ( OperHazNoPintablesBichosEnZona [ .ESC EXTERIOR .ZONA risco ] )"
              " ( OperMataBicho [ .BICHO CENTINELA ] ) ( OperScriptDestrucciones [ .FLI D1 ] )"
              " ( OperNotificaBriefing [ .MSG HOLA ] ) ( OperLanzaScript [ .BICHO S .GRUPO G .SCRIPT X ] )"
              " ( OperActivaChuminada [ .ID 4 ] ) ( OperInsEnInventario [ .BICHO SOLDADO_1 .BICHO_CONTENEDOR "
              "CENTINELA ] )"
              " ( OperResucitaBicho [ .BICHO SOLDADO_1 .POS ( 1 1 0 ) ] ) ( OperLanzaSonido [ .FICHERO "
              "NADA.WAV ] ) ) ]"));
    // The stand-in pedestrian engine refuses teleports: these two go without one, as objects do.
    CMotor* motores[2] = {Bicho("SOLDADO_1")->GetMotor(), Bicho("SOLDADO_2")->GetMotor()};
    Bicho("SOLDADO_1")->SetMotor(nullptr);
    Bicho("SOLDADO_2")->SetMotor(nullptr);
    const uint32_t visi = Bicho("CENTINELA")->m_categoriasMundo & CMundo::CAT_VISI;
    EXPECT_NE(visi, 0u);
    Tick();
    CSeccionesScript* g = Guion();
    EXPECT_EQ(R(0), 1); // any non-zero value sets 1
    EXPECT_NE(OperCambiaFlagIntendencia::GetFlagsNumerados() & 8u, 0u);
    EXPECT_EQ(g->GetObjetivos().GetInfo(0)->visible, 1);
    EXPECT_TRUE(g->GetAlarmas().IsActiva(0));
    EXPECT_EQ(g->GetAlarmas().GetRestante(0), 6); // started at 7 and stepped in the same tick
    EXPECT_EQ(Bicho("SOLDADO_2")->GetAngulo(), 0x40000000u);
    EXPECT_EQ(Bicho("SOLDADO_2")->m_bPintable, 0); // hidden with the ledge zone afterwards
    // A unit fits in no inventory: the one put into CENTINELA goes to his place.
    EXPECT_FLOAT_EQ(Bicho("SOLDADO_1")->GetPosicion()[0], 450.0f);
    EXPECT_EQ(Bicho("CENTINELA")->m_categoriasMundo & CMundo::CAT_VISI, 0u);
    EXPECT_TRUE(TrazaContiene("Guion: OperMataBicho hiere a CENTINELA (causa 2, 500)"));
    EXPECT_TRUE(TrazaContiene("Guion: WAR: OperLanzaScript: el grupo \"G\" no tiene el script \"X\""));
    EXPECT_TRUE(TrazaContiene("Guion: OperNotificaBriefing: aviso a la pantalla actual: HOLA"));
    Bicho("SOLDADO_1")->SetMotor(motores[0]);
    Bicho("SOLDADO_2")->SetMotor(motores[1]);
}

TEST_F(GuionMision, HostileSectionsAndDocumentsFailTheLoadWithAMessage) {
    struct Caso {
        std::string mision;
        const char* mensaje;
    };
    const Caso casos[] = {
        {".ZONAS ( [ .NOMBRE Z .LISTA_MAPZON ( [ .ESC NINGUNO .ZON campo ] ) ] )", "la seccion ZONAS no se lee"},
        {".INFOJUG [ .PISTAS ( [ .VISINI 1 ] ) ]", "la seccion INFOJUG no se lee"},
        // Malformed documents never reach the script.
        {".FLAGS ( A ) .FLAGS ( B )", "no se carga"},
        {".FLAGS ( A ) .REGLAS ( [ .NOMBRE X ", "no se carga"},
        {".FLAGS ( A ) .REGLAS " + std::string(300, '(') + std::string(300, ')'), "no se carga"},
    };
    for (const Caso& c : casos) {
        trazas.clear();
        EXPECT_FALSE(CargaConGuion(c.mision)) << c.mision;
        EXPECT_TRUE(TrazaContiene(c.mensaje)) << c.mensaje;
        mision.Free();
    }
}

// One bad item of a rule or of the mission end switches only that item off: the mission loads, the
// other rules run, and the item is listed once in the load report with the file and its rule.
TEST_F(GuionMision, BadItemsAreSwitchedOffAndReportedWhileTheRestRuns) {
    struct Caso {
        std::string reglas, extra;
        const char* lugar;
        const char* nombre;
        int activa; // the bad rule's state; -1 when there is no bad rule
        int r0;     // what the bad rule left in R0 after one tick
    };
    auto Ops = [](const std::string& nombre, const std::string& op) {
        return "[ .NOMBRE " + nombre + " .CONDICIONES ( ( CondMisionNoAbortada [ ] ) ) .OPERACIONES ( ( " + op +
               " ) ( OperCambiaFlagIntendencia [ .NOMBREFLAG R0 ] ) ) ]";
    };
    const Caso casos[] = {
        {Regla("MALA", "CondNoExiste [ ]", 0), "", "regla \"MALA\"", "CondNoExiste", 0, 0},
        {Regla("Z", "CondBichoEnZona [ .BICHO SOLDADO_1 .ZONA NINGUNA ]", 0), "", "regla \"Z\"",
         "CondBichoEnZona", 0, 0},
        {Regla("L", "CondBichosMuertos [ .BICHOS NOLISTA ]", 0), "", "regla \"L\"", "CondBichosMuertos", 0,
         0},
        {"[ .NOMBRE SINOPS .CONDICIONES ( ( CondMisionNoAbortada [ ] ) ) ]", "", "regla \"SINOPS\"", "SINOPS",
         0, 0},
        // A pistol the demo does not have: its rule tests false and the mission plays on.
        {Regla("PISTOLA", "CondBichoEnZona [ .BICHO PISTOLA_9 .ZONA CAMPO ]", 0), "", "regla \"PISTOLA\"",
         "PISTOLA_9", 1, 0},
        {Regla("B", "CondBichoMuerto [ .BICHO FANTASMA ]", 0), "", "regla \"B\"", "FANTASMA", 1, 0},
        {Regla("E", "CondBichoEntraEnEscenario [ .BICHO SOLDADO_1 .ESCENARIO NINGUNO ]", 0), "", "regla \"E\"",
         "NINGUNO", 1, 0},
        {Regla("I", "CondInfoJug [ .INFOJUG NADA .ESTADO NO_CONSEGUIDO ]", 0), "", "regla \"I\"", "NADA", 1, 1},
        {Regla("V", "CondEvento [ .EVENTO A .VARCONT NOVAR ]", 0), "", "regla \"V\"", "NOVAR", 1, 0},
        {Ops("AL", "OperActivaAlarma [ .ALARMA NINGUNA ]"), "", "regla \"AL\"", "NINGUNA", 1, 1},
        {Ops("FL", "OperCambiaFlagIntendencia [ .NOMBREFLAG NOFLAG ]"), "", "regla \"FL\"", "NOFLAG", 1, 1},
        {Ops("IJ", "OperInfoJug [ .INFOJUG NADA .ACCION CONSEGUIDO ]"), "", "regla \"IJ\"", "NADA", 1, 1},
        {Ops("MB", "OperMataBicho [ .BICHO FANTASMA ]"), "", "regla \"MB\"", "FANTASMA", 1, 1},
        {Ops("TP", "OperTeletransporta [ .BICHO FANTASMA .POS ( 1 1 0 ) ]"), "", "regla \"TP\"", "FANTASMA", 1, 1},
        {"", ".FINMISION [ .BICHOSVIP ( [ .BICHO NADIE ] ) ]", "FINMISION", "NADIE", -1, 0},
        {"", ".FINMISION [ .OBJETIVOS_ESPECIALES [ .FLAG_CONSEGUIDO NOFLAG ] ]", "FINMISION", "NOFLAG", -1,
         0},
        {"",
         ".FINMISION [ .OBJETIVOS_ESPECIALES [ .FLAGS_ABORTADOS ( F A F A F A F A F A F A F A F A F A F A F "
         "A ) ] ]",
         "FINMISION", "FLAGS_ABORTADOS", -1, 0},
        {"", ".FINMISION [ .ZONA_HUIDA NINGUNA ]", "FINMISION", "NINGUNA", -1, 0},
    };
    for (const Caso& c : casos) {
        trazas.clear();
        ASSERT_TRUE(Carga(c.reglas + Regla("BUENA", "CondMisionNoAbortada [ ]", 3), c.extra))
            << c.reglas << c.extra;
        CSeccionesScript* g = Guion();
        ASSERT_TRUE(g && g->IsCargado()) << c.reglas << c.extra;
        Tick();
        EXPECT_EQ(R(3), 1) << "the rule after the bad one runs: " << c.reglas;
        if (c.activa >= 0) {
            EXPECT_EQ(g->GetReglas().Get(0)->IsActiva(), c.activa == 1) << c.reglas;
        }
        EXPECT_EQ(R(0), c.r0) << c.reglas;
        int veces = 0;
        for (const CSeccionesScript::CAvisoCarga& a : g->GetInformeCarga())
            veces += a.lugar == c.lugar && a.nombre == c.nombre;
        EXPECT_EQ(veces, 1) << c.lugar << " " << c.nombre;
        const std::string linea =
            std::string("Guion: WAR: DATA\\MISIONES\\DEMO\\PRUEBA.MIS: ") + c.lugar + ": \"" + c.nombre + "\"";
        EXPECT_TRUE(TrazaContiene(linea.c_str())) << linea;
        EXPECT_TRUE(TrazaContiene("Guion: informe de carga de DATA\\MISIONES\\DEMO\\PRUEBA.MIS: "));
        mision.Free();
    }
}

// The mission end reads what it can: an unknown success flag counts as set, ten abort pairs are
// kept, and a VIP that no entity bears switches the evaluation off at the first tick.
TEST_F(GuionMision, TheMissionEndSwitchesOffOnlyWhatItCannotFind) {
    ASSERT_TRUE(Carga("", ".FINMISION [ .BICHOSVIP ( [ .BICHO SOLDADO_1 .TIENEQUEHUIR 1 ] ) .ZONA_HUIDA SALIDA "
                          ".OBJETIVOS_ESPECIALES [ .FLAG_CONSEGUIDO NOFLAG ] ]"));
    Tick();
    EXPECT_EQ(Guion()->GetFinMision().GetEstado(), 0);
    // With the success flag counted as set, reaching the exit wins.
    Coloca("SOLDADO_1", 750, 150, 60);
    for (int i = 0; i < 200 && aplicacion.fines.empty(); ++i)
        Tick();
    ASSERT_EQ(aplicacion.fines.size(), 1u);
    EXPECT_EQ(aplicacion.fines[0], CMision::FIN_COMPLETADA);
    mision.Free();
    aplicacion.fines.clear();

    // Eleven abort pairs: the first ten count.
    ASSERT_TRUE(Carga("", ".FINMISION [ .OBJETIVOS_ESPECIALES [ .FLAGS_ABORTADOS ( R0 A R0 A R0 A R0 A R0 A R0 A "
                          "R0 A R0 A R0 A R1 B R2 C ) ] ]"));
    Guion()->GetFlags().SetValor(Guion()->GetFlags().FindFlag("R2"), 1);
    Tick();
    EXPECT_FALSE(Guion()->GetFinMision().IsAbortado());
    Guion()->GetFlags().SetValor(Guion()->GetFlags().FindFlag("R1"), 1);
    Tick();
    EXPECT_TRUE(Guion()->GetFinMision().IsAbortado());
    mision.Free();

    ASSERT_TRUE(Carga("", ".FINMISION [ .BICHOSVIP ( [ .BICHO NADIE ] ) ]"));
    EXPECT_EQ(Guion()->GetFinMision().GetEstado(), 0);
    Tick();
    EXPECT_EQ(Guion()->GetFinMision().GetEstado(), 1) << "the VIP is nowhere: the end is switched off";
}

TEST_F(GuionMision, SubscribersHearEventsInOrderAndSurviveASave) {
    ASSERT_TRUE(Carga(Regla("X", "CondMisionNoAbortada [ ]", 0)));
    CSeccionesScript* g = Guion();
    Oyente a;
    a.SetNombre("SOLDADO_2");
    const uint32_t ping = CodigoEvento("PING");
    EXPECT_EQ(g->AddSuscriptorGrupo(ping, &a), 0);
    EXPECT_EQ(g->AddSuscriptorGrupo(ping, &a), 0);
    EXPECT_TRUE(g->IsGrupoSuscrito(ping, &a));
    a.guion = g; // subscribing from inside a delivery is refused
    EXPECT_TRUE(g->Envia(ping));
    EXPECT_EQ(a.codigos, (std::vector<uint32_t>{ping, ping}));
    EXPECT_TRUE(a.rechazada);
    EXPECT_FALSE(g->IsGrupoSuscrito(CodigoEvento("OTRO"), &a));
    a.guion = nullptr;
    EXPECT_EQ(g->RemoveSuscriptorGrupo(ping, &a), 0);
    EXPECT_EQ(g->RemoveSuscriptorGrupo(ping, &a), 0);
    EXPECT_EQ(g->RemoveSuscriptorGrupo(ping, &a), 1);
    // A creature's subscription is saved by name and found again by Restore (after those the demo's
    // own units made).
    const auto antes = g->GetSuscriptores().GetNum();
    EXPECT_EQ(g->AddSuscriptorEvento(ping, Bicho("CENTINELA")), 0);
    CFlujoPrueba escrito;
    ASSERT_EQ(g->Serialize(1, &escrito), 0);
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(g->Serialize(0, &lectura), 0);
    g->Restore();
    ASSERT_EQ(g->GetSuscriptores().GetNum(), antes + 1);
    EXPECT_EQ(g->GetSuscriptores().Get(antes).objeto.Get(), Bicho("CENTINELA"));
}

TEST_F(GuionMision, AnEventAnsweredByItselfIsBoundedPerDelivery) {
    ASSERT_TRUE(Carga(Regla("X", "CondMisionNoAbortada [ ]", 0)));
    CSeccionesScript* g = Guion();
    struct Eco : CReceptorMensajes {
        void RecibeMensaje(int32_t, void* d) override {
            ++veces;
            guion->Envia(uint32_t(reinterpret_cast<uintptr_t>(d)));
        }
        CSeccionesScript* guion = nullptr;
        int veces = 0;
    } eco;
    eco.SetNombre("ECO");
    eco.guion = g;
    ASSERT_EQ(g->AddSuscriptorGrupo(CodigoEvento("ECOS"), &eco), 0);
    g->Envia(CodigoEvento("ECOS"));
    EXPECT_EQ(eco.veces, CSeccionesScript::MAX_ANIDAMIENTO_EVENTOS);
    EXPECT_TRUE(TrazaContiene("evento ECOS descartado"));
}

TEST_F(GuionMision, NoiseReactionsFilterKindsAndKeepOneAlarmSounding) {
    ASSERT_TRUE(Carga(Regla("X", "CondMisionNoAbortada [ ]", 0),
                      ".REACTS ( [ .ESC EXTERIOR .ZONA campo .EVENTO EXPL .TIPO SOLO_EXPLOSIONES .ALARMA A1 ]"
                      " [ .ESC EXTERIOR .ZONA campo .EVENTO NODI .ALARMA A2 ]"
                      " [ .ESC EXTERIOR .ZONA rio .EVENTO TODO .TIPO TODO_PELIGRO ] )"));
    CSeccionesScript* g = Guion();
    struct Caso {
        int32_t tipo;
        float x;
        int eventos;
    };
    // Campo: 50,50; rio: 650,50.
    const Caso casos[] = {{1, 50, 0}, {2, 50, 0},  {5, 50, 1},  {8, 50, 2},
                          {4, 50, 0}, {4, 650, 0}, {1, 650, 1}, {2, 650, 1}};
    for (const Caso& c : casos) {
        trazas.clear();
        CRuido r;
        r.tipo = c.tipo;
        const float p[3] = {c.x, 50, 0};
        r.sector = GetMundo()->GetSectorBajo(GetMundo()->GetNumEscenario("EXTERIOR"), p);
        ASSERT_NE(r.sector, nullptr);
        g->OnRuido(r);
        EXPECT_EQ(Cuenta("Guion: evento "), c.eventos) << c.tipo << " " << c.x;
    }
    // The explosion set A1 (100) off, then A2 (40): the one with less time left went quiet.
    EXPECT_TRUE(g->GetAlarmas().IsSonando(0));
    EXPECT_FALSE(g->GetAlarmas().IsSonando(1));
    EXPECT_TRUE(g->GetAlarmas().IsActiva(1));
    EXPECT_EQ(g->GetReacciones().GetUltimaAlarma(), 1);
}

TEST_F(GuionMision, ObjectivesFlagsVariablesAndUnlockConditions) {
    ASSERT_TRUE(CargaConGuion(
        ".FLAGS ( A a A ) .VARIABLES ( [ .VAR V .TIPO FLOAT .VALOR 2.5 ] [ .VAR S .TIPO str ] [ .VAR X .TIPO "
        "RARO ] )"
        " .INFOJUG [ .PISTAS ( [ .NOMBRE P1 ] ) .OBJETIVOS ( [ .NOMBRE O1 .EVCON HECH .EVPEN HECH ] [ "
        ".VISINI 1 ] [ .NOMBRE O2 ] )"
        "   .INFOS ( [ .TIPO OBJETIVO_SEC .NOMBRE I1 .EVCON SEC ] )"
        "   .SECUENCIAS ( [ .NOMBRE S1 .EVENTO HECH .ACCIONES ( ( CONSEGUIDO O1 ) ( VISUALIZAR P1 ) ( "
        "OCULTAR_TODO ) ) ]"
        "                 [ .NOMBRE S2 .EVENTO OTRA .SOLO_UNA_VEZ 0 .ACCIONES ( ( VISUALIZAR O2 ) ) ] ) ]"));
    CSeccionesScript* g = Guion();
    CListaFlags& f = g->GetFlags();
    EXPECT_EQ(f.FindFlag("A"), 2);
    EXPECT_EQ(f.FindFlag("a"), 1);
    EXPECT_EQ(f.FindFlag("NADA"), -1);
    f.SetValorPorNombre("NADA", 1);
    EXPECT_EQ(f.GetValorPorNombre("NADA"), 0);
    CListaVariablesMision& v = g->GetVariables();
    EXPECT_FLOAT_EQ(v.GetVariable(v.FindVariable("v"))->real, 2.5f);
    EXPECT_EQ(v.GetVariable(v.FindVariable("S"))->tipo, CListaVariablesMision::TIPO_STR);
    EXPECT_EQ(v.GetVariable(v.FindVariable("X"))->tipo, -1);
    // Infos first, whatever their place in the file; a failing item in the middle is not the last.
    CObjetivosMision& o = g->GetObjetivos();
    EXPECT_EQ(o.FindInfo("I1"), 0);
    EXPECT_EQ(o.FindInfo("o1"), 1);
    EXPECT_EQ(o.GetNumObjetivosSec(), 1);
    g->Envia(CodigoEvento("HECH")); // the sequence sets it, the row's pending event comes after
    EXPECT_EQ(o.GetInfo(1)->conseguido, 0);
    EXPECT_EQ(o.GetInfo(o.FindInfo("P1"))->visible, 1);
    g->Envia(CodigoEvento("SEC"));
    EXPECT_EQ(o.GetNumObjetivosSecConseguidos(), 1);
    // Unlock conditions.
    CCondicionesDesbloqueo& d = g->GetDesbloqueos();
    EXPECT_EQ(g->FindDesbloqueo("PUERTA"), 0);
    EXPECT_EQ(g->FindDesbloqueo("puerta"), 0);
    EXPECT_EQ(g->FindDesbloqueo("OTRA"), 1);
    EXPECT_EQ(g->GetDesbloqueo(1), 0);
    d.SetValor(1, 1);
    EXPECT_EQ(g->GetDesbloqueo(1), 1);
    EXPECT_EQ(g->GetDesbloqueo(9), 0);
    EXPECT_EQ(GetNumMisionLocal("sb_nocturna"), 10);
    EXPECT_EQ(GetNumMisionLocal("XX"), -1);
}

TEST_F(GuionMision, SavedScriptRoundTripsByteForByte) {
    ASSERT_TRUE(CargaDemo());
    Tick(5);
    CSeccionesScript* g = Guion();
    const int32_t sirena = g->GetAlarmas().FindAlarma("SIRENA");
    ASSERT_GE(sirena, 0);
    g->GetAlarmas().Dispara(sirena);
    Tick(130); // past the envelope's full loudness
    Coloca("SOLDADO_1", 750, 150, 60);
    Tick(3); // flag set, objective achieved, victory waiting
    g->GetVariables(); // demo has none: add state through the unlock table too
    g->FindDesbloqueo("PUERTA");
    // The script groups are defined again from the mission's data before their state is read, which a
    // bare copy has not got: their saved state is checked by the saved games of the whole mission.
    g->GetGrupos().Free();
    CFlujoPrueba escrito;
    ASSERT_EQ(g->Serialize(1, &escrito), 0);
    CSeccionesScript copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    CFlujoPrueba reescrito;
    ASSERT_EQ(copia.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    EXPECT_EQ(copia.GetFlags().GetValor(copia.GetFlags().FindFlag("SALIDA_ALCANZADA")), 1);
    EXPECT_TRUE(copia.GetFinMision().IsDiferido());
    EXPECT_EQ(copia.GetReglas().Get(0)->GetEjecuciones(), 1);
    EXPECT_FALSE(copia.GetReglas().Get(0)->IsActiva());
    EXPECT_TRUE(copia.GetAlarmas().IsSonando(sirena));
    EXPECT_EQ(copia.GetAlarmas().GetRestante(sirena), g->GetAlarmas().GetRestante(sirena));
    EXPECT_EQ(copia.GetAlarmas().GetAlarma(sirena)->bajando, g->GetAlarmas().GetAlarma(sirena)->bajando);
    // Every cut of the record fails cleanly.
    for (size_t n = 0; n < escrito.Datos().size(); n += 7) {
        CSeccionesScript corta;
        CFlujoPrueba trozo(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &trozo), 0) << n;
    }
}

TEST_F(GuionMision, ARuleThatResendsItsOwnEventRunsOncePerTick) {
    ASSERT_TRUE(
        Carga("[ .NOMBRE ECO .CONDICIONES ( ( CondEvento [ .EVENTO BUCL .CUANDOCOMPROBAR SIEMPRE ] ) )"
              "  .OPERACIONES ( ( OperLanzaEvento [ .EVENTO BUCL ] ) ) ]"));
    Guion()->Envia(CodigoEvento("BUCL"));
    Tick(4);
    EXPECT_EQ(Guion()->GetReglas().Get(0)->GetEjecuciones(), 4);
    EXPECT_EQ(Cuenta("Guion: evento BUCL"), 5);
}

TEST_F(GuionMision, VariablesKeepTheirSavedForm) {
    ASSERT_TRUE(Carga(Regla("X", "CondMisionNoAbortada [ ]", 0)));
    CFlujoPrueba f;
    CCursorGrabacion c(1, &f);
    ASSERT_EQ(Guion()->GetVariables().Serialize(c), 0);
    // Header, presence, then "CUENTA" INT 0 and "T" STR with an empty text: presence, length 1, zero.
    const std::vector<uint8_t> esperado = {
        1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0,   0, 7, 0, 0, 0, 'C', 'U', 'E', 'N', 'T', 'A', 0, 0, 0,
        0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 'T', 0, 2, 0, 0, 0, 1,   0,   0,   0,   1,   0,   0, 0, 0};
    EXPECT_EQ(f.Datos(), esperado);
    CListaVariablesMision copia;
    CFlujoPrueba lectura(f.Datos());
    CCursorGrabacion l(0, &lectura);
    ASSERT_EQ(copia.Serialize(l), 0);
    EXPECT_EQ(copia.GetVariable(1)->texto, "");
    EXPECT_TRUE(copia.GetVariable(1)->hayTexto);
}

TEST(FinMision, AKindThatLosesToAWaitingOneIsNotSpent) {
    CFinMision fin;
    ASSERT_EQ(fin.Load(nullptr), 0);
    fin.RaiseResultado(3); // priority 5, waits 50 ticks
    EXPECT_TRUE(fin.IsDiferido());
    fin.RaiseResultado(9); // priority 3: not applied, and not marked as raised
    EXPECT_EQ(fin.GetTipo(CFinMision::FindIndice(9)).lanzado, 0);
    EXPECT_EQ(fin.GetTipo(CFinMision::FindIndice(3)).lanzado, 1);
    fin.RaiseResultado(2); // same priority as the waiting one: not applied either
    EXPECT_EQ(fin.GetTipo(CFinMision::FindIndice(2)).lanzado, 0);
    // Lookups by code take the last entry of that id, the first entry when none.
    EXPECT_EQ(CFinMision::FindIndice(9), 5);
    EXPECT_EQ(CFinMision::FindIndice(42), 0);
}

TEST_F(GuionMision, AnEmptyScriptLoadsAndTheCheatEventNeedsFourCharacters) {
    struct Caso {
        const char* intendencia;
        bool definido;
    };
    const Caso casos[] = {{"", false},
                          {".EVENTO_CHEAT_FINAL ABC", false},
                          {".EVENTO_CHEAT_FINAL ABCDE", false},
                          {".EVENTO_CHEAT_FINAL FINA .LOCAL [ .MISION NINGUNA ]", true}};
    for (const Caso& c : casos) {
        ASSERT_TRUE(CargaConGuion(c.intendencia)) << c.intendencia;
        CSeccionesScript* g = Guion();
        EXPECT_TRUE(g->IsCargado());
        EXPECT_EQ(g->HasEventoCheat(), c.definido) << c.intendencia;
        Tick(2);
        EXPECT_EQ(g->GetFinMision().GetEstado(), 1); // no FINMISION: the mission never ends through it
        mision.Free();
    }
    EXPECT_EQ(GetNumMisionLocal("NINGUNA"), 0);
}

// The script's kill is an impact of cause 2 at its default damage: the unit dies and the rules that wait
// for his death fire; an item the script puts into an inventory is held by its new holder.
TEST_F(GuionMision, TheScriptKillsAndMovesItemsThroughTheUnitsOwnServices) {
    ASSERT_TRUE(CargaDemo());
    const CContenedorItems* inv = Bicho("SOLDADO_1")->GetInventario();
    ASSERT_TRUE(inv && !inv->GetLista().empty() && inv->GetLista().back()->objeto);
    const std::string item = inv->GetLista().back()->objeto->GetNombre();
    mision.Free();
    ASSERT_TRUE(Carga("[ .NOMBRE MATA .CUANDOEJECUTAR SOLOLAPRIMERAVEZ .CONDICIONES ( ( CondMisionNoAbortada [ ] ) )"
                      " .OPERACIONES ( ( OperMataBicho [ .BICHO CENTINELA ] ) ( OperInsEnInventario [ .BICHO " +
                      item + " .BICHO_CONTENEDOR SOLDADO_1 ] ) ) ] " +
                      Regla("MUERTO", "CondBichoMuerto [ .BICHO CENTINELA ]", 1) +
                      Regla("TIENE", "CondBichosEnBichos [ .BICHO " + item + " .BICHO_CONTENEDOR SOLDADO_1 ]", 2)));
    CBicho* soldado = Bicho("SOLDADO_1");
    CBicho* objeto = Bicho(item.c_str());
    ASSERT_NE(objeto, nullptr);
    soldado->DropItem(objeto);
    ASSERT_EQ(objeto->GetPortador(), nullptr);
    for (int i = 0; i < 100 && !R(1); ++i)
        Tick();
    EXPECT_EQ(R(1), 1);
    EXPECT_FALSE(Bicho("CENTINELA")->EstaVivo());
    EXPECT_EQ(objeto->GetPortador(), soldado);
    EXPECT_EQ(R(2), 1);
}

TEST_F(GuionMision, EachTickTheMapZonesKnowWhichSidesStandInThem) {
    ASSERT_TRUE(Carga(""));
    Tick();
    CGestorZonasMapa& zonas = Guion()->GetZonas();
    CMundo* mundo = GetMundo();
    const int32_t campo = zonas.FindZona("CAMPO");
    ASSERT_GE(campo, 0);
    const auto Ocupada = [&](int32_t zona, int32_t bando) {
        const CListaDiferida<CBicho>* lista = mundo->GetListaBando(bando);
        if (!lista) return false;
        const CLista<CBicho*>& bichos = lista->GetElementos();
        for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
            const CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
            if (b && b->EstaVivo() && zonas.IsBichoEnZona(b, zona)) return true;
        }
        return false;
    };
    const auto Comprueba = [&](const char* cuando) {
        for (int32_t z = 0; z < zonas.GetNumZonas(); ++z)
            for (int32_t bando = 0; bando < CMundo::NUM_BANDOS; ++bando)
                EXPECT_EQ(zonas.HasFlagZona(z, bando), Ocupada(z, bando))
                    << cuando << ": zone " << z << " side " << bando;
    };
    const int32_t aliados = Bicho("SOLDADO_1")->GetBando();
    EXPECT_TRUE(zonas.HasFlagZona(campo, aliados));
    Comprueba("on the field");
    // Both soldiers step into the house: the field is empty of their side from the next tick.
    const CBicho* casa = Bicho("CENTINELA_CASA");
    for (const char* nombre : {"SOLDADO_1", "SOLDADO_2"}) {
        CBicho* s = Bicho(nombre);
        ASSERT_TRUE(s->Teletransporta(casa->GetPosicion(), 0, casa->GetEscenario(), casa->GetSector(), 0)) << nombre;
    }
    Tick();
    EXPECT_FALSE(zonas.HasFlagZona(campo, aliados));
    Comprueba("in the house");
}

// The initial sector changes name their place as a list of x, y, z and a scenario (the catalogue's form)
// or as a section [ .ESC .XYZ ]; both reach the sector under the point, and the change is recorded so
// that a saved game and the path search know of it. An unknown scenario fails the section.
TEST_F(GuionMision, InitialSectorChangesReadBothFormsOfAPlace) {
    struct Caso {
        const char* lugar;
        const char* que;
        bool huellas;
    };
    const Caso casos[] = {
        {"( 50 50 0 EXTERIOR )", "DESACTIVAR", false},
        {"[ .ESC EXTERIOR .XYZ ( 50 50 0 ) ]", "DESACTIVAR", false},
        {"( 50 50 0 EXTERIOR )", "ACTIVAR", true},
        {"( 50 50 0 EXTERIOR )", "OTRA", true},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(CargaConGuion(std::string(".CAMBIOS_INICIALES_SECTORES ( ( ") + c.lugar + " " + c.que +
                                  " DEJAN_HUELLAS ) )"))
            << c.lugar;
        CMundo* mundo = GetMundo();
        const float p[3] = {50, 50, 0};
        CSector* s = mundo->GetSectorBajo(mundo->GetNumEscenario("EXTERIOR"), p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->HasFlags(FlagSector::DEJAN_HUELLAS), c.huellas) << c.lugar << " " << c.que;
        const CGestorCambiosSector* cambios = mundo->GetListasMundo().gestorCambiosSector.get();
        ASSERT_NE(cambios, nullptr);
        const bool registrado = std::any_of(cambios->GetCambios().begin(), cambios->GetCambios().end(),
                                            [s](const CGestorCambiosSector::CCambio& k) { return k.sector == s; });
        EXPECT_EQ(registrado, std::strcmp(c.que, "OTRA") != 0) << c.lugar << " " << c.que;
        mision.Free();
    }
    for (const char* malo : {"( 50 50 0 NINGUNO )", "( 50 50 EXTERIOR )", "[ .ESC NINGUNO .XYZ ( 50 50 0 ) ]"}) {
        trazas.clear();
        EXPECT_FALSE(CargaConGuion(std::string(".CAMBIOS_INICIALES_SECTORES ( ( ") + malo +
                                   " DESACTIVAR DEJAN_HUELLAS ) )"))
            << malo;
        EXPECT_TRUE(TrazaContiene("la seccion CAMBIOS_INICIALES_SECTORES no se lee")) << malo;
        mision.Free();
    }
}

// The script's and the vehicle models' readers of saved floats go through the save stream's one check: a
// NaN fails the whole record, a plain float reads back as written.
TEST(LectoresGuardados, AFloatThatIsNoNumberFailsTheCursorAndTheModelsBlock) {
    for (const uint32_t bits : {0x40490fdbu, 0x7fc00000u}) {
        SCOPED_TRACE(bits);
        const std::vector<uint8_t> bytes = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16),
                                            uint8_t(bits >> 24)};
        const bool numero = bits != 0x7fc00000u;
        CFlujoPrueba f(bytes);
        CCursorGrabacion c(0, &f);
        float v = 0;
        c.F32(v);
        EXPECT_EQ(c.Fallo(), !numero);
        if (numero) {
            EXPECT_FLOAT_EQ(v, 3.14159274f);
        }
        CFlujoPrueba g(bytes);
        float w = 0;
        EXPECT_EQ(SerializaBloque(&g, false, 4, [&](CCamposBloque& b) { b.F32(w); }) != 0, !numero);
    }
}
