// The fuzz targets that run on the demo: a copy of the demo install folder in the scratch folder with
// the demo's pack mounted behind it, a mission catalogue of one mission (the file the target names) in
// the demo's folder, the factory tables and the global parameters. In light mode (ZELMAR_FUZZ_LIGERO=1,
// as scripts/run-fuzz does for the targets tests/fuzz/ligeros.lista names) the figures and models the
// demo's units wear are read by the first input and kept: every later input reads only itself and the
// mission, and plays as it would have, since no input changes the install folder's figures or models.
#pragma once

#include "EntornoFuzz.h"

#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

struct EntornoDemoFuzz : EntornoFuzz {
    CCatalogoMisiones catalogo;
    CParametrosGlobales parametros;
    bool ligero = false;

    explicit EntornoDemoFuzz(const char* fichero) {
        namespace fs = std::filesystem;
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The demo's pack behind the copy, as the program mounts it: the unit macros live only there,
        // and without them every soldier of the demo loses the weapon his suit names.
        ficheros.MountPack((std::string(ZELMAR_DEMO_DIR) + "/DATA.PCK").c_str());
        const std::string mis =
            std::string("( [ .ID 0 .MIS \"") + fichero + "\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ] )";
        Escribe("DATA/MISIONES/MISIONES.DAT", reinterpret_cast<const uint8_t*>(mis.data()), mis.size());
        InitTablasFactoria();
        if (catalogo.Load() != 0) abort();
        g_pCatalogoMisiones = &catalogo;
        parametros.Load();
        g_pParametrosGlobales = &parametros;
        const char* modo = std::getenv("ZELMAR_FUZZ_LIGERO");
        ligero = modo && *modo && std::strcmp(modo, "0");
        if (ligero) {
            SetAnimacionesPersistentes(true);
            // What is kept hangs from list nodes of the block pools, which the leak check at exit does not
            // look into: it goes first.
            std::atexit([] {
                SetAnimacionesPersistentes(false);
                FreeSistemaAnimacion();
            });
        }
    }
};
