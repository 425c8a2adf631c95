// Cursor position, capture and relative motion, kept from the host's events so that injected events
// and real ones move the same cursor.
#include "Plataforma/Cursor.h"
#include "Plataforma/CursorInterno.h"
#include "Plataforma/Entorno.h"
#include "Plataforma/Ventana.h"
#include "Plataforma/VentanaInterno.h"

#include "Plataforma/BibliotecaSDL.h"

#include <cstdlib>

namespace plat {
namespace {

// Holds one process-wide cursor record in client coordinates and adds or subtracts the window
// origin at each call, so a moved window needs no update here. The functions in interno feed the
// record from events, and the public ones read or change it. Calls through Sdl() are made only on
// the main thread; elsewhere they are skipped while the record still changes.
struct EstadoCursor {
    int x = 0, y = 0; // client coordinates
    bool dentro = false;
    HWND captura = nullptr;
    int dx = 0, dy = 0, dz = 0;
    // Shown at 0 or above. Two hides give -2, and one show after them gives -1, which is still
    // hidden.
    int contadorVisible = 0;
    bool relativo = false;
    bool confinado = false;
};

EstadoCursor& Estado() {
    static EstadoCursor e;
    return e;
}

} // namespace

namespace interno {

void SetPosicionRatonCliente(int x, int y) {
    Estado().x = x;
    Estado().y = y;
}
void SetRatonDentro(bool dentro) {
    Estado().dentro = dentro;
}
// Adds rather than replaces, so events between two reads merge: dx 3 and then -1 is read as 2.
void AcumulaMovimientoRaton(int dx, int dy, int dz) {
    Estado().dx += dx;
    Estado().dy += dy;
    Estado().dz += dz;
}
// Unlike ReleaseCapture, sends no WM_CAPTURECHANGED.
void LimpiaCaptura() {
    Estado().captura = nullptr;
}
bool HayCaptura() {
    return Estado().captura != nullptr;
}

} // namespace interno

bool GetCursorPos(POINT* punto) {
    if (!punto) return false;
    POINT o = interno::GetOrigenVentana();
    punto->x = o.x + Estado().x;
    punto->y = o.y + Estado().y;
    return true;
}

bool SetCursorPos(int x, int y) {
    POINT o = interno::GetOrigenVentana();
    // Stored before the host is asked, so GetCursorPos agrees at once. With the origin at (100,
    // 50), a call with (300, 200) stores (200, 150).
    Estado().x = x - o.x;
    Estado().y = y - o.y;
    if (!GetVentanaPrincipal() || !interno::IsHiloPrincipal()) return true;
    // The host reports the warp as a move; a window under null video gets the same move.
    if (auto* w = static_cast<SDL_Window*>(interno::GetVentanaSDL()))
        Sdl().SDL_WarpMouseInWindow(w, Estado().x, Estado().y);
    else
        InyectaMovimiento(Estado().x, Estado().y);
    return true;
}

bool ScreenToClient(HWND ventana, POINT* punto) {
    if (!punto || !interno::IsVentanaValida(ventana)) return false;
    POINT o = interno::GetOrigenVentana();
    punto->x -= o.x;
    punto->y -= o.y;
    return true;
}

bool ClientToScreen(HWND ventana, POINT* punto) {
    if (!punto || !interno::IsVentanaValida(ventana)) return false;
    POINT o = interno::GetOrigenVentana();
    punto->x += o.x;
    punto->y += o.y;
    return true;
}

HWND WindowFromPoint(POINT punto) {
    HWND v = GetVentanaPrincipal();
    // The flag decides first: a point inside the rectangle still gives nullptr while the mouse is
    // outside.
    if (!v || !Estado().dentro) return nullptr;
    RECT r;
    if (!GetWindowRect(v, &r)) return nullptr;
    // Right and bottom are exclusive: with left 0 and right 800, x 799 is inside and 800 is not.
    if (punto.x < r.left || punto.y < r.top || punto.x >= r.right || punto.y >= r.bottom) return nullptr;
    return v;
}

// Leaves the ShowCursor counter alone and returns nullptr, as the previous cursor is not kept.
HCURSOR SetCursor(HCURSOR cursor) {
    if (InitVideo() == 0 && interno::IsHiloPrincipal() && !interno::IsSinHost())
        Sdl().SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
    return nullptr;
}

int ShowCursor(bool mostrar) {
    EstadoCursor& e = Estado();
    e.contadorVisible += mostrar ? 1 : -1;
    if (InitVideo() == 0 && interno::IsHiloPrincipal() && !interno::IsSinHost())
        Sdl().SDL_ShowCursor(e.contadorVisible >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return e.contadorVisible;
}

HWND SetCapture(HWND ventana) {
    HWND anterior = Estado().captura;
    // A window that is not valid leaves the current capture in place.
    if (!interno::IsVentanaValida(ventana)) return anterior;
    Estado().captura = ventana;
    if (interno::GetVentanaSDL() && interno::IsHiloPrincipal()) Sdl().SDL_CaptureMouse(SDL_TRUE);
    return anterior;
}

bool ReleaseCapture() {
    HWND anterior = Estado().captura;
    // Cleared before the message goes out, so a handler that calls GetCapture sees nullptr, and
    // one that releases again sends no second message.
    Estado().captura = nullptr;
    if (interno::GetVentanaSDL() && interno::IsHiloPrincipal()) Sdl().SDL_CaptureMouse(SDL_FALSE);
    if (anterior) SendMessage(anterior, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND GetCapture() {
    return Estado().captura;
}

void LeeMovimientoRaton(int32_t* dx, int32_t* dy, int32_t* dz) {
    EstadoCursor& e = Estado();
    if (dx) *dx = e.dx;
    if (dy) *dy = e.dy;
    if (dz) *dz = e.dz;
    // All three sums restart, even those whose pointer was null.
    e.dx = e.dy = e.dz = 0;
}

void SetModoRelativoRaton(bool relativo) {
    Estado().relativo = relativo;
    // Motion gathered in the old mode must not be read as motion of the new one.
    Estado().dx = Estado().dy = Estado().dz = 0;
    if (interno::GetVentanaSDL() && interno::IsHiloPrincipal())
        Sdl().SDL_SetRelativeMouseMode(relativo ? SDL_TRUE : SDL_FALSE);
}

void SetConfinaRaton(bool confina) {
    // Kept even without a window, so IsRatonConfinado reports the request and not the host's
    // answer.
    Estado().confinado = confina;
    if (void* v = interno::GetVentanaSDL(); v && interno::IsHiloPrincipal())
        Sdl().SDL_SetWindowGrab(static_cast<SDL_Window*>(v), confina ? SDL_TRUE : SDL_FALSE);
}

bool IsRatonConfinado() {
    return Estado().confinado;
}

uint32_t GetDoubleClickTime() {
    // The host layer's hint, which nothing here sets, so its environment variable.
    const char* h = std::getenv(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME);
    if (h && *h) {
        long v = std::strtol(h, nullptr, 10);
        // Accepts 1 to 4999: "250" gives 250, while "0", "5000" and text without a leading number
        // fall to the default.
        if (v > 0 && v < 5000) return uint32_t(v);
    }
    return 500;
}

} // namespace plat
