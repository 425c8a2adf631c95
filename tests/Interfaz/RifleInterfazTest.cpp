// The sniper rifle's key on the demo: it hands the selected soldier the rifle's tool, which draws the
// rifle, and a click on the guard orders the rifle shot at him.
#include "InterfazDemo.h"

#include "Interfaz/Mando/AccionesMapeadas.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace prueba {

TEST_F(InterfazDemo, TheRifleKeyDrawsTheRifleAndAClickOnTheGuardFiresAtHim) {
    ASSERT_EQ(RegisterItemsSimples(), 0);
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* soldado = Bicho("SOLDADO_1");
    CBicho* guardia = Bicho("CENTINELA");
    SeleccionaConClic(soldado);
    CControladorMochila* c = interfaz->FindControlador(soldado);
    ASSERT_NE(c, nullptr);
    cola.clear();
    EXPECT_TRUE(Accion(ACCION_BOTON_RIFLE));
    ASSERT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_RIFLE);
    EXPECT_TRUE(TrazaContiene("Interfaz: SOLDADO_1 pulsa RIFLE: herramienta 16"));
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].second.Verbo, V_DESENFUNDA_RIFLE);

    const CSeleccionMundo sobreGuardia = PickMundo(guardia->GetPosicion()[0], guardia->GetPosicion()[1]);
    ASSERT_EQ(sobreGuardia.bicho, guardia);
    Raton(EV_BOTON1_ABAJO, sobreGuardia);
    ASSERT_EQ(cola.size(), 2u);
    EXPECT_EQ(cola[1].second.Verbo, V_DISPARA_RIFLE_A_BICHO);
    EXPECT_EQ(cola[1].second.GetRef<CBicho>(0), guardia);
}

} // namespace prueba
