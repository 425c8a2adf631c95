// The draggable widget: picked up by a left press, carried while the mouse is captured, let go on release.
#include "Menus/Ventanas/CVentanaArrastrable.h"

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

// Creates a plate and moves it with the mouse. A press stores the starting corner and the grab
// offset, moves apply that offset, and a release or a lost capture ends the drag. m_bArrastrando
// tells these stages apart, and a press starts a drag only if the window has a parent.
int32_t CVentanaArrastrable::Init(const char16_t* nombre, const CRectangulo& rect) {
    Destroy();
    if (Create(0, nombre, &rect) != 0 || !IsCreada()) return 1;
    m_bArrastrando = false;
    return 0;
}

void CVentanaArrastrable::Destroy() {
    // The test lets Destroy run repeatedly, as it does from Init and again from the destructor.
    if (IsCreada()) V_Ventana::Destroy();
    m_bArrastrando = false;
}

void CVentanaArrastrable::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    DrawHijos(superficie);
    const CRectangulo& clip = superficie->GetClip();
    superficie->FillRect({m_rect.x - clip.x, m_rect.y - clip.y, m_rect.ancho, m_rect.alto}, 0xff00ffffu, 1);
}

bool CVentanaArrastrable::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    const int32_t x = evento.teclaX, y = evento.repeticionY;
    if (m_bArrastrando) {
        if (evento.codigo == EV_RATON_MOVER) {
            // The offset keeps the grabbed point under the mouse: a plate at 100 pressed at 130
            // has m_dx = 30, so a move to 200 puts it at 170.
            SetRect({x - m_dx, y - m_dy, m_rect.ancho, m_rect.alto});
        } else if (evento.codigo == EV_BOTON1_ARRIBA) {
            // Ended before the capture goes, so losing it does not put the plate back.
            m_bArrastrando = false;
            if (CSistemaVentanas* s = GetSistema()) s->ReleaseCaptura(this);
            plat::Traza("Arrastrable: dejado en (%d, %d)", m_rect.x, m_rect.y);
        }
    } else if (evento.codigo == EV_BOTON1_ABAJO && GetPadre()) {
        if (CSistemaVentanas* s = GetSistema()) s->SetCaptura(this);
        m_inicioX = m_rect.x;
        m_inicioY = m_rect.y;
        m_dx = x - m_rect.x;
        m_dy = y - m_rect.y;
        // Set last, once the corner and offset are stored, because OnCapturaPerdida restores that
        // corner whenever the flag is up.
        m_bArrastrando = true;
    }
    V_Ventana::OnMouse(contexto, evento);
    return true;
}

void CVentanaArrastrable::OnCapturaPerdida() {
    if (!m_bArrastrando) return;
    SetRect({m_inicioX, m_inicioY, m_rect.ancho, m_rect.alto});
    m_bArrastrando = false;
}
