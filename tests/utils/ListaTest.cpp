/*
 * Checks the linked list and the lock its walkers put on it. Begin locks a list, even an empty
 * one, and the lock lasts until Release, the end of the iterator's life, a Begin on another list
 * or a Clear. While a list is locked, Add at the back is refused but front insertion is allowed. A
 * walker can still remove the item it stands on.
 */
#include "utils/Contenedores/CLista.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The iterator dies on return and takes its lock with it, so the caller can add to the list
// straight away.
template <class T> std::vector<T> Recorre(CLista<T>& l, bool adelante) {
    std::vector<T> v;
    CIteradorLista<T> it;
    for (it.Begin(&l, adelante); !it.IsFin(); it.Next())
        v.push_back(it.GetActual());
    return v;
}

using VI = std::vector<int>;

} // namespace

TEST(Lista, WalksBothWaysAndEmptyListIsAtEndAtOnce) {
    CLista<int> l;
    for (bool adelante : {true, false}) {
        CIteradorLista<int> it;
        it.Begin(&l, adelante);
        EXPECT_TRUE(it.IsFin());
        EXPECT_EQ(l.GetNumBloqueos(), 1u);
        it.Release();
        EXPECT_EQ(l.GetNumBloqueos(), 0u);
    }
    l.Add(1);
    l.Add(2);
    l.Add(3);
    EXPECT_EQ(Recorre(l, true), (VI{1, 2, 3}));
    EXPECT_EQ(Recorre(l, false), (VI{3, 2, 1}));
}

TEST(Lista, AppendIsRefusedDuringAWalkButFrontInsertionIsNot) {
    CLista<int> l;
    l.Add(1);
    l.Add(2);
    {
        CIteradorLista<int> it;
        it.Begin(&l, true);
        EXPECT_FALSE(l.Add(9));
        // A refused Add leaves the list as it was: the count stays at 2 and the 9 is missing from
        // the walk below.
        EXPECT_EQ(l.GetNumElementos(), 2u);
        EXPECT_TRUE(l.AddPrimero(0));
    } // the iterator releases itself
    EXPECT_TRUE(l.Add(3));
    EXPECT_EQ(Recorre(l, true), (VI{0, 1, 2, 3}));
}

TEST(Lista, WalkerRemovesTheItemItStandsOn) {
    struct Caso {
        bool adelante;
        VI quitar;
        VI quedan;
    };
    const Caso casos[] = {
        {true, {1, 3}, {2, 4}},   {false, {4, 2}, {1, 3}},   {true, {4}, {1, 2, 3}},
        {true, {1, 2, 3, 4}, {}}, {false, {1, 2, 3, 4}, {}},
    };
    for (const Caso& c : casos) {
        CLista<int> l;
        for (int i = 1; i <= 4; ++i)
            l.Add(i);
        VI visitados;
        CIteradorLista<int> it;
        // The loop header has no step, because RemoveActual already moves on to the next item in
        // the walking direction. Calling Next as well would skip one: removing 1 stands on 2, and
        // Next would go to 3, so 2 would be missing from the visited items.
        for (it.Begin(&l, c.adelante); !it.IsFin();) {
            visitados.push_back(it.GetActual());
            bool quitar = std::find(c.quitar.begin(), c.quitar.end(), it.GetActual()) != c.quitar.end();
            if (quitar)
                EXPECT_TRUE(it.RemoveActual());
            else
                it.Next();
        }
        EXPECT_EQ(visitados, c.adelante ? (VI{1, 2, 3, 4}) : (VI{4, 3, 2, 1}));
        // At the end of the walk there is no current item, so nothing is removed.
        EXPECT_FALSE(it.RemoveActual());
        it.Release();
        EXPECT_EQ(Recorre(l, true), c.quedan);
        EXPECT_EQ(l.GetNumElementos(), c.quedan.size());
    }
}

TEST(Lista, RemoveFindAndPop) {
    CLista<int> l;
    for (int v : {5, 7, 5, 8})
        l.Add(v);
    EXPECT_FALSE(l.Remove(42));
    EXPECT_EQ(l.GetNumElementos(), 4u);
    EXPECT_TRUE(l.Remove(5)); // the first from the front
    EXPECT_EQ(Recorre(l, true), (VI{7, 5, 8}));
    EXPECT_FALSE(l.RemoveNodo(nullptr));
    EXPECT_TRUE(l.RemoveNodo(l.FindNodo(8)));
    int v = 0;
    EXPECT_TRUE(l.PopPrimero(&v));
    EXPECT_EQ(v, 7);
    // With null the item is dropped without being handed over. Only one 5 was left, so the next
    // pop finds the list empty.
    EXPECT_TRUE(l.PopPrimero(nullptr));
    EXPECT_FALSE(l.PopPrimero(&v));
    EXPECT_TRUE(l.IsVacia());
}

TEST(Lista, ClearDropsLocksAndBeginMovesTheLock) {
    CLista<int> a, b;
    a.Add(1);
    CIteradorLista<int> it;
    it.Begin(&a, true);
    // Begin on a second list gives up the lock on the first, with no Release needed in between.
    it.Begin(&b, true);
    EXPECT_EQ(a.GetNumBloqueos(), 0u);
    EXPECT_EQ(b.GetNumBloqueos(), 1u);
    CIteradorLista<int> otro;
    otro.Begin(&a, true);
    // The second walker still holds its lock here, and Clear sets the count to zero regardless.
    a.Clear();
    EXPECT_EQ(a.GetNumBloqueos(), 0u);
    EXPECT_EQ(a.GetNumElementos(), 0u);
    otro.Release(); // must not push the count below zero
    EXPECT_EQ(a.GetNumBloqueos(), 0u);
    EXPECT_TRUE(a.Add(2));
}

TEST(Lista, ItemsOfEverySizeKeepTheirValues) {
    struct Dos {
        void* a;
        int b;
        bool operator==(const Dos&) const = default;
    };
    struct Grande {
        char texto[44];
        // Compares the text only up to its closing zero, so the unused rest of the array plays no
        // part in FindNodo.
        bool operator==(const Grande& o) const { return std::string(texto) == o.texto; }
    };
    CLista<Dos> dos;
    CLista<std::string> cadenas; // heap nodes, item destroyed with its node
    CLista<Grande> grandes;
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(dos.Add(Dos{&dos, i})); // crosses a pool chunk
    cadenas.Add(std::string(100, 'x'));
    Grande g{};
    std::snprintf(g.texto, sizeof(g.texto), "grande");
    grandes.Add(g);
    int esperado = 0;
    CIteradorLista<Dos> it;
    // Each item carries its own index, so one lost, repeated or out of order breaks the sequence.
    for (it.Begin(&dos, true); !it.IsFin(); it.Next())
        EXPECT_EQ(it.GetActual().b, esperado++);
    EXPECT_EQ(esperado, 5000);
    EXPECT_NE(grandes.FindNodo(g), nullptr);
    EXPECT_EQ(cadenas.FindNodo(std::string(100, 'x'))->m_item.size(), 100u);
}

TEST(Lista, CountedWalkerCountsOnItsOwner) {
    CListaContada<int> duenio;
    duenio.m_lista.Add(1);
    CIteradorListaContada<int> it;
    EXPECT_EQ(it.Begin(&duenio, true), &duenio.m_lista);
    // The owner keeps a count of its own beside the lock of the list. Begin has to raise both and
    // Release lower both.
    EXPECT_EQ(duenio.m_numRecorridos, 1);
    EXPECT_EQ(duenio.m_lista.GetNumBloqueos(), 1u);
    EXPECT_EQ(it.Iterador().GetActual(), 1);
    it.Release();
    EXPECT_EQ(duenio.m_numRecorridos, 0);
    EXPECT_EQ(duenio.m_lista.GetNumBloqueos(), 0u);
}
