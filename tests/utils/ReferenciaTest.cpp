/*
 * Tests references that link themselves into a ring kept by their target, so the target can null
 * them when it dies. SetReferencia, copying and assignment link a reference, while Clear,
 * reassignment and destruction unlink it. CuentaEnlaces counts the links after such steps, which
 * shows both lost and duplicated ones. The last test repeats this with the typed forms, which
 * share the same ring.
 */
#include "utils/Referencias/CReceptorMensajes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
struct CObjetivo : CObjetoNombrado {
    void RecibeMensaje(int32_t, void*) override {}
};

// The ring is circular and its head belongs to the object, so the walk starts after the head and
// ends on returning to it. An empty ring counts 0.
int CuentaEnlaces(CObjetoReferenciable& o) {
    int n = 0;
    CListaReferencias* anillo = o.GetReferencias();
    for (CEslabonReferencia* e = anillo->m_sig; e != anillo; e = e->m_sig)
        ++n;
    return n;
}
} // namespace

TEST(Referencia, AllReferencesAreNulledWhenTheTargetDies) {
    // Held by pointer so that the target can be destroyed while the references are still alive.
    auto objetivo = std::make_unique<CObjetivo>();
    CReferencia a, b;
    SetReferencia(a, objetivo.get());
    SetReferencia(b, objetivo.get());
    CReferencia copia(a);
    EXPECT_EQ(CuentaEnlaces(*objetivo), 3);
    objetivo.reset();
    EXPECT_TRUE(a.IsNula());
    EXPECT_TRUE(b.IsNula());
    EXPECT_TRUE(copia.IsNula());
    a.Clear(); // nothing left to unlink
}

TEST(Referencia, ClearAssignAndCopyKeepTheRingConsistent) {
    CObjetivo uno, dos;
    CReferencia a, b;
    SetReferencia(a, &uno);
    SetReferencia(b, &uno);
    a.Clear();
    EXPECT_TRUE(a.IsNula());
    EXPECT_EQ(b.GetObjeto(), &uno);
    EXPECT_EQ(CuentaEnlaces(uno), 1);

    b = b; // self-assignment: still linked once
    EXPECT_EQ(CuentaEnlaces(uno), 1);

    CReferencia nula;
    CReferencia copiaNula(nula);
    EXPECT_TRUE(copiaNula.IsNula());
    EXPECT_EQ(copiaNula.m_sig, nullptr);
    EXPECT_EQ(copiaNula.m_ant, nullptr);

    b = nula; // unlinks from its old target
    EXPECT_EQ(CuentaEnlaces(uno), 0);

    // Setting a reference that is still linked moves it instead of corrupting the old ring.
    SetReferencia(a, &uno);
    // The reference must leave the ring of uno before joining that of dos, which the two counts
    // confirm.
    SetReferencia(a, &dos);
    EXPECT_EQ(CuentaEnlaces(uno), 0);
    EXPECT_EQ(CuentaEnlaces(dos), 1);
    SetReferencia(a, nullptr);
    EXPECT_EQ(CuentaEnlaces(dos), 0);
}

TEST(Referencia, AReferenceThatDiesFirstLeavesItsTargetsRingClean) {
    CObjetivo objetivo;
    CReferencia fija;
    SetReferencia(fija, &objetivo);
    {
        CReferencia temporal;
        // The reference dies at the closing brace while its target lives on, and must take itself
        // out of the ring.
        SetReferencia(temporal, &objetivo);
    }
    EXPECT_EQ(CuentaEnlaces(objetivo), 1);
    // A copied object has a ring of its own.
    CObjetivo copia(objetivo);
    // The reference to the original stays there and is not carried over to the copy.
    EXPECT_EQ(CuentaEnlaces(copia), 0);
}

TEST(Referencia, NamesAreCutToTheirBuffer) {
    CObjetivo o;
    EXPECT_STREQ(o.GetNombre(), "");
    o.SetNombre("SOLDADO_01");
    EXPECT_STREQ(o.GetNombre(), "SOLDADO_01");
    o.SetNombre(std::string(40, 'N').c_str());
    // The 40 letters are cut to 31, and a null name below clears the buffer.
    EXPECT_EQ(std::string(o.GetNombre()), std::string(31, 'N'));
    o.SetNombre(nullptr);
    EXPECT_STREQ(o.GetNombre(), "");
}

TEST(Referencia, TypedFormsLinkCopiesNextToTheRingHead) {
    auto objetivo = std::make_unique<CObjetivo>();
    CRefTipo<CObjetivo> a;
    a.Set(objetivo.get());
    EXPECT_EQ(a.Get(), objetivo.get());
    CRefTipo<CObjetivo> b(a);
    CRefTipo<CObjetivo> c;
    c.Assign(a);
    // Newest first: c, then b, then a.
    CListaReferencias* anillo = objetivo->GetReferencias();
    EXPECT_EQ(anillo->m_sig, &c);
    EXPECT_EQ(c.m_sig, &b);
    EXPECT_EQ(b.m_sig, &a);
    c = c;
    EXPECT_EQ(CuentaEnlaces(*objetivo), 3);

    CRefObjeto generica;
    generica.Set(objetivo.get());
    CRefTipo<CObjetivo> nula;
    // Assigning a null reference unlinks b, so the three links left are a, c and generica.
    b.Assign(nula);
    EXPECT_EQ(b.Get(), nullptr);
    EXPECT_EQ(CuentaEnlaces(*objetivo), 3);
    objetivo.reset();
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(c.Get(), nullptr);
    EXPECT_EQ(generica.Get(), nullptr);
}
