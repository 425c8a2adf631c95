// Fuzz target: arbitrary bytes as the player's key-mapping file under the demo's interface layout and
// key groups: the key catalogue is read from it (when the input mapper takes the file), every group is
// given a letter and the file is written back and read again by the mapper.
#include "EntornoFuzz.h"
#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "Main/Entrada/CMapeadorInput.h"
#include "Menus/Teclas/CCatalogoTeclas.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static CFactoriaGRL factoria;
    static bool preparado = [] {
        namespace fs = std::filesystem;
        // A folder is copied only under a parent that exists.
        fs::create_directories(fs::path(entorno.carpeta) / "DATA");
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA" / "INTERFAZ", fs::path(entorno.carpeta) / "DATA" / "INTERFAZ",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        factoria.Init();
        g_pFactoriaGRL = &factoria;
        CCatalogoTeclas::SetValidador(&CMapeadorInput::IsMapeadoSano);
        return true;
    }();
    (void)preparado;
    static CMapeadorInput mapeador;
    entorno.Escribe("OUTPUT/MAPEADOINPUT.MSB", datos, tam);
    CCatalogoTeclas catalogo;
    catalogo.Load(false);
    for (int32_t g = 0; g < catalogo.GetNumGrupos(); ++g) {
        catalogo.GetLetraGrupo(g);
        catalogo.CuentaGrupo(g);
        catalogo.SetLetraGrupo(g, 'A' + g % 26);
    }
    catalogo.GetGrupoDeLetra('A');
    catalogo.SaveMapeado();
    mapeador.Load();
    return 0;
}
