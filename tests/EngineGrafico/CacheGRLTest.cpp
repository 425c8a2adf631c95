// The picture-library cache and the per-owner library lists: use counts, case-blind paths, the release
// report, and the cached pictures coming back after a device reset.
#include <gtest/gtest.h>

#include "../utils/EntornoFicheros.h"
#include "AyudaLibrerias.h"
#include "EngineGrafico/Cache/CCacheGraficos.h"
#include "EngineGrafico/Cache/CFactoriaGRL.h"

namespace {

// UNO is in A and B, and DOS in B and C, so a test can tell which library answered a search by
// name. C lies in DATA/ANIMS/GRL, where LoadAnim finds it from the bare file name.
class CacheGRL : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        auto uno = prueba::ImagenGRL("UNO", 2, 2, {grl::FilaPlana({1, 2}), grl::FilaPlana({3, 4})});
        auto dos = prueba::ImagenGRL("DOS", 2, 2, {grl::FilaPlana({5, 6}), grl::FilaPlana({7, 8})});
        Escribe("DATA/A.GRL", grl::EscribeGRL({uno}, {prueba::PaletaGRL()}, 101));
        Escribe("DATA/B.GRL", grl::EscribeGRL({dos, uno}, {prueba::PaletaGRL()}, 101));
        Escribe("DATA/ANIMS/GRL/C.GRL", grl::EscribeGRL({dos}, {prueba::PaletaGRL()}, 101));
        factoria.Init();
        g_pFactoriaGRL = &factoria;
    }
    void TearDown() override {
        // The global pointer goes before the factory is freed. The calls below use the member, so
        // they also work after a test that has set the pointer to null itself.
        g_pFactoriaGRL = nullptr;
        factoria.Free();
        EntornoFicheros::TearDown();
    }
    CFactoriaGRL factoria;
};

TEST_F(CacheGRL, OnePathInAnyCaseIsOneLibraryFreedByItsLastRelease) {
    CLibreriaGrafica* a = factoria.Load("DATA\\A.GRL");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(factoria.Load("data\\a.grl"), a);
    EXPECT_EQ(a->m_usos, 2u);
    EXPECT_EQ(factoria.GetNumLibrerias(), 1u);
    // A failed load returns null and leaves no entry behind.
    EXPECT_EQ(factoria.Load("DATA\\NOESTA.GRL"), nullptr);
    EXPECT_EQ(factoria.GetNumLibrerias(), 1u);
    factoria.Release(a);
    EXPECT_EQ(factoria.GetNumLibrerias(), 1u);
    // Neither null nor a library the factory did not load may take a use: A still has one left,
    // and the release after these must be the one that removes it.
    factoria.Release(nullptr);
    CLibreriaGrafica ajena;
    factoria.Release(&ajena);
    factoria.Release(a);
    EXPECT_EQ(factoria.GetNumLibrerias(), 0u);
    ASSERT_NE(factoria.LoadAnim("C.GRL"), nullptr);
    EXPECT_NE(factoria.FindImagen("DOS"), nullptr);
    // UNO was in A, which is gone: the search covers the loaded libraries, not the files on disk.
    EXPECT_EQ(factoria.FindImagen("UNO"), nullptr);
}

TEST_F(CacheGRL, FindImagenAnswersFromTheFirstLibraryInListOrder) {
    CLibreriaGrafica* a = factoria.Load("DATA\\A.GRL");
    CLibreriaGrafica* b = factoria.Load("DATA\\B.GRL");
    // A and B both hold a UNO, and A was loaded first. Comparing pointers is what tells the two
    // pictures apart.
    EXPECT_EQ(factoria.FindImagen("uno"), a->GetImagen("UNO"));
    EXPECT_EQ(factoria.FindImagen("DOS"), b->GetImagen("DOS"));
}

TEST_F(CacheGRL, LibrariesLeftAtFreeAreReportedAndFreed) {
    factoria.Load("DATA\\A.GRL");
    factoria.Load("DATA\\A.GRL");
    factoria.Free();
    EXPECT_TRUE(TrazaContiene("GRL FACTORY - END"));
    EXPECT_TRUE(TrazaContiene("No se ha liberado la librería DATA\\A.GRL (2 usos)"));
    EXPECT_EQ(factoria.GetNumLibrerias(), 0u);
}

TEST_F(CacheGRL, OwnerListTakesEachNameOnceAndGivesAllBackAtClear) {
    CCacheGraficos cache;
    // Reset makes the list active; without it Clear would not give the libraries back.
    cache.Reset();
    CLibreriaGrafica* a = cache.GetLibreria("DATA\\A.GRL", 7);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_tag, 7);
    EXPECT_EQ(cache.GetLibreria("data\\A.grl", 9), a);
    EXPECT_EQ(a->m_usos, 1u); // a cached name does not touch the count
    // This use is the test's own, not the list's: 1 + 1 = 2, and Clear takes back one, so A
    // outlives the owner.
    EXPECT_EQ(factoria.Load("DATA\\A.GRL"), a);
    EXPECT_EQ(a->m_usos, 2u);
    EXPECT_EQ(cache.GetLibreria("DATA\\NOESTA.GRL", 0), nullptr);
    ASSERT_NE(cache.GetLibreria("DATA\\B.GRL", 0), nullptr);
    EXPECT_EQ(cache.GetImagen("UNO"), a->GetImagen("UNO"));
    cache.Clear();
    EXPECT_EQ(a->m_usos, 1u);
    EXPECT_EQ(factoria.GetNumLibrerias(), 1u); // B went with the owner
    factoria.Release(a);
}

TEST_F(CacheGRL, ClearOfAnInactiveListOnlyEmptiesIt) {
    CCacheGraficos cache; // never reset: inactive
    CLibreriaGrafica* a = cache.GetLibreria("DATA\\A.GRL", 0);
    ASSERT_NE(a, nullptr);
    // An inactive list forgets A without releasing it, so the use stays at 1 and the test must
    // give it back itself.
    cache.Clear();
    EXPECT_EQ(cache.GetNumLibrerias(), 0u);
    EXPECT_EQ(a->m_usos, 1u);
    factoria.Release(a);
    // Without an application cache nothing can be had.
    g_pFactoriaGRL = nullptr;
    cache.Reset();
    EXPECT_EQ(cache.GetLibreria("DATA\\A.GRL", 0), nullptr);
}

} // namespace
