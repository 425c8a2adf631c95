// The running mission: loading the demo mission file into the world and its companions, the camera and
// notebook readers, hostile mission files, the teardown order, and the per-frame tick and input routing.
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Sonido/CDispositivoSonido.h"
#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/CGestorSonidosStream.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Textos/CTablaTextos.h"

#include "../../utils/EntornoFicheros.h"
#include "SonidosArrancados.h"
#include "../FlujoPrueba.h"
#include "../GuionEspia.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* const kCatalogo = "( [ .ID 0 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ]"
                              "  [ .ID 7 .MIS \"PRUEBA.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ] )";

class MisionEnCurso : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        // The demo's data, as the demo target laid it out, under the temporary install folder.
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Escribe("DATA/MISIONES/MISIONES.DAT", kCatalogo);
        ASSERT_EQ(catalogo.Load(), 0);
        g_pCatalogoMisiones = &catalogo;
        parametros.Load();
        g_pParametrosGlobales = &parametros;
    }
    void TearDown() override {
        mision.Free();
        g_pParametrosGlobales = nullptr;
        g_pCatalogoMisiones = nullptr;
        EntornoFicheros::TearDown();
    }
    // A mission file of the demo folder (id 7) built from the demo mission with `cambio` applied.
    bool CargaPrueba(const std::string& texto) {
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", texto);
        mision.Init();
        return mision.LoadMIS(7, true);
    }
    static std::string Demo() {
        std::ifstream f(fs::path(ZELMAR_DEMO_DIR) / "DATA/MISIONES/DEMO/DEMO.MIS");
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // The demo mission with one of its top-level keys replaced by `nuevo` (or removed when empty).
    static std::string SinClave(const std::string& clave, const std::string& nuevo = "") {
        std::string t = Demo();
        const size_t i = t.find("  ." + clave + " ");
        if (i == std::string::npos) return t;
        size_t fin = t.find("\n  .", i + 1);
        if (fin == std::string::npos) fin = t.rfind(']') - 1; // the last key: keep the closing bracket
        return t.substr(0, i) + nuevo + "\n" + t.substr(fin + 1);
    }
    std::string LineaLiberada() const {
        for (const std::string& t : trazas)
            if (t.find("Mision: liberada") != std::string::npos) return t;
        return "";
    }
    int Cuenta(const char* texto) const {
        int n = 0;
        for (const std::string& t : trazas)
            n += t.find(texto) != std::string::npos;
        return n;
    }

    CCatalogoMisiones catalogo;
    CParametrosGlobales parametros;
    CMision mision;
};

// A window system handed down in place of the stand-in: it keeps the root window it is given.
struct RaizPedida {
    std::string nombre;
    int32_t ancho = 0, alto = 0;
} g_raiz;
class VentanasPrueba : public ISistemaVentanas {
public:
    int Init() override { return 0; }
    bool IsInicializado() const override { return true; }
    void SetRaiz(const char* nombre, int32_t ancho, int32_t alto) override { g_raiz = {nombre, ancho, alto}; }
    void OnResolucion(int32_t ancho, int32_t alto) override {
        g_raiz.ancho = ancho;
        g_raiz.alto = alto;
    }
    V_Ventana* GetRaiz() const override { return nullptr; }
    void Update() override {}
    void Draw(CSuperficieDibujo*) override {}
    bool OnMouse(const CEventoEntrada&) override { return false; }
    bool OnTecla(const CEventoEntrada&) override { return false; }
    bool OnRaiz(const CEventoEntrada&) override { return false; }
    int32_t GetCursor() const override { return 0; }
    void FocoARaiz() override {}
};
const CFabricaPartesMision& FabricaConVentanasPrueba() {
    static const CFabricaPartesMision fabrica = [] {
        CFabricaPartesMision f = GetFabricaPartesInterfaz();
        f.creaVentanas = []() -> std::unique_ptr<ISistemaVentanas> {
            return std::make_unique<VentanasPrueba>();
        };
        return f;
    }();
    return fabrica;
}

TEST_F(MisionEnCurso, DemoMissionLoadsTicksAndTearsDownInOrder) {
    g_raiz = {};
    mision.SetFabrica(FabricaConVentanasPrueba());
    mision.Init();
    ASSERT_FALSE(mision.LoadMIS(0, true));
    ASSERT_TRUE(mision.IsInicializada());
    ASSERT_NE(GetMundo(), nullptr);
    EXPECT_TRUE(TrazaContiene("Mision: cargada DATA\\MISIONES\\DEMO\\DEMO.MIS"));
    EXPECT_EQ(mision.GetId(), 0);

    // The start camera and the default view of the demo, on its outdoor scenario.
    const CPosicionCamara& c = mision.GetCamaraInicial();
    EXPECT_EQ(c.escenario, GetMundo()->GetNumEscenario("EXTERIOR"));
    EXPECT_GE(c.escenario, 0);
    EXPECT_EQ(c.camara, 0);
    EXPECT_EQ(c.inclinacion, INCLINACION_POR_DEFECTO); // "INCL" 40 is the default tilt exactly
    EXPECT_EQ(c.giro, GradosAAngulo(45));
    EXPECT_EQ(mision.GetVistaPorDefecto().inclinacion, GradosAAngulo(40));
    // The viewer starts on that camera's scenario.
    ASSERT_NE(mision.GetVisor()->GetCamara(), nullptr);
    EXPECT_EQ(mision.GetVisor()->GetCamara()->escenario, c.escenario);
    // The root window over the whole screen, made by the window system the mission was handed.
    EXPECT_EQ(g_raiz.nombre, "RAIZ JUEGO");
    EXPECT_GT(g_raiz.ancho, 0);
    EXPECT_GT(g_raiz.alto, 0);

    // The mission's own text table and its sound codes.
    ASSERT_NE(g_pTablaTextosMision, nullptr);
    int error = 0;
    EXPECT_EQ(std::u16string(g_pTablaTextosMision->GetTexto(IdTexto("DMT1"), &error)), u"Demostración");
    EXPECT_EQ(error, 0);
    EXPECT_EQ(mision.GetSonidosMision(), std::vector<uint32_t>{IdTexto("PASO")});

    for (int i = 0; i < 25; ++i)
        mision.Tick(true);
    EXPECT_EQ(mision.GetTicks(), 25);

    mision.Free();
    EXPECT_FALSE(mision.IsInicializada());
    EXPECT_EQ(GetMundo(), nullptr);
    EXPECT_EQ(g_pTablaTextosMision, nullptr);
    EXPECT_EQ(LineaLiberada(), "Mision: liberada tras 25 ticks: musica interfaz visor ordenes caches textos "
                               "secuencias pasos ventanas mundo marcador briefings");
}

TEST_F(MisionEnCurso, SecondLoadTearsTheFirstDownAndAnUnknownIdTouchesNothing) {
    mision.Init();
    ASSERT_FALSE(mision.LoadMIS(0, true));
    CMundo* primero = GetMundo();
    mision.Tick(true);

    // Refused before anything running is torn down.
    EXPECT_TRUE(mision.LoadMIS(99, true));
    EXPECT_TRUE(TrazaContiene("el catalogo no tiene la mision 99"));
    EXPECT_TRUE(mision.IsInicializada());
    EXPECT_EQ(GetMundo(), primero);
    EXPECT_EQ(Cuenta("Mision: liberada"), 0);

    trazas.clear();
    ASSERT_FALSE(mision.LoadMIS(0, true));
    ASSERT_EQ(trazas.size() >= 2, true);
    EXPECT_NE(LineaLiberada().find("tras 1 ticks"), std::string::npos);
    EXPECT_EQ(Cuenta("Mision: liberada"), 1);
    EXPECT_EQ(Cuenta("Mision: cargada"), 1);
    EXPECT_EQ(mision.GetTicks(), 0);
    EXPECT_NE(GetMundo(), nullptr);
}

TEST_F(MisionEnCurso, HostileMissionFilesFailWithAMessageAndLeaveNothing) {
    const struct {
        const char* caso;
        std::string texto;
        const char* motivo;
    } casos[] = {
        {"unparseable", "[ .INTERFAZ [ ", "no se puede leer"},
        {"no INTERFAZ", SinClave("INTERFAZ"), "le falta la seccion INTERFAZ"},
        {"no MUNDO", SinClave("MUNDO"), "le falta la seccion MUNDO"},
        {"missing BAS file", SinClave("BAS", "  .BAS \"NOESTA.MIS\""), "documento BAS"},
        {"missing text table", SinClave("FICHEROS", "  .FICHEROS [ .STR \"NOESTA.STR\" ]"),
         "tabla de textos"},
        {"VISORES without ESC", SinClave("VISORES", "  .VISORES [ .CAMARA 0 ]"), "VISORES le falta ESC"},
        {"default view without ESC", SinClave("VISOR_POR_DEFECTO", "  .VISOR_POR_DEFECTO [ .CAMARA 0 ]"),
         "VISOR_POR_DEFECTO le falta ESC"},
        {"MUSICA without its default piece", SinClave("MUSICA", "  .MUSICA [ .MUSICA_POR_DEFECTO \"NADA\" ]"),
         "la seccion MUSICA no se carga"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        trazas.clear();
        EXPECT_TRUE(CargaPrueba(c.texto));
        EXPECT_FALSE(mision.IsInicializada());
        EXPECT_EQ(GetMundo(), nullptr);
        EXPECT_EQ(g_pTablaTextosMision, nullptr);
        EXPECT_EQ(mision.GetInterfaz(), nullptr);
        EXPECT_TRUE(TrazaContiene("DATA\\MISIONES\\DEMO\\PRUEBA.MIS no se carga"));
        EXPECT_TRUE(TrazaContiene(c.motivo)) << ::testing::PrintToString(trazas);
    }
}

TEST_F(MisionEnCurso, CameraBlocksAndNotebookTakeTheirDefaults) {
    // Without VISORES the start camera keeps its reset values.
    ASSERT_FALSE(CargaPrueba(SinClave("VISORES")));
    EXPECT_EQ(mision.GetCamaraInicial().escenario, -1);
    EXPECT_EQ(mision.GetCamaraInicial().camara, -1);
    EXPECT_EQ(mision.GetCamaraInicial().inclinacion, INCLINACION_POR_DEFECTO);
    EXPECT_EQ(mision.GetCamaraInicial().giro, 0u);

    const struct {
        const char* incl;
        uint32_t esperada;
    } inclinaciones[] = {{"40.05", INCLINACION_POR_DEFECTO},
                         {"40.2", GradosAAngulo(40.2f)},
                         {"39.95", INCLINACION_POR_DEFECTO}};
    for (const auto& c : inclinaciones) {
        SCOPED_TRACE(c.incl);
        ASSERT_FALSE(CargaPrueba(
            SinClave("VISORES", std::string("  .VISORES [ .ESC EXTERIOR .INCL ") + c.incl + " ]")));
        EXPECT_EQ(mision.GetCamaraInicial().inclinacion, c.esperada);
    }

    // The default view's absent tilt and yaw come from the largest float, whose conversion gives 0.
    ASSERT_FALSE(
        CargaPrueba(SinClave("VISOR_POR_DEFECTO", "  .VISOR_POR_DEFECTO [ .ESC EXTERIOR .CAMARA 2 ]")));
    EXPECT_EQ(mision.GetVistaPorDefecto().inclinacion, 0u);
    EXPECT_EQ(mision.GetVistaPorDefecto().giro, 0u);
    EXPECT_EQ(mision.GetVistaPorDefecto().camara, 2);

    // A notebook found only in the base document.
    std::string base;
    {
        std::ifstream f(fs::path(carpeta) / "DATA/MISIONES/DEMO/DEMOBASE.MIS");
        base = std::string(std::istreambuf_iterator<char>(f), {});
    }
    const size_t fin = base.rfind(']');
    ASSERT_NE(fin, std::string::npos);
    Escribe("DATA/MISIONES/DEMO/BASELIBRETA.MIS",
            base.substr(0, fin) + " .LIBRETA [ .BMP \"MAPA\" .OFFSETXMAPA 12 .P0 [ .LIBRETA ( 1 2 ) ] .P1 [ "
                                  ".LIBRETA ( 3 4 ) .MUNDO_X 500 ] ] ]");
    // The demo mission has a notebook of its own, which would hide the base one.
    std::string sinLibreta = SinClave("BAS", "  .BAS \"BASELIBRETA.MIS\"");
    const size_t suya = sinLibreta.find("  .LIBRETA ");
    ASSERT_NE(suya, std::string::npos);
    sinLibreta.erase(suya, sinLibreta.find('\n', suya) - suya);
    ASSERT_FALSE(CargaPrueba(sinLibreta));
    const CLibretaMision& l = mision.GetLibreta();
    EXPECT_STREQ(l.mapa, "MAPA");
    EXPECT_EQ(l.offsetX, 12);
    EXPECT_EQ(l.offsetY, 0);
    EXPECT_EQ(l.p0[0], 1);
    EXPECT_EQ(l.p1[1], 4);
    EXPECT_EQ(l.mundoX, 500);
}

CEventoEntrada Evento(int32_t codigo, int32_t tecla = 0) {
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = tecla;
    return e;
}

TEST_F(MisionEnCurso, TickRunsTheWorldOnlyWhenItMayAndOverlaysSwitchOnTheTick) {
    mision.Init();
    ASSERT_FALSE(mision.LoadMIS(0, true));

    // The tips window stops the whole frame, double-click guards included.
    mision.OnInput(Evento(EV_BOTON1_DOBLE));
    mision.GetInterfaz()->SetVentanaConsejosAbierta(true);
    mision.Tick(true);
    mision.Tick(true);
    mision.GetInterfaz()->SetVentanaConsejosAbierta(false);
    EXPECT_EQ(mision.GetTicks(), 0);
    mision.Tick(true);
    mision.Tick(true);
    mision.Tick(true);
    EXPECT_EQ(mision.GetTicks(), 3);
    EXPECT_FALSE(mision.OnInput(Evento(EV_BOTON1_ABAJO)))
        << "a press 3 ticks after a double click is dropped";
    mision.OnInput(Evento(EV_RATON_MOVER));
    mision.Tick(false);
    EXPECT_EQ(mision.GetTicks(), 3) << "the world stands still when the screen says so";

    // The inventory opens on the next tick and stops a single-player world until it closes.
    mision.PideAbrirInventario();
    EXPECT_FALSE(mision.IsInventarioVisible());
    mision.Tick(true);
    EXPECT_TRUE(mision.IsInventarioVisible());
    EXPECT_EQ(mision.GetTicks(), 4);
    mision.Tick(true);
    EXPECT_EQ(mision.GetTicks(), 4);
    mision.OnAccion(Evento(EV_CARACTER, 27));
    EXPECT_TRUE(mision.IsInventarioVisible());
    mision.Tick(true);
    EXPECT_FALSE(mision.IsInventarioVisible());
    EXPECT_EQ(mision.GetTicks(), 4);
    mision.Tick(true);
    EXPECT_EQ(mision.GetTicks(), 5);
}

TEST_F(MisionEnCurso, ScriptHearsInitAndTheCountdownAfterItsTicksAndDebugPagesToggle) {
    CEspiaGuion espia;
    mision.Init();
    ASSERT_FALSE(mision.LoadMIS(0, true));
    const CGuionEspia* script = CEspiaGuion::De(GetMundo()->GetScript());
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->eventos, 1);
    EXPECT_EQ(script->ultimoEvento, IdTexto("INIT"));

    mision.StartCuentaAtras(0, 42);
    int32_t quedan = -1;
    EXPECT_TRUE(mision.GetCuentaAtras(&quedan));
    EXPECT_EQ(quedan, 0);
    mision.Tick(false);
    EXPECT_EQ(script->eventos, 1) << "the countdown runs on world ticks only";
    mision.Tick(true);
    EXPECT_EQ(script->eventos, 2);
    EXPECT_EQ(script->ultimoEvento, 42u);
    EXPECT_FALSE(mision.GetCuentaAtras(&quedan));
    mision.StartCuentaAtras(2, 43);
    mision.Tick(true);
    mision.Tick(true);
    EXPECT_EQ(script->eventos, 2);
    mision.Tick(true);
    EXPECT_EQ(script->ultimoEvento, 43u);
    mision.StartCuentaAtras(100, 44);
    mision.EndCuentaAtras();
    EXPECT_EQ(script->ultimoEvento, 44u);

    mision.TogglePaginaDebug(PAGINA_DEBUG_3);
    mision.AddPaginaDebug(5, nullptr);
    mision.AddPaginaDebug(PAGINA_DEBUG_3, nullptr);
    EXPECT_TRUE(mision.HasPaginaDebug(PAGINA_DEBUG_3));
    mision.TogglePaginaDebug(PAGINA_DEBUG_3); // removes both entries of that kind
    EXPECT_FALSE(mision.HasPaginaDebug(PAGINA_DEBUG_3));
    EXPECT_TRUE(mision.HasPaginaDebug(5));
}

} // namespace

// The sound managers over the mixer's memory output, the mission freed before they go.
struct SonidoArrancado : SonidosArrancados {
    explicit SonidoArrancado(CMision& m) : mision(m) {}
    ~SonidoArrancado() { mision.Free(); }
    CMision& mision;
};

TEST_F(MisionEnCurso, MusicFollowsTheViewFromTheGameScreenAndItsSavedStateRoundTrips) {
    SonidoArrancado sonido(mision);
    ASSERT_TRUE(sonido.ok);
    // The music follows the world viewer's active view.
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_FALSE(mision.LoadMIS(0, true));
    CGestorMusica* musica = mision.GetMusica();
    ASSERT_TRUE(musica->IsInicializado());
    // The demo's MUSICA section: its one piece after the two fixed ones, named by the outdoor scenario.
    ASSERT_EQ(musica->GetNumEntradas(), 3);
    EXPECT_STREQ(musica->GetEntrada(2).fichero, "M_EXTER.WAV");
    const int32_t exterior = GetMundo()->GetNumEscenario("EXTERIOR");
    EXPECT_EQ(musica->GetEntradaEscenario(exterior), 2);

    // Loaded silent; the ticks play nothing until the game screen switches the music on.
    mision.Tick(true);
    EXPECT_EQ(musica->GetEstado(), CGestorMusica::CALLADO);
    EXPECT_FALSE(musica->GetActual().HayStream());
    mision.OnEnterPantalla();
    mision.Tick(true);
    EXPECT_EQ(musica->GetEstado(), CGestorMusica::SIGUIENDO);
    EXPECT_EQ(musica->GetActual().entrada, 2);
    CGestorSonidosFisicos* fisicos = GetMundo()->GetGestorSonidos();
    ASSERT_TRUE(musica->GetActual().HayStream());
    EXPECT_TRUE(fisicos->IsSonandoSonidoStream(musica->GetActual().stream));
    const CSonidoStream* stream = fisicos->FindStream(musica->GetActual().stream);
    ASSERT_NE(stream, nullptr);
    EXPECT_STREQ(stream->nombre.get(), "M_EXTER.WAV");

    // The effects volume reaches the world's sounds too.
    mision.SetVolumenEfectos(0.5f);
    EXPECT_FLOAT_EQ(fisicos->GetVolumenGeneral(), 0.5f);

    // A saved game's music part, read over a freshly loaded mission, writes the same bytes again.
    CFlujoPrueba guardado;
    ASSERT_EQ(mision.SerializeMusica(1, &guardado), 0);
    EXPECT_EQ(guardado.Datos().size(), size_t(CGestorMusica::TAM_GUARDADO));
    mision.Init();
    ASSERT_FALSE(mision.LoadMIS(0, true));
    CFlujoPrueba lectura(guardado.Datos());
    ASSERT_EQ(mision.SerializeMusica(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    CFlujoPrueba otraVez;
    ASSERT_EQ(mision.SerializeMusica(1, &otraVez), 0);
    EXPECT_EQ(otraVez.Datos(), guardado.Datos());
    EXPECT_EQ(mision.GetMusica()->GetEstado(), CGestorMusica::SIGUIENDO);

    CFlujoPrueba corto(std::vector<uint8_t>(guardado.Datos().begin(), guardado.Datos().begin() + 20));
    EXPECT_NE(mision.SerializeMusica(0, &corto), 0);
    EXPECT_TRUE(TrazaContiene("cut short"));
}
