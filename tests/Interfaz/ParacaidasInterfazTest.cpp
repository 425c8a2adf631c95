// The parachute radio's tool on the demo mission: where a canopy may come down (open level ground of the
// first scenario, away from walls and water), the cursor it shows, and the click that orders the
// selected soldier's jump; releasing button 2 ends it with no order.
#include "InterfazDemo.h"

#include "Interfaz/Mando/CAccionInterfazParacaidas.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "../Juego/FlujoPrueba.h"

#include <string>

namespace prueba {
namespace {

class ParacaidasInterfaz : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        ASSERT_TRUE(CargaConInterfaz(".INTERFAZ [ .SUPRAINTERFAZ [ .ELEMENTOS ( [ .ELEM RADIO_PARACAIDAS "
                                     ".EVENTO_INICIALIZA RADO .EVENTO_FINALIZA RADF ] ) ] ]"));
        soldado = Bicho("SOLDADO_2");
        SeleccionaConClic(soldado);
        cola.clear();
    }
    uint8_t Encendido() const {
        for (const CElementoSupraInterfaz& e : interfaz->GetSeccion().elementos)
            if (e.item == ITEM_RADIO_PARACAIDAS) return e.encendido;
        return 0xFF;
    }
    static uint32_t Codigo(const char* c) {
        return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 |
               uint32_t(uint8_t(c[3]));
    }
    CBicho* soldado = nullptr;
};

} // namespace

TEST_F(ParacaidasInterfaz, ACanopyComesDownOnlyOnOpenLevelGroundOfTheFirstScenario) {
    const struct {
        const char* que;
        float x, y;
        bool aterriza;
    } casos[] = {
        {"the middle of the field south of the walls", 450, 150, true},
        {"the grass west of the road", 50, 150, true},
        {"20 from the walls' rock", 50, 180, false},
        {"the deep river", 600, 150, false},
        {"40 from the paving's step up", 60, 60, false},
        {"outside the map", 750, 450, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const CSeleccionMundo pick = PickMundo(c.x, c.y);
        ASSERT_NE(pick.sector, nullptr);
        EXPECT_EQ(CAccionInterfazParacaidas::IsAterrizable(pick.sector, pick.mundo), c.aterriza);
    }
    // The cellar is not the first scenario.
    CMundo* mundo = GetMundo();
    const int32_t interior = mundo->GetNumEscenario("INTERIOR");
    const float abajo[3] = {50, 100, 0};
    CSector* sotano = mundo->GetSectorBajo(interior, abajo);
    ASSERT_NE(sotano, nullptr);
    EXPECT_FALSE(CAccionInterfazParacaidas::IsAterrizable(sotano, abajo));
    EXPECT_FALSE(CAccionInterfazParacaidas::IsAterrizable(nullptr, abajo));
}

// The radio's button is there once the mission's switch-on event comes, once only, until its switch-off.
TEST_F(ParacaidasInterfaz, TheRadiosButtonComesWithItsEventAndGoesWithItsOther) {
    EXPECT_EQ(Encendido(), 0);
    interfaz->OnEventoMision(Codigo("OTRO"));
    EXPECT_EQ(Encendido(), 0);
    interfaz->OnEventoMision(Codigo("RADO"));
    EXPECT_EQ(Encendido(), 1);
    interfaz->OnEventoMision(Codigo("RADF"));
    EXPECT_EQ(Encendido(), 0);
    interfaz->OnEventoMision(Codigo("RADO"));
    EXPECT_EQ(Encendido(), 0) << "switched on once only";
}

TEST_F(ParacaidasInterfaz, TheRadiosClickOrdersTheSelectedSoldiersJumpAndEndsTheTool) {
    const CSeleccionMundo campo = PickMundo(450, 150), rio = PickMundo(600, 150);
    for (bool suelta : {false, true}) {
        SCOPED_TRACE(suelta ? "released" : "clicked");
        cola.clear();
        interfaz->PulsaItem(0, ITEM_RADIO_PARACAIDAS);
        ASSERT_TRUE(interfaz->IsHerramientaExclusiva());
        ASSERT_NE(dynamic_cast<CAccionInterfazParacaidas*>(interfaz->GetHerramientaExclusiva()), nullptr);
        interfaz->SetSeleccion(rio);
        EXPECT_EQ(interfaz->GetCursor(), CAccionInterfazParacaidas::CURSOR_NO_ATERRIZA);
        interfaz->SetSeleccion(campo);
        EXPECT_EQ(interfaz->GetCursor(), CAccionInterfazParacaidas::CURSOR_ATERRIZA);
        // A click where no canopy may come down does nothing and keeps the tool.
        EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, rio), 0u);
        EXPECT_TRUE(interfaz->IsHerramientaExclusiva());
        if (suelta) {
            EXPECT_EQ(OrdenesTras(EV_BOTON2_ARRIBA, campo), 0u);
            EXPECT_FALSE(interfaz->IsHerramientaExclusiva());
            continue;
        }
        ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, campo), 1u);
        EXPECT_FALSE(interfaz->IsHerramientaExclusiva());
        EXPECT_EQ(interfaz->GetModo(), MODO_NORMAL);
        EXPECT_EQ(cola.back().first, soldado);
        const COrdenBicho& o = cola.back().second;
        EXPECT_EQ(o.Verbo, V_VE_A_PUNTO_EN_PARACAIDAS);
        EXPECT_NEAR(o.GetPunto(0).x, campo.mundo[0], 0.01f);
        EXPECT_NEAR(o.GetPunto(0).y, campo.mundo[1], 0.01f);
        EXPECT_EQ(o.GetRef<CSector>(3), campo.sector);
        // The next click is the soldier's own again.
        EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, campo), 1u);
        EXPECT_EQ(cola.back().second.Verbo, V_VETE_A_PUNTO);
    }
}

TEST_F(ParacaidasInterfaz, TheUnitsWaitingForTheDropJumpOneADropAndTheLastSwitchesTheRadioOff) {
    CBicho* otro = Bicho("SOLDADO_1");
    interfaz->AddAviso(otro);
    interfaz->AddAviso(nullptr);
    interfaz->AddAviso(soldado);
    ASSERT_EQ(interfaz->GetNumAvisos(), 2);
    // Outside a network game nobody waits for the network drop's button.
    EXPECT_FALSE(interfaz->HayParacaidistas());
    const CSeleccionMundo campo = PickMundo(450, 150);
    interfaz->OnEventoMision(Codigo("RADO"));
    for (int salto = 0; salto < 2; ++salto) {
        SCOPED_TRACE(salto);
        cola.clear();
        interfaz->PulsaItem(0, ITEM_RADIO_PARACAIDAS);
        ASSERT_TRUE(interfaz->IsHerramientaExclusiva());
        interfaz->SetSeleccion(campo);
        // The selected soldier's jump, then the first waiting unit's own.
        ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, campo), 2u);
        EXPECT_EQ(cola[0].first, soldado);
        EXPECT_EQ(cola[1].first, salto == 0 ? otro : soldado);
        EXPECT_EQ(cola[1].second.Verbo, V_VE_A_PUNTO_EN_PARACAIDAS);
        EXPECT_EQ(interfaz->GetNumAvisos(), 1 - salto);
        EXPECT_FALSE(interfaz->IsHerramientaExclusiva());
        if (salto == 0) {
            // A saved game holds who still waits.
            CFlujoPrueba flujo;
            ASSERT_EQ(interfaz->Serialize(1, &flujo), 0);
            EXPECT_EQ(interfaz->PopAviso(), soldado);
            ASSERT_EQ(interfaz->Serialize(0, &flujo), 0);
            ASSERT_EQ(interfaz->GetNumAvisos(), 1);
        }
    }
    EXPECT_EQ(Encendido(), 0);
    // With nobody left a drop is the selected soldier's alone.
    interfaz->PulsaItem(0, ITEM_RADIO_PARACAIDAS);
    EXPECT_EQ(interfaz->PopAviso(), nullptr);
}

} // namespace prueba
