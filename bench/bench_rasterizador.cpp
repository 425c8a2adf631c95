// The software rasterizer: every span routine filling 800 x 600 in spans of 400 pixels (pixels per second)
// beside memcpy of the same bytes; small triangles set up and drawn per second; ten cube models with their
// shadows drawn in software per frame.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "EngineGrafico/Mallas/CBufferVerticesMalla.h"
#include "EngineGrafico/Mallas/CCapturaMalla.h"
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "EngineGrafico/Mallas/CModeloABI.h"
#include "EngineGrafico/Mallas/IVistaMalla.h"
#include "EngineGrafico/Rasterizador/EstadoSpan.h"
#include "EngineGrafico/Rasterizador/PoligonosSoftware.h"
#include "tests/utils/FicheroMemoria.h"
#include "tools/EscritorABI.h"

namespace {

constexpr int kAncho = 800, kAlto = 600, kSpan = 400;

struct Marco {
    std::vector<uint16_t> pixels = std::vector<uint16_t>(size_t(kAncho) * kAlto, 0x5555);
    std::vector<uint16_t> copia = std::vector<uint16_t>(size_t(kAncho) * kAlto, 0x1234);
    std::vector<uint16_t> z16 = std::vector<uint16_t>(size_t(kAncho) * kAlto, 0xffff);
    std::vector<uint32_t> z32 = std::vector<uint32_t>(size_t(kAncho) * kAlto, 0xffff);
    std::vector<uint8_t> textura = std::vector<uint8_t>(65536);
    std::vector<uint8_t> mascara = std::vector<uint8_t>(kAncho + 1, 1);
    uint16_t paleta[256];
    Marco() {
        for (size_t i = 0; i < textura.size(); ++i)
            textura[i] = uint8_t(i * 13);
        for (int i = 0; i < 256; ++i)
            paleta[i] = uint16_t(i * 0x0841);
    }
};
Marco& GetMarco() {
    static Marco m;
    return m;
}

void Memcpy(benchmark::State& s) {
    Marco& m = GetMarco();
    for (auto _ : s) {
        memcpy(m.pixels.data(), m.copia.data(), m.pixels.size() * 2);
        benchmark::ClobberMemory();
    }
    s.SetItemsProcessed(int64_t(s.iterations()) * kAncho * kAlto);
}
BENCHMARK(Memcpy);

void Span(benchmark::State& s) {
    const int32_t grupo = int32_t(s.range(0)), modo = int32_t(s.range(1));
    RutinaSpan r = GetRutinaSpan(grupo, modo);
    Marco& m = GetMarco();
    EstadoSpan& e = g_EstadoSpan;
    e.mascaraU = 64;
    e.mascaraV = 64;
    e.pasoU = 0x9000;
    e.pasoV = 0x2000;
    e.pasoUy = 0x1000;
    e.pasoVy = 0x8000;
    if (grupo >= 26 && grupo <= 33)
        SetGradientesTira(2);
    else
        SetGradientesLineal(2);
    e.textura = m.textura.data();
    e.paleta = m.paleta;
    e.color = 0x12341234;
    e.lineaMascara = m.mascara.data();
    uint32_t pasada = 0;
    std::fill(m.z16.begin(), m.z16.end(), 0xffff);
    std::fill(m.z32.begin(), m.z32.end(), 0xffff);
    for (auto _ : s) {
        // Depth spans: each pass nearer than the last, so every pixel passes its test and is stored.
        const int32_t z = int32_t(65000 - (pasada++ % 65000));
        for (int y = 0; y < kAlto; ++y)
            for (int x = 0; x < kAncho; x += kSpan) {
                const size_t p = size_t(y) * kAncho + x;
                e.destino = m.pixels.data() + p;
                e.bufferZ = m.z16.data() + p;
                e.bufferZ32 = m.z32.data() + p;
                e.cuenta = kSpan;
                e.u = x << 16;
                e.v = y << 16;
                e.z = (grupo >= 8 && grupo <= 13) ? 0 : z;
                e.pasoZ = (grupo >= 8 && grupo <= 13) ? 0x10000 : 0;
                r();
            }
        benchmark::ClobberMemory();
    }
    s.SetItemsProcessed(int64_t(s.iterations()) * kAncho * kAlto);
}
// Flat (plain, depth test, depth store, mask), textured, filtered, strip, 32-bit cell groups; copy and add.
BENCHMARK(Span)->ArgsProduct({{0, 1, 3, 9, 14, 15, 20, 26, 32, 34, 39, 41}, {1, 5}});

void TriangulosPequenos(benchmark::State& s) {
    Marco& m = GetMarco();
    const VerticeV12P base[3] = {{0.3f, 0.6f, 100}, {1.2f, 6.5f, 100}, {6.7f, 2.1f, 100}};
    const ParUV uv[3] = {{0, 0}, {0, 6 << 16}, {6 << 16, 0}};
    int64_t n = 0;
    for (auto _ : s) {
        for (int y = 0; y + 8 < kAlto; y += 8)
            for (int x = 0; x + 8 < kAncho; x += 8) {
                VerticeV12P v[3];
                for (int k = 0; k < 3; ++k)
                    v[k] = VerticeV12P{base[k].x + float(x), base[k].y + float(y), base[k].z};
                DrawPoligonoTexturaZ32(3, v, uv, m.pixels.data(), kAncho, m.textura.data(), 64, 64, m.paleta,
                                       0, 1, m.z32.data());
                ++n;
            }
        std::fill(m.z32.begin(), m.z32.end(), 0xffff);
    }
    s.SetItemsProcessed(n);
}
BENCHMARK(TriangulosPequenos);

struct Camara : IVistaMalla {
    void GetMatriz(float* m) const override {
        const float c = 0.70710678f;
        const float v[9] = {c,    -c, 0, -0.5f * c, -0.5f * c, -0.8660254f, 0.8660254f * c, 0.8660254f * c,
                            -0.5f};
        for (int i = 0; i < 9; ++i)
            m[i] = v[i];
    }
    void TransformPunto(const float* p, float* o) const override {
        float m[9];
        GetMatriz(m);
        for (int f = 0; f < 3; ++f)
            o[f] = m[3 * f] * p[0] + m[3 * f + 1] * p[1] + m[3 * f + 2] * p[2] + 200;
    }
    float GetOffsetAltura(float h) const override { return -0.8660254f * h; }
};

void DiezModelosConSombra(benchmark::State& s) {
    std::ifstream f(std::string(ZELMAR_DEMO_FUENTES) + "/ABI/CUBO.txt");
    std::stringstream texto;
    texto << f.rdbuf();
    modeloabi::Modelo descripcion;
    std::string error;
    if (!modeloabi::Parse(texto.str(), descripcion, error)) {
        s.SkipWithError(error.c_str());
        return;
    }
    // A cube-class model: the demo cube scaled up to unit size.
    for (auto& sub : descripcion.submallas)
        for (auto& v : sub.vertices)
            for (float& c : v)
                c *= 3;
    CFicheroMemoria fichero(modeloabi::Escribe(descripcion));
    CModeloABI modelo;
    if (modelo.Load(&fichero) != 0) {
        s.SkipWithError("the cube does not load");
        return;
    }
    CreaBuffersCaptura();
    CEstadoMalla estado;
    estado.animacion1 = &modelo.animaciones[0].pistas;
    estado.longitud1 = 20;
    estado.bucles = 1;
    CPoseMalla pose;
    CBufferVerticesMalla buf, sombra;
    Camara camara;
    std::vector<uint32_t> salida(512 * 800);
    for (auto _ : s) {
        for (int i = 0; i < 10; ++i) {
            estado.frame1 = float(i);
            modelo.malla.CalcPose(&estado, &pose, nullptr, -1, nullptr);
            modelo.malla.TransformarVertices(&estado, &pose, &buf, nullptr, 0, &camara, 0, nullptr, nullptr,
                                             0);
            modelo.malla.TransformarSombra(&estado, &pose, &sombra, 1, &camara, 0);
            float mn[3], mx[3];
            for (int k = 0; k < 3; ++k) {
                mn[k] = std::min(buf.minimo[k], sombra.minimo[k]);
                mx[k] = std::max(buf.maximo[k], sombra.maximo[k]);
            }
            modelo.malla.ProyectaProfundidad(mn, mx, &buf, 0);
            modelo.malla.ProyectaProfundidad(mn, mx, &sombra, 1);
            CCapturaMalla& captura = GetCapturaMalla();
            if (PreparaCaptura(mn, mx, &captura, true) != 0) continue;
            estado.colorSombra[0] = 30;
            modelo.malla.DibujaSoftware(1, &estado, &buf, &sombra, &captura, 0, 1, true, nullptr);
            captura.ToPixels(salida.data(), 512);
            captura.End();
        }
    }
    s.SetItemsProcessed(int64_t(s.iterations()) * 10);
    LiberaBuffersCaptura();
}
BENCHMARK(DiezModelosConSombra)->Unit(benchmark::kMillisecond);

} // namespace
