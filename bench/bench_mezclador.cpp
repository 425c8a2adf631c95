// The software mixer: one 40 ms frame (882 output frames) of 24 voices with resampling, beside a
// memcpy of the voices' bytes and a plain add-and-clip loop over the same amount; and one Vorbis
// half refill (one second of 22,050 Hz stereo) decoded from the demo's .OGC sound.
#include "Plataforma/Sonido/Mezclador.h"
#include "Sonido/CFicheroSonido.h"
#include "Sonido/CGestorSonidosStream.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr uint32_t FRAMES = 882;
constexpr int VOCES = 24;

void BM_Mezcla24Voces(benchmark::State& st) {
    plat::CMezclador m;
    m.Abre(plat::SalidaAudio::Memoria);
    std::vector<uint8_t> datos(22050 * 4);
    for (size_t i = 0; i < datos.size(); ++i)
        datos[i] = uint8_t(i * 37);
    for (int v = 0; v < VOCES; ++v) {
        // Mixed formats and rates, so every voice resamples.
        plat::FormatoPCM f{uint32_t(11025 + 1000 * v), uint16_t(v % 3 ? 16 : 8), uint16_t(v % 2 ? 2 : 1)};
        uint32_t bytes = uint32_t(datos.size() / f.GetBloque() * f.GetBloque());
        uint32_t id = m.CreaVoz(f, bytes);
        m.Escribe(id, 0, datos.data(), bytes);
        m.SetVolumen(id, -600);
        m.SetPan(id, (v - 12) * 500);
        m.Play(id, true);
    }
    std::vector<int16_t> salida(FRAMES * 2);
    for (auto _ : st) {
        m.Mezcla(salida.data(), FRAMES);
        benchmark::DoNotOptimize(salida.data());
    }
    st.counters["voces_por_ms"] =
        benchmark::Counter(double(VOCES) * double(st.iterations()) / 1000.0, benchmark::Counter::kIsRate);
}

// Reference: copying the bytes the 24 voices contribute to one frame.
void BM_ReferenciaMemcpy(benchmark::State& st) {
    std::vector<uint8_t> a(FRAMES * 4 * VOCES, 1), b(a.size());
    for (auto _ : st) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
    }
}

// Reference: 24 stereo 16-bit buffers summed and clipped, with no format, gain or rate work.
void BM_ReferenciaSuma(benchmark::State& st) {
    std::vector<int16_t> voces(FRAMES * 2 * VOCES, 1000), salida(FRAMES * 2);
    std::vector<int32_t> acc(FRAMES * 2);
    for (auto _ : st) {
        std::fill(acc.begin(), acc.end(), 0);
        for (int v = 0; v < VOCES; ++v)
            for (uint32_t i = 0; i < FRAMES * 2; ++i)
                acc[i] += voces[size_t(v) * FRAMES * 2 + i];
        for (uint32_t i = 0; i < FRAMES * 2; ++i)
            salida[i] = int16_t(std::clamp(acc[i], -32768, 32767));
        benchmark::DoNotOptimize(salida.data());
    }
}

void BM_RellenoMitadVorbis(benchmark::State& st) {
    std::filesystem::path demo =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "demo";
    CGestorFicheros ficheros;
    ficheros.Init((demo.string() + "/").c_str());
    g_pGestorFicheros = &ficheros;
    CFormatoSonido f{22050, 16, 2, 0, 0};
    std::vector<uint8_t> mitad(CGestorSonidosStream::GetTamMitad(f));
    for (auto _ : st) {
        CFicheroSonido fichero;
        if (fichero.Open("DATA\\SONIDOS\\VIENTO.OGC", nullptr) != 0) {
            st.SkipWithError("the demo's VIENTO.OGC is missing");
            break;
        }
        benchmark::DoNotOptimize(fichero.Read(mitad.data(), uint32_t(mitad.size())));
    }
    g_pGestorFicheros = nullptr;
}

} // namespace

BENCHMARK(BM_Mezcla24Voces);
BENCHMARK(BM_ReferenciaMemcpy);
BENCHMARK(BM_ReferenciaSuma);
BENCHMARK(BM_RellenoMitadVorbis);
