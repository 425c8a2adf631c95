// Host events injected at the platform layer come out as the game's 32-byte input events.
#include "EntornoAplicacion.h"

#include <algorithm>

#include "Main/Entrada/CMapeadorInput.h"
#include "Main/Entrada/EnlacesEntrada.h"
#include "Main/Principal.h"
#include "Plataforma/Cursor.h"
#include "Plataforma/Teclado.h"
#include "utils/Configuracion/CParametrosGlobales.h"

using namespace plat;

namespace {

// Injects keys, mouse actions and focus changes as the host would, runs frames with the fixture's
// Bombea and compares what the recording screen was given. An injected event becomes a message for
// the window; the window and the dispatcher are then updated, and the event queue delivers to the
// current screen, which appends to eventos. Time comes from a manual clock, so click intervals are
// exact. Tests that install a player or global parameters of their own must take them out again
// before those locals are destroyed.
struct EventoEsperado {
    // Two fields change meaning with the code: teclaX is a key, a character or the x position, and
    // repeticionY is the repeat flag or the y position.
    int32_t codigo, teclaX, repeticionY, rueda, modificadores;
};

void ComparaEventos(const std::vector<CEventoEntrada>& reales, const std::vector<EventoEsperado>& esperados) {
    // The sizes must agree before the loop indexes both lists. A failure returns from this
    // function and not from the test.
    ASSERT_EQ(reales.size(), esperados.size());
    for (size_t i = 0; i < reales.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reales[i].codigo, esperados[i].codigo);
        EXPECT_EQ(reales[i].teclaX, esperados[i].teclaX);
        EXPECT_EQ(reales[i].repeticionY, esperados[i].repeticionY);
        EXPECT_EQ(reales[i].rueda, esperados[i].rueda);
        EXPECT_EQ(reales[i].modificadores, esperados[i].modificadores);
        // The reserved words and the queue type are the same for each input event, so they are
        // checked here and not listed in the expectations.
        EXPECT_EQ(reales[i].reservado[0], 0);
        EXPECT_EQ(reales[i].reservado[1], 0);
        EXPECT_EQ(reales[i].tipoCola, COLA_EVENTO);
    }
}

} // namespace

using EventosEntrada = EntornoAplicacion;

// Modifier bits show the state after the event itself: pressing Shift already carries MOD_SHIFT
// and releasing it carries 0. The repeat field is 1 for an auto-repeated press and also for each
// release.
TEST_F(EventosEntrada, KeysBecomeKeyEventsWithRepeatAndModifierBits) {
    InyectaTecla(VK_SHIFT, true);
    InyectaTecla('A', true);
    // Text is injected apart from its key, and its place in the sequence decides where the 259
    // event falls among the key events.
    InyectaTexto("A");
    InyectaTecla('A', true, true); // auto-repeat
    InyectaTecla('A', false);
    InyectaTecla(VK_SHIFT, false);
    InyectaTecla(VK_CONTROL, true);
    InyectaTecla(VK_OEM_3, true); // the ñ key
    // The two UTF-8 bytes must come out as one character event with the code 0xF1, not as two
    // events.
    InyectaTexto("\xC3\xB1");
    InyectaTecla(VK_OEM_3, false);
    InyectaTecla(VK_CONTROL, false);
    InyectaTecla(VK_ESCAPE, true);
    Bombea();
    ComparaEventos(eventos, {
                                {257, VK_SHIFT, 0, 0, MOD_SHIFT},
                                {257, 'A', 0, 0, MOD_SHIFT},
                                {259, 'A', 0, 0, MOD_SHIFT},
                                {257, 'A', 1, 0, MOD_SHIFT},
                                {258, 'A', 1, 0, MOD_SHIFT},
                                {258, VK_SHIFT, 1, 0, 0},
                                {257, VK_CONTROL, 0, 0, MOD_CONTROL},
                                {257, 192, 0, 0, MOD_CONTROL},
                                {259, 0xF1, 0, 0, MOD_CONTROL},
                                {258, 192, 1, 0, MOD_CONTROL},
                                {258, VK_CONTROL, 1, 0, 0},
                                {257, VK_ESCAPE, 0, 0, 0},
                                {259, 27, 0, 0, 0}, // the control character that the key makes
                            });
}

// Of Alt+Enter the press is swallowed but the release still arrives, so a screen can see a release
// of Enter with no press before it. Six injected keys thus give five events.
TEST_F(EventosEntrada, AltKeysReachTheGameButAltEnterDoesNot) {
    InyectaTecla(VK_MENU, true);
    InyectaTecla(VK_RETURN, true);
    InyectaTecla(VK_RETURN, false);
    InyectaTecla('X', true);
    InyectaTecla(VK_MENU, false);
    InyectaTecla(VK_F1 + 9, true); // F10 is a system key too
    Bombea();
    ComparaEventos(eventos, {
                                {257, VK_MENU, 0, 0, MOD_ALT},
                                {258, VK_RETURN, 1, 0, MOD_ALT},
                                {257, 'X', 0, 0, MOD_ALT},
                                {258, VK_MENU, 1, 0, 0},
                                {257, VK_F1 + 9, 0, 0, 0},
                            });
}

// Button indices 0, 1 and 2 press as 514, 515 and 516 but release as 517, 519 and 518, so the
// release code is not the press code plus a constant.
TEST_F(EventosEntrada, MouseButtonsAndWheelCarryPositionAndCodes) {
    InyectaMovimiento(100, 200);
    InyectaTecla(VK_CONTROL, true);
    InyectaBoton(0, true, 10, 20);
    InyectaBoton(0, false, 10, 20);
    InyectaTecla(VK_CONTROL, false);
    InyectaBoton(2, true, 300, 40);
    InyectaBoton(2, false, 300, 40);
    InyectaBoton(1, true, 50, 60);
    InyectaBoton(1, false, 50, 60);
    InyectaBoton(0, true, -7, 610); // captured drags report outside the window
    // The wheel is injected without a position and takes the last one known, here (-7, 610). Each
    // notch counts 120, so -1 gives -120 and 2 gives 240.
    InyectaRueda(-1);
    InyectaRueda(2);
    Bombea();
    // Moves come from polling and would fall between the button events, so they are filtered out
    // before the comparison.
    ComparaEventos(EventosSinMovimiento(), {
                                               {257, VK_CONTROL, 0, 0, MOD_CONTROL},
                                               {514, 10, 20, 0, MOD_CONTROL},
                                               {517, 10, 20, 0, MOD_CONTROL},
                                               {258, VK_CONTROL, 1, 0, 0},
                                               {516, 300, 40, 0, 0},
                                               {518, 300, 40, 0, 0},
                                               {515, 50, 60, 0, 0},
                                               {519, 50, 60, 0, 0},
                                               {514, -7, 610, 0, 0},
                                               {523, -7, 610, -120, 0},
                                               {523, -7, 610, 240, 0},
                                           });
}

// A chord a key sender gives at once (Control down, A down, A up, Control up, all between two frames)
// fires the demo's select-all action: the mapper's copy of the held keys is the last frame's, where
// Control is not, but the A key's event carries Control as it was at the press. The same with Control+1,
// which makes a group and does not also select ally 1.
TEST_F(EventosEntrada, AChordSentBetweenTwoFramesFiresWithTheModifiersOfItsPress) {
    // Has to come before the mapper's Load, so that the key assignments are those of the demo and
    // not of the temporary install folder.
    gestor.Init((std::filesystem::path(ZELMAR_SOURCE_DIR) / "demo" / "install").string().append("/").c_str());
    CMapeadorInput m;
    ASSERT_EQ(m.Load(), 0);
    const struct {
        int tecla;
        const char* accion;
        // An action that the chord must not fire as well, or null when there is none to check.
        const char* otra;
    } casos[] = {{'A', "SELECCIONAR_TODOS", nullptr}, {'1', "CREAR_GRUPO_1", "SELECCIONAR_ALIADO_1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.accion);
        eventos.clear();
        InyectaTecla(VK_CONTROL, true);
        InyectaTecla(c.tecla, true);
        InyectaTecla(c.tecla, false);
        InyectaTecla(VK_CONTROL, false);
        // One frame as the game runs it: the queue drained, the keys polled, the events delivered.
        plat::MSG msg;
        // Bombea would not do here: it runs frames until the host's queue is empty, and this test
        // needs the state after exactly one. The releases left over are taken by the Bombea at the
        // end of the loop.
        while (plat::PeekMessage(&msg, true)) {
            plat::TranslateMessage(&msg);
            plat::DispatchMessage(&msg);
        }
        ventana.Update();
        gestorEventos.Update();
        // With both key states empty, Control can reach the mapper only through the modifiers
        // stored in the event.
        m.SetEstado(CEstadoTeclas{}, CEstadoTeclas{}); // the last frame's: nothing held
        // Points into eventos, so no event may be delivered before its last use: an append could
        // move the list's storage.
        const CEventoEntrada* pulsada = nullptr;
        for (const CEventoEntrada& e : eventos)
            if (e.codigo == EV_TECLA_ABAJO && e.teclaX == c.tecla) pulsada = &e;
        ASSERT_NE(pulsada, nullptr);
        EXPECT_EQ(pulsada->modificadores, MOD_CONTROL);
        CEventoEntrada accion;
        // The translated event's teclaX no longer holds a key but selects the list of actions that
        // the press fired.
        ASSERT_TRUE(m.TraduceEvento(*pulsada, &accion));
        const CListaAccionesEvento* l = m.GetAccionesEvento(accion.teclaX);
        ASSERT_NE(l, nullptr);
        const std::vector<int> fired(l->acciones, l->acciones + l->num);
        EXPECT_NE(std::find(fired.begin(), fired.end(), FindAccion(c.accion)), fired.end());
        if (c.otra) {
            EXPECT_EQ(std::find(fired.begin(), fired.end(), FindAccion(c.otra)), fired.end());
        }
        // Drops the actions of this chord so that the next one starts with none pending.
        m.ClearAccionesEvento();
        Bombea(); // the releases
    }
}

TEST_F(EventosEntrada, DoubleClickNeedsFivePixelsOrLessWithinTheTime) {
    // The distance is limited on each axis alone: (5, 5) is about 7.1 pixels away and still pairs,
    // while (6, 0) does not. The case of 501 ms fails on time, since the pointer has not moved.
    struct Caso {
        int dx, dy;
        int64_t esperaMs;
        int32_t segundo;
    } casos[] = {
        {5, 0, 100, EV_BOTON1_DOBLE},  {0, 5, 100, EV_BOTON1_DOBLE}, {6, 0, 100, EV_BOTON1_ABAJO},
        {0, -6, 100, EV_BOTON1_ABAJO}, {5, 5, 0, EV_BOTON1_DOBLE},   {0, 0, 501, EV_BOTON1_ABAJO},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " " << c.esperaMs << "ms");
        eventos.clear();
        // The reset and the two seconds on the clock keep the first press of a case from pairing
        // with the last press of the case before.
        gestorEventos.ResetEstado();
        reloj.Avanza(2000000);
        InyectaBoton(0, true, 100, 100);
        InyectaBoton(0, false, 100, 100);
        Bombea();
        // The clock counts microseconds, so 501 ms advances it by 501000.
        reloj.Avanza(c.esperaMs * 1000);
        InyectaBoton(0, true, 100 + c.dx, 100 + c.dy);
        InyectaBoton(0, false, 100 + c.dx, 100 + c.dy);
        Bombea();
        std::vector<CEventoEntrada> e = EventosSinMovimiento();
        // Press, release, press, release: the presses are at 0 and 2, and the second one has the
        // code under test.
        ASSERT_EQ(e.size(), 4u);
        EXPECT_EQ(e[0].codigo, EV_BOTON1_ABAJO);
        EXPECT_EQ(e[2].codigo, c.segundo);
    }
    // The right button keeps its own record: a left click does not pair with a right one.
    eventos.clear();
    reloj.Avanza(2000000);
    InyectaBoton(0, true, 1, 1);
    // Same place and same instant as the left press, yet this one must be a plain press. The next
    // right press pairs with it, even with no release between them.
    InyectaBoton(2, true, 1, 1);
    InyectaBoton(2, true, 1, 1);
    Bombea();
    std::vector<CEventoEntrada> e = EventosSinMovimiento();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[1].codigo, EV_BOTON2_ABAJO);
    EXPECT_EQ(e[2].codigo, EV_BOTON2_DOBLE);
}

TEST_F(EventosEntrada, MovesComeFromPollingAndLeavingTheWindowIsQueued) {
    InyectaMovimiento(30, 40);
    Bombea();
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(eventos[0].codigo, EV_RATON_MOVER);
    EXPECT_EQ(eventos[0].teclaX, 30);
    EXPECT_EQ(eventos[0].repeticionY, 40);
    int32_t x, y;
    app.GetPosicionRaton(&x, &y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    // The pointer is polled in each frame, so an event may come only when its position has
    // changed.
    Bombea(); // no motion, no event
    EXPECT_EQ(eventos.size(), 1u);
    InyectaRatonDentro(false);
    Bombea();
    EXPECT_FALSE(app.IsRatonDentro());
}

TEST_F(EventosEntrada, CaptureLostReachesTheGameUnlessTheGameReleasedIt) {
    struct Pantalla : CPantallaEventos {
        using CPantallaEventos::CPantallaEventos;
        void OnCapturaPerdida() override { ++perdidas; }
        int perdidas = 0;
    };
    auto* p = new Pantalla(&eventos);
    // Replaces the screen under the number that is already current, so the new one gets the calls
    // without a CambiaPantalla.
    app.SetPantalla(3, p);
    app.SetCapturaRaton();
    app.ReleaseCapturaRaton();
    // A notice queued by mistake would show only once it is delivered, so a frame has to run
    // before the count is checked.
    Bombea();
    EXPECT_EQ(p->perdidas, 0);
    app.SetCapturaRaton();
    InyectaFoco(false); // another window takes the mouse
    Bombea();
    EXPECT_EQ(p->perdidas, 1);
}

TEST_F(EventosEntrada, DisabledInputDropsEventsButKeepsCaptureAndLeaveRecords) {
    app.SetEntradaActiva(false);
    InyectaTecla('B', true);
    Bombea();
    // The press is dropped and not held back: once input is active again, the release of B arrives
    // alone.
    EXPECT_EQ(cola.GetNumPendientes(), 0);
    cola.PushRatonFuera();
    cola.PushCapturaPerdida();
    EXPECT_EQ(cola.GetNumPendientes(), 2);
    app.SetEntradaActiva(true);
    InyectaTecla('B', false);
    Bombea();
    // The two records kept in the queue are delivered in this frame too, but not through OnInput,
    // so they add nothing to eventos.
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(eventos[0].codigo, EV_TECLA_ARRIBA);
}

TEST_F(EventosEntrada, QueueGrowsByFourAndEventsPushedDuringDeliveryWaitAFrame) {
    CEventoEntrada e;
    e.codigo = EV_TECLA_ABAJO;
    for (int i = 0; i < 51; ++i)
        cola.Push(e);
    // 51 events get 54 places; four more make 55, which no longer fit, and one further step of
    // four gives 58.
    EXPECT_EQ(cola.GetCapacidadPendientes(), 54);
    for (int i = 0; i < 4; ++i)
        cola.Push(e);
    EXPECT_EQ(cola.GetCapacidadPendientes(), 58);
    cola.Deliver(nullptr);
    EXPECT_EQ(eventos.size(), 55u);

    struct Eco : CPantallaEventos {
        using CPantallaEventos::CPantallaEventos;
        bool OnInput(const CEventoEntrada& ev) override {
            CPantallaEventos::OnInput(ev);
            // Answers presses only. The answer is a release, so it does not cause another answer.
            if (ev.codigo == EV_TECLA_ABAJO) {
                CEventoEntrada otro;
                otro.codigo = EV_TECLA_ARRIBA;
                g_pColaEventos->Push(otro);
            }
            return true;
        }
    };
    app.SetPantalla(3, new Eco(&eventos));
    eventos.clear();
    cola.Push(e);
    // What a screen pushes while it handles an event must wait for the next delivery; otherwise a
    // screen that answers each event could keep one delivery going without end.
    cola.Deliver(nullptr);
    EXPECT_EQ(eventos.size(), 1u);
    cola.Deliver(nullptr);
    ASSERT_EQ(eventos.size(), 2u);
    EXPECT_EQ(eventos[1].codigo, EV_TECLA_ARRIBA);
}

TEST_F(EventosEntrada, HeldKeysAreOnlyThePolledOnes) {
    InyectaTecla(VK_SPACE, true);
    InyectaTecla('Q', true);
    InyectaBoton(2, true, 5, 5);
    Bombea();
    EXPECT_TRUE(gestorEventos.GetEstadoTeclas()->IsTecla(VK_SPACE));
    // The mask has a bit for Space and none for Q, which was pressed in the same frame: a key
    // outside the polled set has to be followed by its events. Button 2 sets bit 2, hence the 4
    // below.
    EXPECT_EQ(gestorEventos.GetEstadoTeclas()->GetMascara(), 1u << 8);
    EXPECT_FALSE(gestorEventos.GetEstadoTeclas()->IsTecla('Q'));
    EXPECT_EQ(gestorEventos.GetEstadoBotones()->GetMascara(), 4u);
}

TEST_F(EventosEntrada, CloseBoxAsksToQuit) {
    InyectaCerrar();
    Bombea();
    Bombea();
    // Bombea sets salir when it takes WM_QUIT from the queue, so this covers the way from the
    // close box to the quit message.
    EXPECT_TRUE(salir);
}

// A player that never ends delivers nothing; pad presses that arrive meanwhile stay bounded.
TEST_F(EventosEntrada, PadEventsQueuedDuringPlaybackAreBounded) {
    ReproductorNulo reproductor;
    gestorEventos.SetReproductor(&reproductor);
    ASSERT_EQ(gestorEventos.StartReproduccion("X.ROL", nullptr, false, false), 0);
    // This queues 20000 events with no frame in between to deliver them; i % 16 keeps the pad
    // button between 0 and 15.
    for (int i = 0; i < 10000; ++i) {
        gestorEventos.OnJoyDown(i % 16);
        gestorEventos.OnJoyUp(i % 16);
    }
    EXPECT_EQ(cola.GetNumPendientes(), CGestorEventosEntrada::kMaxPendientesReproduccion);
    EXPECT_TRUE(TrazaContiene("mando"));
    // The dispatcher belongs to the fixture and outlives the local player, so it must let go of it
    // here.
    gestorEventos.SetReproductor(nullptr);
}

TEST_F(EventosEntrada, PlaybackEndsElevenFramesAfterEscOrTheEndOfItsFile) {
    CParametrosGlobales parametros;
    // The idle counter is expected to start at this value when a recording runs out, and at 0
    // after Esc, where the user has just acted.
    parametros.m_timerLanzarRollingDemo = 1500;
    g_pParametrosGlobales = &parametros;
    struct Caso {
        bool esc;
        int32_t inactivo;
    } casos[] = {{true, 0}, {false, 1500}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esc ? "Esc" : "end of file");
        ReproductorPrueba reproductor;
        // The player counts frames from 1, so -1 is never reached and Esc has to end the playback;
        // 1 ends it in the first frame.
        reproductor.framesFichero = c.esc ? -1 : 1;
        gestorEventos.SetReproductor(&reproductor);
        // Started so that the end of the playback can be seen to stop the frame capture as well.
        StartGrabacionFotogramas(true, (carpeta + "/").c_str());
        ASSERT_EQ(gestorEventos.StartReproduccion("X.ROL", nullptr, false, false), 0);
        eventos.clear();
        if (c.esc) InyectaTecla(VK_ESCAPE, true);
        InyectaBoton(0, true, 10, 10); // real input never reaches the game during playback
        // With a file of one frame, the first update sets the end and counts 1, so ten calls reach
        // 10 and playback goes on; the eleventh reaches 11 and closes it. Only presses were
        // injected, since a release in the same frame would make Bombea run an extra one.
        for (int i = 0; i < 10; ++i)
            Bombea();
        EXPECT_EQ(gestorEventos.GetModo(), CGestorEventosEntrada::MODO_REPRODUCCION);
        // The recording's held keys and buttons stand in for the real ones.
        EXPECT_TRUE(gestorEventos.GetEstadoTeclas()->IsTecla(VK_SPACE));
        EXPECT_EQ(gestorEventos.GetEstadoBotones()->GetMascara(), 4u);
        Bombea();
        EXPECT_EQ(gestorEventos.GetModo(), CGestorEventosEntrada::MODO_DIRECTO);
        EXPECT_EQ(reproductor.cierres, 1);
        EXPECT_EQ(gestorEventos.GetFramesInactivo(), c.inactivo);
        EXPECT_FALSE(GetGrabacionFotogramas().activa);
        EXPECT_TRUE(EventosSinMovimiento().empty());
        // Released after the return to direct mode, so that the next case does not start with Esc
        // and the button held.
        InyectaTecla(VK_ESCAPE, false);
        InyectaBoton(0, false, 10, 10);
        Bombea();
    }
    gestorEventos.SetReproductor(nullptr);
    g_pParametrosGlobales = nullptr;
}

TEST_F(EventosEntrada, APlaybackEndedByAReplayedEventEndsOnce) {
    // Stops the playback from inside its own update, as a replayed event can, while its frame
    // count also says that it is over. The dispatcher meets both reasons to end in one frame and
    // must close the player once.
    struct Detiene : ReproductorPrueba {
        void Update() override {
            fin = true;
            framesDesdeFin = 11;
            g_pGestorEventosEntrada->StopReproduccion();
        }
    } reproductor;
    gestorEventos.SetReproductor(&reproductor);
    ASSERT_EQ(gestorEventos.StartReproduccion("X.ROL", nullptr, false, false), 0);
    gestorEventos.Update();
    EXPECT_EQ(gestorEventos.GetModo(), CGestorEventosEntrada::MODO_DIRECTO);
    EXPECT_EQ(reproductor.cierres, 1);
    gestorEventos.SetReproductor(nullptr);
}
