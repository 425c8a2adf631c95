// Script groups on the demo world: the corporal's scripted round and its switch when a soldier is seen,
// group-script timing, interrupts and events, selection of members, load errors in the load report, and
// a game saved in the middle of a script.
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Contratos/FabricaPartesMision.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Intendencia/Grupos/CDefinicionScript.h"
#include "Juego/Intendencia/Grupos/CEjecutorMiembro.h"
#include "Juego/Intendencia/Grupos/CGruposScript.h"
#include "Juego/Intendencia/Grupos/CListaMiembrosGrupo.h"
#include "Juego/Intendencia/Grupos/CRefMiembro.h"
#include "Juego/Intendencia/Grupos/TablaOrdenesScript.h"
#include "Juego/Intendencia/Grupos/ValoresScript.h"
#include "Juego/Intendencia/Grupos/VariablesScript.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "Sonido/CDispositivoSonido.h"
#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/CGestorSonidosStream.h"
#include "tools/EscritorWAV.h"
#include "utils/Etiquetas/CGestorParser.h"

#include "EntornoGuion.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <cstdio>
#include <cmath>
#include <cstring>

namespace {

// A viewer that notes what a group script asks of its views; it has views 0 and 2 only.
class VisorNotas : public IVisorMundo {
public:
    // The list belongs to the class, not to one viewer: the mission makes its viewer itself
    // through Crea, so a test holds no instance to ask. It also outlives each mission, so a test
    // that compares the whole list must clear it before it loads.
    static std::vector<std::string>& Notas() {
        static std::vector<std::string> n;
        return n;
    }
    static std::unique_ptr<IVisorMundo> Crea() { return std::make_unique<VisorNotas>(); }
    int Init(const CPosicionCamara*) override { return 0; }
    void Start() override {}
    void Update() override {}
    void PreparaDibujo() override {}
    void Reset() override {}
    void OnResolucion(int32_t, int32_t) override {}
    void SetPausa(bool) override {}
    bool IsPausa() const override { return false; }
    uint8_t GetFlag() const override { return 0; }
    void SetFlag(uint8_t) override {}
    const CPosicionCamara* GetCamara() const override { return nullptr; }
    // A null creature is noted as "-", so a request without a target still shows up in the notes
    // and can be told from one that names somebody.
    bool SigueBichoGuion(int32_t v, CBicho* b) override {
        return Nota("sigue", v, b ? b->GetNombre() : "-");
    }
    // Coordinates are written without decimals and the scenario number follows "en", so a request
    // to centre view 1 at (300, 100, 0) in scenario 0 reads "centra 1 300 100 0 en 0".
    bool CentraGuion(int32_t v, const float* p, int32_t e) override {
        char t[64];
        std::snprintf(t, sizeof t, "%.0f %.0f %.0f en %d", double(p[0]), double(p[1]), double(p[2]), e);
        return Nota("centra", v, t);
    }
    bool DejaDeSeguirGuion(int32_t v) override { return Nota("suelta", v, ""); }
    // std::to_string writes six decimals and the first four characters are kept, so a zoom of 1.5
    // becomes "1.500000" and then "1.50". From ten upwards only one decimal would be left.
    bool SetZoomGuion(int32_t v, float z) override { return Nota("zoom", v, std::to_string(z).substr(0, 4)); }
    // This request and the next one return nothing, so Nota's answer is dropped. The number they
    // note is a format or a camera step, not a view, even though Nota judges it as if it were one.
    void SetFormatoGuion(int32_t f) override { Nota("formato", f, ""); }
    void PasaCamaraGuion(int32_t paso) override { Nota("camara", paso, ""); }

private:
    // The request is noted before the view number is judged, so a request for a view that does not
    // exist is still in the list although the caller gets false. Only 0 and 2 answer true, which
    // lets a test tell a request that arrived from one that was honoured.
    static bool Nota(const char* que, int32_t n, const std::string& resto) {
        Notas().push_back(std::string(que) + " " + std::to_string(n) + (resto.empty() ? "" : " " + resto));
        return n == 0 || n == 2;
    }
};

// The tests follow one pattern: build the mission's text, load it, advance ticks and then read the
// lines gathered in trazas. Where a test loads more than once and counts the same text again, it
// clears trazas itself, because a count looks at whatever lines are there.
class Grupos : public EntornoGuion {
protected:
    // The demo mission with its "GRUPOS_SCRIPT" block replaced by the given body.
    // With `posiciones`, a bank of strategic positions for the world; `retoque` edits the mission's text.
    bool CargaConGrupos(const std::string& cuerpo, const std::string& posiciones = "",
                        const std::function<void(std::string&)>& retoque = nullptr) {
        std::string t = Demo();
        const size_t i = t.find(".GRUPOS_SCRIPT [");
        const size_t fin = t.find("\n  ]\n  .VISORES");
        if (i == std::string::npos || fin == std::string::npos) return false;
        // The cut ends just before the bracket that stands ahead of .VISORES, and that bracket
        // stays in the text. The new block closes itself, so the bracket kept from the demo closes
        // the block around it. Both markers are matched with their exact line breaks and
        // indentation; if either is missing the function returns false before it writes anything.
        t = t.substr(0, i) + ".GRUPOS_SCRIPT [ " + cuerpo + " ]" + t.substr(fin);
        // The positions and the caller's edit come after the replacement, once the two offsets
        // found above have been used. An insertion made earlier would have shifted the text under
        // them.
        if (!posiciones.empty() && !AnadePosiciones(t, posiciones)) return false;
        if (retoque) retoque(t);
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", t);
        mision.Init();
        // LoadMIS answers zero when it succeeds, hence the negation. True means only that the
        // mission loaded: a group with an error inside can be left out and named in the load
        // report while this still returns true.
        return !mision.LoadMIS(7, true);
    }
    // The reference leads into the mission that is loaded now. Tests ask for it again after each
    // load instead of keeping it across mision.Free().
    CGruposScript& G() { return Guion()->GetGrupos(); }
    // The corporal's order lines of one script, in order, without their prefix.
    std::vector<std::string> OrdenesDe(const std::string& script) const {
        // The prefix must stand at the very start of the line, and what is left after it is the
        // bare event, such as "toma la orden IRAPOS". Lines of other soldiers or of other scripts
        // of the corporal therefore stay out of the list.
        const std::string prefijo = "Soldado CENTINELA_2: script " + script + ": ";
        std::vector<std::string> ordenes;
        for (const std::string& t : trazas)
            if (t.find(prefijo) == 0) ordenes.push_back(t.substr(prefijo.size()));
        return ordenes;
    }
    // The tick (counted from 1 after the load) at which a trace line first appears; -1 never.
    int TickDe(const char* texto, int max) {
        // The count starts at this call, and the tick comes before the look. A second call thus
        // counts on from where the first one stopped, and a text that is already in the traces
        // gives 1.
        for (int t = 1; t <= max; ++t) {
            Tick();
            if (Cuenta(texto)) return t;
        }
        return -1;
    }
    // A patrol PAT of three, with its own route east (or none), whose script walks the mission's route
    // SALIDA_PAT, hands out a walk variation and waits; the player's soldiers leave the world's lists, so
    // that the column sees nobody.
    bool CargaPatrullaConScript(bool conRuta) {
        // Without a route the string is empty and the patrol is written with no .PATRULLAJE block
        // at all, which is the case where its column stands hidden.
        const std::string ruta = conRuta ? " .PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO R .RUTAS ( [ .NOMBRE R"
                                           " .TIPO LOOP .ESCALAS ( ( IR_A_PUNTO [ .XYZ ( 460 120 0 ) .ESC EXTERIOR ] )"
                                           " ( ESPERAR [ .TIEMPO 20 ] ) ) ] ) ] ]"
                                         : "";
        // The order of the script matters. NOSEAS_FANTASMA comes first so that a hidden column is
        // shown before it has to walk, the missing route NINGUNA must be passed for the next order
        // to run, and SALIDA_PAT is of type EXIT, so it has an end and lets the variation, the
        // wait of 5 and FIN follow.
        const bool cargada = CargaConGrupos(
            ".LISTA_GRUPOS ( [ .NOMBRE G .MIEMBROS ( PAT ) .SCRIPTS ( "
            "[ .NOMBRE PASEO .SIMPLE 0 .ORDENES ( ! NOSEAS_FANTASMA ! USA_RUTA NINGUNA ! USA_RUTA SALIDA_PAT "
            "! PON_VARIACION_ANDAR VARIACION_ANDAR_LINTERNA ! ESPERAR_TIEMPO 5 ! FIN ) ] ) "
            ".SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_TIEMPO 3 ! LANZAR_SCRIPT PASEO ( MIEMBRO PAT ) "
            "! ESPERAR_INFINITO ) ] ] )",
            "", [&](std::string& t) {
                // Eight is the length of ".MUNDO [", so the entity list goes in right behind the
                // opening bracket and becomes the first entry of the world's block.
                t.insert(t.find(".MUNDO [") + 8, " .ENTES ( ( EntePatrulla [ .TOKEN PAT .XYZ ( 400 160 0 ) .ESC EXTERIOR"
                                                 " .NSOLDADOSCOLUMNA 2" + ruta + " ] ) ) ");
                // The route bank is searched only now because the insertion above may have moved
                // it; an offset taken before it could be stale.
                const size_t rutas = t.find(".BANCORUTAS [ .RUTAS (");
                // The assertion leaves only this lambda, not the test: the failure is recorded and
                // CargaConGrupos goes on to load the text as it stands.
                ASSERT_NE(rutas, std::string::npos);
                t.insert(rutas + std::strlen(".BANCORUTAS [ .RUTAS ("),
                         " [ .NOMBRE SALIDA_PAT .TIPO EXIT .ESCALAS ( ( IR_A_PUNTO [ .XYZ ( 430 175 0 ) .ESC EXTERIOR ] )"
                         " ( ENCARARSE [ .ANGULO 0 ] ) ( AGACHARSE [ ] ) ( LEVANTARSE [ ] ) ) ] ");
            });
        // The soldiers can be looked up only once a world exists, so this waits for a successful
        // load. Each one is taken out with his own category value, so that he goes from the lists
        // he is actually in.
        if (cargada)
            for (const char* n : {"SOLDADO_1", "SOLDADO_2"})
                GetMundo()->RemoveBichoListas(Bicho(n), Bicho(n)->m_categoriasMundo);
        return cargada;
    }
    // A group of the corporal with the given script and member scripts.
    static std::string Grupo(const std::string& script, const std::string& scripts = "") {
        // The result is a body for CargaConGrupos. The flag LISTO is declared here because the
        // interrupt tests raise it with ACTIVA_FLAGS and read it with FLAGS_GRUPO. With no member
        // scripts given, .SCRIPTS is simply an empty list.
        return ".LISTA_GRUPOS ( [ .NOMBRE G .MIEMBROS ( CENTINELA_2 ) .FLAGS_CONFIGURABLES_EP ( LISTO ) "
               ".SCRIPTS ( " +
               scripts + " ) .SCRIPT_DE_GRUPO [ .ORDENES ( " + script + " ) ] ] )";
    }
};

// This one runs the demo's own group CABOS without changing the mission's text: first undisturbed,
// to see the round repeat, and then with a soldier sent through the corporal's view.
TEST_F(Grupos, TheCorporalWalksHisRoundAndASoldierSeenSwitchesHisScript) {
    ASSERT_TRUE(CargaDemo());
    ASSERT_EQ(G().GetNumGrupos(), 2) << "the corporals and the route guards";
    // The ticks must cover two full sets of walk, turn and wait and the start of a third walk,
    // which is what the thirteen expected lines hold: two times six, plus one.
    Tick(400);
    // Each order of the round is taken and ended, in order, round after round.
    const std::vector<std::string> ordenes = OrdenesDe("RONDA");
    const std::vector<std::string> ronda = {
        "toma la orden IRAPOS",         "acaba la orden IRAPOS",         "toma la orden SET_ANGULO",
        "acaba la orden SET_ANGULO",    "toma la orden ESPERAR_TIEMPO",  "acaba la orden ESPERAR_TIEMPO",
        "toma la orden IRAPOS",         "acaba la orden IRAPOS",         "toma la orden SET_ANGULO",
        "acaba la orden SET_ANGULO",    "toma la orden ESPERAR_TIEMPO",  "acaba la orden ESPERAR_TIEMPO",
        "toma la orden IRAPOS"};
    // The size has to be asserted first. std::equal is given no end for the second sequence, so it
    // would read beyond the last element if fewer orders had been traced than expected.
    ASSERT_GE(ordenes.size(), ronda.size());
    EXPECT_TRUE(std::equal(ronda.begin(), ronda.end(), ordenes.begin()));
    // No interrupt may have gone off yet; otherwise the counts of exactly one further down would
    // say nothing about the soldier's walk.
    EXPECT_EQ(Cuenta("Guion: grupo CABOS: salta su interrupcion"), 0);
    // The soldier walks east along the road, where both ends of the round look: once seen, the
    // interruption's event fires the group's interrupt, which ends the round and starts the watch.
    const size_t desde = trazas.size();
    Coloca("SOLDADO_1", 250, 60, 0);
    {
        CMundo* mundo = GetMundo();
        COrdenBicho o;
        o.Verbo = V_VETE_A_PUNTO;
        const float p[3] = {430.0f, 60.0f, 0.0f};
        // The order needs a point on the ground and the sector that holds it. The sector under
        // (430, 60) is found first, then its plane gives the height at that spot; the point goes
        // in slot 0 and the sector in reference 3.
        CSector* s = mundo->GetSectorBajo(mundo->GetNumEscenario("EXTERIOR"), p);
        ASSERT_NE(s, nullptr);
        o.SetPunto(0, {p[0], p[1], mundo->GetAlturaPlano(s, p[0], p[1])});
        o.SetRef(3, s);
        ASSERT_EQ(mision.AddOrden(Bicho("SOLDADO_1"), o), 0);
    }
    // The loop stops at the tick in which the watch begins, so the checks below read the switch
    // itself and not what follows it. The limit of 200 makes a corporal who never reacts fail the
    // checks instead of looping on.
    for (int t = 0; t < 200 && !Cuenta("Guion: CENTINELA_2 empieza el script VIGILA"); ++t)
        Tick();
    // The corporal's lines since the soldier was placed are collected only to be printed if the
    // interrupt check fails.
    std::string cabo;
    for (size_t i = desde; i < trazas.size(); ++i)
        if (trazas[i].find("CENTINELA_2") != std::string::npos) cabo += trazas[i] + "\n";
    EXPECT_EQ(Cuenta("Guion: CENTINELA_2 interrumpido en su script RONDA: evento VIST"), 1) << cabo;
    EXPECT_EQ(Cuenta("Guion: grupo CABOS: salta su interrupcion de la orden 0"), 1);
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: deja su script RONDA"), 1);
    EXPECT_EQ(Cuenta("Guion: CENTINELA_2 empieza el script VIGILA"), 1);
    // The value is read from the variables that the groups share, at index 0, and not from those
    // of the corporal's script, since that script has ended by now.
    const CDatoScript* alerta = G().GetVariables().GetDato(0);
    ASSERT_NE(alerta, nullptr);
    EXPECT_TRUE(alerta->IsCierto()) << "VAR_EVENTOS set the shared variable at the event";
}

TEST_F(Grupos, TheSpyWalksHisScriptedRouteAndIsHandedBack) {
    ASSERT_TRUE(CargaConEspia());
    // The cast doubles as a check that the soldier is run by the player's behaviour. Its state is
    // what shows who commands him: ESTADO_NORMAL for the player, ESTADO_SCRIPT for the script.
    auto* espia = dynamic_cast<ComporUsuario*>(Bicho("SOLDADO_2")->GetComportamiento());
    ASSERT_NE(espia, nullptr);
    Tick(40);
    EXPECT_EQ(espia->GetEstado(), ComporUsuario::ESTADO_NORMAL);
    // The state was still normal after forty ticks, so the whole script has to start and finish
    // inside this search.
    const int fin = TickDe("Script de SOLDADO_2: acaba su script PASEO", 400);
    ASSERT_GT(fin, 0);
    std::vector<std::string> lineas;
    // Lines of the script and of the route are kept together in the order they were traced. That
    // is how the comparison shows the route running entirely between the taking and the ending of
    // USA_RUTA.
    for (const std::string& t : trazas)
        if (t.find("Script de SOLDADO_2: ") == 0 || t.find("Ruta PASEO_ESPIA: ") == 0) lineas.push_back(t);
    const std::vector<std::string> esperadas = {
        "Script de SOLDADO_2: script PASEO: toma la orden USA_RUTA",
        "Ruta PASEO_ESPIA: SOLDADO_2 la sigue",
        "Ruta PASEO_ESPIA: SOLDADO_2 va a (185, 150)",
        "Ruta PASEO_ESPIA: SOLDADO_2 va a (185, 125)",
        "Ruta PASEO_ESPIA: SOLDADO_2 llega al final",
        "Script de SOLDADO_2: script PASEO: acaba la orden USA_RUTA",
        "Script de SOLDADO_2: script PASEO: toma la orden SET_ANGULO",
        "Script de SOLDADO_2: script PASEO: acaba la orden SET_ANGULO",
        "Script de SOLDADO_2: script PASEO: toma la orden ESPERAR_TIEMPO",
        "Script de SOLDADO_2: script PASEO: acaba la orden ESPERAR_TIEMPO",
        "Script de SOLDADO_2: acaba su script PASEO",
    };
    EXPECT_EQ(lineas, esperadas);
    const float* p = Bicho("SOLDADO_2")->GetPosicion();
    EXPECT_NEAR(p[0], 185.0f, 6.0f);
    EXPECT_NEAR(p[1], 125.0f, 6.0f);
    // The state is read one tick after the line that reports the script's end.
    Tick();
    EXPECT_EQ(espia->GetEstado(), ComporUsuario::ESTADO_NORMAL) << "handed back to the player";
    const CMiembroGrupo& m = G().GetGrupo(0)->GetMiembros().Get(0);
    ASSERT_NE(m.Estado(), nullptr);
    // The member's record keeps the two facts apart: nothing is running now, yet the finished
    // definition is remembered. Without the second, a group could not tell a member whose script
    // ended from one who never had any.
    EXPECT_EQ(m.Estado()->definicionEnCurso, nullptr);
    EXPECT_NE(m.Estado()->definicionTerminada, nullptr) << "the group sees the script ended";

    // A player's order on the way takes him back at once: the script ends, the order is carried out.
    mision.Free();
    // The same lines are counted again below, some of them as zero, so the first run's traces have
    // to go.
    trazas.clear();
    ASSERT_TRUE(CargaConEspia());
    // The behaviour belongs to the mission that was just freed, so it must be fetched again; the
    // earlier pointer leads nowhere now.
    espia = dynamic_cast<ComporUsuario*>(Bicho("SOLDADO_2")->GetComportamiento());
    ASSERT_GT(TickDe("SOLDADO_2 va a (185, 150)", 200), 0);
    EXPECT_EQ(espia->GetEstado(), ComporUsuario::ESTADO_SCRIPT);
    COrdenBicho o;
    o.Verbo = V_VETE_A_PUNTO;
    // The scripted route leads to y 150 and then 125. A destination at y 170 lies away from both,
    // so where he ends up tells the player's order from the route.
    const float destino[3] = {150.0f, 170.0f, 0.0f};
    CSector* s = GetMundo()->GetSectorBajo(GetMundo()->GetNumEscenario("EXTERIOR"), destino);
    ASSERT_NE(s, nullptr);
    o.SetPunto(0, {destino[0], destino[1], GetMundo()->GetAlturaPlano(s, destino[0], destino[1])});
    o.SetRef(3, s);
    ASSERT_EQ(mision.AddOrden(Bicho("SOLDADO_2"), o), 0);
    Tick(120);
    EXPECT_EQ(Cuenta("Script de SOLDADO_2: deja su script PASEO"), 1);
    // A script cut short leaves its order without an end line. USA_RUTA was taken but must not be
    // reported as ended, unlike in the first half of the test.
    EXPECT_EQ(Cuenta("Script de SOLDADO_2: script PASEO: acaba la orden USA_RUTA"), 0);
    EXPECT_EQ(Cuenta("SOLDADO_2 va a (185, 125)"), 0) << "the route stopped with the script";
    EXPECT_EQ(espia->GetEstado(), ComporUsuario::ESTADO_NORMAL);
    EXPECT_NEAR(Bicho("SOLDADO_2")->GetPosicion()[1], 170.0f, 6.0f);
}

TEST_F(Grupos, GroupWaitsEndAtTheirStatedTicks) {
    const struct {
        const char* espera;
        int tick;
    } casos[] = {{"3", 5}, {"1", 3}, {"0", 3}};
    // The expected ticks are counted from the load. A wait of 3 puts the second event at tick 5
    // and a wait of 1 at tick 3, so it comes at the wait plus two; a wait of 0 also gives 3, so it
    // lasts as long as a wait of 1.
    for (const auto& c : casos) {
        trazas.clear();
        ASSERT_TRUE(CargaConGrupos(Grupo(std::string("! LANZAR_EVENTO UNO ! ESPERAR_TIEMPO ") + c.espera +
                                         " ! LANZAR_EVENTO DOS ! FIN")));
        const int uno = TickDe("lanza el evento UNO", 10);
        const int dos = TickDe("lanza el evento DOS", 20);
        ASSERT_GT(uno, 0);
        // The second search began at the tick where the first one ended, so only the sum gives the
        // second event's tick since the load.
        EXPECT_EQ(uno + dos, c.tick) << "ESPERAR_TIEMPO " << c.espera;
        mision.Free();
    }
}

TEST_F(Grupos, InterruptsAndEventConditions) {
    // The retroactive event came before the wait: it holds at once. The plain event must come again.
    ASSERT_TRUE(CargaConGrupos(
        Grupo("! LANZAR_EVENTO PREV ! ESPERAR_TIEMPO 2 ! ESPERAR_CONDICION ( EVENTO_RETROACTIVO PREV ) "
              "! LANZAR_EVENTO RETR ! ESPERAR_CONDICION ( EVENTO PREV ) ! LANZAR_EVENTO NUNC ! FIN")));
    // Ten ticks are far more than the wait of 2 needs, so a missing NUNC means that the script is
    // held by its plain EVENTO condition and has not merely been slow to get there.
    Tick(10);
    EXPECT_EQ(Cuenta("lanza el evento RETR"), 1);
    EXPECT_EQ(Cuenta("lanza el evento NUNC"), 0);
    // The event now comes from outside the group's script, which is standing in its condition and
    // could not send it itself. The name is turned into the code under which the script compares
    // it.
    Guion()->SendEvento(CodigoEvento("PREV"));
    Tick(2);
    EXPECT_EQ(Cuenta("lanza el evento NUNC"), 1);
    mision.Free();

    // An ON_GOTO whose condition holds at once fires at the end of its tick; a non-persistent one goes.
    ASSERT_TRUE(CargaConGrupos(Grupo("! ACTIVA_FLAGS ( LISTO ) ! ON_GOTO SALTO ( FLAGS_GRUPO G ( LISTO ) ) "
                                     "! ESPERAR_INFINITO ! : SALTO ! LANZAR_EVENTO SALT ! ESPERAR_INFINITO")));
    // The first tick raises the flag, sets the interrupt, reaches the endless wait and then fires.
    // Only the jump happens in that tick: the orders behind SALTO run in the next one, so SALT is
    // counted as 0 here and as 1 after one more tick.
    Tick();
    GrupoScript* g = G().GetGrupo(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Cuenta("salta su interrupcion"), 1);
    // The interrupt was removed as it fired. Were it still there, the flag, which nobody lowers,
    // would make its condition hold again on later ticks.
    EXPECT_EQ(g->GetNumInterrupciones(), 0);
    EXPECT_EQ(Cuenta("lanza el evento SALT"), 0);
    Tick();
    EXPECT_EQ(Cuenta("lanza el evento SALT"), 1);
    mision.Free();
    // The persistent word in any case keeps the interrupt after it fired.
    ASSERT_TRUE(CargaConGrupos(Grupo("! ACTIVA_FLAGS ( LISTO ) ! ON_GOTO SALTO ( FLAGS_GRUPO G ( LISTO ) ) persistente "
                                     "! ESPERAR_INFINITO ! : SALTO ! ESPERAR_INFINITO")));
    Tick(2);
    ASSERT_NE(G().GetGrupo(0), nullptr);
    // The flag stays raised, so an interrupt that is kept may go off more than once in two ticks;
    // hence at least one and not exactly one. The count of interrupts below shows that it was
    // kept.
    EXPECT_GE(Cuenta("salta su interrupcion"), 1);
    EXPECT_EQ(G().GetGrupo(0)->GetNumInterrupciones(), 1);
    mision.Free();

    // An interrupt's subroutine called in a wait returns to the wait, which runs its time out.
    ASSERT_TRUE(CargaConGrupos(Grupo("! ON_GOSUB SUB ( EVENTO PING ) ! ESPERAR_TIEMPO 40 ! LANZAR_EVENTO DESP ! FIN "
                                     "! : SUB ! LANZAR_EVENTO SUBP ! RETURN")));
    Tick(3);
    // The event arrives while the wait of 40 has barely begun, so the subroutine is entered from
    // inside an order that is still running.
    Guion()->SendEvento(CodigoEvento("PING"));
    Tick(3);
    EXPECT_EQ(Cuenta("lanza el evento SUBP"), 1);
    EXPECT_EQ(Cuenta("lanza el evento DESP"), 0) << "back in the wait, not past it";
    // Sixty more ticks outlast the entire wait of 40, so by now DESP must have been sent, and only
    // once.
    Tick(60);
    EXPECT_EQ(Cuenta("lanza el evento DESP"), 1);
    mision.Free();

    // GOSUB and RETURN; a group script that only jumps stops with a trace line.
    ASSERT_TRUE(CargaConGrupos(Grupo("! GOSUB SUB ! LANZAR_EVENTO VUEL ! FIN ! : SUB ! LANZAR_EVENTO SUBR ! RETURN")));
    // Neither the call nor the return waits, so two ticks are enough for both events. VUEL can
    // come only after RETURN, because it stands behind the GOSUB.
    Tick(2);
    EXPECT_EQ(Cuenta("lanza el evento SUBR"), 1);
    EXPECT_EQ(Cuenta("lanza el evento VUEL"), 1);
    mision.Free();
    ASSERT_TRUE(CargaConGrupos(Grupo("! : A ! GOTO A")));
    // Label and jump never give the tick back by themselves. The runner has to cut the loop off,
    // or this call to Tick would not return.
    Tick(2);
    EXPECT_TRUE(TrazaContiene("su script salta sin esperar; se para en su FIN"));
}

// Three launches or endings are spaced by waits so that each can be seen alone: an inverted
// selection that takes nobody, one that takes everybody, and the end of the script on whoever has
// it.
TEST_F(Grupos, LaunchesSelectMembersAndTheRunnerDrivesTheSoldier) {
    ASSERT_TRUE(CargaConGrupos(
        Grupo("! LANZAR_SCRIPT NADA ( CUALQUIERA FLAGS ( INVERTIR ) ) ! ESPERAR_TIEMPO 2 "
              "! LANZAR_SCRIPT MIRA ( CUALQUIERA CANT TODOS ) ! ESPERAR_TIEMPO 30 "
              "! FINALIZAR_SCRIPT ( CUALQUIERA ) ! ESPERAR_INFINITO",
              "[ .NOMBRE NADA .ORDENES ( ! FIN ) ] "
              "[ .NOMBRE MIRA .SIMPLE 0 .VARIABLES ( TDS_NUMERO N ) .ORDENES ( ! SETVAR $N ( %GetNumGrupo ( G ) ) "
              "! SET_ANGULO 90 ! ESPERAR_INFINITO ) ]")));
    Tick(5);
    EXPECT_EQ(Cuenta("lanza NADA"), 0) << "the inverted test selects nobody alive";
    EXPECT_EQ(Cuenta("Guion: grupo G: lanza MIRA en CENTINELA_2: lo toma"), 1);
    auto* s = dynamic_cast<ComporAlemanScript*>(Bicho("CENTINELA_2")->GetComportamiento());
    ASSERT_NE(s, nullptr);
    // The member's own behaviour must agree with the group's trace line: he really holds the
    // script, and the last check sees him let go of it.
    ASSERT_TRUE(s->TieneScriptGrupo());
    // Forty ticks pass the group's wait of 30 and reach FINALIZAR_SCRIPT. MIRA closes with an
    // endless wait, so it can only be ended from outside, which is why the trace says "deja" and
    // not "acaba". SETVAR stands before SET_ANGULO, so the turn also proves that the assignment
    // was passed.
    Tick(40);
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: script MIRA: toma la orden SET_ANGULO"), 1);
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: deja su script MIRA"), 1);
    EXPECT_FALSE(s->TieneScriptGrupo());
}

TEST_F(Grupos, TheSoldierTakesPosturesAndTeleportsFromHisScript) {
    // A posture change runs until its transition ends; a window stance or the posture he already has is
    // passed at once; a teleport puts him at the point.
    ASSERT_TRUE(CargaConGrupos(Grupo("! LANZAR_SCRIPT PASO ( MIEMBRO CENTINELA_2 ) ! ESPERAR_INFINITO",
                                     "[ .NOMBRE PASO .SIMPLE 0 .ORDENES ( ! SET_ESTADO_LOGICO AGACHADO "
                                     "! SET_ESTADO_LOGICO VENTANA_ABAJO ! TELEPORT ( 300 120 0 EXTERIOR ) "
                                     "! SET_INSTANTANEO_ESTADO_LOGICO NORMAL ! ESPERAR_INFINITO ) ]")));
    CBicho* cabo = Bicho("CENTINELA_2");
    int agachado = -1;
    // The orders after the crouch take effect at once, in the tick that ends it: his posture is read
    // as that tick starts.
    for (int t = 0; t < 120 && !Cuenta("script PASO: toma la orden ESPERAR_INFINITO"); ++t) {
        // The posture has to be read before the tick. Within one tick the crouch ends, the
        // teleport is done and the normal posture is restored, so a reading taken afterwards would
        // never show him crouched.
        const int32_t antes = cabo->GetPostura();
        Tick();
        // A second SET_ESTADO_LOGICO taken means the first has ended. The test on agachado keeps
        // the reading of that tick, since the count stays at two for as long as the loop goes on.
        if (Cuenta("script PASO: toma la orden SET_ESTADO_LOGICO") == 2 && agachado < 0) agachado = antes;
    }
    const std::vector<std::string> ordenes = OrdenesDe("PASO");
    const std::vector<std::string> esperadas = {
        "toma la orden SET_ESTADO_LOGICO", "acaba la orden SET_ESTADO_LOGICO", "toma la orden SET_ESTADO_LOGICO",
        "acaba la orden SET_ESTADO_LOGICO", "toma la orden TELEPORT", "acaba la orden TELEPORT",
        "toma la orden SET_INSTANTANEO_ESTADO_LOGICO", "acaba la orden SET_INSTANTANEO_ESTADO_LOGICO",
        "toma la orden ESPERAR_INFINITO"};
    EXPECT_EQ(ordenes, esperadas);
    // Script posture 4 is the one AGACHADO stands for, and GetPosturaMotor turns it into the
    // number the creature reports. Comparing with the bare 4 would mix the two numberings.
    EXPECT_EQ(agachado, CEstadoAnimacionUnidad::GetPosturaMotor(4)) << "the crouch ended before the next order";
    // Half a unit is allowed here, against six where a soldier walks to his goal: a teleport sets
    // the position instead of approaching it.
    EXPECT_NEAR(cabo->GetPosicion()[0], 300.0f, 0.5f);
    EXPECT_NEAR(cabo->GetPosicion()[1], 120.0f, 0.5f);
    EXPECT_EQ(cabo->GetPostura(), CEstadoAnimacionUnidad::GetPosturaMotor(0));
    EXPECT_EQ(Cuenta("no la hace aun"), 0);
}

// A member's script plays its sounds: the one-shots at three quarters of full volume (the positional
// ones at the point or at the member), the streamed line from its speaker kind's folder, or as written
// for a kind the table does not know.
TEST_F(Grupos, AMembersScriptPlaysItsSoundsAndItsSpeakersLines) {
    // Positional sounds are heard only through a world view.
    static CFabricaPartesMision fabrica = GetFabricaPartesProvisionales();
    // The factory is static, so it stays alive after the test's body has ended, while the fixture
    // may still hold a mission made with it.
    fabrica.creaVisor = &VisorNotas::Crea;
    mision.SetFabrica(fabrica);
    // The corporal is first moved to (300, 120), where the listener is set further down. The sound
    // at the point and the sound at the member therefore both start right by the listener and
    // cannot go unheard for distance.
    ASSERT_TRUE(CargaConGrupos(
        Grupo("! LANZAR_SCRIPT SUENA ( MIEMBRO CENTINELA_2 ) ! ESPERAR_INFINITO",
              "[ .NOMBRE SUENA .SIMPLE 0 .ORDENES ( ! TELEPORT ( 300 120 0 EXTERIOR ) ! ESPERAR_TIEMPO 2 "
              "! LANZA_WAV EXPL ! LANZA_WAV_POS EXB1 ( 300 120 0 EXTERIOR ) ! LANZA_WAV_BICHO EXGR CENTINELA_2 "
              "! LANZA_WAV_STREAM HOLA.WAV VOL_GENERAL ratero ! LANZA_WAV_STREAM ADIOS.WAV VOL_GENERAL NADIE "
              "! ESPERAR_INFINITO ) ]")));
    // Both lines use the same samples, because only their paths matter: HOLA.WAV lies in the
    // folder of the speaker kind that the script names, ADIOS.WAV directly in the sounds folder.
    const std::vector<uint8_t> pcm(8000, 0);
    for (const char* f : {"DATA/SONIDOS/ESA/LADRON/HOLA.WAV", "DATA/SONIDOS/ADIOS.WAV"})
        Escribe(f, wav::Escribe(wav::Opciones{}, pcm));
    CDispositivoSonido dispositivo;
    CGestorDatosSonido datos;
    CGestorSonidosStatic st;
    CGestorSonidosStream streams;
    // Output goes to memory, so the test needs no sound device on the machine.
    ASSERT_EQ(dispositivo.InitSalida(plat::SalidaAudio::Memoria, 22050, 16, 2), 0);
    ASSERT_EQ(datos.Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\"), 0);
    ASSERT_EQ(st.Init(&dispositivo, &datos, 16), 0);
    ASSERT_EQ(streams.Init(&dispositivo, &datos, 4), 0);
    CGestorSonidosFisicos* fisicos = GetMundo()->GetGestorSonidos();
    // The world's sound manager lives longer than the local managers below it in this test.
    // Declared after them, this guard is destroyed before them, so it frees the world's sounds and
    // drops the pointers while their targets still exist. It also runs when an assertion leaves
    // the test early.
    struct Suelta {
        CGestorSonidosFisicos* f;
        ~Suelta() {
            f->Free();
            f->SetGestores(nullptr, nullptr);
            g_pGestorSonidosStream = nullptr;
        }
    } suelta{fisicos};
    // The global is set only once the guard stands, so whichever way the test is left, it does not
    // keep pointing at a local that is gone.
    g_pGestorSonidosStream = &streams;
    fisicos->SetGestores(&st, &datos);
    ASSERT_EQ(fisicos->Init("DATA\\SONIDOS\\"), 0);
    fisicos->SetOyente(0, true, nullptr, 250, 70, 100, 100, 1.0f, GetMundo()->GetNumEscenario("EXTERIOR"), 300, 120, 0);

    for (int t = 0; t < 20 && !Cuenta("script SUENA: toma la orden ESPERAR_INFINITO"); ++t)
        Tick();
    // The scene's own sounds (a footstep) may play beside them, at their own volumes.
    int aTresCuartos = 0;
    // Occupied channels are counted by their requested volume. An exact comparison works because
    // 0.75 has an exact value in a float. The three hits are LANZA_WAV, LANZA_WAV_POS and
    // LANZA_WAV_BICHO; the streamed lines belong to the other manager.
    for (int i = 0; i < int(st.GetNumCanales()); ++i)
        aTresCuartos += st.GetCanal(i).ocupado && st.GetCanal(i).peticion.volumen == 0.75f ? 1 : 0;
    EXPECT_EQ(aTresCuartos, 3);
    for (const char* c : {"EXPL", "EXB1", "EXGR"})
        EXPECT_TRUE(st.IsSonandoCodigo(CodigoSonido(c))) << c;
    EXPECT_TRUE(streams.IsSonandoPorNombre("ESA\\LADRON\\HOLA.WAV")) << "the thief's folder, the kind in any case";
    EXPECT_TRUE(streams.IsSonandoPorNombre("ADIOS.WAV")) << "an unknown kind gives no folder";
}

// The group's explosion goes off at its point: on the ground, and below it, where the sector above the
// point holds it (a point under the field finds no sector beneath).
TEST_F(Grupos, TheGroupsExplosionFindsTheSectorAboveAPointBelowTheGround) {
    for (const char* z : {"0", "-40"}) {
        SCOPED_TRACE(z);
        ASSERT_TRUE(CargaConGrupos(
            Grupo(std::string("! ESPERAR_TIEMPO 2 ! INSERTA_EXPLOSION 300 460 ") + z + " EXTERIOR ! ESPERAR_INFINITO")));
        // The number is taken after the load and before the group's wait of 2 has run out, so the
        // six ticks that follow contain the explosion.
        const int32_t antes = GetMundo()->GetNumExplosiones();
        Tick(6);
        EXPECT_GT(GetMundo()->GetNumExplosiones(), antes);
    }
}

TEST_F(Grupos, TheSoldierWalksARouteOfTheScriptsBankWithHisRouteFollower) {
    // With a route follower the corporal walks the bank's looping round until his script is ended; a
    // route the bank lacks is passed with a trace line.
    const std::string grupo = Grupo("! LANZAR_SCRIPT RUTA ( MIEMBRO CENTINELA_2 ) ! ESPERAR_TIEMPO 300 "
                                    "! FINALIZAR_SCRIPT ( MIEMBRO CENTINELA_2 ) ! ESPERAR_INFINITO",
                                    "[ .NOMBRE RUTA .SIMPLE 0 .ORDENES ( ! USA_RUTA NINGUNA ! USA_RUTA RONDA_CABO "
                                    "! ESPERAR_INFINITO ) ]");
    // The edit turns the corporal's empty movement block into one that holds an empty .PATRULLAJE,
    // and that alone gives him a route follower. The search starts at his token, so that the block
    // of a soldier written before him is not changed instead.
    ASSERT_TRUE(CargaConGrupos(grupo, "", [](std::string& t) {
        const size_t cabo = t.find(".TOKEN CENTINELA_2");
        const size_t gestor = t.find(".GESTOR_MOVIMIENTO [ ]", cabo);
        ASSERT_NE(gestor, std::string::npos);
        t.replace(gestor, std::strlen(".GESTOR_MOVIMIENTO [ ]"), ".GESTOR_MOVIMIENTO [ .PATRULLAJE [ ] ]");
    }));
    CBicho* cabo = Bicho("CENTINELA_2");
    // Squared distances are compared, so the limit below is 10 times 10. The smallest one over the
    // whole walk is kept, because on a looping route he may be anywhere when the ticks run out.
    float masCerca = 1e9f;
    // 290 ticks stay under the group's wait of 300, so the script is still running when the loop
    // is judged. The 20 ticks added later pass the 300 and let FINALIZAR_SCRIPT act.
    for (int t = 0; t < 290; ++t) {
        Tick();
        const float dx = cabo->GetPosicion()[0] - 325.0f, dy = cabo->GetPosicion()[1] - 115.0f;
        masCerca = std::min(masCerca, dx * dx + dy * dy);
    }
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: no sigue la ruta NINGUNA: el banco de rutas no la tiene"), 1);
    // Two orders are taken but only one is ended: the missing route NINGUNA is passed at once,
    // while RONDA_CABO goes round and round and never finishes.
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: script RUTA: toma la orden USA_RUTA"), 2);
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: script RUTA: acaba la orden USA_RUTA"), 1) << "the loop holds him";
    EXPECT_LT(masCerca, 10.0f * 10.0f) << "he reached the round's first point";
    Tick(20);
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: deja su script RUTA"), 1);
    // Without a follower the order is passed.
    mision.Free();
    trazas.clear();
    // The same group is loaded without the edit, so the corporal has no follower. Both route
    // orders are now passed, and he reaches the endless wait within ten ticks instead of being
    // held by the loop.
    ASSERT_TRUE(CargaConGrupos(grupo));
    Tick(10);
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: no sigue la ruta RONDA_CABO: no tiene seguidor de rutas"), 1);
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: script RUTA: toma la orden ESPERAR_INFINITO"), 1);
}

TEST_F(Grupos, ViewOrdersReachTheMissionsViewer) {
    static CFabricaPartesMision fabrica = GetFabricaPartesProvisionales();
    fabrica.creaVisor = &VisorNotas::Crea;
    mision.SetFabrica(fabrica);
    // The list is shared by the whole program, so notes from a mission loaded earlier could still
    // be in it.
    VisorNotas::Notas().clear();
    ASSERT_TRUE(CargaConGrupos(Grupo("! ENGANCHA_VISOR_EN_BICHO 0 CENTINELA_2 ! CENTRA_VISOR_EN_POS 1 ( 300 100 0 EXTERIOR ) "
                                     "! CENTRA_VISOR_EN_POS 2 ( 50 100 0 INTERIOR ) ! SET_ZOOM_VISOR 0 1.5 "
                                     "! DESENGANCHA_VISOR 0 ! SET_FORMATO_VISORES 3 ! SET_NEXT_CAMARA_VISOR 0 "
                                     "! SET_PREV_CAMARA_VISOR 2 ! ESPERAR_INFINITO")))
        << GetErrorCarga();
    Tick(3);
    // EXTERIOR arrives as scenario 0 and INTERIOR as 1. The last two notes carry a step and not a
    // view: the next camera is 1 and the previous one is -1, whichever view the script wrote.
    const std::vector<std::string> esperadas = {
        "sigue 0 CENTINELA_2", "centra 1 300 100 0 en 0", "centra 2 50 100 0 en 1", "zoom 0 1.50",
        "suelta 0",            "formato 3",               "camara 1",               "camara -1"};
    EXPECT_EQ(VisorNotas::Notas(), esperadas);
    // The viewer noted the request for view 1 but answered false, and it is this answer that makes
    // the group write its trace line.
    EXPECT_EQ(Cuenta("Guion: grupo G: CENTRA_VISOR_EN_POS 1: no hay esa vista"), 1);
    EXPECT_EQ(Cuenta("Guion: grupo G: ENGANCHA_VISOR_EN_BICHO 0"), 1);
}

TEST_F(Grupos, APositionsOccupantIsSelectedWhenHeIsAPassingMember) {
    // The first occupied position whose occupant answers the test gives one member, whatever the count;
    // an occupant who is not a member answers only an inverted test.
    const std::string posiciones = "[ .NOMBRE P0 .POS [ .ESC EXTERIOR .XYZ ( 300 100 0 ) ] ] "
                                   "[ .NOMBRE P1 .POS [ .ESC EXTERIOR .XYZ ( 330 170 0 ) ] ] "
                                   "[ .NOMBRE P2 .POS [ .ESC EXTERIOR .XYZ ( 400 150 0 ) ] ]";
    // P0 never gets an occupant. In the first case P1 is therefore the first that counts, and
    // CENTINELA_2 is launched once although he also holds P2 and the count is 3. In the last case
    // he fails the inverted test, so the search goes on to P2 and finds CENTINELA, who is no
    // member.
    const struct {
        const char* criterio;
        const char* ocupanteP1;
        const char* ocupanteP2;
        const char* lanzado; // null: nobody
    } casos[] = {
        {"OCUPA_POSPREDEF ( P0 P1 P2 ) CANT 3", "CENTINELA_2", "CENTINELA_2", "CENTINELA_2"},
        {"OCUPA_POSPREDEF ( P0 P1 )", "CENTINELA", nullptr, nullptr},
        {"OCUPA_POSPREDEF ( P0 ) CANT 3", nullptr, nullptr, nullptr},
        {"OCUPA_POSPREDEF ( P1 P2 ) FLAGS ( INVERTIR )", "CENTINELA_2", "CENTINELA", "CENTINELA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.criterio);
        mision.Free();
        trazas.clear();
        ASSERT_TRUE(CargaConGrupos(Grupo(std::string("! ESPERAR_TIEMPO 3 ! LANZAR_SCRIPT MIRA ( ") + c.criterio +
                                             " ) ! ESPERAR_INFINITO",
                                         "[ .NOMBRE MIRA .SIMPLE 0 .ORDENES ( ! ESPERAR_INFINITO ) ]"),
                                   posiciones));
        // Occupants are written in after the load, when the creatures exist, and still before the
        // group's wait of 3 ends, so the launch finds them in place.
        Tick();
        if (c.ocupanteP1) BuscaPosicionEstrategica("P1")->ocupante = Bicho(c.ocupanteP1);
        if (c.ocupanteP2) BuscaPosicionEstrategica("P2")->ocupante = Bicho(c.ocupanteP2);
        Tick(6);
        EXPECT_EQ(Cuenta("Guion: grupo G: lanza MIRA en "), c.lanzado ? 1 : 0);
        if (c.lanzado) {
            // The colon behind the name matters: without it, the text for CENTINELA would also
            // match a launch on CENTINELA_2.
            EXPECT_EQ(Cuenta((std::string("Guion: grupo G: lanza MIRA en ") + c.lanzado + ":").c_str()), 1);
        }
    }
}

TEST_F(Grupos, BuiltInsReadMembersPositionsAndScenarios) {
    // Each built-in's result, set into a variable of its kind by the corporal's script and printed; the
    // player's soldier stands on the ledge (sector zone "risco", map zone SALIDA).
    const struct {
        const char* tipo;
        const char* expresion;
        // The text is what GLOGVAR prints. From CENTINELA_2 at (330, 170) to CENTINELA at (450,
        // 150) the step is 120 and -20, an angle of about -9.5 degrees, printed as -9. For the
        // nearest position, entry 2 has the corporal's very coordinates but lies in INTERIOR, so
        // entry 1, some 14 units away in his own scenario, is the answer.
        const char* esperado;
    } casos[] = {
        {"TDS_NUMERO", "%GetNumEscenario ( EXTERIOR )", "0"},
        {"TDS_NUMERO", "%GetNumEscenario ( NINGUNO )", "-1"},
        {"TDS_CADENA", "%GetNombreEscenario ( 1 )", "INTERIOR"},
        {"TDS_NUMERO", "%GetNumEscenarioPos ( ( 50 100 0 INTERIOR ) )", "1"},
        {"TDS_BOOL", "%EstaBichoVivo ( CENTINELA )", "TRUE"},
        {"TDS_POSPREDEF", "%GetPosPredefMiembro ( CENTINELA_2 )", "P1"},
        {"TDS_POSPREDEF", "%GetPosPredefMiembro ( CENTINELA )", "NULL"},
        {"TDS_MIEMBRO", "%GetOcupantePosPredef ( P1 )", "CENTINELA_2"},
        {"TDS_NUMERO", "%GetGrupoDeMiembro ( CENTINELA_2 )", "0"},
        {"TDS_NUMERO", "%GetGrupoDeMiembro ( SOLDADO_1 )", "-1"},
        {"TDS_BOOL", "%EstaDisponibleParaScript ( CENTINELA_2 0 )", "TRUE"},
        {"TDS_MIEMBRO", "%GetMiembroMasCercanoAMiembro ( 0 SOLDADO_1 )", "CENTINELA_2"},
        {"TDS_CADENA", "%GetTokenNodoInvasionMasCercano ( ( 0 0 0 EXTERIOR ) )", "NULL"},
        {"TDS_NUMERO", "%GetDificultad ( 2 )", "0"},
        {"TDS_POSXYZESC", "%GetPosDisparo ( P1 )", "(330.0 170.0   0.0 0)"},
        {"TDS_POSXYZESC", "%GetPosBicho ( CENTINELA )", "(450.0 150.0   0.0 0)"},
        {"TDS_POSXYZESC", "%GetPosMiembro ( CENTINELA_2 )", "(330.0 170.0   0.0 0)"},
        {"TDS_ANGULO", "%GetAnguloEntreMiembros ( CENTINELA_2 CENTINELA )", "-9"},
        {"TDS_ANGULO", "%GetAngMiembro ( CENTINELA_2 )", "-90"},
        {"TDS_ANGULO", "%GetCantElementosLista ( CENTINELA_2 )", "-90"},
        {"TDS_ANGULO", "%GetAngPosPredefMiembro ( CENTINELA_2 )", "90"},
        {"TDS_NUMERO",
         "%GetNPosMasCercanaAMiembro ( CENTINELA_2 ( ( 0 0 0 EXTERIOR ) ( 320 160 0 EXTERIOR ) ( 330 170 0 INTERIOR ) ) )",
         "1"},
        {"TDS_NUMERO", "%GetNumZona ( risco 0 )", "3"},
        {"TDS_NUMERO", "%GetNumZona ( risco 1 )", "-1"},
        {"TDS_BOOL", "%IsBichoEnZona ( SOLDADO_1 ( %GetNumZona ( risco 0 ) ) 0 )", "TRUE"},
        {"TDS_BOOL", "%IsBichoEnZona ( SOLDADO_1 ( %GetNumZona ( risco 0 ) ) 1 )", "FALSE"},
        {"TDS_BOOL", "%IsMiembroEnZona ( CENTINELA_2 ( %GetNumZona ( risco 0 ) ) 0 )", "FALSE"},
        {"TDS_BOOL", "%IsMiembroEnZona ( CENTINELA_2 ( %GetNumZona ( campo 0 ) ) 0 )", "TRUE"},
        {"TDS_BOOL", "%IsMiembroEnZona ( CENTINELA_2 ( %GetNumZona ( camino 0 ) ) 0 )", "FALSE"},
        {"TDS_BOOL", "%IsBichoEnZonaInt ( SOLDADO_1 SALIDA )", "TRUE"},
        {"TDS_BOOL", "%IsBichoEnZonaInt ( CENTINELA SALIDA )", "FALSE"},
        {"TDS_BOOL", "%EstaMiembroEnZonaIntSz ( CENTINELA_2 SALIDA )", "FALSE"},
        {"TDS_NUMERO", "%GetNumPosPredefLibreUOcupada ( ( P0 P1 ) LIBRE 1 )", "0"},
        {"TDS_NUMERO", "%GetNumPosPredefLibreUOcupada ( ( P0 P1 ) OCUPADA 2 )", "1"},
        {"TDS_NUMERO", "%GetNumPosPredefLibreUOcupada ( ( P1 P1 ) LIBRE 5 )", "1"},
    };
    std::string variables, ordenes;
    // Each case becomes a variable of its own kind and two orders. Case 0 gives "TDS_NUMERO V0"
    // and "! SETVAR $V0 ( %GetNumEscenario ( EXTERIOR ) ) ! GLOGVAR $V0 R0", so the label R0 leads
    // from a trace line back to its case.
    for (size_t i = 0; i < std::size(casos); ++i) {
        const std::string v = "V" + std::to_string(i);
        variables += std::string(casos[i].tipo) + " " + v + " ";
        ordenes += "! SETVAR $" + v + " ( " + casos[i].expresion + " ) ! GLOGVAR $" + v + " R" + std::to_string(i) + " ";
    }
    ASSERT_TRUE(CargaConGrupos(
        Grupo("! ESPERAR_TIEMPO 3 ! LANZAR_SCRIPT LEE ( MIEMBRO CENTINELA_2 ) ! ESPERAR_INFINITO",
              "[ .NOMBRE LEE .SIMPLE 0 .VARIABLES ( " + variables + ") .ORDENES ( " + ordenes + "! ESPERAR_INFINITO ) ]"),
        "[ .NOMBRE P0 .POS [ .ESC EXTERIOR .XYZ ( 300 100 0 ) ] ] "
        "[ .NOMBRE P1 .POS [ .ESC EXTERIOR .XYZ ( 330 170 0 ) ] .ANGULO 90 ]"))
        << GetErrorCarga();
    Tick();
    // The occupant and the soldier's place must be set before the corporal's script reads them.
    // The group waits 3 ticks before it launches that script, and only one has passed.
    BuscaPosicionEstrategica("P1")->ocupante = Bicho("CENTINELA_2");
    Coloca("SOLDADO_1", 750, 150, 60);
    Tick(6);
    // The space between label and value keeps R1 from matching the line of R10.
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(Cuenta(("Guion: INF: R" + std::to_string(i) + " " + casos[i].esperado).c_str()), 1)
            << casos[i].expresion;
    std::string inf;
    for (const std::string& t : trazas)
        if (t.find("Guion: ") == 0) inf += t + "\n";
    // As many result lines as cases means that none was printed twice and none came with a value
    // nobody expected.
    EXPECT_EQ(Cuenta("INF: R"), int(std::size(casos))) << inf;
}

// The decoded order as its owner reads it: only the fields the order set, angles in degrees.
std::string Describe(const COrdenScript& o) {
    std::string t;
    // Parts are joined by single spaces with none in front, so the result can be compared with the
    // tables as one string.
    auto Pon = [&](const std::string& p) { t += (t.empty() ? "" : " ") + p; };
    // The full circle is spread over 32 bits. Read as signed, 2147483648 stands for 180 degrees,
    // so 1073741824 gives 90 and 3221225472, which turns negative, gives -90. Results are rounded
    // to whole degrees.
    auto Grados = [](uint32_t a) { return std::to_string(int(std::lround(double(int32_t(a)) * 180.0 / 2147483648.0))); };
    char b[96];
    // Fields at zero are left out, so an order that sets one to zero looks the same as one that
    // leaves it alone: "SET_INVISIBLE FALSE" is described by an empty text.
    if (o.ticks) Pon("ticks=" + std::to_string(o.ticks));
    // A point at the origin is still printed if it has a sector, and a point without one says so.
    // A name that resolved to a place but to no sector therefore cannot pass for a complete point.
    if (o.sector || o.punto[0] || o.punto[1] || o.punto[2]) {
        std::snprintf(b, sizeof b, "punto=%.0f,%.0f,%.0f%s", double(o.punto[0]), double(o.punto[1]), double(o.punto[2]),
                      o.sector ? "" : " sin sector");
        Pon(b);
    }
    if (o.entidad[0]) Pon(std::string("ent=") + o.entidad);
    if (o.corre) Pon("corre");
    if (o.lento) Pon("lento");
    // Zero is a real posture, the one IRAPOS gets when none is written, so only negative values
    // count as not set. The same holds for modo below.
    if (o.postura >= 0) Pon("postura=" + std::to_string(o.postura));
    if (o.booleano) Pon("si");
    if (o.nombre[0]) Pon(std::string("nom=") + o.nombre);
    if (o.repite) Pon("repite");
    if (o.angulo) Pon("ang=" + Grados(o.angulo));
    if (o.angulo2) Pon("ang2=" + Grados(o.angulo2));
    // The value 3 is treated as not set, so it is not printed; SOLOGRAFICO, which gives 1, is.
    if (o.modoGrafico != 3) Pon("grafico=" + std::to_string(o.modoGrafico));
    if (o.modo >= 0) Pon("modo=" + std::to_string(o.modo));
    std::string n, x;
    for (int32_t i = 0; i < o.numNumeros; ++i)
        n += (i ? "," : "") + std::to_string(o.numeros[i]);
    for (int32_t i = 0; i < o.numTextos; ++i)
        x += std::string(i ? "," : "") + o.textos[i];
    if (!n.empty()) Pon("num=" + n);
    if (!x.empty()) Pon("txt=" + x);
    return t;
}

TEST_F(Grupos, EveryActionOrderIsDecodedForItsOwner) {
    ASSERT_TRUE(CargaConGrupos(Grupo("! ESPERAR_INFINITO"), "[ .NOMBRE P1 .POS [ .ESC EXTERIOR .XYZ ( 330 170 0 ) ] ]"));
    Tick();
    const struct {
        const char* orden;
        int32_t id;
        const char* esperado;
    } casos[] = {
        {"ESPERAR_TIEMPO 40", 36, "ticks=40 nom=* num=40 txt=*"},
        {"IRAPOS ( 325 115 0 EXTERIOR )", 38, "punto=325,115,0 postura=0"},
        {"IRAPOS ( 325 115 0 EXTERIOR ) AGACHADO CORRIENDO SLOW", 38, "punto=325,115,0 corre lento postura=4"},
        {"IRAPOSP P1", 39, "punto=330,170,0 postura=0"},
        {"ENGANCHA_POSICION P1", 40, "ent=P1"},
        {"DISPARA_POS ( 325 115 0 EXTERIOR )", 41, "punto=325,115,0"},
        {"SET_ANGULO 90", 42, "ent=- ang=90"},
        {"SET_ANGULO 90 CENTINELA", 42, "punto=450,150,0 ent=CENTINELA ang=-9"},
        {"SET_ESTADO_LOGICO TUMBADO", 44, "postura=2"},
        {"SET_INSTANTANEO_ESTADO_LOGICO AGACHADO", 45, "postura=4"},
        {"USA_RUTA VUELTA", 46, "nom=VUELTA txt=VUELTA"},
        {"SET_EL_VENTANA_ABAJO CENTINELA", 51, "punto=450,150,0 ent=CENTINELA"},
        {"PON_ANIMSECUENCIA FUMA MANTENER", 52, "si nom=FUMA repite txt=FUMA"},
        {"PON_ANIMSECUENCIA FUMA", 52, "nom=FUMA txt=FUMA"},
        {"DISPARA_MATA CENTINELA", 53, "punto=450,150,0 ent=CENTINELA"},
        {"SEGUIR_MAPA_INVASION NODO_1 NODO_2", 54, "nom=NODO_1 txt=NODO_1,NODO_2"},
        {"VIGILA_ZONAPOSACT", 55, "num=-1"},
        {"TELEPORT ( 330 170 0 EXTERIOR )", 56, "punto=330,170,0"},
        {"SET_INVISIBLE", 57, "si"},
        {"SET_INVISIBLE FALSE", 57, ""},
        {"ESCANEA_POR_DEFECTO FALSE", 60, ""},
        {"PONTE_EN_MODO_ESPECIAL MODO_DORMILON", 61, "nom=MODO_DORMILON modo=5 num=0 txt=MODO_DORMILON"},
        {"PONTE_EN_MODO_ESPECIAL RARO 2", 61, "nom=RARO num=2 txt=RARO"},
        {"CORTA_ALAMBRADA CENTINELA", 63, "punto=450,150,0 ent=CENTINELA"},
        {"ENGANCHA_POSTE POSTE_1", 65, "ent=POSTE_1 nom=POSTE_1 txt=POSTE_1"},
        {"PONTE_EN_HABITACULO COCHE 1", 68, "punto=230,170,0 ent=COCHE num=1"},
        {"TESTEA_SI_CAJABOTELLAS_ESTA_NARCOTIZADA CAJA_1", 69, "punto=300,200,0 ent=CAJA_1"},
        {"ENTRA_EN_HABITACULO LANCHA", 70, "punto=560,150,-10 ent=LANCHA"},
        {"PON_ANIM_COSTUMBRISTA 2 SILBA", 73, "nom=SILBA num=2,1,1,1,1 txt=SILBA,*,*,*"},
        {"PON_VARIACION_ANDAR COJO", 75, "nom=COJO txt=COJO"},
        {"FUMAR 100", 82, "num=100"},
        {"PON_VARIACION_ANDAR_ALEATORIA COJO", 83, "nom=COJO txt=COJO"},
        {"GENERA_NUMERO_ALEATORIO 1 6", 84, "num=1,6"},
        {"PON_ANIMSECUENCIA_ALEATORIA BAILA", 85, "nom=BAILA txt=BAILA"},
        {"PON_MOVILIDAD_ESPECIAL NADAR", 86, "nom=NADAR txt=NADAR"},
        {"SET_ESTADO_ESPECIAL SOLOGRAFICO", 88, "nom=SOLOGRAFICO grafico=1 txt=SOLOGRAFICO"},
        {"SET_ESTADO_ESPECIAL NINGUNO", 88, "nom=NINGUNO txt=NINGUNO"},
        {"ABRIR_DRAMATICA_BICHO CENTINELA 1 SEGUIR 2 3", 91, "punto=450,150,0 ent=CENTINELA si nom=SEGUIR num=1,2,3 txt=SEGUIR"},
        {"ABRIR_DRAMATICA_BICHO CENTINELA 1", 91, "punto=450,150,0 ent=CENTINELA nom=NO_SEGUIR num=1,0,0 txt=NO_SEGUIR"},
        {"ABRIR_DRAMATICA_POS ( 325 115 0 EXTERIOR ) 90 45 2", 92, "punto=325,115,0 ang=90 ang2=45 num=2"},
        {"ABRIR_PUERTA_SECTOR PUERTA_SOTANO", 93, "punto=250,205,0 ent=PUERTA_SOTANO"},
        {"CERRAR_PUERTA_SECTOR PUERTA_SOTANO", 94, "punto=250,205,0 ent=PUERTA_SOTANO"},
    };
    // The orders without arguments decode to their kind alone.
    std::vector<std::pair<std::string, int32_t>> ordenes;
    for (const auto& c : casos)
        ordenes.emplace_back(c.orden, c.id);
    // Together with the table above, these ids cover each order from 36 to 94. Their words come
    // from the order table itself.
    for (int32_t id : {37, 43, 47, 48, 49, 50, 58, 59, 62, 64, 66, 67, 71, 72, 74, 76, 77, 78, 79, 80, 81, 87, 89, 90})
        ordenes.emplace_back(GetOrden(id)->palabra, id);
    std::vector<CFicheroEtiquetas*> docs;
    for (size_t i = 0; i < ordenes.size(); ++i) {
        // Each order is placed alone in a small script, with FIN behind it, so the first order the
        // runner hands out is the one under test.
        const std::string texto = "[ .NOMBRE UNA .SIMPLE 0 .ORDENES ( ! " + ordenes[i].first + " ! FIN ) ]";
        CFicheroEtiquetas* d = g_pGestorParser->ParseTexto(texto.c_str(), nullptr);
        ASSERT_NE(d, nullptr) << texto;
        // The parsed documents are kept until the loop is over. Each definition ends with its own
        // turn, so none outlives the text it was loaded from.
        docs.push_back(d);
        CDefinicionScript def;
        // Any error left by an earlier text is wiped, so that the message printed on a failed load
        // belongs to this one.
        ClearErrorCarga();
        ASSERT_EQ(def.Load(nullptr, d->GetRaiz(), 0), 0) << texto << ": " << GetErrorCarga();
        def.Resolve();
        CEjecutorMiembro e;
        e.Init();
        // The runner needs to know whom it drives before it starts: "SET_ANGULO 90 CENTINELA"
        // decodes to -9 because the angle is taken from the corporal's place towards CENTINELA,
        // and the written 90 is not used.
        e.SetYoBicho(Bicho("CENTINELA_2"));
        CLanzamientoScript l;
        l.definicion = &def;
        CEstadoEjecutor estado;
        e.Start(l, &estado);
        COrdenScript o;
        ASSERT_TRUE(e.GetOrden(&o)) << texto;
        EXPECT_EQ(o.tipo, ordenes[i].second) << texto;
        // The table's cases were added first, so an index below its size points at the matching
        // expected text. The orders beyond it must leave every described field unset.
        const char* esperado = i < std::size(casos) ? casos[i].esperado : "";
        EXPECT_EQ(Describe(o), esperado) << texto;
        // The runner was started with the addresses of locals, and estado is destroyed before e
        // because it was declared later. Freeing the runner here ends its use of them while they
        // still exist.
        e.Free();
    }
    for (CFicheroEtiquetas* d : docs)
        g_pGestorParser->Release(d);
}

TEST_F(Grupos, APatrolMemberTakesTheGroupsLaunchAndASquadIsOnlyCounted) {
    // A patrol answers the group's status request and takes a launch; a squad answers nothing, so no
    // selection passes it and nothing is launched on it.
    std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/demo/pack/DATA/MACROS/PATRULLE.MAC");
    // The macro file is copied byte for byte from the demo pack into the test's own data, where
    // this mission with a patrol can find it.
    Escribe("DATA/MACROS/PATRULLE.MAC", std::string(std::istreambuf_iterator<char>(f), {}));
    const struct {
        const char* expresion;
        const char* tipo;
        const char* esperado;
    } casos[] = {
        {"%EstaDisponibleParaScript ( PAT 0 )", "TDS_BOOL", "TRUE"},
        {"%EstaDisponibleParaScript ( ESC 0 )", "TDS_BOOL", "FALSE"},
        {"%GetGrupoDeMiembro ( PAT )", "TDS_NUMERO", "0"},
        {"%GetGrupoDeMiembro ( ESC )", "TDS_NUMERO", "0"},
        {"%GetPosMiembro ( PAT )", "TDS_POSXYZESC", "(400.0 160.0   0.0 0)"},
    };
    std::string variables, ordenes;
    for (size_t i = 0; i < std::size(casos); ++i) {
        // Each expression is again assigned to its own variable and printed under its own label,
        // so one launch of LEE answers all the questions.
        const std::string v = "V" + std::to_string(i);
        variables += std::string(casos[i].tipo) + " " + v + " ";
        ordenes += "! SETVAR $" + v + " ( " + casos[i].expresion + " ) ! GLOGVAR $" + v + " R" + std::to_string(i) + " ";
    }
    ASSERT_TRUE(CargaConGrupos(
        ".LISTA_GRUPOS ( [ .NOMBRE G .MIEMBROS ( CENTINELA_2 PAT ESC ) .SCRIPTS ( "
        "[ .NOMBRE MIRA .SIMPLE 0 .ORDENES ( ! ESPERAR_INFINITO ) ] "
        "[ .NOMBRE LEE .SIMPLE 0 .VARIABLES ( " + variables + ") .ORDENES ( " + ordenes + "! ESPERAR_INFINITO ) ] ) "
        ".SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_TIEMPO 3 ! LANZAR_SCRIPT MIRA ( MIEMBRO PAT ) "
        "! LANZAR_SCRIPT MIRA ( MIEMBRO ESC ) ! LANZAR_SCRIPT LEE ( MIEMBRO CENTINELA_2 ) ! ESPERAR_INFINITO ) ] ] )",
        "", [](std::string& t) {
            t.insert(t.find(".MUNDO [") + 8,
                     " .ENTES ( ( EntePatrulla [ .TOKEN PAT .XYZ ( 400 160 0 ) .ESC EXTERIOR .NSOLDADOSCOLUMNA 2 ] ) "
                     "( EnteEscuadra [ .TOKEN ESC .BICHOS ( CENTINELA ) ] ) ) ");
        }))
        << GetErrorCarga();
    // Eight ticks cover the wait of 3 and the three launches behind it. LEE comes last, so its
    // answers also show that the group did not stall on the squad, which takes nothing.
    Tick(8);
    // The patrol takes the launch through its own call and its column waits as the script says.
    EXPECT_EQ(Cuenta("Guion: grupo G: lanza MIRA en PAT: lo toma"), 1);
    EXPECT_EQ(Cuenta("Patrulla PAT: toma el script MIRA"), 1);
    EXPECT_GE(Cuenta("Patrulla PAT: orden de su script: ESPERAR_INFINITO"), 1);
    EXPECT_GE(Cuenta("Patrulla PAT: pasa al estado 60"), 1);
    // The squad is a member, since GetGrupoDeMiembro gives it group 0, but it is never available.
    // Its launch therefore leaves no trace line at all, not even one of refusal.
    EXPECT_EQ(Cuenta("Guion: grupo G: lanza MIRA en ESC"), 0);
    EXPECT_EQ(Cuenta("Guion: grupo G: lanza LEE en CENTINELA_2: lo toma"), 1);
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(Cuenta(("Guion: INF: R" + std::to_string(i) + " " + casos[i].esperado).c_str()), 1)
            << casos[i].expresion;
}

// A patrol saved while its column waits on its script reloads alike. Without a route the column stands
// hidden: the script shows it first.
TEST_F(Grupos, APatrolSavedMidScriptReloadsAlike) {
    std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/demo/pack/DATA/MACROS/PATRULLE.MAC");
    Escribe("DATA/MACROS/PATRULLE.MAC", std::string(std::istreambuf_iterator<char>(f), {}));
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(CargaConGrupos(
        ".LISTA_GRUPOS ( [ .NOMBRE G .MIEMBROS ( PAT ) .SCRIPTS ( "
        "[ .NOMBRE ESPERA .SIMPLE 0 .ORDENES ( ! NOSEAS_FANTASMA ! ESPERAR_TIEMPO 60 ) ] ) "
        ".SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_TIEMPO 3 ! LANZAR_SCRIPT ESPERA ( MIEMBRO PAT ) "
        "! ESPERAR_INFINITO ) ] ] )",
        "", [](std::string& t) {
            t.insert(t.find(".MUNDO [") + 8,
                     " .ENTES ( ( EntePatrulla [ .TOKEN PAT .XYZ ( 400 160 0 ) .ESC EXTERIOR .NSOLDADOSCOLUMNA 2 ] ) ) ");
        }))
        << GetErrorCarga();
    // By now the group's wait of 3 is over and the patrol is well inside its wait of 60. The
    // assertions that follow make sure of that, as a save taken before or after the script would
    // prove nothing.
    Tick(25);
    ASSERT_EQ(Cuenta("Patrulla PAT: toma el script ESPERA"), 1);
    ASSERT_GE(Cuenta("Patrulla PAT: pasa al estado 64"), 1);
    ASSERT_GE(Cuenta("Patrulla PAT: pasa al estado 59"), 1);
    // The game is saved twice at the same moment: the file is what will be loaded, and the copy in
    // memory is what the reloaded game is compared with.
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    std::vector<uint8_t> primera;
    ASSERT_EQ(mision.GuardaEnMemoria(primera), 0);
    std::vector<uint64_t> hashes;
    // The first game plays on and leaves a hash of the world for each of 200 ticks. That is long
    // enough for the script's wait of 60 to end on the way, so the hand-over after it is compared
    // too.
    for (int i = 0; i < 200; i++) {
        mision.Tick(true);
        hashes.push_back(GetMundo()->GetHash());
    }
    mision.Free();
    // The factory is handed over again after Free and before Init, so the reloaded mission is
    // built from the same parts as the saved one.
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
    std::vector<uint8_t> segunda;
    // This copy is taken before a single tick, so any difference comes from saving and loading and
    // not from play.
    ASSERT_EQ(mision.GuardaEnMemoria(segunda), 0);
    EXPECT_EQ(segunda, primera);
    for (int i = 0; i < 200; i++) {
        mision.Tick(true);
        EXPECT_EQ(GetMundo()->GetHash(), hashes[size_t(i)]) << i;
        // Once the two games have parted, the later ticks would fail as well; stopping here leaves
        // the first tick that differs as the only report.
        if (GetMundo()->GetHash() != hashes[size_t(i)]) break;
    }
}

// A patrol's script walks a route of the mission's bank with the whole column, hands every member a walk
// variation, waits, and once ended gives the patrol back to its own route; a route the mission lacks is
// passed with a trace line.
TEST_F(Grupos, APatrolsScriptWalksItsRouteAndEndsBackOnThePatrolsOwn) {
    std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/demo/pack/DATA/MACROS/PATRULLE.MAC");
    Escribe("DATA/MACROS/PATRULLE.MAC", std::string(std::istreambuf_iterator<char>(f), {}));
    ASSERT_TRUE(CargaPatrullaConScript(true)) << GetErrorCarga();
    // The limit has to leave room for the whole script: the missing route, the walk along
    // SALIDA_PAT with its four steps, the variation and the wait of 5.
    const int fin = TickDe("Patrulla PAT: acaba su script PASEO", 400);
    ASSERT_GT(fin, 0);
    EXPECT_EQ(Cuenta("Patrulla PAT: WAR: su script pide la ruta NINGUNA, que la mision no tiene"), 1);
    EXPECT_EQ(Cuenta("Patrulla PAT: sigue la ruta SALIDA_PAT de su script"), 1);
    // The script's route, step by step in the script's own states, then the script's next orders.
    const auto estados = [&] {
        std::vector<std::string> e;
        // 29 is the length of the prefix, so the number runs from there to the next space. If no
        // space follows, the rest of the line is taken.
        for (const std::string& t : trazas)
            if (t.find("Patrulla PAT: pasa al estado ") == 0) e.push_back(t.substr(29, t.find(' ', 29) - 29));
        return e;
    };
    std::vector<std::string> deLaRuta;
    // Other states may come in between, so only those of the script are kept, in their order. The
    // first four match the four steps of SALIDA_PAT, which are walk, turn, crouch and rise, and 59
    // is the script's wait.
    for (const std::string& e : estados())
        if (e == "67" || e == "69" || e == "70" || e == "71" || e == "59") deLaRuta.push_back(e);
    EXPECT_EQ(deLaRuta, (std::vector<std::string>{"67", "69", "70", "71", "59"}));
    EXPECT_EQ(Cuenta("orden 36: paso 1"), 3) << "the walk variation reached the three members";
    // Handed back: once formed up, its own route's first point, walked in route duty.
    EXPECT_EQ(estados().back(), "8");
    // The column may need a varying number of ticks to form up, so the loop waits for it to leave
    // state 8, for 100 ticks at most, and only then is the next state judged.
    for (int t = 0; t < 100 && estados().back() == "8"; ++t) Tick();
    EXPECT_EQ(estados().back(), "42");
    EXPECT_EQ(Cuenta("Patrulla PAT: pasa al estado 42"), 2) << "once before the script, once after";

    // Without a route of its own the column stands hidden, and the launch halts it before the script shows
    // it: shown all the same, it ticks again, so the script's walks and waits end; handed back it walks
    // back to where the script's route ended and waits there.
    mision.Free();
    trazas.clear();
    ASSERT_TRUE(CargaPatrullaConScript(false)) << GetErrorCarga();
    const int finSinRuta = TickDe("Patrulla PAT: acaba su script PASEO", 400);
    ASSERT_GT(finSinRuta, 0);
    // The lambda reads trazas anew at each call, so after the clear it sees only this second
    // patrol. State 80 must be the last one reached, not just one passed through.
    for (int t = 0; t < 200 && estados().back() != "80"; ++t) Tick();
    EXPECT_EQ(estados().back(), "80");
}

// Saved while the column walks its script's route (a route of the mission's list, not of its bank), the
// game reloads byte for byte and plays on alike.
TEST_F(Grupos, APatrolSavedOnItsScriptsRouteReloadsAlike) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(CargaPatrullaConScript(true)) << GetErrorCarga();
    // State 67 is the first step of the script's route. Five ticks more put the save in the middle
    // of the walk, with the column between two points.
    ASSERT_GT(TickDe("Patrulla PAT: pasa al estado 67", 100), 0);
    Tick(5);
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    std::vector<uint8_t> primera;
    ASSERT_EQ(mision.GuardaEnMemoria(primera), 0);
    std::vector<uint64_t> hashes;
    for (int i = 0; i < 200; i++) {
        mision.Tick(true);
        hashes.push_back(GetMundo()->GetHash());
    }
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
    std::vector<uint8_t> segunda;
    ASSERT_EQ(mision.GuardaEnMemoria(segunda), 0);
    // The two saves are compared byte by byte before the play is. This catches a field that
    // reloads wrongly even if it would not show in the world within 200 ticks.
    EXPECT_EQ(segunda, primera);
    for (int i = 0; i < 200; i++) {
        mision.Tick(true);
        EXPECT_EQ(GetMundo()->GetHash(), hashes[size_t(i)]) << i;
        if (GetMundo()->GetHash() != hashes[size_t(i)]) break;
    }
}

TEST_F(Grupos, MemberListsAndReferencesAnswerByTheirKindAndOrder) {
    // A soldier named twice is two members; a removal takes only the first; of two members equally near
    // a point the first in the list is the nearest.
    ASSERT_TRUE(CargaConGrupos(".LISTA_GRUPOS ( [ .NOMBRE G .MIEMBROS ( CENTINELA_2 CENTINELA_2 NADIE CENTINELA ) "
                               ".SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_INFINITO ) ] ] )"));
    Tick();
    CListaMiembrosGrupo& l = G().GetGrupo(0)->GetMiembros();
    ASSERT_EQ(l.GetNum(), 3) << "a name the world lacks is left out";
    // The list was CENTINELA_2, CENTINELA_2, CENTINELA. Taking out only the first leaves the
    // second in its place, so the soldier is still found, now at index 0.
    l.RemoveBicho(Bicho("CENTINELA_2"));
    ASSERT_EQ(l.GetNum(), 2);
    EXPECT_EQ(l.IndiceDeBicho(Bicho("CENTINELA_2")), 0);
    const float medio[3] = {390, 160, 0}; // as far from (330, 170) as from (450, 150)
    // Both members are 60 and 10 units away along the two axes, an exact tie. The answer is the
    // first in the list only as long as a later member has to be strictly nearer to replace him.
    ASSERT_NE(l.MasCercano(medio), nullptr);
    EXPECT_STREQ(l.MasCercano(medio)->nombre, "CENTINELA_2");
    EXPECT_FALSE(l.TodosMuertos());

    // A name that matches nothing is tried as a creature once, then only as a command entity.
    CRefMiembro nadie;
    nadie.SetNombreTexto("NADIE");
    EXPECT_EQ(nadie.Resolve(), 1);
    EXPECT_EQ(nadie.tipo, CRefMiembro::ENTE);
    EXPECT_EQ(nadie.Resolve(), 1);
    CRefMiembro suelto;
    // The array starts with ones, so zeros afterwards show that GetPos wrote a position for a
    // reference to nothing and did not leave the caller's values alone.
    float p[3] = {1, 1, 1};
    suelto.GetPos(p);
    EXPECT_EQ(p[0] + p[1] + p[2], 0.0f);
    EXPECT_EQ(suelto.GetSector(), nullptr);
    EXPECT_EQ(suelto.GetEscenario(), 0);
    // A soldier's state bits 16 and 17 take him out of the scripts' reach, not out of life.
    CRefMiembro cabo;
    cabo.SetNombreTexto("CENTINELA");
    ASSERT_EQ(cabo.Resolve(), 0);
    EXPECT_EQ(cabo.tipo, CRefMiembro::BICHO);
    EXPECT_TRUE(cabo.IsDisponible());
    // Each bit is set alone and cleared again, so the second pass cannot lean on the first and the
    // soldier is left as he was.
    for (uint32_t bit : {0x10000u, 0x20000u}) {
        Bicho("CENTINELA")->Flags(11) |= bit;
        EXPECT_FALSE(cabo.IsDisponible()) << bit;
        EXPECT_FALSE(cabo.IsMuerto()) << bit;
        Bicho("CENTINELA")->Flags(11) &= ~bit;
    }
}

TEST_F(Grupos, AMemberThatLeavesTheWorldIsNoLongerReferenced) {
    // The corporal leaves the world before the group's launch: the launch, the selection and the
    // member's questions must find no object, never the freed creature.
    ASSERT_TRUE(CargaConGrupos(Grupo("! ESPERAR_TIEMPO 4 ! LANZAR_SCRIPT MIRA ( CUALQUIERA FLAGS ( INVERTIR ) ) "
                                     "! LANZAR_SCRIPT MIRA ( CUALQUIERA ) ! ESPERAR_INFINITO",
                                     "[ .NOMBRE MIRA .SIMPLE 0 .ORDENES ( ! ESPERAR_INFINITO ) ]")));
    // One tick lets the group start and settle into its wait; the corporal is taken out while the
    // launches are still to come, and the eight ticks later on run through both.
    Tick();
    ASSERT_EQ(GetMundo()->RemoveBicho(Bicho("CENTINELA_2")), 0);
    Tick(8);
    ASSERT_EQ(Bicho("CENTINELA_2"), nullptr);
    CListaMiembrosGrupo& miembros = G().GetGrupo(0)->GetMiembros();
    // The entry stays in the member list, only its object is gone. Indexes held elsewhere thus
    // keep their meaning, but whoever reads a member must be ready for a null object. A member who
    // left counts neither as dead nor as available.
    ASSERT_EQ(miembros.GetNum(), 1);
    const CRefMiembro& ref = miembros.Get(0).ref;
    EXPECT_EQ(ref.GetObjeto(), nullptr);
    EXPECT_FALSE(ref.IsMuerto());
    EXPECT_FALSE(ref.IsDisponible());
    EXPECT_FALSE(miembros.IsDisponible(0));
    EXPECT_EQ(Cuenta("lanza MIRA en CENTINELA_2: lo toma"), 0);
    // A copy made while he lived is cut loose with him as well.
    mision.Free();
    ASSERT_TRUE(CargaConGrupos(Grupo("! ESPERAR_INFINITO")));
    Tick();
    // This is a copy by value, outside the group's list. It must still lose its object when the
    // creature goes, so clearing the list's own references would not be enough.
    CRefMiembro copia = G().GetGrupo(0)->GetMiembros().Get(0).ref;
    ASSERT_NE(copia.GetBicho(), nullptr);
    ASSERT_EQ(GetMundo()->RemoveBicho(Bicho("CENTINELA_2")), 0);
    Tick(2);
    EXPECT_EQ(copia.GetBicho(), nullptr);
    // Resolving the name again fails too, because the world no longer holds a creature called
    // that; the copy cannot come back to life.
    EXPECT_NE(copia.Resolve(), 0);
    // So is a script value of creature kind that named him, and its copies.
    mision.Free();
    ASSERT_TRUE(CargaConGrupos(Grupo("! ESPERAR_INFINITO")));
    CValorScript valor(TDS_BICHO);
    std::snprintf(valor.nombre, sizeof valor.nombre, "CENTINELA_2");
    ASSERT_EQ(valor.Resolve(), 0);
    CValorScript otro(TDS_BICHO);
    // The copy is made while the creature is alive, so two separate values hold him. Both have to
    // come out null, and a creature value without a creature counts as false in a condition.
    otro.CopyFrom(valor);
    ASSERT_NE(otro.GetBicho(), nullptr);
    ASSERT_EQ(GetMundo()->RemoveBicho(Bicho("CENTINELA_2")), 0);
    Tick(2);
    EXPECT_EQ(valor.GetBicho(), nullptr);
    EXPECT_EQ(otro.GetBicho(), nullptr);
    EXPECT_FALSE(otro.IsCierto());
}

TEST_F(Grupos, TheScriptsReactionFlagsSwitchWhatTheSoldierReactsTo) {
    const struct {
        const char* flags;
        bool oye, enemigos, cadaveres, distracciones;
    } casos[] = {
        {"", false, false, false, false},
        {"REACTIVO_VER_ENEMIGOS", false, true, false, false},
        {"REACTIVO_OIR_SONIDOS ATENDER_CADAVERES", true, false, true, false},
        {"ATENDER_DISTRACCIONES", false, false, false, true},
    };
    // Each case reloads the mission with one set of flags. The first, with none, shows that a
    // running script switches all these reactions off by itself and that a flag is needed to keep
    // one.
    for (const auto& c : casos) {
        ASSERT_TRUE(CargaConGrupos(Grupo("! LANZAR_SCRIPT QUIETO ( MIEMBRO CENTINELA_2 ) ! ESPERAR_INFINITO",
                                         std::string("[ .NOMBRE QUIETO .SIMPLE 0 .FLAGS_REACTIVIDAD ( ") + c.flags +
                                             " ) .ORDENES ( ! ESPERAR_INFINITO ) ]")));
        Tick(3);
        auto* s = dynamic_cast<ComporAlemanScript*>(Bicho("CENTINELA_2")->GetComportamiento());
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->TieneScriptGrupo()) << c.flags;
        const CSentidos* sentidos = s->GetSentidos();
        ASSERT_NE(sentidos, nullptr);
        EXPECT_EQ(sentidos->m_bOido != 0, c.oye) << c.flags;
        // The numbers are reaction types, which must switch as one set: types 3, 7 and 9 follow
        // REACTIVO_VER_ENEMIGOS alone, and the two sets below follow their own flags.
        for (int32_t tipo : {3, 7, 9})
            EXPECT_EQ(sentidos->IsReaccionDisponible(tipo), c.enemigos) << c.flags << " " << tipo;
        for (int32_t tipo : {27, 33})
            EXPECT_EQ(sentidos->IsReaccionDisponible(tipo), c.cadaveres) << c.flags << " " << tipo;
        for (int32_t tipo : {24, 42})
            EXPECT_EQ(sentidos->IsReaccionDisponible(tipo), c.distracciones) << c.flags << " " << tipo;
        mision.Free();
    }
}

TEST_F(Grupos, LoadErrorsNameWhatIsMissingInTheLoadReport) {
    const struct {
        const char* cuerpo;
        const char* nombra;
        int grupos;
    } casos[] = {
        {".LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES ( ! LANZAR_SCRIPT FANTASMA ) ] ] )", "FANTASMA", 0},
        {".LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES ( ! GOTO LEJOS ) ] ] )", "LEJOS", 0},
        {".LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES ( ! : DOBLE ! : doble ! FIN ) ] ] )", "DOBLE", 0},
        {".LISTA_GRUPOS ( [ .NOMBRE G .SCRIPTS ( [ .NOMBRE S .SIMPLE 0 .ORDENES ( ! SETVAR $Z 1 ) ] ) "
         ".SCRIPT_DE_GRUPO [ .ORDENES ( ! FIN ) ] ] )",
         "Z", 0},
        {".LISTA_GRUPOS ( [ .NOMBRE G .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_CONDICION ( FLAGS_GRUPO OTRO ( ) ) ) ] ] )",
         "OTRO", 0},
        {".LISTA_GRUPOS ( [ .NOMBRE G ] )", "SCRIPT_DE_GRUPO", 0},
        {".LISTA_GRUPOS ( [ .NOMBRE G .SCRIPTS ( [ .NOMBRE S .CRISELBI ( MIEMBRO NADIE ) .ORDENES ( ! FIN ) ] ) "
         ".SCRIPT_DE_GRUPO [ .ORDENES ( ! FIN ) ] ] [ .NOMBRE H .SCRIPT_DE_GRUPO [ .ORDENES ( ! FIN ) ] ] )",
         "NADIE", 2},
    };
    for (const auto& c : casos) {
        // Each of these bodies loads, although something in it is wrong: the error costs the group
        // at most, not the mission. A selection that names a missing member does not even cost
        // that, which is why the last case keeps both of its groups.
        ASSERT_TRUE(CargaConGrupos(c.cuerpo)) << c.cuerpo;
        bool nombrado = false;
        // One entry must both belong to the groups' block and name the missing thing. Looking for
        // the name alone could be satisfied by an entry from another part of the mission.
        for (const auto& a : Guion()->GetInformeCarga())
            nombrado = nombrado || (a.lugar.find("GRUPOS_SCRIPT") == 0 && a.efecto.find(c.nombra) != std::string::npos);
        EXPECT_TRUE(nombrado) << c.nombra;
        EXPECT_EQ(G().GetNumGrupos(), c.grupos) << c.nombra;
        // A few ticks show that the mission still runs with the faulty group left out.
        Tick(3);
        mision.Free();
    }
    // The whole block fails the mission's load: a group without a name, two of the same name.
    EXPECT_FALSE(CargaConGrupos(".LISTA_GRUPOS ( [ .SCRIPT_DE_GRUPO [ .ORDENES ( ! FIN ) ] ] )"));
    // A and a are the same name, since names are compared without regard to case, just as the
    // labels DOBLE and doble clash in the table above.
    EXPECT_FALSE(CargaConGrupos(".LISTA_GRUPOS ( [ .NOMBRE A .SCRIPT_DE_GRUPO [ .ORDENES ( ! FIN ) ] ] "
                                "[ .NOMBRE a .SCRIPT_DE_GRUPO [ .ORDENES ( ! FIN ) ] ] )"));
    std::string veinte;
    // Twenty flags are more than one group may declare, and here the excess fails the load as a
    // whole instead of dropping the group.
    for (int i = 0; i < 20; ++i)
        veinte += " F" + std::to_string(i);
    EXPECT_FALSE(CargaConGrupos(".LISTA_GRUPOS ( [ .NOMBRE A .FLAGS_CONFIGURABLES_EP (" + veinte +
                                " ) .SCRIPT_DE_GRUPO [ .ORDENES ( ! FIN ) ] ] )"));
    // Switching the groups off is no error: the mission loads and simply has none.
    EXPECT_TRUE(CargaConGrupos(".DESACTIVAR_GRUPOS 1"));
    EXPECT_EQ(G().GetNumGrupos(), 0);
}

} // namespace
