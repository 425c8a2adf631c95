// Test fixture: a temporary install folder with the file manager and the parser manager set up on it.
#pragma once

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class EntornoFicheros : public ::testing::Test {
protected:
    void SetUp() override {
        char plantilla[] = "/tmp/zelmar_ficheros_XXXXXX";
        ASSERT_NE(mkdtemp(plantilla), nullptr);
        carpeta = plantilla;
        gestor.Init((carpeta + "/").c_str());
        g_pGestorFicheros = &gestor;
        parser.Init();
        g_pGestorParser = &parser;
        plat::SetCapturaTraza(
            [](const char* linea, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(linea); },
            &trazas);
    }
    void TearDown() override {
        plat::SetCapturaTraza(nullptr, nullptr);
        g_pGestorParser = nullptr;
        gestor.Free();
        g_pGestorFicheros = nullptr;
        std::filesystem::remove_all(carpeta);
    }

    // Writes a file under the temporary folder; the relative name uses "/" and creates its folders.
    std::string Escribe(const std::string& relativo, const std::string& contenido) {
        return Escribe(relativo, std::vector<uint8_t>(contenido.begin(), contenido.end()));
    }
    std::string Escribe(const std::string& relativo, const std::vector<uint8_t>& contenido) {
        std::filesystem::path ruta = std::filesystem::path(carpeta) / relativo;
        std::filesystem::create_directories(ruta.parent_path());
        std::ofstream f(ruta, std::ios::binary);
        f.write(reinterpret_cast<const char*>(contenido.data()), std::streamsize(contenido.size()));
        return ruta.string();
    }
    // The pack's macros the village's units are made of, which no test install holds.
    void EscribeMacrosPueblo() {
        for (const char* m : {"RIFLEALEMAN", "PISTOLAALEMANA", "PATRULLE"}) {
            std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/demo/pack/DATA/MACROS/" + m + ".MAC");
            Escribe(std::string("DATA/MACROS/") + m + ".MAC", std::string(std::istreambuf_iterator<char>(f), {}));
        }
    }
    bool TrazaContiene(const char* texto) const {
        for (const std::string& t : trazas)
            if (t.find(texto) != std::string::npos) return true;
        return false;
    }

    std::string carpeta;
    CGestorFicheros gestor;
    CGestorParser parser;
    std::vector<std::string> trazas;
};
