// Explosives on the demo's field: the soldier puts his remote-controlled bomb down (numbered, not armed)
// and sets it off by its number; a time bomb and a mine land armed; a cut-short drop still lands; a mine the side knows of is disarmed, one it does not is
// refused; each saved form round-trips mid-action.
#include "EntornoManos.h"

#include "Juego/AccionesUsuario/AUManejarExplosivos.h"
#include "Juego/Comportamientos/Objetos/ComporBomba.h"
#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/TiposObjeto.h"

namespace {

// Only the time bomb's case below uses this description; the mine's case spells out its own.
const char* const kDescBomba = ".RADIOINI 0 .RADIOFIN 60 .ALTURA 20 .VELEXPANSION 10 .DURACION 11 .NUM_BRAZOS 2 "
                               ".NUM_TROZOS 3 .TIPO_EFECTO NORMAL .TROZOS CscTierra";

// Builds the text of a whole object, with the behaviour's text placed inside .COMPORTAMIENTO. It
// is meant to go through ObjetoLlevado, which splices it into the demo ahead of the knife, so the
// soldier starts the mission carrying it.
std::string Llevado(const char* token, const std::string& compor) {
    return std::string("[ .TOKEN ") + token +
           " .POS [ .ESC EXTERIOR .XYZ ( 50 50 0 ) ] .BANDO NEUTRAL .PESOENGRAMOS 500"
           " .BICHOENCUAD [ .DIMBICHOX 1 .DIMBICHOY 1 ] .LISTAS ( EJEC ) .COMPORTAMIENTO ( " +
           compor + " ) ]";
}

// The fixture keeps a plain pointer to the action that the soldier's behaviour holds. It belongs
// to the mission loaded last, so a test that frees the mission must call Carga again before using
// accion.
class ManejoExplosivos : public EntornoManos {
protected:
    // Returns false if a text to replace is not found, the mission does not load or the behaviour
    // has no such action. The soldier is put at (300, 240) and two ticks run first, so each test
    // starts from the same spot, 50 units from the place where the bombs go.
    bool Carga(const std::vector<std::pair<std::string, std::string>>& cambios = {}) {
        if (!CargaVariante(cambios)) return false;
        Coloca("SOLDADO_1", 300, 240, 0);
        Tick(2);
        accion = dynamic_cast<AUManejarExplosivos*>(compor->FindAccionDeTipo(42));
        return accion != nullptr;
    }
    // The order carries the point in slots 0 to 2 and the sector below it in slot 3. A result of 0
    // means only that the order was queued: whether the action takes it shows in the ticks that
    // follow, by IsActiva and the traces.
    int32_t Pon(int32_t verbo, float x, float y) {
        CMundo* m = GetMundo();
        const int32_t e = m->GetNumEscenario("EXTERIOR");
        const float p[3] = {x, y, 0};
        COrdenBicho o;
        o.Verbo = verbo;
        o.SetReal(0, x);
        o.SetReal(1, y);
        o.SetReal(2, 0);
        o.SetRef(3, m->GetSectorBajo(e, p));
        return mision.AddOrden(soldado, o);
    }
    // The cast is unchecked, so the name must be that of an explosive. An unknown name gives null,
    // which the callers do not test for.
    CDatosExplosivo* Datos(const char* nombre) const {
        CBicho* b = Bicho(nombre);
        return b ? static_cast<CDatosExplosivo*>(b->GetDatosTipo()) : nullptr;
    }
    AUManejarExplosivos* accion = nullptr;
};

} // namespace

TEST_F(ManejoExplosivos, TheRemoteBombIsPlacedNumberedAndGoesOffOnlyOnItsNumber) {
    ASSERT_TRUE(Carga());
    CBicho* bomba = Bicho("BOMBA_1");
    ASSERT_NE(bomba, nullptr);
    ASSERT_EQ(bomba->GetPortador(), soldado);
    trazas.clear();
    ASSERT_EQ(Pon(V_PON_BOMBA_ACT_EN_POSICION, 350, 240), 0);
    // The queued order reaches the action during these ticks. The record is then checked while he
    // is still on his way, and since the reading goes into fresh actions, this one carries on
    // undisturbed.
    Tick(2);
    ASSERT_TRUE(accion->IsActiva()) << Trazas();
    CompruebaGrabacion(*accion);
    ASSERT_TRUE(TickHasta([&] { return !accion->IsActiva(); })) << Trazas();
    EXPECT_EQ(bomba->GetPortador(), nullptr) << Trazas();
    EXPECT_EQ(AUManejarExplosivos::GetNumeroBomba(bomba), 1) << Trazas();
    EXPECT_FALSE(Datos("BOMBA_1")->flags & CDatosExplosivo::ARMADO) << "a remote bomb lands unarmed";
    EXPECT_EQ(Cuenta("AUManejarExplosivos: SOLDADO_1 pone BOMBA_1, bomba 1"), 1) << Trazas();
    Tick(1);
    EXPECT_EQ(compor->GetInfo().bloque.numBombasColocadas, 1);
    EXPECT_EQ(compor->GetInfo().bombasColocadas.size(), 1u);
    // More ticks with the bomb on the ground show that the behaviour does not list it again or
    // give it a new number.
    Tick(5);
    EXPECT_EQ(AUManejarExplosivos::GetNumeroBomba(bomba), 1) << "listed once, numbered once";

    // Button 2 finds no bomb; button 1 sets it off, through the bomb's own explosion, with the soldier
    // out of its reach.
    Coloca("SOLDADO_1", 50, 50, 0);
    // The button orders name no object: the number in the verb has to find the bomb. Number 2
    // comes first, while the bomb is still whole, so that a wrong match would show as an
    // explosion.
    ASSERT_EQ(Ordena(V_ACTIVA_BOMBA_2, nullptr), 0);
    Tick(3);
    EXPECT_FALSE(Datos("BOMBA_1")->flags & CDatosExplosivo::EXPLOTADO);
    EXPECT_EQ(Cuenta("AUManejarExplosivos: SOLDADO_1 no tiene bomba 2"), 1) << Trazas();
    ASSERT_EQ(Ordena(V_ACTIVA_BOMBA_1, nullptr), 0);
    Tick(4);
    EXPECT_TRUE(Datos("BOMBA_1")->flags & CDatosExplosivo::EXPLOTADO) << Trazas();
    EXPECT_EQ(Cuenta("AUManejarExplosivos: SOLDADO_1 activa BOMBA_1 (bomba 1)"), 1) << Trazas();
    EXPECT_EQ(Cuenta("BOMBA_1: explota"), 1) << Trazas();
    Tick(2);
    // Once it has gone off, the bomb leaves the count of placed ones, which returns from 1 to 0.
    EXPECT_EQ(compor->GetInfo().bloque.numBombasColocadas, 0);
}

TEST_F(ManejoExplosivos, TimeBombsAndMinesLandArmed) {
    struct Caso {
        const char* que;
        const char* token;
        std::string compor;
        int32_t verbo;
        int32_t quedan; // units left in the carried stack, -1 when the object itself goes down
    } casos[] = {
        {"a time bomb", "BOMBA_T", std::string("ComporBomba [ ") + kDescBomba + " .RETARDO 400 ]",
         V_PON_BOMBA_TIEMPO_EN_POSICION, -1},
        {"the last mine of a stack", "MINAS_P",
         "ComporMina [ .RADIOINI 0 .RADIOFIN 20 .ALTURA 20 .VELEXPANSION 10 .DURACION 11 .NUM_BRAZOS 2 "
         ".NUM_TROZOS 3 .NUMUNIDADES 1 ]",
         V_PON_MINA_EN_POSICION, -1},
    };
    // Every case loads its own mission with its own object in the kit. ASSERT_TRUE(Carga(...))
    // also renews accion, which the Free at the end of the case before left pointing at nothing
    // valid.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_TRUE(Carga({ObjetoLlevado(Llevado(c.token, c.compor))}));
        CBicho* llevado = Bicho(c.token);
        ASSERT_NE(llevado, nullptr);
        trazas.clear();
        ASSERT_EQ(Pon(c.verbo, 350, 240), 0);
        Tick(2);
        ASSERT_TRUE(accion->IsActiva()) << Trazas();
        ASSERT_TRUE(TickHasta([&] { return !accion->IsActiva(); })) << Trazas();
        // With quedan at -1, as in both cases, the object expected on the ground is the very one
        // he carried.
        CBicho* puesto = c.quedan < 0 ? llevado : nullptr;
        if (c.quedan >= 0) {
            EXPECT_EQ(llevado->GetPortador(), soldado);
            EXPECT_EQ(Datos(c.token)->cantidad, c.quedan);
            for (CBicho* b : GetExplosivosArmados())
                if (b != llevado && b != Bicho("MINA_1") && b->GetTipoObjeto() == TPB_MINA) puesto = b;
        }
        ASSERT_NE(puesto, nullptr) << Trazas();
        EXPECT_EQ(puesto->GetPortador(), nullptr) << Trazas();
        const auto* d = static_cast<const CDatosExplosivo*>(puesto->GetDatosTipo());
        EXPECT_TRUE(d->flags & CDatosExplosivo::ARMADO) << Trazas();
        EXPECT_EQ(d->cantidad, 1);
        mision.Free();
    }
}

TEST_F(ManejoExplosivos, AnotherOrderDuringTheDropStillPutsTheBombDown) {
    ASSERT_TRUE(Carga());
    CBicho* bomba = Bicho("BOMBA_1");
    ASSERT_EQ(Pon(V_PON_BOMBA_ACT_EN_POSICION, 350, 240), 0);
    // TickHasta tests the condition before each tick, so it stops as soon as the dropping phase is
    // seen. That leaves a moment when the bomb may still be in his hands, which is the case wanted
    // here.
    ASSERT_TRUE(TickHasta([&] { return accion->GetFase() == AUManejarExplosivos::FASE_SOLTANDO; })) << Trazas();
    if (!bomba->GetPortador()) GTEST_SKIP() << "the drop animation put it down at once";
    CompruebaGrabacion(*accion);
    // The new order ends the action, yet the bomb must neither stay with him nor lose its number:
    // it is on the ground as number 1 two ticks later.
    ASSERT_EQ(Ordena(V_DEJA_DE_IR, nullptr), 0);
    Tick(2);
    EXPECT_FALSE(accion->IsActiva());
    EXPECT_EQ(bomba->GetPortador(), nullptr) << Trazas();
    EXPECT_EQ(AUManejarExplosivos::GetNumeroBomba(bomba), 1) << Trazas();
}

TEST_F(ManejoExplosivos, PlacingWithoutTheExplosiveOrWithoutAPlaceIsRefused) {
    ASSERT_TRUE(Carga());
    trazas.clear();
    // He carries no mine. The order is still queued with 0, and the refusal comes from the action
    // when it runs, seen as a trace and an action that never became active.
    ASSERT_EQ(Pon(V_PON_MINA_EN_POSICION, 350, 240), 0);
    Tick(2);
    EXPECT_FALSE(accion->IsActiva());
    EXPECT_EQ(Cuenta("AUManejarExplosivos: SOLDADO_1 no lleva explosivo de tipo 33"), 1) << Trazas();
    // Here he does have the bomb, but the order has neither point nor sector, so the other refusal
    // is reached.
    COrdenBicho o;
    o.Verbo = V_PON_BOMBA_ACT_EN_POSICION;
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    Tick(2);
    EXPECT_FALSE(accion->IsActiva());
    EXPECT_EQ(Cuenta("AUManejarExplosivos: SOLDADO_1 no tiene donde poner BOMBA_1"), 1) << Trazas();
    EXPECT_EQ(Bicho("BOMBA_1")->GetPortador(), soldado);
    EXPECT_FALSE(compor->IsOcupado());
    EXPECT_EQ(soldado->GetObjetoEnUso(nullptr), nullptr) << "a refused placement reserves nothing";
}

TEST_F(ManejoExplosivos, AKnownMineIsApproachedToDisarmAndAnUnknownOneRefused) {
    struct Caso {
        const char* que;
        bool conocida;
    } casos[] = {{"known to the side", true}, {"unknown", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_TRUE(Carga());
        Coloca("MINA_1", 360, 240, 0);
        // What is known is kept per side, so the entry set is that of the soldier's own side. It
        // has to be set before the order is given, as the action decides by it.
        Datos("MINA_1")->conocidoPorBando[soldado->GetBando()] = c.conocida ? 1 : 0;
        Tick(1);
        trazas.clear();
        ASSERT_EQ(Ordena(V_DESACTIVA_EXPLOSIVO, Bicho("MINA_1")), 0);
        Tick(1);
        // Exactly one of the two traces must appear: for the known mine 1 and 0, for the unknown
        // one 0 and 1.
        EXPECT_EQ(Cuenta("AUManejarExplosivos: SOLDADO_1 va a desactivar MINA_1"), c.conocida ? 1 : 0) << Trazas();
        EXPECT_EQ(Cuenta("AUManejarExplosivos: SOLDADO_1 no conoce mina viva en MINA_1"), c.conocida ? 0 : 1)
            << Trazas();
        if (accion->IsActiva()) CompruebaGrabacion(*accion);
        // The outcome of the wait is not checked, since this test is about the approach and the
        // refusal. What matters is that he is not left busy afterwards.
        TickHasta([&] { return !accion->IsActiva(); });
        EXPECT_FALSE(compor->IsOcupado());
        mision.Free();
    }
}
