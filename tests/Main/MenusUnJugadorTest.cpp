// The single-player road of the main menu on the demo's data: the windows each button opens, the new
// profile's checks, the profile list's deletion and paging, the campaigns with a missing mission, the
// briefing, the tutorial and mission lists, the difficulty, and the profile that survives a restart.
#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/CPerfiles.h"
#include "Main/Aplicacion/CPantallaMenuPrincipal.h"
#include "Main/Aplicacion/PantallasAplicacion.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CCampoTexto.h"
#include "Menus/Ventanas/CVentanaBriefingCampana.h"
#include "Menus/Ventanas/CVentanaCampanas.h"
#include "Menus/Ventanas/CVentanaCondecoraciones.h"
#include "Menus/Ventanas/CVentanaDificultad.h"
#include "Menus/Ventanas/CVentanaLista.h"
#include "Menus/Ventanas/CVentanaMenuPrincipal.h"
#include "Menus/Ventanas/CVentanaMisiones.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Menus/Ventanas/CVentanaMsgBox.h"
#include "Menus/Ventanas/CVentanaNuevoPerfil.h"
#include "Menus/Ventanas/CVentanaPerfiles.h"
#include "Menus/Ventanas/CVentanaTutoriales.h"
#include "Menus/Ventanas/CVentanaUnJugador.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Configuracion/CDatosInstalacion.h"

#include "EntornoAplicacion.h"
#include "FotogramaPrueba.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using VM = IPantallaMenu::VentanaMenu;
// Frames for a page to take over from the one before: its input is ignored until then.
constexpr int kEntrada = 20;

class MenusUnJugador : public EntornoAplicacionDemo {
protected:
    void SetUp() override {
        EntornoAplicacionDemo::SetUp();
        datos.SetValor("DirIns", carpeta.c_str());
        g_pDatosInstalacion = &datos;
        config.SetDefaults();
        g_pConfiguracionJuego = &config;
        partida.Init();
        g_pPartidaJugador = &partida;
        perfiles.Init();
        g_pPerfiles = &perfiles;
        CPantalla* p = nullptr;
        ASSERT_EQ(FabricaPantallasAplicacion(3, &p), 0);
        pantalla = nullptr;
        app.SetPantalla(3, p);
        menu = dynamic_cast<CPantallaMenuPrincipal*>(p);
        ASSERT_NE(menu, nullptr);
        menu->SetAbre(CPantallaMenuPrincipal::ABRE_MENSAJES_INICIO, false);
        buffer.Create(800, 600);
        superficie.SetBuffer(&buffer);
        app.CambiaPantalla(3, nullptr);
        Pasos(kEntrada);
    }
    void TearDown() override {
        app.Free();
        g_pPerfiles = nullptr;
        perfiles.Free();
        g_pPartidaJugador = nullptr;
        g_pConfiguracionJuego = nullptr;
        g_pDatosInstalacion = nullptr;
        EntornoAplicacionDemo::TearDown();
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
    // Opens a window of the screen's table and lets its page come in.
    template <class V> V* Abre(int32_t cual) {
        menu->AbrirVentana(cual);
        Pasos(kEntrada);
        return dynamic_cast<V*>(menu->GetVentanaActual());
    }
    CVentanaMenu* Actual() const { return menu->GetVentanaActual(); }
    CVentanaMenu* Ventana(int32_t cual) const { return menu->GetVentana(cual); }

    CDatosInstalacion datos;
    CConfiguracionJuego config;
    CPartidaJugador partida;
    CPerfiles perfiles;
    CPantallaMenuPrincipal* menu = nullptr;
    CBufferMemoria16 buffer;
    CSuperficieDibujo superficie;
};

TEST_F(MenusUnJugador, EachButtonOfTheRoadOpensItsWindow) {
    CVentanaMenuPrincipal* principal = menu->GetVentanaPrincipal();
    ASSERT_EQ(Actual(), static_cast<CVentanaMenu*>(principal));
    principal->GetBoton(CVentanaMenuPrincipal::UN_JUGADOR)->Pulsar();
    Pasos(kEntrada);
    auto* uno = dynamic_cast<CVentanaUnJugador*>(Actual());
    ASSERT_NE(uno, nullptr);
    EXPECT_EQ(partida.perfil, 0) << "the default profile, settled and written into the configuration";
    EXPECT_EQ(config.m_userIdActivo, 0);

    struct Caso {
        int32_t boton;
        int32_t ventana;
    };
    for (const Caso c : {Caso{CVentanaUnJugador::CAMPANA, VM::VM_CAMPANAS},
                         Caso{CVentanaUnJugador::NUEVO_PERFIL, VM::VM_NUEVO_PERFIL},
                         Caso{CVentanaUnJugador::ELEGIR_PERFIL, VM::VM_PERFILES}}) {
        SCOPED_TRACE(c.boton);
        menu->AbrirVentana(VM::VM_UN_JUGADOR);
        Pasos(kEntrada);
        uno->GetBoton(c.boton)->Pulsar();
        Pasos(kEntrada);
        EXPECT_EQ(Actual(), Ventana(c.ventana));
    }
    // The keys of the windows no button reaches, and the way back.
    struct CasoTecla {
        int32_t desde, tecla, ventana;
    };
    for (const CasoTecla c : {CasoTecla{VM::VM_UN_JUGADOR, 'M', VM::VM_MISIONES},
                              CasoTecla{VM::VM_UN_JUGADOR, 'T', VM::VM_TUTORIALES},
                              CasoTecla{VM::VM_CAMPANAS, 'D', VM::VM_DIFICULTAD},
                              CasoTecla{VM::VM_DIFICULTAD, 27, VM::VM_CAMPANAS},
                              CasoTecla{VM::VM_CAMPANAS, 'C', VM::VM_CONDECORACIONES},
                              CasoTecla{VM::VM_CONDECORACIONES, 13, VM::VM_CAMPANAS},
                              CasoTecla{VM::VM_CONDECORACIONES, 27, VM::VM_CAMPANAS},
                              CasoTecla{VM::VM_CAMPANAS, 27, VM::VM_UN_JUGADOR},
                              CasoTecla{VM::VM_TUTORIALES, 27, VM::VM_UN_JUGADOR},
                              CasoTecla{VM::VM_PERFILES, 27, VM::VM_UN_JUGADOR},
                              CasoTecla{VM::VM_NUEVO_PERFIL, 27, VM::VM_UN_JUGADOR}}) {
        SCOPED_TRACE(testing::Message() << c.desde << " key " << c.tecla);
        menu->AbrirVentana(c.desde);
        Pasos(kEntrada);
        Tecla(c.tecla);
        Pasos(kEntrada);
        EXPECT_EQ(Actual(), Ventana(c.ventana));
    }
    for (int32_t desde : {int32_t(VM::VM_UN_JUGADOR), int32_t(VM::VM_MISIONES)}) {
        menu->AbrirVentana(desde);
        Pasos(kEntrada);
        Tecla(27);
        Pasos(kEntrada);
        EXPECT_EQ(Actual(), static_cast<CVentanaMenu*>(principal)) << desde;
    }
    // Without a quick save the button says so and the menu stays.
    menu->AbrirVentana(VM::VM_UN_JUGADOR);
    Pasos(kEntrada);
    uno->GetBoton(CVentanaUnJugador::CARGA_RAPIDA)->Pulsar();
    ASSERT_NE(uno->GetMsgBox(), nullptr);
    EXPECT_TRUE(uno->GetMsgBox()->IsMostrada());
    EXPECT_TRUE(TrazaContiene("Menu: el perfil no tiene partida rapida"));
}

TEST_F(MenusUnJugador, ANewProfileRefusesBadNamesAndSurvivesARestart) {
    auto* nuevo = Abre<CVentanaNuevoPerfil>(VM::VM_NUEVO_PERFIL);
    ASSERT_NE(nuevo, nullptr);
    struct Caso {
        const char16_t* nombre;
        const char* aviso;
    };
    const Caso casos[] = {
        {u"", "VEPE"},         {u"   ", "VEPE"},          {u"JUGADOR", "REPE"}, {u"jugador", "REPE"},
        {u"a/b", "NOVA"},      {u"a\\b", "NOVA"},         {u"c:d", "NOVA"},     {u"x\ty", "NOVA"},
        {u"x\u007fy", "NOVA"}, {u"DOCELETRASSS", "NOVA"}, {u"..", nullptr},     {u"Ana", nullptr},
        {u"Jugador ", "REPE"}, {u" jugador", "REPE"}, // blanks at the ends do not show in the list
    };
    // The demo's default profile is named "Jugador" when the text table has it, "DEFA" otherwise.
    perfiles.SetNombre(0, u"Jugador");
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.aviso);
        EXPECT_EQ(CVentanaNuevoPerfil::CompruebaNombre(c.nombre), c.aviso ? PackCodigo(c.aviso) : 0u);
    }
    // The field takes eleven cells at most.
    nuevo->GetCampo()->SetTexto(u"ONCELETRASXYZ");
    EXPECT_EQ(std::u16string(nuevo->GetCampo()->GetTexto()).size(), 11u);

    nuevo->GetCampo()->SetTexto(u"a/b");
    nuevo->GetBotonCrear()->Pulsar();
    EXPECT_EQ(perfiles.GetNumPerfiles(), 1);
    ASSERT_NE(nuevo->GetMsgBox(), nullptr);
    EXPECT_TRUE(nuevo->GetMsgBox()->IsMostrada());
    Tecla(13); // the box's one button
    Pasos(2);

    nuevo->GetCampo()->SetTexto(u"Ana");
    nuevo->GetBotonCrear()->Pulsar();
    Pasos(kEntrada);
    EXPECT_EQ(Actual(), Ventana(VM::VM_UN_JUGADOR));
    const int32_t id = perfiles.FindPerfil(u"Ana");
    ASSERT_NE(id, -1);
    EXPECT_EQ(partida.perfil, id);
    EXPECT_EQ(config.m_userIdActivo, id);
    EXPECT_TRUE(config.IsCambiado());
    EXPECT_EQ(std::u16string(dynamic_cast<CVentanaUnJugador*>(Actual())->GetNombrePerfil()), u"Ana");

    // A longer name is cut where the field ends, a blank included: the profile is named as it shows,
    // and the shorter name it then looks like is refused.
    menu->AbrirVentana(VM::VM_NUEVO_PERFIL);
    Pasos(kEntrada);
    nuevo->GetCampo()->SetTexto(u"Comandante Lopez");
    nuevo->GetBotonCrear()->Pulsar();
    Pasos(kEntrada);
    const int32_t cortado = perfiles.FindPerfil(u"Comandante");
    ASSERT_NE(cortado, -1);
    EXPECT_EQ(perfiles.GetPerfil(cortado)->nombre, u"Comandante");
    EXPECT_EQ(CVentanaNuevoPerfil::CompruebaNombre(u"Comandante"), PackCodigo("REPE"));
    perfiles.DeletePerfil(cortado);

    // A restart reads the same profiles back.
    CPerfiles otra;
    otra.Init();
    ASSERT_EQ(otra.GetNumPerfiles(), 2);
    EXPECT_EQ(otra.FindPerfil(u"Ana"), id);
    EXPECT_EQ(otra.GetPerfil(id)->nombre, u"Ana");
    otra.Free();
}

TEST_F(MenusUnJugador, TheProfileListDeletesAfterYesNeverTheActiveOneAndPagesByFour) {
    for (const char16_t* n : {u"B", u"C", u"D", u"E"})
        perfiles.AddPerfil(n);
    config.m_userIdActivo = 0;
    auto* lista = Abre<CVentanaPerfiles>(VM::VM_PERFILES);
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->GetLista()->GetNumItems(), 4);
    EXPECT_TRUE(lista->GetBoton(CVentanaPerfiles::SIGUIENTE)->m_bVisible);
    EXPECT_FALSE(lista->GetBoton(CVentanaPerfiles::ANTERIOR)->m_bVisible);
    EXPECT_EQ(partida.perfil, -1);

    // The active profile cannot be deleted.
    lista->GetLista()->SetSeleccionado(0);
    lista->GetBoton(CVentanaPerfiles::BORRAR)->Pulsar();
    EXPECT_FALSE(lista->IsConfirmando());

    // Another asks first; no keeps it, yes deletes it.
    lista->GetLista()->SetSeleccionado(1);
    lista->GetBoton(CVentanaPerfiles::BORRAR)->Pulsar();
    ASSERT_TRUE(lista->IsConfirmando());
    Pasos(1);
    EXPECT_FALSE(lista->GetBoton(CVentanaPerfiles::ELEGIR)->m_bVisible);
    lista->GetBoton(CVentanaPerfiles::NO)->Pulsar();
    EXPECT_FALSE(lista->IsConfirmando());
    EXPECT_EQ(perfiles.GetNumPerfiles(), 5);
    lista->GetLista()->SetSeleccionado(1);
    lista->GetBoton(CVentanaPerfiles::BORRAR)->Pulsar();
    Pasos(1);
    lista->GetBoton(CVentanaPerfiles::SI)->Pulsar();
    EXPECT_EQ(perfiles.GetNumPerfiles(), 4);
    EXPECT_EQ(perfiles.FindPerfil(u"B"), -1);
    EXPECT_FALSE(lista->GetBoton(CVentanaPerfiles::SIGUIENTE)->m_bVisible) << "four fit one page";

    // Choosing makes the profile current and goes back to the single-player menu.
    lista->GetLista()->SetSeleccionado(2);
    const int32_t elegido = perfiles.GetPerfilPorIndice(2)->id;
    lista->GetBoton(CVentanaPerfiles::ELEGIR)->Pulsar();
    Pasos(kEntrada);
    EXPECT_EQ(config.m_userIdActivo, elegido);
    EXPECT_EQ(Actual(), Ventana(VM::VM_UN_JUGADOR));
    EXPECT_EQ(partida.perfil, elegido);
}

TEST_F(MenusUnJugador, CampaignsDimAMissingMissionRefuseItAndGoToTheBriefing) {
    auto* campanas = Abre<CVentanaCampanas>(VM::VM_CAMPANAS);
    ASSERT_NE(campanas, nullptr);
    CVentanaLista* lista = campanas->GetLista();
    ASSERT_EQ(lista->GetNumItems(), 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(dynamic_cast<CItemTextoCentrado*>(lista->GetItem(i))->m_bFalta, i >= 2) << i;
    EXPECT_TRUE(TrazaContiene("falta la mision TE"));
    {
        // On the frame a missing campaign's row is darker than an installed one's, in the demo's
        // colour menu font too, which keeps its own colours.
        fs::create_directories(fs::path(carpeta) / "DATA/FONTS");
        fs::copy_file(fs::path(ZELMAR_DEMO_DIR) / "DATA/FONTS/Menu.fnc", fs::path(carpeta) / "DATA/FONTS/Menu.fnc",
                      fs::copy_options::overwrite_existing);
        std::unique_ptr<CFuente> fuente(CFuente::Create("DATA\\FONTS\\Menu.fnc"));
        ASSERT_NE(fuente, nullptr);
        CFotogramaPrueba fotograma;
        ASSERT_TRUE(fotograma.IsCreado());
        auto luz = [&](bool falta) {
            CItemTextoCentrado fila(fuente.get(), u"CAMPANA", 0);
            fila.m_bFalta = falta;
            const std::vector<uint16_t> p = fotograma.Dibuja([&] { fila.Draw(&fotograma.superficie, 400, 100, false, false); });
            int64_t suma = 0;
            for (uint16_t c : p)
                suma += (c >> 11) + (c >> 5 & 63) / 2 + (c & 31);
            return suma;
        };
        const int64_t instalada = luz(false), falta = luz(true);
        EXPECT_GT(instalada, 0);
        EXPECT_LT(falta * 10, instalada * 7) << "dimmed: " << falta << " against " << instalada;
    }

    // The carousel turns the shorter way: 0 to 3 is -90 degrees, in steps of 30.
    Tecla(40);
    Tecla(40);
    Tecla(40);
    EXPECT_EQ(campanas->GetElegido(), 3);
    Pasos(1);
    EXPECT_FLOAT_EQ(campanas->GetAngulo(), -30.0f);
    Pasos(2);
    EXPECT_FLOAT_EQ(campanas->GetAngulo(), -90.0f);
    EXPECT_EQ(campanas->GetXCarrusel(3), 400);
    EXPECT_NEAR(campanas->GetEscalaCarrusel(3), 1.0f, 1e-5f);

    // A missing mission: the start is refused with a message and the window stays.
    Tecla(13); // the play button shows
    Tecla(13); // the start
    Pasos(CVentanaCampanas::kCuentaInicio + 1);
    EXPECT_EQ(Actual(), static_cast<CVentanaMenu*>(campanas));
    EXPECT_TRUE(TrazaContiene("la mision CP no esta instalada"));
    ASSERT_NE(campanas->GetMsgBox(), nullptr);
    EXPECT_TRUE(campanas->GetMsgBox()->IsMostrada());
    Pasos(kEntrada);
    Tecla(13);
    Pasos(kEntrada);
    EXPECT_FALSE(campanas->GetMsgBox()->IsMostrada());

    // The demo's campaign: its mission becomes current and the briefing opens with its text.
    Tecla(38);
    Tecla(38);
    EXPECT_EQ(campanas->GetElegido(), 1);
    Tecla(13);
    Tecla(13);
    Pasos(CVentanaCampanas::kCuentaInicio + 10);
    auto* briefing = dynamic_cast<CVentanaBriefingCampana*>(Actual());
    ASSERT_NE(briefing, nullptr);
    EXPECT_EQ(partida.GetMision(), 0);
    EXPECT_EQ(briefing->GetCampana(), 0);
    EXPECT_NE(briefing->GetTexto(), nullptr);
    EXPECT_FALSE(briefing->IsDesplazando()) << "no font here: no lines counted, nothing to scroll";
}

TEST(BriefingCampana, LinesBreakAtLineEndsAndBeforeTheWordThatPasses) {
    // Every character 9 wide (+1): ten characters fill a box of 100.
    const auto avance = [](char16_t) { return 9; };
    struct Caso {
        const char16_t* texto;
        int32_t lineas;
    };
    const Caso casos[] = {
        {u"", 1},
        {u"AAAA", 1},
        {u"AAAA\nAAAA", 2},
        {u"AAAA\r\n", 3},
        {u"AAAAAA AAAAAA", 2},             // the second word goes down whole
        {u"AAAA AAAA AAAA", 2},            // the line ends on the blank that fills it
        {u"AAAAAAAAAAAAAAAAAAAAAAAAA", 3}, // a word wider than the box is cut, never walked again
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CVentanaBriefingCampana::CuentaLineas(avance, c.texto, 100), c.lineas);
    EXPECT_EQ(CVentanaBriefingCampana::CuentaLineas(avance, nullptr, 100), 0);
}

TEST_F(MenusUnJugador, TheListsShowTheCatalogueAndStartWhatIsChosen) {
    partida.perfil = 0;
    auto* tutoriales = Abre<CVentanaTutoriales>(VM::VM_TUTORIALES);
    ASSERT_NE(tutoriales, nullptr);
    EXPECT_EQ(tutoriales->GetLista()->GetNumItems(), 1) << "the demo's one tutorial, counted over tutorials";
    EXPECT_FALSE(tutoriales->GetFlecha(true)->m_bVisible);

    auto* misiones = Abre<CVentanaMisiones>(VM::VM_MISIONES);
    ASSERT_NE(misiones, nullptr);
    EXPECT_EQ(misiones->GetLista()->GetNumItems(), 5) << "the campaign's two, the tutorial and two single missions";
    EXPECT_EQ(partida.GetMision(), -1);
    misiones->GetLista()->SetSeleccionado(1);
    EXPECT_TRUE(misiones->Empieza());
    EXPECT_EQ(partida.GetMision(), 1);
    misiones->GetLista()->SetSeleccionado(3);
    EXPECT_TRUE(misiones->Empieza());
    EXPECT_EQ(partida.GetMision(), 3) << "the 3D courtyard";

    // A catalogue entry whose file the install lacks is dimmed and refused.
    fs::remove(fs::path(carpeta) / "DATA/MISIONES/PUEBLO/PUEBLO.MIS");
    menu->AbrirVentana(VM::VM_UN_JUGADOR);
    Pasos(kEntrada);
    misiones = Abre<CVentanaMisiones>(VM::VM_MISIONES);
    EXPECT_TRUE(dynamic_cast<CItemMision*>(misiones->GetLista()->GetItem(1))->m_bFalta);
    misiones->GetLista()->SetSeleccionado(1);
    EXPECT_FALSE(misiones->Empieza());
    EXPECT_EQ(partida.GetMision(), -1);
    EXPECT_TRUE(TrazaContiene("no esta instalada"));
}

// A mission row: the name in a column of 15 characters, then the title; a mission without title shows
// its name alone, and one gone from the catalogue shows nothing.
TEST_F(MenusUnJugador, AMissionRowPutsTheTitleAfterAFifteenCharacterNameColumn) {
    Escribe("DATA/MISIONES/MISIONES.DAT", "( [ .ID 0 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .NOMBRE \"ST1\" .HTIT \"HDEM\" ]"
                                          "  [ .ID 1 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .NOMBRE \"ABCDEFGHIJKLMNOPQRST\""
                                          " .HTIT \"HDEM\" ]"
                                          "  [ .ID 2 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .NOMBRE \"SINTITULO\" ] )");
    CCatalogoMisiones catalogo;
    ASSERT_EQ(catalogo.Load(), 0);
    CCatalogoMisiones* antes = g_pCatalogoMisiones;
    g_pCatalogoMisiones = &catalogo;
    // The titles as the text table would give them (this test loads none).
    const std::u16string titulo = u"El puente";
    for (int32_t id : {0, 1})
        const_cast<CMisionCatalogo*>(catalogo.FindMision(id))->titulo = titulo;
    const struct {
        int32_t id;
        std::u16string texto;
    } casos[] = {
        {0, u"ST1" + std::u16string(12, u' ') + titulo},
        {1, u"ABCDEFGHIJKLMNOPQRST" + titulo},
        {2, u"SINTITULO      "},
        {7, u""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CItemMision(nullptr, c.id).GetTextoFila(), c.texto);
    }
    g_pCatalogoMisiones = antes;
}

// The decorations: a place for each main mission of the catalogue in order, won where the current
// profile completed the mission; the mouse finds a place by its area below the medal.
TEST_F(MenusUnJugador, TheDecorationsShowAPlaceForEachMainMissionWonWhenCompleted) {
    const int32_t id = perfiles.AddPerfil(u"ANA");
    ASSERT_GE(id, 0);
    perfiles.GetPerfil(id)->AddMisionCompletada(1);
    partida.perfil = id;
    auto* condecoraciones = Abre<CVentanaCondecoraciones>(VM::VM_CONDECORACIONES);
    ASSERT_NE(condecoraciones, nullptr);
    using C = CVentanaCondecoraciones;
    const std::u16string st1 = g_pCatalogoMisiones->FindMision(0)->titulo;
    EXPECT_EQ(C::GetPlaza(0).titulo, st1);
    EXPECT_FALSE(C::GetPlaza(0).ganada);
    EXPECT_EQ(C::GetPlaza(1).titulo, g_pCatalogoMisiones->FindMision(1)->titulo);
    EXPECT_TRUE(C::GetPlaza(1).ganada) << "the village, completed";
    EXPECT_TRUE(C::GetPlaza(2).titulo.empty()) << "the tutorial is no main mission";
    const struct {
        int32_t x, y, plaza;
    } puntos[] = {{47, 144, 0}, {134, 253, 0}, {135, 144, -1}, {161, 144, 1}, {503, 338, 9}, {47, 143, -1}};
    for (const auto& p : puntos)
        EXPECT_EQ(C::FindPlaza(p.x, p.y), p.plaza) << p.x << "," << p.y;
    // Without a current profile the places keep what they held.
    partida.perfil = -1;
    condecoraciones->Rellena();
    EXPECT_TRUE(C::GetPlaza(1).ganada);
}

TEST_F(MenusUnJugador, TheDifficultyChosenIsKeptAndLeadsBackToTheCampaigns) {
    auto* dificultad = Abre<CVentanaDificultad>(VM::VM_DIFICULTAD);
    ASSERT_NE(dificultad, nullptr);
    dificultad->GetBoton(CVentanaDificultad::DIFICIL)->Pulsar();
    Pasos(kEntrada);
    EXPECT_EQ(GetNivelDificultad(), CVentanaDificultad::DIFICIL);
    EXPECT_EQ(Actual(), Ventana(VM::VM_CAMPANAS));
    SetNivelDificultad(7); // out of range: kept
    EXPECT_EQ(GetNivelDificultad(), CVentanaDificultad::DIFICIL);
    SetNivelDificultad(CVentanaDificultad::NORMAL);
}

} // namespace
