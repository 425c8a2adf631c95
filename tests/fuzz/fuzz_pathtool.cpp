// Fuzz target for the saved form of a path tool (its paths, route, follower and candidate routes)
// in the fixture pair of scenarios: what reads back must write again and read back to the same bytes,
// and a few updates of the loaded tool must stay on its route.
#include "EntornoFuzz.h"

#include "Juego/Caminos/CPathTool.h"
#include "utils/Grabacion/CFlujoGrabacion.h"
#include "tests/Juego/Caminos/ServiciosCaminos.h"
#include "tests/Juego/FlujoPrueba.h"
#include "tools/MapasCaminos.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Mundo {
    EntornoFuzz entorno;
    mapas::CParMapas mapa;
    CServiciosCaminos servicios;
    CBicho bicho;
    Mundo() {
        if (!mapa.Crea()) abort();
        servicios.escenarios = &mapa.escenarios;
        SetServiciosMundo(&servicios);
        bicho.SetNombre("SOLDADO_PRUEBA");
        servicios.bichos.push_back(&bicho);
        float p[3];
        mapas::CParMapas::Centro(mapa.A(8, 4), p);
        bicho.SetPosicion(p, mapa.A(8, 4), 0);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static Mundo mundo;
    if (InitPathTools(450) != 0) abort();
    {
        CFlujoPrueba entrada(std::vector<uint8_t>(datos, datos + tam));
        CPathTool a;
        if (a.Serialize(0, &entrada) == 0) {
            CFlujoPrueba escrito;
            if (a.Serialize(1, &escrito) != 0) abort();
            FreePathTools();
            if (InitPathTools(450) != 0) abort();
            CFlujoPrueba lectura(escrito.Datos());
            CPathTool b;
            if (b.Serialize(0, &lectura) != 0) abort();
            CFlujoPrueba reescrito;
            if (b.Serialize(1, &reescrito) != 0 || reescrito.Datos() != escrito.Datos()) abort();
            for (int i = 0; i < 4; ++i)
                b.Update();
            FreePathTools();
        }
    }
    FreePathTools();
    return 0;
}
