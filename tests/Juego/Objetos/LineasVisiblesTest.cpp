// Lines of map objects reach the picture: on the demo's outdoor scenario, the house window's frame and a
// sagging wire over the grass show along each of their segments, in software, through the reference
// device and through the GL device where there is one.
#include "../../EngineGrafico/D3DPrueba.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Objetos/CDibujoLineas.h"
#include "tools/EscenarioDemo.h"

#include <memory>

namespace {

constexpr int32_t kAncho = 480, kAlto = 400;
constexpr float kPosicion[2] = {180.0f, 120.0f};

// The window's frame in the house wall as the demo places it, and a wire's two spans between posts.
const std::vector<float> kSegmentos = {
    274.0f, 205.0f, 35.0f, 286.0f, 205.0f, 35.0f, // sill
    274.0f, 205.0f, 55.0f, 286.0f, 205.0f, 55.0f, // lintel
    274.0f, 205.0f, 35.0f, 274.0f, 205.0f, 55.0f, // left upright
    200.0f, 120.0f, 40.0f, 240.0f, 120.0f, 30.0f, // wire, first span
    240.0f, 120.0f, 30.0f, 280.0f, 120.0f, 40.0f, // wire, second span
};
constexpr int kNumSegmentos = 5;

CEscenarioGrafico* EscenarioDePrueba(int32_t, void* usuario) {
    return static_cast<CEscenarioGrafico*>(usuario);
}

class LineasVisibles : public D3DPrueba {
protected:
    LineasVisibles() { m_lado = kAncho; }
    void Configura(d3d::CConfiguracionAdaptador& config) override {
        D3DPrueba::Configura(config);
        RegistraDibujo2D();
    }
    void TearDown() override {
        SetFuncionEscenarioGrafico(nullptr, nullptr);
        m_escena.reset();
        g_pConfiguracionJuego = m_configAnterior;
        CSuperficieDibujo::SetAceleracion2D(true);
        D3DPrueba::TearDown();
        CDispositivoD3D::SetCliente(CLIENTE_ATLAS, nullptr);
    }

    // The scene drawn without the lines and with them, and where each segment's middle shows.
    void Fotogramas(bool dispositivo) {
        m_config.m_bAceleracionHardware = dispositivo ? 1 : 0;
        g_pConfiguracionJuego = &m_config;
        CSuperficieDibujo::SetAceleracion2D(dispositivo);
        ASSERT_EQ(0, m_buffer.Create(kAncho, kAlto));
        m_escena = std::make_unique<CEscenaDemo>();
        ASSERT_EQ(0, m_escena->Carga(ZELMAR_DEMO_DIR, kAncho, kAlto));
        m_escena->renderer->GetEncuadre()->Init(1.0f, kPosicion);
        m_escena->renderer->SetTamano(kAncho, kAlto);
        SetFuncionEscenarioGrafico(EscenarioDePrueba, &m_escena->escenario);
        for (int i = 0; i < kNumSegmentos; ++i) {
            const float* s = &kSegmentos[size_t(6 * i)];
            const float medio[3] = {(s[0] + s[3]) / 2, (s[1] + s[4]) / 2, (s[2] + s[5]) / 2};
            float imagen[2];
            m_escena->renderer->GetProyeccion()->TransformPunto2D(imagen, medio);
            m_escena->renderer->GetEncuadre()->ImagenAPantalla(m_medios[i], imagen);
        }
        DibujaFotogramaDemo(*m_escena, *m_disp, m_buffer, 0, m_sin);
        CDibujoLineas lineas;
        ASSERT_EQ(0, lineas.Crea(0, kSegmentos, 255, 255, 255));
        DibujaFotogramaDemo(*m_escena, *m_disp, m_buffer, 0, m_con);
    }

    // Pixels the lines changed within a few pixels of a segment's middle.
    size_t Cambiados(int segmento) const {
        const int32_t cx = int32_t(m_medios[segmento][0]), cy = int32_t(m_medios[segmento][1]);
        size_t n = 0;
        for (int32_t y = cy - 2; y <= cy + 2; ++y)
            for (int32_t x = cx - 2; x <= cx + 2; ++x)
                if (x >= 0 && y >= 0 && x < kAncho && y < kAlto)
                    n += m_con[size_t(y) * kAncho + x] != m_sin[size_t(y) * kAncho + x];
        return n;
    }
    void CompruebaSegmentos() const {
        ASSERT_EQ(m_con.size(), m_sin.size());
        for (int i = 0; i < kNumSegmentos; ++i)
            EXPECT_GE(Cambiados(i), 3u) << "segment " << i << " at (" << m_medios[i][0] << ", " << m_medios[i][1]
                                        << ")";
    }

    CConfiguracionJuego m_config;
    CConfiguracionJuego* m_configAnterior = g_pConfiguracionJuego;
    std::unique_ptr<CEscenaDemo> m_escena;
    CBufferMemoria16 m_buffer;
    float m_medios[kNumSegmentos][2] = {};
    std::vector<uint16_t> m_con, m_sin;
};

} // namespace

TEST_F(LineasVisibles, EverySegmentShowsInSoftware) {
    Fotogramas(false);
    CompruebaSegmentos();
}

TEST_F(LineasVisibles, EverySegmentShowsThroughTheDevice) {
    Fotogramas(true);
    CompruebaSegmentos();
}

TEST_F(LineasVisibles, EverySegmentShowsThroughTheGLDevice) {
    if (!CreaGL()) GTEST_SKIP() << kSinGL;
    Fotogramas(true);
    CompruebaSegmentos();
}
