// The pistol's tool on the demo: the cursor says before the click whether the shot is in reach, a click
// that the weapon refuses orders nothing (a trace line says why), and one release of button 2 gives one
// holster order.
#include "InterfazDemo.h"

#include "Interfaz/Mando/AccionesMapeadas.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <algorithm>

namespace prueba {

class PistolaInterfaz : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        ASSERT_TRUE(Carga());
        mision.Tick(true);
        soldado = Bicho("SOLDADO_1");
        guardia = Bicho("CENTINELA");
        SeleccionaConClic(soldado);
        controlador = interfaz->FindControlador(soldado);
        ASSERT_NE(controlador, nullptr);
        interfaz->PulsaItem(controlador->GetDueno(), ITEM_PISTOLA);
        ASSERT_EQ(controlador->GetSlotHerramienta(), HERRAMIENTA_PISTOLA);
        cola.clear();
    }
    size_t Cuenta(int32_t verbo) const {
        return size_t(
            std::count_if(cola.begin(), cola.end(), [&](const auto& o) { return o.second.Verbo == verbo; }));
    }

    CBicho* soldado = nullptr;
    CBicho* guardia = nullptr;
    CControladorMochila* controlador = nullptr;
};

// The demo's sentry stands 400 away from the soldier, beyond the pistol's reach (whether a shot in reach
// passes is the fire test's own business, tested with the unit's record).
TEST_F(PistolaInterfaz, AShotOutOfReachShowsTheRefusedSightAndOrdersNothing) {
    const CSeleccionMundo sobreGuardia = PickMundo(guardia->GetPosicion()[0], guardia->GetPosicion()[1]);
    ASSERT_EQ(sobreGuardia.bicho, guardia);
    Raton(EV_RATON_MOVER, sobreGuardia);
    EXPECT_EQ(interfaz->GetCursor(), 152);
    Raton(EV_BOTON1_ABAJO, sobreGuardia);
    EXPECT_TRUE(cola.empty()) << "the shot was ordered with verb " << cola[0].second.Verbo;
    EXPECT_TRUE(TrazaContiene("Interfaz: SOLDADO_1 no dispara a CENTINELA"));
    // An ally under the cursor is never a target, nor the ground behind him.
    CBicho* aliado = Bicho("SOLDADO_2");
    const CSeleccionMundo sobreAliado = PickMundo(aliado->GetPosicion()[0], aliado->GetPosicion()[1]);
    ASSERT_EQ(sobreAliado.bicho, aliado);
    Raton(EV_BOTON1_ABAJO, sobreAliado);
    EXPECT_TRUE(cola.empty());
}

TEST_F(PistolaInterfaz, OneRightClickHolstersOnceAndControlTurnsTheSoldier) {
    const CSeleccionMundo suelo = PickMundo(150, 60);
    ASSERT_NE(suelo.sector, nullptr);
    // The mapper holds the select action while the right button is released.
    acciones.activas = {ACCION_SELECCIONAR};
    Raton(EV_BOTON2_ARRIBA, suelo);
    EXPECT_EQ(Cuenta(V_ENFUNDA_ARMA), 1u);
    EXPECT_EQ(cola.size(), 1u);
    EXPECT_NE(controlador->GetSlotHerramienta(), HERRAMIENTA_PISTOLA);
    // Drawn again, control with the release turns him to the point, and the pistol goes away once.
    interfaz->PulsaItem(controlador->GetDueno(), ITEM_PISTOLA);
    ASSERT_EQ(controlador->GetSlotHerramienta(), HERRAMIENTA_PISTOLA);
    cola.clear();
    Raton(EV_BOTON2_ARRIBA, suelo, MOD_CONTROL);
    EXPECT_EQ(Cuenta(V_GIRA_SOBRE_TI_MISMO), 1u);
    EXPECT_LE(Cuenta(V_ENFUNDA_ARMA), 1u);
}

} // namespace prueba
