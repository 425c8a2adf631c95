/*
 * Pins exact results of the checksum, the name ids built on it, the random generator and the box
 * set-up, so a change in any of these algorithms shows up as a different number.
 */
#include "utils/CAleatorio.h"
#include "utils/CIdNombre.h"
#include "utils/LimitesCaja.h"

#include <gtest/gtest.h>

TEST(Crc32, KnownValuesAndContinuation) {
    EXPECT_EQ(Crc32("abc", 3), 0x2C17398Cu);
    EXPECT_EQ(Crc32("", 0), 0u);
    uint32_t crc = 0xDEADBEEF;
    Crc32("ab", 2, &crc, false); // starts from 0 whatever crc held
    // Going on from the sum of "ab" must give the sum of "abc", so data can be fed in pieces.
    EXPECT_EQ(Crc32("c", 1, &crc, true), 0x2C17398Cu);
    EXPECT_EQ(crc, 0x2C17398Cu);
    EXPECT_EQ(Crc32(nullptr, 5), 0u);
}

TEST(IdNombre, IdIsTheCrcAndCaseMatters) {
    CIdNombre a, b, c;
    EXPECT_FALSE(a.IsValido());
    EXPECT_EQ(a.Set("abc"), 0);
    EXPECT_TRUE(a.IsValido());
    EXPECT_EQ(a.GetId(), 0x2C17398Cu);
    b.Set("abc");
    c.Set("ABC");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(c.Set(nullptr), 1);
    EXPECT_FALSE(c.IsValido());
    a.Clear();
    EXPECT_FALSE(a.IsValido());
}

TEST(Aleatorio, SequenceFromStateAndFromSeedText) {
    CAleatorio g;
    g.SetEstado(0);
    // The value is the state shifted down 16 bits: 2531011 / 65536 is 38.6, hence 38.
    EXPECT_EQ(g.Next(), 38u);
    EXPECT_EQ(g.GetEstado(), 2531011u);
    EXPECT_EQ(g.Next(), 7719u); // as the C library's rand() after srand(0)

    CAleatorio x, y;
    x.Set("PATRULLA");
    y.Set("PATRULLA");
    for (int i = 0; i < 100; ++i) {
        uint32_t v = x.Next();
        EXPECT_EQ(v, y.Next());
        EXPECT_LE(v, CAleatorio::GetMax());
    }
}

TEST(LimitesCaja, OpensTheBoxAndTellsAnEmptyRecord) {
    int32_t num = 5;
    uint8_t bandera = 1;
    CLimitesCaja caja{0, 0, 0, 0};
    // The result depends on the new count, 0 here and 3 below, not on the old value it replaces.
    EXPECT_TRUE(InitLimitesCaja(num, caja, 0));
    EXPECT_EQ(num, 0);
    EXPECT_FLOAT_EQ(caja.m_minX, -1e8f);
    EXPECT_FLOAT_EQ(caja.m_maxY, 1e8f);
    EXPECT_FALSE(InitLimitesCaja(bandera, caja, uint8_t(3)));
    EXPECT_EQ(bandera, 3);
}
