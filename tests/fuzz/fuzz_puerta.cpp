// Fuzzes what a door reads from outside, on the demo mission loaded once. The first byte picks what
// the rest is:
//   0: the house door's saved record: what reads back must write again and read back to the same
//      bytes, and a few ticks of the restored door must run;
//   1: a description text for a fresh door, which is read, attached and written.
// After each input the house door gets its good record back.
#include "EntornoDemoFuzz.h"

#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "tests/Juego/FlujoPrueba.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <string>

namespace {

struct EntornoPuerta : EntornoDemoFuzz {
    CMision mision;
    CBicho* casa = nullptr;
    ComporPuerta* puerta = nullptr;
    std::vector<uint8_t> bueno;

    EntornoPuerta() : EntornoDemoFuzz("DEMO.MIS") {
        g_pMision = &mision;
        mision.Init();
        if (mision.LoadMIS(0, true) != 0) abort();
        casa = GetMundo()->FindBicho("PUERTA_SOTANO");
        puerta = casa ? dynamic_cast<ComporPuerta*>(casa->GetComportamiento()) : nullptr;
        if (!puerta) abort();
        CFlujoPrueba f;
        if (puerta->Serialize(1, &f) != 0) abort();
        bueno = f.Datos();
    }
    void Restaura() {
        CFlujoPrueba f(bueno);
        if (puerta->Serialize(0, &f) != 0) abort();
        puerta->Restaura();
    }
};

void Registro(EntornoPuerta& e, const uint8_t* datos, size_t tam) {
    CFlujoPrueba entrada(std::vector<uint8_t>(datos, datos + tam));
    if (e.puerta->Serialize(0, &entrada) != 0) return;
    CFlujoPrueba escrito;
    if (e.puerta->Serialize(1, &escrito) != 0) abort();
    CFlujoPrueba lectura(escrito.Datos());
    if (e.puerta->Serialize(0, &lectura) != 0) abort();
    CFlujoPrueba reescrito;
    if (e.puerta->Serialize(1, &reescrito) != 0 || reescrito.Datos() != escrito.Datos()) abort();
    e.puerta->Restaura();
    for (int i = 0; i < 20; ++i)
        e.puerta->Tick();
}

void Descripcion(EntornoPuerta& e, const uint8_t* datos, size_t tam) {
    const std::string texto(reinterpret_cast<const char*>(datos), tam);
    CFicheroEtiquetas* doc = e.parser.ParseTexto(texto.c_str(), nullptr);
    CNodoEtiqueta* nodo = doc ? doc->GetRaiz() : nullptr;
    if (!nodo) {
        if (doc) e.parser.Release(doc);
        return;
    }
    CBicho b;
    auto* p = new ComporPuerta;
    if (p->Load(nodo) == 0 && p->SetBicho(&b) == 0) {
        CFlujoPrueba f;
        if (p->Serialize(1, &f) != 0) abort();
        p->ClearBicho();
    }
    delete p;
    e.parser.Release(doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoPuerta e;
    if (tam == 0) return 0;
    if (datos[0] % 2 == 0)
        Registro(e, datos + 1, tam - 1);
    else
        Descripcion(e, datos + 1, tam - 1);
    e.Restaura();
    return 0;
}
