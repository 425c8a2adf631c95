// Switches, acting on listed entities and interacting with units on the demo: a lever that raises a
// mission event when worked, the switch kinds a unit may use, the listed entity reached and acted on,
// the other soldier told of an interaction; each saved form round-trips mid-walk.
#include "EntornoManos.h"

#include "Juego/AccionesUsuario/AccionesActuar.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/TestsInterfaz.h"

namespace {

class Actuar : public EntornoManos {
protected:
    void SetUp() override {
        EntornoManos::SetUp();
        // Each pair holds a text of the demo's mission and what replaces it. Both replacements
        // repeat the text they match, so the old action and MINA_1 stay while three actions and
        // the lever are added. NO_EXISTE is listed on purpose, to see an unknown name dropped.
        ASSERT_TRUE(CargaVariante({
            {"( AUTransportaObjeto [ ] )",
             "( AUTransportaObjeto [ ] ) ( AUUsarInterruptor [ .INTERRUPTORES ( PALANCA ) ] )"
             " ( AUActuarSobre [ .TOKENSACTUASOBRE ( PALANCA_1 NO_EXISTE ) ] ) ( AUInteractuar [ ] )"},
            {"[ .TOKEN MINA_1", "[ .TOKEN PALANCA_1 .POS [ .ESC EXTERIOR .XYZ ( 60 150 0 ) ] .BANDO NEUTRAL"
                                " .LISTAS ( EJEC ) .COMPORTAMIENTO ( ComporLanzaEvento [ .EVENTO PALA ] ) ]\n"
                                "      [ .TOKEN MINA_1"},
        }));
        palanca = Bicho("PALANCA_1");
        ASSERT_NE(palanca, nullptr);
        Tick(2);
    }
    // Gives null both when the unit has no action of that type and when the action found is not a
    // T, so callers check the result first.
    template <class T> T* Accion(int32_t tipo) const { return dynamic_cast<T*>(compor->FindAccionDeTipo(tipo)); }
    CBicho* palanca = nullptr;
};

} // namespace

TEST_F(Actuar, TheSoldierWorksTheLeverAndActsOnTheListedEntityEachRaisingItsEvent) {
    // The unit publishes the switch kinds it may use: the generic kind always, the lever it lists.
    EXPECT_EQ(compor->GetInfo().bloque.tiposInterruptor, uint32_t(AUUsarInterruptor::TIPO_GENERICO |
                                                                   AUUsarInterruptor::TIPO_PALANCA));
    auto* sobre = Accion<AUActuarSobre>(81);
    ASSERT_NE(sobre, nullptr);
    ASSERT_EQ(sobre->GetActuables().size(), 1u) << "a listed name the world does not hold is dropped";
    EXPECT_TRUE(IsObjetivoRegistrado(palanca, soldado)) << "the hand offers to act on it";

    struct Caso {
        const char* que;
        int32_t verbo, tipo;
        const char* traza;
    } casos[] = {
        {"the switch", V_USA_INTERRUPTOR, 63, "AUUsarInterruptor: SOLDADO_1 acciona PALANCA_1"},
        {"acting on it", V_ACTUAR_SOBRE, 81, "AUActuarSobre: SOLDADO_1 actua sobre PALANCA_1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Cleared for each case, so the counts of 1 below belong to this order alone; both cases
        // raise the same event line.
        trazas.clear();
        ASSERT_EQ(Ordena(c.verbo, palanca), 0);
        Tick();
        CAccionUsuario* a = compor->FindAccionDeTipo(c.tipo);
        ASSERT_TRUE(a && a->IsActiva()) << Trazas();
        // The type number decides the cast, because the save check is given the concrete action.
        // It runs while the action is still active, so the saved state is one from mid-way.
        if (c.tipo == 63) CompruebaGrabacion(*static_cast<AUUsarInterruptor*>(a));
        if (c.tipo == 81) CompruebaGrabacion(*static_cast<AUActuarSobre*>(a));
        ASSERT_TRUE(TickHasta([&] { return !a->IsActiva(); })) << Trazas();
        EXPECT_EQ(Cuenta(c.traza), 1) << Trazas();
        // The event comes once per order, and again for the second order, so the lever is not used
        // up by the first.
        EXPECT_EQ(Cuenta("PALANCA_1: lanza su evento"), 1) << Trazas();
    }
}

TEST_F(Actuar, AnInteractionReachesTheOtherUnitAndAMissingTargetIsRefused) {
    CBicho* otro = Bicho("SOLDADO_2");
    trazas.clear();
    ASSERT_EQ(Ordena(V_INTERACTUO_CONTIGO, otro), 0);
    Tick();
    auto* a = Accion<AUInteractuar>(75);
    // The pointer is kept for the second half of the test, where the same action object must stay
    // inactive.
    ASSERT_TRUE(a && a->IsActiva()) << Trazas();
    CompruebaGrabacion(*a);
    ASSERT_TRUE(TickHasta([&] { return !a->IsActiva(); })) << Trazas();
    EXPECT_EQ(Cuenta("AUInteractuar: SOLDADO_1 trata con SOLDADO_2"), 1) << Trazas();

    trazas.clear();
    // AddOrden still returns 0 for a null target: the order is accepted, and the action itself
    // turns it down, tracing "-" where the other unit's name would stand.
    ASSERT_EQ(Ordena(V_INTERACTUO_CONTIGO, nullptr), 0);
    Tick();
    EXPECT_FALSE(a->IsActiva());
    EXPECT_EQ(Cuenta("AUInteractuar: SOLDADO_1 no puede tratar con -"), 1) << Trazas();
}
