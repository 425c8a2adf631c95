// The fuzz targets that run on the demo: a copy of the demo install folder in the scratch folder, a
// mission catalogue of one mission (the file the target names) in the demo's folder, the factory
// tables and the global parameters.
#pragma once

#include "EntornoFuzz.h"

#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include <cstring>
#include <filesystem>
#include <string>

struct EntornoDemoFuzz : EntornoFuzz {
    CCatalogoMisiones catalogo;
    CParametrosGlobales parametros;

    explicit EntornoDemoFuzz(const char* fichero) {
        namespace fs = std::filesystem;
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const std::string mis =
            std::string("( [ .ID 0 .MIS \"") + fichero + "\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ] )";
        Escribe("DATA/MISIONES/MISIONES.DAT", reinterpret_cast<const uint8_t*>(mis.data()), mis.size());
        InitTablasFactoria();
        if (catalogo.Load() != 0) abort();
        g_pCatalogoMisiones = &catalogo;
        parametros.Load();
        g_pParametrosGlobales = &parametros;
    }
};
