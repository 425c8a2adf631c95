// One world tick of the demo mission with 20 patrols of 4 soldiers walking their routes in column and
// classifying what they see (the player's soldier stands among the routes), beside its reference: the
// same 80 soldiers made by the same patrols standing at their posts. The goal is under 1 ms per tick
// for the patrols' world. The demo's outdoor field is crowded (houses, rock, the river, parked cars),
// so the patrols get an open meadow of their own east of it, where every route leg can be walked.
#include "PraderaCampo.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int NUM_PATRULLAS = 20;
// The meadow: 100-unit cells from x 800 to 2000 over the field's five rows.
constexpr int MEADOW_FIN = 20;
// Where the player's soldier stands: between the meadow's middle routes.
constexpr const char* POS_SOLDADO = "( 1420 230 0 )";

// Patrols in a grid over the meadow, each walking 120 units east and back with its column of three
// behind it (135 units); standing ones never leave their start.
std::string Entes(bool andan) {
    std::string t = " .ENTES (";
    for (int i = 0; i < NUM_PATRULLAS; ++i) {
        const int x = 1000 + (i % 4) * 270, y = 50 + (i / 4) * 100;
        t += " ( EntePatrulla [ .TOKEN PB" + std::to_string(i) + " .XYZ ( " + std::to_string(x) + " " +
             std::to_string(y) + " 0 ) .ESC EXTERIOR .NSOLDADOSCOLUMNA 3 .EMPIEZA " +
             (andan ? "PATRULLANDO" : "FANTASMA") +
             " .PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO R .RUTAS ( [ .NOMBRE R .TIPO PINGPONG .VEL 3 .ESCALAS ("
             " ( IR_A_PUNTO [ .XYZ ( " + std::to_string(x + 120) + " " + std::to_string(y) +
             " 0 ) .ESC EXTERIOR ] ) ( IR_A_PUNTO [ .XYZ ( " + std::to_string(x) + " " + std::to_string(y) +
             " 0 ) .ESC EXTERIOR ] ) ) ] ) ] ] ] )";
    }
    return t + " ) ";
}

struct CEntorno {
    std::string carpeta;
    CGestorFicheros ficheros;
    CGestorParser parser;
    CParametrosGlobales parametros;
    CCatalogoMisiones catalogo;
    CMision mision;
    bool listo = false;

    explicit CEntorno(bool andan) {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        InitTablasFactoria();
        char plantilla[] = "/tmp/zelmar_bench_patrullas_XXXXXX";
        if (!mkdtemp(plantilla)) return;
        carpeta = plantilla;
        namespace fs = std::filesystem;
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA", fs::copy_options::recursive);
        fs::create_directories(fs::path(carpeta) / "DATA/MACROS");
        fs::copy(fs::path(ZELMAR_DEMO_FUENTES) / "../pack/DATA/MACROS/PATRULLE.MAC",
                 fs::path(carpeta) / "DATA/MACROS/PATRULLE.MAC");
        std::ifstream f(carpeta + "/DATA/MISIONES/DEMO/DEMO.MIS");
        std::string t(std::istreambuf_iterator<char>(f), {});
        const size_t i = t.find(".MUNDO [");
        if (i == std::string::npos) return;
        t.insert(i + 8, Entes(andan));
        const std::string soldado = ".TOKEN SOLDADO_2 .POS [ .ESC EXTERIOR .XYZ ";
        const size_t j = t.find(soldado);
        if (j == std::string::npos) return;
        t.replace(j + soldado.size(), t.find(')', j + soldado.size()) + 1 - (j + soldado.size()), POS_SOLDADO);
        // The demo's outdoor field (9 x 6 vertices) with the meadow added.
        if (!bench::EscribeCampoConPradera(std::string(ZELMAR_DEMO_FUENTES) + "/EXTERIOR.SEC.txt",
                                           carpeta + "/DATA/MISIONES/DEMO/EXTERIOR.SEC", 54, MEADOW_FIN - 8))
            return;
        std::ofstream(carpeta + "/DATA/MISIONES/DEMO/PATRULLAS.MIS") << t;
        std::ofstream(carpeta + "/DATA/MISIONES/MISIONES.DAT")
            << "( [ .ID 0 .MIS \"PATRULLAS.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ] )";
        ficheros.Init((carpeta + "/").c_str());
        g_pGestorFicheros = &ficheros;
        parser.Init();
        g_pGestorParser = &parser;
        parametros.Load();
        g_pParametrosGlobales = &parametros;
        if (catalogo.Load() != 0) return;
        g_pCatalogoMisiones = &catalogo;
        g_pMision = &mision;
        mision.Init();
        if (mision.LoadMIS(0, true)) return;
        // Past the start-up: the patrols are on their way.
        for (int k = 0; k < 10; ++k) mision.Tick(true);
        listo = GetMundo() && GetMundo()->GetEntes().GetNumElementos() >= NUM_PATRULLAS;
    }
    ~CEntorno() {
        mision.Free();
        g_pMision = nullptr;
        g_pCatalogoMisiones = nullptr;
        g_pParametrosGlobales = nullptr;
        g_pGestorParser = nullptr;
        g_pGestorFicheros = nullptr;
        plat::SetCapturaTraza(nullptr, nullptr);
        if (!carpeta.empty()) std::filesystem::remove_all(carpeta);
    }
};

void Tick(benchmark::State& state, bool andan) {
    CEntorno e(andan);
    if (!e.listo) {
        state.SkipWithError("the mission with the patrols did not load");
        return;
    }
    for (auto _ : state) e.mision.Tick(true);
}

void BM_PatrullasAndando(benchmark::State& state) {
    Tick(state, true);
}
void BM_ReferenciaSoldadosEnSuPuesto(benchmark::State& state) {
    Tick(state, false);
}

} // namespace

BENCHMARK(BM_PatrullasAndando)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenciaSoldadosEnSuPuesto)->Unit(benchmark::kMicrosecond);
