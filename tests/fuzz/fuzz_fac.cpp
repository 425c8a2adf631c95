// Fuzzes a portrait head's aspect file (".FAC": the material swaps of its five health aspects): the
// input is the demo head's "DATA\ANIMS\CABEZA.FAC" (a tag-tree text, or its binary form), read as the
// portrait binds the demo's head model; then every aspect is set and each material asked for in each.
#include "EntornoFuzz.h"

#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "Interfaz/ControlTerminal/CRetratoAnimado.h"
#include "Juego/Modelos/CRecursoABI.h"

#include <cstdlib>
#include <filesystem>

namespace {

constexpr const char* kModelo = "DATA\\ANIMS\\ABI\\CABEZA.ABI";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static CRecursoABI* modelo = [] {
        namespace fs = std::filesystem;
        fs::create_directories(fs::path(entorno.carpeta) / "DATA");
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA" / "ANIMS", fs::path(entorno.carpeta) / "DATA" / "ANIMS",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        auto* m = new CRecursoABI;
        if (m->Load(kModelo, 0) != 0) abort();
        return m;
    }();
    entorno.Escribe("DATA/ANIMS/CABEZA.FAC", datos, tam);
    CRetratoAnimado retrato;
    if (retrato.Load(modelo, kModelo) != 0) abort();
    const int32_t materiales = int32_t(GetMaterialesCompartidos().GetCapacidad()) + 2;
    for (int32_t a = -1; a <= CRetratoAnimado::NUM_ASPECTOS; ++a) {
        retrato.SetAspecto(a);
        for (int32_t m = -1; m < materiales; ++m)
            retrato.GetMaterialAspecto(a, m);
    }
    return 0;
}
