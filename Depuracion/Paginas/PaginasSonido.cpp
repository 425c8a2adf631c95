// The pages of what can be heard: live noises, the positional sounds, the static channels' timing
// statistics and the sound managers' state.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Mundo/CMundo.h"
#include "Plataforma/Teclado.h"
#include "Sonido/CEstadisticasSonido.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/CLienzoDebug.h"

#include <cmath>

namespace {

constexpr int kVkControl = 17;

// The view as the positional sound manager's debug drawing asks for it.
class CVistaSonidoPagina : public CVistaSonido {
public:
    explicit CVistaSonidoPagina(const CContextoPagina& c) : m_c(c) {}
    bool Proyecta(const float punto[3], float pantalla[2]) const override {
        return m_c.Proyecta(punto, pantalla);
    }
    float GetZoom() const override { return m_c.GetZoom(); }

private:
    const CContextoPagina& m_c;
};

} // namespace

// Every noise, echoes too, as its hearing cylinder 20 units high, a small one at its point and its code.
void PaginaRuidos(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    IGestorRuidos* ruidos = mundo ? mundo->GetGestorRuidos() : nullptr;
    if (!ruidos) return;
    const uint32_t color = ColorDebug(255, 192, 192);
    for (int32_t i = 0; i < ruidos->GetNumRuidos(); ++i) {
        const CRuido* r = ruidos->GetRuido(i);
        if (!r || r->escenario != c.GetEscenario()) continue;
        const float radio = std::sqrt(std::fmax(0.0f, r->radio2));
        float p[2], lado[2], arriba[2];
        const float puntoLado[3] = {r->pos[0], r->pos[1] + radio, r->pos[2]};
        const float puntoArriba[3] = {r->pos[0], r->pos[1], r->pos[2] + 20.0f};
        if (!c.Proyecta(r->pos, p) || !c.Proyecta(puntoLado, lado) || !c.Proyecta(puntoArriba, arriba))
            continue;
        // Far off-screen noises are kept in range: the surface clips what it draws.
        const auto entero = [](float v) { return int32_t(std::lround(std::fmax(-1.0e6f, std::fmin(1.0e6f, v)))); };
        const int32_t x = entero(p[0]), y = entero(p[1]);
        const int32_t alto = entero(std::fabs(arriba[1] - p[1]));
        c.lienzo->Cilindro(x, y, entero(radio * c.GetZoom()), entero(std::fabs(lado[1] - p[1])), alto, color, 1);
        c.lienzo->Cilindro(x, y, 5, 5, alto, color, 3);
        c.lienzo->Printf(x, y, color, "FLI = %c%c%c%c", char(r->codigo >> 24), char(r->codigo >> 16),
                         char(r->codigo >> 8), char(r->codigo));
    }
}

void PaginaSonidos(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    CGestorSonidosFisicos* sonidos = mundo ? mundo->GetGestorSonidos() : nullptr;
    if (!sonidos) return;
    CVistaSonidoPagina vista(c);
    sonidos->DrawSonidosEnPuntos(c.lienzo, vista);
}

void PaginaTiemposSonido(const CContextoPagina& c) {
    // The statistics are made the first time the page shows.
    if (g_pGestorSonidosStatic && !g_pGestorSonidosStatic->GetEstadisticas())
        g_pGestorSonidosStatic->CreaEstadisticas();
    CEstadisticasSonido* e = g_pGestorSonidosStatic ? g_pGestorSonidosStatic->GetEstadisticas() : nullptr;
    // With Control held, 1 to 3 pick the panel's view and G and C put its bars on and off.
    if (e && plat::GetAsyncKeyState(kVkControl) < 0) {
        for (int32_t v = 0; v < 3; ++v)
            if (plat::GetAsyncKeyState('1' + v) < 0) e->SetVista(v);
        if (plat::GetAsyncKeyState('G') < 0) e->SetBarras(true);
        if (plat::GetAsyncKeyState('C') < 0) e->SetBarras(false);
    }
    if (e)
        e->Print(c.lienzo);
    else
        c.lienzo->Texto(10, 20, ColorDebug(255, 0, 0), "Sin estadisticas de sonido");
}

void PaginaGestoresSonido(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    CGestorSonidosFisicos* sonidos = mundo ? mundo->GetGestorSonidos() : nullptr;
    // The wheel moves the table: its pending delta is kept, never taken back.
    const int32_t* scroll = GetEstadoPaginasDebug().Scroll(c.pagina);
    if (sonidos)
        sonidos->PrintEstado(c.lienzo, c.IsOpcion(0), c.IsOpcion(1), 16 * (scroll[1] + 2), scroll[0] / 4);
    else
        c.lienzo->Texto(10, 20, ColorDebug(255, 0, 0), "SIN GESTOR DE SONIDOS");
}
