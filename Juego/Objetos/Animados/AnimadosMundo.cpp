// Reading the world's animated map objects.
#include "Juego/Objetos/Animados/AnimadosMundo.h"

#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Objetos/Animados/CLibreriaAN2.h"
#include "Juego/Objetos/Animados/CTablaApariencias.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>
#include <strings.h>

// Builds the world's animated objects from their data and finds or activates them later by number.
// For each item the effects get the first try, and the map's own factory takes the kinds they do
// not know. An object gets its number, loads its data and only then enters the effects' list,
// which becomes its owner. A dropped item is counted and the rest are still read.
int32_t LoadChuminadasMundo(CEfectosMundo& efectos, const CNodoEtiqueta* nodo, CServiciosMundo* mundo) {
    int32_t descartados = 0;
    for (int i = 0; nodo && i < nodo->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = nodo->GetItem(i);
        const CNodoEtiqueta* clase = item ? item->GetItem(0) : nullptr;
        char tipo[61] = "";
        if (clase) clase->ToCadena(tipo, sizeof tipo);
        // Zero means the effects made the object and a positive result that it failed to load; a
        // negative one leaves the kind to the map.
        const int32_t efecto = efectos.LoadChuminada(tipo, item->GetItem(1), mundo);
        if (efecto == 0) {
            plat::Traza("CHUMINADAS: %s (efecto)", tipo);
            continue;
        }
        if (efecto > 0) {
            plat::Traza("CHUMINADAS: el objeto %d (%s) no se carga", i, tipo);
            ++descartados;
            continue;
        }
        std::unique_ptr<CObjetoEspecialMapa> o = CreateObjetoEspecial(tipo);
        if (!o) {
            plat::Traza("CHUMINADAS: el objeto %d es de tipo \"%s\", que el mapa no puede crear", i, tipo);
            ++descartados;
            continue;
        }
        o->SetId(efectos.NuevoIdEspecial());
        if (o->Load(item->GetItem(1)) != 0) {
            plat::Traza("CHUMINADAS: el objeto %d (%s) no se carga", i, tipo);
            ++descartados;
            // The object is still owned by the local pointer here, so a failed load frees it.
            continue;
        }
        // Traced before the move below, which leaves the pointer empty.
        plat::Traza("CHUMINADAS: %s numero %d", tipo, int(o->GetId()));
        if (efectos.AddObjetoEspecial(std::move(o)) != 0) ++descartados;
    }
    return descartados;
}

CObjetoEspecialMapa* FindObjetoEspecial(CEfectosMundo& efectos, int32_t id) {
    // The list also holds special objects of other classes; the cast passes over them.
    for (const auto& o : efectos.GetEspeciales())
        if (auto* m = dynamic_cast<CObjetoEspecialMapa*>(o.get()); m && m->GetId() == id) return m;
    return nullptr;
}

int32_t ActivaObjetoEspecial(CEfectosMundo& efectos, int32_t id, bool destruible) {
    CObjetoEspecialMapa* o = FindObjetoEspecial(efectos, id);
    if (!o) return 1;
    o->SetActiva(true);
    // A false argument does not clear a mark set earlier.
    if (destruible) o->MarcaDestruible();
    plat::Traza("Objeto especial %d (%s): activado%s", int(id), GetNombreObjetoEspecial(o),
                destruible ? ", destruible" : "");
    return 0;
}

void FreeAnimadosMundo() {
    GetTablaApariencias().Free();
    GetGestorLibreriasAN2().Free();
}
