// Key tables and the scancode to virtual-key map. Keys are taken by position, laid out as the
// Spanish keyboard the game was made for, so "Ñ", "º" and "<" reach the game under their own codes.
#include "Plataforma/Teclado.h"
#include "Plataforma/TecladoInterno.h"
#include "Plataforma/Mensajes.h"

#include <SDL.h>

#include <array>

namespace plat {
namespace {

// Indexed by virtual key. While messages wait in the queue, asincrona runs ahead of sincrona;
// conmutada holds the toggle bit and changes only together with sincrona.
struct Tablas {
    std::array<bool, 256> asincrona{};
    std::array<bool, 256> sincrona{};
    std::array<bool, 256> conmutada{};
};

Tablas& GetTablas() {
    static Tablas t;
    return t;
}

// Guards every table access. 0 is left out because VkDesdeScancode uses it for "no key".
bool EnRango(int vk) {
    return vk > 0 && vk < 256;
}

struct ParVk {
    int scancode;
    int vk;
};

// Letters, digits and function keys follow from their ranges; the rest are listed.
constexpr ParVk kTabla[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
    // Spanish positions.
    {SDL_SCANCODE_GRAVE, VK_OEM_5},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_3},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
    {SDL_SCANCODE_SLASH, VK_OEM_MINUS},
    {SDL_SCANCODE_MINUS, VK_OEM_4},
    {SDL_SCANCODE_EQUALS, VK_OEM_6},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_1},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_PLUS},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_2},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_2},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
};

} // namespace

namespace interno {

int VkDesdeScancode(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    // SDL orders the digits 1 to 9 and then 0, while character codes put '0' before '1', so 0
    // needs its own test here and on the keypad.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return '0';
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return VK_F1 + (sc - SDL_SCANCODE_F1);
    // Keypad 3 is two past keypad 1, giving VK_NUMPAD0 + 1 + 2, the code of numpad 3.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return VK_NUMPAD0 + 1 + (sc - SDL_SCANCODE_KP_1);
    if (sc == SDL_SCANCODE_KP_0) return VK_NUMPAD0;
    for (const ParVk& p : kTabla)
        if (p.scancode == sc) return p.vk;
    return 0;
}

// Inverts the map by trying scancodes in rising order, so when several keys share a code the
// lowest scancode wins: VK_RETURN gives the main Return key, not the keypad's Enter, and VK_SHIFT
// the left Shift.
int ScancodeDesdeVk(int vk) {
    for (int sc = 1; sc < SDL_NUM_SCANCODES; ++sc)
        if (VkDesdeScancode(sc) == vk) return sc;
    return 0;
}

bool IsTeclaAsincrona(int vk) {
    return EnRango(vk) && GetTablas().asincrona[vk];
}

void SetTeclaAsincrona(int vk, bool pulsada) {
    if (EnRango(vk)) GetTablas().asincrona[vk] = pulsada;
}

void SetTeclaSincrona(int vk, bool pulsada) {
    if (!EnRango(vk)) return;
    Tablas& t = GetTablas();
    // Flips only on the change from up to down, so auto-repeat does not toggle: down, down, up,
    // down flips twice. It must read the old state before the next line overwrites it.
    if (pulsada && !t.sincrona[vk]) t.conmutada[vk] = !t.conmutada[vk];
    t.sincrona[vk] = pulsada;
}

// Releases every key in both tables but keeps conmutada, so the toggle bits survive a loss of
// focus.
void LimpiaTeclas() {
    Tablas& t = GetTablas();
    t.asincrona.fill(false);
    t.sincrona.fill(false);
}

} // namespace interno

int16_t GetKeyState(int vk) {
    if (!EnRango(vk)) return 0;
    const Tablas& t = GetTablas();
    // The cast makes the high bit the sign: down and toggled is 0x8001, read as -32767; up and
    // toggled is 1. Callers can test for a negative value.
    return int16_t((t.sincrona[vk] ? 0x8000 : 0) | (t.conmutada[vk] ? 1 : 0));
}

int16_t GetAsyncKeyState(int vk) {
    if (!EnRango(vk)) return 0;
    // No toggle bit here: the result is -32768 when down and 0 when up.
    return int16_t(GetTablas().asincrona[vk] ? 0x8000 : 0);
}

} // namespace plat
