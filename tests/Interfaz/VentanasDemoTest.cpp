// The demo mission's tips window and orders panel in play: the spy's tip holds the mission until it is
// closed, the orders panel shows with the terminal, and both come back
// from the interface's saved record.
#include "InterfazDemo.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/Ventanas/CManualJuego.h"
#include "Interfaz/Ventanas/CVentanaTips.h"
#include "Interfaz/Ventanas/CVentanaTutorial.h"
#include "Interfaz/Ventanas/V_Ventana.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Contratos/SistemaVentanas.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "tests/Juego/FlujoPrueba.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace prueba {
namespace {

TEST_F(InterfazDemo, TheSpysTipHoldsTheMissionUntilClosedAndTheOrdersPanelShowsWithTheTerminal) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CVentanaTutorial* panel = interfaz->GetVentanaTutorial();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(interfaz->GetVentanaTips(), nullptr);
    // The objectives key opens it with the terminal (hung from the mission's root where the mission has
    // a window system).
    EXPECT_FALSE(panel->IsVisible());
    Accion(ACCION_OBJETIVOS);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->GetPasoActual(), 0);

    GetMundo()->GetScript()->SendEvento(CodigoEvento("CNSJ"));
    ASSERT_TRUE(interfaz->IsVentanaConsejosAbierta());
    EXPECT_TRUE(TrazaContiene("Tips: se muestra el consejo TESP"));
    const int32_t ticks = mision.GetTicks();
    mision.Tick(true);
    EXPECT_EQ(mision.GetTicks(), ticks) << "the world waits while the tip shows";
    CEventoEntrada escape;
    escape.codigo = EV_TECLA_ABAJO;
    escape.teclaX = 27;
    EXPECT_TRUE(mision.OnInput(escape));
    EXPECT_FALSE(interfaz->IsVentanaConsejosAbierta());
    mision.Tick(true);
    EXPECT_EQ(mision.GetTicks(), ticks + 1);

    CFlujoPrueba flujo;
    ASSERT_EQ(interfaz->Serialize(1, &flujo), 0);
    GetMundo()->GetScript()->SendEvento(CodigoEvento("SALI"));
    EXPECT_EQ(panel->GetPasoActual(), -1);
    ASSERT_EQ(interfaz->Serialize(0, &flujo), 0);
    panel = interfaz->GetVentanaTutorial();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPasoActual(), 0) << "the saved panel's step comes back";
    EXPECT_TRUE(interfaz->GetVentanaTips()->GetTips()[0].mostrado);
    GetMundo()->GetScript()->SendEvento(CodigoEvento("CNSJ"));
    EXPECT_FALSE(interfaz->IsVentanaConsejosAbierta()) << "a tip shows once a mission, saved games included";
    mision.Tick(true);
    EXPECT_TRUE(panel->IsVisible());
}

// The objectives key (O) opens and closes the demo's orders panel, each time with a trace line; the
// map key (M) is the terminal's map button's and enters and leaves the map mode as the button does.
TEST_F(InterfazDemo, TheObjectivesAndMapKeysWorkAsTheirButtons) {
    acciones.nombres = {{"MAPA", 33}};
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CVentanaTutorial* panel = interfaz->GetVentanaTutorial();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(Accion(ACCION_OBJETIVOS));
    EXPECT_TRUE(TrazaContiene("Interfaz: ventana de objetivos abierta"));
    mision.Tick(true);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(Accion(ACCION_OBJETIVOS));
    EXPECT_TRUE(TrazaContiene("Interfaz: ventana de objetivos cerrada"));
    mision.Tick(true);
    EXPECT_FALSE(panel->IsVisible());

    ASSERT_EQ(interfaz->GetModo(), MODO_NORMAL);
    EXPECT_TRUE(Accion(33));
    EXPECT_EQ(interfaz->GetModo(), MODO_MAPA);
    EXPECT_TRUE(Accion(33));
    EXPECT_EQ(interfaz->GetModo(), MODO_NORMAL);
}

// The demo's pictures in RGB565 (tools/pinta_ventanas.py): the outline, the close button's plate, an
// arrow's place unlit and lit.
constexpr uint16_t Rgb565(int r, int g, int b) {
    return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}
constexpr uint16_t kContorno = Rgb565(16, 16, 12), kPlaca = Rgb565(84, 96, 70), kApagada = Rgb565(110, 104, 88),
                   kEncendida = Rgb565(231, 231, 206);

TEST_F(InterfazDemo, TheTipAndTheOrdersPanelDrawTheirPicturesAndHoldTheTipsOnlyWhileItShows) {
    CFactoriaGRL factoria;
    ASSERT_EQ(factoria.Init(), 0);
    g_pFactoriaGRL = &factoria;
    CBufferMemoria16 pantalla;
    ASSERT_EQ(pantalla.Create(800, 600), 0);
    CSuperficieDibujo s;
    s.SetBuffer(&pantalla);
    // The software path draws into the buffer; the device path would need a device.
    const bool dispositivo = CSuperficieDibujo::IsAceleracion2D();
    CSuperficieDibujo::SetAceleracion2D(false);
    const auto pixel = [&](int32_t x, int32_t y) {
        CDescriptorBuffer* d = nullptr;
        if (pantalla.Lock(&d) != 0 || !d) return uint16_t(0);
        const uint16_t v = reinterpret_cast<const uint16_t*>(d->bits + size_t(y) * size_t(d->pitch))[x];
        pantalla.Unlock(&d);
        return v;
    };
    {
        ASSERT_TRUE(Carga());
        CVentanaTips* tips = interfaz->GetVentanaTips();
        CVentanaTutorial* panel = interfaz->GetVentanaTutorial();
        ASSERT_NE(tips, nullptr);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(tips->IsLibreriaTomada());
        EXPECT_TRUE(panel->IsLibreriaTomada());

        // The panel at the demo's (500, 40); the down arrow lights while pressed.
        panel->Draw(&s);
        EXPECT_EQ(pixel(500, 40), kContorno);
        const int32_t flechaX = 500 + 258 + 8, flechaY = 40 + 184 + 12;
        EXPECT_EQ(pixel(flechaX, flechaY), kApagada);
        CEventoEntrada clic;
        clic.codigo = EV_BOTON1_ABAJO;
        clic.teclaX = flechaX;
        clic.repeticionY = flechaY;
        EXPECT_TRUE(panel->OnMouse(clic));
        panel->Draw(&s);
        EXPECT_EQ(pixel(flechaX, flechaY), kEncendida);

        // The tip's box, 429 x 206, centred; its close button's plate under (400, 383).
        GetMundo()->GetScript()->SendEvento(CodigoEvento("CNSJ"));
        ASSERT_TRUE(tips->IsVisible());
        EXPECT_TRUE(tips->IsLibreriaTomada());
        tips->Draw(&s);
        EXPECT_EQ(pixel(400 - 214, 300 - 103), kContorno);
        EXPECT_EQ(pixel(400 + 4, 383 + 4), kPlaca);
        CEventoEntrada escape;
        escape.codigo = EV_TECLA_ABAJO;
        escape.teclaX = 27;
        EXPECT_TRUE(mision.OnInput(escape));
        EXPECT_FALSE(tips->IsLibreriaTomada()) << "the tips' pictures are held only while shown";
        mision.Free();
    }
    EXPECT_EQ(factoria.GetNumLibrerias(), 0u) << "every library the windows took is given back";
    g_pFactoriaGRL = nullptr;
    CSuperficieDibujo::SetAceleracion2D(dispositivo);
}

// The script hands each code to the stages that wait for it (the interface's button, the world's
// bombardment, the tips window) and lets an event nobody but the rules waits for pass them by, counted
// for the panels that answer every event.
// The in-game manual draws its background, buttons and thumbs from the demo's library, and its list
// thumb scrolls a list longer than its rows: dragged to the track's top, middle and bottom, the first
// topic shown follows, to the last page at the bottom; the demo's own short list does not move.
TEST_F(InterfazDemo, TheManualsListThumbScrollsALongListAndItsPicturesComeFromItsLibrary) {
    CFactoriaGRL factoria;
    ASSERT_EQ(factoria.Init(), 0);
    g_pFactoriaGRL = &factoria;
    CBufferMemoria16 pantalla;
    ASSERT_EQ(pantalla.Create(800, 600), 0);
    CSuperficieDibujo s;
    s.SetBuffer(&pantalla);
    const bool dispositivo = CSuperficieDibujo::IsAceleracion2D();
    CSuperficieDibujo::SetAceleracion2D(false);
    const auto pixel = [&](int32_t x, int32_t y) {
        CDescriptorBuffer* d = nullptr;
        if (pantalla.Lock(&d) != 0 || !d) return uint16_t(0);
        const uint16_t v = reinterpret_cast<const uint16_t*>(d->bits + size_t(y) * size_t(d->pitch))[x];
        pantalla.Unlock(&d);
        return v;
    };
    const auto evento = [](int32_t codigo, int32_t x, int32_t y) {
        CEventoEntrada e;
        e.codigo = codigo;
        e.teclaX = x;
        e.repeticionY = y;
        return e;
    };
    {
        CManualJuego demo;
        ASSERT_EQ(demo.Init(), 0);
        demo.Open(800, 600);
        EXPECT_TRUE(demo.IsLibreriaTomada());
        demo.Draw(&s);
        EXPECT_EQ(pixel(400 - 255, 300 - 220), kContorno) << "the background's top picture";
        EXPECT_EQ(pixel(400 - 96, 300 - 172), kContorno) << "the list's thumb";
        const CRectangulo pulgar = demo.GetPulgarLista();
        demo.OnInput(evento(EV_BOTON1_ABAJO, pulgar.x + 8, pulgar.y + 17));
        EXPECT_TRUE(demo.IsArrastrando());
        demo.OnInput(evento(EV_RATON_MOVER, pulgar.x + 8, 500));
        EXPECT_EQ(demo.GetPrimero(), 0) << "the demo's topics fit: nothing scrolls";
        demo.OnInput(evento(EV_BOTON1_ARRIBA, pulgar.x + 8, 500));
        EXPECT_FALSE(demo.IsArrastrando());
        demo.Close();
        EXPECT_FALSE(demo.IsLibreriaTomada());
    }
    std::string temas = "(";
    for (int i = 0; i < 60; ++i)
        temas += " [ .ID \"T" + std::to_string(i) + "\" .TITULO \"TMOV\" .TEXTO \"XMOV\" ]";
    Escribe("DATA/INTERFAZ/manualz3.man", temas + " )");
    CManualJuego manual;
    ASSERT_EQ(manual.Init(), 0);
    manual.Open(800, 600);
    ASSERT_EQ(manual.GetNumTemas(), 60);
    const int32_t visibles = manual.GetLineasVisibles();
    ASSERT_LT(visibles, 60);
    const struct {
        int32_t y, primero, pulgarY;
    } casos[] = {{467 + 20, 60 - visibles, 300 + 322 - 172},
                 {145 + 161, int32_t(161.0f / 322.0f * float(60 - visibles)), 300 + 161 - 172},
                 {100, 0, 300 - 172}};
    const int32_t x = manual.GetPulgarLista().x + 8;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.y);
        const CRectangulo pulgar = manual.GetPulgarLista();
        manual.OnInput(evento(EV_BOTON1_ABAJO, x, pulgar.y + 17));
        ASSERT_TRUE(manual.IsArrastrando());
        manual.OnInput(evento(EV_RATON_MOVER, x, c.y));
        EXPECT_EQ(manual.GetPrimero(), c.primero);
        EXPECT_EQ(manual.GetPulgarLista().y, c.pulgarY);
        manual.OnInput(evento(EV_BOTON1_ARRIBA, x, c.y));
        EXPECT_FALSE(manual.IsArrastrando());
    }
    // A press beside the thumb drags nothing.
    manual.OnInput(evento(EV_BOTON1_ABAJO, x + 40, manual.GetPulgarLista().y + 17));
    EXPECT_FALSE(manual.IsArrastrando());
    manual.Close();
    manual.Free();
    EXPECT_EQ(factoria.GetNumLibrerias(), 0u);
    g_pFactoriaGRL = nullptr;
    CSuperficieDibujo::SetAceleracion2D(dispositivo);
}

// The manual's rows, text box and the topic under the pointer: the Unicode font sets lay the list out
// lower and narrower and the text a row shorter; a new display size moves the whole manual, what
// takes the clicks with it, to its new centre.
TEST_F(InterfazDemo, TheManualLaysItsPanesOutByTheFontSetAndFollowsTheDisplaysSize) {
    CFactoriaGRL factoria;
    ASSERT_EQ(factoria.Init(), 0);
    g_pFactoriaGRL = &factoria;
    std::string temas = "(";
    for (int i = 0; i < 60; ++i)
        temas += " [ .ID \"T" + std::to_string(i) + "\" .TITULO \"TMOV\" .TEXTO \"XMOV\" ]";
    Escribe("DATA/INTERFAZ/manualz3.man", temas + " )");
    const int32_t antes = CFuente::GetJuegoFuentes();
    const struct {
        int32_t juego;
        bool unicode;
    } casos[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.juego);
        CFuente::SetJuegoFuentes(c.juego);
        CManualJuego manual;
        ASSERT_EQ(manual.Init(), 0);
        manual.Open(800, 600);
        const CRectangulo fila0 = manual.GetFilaLista(0), fila1 = manual.GetFilaLista(1);
        const int32_t paso = fila1.y - fila0.y, h = paso - 1;
        ASSERT_GT(h, 0);
        EXPECT_EQ(fila0.alto, paso);
        const int32_t a = c.unicode ? h : 0;
        EXPECT_EQ(manual.GetLineasVisibles(), (365 - a) / paso);
        EXPECT_EQ(fila0.x, c.unicode ? 400 - 246 : 400 - 245);
        EXPECT_EQ(fila0.y, c.unicode ? 300 - 173 + 30 : 300 - 173);
        EXPECT_EQ(fila0.ancho, c.unicode ? 128 : 145);
        const CRectangulo texto = manual.GetCajaTexto();
        EXPECT_EQ(texto.x, 400 - 77);
        EXPECT_EQ(texto.y, c.unicode ? 300 - 147 : 300 - 173);
        EXPECT_EQ(texto.ancho, 290);
        EXPECT_EQ(texto.alto, 365 - a);
        // The topic under the pointer, read against the set's own list.
        const int32_t arriba = c.unicode ? 300 - 143 : 300 - 173, y = arriba + 2 * paso + 1 - (c.unicode ? h : 0);
        EXPECT_EQ(manual.TemaEnPunto(400 - 200, y), 2);
        EXPECT_EQ(manual.TemaEnPunto(400 - 110, y), c.unicode ? -1 : 2) << "past the narrower list";
        EXPECT_EQ(manual.TemaEnPunto(400 - 245, y), c.unicode ? 2 : -1) << "on the list's left edge";
        manual.SetTamano(1024, 768);
        EXPECT_EQ(manual.GetBotonSalir().x, 512 + 24);
        EXPECT_EQ(manual.GetBotonSalir().y, 384 + 180);
        EXPECT_EQ(manual.GetBotonAnterior().x, 512 - 83);
        EXPECT_EQ(manual.GetPulgarLista().x, 512 - 96);
        EXPECT_EQ(manual.GetPulgarTexto().y, 384 - 172);
        EXPECT_EQ(manual.GetFilaLista(0).x, c.unicode ? 512 - 246 : 512 - 245);
        EXPECT_EQ(manual.TemaEnPunto(512 - 200, y + 84), 2);
        manual.Close();
        manual.Free();
    }
    CFuente::SetJuegoFuentes(antes);
    g_pFactoriaGRL = nullptr;
}

TEST_F(InterfazDemo, TheScriptsEventsReachTheStagesThatWaitForTheirCodesAndPassTheRestBy) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    ISeccionesScript* guion = GetMundo()->GetScript();
    const uint32_t pasados = EventosMisionPasados();
    guion->SendEvento(CodigoEvento("NADA"));
    EXPECT_EQ(EventosMisionPasados(), pasados + 1);
    const struct {
        const char* codigo;
        const char* traza;
    } casos[] = {
        {"CODI", "Interfaz: el elemento"}, {"ASAL", "Bombardeo: pasada"}, {"CNSJ", "Tips: se muestra"}};
    for (const auto& c : casos) {
        EXPECT_FALSE(TrazaContiene(c.traza)) << c.codigo;
        guion->SendEvento(CodigoEvento(c.codigo));
        EXPECT_TRUE(TrazaContiene(c.traza)) << c.codigo;
        EXPECT_EQ(EventosMisionPasados(), pasados + 1) << c.codigo << " went through every stage";
    }
}

} // namespace
} // namespace prueba
