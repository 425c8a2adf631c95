// The scenarios' streamed backgrounds in the descriptions manager's one reader: each the file its
// description's "CARGADINAMICA" (at night "CARGADINAMICA_NOCHE") names, filed under its scenario's number, changes applied to that key alone; a missing or cut background file is reported and
// leaves the scenario loaded with empty tiles; streaming switched off gives the inert reader.
#include "../utils/EntornoFicheros.h"

#include "EngineGrafico/Fondo/CLectorAsincrono.h"
#include "EngineGrafico/Fondo/CLectorInerte.h"
#include "EngineGrafico/Escenario/CCapaAgua.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "Interfaz/Visor/CGraficosEscenarioMotor.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class FondoCompartido : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        namespace fs = std::filesystem;
        const fs::path origen = fs::path(ZELMAR_DEMO_DIR) / "DATA/MISIONES/DEMO";
        const fs::path destino = fs::path(carpeta) / "FONDOS";
        fs::create_directories(destino);
        for (const char* ext : {".ESG", ".FDE", ".FCDE", ".H2O"})
            fs::copy_file(origen / (std::string("EXTERIOR") + ext),
                          destino / (std::string("EXTERIOR") + ext));
        fs::copy_file(origen / "EXTERIOR.FCDE", destino / "CALLE.FCDE");
        fs::copy_file(origen / "EXTERIOR.FCDE", destino / "NOCHE.FCDE");
        std::ifstream f(origen / "EXTERIOR.FCDE", std::ios::binary);
        std::vector<uint8_t> fondo((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        ASSERT_GT(fondo.size(), 600u);
        // Past the header and colours, short of the tile tables.
        fondo.resize(600);
        Escribe("FONDOS/CORTADO.FCDE", fondo);
        anterior = g_pConfiguracionJuego;
        g_pConfiguracionJuego = &configuracion;
    }
    void TearDown() override {
        g_pConfiguracionJuego = anterior;
        EntornoFicheros::TearDown();
    }

    CConfiguracionJuego configuracion;
    CConfiguracionJuego* anterior = nullptr;
};

} // namespace

TEST_F(FondoCompartido, EachScenarioReadsTheFileItsDescriptionNamesUnderItsNumber) {
    // No background lies beside the picture: every file comes from the description's key.
    std::filesystem::remove(std::filesystem::path(carpeta) / "FONDOS/EXTERIOR.FCDE");
    CGraficosEscenarioMotor::Instala();
    CFicheroEtiquetas* doc = parser.ParseTexto(R"((
        [ .NOMBRE "CALLE" .TIPO "2D" .FICHERO "EXTERIOR.JPG" .CARGADINAMICA "CALLE.FCDE" ]
        [ .NOMBRE "PATIO" .TIPO "2D" .FICHERO "EXTERIOR.JPG" .NOCTURNO 1 .CARGADINAMICA "FALTA.FCDE"
          .CARGADINAMICA_NOCHE "NOCHE.FCDE" ]
        [ .NOMBRE "CORTADO" .TIPO "2D" .FICHERO "EXTERIOR.JPG" .CARGADINAMICA "CORTADO.FCDE" ]
        [ .NOMBRE "FALTA" .TIPO "2D" .FICHERO "EXTERIOR.JPG" .CARGADINAMICA "FALTA.FCDE" ]
        [ .NOMBRE "SINCLAVE" .TIPO "2D" .FICHERO "EXTERIOR.JPG" ] ))",
                                               nullptr);
    ASSERT_NE(doc, nullptr);
    for (int modo : {1, 0}) {
        SCOPED_TRACE(modo);
        trazas.clear();
        CGestorDescEscenarios gestor;
        ASSERT_EQ(gestor.Load(nullptr, doc->GetRaiz(), nullptr, "FONDOS\\", modo, nullptr), 0);
        CFuenteMosaico* lector = gestor.GetLectorFondo();
        ASSERT_NE(dynamic_cast<CLectorAsincrono*>(lector), nullptr);
        auto Graficos = [&](int i) {
            return dynamic_cast<CGraficosEscenarioMotor*>(gestor.GetDescripcion(i)->GetGraficos());
        };
        for (int i = 0; i < 5; ++i)
            ASSERT_NE(Graficos(i) ? Graficos(i)->GetEscenario() : nullptr, nullptr) << i;
        EXPECT_STREQ(gestor.GetNombreFondo(0), "CALLE.FCDE");
        EXPECT_NE(lector->GetDirectorio(0), nullptr);
        EXPECT_EQ(Graficos(0)->GetEscenario()->GetLectorFondo(), lector);
        // Only a night scenario of a night mission is tagged as night (its views darken, its models too).
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Graficos(i)->GetEscenario()->GetEtiqueta(), modo == 1 && i == 1 ? 1 : 0) << i;
        if (modo == 1) {
            // At night the night file.
            EXPECT_STREQ(gestor.GetNombreFondo(1), "NOCHE.FCDE");
            EXPECT_NE(lector->GetDirectorio(1), nullptr);
            // The ruin painted over scenario 1's background touches scenario 1's tiles only.
            Graficos(1)->AplicaCambioYUV(1);
            ASSERT_GT(lector->GetNumTeselasCambiadas(), 0u);
            for (uint32_t i = 0; i < lector->GetNumTeselasCambiadas(); ++i)
                EXPECT_EQ(lector->GetTeselaCambiada(i).clave, 1) << i;
        } else {
            // A mission without the night mode reads the day file even for a night scenario.
            EXPECT_STREQ(gestor.GetNombreFondo(1), "FALTA.FCDE");
            EXPECT_EQ(lector->GetDirectorio(1), nullptr);
        }
        // A cut, missing or unnamed background still loads the scenario, over empty tiles, and says why.
        EXPECT_TRUE(TrazaContiene("Escenario grafico: el fondo FONDOS\\CORTADO.FCDE no se lee"));
        EXPECT_TRUE(TrazaContiene("Escenario grafico: falta el fondo FONDOS\\FALTA.FCDE"));
        EXPECT_TRUE(TrazaContiene("no nombra fondo por teselas"));
        for (int i = 2; i < 5; ++i) {
            EXPECT_EQ(lector->GetDirectorio(i), nullptr) << i;
            EXPECT_EQ(Graficos(i)->GetEscenario()->GetLectorFondo(), nullptr) << i;
        }
        EXPECT_STREQ(gestor.GetNombreFondo(4), "");
        EXPECT_EQ(gestor.GetLectorFondo(), lector) << "one reader for every scenario";
        gestor.Free();
    }
    parser.Release(doc);
    CGraficosEscenarioMotor::Desinstala();
}

TEST_F(FondoCompartido, WithStreamingOffTheInertReaderTakesEverythingAndGivesNoTile) {
    configuracion.m_bCargaDinamica = 0;
    CGestorDescEscenarios gestor;
    {
        CGraficosEscenarioMotor a;
        ASSERT_EQ(a.Load2D("FONDOS\\EXTERIOR.ESG", "FONDOS\\EXTERIOR.FCDE", 0, nullptr, &gestor), 0);
        CFuenteMosaico* lector = gestor.GetLectorFondo();
        ASSERT_NE(dynamic_cast<CLectorInerte*>(lector), nullptr);
        EXPECT_TRUE(TrazaContiene("CARGADINAMICA desactivada"));
        EXPECT_TRUE(lector->IsAbierta());
        EXPECT_EQ(lector->GetDirectorio(0), nullptr);
        EXPECT_EQ(lector->GetTablasColor(0), nullptr);
        CMosaicoFondo vista;
        ASSERT_TRUE(vista.Init(lector, true));
        vista.SetTamano(256, 192);
        vista.SetImagen(0, 0, 1.0f, false);
        vista.SetPosicion(0, 0);
        EXPECT_TRUE(lector->AddCliente(&vista));
        EXPECT_TRUE(lector->SendPeticiones(0));
        EXPECT_FALSE(vista.IsCompleto()) << "no tile ever arrives";
        a.AplicaCambioYUV(1);
        EXPECT_EQ(lector->GetNumTeselasCambiadas(), 0u);
    }
}

// A 3D scenario's scene file is its 3D background: until the scene loads the blocks it is asked to switch
// wait by name; loaded, the waiting names and then every switch land on the background's masks at once;
// the manager unloads the scene once no view shows it, and a reload brings the description's masks back.
// A missing scene file is traced and leaves the names waiting.
TEST_F(FondoCompartido, A3DSceneFileIsTheBackgroundWhoseBlocksTheDescriptionSwitches) {
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(ZELMAR_DEMO_DIR) / "DATA/MISIONES/DEMO/DEMO3D.MBI",
                  fs::path(carpeta) / "FONDOS/PATIO.MBI");
    CGraficosEscenarioMotor::Instala();
    CFicheroEtiquetas* doc = parser.ParseTexto(R"((
        [ .NOMBRE "PATIO" .TIPO "3D" .FICHERO "PATIO.MBI" .DESACTIVA_BLOQUES ( agua ) ]
        [ .NOMBRE "FALTA" .TIPO "3D" .FICHERO "FALTA.MBI" ] ))",
                                               nullptr);
    ASSERT_NE(doc, nullptr);
    CGestorDescEscenarios gestor;
    ASSERT_EQ(gestor.Load(nullptr, doc->GetRaiz(), nullptr, "FONDOS\\", 0, nullptr), 0);
    CDescripcionEscenario* patio = gestor.GetDescripcion(0);
    auto* g = dynamic_cast<CGraficosEscenarioMotor*>(patio->GetGraficos());
    ASSERT_NE(g, nullptr);
    CFondo3D* fondo = g->GetFondo3D();
    ASSERT_NE(fondo, nullptr);
    EXPECT_FALSE(fondo->IsCargado()) << "the scene loads when a view shows it";
    patio->DesactivaBloque("CRISTAL");
    EXPECT_EQ(patio->FindBloque("Cristal"), -1);

    constexpr uint64_t SUELO = 1, AGUA = 2, CRISTAL = 4;
    patio->LoadGraficosSiNo();
    ASSERT_TRUE(fondo->IsCargado());
    EXPECT_TRUE(TrazaContiene("fondo 3D FONDOS\\PATIO.MBI, 4 caras en 4 bloques"));
    EXPECT_EQ(fondo->GetBloquesVisibles(), ~(AGUA | CRISTAL));
    EXPECT_EQ(patio->FindBloque("cristal"), 2);
    patio->ActivaBloque("Agua");
    patio->DesactivaBloque("Suelo");
    EXPECT_EQ(fondo->GetBloquesVisibles(), ~(SUELO | CRISTAL));

    gestor.PreparaDibujo(); // no view marked it shown
    EXPECT_FALSE(fondo->IsCargado());
    EXPECT_EQ(patio->FindBloque("Cristal"), -1);
    patio->LoadGraficosSiNo();
    ASSERT_TRUE(fondo->IsCargado());
    EXPECT_EQ(fondo->GetBloquesVisibles(), ~(SUELO | CRISTAL)) << "a reloaded scene shows the kept masks";

    CDescripcionEscenario* falta = gestor.GetDescripcion(1);
    falta->LoadGraficosSiNo();
    EXPECT_TRUE(TrazaContiene("Escenario FALTA: la escena 3D FONDOS\\FALTA.MBI no se carga"));
    falta->DesactivaBloque("Agua");
    EXPECT_EQ(falta->GetBloquesPorApagar(), std::vector<std::string>{"Agua"});
    gestor.Free();
    parser.Release(doc);
    CGraficosEscenarioMotor::Desinstala();
}

// A picture scenario's "INFO_AGUA" records set its water overlay's meshes by name and view: the speed of
// their drift and the three alpha bytes ("ALTURA" the texture factor's, "BASE" the vertices' bias,
// "CORTE" the reference); a mesh or view the overlay lacks changes nothing, a record without "MALLA" or
// "VISTA" is the description's error, and a 3D scenario has no overlay to set.
TEST_F(FondoCompartido, TheWaterRecordsSetTheOverlayMeshOfTheirView) {
    CGraficosEscenarioMotor::Instala();
    CFicheroEtiquetas* doc = parser.ParseTexto(R"((
        [ .NOMBRE "CALLE" .TIPO "2D" .FICHERO "EXTERIOR.JPG" .AGUA "EXTERIOR.H2O"
          .INFO_AGUA ( [ .MALLA "agua" .VISTA 0 .ALTURA 160 .BASE 40 .CORTE 3 .SPEED ( 0.5 0.25 ) ]
                       [ .MALLA "NADA" .VISTA 0 .ALTURA 9 ] [ .MALLA "AGUA" .VISTA 7 .ALTURA 9 ] ) ]
        [ .NOMBRE "SINVISTA" .TIPO "2D" .FICHERO "EXTERIOR.JPG" .AGUA "EXTERIOR.H2O"
          .INFO_AGUA ( [ .MALLA "AGUA" .ALTURA 9 ] ) ]
        [ .NOMBRE "PATIO" .TIPO "3D" .FICHERO "PATIO.MBI" .INFO_AGUA ( [ .MALLA "AGUA" .VISTA 0 ] ) ] ))",
                                               nullptr);
    ASSERT_NE(doc, nullptr);
    CGestorDescEscenarios gestor;
    ASSERT_EQ(gestor.Load(nullptr, doc->GetRaiz(), nullptr, "FONDOS\\", 0, nullptr), 0);
    auto* g = dynamic_cast<CGraficosEscenarioMotor*>(gestor.GetDescripcion(0)->GetGraficos());
    ASSERT_TRUE(g && g->GetEscenario());
    const CCapaAgua& agua = g->GetEscenario()->GetCapaAgua();
    ASSERT_TRUE(agua.IsCargada());
    const CVistaAgua& vista = agua.GetVista(0);
    EXPECT_EQ(vista.factorAlfa[0], 160);
    EXPECT_EQ(vista.sesgoAlfa[0], 40);
    EXPECT_EQ(vista.refAlfa[0], 3);
    EXPECT_FLOAT_EQ(vista.velocidad[0][0], 0.5f);
    EXPECT_FLOAT_EQ(vista.velocidad[0][1], 0.25f);
    EXPECT_FALSE(gestor.GetDescripcion(0)->HasError());
    EXPECT_TRUE(gestor.GetDescripcion(1)->HasError());
    EXPECT_FALSE(gestor.GetDescripcion(2)->HasError());
    gestor.Free();
    parser.Release(doc);
    CGraficosEscenarioMotor::Desinstala();
}

// A sepia mission's water takes the ambient curve in the scenarios its description tones, unless the
// description keeps its water plain; the models' materials take the curves with the mission and give them
// back with a plain one.
TEST_F(FondoCompartido, TheWaterOfAToneMissionTakesTheAmbientCurveUnlessItsScenarioKeepsItPlain) {
    CGraficosEscenarioMotor::Instala();
    CFicheroEtiquetas* doc = parser.ParseTexto(R"((
        [ .NOMBRE "TONADA" .TIPO "2D" .FICHERO "EXTERIOR.JPG" .AGUA "EXTERIOR.H2O" .VIRADO_SEPIA 1 ]
        [ .NOMBRE "LLANA" .TIPO "2D" .FICHERO "EXTERIOR.JPG" .AGUA "EXTERIOR.H2O" .VIRADO_SEPIA 1
          .APLICAR_CURVA_AMBIENTE_AGUA 0 ]
        [ .NOMBRE "DIA" .TIPO "2D" .FICHERO "EXTERIOR.JPG" .AGUA "EXTERIOR.H2O" ] ))",
                                               nullptr);
    ASSERT_NE(doc, nullptr);
    for (int modo : {2, 0}) {
        SCOPED_TRACE(modo);
        CGestorDescEscenarios gestor;
        ASSERT_EQ(gestor.Load(nullptr, doc->GetRaiz(), nullptr, "FONDOS\\", modo, nullptr), 0);
        for (int i = 0; i < 3; ++i) {
            auto* g = dynamic_cast<CGraficosEscenarioMotor*>(gestor.GetDescripcion(i)->GetGraficos());
            ASSERT_TRUE(g && g->GetEscenario()) << i;
            const CPaleta* p = g->GetEscenario()->GetCapaAgua().GetPaletaTesela(0);
            ASSERT_NE(p, nullptr) << i;
            size_t tonados = 0;
            for (uint32_t k = 0; k < 256; ++k)
                tonados += p->GetRampa16(0)[k] != p->GetRampa16(1)[k];
            if (modo == 2 && i == 0) {
                EXPECT_GT(tonados, 128u) << i;
            } else {
                EXPECT_EQ(tonados, 0u) << i;
            }
        }
        EXPECT_EQ(GetMaterialesCompartidos().GetCurvaLuz() != nullptr, modo == 2);
        gestor.Free();
        EXPECT_EQ(GetMaterialesCompartidos().GetCurvaLuz(), nullptr);
    }
    parser.Release(doc);
    CGraficosEscenarioMotor::Desinstala();
}
