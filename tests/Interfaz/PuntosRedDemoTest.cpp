// The network score panel's flag counter on the demo mission: a player slot holds the banners its
// player's living units carry.
#include "InterfazDemo.h"

#include "Interfaz/ControlTerminal/CVentanaInfoMultijugador.h"
#include "Juego/Comportamientos/TablasTipos.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Red/CPropietariosRed.h"

#include <array>

namespace prueba {
namespace {

TEST_F(InterfazDemo, APlayersFlagsAreTheBannersHisUnitsCarry) {
    ASSERT_TRUE(Carga());
    CMundo* mundo = GetMundo();
    CPropietariosRed& red = GetPropietariosRed();
    red.AllocPropietarios(mundo->GetNumManejables());
    // Players 7 and 8 in slots 1 and 2, each owning one soldier.
    red.SetPropietario("SOLDADO_1", 7);
    red.SetPropietario("SOLDADO_2", 8);
    red.indiceJugador = [](int32_t id) { return id - 6; };
    red.SetRed(true);
    CBicho* soldado = mundo->GetManejable(mundo->FindManejablePorNombre("SOLDADO_1"));
    ASSERT_NE(soldado, nullptr);
    ASSERT_NE(soldado->GetInventario(), nullptr);
    std::array<int32_t, 48> datos{};
    datos[0] = 3; // three banners in one stack
    CBicho bandera;
    bandera.SetNombre("BANDERA_1");
    bandera.SetTipoObjeto(TPB_BANDERACTF, datos.data());

    EXPECT_EQ(CVentanaInfoMultijugador::GetBanderasJugador(1), 0);
    ASSERT_EQ(soldado->GetInventario()->Add(&bandera), 0);
    EXPECT_EQ(CVentanaInfoMultijugador::GetBanderasJugador(1), 3);
    EXPECT_EQ(CVentanaInfoMultijugador::GetBanderasJugador(2), 0) << "the other player's soldier carries none";
    EXPECT_EQ(CVentanaInfoMultijugador::GetBanderasJugador(0), 0) << "no player in slot 0";
    soldado->GetInventario()->Take(&bandera);
    EXPECT_EQ(CVentanaInfoMultijugador::GetBanderasJugador(1), 0);

    red.SetRed(false);
    red.indiceJugador = nullptr;
    red.Reset();
}

} // namespace
} // namespace prueba
