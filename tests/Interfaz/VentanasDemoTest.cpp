// The demo mission's tips window and orders panel in play: the spy's tip holds the mission until it is
// closed, the orders panel shows with the terminal, and both come back
// from the interface's saved record.
#include "InterfazDemo.h"

#include "Interfaz/Ventanas/CVentanaTips.h"
#include "Interfaz/Ventanas/CVentanaTutorial.h"
#include "Interfaz/Ventanas/V_Ventana.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Contratos/SistemaVentanas.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "tests/Juego/FlujoPrueba.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace prueba {
namespace {

TEST_F(InterfazDemo, TheSpysTipHoldsTheMissionUntilClosedAndTheOrdersPanelShowsWithTheTerminal) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CVentanaTutorial* panel = interfaz->GetVentanaTutorial();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(interfaz->GetVentanaTips(), nullptr);
    // Shown with the terminal (hung from the mission's root where the mission has a window system).
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->GetPasoActual(), 0);

    GetMundo()->GetScript()->SendEvento(CodigoEvento("CNSJ"));
    ASSERT_TRUE(interfaz->IsVentanaConsejosAbierta());
    EXPECT_TRUE(TrazaContiene("Tips: se muestra el consejo TESP"));
    const int32_t ticks = mision.GetTicks();
    mision.Tick(true);
    EXPECT_EQ(mision.GetTicks(), ticks) << "the world waits while the tip shows";
    CEventoEntrada escape;
    escape.codigo = EV_TECLA_ABAJO;
    escape.teclaX = 27;
    EXPECT_TRUE(mision.OnInput(escape));
    EXPECT_FALSE(interfaz->IsVentanaConsejosAbierta());
    mision.Tick(true);
    EXPECT_EQ(mision.GetTicks(), ticks + 1);

    CFlujoPrueba flujo;
    ASSERT_EQ(interfaz->Serialize(1, &flujo), 0);
    GetMundo()->GetScript()->SendEvento(CodigoEvento("SALI"));
    EXPECT_EQ(panel->GetPasoActual(), -1);
    ASSERT_EQ(interfaz->Serialize(0, &flujo), 0);
    panel = interfaz->GetVentanaTutorial();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPasoActual(), 0) << "the saved panel's step comes back";
    EXPECT_TRUE(interfaz->GetVentanaTips()->GetTips()[0].mostrado);
    GetMundo()->GetScript()->SendEvento(CodigoEvento("CNSJ"));
    EXPECT_FALSE(interfaz->IsVentanaConsejosAbierta()) << "a tip shows once a mission, saved games included";
    mision.Tick(true);
    EXPECT_TRUE(panel->IsVisible());
}

} // namespace
} // namespace prueba
