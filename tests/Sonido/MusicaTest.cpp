// The mission music: the MUSICA section, the positional law, following the viewed scenario with
// parking of positional pieces, the state switches, and a save that reads back identically with
// the world sounds. The fixture stands in for the mission that owns the manager.
#include "EntornoSonido.h"

#include "Sonido/CGestorMusica.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/CGestorSonidosStream.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <cstring>

namespace {

// The world as the music sees it: four scenarios and the view's active one and distance.
CMusicaEscenario s_escenarios[4];
int32_t s_activo = -1;
float s_distancia = 0;

CMusicaEscenario Escenario(const char* musica, bool posicional = false, bool efectos = false) {
    CMusicaEscenario m;
    std::snprintf(m.musica, sizeof(m.musica), "%s", musica);
    m.posicional = posicional;
    m.usaVolumenEfectos = efectos;
    return m;
}

class Musica : public EntornoSonidoMundo {
protected:
    void SetUp() override {
        EntornoSonido::SetUp();
        for (const char* n : {"M_DEFECT.WAV", "CALLE.WAV", "PLAZA.WAV", "RIO.WAV"})
            EscribeWav(n, 44100);
        EscribeLista("");
        IniciaMundo();
        config.SetDefaults();
        g_pConfiguracionJuego = &config;
        s_escenarios[0] = Escenario("");
        s_escenarios[1] = Escenario("calle");
        s_escenarios[2] = Escenario("PLAZA", true);
        s_escenarios[3] = Escenario("RIO", true);
        s_activo = -1;
        s_distancia = 0;
        GanchosPrueba().GetNumEscenarios = [] { return int32_t(4); };
        GanchosPrueba().GetMusicaEscenario = [](int32_t s, CMusicaEscenario* m) {
            if (s < 0 || s >= 4) return false;
            *m = s_escenarios[s];
            return true;
        };
        GanchosPrueba().GetEscenarioActivo = [] { return s_activo; };
        GanchosPrueba().GetDistanciaCentroVista = [](const float*) { return s_distancia; };
    }
    void TearDown() override {
        g_pConfiguracionJuego = nullptr;
        EntornoSonidoMundo::TearDown();
    }

    // What the mission does with its music when it loads a mission file and enters its screen.
    int CargaMision(CGestorMusica& m, const char* texto) {
        const CNodoEtiqueta* seccion = nullptr;
        CFicheroEtiquetas* doc = nullptr;
        if (texto) {
            doc = parser.ParseTexto(texto, nullptr);
            if (!doc) return -1;
            seccion = doc->GetRaiz()->GetHijo("MUSICA");
        }
        int r = m.Load(seccion);
        if (doc) parser.Release(doc);
        if (r != 0) return r;
        m.SetVolumenEfectos(config.m_volEfectosJuego * 0.8f);
        m.SetMusicaActiva(config.m_bMusicaJuego);
        m.Activa();
        return 0;
    }
    // One mission tick with the view on scenario s.
    void Tick(CGestorMusica& m, int32_t s) {
        s_activo = s;
        m.Update();
        f.Update();
    }
    const char* Sonando(const CGestorMusica& m) {
        const CSonidoStream* s = f.FindStream(m.GetActual().stream);
        return s ? s->nombre.get() : "";
    }

    static constexpr const char* kMision =
        "[ .MUSICA [ .MAXDISTVOL 500 .MINDISTVOL 800 .MUSICAS ( ( \"CALLE.WAV\" \"Calle\" ) "
        "( \"PLAZA.WAV\" \"plaza\" ) ( \"RIO.WAV\" \"Rio\" ) ) .MUSICA_POR_DEFECTO \"defecto\" ] ]";

    CConfiguracionJuego config;
};

TEST_F(Musica, SectionEntriesAndScenarioMap) {
    CGestorMusica sin;
    ASSERT_EQ(CargaMision(sin, nullptr), 0);
    ASSERT_EQ(sin.GetNumEntradas(), 2);
    EXPECT_STREQ(sin.GetEntrada(0).nombre, "DEFECTO");
    EXPECT_STREQ(sin.GetEntrada(1).fichero, "TUT00517.wav");
    EXPECT_EQ(sin.GetEntradaEscenario(0), 0);
    EXPECT_EQ(sin.GetEntradaEscenario(1), -1) << "a name without an entry gives no music";

    CGestorMusica m;
    ASSERT_EQ(CargaMision(m, kMision), 0);
    ASSERT_EQ(m.GetNumEntradas(), 5);
    EXPECT_STREQ(m.GetEntrada(3).fichero, "PLAZA.WAV");
    const int32_t esperadas[4] = {0, 2, 3, 4};
    for (int32_t s = 0; s < 4; ++s)
        EXPECT_EQ(m.GetEntradaEscenario(s), esperadas[s]) << s;

    struct {
        const char* texto;
        int resultado;
    } casos[] = {
        {"[ .MUSICA [ .MUSICAS ( ( \"A.WAV\" \"A\" ) ) ] ]", 1},
        {"[ .MUSICA [ .MUSICA_POR_DEFECTO \"NADA\" ] ]", 1},
        {"[ .MUSICA [ .MUSICA_POR_DEFECTO \"acuchillar\" ] ]", 0},
    };
    for (const auto& c : casos) {
        CGestorMusica g;
        EXPECT_EQ(CargaMision(g, c.texto), c.resultado) << c.texto;
        EXPECT_EQ(g.IsInicializado(), c.resultado == 0) << c.texto;
    }
}

TEST_F(Musica, PositionalLawAndItsVolume) {
    CGestorMusica m;
    ASSERT_EQ(CargaMision(m, kMision), 0);
    struct {
        float distancia, factor;
    } casos[] = {{0, 1}, {499, 1}, {500, 1}, {650, 0.5f}, {800, 0}, {801, 0}};
    for (const auto& c : casos)
        EXPECT_FLOAT_EQ(m.GetFactorDistancia(c.distancia), c.factor) << c.distancia;

    config.m_volMusicaJuego = 0.5f;
    s_activo = 2;
    s_distancia = 650;
    EXPECT_FLOAT_EQ(m.GetVolumenMusica(), 0.5f * 0.4f * 0.5f);
    s_escenarios[2].usaVolumenEfectos = true;
    EXPECT_FLOAT_EQ(m.GetVolumenMusica(), 1.0f * 0.8f * 0.5f);
    s_activo = 1;
    s_distancia = 5000;
    EXPECT_FLOAT_EQ(m.GetVolumenMusica(), 0.5f * 0.4f) << "music without a position ignores the view";

    // The positional piece's kept stream takes the volume at every tick.
    Tick(m, 2);
    s_distancia = 800;
    Tick(m, 2);
    EXPECT_FLOAT_EQ(f.FindStream(m.GetActual().stream)->volumen, 0.0f);
}

TEST_F(Musica, FollowsTheViewedScenarioAndParksPositionalPieces) {
    s_escenarios[0] = Escenario("CALLE");
    CGestorMusica m;
    ASSERT_EQ(CargaMision(m, kMision), 0);
    Tick(m, -1);
    EXPECT_EQ(m.GetActual().entrada, -1) << "no view, nothing happens";

    Tick(m, 1);
    EXPECT_STREQ(Sonando(m), "CALLE.WAV");
    int32_t calle = m.GetActual().stream;
    Tick(m, 0);
    EXPECT_EQ(m.GetActual().stream, calle) << "the same piece is not restarted";

    // Leaving the positional PLAZA for CALLE parks PLAZA; coming back resumes it and stops CALLE.
    Tick(m, 2);
    int32_t plaza = m.GetActual().stream;
    EXPECT_EQ(f.FindStream(calle), nullptr);
    Tick(m, 1);
    EXPECT_TRUE(f.FindStream(plaza)->pausado);
    EXPECT_EQ(m.GetAparcada().stream, plaza);
    calle = m.GetActual().stream;
    Tick(m, 2);
    EXPECT_EQ(m.GetActual().stream, plaza);
    EXPECT_FALSE(f.FindStream(plaza)->pausado);
    EXPECT_EQ(f.FindStream(calle), nullptr);
    EXPECT_EQ(m.GetAparcada().entrada, -1);

    // PLAZA to the positional RIO parks PLAZA; RIO back to PLAZA parks RIO and stops PLAZA's
    // parked stream, so PLAZA starts again from its beginning.
    Tick(m, 3);
    int32_t rio = m.GetActual().stream;
    Tick(m, 2);
    EXPECT_EQ(f.FindStream(plaza), nullptr);
    EXPECT_NE(m.GetActual().stream, plaza);
    EXPECT_STREQ(Sonando(m), "PLAZA.WAV");
    EXPECT_EQ(m.GetAparcada().stream, rio);
    EXPECT_TRUE(f.FindStream(rio)->pausado);
}

TEST_F(Musica, FailedStartsSwitchesAndStates) {
    CGestorMusica m;
    EXPECT_EQ(m.GetEstado(), CGestorMusica::SIN_CARGAR);
    s_escenarios[1] = Escenario("NINGUNA");
    s_escenarios[3] = Escenario("RIO");
    std::remove((carpeta + "/DATA/SONIDOS/RIO.WAV").c_str());
    ASSERT_EQ(CargaMision(m, kMision), 0);
    Tick(m, 0);
    EXPECT_STREQ(Sonando(m), "M_DEFECT.WAV");
    Tick(m, 1);
    EXPECT_EQ(f.GetNumStreams(), 0u) << "a scenario without music stops the piece";
    EXPECT_EQ(m.GetEscenarioFallido(), 1);
    Tick(m, 3);
    EXPECT_EQ(m.GetEscenarioFallido(), 3) << "a missing file leaves the slot empty";
    EXPECT_TRUE(TrazaContiene("Sound stream DATA\\SONIDOS\\RIO.WAV: no such file"));
    EXPECT_TRUE(TrazaContiene("(RIO.WAV) does not play"));
    EscribeWav("RIO.WAV", 100);
    Tick(m, 3);
    EXPECT_EQ(f.GetNumStreams(), 0u) << "no retry while the failed scenario stays active";

    // With the music switch off, only a scenario following the effects volume plays.
    config.m_bMusicaJuego = 0;
    Tick(m, 0);
    EXPECT_EQ(f.GetNumStreams(), 0u);
    s_escenarios[2].usaVolumenEfectos = true;
    Tick(m, 2);
    EXPECT_STREQ(Sonando(m), "PLAZA.WAV");
    // Leaving the positional piece with the switch off, then switching on, starts the new piece.
    Tick(m, 0);
    EXPECT_TRUE(f.FindStream(m.GetAparcada().stream)->pausado);
    config.m_bMusicaJuego = 1;
    m.SetMusicaActiva(true);
    EXPECT_STREQ(Sonando(m), "M_DEFECT.WAV");

    // State switches: Activa only from 2, StopAll only from 1, Desactiva from anywhere for good.
    m.Activa();
    EXPECT_EQ(m.GetEstado(), CGestorMusica::SIGUIENDO);
    m.StopAll();
    EXPECT_EQ(m.GetEstado(), CGestorMusica::CALLADO);
    EXPECT_EQ(m.GetActual().stream, -1);
    m.StopAll();
    EXPECT_EQ(m.GetEstado(), CGestorMusica::CALLADO);
    Tick(m, 1);
    EXPECT_EQ(m.GetActual().stream, -1) << "silent state does not follow the view";
    m.Activa();
    m.Desactiva();
    m.Activa();
    EXPECT_EQ(m.GetEstado(), CGestorMusica::DESACTIVADO);
}

// The music follows the local player's view and settings, so a save holds none of it: two games alike
// with their views on other scenarios (and other music volumes) save the same bytes, and a loaded game
// starts the piece of the scenario its own view shows.
TEST_F(Musica, TheSaveHoldsNoneOfWhatPlaysAndTheLoadedGameStartsItsViewsPiece) {
    CGestorMusica m;
    ASSERT_EQ(CargaMision(m, kMision), 0);
    Tick(m, 2);
    Tick(m, 1);
    FlujoVector a;
    ASSERT_EQ(f.SerializeTodo(1, &a), 0);
    size_t inicioMusica = a.bytes.size();
    ASSERT_EQ(m.Serialize(1, &a), 0);
    EXPECT_EQ(a.bytes.size() - inicioMusica, size_t(CGestorMusica::TAM_GUARDADO));

    // Another machine's game: the same mission, its view on the river, its music quieter.
    f.Free();
    CGestorSonidosFisicos g;
    g.SetGestores(&st, &datos);
    ASSERT_EQ(g.Init("DATA\\SONIDOS\\"), 0);
    s_mundo = &g;
    CGestorMusica otra;
    ASSERT_EQ(CargaMision(otra, kMision), 0);
    config.m_volMusicaJuego = 0.1f;
    s_activo = 3;
    otra.Update();
    g.Update();
    ASSERT_TRUE(otra.GetActual().HayStream());
    FlujoVector b;
    ASSERT_EQ(g.SerializeTodo(1, &b), 0);
    ASSERT_EQ(otra.Serialize(1, &b), 0);
    EXPECT_EQ(a.bytes, b.bytes);

    // The loading mission: the world sound manager and the music read the save, and the next update
    // plays what this view shows.
    g.Free();
    CGestorSonidosFisicos h;
    h.SetGestores(&st, &datos);
    s_mundo = &h;
    CGestorMusica r;
    ASSERT_EQ(CargaMision(r, kMision), 0);
    ASSERT_EQ(h.SerializeTodo(0, &a), 0);
    ASSERT_EQ(r.Serialize(0, &a), 0);
    EXPECT_EQ(r.GetActual().entrada, -1);
    EXPECT_EQ(r.GetEstado(), CGestorMusica::SIGUIENDO);
    FlujoVector c;
    ASSERT_EQ(h.SerializeTodo(1, &c), 0);
    ASSERT_EQ(r.Serialize(1, &c), 0);
    EXPECT_EQ(c.bytes, b.bytes);
    Tick(r, 2);
    const CSonidoStream* s = h.FindStream(r.GetActual().stream);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->nombre.get(), "PLAZA.WAV");

    for (size_t corte : {size_t(0), size_t(20), size_t(48)}) {
        FlujoVector d;
        d.bytes.assign(c.bytes.end() - CGestorMusica::TAM_GUARDADO,
                       c.bytes.end() - CGestorMusica::TAM_GUARDADO + corte);
        EXPECT_EQ(r.Serialize(0, &d), 1) << corte;
    }
    s_mundo = &f;
    h.Free();
}

} // namespace
