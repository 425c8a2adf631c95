// The hand tool's cursor and order tables, case by case, as the unit's record and the entity's offer
// decide them.
#include "Interfaz/Mando/TablasMano.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <gtest/gtest.h>

#include <functional>

namespace prueba {
namespace {

using Ajuste = std::function<void(CObjetivoMano&, CEstadoManejable&)>;

// One row of a decision table. The adjustment edits a fresh target and a fresh unit state, and
// esperado is a cursor number or an order verb depending on the test that reads the row. The label
// is printed when the row fails.
struct Caso {
    const char* que;
    int32_t tipo, modo;
    Ajuste ajuste;
    int32_t esperado;
};

// The starting target for the Cursor and VerboInteraccion rows, with usarMano already on so that a
// row sets only what it is about. The row for a window seen from a gutter turns it off again,
// showing that mode 22 gives cursor 74 without it.
CObjetivoMano Aplicable() {
    CObjetivoMano o;
    o.usarMano = true;
    return o;
}

// The first argument of Cursor is the cursor to keep when nothing applies, so an expected 1 means
// "no change" in these rows.
TEST(TablasMano, CursorOverWhatTheEntityOffers) {
    // Neighbouring rows often differ by one flag, which shows what that flag decides:
    // ocupadoEnemigos turns the jeep's 67 into 66, cabe turns 17 into 16, and enListaActuar turns
    // 75 into 12. The meaning of primerByte depends on the type: 1 is a lock on a box but a bomb
    // in a limpet receptacle. Both structures have an estado with its own bits, so bit 4 of the
    // target's puts a friend out of action while bit 18 of the unit's means it is hidden.
    const Caso casos[] = {
        {"nothing offered keeps the default", TPB_CAJA, 1, [](auto&, auto&) {}, 1},
        {"a dead unit keeps the default", TPB_VENTANA, 1,
         [](auto& o, auto& e) { o.usarObjeto = true, e.estado = 1; }, 1},
        {"boarding an empty jeep", TPB_VEHICULO, 1,
         [](auto& o, auto&) { o.montarVehiculo = o.vehiculo = true, o.tipoVehiculo = 1; }, 67},
        {"boarding a jeep held by enemies", TPB_VEHICULO, 1,
         [](auto& o, auto&) { o.montarVehiculo = o.vehiculo = o.ocupadoEnemigos = true, o.tipoVehiculo = 1; },
         66},
        {"a moving lift", TPB_VEHICULO, 11,
         [](auto& o, auto&) {
             // The comma operator ends the chained assignment, so the vehicle type is set
             // separately from the flags. Type 15 is the lift, and once it is moving the default
             // cursor stays although boarding is offered.
             o.montarVehiculo = o.vehiculo = o.ascensorEnMarcha = true, o.tipoVehiculo = 15;
         },
         1},
        {"a towed gun the unit may drive", TPB_VEHICULO, 1,
         [](auto& o, auto&) { o.montarVehiculo = o.vehiculo = o.conduceCanon = true, o.tipoVehiculo = 14; },
         12},
        {"an item that fits", TPB_TENAZAS, 1,
         [](auto& o, auto&) { o.cogerObjeto = o.retrato = o.cabe = true; }, 16},
        {"an item that does not fit", TPB_TENAZAS, 1,
         [](auto& o, auto&) { o.cogerObjeto = o.retrato = true; }, 17},
        {"an unlocked box to search", TPB_CAJA, 13, [](auto& o, auto&) { o.registrarContenedor = true; }, 38},
        {"a locked box to search", TPB_CAJA, 13,
         [](auto& o, auto&) { o.registrarContenedor = true, o.primerByte = 1; }, 1},
        {"a friend to talk to", TPB_MANEJABLE, 1,
         [](auto& o, auto&) { o.interaccion = 1u << 11, o.amigo = true; }, 159},
        {"a friend out of action", TPB_MANEJABLE, 1,
         [](auto& o, auto&) { o.interaccion = 1u << 11, o.amigo = true, o.estado = 1u << 4; }, 1},
        {"someone to gag", TPB_SOLDADO, 1, [](auto& o, auto&) { o.condicion = 1u << 30; }, 140},
        {"a detonator", TPB_CAJA, 1, [](auto& o, auto&) { o.detonador = true; }, 107},
        {"a window to jump from", TPB_VENTANA, 1, [](auto& o, auto&) { o.usarObjeto = o.usaVentana = true; },
         74},
        {"a ladder", TPB_ESCALA, 1, [](auto& o, auto&) { o.usarObjeto = true; }, 71},
        {"wire with cutters", TPB_ALAMBRADA, 1,
         [](auto& o, auto& e) { o.usarObjeto = true, o.interaccion = 1u << 13, e.tenazas = true; }, 78},
        {"wire without cutters", TPB_ALAMBRADA, 1,
         [](auto& o, auto&) { o.usarObjeto = true, o.interaccion = 1u << 13; }, 80},
        {"a full hiding place", TPB_ESCONDITE, 1,
         [](auto& o, auto&) { o.usarObjeto = o.datos = o.lleno = true; }, 109},
        {"a hiding place for small units, small unit", TPB_ESCONDITE, 1,
         [](auto& o, auto&) { o.usarObjeto = o.datos = o.soloPequenos = o.pequeno = true; }, 108},
        {"a hiding place while hidden", TPB_ESCONDITE, 1,
         [](auto& o, auto& e) { o.usarObjeto = o.datos = true, e.estado = 1u << 18; }, 1},
        {"another kind in the acting list", TPB_BOTELLA, 1,
         [](auto& o, auto&) { o.usarObjeto = o.enListaActuar = true; }, 12},
        {"another kind offering a use", TPB_BOTELLA, 1, [](auto& o, auto&) { o.usarObjeto = true; }, 75},
        {"a limpet receptacle holding a bomb", TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA, 6,
         [](auto& o, auto&) { o.datos = true, o.primerByte = 1; }, 145},
        {"a window from a gutter", TPB_VENTANA, 22, [](auto& o, auto&) { o.usarMano = false; }, 74},
        {"carrying a dead body over a dumping place", TPB_ESCONDITEFOSA, 27,
         [](auto& o, auto& e) { o.flagsUso = 1u << 25, e.llevaCuerpo = e.cuerpoMuerto = true; }, 18},
        {"carrying a living body over a dumping place", TPB_ESCONDITEFOSA, 27,
         [](auto& o, auto& e) { o.flagsUso = 1u << 25, e.llevaCuerpo = true; }, 1},
        {"a ladder while on a ladder", TPB_ESCALA, 2, [](auto& o, auto&) { o.usarObjeto = true; }, 1},
    };
    for (const Caso& c : casos) {
        // Both structures are rebuilt for each row, so no flag leaks from one case into the next.
        CObjetivoMano o = Aplicable();
        CEstadoManejable e;
        c.ajuste(o, e);
        // The last argument is an empty ground, so these results come from the entity and the unit
        // alone.
        EXPECT_EQ(TablasMano::Cursor(1, e, c.modo, c.tipo, o, {}), c.esperado) << c.que;
    }
}

// With type 0 and a blank target only the ground decides. The flags are added and never cleared,
// so each step tests the new one against those already set. The resulting order is wall to climb
// (26), water for a swimmer (27), autotransfer (64), then the default passed in.
TEST(TablasMano, CursorWithoutAnEntity) {
    CEstadoManejable e;
    const CObjetivoMano nada;
    TablasMano::CSuelo suelo;
    EXPECT_EQ(TablasMano::Cursor(1, e, 1, 0, nada, suelo), 1);
    suelo.autotransfer = true;
    EXPECT_EQ(TablasMano::Cursor(1, e, 1, 0, nada, suelo), 64);
    suelo.agua = true;
    EXPECT_EQ(TablasMano::Cursor(1, e, 1, 0, nada, suelo), 64) << "only a swimmer sees the swim cursor";
    // Bit 2 of habilidades is the swimming skill. Until it is set, the water flag changes nothing
    // and the answer stays 64.
    e.habilidades = 1u << 2;
    EXPECT_EQ(TablasMano::Cursor(1, e, 1, 0, nada, suelo), 27);
    suelo.paredAplicable = true;
    EXPECT_EQ(TablasMano::Cursor(1, e, 1, 0, nada, suelo), 26) << "a facade to climb comes first";
}

// Both door functions get the same input, and the two expected columns show where they part. They
// differ in three rows: a key lock the unit may not open (99 against 61), a forcible lock with the
// skill (96 against 61) and a ladder door (71 against 60). The key lock is looked at before the
// door type, so a passage that normally gives 60 gives 99 once it has one. A plain lock likewise
// outranks puedeAbrir and gives 61.
TEST(TablasMano, DoorCursorsByLockAndType) {
    struct {
        const char* que;
        std::function<void(CObjetivoMano&, CEstadoManejable&)> ajuste;
        int32_t puerta, sector;
    } casos[] = {
        {"no data", [](auto& o, auto&) { o.datos = false; }, 61, 61},
        {"key lock, may open", [](auto& o, auto&) { o.llave = o.puedeAbrir = true; }, 98, 98},
        {"key lock, may not", [](auto& o, auto&) { o.llave = true; }, 99, 61},
        {"locked, forcible, lock skill",
         [](auto& o, auto& e) { o.cerrada = o.forzable = true, e.mascaraCerradura = 1u << 27; }, 96, 61},
        {"locked, not forcible", [](auto& o, auto&) { o.cerrada = true, o.puedeAbrir = true; }, 61, 61},
        {"plain door, may open", [](auto& o, auto&) { o.puedeAbrir = true; }, 60, 60},
        {"hatch, may not", [](auto& o, auto&) { o.tipoPuerta = 1; }, 68, 68},
        {"passage, may not", [](auto& o, auto&) { o.tipoPuerta = 2; }, 60, 60},
        {"hole, may open", [](auto& o, auto&) { o.tipoPuerta = 3, o.puedeAbrir = true; }, 62, 62},
        {"plane, may open", [](auto& o, auto&) { o.tipoPuerta = 4, o.puedeAbrir = true; }, 69, 69},
        {"ladder door", [](auto& o, auto&) { o.tipoPuerta = 7; }, 71, 60},
        {"key lock on a passage, may not", [](auto& o, auto&) { o.llave = true, o.tipoPuerta = 2; }, 99, 99},
    };
    for (const auto& c : casos) {
        CObjetivoMano o;
        // Door data is present unless a row removes it; without it both functions answer 61
        // whatever the other fields hold.
        o.datos = true;
        CEstadoManejable e;
        c.ajuste(o, e);
        EXPECT_EQ(TablasMano::CursorPuerta(o, e), c.puerta) << c.que;
        EXPECT_EQ(TablasMano::CursorPuertaSector(o, e), c.sector) << c.que;
    }
}

// A result of 0 means there is no verb to order. The cursor and the verb are decided separately
// and need not agree: an unlocked box with nothing else offered keeps the default cursor in mode
// 1, yet gives V_EXAMINA_BICHO here.
TEST(TablasMano, InteractionVerbs) {
    // Being offered for pickup is not enough. A corpse (bit 0 of flagsCarga) and a crate to carry
    // (bit 16) also need manosLibres, so the crate gives 0 even though cabe is set, while an
    // ordinary item needs only cabe. For a locked box, bit 27 of mascaraCerradura leads to forcing
    // the lock, and being in the acting list leads to V_ACTUAR_SOBRE instead.
    const Caso casos[] = {
        {"a static weapon", TPB_VEHICULO, 1,
         [](auto& o, auto&) { o.montarVehiculo = o.vehiculo = true, o.tipoVehiculo = 7; },
         V_USA_ARMA_ESTATICA},
        {"a vehicle held by enemies", TPB_VEHICULO, 1,
         [](auto& o, auto&) { o.montarVehiculo = o.vehiculo = o.ocupadoEnemigos = true; }, 0},
        {"a corpse with free hands", TPB_MANEJABLE, 1,
         [](auto& o, auto& e) { o.cogerObjeto = true, o.flagsCarga = 1, e.manosLibres = true; },
         V_COGE_CADAVER},
        {"a corpse while carrying", TPB_MANEJABLE, 1,
         [](auto& o, auto&) { o.cogerObjeto = true, o.flagsCarga = 1; }, 0},
        {"a crate to carry while carrying", TPB_CAJA, 1,
         [](auto& o, auto&) { o.cogerObjeto = o.cabe = true, o.flagsCarga = 1u << 16; }, 0},
        {"a rope ladder in use", TPB_ESCALA_ENROLLABLE, 1,
         [](auto& o, auto&) { o.cogerObjeto = o.cabe = o.enUso = true; }, 0},
        {"an item", TPB_TENAZAS, 1, [](auto& o, auto&) { o.cogerObjeto = o.cabe = true; }, V_COGE_BICHO},
        {"own rabble, able to free", TPB_SOLDADO, 1,
         [](auto& o, auto& e) { o.interaccion = 1u << 8, o.bandoLocal = true, e.habilidades = 1; },
         V_LIBERACHUSMA},
        {"a guard to gag", TPB_SOLDADO, 1, [](auto& o, auto&) { o.condicion = 1u << 20; }, V_AMORDAZA},
        {"a friend", TPB_MANEJABLE, 1, [](auto& o, auto&) { o.interaccion = 1u << 11, o.amigo = true; },
         V_INTERACTUO_CONTIGO},
        {"a detonator", TPB_CAJA, 1, [](auto& o, auto&) { o.detonador = true; }, V_DESACTIVA_DETONADOR},
        {"an unlocked box", TPB_CAJA, 1, [](auto&, auto&) {}, V_EXAMINA_BICHO},
        {"a locked box, lock skill", TPB_CAJA_GRANADAS, 1,
         [](auto& o, auto& e) { o.primerByte = 1, e.mascaraCerradura = 1u << 27; }, V_FUERZA_CERRADURA},
        {"a locked box in the acting list", TPB_CAJA, 1,
         [](auto& o, auto&) { o.primerByte = 1, o.enListaActuar = true; }, V_ACTUAR_SOBRE},
        {"a cupboard", TPB_ARMARIO, 1, [](auto&, auto&) {}, V_EXAMINA_BICHO},
        {"an empty limpet receptacle under water", TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA, 6,
         [](auto&, auto&) {}, V_PON_BOMBA_LAPA_SUBMARINA},
        {"nothing to do", TPB_BOTELLA, 1, [](auto&, auto&) {}, 0},
    };
    for (const Caso& c : casos) {
        CObjetivoMano o = Aplicable();
        CEstadoManejable e;
        c.ajuste(o, e);
        // The loop passes sinSitio because the call takes it, but does not check it; the block
        // after the loop does.
        bool sinSitio = false;
        EXPECT_EQ(TablasMano::VerboInteraccion(c.tipo, o, e, c.modo, false, &sinSitio), c.esperado) << c.que;
    }
    // A corpse while carrying does not fit the inventory either: the unit says there is no room.
    CObjetivoMano cadaver = Aplicable();
    // cabe and manosLibres both stay off, so the corpse can be neither stowed nor carried.
    cadaver.cogerObjeto = true;
    cadaver.flagsCarga = 1;
    bool sinSitio = false;
    // The verb alone cannot tell "nothing to do" from "no room", since both are 0. The out flag
    // makes the difference, so a caller that wants to report the lack of room has to read it.
    EXPECT_EQ(TablasMano::VerboInteraccion(TPB_MANEJABLE, cadaver, {}, 1, false, &sinSitio), 0);
    EXPECT_TRUE(sinSitio);
}

// The last argument separates a single click (false) from the stronger request (true). The table
// uses false throughout, and the window jump is repeated with true at the end.
TEST(TablasMano, UseVerbs) {
    // A door to pass through needs datos and puedePasar before anything else counts. A lock then
    // stops the unit unless it has the means: bit 27 of mascaraCerradura for a forcible lock, bit
    // 10 of mascaraLlave for the key door here, or bandoConFlag, which passes a locked door
    // outright. A sector door needs neither of the first two flags. Small size is read from bit 9
    // of the unit's estado, whereas the cursor rows set pequeno on the target, so a small unit has
    // to be described in both places.
    const Caso casos[] = {
        {"a lift standing", TPB_VEHICULO, 1, [](auto& o, auto&) { o.vehiculo = true, o.tipoVehiculo = 15; },
         V_USA_ASCENSOR},
        {"a hiding seat is no vehicle", TPB_ASIENTOESCONDITE, 1,
         [](auto& o, auto&) { o.vehiculo = o.datos = true; }, V_ESCONDETE},
        {"wire with cutters", TPB_ALAMBRADA, 1,
         [](auto& o, auto& e) { o.interaccion = 1u << 13, e.tenazas = true; }, V_CORTA_ALAMBRADA},
        {"a window, single click", TPB_VENTANA, 1,
         [](auto& o, auto&) { o.usaVentana = true, o.verboVentana[1] = V_SALTA_POR_VENTANA_CON_IMPULSO; }, 0},
        {"a window from a gutter", TPB_VENTANA, 22, [](auto&, auto&) {},
         V_CUELATE_POR_TRANSFER_DESDE_CANALON},
        {"a window acting for the unit", TPB_VENTANA, 1, [](auto& o, auto&) { o.ventanaEntrable = true; },
         V_CUELATE_POR_TRANSFER},
        {"a door the unit passes", TPB_PUERTA, 1, [](auto& o, auto&) { o.datos = o.puedePasar = true; },
         V_USA_TRANSFER},
        {"a door the unit cannot pass", TPB_PUERTA, 1, [](auto& o, auto&) { o.datos = true; }, 0},
        {"a barred door to break", TPB_PUERTA, 1,
         [](auto& o, auto&) { o.datos = o.puedePasar = o.derribarPuerta = true; }, V_DERRIBAR_PUERTA},
        {"a locked door without lock skill", TPB_PUERTA, 1,
         [](auto& o, auto&) { o.datos = o.puedePasar = o.cerrada = o.forzable = true; }, 0},
        {"a key door with the key", TPB_PUERTA, 1,
         [](auto& o, auto& e) { o.datos = o.puedePasar = o.llave = true, e.mascaraLlave = 1u << 10; },
         V_ABRE_CON_LLAVE},
        {"a locked door under the side switch", TPB_PUERTA, 1,
         [](auto& o, auto& e) { o.datos = o.puedePasar = o.cerrada = true, e.bandoConFlag = true; },
         V_USA_TRANSFER},
        {"a hook", TPB_GANCHO, 1, [](auto&, auto&) {}, V_USA_GARFIO},
        {"a switch", TPB_INTERRUPTOR, 1, [](auto&, auto&) {}, V_USA_INTERRUPTOR},
        {"a pit with a dead body", TPB_ESCONDITEFOSA, 1,
         [](auto&, auto& e) { e.llevaCuerpo = e.cuerpoMuerto = true; }, V_TIRA_MUERTO},
        {"a small-unit hiding place, large unit", TPB_ESCONDITE, 1,
         [](auto& o, auto&) { o.datos = o.soloPequenos = true; }, 0},
        {"a small-unit hiding place, small unit", TPB_ESCONDITE, 1,
         [](auto& o, auto& e) { o.datos = o.soloPequenos = true, e.estado = 1u << 9; }, V_ESCONDETE},
        {"an open sector door", TPB_PUERTASECTOR, 1, [](auto&, auto&) {}, V_ABRE_CIERRA_PUERTA_INTERIOR},
        {"a barred sector door", TPB_PUERTASECTOR, 1, [](auto& o, auto&) { o.barra = true; }, 0},
        {"a locked forcible sector door", TPB_PUERTASECTOR, 1,
         [](auto& o, auto& e) { o.cerrada = o.forzable = true, e.mascaraCerradura = 1u << 27; },
         V_FUERZA_CERRADURA},
        {"a key sector door without the key", TPB_PUERTASECTOR, 1, [](auto& o, auto&) { o.llave = true; }, 0},
    };
    for (const Caso& c : casos) {
        // The target starts blank, not from Aplicable, so these verbs do not depend on usarMano.
        CObjetivoMano o;
        CEstadoManejable e;
        c.ajuste(o, e);
        EXPECT_EQ(TablasMano::VerboUso(c.tipo, o, e, c.modo, false), c.esperado) << c.que;
    }
    // This is the same window as in the single-click row, which gave 0. Only the last argument
    // changes, and the verb stored in entry 1 of verboVentana comes back as it is.
    CObjetivoMano ventana;
    ventana.usaVentana = true;
    ventana.verboVentana[1] = V_SALTA_POR_VENTANA_CON_IMPULSO;
    EXPECT_EQ(TablasMano::VerboUso(TPB_VENTANA, ventana, {}, 1, true), V_SALTA_POR_VENTANA_CON_IMPULSO);
}

} // namespace
} // namespace prueba
