#include "Juego/Vehiculos/CControlGiro.h"
#include "tests/Juego/FlujoPrueba.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t G1 = GradosAAngulo(1.0);

// A controller at angle 0 with a top speed of 4 degrees a tick, 1 degree a tick of acceleration and a
// tolerance of 1 degree.
CControlGiro Controlador() {
    CControlGiro c;
    c.Init(0);
    c.Configure(0, 4.0f, 1.0f, 1.0f);
    return c;
}

TEST(ControlGiro, ObjetivoDentroYFueraDeLaTolerancia) {
    CControlGiro c = Controlador();
    c.SetObjetivo(GradosAAngulo(1.0), true);
    EXPECT_EQ(c.GetModo(), CControlGiro::MODO_QUIETO);
    // 10 degrees: 1, 2, 3, 4 degrees a tick (10 reached), then the snap.
    c.SetObjetivo(GradosAAngulo(10.0), true);
    ASSERT_EQ(c.GetModo(), CControlGiro::MODO_BUSCANDO);
    std::vector<uint32_t> angulos;
    for (int i = 0; i < 10 && c.IsGirando(); i++) {
        c.Update();
        angulos.push_back(c.GetAngulo());
    }
    EXPECT_EQ(angulos, (std::vector<uint32_t>{G1, 3 * G1, 6 * G1, 10 * G1, GradosAAngulo(10.0)}));
    EXPECT_EQ(c.GetModo(), CControlGiro::MODO_QUIETO);
    // Half a turn away goes the negative way when the shortest way is asked, the positive way if not.
    CControlGiro m = Controlador();
    m.SetObjetivo(0x80000000u, true);
    EXPECT_LT(m.GetVelocidad(), 0);
    CControlGiro l = Controlador();
    l.SetObjetivo(0x80000000u, false);
    EXPECT_GT(l.GetVelocidad(), 0);
}

TEST(ControlGiro, CambioDeLadoFrenaAntes) {
    CControlGiro c = Controlador();
    c.SetObjetivo(GradosAAngulo(90.0), true);
    c.Update(); // +1
    c.Update(); // +2, speed now 3
    c.SetObjetivo(GradosAAngulo(-90.0), true);
    EXPECT_GT(c.GetVelocidad(), 0) << "still the old way while braking";
    std::vector<int32_t> angulos;
    for (int i = 0; i < 6; i++) {
        c.Update();
        angulos.push_back(int32_t(c.GetAngulo()) / int32_t(G1));
    }
    // Braking: +3, +2, +1, +0, then the speed is below zero; a last brake step, then off the new way.
    EXPECT_EQ(angulos, (std::vector<int32_t>{6, 8, 9, 9, 8, 7}));
    EXPECT_LT(c.GetVelocidad(), 0);
}

TEST(ControlGiro, PasoManualDosTicks) {
    CControlGiro c = Controlador();
    c.GiraPositivo();
    c.Update();
    EXPECT_EQ(c.GetAngulo(), G1);
    c.Update();
    EXPECT_EQ(c.GetAngulo(), 3 * G1);
    EXPECT_EQ(c.GetModo(), CControlGiro::MODO_QUIETO);

    CControlGiro copia;
    bool igual = false;
    std::vector<uint8_t> bytes = IdaYVuelta(c, copia, &igual);
    EXPECT_TRUE(igual);
    bytes[4] = 7; // mode out of range
    CFlujoPrueba malo(bytes);
    CControlGiro leido;
    EXPECT_EQ(leido.Serialize(0, &malo), 1);
}

// Top speeds well above twice the tolerance, either way round and the long way: each seek lands on its
// target within a turn's worth of ticks, and never moves the angle past it first.
TEST(ControlGiro, AFastSeekLandsOnItsTargetInsteadOfCirclingPastIt) {
    struct Caso {
        float velocidadMax, aceleracion, tolerancia, desde, hasta;
        bool masCorto;
    };
    const Caso casos[] = {
        {4.0f, 1.0f, 1.0f, 0.0f, 12.0f, true},     // steps 1, 2, 3, 4, 4: 14 would pass 12
        {10.0f, 2.0f, 0.5f, 0.0f, 33.0f, true},    // 20 times the tolerance
        {10.0f, 2.0f, 0.5f, 0.0f, -33.0f, true},   // the negative way
        {30.0f, 30.0f, 2.0f, 350.0f, 10.0f, true}, // across 0, one step at top speed
        {8.0f, 1.0f, 1.0f, 0.0f, 45.0f, false},    // the long way round, 315 degrees
        {4.0f, 1.0f, 1.0f, 0.0f, 10.0f, true},     // lands exactly, as before
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.velocidadMax << " deg/tick, tolerance " << k.tolerancia << ", "
                                        << k.desde << " -> " << k.hasta);
        CControlGiro c;
        c.Init(GradosAAngulo(k.desde));
        c.Configure(GradosAAngulo(k.desde), k.velocidadMax, k.aceleracion, k.tolerancia);
        const uint32_t objetivo = GradosAAngulo(k.hasta);
        c.SetObjetivo(objetivo, k.masCorto);
        ASSERT_TRUE(c.IsGirando());
        const bool positivo = c.GetVelocidad() > 0;
        // What is left to go, the way the seek turns; it only ever shrinks.
        auto falta = [&] { return positivo ? objetivo - c.GetAngulo() : c.GetAngulo() - objetivo; };
        uint32_t antes = falta();
        int ticks = 0;
        for (; ticks < 400 && c.IsGirando(); ticks++) {
            c.Update();
            ASSERT_LE(falta(), antes) << "passed the target on tick " << ticks;
            antes = falta();
        }
        EXPECT_FALSE(c.IsGirando()) << "still turning after " << ticks << " ticks";
        EXPECT_EQ(c.GetAngulo(), objetivo);
    }
}

} // namespace
