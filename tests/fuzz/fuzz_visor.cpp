// Fuzzes the world viewer's saved block ("GVVI" with its views', the dramatic window's and the
// dramatic-view manager's blocks), read with no world loaded: a block that reads is written back and
// read again.
#include "EntornoFuzz.h"

#include "Interfaz/Visor/CVisorMundo.h"
#include "../Juego/FlujoPrueba.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    CFlujoPrueba lectura(std::vector<uint8_t>(datos, datos + tam));
    CVisorMundo visor;
    if (visor.Serialize(0, &lectura) != 0) return 0;
    CFlujoPrueba escrito;
    if (visor.Serialize(1, &escrito) != 0) abort();
    CVisorMundo otro;
    CFlujoPrueba otra(escrito.Datos());
    if (otro.Serialize(0, &otra) != 0) abort();
    return 0;
}
