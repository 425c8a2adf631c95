// The line-script player tick by tick: chained lines, timers, jumps back, waits for events and messages,
// running commands on their channels, the Escape skip and the scripts it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Menus/Secuencias/CSecuenciaBriefing.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {

class Secuencia : public ::testing::Test {
protected:
    void SetUp() override { m_parser.Init(); }
    void TearDown() override {
        for (CFicheroEtiquetas* d : m_docs)
            m_parser.Release(d);
    }
    int32_t Carga(CSecuenciaBriefing& s, const std::string& lineas, const std::string& extra = "") {
        CFicheroEtiquetas* doc =
            m_parser.ParseTexto(("[ " + extra + " .LINEAS ( " + lineas + " ) ]").c_str(), nullptr);
        if (!doc) return -1;
        m_docs.push_back(doc);
        return s.LoadDocumento(doc->GetRaiz(), "prueba");
    }
    // The line index current after each tick, -1 once the script has ended.
    std::vector<int32_t> Indices(CSecuenciaBriefing& s, int ticks) {
        std::vector<int32_t> v;
        for (int i = 0; i < ticks; i++)
            v.push_back(s.Tick() ? -1 : s.GetIndice());
        return v;
    }
    CGestorParser m_parser;
    std::vector<CFicheroEtiquetas*> m_docs;
};

TEST_F(Secuencia, TimingTable) {
    struct Caso {
        const char* lineas;
        std::vector<int32_t> indices;
    } casos[] = {
        // Timers 0, 0 and 5: the first two and the start of the third in the first tick; ends in the fifth.
        {"(RUNJUEGO_ON) (DRAWJUEGO_ON) (WAIT [ .TIMER 5 ])", {2, 2, 2, 2, -1, -1}},
        // Timer 1: one line a tick.
        {"(WAIT [ .TIMER 1 ]) (WAIT [ .TIMER 1 ]) (WAIT [ .TIMER 1 ])", {1, 2, -1}},
        // A jump back: the lines already started end at once, one a tick, and the jump is not taken again.
        {"[ .ETIQ \"A\" ] (WAIT [ .TIMER 2 ]) (WAIT [ .TIMER 1 ]) (GOTO [ .ETIQ \"a\" .TIMER 1 ])",
         {0, 1, 2, 0, 1, 2, -1}},
        // A jump to a missing label goes on with the next line.
        {"(GOTO [ .ETIQ \"NADA\" .TIMER 1 ]) (WAIT [ .TIMER 1 ])", {1, -1}},
        // Empty script.
        {"", {-1}},
    };
    for (const Caso& c : casos) {
        CSecuenciaBriefing s;
        ASSERT_EQ(Carga(s, c.lineas), 0) << c.lineas;
        EXPECT_EQ(Indices(s, int(c.indices.size())), c.indices) << c.lineas;
    }
}

TEST_F(Secuencia, GameSwitchesAndTheEndEvent) {
    CSecuenciaBriefing s;
    ASSERT_EQ(Carga(s, "(RUNJUEGO_ON) (DRAWJUEGO_ON [ .TIMER 2 ]) (RUNJUEGO_OFF [ .TIMER 1 ])",
                    ".EVENTO_AL_FINALIZAR \"FINX_LARGO\""),
              0);
    EXPECT_TRUE(s.m_bEventoFinal);
    EXPECT_EQ(s.m_eventoFinal, 0x46494e58u);
    s.Tick();
    EXPECT_TRUE(s.m_bRunJuego);
    EXPECT_TRUE(s.m_bDrawJuego);
    s.Tick();
    s.Tick();
    EXPECT_FALSE(s.m_bRunJuego);
}

TEST_F(Secuencia, WaitsForEventsAndMessagesEvenBeforeTheirLine) {
    CSecuenciaBriefing s;
    ASSERT_EQ(
        Carga(
            s,
            "(WAIT [ .TIMER 3 ]) (WAITEVENTO [ .EVENTO \"ABCD\" ]) (waitmensajetexto [ .MENSAJE \"Hola\" ])"),
        0);
    s.OnMensaje("HOLA"); // heard before its line is current
    EXPECT_EQ(Indices(s, 5), (std::vector<int32_t>{0, 0, 1, 1, 1}));
    s.OnEvento(0x41424344);
    EXPECT_EQ(Indices(s, 1), std::vector<int32_t>{-1});
}

TEST_F(Secuencia, RunningCommandsKeepTheirChannelUntilTheyEndOrEscape) {
    CSecuenciaBriefing s;
    ASSERT_EQ(Carga(s, "(STARTTEXT [ .TIMER 2 ]) (STARTFADE [ .TIMER 3 .TICKS 50 ]) (WAIT [ .TIMER 9 ])"), 0);
    s.Tick();
    EXPECT_TRUE(s.IsCanalEnCurso(23));
    s.Tick();
    s.Tick();
    EXPECT_TRUE(s.IsCanalEnCurso(23)) << "a text without its time stays after its line";
    EXPECT_TRUE(s.IsCanalEnCurso(22));
    s.Skip();
    EXPECT_TRUE(s.GetEnCurso().empty()) << "Escape ends every running command";
}

TEST_F(Secuencia, EscapeGoesToItsTargetOnceThenToTheEnd) {
    CSecuenciaBriefing s;
    ASSERT_EQ(
        Carga(s,
              "(ON_ESC_GOTO [ .ETIQ \"FIN\" ]) (WAIT [ .TIMER 50 ]) [ .ETIQ \"FIN\" ] (WAIT [ .TIMER 50 ])"),
        0);
    s.Tick();
    EXPECT_EQ(s.GetIndice(), 1);
    EXPECT_FALSE(s.Skip());
    s.Tick();
    EXPECT_EQ(s.GetIndice(), 2);
    EXPECT_TRUE(s.Skip());
    // The jump takes effect when the current line ends: its timer starts with its first tick.
    int ticks = 1;
    while (!s.Tick() && ticks < 100)
        ticks++;
    EXPECT_EQ(ticks, 50);
}

TEST_F(Secuencia, RefusedScripts) {
    std::vector<std::string> trazas;
    plat::SetCapturaTraza(
        [](const char* l, void* v) { static_cast<std::vector<std::string>*>(v)->push_back(l); }, &trazas);
    for (const char* lineas : {"(WAIT) (wait)", "(WAIT) (NOEXISTE)", "(WAIT) ()"}) {
        CSecuenciaBriefing s;
        EXPECT_EQ(Carga(s, lineas), 1) << lineas;
        EXPECT_FALSE(s.IsCargada());
        EXPECT_TRUE(s.Tick()) << "a script that did not load ends at once";
    }
    plat::SetCapturaTraza(nullptr, nullptr);
    ASSERT_FALSE(trazas.empty());
    EXPECT_NE(trazas[0].find("prueba, linea 1"), std::string::npos) << trazas[0];
    // goto in lower case is GOTO.
    CSecuenciaBriefing s;
    EXPECT_EQ(Carga(s, "[ .ETIQ \"X\" ] (goto [ .ETIQ \"X\" ])"), 0);
    EXPECT_TRUE(s.Tick()) << "a jump back without a wait is taken once and the script ends";
}

} // namespace
