// The game screens between the player's input and the running mission: what reaches the mission's
// windows and what fires its actions, and what the screen gives back as another screen takes over.
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Interfaz/Ventanas/V_Ventana.h"
#include "Juego/Mision/CMision.h"
#include "Main/Aplicacion/PantallasAplicacion.h"
#include "Main/Aplicacion/PantallasJuego.h"
#include "Main/Entrada/CMapeadorInput.h"
#include "Red/CPartidaRed.h"
#include "utils/Entrada/CEventoEntrada.h"

#include "EntornoAplicacion.h"
#include "EntornoMenuJuego.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A window that takes every key and click given to it, as a focused or capturing window does.
class Espia : public V_Ventana {
public:
    Espia() {
        const CRectangulo r{0, 0, 800, 600};
        Create(0, nullptr, &r);
    }
    bool OnMouse(int32_t, const CEventoEntrada& e) override {
        vistos.push_back(e.codigo);
        return true;
    }
    bool OnTecla(int32_t, const CEventoEntrada& e) override {
        vistos.push_back(e.codigo);
        return true;
    }
    void OnCapturaPerdida() override { ++perdidas; }
    std::vector<int32_t> vistos;
    int perdidas = 0;
};

CEventoEntrada Crudo(int32_t codigo, int32_t tecla = 0) {
    CEventoEntrada e{};
    e.codigo = codigo;
    e.teclaX = codigo == EV_TECLA_ABAJO ? tecla : 400;
    e.repeticionY = codigo == EV_TECLA_ABAJO ? 0 : 300;
    return e;
}

class PantallaJuegoEntrada : public EntornoMenuJuego {
protected:
    void TearDown() override {
        if (sistema) {
            sistema->ReleaseFoco();
            sistema->ReleaseCaptura(sistema->GetCaptura());
        }
        EntornoMenuJuego::TearDown();
    }
    // The demo mission on the game screen once its title card is gone, `mapeo` added to the shipped key
    // mapping first.
    void Empieza(const char* mapeo = nullptr) {
        if (mapeo) {
            const fs::path fichero = fs::path(carpeta) / "DATA/INTERFAZ/MAPEADOINPUT.MSB";
            std::ifstream entrada(fichero);
            std::string texto((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
            entrada.close();
            const size_t linea = texto.find("    ( \"IR_A_MENU\"");
            ASSERT_NE(linea, std::string::npos);
            texto.insert(linea, mapeo);
            std::ofstream(fichero, std::ios::binary) << texto;
            ASSERT_EQ(app.RecargaMapeador(), 0);
        }
        PasaRotulo();
        ASSERT_EQ(app.GetNumPantalla(), 1);
        sistema = dynamic_cast<CSistemaVentanas*>(g_pMision->GetVentanas());
        ASSERT_NE(sistema, nullptr);
    }
    // The network game screen in slot 2, the current one.
    CPantalla* PantallaRed() {
        app.SetPartidaRed(true);
        CPantalla* red = nullptr;
        FabricaPantallasJuego(2, &red);
        app.SetPantalla(2, red);
        app.CambiaPantalla(2, nullptr);
        return red;
    }
    CSistemaVentanas* sistema = nullptr;
    Espia espia;
};

// Another screen over the game starts with no key held from the game, the cursor of a confined view
// unconverted, and no mission window holding the mouse.
TEST_F(PantallaJuegoEntrada, LeavingTheGameDropsTheHeldKeysTheConfinedCursorAndTheWindowsHoldOnTheMouse) {
    ASSERT_NO_FATAL_FAILURE(Empieza());
    CMapeadorInput* mapeador = app.GetMapeador();
    const int vk = CEstadoTeclas::GetTecla(0);
    CEstadoTeclas teclas, botones;
    teclas.SetTecla(vk, true);
    mapeador->SetEstado(teclas, botones);
    ASSERT_TRUE(mapeador->IsTecla(vk));
    g_pMision->GetPeticionRaton().SetCaptura(true);
    g_pMision->GetPeticionRaton().SetRectangulo(300, 100, 200, 100);
    ASSERT_TRUE(g_pMision->GetPeticionRaton().confina);
    app.SetCursorConvertido(true);
    sistema->SetCaptura(&espia);

    app.CambiaPantalla(13, nullptr);
    EXPECT_FALSE(mapeador->IsTecla(vk));
    EXPECT_FALSE(app.IsCursorConvertido());
    EXPECT_EQ(sistema->GetCaptura(), nullptr);
    EXPECT_EQ(espia.perdidas, 1) << "the window is told it lost the mouse";
    EXPECT_TRUE(app.IsCursorDibujado());
    app.CambiaPantalla(1, nullptr);
    g_pMision->GetPeticionRaton().SetCaptura(false);
}

// A key a window took fires no action of its own (Escape for the window is not also the in-game menu);
// a left double click the mapping gives an action is only that action, and any other double click
// reaches both.
TEST_F(PantallaJuegoEntrada, AKeyAWindowTookFiresNoActionAndAMappedLeftDoubleClickIsTheActionAlone) {
    ASSERT_NO_FATAL_FAILURE(Empieza("    ( \"PAUSA\" ( \"MOU_DOBLE_BLEFT\" ) )\n"));
    CPantalla* juego = app.GetPantalla();
    sistema->SetFoco(&espia);
    EXPECT_TRUE(juego->OnInput(Crudo(EV_TECLA_ABAJO, 27)));
    EXPECT_EQ(espia.vistos, std::vector<int32_t>{EV_TECLA_ABAJO});
    EXPECT_EQ(app.GetPeticionPendiente(), nullptr) << "no in-game menu";
    sistema->ReleaseFoco();

    sistema->SetCaptura(&espia);
    espia.vistos.clear();
    juego->OnInput(Crudo(EV_BOTON2_DOBLE));
    EXPECT_EQ(espia.vistos, std::vector<int32_t>{EV_BOTON2_DOBLE});
    EXPECT_EQ(app.GetPeticionPendiente(), nullptr);
    juego->OnInput(Crudo(EV_BOTON1_DOBLE));
    EXPECT_EQ(espia.vistos, std::vector<int32_t>{EV_BOTON2_DOBLE}) << "no raw left double click";
    EXPECT_NE(app.GetPeticionPendiente(), nullptr) << "the pause it is mapped to";
    app.Step();
    EXPECT_EQ(app.GetNumPantalla(), 13);
}

// A game loaded from the in-game menu's screen comes back with the sounds the load restarted: the
// sounds paused as the game was left are not resumed over them.
TEST_F(PantallaJuegoEntrada, ALoadFromTheMenuDoesNotResumeTheSoundsPausedAsTheGameWasLeft) {
    ASSERT_NO_FATAL_FAILURE(Empieza());
    fs::create_directories(fs::path(carpeta) / "OUTPUT");
    app.SavePartida("OUTPUT\\PRUEBA.SAV");
    ASSERT_TRUE(fs::exists(fs::path(carpeta) / "OUTPUT/PRUEBA.SAV"));
    app.CambiaPantalla(4, nullptr);
    ASSERT_TRUE(TrazaContiene("Juego: los sonidos del mundo esperan"));
    trazas.clear();
    app.LoadPartida("OUTPUT\\PRUEBA.SAV");
    sistema = nullptr; // the load made the mission's windows anew
    ASSERT_EQ(app.GetNumPantalla(), 1);
    ASSERT_TRUE(app.IsMisionEnCurso());
    EXPECT_FALSE(TrazaContiene("Juego: los sonidos del mundo siguen"));
}

// The network game screen: Escape goes to the network game, an open chat line takes the typed keys
// before the mission and keeps them from the mapper, and a game waiting for the other players takes
// no orders but still opens the in-game menu.
TEST_F(PantallaJuegoEntrada, TheNetworkScreenGivesTheChatLineItsKeysFirstAndAWaitingGameOnlyItsMenu) {
    ASSERT_NO_FATAL_FAILURE(Empieza());
    CPantalla* red = PantallaRed();
    CPartidaRed& partida = GetPartidaRed();
    sistema->SetFoco(&espia);
    CMapeadorInput* mapeador = app.GetMapeador();
    const int vk = CEstadoTeclas::GetTecla(0);

    partida.OpenChat(false);
    ASSERT_TRUE(partida.IsTecleando());
    EXPECT_TRUE(red->OnInput(Crudo(EV_TECLA_ABAJO, 'K')));
    EXPECT_TRUE(espia.vistos.empty()) << "the chat line's key";
    const_cast<CEstadoTeclas*>(gestorEventos.GetEstadoTeclas())->SetTecla(vk, true);
    red->Update();
    EXPECT_FALSE(mapeador->IsTecla(vk)) << "a key typed into the chat line is not held for the mapper";
    red->OnInput(Crudo(EV_TECLA_ABAJO, 27)); // closes the chat line
    ASSERT_FALSE(partida.IsTecleando());
    red->Update();
    EXPECT_TRUE(mapeador->IsTecla(vk));

    EXPECT_TRUE(red->OnInput(Crudo(EV_TECLA_ABAJO, 'K')));
    EXPECT_EQ(espia.vistos, std::vector<int32_t>{EV_TECLA_ABAJO});
    partida.OnMisionFracasada();
    ASSERT_EQ(partida.GetEstadoJuego(), CPartidaRed::MISION_FRACASADA);
    espia.vistos.clear();
    red->OnInput(Crudo(EV_TECLA_ABAJO, 'K'));
    EXPECT_TRUE(espia.vistos.empty()) << "no order while the game waits";
    EXPECT_EQ(app.GetPeticionPendiente(), nullptr);
    red->OnInput(Crudo(EV_TECLA_ABAJO, 27));
    EXPECT_TRUE(espia.vistos.empty());
    EXPECT_NE(app.GetPeticionPendiente(), nullptr) << "the in-game menu opens";
    partida.Reset();
    app.SetPartidaRed(false);
}

} // namespace
