/*
 * Decodes four bytes low byte first, then checks that a two-byte read with one byte left fails
 * without consuming it.
 */
#include "utils/LittleEndian.h"

#include <gtest/gtest.h>

TEST(LittleEndian, LectorRefusesReadsPastTheEnd) {
    const uint8_t bytes[] = {0x78, 0x56, 0x34, 0x12, 0xAA};
    le::Lector l(bytes, sizeof(bytes));
    uint32_t v = 0;
    ASSERT_TRUE(l.U32(v));
    EXPECT_EQ(v, 0x12345678u);
    uint16_t w = 0;
    EXPECT_FALSE(l.U16(w));
    EXPECT_EQ(l.Quedan(), 1u);
}
