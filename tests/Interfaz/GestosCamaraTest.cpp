// The wheel ring and the camera gestures: a wheel step turns a 3D view with decaying momentum and
// switches a 2D view's fixed camera at most once every 16 ticks; drags turn and pan.
#include "Interfaz/Mando/CGestosCamara.h"

#include <gtest/gtest.h>

#include <vector>

namespace prueba {
namespace {

// Stands in for a real view: it answers the gestures' questions from plain fields a test can set,
// and records what they ask of it, turns and camera steps as lists, pans as a running sum.
struct VistaPrueba : IVistaGestos {
    bool dosD = false, libre = false;
    float zoom = 2.0f;
    std::vector<double> giros;
    std::vector<int32_t> camaras;
    float centro[2] = {};
    bool Is2D() const override { return dosD; }
    bool IsGiroLibre() const override { return libre; }
    // A full turn is 2^32, and the signed cast makes the upper half negative: 0x40000000 is
    // recorded as 90 degrees, 0xC0000000 as -90.
    void Girar(uint32_t a) override { giros.push_back(double(int32_t(a)) * 360.0 / 4294967296.0); }
    void CambiaCamara(int32_t paso) override { camaras.push_back(paso); }
    float GetZoom() const override { return zoom; }
    void DesplazaCentro(float dx, float dy) override { centro[0] += dx, centro[1] += dy; }
};

struct Gestos : ::testing::Test {
    // The ring is reached through static calls, so steps left by one test would reach the next;
    // the gestures and the view are new for each test.
    void SetUp() override { RuedaCamara::Vacia(); }
    void TearDown() override { RuedaCamara::Vacia(); }
    void Tick(IVistaGestos* v, int n = 1) {
        for (int i = 0; i < n; ++i) {
            gestos.UpdateRueda(v, false);
            gestos.UpdateGiro(v);
        }
    }
    CGestosCamara gestos;
    VistaPrueba vista;
};

TEST_F(Gestos, TheRingKeepsNineteenStepsAndDropsTheNewestWhenFourWait) {
    for (int i = 1; i <= 25; ++i)
        RuedaCamara::Push(i);
    EXPECT_EQ(RuedaCamara::GetNum(), 19);
    EXPECT_EQ(RuedaCamara::Peek(), 1);
    // One Pop takes two steps out while many wait, the oldest returned and the newest discarded,
    // hence 19 to 17.
    EXPECT_EQ(RuedaCamara::Pop(), 1); // 19 is dropped first
    EXPECT_EQ(RuedaCamara::GetNum(), 17);
    RuedaCamara::Vacia();
    RuedaCamara::Push(5);
    RuedaCamara::Push(6);
    EXPECT_EQ(RuedaCamara::Pop(), 5);
    EXPECT_EQ(RuedaCamara::Pop(), 6);
    // An empty ring gives 0.
    EXPECT_EQ(RuedaCamara::Pop(), 0);
}

TEST_F(Gestos, AWheelStepTurnsA3DViewNineDegreesTwiceThenDecays) {
    RuedaCamara::Push(-1);
    Tick(&vista, 30);
    ASSERT_GE(vista.giros.size(), 5u);
    // After two full turns each is 0.65 of the one before: 9 * 0.65 = 5.85, then 3.8025.
    const double esperado[] = {9, 9, 5.85, 3.8025, 2.471625};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(vista.giros[i], esperado[i], 1e-6) << i;
    // The momentum dies out: the view stops turning.
    Tick(&vista, 100);
    // An equal count means Girar is no longer called, not even with a zero angle.
    const size_t n = vista.giros.size();
    Tick(&vista, 5);
    EXPECT_EQ(vista.giros.size(), n);
    EXPECT_EQ(gestos.GetInercia(), 0u);
}

TEST_F(Gestos, WheelStepsSwitchA2DViewsCameraAtMostOnceEverySixteenTicks) {
    vista.dosD = true;
    std::vector<int> ticks;
    for (int t = 0; t < 40; ++t) {
        // A step every tick keeps the wheel asking, so only the wait spaces the switches.
        RuedaCamara::Push(1);
        const size_t antes = vista.camaras.size();
        Tick(&vista);
        if (vista.camaras.size() > antes) ticks.push_back(t);
    }
    // With fewer than two switches the loop below would check no gap.
    ASSERT_GE(ticks.size(), 2u);
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_GE(ticks[i] - ticks[i - 1], CGestosCamara::ENFRIAMIENTO);
    EXPECT_EQ(vista.camaras[0], -1) << "a step forward turns by minus nine degrees: the previous camera";
    EXPECT_TRUE(vista.giros.empty()) << "a fixed 2D view does not turn freely";
}

TEST_F(Gestos, DragsTurnByPixelsAndPanByTheZoom) {
    gestos.UpdateGiro(&vista); // the gestures take hold of the view
    gestos.ArrastraGiro(10);
    gestos.UpdateGiro(&vista);
    // A single turn: the call before the drag gave none.
    ASSERT_EQ(vista.giros.size(), 1u);
    EXPECT_NEAR(vista.giros[0], 10.0, 1e-6);
    vista.dosD = true;
    gestos.ArrastraDesplazamiento(8, -4);
    gestos.UpdateDesplazamiento(&vista);
    // The centre moves against the drag, divided by the zoom of 2: 8 gives -4, and -4 gives 2.
    EXPECT_FLOAT_EQ(vista.centro[0], -4.0f);
    EXPECT_FLOAT_EQ(vista.centro[1], 2.0f);
    // The view adds up its shifts, so a pan applied again would show -8.
    gestos.UpdateDesplazamiento(&vista);
    EXPECT_FLOAT_EQ(vista.centro[0], -4.0f) << "the pan is spent each tick";
}

} // namespace
} // namespace prueba
