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

} // namespace
