// The pad camera of the console interface.
#include "Interfaz/Mando/CAyudaMando.h"

namespace {

// Degrees to a binary angle (a full turn is 2^32), through 64 bits so negative turns wrap.
int32_t GradosABinario(double grados) {
    return int32_t(uint32_t(int64_t(grados * 4294967296.0 / 360.0)));
}

} // namespace

int32_t CAyudaMando::Init() {
    m_bInicializado = m_bAtras = m_bAdelante = 0;
    return 0;
}

void CAyudaMando::Update(bool consolas, const CRegistro32& estado, IVistaMando* vista) {
    if (!consolas || !vista || estado.m_botones[BOTON_INTERFAZ]) return;
    UpdateCamara(estado, *vista);
}

void CAyudaMando::UpdateCamara(const CRegistro32& estado, IVistaMando& vista) {
    const int32_t h = estado.m_ejes[EJE_HORIZONTAL], v = estado.m_ejes[EJE_VERTICAL];
    bool fijado = false;
    if (estado.m_botones[BOTON_CAMARA]) {
        if (h <= -100 || h >= 100) {
            if (vista.IsGiroLibre()) {
                vista.Girar(GradosABinario(double(h) / 60.0));
            } else {
                (h < 0 ? m_bAtras : m_bAdelante) = 1;
                fijado = true;
            }
        }
        if (v <= -50)
            vista.ZoomIn();
        else if (v >= 50)
            vista.ZoomOut();
    } else {
        const int32_t dx = h <= -50 ? -1 : h >= 50 ? 1 : 0;
        const int32_t dy = v <= -50 ? -1 : v >= 50 ? 1 : 0;
        if (dx || dy) vista.Scroll(dx, dy, VELOCIDAD_SCROLL);
    }
    // A step waits for the tick after the stick left the edge, so a full push steps once.
    if (fijado) return;
    if (m_bAdelante) {
        if (!vista.Is3D()) vista.PasaCamara(+1);
        m_bAdelante = 0;
    } else if (m_bAtras) {
        if (!vista.Is3D()) vista.PasaCamara(-1);
        m_bAtras = 0;
    }
}
