// The crocodile model's bends: each controlled bone turns relative to its animation, the pelvis about y
// and the others about z, a zero bend leaves its bone alone, and the saved block rebuilds the controller.
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/Modelos/ModelosPrueba.h"

#include <cmath>
#include <cstring>

#include "Juego/Modelos/COCODRILO.h"

namespace {

class Cocodrilo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m.Init(nullptr), 0);
        // Bones 0..6 in the model's order, as a figure naming them all would bind them.
        for (int32_t i = 0; i < NUM_HUESOS_COCODRILO; ++i)
            m.GetControl()->huesos[i] = i;
    }
    // The local rotation a bone ends with from a resting (identity) animation.
    void Calcula(uint32_t hueso, float* q) {
        CTransformNodo t{};
        SetCuaternion(t.rotacionLocal, 0, 0, 0, 1);
        const float cero[3] = {0, 0, 0};
        m.GetControl()->CalculaHueso(hueso, &t, nullptr, cero, cero);
        std::memcpy(q, t.rotacionLocal, 4 * sizeof(float));
    }
    COCODRILO m;
};

TEST_F(Cocodrilo, EachNonZeroValueBendsItsBoneAndAZeroOneLeavesItAlone) {
    m.SetInclinacionRaiz(0.2f);
    m.SetTorsiones(0.1f, 0.0f, 0.3f, 0.0f, 0.0f, -0.4f);
    CControlCocodrilo& c = *m.GetControl();
    const struct {
        int32_t hueso;
        bool controlado;
        float eje[3]; // the axis of the turn, scaled by its half-angle's sine
        float angulo;
    } casos[] = {
        {HUESO_COCO_PELVIS, true, {0, 1, 0}, 0.2f},  {HUESO_COCO_ESPINA, true, {0, 0, 1}, 0.1f},
        {HUESO_COCO_CUELLO, false, {0, 0, 1}, 0.0f}, {HUESO_COCO_COLA, true, {0, 0, 1}, 0.3f},
        {HUESO_COCO_COLA1, false, {0, 0, 1}, 0.0f},  {HUESO_COCO_COLA3, true, {0, 0, 1}, -0.4f},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(c.IsHuesoControlado(uint32_t(k.hueso)), k.controlado) << k.hueso;
        float q[4];
        Calcula(uint32_t(k.hueso), q);
        const float s = std::sin(k.angulo / 2);
        EXPECT_NEAR(q[0], k.eje[0] * s, 1e-5f) << k.hueso;
        EXPECT_NEAR(q[1], k.eje[1] * s, 1e-5f) << k.hueso;
        EXPECT_NEAR(q[2], k.eje[2] * s, 1e-5f) << k.hueso;
        EXPECT_NEAR(q[3], std::cos(k.angulo / 2), 1e-5f) << k.hueso;
    }
    EXPECT_FALSE(c.IsHuesoControlado(7)) << "a bone that is not the crocodile's";
}

TEST_F(Cocodrilo, SavedBlockOfSixtyBytesRebuildsTheController) {
    m.SetTorsiones(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f);
    CFlujoPrueba f;
    ASSERT_EQ(m.Serialize(1, &f), 0);
    EXPECT_EQ(f.Datos().size(), 61u);
    COCODRILO leido;
    CFlujoPrueba l(f.Datos());
    ASSERT_EQ(leido.Serialize(0, &l), 0);
    ASSERT_NE(leido.GetControl(), nullptr);
    EXPECT_EQ(leido.GetFlags(), COCODRILO_TORSIONES);
    EXPECT_EQ(leido.GetInclinacion(), 0.0f);
    EXPECT_EQ(leido.GetControl()->valores[HUESO_COCO_COLA3], 0.6f);
    EXPECT_EQ(leido.GetControl()->huesos[HUESO_COCO_PELVIS], -1) << "the figure had no such bone";
    for (size_t n = 1; n < f.Datos().size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(f.Datos().begin(), f.Datos().begin() + long(n)));
        EXPECT_NE(COCODRILO().Serialize(0, &corto), 0) << n;
    }
}

} // namespace
