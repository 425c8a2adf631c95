// Switches and levers on the demo: the cellar's lever cuts the electric fence's current and gives it back,
// mission events throw a switch only from the state their list is for, a throw that reaches nothing leaves
// the switch as it was, a sibling follows without acting on its own creatures and lends its camera preset,
// a switch whose data names what the mission lacks is refused naming each, a cable the world let go is
// never touched, and the saved record round-trips while every cut of it fails.
#include "EntornoManos.h"

#include "../../SemillaFuzz.h"
#include "../FlujoPrueba.h"
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/InformeCargaMapa.h"
#include "Juego/Objetos/Interruptores/CInterruptor.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Vallas/ComporVallaElectrificable.h"

#include <cstdint>
#include <memory>

namespace {

// The tests here load the demo mission, often with extra switches spliced into its text, throw
// them by message, by event or by a soldier's order, and then read the result from three sides:
// the switch's own data, the fence's current and the trace lines. Carga comes first in a test that
// touches the world, because it finds the fence the later checks read. Usa and Evento start a
// throw that is judged only after a Tick. Traces pile up, so a test clears them before the step
// whose lines it counts. The constant below is the text at which new entities are inserted.
const std::string kTrastero = "[ .TOKEN PUERTA_TRASTERO";

// Builds one entity as mission text, with the switch's own keys passed in as claves. The trailing
// newline and indent let several results be joined and put straight in front of the next entity.
// All switches built here share one position, which does not matter as they are thrown by message
// or event, not walked to.
std::string Interruptor(const char* token, const std::string& claves) {
    return std::string("[ .TOKEN ") + token +
           " .POS [ .ESC EXTERIOR .XYZ ( 60 150 0 ) ] .BANDO NEUTRAL .LISTAS ( EJEC ) .COMPORTAMIENTO ( CInterruptor [ " +
           claves + " ] ) ]\n      ";
}

// Packs the first four characters into one number, first character highest: "CORR" gives
// 0x434F5252. The uint8_t casts keep a negative char from spreading its sign over the other bytes.
// Exactly t[0] to t[3] are read, so the text needs at least three characters and its terminator.
uint32_t Codigo(const char* t) {
    return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 |
           uint32_t(uint8_t(t[3]));
}

class Interruptores : public EntornoManos {
protected:
    // New entities go in by replacing the store room door's opening text with themselves plus that
    // same text, so the door stays in the mission. With no entities the demo loads unchanged. A
    // mission without the fence counts as a failed load, so after a true result valla is not null.
    bool Carga(const std::string& entidades = "") {
        if (!(entidades.empty() ? CargaVariante() : CargaVariante(kTrastero, entidades + kTrastero))) return false;
        valla = Bicho("VALLA_ELECTRICA");
        return valla != nullptr;
    }
    // Gives null both when the creature is missing and when its behaviour is not a switch, so
    // tests check the result before using it.
    CInterruptor* Compor(const char* nombre) const {
        CBicho* b = Bicho(nombre);
        return b ? dynamic_cast<CInterruptor*>(b->GetComportamiento()) : nullptr;
    }
    // Reads the fence's own data, not the switch's, so it shows whether a throw really arrived.
    // The cast is unchecked and valla is dereferenced directly: Carga must have succeeded first.
    bool Electrificada() const {
        return static_cast<ComporVallaElectrificable*>(valla->GetComportamiento())->GetDatos().electrificada != 0;
    }
    // Delivers the use message directly, with the soldier as its argument but no walk or hand
    // action. The message only leaves a request on the switch (PIDE_CAMBIO in the saved record
    // test); the state changes on a following Tick.
    void Usa(const char* nombre) { Bicho(nombre)->RecibeMensaje(CInterruptor::MSG_USADO, soldado); }
    void Evento(const char* codigo) { Guion()->SendEvento(Codigo(codigo)); }
    // Belongs to the mission loaded last; after a reload it has to be looked up again before
    // Electrificada is called.
    CBicho* valla = nullptr;
};

} // namespace

TEST_F(Interruptores, TheSoldierThrowsTheCellarLeverAndTheFenceLosesItsCurrentThenGetsItBack) {
    ASSERT_TRUE(Carga()) << Trazas();
    CBicho* palanca = Bicho("INTERRUPTOR_VALLA");
    CInterruptor* c = Compor("INTERRUPTOR_VALLA");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(palanca->GetTipoObjeto(), TPB_INTERRUPTOR);
    // Compares addresses: the creature must point at the switch's live data, not at a copy that
    // would go stale after a throw.
    EXPECT_EQ(palanca->GetDatosTipo(), &c->GetDatos());
    EXPECT_EQ(c->GetDatos().tipo, CInterruptor::TIPO_PALANCA);
    ASSERT_TRUE(c->GetDatos().encendido);
    EXPECT_TRUE(palanca->IsActivo());
    EXPECT_NE(palanca->GetZonaSeleccion(), nullptr) << "the pointer picks it by its zone";
    ASSERT_TRUE(Electrificada());

    Coloca("SOLDADO_1", 150.0f, 150.0f, 0.0f);
    Tick(2);
    EXPECT_TRUE(GetFuenteManejables()->CanUsarMano(palanca, soldado)) << "the hand offers the lever";
    CObjetivoMano o;
    ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(palanca, soldado, &o)) << "it reads as the hand's target";
    EXPECT_TRUE(o.usarMano && o.usarObjeto);
    trazas.clear();
    ASSERT_EQ(Ordena(V_USA_INTERRUPTOR, palanca), 0);
    // An order makes the soldier act over a number of ticks, hence the wait on a condition instead
    // of the single Tick that is enough after Usa.
    ASSERT_TRUE(TickHasta([&] { return !c->GetDatos().encendido; })) << Trazas();
    EXPECT_FALSE(Electrificada());
    EXPECT_EQ(Cuenta("AUUsarInterruptor: SOLDADO_1 acciona INTERRUPTOR_VALLA"), 1) << Trazas();
    EXPECT_EQ(Cuenta("Valla VALLA_ELECTRICA: sin corriente"), 1) << Trazas();
    EXPECT_EQ(Cuenta("Interruptor INTERRUPTOR_VALLA: se apaga"), 1) << Trazas();
    EXPECT_EQ(Cuenta("Interruptor INTERRUPTOR_VALLA: lanza el evento CORR"), 1) << Trazas();

    trazas.clear();
    // The same message throws either way: the lever is off now, so this one turns it on and sends
    // VOLT where the first throw sent CORR.
    Usa("INTERRUPTOR_VALLA");
    Tick();
    EXPECT_TRUE(c->GetDatos().encendido);
    EXPECT_TRUE(Electrificada());
    EXPECT_EQ(Cuenta("Interruptor INTERRUPTOR_VALLA: lanza el evento VOLT"), 1) << Trazas();
}

TEST_F(Interruptores, EventsThrowTheSwitchOnlyFromTheStateTheirListIsFor) {
    ASSERT_TRUE(Carga(Interruptor("INT_A", ".TIPO_INTERRUPTOR palanca .TBICHOSACTIVABLES ( VALLA_ELECTRICA ) "
                                           ".ENCENDIDO 1 .EVENTOS_ACTIVADORES ( ENCE ) .EVENTOS_DESACTIVADORES ( APAG )")))
        << Trazas();
    CInterruptor* a = Compor("INT_A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetDatos().tipo, CInterruptor::TIPO_PALANCA) << "the type is read in any case";
    // The rows run in order on one switch, each starting from the state the last one left. The
    // second APAG matters most: a switch that merely toggled on its events would come back on
    // there, while the row expects it to stay off.
    struct Caso {
        const char* evento;
        bool encendidoDespues, electrificadaDespues;
    } casos[] = {
        {"ENCE", true, true},   // on already: the activating list does nothing
        {"OTRO", true, true},   // an event of neither list
        {"APAG", false, false}, // thrown: the fence loses its current
        {"APAG", false, false}, // off already
        {"ENCE", true, true},   // thrown back
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.evento);
        Evento(k.evento);
        Tick();
        EXPECT_EQ(a->GetDatos().encendido != 0, k.encendidoDespues);
        EXPECT_EQ(Electrificada(), k.electrificadaDespues);
    }
}

TEST_F(Interruptores, ASiblingFollowsWithoutActingAndAThrowThatReachesNothingChangesNothing) {
    // A and B name each other, and both list the fence, so an extra action or an echo between them
    // would show. C names A but A does not name C, and C lists nothing to act on. C has no
    // .ENCENDIDO either and starts off.
    ASSERT_TRUE(Carga(Interruptor("INT_A", ".TBICHOSACTIVABLES ( VALLA_ELECTRICA ) .ENCENDIDO 1 .TOKENS_HERMANOS ( INT_B )"
                                           " .POSCAMARA [ .ESC EXTERIOR .XYZ ( 450 200 0 ) ] .ANGGIRO 90 .NIVELZOOM 2"
                                           " .TIEMPOVISUALIZACIONLARGO 1") +
                      Interruptor("INT_B", ".TBICHOSACTIVABLES ( VALLA_ELECTRICA ) .ENCENDIDO 1 .TOKENS_HERMANOS ( INT_A )"
                                           " .EVENTO_AL_DESACTIVARSE BAPA") +
                      Interruptor("INT_C", ".TOKENS_HERMANOS ( INT_A )")))
        << Trazas();
    CInterruptor* a = Compor("INT_A");
    CInterruptor* b = Compor("INT_B");
    CInterruptor* c = Compor("INT_C");
    ASSERT_TRUE(a && b && c);
    // B and C have no preset of their own and take A's.
    for (const CInterruptor* x : {b, c}) {
        EXPECT_TRUE(x->GetDatos().peticiones & CInterruptor::TIENE_CAMARA);
        EXPECT_NE(x->GetDatos().sectorCamara, nullptr);
        EXPECT_FLOAT_EQ(x->GetDatos().posCamara[0], 450.0f);
        EXPECT_EQ(x->GetDatos().giroCamara, a->GetDatos().giroCamara);
        EXPECT_FLOAT_EQ(x->GetDatos().zoom, 2.0f);
        EXPECT_EQ(x->GetDatos().visualizacionLarga, 1);
    }
    // Keeps the turn comparison above from passing emptily: if .ANGGIRO 90 were read as 0, all
    // three switches would still agree.
    EXPECT_NE(a->GetDatos().giroCamara, 0);

    // C has siblings but nothing it acts on: used, it stays where it was.
    trazas.clear();
    Usa("INT_C");
    Tick();
    EXPECT_FALSE(c->GetDatos().encendido);
    EXPECT_EQ(Cuenta("Interruptor INT_C: no alcanza nada, sigue como estaba"), 1) << Trazas();

    // A goes off and cuts the current; B follows on the next tick without telling the fence again.
    trazas.clear();
    Usa("INT_A");
    Tick();
    EXPECT_FALSE(a->GetDatos().encendido);
    EXPECT_FALSE(Electrificada());
    Tick();
    EXPECT_FALSE(b->GetDatos().encendido);
    // The count spans both ticks since the traces were cleared: one line from A's throw, and none
    // from B although the fence is in its list too.
    EXPECT_EQ(Cuenta("Valla VALLA_ELECTRICA: sin corriente"), 1) << Trazas();
    // Following skips B's creatures but not its own event, which is still sent once.
    EXPECT_EQ(Cuenta("Interruptor INT_B: lanza el evento BAPA"), 1) << Trazas();
    // B following does not bounce back to A.
    Tick(2);
    EXPECT_FALSE(a->GetDatos().encendido);
}

TEST_F(Interruptores, ASwitchNamingWhatTheMissionLacksIsRefusedNamingEach) {
    // Each list is tested for a missing name, and two of them also hold one that exists:
    // VALLA_ELECTRICA and CABLE_CAMPO must stay out of the refusal line.
    ASSERT_TRUE(Carga(Interruptor("INT_MAL", ".TOKENS_HERMANOS ( NO_HAY ) .TBICHOSACTIVABLES ( VALLA_ELECTRICA FALTA )"
                                             " .TCABLESACTIVABLES ( CABLE_CAMPO CABLE_FALTA ) .ENCENDIDO 1")))
        << Trazas();
    CInterruptor* m = Compor("INT_MAL");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->IsRechazado());
    EXPECT_EQ(Cuenta("Interruptor INT_MAL: rechazado, la mision no tiene NO_HAY, FALTA, CABLE_FALTA"), 1) << Trazas();
    // Counts switches, not names: three missing names in one switch add 1.
    EXPECT_EQ(GetInformeCargaMapa().interruptoresRechazados, 1);
    EXPECT_EQ(Bicho("INT_MAL")->GetTipoObjeto(), TPB_NULO) << "the hand offers it no more";
    Usa("INT_MAL");
    Tick(2);
    // The switch starts on and did find the fence, so an accepted one would have cut the current
    // here.
    EXPECT_TRUE(Electrificada()) << "a refused switch touches none of what it did find";
}

TEST_F(Interruptores, ACableTheWorldLetGoIsNeverTouched) {
    ASSERT_TRUE(Carga(Interruptor("INT_CABLE", ".TCABLESACTIVABLES ( CABLE_CAMPO ) .ENCENDIDO 1"))) << Trazas();
    CInterruptor* c = Compor("INT_CABLE");
    ASSERT_TRUE(c && !c->IsRechazado()) << Trazas();
    CCable* cable = FindCable("CABLE_CAMPO");
    ASSERT_NE(cable, nullptr);
    // The world lets the cable go: thrown, the switch finds nothing and stays.
    QuitaCable(cable);
    trazas.clear();
    Usa("INT_CABLE");
    Tick();
    // The cable object outlives its removal and is registered again before the checks, as the
    // second throw below needs to find it.
    RegistraCable(cable);
    EXPECT_TRUE(c->GetDatos().encendido);
    EXPECT_FALSE(cable->IsElectrificado());
    EXPECT_EQ(Cuenta("Interruptor INT_CABLE: no alcanza nada, sigue como estaba"), 1) << Trazas();
    // Back in the world, the cable is acted on.
    Usa("INT_CABLE");
    Tick();
    // With its cable in reach again, the same message that changed nothing before now takes the
    // switch from on to off.
    EXPECT_FALSE(c->GetDatos().encendido);
}

TEST_F(Interruptores, TheTypeNamesReadInAnyCase) {
    // Unknown, empty and null names all give 0, the same value as NULO, so the result alone does
    // not tell a bad name from a real NULO.
    const struct {
        const char* nombre;
        int32_t tipo;
    } casos[] = {{"NULO", 0}, {"rueda", 1}, {"Palanca", 2}, {"GENERICO", 4}, {"BOTON", 0}, {"", 0}, {nullptr, 0}};
    for (const auto& k : casos)
        EXPECT_EQ(CInterruptor::GetTipoInterruptor(k.nombre), k.tipo) << (k.nombre ? k.nombre : "null");
}

TEST_F(Interruptores, TheSavedRecordRoundTripsAndEveryCutFails) {
    // Puts at least one entry in each list, so that the record has no empty list and the counts
    // read back below can be checked against 1.
    ASSERT_TRUE(Carga(Interruptor("INT_A", ".TBICHOSACTIVABLES ( VALLA_ELECTRICA ) .TCABLESACTIVABLES ( CABLE_CAMPO )"
                                           " .TOKENS_HERMANOS ( INTERRUPTOR_VALLA ) .TBICHOSELECTRIFICADOS ( SOLDADO_2 )"
                                           " .EVENTOS_ACTIVADORES ( ENCE UNO ) .EVENTOS_DESACTIVADORES ( APAG )"
                                           " .EVENTO_AL_ACTIVARSE SIEN .POSCAMARA [ .ESC EXTERIOR .XYZ ( 450 200 0 ) ]")))
        << Trazas();
    CInterruptor* c = Compor("INT_A");
    ASSERT_TRUE(c && !c->IsRechazado()) << Trazas();
    // No Tick follows on purpose: the throw must still be pending when the record is written.
    Usa("INT_A");
    CFlujoPrueba escrito;
    ASSERT_EQ(c->Serialize(1, &escrito), 0);
    const std::vector<uint8_t>& datos = escrito.Datos();
    {
        CInterruptor leido;
        CFlujoPrueba lectura(datos);
        ASSERT_EQ(leido.Serialize(0, &lectura), 0);
        // Nothing may be left over: a reader that stopped early would put whatever follows the
        // record out of step.
        EXPECT_EQ(lectura.Quedan(), 0u);
        EXPECT_EQ(leido.GetNumActivables(), 1u);
        EXPECT_EQ(leido.GetNumCables(), 1u);
        EXPECT_EQ(leido.GetNumHermanos(), 1u);
        EXPECT_EQ(leido.GetNumElectrificados(), 1u);
        EXPECT_EQ(leido.GetDatos().sectorCamara, c->GetDatos().sectorCamara) << "the sector is found again";
        EXPECT_TRUE(leido.GetDatos().peticiones & CInterruptor::PIDE_CAMBIO) << "a pending throw is kept";
        // Writing the loaded switch again and comparing bytes also covers what the getters above
        // do not show, such as the event lists.
        CFlujoPrueba reescrito;
        ASSERT_EQ(leido.Serialize(1, &reescrito), 0);
        EXPECT_EQ(reescrito.Datos(), datos);
        leido.ResetBicho();
    }
    // Tries lengths from 0, an empty stream, up to one byte short of the whole; the full length is
    // left out because it must load. Each cut gets a fresh switch, so IsCargado cannot be left
    // over from an earlier one.
    for (size_t n = 0; n < datos.size(); ++n) {
        CInterruptor corto;
        CFlujoPrueba lectura(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corto.Serialize(0, &lectura), 0) << "cut at " << n;
        EXPECT_FALSE(corto.IsCargado());
    }
    CompruebaSemillaFuzz("fuzz_objetos_mapa", "interruptor_grabado", {13, 0}, datos);
}

TEST_F(Interruptores, AGameSavedAfterTheLeverWasThrownReloadsAlike) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(Carga()) << Trazas();
    Usa("INTERRUPTOR_VALLA");
    Tick();
    // The mission's data starts the lever on, so only a state that came from the save can leave
    // the fence dead after the reload.
    ASSERT_FALSE(Electrificada());
    CompruebaRecargaIgual();
    // The reload replaces the creatures, so the fence and the lever are looked up by name again
    // instead of using earlier pointers.
    valla = Bicho("VALLA_ELECTRICA");
    EXPECT_FALSE(Electrificada());
    CBicho* palanca = Bicho("INTERRUPTOR_VALLA");
    EXPECT_EQ(palanca->GetTipoObjeto(), TPB_INTERRUPTOR);
    // This link is an address inside the reloaded switch, so it has to be set anew on loading and
    // cannot simply come back from the saved bytes.
    EXPECT_EQ(palanca->GetDatosTipo(), &Compor("INTERRUPTOR_VALLA")->GetDatos());
    EXPECT_TRUE(GetFuenteManejables()->CanUsarMano(palanca, soldado)) << "the hand still offers the lever";
    // The reloaded lever still works: thrown back, the current returns.
    Usa("INTERRUPTOR_VALLA");
    Tick();
    EXPECT_TRUE(Electrificada());
}
