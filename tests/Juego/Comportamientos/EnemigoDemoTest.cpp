// The demo's guards act: the player's soldier walks into the first guard's cone; the guard waits
// through the blue cone, investigates, runs toward him, sees him again and raises the alarm; the
// second guard hears it and the mission's script rings the siren.
#include "EntornoEnemigo.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Modelos/CFuenteModelosABI.h"

#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mision/CEstadisticasMision.h"
#include "Juego/Mundo/CGestorZonasAlarma.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"


namespace {

class EnemigoDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemoCompleta());
    }
    int32_t Ordena(float x, float y, bool correr) {
        CMundo* mundo = GetMundo();
        COrdenBicho o;
        o.Verbo = V_VETE_A_PUNTO;
        o.Correr = correr ? 1 : 0;
        const float p[3] = {x, y, 0.0f};
        CSector* s = mundo->GetSectorBajo(mundo->GetNumEscenario("EXTERIOR"), p);
        if (!s) return -1;
        o.SetPunto(0, {x, y, mundo->GetAlturaPlano(s, x, y)});
        o.SetRef(3, s);
        return mision.AddOrden(Bicho("SOLDADO_1"), o);
    }
    // The soldier walks into the corporal's cone until the corporal has drawn on him and runs for the
    // house; the corporal loses him, walks after him, sees him again and raises the alarm. Ticks until
    // the alarm (at most 2500), the ticks taken.
    int HastaLaAlarma() {
        // The other ally waits behind the house, out of the corporal's sight.
        Coloca("SOLDADO_2", 60.0f, 440.0f, 0.0f);
        // The mine by the road lies on the soldier's way east: it is laid behind the house too.
        Coloca("MINA_1", 20.0f, 440.0f, 0.0f);
        Tick(5);
        EXPECT_EQ(Ordena(430.0f, 60.0f, false), 0);
        int t = 0;
        auto hasta = [&](const char* linea, int limite) {
            while (t < limite && Cuenta(linea) == 0) {
                Tick();
                ++t;
            }
        };
        hasta("Soldado CENTINELA_2: modo 2 actividad 1 subestado 5: le ve", 600);
        EXPECT_EQ(Ordena(230.0f, 280.0f, true), 0);
        hasta("da la alarma", 2500);
        return t;
    }
    std::string Ultimas() const {
        std::string t;
        for (const std::string& l : trazas)
            if (l.find("Mision") != std::string::npos || l.find("save") != std::string::npos ||
                l.find("partida") != std::string::npos || l.find("no se") != std::string::npos)
                t += l + "\n";
        return t;
    }
};

TEST_F(EnemigoDemo, TheGuardsAreArmedFromTheTables) {
    ComporAlemanScript* uno = Soldado("CENTINELA");
    ComporAlemanScript* dos = Soldado("CENTINELA_2");
    ASSERT_NE(uno, nullptr);
    ASSERT_NE(dos, nullptr);
    EXPECT_EQ(uno->GetDisparo().GetTipoArma(), 2);
    EXPECT_EQ(uno->GetActividades().GetArmaPistola(), 2);
    EXPECT_EQ(dos->GetDisparo().GetTipoArma(), 2);
    EXPECT_EQ(dos->GetActividades().GetArmaPistola(), 2);
    EXPECT_EQ(Cuenta("Inventario: CENTINELA guarda A_CENTINELA00000"), 1);
    EXPECT_EQ(Cuenta("Inventario: CENTINELA_2 guarda A_CENTINELA_200000"), 1);
    EXPECT_NE(Bicho("A_CENTINELA00000"), nullptr) << "the uniform's pistol is an object of the world";
    EXPECT_EQ(uno->GetActividades().GetVoz(), 1);
}

// The guard who reacts to the soldier seen and is done with that sighting counts it in the mission's
// statistics; no sighting counts without a reaction.
TEST_F(EnemigoDemo, EachSightingAGuardReactsToCountsInTheStatistics) {
    CEstadisticasMision estadisticas;
    estadisticas.Load(0);
    struct Escucha {
        Escucha(CEstadisticasMision* e) { EstadisticasMisionActual() = e; }
        ~Escucha() { EstadisticasMisionActual() = nullptr; }
    } escucha(&estadisticas);
    EXPECT_LT(HastaLaAlarma(), 750);
    EXPECT_GE(estadisticas.GetVisto(), 1);
    int reacciones = 0;
    for (const char* tipo : {" 2 de ", " 3 de ", " 5 de ", " 6 de ", " 7 de "})
        reacciones += Cuenta((std::string("reacciona a la percepcion") + tipo).c_str());
    EXPECT_LE(estadisticas.GetVisto(), reacciones) << Todo();
}

TEST_F(EnemigoDemo, TheSoldierSeenInTheConeIsInvestigatedAndTheAlarmRingsForTheScript) {
    // The house guard is out: the run for the house would cross his window, and the alarm be his.
    SinGuardiaCasa();
    EXPECT_LT(HastaLaAlarma(), 750) << "within the mission's time";
    Tick(30);
    const std::string todo = Todo();
    // Each step is one line naming the guard, his mode and activity.
    // The child runs to tell the corporal, who goes to see, finds the soldier and draws; the sentry
    // watches the soldier under the blue cone until he is sure.
    for (const char* paso : {"Soldado CENTINELA_2: modo 2 actividad 19: atiende a NINO_1",
                             "Soldado CENTINELA_2: modo 2 actividad 1: investiga a SOLDADO_1",
                             "Soldado CENTINELA_2: modo 2 actividad 1 subestado 5: le ve: saca el arma",
                             "Soldado CENTINELA: modo 2 actividad 33: vigila a SOLDADO_1 (cono azul)",
                             "Soldado CENTINELA: modo 2 actividad 33 subestado 109: se pone en alerta"})
        EXPECT_GE(Cuenta(paso), 1) << paso << "\n" << todo;
    EXPECT_EQ(Cuenta("Soldado CENTINELA_2: da la alarma"), 1) << todo;
    CGestorZonasAlarma* zonas = GetMundo()->GetGestorZonasAlarma();
    ASSERT_NE(zonas, nullptr);
    EXPECT_EQ(zonas->GetNumZonas(), 1u) << todo;
    EXPECT_GE(Cuenta("Alarma \"SIRENA\": suena"), 1) << todo;
    EXPECT_GE(Cuenta("Guion: evento ALAR"), 1) << todo;
}

TEST_F(EnemigoDemo, TheMissionWithItsAlarmAndInvestigatingGuardsSavesAndReloadsAlike) {
    ASSERT_LT(HastaLaAlarma(), 2500) << Todo();
    // The house guard who watches the soldier under his cone may give the alarm before the script
    // rings the siren: the game is saved with it ringing.
    for (int t = 0; t < 600 && Cuenta("Alarma \"SIRENA\": suena") == 0; ++t)
        Tick();
    ASSERT_GE(Cuenta("Alarma \"SIRENA\": suena"), 1) << Todo();
    Tick(3);
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0) << Ultimas();
    const std::vector<uint8_t> primera = Guarda();
    const std::vector<uint64_t> antes = Hashes(200);
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0) << Ultimas();
    // The siren rings on after the load.
    CGestorAlarmas& alarmas = Guion()->GetAlarmas();
    EXPECT_TRUE(alarmas.IsSonando(alarmas.FindAlarma("SIRENA")));
    EXPECT_EQ(Cuenta("Alarma \"SIRENA\": sigue sonando tras la carga"), 1);
    EXPECT_EQ(Guarda(), primera);
    EXPECT_EQ(Hashes(200), antes);
}

} // namespace
