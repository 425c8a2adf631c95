// Scenery elements: their part records per camera.
#include "EngineGrafico/Escenario/CElementoEscenario.h"

#include <new>

// Fills an element's part slots on demand, one per drawing camera index, by projecting the outline
// into a record made on first use. An index outside 0..NUM_CAMARAS_DIBUJO - 1 is refused before
// the array is touched.
int32_t CElementoEscenario::CalculaParte(const CContextoCamara& camara, int32_t i) {
    if (i < 0 || i >= NUM_CAMARAS_DIBUJO) return 1;
    if (!m_partes[i]) m_partes[i] = new (std::nothrow) CParteDibujable;
    if (!m_partes[i]) return 1;
    return contorno.Proyecta(m_partes[i], pos, 0, camara, nullptr, nullptr);
}

CParteDibujable* CElementoEscenario::AseguraParte(int32_t i, const CContextoCamara& camara) {
    if (i < 0 || i >= NUM_CAMARAS_DIBUJO) return nullptr;
    if (!m_partes[i]) CalculaParte(camara, i);
    return m_partes[i];
}

void CElementoEscenario::LiberaParte(int32_t i) {
    if (i < 0 || i >= NUM_CAMARAS_DIBUJO) return;
    delete m_partes[i];
    // Clearing the slot makes a second release delete nothing.
    m_partes[i] = nullptr;
}

void CElementoEscenario::LiberaPartes() {
    for (int32_t i = 0; i < NUM_CAMARAS_DIBUJO; i++)
        LiberaParte(i);
}
