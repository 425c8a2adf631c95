// The detonator's blinking light.
#include "Juego/Comportamientos/Objetos/LuzDetonador.h"

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "Juego/Figuras/CCacheFiguras.h"

#include <new>

namespace {
const CImagen* Imagen() {
    const CLibreriaGrafica* l = g_PaletasFX.GetLibreria();
    return l ? l->GetImagen(CLuzDetonador::IMAGEN) : nullptr;
}
} // namespace

int32_t CLuzDetonador::Crea(int32_t escenario, const float* pos) {
    Free();
    CEscenarioGrafico* g = Imagen() ? GetEscenarioGraficoAnimacion(escenario) : nullptr;
    // The models' list, where the light is ordered with the detonator's own model it sits on: a list
    // drawn before the models would have that model paint over it.
    CDibujable* d = g ? g->CreateDibujable(0) : nullptr;
    if (!d) return 1;
    auto* sprite = new (std::nothrow) CSpriteEfecto(MODO_NORMAL, 1.0f);
    if (!sprite || d->SetNumElementos(1) != 0) {
        delete sprite;
        g->DestroyDibujable(d);
        return 1;
    }
    d->SetElemento(sprite, 0);
    // The light's radius and height.
    d->m_contorno.SetCilindro(10.0f, 10.0f);
    d->m_flags |= CDibujable::FL_APILADO;
    for (int k = 0; k < 3; ++k)
        d->m_pos[k] = d->m_posDibujo[k] = pos[k];
    m_escenario = g;
    m_dibujable = d;
    m_encendida = false;
    return 0;
}

void CLuzDetonador::Free() {
    if (m_escenario && m_dibujable) m_escenario->DestroyDibujable(m_dibujable);
    m_escenario = nullptr;
    m_dibujable = nullptr;
    m_encendida = false;
}

void CLuzDetonador::Update(int32_t tick) {
    if (!m_dibujable) return;
    const bool encendida = (tick % PERIODO + PERIODO) % PERIODO < ENCENDIDA;
    if (encendida == m_encendida) return;
    m_encendida = encendida;
    static_cast<CSpriteEfecto*>(m_dibujable->GetElemento(0))->SetImagen(encendida ? Imagen() : nullptr);
    // Every view measures the sprite again at its next frame.
    m_dibujable->m_mascaraActualizadas = 0;
}
