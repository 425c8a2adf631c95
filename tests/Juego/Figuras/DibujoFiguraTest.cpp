// The demo soldier's figure drawn in the demo scenario's frame: an animator hangs its model in the graphic
// scenario and poses it from its graphic instance, on the software path and through the device; a later
// frame of its idle animation shows another pose.
#include "tests/EngineGrafico/D3DPrueba.h"
#include "tests/EngineGrafico/GoldenBMP.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Animaciones/AnimadorHumano.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "tests/Juego/Figuras/FuenteModelosPrueba.h"
#include "Juego/Figuras/CDescripcionFigura.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/Mundo/CurvasColoresMundo.h"
#include "tools/EscenarioDemo.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

#include <memory>

namespace {

constexpr int32_t kAncho = 480, kAlto = 400;
constexpr float kPosicion[2] = {180.0f, 120.0f};

class DibujoFigura : public D3DPrueba {
protected:
    DibujoFigura() { m_lado = kAncho; }
    void Configura(d3d::CConfiguracionAdaptador& config) override {
        D3DPrueba::Configura(config);
        RegistraDibujo2D();
    }
    void TearDown() override {
        m_soldados.clear();
        FreeSistemaAnimacion();
        SetFuncionEscenarioGrafico(nullptr, nullptr);
        SetFuenteModelos(m_fuenteAnterior);
        m_fuente.Clear();
        g_pGestorParser = m_parserAnterior;
        m_escena.reset();
        g_pConfiguracionJuego = m_configAnterior;
        CSuperficieDibujo::SetAceleracion2D(true);
        D3DPrueba::TearDown();
        CDispositivoD3D::SetCliente(CLIENTE_ATLAS, nullptr);
    }
    void Carga(bool dispositivo) {
        m_config.m_bAceleracionHardware = dispositivo ? 1 : 0;
        g_pConfiguracionJuego = &m_config;
        CSuperficieDibujo::SetAceleracion2D(dispositivo);
        if (!m_buffer.IsCreado()) {
            ASSERT_EQ(0, m_buffer.Create(kAncho, kAlto));
        }
        m_soldados.clear();
        m_escena = std::make_unique<CEscenaDemo>();
        ASSERT_EQ(0, m_escena->Carga(ZELMAR_DEMO_DIR, kAncho, kAlto));
        m_escena->renderer->GetEncuadre()->Init(1.0f, kPosicion);
        m_escena->renderer->SetTamano(kAncho, kAlto);
        SetFuenteModelos(&m_fuente);
        m_parser.Init();
        g_pGestorParser = &m_parser;
        SetFuncionEscenarioGrafico(
            [](int32_t escenario, void* u) -> CEscenarioGrafico* {
                return escenario == 0 ? &static_cast<CEscenaDemo*>(u)->escenario : nullptr;
            },
            m_escena.get());
        ASSERT_EQ(0, InitSistemaAnimacion());
    }
    // A soldier standing at a point of the ground, posed as the entity poses it each tick.
    Animador* Soldado(float x, float y, uint32_t angulo) {
        auto a = std::make_unique<Animador>();
        EXPECT_EQ(0, a->InitConRadio(0, "SOLDADO.ANI", 12.0f, 50.0f, 1));
        const float pos[3] = {x, y, 0.0f};
        a->UpdatePose(nullptr, angulo, pos, 0);
        a->CalculaPose(angulo, pos, nullptr, 0);
        m_soldados.push_back(std::move(a));
        return m_soldados.back().get();
    }
    const std::vector<uint16_t>& Dibuja() {
        DibujaFotogramaDemo(*m_escena, *m_disp, m_buffer, 0, m_px);
        return m_px;
    }

    CConfiguracionJuego m_config;
    CConfiguracionJuego* m_configAnterior = g_pConfiguracionJuego;
    std::unique_ptr<CEscenaDemo> m_escena;
    CFuenteModelosPrueba m_fuente;
    IFuenteModelos* m_fuenteAnterior = GetFuenteModelos();
    CGestorParser m_parser;
    CGestorParser* m_parserAnterior = g_pGestorParser;
    std::vector<std::unique_ptr<Animador>> m_soldados;
    CBufferMemoria16 m_buffer;
    std::vector<uint16_t> m_px;
};

size_t Distintos(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

TEST_F(DibujoFigura, ElSoldadoSeDibujaYCambiaDePose) {
    for (bool dispositivo : {false, true}) {
        SCOPED_TRACE(dispositivo ? "device" : "software");
        Carga(dispositivo);
        const std::vector<uint16_t> vacio = Dibuja();
        // The device path's water moves from frame to frame: only what a soldier changes beyond that counts.
        const size_t ruido = Distintos(vacio, Dibuja());
        Animador* s = Soldado(420.0f, 300.0f, 0x20000000u);
        ASSERT_NE(s->GetModelo(), nullptr);
        ASSERT_NE(s->GetInstancia(), nullptr);
        EXPECT_EQ(s->GetAnimacionActual(), ANIM_QUIETO_DE_PIE);
        const std::vector<uint16_t> quieto = Dibuja();
        const size_t cuerpo = Distintos(vacio, quieto);
        EXPECT_GT(cuerpo, ruido + 50) << cuerpo << " " << ruido;
        // A walk several frames on: the legs and arms stand elsewhere.
        ASSERT_EQ(0, s->StartAnimacion(ANIM_ANDAR, false, false, 0, false, -1.0f, true));
        for (int i = 0; i < 5; ++i)
            s->AvanzaAnimacion(1.0f);
        const float pos[3] = {420.0f, 300.0f, 0.0f};
        s->CalculaPose(0x20000000u, pos, nullptr, 0);
        const std::vector<uint16_t> andando = Dibuja();
        EXPECT_GT(Distintos(quieto, andando), ruido + 10) << ruido;
        // Hidden, the soldier leaves the frame as it was without him (in software, where nothing else moves).
        s->SetVisible(false);
        if (!dispositivo) {
            EXPECT_EQ(Distintos(vacio, Dibuja()), 0u);
        }
    }
}

// An animation that asks for a separate shadow gives the soldier a drawable of its own in layer 1, 30
// below him in the sort, whose model casts the shadow alone while his own casts none; it darkens the
// ground at his feet. Walking, the drawable goes and his model casts the shadow again.
TEST_F(DibujoFigura, LaSombraSeparadaSeDibujaBajoElSoldadoParado) {
    for (bool dispositivo : {false, true}) {
        SCOPED_TRACE(dispositivo ? "device" : "software");
        Carga(dispositivo);
        Animador* s = Soldado(420.0f, 300.0f, 0x20000000u);
        EXPECT_EQ(s->GetDibujableSombra(), nullptr);
        // The demo's idle asks for none: the definition is given one here.
        auto* def = const_cast<CDatosDefinicion*>(s->GetFigura()->GetAnimacion(ANIM_QUIETO_DE_PIE));
        ASSERT_NE(def, nullptr);
        def->flags |= DEF_SOMBRASEPARADA;
        ASSERT_EQ(0, s->SetFrameAnimacion(ANIM_QUIETO_DE_PIE, 0.0f, true));
        const float pos[3] = {420.0f, 300.0f, 0.0f};
        s->CalculaPose(0x20000000u, pos, nullptr, 0);
        CDibujable* d = s->GetDibujableSombra();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->m_capa, 1);
        EXPECT_FLOAT_EQ(d->m_pos[2], -30.0f);
        EXPECT_FLOAT_EQ(d->m_posDibujo[2], 0.0f);
        ASSERT_NE(s->GetModeloSombra(), nullptr);
        const CEstadoParteModelo* sombra = s->GetModeloSombra()->GetParte();
        const CEstadoParteModelo* cuerpo = s->GetModelo()->GetParte();
        ASSERT_TRUE(sombra && cuerpo);
        EXPECT_EQ(sombra->mallaPrincipal, -1);
        EXPECT_GE(sombra->mallaSombra, 0);
        EXPECT_EQ(cuerpo->mallaSombra, -1);
        EXPECT_GE(cuerpo->mallaPrincipal, 0);
        const std::vector<uint16_t> con = Dibuja();
        s->GetInstancia()->SetSuprimeSombra(true);
        s->PreparaPoseModelo();
        const std::vector<uint16_t> sin = Dibuja();
        size_t oscuros = 0;
        for (size_t i = 0; i < con.size(); ++i)
            oscuros += con[i] != sin[i] && (con[i] >> 11) < (sin[i] >> 11);
        EXPECT_GT(oscuros, 20u);
        s->GetInstancia()->SetSuprimeSombra(false);
        ASSERT_EQ(0, s->StartAnimacion(ANIM_ANDAR, false, false, 0, false, -1.0f, true));
        EXPECT_EQ(s->GetDibujableSombra(), nullptr);
        EXPECT_EQ(s->GetModeloSombra(), nullptr);
        EXPECT_GE(s->GetModelo()->GetParte()->mallaSombra, 0);
    }
}

// The animation state is the simulation's: a soldier drawn in the scenario and one in a scenario nobody
// draws play the same frames tick by tick.
TEST_F(DibujoFigura, DibujadoOSinDibujarAnimaIgual) {
    Carga(false);
    AnimadorHumano dibujado, oculto;
    ASSERT_EQ(0, dibujado.InitConRadio(0, "SOLDADO.ANI", 12.0f, 50.0f, 1));
    ASSERT_EQ(0, oculto.InitConRadio(7, "SOLDADO.ANI", 12.0f, 50.0f, 1));
    ASSERT_NE(dibujado.GetModelo(), nullptr);
    EXPECT_EQ(oculto.GetModelo(), nullptr);
    CSector sector;
    const float pos[3] = {420.0f, 300.0f, 0.0f};
    for (int tick = 0; tick < 60; ++tick) {
        if (tick == 20) {
            dibujado.StartAnimacion(ANIM_ANDAR, false, false, 0, false, -1.0f, true);
            oculto.StartAnimacion(ANIM_ANDAR, false, false, 0, false, -1.0f, true);
        }
        for (Animador* a : {static_cast<Animador*>(&dibujado), static_cast<Animador*>(&oculto)}) {
            a->UpdatePose(&sector, 0, pos, 0);
            a->CalculaPoseSiVisible(0, pos, &sector, a->GetEscenario());
        }
        if (tick % 10 == 0) Dibuja();
        ASSERT_EQ(dibujado.GetAnimacionActual(), oculto.GetAnimacionActual()) << tick;
        ASSERT_EQ(dibujado.GetFrameActual(), oculto.GetFrameActual()) << tick;
    }
    dibujado.Free();
}

// The particle effects the soldier's animations ask for, drawn: the flamethrower's flame along his heading
// from the weapon's tip and the splashes of a swimmer, a fixed number of ticks in; the splashes show
// against the frame once they are gone. `con` is the frame with both.
class EfectosAnimadorFigura : public DibujoFigura {
protected:
    void Dibuja(bool dispositivo, std::vector<uint16_t>& con) {
        Carga(dispositivo);
        // The game's own model source: it reads the definitions' effect flags.
        SetFuenteModelos(&GetFuenteModelosJuego());
        Animador* lanzallamas = Soldado(300.0f, 260.0f, 0u);
        Animador* nadador = Soldado(460.0f, 320.0f, 0x40000000u);
        const size_t ruido = Distintos(DibujoFigura::Dibuja(), DibujoFigura::Dibuja());
        ASSERT_EQ(0, lanzallamas->StartAnimacion(IndexOfAnimacion("DISPARAR_LANZALLAMAS"), false, false, 0, false,
                                                 -1.0f, true));
        ASSERT_EQ(0, nadador->StartAnimacion(IndexOfAnimacion("NADAR"), false, false, 0, false, -1.0f, true));
        CSector sector;
        const float p1[3] = {300.0f, 260.0f, 0.0f}, p2[3] = {460.0f, 320.0f, 0.0f};
        for (int tick = 0; tick < 12; ++tick) {
            lanzallamas->AvanzaAnimacion(1.0f);
            nadador->AvanzaAnimacion(1.0f);
            lanzallamas->UpdatePose(&sector, 0u, p1, 0);
            nadador->UpdatePose(&sector, 0x40000000u, p2, 0);
            lanzallamas->CalculaPose(0u, p1, &sector, 0);
            nadador->CalculaPose(0x40000000u, p2, &sector, 0);
        }
        ASSERT_NE(lanzallamas->GetEfectos(), nullptr);
        ASSERT_NE(nadador->GetEfectos(), nullptr);
        con = DibujoFigura::Dibuja();
        // Hidden and shown again, the swimmer's splashes go and the flame stays with its wielder: what
        // the splashes drew is the difference.
        for (Animador* a : {lanzallamas, nadador}) {
            a->SetVisible(false);
            a->SetVisible(true);
        }
        EXPECT_EQ(nadador->GetEfectos(), nullptr);
        EXPECT_NE(lanzallamas->GetEfectos(), nullptr);
        EXPECT_GT(Distintos(DibujoFigura::Dibuja(), con), ruido + 10) << ruido;
    }
    static CDescBMP Desc(const std::vector<uint16_t>& v) { return CDescBMP{nullptr, v.data(), nullptr, kAncho, kAlto, 16, 0}; }
};

// On the software path and through the reference device the frames are the golden ones.
TEST_F(EfectosAnimadorFigura, LaLlamaYElChapoteoDelAnimadorSeDibujan) {
    for (bool dispositivo : {false, true}) {
        SCOPED_TRACE(dispositivo ? "device" : "software");
        std::vector<uint16_t> con;
        Dibuja(dispositivo, con);
        ASSERT_FALSE(con.empty());
        ComparaGoldenBMP(Desc(con), dispositivo ? "figuras/efectos_animador_dispositivo" : "figuras/efectos_animador");
    }
}

// The GPU device on Mesa's software OpenGL draws the flame and the splashes as the reference device, within
// the tolerance the device comparisons use.
TEST_F(EfectosAnimadorFigura, TheGLDeviceDrawsTheFlameAndTheSplashesAsTheReference) {
    if (!CreaGL()) GTEST_SKIP() << kSinGL;
    std::vector<uint16_t> con;
    Dibuja(true, con);
    ASSERT_FALSE(con.empty());
    ComparaGoldenBMPTolerancia(Desc(con), "figuras/efectos_animador_dispositivo", 24, 0.01);
}

// A unit's selection silhouette: an empty picture in the top layer, shaped like his zone. It draws nothing
// until his highlight runs; then its outline, in the highlight's colour, shows through the water tank that
// hides the soldier, and it goes with the highlight.
class SiluetaFigura : public DibujoFigura {
protected:
    // Behind the water tank, which hides him.
    static constexpr float kX = 255.0f, kY = 285.0f;
    static constexpr uint16_t kRojo = (170 & 0xF8) << 8; // the enemies' outline, (170, 0, 0)
    void Dibuja(bool dispositivo, std::vector<uint16_t>& con) {
        // The last silhouette's drawable lives in the scene the load replaces.
        m_silueta.reset();
        Carga(dispositivo);
        Soldado(kX, kY, 0u);
        const std::vector<uint16_t> sin = DibujoFigura::Dibuja();
        m_silueta = std::make_unique<CAnimador2d>();
        m_silueta->SetGlowContorno(true);
        ASSERT_EQ(0, m_silueta->Open(0, 10.0f, 50.0f, "SILUETAVOID.AN2"));
        const float pos[3] = {kX, kY, 0.0f};
        m_silueta->SetPosicion(pos, 0);
        m_silueta->SetVisible(true);
        m_silueta->SetCapa(4);
        ASSERT_NE(m_silueta->GetDibujable(), nullptr);
        EXPECT_EQ(m_silueta->GetDibujable()->m_capa, 4);
        // The device path's water moves from frame to frame: that nothing shows is checked in software.
        if (!dispositivo) {
            EXPECT_EQ(Distintos(sin, DibujoFigura::Dibuja()), 0u);
        }
        int contexto = 0;
        m_silueta->CreaTinte(&contexto);
        m_silueta->SetTinte(3, 170, 0, 0, 0);
        for (int i = 0; i < 40; ++i)
            m_silueta->UpdateTinte();
        con = DibujoFigura::Dibuja();
        size_t rojos = 0;
        for (size_t i = 0; i < con.size(); ++i)
            rojos += con[i] == kRojo && sin[i] != kRojo;
        // Two rows round a 20-wide, 50-high outline.
        EXPECT_GT(rojos, 150u);
        m_silueta->ApagaTinte();
        for (int i = 0; i < 40 && m_silueta->UpdateTinte(); ++i) {
        }
        if (!dispositivo) {
            EXPECT_EQ(Distintos(sin, DibujoFigura::Dibuja()), 0u);
        }
    }
    static CDescBMP Desc(const std::vector<uint16_t>& v) { return CDescBMP{nullptr, v.data(), nullptr, kAncho, kAlto, 16, 0}; }
    void TearDown() override {
        m_silueta.reset();
        DibujoFigura::TearDown();
    }
    std::unique_ptr<CAnimador2d> m_silueta;
};

TEST_F(SiluetaFigura, TheHighlightedSilhouetteOutlinesTheZoneOverTheScene) {
    for (bool dispositivo : {false, true}) {
        SCOPED_TRACE(dispositivo ? "device" : "software");
        std::vector<uint16_t> con;
        Dibuja(dispositivo, con);
        ASSERT_FALSE(con.empty());
        ComparaGoldenBMP(Desc(con), dispositivo ? "figuras/silueta_dispositivo" : "figuras/silueta");
    }
}

TEST_F(SiluetaFigura, TheGLDeviceOutlinesTheSilhouetteAsTheReference) {
    if (!CreaGL()) GTEST_SKIP() << kSinGL;
    std::vector<uint16_t> con;
    Dibuja(true, con);
    ASSERT_FALSE(con.empty());
    ComparaGoldenBMPTolerancia(Desc(con), "figuras/silueta_dispositivo", 24, 0.01);
}

// A mission played at night or in sepia tones the soldier's model and the pond's water through its ambient
// curves, whether the models were loaded under the curves or before them; a plain mission draws them as
// they are. The scenario's own picture is not toned here (its streamed tiles take the curve elsewhere).
class ModoVisualFigura : public DibujoFigura {
protected:
    void TearDown() override {
        curvas_mundo::Free();
        DibujoFigura::TearDown();
    }
    static void Modo(int32_t modo) {
        const uint8_t negro[3] = {0, 0, 0};
        ASSERT_EQ(0, curvas_mundo::Load(nullptr, modo, negro));
    }
    // The frame of a scene loaded in the visual mode, with or without the soldier by the pond.
    std::vector<uint16_t> Fotograma(bool dispositivo, int32_t modo, bool soldado = true) {
        Modo(modo);
        Carga(dispositivo);
        if (modo != 0)
            m_escena->escenario.SetFondo(m_escena->escenario.GetFondo(), true, curvas_mundo::GetAmbiente());
        if (soldado) Soldado(420.0f, 300.0f, 0x20000000u);
        return Dibuja();
    }
    static void Canales(uint16_t p, int32_t* c) {
        c[0] = (p >> 11) << 3;
        c[1] = ((p >> 5) & 63) << 2;
        c[2] = (p & 31) << 3;
    }
    static CDescBMP Desc(const std::vector<uint16_t>& v) { return CDescBMP{nullptr, v.data(), nullptr, kAncho, kAlto, 16, 0}; }
};

TEST_F(ModoVisualFigura, NightAndSepiaToneTheSoldierAndThePondThroughTheAmbientCurves) {
    for (bool dispositivo : {false, true}) {
        SCOPED_TRACE(dispositivo ? "device" : "software");
        const std::vector<uint16_t> plano = Fotograma(dispositivo, 0);
        const std::vector<uint16_t> noche = Fotograma(dispositivo, 1), sepia = Fotograma(dispositivo, 2);
        // The night curves lower every channel: nothing drawn gets brighter, and the soldier darkens.
        size_t oscuros = 0, mas = 0;
        for (size_t i = 0; i < plano.size(); ++i) {
            int32_t a[3], b[3];
            Canales(plano[i], a);
            Canales(noche[i], b);
            mas += b[0] > a[0] || b[1] > a[1] || b[2] > a[2];
            oscuros += plano[i] != noche[i];
        }
        EXPECT_EQ(mas, 0u);
        EXPECT_GT(oscuros, 300u);
        // Sepia turns what it changes brown: red well over blue, on the whole.
        int64_t rojo = 0, azul = 0;
        size_t cambiados = 0;
        for (size_t i = 0; i < plano.size(); ++i) {
            if (plano[i] == sepia[i]) continue;
            int32_t c[3];
            Canales(sepia[i], c);
            rojo += c[0];
            azul += c[2];
            ++cambiados;
        }
        ASSERT_GT(cambiados, 300u);
        EXPECT_GT(rojo, azul + 20 * int64_t(cambiados));
        ComparaGoldenBMP(Desc(noche), dispositivo ? "figuras/noche_dispositivo" : "figuras/noche");
        ComparaGoldenBMP(Desc(sepia), dispositivo ? "figuras/sepia_dispositivo" : "figuras/sepia");
        if (!dispositivo) continue;
        // The pond is drawn on the device path only: without the soldier its water alone is toned.
        const std::vector<uint16_t> agua = Fotograma(true, 0, false), aguaSepia = Fotograma(true, 2, false);
        EXPECT_GT(Distintos(agua, aguaSepia), 2000u);
    }
}

TEST_F(ModoVisualFigura, ModelsLoadedBeforeTheMissionsCurvesTakeThemAndGiveThemBack) {
    const std::vector<uint16_t> plano = Fotograma(false, 0), sepia = Fotograma(false, 2);
    Fotograma(false, 0);
    const std::vector<uint16_t> antes = Dibuja();
    Modo(2);
    EXPECT_EQ(Distintos(Dibuja(), sepia), 0u);
    Modo(0);
    EXPECT_EQ(Distintos(Dibuja(), plano), 0u);
    EXPECT_EQ(Distintos(antes, plano), 0u);
}

TEST_F(ModoVisualFigura, TheGLDeviceTonesTheSoldierAndThePondAsTheReference) {
    if (!CreaGL()) GTEST_SKIP() << kSinGL;
    ComparaGoldenBMPTolerancia(Desc(Fotograma(true, 1)), "figuras/noche_dispositivo", 24, 0.01);
    ComparaGoldenBMPTolerancia(Desc(Fotograma(true, 2)), "figuras/sepia_dispositivo", 24, 0.01);
}

} // namespace
