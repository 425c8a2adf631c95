// The world sound manager: handles, the 0.1 floor, the repeat rule on a controlled clock, the
// listeners' distance law, kept sounds, streams, footsteps and a save that reads back identically.
#include "EntornoSonido.h"

#include "Plataforma/Reloj.h"
#include "Sonido/CFuenteAmbiente.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/CGestorSonidosStream.h"
#include "Sonido/SonidosPasos.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <cstring>
#include <functional>

namespace {

uint32_t C(const char* s) {
    return CodigoSonido(s);
}

CGestorSonidosFisicos* s_fisicos = nullptr;
int32_t s_tick = 0; // the test world's ticks

class GestorSonidosFisicos : public EntornoSonido {
protected:
    void SetUp() override {
        EntornoSonido::SetUp();
        plat::SetReloj(&reloj);
        EscribeWav("LARGO.WAV", 22050);
        EscribeWav("CORTO.WAV", 100);
        EscribeWav("MUS.WAV", 44100);
        EscribeLista(
            "[ .FLI \"UNO1\" .WAV ( \"CORTO.WAV\" ) ] [ .FLI \"MUL1\" .MULTIPLE 1 .TIEMPO 1000 .WAV ( "
            "\"LARGO.WAV\" ) ] [ .FLI \"LARG\" .WAV ( \"LARGO.WAV\" ) ] [ .FLI \"PAT1\" .MULTIPLE 1 .WAV ( "
            "\"CORTO.WAV\" ) ] [ .FLI \"PAT2\" .MULTIPLE 1 .WAV ( \"CORTO.WAV\" ) ] [ .FLI \"PAT3\" "
            ".MULTIPLE 1 .WAV ( \"CORTO.WAV\" ) ] [ .FLI \"PAT4\" .MULTIPLE 1 .WAV ( \"CORTO.WAV\" ) ]");
        ASSERT_EQ(datos.Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\"), 0);
        ASSERT_EQ(st.Init(&dispositivo, &datos, 16), 0);
        ASSERT_EQ(sm.Init(&dispositivo, &datos, 8), 0);
        g_pGestorSonidosStream = &sm;
        g_pGestorSonidosStatic = &st;
        f.SetGestores(&st, &datos);
        ASSERT_EQ(f.Init("DATA\\SONIDOS\\"), 0);
        s_fisicos = &f;
        s_tick = 0;
        GanchosPrueba().GetGestorSonidos = [] { return s_fisicos; };
        GanchosPrueba().GetTickMundo = [] { return s_tick; };
    }
    void TearDown() override {
        QuitaGanchosPrueba();
        f.Free();
        g_pGestorSonidosStream = nullptr;
        g_pGestorSonidosStatic = nullptr;
        sm.Free();
        st.Free();
        plat::SetReloj(nullptr);
        EntornoSonido::TearDown();
    }
    // Listener 0 on scenario 1: a 800 x 600 view at the origin.
    void Oyente(float zoom = 1.0f, int32_t escenario = 1) {
        f.SetOyente(0, true, nullptr, 0, 0, 800, 600, zoom, escenario, 0, 0, 0);
    }
    void AvanzaMs(uint32_t ms) { reloj.Avanza(int64_t(ms) * 1000); }
    void AvanzaTicks(int32_t n) { s_tick += n; }
    // A world tick for this manager and another that played alike: their records, which must be the same
    // bytes; this manager's.
    std::vector<uint8_t> GuardanIgual(CGestorSonidosFisicos& g) {
        AvanzaTicks(1);
        f.Update();
        g.Update();
        FlujoVector a, b;
        EXPECT_EQ(f.SerializeTodo(1, &a), 0);
        EXPECT_EQ(g.SerializeTodo(1, &b), 0);
        EXPECT_EQ(a.bytes, b.bytes);
        return a.bytes;
    }

    plat::CRelojManual reloj{5000000};
    CGestorSonidosStatic st;
    CGestorSonidosStream sm;
    CGestorSonidosFisicos f;
};

TEST_F(GestorSonidosFisicos, HandlesStartAtTwoAndSkipZero) {
    EXPECT_EQ(f.PlaySonidoPersistente(C("LARG"), -1, 1.0f, 0.0f, 0), 2);
    EXPECT_EQ(f.PlaySonidoStream("MUS.WAV", 1.0f), 2);
    f.SetContadores(-1, -1);
    EXPECT_EQ(f.PlaySonidoStream("MUS.WAV", 1.0f), 1);
    EXPECT_EQ(f.PlaySonidoStream("NADA.WAV", 1.0f), 0);
    EXPECT_EQ(f.PlaySonidoStream("MUS.WAV", 1.0f), 3) << "the refused start moved the counter on";
    // Handle 0 does nothing.
    f.StopSonidoPersistente(0);
    f.StopSonidoStream(0);
    f.SetValorSonido(0, 0.5f);
    EXPECT_FALSE(f.IsSonando(0));
    EXPECT_EQ(f.GetNumPersistentes(), 1u);
    EXPECT_EQ(f.GetNumStreams(), 3u);
}

// A start too quiet to play (for its factor, the effects volume or the listener) plays nothing, and takes
// its code as a heard one does: two games that played alike save alike whatever each machine heard.
TEST_F(GestorSonidosFisicos, AQuietStartPlaysNothingAndTakesItsCodeAsAHeardOne) {
    EXPECT_EQ(f.PlaySonido(C("UNO1"), -1, 0.0999f, 0, 0), 0u);
    EXPECT_EQ(f.FindSonido(C("UNO1"))->sonado, 1);
    EXPECT_EQ(f.PlaySonido(C("UNO1"), -1, 1.0f, 0, 0), 0u) << "its code is played";
    EXPECT_NE(f.PlaySonido(C("LARG"), -1, 0.1f, 0, 0), 0u);
    EXPECT_EQ(f.PlaySonido(C("NADA"), -1, 1.0f, 0, 0), 0u);

    CGestorSonidosFisicos g;
    g.SetGestores(&st, &datos);
    ASSERT_EQ(g.Init("DATA\\SONIDOS\\"), 0);
    const struct {
        const char* que;
        std::function<uint32_t(CGestorSonidosFisicos&)> empieza;
    } casos[] = {
        {"effects volume off",
         [](CGestorSonidosFisicos& m) {
             m.SetVolumenGeneral(0.0f);
             return m.PlaySonido(C("MUL1"), -1, 1.0f, 0, 0);
         }},
        // A scenario no listener hears weighs 0.
        {"a scenario no listener hears",
         [](CGestorSonidosFisicos& m) { return m.PlaySonido(C("MUL1"), 3, 1.0f, 0, 0); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        f.Free();
        g.Free();
        ASSERT_EQ(f.Init("DATA\\SONIDOS\\"), 0);
        ASSERT_EQ(g.Init("DATA\\SONIDOS\\"), 0);
        s_tick = 100;
        ASSERT_NE(f.PlaySonido(C("MUL1"), -1, 1.0f, 0, 0), 0u);
        EXPECT_EQ(c.empieza(g), 0u);
        GuardanIgual(g);
    }
    g.Free();
}

TEST_F(GestorSonidosFisicos, RepeatRule) {
    // Without MULTIPLE: one at a time, until an update of the world finds its length gone by.
    EXPECT_NE(f.PlaySonido(C("UNO1"), -1, 1.0f, 0, 0), 0u);
    EXPECT_EQ(f.PlaySonido(C("UNO1"), -1, 1.0f, 0, 0), 0u);
    Avanza(200);
    st.Update();
    f.Update();
    EXPECT_EQ(f.PlaySonido(C("UNO1"), -1, 1.0f, 0, 0), 0u) << "the mixer is done, the world's tick is not";
    AvanzaTicks(1);
    EXPECT_EQ(f.PlaySonido(C("UNO1"), -1, 1.0f, 0, 0), 0u) << "still flagged until the world's update";
    f.Update();
    EXPECT_NE(f.PlaySonido(C("UNO1"), -1, 1.0f, 0, 0), 0u);
    // MULTIPLE with TIEMPO 1000: starts at least a second of the world (25 ticks) apart while one
    // plays, however far the machine's clock went.
    EXPECT_NE(f.PlaySonido(C("MUL1"), -1, 1.0f, 0, 0), 0u);
    AvanzaMs(5000);
    AvanzaTicks(24);
    EXPECT_EQ(f.PlaySonido(C("MUL1"), -1, 1.0f, 0, 0), 0u);
    AvanzaTicks(1);
    EXPECT_NE(f.PlaySonido(C("MUL1"), -1, 1.0f, 0, 0), 0u);
    st.StopAll();
    f.Update();
    EXPECT_EQ(f.FindSonido(C("MUL1"))->sonado, 1) << "the mixer's silence is not the world's";
    AvanzaTicks(25);
    f.Update();
    EXPECT_EQ(f.FindSonido(C("MUL1"))->sonado, 0) << "its second went by in the world";
    EXPECT_NE(f.PlaySonido(C("MUL1"), -1, 1.0f, 0, 0), 0u);
}

TEST_F(GestorSonidosFisicos, DistanceLawOfTheListeners) {
    struct Caso {
        const char* nombre;
        float zoom;
        float x, y;
        float volumen, pan;
    };
    const Caso casos[] = {
        {"centre", 1, 400, 300, 1.0f, 0.0f},
        {"400 right", 1, 800, 300, 0.5f, 0.5f},
        {"800 right", 1, 1200, 300, 0.0f, 1.0f},
        {"801 right", 1, 1201, 300, 0.0f, 0.0f},
        {"zoom 2 at 615.4", 2, 1015.4f, 300, 0.0f, 1.5385f},
        {"zoom 2 at 200", 2, 600, 300, 0.675f, 0.5f},
        {"zoom 0.5 halves", 0.5f, 800, 300, 0.25f, 0.25f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Oyente(c.zoom);
        float p[2] = {c.x, c.y}, pos[3] = {c.x, c.y, 0}, v = 1.0f, pan = 9;
        f.CalculaVolumenPan(1, nullptr, p, pos, &v, &pan);
        EXPECT_NEAR(v, c.volumen, 1e-3);
        EXPECT_NEAR(pan, c.pan, 1e-3);
    }
    // In 3D the ground distance from the camera counts, times 0.4, and the pan is 0.
    GanchosPrueba().IsEscenario3D = [](int32_t) { return true; };
    f.SetOyente(0, true, nullptr, 0, 0, 800, 600, 1.0f, 1, 0, 0, 50);
    float p[2] = {0, 0}, pos[3] = {600, 800, 999}, v = 1.0f, pan = 9;
    f.CalculaVolumenPan(1, nullptr, p, pos, &v, &pan);
    EXPECT_NEAR(v, 0.5f, 1e-5);
    EXPECT_EQ(pan, 0.0f);
    GanchosPrueba().IsEscenario3D = [](int32_t) { return false; };
    // A line through the centre is heard at full weight from its nearest point.
    Oyente();
    const float linea[6] = {0, 300, 0, 1000, 300, 0};
    float cercano[2];
    v = 1.0f;
    f.CalculaVolumenEnPuntos(1, nullptr, linea, 2, &v, &pan, cercano);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_FLOAT_EQ(cercano[0], 400.0f);
    // A scenario no active listener shows, nor hosted by one, is silent; a hosted one is heard.
    EXPECT_EQ(f.FindOyente(2), nullptr);
    GanchosPrueba().GetEscenarioAnfitrion = [](int32_t s) { return s == 2 ? 1 : -1; };
    EXPECT_EQ(f.FindOyente(2), &f.GetOyente(0));
    // An inactive listener keeps its values.
    f.SetOyente(0, false, nullptr, 5, 5, 5, 5, 3.0f, 7, 0, 0, 0);
    EXPECT_EQ(f.FindOyente(1), nullptr);
    EXPECT_EQ(f.GetOyente(0).ancho, 800);
}

TEST_F(GestorSonidosFisicos, KeptSoundsFollowTheirListenerAndPosition) {
    const float pos[3] = {400, 300, 0};
    int32_t h = f.PlaySonidoPersistenteEnPosicion(C("LARG"), pos, 1, 1.0f, 0);
    ASSERT_NE(h, 0);
    EXPECT_TRUE(f.IsSonando(h));
    f.Update();
    uint32_t canal = uint32_t(f.FindPersistente(h)->canal);
    EXPECT_EQ(st.GetCanal(8).peticion.volumen, 0.0f) << "no listener yet: silent";
    Oyente();
    f.Update();
    EXPECT_EQ(st.GetCanal(8).peticion.volumen, 1.0f);
    const float lejos[3] = {800, 300, 0};
    f.MueveSonido(h, lejos, 1, 1.0f);
    f.Update();
    EXPECT_NEAR(st.GetCanal(8).peticion.volumen, 0.5f, 1e-5);
    EXPECT_NEAR(st.GetCanal(8).peticion.pan, 0.5f, 1e-5);
    EXPECT_EQ(uint32_t(f.FindPersistente(h)->canal), canal);
    f.StopSonidoPersistente(h);
    EXPECT_FALSE(st.IsSonando(canal));
    EXPECT_EQ(f.FindSonido(C("LARG"))->sonado, 0);
}

// The listeners are the local views' cameras, and a kept sound's nearest point is taken from them: two
// games alike whose cameras look elsewhere save the same bytes, and a load keeps this machine's listener.
TEST_F(GestorSonidosFisicos, TheListenersAndWhatTheyHearStayOutOfTheSave) {
    CGestorSonidosFisicos g;
    g.SetGestores(&st, &datos);
    ASSERT_EQ(g.Init("DATA\\SONIDOS\\"), 0);
    Oyente(1.0f);
    g.SetOyente(0, true, nullptr, 300, 200, 640, 480, 1.75f, 1, 0, 0, 0);
    const float linea[6] = {0, 0, 0, 400, 250, 0};
    for (CGestorSonidosFisicos* m : {&f, &g})
        ASSERT_NE(m->PlaySonidoEnPuntos(C("LARG"), linea, 2, 1, 0.7f, 3), 0);
    FlujoVector a;
    a.bytes = GuardanIgual(g);
    ASSERT_EQ(g.SerializeTodo(0, &a), 0);
    EXPECT_EQ(g.GetOyente(0).x, 300);
    EXPECT_FLOAT_EQ(g.GetOyente(0).zoom, 1.75f);
    g.Free();
}

TEST_F(GestorSonidosFisicos, SaveLoadSaveIsByteIdenticalAndRestarts) {
    Oyente(1.5f);
    f.SetVolumenGeneral(0.8f);
    f.CargaSonido(C("LARG"));
    const float linea[6] = {0, 0, 0, 100, 50, 0};
    int32_t kept = f.PlaySonidoEnPuntos(C("LARG"), linea, 2, 1, 0.7f, 3);
    int32_t musica = f.PlaySonidoStream("MUS.WAV", 0.6f);
    f.PausaSonidoStream(musica);
    Avanza(1000);
    f.Update();
    FlujoVector a;
    ASSERT_EQ(f.SerializeTodo(1, &a), 0);

    CGestorSonidosFisicos g;
    g.SetGestores(&st, &datos);
    ASSERT_EQ(g.SerializeTodo(0, &a), 0);
    EXPECT_EQ(a.pos, a.bytes.size());
    FlujoVector b;
    ASSERT_EQ(g.SerializeTodo(1, &b), 0);
    EXPECT_EQ(a.bytes, b.bytes);

    EXPECT_EQ(g.FindPersistente(kept)->canal, 0) << "no channel of the saving machine is taken over";
    g.ReanudaPersistentes();
    EXPECT_NE(g.FindPersistente(kept)->canal, 0);
    // One tick of a 22050 Hz stereo loop: 882 frames of 4 bytes.
    EXPECT_EQ(st.GetPosicion(uint32_t(g.FindPersistente(kept)->canal)), 3528u) << "back at its saved cursor";
    CSonidoStream* s = g.FindStream(musica);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(sm.IsPausado(uint32_t(s->canal)));
    g.ReanudaTodo();
    EXPECT_TRUE(sm.IsPausado(uint32_t(s->canal))) << "paused on its own, it stays paused";
    g.ReanudaSonidoStream(musica);
    EXPECT_FALSE(sm.IsPausado(uint32_t(s->canal)));
    g.Update();
    EXPECT_NEAR(dispositivo.GetVolumenBuffer(sm.GetCanal(sm.FindPorHandle(uint32_t(s->canal))).buffer), 0.6f,
                0.01f);
}

// A restored game's loaded codes are the save's alone: a code the world asked for before its sounds were
// restored (as a scenario's ambient source does when the world is read back) is not listed twice.
TEST_F(GestorSonidosFisicos, ARestoreListsTheSavesLoadedCodesOnce) {
    f.CargaSonido(C("LARG"));
    FlujoVector a;
    ASSERT_EQ(f.Serialize(1, &a), 0);
    // The world reads its sounds back over the manager it made, whose code is loaded already.
    ASSERT_EQ(f.Serialize(0, &a), 0);
    FlujoVector b;
    ASSERT_EQ(f.Serialize(1, &b), 0);
    EXPECT_EQ(a.bytes, b.bytes);
}

// The mixer runs on its own clock: two games that ticked alike save their kept loops alike however far
// their mixers got, and the loop's place wraps at its end as the sound does.
TEST_F(GestorSonidosFisicos, AKeptLoopsPlaceFollowsTheTicksNotTheMixer) {
    CGestorSonidosFisicos g;
    g.SetGestores(&st, &datos);
    ASSERT_EQ(g.Init("DATA\\SONIDOS\\"), 0);
    Oyente();
    g.SetOyente(0, true, nullptr, 0, 0, 800, 600, 1.0f, 1, 0, 0, 0);
    const float punto[3] = {10, 10, 0};
    const int32_t h = f.PlaySonidoPersistenteEnPosicion(C("LARG"), punto, 1, 1.0f, 3);
    Avanza(5000);
    const int32_t k = g.PlaySonidoPersistenteEnPosicion(C("LARG"), punto, 1, 1.0f, 3);
    ASSERT_TRUE(h && k);
    ASSERT_NE(st.GetPosicion(uint32_t(f.FindPersistente(h)->canal)),
              st.GetPosicion(uint32_t(g.FindPersistente(k)->canal)));
    struct Caso {
        int ticks;
        int32_t cursor;
    };
    // 22050 stereo frames of 16 bits: 3528 bytes a tick, the whole sound in 25 ticks.
    int hechos = 0;
    for (const Caso& c : {Caso{1, 3528}, Caso{24, 84672}, Caso{25, 0}, Caso{27, 7056}}) {
        for (; hechos < c.ticks; ++hechos) {
            Avanza(hechos % 2 ? 7000 : 10);
            f.Update();
            g.Update();
        }
        EXPECT_EQ(f.FindPersistente(h)->cursor, c.cursor) << c.ticks << " ticks";
    }
    FlujoVector a, b;
    ASSERT_EQ(f.SerializeTodo(1, &a), 0);
    ASSERT_EQ(g.SerializeTodo(1, &b), 0);
    EXPECT_EQ(a.bytes, b.bytes) << "the same ticks, mixers apart";
}

// A load stops what the machine plays; a one-shot saved while playing must still hold its code, as in
// the game never saved, or the next save differs in its played flag.
TEST_F(GestorSonidosFisicos, AOneShotPlayingAtTheSaveKeepsItsCodeBusyAfterTheLoad) {
    ASSERT_NE(f.PlaySonido(C("LARG"), -1, 1.0f, 0, 0), 0u);
    Avanza(100);
    st.Update();
    f.Update();
    FlujoVector a;
    ASSERT_EQ(f.SerializeTodo(1, &a), 0);
    st.StopAll();

    CGestorSonidosFisicos g;
    g.SetGestores(&st, &datos);
    ASSERT_EQ(g.SerializeTodo(0, &a), 0);
    AvanzaTicks(24);
    g.Update();
    EXPECT_EQ(g.FindSonido(C("LARG"))->sonado, 1);
    EXPECT_EQ(g.PlaySonido(C("LARG"), -1, 1.0f, 0, 0), 0u) << "still busy, as before the save";
    AvanzaTicks(1);
    g.Update();
    EXPECT_NE(g.PlaySonido(C("LARG"), -1, 1.0f, 0, 0), 0u) << "free once its length went by in the world";
}

// What the mixer played is not the world's: a one-shot whose mixer ran to its end, and the same one
// started at the same tick beside a mixer that stood still, save the same played flag and start, and a
// game that went on past the sound's length in the world saves the code free in both.
TEST_F(GestorSonidosFisicos, TheMixersClockNeverReachesTheSavedPlayedState) {
    CGestorSonidosStatic otro;
    ASSERT_EQ(otro.Init(&dispositivo, &datos, 16), 0);
    CGestorSonidosFisicos g;
    g.SetGestores(&otro, &datos);
    ASSERT_EQ(g.Init("DATA\\SONIDOS\\"), 0);
    s_tick = 300;
    ASSERT_NE(f.PlaySonido(C("LARG"), -1, 1.0f, 0, 0), 0u);
    Avanza(100000);
    st.Update();
    ASSERT_FALSE(st.IsSonandoCodigo(C("LARG"))) << "one mixer played it to its end";
    ASSERT_NE(g.PlaySonido(C("LARG"), -1, 1.0f, 0, 0), 0u);
    ASSERT_TRUE(otro.IsSonandoCodigo(C("LARG")));
    GuardanIgual(g);
    EXPECT_EQ(f.FindSonido(C("LARG"))->sonado, 1);
    EXPECT_EQ(f.FindSonido(C("LARG"))->tiempoInicio, 300u * 40u);
    AvanzaTicks(24);
    f.Update();
    g.Update();
    EXPECT_EQ(f.FindSonido(C("LARG"))->sonado, 0) << "a second of the world went by";
    FlujoVector c, d;
    ASSERT_EQ(f.SerializeTodo(1, &c), 0);
    ASSERT_EQ(g.SerializeTodo(1, &d), 0);
    EXPECT_EQ(c.bytes, d.bytes);
    g.Free();
    otro.Free();
}

// Two games that played alike save a sound still playing alike, whenever each ran on the machine; a
// loaded game keeps the start's time and its wait, and a start an older save took from the machine's
// clock (far ahead of the world's) waits no more.
TEST_F(GestorSonidosFisicos, ASoundPlayingAtTheSaveSavesTheWorldsTimeOfItsStart) {
    CGestorSonidosFisicos g;
    g.SetGestores(&st, &datos);
    ASSERT_EQ(g.Init("DATA\\SONIDOS\\"), 0);
    s_tick = 700;
    ASSERT_NE(f.PlaySonido(C("MUL1"), -1, 1.0f, 0, 0), 0u);
    AvanzaMs(7321);
    ASSERT_NE(g.PlaySonido(C("MUL1"), -1, 1.0f, 0, 0), 0u);
    AvanzaTicks(3);
    f.Update();
    g.Update();
    EXPECT_EQ(f.FindSonido(C("MUL1"))->tiempoInicio, 700u * 40u);
    FlujoVector a, b;
    ASSERT_EQ(f.SerializeTodo(1, &a), 0);
    ASSERT_EQ(g.SerializeTodo(1, &b), 0);
    EXPECT_EQ(a.bytes, b.bytes) << "the same ticks, started at different moments of the machine";

    CGestorSonidosFisicos h;
    h.SetGestores(&st, &datos);
    ASSERT_EQ(h.SerializeTodo(0, &a), 0);
    EXPECT_EQ(h.PlaySonido(C("MUL1"), -1, 1.0f, 0, 0), 0u) << "its second is not over";
    AvanzaTicks(22);
    EXPECT_NE(h.PlaySonido(C("MUL1"), -1, 1.0f, 0, 0), 0u);

    h.FindSonido(C("MUL1"))->tiempoInicio = 123456789u;
    EXPECT_NE(h.PlaySonido(C("MUL1"), -1, 1.0f, 0, 0), 0u) << "an older save's start does not block";
    EXPECT_EQ(h.FindSonido(C("MUL1"))->tiempoInicio, 725u * 40u);
}

// A one-shot the game stops frees its code by the world's record of its start, whether or not the mixer
// still held its channel: a mixer that ran it to its end and one that stood still save the same bytes.
// A stop of a start the code no longer has (a later one took over) leaves the code busy.
TEST_F(GestorSonidosFisicos, AStoppedOneShotFreesItsCodeWhateverTheMixerHeld) {
    CGestorSonidosStatic otro;
    ASSERT_EQ(otro.Init(&dispositivo, &datos, 16), 0);
    CGestorSonidosFisicos g;
    g.SetGestores(&otro, &datos);
    ASSERT_EQ(g.Init("DATA\\SONIDOS\\"), 0);
    s_tick = 40;
    const uint32_t inicio = CGestorSonidosFisicos::GetMilisegundosMundo();
    const uint32_t hf = f.PlaySonido(C("LARG"), -1, 1.0f, 0, 0), hg = g.PlaySonido(C("LARG"), -1, 1.0f, 0, 0);
    ASSERT_TRUE(hf && hg);
    Avanza(100000);
    st.Update();
    ASSERT_FALSE(st.IsSonandoCodigo(C("LARG"))) << "one mixer freed the channel";
    ASSERT_TRUE(otro.IsSonandoCodigo(C("LARG")));
    f.StopCanal(hf, C("LARG"), inicio);
    g.StopCanal(hg, C("LARG"), inicio);
    EXPECT_FALSE(otro.IsSonandoCodigo(C("LARG")));
    EXPECT_EQ(f.FindSonido(C("LARG"))->sonado, 0);
    FlujoVector a, b;
    ASSERT_EQ(f.Serialize(1, &a), 0);
    ASSERT_EQ(g.Serialize(1, &b), 0);
    EXPECT_EQ(a.bytes, b.bytes);

    ASSERT_NE(f.PlaySonido(C("MUL1"), -1, 1.0f, 0, 0), 0u);
    AvanzaTicks(25);
    ASSERT_NE(f.PlaySonido(C("MUL1"), -1, 1.0f, 0, 0), 0u);
    f.StopCanal(0, C("MUL1"), inicio);
    EXPECT_EQ(f.FindSonido(C("MUL1"))->sonado, 1) << "the stopped start is not the code's last";
    g.Free();
    otro.Free();
}

// The world's record alone (no listeners, no volume) carries the kept handles' counters and the
// footsteps' generator: a loaded world hands out the handles and picks the steps the game never saved
// would, and each world's footsteps draw on its own generator. A damaged counter is refused.
TEST_F(GestorSonidosFisicos, TheWorldsRecordCarriesTheHandleCountersAndTheFootstepsGenerator) {
    Oyente();
    for (int i = 0; i < 3; ++i)
        f.StopSonidoPersistente(f.PlaySonidoPersistente(C("MUL1"), -1, 1.0f, 0.0f, 0));
    const float pos[3] = {400, 300, 0};
    for (int i = 0; i < 5; ++i)
        PlaySonidoPisada(pos, TERRENOGRAFICO_TIERRA, 1, false, 1.0f);
    FlujoVector a;
    ASSERT_EQ(f.Serialize(1, &a), 0);
    CGestorSonidosFisicos g;
    g.SetGestores(&st, &datos);
    ASSERT_EQ(g.Init("DATA\\SONIDOS\\"), 0);
    ASSERT_EQ(g.Serialize(0, &a), 0);
    EXPECT_EQ(g.GetAleatorioPasos().GetEstado(), f.GetAleatorioPasos().GetEstado());
    EXPECT_EQ(g.PlaySonidoPersistente(C("MUL1"), -1, 1.0f, 0.0f, 0),
              f.PlaySonidoPersistente(C("MUL1"), -1, 1.0f, 0.0f, 0));
    CGestorSonidosFisicos h;
    h.SetGestores(&st, &datos);
    ASSERT_EQ(h.Init("DATA\\SONIDOS\\"), 0);
    EXPECT_NE(h.GetAleatorioPasos().GetEstado(), f.GetAleatorioPasos().GetEstado()) << "f's steps drew on f's";

    // The kept counter is the word after the streams' count, which this save has as 0, before the mark.
    FlujoVector c;
    c.bytes = a.bytes;
    const size_t contador = c.bytes.size() - 4 - 4 - 4 - 4;
    ASSERT_EQ(le::LoadI32(c.bytes.data() + contador), 4);
    le::Store32(c.bytes.data() + contador, uint32_t(-5));
    CGestorSonidosFisicos k;
    k.SetGestores(&st, &datos);
    ASSERT_EQ(k.Init("DATA\\SONIDOS\\"), 0);
    EXPECT_NE(k.Serialize(0, &c), 0);
    EXPECT_TRUE(TrazaContiene("kept sound handle counter -5 out of range"));
}

TEST_F(GestorSonidosFisicos, DamagedSavesAreRefused) {
    f.PlaySonidoStream("MUS.WAV", 0.6f);
    const float linea[6] = {0, 0, 0, 100, 50, 0};
    f.PlaySonidoEnPuntos(C("LARG"), linea, 2, -1, 1.0f, 0);
    FlujoVector a;
    ASSERT_EQ(f.SerializeTodo(1, &a), 0);
    for (size_t corte : {size_t(3), size_t(200), a.bytes.size() - 5}) {
        FlujoVector b;
        b.bytes.assign(a.bytes.begin(), a.bytes.begin() + std::ptrdiff_t(corte));
        CGestorSonidosFisicos g;
        g.SetGestores(&st, &datos);
        EXPECT_NE(g.SerializeTodo(0, &b), 0) << corte;
        EXPECT_FALSE(g.IsInicializado());
    }
    // A point count no save could hold.
    FlujoVector c = a;
    size_t k = 1 + 4 + 2 * 61 + 8 + 8 + size_t(f.GetNumCodigos()) * 24 + 4 + 4;
    le::Store32(c.bytes.data() + k + 24, 0x7FFFFFFF);
    CGestorSonidosFisicos g;
    g.SetGestores(&st, &datos);
    EXPECT_NE(g.SerializeTodo(0, &c), 0);
}

TEST_F(GestorSonidosFisicos, FootstepsRepeatTheirSequenceAfterEveryLoad) {
    Oyente();
    const float pos[3] = {400, 300, 0};
    auto Secuencia = [&] {
        LoadSonidosPasos();
        std::vector<uint32_t> codigos;
        for (int i = 0; i < 12; ++i) {
            EXPECT_NE(PlaySonidoPisada(pos, TERRENOGRAFICO_TIERRA, 1, false, 1.0f), 0u);
            codigos.push_back(st.GetCanal(8).peticion.sonido ? st.GetCanal(8).peticion.sonido->codigo : 0);
            st.StopAll();
            AvanzaTicks(1);
            f.Update();
        }
        return codigos;
    };
    std::vector<uint32_t> primera = Secuencia();
    EXPECT_EQ(primera, Secuencia());
    EXPECT_GT(std::count(primera.begin(), primera.end(), C("PAT1")) +
                  std::count(primera.begin(), primera.end(), C("PAT2")),
              0);
    EXPECT_NE(std::count(primera.begin(), primera.end(), primera[0]), 12) << "more than one column";
    EXPECT_EQ(GetCodigoPisada(TERRENOGRAFICO_ADOQUINES, 2, false), C("PSF3"));
    uint32_t antes = GetEstadoAleatorioPasos();
    EXPECT_EQ(PlaySonidoPisada(pos, 17, 1, false, 1.0f), 0u);
    EXPECT_NE(GetEstadoAleatorioPasos(), antes) << "the generator moves on silent steps too";
    EXPECT_TRUE(f.FindSonido(C("PAT1"))->cargado);
}

int32_t s_activo = -1;

// Scenario 0 is the street with two sources, 1 the yard with a loop; "NINGUNO" is no scenario.
constexpr const char* kAmbiente =
    "[ .SONIDOSAMBIENTE ( [ .ESC \"CALLE\" .FLISONIDO \"UNO1\" .OMNIPRESENTE 1 .RETARDOS ( 50 100 ) ]"
    " [ .ESC \"PATIO\" .FLISONIDO \"LARG\" .CONTINUO 1 .VOL 0.5 .XYZ ( ( 400 300 0 ) ( 500 300 0 ) ) ]"
    " [ .ESC \"NINGUNO\" .FLISONIDO \"UNO1\" .OMNIPRESENTE 1 .RETARDOS ( 1 ) ]"
    " [ .ESC \"CALLE\" .FLISONIDO \"NADA\" .OMNIPRESENTE 1 .RETARDOS ( 1 ) ] ) ]";

class SonidosAmbiente : public GestorSonidosFisicos {
protected:
    void SetUp() override {
        GestorSonidosFisicos::SetUp();
        GanchosPrueba().GetEscenarioActivo = [] { return s_activo; };
        s_activo = -1;
    }
    void Carga(CGestorSonidosAmbiente& amb, const char* texto = kAmbiente) {
        CFicheroEtiquetas* doc = parser.ParseTexto(texto, nullptr);
        ASSERT_NE(doc, nullptr);
        amb.Load(doc->GetRaiz()->GetHijo("SONIDOSAMBIENTE"), 3, [](const char* n) {
            return std::strcmp(n, "CALLE") == 0 ? 1 : std::strcmp(n, "PATIO") == 0 ? 2 : -1;
        });
        parser.Release(doc);
    }
};

TEST_F(SonidosAmbiente, SourcesAreFiledByTheirScenarioInBlockOrder) {
    CGestorSonidosAmbiente amb;
    Carga(amb);
    ASSERT_TRUE(amb.IsCargado());
    EXPECT_EQ(amb.GetNumEscenarios(), 3u);
    EXPECT_EQ(amb.GetNumFuentes(0), 0u);
    ASSERT_EQ(amb.GetNumFuentes(1), 2u) << "the unknown scenario's source is left out";
    ASSERT_EQ(amb.GetNumFuentes(2), 1u);
    EXPECT_EQ(amb.GetFuente(1, 0).GetCodigo(), C("UNO1"));
    EXPECT_EQ(amb.GetFuente(1, 1).GetCodigo(), C("NADA"));
    EXPECT_EQ(amb.GetFuente(2, 0).GetEscenario(), 2);
    EXPECT_TRUE(f.FindSonido(C("LARG"))->cargado);

    // An empty block: loaded, no sources; Update only records the viewed scenario.
    CGestorSonidosAmbiente vacio;
    Carga(vacio, "[ .SONIDOSAMBIENTE ( ) ]");
    EXPECT_TRUE(vacio.IsCargado());
    s_activo = 2;
    vacio.Update();
    EXPECT_EQ(vacio.GetEscenarioActual(), 2);
    EXPECT_EQ(f.GetNumPersistentes(), 0u);
}

TEST_F(SonidosAmbiente, OnlyTheViewedScenarioSounds) {
    CGestorSonidosAmbiente amb;
    Carga(amb);
    // A repeating source: 50 ticks, then 100, 50, 100 ... counted only while its scenario is viewed.
    Oyente(1.0f, 1);
    s_activo = 1;
    std::vector<int> suenan;
    for (int tick = 1; tick <= 360; ++tick) {
        if (tick == 100) s_activo = 2;
        if (tick == 120) s_activo = 1;
        amb.Update();
        if (f.FindSonido(C("UNO1"))->sonado) suenan.push_back(tick);
        st.StopAll();
        AvanzaTicks(1);
        f.Update();
    }
    EXPECT_EQ(suenan, (std::vector<int>{50, 170, 220, 320}));

    // A continuous source starts on every entry to its scenario and stops on leaving it.
    Oyente(1.0f, 2);
    s_activo = 2;
    amb.Update();
    ASSERT_EQ(f.GetNumPersistentes(), 1u);
    int32_t h = amb.GetFuente(2, 0).GetHandle();
    EXPECT_TRUE(f.IsSonando(h));
    amb.Pause();
    amb.Pause();
    EXPECT_EQ(f.FindPersistente(h)->factor, 0.0f) << "muted, still playing";
    EXPECT_TRUE(f.IsSonando(h));
    amb.Resume();
    EXPECT_EQ(f.FindPersistente(h)->factor, 0.5f);
    s_activo = 1;
    amb.Update();
    EXPECT_EQ(f.GetNumPersistentes(), 0u);
    s_activo = 2;
    amb.Update();
    EXPECT_EQ(f.GetNumPersistentes(), 1u);
    EXPECT_NE(amb.GetFuente(2, 0).GetHandle(), h);

    // A change while paused stops the old loop; the new scenario's waits for the next change.
    amb.Pause();
    s_activo = 1;
    amb.Update();
    s_activo = 2;
    amb.Update();
    EXPECT_EQ(amb.GetEscenarioActual(), 2);
    amb.Resume();
    amb.Update();
    EXPECT_EQ(f.GetNumPersistentes(), 0u);
}

TEST_F(SonidosAmbiente, SaveReadsBackOverTheSameBlockAndRefusesAnother) {
    CGestorSonidosAmbiente amb;
    Carga(amb);
    Oyente(1.0f, 2);
    s_activo = 1;
    for (int i = 0; i < 70; ++i)
        amb.Update();
    s_activo = 2;
    amb.Update();
    amb.Pause();
    FlujoVector a;
    ASSERT_EQ(amb.Serialize(1, &a), 0);

    CGestorSonidosAmbiente leido;
    Carga(leido);
    ASSERT_EQ(leido.Serialize(0, &a), 0);
    EXPECT_EQ(a.pos, a.bytes.size());
    EXPECT_TRUE(leido.IsPausado());
    EXPECT_EQ(leido.GetEscenarioActual(), 2);
    EXPECT_EQ(leido.GetFuente(1, 0).GetCuenta(), amb.GetFuente(1, 0).GetCuenta());
    EXPECT_EQ(leido.GetFuente(2, 0).GetHandle(), amb.GetFuente(2, 0).GetHandle());
    FlujoVector b;
    ASSERT_EQ(leido.Serialize(1, &b), 0);
    EXPECT_EQ(a.bytes, b.bytes);

    // Cut short, another block's sources, a scenario or a delay index out of range.
    // The head (10 bytes), scenario 0's count, scenario 1's count, its first source's delay, its index.
    const size_t kIndice = 10 + 4 + 4 + 4;
    struct Caso {
        const char* que;
        size_t corte;
        size_t sitio;
        uint32_t valor;
    } casos[] = {{"cut short", a.bytes.size() - 2, 0, 0}, {"current scenario", 0, 1, 7},
                 {"scenario count", 0, 5, 4},                {"delay index", 0, kIndice, 2},
                 {"source count", 0, 1 + 4 + 4 + 1 + 4, 3}};
    for (const Caso& c : casos) {
        FlujoVector m = a;
        m.pos = 0;
        if (c.corte) m.bytes.resize(c.corte);
        else le::Store32(m.bytes.data() + c.sitio, c.valor);
        CGestorSonidosAmbiente otro;
        Carga(otro);
        EXPECT_NE(otro.Serialize(0, &m), 0) << c.que;
    }
    CGestorSonidosAmbiente distinto;
    Carga(distinto, "[ .SONIDOSAMBIENTE ( [ .ESC \"CALLE\" .FLISONIDO \"UNO1\" .RETARDOS ( 5 ) ] ) ]");
    FlujoVector m = a;
    m.pos = 0;
    EXPECT_NE(distinto.Serialize(0, &m), 0);
}

} // namespace
