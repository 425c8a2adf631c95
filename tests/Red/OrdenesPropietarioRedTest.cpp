// A network turn's orders reach only the units of the player who gave them: an order to another
// player's unit is refused, with its trace line, on the demo mission.
#include "../Juego/Manejables/EntornoJugador.h"

#include "Red/CJuegoRedMision.h"
#include "Red/CPropietariosRed.h"

#include "Juego/Ordenes/CColaOrdenes.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"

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

// Orders that move objects name other units as giver, receiver or holder: another player's unit is
// refused there unless an exchange lays it open, as the exchange window names it only then.
TEST_F(OrdenesPropietario, AnotherPlayersUnitAsGiverOrHolderIsRefusedUnlessItIsSearched) {
    CBicho* otro = Bicho("SOLDADO_2");
    CBicho* ganzua = Bicho("GANZUA_2");
    ASSERT_NE(otro, nullptr);
    ASSERT_NE(ganzua, nullptr);
    const CBicho* antes = ganzua->GetPortador();
    ASSERT_EQ(antes, otro);
    struct Caso {
        int32_t verbo;
        int32_t refs[3]; // 0: the host's soldier, 1: the other's, 2: the object; -1 none
    };
    for (const Caso& c : {Caso{V_PASA_OBJETO, {0, 1, 2}}, Caso{V_COLOCA_OBJETO, {1, 2, -1}},
                          Caso{V_SUELTA_BICHO_DESDE_INVENTARIO, {1, 2, -1}}}) {
        trazas.clear();
        COrdenBicho o;
        o.Verbo = c.verbo;
        for (int i = 0; i < 3; ++i)
            if (c.refs[i] >= 0) o.SetRef(i, c.refs[i] == 0 ? soldado : c.refs[i] == 1 ? otro : ganzua);
        const std::vector<uint8_t> b = Bytes(soldado, o);
        ASSERT_FALSE(b.empty());
        juego.EjecutaOrdenes(b.data(), uint32_t(b.size()), 1, kHost);
        const std::string verbo = CVerboOrden::GetNombre(c.verbo);
        EXPECT_EQ(Lineas(("ORDEN SOLDADO_1: rechazada " + verbo + ": SOLDADO_2 es del jugador").c_str()).size(), 1u)
            << Todo();
        EXPECT_EQ(ganzua->GetPortador(), antes) << verbo;
    }
    // Laid open to an exchange and at hand, the other's unit is the exchange's partner: the order is no
    // longer refused; laid open but far off, it is.
    otro->Flags(11) |= 0x1000000u;
    for (float lejos : {300.0f, 30.0f}) {
        trazas.clear();
        const float* p = soldado->GetPosicion();
        const float junto[3] = {p[0] + lejos, p[1], p[2]};
        otro->SetPosicion(junto, soldado->GetSector(), otro->GetAngulo());
        COrdenBicho o;
        o.Verbo = V_PASA_OBJETO;
        o.SetRef(0, soldado), o.SetRef(1, otro), o.SetRef(2, ganzua);
        const std::vector<uint8_t> b = Bytes(soldado, o);
        juego.EjecutaOrdenes(b.data(), uint32_t(b.size()), 1, kHost);
        EXPECT_EQ(Lineas("rechazada V_PASA_OBJETO").size(), lejos > 100 ? 1u : 0u) << lejos << Todo();
        EXPECT_EQ(ganzua->GetPortador(), lejos > 100 ? otro : soldado) << lejos;
    }
    // Still, a hand-over moves only what the giver carries: the pick is the host's soldier's now.
    COrdenBicho o;
    o.Verbo = V_PASA_OBJETO;
    o.SetRef(0, soldado), o.SetRef(1, otro), o.SetRef(2, ganzua);
    const std::vector<uint8_t> b = Bytes(soldado, o);
    juego.EjecutaOrdenes(b.data(), uint32_t(b.size()), 1, kHost);
    EXPECT_EQ(ganzua->GetPortador(), soldado);
    EXPECT_EQ(otro->GetCuadricula()->FindEntry(ganzua), nullptr);
}

// The cell a sender says its entry lies at is the order's, not the world's: a refused order leaves the
// holder's grid as it was.
TEST_F(OrdenesPropietario, ARefusedOrderLeavesTheInventoryEntryWhereItWas) {
    const CCuadriculaInventario* grid = soldado->GetCuadricula();
    ASSERT_NE(grid, nullptr);
    ASSERT_FALSE(grid->GetLista().empty());
    CCeldaItem* e = grid->GetLista().front();
    const CCeldaItem antes = *e;
    CCeldaItem enviada = *e;
    enviada.columna = antes.columna == 0 ? 1 : 0;
    enviada.fila = antes.fila == 0 ? 1 : 0;
    enviada.girado = antes.girado ? 0 : 1;
    COrdenBicho o;
    o.Verbo = V_DUPLICA_EL_OBJETO;
    o.SetRef(0, &enviada);
    const std::vector<uint8_t> b = Bytes(soldado, o);
    ASSERT_FALSE(b.empty());
    juego.EjecutaOrdenes(b.data(), uint32_t(b.size()), 1, kOtro);
    EXPECT_EQ(Lineas("ORDEN SOLDADO_1: rechazada V_DUPLICA_EL_OBJETO").size(), 1u) << Todo();
    EXPECT_EQ(e->columna, antes.columna);
    EXPECT_EQ(e->fila, antes.fila);
    EXPECT_EQ(e->girado, antes.girado);
    EXPECT_EQ(e->levantado, antes.levantado);
}

// Orders no interface of a network game gives, and whole-number arguments no interface gives (a cell
// off the receiver's grid, a turn byte, a key that is neither pressed nor not), are refused with their
// line before they reach the unit; the same order within range still goes.
TEST_F(OrdenesPropietario, VerbsAndArgumentsNoInterfaceGivesAreRefused) {
    const CCuadriculaInventario* grid = soldado->GetCuadricula();
    ASSERT_NE(grid, nullptr);
    ASSERT_FALSE(grid->GetLista().empty());
    CBicho* objeto = grid->GetLista().front()->objeto;
    struct Caso {
        int32_t verbo;
        int32_t columna, fila;
        uintptr_t giroOTeclas;
        const char* motivo; // null: not refused for its arguments
    };
    const int32_t ancho = grid->GetColumnas(), alto = grid->GetFilas();
    for (const Caso& c : {Caso{V_CURATE, 0, 0, 0, "ninguna interfaz"},
                          Caso{V_USA_BOMBA_HUMO, 0, 0, 0, "ninguna interfaz"},
                          Caso{V_ROMPE_CUELLO, 0, 0, 0, "ninguna interfaz"},
                          Caso{V_COLOCA_OBJETO, ancho, 0, 0, "celda fuera de la cuadricula"},
                          Caso{V_COLOCA_OBJETO, 0, alto + 1000000, 0, "celda fuera de la cuadricula"},
                          Caso{V_COLOCA_OBJETO, -7, 0, 0, "celda fuera de la cuadricula"},
                          Caso{V_COLOCA_OBJETO, 0, 0, 9, "giro invalido"},
                          Caso{V_COLOCA_OBJETO, 0, 0, 1, nullptr},
                          Caso{V_CONDUCE_SEGUN_TECLADO, 0, 0, 0x0200, "teclas invalidas"},
                          Caso{V_CONDUCE_SEGUN_TECLADO, 0, 0, 0x01000101, nullptr}}) {
        trazas.clear();
        COrdenBicho o;
        o.Verbo = c.verbo;
        if (c.verbo == V_COLOCA_OBJETO) {
            o.SetRef(0, soldado), o.SetRef(1, objeto);
            o.SetEntero(2, c.columna), o.SetEntero(3, c.fila);
            o.Argumentos[4] = c.giroOTeclas;
        } else if (c.verbo == V_CONDUCE_SEGUN_TECLADO) {
            o.Argumentos[0] = c.giroOTeclas;
        }
        const std::vector<uint8_t> b = Bytes(soldado, o);
        ASSERT_FALSE(b.empty());
        juego.EjecutaOrdenes(b.data(), uint32_t(b.size()), 1, kHost);
        const std::string verbo = CVerboOrden::GetNombre(c.verbo);
        const std::string linea = "ORDEN SOLDADO_1: rechazada " + verbo + ": ";
        if (c.motivo) {
            EXPECT_EQ(Lineas((linea + c.motivo).c_str()).size(), 1u) << Todo();
            EXPECT_EQ(compor->GetAccionActual(), nullptr) << verbo;
        } else {
            for (const char* m : {"celda", "giro", "teclas", "ninguna interfaz"})
                EXPECT_EQ(Lineas((linea + m).c_str()).size(), 0u) << verbo << Todo();
        }
    }
}
