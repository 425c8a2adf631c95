// The hot keys over the demo mission with its real command interface: the teleport gives the selected
// unit the jump to the point under the cursor, the mission-finishing key sends the script's own
// completion event when it names one (and ends the mission as won when not), and the blind switch goes
// to every machine as a request in a network game.
#include "../Interfaz/InterfazDemo.h"
#include "Depuracion/Teclas/CTablaTeclasDebug.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mision/EstadoPaginasDebug.h"
#include "Juego/Mision/IAplicacionMision.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Red/CPartidaRed.h"

#include <fstream>
#include <iterator>

namespace {

// What the keys ask of the application.
struct AplicacionTeclas : IAplicacionMision {
    bool red = false;
    int32_t siguientes = 0;
    std::vector<int> conmutados;
    bool IsPartidaRed() const override { return red; }
    bool ConsumeTurnoEspera() override { return true; }
    void SetCursorDibujado(bool) override {}
    void PostPeticionMision(int32_t, bool, bool) override {}
    void PostMisionRed(int32_t) override {}
    void PostMisionGrabando(int32_t, const char*, uint8_t, uint8_t) override {}
    void PostReproduccion(const char*, const char*, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) override {}
    void PostCargaPartida(const char*) override {}
    void PostGrabaPartida(const char*) override {}
    void ToggleSwitch(int i) override { conmutados.push_back(i); }
    void GoSiguienteMisionOMenu() override { ++siguientes; }
};

CEventoEntrada Tecla(int32_t tecla, int32_t modificadores) {
    CEventoEntrada e;
    e.codigo = EV_TECLA_ABAJO;
    e.teclaX = tecla;
    e.modificadores = modificadores;
    return e;
}

class TeclasDemo : public prueba::InterfazDemo {
protected:
    void SetUp() override {
        prueba::InterfazDemo::SetUp();
        GetEstadoPaginasDebug().Reset();
        GetEstadoPaginasDebug().SetDebugActivo(true);
        mision.SetAplicacion(&app);
    }
    void TearDown() override {
        GetEstadoPaginasDebug().Reset();
        prueba::InterfazDemo::TearDown();
    }
    // The demo mission whose script names FINA its completion event, and a rule that hears it.
    void EscribeMisionConEvento() {
        std::ifstream f(std::filesystem::path(carpeta) / "DATA/MISIONES/DEMO/DEMO.MIS");
        std::string texto((std::istreambuf_iterator<char>(f)), {});
        const std::string reglas = ".REGLAS (";
        const size_t r = texto.find(reglas, texto.find(".INTENDENCIA ["));
        ASSERT_NE(r, std::string::npos);
        texto.insert(r + reglas.size(),
                     " [ .NOMBRE TRAMPA .CUANDOEJECUTAR SOLOLAPRIMERAVEZ"
                     " .CONDICIONES ( ( CondEvento [ .EVENTO FINA ] ) )"
                     " .OPERACIONES ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG SALIDA_ALCANZADA ] ) ) ]");
        texto.insert(texto.find(".INTENDENCIA [") + 14, " .EVENTO_CHEAT_FINAL FINA");
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", texto);
    }
    AplicacionTeclas app;
};

TEST_F(TeclasDemo, TheTeleportGivesTheSelectedUnitTheJumpToThePointUnderTheCursor) {
    ASSERT_TRUE(Carga());
    CBicho* soldado = Bicho("SOLDADO_1");
    SeleccionaConClic(soldado);
    const CSeleccionMundo suelo = PickMundo(120.0f, 80.0f);
    ASSERT_NE(suelo.sector, nullptr);
    interfaz->SetPick(suelo);
    cola.clear();
    // Held down it repeats: each key-down gives the order again.
    EXPECT_TRUE(OnTeclaDebug(&mision, Tecla('X', MOD_SHIFT)));
    CEventoEntrada repetida = Tecla('X', MOD_SHIFT);
    repetida.repeticionY = 1;
    EXPECT_TRUE(OnTeclaDebug(&mision, repetida));
    ASSERT_EQ(cola.size(), 2u);
    EXPECT_EQ(cola[0].first, soldado);
    EXPECT_EQ(cola[0].second.Verbo, V_TELETRANSPORTATE_A_PUNTO);
    const CPunto3D p = cola[0].second.GetPunto(0);
    EXPECT_FLOAT_EQ(p.x, suelo.mundo[0]);
    EXPECT_FLOAT_EQ(p.y, suelo.mundo[1]);
    EXPECT_EQ(cola[0].second.GetRef<CSector>(3), suelo.sector);
    // Over nothing there is nowhere to jump to.
    cola.clear();
    interfaz->SetPick(CSeleccionMundo{});
    OnTeclaDebug(&mision, Tecla('X', MOD_SHIFT));
    EXPECT_TRUE(cola.empty());
}

TEST_F(TeclasDemo, TheFinishingKeySendsTheScriptsCompletionEventOrEndsTheMissionWon) {
    EscribeMisionConEvento();
    ASSERT_TRUE(Carga(7));
    auto* script = dynamic_cast<CSeccionesScript*>(GetMundo()->GetScript());
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->HasEventoCheat());
    mision.Tick(true);
    EXPECT_EQ(script->GetFlags().GetValorPorNombre("SALIDA_ALCANZADA"), 0);
    EXPECT_TRUE(OnTeclaDebug(&mision, Tecla('N', MOD_CONTROL | MOD_SHIFT)));
    mision.Tick(true);
    EXPECT_EQ(script->GetFlags().GetValorPorNombre("SALIDA_ALCANZADA"), 1) << "the script heard FINA";
    EXPECT_EQ(app.siguientes, 0) << "the script ends the mission its own way";
    mision.Free();
    // The plain demo names no event: the key ends the mission as won.
    mision.Init();
    ASSERT_TRUE(Carga(0));
    mision.SetAplicacion(&app);
    EXPECT_TRUE(OnTeclaDebug(&mision, Tecla('N', MOD_CONTROL | MOD_SHIFT)));
    EXPECT_EQ(app.siguientes, 1);
    // In a network game the key does nothing.
    app.red = true;
    OnTeclaDebug(&mision, Tecla('N', MOD_CONTROL | MOD_SHIFT));
    EXPECT_EQ(app.siguientes, 1);
}

TEST_F(TeclasDemo, TheBlindSwitchGoesAsARequestInANetworkGameAndTogglesAtHomeOtherwise) {
    ASSERT_TRUE(Carga());
    EXPECT_TRUE(OnTeclaDebug(&mision, Tecla('V', MOD_CONTROL)));
    EXPECT_EQ(app.conmutados, (std::vector<int>{2}));
    app.red = true;
    const size_t antes = GetPartidaRed().GetNumPeticiones();
    EXPECT_TRUE(OnTeclaDebug(&mision, Tecla('V', MOD_CONTROL)));
    EXPECT_EQ(app.conmutados, (std::vector<int>{2})) << "no machine toggles it alone";
    EXPECT_EQ(GetPartidaRed().GetNumPeticiones(), antes + 1);
    GetPartidaRed().Reset();
}

} // namespace
