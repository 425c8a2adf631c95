// Fuzzes the saved forms of the effects that live in a saved game: the first byte picks the record,
// the rest is read as it. 0: an emitter system of sprite particles; 1: a particle system; 2: the
// world's special objects (chimneys, smoke clouds and the map's animations). What reads is written,
// read again into a fresh object and written again byte for byte, then stepped.
#include "FlujoFuzz.h"

#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Efectos/CSistemaEmisores.h"
#include "Juego/Efectos/CSistemaParticulas.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "tests/Juego/FlujoPrueba.h"

#include <cstdlib>
#include <vector>

namespace {

// Scenario 0 is a bare graphic scenario, so that read systems rebuild their drawables in it.
CEscenarioGrafico* Escenario(int32_t escenario, void* usuario) {
    return escenario == 0 ? static_cast<CEscenarioGrafico*>(usuario) : nullptr;
}

struct EntornoEmisores {
    CEscenarioGrafico escenario;
    EntornoEmisores() { SetFuncionEscenarioGrafico(Escenario, &escenario); }
};

std::vector<uint8_t> Escribe(auto& objeto) {
    CFlujoPrueba f;
    if (objeto.Serialize(1, &f) != 0) abort();
    return f.Datos();
}

// Systems read only into a fresh object: a second read into the same one is refused.
template <class T> void IdaYVuelta(const uint8_t* datos, size_t tam) {
    T a;
    CFlujoFuzz entrada(datos, tam);
    if (a.Serialize(0, &entrada) != 0) return;
    const std::vector<uint8_t> escrito = Escribe(a);
    T b;
    CFlujoPrueba lectura(escrito);
    if (b.Serialize(0, &lectura) != 0 || Escribe(b) != escrito) abort();
    for (int t = 0; t < 30; ++t) {
        a.Update();
        b.Update();
    }
}

void Especiales(const uint8_t* datos, size_t tam) {
    CEfectosMundo a;
    CFlujoFuzz entrada(datos, tam);
    if (a.SerializeEspeciales(0, &entrada) != 0) return;
    CFlujoPrueba escrito;
    if (a.SerializeEspeciales(1, &escrito) != 0) abort();
    CEfectosMundo b;
    CFlujoPrueba lectura(escrito.Datos());
    CFlujoPrueba reescrito;
    if (b.SerializeEspeciales(0, &lectura) != 0 || b.SerializeEspeciales(1, &reescrito) != 0 ||
        reescrito.Datos() != escrito.Datos())
        abort();
    for (int t = 0; t < 30; ++t)
        a.UpdateAnims2D();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoEmisores entorno;
    if (tam == 0) return 0;
    switch (datos[0] % 3) {
    case 0:
        IdaYVuelta<CSistemaEmisores>(datos + 1, tam - 1);
        break;
    case 1:
        IdaYVuelta<CSistemaParticulas>(datos + 1, tam - 1);
        break;
    default:
        Especiales(datos + 1, tam - 1);
        break;
    }
    return 0;
}
