// The moving train background: a train scenario's frame shows the demo's passing scenery, wagons and
// foliage from the running phase in place of its picture, on the software path and through the device;
// ticks move the ground and leave the wagons standing; a camera index of 4 or a scenario that is not a
// train scenario draws the usual background; the scroll offset always lands in its strip.
#include "../EscenaDemoDispositivo.h"
#include "tests/EngineGrafico/GoldenBMP.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Render/CFondoTren.h"
#include "Juego/Objetos/Tren/CFaseTren.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <string>
#include <vector>

namespace {

// The running phase, whose train scenario is the one the test names.
class CFaseTrenPrueba : public CFaseTren {
public:
    bool IsEscenarioTren(const CEscenarioGrafico* e) const override { return e && e == tren; }
    const CEscenarioGrafico* tren = nullptr;
};

// Framed over the last wagons of the train seen from direction 0.
constexpr float kEncuadre[2] = {300.0f, 2150.0f};

class FondoTren : public EscenaDemoDispositivo {
protected:
    void SetUp() override {
        EscenaDemoDispositivo::SetUp();
        ASSERT_EQ(m_ficheros.Init((std::string(ZELMAR_DEMO_DIR) + "/").c_str()), 0);
        m_ficherosAnterior = g_pGestorFicheros;
        g_pGestorFicheros = &m_ficheros;
        m_factoria.Init();
        m_factoriaAnterior = g_pFactoriaGRL;
        g_pFactoriaGRL = &m_factoria;
    }
    void TearDown() override {
        SetFaseTrenGrafica(nullptr);
        m_fase.Free();
        g_pFactoriaGRL = m_factoriaAnterior;
        m_factoria.Free();
        g_pGestorFicheros = m_ficherosAnterior;
        m_ficheros.Free();
        EscenaDemoDispositivo::TearDown();
    }
    void Arranca(bool dispositivo) {
        ASSERT_NO_FATAL_FAILURE(Prepara(dispositivo, kEncuadre));
        ASSERT_EQ(m_fase.Init(), 0);
        m_fase.tren = &m_escena->escenario;
        SetFaseTrenGrafica(&m_fase);
    }
    std::vector<uint16_t> Dibuja() {
        std::vector<uint16_t> px;
        Fotograma(px);
        return px;
    }
    static CDescBMP Desc(const std::vector<uint16_t>& v) {
        return CDescBMP{nullptr, v.data(), nullptr, kAncho, kAlto, 16, 0};
    }
    CGestorFicheros m_ficheros;
    CGestorFicheros* m_ficherosAnterior = nullptr;
    CFactoriaGRL m_factoria;
    CFactoriaGRL* m_factoriaAnterior = nullptr;
    CFaseTrenPrueba m_fase;
};

size_t Distintos(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i];
    return n;
}

TEST_F(FondoTren, TheTrainScenarioShowsThePassingSceneryAndItsWagonsOnBothPaths) {
    for (bool dispositivo : {false, true}) {
        SCOPED_TRACE(dispositivo ? "device" : "software");
        ASSERT_NO_FATAL_FAILURE(Arranca(dispositivo));
        for (int i = 0; i < 20; ++i)
            m_fase.Tick();
        const std::vector<uint16_t> px = Dibuja();
        ComparaGoldenBMP(Desc(px), dispositivo ? "tren/paso_dispositivo" : "tren/paso");
        // The wagons in view and those just outside it were asked for; the far ones were not.
        EXPECT_TRUE(m_fase.IsCargado(8, 0));
        EXPECT_TRUE(m_fase.IsCargado(9, 0));
        EXPECT_TRUE(m_fase.IsPedido(7, 0) || m_fase.IsCargado(7, 0));
        EXPECT_FALSE(m_fase.IsCargado(5, 0));
        // The ground moves on with the clock; the wagons' bodies stand where they were.
        for (int i = 0; i < 3; ++i)
            m_fase.Tick();
        const std::vector<uint16_t> luego = Dibuja();
        EXPECT_GT(Distintos(px, luego), px.size() / 20);
        const int32_t* v = m_fase.GetVagon(10, 0);
        const int32_t x = v[0] - int32_t(kEncuadre[0]) + v[4] / 2, y = v[1] - int32_t(kEncuadre[1]) + v[5] * 35 / 100;
        ASSERT_LT(y, kAlto);
        EXPECT_EQ(px[size_t(y) * kAncho + size_t(x)], luego[size_t(y) * kAncho + size_t(x)]);
        SetFaseTrenGrafica(nullptr);
        m_fase.Free();
    }
}

TEST_F(FondoTren, TheGLDeviceDrawsThePassingTrainAsTheReference) {
    if (!CreaGL()) GTEST_SKIP() << kSinGL;
    ASSERT_NO_FATAL_FAILURE(Arranca(true));
    for (int i = 0; i < 20; ++i)
        m_fase.Tick();
    ComparaGoldenBMPTolerancia(Desc(Dibuja()), "tren/paso_dispositivo", 24, 0.01);
}

TEST_F(FondoTren, AFourthCameraOrAScenarioThatIsNoTrainDrawsTheUsualBackground) {
    ASSERT_NO_FATAL_FAILURE(Prepara(false, kEncuadre));
    const std::vector<uint16_t> sin = Dibuja();
    ASSERT_EQ(m_fase.Init(), 0);
    SetFaseTrenGrafica(&m_fase);
    m_fase.tren = nullptr;
    EXPECT_EQ(Distintos(sin, Dibuja()), 0u);
    m_fase.tren = &m_escena->escenario;
    EXPECT_GT(Distintos(sin, Dibuja()), sin.size() / 2);
    CSuperficieDibujo s;
    ASSERT_EQ(s.SetBuffer(&m_buffer), 0);
    EXPECT_FALSE(DrawFondoTren(&s, &m_escena->escenario, 4, kEncuadre, kAncho, false));
    EXPECT_FALSE(DrawFondoTren(&s, &m_escena->escenario, -1, kEncuadre, kAncho, false));
    EXPECT_TRUE(DrawFondoTren(&s, &m_escena->escenario, 3, kEncuadre, kAncho, false));
}

// However far the train has run and wherever the view stands, a layer's picture starts within the strip
// before the view's left edge, its rows shifted by whole strip steps.
TEST(FondoTrenDesplazamiento, TheOffsetLandsInTheStripBeforeTheViewWithItsRowsAlongTheTrack) {
    const int32_t pasoY[4] = {-380, 1138, -380, 1138};
    for (int32_t d = 0; d < 4; ++d)
        for (float factor : {1.0f, 1.62f, 2.39f})
            for (uint32_t reloj : {0u, 85u, 86u, 5000u, 4000000u})
                for (int32_t ex : {-3000, 0, 400, 4700}) {
                    SCOPED_TRACE(testing::Message() << d << " " << factor << " " << reloj << " " << ex);
                    int32_t scroll[2];
                    fondotren::PosicionScroll(d, reloj, 8.09f, scroll);
                    const int32_t encuadre[2] = {ex, 1900};
                    int32_t o[2];
                    fondotren::Desplazamiento(d, factor, scroll, encuadre, o);
                    EXPECT_GE(o[0], -1024);
                    EXPECT_LT(o[0], 0);
                    const int64_t dx = int64_t(double(scroll[0] - ex) * factor);
                    const int64_t dy = int64_t(double(scroll[1] - 1900) * factor);
                    const int64_t pasos = (o[0] - dx) / 1024;
                    EXPECT_EQ((o[0] - dx) % 1024, 0);
                    EXPECT_EQ(o[1] - dy, pasos * pasoY[d]);
                }
}

} // namespace
