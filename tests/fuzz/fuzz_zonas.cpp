// Fuzz target for the saved forms of a scenario description's rub lines and 3D camera limits: the first
// byte picks the record, the rest is its saved form. What reads back must write again and read back to
// the same bytes.
#include "tests/Juego/FlujoPrueba.h"
#include "Juego/Geometria/CControladorLimites3D.h"
#include "Juego/Geometria/CLineasRoce.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

template <class T> void Prueba(const uint8_t* datos, size_t tam) {
    CFlujoPrueba entrada(std::vector<uint8_t>(datos, datos + tam));
    T a;
    if (a.Serialize(0, &entrada) != 0) return;
    CFlujoPrueba escrito;
    if (a.Serialize(1, &escrito) != 0) abort();
    CFlujoPrueba lectura(escrito.Datos());
    T b;
    if (b.Serialize(0, &lectura) != 0) abort();
    CFlujoPrueba reescrito;
    if (b.Serialize(1, &reescrito) != 0 || reescrito.Datos() != escrito.Datos()) abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    if (tam < 1) return 0;
    if (datos[0] & 1)
        Prueba<CControladorLimites3D>(datos + 1, tam - 1);
    else
        Prueba<CLineasRoce>(datos + 1, tam - 1);
    return 0;
}
