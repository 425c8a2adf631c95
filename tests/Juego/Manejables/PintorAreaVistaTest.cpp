// The sight display on the demo mission: it paints the guard's floor area in his band colours, 6 units
// above the floor of the outdoor scenario, and lets go of a guard who becomes a ghost or dies unless
// it is forced.
#include "EntornoJugador.h"

#include "Juego/Mundo/ConosMundo.h"
#include "Juego/Mundo/CPintorAreaVista.h"

TEST_F(EntornoJugador, TheSightDisplayPaintsALivingGuardAndLetsGoOfAGhostOrADeadOne) {
    CBicho* guardia = Bicho("CENTINELA");
    ASSERT_TRUE(guardia && guardia->GetVista());
    CConosMundo* conos = GetConosMundo();
    ASSERT_NE(conos, nullptr);
    CPintorAreaVista pintor;
    ASSERT_EQ(pintor.Init(), 0);
    pintor.SetBicho(guardia);
    ASSERT_EQ(pintor.GetBicho(), guardia);
    conos->triangulos.clear();
    pintor.Update(false);
    ASSERT_GT(pintor.GetTriangulosPintados(), 0) << "the guard sees floor";
    EXPECT_EQ(pintor.GetEscenarioPintado(), guardia->GetEscenario());
    ASSERT_EQ(conos->triangulos.size(), size_t(pintor.GetTriangulosPintados()));
    // Each triangle is a fan piece of one of the area's polygons, raised 6 above it (a 2D scenario).
    const CPoligonoVista* primero = nullptr;
    for (const CPoligonoVista& p : pintor.GetArea()->GetPoligonos())
        if (p.n > 2 && !primero) primero = &p;
    ASSERT_NE(primero, nullptr);
    EXPECT_FLOAT_EQ(conos->triangulos[0].v[0][2], primero->p[0][2] + 6.0f);
    EXPECT_FLOAT_EQ(conos->triangulos[0].v[1][0], primero->p[1][0]);
    uint32_t colores[3];
    CPintorAreaVista::GetColores(*GetMundo(), *guardia, guardia->GetEscenario(), colores);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(colores[i], GetMundo()->GetColorVista(i, guardia->GetEscenario())) << "a German's colours";
    guardia->Flags(3) |= 0x2u;
    CPintorAreaVista::GetColores(*GetMundo(), *guardia, guardia->GetEscenario(), colores);
    EXPECT_EQ(colores[0], 0xFF8C4646u) << "a suspicious one's";
    guardia->Flags(3) &= ~0x2u;

    // A ghost is let go of, forced or not.
    guardia->m_bFantasma = 1;
    pintor.Update(true);
    EXPECT_EQ(pintor.GetBicho(), nullptr);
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
    conos->triangulos.clear();
}
