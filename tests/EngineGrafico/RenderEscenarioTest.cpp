// Picture frames of a synthetic scenario: a wall element with its mask and cylinder drawables behind it,
// in front of it and overlapping each other, drawn in software and through the device against golden
// images; the frame options, the scenery masks switched off and on, and the renderer's guards.
#include "D3DPrueba.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/EscritorBMP.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "GoldenBMP.h"
#include "tools/EscenarioSintetico.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

namespace {

// Written as a 16-bit BMP and compared byte for byte with the stored golden image; ZELMAR_ACTUALIZA_GOLDEN=1
// stores the new image instead.
void ComparaGolden(const std::vector<uint16_t>& px, int32_t ancho, int32_t alto, const std::string& nombre) {
    ComparaGoldenBMP(CDescBMP{nullptr, px.data(), nullptr, ancho, alto, 16, 0}, "escenario/" + nombre);
}

class RenderEscenario : public ::testing::Test {
protected:
    void SetUp() override {
        CSuperficieDibujo::SetAceleracion2D(false);
        ASSERT_EQ(0, m_escena.Crea());
        ASSERT_EQ(0, m_buffer.Create(kAnchoEscena, kAltoEscena));
        m_superficie.SetBuffer(&m_buffer);
    }
    void TearDown() override { CSuperficieDibujo::SetAceleracion2D(true); }

    std::vector<uint16_t> Dibuja(uint32_t opciones) {
        LlenaBuffer(m_buffer, 0x0841); // what a frame without background leaves
        COpcionesDibujo o;
        o.flags = opciones;
        m_escena.renderer->PrepararFrame(0);
        m_escena.renderer->Draw(&m_superficie, 1, &o);
        return LeeBuffer(m_buffer);
    }
    uint16_t Px(const std::vector<uint16_t>& v, int32_t x, int32_t y) const {
        return v[size_t(y) * kAnchoEscena + x];
    }

    CEscenaSintetica m_escena;
    CBufferMemoria16 m_buffer;
    CSuperficieDibujo m_superficie;
};

} // namespace

TEST_F(RenderEscenario, FotogramaSoftware) {
    const std::vector<uint16_t> v = Dibuja(0);
    ComparaGolden(v, kAnchoEscena, kAltoEscena, "software");
    // The drawable behind the wall: its top shows, the part under the wall's mask is hidden.
    EXPECT_EQ(kColorDetras, Px(v, 160, 115));
    EXPECT_EQ(kColorFondoEscena, Px(v, 160, 150));
    // The one in front is drawn over the wall's mask.
    EXPECT_EQ(kColorDelante, Px(v, 130, 170));
    // Overlapping drawables follow the depth comparison, not the list order: the nearer one on top.
    EXPECT_EQ(kColorCerca, Px(v, kSolapeX, kSolapeY));
}

TEST_F(RenderEscenario, OpcionesDelFotograma) {
    // No occlusion: the drawable behind the wall is drawn whole.
    std::vector<uint16_t> v = Dibuja(COpcionesDibujo::SIN_OCLUSION);
    EXPECT_EQ(kColorDetras, Px(v, 160, 150));
    // No drawables: the background alone.
    v = Dibuja(COpcionesDibujo::SIN_DIBUJABLES);
    EXPECT_EQ(kColorFondoEscena, Px(v, 160, 115));
    EXPECT_EQ(kColorFondoEscena, Px(v, kSolapeX, kSolapeY));
    // No background: black under the drawables, which are drawn as usual.
    v = Dibuja(COpcionesDibujo::SIN_FONDO);
    EXPECT_EQ(0, Px(v, 5, 5));
    EXPECT_EQ(kColorDetras, Px(v, 160, 115));
    EXPECT_EQ(0, Px(v, 160, 150));
    // No second pass: the collected lists get only their first pass, which draws nothing in software.
    v = Dibuja(COpcionesDibujo::SIN_SEGUNDA_PASADA);
    EXPECT_EQ(kColorFondoEscena, Px(v, 160, 115));
}

TEST_F(RenderEscenario, EstadosDeEscenarioOcultanYMuestranMascaras) {
    m_escena.SetMascarasVisibles(false);
    std::vector<uint16_t> v = Dibuja(0);
    EXPECT_EQ(kColorDetras, Px(v, 160, 150));
    m_escena.SetMascarasVisibles(true);
    v = Dibuja(0);
    EXPECT_EQ(kColorFondoEscena, Px(v, 160, 150));
}

// A layer switched off leaves its drawables out of the frame, the other layers drawn as before; switched
// back on, the frame is the first one again. Layers outside the six are never on and change nothing.
TEST_F(RenderEscenario, UnaCapaApagadaNoSeDibuja) {
    m_escena.AddCilindro(2, {-90.0f, -40.0f, 0.0f}, 0x001F);
    const std::vector<uint16_t> antes = Dibuja(COpcionesDibujo::SIN_OCLUSION);
    float p[2];
    m_escena.renderer->GetProyeccion()->TransformPunto2D(p, m_escena.dibujables.back()->m_posDibujo);
    ASSERT_EQ(0x001F, Px(antes, int32_t(p[0]), int32_t(p[1]) - 2));
    ASSERT_EQ(kColorDelante, Px(antes, 130, 170));
    m_escena.escenario.SetCapaEncendida(0, false);
    EXPECT_FALSE(m_escena.escenario.IsCapaEncendida(0));
    std::vector<uint16_t> v = Dibuja(COpcionesDibujo::SIN_OCLUSION);
    EXPECT_EQ(kColorFondoEscena, Px(v, 130, 170));
    EXPECT_EQ(kColorFondoEscena, Px(v, kSolapeX, kSolapeY));
    EXPECT_EQ(0x001F, Px(v, int32_t(p[0]), int32_t(p[1]) - 2)) << "layer 2 is still drawn";
    m_escena.escenario.SetCapaEncendida(0, true);
    for (const int32_t fuera : {-1, 6})
        m_escena.escenario.SetCapaEncendida(fuera, true);
    EXPECT_FALSE(m_escena.escenario.IsCapaEncendida(6));
    EXPECT_EQ(Dibuja(COpcionesDibujo::SIN_OCLUSION), antes);
}

TEST_F(RenderEscenario, CamaraNoAlineadaDaFondoNegro) {
    m_escena.escenario.GetCamara(0)->bAlineada = 0;
    const std::vector<uint16_t> v = Dibuja(0);
    EXPECT_EQ(0, Px(v, 5, 5));
    EXPECT_EQ(kColorDetras, Px(v, 160, 115));
}

TEST_F(RenderEscenario, MasDe2048DibujablesLleganTodosALaSegundaPasada) {
    // A crowd far more numerous than the drawn list's first room (in a layer drawn in list order): the last
    // one still gets its second pass.
    CDibujable* ultimo = nullptr;
    for (int i = 0; i < 2100; ++i)
        ultimo = m_escena.AddCilindro(2, {-100.0f, -60.0f + 0.001f * float(i), 0.0f}, 0x001F, 2);
    ultimo->m_pos[0] = ultimo->m_posDibujo[0] = -140.0f;
    const std::vector<uint16_t> v = Dibuja(COpcionesDibujo::SIN_OCLUSION);
    float p[2];
    m_escena.renderer->GetProyeccion()->TransformPunto2D(p, ultimo->m_posDibujo);
    EXPECT_EQ(0x001F, Px(v, int32_t(p[0]), int32_t(p[1]) - 2));
}

TEST(RenderEscenarioGuardas, EscalasYTamanosNulos) {
    EXPECT_EQ(2, CElementoGrafico::GetNivelDetalle(0.32f));
    EXPECT_EQ(1, CElementoGrafico::GetNivelDetalle(0.33f));
    EXPECT_EQ(0, CElementoGrafico::GetNivelDetalle(0.66f));
    CEncuadre2D e;
    e.Init(2.0f, nullptr);
    e.SetEscala(0.0f);
    e.SetEscala(-1.0f);
    EXPECT_EQ(2.0f, e.GetEscala());
    EXPECT_EQ(0.5f, e.GetInvEscala());
    // A renderer without a scenario does nothing; one with a zero-sized view draws nothing.
    CElementoGrafico r;
    CBufferMemoria16 b;
    ASSERT_EQ(0, b.Create(8, 8));
    CSuperficieDibujo s;
    s.SetBuffer(&b);
    r.PrepararFrame(0);
    r.Draw(&s, 0, nullptr);
    r.SetZoom3D(0.0f);
    EXPECT_EQ(1.0f, r.GetZoom3D());
    CEscenarioGrafico esc;
    r.Init(&esc);
    r.SetCamara(nullptr, false);
    r.PrepararFrame(0);
    r.Draw(&s, 0, nullptr);
    EXPECT_EQ(0, r.GetAncho());
    r.Free();
}

namespace {

class RenderEscenarioDispositivo : public D3DPrueba {
protected:
    RenderEscenarioDispositivo() { m_lado = kAnchoEscena; }
    void Configura(d3d::CConfiguracionAdaptador& config) override {
        D3DPrueba::Configura(config);
        RegistraDibujo2D();
    }
    void TearDown() override {
        g_pConfiguracionJuego = m_configAnterior;
        D3DPrueba::TearDown();
        CDispositivoD3D::SetCliente(CLIENTE_ATLAS, nullptr);
    }
    CConfiguracionJuego m_config;
    CConfiguracionJuego* m_configAnterior = g_pConfiguracionJuego;
};

} // namespace

TEST_F(RenderEscenarioDispositivo, FotogramaPorElDispositivo) {
    m_config.m_bAceleracionHardware = 1;
    g_pConfiguracionJuego = &m_config;
    CSuperficieDibujo::SetAceleracion2D(true);
    CEscenaSintetica escena;
    ASSERT_EQ(0, escena.Crea());
    CBufferMemoria16 ventana;
    ASSERT_EQ(0, ventana.Create(kAnchoEscena, kAnchoEscena));
    CSuperficieDibujo superficie;
    superficie.SetBuffer(&ventana);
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
    std::vector<uint16_t> v(size_t(kAnchoEscena) * kAltoEscena);
    for (int32_t y = 0; y < kAltoEscena; ++y)
        for (int32_t x = 0; x < kAnchoEscena; ++x)
            v[size_t(y) * kAnchoEscena + x] = Pixel(x, y);
    ComparaGolden(v, kAnchoEscena, kAltoEscena, "dispositivo");
    EXPECT_EQ(kColorDetras, v[size_t(115) * kAnchoEscena + 160]);
    EXPECT_EQ(kColorFondoEscena, v[size_t(150) * kAnchoEscena + 160]);
    EXPECT_EQ(kColorCerca, v[size_t(kSolapeY) * kAnchoEscena + kSolapeX]);
}
