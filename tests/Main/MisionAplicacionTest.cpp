// Missions as the application starts and leaves them: the intro video's wait always ends, a mission
// that loads reaches the game screen and ticks there, one that does not returns to the menu.
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/CPerfiles.h"
#include "Juego/Mundo/CMundo.h"
#include "Main/Aplicacion/PantallasAplicacion.h"
#include "Main/Aplicacion/PantallasJuego.h"
#include "Main/Aplicacion/PantallasPausaManual.h"
#include "Main/Aplicacion/TutorialJuego.h"
#include "EngineGrafico/Libreria/Video/CReproductorClip.h"
#include "Main/Aplicacion/CPantallaCarga.h"
#include "Sonido/CFuenteAmbiente.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Main/Aplicacion/CHiloVideo.h"
#include "Main/Aplicacion/CPantallaSecuencia.h"
#include "Main/Aplicacion/CPantallaSecuenciaRed.h"
#include "Red/CJuegoRedMision.h"
#include "Red/CPartidaRed.h"
#include "Main/Aplicacion/CPantallaTutorial.h"
#include "Juego/Objetos/CBicho.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Interfaz/Visor/CEntornoDramaticasJuego.h"
#include "Interfaz/Mando/VistasControlador.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Main/EstadoPrograma.h"
#include "Main/Ventana/CRaton.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "Plataforma/CajaMensaje.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include "EntornoAplicacion.h"
#include "../Juego/DiferenciaPartida.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Juego/Mision/CEstadisticasMision.h"
#include "Menus/Ventanas/CVentanaPuntuacion.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// A video the start cannot show ends at once, with its reason traced: a clip of no kind the players
// decode, whether its file is there or not, and a video file that is not there. The bound on the wait is
// never what ends it.
class VideoEntrada : public EntornoFicheros {};

TEST_F(VideoEntrada, AVideoThatCannotBeShownEndsTheWaitAtOnce) {
    const struct {
        const char* caso;
        const char* nombre;
        bool bink;
        const char* traza;
    } casos[] = {
        {"clip that must be seen", "INTRO.AVI", false, "no se puede abrir"},
        {"looping filler clip", "Menu temporal.avi", false, "no se puede abrir"},
        {"video file that is not there", "NOESTA.BIK", true, "Video de entrada: "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        trazas.clear();
        CHiloVideoBink bink;
        CHiloVideoAnimacion clip;
        CHiloVideo& hilo = c.bink ? static_cast<CHiloVideo&>(bink) : clip;
        ASSERT_TRUE(hilo.Start(c.nombre, false, false));
        EXPECT_TRUE(EsperaFinVideo(hilo, 20000));
        EXPECT_TRUE(hilo.IsParado()) << "no thread outlives the wait";
        EXPECT_TRUE(TrazaContiene(c.traza));
    }
}

class MisionAplicacion : public EntornoAplicacionDemo {
protected:
    void SetUp() override {
        EntornoAplicacionDemo::SetUp();
        CPantalla* juego = nullptr;
        FabricaPantallasJuego(1, &juego);
        app.SetPantalla(1, juego);
    }
    void TearDown() override {
        app.Free();
        EntornoAplicacionDemo::TearDown();
    }
    // The application's own screens of those numbers in their slots.
    void PonPantallas(std::initializer_list<int> numeros) {
        for (int n : numeros) {
            CPantalla* p = nullptr;
            ASSERT_EQ(FabricaPantallasAplicacion(n, &p), 0) << n;
            app.SetPantalla(n, p);
        }
    }
    // The demo mission made a tutorial one, with or without its opening cut-scene; `briefing` replaces
    // the mission's briefing section when given.
    void EscribeTutorial(const char* tutorial, bool apertura, const char* briefing_ = nullptr) {
        const fs::path mis = fs::path(carpeta) / "DATA/MISIONES/DEMO/DEMO.MIS";
        std::ifstream entrada(mis);
        std::string texto((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
        entrada.close();
        texto.insert(texto.find("\n[") + 2, std::string(" .TUTORIAL \"") + tutorial + "\" ");
        const size_t briefing = texto.find(".BRIEFING");
        ASSERT_NE(briefing, std::string::npos);
        if (!apertura) texto.erase(briefing, texto.find('\n', briefing) - briefing);
        if (briefing_) texto.insert(briefing, briefing_);
        Escribe("DATA/MISIONES/DEMO/DEMO.MIS", texto);
    }
};

TEST_F(MisionAplicacion, ALoadedMissionTicksOnTheGameScreenUntilThePlayerLeaves) {
    app.StartMision(0, false, false, false, true); // the filler clip plays while the file loads
    ASSERT_TRUE(app.IsMisionEnCurso());
    EXPECT_EQ(app.GetNumPantalla(), 1);
    EXPECT_TRUE(app.IsEntradaActiva());
    for (int i = 0; i < 3; ++i)
        app.Step();
    ASSERT_NE(g_pMision, nullptr);
    EXPECT_EQ(g_pMision->GetTicks(), 3);

    app.SalirDeMision(0);
    EXPECT_EQ(app.GetNumPantalla(), 3);
    EXPECT_EQ(g_pMision, nullptr);
    EXPECT_EQ(GetMundo(), nullptr);
    EXPECT_TRUE(TrazaContiene("Mision: liberada tras 3 ticks"));
}

// Without a tutorial screen a tutorial mission still plays, on the game screen, and says why.
TEST_F(MisionAplicacion, ATutorialMissionWithoutItsScreenTicksOnTheGameScreen) {
    // Without the demo's opening cut-scene, which plays first.
    EscribeTutorial("TUTO", false);
    app.StartMision(0, false, false, false, true);
    ASSERT_TRUE(app.IsMisionEnCurso());
    ASSERT_NE(g_pMision->GetTutorial(), nullptr);
    EXPECT_EQ(app.GetNumPantalla(), 1);
    EXPECT_TRUE(TrazaContiene("no hay pantalla de tutorial"));
    app.Step();
    app.Step();
    EXPECT_EQ(g_pMision->GetTicks(), 2);
}

// The demo's tutorial on its screen: the player only watches until the orders give control, the cross
// and the text show while he must walk, reaching the cross takes control back; the crouching step waits
// for him at its own cross, and the knife step for the mission event its rule raises, which reaches the
// orders through the current screen; a save is refused while a step waits, a cut-scene the mission raises
// meanwhile goes back to the step where it was, and when the orders are done the mission goes on on the
// game screen.
TEST_F(MisionAplicacion, TheTutorialTakesItsStepsAsThePlayerDoesThemAndEndsOnTheGameScreen) {
    EscribeTutorial("TUTORIAL.TUT", false, R"(.BRIEFING [ .EVENTOS ( [ .EV VUEL .BRI "INTRO_DEMO.SEC" ] ) ])");
    auto* tutorial = new CPantallaTutorial;
    ASSERT_EQ(tutorial->Init(), 0);
    app.SetPantalla(12, tutorial);
    auto* secuencia = new CPantallaSecuencia;
    ASSERT_EQ(secuencia->Init(), 0);
    app.SetPantalla(10, secuencia);
    app.StartMision(0, false, false, false, false);
    ASSERT_TRUE(app.IsMisionEnCurso());
    ASSERT_EQ(app.GetNumPantalla(), 12);
    const CReproductorTutorial& ordenes = tutorial->GetOrdenes();
    ASSERT_TRUE(ordenes.IsCargado());

    // The first text's wait: the world stands still and the player has no control.
    for (int i = 0; i < 10; ++i)
        app.Step();
    EXPECT_FALSE(tutorial->IsControl());
    EXPECT_EQ(g_pMision->GetTicks(), 0);
    while (!tutorial->IsControl() && ordenes.GetOrdenActual() < 10)
        app.Step();
    ASSERT_TRUE(tutorial->IsControl());
    EXPECT_TRUE(TrazaContiene("Tutorial: orden 4 PON_MARCA_GRAFICA CRUZ"));
    int marcas = 0, textos = 0;
    for (const auto& e : ordenes.GetElementos()) {
        marcas += e->GetTipo() == 0;
        textos += e->GetTipo() == 1;
    }
    EXPECT_EQ(marcas, 1);
    EXPECT_EQ(textos, 1);

    // With control the mission ticks, and the orders wait for the soldier at the cross.
    for (int i = 0; i < 5; ++i)
        app.Step();
    EXPECT_GT(g_pMision->GetTicks(), 0);
    EXPECT_EQ(ordenes.GetOrdenActual(), 7);
    CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
    ASSERT_NE(soldado, nullptr);
    const auto lleva = [&](float x, float y) {
        const float cruz[3] = {x, y, soldado->GetPosicion()[2]};
        soldado->SetPosicion(cruz, soldado->GetSector(), 0);
    };
    lleva(130.0f, 60.0f);
    app.Step();
    app.Step();
    EXPECT_TRUE(TrazaContiene("Tutorial: la orden 7 ESPERAR_BICHO_CERCA_POS se cumple"));
    EXPECT_FALSE(tutorial->IsControl());

    // Crouching: control again, and the wait for the second cross.
    while (!tutorial->IsControl() && ordenes.GetOrdenActual() < 20)
        app.Step();
    app.Step();
    ASSERT_EQ(ordenes.GetOrdenActual(), 17);
    lleva(170.0f, 150.0f);
    app.Step();
    app.Step();
    EXPECT_TRUE(TrazaContiene("Tutorial: la orden 17 ESPERAR_BICHO_CERCA_POS se cumple"));

    // The knife: the orders wait for the mission's event; a save is refused meanwhile.
    while (!tutorial->IsControl() && ordenes.GetOrdenActual() < 30)
        app.Step();
    app.Step();
    ASSERT_EQ(ordenes.GetOrdenActual(), 25);
    app.PostGrabaPartida(kFicheroPartidaRapida);
    app.Step();
    EXPECT_FALSE(fs::exists(fs::path(carpeta) / "QS.SAV"));
    EXPECT_TRUE(TrazaContiene("la partida 'QS.SAV' no se graba durante el tutorial"));
    GetMundo()->GetScript()->SendEvento(CodigoEvento("VUEL"));
    app.Step();
    EXPECT_EQ(ordenes.GetOrdenActual(), 25) << "no other event ends the wait";
    ASSERT_EQ(app.GetNumPantalla(), 10) << "the event's cut-scene plays";
    app.Step(); // the script's first line sets its Escape target
    CEventoEntrada escape;
    escape.codigo = EV_TECLA_ABAJO;
    escape.teclaX = 27;
    secuencia->OnInput(escape);
    for (int i = 0; i < 60 && app.GetNumPantalla() == 10; ++i)
        app.Step();
    ASSERT_EQ(app.GetNumPantalla(), 12) << "the cut-scene goes back to the tutorial";
    app.Step();
    EXPECT_TRUE(tutorial->IsControl()) << "the knife step gives control again";
    EXPECT_EQ(ordenes.GetOrdenActual(), 25);
    int vistos = 0;
    for (const auto& e : ordenes.GetElementos())
        vistos += e->GetTipo() == 0 || e->GetTipo() == 1;
    EXPECT_EQ(vistos, 2) << "its cross and text are still shown";
    GetMundo()->GetScript()->SendEvento(CodigoEvento("CUCH"));
    app.Step();
    EXPECT_TRUE(TrazaContiene("Tutorial: la orden 25 ESPERAR_EVENTO se cumple"));
    for (int i = 0; i < 200 && app.GetNumPantalla() == 12; ++i)
        app.Step();
    EXPECT_EQ(app.GetNumPantalla(), 1);
    EXPECT_TRUE(TrazaContiene("Tutorial: terminado"));
    EXPECT_TRUE(ordenes.GetElementos().empty());
}

// A tutorial mission's opening goes back to the tutorial screen; when the opening cannot be shown (no
// cut-scene screen, or a script that does not load) the mission opens on the tutorial screen at once.
TEST_F(MisionAplicacion, ATutorialMissionsOpeningReturnsToTheTutorialOrIsSkippedForIt) {
    struct Caso {
        bool pantallaSecuencia;
        const char* guion; // the opening's script, as the mission names it
        int32_t primera;   // the screen the mission opens on
    };
    const Caso casos[] = {
        {true, "INTRO_DEMO.SEC", 10}, {false, "INTRO_DEMO.SEC", 12}, {true, "NOESTA.SEC", 12}};
    const std::string original = Lee("DATA/MISIONES/DEMO/DEMO.MIS");
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.pantallaSecuencia << " " << c.guion);
        Escribe("DATA/MISIONES/DEMO/DEMO.MIS", original);
        EscribeTutorial("TUTORIAL.TUT", true);
        if (std::string(c.guion) != "INTRO_DEMO.SEC") {
            std::string texto = Lee("DATA/MISIONES/DEMO/DEMO.MIS");
            texto.replace(texto.find("INTRO_DEMO.SEC"), 14, c.guion);
            Escribe("DATA/MISIONES/DEMO/DEMO.MIS", texto);
        }
        auto* tutorial = new CPantallaTutorial;
        ASSERT_EQ(tutorial->Init(), 0);
        app.SetPantalla(12, tutorial);
        CPantallaSecuencia* secuencia = nullptr;
        if (c.pantallaSecuencia) {
            secuencia = new CPantallaSecuencia;
            ASSERT_EQ(secuencia->Init(), 0);
        }
        app.SetPantalla(10, secuencia);
        app.StartMision(0, false, false, false, false);
        ASSERT_TRUE(app.IsMisionEnCurso());
        EXPECT_EQ(app.GetNumPantalla(), c.primera);
        if (c.primera == 10) {
            app.Step(); // the script's first line sets its Escape target
            CEventoEntrada escape;
            escape.codigo = EV_TECLA_ABAJO;
            escape.teclaX = 27;
            secuencia->OnInput(escape);
            for (int i = 0; i < 60 && app.GetNumPantalla() == 10; ++i)
                app.Step();
            EXPECT_EQ(app.GetNumPantalla(), 12) << "the opening goes back to the tutorial";
        }
        EXPECT_TRUE(tutorial->GetOrdenes().IsCargado());
        app.SalirDeMision(0);
        app.SetPantalla(10, nullptr);
        app.SetPantalla(12, nullptr);
    }
}

// The network cut-scene is stepped by the turns alone: the network game's hooks find it current and step it
// without the world while its script stands the world still; Escape asks every machine to skip, once, and
// the skip a turn carries ends it and goes back to the game.
TEST_F(MisionAplicacion, TheNetworkCutSceneStepsFromTheTurnsAndEndsOnTheSkipTheyCarry) {
    app.StartMision(0, false, false, false, false);
    ASSERT_EQ(app.GetNumPantalla(), 1) << "without a cut-scene screen the opening is skipped";
    auto* red = new CPantallaSecuenciaRed;
    ASSERT_EQ(red->Init(), 0);
    app.SetPantalla(11, red);
    app.SetPartidaRed(true);
    ASSERT_TRUE(app.EnterSecuencia("INTRO_DEMO.SEC", 1, 0));
    ASSERT_EQ(app.GetNumPantalla(), 11);
    CJuegoRedMision juego;
    EnlazaSecuenciaRed(juego);
    EXPECT_TRUE(juego.IsSecuencia());
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(juego.StepSecuencia()) << "the opening stands the world still";
    EXPECT_GT(red->GetSecuencia().GetIndice(), 0);
    app.PostGrabaPartida(kFicheroPartidaRapida);
    app.Step();
    EXPECT_FALSE(fs::exists(fs::path(carpeta) / "QS.SAV")) << "no save under a cut-scene";
    EXPECT_EQ(app.GetNumPantalla(), 11);

    CEventoEntrada escape;
    escape.codigo = EV_TECLA_ABAJO;
    escape.teclaX = 27;
    red->OnInput(escape);
    red->OnInput(escape);
    EXPECT_TRUE(GetPartidaRed().IsSaltoLocal());
    EXPECT_EQ(GetPartidaRed().GetNumPeticiones(), 1u) << "one request a machine";
    EXPECT_EQ(app.GetNumPantalla(), 11) << "the skip waits for its turn";
    juego.SalirDeBriefing();
    EXPECT_TRUE(juego.StepSecuencia()) << "once over, the world runs in the turns left";
    app.Step();
    EXPECT_EQ(app.GetNumPantalla(), 1);
    EXPECT_FALSE(juego.IsSecuencia());
    EXPECT_FALSE(GetPartidaRed().IsSaltoLocal());
    GetPartidaRed().Reset();
    app.SetPartidaRed(false);
}

// A player of a recording of a given mission, made with given option bytes.
struct ReproductorOpciones : ReproductorNulo {
    int32_t mision = 0;
    uint8_t a = 0, b = 0;
    int32_t GetMision() const override { return mision; }
    uint8_t GetOpcionA() const override { return a; }
    uint8_t GetOpcionB() const override { return b; }
};

// Playback applies the option bytes the recording was made with: B the interface's pause, A the
// viewer's option byte; a recording of a mission that cannot load says why and plays nothing.
TEST_F(MisionAplicacion, PlaybackTakesTheRecordingsOptionBytesAndNamesAMissingMission) {
    ReproductorOpciones reproductor;
    gestorEventos.SetReproductor(&reproductor);
    const struct { uint8_t a, b; } casos[] = {{5, 1}, {0, 0}, {0xC3, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.a));
        reproductor.a = c.a;
        reproductor.b = c.b;
        app.StartReproduccion("R.ROL", "", 0, 0, 0, 0, 0);
        ASSERT_TRUE(app.IsMisionEnCurso());
        EXPECT_EQ(g_pMision->GetInterfaz()->IsPausa(), c.b != 0);
        uint8_t flag = 0xFF;
        ASSERT_TRUE(g_pMision->GetFlagVisor(&flag));
        EXPECT_EQ(flag, c.a);
    }
    reproductor.mision = 99;
    app.StartReproduccion("R.ROL", "", 0, 0, 0, 0, 0);
    EXPECT_FALSE(app.IsMisionEnCurso());
    EXPECT_EQ(gestorEventos.GetModo(), CGestorEventosEntrada::MODO_DIRECTO);
    EXPECT_TRUE(TrazaContiene("la grabacion R.ROL es de la mision 99, que no se puede cargar"));
    gestorEventos.SetReproductor(nullptr);
}

// A recorded demo whose mission ends (here by its victory) goes back to the main menu as one that
// reached its end: no result window, no next mission, and the next demo may follow at once.
TEST_F(MisionAplicacion, ADemoWhoseMissionEndsGoesBackToTheMenuNotToTheResult) {
    struct ReproductorFin : ReproductorOpciones {
        bool IsFin() const override { return fin; }
        void SetFin() override { fin = true; }
        void Update() override { framesDesdeFin += fin; }
        int32_t GetFramesDesdeFin() const override { return framesDesdeFin; }
        bool fin = false;
        int32_t framesDesdeFin = 0;
    } reproductor;
    gestorEventos.SetReproductor(&reproductor);
    // A player's profile is current, as when the menu started the demo.
    CPerfiles perfiles;
    CPartidaJugador partida;
    partida.Init();
    partida.perfil = perfiles.AddPerfil(u"Ana");
    ASSERT_GE(partida.perfil, 0);
    partida.SetMision(0);
    CPerfiles* perfilesAntes = g_pPerfiles;
    CPartidaJugador* partidaAntes = g_pPartidaJugador;
    g_pPerfiles = &perfiles;
    g_pPartidaJugador = &partida;
    for (int32_t forma : {CMision::FIN_COMPLETADA, CMision::FIN_FRACASO}) {
        SCOPED_TRACE(forma);
        reproductor.fin = false;
        reproductor.framesDesdeFin = 0;
        app.StartReproduccion("R.ROL", "", 0, 0, 0, 0, 0);
        ASSERT_TRUE(app.IsMisionEnCurso());
        ASSERT_EQ(gestorEventos.GetModo(), CGestorEventosEntrada::MODO_REPRODUCCION);
        if (forma == CMision::FIN_COMPLETADA) {
            // The mission's own victory, as its script gives it: the player's profile gains nothing.
            ASSERT_NE(g_pMision, nullptr);
            g_pMision->PostMisionCompletada(u"uno", u"dos", nullptr);
            EXPECT_TRUE(perfiles.GetPerfil(partida.perfil)->completadas.empty());
        } else {
            app.PostFinMision(forma, u"uno", u"dos");
        }
        EXPECT_TRUE(reproductor.fin);
        app.Step();
        EXPECT_NE(app.GetNumPantalla(), 9) << "a demo opened its mission's result window";
        for (int i = 0; i < 12 && gestorEventos.GetModo() == CGestorEventosEntrada::MODO_REPRODUCCION; ++i)
            gestorEventos.Update();
        EXPECT_EQ(gestorEventos.GetModo(), CGestorEventosEntrada::MODO_DIRECTO);
        EXPECT_EQ(app.GetNumPantalla(), 3);
        EXPECT_FALSE(app.IsMisionEnCurso());
        EXPECT_EQ(gestorEventos.GetFramesInactivo(), parametros.GetTimerRolling());
    }
    g_pPartidaJugador = partidaAntes;
    g_pPerfiles = perfilesAntes;
    gestorEventos.SetReproductor(nullptr);
}

// Recording over an existing file asks first; only Yes goes on.
TEST_F(MisionAplicacion, RecordingOverAnExistingFileAsksFirst) {
    static std::vector<std::string> preguntas;
    static int respuesta;
    preguntas.clear();
    plat::SetFuncionCajaMensaje(
        [](const char* texto, const char* titulo, uint32_t tipo, void*) {
            EXPECT_EQ(tipo & plat::MB_TIPOS, plat::MB_YESNO);
            preguntas.push_back(std::string(titulo) + ":" + texto);
            return respuesta;
        },
        nullptr);
    DespachadorPrueba despachador;
    const std::string ruta = carpeta + "/OUTPUT/GRABA.ROL";
    const struct {
        bool existe;
        int respuesta;
        bool graba;
    } casos[] = {{false, plat::IDNO, true}, {true, plat::IDNO, false}, {true, plat::IDYES, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.existe) + " " + std::to_string(c.respuesta));
        fs::remove(ruta);
        if (c.existe) Escribe("OUTPUT/GRABA.ROL", "anterior");
        preguntas.clear();
        respuesta = c.respuesta;
        app.SalirDeMision(0);
        despachador.ge.StopGrabacion();
        despachador.ge.SetGrabador(&despachador.grabador);
        app.StartMisionGrabando(0, ruta.c_str(), 0, 0);
        EXPECT_EQ(preguntas.size(), c.existe ? 1u : 0u);
        if (!preguntas.empty()) {
            EXPECT_EQ(preguntas[0], ruta + ": ¿ El fichero ya existe sobreescribirlo ?");
        }
        EXPECT_EQ(app.IsMisionEnCurso(), c.graba);
        EXPECT_EQ(despachador.ge.GetModo() == CGestorEventosEntrada::MODO_GRABACION, c.graba);
    }
    plat::SetFuncionCajaMensaje(nullptr, nullptr);
}

// A single-player mission opens under the card of its title: the world ticks under it, the card takes
// every key and click until it ends, then the mission gets them again.
// No drawing device while it lives: the title card is timed, not drawn.
struct SinDispositivo {
    CDispositivoD3D* antes = g_pDispositivoD3D;
    SinDispositivo() { g_pDispositivoD3D = nullptr; }
    ~SinDispositivo() { g_pDispositivoD3D = antes; }
};

TEST_F(MisionAplicacion, AMissionOpensUnderItsTitleCardWhichTakesTheInputUntilItEnds) {
    // The card's timing, not its pictures: a device an earlier test's window left would ask the picture
    // cache for them.
    SinDispositivo sinDispositivo;
    app.StartMision(0, false, false, false, false);
    ASSERT_TRUE(app.IsMisionEnCurso());
    EXPECT_TRUE(TrazaContiene("Juego: rotulo de la mision 0"));
    CEventoEntrada tecla{};
    tecla.codigo = EV_TECLA_ABAJO;
    tecla.teclaX = 'Q';
    CPantalla* juego = app.GetPantallaNum(1);
    ASSERT_NE(juego, nullptr);
    EXPECT_TRUE(juego->OnInput(tecla)) << "the card swallows the key";
    int frames = 0;
    bool relojBajoRotulo = false;
    while (!TrazaContiene("Juego: fin del rotulo") && frames < 200) {
        app.Step();
        juego->Draw(nullptr);
        // The frame the card ends in gives the player control.
        relojBajoRotulo |= g_pMision->GetCuentaAtras(nullptr) && !TrazaContiene("Juego: fin del rotulo");
        frames++;
    }
    ASSERT_TRUE(TrazaContiene("Juego: fin del rotulo"));
    EXPECT_GE(frames, 60) << "the card shows for its seconds";
    EXPECT_GE(g_pMision->GetTicks(), frames - 1) << "the world moved under the card";
    EXPECT_FALSE(juego->OnInput(tecla)) << "a key no one takes reaches the mission, which leaves it";
    // The mission's clock waits for the card: its three minutes start when the player gets control.
    EXPECT_FALSE(relojBajoRotulo);
    app.Step();
    int32_t quedan = 0;
    ASSERT_TRUE(g_pMision->GetCuentaAtras(&quedan));
    EXPECT_GE(quedan, 180 * 25 - 2);
    // The statistics window's time is that clock's too: the ticks under the card are not the player's.
    for (int i = 0; i < 5; i++)
        app.Step();
    ASSERT_NE(g_pEstadisticasMision, nullptr);
    ASSERT_TRUE(g_pEstadisticasMision->IsTemporizadorEnlazado());
    const CEstadisticasFin e = app.GetEstadisticasFin();
    EXPECT_EQ(uint32_t(e.ticks), g_pEstadisticasMision->GetTicksTranscurridos());
    EXPECT_LE(e.ticks, 8);
    EXPECT_GE(g_pMision->GetTicks(), 60);
}

// A game that draws no frames plays the game drawn: its title card ends on its count, so the player gets
// control and the mission's clock starts on the same tick, and a save long after holds the same bytes
// (the clock's words and the clock button's state among them).
TEST_F(MisionAplicacion, TheDemoPlayedHeadlessSavesWhatItSavesDrawn) {
    SinDispositivo sinDispositivo;
    std::string guardadas[2];
    for (const bool dibujado : {true, false}) {
        SCOPED_TRACE(dibujado ? "drawn" : "headless");
        app.SetDibujado(dibujado);
        app.StartMision(0, false, false, false, false);
        ASSERT_TRUE(app.IsMisionEnCurso());
        CPantalla* juego = app.GetPantallaNum(1);
        ASSERT_NE(juego, nullptr);
        while (g_pMision->GetTicks() < 200) {
            app.Step();
            if (dibujado && app.IsDibujado()) juego->Draw(nullptr);
        }
        EXPECT_TRUE(g_pMision->GetCuentaAtras(nullptr)) << "the clock runs once the card is gone";
        app.PostGrabaPartida(kFicheroPartidaRapida);
        app.Step();
        guardadas[dibujado] = Lee("QS.SAV");
        app.FreeMision();
    }
    app.SetDibujado(true);
    ASSERT_FALSE(guardadas[0].empty());
    EXPECT_EQ(DondeDifieren(std::vector<uint8_t>(guardadas[0].begin(), guardadas[0].end()),
                            std::vector<uint8_t>(guardadas[1].begin(), guardadas[1].end())),
              "");
}

// A game saved and loaded keeps the statistics it had when saved, and counts the load (a count of the
// running program's, kept out of the saved game: scripts/comprobar-partida checks the bytes).
// Over the running mission or from the main menu (no mission: the saved game's own is made for it).
TEST_F(MisionAplicacion, AQuickLoadGivesBackTheSavedStatisticsAndCountsTheLoad) {
    for (bool sinMision : {false, true}) {
        SCOPED_TRACE(sinMision ? "from the main menu" : "over the running mission");
        app.StartMision(0, false, false, false, false);
        ASSERT_TRUE(app.IsMisionEnCurso());
        ASSERT_NE(g_pEstadisticasMision, nullptr);
        g_pEstadisticasMision->AddAlarma();
        g_pEstadisticasMision->AddDisparo(0);
        g_pEstadisticasMision->AddVisto();
        app.Step();
        app.PostGrabaPartida(kFicheroPartidaRapida);
        app.Step();
        g_pEstadisticasMision->AddAlarma();
        g_pEstadisticasMision->AddDisparo(0);
        if (sinMision) app.FreeMision();
        app.PostCargaPartida(kFicheroPartidaRapida);
        app.Step();
        ASSERT_TRUE(TrazaContiene("carga de la partida 'QS.SAV' tras 1 ticks: ok"));
        ASSERT_NE(g_pEstadisticasMision, nullptr);
        EXPECT_EQ(g_pEstadisticasMision->GetVisto(), 1);
        const CEstadisticasFin e = app.GetEstadisticasFin();
        EXPECT_EQ(e.alarmas, 1);
        EXPECT_EQ(e.disparos, 1);
        EXPECT_EQ(e.cuenta, 1) << "one saved game loaded";
        app.FreeMision();
    }
}

TEST_F(MisionAplicacion, AMissionThatCannotLoadReturnsToTheMenuWithInputOn) {
    for (int32_t id : {0, 99}) {
        SCOPED_TRACE(id);
        if (id == 0) Escribe("DATA/MISIONES/DEMO/DEMO.MIS", "[ .MUNDO [ ] ]");
        app.StartMision(id, false, false, false, true);
        EXPECT_FALSE(app.IsMisionEnCurso());
        EXPECT_EQ(g_pMision, nullptr);
        EXPECT_EQ(GetMundo(), nullptr);
        EXPECT_EQ(app.GetNumPantalla(), 3);
        EXPECT_TRUE(app.IsEntradaActiva());
    }
}

} // namespace

namespace {

// The quick save and quick load requests: "QS.SAV" in the install folder, each said on the trace
// with its file, ticks and result; a quick load of a bad file leaves the running mission running.
TEST_F(MisionAplicacion, QuickSaveAndQuickLoadRequestsWriteAndRestoreQsSav) {
    app.StartMision(0, false, false, false, false);
    ASSERT_TRUE(app.IsMisionEnCurso());
    for (int i = 0; i < 5; ++i)
        app.Step();
    app.PostGrabaPartida(kFicheroPartidaRapida);
    app.Step(); // the save runs at the start of the frame, before its tick
    EXPECT_TRUE(fs::exists(fs::path(carpeta) / "QS.SAV"));
    EXPECT_TRUE(TrazaContiene("grabacion de la partida 'QS.SAV' tras 5 ticks: ok"));
    for (int i = 0; i < 4; ++i)
        app.Step();
    ASSERT_EQ(g_pMision->GetTicks(), 10);
    app.PostCargaPartida(kFicheroPartidaRapida);
    app.Step();
    EXPECT_TRUE(TrazaContiene("carga de la partida 'QS.SAV' tras 5 ticks: ok"));
    EXPECT_EQ(g_pMision->GetTicks(), 6); // loaded at 5, then this frame's tick
    EXPECT_EQ(app.GetNumPantalla(), 1);

    Escribe("QS.SAV", std::string("SAVT\4\0\0\0\0\0\0\0", 12));
    app.PostCargaPartida(kFicheroPartidaRapida);
    app.Step();
    EXPECT_TRUE(TrazaContiene("carga de la partida 'QS.SAV' tras 6 ticks: falla, sigue la mision en curso"));
    ASSERT_TRUE(app.IsMisionEnCurso());
    EXPECT_EQ(g_pMision->GetTicks(), 7);
}

// The demo world's ambient sounds: read from its world section, stepped by its tick for the viewed
// scenario, and read back by a load as they were saved.
TEST_F(MisionAplicacion, TheDemoWorldPlaysItsAmbientSoundsAndALoadGivesThemBack) {
    app.StartMision(0, false, false, false, false);
    ASSERT_TRUE(app.IsMisionEnCurso());
    for (int i = 0; i < 3; ++i)
        app.Step();
    CGestorSonidosAmbiente* amb = GetMundo()->GetSonidosAmbiente();
    ASSERT_NE(amb, nullptr);
    ASSERT_EQ(amb->GetNumFuentes(0), 1u);
    ASSERT_EQ(amb->GetNumFuentes(1), 1u);
    EXPECT_EQ(amb->GetEscenarioActual(), 0);
    const int32_t lluvia = amb->GetFuente(0, 0).GetHandle();
    app.PostGrabaPartida(kFicheroPartidaRapida);
    app.Step();
    app.Step();
    app.PostCargaPartida(kFicheroPartidaRapida);
    app.Step();
    ASSERT_TRUE(TrazaContiene("carga de la partida 'QS.SAV' tras 3 ticks: ok"));
    amb = GetMundo()->GetSonidosAmbiente();
    ASSERT_NE(amb, nullptr);
    EXPECT_EQ(amb->GetEscenarioActual(), 0);
    EXPECT_EQ(amb->GetFuente(0, 0).GetHandle(), lluvia) << "the same loop, started again by the load";
    EXPECT_EQ(amb->GetFuente(1, 0).GetCuenta(), 150) << "the unseen house counts nothing";
}

// The in-game menu, the pause, the object's picture or the manual takes the display: the world's sounds
// wait (the manual plays them: it reads over the game), and they come back with the game screen.
TEST_F(MisionAplicacion, LeavingTheGameScreenPausesTheWorldsSoundsUntilItComesBack) {
    ASSERT_NO_FATAL_FAILURE(PonPantallas({4, 13, 14, 17}));
    app.StartMision(0, false, false, false, false);
    ASSERT_TRUE(app.IsMisionEnCurso());
    app.Step();
    CGestorSonidosFisicos* sonidos = GetMundo()->GetGestorSonidos();
    ASSERT_NE(sonidos, nullptr);
    for (int pantalla : {13, 4, 17, 14}) {
        SCOPED_TRACE(pantalla);
        app.CambiaPantalla(pantalla, nullptr);
        ASSERT_EQ(app.GetNumPantalla(), pantalla);
        EXPECT_EQ(sonidos->IsPausado(), pantalla != 14);
        app.CambiaPantalla(1, nullptr);
        EXPECT_FALSE(sonidos->IsPausado());
    }
    EXPECT_TRUE(TrazaContiene("Juego: los sonidos del mundo esperan"));
    EXPECT_TRUE(TrazaContiene("Juego: los sonidos del mundo siguen"));
}

// The demo's opening hides the mission for its last moment in the black: the scenarios' ambience is
// hushed with it, and the mission the cut-scene hands back has it again. The cut-scene itself plays the
// world's sounds the game screen paused.
TEST_F(MisionAplicacion, TheOpeningThatHidesTheMissionHushesItsAmbienceUntilItHandsTheMissionBack) {
    auto* secuencia = new CPantallaSecuencia;
    ASSERT_EQ(secuencia->Init(), 0);
    app.SetPantalla(10, secuencia);
    app.StartMision(0, false, false, false, false);
    ASSERT_EQ(app.GetNumPantalla(), 10);
    CGestorSonidosAmbiente* ambiente = GetMundo()->GetSonidosAmbiente();
    ASSERT_NE(ambiente, nullptr);
    app.Step(); // the script's first line sets its Escape target
    CEventoEntrada escape;
    escape.codigo = EV_TECLA_ABAJO;
    escape.teclaX = 27;
    secuencia->OnInput(escape);
    bool callado = false;
    for (int i = 0; i < 80 && app.GetNumPantalla() == 10; ++i) {
        app.Step();
        callado |= ambiente->IsPausado() && app.GetNumPantalla() == 10;
    }
    EXPECT_TRUE(callado) << "hushed while the mission is hidden";
    ASSERT_EQ(app.GetNumPantalla(), 1);
    EXPECT_FALSE(ambiente->IsPausado()) << "the ambience comes back with the mission";
    // From the game screen, which pauses the world's sounds as it leaves.
    ASSERT_TRUE(app.EnterSecuencia("INTRO_DEMO.SEC", 1, 0));
    ASSERT_EQ(app.GetNumPantalla(), 10);
    EXPECT_FALSE(GetMundo()->GetGestorSonidos()->IsPausado());
}

// A dramatic view of the player's own unit holds the mouse: to look around, the mouse is captured at
// the view's centre and its movement moves the look; for a cursor inside the view it is confined to
// the view, the application's cursor put at its centre. Another screen gets the mouse back where the
// capture began, and the game screen takes it again on return; a view that ends lets it go.
TEST_F(MisionAplicacion, TheDramaticViewsCaptureTheMouseUntilTheyEndOrTheScreenIsLeft) {
    CRaton raton;
    raton.Init();
    g_pRaton = &raton;
    app.StartMision(0, false, false, false, false);
    ASSERT_TRUE(app.IsMisionEnCurso());
    app.Step();
    ASSERT_FALSE(raton.IsRelativo());
    CEntornoDramaticasJuego entorno;
    CEventoEntrada mueve;
    mueve.codigo = EV_RATON_MOVER;
    mueve.teclaX = 120;
    mueve.repeticionY = 90;
    app.ProcessEventoEntrada(mueve);

    // To look around: captured where the mouse was, resting at the view's centre.
    entorno.SetControlDirecto(true);
    entorno.SetAnclaRaton(400, 150);
    entorno.SetCursorDibujado(false);
    app.Step();
    ASSERT_TRUE(raton.IsRelativo());
    EXPECT_FALSE(raton.IsRectangulo());
    int32_t x = 0, y = 0;
    raton.GetAncla(&x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 150);
    EXPECT_FALSE(app.IsCursorDibujado());
    raton.SetMovimiento(7, -3, 0);
    app.Step();
    const CMiradaRaton mirada = GetVistasControlador().GetMiradaRaton();
    EXPECT_TRUE(mirada.activa);
    EXPECT_EQ(mirada.dx, 7);
    EXPECT_EQ(mirada.dy, -3);

    // A cursor inside the view: the capture starts anew, confined, the cursor at the view's centre.
    entorno.SetRectCursor(CRectangulo{300, 100, 200, 100});
    app.Step();
    ASSERT_TRUE(raton.IsRelativo());
    EXPECT_TRUE(raton.IsRectangulo());
    app.GetPosicionRaton(&x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 150);
    EXPECT_FALSE(GetVistasControlador().GetMiradaRaton().activa) << "a confined mouse does not look around";

    // The in-game menu takes the mouse back where the capture began; the game takes it again.
    app.CambiaPantalla(13, nullptr);
    EXPECT_FALSE(raton.IsRelativo());
    EXPECT_TRUE(app.IsCursorDibujado());
    app.GetPosicionRaton(&x, &y);
    EXPECT_EQ(x, 120) << "back where the mouse was before the capture";
    EXPECT_EQ(y, 90);
    app.CambiaPantalla(1, nullptr);
    EXPECT_FALSE(app.IsCursorDibujado());
    app.Step();
    EXPECT_TRUE(raton.IsRelativo());

    // The view ends: the mouse goes back.
    entorno.SetControlDirecto(false);
    entorno.SetCursorDibujado(true);
    app.Step();
    EXPECT_FALSE(raton.IsRelativo());
    EXPECT_TRUE(TrazaContiene("Juego: raton capturado para mirar (400 150)"));
    EXPECT_TRUE(TrazaContiene("Juego: raton capturado en el rectangulo (200 100)"));
    EXPECT_TRUE(TrazaContiene("Juego: raton suelto"));
    g_pRaton = nullptr;
}

// The game plays in the configured display mode whatever mode the screen before it left (a playback
// recorded at another size); a fresh configuration plays at the game's own 800 x 600.
TEST_F(MisionAplicacion, TheGameScreenSwitchesTheDisplayToTheConfiguredMode) {
    CConfiguracionJuego configuracion;
    CConfiguracionJuego* antes = g_pConfiguracionJuego;
    g_pConfiguracionJuego = &configuracion;
    g_programa.ventana = &ventana;
    ASSERT_TRUE(ventana.IsModoInicializado());
    app.StartMision(0, false, false, false, false);
    ASSERT_TRUE(app.IsMisionEnCurso());
    app.Step();
    CDescModoVideo modo;
    ASSERT_FALSE(ventana.SetModoVideo(CDescModoVideo{640, 480, 16, 0}));
    app.CambiaPantalla(13, nullptr);
    app.CambiaPantalla(1, nullptr);
    ventana.GetModoVideo(&modo);
    EXPECT_EQ(modo.ancho, 800);
    EXPECT_EQ(modo.alto, 600);
    g_programa.ventana = nullptr;
    g_pConfiguracionJuego = antes;
}

// The object's picture, the network score table and the end-of-mission screen are laid out at the
// menus' 800 x 600 and switch the display to it as they open; the game screen puts the configured
// 1024 x 768 back.
TEST_F(MisionAplicacion, ThePictureScoreAndEndScreensOpenAt800x600AndTheGameGoesBackToItsMode) {
    CConfiguracionJuego configuracion;
    CConfiguracionJuego* antes = g_pConfiguracionJuego;
    g_pConfiguracionJuego = &configuracion;
    configuracion.SetResolucion(2);
    g_programa.ventana = &ventana;
    ASSERT_TRUE(ventana.IsModoInicializado());
    ASSERT_NO_FATAL_FAILURE(PonPantallas({9, 17, 18}));
    app.StartMision(0, false, false, false, false);
    ASSERT_TRUE(app.IsMisionEnCurso());
    app.Step();
    auto Modo = [&] {
        CDescModoVideo modo;
        ventana.GetModoVideo(&modo);
        return std::pair{modo.ancho, modo.alto};
    };
    EXPECT_EQ(Modo(), (std::pair{1024, 768}));
    for (int n : {17, 18, 9}) {
        SCOPED_TRACE(n);
        app.CambiaPantalla(n, nullptr);
        EXPECT_EQ(Modo(), (std::pair{800, 600}));
        app.CambiaPantalla(1, nullptr);
        EXPECT_EQ(Modo(), (std::pair{1024, 768}));
    }
    g_programa.ventana = nullptr;
    g_pConfiguracionJuego = antes;
}

// A save shows its steps on the loading screen, from the windows to the write, 105 points in all.
TEST_F(MisionAplicacion, ASaveShowsItsProgressOnTheLoadingScreen) {
    CPantallaCarga carga;
    ASSERT_EQ(carga.Init(), 0);
    g_pPantallaCarga = &carga;
    app.StartMision(0, false, false, false, false);
    ASSERT_TRUE(app.IsMisionEnCurso());
    app.Step();
    app.PostGrabaPartida(kFicheroPartidaRapida);
    app.Step();
    g_pPantallaCarga = nullptr;
    EXPECT_TRUE(TrazaContiene("Aplicacion: pantalla de grabacion"));
    EXPECT_TRUE(TrazaContiene("Aplicacion: grabacion al 105%"));
    EXPECT_EQ(carga.GetTabla(), -1) << "the save's screen is taken away at its end";
    carga.Free();
}

// A mission's load moves the bar through its scenarios' step as their cameras are prepared (reports
// without a step number), and ends at the full 100 points, no step counted twice.
TEST_F(MisionAplicacion, TheScenariosCamerasMoveTheLoadingBarThroughTheirStep) {
    CPantallaCarga carga;
    ASSERT_EQ(carga.Init(), 0);
    g_pPantallaCarga = &carga;
    // As the program's start-up links the scenario loader's progress to the loading screen.
    SetFuncionProgresoCarga([](int32_t porcentaje) {
        if (g_pPantallaCarga) g_pPantallaCarga->SetProgresoPaso(porcentaje);
    });
    app.StartMision(0, false, false, false, false);
    SetFuncionProgresoCarga(nullptr);
    g_pPantallaCarga = nullptr;
    ASSERT_TRUE(app.IsMisionEnCurso());
    int32_t informes = -1, puntos = -1;
    for (const std::string& t : trazas)
        if (std::sscanf(t.c_str(),
                        "Pantalla de carga: tabla 0 hasta %d puntos, %*d pintadas, %d informes sin paso",
                        &puntos, &informes) == 2)
            break;
    EXPECT_EQ(puntos, 100);
    EXPECT_GT(informes, 1) << "each scenario's cameras report";
    EXPECT_EQ(carga.m_pasoInforme, -1) << "the step goes with the world's load";
    carga.Free();
}

// The demo mission's opening cut-scene: the world stands still under it, a save is refused while it
// plays, Escape goes to its closing fade, and the player's view comes back as it was.
TEST_F(MisionAplicacion, TheOpeningCutSceneHoldsTheWorldRefusesSavesAndEscapeGoesToItsEnd) {
    auto* secuencia = new CPantallaSecuencia;
    ASSERT_EQ(secuencia->Init(), 0);
    app.SetPantalla(10, secuencia);
    app.StartMision(0, false, false, false, false);
    ASSERT_TRUE(app.IsMisionEnCurso());
    ASSERT_EQ(app.GetNumPantalla(), 10);
    auto* visor = dynamic_cast<CVisorMundo*>(g_pMision->GetVisor());
    ASSERT_NE(visor, nullptr);
    CVentanaMundo* vista = visor->GetVistaActiva();
    ASSERT_NE(vista, nullptr);
    float antes[3];
    vista->GetCentro(antes);
    const float zoomAntes = vista->GetZoom();

    for (int i = 0; i < 20; ++i)
        app.Step();
    EXPECT_EQ(g_pMision->GetTicks(), 0) << "the world stands still under the opening";
    EXPECT_TRUE(vista->IsMoviendose() || vista->GetZoom() != zoomAntes) << "the camera travels";
    app.PostGrabaPartida(kFicheroPartidaRapida);
    app.Step();
    EXPECT_FALSE(fs::exists(fs::path(carpeta) / "QS.SAV"));
    EXPECT_TRUE(TrazaContiene("la partida 'QS.SAV' no se graba durante una secuencia"));

    // Escape in the mission's first ticks still works: the script has its own target, its closing fade.
    CEventoEntrada escape;
    escape.codigo = EV_TECLA_ABAJO;
    escape.teclaX = 27;
    secuencia->OnInput(escape);
    EXPECT_TRUE(secuencia->GetSecuencia().GetEnCurso().empty()) << "the running commands end at once";
    int pasos = 0;
    while (app.GetNumPantalla() == 10 && pasos < 100) {
        app.Step();
        pasos++;
    }
    EXPECT_EQ(app.GetNumPantalla(), 1);
    EXPECT_LT(pasos, 40) << "the closing fade, not the whole opening";
    float despues[3];
    vista->GetCentro(despues);
    for (int k = 0; k < 2; k++)
        EXPECT_NEAR(despues[k], antes[k], 1.0f);
    EXPECT_FLOAT_EQ(vista->GetZoom(), zoomAntes);
    EXPECT_FALSE(vista->IsMoviendose());

    const int32_t ticks = g_pMision->GetTicks();
    app.Step();
    EXPECT_EQ(g_pMision->GetTicks(), ticks + 1) << "the game screen ticks again";
    app.PostGrabaPartida(kFicheroPartidaRapida);
    app.Step();
    EXPECT_TRUE(fs::exists(fs::path(carpeta) / "QS.SAV")) << "after the cut-scene the game saves";
}

// The Pause key holds a cut-scene; any key then resumes it, as the game's pause does, and Escape after
// resuming goes on to skip it.
TEST_F(MisionAplicacion, AnyKeyResumesAPausedCutScene) {
    auto* secuencia = new CPantallaSecuencia;
    ASSERT_EQ(secuencia->Init(), 0);
    app.SetPantalla(10, secuencia);
    app.StartMision(0, false, false, false, false);
    ASSERT_EQ(app.GetNumPantalla(), 10);
    for (int i = 0; i < 20; ++i)
        app.Step();
    CEventoEntrada tecla;
    tecla.codigo = EV_TECLA_ABAJO;
    for (int32_t t : {int32_t('A'), int32_t(32)}) {
        SCOPED_TRACE(t);
        tecla.teclaX = 19;
        secuencia->OnInput(tecla);
        ASSERT_TRUE(secuencia->IsPausada());
        tecla.teclaX = t;
        secuencia->OnInput(tecla);
        EXPECT_FALSE(secuencia->IsPausada());
    }
    tecla.teclaX = 19;
    secuencia->OnInput(tecla);
    secuencia->OnInput(tecla);
    EXPECT_FALSE(secuencia->IsPausada()) << "the Pause key toggles";
    secuencia->OnInput(tecla);
    tecla.teclaX = 27;
    secuencia->OnInput(tecla);
    EXPECT_FALSE(secuencia->IsPausada());
    EXPECT_TRUE(TrazaContiene("Secuencia: salto a su linea de Escape") || TrazaContiene("Secuencia: saltada"));
}

} // namespace

namespace {

CEventoEntrada Tecla(int32_t vk) {
    CEventoEntrada e{};
    e.codigo = EV_TECLA_ABAJO;
    e.teclaX = vk;
    return e;
}

// In a network game the pause key does not stop this machine alone: the network game screen asks the
// network game for the pause, which every machine takes in one turn; the pause request of the
// application does the same.
TEST_F(MisionAplicacion, TheNetworkGameScreensPauseKeyAsksTheNetworkGameForThePause) {
    ASSERT_EQ(app.RecargaMapeador(), 0);
    app.SetPantalla(13, CreaPantallaPausa());
    app.StartMision(0, false, false, false, false);
    ASSERT_TRUE(app.IsMisionEnCurso());
    app.SetPartidaRed(true);
    CPantalla* juego = nullptr;
    FabricaPantallasJuego(2, &juego);
    ASSERT_NE(juego, nullptr);
    app.SetPantalla(2, juego);
    const size_t antes = GetPartidaRed().GetNumPeticiones();
    juego->OnInput(Tecla(19));
    EXPECT_EQ(GetPartidaRed().GetNumPeticiones(), antes + 1);
    EXPECT_TRUE(TrazaContiene("Juego: pausa pedida a la partida en red"));
    app.Step();
    EXPECT_NE(app.GetNumPantalla(), 13) << "no machine stops alone";
    app.PostPantalla13();
    EXPECT_EQ(GetPartidaRed().GetNumPeticiones(), antes + 2);
    EXPECT_EQ(app.GetPeticionPendiente(), nullptr);
    GetPartidaRed().Reset();
    app.SetPartidaRed(false);
}


} // namespace

// A tutorial can be left at any moment, watching or playing: Escape opens the in-game menu, Pause the
// pause screen and F1 the manual, and each comes back to the tutorial with its orders where they were (a
// save stays refused meanwhile); leaving the menu for the main menu ends the tutorial. Its first text
// shows long enough to be read before the player gets control.
TEST_F(MisionAplicacion, TheTutorialIsLeftForItsMenusAndComesBackWhereItWas) {
    EscribeTutorial("TUTORIAL.TUT", false);
    ASSERT_EQ(app.RecargaMapeador(), 0);
    auto* tutorial = new CPantallaTutorial;
    ASSERT_EQ(tutorial->Init(), 0);
    app.SetPantalla(12, tutorial);
    app.SetPantalla(13, CreaPantallaPausa());
    app.StartMision(0, false, false, false, false);
    ASSERT_EQ(app.GetNumPantalla(), 12);
    const CReproductorTutorial& ordenes = tutorial->GetOrdenes();
    app.Step();
    app.Step();
    const int32_t orden = ordenes.GetOrdenActual();
    ASSERT_EQ(orden, 1) << "the first text's wait";
    const struct {
        const char* caso;
        int32_t tecla, pantalla;
    } visitas[] = {{"Escape", 27, 4}, {"Pause", 19, 13}, {"F1", 112, 14}};
    for (const auto& v : visitas) {
        SCOPED_TRACE(v.caso);
        tutorial->OnInput(Tecla(v.tecla));
        app.Step();
        ASSERT_EQ(app.GetNumPantalla(), v.pantalla);
        EXPECT_TRUE(app.IsTutorialDeVisita());
        app.PostGrabaPartida(kFicheroPartidaRapida);
        app.Step();
        EXPECT_FALSE(fs::exists(fs::path(carpeta) / "QS.SAV"));
        if (v.pantalla == 13)
            app.GetPantalla()->OnInput(Tecla('A')); // any key ends the pause
        else
            app.PostVolverAlJuego();
        app.Step();
        ASSERT_EQ(app.GetNumPantalla(), 12);
        EXPECT_FALSE(ordenes.IsTerminado());
        EXPECT_EQ(ordenes.GetOrdenActual(), orden) << "the first text's wait goes on where it was";
    }
    int pasos = 2;
    while (!tutorial->IsControl() && pasos < 400) {
        app.Step();
        ++pasos;
    }
    ASSERT_TRUE(tutorial->IsControl());
    EXPECT_GE(pasos, 75) << "the first text shows for three seconds at least";

    tutorial->OnInput(Tecla(27));
    app.Step();
    ASSERT_EQ(app.GetNumPantalla(), 4);
    app.PostVolverMenu();
    app.Step();
    EXPECT_EQ(app.GetNumPantalla(), 3);
    EXPECT_TRUE(ordenes.IsTerminado()) << "the tutorial is over once the game left for the main menu";
    EXPECT_FALSE(app.IsTutorialDeVisita());
}

// A tutorial text names a key as the player has mapped it: the crouch key of the demo's mapping, then
// the one the player moved it to.
TEST_F(MisionAplicacion, ATutorialTextNamesTheKeysAsTheyAreMappedNow) {
    ASSERT_EQ(app.RecargaMapeador(), 0);
    EXPECT_EQ(ConTeclasMapeadas(u"Pulsa {BOTON_AGACHARSE}, {OTRA} y {"), u"Pulsa C, {OTRA} y {");
    std::ifstream f(fs::path(carpeta) / "DATA/INTERFAZ/MAPEADOINPUT.MSB");
    std::string mapeado((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Crouching and standing up swap their keys.
    for (const auto& [de, a] : {std::pair<std::string, std::string>{"\"BOTON_AGACHARSE\" ( \"KEY_C\" )",
                                                                    "\"BOTON_AGACHARSE\" ( \"KEY_X\" )"},
                                {"\"BOTON_LEVANTARSE_NORMAL\" ( \"KEY_X\" )",
                                 "\"BOTON_LEVANTARSE_NORMAL\" ( \"KEY_C\" )"}}) {
        const size_t i = mapeado.find(de);
        ASSERT_NE(i, std::string::npos) << de;
        mapeado.replace(i, de.size(), a);
    }
    Escribe("OUTPUT/MAPEADOINPUT.MSB", mapeado);
    ASSERT_EQ(app.RecargaMapeador(), 0);
    EXPECT_EQ(ConTeclasMapeadas(u"Pulsa {BOTON_AGACHARSE}"), u"Pulsa X");
}
