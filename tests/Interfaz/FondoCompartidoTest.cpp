// The scenarios' streamed backgrounds in the descriptions manager's one reader: each filed under its
// scenario's number, changes applied to that key alone; a missing or cut background file is reported and
// leaves the scenario loaded with empty tiles; streaming switched off gives the inert reader.
#include "../utils/EntornoFicheros.h"

#include "EngineGrafico/Fondo/CLectorAsincrono.h"
#include "EngineGrafico/Fondo/CLectorInerte.h"
#include "Interfaz/Visor/CGraficosEscenarioMotor.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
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
        for (const char* ext : {".ESG", ".FDE", ".FCDE"})
            fs::copy_file(origen / (std::string("EXTERIOR") + ext), destino / (std::string("EXTERIOR") + ext));
        fs::copy_file(origen / "EXTERIOR.ESG", destino / "CORTADO.ESG");
        fs::copy_file(origen / "EXTERIOR.ESG", destino / "SINFONDO.ESG");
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

TEST_F(FondoCompartido, EachScenarioFilesItsBackgroundUnderItsNumberInTheOneReader) {
    CGestorDescEscenarios gestor;
    {
        CGraficosEscenarioMotor a, b, cortado, sinFondo;
        ASSERT_EQ(a.Load2D("FONDOS\\EXTERIOR.ESG", 0, nullptr, &gestor), 0);
        ASSERT_EQ(b.Load2D("FONDOS\\EXTERIOR.ESG", 1, nullptr, &gestor), 0);
        CFuenteMosaico* lector = gestor.GetLectorFondo();
        ASSERT_NE(dynamic_cast<CLectorAsincrono*>(lector), nullptr);
        ASSERT_NE(a.GetEscenario(), nullptr);
        ASSERT_NE(b.GetEscenario(), nullptr);
        EXPECT_EQ(a.GetEscenario()->GetLectorFondo(), lector);
        EXPECT_EQ(b.GetEscenario()->GetLectorFondo(), lector);
        EXPECT_NE(lector->GetDirectorio(0), nullptr);
        EXPECT_NE(lector->GetDirectorio(1), nullptr);

        // The ruin painted over scenario 1's background touches scenario 1's tiles only.
        b.AplicaCambioYUV(1);
        ASSERT_GT(lector->GetNumTeselasCambiadas(), 0u);
        for (uint32_t i = 0; i < lector->GetNumTeselasCambiadas(); ++i)
            EXPECT_EQ(lector->GetTeselaCambiada(i).clave, 1) << i;

        // A cut or missing background still loads the scenario, over empty tiles, and says why.
        ASSERT_EQ(cortado.Load2D("FONDOS\\CORTADO.ESG", 2, nullptr, &gestor), 0);
        EXPECT_TRUE(TrazaContiene("Escenario grafico: el fondo FONDOS\\CORTADO.FCDE no se lee"));
        EXPECT_EQ(cortado.GetEscenario()->GetLectorFondo(), nullptr);
        EXPECT_EQ(lector->GetDirectorio(2), nullptr);
        ASSERT_EQ(sinFondo.Load2D("FONDOS\\SINFONDO.ESG", 3, nullptr, &gestor), 0);
        EXPECT_TRUE(TrazaContiene("Escenario grafico: falta el fondo FONDOS\\SINFONDO.FCDE"));
        EXPECT_EQ(sinFondo.GetEscenario()->GetLectorFondo(), nullptr);
        EXPECT_EQ(gestor.GetLectorFondo(), lector) << "one reader for every scenario";
    }
    gestor.Free();
}

TEST_F(FondoCompartido, WithStreamingOffTheInertReaderTakesEverythingAndGivesNoTile) {
    configuracion.m_bCargaDinamica = 0;
    CGestorDescEscenarios gestor;
    {
        CGraficosEscenarioMotor a;
        ASSERT_EQ(a.Load2D("FONDOS\\EXTERIOR.ESG", 0, nullptr, &gestor), 0);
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
