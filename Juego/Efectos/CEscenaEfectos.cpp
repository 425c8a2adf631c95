// The world's scene for the short-lived pictures.
#include "Juego/Efectos/CEscenaEfectos.h"

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "Juego/Figuras/CCacheFiguras.h"

#include <map>
#include <memory>
#include <new>

namespace {

// The layer the splashes and puffs are made in.
constexpr int32_t CAPA_INSTANCIAS = 0;

// What a sprite handle holds: the graphic scenario it was made in keeps its drawable until it goes.
struct Sprite {
    CEscenarioGrafico* escenario = nullptr;
    CDibujable* dibujable = nullptr;
    CSpriteEfecto* sprite = nullptr;
};

// One scene per scenario index, made on first use and kept for the run: a picture that outlives its
// world still holds its scene.
std::map<int32_t, std::unique_ptr<CEscenaEfectos>>& Escenas() {
    static std::map<int32_t, std::unique_ptr<CEscenaEfectos>> escenas;
    return escenas;
}

IEscenaInstancias* EscenaDe(int32_t escenario) {
    if (escenario < 0 || !GetEscenarioGraficoAnimacion(escenario)) return nullptr;
    auto& escenas = Escenas();
    auto it = escenas.find(escenario);
    if (it != escenas.end()) return it->second.get();
    auto escena = std::unique_ptr<CEscenaEfectos>(new (std::nothrow) CEscenaEfectos(escenario));
    if (!escena) return nullptr;
    return escenas.emplace(escenario, std::move(escena)).first->second.get();
}

int32_t BuscaImagen(const char* nombre) {
    const CLibreriaGrafica* lib = g_PaletasFX.GetLibreria();
    return lib && nombre ? lib->FindImagen(nombre) : -1;
}

} // namespace

void* CEscenaEfectos::CreaSprite(const float* punto, float tamano, int32_t visualizacion) {
    CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(m_escenario);
    if (!g || !punto) return nullptr;
    auto* s = new (std::nothrow) Sprite;
    auto* sprite = new (std::nothrow) CSpriteEfecto(visualizacion, 1.0f);
    CDibujable* d = s && sprite ? g->CreateDibujable(CAPA_INSTANCIAS) : nullptr;
    if (!d || d->SetNumElementos(1) != 0) {
        if (d) g->DestroyDibujable(d);
        delete sprite;
        delete s;
        return nullptr;
    }
    for (int k = 0; k < 3; ++k)
        d->m_pos[k] = d->m_posDibujo[k] = punto[k];
    d->m_contorno.SetCilindro(tamano, tamano);
    d->SetElemento(sprite, 0);
    *s = Sprite{g, d, sprite};
    return s;
}

void CEscenaEfectos::MuestraImagen(void* sprite, int32_t imagen) {
    auto* s = static_cast<Sprite*>(sprite);
    const CLibreriaGrafica* lib = g_PaletasFX.GetLibreria();
    if (!s || !s->sprite) return;
    s->sprite->SetImagen(lib && imagen >= 0 ? lib->GetImagen(uint32_t(imagen)) : nullptr);
    // Another picture: every view measures the sprite again at its next frame.
    s->dibujable->m_mascaraActualizadas = 0;
}

void CEscenaEfectos::DestruyeSprite(void* sprite) {
    auto* s = static_cast<Sprite*>(sprite);
    if (!s) return;
    if (s->escenario && s->dibujable) s->escenario->DestroyDibujable(s->dibujable);
    delete s;
}

void InstalaEscenasEfectos() {
    const CLibreriaGrafica* lib = g_PaletasFX.GetLibreria();
    SetEscenasInstancias(&EscenaDe);
    SetImagenesEfectos(&BuscaImagen, lib ? int32_t(lib->GetNumImagenes()) : 0);
}

void QuitaEscenasEfectos() {
    SetEscenasInstancias(nullptr);
    SetImagenesEfectos(nullptr, 0);
}
