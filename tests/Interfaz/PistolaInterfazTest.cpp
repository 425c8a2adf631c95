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
    // The soldier stands at a point of his scenario, facing east.
    void Coloca(float x, float y) {
        const float p[3] = {x, y, 0};
        CSector* s = GetMundo()->GetSectorBajo(soldado->GetEscenario(), p);
        ASSERT_NE(s, nullptr);
        soldado->SetPosicion(p, s, 0);
    }
    size_t Cuenta(int32_t verbo) const {
        return size_t(
            std::count_if(cola.begin(), cola.end(), [&](const auto& o) { return o.second.Verbo == verbo; }));
    }

    CBicho* soldado = nullptr;
    CBicho* guardia = nullptr;
    CControladorMochila* controlador = nullptr;
};

TEST_F(PistolaInterfaz, TheCursorTellsWhetherTheShotIsInReachAndARefusedClickOrdersNothing) {
    const CSeleccionMundo sobreGuardia = PickMundo(guardia->GetPosicion()[0], guardia->GetPosicion()[1]);
    ASSERT_EQ(sobreGuardia.bicho, guardia);
    struct Caso {
        const char* que;
        float x, y;
        int32_t cursor;
        int32_t verbo; // 0: no order
    } casos[] = {
        {"at the start, 400 away", 50, 50, 152, 0},
        {"50 away", 400, 150, 151, V_DISPARA_PISTOLA_A_BICHO},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Coloca(c.x, c.y);
        Raton(EV_RATON_MOVER, sobreGuardia);
        EXPECT_EQ(interfaz->GetCursor(), c.cursor);
        cola.clear();
        Raton(EV_BOTON1_ABAJO, sobreGuardia);
        if (c.verbo == 0) {
            EXPECT_TRUE(cola.empty()) << "the shot was ordered with verb " << cola[0].second.Verbo;
            EXPECT_TRUE(TrazaContiene("Interfaz: SOLDADO_1 no dispara a CENTINELA"));
        } else {
            ASSERT_EQ(cola.size(), 1u);
            EXPECT_EQ(cola[0].second.Verbo, c.verbo);
            EXPECT_EQ(cola[0].second.GetRef<CBicho>(0), guardia);
        }
    }
    // An ally under the cursor is never a target, nor the ground behind him.
    const CSeleccionMundo sobreAliado =
        PickMundo(Bicho("SOLDADO_2")->GetPosicion()[0], Bicho("SOLDADO_2")->GetPosicion()[1]);
    ASSERT_NE(sobreAliado.bicho, nullptr);
    Raton(EV_RATON_MOVER, sobreAliado);
    EXPECT_EQ(interfaz->GetCursor(), 152);
    cola.clear();
    Raton(EV_BOTON1_ABAJO, sobreAliado);
    EXPECT_TRUE(cola.empty());
}

TEST_F(PistolaInterfaz, OneRightClickHolstersOnceAndControlTurnsInstead) {
    const CSeleccionMundo suelo = PickMundo(150, 60);
    ASSERT_NE(suelo.sector, nullptr);
    // The mapper holds the select action while the right button is released.
    acciones.activas = {ACCION_SELECCIONAR};
    // Control with the release turns the soldier to the point and keeps the pistol.
    Raton(EV_BOTON2_ARRIBA, suelo, MOD_CONTROL);
    EXPECT_EQ(Cuenta(V_GIRA_SOBRE_TI_MISMO), 1u);
    EXPECT_EQ(Cuenta(V_ENFUNDA_ARMA), 0u);
    cola.clear();
    Raton(EV_BOTON2_ARRIBA, suelo);
    EXPECT_EQ(Cuenta(V_ENFUNDA_ARMA), 1u);
    EXPECT_EQ(cola.size(), 1u);
    EXPECT_NE(controlador->GetSlotHerramienta(), HERRAMIENTA_PISTOLA);
}

} // namespace prueba
