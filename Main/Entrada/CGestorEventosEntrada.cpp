// The input dispatcher: events from the window's messages, double clicks by time and distance, the
// per-frame key poll and delivery, and the switches between live, record and playback.
#include "Main/Entrada/CGestorEventosEntrada.h"

#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Entrada/CColaEventos.h"
#include "Main/Entrada/EnlacesEntrada.h"
#include "Main/Principal.h"
#include "Main/Ventana/CRaton.h"
#include "Plataforma/Cursor.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Teclado.h"
#include "Plataforma/Traza.h"
#include "Plataforma/Ventana.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include <cstdlib>

// Turns window messages into input events and, once a frame, hands them on together with the
// polled key state. The On... handlers read modifiers, correct positions and push events to
// g_pColaEventos. Update then polls keys and buttons, lets the recorder write the frame and
// delivers the queue. m_modo decides the route: during playback the handlers drop real keys and
// mouse input, and Update takes both masks from the player instead. Init must run before Update
// does anything, since it creates the two key states that Update needs.
CGestorEventosEntrada* g_pGestorEventosEntrada = nullptr;

namespace {
void (*s_pfnSalir)() = nullptr;
}

// The function is static state shared by all instances. Passing null brings back the plain quit
// message in OnClose.
void CGestorEventosEntrada::SetFuncionSalir(void (*funcion)()) {
    s_pfnSalir = funcion;
}

// Free comes first, so a second Init does not leak the old key states; pointers obtained earlier
// from GetEstadoTeclas or GetEstadoBotones are then dangling. The recorder and player pointers are
// left as they were. The result is always 0.
int CGestorEventosEntrada::Init() {
    Free();
    m_modo = MODO_DIRECTO;
    m_bRapido = false;
    m_contadorReproduccion = 0;
    m_bParadaUsuario = false;
    m_pTeclas = new CEstadoTeclas;
    m_pBotones = new CEstadoTeclas;
    m_pTeclas->SetValido(true);
    m_pBotones->SetValido(true);
    int64_t frecuencia = plat::GetFrecuenciaContador();
    // Milliseconds per counter tick: a frequency of 10,000,000 gives 0.0001. A frequency of zero
    // or less would make the division meaningless, so 0.001 is used, as for a counter of one
    // million ticks a second.
    m_msPorCuenta = frecuencia > 0 ? float(1000.0 / double(frecuencia)) : 0.001f;
    m_tiempoDobleClick = plat::GetDoubleClickTime();
    for (UltimaPulsacion& u : m_ultima)
        u = UltimaPulsacion{};
    m_framesInactivo = 0;
    return 0;
}

// The pointers are nulled because Free runs again from Init and from the destructor, and because
// Update and ResetEstado test them.
void CGestorEventosEntrada::Free() {
    delete m_pTeclas;
    delete m_pBotones;
    m_pTeclas = nullptr;
    m_pBotones = nullptr;
}

// Forgetting the last presses keeps a click made before the reset from pairing with one made after
// it. A key that is still held shows up again at the next poll in Update. Mode and queue are not
// touched.
void CGestorEventosEntrada::ResetEstado() {
    if (m_pTeclas) m_pTeclas->ClearMascara();
    if (m_pBotones) m_pBotones->ClearMascara();
    for (UltimaPulsacion& u : m_ultima)
        u = UltimaPulsacion{};
}

// A negative key state means the key is down. The keys are read when the message is handled, so
// the flags describe that moment and not the later delivery of the event.
int32_t CGestorEventosEntrada::GetModificadores() {
    int32_t m = 0;
    if (plat::GetKeyState(plat::VK_SHIFT) < 0) m |= MOD_SHIFT;
    if (plat::GetKeyState(plat::VK_CONTROL) < 0) m |= MOD_CONTROL;
    if (plat::GetKeyState(plat::VK_MENU) < 0) m |= MOD_ALT;
    return m;
}

void CGestorEventosEntrada::OnClose() {
    if (s_pfnSalir)
        s_pfnSalir();
    else
        plat::PostQuitMessage(0);
}

// Playback ignores this because the real window must not disturb the recorded sequence; otherwise
// it counts as activity and is queued in order with the other events.
void CGestorEventosEntrada::OnCapturaPerdida() {
    if (m_modo == MODO_REPRODUCCION) return;
    m_framesInactivo = 0;
    if (g_pColaEventos) g_pColaEventos->PushCapturaPerdida();
}

void CGestorEventosEntrada::OnRatonFuera() {
    // In this mode positions come from g_pRaton's own cursor, as in PosicionRelativa, so the
    // system pointer leaving the window says nothing about it.
    if (g_pRaton && g_pRaton->IsRelativo() && g_pRaton->IsRectangulo()) return;
    if (m_modo == MODO_REPRODUCCION) return;
    m_framesInactivo = 0;
    if (g_pColaEventos) g_pColaEventos->PushRatonFuera();
}

// Common path of key down, key up and character messages. In playback it only controls the player
// and returns; in the other modes it queues the event with the current modifiers.
void CGestorEventosEntrada::EventoTeclado(int32_t codigo, int32_t tecla, int32_t previo) {
    CGestorAplicacion* app = g_pGestorAplicacion;
    if (m_modo == MODO_REPRODUCCION) {
        // Real keys never reach the game during playback; a few control it.
        if (codigo != EV_TECLA_ABAJO || !app || !app->IsEntradaActiva()) return;
        // Esc does not stop playback on the spot. It marks the player as finished, and Update
        // calls StopReproduccion some frames later; m_bParadaUsuario carries the reason until
        // then.
        if (tecla == plat::VK_ESCAPE) {
            m_bParadaUsuario = true;
            if (m_pReproductor) m_pReproductor->SetFin();
        }
        // Esc works for everyone, while the keys below need the developer setting.
        if (!app->IsDesarrollador()) return;
        switch (tecla) {
        case plat::VK_END:
            if (m_pReproductor) m_pReproductor->SetCaptura(false);
            break;
        case plat::VK_HOME:
            if (m_pReproductor) m_pReproductor->SetCaptura(true);
            break;
        case plat::VK_LEFT:
            m_bRapido = false;
            m_contadorReproduccion = 0;
            break;
        case plat::VK_RIGHT:
            m_bRapido = true;
            m_contadorReproduccion = 0;
            break;
        default:
            break;
        }
        return;
    }
    m_framesInactivo = 0;
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = tecla;
    // Only the low byte of previo is kept: 0x1FF becomes 0xFF.
    e.repeticionY = previo & 0xFF;
    e.modificadores = GetModificadores();
    if (g_pColaEventos) g_pColaEventos->Push(e);
    // Esc is queued before recording stops. The mode is live again by the next Update, which then
    // passes no recorder to Deliver, so this key press does not enter the recording through it.
    if (m_modo == MODO_GRABACION && codigo == EV_TECLA_ABAJO && tecla == plat::VK_ESCAPE && app &&
        app->IsEntradaActiva())
        StopGrabacion();
}

void CGestorEventosEntrada::OnKeyDown(int32_t tecla, int32_t previo, int32_t) {
    EventoTeclado(EV_TECLA_ABAJO, tecla, previo);
}
void CGestorEventosEntrada::OnKeyUp(int32_t tecla, int32_t previo, int32_t) {
    EventoTeclado(EV_TECLA_ARRIBA, tecla, previo);
}
void CGestorEventosEntrada::OnChar(int32_t caracter, int32_t previo) {
    EventoTeclado(EV_CARACTER, caracter, previo);
}

// Replaces the position with the mouse's own cursor or its anchor while it is relative. On false,
// x and y keep their values, which is why callers can ignore the result.
bool CGestorEventosEntrada::PosicionRelativa(int32_t* x, int32_t* y) const {
    if (!g_pRaton || !g_pRaton->IsRelativo()) return false;
    if (g_pRaton->IsRectangulo())
        g_pRaton->GetCursor(x, y);
    else
        g_pRaton->GetAncla(x, y);
    return true;
}

// Last step of every mouse event. The position travels in teclaX and repeticionY, the fields that
// key events use for key and repetition, so a reader must check the code first.
void CGestorEventosEntrada::EventoRaton(int32_t codigo, int32_t x, int32_t y, int32_t rueda) {
    if (m_modo == MODO_REPRODUCCION) return;
    m_framesInactivo = 0;
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = x;
    e.repeticionY = y;
    e.rueda = rueda;
    e.modificadores = GetModificadores();
    if (g_pColaEventos) g_pColaEventos->Push(e);
}

void CGestorEventosEntrada::OnMouseMove(int32_t x, int32_t y) {
    // The cast restores the sign of a 16-bit position: 65535 becomes -1, a point just left of or
    // above the window's origin.
    x = int16_t(x);
    y = int16_t(y);
    if (g_pRaton && g_pRaton->IsRelativo()) {
        // With a relative mouse and no rectangle the position stays at the anchor, so moves
        // produce no events. With a rectangle, MoveCursor may rewrite x and y before they are
        // queued.
        if (!g_pRaton->IsRectangulo()) return;
        g_pRaton->MoveCursor(&x, &y);
    }
    EventoRaton(EV_RATON_MOVER, x, y, 0);
}

// The window gives signed 16-bit positions; the relative mouse may move them onto its own cursor.
void CGestorEventosEntrada::EventoEnVentana(int32_t codigo, int32_t x, int32_t y, int32_t rueda) {
    x = int16_t(x);
    y = int16_t(y);
    PosicionRelativa(&x, &y);
    EventoRaton(codigo, x, y, rueda);
}

void CGestorEventosEntrada::OnMouseWheel(int32_t x, int32_t y, int32_t delta, int32_t) {
    // The delta is cut to whole steps of 120, rounding toward zero: 200 gives 120, -200 gives -120
    // and 100 gives 0. The event is queued even when the result is 0.
    EventoEnVentana(EV_RUEDA, x, y, (int32_t(int16_t(delta)) / 120) * 120);
}

// Decides between a single and a double press by comparing with the stored press of the same
// button. boton indexes m_ultima and must be 0, 1 or 2.
void CGestorEventosEntrada::BotonAbajo(int boton, int32_t codigoSimple, int32_t codigoDoble, int32_t x,
                                       int32_t y) {
    x = int16_t(x);
    y = int16_t(y);
    // The position is corrected before the comparison, so distance is measured between the same
    // coordinates the events carry.
    PosicionRelativa(&x, &y);
    int64_t ahora = plat::GetContador();
    UltimaPulsacion& u = m_ultima[boton];
    int32_t codigo = codigoSimple;
    if (u.valida) {
        // Elapsed time in whole milliseconds: at 0.0001 ms per tick, 3,000,000 ticks are about 300
        // ms, within a limit of 500. Both axes must also lie within 5 pixels, so a shift of (5,
        // -5) still counts and (6, 0) does not.
        uint32_t transcurrido = uint32_t(int64_t(double(ahora - u.contador) * double(m_msPorCuenta)));
        if (transcurrido <= m_tiempoDobleClick && std::abs(x - u.x) <= 5 && std::abs(y - u.y) <= 5)
            codigo = codigoDoble;
    }
    // The press is stored whichever code was chosen, so a press reported as double is also the
    // reference for the next one.
    u.valida = true;
    u.contador = ahora;
    u.x = x;
    u.y = y;
    EventoRaton(codigo, x, y, 0);
}

void CGestorEventosEntrada::OnLButtonDown(int32_t x, int32_t y) {
    BotonAbajo(0, EV_BOTON1_ABAJO, EV_BOTON1_DOBLE, x, y);
}
void CGestorEventosEntrada::OnMButtonDown(int32_t x, int32_t y) {
    BotonAbajo(1, EV_BOTON3_ABAJO, EV_BOTON3_DOBLE, x, y);
}
// The right button uses slot 2 but the BOTON2 codes, while the middle one uses slot 1 and the
// BOTON3 codes. Slots follow the order left, middle, right; event numbers do not.
void CGestorEventosEntrada::OnRButtonDown(int32_t x, int32_t y) {
    BotonAbajo(2, EV_BOTON2_ABAJO, EV_BOTON2_DOBLE, x, y);
}

void CGestorEventosEntrada::OnLButtonUp(int32_t x, int32_t y) {
    EventoEnVentana(EV_BOTON1_ARRIBA, x, y, 0);
}
void CGestorEventosEntrada::OnMButtonUp(int32_t x, int32_t y) {
    EventoEnVentana(EV_BOTON3_ARRIBA, x, y, 0);
}
void CGestorEventosEntrada::OnRButtonUp(int32_t x, int32_t y) {
    EventoEnVentana(EV_BOTON2_ARRIBA, x, y, 0);
}
// The window's own double-click messages are passed on directly, without reading or changing
// m_ultima.
void CGestorEventosEntrada::OnLButtonDblClk(int32_t x, int32_t y) {
    EventoEnVentana(EV_BOTON1_DOBLE, x, y, 0);
}
void CGestorEventosEntrada::OnMButtonDblClk(int32_t x, int32_t y) {
    EventoEnVentana(EV_BOTON3_DOBLE, x, y, 0);
}
void CGestorEventosEntrada::OnRButtonDblClk(int32_t x, int32_t y) {
    EventoEnVentana(EV_BOTON2_DOBLE, x, y, 0);
}

// Unlike keys and mouse, pad events are still queued during playback, up to the limit. The count
// covers everything pending in the queue: at 63 one more is accepted, at 64 it is dropped.
void CGestorEventosEntrada::EventoJoy(int32_t codigo, int32_t boton) {
    if (!g_pColaEventos) return;
    // The queue is not delivered during playback, so a long demo would keep every press of the pad.
    if (m_modo == MODO_REPRODUCCION && g_pColaEventos->GetNumPendientes() >= kMaxPendientesReproduccion) {
        // One trace line per playback is enough; StartReproduccion arms the notice again.
        if (!m_bAvisoJoyDescartado) {
            plat::Traza(
                "Entrada: eventos de mando descartados durante la reproduccion (mas de %d pendientes)",
                kMaxPendientesReproduccion);
            m_bAvisoJoyDescartado = true;
        }
        return;
    }
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = boton;
    g_pColaEventos->Push(e);
}

void CGestorEventosEntrada::OnJoyDown(int32_t boton) {
    EventoJoy(EV_JOY_ABAJO, boton);
}
void CGestorEventosEntrada::OnJoyUp(int32_t boton) {
    EventoJoy(EV_JOY_ARRIBA, boton);
}

// One frame of input. Call it once per frame, since it advances the player, writes one recorded
// frame and counts idle time in frames.
void CGestorEventosEntrada::Update() {
    if (!m_pTeclas || !m_pBotones) return;
    if (m_modo == MODO_REPRODUCCION) {
        // The player is not owned and may have been taken away with SetReproductor(nullptr);
        // playback then ends instead of staying stuck.
        if (!m_pReproductor) {
            StopReproduccion();
            return;
        }
        // The masks are set before the player advances, so code reached from its Update already
        // finds them in place.
        m_pTeclas->SetMascara(m_pReproductor->GetEstadoTeclas());
        m_pBotones->SetMascara(m_pReproductor->GetEstadoBotones());
        m_pReproductor->Update();
        // A replayed event may have led the application to end the playback already.
        if (m_modo != MODO_REPRODUCCION) return;
        // Waits until more than 10 frames have passed since the end, so the 11th is the first that
        // stops.
        if (m_pReproductor->IsFin() && m_pReproductor->GetFramesDesdeFin() > 10) StopReproduccion();
        return;
    }
    for (int i = 0; i < CEstadoTeclas::GetNumTeclas(); ++i) {
        int vk = CEstadoTeclas::GetTecla(i);
        m_pTeclas->SetTecla(vk, plat::GetKeyState(vk) < 0);
    }
    // Bit 1 is left, 2 middle and 4 right: left and right held together give 5.
    uint32_t botones = 0;
    if (plat::GetKeyState(plat::VK_LBUTTON) < 0) botones |= 1;
    if (plat::GetKeyState(plat::VK_MBUTTON) < 0) botones |= 2;
    if (plat::GetKeyState(plat::VK_RBUTTON) < 0) botones |= 4;
    m_pBotones->SetMascara(botones);
    IGrabadorEntrada* grabador = m_modo == MODO_GRABACION ? m_pGrabador : nullptr;
    // The frame is written before the events are delivered, so their lines follow the key state of
    // their own frame. Swapping the calls would shift events against frames in the recording.
    if (grabador) grabador->WriteFrame(m_pTeclas->GetMascara(), m_pBotones->GetMascara());
    if (g_pColaEventos) g_pColaEventos->Deliver(grabador);
    // Idle frames count only in live mode; key and mouse handlers set the count back to 0.
    if (m_modo == MODO_DIRECTO) ++m_framesInactivo;
}

// Returns 1 without changing the mode when there is no recorder; otherwise it returns the
// recorder's own result.
int CGestorEventosEntrada::StartGrabacion(int32_t mision, const char* fichero, uint8_t opcionA,
                                          uint8_t opcionB, bool traza) {
    if (!m_pGrabador) {
        plat::Traza("Entrada: no hay grabador de entrada");
        return 1;
    }
    m_modo = MODO_GRABACION;
    return m_pGrabador->Start(mision, fichero, opcionA, opcionB, traza);
}

void CGestorEventosEntrada::StopGrabacion() {
    m_modo = MODO_DIRECTO;
    if (m_pGrabador) m_pGrabador->Stop();
}

void CGestorEventosEntrada::SaveGrabacion(const char* copia, const char* cabecera, uint8_t opcion) {
    // Save takes option B before option A, the reverse of Start. The caller's option is therefore
    // B, and A is carried over from the recorder.
    if (m_pGrabador) m_pGrabador->Save(copia, cabecera, opcion, m_pGrabador->GetOpcionA());
}

int CGestorEventosEntrada::ContinueGrabacion(const char* copia, const char* cabecera) {
    if (!m_pGrabador) return 1;
    int r = m_pGrabador->Continue(copia, cabecera);
    // A result of 1 means failure and leaves the mode as it was.
    if (r != 1) m_modo = MODO_GRABACION;
    return r;
}

// Only a successful start changes the mode, speed and counter; a result of 1 leaves them alone.
// The user-stop mark is cleared in either case, so an earlier Esc cannot affect the next ending.
int CGestorEventosEntrada::StartReproduccion(const char* fichero, const char* prefijoCaptura, bool traza,
                                             bool absoluto) {
    m_bParadaUsuario = false;
    if (!m_pReproductor) {
        plat::Traza("Entrada: no hay reproductor de entrada");
        return 1;
    }
    int r = m_pReproductor->Start(fichero, prefijoCaptura, traza, absoluto);
    if (r != 1) {
        m_modo = MODO_REPRODUCCION;
        m_bRapido = false;
        m_contadorReproduccion = 0;
        m_bAvisoJoyDescartado = false;
    }
    return r;
}

// Also reached from Update when the player is missing. The mode is tested before it is
// overwritten, so the end line is traced only when a playback was really running.
void CGestorEventosEntrada::StopReproduccion() {
    // The line a headless playback check waits for: the recorded game is over, whatever it led to.
    if (m_modo == MODO_REPRODUCCION) plat::Traza("Entrada: fin de la reproduccion");
    // After a demo that ran to its end the next one starts at once; after Esc the idle time runs again.
    m_framesInactivo =
        m_bParadaUsuario ? 0 : (g_pParametrosGlobales ? g_pParametrosGlobales->GetTimerRolling() : 0);
    // Cleared only now, because the idle time above depends on it.
    m_bParadaUsuario = false;
    m_modo = MODO_DIRECTO;
    StartGrabacionFotogramas(false, nullptr);
    if (m_pReproductor) m_pReproductor->Close();
    // Leaving the mission comes last: by then the mode is live and the player closed, so code it
    // leads to no longer sees a playback. Update checks the mode again for this reason.
    if (CGestorAplicacion* app = g_pGestorAplicacion) {
        app->SetCursorDibujado(true);
        app->SetPausaInterfaz(true);
        app->SetPausaVisor(true);
        app->SetOcultaTerminal(false);
        app->SalirDeMision(0);
    }
}

// Returns -1 without a player. The option getters below return 0 in that case, which cannot be
// told from an option that is 0.
int32_t CGestorEventosEntrada::GetMisionReproduccion() const {
    return m_pReproductor ? m_pReproductor->GetMision() : -1;
}
uint8_t CGestorEventosEntrada::GetOpcionAReproduccion() const {
    return m_pReproductor ? m_pReproductor->GetOpcionA() : 0;
}
uint8_t CGestorEventosEntrada::GetOpcionBReproduccion() const {
    return m_pReproductor ? m_pReproductor->GetOpcionB() : 0;
}
uint8_t CGestorEventosEntrada::GetOpcionAGrabacion() const {
    return m_pGrabador ? m_pGrabador->GetOpcionA() : 0;
}
uint8_t CGestorEventosEntrada::GetOpcionBGrabacion() const {
    return m_pGrabador ? m_pGrabador->GetOpcionB() : 0;
}

// Text goes to the player or the recorder according to the mode; in live mode it is dropped.
void CGestorEventosEntrada::AddTextoGrabacion(const char* texto) {
    if (m_modo == MODO_REPRODUCCION && m_pReproductor)
        m_pReproductor->AddTexto(texto);
    else if (m_modo == MODO_GRABACION && m_pGrabador)
        m_pGrabador->AddTexto(texto);
}

bool CGestorEventosEntrada::IsTrazaActiva() const {
    if (m_modo == MODO_REPRODUCCION) return m_pReproductor && m_pReproductor->IsTraza();
    if (m_modo == MODO_GRABACION) return m_pGrabador && m_pGrabador->IsTraza();
    return false;
}
