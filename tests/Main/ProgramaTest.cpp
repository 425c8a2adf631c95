// The whole program in-process on a copy of the demo install folder: start-up, frames on both drawing
// paths, minimising and restoring the window, device resets, screenshots and recorded frames, tear-down.
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Aplicacion/CPantallaCarga.h"
#include "Main/Arranque.h"
#include "Main/Principal.h"
#include "Main/Ventana/CVentanaPrincipal.h"
#include "Sonido/CGestorSonidosStream.h"
#include "Plataforma/D3D/Dispositivo.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"
#include "Plataforma/Ventana.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each frame saw, and a hook that acts after a given frame.
struct Fotogramas : IObservadorArranque {
    int n = 0;
    std::vector<int> pantallas;
    std::vector<bool> conDispositivo;
    std::vector<bool> conModo;
    std::function<void(int)> trasFotograma;
    void OnFotograma() override {
        ++n;
        pantallas.push_back(g_pGestorAplicacion ? g_pGestorAplicacion->GetNumPantalla() : -1);
        conDispositivo.push_back(g_pDispositivoD3D != nullptr && g_pDispositivoD3D->IsCreado());
        conModo.push_back(g_pVentanaPrincipal && g_pVentanaPrincipal->IsModoInicializado());
        if (trasFotograma) trasFotograma(n);
    }
};

std::string Lee(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

uint32_t Lee32(const std::string& s, size_t pos) {
    return uint32_t(uint8_t(s[pos])) | uint32_t(uint8_t(s[pos + 1])) << 8 |
           uint32_t(uint8_t(s[pos + 2])) << 16 | uint32_t(uint8_t(s[pos + 3])) << 24;
}

// A 24-bit BMP of the 800 x 600 frame.
void EsperaBMPDelFrame(const fs::path& ruta) {
    SCOPED_TRACE(ruta.string());
    const std::string b = Lee(ruta);
    ASSERT_GE(b.size(), 54u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(Lee32(b, 18), 800u);
    EXPECT_EQ(Lee32(b, 22), 600u);
    EXPECT_GE(b.size(), 54u + 800u * 3u * 600u);
}

// The hand-driven clock, counting how the program waits: counter reads (spins) and sleeps.
struct RelojContado : plat::CRelojManual {
    int64_t lecturas = 0, dormidas = 0;
    void Dormir(uint32_t ms) override {
        ++dormidas;
        CRelojManual::Dormir(ms);
    }
    int64_t LeeContador() override {
        ++lecturas;
        return CRelojManual::LeeContador();
    }
};

// The device's reference device, whose presented pixels tests read.
d3d::CDispositivo* Referencia() {
    return g_pDispositivoD3D ? g_pDispositivoD3D->GetDispositivo() : nullptr;
}

class Programa : public ::testing::Test {
protected:
    void SetUp() override {
        m_previa = fs::current_path();
        m_instalacion = fs::path(::testing::TempDir()) / ("programa-" + std::to_string(getpid()));
        fs::remove_all(m_instalacion);
        fs::copy(ZELMAR_DEMO_DIR, m_instalacion, fs::copy_options::recursive);
        fs::remove_all(m_instalacion / "OUTPUT");
        fs::create_directories(m_instalacion / "OUTPUT");
        fs::current_path(m_instalacion);
        m_cerrojo = ::testing::TempDir() + "programa-" + std::to_string(getpid()) + ".lock";
        setenv("ZELMAR_CERROJO", m_cerrojo.c_str(), 1);
        // Each read of the counter moves 1 ms, so the limiter's waits end at once.
        m_reloj.SetPasoPorLectura(1000);
        plat::SetReloj(&m_reloj);
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        SetObservadorArranque(&m_obs);
    }
    void TearDown() override {
        SetObservadorArranque(nullptr);
        plat::SetCapturaTraza(nullptr, nullptr);
        plat::SetReloj(nullptr);
        unsetenv("ZELMAR_FRAMES");
        unsetenv("ZELMAR_CERROJO");
        unlink(m_cerrojo.c_str());
        fs::current_path(m_previa);
        fs::remove_all(m_instalacion);
    }
    int Ejecuta(int fotogramas, std::function<void(int)> trasFotograma = nullptr, std::string opciones = "") {
        setenv("ZELMAR_FRAMES", std::to_string(fotogramas).c_str(), 1);
        m_obs = Fotogramas{};
        m_obs.trasFotograma = std::move(trasFotograma);
        return WinMain(nullptr, nullptr, opciones.data(), 1);
    }
    void SetAceleracion(bool activa) {
        const fs::path cfg = m_instalacion / "OUTPUT" / "ZELM3.CFG";
        std::string texto = Lee(cfg);
        const std::string clave = ".ACELERACIONHARDWARE ";
        const size_t pos = texto.find(clave);
        ASSERT_NE(pos, std::string::npos);
        texto[pos + clave.size()] = activa ? '1' : '0';
        std::ofstream(cfg, std::ios::binary) << texto;
    }

    fs::path m_previa, m_instalacion;
    std::string m_cerrojo;
    RelojContado m_reloj;
    Fotogramas m_obs;
};

TEST_F(Programa, RunsTheMainMenuOnBothDrawingPathsAndTearsEverythingDown) {
    // The first run writes the default configuration, which has hardware acceleration on.
    ASSERT_EQ(Ejecuta(4), 0);
    ASSERT_TRUE(fs::exists(m_instalacion / "OUTPUT" / "ZELM3.CFG"));
    for (bool acelerado : {true, false}) {
        SCOPED_TRACE(acelerado ? "device path" : "software path");
        SetAceleracion(acelerado);
        ASSERT_EQ(Ejecuta(5), 0);
        EXPECT_EQ(m_obs.n, 5);
        EXPECT_EQ(m_obs.pantallas, std::vector<int>(5, 3));
        EXPECT_EQ(m_obs.conModo, std::vector<bool>(5, true));
        // The device wrapper exists on both paths: the cursor, text and menus draw through it.
        EXPECT_EQ(m_obs.conDispositivo, std::vector<bool>(5, true));
        // Nothing outlives the tear-down.
        EXPECT_EQ(g_pGestorAplicacion, nullptr);
        EXPECT_EQ(g_pVentanaPrincipal, nullptr);
        EXPECT_EQ(g_pDispositivoD3D, nullptr);
    }
    // Headless, the host layer's library and the display and sound libraries behind it are never mapped.
    EXPECT_EQ(Lee("/proc/self/maps").find("libSDL2"), std::string::npos);
}

TEST_F(Programa, WritesRequestedScreenshotsAndRecordedFrames) {
    const std::string prefijo = (m_instalacion / "OUTPUT" / "G").string();
    // Two requests after frames 1 and 2; frames 2 to 4 recorded.
    ASSERT_EQ(Ejecuta(5,
                      [&](int n) {
                          if (n == 1 || n == 2) RequestCaptura();
                          if (n == 1) StartGrabacionFotogramas(true, prefijo.c_str());
                          if (n == 4) StartGrabacionFotogramas(false, prefijo.c_str());
                      }),
              0);
    EXPECT_EQ(m_obs.n, 5);

    const fs::path capturas = m_instalacion / "OUTPUT" / "CAPTURAS";
    EsperaBMPDelFrame(capturas / "CP000001.BMP");
    EsperaBMPDelFrame(capturas / "CP000002.BMP");
    EXPECT_FALSE(fs::exists(capturas / "CP000003.BMP"));
    for (const char* f : {"GRD010000.BMP", "GRD010001.BMP", "GRD010002.BMP"})
        EsperaBMPDelFrame(m_instalacion / "OUTPUT" / f);
    EXPECT_FALSE(fs::exists(m_instalacion / "OUTPUT" / "GRD010003.BMP"));
}

TEST_F(Programa, KeepsRunningWhileMinimisedAndDrawsAgainAfterRestore) {
    constexpr int kMinimiza = 50, kRestaura = 150, kTotal = 300;
    struct Fotograma {
        uint32_t presentes = 0;
        bool conBuffer = false;
        int64_t lecturas = 0, dormidas = 0, us = 0;
    };
    std::vector<Fotograma> f(kTotal + 1);
    ASSERT_EQ(Ejecuta(kTotal,
                      [&](int n) {
                          d3d::CDispositivo* dev = Referencia();
                          f[n] = {dev ? dev->GetNumPresentes() : 0u,
                                  g_pVentanaPrincipal->GetModoVideoObjeto().GetFrameBuffer().IsCreado(),
                                  m_reloj.lecturas, m_reloj.dormidas, m_reloj.Microsegundos()};
                          // The host's messages, seen by the next frame's drain.
                          if (n == kMinimiza) plat::InyectaMinimizada(true);
                          if (n == kRestaura) plat::InyectaMinimizada(false);
                      }),
              0);
    EXPECT_EQ(m_obs.n, kTotal);
    for (int n = 1; n <= kTotal; n++) {
        SCOPED_TRACE(n);
        const bool suspendido = n > kMinimiza && n <= kRestaura;
        EXPECT_TRUE(m_obs.conModo[size_t(n - 1)]);
        EXPECT_EQ(f[size_t(n)].conBuffer, !suspendido);
        if (n == 1) continue;
        const Fotograma &a = f[size_t(n - 1)], &b = f[size_t(n)];
        // Nothing is drawn or presented while minimised; every frame presents otherwise.
        EXPECT_EQ(b.presentes - a.presentes, suspendido ? 0u : 1u);
        if (suspendido) {
            // Still a whole frame of 40 ms, slept rather than spun on the counter.
            EXPECT_GE(b.us - a.us, 39000);
            EXPECT_EQ(b.dormidas - a.dormidas, 1);
            EXPECT_LT(b.lecturas - a.lecturas, 10);
        }
    }
}

// The mixer plays on while the window is minimised, so the mission's music must be refilled on
// every frame, drawn or not: about one refill per second of play.
TEST_F(Programa, MissionMusicIsRefilledWhileMinimised) {
    constexpr int kMinimiza = 50, kRestaura = 150;
    std::vector<int32_t> lecturas(kRestaura + 1);
    ASSERT_EQ(Ejecuta(
                  kRestaura + 10,
                  [&](int n) {
                      if (n <= kRestaura)
                          lecturas[size_t(n)] =
                              g_pGestorSonidosStream ? g_pGestorSonidosStream->GetLecturas() : -1;
                      if (n == kMinimiza) plat::InyectaMinimizada(true);
                      if (n == kRestaura) plat::InyectaMinimizada(false);
                  },
                  "-Warp 1"),
              0);
    ASSERT_GE(lecturas[kMinimiza], 1) << "the music plays before the window is minimised";
    // 100 frames of 40 ms: four seconds of music.
    EXPECT_GE(lecturas[kRestaura] - lecturas[kMinimiza], 3);
}

// The test screen: grey under its window, which draws nothing right of x 250 and below y 250. A pixel
// there that is not the grey of the bottom-right corner is the cursor's.
const char* const kPantallaPrueba = "-PruebasRuxo";
constexpr int kZonaLibre = 250;

// The cursor's pixels in the free part of the frame, those within 64 pixels of (x, y) counted apart.
void CuentaCursor(const plat::CSuperficieMemoria& c, int x, int y, int* cerca, int* lejos) {
    *cerca = *lejos = 0;
    const uint16_t gris = c.GetPixel(c.GetAncho() - 1, c.GetAlto() - 1);
    for (int py = kZonaLibre; py < c.GetAlto(); py++)
        for (int px = kZonaLibre; px < c.GetAncho(); px++) {
            if (c.GetPixel(px, py) == gris) continue;
            const bool junto = px >= x - 64 && px < x + 64 && py >= y - 64 && py < y + 64;
            ++(junto ? *cerca : *lejos);
        }
}

TEST_F(Programa, CursorPixelsSurviveSuspendRestoreAndModeChangesOnBothPaths) {
    ASSERT_EQ(Ejecuta(1), 0); // writes the default configuration
    for (bool acelerado : {true, false}) {
        SCOPED_TRACE(acelerado ? "device path" : "software path");
        SetAceleracion(acelerado);
        // Counted from the pixels each frame presented; the back buffer is cleared after each count so
        // that a frame shows only what it drew itself.
        std::vector<int> cuentas;
        int pantalla = -1;
        auto cuenta = [&] {
            d3d::CDispositivo* dev = Referencia();
            if (!dev) return -1;
            int cerca = 0, lejos = 0;
            CuentaCursor(dev->GetCaptura(), 400, 300, &cerca, &lejos);
            dev->Clear(0, nullptr, d3d::D3DCLEAR_TARGET, 0, 1.0f, 0);
            return cerca + lejos;
        };
        ASSERT_EQ(Ejecuta(
                      12,
                      [&](int n) {
                          const int pixeles = cuenta();
                          if (n == 1) plat::InyectaMovimiento(400, 300);
                          if (n == 3) {
                              cuentas.push_back(pixeles);
                              pantalla = g_pGestorAplicacion->GetNumPantalla();
                          }
                          if (n == 4) {
                              g_pVentanaPrincipal->Suspend();
                              g_pVentanaPrincipal->Restore();
                          }
                          if (n == 6) cuentas.push_back(pixeles);
                          if (n == 7) g_pVentanaPrincipal->SetModoVideo(CDescModoVideo{640, 480, 16, 0});
                          if (n == 9) cuentas.push_back(pixeles);
                      },
                      kPantallaPrueba),
                  0);
        EXPECT_EQ(pantalla, 6);
        ASSERT_EQ(cuentas.size(), 3u);
        EXPECT_GT(cuentas[0], 20);
        EXPECT_EQ(cuentas[1], cuentas[0]);
        EXPECT_EQ(cuentas[2], cuentas[0]);
    }
}

TEST_F(Programa, AtRestTheWindowShowsExactlyOneCursorOnBothPaths) {
    ASSERT_EQ(Ejecuta(1), 0); // writes the default configuration
    for (bool acelerado : {true, false}) {
        SCOPED_TRACE(acelerado ? "device path" : "software path");
        SetAceleracion(acelerado);
        // The pointer rests at one place, then at another: the frame shows the cursor at the second only.
        int dentro = -1, fuera = -1;
        ASSERT_EQ(Ejecuta(
                      8,
                      [&](int n) {
                          if (n == 1) plat::InyectaMovimiento(600, 450);
                          if (n == 4) plat::InyectaMovimiento(400, 300);
                          if (n == 7) CuentaCursor(Referencia()->GetCaptura(), 400, 300, &dentro, &fuera);
                      },
                      kPantallaPrueba),
                  0);
        EXPECT_GT(dentro, 20);
        EXPECT_EQ(fuera, 0);
    }
}

// Between two paints of the loading screen only its bar changes: while the device still holds the last
// one, only the bar's place is drawn again, and every frame shown is the one a whole paint shows.
TEST_F(Programa, TheLoadingScreenDrawsItsPictureOnceAndThenOnlyTheBarAsAWholePaintWould) {
    using Pixeles = std::vector<uint16_t>;
    std::vector<Pixeles> enteras, parciales;
    int pintadas = 0, fondos[2] = {0, 0};
    ASSERT_EQ(Ejecuta(1,
                      [&](int) {
                          CPantallaCarga* carga = g_pPantallaCarga;
                          d3d::CDispositivo* dev = Referencia();
                          ASSERT_NE(carga, nullptr);
                          ASSERT_NE(dev, nullptr);
                          ASSERT_TRUE(dev->ConservaPresentado());
                          auto captura = [&] {
                              const plat::CSuperficieMemoria& c = dev->GetCaptura();
                              Pixeles p;
                              for (int y = 0; y < c.GetAlto(); y++)
                                  for (int x = 0; x < c.GetAncho(); x++)
                                      p.push_back(c.GetPixel(x, y));
                              return p;
                          };
                          for (int vuelta = 0; vuelta < 2; vuelta++) {
                              std::vector<Pixeles>& frames = vuelta == 0 ? enteras : parciales;
                              carga->StartDefecto(CPantallaCarga::TABLA_MISION, true);
                              frames.push_back(captura());
                              for (int paso = 0; paso < 8; paso++) {
                                  // A hidden frame writes the back buffer: the next paint is whole again.
                                  if (vuelta == 0) carga->DibujaOculto([](CSuperficieDibujo&) {});
                                  carga->SetProgreso(CPantallaCarga::TABLA_MISION, paso, 60);
                                  frames.push_back(captura());
                              }
                              pintadas = carga->GetPintadas();
                              fondos[vuelta] = carga->GetPintadasFondo();
                              carga->End();
                          }
                      }),
              0);
    EXPECT_EQ(pintadas, 9);
    EXPECT_EQ(fondos[0], 9);
    EXPECT_EQ(fondos[1], 1) << "the picture is drawn once a loading";
    ASSERT_EQ(enteras.size(), 9u);
    EXPECT_NE(enteras.front(), enteras.back()) << "the bar grows";
    for (size_t i = 0; i < enteras.size(); i++)
        EXPECT_TRUE(enteras[i] == parciales[i]) << "paint " << i;
}

TEST_F(Programa, WarpLoadsTheDemoMissionPlaysItsOpeningAndThenTicksItEveryFrame) {
    static std::vector<std::string> trazas;
    trazas.clear();
    plat::SetCapturaTraza([](const char* linea, void*) { trazas.emplace_back(linea); }, nullptr);
    constexpr int kFotogramas = 300;
    ASSERT_EQ(Ejecuta(kFotogramas, nullptr, "-Warp 1"), 0);
    auto Busca = [](const char* texto) {
        for (size_t i = 0; i < trazas.size(); ++i)
            if (trazas[i].find(texto) != std::string::npos) return int(i);
        return -1;
    };
    const int warp = Busca("Warp: empieza la mision 0");
    const int cargada = Busca("Mision: cargada DATA\\MISIONES\\DEMO\\DEMO.MIS");
    const int secuencia = Busca("Aplicacion: pantalla 3 -> 10");
    const int juego = Busca("Aplicacion: pantalla 10 -> 1");
    EXPECT_GE(warp, 0);
    EXPECT_GT(cargada, warp);
    EXPECT_GT(secuencia, cargada) << "the mission opens with its cut-scene";
    EXPECT_GT(juego, secuencia);
    EXPECT_EQ(m_obs.pantallas.front(), 10) << "the cut-scene's screen from the first frame on";
    // The world stands still under the opening: every frame after it is one tick.
    const int frames = int(std::count(m_obs.pantallas.begin(), m_obs.pantallas.end(), 1));
    EXPECT_GT(frames, 100);
    const std::string liberada = "Mision: liberada tras " + std::to_string(frames) + " ticks";
    EXPECT_GT(Busca(liberada.c_str()), juego) << liberada;
}

} // namespace
