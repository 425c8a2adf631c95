// The test window and its draggable widget: the line names its window until a button is pressed, then
// the last one pressed; the plate follows the mouse while the left button holds it, goes back when
// another window takes the capture, and cannot be picked up without a parent.
#include <gtest/gtest.h>

#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaArrastrable.h"
#include "Menus/Ventanas/CVentanaPrueba.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

CEventoEntrada Raton(int32_t codigo, int32_t x, int32_t y) {
    CEventoEntrada e{};
    e.codigo = codigo;
    e.teclaX = x;
    e.repeticionY = y;
    return e;
}

class VentanaPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        sistema.Init();
        ventana = new CVentanaPrueba;
        ASSERT_EQ(ventana->Init(u"PANTALLAPRUEBA", {0, 0, 800, 600}), 0);
        sistema.SetRaiz(ventana);
        plato = ventana->GetArrastrable();
        ASSERT_NE(plato, nullptr);
    }
    void Mueve(int32_t codigo, int32_t x, int32_t y) { sistema.OnMouse(3, Raton(codigo, x, y)); }
    CSistemaVentanas sistema;
    CVentanaPrueba* ventana = nullptr;
    CVentanaArrastrable* plato = nullptr;
};

} // namespace

TEST_F(VentanaPrueba, TheLineNamesTheWindowUntilAButtonIsPressedThenTheLastOne) {
    EXPECT_EQ(ventana->GetTextoMostrado(), u"PANTALLAPRUEBA");
    // A click through the window system reaches the button under it.
    Mueve(EV_RATON_MOVER, 150, 135);
    Mueve(EV_BOTON1_ABAJO, 150, 135);
    EXPECT_EQ(ventana->GetTextoMostrado(), u"BOTON 2");
    for (int32_t i : {2, 0, 0, 1}) {
        ventana->GetBoton(i)->Pulsar();
        EXPECT_EQ(ventana->GetTextoMostrado(), std::u16string(u"BOTON ") + char16_t(u'1' + i));
    }
}

TEST_F(VentanaPrueba, ThePlateFollowsTheHeldMouseAndGoesBackWhenTheCaptureIsTaken) {
    EXPECT_EQ(plato->GetRect().x, 200);
    Mueve(EV_RATON_MOVER, 205, 210);
    Mueve(EV_BOTON1_ABAJO, 205, 210);
    ASSERT_TRUE(plato->IsArrastrando());
    EXPECT_EQ(sistema.GetCaptura(), plato);
    EXPECT_EQ(plato->GetCursorArrastre(), 14);
    // Far outside its old place the captured plate is still carried, grabbed where it was taken.
    Mueve(EV_RATON_MOVER, 705, 90);
    EXPECT_EQ(plato->GetRect().x, 700);
    EXPECT_EQ(plato->GetRect().y, 80);
    Mueve(EV_BOTON1_ARRIBA, 705, 90);
    EXPECT_FALSE(plato->IsArrastrando());
    EXPECT_EQ(sistema.GetCaptura(), nullptr);
    Mueve(EV_RATON_MOVER, 500, 500);
    EXPECT_EQ(plato->GetRect().x, 700) << "let go, it stays";

    // Another window takes the capture in the middle of a drag: the plate goes back.
    Mueve(EV_BOTON1_ABAJO, 710, 90);
    Mueve(EV_RATON_MOVER, 300, 300);
    ASSERT_EQ(plato->GetRect().x, 290);
    sistema.SetCaptura(ventana->GetBoton(0));
    EXPECT_FALSE(plato->IsArrastrando());
    EXPECT_EQ(plato->GetRect().x, 700);
    EXPECT_EQ(plato->GetRect().y, 80);
    sistema.ReleaseCaptura(ventana->GetBoton(0));
}

TEST(VentanaArrastrable, WithoutAParentItIsNotPickedUp) {
    CVentanaArrastrable suelto;
    ASSERT_EQ(suelto.Init(u"SUELTO", {10, 10, 40, 40}), 0);
    suelto.OnMouse(3, Raton(EV_BOTON1_ABAJO, 20, 20));
    suelto.OnMouse(3, Raton(EV_RATON_MOVER, 200, 200));
    EXPECT_FALSE(suelto.IsArrastrando());
    EXPECT_EQ(suelto.GetRect().x, 10);
}

TEST(TextoAyuda, ATooltipLastsItsFramesAndOnlyItsWindowOrNobodyDropsIt) {
    CSistemaVentanas sistema;
    sistema.Init();
    V_Ventana a, b;
    sistema.SetTextoAyuda(u"Pistola", &a);
    ASSERT_NE(sistema.GetTextoAyuda(), nullptr);
    EXPECT_EQ(*sistema.GetTextoAyuda(), u"Pistola");
    sistema.SetTextoAyuda(nullptr, &b);
    EXPECT_NE(sistema.GetTextoAyuda(), nullptr) << "another window's drop leaves it";
    // A mouse move drops it only once its frames have run out.
    for (int32_t i = 0; i < CSistemaVentanas::FRAMES_AYUDA; ++i) {
        sistema.OnMouse(0, Raton(EV_RATON_MOVER, 1, 1));
        EXPECT_NE(sistema.GetTextoAyuda(), nullptr) << i;
        sistema.Update();
    }
    sistema.OnMouse(0, Raton(EV_RATON_MOVER, 1, 1));
    EXPECT_EQ(sistema.GetTextoAyuda(), nullptr);
    for (V_Ventana* fuente : {static_cast<V_Ventana*>(&a), static_cast<V_Ventana*>(nullptr)}) {
        sistema.SetTextoAyuda(u"Cuchillo", &a);
        sistema.SetTextoAyuda(nullptr, fuente);
        EXPECT_EQ(sistema.GetTextoAyuda(), nullptr);
    }
}
