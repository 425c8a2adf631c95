// The end of a mission as the player goes through it: an accomplished mission shows its success window,
// a click its score and another the main menu; a failed one goes on under its failure card, then shows
// the failure window whose exit button returns to the main menu.
#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/CPerfiles.h"
#include "Main/Aplicacion/CPantallaFinMision.h"
#include "Main/Aplicacion/CPantallaMenuPrincipal.h"
#include "Main/Aplicacion/PantallasAplicacion.h"
#include "Menus/CRotuloMision.h"
#include "Menus/Ventanas/CVentanaCreditos.h"
#include "Menus/Ventanas/CVentanaMenuPrincipal.h"
#include "Menus/Ventanas/CVentanaMisionCompleta.h"
#include "Menus/Ventanas/CVentanaMisionFracasada.h"
#include "Menus/Ventanas/CVentanaPuntuacion.h"
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"
#include "utils/Textos/CTablaTextos.h"

#include "EntornoAplicacion.h"
#include "FotogramaPrueba.h"

namespace {

// The picture cache the application's start-up makes, for the score page's library.
struct CCache {
    CFactoriaGRL factoria;
    CCache() {
        factoria.Init();
        g_pFactoriaGRL = &factoria;
    }
    ~CCache() { g_pFactoriaGRL = nullptr; }
};
// The demo's texts, which the program reads at its start.
struct CTextos {
    CTablaTextos tabla;
    CTablaTextos* antes = g_pTablaTextos;
    CTextos() {
        tabla.Load("DATA\\STR\\GLOBAL.STR");
        g_pTablaTextos = &tabla;
    }
    ~CTextos() { g_pTablaTextos = antes; }
};

class FinMisionAplicacion : public EntornoAplicacionDemo {
protected:
    void SetUp() override {
        EntornoAplicacionDemo::SetUp();
        // The screens' sequence, not their pictures: without a device the cards load nothing and cannot
        // fail for want of the picture cache (a device an earlier test's window left would ask for it).
        dispositivo = g_pDispositivoD3D;
        g_pDispositivoD3D = nullptr;
        partida.Init();
        partida.SetMision(0);
        partida.SetAplicacion(&app);
        g_pPartidaJugador = &partida;
        // The real main menu in place of the fixture's screen, which is current but not stepped here.
        pantalla = nullptr;
        for (int n : {1, 3, 9}) {
            CPantalla* p = nullptr;
            ASSERT_EQ(FabricaPantallasAplicacion(n, &p), 0);
            app.SetPantalla(n, p);
        }
        // The start sequence was the program's first entry into the main menu, long before.
        if (auto* menu = dynamic_cast<CPantallaMenuPrincipal*>(app.GetPantallaNum(3)))
            menu->SetAbre(CPantallaMenuPrincipal::ABRE_MENSAJES_INICIO, false);
        fin = dynamic_cast<CPantallaFinMision*>(app.GetPantallaNum(9));
        ASSERT_NE(fin, nullptr);
        app.StartMision(0, false, false, false, false);
        ASSERT_TRUE(app.IsMisionEnCurso());
        ASSERT_EQ(app.GetNumPantalla(), 1);
        buffer.Create(800, 600);
        superficie.SetBuffer(&buffer);
        Pasos(3);
        pantallas.clear();
    }
    void TearDown() override {
        app.Free();
        g_pPartidaJugador = nullptr;
        g_pDispositivoD3D = dispositivo;
        EntornoAplicacionDemo::TearDown();
    }
    // Frames of the application, drawn (the cards and pages count their frames as they draw); each screen
    // change is kept.
    void Pasos(int n) {
        for (int i = 0; i < n; ++i) {
            app.Step();
            if (CPantalla* p = app.GetPantalla()) p->Draw(&superficie);
            if (pantallas.empty() || pantallas.back() != app.GetNumPantalla()) pantallas.push_back(app.GetNumPantalla());
        }
    }
    void Clic(int32_t x, int32_t y) {
        CEventoEntrada e{};
        e.teclaX = x;
        e.repeticionY = y;
        for (int32_t codigo : {EV_RATON_MOVER, EV_BOTON1_ABAJO, EV_BOTON1_ARRIBA}) {
            e.codigo = codigo;
            app.ProcessEventoEntrada(e);
        }
    }
    // The click just given returns to the main menu, whose entry ended the mission: the end screen was
    // the only screen between.
    void EsMenuPrincipal() {
        Pasos(2);
        EXPECT_EQ(app.GetNumPantalla(), 3);
        EXPECT_EQ(g_pMision, nullptr) << "entering the main menu ends the mission";
        auto* menu = dynamic_cast<CPantallaMenuPrincipal*>(app.GetPantalla());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetVentanaActual(), static_cast<CVentanaMenu*>(menu->GetVentanaPrincipal()));
        EXPECT_EQ(pantallas, (std::vector<int>{9, 3}));
    }
    // Lit pixels in the rows [y0, y1) of a frame the window draws on black, in the end-of-mission font
    // of the demo (a colour font: its own colours).
    int32_t Blancos(V_Ventana* ventana, int32_t y0, int32_t y1) {
        struct Fuente {
            CFuente* antes = g_pFuentes[FUENTE_TERMINAL3];
            std::unique_ptr<CFuente> f{CFuente::Create("DATA\\FONTS\\Terminal3.fnc")};
            Fuente() { g_pFuentes[FUENTE_TERMINAL3] = f.get(); }
            ~Fuente() { g_pFuentes[FUENTE_TERMINAL3] = antes; }
        } fuente;
        EXPECT_NE(fuente.f, nullptr);
        CFotogramaPrueba fotograma;
        EXPECT_TRUE(fotograma.IsCreado());
        const std::vector<uint16_t> p = fotograma.Dibuja([&] { ventana->Draw(&fotograma.superficie); });
        int32_t n = 0;
        for (size_t i = size_t(y0) * 800; i < size_t(y1) * 800; ++i)
            if (p[i] != 0) ++n;
        return n;
    }
    CPartidaJugador partida;
    CDispositivoD3D* dispositivo = nullptr;
    CPantallaFinMision* fin = nullptr;
    CBufferMemoria16 buffer;
    CSuperficieDibujo superficie;
    std::vector<int> pantallas;
};

TEST_F(FinMisionAplicacion, AnAccomplishedMissionShowsItsResultAndTwoClicksStartTheNextMission) {
    CCache cache;
    CTextos textos;
    const int32_t ticks = g_pMision->GetTicks();
    app.PostFinMision(CMision::FIN_COMPLETADA, u"Mision cumplida", u"Demo");
    EXPECT_EQ(app.GetNumPantalla(), 1) << "the mission that ends is in its tick: the switch waits a frame";
    Pasos(10);
    ASSERT_EQ(app.GetNumPantalla(), 9);
    EXPECT_EQ(fin->GetTipo(), CPantallaFinMision::FIN_COMPLETA);
    EXPECT_EQ(fin->GetTexto(), u"Mision cumplida");
    EXPECT_EQ(fin->GetRotulo(), nullptr);
    EXPECT_EQ(fin->GetVentanaActual(), fin->GetVentanaCompleta());
    EXPECT_EQ(g_pMision->GetTicks(), ticks) << "no world moves under the success window";
    EXPECT_EQ(fin->GetFondo().GetNombre(), "MISION_COMPLETA") << "the success window's background";

    Clic(400, 300); // anywhere
    Pasos(10);
    ASSERT_EQ(fin->GetVentanaActual(), fin->GetVentanaPuntuacion());
    EXPECT_FALSE(fin->GetFondo().IsPuesto()) << "the score page draws its own background";
    // Every criterion is switched off: the score page shows the time and the counts, no grade and no
    // decoration.
    EXPECT_EQ(fin->GetVentanaPuntuacion()->GetModo(), CVentanaPuntuacion::PUNTOS);
    EXPECT_EQ(fin->GetVentanaPuntuacion()->GetTextoTiempo(), u"00:00:00");
    EXPECT_EQ(app.GetNumPantalla(), 9);
    // The score page is the score library's: its background over the screen and the grade rows' medal.
    EXPECT_NE(fin->GetVentanaPuntuacion()->GetFondo(), nullptr);
    EXPECT_NE(fin->GetVentanaPuntuacion()->GetMedalla(), nullptr);
    // Its title in the header strip, and the continue button's text.
    EXPECT_GT(Blancos(fin->GetVentanaPuntuacion(), 16, 44), 50);
    EXPECT_EQ(std::u16string(fin->GetVentanaPuntuacion()->GetBotonSeguir()->GetTexto()), u"Continuar");

    // The demo's first mission names the village as the next: the second click starts it.
    Clic(400, 300);
    for (int i = 0; i < 200 && !(app.GetNumPantalla() == 1 && g_pMision && g_pMision->GetId() == 1); ++i)
        Pasos(1);
    EXPECT_EQ(app.GetNumPantalla(), 1);
    ASSERT_NE(g_pMision, nullptr);
    EXPECT_EQ(g_pMision->GetId(), 1);
    EXPECT_EQ(pantallas.front(), 9);
}

// The campaign's last mission (the village: a main mission with none after it) marks the profile as it
// starts; its success window and score lead to the end sequence instead of the main menu: the mission
// goes, the end card plays, then the closing video (here missing: it ends at once) and the main menu opens
// on the credits. The first mission, which has a next one, does not mark it.
TEST_F(FinMisionAplicacion, TheCampaignsLastMissionEndsOnTheEndSequenceThenTheMenuOnItsCredits) {
    CCache cache;
    CTextos textos;
    CPerfiles perfiles;
    perfiles.Init();
    g_pPerfiles = &perfiles;
    struct Quita {
        ~Quita() { g_pPerfiles = nullptr; }
    } quita;
    partida.perfil = perfiles.AddPerfil(u"Jugador");
    CPerfil* perfil = partida.GetPerfil();
    ASSERT_NE(perfil, nullptr);
    std::filesystem::remove(std::filesystem::path(carpeta) / "DATA/DADED/MAIN_RELEASE.BIK");
    app.StartMision(0, false, false, false, false);
    EXPECT_FALSE(perfil->ultimaMisionJugada) << "the first mission has a next one";
    partida.SetMision(1);
    app.StartMision(1, false, false, false, false);
    ASSERT_TRUE(app.IsMisionEnCurso());
    EXPECT_TRUE(perfil->ultimaMisionJugada);
    Pasos(3);
    pantallas.clear();

    app.PostFinMision(CMision::FIN_COMPLETADA, u"Mision cumplida", u"Pueblo");
    Pasos(10);
    ASSERT_EQ(fin->GetVentanaActual(), fin->GetVentanaCompleta());
    for (int clic = 0; clic < 3 && !fin->IsVideoFinalPendiente(); ++clic) {
        Clic(400, 300);
        Pasos(10);
    }
    ASSERT_TRUE(fin->IsVideoFinalPendiente()) << "the score's way on starts the end sequence";
    EXPECT_EQ(g_pMision, nullptr) << "the campaign's mission goes at once";
    EXPECT_FALSE(perfil->ultimaMisionJugada);
    EXPECT_EQ(fin->GetVentanaActual(), nullptr);
    ASSERT_NE(fin->GetRotulo(), nullptr) << "the end card";
    EXPECT_FALSE(app.IsCursorDibujado());
    EXPECT_EQ(app.GetNumPantalla(), 9);
    for (int i = 0; i < 400 && app.GetNumPantalla() == 9; ++i)
        Pasos(1);
    EXPECT_EQ(fin->GetRotulo(), nullptr);
    ASSERT_EQ(app.GetNumPantalla(), 3);
    auto* menu = dynamic_cast<CPantallaMenuPrincipal*>(app.GetPantalla());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetVentanaActual(), static_cast<CVentanaMenu*>(menu->GetVentanaCreditos()));
    EXPECT_EQ(pantallas, (std::vector<int>{9, 3}));
}

TEST_F(FinMisionAplicacion, AFailedMissionGoesOnUnderItsCardThenItsExitButtonReturnsToTheMenu) {
    app.PostFinMision(CMision::FIN_FRACASO, u"Mision fracasada", u"Demo");
    Pasos(1);
    ASSERT_EQ(app.GetNumPantalla(), 9);
    ASSERT_NE(fin->GetRotulo(), nullptr);
    const int32_t ticks = g_pMision->GetTicks();
    Pasos(20);
    EXPECT_EQ(g_pMision->GetTicks(), ticks + 20) << "the world goes on under the failure card";
    EXPECT_EQ(fin->GetVentanaActual(), nullptr);
    Clic(400, 300); // the card takes no click
    Pasos(110);
    EXPECT_EQ(fin->GetRotulo(), nullptr);
    ASSERT_EQ(fin->GetVentanaActual(), fin->GetVentanaFracaso());
    EXPECT_EQ(app.GetNumPantalla(), 9);
    Pasos(10); // the page's entrance
    EXPECT_GT(Blancos(fin->GetVentanaFracaso(), 220, 258), 50) << "why it failed, above the buttons";

    Clic(401, 330); // exit
    EsMenuPrincipal();
}

// In a network game the end screen's restart is a request of the network game, no quick save loads, and
// the failure window offers nothing: it returns to the main menu.
TEST_F(FinMisionAplicacion, InANetworkGameRestartIsARequestAndTheFailureWindowReturnsToTheMenu) {
    struct Red {
        CGestorAplicacion& app;
        ~Red() {
            app.SetPartidaRed(false);
            GetPartidaRed().Reset();
        }
    } red{app};
    app.SetPartidaRed(true);
    const size_t peticiones = GetPartidaRed().GetNumPeticiones();
    fin->ReiniciarMision();
    EXPECT_EQ(GetPartidaRed().GetNumPeticiones(), peticiones + 1) << "the restart waits for its turn";
    EXPECT_FALSE(fin->CargarRapida());
    app.CambiaPantalla(9, nullptr);
    fin->SetVentana(fin->GetVentanaFracaso());
    Pasos(3);
    EXPECT_FALSE(fin->GetVentanaFracaso()->GetBoton(CVentanaMisionFracasada::REINICIAR)->m_bVisible);
    EXPECT_TRUE(TrazaContiene("partida en red fracasada; vuelta al menu principal"));
    EXPECT_EQ(app.GetNumPantalla(), 3);
}

// A network game's results over the running game: a player who lost every unit sees his card, is counted
// out and goes back to watch; a decided game shows its card, then ends (the main menu closes it). The
// second end takes the first one's place while its card still shows.
TEST_F(FinMisionAplicacion, ANetworkPlayerOutGoesBackToTheGameAndADecidedGameEndsAfterItsCard) {
    struct Red {
        CGestorAplicacion& app;
        ~Red() {
            app.SetPartidaRed(false);
            GetPartidaRed().Reset();
            GetPropietariosRed().ReiniciaEliminados();
        }
    } red{app};
    app.SetPartidaRed(true);
    ASSERT_TRUE(GetPropietariosRed().IsJugadorLocalActivo());
    app.PostFinMision(CMision::FIN_RED_FUERA, u"Has perdido todas tus unidades", u"");
    Pasos(1);
    ASSERT_EQ(app.GetNumPantalla(), 9);
    ASSERT_NE(fin->GetRotulo(), nullptr);
    EXPECT_EQ(fin->GetRotulo()->GetTipo(), 3);
    EXPECT_TRUE(fin->IsMisionCorriendo());
    EXPECT_FALSE(GetPropietariosRed().IsJugadorLocalActivo()) << "counted out";
    Pasos(80);
    EXPECT_EQ(app.GetNumPantalla(), 2) << "back to the network game";

    for (bool encima : {false, true}) {
        SCOPED_TRACE(encima ? "over the card of the player out" : "from the game");
        if (encima) {
            app.PostFinMision(CMision::FIN_RED_FUERA, u"Has perdido todas tus unidades", u"");
            Pasos(10);
            ASSERT_EQ(fin->GetRotulo()->GetTipo(), 3);
        }
        pantallas.clear();
        app.PostFinMision(CMision::FIN_RED_DECIDIDA, u"Gana el bando rojo", u"");
        Pasos(1);
        ASSERT_EQ(app.GetNumPantalla(), 9);
        ASSERT_NE(fin->GetRotulo(), nullptr);
        EXPECT_EQ(fin->GetRotulo()->GetTipo(), 5);
        EXPECT_TRUE(fin->IsMisionCorriendo()) << "the game goes on under the card";
        Pasos(80);
        EXPECT_EQ(pantallas, (std::vector<int>{9, 3}));
        EXPECT_TRUE(TrazaContiene("Fin de mision: la partida en red decidida termina"));
        if (!encima) {
            app.SetPartidaRed(true);
            app.StartMision(0, false, false, false, false);
            ASSERT_TRUE(app.IsMisionEnCurso());
            app.CambiaPantalla(2, nullptr);
        }
    }
}

TEST(Puntuacion, ThePageDependsOnTheMissionKindAndTheDecoration) {
    const struct {
        bool mision, principal;
        uint8_t puntuacion, condecoracion;
        int32_t modo;
    } casos[] = {
        {true, true, 0, 0, CVentanaPuntuacion::PUNTOS},
        {true, true, 0, 2, CVentanaPuntuacion::PUNTOS_Y_CONDECORACION},
        {true, false, 5, 2, CVentanaPuntuacion::NADA},
        {false, false, 3, 0, CVentanaPuntuacion::PUNTOS},
        {false, true, 0, 0, CVentanaPuntuacion::CONDECORACION},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CVentanaPuntuacion::CalculaModo(c.mision, c.principal, c.puntuacion, c.condecoracion), c.modo)
            << c.mision << c.principal << int(c.puntuacion) << int(c.condecoracion);
}

} // namespace
