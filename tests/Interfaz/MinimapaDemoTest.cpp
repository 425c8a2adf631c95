// The demo's minimap in map mode: the page of the scenario the view shows, painted from above (the
// outdoor fields green, the cellar's floor brown), with the units over it, instead of a dark box.
#include "MisionVisor.h"

#include "Interfaz/ControlTerminal/CDescripcionInterfaz.h"
#include "Interfaz/ControlTerminal/CElementoTerminal.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"

namespace {

class MinimapaDemo : public MisionVisor {
protected:
    static CVentanaMinimapa* Busca(V_Ventana* v) {
        if (auto* m = dynamic_cast<CVentanaMinimapa*>(v)) return m;
        for (V_Ventana* h : v ? v->GetHijos() : std::vector<V_Ventana*>{})
            if (CVentanaMinimapa* m = Busca(h)) return m;
        return nullptr;
    }
    // Pixels of the minimap's first page rows (the window at the bottom right corner, 168 x 108, its page
    // 4 pixels in) that are mostly green, and mostly red-brown.
    void Cuenta(const std::vector<uint16_t>& f, size_t* verdes, size_t* pardos) const {
        *verdes = *pardos = 0;
        for (int32_t y = kAlto - 108 + 6; y < kAlto - 108 + 12; ++y)
            for (int32_t x = kAncho - 168 + 6; x < kAncho - 168 + 22; ++x) {
                const uint16_t c = f[size_t(y) * kAncho + x];
                const int32_t r = (c >> 11) * 2, g = (c >> 5) & 63;
                *verdes += g > r + 8;
                *pardos += r > g + 8;
            }
    }
};

TEST_F(MinimapaDemo, TheMapModeShowsThePageOfTheShownScenario) {
    ASSERT_TRUE(Carga());
    for (int i = 0; i < 3; ++i)
        mision.Tick(true);
    CVentanaMinimapa* minimapa = Busca(Ventanas() ? Ventanas()->GetRaiz() : nullptr);
    ASSERT_TRUE(minimapa && minimapa->GetElemento() && minimapa->GetElemento()->GetLayout());
    // The map button's click, as the terminal hands it to the interface.
    minimapa->GetElemento()->GetLayout()->OnClickItem(0, 74);
    for (int i = 0; i < 2; ++i)
        mision.Tick(true);
    CVentanaMinimapa::CPagina pagina;
    ASSERT_TRUE(minimapa->GetPagina(&pagina));
    EXPECT_EQ(pagina.rect.x, 4);
    EXPECT_EQ(pagina.rect.ancho, 160);
    EXPECT_FALSE(pagina.yArriba);
    size_t verdes = 0, pardos = 0;
    Cuenta(Fotograma(), &verdes, &pardos);
    // The outdoor page's top left corner is a field.
    EXPECT_GT(verdes, 60u) << "no outdoor page in the minimap";

    // The view in the cellar: its own page, its floor wooden.
    const int32_t interior = GetMundo()->GetNumEscenario("INTERIOR");
    ASSERT_GE(interior, 0);
    const float centro[3] = {150, 100, 0};
    ASSERT_TRUE(Vista()->SetEscenario(interior, centro, -1));
    mision.Tick(true);
    ASSERT_TRUE(minimapa->GetPagina(&pagina));
    EXPECT_EQ(pagina.rect.x, 29);
    EXPECT_TRUE(pagina.yArriba);
    const std::vector<uint16_t> dentro = Fotograma();
    size_t pardosDentro = 0;
    for (int32_t y = kAlto - 108 + 30; y < kAlto - 108 + 60; ++y)
        for (int32_t x = kAncho - 168 + 40; x < kAncho - 168 + 120; ++x) {
            const uint16_t c = dentro[size_t(y) * kAncho + x];
            pardosDentro += (c >> 11) * 2 > ((c >> 5) & 63) + 8;
        }
    EXPECT_GT(pardosDentro, 1000u) << "no cellar page in the minimap";
}

} // namespace
