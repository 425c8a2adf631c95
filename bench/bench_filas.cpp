// Row routines drawing a whole 800 x 600 frame, in pixels per second, beside a plain memcpy of the
// same bytes. The run-length rows are sprite-like (long opaque runs with translucent edges), and in
// mode 1 also sparse like the demo's weather pictures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSpriteRLE.h"
#include "tools/EscritorGRL.h"
#include "tools/EscritorRLC.h"

namespace {

constexpr int kAncho = 800;
constexpr int kAlto = 600;
// Each of the ~150 cases measures a whole frame a run: a tenth of a second of them gives steady figures, and
// the program ends within minutes on a loaded machine. A case's own minimum would override the command
// line's, so a time given there (the suite's one short pass) leaves the cases without one.
constexpr double kTiempoMinimoPropio = 0.1;
double g_tiempoMinimo = kTiempoMinimoPropio;

benchmark::internal::Benchmark* ConTiempo(benchmark::internal::Benchmark* b) {
    return g_tiempoMinimo > 0 ? b->MinTime(g_tiempoMinimo) : b;
}

struct Marco {
    std::vector<uint16_t> pixels = std::vector<uint16_t>(size_t(kAncho) * kAlto + 2, 0x5555);
    std::vector<uint16_t> paleta = std::vector<uint16_t>(256);
    std::vector<uint8_t> mascara = std::vector<uint8_t>(kAncho);
    Marco() {
        for (int i = 0; i < 256; i++)
            paleta[size_t(i)] = uint16_t(i * 0x0841 + i * 7);
        for (int i = 0; i < kAncho; i++)
            mascara[size_t(i)] = uint8_t((i / 40) % 3);
    }
};
Marco& GetMarco() {
    static Marco m;
    return m;
}

// A row that looks like a sprite sheet: mostly opaque, with transparent gaps and translucent edges.
std::vector<int> FilaTipica() {
    std::vector<int> px;
    for (int x = 0; x < kAncho; x++) {
        int fase = x % 100;
        px.push_back(fase < 10                ? grl::TRANSPARENTE
                     : fase < 13 || fase > 96 ? grl::Translucido(x & 127)
                                              : (x * 5) & 255);
    }
    return px;
}

CLibreriaGrafica& GetLibreria() {
    static CLibreriaGrafica lib;
    if (lib.GetNumImagenes()) return lib;
    std::vector<int> plana = FilaTipica();
    std::vector<std::pair<int, int>> alfa, cuatroAlfa;
    std::vector<int> cuatro;
    for (int v : plana) {
        bool t = v == grl::TRANSPARENTE;
        alfa.push_back({t ? -1 : v & 255, 11});
        cuatro.push_back(t ? -1 : v & 15);
        cuatroAlfa.push_back({t ? -1 : v & 15, 9});
    }
    auto imagen = [](const char* nombre, uint32_t flags, std::vector<uint8_t> fila) {
        grl::Imagen im;
        im.nombre = nombre;
        im.flags = flags;
        im.ancho = kAncho;
        im.alto = kAlto;
        im.filas.assign(kAlto, fila);
        return im;
    };
    grl::Paleta pal{"P", std::vector<uint8_t>(256 * 3, 128)};
    // The demo's weather pictures: single opaque drops three pixels apart, many short runs a row.
    std::vector<int> gotas;
    for (int x = 0; x < kAncho; x++)
        gotas.push_back(x % 4 == 3 ? (x * 5) & 255 : grl::TRANSPARENTE);
    auto bytes = grl::EscribeGRL(
        {imagen("plana", 2, grl::FilaPlana(plana)), imagen("gotas", 2, grl::FilaPlana(gotas)),
         imagen("alfa", 2 | 0x100, grl::FilaAlfa(alfa)), imagen("4bits", 2 | 0x40, grl::Fila4Bits(cuatro)),
         imagen("4bitsalfa", 2 | 0x140, grl::Fila4BitsAlfa(cuatroAlfa))},
        {pal});
    lib.LoadMemoria(bytes.data(), bytes.size());
    return lib;
}

void DibujaMarco(benchmark::State& estado, const CImagen* imagen, int modo, bool escalado, bool enmascarado) {
    Marco& m = GetMarco();
    RutinaFila rutina = imagen->GetRutinaFila(modo, 20, 0x1234, escalado, enmascarado);
    for (auto _ : estado) {
        for (int y = 0; y < kAlto; y++)
            rutina(imagen, y % int(imagen->m_alto), m.pixels.data() + size_t(y) * kAncho, kAncho, 0,
                   escalado ? 0x10000 : 0, m.paleta.data(), m.mascara.data());
        benchmark::ClobberMemory();
    }
    estado.SetItemsProcessed(int64_t(estado.iterations()) * kAncho * kAlto);
    estado.SetBytesProcessed(int64_t(estado.iterations()) * kAncho * kAlto * 2);
    // What a run-length picture holds besides its rows, beside the rows' own bytes (a label: counters
    // would have to be in every case for the CSV output).
    if (auto* rle = dynamic_cast<const CImagenRLE*>(imagen))
        estado.SetLabel("rows " + std::to_string(rle->GetTamDatos()) + " B, blocks " +
                        std::to_string(rle->GetTamTramos()) + " B");
}

void Copia(benchmark::State& estado) {
    std::vector<uint16_t> origen(size_t(kAncho) * kAlto, 0x1234), destino(size_t(kAncho) * kAlto);
    for (auto _ : estado) {
        memcpy(destino.data(), origen.data(), destino.size() * 2);
        benchmark::ClobberMemory();
    }
    estado.SetItemsProcessed(int64_t(estado.iterations()) * kAncho * kAlto);
    estado.SetBytesProcessed(int64_t(estado.iterations()) * kAncho * kAlto * 2);
}

void Registra(const std::string& nombre, const CImagen* imagen, int maxModo) {
    for (int modo = 0; modo <= maxModo; modo++)
        for (int v = 0; v < 4; v++) {
            bool esc = v & 1, masc = v & 2;
            int m = modo == 0 ? (MODO_NORMAL | MODO_BIT_ESPEJO) : modo;
            if (!imagen->GetRutinaFila(m, 20, 0x1234, esc, masc)) continue;
            char n[128];
            snprintf(n, sizeof(n), "%s/modo%d%s%s", nombre.c_str(), modo, esc ? "/escalada" : "",
                     masc ? "/mascara" : "");
            ConTiempo(benchmark::RegisterBenchmark(n, DibujaMarco, imagen, m, esc, masc));
        }
}

void RegistraCasos() {
    ConTiempo(benchmark::RegisterBenchmark("memcpy", Copia));
    CLibreriaGrafica& lib = GetLibreria();
    for (const char* n : {"plana", "alfa", "4bits", "4bitsalfa"})
        Registra(std::string("RLE/") + n, lib.GetImagen(n), 7);
    ConTiempo(benchmark::RegisterBenchmark("RLE/gotas/modo1", DibujaMarco, lib.GetImagen("gotas"), 1, false,
                                           false));
    static CImagenMemoria m16, m8;
    m16.Create(kAncho, kAlto, 16);
    m8.Create(kAncho, kAlto, 8);
    for (int y = 0; y < kAlto; y++)
        for (int x = 0; x < kAncho; x++) {
            m8.GetPixelsFila(uint32_t(y))[x] = uint8_t(x);
            uint16_t v = uint16_t(x * 81);
            memcpy(m16.GetPixelsFila(uint32_t(y)) + x * 2, &v, 2);
        }
    Registra("Memoria16", &m16, 6);
    Registra("Memoria8", &m8, 6);
    static CSpriteRLE sprite;
    std::vector<int32_t> px;
    for (int x = 0; x < kAncho; x++)
        px.push_back(x % 100 < 10 ? rlc::TRANSPARENTE : x * 81 & 0xffff);
    auto bloque = rlc::EscribeRLC(kAncho, std::vector<std::vector<uint8_t>>(kAlto, rlc::Fila(px)));
    CFuenteMemoria fuente(bloque.data(), bloque.size());
    sprite.Load(&fuente);
    Registra("Sprite", &sprite, 5);
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; i++)
        if (std::strncmp(argv[i], "--benchmark_min_time", 20) == 0) g_tiempoMinimo = 0;
    RegistraCasos();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
