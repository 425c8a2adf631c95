// The fighting, searching and point-checking activities in the demo mission: a grenade through the house's window lands
// inside; a game saved while a guard is in each of them reloads to the same bytes and plays on alike.
#include "EntornoEnemigo.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/Mundo/CGestorGranadas.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"

#include <functional>

namespace {

using A = CActividadesSoldado;

// Fixture for both tests: the whole demo mission, loaded afresh for each one. They start
// activities on CENTINELA_2 directly, by StartAccionEstimulo or by the Start methods, without
// waiting for him to notice anything.
class ActividadesDemo : public EntornoEnemigo {
protected:
    // The base sets up first, since the load builds on it. A failed ASSERT here makes gtest skip
    // the test body, so the tests can use the mission without checking it again.
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemoCompleta());
        SinNino();
    }
    // Names only the creature; the other fields of the record keep their defaults.
    CRegistroEstimulo De(const char* n) {
        CRegistroEstimulo e;
        e.SetBicho(Bicho(n));
        return e;
    }
};

} // namespace

TEST_F(ActividadesDemo, AGrenadeThroughTheHouseWindowExplodesInside) {
    ComporAlemanScript* g = Soldado("CENTINELA_2");
    CBicho* ventana = Bicho("VENTANA_CASA");
    CInfoVentana* info = GetInfoVentana(ventana);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->contraparte, nullptr) << "the window's inner side";
    Tick(2);
    ASSERT_EQ(g->StartAccionEstimulo(A::ACT_GRANADA_VENTANA, De("VENTANA_CASA")), 0);
    EXPECT_EQ(g->GetSubestado(), 37);
    CGestorGranadas* granadas = GetMundo()->GetGestorGranadas();
    ASSERT_NE(granadas, nullptr);
    int t = 0;
    // Ends at the throw, after 300 ticks, or as soon as the guard drops the activity. The checks
    // below tell these apart, since only a throw leaves one grenade.
    while (t < 300 && granadas->GetNumGranadas() == 0 && g->GetActividad() == A::ACT_GRANADA_VENTANA) {
        Tick();
        ++t;
    }
    EXPECT_EQ(granadas->GetNumGranadas(), 1u) << Todo();
    EXPECT_EQ(Cuenta("suelta la granada en"), 1) << Todo();
    // Twelve ticks must be enough for the grenade to go off and leave the manager.
    Tick(12);
    EXPECT_EQ(granadas->GetNumGranadas(), 0u);
    EXPECT_GE(Cuenta("Granada: explota"), 1) << Todo();
}

TEST_F(ActividadesDemo, AGameSavedInEachActivityReloadsAlike) {
    ComporAlemanScript* g = Soldado("CENTINELA_2");
    Tick(2);
    // Null only until the loop fills it: the sector can't be kept across a reload.
    CSector* s = nullptr;
    const float p[3] = {360, 150, 0};
    CPercepcion h;
    h.tipo = 35;
    h.bloqueB.autor.Set(Bicho("SOLDADO_1"));
    h.bloqueB.pos[0] = 340;
    h.bloqueB.pos[1] = 150;
    h.bloqueB.sector = s;
    CPercepcion r;
    r.tipo = 39;
    r.bloqueC.pos[0] = 360;
    r.bloqueC.pos[1] = 150;
    r.bloqueC.sector = s;
    // The starters capture by reference, so each sees the values of s, h and r as they stand when
    // it runs, not as they are here.
    const std::vector<std::pair<int32_t, std::function<void(A&)>>> starts = {
        {A::ACT_GRANADA_VENTANA, [&](A& a) { a.StartGranadaVentana(De("VENTANA_CASA")); }},
        {A::ACT_GRANADA_ENEMIGO, [&](A& a) { a.StartGranadaEnemigo(De("SOLDADO_1")); }},
        {A::ACT_GRANADA_LUGAR, [&](A& a) { a.StartGranadaLugar(p, s, p, s); }},
        {A::ACT_PARAPETARSE, [&](A& a) { a.StartParapetarse(De("SOLDADO_1")); }},
        {A::ACT_BUSCAR_OBJETO, [&](A& a) { a.StartBuscarObjeto(De("CAJA_1")); }},
        {A::ACT_LIBERAR, [&](A& a) { a.StartLiberar(De("CENTINELA")); }},
        {A::ACT_SEGUIR_HUELLAS, [&](A& a) { a.StartSeguirHuellas(h); }},
        {A::ACT_GOLPEAR, [&](A& a) { a.StartGolpear(De("SOLDADO_1")); }},
        {A::ACT_MIRAR_ALREDEDOR, [&](A& a) { a.StartMirarAlrededor(); }},
        {A::ACT_SENUELO, [&](A& a) { a.StartSenuelo(r); }},
        {A::ACT_REVISAR_POS, [&](A& a) { a.StartRevisarPos(p, s, nullptr, nullptr); }},
        {A::ACT_FRANCOTIRADOR, [&](A& a) { a.StartFrancotirador(De("SOLDADO_1")); }},
        {A::ACT_DEFENDER_PUESTO, [&](A& a) { a.StartDefenderPuesto(De("SOLDADO_1")); }},
        {A::ACT_IR_A_VER_CAIDO, [&](A& a) { a.StartIrAVerCaido(De("SOLDADO_2")); }},
        {A::ACT_DISPARAR_A, [&](A& a) { a.StartDisparoA(Bicho("SOLDADO_1"), 0); }},
        {A::ACT_COMPROBAR_AVISO, [&](A& a) { a.StartComprobarPuntoAviso(p, s); }},
        {A::ACT_IR_Y_ESCANEAR, [&](A& a) { a.StartIrYEscanear(p, s); }},
    };
    // All the starters share one mission, so each begins in the world that the reload before it
    // left. The number only labels a failure.
    for (const auto& [actividad, start] : starts) {
        SCOPED_TRACE(actividad);
        // The reload made the world anew: the places are taken again.
        g = Soldado("CENTINELA_2");
        s = Bicho("CENTINELA_2")->GetSector();
        h.bloqueB.autor.Set(Bicho("SOLDADO_1"));
        // The perceptions hold their own sector, which does not follow s, so both are set again
        // before the start.
        h.bloqueB.sector = r.bloqueC.sector = s;
        start(g->GetActividades());
        // Lets the activity run a little, so the save is not taken at its very first step.
        Tick(3);
        CompruebaGuardadoYRecarga();
        // The guard from before the reload is gone, so he must be looked up again before the call.
        g = Soldado("CENTINELA_2");
        g->RestoreActividad();
    }
}
