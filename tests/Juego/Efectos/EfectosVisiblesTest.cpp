// The effects as they are seen: a splash, sparks, an explosion's smoke, a fireball and a muzzle blast on
// the synthetic scene after fixed ticks from fixed seeds, in software and through the device (and the GL
// device where there is one) against golden frames; the bursts' lifetime rules and the muzzle blast's
// slots.
#include "../../EngineGrafico/D3DPrueba.h"
#include "../../EngineGrafico/GoldenBMP.h"
#include "../../Plataforma/VideoClipPrueba.h"

#include "EngineGrafico/Efectos/CImagenFotograma.h"
#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "Juego/Efectos/CEfectoImpacto.h"
#include "Juego/Efectos/CHumoDisparo.h"
#include "Juego/Efectos/CObjetoAnimBink.h"
#include "Juego/Efectos/CObjetoHumo.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "tools/EscenarioSintetico.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr float kSalpicadura[3] = {-110.0f, -70.0f, 0.0f}, kChispas[3] = {-50.0f, -90.0f, 0.0f},
                kHumo[3] = {110.0f, -60.0f, 0.0f}, kBola[3] = {40.0f, -110.0f, 0.0f},
                kFogonazo[3] = {-120.0f, 10.0f, 30.0f};
constexpr int kNumEfectos = 5;
// How far above its point each effect shows most: a splash and sparks rise a little, smoke and the
// fireball stand over theirs.
constexpr float kSubidas[kNumEfectos] = {8.0f, 5.0f, 20.0f, 20.0f, 0.0f};

// Every effect of the frame, made and stepped the same way on each path.
struct Efectos {
    CEfectoImpacto salpicadura, chispas;
    CObjetoHumo humo;
    CExplosion bola;
    CHumoDisparo fogonazo;

    void Crea(CEscenarioGrafico* g) {
        ASSERT_EQ(salpicadura.Init(g, CEmisorRafaga::SALPICADURA, kSalpicadura, 11), 0);
        ASSERT_EQ(chispas.Init(g, CEmisorRafaga::CHISPAS, kChispas, 22), 0);
        ASSERT_EQ(humo.Crea(0, kHumo, 30, 0, 1, 60, nullptr, 33), 0);
        ASSERT_EQ(bola.Init(g, kBola, CExplosion::RAIZ_FRAMES, 50.0f, 110.0f, 1, 1.6f), 0);
        ASSERT_EQ(fogonazo.Init(g, kFogonazo, 0x40000000u, 0, 44), 0);
        for (int i = 0; i < 25; ++i)
            humo.Tick();
        for (int i = 0; i < 5; ++i) {
            salpicadura.Update();
            bola.Update();
        }
        for (int i = 0; i < 4; ++i)
            chispas.Update();
        for (int i = 0; i < 3; ++i)
            fogonazo.Tick();
    }
};

CEscenarioGrafico* EscenarioDePrueba(int32_t, void* usuario) {
    return static_cast<CEscenarioGrafico*>(usuario);
}

// The effects' library from the demo's install folder, and the scene every effect draws into.
class EfectosVisibles : public D3DPrueba {
protected:
    EfectosVisibles() { m_lado = kAnchoEscena; }
    void Configura(d3d::CConfiguracionAdaptador& config) override {
        D3DPrueba::Configura(config);
        RegistraDibujo2D();
    }
    void SetUp() override {
        D3DPrueba::SetUp();
        ASSERT_EQ(m_gestor.Init((std::string(ZELMAR_DEMO_DIR) + "/").c_str()), 0);
        g_pGestorFicheros = &m_gestor;
        ASSERT_EQ(g_PaletasFX.Load(CPaletasFX::kFicheroPorDefecto), 0);
    }
    void TearDown() override {
        SetFuncionEscenarioGrafico(nullptr, nullptr);
        g_PaletasFX.Free();
        g_pGestorFicheros = nullptr;
        m_gestor.Free();
        g_pConfiguracionJuego = m_configAnterior;
        CSuperficieDibujo::SetAceleracion2D(true);
        D3DPrueba::TearDown();
        CDispositivoD3D::SetCliente(CLIENTE_ATLAS, nullptr);
    }

    // One frame of the scene as it stands, in software or through the device now created.
    std::vector<uint16_t> Dibuja(CEscenaSintetica& escena, bool dispositivo) {
        CBufferMemoria16 buffer;
        EXPECT_EQ(0, buffer.Create(kAnchoEscena, dispositivo ? kAnchoEscena : kAltoEscena));
        CSuperficieDibujo superficie;
        superficie.SetBuffer(&buffer);
        std::vector<uint16_t> v;
        if (!dispositivo) {
            LlenaBuffer(buffer, 0x0841);
            escena.renderer->PrepararFrame(0);
            escena.renderer->Draw(&superficie, 1, nullptr);
            v = LeeBuffer(buffer);
            v.resize(size_t(kAnchoEscena) * kAltoEscena);
            return v;
        }
        m_disp->SetRenderTarget(-1);
        m_disp->SetViewport({0, 0, kAnchoEscena, kAnchoEscena}, 0.0f, 1.0f);
        m_disp->Clear(true, true, 0xFF000000u, 1.0f);
        m_disp->BeginFrame();
        m_disp->BeginScene();
        escena.renderer->PrepararFrame(0);
        escena.renderer->Draw(&superficie, 1, nullptr);
        m_disp->EndScene();
        m_disp->EndFrame();
        m_disp->Present();
        v.resize(size_t(kAnchoEscena) * kAltoEscena);
        for (int32_t y = 0; y < kAltoEscena; ++y)
            for (int32_t x = 0; x < kAnchoEscena; ++x)
                v[size_t(y) * kAnchoEscena + x] = Pixel(x, y);
        return v;
    }
    // The scene for a path: its fill colour is read by the path set now.
    void PreparaCamino(bool dispositivo) {
        m_config.m_bAceleracionHardware = dispositivo ? 1 : 0;
        g_pConfiguracionJuego = &m_config;
        CSuperficieDibujo::SetAceleracion2D(dispositivo);
    }

    // One frame of the effects over the scene, in software or through the device now created.
    std::vector<uint16_t> Fotograma(bool dispositivo) {
        PreparaCamino(dispositivo);
        CEscenaSintetica escena;
        EXPECT_EQ(0, escena.Crea());
        SetFuncionEscenarioGrafico(EscenarioDePrueba, &escena.escenario);
        auto efectos = std::make_unique<Efectos>();
        efectos->Crea(&escena.escenario);
        // Where each effect stands on screen, a little above its point.
        const float* puntos[kNumEfectos] = {kSalpicadura, kChispas, kHumo, kBola, kFogonazo};
        for (int i = 0; i < kNumEfectos; ++i) {
            const float p[3] = {puntos[i][0], puntos[i][1], puntos[i][2] + kSubidas[i]};
            escena.renderer->GetProyeccion()->TransformPunto2D(m_pantalla[i], p);
        }
        const std::vector<uint16_t> v = Dibuja(escena, dispositivo);
        // Once more without the effects: what they added is the difference.
        efectos.reset();
        m_sin = Dibuja(escena, dispositivo);
        SetFuncionEscenarioGrafico(nullptr, nullptr);
        return v;
    }

    // Pixels that differ from the frame without effects within `radio` of the effect's screen point.
    size_t Cambiados(const std::vector<uint16_t>& con, int efecto, int32_t radio) const {
        const float* s = m_pantalla[efecto];
        size_t n = 0;
        for (int32_t y = int32_t(s[1]) - radio; y <= int32_t(s[1]) + radio; ++y)
            for (int32_t x = int32_t(s[0]) - radio; x <= int32_t(s[0]) + radio; ++x)
                if (x >= 0 && y >= 0 && x < kAnchoEscena && y < kAltoEscena)
                    n += con[size_t(y) * kAnchoEscena + x] != m_sin[size_t(y) * kAnchoEscena + x];
        return n;
    }
    void CompruebaVisibles(const std::vector<uint16_t>& v) const {
        EXPECT_GT(Cambiados(v, 0, 14), 8u) << "splash";
        EXPECT_GT(Cambiados(v, 1, 14), 6u) << "sparks";
        EXPECT_GT(Cambiados(v, 2, 30), 40u) << "smoke";
        EXPECT_GT(Cambiados(v, 3, 30), 80u) << "fireball";
        EXPECT_GT(Cambiados(v, 4, 20), 10u) << "muzzle blast";
    }
    static CDescBMP Desc(const std::vector<uint16_t>& v) {
        return CDescBMP{nullptr, v.data(), nullptr, kAnchoEscena, kAltoEscena, 16, 0};
    }

    CGestorFicheros m_gestor;
    CConfiguracionJuego m_config;
    CConfiguracionJuego* m_configAnterior = g_pConfiguracionJuego;
    float m_pantalla[kNumEfectos][2] = {};
    std::vector<uint16_t> m_sin;
};

} // namespace

TEST_F(EfectosVisibles, EveryEffectShowsInSoftware) {
    const std::vector<uint16_t> v = Fotograma(false);
    CompruebaVisibles(v);
    ComparaGoldenBMP(Desc(v), "efectos/software");
}

TEST_F(EfectosVisibles, EveryEffectShowsThroughTheDevice) {
    const std::vector<uint16_t> v = Fotograma(true);
    CompruebaVisibles(v);
    ComparaGoldenBMP(Desc(v), "efectos/dispositivo");
}

// The GPU device on Mesa's software OpenGL draws the same frame as the reference device within the
// tolerance the device comparisons use.
TEST_F(EfectosVisibles, TheGLDeviceDrawsTheEffectsAsTheReference) {
    if (!CreaGL()) GTEST_SKIP() << kSinGL;
    const std::vector<uint16_t> v = Fotograma(true);
    CompruebaVisibles(v);
    ComparaGoldenBMPTolerancia(Desc(v), "efectos/dispositivo", 24, 0.01);
}

// A video clip standing in the scene shows its current frame in software and through the device; the
// device draws it from a texture of its own, written once a frame: drawn again without a new frame it is
// not written, a new frame is, and so is the frame after a device reset emptied the texture.
TEST_F(EfectosVisibles, AVideoClipShowsItsFramesOnBothPathsFromOneTextureWrittenOnceAFrame) {
    constexpr int kAncho = 40, kAlto = 30;
    prueba_video::CCarpetaTemporal tmp;
    std::filesystem::create_directories(tmp.Ruta("DATA/ANIMS/BINK"));
    tmp.Escribe("DATA/ANIMS/BINK/PANTALLA.BIK", prueba_video::ClipY4M(kAncho, kAlto, 25, 6));
    CGestorFicheros videos;
    ASSERT_EQ(videos.Init((tmp.Ruta("") + "/").c_str()), 0);
    const float pos[3] = {-100.0f, 140.0f, 0.0f};
    for (const bool dispositivo : {false, true}) {
        SCOPED_TRACE(dispositivo ? "device" : "software");
        PreparaCamino(dispositivo);
        CEscenaSintetica escena;
        ASSERT_EQ(0, escena.Crea());
        SetFuncionEscenarioGrafico(EscenarioDePrueba, &escena.escenario);
        g_pGestorFicheros = &videos;
        CClipBink clip;
        clip.Open(pos, 0, 20.0f, 40.0f, "PANTALLA.BIK", 0);
        g_pGestorFicheros = &m_gestor;
        ASSERT_TRUE(clip.IsVideo());
        ASSERT_EQ(clip.numFrames, 6);
        // Where the clip's point lands on screen and at what zoom.
        float imagenPunto[2], p[2];
        escena.renderer->GetProyeccion()->TransformPunto2D(imagenPunto, pos);
        ASSERT_NE(escena.renderer->GetEncuadre(), nullptr);
        escena.renderer->GetEncuadre()->ImagenAPantalla(p, imagenPunto);
        const float zoom = escena.renderer->GetEncuadre()->GetEscala();
        ASSERT_GT(zoom, 0.2f);
        ASSERT_GT(p[0] - kAncho * zoom, 0.0f);
        ASSERT_GT(p[1] - kAlto * zoom, 0.0f);
        ASSERT_LT(p[1], float(kAltoEscena));
        // The picture stands on the clip's point, centred on it: every row's middle left of that point
        // shows the frame's grey of that row.
        const auto muestra = [&](const std::vector<uint16_t>& v, int f) {
            for (int fila = 1; fila < kAlto - 1; ++fila) {
                const int y = int(p[1] + (float(fila - (kAlto - 1)) + 0.5f) * zoom);
                const int x = int(p[0] - kAncho * zoom / 4);
                if (!prueba_video::Cerca565(v[size_t(y) * kAnchoEscena + size_t(x)],
                              prueba_video::Gris565(prueba_video::Luma(f, fila))))
                    return false;
            }
            return true;
        };
        // A clip that has not started is hidden and has decoded nothing; its first tick shows frame 1.
        EXPECT_EQ(clip.sprite->GetImagen(), nullptr);
        clip.Avanza();
        const auto* imagen = dynamic_cast<const CImagenFotograma*>(clip.sprite->GetImagen());
        ASSERT_NE(imagen, nullptr);
        std::vector<uint16_t> v = Dibuja(escena, dispositivo);
        EXPECT_TRUE(muestra(v, 1));
        v = Dibuja(escena, dispositivo);
        EXPECT_TRUE(muestra(v, 1));
        clip.Avanza();
        v = Dibuja(escena, dispositivo);
        EXPECT_TRUE(muestra(v, 2));
        EXPECT_FALSE(muestra(v, 1));
        EXPECT_EQ(imagen->GetNumSubidas(), dispositivo ? 2u : 0u) << "two frames drawn three times";
        if (dispositivo) {
            ASSERT_EQ(0, m_disp->ResetDispositivo(CDescModoVideo{m_lado, m_lado, 16, 0}));
            v = Dibuja(escena, dispositivo);
            EXPECT_TRUE(muestra(v, 2)) << "written again after the reset";
            EXPECT_EQ(imagen->GetNumSubidas(), 3u);
        }
        clip.Close();
        SetFuncionEscenarioGrafico(nullptr, nullptr);
    }
}
