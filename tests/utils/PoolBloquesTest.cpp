/*
 * Tests a pool that hands out fixed-size blocks cut from larger chunks and keeps freed blocks in a
 * list for reuse. Init sets the sizes and must precede Alloc on a local pool, while FreeAll
 * returns the pool to its unset state. The last test covers the global pools, which InitUtilidades
 * and FreeUtilidades start and stop together.
 */
#include "utils/Memoria/CPoolBloques.h"
#include "utils/Memoria/Memoria.h"
#include "utils/Memoria/PoolsGlobales.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(PoolBloques, FirstChunkServesItsBlocksThenANewChunkOpens) {
    CPoolBloques pool;
    ASSERT_EQ(pool.Init(12, 4000), 0);
    // 4000 blocks of 12 bytes make 48000.
    EXPECT_EQ(pool.GetBytesChunk(), 48000u);
    std::set<uint8_t*> vistos;
    uint8_t* primero = static_cast<uint8_t*>(pool.Alloc());
    vistos.insert(primero);
    for (int i = 1; i < 4000; ++i) {
        uint8_t* b = static_cast<uint8_t*>(pool.Alloc());
        ASSERT_NE(b, nullptr);
        // A fresh chunk is handed out in address order without gaps.
        EXPECT_EQ(b, primero + 12 * i);
        vistos.insert(b);
    }
    EXPECT_EQ(pool.GetNumChunks(), 1u);
    uint8_t* otro = static_cast<uint8_t*>(pool.Alloc());
    ASSERT_NE(otro, nullptr);
    EXPECT_EQ(pool.GetNumChunks(), 2u);
    EXPECT_FALSE(vistos.count(otro));
    // The new block is usable over its whole size.
    for (int i = 0; i < 12; ++i)
        otro[i] = uint8_t(i);
}

TEST(PoolBloques, LastFreedIsFirstReused) {
    CPoolBloques pool;
    ASSERT_EQ(pool.Init(12, 4), 0);
    void* a = pool.Alloc();
    void* b = pool.Alloc();
    pool.Free(nullptr); // ignored
    pool.Free(a);
    EXPECT_EQ(pool.Alloc(), a);
    pool.Free(a);
    // The free list is now b, then a, so the next two calls return them in that order without a
    // new chunk.
    pool.Free(b);
    EXPECT_EQ(pool.Alloc(), b);
    EXPECT_EQ(pool.Alloc(), a);
    EXPECT_EQ(pool.GetNumChunks(), 1u);
}

TEST(PoolBloques, InitAgainStartsOverAndFreeAllIsSafeWhenUnused) {
    CPoolBloques nunca;
    nunca.FreeAll();
    EXPECT_FALSE(nunca.IsInicializado());
    EXPECT_EQ(nunca.Alloc(), nullptr); // no sizes known: refuses rather than guess

    CPoolBloques pool;
    ASSERT_EQ(pool.Init(16, 2), 0);
    for (int i = 0; i < 5; ++i)
        pool.Alloc();
    // Two blocks fit in a chunk, so five need three chunks. The second Init below drops them, and
    // with them the blocks handed out so far.
    EXPECT_EQ(pool.GetNumChunks(), 3u);
    ASSERT_EQ(pool.Init(16, 2), 0);
    EXPECT_EQ(pool.GetNumChunks(), 1u);
    pool.FreeAll();
    EXPECT_FALSE(pool.IsInicializado());
    EXPECT_EQ(pool.GetNumChunks(), 0u);
}

TEST(PoolBloques, UnusableSizesAreRefused) {
    CPoolBloques pool;
    EXPECT_EQ(pool.Init(12, 0), 1);
    // 0x10000 times 0x10000 is 2^32, one more than 32 bits can hold.
    EXPECT_EQ(pool.Init(0x10000, 0x10000), 1); // chunk bytes would not fit 32 bits
    EXPECT_FALSE(pool.IsInicializado());
    // Blocks smaller than a pointer still hold the free-list link.
    ASSERT_EQ(pool.Init(4, 3), 0);
    void* a = pool.Alloc();
    void* b = pool.Alloc();
    pool.Free(a);
    pool.Free(b);
    EXPECT_EQ(pool.Alloc(), b);
    EXPECT_EQ(pool.Alloc(), a);
}

TEST(PoolBloques, GlobalPoolsAndStatistics) {
    EXPECT_EQ(InitUtilidades(), 0);
    EXPECT_EQ(PoolBloques12.GetElementosPorChunk(), 4000u);
    EXPECT_EQ(PoolBloques16.GetElementosPorChunk(), 4000u);
    EXPECT_EQ(PoolBloques72.GetTamElemento(), 72u);
    EXPECT_EQ(PoolBloques28.GetElementosPorChunk(), 100u);
    // The block must hold three pointers, so with 8-byte pointers it is 24 bytes or more despite
    // the 12 in the name.
    EXPECT_GE(PoolBloques12.GetTamElemento(), 3 * sizeof(void*));
    CEstadisticasMemoria e;
    // A nonzero start value shows that the call really writes the field.
    e.m_totalNews = 7;
    GetEstadisticasMemoria(&e);
    const uint32_t* campos = &e.m_totalNews;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(campos[i], 0u);
    FreeUtilidades();
    EXPECT_FALSE(PoolBloques12.IsInicializado());
    // A global pool used before start-up sets itself up with its own sizes.
    void* b = PoolBloques12.Alloc();
    EXPECT_NE(b, nullptr);
    PoolBloques12.Free(b);
    FreeUtilidades(); // not started: nothing to do
}
