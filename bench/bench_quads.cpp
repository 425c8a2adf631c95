// Textured quads per second through the 3D devices at 800 x 600 (the 2D picture path: atlas upload once a
// frame, then block 30 sprites), beside the software row routines drawing the same picture. Argument `gl`:
// 0 the software device, 1 the GPU device on a headless EGL context (skipped where none can be made).
// Timed in wall time, which is what a frame costs: the GPU device's work partly runs on the GL
// implementation's own threads, outside the calling thread's CPU time (the CPU column). The last frame is
// read back, so work still queued when the loop ends is inside the measure.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "Plataforma/D3D/Direct3D.h"
#include "Plataforma/D3D/GL/DispositivoGL.h"
#include "utils/LittleEndian.h"

namespace {

constexpr int kAncho = 800, kAlto = 600, kLadoImagen = 32;

// A 32 x 32 picture: each row a transparent run, a translucent run, an opaque run and a translucent run.
struct CImagenPrueba {
    CPaleta paleta;
    CImagenRLE imagen;
    CImagenPrueba() {
        paleta.Create(16, 1);
        for (int i = 0; i < 48; i++)
            paleta.GetColores()[i] = uint8_t(i * 5);
        paleta.BuildRampa(g_FormatoRGB565, 1, 1, 1, 0, 0, -1);
        std::vector<uint8_t> fila = {4, 4, 1, 2, 3, 4, 20};
        for (int i = 0; i < 20; i++)
            fila.push_back(uint8_t(i & 15));
        fila.insert(fila.end(), {4, 5, 6, 7, 8});
        imagen.Create(kLadoImagen, kLadoImagen, uint32_t(fila.size()));
        for (int r = 0; r < kLadoImagen; r++)
            le::Store32(imagen.GetBloque() + 4 * r, 0); // rows share their data
        std::memcpy(imagen.GetBloque() + 4 * kLadoImagen, fila.data(), fila.size());
        imagen.ValidaFilas(16);
        imagen.SetPaleta(&paleta);
    }
};

void BM_QuadsDispositivo(benchmark::State& state) {
    const int quads = int(state.range(0));
    const bool gpu = state.range(1) != 0;
    d3d::CConfiguracionAdaptador config;
    config.gpuSinVentana = gpu;
    d3d::SetConfiguracionAdaptador(config);
    RegistraDibujo2D();
    CDispositivoD3D disp;
    g_pDispositivoD3D = &disp;
    const bool creado = disp.Create(CDescModoVideo{kAncho, kAlto, 16, 0}, nullptr) == 0;
    d3d::ResetConfiguracionAdaptador();
    if (!creado || disp.GetDispositivo()->GetTipo() !=
                       (gpu ? d3d::TipoDispositivo::GL : d3d::TipoDispositivo::SOFTWARE)) {
        if (creado) disp.Destroy();
        g_pDispositivoD3D = nullptr;
        state.SkipWithError(gpu ? "no OpenGL 3.3 context for the GPU device" : "no device");
        return;
    }
    CImagenPrueba p;
    CBufferMemoria16 ventana;
    ventana.Create(kAncho, kAlto);
    CSuperficieDibujo superficie;
    superficie.SetBuffer(&ventana);
    const auto* gl = dynamic_cast<const d3d::CDispositivoGL*>(disp.GetDispositivo());
    const uint64_t subidosAntes = gl ? gl->GetBytesSubidos() : 0;
    benchmark::IterationCount frame = 0;
    for (auto _ : state) {
        disp.BeginFrame();
        disp.BeginScene();
        CPlazaAtlas plaza;
        UploadImagenAtlas(&p.imagen, &plaza);
        disp.ApplyEstado(30);
        for (int i = 0; i < quads; i++)
            DrawSprite(superficie, plaza, plaza.pagina->m_slotTextura,
                       float((i * 37) % (kAncho - kLadoImagen)), float((i * 53) % (kAlto - kLadoImagen)), 1,
                       1, 1, 0xFFFFFFFF);
        disp.EndScene();
        disp.EndFrame();
        if (++frame == state.max_iterations) {
            disp.Present();
            benchmark::DoNotOptimize(disp.GetDispositivo()->GetCaptura().GetPixel(0, 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * quads);
    state.SetLabel(gpu ? "GPU device" : "software device");
    // Texel bytes sent to GL a frame: the picture is the same every frame, so after the first none should be.
    if (gl)
        state.counters["subido_por_frame"] = benchmark::Counter(double(gl->GetBytesSubidos() - subidosAntes),
                                                                benchmark::Counter::kAvgIterations);
    disp.Destroy();
    g_pDispositivoD3D = nullptr;
    CDispositivoD3D::SetCliente(CLIENTE_ATLAS, nullptr);
}
BENCHMARK(BM_QuadsDispositivo)->ArgNames({"quads", "gl"})->ArgsProduct({{100, 1000}, {0, 1}})->UseRealTime();

void BM_QuadsSoftware(benchmark::State& state) {
    const int quads = int(state.range(0));
    CImagenPrueba p;
    std::vector<uint16_t> pantalla(size_t(kAncho) * kAlto, 0x1234);
    RutinaFila rutina = p.imagen.GetRutinaFila(MODO_NORMAL, 0, 0, false, false);
    for (auto _ : state) {
        for (int i = 0; i < quads; i++) {
            int x = (i * 37) % (kAncho - kLadoImagen), y = (i * 53) % (kAlto - kLadoImagen);
            for (int f = 0; f < kLadoImagen; f++)
                rutina(&p.imagen, f, &pantalla[size_t(y + f) * kAncho + x], kLadoImagen, 0, 0,
                       p.paleta.GetRampa16(0), nullptr);
        }
        benchmark::DoNotOptimize(pantalla.data());
    }
    state.SetItemsProcessed(state.iterations() * quads);
}
BENCHMARK(BM_QuadsSoftware)->Arg(100)->Arg(1000)->UseRealTime();

} // namespace
