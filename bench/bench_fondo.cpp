// One background tile decoded (64 colour blocks into RGB565 and both coded height layers with their
// row summaries), in time per tile, beside a plain memcpy of the same tile bytes. Goal: under 20 us.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "EngineGrafico/Fondo/CMosaicoFondo.h"
#include "EngineGrafico/Fondo/CTablasColorMosaico.h"
#include "tools/EscritorFCDE.h"

namespace {

struct Datos {
    std::vector<uint8_t> tesela;
    CTablasColorMosaico colores;
    std::vector<uint16_t> pixels = std::vector<uint16_t>(64 * 64);
    std::vector<uint16_t> alturas = std::vector<uint16_t>(ALTURAS_RANURA);
    std::vector<uint8_t> copia = std::vector<uint8_t>(BYTES_TESELA);
    Datos() {
        const fcde::Imagen im = fcde::Generada(256, 256);
        tesela = fcde::Tesela(im, 1, 1, nullptr); // crosses the nearer block: both layers coded apart
        tesela.resize(BYTES_TESELA, 0);
        uint8_t niveles[320];
        fcde::Niveles(niveles);
        colores.Build(niveles, nullptr);
    }
};
Datos& GetDatos() {
    static Datos d;
    return d;
}

void DecodeColores(Datos& d) {
    const uint16_t* codebook = d.colores.GetTabla(0);
    for (uint32_t k = 0; k < 64; ++k)
        DecodeBloque(codebook, d.pixels.data() + (k / 8) * 8 * 64 + (k % 8) * 8, 128,
                     d.tesela.data() + TESELA_BLOQUES + BYTES_BLOQUE_COLOR * k);
}

void BM_DecodificaTesela(benchmark::State& state) {
    Datos& d = GetDatos();
    for (auto _ : state) {
        DecodeColores(d);
        DecodeAlturas(d.tesela.data(), BYTES_TESELA, d.alturas.data());
        benchmark::DoNotOptimize(d.pixels.data());
        benchmark::DoNotOptimize(d.alturas.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_DecodificaTesela)->Unit(benchmark::kMicrosecond);

void BM_ColoresTesela(benchmark::State& state) {
    Datos& d = GetDatos();
    for (auto _ : state) {
        DecodeColores(d);
        benchmark::DoNotOptimize(d.pixels.data());
    }
}
BENCHMARK(BM_ColoresTesela)->Unit(benchmark::kMicrosecond);

// The reference: the tile's bytes copied once.
void BM_CopiaTesela(benchmark::State& state) {
    Datos& d = GetDatos();
    for (auto _ : state) {
        memcpy(d.copia.data(), d.tesela.data(), BYTES_TESELA);
        benchmark::DoNotOptimize(d.copia.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopiaTesela)->Unit(benchmark::kMicrosecond);

} // namespace
