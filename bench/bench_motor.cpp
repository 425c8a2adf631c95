// Engine steps per tick for 200 units: object engines that keep turning, and idle base engines (the
// per-tick upkeep every engine pays), each beside the same number of empty virtual calls.
#include "Juego/Motores/MotorObjeto.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
constexpr int NUM_UNIDADES = 200;

// One walkable sector under every unit.
class CMundoBanco : public CServiciosMundo {
public:
    int sector = 0;
    CSector* Sector() { return reinterpret_cast<CSector*>(&sector); }
    uint32_t GetFlagsSector(const CSector*) override { return 1; }
};

template <class TMotor> struct CEscena {
    CMundoBanco mundo;
    std::vector<std::unique_ptr<CBicho>> unidades;
    std::vector<std::unique_ptr<TMotor>> motores;
    CEscena() {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        SetServiciosMundo(&mundo);
        const float origen[3] = {0, 0, 0};
        for (int i = 0; i < NUM_UNIDADES; i++) {
            auto u = std::make_unique<CBicho>();
            u->SetPosicion(origen, mundo.Sector(), 0);
            auto m = std::make_unique<TMotor>();
            m->Init(nullptr, u.get());
            m->Resincroniza();
            unidades.push_back(std::move(u));
            motores.push_back(std::move(m));
        }
    }
    ~CEscena() {
        SetServiciosMundo(nullptr);
        plat::SetCapturaTraza(nullptr, nullptr);
    }
};

void BM_TickMotoresObjetoGirando(benchmark::State& estado) {
    CEscena<MotorObjeto> escena;
    uint32_t rumbo = 0;
    for (auto _ : estado) {
        for (auto& m : escena.motores) {
            // A new half-turn aim whenever the last one is reached: every engine always turns.
            if (m->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) m->GirarA(rumbo += 0x7F000000u);
            m->Update();
        }
    }
    estado.SetItemsProcessed(int64_t(estado.iterations()) * NUM_UNIDADES);
}
BENCHMARK(BM_TickMotoresObjetoGirando);

void BM_TickMotoresBase(benchmark::State& estado) {
    CEscena<CMotor> escena;
    for (auto _ : estado)
        for (auto& m : escena.motores)
            m->Update();
    estado.SetItemsProcessed(int64_t(estado.iterations()) * NUM_UNIDADES);
}
BENCHMARK(BM_TickMotoresBase);

// Reference: the same number of empty virtual calls.
struct CVacio {
    virtual ~CVacio() = default;
    virtual void Update() {}
};
struct CVacioDerivado : CVacio {
    void Update() override { benchmark::ClobberMemory(); }
};
void BM_ReferenciaLlamadasVirtualesVacias(benchmark::State& estado) {
    std::vector<std::unique_ptr<CVacio>> v;
    for (int i = 0; i < NUM_UNIDADES; i++)
        v.push_back(std::make_unique<CVacioDerivado>());
    for (auto _ : estado)
        for (auto& x : v)
            x->Update();
    estado.SetItemsProcessed(int64_t(estado.iterations()) * NUM_UNIDADES);
}
BENCHMARK(BM_ReferenciaLlamadasVirtualesVacias);
} // namespace
