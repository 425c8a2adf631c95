// Drawable tints tick by tick, the model picture and scale keys, and shelf placement on an atlas page.
#include <gtest/gtest.h>

#include <vector>

#include "EngineGrafico/Cache/ClavesImagen.h"
#include "EngineGrafico/Efectos/CTinte.h"
#include "EngineGrafico/Libreria/D3D/CAtlasTexturas.h"

namespace {

// Stops at the first Update that returns false and leaves that tick's level out, so a result
// shorter than ticks means the effect ended.
std::vector<int32_t> Niveles(CTinte& t, int ticks) {
    std::vector<int32_t> v;
    for (int i = 0; i < ticks && t.Update(); i++)
        v.push_back(t.GetNivel());
    return v;
}

// One record runs through all the kinds in turn, so the order of the blocks matters: each Set to
// NINGUNO starts from the level the block before it left.
TEST(Tinte, LevelsPerTickOfEveryKind) {
    int contexto = 0;
    CTinte t;
    t.Init(&contexto, nullptr);
    t.Set(CTinte::PARPADEO, 0, 255, 0, 0);
    // Steps of 4; where 32 would come, the level jumps to -31 and climbs towards 0.
    EXPECT_EQ(Niveles(t, 9), (std::vector<int32_t>{4, 8, 12, 16, 20, 24, 28, -31, -27}));
    t.Set(CTinte::NINGUNO, 0, 0, 0, 0); // blink ends moving towards 0
    EXPECT_EQ(Niveles(t, 20), (std::vector<int32_t>{-23, -19, -15, -11, -7}));

    t.Set(CTinte::FUNDIDO, 10, 20, 30, 0);
    // 28 + 4 would pass 31, so the level is held there until another kind is set.
    EXPECT_EQ(Niveles(t, 10), (std::vector<int32_t>{4, 8, 12, 16, 20, 24, 28, 31, 31, 31}));
    EXPECT_TRUE(t.IsEncendido());
    t.Set(CTinte::NINGUNO, 0, 0, 0, 0);
    EXPECT_EQ(Niveles(t, 20), (std::vector<int32_t>{27, 23, 19, 15, 11, 7, 3}));
    EXPECT_EQ(t.GetTipo(), CTinte::NINGUNO);
    // Faded out, the record stays in use for the next effect but no longer tints what it is given to.
    EXPECT_TRUE(t.IsActivo());
    EXPECT_FALSE(t.IsEncendido());

    t.Set(CTinte::DESTELLO, 255, 0, 0, 0);
    auto destello = Niveles(t, 100);
    // Steps of 6: 34 * 6 = 204. Level 0 still counts as a running tick, hence 34 levels on the way
    // down too.
    ASSERT_EQ(destello.size(), 34u + 34u); // up to 204, then down to 0; the 35th step down ends it
    EXPECT_EQ(destello[5], 36);
    EXPECT_EQ(destello[33], 204);
    EXPECT_EQ(destello.back(), 0);

    t.Set(CTinte::FIJO, 1, 2, 3, 0);
    EXPECT_EQ(Niveles(t, 3), (std::vector<int32_t>{31, 31, 31}));
    t.Set(CTinte::NINGUNO, 0, 0, 0, 0);
    // Unlike FUNDIDO, FIJO has no fade out: it ends at the first update.
    EXPECT_FALSE(t.Update());

    t.Set(CTinte::APAGADO, 1, 2, 3, 0);
    EXPECT_FALSE(t.Update());
    t.Set(9, 1, 2, 3, 0); // unknown kinds end
    EXPECT_FALSE(t.Update());
}

TEST(Tinte, ColourAtLevelAndRestartRules) {
    int contexto = 0;
    CTinte t;
    t.Init(&contexto, nullptr);
    t.Set(CTinte::DESTELLO, 255, 0, 0, 0);
    for (int i = 0; i < 6; i++)
        t.Update();
    EXPECT_EQ(t.GetNivel(), 36);
    // The tint stays just short of full colour: 0xf7 is 247, or 255 * 31 / 32 rounded down. In 565
    // that is 247 >> 3 = 30, giving 0xf000.
    EXPECT_EQ(t.GetColorARGB(), 0xfff70000u);
    EXPECT_EQ(t.GetColor565(), 0xf000);
    // The running kind again changes only the colour; another kind restarts at 0.
    t.Set(CTinte::DESTELLO, 0, 0, 255, 0);
    EXPECT_EQ(t.GetNivel(), 36);
    EXPECT_EQ(t.GetColorARGB(), 0xff0000f7u);
    t.Set(CTinte::FIJO, 0, 0, 255, 0);
    EXPECT_EQ(t.GetNivel(), 0);
    EXPECT_EQ(t.GetColorARGB(), 0xff000000u);
    // Without a context the effect ends at the next update.
    CTinte sin;
    sin.Init(nullptr, nullptr);
    sin.Set(CTinte::FIJO, 9, 9, 9, 0);
    EXPECT_FALSE(sin.Update());
}

TEST(ClavesImagen, AnglesCountInTwoDegreeStepsAndChangingModelsNeverMatch) {
    CTipoModeloClave tipo{{0, 0, 0}, 11, 22};
    const int32_t grado = int32_t(4294967296.0 / 360.0);
    // A full turn is 2^32, so grado is truncated; the +1000 makes up for that and lands just above
    // 10 degrees, while -100 stays just below 11. Both fall in the step 10..12.
    int32_t angA[1] = {10 * grado + 1000}, parA[3] = {0, 20 * grado + 1000, 30 * grado + 1000};
    int32_t angB[1] = {11 * grado - 100}, parB[3] = {0, 21 * grado - 100, 31 * grado - 100};
    int dueno = 0;
    CClaveImagenModelo a, b;
    a.Build(angA, parA, tipo, 5, 999, 64.9f, 7, &dueno);
    b.Build(angB, parB, tipo, 5, 123, 65.0f, 7, &dueno);
    EXPECT_NE(a.m_clave, 0u);
    EXPECT_TRUE(a.Equals(b));
    b.Build(angB, parB, tipo, 6, 0, 65.0f, 7, &dueno);
    EXPECT_FALSE(a.Equals(b));
    tipo.cambiantes[2] = 1;
    b.Build(angA, parA, tipo, 5, 0, 64.9f, 7, &dueno);
    // Key 0 marks a picture that must not be reused: Equals then fails even against itself, which
    // is why a's key is checked to be nonzero above.
    EXPECT_EQ(b.m_clave, 0u);
    EXPECT_FALSE(b.Equals(b));

    CClaveEscala e1, e2;
    e1.Set(&dueno, 3, 0.5f);
    e2.Set(&dueno, 3, 0.5f);
    EXPECT_EQ(e1.Equals(e2), 1);
    e2.Set(&dueno, 3, 0.25f);
    EXPECT_EQ(e1.Equals(e2), 0);
}

TEST(PaginaAtlas, ShelvesFillAndAFailedShelfMoveStays) {
    CPaginaAtlas p;
    p.Init(256, 256, -1);
    int32_t x = -1, y = -1;
    ASSERT_TRUE(p.Place(100, 50, x, y));
    EXPECT_EQ(x, 0);
    ASSERT_TRUE(p.Place(100, 50, x, y));
    EXPECT_EQ(x, 100);
    // 200 + 100 passes the page width of 256, so a new shelf opens at y 50.
    ASSERT_TRUE(p.Place(100, 50, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(p.m_resetsOcioso, 0u);
    // From the shelf at 50 the height would fit (230), but the width does not; the next shelf, at
    // 100, would need 280. The call fails with the shelf already moved.
    EXPECT_FALSE(p.Place(200, 180, x, y));
    EXPECT_EQ(p.m_arribaEstante, 100);

    CPaginaAtlas q;
    q.Init(256, 256, -1);
    for (int i = 0; i < 3; i++)
        q.Place(100, 50, x, y);
    // Here even the current shelf is too low for it, 50 + 250 = 300, and the shelf stays where it
    // was.
    EXPECT_FALSE(q.Place(200, 250, x, y));
    EXPECT_EQ(q.m_arribaEstante, 50);
    // With this flag set even a 1 x 1 piece is refused, and the cursor does not advance.
    q.m_llena |= CPaginaAtlas::LLENA;
    EXPECT_FALSE(q.Place(1, 1, x, y));
    EXPECT_EQ(q.m_cursorX, 100);
}

} // namespace
