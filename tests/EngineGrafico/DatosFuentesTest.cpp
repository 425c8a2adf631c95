// The demo's fonts, menu graphics and title-card pictures, as our tools wrote them at build time, read
// back by the game's own loaders.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "utils/Ficheros/CGestorFicheros.h"

// Points the global file manager at a local one rooted in the demo folder, since the font and
// library loaders take relative paths and no manager. Each font must then load and measure a
// sample text, two graphic libraries must hold the named pictures, and the global goes back at the
// end.
TEST(DatosFuentes, DemoFontsAndMenuLibrariesLoad) {
    CGestorFicheros gestor;
    ASSERT_EQ(gestor.Init((std::string(ZELMAR_DEMO_DIR) + "/").c_str()), 0);
    CGestorFicheros* anterior = g_pGestorFicheros;
    g_pGestorFicheros = &gestor;
    for (int i = 0; i < NUM_FUENTES; i++) {
        std::unique_ptr<CFuente> f(CFuente::Create(GetFicheroFuente(i, 0)));
        ASSERT_TRUE(f) << i;
        EXPECT_FALSE(f->IsVacia()) << GetFicheroFuente(i, 0);
        // A width above zero shows that the font yields measurable glyphs for this text, beyond
        // merely not being empty.
        EXPECT_GT(f->GetAnchoTexto(u"zelmar 3"), 0) << i;
    }
    CLibreriaGrafica menu, rotulo;
    ASSERT_EQ(menu.Load("DATA\\MENUS\\MenuGraficoPrincipal.GRL"), 0);
    for (const char* n :
         {"M_ZelmarIII", "M_FondoBoton_0", "M_FondoBoton_0_Mask", "M_IlumBoton_0", "M_SelectBoton_0"})
        EXPECT_NE(menu.GetImagen(n), nullptr) << n;
    ASSERT_EQ(rotulo.Load("DATA\\INTENDENCIA\\GeneralIntendenciaHard.GRL"), 0);
    for (const char* n : {"AI_Banda_Fondo", "AI_Banda_Fondo_Il", "AI_Fondo_Rojo"})
        EXPECT_NE(rotulo.GetImagen(n), nullptr) << n;
    // The manager is local to this test, so the global must let go of it before it is destroyed.
    g_pGestorFicheros = anterior;
}
