/*
 * Drives an arena through filling, resetting and refusing requests, comparing addresses to see
 * where each block lands. A request goes into the current chunk or moves on to the next one, and a
 * reset keeps the chunks, so the same sequence must return the same pointers. The bit and pair
 * helpers are checked separately against fixed values.
 */
#include "utils/Memoria/Bits.h"
#include "utils/Memoria/CArenaMemoria.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(ArenaMemoria, FillsChunksInOrderAndReusesThemAfterReset) {
    CArenaMemoria a;
    ASSERT_EQ(a.Init(10, 8), 0); // 80-byte chunks
    // 50 and 30 fill chunk 0 exactly; 40 opens chunk 1, 50 no longer fits beside it and opens
    // chunk 2, 80 takes all of chunk 3, and 1 opens chunk 4.
    const uint32_t pedidos[] = {50, 30, 40, 50, 80, 1};
    std::vector<uint8_t*> bloques;
    for (uint32_t n : pedidos) {
        auto* b = static_cast<uint8_t*>(a.Alloc(n));
        ASSERT_NE(b, nullptr);
        std::memset(b, 0xAB, n); // the sanitizer checks every block lies inside its chunk
        bloques.push_back(b);
    }
    EXPECT_EQ(bloques[1], bloques[0] + 50);
    EXPECT_EQ(a.GetNumChunks(), 5u); // the table grew past its first three entries
    EXPECT_EQ(a.GetChunkActual(), 4u);

    a.Reset();
    for (size_t i = 0; i < bloques.size(); ++i)
        EXPECT_EQ(a.Alloc(pedidos[i]), bloques[i]);
    EXPECT_EQ(a.GetNumChunks(), 5u);
}

TEST(ArenaMemoria, OversizedAndEarlyRequestsAreRefused) {
    CArenaMemoria a;
    EXPECT_EQ(a.Alloc(4), nullptr);
    EXPECT_EQ(a.Init(0, 8), 1);
    ASSERT_EQ(a.Init(4, 4), 0);
    void* primero = a.Alloc(6);
    EXPECT_EQ(a.Alloc(17), nullptr); // larger than a chunk
    EXPECT_EQ(a.GetChunkActual(), 0u);
    EXPECT_EQ(a.Alloc(10), static_cast<uint8_t*>(primero) + 6); // nothing was consumed
    a.Free();
    EXPECT_FALSE(a.IsInicializado());
    EXPECT_EQ(a.Alloc(1), nullptr);
}

TEST(Bits, CountLowestBitAndPair) {
    struct Caso {
        uint32_t v;
        int cuenta, primero;
    };
    const Caso casos[] = {
        {0, 0, 32}, {1, 1, 0}, {0x80000000u, 1, 31}, {0xFFFFFFFFu, 32, 0}, {0x00F0F000u, 8, 12}};
    for (const Caso& c : casos) {
        EXPECT_EQ(CuentaBits(c.v), c.cuenta) << std::hex << c.v;
        EXPECT_EQ(GetPrimerBit(c.v), c.primero) << std::hex << c.v;
    }
    // Both fields start nonzero so that clearing m_extra shows.
    CParEntero par{5, 9};
    EXPECT_EQ(InitParEntero(-3, &par), &par);
    EXPECT_EQ(par.m_valor, -3);
    EXPECT_EQ(par.m_extra, 0);
}
