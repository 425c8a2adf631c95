// The terminal: the layout file's reader and checks, the elements' states and clicks, the widgets'
// levels, counters and minimap projection, and the demo mission's terminal in play.
#include "Interfaz/ControlTerminal/CDescripcionInterfaz.h"
#include "Interfaz/ControlTerminal/CElementoTerminal.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"
#include "Interfaz/Mando/ItemsInterfaz.h"

#include "MisionVisor.h"

#include <fstream>

namespace {

class TerminalDemo : public MisionVisor {
protected:
    // The layout, found through a widget of the mission's root window.
    CDescripcionInterfaz* Terminal() const {
        V_Ventana* raiz = Ventanas() ? Ventanas()->GetRaiz() : nullptr;
        for (V_Ventana* v : raiz ? raiz->GetHijos() : std::vector<V_Ventana*>{})
            if (auto* w = dynamic_cast<CVentanaTerminal*>(v); w && w->GetElemento()) return w->GetElemento()->GetLayout();
        return nullptr;
    }
};

TEST_F(TerminalDemo, LaMisionDeLaDemoMuestraSuTerminal) {
    ASSERT_TRUE(Carga());
    for (int i = 0; i < 3; ++i)
        mision.Tick(true);
    CDescripcionInterfaz* t = Terminal();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsCargada());
    CElementoTerminal* cara = t->FindElemento(0, FindItemInterfaz("CARATURVANO"));
    ASSERT_NE(cara, nullptr);
    EXPECT_TRUE(cara->IsMostrado());
    EXPECT_NE(cara->GetVentana()->GetPadre(), nullptr);
    const CRectangulo r = cara->GetVentana()->GetRect();
    const std::vector<uint16_t>& px = Fotograma();
    EXPECT_NE(px[size_t(r.y + r.alto - 3) * kAncho + size_t(r.x + 3)], 0);
}

} // namespace

namespace {

// The command interface as the layout sees it: the clicks it gets.
struct ReceptorPrueba : IReceptorTerminal {
    std::vector<std::pair<int32_t, int32_t>> clics;
    void OnClickItem(int32_t dueno, int32_t item) override { clics.emplace_back(dueno, item); }
    void OnClickDerechoItem(int32_t, int32_t) override {}
    bool IsAccionEnEvento(const CEventoEntrada&, int32_t) const override { return false; }
};

std::string Layout(const std::string& general, const std::string& mochila = "") {
    return "[ .DUENOS ( ( " + general + " ) ( " + mochila +
           " ) ) .TAMELEM [ .BOTON [ .SIZE ( 36 36 ) ] ] .POSELEM [ .P1 [ .COORDS ( 10 \"-SIZEY\" ) ] ]"
           " .LAYOUT [ .BOT [ .TAM BOTON .POS P1 ] ]"
           " .BOTONES ( [ .INFOBOTON ( PISTOLA ( ( A \"\" B \"\" ) ( C \"\" D \"\" ) ) ) ] ) ]";
}

TEST(TerminalLayout, LeeLasEntradasDeTodosLosTipos) {
    ReceptorPrueba r;
    CDescripcionInterfaz t;
    const std::string texto = Layout(
        "( MINIMAPA [ .ELEM MINIMAPA .COORDS ( \"-SIZEX\" \"-SIZEY\" ) .SIZE ( 160 100 ) .EMPIEZADISPONIBLE 1 ] )"
        "( CONTADOR [ .ELEM CONTADOR .COORDS ( 0 0 ) ] )"
        "( CARA [ .ELEM CARATURVANO .COORDS ( 8 -64 ) .EMPIEZADISPONIBLE 1 .GRUPO GRUPO_CARAS ] )"
        "( BOTON [ .ELEM MAPA .BMPS PISTOLA .LAYOUT BOT .EMPIEZADISPONIBLE 1 ] )");
    ASSERT_EQ(t.Load(&r, texto.c_str()), 0) << t.GetError();
    EXPECT_EQ(t.GetElementos(0).size(), 2u);
}

} // namespace
