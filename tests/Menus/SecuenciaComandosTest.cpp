// Every command family of the line script against a game that writes down what it is asked: each case
// is a script, the ticks it runs (each drawn once) and what the game saw, tick by tick.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EntornoSecuenciaPrueba.h"
#include "Menus/Secuencias/CSecuenciaBriefing.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {

struct Caso {
    const char* lineas;
    int ticks;
    const char* registro;
    // Run after each tick's step and drawing, with the tick's number.
    std::function<void(int, CEntornoSecuenciaPrueba&, CSecuenciaBriefing&)> tras = nullptr;
};

class ComandosSecuencia : public ::testing::Test {
protected:
    void SetUp() override { m_parser.Init(); }
    void TearDown() override {
        for (CFicheroEtiquetas* d : m_docs)
            m_parser.Release(d);
    }
    int32_t Carga(CSecuenciaBriefing& s, const std::string& lineas) {
        CFicheroEtiquetas* doc = m_parser.ParseTexto(("[ .LINEAS ( " + lineas + " ) ]").c_str(), nullptr);
        if (!doc) return -1;
        m_docs.push_back(doc);
        return s.LoadDocumento(doc->GetRaiz(), "prueba");
    }
    void Ejecuta(const Caso& c) {
        CEntornoSecuenciaPrueba e;
        CSecuenciaBriefing s;
        s.SetEntorno(&e);
        ASSERT_EQ(Carga(s, c.lineas), 0) << c.lineas;
        for (int t = 1; t <= c.ticks; t++) {
            e.tick = t;
            if (t == 1 && c.tras) c.tras(0, e, s);
            const bool fin = s.Tick();
            s.Draw(nullptr);
            if (fin) e.Anota("fin");
            if (c.tras) c.tras(t, e, s);
        }
        s.Unload();
        EXPECT_EQ(e.registro, c.registro) << c.lineas;
    }
    void Tabla(const std::vector<Caso>& casos) {
        for (const Caso& c : casos)
            Ejecuta(c);
    }
    CGestorParser m_parser;
    std::vector<CFicheroEtiquetas*> m_docs;
};

TEST_F(ComandosSecuencia, FlowWaitsAndSwitches) {
    auto flag = [](int t, CEntornoSecuenciaPrueba& e, CSecuenciaBriefing&) { e.flag = t == 0; };
    Tabla({
        // A conditional jump on a clear flag without a false branch goes on with the next line.
        {"(IF_GOTO [ .VAR \"ALARMA\" .GOTO_TRUE \"SI\" ]) (LANZAEVENTOINTENDENCIA [ .EVENTO \"NO\" .TIMER 1 "
         "]) "
         "[ .ETIQ \"SI\" ] (LANZAEVENTOINTENDENCIA [ .EVENTO \"SI\" .TIMER 1 ])",
         3, "1:evento 1313800192|2:evento 1397293056|2:fin|3:fin"},
        // With the false branch, and a flag the script does not have reads as clear.
        {"(IF_GOTO [ .VAR \"OTRA\" .GOTO_TRUE \"SI\" .GOTO_FALSE \"NO\" ]) [ .ETIQ \"SI\" ] "
         "(LANZAEVENTOINTENDENCIA [ .EVENTO \"SI\" ]) [ .ETIQ \"NO\" ] (LANZAEVENTOINTENDENCIA [ .EVENTO "
         "\"NO\" ])",
         1, "1:evento 1313800192|1:fin"},
        // The mission hidden for ever, shown again; ambient sounds follow; invulnerable; no cursor.
        {"(DRAWJUEGO_OFF) (DRAWJUEGO_OFF [ .PARASIEMPRE 1 ]) (DRAWJUEGO_ON) (SETINVULNERABLE_ON) "
         "(DRAW_CURSOR_OFF)",
         1,
         "1:ambiente off|1:dibujo off|1:ambiente off|1:dibujo on|1:ambiente on|1:invulnerable|1:sin "
         "cursor|1:fin"},
        // A wait for a channel nothing runs on ends at once; WAIT 3 lasts three ticks.
        {"(WAITFADE) (WAIT [ .TIMER 3 ]) (LANZAEVENTOINTENDENCIA)", 4, "4:evento 0|4:fin"},
    });
    // The flag set before the run: the jump is taken.
    Ejecuta({"(IF_GOTO [ .VAR \"ALARMA\" .GOTO_TRUE \"SI\" ]) (LANZAEVENTOINTENDENCIA [ .EVENTO \"NO\" ]) "
             "[ .ETIQ \"SI\" ] (LANZAEVENTOINTENDENCIA [ .EVENTO \"SI\" ])",
             1, "1:evento 1397293056|1:fin", flag});
}

TEST_F(ComandosSecuencia, EscapeTargets) {
    struct {
        const char* linea;
        bool alFin;
    } casos[] = {
        {"(ON_ESC_GOTO [ .ETIQ \"B\" ])", false},
        {"(ON_ESC_GOTO [ .END 1 ])", true},
        {"(ON_ESC_GOTO)", true},
        {"(ON_ESC_GOTO [ .ETIQ \"NADA\" ])", true},
        // Refused combinations leave the target at the end.
        {"(ON_ESC_GOTO [ .ETIQ \"B\" .END 1 ])", true},
        {"(ON_ESC_GOTO [ .END 0 ])", true},
        // A later line overrides an earlier one.
        {"(ON_ESC_GOTO [ .ETIQ \"B\" ]) (ON_ESC_GOTO [ .END 1 ])", true},
    };
    for (const auto& c : casos) {
        CSecuenciaBriefing s;
        ASSERT_EQ(Carga(s, std::string(c.linea) + " (WAIT [ .TIMER 9 ]) [ .ETIQ \"B\" ] (WAIT [ .TIMER 9 ])"),
                  0);
        s.Tick();
        EXPECT_EQ(s.Skip(), c.alFin) << c.linea;
    }
}

TEST_F(ComandosSecuencia, SpeechMusicAndSound) {
    auto acaba = [](int en) {
        return [en](int t, CEntornoSecuenciaPrueba& e, CSecuenciaBriefing&) {
            if (t == en) e.sonando.clear();
        };
    };
    Tabla({
        // The script waits for the speech; two channels play together; a sound that ended in a tick's step
        // frees its wait in the next tick.
        {"(STARTWAVE [ .FILE \"A.WAV\" ]) (STARTWAVE1 [ .FILE \"B.WAV\" ]) (WAITWAVE) "
         "(LANZAEVENTOINTENDENCIA)",
         5, "1:voz A.WAV 1|1:voz B.WAV 2|4:para voz 1|4:para voz 2|5:evento 0|5:fin", acaba(3)},
        // In a network game the wait, once its speech is over, asks the game to end the wave and waits for
        // the word that every player got there.
        {"(STARTWAVE [ .FILE \"A.WAV\" ]) (WAITWAVE) (LANZAEVENTOINTENDENCIA)", 7,
         "1:voz A.WAV 1|4:para voz 1|5:fin wave|7:evento 0|7:fin",
         [](int t, CEntornoSecuenciaPrueba& e, CSecuenciaBriefing& s) {
             if (t == 0) e.red = true;
             if (t == 3) e.sonando.clear();
             if (t == 6) s.m_bContinuar = true;
         }},
        // The same channel: the second speech ends the first.
        {"(STARTWAVE [ .FILE \"A.WAV\" .TIMER 1 ]) (STARTWAVE [ .FILE \"B.WAV\" .TIMER 1 ])", 2,
         "1:voz A.WAV 1|2:voz B.WAV 2|2:para voz 1|2:fin|2:para voz 2"},
        // A sound that cannot play, or no file: the speech ends in its first step.
        {"(STARTWAVE [ .FILE \"FALTA.WAV\" ]) (STARTWAVE1) (WAITWAVE1) (LANZAEVENTOINTENDENCIA)", 2,
         "1:sin voz|2:evento 0|2:fin"},
        // A speaker kind puts his speech folder before the file; an unknown kind leaves it as written.
        {"(STARTWAVE [ .FILE \"A.WAV\" .ESP \"espia\" ]) (STARTWAVE1 [ .FILE \"B.WAV\" .ESP \"RATERO\" ]) "
         "(STARTWAVE2 [ .FILE \"C.WAV\" .ESP \"NADIE\" ])",
         1,
         "1:voz ESA\\ESPIA\\A.WAV 1|1:voz ESA\\LADRON\\B.WAV 2|1:voz C.WAV 3|1:fin|1:para voz 1|1:para voz 2|"
         "1:para voz 3"},
        // The music speech loops at the game's music volume x 0.4 until its fade-out, 0.025 a tick.
        {"(STARTWAVEM [ .FILE \"M.WAV\" ]) (STARTWAVEMFADEOUT) (WAITWAVEMFADEOUT) (LANZAEVENTOINTENDENCIA)",
         11,
         "1:musica M.WAV 0.2|1:volumen M.WAV 0.175|2:volumen M.WAV 0.15|3:volumen M.WAV 0.125|"
         "4:volumen M.WAV 0.1|5:volumen M.WAV 0.075|6:volumen M.WAV 0.05|7:volumen M.WAV 0.025|"
         "8:volumen M.WAV 0|9:para musica 1|10:evento 0|10:fin|11:fin"},
        // While the game runs the music speech is turned down by its handle; STOPWAVEM ends it.
        {"(RUNJUEGO_ON) (STARTWAVEM [ .FILE \"M.WAV\" ]) (STARTWAVEMFADEOUT [ .TIMER 1 ]) (STOPWAVEM)", 2,
         "1:musica M.WAV 0.2|1:volumen 1 0.175|2:para musica 1|2:fin"},
        // The master volume saved, zeroed and restored; a restore with nothing saved keeps it.
        {"(RESTOREVOLUMEN) (SETVOLUMEN_CERO) (RESTOREVOLUMEN)", 1,
         "1:volumen general 0.8|1:volumen general 0|1:volumen general 0.8|1:fin"},
        // SOUND_OFF only while the game does not run; the music silenced.
        {"(SOUND_OFF) (RUNJUEGO_ON) (SOUND_OFF) (ENMUDECE_MUSICA)", 1, "1:silencio|1:enmudece|1:fin"},
    });
}

TEST_F(ComandosSecuencia, SpeakingFaces) {
    CEntornoSecuenciaPrueba e;
    CSecuenciaBriefing s;
    s.SetEntorno(&e);
    ASSERT_EQ(Carga(s, "(STARTWAVE [ .FILE \"A.WAV\" .ANIM_CARA \"JEFE\" .TIME_MANTENER_CARA 3 ]) "
                       "(WAITWAVE) (STARTWAVE [ .FILE \"B.WAV\" .ANIM_CARA \"JEFE\" .ANIM_SEC \"GRITAR\" "
                       ".MANTENER_CARA 1 ]) (WAITWAVE) (WAIT [ .TIMER 30 ]) (QUITAR_CARA) "
                       "(STARTWAVE [ .FILE \"C.WAV\" .ANIM_CARA \"NADIE\" ]) (WAIT [ .TIMER 9 ])"),
              0);
    EXPECT_EQ(s.Draw(nullptr), 1) << "no face yet";
    s.Tick();
    EXPECT_EQ(s.GetCaraMostrada(), 3);
    EXPECT_EQ(s.GetCara().GetIndice(), 7) << "the face speaks";
    EXPECT_EQ(s.Draw(nullptr), 0);
    EXPECT_EQ(e.caraDibujada, "3/7 en 100,100") << "the speaking face is drawn at its corner";
    EXPECT_EQ(s.GetCara().GetNumPendientes(), 1u) << "its still animation waits behind";
    e.sonando.clear();
    s.Tick(); // the speech ends: the face is kept 3 ticks more
    EXPECT_EQ(s.GetCuentaCara(), 3);
    s.Tick(); // the next speech takes it at once with its own speaking animation
    EXPECT_EQ(s.GetCara().GetIndice(), 9);
    e.sonando.clear();
    for (int i = 0; i < 10; i++)
        s.Tick();
    EXPECT_EQ(s.GetCaraMostrada(), 3) << "a face kept for ever stays after its speech";
    for (int i = 0; i < 30; i++)
        s.Tick();
    EXPECT_EQ(s.GetCaraMostrada(), CSecuenciaBriefing::kSinCara) << "QUITAR_CARA";
    EXPECT_EQ(s.GetCara().IsActiva(), false);
    e.caraDibujada.clear();
    EXPECT_EQ(s.Draw(nullptr), 1);
    EXPECT_TRUE(e.caraDibujada.empty()) << "a face taken away is not drawn";
    EXPECT_NE(e.registro.find("voz C.WAV"), std::string::npos);
    EXPECT_EQ(s.GetCaraMostrada(), CSecuenciaBriefing::kSinCara) << "a face without a speaking animation";

    // TIME_MANTENER_CARA 0: the face goes in the tick the speech ends; 2 keeps it two ticks more.
    for (int mantener : {0, 2}) {
        CSecuenciaBriefing t;
        t.SetEntorno(&e);
        ASSERT_EQ(Carga(t, "(STARTWAVE [ .FILE \"A.WAV\" .ANIM_CARA \"JEFE\" .TIME_MANTENER_CARA " +
                               std::to_string(mantener) + " ]) (WAIT [ .TIMER 9 ])"),
                  0);
        t.Tick();
        e.sonando.clear();
        t.Tick();
        EXPECT_EQ(t.GetCaraMostrada() != CSecuenciaBriefing::kSinCara, mantener > 0) << mantener;
        t.Tick();
        t.Tick();
        EXPECT_EQ(t.GetCaraMostrada(), CSecuenciaBriefing::kSinCara) << mantener;
    }
}

TEST_F(ComandosSecuencia, PicturesTextsFadesAndVideos) {
    auto terminaVideo = [](int t, CEntornoSecuenciaPrueba& e, CSecuenciaBriefing&) {
        e.videoTerminado = t >= 2;
    };
    Tabla({
        // A picture of the mission's folder, drawn each frame until another takes its channel.
        {"(STARTBMP [ .DIRMIS 1 .LIB \"L.GRL\" .BMP \"MAPA\" .POS ( 10 20 ) .TIMER 2 ]) "
         "(STARTBMP [ .LIB \"L.GRL\" .BMP \"MAPA\" ]) (STOPBMP [ .TIMER 1 ])",
         3,
         "1:libreria DATA\\MISIONES\\DEMO\\L.GRL|1:imagen 10,20|2:imagen 10,20|3:libreria "
         "DATA\\BRIEFING\\L.GRL|"
         "3:suelta libreria|3:suelta libreria|3:fin"},
        // A library or picture that is not there draws nothing and stays.
        {"(STARTBMP [ .LIB \"FALTA.GRL\" .BMP \"MAPA\" ]) (STARTBMP [ .LIB \"L.GRL\" .BMP \"OTRA\" .TIMER 1 "
         "])",
         2,
         "1:libreria DATA\\BRIEFING\\FALTA.GRL|1:libreria DATA\\BRIEFING\\L.GRL|1:fin|2:fin|2:suelta "
         "libreria"},
        // A text for three ticks in its box; a missing id is blank; the defaults.
        {"(STARTTEXT [ .FLITEXTO \"T001\" .TICKS_ACTIVO 3 .POS ( 5 6 ) .ANCHURA 200 ]) (WAIT [ .TIMER 4 ])",
         4, "1:texto 4 5,6 200|2:texto 4 5,6 200|4:fin"},
        {"(STARTTEXT [ .FLITEXTO \"T001\" ]) (WAIT [ .TIMER 2 ]) (STOPTEXT)", 3,
         "1:texto 4 150,50 400|2:texto 4 150,50 400|3:fin"},
        {"(STARTTEXT [ .FLITEXTO \"T999\" ]) (WAIT [ .TIMER 1 ])", 1, "1:fin"},
        // A fade of 4 ticks to red is drawn at 1/4 to 3/4 of the way and ends in its 4th step.
        {"(STARTFADE [ .TICKS 4 .RGB ( 255 0 0 ) ]) (WAITFADE) (LANZAEVENTOINTENDENCIA)", 5,
         "1:fundido 63488 8|2:fundido 63488 16|3:fundido 63488 24|5:evento 0|5:fin"},
        // INI may not exceed FIN: INI 1 FIN 0 stays transparent.
        {"(STARTFADE [ .TICKS 2 .INI 1 .FIN 0 ]) (WAITFADE)", 3, "1:fundido 0 0|3:fin"},
        // Held at its end until stopped; the wait waits for the stop.
        {"(STARTFADE [ .TICKS 2 .MANTENER 1 ]) (WAITFADE [ .TIMER 0 ])", 3,
         "1:fundido 0 16|2:fundido 0 32|3:fundido 0 32"},
        // ".AVI" in capitals is a sized clip, anything else a film; a film ends at its end and pauses.
        {"(STARTVIDEO [ .FILE \"A.AVI\" .POS ( 1 2 ) .TAM ( 3 4 ) ]) (STARTVIDEO [ .FILE \"b.avi\" ]) "
         "(WAITVIDEO)",
         4,
         "1:clip A.AVI 1,2,3,4 ajustado|1:pelicula b.avi 0,0,0,0|1:video en pausa|1:cuadro|2:cuadro|3:video "
         "en pausa|"
         "4:fin",
         terminaVideo},
        // A film that does not open ends at its first step; a bad POS opens nothing and stays.
        {"(STARTVIDEO [ .FILE \"FALTA.BIK\" ]) (WAITVIDEO) (STARTVIDEO [ .FILE \"C.BIK\" .POS ( 1 ) ]) "
         "(WAITVIDEO)",
         3, "1:pelicula FALTA.BIK 0,0,0,0"},
        // A preloaded clip is taken by the video line.
        {"(PRECARGAR_VIDEO [ .FILE \"P.AVI\" .POS ( 0 0 ) .TAM ( 8 8 ) ]) (STARTVIDEO [ .PRECARGADO 1 ])", 1,
         "1:clip P.AVI 0,0,8,8|1:cuadro|1:fin|1:video en pausa"},
    });
}

TEST_F(ComandosSecuencia, WorldViewsAndCameras) {
    auto llega = [](int en) {
        return [en](int t, CEntornoSecuenciaPrueba& e, CSecuenciaBriefing&) {
            if (t >= en) e.moviendose[0] = e.moviendose[1] = false;
        };
    };
    Tabla({
        {"(SETPOS [ .POS ( 1 2 3 ) ]) (SETPOS [ .VISOR 5 ]) (SETESCENARIO [ .ESCENARIO \"EXTERIOR\" .POS ( 4 "
         "5 6 ) "
         ".CAMARA 2 .INCLINACION 90 .ANGULO 180 .ZOOM 2 ]) (SETESCENARIO [ .ESCENARIO \"NADA\" ]) "
         "(SETCAMARA [ .CAMARA 1 ]) (SETZOOM [ .ZOOM 3 ]) (SETZOOM [ .VISOR 1 .PROGRESIVO 1 .ZOOM 2 "
         ".ZOOM_INI 1 ]) "
         "(SETZOOM [ .PROGRESIVO 1 .ZOOM 1 ])",
         1,
         "1:pos v0 1,2,3|1:escenario v0 0 4,5,6 c2 i1073741824 g-2147483648 z2|1:camara v0 1 z0|1:zoom v0 3|"
         "1:zoom animado v1 1-2|1:fin"},
        {"(SETFORMATOESCRITORIO_CUATRO_0) (SETFORMATOESCRITORIO_LIBRE [ .RECTVENTANA ( 1 2 3 4 ) ]) "
         "(SETFORMATOESCRITORIO_LIBRE [ .RECTVENTANA ( 1 2 3 ) ])",
         1, "1:formato 6 0,0,0,0|1:formato 10 1,2,3,4|1:formato 10 0,0,0,0|1:fin"},
        // STARTGOTO1 moves view 1 on channel 9: WAITGOTO1 waits for its arrival; no speed passes 0.
        {"(STARTGOTO1 [ .POS ( 7 8 9 ) ]) (WAITGOTO1) (LANZAEVENTOINTENDENCIA)", 5,
         "1:ir v1 7,8,9 v0|5:evento 0|5:fin", llega(3)},
        // With VISOR 0 it keeps channel 9; a unit's position wins over POS, an unknown unit leaves POS.
        {"(STARTGOTO1 [ .VISOR 0 .BICHO \"SOLDADO_1\" .VELOCIDAD \"LENTO\" ]) (WAITGOTO1) "
         "(STARTGOTO [ .BICHO \"NADIE\" .POS ( 1 1 1 ) .VELOCIDAD \"35x\" ]) (WAITGOTO) "
         "(LANZAEVENTOINTENDENCIA)",
         5, "1:ir v0 50,60,0 v20|3:ir v0 1,1,1 v35|5:evento 0|5:fin", llega(1)},
        // A view that does not exist: nothing, and the movement ends at its first step.
        {"(STARTTRAVELLING [ .VISOR 4 ]) (WAITTRAVELLING) (LANZAEVENTOINTENDENCIA)", 2, "2:evento 0|2:fin"},
        // A travelling keeps what it is not given.
        {"(STARTTRAVELLING [ .POS ( 9 9 9 ) .TICKS_MOVIMIENTO 50 ]) "
         "(STARTTRAVELLING [ .ZOOM 0.5 .GIRO 90 .INCLINACION -2000 .SENTIDO_GIRO \"izquierda\" .VELOCIDAD "
         "\"RAPIDO\" ])",
         1,
         "1:travelling v0 9,9,9 z2 g100 i200 s0 t50 v0|1:travelling v0 1,2,3 z0.5 g1073741824 i200 s2 t-1 "
         "v80|1:fin"},
        // A steady turn in a 3D view: 45 steps of 2 degrees; in a picture scenario nothing.
        {"(STARTGIRACAMARA [ .VISOR 1 .INC_GIRO 2 .TICKS 2 .LEFT 1 ]) (WAITGIRACAMARA) (STARTGIRACAMARA) "
         "(WAITGIRACAMARA) (LANZAEVENTOINTENDENCIA)",
         4, "1:gira v1 -23860929|2:gira v1 -23860929|4:evento 0|4:fin"},
        // Following: the view goes on by itself; the line ends in its first step.
        {"(STARTSIGUEBICHO [ .BICHO \"SOLDADO_1\" .VELOCIDAD \"instantaneo\" .GIRO 0 ]) (STARTSIGUEBICHO [ "
         ".BICHO "
         "\"NADIE\" ])",
         2, "1:sigue v0 SOLDADO_1 v10000 g0|1:sigue v0 NADIE v40|1:fin|2:fin"},
    });
}

// The numbered commands take their own channel: a wait waits for its own number only; every layout code
// reaches the game; a held fade ends at its stop.
TEST_F(ComandosSecuencia, NumberedChannelsLayoutsAndTheFadesStop) {
    auto llega = [](int t, CEntornoSecuenciaPrueba& e, CSecuenciaBriefing&) {
        if (t >= 3) e.moviendose[0] = e.moviendose[1] = false;
    };
    // Texts outlive the cases that point at them.
    std::vector<std::string> textos;
    textos.reserve(32);
    auto texto = [&textos](std::string t) { return textos.emplace_back(std::move(t)).c_str(); };
    std::vector<Caso> casos;
    for (int n = 2; n <= 6; n++) {
        const std::string k = std::to_string(n), pos = " .POS ( " + k + " " + k + " " + k + " ) ]) (WAITGOTO" + k +
                                                  ") (LANZAEVENTOINTENDENCIA)";
        // Views 2 to 6 do not exist here: the movement ends at its first step. On view 0 it waits.
        casos.push_back({texto("(STARTGOTO" + k + " [" + pos), 2, "2:evento 0|2:fin"});
        casos.push_back({texto("(STARTGOTO" + k + " [ .VISOR 0" + pos), 5,
                         texto("1:ir v0 " + k + "," + k + "," + k + " v0|5:evento 0|5:fin"), llega});
    }
    // Channels 2 and 3 of speech, each waited for on its own.
    casos.push_back({"(STARTWAVE2 [ .FILE \"C.WAV\" ]) (STARTWAVE3 [ .FILE \"D.WAV\" ]) (WAITWAVE2) "
                     "(WAITWAVE3) (LANZAEVENTOINTENDENCIA)",
                     5, "1:voz C.WAV 1|1:voz D.WAV 2|4:para voz 1|4:para voz 2|5:evento 0|5:fin",
                     [](int t, CEntornoSecuenciaPrueba& e, CSecuenciaBriefing&) {
                         if (t == 3) e.sonando.clear();
                     }});
    casos.push_back({"(SETFORMATOESCRITORIO_UNO_0) (SETFORMATOESCRITORIO_DOS_0) (SETFORMATOESCRITORIO_DOS_1) "
                     "(SETFORMATOESCRITORIO_TRES_0) (SETFORMATOESCRITORIO_TRES_1) (SETFORMATOESCRITORIO_CUATRO_1) "
                     "(SETFORMATOESCRITORIO_CINCO_0) (SETFORMATOESCRITORIO_SEIS_0)",
                     1,
                     "1:formato 0 0,0,0,0|1:formato 1 0,0,0,0|1:formato 2 0,0,0,0|1:formato 3 0,0,0,0|"
                     "1:formato 4 0,0,0,0|1:formato 7 0,0,0,0|1:formato 8 0,0,0,0|1:formato 9 0,0,0,0|1:fin"});
    casos.push_back({"(STARTFADE [ .TICKS 2 .MANTENER 1 ]) (WAIT [ .TIMER 3 ]) (STOPFADE) (WAITFADE) "
                     "(LANZAEVENTOINTENDENCIA)",
                     4, "1:fundido 0 16|2:fundido 0 32|3:fundido 0 32|4:evento 0|4:fin"});
    Tabla(casos);
}

} // namespace
