// The key configuration window's scroll bars and tooltips, on a layout of more groups than a page shows:
// the bars span what is hidden, follow the keys and the arrows, move the lists when dragged, and the
// entry under the mouse gives its tooltip to the window system while the mouse rests on it.
#include <gtest/gtest.h>

#include "../EngineGrafico/AyudaLibrerias.h"
#include "../utils/EntornoFicheros.h"
#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Menus/Ventanas/CDeslizador.h"
#include "Menus/Ventanas/CVentanaConfTeclado.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <string>

namespace {

constexpr int kGrupos = 14;

class ConfTeclado : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        // One 40 x 40 button picture; fourteen buttons, each its own action, group, letter and tooltip.
        std::vector<std::vector<uint8_t>> filas(40, grl::FilaPlana(std::vector<int>(40, 1)));
        Escribe("DATA/INTERFAZ/PRUEBA.GRL",
                grl::EscribeGRL({prueba::ImagenGRL("BOT", 2, 40, filas)}, {prueba::PaletaGRL()}, 101));
        std::string botones, grupos, mapeado;
        for (int i = 0; i < kGrupos; ++i) {
            const std::string n = std::to_string(i);
            botones += "( BOTON [ .ELEM PISTOLA .BMPS P .JVKEY \"ACCION_" + n + "\" .HTIP \"H" +
                       std::string(1, char('A' + i)) + "00\" .TURVANOS ( TODOS ) ] )\n";
            grupos += "( \"ACCION_" + n + "\" " + std::to_string(i + 1) + " )\n";
            mapeado += "( \"ACCION_" + n + "\" ( \"KEY_" + std::string(1, char('A' + i)) + "\" ) )\n";
        }
        Escribe("DATA/INTERFAZ/INTERFAZ.MSB", "[ .DUENOS ( ( ( BOTON [ .ELEM MAPA ] ) ) ( " + botones +
                                                  ") ) .BOTONES ( [ .INFOBOTON ( P ( ( BOT \"\" ) ) ) "
                                                  ".LIBRERIA \"PRUEBA.GRL\" ] ) ]");
        Escribe("DATA/INTERFAZ/GRUPOSACCIONES.MSB", "[ .GRUPOS_TECLAS_ACCIONES ( " + grupos + ") ]");
        Escribe("DATA/INTERFAZ/MAPEADOINPUT.MSB", "[ .MAPEADO_JVKEYS ( " + mapeado + ") ]");
        factoria.Init();
        g_pFactoriaGRL = &factoria;
        sistema.Init();
        ventana = new CVentanaConfTeclado;
        ASSERT_EQ(ventana->Init(nullptr, 0, u"", {0, 0, 800, 600}), 0);
        sistema.SetRaiz(ventana);
        ventana->OnAbrir();
        grupos_ = ventana->GetBarraGrupos();
        duenos = ventana->GetBarraDuenos();
        ASSERT_NE(grupos_, nullptr);
        ASSERT_NE(duenos, nullptr);
    }
    void TearDown() override {
        sistema.Free();
        g_pFactoriaGRL = nullptr;
        factoria.Free();
        EntornoFicheros::TearDown();
    }
    bool Evento(int32_t codigo, int32_t x, int32_t y = 0, int32_t rueda = 0) {
        CEventoEntrada e{};
        e.codigo = codigo;
        e.teclaX = x;
        e.repeticionY = y;
        e.rueda = rueda;
        return codigo == EV_TECLA_ABAJO ? sistema.OnTecla(0, e) : sistema.OnMouse(0, e);
    }
    CFactoriaGRL factoria;
    CSistemaVentanas sistema;
    CVentanaConfTeclado* ventana = nullptr;
    CDeslizadorVertical* grupos_ = nullptr;
    CDeslizadorVertical* duenos = nullptr;
};

} // namespace

TEST_F(ConfTeclado, TheBarsSpanTheHiddenRowsAndFollowTheKeysArrowsAndWheel) {
    ASSERT_EQ(int(ventana->GetFilas().size()), kGrupos);
    const int pagina = ventana->GetFilasPorPagina();
    ASSERT_LT(pagina, kGrupos) << "the layout must not fit on one page";
    EXPECT_EQ(grupos_->GetRect().x, 265);
    EXPECT_EQ(duenos->GetRect().x, 584);

    struct Caso {
        const char* que;
        int32_t codigo, x, y, rueda;
        int primera, barra; // expected first row and bar position after it (-1: the bar stays)
    } casos[] = {
        {"down", EV_TECLA_ABAJO, 40, 0, 0, 1, 1},
        {"down", EV_TECLA_ABAJO, 40, 0, 0, 2, 2},
        {"up", EV_TECLA_ABAJO, 38, 0, 0, 1, 1},
        {"page down: the bar stays", EV_TECLA_ABAJO, 34, 0, 0, kGrupos - pagina, -1},
        {"page up", EV_TECLA_ABAJO, 33, 0, 0, 0, -1},
        {"lower arrow: one row, not a bar's jump", EV_BOTON1_ABAJO, 280, 390, 0, 1, 1},
        {"upper arrow", EV_BOTON1_ABAJO, 280, 100, 0, 0, 0},
        {"wheel down over the list", EV_RUEDA, 100, 200, -120, 1, 1},
    };
    int barraAntes = grupos_->GetValor();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Evento(c.codigo, c.x, c.y, c.rueda);
        EXPECT_EQ(ventana->GetPrimeraFila(), c.primera);
        EXPECT_EQ(grupos_->GetValor(), c.barra < 0 ? barraAntes : c.barra);
        barraAntes = grupos_->GetValor();
    }
    // Past the end the list stops on its last page.
    for (int i = 0; i < kGrupos; ++i)
        Evento(EV_TECLA_ABAJO, 40);
    EXPECT_EQ(ventana->GetPrimeraFila(), kGrupos - pagina);
    EXPECT_EQ(grupos_->GetValor(), kGrupos - pagina);
}

TEST_F(ConfTeclado, MovingABarMovesItsList) {
    grupos_->SetValor(3);
    ventana->Notify(grupos_, CDeslizadorVertical::kCambio, 0);
    EXPECT_EQ(ventana->GetPrimeraFila(), 3);
    // Every entry belongs to seven unit kinds: the owner grid runs far below its window, and scrolls by
    // the wheel away from the list, through its bar.
    Evento(EV_RUEDA, 500, 200, -120);
    const int paso = ventana->GetDesplazamiento();
    ASSERT_GT(paso, 0);
    EXPECT_EQ(duenos->GetValor(), paso);
    duenos->SetValor(1);
    ventana->Notify(duenos, CDeslizadorVertical::kCambio, 0);
    EXPECT_EQ(ventana->GetDesplazamiento(), 1);
    // The grid's upper arrow moves it a cell back, clamped at the top.
    Evento(EV_BOTON1_ABAJO, 600, 95);
    EXPECT_EQ(ventana->GetDesplazamiento(), 0);
    EXPECT_EQ(duenos->GetValor(), 0);
}

TEST_F(ConfTeclado, TheEntryUnderTheMouseGivesItsTooltipWhileTheMouseRestsOnIt) {
    // 40-pixel pictures make rows 34 high from y 113, the first icon centred at x 32.
    Evento(EV_RATON_MOVER, 40, 113);
    ASSERT_EQ(ventana->GetCodigoAyuda(), PackCodigo("HA00"));
    ASSERT_NE(sistema.GetTextoAyuda(), nullptr);
    // Drawn (or not) once, then given again each frame while the mouse stays.
    for (int i = 0; i < 8; ++i) {
        sistema.Draw(nullptr);
        sistema.Update();
        EXPECT_NE(sistema.GetTextoAyuda(), nullptr) << i;
    }
    Evento(EV_RATON_MOVER, 40, 113 + 34);
    EXPECT_EQ(ventana->GetCodigoAyuda(), PackCodigo("HB00")) << "the second row";
    // Off every entry the window's tooltip goes.
    Evento(EV_RATON_MOVER, 700, 550);
    EXPECT_EQ(ventana->GetCodigoAyuda(), 0u);
    EXPECT_EQ(sistema.GetTextoAyuda(), nullptr);
}
