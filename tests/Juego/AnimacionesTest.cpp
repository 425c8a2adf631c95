/*
 * Checks the animation name table in both directions, then the map from an animation to its
 * carried counterpart. Index lookups answer -1 for what they do not hold, the name lookup answers
 * null, and full sweeps back up the spot checks.
 */
#include "Juego/Animaciones/AnimacionesTransportadas.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"

#include <gtest/gtest.h>

#include <string>

TEST(Animaciones, LookupsByNameAndIndex) {
    EXPECT_EQ(IndexOfAnimacion("ABRIR_PUERTA"), 0);
    EXPECT_EQ(IndexOfAnimacion("CERRAR"), 950);
    EXPECT_EQ(IndexOfAnimacion("quieto_de_pie"), 6);
    EXPECT_EQ(IndexOfAnimacion(""), -1);
    EXPECT_EQ(IndexOfAnimacion("NO_EXISTE"), -1);
    EXPECT_EQ(IndexOfAnimacion(nullptr), -1);
    EXPECT_STREQ(GetNombreAnimacion(950), "CERRAR");
    EXPECT_EQ(GetNombreAnimacion(951), nullptr);
    EXPECT_EQ(GetNombreAnimacion(-1), nullptr);
    EXPECT_EQ(ANIM_LLEVAR_MUERTO_BUCEAR, 464);
    // Every name is found at its own index, and the names fit the readers' 32-byte buffers.
    for (int32_t i = 0; i < NUM_ANIMACIONES; i++) {
        // A repeated name would fail here, because both entries would resolve to one index. A null
        // name gives -1 and stops the test before std::string is built from it.
        ASSERT_EQ(IndexOfAnimacion(GetNombreAnimacion(i)), i);
        EXPECT_LE(std::string(GetNombreAnimacion(i)).size(), 31u);
    }
}

TEST(Animaciones, CarriedAnimations) {
    InitMapaAnimacionesTransportadas();
    EXPECT_EQ(GetAnimacionTransportada(461), 445);
    EXPECT_EQ(GetAnimacionTransportada(462), 446);
    EXPECT_EQ(GetAnimacionTransportada(463), 446);
    EXPECT_EQ(GetAnimacionTransportada(506), 450);
    EXPECT_EQ(GetAnimacionTransportada(464), -1);
    EXPECT_EQ(GetAnimacionTransportada(0), -1);
    EXPECT_EQ(GetAnimacionTransportada(-1), -1);
    EXPECT_EQ(GetAnimacionTransportada(951), -1);
    int pares = 0;
    // Counts source animations, not distinct targets: 462 and 463 both lead to 446 and add two.
    for (int32_t i = 0; i < NUM_ANIMACIONES; i++)
        pares += GetAnimacionTransportada(i) != -1;
    EXPECT_EQ(pares, 26);
}
