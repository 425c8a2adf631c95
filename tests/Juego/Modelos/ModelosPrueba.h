// An install folder holding the demo models (built from their descriptions as the mesh tests build them)
// under DATA\ANIMS\ABI\, with a set-up cache.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "Juego/Modelos/CCacheAnimaciones.h"
#include "Juego/Modelos/CInstanciaABI.h"
#include "Juego/Modelos/CRecursoABI.h"
#include "tests/utils/EntornoFicheros.h"
#include "tests/EngineGrafico/MallasPrueba.h"
#include "tests/utils/FicheroMemoria.h"

class CarpetaModelos : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        Escribe("DATA/ANIMS/ABI/MORADO.ABI", ModeloDemo("MORADO"));
        Escribe("DATA/ANIMS/ABI/SOLDADO.ABI", ModeloDemo("SOLDADO"));
        ASSERT_EQ(cache.SetCarpetas("DATA\\ANIMS\\GRL", "DATA\\ANIMS\\ABI\\"), 0);
    }
    void TearDown() override {
        cache.Free();
        GetMaterialesCompartidos().Free();
        EntornoFicheros::TearDown();
    }
    CCacheAnimaciones cache;
};
