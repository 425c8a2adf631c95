// What a view draws besides its drawables: the light colour, the haze band on both paths, and the 3D
// background's passes around the drawable lists of a 3D frame (draw log on the device, pixels in software).
#include "D3DPrueba.h"
#include "Fondo3DPrueba.h"

#include <cmath>
#include <vector>

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Fondo3D/CFondo3D.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "EngineGrafico/Render/CAmbienteVista.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "tools/EscenarioSintetico.h"
#include "tools/EscritorMBI.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

namespace {

// A red ground quad, a blue translucent pane and a green water quad, one block.
std::vector<uint8_t> FondoPrueba() {
    mbi::Modelo m;
    m.tag = 0x4D424932;
    auto quad = [&](float s, float z, uint8_t tipo, uint16_t textura) {
        const uint16_t b = uint16_t(m.vertices.size() / 3);
        m.vertices.insert(m.vertices.end(), {-s, -s, z, -s, s, z, s, s, z, s, -s, z});
        mbi::Cara c;
        c.tipo = tipo;
        c.textura = textura;
        c.esquinas = {
            {b, 0, 4096}, {uint16_t(b + 1), 0, 0}, {uint16_t(b + 2), 4096, 0}, {uint16_t(b + 3), 4096, 4096}};
        m.caras.push_back(c);
    };
    quad(400, 0, 0, 0);
    quad(400, 5, 4, 1);
    quad(400, 10, 2, 2);
    m.bloques.push_back({"Suelo", {1, 2, 3}, 0, 3});
    m.texturas = {TexturaLisa("Roca", 255, 0, 0), TexturaLisa("Cristal", 0, 0, 255),
                  TexturaLisa("Agua", 0, 255, 0)};
    return mbi::Escribe(m);
}

// A 3D scenario's renderer of side x side with the background bound through its view.
struct CVista3D {
    CEscenarioGrafico escenario;
    CElementoGrafico* renderer = nullptr;
    CFondo3D fondo;
    CProyeccionPerspectiva perspectiva;
    CAmbienteVista ambiente;
    explicit CVista3D(int32_t lado) {
        escenario.SetTipo(CEscenarioGrafico::TIPO_VISTAS);
        renderer = escenario.CreateElementoGrafico();
        renderer->SetTamano(lado, lado);
        const std::vector<uint8_t> datos = FondoPrueba();
        fondo.LoadMemoria(datos.data(), datos.size(), "DATA\\FONDO.MBI", nullptr, 1.0f);
        perspectiva.InitCompleto(0, 1 << 29, 1.0f, 0, 0, 0, lado, lado, 1.0f, 1.0f, 30.0f, 10000.0f, false);
        CDatosAmbiente d;
        d.fondo3D = &fondo;
        d.vistaFondo = &perspectiva;
        ambiente.Init(renderer, d);
        renderer->SetAmbiente(&ambiente);
    }
    ~CVista3D() { escenario.DestroyElementoGrafico(renderer); }
};

} // namespace

TEST(RenderAmbiente, ColorDeLuzYAlfaDeNiebla) {
    const struct {
        uint8_t descripcion[3];
        float nivel;
        uint8_t esperado[3];
    } luces[] = {
        {{0, 0, 0}, 0.0f, {126, 89, 66}},   // unlit: the warm default
        {{0, 0, 0}, 0.5f, {255, 255, 255}}, // lit: white
        {{0, 0, 0}, -1.0f, {126, 89, 66}},
        {{10, 0, 200}, 0.5f, {10, 0, 200}}, // the description's colour wins
    };
    for (const auto& c : luces) {
        uint8_t s[3];
        GetColorLuz(c.descripcion, c.nivel, s);
        EXPECT_EQ(std::vector<uint8_t>(c.esperado, c.esperado + 3), std::vector<uint8_t>(s, s + 3))
            << c.nivel;
    }
    const struct {
        float nivel;
        int alfa;
    } nieblas[] = {{-1.0f, 255}, {-0.5f, 128}, {-0.2f, 51}, {-4.0f, 255}, {0.0f, 0}, {0.7f, 0}, {NAN, 0}};
    for (const auto& c : nieblas)
        EXPECT_EQ(c.alfa, GetAlfaNiebla(c.nivel)) << c.nivel;
}

TEST(RenderAmbiente, NieblaEnSoftware) {
    CSuperficieDibujo::SetAceleracion2D(false);
    CBufferMemoria16 b;
    ASSERT_EQ(0, b.Create(8, 40));
    CSuperficieDibujo s;
    s.SetBuffer(&b);
    LlenaBuffer(b, 0x0000);
    const uint8_t blanco[3] = {255, 255, 255};
    DrawNieblaVista(&s, 255, 0.5f, blanco);
    const std::vector<uint16_t> v = LeeBuffer(b);
    // Near opaque at the top (the first row's centre is half a row into the fade), fading row by row,
    // nothing from half the height down.
    EXPECT_GE(v[0] & 0x1F, 30);
    for (int32_t y = 1; y < 20; ++y)
        EXPECT_LE(v[size_t(y) * 8] & 0x1F, v[size_t(y - 1) * 8] & 0x1F) << y;
    EXPECT_NE(0, v[size_t(18) * 8]);
    for (int32_t y = 20; y < 40; ++y)
        EXPECT_EQ(0, v[size_t(y) * 8 + 5]) << y;
    // No alpha, or no height: nothing.
    LlenaBuffer(b, 0x0000);
    DrawNieblaVista(&s, 0, 0.5f, blanco);
    DrawNieblaVista(&s, 255, 0.0f, blanco);
    for (uint16_t p : LeeBuffer(b))
        ASSERT_EQ(0, p);
    CSuperficieDibujo::SetAceleracion2D(true);
}

TEST(RenderAmbiente, LuzYNieblaDeLaVista) {
    CSuperficieDibujo::SetAceleracion2D(false);
    CEscenaSintetica escena;
    ASSERT_EQ(0, escena.Crea());
    CAmbienteVista ambiente;
    CDatosAmbiente d;
    d.fraccionNiebla = 0.5f;
    ASSERT_EQ(0, ambiente.Init(escena.renderer, d));
    escena.renderer->SetAmbiente(&ambiente);
    CBufferMemoria16 b;
    ASSERT_EQ(0, b.Create(kAnchoEscena, kAltoEscena));
    CSuperficieDibujo s;
    s.SetBuffer(&b);
    auto dibuja = [&] {
        escena.renderer->PrepararFrame(0);
        escena.renderer->Draw(&s, 1, nullptr);
        return LeeBuffer(b);
    };
    escena.escenario.SetNivelLuz(0.5f);
    const std::vector<uint16_t> claro = dibuja();
    EXPECT_EQ(
        std::vector<uint8_t>({255, 255, 255}),
        std::vector<uint8_t>(CAmbienteVista::GetColorLuzActual(), CAmbienteVista::GetColorLuzActual() + 3));
    // A level of -1: the warm light colour, opaque along the top, the lower half untouched.
    escena.escenario.SetNivelLuz(-1.0f);
    const std::vector<uint16_t> niebla = dibuja();
    EXPECT_EQ(
        std::vector<uint8_t>({126, 89, 66}),
        std::vector<uint8_t>(CAmbienteVista::GetColorLuzActual(), CAmbienteVista::GetColorLuzActual() + 3));
    EXPECT_EQ(RGB565De(126, 89, 66), niebla[3]);
    EXPECT_NE(claro[size_t(60) * kAnchoEscena + 3], niebla[size_t(60) * kAnchoEscena + 3]);
    for (size_t i = size_t(kAltoEscena / 2) * kAnchoEscena; i < claro.size(); ++i)
        ASSERT_EQ(claro[i], niebla[i]) << i;
    escena.renderer->SetAmbiente(nullptr);
    CSuperficieDibujo::SetAceleracion2D(true);
}

TEST(RenderAmbiente, Fondo3DEnSoftware) {
    CSuperficieDibujo::SetAceleracion2D(false);
    CVista3D v(64);
    CBufferMemoria16 b;
    ASSERT_EQ(0, b.Create(64, 64));
    CSuperficieDibujo s;
    s.SetBuffer(&b);
    LlenaBuffer(b, 0x0841);
    v.renderer->PrepararFrame(0);
    v.renderer->Draw(&s, 1, nullptr);
    // The ground under the pane and the water: red, with blue and green mixed in, at the centre.
    const uint16_t centro = LeeBuffer(b)[size_t(32) * 64 + 32];
    EXPECT_NE(0, centro & 0x07E0);
    EXPECT_NE(0x0841, centro);
    // Without the background the view keeps what it had.
    LlenaBuffer(b, 0x0841);
    COpcionesDibujo o;
    o.flags = COpcionesDibujo::SIN_FONDO;
    v.renderer->Draw(&s, 2, &o);
    EXPECT_EQ(0x0841, LeeBuffer(b)[size_t(32) * 64 + 32]);
    CSuperficieDibujo::SetAceleracion2D(true);
}

namespace {

class RenderAmbienteDispositivo : public D3DPrueba {
protected:
    void SetUp() override {
        D3DPrueba::SetUp();
        CSuperficieDibujo::SetAceleracion2D(true);
        m_config.m_bAceleracionHardware = 1;
        g_pConfiguracionJuego = &m_config;
        ASSERT_EQ(0, m_buffer.Create(64, 64));
        m_superficie.SetBuffer(&m_buffer);
    }
    void TearDown() override {
        g_pConfiguracionJuego = m_anterior;
        D3DPrueba::TearDown();
    }
    uint32_t Render(size_t i, d3d::D3DRENDERSTATETYPE s) { return Dev()->GetRegistro()[i].estado.render[s]; }

    CConfiguracionJuego m_config;
    CConfiguracionJuego* m_anterior = g_pConfiguracionJuego;
    CBufferMemoria16 m_buffer;
    CSuperficieDibujo m_superficie;
};

} // namespace

TEST_F(RenderAmbienteDispositivo, BandaDeNieblaEnElRegistro) {
    const uint8_t color[3] = {10, 20, 30};
    Dev()->VaciaRegistro();
    m_disp->BeginScene();
    DrawNieblaVista(&m_superficie, 200, 0.25f, color);
    m_disp->EndScene();
    const auto& log = Dev()->GetRegistro();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(d3d::D3DPT_TRIANGLESTRIP, log[0].tipo);
    EXPECT_EQ(2u, log[0].numPrimitivas);
    EXPECT_EQ(1u, Render(0, d3d::D3DRS_ALPHABLENDENABLE));
    // Top corners in the colour at the alpha, bottom corners clear, a quarter of the view down.
    const CVerticesDinamicos& vd = m_disp->GetVerticesDinamicos(VERT_RHW_COLOR);
    const uint8_t* p = vd.buffer->GetDatos() + vd.inicioLote * vd.stride;
    const uint32_t colores[4] = {0xC80A141Eu, 0xC80A141Eu, 0x000A141Eu, 0x000A141Eu};
    const float ys[4] = {0.0f, 0.0f, 16.0f, 16.0f};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(colores[i], le::Load32(p + i * vd.stride + 16)) << i;
        EXPECT_FLOAT_EQ(ys[i], le::LoadF32(p + i * vd.stride + 4)) << i;
    }
}

TEST_F(RenderAmbienteDispositivo, PasadasDelFondo3DAlrededorDeLasListas) {
    CVista3D v(64);
    v.renderer->SetCamara(nullptr, false);
    auto fotograma = [&](uint32_t opciones) {
        COpcionesDibujo o;
        o.flags = opciones;
        Dev()->VaciaRegistro();
        m_disp->BeginScene();
        v.renderer->PrepararFrame(0);
        v.renderer->Draw(&m_superficie, 1, &o);
        m_disp->EndScene();
        return Dev()->GetRegistro().size();
    };
    // Opaque (block 23: alpha test, depth less), translucent (block 25: constant alpha 215), water
    // (block 24: added by source alpha), in that order.
    ASSERT_EQ(3u, fotograma(0));
    EXPECT_EQ(1u, Render(0, d3d::D3DRS_ALPHATESTENABLE));
    EXPECT_EQ(0u, Render(0, d3d::D3DRS_ALPHABLENDENABLE));
    EXPECT_EQ(uint32_t(d3d::D3DCMP_LESS), Render(0, d3d::D3DRS_ZFUNC));
    EXPECT_EQ(0xD7000000u, Render(1, d3d::D3DRS_TEXTUREFACTOR));
    EXPECT_EQ(uint32_t(d3d::D3DBLEND_ONE), Render(2, d3d::D3DRS_DESTBLEND));
    EXPECT_EQ(0u, Render(2, d3d::D3DRS_ALPHATESTENABLE));
    // The drawables alone leave the background out; without drawables the translucent pass, drawn among
    // them, goes too.
    EXPECT_EQ(0u, fotograma(COpcionesDibujo::SIN_FONDO));
    ASSERT_EQ(2u, fotograma(COpcionesDibujo::SIN_DIBUJABLES));
    EXPECT_EQ(1u, Render(0, d3d::D3DRS_ALPHATESTENABLE));
    EXPECT_EQ(uint32_t(d3d::D3DBLEND_ONE), Render(1, d3d::D3DRS_DESTBLEND));
}
