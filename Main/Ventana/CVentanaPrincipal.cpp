// The main window and its procedure, and the window as the video mode living inside it sees it.
#include "Main/Ventana/CVentanaPrincipal.h"

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Main/Entrada/CGestorEventosEntrada.h"
#include "Plataforma/Cursor.h"
#include "Plataforma/Traza.h"
#include "Plataforma/Ventana.h"

// Runs the game's window: its creation, its messages, a cursor poll per frame and the suspending
// of the video mode. WndProcPrincipal passes messages to the window in g_pVentanaPrincipal, whose
// WindowProc turns keys, buttons and the wheel into calls on the listener, and size and activation
// changes into Suspend and Restore. Mouse movement is not taken from messages: Update polls it.
// Restore, SetModoVideo and SetPantallaCompleta return true on failure, so their callers act on
// true by suspending or reporting.
CVentanaPrincipal* g_pVentanaPrincipal = nullptr;

namespace {

constexpr const char* kNombre = "Zelmar 3";
// Null until SetFuncionRestoreSonidos gives it a value, so Update tests it before calling.
void (*s_pfnRestoreSonidos)() = nullptr;

// Messages that arrive while the global is null, such as those sent during CreateWindow or
// DestroyWindow, get the default handling.
plat::LRESULT WndProcPrincipal(plat::HWND hwnd, uint32_t mensaje, plat::WPARAM w, plat::LPARAM l) {
    if (g_pVentanaPrincipal) return g_pVentanaPrincipal->WindowProc(mensaje, w, l);
    return plat::DefWindowProc(hwnd, mensaje, w, l);
}

// Keeps the sign of the low word, so a point left of the client area stays negative: 0xFFFF gives
// -1, not 65535.
int16_t Bajo(plat::LPARAM l) {
    return int16_t(uint16_t(uint32_t(l) & 0xFFFF));
}
int16_t Alto(plat::LPARAM l) {
    return int16_t(uint16_t((uint32_t(l) >> 16) & 0xFFFF));
}

} // namespace

void CVentanaPrincipal::SetFuncionRestoreSonidos(void (*funcion)()) {
    s_pfnRestoreSonidos = funcion;
}

CVentanaPrincipal::CVentanaPrincipal() = default;

CVentanaPrincipal::~CVentanaPrincipal() {
    Destroy();
}

void CVentanaPrincipal::CVentanaModo::GetInfoEscritorio(CInfoEscritorio& info) {
    plat::RECT area = plat::GetAreaTrabajo();
    info.bitsPixel = plat::GetBitsEscritorio();
    info.izquierda = area.left;
    info.arriba = area.top;
    info.derecha = area.right;
    info.abajo = area.bottom;
    // The host draws the frame of a windowed window outside the client area it is given.
    info.marcoAncho = 0;
    info.marcoAlto = 0;
}

void CVentanaPrincipal::CVentanaModo::Muestra(bool minimizada) {
    plat::ShowWindow(m_pVentana->m_hwnd, minimizada ? plat::SW_SHOWMINNOACTIVE : plat::SW_SHOWNA);
}

void CVentanaPrincipal::CVentanaModo::Coloca(int32_t x, int32_t y, int32_t ancho, int32_t alto,
                                             bool completa) {
    plat::SetPantallaCompletaVentana(m_pVentana->m_hwnd, completa);
    plat::SetWindowPos(m_pVentana->m_hwnd, x, y, ancho, alto, plat::SWP_NOZORDER | plat::SWP_SHOWWINDOW);
}

void CVentanaPrincipal::CVentanaModo::GetPosicion(int32_t& x, int32_t& y) {
    plat::RECT r;
    plat::GetWindowRect(m_pVentana->m_hwnd, &r);
    x = r.left;
    y = r.top;
}

// When the mode fails, its code is returned with the window and g_pVentanaPrincipal still in
// place, m_bCreada false and no listener; Destroy or the destructor then removes them.
int CVentanaPrincipal::Create(const char*, int mostrar, const CDescModoVideo& modo,
                              CGestorEventosEntrada* oyente) {
    if (g_pVentanaPrincipal) return 3;
    plat::RegisterClass(kNombre, WndProcPrincipal); // a class already registered is fine
    m_hwnd = plat::CreateWindow(kNombre, kNombre, 0, 0, 0, 0);
    if (!m_hwnd) return 1;
    // Set before the mode so that the messages of the mode switch reach this window.
    g_pVentanaPrincipal = this;
    int r = m_modo.Init(&m_ventanaModo, modo);
    plat::ShowWindow(m_hwnd, mostrar);
    plat::SetFocus(m_hwnd);
    if (r != 0) return r;
    m_bCreada = true;
    // Set last, so messages that arrive during the mode switch find no listener and produce no
    // input.
    m_pOyente = oyente;
    return 0;
}

// A second call ends at the null handle. The mode is freed while its window still exists; the
// handle and the global are cleared before DestroyWindow, so the messages it sends no longer reach
// WindowProc.
void CVentanaPrincipal::Destroy() {
    if (!m_hwnd) return;
    m_modo.Free();
    plat::HWND hwnd = m_hwnd;
    m_hwnd = nullptr;
    if (g_pVentanaPrincipal == this) g_pVentanaPrincipal = nullptr;
    plat::DestroyWindow(hwnd);
    m_pOyente = nullptr;
    m_bCreada = false;
    m_bRatonDentro = false;
    m_bTemporizadorActivo = false;
}

bool CVentanaPrincipal::IsModoInicializado() const {
    return m_modo.IsInicializado();
}

int CVentanaPrincipal::GetModoVideo(CDescModoVideo* modo) const {
    if (modo) *modo = m_modo.GetModo();
    return 0;
}

bool CVentanaPrincipal::SetModoVideo(const CDescModoVideo& modo) {
    // The mode answers 0 on success, so any other code becomes true, which here means failure.
    return m_modo.SetModo(modo) != 0;
}

bool CVentanaPrincipal::SetPantallaCompleta(bool pantallaCompleta) {
    return m_modo.SetPantallaCompleta(pantallaCompleta) != 0;
}

int CVentanaPrincipal::Suspend() {
    if (!m_modo.IsInicializado()) return 0;
    // The device answers "not available" from here on, so nothing uploads into released textures.
    CDispositivoD3D::SetSuspendido(true);
    return m_modo.Suspend();
}

bool CVentanaPrincipal::Restore() {
    // With no mode there is nothing to restore, and that counts as success.
    if (!m_modo.IsInicializado()) return false;
    // The device counts as available while the mode restores, so the pictures that its reset makes
    // again are uploaded at once; a failed restore leaves it suspended.
    CDispositivoD3D::SetSuspendido(false);
    if (m_modo.Restore() == 0) return false;
    CDispositivoD3D::SetSuspendido(true);
    return true;
}

// Starts the frame count on which Update calls the sound function; another activation before it
// ends starts it again from 0.
void CVentanaPrincipal::OnActivacion() {
    m_bTemporizadorActivo = true;
    m_framesActivacion = 0;
}

// The flag tells the WM_CAPTURECHANGED case that the window gave the capture up itself, so
// OnCapturaPerdida is kept for captures lost to something else.
bool CVentanaPrincipal::ReleaseCapture() {
    m_bLiberandoCaptura = true;
    bool r = plat::ReleaseCapture();
    m_bLiberandoCaptura = false;
    return r;
}

bool CVentanaPrincipal::HasFoco() const {
    // Without the handle test, a destroyed window would match a null focus.
    return m_hwnd && plat::GetFocus() == m_hwnd;
}
void CVentanaPrincipal::SetIMEActivo() {
    plat::SetIMEActivo(m_hwnd, true);
}
void CVentanaPrincipal::SetIMEInactivo() {
    plat::SetIMEActivo(m_hwnd, false);
}

plat::LRESULT CVentanaPrincipal::WindowProc(uint32_t mensaje, plat::WPARAM w, plat::LPARAM l) {
    using namespace plat;
    CGestorEventosEntrada* o = m_pOyente;
    const CDescModoVideo& modo = m_modo.GetModo();
    bool completa = modo.pantallaCompleta != 0;
    switch (mensaje) {
    case WM_SIZE:
        if (w == SIZE_RESTORED) {
            // True means the restore failed, so the mode is suspended again and waits for the next
            // size or activation message.
            if (Restore()) Suspend();
        } else if (w == SIZE_MINIMIZED) {
            Suspend();
        } else if (w == SIZE_MAXIMIZED) {
            if (SetPantallaCompleta(true)) Suspend();
        }
        return 0;
    case WM_ACTIVATE: {
        uint32_t estado = uint32_t(w) & 0xFFFF;
        if (estado == WA_INACTIVE) {
            // Losing the focus suspends only a full-screen mode; a windowed one keeps running.
            if (completa) Suspend();
        } else if (estado == WA_ACTIVE || estado == WA_CLICKACTIVE) {
            if (Restore())
                Suspend();
            else
                OnActivacion();
        }
        break;
    }
    case WM_CLOSE:
        // Closing is the listener's decision: 0 is returned either way, so the default handling
        // never gets to destroy the window.
        if (m_bCierrePermitido && o) o->OnClose();
        return 0;
    case WM_SETTINGCHANGE:
        if (!(modo.bitsPixel != 0 && completa)) m_modo.OnSettingChange();
        plat::Traza("Setting change");
        return 0;
    case WM_SETCURSOR:
        // The game draws its own cursor; the system one never shows over the window.
        plat::SetCursor(nullptr);
        break;
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(l);
        if (!pos || (pos->flags & SWP_NOMOVE) || pos->x == 0) break;
        // The left edge always lies at 1 modulo 4.
        pos->x = pos->x > 0 ? 4 * (pos->x / 4) + 1 : 4 * (pos->x / 4) - 3;
        return 0;
    }
    case WM_KEYDOWN:
        // Bit 30 of l says whether the key was already down, which marks auto-repeat; the high
        // word carries the scan code and the key flags.
        if (o) o->OnKeyDown(int32_t(w), int32_t((uint32_t(l) >> 30) & 1), int32_t(uint32_t(l) >> 16));
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (o) o->OnKeyUp(int32_t(w), int32_t((uint32_t(l) >> 30) & 1), int32_t(uint32_t(l) >> 16));
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (o) o->OnChar(int32_t(w & 0xFF), int32_t((uint32_t(l) >> 30) & 1));
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+Enter belongs to nobody; every other system key is the game's.
        if (int(w) == VK_RETURN && (uint32_t(l) & KF_BIT_CONTEXTO)) return 0;
        if (o) o->OnKeyDown(int32_t(w), int32_t((uint32_t(l) >> 30) & 1), int32_t(uint32_t(l) >> 16));
        return 0;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of a WM_SYSCOMMAND code itself, so they are masked off
        // before comparing. The screen saver is held back only in full screen.
        if ((uint32_t(w) & 0xFFF0) == SC_SCREENSAVE && modo.bitsPixel != 0 && completa) return 0;
        break;
    case WM_LBUTTONDOWN:
        if (o) o->OnLButtonDown(Bajo(l), Alto(l));
        break;
    case WM_MBUTTONDOWN:
        if (o) o->OnMButtonDown(Bajo(l), Alto(l));
        break;
    case WM_RBUTTONDOWN:
        if (o) o->OnRButtonDown(Bajo(l), Alto(l));
        break;
    case WM_LBUTTONUP:
        if (o) o->OnLButtonUp(Bajo(l), Alto(l));
        break;
    case WM_MBUTTONUP:
        if (o) o->OnMButtonUp(Bajo(l), Alto(l));
        break;
    case WM_RBUTTONUP:
        if (o) o->OnRButtonUp(Bajo(l), Alto(l));
        break;
    case WM_LBUTTONDBLCLK:
        if (o) o->OnLButtonDblClk(Bajo(l), Alto(l));
        break;
    case WM_MBUTTONDBLCLK:
        if (o) o->OnMButtonDblClk(Bajo(l), Alto(l));
        break;
    case WM_RBUTTONDBLCLK:
        if (o) o->OnRButtonDblClk(Bajo(l), Alto(l));
        break;
    case WM_MOUSEWHEEL: {
        POINT p{Bajo(l), Alto(l)};
        // Wheel messages carry screen coordinates, unlike the button messages; in full screen the
        // two are treated as the same.
        if (!completa) ScreenToClient(m_hwnd, &p);
        if (o) o->OnMouseWheel(p.x, p.y, int16_t(uint16_t((uint32_t(w) >> 16) & 0xFFFF)), 120);
        break;
    }
    case WM_CAPTURECHANGED:
        if (!m_bLiberandoCaptura && o) o->OnCapturaPerdida();
        break;
    case WM_IME_CHAR:
        if (o) o->OnChar(int32_t(w), 0);
        return 0;
    default:
        break;
    }
    return DefWindowProc(m_hwnd, mensaje, w, l);
}

// Polls the cursor once per call and reports a move only when the position changed, and the mouse
// leaving only once, through m_bRatonDentro. During playback of recorded input the poll is
// skipped, so the real mouse cannot mix in, but the count after an activation still runs.
void CVentanaPrincipal::Update() {
    if (!m_pOyente) return;
    if (m_pOyente->GetModo() != CGestorEventosEntrada::MODO_REPRODUCCION) {
        plat::POINT p;
        plat::GetCursorPos(&p);
        bool sobre = plat::WindowFromPoint(p) == m_hwnd;
        bool capturado = plat::GetCapture() == m_hwnd && m_hwnd;
        if (!sobre && !capturado) {
            if (m_bRatonDentro) {
                m_pOyente->OnRatonFuera();
                m_bRatonDentro = false;
            }
        } else {
            plat::RECT r;
            plat::GetClientRect(m_hwnd, &r);
            if (!m_modo.GetModo().pantallaCompleta) plat::ScreenToClient(m_hwnd, &p);
            bool dentro = p.x >= 0 && p.y >= 0 && p.x < r.right && p.y < r.bottom;
            bool movido = p.x != m_ultimoX || p.y != m_ultimoY;
            // A captured mouse is followed outside the client area too, so the listener can
            // receive coordinates that are negative or past the edges.
            if (capturado || dentro) {
                if (movido) {
                    m_ultimoX = p.x;
                    m_ultimoY = p.y;
                    m_pOyente->OnMouseMove(p.x, p.y);
                    m_bRatonDentro = true;
                }
            } else if (m_bRatonDentro) {
                m_pOyente->OnRatonFuera();
                m_bRatonDentro = false;
            }
        }
    }
    if (m_bTemporizadorActivo) {
        // Counting from 0 at the activation, the sound function is called on the 11th, 26th and
        // 51st update, and the last of these stops the count.
        if (m_framesActivacion < 50) {
            if ((m_framesActivacion == 10 || m_framesActivacion == 25) && s_pfnRestoreSonidos)
                s_pfnRestoreSonidos();
            ++m_framesActivacion;
        } else {
            if (s_pfnRestoreSonidos) s_pfnRestoreSonidos();
            m_bTemporizadorActivo = false;
        }
    }
}
