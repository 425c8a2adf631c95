// The sight display on the demo mission: it paints the guard's floor area in his band colours, 6 units
// above the floor of the outdoor scenario, and lets go of a guard who becomes a ghost or dies unless
// it is forced. And a guard's torch.
#include "EntornoJugador.h"

#include "Juego/Comportamientos/Soldado/LinternaSoldado.h"
#include "Juego/Mundo/ConosMundo.h"
#include "Juego/Mundo/CPintorAreaVista.h"

#include <cmath>
#include <cstring>
#include <vector>

TEST_F(EntornoJugador, TheSightDisplayPaintsALivingGuardAndLetsGoOfAGhostOrADeadOne) {
    CBicho* guardia = Bicho("CENTINELA");
    ASSERT_TRUE(guardia && guardia->GetVista());
    CConosMundo* conos = GetConosMundo();
    ASSERT_NE(conos, nullptr);
    CPintorAreaVista pintor;
    ASSERT_EQ(pintor.Init(), 0);
    pintor.SetBicho(guardia);
    ASSERT_EQ(pintor.GetBicho(), guardia);
    pintor.Update(false);
    ASSERT_GT(pintor.GetTriangulosPintados(), 0) << "the guard sees floor";
    EXPECT_EQ(pintor.GetEscenarioPintado(), guardia->GetEscenario());
    const std::vector<CTrianguloColor>& triangulos = pintor.GetTriangulos();
    ASSERT_EQ(triangulos.size(), size_t(pintor.GetTriangulosPintados()));
    const std::vector<CTrianguloColor> pintados = triangulos;
    // Another tick with nothing moved shows the same triangles.
    pintor.Update(false);
    ASSERT_EQ(triangulos.size(), pintados.size());
    EXPECT_EQ(0, memcmp(triangulos.data(), pintados.data(), pintados.size() * sizeof pintados[0]));
    // Each triangle is a fan piece of one of the area's polygons, raised 6 above it (a 2D scenario).
    const CPoligonoVista* primero = nullptr;
    for (const CPoligonoVista& p : pintor.GetArea()->GetPoligonos())
        if (p.n > 2 && !primero) primero = &p;
    ASSERT_NE(primero, nullptr);
    EXPECT_FLOAT_EQ(triangulos[0].v[0][2], primero->p[0][2] + 6.0f);
    EXPECT_FLOAT_EQ(triangulos[0].v[1][0], primero->p[1][0]);
    uint32_t colores[3];
    CPintorAreaVista::GetColores(*GetMundo(), *guardia, guardia->GetEscenario(), colores);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(colores[i], GetMundo()->GetColorVista(i, guardia->GetEscenario())) << "a German's colours";
    guardia->Flags(3) |= 0x2u;
    CPintorAreaVista::GetColores(*GetMundo(), *guardia, guardia->GetEscenario(), colores);
    EXPECT_EQ(colores[0], 0xFF8C4646u) << "a suspicious one's";
    guardia->Flags(3) &= ~0x2u;

    // A ghost is let go of, forced or not, and nothing of him is shown.
    guardia->m_bFantasma = 1;
    pintor.Update(true);
    EXPECT_EQ(pintor.GetBicho(), nullptr);
    EXPECT_TRUE(pintor.GetTriangulos().empty());
    guardia->m_bFantasma = 0;
    // A dead guard: the plain display lets go, the forced one keeps painting while he has a sight.
    pintor.SetObjeto(guardia);
    guardia->Flags(11) |= EST_MUERTO;
    ASSERT_FALSE(guardia->EstaVivo());
    pintor.Update(true);
    EXPECT_EQ(pintor.GetBicho(), guardia);
    pintor.Update(false);
    EXPECT_EQ(pintor.GetBicho(), nullptr);
    pintor.SetBicho(guardia);
    EXPECT_EQ(pintor.GetBicho(), nullptr) << "a dead guard's sight is not active";
    guardia->Flags(11) &= ~EST_MUERTO;
}

// A guard's torch: a light cone named after him, its lamp 40 above him, its end on his floor ahead within
// the swing; put out, it is gone from the world's list.
TEST_F(EntornoJugador, AGuardsTorchLightsTheFloorAheadOfHimAndGoesWhenPutOut) {
    CBicho* guardia = Bicho("CENTINELA");
    ASSERT_NE(guardia, nullptr);
    UpdateLinterna(guardia, true);
    CConoLuz* cono = FindConoLuz(*GetMundo(), "centinela");
    ASSERT_NE(cono, nullptr) << "found by name, case ignored";
    const float* p = guardia->GetPosicion();
    EXPECT_FLOAT_EQ(cono->GetInicio()[2], p[2] + 40.0f);
    EXPECT_FLOAT_EQ(cono->GetFin()[2], p[2]);
    const float dx = cono->GetFin()[0] - p[0], dy = cono->GetFin()[1] - p[1];
    // The beam tilts 24 to 36 degrees below level: its end lies 96 to 158 units ahead.
    EXPECT_GT(std::hypot(dx, dy), 90.0f);
    EXPECT_LT(std::hypot(dx, dy), 165.0f);
    const float rumbo = std::atan2(dy, dx) - float(int32_t(guardia->GetAngulo())) * 3.14159265f / 2147483648.0f;
    EXPECT_LT(std::fabs(std::remainder(rumbo, 2.0f * 3.14159265f)), 14.0f * 3.14159265f / 180.0f) << "within the swing";
    EXPECT_TRUE(cono->IsVisible());
    EXPECT_TRUE(IsPuntoIluminado(*GetMundo(), cono->GetEscenario(), cono->GetFin()));
    UpdateLinterna(guardia, false);
    EXPECT_EQ(FindConoLuz(*GetMundo(), "CENTINELA"), nullptr);
}
