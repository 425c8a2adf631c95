// The bursts' lifetime rules, the muzzle blast's slots, lives and shot frame, and the status icons' rows.
#include "EngineGrafico/Efectos/CEmisorRafaga.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "Juego/Efectos/CHumoDisparo.h"
#include "Juego/Efectos/CIconosEstado.h"
#include "utils/CAleatorio.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <gtest/gtest.h>

#include <cmath>

// Every particle of a burst is born in its first step and dies at the end of its kind's life: sparks
// bounce off the ground and live it out, a splash is still rising and falling when its life ends, blood
// falls back sooner and dies where it meets the ground, never under it.
TEST(ReglasRafaga, EachKindBornAtOnceAndGoneAtTheEndOfItsLife) {
    struct Caso {
        int32_t tipo, particulas, vida;
        bool vivasAlFinal; // all still alive one step before the end
    };
    const Caso casos[] = {
        {CEmisorRafaga::CHISPAS, 14, 10, true},
        {CEmisorRafaga::SALPICADURA, 18, 16, true},
        {CEmisorRafaga::SANGRE, 12, 14, false},
    };
    const float pos[3] = {10.0f, 20.0f, 5.0f};
    for (const Caso& c : casos) {
        const CEmisorRafaga::Regla& r = CEmisorRafaga::GetRegla(c.tipo);
        EXPECT_EQ(r.particulas, c.particulas) << c.tipo;
        EXPECT_EQ(r.vida, c.vida) << c.tipo;
        CEmisorRafaga e;
        ASSERT_EQ(e.Init(c.tipo, pos), 0);
        CAleatorio azar;
        azar.SetEstado(7);
        e.Paso(azar);
        EXPECT_EQ(e.GetFuente().CuentaVivas(), c.particulas) << c.tipo;
        for (int i = 1; i < c.vida - 1; ++i)
            e.Paso(azar);
        if (c.vivasAlFinal)
            EXPECT_EQ(e.GetFuente().CuentaVivas(), c.particulas) << c.tipo;
        else
            EXPECT_LT(e.GetFuente().CuentaVivas(), c.particulas) << c.tipo << " none reached the ground";
        for (const Particula& q : e.GetFuente().GetParticulas()) {
            if (q.IsViva() && c.tipo != CEmisorRafaga::CHISPAS) {
                EXPECT_GE(q.pos[2], pos[2]) << c.tipo << " a particle went through the ground";
            }
        }
        EXPECT_FALSE(e.IsTerminado()) << c.tipo;
        e.Paso(azar);
        EXPECT_TRUE(e.IsTerminado()) << c.tipo;
    }
    CEmisorRafaga e;
    EXPECT_EQ(e.Init(CEmisorRafaga::NUM_TIPOS, pos), 1);
    EXPECT_EQ(e.Init(-1, pos), 1);
    EXPECT_EQ(e.Init(0, nullptr), 1);
}

// Two bursts from the same seed are the same; another seed throws them elsewhere.
TEST(ReglasRafaga, TheSeedAloneDecidesTheThrow) {
    const float pos[3] = {};
    auto posicion = [&](uint32_t semilla) {
        CEmisorRafaga e;
        EXPECT_EQ(e.Init(CEmisorRafaga::CHISPAS, pos), 0);
        CAleatorio azar;
        azar.SetEstado(semilla);
        for (int i = 0; i < 3; ++i)
            e.Paso(azar);
        return std::vector<float>{e.GetFuente().GetParticulas()[3].pos[0], e.GetFuente().GetParticulas()[3].pos[1]};
    };
    EXPECT_EQ(posicion(5), posicion(5));
    EXPECT_NE(posicion(5), posicion(6));
}

TEST(HumoDisparo, ShotFrameTurnsForwardSideAndUp) {
    struct Caso {
        uint32_t yaw, pitch;
        float local[3], mundo[3];
    };
    const Caso casos[] = {
        {0, 0, {25, 0, 0}, {25, 0, 0}},
        {0x40000000u, 0, {1, 0, 0}, {0, 1, 0}},        // a quarter turn: forward is +y
        {0x40000000u, 0, {0, 1, 0}, {-1, 0, 0}},       // and the side -x
        {0, 0x40000000u, {1, 0, 0}, {0, 0, 1}},        // pitched straight up
        {0, 0x40000000u, {0, 0, 1}, {-1, 0, 0}},       // up then points back
        {0x80000000u, 0, {2, 3, 4}, {-2, -3, 4}},
    };
    for (const Caso& c : casos) {
        float m[3];
        CHumoDisparo::EjesDisparo(c.yaw, c.pitch, c.local, m);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(m[k], c.mundo[k], 1e-5f) << c.yaw << " " << c.pitch << " axis " << k;
    }
}

namespace {

class HumoDisparoLibreria : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_gestor.Init((std::string(ZELMAR_DEMO_DIR) + "/").c_str()), 0);
        g_pGestorFicheros = &m_gestor;
        ASSERT_EQ(g_PaletasFX.Load(CPaletasFX::kFicheroPorDefecto), 0);
    }
    void TearDown() override {
        g_PaletasFX.Free();
        g_pGestorFicheros = nullptr;
        m_gestor.Free();
    }
    CGestorFicheros m_gestor;
};

} // namespace

// Without a scenario to draw in the blast still counts its 40 ticks and ends; a library without "Smoke"
// refuses it.
TEST_F(HumoDisparoLibreria, LivesFortyTicksAndNeedsItsSmoke) {
    CHumoDisparo h;
    const float origen[3] = {0, 0, 30};
    ASSERT_EQ(h.Init(nullptr, origen, 0, 0, 1), 0);
    int ticks = 0;
    while (!h.IsTerminado() && ticks < 100) {
        h.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, CHumoDisparo::TICKS);
    h.FreeSlot(3);
    EXPECT_EQ(h.GetVida(3), 0);
    g_PaletasFX.Free();
    EXPECT_EQ(h.Init(nullptr, origen, 0, 0, 1), 1);
}

TEST(IconosEstado, RowsAnimateInStep) {
    CIconosEstado iconos;
    ASSERT_EQ(iconos.Load(nullptr), 0);
    EXPECT_EQ(iconos.GetNumImagenes(0), 0);
    EXPECT_EQ(iconos.GetImagen(0), nullptr);
    const int32_t numeros[][2] = {{1, 10}, {2, 10}, {3, 1}, {4, 1}, {5, 1}, {6, 16}, {7, 9}, {8, 9}};
    for (const auto& n : numeros)
        EXPECT_EQ(iconos.GetNumImagenes(n[0]), n[1]) << n[0];
    EXPECT_EQ(iconos.GetValor(7), 5);
    EXPECT_EQ(iconos.GetValor(6), 1);
    EXPECT_EQ(iconos.GetValor(99), 0);
    // Two ticks per picture: the sleeping row shows each of its 16 pictures for two ticks and is back at
    // its first after 32; a single picture stays.
    for (int t = 0; t < 31; ++t) {
        EXPECT_EQ(iconos.GetIndice(6), t / 2) << t;
        EXPECT_EQ(iconos.GetIndice(3), 0);
        iconos.Update();
    }
    iconos.Update();
    EXPECT_EQ(iconos.GetIndice(6), 0);
    EXPECT_EQ(iconos.GetIndice(7), 16 % 9);
}
