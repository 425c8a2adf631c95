// An effect's drawable.
#include "Juego/Efectos/CDibujoEmisor.h"

#include "EngineGrafico/Efectos/CEmisorNubeHumo.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "Juego/Figuras/CCacheFiguras.h"

#include <new>

// Crea frees the previous drawable, gets a new one from the scenario's graphic scenario and puts
// the emitter's wrapper in its only slot; a failure on the way leaves both pointers null.
// SetPosicion and Marca do nothing while no drawable is held, and a second Free does nothing.
bool CDibujoEmisor::Crea(int32_t escenario, int32_t capa, IEmisorDibujable* emisor, float radio, float altura,
                         const float* pos) {
    Free();
    m_grafico = emisor ? GetEscenarioGraficoAnimacion(escenario) : nullptr;
    m_dibujable = m_grafico ? m_grafico->CreateDibujable(capa) : nullptr;
    if (!m_dibujable) {
        m_grafico = nullptr;
        return false;
    }
    m_dibujable->m_contorno.SetCilindro(radio, altura);
    SetPosicion(pos);
    auto* grafico = new (std::nothrow) CObjetoGraficoParticulas(emisor);
    if (grafico && m_dibujable->SetNumElementos(1) == 0) {
        m_dibujable->SetElemento(grafico, 0);
        return true;
    }
    // Either the wrapper was not allocated, and deleting null does nothing, or the slot was
    // refused and the wrapper still belongs to this method.
    delete grafico;
    Free();
    return false;
}

void CDibujoEmisor::SetPosicion(const float* pos) {
    if (!m_dibujable || !pos) return;
    for (int k = 0; k < 3; ++k)
        m_dibujable->m_pos[k] = m_dibujable->m_posDibujo[k] = pos[k];
}

void CDibujoEmisor::Marca() {
    if (m_dibujable) m_dibujable->m_mascaraActualizadas = 0;
}

void CDibujoEmisor::Free() {
    if (m_grafico && m_dibujable) m_grafico->DestroyDibujable(m_dibujable);
    m_grafico = nullptr;
    m_dibujable = nullptr;
}
