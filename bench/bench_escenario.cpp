// One 800 x 600 picture frame of the demo scenario (loaded from its files, tiles streamed from its
// background) with 50 units, in software (units drawn in memory and laid over the device's tiles) and all
// through the device, beside the copy of one frame of pixels as the reference.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Plataforma/D3D/Direct3D.h"
#include "tools/EscenarioDemo.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

namespace {

constexpr int kAncho = 800, kAlto = 600, kUnidades = 50;

void Fotograma(benchmark::State& state, bool dispositivo, uint32_t opciones = 0) {
    CDispositivoEscenaDemo entorno(dispositivo, kAncho, kAlto);
    CDispositivoD3D* disp = &entorno.Get();
    if (!entorno.IsCreado()) {
        state.SkipWithError("no device");
    } else {
        CEscenaDemo escena;
        CBufferMemoria16 buffer;
        if (escena.Carga(ZELMAR_DEMO_DIR, kAncho, kAlto) != 0 || buffer.Create(kAncho, kAlto) != 0) {
            state.SkipWithError("the demo scenario cannot be loaded (build the demo target)");
        } else {
            escena.AddUnidades(kUnidades - 4);
            std::vector<uint16_t> px;
            for (auto _ : state) {
                DibujaFotogramaDemo(escena, *disp, buffer, opciones, px);
                benchmark::DoNotOptimize(px.data());
            }
            state.counters["dibujables"] = double(escena.dibujables.size());
        }
    }
}

void BM_FotogramaSoftware(benchmark::State& state) {
    Fotograma(state, false);
}
BENCHMARK(BM_FotogramaSoftware)->Unit(benchmark::kMillisecond);

// The same frame without its background: what the units and the scenery masks cost in software.
void BM_FotogramaSoftwareSinFondo(benchmark::State& state) {
    Fotograma(state, false, COpcionesDibujo::SIN_FONDO);
}
BENCHMARK(BM_FotogramaSoftwareSinFondo)->Unit(benchmark::kMillisecond);

void BM_FotogramaDispositivo(benchmark::State& state) {
    Fotograma(state, true);
}
BENCHMARK(BM_FotogramaDispositivo)->Unit(benchmark::kMillisecond);

// Reference: copying one 800 x 600 RGB565 frame.
void BM_ReferenciaMemcpyFotograma(benchmark::State& state) {
    std::vector<uint16_t> a(size_t(kAncho) * kAlto, 0x1234), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReferenciaMemcpyFotograma)->Unit(benchmark::kMillisecond);

} // namespace
