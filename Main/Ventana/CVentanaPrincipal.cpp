// The main window and its procedure; without a video mode object the window keeps a windowed mode
// of its own so that the game still runs with the platform window alone.
#include "Main/Ventana/CVentanaPrincipal.h"

#include "Main/Entrada/CGestorEventosEntrada.h"
#include "Main/Ventana/IModoVideo.h"
#include "Plataforma/Cursor.h"
#include "Plataforma/Traza.h"
#include "Plataforma/Ventana.h"

CVentanaPrincipal* g_pVentanaPrincipal = nullptr;
bool g_bVentanaSuspendida = false;

namespace {

constexpr const char* kNombre = "Zelmar 3";
void (*s_pfnRestoreSonidos)() = nullptr;

plat::LRESULT WndProcPrincipal(plat::HWND hwnd, uint32_t mensaje, plat::WPARAM w, plat::LPARAM l) {
    if (g_pVentanaPrincipal) return g_pVentanaPrincipal->WindowProc(mensaje, w, l);
    return plat::DefWindowProc(hwnd, mensaje, w, l);
}

int16_t Bajo(plat::LPARAM l) { return int16_t(uint16_t(uint32_t(l) & 0xFFFF)); }
int16_t Alto(plat::LPARAM l) { return int16_t(uint16_t((uint32_t(l) >> 16) & 0xFFFF)); }

// A plain windowed mode: the window takes the requested size, nothing else.
class CModoVentana : public IModoVideo {
public:
    int Init(plat::HWND ventana, const CDescModoVideo& modo) override {
        m_hwnd = ventana;
        m_modo = modo;
        m_bIniciado = true;
        Aplica();
        return 0;
    }
    int Free() override {
        m_bIniciado = false;
        return 0;
    }
    bool IsInicializado() const override { return m_bIniciado; }
    CDescModoVideo GetModo() const override { return m_modo; }
    int SetModo(const CDescModoVideo& modo) override {
        if (!m_bIniciado) return 3;
        m_modo = modo;
        Aplica();
        return 0;
    }
    int SetPantallaCompleta(bool pantallaCompleta) override {
        if (!m_bIniciado) return 3;
        m_modo.pantallaCompleta = pantallaCompleta ? 1 : 0;
        return plat::SetPantallaCompletaVentana(m_hwnd, pantallaCompleta) ? 1 : 0;
    }
    int Suspend() override { return m_bIniciado ? 0 : 3; }
    int Restore() override { return m_bIniciado ? 0 : 3; }
    void OnSettingChange() override {}

private:
    void Aplica() {
        plat::SetWindowPos(m_hwnd, 0, 0, m_modo.ancho, m_modo.alto, plat::SWP_NOMOVE | plat::SWP_NOZORDER);
        plat::SetPantallaCompletaVentana(m_hwnd, m_modo.pantallaCompleta != 0);
    }
    plat::HWND m_hwnd = nullptr;
    CDescModoVideo m_modo;
    bool m_bIniciado = false;
};

} // namespace

void CVentanaPrincipal::SetFuncionRestoreSonidos(void (*funcion)()) { s_pfnRestoreSonidos = funcion; }

CVentanaPrincipal::CVentanaPrincipal() = default;

CVentanaPrincipal::~CVentanaPrincipal() {
    Destroy();
    delete m_pModoPropio;
}

IModoVideo* CVentanaPrincipal::GetModo() const { return m_pModo ? m_pModo : m_pModoPropio; }

int CVentanaPrincipal::Create(const char*, int mostrar, const CDescModoVideo& modo, CGestorEventosEntrada* oyente) {
    if (g_pVentanaPrincipal) return 3;
    plat::RegisterClass(kNombre, WndProcPrincipal); // a class already registered is fine
    m_hwnd = plat::CreateWindow(kNombre, kNombre, 0, 0, 0, 0);
    if (!m_hwnd) return 1;
    // Set before the mode so that the messages of the mode switch reach this window.
    g_pVentanaPrincipal = this;
    if (!m_pModo && !m_pModoPropio) m_pModoPropio = new CModoVentana;
    int r = GetModo()->Init(m_hwnd, modo);
    plat::ShowWindow(m_hwnd, mostrar);
    plat::SetFocus(m_hwnd);
    if (r != 0) return r;
    m_bCreada = true;
    m_pOyente = oyente;
    return 0;
}

void CVentanaPrincipal::Destroy() {
    if (!m_hwnd) return;
    if (IModoVideo* modo = GetModo()) modo->Free();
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
    IModoVideo* modo = GetModo();
    return modo && modo->IsInicializado();
}

int CVentanaPrincipal::GetModoVideo(CDescModoVideo* modo) const {
    if (!modo) return 0;
    IModoVideo* m = GetModo();
    *modo = m ? m->GetModo() : CDescModoVideo{};
    return 0;
}

bool CVentanaPrincipal::SetModoVideo(const CDescModoVideo& modo) {
    IModoVideo* m = GetModo();
    return !m || m->SetModo(modo) != 0;
}

bool CVentanaPrincipal::SetPantallaCompleta(bool pantallaCompleta) {
    IModoVideo* m = GetModo();
    return !m || m->SetPantallaCompleta(pantallaCompleta) != 0;
}

int CVentanaPrincipal::Suspend() {
    IModoVideo* m = GetModo();
    if (!m || !m->IsInicializado()) return 0;
    g_bVentanaSuspendida = true;
    return m->Suspend();
}

bool CVentanaPrincipal::Restore() {
    IModoVideo* m = GetModo();
    if (!m || !m->IsInicializado()) return false;
    if (m->Restore() != 0) return true;
    g_bVentanaSuspendida = false;
    return false;
}

void CVentanaPrincipal::OnActivacion() {
    m_bTemporizadorActivo = true;
    m_framesActivacion = 0;
}

bool CVentanaPrincipal::ReleaseCapture() {
    m_bLiberandoCaptura = true;
    bool r = plat::ReleaseCapture();
    m_bLiberandoCaptura = false;
    return r;
}

bool CVentanaPrincipal::HasFoco() const { return m_hwnd && plat::GetFocus() == m_hwnd; }
void CVentanaPrincipal::SetIMEActivo() { plat::SetIMEActivo(m_hwnd, true); }
void CVentanaPrincipal::SetIMEInactivo() { plat::SetIMEActivo(m_hwnd, false); }

plat::LRESULT CVentanaPrincipal::WindowProc(uint32_t mensaje, plat::WPARAM w, plat::LPARAM l) {
    using namespace plat;
    CGestorEventosEntrada* o = m_pOyente;
    CDescModoVideo modo;
    GetModoVideo(&modo);
    bool completa = modo.pantallaCompleta != 0;
    switch (mensaje) {
    case WM_SIZE:
        if (w == SIZE_RESTORED) {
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
        if (m_bCierrePermitido && o) o->OnClose();
        return 0;
    case WM_SETTINGCHANGE:
        if (!(modo.bits != 0 && completa))
            if (IModoVideo* m = GetModo()) m->OnSettingChange();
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
        if ((uint32_t(w) & 0xFFF0) == SC_SCREENSAVE && modo.bits != 0 && completa) return 0;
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
    default: break;
    }
    return DefWindowProc(m_hwnd, mensaje, w, l);
}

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
            CDescModoVideo modo;
            GetModoVideo(&modo);
            if (!modo.pantallaCompleta) plat::ScreenToClient(m_hwnd, &p);
            bool dentro = p.x >= 0 && p.y >= 0 && p.x < r.right && p.y < r.bottom;
            bool movido = p.x != m_ultimoX || p.y != m_ultimoY;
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
        if (m_framesActivacion < 50) {
            if ((m_framesActivacion == 10 || m_framesActivacion == 25) && s_pfnRestoreSonidos) s_pfnRestoreSonidos();
            ++m_framesActivacion;
        } else {
            if (s_pfnRestoreSonidos) s_pfnRestoreSonidos();
            m_bTemporizadorActivo = false;
        }
    }
}
