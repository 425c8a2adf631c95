// The application as the sound managers see it: a unit may speak only with both the application and
// live input, and effect sounds play where the unit stands.
#include <gtest/gtest.h>

#include "Juego/Objetos/CBicho.h"
#include "Main/Aplicacion/CAplicacionSonido.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Entrada/CGestorEventosEntrada.h"

// The four rows cover every null and non-null pairing of the two globals, and only the row with
// both set expects true.
TEST(AplicacionSonido, SpeechNeedsTheApplicationAndLiveInput) {
    CGestorAplicacion app;
    CGestorEventosEntrada entrada;
    const CAplicacionSonido enlace;
    struct Caso {
        CGestorAplicacion* app;
        CGestorEventosEntrada* entrada;
        bool permitida;
    } casos[] = {{nullptr, nullptr, false},
                 {&app, nullptr, false},
                 {nullptr, &entrada, false},
                 {&app, &entrada, true}};
    // The globals change underneath the same const enlace, so a row passes only if IsVozPermitida
    // looks at them at call time.
    for (const Caso& c : casos) {
        g_pGestorAplicacion = c.app;
        g_pGestorEventosEntrada = c.entrada;
        EXPECT_EQ(c.permitida, enlace.IsVozPermitida()) << (c.app != nullptr) << (c.entrada != nullptr);
        EXPECT_FALSE(enlace.IsMedicionFotograma());
    }
    // app and entrada are locals, so the globals are cleared before they go out of scope and leave
    // dangling pointers to later tests.
    g_pGestorAplicacion = nullptr;
    g_pGestorEventosEntrada = nullptr;
}

TEST(AplicacionSonido, EffectsPlayWhereTheUnitStands) {
    CBicho bicho;
    const float pos[3] = {10, 20, 0};
    bicho.SetPosicionYSector(1, pos, nullptr);
    const CAplicacionSonido enlace;
    const float* p = nullptr;
    int32_t escenario = 7;
    ASSERT_TRUE(enlace.GetSitioBicho(&bicho, &p, &escenario));
    // This compares addresses, not coordinates: p must point at the unit's own position.
    EXPECT_EQ(bicho.GetPosicion(), p);
    EXPECT_EQ(bicho.GetEscenario(), escenario);
    EXPECT_FALSE(enlace.GetSitioBicho(nullptr, &p, &escenario));
}
