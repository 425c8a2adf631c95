// Start-up and tear-down order through the whole entry, failed start-ups and a second instance.
#include "Main/Arranque.h"
#include "Main/Principal.h"
#include "Plataforma/Instancia.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"
#include "utils/Textos/EscritorSTR.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Lista = std::vector<std::string>;

// Records the step names in the order start-up and tear-down report them, counts frames, and can
// make one chosen step fail.
struct Observador : IObservadorArranque {
    Lista creados, destruidos;
    // Left empty it matches no named step, so start-up runs to the end.
    std::string falla;
    int fotogramas = 0;
    void OnCreado(const char* p) override { creados.push_back(p); }
    void OnDestruido(const char* p) override { destruidos.push_back(p); }
    // The comparison is by text, because the left side is a std::string. The 7 only has to be
    // non-zero: the failure test expects Ejecuta to return 1, so this code does not become the
    // exit code.
    int OnInit(const char* p) override { return falla == p ? 7 : 0; }
    void OnFotograma() override { ++fotogramas; }
};

// Every step of start-up in its order, with what tear-down reports for it ("" when nothing), and
// unnamed steps that only tear down. Tear-down reports them backwards.
struct Paso {
    // Empty for a step that start-up does not report, such as the row for FreeListaDepuracion;
    // Creados leaves such rows out.
    const char* creado;
    const char* destruido;
};
// Row order is the contract under test, because Creados reads the table forwards and Destruidos
// backwards. A step added to or moved in start-up needs the same change here.
const Paso kPasos[] = {{"CerrojoZelmar3", "CerrojoZelmar3"},
                       {"InitTablasVista", ""},
                       {"InitMapaAnimacionesTransportadas", ""},
                       {"InitUtilidades", "FreeUtilidades"},
                       {"CGestorParser", "CGestorParser"},
                       {"InitTablasFactoria", ""},
                       {"InitModuloMundo", "FreeModuloMundo"},
                       {"CMensajeMomentaneo", "CMensajeMomentaneo"},
                       {"CDatosInstalacion", "CDatosInstalacion"},
                       {"COpcionesLinea", "COpcionesLinea"},
                       {"CListaDialogos", "CListaDialogos"},
                       {"CGestorFicheros", "CGestorFicheros"},
                       {"DATA3.PCK", ""},
                       {"DATA.PCK", ""},
                       {"CTablaTextos", "CTablaTextos"},
                       // Torn down by the entry only while no application object has taken it.
                       {"CCatalogoMisiones", "CCatalogoMisiones"},
                       {"VAR.DAT", "FreeVariables"},
                       {"CConfiguracionJuego", "CConfiguracionJuego"},
                       {"CConfiguracionFuentes", "CConfiguracionFuentes"},
                       {"CParametrosGlobales", "CParametrosGlobales"},
                       {"CPantallaCarga", "CPantallaCarga"},
                       {"CVentanaPrincipal", "CVentanaPrincipal"},
                       {"CGestorEventosEntrada", "CGestorEventosEntrada"},
                       {"CColaEventos", "CColaEventos"},
                       {"CGrabadorEntrada", "CGrabadorEntrada"},
                       {"CReproductorEntrada", "CReproductorEntrada"},
                       {"CVentanaPrincipal::Create", "CVentanaPrincipal::Destroy"},
                       {"", "FreeListaDepuracion"},
                       {"CSesionDirectPlay", "CSesionDirectPlay"},
                       {"CJoystick", "CJoystick"},
                       {"CRaton", "CRaton"},
                       {"CLectorMando", "CLectorMando"},
                       {"CDispositivoSonido", "CDispositivoSonido"},
                       {"CReproductorMusica", "CReproductorMusica"},
                       {"CGestorDatosSonido", "CGestorDatosSonido"},
                       {"CGestorSonidosStatic", "CGestorSonidosStatic"},
                       {"CGestorSonidosStream", "CGestorSonidosStream"},
                       {"CSonidosLogicos", "CSonidosLogicos"},
                       {"CGestorAplicacion", "CGestorAplicacion"},
                       {"CPaletasFX", "CPaletasFX"},
                       {"CPropietariosRed", "CPropietariosRed"},
                       {"CPerfiles", "CPerfiles"},
                       {"CPartidaJugador", "CPartidaJugador"},
                       {"StartLobby", ""},
                       {"RegisterHerramientasInterfaz", "FreeHerramientasInterfaz"},
                       {"InitObjetosInterfaz", "FreeObjetosInterfaz"},
                       {"InitTablaItemsS", ""},
                       {"InitTablaItemsM", ""},
                       {"PoolsSombreado", "PoolsSombreado"}};
constexpr size_t kNumPasos = std::size(kPasos);

// Turns a step name into its row. An unknown name gives kNumPasos, which Creados and Destruidos
// read as a complete start-up, so a misspelt name shows up as a list that is too long.
size_t Indice(const std::string& paso) {
    for (size_t i = 0; i < kNumPasos; ++i)
        if (paso == kPasos[i].creado) return i;
    return kNumPasos;
}

// What start-up reports when it runs the steps up to `ultimo`, and tear-down after it.
Lista Creados(size_t ultimo) {
    Lista l;
    // ultimo is inclusive and may be kNumPasos, hence the second bound. Creados(2) gives
    // CerrojoZelmar3, InitTablasVista and InitMapaAnimacionesTransportadas.
    for (size_t i = 0; i <= ultimo && i < kNumPasos; ++i)
        if (*kPasos[i].creado) l.push_back(kPasos[i].creado);
    return l;
}
Lista Destruidos(size_t ultimo) {
    // From the CGestorAplicacion row on, the catalogue belongs to the application object, so the
    // entry no longer reports tearing it down. The >= means this holds even when CGestorAplicacion
    // is itself the step that fails.
    const bool catalogoCedido = ultimo >= Indice("CGestorAplicacion");
    Lista l;
    // Starts one past the last row that ran and decrements before use, which lets an unsigned
    // index stop cleanly at 0. The min keeps ultimo == kNumPasos within the table. Destruidos(4)
    // visits rows 4 to 0 and gives CGestorParser, FreeUtilidades, CerrojoZelmar3.
    for (size_t i = std::min(ultimo + 1, kNumPasos); i-- > 0;) {
        const std::string d = kPasos[i].destruido;
        if (d.empty() || (d == "CCatalogoMisiones" && catalogoCedido)) continue;
        l.push_back(d);
    }
    return l;
}

// usuario is the Lista pointer that SetUp registers along with this function, so the cast must
// match what is passed there.
void CapturaTraza(const char* linea, void* usuario) {
    static_cast<Lista*>(usuario)->push_back(linea);
}

// Runs the real entry point against a throwaway install folder, with a manual clock, captured
// trace lines and an observer in place of the process-wide ones.
class Arranque : public ::testing::Test {
protected:
    void SetUp() override {
        // The install folder is the working folder; it needs the global text table.
        m_previa = std::filesystem::current_path();
        // The process id keeps test processes that run at the same time out of each other's
        // folders and lock files.
        m_instalacion = ::testing::TempDir() + "instalacion-" + std::to_string(getpid());
        std::filesystem::create_directories(m_instalacion + "/DATA/STR");
        const std::vector<uint8_t> str = CodificaSTR("DXE1 \"Zelmar 3\"\n");
        std::ofstream(m_instalacion + "/DATA/STR/GLOBAL.STR", std::ios::binary)
            .write(reinterpret_cast<const char*>(str.data()), std::streamsize(str.size()));
        // The sound managers need their list, even an empty one.
        std::filesystem::create_directories(m_instalacion + "/DATA/SONIDOS");
        std::ofstream(m_instalacion + "/DATA/SONIDOS/SONIDOS.LIS") << "[ .SONIDOS ( ) ]\n";
        // From here relative paths resolve inside the temporary install;
        // MissingDataFailsStartUpAtItsStep relies on that when it renames files.
        std::filesystem::current_path(m_instalacion);

        m_cerrojo = ::testing::TempDir() + "arranque-" + std::to_string(getpid()) + ".lock";
        setenv("ZELMAR_CERROJO", m_cerrojo.c_str(), 1);
        // The run has to end by itself: this budget is the 3 frames that the full start-up test
        // counts.
        setenv("ZELMAR_FRAMES", "3", 1);
        // Each read of the counter moves 1 ms, so the limiter's waits end at once.
        m_reloj.SetPasoPorLectura(1000);
        plat::SetReloj(&m_reloj);
        plat::SetCapturaTraza(CapturaTraza, &m_traza);
        SetObservadorArranque(&m_obs);
    }
    void TearDown() override {
        // The observer, the trace list and the clock are members of this fixture, so the global
        // pointers to them are dropped before it is destroyed.
        SetObservadorArranque(nullptr);
        plat::SetCapturaTraza(nullptr, nullptr);
        plat::SetReloj(nullptr);
        unsetenv("ZELMAR_FRAMES");
        unsetenv("ZELMAR_CERROJO");
        unlink(m_cerrojo.c_str());
        // The folder is left before it is deleted; otherwise the process would stay in a directory
        // that no longer exists and the next current_path call would fail.
        std::filesystem::current_path(m_previa);
        std::filesystem::remove_all(m_instalacion);
    }
    int Ejecuta() {
        // The command line parameter is a writable char pointer, so an array is passed rather than
        // a string literal.
        char linea[] = "";
        return WinMain(nullptr, nullptr, linea, 1);
    }

    std::filesystem::path m_previa;
    std::string m_instalacion, m_cerrojo;
    plat::CRelojManual m_reloj;
    Lista m_traza;
    Observador m_obs;
};

TEST_F(Arranque, CreatesInOrderRunsTheFrameBudgetAndTearsDownInReverse) {
    EXPECT_EQ(Ejecuta(), 0);
    // kNumPasos is one past the last row and stands for a start-up in which every step ran.
    EXPECT_EQ(m_obs.creados, Creados(kNumPasos));
    EXPECT_EQ(m_obs.fotogramas, 3);
    EXPECT_EQ(m_obs.destruidos, Destruidos(kNumPasos));
}

TEST_F(Arranque, FailureAtAnyStepStopsThereAndTearsDownWhatRanInReverse) {
    for (size_t i = 0; i < kNumPasos; ++i) {
        const std::string paso = kPasos[i].creado;
        // An unreported step has no name by which the observer could make it fail.
        if (paso.empty()) continue;
        SCOPED_TRACE(paso);
        // Assigning a fresh value clears the lists but keeps the object's address, so the pointer
        // registered in SetUp stays valid.
        m_obs = Observador{};
        m_obs.falla = paso;
        m_traza.clear();
        EXPECT_EQ(Ejecuta(), 1);
        EXPECT_EQ(m_obs.fotogramas, 0);
        // Row i is included in both lists: the failing step has already been reported as created,
        // and it is torn down like the ones before it.
        EXPECT_EQ(m_obs.creados, Creados(i));
        EXPECT_EQ(m_obs.destruidos, Destruidos(i));
        // The reason reaches stderr through the trace channel.
        ASSERT_FALSE(m_traza.empty());
        EXPECT_NE(m_traza.back().find(paso), std::string::npos) << m_traza.back();
    }
}

TEST_F(Arranque, MissingDataFailsStartUpAtItsStep) {
    // Here the observer forces no failure, so the error has to come from the step that really
    // needs the file.
    const struct {
        const char* fichero;
        const char* paso;
    } casos[] = {{"DATA/STR/GLOBAL.STR", "CTablaTextos"}, {"DATA/SONIDOS/SONIDOS.LIS", "CGestorDatosSonido"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.paso);
        const std::string copia = std::string(c.fichero) + ".copia";
        std::filesystem::rename(c.fichero, copia);
        m_obs = Observador{};
        m_traza.clear();
        EXPECT_EQ(Ejecuta(), 1);
        EXPECT_EQ(m_obs.fotogramas, 0);
        EXPECT_EQ(m_obs.destruidos, Destruidos(Indice(c.paso)));
        ASSERT_FALSE(m_traza.empty());
        EXPECT_NE(m_traza.back().find(c.paso), std::string::npos);
        // The file is put back so that the next case misses only its own.
        std::filesystem::rename(copia, c.fichero);
    }
}

// The lock is already held by primera, yet start-up still reports the steps up to
// CConfiguracionFuentes before it gives up. That counts as a normal exit, with code 0, and not as
// a failed start-up.
TEST_F(Arranque, SecondInstanceRunsNoFrameAndTearsDownOnlyTheEarlySteps) {
    plat::CCerrojoInstancia primera;
    ASSERT_EQ(primera.Create("CerrojoZelmar3"), 0);
    EXPECT_EQ(Ejecuta(), 0);
    EXPECT_EQ(m_obs.fotogramas, 0);
    EXPECT_EQ(m_obs.creados, Creados(Indice("CConfiguracionFuentes")));
    EXPECT_EQ(m_obs.destruidos, Destruidos(Indice("CConfiguracionFuentes")));
}

} // namespace
