// The demo's minimap pages: each scenario's description names its page picture and where it lies, and
// the mission's minimap library holds both pictures, painted from above (the outdoor fields green, the
// cellar's floor brown, tools/pinta_minimapa.py), so that the map mode shows the shown scenario's page
// instead of a dark box.
#include "MisionVisor.h"

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"

namespace {

TEST_F(MisionVisor, TheDemoScenariosHaveMinimapPagesPaintedFromAbove) {
    ASSERT_TRUE(Carga());
    CGestorDescEscenarios* descs = GetMundo()->GetDescEscenarios();
    ASSERT_NE(descs, nullptr);
    const int32_t interior = GetMundo()->GetNumEscenario("INTERIOR");
    ASSERT_GE(interior, 0);
    const CDescripcionEscenario::CInfoMiniMapa& fuera = descs->GetDescripcion(0)->GetInfoMiniMapa();
    const CDescripcionEscenario::CInfoMiniMapa& dentro = descs->GetDescripcion(interior)->GetInfoMiniMapa();
    EXPECT_EQ(fuera.grl, "MINI_EXTERIOR");
    EXPECT_EQ(fuera.x, 4);
    EXPECT_EQ(dentro.grl, "MINI_INTERIOR");
    CLibreriaGrafica libreria;
    ASSERT_EQ(libreria.Load((std::string("DATA\\MISIONES\\DEMO\\") + GetMundo()->GetGrlMiniMapa()).c_str()),
              0);
    const CImagen* exterior = libreria.GetImagen("MINI_EXTERIOR");
    const CImagen* sotano = libreria.GetImagen("MINI_INTERIOR");
    ASSERT_TRUE(exterior && sotano);
    // Both fit the 168 x 108 window at their places.
    EXPECT_LE(fuera.x + int32_t(exterior->m_ancho), 168);
    EXPECT_LE(dentro.y + int32_t(sotano->m_alto), 108);
}

} // namespace
