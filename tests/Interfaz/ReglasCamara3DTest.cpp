// The motion rules of a 3D view's camera within its limit rectangle: scrolling stops at the nearer of
// the rectangle's edge and the reference position, zoom clamps, the pivot's pull, and the limit boxes.
#include "EngineGrafico/Engine/CProyeccion.h"
#include "Interfaz/Visor/CCamaraVisor.h"
#include "Interfaz/Visor/CLimitesCamara.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The view is square, ancho on both sides, with its corner at (x, y). The list gives left, top,
// width and height; the copy takes its length from the list, so it must hold as many values as
// e.limite. Zoom and pivot keep their defaults until a test sets them.
CEntradaReglas3D Vista(float x, float y, int32_t ancho, std::initializer_list<int32_t> limite) {
    CEntradaReglas3D e;
    e.x = x;
    e.y = y;
    e.ancho = e.alto = ancho;
    std::copy(limite.begin(), limite.end(), e.limite);
    return e;
}

TEST(ReglasCamara3D, ScrollingStopsAtTheNearerOfTheEdgeAndTheReferencePosition) {
    struct Caso {
        const char* que;
        float x, dx;
        bool pivote;
        // The view's x after the scroll. The farthest corner at the right edge is 400 - 100 = 300,
        // so 290 + 30 = 320 is cut to 300, and at the left 10 - 30 = -20 is cut to 0.
        float esperado;
    };
    // A 100-pixel view in a 400-pixel rectangle from 0; the rectangle's centring position is 150, the
    // pivot at 500 gives 450.
    for (const Caso& c :
         {Caso{"left to the edge", 10, -30, false, 0}, Caso{"already past it stays", -5, -30, false, -5},
          Caso{"right to the edge", 290, 30, false, 300}, Caso{"free inside", 100, 20, false, 120},
          Caso{"the pivot's side reaches further", 290, 30, true, 320}}) {
        CEntradaReglas3D e = Vista(c.x, 0, 100, {0, 0, 400, 400});
        // With the pivot on, the reference 500 - 50 = 450 lies beyond the edge stop at 300, so the
        // move to 320 passes uncut. In the other cases the pivot's coordinates are filled in but
        // must have no effect.
        e.hayPivote = c.pivote;
        e.pivote[0] = 500;
        e.pivote[1] = 200;
        EXPECT_FLOAT_EQ(reglas3d::Scroll(e, c.dx, 0).x, c.esperado) << c.que;
        // The reference is 150 in y with or without the pivot, yet y stays at 0: Scroll limits a
        // movement and does not recentre a view that is not moving in that axis.
        EXPECT_FLOAT_EQ(reglas3d::Scroll(e, 0, 0).y, 0.0f) << "no delta, no move";
    }
    // A view wider than the rectangle that holds it all moves only towards the reference (-50) and stops
    // there.
    CEntradaReglas3D e = Vista(0, 0, 500, {100, 0, 200, 200});
    // The rectangle runs from 100 to 300, so its centre 200 less half the view, 250, gives -50. A
    // step of -100 is cut there; a step of +100 leads away from it and is dropped.
    EXPECT_FLOAT_EQ(reglas3d::Scroll(e, -100, 0).x, -50.0f);
    EXPECT_FLOAT_EQ(reglas3d::Scroll(e, 100, 0).x, 0.0f);
    // Standing on the reference, the view is held: the step of 30 would take it to -20, so it
    // stays at -50.
    e.x = -50;
    EXPECT_FLOAT_EQ(reglas3d::Scroll(e, 30, 0).x, -50.0f);
}

TEST(ReglasCamara3D, ZoomClampsToTheRectangleAndTheMaxZoomBox) {
    const float p[2] = {200, 200};
    struct Caso {
        std::initializer_list<int32_t> limite;
        float z, esperado;
    };
    // The floor is the view's side over the rectangle's, 100 / 200 = 0.5: it raises 0.2 and leaves
    // 0.9 alone. With a 50-pixel rectangle that ratio would be 2, but the result is 1. A
    // zero-sized rectangle also turns 0.3 into 1 and puts no ceiling on 3.
    for (const Caso& c :
         {Caso{{0, 0, 200, 200}, 0.2f, 0.5f}, Caso{{0, 0, 200, 200}, 0.9f, 0.9f},
          Caso{{0, 0, 50, 50}, 0.2f, 1.0f}, Caso{{0, 0, 0, 0}, 0.3f, 1.0f}, Caso{{0, 0, 0, 0}, 3.0f, 3.0f}})
        EXPECT_FLOAT_EQ(reglas3d::LimitaZoom(Vista(0, 0, 100, c.limite), c.z, 1.0f, false, p), c.esperado);
    CEntradaReglas3D e = Vista(0, 0, 100, {0, 0, 200, 200});
    const int32_t m[4] = {0, 0, 400, 400};
    std::copy(m, m + 4, e.zoomMaximo);
    // The same request for zoom 2 is made twice and differs only in the flag that brings in the
    // max-zoom box: with it the answer is 1, without it 2. The floor of 0.5 plays no part in
    // either.
    EXPECT_FLOAT_EQ(reglas3d::LimitaZoom(e, 2.0f, 1.0f, true, p), 1.0f)
        << "the max-zoom box would leave the screen";
    EXPECT_FLOAT_EQ(reglas3d::LimitaZoom(e, 2.0f, 1.0f, false, p), 2.0f);
}

TEST(ReglasCamara3D, AThresholdPivotPullsTheCentreAsTheViewZoomsOut) {
    // The limit rectangle is far larger than any move made here, so the results show the pivot's
    // rules alone and not the edge stops.
    CEntradaReglas3D e = Vista(0, 0, 100, {-5000, -5000, 10000, 10000});
    e.hayPivote = true;
    e.pivote[0] = 1000;
    e.pivote[1] = 0;
    e.tipoPivote = CPivoteCamara::TIENDE_A_POSGIRO;
    e.valor = 0.17f;
    const float punto[2] = {0, 0};
    const CMovimiento3D m = reglas3d::ZoomEnPunto(e, punto, 0.5f);
    EXPECT_FLOAT_EQ(m.zoom, 0.5f);
    // These rules keep the view 100 wide at any zoom, so x + 50 is the centre. The pull is (1 -
    // zoom) / (1 - valor) = 0.5 / 0.83 = 0.602 of the way from the point at 0 to the pivot at
    // 1000, which puts the centre near 602.
    EXPECT_NEAR(m.x + 50, 1000.0f * 0.5f / 0.83f, 0.5f) << "about 60 percent of the way to the pivot";
    const CMovimiento3D lejos = reglas3d::ZoomEnPunto(e, punto, 0.1f);
    EXPECT_FLOAT_EQ(lejos.x + 50, 1000.0f) << "at or below the threshold the view centres on the pivot";
    const CMovimiento3D cerca = reglas3d::ZoomEnPunto(e, punto, 1.5f);
    EXPECT_FLOAT_EQ(cerca.x + 50, 0.0f) << "zooming in centres on the point";
    // Without a change of zoom the point is ignored. Otherwise the view would centre on it and x
    // would become -50 instead of staying at 0.
    e.zoom = 1.5f;
    const CMovimiento3D igual = reglas3d::ZoomEnPunto(e, punto, 1.5f);
    EXPECT_FLOAT_EQ(igual.x, e.x) << "the same zoom keeps the view";
    // A circle pivot keeps the view within zoom x radius of the pivot.
    e.tipoPivote = CPivoteCamara::LIMITE_CIRCULAR;
    // For this pivot type valor is a radius, no longer a zoom threshold. The centre starts at 50
    // and would go to -350; it ends on the circle's near side, 1000 - 1 x 100 = 900.
    e.valor = 100;
    e.zoom = 1;
    const CMovimiento3D c = reglas3d::Scroll(e, -400, 0);
    EXPECT_NEAR(c.x + 50, 900.0f, 0.2f);
    // A polyline holds the centre on its nearest point.
    e.tipoPivote = CPivoteCamara::POLILINEA;
    // The list holds x, y pairs: (0, 0), (100, 0), (100, 100). The scroll would put the centre at
    // (50 + 140, 50 + 20) = (190, 70). The second segment is 90 away and the first about 114, so
    // the centre lands at (100, 70).
    e.polilinea = {0, 0, 100, 0, 100, 100};
    const CMovimiento3D l = reglas3d::Scroll(e, 140, 20);
    EXPECT_FLOAT_EQ(l.x + 50, 100.0f) << "the foot on the nearer, second segment";
    EXPECT_FLOAT_EQ(l.y + 50, 70.0f);
}

TEST(ReglasCamara3D, TheMaxZoomRectangleAroundThePivotAndTheSavedBox) {
    CLimitesCamara l;
    // Set returns 0 on success and 1 when it gets no box; the box then stays invalid and GetRect
    // still fills the rectangle.
    EXPECT_EQ(l.Set(nullptr, CLimitesCamara::DATOS), 1);
    int32_t r[4];
    l.GetRect(r);
    EXPECT_EQ(r[2], 0) << "an invalid box is a zero-sized rectangle";
    const float mn[3] = {-100, -100, -50}, mx[3] = {100, 100, 50};
    const CCajaLimite caja = CLimitesCamara::CajaDeLimites(mn, mx);
    // The first four corners are the top face and the last four the bottom one, so index 0 has the
    // highest z and index 4 the lowest.
    EXPECT_FLOAT_EQ(caja[0].z, 50.0f);
    EXPECT_FLOAT_EQ(caja[4].z, -50.0f);
    ASSERT_EQ(l.Set(&caja, CLimitesCamara::COPIA_LIMITE), 0);
    const float pivote[3] = {0, 0, 0};
    // The angle counts a full turn as 2^32, which makes 11930464 one degree, so this is a 40
    // degree tilt. The rectangle is worked out around the pivot; SetPosicion then moves it to
    // where the pivot is on the view.
    l.CalculaRectZoomMaximo(pivote, 40u * 11930464u);
    const float p2[2] = {300, 200};
    l.SetPosicion(p2);
    l.GetRect(r);
    // The radius reaches the box's corners, so the rectangle holds the box at any turn about the
    // pivot. The tilt flattens the circle by sin and shows the height by cos: 141.42 x 0.643 + 50
    // x 0.766 = 129.2 above the pivot. The result, cut to whole numbers, is (158, 70, 282, 258).
    const double t = 40.0 * 3.14159265358979 / 180.0, radio = std::hypot(100.0, 100.0);
    EXPECT_EQ(r[0], int32_t(300 - radio));
    EXPECT_EQ(r[1], int32_t(200 - (radio * std::sin(t) + 50 * std::cos(t))));
    EXPECT_EQ(r[2], int32_t(2 * radio));
    EXPECT_EQ(r[3], int32_t(100 * std::cos(t) + 2 * radio * std::sin(t)));
}

TEST(ReglasCamara3D, TheBoxesComeFromTheDescriptionOrTheScenariosBounds) {
    const float mn[3] = {0, 0, 0}, mx[3] = {800, 500, 60}, pivote[3] = {400, 250, 0};
    struct Caso {
        bool standard, caja, limites;
        // Zero stands for a box that must end up invalid, which works as long as the origins
        // expected in the other cases are not zero.
        int32_t origen, origenZoom;
    };
    for (const Caso& c :
         {Caso{false, true, true, CLimitesCamara::DATOS, CLimitesCamara::COPIA_LIMITE},
          Caso{false, false, true, CLimitesCamara::LIMITES_ESCENARIO, CLimitesCamara::COPIA_LIMITE},
          Caso{true, false, true, CLimitesCamara::DATOS, CLimitesCamara::COPIA_LIMITE},
          Caso{false, false, false, 0, 0}}) {
        CControladorLimites3D control;
        control.SetDefecto();
        control.bStandard = c.standard;
        // The description's box ends at the pivot, so it is 400 wide against the scenario's 800.
        // The x of corner 2 below then tells which of the two was used.
        if (c.caja) control.caja = std::make_unique<CCajaLimite>(CLimitesCamara::CajaDeLimites(mn, pivote));
        CLimitesCamara limite, zoom;
        CLimitesCamara::InitLimites3D(control, c.limites ? mn : nullptr, c.limites ? mx : nullptr, pivote,
                                      40u * 11930464u, &limite, &zoom);
        EXPECT_EQ(limite.IsValida(), c.origen != 0);
        EXPECT_EQ(zoom.IsValida(), c.origenZoom != 0);
        if (limite.IsValida()) {
            EXPECT_EQ(limite.GetOrigen(), c.origen);
            EXPECT_EQ(zoom.GetOrigen(), c.origenZoom);
            EXPECT_FLOAT_EQ(limite.GetEsquinas()[2].x, c.caja ? 400.0f : 800.0f);
        }
    }
}

TEST(ReglasCamara3D, ATravelKeepsToThePivotOrGoesToTheTargetByTheTurnType) {
    // A 100-pixel view; the pivot projects to (1000, 0) before the turn and (1200, 50) after it, the target
    // to (3000, 400). "at pivot": the view stood centred on the pivot before the turn.
    struct Caso {
        const char* que;
        int32_t tipoPivote;
        float valor, zoom;
        bool enPivote, hayPivote;
        int32_t tipoGiro; // chosen
        float centro[2];  // where the view ends centred
    };
    // p0 is the pivot before the turn and q the target. e.pivote holds the pivot after the turn,
    // so a view that stays on the pivot has to move from (1000, 0) to (1200, 50).
    const float p0[2] = {1000, 0}, q[2] = {3000, 400};
    for (const Caso& c : {
             Caso{"at the pivot it stays on the pivot",
                  CPivoteCamara::NINGUNO,
                  0,
                  1,
                  true,
                  true,
                  reglas3d::GIRO_PIVOTE,
                  {1200, 50}},
             Caso{"elsewhere it goes to the target",
                  CPivoteCamara::NINGUNO,
                  0,
                  1,
                  false,
                  true,
                  reglas3d::GIRO_OBJETIVO,
                  {3000, 400}},
             Caso{"without a pivot always the target",
                  CPivoteCamara::NINGUNO,
                  0,
                  1,
                  true,
                  false,
                  reglas3d::GIRO_OBJETIVO,
                  {3000, 400}},
             Caso{"a threshold pivot above the zoom pulls to the pivot",
                  CPivoteCamara::TIENDE_A_POSGIRO,
                  0.17f,
                  0.1f,
                  false,
                  true,
                  reglas3d::GIRO_PIVOTE,
                  {1200, 50}},
             Caso{"a threshold pivot below the zoom lets it go",
                  CPivoteCamara::TIENDE_A_POSGIRO,
                  0.17f,
                  1,
                  false,
                  true,
                  reglas3d::GIRO_OBJETIVO,
                  {3000, 400}},
             Caso{"a circle keeps the target within its radius",
                  CPivoteCamara::LIMITE_CIRCULAR,
                  100,
                  1,
                  false,
                  true,
                  reglas3d::GIRO_OBJETIVO,
                  {1200 + 1800 * 100 / std::hypot(1800.0f, 350.0f),
                   50 + 350 * 100 / std::hypot(1800.0f, 350.0f)}},
             Caso{"a polyline centres on the target",
                  CPivoteCamara::POLILINEA,
                  0,
                  1,
                  true,
                  true,
                  reglas3d::GIRO_PIVOTE,
                  {3000, 400}},
         }) {
        // The corner (950, -50) puts the centre of a 100-pixel view exactly on p0; the corner (0,
        // 0) puts it at (50, 50), away from the pivot.
        CEntradaReglas3D e =
            Vista(c.enPivote ? 950 : 0, c.enPivote ? -50 : 0, 100, {-9000, -9000, 20000, 20000});
        e.zoom = c.zoom;
        e.hayPivote = c.hayPivote;
        e.pivote[0] = 1200;
        e.pivote[1] = 50;
        e.tipoPivote = c.tipoPivote;
        e.valor = c.valor;
        // Viaja reads and writes the type. It chooses one only while it is GIRO_NINGUNO, so each
        // case has to start from that value.
        int32_t tipo = reglas3d::GIRO_NINGUNO;
        const CMovimiento3D m = reglas3d::Viaja(e, p0, q, 2.0f, &tipo, nullptr);
        EXPECT_EQ(tipo, c.tipoGiro) << c.que;
        // In the circle case the target is (1800, 350) from the pivot, 1833.7 long. Cut to 100
        // this is (98.2, 19.1), a centre of (1298.2, 69.1). The radius goes by the view's zoom of
        // 1, not by the 2 asked for.
        EXPECT_NEAR(m.x + 50, c.centro[0], 0.01f) << c.que;
        EXPECT_NEAR(m.y + 50, c.centro[1], 0.01f) << c.que;
        EXPECT_FLOAT_EQ(m.zoom, 2.0f) << c.que;
    }
    // The type chosen at the first travel after a new target holds at the later turns, wherever the view
    // stands; the turn rule leaves its two lines for the recording's trace.
    CEntradaReglas3D e = Vista(950, -50, 100, {-9000, -9000, 20000, 20000});
    e.hayPivote = true;
    e.pivote[0] = 1200;
    e.pivote[1] = 50;
    int32_t tipo = reglas3d::GIRO_NINGUNO;
    reglas3d::Viaja(e, p0, q, 1.0f, &tipo, nullptr);
    // The view leaves the pivot before the second travel. A fresh choice would now be the target,
    // centred at 3000; the kept type gives 1200 - 50 = 1150.
    e.x = e.y = 0;
    std::string traza;
    const CMovimiento3D m = reglas3d::Viaja(e, p0, q, 1.0f, &tipo, &traza);
    EXPECT_EQ(tipo, reglas3d::GIRO_PIVOTE);
    EXPECT_FLOAT_EQ(m.x, 1150.0f);
    // The first line shows the state before the move, with the corner still at (0, 0), and the
    // centre chosen; the second shows the new corner. Spacing and the \r\n endings are part of the
    // expected text.
    EXPECT_EQ(traza,
              "GIRA Tipo Giro 1 Pos ( 0.00  0.00) Zoom  1.00 Limite (-9000 -9000 20000 20000) Zoom ( 1.00) "
              "Center (1200.00 50.00) \r\nGIRA 1150.00  0.00 \r\n");
}

TEST(ReglasCamara3D, AViewCameraKeepsTheRulesAtEveryZoom) {
    // A view looking straight down on a 3D scenario whose limit box spans 0..1000 x 0..600; the camera's
    // corner is in projected coordinates and the window, 100 x 100 pixels, shows 100 / zoom of them.
    CProyeccionCamara p;
    const float origen[3] = {0, 0, 0};
    ASSERT_EQ(p.Init(0, 0x40000000, origen), 0);
    CControladorLimites3D control;
    control.SetDefecto();
    control.bStandard = true;
    // With no pivot to shift the reference, the scrolls below must stop at the rectangle's own
    // edges.
    control.pivote.reset();
    const float mn[3] = {0, 0, 0}, mx[3] = {1000, 600, 0}, pivote[3] = {500, 300, 0};
    CCamaraVisor c;
    c.SetVentana(100, 100);
    c.InitLimites3D(control, mn, mx, pivote, false, 40u * 11930464u);
    // The limits have to be set first: this step puts the limit box through the projection, and
    // the rectangle read below is its result.
    c.UpdateLimites3D(p);
    ASSERT_EQ(c.GetTipoLimite(), CCamaraVisor::LIMITE_3D);
    int32_t r[4];
    c.GetLimite3D().GetRect(r);
    ASSERT_GT(r[2], 900);
    for (float zoom : {1.0f, 2.0f, 0.5f}) {
        const float centro[2] = {float(r[0] + r[2] / 2), float(r[1] + r[3] / 2)};
        c.SetZoom(centro, zoom);
        EXPECT_FLOAT_EQ(c.GetZoom(), zoom) << "the rectangle holds the view at " << zoom;
        float ct[2];
        c.GetCentro(ct);
        EXPECT_NEAR(ct[0], centro[0], 0.01f) << "SetZoom centres the point at " << zoom;
        // A hundred steps of 40 / zoom cover 8000, 4000 or 2000 units at zooms 0.5, 1 and 2,
        // enough to reach the edge from the centre, so the loop ends pressed against it.
        for (int k = 0; k < 100; ++k)
            c.Scroll(40 / zoom, 0);
        // The camera's x is in projected units, so the visible width is 100 / zoom, unlike the
        // fixed 100 of the rules tested above. The tolerance of 1 allows for the rectangle's whole
        // numbers.
        EXPECT_NEAR(c.GetX() + 100 / zoom, float(r[0] + r[2]), 1.0f) << "stops at the right edge at " << zoom;
        for (int k = 0; k < 100; ++k)
            c.Scroll(-40 / zoom, 0);
        EXPECT_NEAR(c.GetX(), float(r[0]), 1.0f) << "stops at the left edge at " << zoom;
    }
    // Zooming out never shows more than the rectangle: 100 pixels over its 600-unit side is the floor.
    const float centro[2] = {500, 300};
    c.SetZoomEnPunto(centro, 0.01f);
    EXPECT_NEAR(c.GetZoom(), 100.0f / float(r[2]), 0.001f);
    // SetZoomEnPunto brings a zoom that is too small up to the floor; IsZoomPermitido only answers
    // no for the same value.
    EXPECT_FALSE(c.IsZoomPermitido(0.01f));
    // A travel centres the target; with the limits off too, on the target at the requested zoom.
    const float q[2] = {300, 200}, p0[2] = {0, 0};
    c.Viaja(p0, q, 1.0f);
    float ct[2];
    c.GetCentro(ct);
    EXPECT_NEAR(ct[0], 300.0f, 0.01f);
    EXPECT_NEAR(ct[1], 200.0f, 0.01f);
    // The target at 5000 lies far outside the limit box, so reaching it exactly shows that neither
    // the edges nor the zoom rules act any more.
    c.SetLimitesActivos(false);
    const float lejos[2] = {5000, 5000};
    c.Viaja(p0, lejos, 3.0f);
    EXPECT_FLOAT_EQ(c.GetZoom(), 3.0f);
    EXPECT_NEAR(c.GetX() + 100 / 3.0f / 2, 5000.0f, 0.01f);
}

} // namespace
