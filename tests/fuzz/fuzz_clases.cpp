// Fuzzes the classes the registry makes by name where the game reads them: the user actions, the
// script conditions and operations, the behaviours, the models, the animators, the engines, the
// special and collision volumes and the areas (see ClasesFuzz.h for the input). A saved record is read
// into a fresh object of the class: what reads must write, read back into another fresh object and
// write the same bytes. A parameter block is read as the mission file gives it, and what loads must
// write its record. The units a record names are those of ClasesFuzz.h's small world; the global
// parameters are the demo's.
#include "ClasesFuzz.h"
#include "EntornoDemoFuzz.h"

#include "tests/Juego/FlujoPrueba.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace clases_fuzz;

namespace {

struct EntornoClases : EntornoDemoFuzz {
    MundoClases mundo;
    EntornoClases() : EntornoDemoFuzz("DEMO.MIS") { SetServiciosMundo(&mundo); }
};

void IdaYVuelta(Objeto& leido, Familia familia, const char* nombre, MundoClases& mundo) {
    CFlujoPrueba escrito;
    if (leido.Graba(1, &escrito) != 0) abort();
    std::unique_ptr<Objeto> otro = Crea(familia, nombre, mundo);
    CFlujoPrueba lectura(escrito.Datos());
    if (otro->Graba(0, &lectura) != 0 || lectura.Quedan() != 0) abort();
    CFlujoPrueba reescrito;
    if (otro->Graba(1, &reescrito) != 0 || reescrito.Datos() != escrito.Datos()) abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoClases e;
    if (tam < 2) return 0;
    const Familia familia = Familia((datos[0] >> 1) % NUM_FAMILIAS);
    const bool texto = datos[0] & 1;
    const void* cero = std::memchr(datos + 1, 0, tam - 1);
    if (!cero) return 0;
    const std::string nombre(reinterpret_cast<const char*>(datos + 1));
    const uint8_t* resto = static_cast<const uint8_t*>(cero) + 1;
    const size_t quedan = tam - size_t(resto - datos);
    e.mundo.RenuevaEntidad();
    std::unique_ptr<Objeto> o = Crea(familia, nombre.c_str(), e.mundo);
    if (!o) return 0;
    if (texto) {
        if (!LeeTexto(familia)) return 0;
        const std::string bloque = "[ " + std::string(reinterpret_cast<const char*>(resto), quedan) + " ]";
        CFicheroEtiquetas* doc = e.parser.ParseTexto(bloque.c_str(), nullptr);
        if (!doc) return 0;
        const int32_t r = o->Carga(doc->GetRaiz());
        e.parser.Release(doc);
        // What only read its text was never placed in a world (a door has no leaves yet): its record
        // is written, not read back.
        CFlujoPrueba escrito;
        if (r == 0 && o->Graba(1, &escrito) != 0) abort();
    } else {
        CFlujoPrueba entrada(std::vector<uint8_t>(resto, resto + quedan));
        if (o->Graba(0, &entrada) == 0) IdaYVuelta(*o, familia, nombre.c_str(), e.mundo);
    }
    return 0;
}
