// The armoured vehicles' model types: the hatches turn by pi times their opening about their own axis
// and side, a wheel is controlled only once it has a height, the tracks scroll at their type's rate (none
// on the T18) and stop side by side, and the saved block gives a new controller every value back.
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/Modelos/ModelosPrueba.h"

#include <cmath>
#include <cstring>

#include "Juego/Modelos/ModelosBlindados.h"

namespace {

// The local rotation and translation a bone ends with from a resting animation.
struct Pose {
    float q[4];
    float t[3];
};
Pose Calcula(CModeloBlindado& m, uint32_t hueso) {
    CTransformNodo t{};
    SetCuaternion(t.rotacionLocal, 0, 0, 0, 1);
    const float cero[3] = {0, 0, 0};
    m.GetControl()->CalculaHueso(hueso, &t, nullptr, cero, cero);
    Pose p;
    std::memcpy(p.q, t.rotacionLocal, sizeof p.q);
    std::memcpy(p.t, t.traslacionLocal, sizeof p.t);
    return p;
}

// Every part of the type bound to the bone of its own number.
template <class T> void Enlaza(T& m) {
    ASSERT_EQ(m.Init(nullptr), 0);
    for (int32_t i = 0; i < NUM_HUESOS_BLINDADO; i++)
        m.SetHueso(i, i);
}

TEST(ModelosBlindados, HatchesTurnByPiTimesTheirOpening) {
    PANZER3 m;
    Enlaza(m);
    struct Caso {
        float apertura;
        int32_t hueso;
        float signo;
    };
    for (const Caso& c : {Caso{1.0f, HB_TRAMPILLA0, -1}, Caso{1.0f, HB_TRAMPILLA1, 1}, Caso{0.5f, HB_TRAMPILLA0, -1}}) {
        m.SetAperturaTrampillas(c.apertura);
        const Pose p = Calcula(m, uint32_t(c.hueso));
        const float a = c.signo * 3.14159265f * c.apertura;
        EXPECT_NEAR(p.q[0], std::sin(a / 2), 1e-5f) << c.apertura;
        EXPECT_NEAR(p.q[3], std::cos(a / 2), 1e-5f) << c.apertura;
    }
    m.SetAperturaTrampillas(0.0f);
    EXPECT_FALSE(m.GetControl()->IsHuesoControlado(HB_TRAMPILLA0));
}

TEST(ModelosBlindados, AWheelIsControlledOnceItHasAHeight) {
    TIGER m;
    Enlaza(m);
    EXPECT_FALSE(m.GetControl()->IsHuesoControlado(HB_RUEDA_IZQ0 + 2));
    m.SetAlturaRuedaIzq(2, -1.5f);
    EXPECT_TRUE(m.GetControl()->IsHuesoControlado(HB_RUEDA_IZQ0 + 2));
    const Pose p = Calcula(m, HB_RUEDA_IZQ0 + 2);
    EXPECT_FLOAT_EQ(p.t[2], -1.5f);
    EXPECT_FLOAT_EQ(p.q[3], 1.0f) << "its rotation replaced by the identity";
    // The TIGER has four wheels a side: a fifth is not its own.
    m.SetAlturaRuedaIzq(4, 2.0f);
    EXPECT_FALSE(m.GetControl()->IsHuesoControlado(HB_RUEDA_IZQ0 + 4));
}

TEST(ModelosBlindados, TracksScrollAtTheirTypesRateAndStopSideBySide) {
    PANZER3 panzer;
    TIGER tiger;
    T18 t18;
    Enlaza(panzer);
    Enlaza(tiger);
    Enlaza(t18);
    for (CModeloBlindado* m : {static_cast<CModeloBlindado*>(&panzer), static_cast<CModeloBlindado*>(&tiger),
                               static_cast<CModeloBlindado*>(&t18)}) {
        m->SetMaterialCadenaIzq(3);
        m->SetMaterialCadenaDer(4);
        m->SetRecorridoCadenaIzq(2.0f);
        m->SetRecorridoCadenaDer(0.0f);
    }
    float u = 0, v = 0;
    panzer.GetControl()->GetDesplazamientoMaterial(3, &u, &v);
    EXPECT_FLOAT_EQ(v, 2.0f * 0.043f * 4096.0f);
    tiger.GetControl()->GetDesplazamientoMaterial(3, &u, &v);
    EXPECT_FLOAT_EQ(v, 2.0f * 0.023f * 4096.0f);
    EXPECT_TRUE(panzer.GetControl()->IsMaterialAnimado(3));
    EXPECT_FALSE(panzer.GetControl()->IsMaterialAnimado(4)) << "the right track stands";
    EXPECT_FALSE(t18.GetControl()->HasMaterialesAnimados());
    // The sprockets follow their own side.
    EXPECT_TRUE(panzer.GetControl()->IsHuesoControlado(HB_TRACTORA0));
    EXPECT_FALSE(panzer.GetControl()->IsHuesoControlado(HB_TRACTORA1));
}

TEST(ModelosBlindados, TheSavedBlockGivesEveryValueBack) {
    PANZER3 m;
    Enlaza(m);
    m.SetInclinacion(0x01000000, -0x02000000);
    m.SetAlturaCarroceria(1.25f);
    m.SetGiroTorreta(0.7f);
    m.SetElevacionCanon(0.1f);
    m.SetRetrocesoCanon(-3.0f);
    m.SetAperturaTrampillas(0.4f);
    m.SetAlturaRuedaDer(5, 0.75f);
    m.SetRecorridoCadenaIzq(12.0f);
    CFlujoPrueba escrito;
    ASSERT_EQ(m.Serialize(1, &escrito), 0);
    for (size_t n = 0; n < escrito.Datos().size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        PANZER3 otro;
        EXPECT_NE(otro.Serialize(0, &corto), 0) << n;
    }
    PANZER3 copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    ASSERT_NE(copia.GetControl(), nullptr);
    for (uint32_t h : {uint32_t(HB_CUERPO), uint32_t(HB_TORRETA), uint32_t(HB_CANION), uint32_t(HB_TUBO),
                       uint32_t(HB_TRAMPILLA0), uint32_t(HB_RUEDA_DER0 + 5), uint32_t(HB_TRACTORA0)}) {
        const Pose a = Calcula(m, h), b = Calcula(copia, h);
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << h;
    }
}

} // namespace
