// The main window over SDL2 and the message queue: host events are turned into Win32-shaped messages
// (key data in lParam, signed client coordinates, wheel in steps of 120) and handed to the window procedure.
#include "Plataforma/Ventana.h"
#include "Plataforma/CajaMensaje.h"
#include "Plataforma/Cursor.h"
#include "Plataforma/Entorno.h"
#include "Plataforma/CursorInterno.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/SuperficieMemoria.h"
#include "Plataforma/Teclado.h"
#include "Plataforma/TecladoInterno.h"
#include "Plataforma/Traza.h"
#include "Plataforma/VentanaInterno.h"

#include "Plataforma/BibliotecaSDL.h"

#include <bitset>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct plat::VentanaSO {
    SDL_Window* sdl = nullptr; // none under null video: the window is only this record
    // Under null video, the position and size the host would have given the window.
    int xNula = 0, yNula = 0, anchoNula = 1, altoNula = 1;
    // The frame presenter's renderer, made by the first software frame shown: a window drawn by the GPU
    // device never has one, which would own a context of its own on the window.
    SDL_Renderer* render = nullptr;
    SDL_Texture* textura = nullptr;
    bool cedidaGL = false;       // held by an OpenGL context
    bool sinPresentador = false; // the renderer could not be made: not tried on every frame
    int anchoTextura = 0, altoTextura = 0;
    WNDPROC proc = nullptr;
    std::string titulo;
    bool minimizada = false;
    bool pantallaCompleta = false;
    // The size the program last gave the window, which is the picture's size: a window resized by
    // the host shows the picture scaled into it.
    int anchoPedido = 0, altoPedido = 0;
};

namespace plat {
namespace {

struct Clase {
    std::string nombre;
    WNDPROC proc = nullptr;
};

// A frame handed over by a thread that does not pump.
struct FramePendiente {
    std::mutex cerrojo;
    std::vector<uint16_t> pixels;
    int ancho = 0, alto = 0;
    bool hay = false;
};

struct EstadoVideo {
    bool iniciado = false;
    bool fallido = false;
    bool nulo = false;
    std::thread::id hiloPrincipal;
    std::vector<Clase> clases;
    VentanaSO* ventana = nullptr;
    HWND foco = nullptr;
    std::deque<MSG> cola;
    bool salir = false;
    int codigoSalida = 0;
    FramePendiente frame;
    // Under null video the host's event queue is this one, fed by the injection functions from any thread.
    std::mutex cerrojoNulos;
    std::deque<SDL_Event> eventosNulos;
    // Keys and buttons whose press left the queue since it last reported empty: their release waits
    // for the next drain, so a tap that the host delivers whole between two frames is still held for
    // one frame's poll (a chord such as Control+A sent at once, a zoom key tapped).
    std::bitset<256> pulsadasRonda;
};

EstadoVideo& Video() {
    static EstadoVideo v;
    return v;
}

// Makes a host window (or, under null video, a bare record) the program's window of a class.
HWND AdoptaVentana(VentanaSO* w, const Clase& clase, const char* titulo, int ancho, int alto);

LPARAM PosicionLParam(int x, int y) {
    return LPARAM(uint32_t(uint16_t(int16_t(x))) | (uint32_t(uint16_t(int16_t(y))) << 16));
}

// Buttons and modifiers as they are when the host event happens.
WPARAM BotonesWParam() {
    WPARAM w = 0;
    if (interno::IsTeclaAsincrona(VK_LBUTTON)) w |= MK_LBUTTON;
    if (interno::IsTeclaAsincrona(VK_RBUTTON)) w |= MK_RBUTTON;
    if (interno::IsTeclaAsincrona(VK_MBUTTON)) w |= MK_MBUTTON;
    if (interno::IsTeclaAsincrona(VK_SHIFT)) w |= MK_SHIFT;
    if (interno::IsTeclaAsincrona(VK_CONTROL)) w |= MK_CONTROL;
    return w;
}

void Encola(uint32_t mensaje, WPARAM w, LPARAM l) {
    MSG m;
    m.hwnd = Video().ventana;
    m.message = mensaje;
    m.wParam = w;
    m.lParam = l;
    m.time = GetTickCount();
    GetCursorPos(&m.pt);
    Video().cola.push_back(m);
}

void TraduceTecla(const SDL_KeyboardEvent& k) {
    int vk = interno::VkDesdeScancode(k.keysym.scancode);
    if (vk == 0) return;
    bool pulsada = k.state == SDL_PRESSED;
    bool previa = interno::IsTeclaAsincrona(vk);
    interno::SetTeclaAsincrona(vk, pulsada);
    bool alt = interno::IsTeclaAsincrona(VK_MENU);
    bool control = interno::IsTeclaAsincrona(VK_CONTROL);
    // Alt alone, F10 and keys pressed with Alt (but not AltGr, that is Control+Alt) are system keys.
    bool sistema = vk == VK_MENU || vk == VK_F1 + 9 || (alt && !control);
    uint32_t l = 1u | (uint32_t(k.keysym.scancode & 0xFF) << 16);
    if (alt) l |= KF_BIT_CONTEXTO;
    if (pulsada) {
        if (previa || k.repeat) l |= KF_BIT_PREVIO;
        Encola(sistema ? WM_SYSKEYDOWN : WM_KEYDOWN, WPARAM(vk), LPARAM(l));
    } else {
        if (vk == VK_MENU) l &= ~KF_BIT_CONTEXTO;
        l |= KF_BIT_PREVIO | KF_BIT_TRANSICION;
        Encola(sistema ? WM_SYSKEYUP : WM_KEYUP, WPARAM(vk), LPARAM(l));
    }
}

void TraduceTexto(const char* utf8) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    bool alt = interno::IsTeclaAsincrona(VK_MENU) && !interno::IsTeclaAsincrona(VK_CONTROL);
    while (*p) {
        uint32_t cp;
        int n;
        if (*p < 0x80) {
            cp = *p;
            n = 1;
        } else if ((*p & 0xE0) == 0xC0) {
            cp = *p & 0x1Fu;
            n = 2;
        } else if ((*p & 0xF0) == 0xE0) {
            cp = *p & 0x0Fu;
            n = 3;
        } else if ((*p & 0xF8) == 0xF0) {
            cp = *p & 0x07u;
            n = 4;
        } else {
            ++p; // a stray continuation byte
            continue;
        }
        int i = 1;
        for (; i < n && (p[i] & 0xC0) == 0x80; ++i)
            cp = (cp << 6) | (p[i] & 0x3Fu);
        p += i;
        if (i < n) continue; // cut sequence
        if (cp < 256)
            Encola(alt ? WM_SYSCHAR : WM_CHAR, WPARAM(cp), 1);
        else if (cp < 0x10000)
            Encola(WM_IME_CHAR, WPARAM(cp), 1);
    }
}

void FijaTamanoHost(VentanaSO* w, int ancho, int alto) {
    if (w->sdl) {
        Sdl().SDL_SetWindowSize(w->sdl, ancho, alto);
    } else {
        w->anchoNula = ancho;
        w->altoNula = alto;
    }
}

void TamanoHost(const VentanaSO* w, int& ancho, int& alto) {
    if (w->sdl) {
        Sdl().SDL_GetWindowSize(w->sdl, &ancho, &alto);
    } else {
        ancho = w->anchoNula;
        alto = w->altoNula;
    }
}

// The pointer from window coordinates to the picture's, through the scale and bands that the
// device's presentation puts the picture in (the aspect kept, centred). A window with a renderer is
// left alone: the renderer's logical size already maps the host's mouse events.
void AImagen(int& x, int& y) {
    const VentanaSO* w = Video().ventana;
    if (!w || w->render || w->anchoPedido <= 0 || w->altoPedido <= 0) return;
    int vw = 0, vh = 0;
    TamanoHost(w, vw, vh);
    if (vw <= 0 || vh <= 0 || (vw == w->anchoPedido && vh == w->altoPedido)) return;
    int64_t ew = vw, eh = int64_t(vw) * w->altoPedido / w->anchoPedido;
    if (eh > vh) {
        eh = vh;
        ew = int64_t(vh) * w->anchoPedido / w->altoPedido;
    }
    const int64_t x0 = (vw - ew) / 2, y0 = (vh - eh) / 2;
    auto escala = [](int64_t v, int64_t origen, int64_t lado, int64_t destino) {
        const int64_t n = (v - origen) * destino;
        return int(n >= 0 ? n / lado : -((-n + lado - 1) / lado));
    };
    x = escala(x, x0, ew, w->anchoPedido);
    y = escala(y, y0, eh, w->altoPedido);
}

void TraduceBoton(const SDL_MouseButtonEvent& b) {
    static const int kVk[3] = {VK_LBUTTON, VK_MBUTTON, VK_RBUTTON};
    static const uint32_t kAbajo[3] = {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
    static const uint32_t kArriba[3] = {WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
    int i;
    switch (b.button) {
    case SDL_BUTTON_LEFT:
        i = 0;
        break;
    case SDL_BUTTON_MIDDLE:
        i = 1;
        break;
    case SDL_BUTTON_RIGHT:
        i = 2;
        break;
    default:
        return;
    }
    bool pulsado = b.state == SDL_PRESSED;
    int x = b.x, y = b.y;
    AImagen(x, y);
    interno::SetPosicionRatonCliente(x, y);
    interno::SetTeclaAsincrona(kVk[i], pulsado);
    // The host's own click count is ignored: the game tells double clicks by its own test.
    Encola(pulsado ? kAbajo[i] : kArriba[i], BotonesWParam(), PosicionLParam(x, y));
}

void TraduceVentana(const SDL_WindowEvent& w) {
    EstadoVideo& v = Video();
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
        Encola(WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        v.foco = v.ventana;
        Encola(WM_SETFOCUS, 0, 0);
        Encola(WM_ACTIVATE, WA_ACTIVE, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        v.foco = nullptr;
        // Keys released while another window has the focus would otherwise stay down.
        interno::LimpiaTeclas();
        Encola(WM_ACTIVATE, WA_INACTIVE, 0);
        Encola(WM_KILLFOCUS, 0, 0);
        if (interno::HayCaptura()) {
            interno::LimpiaCaptura();
            Encola(WM_CAPTURECHANGED, 0, 0);
        }
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (v.ventana) v.ventana->minimizada = true;
        Encola(WM_SIZE, SIZE_MINIMIZED, 0);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (v.ventana) v.ventana->minimizada = false;
        Encola(WM_SIZE, SIZE_RESTORED, 0);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        Encola(WM_SIZE, SIZE_MAXIMIZED, 0);
        break;
    case SDL_WINDOWEVENT_ENTER:
        interno::SetRatonDentro(true);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        interno::SetRatonDentro(false);
        break;
    default:
        break;
    }
}

void Traduce(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        Encola(WM_CLOSE, 0, 0);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TraduceTecla(e.key);
        break;
    case SDL_TEXTINPUT:
        TraduceTexto(e.text.text);
        break;
    case SDL_MOUSEMOTION: {
        int x = e.motion.x, y = e.motion.y;
        AImagen(x, y);
        interno::SetPosicionRatonCliente(x, y);
        interno::SetRatonDentro(true);
        interno::AcumulaMovimientoRaton(e.motion.xrel, e.motion.yrel, 0);
        Encola(WM_SETCURSOR, 0, 0);
        Encola(WM_MOUSEMOVE, BotonesWParam(), PosicionLParam(x, y));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TraduceBoton(e.button);
        break;
    case SDL_MOUSEWHEEL: {
        int pasos = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (pasos == 0) break;
        interno::AcumulaMovimientoRaton(0, 0, pasos * WHEEL_DELTA);
        POINT p;
        GetCursorPos(&p);
        WPARAM w = (WPARAM(uint16_t(int16_t(pasos * WHEEL_DELTA))) << 16) | BotonesWParam();
        Encola(WM_MOUSEWHEEL, w, PosicionLParam(p.x, p.y));
        break;
    }
    case SDL_WINDOWEVENT:
        TraduceVentana(e.window);
        break;
    case SDL_DISPLAYEVENT:
        Encola(WM_SETTINGCHANGE, 0, 0);
        break;
    default:
        break;
    }
}

void SubeFrame(VentanaSO* v, const uint16_t* pixels, int ancho, int alto, int pitch) {
    if (!v || !v->sdl || v->cedidaGL) return;
    if (!v->render && !v->sinPresentador) {
        v->render = Sdl().SDL_CreateRenderer(v->sdl, -1, 0);
        v->sinPresentador = !v->render;
        if (!v->render) Traza("Ventana: sin presentador: %s", Sdl().SDL_GetError());
    }
    if (!v->render) return;
    if (!v->textura || v->anchoTextura != ancho || v->altoTextura != alto) {
        if (v->textura) Sdl().SDL_DestroyTexture(v->textura);
        v->textura = Sdl().SDL_CreateTexture(v->render, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                             ancho, alto);
        v->anchoTextura = ancho;
        v->altoTextura = alto;
        if (!v->textura) {
            Traza("Ventana: no se pudo crear la textura de %dx%d: %s", ancho, alto, Sdl().SDL_GetError());
            return;
        }
        Sdl().SDL_RenderSetLogicalSize(v->render, ancho, alto);
    }
    Sdl().SDL_UpdateTexture(v->textura, nullptr, pixels, pitch);
    Sdl().SDL_RenderClear(v->render);
    Sdl().SDL_RenderCopy(v->render, v->textura, nullptr, nullptr);
    Sdl().SDL_RenderPresent(v->render);
}

void SubeFramePendiente() {
    EstadoVideo& v = Video();
    std::vector<uint16_t> px;
    int ancho, alto;
    {
        std::lock_guard<std::mutex> l(v.frame.cerrojo);
        if (!v.frame.hay) return;
        v.frame.hay = false;
        px.swap(v.frame.pixels);
        ancho = v.frame.ancho;
        alto = v.frame.alto;
    }
    SubeFrame(v.ventana, px.data(), ancho, alto, ancho * 2);
}

void Bombea() {
    EstadoVideo& v = Video();
    if (!v.iniciado || !interno::IsHiloPrincipal()) return;
    if (v.nulo) {
        for (;;) {
            SDL_Event e;
            {
                std::lock_guard<std::mutex> l(v.cerrojoNulos);
                if (v.eventosNulos.empty()) break;
                e = v.eventosNulos.front();
                v.eventosNulos.pop_front();
            }
            Traduce(e);
        }
        return;
    }
    SDL_Event e;
    while (Sdl().SDL_PollEvent(&e))
        Traduce(e);
    SubeFramePendiente();
}

// The key or button a message presses or lets go (its virtual key), 0 for other messages.
int TeclaDe(const MSG& m, bool* pulsada) {
    *pulsada = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN || m.message == WM_LBUTTONDOWN ||
               m.message == WM_MBUTTONDOWN || m.message == WM_RBUTTONDOWN;
    switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return int(m.wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return VK_LBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return VK_MBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return VK_RBUTTON;
    default:
        return 0;
    }
}

// Key and button messages update the message-time key table as they leave the queue.
void AplicaAlSacar(const MSG& m) {
    bool pulsada = false;
    if (const int vk = TeclaDe(m, &pulsada)) interno::SetTeclaSincrona(vk, pulsada);
}

bool EsVentana(HWND h) {
    return h && h == Video().ventana;
}

void EmpujaEvento(SDL_Event& e) {
    if (InitVideo() != 0) return;
    EstadoVideo& v = Video();
    if (v.nulo) {
        std::lock_guard<std::mutex> l(v.cerrojoNulos);
        v.eventosNulos.push_back(e);
        return;
    }
    if (Sdl().SDL_PushEvent(&e) < 0) Traza("Ventana: evento inyectado perdido: %s", Sdl().SDL_GetError());
}

// Message boxes over the window while it lives; 0 (the stderr form) when the host cannot show one.
int MuestraCaja(const char* texto, const char* titulo, uint32_t tipo, void*) {
    VentanaSO* v = Video().ventana;
    if (!v || !v->sdl) return 0;
    SDL_MessageBoxButtonData botones[2] = {};
    int num = 1;
    switch (tipo & MB_TIPOS) {
    case MB_OKCANCEL:
        botones[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"};
        botones[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"};
        num = 2;
        break;
    case MB_YESNO:
        botones[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"};
        botones[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"};
        num = 2;
        break;
    case MB_RETRYCANCEL:
        botones[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDRETRY, "Retry"};
        botones[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"};
        num = 2;
        break;
    default:
        botones[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK,
                      "OK"};
        break;
    }
    SDL_MessageBoxData datos{};
    datos.flags = (tipo & MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    datos.window = v->sdl;
    datos.title = titulo ? titulo : "";
    datos.message = texto ? texto : "";
    datos.numbuttons = num;
    datos.buttons = botones;
    int boton = 0;
    if (Sdl().SDL_ShowMessageBox(&datos, &boton) != 0 || boton <= 0) return 0;
    return boton;
}

uint32_t IdVentana() {
    VentanaSO* v = Video().ventana;
    return v && v->sdl ? Sdl().SDL_GetWindowID(v->sdl) : 0;
}

} // namespace

namespace interno {

POINT GetOrigenVentana() {
    POINT p;
    VentanaSO* v = Video().ventana;
    if (v && v->sdl) {
        Sdl().SDL_GetWindowPosition(v->sdl, &p.x, &p.y);
    } else if (v) {
        p.x = v->xNula;
        p.y = v->yNula;
    }
    return p;
}
bool IsVentanaValida(HWND ventana) {
    return EsVentana(ventana);
}
void RedimensionaHost(int ancho, int alto) {
    if (VentanaSO* w = Video().ventana; w && ancho > 0 && alto > 0) FijaTamanoHost(w, ancho, alto);
}
void* GetVentanaSDL() {
    return Video().ventana ? Video().ventana->sdl : nullptr;
}
bool IsSinHost() {
    return Video().iniciado && Video().nulo;
}
bool IsHiloPrincipal() {
    return Video().iniciado && std::this_thread::get_id() == Video().hiloPrincipal;
}
void* CedeVentanaGL() {
    VentanaSO* w = Video().ventana;
    if (!w || Video().nulo || !(Sdl().SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_OPENGL)) return nullptr;
    // A renderer left by software frames shown before would own a context of its own on the window.
    if (w->textura) Sdl().SDL_DestroyTexture(w->textura);
    if (w->render) Sdl().SDL_DestroyRenderer(w->render);
    w->textura = nullptr;
    w->render = nullptr;
    w->cedidaGL = true;
    return w->sdl;
}
void RecuperaPresentador() {
    // The next software frame makes the renderer; a window closing after its GPU device never does.
    if (VentanaSO* w = Video().ventana) w->cedidaGL = false;
}

} // namespace interno

int InitVideo() {
    EstadoVideo& v = Video();
    if (v.iniciado) return 0;
    if (v.fallido) return 1;
    v.nulo = IsVideoNulo();
    v.hiloPrincipal = std::this_thread::get_id();
    if (v.nulo) {
        // No host: the library is never opened and the queue only holds what is injected.
        v.iniciado = true;
        return 0;
    }
    if (!GetFuncionesSDL()) {
        Traza("Ventana: no se pudo iniciar el video: no se pudo cargar %s", kBibliotecaSDL);
        v.fallido = true;
        return 1;
    }
    if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Traza("Ventana: no se pudo iniciar el video: %s", Sdl().SDL_GetError());
        v.fallido = true;
        return 1;
    }
    v.iniciado = true;
    Sdl().SDL_StartTextInput();
    return 0;
}

void FreeVideo() {
    EstadoVideo& v = Video();
    if (!v.iniciado) return;
    if (v.ventana) DestroyWindow(v.ventana);
    if (!v.nulo) Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    {
        std::lock_guard<std::mutex> l(v.cerrojoNulos);
        v.eventosNulos.clear();
    }
    v.iniciado = false;
    v.cola.clear();
    v.salir = false;
    interno::LimpiaTeclas();
}

bool RegisterClass(const char* nombreClase, WNDPROC procedimiento) {
    if (!nombreClase) return false;
    for (Clase& c : Video().clases)
        if (c.nombre == nombreClase) return false;
    Video().clases.push_back({nombreClase, procedimiento});
    return true;
}

HWND CreateWindow(const char* nombreClase, const char* titulo, int x, int y, int ancho, int alto) {
    EstadoVideo& v = Video();
    if (v.ventana || !nombreClase || InitVideo() != 0) return nullptr;
    const Clase* clase = nullptr;
    for (const Clase& c : v.clases)
        if (c.nombre == nombreClase) clase = &c;
    if (!clase) {
        Traza("Ventana: clase '%s' no registrada", nombreClase);
        return nullptr;
    }
    // A pop-up without frame, hidden until shown; the video mode gives it its size later. It can carry an
    // OpenGL context for the GPU device unless the software device was asked for.
    const uint32_t flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    bool gl = !v.nulo && GetDispositivoPedido() != DispositivoPedido::SOFTWARE;
    SDL_Window* sdl = nullptr;
    if (v.nulo) {
        auto* w = new VentanaSO;
        w->xNula = x;
        w->yNula = y;
        w->anchoNula = ancho > 0 ? ancho : 1;
        w->altoNula = alto > 0 ? alto : 1;
        return AdoptaVentana(w, *clase, titulo, ancho, alto);
    }
    if (gl)
        sdl = Sdl().SDL_CreateWindow(titulo ? titulo : "", x, y, ancho > 0 ? ancho : 1, alto > 0 ? alto : 1,
                                     flags | SDL_WINDOW_OPENGL);
    if (!sdl)
        sdl = Sdl().SDL_CreateWindow(titulo ? titulo : "", x, y, ancho > 0 ? ancho : 1, alto > 0 ? alto : 1,
                                     flags);
    if (!sdl) {
        Traza("Ventana: no se pudo crear la ventana: %s", Sdl().SDL_GetError());
        return nullptr;
    }
    auto* w = new VentanaSO;
    w->sdl = sdl;
    return AdoptaVentana(w, *clase, titulo, ancho, alto);
}

namespace {

HWND AdoptaVentana(VentanaSO* w, const Clase& clase, const char* titulo, int ancho, int alto) {
    EstadoVideo& v = Video();
    w->anchoPedido = ancho;
    w->altoPedido = alto;
    w->proc = clase.proc;
    w->titulo = titulo ? titulo : "";
    v.ventana = w;
    // Frames presented by the software back buffer reach this window.
    SetPresentador(
        [](const uint16_t* px, int ancho, int alto, int pitch) { PresentaFrame(px, ancho, alto, pitch); });
    // A visible window shows the program's message boxes over itself.
    if (!v.nulo) SetFuncionCajaMensaje(MuestraCaja, nullptr);
    return w;
}

} // namespace

bool DestroyWindow(HWND ventana) {
    EstadoVideo& v = Video();
    if (!EsVentana(ventana)) return false;
    SendMessage(ventana, WM_DESTROY, 0, 0);
    SetPresentador(nullptr);
    SetFuncionCajaMensaje(nullptr, nullptr);
    if (ventana->textura) Sdl().SDL_DestroyTexture(ventana->textura);
    if (ventana->render) Sdl().SDL_DestroyRenderer(ventana->render);
    if (ventana->sdl) Sdl().SDL_DestroyWindow(ventana->sdl);
    delete ventana;
    v.ventana = nullptr;
    v.foco = nullptr;
    interno::LimpiaCaptura();
    // Messages for the dead window would reach nobody.
    for (MSG& m : v.cola)
        if (m.hwnd == ventana) m.hwnd = nullptr;
    return true;
}

HWND GetVentanaPrincipal() {
    return Video().ventana;
}

LRESULT DefWindowProc(HWND ventana, uint32_t mensaje, WPARAM, LPARAM) {
    if (mensaje == WM_CLOSE) DestroyWindow(ventana);
    return 0;
}

bool ShowWindow(HWND ventana, int comando) {
    if (!EsVentana(ventana)) return false;
    if (!interno::IsHiloPrincipal()) return false;
    // Under null video there is nothing to show or hide, and no message follows.
    if (!ventana->sdl) return true;
    switch (comando) {
    case SW_HIDE:
        Sdl().SDL_HideWindow(ventana->sdl);
        break;
    case SW_SHOWMINNOACTIVE:
        Sdl().SDL_ShowWindow(ventana->sdl);
        Sdl().SDL_MinimizeWindow(ventana->sdl);
        break;
    default:
        Sdl().SDL_ShowWindow(ventana->sdl);
        break;
    }
    return true;
}

bool SetWindowPos(HWND ventana, int x, int y, int ancho, int alto, uint32_t flags) {
    if (!EsVentana(ventana) || !interno::IsHiloPrincipal()) return false;
    WINDOWPOS pos;
    pos.hwnd = ventana;
    pos.x = x;
    pos.y = y;
    pos.cx = ancho;
    pos.cy = alto;
    pos.flags = flags;
    // The window procedure may move the requested position first.
    SendMessage(ventana, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(pos.flags & SWP_NOSIZE) && pos.cx > 0 && pos.cy > 0) {
        FijaTamanoHost(ventana, pos.cx, pos.cy);
        ventana->anchoPedido = pos.cx;
        ventana->altoPedido = pos.cy;
    }
    if (!(pos.flags & SWP_NOMOVE)) {
        if (ventana->sdl) {
            Sdl().SDL_SetWindowPosition(ventana->sdl, pos.x, pos.y);
        } else {
            ventana->xNula = pos.x;
            ventana->yNula = pos.y;
        }
    }
    if ((pos.flags & SWP_SHOWWINDOW) && ventana->sdl) Sdl().SDL_ShowWindow(ventana->sdl);
    return true;
}

bool GetClientRect(HWND ventana, RECT* rect) {
    if (!rect || !EsVentana(ventana)) return false;
    int w = 0, h = 0;
    TamanoHost(ventana, w, h);
    if (ventana->render && ventana->textura) Sdl().SDL_RenderGetLogicalSize(ventana->render, &w, &h);
    *rect = RECT{0, 0, w, h};
    return true;
}

bool GetWindowRect(HWND ventana, RECT* rect) {
    if (!rect || !EsVentana(ventana)) return false;
    RECT c;
    GetClientRect(ventana, &c);
    POINT o = interno::GetOrigenVentana();
    *rect = RECT{o.x, o.y, o.x + c.right, o.y + c.bottom};
    return true;
}

bool SetPantallaCompletaVentana(HWND ventana, bool pantallaCompleta) {
    if (!EsVentana(ventana) || !interno::IsHiloPrincipal()) return true;
    ventana->pantallaCompleta = pantallaCompleta;
    if (Video().nulo) return false;
    Sdl().SDL_SetWindowBordered(ventana->sdl, pantallaCompleta ? SDL_FALSE : SDL_TRUE);
    return Sdl().SDL_SetWindowFullscreen(ventana->sdl,
                                         pantallaCompleta ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0;
}

bool SetForegroundWindow(HWND ventana) {
    if (!EsVentana(ventana) || !interno::IsHiloPrincipal()) return false;
    if (!Video().nulo) Sdl().SDL_RaiseWindow(ventana->sdl);
    return true;
}

HWND GetFocus() {
    return Video().foco;
}

HWND SetFocus(HWND ventana) {
    HWND anterior = Video().foco;
    if (EsVentana(ventana)) Video().foco = ventana;
    return anterior;
}

bool IsVentanaMinimizada(HWND ventana) {
    return EsVentana(ventana) && ventana->minimizada;
}

RECT GetAreaTrabajo() {
    RECT r{0, 0, 1024, 768};
    if (InitVideo() != 0 || Video().nulo) return r;
    SDL_Rect a;
    if (Sdl().SDL_GetDisplayUsableBounds(0, &a) == 0 && a.w > 0 && a.h > 0)
        r = RECT{a.x, a.y, a.x + a.w, a.y + a.h};
    return r;
}

int GetBitsEscritorio() {
    if (InitVideo() != 0) return 32;
    // A headless desktop is 24-bit RGB, as the host layer's own null display reports it.
    if (Video().nulo) return 24;
    SDL_DisplayMode m;
    if (Sdl().SDL_GetDesktopDisplayMode(0, &m) != 0) return 32;
    int bits = int(SDL_BITSPERPIXEL(m.format));
    return bits > 0 ? bits : 32;
}

bool PeekMessage(MSG* msg, bool quitar) {
    EstadoVideo& v = Video();
    if (!msg || !v.iniciado || !interno::IsHiloPrincipal()) return false;
    Bombea();
    if (!v.cola.empty()) {
        bool pulsada = false;
        const int vk = TeclaDe(v.cola.front(), &pulsada);
        if (!pulsada && vk > 0 && vk < 256 && v.pulsadasRonda[size_t(vk)]) {
            v.pulsadasRonda.reset();
            return false;
        }
    }
    if (v.cola.empty()) {
        v.pulsadasRonda.reset();
        if (!v.salir) return false;
        // The quit message comes after every other message, as the system does it.
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = WPARAM(v.codigoSalida);
        msg->time = GetTickCount();
        if (quitar) v.salir = false;
        return true;
    }
    *msg = v.cola.front();
    if (quitar) {
        v.cola.pop_front();
        AplicaAlSacar(*msg);
        bool pulsada = false;
        const int vk = TeclaDe(*msg, &pulsada);
        if (pulsada && vk > 0 && vk < 256) v.pulsadasRonda.set(size_t(vk));
    }
    return true;
}

bool TranslateMessage(const MSG* msg) {
    // Printable characters arrive as host text; the control characters that keys make do not.
    if (!msg || msg->message != WM_KEYDOWN) return false;
    switch (int(msg->wParam)) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE: {
        MSG c = *msg;
        c.message = WM_CHAR;
        Video().cola.push_front(c);
        return true;
    }
    default:
        return false;
    }
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg || !EsVentana(msg->hwnd)) return 0;
    HWND w = msg->hwnd;
    return w->proc ? w->proc(w, msg->message, msg->wParam, msg->lParam)
                   : DefWindowProc(w, msg->message, msg->wParam, msg->lParam);
}

bool PostMessage(HWND ventana, uint32_t mensaje, WPARAM wParam, LPARAM lParam) {
    if (ventana && !EsVentana(ventana)) return false;
    if (InitVideo() != 0 || !interno::IsHiloPrincipal()) return false;
    MSG m;
    m.hwnd = ventana;
    m.message = mensaje;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    Video().cola.push_back(m);
    return true;
}

LRESULT SendMessage(HWND ventana, uint32_t mensaje, WPARAM wParam, LPARAM lParam) {
    if (!EsVentana(ventana)) return 0;
    return ventana->proc ? ventana->proc(ventana, mensaje, wParam, lParam)
                         : DefWindowProc(ventana, mensaje, wParam, lParam);
}

void PostQuitMessage(int codigo) {
    Video().salir = true;
    Video().codigoSalida = codigo;
}

bool IsPresentacionVisible() {
    return !IsVideoNulo();
}

void PresentaFrame(const uint16_t* pixels, int ancho, int alto, int pitchBytes) {
    EstadoVideo& v = Video();
    if (!pixels || ancho <= 0 || alto <= 0 || pitchBytes < ancho * 2 || !v.iniciado || v.nulo) return;
    if (interno::IsHiloPrincipal()) {
        SubeFrame(v.ventana, pixels, ancho, alto, pitchBytes);
        return;
    }
    std::lock_guard<std::mutex> l(v.frame.cerrojo);
    v.frame.pixels.resize(size_t(ancho) * alto);
    for (int y = 0; y < alto; ++y)
        std::memcpy(&v.frame.pixels[size_t(y) * ancho],
                    reinterpret_cast<const uint8_t*>(pixels) + size_t(y) * pitchBytes, size_t(ancho) * 2);
    v.frame.ancho = ancho;
    v.frame.alto = alto;
    v.frame.hay = true;
}

void SetIMEActivo(HWND, bool) {}

void InyectaTecla(int vk, bool pulsada, bool repeticion) {
    int sc = interno::ScancodeDesdeVk(vk);
    if (sc == 0) return;
    SDL_Event e{};
    e.type = pulsada ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = IdVentana();
    e.key.state = pulsada ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeticion ? 1 : 0;
    e.key.keysym.scancode = SDL_Scancode(sc); // keys are taken by position; the layout's symbol is unused
    EmpujaEvento(e);
}

void InyectaTexto(const char* utf8) {
    if (!utf8) return;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = IdVentana();
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    EmpujaEvento(e);
}

void InyectaBoton(int boton, bool pulsado, int x, int y) {
    static const uint8_t kBotones[3] = {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT};
    if (boton < 0 || boton > 2) return;
    SDL_Event e{};
    e.type = pulsado ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = IdVentana();
    e.button.button = kBotones[boton];
    e.button.state = pulsado ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    EmpujaEvento(e);
}

void InyectaMovimiento(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = IdVentana();
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    EmpujaEvento(e);
}

void InyectaRueda(int pasos) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = IdVentana();
    e.wheel.y = pasos;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    EmpujaEvento(e);
}

static void InyectaEventoVentana(uint8_t evento) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = IdVentana();
    e.window.event = evento;
    EmpujaEvento(e);
}

void InyectaRatonDentro(bool dentro) {
    InyectaEventoVentana(dentro ? SDL_WINDOWEVENT_ENTER : SDL_WINDOWEVENT_LEAVE);
}
void InyectaFoco(bool conFoco) {
    InyectaEventoVentana(conFoco ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}
void InyectaMinimizada(bool minimizada) {
    InyectaEventoVentana(minimizada ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED);
}
void InyectaCerrar() {
    InyectaEventoVentana(SDL_WINDOWEVENT_CLOSE);
}

void InyectaMensaje(uint32_t mensaje, WPARAM wParam, LPARAM lParam) {
    if (InitVideo() != 0) return;
    Encola(mensaje, wParam, lParam);
}

} // namespace plat
