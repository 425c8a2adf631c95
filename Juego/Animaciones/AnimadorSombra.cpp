// The separate shadow of an animator: a drawable of its own in layer 1 whose model lays the unit's pose on
// the ground, so that the shadow sorts under everything the unit stands among.
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Modelos/CModelo3D.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Figuras/FuenteModelos.h"

#include <new>

namespace {
constexpr float RADIO_SOMBRA = 30.0f;
constexpr float BAJADA_SOMBRA = 30.0f;
} // namespace

void Animador::UpdateSombraSeparada() {
    if (!(m_flags & ANIM_FL_SOMBRA_SEPARADA)) return;
    CEscenarioGrafico* g = GetEscenarioGrafico();
    const bool quiere = m_pDefinicion && (m_pDefinicion->flags & DEF_SOMBRASEPARADA);
    if (!quiere) {
        if (!m_pDibujableSombra) return;
        if (g) g->DestroyDibujable(m_pDibujableSombra);
        m_pDibujableSombra = nullptr;
        m_pModeloSombra = nullptr;
        delete[] m_pPartesSombra;
        m_pPartesSombra = nullptr;
        // The body's model casts its own shadow again.
        PreparaPoseModelo();
        return;
    }
    if (m_pDibujableSombra || !g) return;
    CDibujable* d = g->CreateDibujable(1);
    if (!d) return;
    auto* modelo = new (std::nothrow) CModelo3D;
    auto* partes = new (std::nothrow) CEstadoParteModelo[2];
    if (!modelo || !partes || modelo->InitModelo() != 0 || d->SetNumElementos(1) != 0) {
        delete modelo;
        delete[] partes;
        g->DestroyDibujable(d);
        return;
    }
    d->m_contorno.SetCilindro(RADIO_SOMBRA, 0.0f);
    d->m_pDueno = m_pBicho;
    if (m_pDibujable && (m_pDibujable->m_flags & CDibujable::FL_OCULTO)) d->m_flags |= CDibujable::FL_OCULTO;
    modelo->SetDibujable(d);
    d->SetElemento(modelo, 0);
    m_pDibujableSombra = d;
    m_pModeloSombra = modelo;
    m_pPartesSombra = partes;
    const float* dibujo = m_pDibujable ? m_pDibujable->m_posDibujo : m_pos;
    ColocaSombra(dibujo, m_pos, m_angulo);
    PreparaPoseModelo();
}

void Animador::ColocaSombra(const float* dibujo, const float* orden, uint32_t angulo) {
    if (!m_pDibujableSombra) return;
    // Drawn 30 lower as well, the shadow would lie 30 below the ground the unit stands on.
    for (int k = 0; k < 3; ++k) {
        m_pDibujableSombra->m_posDibujo[k] = dibujo[k];
        m_pDibujableSombra->m_pos[k] = orden[k];
    }
    m_pDibujableSombra->m_pos[2] -= BAJADA_SOMBRA;
    m_pDibujableSombra->m_angulo = m_pDibujableSombra->m_anguloDibujo = int32_t(angulo);
    if (m_pModeloSombra) m_pModeloSombra->m_angulo = int32_t(angulo);
}
