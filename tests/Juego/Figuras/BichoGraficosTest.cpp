// The entity's side of its animator: neutral answers without one, the boss mark, the visibility test
// with its side memories, and the highlight requests frame by frame.
#include "Juego/Animaciones/Animador.h"
#include "Juego/Objetos/CBicho.h"

#include <gtest/gtest.h>

namespace {

TEST(BichoGraficos, SinAnimadorLasRespuestasSonNeutras) {
    CBicho b;
    float pos[3] = {1, 2, 3};
    uint32_t angulo = 7;
    float contorno = 5.0f;
    EXPECT_FALSE(b.HasAnimacion(0));
    EXPECT_EQ(b.GetNumFrames(0), 1); // a caller waiting for the last frame finishes at once
    EXPECT_EQ(b.GetMarcaTiempo(0, nullptr), 0);
    EXPECT_EQ(b.PlayAnimacion(0, 0.0f, 1.0f), 0);
    EXPECT_EQ(b.StopAnimacion(), 0);
    EXPECT_FALSE(b.EstaEnFrame(0, 0));
    EXPECT_EQ(b.FindGeometria("X"), -1);
    EXPECT_FALSE(b.SetValorContorno(3.0f));
    EXPECT_FALSE(b.GetValorContorno(&contorno));
    b.GetPosRelGenAnimacion(0, pos);
    b.GetAngGenAnimacion(0, &angulo);
    EXPECT_EQ(pos[0] + pos[1] + pos[2], 0.0f);
    EXPECT_EQ(angulo, 0u);
    EXPECT_FALSE(b.TieneAnimador());
}

TEST(BichoGraficos, UnJefeMuestraSuMarca) {
    CBicho b;
    auto* a = new Animador;
    b.SetAnimadorObjeto(a);
    b.SetIndicador(2);
    EXPECT_EQ(a->m_tipoIndicador, 2);
    b.Flags(6) |= 0x40;
    b.SetIndicador(2);
    EXPECT_EQ(a->m_tipoIndicador, 6);
}

TEST(BichoGraficos, VisibilidadYMemoriaDeBandos) {
    CBicho padre, b;
    auto* a = new Animador;
    b.SetAnimadorObjeto(a);
    b.SetPadre(&padre);
    b.UpdateVisible();
    EXPECT_EQ(b.IsVisible(), 1);
    EXPECT_NE(a->GetFlags() & ANIM_FL_VISIBLE, 0u);
    padre.SetPintable(0);
    b.UpdateVisible();
    EXPECT_EQ(b.IsVisible(), 0); // painted itself, but its parent is hidden
    EXPECT_EQ(a->GetFlags() & ANIM_FL_VISIBLE, 0u);
    padre.SetPintable(1);
    b.ClearVisibleBandos(1); // the enemies of side 1 (the local side 0 among them) lose sight of it
    EXPECT_EQ(b.IsVisible(), 0);
    b.SetVisibleBandosEnemigos(1);
    EXPECT_EQ(b.IsVisible(), 1);

    b.m_avistamientos |= 0x100u << 2; // side 2 saw it this tick
    b.UpdateMemoriaBandos();
    EXPECT_EQ(b.GetMemoriaBando(2), 375);
    EXPECT_TRUE(b.EsVisibleParaBandos());
    b.UpdateMemoriaBandos();
    EXPECT_EQ(b.GetMemoriaBando(2), 374);
    for (int i = 0; i < 373; ++i)
        b.UpdateMemoriaBandos();
    EXPECT_EQ(b.GetMemoriaBando(2), 1);
    b.UpdateMemoriaBandos();
    b.UpdateMemoriaBandos();
    EXPECT_EQ(b.GetMemoriaBando(2), 0);
    EXPECT_FALSE(b.EsVisibleParaBandos());
}

TEST(BichoGraficos, PeticionesDeResaltado) {
    CBicho b;
    b.PideResaltadoTemporal();
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(b.UpdateResaltado()) << i;
    EXPECT_FALSE(b.UpdateResaltado());
    EXPECT_EQ(b.GetFlags(8), 0u);

    b.PideResaltadoUnico();
    EXPECT_TRUE(b.UpdateResaltado());
    EXPECT_FALSE(b.UpdateGraficos());
    EXPECT_EQ(b.GetFlags(8) & 0x40, 0u); // gone once its frame was shown and nothing runs

    CBicho nunca;
    nunca.Flags(8) |= 0x100;
    nunca.PideResaltadoTemporal();
    EXPECT_EQ(nunca.GetFlags(8), 0x100u);
}

} // namespace
