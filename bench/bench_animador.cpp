// Animator tick and pose of 200 walking soldiers per frame (the human animator's step, the instance's
// channels and the mesh pose with the human model's joint controller), beside the reference: the bare
// mesh pose of the same model for the same 200 units, frames stepped by hand, no animator, no controller.
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "Juego/Animaciones/AnimadorHumano.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Modelos/CCacheAnimaciones.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/Modelos/CRecursoABI.h"
#include "Juego/Modelos/SOLDADO.h"
#include "Plataforma/Traza.h"
#include "tools/EscritorABI.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// Times two ways of posing the same soldiers, with this count setting both the loop size and the
// items reported. Each benchmark builds an Entorno and its units outside the timed loop. One then
// runs UpdatePose and feeds the state held by the animator's instance to CalcPose, while the other
// advances a CEstadoMalla itself and calls CalcPose directly. Entorno is the first local in both,
// so it is destroyed last, after everything that uses its cache and globals.
constexpr int NUM_UNIDADES = 200;

// A scratch install folder with the demo soldier and a figure over it, the model side installed.
struct Entorno {
    std::string carpeta;
    CGestorFicheros ficheros;
    CGestorParser parser;
    CCacheAnimaciones cache;
    // Holds the address of `cache`, so it must stay declared after it: members are built in this
    // order and destroyed in reverse.
    CFuenteModelosABI fuente{&cache};

    Entorno() {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        char plantilla[] = "/tmp/zelmar_bench_animador_XXXXXX";
        carpeta = std::string(mkdtemp(plantilla)) + "/";
        std::filesystem::create_directories(carpeta + "DATA/ANIMS/ABI");
        std::ifstream f(std::string(ZELMAR_DEMO_FUENTES) + "/ABI/SOLDADO.txt");
        std::stringstream s;
        s << f.rdbuf();
        modeloabi::Modelo m;
        std::string error;
        modeloabi::Parse(s.str(), m, error);
        // The model is kept as text and compiled to its binary form here, so the cache loads it
        // from a file in the scratch folder.
        const std::vector<uint8_t> abi = modeloabi::Escribe(m);
        std::ofstream(carpeta + "DATA/ANIMS/ABI/SOLDADO.ABI", std::ios::binary)
            .write(reinterpret_cast<const char*>(abi.data()), std::streamsize(abi.size()));
        std::ofstream(carpeta + "DATA/ANIMS/SOLDADO.ANI")
            << "[ .FIGRAF SOLDADO.ABI .FILTRO NINGUNO .LISTADELISTASDESECUENCIAS ( [ .SECUENCIAS ("
               " [ .SEC QUIETO_DE_PIE .CICLICA 1 ] [ .SEC ANDAR .CICLICA 1 ] [ .SEC CORRER .CICLICA 1 ] ) ] "
               ") ]";
        ficheros.Init(carpeta.c_str());
        g_pGestorFicheros = &ficheros;
        parser.Init();
        g_pGestorParser = &parser;
        cache.SetCarpetas("DATA\\ANIMS\\GRL\\", "DATA\\ANIMS\\ABI\\");
        SetFuenteModelos(&fuente);
        // Last step of the setup, once files, parser, cache folders and model source are in place;
        // the destructor starts by undoing it.
        InitSistemaAnimacion();
    }
    ~Entorno() {
        FreeSistemaAnimacion();
        fuente.ClearDefiniciones();
        SetFuenteModelos(nullptr);
        // Freed only after the source that points at it has dropped its definitions and been
        // uninstalled.
        cache.Free();
        GetMaterialesCompartidos().Free();
        g_pGestorParser = nullptr;
        g_pGestorFicheros = nullptr;
        std::filesystem::remove_all(carpeta);
    }
};

void BM_AnimadorYPose200(benchmark::State& estado) {
    Entorno e;
    CFicheroEtiquetas* doc = e.parser.ParseTexto("[ .ANIM SOLDADO.ANI ]", nullptr);
    std::vector<std::unique_ptr<AnimadorHumano>> animadores;
    std::vector<std::unique_ptr<SOLDADO>> modelos;
    std::vector<std::array<float, 3>> posiciones(NUM_UNIDADES);
    for (int i = 0; i < NUM_UNIDADES; ++i) {
        auto a = std::make_unique<AnimadorHumano>();
        a->Init("U", doc->GetRaiz(), -1, 0);
        a->SetVisible(true);
        // Mixes two values over the units: 67 of the 200 (0, 3, ... 198) get 22 and the other 133
        // get 1.
        a->SetAvance(i % 3 == 0 ? 22 : 1);
        auto m = std::make_unique<SOLDADO>();
        m->Init(nullptr);
        // Gives each unit a different turn. The largest, 199 << 22 = 834666496, fits in int32_t;
        // an index of 512 would not, which limits NUM_UNIDADES.
        m->SetGiroTorso(true, int32_t(i) << 22);
        posiciones[size_t(i)] = {float(i), 0, 0};
        animadores.push_back(std::move(a));
        modelos.push_back(std::move(m));
    }
    // The tree is needed only by the Init calls above, so it can go before the timed loop.
    e.parser.Release(doc);
    CSector sector;
    CPoseMalla pose;
    for (auto _ : estado)
        for (int i = 0; i < NUM_UNIDADES; ++i) {
            // The position builds up across frames and is never reset, so each UpdatePose sees its
            // unit 2.6 further along the second axis than the frame before.
            posiciones[size_t(i)][1] += 2.6f;
            AnimadorHumano& a = *animadores[size_t(i)];
            a.UpdatePose(&sector, 0, posiciones[size_t(i)].data(), 0);
            IInstanciaModelo* inst = a.GetInstancia()->GetInstanciaModelo();
            // The pose is calculated from the state inside the animator's own instance, after
            // UpdatePose has run for this frame. The same `pose` is overwritten by each unit.
            inst->GetMalla()->CalcPose(inst->GetParte()->estado, &pose,
                                       modelos[size_t(i)]->GetControlHuesos(), 0, nullptr);
            benchmark::DoNotOptimize(pose.nodos.data());
        }
    // One iteration is a whole frame, so the time shown is for 200 units while the item rate
    // counts single units.
    estado.SetItemsProcessed(int64_t(estado.iterations()) * NUM_UNIDADES);
}
BENCHMARK(BM_AnimadorYPose200)->Unit(benchmark::kMicrosecond);

// Reference: the bare mesh pose of the same model for the same units, frames stepped by hand.
void BM_ReferenciaPoseMalla200(benchmark::State& estado) {
    Entorno e;
    CRecursoABI* r = e.cache.GetRecursoABI("SOLDADO.ABI", 0);
    const int32_t andar = r->FindAnimacion("ANDAR");
    std::vector<CEstadoMalla> estados(NUM_UNIDADES);
    for (int i = 0; i < NUM_UNIDADES; ++i) {
        estados[size_t(i)].animacion1 = r->GetTrack(andar);
        estados[size_t(i)].longitud1 = float(r->GetNumFramesAnimacion(andar));
        estados[size_t(i)].bucles = 1;
        // Spreads the starting frames over 0 to 19, ten units on each, so the units are not all
        // posed at the same frame.
        estados[size_t(i)].frame1 = float(i % 20);
    }
    CPoseMalla pose;
    for (auto _ : estado)
        for (CEstadoMalla& s : estados) {
            // Wraps before the frame reaches the length: with 20 frames, 18 goes to 19 and 19 goes
            // to 0. Stepping before the pose also brings a starting frame beyond a shorter
            // animation back to 0 before it is used.
            s.frame1 = s.frame1 + 1.0f >= s.longitud1 ? 0.0f : s.frame1 + 1.0f;
            r->GetMalla()->CalcPose(&s, &pose, nullptr, 0, nullptr);
            benchmark::DoNotOptimize(pose.nodos.data());
        }
    // Counted as in the animator benchmark, so the two item rates compare directly.
    estado.SetItemsProcessed(int64_t(estado.iterations()) * NUM_UNIDADES);
}
BENCHMARK(BM_ReferenciaPoseMalla200)->Unit(benchmark::kMicrosecond);

} // namespace
