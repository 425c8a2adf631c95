// One tick of the mission script with 500 rules and 1,000 events, beside its reference: the same
// number of rule steps and event deliveries made as one virtual call each over plain arrays (what the
// script adds is its delivery order, the listeners' index, the conditions' timing and the rules' count).
// The tick runs with the trace channel off, as the goal is stated, and with it on (each event's line
// formatted and handed to a capture that drops it).
#include "Juego/Intendencia/CSeccionesScript.h"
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

std::string Codigo(int i) {
    char c[8];
    std::snprintf(c, sizeof(c), "R%03d", i % NUM_REGLAS);
    return c;
}

// Each rule hears its own event and tests a flag that stays clear, so it counts, evaluates and does
// not fire: the common case of a running mission.
std::string Guion() {
    std::string t = ".FLAGS ( NUNCA HECHO ) .REGLAS (";
    for (int i = 0; i < NUM_REGLAS; ++i)
        t += " [ .NOMBRE " + Codigo(i) + " .CONDICIONES ( ( CondEvento [ .EVENTO " + Codigo(i) +
             " .CUANDOCOMPROBAR SIEMPRE ] ) ( CondFlagIntendencia [ .NOMBREFLAG NUNCA ] ) )"
             " .OPERACIONES ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG HECHO ] ) ) ]";
    return t + " )";
}

struct CEntorno {
    CGestorParser parser;
    CFicheroEtiquetas* doc = nullptr;
    CSeccionesScript guion;
    std::vector<uint32_t> eventos;

    CEntorno() {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        InitTablasFactoria();
        parser.Init();
        const std::string texto = "[ " + Guion() + " ]";
        doc = parser.ParseTexto(texto.c_str(), nullptr);
        if (!doc || guion.Load(doc->GetRaiz()) != 0) std::abort();
        for (int i = 0; i < NUM_EVENTOS; ++i)
            eventos.push_back(CodigoEvento(Codigo(i * 7).c_str()));
        guion.Update();
    }
    ~CEntorno() {
        guion.Free();
        parser.Release(doc);
        plat::SetCapturaTraza(nullptr, nullptr);
    }
};

void Tick(benchmark::State& state, bool traza) {
    CEntorno e;
    plat::SetTrazaActiva(traza);
    for (auto _ : state) {
        for (uint32_t k : e.eventos)
            e.guion.Envia(k);
        e.guion.Update();
    }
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

// The reference: one virtual call per rule step and per event.
struct CPaso {
    virtual ~CPaso() = default;
    virtual void Paso(uint32_t k) = 0;
};
struct CPasoCuenta : CPaso {
    uint32_t suma = 0;
    void Paso(uint32_t k) override { suma += k; }
};

void BM_TickReferencia(benchmark::State& state) {
    std::vector<std::unique_ptr<CPaso>> reglas;
    for (int i = 0; i < NUM_REGLAS; ++i)
        reglas.push_back(std::make_unique<CPasoCuenta>());
    std::vector<uint32_t> eventos;
    for (int i = 0; i < NUM_EVENTOS; ++i)
        eventos.push_back(CodigoEvento(Codigo(i * 7).c_str()));
    for (auto _ : state) {
        for (size_t i = 0; i < eventos.size(); ++i)
            reglas[i % reglas.size()]->Paso(eventos[i]);
        for (auto& r : reglas)
            r->Paso(1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TickReferencia)->Unit(benchmark::kMicrosecond);

} // namespace
