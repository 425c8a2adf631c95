// The hand and go tools on the demo soldier, with the player-unit record a test sets.
#include "InterfazDemo.h"

#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace prueba {
namespace {

// Stands in for the game's own source of unit records. A test writes the public fields between
// clicks and the next query hands them back, so movement state, hiding place and the usable entity
// can be changed without playing the game up to them.
struct FuentePrueba : IFuenteManejables {
    CEstadoManejable estado;
    CBicho* usable = nullptr;
    bool GetEstado(const CBicho* b, CEstadoManejable* e) override {
        // A refused unit leaves the caller's record untouched, so the output holds data only when
        // the result is true.
        if (!IsSeleccionable(b)) return false;
        *e = estado;
        return true;
    }
    // Null is tested first, so the later calls are never made on a missing entity; a unit must be
    // of side 0 and have a motor.
    bool IsSeleccionable(const CBicho* b) override { return b && b->GetBando() == 0 && b->GetMotor(); }
    // While `usable` is null nothing can be used. The test of `objetivo` itself matters, because a
    // null target would otherwise equal a null `usable`.
    bool CanUsarMano(const CBicho* objetivo, const CBicho*) override {
        return objetivo && objetivo == usable;
    }
    bool GetObjetivoMano(const CBicho* objetivo, const CBicho*, CObjetivoMano* o) override {
        if (objetivo != usable) return false;
        *o = ofrece;
        // Set after the copy, which overwrites the whole record. A test may therefore replace
        // `ofrece` completely and the hand is still told that it can use the target.
        o->usarMano = true;
        return true;
    }
    // What the usable entity offers: a vehicle anyone may board.
    CObjetivoMano ofrece = [] {
        CObjetivoMano o;
        o.montarVehiculo = o.vehiculo = true;
        return o;
    }();
};

// Fixture with one selected soldier, his controller and a floor pick. The tests go through
// `Verbo`, or send an event to the interface themselves, and then read the orders left in `cola`.
class Herramientas : public InterfazDemo {
protected:
    void SetUp() override {
        InterfazDemo::SetUp();
        // The source is registered by address before the demo loads, so loading and selecting
        // already run against it. A fatal failure further down keeps the test body from running,
        // but `TearDown` still unregisters it.
        SetFuenteManejables(&fuente);
        ASSERT_TRUE(Carga());
        soldado = Bicho("SOLDADO_1");
        SeleccionaConClic(soldado);
        controlador = interfaz->FindControlador(soldado);
        ASSERT_NE(controlador, nullptr);
        suelo = PickMundo(120.0f, 80.0f);
        acciones.activas = {ACCION_SELECCIONAR}; // lets the release of button 2 through
    }
    void TearDown() override {
        // Unregistered before the base is torn down: `fuente` is a member and dies with the
        // fixture, and the registered pointer must not outlive it.
        SetFuenteManejables(nullptr);
        InterfazDemo::TearDown();
    }
    // The verb a button event with the tool in `slot` queues; 0 for none.
    int32_t Verbo(int32_t slot, int32_t codigo, const CSeleccionMundo& pick, int32_t mods = 0) {
        controlador->SetHerramienta(slot);
        cola.clear();
        Raton(codigo, pick, mods);
        return cola.empty() ? 0 : cola.back().second.Verbo;
    }
    FuentePrueba fuente;
    CBicho* soldado = nullptr;
    CControladorMochila* controlador = nullptr;
    CSeleccionMundo suelo;
};

// Each row is one movement mode, state word and event. Control with the release of button 2 shows
// the difference between the tools: in mode 1 the go tool gives V_GIRA_SOBRE_TI_MISMO, the hand
// V_DEJA_DE_IR.
TEST_F(Herramientas, DecisionTablesOfTheGoAndHandTools) {
    struct Caso {
        const char* que;
        int32_t slot, modo;
        uint32_t estado;
        int32_t codigo, mods;
        int32_t verbo;
    } casos[] = {
        {"go: click walks", HERRAMIENTA_IR, 1, 0, EV_BOTON1_ABAJO, 0, V_VETE_A_PUNTO},
        {"go: release stops", HERRAMIENTA_IR, 1, 0, EV_BOTON2_ARRIBA, 0, V_DEJA_DE_IR},
        {"go: control turns", HERRAMIENTA_IR, 1, 0, EV_BOTON2_ARRIBA, MOD_CONTROL, V_GIRA_SOBRE_TI_MISMO},
        {"go: against a wall", HERRAMIENTA_IR, 13, 0, EV_BOTON1_ABAJO, 0, V_DESPEGATE_DE_PARED},
        {"go: with the heavy gun", HERRAMIENTA_IR, 46, 0, EV_BOTON1_DOBLE, 0, V_VETE_A_PUNTO_CON_METRALLON},
        {"go: on a ladder", HERRAMIENTA_IR, 2, 0, EV_BOTON1_ABAJO, 0, 0},
        {"go: on a ladder, release", HERRAMIENTA_IR, 2, 0, EV_BOTON2_ARRIBA, 0, 0},
        {"go: leaning out", HERRAMIENTA_IR, 1, 1u << 9, EV_BOTON2_ARRIBA, 0, V_DEJA_DE_ASOMARTE},
        {"go: wheel", HERRAMIENTA_IR, 1, 0, EV_RUEDA, 0, 0},
        {"hand: click walks", HERRAMIENTA_MANO, 1, 0, EV_BOTON1_ABAJO, 0, V_VETE_A_PUNTO},
        {"hand: release stops", HERRAMIENTA_MANO, 1, 1u << 7, EV_BOTON2_ARRIBA, 0, V_DEJA_DE_IR},
        {"hand: control does not turn", HERRAMIENTA_MANO, 1, 0, EV_BOTON2_ARRIBA, MOD_CONTROL, V_DEJA_DE_IR},
        {"hand: climbing in", HERRAMIENTA_MANO, 7, 0, EV_BOTON1_ABAJO, 0, 0},
        {"hand: no release while jumping", HERRAMIENTA_MANO, 21, 0, EV_BOTON2_ARRIBA, 0, 0},
    };
    for (const Caso& c : casos) {
        // Both values are written for every row, so nothing leaks into the next: bit 9 from
        // "leaning out" is back to 0 when "wheel" runs.
        soldado->m_modoMovimiento = c.modo;
        fuente.estado.estado = c.estado;
        EXPECT_EQ(Verbo(c.slot, c.codigo, suelo, c.mods), c.verbo) << c.que;
    }
}

TEST_F(Herramientas, ReleaseKeepsBothDefaultToolsAndAUseOrderEndsTheItem) {
    fuente.estado.estado = 1u << 7;
    for (int32_t slot : {HERRAMIENTA_IR, HERRAMIENTA_MANO}) {
        EXPECT_EQ(Verbo(slot, EV_BOTON2_ARRIBA, suelo), V_DEJA_DE_IR);
        // `Verbo` set this slot just before the event, so finding it unchanged means that the
        // release did not put the tool away.
        EXPECT_EQ(controlador->GetSlotHerramienta(), slot);
    }
    // The hand uses what the unit may use, naming it; such an order ends the item the player chose.
    CBicho* caja = Bicho("CAJA_1");
    fuente.usable = caja;
    // Copies the floor pick and changes only the entity, so the differing verbs below come from
    // the tool and not from another point.
    CSeleccionMundo sobreCaja = suelo;
    sobreCaja.bicho = caja;
    EXPECT_EQ(Verbo(HERRAMIENTA_MANO, EV_BOTON1_ABAJO, sobreCaja), V_MONTA_VEHICULO);
    EXPECT_EQ(cola.back().second.GetRef<CBicho>(0), caja);
    // The go tool uses nothing: it walks to the point under the crate.
    EXPECT_EQ(Verbo(HERRAMIENTA_IR, EV_BOTON1_ABAJO, sobreCaja), V_VETE_A_PUNTO);
    EXPECT_EQ(controlador->GetSlotHerramienta(), HERRAMIENTA_IR);

    // A crate that does not fit: the unit says so and nothing is queued.
    fuente.ofrece = CObjetivoMano{};
    // The fresh record discards the boarding offer. The source still reports the crate as usable
    // by hand, so what changes the outcome is the offer alone.
    fuente.ofrece.cogerObjeto = true;
    trazas.clear();
    EXPECT_EQ(Verbo(HERRAMIENTA_MANO, EV_BOTON1_ABAJO, sobreCaja), 0);
    EXPECT_TRUE(TrazaContiene("Interfaz: voz 9 de SOLDADO_1"));
}

// The expected angle runs from the hiding place, not from the soldier, to the picked point.
TEST_F(Herramientas, LeavingAHidingPlaceFacesThePickedPoint) {
    CBicho* escondite = Bicho("CAJA_1");
    fuente.estado.estado = 1u << 18;
    fuente.estado.escondite = escondite;
    for (int32_t slot : {HERRAMIENTA_IR, HERRAMIENTA_MANO}) {
        // Fatal on a mismatch, because the lines below read `cola.back()`, which needs a queued
        // order.
        ASSERT_EQ(Verbo(slot, EV_BOTON1_ABAJO, suelo), V_SAL_DEL_ESCONDITE_CON_ANGULO);
        const float* e = escondite->GetPosicion();
        // An offset of (0, 20) from the hiding place, for example, gives atan2(20, 0), a quarter
        // turn, before conversion to the game's angle units. The order's integer is cast to
        // unsigned so that both sides compare as the same 32 bits.
        const uint32_t angulo = AnguloDesdeRadianes(
            float(std::atan2(double(suelo.mundo[1] - e[1]), double(suelo.mundo[0] - e[0]))));
        EXPECT_EQ(uint32_t(cola.back().second.GetEntero(0)), angulo);
    }
    // Released, only the go tool aims the way out; a point off every floor gives the plain way out.
    EXPECT_EQ(Verbo(HERRAMIENTA_IR, EV_BOTON2_ARRIBA, suelo), V_SAL_DEL_ESCONDITE_CON_ANGULO);
    EXPECT_EQ(Verbo(HERRAMIENTA_MANO, EV_BOTON2_ARRIBA, suelo), V_SAL_DEL_ESCONDITE);
    // Built by hand rather than by `PickMundo`, so no floor is looked up for it.
    CSeleccionMundo fuera;
    fuera.mundo[0] = 9000.0f;
    EXPECT_EQ(Verbo(HERRAMIENTA_IR, EV_BOTON1_ABAJO, fuera), V_SAL_DEL_ESCONDITE);
}

// These events carry their entity with them and go straight to `OnEvento`, without a mouse pick.
// Code 4097 reaches the hand even while the go tool is chosen, whereas 4098 follows the current
// tool and so gives nothing with the go tool.
TEST_F(Herramientas, TheHandAnswersTheControllersEntityEventsAsAClickThatNeverRuns) {
    CBicho* caja = Bicho("CAJA_1");
    fuente.usable = caja;
    const struct {
        const char* que;
        int32_t codigo;
        const CBicho* nombrado;
        int32_t slot, modo;
        int32_t verbo;
    } casos[] = {
        {"use names a usable entity", 4097, caja, HERRAMIENTA_IR, 1, V_MONTA_VEHICULO},
        {"use in a vehicle is not the hand's", 4097, caja, HERRAMIENTA_MANO, 5, 0},
        {"the current tool's event, hand", 4098, caja, HERRAMIENTA_MANO, 1, V_MONTA_VEHICULO},
        {"the current tool's event, go", 4098, caja, HERRAMIENTA_IR, 1, 0},
        {"an entity the hand does not use", 4097, Bicho("CENTINELA"), HERRAMIENTA_MANO, 1, 0},
        {"no entity in that place", 4097, nullptr, HERRAMIENTA_MANO, 1, 0},
        {"examining is another tool's", 4099, caja, HERRAMIENTA_MANO, 1, 0},
    };
    for (const auto& c : casos) {
        soldado->m_modoMovimiento = c.modo;
        controlador->SetHerramienta(c.slot);
        CEventoEntrada e;
        e.codigo = c.codigo;
        AccionInterfaz::SetBichoEvento(&e, c.nombrado);
        // Checks that the entity survives being stored in the event, the null one included, before
        // the event is sent.
        EXPECT_EQ(AccionInterfaz::GetBichoEvento(e), c.nombrado) << c.que;
        cola.clear();
        // The event counts as handled even in rows that queue nothing, so this result does not
        // tell whether an order was given.
        EXPECT_TRUE(interfaz->OnEvento(e)) << c.que;
        // Also guards the `cola[0]` reads below, which need exactly one order.
        ASSERT_EQ(cola.size(), c.verbo ? 1u : 0u) << c.que;
        if (!c.verbo) continue;
        EXPECT_EQ(cola[0].first, soldado) << c.que;
        EXPECT_EQ(cola[0].second.Verbo, c.verbo) << c.que;
        EXPECT_EQ(cola[0].second.GetRef<CBicho>(0), caja) << c.que;
        EXPECT_EQ(cola[0].second.Correr, 0) << c.que;
    }
}

TEST_F(Herramientas, TheFlamethrowerToolFiresAtAPointOrAUnitOfTheUnitsScenarioAndStopsOnRelease) {
    CBicho* guardia = Bicho("CENTINELA");
    // Keeps the floor pick's coordinates, so an order aimed at the guard's position can be told
    // from one aimed at the clicked point.
    CSeleccionMundo sobreGuardia = suelo;
    sobreGuardia.bicho = guardia;
    CSeleccionMundo sinSuelo = suelo;
    // Only the sector is removed; the point stays valid, so the refusal depends on the missing
    // floor.
    sinSuelo.sector = nullptr;
    const struct {
        const char* que;
        const CSeleccionMundo* pick;
        int32_t codigo;
        int32_t verbo;
        // Borrowed from a pick or an entity, and null where there is no aim to check, as for the
        // release, which has a verb but no target.
        const float* punto; // where the order aims, when it fires
    } casos[] = {
        {"a click on the ground", &suelo, EV_BOTON1_ABAJO, V_DISPARA_LANZALLAMAS, suelo.mundo},
        {"a double click never runs", &suelo, EV_BOTON1_DOBLE, V_DISPARA_LANZALLAMAS, suelo.mundo},
        {"a click on a unit aims where he stands", &sobreGuardia, EV_BOTON1_ABAJO, V_DISPARA_LANZALLAMAS,
         guardia->GetPosicion()},
        {"button 1 released stops", &suelo, EV_BOTON1_ARRIBA, V_DEJA_DISPARAR_LANZALLAMAS, nullptr},
        {"no floor under the cursor", &sinSuelo, EV_BOTON1_ABAJO, 0, nullptr},
        {"button 2 released gives nothing", &suelo, EV_BOTON2_ARRIBA, 0, nullptr},
    };
    for (const auto& c : casos) {
        ASSERT_EQ(Verbo(HERRAMIENTA_LANZALLAMAS, c.codigo, *c.pick), c.verbo) << c.que;
        if (!c.punto) continue;
        const COrdenBicho& o = cola.back().second;
        EXPECT_FLOAT_EQ(o.GetPunto(0).x, c.punto[0]) << c.que;
        EXPECT_FLOAT_EQ(o.GetPunto(0).y, c.punto[1]) << c.que;
        EXPECT_NE(o.GetRef<CSector>(3), nullptr) << c.que;
        EXPECT_EQ(o.Correr, 0) << c.que;
    }
    // A point of another scenario is out of the flame's reach.
    CBicho* sotano = Bicho("PUERTA_SUBIDA");
    // Confirms the premise first: if both units shared a scenario, the refusal below would prove
    // nothing.
    ASSERT_NE(sotano->GetEscenario(), soldado->GetEscenario());
    CSeleccionMundo abajo = suelo;
    // The coordinates stay those of the reachable floor point and only the sector changes, so the
    // scenario has to be taken from the sector.
    abajo.sector = sotano->GetSector();
    EXPECT_EQ(Verbo(HERRAMIENTA_LANZALLAMAS, EV_BOTON1_ABAJO, abajo), 0);
}

} // namespace
} // namespace prueba
