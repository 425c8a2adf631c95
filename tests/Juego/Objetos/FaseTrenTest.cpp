// The train phase: the bump pattern of its clock, the wagons' libraries loaded on request one a tick in
// wagon then direction order, released or cancelled, a missing library that leaves the phase running, and
// its saved clock and generator going on as the phase never saved.
#include <gtest/gtest.h>

#include "../../SemillaFuzz.h"
#include "../FlujoPrueba.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "Juego/Objetos/Tren/CFaseTren.h"

#include <vector>

namespace {

class FaseTren : public ::testing::Test {
protected:
    void SetUp() override {
        m_factoria.Init();
        m_anterior = g_pFactoriaGRL;
        g_pFactoriaGRL = &m_factoria;
    }
    void TearDown() override {
        m_fase.Free();
        g_pFactoriaGRL = m_anterior;
        m_factoria.Free();
    }
    CFactoriaGRL m_factoria;
    CFactoriaGRL* m_anterior = nullptr;
    CFaseTren m_fase;
};

} // namespace

TEST_F(FaseTren, TheFirstTickRaisesWagonsThreeAndNineAndThePatternRepeatsEvery36Ticks) {
    EXPECT_EQ(m_fase.Init(), 1) << "no phase library in an empty install";
    EXPECT_FALSE(m_fase.IsInicializada());
    EXPECT_EQ(m_fase.GetReloj(), 85u);
    m_fase.Tick();
    EXPECT_EQ(m_fase.GetReloj(), 86u);
    for (int32_t w = 0; w < CFaseTren::kNumVagones; ++w) {
        EXPECT_EQ(m_fase.IsVagonLevantado(w), w == 3 || w == 9) << w;
        EXPECT_EQ(m_fase.GetBache(w), w == 3 || w == 9 ? 1.0f : 0.0f) << w;
    }
    std::vector<bool> antes;
    for (int32_t w = 0; w < CFaseTren::kNumVagones; ++w)
        antes.push_back(m_fase.IsVagonLevantado(w));
    for (int i = 0; i < 36; ++i)
        m_fase.Tick();
    for (int32_t w = 0; w < CFaseTren::kNumVagones; ++w)
        EXPECT_EQ(m_fase.IsVagonLevantado(w), antes[size_t(w)]) << w;
    EXPECT_FALSE(m_fase.IsVagonLevantado(11));
    m_fase.SetVelocidadObjetivo(3.0f);
    EXPECT_FLOAT_EQ(m_fase.GetVelocidad(), 8.09f) << "the new speed holds from the next tick";
    m_fase.Tick();
    EXPECT_FLOAT_EQ(m_fase.GetVelocidad(), 3.0f);
}

TEST_F(FaseTren, RequestsAreServedOneATickInOrderAndReleasingARequestOnlyCancelsIt) {
    m_fase.Init();
    // Two requests in one tick: the lower wagon goes first; a request out of range is ignored.
    EXPECT_TRUE(m_fase.PideVagon(5, 2));
    EXPECT_TRUE(m_fase.PideVagon(1, 3));
    EXPECT_TRUE(m_fase.PideVagon(11, 0));
    EXPECT_TRUE(m_fase.PideVagon(-1, 0));
    m_fase.Tick();
    EXPECT_FALSE(m_fase.IsPedido(1, 3)) << "served (the library is missing, so it stays unloaded)";
    EXPECT_TRUE(m_fase.IsPedido(5, 2)) << "waits for the next tick";
    m_fase.Tick();
    EXPECT_FALSE(m_fase.IsPedido(5, 2));
    m_fase.PideVagon(7, 0);
    m_fase.LiberaVagon(7, 0);
    EXPECT_FALSE(m_fase.IsPedido(7, 0));
    // Drawing a wagon whose library is missing draws nothing and asks for nothing again.
    const int32_t origen[2] = {0, 0};
    EXPECT_TRUE(m_fase.DibujaVagon(2, 1, true, nullptr, origen, 1));
    EXPECT_FALSE(m_fase.IsCargado(2, 1));
    EXPECT_FALSE(m_fase.IsPedido(2, 1));
    EXPECT_EQ(m_factoria.GetNumLibrerias(), 0u);
}

TEST_F(FaseTren, ASavedPhaseGoesOnAsTheOneNeverSavedAndEveryTruncationFails) {
    m_fase.Init();
    for (int i = 0; i < 50; ++i)
        m_fase.Tick();
    m_fase.GetAleatorio().Next();
    CFaseTren leida;
    leida.Init();
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(m_fase, leida, &igual);
    EXPECT_TRUE(igual);
    CompruebaSemillaFuzz("fuzz_objetos_mapa", "tren_grabado", {18}, bytes);
    for (int i = 0; i < 200; ++i) {
        m_fase.Tick();
        leida.Tick();
        ASSERT_EQ(leida.GetReloj(), m_fase.GetReloj());
        ASSERT_EQ(leida.GetAleatorio().Next(), m_fase.GetAleatorio().Next());
        for (int32_t w = 0; w < CFaseTren::kNumVagones; ++w)
            ASSERT_EQ(leida.GetBache(w), m_fase.GetBache(w));
    }
    const uint32_t reloj = leida.GetReloj();
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(leida.Serialize(0, &corto), 0) << n;
        EXPECT_EQ(leida.GetReloj(), reloj) << "a failed read changes nothing";
    }
    std::vector<uint8_t> nan = bytes;
    const uint32_t bitsNan = 0x7FC00000u;
    std::memcpy(&nan[8], &bitsNan, 4);
    CFlujoPrueba f(nan);
    EXPECT_NE(leida.Serialize(0, &f), 0);
    leida.Free();
}
