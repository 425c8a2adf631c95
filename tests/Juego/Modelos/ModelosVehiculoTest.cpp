// The wheeled, boat, lamp and lift model types: which bones each controls and when, the pose it gives
// them, and the saved blocks that rebuild the controller after a load.
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/Motores/SemillaVehiculos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Juego/Modelos/CAMION_JAPO.h"
#include "Juego/Modelos/CuatroRuedas.h"
#include "Juego/Modelos/ModelosCasco.h"
#include "Juego/Modelos/ModelosDosTresRuedas.h"
#include "Juego/Modelos/ModelosMecanismo.h"

namespace {

// Integer angles count 2^32 to a turn. Small values used below, such as 1000 or 300, are therefore
// minute turns (1000 is about 1.5e-6 radians), and what matters about them is that they are not
// zero.
constexpr int32_t kCuartoVuelta = 0x40000000; // 90 degrees
constexpr float kPi = 3.14159265f;

// The node a root bone ends with from a resting animation whose local translation is `t`.
CTransformNodo Pose(CControlHuesos& c, uint32_t hueso, const float* origen = nullptr) {
    // There is no parent, so world and local rotation agree. The translation 1, 2, 3 differs on
    // each axis, so a test can tell a component the controller replaced from one it left to the
    // animation.
    CTransformNodo t{};
    SetCuaternion(t.rotacionLocal, 0, 0, 0, 1);
    t.traslacionLocal[0] = 1, t.traslacionLocal[1] = 2, t.traslacionLocal[2] = 3;
    const float cero[3] = {0, 0, 0};
    c.CalculaHueso(hueso, &t, nullptr, cero, origen ? origen : cero);
    return t;
}

// Reads the world rotation and is strict about sign: q and -q turn a bone alike but do not both
// pass.
void EsperaCuaternion(const CTransformNodo& t, float x, float y, float z, float w, const char* caso) {
    EXPECT_NEAR(t.rotacionMundo[0], x, 1e-5f) << caso;
    EXPECT_NEAR(t.rotacionMundo[1], y, 1e-5f) << caso;
    EXPECT_NEAR(t.rotacionMundo[2], z, 1e-5f) << caso;
    EXPECT_NEAR(t.rotacionMundo[3], w, 1e-5f) << caso;
}

// Saves, checks the size, loads into a fresh model of the type and checks that every cut record fails.
template <class Modelo>
std::unique_ptr<Modelo> GuardaYCarga(Modelo& m, size_t tam) {
    // Expects an initialised model; an uninitialised one saves a single byte, and the loop over
    // cut records would then have nothing to try. The checks are EXPECTs because gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    CFlujoPrueba f;
    EXPECT_EQ(m.Serialize(1, &f), 0);
    EXPECT_EQ(f.Datos().size(), tam);
    // Starts at 1, where just the leading presence byte is left. A failed load must also leave the
    // model uninitialised and without a controller, not half built.
    for (size_t n = 1; n < f.Datos().size(); n++) {
        Modelo corto;
        CFlujoPrueba c(std::vector<uint8_t>(f.Datos().begin(), f.Datos().begin() + long(n)));
        EXPECT_NE(corto.Serialize(0, &c), 0) << n;
        EXPECT_FALSE(corto.IsInicializado()) << n;
        EXPECT_EQ(corto.GetControlHuesos(), nullptr) << n;
    }
    auto leido = std::make_unique<Modelo>();
    CFlujoPrueba l(f.Datos());
    EXPECT_EQ(leido->Serialize(0, &l), 0);
    return leido;
}

// Body 0, then front left 1, front right 2, rear left 3, rear right 4, as a figure naming them binds them.
void LigaCoche(CControlCuatroRuedas& c) {
    // Init(nullptr) has no figure to look bones up in, so the tests bind them by hand.
    c.carroceria = 0;
    c.ruedas[RUEDA_DI] = 1, c.ruedas[RUEDA_DD] = 2, c.ruedas[RUEDA_TI] = 3, c.ruedas[RUEDA_TD] = 4;
}

TEST(ModeloCuatroRuedas, WhatIsControlledFollowsItsOwnValues) {
    const struct {
        const char* caso;
        // A lambda that captures nothing converts to a plain function pointer, so each row can
        // carry its own setup.
        void (*pon)(WILLIS&);
        bool controlados[5]; // body, FL, FR, RL, RR
    } casos[] = {
        {"nothing set", [](WILLIS&) {}, {false, false, false, false, false}},
        {"steering turns only the front pair", [](WILLIS& m) { m.SetAnguloDireccion(1000); },
         {false, true, true, false, false}},
        {"one wheel's roll", [](WILLIS& m) { m.SetGirosRuedas(0, 0, 0, 5000); }, {false, false, false, true, false}},
        {"a tilt is the body's", [](WILLIS& m) { m.SetInclinacion(0, 300); }, {true, false, false, false, false}},
        {"one wheel's height",
         [](WILLIS& m) {
             // Per-wheel arguments run front right, front left, rear right, rear left, unlike the
             // bone numbers, so index 2 is bone 4. The 9s sit behind false flags and must be
             // ignored.
             const bool f[4] = {false, false, true, false};
             const float h[4] = {9, 9, 2.5f, 9};
             m.SetAlturasRuedas(f, h);
         },
         {false, false, false, false, true}},
        {"a pivot angle without the pivot still controls everything",
         [](WILLIS& m) { m.SetAnguloPivote(kCuartoVuelta); }, {true, true, true, true, true}},
    };
    for (const auto& k : casos) {
        // A new model for each row, because values set on a model stay and would keep earlier
        // bones controlled.
        WILLIS m;
        ASSERT_EQ(m.Init(nullptr), 0);
        LigaCoche(*m.GetControl());
        k.pon(m);
        for (uint32_t h = 0; h < 5; h++)
            EXPECT_EQ(m.GetControl()->IsHuesoControlado(h), k.controlados[h]) << k.caso << ", bone " << h;
        EXPECT_FALSE(m.GetControl()->IsHuesoControlado(5)) << k.caso;
    }
}

TEST(ModeloCuatroRuedas, WheelsRollSteerAndTakeTheirHeightAndThePivotTurnsTheBody) {
    WILLIS m;
    ASSERT_EQ(m.Init(nullptr), 0);
    LigaCoche(*m.GetControl());
    // The order is front right, front left, rear right, rear left, so just the rear left stands
    // still.
    m.SetGirosRuedas(kCuartoVuelta, kCuartoVuelta, kCuartoVuelta, 0);
    m.SetAnguloDireccion(kCuartoVuelta);
    // The front left rolls and steers: Y(-90) then Z(-90).
    const float s = std::sin(-kPi / 4), c = std::cos(-kPi / 4);
    CTransformNodo t = Pose(*m.GetControl(), 1);
    // This is the product Y x Z, with s = -0.7071 and c = 0.7071: (0.5, -0.5, -0.5, 0.5).
    // Reversing the two turns would flip the sign of x.
    EsperaCuaternion(t, s * s, s * c, c * s, c * c, "front left");
    EXPECT_FLOAT_EQ(t.traslacionLocal[0], 1.0f) << "no pivot: x and y stay the animation's";
    EXPECT_FLOAT_EQ(t.traslacionLocal[2], 0.0f) << "controlled for its roll, at its height (never set)";
    // The rear right only rolls.
    t = Pose(*m.GetControl(), 4);
    EsperaCuaternion(t, 0, s, 0, c, "rear right");

    // A pivot 10 ahead, a quarter turn: the body's origin swings to (10, 10) and the body turns by Z(90).
    WILLIS p;
    ASSERT_EQ(p.Init(nullptr), 0);
    LigaCoche(*p.GetControl());
    const float pivote[3] = {10, 0, 0};
    p.SetPivote(pivote);
    p.SetAnguloPivote(kCuartoVuelta);
    p.SetAlturaCarroceria(4);
    // The body's origin lies at (-10, 0) from the pivot; the quarter turn makes that (0, 10), and
    // adding the pivot gives (10, 10). The height is set separately and replaces the animation's
    // 3.
    t = Pose(*p.GetControl(), 0);
    EXPECT_NEAR(t.traslacionLocal[0], 10.0f, 1e-4f);
    EXPECT_NEAR(t.traslacionLocal[1], 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(t.traslacionLocal[2], 4.0f);
    EsperaCuaternion(t, 0, 0, std::sin(kPi / 4), std::cos(kPi / 4), "pivoted body");
    // Taken away, the angle still controls the body but turns nothing.
    p.QuitaPivote();
    t = Pose(*p.GetControl(), 0);
    EXPECT_FLOAT_EQ(t.traslacionLocal[0], 1.0f);
    EsperaCuaternion(t, 0, 0, 0, 1, "pivot removed");
}

TEST(ModeloCuatroRuedas, LoadedModelGetsBackItsHeightsAndTheSeparateRollsWin) {
    L3000 m;
    ASSERT_EQ(m.Init(nullptr), 0);
    LigaCoche(*m.GetControl());
    // The common roll is set first and the separate ones after it; the loaded controller must show
    // the separate values and no trace of the 1000.
    m.SetGiroRuedas(1000);
    m.SetGirosRuedas(2000, 3000, 4000, 5000);
    // The flags pick front right and rear left. The 7s belong to unflagged wheels, so the front
    // left must come back as 0.
    const bool f[4] = {true, false, false, true};
    const float h[4] = {1.5f, 7, 7, -2};
    m.SetAlturasRuedas(f, h);
    m.SetInclinacion(100, -200);
    const float pivote[3] = {1, 2, 3};
    m.SetPivote(pivote);
    m.SetAnguloPivote(kCuartoVuelta);
    // One presence byte, 72 bytes of values and five bone numbers of four bytes each.
    auto l = GuardaYCarga(m, 1 + 72 + 20);
    const CControlCuatroRuedas& c = *l->GetControl();
    EXPECT_FLOAT_EQ(c.giros[RUEDA_DD], AnguloARadianes(2000));
    EXPECT_FLOAT_EQ(c.giros[RUEDA_TI], AnguloARadianes(5000));
    EXPECT_FLOAT_EQ(c.alturas[RUEDA_DD], 1.5f);
    EXPECT_FLOAT_EQ(c.alturas[RUEDA_DI], 0.0f) << "never set";
    EXPECT_FLOAT_EQ(c.alturas[RUEDA_TI], -2.0f);
    EXPECT_FLOAT_EQ(c.b, AnguloARadianes(-200));
    EXPECT_EQ(c.pivote.activo, 1);
    EXPECT_FLOAT_EQ(c.pivote.punto[2], 3.0f);
    EXPECT_FLOAT_EQ(c.pivote.angulo, AnguloARadianes(kCuartoVuelta));
    EXPECT_EQ(l->GetFlags(), m.GetFlags());
    CFlujoPrueba a, b;
    ASSERT_EQ(m.Serialize(1, &a), 0);
    ASSERT_EQ(l->Serialize(1, &b), 0);
    // Comparing a second save covers the whole record, including values that have no check of
    // their own above.
    EXPECT_EQ(a.Datos(), b.Datos()) << "saved again, the loaded model writes the same bytes";
    // The vehicles' fuzz target reads model records as record 23, the model's kind (1: "L3000") first.
    std::vector<uint8_t> semilla{1};
    semilla.insert(semilla.end(), a.Datos().begin(), a.Datos().end());
    CompruebaSemillaVehiculos("modelo_l3000.bin", 23, semilla);
}

TEST(ModeloCuatroRuedas, TheSavedBoneBlockListsBodyThenFrontLeftFrontRightRearLeftRearRight) {
    // A hand-made record: presence byte 1, 72 zero bytes of values, then the bones as
    // little-endian 32-bit numbers. Numbers from 10 up cannot be confused with array indices, so a
    // wrong order would show.
    std::vector<uint8_t> d(1 + 72, 0);
    d[0] = 1;
    for (uint8_t h : {10, 11, 12, 13, 14})
        d.insert(d.end(), {h, 0, 0, 0});
    WILLIS m;
    CFlujoPrueba f(d);
    // Init is not called: loading creates the controller by itself. The bones are then bound but,
    // with zero values, none is controlled.
    ASSERT_EQ(m.Serialize(0, &f), 0);
    const CControlCuatroRuedas& c = *m.GetControl();
    EXPECT_EQ(c.carroceria, 10);
    EXPECT_EQ(c.ruedas[RUEDA_DI], 11);
    EXPECT_EQ(c.ruedas[RUEDA_DD], 12);
    EXPECT_EQ(c.ruedas[RUEDA_TI], 13);
    EXPECT_EQ(c.ruedas[RUEDA_TD], 14);
    for (uint32_t h = 10; h <= 14; h++)
        EXPECT_FALSE(m.GetControl()->IsHuesoControlado(h)) << "no value was set";
}

TEST(ModeloCamionJapo, SixWheelsRollTogetherTwoSteerAndAnUnsetHeightStaysZeroAfterALoad) {
    CAMION_JAPO m;
    ASSERT_EQ(m.Init(nullptr), 0);
    CControlCamionJapo& c = *m.GetControl();
    c.carroceria = 0;
    // Wheel i is bone 1 + i, so the steered bones 1 and 4 are wheels 0 and 3.
    for (int32_t i = 0; i < NUM_RUEDAS_CAMION_JAPO; i++)
        c.ruedas[i] = 1 + i;
    m.SetAnguloDireccion(500);
    for (uint32_t h = 1; h <= 6; h++)
        EXPECT_EQ(c.IsHuesoControlado(h), h == 1 || h == 4) << "R1 and R4 steer, bone " << h;
    m.SetGiroRuedas(kCuartoVuelta);
    m.SetAlturaRueda(2, 3.5f);
    // Wheel indices start at 0, so 6 is one past the last wheel and the call must change nothing.
    m.SetAlturaRueda(6, 99.0f); // not a wheel of the lorry
    for (uint32_t h = 1; h <= 6; h++)
        EXPECT_TRUE(c.IsHuesoControlado(h)) << h;
    // Bone 3 is wheel 2, whose 3.5 replaces the animation's height of 3.
    EXPECT_FLOAT_EQ(Pose(c, 3).traslacionLocal[2], 3.5f);
    auto l = GuardaYCarga(m, 1 + 28 + 72);
    EXPECT_FLOAT_EQ(l->GetControl()->alturas[2], 3.5f);
    // This wheel was controlled for its roll, but its height was never set, so it loads as 0.
    EXPECT_FLOAT_EQ(l->GetControl()->alturas[0], 0.0f);
    EXPECT_FLOAT_EQ(l->GetControl()->giro, AnguloARadianes(kCuartoVuelta));
    EXPECT_FLOAT_EQ(l->GetControl()->direccion, AnguloARadianes(500));
}

TEST(ModelosDosTresRuedas, OnlyTheBonesAreSavedAndTheValuesStartAtZeroAfterALoad) {
    SIDECAR s;
    ASSERT_EQ(s.Init(nullptr), 0);
    for (int32_t i = 0; i < NUM_HUESOS_MOTO; i++)
        s.GetControl()->huesos[i] = i;
    s.SetGirosRuedasMoto(kCuartoVuelta, 0, 0);
    // Heights are given as front, sidecar, rear. Just the middle flag is set, so the 5s must be
    // dropped and the rear wheel stays with the animation.
    const bool f[3] = {false, true, false};
    const float h[3] = {5, 2, 5};
    s.SetAlturasRuedasMoto(f, h);
    EXPECT_TRUE(s.GetControl()->IsHuesoControlado(MOTO_DELANTERA));
    EXPECT_TRUE(s.GetControl()->IsHuesoControlado(MOTO_SIDECAR));
    EXPECT_FALSE(s.GetControl()->IsHuesoControlado(MOTO_TRASERA));
    EXPECT_FALSE(s.GetControl()->IsHuesoControlado(MOTO_PRINCIPAL));
    s.SetInclinacion(0, 700);
    EXPECT_TRUE(s.GetControl()->IsHuesoControlado(MOTO_PRINCIPAL));
    EXPECT_FLOAT_EQ(Pose(*s.GetControl(), MOTO_SIDECAR).traslacionLocal[2], 2.0f);
    // The 16 bytes hold four bone numbers and no roll, height or tilt, so after the load the bones
    // are bound but nothing controls them until values are set again.
    auto ls = GuardaYCarga(s, 1 + 16);
    for (uint32_t b = 0; b < NUM_HUESOS_MOTO; b++)
        EXPECT_FALSE(ls->GetControl()->IsHuesoControlado(b)) << b;

    CANON_ARRASTRABLE g;
    ASSERT_EQ(g.Init(nullptr), 0);
    g.GetControl()->huesos[CANON_IZQUIERDA] = 7, g.GetControl()->huesos[CANON_DERECHA] = 8;
    g.SetGirosRuedasCanon(kCuartoVuelta, 0); // right, left
    EXPECT_TRUE(g.GetControl()->IsHuesoControlado(8));
    EXPECT_FALSE(g.GetControl()->IsHuesoControlado(7));
    // A positive roll turns a wheel by a negative angle about y, as on the cars.
    EsperaCuaternion(Pose(*g.GetControl(), 8), 0, std::sin(-kPi / 4), 0, std::cos(-kPi / 4), "right gun wheel");
    auto lg = GuardaYCarga(g, 1 + 8);
    EXPECT_FALSE(lg->GetControl()->IsHuesoControlado(8));
}

TEST(ModelosCasco, ACraftAtRestShowsItsAnimationAndATiltedOneRebuildsAfterALoad) {
    ZODIAK z;
    ASSERT_EQ(z.Init(nullptr), 0);
    z.GetControl()->casco.hueso = 0;
    EXPECT_FALSE(z.GetControl()->IsHuesoControlado(0));
    // The bone is asked for its pose although it is not controlled, and the controller must leave
    // the height alone.
    CTransformNodo t = Pose(*z.GetControl(), 0);
    EXPECT_FLOAT_EQ(t.traslacionLocal[2], 3.0f) << "the animation's height stays";
    z.SetAlturaCarroceria(-1.5f);
    z.SetInclinacion(kCuartoVuelta, 0);
    t = Pose(*z.GetControl(), 0);
    EXPECT_FLOAT_EQ(t.traslacionLocal[2], -1.5f);
    // Unlike a wheel's roll, the pitch keeps its sign: a positive angle is a positive turn about
    // y.
    EsperaCuaternion(t, 0, std::sin(kPi / 4), 0, std::cos(kPi / 4), "pitched craft");
    auto l = GuardaYCarga(z, 1 + 4 + 16);
    EXPECT_FLOAT_EQ(l->GetControl()->casco.altura, -1.5f);
    EXPECT_EQ(l->GetFlags(), CASCO_INCLINACION | CASCO_ALTURA);

    PATRULLERA p;
    ASSERT_EQ(p.Init(nullptr), 0);
    p.GetControl()->casco.hueso = 3, p.GetControl()->torreta = 2;
    // The turret takes radians as a float, not an integer angle, and turns the opposite way about
    // z: 0.5 becomes a half-angle of -0.25. The hull, bone 3, stays free.
    p.SetGiroTorreta(0.5f);
    EXPECT_FALSE(p.GetControl()->IsHuesoControlado(3));
    EsperaCuaternion(Pose(*p.GetControl(), 2), 0, 0, std::sin(-0.25f), std::cos(-0.25f), "turret");
    auto lp = GuardaYCarga(p, 1 + 20 + 16);
    CFlujoPrueba fp;
    ASSERT_EQ(p.Serialize(1, &fp), 0);
    std::vector<uint8_t> semilla{5}; // "PATRULLERA"
    semilla.insert(semilla.end(), fp.Datos().begin(), fp.Datos().end());
    CompruebaSemillaVehiculos("modelo_patrullera.bin", 23, semilla);
    EXPECT_FLOAT_EQ(lp->GetControl()->giroTorreta, 0.5f);
}

TEST(ModelosMecanismo, TheLiftsDoorsSlideApartAndTheLampTurns) {
    ASCENSOR a;
    ASSERT_EQ(a.Init(nullptr), 0);
    CControlAscensor& c = *a.GetControl();
    c.huesos[ASCENSOR_CABINA] = 0, c.huesos[ASCENSOR_PUERTA_IZ] = 1, c.huesos[ASCENSOR_PUERTA_DER] = 2;
    EXPECT_FALSE(c.IsHuesoControlado(1));
    a.SetAperturaPuertas(0.5f);
    EXPECT_FALSE(c.IsHuesoControlado(0)) << "the cabin follows its animation";
    // One opening moves both doors by the same distance in opposite directions along y, replacing
    // the animation's 2.
    EXPECT_FLOAT_EQ(Pose(c, 1).traslacionLocal[1], -0.5f);
    EXPECT_FLOAT_EQ(Pose(c, 2).traslacionLocal[1], 0.5f);
    auto la = GuardaYCarga(a, 1 + 8 + 12);
    EXPECT_FLOAT_EQ(la->GetControl()->apertura, 0.5f);

    FOCO f;
    ASSERT_EQ(f.Init(nullptr), 0);
    f.GetControl()->lampara = 4;
    f.SetGiroFoco(1.0f);
    // The lamp takes radians and turns about y with its sign kept, so 1.0 gives a half-angle of
    // 0.5.
    EsperaCuaternion(Pose(*f.GetControl(), 4), 0, std::sin(0.5f), 0, std::cos(0.5f), "lamp");
    auto lf = GuardaYCarga(f, 1 + 12);
    EXPECT_FLOAT_EQ(lf->GetControl()->giro, 1.0f);
}

TEST(ModelosVehiculo, AModelNeverInitialisedSavesOneByteAndLoadsWithoutAController) {
    WILLIS m;
    CFlujoPrueba f;
    ASSERT_EQ(m.Serialize(1, &f), 0);
    // The single byte says that no block follows, so loading it succeeds and leaves the model
    // without a controller. That differs from a cut record, where the byte promises a block and
    // the load fails.
    ASSERT_EQ(f.Datos().size(), 1u);
    WILLIS l;
    CFlujoPrueba r(f.Datos());
    EXPECT_EQ(l.Serialize(0, &r), 0);
    EXPECT_EQ(l.GetControlHuesos(), nullptr);
    l.SetGiroRuedas(5); // nothing to write into: no fault
}

} // namespace
