// The sniper's aim marker: a sprite of the cursor library's enemy lens in the layer over the figures.
#include "Juego/Comportamientos/Soldado/Actividades/MarcaMira.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Plataforma/Traza.h"

#include <new>

namespace {
constexpr const char* LIBRERIA = "DATA\\INTERFAZ\\NUEVOSCURSORES.GRL";
// The enemy's lens outline, the picture of cursor 30.
constexpr const char* IMAGEN = "CONTORNOLUPA_ALEMAN";
constexpr int32_t CAPA = 5, MODO_SPRITE = 1;
constexpr float RADIO_CONTORNO = 60.0f, ALTURA_CONTORNO = 10.0f;
} // namespace

CMarcaMira::~CMarcaMira() {
    Quita();
    if (m_pLibreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_pLibreria);
    m_pLibreria = nullptr;
}

void CMarcaMira::Coloca(int32_t escenario, const float* pos) {
    // Graphics made again (a mission loaded anew) took the old picture with them.
    if (m_pDibujable && GetEscenarioGraficoAnimacion(m_escenario) != m_pGrafico) m_pDibujable = nullptr;
    if (m_pDibujable && escenario != m_escenario) Quita();
    if (!m_pDibujable) {
        CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(escenario);
        if (!g) return;
        if (!m_pLibreria && g_pFactoriaGRL) m_pLibreria = g_pFactoriaGRL->Load(LIBRERIA);
        const CImagen* imagen = m_pLibreria ? m_pLibreria->GetImagen(IMAGEN) : nullptr;
        CDibujable* d = imagen ? g->CreateDibujable(CAPA) : nullptr;
        auto* sprite = d ? new (std::nothrow) CSpriteEfecto(MODO_SPRITE, 1.0f) : nullptr;
        if (!sprite || d->SetNumElementos(1) != 0) {
            // Whatever was made goes: the sniper aims on without a marker.
            delete sprite;
            if (d) g->DestroyDibujable(d);
            return;
        }
        sprite->SetImagen(imagen);
        d->SetElemento(sprite, 0);
        d->m_contorno.SetCilindro(RADIO_CONTORNO, ALTURA_CONTORNO);
        d->m_flags &= ~CDibujable::FL_OCULTO;
        m_pDibujable = d;
        m_pGrafico = g;
        m_escenario = escenario;
    }
    for (int k = 0; k < 3; ++k)
        m_pDibujable->m_pos[k] = m_pDibujable->m_posDibujo[k] = pos[k];
    m_pDibujable->m_mascaraActualizadas = 0;
}

void CMarcaMira::Quita() {
    if (m_pDibujable && m_pGrafico && GetEscenarioGraficoAnimacion(m_escenario) == m_pGrafico)
        m_pGrafico->DestroyDibujable(m_pDibujable);
    m_pDibujable = nullptr;
    m_pGrafico = nullptr;
    m_escenario = -1;
}
