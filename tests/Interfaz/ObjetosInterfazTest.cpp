// The item tools on the demo: the throwing tools (bottle and dog food, plain and drugged), the trap, the
// limpet mine, the medkit and the examine tool, each held by its applicability, its cursor and the
// order a click sends; and the registry slots that hold them.
#include "InterfazDemo.h"

#include "Interfaz/Mando/CAccionInterfazDisparoVehiculo.h"
#include "Interfaz/Mando/CAccionInterfazEscalar.h"
#include "Interfaz/Mando/CAccionInterfazViajeCamara.h"
#include "Interfaz/Mando/CAccionInterfazAgua.h"
#include "Interfaz/Mando/CAccionInterfazArma.h"
#include "Interfaz/Mando/CAccionInterfazDisparos.h"
#include "Interfaz/Mando/CAccionInterfazEspia.h"
#include "Interfaz/Mando/CAccionInterfazGanzua.h"
#include "Interfaz/Mando/CAccionInterfazAmordazar.h"
#include "Interfaz/Mando/CAccionInterfazGolpear.h"
#include "Interfaz/Mando/CAccionInterfazInsignia.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/AccionesUsuario/AUCoger.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Red/CPropietariosRed.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Interfaz/Mando/CAccionInterfazCuerda.h"
#include "Interfaz/Mando/CAccionInterfazCuidados.h"
#include "Interfaz/Mando/CAccionInterfazPegarse.h"
#include "Interfaz/Mando/CAccionInterfazObjetos.h"
#include "Interfaz/Mando/CAccionInterfazSalirVentana.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

namespace prueba {

// Loads the demo mission with the item tools registered, selects SOLDADO_1 with a click and keeps
// his controller and a pick of open ground. A test normally puts a tool in his hand by slot number
// and sets up the flags, object kinds or sector medium the case needs. It then either asks the
// tool directly (applicability, cursor) or feeds a mouse event and reads the orders that arrive in
// cola. Entities, sectors and tools belong to the mission and the registry, so several tests put
// back the words they change.
class ObjetosInterfaz : public InterfazDemo {
protected:
    // The asserts are fatal, and Google Test skips the body of a test whose SetUp failed fatally.
    // The tests can therefore use soldado, controlador and suelo.sector without checking them for
    // null.
    void SetUp() override {
        InterfazDemo::SetUp();
        ASSERT_EQ(RegisterItemsSimples(), 0);
        ASSERT_TRUE(Carga());
        mision.Tick(true);
        soldado = Bicho("SOLDADO_1");
        ASSERT_NE(soldado, nullptr);
        // This floor point is the default target of the whole suite. Its sector must exist because
        // tests compare an order's sector with it and overwrite its medium to turn the ground into
        // water.
        suelo = PickMundo(120.0f, 60.0f);
        ASSERT_NE(suelo.sector, nullptr);
        SeleccionaConClic(soldado);
        controlador = interfaz->FindControlador(soldado);
        ASSERT_NE(controlador, nullptr);
    }
    // The tool in the slot becomes the soldier's current tool, as its item button makes it.
    CAccionInterfaz* Toma(int32_t slot) {
        // The tool returned comes from the registry, not from the controller. Both give the same
        // object, so a test can question the returned pointer while mouse events reach the tool
        // through the controller. Call this again before an event that follows a button 2 release,
        // since a release may have taken the tool out of the hand.
        controlador->SetHerramienta(slot);
        return GetHerramientaInterfaz(slot);
    }
    // The soldier's grenade stands in for the object a tool needs.
    void LlevaObjeto(int32_t tipo) { Bicho("GRANADA_2")->SetTipoObjeto(tipo, nullptr); }
    // Only the entity changes. The world point and the sector stay those of the open ground, not
    // those of the place where the entity stands. A tool that refuses the entity can therefore
    // still find valid floor behind it, and several tests rely on that to tell a refusal from a
    // fall back to the ground.
    CSeleccionMundo Sobre(CBicho* b) const {
        CSeleccionMundo p = suelo;
        p.bicho = b;
        return p;
    }
    // These two pointers are borrowed from the loaded mission and its interface. The fixture fills
    // them in SetUp and never deletes them.
    CBicho* soldado = nullptr;
    CControladorMochila* controlador = nullptr;
    CSeleccionMundo suelo;
};

// The comparison is on the exact dynamic type, so a class derived from the expected one would fail
// as well. Several slots share one class (6, 7, 8 and 44; 49 and 50), and for those the type alone
// can't tell a swapped pair apart. The mode is checked at the end of this test and the weapon
// parameters in the firearms test.
TEST_F(ObjetosInterfaz, TheRegistryHoldsEachItemToolInItsSlot) {
    const struct {
        int32_t slot;
        // Held by reference because std::type_info can't be copied. The objects that typeid yields
        // live until the program ends, so the reference stays valid.
        const std::type_info& clase;
    } casos[] = {{21, typeid(CAccionInterfazExaminar)},
                 {39, typeid(CAccionInterfazBotiquin)},
                 {59, typeid(CAccionInterfazComidaPerro)},
                 {66, typeid(CAccionInterfazCepo)},
                 {72, typeid(CAccionInterfazBotella)},
                 {82, typeid(CAccionInterfazBotellaNarcotizada)},
                 {83, typeid(CAccionInterfazComidaPerroNarcotizada)},
                 {87, typeid(CAccionInterfazBombaLapa)},
                 {6, typeid(CAccionInterfazArma)},
                 {7, typeid(CAccionInterfazArma)},
                 {8, typeid(CAccionInterfazArma)},
                 {62, typeid(CAccionInterfazTabaco)},
                 {70, typeid(CAccionInterfazSenuelo)},
                 {76, typeid(CAccionInterfazCuchilloLanzable)},
                 {86, typeid(CAccionInterfazCuerda)},
                 {58, typeid(CAccionInterfazPegarseABicho)},
                 {44, typeid(CAccionInterfazArma)},
                 {52, typeid(CAccionInterfazJeringuilla)},
                 {25, typeid(CAccionInterfazDetector)},
                 {15, typeid(CAccionInterfazNadarAPunto)},
                 {19, typeid(CAccionInterfazSumergido)},
                 {74, typeid(CAccionInterfazNadar)},
                 {3, typeid(CAccionInterfazBucear)},
                 {37, typeid(CAccionInterfazDisparoArma)},
                 {49, typeid(CAccionInterfazGanzua)},
                 {50, typeid(CAccionInterfazGanzua)},
                 {61, typeid(CAccionInterfazArpon)},
                 {67, typeid(CAccionInterfazEspiaMirar)},
                 {68, typeid(CAccionInterfazEspiaIrA)},
                 {85, typeid(CAccionInterfazMetralletaPosicion)},
                 {28, typeid(CAccionInterfazDisparoVentana)},
                 {55, typeid(CAccionInterfazSalirVentana)},
                 {17, typeid(CAccionInterfazInsignia)},
                 {69, typeid(CAccionInterfazInterrogar)},
                 {10, typeid(CAccionInterfazViajeCamara)},
                 {13, typeid(CAccionInterfazDisparoVehiculo)},
                 {64, typeid(CAccionInterfazEscalaEnrollable)},
                 {84, typeid(CAccionInterfazEscalaSabanas)}};
    for (const auto& c : casos) {
        CAccionInterfaz* h = GetHerramientaInterfaz(c.slot);
        // This has to stay fatal and come first: typeid on a dereferenced null pointer throws
        // std::bad_typeid, which would hide the slot number that the message prints.
        ASSERT_NE(h, nullptr) << c.slot;
        EXPECT_EQ(typeid(*h), c.clase) << c.slot;
    }
    // An unfilled slot gives null, not some default tool, so code that looks a tool up by an
    // item's slot has to be ready for null.
    EXPECT_EQ(GetHerramientaInterfaz(23), nullptr) << "the repair item names an empty slot";
    EXPECT_EQ(GetHerramientaInterfaz(60), nullptr) << "so does the fish food";
    // The lock pick and the key are one class told apart by its mode: slot 49 is mode 0, the pick,
    // and slot 50 is mode 1, the key.
    EXPECT_EQ(static_cast<CAccionInterfazGanzua*>(GetHerramientaInterfaz(49))->GetModo(), 0);
    EXPECT_EQ(static_cast<CAccionInterfazGanzua*>(GetHerramientaInterfaz(50))->GetModo(), 1);
}

// Each row goes from not carrying the object to carrying it, so the change of cursor can only come
// from the object. The clicks follow once it is carried, which means an empty queue after the
// double click is due to the kind of click and not to a missing object.
TEST_F(ObjetosInterfaz, ThrowingToolsNeedTheirObjectAndTakeOnlyASinglePress) {
    const struct {
        // The last two are the cursor numbers for a throw that is possible and one that is not.
        // Their order is not the same in all rows: the bottle has 45 for yes and 44 for no, while
        // the dog food has 126 for yes and 127 for no.
        int32_t slot, tipo, verbo, si, no;
    } casos[] = {
        {72, TPB_BOTELLA, V_PON_BOTELLA_EN_POSICION, 45, 44},
        {82, TPB_BOTELLA_NARCOTIZADA, V_PON_BOTELLA_NARCOTIZADA_EN_POSICION, 47, 46},
        {59, TPB_COMIDA_PERRO, V_LANZARCOMIDAPERRO, 126, 127},
        {83, TPB_COMIDA_PERRO_NARCOTIZADA, V_LANZARCOMIDAPERRO_NARCOTIZADA, 128, 129},
        {62, TPB_TABACO, V_LANZARTABACO, 134, 135},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.slot);
        CAccionInterfaz* h = Toma(c.slot);
        // Undoes the kind that the previous row gave to this grenade, so that each row starts with
        // nothing of the throwing kinds in it.
        Bicho("GRANADA_2")->SetTipoObjeto(TPB_GRANADA, nullptr);
        EXPECT_EQ(h->GetCursor(&suelo, soldado), c.no) << "nothing to throw";
        LlevaObjeto(c.tipo);
        EXPECT_EQ(h->GetCursor(&suelo, soldado), c.si);
        EXPECT_EQ(h->GetCursor(nullptr, soldado), c.no);
        // Asked while the object is carried, so the refusal is about the target: these tools take
        // a place, never this guard as an entity.
        EXPECT_FALSE(h->IsAplicable(Bicho("CENTINELA"), soldado));
        // Emptied once for both clicks. The double click must leave the queue at zero and the
        // single press must then bring it to exactly one.
        cola.clear();
        Raton(EV_BOTON1_DOBLE, suelo);
        EXPECT_TRUE(cola.empty()) << "a double click throws nothing";
        Raton(EV_BOTON1_ABAJO, suelo);
        ASSERT_EQ(cola.size(), 1u);
        EXPECT_EQ(cola[0].second.Verbo, c.verbo);
        // A point takes three arguments and its sector comes right after them. The target point
        // here starts at 0, so its sector is argument 3; in an order whose point starts at 5 the
        // sector is argument 8.
        EXPECT_EQ(cola[0].second.GetRef<CSector>(3), suelo.sector);
    }
}

TEST_F(ObjetosInterfaz, TheTrapToolTakesDryGroundInsideTheMapAndTheLimpetToolAnEmptyReceptacle) {
    CAccionInterfaz* cepo = Toma(66);
    EXPECT_EQ(cepo->GetCursor(&suelo, soldado), CAccionInterfazCepo::CURSOR_SI);
    // Only the sector is cleared and the coordinates stay good. It is thus the missing sector that
    // makes the tool refuse, as for a click outside the map.
    CSeleccionMundo sinSector = suelo;
    sinSector.sector = nullptr;
    EXPECT_EQ(cepo->GetCursor(&sinSector, soldado), CAccionInterfazCepo::CURSOR_NO);
    EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, sinSector), 0u) << "no place, no order";
    // Unlike the throwing tools, the trap takes a double click, and that click sets Correr in the
    // order. The size check is fatal because back() on an empty queue is undefined behaviour.
    ASSERT_EQ(OrdenesTras(EV_BOTON1_DOBLE, suelo), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_PON_CEPO);
    EXPECT_EQ(cola.back().second.Correr, 1);

    CAccionInterfaz* lapa = Toma(87);
    CBicho* receptaculo = Bicho("CAJA_1");
    // The receptacle keeps this pointer and not a copy: the write to the first element further
    // down changes the tool's answer with no new call to SetTipoObjeto. The array therefore has to
    // outlive the questions asked about the receptacle.
    int32_t datos[2] = {};
    receptaculo->SetTipoObjeto(TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA, datos);
    EXPECT_FALSE(lapa->IsAplicable(receptaculo, soldado)) << "no limpet mine carried";
    // Here the carried object is part of applicability itself. The syringe differs, as it applies
    // to its target even with no syringe carried and only its cursor and its click refuse.
    LlevaObjeto(TPB_BOMBA_LAPA_SUBMARINA);
    EXPECT_TRUE(lapa->IsAplicable(receptaculo, soldado));
    const CSeleccionMundo sobre = Sobre(receptaculo);
    EXPECT_EQ(lapa->GetCursor(&sobre, soldado), CAccionInterfazBombaLapa::CURSOR_SI);
    EXPECT_EQ(lapa->GetCursor(&suelo, soldado), CAccionInterfazBombaLapa::CURSOR_NO);
    EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, suelo), 0u) << "the ground gives no order";
    // The first element tells whether the receptacle is taken: 0 is empty and 1 is mined. The
    // soldier still carries his mine at this point, so the refusal comes from the receptacle
    // alone.
    datos[0] = 1;
    EXPECT_FALSE(lapa->IsAplicable(receptaculo, soldado)) << "already mined";
}

// The decoy obeys the same rule of place as the trap, but is tried with a single press. The cursor
// and the click are checked separately for the pick without a sector, because a tool may show one
// thing and send another, as the rope does on bare ground.
TEST_F(ObjetosInterfaz, TheDecoyGoesDownWhereTheTrapDoesAndEndsWithTheReleaseOfAWalk) {
    CAccionInterfaz* senuelo = Toma(70);
    EXPECT_EQ(senuelo->GetCursor(&suelo, soldado), CAccionInterfazSenuelo::CURSOR_SI);
    CSeleccionMundo sinSector = suelo;
    sinSector.sector = nullptr;
    EXPECT_EQ(senuelo->GetCursor(&sinSector, soldado), CAccionInterfazSenuelo::CURSOR_NO);
    EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, sinSector), 0u);
    ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, suelo), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_PON_SENUELO);
    EXPECT_EQ(cola.back().second.GetRef<CSector>(3), suelo.sector);
    EXPECT_TRUE(GetHerramientaInterfaz(62)->IsFinConBoton2(soldado)) << "the tobacco ends on any release";
}

// The rope strangles an enemy who can be strangled and is up, and walks elsewhere; the throwing knife
// goes only at an enemy it can reach, never at a bare point.
TEST_F(ObjetosInterfaz, TheRopeAndTheThrowingKnifeTakeOnlyTheEnemiesTheyCanReach) {
    CBicho* centinela = Bicho("CENTINELA");
    CBicho* amigo = Bicho("SOLDADO_2");
    CAccionInterfaz* cuerda = Toma(86);
    // Neither the entity's word nor the mask his own behaviour loads offers the strangling.
    centinela->Flags(PALABRA_INTERACCION) &= ~(1u << 16);
    // The mask is kept whole so that its own value comes back whatever bit 16 was. In the entity's
    // flag word the bit is set outright afterwards, which frees the positive checks from what the
    // demo's data says of this guard.
    const uint32_t mascara = GetMascarasBicho(centinela).mascaras[0];
    GetMascarasBicho(centinela).mascaras[0] &= ~(1u << 16);
    EXPECT_FALSE(cuerda->IsAplicable(centinela, soldado)) << "cannot be strangled";
    GetMascarasBicho(centinela).mascaras[0] = mascara;
    centinela->Flags(PALABRA_INTERACCION) |= 1u << 16;
    // The friend gets the same bit as the guard, so his refusal below is a matter of side and not
    // of a missing flag.
    amigo->Flags(PALABRA_INTERACCION) |= 1u << 16;
    EXPECT_TRUE(cuerda->IsAplicable(centinela, soldado));
    EXPECT_FALSE(cuerda->IsAplicable(amigo, soldado)) << "a friend";
    const CSeleccionMundo sobre = Sobre(centinela);
    EXPECT_EQ(cuerda->GetCursor(&sobre, soldado), CAccionInterfazCuerda::CURSOR_SI);
    EXPECT_EQ(cuerda->GetCursor(&suelo, soldado), CAccionInterfazCuerda::CURSOR_NO);
    ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, sobre), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_MATA_CON_CUERDA);
    EXPECT_EQ(cola.back().second.GetRef<CBicho>(0), centinela);
    // The rope's cursor on the ground is its refusal, yet the click still gives an order, a plain
    // walk. A refusing cursor does not by itself mean that nothing is sent.
    ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, suelo), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_VETE_A_PUNTO);
    // Put back two lines below, since the knife's checks use the same guard and need him in
    // action.
    centinela->Flags(11) |= EST_INACTIVO2;
    EXPECT_FALSE(cuerda->IsAplicable(centinela, soldado)) << "a man out of action";
    centinela->Flags(11) &= ~EST_INACTIVO2;

    CAccionInterfaz* cuchillo = Toma(76);
    centinela->Flags(PALABRA_INTERACCION) |= 1u << 2;
    EXPECT_TRUE(cuchillo->IsAplicable(centinela, soldado));
    EXPECT_FALSE(cuchillo->IsAplicable(amigo, soldado));
    // Either cursor is accepted, so the test doesn't fix which of the two this point gets. The
    // firm rule is the next one: whichever is shown, a click on the point sends nothing.
    const int32_t cursor = cuchillo->GetCursor(&suelo, soldado);
    EXPECT_TRUE(cursor == CAccionInterfazCuchilloLanzable::CURSOR_PUNTO ||
                cursor == CAccionInterfazCuchilloLanzable::CURSOR_NO);
    EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, suelo), 0u) << "a point never takes the knife";
    EXPECT_EQ(cuchillo->GetCursor(nullptr, soldado), CAccionInterfazCuchilloLanzable::CURSOR_NO);
}

// The syringe goes at an enemy who can take a dose only while it holds one; the detector disarms what is
// under the cursor and sweeps its way to a bare point.
TEST_F(ObjetosInterfaz, TheSyringeNeedsADoseAndTheDetectorDisarmsOrSweeps) {
    CBicho* centinela = Bicho("CENTINELA");
    centinela->Flags(PALABRA_INTERACCION) |= 1u << 15;
    const CSeleccionMundo sobre = Sobre(centinela);
    CAccionInterfaz* jeringuilla = Toma(52);
    // This passes before any syringe is carried: applicability looks at the target, while the dose
    // is looked at by the cursor and the click. That is why the next checks get a refusing cursor
    // and no order over the same guard.
    EXPECT_TRUE(jeringuilla->IsAplicable(centinela, soldado));
    EXPECT_FALSE(jeringuilla->IsAplicable(Bicho("SOLDADO_2"), soldado));
    EXPECT_EQ(jeringuilla->GetCursor(&sobre, soldado), CAccionInterfazJeringuilla::CURSOR_NO) << "no syringe";
    EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, sobre), 0u);
    // The object holds the address of this variable. Setting it to 0 below empties the syringe at
    // once without calling SetTipoObjeto again, so the variable must live as long as the object is
    // a syringe.
    int32_t dosis = 2;
    Bicho("GRANADA_2")->SetTipoObjeto(TPB_JERINGUILLA, &dosis);
    EXPECT_EQ(jeringuilla->GetCursor(&sobre, soldado), CAccionInterfazJeringuilla::CURSOR_SI);
    ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, sobre), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_USA_JERINGUILLA);
    dosis = 0;
    EXPECT_EQ(jeringuilla->GetCursor(&sobre, soldado), CAccionInterfazJeringuilla::CURSOR_NO) << "empty";
    // An empty syringe still lets the soldier walk. Only the click on an enemy needs a dose.
    ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, suelo), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_VETE_A_PUNTO);
    // Besides taking the syringe away before the detector is tried, this replaces the object's
    // pointer to the local variable with null.
    Bicho("GRANADA_2")->SetTipoObjeto(TPB_GRANADA, nullptr);

    Toma(25);
    // The click sends the disarm order even with a guard under the cursor, for whom the cursor
    // asked at the end is the refusing one. What the detector shows and what its click sends are
    // separate decisions, and each needs its own check.
    ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, sobre), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_DESACTIVA_EXPLOSIVO);
    ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, suelo), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_VETE_A_PUNTO_DETECTANDO);
    EXPECT_EQ(OrdenesTras(EV_BOTON1_DOBLE, suelo), 0u) << "a double click sends nothing";
    EXPECT_EQ(GetHerramientaInterfaz(25)->GetCursor(&sobre, soldado), CAccionInterfazDetector::CURSOR_NO)
        << "a guard is no mine";
}

// The machine gun, the short rifle, the submachine gun and the bazooka aim as the pistol, each with its
// own verbs; control with a release of button 2 turns the unit with the two rifles only.
TEST_F(ObjetosInterfaz, TheOtherFirearmsSendTheirOwnVerbsAndOnlyTheRiflesTurnOnAControlRelease) {
    const struct {
        int32_t slot, tipo, aPosicion;
        bool gira;
    } casos[] = {{6, TPB_METRALLETA, V_DISPARA_METRALLETA_A_POSICION, false},
                 {7, TPB_RIFLECORTO, V_DISPARA_RIFLECORTO_A_POSICION, true},
                 {8, TPB_SUBFUSIL, V_DISPARA_SUBFUSIL_A_POSICION, true},
                 {44, TPB_BAZOOKA, V_DISPARA_BAZOOKA_A_POSICION, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.slot);
        auto* arma = dynamic_cast<CAccionInterfazArma*>(GetHerramientaInterfaz(c.slot));
        ASSERT_NE(arma, nullptr);
        EXPECT_EQ(arma->GetParametros().tipoArma, c.tipo);
        EXPECT_EQ(arma->GetParametros().aPosicion, c.aPosicion);
        Toma(c.slot);
        cola.clear();
        acciones.activas = {ACCION_SELECCIONAR}; // lets the release of button 2 through
        Raton(EV_BOTON2_ARRIBA, suelo, MOD_CONTROL);
        acciones.activas.clear();
        // The size is compared in both cases, so a weapon that must not turn is checked as well:
        // slot 7 has to give one order and slot 6 none. The assert also protects the read of the
        // first element below.
        ASSERT_EQ(cola.size(), c.gira ? 1u : 0u);
        if (c.gira) {
            EXPECT_EQ(cola[0].second.Verbo, V_GIRA_SOBRE_TI_MISMO);
        }
    }
}

// The shadowing tool takes an enemy who is up and about, in the unit's scenario, with free ground at his
// back; a release of button 2 always lets go.
TEST_F(ObjetosInterfaz, TheShadowingToolTakesAnEnemyUpAndAboutAndTheReleaseLetsGo) {
    CAccionInterfaz* pegarse = Toma(58);
    CBicho* centinela = Bicho("CENTINELA");
    const CSeleccionMundo sobre = Sobre(centinela);
    // The whole condition word is saved because the test clears two of its bits and sets one
    // again. The last line writes it back.
    const uint32_t condicion = centinela->GetFlags(1);
    // The mask 0x9 is bits 0 and 3, the two conditions of which one is enough. With both off the
    // tool refuses, and setting bit 0 alone is enough to make it apply.
    centinela->Flags(1) &= ~0x9u;
    EXPECT_FALSE(pegarse->IsAplicable(centinela, soldado)) << "neither on guard nor walking";
    EXPECT_EQ(pegarse->GetCursor(&sobre, soldado), CAccionInterfazPegarseABicho::CURSOR_NO);
    centinela->Flags(1) |= 0x1u;
    EXPECT_TRUE(pegarse->IsAplicable(centinela, soldado));
    EXPECT_FALSE(pegarse->IsAplicable(Bicho("SOLDADO_2"), soldado)) << "a friend";
    EXPECT_EQ(pegarse->GetCursor(&sobre, soldado), CAccionInterfazPegarseABicho::CURSOR_PEGARSE);
    ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, sobre), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_PEGATE_A_BICHO);
    EXPECT_EQ(cola.back().second.GetRef<CBicho>(0), centinela);
    EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, suelo), 0u) << "the ground gives nothing";
    acciones.activas = {ACCION_SELECCIONAR}; // lets the release of button 2 through
    // The release is made over bare ground, where a press has just given nothing. Letting go thus
    // doesn't depend on what is under the cursor.
    ASSERT_EQ(OrdenesTras(EV_BOTON2_ARRIBA, suelo), 1u);
    acciones.activas.clear();
    EXPECT_EQ(cola.back().second.Verbo, V_DESPEGATE_DE_BICHO);
    EXPECT_EQ(controlador->GetSlotHerramienta(), HERRAMIENTA_MANO) << "and the tool lets go";
    // The tool is no longer in the soldier's hand here, but it can still be asked: the answer
    // depends on the tool and the two units, not on what the controller holds.
    centinela->Flags(11) |= EST_INACTIVO2;
    EXPECT_FALSE(pegarse->IsAplicable(centinela, soldado)) << "a man out of action";
    centinela->Flags(11) &= ~EST_INACTIVO2;
    centinela->Flags(1) = condicion;
}

// The tools are taken from the registry and never put in the soldier's hand, because the test only
// asks questions and sends no mouse events.
TEST_F(ObjetosInterfaz, TheMedkitAppliesToAWoundedUnitOfTheSideAndTheExamineToolToWhatOffersItself) {
    CAccionInterfaz* botiquin = GetHerramientaInterfaz(39);
    CBicho* amigo = Bicho("SOLDADO_2");
    CBicho* enemigo = Bicho("CENTINELA");
    EXPECT_FALSE(botiquin->IsAplicable(amigo, soldado)) << "unhurt";
    // Both units are brought to half their life. The enemy is then as wounded as the friend, and
    // the only thing left to refuse him for is his side.
    amigo->SetVida(amigo->GetVidaMaxima() / 2);
    enemigo->SetVida(enemigo->GetVidaMaxima() / 2);
    EXPECT_TRUE(botiquin->IsAplicable(amigo, soldado));
    EXPECT_FALSE(botiquin->IsAplicable(enemigo, soldado)) << "another side";
    EXPECT_TRUE(botiquin->IsParaBichosPropios()) << "a click on a unit of the player's is the tool's";
    const CSeleccionMundo sobreAmigo = Sobre(amigo);
    EXPECT_EQ(botiquin->GetCursor(&sobreAmigo, soldado), CAccionInterfazBotiquin::CURSOR_SI);
    EXPECT_EQ(botiquin->GetCursor(&suelo, soldado), CAccionInterfazBotiquin::CURSOR_NO);

    CAccionInterfaz* examinar = GetHerramientaInterfaz(21);
    CBicho* caja = Bicho("CAJA_1");
    const CSeleccionMundo sobreCaja = Sobre(caja);
    // Clears bits 4 and 5 together, since either one offers the examining: bit 5 as a box, set
    // below, and bit 4 as a person, which the hand-over test uses. With both off the box offers
    // nothing and the cursor is the empty one.
    caja->Flags(PALABRA_INTERACCION) &= ~0x30u;
    EXPECT_FALSE(examinar->IsAplicable(caja, soldado));
    EXPECT_EQ(examinar->GetCursor(&sobreCaja, soldado), CAccionInterfazExaminar::CURSOR_NADA);
    caja->Flags(PALABRA_INTERACCION) |= 0x20u;
    EXPECT_TRUE(examinar->IsAplicable(caja, soldado));
    EXPECT_EQ(examinar->GetCursor(&sobreCaja, soldado), CAccionInterfazExaminar::CURSOR_CAJA);
    EXPECT_FALSE(examinar->IsAplicable(soldado, soldado)) << "never the unit itself";
}

// A network game's hand-over of objects marks every unit of the player handing over while it runs:
// none of them is examined, nor opens its backpack.
TEST_F(ObjetosInterfaz, AUnitUnderTheHandOverMarkIsNeitherExaminedNorOpensItsBackpack) {
    CAccionInterfaz* examinar = GetHerramientaInterfaz(21);
    CBicho* amigo = Bicho("SOLDADO_2");
    // A friend taken as a person, whose inventory the examine tool opens.
    const uint32_t interaccion = amigo->GetFlags(PALABRA_INTERACCION);
    amigo->Flags(PALABRA_INTERACCION) |= 0x10u;
    // Fatal on purpose: if the friend couldn't be examined before the mark, his refusal under the
    // mark would prove nothing.
    ASSERT_TRUE(examinar->IsAplicable(amigo, soldado));
    CPropietariosRed& red = GetPropietariosRed();
    // The marks are set by an entity's index in the world and not by pointer, so both names are
    // resolved to indices once and the same pair is used to set and to clear.
    const int32_t indices[] = {GetMundo()->FindManejablePorNombre("SOLDADO_1"),
                               GetMundo()->FindManejablePorNombre("SOLDADO_2")};
    // Clears both marks however the test ends, because they live in an object reached through a
    // global getter and not in the fixture. On a normal run they are already off by then and the
    // destructor repeats the same calls. The indices are held by pointer, so the array has to be
    // declared before the guard.
    struct Quita {
        CPropietariosRed& r;
        const int32_t* i;
        ~Quita() {
            r.SetBloqueo(i[0], false);
            r.SetBloqueo(i[1], false);
        }
    } quita{red, indices};
    for (int32_t i : indices)
        red.SetBloqueo(i, true);
    EXPECT_FALSE(CSupraInterfaz::IsBichoLibreIntercambio(amigo));
    EXPECT_FALSE(examinar->IsAplicable(amigo, soldado));
    cola.clear();
    interfaz->PulsaItem(0, ITEM_ABREINVENTARIO1);
    // Looks for the verb and doesn't count the orders, so other orders from the item button
    // neither break the check nor satisfy it.
    EXPECT_TRUE(std::none_of(cola.begin(), cola.end(), [](const auto& o) { return o.second.Verbo == V_ABRE_INVENTARIO; }));
    // The same two questions are asked again with the marks off and both must turn positive. This
    // shows that the mark was what stopped them and not some other condition of the units.
    for (int32_t i : indices)
        red.SetBloqueo(i, false);
    EXPECT_TRUE(examinar->IsAplicable(amigo, soldado));
    interfaz->PulsaItem(0, ITEM_ABREINVENTARIO1);
    EXPECT_TRUE(std::any_of(cola.begin(), cola.end(), [](const auto& o) { return o.second.Verbo == V_ABRE_INVENTARIO; }));
    amigo->Flags(PALABRA_INTERACCION) = interaccion;
}

// Swimming: a click on the water swims there, on walkable ground climbs out, and the release stops;
// diving: only the water takes a click, and a release or a double release of button 2 stops the dive.
TEST_F(ObjetosInterfaz, TheSwimAndDiveToolsTakeTheWaterAndStopOnTheRelease) {
    // The copy shares the sector pointer with the ground pick. Changing the medium through one
    // changes it for the other, and so this one pick serves as water and as dry ground.
    CSeleccionMundo agua = suelo;
    const uint8_t medio = suelo.sector->medio;
    // The medium belongs to the mission's sector, so it is put back by a destructor: the fatal
    // assert inside the loop returns early and would skip a plain assignment at the end.
    struct Restaura {
        CSector* s;
        uint8_t m;
        ~Restaura() { s->medio = m; }
    } restaura{suelo.sector, medio};
    const struct {
        int32_t slot, codigo;
        bool enAgua;
        int32_t verbo; // 0: no order
    } casos[] = {
        {15, EV_BOTON1_ABAJO, true, V_NADA_A_PUNTO},    {15, EV_BOTON1_ABAJO, false, V_SAL_DEL_AGUA_EN_PUNTO},
        {15, EV_BOTON2_ARRIBA, true, V_PARA_NADAR},     {19, EV_BOTON1_DOBLE, true, V_BUCEA_A_PUNTO},
        {19, EV_BOTON1_ABAJO, false, 0},                {19, EV_BOTON2_ARRIBA, false, V_PARA_BUCEAR},
        {19, EV_BOTON2_DOBLE, false, V_PARA_BUCEAR},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.slot << " " << c.codigo << " " << c.enAgua);
        suelo.sector->medio = c.enAgua ? uint8_t(MEDIO_AGUA) : medio;
        Toma(c.slot);
        cola.clear();
        // A release or double release of button 2 gets through only while the select action is
        // active. Presses of button 1 need no action, so the list stays empty for them.
        if (c.codigo == EV_BOTON2_ARRIBA || c.codigo == EV_BOTON2_DOBLE) acciones.activas = {ACCION_SELECCIONAR};
        Raton(c.codigo, agua);
        acciones.activas.clear();
        ASSERT_EQ(cola.size(), c.verbo ? 1u : 0u);
        if (!c.verbo) continue;
        EXPECT_EQ(cola[0].second.Verbo, c.verbo);
        // The stop orders name no destination, so only the orders that go somewhere have a sector
        // to compare.
        if (c.codigo != EV_BOTON2_ARRIBA && c.codigo != EV_BOTON2_DOBLE) {
            EXPECT_EQ(cola[0].second.GetRef<CSector>(3), suelo.sector);
        }
    }
    suelo.sector->medio = MEDIO_AGUA;
    // The cursor follows the sector's medium as it is when asked: the same pick gives the water
    // cursor and then, with the medium put back, 0.
    EXPECT_EQ(GetHerramientaInterfaz(15)->GetCursor(&agua, soldado), CAccionInterfazNadarAPunto::CURSOR_AGUA);
    suelo.sector->medio = medio;
    EXPECT_EQ(GetHerramientaInterfaz(15)->GetCursor(&agua, soldado), 0);
    EXPECT_FALSE(GetHerramientaInterfaz(15)->IsFinConBoton2(soldado)) << "the swim tool stays on the release";
}

// The swimmer's and the diver's own tools, by what lies under the cursor. The swimmer's boards a boat on
// the water, passes a door into water, takes a ladder, climbs out onto a facade from its foot (its cursor
// only where that foot is in the water), and otherwise swims as the swim tool. The diver's passes a door
// or window under water, disarms a live sea mine he knows, cuts a wire with his pliers, fixes the limpet
// mine he carries to an empty hull, takes an object, and goes to a point of the bed of his own scenario.
TEST_F(ObjetosInterfaz, TheSwimmersAndTheDiversToolsTakeWhatLiesUnderTheCursor) {
    const uint8_t medio = suelo.sector->medio;
    CBicho* caja = Bicho("CAJA_1");
    CBicho* lancha = Bicho("LANCHA");
    CBicho* puerta = Bicho("PUERTA_SOTANO");
    CBicho* ventana = Bicho("VENTANA_BAJA");
    CBicho* objeto = Bicho("GRANADA_3");
    // The boat's sector is checked along with the entities because the test writes its medium in
    // every row.
    ASSERT_TRUE(lancha && puerta && ventana && objeto && lancha->GetSector());
    auto* datosPuerta = static_cast<CDatosPuertaMapa*>(puerta->GetDatosTipo());
    ASSERT_NE(datosPuerta, nullptr);
    // The unit's ability and state words are reached through the user behaviour. The cast gives
    // null for any other kind of behaviour, so it is checked before use.
    auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    InfoManejable& info = compor->GetInfo();
    const int32_t tipoCaja = caja->GetTipoObjeto();
    const uint8_t medioLancha = lancha->GetSector()->medio;
    const CDatosPuertaMapa puertaAntes = *datosPuerta;
    const uint32_t desplazamientoAntes = info.bloque.flagsDesplazamiento, cogerAntes = info.bloque.flagsCoger,
                   estado2Antes = info.bloque.flagsEstado2;
    // What the soldier's actions publish as he plays: he passes doors and climbs facades that can be
    // climbed, and takes the grenade.
    const uint32_t desplazamiento = desplazamientoAntes | 0x4u | 0x40000u;
    // The mask is replaced and not added to, so what the soldier can take is exactly what the
    // action computes for this grenade.
    info.bloque.flagsCoger = AUCoger::GetMascaraObjeto(objeto);
    // The wall climb's ladder option, in the second status word.
    info.bloque.flagsEstado2 |= 0x1000u;
    // The demo house's front, as the view's pick hands it: the point where a climber hangs on it.
    ASSERT_GT(GetNumFachadasMundo(), 0);
    Fachada frente;
    ASSERT_EQ(frente.SetFachada(GetFachadaMundo(0)), 0);
    const float sobreFachada[3] = {250.0f, 205.0f, 30.0f};
    float pie[3];
    // Brings the point on the wall down to the facade's base and writes it into pie. The climb
    // order is later compared with this point and with the sector found under it.
    GetFachadaMundo(0)->AjustaABase(sobreFachada, pie, true);
    CSector* sectorPie = GetServiciosMundo()->GetSectorBajo(GetFachadaMundo(0)->escenario, pie);
    ASSERT_NE(sectorPie, nullptr);
    const uint8_t medioPie = sectorPie->medio;
    // Runs the function it holds when the scope ends, including when a fatal assert returns in the
    // middle of the table. The lambda captures by reference, so all it uses must be declared above
    // it, to be destroyed only after it has run.
    struct Restaura {
        std::function<void()> f;
        ~Restaura() { f(); }
    } restaura{[&] {
        suelo.sector->medio = medio;
        lancha->GetSector()->medio = medioLancha;
        sectorPie->medio = medioPie;
        *datosPuerta = puertaAntes;
        info.bloque.flagsDesplazamiento = desplazamientoAntes;
        info.bloque.flagsCoger = cogerAntes;
        info.bloque.flagsEstado2 = estado2Antes;
        caja->SetTipoObjeto(tipoCaja, nullptr);
    }};
    // Storage for the data that the box points at while it stands for a hull or a sea mine. It is
    // declared outside the loop and refilled for each row.
    int32_t casco[2] = {};
    CDatosMinaSubmarinaMapa mina;
    CSeleccionMundo otroEscenario = suelo;
    otroEscenario.sector = Bicho("PUERTA_SUBIDA")->GetSector();
    ASSERT_NE(otroEscenario.sector, nullptr);
    CSeleccionMundo fachada = suelo;
    // The pick holds a facade as well as the ground's sector, so the swimmer's tool has to prefer
    // the wall to swimming or climbing out at the point.
    fachada.fachada = &frente;
    std::copy(sobreFachada, sobreFachada + 3, fachada.puntoFachada);
    fachada.sectorFachada = suelo.sector;
    enum Blanco { SUELO, CAJA, LANCHA, PUERTA, VENTANA, OBJETO, OTRO, FACHADA };
    const struct {
        const char* caso;
        int32_t slot;
        Blanco sobre;
        int32_t tipo;      // the box stands for an object of this kind
        bool agua;         // the clicked floor (and the boat's, and the facade's foot) is water
        // One number with a meaning that depends on the target. For the door, 2 makes the
        // swimmer's tool pass through it with cursor 62, while 0 leaves him swimming with cursor
        // 27. For the hull, 1 is already mined, and for the sea mine, 1 gives the unit the
        // know-how.
        int32_t extra;     // the hull's first byte; the door's far sector kind; 1: a known or disarmed mine
        bool lapa;         // the unit carries a limpet mine
        int32_t cursor, verbo; // verbo 0: no order
    } casos[] = {
        {"swimmer, water", HERRAMIENTA_NADAR, SUELO, 0, true, 0, false, 27, V_NADA_A_PUNTO},
        {"swimmer, ground", HERRAMIENTA_NADAR, SUELO, 0, false, 0, false, 0, V_SAL_DEL_AGUA_EN_PUNTO},
        {"swimmer, ladder", HERRAMIENTA_NADAR, CAJA, TPB_ESCALA, true, 0, false, 71, V_USA_ESCALA},
        {"swimmer, sheet ladder", HERRAMIENTA_NADAR, CAJA, TPB_ESCALA_SABANA, true, 0, false, 71, V_USA_ESCALA},
        {"swimmer, a box", HERRAMIENTA_NADAR, CAJA, -1, true, 0, false, 27, V_NADA_A_PUNTO},
        {"swimmer, a boat on the water", HERRAMIENTA_NADAR, LANCHA, 0, true, 0, false, 67, V_MONTA_VEHICULO},
        {"swimmer, a boat ashore", HERRAMIENTA_NADAR, LANCHA, 0, false, 0, false, 0, V_SAL_DEL_AGUA_EN_PUNTO},
        {"swimmer, a door into water", HERRAMIENTA_NADAR, PUERTA, 0, true, 2, false, 62, V_USA_TRANSFER_ACUATICO},
        {"swimmer, a door onto dry land", HERRAMIENTA_NADAR, PUERTA, 0, true, 0, false, 27, V_NADA_A_PUNTO},
        {"swimmer, a facade from the water", HERRAMIENTA_NADAR, FACHADA, 0, true, 0, false, 26,
         V_TREPA_PARED_DESDE_AGUA},
        {"swimmer, a facade whose foot is dry", HERRAMIENTA_NADAR, FACHADA, 0, false, 0, false, 0,
         V_TREPA_PARED_DESDE_AGUA},
        {"diver, empty hull", HERRAMIENTA_BUCEAR, CAJA, TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA, true, 0, true, 181,
         V_PON_BOMBA_LAPA_SUBMARINA},
        {"diver, mined hull", HERRAMIENTA_BUCEAR, CAJA, TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA, true, 1, true, 182, 0},
        {"diver, hull, no mine", HERRAMIENTA_BUCEAR, CAJA, TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA, true, 0, false, 1, 0},
        {"diver, a live sea mine he knows", HERRAMIENTA_BUCEAR, CAJA, TPB_MINA_SUBMARINA, true, 1, false, 12,
         V_DESACTIVA_MINA_MARINA},
        {"diver, a sea mine he does not know", HERRAMIENTA_BUCEAR, CAJA, TPB_MINA_SUBMARINA, true, 0, false, 1, 0},
        {"diver, a door", HERRAMIENTA_BUCEAR, PUERTA, 0, true, 0, false, 60, V_USA_TRANSFER_SUMERGIDO},
        {"diver, a window", HERRAMIENTA_BUCEAR, VENTANA, 0, true, 0, false, 1, V_USA_TRANSFER_SUMERGIDO},
        {"diver, an object", HERRAMIENTA_BUCEAR, OBJETO, 0, true, 0, false, 16, V_COGE_BICHO},
        {"diver, the bed", HERRAMIENTA_BUCEAR, SUELO, 0, true, 0, false, 1, V_VETE_A_PUNTO},
        {"diver, another scenario", HERRAMIENTA_BUCEAR, OTRO, 0, true, 0, false, 1, 0},
    };
    // Every piece of state a row depends on is written anew at the top of the loop, so rows can be
    // added, removed or reordered without one leaking into the next.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        suelo.sector->medio = c.agua ? uint8_t(MEDIO_AGUA) : medio;
        // Land is forced here instead of putting back the boat's own medium, so the row with the
        // boat ashore holds whatever lies under the boat in the demo.
        lancha->GetSector()->medio = c.agua ? uint8_t(MEDIO_AGUA) : uint8_t(MEDIO_TIERRA);
        sectorPie->medio = c.agua ? uint8_t(MEDIO_AGUA) : medioPie;
        // This value is written to the door and to the hull in every row, whatever the target.
        // That does no harm because a row picks one target only.
        datosPuerta->tipoSectorDestino = c.extra;
        casco[0] = c.extra;
        mina.desactivada = 0;
        // The sea mine's know-how is the unit's ability bit 17.
        info.bloque.flagsDesplazamiento =
            c.tipo == TPB_MINA_SUBMARINA && c.extra ? desplazamiento | (1u << 17) : desplazamiento & ~(1u << 17);
        void* datos = c.tipo == TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA ? static_cast<void*>(casco)
                      : c.tipo == TPB_MINA_SUBMARINA                  ? static_cast<void*>(&mina)
                                                                      : nullptr;
        // A kind of 0 or -1 leaves the box as its own kind with no data. Both values appear in the
        // table, which is why the test is for a positive number.
        caja->SetTipoObjeto(c.tipo > 0 ? c.tipo : tipoCaja, datos);
        Bicho("GRANADA_2")->SetTipoObjeto(c.lapa ? TPB_BOMBA_LAPA_SUBMARINA : TPB_GRANADA, nullptr);
        // Stays null for the floor, the other scenario and the facade. The null then selects the
        // right pick below and skips the check of the order's entity.
        CBicho* blanco = c.sobre == CAJA      ? caja
                         : c.sobre == LANCHA  ? lancha
                         : c.sobre == PUERTA  ? puerta
                         : c.sobre == VENTANA ? ventana
                         : c.sobre == OBJETO  ? objeto
                                              : nullptr;
        const CSeleccionMundo pick = c.sobre == OTRO ? otroEscenario : c.sobre == FACHADA ? fachada
                                     : blanco                      ? Sobre(blanco)
                                                                   : suelo;
        CAccionInterfaz* h = Toma(c.slot);
        // The cursor and the order are independent columns. The facade with a dry foot shows
        // cursor 0 and still sends the climb, while the point in another scenario shows cursor 1
        // and sends nothing.
        EXPECT_EQ(h->GetCursor(&pick, soldado), c.cursor);
        cola.clear();
        Raton(EV_BOTON1_ABAJO, pick);
        ASSERT_EQ(cola.size(), c.verbo ? 1u : 0u);
        if (!c.verbo) continue;
        const COrdenBicho& orden = cola[0].second;
        EXPECT_EQ(orden.Verbo, c.verbo);
        // An entity under the cursor doesn't always end up in the order. With the boat ashore the
        // swimmer climbs out at the point instead, and that order's first arguments are
        // coordinates, so there is no entity to compare.
        if (blanco && orden.Verbo != V_NADA_A_PUNTO && orden.Verbo != V_SAL_DEL_AGUA_EN_PUNTO) {
            EXPECT_EQ(orden.GetRef<CBicho>(0), blanco);
        }
        if (orden.Verbo == V_TREPA_PARED_DESDE_AGUA) {
            // The climb holds the facade at argument 0, the sector of the top at 4, the foot's
            // point from 5 and the foot's sector at 8. The foot must match the base point computed
            // at the start of the test, not the ground point of the pick.
            EXPECT_EQ(orden.GetRef<CInfoFachada>(0), GetFachadaMundo(0));
            EXPECT_EQ(orden.GetRef<CSector>(4), nullptr) << "the top stays empty";
            EXPECT_EQ(orden.GetRef<CSector>(8), sectorPie);
            EXPECT_FLOAT_EQ(orden.GetPunto(5).x, pie[0]);
            EXPECT_FLOAT_EQ(orden.GetPunto(5).y, pie[1]);
        }
    }
    // The controller's event on an entity gives the click's order, and nothing for one the tool refuses.
    suelo.sector->medio = MEDIO_AGUA;
    // The boat must be on water for the swimmer to board it. It is set here explicitly so that the
    // events below don't depend on the last row of the table.
    lancha->GetSector()->medio = MEDIO_AGUA;
    // The same entities are given to both tools and the answers swap: the boat is only the
    // swimmer's and the grenade only the diver's. An event on an entity has no floor behind it, so
    // a refusal sends nothing, where a click on the plain box made the swimmer swim to the point.
    const struct {
        int32_t slot;
        CBicho* objetivo;
        int32_t verbo;
    } eventos[] = {{HERRAMIENTA_NADAR, lancha, V_MONTA_VEHICULO}, {HERRAMIENTA_NADAR, objeto, 0},
                   {HERRAMIENTA_BUCEAR, ventana, V_USA_TRANSFER_SUMERGIDO}, {HERRAMIENTA_BUCEAR, objeto, V_COGE_BICHO},
                   {HERRAMIENTA_BUCEAR, lancha, 0}};
    for (const auto& e : eventos) {
        SCOPED_TRACE(e.objetivo->GetNombre());
        CEventoEntrada evento;
        AccionInterfaz::SetBichoEvento(&evento, e.objetivo);
        cola.clear();
        // The event goes straight to the registry's tool, past the mouse and the controller. The
        // tool therefore doesn't have to be in the soldier's hand.
        GetHerramientaInterfaz(e.slot)->OnEventoInterfaz(evento, soldado);
        ASSERT_EQ(cola.size(), e.verbo ? 1u : 0u);
        if (e.verbo) {
            EXPECT_EQ(cola[0].second.Verbo, e.verbo);
        }
    }
    Toma(HERRAMIENTA_BUCEAR);
    cola.clear();
    acciones.activas = {ACCION_SELECCIONAR};
    Raton(EV_BOTON2_ARRIBA, suelo);
    acciones.activas.clear();
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].second.Verbo, V_DEJA_DE_IR) << "the diver's release stops him";
}

// The sheet ladder's tool takes any window with a window record (the world decides at the drop whether
// the sheets hang there) and a wall border under the cursor; the controller's event on a window lets
// them out there.
TEST_F(ObjetosInterfaz, TheSheetLadderToolTakesAWindowWithItsRecordOrAWallsBorder) {
    CBicho* ventana = Bicho("VENTANA_BAJA");
    CBicho* caja = Bicho("CAJA_1");
    ASSERT_TRUE(ventana && caja);
    // A floor border a ladder may hang on: one with a passable point across.
    CSeleccionMundo borde = suelo;
    CEscenario* escenario = suelo.sector->escenario;
    // Searches the sectors in order and stops both loops at the first border that the tools' own
    // check accepts, so the test doesn't depend on a fixed border of the demo. A missing sector
    // ends the inner loop before its border count is read.
    for (uint32_t n = 0; !borde.objeto && n < escenario->GetNumSectores(); ++n) {
        CSector* s = escenario->GetSectorPorNumero(n);
        for (int32_t i = 0; s && !borde.objeto && i < int32_t(s->numBordes); ++i) {
            CSeleccionMundo p = suelo;
            p.sector = s;
            p.objeto = s->GetBorde(i);
            if (!p.objeto || !p.objeto->v0 || !p.objeto->v1) continue;
            // The pick is moved to the middle of the border, since the check works on the whole
            // pick. A border from (0, 0) to (40, 20) would be tried at (20, 10).
            p.mundo[0] = (p.objeto->v0->x + p.objeto->v1->x) / 2;
            p.mundo[1] = (p.objeto->v0->y + p.objeto->v1->y) / 2;
            if (AccionInterfaz::GetBordePick(p, false)) borde = p;
        }
    }
    ASSERT_NE(borde.objeto, nullptr);
    // Clears both the border and the sector. The row with the box starts from this pick and not
    // from Sobre, which would bring in the ground's sector and anything under the ground pick.
    CSeleccionMundo lejos = suelo;
    lejos.objeto = nullptr;
    lejos.sector = nullptr;
    const struct {
        const char* caso;
        CSeleccionMundo pick;
        int32_t cursor, verbo;
    } casos[] = {
        {"a window", Sobre(ventana), 175, V_SACA_ESCALA_SABANA_POR_VENTANA},
        {"a wall's border", borde, 175, V_DEJA_ESCALA_SABANA},
        {"a box on no border", [&] { CSeleccionMundo p = lejos; p.bicho = caja; return p; }(), 176, 0},
        {"nothing", lejos, 176, 0},
    };
    CAccionInterfaz* h = Toma(HERRAMIENTA_ESCALA_SABANAS);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(h->GetCursor(&c.pick, soldado), c.cursor);
        cola.clear();
        // A double click is used for all rows, so the refusals are tried with it too and each
        // accepted order can be checked for running.
        Raton(EV_BOTON1_DOBLE, c.pick);
        ASSERT_EQ(cola.size(), c.verbo ? 1u : 0u);
        if (!c.verbo) continue;
        EXPECT_EQ(cola[0].second.Verbo, c.verbo);
        EXPECT_EQ(cola[0].second.Correr, 1) << "a double click runs";
        if (c.verbo == V_SACA_ESCALA_SABANA_POR_VENTANA) {
            EXPECT_EQ(cola[0].second.GetRef<CBicho>(0), ventana);
        }
        if (c.verbo == V_DEJA_ESCALA_SABANA) {
            // This order starts with the border, followed by the point in arguments 1 to 3, which
            // puts the sector at 4. The border only has to be there, while the sector must be the
            // one found by the search.
            EXPECT_NE(cola[0].second.GetRef<CBordeSector>(0), nullptr);
            EXPECT_EQ(cola[0].second.GetRef<CSector>(4), borde.sector);
        }
    }
    EXPECT_EQ(h->GetCursor(nullptr, soldado), 176);
    // The same event gives one order for the window and none for the box, which has no window
    // record and no border to fall back on.
    for (CBicho* b : {ventana, caja}) {
        CEventoEntrada evento;
        AccionInterfaz::SetBichoEvento(&evento, b);
        cola.clear();
        h->OnEventoInterfaz(evento, soldado);
        ASSERT_EQ(cola.size(), b == ventana ? 1u : 0u) << b->GetNombre();
        if (b == ventana) {
            EXPECT_EQ(cola[0].second.Verbo, V_SACA_ESCALA_SABANA_POR_VENTANA);
        }
    }
    EXPECT_TRUE(h->IsFinConBoton2(soldado));
}

// The lock pick forces a locked box and the key never applies to one: its click walks to the point.
TEST_F(ObjetosInterfaz, TheLockPickForcesALockedBoxAndTheKeyWalksPastIt) {
    CBicho* caja = Bicho("CAJA_1");
    auto* datos = static_cast<CDatosCajaMapa*>(caja->GetDatosTipo());
    ASSERT_NE(datos, nullptr);
    // The lock lives in the box's mission data, which the test writes directly. The value is kept
    // here and put back at the end.
    const uint8_t cerrada = datos->cerrada;
    const CSeleccionMundo sobre = Sobre(caja);
    CAccionInterfaz* ganzua = Toma(49);
    datos->cerrada = 0;
    // For the pick an open box is as good as no target: the refusal depends on the lock and not on
    // the kind of entity.
    EXPECT_EQ(ganzua->GetCursor(&sobre, soldado), CAccionInterfazGanzua::CURSOR_GANZUA_NO) << "open box";
    datos->cerrada = 1;
    EXPECT_EQ(ganzua->GetCursor(&sobre, soldado), CAccionInterfazGanzua::CURSOR_GANZUA_SI);
    ASSERT_EQ(OrdenesTras(EV_BOTON1_DOBLE, sobre), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_FUERZA_CAJA);
    EXPECT_EQ(cola.back().second.GetRef<CBicho>(0), caja);
    EXPECT_EQ(cola.back().second.Correr, 1);
    // The box is still locked here, so the difference lies in the tool's mode alone. The key shows
    // its refusing cursor and its click gives a walk without running, as it was a single press.
    CAccionInterfaz* llave = Toma(50);
    EXPECT_EQ(llave->GetCursor(&sobre, soldado), CAccionInterfazGanzua::CURSOR_LLAVE_NO);
    ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, sobre), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_VETE_A_PUNTO);
    EXPECT_FALSE(llave->IsAplicable(Bicho("CENTINELA"), soldado));
    datos->cerrada = cerrada;
}

// The held weapon's tool fires the kind in the unit's hands where its cursor says it may, and turns it on
// control with a press of button 2; the harpoon never takes a friend, and a release sends nothing.
TEST_F(ObjetosInterfaz, TheHeldWeaponAndTheHarpoonFireOnlyWhereTheyMay) {
    CAccionInterfaz* disparo = Toma(37);
    // The tool takes its weapon from the unit's hands and not from its slot. The verb expected
    // below is the pistol's, so the test stops here if he holds something else.
    ASSERT_EQ(CAccionInterfazDisparoArma::GetTipoArma(soldado), TPB_PISTOLA) << "the weapon in his hands";
    // Whether the point can be hit is left open. What is checked is that cursor and click agree:
    // one order when the cursor says yes and none otherwise.
    const bool alcanza = disparo->GetCursor(&suelo, soldado) == CAccionInterfazDisparoArma::CURSOR_SI;
    ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, suelo), alcanza ? 1u : 0u) << "the cursor said it";
    if (alcanza) {
        EXPECT_EQ(cola.back().second.Verbo, V_DISPARA_A_POSICION_RAW);
    }
    const CSeleccionMundo sobreAmigo = Sobre(Bicho("SOLDADO_2"));
    EXPECT_EQ(disparo->GetCursor(&sobreAmigo, soldado), CAccionInterfazDisparoArma::CURSOR_NO)
        << "a unit the weapon refuses is never shot through at the floor";
    cola.clear();
    // This tool turns on the press of button 2, so no select action has to be active, whereas the
    // four firearms above turn on the release.
    Raton(EV_BOTON2_ABAJO, suelo, MOD_CONTROL);
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].second.Verbo, V_GIRA_SOBRE_TI_MISMO);
    cola.clear();
    Raton(EV_BOTON2_ABAJO, suelo);
    EXPECT_TRUE(cola.empty()) << "without control";

    CAccionInterfaz* arpon = Toma(61);
    CBicho* amigo = Bicho("SOLDADO_2");
    EXPECT_FALSE(arpon->IsAplicable(amigo, soldado));
    EXPECT_FALSE(arpon->IsAplicable(soldado, soldado));
    CBicho* centinela = Bicho("CENTINELA");
    // Asked after the two refusals so that they count: the harpoon does take an enemy, and it is
    // the friend and the unit itself that it leaves out.
    EXPECT_TRUE(arpon->IsAplicable(centinela, soldado)) << "an enemy who can be shot";
    EXPECT_EQ(arpon->GetCursor(nullptr, soldado), CAccionInterfazArpon::CURSOR_NO);
    cola.clear();
    acciones.activas = {ACCION_SELECCIONAR};
    Raton(EV_BOTON2_ARRIBA, suelo);
    acciones.activas.clear();
    EXPECT_TRUE(cola.empty()) << "a release fires nothing";
}

// The heavy gun's burst goes at a place within 500 units that the carrier sees, never on a double click;
// any release of button 2 but control's stops him.
TEST_F(ObjetosInterfaz, TheHeavyGunsBurstTakesANearPlaceInSightAndAnyReleaseStops) {
    CAccionInterfaz* rafaga = Toma(85);
    const bool cerca = rafaga->GetCursor(&suelo, soldado) == CAccionInterfazMetralletaPosicion::CURSOR_SI;
    EXPECT_TRUE(cerca) << "open ground 70 units off";
    EXPECT_EQ(OrdenesTras(EV_BOTON1_DOBLE, suelo), 0u);
    ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, suelo), cerca ? 1u : 0u);
    EXPECT_EQ(cola.back().second.Verbo, V_DISPARA_METRALLETA_A_POSICION);
    CSeleccionMundo lejos = suelo;
    // Moves the point 600 units from the soldier along x. Any difference in y only adds to that,
    // so it is beyond the 500 limit wherever he stands. The sector stays valid, which leaves the
    // distance as the changed condition.
    lejos.mundo[0] = soldado->GetPosicion()[0] + 600.0f;
    EXPECT_EQ(rafaga->GetCursor(&lejos, soldado), CAccionInterfazMetralletaPosicion::CURSOR_NO) << "beyond 500";
    EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, lejos), 0u);
    const struct {
        // Control is the one modifier in the table that changes the result. The value 1 is there
        // to show that another modifier stops him just as a bare release does.
        int32_t modificadores, verbo;
    } sueltas[] = {{0, V_DEJA_DE_IR}, {MOD_CONTROL, V_GIRA_SOBRE_TI_MISMO}, {1, V_DEJA_DE_IR}};
    for (const auto& c : sueltas) {
        Toma(85); // each release ends the tool
        cola.clear();
        acciones.activas = {ACCION_SELECCIONAR};
        Raton(EV_BOTON2_ARRIBA, suelo, c.modificadores);
        acciones.activas.clear();
        ASSERT_EQ(cola.size(), 1u) << c.modificadores;
        EXPECT_EQ(cola[0].second.Verbo, c.verbo) << c.modificadores;
    }
}

// Aiming through a window: a friend is never a target, the release takes the unit's aim back (no sight in a
// window), and the tool stays while no weapon is in use.
TEST_F(ObjetosInterfaz, TheWindowShotsRefuseAFriendAndTheReleaseStopsTheAim) {
    CAccionInterfaz* ventana = Toma(28);
    CBicho* amigo = Bicho("SOLDADO_2");
    EXPECT_FALSE(ventana->IsAplicable(amigo, soldado));
    const CSeleccionMundo sobreAmigo = Sobre(amigo);
    EXPECT_EQ(ventana->GetCursor(&sobreAmigo, soldado), CAccionInterfazDisparoVentana::CURSOR_NO);
    // The pick has good floor behind the friend, so an order here would mean that the tool had
    // fallen back to the point when its target was refused.
    EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, sobreAmigo), 0u) << "never the floor behind a friend";
    EXPECT_EQ(OrdenesTras(EV_BOTON1_DOBLE, suelo), 0u) << "a double click fires nothing";
    // Fixes the starting state for the release: the soldier is aiming through no window, and the
    // order to stop aiming must be sent all the same.
    ASSERT_EQ(CAccionInterfazDisparoVentana::GetVentanaApuntada(soldado), nullptr);
    EXPECT_TRUE(ventana->IsFinConBoton2(soldado));
    cola.clear();
    acciones.activas = {ACCION_SELECCIONAR};
    Raton(EV_BOTON2_ARRIBA, suelo);
    acciones.activas.clear();
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].second.Verbo, V_DEJA_DE_APUNTAR_POR_TRANSFER);
}

// The spy looks wherever the click falls, without running; he sends nobody anywhere while he distracts
// nobody.
TEST_F(ObjetosInterfaz, TheSpyLooksAnywhereAndSendsOnlyTheSoldierHeDistracts) {
    CAccionInterfaz* mirar = Toma(67);
    // The cursor is the same even with no pick at all, so this tool has no refusing cursor to
    // test.
    EXPECT_EQ(mirar->GetCursor(nullptr, soldado), CAccionInterfazEspiaMirar::CURSOR);
    ASSERT_EQ(OrdenesTras(EV_BOTON1_DOBLE, suelo), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_ORDENA_MIRAR);
    // The order came from a double click, which makes other tools run. Here it must stay at 0.
    EXPECT_EQ(cola.back().second.Correr, 0);
    EXPECT_EQ(cola.back().second.GetRef<CSector>(3), suelo.sector);
    CAccionInterfaz* ir = Toma(68);
    // Makes sure that nobody is being distracted, since this is the reason for the refusing cursor
    // and the missing order that follow.
    ASSERT_EQ(GetSoldadoMandado(soldado), nullptr);
    EXPECT_EQ(ir->GetCursor(&suelo, soldado), CAccionInterfazEspiaIrA::CURSOR_NO);
    EXPECT_EQ(OrdenesTras(EV_BOTON1_ABAJO, suelo), 0u);
    // A soldier who listens is held by the unit's link once the distraction's walk is over.
    auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    // The link is set by hand instead of playing out the distraction. It must be followed in both
    // directions: the guard is found while it is set and nobody once it is null.
    compor->SetDistraido(Bicho("CENTINELA"));
    EXPECT_EQ(GetSoldadoMandado(soldado), Bicho("CENTINELA"));
    compor->SetDistraido(nullptr);
    EXPECT_EQ(GetSoldadoMandado(soldado), nullptr);
}

// With the blow's tool in hand, a knocked-out soldier under the cursor is the gag's: its cursor and its
// order; a guard who is up keeps the blow.
TEST_F(ObjetosInterfaz, TheBlowsToolTiesAKnockedOutSoldier) {
    CBicho* centinela = Bicho("CENTINELA");
    const CSeleccionMundo sobre = Sobre(centinela);
    // From here the tool in hand is the one in slot 53. The controller can still answer with
    // another for a given entity, so the held slot and the tool that acts are two different
    // things.
    controlador->SetHerramienta(53);
    EXPECT_EQ(controlador->GetHerramientaSobre(centinela), GetHerramientaInterfaz(53));
    // Bit 20 of word 1 marks the guard as knocked out. Setting it turns the answer from slot 53 to
    // slot 65 with no change of the tool in hand.
    centinela->Flags(1) |= 1u << 20;
    EXPECT_EQ(controlador->GetHerramientaSobre(centinela), GetHerramientaInterfaz(65));
    // The controller's cursor is asked without a pick, so a mouse move has to tell it first what
    // is under the pointer.
    Raton(EV_RATON_MOVER, sobre);
    EXPECT_EQ(controlador->GetCursor(), CAccionInterfazAmordazar::CURSOR_AMORDAZA);
    ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, sobre), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_AMORDAZA);
    EXPECT_EQ(cola.back().second.GetRef<CBicho>(0), centinela);
    centinela->Flags(1) &= ~(1u << 20);
    // The guard is up while the tool is changed and is knocked out again afterwards. With the
    // examine tool in hand the answer has to stay slot 21, so the swap belongs to slot 53 and not
    // to the guard's state alone.
    controlador->SetHerramienta(21);
    centinela->Flags(1) |= 1u << 20;
    EXPECT_EQ(controlador->GetHerramientaSobre(centinela), GetHerramientaInterfaz(21)) << "only the blow's";
    centinela->Flags(1) &= ~(1u << 20);
}

// Leaning out of the cellar door, the controller's tool is the way out: a click (never running) squeezes
// through the door, a rolled ladder takes him out onto it only at a window with the place's camera bit, and
// the release stops leaning by where he leans from; with nothing named, the automatic transfer's point.
TEST_F(ObjetosInterfaz, LeaningOutTheClicksAreTheWaysOutAndTheReleaseStopsLeaning) {
    auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    InfoManejable& info = compor->GetInfo();
    CBicho* puerta = Bicho("PUERTA_SOTANO");
    CBicho* escala = Bicho("GRANADA_3");
    ASSERT_TRUE(puerta && escala);
    escala->SetTipoObjeto(TPB_ESCALA_ENROLLABLE, nullptr);
    CAccionInterfaz* salir = GetHerramientaInterfaz(55);
    COrdenBicho orden;
    CAccionInterfazSalirVentana::OrdenSalida(suelo, soldado, &orden);
    // A new order has verb 0, and it has to stay so when the unit leans out of nothing. This part
    // must run before the watched object is set below.
    EXPECT_EQ(orden.Verbo, 0) << "leaning out of nothing";

    // The object he looks through is what makes him lean out. The controller notices it on Update,
    // so the call has to come before its tool is asked for.
    info.objetoMirado = puerta;
    controlador->Update();
    EXPECT_EQ(controlador->GetHerramienta(), salir);
    // While this modifier is down the pistol's tool takes the place of the way out, and letting it
    // go brings the way out back without another Update.
    controlador->SetModificador1(true, true, &suelo);
    EXPECT_EQ(controlador->GetHerramienta(), GetHerramientaInterfaz(HERRAMIENTA_PISTOLA)) << "the add modifier";
    controlador->SetModificador1(false, true, &suelo);
    EXPECT_EQ(controlador->GetHerramienta(), salir);
    // The door he is attached to is set apart from the object he looks through. It is taken away
    // again further down, while the other stays, to try the leave event on a unit attached to
    // nothing.
    soldado->m_pPuerta = puerta;
    ASSERT_EQ(OrdenesTras(EV_BOTON1_DOBLE, suelo), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_CUELATE_POR_TRANSFER_ASOMADO);
    EXPECT_EQ(cola.back().second.GetRef<CBicho>(0), puerta);
    EXPECT_EQ(cola.back().second.Correr, 0);

    const CSeleccionMundo sobreEscala = Sobre(escala);
    EXPECT_FALSE(salir->IsAplicable(escala, soldado)) << "without the camera bit";
    // The two bits are set together and cleared together, so the test shows what both allow and
    // doesn't separate their parts. The same ladder was refused just before without them.
    info.bloque.flagsEstado |= 0x100 | 0x2;
    EXPECT_TRUE(salir->IsAplicable(escala, soldado));
    EXPECT_EQ(salir->GetCursor(&sobreEscala, soldado), CAccionInterfazSalirVentana::CURSOR_ESCALA);
    ASSERT_EQ(OrdenesTras(EV_BOTON1_ABAJO, sobreEscala), 1u);
    EXPECT_EQ(cola.back().second.Verbo, V_SAL_DE_VENTANA_A_ESCALA);
    EXPECT_EQ(cola.back().second.GetRef<CBicho>(0), puerta) << "the first argument is what he leans out of";
    info.bloque.flagsEstado &= ~(0x100u | 0x2u);
    EXPECT_EQ(salir->GetCursor(&suelo, soldado), 0);

    // The verb follows from the unit's movement mode: 37 leaves by the wall, 3 by the cable, and 1
    // gives the plain verb. The function is called directly, so no event or tool in hand is
    // needed.
    const struct {
        int32_t modo, verbo;
    } sueltas[] = {{37, V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED},
                   {3, V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_CABLE},
                   {1, V_DEJA_DE_ASOMARTE}};
    const int32_t modo = soldado->m_modoMovimiento;
    for (const auto& c : sueltas) {
        soldado->m_modoMovimiento = c.modo;
        EXPECT_EQ(CAccionInterfazSalirVentana::VerboDejar(soldado), c.verbo) << c.modo;
    }
    soldado->m_modoMovimiento = modo;
    soldado->m_pPuerta = nullptr;
    // The queue isn't emptied here, so the check is on growth by exactly one order.
    const size_t antes = cola.size();
    salir->OnEventoInterfaz(CEventoEntrada{}, soldado);
    ASSERT_EQ(cola.size(), antes + 1);
    EXPECT_EQ(cola.back().second.Verbo, V_DEJA_DE_IR) << "the leave event on a unit attached to nothing";

    // With no object to look through, bit 17 of the second status word together with a point and
    // its sector stand for the automatic transfer. The order then carries the point itself from
    // argument 0 and the sector at 3, where the door's order carries the door.
    info.objetoMirado = nullptr;
    info.bloque.flagsEstado2 |= 1u << 17;
    info.bloque.puntoMirado[0] = 120.0f;
    info.bloque.puntoMirado[1] = 60.0f;
    info.sectorMirado = suelo.sector;
    CAccionInterfazSalirVentana::OrdenSalida(suelo, soldado, &orden);
    EXPECT_EQ(orden.Verbo, V_CUELATE_POR_AUTOTRANSFER_ASOMADO);
    // An exact comparison is right here: 120 has an exact float value and nothing is computed with
    // it on the way.
    EXPECT_EQ(orden.GetReal(0), 120.0f);
    EXPECT_EQ(orden.GetRef<CSector>(3), suelo.sector);
    info.bloque.flagsEstado2 &= ~(1u << 17);
    // Both reasons for leaning out are gone by now, the object and the automatic transfer's bit.
    // The controller still needs this Update to give up the tool.
    controlador->Update();
    EXPECT_NE(controlador->GetHerramienta(), salir) << "no longer leaning out";
}

} // namespace prueba
