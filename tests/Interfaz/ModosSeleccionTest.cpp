// Input routing by interface mode, the terminal buttons that change the mode, and selection: click,
// add, remove, toggle and the drag box.
#include "InterfazDemo.h"

#include "Interfaz/Mando/CGruposBichos.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Juego/Geometria/CSector.h"
#include "../Juego/FlujoPrueba.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <algorithm>
#include <cstdio>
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
    size_t Ordenes(int32_t codigo) { return OrdenesTras(codigo, suelo); }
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

// A left click carries the leave-a-mode action and the use-the-cursor one. In look mode it stands the
// witness indicator on the clicked ground, or shows the sight of the guard clicked (and hides the
// indicator); in the normal mode it does neither. Either way the click leaves the look mode.
TEST_F(Modos, ALookModeClickSetsTheWitnessOnTheGroundOrShowsTheGuardsSight) {
    constexpr int32_t kUsarCursor = 29;
    CMundo* mundo = GetMundo();
    CBicho* guardia = Bicho("CENTINELA");
    ASSERT_NE(guardia, nullptr);
    const CSeleccionMundo enGuardia = PickMundo(guardia->GetPosicion()[0], guardia->GetPosicion()[1]);
    ASSERT_EQ(enGuardia.bicho, guardia);
    auto clic = [&](bool mirando, const CSeleccionMundo& pick) {
        if (mirando) interfaz->PulsaItem(0, ITEM_OJO);
        ASSERT_EQ(interfaz->GetModo(), mirando ? MODO_MIRAR : MODO_NORMAL);
        interfaz->SetPick(pick);
        acciones.enEvento = {ACCION_SELECCIONAR, kUsarCursor};
        CEventoEntrada e;
        e.codigo = EV_ACCION;
        interfaz->OnEvento(e);
        acciones.enEvento.clear();
        EXPECT_EQ(interfaz->GetModo(), MODO_NORMAL);
    };
    float punto[3] = {};
    CSector* sector = nullptr;
    clic(false, suelo);
    EXPECT_FALSE(GetPuntoTestigo(*mundo, punto, &sector));
    clic(true, suelo);
    ASSERT_TRUE(GetPuntoTestigo(*mundo, punto, &sector));
    EXPECT_EQ(sector, suelo.sector);
    EXPECT_FLOAT_EQ(punto[0], suelo.mundo[0]);
    EXPECT_FLOAT_EQ(punto[1], suelo.mundo[1]);
    clic(true, enGuardia);
    EXPECT_FALSE(GetPuntoTestigo(*mundo, punto, &sector)) << "showing a guard's sight hides the indicator";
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

// A click on another of the player's units selects him and orders nobody: the button comes to the
// interface before the click action, and the selected unit's tool must not take it as a walk there.
TEST_F(Modos, AClickOnAnotherOwnUnitSelectsHimAndOrdersNobody) {
    for (int32_t herramienta : {HERRAMIENTA_IR, HERRAMIENTA_MANO}) {
        SCOPED_TRACE(herramienta);
        SeleccionaConClic(soldado);
        interfaz->FindControlador(soldado)->SetHerramienta(herramienta);
        const CSeleccionMundo sobreOtro = PickMundo(otro->GetPosicion()[0], otro->GetPosicion()[1]);
        ASSERT_EQ(sobreOtro.bicho, otro);
        ASSERT_NE(sobreOtro.sector, nullptr);
        cola.clear();
        Raton(EV_BOTON1_ABAJO, sobreOtro);
        Accion(ACCION_SELECCIONAR); // the button goes down
        Accion(ACCION_SELECCIONAR); // and comes up
        EXPECT_TRUE(cola.empty()) << "an order went to " << cola.front().first->GetNombre();
        EXPECT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{otro});
        // The selected unit's own figure under the cursor is ground for his tool.
        Raton(EV_BOTON1_ABAJO, sobreOtro);
        EXPECT_EQ(cola.size(), 1u);
    }
}

// A click on a wall the unit can stick to (the cliff face) orders V_PEGATE_A_PARED laid out as its
// argument kind says: the border in A0, the point in A1 to A3, the point's sector in A4; the interface's
// trace line reads it by that layout (it read every order as a point in A0 to A2 and a sector in A3,
// which showed x in the y slot and the height's bits as the sector), and the unit takes it whole
// through the mission's queue.
TEST_F(Modos, AClickOnAWallToStickToOrdersTheBorderThenThePointAndItsSector) {
    CBordeSector* pared = nullptr;
    for (uint32_t i = 0; i < escenario->GetNumSectores() && !pared; ++i) {
        CSector* s = escenario->GetSectorPorNumero(i);
        for (int32_t k = 0; k < s->numBordes && !pared; ++k)
            if (s->GetBorde(k)->HasFlag(1u << 24)) pared = s->GetBorde(k);
    }
    ASSERT_NE(pared, nullptr) << "the demo's outdoor scenario has no wall to stick to";
    CSeleccionMundo pick = suelo;
    pick.objeto = pared;
    pick.mundo[0] = 701.5f, pick.mundo[1] = 212.25f, pick.mundo[2] = 60.1f;
    for (int32_t herramienta : {HERRAMIENTA_IR, HERRAMIENTA_MANO}) {
        SCOPED_TRACE(herramienta);
        interfaz->FindControlador(soldado)->SetHerramienta(herramienta);
        cola.clear();
        Raton(EV_BOTON1_ABAJO, pick);
        ASSERT_EQ(cola.size(), 1u);
        const COrdenBicho& o = cola[0].second;
        EXPECT_EQ(o.Verbo, V_PEGATE_A_PARED);
        EXPECT_EQ(o.GetRef<CBordeSector>(0), pared);
        EXPECT_EQ(o.GetReal(1), 701.5f);
        EXPECT_EQ(o.GetReal(2), 212.25f);
        EXPECT_EQ(o.GetReal(3), 60.1f);
        EXPECT_EQ(o.GetRef<CSector>(4), suelo.sector);
        for (int i = 5; i < COrdenBicho::NUM_ARGUMENTOS; ++i)
            EXPECT_EQ(o.Argumentos[i], 0u) << i;
    }
    char esperada[160];
    std::snprintf(esperada, sizeof(esperada), "A0 %p A1-A3 701.5 212.25 60.1 A4 %p",
                  static_cast<void*>(pared), static_cast<void*>(suelo.sector));
    EXPECT_TRUE(TrazaContiene(esperada)) << esperada;

    // The real road: the mission's queue hands the order to the unit, which keeps it as it came.
    interfaz->SetDestinoOrdenes(nullptr);
    trazas.clear();
    Raton(EV_BOTON1_ABAJO, pick);
    EXPECT_TRUE(TrazaContiene("ORDEN SOLDADO_1: toma V_PEGATE_A_PARED"));
    auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    const COrdenBicho& tomada = compor->GetUltimaOrden();
    EXPECT_EQ(tomada.Verbo, V_PEGATE_A_PARED);
    EXPECT_EQ(tomada.GetRef<CBordeSector>(0), pared);
    EXPECT_EQ(tomada.GetPunto(1).x, 701.5f);
    EXPECT_EQ(tomada.GetPunto(1).y, 212.25f);
    EXPECT_EQ(tomada.GetPunto(1).z, 60.1f);
    EXPECT_EQ(tomada.GetRef<CSector>(4), suelo.sector);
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

TEST_F(Modos, NextPreviousAndAllSelectTheOwnUnitsAbleToAct) {
    // Next and previous walk the player's units, skipping the selected one and wrapping around.
    Accion(ACCION_SIGUIENTE);
    EXPECT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{otro});
    EXPECT_EQ(interfaz->GetBichoCentrado(), otro);
    Accion(ACCION_SIGUIENTE);
    EXPECT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{soldado});
    Accion(ACCION_ANTERIOR);
    EXPECT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{otro});
    // A unit in a state the keys never choose is passed over; with no other, nothing changes.
    soldado->m_modoMovimiento = 42;
    EXPECT_FALSE(interfaz->SeleccionaSiguiente());
    EXPECT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{otro});
    soldado->m_modoMovimiento = 1;

    interfaz->ClearControladorActivo();
    Accion(ACCION_SELECCIONAR_TODOS);
    EXPECT_EQ(interfaz->GetTipoControlador(), CONTROLADOR_MULTIPLE);
    EXPECT_EQ(interfaz->GetSeleccion().size(), 2u);
    // A dead unit, or one held in a condition that keeps it out of play, is not among all.
    interfaz->ClearControladorActivo();
    otro->Flags(2) |= 1u << 27;
    Accion(ACCION_SELECCIONAR_TODOS);
    EXPECT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{soldado});
}

TEST_F(Modos, GroupsStoreRecallAndWalkTheViewThroughTheirMembers) {
    CGruposBichos* grupos = interfaz->GetGrupos();
    ASSERT_NE(grupos, nullptr);
    // Recalling an empty group changes nothing, not even the current group.
    Accion(ACCION_SELECCIONAR_GRUPO + 2);
    EXPECT_EQ(grupos->GetGrupoActual(), -1);
    EXPECT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{soldado});

    Accion(ACCION_CREAR_GRUPO + 0); // the soldier alone
    acciones.activas = {ACCION_ANADIR_SELECCION};
    SeleccionaConClic(otro);
    acciones.activas.clear();
    Accion(ACCION_CREAR_GRUPO + 1); // both
    Accion(ACCION_CREAR_GRUPO + 1); // storing again replaces, never doubles
    EXPECT_EQ(grupos->GetMiembros(1), (std::vector<CBicho*>{soldado, otro}));

    Accion(ACCION_SELECCIONAR_GRUPO + 0);
    EXPECT_EQ(interfaz->GetSeleccion(), std::vector<CBicho*>{soldado});
    EXPECT_EQ(interfaz->GetTipoControlador(), CONTROLADOR_BICHO);
    // The same key again and again walks the view through the group's members, in order.
    std::vector<CBicho*> centrados;
    for (int i = 0; i < 3; ++i) {
        Accion(ACCION_SELECCIONAR_GRUPO + 1);
        centrados.push_back(interfaz->GetBichoCentrado());
    }
    EXPECT_EQ(centrados, (std::vector<CBicho*>{soldado, otro, soldado}));
    EXPECT_EQ(interfaz->GetTipoControlador(), CONTROLADOR_MULTIPLE);
    // Another group in between keeps this group's cursor where it was.
    Accion(ACCION_SELECCIONAR_GRUPO + 0);
    Accion(ACCION_SELECCIONAR_GRUPO + 1);
    EXPECT_EQ(interfaz->GetBichoCentrado(), soldado);

    // The groups go through a saved game (cursors do not); a unit leaving play leaves every group.
    CFlujoPrueba escrito;
    ASSERT_EQ(grupos->Serialize(1, &escrito), 0);
    grupos->RemoveBicho(soldado);
    EXPECT_EQ(grupos->GetMiembros(0), std::vector<CBicho*>{});
    EXPECT_EQ(grupos->GetMiembros(1), std::vector<CBicho*>{otro});
    CFlujoPrueba leido(escrito.Datos());
    ASSERT_EQ(grupos->Serialize(0, &leido), 0);
    EXPECT_EQ(grupos->GetMiembros(1), (std::vector<CBicho*>{soldado, otro}));
    EXPECT_EQ(grupos->GetGrupoActual(), 1);
    EXPECT_EQ(grupos->GetCursor(1), nullptr);
    // A cut record leaves the groups as they were.
    std::vector<uint8_t> datos = escrito.Datos();
    datos.resize(datos.size() - 3);
    CFlujoPrueba corto(datos);
    grupos->RemoveBicho(otro);
    EXPECT_NE(grupos->Serialize(0, &corto), 0);
    EXPECT_EQ(grupos->GetMiembros(1), std::vector<CBicho*>{soldado});
}

} // namespace
} // namespace prueba
