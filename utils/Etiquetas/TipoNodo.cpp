// Kinds of tag-tree data, as each node family tells its own.
#include "utils/Etiquetas/TipoNodo.h"

#include "utils/Etiquetas/CNodoEtiqueta.h"

bool EsValorEtiqueta(const CNodoEtiqueta* nodo) {
    return nodo && nodo->IsValor();
}

bool EsNumeroEtiqueta(const CNodoEtiqueta* nodo) {
    return nodo && nodo->IsNumero();
}
