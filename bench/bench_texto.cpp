// Text and 2D primitive fills: an 80-character line through the work texture and the device, and full
// screen fills on the software path, beside memcpy and a plain per-pixel fill of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "tools/EscritorFuentes.h"
#include "utils/Ficheros/CGestorFicheros.h"

namespace {

// The software buffer, the device's video mode and both reference loops take their size from here,
// so every fill covers the same 480,000 pixels and the figures compare directly.
constexpr int W = 800, H = 600;

// An 8 x 12 mask font of every printable character, written to a scratch folder and loaded.
struct Texto {
    std::string carpeta;
    CGestorFicheros gestor;
    CDispositivoD3D disp;
    std::unique_ptr<CFuente> fuente;
    CBufferMemoria16 buffer;
    CSuperficieDibujo superficie;

    Texto() {
        // mkdtemp writes the generated suffix over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char plantilla[] = "/tmp/zelmar_bench_XXXXXX";
        carpeta = mkdtemp(plantilla);
        fnt::Fuente f;
        f.espaciado = 1;
        for (int c = 32; c < 127; c++) {
            fnt::Glifo g{uint32_t(c), 8, 12, 10, true, {}};
            for (int y = 0; y < 12; y++) {
                std::string fila;
                // The y * 3 term vanishes modulo 3, so the twelve rows of a glyph are alike and
                // the character only shifts the pattern: 'A' (65) gives "+#.+#.+#".
                for (int x = 0; x < 8; x++)
                    fila += "#.+"[(x * 7 + y * 3 + c) % 3];
                g.filas.push_back(fila);
            }
            f.glifos.push_back(g);
        }
        auto bytes = fnt::Escribe(f);
        // The stream is a temporary, closed at the end of this statement, so the font file is
        // complete on disk before CFuente::Create asks for it.
        std::ofstream(carpeta + "/F.FNM", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        gestor.Init((carpeta + "/").c_str());
        g_pGestorFicheros = &gestor;
        fuente.reset(CFuente::Create("F.FNM"));
        RegistraDibujo2D();
        g_pDispositivoD3D = &disp;
        disp.Create(CDescModoVideo{W, H, 16, 0}, nullptr);
        buffer.Create(W, H);
        superficie.SetBuffer(&buffer);
    }
    ~Texto() {
        // Released by hand because members are destroyed after this body, when the device is
        // already shut down and both globals are null.
        fuente.reset();
        disp.Destroy();
        g_pDispositivoD3D = nullptr;
        g_pGestorFicheros = nullptr;
        std::filesystem::remove_all(carpeta);
    }
};

void BM_TextoLinea80(benchmark::State& state) {
    Texto t;
    std::u16string linea;
    // Runs through the alphabet three times and ends in "AB", 80 characters in all.
    for (int i = 0; i < 80; i++)
        linea += char16_t('A' + i % 26);
    // One frame and one scene enclose the whole loop, which keeps their opening and closing out of
    // the measured time.
    t.disp.BeginFrame();
    t.disp.BeginScene();
    for (auto _ : state)
        t.superficie.DrawTexto(t.fuente.get(), 10, 300, 0xffffffff, linea.c_str(), 1);
    t.disp.EndScene();
    t.disp.EndFrame();
}
BENCHMARK(BM_TextoLinea80)->Unit(benchmark::kMicrosecond);

void BM_RellenoPantalla(benchmark::State& state) {
    CBufferMemoria16 buffer;
    buffer.Create(W, H);
    CSuperficieDibujo s;
    s.SetBuffer(&buffer);
    // This switch is static and outlives the benchmark, so it is turned back on after the loop.
    CSuperficieDibujo::SetAceleracion2D(false);
    const int32_t modo = int32_t(state.range(0));
    for (auto _ : state) {
        s.FillRect({0, 0, W, H}, 0x1234, modo);
        benchmark::ClobberMemory();
    }
    CSuperficieDibujo::SetAceleracion2D(true);
    // 960,000 bytes a pass at two bytes per pixel; widening the iteration count first keeps the
    // product in 64 bits.
    state.SetBytesProcessed(int64_t(state.iterations()) * W * H * 2);
}
BENCHMARK(BM_RellenoPantalla)->Arg(1)->Arg(3)->Arg(5)->Arg(2)->Unit(benchmark::kMicrosecond);

// References: the same bytes copied, and filled one pixel at a time.
void BM_ReferenciaMemcpy(benchmark::State& state) {
    std::vector<uint16_t> a(size_t(W) * H, 0x1234), b(size_t(W) * H);
    for (auto _ : state) {
        memcpy(b.data(), a.data(), b.size() * 2);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * W * H * 2);
}
BENCHMARK(BM_ReferenciaMemcpy)->Unit(benchmark::kMicrosecond);

void BM_ReferenciaPixelAPixel(benchmark::State& state) {
    std::vector<uint16_t> b(size_t(W) * H);
    for (auto _ : state) {
        // Volatile forces a separate store for each pixel; otherwise the compiler could turn the
        // loop into a block fill.
        volatile uint16_t* p = b.data();
        for (size_t i = 0; i < b.size(); i++)
            p[i] = 0x1234;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * W * H * 2);
}
BENCHMARK(BM_ReferenciaPixelAPixel)->Unit(benchmark::kMicrosecond);

} // namespace
