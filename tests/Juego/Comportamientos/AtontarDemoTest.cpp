// Stunning, gagging, pushing and the syringe on the demo's guard through the order queue: the blow carries
// the attacker's stun time and raises its noise, a gag needs a stunned victim, the syringe walks up, injects
// one dose per order and does nothing when empty; each action saved mid-way.
#include "EntornoEnemigo.h"

#include "IdaYVueltaAccion.h"
#include "Juego/AccionesUsuario/AUAtontar.h"
#include "Juego/AccionesUsuario/AUEmpujar.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/AccionesUsuario/AUUsarJeringuilla.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>

namespace {

// Plays a soldier's orders against the demo's guard and reads each result from two places: the
// phase or active state of the action object, and the text lines gathered in the trace. Set-up
// loads the demo, looks up the action objects on the soldier's behaviour, stands him at a fixed
// point and empties the trace, so that counts cover only what the test itself causes. A test
// queues an order, ticks the world so that the order is taken up, and only then looks at the
// action. The syringe's dose count lives in an array of the fixture, which the tests read and
// change directly.
class AtontarDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemo());
        soldado = Bicho("SOLDADO_1");
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        atontar = dynamic_cast<AUAtontar*>(compor->FindAccionDeTipo(AUAtontar::TIPO));
        amordazar = dynamic_cast<AUAmordazar*>(compor->FindAccionDeTipo(AUAmordazar::TIPO));
        jeringuilla = dynamic_cast<AUUsarJeringuilla*>(compor->FindAccionDeTipo(AUUsarJeringuilla::TIPO));
        // A failed lookup or a wrong type leaves a null pointer, which stops the test here instead
        // of in the middle of a body that dereferences it.
        ASSERT_TRUE(atontar && amordazar && jeringuilla);
        Coloca("SOLDADO_1", 450.0f, 190.0f, 0.0f);
        // The two ticks run before the trace is emptied, so lines caused by loading and placing
        // the soldier do not reach the exact counts below.
        Tick(2);
        trazas.clear();
    }
    void TearDown() override {
        // The inventory was given a bare pointer while the fixture owns the syringe, so it is
        // taken out before the world goes down. TearDown also runs after a failed set-up, when the
        // soldier may still be null; no syringe exists then, and the first test in the condition
        // keeps him from being touched.
        if (objeto && soldado->GetInventario()) soldado->GetInventario()->Take(objeto.get());
        EntornoEnemigo::TearDown();
    }
    void DaJeringuilla(int32_t dosis) {
        // The first number of the kind data is the doses left. The object works on this array
        // itself: an injection shows up as datos[0] going from 3 to 2, and a test empties the
        // syringe by writing 0 here.
        datos[0] = dosis;
        objeto = std::make_unique<CBicho>();
        objeto->SetNombre("JERINGUILLA_PRUEBA");
        objeto->SetTipoObjeto(TPB_JERINGUILLA, datos.data());
        ASSERT_EQ(soldado->GetInventario()->Add(objeto.get()), 0);
    }
    // A result of 0 means only that the order was accepted into the queue. The action may still
    // refuse it on the next tick, as the gag on an unstunned guard does.
    int32_t Ordena(int32_t verbo, const char* victima) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.SetRef(0, Bicho(victima));
        return mision.AddOrden(soldado, o);
    }
    // The condition is tested before each tick, so one that already holds runs no tick at all.
    // Reaching the limit is not reported as a failure, so callers check the state they waited for
    // afterwards.
    template <class F> int TickHasta(F cond, int limite) {
        int t = 0;
        for (; t < limite && !cond(); ++t)
            Tick();
        return t;
    }
    // Keeps just the action, order and voice lines, to make the message of a failed check
    // readable.
    std::string Acciones() const {
        std::string r;
        for (const std::string& t : trazas)
            if (t.find("Accion de") != std::string::npos || t.find("ORDEN") != std::string::npos ||
                t.find("VOZ") != std::string::npos)
                r += t + "\n";
        return r;
    }

    CBicho* soldado = nullptr;
    ComporUsuario* compor = nullptr;
    AUAtontar* atontar = nullptr;
    AUAmordazar* amordazar = nullptr;
    AUUsarJeringuilla* jeringuilla = nullptr;
    // Declared before the object that points at it, so it is destroyed after that object.
    std::array<int32_t, 8> datos{};
    std::unique_ptr<CBicho> objeto;
};

TEST(Atontar, TheAnimationFollowsTheAttackersAndTheVictimsPosturesAndThePush) {
    struct Caso {
        bool tumbado, caida, empuja;
        const char* nombre;
    } casos[] = {
        {false, false, false, "ATONTAR"},
        {false, false, true, "EMPUJAR"},
        {false, true, false, "ATONTAR_ENEMIGO_EN_TIERRA"},
        {false, true, true, "EMPUJAR_ENEMIGO_EN_TIERRA"},
        {true, false, false, "ATONTAR_EN_TIERRA"},
        {true, false, true, "EMPUJAR_EN_TIERRA"},
        {true, true, false, "ATONTAR_EN_TIERRA_A_EN_TIERRA"},
        {true, true, true, "EMPUJAR_EN_TIERRA_A_EN_TIERRA"},
    };
    for (const Caso& c : casos)
        EXPECT_STREQ(AUAtontar::GetNombreAnimacion(c.tumbado, c.caida, c.empuja), c.nombre);
}

TEST_F(AtontarDemo, TheBlowCarriesTheAttackersStunTimeAndTheActionSavesMidway) {
    ASSERT_EQ(Ordena(V_ATONTA, "CENTINELA"), 0);
    // The first tick takes the order from the queue and starts the approach. Without it the action
    // would still be idle, and the wait for its end would return at once.
    Tick();
    ASSERT_EQ(atontar->GetFase(), AUAtontar::FASE_ACERCANDOSE) << Acciones();
    // The save is checked during the approach, and the same action must then go on to land its
    // blow.
    CompruebaIdaYVueltaAccion(atontar);
    TickHasta([&] { return !atontar->IsActiva(); }, 300);
    EXPECT_FALSE(atontar->IsActiva());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: atonta a CENTINELA (150 ticks)"), 1) << Acciones();
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: EMPEZAR"), 1) << Acciones();
    EXPECT_FALSE(compor->IsOcupado());
}

TEST_F(AtontarDemo, AGagNeedsAStunnedVictim) {
    ASSERT_EQ(Ordena(V_AMORDAZA, "CENTINELA"), 0);
    Tick();
    // The order was accepted, yet one tick later nothing runs: the refusal comes from the action,
    // with one trace line and one spoken denial.
    EXPECT_FALSE(amordazar->IsActiva());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: no puede amordazar a CENTINELA"), 1) << Acciones();
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: NEGACION"), 1) << Acciones();
}

// The hand offers the gag on a stunned guard only when the unit's record says it can gag: the record the
// interaction test reads, not another word.
TEST_F(AtontarDemo, TheHandOffersTheGagOnAStunnedGuardWhoIsThenTied) {
    CBicho* centinela = Bicho("CENTINELA");
    ASSERT_EQ(Ordena(V_ATONTA, "CENTINELA"), 0);
    // Waits for the line of the blow, not for the end of the action, so that the guard is examined
    // early in his stun; two more ticks follow before he must count as stunned.
    TickHasta([&] { return Cuenta("Accion de SOLDADO_1: atonta a CENTINELA") > 0; }, 300);
    Tick(2);
    ASSERT_TRUE(AUAmordazar::IsAtontado(centinela)) << Acciones();
    EXPECT_TRUE(GetFuenteManejables()->CanUsarMano(centinela, soldado)) << "the hand refuses the stunned guard";
    ASSERT_EQ(Ordena(V_AMORDAZA, "CENTINELA"), 0);
    Tick();
    ASSERT_TRUE(amordazar->IsActiva()) << Acciones();
    CompruebaIdaYVueltaAccion(amordazar);
    TickHasta([&] { return !amordazar->IsActiva(); }, 300);
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: amordaza a CENTINELA"), 1) << Acciones();
    // The tie is looked for a hundred ticks after the gag action has ended, not at the moment the
    // gag is traced.
    Tick(100);
    EXPECT_TRUE(centinela->GetFlags(1) & (1u << 27)) << "the gagged guard is not tied";
    EXPECT_FALSE(compor->IsOcupado());
}

TEST_F(AtontarDemo, TheSyringeInjectsOneDosePerOrderAndAnEmptyOneOnlyWalksUp) {
    // The soldier has no syringe yet, so this order ends in a trace line within one tick.
    ASSERT_EQ(Ordena(V_USA_JERINGUILLA, "CENTINELA"), 0);
    Tick();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: no tiene jeringuilla"), 1) << Acciones();

    DaJeringuilla(3);
    ASSERT_EQ(Ordena(V_USA_JERINGUILLA, "CENTINELA"), 0);
    Tick();
    ASSERT_EQ(jeringuilla->GetFase(), AUUsarJeringuilla::FASE_ACERCANDOSE) << Acciones();
    CompruebaIdaYVueltaAccion(jeringuilla);
    TickHasta([&] { return !jeringuilla->IsActiva(); }, 300);
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: inyecta una dosis a CENTINELA"), 1) << Acciones();
    EXPECT_EQ(datos[0], 2);

    datos[0] = 0;
    // The line of the earlier injection is still in the trace and would spoil the check below that
    // nothing was injected.
    trazas.clear();
    ASSERT_EQ(Ordena(V_USA_JERINGUILLA, "CENTINELA"), 0);
    // Waiting for the action to be inactive would not work here: no tick has run since the order,
    // so that condition could hold before the walk begins.
    TickHasta([&] { return Cuenta("la jeringuilla no inyecta") > 0; }, 300);
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: la jeringuilla no inyecta"), 1) << Acciones();
    EXPECT_EQ(Cuenta("inyecta una dosis"), 0);
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: NEGACION"), 0) << "an empty syringe ends without a word";
}

TEST_F(AtontarDemo, TheGuardIsPushedOverAndAFriendIsNot) {
    auto* empujar = dynamic_cast<AUEmpujar*>(compor->FindAccionDeTipo(AUEmpujar::TIPO));
    ASSERT_NE(empujar, nullptr);
    // The friend comes first: the refusal must leave the soldier free to take the order against
    // the guard that follows.
    ASSERT_EQ(Ordena(V_EMPUJA, "SOLDADO_2"), 0);
    Tick();
    EXPECT_FALSE(empujar->IsActiva());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: no empuja a SOLDADO_2, que no es enemigo"), 1) << Acciones();
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: NEGACION"), 1) << Acciones();

    ASSERT_EQ(Ordena(V_EMPUJA, "CENTINELA"), 0);
    Tick();
    ASSERT_EQ(empujar->GetFase(), AUEmpujar::FASE_ACERCANDOSE) << Acciones();
    CompruebaIdaYVueltaAccion(empujar);
    TickHasta([&] { return !empujar->IsActiva(); }, 300);
    EXPECT_FALSE(empujar->IsActiva());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: empuja a CENTINELA"), 1) << Acciones();
    // Pushed over, the guard lies down as knocked out, falling the pushed way.
    auto* guardia = dynamic_cast<ComporAlemanScript*>(Bicho("CENTINELA")->GetComportamiento());
    ASSERT_NE(guardia, nullptr);
    EXPECT_EQ(Cuenta("Soldado CENTINELA: empujado"), 1) << Acciones();
    // No ticks are added after the push ends: by then the guard must already be in this mode and
    // carry the pushed flag.
    EXPECT_EQ(guardia->GetModo(), 10);
    EXPECT_NE(guardia->GetFlags() & ComporAlemanScript::FL_EMPUJADO, 0u);
}

} // namespace
