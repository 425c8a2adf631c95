// The one linked list of the program, a ring through a head node, and its walkers.
// Walkers count themselves on the list so that appends are refused during a walk while the
// walker may remove the item it stands on.
#pragma once

#include "utils/Memoria/Memoria.h"
#include "utils/Memoria/PoolsGlobales.h"

#include <cstdint>
#include <new>
#include <utility>

struct CNodoListaBase {
    CNodoListaBase* m_ant;
    CNodoListaBase* m_sig;
};

template <class T> struct CNodoLista : CNodoListaBase { T m_item; };

namespace detalle_lista {

// Nodes of pointer-sized, two-word and three-word items come from the global pools; larger
// or over-aligned nodes come from the heap.
template <class T> CPoolBloques* PoolDeNodo() {
    constexpr size_t tam = sizeof(CNodoLista<T>);
    if constexpr (alignof(CNodoLista<T>) > alignof(void*))
        return nullptr;
    else if constexpr (tam <= TAM_BLOQUE_POOL12)
        return &PoolBloques12;
    else if constexpr (tam <= TAM_BLOQUE_POOL16)
        return &PoolBloques16;
    else if constexpr (tam <= TAM_BLOQUE_POOL20)
        return &PoolBloques20;
    else
        return nullptr;
}

} // namespace detalle_lista

template <class T> class CIteradorLista;

template <class T> class CLista {
public:
    using Nodo = CNodoLista<T>;

    CLista() { Init(); }
    // The owner tag (source file and line) only served leak reports; it is not kept.
    CLista(const char* /*fichero*/, int /*linea*/) { Init(); }
    ~CLista() { Clear(); }
    CLista(const CLista&) = delete;
    CLista& operator=(const CLista&) = delete;

    void Init() {
        m_cabeza.m_ant = m_cabeza.m_sig = &m_cabeza;
        m_numElementos = 0;
        m_numBloqueos = 0;
    }

    // Releases every node; the items themselves belong to the owner.
    void Clear() {
        CNodoListaBase* n = m_cabeza.m_sig;
        while (n != &m_cabeza) {
            CNodoListaBase* sig = n->m_sig;
            LiberaNodo(static_cast<Nodo*>(n));
            n = sig;
        }
        Init();
    }

    // Refused (false, list unchanged) while a walker is attached or when no node can be had.
    bool Add(const T& item) {
        if (m_numBloqueos != 0) return false;
        Nodo* n = NuevoNodo(item);
        if (!n) return false;
        Enlaza(n, m_cabeza.m_ant, &m_cabeza);
        return true;
    }

    // Front insertion does not disturb a forward walk in progress, so it is allowed during one.
    bool AddPrimero(const T& item) {
        Nodo* n = NuevoNodo(item);
        if (!n) return false;
        Enlaza(n, &m_cabeza, m_cabeza.m_sig);
        return true;
    }

    Nodo* FindNodo(const T& item) const {
        for (CNodoListaBase* n = m_cabeza.m_sig; n != &m_cabeza; n = n->m_sig)
            if (static_cast<Nodo*>(n)->m_item == item) return static_cast<Nodo*>(n);
        return nullptr;
    }

    bool Remove(const T& item) { return RemoveNodo(FindNodo(item)); }

    bool RemoveNodo(Nodo* n) {
        if (!n || n == &m_cabeza) return false;
        Desenlaza(n);
        return true;
    }

    bool PopPrimero(T* salida) {
        if (m_cabeza.m_sig == &m_cabeza) return false;
        Nodo* n = static_cast<Nodo*>(m_cabeza.m_sig);
        if (salida) *salida = n->m_item;
        Desenlaza(n);
        return true;
    }

    uint32_t GetNumElementos() const { return m_numElementos; }
    bool IsVacia() const { return m_numElementos == 0; }
    uint32_t GetNumBloqueos() const { return m_numBloqueos; }
    // The first and last nodes; the head itself when the list is empty.
    const CNodoListaBase* GetCabeza() const { return &m_cabeza; }
    CNodoListaBase* GetPrimerNodo() { return m_cabeza.m_sig; }
    CNodoListaBase* GetUltimoNodo() { return m_cabeza.m_ant; }

private:
    friend class CIteradorLista<T>;

    static Nodo* NuevoNodo(const T& item) {
        CPoolBloques* pool = detalle_lista::PoolDeNodo<T>();
        void* mem = pool ? pool->Alloc() : AllocMemoria(sizeof(Nodo));
        if (!mem) return nullptr;
        Nodo* n = static_cast<Nodo*>(mem);
        new (&n->m_item) T(item);
        return n;
    }

    static void LiberaNodo(Nodo* n) {
        n->m_item.~T();
        if (CPoolBloques* pool = detalle_lista::PoolDeNodo<T>())
            pool->Free(n);
        else
            FreeMemoria(n);
    }

    void Enlaza(Nodo* n, CNodoListaBase* ant, CNodoListaBase* sig) {
        n->m_ant = ant;
        n->m_sig = sig;
        ant->m_sig = n;
        sig->m_ant = n;
        ++m_numElementos;
    }

    void Desenlaza(Nodo* n) {
        n->m_ant->m_sig = n->m_sig;
        n->m_sig->m_ant = n->m_ant;
        LiberaNodo(n);
        --m_numElementos;
    }

    CNodoListaBase m_cabeza;
    uint32_t m_numElementos;
    uint32_t m_numBloqueos;
};

template <class T> class CIteradorLista {
public:
    CIteradorLista() = default;
    ~CIteradorLista() { Release(); }
    CIteradorLista(const CIteradorLista&) = delete;
    CIteradorLista& operator=(const CIteradorLista&) = delete;

    CLista<T>* Begin(CLista<T>* lista, bool adelante) {
        Release();
        if (!lista) return nullptr;
        m_lista = lista;
        ++lista->m_numBloqueos;
        m_enganchado = true;
        m_atras = !adelante;
        m_actual = adelante ? lista->m_cabeza.m_sig : lista->m_cabeza.m_ant;
        m_fin = m_actual == &lista->m_cabeza;
        return lista;
    }

    void Next() {
        if (m_fin) return;
        m_actual = m_atras ? m_actual->m_ant : m_actual->m_sig;
        m_fin = m_actual == &m_lista->m_cabeza;
    }

    // Removes the current node and stands on the one that followed it in the walking
    // direction; the caller does not call Next for this step.
    bool RemoveActual() {
        if (m_fin) return false;
        CNodoListaBase* siguiente = m_atras ? m_actual->m_ant : m_actual->m_sig;
        m_lista->Desenlaza(static_cast<CNodoLista<T>*>(m_actual));
        m_actual = siguiente;
        m_fin = m_actual == &m_lista->m_cabeza;
        return true;
    }

    void Release() {
        if (!m_enganchado) return;
        if (m_lista->m_numBloqueos > 0) --m_lista->m_numBloqueos;
        m_enganchado = false;
        m_fin = true;
    }

    bool IsFin() const { return m_fin; }
    // Valid while not at the end.
    T& GetActual() const { return static_cast<CNodoLista<T>*>(m_actual)->m_item; }
    CNodoLista<T>* GetNodoActual() const { return m_fin ? nullptr : static_cast<CNodoLista<T>*>(m_actual); }
    CLista<T>* GetLista() const { return m_lista; }

private:
    bool m_enganchado = false;
    bool m_fin = true;
    bool m_atras = true;
    CLista<T>* m_lista = nullptr;
    CNodoListaBase* m_actual = nullptr;
};

// A list inside an owner that also counts the walkers on it.
template <class T> struct CListaContada {
    int32_t m_numRecorridos = 0;
    CLista<T> m_lista;
};

template <class T> class CIteradorListaContada {
public:
    CIteradorListaContada() = default;
    ~CIteradorListaContada() { Release(); }
    CIteradorListaContada(const CIteradorListaContada&) = delete;
    CIteradorListaContada& operator=(const CIteradorListaContada&) = delete;

    CLista<T>* Begin(CListaContada<T>* duenio, bool adelante) {
        Release();
        if (!duenio) return nullptr;
        m_duenio = duenio;
        ++duenio->m_numRecorridos;
        m_enganchado = true;
        return m_iterador.Begin(&duenio->m_lista, adelante);
    }

    void Release() {
        if (!m_enganchado) return;
        --m_duenio->m_numRecorridos;
        m_iterador.Release();
        m_enganchado = false;
    }

    CIteradorLista<T>& Iterador() { return m_iterador; }

private:
    bool m_enganchado = false;
    CListaContada<T>* m_duenio = nullptr;
    CIteradorLista<T> m_iterador;
};
