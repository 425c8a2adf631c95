// The status icons over units.
#include "Juego/Efectos/CMarcasEstado.h"

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Efectos/TablasExplosion.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"

#include <new>

namespace {

// The row a unit shows: its animator's indicator kind through the kinds' table; 0 none.
int32_t FilaDe(const CBicho* b) {
    const Animador* a = b->GetAnimador();
    // Row 0 covers every reason to show nothing: no animator, one not initialised or not visible,
    // or indicator kind 0.
    if (!a || !a->IsInit() || !(a->GetFlags() & ANIM_FL_VISIBLE) || a->m_tipoIndicador == 0) return 0;
    return GetFrameIndicador(a->m_tipoIndicador);
}

} // namespace

void CMarcasEstado::Update(CMundo& mundo) {
    // Loaded on the first tick, and again on the first one after Free.
    if (!m_iconos.IsCargado()) m_iconos.Load(g_PaletasFX.GetLibreria());
    // Advances once per tick and before any unit reads a picture, so units showing the same row
    // get the same one.
    m_iconos.Update();
    std::vector<const CBicho*> vistos;
    CIteradorLista<CBicho*> it;
    for (it.Begin(&mundo.GetBichos().GetElementos(), true); !it.IsFin(); it.Next()) {
        const CBicho* b = it.GetActual();
        const int32_t fila = FilaDe(b);
        const CImagen* imagen = fila ? m_iconos.GetImagen(fila) : nullptr;
        // A null here stands for no indicator, no picture or no graphic scenario alike; the steps
        // below need to test only this.
        CEscenarioGrafico* g = imagen ? GetEscenarioGraficoAnimacion(b->GetEscenario()) : nullptr;
        size_t i = 0;
        while (i < m_marcas.size() && m_marcas[i].bicho != b)
            ++i;
        // Also true when the unit now shows nothing, as the mark's scenario then differs from
        // null. Setting the index to the end means no mark.
        if (i < m_marcas.size() && m_marcas[i].escenario != g) {
            Quita(i);
            i = m_marcas.size();
        }
        if (!g) continue;
        if (i == m_marcas.size()) {
            CDibujable* d = g->CreateDibujable(2);
            auto* sprite = d ? new (std::nothrow) CSpriteEfecto(MODO_NORMAL, 1.0f) : nullptr;
            // The sprite is not yet attached to the drawable at this point, so both are released
            // separately; no mark is stored and the next tick tries again.
            if (!sprite || d->SetNumElementos(1) != 0) {
                delete sprite;
                if (d) g->DestroyDibujable(d);
                continue;
            }
            d->SetElemento(sprite, 0);
            d->m_contorno.SetCilindro(8.0f, 8.0f);
            d->m_flags |= CDibujable::FL_APILADO;
            m_marcas.push_back({b, g, d});
        }
        CDibujable* d = m_marcas[i].dibujable;
        const float* p = b->GetPosicion();
        // Only the third coordinate is raised: a unit at height 10 has its icon at 75.
        for (int k = 0; k < 3; ++k)
            d->m_pos[k] = d->m_posDibujo[k] = p[k] + (k == 2 ? ALTURA : 0.0f);
        auto* sprite = static_cast<CSpriteEfecto*>(d->GetElemento(0));
        // Set every tick, because the row can change while the mark stays, and with it the picture
        // and the drawing value.
        sprite->SetImagen(imagen);
        sprite->SetModo(m_iconos.GetValor(fila));
        // Moved or animated: every view measures the sprite again at its next frame.
        d->m_mascaraActualizadas = 0;
        vistos.push_back(b);
    }
    // Units that show nothing any more, or have left the world, lose their sprite.
    for (size_t i = 0; i < m_marcas.size();) {
        bool visto = false;
        // Units are compared by address only, so one that has left the world is not read.
        for (const CBicho* b : vistos)
            visto = visto || b == m_marcas[i].bicho;
        if (visto)
            ++i;
        else
            Quita(i);
    }
}

CDibujable* CMarcasEstado::GetDibujable(const CBicho* bicho) const {
    for (const Marca& m : m_marcas)
        if (m.bicho == bicho) return m.dibujable;
    return nullptr;
}

// The drawable goes first, since the mark holds the pointers needed to destroy it. Erasing shifts
// later marks down one place, so loops that go forwards must not advance after this call.
void CMarcasEstado::Quita(size_t i) {
    if (m_marcas[i].escenario && m_marcas[i].dibujable) m_marcas[i].escenario->DestroyDibujable(m_marcas[i].dibujable);
    m_marcas.erase(m_marcas.begin() + std::ptrdiff_t(i));
}

void CMarcasEstado::Olvida(const CBicho* bicho) {
    for (size_t i = 0; i < m_marcas.size();)
        if (m_marcas[i].bicho == bicho)
            Quita(i);
        else
            ++i;
}

void CMarcasEstado::Free() {
    // Taken from the back, so no remaining mark has to shift.
    while (!m_marcas.empty())
        Quita(m_marcas.size() - 1);
    m_iconos.Free();
}
