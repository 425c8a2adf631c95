// The modeless debug dialogs: their list sees input first and deletes ended dialogs after the step;
// the rolling-demo dialogs list recordings and missions from disk and post a playback or a recording.
#include "Depuracion/Dialogos/CControlDialogo.h"
#include "Depuracion/Dialogos/CDialogoRolling.h"
#include "Depuracion/Dialogos/CListaDialogos.h"
#include "Depuracion/Dialogos/CVentanaDialogo.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/IAplicacionMision.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A dialog that says when it goes, and can refuse OK.
class DialogoPrueba : public CDialogoDebug {
public:
    // The flag belongs to the test and must outlive the dialog; null means that nobody watches the
    // deletion. The other argument is the answer given to every OK.
    explicit DialogoPrueba(bool* borrado, bool valido = true) : m_borrado(borrado), m_valido(valido) {}
    ~DialogoPrueba() override {
        if (m_borrado) *m_borrado = true;
    }
    bool Valida() override { return m_valido; }
    void OnEnd() override { ++finales; }
    // Keeps the control's id, the low 16 bits of p1, beside the notification code, so a click on
    // 1105 is stored as {1105, BN_CLICKED}.
    int32_t OnCommand(int32_t codigo, uintptr_t p1, V_Ventana*) override {
        comandos.push_back({int32_t(p1 & 0xFFFF), codigo});
        return 0;
    }
    int32_t finales = 0;
    std::vector<std::pair<int32_t, int32_t>> comandos;

private:
    bool* m_borrado;
    bool m_valido;
};

// The value is a key code, such as 13 for Enter or 27 for Escape, but the character itself when
// the event is EV_CARACTER.
CEventoEntrada Tecla(int32_t tecla, int32_t codigo = EV_TECLA_ABAJO) {
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = tecla;
    return e;
}

// Mouse events share the key events' fields: x travels in teclaX and y in repeticionY.
CEventoEntrada Raton(int32_t codigo, int32_t x, int32_t y) {
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = x;
    e.repeticionY = y;
    return e;
}

// What the dialogs ask the application for.
struct AplicacionPeticiones : IAplicacionMision {
    bool IsPartidaRed() const override { return false; }
    bool ConsumeTurnoEspera() override { return true; }
    void SetCursorDibujado(bool) override {}
    void PostPeticionMision(int32_t, bool, bool) override {}
    void PostMisionRed(int32_t) override {}
    // The two flags are written as digits with no space between them, so mission 7 with flags 0
    // and 1 ends up as "7 OUTPUT\MIA.ROL 01".
    void PostMisionGrabando(int32_t m, const char* f, uint8_t a, uint8_t b) override {
        grabaciones.push_back(std::to_string(m) + " " + f + " " + std::to_string(a) + std::to_string(b));
    }
    // File, capture folder and then five flags run together: "01111" means that only the first one
    // is 0.
    void PostReproduccion(const char* f, const char* c, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4,
                          uint8_t b5) override {
        reproducciones.push_back(std::string(f) + " " + c + " " + std::to_string(b1) + std::to_string(b2) +
                                 std::to_string(b3) + std::to_string(b4) + std::to_string(b5));
    }
    void PostCargaPartida(const char*) override {}
    void PostGrabaPartida(const char*) override {}
    void SetPeticionCargaRapida() override { ++continuaciones; }
    std::vector<std::string> grabaciones, reproducciones;
    int32_t continuaciones = 0;
};

// The tests create dialogs with new and never delete them: a dialog gets into the list through
// g_pListaDialogos, and the list deletes it once it has ended. A pointer to an ended dialog must
// not be used after lista.Update().
class DialogosDebug : public ::testing::Test {
protected:
    void SetUp() override { g_pListaDialogos = &lista; }
    void TearDown() override {
        // Emptied while the global still points at the list, so anything that looks for it during
        // Free finds it.
        lista.Free();
        g_pListaDialogos = nullptr;
    }
    // Presses a control of the dialog with the mouse.
    void Pulsa(CDialogoDebug& d, int32_t id) {
        // The control must exist, as its pointer is used unchecked. The reference stays good even
        // if the click ends the dialog, since deletion waits for Update.
        const CRectangulo& r = d.GetControl(id)->GetRect();
        // The move comes first and must be handed on to the game, while the press and the release
        // are consumed. A failed assertion here leaves only this helper, not the test that called
        // it.
        ASSERT_FALSE(lista.IsDialogMessage(Raton(EV_RATON_MOVER, r.x + 2, r.y + 2)));
        EXPECT_TRUE(lista.IsDialogMessage(Raton(EV_BOTON1_ABAJO, r.x + 2, r.y + 2)));
        EXPECT_TRUE(lista.IsDialogMessage(Raton(EV_BOTON1_ARRIBA, r.x + 2, r.y + 2)));
    }
    CListaDialogos lista;
};

TEST_F(DialogosDebug, OkAndCancelEndTheDialogWhichGoesAtTheNextUpdate) {
    EXPECT_FALSE(lista.IsDialogMessage(Tecla(27))) << "no dialog: the game gets every event";
    // Enter first, then Escape, on the same list, so the second round also shows that the list
    // works again after a deletion.
    for (const int32_t tecla : {13, 27}) {
        bool borrado = false;
        auto* d = new DialogoPrueba(&borrado);
        ASSERT_EQ(d->Create("D_ROLLING", nullptr, true), 0);
        d->SetNombre("PRUEBA");
        // Set as PRUEBA and looked up as prueba: names are compared without regard to case.
        EXPECT_EQ(lista.FindDialogo("prueba"), d);
        // Enter presses the default button, which is a command of the dialog's own; Escape cancels.
        EXPECT_TRUE(lista.IsDialogMessage(Tecla(tecla)));
        // Enter only delivers the click on 1105 to OnCommand, which here ends nothing, so the test
        // sends the OK itself. Escape needs no such help, and both ways must meet the same
        // expectations below.
        if (tecla == 13) {
            ASSERT_EQ(d->comandos.size(), 1u);
            EXPECT_EQ(d->comandos[0], std::make_pair(1105, int32_t(dlg::BN_CLICKED)));
            d->Procedimiento(dlg::WM_COMMAND, dlg::ParamComando(dlg::IDOK, 0), 0);
        }
        EXPECT_EQ(d->finales, 1);
        EXPECT_EQ(d->GetResultado(), 0);
        // An ended dialog is hidden at once but its window still exists until the update.
        EXPECT_FALSE(d->GetVentana()->IsVisible());
        EXPECT_FALSE(borrado) << "deleted only after the frame's step";
        EXPECT_EQ(lista.GetNumCerrados(), 1);
        lista.Update();
        EXPECT_TRUE(borrado);
        EXPECT_EQ(lista.GetNumAbiertos(), 0);
        EXPECT_EQ(lista.FindDialogo("PRUEBA"), nullptr);
    }
}

TEST_F(DialogosDebug, ARefusedOkKeepsTheDialogAndInputOutsideReachesTheGame) {
    bool borrado = false;
    auto* d = new DialogoPrueba(&borrado, false);
    ASSERT_EQ(d->Create("D_ROLLINGREC", nullptr, true), 0);
    // The command returns 1 although Valida refused, so the return value does not tell whether the
    // dialog ended; the update and the untouched OnEnd count below do.
    EXPECT_EQ(d->Procedimiento(dlg::WM_COMMAND, dlg::ParamComando(dlg::IDOK, 0), 0), 1);
    lista.Update();
    EXPECT_FALSE(borrado);
    EXPECT_EQ(d->finales, 0);
    // A copy of the rectangle, from which points inside and outside the window are worked out.
    const CRectangulo r = d->GetVentana()->GetRect();
    // Moves always reach the game (it draws the cursor); a click outside gives it the keyboard back.
    EXPECT_FALSE(lista.IsDialogMessage(Raton(EV_RATON_MOVER, r.x + 5, r.y + 5)));
    EXPECT_TRUE(lista.IsDialogMessage(Raton(EV_BOTON1_ABAJO, r.x + 5, r.y + 5)));
    EXPECT_FALSE(lista.IsDialogMessage(Raton(EV_BOTON1_ABAJO, r.x + r.ancho + 5, r.y)));
    EXPECT_FALSE(lista.IsDialogMessage(Tecla('A')));
    // The close box cancels.
    EXPECT_TRUE(lista.IsDialogMessage(Raton(EV_BOTON1_ABAJO, r.x + r.ancho - 5, r.y + 5)));
    // This dialog's Valida still answers false, so cancelling does not depend on it.
    lista.Update();
    EXPECT_TRUE(borrado);
}

TEST_F(DialogosDebug, AnUnknownDescriptionLeavesAWindowlessDialogNeverFoundByName) {
    auto* d = new DialogoPrueba(nullptr);
    // Create reports the failure with 1, yet the dialog stays in the list and counts as open. With
    // no name set it answers to DESCONOCIDO.
    EXPECT_EQ(d->Create("D_NINGUNO", nullptr, true), 1);
    EXPECT_FALSE(d->IsCreado());
    EXPECT_EQ(d->GetVentana(), nullptr);
    EXPECT_EQ(lista.GetNumAbiertos(), 1);
    EXPECT_EQ(lista.FindDialogo("DESCONOCIDO"), d);
    EXPECT_EQ(lista.FindDialogo("LISTAROLLING"), nullptr);
    // Without a window it takes no keys, so even Enter goes on to the game.
    EXPECT_FALSE(lista.IsDialogMessage(Tecla(13)));
}

TEST_F(DialogosDebug, ADialogIsCentredAndKeptOnASmallScreen) {
    // The second screen is there for the lower limit: a window 400 wide on a screen of 320 would
    // be centred at -40, and is held at 0 instead.
    const struct { int32_t ancho, alto; } pantallas[] = {{1024, 768}, {320, 200}};
    for (const auto& p : pantallas) {
        // Set before Create, so that the new dialog is placed for this screen.
        lista.SetEscritorio(p.ancho, p.alto);
        auto* d = new DialogoPrueba(nullptr);
        ASSERT_EQ(d->Create("D_ROLLING", nullptr, true), 0);
        const CRectangulo& r = d->GetVentana()->GetRect();
        EXPECT_EQ(r.x, std::max(0, (p.ancho - r.ancho) / 2));
        EXPECT_EQ(r.y, std::max(0, (p.alto - r.alto) / 2));
        // The controls moved with it.
        EXPECT_GE(d->GetControl(1257)->GetRect().x, r.x);
        // Close and Update clear the list before the next screen size is tried.
        d->Close(0);
        lista.Update();
    }
}

class DialogosRolling : public DialogosDebug {
protected:
    void SetUp() override {
        DialogosDebug::SetUp();
        // The dialogs look for their files by relative paths, so the test moves the whole process
        // into its own folder and has to remember where it was.
        m_previa = fs::current_path();
        // The process id keeps test programs running at the same time out of each other's folders.
        m_raiz = fs::temp_directory_path() / ("dialogos-" + std::to_string(getpid()));
        // A folder whose name ends like a recording's, which the list of recordings must leave
        // out.
        fs::create_directories(m_raiz / "OUTPUT" / "VIEJA.ROL");
        fs::create_directories(m_raiz / "DATA" / "MISIONES" / "DEMO");
        fs::create_directories(m_raiz / "DATA" / "MISIONES" / "PUEBLO");
        // The lists must skip some of these: the two .TXT files for their extension, and
        // SUELTA.MIS because it lies directly in MISIONES and not in a mission's folder.
        for (const char* f :
             {"OUTPUT/A.ROL", "OUTPUT/b.rol", "OUTPUT/NOTAS.TXT", "DATA/MISIONES/DEMO/DEMO.MIS",
              "DATA/MISIONES/DEMO/DEMOBASE.MIS", "DATA/MISIONES/DEMO/LEEME.TXT",
              "DATA/MISIONES/PUEBLO/PUEBLO.MIS", "DATA/MISIONES/SUELTA.MIS"})
            std::ofstream(m_raiz / f) << "x";
        fs::current_path(m_raiz);
        partida.SetAplicacion(&app);
        // The number that comes back at the start of the recording request.
        partida.SetMision(7);
        g_pPartidaJugador = &partida;
    }
    void TearDown() override {
        g_pPartidaJugador = nullptr;
        // The process leaves the folder before it is removed; the base class goes last, as it was
        // set up first.
        fs::current_path(m_previa);
        fs::remove_all(m_raiz);
        DialogosDebug::TearDown();
    }
    // Rows are copied in list order, so comparing the result checks the sorting as well as the
    // contents.
    static std::vector<std::string> Filas(CDialogoDebug& d, int32_t id) {
        std::vector<std::string> filas;
        for (int32_t i = 0; i < d.GetControl(id)->GetNumFilas(); ++i)
            filas.push_back(d.GetControl(id)->GetFila(i));
        return filas;
    }
    AplicacionPeticiones app;
    CPartidaJugador partida;
    fs::path m_previa, m_raiz;
};

TEST_F(DialogosRolling, PlayPostsThePlaybackOfTheChosenRecordingAndEnds) {
    CDialogoDebug* d = AbreDialogoRolling(false);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(AbreDialogoRolling(false), d) << "a second Alt+P finds the open one";
    EXPECT_EQ(lista.GetNumAbiertos(), 1);
    EXPECT_STREQ(d->GetNombre(), "LISTAROLLING");
    // Names keep the spelling they have on disk, and upper or lower case does not hide a file.
    EXPECT_EQ(Filas(*d, 1257), (std::vector<std::string>{"A.ROL", "b.rol"}));
    // The first row is already chosen on opening, which is why one down arrow is enough to reach
    // b.rol.
    EXPECT_EQ(d->GetSeleccionLista(1257), 0);
    EXPECT_TRUE(d->IsDlgButtonChecked(1026));
    // The down arrow picks the second recording, a click shows the cursor during the playback.
    EXPECT_TRUE(lista.IsDialogMessage(Tecla(40)));
    Pulsa(*d, 1025);
    EXPECT_TRUE(d->IsDlgButtonChecked(1025));
    Pulsa(*d, 1105);
    // The paths are posted with backslashes, whatever separator the host uses.
    EXPECT_EQ(app.reproducciones, (std::vector<std::string>{"OUTPUT\\b.rol OUTPUT\\CAPTURAS\\ 01111"}));
    EXPECT_EQ(lista.GetNumCerrados(), 1);
    lista.Update();
    EXPECT_EQ(lista.FindDialogo("LISTAROLLING"), nullptr);
}

TEST_F(DialogosRolling, WithoutASelectionPlayAndRecDoNothingAndStillEnd) {
    for (const bool grabar : {false, true}) {
        CDialogoDebug* d = AbreDialogoRolling(grabar);
        ASSERT_NE(d, nullptr);
        const int32_t idLista = grabar ? 1178 : 1257;
        // Emptying the list is what takes the selection away, as a freshly opened dialog has one.
        d->ResetLista(idLista);
        // Control 1105 plays in one dialog and records in the other; the click goes straight to
        // the procedure, without the mouse.
        d->Procedimiento(dlg::WM_COMMAND, dlg::ParamComando(1105, dlg::BN_CLICKED), 0);
        EXPECT_EQ(lista.GetNumCerrados(), 1);
        lista.Update();
    }
    EXPECT_TRUE(app.reproducciones.empty());
    EXPECT_TRUE(app.grabaciones.empty());
}

TEST_F(DialogosRolling, RecRecordsTheChosenMissionIntoTheTypedFile) {
    CDialogoDebug* d = AbreDialogoRolling(true);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->GetNombre(), "LISTAROLLINGREC");
    // Each row is the folder and the mission without its extension, so one folder can give several
    // rows.
    EXPECT_EQ(Filas(*d, 1178), (std::vector<std::string>{"DEMO\\DEMO", "DEMO\\DEMOBASE", "PUEBLO\\PUEBLO"}));
    // Change lets the file be typed: Escape puts the old name back, Enter takes the new one upper-cased.
    Pulsa(*d, 1261);
    for (const char c : std::string("x"))
        lista.IsDialogMessage(Tecla(c, EV_CARACTER));
    lista.IsDialogMessage(Tecla(27));
    char texto[64];
    d->GetDlgItemText(1260, texto, sizeof(texto));
    EXPECT_STREQ(texto, "OUTPUT\\ROLLING.ROL");
    EXPECT_EQ(lista.GetNumCerrados(), 0) << "Escape only ended the typing";
    Pulsa(*d, 1261);
    // Eleven backspaces remove exactly "ROLLING.ROL" and leave the folder, to which the new name
    // is added. It works because typing starts at the end of the text.
    for (int i = 0; i < 11; ++i)
        lista.IsDialogMessage(Tecla(8));
    for (const char c : std::string("mia.rol"))
        lista.IsDialogMessage(Tecla(c, EV_CARACTER));
    // While a name is being typed Enter goes to the text and not to the default button, so nothing
    // is recorded yet.
    lista.IsDialogMessage(Tecla(13));
    d->GetDlgItemText(1260, texto, sizeof(texto));
    EXPECT_STREQ(texto, "OUTPUT\\MIA.ROL");
    // Continuing a quick recording asks the application for it and leaves the dialog open.
    Pulsa(*d, 1106);
    EXPECT_EQ(app.continuaciones, 1);
    EXPECT_EQ(lista.GetNumCerrados(), 0);
    EXPECT_TRUE(app.grabaciones.empty()) << "the resume records no new mission";
    // A double click on a mission records it (without a catalogue to find it in, the player's mission).
    const CRectangulo& r = d->GetControl(1178)->GetRect();
    // Two row heights below the top lies the third row, PUEBLO\PUEBLO.
    EXPECT_TRUE(lista.IsDialogMessage(Raton(EV_BOTON1_DOBLE, r.x + 4, r.y + 2 + 2 * ALTO_FILA_DIALOGO + 4)));
    ASSERT_EQ(app.grabaciones.size(), 1u);
    EXPECT_EQ(app.grabaciones[0], "7 OUTPUT\\MIA.ROL 01");
    // Ended but not yet deleted; TearDown empties the list.
    EXPECT_EQ(lista.GetNumCerrados(), 1);
}

TEST_F(DialogosRolling, TheChosenFolderKeepsItsPathUpToTheLastSeparator) {
    // Both the backslash and the colon count as separators and are kept, so "d:fichero" gives
    // "D:"; a name with neither gives an empty folder. The result is in upper case.
    const struct {
        const char* ruta;
        const char* carpeta;
    } casos[] = {{"c:\\juego\\capturas\\uno.bmp", "C:\\JUEGO\\CAPTURAS\\"},
                 {"output\\capturas\\", "OUTPUT\\CAPTURAS\\"},
                 {"d:fichero", "D:"},
                 {"suelto", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(GetCarpetaElegida(c.ruta), c.carpeta) << c.ruta;
}

} // namespace
