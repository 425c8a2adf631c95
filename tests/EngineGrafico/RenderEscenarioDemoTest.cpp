// Picture frames of the demo scenario loaded from its files: the background tiles streamed through the
// renderer's tile view, units behind and in front of the water tower and the house block, on the software
// path and through the device against golden images; the scenery states of the object file hiding and
// showing the house's mask; a linked scenario drawn as a zone.
#include "D3DPrueba.h"
#include "GoldenBMP.h"

#include <memory>
#include <string>
#include <vector>

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Main/Configuracion/CConfiguracionJuego.h"
#include "tools/EscenarioDemo.h"

namespace {

constexpr int32_t kAncho = 480, kAlto = 400;
// The view's corner on the picture: both scenery elements in view, and the picture's bottom edge above
// the view's, so the fill around the picture shows too.
constexpr float kPosicion[2] = {180.0f, 120.0f};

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

    // Loads the scene for one path; the view framed at kPosicion.
    void Carga(bool dispositivo) {
        m_config.m_bAceleracionHardware = dispositivo ? 1 : 0;
        g_pConfiguracionJuego = &m_config;
        CSuperficieDibujo::SetAceleracion2D(dispositivo);
        m_escena.reset();
        m_escena = std::make_unique<CEscenaDemo>();
        ASSERT_EQ(0, m_escena->Carga(ZELMAR_DEMO_DIR, kAncho, kAlto));
        m_escena->renderer->GetEncuadre()->Init(1.0f, kPosicion);
        m_escena->renderer->SetTamano(kAncho, kAlto);
        if (!m_buffer.IsCreado()) {
            ASSERT_EQ(0, m_buffer.Create(kAncho, kAlto));
        }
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
        ASSERT_TRUE(m_escena->ActivaEstado("CASA_DERRUIDA"));
        Dibuja();
        CompruebaUnidades(false);
        ASSERT_TRUE(m_escena->ActivaEstado("CASA_EN_PIE"));
        Dibuja();
        CompruebaUnidades(true);
        EXPECT_FALSE(m_escena->ActivaEstado("NO_EXISTE"));
    }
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
