// The demo's install data a benchmark's world needs, laid out in a scratch folder: the outdoor sector
// file compiled from its description, the base mission and the global parameters.
#pragma once

#include "Juego/Geometria/CCargadorSectores.h"
#include "Juego/Geometria/EscritorSectores.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Builds a small install tree on disk, points the global file, parser and parameter managers at
// its own members, and then turns description texts into a loaded world. The constructor must
// finish first, because CargaCampo loads the sector file it wrote. Each text goes through Mundo,
// which keeps the parsed document until the destructor, so the nodes passed to LoadMundo stay
// valid while this object lives. Since the globals point into the object, it has to outlive every
// world that uses them.
struct CEntornoBench {
    std::string carpeta;
    CGestorFicheros ficheros;
    CGestorParser parser;
    CParametrosGlobales parametros;
    std::vector<CFicheroEtiquetas*> docs;

    CEntornoBench() {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        InitTablasFactoria();
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char plantilla[] = "/tmp/zelmar_bench_mundo_XXXXXX";
        if (!mkdtemp(plantilla)) abort();
        carpeta = std::string(plantilla) + "/";
        std::filesystem::create_directories(carpeta + "DATA/MISIONES/DEMO");
        std::ifstream f(std::string(ZELMAR_DEMO_FUENTES) + "/EXTERIOR.SEC.txt");
        const std::string texto((std::istreambuf_iterator<char>(f)), {});
        CDescripcionSectores d;
        std::string error;
        if (ParseDescripcionSectores(texto.c_str(), d, &error) != 0) abort();
        const std::vector<uint8_t> sec = EscribeSectores(d, 2, TAG_REJILLA_HAS2, &error);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anything reads the file.
        std::ofstream(carpeta + "DATA/MISIONES/DEMO/EXTERIOR.SEC", std::ios::binary)
            .write(reinterpret_cast<const char*>(sec.data()), std::streamsize(sec.size()));
        std::ofstream(carpeta + "DATA/PARGLOBAL.DAT")
            << R"([ .DATOS_POR_NOMBRE ( ( "ANGULO_BICHOS_INTERESANTES_CERCANOS" "INT" 90 )
                 ( "TICKS_DURACION_ZONA_ALARMA" "INT" 250 ) ( "RADIO_GRANADA_MODO_NORMAL" "FLOAT" 300.0 )
                 ( "RADIO_GRANADA_MODO_DIFICIL" "FLOAT" 400.0 ) ) ])";
        ficheros.Init(carpeta.c_str());
        g_pGestorFicheros = &ficheros;
        parser.Init();
        g_pGestorParser = &parser;
        // Comes after both globals are set and PARGLOBAL.DAT is written.
        parametros.Load();
        g_pParametrosGlobales = &parametros;
    }
    ~CEntornoBench() {
        for (CFicheroEtiquetas* d : docs)
            parser.Release(d);
        // With an error_code, a failed removal does not throw out of the destructor.
        std::error_code e;
        std::filesystem::remove_all(carpeta, e);
    }
    const CNodoEtiqueta* Mundo(const std::string& texto) {
        CFicheroEtiquetas* d = parser.ParseTexto(texto.c_str(), nullptr);
        if (!d) abort();
        docs.push_back(d);
        return d->GetRaiz();
    }
    // Loads the units' descriptions into the demo's outdoor field and makes it the current world.
    void CargaCampo(CMundo* mundo, const std::string& bichos) {
        const CNodoEtiqueta* base =
            Mundo(R"([ .ESCENARIOS ( [ .NOMBRE "EXTERIOR" .TIPO "2D" .SECTORES "EXTERIOR.SEC" ] ) ])");
        // `bichos` goes inside the parentheses as it is, so callers pass the unit nodes one after
        // another without an outer list.
        if (mundo->LoadMundo(Mundo("[ .INTENDENCIA [ ] .BICHOS ( " + bichos + ") ]"), base,
                             "DATA\\MISIONES\\DEMO\\") != 0)
            abort();
        SetMundo(mundo);
    }
};
