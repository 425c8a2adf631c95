// The mine detector and the decoy on the demo's field: the detector reveals the enemy mine only within
// its range and the mine's own blast radius (plus the margin), a crouched unit stands up first, the
// put-away order ends it; the decoy is set down on the unit's side and switched from afar, never while
// carried; each saved form round-trips mid-action.
#include "EntornoManos.h"

#include "Juego/Motores/CMotor.h"

#include "Juego/AccionesUsuario/AUDetectarExplosivos.h"
#include "Juego/AccionesUsuario/AccionesSenuelo.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Mundo/CMundo.h"

#include <cmath>

namespace {

// Gives the demo soldier extra items and actions by replacing pieces of the demo's text, then
// drives those actions with orders and ticks. Each test loads its variant first and only then
// fetches the action, because the action exists only if the loaded text lists it. An order is
// merely queued when it is added, so its effect shows after the ticks that follow. Where traces
// are counted, they are cleared just before the order, so that earlier ones do not add to the
// count.
std::string Llevado(const char* token, const std::string& compor) {
    return std::string("[ .TOKEN ") + token +
           " .POS [ .ESC EXTERIOR .XYZ ( 50 50 0 ) ] .BANDO NEUTRAL .PESOENGRAMOS 500"
           " .BICHOENCUAD [ .DIMBICHOX 1 .DIMBICHOY 1 ] .LISTAS ( EJEC ) .COMPORTAMIENTO ( " +
           compor + " ) ]";
}

// The key stops right after the end radius, so a replacement changes that number and keeps the
// rest of the mine's description; it must end in the same space.
const std::string kDescMina = "ComporMina [ .RADIOINI 0 .RADIOFIN 20 ";
// The demo soldier's action list, to which these actions are added.
const std::string kAcciones = "( AUEmpujar [ ] )";

class DetectorSenuelo : public EntornoManos {
protected:
    // Null when the unit has no action of that number or when it is not a T, so a wrong number
    // shows up as a failed assertion in the tests.
    template <class T> T* Accion(int32_t tipo) const { return dynamic_cast<T*>(compor->FindAccionDeTipo(tipo)); }
    // Builds an order aimed at a ground point: the coordinates go in slots 0 to 2 and the sector
    // found under the point in slot 3. The result is that of adding the order, 0 when it is
    // accepted, and says nothing of whether the action succeeds.
    int32_t OrdenaPunto(int32_t verbo, float x, float y) {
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
};

} // namespace

TEST_F(DetectorSenuelo, TheDetectorRevealsAMineWithinItsRangeAndItsOwnBlastRadiusOnly) {
    // A mine must pass both limits. With a blast radius of 20 it is found at 60 but not at 80,
    // while a radius of 100 lets it be found at 80; at 120 even a radius of 200 does not help, as
    // the detector itself reaches 100.
    struct Caso {
        const char* que;
        float distancia;
        const char* radioMina;
        bool revelada;
    } casos[] = {
        {"near, within the mine's small radius", 60, "20", true},
        {"at 80 the small radius plus the margin falls short", 80, "20", false},
        {"at 80 a wide blast radius lets it be found", 80, "100", true},
        {"beyond the detector's range of 100", 120, "200", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_TRUE(CargaVariante({ObjetoLlevado(Llevado("DETECTOR_1", "ComporDetector [ ]")),
                                   {kDescMina, std::string("ComporMina [ .RADIOINI 0 .RADIOFIN ") + c.radioMina + " "},
                                   {kAcciones, kAcciones + " ( AUDetectarExplosivos [ ] )"}}));
        CBicho* mina = Bicho("MINA_1");
        Coloca("SOLDADO_1", 300, 240, 0);
        // Both stand on the same y, so the gap along x is the whole distance: 300 and 360 for the
        // first case.
        Coloca("MINA_1", 300 + c.distancia, 240, 0);
        Tick(2);
        auto* a = Accion<AUDetectarExplosivos>(26);
        ASSERT_NE(a, nullptr);
        // The mine has to start hidden, or finding it visible later would prove nothing.
        ASSERT_FALSE(IsMinaVisibleParaBando(mina, soldado));
        trazas.clear();
        ASSERT_EQ(Ordena(V_DETECTA_EXPLOSIVOS, nullptr), 0);
        ASSERT_TRUE(TickHasta([&] { return a->GetFase() == AUDetectarExplosivos::FASE_FUERA; }, 60)) << Trazas();
        // The range is kept squared, 100 * 100: a mine at 80 gives 6400 and is inside, one at 120
        // gives 14400 and is outside.
        EXPECT_FLOAT_EQ(a->GetRadio2(), 10000.0f);
        EXPECT_EQ(IsMinaVisibleParaBando(mina, soldado), c.revelada) << Trazas();
        // The walking engine holds the hands for the sweep while the detector is out, and lets go after.
        EXPECT_EQ(soldado->GetMotor()->GetModoManos(), AUDetectarExplosivos::MANOS_DETECTOR);
        // Clearing the hand mode from outside shows that the action sets it again on its next
        // tick, not just once when the detector comes out.
        soldado->GetMotor()->SetModoManos(0);
        Tick();
        EXPECT_EQ(soldado->GetMotor()->GetModoManos(), AUDetectarExplosivos::MANOS_DETECTOR);
        CompruebaGrabacion(*a);
        ASSERT_EQ(Ordena(V_GUARDA_DETECTOR, nullptr), 0);
        ASSERT_TRUE(TickHasta([&] { return !a->IsActiva(); }, 60)) << Trazas();
        EXPECT_EQ(Cuenta("AUDetectarExplosivos: SOLDADO_1 guarda el detector"), 1) << Trazas();
        EXPECT_EQ(soldado->GetObjetoEnUso(nullptr), nullptr);
        EXPECT_EQ(soldado->GetMotor()->GetModoManos(), 0);
        // The mission is freed so that the next case loads its own variant from the start.
        mision.Free();
    }
}

TEST_F(DetectorSenuelo, WithoutADetectorTheOrderDoesNothing) {
    ASSERT_TRUE(CargaVariante(kAcciones, kAcciones + " ( AUDetectarExplosivos [ ] )"));
    auto* a = Accion<AUDetectarExplosivos>(26);
    ASSERT_NE(a, nullptr);
    trazas.clear();
    // The order is accepted even without a detector; the refusal comes later, from the action, as
    // a trace.
    ASSERT_EQ(Ordena(V_DETECTA_EXPLOSIVOS, nullptr), 0);
    Tick(3);
    EXPECT_FALSE(a->IsActiva());
    EXPECT_EQ(Cuenta("AUDetectarExplosivos: SOLDADO_1 no lleva detector"), 1) << Trazas();
}

TEST_F(DetectorSenuelo, TheDecoyIsSetDownOnTheUnitsSideAndSwitchedOnlyOnceDown) {
    // The remote control names its decoy by token, so both items must be in the same variant for
    // the action to find the decoy.
    ASSERT_TRUE(CargaVariante({ObjetoLlevado(Llevado("SENUELO_1", "ComporSenuelo [ ]") +
                                             Llevado("MANDO_1", "ComporActivador [ .TOKEN_SENUELO SENUELO_1 ]")),
                               {kAcciones, kAcciones + " ( AUPonerSenuelo [ ] ) ( AUManejarSenuelo [ ] )"}}));
    Coloca("SOLDADO_1", 300, 240, 0);
    Tick(2);
    auto* poner = Accion<AUPonerSenuelo>(9);
    auto* mando = Accion<AUManejarSenuelo>(8);
    ASSERT_TRUE(poner && mando);
    CBicho* senuelo = Bicho("SENUELO_1");
    ASSERT_EQ(mando->GetSenuelo(), senuelo);
    // The test never reloads the game, so this pointer stays good and shows the current state
    // after each tick.
    const auto* d = static_cast<const CDatosSenuelo*>(senuelo->GetDatosTipo());

    // Carried, it cannot be switched on.
    trazas.clear();
    ASSERT_EQ(Ordena(V_ACTIVA_SENUELO, nullptr), 0);
    Tick(2);
    EXPECT_EQ(d->sonando, 0);
    EXPECT_EQ(Cuenta("AUManejarSenuelo: SOLDADO_1 no puede manejar SENUELO_1"), 1) << Trazas();

    // The point is 50 away from the soldier, so the action is still under way two ticks later,
    // when its record is checked.
    ASSERT_EQ(OrdenaPunto(V_PON_SENUELO, 350, 240), 0);
    Tick(2);
    ASSERT_TRUE(poner->IsActiva()) << Trazas();
    CompruebaGrabacion(*poner);
    ASSERT_TRUE(TickHasta([&] { return !poner->IsActiva(); })) << Trazas();
    EXPECT_EQ(senuelo->GetPortador(), nullptr) << Trazas();
    // The decoy was loaded as NEUTRAL, so a match with the soldier's side comes from the placing.
    EXPECT_EQ(senuelo->GetBandoActual(), soldado->GetBandoActual());
    EXPECT_EQ(Cuenta("AUPonerSenuelo: SOLDADO_1 deja SENUELO_1"), 1) << Trazas();

    // The same order that was refused while the decoy was carried now works, with the decoy on the
    // ground.
    ASSERT_EQ(Ordena(V_ACTIVA_SENUELO, nullptr), 0);
    Tick(2);
    EXPECT_EQ(d->sonando, 1) << Trazas();
    EXPECT_TRUE(compor->GetInfo().bloque.flagsUnidad & 0x4u) << "on, and near";
    // Switching does not keep the unit busy, even just after it has taken effect.
    EXPECT_FALSE(compor->IsOcupado());
    ASSERT_EQ(Ordena(V_DESACTIVA_SENUELO, nullptr), 0);
    Tick(2);
    EXPECT_EQ(d->sonando, 0) << Trazas();
    EXPECT_TRUE(compor->GetInfo().bloque.flagsUnidad & 0x8u) << "off, and near";
}

TEST_F(DetectorSenuelo, APointWithNoSectorEndsThePlacingSilentlyAndLeavesTheUnitFree) {
    ASSERT_TRUE(CargaVariante({ObjetoLlevado(Llevado("SENUELO_1", "ComporSenuelo [ ]")),
                               {kAcciones, kAcciones + " ( AUPonerSenuelo [ ] )"}}));
    auto* poner = Accion<AUPonerSenuelo>(9);
    ASSERT_NE(poner, nullptr);
    // Built by hand because OrdenaPunto would fill in the sector; here slot 3 stays empty.
    COrdenBicho o;
    o.Verbo = V_PON_SENUELO;
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    Tick(2);
    EXPECT_FALSE(poner->IsActiva());
    EXPECT_FALSE(compor->IsOcupado());
    // Nothing was put down: the decoy is still with the soldier.
    EXPECT_EQ(Bicho("SENUELO_1")->GetPortador(), soldado);
}
