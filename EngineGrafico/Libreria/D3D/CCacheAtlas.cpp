// The atlas placement cache: find-or-add on its four lists and their emptying.
#include "EngineGrafico/Libreria/D3D/CCacheAtlas.h"

#include <cstring>
#include <new>

// Remembers placements and results in four lists, each searched linearly by its own equality test.
// A miss stores a copy of the key and returns it for the caller to complete, so lookup and
// insertion are one step. Returned pointers belong to the cache and die when their list is
// emptied.
template <class E, class Igual>
E* CCacheAtlas::Find(int lista, const E& clave, bool& encontrada, Igual igual) {
    encontrada = false;
    CLista<CEntradaCache*>& l = m_listas[lista];
    for (CNodoListaBase* n = l.GetPrimerNodo(); n != l.GetCabeza(); n = n->m_sig) {
        E* e = static_cast<E*>(static_cast<CLista<CEntradaCache*>::Nodo*>(n)->m_item);
        if (igual(*e)) {
            encontrada = true;
            return e;
        }
    }
    E* nueva = new (std::nothrow) E(clave);
    if (!nueva) return nullptr;
    // Entries that go to m_sueltas are not searched, so the same key asked for again makes another
    // entry.
    if (!l.Add(nueva) && !m_sueltas[lista].AddPrimero(nueva)) {
        delete nueva;
        return nullptr;
    }
    return nueva;
}

CEntradaImagen* CCacheAtlas::FindImagen(const CEntradaImagen& clave, bool& encontrada) {
    return Find(LISTA_IMAGENES, clave, encontrada,
                [&](const CEntradaImagen& e) { return e.imagen == clave.imagen; });
}

CEntradaRender* CCacheAtlas::FindRender(int lista, const CEntradaRender& clave, bool& encontrada) {
    encontrada = false;
    if (lista != LISTA_RENDER_FRAME && lista != LISTA_RENDER) return nullptr;
    return Find(lista, clave, encontrada, [&](const CEntradaRender& e) {
        // Only words 5 to 14 decide a match; words 0 to 4 are just stored. An entry whose word 5
        // is zero never matches, so such a lookup adds a new entry.
        return e.valores[5] != 0 && e.valores[5] == clave.valores[5] &&
               memcmp(&e.valores[6], &clave.valores[6], sizeof(uint32_t) * 9) == 0;
    });
}

CEntradaResultado* CCacheAtlas::FindResultado(const CEntradaResultado& clave, bool& encontrada) {
    return Find(LISTA_RESULTADOS, clave, encontrada, [&](const CEntradaResultado& e) {
        return e.objeto == clave.objeto && e.entero == clave.entero && e.real == clave.real;
    });
}

void CCacheAtlas::Empty(int lista) {
    for (CLista<CEntradaCache*>* l : {&m_listas[lista], &m_sueltas[lista]}) {
        CEntradaCache* e = nullptr;
        while (l->PopPrimero(&e)) {
            // Invalidated before deletion, while the object and its virtual call are still valid.
            e->Invalida();
            delete e;
        }
    }
}

void CCacheAtlas::EmptyFrame() {
    Empty(LISTA_IMAGENES);
    Empty(LISTA_RENDER_FRAME);
}

void CCacheAtlas::EmptyLargas() {
    Empty(LISTA_RENDER);
    Empty(LISTA_RESULTADOS);
}

void CCacheAtlas::EmptyTodo() {
    EmptyFrame();
    EmptyLargas();
}
