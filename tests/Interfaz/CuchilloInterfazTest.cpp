// The knife tool on the demo: its key (and the panel's knife button) hands the selected soldier the
// tool, a click on the guard orders the knife at him, a click on the ground walks there, and a second
// press gives the hand back.
#include "InterfazDemo.h"

#include "Interfaz/Mando/AccionesMapeadas.h"
#include "Interfaz/Mando/CAccionInterfazCuchillo.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace prueba {

TEST_F(InterfazDemo, TheKnifeKeyGivesTheKnifeToolWhoseClickOnTheGuardOrdersTheStab) {
    ASSERT_EQ(RegisterItemsSimples(), 0); // the panel's items, as the program's start-up registers them
    ASSERT_TRUE(Carga());
    mision.Tick(true); // the guard's first tick sets what he offers (he can be knifed)
    CBicho* soldado = Bicho("SOLDADO_1");
    CBicho* guardia = Bicho("CENTINELA");
    SeleccionaConClic(soldado);
    CControladorMochila* c = interfaz->FindControlador(soldado);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(Accion(ACCION_BOTON_CUCHILLO));
    ASSERT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_CUCHILLO);
    EXPECT_TRUE(TrazaContiene("Interfaz: SOLDADO_1 pulsa CUCHILLO: herramienta 9"));

    // Over the guard the tool shows the knife cursor, over the ground the other one.
    const CSeleccionMundo sobreGuardia = PickMundo(guardia->GetPosicion()[0], guardia->GetPosicion()[1]);
    ASSERT_EQ(sobreGuardia.bicho, guardia);
    const CSeleccionMundo suelo = PickMundo(120.0f, 80.0f);
    ASSERT_EQ(suelo.bicho, nullptr);
    ASSERT_NE(suelo.sector, nullptr);
    CAccionInterfaz* cuchillo = GetHerramientaInterfaz(HERRAMIENTA_CUCHILLO);
    EXPECT_EQ(cuchillo->GetCursor(&sobreGuardia, soldado), 6);
    EXPECT_EQ(cuchillo->GetCursor(&suelo, soldado), 5);
    EXPECT_FALSE(cuchillo->IsAplicable(Bicho("SOLDADO_2"), soldado)) << "a friend is never knifed";

    Raton(EV_BOTON1_ABAJO, sobreGuardia);
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].first, soldado);
    EXPECT_EQ(cola[0].second.Verbo, V_ACUCHILLA);
    EXPECT_EQ(cola[0].second.GetRef<CBicho>(0), guardia);
    Raton(EV_BOTON1_DOBLE, suelo);
    ASSERT_EQ(cola.size(), 2u);
    EXPECT_EQ(cola[1].second.Verbo, V_VETE_A_PUNTO);
    EXPECT_EQ(cola[1].second.Correr, 1);
    // A click on nothing the knife can use (no unit, no ground) gives no order, and says so.
    Raton(EV_BOTON1_ABAJO, CSeleccionMundo{});
    EXPECT_EQ(cola.size(), 2u);
    EXPECT_TRUE(TrazaContiene("Interfaz: el clic no da ninguna orden"));
    // A second press of the key, or of the panel's button, puts it away.
    Accion(ACCION_BOTON_CUCHILLO);
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_MANO);
    EXPECT_TRUE(TrazaContiene("Interfaz: SOLDADO_1 suelta CUCHILLO"));
    // Taken again, a release of button 2 with no order under way sends nothing.
    Accion(ACCION_BOTON_CUCHILLO);
    ASSERT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_CUCHILLO);
    Raton(EV_BOTON2_ARRIBA, suelo);
    EXPECT_EQ(cola.size(), 2u);
}

} // namespace prueba
