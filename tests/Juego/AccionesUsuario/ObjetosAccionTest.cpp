// What the player's units do with the gear they carry: crouching and standing, the medkit, suits and
// the gas mask, bottles, dog food and fish food, traps and limpet mines, examining and repairing;
// each action's refusals, its end, and its saved form mid-use (every cut refused, a whole game saved
// mid-action coming back alike).
#include "EntornoManos.h"

#include "Juego/AccionesUsuario/AUCambiarPostura.h"
#include "Juego/AccionesUsuario/AccionesCebos.h"
#include "Juego/AccionesUsuario/AccionesEquipo.h"
#include "Juego/AccionesUsuario/AccionesExaminar.h"
#include "Juego/AccionesUsuario/AccionesTrampas.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/EntradaAplicacion.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/TestsInterfaz.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/ImagenObjeto.h"
#include "Juego/Objetos/TiposObjeto.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// The behaviour text goes in raw between the parentheses of .COMPORTAMIENTO, so compor has to be a
// complete behaviour with its own brackets. The objects differ only in token and behaviour:
// position, side, weight and size are the same for each.
std::string Objeto(const char* token, const char* compor) {
    return std::string("[ .TOKEN ") + token +
           " .POS [ .ESC EXTERIOR .XYZ ( 50 50 0 ) ] .BANDO NEUTRAL .PESOENGRAMOS 100"
           " .BICHOENCUAD [ .DIMBICHOX 1 .DIMBICHOY 1 ] .COMPORTAMIENTO ( " +
           compor + " ) ]";
}

// Each case first calls Carga with the tokens it needs, then gives orders through the helpers
// below and reads the result from the action's phase, the unit's flags and the count of trace
// lines.
class ObjetosAccion : public EntornoManos {
protected:
    // The demo's soldier with every gear action and the objects a case needs (by their tokens).
    bool Carga(std::initializer_list<const char*> tokens = {}) {
        // The medkit has one dose and the fish food one portion, so in these cases the first use
        // is also the last one, and the object's removal can be checked straight after it.
        static const std::pair<const char*, const char*> kObjetos[] = {
            {"BOTIQUIN_9", "ComporBotiquin [ .CANT_DE_DOSIS 1 ]"},
            {"BOTELLA_9", "ComporBotella [ ]"},
            {"CEPO_9", "ComporCepo [ ]"},
            {"COMIDA_9", "ComporGenerico [ .TIPO_OBJETO TPB_COMIDA_PERRO ]"},
            {"PECES_9", "ComporGenerico [ .TIPO_OBJETO TPB_COMIDA_PECES .PORCIONES 1 ]"},
            {"MASCARA_9", "ComporGenerico [ .TIPO_OBJETO TPB_MASCARA_ANTIGAS ]"},
            {"LAPA_9", "ComporGenerico [ .TIPO_OBJETO TPB_BOMBA_LAPA_SUBMARINA ]"},
            {"UNIFORME_9",
             "ComporTraje [ .TIPOTRAJE UNIFORME .RANGO RANGO_SOLDADO .TIPOUNIFORME UNIFORME_FUSILERO"
             " .BANDOTRAJE ALEMAN ]"},
        };
        std::string objetos;
        // The tokens are compared as std::string because comparing two const char* would compare
        // addresses. A token that is not in the table adds nothing, and one given twice adds its
        // object twice.
        for (const char* t : tokens)
            for (const auto& [token, compor] : kObjetos)
                if (std::string(t) == token) objetos += Objeto(token, compor);
        // The first string is the action list with walking and shooting, and the second repeats it
        // before adding the gear actions. The limpet mine is given three zone names on purpose:
        // they are taken in pairs, and the third has no partner.
        std::vector<std::pair<std::string, std::string>> cambios = {
            {"( AUGoTo [ ] ) ( AUDispararArma [ .TIPOARMA PISTOLA ] )",
             "( AUGoTo [ ] ) ( AUDispararArma [ .TIPOARMA PISTOLA ] ) ( AUCambiarPostura [ ] ) ( "
             "AUUsarBotiquin [ ] )"
             " ( AUPonerseTraje [ ] ) ( AUPonerseMascaraAntigas [ ] ) ( AUUsarBotella [ ] ) ( AUComidaPerro "
             "[ ] )"
             " ( AUUsarComidaPeces [ ] ) ( AUPonerCepo [ ] ) ( AUExaminar [ ] ) ( AUReparar [ ] )"
             " ( AUPonerBombaLapaSubmarina [ .EVENTO_AL_EXPLOTAR_BOMBAS_LAPA LAPAS"
             " .ZONAS_PARA_EXPLOTAR_BOMBA_LAPA ( EXTERIOR NINGUNA SOBRA ) ] )"}};
        // With no objects asked for, the soldier's inventory is left as the demo has it.
        if (!objetos.empty()) cambios.push_back(ObjetoLlevado(objetos));
        // The whole game, viewer included, so that it can be saved.
        mision.SetFabrica(GetFabricaPartesInterfaz());
        return CargaVariante(cambios);
    }
    // The cast gives null when the action is missing or of another class. Cases that use the
    // result unchecked rely on Carga having put that action in the soldier's list.
    template <class T> T* Accion() const { return dynamic_cast<T*>(compor->FindAccionTipo(T::TIPO)); }
    // A result of 0 means only that the order was taken in. A refused or swallowed order also
    // gives 0, so the cases look for refusals in the traces or in state that did not change.
    int32_t OrdenaVerbo(int32_t verbo) {
        COrdenBicho o;
        o.Verbo = verbo;
        return mision.AddOrden(soldado, o);
    }
    CSector* SectorEn(float x, float y) const {
        return GetMundo()->GetEscenario(soldado->GetEscenario())->GetSector(x, y);
    }
    // The three coordinates start at slot 0 and the sector follows in slot 3. A null sector can be
    // passed: that is how the trap case asks for a place outside every sector.
    int32_t OrdenaPunto(int32_t verbo, float x, float y, CSector* sector) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.SetPunto(0, {x, y, 0});
        o.SetRef(3, sector);
        return mision.AddOrden(soldado, o);
    }
    // False both when the object has left the world and when it exists but the soldier no longer
    // carries it. A case that must tell the two apart asks Bicho as well.
    bool Lleva(const char* token) const { return Bicho(token) && Bicho(token)->GetPortador() == soldado; }
};

} // namespace

TEST_F(ObjetosAccion, PostureOrdersCrouchAndStandThroughTheTransitionAndSwallowEachOtherWhileItRuns) {
    ASSERT_TRUE(Carga()) << Trazas();
    Tick(2);
    auto* p = Accion<AUCambiarPostura>();
    ASSERT_TRUE(p);
    ASSERT_EQ(OrdenaVerbo(V_AGACHATE), 0);
    EXPECT_EQ(p->GetFase(), AUCambiarPostura::FASE_CAMBIANDO) << Trazas();
    // The crouched bit is already up when the change starts, while the posture itself is checked
    // only once the action is quiet again.
    EXPECT_NE(soldado->GetFlags(10) & AUCambiarPostura::EST_AGACHADO, 0u);
    ASSERT_EQ(OrdenaVerbo(V_LEVANTATE), 0); // swallowed while the change runs
    // The order to stand returned 0 like the first one, so the unchanged goal is what shows that
    // it had no effect.
    EXPECT_EQ(p->GetPosturaObjetivo(), AUCambiarPostura::POSTURA_AGACHADA);
    ASSERT_TRUE(TickHasta([&] { return p->GetFase() == AUCambiarPostura::FASE_QUIETO; }, 200)) << Trazas();
    EXPECT_EQ(compor->GetModoPostura(), AUCambiarPostura::POSTURA_AGACHADA);
    ASSERT_EQ(OrdenaVerbo(V_AGACHA_LEVANTA), 0); // the toggle stands a crouched unit up
    // The wait for the quiet phase matters: until the change is over, a further posture order
    // would be swallowed and the posture could not be relied on.
    ASSERT_TRUE(TickHasta([&] { return p->GetFase() == AUCambiarPostura::FASE_QUIETO; }, 200)) << Trazas();
    EXPECT_EQ(compor->GetModoPostura(), AUCambiarPostura::POSTURA_DE_PIE);
    EXPECT_EQ(soldado->GetFlags(10) & AUCambiarPostura::EST_AGACHADO, 0u);
}

TEST_F(ObjetosAccion, TheMedkitHealsAQuarterOfTheMaximumAndItsLastChargeLeavesTheWorld) {
    ASSERT_TRUE(Carga({"BOTIQUIN_9"})) << Trazas();
    Tick(2);
    const int32_t max = soldado->GetVidaMaxima();
    // Half the maximum leaves room for the quarter to be added: with a maximum of 100, life would
    // go from 50 to 75, short of the top.
    soldado->SetVida(max / 2);
    ASSERT_EQ(Ordena(V_CURA_A_BICHO, soldado), 0);
    // The soldier is his own patient, and the wait is for the whole action to end, since the kit's
    // single dose is spent by then and its absence can be checked.
    ASSERT_TRUE(TickHasta([&] { return Accion<AUUsarBotiquin>()->GetFase() == AUUsarBotiquin::FASE_QUIETO; }))
        << Trazas();
    EXPECT_GT(soldado->GetVida(), max / 2) << Trazas();
    EXPECT_FALSE(Lleva("BOTIQUIN_9")) << "the spent kit leaves the inventory";
    EXPECT_EQ(Cuenta("gasta el botiquin BOTIQUIN_9"), 1);
    // Without a kit the order changes nothing.
    soldado->SetVida(10);
    // The order is still taken in without a kit; the life staying at exactly 10 shows that nobody
    // was healed.
    ASSERT_EQ(Ordena(V_CURA_A_BICHO, soldado), 0);
    Tick(5);
    EXPECT_EQ(soldado->GetVida(), 10);
    // A quarter of the maximum, truncated, never above it; all of it for a patient marked for i
    CBicho* g = Bicho("CENTINELA");
    // The bit that asks for a full cure is cleared first, so that the first two rows test the
    // quarter alone. The last row sets it and nothing clears it again, so a row for the quarter
    // must not be added after it.
    g->Flags(4) &= ~0x1u;
    const int32_t maxG = g->GetVidaMaxima();
    // With a maximum of 100, the first row goes from 1 to 26, the second from 99 to 124 and is
    // held at 100, and the third goes from 1 straight to 100 because of the bit.
    const struct {
        int32_t vida, esperada;
        bool total;
    } casos[] = {{1, 1 + maxG / 4, false}, {maxG - 1, maxG, false}, {1, maxG, true}};
    for (const auto& c : casos) {
        g->SetVida(c.vida);
        if (c.total) g->Flags(4) |= 0x1;
        // Called directly, with no kit, order or walk, so that only the arithmetic is tested.
        AUUsarBotiquin::RestauraVida(g);
        EXPECT_EQ(g->GetVida(), c.esperada) << c.vida;
    }
}

TEST_F(ObjetosAccion, SuitVerbsPutOnTheMatchingUniformAndRefuseTheOthers) {
    ASSERT_TRUE(Carga({"UNIFORME_9"})) << Trazas();
    Tick(2);
    struct Caso {
        int32_t verbo;
        bool puesto; // a suit is worn afterwards
        const char* traza;
    };
    // The rows run in order on the same soldier and each starts from what the last one left:
    // nothing to wear, dressed, undressed, a verb without effect, dressed again. Two different
    // verbs lead to the same suit 3/1, and the corporal's verb looks for 3/2, which he does not
    // carry.
    const Caso casos[] = {
        {V_USA_DISFRAZ_CABO, false, "no lleva el traje 3/2"},
        {V_USA_DISFRAZ_PATRULLERO, true, "se pone UNIFORME_9 (traje 3/1)"},
        {V_QUITAR_TRAJE, false, "se quita UNIFORME_9"},
        {V_USA_DISFRAZ_SOLDADONIEVE, false, nullptr}, // taken by the action but does nothing
        {V_USA_DISFRAZ_SOLDADO, true, "se pone UNIFORME_9 (traje 3/1)"},
    };
    for (const Caso& c : casos) {
        // The same trace is expected by two rows, so each row compares with the count before its
        // own order: the second time the suit goes on, the count goes from 1 to 2. A row with a
        // null trace skips this check.
        const int antes = c.traza ? Cuenta(c.traza) : 0;
        ASSERT_EQ(OrdenaVerbo(c.verbo), 0);
        Tick();
        EXPECT_EQ(compor->GetTrajePuesto() != nullptr, c.puesto)
            << CVerboOrden::GetNombre(c.verbo) << Trazas();
        if (c.traza) {
            EXPECT_EQ(Cuenta(c.traza), antes + 1) << c.traza;
        }
    }
    // The last row left the uniform on, so the suit action is saved with a suit in use, not in its
    // empty state.
    CompruebaGrabacion(*Accion<AUPonerseTraje>());
    CompruebaGrabacion(*Accion<AUPonerseMascaraAntigas>());
}

TEST_F(ObjetosAccion, TheGasMaskTogglesAndAlwaysPublishesItsBit) {
    ASSERT_TRUE(Carga({"MASCARA_9"})) << Trazas();
    Tick(2);
    auto* m = Accion<AUPonerseMascaraAntigas>();
    ASSERT_TRUE(m);
    // Both bits are read before any order, with the mask carried but not worn, so neither may come
    // to depend on its being on the soldier's face.
    EXPECT_NE(compor->GetInfo().flagsEstado2 & 0x1, 0u);
    EXPECT_NE(compor->GetInfo().flagsObjetos & 0x1000000, 0u);
    ASSERT_EQ(OrdenaVerbo(V_PONTE_MASCARA_ANTIGAS), 0);
    // There is no tick between the order and this check: the mask goes on while the order is being
    // taken in, and comes off the same way.
    EXPECT_TRUE(m->IsPuesta());
    EXPECT_EQ(m->BuscaMascara(), nullptr) << "the worn mask is no longer free";
    ASSERT_EQ(OrdenaVerbo(V_PONTE_MASCARA_ANTIGAS), 0);
    EXPECT_FALSE(m->IsPuesta());
    // The search finds only a mask that is free, so taking it off has to give back the very same
    // object.
    EXPECT_EQ(m->BuscaMascara(), Bicho("MASCARA_9"));
}

TEST_F(ObjetosAccion, ThrownBottleAndDogFoodLeaveTheInventoryAtThePointAndWithoutOneTheOrderEnds) {
    ASSERT_TRUE(Carga({"BOTELLA_9", "COMIDA_9"})) << Trazas();
    Tick(2);
    CSector* s = SectorEn(120, 60);
    ASSERT_TRUE(s);
    ASSERT_EQ(OrdenaPunto(V_PON_BOTELLA_EN_POSICION, 120, 60, s), 0);
    // This wait ends as soon as the bottle leaves the inventory, when the throw may still be
    // running. The second wait, for phase 0, keeps the next order from reaching a busy action.
    ASSERT_TRUE(TickHasta([&] { return !Lleva("BOTELLA_9"); }, 200)) << Trazas();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: suelta BOTELLA_9"), 1);
    ASSERT_TRUE(TickHasta([&] { return Accion<AUUsarBotella>()->GetFase() == 0; }, 200)) << Trazas();
    // No bottle left: the bottle ends silently, the dog food refuses.
    const int negaciones = Cuenta("NEGACION");
    ASSERT_EQ(OrdenaPunto(V_PON_BOTELLA_EN_POSICION, 120, 60, s), 0);
    EXPECT_EQ(Cuenta("no tiene botella que lanzar"), 1);
    // Plain dog food is in the inventory, but the verb for the drugged kind does not accept it.
    // The order is refused, and COMIDA_9 stays there for the plain verb that follows.
    ASSERT_EQ(OrdenaPunto(V_LANZARCOMIDAPERRO_NARCOTIZADA, 120, 60, s), 0);
    EXPECT_EQ(Cuenta("no tiene comida de perro que lanzar"), 1);
    EXPECT_GT(Cuenta("NEGACION"), negaciones) << Trazas();
    ASSERT_EQ(OrdenaPunto(V_LANZARCOMIDAPERRO, 120, 60, s), 0);
    ASSERT_TRUE(TickHasta([&] { return !Lleva("COMIDA_9"); }, 200)) << Trazas();
    // The thrown food remains an object of the world, so it can be found by its token and its
    // position compared with the ordered point, within one unit.
    const float* p = Bicho("COMIDA_9")->GetPosicion();
    EXPECT_NEAR(p[0], 120, 1);
    EXPECT_NEAR(p[1], 60, 1);
}

TEST_F(ObjetosAccion, FishFoodFeedsOnePortionAndTheLastOneLeavesTheWorld) {
    ASSERT_TRUE(Carga({"PECES_9"})) << Trazas();
    Tick(2);
    ASSERT_EQ(Ordena(V_USARCOMIDAPECES, Bicho("SOLDADO_2")), 0);
    Tick(2);
    EXPECT_EQ(Cuenta("da comida de peces a SOLDADO_2, quedan 0"), 1) << Trazas();
    // Bicho is asked rather than Lleva, because the empty food must be gone from the world and not
    // merely out of the soldier's hands.
    EXPECT_FALSE(Bicho("PECES_9"));
    ASSERT_EQ(Ordena(V_USARCOMIDAPECES, Bicho("SOLDADO_2")), 0);
    EXPECT_EQ(Cuenta("no tiene comida de peces"), 1);
}

TEST_F(ObjetosAccion, TheTrapGoesDownAtItsPointAndAPlaceOutsideEverySectorIsRefused) {
    ASSERT_TRUE(Carga({"CEPO_9"})) << Trazas();
    Tick(2);
    const int negaciones = Cuenta("NEGACION");
    // The point is the same as in the accepted order below and only the sector is missing, so the
    // refusal can come from nothing else. The trap must still be carried afterwards, or the second
    // order would have nothing to lay.
    ASSERT_EQ(OrdenaPunto(V_PON_CEPO, 120, 60, nullptr), 0);
    EXPECT_EQ(Cuenta("no tiene donde poner CEPO_9"), 1) << Trazas();
    EXPECT_GT(Cuenta("NEGACION"), negaciones);
    EXPECT_TRUE(Lleva("CEPO_9"));
    ASSERT_EQ(OrdenaPunto(V_PON_CEPO, 120, 60, SectorEn(120, 60)), 0);
    // Laying the trap starts with a walk, and the save has to fall inside it. Three ticks later
    // the action is still on its way and both the action's record and the whole game are saved.
    ASSERT_EQ(Accion<AUPonerCepo>()->GetFase(), AUPonerCepo::FASE_YENDO) << Trazas();
    // A game saved on the way there comes back alike.
    Tick(3);
    CompruebaGrabacion(*Accion<AUPonerCepo>());
    // The comparison also plays the game on, long enough for the trap to be laid, which is why the
    // next check expects it out of the inventory without ticking again.
    CompruebaRecargaIgual();
    EXPECT_FALSE(Lleva("CEPO_9")) << Trazas();
    // Put down once in the game played on unsaved and once in the game loaded from the save.
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: deja CEPO_9"), 2);
}

TEST_F(ObjetosAccion, LimpetMinesNeedADiverAndTheirEventFiresOnce) {
    ASSERT_TRUE(Carga({"LAPA_9"})) << Trazas();
    Tick(2);
    auto* l = Accion<AUPonerBombaLapaSubmarina>();
    ASSERT_TRUE(l);
    // The event name is packed four letters to a number, the first in the highest byte, so LAPAS
    // becomes 'L', 'A', 'P', 'A' (0x4C415041) and its fifth letter is lost.
    EXPECT_EQ(l->GetEvento(), uint32_t('L') << 24 | uint32_t('A') << 16 | uint32_t('P') << 8 | uint32_t('A'));
    // EXTERIOR and NINGUNA make the one zone, and SOBRA is left over. An entry is kept only when
    // it has both names.
    ASSERT_EQ(l->GetZonas().size(), 1u) << "the odd last name is dropped";
    EXPECT_TRUE(l->IsTodasPuestas()) << "none listed: all mined";
    // A unit on foot is refused.
    ASSERT_EQ(Ordena(V_PON_BOMBA_LAPA_SUBMARINA, Bicho("SOLDADO_2")), 0);
    EXPECT_EQ(Cuenta("no puede poner la bomba lapa en SOLDADO_2"), 1) << Trazas();
    EXPECT_TRUE(Lleva("LAPA_9"));
    // The mine was kept after the refusal, and its bit is still published.
    EXPECT_NE(compor->GetInfo().flagsObjetos & 0x800000, 0u);
    // No mine has been laid in this case, yet the order to detonate takes effect: the action marks
    // itself as detonated and leaves its trace once.
    ASSERT_EQ(OrdenaVerbo(V_ACTIVA_BOMBAS_LAPA_SUBMARINAS), 0);
    EXPECT_TRUE(l->IsDetonadas());
    EXPECT_EQ(Cuenta("hace estallar las bombas lapa"), 1);
    CompruebaGrabacion(*l);
}

TEST_F(ObjetosAccion, ExaminingAFriendOpensTheExchangeAndStoppingClosesIt) {
    ASSERT_TRUE(Carga()) << Trazas();
    Tick(2);
    CBicho* amigo = Bicho("SOLDADO_2");
    CBicho* enemigo = Bicho("CENTINELA");
    EXPECT_FALSE(AUExaminar::IsExaminable(amigo, soldado)) << "nothing offered";
    // The friend and the guard are offered through different bits of the same word, and either is
    // enough for the soldier to examine them.
    amigo->Flags(PALABRA_INTERACCION) |= 0x10;
    enemigo->Flags(PALABRA_INTERACCION) |= 0x20;
    EXPECT_TRUE(AUExaminar::IsExaminable(amigo, soldado));
    EXPECT_TRUE(AUExaminar::IsExaminable(enemigo, soldado)) << "an offered thing that is not a player's unit";
    EXPECT_FALSE(AUExaminar::IsExaminable(soldado, soldado));
    ASSERT_EQ(Ordena(V_EXAMINA_BICHO, amigo), 0);
    auto* e = Accion<AUExaminar>();
    // The exchange opens only after the action has gone through its earlier phases. The save below
    // needs it open, so that the record holds a partner.
    ASSERT_TRUE(TickHasta([&] { return e->GetFase() == AUExaminar::FASE_INVENTARIO; })) << Trazas();
    EXPECT_EQ(Cuenta("abre el intercambio con SOLDADO_2"), 1);
    EXPECT_NE(amigo->GetFlags(11) & 0x1000000, 0u);
    CompruebaGrabacion(*e);
    ASSERT_EQ(OrdenaVerbo(V_DEJA_DE_EXAMINAR), 0);
    Tick();
    EXPECT_EQ(e->GetFase(), AUExaminar::FASE_QUIETO) << Trazas();
    // The mark that the examination set on the friend has to go from both units. If one kept it,
    // that unit would go on counting as being in an exchange.
    EXPECT_EQ(amigo->GetFlags(11) & 0x1000000, 0u);
    EXPECT_EQ(soldado->GetFlags(11) & 0x1000000, 0u);
}

// A special object names a picture: examining it asks the application to show that picture and ends
// there, with no exchange; a recording played back shows nothing, and the examination ends the same.
TEST_F(ObjetosAccion, ExaminingASpecialObjectShowsItsPictureAndEndsThere) {
    // It records the pictures it is asked to show and lets the case choose whether the game counts
    // as a recording played back.
    struct Aplicacion : IEntradaAplicacion {
        bool reproduccion = false;
        std::vector<std::string> imagenes;
        bool IsReproduccion() const override { return reproduccion; }
        void ShowImagenObjeto(const char* fichero) override { imagenes.emplace_back(fichero); }
    } aplicacion;
    SetEntradaAplicacion(&aplicacion);
    // The destructor takes the application out even when an ASSERT leaves the test early. As quita
    // is declared after aplicacion, it is destroyed first, so the global pointer never outlives
    // the object it points to.
    struct Quita {
        ~Quita() { SetEntradaAplicacion(nullptr); }
    } quita;
    ASSERT_TRUE(Carga()) << Trazas();
    Tick(2);
    CBicho* caja = Bicho("CAJA_ORDENES");
    ASSERT_TRUE(caja);
    ASSERT_STREQ(GetNombreImagen(caja), "ORDENES.JPG");
    EXPECT_EQ(GetNombreImagen(Bicho("CAJA_1")), nullptr) << "a crate that names no picture";
    auto* e = Accion<AUExaminar>();
    // The box is examined once in each mode within one game, so traces add up across the rounds
    // and are compared with the count taken before, while the list of pictures is emptied each
    // time.
    for (bool reproduccion : {false, true}) {
        SCOPED_TRACE(reproduccion ? "played back" : "played");
        aplicacion.reproduccion = reproduccion;
        aplicacion.imagenes.clear();
        const int32_t antes = Cuenta("examina CAJA_ORDENES, que muestra ORDENES.JPG");
        ASSERT_EQ(Ordena(V_EXAMINA_BICHO, caja), 0);
        ASSERT_TRUE(TickHasta([&] { return e->GetFase() == AUExaminar::FASE_QUIETO; })) << Trazas();
        // The trace is expected in both modes; only the call to the application is left out in
        // playback, so that the game itself runs the same.
        EXPECT_EQ(Cuenta("examina CAJA_ORDENES, que muestra ORDENES.JPG"), antes + 1) << Trazas();
        if (reproduccion)
            EXPECT_TRUE(aplicacion.imagenes.empty());
        else
            EXPECT_EQ(aplicacion.imagenes, std::vector<std::string>{"DATA\\OBJETOSESPECIALES\\ORDENES.JPG"});
        EXPECT_EQ(Cuenta("abre el intercambio con CAJA_ORDENES"), 0) << "the picture, not the exchange";
        EXPECT_EQ(caja->GetFlags(11) & 0x1000000, 0u) << "nobody left examining it";
    }
}

// The examine action publishes its bit where the interface's test looks for it: with it the open box
// of the field is offered to the soldier, without it (a unit with no examining) it is not.
TEST_F(ObjetosAccion, TheExamineBitOffersTheOpenBoxToTheSoldier) {
    ASSERT_TRUE(Carga()) << Trazas();
    Tick(2);
    CBicho* caja = Bicho("CAJA_1");
    ASSERT_NE(caja, nullptr);
    EXPECT_NE(compor->GetInfo().flagsUnidad & 0x2, 0u);
    // The target comes first and the examiner second. The box is the same in both calls, so the
    // different answer comes from the unit that asks.
    EXPECT_TRUE(CanExaminar(caja, soldado));
    EXPECT_FALSE(CanExaminar(caja, Bicho("CENTINELA"))) << "a guard has no examining";
}

TEST_F(ObjetosAccion, RepairWalksToTheVehicleSwallowsOtherOrdersAndMakesItsSound) {
    ASSERT_TRUE(Carga()) << Trazas();
    Tick(2);
    // The target is a soldier, and the repair accepts him as it would a vehicle: what is tested is
    // the walk, the swallowed order and the end.
    CBicho* v = Bicho("SOLDADO_2");
    ASSERT_EQ(Ordena(V_REPARA_VEHICULO, v), 0);
    auto* r = Accion<AUReparar>();
    ASSERT_EQ(r->GetFase(), AUReparar::FASE_YENDO) << Trazas();
    ASSERT_EQ(OrdenaVerbo(V_AGACHATE), 0);
    EXPECT_EQ(r->GetFase(), AUReparar::FASE_YENDO) << "swallowed";
    CompruebaGrabacion(*r);
    ASSERT_TRUE(TickHasta([&] { return r->GetFase() == AUReparar::FASE_QUIETO; })) << Trazas();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: repara SOLDADO_2"), 1) << Trazas();
}

// The gear actions that walk to their target: a whole game saved on the way reloads to the same bytes
// and plays the next 200 ticks alike.
TEST_F(ObjetosAccion, AGameSavedWithEachActionUnderWayComesBackAlike) {
    // The functions look up units and actions by name when they are called, because each round
    // frees the world and loads another: a pointer kept from an earlier round would dangle.
    struct Caso {
        const char* nombre;
        const char* objeto; // null: none needed
        std::function<void()> empieza;
        // Checked just before the save, so that a round cannot pass by comparing a game in which
        // the action never started or had already ended.
        std::function<bool()> enCurso;
    };
    const Caso casos[] = {
        {"medkit", "BOTIQUIN_9",
         [this] {
             Bicho("SOLDADO_2")->SetVida(100);
             // As a wound in play would, the life change reaches his portrait with a tick.
             Tick(1);
             Ordena(V_CURA_A_BICHO, Bicho("SOLDADO_2"));
         },
         [this] { return Accion<AUUsarBotiquin>()->IsActiva(); }},
        {"examine", nullptr,
         [this] {
             // Without this offer the friend is not examinable, and the action would not start.
             Bicho("SOLDADO_2")->Flags(PALABRA_INTERACCION) |= 0x10;
             Ordena(V_EXAMINA_BICHO, Bicho("SOLDADO_2"));
         },
         [this] { return Accion<AUExaminar>()->IsActiva(); }},
        {"repair", nullptr, [this] { Ordena(V_REPARA_VEHICULO, Bicho("SOLDADO_2")); },
         [this] { return Accion<AUReparar>()->IsActiva(); }},
        {"crouching", nullptr, [this] { OrdenaVerbo(V_AGACHATE); },
         [this] { return Accion<AUCambiarPostura>()->GetFase() == AUCambiarPostura::FASE_CAMBIANDO; }},
        {"crouching, halfway", nullptr,
         [this] {
             OrdenaVerbo(V_AGACHATE);
             // Four ticks must leave the change still running; if the transition became shorter,
             // enCurso would fail here first.
             Tick(4);
         },
         [this] { return Accion<AUCambiarPostura>()->GetFase() == AUCambiarPostura::FASE_CAMBIANDO; }},
        {"bottle, before it leaves the hand", "BOTELLA_9",
         [this] { OrdenaPunto(V_PON_BOTELLA_EN_POSICION, 120, 60, SectorEn(120, 60)); },
         [this] { return Accion<AUUsarBotella>()->IsActiva() && Lleva("BOTELLA_9"); }},
        {"bottle, halfway through the throw", "BOTELLA_9",
         [this] {
             OrdenaPunto(V_PON_BOTELLA_EN_POSICION, 120, 60, SectorEn(120, 60));
             Tick(1);
         },
         [this] { return Accion<AUUsarBotella>()->IsActiva(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mision.Free();
        trazas.clear();
        // The whole call is chosen rather than its argument, because a null token must not reach
        // Carga, where it would be turned into a std::string.
        ASSERT_TRUE(c.objeto ? Carga({c.objeto}) : Carga()) << Trazas();
        Tick(2);
        c.empieza();
        ASSERT_TRUE(c.enCurso()) << Trazas();
        CompruebaRecargaIgual();
    }
}
