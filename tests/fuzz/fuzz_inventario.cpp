// Fuzz target for the saved forms of a unit's inventory, carried objects and inventory grid: what
// reads back must write again and read back to the same bytes, and the loaded holders must answer
// their searches and tick without fault.
#include "EntornoFuzz.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Inventario/CContenedorRemolque.h"
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"
#include "tests/Juego/Caminos/ServiciosCaminos.h"
#include "tests/Juego/FlujoPrueba.h"

#include <cstdlib>
#include <vector>

namespace {

// Units the saved references may name: the owner and two objects.
struct Mundo {
    EntornoFuzz entorno;
    CServiciosCaminos servicios;
    CBicho duenio, a, b;
    Mundo() {
        SetServiciosMundo(&servicios);
        duenio.SetNombre("DUENIO");
        a.SetNombre("A");
        b.SetNombre("B");
        a.m_tamanoCuadricula[0] = 2;
        b.m_tamanoCuadricula[1] = 3;
        servicios.bichos = {&duenio, &a, &b};
    }
};

CBicho* Unidad() {
    auto* u = new CBicho;
    u->SetNombre("DUENIO");
    const int32_t cuad[3] = {4, 3, 0};
    if (u->CreaContenedores(true, true, cuad) != 0) abort();
    return u;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static Mundo mundo;
    CBicho* u = Unidad();
    CFlujoPrueba entrada(std::vector<uint8_t>(datos, datos + tam));
    if (u->SerializeContenedores(0, &entrada) == 0) {
        CFlujoPrueba escrito;
        if (u->SerializeContenedores(1, &escrito) != 0) abort();
        CBicho* v = Unidad();
        CFlujoPrueba lectura(escrito.Datos());
        CFlujoPrueba reescrito;
        if (v->SerializeContenedores(0, &lectura) != 0 || v->SerializeContenedores(1, &reescrito) != 0 ||
            reescrito.Datos() != escrito.Datos())
            abort();
        int32_t c, r;
        uint8_t g = 0;
        v->GetCuadricula()->FindHueco(&mundo.a, &c, &r, &g);
        v->GetCuadricula()->EntryAt(1, 1);
        v->GetInventario()->CountItems(0);
        v->GetInventario()->Update();
        v->GetRemolque()->Update();
        delete v;
    }
    delete u;
    return 0;
}
