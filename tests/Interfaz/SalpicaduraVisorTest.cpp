// A body falling into the demo's river splashes in the world viewer's frame: the world built by the
// mission hands its scenarios and the start-up effects library to the splash, whose pictures show
// where it fell and are gone once it has played.
#include "MisionVisor.h"

#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/UtilesCompor/Armas/CSalpicadura.h"

#include <algorithm>

namespace {

// Pixels of the frames that differ within `radio` of a screen point.
size_t Cambiados(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, const int32_t* p,
                 int32_t radio) {
    size_t n = 0;
    for (int32_t y = std::max(p[1] - radio, 0); y < std::min(p[1] + radio, int32_t(a.size()) / 800); ++y)
        for (int32_t x = std::max(p[0] - radio, 0); x < std::min(p[0] + radio, 800); ++x)
            n += a[size_t(y) * 800 + size_t(x)] != b[size_t(y) * 800 + size_t(x)];
    return n;
}

} // namespace

TEST_F(MisionVisor, ABodyFallingIntoTheRiverSplashesInTheFrame) {
    // The effects library, which the game loads at start-up, holds the splash's pictures.
    ASSERT_EQ(g_PaletasFX.Load(CPaletasFX::kFicheroPorDefecto), 0);
    struct Libera {
        ~Libera() { g_PaletasFX.Free(); }
    } libera;
    ASSERT_TRUE(Carga());
    ASSERT_NE(Vista(), nullptr);
    Vista()->GetCamara().SetPosicion(0, 0, 1.0f);
    CMundo* mundo = GetMundo();
    CBicho* cuerpo = mundo->FindBicho("CENTINELA_2");
    ASSERT_NE(cuerpo, nullptr);
    // The river's open water, away from the boat, where a carrier's throw lands.
    float punto[3] = {520.0f, 120.0f, 0.0f};
    CSector* agua = mundo->GetSectorBajo(cuerpo->GetEscenario(), punto);
    ASSERT_NE(agua, nullptr);
    ASSERT_TRUE(agua->medio == MEDIO_AGUA || agua->medio == MEDIO_SUBMARINO) << int(agua->medio);
    punto[2] = mundo->GetAlturaPlano(agua, punto[0], punto[1]);
    // Handed to the world, it plays its 20 pictures and goes.
    ASSERT_TRUE(CreateSalpicaduraSalto(cuerpo, punto, agua)) << "the splash has nothing to show it";
    EXPECT_EQ(mundo->GetEfectos()->GetNumObjetosEfimeros(), 1);
    for (int i = 0; i < 21; ++i)
        mision.Tick(true);
    EXPECT_EQ(mundo->GetEfectos()->GetNumObjetosEfimeros(), 0) << "the splash outlived its pictures";

    // Its pictures stand on the point, over the water, and nothing of them is left once it stops: the
    // same tick's frame with and without it.
    CSalpicadura salpicadura;
    ASSERT_EQ(salpicadura.Start(cuerpo, punto, agua, "JumpSplash01", 30.0f, 20, 5, 1.0f), 0);
    salpicadura.Start();
    for (int i = 0; i < 8; ++i)
        salpicadura.Update();
    ASSERT_FALSE(salpicadura.IsAcabado());
    const std::vector<uint16_t> con = Fotograma();
    salpicadura.Stop();
    const std::vector<uint16_t> sin = Fotograma();
    int32_t p[2];
    ASSERT_TRUE(Pantalla(punto, p));
    EXPECT_GE(Cambiados(con, sin, p, 24), 100u) << "no splash at " << p[0] << "," << p[1];
    const int32_t lejos[2] = {p[0] - 100, p[1]};
    EXPECT_EQ(Cambiados(con, sin, lejos, 24), 0u);
}
