// Input recording and playback: the recorder's line forms, a scripted session recorded and replayed
// with identical traces and events, damaged recordings, scripts and overlay pictures.
#include "EntornoAplicacion.h"
#include "LibreriaCursoresPrueba.h"

#include "Main/Entrada/CGrabadorEntrada.h"
#include "Main/Entrada/CReproductorEntrada.h"
#include "Main/Ventana/CRaton.h"
#include "Plataforma/Mensajes.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace plat;

namespace {

// Records input to text files, plays it back and compares lines, traces and events, driving the
// recorder and the player either directly or through the event manager. Both objects belong to the
// fixture and are only lent to the manager, so they are attached after the base set-up and
// detached before the base tear-down. Recordings live in OUTPUT under the test folder, where
// playback and checkpoints look for bare file names. A recording is a start context (four binary
// bytes for the mission and three text lines) followed by one line per run of frames, state change
// or event.
class GrabacionEntrada : public EntornoAplicacion {
protected:
    void SetUp() override {
        EntornoAplicacion::SetUp();
        // Playback refuses to start without this library, and its one picture, Caja, is the one
        // the script and the GRAF lines name.
        const std::vector<uint8_t> rolling = LibreriaNombres({"Caja"});
        Escribe("DATA/BRIEFING/Rolling.grl", rolling);
        std::filesystem::create_directories(std::filesystem::path(carpeta) / "OUTPUT");
        gestorEventos.SetGrabador(&grabador);
        gestorEventos.SetReproductor(&reproductor);
    }
    void TearDown() override {
        // Stop first, while the manager still has both objects to close their files. The mission
        // tick function is static, so one left by a test would otherwise reach the next.
        gestorEventos.StopReproduccion();
        gestorEventos.StopGrabacion();
        gestorEventos.SetGrabador(nullptr);
        gestorEventos.SetReproductor(nullptr);
        CReproductorEntrada::SetFuncionTickMision(nullptr);
        EntornoAplicacion::TearDown();
    }
    std::string Ruta(const char* relativo) const { return carpeta + "/" + relativo; }
    // The recording's lines after its start context.
    std::string Lineas(const char* relativo) {
        std::string s = Lee(relativo);
        // Newlines count only from the fifth byte on, because the binary mission number may hold
        // one itself: mission 10 is stored as 0A 00 00 00. The third newline ends the context;
        // with fewer than three the result is empty.
        for (int i = 0, n = 0; i < int(s.size()); i++)
            if (i >= 4 && s[size_t(i)] == '\n' && ++n == 3) return s.substr(size_t(i) + 1);
        return "";
    }
    // A recording made of a start context (mission 4, 800 x 600) and the given lines.
    void EscribeRecording(const char* relativo, const std::string& lineas) {
        // The explicit length keeps the three zero bytes; built from the bare literal the string
        // would stop after the first byte.
        std::string s("\x04\x00\x00\x00", 4);
        s += "800 600\r\n0 0 0 0 0\r\n0 0\r\n" + lineas;
        Escribe(relativo, s);
    }
    // Takes a bare file name, found in OUTPUT, and returns 0 when playback starts or 1 when it is
    // refused. With `traza` the replay writes its own DebugInfo.Ply.
    int Reproduce(const char* fichero, bool traza = false) {
        return gestorEventos.StartReproduccion(fichero, nullptr, traza, false);
    }

    CGrabadorEntrada grabador;
    CReproductorEntrada reproductor;
};

// A run of several equal frames becomes one WAIT with its length and key state, a single frame an
// STKB. The line ends in a space when a key change or Stop closes the run, and has none when an
// event does. In the second case three idle frames, one with 256 and two idle give WAIT 3, STKB
// 256 and WAIT 2, all with the space.
TEST_F(GrabacionEntrada, RunsWaitsAndStateLinesTakeTheirTwoSpellings) {
    struct Caso {
        const char* nombre;
        std::vector<uint32_t> teclas; // one entry per frame
        int frameClick;               // 1-based, 0 for none
        const char* esperado;
    } const casos[] = {
        {"five idle frames, a click in the sixth", {0, 0, 0, 0, 0, 0}, 6, "WAIT 6 0\r\nBOT1 7 8 0\r\n"},
        {"space alone in the fourth frame",
         {0, 0, 0, 256, 0, 0},
         0,
         "WAIT 3 0 \r\nSTKB 256 \r\nWAIT 2 0 \r\n"},
        {"a click in the first frame", {0, 0, 0}, 1, "STKB 0\r\nBOT1 7 8 0\r\nWAIT 2 0 \r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_EQ(grabador.Start(-1, Ruta("OUTPUT/L.ROL").c_str(), 0, 0, false), 0);
        for (size_t f = 0; f < c.teclas.size(); f++) {
            // The frame goes in before its event, so a click in frame 6 is already covered by WAIT
            // 6 and its line follows that run.
            grabador.WriteFrame(c.teclas[f], 0);
            if (int(f) + 1 == c.frameClick) {
                CEventoEntrada e;
                e.codigo = EV_BOTON1_ABAJO;
                e.teclaX = 7;
                e.repeticionY = 8;
                grabador.WriteEvento(e);
            }
        }
        grabador.Stop();
        EXPECT_EQ(Lineas("OUTPUT/L.ROL"), c.esperado);
    }
}

// The twenty frames split as 11 + 1 + 3 + 5: frame 12 alone has the second state set, and the
// events of frame 15 close the third run. A label does not close a run, it is written at once:
// #### 10 stands before the WAIT 11 that includes frame 10.
TEST_F(GrabacionEntrada, LabelsButtonsWheelAndPadLines) {
    ASSERT_EQ(grabador.Start(2, Ruta("OUTPUT/L.ROL").c_str(), 3, 4, false), 0);
    for (int f = 1; f <= 20; f++) {
        grabador.WriteFrame(0, f == 12 ? 1u : 0u);
        if (f == 15) {
            CEventoEntrada rueda;
            rueda.codigo = EV_RUEDA;
            rueda.teclaX = 5;
            rueda.repeticionY = 6;
            rueda.rueda = -240;
            grabador.WriteEvento(rueda);
            CEventoEntrada pad;
            pad.codigo = EV_JOY_ABAJO;
            pad.teclaX = 9;
            grabador.WriteEvento(pad);
        }
    }
    grabador.Stop();
    EXPECT_EQ(Lineas("OUTPUT/L.ROL"), "#### 10\r\nWAIT 11 0\r\nSMOB 1\r\nSTKB 0\r\nSMOB 0\r\nWAIT 3 0\r\n"
                                      "MWHE 5 6 0 -240\r\nJYDN 9 0 0\r\n#### 20\r\nWAIT 5 0 \r\n");
    // The context carries the mission as four little-endian bytes and the two options given to
    // Start, 3 and 4, on its third text line.
    const std::string s = Lee("OUTPUT/L.ROL");
    ASSERT_GE(s.size(), 4u);
    EXPECT_EQ(s.substr(0, 4), std::string("\x02\x00\x00\x00", 4));
    EXPECT_NE(s.find("800 600\r\n0 0 0 0 0\r\n3 4\r\n"), std::string::npos);
}

TEST_F(GrabacionEntrada, ContinuingFromACheckpointCutsTheRecordingBack) {
    ASSERT_EQ(grabador.Start(1, Ruta("OUTPUT/Q.ROL").c_str(), 5, 6, true), 0);
    for (int f = 0; f < 3; f++)
        grabador.WriteFrame(0, 0);
    // Saving writes out the run still open, so the three idle frames are already in the file as
    // WAIT 3, and then copies the recording to the checkpoint.
    grabador.Save("QLOAD.ROL", "ROLSTAT.DAT", 7, 8);
    const std::string alGuardar = Lee("OUTPUT/Q.ROL");
    const std::string trazaAlGuardar = Lee("OUTPUT/DebugInfo.Rec");
    EXPECT_EQ(Lee("OUTPUT/QLOAD.ROL"), alGuardar);
    EXPECT_NE(alGuardar.find("WAIT 3 0 \r\n"), std::string::npos);
    for (int f = 0; f < 4; f++)
        grabador.WriteFrame(256, 0); // played after the checkpoint: gone when it is continued
    grabador.Stop();

    // Continue puts the checkpoint's copy back over the recording it names, which drops the four
    // frames played since, and goes on counting from frame 3.
    ASSERT_EQ(grabador.Continue("QLOAD.ROL", "ROLSTAT.DAT"), 0);
    EXPECT_EQ(grabador.GetNumFrames(), 3u);
    // Save was given 7 and then 8, and they come back as B and A: the order of its arguments is
    // not that of the getters.
    EXPECT_EQ(grabador.GetOpcionA(), 8);
    EXPECT_EQ(grabador.GetOpcionB(), 7);
    grabador.WriteFrame(2, 0);
    grabador.WriteFrame(2, 0);
    grabador.Stop();
    // Only the two new frames may follow the saved text. The trace is likewise kept up to the
    // checkpoint, and its numbering goes on to frame 5 (3 saved + 2 new).
    EXPECT_EQ(Lee("OUTPUT/Q.ROL"), alGuardar + "WAIT 2 2 \r\n");
    EXPECT_EQ(Lee("OUTPUT/DebugInfo.Rec").substr(0, trazaAlGuardar.size()), trazaAlGuardar);
    EXPECT_NE(Lee("OUTPUT/DebugInfo.Rec").find("------------------------ 5\r\n"), std::string::npos);
}

// The recorder copies its checkpoint over the file a header names and appends to it: a header naming a
// file outside the install folder (damaged, or written elsewhere) is refused and that file left alone.
TEST_F(GrabacionEntrada, AHeaderNamingAFileOutsideTheInstallIsRefused) {
    // The outside file is a sibling whose path begins with the install folder's own path, so
    // comparing the two as plain text prefixes would wrongly take it as inside.
    const std::filesystem::path fuera = std::filesystem::path(carpeta).parent_path() /
                                        (std::filesystem::path(carpeta).filename().string() + "_fuera.txt");
    std::ofstream(fuera) << "ajeno";
    Escribe("OUTPUT/QLOAD.ROL", std::string("copia"));
    // Three ways out of the folder: a full path to the sibling, a path that starts inside and
    // climbs out with `..`, and one on a Windows drive.
    for (const std::string& nombre : {fuera.string(), Ruta("OUTPUT/../../x.ROL"), std::string("C:\\OTRO.ROL")}) {
        Escribe("OUTPUT/ROLSTAT.DAT", nombre + "\r\n0 0\r\n3\r\n0\r\n");
        EXPECT_EQ(grabador.Continue("QLOAD.ROL", "ROLSTAT.DAT"), 1) << nombre;
    }
    // The content shows both that nothing was copied over the file and that nothing was appended
    // to it.
    std::ifstream f(fuera);
    std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(texto, "ajeno");
    std::filesystem::remove(fuera);
}

TEST_F(GrabacionEntrada, AScriptedSessionReplaysWithIdenticalTraceAndEvents) {
    // Keys, mouse moves and clicks, the wheel both ways and pad buttons over three hundred frames.
    const auto guion = [&](int f) {
        // The pattern repeats every 60 frames, five times in all. The frame number added to x
        // gives each round its own position, 120 then 180 for the first two moves, so a replay
        // that mixed up rounds would not match.
        switch (f % 60) {
        case 3:
            InyectaTecla(VK_SPACE, true);
            break;
        case 9:
            InyectaTecla(VK_SPACE, false);
            break;
        case 12:
            InyectaTecla('A', true);
            InyectaTecla('A', false);
            break;
        case 20:
            InyectaMovimiento(100 + f, 200);
            break;
        case 21:
            InyectaBoton(0, true, 100 + f, 200);
            break;
        case 22:
            InyectaBoton(0, false, 100 + f, 200);
            break;
        case 30:
            InyectaRueda(1);
            break;
        case 31:
            InyectaRueda(-2);
            break;
        case 40:
            gestorEventos.OnJoyDown(3);
            break;
        case 44:
            gestorEventos.OnJoyUp(3);
            break;
        case 50:
            InyectaBoton(2, true, 40, 50);
            InyectaBoton(2, false, 40, 50);
            break;
        default:
            break;
        }
    };
    ASSERT_EQ(gestorEventos.StartGrabacion(-1, Ruta("OUTPUT/SESION.ROL").c_str(), 0, 0, true), 0);
    for (int f = 1; f <= 300; f++) {
        guion(f);
        Bombea();
    }
    gestorEventos.StopGrabacion();
    // A copy is needed because the replay delivers its events into the same vector, which is
    // cleared before it starts.
    const std::vector<CEventoEntrada> grabados = eventos;
    const std::string trazaGrabada = Lee("OUTPUT/DebugInfo.Rec");
    // Both checks make sure that the session left something to compare; two empty traces would be
    // equal as well.
    ASSERT_FALSE(grabados.empty());
    ASSERT_NE(trazaGrabada.find("Mouse 523"), std::string::npos);

    eventos.clear();
    ASSERT_EQ(Reproduce("SESION.ROL", true), 0);
    // The limit leaves room beyond the 300 recorded frames, and a replay that never ended would
    // fail the mode check below instead of hanging the test.
    for (int f = 0; f < 400 && gestorEventos.GetModo() == CGestorEventosEntrada::MODO_REPRODUCCION; f++)
        Bombea();
    EXPECT_EQ(gestorEventos.GetModo(), CGestorEventosEntrada::MODO_DIRECTO);
    EXPECT_EQ(Lee("OUTPUT/DebugInfo.Ply"), trazaGrabada);
    ASSERT_EQ(eventos.size(), grabados.size());
    int ruedas[2] = {0, 0};
    for (size_t i = 0; i < eventos.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(eventos[i].codigo, grabados[i].codigo);
        EXPECT_EQ(eventos[i].teclaX, grabados[i].teclaX);
        EXPECT_EQ(eventos[i].repeticionY, grabados[i].repeticionY);
        EXPECT_EQ(eventos[i].rueda, grabados[i].rueda);
        // Slot 0 counts turns with a positive value, slot 1 the rest.
        if (eventos[i].codigo == EV_RUEDA) ++ruedas[eventos[i].rueda > 0 ? 0 : 1];
    }
    // The wheel zooms both ways in the replay too.
    EXPECT_GT(ruedas[0], 0);
    EXPECT_GT(ruedas[1], 0);
}

TEST_F(GrabacionEntrada, WaitCountsCoverTheirFramesAndAnEmptyLineEnds) {
    // WAIT 1 covers only its own frame; the event after WAIT 3 comes in the third frame of that run.
    EscribeRecording("OUTPUT/P.ROL",
                     "WAIT 1 0\r\nSTKB 256\r\nWAIT 3 0\r\nKYDN 65 0 0\r\nSTKB 2\r\n\r\nSTKB 4\r\n");
    ASSERT_EQ(Reproduce("P.ROL"), 0);
    EXPECT_EQ(reproductor.GetMision(), 4);
    std::vector<uint32_t> teclas;
    std::vector<size_t> numEventos;
    for (int f = 0; f < 6; f++) {
        // The state is read before Update because Start has already taken the first line. Each
        // Update finishes a frame and loads the next: the fifth one ends WAIT 3, delivers the key
        // event and loads STKB 2, which the sixth frame shows.
        teclas.push_back(reproductor.GetEstadoTeclas());
        reproductor.Update();
        numEventos.push_back(eventos.size());
    }
    EXPECT_EQ(teclas, (std::vector<uint32_t>{0, 256, 0, 0, 0, 2}));
    EXPECT_EQ(numEventos, (std::vector<size_t>{0, 0, 0, 0, 1, 1}));
    // The empty line ends the replay: the last state line is never read.
    EXPECT_TRUE(reproductor.IsFin());
    // The end leaves the last state in place, it does not clear it.
    EXPECT_EQ(reproductor.GetEstadoTeclas(), 2u);
}

// Each count is the number of good frames before the bad line. Lines are read one ahead, so a
// recording whose first line is damaged still starts, with result 0, but is at its end before any
// Update.
TEST_F(GrabacionEntrada, DamagedRecordingsEndAtTheBadLineWithAMessage) {
    struct Caso {
        const char* lineas;
        int framesHastaFin;
    } const casos[] = {
        {"STKB 0\r\nWAIT x 0\r\n", 1},
        {"STKB 0\r\nKYDN 65 0\r\nSTKB 0\r\n", 1},
        {"WAIT 2 0\r\nGRAF Caja 1\r\n", 2},
        {"STKB 99999999999999999999\r\n", 0},
        {"SMOB\r\n", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lineas);
        // Without this the message of an earlier case would satisfy the check for the next one.
        trazas.clear();
        EscribeRecording("OUTPUT/D.ROL", c.lineas);
        ASSERT_EQ(Reproduce("D.ROL"), 0);
        for (int f = 0; f < c.framesHastaFin; f++) {
            EXPECT_FALSE(reproductor.IsFin());
            reproductor.Update();
        }
        EXPECT_TRUE(reproductor.IsFin());
        EXPECT_TRUE(TrazaContiene("danada"));
        gestorEventos.StopReproduccion();
    }
    // A context cut short or with an impossible display size does not start.
    using namespace std::string_literals;
    // The `s` suffix keeps the zero bytes of the mission number; a plain literal turned into a
    // string would be cut at the first.
    for (const std::string& corto : {"\x01\x00"s, "\x01\x00\x00\x00"s + "800\r\n",
                                     "\x01\x00\x00\x00"s + "90000 600\r\n0 0 0 0 0\r\n0 0\r\n"}) {
        Escribe("OUTPUT/C.ROL", corto);
        EXPECT_EQ(Reproduce("C.ROL"), 1);
    }
    EXPECT_EQ(Reproduce("NOHAY.ROL"), 1);
}

TEST_F(GrabacionEntrada, NoRollingLibraryNoPlayback) {
    std::filesystem::remove(Ruta("DATA/BRIEFING/Rolling.grl"));
    // The recording itself is good, so the refusal can only come from the library removed above.
    EscribeRecording("OUTPUT/P.ROL", "STKB 0\r\n");
    EXPECT_EQ(Reproduce("P.ROL"), 1);
    EXPECT_EQ(gestorEventos.GetModo(), CGestorEventosEntrada::MODO_DIRECTO);
}

// A name with a folder gives a script in OUTPUT whatever that folder was, while a bare name stays
// bare. The extension is matched in either case, and a name with no extension, or nothing before
// it, comes back unchanged.
TEST_F(GrabacionEntrada, ScriptNamesFollowTheRecording) {
    struct {
        const char* grabacion;
        const char* guion;
    } const casos[] = {
        {"OUTPUT\\MUNDO.ROL", "OUTPUT\\MUNDO.CSA"},
        {"C:\\X\\DEMO.rol", "OUTPUT\\DEMO.CSA"},
        {"DEMO.ROL", "DEMO.CSA"},
        {".ROL", ".ROL"},
        {"SIN_EXTENSION", "SIN_EXTENSION"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CReproductorEntrada::GetNombreGuion(c.grabacion), c.guion) << c.grabacion;
}

TEST_F(GrabacionEntrada, ScriptItemsFireByMissionTickAndOverlaysCountDown) {
    Escribe("OUTPUT/G.CSA", R"([ .I1 [ .VUELTAPROG 0 .TIPO "bitmap" .NOMBRE "Caja" .TIEMPO 2 .X 5 ]
        .I2 [ .VUELTAPROG 5 .TIPO "WAVE" .NOMBRE "voz" ]
        .I3 [ .TIEMPO 9 ]
        .I4 [ .VUELTAPROG 6 ] ])");
    EscribeRecording("OUTPUT/G.ROL", "WAIT 20 0\r\nGRAF Caja 1 2 0\r\n");
    ASSERT_EQ(Reproduce("G.ROL"), 0);
    const auto& guion = reproductor.GetGuion();
    // Three of the four items are kept: I3, with only a time, gets tick 0 and an empty name, while
    // I4, with only a tick, adds none.
    ASSERT_EQ(guion.size(), 3u);
    EXPECT_EQ(guion[0].tipo, CReproductorEntrada::GUION_BITMAP);
    EXPECT_EQ(guion[1].tipo, CReproductorEntrada::GUION_WAVE);
    EXPECT_EQ(guion[2].vueltaProg, 0);
    EXPECT_TRUE(guion[2].nombre.empty());

    // Without a mission nothing fires; the first frame with one fires the tick-0 item.
    reproductor.Update();
    EXPECT_FALSE(reproductor.IsOverlay());
    // Static because the function is set as a lambda without captures. It stays at 0, so the item
    // for tick 5 never comes due in this test.
    static uint32_t s_tick = 0;
    CReproductorEntrada::SetFuncionTickMision([](uint32_t* t) {
        *t = s_tick;
        return true;
    });
    reproductor.Update();
    ASSERT_TRUE(reproductor.IsOverlay());
    // Drawing is what counts a picture down, not Update: with a TIEMPO of 2 it is still there
    // after the first Draw and gone after the second.
    reproductor.Draw(nullptr);
    EXPECT_TRUE(reproductor.IsOverlay());
    reproductor.Draw(nullptr);
    EXPECT_FALSE(reproductor.IsOverlay());

    // A picture line with 0 frames shows its picture once.
    for (int f = 0; f < 20 && !reproductor.IsOverlay(); f++)
        reproductor.Update();
    ASSERT_TRUE(reproductor.IsOverlay());
    reproductor.Draw(nullptr);
    EXPECT_FALSE(reproductor.IsOverlay());
}

// The attract mode: a player that keeps the names it was asked to play.
struct ReproductorNombres : ReproductorNulo {
    // Reports a good start without opening anything, so the demos named in the tests need no
    // files.
    int Start(const char* fichero, const char*, bool, bool) override {
        nombres.push_back(fichero);
        return 0;
    }
    std::vector<std::string> nombres;
};

// Adds nothing to the base fixture. Each test lends the application its own player and settings,
// which are locals, and must clear those pointers before it returns.
class ModoDemostracion : public EntornoAplicacion {};

TEST_F(ModoDemostracion, PlaysTheDemosInTurnFromTheConfiguredOne) {
    // The first demo is counted from zero: 2 is C.ROL, after which the list wraps round to A.ROL.
    Escribe("OUTPUT/ZELM3.CFG", R"([ .NUM_ROLLING_INICIAL_EN_DEMO 2
        .ROLLINGDEMO ( [ .FILE "A.ROL" ] [ .FILE "B.ROL" ] [ .FILE "C.ROL" ] ) ])");
    Escribe("DATA/INTERFAZ/MAPEADOINPUT.MSB", "[ .MAPEADO_JVKEYS ( ) ]");
    CConfiguracionJuego config;
    // The settings and the player have to be in place before Init. No parameters with an idle
    // threshold are loaded here, and a demo starts without any wait.
    config.Init();
    g_pConfiguracionJuego = &config;
    ReproductorNombres reproductor;
    gestorEventos.SetReproductor(&reproductor);
    ASSERT_EQ(app.Init(nullptr), 0);
    // The menu's first window opens in its first frame: only the main menu window itself waits for a demo.
    app.Step();
    EXPECT_TRUE(reproductor.nombres.empty());
    // Without a mission each demo stops at once, and the next one starts on the next step.
    for (int i = 0; i < 4; i++)
        app.Step();
    EXPECT_EQ(reproductor.nombres, (std::vector<std::string>{"C.ROL", "A.ROL", "B.ROL", "C.ROL"}));
    // Away from the main menu (a mission's screen) no demo takes the screen's place, however idle.
    app.SetPantalla(1, new CPantallaEventos(&eventos));
    app.CambiaPantalla(1, nullptr);
    for (int i = 0; i < 3; i++)
        app.Step();
    EXPECT_EQ(reproductor.nombres.size(), 4u);
    app.CambiaPantalla(3, nullptr);
    app.Step();
    // Back on the main menu one step is enough, since its first window has already opened.
    EXPECT_EQ(reproductor.nombres.size(), 5u);
    gestorEventos.SetReproductor(nullptr);
    g_pConfiguracionJuego = nullptr;
}

// The attract mode counts the main menu's own idle frames: a game left idle for longer than the
// threshold comes back to a menu that still waits the whole time before a demo starts.
TEST_F(ModoDemostracion, CountsOnlyTheIdleFramesSpentOnTheMenu) {
    Escribe("OUTPUT/ZELM3.CFG", R"([ .ROLLINGDEMO ( [ .FILE "A.ROL" ] ) ])");
    Escribe("DATA/INTERFAZ/MAPEADOINPUT.MSB", "[ .MAPEADO_JVKEYS ( ) ]");
    Escribe("DATA/PARGLOBAL.DAT", "[ .GESTOR_APLICACION [ .TIMERLANZARROLLINGDEMO 5 ] ]");
    CParametrosGlobales parametros;
    ASSERT_EQ(parametros.Init(), 0);
    // Confirms that the threshold of 5 frames was read from the file; the counts below rest on it.
    ASSERT_EQ(parametros.GetTimerRolling(), 5);
    g_pParametrosGlobales = &parametros;
    CConfiguracionJuego config;
    config.Init();
    g_pConfiguracionJuego = &config;
    ReproductorNombres reproductor;
    gestorEventos.SetReproductor(&reproductor);
    ASSERT_EQ(app.Init(nullptr), 0);
    app.SetPantalla(1, new CPantallaEventos(&eventos));
    app.CambiaPantalla(1, nullptr);
    // The event manager's Update counts the idle frames and Step acts on them, so a frame here
    // needs both, in this order.
    auto frame = [this] {
        gestorEventos.Update();
        app.Step();
    };
    for (int i = 0; i < 20; i++)
        frame();
    // The manager's own count is by now four times the threshold, so a menu that used it directly
    // would start a demo at once.
    EXPECT_GE(gestorEventos.GetFramesInactivo(), 20);
    app.CambiaPantalla(3, nullptr);
    for (int i = 0; i < 4; i++)
        frame();
    EXPECT_TRUE(reproductor.nombres.empty()) << "the game's idle frames started a demo on the menu";
    // The fifth frame on the menu reaches the threshold, after four that did not.
    frame();
    EXPECT_EQ(reproductor.nombres.size(), 1u);
    gestorEventos.SetReproductor(nullptr);
    g_pConfiguracionJuego = nullptr;
    g_pParametrosGlobales = nullptr;
}

} // namespace
