// A whole 800 x 600 frame of the demo scenario loaded from its files: its tile background with the water
// overlay, 50 units, 5 posed demo cubes and rain, in software (drawables in memory laid over the device's
// tiles and rain) and all through the device, beside the copy of one frame of pixels as the reference.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Plataforma/D3D/Software/Rasterizador.h"
#include "tools/EscenarioDemo.h"

namespace {

constexpr int kAncho = 800, kAlto = 600, kUnidades = 50, kModelos = 5;

void Frame(benchmark::State& state, bool dispositivo, bool lluvia = true) {
    CDispositivoEscenaDemo entorno(dispositivo, kAncho, kAlto);
    if (!entorno.IsCreado()) {
        state.SkipWithError("no device");
        return;
    }
    CEscenaDemo escena;
    CBufferMemoria16 buffer;
    if (escena.Carga(ZELMAR_DEMO_DIR, kAncho, kAlto) != 0 || buffer.Create(kAncho, kAlto) != 0 ||
        escena.AddCubos(kModelos) != 0 || (lluvia && !escena.AddLluvia())) {
        state.SkipWithError("the demo scenario cannot be loaded (build the demo target)");
        return;
    }
    // The scene's own four units and the cubes count among the drawables.
    escena.AddUnidades(kUnidades - 4);
    std::vector<uint16_t> px;
    for (auto _ : state) {
        escena.escenario.Update();
        DibujaFotogramaDemo(escena, entorno.Get(), buffer, 0, px);
        benchmark::DoNotOptimize(px.data());
    }
    state.counters["dibujables"] = double(escena.dibujables.size());
}

void BM_FrameCompletoSoftware(benchmark::State& state) {
    Frame(state, false);
}
BENCHMARK(BM_FrameCompletoSoftware)->Unit(benchmark::kMillisecond);

// The same frame without its rain: the rain layer covers the whole view through the device.
void BM_FrameSoftwareSinLluvia(benchmark::State& state) {
    Frame(state, false, false);
}
BENCHMARK(BM_FrameSoftwareSinLluvia)->Unit(benchmark::kMillisecond);

// The software frame drawn on the calling thread alone: the frame's own work, without the wait for band
// workers that a busy machine stretches.
void BM_FrameSoftwareUnHilo(benchmark::State& state) {
    d3d::SetBandas(1);
    Frame(state, false);
    d3d::SetBandas(0);
}
BENCHMARK(BM_FrameSoftwareUnHilo)->Unit(benchmark::kMillisecond);

void BM_FrameCompletoDispositivo(benchmark::State& state) {
    Frame(state, true);
}
BENCHMARK(BM_FrameCompletoDispositivo)->Unit(benchmark::kMillisecond);

// Reference: copying one 800 x 600 RGB565 frame.
void BM_ReferenciaMemcpyFrame(benchmark::State& state) {
    std::vector<uint16_t> a(size_t(kAncho) * kAlto, 0x1234), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReferenciaMemcpyFrame)->Unit(benchmark::kMillisecond);

} // namespace
