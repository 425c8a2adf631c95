// The hand tool over the demo's windows: the low window, off the climbable wall, gives its squeeze to
// the soldier who can squeeze; the wall's window, a closed window and a unit without the squeeze give
// none.
#include "InterfazDemo.h"

#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <functional>

namespace prueba {

TEST_F(InterfazDemo, TheHandOnAWindowOrdersTheSqueezeOnlyWhereTheUnitMaySqueeze) {
    ASSERT_TRUE(Carga());
    for (int t = 0; t < 3; ++t)
        mision.Tick(true);
    struct Caso {
        const char* nombre;
        const char* unidad;
        const char* ventana;
        std::function<void(CInfoVentana&)> prepara;
        bool cuela;
    };
    const Caso casos[] = {
        {"the low window, for the soldier with the squeeze", "SOLDADO_1", "VENTANA_BAJA", nullptr, true},
        {"the window on the climbable wall", "SOLDADO_1", "VENTANA_CASA", nullptr, false},
        {"the low window without its squeeze", "SOLDADO_1", "VENTANA_BAJA", [](CInfoVentana& v) { v.colarse = 0; },
         false},
        {"the low window, for a unit without the squeeze", "SOLDADO_2", "VENTANA_BAJA", nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CBicho* unidad = Bicho(c.unidad);
        CBicho* ventana = Bicho(c.ventana);
        ASSERT_TRUE(unidad && ventana);
        CInfoVentana* info = GetInfoVentana(ventana);
        ASSERT_NE(info, nullptr);
        const uint8_t colarse = info->colarse;
        if (c.prepara) c.prepara(*info);
        SeleccionaConClic(unidad);
        CSeleccionMundo pick = PickMundo(ventana->GetPosicion()[0], ventana->GetPosicion()[1]);
        pick.bicho = ventana;
        Raton(EV_RATON_MOVER, pick);
        cola.clear();
        Raton(EV_BOTON1_ABAJO, pick);
        ASSERT_EQ(cola.size(), 1u);
        EXPECT_EQ(cola[0].second.Verbo == V_CUELATE_POR_TRANSFER, c.cuela) << cola[0].second.Verbo;
        if (c.cuela) {
            EXPECT_EQ(cola[0].second.GetRef<CBicho>(0), ventana);
            EXPECT_EQ(interfaz->GetCursor(), 74);
        }
        info->colarse = colarse;
    }
}

} // namespace prueba
