// The mission's tips and tutorial windows: their files, the events that drive them, their scrolling and
// their saved forms (whole, re-written byte for byte, and every cut failing).
#include <gtest/gtest.h>

#include <functional>

#include "Interfaz/Ventanas/CVentanaTips.h"
#include "Interfaz/Ventanas/CVentanaTutorial.h"
#include "Interfaz/Ventanas/LineasTexto.h"
#include "Interfaz/Ventanas/V_Ventana.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mision/CMision.h"
#include "tests/utils/EntornoFicheros.h"
#include "tests/utils/FlujoVector.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Textos/CTablaTextos.h"
#include "utils/Textos/EscritorSTR.h"

namespace {

// Every character 10 pixels wide with its spacing: 40 to a 400-pixel line.
const AvanceCaracter kAvance = [](char16_t) { return 9; };

// Gives the tests a scratch file tree and a mission text table built in memory. The window files
// name their texts by key, and the line counts of those texts drive the scrolling checks.
class VentanasMision : public EntornoFicheros {
protected:
    // The escaped \n inside a text becomes a line break: DIEZ has ten lines and ONCE eleven, one
    // either side of the tips window's limit, while ORD1 (5) and ORD2 (7) make twelve lines of
    // orders together.
    void SetUp() override {
        EntornoFicheros::SetUp();
        const std::string fuente = "TIPA \"uno\"\nTIPB \"dos\"\nDIEZ \"a\\nb\\nc\\nd\\ne\\nf\\ng\\nh\\ni\\nj\"\n"
                                   "ONCE \"a\\nb\\nc\\nd\\ne\\nf\\ng\\nh\\ni\\nj\\nk\"\nORD1 \"a\\nb\\nc\\nd\\ne\"\n"
                                   "ORD2 \"f\\ng\\nh\\ni\\nj\\nk\\nl\"\n";
        const std::vector<uint8_t> str = CodificaSTR(fuente);
        ASSERT_EQ(textos.LoadMemoria(str.data(), str.size()), 0);
        // The windows look their texts up through this global, so it has to be set before a test
        // loads or shows one.
        g_pTablaTextosMision = &textos;
    }
    void TearDown() override {
        // The table is a member of the fixture and dies with it, so the global must not keep
        // pointing at it.
        g_pTablaTextosMision = nullptr;
        EntornoFicheros::TearDown();
    }
    // An event has no mouse fields of its own: teclaX carries x and repeticionY carries y, the
    // same fields that hold the key code and the repeat count of a key event.
    static CEventoEntrada Raton(int32_t codigo, int32_t x, int32_t y) {
        CEventoEntrada e;
        e.codigo = codigo;
        e.teclaX = x;
        e.repeticionY = y;
        return e;
    }
    CTablaTextos textos;
};

TEST(LineasTexto, BreaksAtLineEndsAndMovesTheCutWordWhole) {
    struct Caso {
        const char16_t* texto;
        int32_t lineas;
        // What is left of the text after skipping one line, which shows where the second line
        // starts.
        const char16_t* desdeSegunda;
    };
    // The empty text still counts as one line, and a lone \r breaks as \n does. In the third case
    // 30 + 1 + 12 characters need 430 pixels, so the whole word moves down. In the last, 39
    // letters stay on line one, since the fortieth would bring it to 400.
    const Caso casos[] = {
        {u"", 1, u""},
        {u"a\nb\rc", 3, u"b\rc"},
        // 30 characters, a blank, then a 12-letter word that crosses 400 pixels: it starts line two.
        {u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbb", 2, u"bbbbbbbbbbbb"},
        // A single word of 45 letters: cut before the letter that reaches the width.
        {u"ccccccccccccccccccccccccccccccccccccccccddddd", 2, u"cddddd"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CuentaLineas(c.texto, 400, kAvance), c.lineas);
        EXPECT_EQ(std::u16string(SaltaLineas(c.texto, 1, 400, kAvance)), c.desdeSegunda);
    }
    EXPECT_EQ(std::u16string(SaltaLineas(u"a\nb", 5, 400, kAvance)), u"") << "fewer lines: the text's end";
}

// Two tips share the event EVUN, so the order of the list decides which shows first, and the
// second needs another event after the first is closed.
TEST_F(VentanasMision, EachTipShowsOnceAtItsEventAndScrollsWhenItIsLong) {
    Escribe("DATA/MISIONES/DEMO/TIPS.TXT",
            "[ .WINDOW_CAPTION \"TICA\" .TIPS ( [ .EVENTO_ACTIVA \"EVUN\" .TIP \"TIPA\" ]\n"
            "  [ .EVENTO_ACTIVA \"EVUN\" .TIP \"TIPB\" ] [ .EVENTO_ACTIVA \"DIEZ\" .TIP \"DIEZ\" ]\n"
            "  [ .EVENTO_ACTIVA \"ONCE\" .TIP \"ONCE\" ] ) ]");
    CVentanaTips v;
    v.SetMetricas(kAvance, 13); // ten lines fit
    // The path is relative to DATA/MISIONES, and its backslash finds the file written above with
    // forward slashes.
    ASSERT_EQ(v.Init("DEMO\\TIPS.TXT"), 0);
    ASSERT_EQ(v.GetTips().size(), 4u);

    EXPECT_TRUE(v.OnEvento(CodigoEvento("EVUN")));
    EXPECT_EQ(v.GetTipActual(), 0);
    EXPECT_FALSE(v.OnEvento(CodigoEvento("EVUN"))) << "a tip on show keeps the others for later";
    // Refusing the event must not use the tip up: it stays unmarked, and so the same event can
    // show it further down.
    EXPECT_FALSE(v.GetTips()[1].mostrado);
    CEventoEntrada escape;
    escape.codigo = EV_TECLA_ABAJO;
    // 27 is the key code of Escape, which closes the tip.
    escape.teclaX = 27;
    EXPECT_TRUE(v.OnInput(escape));
    EXPECT_FALSE(v.IsVisible());
    EXPECT_TRUE(v.OnEvento(CodigoEvento("EVUN")));
    EXPECT_EQ(v.GetTipActual(), 1);
    EXPECT_TRUE(v.OnInput(Raton(EV_BOTON1_ARRIBA, 450, 390))) << "the close button";
    EXPECT_FALSE(v.IsVisible());
    // Nothing is on show now, but both EVUN tips are already marked as shown, so the event finds
    // none left.
    EXPECT_FALSE(v.OnEvento(CodigoEvento("EVUN")));

    EXPECT_TRUE(v.OnEvento(CodigoEvento("DIEZ")));
    // Exactly as many lines as fit: the limit itself does not scroll, one line more does.
    EXPECT_EQ(v.GetNumLineas(), 10);
    EXPECT_FALSE(v.IsScroll());
    // Hiding the window directly also frees it for the next tip, as closing it with the key or the
    // button does.
    v.SetVisible(false);
    EXPECT_TRUE(v.OnEvento(CodigoEvento("ONCE")));
    EXPECT_TRUE(v.IsScroll());
    EXPECT_EQ(v.GetPrimeraLinea(), 0);
    // The box's corner is (0, 0) until it is drawn.
    const CEventoEntrada abajo = Raton(EV_BOTON1_ARRIBA, 430, 140), arriba = Raton(EV_BOTON1_ARRIBA, 430, 30);
    // Arrows act on the button's release. With eleven lines and ten visible the first line can be
    // 0 or 1, so this click up at the top stays at 0 and the second click down below adds nothing.
    v.OnInput(arriba);
    EXPECT_EQ(v.GetPrimeraLinea(), 0);
    v.OnInput(abajo);
    v.OnInput(abajo);
    EXPECT_EQ(v.GetPrimeraLinea(), 1) << "the down arrow stops at the last line";
    v.OnInput(arriba);
    EXPECT_EQ(v.GetPrimeraLinea(), 0);
}

TEST_F(VentanasMision, TipsWithoutTheirFileOrListNeverShow) {
    Escribe("DATA/MISIONES/SIN.TXT", "[ .WINDOW_CAPTION \"TICA\" ]");
    // One file does not exist and the other has a caption but no .TIPS list. After the failed Init
    // the window must still take events and input, and answer false to both.
    for (const char* ruta : {"FALTA.TXT", "SIN.TXT"}) {
        CVentanaTips v;
        EXPECT_NE(v.Init(ruta), 0) << ruta;
        EXPECT_FALSE(v.OnEvento(0));
        CEventoEntrada e;
        EXPECT_FALSE(v.OnInput(e));
    }
}

TEST_F(VentanasMision, TheTipsSavedFormRoundTripsAndEveryCutFails) {
    Escribe("DATA/MISIONES/TIPS.TXT", "[ .WINDOW_CAPTION \"TICA\" .TIPS ( [ .EVENTO_ACTIVA \"EVUN\" .TIP \"TIPA\" ]\n"
                                      "  [ .EVENTO_ACTIVA \"ONCE\" .TIP \"ONCE\" ] ) ]");
    CVentanaTips v;
    v.SetMetricas(kAvance, 13);
    ASSERT_EQ(v.Init("TIPS.TXT"), 0);
    v.OnEvento(CodigoEvento("ONCE"));
    FlujoVector f;
    // A first argument of 1 writes the window and 0 reads it back.
    ASSERT_EQ(v.Serialize(1, &f), 0);
    ASSERT_EQ(f.datos.size(), 37u + 9 * 2) << "the record less its presence word";

    // The window is loaded without Init or metrics, so the tips and their flags can come only from
    // the stream.
    CVentanaTips leida;
    ASSERT_EQ(leida.Serialize(0, &f), 0);
    EXPECT_TRUE(leida.IsVisible());
    EXPECT_EQ(leida.GetTipActual(), -1) << "the tip on show is not saved";
    EXPECT_TRUE(leida.GetTips()[1].mostrado);
    // The shown flag came back with the tip, so a loaded game does not repeat a tip the player has
    // already had.
    EXPECT_FALSE(leida.OnEvento(CodigoEvento("ONCE")));
    FlujoVector otra;
    ASSERT_EQ(leida.Serialize(1, &otra), 0);
    EXPECT_EQ(otra.datos, f.datos);

    // The cuts run from the empty stream to one byte short of the whole 55. The full length is
    // left out because it loads.
    for (size_t corte = 0; corte < f.datos.size(); ++corte) {
        FlujoVector c;
        c.datos.assign(f.datos.begin(), f.datos.begin() + long(corte));
        EXPECT_NE(CVentanaTips().Serialize(0, &c), 0) << corte;
    }
    struct Malo {
        size_t offset;
        uint8_t valor;
    };
    // Offsets in the record less its presence word: initialised, tip count, the box corner off any
    // screen (its clicks would overflow), shown, a tip's flag.
    for (const Malo m : {Malo{0, 2}, Malo{7, 0x80}, Malo{15, 0x7F}, Malo{19, 0x80}, Malo{32, 3}, Malo{45, 2}}) {
        FlujoVector c;
        // Each damaged copy starts from the good bytes and differs in one, so the refusal can be
        // put down to that byte.
        c.datos = f.datos;
        c.datos[m.offset] = m.valor;
        EXPECT_NE(CVentanaTips().Serialize(0, &c), 0) << m.offset;
    }
}

// Loads a four-step tutorial. Step 0 has no timer and waits for PAS0, step 1 lasts 50 frames, step
// 2 lasts 3 after its spoken order, and step 3 again waits for its event.
class TutorialMision : public VentanasMision {
protected:
    void SetUp() override {
        // The base goes first: it prepares the file tree that Escribe writes to and the texts the
        // steps name.
        VentanasMision::SetUp();
        Escribe("DATA/MISIONES/TUTO.TXT",
                "[ .COORDENADA_X 10 .COORDENADA_Y 20 .CABECERA_VENTANA \"TIPA\" .CABECERA_ORDENES \"TIPB\"\n"
                "  .RECT_ZONA_ORDENES [ .X 20 .Y 50 .ANCHO 230 .ALTO 72 ]\n"
                "  .TEXTOS ( [ .EVENTO_CUMPLE \"PAS0\" .ORDENES ( [ .TEXT \"ORD1\" .WAV \"ORDEN.WAV\" ] [ .TEXT \"ORD2\" ] )\n"
                "              .CONSEJOS ( \"TIPA\" ) ]\n"
                "            [ .EVENTO_CUMPLE \"PAS1\" .ESPERA_TIEMPO 50 ]\n"
                "            [ .EVENTO_CUMPLE \"PAS2\" .ESPERA_TIEMPO 3 .ESPERA_WAV 1 .ORDENES ( [ .TEXT \"TIPB\" .WAV \"DOS.WAV\" ] ) ]\n"
                "            [ .EVENTO_CUMPLE \"PAS3\" .ORDENES ( [ .TEXT \"TIPA\" ] ) ] ) ]");
        t.SetMetricas(kAvance, 8); // 72 / 9: eight order lines fit
        ASSERT_EQ(t.Init("TUTO.TXT"), 0);
    }
    CVentanaTutorial t;
};

TEST_F(TutorialMision, AnEventCompletesItsStepAndTheTimedOnesBeforeItButNoFurther) {
    ASSERT_EQ(t.GetPasos().size(), 4u);
    EXPECT_EQ(t.GetPasoActual(), 0);
    // The event completes step 3 and then walks back over steps 2 and 1, which have timers. Step 0
    // has none, so it stays open and remains the current one.
    t.OnEvento(CodigoEvento("PAS3"));
    EXPECT_TRUE(t.GetPasos()[3].completado);
    EXPECT_TRUE(t.GetPasos()[2].completado);
    EXPECT_TRUE(t.GetPasos()[1].completado);
    EXPECT_FALSE(t.GetPasos()[0].completado) << "the walk stops at a step without a timer";
    EXPECT_EQ(t.GetPasoActual(), 0);
    t.OnEvento(CodigoEvento("PAS0"));
    // With step 0 done all four are complete, and -1 stands for no current step.
    EXPECT_EQ(t.GetPasoActual(), -1);
}

TEST_F(TutorialMision, ATimedStepCompletesByItselfAndWaitsForItsSpokenOrder) {
    t.OnEvento(CodigoEvento("PAS0"));
    ASSERT_EQ(t.GetPasoActual(), 1);
    // Step 1 waits 50 frames: after 49 it is still current, and the next update completes it.
    for (int i = 0; i < 49; ++i)
        t.Update();
    EXPECT_EQ(t.GetPasoActual(), 1);
    t.Update();
    ASSERT_EQ(t.GetPasoActual(), 2) << "50 frames after it became current";
    // Static, so that the lambda can read it without a capture and the test can change the answer
    // later.
    static bool sonando = true;
    t.SetSonando([](uint32_t) { return sonando; });
    t.UpdateSonido();
    // Ten updates are well past the step's wait of 3, so only the sound still playing can be
    // holding it.
    for (int i = 0; i < 10; ++i)
        t.Update();
    EXPECT_EQ(t.GetPasoActual(), 2) << "the wait counts only once its order has been said";
    sonando = false;
    for (int i = 0; i < 3; ++i)
        t.Update();
    EXPECT_EQ(t.GetPasoActual(), 3);
}

TEST_F(TutorialMision, LongOrdersBlinkTheirArrowAndScrollToTheLastLine) {
    // Twelve lines of orders, eight visible.
    EXPECT_EQ(t.GetLineasOrdenes(), 12);
    EXPECT_EQ(t.GetLineasVisibles(), 8);
    EXPECT_TRUE(t.IsMasTexto());
    // The text runs from the first visible line to the end of the orders, not just over the eight
    // lines that fit, and each order is closed with a line break.
    EXPECT_EQ(t.GetTextoOrdenes(), u"a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\n");
    // Down arrow at (x + 258.., y + 184..): press, move off, release elsewhere: nothing scrolls.
    EXPECT_TRUE(t.OnMouse(Raton(EV_BOTON1_ABAJO, 270, 210)));
    EXPECT_TRUE(t.IsFlechaAbajo());
    EXPECT_TRUE(t.OnMouse(Raton(EV_RATON_MOVER, 100, 100)));
    EXPECT_FALSE(t.IsFlechaAbajo());
    EXPECT_FALSE(t.OnMouse(Raton(EV_BOTON1_ARRIBA, 100, 100)));
    EXPECT_EQ(t.GetPrimeraLinea(), 0);
    // The first line can go no further than 12 - 8 = 4, so the last two of the six clicks change
    // nothing. A release on the arrow scrolls even without a press before it.
    for (int i = 0; i < 6; ++i)
        t.OnMouse(Raton(EV_BOTON1_ARRIBA, 270, 210));
    EXPECT_EQ(t.GetPrimeraLinea(), 4) << "stops where the last line shows";
    EXPECT_EQ(t.GetTextoOrdenes(), u"e\nf\ng\nh\ni\nj\nk\nl\n") << "the first order from its fifth line";
    EXPECT_FALSE(t.IsMasTexto());
    t.OnMouse(Raton(EV_BOTON1_ARRIBA, 270, 60));
    EXPECT_EQ(t.GetPrimeraLinea(), 3);
}

// Any event brings the orders back to their first line and starts the arrow blinking again: one the
// panel hears, and one that passed it by, counted, which it catches up with when next read.
TEST_F(TutorialMision, AnEventOfAnyCodeBringsTheOrdersBackToTheirFirstLine) {
    // NADA is no step's event, and the second action never calls the panel: it only raises the
    // mission's count of passed events.
    const std::function<void()> eventos[] = {[&] { t.OnEvento(CodigoEvento("NADA")); },
                                             [] { ++EventosMisionPasados(); }};
    for (const auto& evento : eventos) {
        for (int i = 0; i < 2; ++i)
            t.OnMouse(Raton(EV_BOTON1_ARRIBA, 270, 210));
        ASSERT_EQ(t.GetPrimeraLinea(), 2);
        evento();
        // After the raised count no call has told the panel anything yet, so this read itself has
        // to notice the event and reset the scroll.
        EXPECT_EQ(t.GetPrimeraLinea(), 0);
        EXPECT_TRUE(t.IsMasTexto());
        EXPECT_TRUE(t.IsParpadeo());
        // The step has not changed, so the return to the first line comes from the event and not
        // from new orders.
        EXPECT_EQ(t.GetPasoActual(), 0);
    }
}

TEST_F(TutorialMision, ThePanelHangsFromTheRootWhileShownAndItsSavedFormRoundTrips) {
    V_Ventana raiz;
    const CRectangulo r{0, 0, 800, 600};
    raiz.Create(0, nullptr, &r);
    t.SetVisible(true, &raiz);
    EXPECT_TRUE(t.IsAdjunta());
    EXPECT_EQ(t.GetVentana()->GetPadre(), &raiz);
    t.SetVisible(false, &raiz);
    EXPECT_FALSE(t.IsAdjunta());
    EXPECT_TRUE(raiz.GetHijos().empty());

    // PAS1 completes step 1 alone, as step 0 before it has no timer. The saved steps then hold
    // both values of the flag.
    t.OnEvento(CodigoEvento("PAS1"));
    FlujoVector f;
    // The expected size adds up to 112 + 116 + 80 + 8 + 40 + 40 = 396 bytes.
    ASSERT_EQ(t.Serialize(1, &f), 0);
    // Head, steps: 4 x (21 + 4 + 4) bytes, the first step's two orders and its advice, one order each of
    // the third and the last.
    ASSERT_EQ(f.datos.size(), 112u + 4 * 29 + 2 * 40 + 8 + 40 + 40);
    CVentanaTutorial leida;
    leida.SetMetricas(kAvance, 8); // the visible lines are measured again with the running font
    ASSERT_EQ(leida.Serialize(0, &f), 0);
    // Loading makes the panel's window but hangs it from no parent; showing it with a root does
    // that.
    EXPECT_FALSE(leida.IsAdjunta());
    ASSERT_NE(leida.GetVentana(), nullptr);
    EXPECT_TRUE(leida.GetPasos()[1].completado);
    EXPECT_STREQ(leida.GetPasos()[0].ordenes[0].wav, "ORDEN.WAV");
    FlujoVector otra;
    ASSERT_EQ(leida.Serialize(1, &otra), 0);
    EXPECT_EQ(otra.datos, f.datos);

    for (size_t corte = 0; corte < f.datos.size(); ++corte) {
        FlujoVector c;
        c.datos.assign(f.datos.begin(), f.datos.begin() + long(corte));
        EXPECT_NE(CVentanaTutorial().Serialize(0, &c), 0) << corte;
    }
    // A flag that is no bool, the panel's corner and its orders box's width off any screen, a step count
    // beyond its bound, a step's order count beyond its bound.
    for (const size_t offset : {size_t(0), size_t(19), size_t(39), size_t(75), size_t(123)}) {
        FlujoVector c;
        c.datos = f.datos;
        c.datos[offset] = 0x7F;
        EXPECT_NE(CVentanaTutorial().Serialize(0, &c), 0) << offset;
    }
    raiz.Destroy();
}

TEST_F(TutorialMision, WithoutASoundFileThePanelHasNoWindowAndShowsNothing) {
    // Each of these two files has a valid step and one bad value, a corner far off the screen or a
    // negative width, so that value alone must make Init fail.
    Escribe("DATA/MISIONES/LEJOS.TXT", "[ .COORDENADA_X 100000 .TEXTOS ( [ .EVENTO_CUMPLE \"PAS0\" ] ) ]");
    Escribe("DATA/MISIONES/CAJA.TXT", "[ .RECT_ZONA_ORDENES [ .X 20 .Y 50 .ANCHO -1 .ALTO 72 ]\n"
                                      "  .TEXTOS ( [ .EVENTO_CUMPLE \"PAS0\" ] ) ]");
    for (const char* fichero : {"FALTA.TXT", "LEJOS.TXT", "CAJA.TXT"}) {
        CVentanaTutorial nada;
        EXPECT_EQ(nada.Init(fichero), 1) << fichero;
        V_Ventana raiz;
        const CRectangulo r{0, 0, 800, 600};
        raiz.Create(0, nullptr, &r);
        // Asking a panel that failed to load to show itself must leave the root without children.
        nada.SetVisible(true, &raiz);
        EXPECT_TRUE(raiz.GetHijos().empty()) << fichero;
        EXPECT_EQ(nada.GetPasoActual(), -1) << fichero;
    }
}

} // namespace
