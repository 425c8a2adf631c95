// A whole 800 x 600 scenario frame: the background, 50 units, 5 posed demo cubes and rain with its haze,
// in software and through the device, beside the copy of one frame of pixels as the reference.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Render/CAmbienteVista.h"
#include "Main/Configuracion/CConfiguracionJuego.h"
#include "Plataforma/D3D/Direct3D.h"
#include "tests/utils/FicheroMemoria.h"
#include "tools/CuboDemo.h"
#include "tools/EscenarioSintetico.h"
#include "tools/EscritorABI.h"
#include "tools/EscritorGRL.h"
#include "utils/Ficheros/CGestorFicheros.h"

namespace {

constexpr int kAncho = 800, kAlto = 600, kUnidades = 50, kModelos = 5;

// The demo cube from its description, as bytes of a model file.
std::vector<uint8_t> BytesCubo() {
    std::ifstream f(std::string(ZELMAR_DEMO_FUENTES) + "/ABI/CUBO.txt");
    std::stringstream s;
    s << f.rdbuf();
    modeloabi::Modelo m;
    std::string error;
    if (!modeloabi::Parse(s.str(), m, error)) return {};
    return modeloabi::Escribe(m);
}

// The scene: the synthetic scenario with its units, the cubes standing among them, rain and haze.
struct CEscenaFrame {
    CEscenaSintetica escena;
    CCuboDemo cubo;
    CAmbienteVista ambiente;
    bool Crea() {
        CFicheroMemoria f(BytesCubo());
        if (escena.Crea(kAncho, kAlto) != 0 || cubo.Carga(&f) != 0) return false;
        for (int i = 0; i < kUnidades; ++i)
            escena.AddCilindro(i % 2 ? 0 : 4,
                               {-140.0f + float((i * 37) % 280), -80.0f + float((i * 53) % 200), 0.0f},
                               uint16_t(0x1234 * (i + 1)), 6);
        for (int i = 0; i < kModelos; ++i) {
            const float pos[3] = {-120.0f + 60.0f * float(i), 40.0f - 25.0f * float(i % 3), 0.0f};
            if (!cubo.Coloca(escena.escenario, escena.dibujables, pos, int32_t(0x0CCCCCCC * i))) return false;
        }
        escena.escenario.SetMeteo(nullptr, 2);
        escena.escenario.SetNivelLuz(-0.5f);
        if (ambiente.Init(escena.renderer, CDatosAmbiente{}) != 0) return false;
        escena.renderer->SetAmbiente(&ambiente);
        return true;
    }
};

// The rain library the weather loads from DATA\ATM, written into a scratch install folder.
struct CCarpetaClima {
    CGestorFicheros gestor;
    CFactoriaGRL factoria;
    std::string carpeta;
    CCarpetaClima() {
        char plantilla[] = "/tmp/bench_frame_XXXXXX";
        if (!mkdtemp(plantilla)) return;
        carpeta = plantilla;
        std::vector<grl::Imagen> imagenes;
        for (int i = 0; i < 8; ++i) {
            grl::Imagen im;
            im.nombre = "F" + std::to_string(i);
            im.ancho = im.alto = 4;
            for (int y = 0; y < 4; ++y)
                im.filas.push_back(grl::FilaPlana({(i + y) % 3 + 1, 0, 1, 0}));
            imagenes.push_back(im);
        }
        grl::Paleta paleta{"PAL", std::vector<uint8_t>(768, 200)};
        const std::vector<uint8_t> b = grl::EscribeGRL(imagenes, {paleta}, 101);
        std::filesystem::create_directories(carpeta + "/DATA/ATM");
        std::ofstream(carpeta + "/DATA/ATM/ATMLluviaHard.GRL", std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        gestor.Init((carpeta + "/").c_str());
        g_pGestorFicheros = &gestor;
        factoria.Init();
        g_pFactoriaGRL = &factoria;
    }
    ~CCarpetaClima() {
        g_pFactoriaGRL = nullptr;
        factoria.Free();
        g_pGestorFicheros = nullptr;
        gestor.Free();
        if (!carpeta.empty()) std::filesystem::remove_all(carpeta);
    }
};

void BM_FrameCompletoSoftware(benchmark::State& state) {
    CConfiguracionJuego config;
    g_pConfiguracionJuego = &config;
    CSuperficieDibujo::SetAceleracion2D(false);
    CCarpetaClima clima;
    {
        CEscenaFrame e;
        if (!e.Crea()) {
            state.SkipWithError("the scene cannot be built");
            g_pConfiguracionJuego = nullptr;
            return;
        }
        CBufferMemoria16 buffer;
        buffer.Create(kAncho, kAlto);
        CSuperficieDibujo s;
        s.SetBuffer(&buffer);
        int32_t fotograma = 0;
        for (auto _ : state) {
            e.escena.escenario.Update();
            e.escena.renderer->PrepararFrame(0);
            e.escena.renderer->Draw(&s, ++fotograma, nullptr);
            benchmark::ClobberMemory();
        }
    }
    g_pConfiguracionJuego = nullptr;
}
BENCHMARK(BM_FrameCompletoSoftware)->Unit(benchmark::kMillisecond);

void BM_FrameCompletoDispositivo(benchmark::State& state) {
    CConfiguracionJuego config;
    config.m_bAceleracionHardware = 1;
    g_pConfiguracionJuego = &config;
    CSuperficieDibujo::SetAceleracion2D(true);
    d3d::CConfiguracionAdaptador adaptador;
    d3d::SetConfiguracionAdaptador(adaptador);
    RegistraDibujo2D();
    auto disp = std::make_unique<CDispositivoD3D>();
    g_pDispositivoD3D = disp.get();
    if (disp->Create(CDescModoVideo{kAncho, kAlto, 16, 0}, nullptr) != 0) {
        state.SkipWithError("no device");
        g_pDispositivoD3D = nullptr;
        g_pConfiguracionJuego = nullptr;
        return;
    }
    {
        CCarpetaClima clima;
        CEscenaFrame e;
        if (!e.Crea()) {
            state.SkipWithError("the scene cannot be built");
        } else {
            CBufferMemoria16 ventana;
            ventana.Create(kAncho, kAlto);
            CSuperficieDibujo s;
            s.SetBuffer(&ventana);
            int32_t fotograma = 0;
            for (auto _ : state) {
                disp->SetRenderTarget(-1);
                disp->SetViewport({0, 0, kAncho, kAlto}, 0.0f, 1.0f);
                disp->BeginFrame();
                disp->BeginScene();
                e.escena.escenario.Update();
                e.escena.renderer->PrepararFrame(0);
                e.escena.renderer->Draw(&s, ++fotograma, nullptr);
                disp->EndScene();
                disp->EndFrame();
                disp->Present();
            }
        }
    }
    disp.reset();
    g_pDispositivoD3D = nullptr;
    g_pConfiguracionJuego = nullptr;
}
BENCHMARK(BM_FrameCompletoDispositivo)->Unit(benchmark::kMillisecond);

// Reference: copying one 800 x 600 RGB565 frame.
void BM_ReferenciaMemcpyFrame(benchmark::State& state) {
    std::vector<uint16_t> a(size_t(kAncho) * kAlto, 0x1234), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReferenciaMemcpyFrame)->Unit(benchmark::kMillisecond);

} // namespace
