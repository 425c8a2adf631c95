// The breaking waves: what the mission's blocks give, the pictures' run and the rests between breaks
// from the manager's own generator, the quads the device gets and draws (golden frames), and the saved
// form going on as the waves never saved.
#include "../../EngineGrafico/D3DPrueba.h"
#include "../../EngineGrafico/GoldenBMP.h"
#include "../FlujoPrueba.h"
#include "../Geometria/NodoPrueba.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Render/CLoteOlas.h"
#include "Juego/Objetos/Olas/CGestorOlas.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kMision = R"([
  .OLAS_GRAFICAS ( "OLA.GRL" "NO_ESTA.GRL" )
  .OLAS (
    [ .TIPO "ola.grl" .ESCENARIO 0 .POS_A ( 10 40 -10 ) .POS_B ( 10 20 -10 ) ]
    [ .TIPO "OTRA.GRL" .POS_A ( 0 0 0 ) .POS_B ( 5 5 0 ) ]
    [ .TIPO "NO_ESTA.GRL" .ESCENARIO 1 .POS_A ( 1 1 1 ) .POS_B ( 1 1 1 ) ]
    [ .TIPO "OLA.GRL" .ESCENARIO 2 .POS_A ( 40 10 0 ) .POS_B ( 60 10 0 ) ]
  ) ])";

// The demo's install folder for the wave pictures, and the picture cache.
class Olas : public D3DPrueba {
protected:
    void SetUp() override {
        D3DPrueba::SetUp();
        ASSERT_EQ(m_ficheros.Init((std::string(ZELMAR_DEMO_DIR) + "/").c_str()), 0);
        g_pGestorFicheros = &m_ficheros;
        m_factoria.Init();
        g_pFactoriaGRL = &m_factoria;
        m_nodo = prueba::Nodo(kMision);
    }
    void TearDown() override {
        m_olas.Free();
        g_pFactoriaGRL = nullptr;
        m_factoria.Free();
        g_pGestorFicheros = nullptr;
        m_ficheros.Free();
        D3DPrueba::TearDown();
    }
    void Pasos(CGestorOlas& o, int n) {
        for (int i = 0; i < n; ++i)
            o.Tick();
    }

    CGestorFicheros m_ficheros;
    CFactoriaGRL m_factoria;
    std::unique_ptr<CNodoEtiqueta> m_nodo;
    CGestorOlas m_olas;
};

} // namespace

TEST_F(Olas, TheBlocksGiveKindsAndWavesAndAnUnknownKindIsSkipped) {
    ASSERT_EQ(m_olas.Load(m_nodo.get()), 0);
    ASSERT_EQ(m_olas.GetTipos().size(), 2u);
    EXPECT_EQ(m_olas.GetTipos()[0].numImagenes, 8);
    EXPECT_EQ(m_olas.GetTipos()[1].numImagenes, 0) << "a missing library keeps no pictures";
    ASSERT_EQ(m_olas.GetOlas().size(), 3u);
    const CGestorOlas::COla& a = m_olas.GetOlas()[0];
    EXPECT_EQ(a.pasos, 16) << "each of 8 pictures shows for 2 ticks";
    EXPECT_EQ(m_olas.GetOlas()[1].pasos, 0);
    EXPECT_EQ(m_olas.GetOlas()[2].escenario, 2);
    for (const CGestorOlas::COla& o : m_olas.GetOlas()) {
        EXPECT_GE(o.pausa, 0);
        EXPECT_LE(o.pausa, 100);
    }
    EXPECT_NE(m_olas.GetFormatoTextura(), -1) << "the device takes the palette or the 565 format";
    // Without its blocks the manager holds nothing.
    CGestorOlas vacio;
    EXPECT_EQ(vacio.Load(nullptr), 1);
    EXPECT_EQ(vacio.Load(prueba::Nodo(R"([ .OLAS_GRAFICAS ( "OLA.GRL" ) ])").get()), 1);
    EXPECT_FALSE(vacio.IsCargado());
    // Every corner of the square on the segment; a wave of one point is a square of no size.
    float q[4][3];
    CGestorOlas::GetQuad(a, q);
    const float esperado[4][3] = {{20, 40, -7}, {0, 40, -7}, {0, 20, -7}, {20, 20, -7}};
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c)
            EXPECT_FLOAT_EQ(q[k][c], esperado[k][c]) << k << "," << c;
    CGestorOlas::GetQuad(m_olas.GetOlas()[1], q);
    EXPECT_EQ(q[0][0], q[2][0]);
    EXPECT_EQ(q[0][1], q[2][1]);
}

TEST_F(Olas, AWaveBreaksAfterItsRestThroughEveryPictureAndRestsAgainWhateverTheDevice) {
    ASSERT_EQ(m_olas.Load(m_nodo.get()), 0);
    CGestorOlas sinDispositivo;
    g_pDispositivoD3D = nullptr;
    ASSERT_EQ(sinDispositivo.Load(m_nodo.get()), 0);
    g_pDispositivoD3D = m_disp;
    EXPECT_EQ(sinDispositivo.GetFormatoTextura(), -1);
    const int32_t pausa = m_olas.GetOlas()[0].pausa;
    EXPECT_EQ(sinDispositivo.GetOlas()[0].pausa, pausa) << "two loads draw the same rests";
    // Up to the last tick of its rest no quad; then picture k for ticks 2k and 2k + 1.
    auto DeLaPrimera = [] {
        size_t n = 0;
        for (const auto& q : GetLoteOlas().GetQuads())
            n += q.escenario == 0;
        return n;
    };
    Pasos(m_olas, pausa > 0 ? pausa - 1 : 0);
    EXPECT_EQ(DeLaPrimera(), 0u);
    for (int paso = 0; paso < 16; ++paso) {
        m_olas.Tick();
        for (const auto& q : GetLoteOlas().GetQuads())
            if (q.escenario == 0) {
                EXPECT_EQ(q.textura, m_olas.GetTipos()[0].texturas[size_t(paso / 2)]) << paso;
            }
        EXPECT_EQ(DeLaPrimera(), 1u) << paso;
    }
    const int32_t descanso = m_olas.GetOlas()[0].pausa;
    EXPECT_GE(descanso, 16);
    EXPECT_LE(descanso, 64);
    EXPECT_EQ(m_olas.GetOlas()[0].paso, 0);
    // The run without a device steps alike, only without quads.
    g_pDispositivoD3D = nullptr;
    Pasos(sinDispositivo, (pausa > 0 ? pausa - 1 : 0) + 16);
    EXPECT_EQ(sinDispositivo.GetOlas()[0].pausa, descanso);
    EXPECT_EQ(sinDispositivo.GetAleatorio().GetEstado(), m_olas.GetAleatorio().GetEstado());
    EXPECT_TRUE(GetLoteOlas().GetQuads().empty());
    sinDispositivo.Free();
    g_pDispositivoD3D = m_disp;
}

TEST_F(Olas, ASavedManagerGoesOnAsTheOneNeverSavedAndEveryTruncationFails) {
    ASSERT_EQ(m_olas.Load(m_nodo.get()), 0);
    Pasos(m_olas, 137);
    CGestorOlas leido;
    ASSERT_EQ(leido.Load(m_nodo.get()), 0);
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(m_olas, leido, &igual);
    EXPECT_TRUE(igual);
    for (int i = 0; i < 200; ++i) {
        m_olas.Tick();
        leido.Tick();
        ASSERT_EQ(leido.GetAleatorio().GetEstado(), m_olas.GetAleatorio().GetEstado()) << i;
        for (size_t k = 0; k < m_olas.GetOlas().size(); ++k) {
            ASSERT_EQ(leido.GetOlas()[k].paso, m_olas.GetOlas()[k].paso) << i;
            ASSERT_EQ(leido.GetOlas()[k].pausa, m_olas.GetOlas()[k].pausa) << i;
        }
    }
    const std::vector<CGestorOlas::COla> antes = leido.GetOlas();
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(leido.Serialize(0, &corto), 0) << n;
        EXPECT_EQ(leido.GetOlas()[0].pausa, antes[0].pausa) << "a failed read changes nothing";
    }
    // A save of other waves, or of a wave past its run or resting too long, is refused.
    std::vector<uint8_t> otro = bytes;
    otro[0] = 2;
    CFlujoPrueba otras(otro);
    EXPECT_NE(leido.Serialize(0, &otras), 0);
    for (const int32_t malo : {16, -1}) {
        std::vector<uint8_t> b = bytes;
        std::memcpy(&b[8], &malo, 4);
        CFlujoPrueba f(b);
        EXPECT_NE(leido.Serialize(0, &f), 0) << malo;
    }
    // A mission without waves saves one word, as before it had any.
    CGestorOlas sin;
    CFlujoPrueba vacio;
    EXPECT_EQ(sin.Serialize(1, &vacio), 0);
    EXPECT_EQ(vacio.Datos(), std::vector<uint8_t>(4, 0));
    leido.Free();
}

// The foam of two waves over a plain blue, through the device, against its golden frame; the GL device
// draws it within the device comparisons' tolerance.
class OlasDibujo : public Olas {
protected:
    std::vector<uint16_t> Fotograma() {
        EXPECT_EQ(m_olas.Load(m_nodo.get()), 0);
        // The first wave on its second picture.
        for (int i = 0; i < 300 && m_olas.GetOlas()[0].paso != 4; ++i)
            m_olas.Tick();
        EXPECT_EQ(m_olas.GetOlas()[0].paso, 4);
        m_disp->SetRenderTarget(-1);
        m_disp->SetViewport({0, 0, m_lado, m_lado}, 0.0f, 1.0f);
        m_disp->Clear(true, true, 0xFF203860u, 1.0f);
        m_disp->BeginFrame();
        m_disp->BeginScene();
        int32_t n = 0;
        for (int32_t escenario : {0, 2})
            n += GetLoteOlas().Draw(escenario, [](const float m[3], float p[2]) {
                p[0] = m[0];
                p[1] = m[1];
                return true;
            });
        // A corner that cannot be placed leaves its quad out.
        EXPECT_EQ(GetLoteOlas().Draw(0, [](const float*, float*) { return false; }), 0);
        m_disp->EndScene();
        m_disp->EndFrame();
        m_disp->Present();
        EXPECT_GE(n, 1);
        std::vector<uint16_t> v(size_t(m_lado) * m_lado);
        for (int32_t y = 0; y < m_lado; ++y)
            for (int32_t x = 0; x < m_lado; ++x)
                v[size_t(y) * m_lado + x] = Pixel(x, y);
        return v;
    }
    CDescBMP Desc(const std::vector<uint16_t>& v) const {
        return CDescBMP{nullptr, v.data(), nullptr, m_lado, m_lado, 16, 0};
    }
};

TEST_F(OlasDibujo, TheFoamShowsThroughTheDevice) {
    const std::vector<uint16_t> v = Fotograma();
    size_t espuma = 0;
    for (uint16_t p : v)
        espuma += p != v[0];
    EXPECT_GT(espuma, 40u);
    ComparaGoldenBMP(Desc(v), "olas/dispositivo");
}

TEST_F(OlasDibujo, TheGLDeviceDrawsTheFoamAsTheReference) {
    if (!CreaGL()) GTEST_SKIP() << kSinGL;
    ComparaGoldenBMPTolerancia(Desc(Fotograma()), "olas/dispositivo", 24, 0.01);
}
