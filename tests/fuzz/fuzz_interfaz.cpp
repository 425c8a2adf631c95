// Fuzz target for what the command interface reads from outside: the first byte picks the reader.
// 0: the rest is the text of a mission's "INTERFAZ" node, given to the interface's Init and, when it
// loads, to a few events, buttons and a click. 1 and 2: the rest is the saved record of a per-unit controller
// or of the multiple-selection controller, 3 the selection groups' record, 4 the record of the interface
// tool whose slot the next byte names (the registered tool the interface saves), 5 the same for the
// tools a whole selection uses; what reads back must write again and read back to the same bytes.
#include "EntornoFuzz.h"
#include "IdaVueltaFuzz.h"

#include "Interfaz/Mando/CGruposBichos.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/CAccionInterfazMultiple.h"
#include "Interfaz/Mando/RegistroHerramientas.h"

#include <string>
#include <vector>

namespace {

template <class T> void Registro(const uint8_t* datos, size_t tam) {
    const auto serializa = [](T& o, int32_t escribe, CFlujoGrabacion* f) { return o.Serialize(escribe, f); };
    CFlujoPrueba entrada(std::vector<uint8_t>(datos, datos + tam));
    T a;
    if (serializa(a, 0, &entrada) == 0) CompruebaIdaVuelta(a, serializa);
}

// A tool is one registered object, shared by every unit (or by the whole selection): its record reads
// into it, and must come back.
template <class Herramienta> void LeeHerramienta(Herramienta* h, const uint8_t* datos, size_t tam) {
    if (!h) return;
    CFlujoPrueba entrada(std::vector<uint8_t>(datos + 1, datos + tam));
    if (h->Serialize(0, &entrada) != 0) return;
    CFlujoPrueba escrito;
    if (h->Serialize(1, &escrito) != 0) abort();
    CFlujoPrueba lectura(escrito.Datos());
    CFlujoPrueba reescrito;
    if (h->Serialize(0, &lectura) != 0 || lectura.Quedan() != 0 || h->Serialize(1, &reescrito) != 0 ||
        reescrito.Datos() != escrito.Datos())
        abort();
}

void Herramienta(const uint8_t* datos, size_t tam) {
    static const bool registradas = RegisterHerramientasInterfaz() == 0;
    if (!registradas) abort();
    if (tam >= 1) LeeHerramienta(GetHerramientaInterfaz(datos[0] % NUM_HERRAMIENTAS_INTERFAZ), datos, tam);
}

void HerramientaMultiple(const uint8_t* datos, size_t tam) {
    static const bool registradas = RegisterHerramientasMultiples() == 0;
    if (!registradas) abort();
    if (tam >= 1) LeeHerramienta(GetHerramientaMultiple(datos[0] % NUM_HERRAMIENTAS_MULTIPLES), datos, tam);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    if (tam < 1) return 0;
    switch (datos[0] % 6) {
    case 0: {
        std::string texto(reinterpret_cast<const char*>(datos + 1), tam - 1);
        CFicheroEtiquetas* doc = entorno.parser.ParseTexto(texto.c_str(), nullptr);
        if (!doc) return 0;
        CSupraInterfaz interfaz;
        if (interfaz.Init(doc->GetRaiz()) == 0) {
            for (const CElementoSupraInterfaz& e : interfaz.GetSeccion().elementos)
                interfaz.PulsaItem(0, e.item);
            // A click and the cursor with whatever tool an element started, then the drop mode left.
            CSeleccionMundo pick;
            CEntradaInterfaz clic;
            clic.evento.codigo = EV_BOTON1_ABAJO;
            clic.pick = &pick;
            interfaz.OnInputMundo(clic);
            interfaz.GetCursor();
            interfaz.PulsaItem(0, ITEM_LANZAR_PARACAIDISTA);
            interfaz.PulsaItem(0, ITEM_LANZAR_PARACAIDISTA);
            interfaz.Update();
        }
        entorno.parser.Release(doc);
        break;
    }
    case 1:
        Registro<CControladorMochila>(datos + 1, tam - 1);
        break;
    case 2:
        Registro<CControladorMultiple>(datos + 1, tam - 1);
        break;
    case 3:
        Registro<CGruposBichos>(datos + 1, tam - 1);
        break;
    case 4:
        Herramienta(datos + 1, tam - 1);
        break;
    default:
        HerramientaMultiple(datos + 1, tam - 1);
        break;
    }
    return 0;
}
