/*
 * Runs a buffer through its ownership modes and its limits, checking returned positions and the
 * bytes read back. Appends and reads share one position, so written text is read only after
 * rewinding. A refused call leaves that position alone, and each successful Alloc starts again at
 * 0 on other storage.
 */
#include "utils/CBufferMemoria.h"
#include "utils/Memoria/Memoria.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(BufferMemoria, TextRoundTripAndModes) {
    CBufferMemoria b;
    ASSERT_EQ(b.Alloc(16, nullptr, CBufferMemoria::MODO_VACIO), 0);
    EXPECT_EQ(b.GetMayor(), 0u);
    // A length of 0 takes the text with its terminator: 3 bytes here, then 3 two-byte units, so
    // the position goes 0, 3, 9.
    EXPECT_EQ(b.Append("ab", 0), 3u);
    const char16_t ancho[] = u"\u00E9x";
    EXPECT_EQ(b.AppendW(ancho, 0), 9u);
    EXPECT_EQ(b.GetMayor(), 9u);
    ASSERT_TRUE(b.SetPosicion(0));
    EXPECT_STREQ(b.ReadCadena(0), "ab");
    EXPECT_EQ(b.GetPosicion(), 3u);
    const char16_t* w = b.ReadCadenaW(0);
    ASSERT_NE(w, nullptr);
    // The wide text starts at offset 3, where a char16_t may be misaligned, so it is compared as
    // bytes.
    EXPECT_EQ(std::memcmp(w, ancho, sizeof(ancho)), 0);
    EXPECT_EQ(b.GetPosicion(), 9u);

    const uint8_t origen[4] = {1, 2, 3, 4};
    ASSERT_EQ(b.Alloc(4, origen, CBufferMemoria::MODO_COPIA), 0);
    EXPECT_NE(b.GetDatos(), origen);
    EXPECT_EQ(b.GetMayor(), 4u);
    EXPECT_EQ(std::memcmp(b.ReadCadena(4), origen, 4), 0);

    void* propio = AllocMemoria(8);
    ASSERT_EQ(b.Alloc(8, propio, CBufferMemoria::MODO_ADOPTA), 0); // released by the buffer

    uint8_t ajeno[8] = {};
    ASSERT_EQ(b.Alloc(8, ajeno, CBufferMemoria::MODO_PRESTADO), 0);
    // ajeno is a local array, so Free must not release it; the buffer still points at it
    // afterwards.
    b.Free();
    EXPECT_EQ(b.GetDatos(), ajeno);

    EXPECT_EQ(b.Alloc(8, nullptr, CBufferMemoria::MODO_PRESTADO), 1);
    EXPECT_EQ(b.Alloc(8, nullptr, CBufferMemoria::MODO_ADOPTA), 1);
    EXPECT_EQ(b.Alloc(8, nullptr, 9), 1);
}

TEST(BufferMemoria, AppendsAndReadsNeverLeaveTheBuffer) {
    CBufferMemoria b;
    ASSERT_EQ(b.Alloc(6, nullptr, CBufferMemoria::MODO_VACIO), 0);
    EXPECT_EQ(b.Append("abcd", 4), 4u);
    EXPECT_EQ(b.Append("xyz", 3), CBufferMemoria::ERROR_APPEND);
    EXPECT_EQ(b.Append("xy", 0), CBufferMemoria::ERROR_APPEND); // 3 bytes with the terminator
    // Two units need 4 bytes and only 2 of the 6 remain; the single unit below fits exactly.
    EXPECT_EQ(b.AppendW(u"ab", 2), CBufferMemoria::ERROR_APPEND);
    EXPECT_EQ(b.GetPosicion(), 4u);
    EXPECT_EQ(b.AppendW(u"z", 1), 6u);
    EXPECT_EQ(b.Append("", 1), CBufferMemoria::ERROR_APPEND);
    EXPECT_EQ(b.Append(nullptr, 2), CBufferMemoria::ERROR_APPEND);

    // A hostile message: no terminator inside the buffer, lengths past the end.
    const char sinFin[4] = {'a', 'b', 'c', 'd'};
    ASSERT_EQ(b.Alloc(4, sinFin, CBufferMemoria::MODO_PRESTADO), 0);
    EXPECT_EQ(b.ReadCadena(0), nullptr);
    EXPECT_EQ(b.ReadCadenaW(0), nullptr);
    EXPECT_EQ(b.ReadCadena(5), nullptr);
    EXPECT_EQ(b.ReadCadenaW(3), nullptr);
    EXPECT_EQ(b.GetPosicion(), 0u);
    // An explicit length needs no terminator, so 3 bytes and then 1 bring the position to the end.
    EXPECT_NE(b.ReadCadena(3), nullptr);
    EXPECT_EQ(b.ReadCadenaW(1), nullptr); // one byte left is not a code unit
    EXPECT_NE(b.ReadCadena(1), nullptr);
    EXPECT_NE(b.ReadCadena(0), nullptr); // at the end: nothing read, nothing moved
    EXPECT_EQ(b.GetPosicion(), 4u);
    EXPECT_FALSE(b.SetPosicion(5));

    CBufferMemoria vacio;
    EXPECT_EQ(vacio.Append("a", 1), CBufferMemoria::ERROR_APPEND);
    EXPECT_EQ(vacio.ReadCadena(0), nullptr);
}
