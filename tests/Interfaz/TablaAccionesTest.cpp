// The game-wide keyboard commands after the interface: selection keys act on the interface, layouts
// step through the viewer's formats, and network-only commands do nothing outside a network game.
#include "InterfazDemo.h"

#include "Interfaz/Mando/CTablaAccionesInterfaz.h"

#include <utility>

namespace prueba {
namespace {

struct DestinoPrueba : IDestinoAccionesInterfaz {
    CSupraInterfaz* interfaz = nullptr;
    bool red = false;
    int32_t formato = 0;
    std::vector<std::pair<int32_t, int32_t>> comandos;
    bool IsPartidaRed() const override { return red; }
    CSupraInterfaz* GetInterfaz() override { return interfaz; }
    int32_t GetFormato() const override { return formato; }
    void SetFormato(int32_t f) override { formato = f; }
    void Comando(int32_t c, int32_t p1) override { comandos.emplace_back(c, p1); }
};

class TablaAcciones : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        ASSERT_TRUE(Carga());
        destino.interfaz = interfaz;
        interfaz->SetDestinoAcciones(&destino);
    }
    DestinoPrueba destino;
};

TEST_F(TablaAcciones, LayoutsStepAndNetworkCommandsWaitForANetworkGame) {
    std::vector<int32_t> formatos;
    for (int i = 0; i < 3; ++i) {
        Accion(191);
        formatos.push_back(destino.formato);
    }
    EXPECT_EQ(formatos, (std::vector<int32_t>{1, 2, 1}));
    destino.formato = 5;
    Accion(201);
    EXPECT_EQ(destino.formato, 0);
    destino.formato = 9;
    Accion(201);
    EXPECT_EQ(destino.formato, -1);

    for (int32_t a : {197, 198, 202})
        Accion(a);
    EXPECT_TRUE(destino.comandos.empty());
    Accion(184);
    destino.red = true;
    Accion(184);
    Accion(198);
    EXPECT_EQ(destino.comandos,
              (std::vector<std::pair<int32_t, int32_t>>{{CTablaAccionesInterfaz::CMD_QUICK_SAVE, -1},
                                                        {CTablaAccionesInterfaz::CMD_CHAT, 1}}));
}

TEST_F(TablaAcciones, SelectionKeysSelectAlliesAloneOrTogetherAndAKeyOfBothRunsBoth) {
    CBicho* soldado = Bicho("SOLDADO_1");
    CBicho* otro = Bicho("SOLDADO_2");
    Accion(147); // ally 2 alone
    EXPECT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{otro});
    Accion(155); // ally 1 into the multiple selection
    EXPECT_EQ(interfaz->GetSeleccion(), (std::vector<CBicho*>{otro, soldado}));
    // What a mission script's selection condition reads: one of several counts only when the condition
    // accepts several; a unit alone counts either way; nobody counts once the selection is cleared.
    EXPECT_FALSE(interfaz->IsBichoSeleccionado(soldado, false));
    EXPECT_TRUE(interfaz->IsBichoSeleccionado(soldado, true));
    Accion(156); // ally 2 out of it: ally 1 stays through his own controller
    EXPECT_EQ(interfaz->GetTipoControlador(), CONTROLADOR_BICHO);
    EXPECT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{soldado});
    EXPECT_TRUE(interfaz->IsBichoSeleccionado(soldado, false));
    EXPECT_FALSE(interfaz->IsBichoSeleccionado(otro, true));
    Accion(145);
    EXPECT_TRUE(interfaz->GetSeleccion().empty());
    EXPECT_FALSE(interfaz->IsBichoSeleccionado(soldado, true));
    Accion(148); // there is no third ally
    EXPECT_TRUE(interfaz->GetSeleccion().empty());

    // One event carrying the interface's next-unit action and the table's pause: both run.
    acciones.enEvento = {ACCION_SIGUIENTE, 187};
    CEventoEntrada e;
    e.codigo = EV_ACCION;
    EXPECT_TRUE(interfaz->OnEvento(e));
    EXPECT_EQ(interfaz->GetSeleccion().size(), 1u);
    ASSERT_EQ(destino.comandos.size(), 1u);
    EXPECT_EQ(destino.comandos[0].first, CTablaAccionesInterfaz::CMD_PAUSA);
}

} // namespace
} // namespace prueba
