// Saved games of the demo mission scaled to 200 units: the save (the whole "SAVT" file built in
// memory) and the load (a fresh mission rebuilt from the file), each plain and through our DEFLATE,
// with the sizes as counters; beside them zlib's compress of the same bytes as the reference. Then the
// headless frame of that mission with a shore of waves breaking off-screen, and with selection
// silhouettes on its soldiers, fixed hoses and a train phase too, beside the same frames with the waves taken out as
// their reference.
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/Tren/CFaseTren.h"
#include "Juego/Objetos/Olas/CGestorOlas.h"
#include "Plataforma/Traza.h"
#include "tests/utils/FicheroMemoria.h"
#include "utils/Compresion/CCompresorDeflate.h"
#include "utils/Compresion/CDescompresorDeflate.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kUnidades = 200;
constexpr int kOlas = 24;
using Bytes = std::vector<uint8_t>;

struct CPartidaBench {
    std::string carpeta;
    CGestorFicheros ficheros;
    CGestorParser parser;
    CParametrosGlobales parametros;
    CCatalogoMisiones catalogo;
    CMision mision;
    Bytes partida;
    bool lista = false;

    CPartidaBench() {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        InitTablasFactoria();
        char plantilla[] = "/tmp/zelmar_bench_partida_XXXXXX";
        if (!mkdtemp(plantilla)) return;
        carpeta = plantilla;
        namespace fs = std::filesystem;
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA", fs::copy_options::recursive);
        // The demo with soldiers like its second one added until the world holds 200 units.
        const std::string ruta = carpeta + "/DATA/MISIONES/DEMO/DEMO.MIS";
        std::string demo;
        {
            std::ifstream f(ruta);
            demo.assign(std::istreambuf_iterator<char>(f), {});
        }
        const size_t bichos = demo.find(".BICHOS (");
        if (bichos == std::string::npos) return;
        std::string extra;
        for (int i = 0; i < kUnidades - 5; i++)
            extra +=
                "\n [ .TOKEN EXTRA_" + std::to_string(i) + " .POS [ .ESC EXTERIOR .XYZ ( " +
                std::to_string(60 + (i % 20) * 25) + " " + std::to_string(60 + (i / 20) * 25) +
                " 0 ) ] .BANDO ALIADO .VIDA 100 .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] )"
                " .TIPOCOLISION PEATON .MOTOR ( MotorPeaton [ ] ) .ZONASELECCION ( Cilindro [ .RADIO 10 "
                ".ALTURA 50 ] ) .ANIMADOR ( AnimadorHumano [ .ANIM \"SOLDADO.ANI\" ] ) .LISTAS ( SELE VISI "
                "CHOC EJEC ) ]";
        demo.insert(bichos + 9, extra);
        // A shore of waves along the scenario's south edge.
        const size_t mundo = demo.find(".MUNDO [");
        if (mundo == std::string::npos) return;
        std::string olas = " .OLAS_GRAFICAS ( \"OLA.GRL\" ) .OLAS (";
        for (int i = 0; i < kOlas; i++)
            olas += " [ .TIPO \"OLA.GRL\" .POS_A ( " + std::to_string(i * 40) + " 5 0 ) .POS_B ( " +
                    std::to_string(i * 40 + 36) + " 5 0 ) ]";
        demo.insert(mundo + 8, olas + " ) ");
        std::ofstream(ruta) << demo;
        // The same mission with every added soldier carrying a selection silhouette and a fixed hose on
        // its shore: the frame with all the looks' work that a headless game still does.
        std::string efectos = demo;
        const std::string listas = ".LISTAS ( SELE VISI CHOC EJEC ) ]";
        for (size_t k = efectos.find(listas); k != std::string::npos; k = efectos.find(listas, k + 80))
            efectos.replace(k, listas.size(), ".SILUETA_VIRTUAL_ZONA_SELECCION 1 .LISTAS ( SELE VISI CHOC EJEC FLAE ) ]");
        efectos.insert(efectos.find(".MUNDO [") + 8,
                       " .PARTICULAS ( [ .ESC \"EXTERIOR\" .POSVOL ( 100 20 0 ) .MANGUERAS ( [ .POS ( 100 20 10 ) ]"
                       " [ .POS ( 140 20 10 ) .ANGREL 45 .VEL 2 ] ) ] ) ");
        // Played on a moving train: its phase ticks with the mission (its background is drawn only in a view).
        std::ifstream fb(carpeta + "/DATA/MISIONES/DEMO/DEMOBASE.MIS", std::ios::binary);
        std::string base{std::istreambuf_iterator<char>(fb), {}};
        if (const size_t n = base.find(".NOMBRE \"EXTERIOR\""); n != std::string::npos) base.insert(n, ".FASE_TREN 1 ");
        std::ofstream(carpeta + "/DATA/MISIONES/DEMO/EFECTOSBASE.MIS") << base;
        if (const size_t n = efectos.find("\"DEMOBASE.MIS\""); n != std::string::npos)
            efectos.replace(n, 14, "\"EFECTOSBASE.MIS\"");
        std::ofstream(carpeta + "/DATA/MISIONES/DEMO/EFECTOS.MIS") << efectos;
        std::ofstream(carpeta + "/DATA/MISIONES/MISIONES.DAT")
            << "( [ .ID 0 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ]"
               "  [ .ID 1 .MIS \"EFECTOS.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ] )";
        ficheros.Init((carpeta + "/").c_str());
        g_pGestorFicheros = &ficheros;
        parser.Init();
        g_pGestorParser = &parser;
        parametros.Load();
        g_pParametrosGlobales = &parametros;
        if (catalogo.Load() != 0) return;
        g_pCatalogoMisiones = &catalogo;
        mision.SetFabrica(GetFabricaPartesInterfaz());
        mision.Init();
        if (mision.LoadMIS(0, true)) return;
        for (int i = 0; i < 10; i++)
            mision.Tick(true);
        lista = mision.GuardaEnMemoria(partida) == 0 && mision.SavePartida("B.SAV") == 0;
    }
    ~CPartidaBench() {
        mision.Free();
        g_pCatalogoMisiones = nullptr;
        g_pParametrosGlobales = nullptr;
        g_pGestorParser = nullptr;
        g_pGestorFicheros = nullptr;
        if (!carpeta.empty()) std::filesystem::remove_all(carpeta);
    }
};

CPartidaBench& Bench() {
    static CPartidaBench b;
    return b;
}

Bytes Comprime(const Bytes& d) {
    CFicheroMemoria f;
    CCompresorDeflate c;
    c.Open(&f);
    c.Write(d.data(), int32_t(d.size()));
    c.Close();
    return f.m_datos;
}

void BM_GuardaPartida(benchmark::State& st) {
    CPartidaBench& b = Bench();
    if (!b.lista) return st.SkipWithError("the scaled demo mission did not load or save");
    Bytes bytes;
    for (auto _ : st) {
        b.mision.GuardaEnMemoria(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    st.counters["tamano"] = double(bytes.size());
    st.SetBytesProcessed(int64_t(st.iterations() * bytes.size()));
}

void BM_GuardaPartidaComprimida(benchmark::State& st) {
    CPartidaBench& b = Bench();
    if (!b.lista) return st.SkipWithError("the scaled demo mission did not load or save");
    Bytes comprimido;
    for (auto _ : st) {
        Bytes bytes;
        b.mision.GuardaEnMemoria(bytes);
        comprimido = Comprime(bytes);
    }
    st.counters["tamano"] = double(comprimido.size());
}

// Reference: zlib's compress of the very bytes of the save.
void BM_ComprimeZlib(benchmark::State& st) {
    CPartidaBench& b = Bench();
    if (!b.lista) return st.SkipWithError("the scaled demo mission did not load or save");
    Bytes salida(compressBound(uLong(b.partida.size())));
    uLongf tam = 0;
    for (auto _ : st) {
        tam = uLongf(salida.size());
        compress(salida.data(), &tam, b.partida.data(), uLong(b.partida.size()));
    }
    st.counters["tamano"] = double(tam);
    st.SetBytesProcessed(int64_t(st.iterations() * b.partida.size()));
}

// A fresh mission rebuilt from the file: the mission file's sections, the scenarios and every unit.
void BM_CargaPartida(benchmark::State& st) {
    CPartidaBench& b = Bench();
    if (!b.lista) return st.SkipWithError("the scaled demo mission did not load or save");
    for (auto _ : st) {
        CMision otra;
        otra.SetFabrica(GetFabricaPartesInterfaz());
        st.PauseTiming();
        b.mision.Free(); // one world at a time
        otra.Init();
        st.ResumeTiming();
        if (otra.LoadPartida("B.SAV") != 0) st.SkipWithError("load");
        st.PauseTiming();
        otra.Free();
        b.mision.Init();
        b.mision.LoadMIS(0, true);
        st.ResumeTiming();
    }
    st.counters["tamano"] = double(b.partida.size());
}

// The compressed save's extra step on loading: our inflate of it, beside zlib's uncompress.
void BM_DescomprimePartida(benchmark::State& st) {
    CPartidaBench& b = Bench();
    if (!b.lista) return st.SkipWithError("the scaled demo mission did not load or save");
    const Bytes comprimido = Comprime(b.partida);
    Bytes salida(b.partida.size());
    CFicheroMemoria f(comprimido);
    for (auto _ : st) {
        f.Seek(0, SEEK_DESDE_INICIO);
        CDescompresorDeflate d;
        d.Open(&f);
        if (d.Read(salida.data(), int32_t(salida.size())) != int32_t(salida.size())) st.SkipWithError("read");
    }
    st.counters["tamano"] = double(comprimido.size());
}

void BM_DescomprimeZlib(benchmark::State& st) {
    CPartidaBench& b = Bench();
    if (!b.lista) return st.SkipWithError("the scaled demo mission did not load or save");
    Bytes comprimido(compressBound(uLong(b.partida.size())));
    uLongf tam = uLongf(comprimido.size());
    compress(comprimido.data(), &tam, b.partida.data(), uLong(b.partida.size()));
    Bytes salida(b.partida.size());
    for (auto _ : st) {
        uLongf n = uLongf(salida.size());
        uncompress(salida.data(), &n, comprimido.data(), tam);
    }
}

// 250 headless frames from the mission's start, with its waves or, as the reference, without them; or
// the mission with silhouettes, hoses and a train phase too.
void TickMision(benchmark::State& st, bool conOlas, int32_t id = 0) {
    CPartidaBench& b = Bench();
    if (!b.lista) return st.SkipWithError("the scaled demo mission did not load or save");
    b.mision.Free();
    b.mision.Init();
    if (b.mision.LoadMIS(id, true)) return st.SkipWithError("load");
    if (!conOlas) GetOlasMundo().Free();
    st.counters["olas"] = double(GetOlasMundo().GetOlas().size());
    int32_t siluetas = 0;
    const CLista<CBicho*>& bichos = GetMundo()->GetBichos().GetElementos();
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig)
        siluetas += static_cast<const CNodoLista<CBicho*>*>(n)->m_item->GetSilueta() != nullptr;
    st.counters["siluetas"] = double(siluetas);
    st.counters["tren"] = GetFaseTren() ? 1.0 : 0.0;
    for (auto _ : st)
        b.mision.Tick(true);
}
void BM_FotogramaConOlas(benchmark::State& st) {
    TickMision(st, true);
}
void BM_FotogramaSinOlas(benchmark::State& st) {
    TickMision(st, false);
}
void BM_FotogramaConEfectos(benchmark::State& st) {
    TickMision(st, true, 1);
}

BENCHMARK(BM_GuardaPartida)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardaPartidaComprimida)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComprimeZlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargaPartida)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DescomprimePartida)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DescomprimeZlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FotogramaConOlas)->Iterations(250)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FotogramaSinOlas)->Iterations(250)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FotogramaConEfectos)->Iterations(250)->Unit(benchmark::kMicrosecond);

} // namespace
