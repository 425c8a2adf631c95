// The grenade through the real interface on the demo: the grenade item gives the selected soldier the
// throwing tool, a click on the ground queues the throw at the point and gives the hand back, a click
// on the cellar door queues the throw through it.
#include "InterfazDemo.h"

#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace prueba {
namespace {

TEST_F(InterfazDemo, TheGrenadeItemGivesTheThrowingToolWhoseClicksQueueTheThrow) {
    ASSERT_TRUE(Carga());
    CBicho* soldado = Bicho("SOLDADO_1");
    SeleccionaConClic(soldado);
    CControladorMochila* c = interfaz->FindControlador(soldado);
    ASSERT_NE(c, nullptr);
    c->PulsaItem(ITEM_GRANADA);
    ASSERT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_GRANADA) << "the soldier carries grenades";
    EXPECT_TRUE(cola.empty()) << "taking the tool orders nothing";

    const CSeleccionMundo suelo = PickMundo(200.0f, 60.0f);
    ASSERT_NE(suelo.sector, nullptr);
    Raton(EV_BOTON1_ABAJO, suelo);
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].first, soldado);
    EXPECT_EQ(cola[0].second.Verbo, V_LANZA_GRANADA);
    EXPECT_EQ(cola[0].second.GetRef<CSector>(3), suelo.sector);
    EXPECT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_MANO) << "one throw, then the hand";

    c->PulsaItem(ITEM_GRANADA);
    CSeleccionMundo puerta = suelo;
    puerta.bicho = Bicho("PUERTA_SOTANO");
    Raton(EV_BOTON1_ABAJO, puerta);
    ASSERT_EQ(cola.size(), 2u);
    EXPECT_EQ(cola[1].second.Verbo, V_LANZA_GRANADA_POR_TRANSFER);
    EXPECT_EQ(cola[1].second.GetRef<CBicho>(0), Bicho("PUERTA_SOTANO"));
}

} // namespace
} // namespace prueba
