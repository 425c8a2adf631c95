// The demo's FX palette library: written by our tool from its text source, then loaded at start-up's
// default path through the file manager.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "utils/Ficheros/CGestorFicheros.h"

TEST(DatosFX, ToolOutputLoadsAsTheStartUpPaletteLibrary) {
    namespace fs = std::filesystem;
    char plantilla[] = "/tmp/zelmar_fxXXXXXX";
    std::string carpeta = mkdtemp(plantilla);
    fs::create_directories(carpeta + "/DATA/FX");
    std::string fuente =
        (fs::path(ZELMAR_SOURCE_DIR) / "demo/fuentes/FX.txt").string();
    std::string orden =
        std::string(ZELMAR_TOOLS_DIR) + "/escritor_grl " + fuente + " " + carpeta + "/DATA/FX/FX.GRL";
    ASSERT_EQ(std::system(orden.c_str()), 0);

    CGestorFicheros gestor;
    ASSERT_EQ(gestor.Init((carpeta + "/").c_str()), 0);
    CGestorFicheros* anterior = g_pGestorFicheros;
    g_pGestorFicheros = &gestor;
    CPaletasFX fx;
    EXPECT_EQ(fx.LoadInicio("DATA\\FX\\NOESTA.GRL"), 0); // falls back to the default file
    ASSERT_TRUE(fx.IsCargada());
    for (const char* nombre : {"Reddish32", "Flare16", "Gray32", "Shock16"})
        EXPECT_NE(fx.GetLibreria()->GetPaleta(nombre), nullptr) << nombre;
    EXPECT_EQ(fx.GetLibreria()->GetPaleta("Shock16")->GetNumFilas(), 16u);
    EXPECT_NE(fx.GetLibreria()->GetImagen("Chispa"), nullptr);
    // The shot impacts step through each bullet hit's seven pictures by index.
    for (int n = 1; n <= 3; ++n) {
        const std::string primera = "BalaExpl_" + std::to_string(n) + "_";
        const int indice = fx.GetLibreria()->FindImagen((primera + "1").c_str());
        ASSERT_GE(indice, 0) << primera;
        for (int k = 2; k <= 7; ++k)
            EXPECT_EQ(fx.GetLibreria()->FindImagen((primera + std::to_string(k)).c_str()), indice + k - 1)
                << primera << k;
    }
    CLibreriaGrafica lib;
    EXPECT_EQ(lib.Load("DATA\\FX\\NOESTA.GRL"), 1);
    fx.Free();
    g_pGestorFicheros = anterior;
    fs::remove_all(carpeta);
}
