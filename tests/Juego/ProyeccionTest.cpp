/*
 * Checks the camera and perspective projections by sending world points to the screen and back,
 * then the contours and drawable containers that build on them. Going back needs the world height
 * as an extra input, because a screen point alone fixes only a line of sight. Special views, such
 * as level or straight down, are tested for finite answers instead of exact ones. The drawable
 * tests use a small piece that counts its updates, which shows when a container passes work on and
 * when it holds it back.
 */
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "FlujoPrueba.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <array>
#include <cmath>
#include <cstring>
#include <tuple>

namespace {
// Lets the tests write plain degrees while the projections receive the 32-bit binary angle that
// they expect.
int32_t Grados(double g) {
    return static_cast<int32_t>(GradosAAngulo(g));
}
} // namespace

TEST(Proyeccion, CameraTransformRoundTripsOverAnglesAndPoints) {
    const float origen[3] = {400.0f, 300.0f, 1000.0f};
    for (double yaw : {0.0, 30.0, 135.0, 250.0, 359.0})
        for (double pitch : {10.0, 35.0, 60.0, 90.0}) {
            CProyeccionCamara c;
            ASSERT_EQ(c.Init(Grados(yaw), Grados(pitch), origen), 0);
            for (const auto& p :
                 {std::array<float, 3>{0, 0, 0}, {120.5f, -80.0f, 15.0f}, {-500.0f, 900.0f, -40.0f}}) {
                float s[3], w[3];
                c.TransformPunto(s, p.data());
                // The original height p[2] is handed back in, since it picks one point on the line
                // of sight. Pitch starts at 10 degrees in this loop because a level line of sight
                // never meets a horizontal plane at a single point.
                c.DesTransforma(w, s, p[2]);
                for (int i = 0; i < 3; i++)
                    EXPECT_NEAR(w[i], p[i], 0.05f) << yaw << " " << pitch;
            }
        }
}

TEST(Proyeccion, CameraTransformNamedCases) {
    const float origen[3] = {10.0f, 20.0f, 30.0f};
    CProyeccionCamara c;
    c.Init(0, Grados(90), origen);
    const float p[3] = {5.0f, 7.0f, 3.0f};
    float s[3];
    // Looking straight down with no yaw, x is added to the origin while y and z are subtracted: 10
    // + 5 = 15, 20 - 7 = 13 and 30 - 3 = 27.
    c.TransformPunto(s, p);
    EXPECT_NEAR(s[0], 15.0f, 1e-5);
    EXPECT_NEAR(s[1], 13.0f, 1e-5);
    EXPECT_NEAR(s[2], 27.0f, 1e-5);
    // Straight down the tangent is the largest float, not an infinity or a trap.
    EXPECT_EQ(c.GetTanPitch(), FLT_MAX);

    const float cero[3] = {0, 0, 0};
    c.Init(0, 0, cero);
    // A point far past any world lands far off the screen, never outside the range of int.
    for (auto [x, esperado] : {std::pair{-0.25f, -1}, {3.0f, 3}, {-3.0f, -3}, {2.75f, 2}, {-1e30f, -1000000000},
                               {3e38f, 1000000000}}) {
        const float q[3] = {x, 0.0f, 0.0f};
        int32_t e[2];
        // Whole coordinates round down, not toward zero: -0.25 becomes -1 and 2.75 becomes 2.
        // Plain truncation would fold both sides of zero onto pixel 0. Huge values stop at one
        // thousand million either way, since converting an out-of-range float to int is undefined.
        c.TransformPuntoEntero(e, q);
        EXPECT_EQ(e[0], esperado) << x;
    }
    // Looking level, untransforming gives a defined point on the height asked for.
    const float pantalla[2] = {5.0f, 7.0f};
    float w[3];
    c.DesTransforma(w, pantalla, 2.0f);
    EXPECT_TRUE(std::isfinite(w[0]) && std::isfinite(w[1]));
    EXPECT_EQ(w[2], 2.0f);
}

TEST(Proyeccion, PerspectiveTransformRoundTripsAndEyeDistance) {
    CProyeccionPerspectiva p;
    for (float zoom : {1.0f, 1.5f, 2.0f})
        for (double yaw : {0.0, 45.0, 200.0})
            for (double pitch : {30.0, 60.0}) {
                ASSERT_EQ(p.InitCompleto(Grados(yaw), Grados(pitch), zoom, 100.0f, 200.0f, 0.0f, 800, 600,
                                         1.0f, 1.0f, 1.0f, 2750.0f, false),
                          0);
                const float punto[3] = {130.0f, 170.0f, 12.0f};
                float s[3], w[3];
                p.TransformPunto(s, punto);
                // The tolerance is wider than for the camera projection, 0.2 against 0.05.
                p.DesTransforma(w, s, punto[2]);
                for (int i = 0; i < 3; i++)
                    EXPECT_NEAR(w[i], punto[i], 0.2f) << zoom << " " << yaw << " " << pitch;
            }
    // The eye distance is inversely proportional to the zoom: 600 / 2 = 300, and back to 600 at
    // zoom 1. Setting the zoom again must not build on the previous value.
    p.SetZoom(2.0f);
    EXPECT_EQ(p.GetDistanciaOjo(), 300.0f);
    p.SetZoom(1.0f);
    EXPECT_EQ(p.GetDistanciaOjo(), 600.0f);
    // Pitch 90 puts the eye above the target; the tangent stays finite.
    p.InitCompleto(0, Grados(90), 1.0f, 0.0f, 0.0f, 0.0f, 800, 600, 1.0f, 1.0f, 1.0f, 2750.0f, false);
    // The target is at height 0 and the eye 600 away, so looking straight down puts the whole
    // distance into z.
    EXPECT_NEAR(p.GetOjo()[2], 600.0f, 1e-3);
    EXPECT_TRUE(std::isfinite(p.GetTanPitch()));
    // A screen point whose ray runs parallel to the ground still gives a finite answer.
    p.InitCompleto(0, 0, 1.0f, 0.0f, 0.0f, 0.0f, 800, 600, 1.0f, 1.0f, 1.0f, 2750.0f, false);
    const float horizonte[2] = {400.0f, 300.0f};
    float w[3];
    p.DesTransforma(w, horizonte, 0.0f);
    EXPECT_TRUE(std::isfinite(w[0]) && std::isfinite(w[1]));
}

namespace {
// Counts the updates it receives and stores a fixed rectangle for the given camera, so a test can
// see both whether the container called it and whether its rectangle is reported.
struct CPiezaPrueba : CObjetoGrafico {
    int actualizaciones = 0;
    void Update(int32_t camara, const CProyeccion*, const float*, int32_t, const CVistaDibujo*,
                int32_t) override {
        actualizaciones++;
        m_rect[camara] = {10, 20, 30, 40};
    }
    void DrawSoftware(CSuperficieDibujo*, int32_t, const CProyeccion*, const CVistaDibujo*,
                      const CRectPantalla*, void*) override {}
};
} // namespace

TEST(Dibujable, OutlinePlanesAndRecords) {
    CContornoBase c;
    const float plano[4] = {0.0f, 0.0f, 2.0f, -10.0f};
    // The plane is scaled to a unit z: (0, 0, 2, -10) divided by 2 gives (0, 0, 1, -5). A
    // horizontal contour therefore stores minus its height in the fourth value, which is why
    // SetAltura(3) leaves -3 there.
    ASSERT_EQ(c.SetPuntos(3, plano), 0);
    EXPECT_EQ(c.GetPlano()[2], 1.0f);
    EXPECT_EQ(c.GetPlano()[3], -5.0f);
    c.SetAltura(3.0f);
    EXPECT_EQ(c.GetPlano()[3], -3.0f);
    // An x component in the normal tilts the plane, and the full type gains the INCLINADO bit
    // beside the polygon type.
    c.SetPlano(0.5f, 0.0f, 1.0f, 2.0f);
    EXPECT_EQ(c.GetTipoCompleto(), CContornoBase::TIPO_POLIGONO | CContornoBase::INCLINADO);
    // A horizontal plane without a normal is kept as given instead of dividing by zero.
    c.SetPlano(0.0f, 0.0f, 0.0f, 7.0f);
    EXPECT_EQ(c.GetPlano()[3], 7.0f);
    c.SetPlano(0.0f, 0.0f, 1.0f, -4.0f);
    c.GetPuntos()[0] = 1.5f;
    // Points lie flat as x, y pairs, so index 5 is the y of the third and last point. Changing the
    // first and last floats shows that the whole array is saved.
    c.GetPuntos()[5] = -2.0f;
    CContornoBase d;
    bool igual = false;
    // 52 bytes in all, of which the last 24 are three points of two 4-byte floats and the 16 are
    // the plane's four floats. A cylinder has no points and needs only 12.
    EXPECT_EQ(IdaYVuelta(c, d, &igual).size(), 4u + 4u + 16u + 4u + 24u);
    EXPECT_TRUE(igual);

    CContornoBase cil, cil2;
    cil.SetCilindro(2.0f, 5.0f);
    cil.SetAltura(3.0f);
    EXPECT_EQ(cil.GetAlturaCilindro(), 3.0f);
    EXPECT_EQ(IdaYVuelta(cil, cil2, &igual).size(), 12u);
    EXPECT_TRUE(igual);

    // A polygon record announcing more points than it holds fails.
    CFlujoPrueba malo(std::vector<uint8_t>{2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0, 0, 0,
                                           0, 0, 0, 0, 0,    0,    0,    0,    0, 0, 1, 0, 0, 0});
    CContornoBase e;
    EXPECT_NE(e.Serialize(0, &malo), 0);
}

TEST(Dibujable, PiecesUpdateOncePerPassAndReportRectangles) {
    CDibujable d;
    d.Init();
    EXPECT_EQ(d.m_capa, 6);
    CRectPantalla r;
    EXPECT_FALSE(d.GetRectObjetos(&r, 0));
    // With no pieces the rectangle comes back inverted, with x at the largest int and the width at
    // the smallest. It must not be used when the function returns false.
    EXPECT_EQ(r.x, INT32_MAX);
    EXPECT_EQ(r.ancho, INT32_MIN);
    ASSERT_EQ(d.SetNumElementos(2), 0);
    auto* a = new CPiezaPrueba;
    auto* b = new CPiezaPrueba;
    // A piece has no rectangle to report until its first update has filled one in.
    EXPECT_FALSE(a->GetRect(&r, 0));
    EXPECT_FALSE(a->GetRectDibujo(&r, 0));
    d.SetElemento(a, 0);
    d.SetElemento(b, 1);
    // Leaves out the piece at index 1, so b must stay at zero updates throughout.
    d.m_objetoExcluido = 1;
    CVistaDibujo vista;
    d.Update(0, nullptr, &vista, 7);
    // Repeating pass number 7 must not reach the pieces again. Only a new number, 8 below,
    // triggers a second update.
    d.Update(0, nullptr, &vista, 7);
    EXPECT_EQ(a->actualizaciones, 1);
    EXPECT_EQ(b->actualizaciones, 0);
    d.Update(0, nullptr, &vista, 8);
    EXPECT_EQ(a->actualizaciones, 2);
    EXPECT_TRUE(d.GetRectObjetos(&r, 0));
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.alto, 40);
    // A rectangle 513 wide is refused by GetRect, yet GetRectSinComprobar still returns it. The 30
    // by 40 one from the update was accepted.
    a->m_rect[1] = {0, 0, 513, 5};
    EXPECT_FALSE(a->GetRect(&r, 1));
    a->GetRectSinComprobar(&r, 1);
    EXPECT_EQ(r.ancho, 513);
    // Modes handed to the pieces: tag and mode byte, forced to 0 when disabled.
    for (auto [etiqueta, modoA, activo, esperado] :
         {std::tuple{0, 0, 1, 0}, {0, 1, 1, 1}, {5, 0, 1, 2}, {5, 1, 1, 3}, {5, 1, 0, 0}}) {
        // A nonzero tag adds 2 and the mode byte adds 1, so tag 5 with mode 1 gives 3. An inactive
        // mode gives 0 whatever the other two hold.
        d.m_etiqueta = etiqueta;
        d.m_modoA = uint8_t(modoA);
        d.m_bModoActivo = uint8_t(activo);
        EXPECT_EQ(d.GetModoDibujo(), esperado);
    }
    // Parts: a cylinder seen from above overlaps a clip rectangle around it, not one far away.
    const float cero[3] = {0, 0, 0};
    CProyeccionCamara cam;
    cam.Init(0, Grados(90), cero);
    d.m_contorno.SetCilindro(5.0f, 10.0f);
    // 0 means that the part overlaps the clip rectangle, and the part's bit is set in the mask:
    // part 2 gives 1 << 2, which is 4. A part outside it returns 1.
    EXPECT_EQ(d.CalculaParte(2, &cam, {-20, -20, 40, 40}), 0);
    EXPECT_EQ(d.m_mascaraVisibles, 4u);
    EXPECT_EQ(d.CalculaParte(3, &cam, {100, 100, 10, 10}), 1);
    // The pieces were handed over as plain pointers, and the test does not touch them after the
    // container is emptied.
    EXPECT_EQ(d.SetNumElementos(0), 0);
    EXPECT_EQ(d.GetNumElementos(), 0u);
}
