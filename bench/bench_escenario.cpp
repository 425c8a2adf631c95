// One 800 x 600 picture frame of the built-in scenario with 50 units, in software and through the device,
// beside the copy of one frame of pixels as the reference.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Main/Configuracion/CConfiguracionJuego.h"
#include "Plataforma/D3D/Direct3D.h"
#include "tools/EscenarioSintetico.h"

namespace {

constexpr int kAncho = 800, kAlto = 600, kUnidades = 50;

void AnadeUnidades(CEscenaSintetica& e) {
    for (int i = 0; i < kUnidades; ++i)
        e.AddCilindro(i % 2 ? 0 : 4, {-140.0f + float((i * 37) % 280), -80.0f + float((i * 53) % 200), 0.0f},
                      uint16_t(0x1234 * (i + 1)), 6);
}

void BM_FotogramaSoftware(benchmark::State& state) {
    CConfiguracionJuego config;
    g_pConfiguracionJuego = &config;
    CSuperficieDibujo::SetAceleracion2D(false);
    CEscenaSintetica escena;
    escena.Crea(kAncho, kAlto);
    AnadeUnidades(escena);
    CBufferMemoria16 buffer;
    buffer.Create(kAncho, kAlto);
    CSuperficieDibujo s;
    s.SetBuffer(&buffer);
    for (auto _ : state) {
        escena.renderer->PrepararFrame(0);
        escena.renderer->Draw(&s, 1, nullptr);
        benchmark::ClobberMemory();
    }
    g_pConfiguracionJuego = nullptr;
}
BENCHMARK(BM_FotogramaSoftware)->Unit(benchmark::kMillisecond);

void BM_FotogramaDispositivo(benchmark::State& state) {
    CConfiguracionJuego config;
    config.m_bAceleracionHardware = 1;
    g_pConfiguracionJuego = &config;
    CSuperficieDibujo::SetAceleracion2D(true);
    d3d::CConfiguracionAdaptador adaptador;
    d3d::SetConfiguracionAdaptador(adaptador);
    RegistraDibujo2D();
    auto* disp = new CDispositivoD3D();
    g_pDispositivoD3D = disp;
    if (disp->Create(CDescModoVideo{kAncho, kAlto, 16, 0}, nullptr) != 0) {
        state.SkipWithError("no device");
        return;
    }
    {
        CEscenaSintetica escena;
        escena.Crea(kAncho, kAlto);
        AnadeUnidades(escena);
        CBufferMemoria16 ventana;
        ventana.Create(kAncho, kAlto);
        CSuperficieDibujo s;
        s.SetBuffer(&ventana);
        for (auto _ : state) {
            disp->SetRenderTarget(-1);
            disp->SetViewport({0, 0, kAncho, kAlto}, 0.0f, 1.0f);
            disp->BeginFrame();
            disp->BeginScene();
            escena.renderer->PrepararFrame(0);
            escena.renderer->Draw(&s, 1, nullptr);
            disp->EndScene();
            disp->EndFrame();
            disp->Present();
        }
    }
    delete disp;
    g_pDispositivoD3D = nullptr;
    g_pConfiguracionJuego = nullptr;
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
