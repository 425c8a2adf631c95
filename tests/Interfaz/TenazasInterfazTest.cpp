// The wire cutters on the demo: their key hands the selected soldier, who carries them, the tool, which
// offers the cut on the field's electric fence until a soldier has set about it or it is cut, orders it
// on a click, walks to the ground elsewhere, and lets go on a right click once the soldier stands idle.
#include "InterfazDemo.h"

#include "Interfaz/Mando/AccionesMapeadas.h"
#include "Interfaz/Mando/CAccionInterfazTenazas.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Objetos/Vallas/ComporVallaElectrificable.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace prueba {

TEST_F(InterfazDemo, TheWireCuttersKeyGivesTheToolThatOrdersTheFenceCutWhileNobodyHasSetAboutIt) {
    ASSERT_EQ(RegisterItemsSimples(), 0);
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CBicho* soldado = Bicho("SOLDADO_1");
    CBicho* valla = Bicho("VALLA_ELECTRICA");
    ASSERT_NE(valla, nullptr);
    SeleccionaConClic(soldado);
    CControladorMochila* c = interfaz->FindControlador(soldado);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(Accion(ACCION_BOTON_TENAZAS));
    ASSERT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_TENAZAS);
    // The soldier carries the cutters, so the panel's button stays and the tool with it.
    interfaz->Update();
    mision.Tick(true);
    interfaz->Update();
    ASSERT_EQ(c->GetSlotHerramienta(), HERRAMIENTA_TENAZAS) << "the cutters' button went with the tool";
    CAccionInterfaz* tenazas = GetHerramientaInterfaz(HERRAMIENTA_TENAZAS);

    CSeleccionMundo sobreValla = PickMundo(450.0f, 190.0f);
    ASSERT_NE(sobreValla.sector, nullptr);
    const CSeleccionMundo suelo = sobreValla;
    sobreValla.bicho = valla;
    CSeleccionMundo sobreCaja = suelo;
    sobreCaja.bicho = Bicho("CAJA_1");
    // A live fence is offered too: cutting it is what shocks the soldier.
    EXPECT_EQ(tenazas->GetCursor(&sobreValla, soldado), CAccionInterfazTenazas::CURSOR_CORTA);
    EXPECT_EQ(tenazas->GetCursor(&sobreCaja, soldado), CAccionInterfazTenazas::CURSOR_NO_CORTA);
    EXPECT_EQ(tenazas->GetCursor(&suelo, soldado), CAccionInterfazTenazas::CURSOR_NO_CORTA);

    Raton(EV_BOTON1_ABAJO, sobreValla);
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].second.Verbo, V_CORTA_ALAMBRADA);
    EXPECT_EQ(cola[0].second.GetRef<CBicho>(0), valla);
    Raton(EV_BOTON1_DOBLE, sobreCaja);
    ASSERT_EQ(cola.size(), 2u);
    EXPECT_EQ(cola[1].second.Verbo, V_VETE_A_PUNTO);
    EXPECT_EQ(cola[1].second.Correr, 1);
    // Idle, a right click sends nothing and the tool lets go.
    Raton(EV_BOTON2_ARRIBA, suelo);
    EXPECT_EQ(cola.size(), 2u);
    EXPECT_TRUE(tenazas->IsFinConBoton2(soldado));
    EXPECT_FALSE(tenazas->IsFinConBoton2(valla)) << "only a unit of the player's lets the tool go";

    // A soldier on his way to it, then the cut, take the fence off the tool's targets.
    valla->RecibeMensaje(MSG_VALLA_TOCADA, valla);
    EXPECT_EQ(tenazas->GetCursor(&sobreValla, soldado), CAccionInterfazTenazas::CURSOR_NO_CORTA);
    valla->RecibeMensaje(MSG_VALLA_TOCADA, nullptr);
    EXPECT_TRUE(tenazas->IsAplicable(valla, soldado));
    valla->RecibeMensaje(MSG_VALLA_APAGA, nullptr);
    valla->RecibeMensaje(MSG_VALLA_CORTAR, soldado);
    EXPECT_FALSE(tenazas->IsAplicable(valla, soldado));
    EXPECT_EQ(valla->GetFlags(PALABRA_INTERACCION) & (1u << 13), 0u);
}

} // namespace prueba
