// The tutorial order player step by step: waits for time and events, control, elements added and
// removed by name, a wait for a sound's end, and the scripts it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A world of one unit, SOLDADO, and one scenario, ESC: where he stands, whether he lives and whether
// the view moves are the test's to set; the events and notes the orders send are kept.
class MundoPrueba : public IMundoTutorial {
public:
    void* FindBicho(const char* nombre) override {
        return std::string(nombre) == "SOLDADO" ? &soldado : nullptr;
    }
    void* FindSector(float, float, float, const char* escenario) override {
        return std::string(escenario) == "ESC" ? &sector : nullptr;
    }
    bool IsBichoEnSector(void*, void*) override { return enSector; }
    bool IsBichoCerca(void*, void*, const float punto[3], float distancia2) override {
        const float dx = x - punto[0];
        return dx * dx <= distancia2;
    }
    bool IsBichoMuerto(void*) override { return muerto; }
    void SendEvento(uint32_t codigo) override { eventos.push_back(codigo); }
    void OrdenVisor(int32_t tipo, void*, const float*, void*, float) override { vistas.push_back(tipo); }
    bool IsVisorMoviendose() override { return moviendose; }
    void Notifica(const char* nombre) override { notas += nombre; }

    int soldado = 0, sector = 0;
    float x = 0.0f;
    bool enSector = false, muerto = false, moviendose = false;
    std::vector<uint32_t> eventos;
    std::vector<int32_t> vistas;
    std::string notas;
};

// Each waiting order holds the script until the world does its part; the player's step is what the
// tutorial teaches (walk to a point, into a place, kill), so each must wait exactly as long as it is
// not done and end on the step after it is.
TEST_F(Tutorial, EachWaitHoldsUntilTheWorldDoesItsPart) {
    const struct {
        const char* caso;
        std::string orden;
        void (*hace)(MundoPrueba&);
    } casos[] = {
        {"near a point", "\"ESPERAR_BICHO_CERCA_POS\" \"SOLDADO\" ( 100 0 0 \"ESC\" )",
         [](MundoPrueba& m) { m.x = 70.0f; }},
        {"in a place", "\"ESPERAR_BICHO_EN_SECTOR\" \"SOLDADO\" ( 100 0 0 \"ESC\" )",
         [](MundoPrueba& m) { m.enSector = true; }},
        {"dead", "\"ESPERAR_BICHO_MUERTO\" \"SOLDADO\"", [](MundoPrueba& m) { m.muerto = true; }},
        {"the view's travel", "\"VISOR_VE_A_POS\" ( 100 0 0 \"ESC\" )",
         [](MundoPrueba& m) { m.moviendose = false; }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        MundoPrueba mundo;
        mundo.moviendose = true;
        m_tutorial.SetMundo(&mundo);
        ASSERT_EQ(Carga("\"$\" \"SI_CONTROLA\" \"$\" " + c.orden + " \"$\" \"NO_CONTROLA\""), 0);
        m_tutorial.Step();
        m_tutorial.Step(); // the wait starts
        for (int i = 0; i < 5; i++)
            m_tutorial.Step();
        EXPECT_EQ(m_tutorial.GetOrdenActual(), 1);
        EXPECT_TRUE(m_tutorial.m_bControl) << "the player plays while the step is not done";
        c.hace(mundo);
        m_tutorial.Step();
        EXPECT_EQ(m_tutorial.GetOrdenActual(), 2);
        EXPECT_FALSE(m_tutorial.m_bControl);
    }
    m_tutorial.SetMundo(nullptr);
}

// The orders that act at once reach the world: events, view orders and notes to the line script; a
// unit the world lacks leaves its view order out instead of sending it without one.
TEST_F(Tutorial, ImmediateOrdersReachTheWorld) {
    MundoPrueba mundo;
    m_tutorial.SetMundo(&mundo);
    ASSERT_EQ(Carga("\"$\" \"LANZAR_EVENTO\" \"ABCD\" \"$\" \"ENGANCHA_VISOR_EN_BICHO\" \"SOLDADO\" "
                    "\"$\" \"ENGANCHA_VISOR_EN_BICHO\" \"NADIE\" \"$\" \"SET_ZOOM_VISOR\" 2 "
                    "\"$\" \"NOTIFICA_BRIEFING\" \"PASO1\""),
              0);
    for (int i = 0; i < 6; i++)
        m_tutorial.Step();
    EXPECT_TRUE(m_tutorial.IsTerminado());
    EXPECT_EQ(mundo.eventos, std::vector<uint32_t>{0x41424344});
    EXPECT_EQ(mundo.vistas, (std::vector<int32_t>{CReproductorTutorial::ENGANCHA_VISOR_EN_BICHO,
                                                  CReproductorTutorial::SET_ZOOM_VISOR}));
    EXPECT_EQ(mundo.notas, "PASO1");
    m_tutorial.SetMundo(nullptr);
}

} // namespace
