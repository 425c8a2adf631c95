// The main menu screen between missions: the window an entry opens, the background video restarted at a
// window switch, the credits that return to the main menu window, and the buttons whose windows are not
// built keeping the player in the menu.
#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Main/Aplicacion/CPantallaMenuPrincipal.h"
#include "Main/Aplicacion/PantallasAplicacion.h"
#include "Menus/CFondoVideoMenu.h"
#include "Main/CLimitadorFotogramas.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CDeslizador.h"
#include "Menus/Ventanas/CVentanaCreditos.h"
#include "Menus/Ventanas/CVentanaMensajeInicio.h"
#include "Menus/Ventanas/CVentanaMenuPrincipal.h"
#include "Menus/Ventanas/CVentanaOpciones.h"
#include "Menus/Ventanas/CVentanaMsgBox.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Configuracion/CDatosInstalacion.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include "EntornoAplicacion.h"
#include "FotogramaPrueba.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class MenuPrincipal : public EntornoAplicacion {
protected:
    void SetUp() override {
        EntornoAplicacion::SetUp();
        fs::create_directories(fs::path(carpeta) / "DATA/DADED");
        fs::copy_file(fs::path(ZELMAR_DEMO_DIR) / "DATA/DADED/M_FONDOMENU.BIK",
                      fs::path(carpeta) / "DATA/DADED/M_FONDOMENU.BIK");
        datos.SetValor("DirIns", carpeta.c_str());
        g_pDatosInstalacion = &datos;
        partida.Init();
        g_pPartidaJugador = &partida;
        CPantalla* p = nullptr;
        ASSERT_EQ(FabricaPantallasAplicacion(3, &p), 0);
        pantalla = nullptr; // the fixture's screen goes; the real one takes its number
        app.SetPantalla(3, p);
        menu = dynamic_cast<CPantallaMenuPrincipal*>(p);
        ASSERT_NE(menu, nullptr);
        // The start sequence has its own test; the others enter as after it.
        menu->SetAbre(CPantallaMenuPrincipal::ABRE_MENSAJES_INICIO, false);
        buffer.Create(800, 600);
        superficie.SetBuffer(&buffer);
    }
    void TearDown() override {
        app.Free();
        g_pPartidaJugador = nullptr;
        g_pDatosInstalacion = nullptr;
        EntornoAplicacion::TearDown();
    }
    void Pasos(int n) {
        for (int i = 0; i < n; ++i) {
            app.Step();
            if (CPantalla* p = app.GetPantalla()) p->Draw(&superficie);
        }
    }
    void Tecla(int32_t tecla) {
        CEventoEntrada e{};
        e.codigo = EV_TECLA_ABAJO;
        e.teclaX = tecla;
        app.ProcessEventoEntrada(e);
    }
    CDatosInstalacion datos;
    CPartidaJugador partida;
    CPantallaMenuPrincipal* menu = nullptr;
    CBufferMemoria16 buffer;
    CSuperficieDibujo superficie;
};

TEST_F(MenuPrincipal, TheBackgroundVideoIsDecodedOnlyOnceTheScreenIsDrawn) {
    app.CambiaPantalla(3, nullptr);
    // Steps without drawing: the clip waits, found but not decoded.
    for (int i = 0; i < 3; ++i)
        app.Step();
    const CFondoVideoMenu* video = menu->GetVideoFondo();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->IsAbierto());
    EXPECT_FALSE(video->IsDecodificando());
    EXPECT_EQ(video->GetDecodificados(), 0);
    Pasos(1);
    EXPECT_TRUE(video->IsDecodificando());
    EXPECT_GE(video->GetDecodificados(), 1);
    EXPECT_TRUE(TrazaContiene("M_FONDOMENU.BIK empieza al dibujarse"));
}

TEST_F(MenuPrincipal, AnEntryOpensTheMainWindowOverItsVideoAndClearsTheCurrentMission) {
    partida.SetMision(0);
    menu->SetAbre(CPantallaMenuPrincipal::ABRE_MENSAJES_INICIO);
    app.CambiaPantalla(3, nullptr);
    // The first entry plays the start sequence: without its clips it passes at once to the main menu.
    Pasos(1);
    EXPECT_EQ(menu->GetVentanaActual(), static_cast<CVentanaMenu*>(menu->GetVentanaInicio()));
    EXPECT_TRUE(TrazaContiene("Menu: inicio: ORVANE.BIK (no se abre; sigue)"));
    Pasos(1);
    EXPECT_EQ(menu->GetVentanaActual(), static_cast<CVentanaMenu*>(menu->GetVentanaPrincipal()));
    EXPECT_EQ(partida.GetMision(), -1);
    EXPECT_EQ(menu->GetTipoFondo(), CPantallaMenuPrincipal::FONDO_VIDEO);
    ASSERT_NE(menu->GetVideoFondo(), nullptr);
    EXPECT_TRUE(menu->GetVideoFondo()->IsAbierto());
    // The video's frames come in its own time (8 a second here), whatever the frame rate.
    const CFondoVideoMenu* video = menu->GetVideoFondo();
    Pasos(5);
    EXPECT_GE(video->GetDecodificados(), 1);

    // A switch while it plays keeps the same video.
    menu->AbrirCreditos();
    Pasos(1);
    EXPECT_EQ(menu->GetVideoFondo(), video);
    EXPECT_EQ(menu->GetVentanaActual(), static_cast<CVentanaMenu*>(menu->GetVentanaCreditos()));

    // Leaving frees it; the next entry opens it anew.
    app.CambiaPantalla(1, nullptr);
    EXPECT_EQ(menu->GetVideoFondo(), nullptr);
    EXPECT_EQ(menu->GetTipoFondo(), CPantallaMenuPrincipal::FONDO_LIBERADO);
}

TEST_F(MenuPrincipal, TheLogoClipPlaysFirstAndAKeySkipsIt) {
    fs::copy_file(fs::path(ZELMAR_DEMO_DIR) / "DATA/DADED/M_FONDOMENU.BIK",
                  fs::path(carpeta) / "DATA/DADED/ORVANE.BIK");
    menu->SetAbre(CPantallaMenuPrincipal::ABRE_MENSAJES_INICIO);
    menu->SetAbre(CPantallaMenuPrincipal::ABRE_CREDITOS);
    app.CambiaPantalla(3, nullptr);
    Pasos(5);
    CVentanaMensajeInicio* inicio = menu->GetVentanaInicio();
    ASSERT_EQ(menu->GetVentanaActual(), static_cast<CVentanaMenu*>(inicio))
        << "the start sequence comes first";
    EXPECT_EQ(inicio->GetPaso(), CVentanaMensajeInicio::SEGUNDO_VIDEO) << "the first clip is missing: passed";
    EXPECT_TRUE(inicio->GetVideo()->IsAbierto());
    Tecla(32);
    Pasos(2);
    EXPECT_EQ(inicio->GetPaso(), CVentanaMensajeInicio::HECHO);
    EXPECT_FALSE(inicio->GetVideo()->IsAbierto());
    EXPECT_EQ(menu->GetVentanaActual(), static_cast<CVentanaMenu*>(menu->GetVentanaPrincipal()));
}

// The demo turns the start notice on and has its picture: the notice shows first, for its 250 frames,
// and then the sequence goes on (here without clips, straight to the main menu).
TEST_F(MenuPrincipal, TheDemosStartNoticeShowsForItsFramesThenTheSequenceGoesOn) {
    fs::create_directories(fs::path(carpeta) / "DATA/INTERFAZ");
    for (const char* f : {"DATA/PARGLOBAL.DAT", "DATA/INTERFAZ/MSGINICIALCHINO.GRL"})
        fs::copy_file(fs::path(ZELMAR_DEMO_DIR) / f, fs::path(carpeta) / f);
    CFactoriaGRL factoria;
    factoria.Init();
    g_pFactoriaGRL = &factoria;
    CParametrosGlobales parametros;
    parametros.Load();
    g_pParametrosGlobales = &parametros;
    menu->SetAbre(CPantallaMenuPrincipal::ABRE_MENSAJES_INICIO);
    app.CambiaPantalla(3, nullptr);
    CVentanaMensajeInicio* inicio = menu->GetVentanaInicio();
    int conAviso = 0;
    for (int i = 0; i < 300 && inicio->GetPaso() != CVentanaMensajeInicio::HECHO; ++i) {
        Pasos(1);
        if (inicio->GetPaso() != CVentanaMensajeInicio::AVISO) continue;
        ++conAviso;
        EXPECT_TRUE(inicio->GetAviso().IsPuesto()) << "the demo's notice picture";
    }
    EXPECT_TRUE(TrazaContiene("Menu: inicio: aviso"));
    EXPECT_EQ(conAviso, CVentanaMensajeInicio::kFotogramasAviso);
    EXPECT_EQ(inicio->GetPaso(), CVentanaMensajeInicio::HECHO);
    g_pParametrosGlobales = nullptr;
    g_pFactoriaGRL = nullptr; // the window keeps the notice until it goes: it lets it go without the cache
}

TEST_F(MenuPrincipal, CreditsScrollAFrameAPixelAndFadeOutOnEscapeToTheMainWindow) {
    menu->SetAbre(CPantallaMenuPrincipal::ABRE_CREDITOS);
    app.CambiaPantalla(3, nullptr);
    Pasos(1);
    CVentanaCreditos* creditos = menu->GetVentanaCreditos();
    ASSERT_EQ(menu->GetVentanaActual(), static_cast<CVentanaMenu*>(creditos));
    const float inicio = creditos->GetPosicion();
    Pasos(10);
    EXPECT_FLOAT_EQ(creditos->GetPosicion(), inicio - 10.0f);
    Tecla(38); // up: twice as fast for one frame
    Pasos(1);
    EXPECT_FLOAT_EQ(creditos->GetPosicion(), inicio - 12.0f);

    Tecla(27);
    EXPECT_TRUE(creditos->IsFundiendo());
    Pasos(4);
    EXPECT_EQ(menu->GetVentanaActual(), static_cast<CVentanaMenu*>(creditos)) << "five frames of fade";
    Pasos(2);
    EXPECT_EQ(menu->GetVentanaActual(), static_cast<CVentanaMenu*>(menu->GetVentanaPrincipal()));
}

// The demo's menu font draws its blank 0 high: the lines must still step by the font's line height, each
// its own band of pixels on the frame.
TEST_F(MenuPrincipal, CreditLinesStandApartByTheFontsLineHeight) {
    for (const char* f : {"DATA/FONTS/Menu.fnc", "DATA/STR/CREDITS.STR"}) {
        fs::create_directories((fs::path(carpeta) / f).parent_path());
        fs::copy_file(fs::path(ZELMAR_DEMO_DIR) / f, fs::path(carpeta) / f);
    }
    struct Fuente {
        CFuente* antes = g_pFuentes[FUENTE_MENU];
        std::unique_ptr<CFuente> f{CFuente::Create("DATA\\FONTS\\Menu.fnc")};
        Fuente() { g_pFuentes[FUENTE_MENU] = f.get(); }
        ~Fuente() { g_pFuentes[FUENTE_MENU] = antes; }
    } fuente;
    ASSERT_NE(fuente.f, nullptr);
    ASSERT_FALSE(fuente.f->IsVacia());
    const int32_t alto = fuente.f->GetAltoLinea();
    ASSERT_GT(alto, 4);
    menu->SetAbre(CPantallaMenuPrincipal::ABRE_CREDITOS);
    app.CambiaPantalla(3, nullptr);
    Pasos(1);
    CVentanaCreditos* creditos = menu->GetVentanaCreditos();
    ASSERT_EQ(menu->GetVentanaActual(), static_cast<CVentanaMenu*>(creditos));
    // Up to the middle of the screen, where every line shows.
    for (int i = 0; i < 450; ++i)
        app.Step();
    CFotogramaPrueba fotograma;
    ASSERT_TRUE(fotograma.IsCreado());
    const std::vector<uint16_t> pixeles = fotograma.Dibuja([&] { creditos->Draw(&fotograma.superficie); });
    std::vector<int32_t> bandas; // the first row of each run of rows with text on them
    bool antes = false;
    for (int32_t y = 0; y < 600; ++y) {
        bool tinta = false;
        for (int32_t x = 250; x < 550 && !tinta; ++x)
            tinta = pixeles[size_t(y) * 800 + size_t(x)] != 0;
        if (tinta && !antes) bandas.push_back(y);
        antes = tinta;
    }
    // Nine lines, three of them empty.
    ASSERT_EQ(bandas.size(), 6u);
    for (size_t i = 1; i < bandas.size(); ++i)
        EXPECT_GE(bandas[i] - bandas[i - 1], alto) << i;
}

TEST_F(MenuPrincipal, CreditsWithoutTheirTableReturnOnceThePositionPassesTheTop) {
    menu->SetAbre(CPantallaMenuPrincipal::ABRE_CREDITOS);
    app.CambiaPantalla(3, nullptr);
    Pasos(1);
    CVentanaCreditos* creditos = menu->GetVentanaCreditos();
    Pasos(650);
    EXPECT_EQ(menu->GetVentanaActual(), static_cast<CVentanaMenu*>(creditos));
    Pasos(2);
    EXPECT_EQ(menu->GetVentanaActual(), static_cast<CVentanaMenu*>(menu->GetVentanaPrincipal()));
}

TEST_F(MenuPrincipal, OptionsOpenTheirWindowsAndGoBackAndMultiplayerOpensTheLobby) {
    app.CambiaPantalla(3, nullptr);
    Pasos(10); // clicks wait for the page's entrance
    CVentanaMenuPrincipal* principal = menu->GetVentanaPrincipal();
    auto llega = [&](CVentanaMenu* v) {
        Pasos(2);
        ASSERT_EQ(menu->GetVentanaActual(), v);
        while (menu->GetVentanaActual()->IsBloqueada())
            Pasos(1);
    };
    principal->GetBoton(CVentanaMenuPrincipal::OPCIONES)->Pulsar();
    auto* opciones = dynamic_cast<CVentanaOpciones*>(menu->GetVentanaOpciones(0));
    ASSERT_NE(opciones, nullptr);
    llega(opciones);
    // Each button opens its window, and Escape there comes back to the options.
    const CVentanaOpciones::Boton botones[] = {CVentanaOpciones::VIDEO, CVentanaOpciones::SONIDO,
                                               CVentanaOpciones::JUEGO, CVentanaOpciones::TECLAS};
    const int32_t ventanas[] = {1, 2, 3, 4};
    for (int32_t k = 0; k < 4; ++k) {
        opciones->GetBoton(botones[k])->Pulsar();
        llega(menu->GetVentanaOpciones(ventanas[k]));
        Tecla(27);
        llega(opciones);
    }
    Tecla(27);
    llega(principal);
    EXPECT_EQ(app.GetNumPantalla(), 3);
    EXPECT_FALSE(salir);

    principal->GetBoton(CVentanaMenuPrincipal::MULTIJUGADOR)->Pulsar();
    Pasos(2);
    EXPECT_EQ(menu->GetVentanaActual(), menu->GetVentana(IPantallaMenu::VM_CONEXION));
    EXPECT_TRUE(TrazaContiene("Vestibulo: ventana de conexion"));
    // Escape goes back to the main menu, once the page has come in.
    while (menu->GetVentanaActual()->IsBloqueada())
        Pasos(1);
    Tecla(27);
    Pasos(2);
    EXPECT_EQ(menu->GetVentanaActual(), static_cast<CVentanaMenu*>(principal));
}

// The main menu's game options: the second slider is the 3D scenarios' loading (no detail preset), saved
// as it changes; the performance test's button asks the main menu to come back on its options, and the
// application starts measuring.
TEST_F(MenuPrincipal, TheGameOptionsSetTheScenariosLoadingAndStartThePerformanceTest) {
    CConfiguracionJuego config;
    config.SetDefaults();
    config.m_cargaDinamicaEscenarios3D = 0;
    CConfiguracionJuego* antes = g_pConfiguracionJuego;
    g_pConfiguracionJuego = &config;
    struct Quita {
        CConfiguracionJuego* antes;
        ~Quita() { g_pConfiguracionJuego = antes; }
    } quita{antes};
    fs::create_directories(fs::path(carpeta) / "OUTPUT");
    // The window's background and the test button's ticked box are the demo's pictures.
    const char* grl = "DATA/ANIMS/GRL/DATA/MENUS/gameoptions.GRL";
    fs::create_directories((fs::path(carpeta) / grl).parent_path());
    fs::copy_file(fs::path(ZELMAR_DEMO_DIR) / grl, fs::path(carpeta) / grl);
    CFactoriaGRL factoria;
    factoria.Init();
    struct Cache {
        CFactoriaGRL* antes = g_pFactoriaGRL;
        explicit Cache(CFactoriaGRL* f) { g_pFactoriaGRL = f; }
        ~Cache() { g_pFactoriaGRL = antes; }
    } cache(&factoria);
    app.CambiaPantalla(3, nullptr);
    Pasos(10);
    menu->AbrirVentanaJuego(IPantallaMenu::VJ_JUEGO);
    Pasos(2);
    auto* juego = dynamic_cast<CVentanaOpcionesJuego*>(menu->GetVentanaOpciones(3));
    ASSERT_NE(juego, nullptr);
    ASSERT_EQ(menu->GetVentanaActual(), juego);
    while (juego->IsBloqueada())
        Pasos(1);
    CDeslizadorHorizontal* carga = juego->GetSelectorCarga();
    ASSERT_NE(carga, nullptr);
    EXPECT_EQ(carga->GetValor(), 0);
    carga->SetValor(1);
    juego->Notify(carga, CDeslizadorHorizontal::kCambio, 1);
    EXPECT_EQ(config.m_cargaDinamicaEscenarios3D, 1);
    EXPECT_TRUE(fs::exists(fs::path(carpeta) / "OUTPUT/ZELM3.CFG")) << "saved at once";
    ASSERT_NE(juego->GetBotonTest(), nullptr);
    EXPECT_EQ(menu->GetFondoVentana().GetNombre(), "gameoptions");
    EXPECT_TRUE(menu->GetFondoVentana().IsPuesto());
    const CBotonImagen* test = juego->GetBotonTest();
    ASSERT_TRUE(juego->GetDibujoTest().IsPuesto()) << "the ticked box";
    EXPECT_EQ(test->GetRect().x, 193);
    EXPECT_EQ(test->GetRect().y, 151);
    EXPECT_EQ(test->GetRect().ancho, 32) << "the button is the picture";
    EXPECT_EQ(std::u16string(test->GetTexto()), u"") << "no caption over the picture";
    EXPECT_NE(app.GetEstadoPrueba(), CLimitadorFotogramas::PRUEBA_MIDIENDO);
    juego->GetBotonTest()->Pulsar();
    EXPECT_TRUE(TrazaContiene("Opciones: prueba de rendimiento"));
    app.Step();
    EXPECT_EQ(app.GetEstadoPrueba(), CLimitadorFotogramas::PRUEBA_MIDIENDO);
}

} // namespace
