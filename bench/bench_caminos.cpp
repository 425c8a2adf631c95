// Path search, route building and route following on large generated maps of about 5,000 and 10,000 sectors
// (an open grid, a maze, two open scenarios joined by doors): search time p50/p99 and nodes expanded for
// short, cross-map and failing requests, allocations per search, route build per path and 200 followers per
// tick. Two references stand beside each search: a plain Dijkstra over the same sector adjacency (passable
// neighbours, centre distances) with a binary heap and its distances dated by a generation (a search clears
// none of them, as the search clears none of its marks), and an A* over a compact adjacency with the search's
// own cost model (AEstrellaReferencia.h), which expands what the search expands: their instructions per
// expansion compare the two searches' machinery. Both write out the path they find, as the search does, and
// each case checks them against the search's own answers (`distintos_del_buscador`: requests where the A*
// found another cost or expanded another count, or Dijkstra another success). A failing request into the
// walled corner is answered by the search's islands without a flood; `BusquedaInundada` floods it all the
// same, beside the A*'s flood. Under callgrind, collect `*BuscaProyecto*`, `*CAEstrella::Busca*` and
// `*BuscaDijkstra*` alone, with CAMINOS_ITERACIONES=64 and --zero-before=`*FinCalentamiento*`.
#include "AEstrellaReferencia.h"
#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Caminos/ConstructorRutas.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CCreadorTramosPared.h"
#include "Juego/Geometria/CForma.h"
#include "Plataforma/Traza.h"
#include "tests/Juego/Caminos/MotorPrueba.h"
#include "tools/MapasBusqueda.h"
#include "tools/MapasCaminos.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <queue>
#include <vector>

// Every allocation of the program is counted, so a search can show that it allocates nothing but
// its path's elements. GCC pairs the replaced operators with the library's own and would warn of a
// mismatch at every release in this file.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<int64_t> g_reservas{0};
void* operator new(std::size_t n) {
    g_reservas.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    g_reservas.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_reservas.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    g_reservas.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using mapas::ABIERTO;
using mapas::DOBLE;
using mapas::LABERINTO;
enum EPeticion { CORTA = 0, CRUZADA = 1, FALLIDA = 2 };

using CMapaBench = mapas::CMapaGrande;

// A map of about `miles` thousand sectors (5 or 10), made once.
CMapaBench& Mapa(int tipo, int miles = 10) {
    // The door-joined map clears its doors from the passages registry when the program ends: the registry
    // is made first so that it is destroyed after the maps.
    static CPasosCamino& pasos = GetPasosCamino();
    (void)pasos;
    static std::map<std::pair<int, int>, std::unique_ptr<CMapaBench>> cache;
    std::unique_ptr<CMapaBench>& m = cache[{tipo, miles}];
    if (m) return *m;
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    m = std::make_unique<CMapaBench>();
    m->Crea(tipo, miles);
    return *m;
}

struct CPeticion {
    CSector* a;
    CSector* b;
};

// Requests of a kind: short (a few cells apart), cross-map (opposite sides, or scenario to
// scenario), failing (into the walled corner).
std::vector<CPeticion> Peticiones(CMapaBench& m, int tipoMapa, int tipo) {
    mapas::CAzar az(17);
    std::vector<CPeticion> v;
    const int ultimo = m.array->GetNum() - 1;
    while (v.size() < 64) {
        CSector* a = m.transitables[az.Next() * 7u % m.transitables.size()];
        CSector* b = nullptr;
        const CEscenario* esc = a->escenario;
        const int n = esc->GetIndiceSector(a), c = n % m.nx, r = n / m.nx;
        const int e = m.array->GetIndice(esc);
        if (tipo == CORTA) {
            const int c2 = std::clamp(c + int(az.Next() % 9) - 4, 1, m.nx - 2);
            const int r2 = std::clamp(r + int(az.Next() % 9) - 4, 1, m.ny - 2);
            b = m.Celda(e, c2, r2);
        } else if (tipo == CRUZADA) {
            if (tipoMapa == DOBLE) {
                if (e != 0) continue;
                b = m.Celda(ultimo, m.nx - 1 - std::min(c, m.nx - 1), m.ny - 1 - r);
            } else {
                if (c > m.nx / 4 || r > m.ny / 4) continue;
                b = m.Celda(0, m.nx - 1 - c - 2, m.ny - 1 - r - 2);
            }
        } else {
            if (tipoMapa == DOBLE) return {};
            b = m.Celda(0, m.nx - 2, m.ny - 2);
        }
        if (b && b->HasFlags(FlagSector::TRANSITABLE)) v.push_back({a, b});
    }
    return v;
}

CBicho& Bicho() {
    static CBicho b;
    return b;
}

// The search's own answer to each request, worked out untimed: whether it found a path by the search
// (not by the straight walk), the path's cost and the nodes it expanded. The references are checked
// against it: the A* must find the same cost with the same expansions, Dijkstra the same success.
struct CRespuesta {
    int32_t resultado;
    bool directo;
    float coste;
    int32_t expandidos;
};
CBicho& Bicho();
[[gnu::noinline]] int32_t BuscaProyecto(CBicho* b, CSector* a, const float* pa, CSector* z, const float* pz,
                                        CCamino* c);
std::vector<CRespuesta> Respuestas(const std::vector<CPeticion>& pet) {
    CBuscadorCaminos::Init(2 * 10000);
    std::vector<CRespuesta> v;
    for (const CPeticion& p : pet) {
        float pa[3], pb[3];
        mapas::CParMapas::Centro(p.a, pa);
        mapas::CParMapas::Centro(p.b, pb);
        Bicho().SetPosicion(pa, p.a, 0);
        CCamino c;
        const int32_t r = BuscaProyecto(&Bicho(), p.a, pa, p.b, pb, &c);
        v.push_back({r, c.directo != 0, c.coste, CBuscadorCaminos::GetEstadisticas().expandidos});
    }
    return v;
}

void Percentiles(benchmark::State& st, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    st.counters["p50_us"] = us[us.size() / 2];
    st.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// The requests of a benchmark's map and kind; none (and the benchmark skipped) when the map has no
// request of that kind.
std::vector<CPeticion> PeticionesDe(benchmark::State& st, CMapaBench& m) {
    std::vector<CPeticion> pet = Peticiones(m, int(st.range(0)), int(st.range(1)));
    if (pet.empty()) st.SkipWithError("no requests of this kind on this map");
    return pet;
}

// The search as a player's unit asks for it, out of line so that a profiler can count it alone.
[[gnu::noinline]] int32_t BuscaProyecto(CBicho* b, CSector* a, const float* pa, CSector* z, const float* pz,
                                        CCamino* c) {
    return CBuscadorCaminos::FindCamino(b, a, pa, z, pz, c, TMOV_MANEJABLE, FL_USA_TRANSFERS, nullptr, 0, 1,
                                        -1.0f);
}

// Called once the untimed first pass is over: a profiler zeroes its counts here (callgrind's
// --zero-before), so that each case's dump holds its timed searches alone.
[[gnu::noinline]] void FinCalentamiento() {
    asm volatile("");
}

// Every request once, untimed: the search's copy of the map is made on its first sight of it, as the
// references' adjacencies are made outside their timing.
void Calienta(CBicho& b, const std::vector<CPeticion>& pet) {
    for (const CPeticion& p : pet) {
        float pa[3], pb[3];
        mapas::CParMapas::Centro(p.a, pa);
        mapas::CParMapas::Centro(p.b, pb);
        b.SetPosicion(pa, p.a, 0);
        CCamino c;
        BuscaProyecto(&b, p.a, pa, p.b, pb, &c);
    }
    FinCalentamiento();
}

void Busqueda(benchmark::State& st) {
    CMapaBench& m = Mapa(int(st.range(0)), int(st.range(2)));
    const std::vector<CPeticion> pet = PeticionesDe(st, m);
    if (pet.empty()) return;
    CBuscadorCaminos::Init(2 * 10000);
    CBicho& b = Bicho();
    Calienta(b, pet);
    std::vector<double> us;
    size_t i = 0;
    int64_t expandidos = 0, encontrados = 0, reservas = 0;
    for (auto _ : st) {
        const CPeticion& p = pet[i++ % pet.size()];
        float pa[3], pb[3];
        mapas::CParMapas::Centro(p.a, pa);
        mapas::CParMapas::Centro(p.b, pb);
        b.SetPosicion(pa, p.a, 0);
        CCamino c;
        const int64_t antes = g_reservas.load(std::memory_order_relaxed);
        const auto t0 = std::chrono::steady_clock::now();
        const int32_t r = BuscaProyecto(&b, p.a, pa, p.b, pb, &c);
        const auto t1 = std::chrono::steady_clock::now();
        // The path's element array is the one allocation a search may make.
        reservas += g_reservas.load(std::memory_order_relaxed) - antes - (r == 0 && c.num > 0 ? 1 : 0);
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        expandidos += CBuscadorCaminos::GetEstadisticas().expandidos;
        encontrados += r == 0;
    }
    Percentiles(st, us);
    const double n = double(st.iterations());
    st.counters["expandidos"] = double(expandidos) / n;
    st.counters["encontrados"] = double(encontrados) / n;
    st.counters["reservas_de_mas"] = double(reservas) / n;
}

// A Dijkstra search's marks: a sector's distance holds for the search whose generation it carries, so
// that a search starts without touching every sector, as the project's search does.
struct CMarcasDijkstra {
    std::vector<float> dist;
    std::vector<uint32_t> sello;
    uint32_t generacion = 0;
    float Dist(int32_t v) const { return sello[size_t(v)] == generacion ? dist[size_t(v)] : 3.4e38f; }
};

// One Dijkstra search from a to b; the nodes expanded. A path found is written out, as the search
// writes its own: the sectors from a to b in `camino`.
[[gnu::noinline]] int32_t BuscaDijkstra(const std::vector<std::vector<std::pair<int32_t, float>>>& ady,
                                        CMarcasDijkstra& marcas,
                                        std::vector<std::pair<float, int32_t>>& almacen,
                                        std::vector<int32_t>& padre, std::vector<int32_t>& camino, int32_t a,
                                        int32_t b) {
    using Q = std::pair<float, int32_t>;
    if (++marcas.generacion == 0) {
        std::fill(marcas.sello.begin(), marcas.sello.end(), 0u);
        marcas.generacion = 1;
    }
    const uint32_t gen = marcas.generacion;
    std::vector<float>& dist = marcas.dist;
    std::vector<uint32_t>& sello = marcas.sello;
    almacen.clear();
    std::priority_queue<Q, std::vector<Q>, std::greater<Q>> q(std::greater<Q>(), std::move(almacen));
    dist[size_t(a)] = 0;
    sello[size_t(a)] = gen;
    q.push({0.0f, a});
    int32_t n = 0;
    while (!q.empty()) {
        const auto [d, u] = q.top();
        q.pop();
        if (d > dist[size_t(u)]) continue;
        ++n;
        if (u == b) {
            camino.clear();
            for (int32_t v = b; v != a; v = padre[size_t(v)])
                camino.push_back(v);
            camino.push_back(a);
            std::reverse(camino.begin(), camino.end());
            break;
        }
        for (const auto& [v, w] : ady[size_t(u)])
            if (sello[size_t(v)] != gen || d + w < dist[size_t(v)]) {
                sello[size_t(v)] = gen;
                dist[size_t(v)] = d + w;
                padre[size_t(v)] = u;
                q.push({d + w, v});
            }
    }
    return n;
}

// The reference: Dijkstra over passable neighbours across borders and door passages.
void Dijkstra(benchmark::State& st) {
    CMapaBench& m = Mapa(int(st.range(0)), int(st.range(2)));
    const std::vector<CPeticion> pet = PeticionesDe(st, m);
    if (pet.empty()) return;
    std::map<const CSector*, int32_t> indices;
    std::vector<CSector*> sectores;
    for (uint32_t e = 0; e < m.array->GetNum(); ++e)
        for (uint32_t i = 0; i < m.array->Get(e)->numPrincipal; ++i) {
            CSector* s = m.array->Get(e)->GetSectorPorIndice(i);
            indices[s] = int32_t(sectores.size());
            sectores.push_back(s);
        }
    // Adjacency built once, outside the timing, as a game would keep it.
    std::vector<std::vector<std::pair<int32_t, float>>> ady(sectores.size());
    for (size_t i = 0; i < sectores.size(); ++i) {
        const CSector* s = sectores[i];
        auto une = [&](const CSector* t) {
            if (!t || !t->HasFlags(FlagSector::TRANSITABLE)) return;
            ady[i].push_back({indices[t], std::hypot(t->cx - s->cx, t->cy - s->cy)});
        };
        for (int k = 0; k < s->numBordes; ++k)
            une(s->bordes[k].GetVecino());
        if (const CPuertaCamino* p = GetPasosCamino().GetPuerta(s)) une(p->destino);
    }
    CMarcasDijkstra marcas;
    marcas.dist.assign(sectores.size(), 0.0f);
    marcas.sello.assign(sectores.size(), 0u);
    std::vector<int32_t> padre(sectores.size(), -1), camino;
    camino.reserve(sectores.size());
    std::vector<double> us;
    size_t i = 0;
    int64_t expandidos = 0;
    std::vector<std::pair<float, int32_t>> almacen;
    almacen.reserve(sectores.size() * 4);
    {
        // Both find the goal or both fail.
        const std::vector<CRespuesta> r = Respuestas(pet);
        int distintos = 0;
        for (size_t k = 0; k < pet.size(); ++k) {
            BuscaDijkstra(ady, marcas, almacen, padre, camino, indices[pet[k].a], indices[pet[k].b]);
            distintos += (marcas.Dist(indices[pet[k].b]) < 3.4e38f) != (r[k].resultado == 0);
        }
        st.counters["distintos_del_buscador"] = distintos;
        FinCalentamiento();
    }
    for (auto _ : st) {
        const CPeticion& p = pet[i++ % pet.size()];
        const int32_t a = indices[p.a], b = indices[p.b];
        const auto t0 = std::chrono::steady_clock::now();
        const int32_t n = BuscaDijkstra(ady, marcas, almacen, padre, camino, a, b);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(marcas.dist[size_t(b)]);
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        expandidos += n;
    }
    Percentiles(st, us);
    st.counters["expandidos"] = double(expandidos) / double(st.iterations());
}

void Args(benchmark::internal::Benchmark* b) {
    for (int miles : {5, 10})
        for (int mapa : {ABIERTO, LABERINTO, DOBLE})
            for (int tipo : {CORTA, CRUZADA, FALLIDA})
                if (!(mapa == DOBLE && tipo == FALLIDA)) b->Args({mapa, tipo, miles});
    b->ArgNames({"mapa", "peticion", "miles"});
    // A fixed count (CAMINOS_ITERACIONES; 64 walks every request once) for an instruction count under a
    // profiler, where each case's figures are dumped after it.
    if (const char* n = std::getenv("CAMINOS_ITERACIONES")) b->Iterations(std::atoi(n));
}

// The reference A*, on the same requests from the same points.
void AEstrella(benchmark::State& st) {
    CMapaBench& m = Mapa(int(st.range(0)), int(st.range(2)));
    const std::vector<CPeticion> pet = PeticionesDe(st, m);
    if (pet.empty()) return;
    // Built once per map, outside the timing, as the search keeps its own.
    static std::map<const CMapaBench*, std::unique_ptr<referencia::CAEstrella>> hechas;
    std::unique_ptr<referencia::CAEstrella>& ref = hechas[&m];
    if (!ref) {
        ref = std::make_unique<referencia::CAEstrella>();
        ref->Construye(*m.array, GetPasosCamino());
    }
    {
        // The same answer, cost and expansions as the search's own flood (the islands off: a failing
        // request is flooded by both) on every request the search did not walk straight.
        CBuscadorCaminos::SetIslas(false);
        const std::vector<CRespuesta> r = Respuestas(pet);
        CBuscadorCaminos::SetIslas(true);
        // A door is one crossing to the A* and a node of its own to the search, which adds its two parts
        // to the path's cost one at a time: on the doors' map the search expands the doors taken besides,
        // and its costs may differ in their last bits.
        int distintos = 0;
        double expandidosDeMas = 0, desviacionCoste = 0;
        for (size_t k = 0; k < pet.size(); ++k) {
            if (r[k].directo) continue;
            float pa[3], pb[3];
            mapas::CParMapas::Centro(pet[k].a, pa);
            mapas::CParMapas::Centro(pet[k].b, pb);
            int32_t n = 0;
            float coste = 0;
            const bool ok = ref->Busca(ref->Indice(pet[k].a), pa, ref->Indice(pet[k].b), pb, &n, &coste);
            distintos += ok != (r[k].resultado == 0) || n != r[k].expandidos || (ok && coste != r[k].coste);
            expandidosDeMas += double(r[k].expandidos - n) / double(pet.size());
            if (ok && r[k].resultado == 0)
                desviacionCoste =
                    std::max(desviacionCoste, std::fabs(double(r[k].coste) / double(coste) - 1.0));
        }
        st.counters["distintos_del_buscador"] = distintos;
        st.counters["expandidos_de_mas_del_buscador"] = expandidosDeMas;
        st.counters["desviacion_coste_del_buscador"] = desviacionCoste;
        FinCalentamiento();
    }
    std::vector<double> us;
    size_t i = 0;
    int64_t expandidos = 0, encontrados = 0;
    for (auto _ : st) {
        const CPeticion& p = pet[i++ % pet.size()];
        float pa[3], pb[3];
        mapas::CParMapas::Centro(p.a, pa);
        mapas::CParMapas::Centro(p.b, pb);
        int32_t n = 0;
        float coste = 0;
        const auto t0 = std::chrono::steady_clock::now();
        encontrados += ref->Busca(ref->Indice(p.a), pa, ref->Indice(p.b), pb, &n, &coste);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(coste);
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        expandidos += n;
    }
    Percentiles(st, us);
    st.counters["expandidos"] = double(expandidos) / double(st.iterations());
    st.counters["encontrados"] = double(encontrados) / double(st.iterations());
}

BENCHMARK(Busqueda)->Apply(Args);

// The failing requests flooded as one whose islands have a way out (a door, a ladder) is: the search's
// cost per expansion on a whole flood, beside the A*'s.
void BusquedaInundada(benchmark::State& st) {
    CBuscadorCaminos::SetIslas(false);
    Busqueda(st);
    CBuscadorCaminos::SetIslas(true);
}
void ArgsFallidas(benchmark::internal::Benchmark* b) {
    for (int miles : {5, 10})
        for (int mapa : {ABIERTO, LABERINTO})
            b->Args({mapa, FALLIDA, miles});
    b->ArgNames({"mapa", "peticion", "miles"});
    if (const char* n = std::getenv("CAMINOS_ITERACIONES")) b->Iterations(std::atoi(n));
}
BENCHMARK(BusquedaInundada)->Apply(ArgsFallidas);
BENCHMARK(AEstrella)->Apply(Args);
BENCHMARK(Dijkstra)->Apply(Args);

// The search over the open map of about 5,000 sectors split into section groups by obstacles (circles of
// radius 30 on every fourth cell corner, each cutting four sectors), beside the same map and requests
// without them (grupos 0): what the groups cost the search.
void BusquedaGrupos(benchmark::State& st) {
    const bool grupos = st.range(1) != 0;
    // Keys of their own, so that the other benchmarks keep the plain map.
    CMapaBench& m = Mapa(ABIERTO, grupos ? 7 : 6);
    static mapas::CObstaculosGrupos obstaculos;
    CCreadorTramosPared& creador = obstaculos.creador;
    const std::vector<CBicho*>& v = obstaculos.lista;
    if (grupos && obstaculos.lista.empty()) obstaculos.Coloca(m);
    const std::vector<CPeticion> pet = Peticiones(m, ABIERTO, int(st.range(0)));
    CBuscadorCaminos::Init(2 * 10000);
    CBicho& b = Bicho();
    Calienta(b, pet);
    std::vector<double> us;
    size_t i = 0;
    int64_t encontrados = 0, expandidos = 0;
    double coste = 0;
    for (auto _ : st) {
        const CPeticion& p = pet[i++ % pet.size()];
        float pa[3], pb[3];
        mapas::CParMapas::Centro(p.a, pa);
        mapas::CParMapas::Centro(p.b, pb);
        b.SetPosicion(pa, p.a, 0);
        CCamino c;
        const auto t0 = std::chrono::steady_clock::now();
        const int32_t r = BuscaProyecto(&b, p.a, pa, p.b, pb, &c);
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        encontrados += r == 0;
        expandidos += CBuscadorCaminos::GetEstadisticas().expandidos;
        // The paths' lengths: a change that keeps them shows the same figure.
        if (i <= pet.size()) coste += r == 0 ? double(c.coste) + c.num : -1.0;
    }
    Percentiles(st, us);
    st.counters["encontrados"] = double(encontrados) / double(st.iterations());
    st.counters["expandidos"] = double(expandidos) / double(st.iterations());
    st.counters["coste_peticiones"] = coste;
    if (grupos) {
        // The world's per-tick rebuild with nothing moved: it must cost no allocation.
        const int64_t antes = g_reservas.load(std::memory_order_relaxed);
        for (int k = 0; k < 100; ++k)
            creador.Update(v, {});
        st.counters["reservas_por_tick_quieto"] =
            double(g_reservas.load(std::memory_order_relaxed) - antes) / 100;
    }
    st.counters["sectores_divididos"] = double(creador.GetSectoresMarcados().size()) * (grupos ? 1 : 0);
}
void ArgsGrupos(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{CORTA, CRUZADA}, {0, 1}})->ArgNames({"peticion", "grupos"})->Unit(benchmark::kMicrosecond);
    if (const char* n = std::getenv("CAMINOS_ITERACIONES")) b->Iterations(std::atoi(n));
}
BENCHMARK(BusquedaGrupos)->Apply(ArgsGrupos);

// The fingerprint of the search's results on a map (mapas::HuellaBusquedas, 2,000 requests, far or near
// ones): a change to the search's speed must leave it as it was. The search's test holds fingerprints of
// the first 300.
void Huella(benchmark::State& st) {
    CMapaBench& m = Mapa(int(st.range(0)), int(st.range(1)));
    CBuscadorCaminos::Init(2 * 10000);
    uint64_t huella = 0;
    for (auto _ : st)
        huella = mapas::HuellaBusquedas(m, Bicho(), 2000, st.range(2) != 0);
    // Two halves, each exact in a double.
    st.counters["huella_alta"] = double(huella >> 32);
    st.counters["huella_baja"] = double(huella & 0xFFFFFFFFu);
}
BENCHMARK(Huella)
    ->ArgsProduct({{ABIERTO, LABERINTO, DOBLE}, {5}, {0, 1}})
    ->ArgNames({"mapa", "miles", "cerca"})
    ->Iterations(1);

void ConstruccionRuta(benchmark::State& st) {
    CMapaBench& m = Mapa(int(st.range(0)));
    const std::vector<CPeticion> pet = Peticiones(m, int(st.range(0)), CRUZADA);
    CBuscadorCaminos::Init(2 * 10000);
    CBicho& b = Bicho();
    std::vector<std::unique_ptr<CCamino>> caminos;
    for (const CPeticion& p : pet) {
        float pa[3], pb[3];
        mapas::CParMapas::Centro(p.a, pa);
        mapas::CParMapas::Centro(p.b, pb);
        b.SetPosicion(pa, p.a, 0);
        auto c = std::make_unique<CCamino>();
        if (CBuscadorCaminos::FindCamino(&b, p.a, pa, p.b, pb, c.get(), TMOV_MANEJABLE, FL_USA_TRANSFERS,
                                         nullptr, 0, 1, -1.0f) == 0)
            caminos.push_back(std::move(c));
    }
    CRuta ruta;
    ruta.Init();
    size_t i = 0;
    int64_t puntos = 0;
    for (auto _ : st) {
        CCamino* c = caminos[i++ % caminos.size()].get();
        ConstruyeRuta(&b, &ruta, c, 5.0f, TMOV_MANEJABLE, 0, 0);
        puntos += ruta.num + 1;
    }
    st.counters["puntos"] = double(puntos) / double(st.iterations());
}
BENCHMARK(ConstruccionRuta)->Arg(ABIERTO)->Arg(LABERINTO)->Arg(DOBLE);

// 200 creatures following cross-map routes; one iteration is one tick of all of them.
void Seguidores(benchmark::State& st) {
    CMapaBench& m = Mapa(ABIERTO);
    CBuscadorCaminos::Init(2 * 10000);
    InitPathTools(450);
    constexpr int N = 200;
    std::vector<std::unique_ptr<CBicho>> bichos(N);
    std::vector<std::unique_ptr<CMotorPrueba>> motores(N);
    std::vector<CPathTool*> tools(N, nullptr);
    mapas::CAzar az(3);
    auto pide = [&](int k) {
        for (int intento = 0; intento < 20; ++intento) {
            CSector* a = bichos[size_t(k)]->GetSector();
            CSector* b = m.transitables[az.Next() * 13u % m.transitables.size()];
            float p[3];
            mapas::CParMapas::Centro(b, p);
            if (a != b && tools[size_t(k)]->RequestCamino(b, p, 10.0f, TMOV_MANEJABLE, 0, 0, 5.0f, 1) == 0)
                return;
        }
    };
    for (int k = 0; k < N; ++k) {
        bichos[size_t(k)] = std::make_unique<CBicho>();
        motores[size_t(k)] = std::make_unique<CMotorPrueba>();
        motores[size_t(k)]->m_pBicho = bichos[size_t(k)].get();
        bichos[size_t(k)]->SetMotor(motores[size_t(k)].get());
        CSector* s = m.transitables[az.Next() * 31u % m.transitables.size()];
        float p[3];
        mapas::CParMapas::Centro(s, p);
        bichos[size_t(k)]->SetPosicion(p, s, 0);
        CreatePathTool(&tools[size_t(k)]);
        tools[size_t(k)]->Init();
        tools[size_t(k)]->SetBicho(bichos[size_t(k)].get());
        pide(k);
    }
    int64_t repeticiones = 0;
    for (auto _ : st) {
        for (int k = 0; k < N; ++k) {
            motores[size_t(k)]->Update();
            tools[size_t(k)]->Update();
        }
        st.PauseTiming();
        for (int k = 0; k < N; ++k)
            if (tools[size_t(k)]->GetEstado() != PATHTOOL_MOVIENDO) {
                pide(k);
                ++repeticiones;
            }
        st.ResumeTiming();
    }
    st.counters["nuevas_rutas_por_tick"] = double(repeticiones) / double(st.iterations());
    for (int k = 0; k < N; ++k) {
        bichos[size_t(k)]->SetMotor(nullptr);
        DestroyPathTool(&tools[size_t(k)]);
    }
    FreePathTools();
}
BENCHMARK(Seguidores)->Unit(benchmark::kMicrosecond);

} // namespace
