// The demo mission running headless for the benchmarks of the interface: a scratch copy of the demo
// install folder, the software device, a mouse the benchmark moves, and the world viewer on a layout.
#pragma once

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Interfaz/Visor/CGraficosEscenarioMotor.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Contratos/EntradaAplicacion.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Plataforma/Traza.h"
#include "tools/EscenarioDemo.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace bench {

constexpr int32_t kAncho = 800, kAlto = 600;

struct CRatonBench : IEntradaAplicacion {
    int32_t x = 0, y = 0;
    bool GetRaton(int32_t* px, int32_t* py) const override {
        *px = x;
        *py = y;
        return true;
    }
    bool IsFoco() const override { return true; }
};

// A demo mission in a scratch copy of the demo install folder (the first by default), its viewer on layout
// `formato`; ready when the viewer shows `vistas` views. `prepara`, given the scratch folder, may rewrite
// the copy's files before the mission loads; with `pack` the demo's pack is mounted as the game mounts it.
struct CMisionBench {
    std::string carpeta;
    CGestorFicheros ficheros;
    CGestorParser parser;
    CParametrosGlobales parametros;
    CCatalogoMisiones catalogo;
    std::unique_ptr<CDispositivoEscenaDemo> dispositivo;
    CMision mision;
    CRatonBench raton;
    CBufferMemoria16 buffer;
    std::vector<uint16_t> px;
    bool lista = false;

    CMisionBench(int32_t formato, int32_t vistas, const char* dir = "DEMO", const char* mis = "DEMO.MIS",
                 const std::function<bool(const std::string&)>& prepara = {}, bool pack = false) {
        plat::SetCapturaTraza([](const char* t, void*) { if (getenv("VOLCADO")) fprintf(stderr, "T %s\n", t); }, nullptr);
        InitTablasFactoria();
        char plantilla[] = "/tmp/zelmar_bench_visor_XXXXXX";
        if (!mkdtemp(plantilla)) return;
        carpeta = plantilla;
        namespace fs = std::filesystem;
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA", fs::copy_options::recursive);
        std::ofstream(carpeta + "/DATA/MISIONES/MISIONES.DAT")
            << "( [ .ID 0 .MIS \"" << mis << "\" .DIR \"" << dir << "\" .TIPO TM_SINGLE_PRINCIPAL ] )";
        if (prepara && !prepara(carpeta)) return;
        ficheros.Init((carpeta + "/").c_str());
        g_pGestorFicheros = &ficheros;
        // What the game reads from its pack (the units' macros, the vehicles' sound states), as it mounts it.
        if (pack && ficheros.MountPack((std::string(ZELMAR_DEMO_DIR) + "/DATA.PCK").c_str()) != 0) return;
        parser.Init();
        g_pGestorParser = &parser;
        parametros.Load();
        g_pParametrosGlobales = &parametros;
        if (catalogo.Load() != 0) return;
        g_pCatalogoMisiones = &catalogo;
        dispositivo = std::make_unique<CDispositivoEscenaDemo>(false, kAncho, kAlto);
        if (!dispositivo->IsCreado() || buffer.Create(kAncho, kAlto) != 0) return;
        CGraficosEscenarioMotor::Instala();
        SetEntradaAplicacion(&raton);
        g_pMision = &mision;
        mision.SetFabrica(GetFabricaPartesInterfaz());
        mision.Init();
        if (mision.LoadMIS(0, true)) return;
        auto* visor = dynamic_cast<CVisorMundo*>(mision.GetVisor());
        if (!visor || !visor->GetVista(0) || !visor->GetVista(0)->GetRenderer()) return;
        visor->SetFormato(formato, false);
        lista = visor->GetNumVistas() == vistas;
    }
    ~CMisionBench() {
        mision.Free();
        g_pMision = nullptr;
        SetEntradaAplicacion(nullptr);
        CGraficosEscenarioMotor::Desinstala();
        dispositivo.reset();
        g_pCatalogoMisiones = nullptr;
        g_pParametrosGlobales = nullptr;
        g_pGestorParser = nullptr;
        g_pGestorFicheros = nullptr;
        if (!carpeta.empty()) std::filesystem::remove_all(carpeta);
    }
    CVisorMundo* Visor() { return dynamic_cast<CVisorMundo*>(mision.GetVisor()); }
};

} // namespace bench
