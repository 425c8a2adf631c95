// The tutorial order player step by step: waits for time and events, control, elements added and
// removed by name, a wait for a sound's end, and the scripts it refuses.
#include <gtest/gtest.h>

#include <string>

#include "Menus/Secuencias/CReproductorTutorial.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"

namespace {

class Elemento : public CElementoTutorial {
public:
    int32_t GetTipo() const override { return 1; }
    bool IsTerminado() const override { return terminado; }
    bool terminado = false;
};

class Tutorial : public ::testing::Test {
protected:
    void SetUp() override {
        m_parser.Init();
        m_tutorial.SetFabrica(
            [](const CReproductorTutorial::COrden&) -> CElementoTutorial* { return new Elemento; });
    }
    int32_t Carga(const std::string& ordenes, const char* briefing = ".BRIEFING \"BRF.TXT\"") {
        CFicheroEtiquetas* doc =
            m_parser.ParseTexto(("[ .ORDENES ( " + ordenes + " ) " + briefing + " ]").c_str(), nullptr);
        if (!doc) return -1;
        const int32_t r = m_tutorial.LoadDocumento(doc->GetRaiz());
        m_parser.Release(doc);
        return r;
    }
    CGestorParser m_parser;
    CReproductorTutorial m_tutorial;
};

TEST_F(Tutorial, AWaitEndsOnTheStepAfterItsStartAndControlFollows) {
    for (int cuenta : {1, 0, -3}) {
        ASSERT_EQ(Carga("\"$\" \"ESPERAR_TIEMPO\" " + std::to_string(cuenta) + " \"$\" \"si_controla\""), 0);
        EXPECT_STREQ(m_tutorial.GetBriefing(), "BRF.TXT");
        m_tutorial.Step(); // starts the wait
        EXPECT_TRUE(m_tutorial.IsEsperando());
        m_tutorial.Step(); // the wait ends, SI_CONTROLA starts
        EXPECT_TRUE(m_tutorial.m_bControl) << cuenta;
        EXPECT_FALSE(m_tutorial.IsTerminado());
        m_tutorial.Step();
        EXPECT_TRUE(m_tutorial.IsTerminado());
    }
}

TEST_F(Tutorial, EventsEndTheirWaitOnlyWhileItWaits) {
    ASSERT_EQ(Carga("\"$\" \"ESPERAR_TIEMPO\" 3 \"$\" \"ESPERAR_EVENTO\" \"ABCDE\""), 0);
    m_tutorial.Step();
    m_tutorial.OnEvento(0x41424344); // too early: the time wait is current
    for (int i = 0; i < 5; i++)
        m_tutorial.Step();
    EXPECT_EQ(m_tutorial.GetOrdenActual(), 1);
    EXPECT_TRUE(m_tutorial.IsEsperando());
    m_tutorial.OnEvento(0x41424344);
    m_tutorial.Step();
    EXPECT_TRUE(m_tutorial.IsTerminado());
}

TEST_F(Tutorial, ElementsByNameAndTheWaitForASoundsEnd) {
    ASSERT_EQ(Carga("\"$\" \"PON_TEXTO\" \"T\" \"TX01\" \"$\" \"PON_TEXTO\" \"T\" \"TX02\" \"$\" "
                    "\"QUITA_TEXTO\" \"t\" "
                    "\"$\" \"LANZAR_WAV\" \"W\" \"VOZ.WAV\" \"$\" \"ESPERAR_FIN_WAV\" \"W\" \"$\" "
                    "\"ESPERAR_FIN_WAV\" "
                    "\"NADA\""),
              0);
    m_tutorial.Step();
    m_tutorial.Step();
    EXPECT_EQ(m_tutorial.GetElementos().size(), 2u);
    m_tutorial.Step(); // removes only the first "T"
    EXPECT_EQ(m_tutorial.GetElementos().size(), 1u);
    m_tutorial.Step();
    m_tutorial.Step(); // the wait for W starts
    m_tutorial.Step();
    EXPECT_EQ(m_tutorial.GetOrdenActual(), 4) << "the sound has not finished";
    static_cast<Elemento*>(m_tutorial.GetElementos().back().get())->terminado = true;
    m_tutorial.Step(); // W ends and is deleted; the wait for a missing element starts
    EXPECT_EQ(m_tutorial.GetElementos().size(), 1u);
    m_tutorial.Step(); // a missing element ends its wait on the first test
    EXPECT_TRUE(m_tutorial.IsTerminado());
    EXPECT_TRUE(m_tutorial.GetElementos().empty());
}

TEST_F(Tutorial, RefusedScripts) {
    EXPECT_EQ(Carga("\"$\" \"SI_CONTROLA\"", ""), 1) << "no BRIEFING";
    EXPECT_EQ(Carga("\"$\" \"NO_EXISTE\""), 1);
    EXPECT_EQ(Carga("\"$\" \"PON_TEXTO\" \"T\""), 1) << "too few arguments";
    EXPECT_EQ(Carga("\"$\" \"ESPERAR_BICHO_CERCA_POS\" \"SOLDADO\" ( 1 2 3 )"), 1)
        << "a position needs a scenario";
    EXPECT_FALSE(m_tutorial.IsCargado());
    // An empty list finishes on its first step.
    ASSERT_EQ(Carga(""), 0);
    m_tutorial.Step();
    EXPECT_TRUE(m_tutorial.IsTerminado());
}

} // namespace
