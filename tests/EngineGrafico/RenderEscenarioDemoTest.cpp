// Picture frames of the demo scenario loaded from its files: the background tiles streamed through the
// renderer's tile view, units behind and in front of the water tower and the house block, on the software
// path and through the device against golden images; the scenery states of the object file hiding and
// showing the house's mask; the depth planes of the scenario's description hiding the unit behind the house
// without its mask; a linked scenario drawn as a zone; the water overlay over the tiles; the whole
// scene with a posed cube and rain; and the demo 3D scenario's background, water and cubes on both paths.
#include "D3DPrueba.h"
#include "GoldenBMP.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "Plataforma/D3D/Dispositivo.h"
#include "Plataforma/D3D/Software/Rasterizador.h"
#include "tools/Escena3DDemo.h"
#include "tools/EscenarioDemo.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

namespace {

constexpr int32_t kAncho = 480, kAlto = 400;
// The view's corner on the picture: both scenery elements in view, and the picture's bottom edge above
// the view's, so the fill around the picture shows too.
constexpr float kPosicion[2] = {180.0f, 120.0f};

// The demo cube's faces are purple: red and blue well above green.
bool EsCubo(uint16_t c) {
    const int32_t r = (c >> 11) * 8, g = ((c >> 5) & 63) * 4, b = (c & 31) * 8;
    return r > g + 40 && b > g + 40;
}

// Everything below the view's height passes.
struct VolumenBajo : IVolumenZona {
    bool IsDentro(const float* p, const CProyeccion*, int32_t) const override { return p[2] < 10.0f; }
};

class RenderEscenarioDemo : public D3DPrueba {
protected:
    RenderEscenarioDemo() { m_lado = kAncho; }
    void Configura(d3d::CConfiguracionAdaptador& config) override {
        D3DPrueba::Configura(config);
        RegistraDibujo2D();
    }
    void TearDown() override {
        m_escena.reset();
        g_pConfiguracionJuego = m_configAnterior;
        CSuperficieDibujo::SetAceleracion2D(true);
        D3DPrueba::TearDown();
        CDispositivoD3D::SetCliente(CLIENTE_ATLAS, nullptr);
    }

    // The configuration and the frame buffer of one path.
    void Camino(bool dispositivo) {
        m_config.m_bAceleracionHardware = dispositivo ? 1 : 0;
        g_pConfiguracionJuego = &m_config;
        CSuperficieDibujo::SetAceleracion2D(dispositivo);
        if (!m_buffer.IsCreado()) {
            ASSERT_EQ(0, m_buffer.Create(kAncho, kAlto));
        }
    }
    // Loads the scene for one path; the view framed at kPosicion.
    void Carga(bool dispositivo) {
        Camino(dispositivo);
        m_escena.reset();
        m_escena = std::make_unique<CEscenaDemo>();
        ASSERT_EQ(0, m_escena->Carga(ZELMAR_DEMO_DIR, kAncho, kAlto));
        m_escena->renderer->GetEncuadre()->Init(1.0f, kPosicion);
        m_escena->renderer->SetTamano(kAncho, kAlto);
    }
    const std::vector<uint16_t>& Dibuja(uint32_t opciones = 0) {
        DibujaFotogramaDemo(*m_escena, *m_disp, m_buffer, opciones, m_px);
        return m_px;
    }
    // The screen point of a world point and the pixel a few rows above it (a unit's body there).
    uint16_t PxUnidad(const CDibujable* d) const {
        float imagen[2], pantalla[2];
        m_escena->renderer->GetProyeccion()->TransformPunto2D(imagen, d->m_posDibujo);
        m_escena->renderer->GetEncuadre()->ImagenAPantalla(pantalla, imagen);
        return m_px[size_t(int32_t(pantalla[1]) - 8) * kAncho + size_t(int32_t(pantalla[0]))];
    }
    // The view's weather without rain: its light and its haze band, the band reaching `fraccionNiebla` of
    // the view's height.
    void PonAmbiente(float fraccionNiebla) {
        CDatosAmbiente datos;
        datos.fraccionNiebla = fraccionNiebla;
        ASSERT_EQ(0, m_escena->ambiente.Init(m_escena->renderer, datos));
        m_escena->renderer->SetAmbiente(&m_escena->ambiente);
    }
    void ComparaGolden(const std::string& nombre) {
        ComparaGoldenBMP(CDescBMP{nullptr, m_px.data(), nullptr, kAncho, kAlto, 16, 0},
                         "escenario/" + nombre);
    }
    // The four units the scene places: behind and in front of the tower, behind and in front of the house.
    void CompruebaUnidades(bool casaTapa) {
        EXPECT_NE(kColorTrasTorre, PxUnidad(m_escena->dibujables[0])); // under the tower's mask
        EXPECT_EQ(kColorAnteTorre, PxUnidad(m_escena->dibujables[1]));
        EXPECT_EQ(casaTapa, kColorTrasCasa != PxUnidad(m_escena->dibujables[2]));
        EXPECT_EQ(kColorAnteCasa, PxUnidad(m_escena->dibujables[3]));
    }
    // The tiles are on the screen: the picture's pixels differ from the fill colour, which surrounds it.
    void CompruebaFondo(uint16_t relleno) {
        ASSERT_NE(nullptr, m_escena->renderer->GetMosaico());
        EXPECT_TRUE(m_escena->renderer->GetMosaico()->IsCompleto());
        EXPECT_NE(relleno, m_px[size_t(10) * kAncho + 10]);
        EXPECT_EQ(relleno, m_px[size_t(kAlto - 5) * kAncho + 10]); // below the picture's 500 rows
    }

    CConfiguracionJuego m_config;
    CConfiguracionJuego* m_configAnterior = g_pConfiguracionJuego;
    std::unique_ptr<CEscenaDemo> m_escena;
    CBufferMemoria16 m_buffer;
    std::vector<uint16_t> m_px;
};

} // namespace

TEST_F(RenderEscenarioDemo, FotogramaSoftware) {
    Carga(false);
    Dibuja();
    ComparaGolden("demo_software");
    CompruebaFondo(kColorFondoDemo);
    CompruebaUnidades(true);
}

TEST_F(RenderEscenarioDemo, FotogramaPorElDispositivo) {
    Carga(true);
    Dibuja();
    ComparaGolden("demo_dispositivo");
    CompruebaFondo(kColorFondoDemo);
    CompruebaUnidades(true);
}

TEST_F(RenderEscenarioDemo, EstadosDelFicheroDeObjetosOcultanYMuestranLaMascaraDeLaCasa) {
    for (bool dispositivo : {false, true}) {
        SCOPED_TRACE(dispositivo ? "device" : "software");
        Carga(dispositivo);
        // The masks alone: the house's depth in the background would hide the unit behind it anyway.
        m_escena->conProfundidad = false;
        ASSERT_TRUE(m_escena->ActivaEstado("CASA_DERRUIDA"));
        Dibuja();
        CompruebaUnidades(false);
        ASSERT_TRUE(m_escena->ActivaEstado("CASA_EN_PIE"));
        Dibuja();
        CompruebaUnidades(true);
        EXPECT_FALSE(m_escena->ActivaEstado("NO_EXISTE"));
    }
}

TEST_F(RenderEscenarioDemo, LaProfundidadDeLaDescripcionOcultaLaUnidadTrasLaCasaSinSuMascara) {
    Carga(false);
    ASSERT_TRUE(m_escena->profundidad.IsCargada());
    ASSERT_TRUE(m_escena->ActivaEstado("CASA_DERRUIDA")); // the house's mask is gone
    m_escena->conProfundidad = false;
    Dibuja();
    EXPECT_EQ(kColorTrasCasa, PxUnidad(m_escena->dibujables[2]));
    m_escena->conProfundidad = true;
    Dibuja();
    EXPECT_NE(kColorTrasCasa, PxUnidad(m_escena->dibujables[2]));
    // The units in front of the scenery stay in sight; the frame leaves nothing installed behind it.
    EXPECT_EQ(kColorAnteTorre, PxUnidad(m_escena->dibujables[1]));
    EXPECT_EQ(kColorAnteCasa, PxUnidad(m_escena->dibujables[3]));
    EXPECT_EQ(nullptr, GetProfundidadEscena());
}

TEST_F(RenderEscenarioDemo, UnEscenarioEnlazadoSeDibujaComoZona) {
    Carga(false);
    // A second scenario from the same files, linked to the first; its unit stands in open ground.
    CEscenarioGrafico otro;
    ASSERT_EQ(0,
              otro.Load("DATA\\MISIONES\\DEMO\\EXTERIOR.ESG", 1, nullptr, nullptr, nullptr, nullptr, true));
    std::vector<CDibujable*> suyos;
    CDibujable* d = AddCilindroEscenario(otro, suyos, 0, {420.0f, 250.0f, 0.0f}, 0xF81F, 10);
    ASSERT_NE(nullptr, d);
    const VolumenBajo volumen;
    // Seen only from yaws near 90 degrees: the view (yaw 0) does not use the zone.
    ASSERT_TRUE(m_escena->escenario.AddEscenarioEnlazado(&otro, 0, true, 0x30000000, 0x50000000, &volumen));
    EXPECT_FALSE(m_escena->escenario.AddEscenarioEnlazado(&otro, 0));
    ASSERT_EQ(1, m_escena->escenario.GetNumZonas());
    Dibuja();
    EXPECT_NE(0xF81F, PxUnidad(d));
    // Any yaw: the linked scenario's unit is drawn with this scenario's.
    Carga(false);
    ASSERT_TRUE(m_escena->escenario.AddEscenarioEnlazado(&otro, 0, false, 0, 0, &volumen));
    Dibuja();
    EXPECT_EQ(0xF81F, PxUnidad(d));
    m_escena.reset(); // before the linked scenario goes
}

TEST_F(RenderEscenarioDemo, LaCapaDeAguaSeDibujaSobreElMosaicoSoloPorElDispositivo) {
    // The pond lies at (200, 400) of the picture, 96 pixels a side: on the screen from (20, 280).
    const size_t estanque = size_t(300) * kAncho + 60;
    for (bool dispositivo : {false, true}) {
        SCOPED_TRACE(dispositivo ? "device" : "software");
        Carga(dispositivo);
        ASSERT_TRUE(m_escena->escenario.GetCapaAgua().IsCargada());
        m_disp->GetDispositivo()->VaciaRegistro();
        const uint16_t conAgua = Dibuja()[estanque];
        // Its batch: the item's two triangles, indexed, with the tile view's screen texture under the water.
        const auto& registro = m_disp->GetDispositivo()->GetRegistro();
        const bool hayLote = std::any_of(registro.begin(), registro.end(), [](const auto& r) {
            return r.indexado && r.tipo == d3d::D3DPT_TRIANGLELIST && r.numPrimitivas == 2;
        });
        EXPECT_EQ(dispositivo, hayLote);
        m_escena->escenario.GetCapaAgua().Free();
        EXPECT_EQ(dispositivo, conAgua != Dibuja()[estanque]);
    }
}

// The pond's mesh ripples: each frame drawn moves its texture on, so frames differ inside the pond and
// nowhere else; its eleventh frame on the reference device is the golden one, and the GPU device draws
// the same frames within the rounding the scene test allows.
TEST_F(RenderEscenarioDemo, ElEstanqueOndulaFotogramaAFotogramaEnAmbosDispositivos) {
    const auto EnEstanque = [](size_t i) {
        const size_t x = i % size_t(kAncho), y = i / size_t(kAncho);
        return x >= 20 && x < 116 && y >= 280 && y < 376;
    };
    const auto Once = [&]() {
        Carga(true);
        const std::vector<uint16_t> primero = Dibuja();
        for (int i = 0; i < 9; ++i)
            Dibuja();
        Dibuja();
        size_t dentro = 0, fuera = 0;
        for (size_t i = 0; i < m_px.size(); ++i)
            (EnEstanque(i) ? dentro : fuera) += m_px[i] != primero[i];
        EXPECT_GT(dentro, 500u);
        EXPECT_EQ(fuera, 0u);
        return m_px;
    };
    const std::vector<uint16_t> referencia = Once();
    ComparaGolden("estanque_ondulado_dispositivo");
    m_escena.reset();
    if (!CreaGL()) GTEST_SKIP() << kSinGL;
    Once();
    size_t lejos = 0;
    for (size_t i = 0; i < m_px.size(); ++i) {
        if (!EnEstanque(i)) continue;
        const int32_t a = m_px[i], b = referencia[i];
        lejos += std::abs((a >> 11) - (b >> 11)) > 2 || std::abs(((a >> 5) & 63) - ((b >> 5) & 63)) > 2 ||
                 std::abs((a & 31) - (b & 31)) > 2;
    }
    EXPECT_LE(lejos, size_t(96 * 96) / 200) << lejos;
}

TEST_F(RenderEscenarioDemo, LaCapaDeAguaVuelveTrasReiniciarElDispositivoYTomaLasCurvasDelFondo) {
    Carga(true);
    CCapaAgua& agua = m_escena->escenario.GetCapaAgua();
    ASSERT_TRUE(m_escena->AddLluvia());
    ASSERT_GE(agua.GetTextura(0), 0);
    agua.LiberaTexturas();
    m_escena->ambiente.RestauraRecursos();
    EXPECT_GE(agua.GetTextura(0), 0);
    // The picture's curves reach the overlay's palettes only when asked for.
    CCurvasColor negro;
    negro.InitTinte(0, 0, 0, CCurvasColor::TINTE);
    const CPaleta* p = agua.GetPaletaTesela(0);
    ASSERT_NE(nullptr, p);
    const uint16_t antes = p->GetRampa16(1)[200];
    m_escena->escenario.SetFondo(nullptr, false, &negro);
    EXPECT_EQ(antes, p->GetRampa16(1)[200]);
    m_escena->escenario.SetFondo(nullptr, true, &negro);
    EXPECT_NE(antes, p->GetRampa16(1)[200]);
}

TEST_F(RenderEscenarioDemo, EscenaCompletaConCuboYLluvia) {
    for (bool dispositivo : {false, true}) {
        SCOPED_TRACE(dispositivo ? "device" : "software");
        Carga(dispositivo);
        const std::vector<uint16_t> sola = Dibuja();
        ASSERT_EQ(0, m_escena->AddCubos(1));
        const std::vector<uint16_t> conCubo = Dibuja();
        ASSERT_TRUE(m_escena->AddLluvia());
        Dibuja();
        ComparaGolden(dispositivo ? "demo_completa_dispositivo" : "demo_completa_software");
        CompruebaUnidades(true);
        // The cube shows beside the tower, and the rain falls over the whole view.
        size_t cubo = 0, lluvia = 0, lluviaArriba = 0;
        for (size_t i = 0; i < sola.size(); ++i) {
            cubo += sola[i] != conCubo[i] && EsCubo(conCubo[i]);
            lluvia += conCubo[i] != m_px[i];
            lluviaArriba += i < sola.size() / 4 && conCubo[i] != m_px[i];
        }
        EXPECT_GT(cubo, 200u) << cubo;
        EXPECT_GT(lluvia, m_px.size() / 50);
        EXPECT_GT(lluviaArriba, m_px.size() / 400);
    }
}

// The cubes' models drawn through the device's specialised model rows leave the pixels its general
// per-pixel pipeline leaves; each frame from a fresh load, so the water's ripples are the same.
TEST_F(RenderEscenarioDemo, LosModelosPorSusFilasPropiasDejanLosPixelesDelCaminoGeneral) {
    std::vector<uint16_t> frames[2];
    for (bool rapido : {false, true}) {
        Carga(true);
        ASSERT_EQ(0, m_escena->AddCubos(5));
        d3d::UsaCaminosRapidos(rapido);
        frames[rapido] = Dibuja();
        d3d::UsaCaminosRapidos(true);
    }
    size_t distintos = 0, cubo = 0;
    for (size_t i = 0; i < frames[0].size(); ++i) {
        distintos += frames[0][i] != frames[1][i];
        cubo += EsCubo(frames[1][i]);
    }
    EXPECT_GT(cubo, 500u);
    EXPECT_EQ(distintos, 0u);
}

TEST_F(RenderEscenarioDemo, LaLuzDelEscenarioEmpanaElMosaicoDesdeArriba) {
    Carga(true);
    PonAmbiente(0.0f);
    m_escena->escenario.SetNivelLuz(0.0f);
    const std::vector<uint16_t> apagada = Dibuja();
    m_escena->escenario.SetNivelLuz(0.5f);
    const std::vector<uint16_t> luz = Dibuja();
    // White light fogs the tiles from the top of the view: opaque fog on the first rows, thinning down the
    // view, none near its bottom (the screen gradient reaches 0 at 88 % of its height).
    const size_t arriba = size_t(2) * kAncho + 10, medio = size_t(200) * kAncho + 10,
                 abajo = size_t(370) * kAncho + 10;
    auto casiBlanco = [](uint16_t c) { return (c >> 11) >= 29 && ((c >> 5) & 63) >= 59 && (c & 31) >= 29; };
    EXPECT_FALSE(casiBlanco(apagada[arriba]));
    EXPECT_TRUE(casiBlanco(luz[arriba])) << std::hex << luz[arriba];
    EXPECT_NE(apagada[medio], luz[medio]);
    EXPECT_GE(luz[medio] >> 11, apagada[medio] >> 11);
    EXPECT_GE((luz[medio] >> 5) & 63, (apagada[medio] >> 5) & 63);
    EXPECT_GE(luz[medio] & 31, apagada[medio] & 31);
    // Near the bottom the fog is gone but for the last rounding step of a channel.
    auto paso = [](uint16_t a, uint16_t b, int desde, int mascara) {
        return std::abs(((a >> desde) & mascara) - ((b >> desde) & mascara)) <= 1;
    };
    EXPECT_TRUE(paso(apagada[abajo], luz[abajo], 11, 31) && paso(apagada[abajo], luz[abajo], 5, 63) &&
                paso(apagada[abajo], luz[abajo], 0, 31))
        << std::hex << apagada[abajo] << " " << luz[abajo];
    // Unlit again: no fog.
    m_escena->escenario.SetNivelLuz(0.0f);
    EXPECT_EQ(apagada[arriba], Dibuja()[arriba]);
}

TEST_F(RenderEscenarioDemo, LaBrumaSeFundeSobreElFondoEnSoftware) {
    Carga(false);
    PonAmbiente(0.5f);
    const std::vector<uint16_t> clara = Dibuja();
    // Strength 0.5: alpha 128 at the top in the unlit light colour, clear at half the view's height.
    m_escena->escenario.SetNivelLuz(-0.5f);
    const std::vector<uint16_t> bruma = Dibuja();
    const uint16_t color = RGB565De(126, 89, 66);
    auto canales = [](uint16_t c) { return std::array<int32_t, 3>{c >> 11, (c >> 5) & 63, c & 31}; };
    size_t lejos = 0, pixeles = 0;
    for (int32_t y : {5, 50, 120}) {
        const float a = 128.0f * (1.0f - (float(y) + 0.5f) / (kAlto * 0.5f));
        const uint32_t peso = uint32_t(std::lround(a * 32.0f / 255.0f));
        for (int32_t x = 0; x < kAncho; ++x, ++pixeles) {
            const size_t i = size_t(y) * kAncho + size_t(x);
            const auto e = canales(GetMezclaPeso16(clara[i], color, peso)), b = canales(bruma[i]);
            // Within rounding of the device's shading: two steps of a channel.
            lejos += std::abs(e[0] - b[0]) > 2 || std::abs(e[1] - b[1]) > 2 || std::abs(e[2] - b[2]) > 2;
        }
    }
    EXPECT_EQ(0u, lejos) << "of " << pixeles;
    for (size_t i = size_t(kAlto / 2 + 1) * kAncho; i < clara.size(); ++i)
        ASSERT_EQ(clara[i], bruma[i]) << i;
}

// The GPU device on Mesa's software OpenGL through EGL draws the demo scenario, with units and a cube
// behind the scenery's masks, as the software device does, within rounding: a channel may differ by
// two steps of its 5- or 6-bit range, and edges may fall on the neighbouring pixel (at most 0.5 % of
// the frame beyond that).
TEST_F(RenderEscenarioDemo, ElDispositivoGLDibujaElEscenarioComoElDeReferencia) {
    Carga(true);
    ASSERT_EQ(0, m_escena->AddCubos(1));
    m_escena->AddUnidades(12);
    const std::vector<uint16_t> referencia = Dibuja();
    m_escena.reset();
    if (!CreaGL()) GTEST_SKIP() << kSinGL;
    Carga(true);
    ASSERT_EQ(0, m_escena->AddCubos(1));
    m_escena->AddUnidades(12);
    Dibuja();
    CompruebaUnidades(true);
    size_t lejos = 0, cuboGL = 0, cuboReferencia = 0;
    for (size_t i = 0; i < m_px.size(); ++i) {
        const int32_t a = m_px[i], b = referencia[i];
        lejos += std::abs((a >> 11) - (b >> 11)) > 2 || std::abs(((a >> 5) & 63) - ((b >> 5) & 63)) > 2 ||
                 std::abs((a & 31) - (b & 31)) > 2;
        cuboGL += EsCubo(m_px[i]);
        cuboReferencia += EsCubo(referencia[i]);
    }
    EXPECT_LE(lejos, m_px.size() / 200) << lejos;
    EXPECT_GT(cuboReferencia, 200u);
    EXPECT_NEAR(double(cuboGL), double(cuboReferencia), double(cuboReferencia) * 0.05);
}

namespace {

// The demo 3D scenario on one path, the view framed as the renderer sets it.
class RenderEscena3DDemo : public RenderEscenarioDemo {
protected:
    void TearDown() override {
        m_escena3D.reset();
        RenderEscenarioDemo::TearDown();
    }
    void Carga3D(bool dispositivo, int32_t cubos) {
        Camino(dispositivo);
        m_escena3D.reset();
        m_escena3D = std::make_unique<CEscena3DDemo>();
        ASSERT_EQ(0, m_escena3D->Carga(ZELMAR_DEMO_DIR, kAncho, kAlto));
        ASSERT_EQ(0, m_escena3D->AddCubos(cubos));
    }
    const std::vector<uint16_t>& Dibuja3D() {
        DibujaFotograma(*m_escena3D->renderer, *m_disp, m_buffer, 0, m_px);
        return m_px;
    }

    std::unique_ptr<CEscena3DDemo> m_escena3D;
};

} // namespace

TEST_F(RenderEscena3DDemo, FondoAguaYCubosEnAmbosCaminos) {
    for (bool dispositivo : {false, true}) {
        SCOPED_TRACE(dispositivo ? "device" : "software");
        Carga3D(dispositivo, 0);
        const std::vector<uint16_t> sinCubos = Dibuja3D();
        Carga3D(dispositivo, 2);
        Dibuja3D();
        ComparaGolden(dispositivo ? "demo3d_dispositivo" : "demo3d_software");
        // The grass, the water and the pane's frame are there; its magenta key never shows.
        size_t verdes = 0, azules = 0, claros = 0, cubos = 0;
        for (size_t i = 0; i < m_px.size(); ++i) {
            const uint16_t c = m_px[i];
            const uint32_t r = c >> 11, g = (c >> 5) & 63, b = c & 31;
            verdes += g > 2 * r + 10 && g > 2 * b + 10;
            azules += b > 12 && r < b;
            claros += r > 12 && g > 36 && b > 14;
            cubos += c != sinCubos[i] && EsCubo(c);
            ASSERT_NE(0xF81F, c) << i;
        }
        EXPECT_GT(verdes, m_px.size() / 4);
        EXPECT_GT(azules, m_px.size() / 50);
        EXPECT_GT(claros, 100u);
        EXPECT_GT(cubos, 200u) << cubos;
        if (!dispositivo) continue;
        // Through the device the first cube stands where the view projects its position, as the
        // background's faces do.
        float p[3];
        m_escena3D->renderer->GetProyeccion()->TransformPunto(p, m_escena3D->dibujables[0]->m_posDibujo);
        size_t cerca = 0;
        for (int32_t y = int32_t(p[1]) - 24; y <= int32_t(p[1]) + 24; ++y)
            for (int32_t x = int32_t(p[0]) - 24; x <= int32_t(p[0]) + 24; ++x)
                cerca += x >= 0 && y >= 0 && x < kAncho && y < kAlto && EsCubo(m_px[size_t(y) * kAncho + x]);
        EXPECT_GT(cerca, 100u) << p[0] << "," << p[1];
    }
}

// The demo's rain is thin faint streaks added to the world, so the view shows through it: against the
// same frame without rain, some pixels take a streak, most keep the world as it was, and no streak washes
// a pixel out. Heavy rain has more streaks than rain.
TEST_F(RenderEscenarioDemo, LaLluviaSonTrazosTenuesQueDejanVerElMundo) {
    auto brillo = [](uint16_t c) { return ((c >> 11) & 31) * 255 / 31 + ((c >> 5) & 63) * 255 / 63 + (c & 31) * 255 / 31; };
    size_t trazos[2] = {};
    for (int32_t tipo : {2, 3}) {
        SCOPED_TRACE(tipo == 2 ? "rain" : "heavy rain");
        Carga(true);
        const std::vector<uint16_t> seco = Dibuja();
        ASSERT_TRUE(m_escena->AddLluvia(tipo));
        Dibuja();
        size_t tocados = 0, lavados = 0;
        for (size_t i = 0; i < seco.size(); ++i) {
            const int sube = brillo(m_px[i]) - brillo(seco[i]);
            tocados += sube > 12;
            // More than a third of white added over the three channels.
            lavados += sube > 255;
        }
        const size_t n = seco.size();
        EXPECT_GT(tocados, n / 100) << "the rain shows";
        EXPECT_LT(tocados, n / 4) << "most of the view shows the world as it was";
        EXPECT_EQ(lavados, 0u) << "no streak washes the world out";
        trazos[tipo - 2] = tocados;
    }
    EXPECT_GT(trazos[1], trazos[0]) << "heavy rain has more streaks";
}
