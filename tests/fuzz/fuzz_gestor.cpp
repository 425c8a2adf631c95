// Fuzzes the movement manager's saved form: the input is read as a saved manager (with its path tool,
// patrol follower and destination resolver); a load that succeeds is written again and freed.
#include "FlujoFuzz.h"
#include "tests/Juego/FlujoPrueba.h"
#include "EntornoFuzz.h"

#include "Juego/Caminos/CPathTool.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static bool herramientas = [] { return InitPathTools(450) == 0; }();
    (void)herramientas;
    CGestorMovimiento gestor;
    CFlujoFuzz flujo(datos, tam);
    if (gestor.Serialize(0, &flujo) == 0) {
        gestor.Paso();
        CFlujoPrueba escrito;
        gestor.Serialize(1, &escrito);
    }
    gestor.Free();
    if (GetNumPathTools() != 0) abort(); // a failed or freed load leaves no path tool behind
    return 0;
}
