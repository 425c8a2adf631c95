// The movement manager's tick with its engine's for 200 units each walking a searched path, beside the
// same number of empty virtual calls as the reference (goal: under 1 ms a tick for the 200).
#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "tests/Juego/Movimiento/MotorRecto.h"
#include "tools/MapasCaminos.h"

#include "ReferenciaLlamadas.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kUnidades = 200;
constexpr int kLado = 30; // an open grid of 30 x 30 cells of 100 units

// The units walk searched paths across an open generated map; a unit whose program ended gets a
// new target outside the timed part.
struct Tropa {
    CArrayEscenarios escenarios;
    std::vector<CSector*> transitables;
    mapas::CAzar azar{7};
    std::vector<std::unique_ptr<CBicho>> bichos;
    std::vector<std::unique_ptr<CGestorMovimiento>> gestores;
    std::vector<MotorRecto*> motores;

    Tropa() {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        CEscenario* e = new CEscenario[1];
        escenarios.Set(e, 1);
        mapas::CargaEn(mapas::Abierto(kLado, kLado, 9), *e);
        for (uint32_t i = 0; i < e->numPrincipal; ++i)
            if (e->GetSectorPorIndice(i)->HasFlags(FlagSector::TRANSITABLE))
                transitables.push_back(e->GetSectorPorIndice(i));
        CBuscadorCaminos::Init(2 * kLado * kLado);
        InitPathTools(450);
        for (int i = 0; i < kUnidades; i++) {
            auto b = std::make_unique<CBicho>();
            CSector* s = Azar();
            float p[3];
            mapas::CParMapas::Centro(s, p);
            b->SetPosicion(p, s, 0);
            auto* m = new MotorRecto(b.get(), 10.0f);
            b->SetMotor(m);
            auto g = std::make_unique<CGestorMovimiento>();
            g->Init(nullptr);
            g->SetBicho(b.get());
            motores.push_back(m);
            bichos.push_back(std::move(b));
            gestores.push_back(std::move(g));
            Pide(i);
        }
    }
    ~Tropa() {
        gestores.clear();
        bichos.clear();
        FreePathTools();
        plat::SetCapturaTraza(nullptr, nullptr);
    }
    CSector* Azar() { return transitables[azar.Next() % transitables.size()]; }
    // A walk to another cell; a few tries, as a target may lie beyond a wall ring.
    void Pide(int i) {
        for (int intento = 0; intento < 20; ++intento) {
            CSector* s = Azar();
            float destino[3];
            mapas::CParMapas::Centro(s, destino);
            if (s != bichos[size_t(i)]->GetSector() &&
                gestores[size_t(i)]->RunIrAPosicion(destino, s, 0.0f, 0, 0, 0, TMOV_MANEJABLE, 0) == 0)
                return;
        }
    }
};

void BM_TickGestorYMotor(benchmark::State& estado) {
    Tropa tropa;
    int64_t enMarcha = 0, nuevos = 0;
    for (auto _ : estado) {
        for (int i = 0; i < kUnidades; i++) {
            tropa.motores[size_t(i)]->Update();
            tropa.gestores[size_t(i)]->Update();
        }
        benchmark::ClobberMemory();
        estado.PauseTiming();
        for (int i = 0; i < kUnidades; i++) {
            if (tropa.gestores[size_t(i)]->GetEstado() == GESTOR_EN_MARCHA) {
                ++enMarcha;
            } else {
                tropa.Pide(i);
                ++nuevos;
            }
        }
        estado.ResumeTiming();
    }
    const double ticks = double(estado.iterations()) * kUnidades;
    estado.counters["en_marcha"] = double(enMarcha) / ticks;
    estado.counters["programas_nuevos_por_tick"] = double(nuevos) / double(estado.iterations());
}
BENCHMARK(BM_TickGestorYMotor)->Unit(benchmark::kMicrosecond);

// The reference: two empty virtual calls per unit, as many as the engine and manager ticks above.
void BM_ReferenciaLlamadasVacias(benchmark::State& estado) {
    ReferenciaLlamadasVacias(estado, 2 * kUnidades);
}
BENCHMARK(BM_ReferenciaLlamadasVacias)->Unit(benchmark::kMicrosecond);

} // namespace
