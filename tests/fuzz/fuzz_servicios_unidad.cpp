// Fuzz target for the saved forms of the unit services: the first byte picks the record (0 a
// posture state, 1 a sweeping burst with its case emitter, 2 a scripted unit's runner with its
// executor), the rest is the record. What reads back
// must write again and read back to the same bytes.
#include "EntornoFuzz.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Armas/CRafagaBarrido.h"
#include "Juego/UtilesCompor/Guion/CScriptManejable.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "tests/Juego/FlujoPrueba.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A world that knows the units the seeds name.
struct Mundo : CServiciosMundo {
    EntornoFuzz entorno;
    std::vector<std::unique_ptr<CBicho>> bichos;
    Mundo() {
        for (const char* n : {"SOLDADO", "VENTANA_1", "TIRADOR", "U1", "U2", "U3", "TURVANO", "POSTE"}) {
            bichos.push_back(std::make_unique<CBicho>());
            bichos.back()->SetNombre(n);
        }
        SetServiciosMundo(this);
    }
    CBicho* BuscaBicho(const char* nombre) override {
        for (const auto& b : bichos)
            if (std::strcmp(b->GetNombre(), nombre) == 0) return b.get();
        return nullptr;
    }
};

template <class T> void IdaYVuelta(const uint8_t* datos, size_t tam) {
    CFlujoPrueba entrada(std::vector<uint8_t>(datos, datos + tam));
    T a;
    if (a.Serialize(0, &entrada) != 0) return;
    CFlujoPrueba escrito;
    if (a.Serialize(1, &escrito) != 0) abort();
    CFlujoPrueba lectura(escrito.Datos());
    T b;
    if (b.Serialize(0, &lectura) != 0 || lectura.Quedan() != 0) abort();
    CFlujoPrueba reescrito;
    if (b.Serialize(1, &reescrito) != 0 || reescrito.Datos() != escrito.Datos()) abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static Mundo mundo;
    if (tam < 1) return 0;
    switch (datos[0] % 3) {
    case 0:
        IdaYVuelta<CEstadoAnimacionUnidad>(datos + 1, tam - 1);
        break;
    case 1:
        IdaYVuelta<CRafagaBarrido>(datos + 1, tam - 1);
        break;
    default:
        IdaYVuelta<CScriptManejable>(datos + 1, tam - 1);
        break;
    }
    return 0;
}
