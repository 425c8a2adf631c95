// Shared pieces of the model tests: the demo models' bytes from their descriptions, and an install folder
// holding them under DATA\ANIMS\ABI\ with a set-up cache.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "Juego/Modelos/CCacheAnimaciones.h"
#include "Juego/Modelos/CInstanciaABI.h"
#include "Juego/Modelos/CRecursoABI.h"
#include "tests/utils/EntornoFicheros.h"
#include "tests/utils/FicheroMemoria.h"
#include "tools/EscritorABI.h"

inline modeloabi::Modelo DescripcionModelo(const char* nombre) {
    std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/demo/fuentes/ABI/" + nombre + ".txt");
    std::stringstream s;
    s << f.rdbuf();
    modeloabi::Modelo m;
    std::string error;
    EXPECT_TRUE(modeloabi::Parse(s.str(), m, error)) << nombre << ": " << error;
    return m;
}
inline std::vector<uint8_t> BytesModelo(const char* nombre) {
    return modeloabi::Escribe(DescripcionModelo(nombre));
}

class CarpetaModelos : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        Escribe("DATA/ANIMS/ABI/MORADO.ABI", BytesModelo("MORADO"));
        Escribe("DATA/ANIMS/ABI/SOLDADO.ABI", BytesModelo("SOLDADO"));
        ASSERT_EQ(cache.SetCarpetas("DATA\\ANIMS\\GRL", "DATA\\ANIMS\\ABI\\"), 0);
    }
    void TearDown() override {
        cache.Free();
        GetMaterialesCompartidos().Free();
        EntornoFicheros::TearDown();
    }
    CCacheAnimaciones cache;
};
