// The effects as they are seen: a splash, sparks, an explosion's smoke, a fireball and a muzzle blast on
// the synthetic scene after fixed ticks from fixed seeds, in software and through the device (and the GL
// device where there is one) against golden frames, plain and under a night's and a sepia mission's
// ambient curve (with an animated object's sprite); the bursts' lifetime rules and the muzzle blast's
// slots.
#include "../../EngineGrafico/D3DPrueba.h"
#include "../../EngineGrafico/GoldenBMP.h"
#include "../../Plataforma/VideoClipPrueba.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Efectos/CImagenFotograma.h"
#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "EngineGrafico/Libreria/TonoAmbiente.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "Juego/Efectos/CEfectoImpacto.h"
#include "Juego/Efectos/CHumoDisparo.h"
#include "Juego/Efectos/CObjetoAnimBink.h"
#include "Juego/Efectos/CObjetoHumo.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Mundo/CurvasColoresMundo.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/Animados/CLibreriaAN2.h"
#include "tools/EscenarioSintetico.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr float kSalpicadura[3] = {-110.0f, -70.0f, 0.0f}, kChispas[3] = {-50.0f, -90.0f, 0.0f},
                kHumo[3] = {110.0f, -60.0f, 0.0f}, kBola[3] = {40.0f, -110.0f, 0.0f},
                kFogonazo[3] = {-120.0f, 10.0f, 30.0f}, kBandera[3] = {10.0f, -20.0f, 0.0f};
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
        m_bandera.reset();
        GetGestorLibreriasAN2().Free();
        SetTonoAmbiente(nullptr);
        curvas_mundo::Free();
        g_pGestorParser = nullptr;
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
        if (m_conBandera) {
            // The demo's flag, an animated object's sprite, in the middle of the scene.
            m_bandera = std::make_unique<CAnimador2d>();
            EXPECT_EQ(0, m_bandera->Open(0, 4.0f, 30.0f, "BANDERA.AN2"));
            m_bandera->SetPosicion(kBandera, 0);
            m_bandera->Update();
            escena.renderer->GetProyeccion()->TransformPunto2D(m_pantallaBandera, kBandera);
        }
        // Where each effect stands on screen, a little above its point.
        const float* puntos[kNumEfectos] = {kSalpicadura, kChispas, kHumo, kBola, kFogonazo};
        for (int i = 0; i < kNumEfectos; ++i) {
            const float p[3] = {puntos[i][0], puntos[i][1], puntos[i][2] + kSubidas[i]};
            escena.renderer->GetProyeccion()->TransformPunto2D(m_pantalla[i], p);
        }
        const std::vector<uint16_t> v = Dibuja(escena, dispositivo);
        // Once more without the effects: what they added is the difference.
        efectos.reset();
        m_bandera.reset();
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

    // The mission's ambient curve of a visual mode (0 none) on the frames drawn from now on, with the
    // flag in the scene.
    void SetModo(int32_t modo) {
        static constexpr uint8_t kSinColor[3] = {};
        curvas_mundo::Load(nullptr, modo, kSinColor);
        SetTonoAmbiente(modo != 0 ? curvas_mundo::GetAmbiente() : nullptr);
        m_parser.Init();
        g_pGestorParser = &m_parser;
        m_conBandera = true;
        GetGestorLibreriasAN2().Free();
    }
    // The channels' sums (red, green, blue, 0..255 each) over the flag's pixels that differ from the
    // frame without it, and how many there are; `saturacion` sums how far each pixel's channels lie
    // apart (its greatest less its least).
    size_t Bandera(const std::vector<uint16_t>& con, double* suma, double* saturacion = nullptr) const {
        size_t n = 0;
        double sat = 0.0;
        suma[0] = suma[1] = suma[2] = 0.0;
        for (int32_t y = int32_t(m_pantallaBandera[1]) - 40; y <= int32_t(m_pantallaBandera[1]); ++y)
            for (int32_t x = int32_t(m_pantallaBandera[0]) - 20; x <= int32_t(m_pantallaBandera[0]) + 20; ++x) {
                if (x < 0 || y < 0 || x >= kAnchoEscena || y >= kAltoEscena) continue;
                const uint16_t c = con[size_t(y) * kAnchoEscena + x];
                if (c == m_sin[size_t(y) * kAnchoEscena + x]) continue;
                ++n;
                suma[0] += (c >> 11) * 255.0 / 31.0;
                suma[1] += ((c >> 5) & 63) * 255.0 / 63.0;
                suma[2] += (c & 31) * 255.0 / 31.0;
                const double r = (c >> 11) * 255.0 / 31.0, g = ((c >> 5) & 63) * 255.0 / 63.0,
                             b = (c & 31) * 255.0 / 31.0;
                sat += std::max({r, g, b}) - std::min({r, g, b});
            }
        if (saturacion) *saturacion = sat;
        return n;
    }

    CGestorFicheros m_gestor;
    CGestorParser m_parser;
    bool m_conBandera = false;
    std::unique_ptr<CAnimador2d> m_bandera;
    float m_pantallaBandera[2] = {};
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

// Under a night's and a sepia mission's ambient curve the effects and the flag's sprite are drawn toned:
// at night darker than plain, in sepia in the film's browns instead of their own colours; the same frames on both paths of
// the reference device, against golden frames.
namespace {
struct CasoTono {
    int32_t modo;
    const char* nombre;
};
constexpr CasoTono kTonos[] = {{1, "noche"}, {2, "sepia"}};
} // namespace

TEST_F(EfectosVisibles, ANightAndASepiaCurveToneTheEffectsAndTheFlagOnBothPaths) {
    for (bool dispositivo : {false, true}) {
        SetModo(0);
        std::vector<uint16_t> plano = Fotograma(dispositivo);
        double sumaPlano[3], saturacionPlano = 0.0;
        const size_t nPlano = Bandera(plano, sumaPlano, &saturacionPlano);
        ASSERT_GT(nPlano, 100u) << "the flag shows";
        for (const CasoTono& c : kTonos) {
            SCOPED_TRACE(std::string(c.nombre) + (dispositivo ? " through the device" : " in software"));
            SetModo(c.modo);
            const std::vector<uint16_t> v = Fotograma(dispositivo);
            CompruebaVisibles(v);
            double suma[3];
            double saturacion = 0.0;
            ASSERT_GT(Bandera(v, suma, &saturacion), nPlano / 2);
            if (c.modo == 1) {
                EXPECT_LT(suma[0] + suma[1] + suma[2], 0.8 * (sumaPlano[0] + sumaPlano[1] + sumaPlano[2]));
            } else {
                // The red cloth turns brown: the film's tones, not the flag's colours.
                EXPECT_LT(saturacion, 0.6 * saturacionPlano);
                EXPECT_GT(suma[0], suma[2]);
            }
            // The effects changed colour too.
            size_t distintos = 0;
            for (size_t i = 0; i < v.size(); ++i)
                distintos += v[i] != plano[i];
            EXPECT_GT(distintos, 200u);
            ComparaGoldenBMP(Desc(v), std::string("efectos/") + c.nombre + (dispositivo ? "_dispositivo" : "_software"));
        }
    }
}

TEST_F(EfectosVisibles, TheGLDeviceTonesTheEffectsAndTheFlagAsTheReference) {
    if (!CreaGL()) GTEST_SKIP() << kSinGL;
    for (const CasoTono& c : kTonos) {
        SCOPED_TRACE(c.nombre);
        SetModo(c.modo);
        const std::vector<uint16_t> v = Fotograma(true);
        CompruebaVisibles(v);
        ComparaGoldenBMPTolerancia(Desc(v), std::string("efectos/") + c.nombre + "_dispositivo", 24, 0.01);
    }
}

// The effects' palette library comes back to its own colours and rows, byte for byte, once the tone is
// taken off: the next normal mission draws as if none had been played before it. A library that refuses
// the curve keeps its colours under it.
TEST_F(EfectosVisibles, TheToneComesOffTheEffectsLibraryExactlyAndARefusingLibraryKeepsItsColours) {
    const CLibreriaGrafica* fx = g_PaletasFX.GetLibreria();
    ASSERT_TRUE(fx);
    auto filas = [&] {
        std::vector<uint16_t> v;
        for (uint32_t i = 0; i < fx->GetNumPaletas(); ++i) {
            const CPaleta* p = fx->GetPaleta(i);
            v.insert(v.end(), p->GetColores(), p->GetColores() + p->GetNumColores() * 3);
            for (uint32_t f = 0; f < p->GetNumFilas(); ++f)
                if (const uint16_t* r = p->GetRampa16(f)) v.insert(v.end(), r, r + p->GetNumColores());
        }
        return v;
    };
    const std::vector<uint16_t> antes = filas();
    SetModo(2);
    EXPECT_NE(antes, filas());
    SetModo(0);
    EXPECT_EQ(antes, filas());

    auto colores = [](const char* an2) {
        std::vector<uint8_t> v;
        CLibreriaAN2* l = GetGestorLibreriasAN2().Get(an2);
        const CImagen* im = l ? l->GetImagen(0) : nullptr;
        if (im && im->m_paleta) v.assign(im->m_paleta->GetColores(), im->m_paleta->GetColores() + 3 * im->m_paleta->GetNumColores());
        GetGestorLibreriasAN2().Free();
        return v;
    };
    SetModo(0);
    const std::vector<uint8_t> cursor = colores("CURSORMUNDO.AN2"), bandera = colores("BANDERA.AN2");
    ASSERT_FALSE(cursor.empty());
    SetModo(1);
    EXPECT_EQ(cursor, colores("CURSORMUNDO.AN2"));
    EXPECT_NE(bandera, colores("BANDERA.AN2"));
}

// The picture cache hands out a toned copy apart from the plain one: users of one mission's tone share
// it, a library asked plainly or after the tone is off comes with its own colours, and another mission's
// tone makes a copy of its own.
TEST_F(EfectosVisibles, ThePictureCacheKeepsEachTonesCopyApartFromThePlainOne) {
    CFactoriaGRL factoria;
    ASSERT_EQ(0, factoria.Init());
    constexpr const char* kRuta = "DATA\\FX\\HUMOTREN.GRL";
    auto primerColor = [](const CLibreriaGrafica* l) {
        const CPaleta* p = l ? l->GetPaleta(0u) : nullptr;
        return p && p->GetNumColores() > 1 ? std::vector<uint8_t>(p->GetColores(), p->GetColores() + 6)
                                           : std::vector<uint8_t>{};
    };
    CLibreriaGrafica* plana = factoria.Load(kRuta);
    ASSERT_TRUE(plana);
    EXPECT_EQ(plana, factoria.LoadTonada(kRuta)) << "no tone: the plain copy";
    SetModo(1);
    CLibreriaGrafica* noche = factoria.LoadTonada(kRuta);
    ASSERT_TRUE(noche);
    EXPECT_NE(plana, noche);
    EXPECT_EQ(noche, factoria.LoadTonada(kRuta));
    EXPECT_EQ(plana, factoria.Load(kRuta));
    EXPECT_NE(primerColor(plana), primerColor(noche));
    SetModo(2);
    CLibreriaGrafica* sepia = factoria.LoadTonada(kRuta);
    EXPECT_NE(noche, sepia);
    SetModo(0);
    EXPECT_EQ(plana, factoria.LoadTonada(kRuta));
    for (CLibreriaGrafica* l : {plana, plana, plana, plana, noche, noche, sepia})
        factoria.Release(l);
    EXPECT_EQ(0u, factoria.GetNumLibrerias());
    factoria.Free();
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
