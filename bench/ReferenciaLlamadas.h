// The reference of the per-tick benchmarks: as many empty virtual calls as the ticks they time make.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

struct CLlamadaVacia {
    virtual ~CLlamadaVacia() = default;
    virtual void Update() { benchmark::ClobberMemory(); }
};

inline void ReferenciaLlamadasVacias(benchmark::State& estado, int llamadas) {
    std::vector<std::unique_ptr<CLlamadaVacia>> objetos;
    for (int i = 0; i < llamadas; i++)
        objetos.push_back(std::make_unique<CLlamadaVacia>());
    for (auto _ : estado)
        for (auto& o : objetos)
            o->Update();
}
