// The road and rail graph page: every edge of the view's scenario as the curve vehicles follow, laid on
// the floor, with its nodes, its id and its manoeuvre group. The floor under the first graph's curves is
// kept between frames: walking the sectors under every unit of curve is dear.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Sonido/CLienzoDebug.h"

#include <cmath>
#include <vector>

namespace {

struct CCacheCurvas {
    const CMundo* mundo = nullptr;
    const CGrafoCarreteras* grafo = nullptr;
    int32_t ticks = -1;
    std::vector<std::vector<float>> puntos; // per edge of the first graph, x y z per sample
    std::vector<bool> llenos;
};
CCacheCurvas g_cache;

// The curve's samples at one per unit of its chord, each on the floor found walking from the sector
// before it (height 0 where none lies).
void Muestrea(const CEscenario& e, const CAristaCarretera& a, CSector* inicio, std::vector<float>& salida) {
    const float* p0 = a.nodo0->posicion;
    const float* p1 = a.nodo1->posicion;
    const int32_t n = int32_t(std::hypot(p1[0] - p0[0], p1[1] - p0[1]));
    salida.assign(size_t(3 * std::max(0, n)), 0.0f);
    const CCurvaCubica curva = a.Curva();
    CSector* sector = inicio;
    CPunto3D previo{p0[0], p0[1], inicio->GetAltura(p0[0], p0[1])};
    for (int32_t s = 0; s < n; ++s) {
        float p[2];
        curva.GetPunto(float(s) / float(n), p, nullptr);
        const CPunto3D punto{p[0], p[1], previo.z};
        sector = sector ? e.GetSectorDestino(previo, punto, sector) : nullptr;
        const float z = sector ? sector->GetAltura(p[0], p[1]) : 0.0f;
        salida[size_t(3 * s)] = p[0];
        salida[size_t(3 * s + 1)] = p[1];
        salida[size_t(3 * s + 2)] = z;
        previo = {p[0], p[1], z};
        if (!sector) sector = inicio;
    }
}

} // namespace

void FreeCacheCurvas() {
    g_cache = CCacheCurvas();
}

void PaginaCarreteras(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    CRedCarreteras* red = GetRedCarreteras();
    const int32_t esc = c.GetEscenario();
    const CEscenario* e = mundo ? mundo->GetEscenario(esc) : nullptr;
    if (!red || red->grafos.empty() || !e || !c.lienzo) return;
    // A new world, another graph or a mission started again take the cache anew.
    const int32_t ticks = c.mision ? c.mision->GetTicks() : 0;
    if (g_cache.mundo != mundo || g_cache.grafo != &red->grafos[0] || ticks < g_cache.ticks ||
        g_cache.puntos.size() != red->grafos[0].aristas.size()) {
        FreeCacheCurvas();
        g_cache.mundo = mundo;
        g_cache.grafo = &red->grafos[0];
        g_cache.puntos.resize(red->grafos[0].aristas.size());
        g_cache.llenos.assign(red->grafos[0].aristas.size(), false);
    }
    g_cache.ticks = ticks;
    const uint32_t blanco = ColorDebug(255, 255, 255), rojo = ColorDebug(255, 0, 0);
    std::vector<float> propios;
    for (size_t r = 0; r < red->grafos.size(); ++r) {
        const CGrafoCarreteras& grafo = red->grafos[r];
        if (grafo.escenario != esc) continue;
        for (size_t j = 0; j < grafo.aristas.size(); ++j) {
            const CAristaCarretera& a = grafo.aristas[j];
            if (!a.IsCompleta()) continue;
            const float* p0 = a.nodo0->posicion;
            CSector* s0 = e->GetSectorBajo(p0[0], p0[1], p0[2]);
            if (!s0) s0 = e->GetSectorEncima(p0[0], p0[1], p0[2]);
            if (!s0) continue;
            for (const CNodoCarretera* nodo : {a.nodo0, a.nodo1}) {
                DrawCirculoMundo(c, nodo->posicion, 4.0f, rojo, 20);
                int32_t s[2];
                if (c.ProyectaEntero(nodo->posicion, s))
                    c.lienzo->Printf(s[0], s[1], blanco, "%d", int(nodo->id));
            }
            std::vector<float>* puntos = &propios;
            if (r == 0) {
                puntos = &g_cache.puntos[j];
                if (!g_cache.llenos[j]) Muestrea(*e, a, s0, *puntos);
                g_cache.llenos[j] = true;
            } else {
                Muestrea(*e, a, s0, propios);
            }
            const int32_t n = int32_t(puntos->size() / 3);
            float previo[3] = {p0[0], p0[1], s0->GetAltura(p0[0], p0[1])};
            for (int32_t s = 0; s <= n; ++s) {
                const float* p = s < n ? &(*puntos)[size_t(3 * s)] : a.nodo1->posicion;
                DrawLineaMundo(c, previo, p, blanco);
                previo[0] = p[0];
                previo[1] = p[1];
                previo[2] = p[2];
            }
            int32_t medio[2];
            if (n == 0 || !c.ProyectaEntero(&(*puntos)[size_t(3 * (n / 2))], medio)) continue;
            c.lienzo->Printf(medio[0], medio[1], rojo, "%d", int(a.id));
            if (r == 0 && a.maniobras)
                c.lienzo->Printf(medio[0], medio[1] + 15, ColorDebug(0, 255, 0), "Maniobra:%d",
                                 int(a.componente));
        }
    }
}
