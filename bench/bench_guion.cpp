// One tick of the mission script with 500 rules and 1,000 events, beside its reference: the same
// number of rule steps and event deliveries made as one virtual call each over plain arrays (what the
// script adds is its delivery order, the listeners' index, the conditions' timing and the rules' count).
// The tick runs with the trace channel off, as the goal is stated, and with it on (each event's line
// formatted and handed to a capture that drops it).
// The same tick again in a running mission (the demo's world, mission, interface and briefings, and a
// screen that hears no mission event, as the game's own), the script with a subscriber, a group
// variable and an objective each waiting for one of the codes sent: what a mission's tick costs, held
// to the same reference.
// Then one tick of 100 members each running a loop of orders and waits through its member-script
// runner (its owner's share: counting the wait down and stepping on), beside 100 rules of the rule
// script hearing 100 events, the reference the member scripts are held to (at most twice its cost).
#include "EntornoBenchMision.h"
#include "Juego/Contratos/BriefingsMision.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/Grupos/CDefinicionScript.h"
#include "Juego/Intendencia/Grupos/CEjecutorMiembro.h"
#include "Juego/Intendencia/Grupos/TablaOrdenesScript.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Plataforma/Traza.h"
#include "Plataforma/TrazaActiva.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int NUM_REGLAS = 500;
constexpr int NUM_EVENTOS = 1000;
constexpr int NUM_MIEMBROS = 100;

std::string Codigo(int i, int reglas = NUM_REGLAS) {
    char c[8];
    std::snprintf(c, sizeof(c), "R%03d", i % reglas);
    return c;
}

// Each rule hears its own event and tests a flag that stays clear, so it counts, evaluates and does
// not fire: the common case of a running mission.
std::string Guion(int reglas = NUM_REGLAS) {
    std::string t = ".FLAGS ( NUNCA HECHO ) .REGLAS (";
    for (int i = 0; i < reglas; ++i)
        t += " [ .NOMBRE " + Codigo(i, reglas) + " .CONDICIONES ( ( CondEvento [ .EVENTO " + Codigo(i, reglas) +
             " .CUANDOCOMPROBAR SIEMPRE ] ) ( CondFlagIntendencia [ .NOMBREFLAG NUNCA ] ) )"
             " .OPERACIONES ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG HECHO ] ) ) ]";
    return t + " )";
}

// What a mission's script has besides its rules: an objective, a group variable and a subscriber,
// each waiting for one of the codes sent.
std::string OtrasSecciones() {
    return " .INFOJUG [ .OBJETIVOS ( [ .NOMBRE OBJ .EVCON " + Codigo(14) + " ] ) ] .GRUPOS_SCRIPT [ "
           ".VARIABLES ( TDS_BOOL VISTO ) .VAR_EVENTOS ( ( " + Codigo(21) + " VISTO ) ) .LISTA_GRUPOS ( ) ]";
}

struct COyenteBench : CReceptorMensajes {
    int32_t oidos = 0;
    void RecibeMensaje(int32_t, void*) override { ++oidos; }
};

// The game's own screen in a mission hears none of its events.
struct CPantallaJuegoBench : ISecuenciasAplicacion {
    void AddEscuchasPantalla(CCodigosEscuchados&) const override {}
};

struct CEntorno {
    CGestorParser parser;
    CFicheroEtiquetas* doc = nullptr;
    CSeccionesScript guion;
    std::vector<uint32_t> eventos;
    COyenteBench oyente;

    explicit CEntorno(int reglas = NUM_REGLAS, int numEventos = NUM_EVENTOS, bool enMision = false) {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        InitTablasFactoria();
        parser.Init();
        const std::string texto = "[ " + Guion(reglas) + (enMision ? OtrasSecciones() : "") + " ]";
        doc = parser.ParseTexto(texto.c_str(), nullptr);
        if (!doc || guion.Load(doc->GetRaiz()) != 0) std::abort();
        if (enMision && (guion.LoadGrupos(doc->GetRaiz(), false) != 0 || !guion.GetGrupos().HayVarEventos() ||
                         !guion.GetObjetivos().HayEsperas() ||
                         guion.GetSuscriptores().Add(CodigoEvento(Codigo(28).c_str()),
                                                     CSuscriptoresEvento::TIPO_GRUPO, &oyente) != 0))
            std::abort();
        for (int i = 0; i < numEventos; ++i)
            eventos.push_back(CodigoEvento(Codigo(i * 7, reglas).c_str()));
        guion.Update();
        // What the script takes once, at its first event (the codes its other stages hear), is not
        // part of every tick.
        guion.Envia(eventos[0]);
        guion.Update();
    }
    ~CEntorno() {
        guion.Free();
        parser.Release(doc);
        plat::SetCapturaTraza(nullptr, nullptr);
    }
};

// Each tick, the script's and the reference's, is a call of its own, so that an instruction counter
// (callgrind's --toggle-collect) can take one tick apart from the set-up around it.
[[gnu::noinline]] void UnTickGuion(CEntorno& e) {
    for (uint32_t k : e.eventos)
        e.guion.Envia(k);
    e.guion.Update();
}

void Tick(benchmark::State& state, bool traza, int reglas = NUM_REGLAS, int eventos = NUM_EVENTOS) {
    CEntorno e(reglas, eventos);
    plat::SetTrazaActiva(traza);
    for (auto _ : state)
        UnTickGuion(e);
    plat::SetTrazaActiva(true);
    state.SetItemsProcessed(state.iterations());
}

void BM_TickGuion(benchmark::State& state) {
    Tick(state, false);
}
BENCHMARK(BM_TickGuion)->Unit(benchmark::kMicrosecond);

void BM_TickGuionConTraza(benchmark::State& state) {
    Tick(state, true);
}
BENCHMARK(BM_TickGuionConTraza)->Unit(benchmark::kMicrosecond);

// The demo mission, made once: its world, mission, interface and briefings are what the script's
// events reach.
bench::CMisionBench& Mision() {
    static bench::CMisionBench m(0, 1);
    return m;
}

void TickEnMision(benchmark::State& state, bool traza) {
    bench::CMisionBench& m = Mision();
    if (!m.lista || !GetMundo() || !g_pMision->GetInterfaz() || !g_pMision->GetBriefings()) {
        state.SkipWithError("the demo mission does not run");
        return;
    }
    CPantallaJuegoBench pantalla;
    ISecuenciasAplicacion* anterior = SecuenciasAplicacionInstaladas();
    SetSecuenciasAplicacion(&pantalla);
    {
        CEntorno e(NUM_REGLAS, NUM_EVENTOS, true);
        plat::SetTrazaActiva(traza);
        for (auto _ : state)
            UnTickGuion(e);
        plat::SetTrazaActiva(true);
        if (e.oyente.oidos == 0) state.SkipWithError("the subscriber heard nothing");
    }
    SetSecuenciasAplicacion(anterior);
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    state.SetItemsProcessed(state.iterations());
}

void BM_TickGuionEnMision(benchmark::State& state) {
    TickEnMision(state, false);
}
BENCHMARK(BM_TickGuionEnMision)->Unit(benchmark::kMicrosecond);

void BM_TickGuionEnMisionConTraza(benchmark::State& state) {
    TickEnMision(state, true);
}
BENCHMARK(BM_TickGuionEnMisionConTraza)->Unit(benchmark::kMicrosecond);

// The reference: one virtual call per rule step and per event.
struct CPaso {
    virtual ~CPaso() = default;
    virtual void Paso(uint32_t k) = 0;
};
struct CPasoCuenta : CPaso {
    uint32_t suma = 0;
    void Paso(uint32_t k) override { suma += k; }
};

[[gnu::noinline]] void UnTickReferencia(std::vector<std::unique_ptr<CPaso>>& reglas,
                                        const std::vector<uint32_t>& eventos) {
    for (size_t i = 0; i < eventos.size(); ++i)
        reglas[i % reglas.size()]->Paso(eventos[i]);
    for (auto& r : reglas)
        r->Paso(1);
    benchmark::ClobberMemory();
}

void BM_TickReferencia(benchmark::State& state) {
    std::vector<std::unique_ptr<CPaso>> reglas;
    for (int i = 0; i < NUM_REGLAS; ++i)
        reglas.push_back(std::make_unique<CPasoCuenta>());
    std::vector<uint32_t> eventos;
    for (int i = 0; i < NUM_EVENTOS; ++i)
        eventos.push_back(CodigoEvento(Codigo(i * 7).c_str()));
    for (auto _ : state)
        UnTickReferencia(reglas, eventos);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TickReferencia)->Unit(benchmark::kMicrosecond);

} // namespace

[[gnu::noinline]] void UnTickMiembros(std::vector<std::unique_ptr<CEjecutorMiembro>>& miembros,
                                      std::vector<int32_t>& esperas) {
    for (size_t i = 0; i < miembros.size(); ++i) {
        CEjecutorMiembro& m = *miembros[i];
        if (m.GetOrdenActual() == OS_ESPERAR_TIEMPO) {
            if (esperas[i] < 0) esperas[i] = m.GetArgEntero(0);
            if (--esperas[i] > 0) continue;
            esperas[i] = -1;
        }
        m.Step();
    }
    benchmark::ClobberMemory();
}

// 100 members, each with its own runner on one shared definition: a loop of a count, a wait of two
// ticks and a turn. The owner's share of a tick is what a soldier does for his runner: a wait counts
// down and steps on at its end, a turn ends in its tick.
void BM_TickMiembros(benchmark::State& state) {
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    plat::SetTrazaActiva(false);
    CGestorParser parser;
    parser.Init();
    CGestorParser* anterior = g_pGestorParser;
    g_pGestorParser = &parser;
    CFicheroEtiquetas* doc = parser.ParseTexto(
        "[ .NOMBRE RONDA .SIMPLE 0 .VARIABLES ( TDS_NUMERO N ) .ORDENES ( ! : INICIO ! ADDVAR $N 1 "
        "! ESPERAR_TIEMPO 2 ! SET_ANGULO 90 ! GOTO INICIO ! FIN ) ]",
        nullptr);
    CDefinicionScript def;
    if (!doc || def.Load(nullptr, doc->GetRaiz(), 0) != 0) std::abort();
    std::vector<std::unique_ptr<CEjecutorMiembro>> miembros;
    std::vector<int32_t> esperas(NUM_MIEMBROS, -1);
    CEstadoEjecutor estado;
    for (int i = 0; i < NUM_MIEMBROS; ++i) {
        miembros.push_back(std::make_unique<CEjecutorMiembro>());
        miembros.back()->Init();
        CLanzamientoScript l;
        l.definicion = &def;
        miembros.back()->Start(l, &estado);
    }
    for (auto _ : state)
        UnTickMiembros(miembros, esperas);
    miembros.clear();
    def.Free();
    parser.Release(doc);
    g_pGestorParser = anterior;
    plat::SetTrazaActiva(true);
    plat::SetCapturaTraza(nullptr, nullptr);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TickMiembros)->Unit(benchmark::kMicrosecond);

// The reference: 100 rules of the rule script, each hearing one of the tick's 100 events.
void BM_TickReglasMiembros(benchmark::State& state) {
    Tick(state, false, NUM_MIEMBROS, NUM_MIEMBROS);
}
BENCHMARK(BM_TickReglasMiembros)->Unit(benchmark::kMicrosecond);
