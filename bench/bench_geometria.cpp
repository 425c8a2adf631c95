// Scenario geometry: point location on large synthetic scenarios (random and clustered points),
// segment walks per sector crossed, and line casts between viewers and targets. The reference is
// one dependent random read from a table that one cycle runs through, at sizes below and above
// the scenario's data.
#include "Juego/Geometria/CCargadorSectores.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "tests/Juego/Geometria/Sintetico.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A jittered grid of about n triangles with 200 overlays stacked over them; the point-location
// cases run at 5,000, 10,000 and 20,000 sectors, so that a lookup's time can be read against the
// locator's size and the cache sizes the reference shows; the others run at 10,000.
CEscenario& Escenario(int n = 10000) {
    static std::map<int, std::unique_ptr<CEscenario>> cache;
    std::unique_ptr<CEscenario>& e = cache[n];
    if (!e) {
        const int lado = int(std::sqrt(n / 2.0));
        CDescripcionSectores d = prueba::EscenarioSintetico(lado, lado, 50, 12, 200, 11);
        std::vector<uint8_t> datos = EscribeSectores(d, 2, TAG_REJILLA_HAS2, nullptr);
        e = std::make_unique<CEscenario>();
        LoadEscenarioSectores(*e, datos.data(), datos.size(), nullptr);
    }
    return *e;
}

std::vector<CPunto3D> Puntos(CEscenario& e, bool agrupados) {
    prueba::Azar az(5);
    std::vector<CPunto3D> p(1 << 16);
    for (size_t i = 0; i < p.size(); ++i) {
        if (agrupados) {
            // Units stand in groups: points within a few cells of eight centres.
            const float cx = e.minX + (e.maxX - e.minX) * float(i % 8 + 1) / 9,
                        cy = e.minY + (e.maxY - e.minY) / 2;
            p[i] = {cx + az.Entre(-100, 100), cy + az.Entre(-100, 100), az.Entre(-10, 250)};
        } else {
            p[i] = {az.Entre(e.minX, e.maxX), az.Entre(e.minY, e.maxY), az.Entre(-10, 250)};
        }
    }
    return p;
}

void Localiza(benchmark::State& st, bool agrupados) {
    CEscenario& e = Escenario(int(st.range(0)));
    const std::vector<CPunto3D> p = Puntos(e, agrupados);
    size_t i = 0;
    for (auto _ : st) {
        const CPunto3D& q = p[i++ & (p.size() - 1)];
        benchmark::DoNotOptimize(e.GetSectorBajo(q.x, q.y, q.z));
    }
    st.SetItemsProcessed(int64_t(st.iterations()));
    st.counters["sectores"] = double(e.GetNumSectores());
    int64_t entradas = 0, celdas = 0;
    for (int32_t f = 0; f < e.rejilla.GetFilas(); ++f)
        for (int32_t c = 0; c < e.rejilla.GetColumnas(); ++c) {
            CSector** lista;
            entradas += e.rejilla.GetCeldaSectores(c, f, &lista);
            ++celdas;
        }
    st.counters["candidatos_celda"] = celdas ? double(entradas) / double(celdas) : 0.0;
    const CLocalizadorSectores& l = e.rejilla.GetLocalizador();
    st.counters["KB_localizador"] = double(l.GetBytes()) / 1024;
    st.counters["subceldas"] = double(l.GetNumSubceldas());
    st.counters["sin_prueba"] = double(l.GetSubceldasSinPrueba()) / double(l.GetNumSubceldas());
    st.counters["nivel2"] = double(l.GetCeldasNivel(2));
}

void BM_LocalizaPuntoAleatorio(benchmark::State& st) {
    Localiza(st, false);
}
BENCHMARK(BM_LocalizaPuntoAleatorio)->Arg(5000)->Arg(10000)->Arg(20000);

void BM_LocalizaPuntoAgrupado(benchmark::State& st) {
    Localiza(st, true);
}
BENCHMARK(BM_LocalizaPuntoAgrupado)->Arg(5000)->Arg(10000)->Arg(20000);

// Random points made as they are asked for, so that no table of points streams through the cache
// beside the locator: what the locator alone costs as the map grows. The generator is a few
// arithmetic steps, the same at every size.
void BM_LocalizaPuntoAleatorioAlVuelo(benchmark::State& st) {
    CEscenario& e = Escenario(int(st.range(0)));
    const float ax = (e.maxX - e.minX) / 16777216.0f, ay = (e.maxY - e.minY) / 16777216.0f;
    uint64_t s = 0x9E3779B97F4A7C15ull;
    for (auto _ : st) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        const float x = e.minX + float(uint32_t(s >> 40)) * ax,
                    y = e.minY + float(uint32_t(s >> 16) & 0xFFFFFF) * ay;
        benchmark::DoNotOptimize(e.GetSectorBajo(x, y, float(int32_t(s & 0xFF)) - 10));
    }
    st.SetItemsProcessed(int64_t(st.iterations()));
}
BENCHMARK(BM_LocalizaPuntoAleatorioAlVuelo)->Arg(5000)->Arg(10000)->Arg(20000);

// The locator's build from the final cell lists, as a scenario's load or rebuild pays it once, and
// what it holds.
void BM_ConstruyeLocalizador(benchmark::State& st) {
    CEscenario& e = Escenario(int(st.range(0)));
    for (auto _ : st)
        benchmark::DoNotOptimize(e.rejilla.Compacta());
    const CLocalizadorSectores& l = e.rejilla.GetLocalizador();
    st.counters["KB_localizador"] = double(l.GetBytes()) / 1024;
    st.counters["bytes_por_sector"] = double(l.GetBytes()) / double(e.GetNumSectores());
}
BENCHMARK(BM_ConstruyeLocalizador)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The chain must be one cycle through the whole table: a random mapping falls into a cycle of
// about sqrt(n) entries after a few steps, which then sits in the cache and times a cache hit.
void BM_ReferenciaFalloCache(benchmark::State& st) {
    std::vector<uint32_t> tabla(size_t(st.range(0)));
    for (uint32_t k = 0; k < tabla.size(); ++k)
        tabla[k] = k;
    prueba::Azar az(3);
    for (uint32_t k = uint32_t(tabla.size()) - 1; k > 0; --k) { // Sattolo: one cycle of length n
        const uint32_t r = (az.Next() << 15 | az.Next()) % k;
        std::swap(tabla[k], tabla[r]);
    }
    uint32_t j = 0;
    for (auto _ : st) {
        j = tabla[j];
        benchmark::DoNotOptimize(j);
    }
    st.SetItemsProcessed(int64_t(st.iterations()));
}
// From 0.5 to 16 MB: where the scenario's data stops fitting the caches.
BENCHMARK(BM_ReferenciaFalloCache)->Arg(1 << 17)->Arg(1 << 18)->Arg(1 << 19)->Arg(1 << 20)->Arg(1 << 22);

void BM_RecorridoSegmento(benchmark::State& st) {
    CEscenario& e = Escenario();
    const float largo = float(st.range(0));
    prueba::Azar az(9);
    std::vector<std::pair<CPunto3D, CPunto3D>> segmentos;
    std::vector<CSector*> inicios;
    while (segmentos.size() < 1024) {
        const CPunto3D a{az.Entre(e.minX + largo, e.maxX - largo), az.Entre(e.minY + largo, e.maxY - largo),
                         0};
        const float ang = az.Entre(0, 6.283f);
        const CPunto3D b{a.x + largo * std::cos(ang), a.y + largo * std::sin(ang), 0};
        CSector* s = e.GetSectorSinDoble(a.x, a.y);
        if (!s) continue;
        segmentos.push_back({a, b});
        inicios.push_back(s);
    }
    int64_t cruzados = 0;
    size_t i = 0;
    for (auto _ : st) {
        const size_t k = i++ & 1023;
        CRecorridoSectores r;
        r.Init();
        r.Start(segmentos[k].first, segmentos[k].second, inicios[k]);
        while (r.Next())
            ++cruzados;
        benchmark::DoNotOptimize(r.actual);
    }
    st.SetItemsProcessed(cruzados); // sectors crossed per second: 1e9 / rate = ns per sector
}
BENCHMARK(BM_RecorridoSegmento)->Arg(64)->Arg(250)->Arg(1000)->Arg(2000);

void BM_LineasVision50x10(benchmark::State& st) {
    CEscenario& e = Escenario();
    prueba::Azar az(21);
    std::vector<CPunto3D> v, o;
    std::vector<CSector*> sv;
    while (v.size() < 50) {
        const CPunto3D p{az.Entre(e.minX + 600, e.maxX - 600), az.Entre(e.minY + 600, e.maxY - 600), 10};
        CSector* s = e.GetSectorSinDoble(p.x, p.y);
        if (!s) continue;
        v.push_back(p);
        sv.push_back(s);
        for (int k = 0; k < 10; ++k)
            o.push_back({p.x + az.Entre(-500, 500), p.y + az.Entre(-500, 500), 10});
    }
    for (auto _ : st) {
        int libres = 0;
        for (size_t i = 0; i < v.size(); ++i)
            for (int k = 0; k < 10; ++k) {
                CSector* s;
                CPunto3D p;
                CBordeSector* b;
                libres += e.IsLineaLibre(v[i], o[i * 10 + k], sv[i], 1e6f, 1e6f, &s, &p, &b);
            }
        benchmark::DoNotOptimize(libres);
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * 500);
}
BENCHMARK(BM_LineasVision50x10);

} // namespace
