// A posed 3D model in a picture frame: the demo cube standing behind the synthetic scenario's wall shows as
// a model image in the software frame, cut by the wall's mask (golden image), and whole without the mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/EscritorBMP.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "GoldenBMP.h"
#include "MallasPrueba.h"
#include "tools/CuboDemo.h"
#include "tools/EscenarioSintetico.h"

namespace {

class RenderModelo : public MallasPrueba {
protected:
    void SetUp() override {
        CSuperficieDibujo::SetAceleracion2D(false);
        ASSERT_EQ(0, m_escena.Crea());
        CFicheroMemoria f(ModeloDemo("CUBO"));
        ASSERT_EQ(0, m_cubo.Carga(&f));
        // It stands behind the wall's right end, partly in the open.
        const float pos[3] = {41.0f, 22.0f, 0.0f};
        ASSERT_NE(nullptr, m_cubo.Coloca(m_escena.escenario, m_escena.dibujables, pos, 0x15555555));
        ASSERT_EQ(0, m_buffer.Create(kAnchoEscena, kAltoEscena));
        m_superficie.SetBuffer(&m_buffer);
    }
    void TearDown() override {
        CSuperficieDibujo::SetAceleracion2D(true);
        MallasPrueba::TearDown();
    }
    std::vector<uint16_t> Dibuja() {
        m_escena.renderer->PrepararFrame(0);
        m_escena.renderer->Draw(&m_superficie, 1, nullptr);
        return LeeBuffer(m_buffer);
    }

    CCuboDemo m_cubo;
    CEscenaSintetica m_escena;
    CBufferMemoria16 m_buffer;
    CSuperficieDibujo m_superficie;
};

size_t Diferentes(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

} // namespace

TEST_F(RenderModelo, CuboDetrasDelMuroCortadoPorSuMascara) {
    const std::vector<uint16_t> tapado = Dibuja();
    ComparaGoldenBMP(CDescBMP{nullptr, tapado.data(), nullptr, kAnchoEscena, kAltoEscena, 16, 0},
                     "escenario/modelo_detras_del_muro");
    // The model's pixels are those that go when its drawable is hidden: some in front, more without the mask.
    CDibujable* modelo = m_escena.dibujables.back();
    modelo->m_flags |= CDibujable::FL_OCULTO;
    const size_t visibles = Diferentes(tapado, Dibuja());
    m_escena.SetMascarasVisibles(false);
    const std::vector<uint16_t> sinModelo = Dibuja();
    modelo->m_flags &= ~CDibujable::FL_OCULTO;
    const size_t todos = Diferentes(Dibuja(), sinModelo);
    EXPECT_GT(visibles, 50u);
    EXPECT_GT(todos, visibles + 50u);
}
