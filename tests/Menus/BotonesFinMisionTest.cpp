// The end-of-mission screen's buttons as the demo draws them: its menu set has the buttons' plates,
// highlights and flashes, and a disabled button's text in the menu font (a font of coloured glyphs,
// which keeps its colours whatever the text colour) is drawn dimmed, not as an enabled one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "tools/EscenarioDemo.h"
#include "utils/Ficheros/CGestorFicheros.h"

namespace {

class BotonesFinMision : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ficheros.Init((std::string(ZELMAR_DEMO_DIR) + "/").c_str()), 0);
        g_pGestorFicheros = &ficheros;
    }
    void TearDown() override {
        g_pGestorFicheros = nullptr;
        ficheros.Free();
    }
    CGestorFicheros ficheros;
};

TEST_F(BotonesFinMision, TheEndScreensMenuSetHasTheButtonPictures) {
    CLibreriaGrafica libreria;
    ASSERT_EQ(libreria.Load(GetLibreriaMenu(3)), 0) << GetLibreriaMenu(3);
    for (const char* nombre : {"M_FondoBoton_0", "M_IlumBoton_0", "M_SelectBoton_0"})
        EXPECT_NE(libreria.GetImagen(nombre), nullptr) << nombre;
}

TEST_F(BotonesFinMision, ADisabledButtonsTextIsDimmerThanAnEnabledOnes) {
    std::unique_ptr<CFuente> fuente(CFuente::Create("DATA\\FONTS\\Menu.fnc"));
    ASSERT_TRUE(fuente && fuente->IsCargada() && fuente->IsImagenes());
    CDispositivoEscenaDemo dispositivo(true, 240, 40);
    ASSERT_TRUE(dispositivo.IsCreado());
    CBufferMemoria16 buffer;
    ASSERT_EQ(buffer.Create(240, 40), 0);
    auto brillo = [&](bool activo) {
        CBotonImagen b;
        b.Init();
        b.m_fuente = fuente.get();
        b.SetTexto(u"SALIR");
        b.SetRect({0, 0, 225, 35});
        b.m_bActivo = activo;
        std::vector<uint16_t> px;
        DibujaFotogramaCon(240, 40, dispositivo.Get(), buffer, px, [&](CSuperficieDibujo* s) { b.Draw(s); });
        uint64_t suma = 0;
        for (uint16_t p : px)
            suma += (p >> 11) + (p >> 5 & 63) / 2 + (p & 31);
        return suma;
    };
    const uint64_t activo = brillo(true), inactivo = brillo(false);
    ASSERT_GT(activo, 0u);
    EXPECT_LT(double(inactivo), 0.7 * double(activo));
    EXPECT_GT(inactivo, 0u) << "the disabled text still shows";
}

} // namespace
