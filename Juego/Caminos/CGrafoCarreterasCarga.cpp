// Reading the mission's road and rail graphs.
#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>

namespace {

// A null list counts as empty, so Load handles a block that lacks a child list exactly like one
// whose list has no items.
int32_t NumItems(const CNodoEtiqueta* n) {
    return n ? n->GetNumItems() : 0;
}

void LoadNodo(const CNodoEtiqueta* n, CNodoCarretera* nodo) {
    nodo->id = n ? n->GetInt("ID", 0) : 0;
    if (n) n->GetVector3("POS", nodo->posicion, 0, 0, 0);
}

void LoadArista(const CNodoEtiqueta* n, CAristaCarretera* a) {
    if (!n) return;
    char tipo[100];
    n->GetCadena("TIPO", tipo, sizeof(tipo), "");
    // Only the exact text NORMAL, capitals included, gives an ordinary edge; anything else becomes
    // 1, an inert kind.
    a->tipo = std::strcmp(tipo, "NORMAL") == 0 ? 0 : 1;
    a->id = n->GetInt("ID", 0);
    a->maniobras = n->GetBool("MANIOBRAS", false);
    // Just the ids are kept here; nodo0 and nodo1 stay null until Enlaza looks the ids up among
    // the graph's nodes.
    a->idNodo0 = n->GetInt("NODO0", 0);
    a->idNodo1 = n->GetInt("NODO1", 0);
    a->sentidoUnico = n->GetBool("SENTIDO_UNICO", false);
    a->sentidoInvertido = n->GetBool("SENTIDO_INVERTIDO", false);
    n->GetPunto("R1", a->r1, 0, 0);
    n->GetPunto("R4", a->r4, 0, 0);
}

} // namespace

int32_t CRedCarreteras::Load(const CNodoEtiqueta* nodo, const std::function<int32_t(const char*)>& indiceEscenario,
                             const std::function<CEscenario*(int32_t)>& geometria) {
    // The old graphs go first, so pointers into them die even when this load then fails.
    grafos.clear();
    const int32_t bloques = NumItems(nodo);
    if (bloques <= 0) return 0;
    if (bloques > MAX_GRAFOS) {
        plat::Traza("RAILES_NUEVOS: %d bloques (maximo %d)", bloques, MAX_GRAFOS);
        return 1;
    }
    // The nodes and edges point at each other: every graph stands in its place before it is linked.
    grafos.resize(size_t(bloques));
    for (int32_t i = 0; i < bloques; i++) {
        const CNodoEtiqueta* b = nodo->GetItem(i);
        const CNodoEtiqueta* nodos = b ? b->GetHijo("NODOS") : nullptr;
        const CNodoEtiqueta* aristas = b ? b->GetHijo("ARISTAS") : nullptr;
        const int32_t numNodos = NumItems(nodos), numAristas = NumItems(aristas);
        // The vector keeps its full size: with three blocks and the second one empty, grafos still
        // holds three graphs, the last two with escenario -1 and no nodes.
        if (numNodos <= 0 || numAristas <= 0) break;
        if (numNodos > MAX_ELEMENTOS || numAristas > MAX_ELEMENTOS) {
            plat::Traza("RAILES_NUEVOS: el bloque %d tiene %d nodos y %d aristas (maximo %d)", i, numNodos,
                        numAristas, MAX_ELEMENTOS);
            // Also drops the graphs that earlier turns of the loop had already linked.
            grafos.clear();
            return 1;
        }
        CGrafoCarreteras& g = grafos[size_t(i)];
        char nombre[64];
        b->GetCadena("ESCENARIO", nombre, sizeof(nombre), "");
        g.escenario = indiceEscenario(nombre);
        g.geometria = g.escenario >= 0 ? geometria(g.escenario) : nullptr;
        // Both vectors get their final size before Enlaza stores pointers to their elements;
        // growing either one later could move the elements and leave those pointers dangling.
        g.nodos.resize(size_t(numNodos));
        g.aristas.resize(size_t(numAristas));
        for (int32_t k = 0; k < numNodos; k++)
            LoadNodo(nodos->GetItem(k), &g.nodos[size_t(k)]);
        for (int32_t k = 0; k < numAristas; k++)
            LoadArista(aristas->GetItem(k), &g.aristas[size_t(k)]);
        // Comes last because it needs the ids, the node positions and geometria already filled in.
        g.Enlaza();
        plat::Traza("RAILES_NUEVOS: escenario %s (%d): %d nodos, %d aristas", nombre, g.escenario, numNodos,
                    numAristas);
    }
    return 0;
}
