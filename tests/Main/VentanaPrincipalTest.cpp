// The main window's own rules (single instance, left edge at 1 modulo 4, suspension seen by the device,
// sound refresh after activation) and the relative mouse as the dispatcher sees it.
#include "EntornoAplicacion.h"

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Main/Ventana/CRaton.h"
#include "Plataforma/Cursor.h"

using namespace plat;

using VentanaPrincipal = EntornoAplicacion;

// The fixture's window already exists, so this Create must return 3 and leave both the global
// handle and the global pointer on the first window.
TEST_F(VentanaPrincipal, ASecondWindowIsRefused) {
    CVentanaPrincipal otra;
    CDescModoVideo modo{640, 480, 16, 0};
    EXPECT_EQ(otra.Create("", SW_SHOW, modo, &gestorEventos), 3);
    EXPECT_EQ(GetVentanaPrincipal(), ventana.GetHandle());
    EXPECT_EQ(g_pVentanaPrincipal, &ventana);
}

TEST_F(VentanaPrincipal, LeftEdgeLiesAtOneModuloFour) {
    // A moved x has its two low bits replaced by 01, which rounds negatives downwards too: 8
    // becomes 9, and -5 goes to -8 and then -7. An x of 0 stays 0, and SWP_NOMOVE leaves x
    // untouched.
    struct {
        int32_t x;
        uint32_t flags;
        int32_t esperado;
    } casos[] = {{6, 0, 5}, {8, 0, 9}, {1, 0, 1}, {-1, 0, -3}, {-5, 0, -7}, {0, 0, 0}, {6, SWP_NOMOVE, 6}};
    for (const auto& c : casos) {
        WINDOWPOS pos;
        pos.x = c.x;
        pos.flags = c.flags;
        // SendMessage returns only once the window has handled the message, so the adjusted x can
        // be read straight back from the local struct.
        SendMessage(ventana.GetHandle(), WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        EXPECT_EQ(pos.x, c.esperado) << c.x;
    }
}

TEST_F(VentanaPrincipal, MinimisingMakesTheDeviceUnavailableUntilRestored) {
    CDispositivoD3D dispositivo;
    ASSERT_TRUE(dispositivo.IsDisponible());
    SendMessage(ventana.GetHandle(), WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_FALSE(dispositivo.IsDisponible());
    SendMessage(ventana.GetHandle(), WM_SIZE, SIZE_RESTORED, 0);
    EXPECT_TRUE(dispositivo.IsDisponible());
}

namespace {
// The callback lambda captures nothing, so the frame number and the recorded frames live at
// namespace scope.
int g_fotograma = 0;
std::vector<int> g_refrescos;
} // namespace

TEST_F(VentanaPrincipal, SoundsAreRefreshedOnThe11th26thAnd51stFrameAfterActivation) {
    g_refrescos.clear();
    CVentanaPrincipal::SetFuncionRestoreSonidos([] { g_refrescos.push_back(g_fotograma); });
    ventana.OnActivacion();
    // The first Update after activation counts as frame 1. Running on to 80 shows that no fourth
    // refresh follows the one at 51.
    for (g_fotograma = 1; g_fotograma <= 80; ++g_fotograma)
        ventana.Update();
    CVentanaPrincipal::SetFuncionRestoreSonidos(nullptr);
    EXPECT_EQ(g_refrescos, (std::vector<int>{11, 26, 51}));
}

TEST_F(VentanaPrincipal, RelativeMouseReplacesPositionsAndClampsTheCursor) {
    CRaton raton;
    g_pRaton = &raton;
    raton.Init();
    raton.StartRelativo(50, 60);
    raton.SetAncla(400, 300);
    // Without a rectangle: buttons and wheel at the anchor, no moves, leaving is still reported.
    gestorEventos.OnLButtonDown(10, 20);
    gestorEventos.OnMouseMove(5, 5);
    gestorEventos.OnMouseWheel(1, 1, -120, 120);
    gestorEventos.OnRatonFuera();
    // Four calls leave three entries because the move queues nothing.
    EXPECT_EQ(cola.GetNumPendientes(), 3);
    cola.Deliver(nullptr);
    ASSERT_EQ(eventos.size(), 2u);
    EXPECT_EQ(eventos[0].codigo, EV_BOTON1_ABAJO);
    EXPECT_EQ(eventos[1].codigo, EV_RUEDA);
    for (const CEventoEntrada& e : eventos) {
        // For mouse events teclaX and repeticionY hold the position, here the anchor instead of
        // the 10,20 and 1,1 passed in.
        EXPECT_EQ(e.teclaX, 400);
        EXPECT_EQ(e.repeticionY, 300);
    }

    // With a rectangle the raw motion moves the cursor, clamped inside it; leaving is ignored.
    eventos.clear();
    raton.SetRectangulo(0, 0, 640, 480);
    // The steps accumulate. The first y, 235, is 240 - 5, so the cursor starts at half the
    // rectangle's height and not at the anchor's 300. The last reachable pixel is 639,479, so the
    // final step down changes nothing.
    struct {
        int dx, dy, x, y;
    } pasos[] = {{1000, -5, 639, 235}, {-2000, -2000, 0, 0}, {10, 479, 10, 479}, {0, 1, 10, 479}};
    for (const auto& p : pasos) {
        InyectaMovimiento(p.dx & 0xFF, p.dy & 0xFF, p.dx, p.dy);
        Bombea();
        int32_t x, y;
        raton.GetCursor(&x, &y);
        EXPECT_EQ(x, p.x) << p.dx << "," << p.dy;
        EXPECT_EQ(y, p.y) << p.dx << "," << p.dy;
    }
    gestorEventos.OnRatonFuera();
    gestorEventos.OnRButtonUp(3, 3);
    cola.Deliver(nullptr);
    ASSERT_FALSE(eventos.empty());
    EXPECT_EQ(eventos.back().codigo, EV_BOTON2_ARRIBA);
    // The button reports the cursor left by the last step, not the 3,3 it was given.
    EXPECT_EQ(eventos.back().teclaX, 10);
    EXPECT_EQ(eventos.back().repeticionY, 479);
    EXPECT_TRUE(app.IsRatonDentro());

    // Back to the system cursor, where relative mode began.
    raton.SetPosicion();
    EXPECT_FALSE(raton.IsRelativo());
    POINT p;
    // GetCursorPos answers in screen coordinates, while the 50,60 given to StartRelativo are
    // relative to the client area.
    GetCursorPos(&p);
    ScreenToClient(ventana.GetHandle(), &p);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 60);
    g_pRaton = nullptr;
}
