// Grenades in flight: the countdown and the explosion (blast, explosion, sound and noise).
#include "Juego/Mundo/CGestorGranadas.h"

#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"

#include <new>

// Counts down each thrown grenade once per Update and sets it off when its delay reaches zero. The
// list owns the grenades: Update deletes those that explode and Free the rest. Init has to come
// before the throws, since it empties the list and Update does nothing until the flag is set. A
// second Init returns 1 and leaves the grenades in flight alone.
int32_t CGestorGranadas::Init() {
    if (m_inicializado) return 1;
    Free();
    m_inicializado = 1;
    return 0;
}

void CGestorGranadas::AddGranada(const float* pos, CSector* sector, int32_t retardo, float valor,
                                 CBicho* fuente) {
    if (m_granadas.GetNumBloqueos()) return;
    auto* g = new (std::nothrow) CGranadaEnVuelo{{pos[0], pos[1], pos[2]}, sector, retardo, valor, fuente};
    if (g && !m_granadas.Add(g)) delete g;
}

void CGestorGranadas::Update() {
    if (!m_inicializado) return;
    CIteradorLista<CGranadaEnVuelo*> it;
    for (it.Begin(&m_granadas, true); !it.IsFin();) {
        CGranadaEnVuelo* g = it.GetActual();
        // A delay of 2 becomes 1 in the first step, then 0 in the second, which explodes it; a
        // delay of 0 explodes in the next step.
        if (g->retardo > 0) g->retardo--;
        if (g->retardo == 0) {
            Explota(*g);
            delete g;
            it.RemoveActual();
        } else {
            it.Next();
        }
    }
}

void CGestorGranadas::Explota(const CGranadaEnVuelo& g) {
    // A grenade without a sector makes no blast, sound or noise, but Update still removes it.
    if (!g.sector) return;
    CMundo* mundo = GetMundo();
    if (mundo) {
        mundo->GetRadioGranada(g.pos, g.sector, CMundo::EXPLOSION_GRANADA, g.fuente);
        mundo->Explosion(g.pos, g.sector, CMundo::EXPLOSION_TRAS_GRANADA);
    }
    const int32_t escenario = GetServiciosMundo()->GetEscenarioSector(g.sector);
    const uint32_t voz = PlaySonidoPos(CodigoSonido("EXB1"), g.pos, escenario, "GRANADA", 0.75f);
    const bool ruido = AddRuido(CodigoSonido("EXPL"), g.pos, g.sector, g.fuente);
    plat::Traza("Granada: explota en (%.1f, %.1f, %.1f), sonido EXB1 %s, ruido EXPL %s", double(g.pos[0]),
                double(g.pos[1]), double(g.pos[2]), voz ? "suena" : "no suena", ruido ? "dado" : "no dado");
}

void CGestorGranadas::Free() {
    CGranadaEnVuelo* g = nullptr;
    while (m_granadas.PopPrimero(&g))
        delete g;
    m_inicializado = 0;
}
