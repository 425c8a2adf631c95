// The steam vent on the demo: a lever sets it off, it starts, blows and ends in its phases, shown and
// colliding only while it puffs, scalding each touch of each tick; blowing long enough marks its walkable
// floor until it closes; a second throw ends the blowing at once; the saved record round-trips mid-puff
// and every cut of it fails.
#include "EntornoManos.h"

#include "../../SemillaFuzz.h"
#include "../FlujoPrueba.h"
#include "Juego/Comportamientos/Objetos/ComporVapor.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/Interruptores/CInterruptor.h"
#include "Juego/Objetos/TiposObjeto.h"

namespace {

// Drives one steam vent and one lever spliced into the demo mission's text. The fixture loads that
// variant and keeps pointers to the vent, its behaviour and a second soldier. The tests throw the
// lever or send touches as messages, advance the world by ticks, then read the phase, the sector
// flag and the traces. A message takes effect on later ticks, so the tick counts between steps are
// part of what is checked.
const std::string kTrastero = "[ .TOKEN PUERTA_TRASTERO";

// The lever reaches the vent only through its list of activable names, so VAPOR_1 must be spelt
// alike in both entries.
class Vapor : public EntornoManos {
protected:
    void SetUp() override {
        EntornoManos::SetUp();
        mision.SetFabrica(GetFabricaPartesInterfaz());
        // The text found is put back at the end of its replacement, so the store room's door stays
        // in the mission behind the two new entities.
        ASSERT_TRUE(CargaVariante(
            kTrastero,
            "[ .TOKEN VAPOR_1 .POS [ .ESC EXTERIOR .XYZ ( 60 150 0 ) ] .BANDO NEUTRAL .LISTAS ( EJEC )" +
                Animador() + " .COMPORTAMIENTO ( ComporVapor [ ] ) ]\n      "
            "[ .TOKEN LLAVE_VAPOR .POS [ .ESC EXTERIOR .XYZ ( 80 150 0 ) ] .BANDO NEUTRAL .LISTAS ( EJEC )"
            " .COMPORTAMIENTO ( CInterruptor [ .TBICHOSACTIVABLES ( VAPOR_1 ) ] ) ]\n      " +
                kTrastero))
            << Trazas();
        vapor = Bicho("VAPOR_1");
        ASSERT_NE(vapor, nullptr);
        c = dynamic_cast<ComporVapor*>(vapor->GetComportamiento());
        ASSERT_NE(c, nullptr);
        otro = Bicho("SOLDADO_2");
    }
    // Without a picture the puff's sequences take no frames, which keeps the phase counts plain.
    virtual std::string Animador() const { return ""; }
    // The vent starts on the second tick after this call: the lever uses the first.
    void Abre() { Bicho("LLAVE_VAPOR")->RecibeMensaje(CInterruptor::MSG_USADO, soldado); }
    bool Marcado() const { return vapor->GetSector()->HasFlags(FlagSector::CERRADO_BUSQUEDA); }

    CBicho* vapor = nullptr;
    CBicho* otro = nullptr;
    ComporVapor* c = nullptr;
};

// The puff drawn by its sprite animator, as in the village.
class VaporConSprite : public Vapor {
protected:
    // SetUp calls this while the vent's entry is being built, so the override must return a whole
    // field with its leading space.
    std::string Animador() const override {
        return " .ANIMADOR ( Animador2d [ .ANI \"VAPOR.AN2\" .VOL ( Cilindro [ .RADIO 14 .ALTURA 60 ] ) ] )";
    }
};

} // namespace

TEST_F(VaporConSprite, ItsPictureIsHiddenWhileIdleAndShownWhileItPuffs) {
    const CAnimador2d* sprite = vapor->GetAnimador2d();
    ASSERT_NE(sprite, nullptr) << Trazas();
    EXPECT_FALSE(sprite->GetFlags() & CAnimador2d::FL_VISIBLE);
    Abre();
    Tick();
    Tick();
    ASSERT_NE(c->GetFase(), ComporVapor::FASE_QUIETO);
    EXPECT_TRUE(sprite->GetFlags() & CAnimador2d::FL_VISIBLE);
}

TEST_F(Vapor, ALeverSetsItOffAndItStartsBlowsAndEndsInItsPhases) {
    EXPECT_EQ(vapor->GetTipoObjeto(), TPB_VAPOR);
    EXPECT_EQ(c->GetFase(), ComporVapor::FASE_QUIETO);
    EXPECT_FALSE(vapor->m_bPintable) << "hidden while idle";
    ASSERT_TRUE(vapor->GetSector() && vapor->GetSector()->HasFlags(FlagSector::TRANSITABLE));
    // The tick counts below need this to be above 50. With 100, the blowing is stepped as 49 + 1 +
    // 49 + 1.
    const int32_t soplo = GetParametroEntero("TICKS_SALIENDO_VAPOR", 100);

    Abre();
    Tick(); // the lever throws and the vent hears it
    Tick(); // the vent starts
    EXPECT_EQ(c->GetFase(), ComporVapor::FASE_EMPEZANDO);
    EXPECT_TRUE(vapor->m_bPintable);
    EXPECT_TRUE(Bicho("LLAVE_VAPOR") && static_cast<CInterruptor*>(Bicho("LLAVE_VAPOR")->GetComportamiento())
                                            ->GetDatos()
                                            .encendido)
        << "the lever counts the vent among what it reached";
    // Without a sprite the start lasts 5 ticks.
    Tick(4);
    EXPECT_EQ(c->GetFase(), ComporVapor::FASE_EMPEZANDO);
    Tick();
    ASSERT_EQ(c->GetFase(), ComporVapor::FASE_SOPLANDO);
    EXPECT_TRUE(c->GetFlags() & ComporVapor::MARCA_SECTOR);
    // Its walkable floor is marked after 50 ticks of blowing.
    Tick(ComporVapor::TICKS_MARCA - 1);
    EXPECT_FALSE(Marcado());
    Tick();
    EXPECT_TRUE(Marcado());
    EXPECT_EQ(Cuenta("Vapor VAPOR_1: marca su suelo"), 1) << Trazas();
    // Stops one tick short of the full blow, so the next single tick pins the exact change of
    // phase.
    Tick(soplo - ComporVapor::TICKS_MARCA - 1);
    EXPECT_EQ(c->GetFase(), ComporVapor::FASE_SOPLANDO);
    Tick();
    ASSERT_EQ(c->GetFase(), ComporVapor::FASE_TERMINANDO);
    Tick(5);
    EXPECT_EQ(c->GetFase(), ComporVapor::FASE_QUIETO);
    EXPECT_FALSE(Marcado()) << "the mark goes with the steam";
    EXPECT_FALSE(vapor->m_bPintable);
}

TEST_F(Vapor, EachTouchOfEachTickScaldsAndASecondThrowEndsTheBlowingAtOnce) {
    // Idle, a touch does nothing.
    vapor->RecibeMensaje(ComporVapor::MSG_TOCA, otro);
    Tick();
    EXPECT_EQ(Cuenta("Vapor VAPOR_1: escalda a SOLDADO_2"), 0);
    Abre();
    Tick(2);
    const int32_t vida = otro->GetVida();
    // The same man touches twice within one tick: touches are not merged, so two scalds are
    // expected.
    vapor->RecibeMensaje(ComporVapor::MSG_TOCA, otro);
    vapor->RecibeMensaje(ComporVapor::MSG_TOCA, otro);
    Tick();
    EXPECT_EQ(Cuenta("Vapor VAPOR_1: escalda a SOLDADO_2"), 2) << Trazas();
    EXPECT_LT(otro->GetVida(), vida);
    // The touches wait in a list until the tick handles them; left there, they would scald again
    // on the next one.
    EXPECT_EQ(c->GetNumEscaldados(), 0u);
    Tick(5);
    ASSERT_EQ(c->GetFase(), ComporVapor::FASE_SOPLANDO);
    Abre();
    // One tick for the lever, one for the vent. Only a few ticks of blowing have passed, so the
    // phase cannot have ended by running out.
    Tick(2);
    EXPECT_EQ(c->GetFase(), ComporVapor::FASE_TERMINANDO);
}

TEST_F(Vapor, TheSavedRecordRoundTripsMidPuffAndEveryCutFails) {
    Abre();
    // Two ticks to start, five of starting and one of blowing.
    Tick(8);
    ASSERT_EQ(c->GetFase(), ComporVapor::FASE_SOPLANDO);
    // No tick follows, so the touch is still pending and the record is saved with one entry in its
    // list.
    vapor->RecibeMensaje(ComporVapor::MSG_TOCA, otro);
    CFlujoPrueba escrito;
    ASSERT_EQ(c->Serialize(1, &escrito), 0);
    const std::vector<uint8_t>& datos = escrito.Datos();
    {
        ComporVapor leido;
        CFlujoPrueba lectura(datos);
        ASSERT_EQ(leido.Serialize(0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        EXPECT_EQ(leido.GetFase(), ComporVapor::FASE_SOPLANDO);
        EXPECT_EQ(leido.GetNumEscaldados(), 1u);
        CFlujoPrueba reescrito;
        ASSERT_EQ(leido.Serialize(1, &reescrito), 0);
        // Comparing the bytes also covers fields that the getters above do not show.
        EXPECT_EQ(reescrito.Datos(), datos);
        leido.ResetBicho();
    }
    // Stops before the full size, since the whole record must load. Each length gets a fresh
    // object, so nothing read earlier can help it.
    for (size_t n = 0; n < datos.size(); ++n) {
        ComporVapor corto;
        CFlujoPrueba lectura(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corto.Serialize(0, &lectura), 0) << "cut at " << n;
        EXPECT_FALSE(corto.IsCargado());
    }
    CompruebaSemillaFuzz("fuzz_objetos_mapa", "vapor_grabado", {13, 1}, datos);
}

TEST_F(Vapor, AGameSavedMidPuffReloadsAlike) {
    Abre();
    Tick(8);
    vapor->RecibeMensaje(ComporVapor::MSG_TOCA, otro);
    ASSERT_EQ(c->GetFase(), ComporVapor::FASE_SOPLANDO);
    CompruebaRecargaIgual();
    // Looked up again by name, because the pointers taken in SetUp belong to the world before the
    // reload.
    auto* leido = dynamic_cast<ComporVapor*>(Bicho("VAPOR_1")->GetComportamiento());
    ASSERT_NE(leido, nullptr);
    EXPECT_EQ(leido->GetFase(), ComporVapor::FASE_QUIETO) << "the puff ran out in the 200 ticks";
    EXPECT_FALSE(Bicho("VAPOR_1")->GetSector()->HasFlags(FlagSector::CERRADO_BUSQUEDA));
}
