// Drugging, the tobacco lure and the second molotov thrower on the demo's soldier: a bottle drugged in
// the world and in the inventory (one dose each, none without narcotics or for the wrong object), the
// tobacco thrown at a point and refused without tobacco, the molotov let go when its countdown runs
// out; each action saved mid-way and every cut of its bytes refused.
#include "EntornoEnemigo.h"

#include "IdaYVueltaAccion.h"
#include "Juego/AccionesUsuario/AULanzarTabaco.h"
#include "Juego/AccionesUsuario/AUNarcotizar.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

#include <array>
#include <memory>

namespace {

// Gives the demo soldier objects and orders, then judges each action by its own state, by the
// count of matching trace lines and by the data words the objects share with the fixture. Orders
// go either through the mission, which needs a tick to act on them, or straight to an action's
// Start, which needs none. The drugging and tobacco actions belong to the soldier's behaviour,
// while the molotov one is a local that its test attaches and ticks by hand. SetUp clears the
// trace last, so counts start at zero and add up within a test.
class NarcotizarTabaco : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemo());
        soldado = Bicho("SOLDADO_1");
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        narcotizar = dynamic_cast<AUNarcotizar*>(compor->FindAccionDeTipo(AUNarcotizar::TIPO));
        tabaco = dynamic_cast<AULanzarTabaco*>(compor->FindAccionDeTipo(AULanzarTabaco::TIPO));
        ASSERT_TRUE(narcotizar && tabaco);
        // The grenade on the grass stands in for a bottle.
        botella = Bicho("GRANADA_3");
        // Both are kept before the change so that TearDown can turn the bottle back into the
        // grenade.
        tipoOriginal = botella->GetTipoObjeto();
        datosOriginales = botella->GetDatosTipo();
        botella->SetTipoObjeto(TPB_BOTELLA, datosBotella.data());
        Coloca("SOLDADO_1", 350.0f, 175.0f, 0.0f);
        Tick(2);
        trazas.clear();
    }
    // Undoes the loans while the world still stands. The grenade's data pointer leads into
    // datosBotella until it is restored here. Each lent object leaves the soldier's inventory or,
    // if it is no longer carried, is given a null sector, because objetos frees it only when the
    // fixture is destroyed, after the base TearDown.
    void TearDown() override {
        botella->SetTipoObjeto(tipoOriginal, datosOriginales);
        for (auto& o : objetos) {
            if (o->GetPortador() == soldado && soldado->GetInventario())
                soldado->GetInventario()->Take(o.get());
            else
                o->SetPosicionYSector(o->GetEscenario(), o->GetPosicion(), nullptr);
        }
        EntornoEnemigo::TearDown();
    }
    // The object keeps a pointer to datos, not a copy, so a test reads the doses left straight
    // from its array. The array must therefore outlive the object. Holding each one by unique_ptr
    // keeps its address fixed when the vector grows.
    CBicho* Da(const char* nombre, int32_t tipo, std::array<int32_t, 8>& datos) {
        objetos.push_back(std::make_unique<CBicho>());
        CBicho* o = objetos.back().get();
        o->SetNombre(nombre);
        o->SetTipoObjeto(tipo, datos.data());
        EXPECT_EQ(soldado->GetInventario()->Add(o), 0);
        return o;
    }
    COrdenBicho Orden(int32_t verbo, CBicho* a, CBicho* b = nullptr) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.SetRef(0, a);
        o.SetRef(1, b);
        return o;
    }
    // The point goes in slot 0 and the soldier's own sector in slot 3, so the target is taken to
    // lie in the sector he stands in.
    COrdenBicho OrdenPunto(int32_t verbo, float x, float y) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.SetPunto(0, {x, y, 0.0f});
        o.SetRef(3, soldado->GetSector());
        return o;
    }
    // Returns the ticks run, 0 if the condition already holds. The condition is tested before each
    // tick and the limit is tested first, so a condition met only by the last tick also returns
    // the limit: with 400, success under ASSERT_LT means it held after at most 399 ticks.
    template <class F> int TickHasta(F cond, int limite) {
        int t = 0;
        for (; t < limite && !cond(); ++t)
            Tick();
        return t;
    }
    std::string Acciones() const {
        std::string r;
        for (const std::string& t : trazas)
            if (t.find("Accion de") != std::string::npos || t.find("ORDEN") != std::string::npos ||
                t.find("VOZ") != std::string::npos || t.find("Inventario") != std::string::npos)
                r += t + "\n";
        return r;
    }

    CBicho* soldado = nullptr;
    ComporUsuario* compor = nullptr;
    AUNarcotizar* narcotizar = nullptr;
    AULanzarTabaco* tabaco = nullptr;
    CBicho* botella = nullptr;
    int32_t tipoOriginal = 0;
    void* datosOriginales = nullptr;
    std::array<int32_t, 8> datosBotella{}, datosNarcoticos{}, datosTabaco{}, datosMolotov{};
    std::vector<std::unique_ptr<CBicho>> objetos;
};

TEST_F(NarcotizarTabaco, TheUnitWalksToTheBottleAndDrugsItWithOneDoseAndTheActionSavesMidway) {
    datosNarcoticos[0] = 3;
    Da("NARCOTICOS_PRUEBA", TPB_NARCOTICOS, datosNarcoticos);
    ASSERT_EQ(mision.AddOrden(soldado, Orden(V_NARCOTIZA_A_BICHO, botella)), 0);
    Tick();
    ASSERT_EQ(narcotizar->GetFase(), AUNarcotizar::FASE_ACERCANDOSE) << Acciones();
    EXPECT_TRUE(compor->IsOcupado());
    // Checked while the walk is under way. The same action must then finish its job below, so the
    // check has to leave it able to run on.
    CompruebaIdaYVueltaAccion(narcotizar, soldado, compor);
    ASSERT_LT(TickHasta([&] { return !narcotizar->IsActiva(); }, 400), 400) << Acciones();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: narcotiza GRANADA_3 (quedan 2 dosis)"), 1) << Acciones();
    EXPECT_EQ(datosNarcoticos[0], 2);
    EXPECT_FALSE(compor->IsOcupado());
}

// The two refusals differ in cause: first a proper bottle but no narcotics carried, then narcotics
// in hand but a sentry as the target. The counts of 2 below cover both, and the untouched 3 doses
// show that a refusal costs nothing.
TEST_F(NarcotizarTabaco, ADruggingWithoutNarcoticsOrOfAnythingButABottleOrDogFoodIsRefused) {
    ASSERT_EQ(mision.AddOrden(soldado, Orden(V_NARCOTIZA_A_BICHO, botella)), 0);
    Tick();
    EXPECT_FALSE(narcotizar->IsActiva());
    datosNarcoticos[0] = 3;
    Da("NARCOTICOS_PRUEBA", TPB_NARCOTICOS, datosNarcoticos);
    ASSERT_EQ(mision.AddOrden(soldado, Orden(V_NARCOTIZA_A_BICHO, Bicho("CENTINELA"))), 0);
    Tick();
    EXPECT_FALSE(narcotizar->IsActiva());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: no puede narcotizar"), 2) << Acciones();
    EXPECT_EQ(Cuenta("VOZ SOLDADO_1: NEGACION"), 2) << Acciones();
    EXPECT_EQ(datosNarcoticos[0], 3);
}

// Start does the whole job before it returns, so the doses are read with no tick between: 3, then
// 2, then 1. The same bottle is drugged twice, and the second time costs a dose like the first.
TEST_F(NarcotizarTabaco, InTheInventoryTheNarcoticsDrugABottleAtOnceInEitherOrder) {
    datosNarcoticos[0] = 3;
    CBicho* narcoticos = Da("NARCOTICOS_PRUEBA", TPB_NARCOTICOS, datosNarcoticos);
    CBicho* otra = Da("BOTELLA_PRUEBA", TPB_BOTELLA, datosBotella);
    {
        const COrdenBicho o = Orden(V_NARCOTIZA_DESDE_INVENTARIO, otra, narcoticos);
        narcotizar->Start(&o);
    }
    EXPECT_EQ(datosNarcoticos[0], 2);
    {
        const COrdenBicho o = Orden(V_NARCOTIZA_DESDE_INVENTARIO, narcoticos, otra);
        narcotizar->Start(&o);
    }
    EXPECT_EQ(datosNarcoticos[0], 1);
    // Two objects neither of which is narcotics drug nothing.
    {
        const COrdenBicho o = Orden(V_NARCOTIZA_DESDE_INVENTARIO, otra, botella);
        narcotizar->Start(&o);
    }
    EXPECT_EQ(datosNarcoticos[0], 1);
    EXPECT_FALSE(narcotizar->IsActiva());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: narcotiza BOTELLA_PRUEBA"), 2) << Acciones();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: nada que narcotizar"), 1) << Acciones();
}

TEST_F(NarcotizarTabaco, TheTobaccoIsThrownAtThePointAndRefusedWithoutTobacco) {
    ASSERT_EQ(mision.AddOrden(soldado, OrdenPunto(V_LANZARTABACO, 400.0f, 175.0f)), 0);
    Tick();
    EXPECT_FALSE(tabaco->IsActiva());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: no puede lanzar tabaco"), 1) << Acciones();
    datosTabaco[1] = 1;
    CBicho* cigarros = Da("TABACO_PRUEBA", TPB_TABACO, datosTabaco);
    ASSERT_EQ(mision.AddOrden(soldado, OrdenPunto(V_LANZARTABACO, 400.0f, 175.0f)), 0);
    // Either sign of the release ends the wait: the action's flag, or the trace line, which stays
    // even if the action has already finished and reset itself.
    ASSERT_LT(TickHasta([&] { return tabaco->IsLanzado() || Cuenta("suelta TABACO_PRUEBA") > 0; }, 200), 200)
        << Acciones();
    TickHasta([&] { return !tabaco->IsActiva(); }, 200);
    EXPECT_FALSE(tabaco->IsActiva());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: suelta TABACO_PRUEBA"), 1) << Acciones();
    // The action and the inventory each write a line holding "suelta TABACO_PRUEBA", so the full
    // prefix is needed to count one of them. This one also shows that the tobacco landed exactly
    // on the ordered point.
    EXPECT_EQ(Cuenta("Inventario: SOLDADO_1 suelta TABACO_PRUEBA en (400.0, 175.0, 0.0)"), 1) << Acciones();
    EXPECT_EQ(cigarros->GetPortador(), nullptr);
    EXPECT_FALSE(compor->IsOcupado());
}

TEST_F(NarcotizarTabaco, AThrowSavedBeforeTheReleaseReloadsAndEndingItStillLetsTheTobaccoGo) {
    datosTabaco[1] = 1;
    Da("TABACO_PRUEBA", TPB_TABACO, datosTabaco);
    {
        const COrdenBicho o = OrdenPunto(V_LANZARTABACO, 400.0f, 175.0f);
        tabaco->Start(&o);
    }
    // With a target 50 units away, Start enters the throwing phase at once, so no tick is needed
    // to reach the state to be saved.
    ASSERT_EQ(tabaco->GetFase(), AULanzarTabaco::FASE_LANZANDO);
    EXPECT_FALSE(tabaco->IsInterrumpible());
    CompruebaIdaYVueltaAccion(tabaco, soldado, compor);
    // The action cannot be interrupted at this point, yet ending it for another order must still
    // release the tobacco once, not leave it in the soldier's hands.
    tabaco->End(FIN_OTRA_ORDEN);
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: suelta TABACO_PRUEBA"), 1) << Acciones();
    EXPECT_FALSE(tabaco->IsActiva());
}

// This action is not in the soldier's own list, so the mission's tick does not advance it and the
// loops call its Tick themselves. It is first started with nothing to throw, then again with a
// molotov, which shows that a refusal leaves it fit for reuse.
TEST_F(NarcotizarTabaco, TheSecondMolotovThrowerLetsGoWhenItsCountdownRunsOut) {
    AULanzarMolotov molotov;
    molotov.Load(nullptr);
    ASSERT_EQ(molotov.Attach(soldado, compor), 0);
    // The demo's soldier carries a molotov of his own: this test gives him its own.
    if (CBicho* suya = Bicho("MOLOTOV_1"); suya && suya->GetPortador() == soldado)
        soldado->GetInventario()->Take(suya);
    // Nothing to throw: refused.
    {
        const COrdenBicho o = OrdenPunto(V_LANZA_MOLOTOV, 400.0f, 175.0f);
        molotov.Start(&o);
    }
    EXPECT_FALSE(molotov.IsActiva());
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: no puede lanzar la molotov"), 1) << Acciones();
    datosMolotov[0] = 1;
    Da("MOLOTOV_PRUEBA", TPB_MOLOTOV, datosMolotov);
    {
        const COrdenBicho o = OrdenPunto(V_LANZA_MOLOTOV, 400.0f, 175.0f);
        molotov.Start(&o);
    }
    ASSERT_TRUE(molotov.IsActiva());
    int t = 0;
    // The unit's own tick runs its turn.
    for (; t < 200 && molotov.GetFase() != AULanzarMolotov::FASE_LANZANDO; ++t) {
        Tick();
        molotov.Tick();
    }
    ASSERT_EQ(molotov.GetFase(), AULanzarMolotov::FASE_LANZANDO);
    EXPECT_EQ(molotov.GetCuenta(), AULanzarMolotov::kCuentaLanzamiento);
    // Only the action is ticked here, so nothing else moves the count. If it started at 3, three
    // ticks would bring it to 0 with the molotov still in hand, and the fourth would release it.
    // The save is taken at that 0, the last state before the release.
    for (int i = 0; i < AULanzarMolotov::kCuentaLanzamiento; ++i)
        molotov.Tick();
    EXPECT_EQ(Cuenta("suelta MOLOTOV_PRUEBA"), 0) << "the release comes on the tick the count reads 0";
    CompruebaIdaYVueltaAccion(&molotov, soldado, compor);
    molotov.Tick();
    EXPECT_EQ(Cuenta("Accion de SOLDADO_1: suelta MOLOTOV_PRUEBA"), 1) << Acciones();
    for (int i = 0; i < 300 && molotov.IsActiva(); ++i) {
        Tick();
        molotov.Tick();
    }
    EXPECT_FALSE(molotov.IsActiva());
    EXPECT_EQ(Cuenta("suelta MOLOTOV_PRUEBA"), 2) << "once by the action, once by the inventory";
}

} // namespace
