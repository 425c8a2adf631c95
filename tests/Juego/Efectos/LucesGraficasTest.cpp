// A lamp's light cone in a night scenario: the light's graphic cone lies in the scenario's cone list and
// lights the darkened background round its end through the device (against its golden frame; the GL
// device as the reference), the software path draws nothing for it; it follows the light and goes with it.
#include "../EscenaDemoDispositivo.h"
#include "tests/EngineGrafico/GoldenBMP.h"

#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "Juego/Efectos/CLucesGraficas.h"
#include "Juego/Mundo/ConosMundo.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

CEscenarioGrafico* g_escenario = nullptr;

CEscenarioGrafico* Busca(int32_t escenario) {
    return escenario == 0 ? g_escenario : nullptr;
}

constexpr float kEncuadre[2] = {40.0f, 60.0f};

class LucesGraficas : public EscenaDemoDispositivo {
protected:
    void TearDown() override {
        m_luces.reset();
        g_escenario = nullptr;
        EscenaDemoDispositivo::TearDown();
    }
    void Arranca(bool dispositivo) {
        m_luces.reset();
        ASSERT_NO_FATAL_FAILURE(Prepara(dispositivo, kEncuadre));
        m_escena->escenario.SetEtiqueta(1);
        g_escenario = &m_escena->escenario;
        m_luces = std::make_unique<CLucesGraficas>();
        m_conos.luces.clear();
        auto luz = std::make_unique<CConoLuz>();
        luz->Init("LINTERNA", true);
        const float inicio[3] = {150.0f, 120.0f, 40.0f}, fin[3] = {230.0f, 120.0f, 0.0f};
        luz->SetGeometria(0, inicio, fin, 25.0f);
        luz->SetVisible(true);
        m_conos.luces.push_back(std::move(luz));
    }
    std::vector<uint16_t> Dibuja() {
        std::vector<uint16_t> px;
        Fotograma(px);
        return px;
    }
    static CDescBMP Desc(const std::vector<uint16_t>& v) {
        return CDescBMP{nullptr, v.data(), nullptr, kAncho, kAlto, 16, 0};
    }
    CConosMundo m_conos;
    std::unique_ptr<CLucesGraficas> m_luces;
};

size_t Distintos(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i];
    return n;
}

TEST_F(LucesGraficas, TheLampLightsTheNightAroundItsEndThroughTheDeviceAndNotInSoftware) {
    for (bool dispositivo : {false, true}) {
        SCOPED_TRACE(dispositivo ? "device" : "software");
        ASSERT_NO_FATAL_FAILURE(Arranca(dispositivo));
        const std::vector<uint16_t> oscuro = Dibuja();
        m_luces->Update(&m_conos, &Busca);
        ASSERT_EQ(m_luces->GetNum(), 1u);
        EXPECT_EQ(m_escena->escenario.GetListaConos()->GetNumElementos(), 1u);
        const std::vector<uint16_t> luz = Dibuja();
        float fin[2];
        Pantalla(m_conos.luces[0]->GetFin(), fin);
        ASSERT_TRUE(fin[0] >= 0 && fin[0] < kAncho && fin[1] >= 0 && fin[1] < kAlto) << fin[0] << " " << fin[1];
        if (!dispositivo) {
            EXPECT_EQ(Distintos(oscuro, luz), 0u);
            continue;
        }
        // A patch brighter than the night, none darker, below the lamp's end on the screen.
        size_t claros = 0, oscuros = 0;
        float fila = 0.0f;
        for (size_t i = 0; i < luz.size(); ++i) {
            const int32_t d = int32_t((luz[i] >> 5) & 63) - int32_t((oscuro[i] >> 5) & 63);
            if (d > 2) {
                ++claros;
                fila += float(i / kAncho);
            }
            oscuros += d < -2;
        }
        EXPECT_GT(claros, 300u);
        EXPECT_LT(oscuros, 50u);
        EXPECT_GE(fila / float(std::max<size_t>(claros, 1)), fin[1] - 10.0f);
        ComparaGoldenBMP(Desc(luz), "luces/linterna_dispositivo");
        // Moved with the light, and gone with it.
        const float lejos[3] = {120.0f, 60.0f, 0.0f};
        m_conos.luces[0]->SetFin(lejos);
        m_luces->Update(&m_conos, &Busca);
        EXPECT_GT(Distintos(luz, Dibuja()), 100u);
        m_conos.luces[0]->SetVisible(false);
        m_luces->Update(&m_conos, &Busca);
        EXPECT_EQ(m_luces->GetNum(), 0u);
        EXPECT_EQ(m_escena->escenario.GetListaConos()->GetNumElementos(), 0u);
    }
}

TEST_F(LucesGraficas, TheGLDeviceLightsTheNightAsTheReference) {
    if (!CreaGL()) GTEST_SKIP() << kSinGL;
    ASSERT_NO_FATAL_FAILURE(Arranca(true));
    m_luces->Update(&m_conos, &Busca);
    ComparaGoldenBMPTolerancia(Desc(Dibuja()), "luces/linterna_dispositivo", 24, 0.01);
}

} // namespace
