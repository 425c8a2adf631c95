// The configuration file, the global parameters and the install paths.
#include "EntornoAplicacion.h"

#include "Main/Aplicacion/CPeticionAplicacion.h"
#include "Main/Configuracion/AplicaOpcionesLinea.h"
#include "Main/Entrada/EnlacesEntrada.h"
#include "Plataforma/Registro.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Configuracion/CDatosInstalacion.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/COpcionesLinea.h"

#include <cstring>

namespace {

using Configuracion = EntornoFicherosMain;

// The keys of a text, in order, at any depth.
std::vector<std::string> Claves(const std::string& texto) {
    std::vector<std::string> r;
    for (size_t p = texto.find('.'); p != std::string::npos; p = texto.find('.', p + 1)) {
        // A dot opens a key only at the start of the text or after a space or newline. This skips
        // the dots inside values: ".VOLMUSICAJUEGO 0.5" yields VOLMUSICAJUEGO and nothing for
        // "0.5".
        if (p > 0 && texto[p - 1] != ' ' && texto[p - 1] != '\n') continue;
        // When the key is the last thing in the text fin is npos, and the huge length that results
        // makes substr take everything to the end.
        size_t fin = texto.find_first_of(" \r\n", p);
        r.push_back(texto.substr(p + 1, fin - p - 1));
    }
    return r;
}

} // namespace

// No configuration file exists yet, so Init has to write one, and the values checked at the end
// are those of that first run.
TEST_F(Configuracion, AFirstRunWritesDefaultsThatReadBackInTheirOrder) {
    CConfiguracionJuego c;
    ASSERT_EQ(c.Init(), 0);
    std::string texto = Lee("OUTPUT/ZELM3.CFG");
    std::vector<std::string> claves = Claves(texto);
    // VOLCADO appears twice because a section and the key inside it share the name; Claves lists
    // both without regard to depth.
    std::vector<std::string> esperadas = {"DUVEK",
                                          "EFECTOS_ATMOSFERICOS",
                                          "ZOOM_GUAI",
                                          "FRAMEADO_ADAPTATIVO",
                                          "NIVEL",
                                          "QUITA_PINTADO_BICHOS_ADAPTATIVO",
                                          "INFORED",
                                          "VOLCADO",
                                          "VOLCADO",
                                          "BICHOS_DESPIERTOS",
                                          "ALIADOS_CONTROLADOS",
                                          "RESUMEN_BICHOS",
                                          "TODO_EN_CARGA_PARTIDA",
                                          "LIMITAR_ITEM_DEBUG",
                                          "LIMITAR_A_ITEM",
                                          "BICHOS_ADICIONALES",
                                          "DEBUG",
                                          "PROBANDO_RED_EN_UN_SOLO_ORDENATA",
                                          "USAR_COMPROBACION_CRC",
                                          "COMPROBAR_VERSION_DATOS",
                                          "DEVERDAD",
                                          "SONIDOS",
                                          "MUSICAJUEGO",
                                          "QUALITYSOUND",
                                          "SONIDODESACTIVADO",
                                          "VOLMUSICAJUEGO",
                                          "VOLEFECTOSJUEGO",
                                          "VOLGENERAL",
                                          "VOLALLIED",
                                          "ROLLING_EN_VENTANA",
                                          "INFOVUELTAPROGRAMAENROLLING",
                                          "ELIMINA_MATERIALES_REDUNDANTES",
                                          "COMPRESION_ANIMACIONES",
                                          "CACHE",
                                          "EJECUCION_LIMITADA_POR_ESC",
                                          "NO_EJECUTAR_ESC_SOLO_POR_PINTAR",
                                          "VIS_ASSERTS_COMO_LOGS",
                                          "YUVDESCOMPRIMIDO",
                                          "TOOLTIP",
                                          "MENSAJE_MOMENTANEO",
                                          "CIRCULOSSELECCION",
                                          "INVULNERABLEINVISIBLE",
                                          "ACELERACIONHARDWARE",
                                          "SOMBREADO",
                                          "TOOLTIPS_EN_RECUADRO",
                                          "TOOLTIPS_EN_RATON",
                                          "TRAZA_TEXTURAS_HARD",
                                          "USER_ID_ACTIVO",
                                          "TIPOCPU",
                                          "CARGADINAMICA",
                                          "CARGADINAMICA_ESCENARIOS3D",
                                          "BICHOS_FIJA_ESCENARIOS3D_ENMEM",
                                          "GESTION_DINAMICA_VOLSCOMP",
                                          "GENERAR_TODOS_VOLSCOMP_CAMARA",
                                          "CARGADINAMICA_MASKSVOL",
                                          "CAMARAVISOR",
                                          "NOVIOLETAS",
                                          "PERMITEVISTASALEMANES",
                                          "NUM_ROLLING_INICIAL_EN_DEMO",
                                          "MARGENES_UNLOCK",
                                          "ZOOMOUT_ATAJOESCENARIOS",
                                          "TICKS_MEDIAEST_GMT",
                                          "EXPAND_GMT_INI",
                                          "ULTIMAS_POS_POR_MISION"};
    // Comparing whole vectors makes a missing, extra or moved key fail, so a new setting must be
    // added to the list at the place where it is written.
    EXPECT_EQ(claves, esperadas);
    // Read back: the section forces its three switches, an absent key takes its own default.
    EXPECT_EQ(c.m_bFrameadoAdaptativo, 0);
    EXPECT_EQ(c.m_bRollingEnVentana, 1);
    EXPECT_EQ(c.m_ticksMediaEstGmt, 500);
    EXPECT_STREQ(c.m_szLimitarAItem, "-");
    // No ROLLINGDEMO key was written, so there is no first demo to choose and the index is -1.
    EXPECT_EQ(c.GetPrimerRolling(), -1);
}

// Writes with one object and reads with another, so values can only arrive through the file.
// Several differ from known defaults, such as m_bCache (1), m_bRollingEnVentana (1) and
// m_szLimitarAItem ("-"), which shows that the load did not merely fall back.
TEST_F(Configuracion, SaveThenLoadKeepsEveryValue) {
    CConfiguracionJuego a;
    a.Init();
    a.m_bCache = 0;
    a.m_volMusicaJuego = 0.25f;
    a.m_cargaDinamicaEscenarios3D = 3;
    a.m_bMargenesUnlock = 1;
    a.m_bRollingEnVentana = 0;
    a.m_nivel = 0;
    a.m_bQuitaPintadoBichosAdaptativo = 1;
    a.m_bUsarComprobacionCrc = 0;
    a.m_bAliadosControlados = 1;
    std::strcpy(a.m_szLimitarAItem, "BARRIL");
    std::strcpy(a.m_szExpandGmt, "MAS");
    a.m_bichosAdicionales = {"UNO", "DOS"};
    a.m_bEscritorioFormatoLibre = 1;
    // Fills the four values with -5, 5, 15 and 25, so a negative number makes the trip too; the
    // last one is checked after loading.
    for (int i = 0; i < 4; ++i)
        a.m_escritorio[i] = 10 * i - 5;
    a.SetClaseCPU(3);
    // This mission gets a line and no view, while Bosque below gets a full view. The two must stay
    // distinguishable after loading.
    a.SetUltimaPosMision("PLAYA", 4);
    CVistaMision vista;
    vista.escenario = "MUELLE";
    // The fractions show which way the conversion goes: 10.7 becomes 10 and -2.2 becomes -2, so it
    // cuts towards zero. Rounding would give 11 and flooring would give -3.
    vista.xyz[0] = 10.7f;
    vista.xyz[1] = -2.2f;
    vista.xyz[2] = 3;
    vista.camara = 2;
    vista.angulo = 0x40000000;
    vista.zoom = 1.5f;
    a.SetPosicionMision("Bosque", vista);
    EXPECT_TRUE(a.IsCambiado());
    ASSERT_EQ(a.Save(), 0);
    // The number in the file is not the class itself: class 3 is written as 4 and turned back into
    // 3 on load.
    EXPECT_NE(Lee("OUTPUT/ZELM3.CFG").find(".TIPOCPU 4"), std::string::npos);

    CConfiguracionJuego b;
    ASSERT_EQ(b.Init(), 0);
    EXPECT_EQ(b.m_bCache, 0);
    EXPECT_FLOAT_EQ(b.m_volMusicaJuego, 0.25f);
    // The channel volume is not the raw setting: with the music volume at 0.25 this channel gets
    // 0.1.
    EXPECT_FLOAT_EQ(b.GetVolumenCanal("vol_musica"), 0.1f);
    EXPECT_EQ(b.m_cargaDinamicaEscenarios3D, 3);
    EXPECT_EQ(b.m_bMargenesUnlock, 1);
    EXPECT_EQ(b.m_bRollingEnVentana, 0);
    EXPECT_EQ(b.m_nivel, 0);
    EXPECT_EQ(b.m_bQuitaPintadoBichosAdaptativo, 1);
    EXPECT_EQ(b.m_bUsarComprobacionCrc, 0);
    EXPECT_EQ(b.m_bAliadosControlados, 1);
    EXPECT_STREQ(b.m_szLimitarAItem, "BARRIL");
    EXPECT_STREQ(b.m_szExpandGmt, "MAS");
    EXPECT_EQ(b.m_bichosAdicionales, (std::vector<std::string>{"UNO", "DOS"}));
    int32_t e[4];
    b.GetEscritorio(e);
    EXPECT_EQ(e[3], 25);
    EXPECT_EQ(b.GetClaseCPU(), 3);
    // Mission names are found whatever their case: PLAYA is asked for as playa, and Bosque as
    // BOSQUE and bosque.
    EXPECT_EQ(b.GetLineaMision("playa"), 4);
    // A record saved with only a line has no scene, and the getter says so with a null pointer
    // rather than an empty text.
    EXPECT_EQ(b.GetEscenarioMision("PLAYA"), nullptr);
    EXPECT_STREQ(b.GetEscenarioMision("BOSQUE"), "MUELLE");
    float xyz[3];
    b.GetXYZMision("bosque", xyz);
    EXPECT_EQ(xyz[0], 10.0f); // positions are kept in whole units
    EXPECT_EQ(xyz[1], -2.0f);
    EXPECT_EQ(b.GetAnguloMision("BOSQUE"), 0x40000000u);
    EXPECT_EQ(b.GetCamaraMision("BOSQUE"), 2);
    EXPECT_FLOAT_EQ(b.GetZoomMision("BOSQUE"), 1.5f);
    // Loading does not count as a change, although a reported one after its setters were called.
    EXPECT_FALSE(b.IsCambiado());
}

// Feeds Init a file with values it must override, correct or drop, and then a second file through
// the same object.
TEST_F(Configuracion, FileRulesForCpuClassSectionsAndDemos) {
    Escribe("OUTPUT/ZELM3.CFG", R"([ .DUVEK [ .ZOOM_GUAI 0 .NIVEL 0 ]
        .INFORED [ .VOLCADO [ .VOLCADO 1 ] .DEBUG [ .USAR_COMPROBACION_CRC 0 .PROBANDO_RED_EN_UN_SOLO_ORDENATA 1 ] ]
        .TIPOCPU 4 .NUM_ROLLING_INICIAL_EN_DEMO 5
        .ROLLINGDEMO ( [ .FILE "A.ROL" .DRAWCURSOR 1 ] [ .NODRAWTERMINAL 1 ] )
        .ESCRITORIO_FORMATO_LIBRE ( 1 2 3 )
        .ULTIMAS_POS_POR_MISION ( [ .MIS "" .LINEA 3 ] [ .MIS "M1" .ESC "E" .XYZ ( 1 2 3 ) .LINEA 2 ] ) ])");
    CConfiguracionJuego c;
    c.Init();
    // The file says 0 for ZOOM_GUAI but 1 comes out, while NIVEL from the same section keeps its
    // 0.
    EXPECT_EQ(c.m_bZoomGuai, 1);
    EXPECT_EQ(c.m_nivel, 0);
    EXPECT_EQ(c.m_bUsarComprobacionCrc, 1);
    EXPECT_EQ(c.m_bVolcado, 0);
    EXPECT_EQ(c.m_bTrazaRed, 1) << "the network games of this run keep the trace the file asked for";
    EXPECT_EQ(c.m_bProbandoRedEnUnSoloOrdenata, 0);
    // A stored 4 means class 3. The second file below stores 3, which gives class 0 and also shows
    // that the earlier class does not linger after another Init.
    EXPECT_EQ(c.GetClaseCPU(), 3);
    ASSERT_EQ(c.GetRollingDemos().size(), 2u);
    EXPECT_EQ(c.GetRollingDemos()[0].fichero, "A.ROL");
    // The second demo has no FILE, yet it keeps its place in the list with the options it does
    // have.
    EXPECT_EQ(c.GetRollingDemos()[1].noDibujaTerminal, 1);
    // The file asks for demo 5 but the list holds two, so the choice falls back to the first.
    EXPECT_EQ(c.GetPrimerRolling(), 0);
    // The desktop layout takes four numbers and the file gives three, so the free layout is
    // switched off instead of being half filled.
    EXPECT_EQ(c.m_bEscritorioFormatoLibre, 0);
    ASSERT_EQ(c.GetPosicionesMision().size(), 1u);        // the nameless record is dropped
    EXPECT_FALSE(c.GetPosicionesMision()[0].conPosicion); // no CAMARA: line only
    c.SetResolucion(7);
    EXPECT_EQ(c.GetAnchoPantalla(), 1280);
    EXPECT_EQ(c.GetAltoPantalla(), 1024);
    Escribe("OUTPUT/ZELM3.CFG", "[ .TIPOCPU 3 ]");
    c.Init();
    EXPECT_EQ(c.GetClaseCPU(), 0);
}

TEST_F(Configuracion, ADamagedFileIsKeptAsideAndReported) {
    // The text breaks off inside a section, after a perfectly readable .CACHE 0.
    const std::string roto = "[ .CACHE 0 .SONIDOS [ .VOLGENERAL ";
    Escribe("OUTPUT/ZELM3.CFG", roto);
    CConfiguracionJuego c;
    ASSERT_EQ(c.Init(), 0);
    // The default 1 wins over the 0 read before the break: nothing is taken from a damaged file,
    // not even its good part.
    EXPECT_EQ(c.m_bCache, 1);
    // The copy must equal the original text exactly, since a new file with defaults takes the old
    // name.
    EXPECT_EQ(Lee("OUTPUT/ZELM3.CFG.DANADO"), roto);
    EXPECT_TRUE(TrazaContiene("ZELM3.CFG.DANADO"));
    EXPECT_NE(Lee("OUTPUT/ZELM3.CFG").find(".CACHE 1"), std::string::npos);
}

TEST_F(Configuracion, FontConfigurationIsOptional) {
    CConfiguracionFuentes f;
    // A missing file counts as success and leaves the Oriental language setting at 0.
    EXPECT_EQ(f.Load(), 0);
    EXPECT_EQ(f.m_idiomaOriental, 0);
    Escribe("DATA/FONTS/FONT.CFG", "[ .IDIOMAORIENTAL 2 .ESPACIOIDEOGRAFICOHIGHT 48 ]");
    EXPECT_EQ(f.Load(), 0);
    EXPECT_EQ(f.m_idiomaOriental, 2);
    EXPECT_EQ(f.m_espacioIdeograficoAlto, 48);
}

TEST_F(Configuracion, GlobalParametersRadioCodesAndNamedData) {
    Escribe("DATA/PARGLOBAL.DAT", R"([ .GESTOR_APLICACION [ .TIMERLANZARROLLINGDEMO 750 ]
        .COMPOR [ .ACUBIERTO 1 ]
        .SONIDOS_LOGICOS [ .INFO_RADIO ( ( "ALTO" 3 ) ( "ABC" 1 ) ( "ABCDE" 2 ) ( "X" ) ) ]
        .DATOS_POR_NOMBRE ( ( "VERSION_DATOS" "INT" 12 ) ( "VELOCIDAD" "float" 1.5 ) ( "RARO" "OTRO" 1 )
                            ( "CORTO" "INT" ) ( "NOMBRE" "STR" "hola" ) ) ])");
    CParametrosGlobales p;
    ASSERT_EQ(p.Init(), 0);
    EXPECT_EQ(p.GetTimerRolling(), 750);
    EXPECT_EQ(p.m_bACubierto, 1);
    ASSERT_EQ(p.GetInfoRadio().size(), 4u);
    // The four letters are packed with the first one in the highest byte: A 41, L 4C, T 54, O 4F.
    EXPECT_EQ(p.GetInfoRadio()[0].codigo, 0x414C544Fu);
    // A name that is not exactly four letters long, here three and then five, becomes four
    // underscores (5F each).
    EXPECT_EQ(p.GetInfoRadio()[1].codigo, 0x5F5F5F5Fu);
    EXPECT_EQ(p.GetInfoRadio()[2].codigo, 0x5F5F5F5Fu);
    // An entry without its number still takes up a place, with code 0, so the positions of the
    // others do not shift.
    EXPECT_EQ(p.GetInfoRadio()[3].codigo, 0u);
    EXPECT_EQ(p.FindDato("version_datos"), 0);
    EXPECT_EQ(p.GetDato(p.FindDato("VELOCIDAD"))->valorFloat, 1.5f);
    // A type name that is not recognised keeps the entry but marks it as having no type, whereas
    // CORTO, which lacks a value, is dropped altogether.
    EXPECT_EQ(p.GetDato(p.FindDato("RARO"))->tipo, CParametrosGlobales::DATO_NINGUNO);
    EXPECT_EQ(p.FindDato("CORTO"), -1);
    EXPECT_EQ(p.GetDato(p.FindDato("NOMBRE"))->valorTexto, "hola");
    // FindDato answers -1 for an unknown name, so its result can be handed straight to GetDato as
    // long as the null is checked.
    EXPECT_EQ(p.GetDato(-1), nullptr);
}

TEST_F(Configuracion, ApplicationReadsTheDataVersionOnlyWhenItExists) {
    CParametrosGlobales p;
    p.Init(); // no file: every parameter 0 and no named data
    g_pParametrosGlobales = &p;
    CGestorAplicacion app;
    ASSERT_EQ(app.Init(nullptr), 0);
    // Left uninitialised, so GetVersionDatos has to write the 0 itself when the version is absent.
    int32_t v[2];
    app.GetVersionDatos(v);
    EXPECT_EQ(v[0], 0);
    EXPECT_TRUE(TrazaContiene("VERSION_DATOS"));
    EXPECT_EQ(app.GetNumPantalla(), 3);
    // VERSION_DATOS is placed second and X holds 1, so reading the first entry instead of
    // searching by name would give 1 and not 9.
    Escribe("DATA/PARGLOBAL.DAT",
            "[ .DATOS_POR_NOMBRE ( ( \"X\" \"INT\" 1 ) ( \"VERSION_DATOS\" \"INT\" 9 ) ) ]");
    p.Init();
    ASSERT_EQ(app.Init(nullptr), 0);
    app.GetVersionDatos(v);
    EXPECT_EQ(v[0], 9);
    // p is a local of this test, so the global must not outlive it.
    g_pParametrosGlobales = nullptr;
}

TEST_F(Configuracion, InstallFoldersFromTheSettingsStore) {
    CDatosInstalacion d;
    d.Init();
    std::string actual = d.GetCarpetaInstalacion();
    ASSERT_FALSE(actual.empty());
    // Without stored settings the folder already ends in a backslash, and the CD folder is the
    // same one.
    EXPECT_EQ(actual.back(), '\\');
    EXPECT_EQ(std::string(d.GetCarpetaCD()), actual);
    setenv("ZELMAR_REGISTRO", (carpeta + "/registro.cfg").c_str(), 1);
    const char* kClave = "SOFTWARE\\Orvane\\Zelm3\\Demo";
    // The value is stored as dirins although other code spells it DirIns, so value names must
    // match without regard to case.
    ASSERT_EQ(plat::SetValorRegistro(kClave, "dirins", "/juego\\"), 0);
    ASSERT_EQ(plat::SetValorRegistro(kClave, "DirCd", ""), 0);
    ASSERT_EQ(plat::SetValorRegistro(kClave, "ExtraMision", "EXTRA.DAT"), 0);
    // A value of the same name under another key must not leak into the CD folder.
    ASSERT_EQ(plat::SetValorRegistro("SOFTWARE\\Otro", "DirCd", "/otro"), 0);
    d.Init();
    // The settings are already in d, so the variable can go before the checks and does not affect
    // later tests.
    unsetenv("ZELMAR_REGISTRO");
    EXPECT_STREQ(d.GetCarpetaInstalacion(), "/juego\\");
    EXPECT_STREQ(d.GetCarpetaCD(), ""); // an empty text is an empty folder
    EXPECT_STREQ(d.GetMisionExtra(), "EXTRA.DAT");
}

TEST_F(Configuracion, RollingPlaysFromTheInstallFolderAndBareOptionsDoNothing) {
    CDatosInstalacion d;
    d.SetValor("DirIns", "/juego");
    g_pDatosInstalacion = &d;
    CGestorAplicacion app;
    g_pGestorAplicacion = &app;
    {
        COpcionesLinea o;
        // -Rolling is followed by another option instead of a file name, so it leaves no request,
        // while the two switches after it still take effect.
        o.Parse("-Rolling -NoDraw -NoLimitedFps");
        AplicaOpcionesLinea(o);
        EXPECT_EQ(app.GetPeticionPendiente(), nullptr);
        EXPECT_FALSE(app.IsDibujado());
        EXPECT_FALSE(app.IsLimitador());
    }
    // Takes the place of the real player and keeps copies of the texts it receives, so they can be
    // checked after the call has returned.
    struct Espia : ReproductorNulo {
        int Start(const char* f, const char* p, bool, bool absoluto) override {
            fichero = f;
            prefijo = p;
            abs = absoluto;
            return 1;
        }
        std::string fichero, prefijo;
        bool abs = false;
    } espia;
    CGestorEventosEntrada ge;
    ge.Init();
    ge.SetReproductor(&espia);
    // The player is reached through this global, so it has to be in place before Step runs the
    // playback.
    g_pGestorEventosEntrada = &ge;
    COpcionesLinea o;
    o.Parse("-Rolling DEMO1.ROL -PruebasTalvaro");
    AplicaOpcionesLinea(o);
    app.Step();
    // The folder was set as /juego without a separator, and the backslash is added before the rest
    // of the path is joined on.
    EXPECT_EQ(espia.fichero, "/juego\\OUTPUT\\DEMO1.ROL");
    EXPECT_EQ(espia.prefijo, "/juego\\OUTPUT\\CAPTURAS\\");
    EXPECT_TRUE(espia.abs);
    g_pGestorEventosEntrada = nullptr;
    g_pGestorAplicacion = nullptr;
    g_pDatosInstalacion = nullptr;
}

// A camera position beyond what the file's whole numbers can hold is brought within them on load, so
// saving converts it safely and a second save writes what the first did.
TEST_F(Configuracion, OutOfRangeCameraPositionsAreClampedOnLoad) {
    Escribe("OUTPUT/ZELM3.CFG", R"([ .DUVEK [ .NIVEL 1 ] .ULTIMAS_POS_POR_MISION (
        [ .MIS "M1" .ESC "E" .XYZ ( 1e12 2 -1e30 ) .CAMARA 0 .ANGULO 13 .LINEA 1 ] ) ])");
    CConfiguracionJuego c;
    c.SetDefaults();
    ASSERT_EQ(c.Load(), 0);
    float xyz[3];
    c.GetXYZMision("M1", xyz);
    // This is 2^31 - 128, the largest float that fits in a signed 32-bit integer. Floats of this
    // size are 128 apart, so 2147483647 would round up to 2^31 and overflow when converted back.
    EXPECT_FLOAT_EQ(xyz[0], 2147483520.0f);
    EXPECT_FLOAT_EQ(xyz[1], 2.0f);
    EXPECT_FLOAT_EQ(xyz[2], -2147483520.0f);
    ASSERT_EQ(c.Save(), 0);
    const std::string primera = Lee("OUTPUT/ZELM3.CFG");
    // The leading space matters: without it the search would also match the digits of the negative
    // number.
    EXPECT_NE(primera.find(" 2147483520\r\n"), std::string::npos) << primera;
    EXPECT_NE(primera.find(" -2147483520\r\n"), std::string::npos) << primera;
    // The angle comes back in the same whole degrees (it used to lose one on every save).
    EXPECT_NE(primera.find(".ANGULO 13\r\n"), std::string::npos) << primera;
    CConfiguracionJuego otra;
    otra.SetDefaults();
    ASSERT_EQ(otra.Load(), 0);
    ASSERT_EQ(otra.Save(), 0);
    // The clamped values must be stable: loading and saving again may not move any of them.
    EXPECT_EQ(Lee("OUTPUT/ZELM3.CFG"), primera);
}
