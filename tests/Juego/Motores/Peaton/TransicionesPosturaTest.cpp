// The posture knowledge: transitions between posture codes and each posture's record.
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Motores/Peaton/CTransicionesPostura.h"

#include <gtest/gtest.h>

TEST(TransicionesPostura, TransitionsFollowTheTableWithItsAsymmetries) {
    const CTransicionesPostura& t = CTransicionesPostura::Get();
    struct Caso {
        int32_t desde, hasta, animacion;
    };
    const Caso casos[] = {
        {1, 1, -1},                       // every diagonal: none
        {1, 16, ANIM_DE_PIE_A_ARROD},     //
        {1, 11, ANIM_DE_PIE_A_EN_TIERRA}, // lying codes 11 and 17 share the animation
        {17, 11, -1},                     // lying to lying: none
        {11, 17, -1},                     //
        {12, 17, ANIM_MA_A_EN_TIERRA},    //
        {12, 11, -1},                     // ...but not to the crawling code
        {26, 11, ANIM_PA_A_EN_TIERRA},    //
        {26, 17, -1},                     //
        {11, 1, ANIM_EN_TIERRA_A_DE_PIE}, // 11 reads as 17's row
        {44, 1, ANIM_SER_LIBERADO},       //
        {38, 44, ANIM_SER_ATADO},         //
        {45, 1, -1},                      // unknown codes either way
        {1, 45, -1},                      //
        {5, 1, ANIM_NADAR_A_DE_PIE},      //
    };
    for (const Caso& c : casos)
        EXPECT_EQ(t.GetTransicion(c.desde, c.hasta), c.animacion) << c.desde << " -> " << c.hasta;
}

TEST(TransicionesPostura, RecordsByCodeAndTheUnknownPosture) {
    const CTransicionesPostura& t = CTransicionesPostura::Get();
    EXPECT_EQ(&t.GetDatosPostura(46), &t.GetDatosPostura(27));
    EXPECT_EQ(CTransicionesPostura::GetIndicePostura(33), 10);
    const CDatosPostura& tumbado = t.GetDatosPostura(11);
    EXPECT_EQ(tumbado.radio, 35.0f);
    EXPECT_TRUE(tumbado.zonaCharco);
    EXPECT_TRUE(tumbado.dimensionesAlInicio);
    EXPECT_EQ(tumbado.radioPostura, 18.0f);
    EXPECT_EQ(tumbado.desplCentroPostura, -6.0f);
    EXPECT_EQ(t.GetDatosPostura(39).tipoEstadoPostura, 16);
    const CDatosPostura& nada = t.GetDatosPostura(8);
    EXPECT_EQ(nada.altura, 0.0f);
    EXPECT_EQ(nada.radioPostura, 0.0f);
    EXPECT_EQ(&t.GetDatosPosturaIndice(15), &nada);
    // A second build gives the same matrix.
    CTransicionesPostura otra;
    otra.Init();
    otra.InitDatosPostura();
    for (int32_t d : {1, 5, 11, 12, 16, 17, 18, 26, 38, 40, 44})
        for (int32_t h : {1, 5, 11, 12, 16, 17, 18, 26, 38, 40, 44})
            EXPECT_EQ(otra.GetTransicion(d, h), t.GetTransicion(d, h));
}
