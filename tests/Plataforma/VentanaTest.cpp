// The platform window: host events become Win32-shaped messages with their parameter bits.
#include "Plataforma/BibliotecaSDL.h"
#include "Plataforma/Cursor.h"
#include "Plataforma/Portapapeles.h"
#include "Plataforma/Teclado.h"
#include "Plataforma/TecladoInterno.h"
#include "Plataforma/Ventana.h"
#include "Plataforma/VentanaInterno.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace plat;

namespace {

std::vector<MSG> g_recibidos;

LRESULT Procedimiento(HWND hwnd, uint32_t mensaje, WPARAM w, LPARAM l) {
    MSG m;
    m.hwnd = hwnd;
    m.message = mensaje;
    m.wParam = w;
    m.lParam = l;
    g_recibidos.push_back(m);
    return DefWindowProc(hwnd, mensaje, w, l);
}

class Ventana : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ZELMAR_VIDEO", "null", 1);
        RegisterClass("Prueba", Procedimiento);
        hwnd = CreateWindow("Prueba", "Prueba", 0, 0, 640, 480);
        ASSERT_NE(hwnd, nullptr);
        Bombea();
        g_recibidos.clear();
    }
    void TearDown() override { FreeVideo(); }
    void Bombea() {
        MSG m;
        while (PeekMessage(&m, true)) {
            if (m.message == WM_QUIT) {
                g_recibidos.push_back(m);
                continue;
            }
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    std::vector<MSG> Mensajes(uint32_t desde, uint32_t hasta) const {
        std::vector<MSG> r;
        for (const MSG& m : g_recibidos)
            if (m.message >= desde && m.message <= hasta) r.push_back(m);
        return r;
    }
    HWND hwnd = nullptr;
};

} // namespace

TEST_F(Ventana, KeyMessagesCarryPreviousStateAltContextAndRelease) {
    InyectaTecla('Z', true);
    InyectaTecla('Z', true, true);
    InyectaTecla('Z', false);
    InyectaTecla(VK_MENU, true);
    InyectaTecla('Z', true);
    Bombea();
    Bombea(); // the release of a key pressed in the same drain waits for the next one
    std::vector<MSG> m = Mensajes(WM_KEYDOWN, WM_SYSKEYUP);
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[0].message, WM_KEYDOWN);
    EXPECT_EQ(m[0].wParam, WPARAM('Z'));
    EXPECT_EQ(uint32_t(m[0].lParam) & 0xFFFF, 1u);
    EXPECT_EQ(uint32_t(m[0].lParam) & (KF_BIT_PREVIO | KF_BIT_CONTEXTO | KF_BIT_TRANSICION), 0u);
    EXPECT_EQ(uint32_t(m[1].lParam) & KF_BIT_PREVIO, KF_BIT_PREVIO);
    EXPECT_EQ(m[2].message, WM_KEYUP);
    EXPECT_EQ(uint32_t(m[2].lParam) & (KF_BIT_PREVIO | KF_BIT_TRANSICION), KF_BIT_PREVIO | KF_BIT_TRANSICION);
    EXPECT_EQ(m[3].message, WM_SYSKEYDOWN);
    EXPECT_EQ(m[4].message, WM_SYSKEYDOWN);
    EXPECT_EQ(uint32_t(m[4].lParam) & KF_BIT_CONTEXTO, KF_BIT_CONTEXTO);
    EXPECT_LT(GetKeyState(VK_MENU), 0);
    EXPECT_LT(GetAsyncKeyState('Z'), 0);
}

TEST_F(Ventana, SpanishKeysHaveTheirOwnCodes) {
    struct Caso {
        int vk;
    } casos[] = {{VK_OEM_5}, {VK_OEM_3}, {VK_OEM_102}, {VK_OEM_MINUS}, {VK_ADD}, {VK_SUBTRACT}, {VK_F1 + 11}};
    for (const Caso& c : casos) {
        g_recibidos.clear();
        InyectaTecla(c.vk, true);
        InyectaTecla(c.vk, false);
        Bombea();
        Bombea();
        std::vector<MSG> m = Mensajes(WM_KEYDOWN, WM_KEYUP);
        ASSERT_EQ(m.size(), 2u) << c.vk;
        EXPECT_EQ(m[0].wParam, WPARAM(c.vk));
    }
}

// A chord the host delivers whole between two frames (Control down, A down, A up, Control up, as a
// one-shot key sender gives it) still reads as held in the frame that takes the presses: each release
// of a key pressed in the same drain waits for the next drain, with what follows it.
TEST_F(Ventana, ATapBetweenTwoFramesIsHeldForOneFrame) {
    InyectaTecla(VK_CONTROL, true);
    InyectaTecla('A', true);
    InyectaTecla('A', false);
    InyectaTecla(VK_CONTROL, false);
    InyectaBoton(0, true, 10, 10);
    InyectaBoton(0, false, 10, 10);
    const std::vector<std::vector<uint32_t>> esperados = {
        {WM_KEYDOWN, WM_KEYDOWN}, {WM_KEYUP, WM_KEYUP, WM_LBUTTONDOWN}, {WM_LBUTTONUP}, {}};
    for (size_t f = 0; f < esperados.size(); ++f) {
        SCOPED_TRACE(f);
        g_recibidos.clear();
        Bombea();
        std::vector<uint32_t> tipos;
        for (const MSG& m : g_recibidos)
            if (m.message != WM_SETCURSOR && m.message != WM_MOUSEMOVE) tipos.push_back(m.message);
        EXPECT_EQ(tipos, esperados[f]);
        if (f == 0) {
            // The frame's poll of the held keys sees the chord, and the press's own modifiers.
            EXPECT_LT(GetKeyState(VK_CONTROL), 0);
            EXPECT_LT(GetKeyState('A'), 0);
        }
    }
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

// Keys are taken by position (USB usage numbers): the Spanish layout's own keys keep their codes.
TEST(TecladoEspanol, PhysicalKeysGiveTheSpanishLayoutsCodes) {
    struct {
        int usb, vk;
    } casos[] = {{53, VK_OEM_5}, {51, VK_OEM_3},    {100, VK_OEM_102}, {56, VK_OEM_MINUS}, {45, VK_OEM_4},
                 {46, VK_OEM_6}, {47, VK_OEM_1},    {48, VK_OEM_PLUS}, {52, VK_OEM_7},     {49, VK_OEM_2},
                 {87, VK_ADD},   {86, VK_SUBTRACT}, {85, VK_MULTIPLY}, {84, VK_DIVIDE},    {4, 'A'},
                 {39, '0'},      {69, VK_F1 + 11}};
    for (const auto& c : casos)
        EXPECT_EQ(interno::VkDesdeScancode(c.usb), c.vk) << c.usb;
}

TEST_F(Ventana, TextBecomesLatin1CharactersAndWiderOnesImeCharacters) {
    InyectaTexto("a\xC3\xB1\xE2\x82\xAC"); // a, ñ, €
    Bombea();
    std::vector<MSG> c = Mensajes(WM_CHAR, WM_CHAR);
    std::vector<MSG> ime = Mensajes(WM_IME_CHAR, WM_IME_CHAR);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].wParam, WPARAM('a'));
    EXPECT_EQ(c[1].wParam, WPARAM(0xF1));
    ASSERT_EQ(ime.size(), 1u);
    EXPECT_EQ(ime[0].wParam, WPARAM(0x20AC));
}

TEST_F(Ventana, MouseMessagesCarrySignedClientCoordinatesAndWheelSteps) {
    InyectaBoton(2, true, -3, 700);
    InyectaRueda(-1);
    Bombea();
    std::vector<MSG> b = Mensajes(WM_RBUTTONDOWN, WM_RBUTTONDOWN);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(int16_t(uint32_t(b[0].lParam) & 0xFFFF), -3);
    EXPECT_EQ(int16_t(uint32_t(b[0].lParam) >> 16), 700);
    EXPECT_EQ(b[0].wParam & MK_RBUTTON, WPARAM(MK_RBUTTON));
    std::vector<MSG> r = Mensajes(WM_MOUSEWHEEL, WM_MOUSEWHEEL);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(int16_t(uint32_t(r[0].wParam) >> 16), -120);
    POINT p{int16_t(uint32_t(r[0].lParam) & 0xFFFF), int16_t(uint32_t(r[0].lParam) >> 16)};
    ScreenToClient(hwnd, &p);
    EXPECT_EQ(p.x, -3);
    EXPECT_EQ(p.y, 700);
    // The host's own double clicks are never passed on.
    EXPECT_TRUE(Mensajes(WM_LBUTTONDBLCLK, WM_LBUTTONDBLCLK).empty());
}

// A window the host resized shows the picture scaled into it with the aspect kept; the pointer is
// mapped through the same scale, so the drawn cursor stays under it.
TEST_F(Ventana, PointerFollowsThePictureOfAWindowResizedByTheHost) {
    interno::RedimensionaHost(1280, 720);
    // 640 x 480 fills the height: 960 x 720, with bands of 160 on either side.
    const struct {
        int x, y, imagenX, imagenY;
    } casos[] = {{640, 360, 320, 240}, {160, 0, 0, 0}, {1120, 720, 640, 480}, {100, 3, -40, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        g_recibidos.clear();
        InyectaMovimiento(c.x, c.y);
        InyectaBoton(0, true, c.x, c.y);
        Bombea();
        for (uint32_t mensaje : {WM_MOUSEMOVE, WM_LBUTTONDOWN}) {
            std::vector<MSG> m = Mensajes(mensaje, mensaje);
            ASSERT_EQ(m.size(), 1u);
            EXPECT_EQ(int16_t(uint32_t(m[0].lParam) & 0xFFFF), c.imagenX);
            EXPECT_EQ(int16_t(uint32_t(m[0].lParam) >> 16), c.imagenY);
        }
        InyectaBoton(0, false, c.x, c.y);
        Bombea();
    }
}

TEST_F(Ventana, QuitComesAfterEveryQueuedMessage) {
    PostQuitMessage(0);
    PostMessage(hwnd, WM_USER, 7, 0);
    Bombea();
    ASSERT_EQ(g_recibidos.size(), 2u);
    EXPECT_EQ(g_recibidos[0].message, WM_USER);
    EXPECT_EQ(g_recibidos[1].message, WM_QUIT);
}

TEST_F(Ventana, OnlyThePumpingThreadReadsTheQueueAndOthersMayPresent) {
    PostMessage(hwnd, WM_USER, 1, 0);
    bool leido = true;
    std::vector<uint16_t> frame(16 * 8, 0xF800);
    std::thread otro([&] {
        MSG m;
        leido = PeekMessage(&m, true);
        PresentaFrame(frame.data(), 16, 8, 32);
    });
    otro.join();
    EXPECT_FALSE(leido);
    Bombea();
    EXPECT_EQ(Mensajes(WM_USER, WM_USER).size(), 1u);
}

// A host window gets the frame presenter's renderer from its first software frame on, never before: a
// window the GPU device draws would otherwise carry a renderer that it throws away.
TEST(VentanaHost, TheFramePresentersRendererComesWithTheFirstSoftwareFrame) {
    const char* video = std::getenv("ZELMAR_VIDEO");
    const std::string antes = video ? video : "";
    unsetenv("ZELMAR_VIDEO");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "dummy" || InitVideo() != 0) {
        if (video) setenv("ZELMAR_VIDEO", antes.c_str(), 1);
        GTEST_SKIP() << "needs the host library's dummy video driver";
    }
    RegisterClass("PruebaHost", Procedimiento);
    HWND hwnd = CreateWindow("PruebaHost", "Prueba", 0, 0, 64, 32);
    ASSERT_NE(hwnd, nullptr);
    auto* sdl = static_cast<SDL_Window*>(interno::GetVentanaSDL());
    ASSERT_NE(sdl, nullptr);
    EXPECT_EQ(Sdl().SDL_GetRenderer(sdl), nullptr);
    std::vector<uint16_t> frame(64 * 32, 0x07E0);
    PresentaFrame(frame.data(), 64, 32, 128);
    EXPECT_NE(Sdl().SDL_GetRenderer(sdl), nullptr);
    DestroyWindow(hwnd);
    FreeVideo();
    if (video) setenv("ZELMAR_VIDEO", antes.c_str(), 1);
}

TEST_F(Ventana, ClipboardKeepsLatin1Text) {
    ASSERT_NE(SetTextoPortapapeles("a\xF1o"), 0);
    char buffer[3];
    ASSERT_TRUE(GetTextoPortapapeles(buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "a\xF1");
}
