// The attention counters a soldier raises on the creature he engages and aims at: on the demo field,
// every counter of the soldier equals at each tick the number of guards whose slots name him, through
// the sentry's fight, his giving up and a reload mid-fight (same bytes, 200 ticks alike); a guard who
// dies lets his counters go. The link a shrug shows, and its end.
#include "EntornoEnemigo.h"
#include "Juego/Comportamientos/AS_Sentidos/CRegistroAtencion.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kGuardias[] = {"CENTINELA", "CENTINELA_2", "GUARDIA_RUTA", "CENTINELA_CASA"};

class AtencionDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemoCompleta());
        SinNino();
        soldado = Bicho("SOLDADO_1");
        ASSERT_NE(soldado->GetAtenciones(), nullptr);
    }
    // Counter k (1-3) of the soldier against the guards whose slot k names him; "" when they agree.
    std::string Desacuerdo() {
        std::string r;
        for (int k = 1; k <= 3; ++k) {
            int nombran = 0;
            for (const char* g : kGuardias)
                if (Bicho(g))
                    if (ComporAlemanScript* s = Soldado(g); s && s->GetActividades().GetAtendido(k) == soldado)
                        nombran++;
            const int c = soldado->GetAtenciones()->contadores[k - 1];
            if (c != nombran) r += "counter " + std::to_string(k) + ": " + std::to_string(c) + " for " +
                                   std::to_string(nombran) + " guards\n";
        }
        return r;
    }
    int Contador(int k) const { return soldado->GetAtenciones()->contadores[k - 1]; }
    // Ticks until the condition holds, checking the counters against the slots on every tick.
    template <class F> bool TickHasta(F cond, int limite) {
        for (int t = 0; t < limite; ++t) {
            if (cond()) return true;
            Tick();
            const std::string d = Desacuerdo();
            EXPECT_EQ(d, "") << "tick " << t << "\n" << Todo();
            if (!d.empty()) return false;
        }
        return cond();
    }
    CBicho* soldado = nullptr;
};

} // namespace

TEST_F(AtencionDemo, TheCountersFollowTheGuardsWhoEngageAndAimAtTheSoldierAndFallBackWhenTheyLetHimGo) {
    // In front of the sentry, who faces south.
    Coloca("SOLDADO_1", 450.0f, 70.0f, 0.0f);
    ASSERT_TRUE(TickHasta([&] { return Contador(3) > 0; }, 100)) << Todo();
    EXPECT_EQ(Soldado("CENTINELA")->GetActividades().GetAtendido(3), soldado);
    ASSERT_TRUE(TickHasta([&] { return Contador(1) > 0; }, 100)) << Todo();
    // Far off behind the walls, out of every view: the guards give up in time and let him go.
    Coloca("SOLDADO_1", 50.0f, 50.0f, 0.0f);
    EXPECT_TRUE(TickHasta([&] { return Contador(1) == 0 && Contador(3) == 0; }, 1500)) << Todo();
}

TEST_F(AtencionDemo, SavedMidFightTheCountersAndSlotsReloadAsSavedAndTheGameGoesOnAlike) {
    Coloca("SOLDADO_1", 450.0f, 70.0f, 0.0f);
    ASSERT_TRUE(TickHasta([&] { return Contador(1) > 0 && Contador(3) > 0; }, 200)) << Todo();
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    const std::vector<uint8_t> primera = Guarda();
    // ZELMAR_ESCRIBE_SEMILLAS keeps this fight as the saved-game fuzz target's seed.
    if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS"))
        std::ofstream(std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_partida/demo_combate",
                      std::ios::binary)
            .write(reinterpret_cast<const char*>(primera.data()), std::streamsize(primera.size()));
    const std::vector<uint64_t> antes = Hashes(200);
    const std::vector<uint8_t> despues = Guarda();
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
    soldado = Bicho("SOLDADO_1");
    EXPECT_EQ(Guarda(), primera);
    EXPECT_EQ(Desacuerdo(), "");
    EXPECT_EQ(Hashes(200), antes);
    EXPECT_EQ(Guarda(), despues);
    // Every cut of the saved game fails and keeps the running one.
    const int32_t tick = mision.GetTicks();
    for (size_t corte = primera.size() / 2; corte < primera.size(); corte += primera.size() / 64 + 1) {
        Escribe("CORTE.SAV", std::vector<uint8_t>(primera.begin(), primera.begin() + long(corte)));
        EXPECT_NE(mision.LoadPartida("CORTE.SAV"), 0) << "cut at " << corte;
        EXPECT_EQ(mision.GetTicks(), tick);
    }
}

TEST_F(AtencionDemo, AGuardWhoDiesLetsHisCountersGo) {
    Coloca("SOLDADO_1", 450.0f, 70.0f, 0.0f);
    ASSERT_TRUE(TickHasta([&] { return Contador(1) > 0 && Contador(3) > 0; }, 200)) << Todo();
    const int antes = Contador(3);
    CActividadesSoldado& a = Soldado("CENTINELA")->GetActividades();
    ASSERT_EQ(a.GetAtendido(3), soldado);
    a.StartMuerte();
    EXPECT_EQ(Contador(3), antes - 1);
    EXPECT_EQ(a.GetAtendido(1), nullptr);
    EXPECT_EQ(a.GetAtendido(3), nullptr);
    EXPECT_EQ(Desacuerdo(), "");
    // Nothing is lowered twice, nor below nothing.
    Soldado("CENTINELA")->GetActividades().DejaBicho(3);
    EXPECT_EQ(Contador(3), antes - 1);
    for (int i = 0; i < 5; ++i)
        soldado->DecContadorMovimiento(2);
    EXPECT_EQ(Contador(3), 0);
}

TEST_F(AtencionDemo, TheLinkIsShownWhileTheGuardIsAndGoesAfterItsTicks) {
    CActividadesSoldado& a = Soldado("CENTINELA")->GetActividades();
    CRegistroAtencion* registro = GetRegistroAtencion();
    const int antes = registro->GetNumEnlaces();
    a.SetEnlaceAtencion(soldado, 25);
    Bicho("CENTINELA")->SetVisibleDirecto(1);
    a.UpdateEnlaceAtencion();
    EXPECT_EQ(registro->GetNumEnlaces(), antes + 1);
    for (int i = 0; i < 23; ++i)
        a.UpdateEnlaceAtencion();
    EXPECT_EQ(a.GetEnlaceAtencion(), soldado);
    a.UpdateEnlaceAtencion();
    EXPECT_EQ(a.GetEnlaceAtencion(), nullptr);
    EXPECT_EQ(registro->GetNumEnlaces(), antes);
    // Endless until cleared; a null target only clears.
    a.SetEnlaceAtencion(soldado, -1);
    for (int i = 0; i < 100; ++i)
        a.UpdateEnlaceAtencion();
    EXPECT_EQ(a.GetEnlaceAtencion(), soldado);
    a.SetEnlaceAtencion(nullptr, 5);
    EXPECT_EQ(a.GetEnlaceAtencion(), nullptr);
    EXPECT_EQ(registro->GetNumEnlaces(), antes);
}
