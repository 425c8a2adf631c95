// The reader of the "SUPRAINTERFAZ" section.
#include "Interfaz/Mando/ElementosSupraInterfaz.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns the mission file's section of extra buttons into a list of elements, all or nothing. Load
// empties the object, bounds the count and passes each list entry to LeeElemento, which fills one
// element in place or reports through Falla; on a failure Load empties the object again, so no
// half-read section survives. The section-wide window names and the flag are read after every
// element has passed. Apart from that, a small constant table answers which items start a tool
// that holds the world's clicks.
constexpr int kTamNombre = 32;

// The paratrooper drop's two buttons, the radio's and the network game's, share the drop tool.
struct CHerramientaExclusiva {
    int32_t item;
    int32_t slot;
};
constexpr CHerramientaExclusiva TablaHerramientasExclusivas[] = {
    {ITEM_RADIO_PARACAIDAS, HERRAMIENTA_PARACAIDAS},
    {ITEM_LANZAR_PARACAIDISTA, HERRAMIENTA_PARACAIDAS},
};

// A missing key is read as the empty text and still goes through CodigoEvento, so the field's
// initial value is overwritten either way.
int32_t LeeEvento(const CNodoEtiqueta* nodo, const char* clave) {
    char texto[kTamNombre + 1];
    nodo->GetCadena(clave, texto, sizeof(texto), "");
    return int32_t(CodigoEvento(texto));
}

// Returns false so that a caller can log and fail in one statement; indice counts from 0.
bool Falla(const char* motivo, int32_t indice) {
    plat::Traza("Interfaz: SUPRAINTERFAZ no se carga: elemento %d: %s", int(indice), motivo);
    return false;
}

bool LeeElemento(const CNodoEtiqueta* nodo, int32_t indice, CElementoSupraInterfaz* e) {
    if (!nodo) return Falla("no es un bloque", indice);
    char nombre[kTamNombre + 1];
    nodo->GetCadena("ELEM", nombre, sizeof(nombre), "");
    // An element without ELEM is accepted and keeps item 0; a name that is given but unknown fails
    // the section.
    if (nombre[0]) {
        e->item = FindItemInterfaz(nombre);
        if (e->item == 0) return Falla("ELEM no es un item del interfaz", indice);
    }
    e->eventoInicializa = LeeEvento(nodo, "EVENTO_INICIALIZA");
    e->eventoFinaliza = LeeEvento(nodo, "EVENTO_FINALIZA");
    e->eventoLanza = LeeEvento(nodo, "EVENTO_LANZA");
    char condicion[kTamNombre + 1];
    nodo->GetCadena("CONDICION_DESBLOQUEO", condicion, sizeof(condicion), "");
    e->condicion = condicion;
    e->bloqueado = condicion[0] ? 1 : 0;
    const int32_t segundos = nodo->GetInt("TIEMPO", 0);
    // Tested before the product below: the largest value gives 86400 * 25 = 2160000, well inside
    // int32_t.
    if (segundos < 0 || segundos > CSeccionSupraInterfaz::MAX_SEGUNDOS)
        return Falla("TIEMPO fuera de rango", indice);
    e->ticks = segundos * 25;
    // Zero means no countdown: TIEMPO 10 gives 250 ticks and sets this, TIEMPO 0 or none leaves
    // both at 0.
    e->temporizado = segundos > 0;
    e->apagable = nodo->GetBool("APAGABLE", false);
    if (const CNodoEtiqueta* lista = nodo->GetHijo("EVENTOS_ACELERACION")) {
        // Entries beyond the fifth are ignored.
        const int n = std::min(lista->GetNumItems(), CElementoSupraInterfaz::NUM_ACELERACIONES);
        for (int i = 0; i < n; ++i) {
            const CNodoEtiqueta* par = lista->GetItem(i);
            if (!par) return Falla("EVENTOS_ACELERACION mal formado", indice);
            char evento[5];
            par->GetCadena("EVENTO", evento, sizeof(evento), "");
            const float factor = par->GetFloat("FACTOR", 0.0f);
            // NaN compares false with 0, so the sign test alone would let it through. A missing
            // FACTOR reads as 0 and passes.
            if (!std::isfinite(factor) || factor < 0.0f) return Falla("FACTOR fuera de rango", indice);
            e->aceleraciones[i].evento = int32_t(CodigoEvento(evento));
            e->aceleraciones[i].factor = factor;
        }
    }
    return true;
}

} // namespace

int32_t GetSlotHerramientaExclusiva(int32_t item) {
    for (const CHerramientaExclusiva& h : TablaHerramientasExclusivas)
        if (h.item == item) return h.slot;
    return -1;
}

int32_t CSeccionSupraInterfaz::Load(const CNodoEtiqueta* interfaz) {
    *this = CSeccionSupraInterfaz{};
    const CNodoEtiqueta* seccion = interfaz ? interfaz->GetHijo("SUPRAINTERFAZ") : nullptr;
    if (!seccion) return 0;
    if (const CNodoEtiqueta* lista = seccion->GetHijo("ELEMENTOS")) {
        const int n = lista->GetNumItems();
        // Refused before resize, so an oversized count allocates nothing.
        if (n > MAX_ELEMENTOS) {
            plat::Traza("Interfaz: SUPRAINTERFAZ no se carga: %d elementos, mas de %d", n,
                        int(MAX_ELEMENTOS));
            return 1;
        }
        elementos.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            if (!LeeElemento(lista->GetItem(i), i, &elementos[size_t(i)])) {
                *this = CSeccionSupraInterfaz{};
                return 1;
            }
        }
    }
    controlListaBichos = seccion->GetBool("CONTROL_LISTA_BICHOS", false);
    char nombre[kTamNombre];
    seccion->GetCadena("VENTANA_TUTORIAL", nombre, sizeof(nombre), "");
    ventanaTutorial = nombre;
    seccion->GetCadena("VENTANA_OBJETIVOS", nombre, sizeof(nombre), "");
    ventanaObjetivos = nombre;
    seccion->GetCadena("GAMETIPS", nombre, sizeof(nombre), "");
    gameTips = nombre;
    return 0;
}
