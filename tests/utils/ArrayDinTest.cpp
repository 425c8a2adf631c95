#include "utils/Contenedores/CArrayDin.h"

#include <gtest/gtest.h>

#include <string>

TEST(ArrayDin, GrowsByTheLargerOfStepAndRequest) {
    struct Caso {
        uint32_t capacidad;
        int32_t paso;
        uint32_t pedidos[4];
        uint32_t capacidades[4];
    };
    const Caso casos[] = {
        {0, 1, {1, 1, 1, 1}, {1, 2, 3, 4}},  // step 1: exactly what is needed, every time
        {2, 5, {1, 1, 1, 3}, {2, 2, 7, 7}},  // step 5 once full
        {0, 0, {2, 1, 4, 1}, {2, 3, 7, 8}},  // step 0 is taken as 1
        {1, 2, {6, 1, 1, 1}, {6, 8, 8, 10}}, // a request above the step grows by the request
    };
    for (const Caso& c : casos) {
        CArrayDin<int32_t> a;
        ASSERT_EQ(a.Init(c.capacidad, c.paso), 0);
        uint32_t total = 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(a.Add(c.pedidos[i]), int32_t(total));
            for (uint32_t k = 0; k < c.pedidos[i]; ++k)
                a[total + k] = int32_t(total + k);
            total += c.pedidos[i];
            EXPECT_EQ(a.GetCapacidad(), c.capacidades[i]) << "paso " << c.paso << " llamada " << i;
        }
        for (uint32_t k = 0; k < total; ++k)
            EXPECT_EQ(a[k], int32_t(k)); // kept across growth
    }
}

TEST(ArrayDin, EdgeCasesAndElementLifetimes) {
    CArrayDin<std::string> nunca;
    nunca.Free();
    EXPECT_EQ(nunca.Add(0), -1);
    EXPECT_EQ(nunca.GetNum(), 0u);
    EXPECT_STREQ(nunca.GetUsuario(), "CArrayDin sin USER");
    // Never created: the first Add allocates, and Free (or the destructor) releases it.
    EXPECT_EQ(nunca.Add(2), 0);
    nunca[1] = std::string(64, 's');
    EXPECT_EQ(nunca.Reserve(3), 2);
    EXPECT_EQ(nunca[1], std::string(64, 's'));
    EXPECT_TRUE(nunca[4].empty());
    nunca.Free();
    EXPECT_EQ(nunca.GetNum(), 0u);
    EXPECT_EQ(nunca.GetCapacidad(), 0u);

    CArrayDin<uint8_t> bytes;
    ASSERT_EQ(bytes.Create(0), 0);
    EXPECT_EQ(bytes.GetPaso(), 1);
    EXPECT_EQ(bytes.Add(0x80000000u), -1); // beyond what an index can say
    EXPECT_EQ(bytes.GetNum(), 0u);
}

TEST(ArrayDin, WalkersCountThemselvesOnTheArray) {
    CArrayDin<int32_t> a, b;
    ASSERT_EQ(a.Add(3), 0);
    for (int32_t i = 0; i < 3; ++i)
        a[uint32_t(i)] = 10 + i;
    std::string visto;
    {
        CIteradorArray<int32_t> it;
        for (it.Begin(&a); !it.IsFin(); it.Next())
            visto += std::to_string(it.GetActual()) + ",";
        EXPECT_EQ(a.GetNumIteradores(), 1u);
        CIteradorArray<int32_t> otro;
        otro.Begin(&a);
        EXPECT_EQ(a.GetNumIteradores(), 2u);
        otro.Begin(&b); // moves its count to the other array
        EXPECT_TRUE(otro.IsFin());
        EXPECT_EQ(a.GetNumIteradores(), 1u);
        EXPECT_EQ(b.GetNumIteradores(), 1u);
        it.Release();
        it.Release();
        EXPECT_EQ(a.GetNumIteradores(), 0u);
    } // the other walker releases itself
    EXPECT_EQ(b.GetNumIteradores(), 0u);
    EXPECT_EQ(visto, "10,11,12,");
}
