// Mission briefings: the section's reading, one posting per tick with one waiting, the loading screen,
// the event records played once, and the saved part.
#include "../FlujoPrueba.h"

#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mision/CBriefingsMision.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AplicacionEspia : public ISecuenciasAplicacion {
public:
    bool IsPantallaCarga() const override { return carga; }
    bool IsPartidaRed() const override { return red; }
    void PostSecuencia(const char* guion, int32_t modo) override {
        posts.push_back(std::string(guion) + "/" + std::to_string(modo));
    }
    bool carga = false, red = false;
    std::vector<std::string> posts;
};

class Briefings : public ::testing::Test {
protected:
    void SetUp() override {
        parser.Init();
        SetSecuenciasAplicacion(&app);
    }
    void TearDown() override {
        SetSecuenciasAplicacion(nullptr);
        for (CFicheroEtiquetas* d : docs)
            parser.Release(d);
    }
    void Carga(CBriefingsMision& b, const char* texto) {
        CFicheroEtiquetas* d = parser.ParseTexto(texto, nullptr);
        ASSERT_TRUE(d && d->GetRaiz());
        docs.push_back(d);
        b.Init();
        b.Load(d->GetRaiz());
    }
    std::vector<CFicheroEtiquetas*> docs;
    CGestorParser parser;
    AplicacionEspia app;
};

const char* const kSeccion = R"([ .INICIAL "INTRO" .PREVIEW "" .EVENTOS (
    [ .EV ALAR .BRI "ALARMA" ] [ .EV SALI .BRI "SALIDA" ] [ .EV TIEM .BRI "TIEMPO" ]
    [ .EV ABC .BRI "CORTO" ] [ .EV MUDO ] [ .EV ALAR .BRI "SEGUNDA" ] ) ])";

} // namespace

TEST_F(Briefings, ReadsTheSectionAndLeavesBadCodesInert) {
    CBriefingsMision b;
    Carga(b, kSeccion);
    EXPECT_STREQ(b.GetInicial(), "INTRO");
    EXPECT_EQ(b.GetPreview(), nullptr);
    ASSERT_EQ(b.GetNumEventos(), 6);
    EXPECT_EQ(b.FindEvento(CodigoEvento("ABC")), nullptr);
    b.OnEvento(CodigoEvento("ABC"));
    // A record with no briefing is set as played and plays nothing.
    b.OnEvento(CodigoEvento("MUDO"));
    EXPECT_EQ(b.FindEvento(CodigoEvento("MUDO"))->jugado, 1);
    EXPECT_TRUE(app.posts.empty());

    CBriefingsMision vacio;
    vacio.Init();
    EXPECT_EQ(vacio.Load(nullptr), 0);
    EXPECT_EQ(vacio.GetInicial(), nullptr);
    EXPECT_EQ(vacio.GetNumEventos(), 0);
}

TEST_F(Briefings, OnePostPerTickOneWaitsTheRestAreLost) {
    CBriefingsMision b;
    Carga(b, kSeccion);
    b.OnEvento(CodigoEvento("ALAR"));
    b.OnEvento(CodigoEvento("SALI"));
    b.OnEvento(CodigoEvento("TIEM"));
    // Only the first record of a code plays, once.
    b.OnEvento(CodigoEvento("ALAR"));
    EXPECT_EQ(app.posts, std::vector<std::string>{"ALARMA/1"});
    EXPECT_STREQ(b.GetPendiente(), "SALIDA");
    // The mission steps its briefings after the world in the same tick: the one waiting goes at the next.
    b.Update();
    EXPECT_EQ(app.posts.size(), 1u);
    b.Update();
    EXPECT_EQ(app.posts, (std::vector<std::string>{"ALARMA/1", "SALIDA/1"}));
    b.Update();
    EXPECT_EQ(app.posts.size(), 2u);
    EXPECT_EQ(b.GetPendiente(), nullptr);
}

TEST_F(Briefings, WaitsForTheLoadingScreenAndAsksModeTwoInNetworkGames) {
    CBriefingsMision b;
    Carga(b, kSeccion);
    app.carga = true;
    app.red = true;
    b.Play("INTRO");
    b.Update();
    EXPECT_TRUE(app.posts.empty());
    app.carga = false;
    b.Update();
    EXPECT_EQ(app.posts, std::vector<std::string>{"INTRO/2"});
}

TEST_F(Briefings, SavedPartRoundTripsAndRefusesBadCounts) {
    CBriefingsMision a, b;
    Carga(a, kSeccion);
    a.OnEvento(CodigoEvento("ALAR"));
    a.OnEvento(CodigoEvento("SALI"));
    bool igual = false;
    IdaYVuelta(a, b, &igual);
    EXPECT_TRUE(igual);
    EXPECT_STREQ(b.GetPendiente(), "SALIDA");
    EXPECT_EQ(b.FindEvento(CodigoEvento("ALAR"))->jugado, 1);
    EXPECT_EQ(b.FindEvento(CodigoEvento("TIEM"))->jugado, 0);

    // Two bool bytes, two absent texts, then a count far past any mission's.
    std::vector<uint8_t> malo = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0};
    CFlujoPrueba flujo(malo);
    CBriefingsMision c;
    EXPECT_NE(c.Serialize(0, &flujo), 0);
    EXPECT_EQ(c.GetNumEventos(), 0);
    // A truncated record fails too.
    std::vector<uint8_t> corto(malo.begin(), malo.begin() + 9);
    CFlujoPrueba flujo2(corto);
    EXPECT_NE(c.Serialize(0, &flujo2), 0);
}
