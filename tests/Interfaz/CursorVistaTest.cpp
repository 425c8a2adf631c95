// What the world view under the mouse hands on beyond the pick: the cursor the command interface gives for
// it, a click's own point when the mouse moved since the frame's pick, and what is picked where it shows.
#include "MisionVisor.h"

#include "Juego/Volumenes/VolumenesBasicos.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

struct CInterfazConCursor : CInterfazPrueba {
    int32_t cursor = 151;
    int32_t GetCursor() override { return cursor; }
};

class CursorVista : public MisionVisor {
protected:
    void SetUp() override {
        MisionVisor::SetUp();
        ASSERT_TRUE(Carga());
        Visor()->SetInterfazMundo(&conCursor);
        Fotograma();
        mision.Tick(true);
    }
    void TearDown() override {
        if (Visor()) Visor()->SetInterfazMundo(&interfaz);
        MisionVisor::TearDown();
    }
    // A frame with the mouse resting at (x, y).
    void RatonEn(int32_t x, int32_t y) {
        entrada.dentro = true;
        entrada.x = x;
        entrada.y = y;
        mision.Tick(true);
        Ventanas()->OnMouse(Raton(EV_RATON_MOVER, x, y));
    }
    // Where a unit's selection zone is centred on the screen.
    bool PantallaDe(const char* nombre, int32_t p[2]) {
        CBicho* b = GetMundo()->FindBicho(nombre);
        CVolumenEspecial* z = b ? b->GetZonaSeleccion() : nullptr;
        if (!z || !Vista()->GetProyeccion3D()) return false;
        z->ProyectaCentro(p, *Vista()->GetProyeccion3D());
        p[0] =
            Vista()->GetRect().x + int32_t((float(p[0]) - Vista()->GetCamara().GetX()) * Vista()->GetZoom());
        p[1] =
            Vista()->GetRect().y + int32_t((float(p[1]) - Vista()->GetCamara().GetY()) * Vista()->GetZoom());
        return true;
    }

    CInterfazConCursor conCursor;
};

} // namespace

TEST_F(CursorVista, TheMissionShowsTheCommandInterfacesCursorOverAWorldView) {
    RatonEn(300, 300);
    ASSERT_EQ(Ventanas()->GetRaiz()->GetHover(), Vista());
    EXPECT_EQ(mision.GetCursor(), 151);
    conCursor.cursor = 60;
    EXPECT_EQ(mision.GetCursor(), 60);
    // While the right button drags a box the view shows the plain cursor, the tool is not asked.
    Ventanas()->OnMouse(Raton(EV_BOTON2_ABAJO, 300, 300));
    EXPECT_EQ(mision.GetCursor(), 0);
    Ventanas()->OnMouse(Raton(EV_BOTON2_ARRIBA, 300, 300));
    EXPECT_EQ(mision.GetCursor(), 60);
    Vista()->SetOculta(true);
    EXPECT_EQ(mision.GetCursor(), 0);
    Vista()->SetOculta(false);
}

// On a slow frame the button comes before the frame that would pick under its point: the click must
// still act on what lies under its own point, not on the ground where the mouse rested before.
TEST_F(CursorVista, AClickTakesThePickAtItsOwnPoint) {
    int32_t soldado[2];
    ASSERT_TRUE(PantallaDe("SOLDADO_1", soldado));
    RatonEn(soldado[0] + 120, soldado[1]);
    CSeleccionMundo antes;
    Visor()->GetSeleccion(&antes, nullptr);
    ASSERT_EQ(antes.bicho, nullptr);
    conCursor.entradas.clear();
    ASSERT_TRUE(Ventanas()->OnMouse(Raton(EV_BOTON1_ABAJO, soldado[0], soldado[1])));
    ASSERT_FALSE(conCursor.entradas.empty());
    const CSeleccionMundo& clic = conCursor.entradas.back().second;
    ASSERT_NE(clic.bicho, nullptr) << "the click took the pick of the point the mouse left";
    EXPECT_STREQ(clic.bicho->GetNombre(), "SOLDADO_1");
    // The viewer keeps the click's pick, so the interface's own copy agrees with what the click took.
    CSeleccionMundo despues;
    Visor()->GetSeleccion(&despues, nullptr);
    EXPECT_EQ(despues.bicho, clic.bicho);
}

// The breach in the stone wall is picked on the wall's south face, where its zone (and the silhouette
// drawn for it) lies, and nowhere on the grass of the field below the wall.
TEST_F(CursorVista, TheBreachIsPickedOnTheWallAndNotOnTheGrassBelowIt) {
    CBicho* brecha = GetMundo()->FindBicho("BRECHA_MURO");
    ASSERT_NE(brecha, nullptr);
    auto pickEn = [&](float x, float y, float z) -> CBicho* {
        const float mundo[3] = {x, y, z};
        int32_t p[2];
        EXPECT_TRUE(Pantalla(mundo, p) && Vista()->HitTest(p[0], p[1])) << x << ", " << y << ", " << z;
        RatonEn(p[0], p[1]);
        CSeleccionMundo s;
        Visor()->GetSeleccion(&s, nullptr);
        return s.bicho;
    };
    EXPECT_EQ(pickEn(150, 200, 35), brecha) << "on the breach in the wall";
    for (float y : {5.0f, 30.0f, 60.0f, 120.0f}) {
        SCOPED_TRACE(y);
        EXPECT_NE(pickEn(150, y, 0), brecha) << "on the grass below the wall";
        EXPECT_NE(pickEn(60, y, 0), brecha) << "on the grass below the wall";
    }
}

namespace {

// The village, whose house front carries two windows one above the other at its east end.
class CursorVistaPueblo : public MisionVisor {
protected:
    void SetUp() override {
        MisionVisor::SetUp();
        ASSERT_TRUE(CargaPueblo());
        Fotograma();
        mision.Tick(true);
    }
    CBicho* PickEn(float x, float y, float z) {
        const float mundo[3] = {x, y, z};
        int32_t p[2];
        EXPECT_TRUE(Pantalla(mundo, p) && Vista()->HitTest(p[0], p[1])) << x << ", " << y << ", " << z;
        entrada.dentro = true;
        entrada.x = p[0];
        entrada.y = p[1];
        mision.Tick(true);
        Ventanas()->OnMouse(Raton(EV_RATON_MOVER, p[0], p[1]));
        CSeleccionMundo s;
        Visor()->GetSeleccion(&s, nullptr);
        return s.bicho;
    }
};

} // namespace

// The upper east window is picked on its frame up the front, and not on the lower window's spot under it
// nor on the street at the wall's foot.
TEST_F(CursorVistaPueblo, TheUpperEastWindowIsPickedWhereItShowsAndNotOnTheWindowBelowIt) {
    CBicho* alta = GetMundo()->FindBicho("VENTANA_ALTA_2");
    ASSERT_NE(alta, nullptr);
    EXPECT_EQ(PickEn(255, 200, 95), alta) << "on its frame";
    for (float z : {35.0f, 5.0f}) {
        SCOPED_TRACE(z);
        EXPECT_NE(PickEn(255, 200, z), alta) << "under it";
    }
}
