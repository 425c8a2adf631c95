// Input routing by interface mode, the terminal buttons that change the mode, and selection: click,
// add, remove, toggle and the drag box.
#include "InterfazDemo.h"

#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <algorithm>
#include <memory>
#include <string>

namespace prueba {
namespace {

class Modos : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        ASSERT_TRUE(Carga());
        soldado = Bicho("SOLDADO_1");
        otro = Bicho("SOLDADO_2");
        SeleccionaConClic(soldado);
        interfaz->FindControlador(soldado)->SetHerramienta(HERRAMIENTA_IR);
        suelo = PickMundo(120.0f, 80.0f);
    }
    // How many orders a click of `codigo` on the ground queues.
    size_t Ordenes(int32_t codigo) {
        const size_t antes = cola.size();
        Raton(codigo, suelo);
        return cola.size() - antes;
    }
    CBicho* soldado = nullptr;
    CBicho* otro = nullptr;
    CSeleccionMundo suelo;
};

TEST_F(Modos, EachButtonEntersItsModeAndLeavesItAgainOrSwitchedOff) {
    const struct {
        int32_t item, modo;
    } botones[] = {{ITEM_CAMARA, MODO_CAMARA},
                   {ITEM_MAPA, MODO_MAPA},
                   {ITEM_OJO, MODO_MIRAR},
                   {ITEM_INTERROGACION, MODO_AYUDA},
                   {ITEM_LANZAR_PARACAIDISTA, MODO_PARACAIDISTA}};
    for (const auto& b : botones) {
        interfaz->PulsaItem(0, b.item);
        EXPECT_EQ(interfaz->GetModo(), b.modo) << b.item;
        interfaz->PulsaItem(0, b.item);
        EXPECT_EQ(interfaz->GetModo(), MODO_NORMAL) << b.item;
        EXPECT_EQ(interfaz->GetModoAnterior(), b.modo) << b.item;
        EXPECT_EQ(interfaz->GetCursorActual(), 1);
        interfaz->PulsaItem(0, b.item);
        interfaz->SueltaItem(0, b.item == ITEM_MAPA ? ITEM_CAMARA : b.item);
        // Only the help mode ends with another button switched off.
        EXPECT_EQ(interfaz->GetModo(), b.item == ITEM_MAPA ? MODO_MAPA : MODO_NORMAL) << b.item;
        interfaz->SueltaItem(0, b.item);
        EXPECT_EQ(interfaz->GetModo(), MODO_NORMAL) << b.item;
    }
    // A button of another owner is the controller's, never a mode.
    interfaz->PulsaItem(5, ITEM_CAMARA);
    EXPECT_EQ(interfaz->GetModo(), MODO_NORMAL);
}

TEST_F(Modos, ClicksReachTheControllerOnlyInTheNormalAndMapModes) {
    EXPECT_EQ(Ordenes(EV_BOTON1_ABAJO), 1u);
    interfaz->PulsaItem(0, ITEM_MAPA);
    EXPECT_EQ(Ordenes(EV_BOTON1_ABAJO), 1u);
    for (int32_t item : {ITEM_CAMARA, ITEM_OJO, ITEM_LANZAR_PARACAIDISTA, ITEM_INTERROGACION}) {
        interfaz->PulsaItem(0, item);
        EXPECT_EQ(Ordenes(EV_BOTON1_ABAJO), 0u) << item;
        EXPECT_EQ(Ordenes(EV_BOTON1_DOBLE), 0u) << item;
    }
    // In the help mode the release of button 2 ends the mode and reaches no one.
    ASSERT_EQ(interfaz->GetModo(), MODO_AYUDA);
    EXPECT_EQ(Ordenes(EV_BOTON2_ARRIBA), 0u);
    EXPECT_EQ(interfaz->GetModo(), MODO_NORMAL);
    EXPECT_EQ(interfaz->GetModoAnterior(), MODO_AYUDA);
}

TEST_F(Modos, ReleaseOfButtonTwoNeedsTheClickActionHeldAndAGestureKeepsButtonOneBack) {
    EXPECT_EQ(Ordenes(EV_BOTON2_ARRIBA), 0u);
    acciones.activas = {ACCION_SELECCIONAR};
    ASSERT_EQ(Ordenes(EV_BOTON2_ARRIBA), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_DEJA_DE_IR);
    // The release of the button whose click action selected a unit is not an order.
    interfaz->SetPick(PickMundo(otro->GetPosicion()[0], otro->GetPosicion()[1]));
    EXPECT_TRUE(Accion(ACCION_SELECCIONAR));
    EXPECT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{otro});
    EXPECT_EQ(Ordenes(EV_BOTON2_ARRIBA), 0u);
    Accion(ACCION_SELECCIONAR);
    EXPECT_EQ(Ordenes(EV_BOTON2_ARRIBA), 1u);
    interfaz->FindControlador(otro)->SetHerramienta(HERRAMIENTA_IR);
    // With control held the go tool turns the unit on the spot towards the point.
    Raton(EV_BOTON2_ARRIBA, suelo, MOD_CONTROL);
    EXPECT_EQ(cola.back().second.Verbo, V_GIRA_SOBRE_TI_MISMO);
    acciones.activas = {ACCION_GESTO_IZQUIERDA};
    EXPECT_EQ(Ordenes(EV_BOTON1_ABAJO), 0u);
    EXPECT_EQ(interfaz->GetCursor(), 2);
    EXPECT_EQ(Ordenes(EV_BOTON1_DOBLE), 1u);
}

TEST_F(Modos, HoldingTheLookActionLooksUntilReleasedUnlessTheEyeButtonLatchedIt) {
    acciones.activas = {ACCION_MIRAR};
    interfaz->Update();
    EXPECT_EQ(interfaz->GetModo(), MODO_MIRAR);
    acciones.activas.clear();
    interfaz->Update();
    EXPECT_EQ(interfaz->GetModo(), MODO_NORMAL);
    interfaz->PulsaItem(0, ITEM_OJO);
    acciones.activas = {ACCION_MIRAR2};
    interfaz->Update();
    acciones.activas.clear();
    interfaz->Update();
    EXPECT_EQ(interfaz->GetModo(), MODO_MIRAR);
}

TEST_F(Modos, ClickSelectionAddsRemovesAndIsRefusedWhileForcingAnOrder) {
    acciones.activas = {ACCION_FORZAR_ORDEN};
    SeleccionaConClic(otro);
    EXPECT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{soldado});

    acciones.activas = {ACCION_ANADIR_SELECCION};
    SeleccionaConClic(otro);
    EXPECT_EQ(interfaz->GetTipoControlador(), CONTROLADOR_MULTIPLE);
    EXPECT_EQ(interfaz->GetSeleccion(), (std::vector<CBicho*>{soldado, otro}));

    // Toggling one of two off leaves the other selected through its own controller.
    acciones.activas = {ACCION_ANADIR_SELECCION};
    SeleccionaConClic(otro);
    EXPECT_EQ(interfaz->GetTipoControlador(), CONTROLADOR_BICHO);
    EXPECT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{soldado});

    // Without the add action a click replaces the selection; a unit leaving play leaves it.
    acciones.activas.clear();
    SeleccionaConClic(otro);
    EXPECT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{otro});
    interfaz->QuitaBicho(otro);
    EXPECT_TRUE(interfaz->GetSeleccion().empty());
    // The enemy is never selectable.
    EXPECT_FALSE(interfaz->IsSeleccionable(Bicho("CENTINELA")));
}

TEST_F(Modos, DragBoxSelectsUpToTenOwnUnitsInOrderAndOneThroughItsOwnController) {
    std::vector<std::unique_ptr<CBicho>> tropa;
    std::vector<CBicho*> caja{Bicho("CENTINELA")};
    for (int i = 0; i < 14; ++i) {
        tropa.push_back(std::make_unique<CBicho>());
        ASSERT_EQ(tropa.back()->Init(("T" + std::to_string(i)).c_str(), "ALIADO", nullptr), 0);
        // A player unit: its behaviour makes it selectable.
        ASSERT_EQ(tropa.back()->SetComportamiento(new ComporUsuario), 0);
        caja.push_back(tropa.back().get());
    }
    trazas.clear();
    std::vector<CBicho*> copia = caja;
    interfaz->SeleccionaLista(copia);
    ASSERT_EQ(interfaz->GetSeleccion().size(), 10u);
    EXPECT_EQ(interfaz->GetSeleccion().front(), tropa[0].get());
    EXPECT_EQ(interfaz->GetSeleccion().back(), tropa[9].get());
    EXPECT_EQ(
        std::count_if(trazas.begin(), trazas.end(),
                      [](const std::string& t) { return t.find("Interfaz: voz 0") != std::string::npos; }),
        1);
    // Adding to a full selection adds nothing.
    std::vector<CBicho*> mas{soldado};
    interfaz->AnadeLista(mas);
    EXPECT_EQ(interfaz->GetSeleccion().size(), 10u);

    std::vector<CBicho*> uno{otro, Bicho("CENTINELA")};
    interfaz->SeleccionaLista(uno);
    EXPECT_EQ(interfaz->GetTipoControlador(), CONTROLADOR_BICHO);
    EXPECT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{otro});
    std::vector<CBicho*> anade{soldado};
    interfaz->AnadeLista(anade);
    EXPECT_EQ(interfaz->GetSeleccion(), (std::vector<CBicho*>{otro, soldado}));

    // An order to the group goes to each of its units.
    cola.clear();
    Raton(EV_BOTON1_ABAJO, suelo);
    ASSERT_EQ(cola.size(), 2u);
    EXPECT_EQ(cola[0].first, otro);
    EXPECT_EQ(cola[1].first, soldado);
    interfaz->ClearControladorActivo();
    tropa.clear();
}

} // namespace
} // namespace prueba
