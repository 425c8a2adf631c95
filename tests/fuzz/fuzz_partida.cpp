// Fuzzes the whole load of a saved game on a copy of the demo install folder: the input is the file, a
// game of the demo mission or of the village.
// Half of the runs load it into a fresh mission; the other half over the running demo mission, which
// must then still run (a failed load gives it back). A load that succeeds is ticked and saved again.
#include "EntornoDemoFuzz.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Interfaz/Mando/CGestorVentanaInventario.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Grabacion/CFlujoFicheroLectura.h"
#include "utils/Grabacion/CFlujoMemoria.h"
#include "utils/LittleEndian.h"

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// The catalogue holds the village too: its saved games reach the records only the village has. The
// exchange window is the program's, so a game saved with it open reads it back.
struct EntornoPartida : EntornoDemoFuzz {
    CGestorVentanaInventario inventario;
    EntornoPartida() : EntornoDemoFuzz("DEMO.MIS") {
        const char* mis = "( [ .ID 0 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ]"
                          "  [ .ID 1 .MIS \"PUEBLO.MIS\" .DIR \"PUEBLO\" .TIPO TM_SINGLE_PRINCIPAL ] )";
        Escribe("DATA/MISIONES/MISIONES.DAT", reinterpret_cast<const uint8_t*>(mis), std::strlen(mis));
        if (catalogo.Load() != 0) abort();
    }
};

// Whether the file passes the checks a load makes before it touches the running mission: its mark,
// the length it declares, the largest save and a mission of the catalogue. A file that fails them is
// refused with the demo mission untouched, so in light mode no demo mission is loaded under it first
// (most mutations change the length, and the demo's load was then nearly the whole cost of the input).
bool PasaCabecera(const uint8_t* d, size_t tam) {
    if (tam < 8 + 1 + 4 || tam > kMaxTamanoPartida) return false;
    if (le::Load32(d) != kMarcaSAVT || size_t(le::Load32(d + 4)) != tam - 8) return false;
    const int32_t id = le::LoadI32(d + tam - 4);
    return id == 0 || id == 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoPartida entorno;
    // The two choices come from the whole input: a saved game is mostly zeros (a single byte picked them
    // the same way for every seed), and any changed byte may change them.
    uint32_t mezcla = 2166136261u;
    for (size_t i = 0; i < tam; ++i)
        mezcla = (mezcla ^ datos[i]) * 16777619u;
    // The window's record or, as a program without the window reads it, its closed flag alone.
    g_pPantallaInventario = (mezcla >> 8) & 1 ? nullptr : &entorno.inventario;
    entorno.Escribe("P.SAV", datos, tam);
    CMision mision;
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    const bool sobreDemo = (mezcla >> 9) & 1 && (!entorno.ligero || PasaCabecera(datos, tam));
    if (sobreDemo && mision.LoadMIS(0, true)) abort();
    const int32_t r = mision.LoadPartida("P.SAV");
    if (sobreDemo && !mision.IsInicializada()) abort(); // the running mission must survive
    if (r == 0) {
        for (int i = 0; i < 2; ++i)
            mision.Tick(true);
        std::vector<uint8_t> otra;
        mision.GuardaEnMemoria(otra);
    }
    mision.Free();
    return 0;
}
