// World ticks per second for the demo world scaled to 200 units with stand-in components, beside
// its reference: the same 200 units stepped directly in a plain array (what the tick adds is the
// world's fixed order, its managers and the registry's end-of-tick pass).
#include "Juego/Geometria/CCargadorSectores.h"
#include "Juego/Geometria/EscritorSectores.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int NUM_BICHOS = 200;

std::string Unidad(int i) {
    const int x = 20 + (i * 37) % 760, y = 20 + (i * 53) % 460;
    return "[ .TOKEN U" + std::to_string(i) + (i % 2 ? " .BANDO ALIADO" : " .BANDO ALEMAN") +
           " .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " + std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .ALTURA 40 .RADIO 8 ] ) .MOTOR ( MotorObjeto [ ] )"
           " .ANIMADOR ( AnimadorHumano [ ] ) .COMPORTAMIENTO ( ComporGenerico [ ] ) .OIDO ( Oido )"
           " .VISTA ( VistaTriangular [ ] ) .LISTAS ( VISI EJEC CHOC SELE ) ]";
}

// The demo's install data the world needs, laid out in a scratch folder: the outdoor sector file
// compiled from its description, the base mission and the global parameters.
struct CEntornoBench {
    std::string carpeta;
    CGestorFicheros ficheros;
    CGestorParser parser;
    CParametrosGlobales parametros;
    std::vector<CFicheroEtiquetas*> docs;

    CEntornoBench() {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        InitTablasFactoria();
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
        parametros.Load();
        g_pParametrosGlobales = &parametros;
    }
    ~CEntornoBench() {
        for (CFicheroEtiquetas* d : docs)
            parser.Release(d);
        std::error_code e;
        std::filesystem::remove_all(carpeta, e);
    }
    const CNodoEtiqueta* Mundo(const std::string& texto) {
        CFicheroEtiquetas* d = parser.ParseTexto(texto.c_str(), nullptr);
        if (!d) abort();
        docs.push_back(d);
        return d->GetRaiz();
    }
};

CEntornoBench& Entorno() {
    static CEntornoBench entorno;
    return entorno;
}

std::unique_ptr<CMundo> CreaMundo() {
    CEntornoBench& e = Entorno();
    std::string mision = "[ .INTENDENCIA [ ] .BICHOS ( ";
    for (int i = 0; i < NUM_BICHOS; ++i)
        mision += Unidad(i) + " ";
    mision += ") ]";
    const CNodoEtiqueta* base =
        e.Mundo(R"([ .ESCENARIOS ( [ .NOMBRE "EXTERIOR" .TIPO "2D" .SECTORES "EXTERIOR.SEC" ] ) ])");
    auto mundo = std::make_unique<CMundo>();
    if (mundo->LoadMundo(e.Mundo(mision), base, "DATA\\MISIONES\\DEMO\\") != 0) abort();
    return mundo;
}

void BM_TickMundo(benchmark::State& estado) {
    auto mundo = CreaMundo();
    SetMundo(mundo.get());
    for (auto _ : estado)
        mundo->Update();
    estado.SetItemsProcessed(int64_t(estado.iterations()));
    estado.counters["bichos"] = double(mundo->GetLista(CMundo::CAT_EJEC).GetElementos().GetNumElementos());
    SetMundo(nullptr);
}
BENCHMARK(BM_TickMundo)->Unit(benchmark::kMicrosecond);

// Reference: the same 200 loaded units stepped directly from a plain array, no world around them.
void BM_ReferenciaBichosSueltos(benchmark::State& estado) {
    auto mundo = CreaMundo();
    std::vector<CBicho*> bichos;
    CLista<CBicho*>& lista = mundo->GetLista(CMundo::CAT_EJEC).GetElementos();
    for (CNodoListaBase* n = lista.GetPrimerNodo(); n != lista.GetCabeza(); n = n->m_sig)
        bichos.push_back(static_cast<CNodoLista<CBicho*>*>(n)->m_item);
    for (auto _ : estado)
        for (CBicho* b : bichos)
            b->Update();
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_ReferenciaBichosSueltos)->Unit(benchmark::kMicrosecond);
} // namespace
