// The pad camera's view over a world view of the viewer.
#include "Interfaz/Mando/CVistaMandoVisor.h"

#include "Interfaz/Visor/CVentanaMundo.h"

// Forwards pad camera requests to one world view, which must still exist at each call.
bool CVistaMandoVisor::IsGiroLibre() const {
    return m_vista->Is3D();
}

bool CVistaMandoVisor::Is3D() const {
    return m_vista->Is3D();
}

void CVistaMandoVisor::Girar(int32_t angulo) {
    // Unsigned addition lets the turn wrap without signed overflow; the tilt goes back unchanged.
    m_vista->Gira(int32_t(uint32_t(m_vista->GetGiro()) + uint32_t(angulo)), m_vista->GetInclinacion());
}

void CVistaMandoVisor::ZoomIn() {
    m_vista->ZoomIn(0);
}

void CVistaMandoVisor::ZoomOut() {
    m_vista->ZoomOut(0);
}

void CVistaMandoVisor::Scroll(int32_t dx, int32_t dy, float velocidad) {
    // Only the signs count: (-3, 5) scrolls left and down, each at velocidad; 0 skips that axis.
    if (dx < 0) m_vista->ScrollIzquierda(velocidad);
    if (dx > 0) m_vista->ScrollDerecha(velocidad);
    if (dy < 0) m_vista->ScrollArriba(velocidad);
    if (dy > 0) m_vista->ScrollAbajo(velocidad);
}

void CVistaMandoVisor::PasaCamara(int32_t paso) {
    m_vista->PasaCamara(paso);
}
