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

struct Observador : IObservadorArranque {
    Lista creados, destruidos;
    std::string falla;
    int fotogramas = 0;
    void OnCreado(const char* p) override { creados.push_back(p); }
    void OnDestruido(const char* p) override { destruidos.push_back(p); }
    int OnInit(const char* p) override { return falla == p ? 7 : 0; }
    void OnFotograma() override { ++fotogramas; }
};

const Lista kCreacion = {"CerrojoZelmar3",
                         "InitTablasVista",
                         "InitMapaAnimacionesTransportadas",
                         "InitUtilidades",
                         "CGestorParser",
                         "InitTablasFactoria",
                         "InitModuloMundo",
                         "CMensajeMomentaneo",
                         "CDatosInstalacion",
                         "COpcionesLinea",
                         "CListaDialogos",
                         "CGestorFicheros",
                         "DATA3.PCK",
                         "DATA.PCK",
                         "CTablaTextos",
                         "CCatalogoMisiones",
                         "VAR.DAT",
                         "CConfiguracionJuego",
                         "CConfiguracionFuentes",
                         "CParametrosGlobales",
                         "CPantallaCarga",
                         "CVentanaPrincipal",
                         "CGestorEventosEntrada",
                         "CColaEventos",
                         "CGrabadorEntrada",
                         "CReproductorEntrada",
                         "CVentanaPrincipal::Create",
                         "CSesionDirectPlay",
                         "CJoystick",
                         "CRaton",
                         "CLectorMando",
                         "CDispositivoSonido",
                         "CReproductorMusica",
                         "CGestorDatosSonido",
                         "CGestorSonidosStatic",
                         "CGestorSonidosStream",
                         "CSonidosLogicos",
                         "CGestorAplicacion",
                         "CPaletasFX",
                         "CPropietariosRed",
                         "CPerfiles",
                         "CPartidaJugador",
                         "StartLobby",
                         "RegisterHerramientasInterfaz",
                         "InitObjetosInterfaz",
                         "InitTablaItemsS",
                         "InitTablaItemsM"};

const Lista kDesmontaje = {
    "CPropietariosRed", "CPerfiles", "CPartidaJugador", "CPaletasFX", "CPantallaCarga", "CGestorAplicacion",
    "CGestorEventosEntrada", "CColaEventos", "CGrabadorEntrada", "CReproductorEntrada",
    "FreeHerramientasInterfaz", "FreeObjetosInterfaz", "CTablaTextos", "CGestorSonidosStream",
    "CGestorSonidosStatic", "CGestorDatosSonido", "CSonidosLogicos", "CDispositivoSonido",
    "CReproductorMusica", "CLectorMando", "CRaton", "CJoystick", "CSesionDirectPlay", "CParametrosGlobales",
    "FreeListaDepuracion", "CVentanaPrincipal::Destroy", "CerrojoZelmar3", "CVentanaPrincipal",
    // What a second instance also built.
    "CConfiguracionJuego", "CConfiguracionFuentes", "FreeVariables", "CGestorFicheros", "CListaDialogos",
    "COpcionesLinea", "CDatosInstalacion", "CMensajeMomentaneo", "FreeModuloMundo", "CGestorParser",
    "FreeUtilidades"};

// The objects among the steps: each one created must be destroyed exactly once.
const Lista kObjetos = {"CGestorParser",
                        "CMensajeMomentaneo",
                        "CDatosInstalacion",
                        "COpcionesLinea",
                        "CListaDialogos",
                        "CGestorFicheros",
                        "CTablaTextos",
                        "CConfiguracionJuego",
                        "CConfiguracionFuentes",
                        "CParametrosGlobales",
                        "CPantallaCarga",
                        "CVentanaPrincipal",
                        "CGestorEventosEntrada",
                        "CColaEventos",
                        "CGrabadorEntrada",
                        "CReproductorEntrada",
                        "CSesionDirectPlay",
                        "CJoystick",
                        "CRaton",
                        "CLectorMando",
                        "CDispositivoSonido",
                        "CReproductorMusica",
                        "CGestorDatosSonido",
                        "CGestorSonidosStatic",
                        "CGestorSonidosStream",
                        "CSonidosLogicos",
                        "CGestorAplicacion",
                        "CPropietariosRed",
                        "CPerfiles",
                        "CPartidaJugador",
                        "CerrojoZelmar3"};
// The mission catalogue is left out: once handed to the application object, that object frees it.

void CapturaTraza(const char* linea, void* usuario) {
    static_cast<Lista*>(usuario)->push_back(linea);
}

class Arranque : public ::testing::Test {
protected:
    void SetUp() override {
        // The install folder is the working folder; it needs the global text table.
        m_previa = std::filesystem::current_path();
        m_instalacion = ::testing::TempDir() + "instalacion-" + std::to_string(getpid());
        std::filesystem::create_directories(m_instalacion + "/DATA/STR");
        const std::vector<uint8_t> str = CodificaSTR("DXE1 \"Zelmar 3\"\n");
        std::ofstream(m_instalacion + "/DATA/STR/GLOBAL.STR", std::ios::binary)
            .write(reinterpret_cast<const char*>(str.data()), std::streamsize(str.size()));
        // The sound managers need their list, even an empty one.
        std::filesystem::create_directories(m_instalacion + "/DATA/SONIDOS");
        std::ofstream(m_instalacion + "/DATA/SONIDOS/SONIDOS.LIS") << "[ .SONIDOS ( ) ]\n";
        std::filesystem::current_path(m_instalacion);

        m_cerrojo = ::testing::TempDir() + "arranque-" + std::to_string(getpid()) + ".lock";
        setenv("ZELMAR_CERROJO", m_cerrojo.c_str(), 1);
        setenv("ZELMAR_FRAMES", "3", 1);
        // Each read of the counter moves 1 ms, so the limiter's waits end at once.
        m_reloj.SetPasoPorLectura(1000);
        plat::SetReloj(&m_reloj);
        plat::SetCapturaTraza(CapturaTraza, &m_traza);
        SetObservadorArranque(&m_obs);
    }
    void TearDown() override {
        SetObservadorArranque(nullptr);
        plat::SetCapturaTraza(nullptr, nullptr);
        plat::SetReloj(nullptr);
        unsetenv("ZELMAR_FRAMES");
        unsetenv("ZELMAR_CERROJO");
        unlink(m_cerrojo.c_str());
        std::filesystem::current_path(m_previa);
        std::filesystem::remove_all(m_instalacion);
    }
    int Ejecuta() {
        char linea[] = "";
        return WinMain(nullptr, nullptr, linea, 1);
    }

    std::filesystem::path m_previa;
    std::string m_instalacion, m_cerrojo;
    plat::CRelojManual m_reloj;
    Lista m_traza;
    Observador m_obs;
};

TEST_F(Arranque, CreatesInOrderRunsTheFrameBudgetAndTearsDownInOrder) {
    EXPECT_EQ(Ejecuta(), 0);
    EXPECT_EQ(m_obs.creados, kCreacion);
    EXPECT_EQ(m_obs.fotogramas, 3);
    EXPECT_EQ(m_obs.destruidos, kDesmontaje);
}

TEST_F(Arranque, FailedFileManagerRunsNoFrameAndTearsDownWhatExists) {
    m_obs.falla = "CGestorFicheros";
    EXPECT_EQ(Ejecuta(), 1);
    EXPECT_EQ(m_obs.fotogramas, 0);
    // Later steps still create their objects but skip their initialisation.
    const Lista creados = {"CerrojoZelmar3",      "InitTablasVista",     "InitMapaAnimacionesTransportadas",
                           "InitUtilidades",      "CGestorParser",       "InitTablasFactoria",
                           "InitModuloMundo",     "CMensajeMomentaneo",  "CDatosInstalacion",
                           "COpcionesLinea",      "CListaDialogos",      "CGestorFicheros",
                           "CCatalogoMisiones",   "CConfiguracionJuego", "CConfiguracionFuentes",
                           "CParametrosGlobales", "CVentanaPrincipal",   "CGestorEventosEntrada",
                           "CColaEventos",        "CGrabadorEntrada",    "CReproductorEntrada",
                           "CGestorAplicacion",   "CPropietariosRed",    "CPerfiles",
                           "CPartidaJugador"};
    EXPECT_EQ(m_obs.creados, creados);
    const Lista destruidos = {
        "CPropietariosRed", "CPerfiles", "CPartidaJugador", "CPaletasFX", "CGestorAplicacion",
        // Never handed to an application object, so the entry frees it in that object's place.
        "CCatalogoMisiones", "CGestorEventosEntrada", "CColaEventos", "CGrabadorEntrada",
        "CReproductorEntrada", "FreeHerramientasInterfaz", "FreeObjetosInterfaz", "CParametrosGlobales",
        "FreeListaDepuracion", "CerrojoZelmar3", "CVentanaPrincipal", "CConfiguracionJuego",
        "CConfiguracionFuentes", "FreeVariables", "CGestorFicheros", "CListaDialogos", "COpcionesLinea",
        "CDatosInstalacion", "CMensajeMomentaneo", "FreeModuloMundo", "CGestorParser", "FreeUtilidades"};
    EXPECT_EQ(m_obs.destruidos, destruidos);
    // The reason reaches stderr through the trace channel.
    ASSERT_FALSE(m_traza.empty());
    EXPECT_NE(m_traza.back().find("CGestorFicheros"), std::string::npos);
}

TEST_F(Arranque, MissingGlobalTextTableFailsStartUp) {
    std::filesystem::remove("DATA/STR/GLOBAL.STR");
    EXPECT_EQ(Ejecuta(), 1);
    EXPECT_EQ(m_obs.fotogramas, 0);
    ASSERT_FALSE(m_traza.empty());
    EXPECT_NE(m_traza.back().find("CTablaTextos"), std::string::npos);
}

TEST_F(Arranque, MissingSoundListFailsStartUp) {
    std::filesystem::remove("DATA/SONIDOS/SONIDOS.LIS");
    EXPECT_EQ(Ejecuta(), 1);
    EXPECT_EQ(m_obs.fotogramas, 0);
    ASSERT_FALSE(m_traza.empty());
    EXPECT_NE(m_traza.back().find("CGestorDatosSonido"), std::string::npos);
}

TEST_F(Arranque, AnyFailedStepRunsNoFrameAndDestroysEveryObjectOnce) {
    for (const char* paso :
         {"CTablaTextos", "VAR.DAT", "CConfiguracionJuego", "CPantallaCarga", "CVentanaPrincipal::Create",
          "CJoystick", "CReproductorMusica", "CGestorSonidosStream", "CGestorAplicacion", "CPerfiles",
          "StartLobby", "InitTablaItemsM"}) {
        SCOPED_TRACE(paso);
        m_obs = Observador{};
        m_obs.falla = paso;
        EXPECT_EQ(Ejecuta(), 1);
        EXPECT_EQ(m_obs.fotogramas, 0);
        for (const std::string& o : kObjetos) {
            SCOPED_TRACE(o);
            const auto creado = std::count(m_obs.creados.begin(), m_obs.creados.end(), o);
            const auto destruido = std::count(m_obs.destruidos.begin(), m_obs.destruidos.end(), o);
            EXPECT_EQ(creado, destruido);
        }
        // Tear-down keeps its order whatever is missing. It starts at the network ownership table,
        // which always exists; what a failed step destroys at once comes before.
        auto inicio = std::find(m_obs.destruidos.begin(), m_obs.destruidos.end(), "CPropietariosRed");
        ASSERT_NE(inicio, m_obs.destruidos.end());
        long anterior = -1;
        for (const std::string& d : Lista(inicio, m_obs.destruidos.end())) {
            if (d == "CCatalogoMisiones") continue;
            const long pos = std::find(kDesmontaje.begin(), kDesmontaje.end(), d) - kDesmontaje.begin();
            EXPECT_GT(pos, anterior) << d;
            anterior = pos;
        }
    }
}

TEST_F(Arranque, FailedSoundManagerDestroysAllFourAtOnce) {
    m_obs.falla = "CGestorSonidosStream";
    EXPECT_EQ(Ejecuta(), 1);
    const Lista cuatro = {"CGestorDatosSonido", "CGestorSonidosStatic", "CGestorSonidosStream",
                          "CSonidosLogicos"};
    // Destroyed during start-up, before anything else is torn down.
    ASSERT_GE(m_obs.destruidos.size(), 4u);
    EXPECT_EQ(Lista(m_obs.destruidos.begin(), m_obs.destruidos.begin() + 4), cuatro);
}

TEST_F(Arranque, SecondInstanceRunsNoFrameAndTearsDownOnlyTheEarlySteps) {
    plat::CCerrojoInstancia primera;
    ASSERT_EQ(primera.Create("CerrojoZelmar3"), 0);
    EXPECT_EQ(Ejecuta(), 0);
    EXPECT_EQ(m_obs.fotogramas, 0);
    EXPECT_EQ(m_obs.creados.back(), "CConfiguracionFuentes");
    const Lista destruidos = {"CTablaTextos",          "CCatalogoMisiones", "CConfiguracionJuego",
                              "CConfiguracionFuentes", "FreeVariables",     "CGestorFicheros",
                              "CListaDialogos",        "COpcionesLinea",    "CDatosInstalacion",
                              "CMensajeMomentaneo",    "FreeModuloMundo",   "CGestorParser",
                              "FreeUtilidades",        "CerrojoZelmar3"};
    EXPECT_EQ(m_obs.destruidos, destruidos);
}

} // namespace
