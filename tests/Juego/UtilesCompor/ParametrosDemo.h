// The demo's global parameters read for a test, and the stacking limits they carry; given back when
// the test ends.
#pragma once

#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Ficheros/CGestorFicheros.h"

class ParametrosDemo {
public:
    // 0 when the demo's files, its parameters and every limit were read.
    int32_t Carga() {
        if (gestor.Init((std::string(ZELMAR_DEMO_DIR) + "/").c_str()) != 0) return 1;
        g_pGestorFicheros = &gestor;
        parser.Init();
        g_pGestorParser = &parser;
        if (parametros.Load() != 0) return 1;
        return LoadLimitesFusion(&parametros);
    }
    ~ParametrosDemo() {
        parametros.Free();
        g_pGestorParser = nullptr;
        gestor.Free();
        g_pGestorFicheros = nullptr;
    }
    CGestorFicheros gestor;
    CGestorParser parser;
    CParametrosGlobales parametros;
};
