// Fuzzes the simple save's reader (the save a global parameter asks for in place of the whole one): the
// input is the file, read as the load menu reads it over a fresh mission on a copy of the demo install
// folder; a file that names a mission of the catalogue loads that mission, which is then freed.
#include "EntornoDemoFuzz.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Mision/CGuardadoSencillo.h"
#include "Juego/Mision/CMision.h"

namespace {

struct EntornoSencillo : EntornoDemoFuzz {
    EntornoSencillo() : EntornoDemoFuzz("DEMO.MIS") {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoSencillo entorno;
    entorno.Escribe("S.SAV", datos, tam);
    CMision mision;
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    CGuardadoSencillo sencillo;
    sencillo.Init();
    if (sencillo.Load(mision, "S.SAV") == 0 && !mision.IsInicializada()) abort();
    mision.Free();
    return 0;
}
