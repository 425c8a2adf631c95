// A network turn's orders reach only the units of the player who gave them: an order to another
// player's unit is refused, with its trace line, on the demo mission.
#include "../Juego/Manejables/EntornoJugador.h"

#include "Red/CJuegoRedMision.h"
#include "Red/CPropietariosRed.h"

#include "Juego/Ordenes/CColaOrdenes.h"

namespace {

class OrdenesPropietario : public EntornoJugador {
protected:
    void SetUp() override {
        EntornoJugador::SetUp();
        CPropietariosRed& p = GetPropietariosRed();
        p.Init();
        p.SetRed(true);
        p.AllocPropietarios(GetMundo()->GetNumManejables());
        p.SetPropietario("SOLDADO_1", kHost);
        p.SetPropietario("SOLDADO_2", kOtro);
    }
    void TearDown() override {
        GetPropietariosRed().Reset();
        EntornoJugador::TearDown();
    }
    // The turn's bytes of one order to a unit.
    static std::vector<uint8_t> Bytes(CBicho* unidad, const COrdenBicho& o) {
        CColaOrdenes cola;
        cola.Init(true);
        std::unique_ptr<CBufferMemoria> b = cola.EncodeOrden(unidad, o);
        EXPECT_NE(b, nullptr);
        return b ? std::vector<uint8_t>(b->GetDatos(), b->GetDatos() + b->GetPosicion())
                 : std::vector<uint8_t>{};
    }
    static constexpr int32_t kHost = 0x10, kOtro = 0x11;
    CJuegoRedMision juego;
};

} // namespace

TEST_F(OrdenesPropietario, AnOrderToAnotherPlayersUnitIsRefusedAndTheOwnersIsCarriedOut) {
    const COrdenBicho o = OrdenPunto(V_VETE_A_PUNTO, 350, 150, true);
    const std::vector<uint8_t> ida = Bytes(soldado, o), otra = Bytes(Bicho("SOLDADO_2"), o);
    ASSERT_FALSE(ida.empty());
    ASSERT_FALSE(otra.empty());
    juego.EjecutaOrdenes(ida.data(), uint32_t(ida.size()), 1, kOtro);
    EXPECT_EQ(compor->GetAccionActual(), nullptr) << "the joiner moved the host's soldier";
    EXPECT_EQ(Lineas("ORDEN SOLDADO_1: rechazada V_VETE_A_PUNTO").size(), 1u) << Todo();
    // Two orders in one message: the one to the other player's unit is skipped, the next still read.
    std::vector<uint8_t> dos = otra;
    dos.insert(dos.end(), ida.begin(), ida.end());
    juego.EjecutaOrdenes(dos.data(), uint32_t(dos.size()), 2, kHost);
    EXPECT_NE(compor->GetAccionActual(), nullptr);
    EXPECT_EQ(Lineas("ORDEN SOLDADO_2: rechazada V_VETE_A_PUNTO").size(), 1u) << Todo();
    EXPECT_EQ(Lineas("ORDEN SOLDADO_1: toma V_VETE_A_PUNTO").size(), 1u) << Todo();
}
