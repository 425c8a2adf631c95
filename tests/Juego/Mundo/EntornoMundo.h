// Test fixture: the demo install folder with the file manager, the parser and the global
// parameters on it, the class registry, and a watcher of the world's fixed orders.
#pragma once

#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EntornoMundo : public ::testing::Test {
protected:
    void SetUp() override {
        InitTablasFactoria();
        ASSERT_EQ(gestor.Init((std::string(ZELMAR_DEMO_DIR) + "/").c_str()), 0);
        g_pGestorFicheros = &gestor;
        parser.Init();
        g_pGestorParser = &parser;
        parametros.Load();
        g_pParametrosGlobales = &parametros;
        plat::SetCapturaTraza(
            [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(l); }, &trazas);
        CMundo::SetTrazaOrden(
            [](const char* p, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(p); }, &orden);
    }
    void TearDown() override {
        CMundo::SetTrazaOrden(nullptr, nullptr);
        plat::SetCapturaTraza(nullptr, nullptr);
        for (CFicheroEtiquetas* d : documentos)
            parser.Release(d);
        g_pParametrosGlobales = nullptr;
        g_pGestorParser = nullptr;
        gestor.Free();
        g_pGestorFicheros = nullptr;
    }

    // The root of a document parsed from text (kept until the test ends).
    const CNodoEtiqueta* Doc(const std::string& texto) {
        CFicheroEtiquetas* d = parser.ParseTexto(texto.c_str(), nullptr);
        EXPECT_NE(d, nullptr) << texto;
        if (!d) return nullptr;
        documentos.push_back(d);
        return d->GetRaiz();
    }
    // The "MUNDO" section of the demo's base mission.
    const CNodoEtiqueta* MundoBase() {
        CFicheroEtiquetas* d = parser.LoadFichero("DATA\\MISIONES\\DEMO\\DEMOBASE.MIS", nullptr);
        EXPECT_NE(d, nullptr);
        if (!d) return nullptr;
        documentos.push_back(d);
        return d->GetRaiz()->GetHijo("MUNDO");
    }
    bool TrazaContiene(const std::string& texto) const {
        for (const std::string& t : trazas)
            if (t.find(texto) != std::string::npos) return true;
        return false;
    }
    // The watched steps that start with a prefix, in order.
    std::vector<std::string> Pasos(const std::string& prefijo) const {
        std::vector<std::string> r;
        for (const std::string& p : orden)
            if (p.rfind(prefijo, 0) == 0) r.push_back(p);
        return r;
    }

    static constexpr const char* CARPETA = "DATA\\MISIONES\\DEMO\\";
    CGestorFicheros gestor;
    CGestorParser parser;
    CParametrosGlobales parametros;
    std::vector<CFicheroEtiquetas*> documentos;
    std::vector<std::string> trazas, orden;
};

// A unit of the entity description form standing in the demo's outdoor scenario.
inline std::string Unidad(const std::string& token, const std::string& bando, float x, float y,
                          const std::string& listas) {
    return "[ .TOKEN " + token + " .BANDO " + bando + " .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) +
           " " + std::to_string(y) + " 0 ) ] .LISTAS ( " + listas + " ) ]";
}
