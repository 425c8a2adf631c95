// 2,000 live particles stepped, placed and drawn as squares on the software path into an 800 x 600 target,
// beside the reference: the same 2,000 squares filled at fixed places (no step, no projection).
#include <benchmark/benchmark.h>

#include "EngineGrafico/Efectos/CFuenteParticulas.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "utils/CAleatorio.h"

#include <climits>

namespace {

constexpr int kAncho = 800, kAlto = 600, kParticulas = 2000;

void BM_Particulas(benchmark::State& state) {
    CBufferMemoria16 buffer;
    buffer.Create(kAncho, kAlto);
    CSuperficieDibujo s;
    s.SetBuffer(&buffer);
    CProyeccionCamara proyeccion;
    const float origen[3] = {0, 0, 0};
    proyeccion.Init2D(0, 0, origen);
    ParametrosParticulas p;
    p.origen[0] = 400;
    p.origen[1] = 300;
    // Around the origin (400, 300) this radius spans 150 to 650 in x and 50 to 550 in y, within
    // the numbers of the 800 x 600 target.
    p.radioDisco = 250;
    p.tamPool = kParticulas;
    // As many per step as the pool holds, so the one untimed Paso before the loop can fill it.
    p.porTick = kParticulas;
    p.dispersion[0] = p.dispersion[1] = 2.0f;
    p.vida = 30000;
    p.tamNacer = p.tamMorir = 3.0f;
    p.colorInicial[0] = 255;
    p.colorFinal[1] = 255;
    p.flagsAspecto = ParametrosParticulas::COLOR_LINEAL | ParametrosParticulas::ADITIVO;
    CFuenteParticulas fuente;
    fuente.SetParametros(&p);
    fuente.emitiendo = 1;
    CAleatorio azar;
    azar.Set("BENCH");
    fuente.Paso(azar);
    for (auto _ : state) {
        fuente.Paso(azar);
        // Starts inverted, minimum at the largest value and maximum at the smallest, so that any
        // real extent replaces it; set again each iteration so that no frame inherits the last
        // one's.
        int32_t rect[4] = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        fuente.CalculaAspecto(0, &proyeccion, rect);
        fuente.DibujaSoftware(0, &s);
        benchmark::DoNotOptimize(rect[0]);
    }
    // Read after the loop, so a run whose population fell below 2,000 shows in the results.
    state.counters["vivas"] = double(fuente.CuentaVivas());
}
BENCHMARK(BM_Particulas)->Unit(benchmark::kMicrosecond);

void BM_ReferenciaCuadros(benchmark::State& state) {
    CBufferMemoria16 buffer;
    buffer.Create(kAncho, kAlto);
    CSuperficieDibujo s;
    s.SetBuffer(&buffer);
    CAleatorio azar;
    azar.Set("BENCH");
    std::vector<CRectangulo> cuadros;
    // Drawn before the timed loop, so only the fills are measured. The modulo keeps x at most 796
    // and y at most 596, so a 3-pixel square ends by 799 and 599, inside the target.
    for (int i = 0; i < kParticulas; ++i)
        cuadros.push_back({int32_t(azar.Next() % (kAncho - 3)), int32_t(azar.Next() % (kAlto - 3)), 3, 3});
    for (auto _ : state)
        for (const CRectangulo& r : cuadros)
            s.FillRect(r, 0xF800u, 5);
}
BENCHMARK(BM_ReferenciaCuadros)->Unit(benchmark::kMicrosecond);

} // namespace
