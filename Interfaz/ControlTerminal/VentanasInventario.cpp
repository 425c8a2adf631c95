// The exchange window's portraits, buttons and panel: their pictures, drawing and mouse rules.
#include "Interfaz/ControlTerminal/VentanasInventario.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"
#include "Interfaz/Mando/CVentanaInventario.h"
#include "Interfaz/Ventanas/CPintorImagen.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "utils/Textos/CTablaTextos.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>

namespace {

// Draws the portraits and buttons of the exchange window and turns their mouse events, and the
// panel's keys, into calls on it through m_duenno. Create looks up the pictures once through that
// owner, and Draw paints them with the one shared painter. A left click needs a press that takes
// the mouse capture and a release inside the rectangle; the right button cancels as soon as it is
// pressed. Mouse events are answered as handled whether or not they led to anything.
CPintorImagen& Pintor() {
    static CPintorImagen pintor;
    return pintor;
}

// Widens byte by byte. Without the uint8_t cast a byte above 127 could be sign-extended where char
// is signed: 0xF1 would become 0xFFF1 instead of 0x00F1.
std::u16string Ancho(const char* s) {
    std::u16string r;
    for (; s && *s; ++s)
        r.push_back(char16_t(uint8_t(*s)));
    return r;
}

// A text of the game's text table by its key; the key itself where the table has none.
std::u16string TextoGlobal(const char* clave) {
    int error = 0;
    const char16_t* t = g_pTablaTextos ? g_pTablaTextos->GetTextoPorClave(clave, &error) : nullptr;
    return t && !error ? std::u16string(t) : Ancho(clave);
}

// The right and bottom edges are outside: x 10 with ancho 70 covers 10 to 79. An empty rectangle
// contains no point.
bool Dentro(const CRectangulo& r, int32_t x, int32_t y) {
    return x >= r.x && y >= r.y && x < r.x + r.ancho && y < r.y + r.alto;
}

constexpr uint32_t kMarco = 0xff9e8f7a, kResaltado = 0xffe7e7ce, kPresionado = 0xff3a5852, kFondoCara = 0xff202820;

} // namespace

// --- portraits ----------------------------------------------------------------------------------------

int32_t CVentanaCaraInventario::Create(int32_t id, CVentanaInventario* duenno, CBicho* bicho, int32_t x, int32_t y,
                                       const char* nombre, const char* datos) {
    const CRectangulo r{x, y, ANCHO, ALTO};
    V_Ventana::Create(id, nullptr, &r);
    m_duenno = duenno;
    m_bicho = bicho;
    m_nombreRetrato = nombre ? nombre : "";
    m_bResaltado = m_bPresionado = false;
    m_bPulsado = 0;
    // The portrait's picture is the one its record names, when the exchange window has it.
    m_imagen = duenno && datos && datos[0] ? duenno->GetImagen(datos) : nullptr;
    // Tested only after the base window has been created, so Destroy undoes it. The picture lookup
    // above has to check duenno for itself.
    if (!duenno || !bicho) {
        Destroy();
        return 1;
    }
    return 0;
}

void CVentanaCaraInventario::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    CSuperficieDibujo& s = *superficie;
    s.FillRect(CRectangulo{m_rect.x + 2, m_rect.y + 2, m_rect.ancho - 4, m_rect.alto - 4},
               ColorTerminal(m_bPresionado ? kPresionado : kFondoCara), MODO_NORMAL);
    // Centred, with its lower edge 15 pixels above the bottom to leave room for the name. In the
    // 70 by 100 portrait, a 50 by 60 picture starts at offset (10, 25).
    if (m_imagen)
        Pintor().Draw(s, m_rect.x + m_rect.ancho / 2 - int32_t(m_imagen->m_ancho) / 2,
                      m_rect.y + m_rect.alto - 15 - int32_t(m_imagen->m_alto), m_imagen);
    // Drawn after the background and picture, so the thicker frame of a highlighted portrait is
    // not covered by them.
    s.DrawMarcoGrueso(m_rect, ColorTerminal(m_bResaltado ? kResaltado : kMarco), m_bResaltado ? 3 : 1, MODO_NORMAL);
    if (m_bicho)
        s.DrawTextoCentrado(g_pFuentes[FUENTE_CHICA], m_rect.x + m_rect.ancho / 2, m_rect.y + m_rect.alto - 13,
                            kResaltado, Ancho(m_bicho->GetNombre()).c_str(), MODO_NORMAL);
    DrawHijos(superficie);
}

bool CVentanaCaraInventario::OnMouse(int32_t, const CEventoEntrada& evento) {
    CSistemaVentanas* sistema = GetSistema();
    switch (evento.codigo) {
    case EV_BOTON1_ABAJO:
        // Two flags, two uses: m_bPulsado decides whether a release counts as a click,
        // m_bPresionado only how the portrait looks.
        m_bPulsado = 1;
        m_bPresionado = true;
        if (sistema) sistema->SetCaptura(this);
        return true;
    case EV_BOTON2_ABAJO:
        // Captured so that the matching release comes here too, even if the pointer has moved
        // away.
        if (sistema) sistema->SetCaptura(this);
        if (m_duenno) m_duenno->Cancel();
        return true;
    case EV_BOTON1_ARRIBA:
        if (!m_bPulsado) return true;
        m_bPulsado = 0;
        if (sistema) sistema->ReleaseCaptura(this);
        // For mouse events teclaX and repeticionY carry the pointer position. Releasing outside
        // the portrait abandons the click.
        if (Dentro(m_rect, evento.teclaX, evento.repeticionY) && m_duenno) m_duenno->OnCara(m_bicho);
        m_bPresionado = false;
        return true;
    case EV_BOTON2_ARRIBA:
        if (sistema) sistema->ReleaseCaptura(this);
        return true;
    default:
        return true;
    }
}

// --- buttons ------------------------------------------------------------------------------------------

int32_t CBotonInventario::Create(int32_t id, const char* normal, const char* pulsada, const char* iluminada,
                                 CVentanaInventario* duenno, int32_t numero, const char* titulo, int32_t x, int32_t y) {
    const std::u16string nombre = Ancho(titulo);
    // Starts with no size, because the size depends on the pictures, which are looked up further
    // down.
    const CRectangulo vacio{x, y, 0, 0};
    V_Ventana::Create(id, nombre.c_str(), &vacio);
    m_duenno = duenno;
    m_numero = numero;
    m_bRatonPulsado = m_bSeleccionado = m_bIluminado = 0;
    m_normal = duenno && normal ? duenno->GetImagen(normal) : nullptr;
    m_pulsada = duenno && pulsada ? duenno->GetImagen(pulsada) : nullptr;
    m_iluminada = duenno && iluminada ? duenno->GetImagen(iluminada) : nullptr;
    int32_t ancho = 0, alto = 0;
    // Width and height are maximised separately: pictures of 40 by 20 and 30 by 25 give a button
    // of 40 by 25. With no pictures it stays 0 by 0 and can't be clicked.
    for (const CImagen* i : {m_normal, m_pulsada, m_iluminada})
        if (i) ancho = std::max(ancho, int32_t(i->m_ancho)), alto = std::max(alto, int32_t(i->m_alto));
    m_rect = CRectangulo{x, y, ancho, alto};
    if (!duenno) {
        Destroy();
        return 1;
    }
    return 0;
}

// Selected or pressed takes priority over hovering. The result is null when the picture for that
// state was not found, so callers must test it.
const CImagen* CBotonInventario::GetImagenActual(float* opacidad) const {
    if (m_bSeleccionado || m_bRatonPulsado) {
        *opacidad = 1.0f;
        return m_pulsada;
    }
    *opacidad = 0.35f;
    return m_bIluminado ? m_iluminada : m_normal;
}

void CBotonInventario::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    float opacidad = 1.0f;
    // The software path has no opacity for pictures: a dimmed button is drawn plain.
    if (const CImagen* i = GetImagenActual(&opacidad)) Pintor().Draw(*superficie, m_rect.x, m_rect.y, i);
    DrawHijos(superficie);
}

void CBotonInventario::OnMouseEnter() {
    m_bIluminado = 1;
    if (CSistemaVentanas* s = GetSistema()) {
        // GetTooltip gives a key, not the text itself; a key the table lacks is shown as it is.
        const std::u16string t = TextoGlobal(GetTooltip());
        s->SetTextoAyuda(t.c_str(), this);
    }
}

void CBotonInventario::OnMouseLeave() {
    m_bIluminado = 0;
    V_Ventana::OnMouseLeave();
}

bool CBotonInventario::OnMouse(int32_t, const CEventoEntrada& evento) {
    CSistemaVentanas* sistema = GetSistema();
    switch (evento.codigo) {
    case EV_BOTON1_ABAJO:
        m_bRatonPulsado = 1;
        if (sistema) sistema->SetCaptura(this);
        return true;
    case EV_BOTON2_ABAJO:
        if (sistema) sistema->SetCaptura(this);
        if (m_duenno) m_duenno->Cancel();
        return true;
    case EV_BOTON1_ARRIBA:
        // A capture lost during the press clears this flag through OnCapturaPerdida, so the
        // release that follows does not click.
        if (!m_bRatonPulsado) return true;
        if (sistema) sistema->ReleaseCaptura(this);
        m_bRatonPulsado = 0;
        if (Dentro(m_rect, evento.teclaX, evento.repeticionY) && m_duenno) m_duenno->OnBoton(m_numero);
        return true;
    case EV_BOTON2_ARRIBA:
        if (sistema) sistema->ReleaseCaptura(this);
        return true;
    default:
        return true;
    }
}

const char* CBotonInventario::GetTooltip() const {
    // The number is the one given to Create and reported to OnBoton, so renumbering a button
    // changes its help text as well.
    switch (m_numero) {
    case 1:
        return "BIIN";
    case 2:
        return "BIEX";
    case 3:
        return "BISA";
    case 4:
        return "BIUS";
    default:
        return "";
    }
}

// --- panel --------------------------------------------------------------------------------------------

int32_t CPanelInventario::Create(int32_t id, CVentanaInventario* duenno) {
    // A fixed size, whatever the screen. The owner may be null here, unlike for the portraits and
    // buttons.
    const CRectangulo r{0, 0, 1024, 768};
    m_duenno = duenno;
    return V_Ventana::Create(id, nullptr, &r);
}

bool CPanelInventario::OnTecla(int32_t, const CEventoEntrada& evento) {
    // Without an owner the key is still swallowed.
    if (m_duenno) m_duenno->OnTecla(evento);
    return true;
}
