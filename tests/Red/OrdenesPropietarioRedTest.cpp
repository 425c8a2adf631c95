// A network turn's orders reach only the units of the player who gave them: an order to another
// player's unit is refused, with its trace line, on the demo mission.
#include "../Juego/Manejables/EntornoJugador.h"

#include "Red/CJuegoRedMision.h"
#include "Red/CPropietariosRed.h"

#include "Juego/Ordenes/CColaOrdenes.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <string>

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

// What a hostile player's own unit may be told over the wire: a point past the world, or the teleport
// that only a debug key gives, is refused with its line; a point at the world's edge still goes.
TEST_F(OrdenesPropietario, PointsBeyondTheWorldAndTheTeleportAreRefusedForTheOwnersUnit) {
    struct Caso {
        int32_t verbo;
        float x, y, z;
        const char* motivo; // null: carried out
    };
    const COrdenBicho cerca = OrdenPunto(V_VETE_A_PUNTO, 350, 150, true);
    const float z = cerca.GetReal(2);
    for (const Caso& c : {Caso{V_VETE_A_PUNTO, 1e30f, 1e30f, z, "punto fuera del mundo"},
                          Caso{V_VETE_A_PUNTO, 350.0f, 150.0f, 3e38f, "punto fuera del mundo"},
                          Caso{V_VETE_A_PUNTO, -1e7f, 150.0f, z, "punto fuera del mundo"},
                          Caso{V_TELETRANSPORTATE_A_PUNTO, -1e30f, 3e38f, 1e30f, "ninguna interfaz"},
                          Caso{V_TELETRANSPORTATE_A_PUNTO, 350.0f, 150.0f, z, "ninguna interfaz"},
                          Caso{V_VETE_A_PUNTO, 350.0f, 150.0f, z, nullptr}}) {
        trazas.clear();
        COrdenBicho o = cerca;
        o.Verbo = c.verbo;
        o.SetPunto(0, {c.x, c.y, c.z});
        const std::vector<uint8_t> b = Bytes(soldado, o);
        ASSERT_FALSE(b.empty());
        const float antes[3] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1], soldado->GetPosicion()[2]};
        juego.EjecutaOrdenes(b.data(), uint32_t(b.size()), 1, kHost);
        const std::string verbo = CVerboOrden::GetNombre(c.verbo);
        if (c.motivo) {
            EXPECT_EQ(compor->GetAccionActual(), nullptr) << verbo << " " << c.x;
            EXPECT_EQ(Lineas(("ORDEN SOLDADO_1: rechazada " + verbo + ": " + c.motivo).c_str()).size(), 1u)
                << Todo();
            EXPECT_EQ(soldado->GetPosicion()[0], antes[0]);
            EXPECT_EQ(soldado->GetPosicion()[1], antes[1]);
            EXPECT_EQ(soldado->GetPosicion()[2], antes[2]);
        } else {
            EXPECT_NE(compor->GetAccionActual(), nullptr) << Todo();
        }
    }
    // The same check stands where the local player's orders are given.
    COrdenBicho lejos = cerca;
    lejos.SetPunto(0, {1e30f, 1e30f, z});
    EXPECT_EQ(CColaOrdenes::CompruebaOrden(soldado, lejos), std::string("punto fuera del mundo"));
}
