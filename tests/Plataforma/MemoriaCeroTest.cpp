// Zeroed blocks, small and large: zero to their last byte, writable, given back and made again.
#include "Plataforma/MemoriaCero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Reserves blocks from one byte to just over a megabyte, on both sides of 64 KiB, through the
// owning class and the free functions, then covers size zero.
TEST(MemoriaCero, BlocksComeZeroedWritableToTheirEndAndGoBack) {
    for (size_t n :
         {size_t(1), size_t(4095), size_t(64 * 1024 - 1), size_t(64 * 1024), size_t((1 << 20) + 3)}) {
        SCOPED_TRACE(n);
        plat::CMemoriaCero m;
        // The second round reserves again after the first filled the block with 0xA5, so stale
        // bytes would show.
        for (int vez = 0; vez < 2; vez++) {
            ASSERT_TRUE(m.Reserva(n));
            ASSERT_EQ(m.size(), n);
            EXPECT_TRUE(std::all_of(m.data(), m.data() + n, [](uint8_t b) { return b == 0; }));
            memset(m.data(), 0xA5, n);
        }
        void* p = plat::ReservaCero(n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(static_cast<uint8_t*>(p)[n - 1], 0);
        plat::LiberaCero(p, n);
    }
    plat::CMemoriaCero vacia;
    // An empty reservation succeeds with a non-null pointer, unlike ReservaCero(0) below.
    ASSERT_TRUE(vacia.Reserva(0));
    EXPECT_NE(vacia.data(), nullptr);
    EXPECT_EQ(vacia.size(), 0u);
    vacia.Libera();
    EXPECT_EQ(vacia.data(), nullptr);
    EXPECT_EQ(plat::ReservaCero(0), nullptr);
    plat::LiberaCero(nullptr, 100);
}

} // namespace
