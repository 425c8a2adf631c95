// The network in-game menu window: the restart offered only where the game is hosted, the yes/no
// question in the chosen row (starting on no), Escape closing the question before the menu, and the
// arrow keys' roles with and without a question.
#include <gtest/gtest.h>

#include <vector>

#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaMenuJuegoRed.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

using B = CVentanaMenuJuegoRed::Boton;

class DuenoRed : public IPantallaMenu {
public:
    void SetVentana(CVentanaMenu*) override {}
    CGraficosMenu* GetGraficosMenu() override { return nullptr; }
    void StartMision(bool) override {}
    void Salir() override {}
    void VolverMenu() override {}
    void VolverAlJuego() override { pedidos.push_back("juego"); }
    void AbrirVentanaJuego(int32_t cual) override { pedidos.push_back("ventana " + std::to_string(cual)); }
    void AbandonarPartida() override { pedidos.push_back("abandonar"); }
    void ReiniciarRed() override { pedidos.push_back("reiniciar"); }
    bool IsAnfitrion() const override { return anfitrion; }
    bool anfitrion = true;
    std::vector<std::string> pedidos;
};

class MenuJuegoRed : public ::testing::Test {
protected:
    void Abre(bool anfitrion) {
        dueno.anfitrion = anfitrion;
        sistema.Init();
        menu = new CVentanaMenuJuegoRed;
        ASSERT_EQ(menu->Init(&dueno, 2, u"MING", {0, 0, 800, 600}), 0);
        sistema.SetRaiz(menu);
        menu->Abrir();
    }
    void TearDown() override { sistema.Free(); }
    void Tecla(int32_t t) {
        CEventoEntrada e{};
        e.codigo = EV_TECLA_ABAJO;
        e.teclaX = t;
        sistema.OnTecla(4, e);
    }
    CBotonImagen* Foco() const { return dynamic_cast<CBotonImagen*>(menu->GetNavegableActual()); }
    CBotonImagen* Boton(B b) const { return menu->GetBoton(b); }

    CSistemaVentanas sistema;
    DuenoRed dueno;
    CVentanaMenuJuegoRed* menu = nullptr;
};

} // namespace

TEST_F(MenuJuegoRed, AClientSeesNoRestartAndItsArrowsSkipIt) {
    Abre(false);
    EXPECT_FALSE(Boton(B::REINICIAR)->m_bVisible);
    EXPECT_EQ(menu->GetNavegables().size(), 2u);
    EXPECT_EQ(Foco(), Boton(B::SALIR));
    Tecla(40);
    EXPECT_EQ(menu->GetFocoHijo(), Boton(B::OPCIONES));
    Tecla(37); // Left and Right do nothing without a question
    Tecla(39);
    EXPECT_EQ(menu->GetFocoHijo(), Boton(B::OPCIONES));
    Tecla(13);
    EXPECT_EQ(dueno.pedidos, std::vector<std::string>{"ventana " + std::to_string(IPantallaMenu::VJ_OPCIONES)});
}

TEST_F(MenuJuegoRed, TheQuestionStartsOnNoAndEscapeClosesItBeforeTheMenu) {
    struct Caso {
        B boton;
        int32_t fila;
        std::vector<int32_t> teclas;
        std::vector<std::string> pedidos;
    } casos[] = {
        {B::SALIR, 261, {13}, {}},                      // Enter on the fresh question answers no
        {B::SALIR, 261, {37, 13}, {"abandonar"}},       // Left moves to yes
        {B::REINICIAR, 302, {39, 13}, {"reiniciar"}},   // so does Right
        {B::REINICIAR, 302, {27}, {}},                  // Escape closes the question only
        {B::SALIR, 261, {27, 27}, {"juego"}},           // a second Escape leaves the menu
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fila);
        Abre(true);
        ASSERT_TRUE(Boton(B::REINICIAR)->m_bVisible);
        Boton(c.boton)->Pulsar();
        ASSERT_TRUE(menu->IsConfirmando());
        EXPECT_EQ(menu->GetFila(), c.fila);
        EXPECT_EQ(Foco(), Boton(B::NO));
        menu->Update(); // the row's button goes a frame after the question
        EXPECT_FALSE(menu->IsHijo(Boton(c.boton)));
        EXPECT_FALSE(Boton(B::OPCIONES)->m_bActivo);
        for (int32_t t : c.teclas)
            Tecla(t);
        EXPECT_EQ(dueno.pedidos, c.pedidos);
        EXPECT_FALSE(menu->IsConfirmando());
        EXPECT_TRUE(menu->IsHijo(Boton(c.boton))) << "the row's button is back";
        EXPECT_TRUE(Boton(B::OPCIONES)->m_bActivo);
        dueno.pedidos.clear();
        sistema.Free();
    }
}
