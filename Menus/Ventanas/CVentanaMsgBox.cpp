// The message box: opening, layout, drawing with its word wrap, keys, mouse, countdown and closing.
#include "Menus/Ventanas/CVentanaMsgBox.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "Plataforma/Reloj.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
// Runs one modal question at a time and hands the answer back to whoever opened it. Open stores
// the request, places the box and takes capture and focus; keys, mouse or the countdown then reach
// Cierra, which hides the box, writes the result into the owner and notifies it. Positions are
// kept in 800 by 600 screen coordinates and turned into surface coordinates by subtracting the
// clip origin when drawing. Init comes first, and the message and caption texts must outlive the
// showing, because their pointers are kept and not copies.
constexpr const char* kLibreria = "DATA\\INTERFAZ\\MANUALZ3.GRL";
constexpr int32_t kAnchoBase = 800, kAltoBase = 600;
constexpr uint32_t kColorTexto = 0xffe7e7ce;
constexpr uint32_t kColorBoton = 0xff9e8f7a;

const CFuente* FuenteMenu() {
    return g_pFuentes[FUENTE_MENU];
}
} // namespace

// Puts the state back to that of a new box, so a second Init carries over no request, label or
// picture from the first.
int32_t CVentanaMsgBox::Init(const CRectangulo& rectDueno) {
    Destroy();
    m_caja = nullptr;
    m_bDisposicion = false;
    m_modo = UN_BOTON;
    m_mensaje = m_titulo = nullptr;
    for (CBotonCaja& b : m_botones)
        b = CBotonCaja{};
    m_apertura = 0;
    m_bMostrada = false;
    m_contexto = nullptr;
    m_peticion = 0;
    m_bNotificando = false;
    // With no width or height the box takes up no area until Open gives it the root's rectangle.
    const CRectangulo r{rectDueno.x, rectDueno.y, 0, 0};
    return Create(kId, u"MSGBOX", &r);
}

void CVentanaMsgBox::Destroy() {
    // The pictures come from this library, so the pointers to them are cleared along with it and
    // LoadImagenes must fetch them again.
    if (m_libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_libreria);
    m_libreria = nullptr;
    m_bDisposicion = false;
    m_caja = nullptr;
    for (CBotonCaja& b : m_botones)
        b.normal = b.ilum = nullptr;
    V_Ventana::Destroy();
}

void CVentanaMsgBox::Open(IOyenteVentana* dueno, const char16_t* mensaje, void* contexto, int32_t peticion,
                          int32_t modo, int32_t defecto, int32_t textoPrimero, int32_t textoSegundo,
                          const char16_t* titulo) {
    // The owner asking again for the very request it is being told about changes nothing.
    if (m_bNotificando && mensaje == m_mensaje && contexto == m_contexto && peticion == m_peticion &&
        modo == m_modo)
        return;
    m_dueno = dueno;
    // The old answer is wiped so that the owner can't read it as the reply to this request.
    if (m_dueno) m_dueno->m_resultadoMsgBox = 0;
    m_mensaje = mensaje;
    m_titulo = titulo;
    m_contexto = contexto;
    m_peticion = peticion;
    m_modo = std::clamp(modo, 0, 4);
    // Only the first label has a default; the second code is looked up as given, even in modes
    // that don't draw that button.
    if (textoPrimero == -1) textoPrimero = int32_t(m_modo == SI_NO ? PackCodigo("MBSI") : PackCodigo("MBOK"));
    m_botones[0].texto = TextoGlobal(uint32_t(textoPrimero));
    m_botones[1].texto = TextoGlobal(uint32_t(textoSegundo));
    // The single button shares the left button's label, so a one-button box takes its text from
    // textoPrimero.
    m_botones[2].texto = m_botones[0].texto;
    for (CBotonCaja& b : m_botones)
        b.iluminado = b.pulsado = false;
    // The default decides which button starts lit, and so what Enter answers in a two-button box.
    // A value outside the four tested here, such as 0, lights none.
    if (defecto == RES_DERECHO || defecto == RES_CANCELADO) m_botones[1].iluminado = true;
    if (defecto == RES_IZQUIERDO) m_botones[0].iluminado = true;
    if (defecto == RES_UNICO) m_botones[2].iluminado = true;
    // The countdown is measured from this moment, including the time the pictures take to load.
    m_apertura = plat::GetTickCount();
    m_bMostrada = true;
    CSistemaVentanas* sistema = GetSistema();
    // Covering the root's whole rectangle makes the box the size of the screen, although the
    // picture fills only its middle.
    if (sistema && sistema->GetRaiz()) SetRect(sistema->GetRaiz()->GetRect());
    LoadImagenes();
    if (sistema) {
        sistema->SetCaptura(this);
        sistema->SetFoco(this);
    }
}

// Loads the pictures and works out the layout. With the default sizes, 428 by 200 and buttons of
// 120 by 28, the box lies at 186, 200 and the buttons at y 325, with x 233 for the left, 447 for
// the right and 340 for the single one.
void CVentanaMsgBox::LoadImagenes() {
    if (m_bDisposicion) return;
    if (!m_libreria && g_pFactoriaGRL) m_libreria = g_pFactoriaGRL->Load(kLibreria);
    int32_t wBoton = kAnchoBotonDefecto, hBoton = kAltoBotonDefecto;
    if (m_libreria) {
        m_caja = m_libreria->GetImagen("VentanaMsgBox");
        for (CBotonCaja& b : m_botones) {
            b.normal = m_libreria->GetImagen("BotonMsgBox");
            b.ilum = m_libreria->GetImagen("BotonIluminado");
        }
        // The normal picture sets the size of all three buttons, for clicks as well as for
        // drawing.
        if (m_botones[0].normal) {
            wBoton = int32_t(m_botones[0].normal->m_ancho);
            hBoton = int32_t(m_botones[0].normal->m_alto);
        }
        // The layout is kept while the library is held; without one it is worked out at each opening.
        m_bDisposicion = true;
    }
    m_cajaAncho = m_caja ? int32_t(m_caja->m_ancho) : kAnchoDefecto;
    m_cajaAlto = m_caja ? int32_t(m_caja->m_alto) : kAltoDefecto;
    m_cajaX = kAnchoBase / 2 - m_cajaAncho / 2;
    m_cajaY = kAltoBase / 2 - m_cajaAlto / 2;
    const int32_t w = m_cajaAncho;
    for (CBotonCaja& b : m_botones) {
        b.y = m_cajaY + 139 - hBoton / 2;
        b.ancho = wBoton;
        b.alto = hBoton;
    }
    // The left and right buttons are centred on the middle of each half of the box, the single one
    // on the middle of the whole.
    m_botones[0].x = m_cajaX + (w / 2) / 2 - wBoton / 2;
    m_botones[1].x = m_cajaX + (w / 2) / 2 + w / 2 - wBoton / 2;
    m_botones[2].x = m_cajaX + w / 2 - wBoton / 2;
}

// Closes first and tells the owner last. Notify may open another box, so capture, focus,
// m_bMostrada and the rectangle must already be released by then; done afterwards, those steps
// would hide the new box.
void CVentanaMsgBox::Cierra(int32_t resultado) {
    if (CSistemaVentanas* sistema = GetSistema()) {
        sistema->ReleaseCaptura(this);
        // The focus is given up only if this box still holds it, so another window's focus is left
        // alone.
        if (sistema->GetFoco() == this) sistema->ReleaseFoco();
    }
    m_bMostrada = false;
    SetRect({m_rect.x, m_rect.y, 0, 0});
    if (!m_dueno) return;
    // Notify carries the context and the request but not the result, so the field must be filled
    // before the call.
    m_dueno->m_resultadoMsgBox = resultado;
    // While this is set, Open ignores a repeat of the same request. The box must still exist when
    // Notify returns, as the flag is cleared afterwards.
    m_bNotificando = true;
    m_dueno->Notify(m_contexto, m_peticion, 0);
    m_bNotificando = false;
}

bool CVentanaMsgBox::CuentaAgotada() const {
    if (m_modo != CUENTA_5 && m_modo != CUENTA_15) return false;
    const uint32_t duracion = m_modo == CUENTA_5 ? 5000u : 15000u;
    // The unsigned difference stays right when the tick counter wraps: opened at 0xFFFFFF00 and
    // read at 0x100, it gives 512 ms.
    return plat::GetTickCount() - m_apertura >= duracion;
}

int32_t CVentanaMsgBox::GetSegundosRestantes() const {
    if (m_modo != CUENTA_5 && m_modo != CUENTA_15) return -1;
    const int64_t duracion = m_modo == CUENTA_5 ? 5000 : 15000;
    // The subtraction is done in 64 bits so that it can go below zero once time is up. Seconds are
    // cut, not rounded: 4999 ms left shows 4, and the last second shows 0.
    const int64_t resta = duracion - int64_t(uint32_t(plat::GetTickCount() - m_apertura));
    return resta > 0 ? int32_t(resta / 1000) : 0;
}

void CVentanaMsgBox::Update() {
    V_Ventana::Update();
    if (m_bMostrada && CuentaAgotada()) Cierra(RES_TIEMPO);
}

bool CVentanaMsgBox::Dentro(const CBotonCaja& b, int32_t x, int32_t y) const {
    // The right and bottom edges are outside: a button at x 233 with width 120 takes 233 to 352.
    return b.x <= x && x < b.x + b.ancho && b.y <= y && y < b.y + b.alto;
}

bool CVentanaMsgBox::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (!m_bMostrada || evento.codigo != EV_TECLA_ABAJO) return false;
    // The text-only box waits for a key and answers with it, whatever it is.
    if (m_modo == SOLO_TEXTO) {
        Cierra(evento.teclaX);
        return true;
    }
    if (evento.modificadores != 0) return false;
    switch (evento.teclaX) {
    case 13:
        if (m_modo == SI_NO)
            Cierra(m_botones[0].iluminado ? RES_IZQUIERDO : RES_DERECHO);
        else if (m_modo == UN_BOTON)
            Cierra(RES_UNICO);
        // In the countdown modes Enter is taken but closes nothing.
        return true;
    case 27:
        Cierra(RES_CANCELADO);
        return true;
    case 37:
    case 39:
        if (m_modo == SI_NO) {
            // Either arrow swaps the lit button; if neither is lit, the left one becomes lit.
            const bool izquierdo = m_botones[0].iluminado;
            m_botones[0].iluminado = !izquierdo;
            m_botones[1].iluminado = izquierdo;
        }
        return true;
    default:
        return false;
    }
}

bool CVentanaMsgBox::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (!m_bMostrada) return false;
    // For mouse events these two fields hold the pointer position.
    const int32_t x = evento.teclaX, y = evento.repeticionY;
    const bool pulsado = m_botones[0].pulsado || m_botones[1].pulsado || m_botones[2].pulsado;
    switch (evento.codigo) {
    case EV_RATON_MOVER:
        // While a button is held, moving the pointer changes nothing.
        if (pulsado) return true;
        if (m_modo == SI_NO) {
            m_botones[0].iluminado = Dentro(m_botones[0], x, y);
            m_botones[1].iluminado = Dentro(m_botones[1], x, y);
        } else if (m_modo == UN_BOTON) {
            m_botones[2].iluminado = Dentro(m_botones[2], x, y);
        }
        return true;
    case EV_BOTON1_ABAJO:
        for (CBotonCaja& b : m_botones)
            b.pulsado = false;
        for (int i : {0, 1, 2}) {
            // Only buttons the mode shows can be pressed, so a left click does nothing in the
            // text-only and countdown modes.
            const bool aplica = (m_modo == SI_NO && i < 2) || (m_modo == UN_BOTON && i == 2);
            if (aplica && Dentro(m_botones[i], x, y)) {
                m_botones[0].iluminado = m_botones[1].iluminado = m_botones[2].iluminado = false;
                m_botones[i].iluminado = m_botones[i].pulsado = true;
            }
        }
        return true;
    case EV_BOTON2_ABAJO:
        Cierra(RES_CANCELADO);
        return true;
    case EV_BOTON1_ARRIBA:
        // The release answers for the pressed button wherever the pointer is, so dragging off it
        // does not cancel.
        if (m_botones[0].pulsado)
            Cierra(RES_IZQUIERDO);
        else if (m_botones[1].pulsado)
            Cierra(RES_DERECHO);
        else if (m_botones[2].pulsado)
            Cierra(RES_UNICO);
        return true;
    default:
        return V_Ventana::OnMouse(contexto, evento);
    }
}

void CVentanaMsgBox::DrawBoton(CSuperficieDibujo* s, const CBotonCaja& b) {
    const CRectangulo& clip = s->GetClip();
    const int32_t x = b.x - clip.x, y = b.y - clip.y;
    const CImagen* imagen = b.pulsado || b.iluminado ? b.ilum : b.normal;
    if (imagen) {
        DibujaImagenMenu(s, x + int32_t(imagen->m_ancho) / 2, y + int32_t(imagen->m_alto) / 2, imagen);
    } else {
        // Without the button pictures: a plain frame, lit while highlighted.
        s->FillRect({x, y, b.ancho, b.alto}, b.iluminado || b.pulsado ? 0xff5a5040 : 0xff2a2620, 1);
        s->DrawMarco({x, y, b.ancho, b.alto}, kColorBoton, 1);
    }
    const CFuente* f = FuenteMenu();
    if (!f || !b.texto) return;
    int32_t largo = 0;
    // Summing the advances gives the label's width, which is halved to centre it on the button.
    for (const char16_t* c = b.texto; *c; ++c)
        largo += f->GetAvance(*c);
    s->DrawTexto(f, x + b.ancho / 2 - largo / 2, y + b.alto / 2 + f->GetAltoLinea() / 2, kColorBoton, b.texto,
                 7);
}

void CVentanaMsgBox::DrawMensaje(CSuperficieDibujo* s) {
    const CFuente* f = FuenteMenu();
    if (!f || !m_mensaje || !m_mensaje[0]) return;
    const CRectangulo& clip = s->GetClip();
    // Leaves a margin of 20 on each side: a 428 box has 388 for text.
    const int32_t ancho = m_cajaAncho - 40;
    std::u16string texto(m_mensaje);
    const int32_t paso = f->GetAltoTexto(m_mensaje) + 1;
    int32_t desplazamiento = 40;
    size_t inicio = 0;
    while (inicio < texto.size()) {
        // The break: the end of the last word that fits, or of the first word when none does.
        size_t corte = inicio, fin = inicio;
        for (;;) {
            while (fin < texto.size() && texto[fin] != u' ')
                ++fin;
            const int32_t w = f->GetAnchoTexto(texto.substr(inicio, fin - inicio).c_str());
            // A line must be narrower than the space, not equal to it. If "aa bb" measures 300 and
            // "aa bb cc" 400 against 388, corte stays at 5, "aa bb" is drawn and the next line
            // begins at "cc".
            if (w >= ancho) {
                if (corte == inicio) corte = fin;
                break;
            }
            corte = fin;
            if (fin >= texto.size()) break;
            ++fin;
        }
        if (corte == inicio) break;
        const std::u16string linea = texto.substr(inicio, corte - inicio);
        const int32_t anchoLinea = f->GetAnchoTexto(linea.c_str());
        // The max keeps a single word wider than the box starting at the left margin instead of
        // further left.
        s->DrawTexto(f, m_cajaX - clip.x + 20 + std::max(0, (ancho - anchoLinea) / 2),
                     m_cajaY - clip.y + desplazamiento + 32, kColorTexto, linea.c_str(), 7);
        // Skips the blank at the break; after the last line this passes the end of the text and
        // stops the loop.
        inicio = corte + 1;
        desplazamiento += paso;
    }
}

void CVentanaMsgBox::Draw(CSuperficieDibujo* superficie) {
    if (m_bMostrada && superficie) {
        const CRectangulo& clip = superficie->GetClip();
        const int32_t x = m_cajaX - clip.x, y = m_cajaY - clip.y;
        if (m_caja) {
            DibujaImagenMenu(superficie, x, y, m_caja);
        } else {
            superficie->FillRect({x, y, m_cajaAncho, m_cajaAlto}, 0xff141210, 1);
            superficie->DrawMarco({x, y, m_cajaAncho, m_cajaAlto}, kColorBoton, 1);
        }
        if (m_modo == SI_NO) {
            DrawBoton(superficie, m_botones[0]);
            DrawBoton(superficie, m_botones[1]);
        } else if (m_modo == UN_BOTON) {
            DrawBoton(superficie, m_botones[2]);
        }
        const CFuente* f = FuenteMenu();
        if (m_modo == CUENTA_5 || m_modo == CUENTA_15) {
            if (!CuentaAgotada()) {
                char cifras[16];
                std::snprintf(cifras, sizeof(cifras), "%d", GetSegundosRestantes());
                char16_t texto[16] = {};
                // The digits are widened one by one into a zeroed buffer, and the limit of 15
                // leaves its terminator in place.
                for (int i = 0; cifras[i] && i < 15; i++)
                    texto[i] = char16_t(cifras[i]);
                if (f) superficie->DrawTexto(f, x + 220, y + 150, kColorTexto, texto, 7);
            } else {
                // This frame still shows the message and caption that were open.
                const char16_t* mensaje = m_mensaje;
                const char16_t* titulo = m_titulo;
                Cierra(RES_TIEMPO);
                m_mensaje = mensaje;
                m_titulo = titulo;
            }
        }
        DrawMensaje(superficie);
        if (m_titulo && f) superficie->DrawTextoCentrado(f, x + 214, y + 12, kColorBoton, m_titulo, 7);
    }
    DrawHijos(superficie);
}
