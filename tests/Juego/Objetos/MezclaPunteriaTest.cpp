// A unit's aim pose: which animations it takes, the pitch weight per weapon, a shot's end and a held
// aim, the animator's own playing switched off meanwhile, the saved record, and the firing animation
// controller that goes through it standing and plays plainly in other postures.
#include "Juego/Comportamientos/Componentes/CControlEnganchePared.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/ApuntadoBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CMezclaPunteria.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/Motores/Peaton/AnimadorGrabador.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Tests the aim pose both directly and through the functions that attach it to a unit, and then
// through the controller that decides when to use it. One unit stands in a world that can find
// only that unit, and its recording animator knows a short list of animations. A pose is started
// from an animation and a target, moves on with each update, and leaves the unit when its shot
// ends or it is cleared. While a pose is attached, the animator's own playing flag is 0. Reading a
// saved pose needs the world, because the record names its unit.
class CMundoUno : public CServiciosMundo {
public:
    CBicho* bicho = nullptr;
    // The null test comes first, so strcmp never runs without a unit. The match is exact and
    // case-sensitive.
    CBicho* BuscaBicho(const char* n) override {
        return bicho && std::strcmp(n, bicho->GetNombre()) == 0 ? bicho : nullptr;
    }
};

// Gives each test a fresh unit at the origin with a cylinder 50 high, from which the expected eye
// height comes.
class MezclaPunteria : public ::testing::Test {
protected:
    void SetUp() override {
        SetServiciosMundo(&mundo);
        u.Init("TIRADOR", "ALEMAN", "");
        u.SetNombre("TIRADOR");
        mundo.bicho = &u;
        auto* forma = new CForma;
        forma->InitCilindro(50, 10);
        u.AsignaVolumenColision(forma);
        const float pos[3] = {0, 0, 0};
        u.SetPosicion(pos, nullptr, 0);
        animador = new AnimadorGrabador;
        // Each weapon needs three animations: level, up and down. FG42 carries its name at the
        // end, after the direction. The 6 frames given here are what the tick counts in the tests
        // below rest on.
        for (const char* a :
             {"DISPARAR_FUSIL", "DISPARAR_FUSIL_ARRIBA", "DISPARAR_FUSIL_ABAJO", "DISPARAR_PISTOLA",
              "DISPARAR_PISTOLA_ARRIBA", "DISPARAR_PISTOLA_ABAJO", "DISPARAR_Z", "DISPARAR_Z_ARRIBA",
              "DISPARAR_Z_ABAJO", "DISPARAR_FG42", "DISPARAR_ARRIBA_FG42", "DISPARAR_ABAJO_FG42"})
            animador->Define(a, 6);
        u.SetAnimadorObjeto(animador);
    }
    // The world is a member of the fixture, so the global pointer must be cleared before the
    // members are destroyed.
    void TearDown() override { SetServiciosMundo(nullptr); }

    CMundoUno mundo;
    CBicho u;
    AnimadorGrabador* animador = nullptr;
};

} // namespace

TEST_F(MezclaPunteria, WeaponsAnimationsAndThePitchWeight) {
    // The eyes stand at 0.82 x 50 = 41.
    const struct {
        const char* animacion;
        float objetivo[3];
        // Expected result of Start: 0 when the pose begins, 1 when it is refused. Refused rows
        // carry -1 and 0 as filler, since the loop leaves them before reading the getters.
        int32_t arranca;
        int32_t disparo;
        // A target at 141 is 100 above the eyes over 99.9 across, about 45 degrees, or half a
        // right angle. The weights are that half times a factor per weapon: 1.5 for the rifle
        // gives 0.75, and 1.2 for Z gives 0.6. A target at -59 is as far below, and its weight is
        // positive too.
        float peso;
    } casos[] = {
        {"DESENFUNDAR_FUSIL", {100, 0, 41}, 0, ANIM_DISPARAR_FUSIL, 0.0f},
        {"DISPARAR_FUSIL", {99.9f, 0, 141}, 0, ANIM_DISPARAR_FUSIL, 0.75f},
        {"DISPARAR_PISTOLA", {99.9f, 0, -59}, 0, ANIM_DISPARAR_PISTOLA, 0.5f * 1.0588236f},
        {"DESENFUNDAR_Z", {99.9f, 0, 141}, 0, ANIM_DISPARAR_Z, 0.6f},
        {"DESENFUNDAR_FG42", {99.9f, 0, 141}, 0, ANIM_DISPARAR_FG42, 0.5f},
        {"DISPARAR_FUSIL", {0, 0, 500}, 0, ANIM_DISPARAR_FUSIL, 1.0f}, // straight overhead: at most 1
        {"ANDAR", {100, 0, 0}, 1, -1, 0.0f},
        {"DISPARAR_FUSIL_ARRIBA", {100, 0, 0}, 1, -1, 0.0f},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.animacion);
        CMezclaPunteria m;
        // A draw animation starts the pose of its weapon's fire animation, while an up variant is
        // no valid start.
        const int32_t r = m.Start(&u, c.objetivo, IndexOfAnimacion(c.animacion), false);
        ASSERT_EQ(r, c.arranca);
        if (r) continue;
        EXPECT_EQ(m.GetAnimDisparo(), c.disparo);
        EXPECT_NEAR(m.GetPeso(), c.peso, 1e-3f);
    }
    // A figure without the down variant cannot aim so.
    AnimadorGrabador* pobre = new AnimadorGrabador;
    // The target used below is at height 0, under the eyes at 41, so this aim points down.
    pobre->Define("DISPARAR_FUSIL", 6);
    pobre->Define("DISPARAR_FUSIL_ARRIBA", 6);
    u.SetAnimadorObjeto(pobre);
    const float p[3] = {100, 0, 0};
    CMezclaPunteria m;
    EXPECT_EQ(m.Start(&u, p, ANIM_DISPARAR_FUSIL, false), 1);
    EXPECT_EQ(IniciaApuntado(&u, p, ANIM_DISPARAR_FUSIL), 1);
    EXPECT_EQ(GetApuntado(&u), nullptr);
    CBicho sinFigura;
    EXPECT_EQ(SetApuntado(&sinFigura, p, ANIM_DISPARAR_FUSIL), 1)
        << "a unit without an animator cannot aim so";
    EXPECT_EQ(pobre->m_bAnimacionPropia, 1) << "a failed pose gives the animator back its own playing";
}

// Covers the two lifetimes of a pose: IniciaApuntado gives one that ends by itself, SetApuntado
// one that stays until ClearApuntado.
TEST_F(MezclaPunteria, AShotEndsWithItsAnimationAndAHeldAimGoesOn) {
    const float arriba[3] = {100, 0, 200};
    ASSERT_EQ(IniciaApuntado(&u, arriba, ANIM_DISPARAR_PISTOLA), 0);
    ASSERT_NE(GetApuntado(&u), nullptr);
    EXPECT_EQ(animador->m_bAnimacionPropia, 0);
    int ticks = 0;
    // The limit of 20 ends the loop even if the pose never leaves the unit.
    while (GetApuntado(&u) && ticks < 20) {
        u.Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 6) << "one tick per frame of the fire animation";
    EXPECT_EQ(animador->m_bAnimacionPropia, 1);

    ASSERT_EQ(SetApuntado(&u, arriba, ANIM_DESENFUNDAR_FUSIL), 0);
    // Thirty updates are five times the length of the 6-frame animation.
    for (int i = 0; i < 30; ++i)
        u.Update();
    ASSERT_NE(GetApuntado(&u), nullptr) << "a held aim lasts until it is released";
    EXPECT_TRUE(GetApuntado(&u)->IsSostenido());
    const float abajo[3] = {5, 5, -3};
    SetPuntoApuntado(&u, abajo);
    EXPECT_EQ(GetApuntado(&u)->GetObjetivo()[2], -3.0f);
    // Keeping the aim reuses the pose there is.
    CMezclaPunteria* antes = GetApuntado(&u);
    ASSERT_EQ(SetApuntado(&u, abajo, ANIM_DISPARAR_FUSIL), 0);
    EXPECT_EQ(GetApuntado(&u), antes);
    ClearApuntado(&u);
    EXPECT_EQ(GetApuntado(&u), nullptr);
    EXPECT_EQ(animador->m_bAnimacionPropia, 1);
}

TEST_F(MezclaPunteria, TheSavedRecordComesBackAndEveryCutOrBadValueFails) {
    const float p[3] = {120, -40, 90};
    CMezclaPunteria a;
    ASSERT_EQ(a.Start(&u, p, ANIM_DISPARAR_Z, true), 0);
    // One update first, so the record comes from a pose already under way.
    a.Update();
    CFlujoPrueba escrito;
    ASSERT_EQ(a.Serialize(1, &escrito), 0);
    const std::vector<uint8_t>& d = escrito.Datos();
    // The presence byte, the unit's name and the 40-byte block.
    ASSERT_GT(d.size(), 41u);
    // The name's length varies, so the block is located from the end of the record.
    const size_t bloque = d.size() - 40;
    EXPECT_EQ(d[bloque], 1);
    CMezclaPunteria b;
    CFlujoPrueba lectura(d);
    ASSERT_EQ(b.Serialize(0, &lectura), 0);
    EXPECT_EQ(b.GetBicho(), &u);
    EXPECT_EQ(b.GetAnimArriba(), ANIM_DISPARAR_Z_ARRIBA);
    EXPECT_EQ(b.GetPeso(), a.GetPeso());
    CFlujoPrueba reescrito;
    ASSERT_EQ(b.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), d);
    // Tries each shorter length from 0 to one byte less than the whole, so a cut inside the name
    // or the block must fail too.
    for (size_t n = 0; n < d.size(); ++n) {
        CMezclaPunteria c;
        CFlujoPrueba corto(std::vector<uint8_t>(d.begin(), d.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(c.Serialize(0, &corto), 0) << n;
    }
    // A presence byte that differs from the block's, a hold byte of 2, an animation past the catalogue.
    for (size_t i : {bloque, bloque + 20, bloque + 27}) {
        std::vector<uint8_t> malo = d;
        malo[i] = i == bloque + 27 ? 0x7F : 2;
        CMezclaPunteria c;
        CFlujoPrueba l(malo);
        EXPECT_NE(c.Serialize(0, &l), 0) << i;
    }
}

TEST_F(MezclaPunteria, StandingTheControllerFiresThroughTheAimPoseKneelingItPlaysPlainly) {
    for (const char* a :
         {"DESENFUNDAR_PISTOLA", "ENFUNDAR_PISTOLA", "ARROD_DISPARAR_PISTOLA", "ARROD_APUNTAR_PISTOLA"})
        animador->Define(a, 8);
    CEstadoAnimacionUnidad postura;
    postura.Init();
    // The controller is given this same posture object, so changing its mode later changes how the
    // controller fires.
    postura.SetBicho(&u);
    postura.SetTipoArma(2);
    postura.SetModo(CEstadoAnimacionUnidad::NORMAL, nullptr);
    CControlEnganchePared c;
    ASSERT_EQ(c.Init(&u, &postura), 0);
    const float blanco[3] = {100, 0, 60};
    // Counts over the animator's whole log, so 0 means the animation was never requested directly
    // up to that point.
    auto tocadas = [this](int32_t anim) {
        return std::count(animador->Log().begin(), animador->Log().end(),
                          AnimadorGrabador::Peticion{"Play", anim});
    };

    c.SetModo(CControlEnganchePared::DISPARANDO, blanco);
    ASSERT_NE(GetApuntado(&u), nullptr) << "standing, a shot is an aim pose";
    EXPECT_EQ(GetApuntado(&u)->GetAnimDisparo(), ANIM_DISPARAR_PISTOLA);
    EXPECT_FALSE(GetApuntado(&u)->IsSostenido());
    EXPECT_EQ(tocadas(ANIM_DISPARAR_PISTOLA), 0);
    const float otro[3] = {100, 20, 60};
    // The unit's own Update is not called here: six controller updates alone must carry the
    // 6-frame shot to its end.
    for (int i = 0; i < 6; ++i)
        c.Update(otro);
    EXPECT_EQ(c.GetModo(), CControlEnganchePared::MANTENIENDO);
    ASSERT_NE(GetApuntado(&u), nullptr);
    EXPECT_TRUE(GetApuntado(&u)->IsSostenido()) << "the shot ends holding the aim";
    // The first target had 0 here, so 20 can only have come through Update.
    EXPECT_EQ(GetApuntado(&u)->GetObjetivo()[1], 20.0f) << "the controller's target reaches the pose";
    c.SetModo(CControlEnganchePared::PARADO, nullptr);
    EXPECT_EQ(GetApuntado(&u), nullptr);
    EXPECT_EQ(animador->m_bAnimacionPropia, 1);

    postura.SetModo(CEstadoAnimacionUnidad::ARRODILLADO, nullptr);
    c.SetModo(CControlEnganchePared::DISPARANDO, blanco);
    EXPECT_EQ(GetApuntado(&u), nullptr);
    EXPECT_EQ(tocadas(ANIM_ARROD_DISPARAR_PISTOLA), 1);
}
