// The renderer's tile view over the streamed background tiles.
#include "EngineGrafico/Render/CVistaMosaicoFondo.h"

#include <cmath>

#include "EngineGrafico/Fondo/CFuenteMosaico.h"

namespace {
// The longest a new window waits without a tile arriving (a stalled disk must not freeze the game).
constexpr uint32_t ESPERA_VENTANA_MS = 50;
// A waiting view's bound: far past any loaded machine's read, still short of a hang.
constexpr uint32_t ESPERA_COMPLETA_MS = 20000;
} // namespace

bool CVistaMosaicoFondo::Init(CFuenteMosaico* fuente) {
    m_fuente = fuente;
    return m_mosaico.Init(fuente, false);
}

void CVistaMosaicoFondo::Prepara(int32_t ancho, int32_t alto, int32_t conjunto, int32_t camara, float zoom,
                                 const float* posicion, bool refresco) {
    if (!m_mosaico.IsValido() || !m_fuente) return;
    // The order the tile view expects: size, picture, position (which asks for the tiles that came into
    // view), then the source reads and the arrived tiles are decoded.
    m_mosaico.SetTamano(ancho, alto);
    m_mosaico.SetImagen(conjunto, camara, zoom, false);
    m_mosaico.SetPosicion(posicion ? posicion[0] : 0.0f, posicion ? posicion[1] : 0.0f);
    m_fuente->AddCliente(&m_mosaico);
    m_fuente->SendPeticiones(0);
    // A whole new window (the first frame, another picture, a jump) waits a moment for its tiles rather
    // than showing black where they go; a scrolling view takes its new edges as they arrive.
    if (s_esperaCompleta)
        m_fuente->EsperaLecturas(ESPERA_COMPLETA_MS);
    else if (m_mosaico.IsVentanaPedida())
        m_fuente->EsperaLecturas(ESPERA_VENTANA_MS);
    // The transformed colours where the background was filed with curves (night, sepia, a tint).
    m_mosaico.ConvertTeselas(1);
    if (refresco) m_mosaico.PideRedibujo();
}

void CVistaMosaicoFondo::Draw(CSuperficieDibujo* s, int32_t x, int32_t y, bool conFondo, int32_t* ancho,
                              int32_t* alto) {
    m_mosaico.Draw(s, x, y, conFondo ? 1u : 0u);
    // The picture's extent on the screen: its level size at the display scale.
    const float escala = m_mosaico.GetZoomEfectivo();
    if (ancho) *ancho = int32_t(std::floor(float(x) + float(m_mosaico.GetAnchoImagen()) * escala)) - x;
    if (alto) *alto = int32_t(std::floor(float(y) + float(m_mosaico.GetAltoImagen()) * escala)) - y;
}
