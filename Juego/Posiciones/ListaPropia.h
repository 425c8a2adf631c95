// Walking a CLista without writing the iterator out each time: f(item) for every item in order,
// stopping early when f answers false. The list refuses appends while the walk holds it.
#pragma once

#include "utils/Contenedores/CLista.h"

template <class T, class F> void RecorreLista(CLista<T>& lista, F f) {
    CIteradorLista<T> it;
    for (it.Begin(&lista, true); !it.IsFin(); it.Next())
        if (!f(it.GetActual())) break;
}

// Deletes every item and empties the list.
template <class T> void BorraLista(CLista<T*>& lista) {
    T* item;
    while (lista.PopPrimero(&item))
        delete item;
}
