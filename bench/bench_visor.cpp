// The world viewer's per-frame step with six views on the screen (layout 9): every view steps its camera
// and picks under the mouse, which moves every frame so that no pick is reused; beside its reference, the
// renderer's own frame of one of those views drawn in software through the device.
#include "EntornoBenchMision.h"

#include <benchmark/benchmark.h>

namespace {

using bench::CMisionBench;
using bench::kAlto;
using bench::kAncho;

CMisionBench& Bench() {
    static CMisionBench b(9, 6);
    return b;
}

void BM_PasoVisorSeisVistas(benchmark::State& state) {
    CMisionBench& b = Bench();
    if (!b.lista) {
        state.SkipWithError("the demo mission or its viewer did not load");
        return;
    }
    CVisorMundo* visor = b.Visor();
    int32_t i = 0;
    for (auto _ : state) {
        // Over a different view and point each frame: every view's pick is computed anew.
        b.raton.x = 20 + (i * 37) % (kAncho - 40);
        b.raton.y = 20 + (i * 53) % (kAlto - 40);
        ++i;
        visor->Update();
        benchmark::DoNotOptimize(visor->GetSeleccion(nullptr, nullptr));
    }
    state.SetLabel("six views: step, camera and pick");
}
BENCHMARK(BM_PasoVisorSeisVistas)->Unit(benchmark::kMicrosecond);

void BM_FotogramaRenderer(benchmark::State& state) {
    CMisionBench& b = Bench();
    if (!b.lista) {
        state.SkipWithError("the demo mission or its viewer did not load");
        return;
    }
    CElementoGrafico* r = b.Visor()->GetVista(0)->GetRenderer();
    for (auto _ : state) {
        DibujaFotograma(*r, b.dispositivo->Get(), b.buffer, 0, b.px);
        benchmark::DoNotOptimize(b.px.data());
    }
    state.SetLabel("reference: one view's renderer frame");
}
BENCHMARK(BM_FotogramaRenderer)->Unit(benchmark::kMicrosecond);

} // namespace
