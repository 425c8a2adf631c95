// Fuzzes the saved forms of the world's object lists: the input is read group after group, in the
// order the world's saved part reads them, into a world loaded from the demo's base world; the
// first failing group ends the run; after them the fences, hittable walls, wall sections and areas. The lists are emptied between runs.
#include "FlujoFuzz.h"
#include "EntornoFuzz.h"
#include "MundoListasFuzz.h"

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Mundo/CMapaMundo.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// A save stream over the fuzz input.

struct EntornoListas : EntornoFuzz {
    CParametrosGlobales parametros;
    CMundo mundo;
    EntornoListas() {
        // The world's passages and map are process-wide and the world clears them as it goes: made
        // first, they go after it at exit (the passages were first made by an input's transfers, and
        // gone when this world freed them).
        GetPasosCamino();
        GetMapaMundo();
        namespace fs = std::filesystem;
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        InitTablasFactoria();
        parametros.Load();
        g_pParametrosGlobales = &parametros;
        const std::string texto = MundoListasMision();
        CFicheroEtiquetas* mision = parser.ParseTexto(texto.c_str(), nullptr);
        CFicheroEtiquetas* base = parser.LoadFichero("DATA\\MISIONES\\DEMO\\DEMOBASE.MIS", nullptr);
        if (!mision || !base) abort();
        SetMundo(&mundo);
        if (mundo.LoadMundo(mision->GetRaiz(), base->GetRaiz()->GetHijo("MUNDO"), "DATA\\MISIONES\\DEMO\\") !=
            0)
            abort();
        parser.Release(mision);
        parser.Release(base);
    }
    // Back to empty lists: the units forget their bodies before the bodies go.
    void Vacia() {
        for (const char* n : {"UNIDAD_1", "UNIDAD_2", "CAJA_1"})
            if (CBicho* b = mundo.FindBicho(n)) b->m_pDummy = nullptr;
        mundo.GetListasMundo().Free();
        GetMapaMundo().Free();
        mundo.CreaRegistrosListas();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoListas entorno;
    CFlujoFuzz flujo(datos, tam);
    bool leido = true;
    for (const CGrupoListas& g : kGruposListas)
        if (g.grupo(entorno.mundo, 0, &flujo) != 0) {
            leido = false;
            break;
        }
    // Then the map lists of the static chunk, and the areas again over the walls just read.
    CMapaMundo& mapa = GetMapaMundo();
    if (leido && mapa.SerializeVallas(0, &flujo) == 0 && mapa.SerializeParedes(0, &flujo) == 0 &&
        mapa.SerializeSecciones(0, &flujo) == 0 && mapa.SerializeCuerdas(0, &flujo) == 0)
        mapa.SerializeAreas(0, &flujo);
    entorno.Vacia();
    return 0;
}
