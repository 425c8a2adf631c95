// Models in a 3D frame on the device path: the demo cube hidden by a nearer background wall and drawn over
// a farther one, the render lists' per-frame marker, and what the renderer hands its models: the adaptive
// load level that spares simple models their depth test, the fog tint of a model image under a fogged 3D
// background, and the train rattle that moves the image and the background.
#include "Dibujo2DPrueba.h"
#include "Fondo3DPrueba.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Fondo3D/CFondo3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/CListasRender.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"
#include "EngineGrafico/Mallas/CCapturaMalla.h"
#include "EngineGrafico/Modelos/ProfundidadVistaModelo.h"
#include "EngineGrafico/Render/CAmbienteVista.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "EngineGrafico/Render/CRenderModeloVista.h"
#include "MallasPrueba.h"
#include "tools/CuboDemo.h"
#include "tools/EscenarioDemo.h"
#include "tools/EscritorMBI.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

namespace {

// The demo cube's faces are purple: red and blue well above green.
bool EsCubo(uint16_t c) {
    const int32_t r = (c >> 11) * 8, g = ((c >> 5) & 63) * 4, b = (c & 31) * 8;
    return r > g + 40 && b > g + 40;
}

// A green ground and, as its own block, a red wall standing across the look at depth y from x = -80 to 0,
// 120 high, seen from both sides.
std::vector<uint8_t> FondoConMuro(float yMuro) {
    mbi::Modelo m;
    auto cara = [&](std::initializer_list<uint16_t> v, uint16_t textura) {
        mbi::Cara c;
        c.textura = textura;
        const int16_t uv[4][2] = {{0, 4096}, {0, 0}, {4096, 0}, {4096, 4096}};
        int k = 0;
        for (uint16_t i : v) {
            c.esquinas.push_back({i, uv[k][0], uv[k][1]});
            ++k;
        }
        m.caras.push_back(c);
    };
    m.vertices = {-400, -400,  0, -400, 400,   0,   400, 400,   0,   400, -400,  0,
                  -80,  yMuro, 0, -80,  yMuro, 120, 0,   yMuro, 120, 0,   yMuro, 0};
    cara({0, 1, 2, 3}, 0);
    cara({4, 5, 6, 7}, 1);
    cara({7, 6, 5, 4}, 1);
    m.bloques.push_back({"Suelo", {0, 0, 0}, 0, 1});
    m.bloques.push_back({"Muro", {0, 0, 0}, 1, 3});
    m.texturas = {TexturaLisa("Hierba", 0, 160, 0), TexturaLisa("Ladrillo", 255, 0, 0)};
    return mbi::Escribe(m);
}

// A world that records the positional sounds it is asked for.
struct MundoSonidos : IMundoClima {
    int32_t GetContadorRayos() const override { return 0; }
    void PlaySonidoEx(const char*, int32_t, int32_t, float, float) override {}
    const ISueloClima* GetSuelo(int32_t) const override { return nullptr; }
    void AddAnim2D(int32_t, const float*, const char*) override {}
    void PlaySonidoEnPosicion(const char* codigo, const float*, int32_t, float volumen) override {
        sonidos.push_back(codigo);
        ultimoVolumen = volumen;
    }
    std::vector<std::string> sonidos;
    float ultimoVolumen = 0.0f;
};

// A 3D scenario on the device path seen from the south, 45 degrees down, looking at the world's origin,
// where the demo cube stands.
class RenderModelos3DFrame : public Dibujo2DPrueba {
protected:
    static constexpr int32_t kYaw = 0, kPitch = 0x20000000;

    void SetUp() override {
        Dibujo2DPrueba::SetUp();
        m_config.m_bAceleracionHardware = 1;
        g_pConfiguracionJuego = &m_config;
        CSuperficieDibujo::SetAceleracion2D(true);
        ASSERT_EQ(0, m_buffer.Create(kLado, kLado));
    }
    void TearDown() override {
        m_ambiente.Free();
        if (m_renderer) m_escenario.DestroyElementoGrafico(m_renderer);
        m_escenario.Free();
        m_cubo.reset();
        CModelo3D::SetRender(nullptr);
        CFondo3D::SetTickMundo(0);
        GetMaterialesCompartidos().Free();
        g_pConfiguracionJuego = m_anterior;
        Dibujo2DPrueba::TearDown();
    }
    // The background with its wall at depth yMuro.
    void PonMuro(float yMuro) {
        const std::vector<uint8_t> datos = FondoConMuro(yMuro);
        ASSERT_EQ(0, m_fondo.LoadMemoria(datos.data(), datos.size(), "DATA\\MURO.MBI", nullptr, 1.0f));
    }
    // The scene with its wall 40 units before the origin, and the cube unless told otherwise.
    void Crea(bool conCubo = true) {
        m_escenario.SetTipo(CEscenarioGrafico::TIPO_VISTAS);
        m_renderer = m_escenario.CreateElementoGrafico();
        ASSERT_NE(nullptr, m_renderer);
        m_renderer->SetTamano(kLado, kLado);
        const float centro[2] = {kLado * 0.5f, kLado * 0.5f}, objetivo[3] = {0, 0, 0};
        m_renderer->SetVista(kYaw, kPitch, centro, objetivo, 1.0f);
        ASSERT_NE(nullptr, m_renderer->GetProyeccion()->GetMatrizVista());
        PonMuro(-40.0f);
        m_datos.fondo3D = &m_fondo;
        m_datos.mundo = &m_mundo;
        ASSERT_EQ(0, m_ambiente.Init(m_renderer, m_datos));
        m_renderer->SetAmbiente(&m_ambiente);
        if (!conCubo) return;
        CFicheroMemoria f(ModeloDemo("CUBO"));
        ASSERT_EQ(0, m_cubo->Carga(&f));
        const float pos[3] = {0, 0, 0};
        ASSERT_NE(nullptr, m_cubo->Coloca(m_escenario, m_dibujables, pos, 0));
    }
    const std::vector<uint16_t>& Dibuja(uint32_t opciones = 0) {
        DibujaFotograma(*m_renderer, *m_disp, m_buffer, opciones, m_px);
        return m_px;
    }
    // Cube pixels left and right of the screen column of the world's origin (the wall's edge), a column
    // of margin each side.
    std::pair<uint32_t, uint32_t> CuboIzquierdaDerecha() {
        float p[3];
        m_renderer->GetProyeccion()->TransformPunto(p, g_vectorCeroGrafico);
        uint32_t izq = 0, der = 0;
        for (int32_t y = 0; y < kLado; ++y)
            for (int32_t x = 0; x < kLado; ++x)
                if (EsCubo(m_px[size_t(y) * kLado + size_t(x)])) {
                    izq += float(x) < p[0] - 1.0f;
                    der += float(x) > p[0] + 1.0f;
                }
        return {izq, der};
    }

    CConfiguracionJuego m_config;
    CConfiguracionJuego* m_anterior = g_pConfiguracionJuego;
    CBufferMemoria16 m_buffer;
    std::vector<uint16_t> m_px;
    CEscenarioGrafico m_escenario;
    CElementoGrafico* m_renderer = nullptr;
    CFondo3D m_fondo;
    CDatosAmbiente m_datos;
    CAmbienteVista m_ambiente;
    MundoSonidos m_mundo;
    std::unique_ptr<CCuboDemo> m_cubo = std::make_unique<CCuboDemo>();
    std::vector<CDibujable*> m_dibujables;
};

} // namespace

TEST(ProfundidadVistaModelo, DepthsFollowThePerspectiveAlongTheLook) {
    CProyeccionPerspectiva p;
    p.InitCompleto(0, 0x20000000, 1.0f, 0, 0, 0, 128, 128, 1.0f, 1.0f, 30.0f, 2750.0f, false);
    // A point 40 units nearer along the look, and one 40 farther, against the view's own depths.
    const float centro[3] = {0, 0, 0};
    float z0[3];
    p.TransformPunto(z0, centro);
    const CProfundidadVistaModelo v(&p, z0[2]);
    ASSERT_TRUE(v.IsActiva());
    const float c = 0.70710678f;
    for (float d : {-40.0f, 0.0f, 40.0f}) {
        const float punto[3] = {0, d * c, -d * c}; // the look runs north and down
        float z[3];
        p.TransformPunto(z, punto);
        EXPECT_NEAR(z[2], v.GetProfundidad(d), 2e-5f) << d;
    }
    // Behind the near plane the depth stops at 0; a view without a device matrix changes nothing.
    EXPECT_EQ(0.0f, v.GetProfundidad(-1e6f));
    CProyeccionCamara camara;
    camara.Init(0, 0x20000000, centro);
    EXPECT_FALSE(CProfundidadVistaModelo(&camara, 0.5f).IsActiva());
}

TEST_F(RenderModelos3DFrame, TheCubeIsHiddenWhereTheWallIsNearerAndShownElsewhere) {
    const struct {
        float yMuro;
        bool muroDelante;
    } casos[] = {{-40.0f, true}, {40.0f, false}};
    Crea();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.yMuro);
        PonMuro(c.yMuro);
        // Without the wall the cube shows on both sides of the wall's edge.
        m_fondo.SetBloquesVisibles(1);
        Dibuja();
        const auto [izqSolo, derSolo] = CuboIzquierdaDerecha();
        EXPECT_GT(izqSolo, 40u);
        EXPECT_GT(derSolo, 40u);
        m_fondo.SetBloquesVisibles(3);
        Dibuja();
        const auto [izq, der] = CuboIzquierdaDerecha();
        EXPECT_EQ(derSolo, der);
        if (c.muroDelante)
            EXPECT_EQ(0u, izq);
        else
            EXPECT_EQ(izqSolo, izq);
    }
}

TEST_F(RenderModelos3DFrame, TheFrameResetsTheRenderListMarkerUnlessItDrawsNoDrawables) {
    Crea(false);
    CListasRender* listas = m_disp->GetListasRender();
    ASSERT_NE(nullptr, listas);
    listas->ResetMarcaFrame();
    EXPECT_FALSE(listas->IsMarcaFrame());
    const float esquinas[4][2] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    listas->AddQuad(esquinas, nullptr, -1, 0xFFFFFFFF, 0.5f, 21);
    EXPECT_TRUE(listas->IsMarcaFrame());
    Dibuja(COpcionesDibujo::SIN_DIBUJABLES);
    EXPECT_TRUE(listas->IsMarcaFrame());
    Dibuja();
    EXPECT_FALSE(listas->IsMarcaFrame());
}

TEST_F(RenderModelos3DFrame, AboveLoadLevel1SimpleModelsAreRenderedWithoutDepthTest) {
    Crea();
    CSuperficieDibujo::SetAceleracion2D(false);
    CModelo3D::SetCache(false);
    auto* modelo = static_cast<CModelo3D*>(m_dibujables[0]->GetElemento(0));
    const CRenderModeloVista render(*m_renderer);
    CModelo3D::SetRender(&render);
    const struct {
        int32_t carga;
        uint8_t esfera, siempre;
        bool profundidad;
    } casos[] = {{0, 0, 0, true},  {1, 0, 0, true}, {2, 0, 0, false},
                 {5, 0, 0, false}, {2, 1, 0, true}, {2, 0, 1, true}};
    for (const auto& c : casos) {
        m_renderer->SetNivelCarga(c.carga);
        m_cubo->parte.esfera = c.esfera;
        m_cubo->parte.radio = 12.0f;
        modelo->m_siempreProfundidad = c.siempre;
        EXPECT_EQ(c.carga, render.GetNivelCarga());
        modelo->Update(0, m_renderer->GetProyeccion(), g_vectorCeroGrafico, 0, nullptr, 0);
        modelo->PrepareDispositivo(nullptr, 0, m_renderer->GetProyeccion(), nullptr, nullptr, 0, 0);
        EXPECT_EQ(c.profundidad, GetCapturaMalla().profundidad) << c.carga << " " << int(c.esfera);
    }
    CModelo3D::SetCache(true);
    LiberaBuffersCaptura();
    CSuperficieDibujo::SetAceleracion2D(true);
}

TEST_F(RenderModelos3DFrame, FogTintOfAModelImageUnderAFogged3DBackground) {
    m_datos.colorLuz[0] = 10;
    m_datos.colorLuz[1] = 20;
    m_datos.colorLuz[2] = 30;
    Crea(false);
    const CRenderModeloVista render(*m_renderer);
    uint32_t t = 0;
    // No fog (a light level of 0, or a haze below it): no tint.
    EXPECT_FALSE(render.GetTinteNiebla(0, 0, 0.99f, &t));
    m_escenario.SetNivelLuz(-0.5f);
    EXPECT_FALSE(render.GetTinteNiebla(0, 0, 0.99f, &t));
    // Fog: the colour, fully fogged at the top of the view, clear at its bottom, the screen-row gradient
    // between (273.7 - 309.5 x row / height, truncated).
    m_escenario.SetNivelLuz(0.5f);
    const struct {
        float fila;
        uint32_t alfa;
    } filas[] = {{0, 0}, {64, 255 - 118}, {128, 255}};
    for (const auto& f : filas) {
        ASSERT_TRUE(render.GetTinteNiebla(5, f.fila, 0.99f, &t));
        EXPECT_EQ(f.alfa << 24 | 0x0A141Eu, t) << f.fila;
    }
    // With the plane's fog scale the depth counts: a farther image takes more fog.
    m_datos.escalaNiebla = 256.0f;
    ASSERT_EQ(0, m_ambiente.Init(m_renderer, m_datos));
    uint32_t cerca = 0, lejos = 0;
    ASSERT_TRUE(render.GetTinteNiebla(5, 64, 0.999f, &cerca));  // 16-bit depth 65.5
    ASSERT_TRUE(render.GetTinteNiebla(5, 64, 0.9995f, &lejos)); // 32.75
    EXPECT_EQ(255u - 53u, cerca >> 24);
    EXPECT_EQ(255u - 86u, lejos >> 24);
    // Without a 3D background there is no fog for the models.
    m_datos.fondo3D = nullptr;
    ASSERT_EQ(0, m_ambiente.Init(m_renderer, m_datos));
    EXPECT_FALSE(render.GetTinteNiebla(5, 64, 0.99f, &t));
}

TEST_F(RenderModelos3DFrame, TheTrainRattleMovesTheBackgroundAndTheModelImage) {
    m_datos.tren = true;
    Crea(false);
    m_escenario.SetNivelLuz(0.5f);
    // The rattle's phases, its sound at the start of each rattling stretch and its value.
    constexpr uint32_t kInicio = 773094143u;
    const struct {
        uint32_t tick;
        const char* sonido;
        uint32_t fase;
    } pasos[] = {{5, nullptr, 750000000u},
                 {6, "TRQ2", 900000000u - kInicio},
                 {7, nullptr, 1050000000u - kInicio},
                 {11, nullptr, 0u},
                 {8, "TRQ0", 1200000000u - kInicio},
                 {11, nullptr, 0u},
                 {6, "TRQ2", 900000000u - kInicio}};
    size_t sonidos = 0;
    for (const auto& p : pasos) {
        CFondo3D::SetTickMundo(p.tick);
        Dibuja();
        EXPECT_FLOAT_EQ(GetValorTraqueteo(p.fase), m_ambiente.GetTraqueteo()) << p.tick;
        if (p.sonido) {
            ASSERT_EQ(++sonidos, m_mundo.sonidos.size()) << p.tick;
            EXPECT_EQ(p.sonido, m_mundo.sonidos.back());
            EXPECT_EQ(0.5f, m_mundo.ultimoVolumen);
        }
    }
    EXPECT_EQ(sonidos, m_mundo.sonidos.size());
    EXPECT_NEAR(-0.4654f, GetValorTraqueteo(750000000u), 1e-3f);

    // The image of a model standing on a floor is drawn that much higher; the fog tints it.
    CFondo3D::SetTickMundo(5);
    Dibuja();
    CFicheroMemoria f(ModeloDemo("CUBO"));
    ASSERT_EQ(0, m_cubo->Carga(&f));
    CModelo3D modelo;
    modelo.InitModelo();
    modelo.SetMalla(&m_cubo->abi.malla, &m_cubo->parte);
    const CRenderModeloVista render(*m_renderer);
    CModelo3D::SetRender(&render);
    CProyeccionCamara camara;
    const float origen[3] = {48, 64, 0};
    camara.Init(0, 0x20000000, origen);
    CSuperficieDibujo sup;
    sup.SetBuffer(&m_buffer);
    modelo.Update(0, &camara, g_vectorCeroGrafico, 0, nullptr, 0);
    modelo.PrepareDispositivo(&sup, 0, &camara, nullptr, nullptr, 0, 0);
    CRectPantalla r;
    ASSERT_TRUE(modelo.GetRect(&r, 0));
    // The sprite's top edge and its texture factor.
    struct Sprite {
        float y;
        uint32_t factor;
    };
    auto dibuja = [&](CSector* sector) {
        modelo.m_pSector = sector;
        Empieza(0xFF000000);
        modelo.DrawHardware(&sup, 0, &camara, nullptr, nullptr);
        Termina();
        Sprite s{1e9f, 0};
        const auto& log = Dev()->GetRegistro();
        EXPECT_EQ(1u, log.size());
        if (log.empty()) return s;
        s.factor = log[0].estado.render[d3d::D3DRS_TEXTUREFACTOR];
        const CVerticesDinamicos& vd = m_disp->GetVerticesDinamicos(VERT_RHW_COLOR_TEX1);
        const uint8_t* v = vd.buffer->GetDatos() + size_t(vd.inicioLote) * vd.stride;
        for (int i = 0; i < 6; ++i)
            s.y = std::min(s.y, le::LoadF32(v + size_t(i) * vd.stride + 4));
        return s;
    };
    // Any floor sector will do: only whether the drawable stands on one is read.
    int suelo = 0;
    const Sprite quieta = dibuja(nullptr), sacudida = dibuja(reinterpret_cast<CSector*>(&suelo));
    const float traqueteo = GetValorTraqueteo(750000000u);
    EXPECT_FLOAT_EQ(quieta.y + traqueteo, sacudida.y);
    uint32_t tinte = 0;
    ASSERT_TRUE(render.GetTinteNiebla(0, float(r.y) + traqueteo, 0.0f, &tinte));
    EXPECT_EQ(tinte, sacudida.factor);
    EXPECT_EQ(0xFFFFFFu, sacudida.factor & 0xFFFFFF); // no colour given: white fog
    EXPECT_NE(0xFFu, sacudida.factor >> 24);
    // Outside a train scenario the image keeps its place.
    m_datos.tren = false;
    ASSERT_EQ(0, m_ambiente.Init(m_renderer, m_datos));
    EXPECT_FLOAT_EQ(quieta.y, dibuja(reinterpret_cast<CSector*>(&suelo)).y);
}
