// The movement manager's tick with its engine's for 200 units each walking a program, beside the same
// number of empty virtual calls as the reference (goal: under 1 ms a tick for the 200).
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "tests/Juego/Movimiento/MotorRecto.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kUnidades = 200;

struct Tropa {
    std::vector<std::unique_ptr<CBicho>> bichos;
    std::vector<std::unique_ptr<CGestorMovimiento>> gestores;
    std::vector<MotorRecto*> motores;

    Tropa() {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        InitPathTools(450);
        for (int i = 0; i < kUnidades; i++) {
            auto b = std::make_unique<CBicho>();
            auto* m = new MotorRecto(b.get(), 0.001f);
            b->SetMotor(m);
            auto g = std::make_unique<CGestorMovimiento>();
            g->Init(nullptr);
            g->SetBicho(b.get());
            const float destino[3] = {1.0e6f, float(i), 0.0f};
            g->RunIrAPosicion(destino, nullptr, 0.0f, 0, 0, 0, 0, 0);
            motores.push_back(m);
            bichos.push_back(std::move(b));
            gestores.push_back(std::move(g));
        }
    }
    ~Tropa() {
        gestores.clear();
        bichos.clear();
        FreePathTools();
        plat::SetCapturaTraza(nullptr, nullptr);
    }
};

void BM_TickGestorYMotor(benchmark::State& estado) {
    Tropa tropa;
    for (auto _ : estado) {
        for (int i = 0; i < kUnidades; i++) {
            tropa.motores[size_t(i)]->Update();
            tropa.gestores[size_t(i)]->Update();
        }
        benchmark::ClobberMemory();
    }
    estado.counters["en_marcha"] = double(tropa.gestores[0]->GetEstado() == GESTOR_EN_MARCHA);
}
BENCHMARK(BM_TickGestorYMotor)->Unit(benchmark::kMicrosecond);

struct Vacio {
    virtual ~Vacio() = default;
    virtual void Update() {}
};
struct VacioDerivado : Vacio {
    void Update() override { benchmark::ClobberMemory(); }
};

// The reference: two empty virtual calls per unit, as many as the engine and manager ticks above.
void BM_ReferenciaLlamadasVacias(benchmark::State& estado) {
    std::vector<std::unique_ptr<Vacio>> objetos;
    for (int i = 0; i < 2 * kUnidades; i++)
        objetos.push_back(std::make_unique<VacioDerivado>());
    for (auto _ : estado)
        for (auto& o : objetos)
            o->Update();
}
BENCHMARK(BM_ReferenciaLlamadasVacias)->Unit(benchmark::kMicrosecond);

} // namespace
