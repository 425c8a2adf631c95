// The in-game menu over the demo mission: Escape opens it and the world stops; a slot named in the save
// window is written with its preview; the load window lists it and brings the mission back to that
// tick, from the in-game menu and from the main menu alike; the options' volumes and detail; and the
// quick-save key and the failure window's quick load name the same file.
#include "Depuracion/Dialogos/CDialogoRolling.h"
#include "Depuracion/Dialogos/CListaDialogos.h"
#include "Depuracion/Dialogos/CVentanaDialogo.h"
#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/CPerfiles.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "Main/Aplicacion/CPantallaMenuJuego.h"
#include "Main/Aplicacion/CPantallaMenuPrincipal.h"
#include "Main/Aplicacion/PantallasAplicacion.h"
#include "Main/Entrada/CGrabadorEntrada.h"
#include "Main/Entrada/CMapeadorInput.h"
#include "Menus/Partidas/FilasPartida.h"
#include "Menus/Partidas/MiniaturaPartida.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CDeslizador.h"
#include "Menus/Ventanas/CVentanaCargarPartida.h"
#include "Menus/Ventanas/CVentanaConfTeclado.h"
#include "Menus/Ventanas/CVentanaMsgBox.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Menus/Ventanas/CVentanaGuardarPartida.h"
#include "Menus/Ventanas/CVentanaLista.h"
#include "Menus/Ventanas/CVentanaMenuJuego.h"
#include "Menus/Ventanas/CVentanaOpciones.h"
#include "Menus/Ventanas/CVentanaUnJugador.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Configuracion/CDatosInstalacion.h"
#include "utils/LittleEndian.h"

#include "EntornoMenuJuego.h"
#include "FotogramaPrueba.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class MenuJuego : public EntornoMenuJuego {};

TEST_F(MenuJuego, EscapeStopsTheWorldSavesByNameWithAPreviewAndLoadsItBack) {
    Pasos(10);
    ASSERT_EQ(g_pMision->GetTicks(), 10);
    AbreMenu();
    EXPECT_EQ(g_pMision->GetTicks(), 10) << "nothing of the mission advances under the menu";

    GuardaComo(u"Antes del puente");
    const fs::path fichero = fs::path(carpeta) / "OUTPUT" / "P0000000.SAV";
    ASSERT_TRUE(fs::exists(fichero));
    EXPECT_TRUE(TrazaContiene("partida OUTPUT\\P0000000.SAV grabada tras 10 ticks: ok"));
    EXPECT_EQ(partida.GetPerfil()->slots[0].nombre, u"Antes del puente");
    // The preview lies before the closing mission id, and the save window shows it at once.
    auto* guardar = Ventana<CVentanaGuardarPartida>(VJ::VJ_GUARDAR);
    EXPECT_TRUE(guardar->HasPreview());
    std::vector<uint16_t> leida(static_cast<size_t>(kPixelsMiniatura));
    EXPECT_TRUE(LoadMiniatura("OUTPUT\\P0000000.SAV", leida.data()));
    EXPECT_GE(fs::file_size(fichero), size_t(8 + kBytesMiniatura + 4));

    // Back in the game, play on, then load the named save from the load window.
    Tecla(27);
    Pasos(2);
    menu->VolverVentana();
    Pasos(kEntrada);
    Tecla(27);
    Pasos(2);
    ASSERT_EQ(app.GetNumPantalla(), 1);
    Pasos(15);
    ASSERT_GT(g_pMision->GetTicks(), 20);
    AbreMenu();
    menu->AbrirVentanaJuego(VJ::VJ_CARGAR);
    Pasos(kEntrada);
    auto* cargar = Ventana<CVentanaCargarPartida>(VJ::VJ_CARGAR);
    ASSERT_EQ(menu->GetVentanaActual(), cargar);
    const int32_t alcanzadas = cargar->GetNumAlcanzadas();
    ASSERT_GE(alcanzadas, 1) << "the demo mission the profile reached comes first";
    ASSERT_GT(cargar->GetLista()->GetNumItems(), alcanzadas);
    EXPECT_EQ(std::u16string(cargar->GetLista()->GetItem(alcanzadas)->GetTexto()), u"Antes del puente");
    cargar->GetLista()->SetSeleccionado(alcanzadas);
    cargar->Notify(cargar->GetLista(), NOTIFICA_CLIC_FILA, 0);
    EXPECT_TRUE(cargar->GetBoton(CVentanaCargarPartida::CARGAR)->m_bVisible);
    EXPECT_TRUE(cargar->GetBoton(CVentanaCargarPartida::BORRAR)->m_bVisible);
    EXPECT_TRUE(cargar->HasPreview());
    cargar->GetBoton(CVentanaCargarPartida::CARGAR)->Pulsar();
    Pasos(1);
    EXPECT_EQ(app.GetNumPantalla(), 1);
    EXPECT_TRUE(TrazaContiene("carga de la partida 'OUTPUT\\P0000000.SAV' tras 10 ticks: ok"));
}

TEST_F(MenuJuego, TheMainMenuLoadsASaveWithNoMissionRunningAndTheFailureWindowOpensTheLoadWindow) {
    Pasos(7);
    AbreMenu();
    GuardaComo(u"Siete");
    ASSERT_TRUE(fs::exists(fs::path(carpeta) / "OUTPUT" / "P0000000.SAV"));
    app.SalirDeMision(0);
    Pasos(kEntrada);
    ASSERT_EQ(app.GetNumPantalla(), 3);
    ASSERT_FALSE(app.IsMisionEnCurso());
    auto* principal = dynamic_cast<CPantallaMenuPrincipal*>(app.GetPantallaNum(3));
    principal->AbrirVentana(IPantallaMenu::VM_UN_JUGADOR);
    Pasos(kEntrada);
    dynamic_cast<CVentanaUnJugador*>(principal->GetVentanaActual())
        ->GetBoton(CVentanaUnJugador::CARGAR)
        ->Pulsar();
    Pasos(kEntrada);
    auto* cargar = dynamic_cast<CVentanaCargarPartida*>(principal->GetVentanaActual());
    ASSERT_NE(cargar, nullptr);
    const int32_t fila = cargar->GetNumAlcanzadas();
    cargar->GetLista()->SetSeleccionado(fila);
    cargar->Notify(cargar->GetLista(), NOTIFICA_CLIC_FILA, 0);
    cargar->GetBoton(CVentanaCargarPartida::CARGAR)->Pulsar();
    Pasos(1);
    ASSERT_TRUE(app.IsMisionEnCurso());
    EXPECT_EQ(app.GetNumPantalla(), 1);
    EXPECT_EQ(g_pMision->GetTicks(), 8) << "loaded at 7, then this frame's tick";

    // A damaged save leaves the main menu where it was, with its windows.
    app.SalirDeMision(0);
    Pasos(kEntrada);
    Escribe("OUTPUT/P0000000.SAV", std::string("SAVT\4\0\0\0\0\0\0\0", 12));
    app.PostCargaPartida("OUTPUT\\P0000000.SAV");
    Pasos(kEntrada);
    EXPECT_FALSE(app.IsMisionEnCurso());
    EXPECT_EQ(app.GetNumPantalla(), 3);
    EXPECT_NE(principal->GetVentanaActual(), nullptr);
}

// A save with its preview cut anywhere (in the game, in the preview, in the closing id) lists on with the
// others, shows no preview when too short for one, fails to load with the mission going on as it was,
// and the other save still loads.
TEST_F(MenuJuego, EveryCutOfASaveWithItsPreviewFailsCleanlyAndTheOtherSavesStillLoad) {
    PasaRotulo();
    Pasos(5);
    AbreMenu();
    const int32_t ticks = g_pMision->GetTicks();
    GuardaComo(u"Cortada");
    GuardaComo(u"Entera");
    const fs::path fichero = fs::path(carpeta) / "OUTPUT" / "P0000000.SAV";
    std::ifstream f(fichero, std::ios::binary);
    const std::vector<uint8_t> buena((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t tam = buena.size();
    ASSERT_GT(tam, size_t(kBytesMiniatura + 12));
    const size_t preview = tam - 4 - size_t(kBytesMiniatura);
    std::vector<size_t> cortes = {0, 1, 4, 8, 12, preview - 1, preview, preview + 1, tam - 5, tam - 4, tam - 1};
    for (size_t n = 16; n < preview; n += preview / 7)
        cortes.push_back(n);
    menu->AbrirVentanaJuego(VJ::VJ_CARGAR);
    Pasos(kEntrada);
    auto* cargar = Ventana<CVentanaCargarPartida>(VJ::VJ_CARGAR);
    ASSERT_EQ(menu->GetVentanaActual(), cargar);
    const int32_t fila = cargar->GetNumAlcanzadas();
    size_t intentos = 0;
    for (size_t n : cortes) {
        SCOPED_TRACE(n);
        Escribe("OUTPUT/P0000000.SAV", std::vector<uint8_t>(buena.begin(), buena.begin() + ptrdiff_t(n)));
        cargar->OnAbrir();
        ASSERT_GT(cargar->GetLista()->GetNumItems(), fila + 1);
        EXPECT_EQ(std::u16string(cargar->GetLista()->GetItem(fila)->GetTexto()), u"Cortada");
        EXPECT_EQ(std::u16string(cargar->GetLista()->GetItem(fila + 1)->GetTexto()), u"Entera");
        cargar->GetLista()->SetSeleccionado(fila);
        cargar->Notify(cargar->GetLista(), NOTIFICA_CLIC_FILA, 0);
        if (n < size_t(kBytesMiniatura + 4)) {
            EXPECT_FALSE(cargar->HasPreview());
        }
        if (cargar->GetBoton(CVentanaCargarPartida::CARGAR)->m_bVisible) {
            ++intentos;
            cargar->GetBoton(CVentanaCargarPartida::CARGAR)->Pulsar();
            Pasos(kEntrada);
        }
        ASSERT_TRUE(app.IsMisionEnCurso());
        EXPECT_EQ(g_pMision->GetTicks(), ticks) << "the mission stays as it was under the menu";
        if (app.GetNumPantalla() != 4) AbreMenu();
        if (menu->GetVentanaActual() != cargar) {
            menu->AbrirVentanaJuego(VJ::VJ_CARGAR);
            Pasos(kEntrada);
        }
    }
    EXPECT_EQ(intentos, cortes.size()) << "every cut file was offered and tried";
    cargar->OnAbrir();
    cargar->GetLista()->SetSeleccionado(fila + 1);
    cargar->Notify(cargar->GetLista(), NOTIFICA_CLIC_FILA, 0);
    EXPECT_TRUE(cargar->HasPreview());
    cargar->GetBoton(CVentanaCargarPartida::CARGAR)->Pulsar();
    Pasos(1);
    EXPECT_EQ(app.GetNumPantalla(), 1);
    const std::string cargada = "carga de la partida 'OUTPUT\\P0000001.SAV' tras " + std::to_string(ticks) + " ticks: ok";
    EXPECT_TRUE(TrazaContiene(cargada.c_str()));
}

TEST_F(MenuJuego, TheQuickSaveKeyWritesTheFileTheFailureWindowsQuickLoadReads) {
    Pasos(4);
    Tecla(119); // F8
    Pasos(1);
    char rapida[260];
    partida.GetFicheroQuickSave(rapida, sizeof(rapida));
    EXPECT_STREQ(rapida, "OUTPUT\\QS0000.SAV");
    EXPECT_TRUE(partida.ExisteQuickSave());
    EXPECT_FALSE(fs::exists(fs::path(carpeta) / "QS.SAV"));
    // The quick save carries no preview: its last bytes before the id are the game's own.
    Pasos(6);
    Tecla(120); // F9
    Pasos(1);
    EXPECT_TRUE(TrazaContiene("carga de la partida 'OUTPUT\\QS0000.SAV' tras 4 ticks: ok"));
}

// While recording, the quick save keeps the game beside the recording so far, and the quick load goes
// on from both: the mission back at that tick, the recording still taking the input.
TEST_F(MenuJuego, AQuickSaveWhileRecordingKeepsTheRecordingWithTheGameAndTheQuickLoadGoesOnFromBoth) {
    CGrabadorEntrada grabador;
    gestorEventos.SetGrabador(&grabador);
    struct Suelta {
        CGestorEventosEntrada& ge;
        ~Suelta() {
            ge.StopGrabacion();
            ge.SetGrabador(nullptr);
        }
    } suelta{gestorEventos};
    const std::string rol = (fs::path(carpeta) / "OUTPUT" / "PRUEBA.ROL").string();
    app.StartMisionGrabando(0, rol.c_str(), 0, 0);
    ASSERT_TRUE(app.IsMisionEnCurso());
    ASSERT_EQ(gestorEventos.GetModo(), CGestorEventosEntrada::MODO_GRABACION);
    PasaRotulo();
    Pasos(6);
    Tecla(119); // F8
    Pasos(1);
    const int32_t ticks = g_pMision->GetTicks();
    const std::string grabada = "grabacion rapida de la grabacion tras " + std::to_string(ticks) + " ticks: ok";
    EXPECT_TRUE(TrazaContiene(grabada.c_str()));
    EXPECT_TRUE(fs::exists(fs::path(carpeta) / "QLOADROL.SAV"));
    EXPECT_TRUE(fs::exists(fs::path(carpeta) / "OUTPUT" / "QLOAD.ROL"));
    EXPECT_TRUE(fs::exists(fs::path(carpeta) / "OUTPUT" / "ROLSTAT.DAT"));
    EXPECT_FALSE(partida.ExisteQuickSave()) << "the profile's own quick save is not written while recording";

    Pasos(8);
    ASSERT_GT(g_pMision->GetTicks(), ticks);
    Tecla(120); // F9: the profile has no quick save, the recording has its own
    Pasos(1);
    const std::string cargada = "carga de la partida 'QLOADROL.SAV' tras " + std::to_string(ticks) + " ticks: ok";
    EXPECT_TRUE(TrazaContiene(cargada.c_str()));
    EXPECT_EQ(gestorEventos.GetModo(), CGestorEventosEntrada::MODO_GRABACION);
    EXPECT_EQ(app.GetNumPantalla(), 1);
}

// The recording dialog's "Continuar Grabando Quick Rolling": after the recorder was stopped, the button
// leaves the dialog open and the application's next step brings the recording back from its checkpoint
// and the game from the save beside it, and goes on recording from there.
TEST_F(MenuJuego, TheRecordingDialogContinuesTheRecordingFromItsQuickSave) {
    CGrabadorEntrada grabador;
    gestorEventos.SetGrabador(&grabador);
    CListaDialogos dialogos;
    g_pListaDialogos = &dialogos;
    struct Suelta {
        CGestorEventosEntrada& ge;
        CListaDialogos& dialogos;
        ~Suelta() {
            dialogos.Free();
            g_pListaDialogos = nullptr;
            ge.StopGrabacion();
            ge.SetGrabador(nullptr);
        }
    } suelta{gestorEventos, dialogos};
    const std::string rol = (fs::path(carpeta) / "OUTPUT" / "PRUEBA.ROL").string();
    app.StartMisionGrabando(0, rol.c_str(), 0, 0);
    ASSERT_EQ(gestorEventos.GetModo(), CGestorEventosEntrada::MODO_GRABACION);
    PasaRotulo();
    Pasos(6);
    Tecla(119); // F8: the recording's checkpoint and its game
    Pasos(1);
    const int32_t ticks = g_pMision->GetTicks();
    const auto tam = [](const fs::path& f) { return fs::exists(f) ? fs::file_size(f) : uintmax_t(0); };
    const uintmax_t copia = tam(fs::path(carpeta) / "OUTPUT" / "QLOAD.ROL");
    ASSERT_GT(copia, 0u);
    Pasos(8);
    gestorEventos.StopGrabacion();
    ASSERT_EQ(gestorEventos.GetModo(), CGestorEventosEntrada::MODO_DIRECTO);
    ASSERT_GT(g_pMision->GetTicks(), ticks);

    CDialogoDebug* d = AbreDialogoRolling(true);
    ASSERT_NE(d, nullptr);
    d->Procedimiento(dlg::WM_COMMAND, dlg::ParamComando(1106, dlg::BN_CLICKED), 0);
    d->Procedimiento(dlg::WM_COMMAND, dlg::ParamComando(1106, dlg::BN_CLICKED), 0);
    EXPECT_EQ(dialogos.GetNumCerrados(), 0) << "the dialog stays open";
    Pasos(1);
    const std::string cargada = "carga de la partida 'QLOADROL.SAV' tras " + std::to_string(ticks) + " ticks: ok";
    EXPECT_TRUE(TrazaContiene(cargada.c_str()));
    EXPECT_EQ(gestorEventos.GetModo(), CGestorEventosEntrada::MODO_GRABACION);
    EXPECT_EQ(app.GetNumPantalla(), 1);
    // Two presses before the step are one: the game was loaded once.
    EXPECT_EQ(std::count_if(trazas.begin(), trazas.end(),
                            [&](const std::string& t) { return t.find(cargada) != std::string::npos; }),
              1);
    // The recording goes on from its checkpoint: the copy back in place, then what comes after it.
    EXPECT_EQ(tam(rol), copia);
    const int32_t despues = g_pMision->GetTicks();
    for (int i = 0; i < 6; ++i) {
        gestorEventos.Update(); // the input's frame, as the main loop takes it before the step
        Pasos(1);
    }
    EXPECT_GT(g_pMision->GetTicks(), despues);
    gestorEventos.StopGrabacion();
    EXPECT_GT(tam(rol), copia);
}

TEST_F(MenuJuego, TheInGameMenuAsksBeforeLeavingAndEscapeReturnsToTheGame) {
    AbreMenu();
    auto* ming = Ventana<CVentanaMenuJuego>(VJ::VJ_MENU);
    ming->GetBoton(CVentanaMenuJuego::SALIR)->Pulsar();
    ASSERT_TRUE(ming->IsConfirmando());
    Pasos(1);
    EXPECT_FALSE(ming->IsHijo(ming->GetBoton(CVentanaMenuJuego::SALIR))) << "the asking button is taken away";
    EXPECT_EQ(ming->GetFocoHijo(), ming->GetBoton(CVentanaMenuJuego::NO));
    Tecla(38); // up and down are not the question's
    EXPECT_EQ(ming->GetFocoHijo(), ming->GetBoton(CVentanaMenuJuego::NO));
    Tecla(27); // ends the question, the menu stays
    EXPECT_FALSE(ming->IsConfirmando());
    EXPECT_TRUE(ming->IsHijo(ming->GetBoton(CVentanaMenuJuego::SALIR)));
    EXPECT_EQ(app.GetNumPantalla(), 4);
    Tecla(27);
    Pasos(1);
    EXPECT_EQ(app.GetNumPantalla(), 1);

    AbreMenu();
    ming->GetBoton(CVentanaMenuJuego::SALIR)->Pulsar();
    Pasos(1);
    ming->GetBoton(CVentanaMenuJuego::SI)->Pulsar();
    Pasos(2);
    EXPECT_EQ(app.GetNumPantalla(), 3);
    EXPECT_FALSE(app.IsMisionEnCurso());
}

TEST_F(MenuJuego, TheSoundOptionsKeepTheirVolumesWithinBoundsAndTheTooltipsFollowTheirSlider) {
    AbreMenu();
    menu->AbrirVentanaJuego(VJ::VJ_SONIDO);
    config.m_volAllied = 0.7f;
    config.m_volGeneral = 0.0f;
    Pasos(kEntrada);
    auto* sonido = Ventana<CVentanaOpcionesSonido>(VJ::VJ_SONIDO);
    ASSERT_EQ(menu->GetVentanaActual(), sonido);
    EXPECT_EQ(sonido->GetVolumen(CVentanaOpcionesSonido::VOCES), 69) << "0.7 opens as 69 %";
    Tecla(37); // the general volume at 0 stays there
    EXPECT_EQ(sonido->GetVolumen(CVentanaOpcionesSonido::GENERAL), 0);
    Tecla(39);
    EXPECT_EQ(sonido->GetVolumen(CVentanaOpcionesSonido::GENERAL), 1);
    EXPECT_FLOAT_EQ(config.m_volGeneral, 0.01f);
    // A drag 300 pixels to the right from 80 stops at 100.
    config.m_volMusicaJuego = 0.8f;
    sonido->OnAbrir();
    Evento(EV_RATON_MOVER, 400, 300);
    sonido->Notify(sonido->GetEtiqueta(CVentanaOpcionesSonido::MUSICA), NOTIFICA_CLIC, 0);
    ASSERT_TRUE(sonido->IsArrastrando());
    Evento(EV_RATON_MOVER, 700, 300);
    EXPECT_EQ(sonido->GetVolumen(CVentanaOpcionesSonido::MUSICA), 100);
    Evento(EV_BOTON1_ARRIBA, 700, 300);
    EXPECT_FALSE(sonido->IsArrastrando());
    EXPECT_FLOAT_EQ(config.m_volMusicaJuego, 1.0f);

    CFactoriaGRL factoria;
    factoria.Init();
    struct Cache {
        CFactoriaGRL* antes = g_pFactoriaGRL;
        explicit Cache(CFactoriaGRL* f) { g_pFactoriaGRL = f; }
        ~Cache() { g_pFactoriaGRL = antes; }
    } cache(&factoria);
    menu->AbrirVentanaJuego(VJ::VJ_JUEGO);
    config.m_nivel = 0;
    Pasos(kEntrada);
    auto* juego = Ventana<CVentanaOpcionesJuego>(VJ::VJ_JUEGO);
    ASSERT_EQ(menu->GetVentanaActual(), juego);
    EXPECT_EQ(menu->GetFondoVentana().GetNombre(), "gameoptionsingame") << "the in-game menus' own background";
    EXPECT_EQ(juego->GetBotonTest(), nullptr);
    EXPECT_EQ(juego->GetSelectorCarga(), nullptr) << "the in-game menus offer the tooltips alone";
    CDeslizadorHorizontal* ayudas = juego->GetSelectorAyudas();
    const CRectangulo r = ayudas->GetRect();
    EXPECT_EQ(r.x, 342);
    EXPECT_EQ(r.y, 249);
    config.m_bTooltip = 1;
    Evento(EV_BOTON1_ABAJO, r.x + r.ancho - 2, r.y + r.alto / 2); // right of the thumb: one step up
    EXPECT_EQ(ayudas->GetValor(), 1);
    EXPECT_EQ(config.m_bTooltip, 0);
    EXPECT_EQ(config.m_nivel, 0) << "no detail slider under the click";
    // Back to the options: the background goes with the window.
    Tecla(27);
    Pasos(kEntrada);
    EXPECT_FALSE(menu->GetFondoVentana().IsPuesto());
}

TEST_F(MenuJuego, TheManualIgnoresEscapeForItsFirstFiveFramesAndThePauseHoldsTheWorldUntilAKey) {
    // The title card takes every key while it shows.
    PasaRotulo();
    Tecla(112); // F1
    Pasos(1);
    ASSERT_EQ(app.GetNumPantalla(), 14);
    const int32_t ticks = g_pMision->GetTicks();
    Tecla(27);
    Pasos(1);
    EXPECT_EQ(app.GetNumPantalla(), 14) << "too soon after opening";
    Pasos(5);
    EXPECT_EQ(g_pMision->GetTicks(), ticks);
    Tecla(27);
    Pasos(1);
    EXPECT_EQ(app.GetNumPantalla(), 1);

    Tecla(19); // Pause
    Pasos(3);
    ASSERT_EQ(app.GetNumPantalla(), 13);
    const int32_t enPausa = g_pMision->GetTicks();
    Pasos(5);
    EXPECT_EQ(g_pMision->GetTicks(), enPausa);
    Tecla(' ');
    Pasos(1);
    EXPECT_EQ(app.GetNumPantalla(), 1);
}

// The pause shows its mark over the frozen game; the Pause key only ends it, any other key ends it and
// does its own work in the game (the crouch key crouches the selected soldier).
TEST_F(MenuJuego, ThePauseShowsItsMarkAndTheKeyThatEndsItIsNotLost) {
    PasaRotulo();
    Tecla('1');
    Pasos(2);
    Tecla(19);
    Pasos(2);
    ASSERT_EQ(app.GetNumPantalla(), 13);
    {
        struct Fuente {
            CFuente* antes = g_pFuentes[FUENTE_MENU];
            std::unique_ptr<CFuente> f{CFuente::Create("DATA\\FONTS\\Menu.fnc")};
            Fuente() { g_pFuentes[FUENTE_MENU] = f.get(); }
            ~Fuente() { g_pFuentes[FUENTE_MENU] = antes; }
        } fuente;
        ASSERT_NE(fuente.f, nullptr);
        CFotogramaPrueba fotograma;
        ASSERT_TRUE(fotograma.IsCreado());
        // The frozen game's frame with a band and the pause text across the middle.
        const std::vector<uint16_t> pausa = fotograma.Dibuja([&] { app.GetPantalla()->Draw(&fotograma.superficie); });
        const std::vector<uint16_t> juego =
            fotograma.Dibuja([&] { app.GetPantallaNum(1)->Draw(&fotograma.superficie); });
        int32_t distintos = 0;
        for (size_t i = 270 * 800; i < 330 * 800; ++i)
            if (pausa[i] != juego[i]) ++distintos;
        EXPECT_GT(distintos, 500) << "the band and the text over the middle";
    }
    Tecla(19);
    Pasos(2);
    EXPECT_EQ(app.GetNumPantalla(), 1);
    Pasos(2);
    EXPECT_EQ(app.GetNumPantalla(), 1) << "the Pause key that ends it does not pause again";

    const std::string agacha = std::string("Interfaz: orden ") + CVerboOrden::GetNombre(V_AGACHATE) + " a SOLDADO_1";
    Tecla(19);
    Pasos(2);
    ASSERT_EQ(app.GetNumPantalla(), 13);
    trazas.clear();
    Tecla('C');
    Pasos(2);
    EXPECT_EQ(app.GetNumPantalla(), 1);
    EXPECT_TRUE(TrazaContiene(agacha.c_str())) << "the key that ended the pause crouched the soldier";
}

// The pause takes the game's frame once and shows it still under its mark: a view that moves under the
// pause changes nothing on screen, on a display device and on the software surface alike; the next pause
// takes the frame anew.
TEST_F(MenuJuego, ThePauseShowsTheFrameTakenWhenItBeganWhateverTheMissionDrawsAfter) {
    PasaRotulo();
    auto* visor = dynamic_cast<CVisorMundo*>(g_pMision->GetVisor());
    ASSERT_NE(visor, nullptr);
    CVentanaMundo* vista = visor->GetVistaActiva();
    ASSERT_NE(vista, nullptr);
    // Closer in, or back out where the view is as close as it goes: the whole picture changes.
    auto Mueve = [&] {
        float centro[3];
        vista->GetCentro(centro);
        const float antes = vista->GetZoom();
        for (float factor : {1.3f, 1.0f / 1.3f})
            if (vista->GetZoom() == antes)
                vista->CenterPunto(vista->GetEscenario(), centro, vista->GetIndiceCamara(), antes * factor);
        return vista->GetZoom() != antes;
    };
    auto Distintos = [](const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
        int32_t n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            n += a[i] != b[i];
        return n;
    };
    // The software surface's own pixels, row after row.
    auto Pixeles = [&](CBufferPixels& b) {
        std::vector<uint16_t> r;
        CDescriptorBuffer* d = nullptr;
        if (b.Lock(&d) != 0 || !d) return r;
        for (int32_t y = 0; y < d->alto; ++y)
            for (int32_t x = 0; x < d->ancho; ++x)
                r.push_back(reinterpret_cast<const uint16_t*>(d->bits + size_t(y) * size_t(d->pitch))[x]);
        b.Unlock(&d);
        return r;
    };
    // The device last: what the mission's models keep of a device does not outlive it.
    for (bool dispositivo : {false, true}) {
        SCOPED_TRACE(dispositivo ? "device" : "surface");
        std::unique_ptr<CFotogramaPrueba> fotograma;
        const bool aceleracion = CSuperficieDibujo::IsAceleracion2D();
        CDispositivoD3D* const antes = g_pDispositivoD3D;
        if (dispositivo) {
            fotograma = std::make_unique<CFotogramaPrueba>();
            ASSERT_TRUE(fotograma->IsCreado());
        } else {
            // No device (not one an earlier test left behind): every picture on the surface's own pixels.
            g_pDispositivoD3D = nullptr;
            CSuperficieDibujo::SetAceleracion2D(false);
        }
        // One frame of the current screen, through the device or on the surface.
        auto Fotograma = [&](int pantalla) {
            CPantalla* p = app.GetPantallaNum(pantalla);
            if (fotograma) return fotograma->Dibuja([&] { p->Draw(&fotograma->superficie); });
            p->Draw(&superficie);
            return Pixeles(buffer);
        };
        Tecla(19);
        app.Step();
        ASSERT_EQ(app.GetNumPantalla(), 13);
        const std::vector<uint16_t> tomada = Fotograma(13);
        ASSERT_TRUE(Mueve());
        const std::vector<uint16_t> despues = Fotograma(13);
        EXPECT_EQ(Distintos(tomada, despues), 0) << "the taken frame, not the moved view";
        EXPECT_GT(Distintos(despues, Fotograma(1)), 100) << "the view did move under the pause";
        Tecla(19);
        app.Step();
        ASSERT_EQ(app.GetNumPantalla(), 1);
        Tecla(19);
        app.Step();
        ASSERT_EQ(app.GetNumPantalla(), 13);
        const std::vector<uint16_t> otra = Fotograma(13);
        EXPECT_GT(Distintos(otra, tomada), 100) << "a new pause takes the frame as it is now";
        Tecla(19);
        app.Step();
        CSuperficieDibujo::SetAceleracion2D(aceleracion);
        if (!dispositivo) g_pDispositivoD3D = antes;
        ASSERT_EQ(app.GetNumPantalla(), 1);
    }
}

} // namespace

// The key window of the in-game options: a letter another group has is swapped only on yes, a key that
// is no letter or the letter of an action the window does not list brings a notice; closing writes the
// player's file and has the mapper read it, and back in the mission the new letter crouches the
// selected soldier while the old one does nothing.
TEST_F(MenuJuego, AKeyRemappedInTheKeyWindowWorksBackInTheMission) {
    // The buttons' pictures come through the picture cache; the mission's title card takes the keys
    // until it ends.
    CFactoriaGRL factoria;
    factoria.Init();
    struct Cache {
        CFactoriaGRL* antes = g_pFactoriaGRL;
        explicit Cache(CFactoriaGRL* f) { g_pFactoriaGRL = f; }
        ~Cache() { g_pFactoriaGRL = antes; }
    } cache(&factoria);
    PasaRotulo();
    AbreMenu();
    menu->AbrirVentanaJuego(VJ::VJ_OPCIONES);
    Pasos(kEntrada);
    Ventana<CVentanaOpciones>(VJ::VJ_OPCIONES)->GetBoton(CVentanaOpciones::TECLAS)->Pulsar();
    Pasos(kEntrada);
    auto* teclas = Ventana<CVentanaConfTeclado>(VJ::VJ_TECLAS);
    ASSERT_EQ(menu->GetVentanaActual(), teclas);
    const CCatalogoTeclas& cat = teclas->GetCatalogo();
    auto grupo = [&](const char* accion) {
        for (const EntradaTecla& e : cat.GetEntradas())
            if (e.accion == accion) return e.grupo;
        return -1;
    };
    const int32_t agachar = grupo("BOTON_AGACHARSE"), pistola = grupo("BOTON_PISTOLA");
    ASSERT_GE(agachar, 0);
    ASSERT_GE(pistola, 0);
    ASSERT_EQ(cat.GetLetraGrupo(agachar), 'C');
    ASSERT_EQ(cat.GetLetraGrupo(pistola), 'P');
    EXPECT_EQ(teclas->GetFilas().size(), 5u) << "every demo group has a shown button";
    CVentanaMsgBox* caja = nullptr;
    auto pide = [&](int32_t g, int32_t tecla) {
        teclas->EligeGrupo(g);
        caja = teclas->GetMsgBox();
        ASSERT_NE(caja, nullptr);
        ASSERT_TRUE(caja->IsMostrada());
        Tecla(tecla);
    };
    struct Caso {
        int32_t grupo, tecla;
        std::vector<int32_t> respuesta; // keys for the box that follows, if any
        char agachar, pistola;
    } casos[] = {
        {agachar, 'P', {13}, 'C', 'P'},     // taken: the question starts on no
        {agachar, '7', {13}, 'C', 'P'},     // no letter: a notice
        {agachar, 'C', {}, 'C', 'P'},       // its own letter: nothing
        {agachar, 'P', {37, 13}, 'P', 'C'}, // yes swaps the two letters
        {agachar, 'Y', {13}, 'P', 'C'},     // the climb key, which the window does not list: refused
        {agachar, 'J', {13}, 'P', 'C'},     // the drop key: refused
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecla);
        pide(c.grupo, c.tecla);
        for (int32_t t : c.respuesta) {
            EXPECT_TRUE(caja->IsMostrada());
            Tecla(t);
        }
        EXPECT_FALSE(caja->IsMostrada());
        EXPECT_EQ(cat.GetLetraGrupo(agachar), c.agachar);
        EXPECT_EQ(cat.GetLetraGrupo(pistola), c.pistola);
        EXPECT_EQ(teclas->GetGrupoElegido(), -1);
    }
    Tecla(27);
    Pasos(kEntrada);
    EXPECT_EQ(menu->GetVentanaActual(), menu->GetVentana(VJ::VJ_OPCIONES));
    EXPECT_TRUE(TrazaContiene("Teclas: OUTPUT\\MAPEADOINPUT.MSB escrito"));
    EXPECT_TRUE(CMapeadorInput::IsMapeadoSano(CMapeadorInput::kFicheroUsuario));
    EXPECT_TRUE(TrazaContiene("Teclas: la tecla Y es de BOTON_TREPAR"));
    const CMapeadorInput* mapeador = app.GetMapeador();
    ASSERT_NE(mapeador, nullptr);
    for (int32_t tecla : {'Y', 'J'})
        EXPECT_FALSE(mapeador->IsTeclaDeAccion(tecla, FindAccion("BOTON_AGACHARSE"))) << char(tecla);
    EXPECT_TRUE(mapeador->IsTeclaDeAccion('Y', FindAccion("BOTON_TREPAR")));
    EXPECT_TRUE(mapeador->IsTeclaDeAccion('P', FindAccion("BOTON_AGACHARSE")));

    menu->VolverAlJuego();
    Pasos(kEntrada);
    ASSERT_EQ(app.GetNumPantalla(), 1);
    Tecla('1');
    Pasos(2);
    const std::string agacha = std::string("Interfaz: orden ") + CVerboOrden::GetNombre(V_AGACHATE) + " a SOLDADO_1";
    trazas.clear();
    Tecla('C');
    Pasos(2);
    EXPECT_FALSE(TrazaContiene(agacha.c_str()));
    Tecla('P');
    Pasos(2);
    EXPECT_TRUE(TrazaContiene(agacha.c_str()));
}
