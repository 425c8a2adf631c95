// Unit services: 1,000 line-of-sight tests among 50 units with 200 occluders (150 units and 50
// volume objects) on a synthetic scenario, beside the bare scenario line tests of the same lines
// (IsLineaLibre, and IsSegmentoLibre, the one the sight test runs first) as the reference; and the
// whole-list walk of the occluders, which the cell walk replaces. Then the free-position search next
// to those units (kinds 1 and 4, among the 200 units as obstacles) with its 99th percentile.
#include "Juego/Geometria/CCargadorSectores.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/COclusoresVision.h"
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"
#include "Juego/UtilesCompor/Unidad/VisionUnidad.h"
#include "tests/Juego/Geometria/Sintetico.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// Fixed scene that the benchmarks below share. The generators get constant arguments (11 for the
// scenario, 3 for the placing), so each benchmark works on the same units and lines and their
// counters can be compared.
struct Escena {
    CEscenario e;
    std::vector<std::unique_ptr<CBicho>> unidades; // the 50 viewers, then 150 occluders
    // Owns the shapes of the volume objects, which hold just a raw pointer to them.
    std::vector<std::unique_ptr<CForma>> formas;
    std::vector<std::unique_ptr<CObjetoVolumen>> objetos;
    CLista<CBicho*> lista;
    CArrayPunteros<CObjetoVolumen> volumenes;
    // Runs parallel to pares: entry i of both describes the same two units, which Oclusores relies
    // on.
    std::vector<std::pair<CLugar, CLugar>> lineas;
    std::vector<std::pair<CBicho*, CBicho*>> pares;

    Escena() {
        CDescripcionSectores d = prueba::EscenarioSintetico(100, 100, 50, 12, 200, 11);
        std::vector<uint8_t> datos = EscribeSectores(d, 2, TAG_REJILLA_HAS2, nullptr);
        LoadEscenarioSectores(e, datos.data(), datos.size(), nullptr);
        prueba::Azar az(3);
        // Everyone within a 1,200-unit square in the middle, so that lines cross occluders.
        const float x0 = (e.minX + e.maxX) / 2 - 600, y0 = (e.minY + e.maxY) / 2 - 600;
        // Places one unit on the ground. A random point is drawn until one falls inside a sector;
        // only then is the height known, so q repeats x and y with the sector's height as z. The
        // loop has no other way out: the square must contain some sector.
        auto pon = [&](float radio, float altura) {
            for (;;) {
                const float p[3] = {x0 + az.Entre(0, 1200), y0 + az.Entre(0, 1200), 0};
                CSector* s = e.GetSectorSinDoble(p[0], p[1]);
                if (!s) continue;
                const float q[3] = {p[0], p[1], s->GetAltura(p[0], p[1])};
                auto b = std::make_unique<CBicho>();
                auto* f = new CForma;
                f->InitCilindro(altura, radio);
                b->AsignaVolumenColision(f);
                b->SetPosicion(q, s, 0);
                lista.Add(b.get());
                unidades.push_back(std::move(b));
                return;
            }
        };
        // These must be added first: the pairs below and PosicionLibre pick the viewers as indices
        // 0 to 49.
        for (int i = 0; i < 50; ++i)
            pon(6, 50);
        for (int i = 0; i < 150; ++i)
            pon(az.Entre(4, 20), az.Entre(30, 80));
        // Volume objects get a single draw, without the retry that pon makes, and stand at z 0
        // whatever the ground height.
        for (int i = 0; i < 50; ++i) {
            auto v = std::make_unique<CObjetoVolumen>();
            formas.push_back(std::make_unique<CForma>());
            formas.back()->InitCilindro(100, az.Entre(5, 25));
            v->forma = formas.back().get();
            v->posicion = {x0 + az.Entre(0, 1200), y0 + az.Entre(0, 1200), 0};
            v->sector = e.GetSectorSinDoble(v->posicion.x, v->posicion.y);
            v->flags = COclusoresVision::FLAG_OCULTA_VISTA;
            volumenes.Add(v.get());
            objetos.push_back(std::move(v));
        }
        // Both ends are drawn independently from the 50 viewers, so a pair can name the same unit
        // twice, about 20 times in 1000. The head positions are taken once here, which keeps that
        // work out of the loops that time lineas.
        for (int i = 0; i < 1000; ++i) {
            CBicho* a = unidades[az.Next() % 50].get();
            CBicho* b = unidades[az.Next() % 50].get();
            pares.push_back({a, b});
            lineas.push_back({GetPosCabezaBichoEnSector(a, 0), GetPosCabezaBichoEnSector(b, 0)});
        }
        // Hands over the addresses of two members, so the scene must stay where it was built. The
        // list holds the viewers too: a viewer standing between two others is also a candidate
        // occluder.
        GetOclusoresVision().SetFuentes(&lista, &volumenes);
    }
};

// Built on the first call, which each benchmark makes before its timed loop, so the construction
// is not measured.
Escena& GetEscena() {
    static Escena escena;
    return escena;
}

CPunto3D P(const CLugar& l) {
    return {l.pos[0], l.pos[1], l.pos[2]};
}

void BM_ReferenciaIsLineaLibre(benchmark::State& st) {
    Escena& s = GetEscena();
    for (auto _ : st) {
        int libres = 0;
        for (const auto& [a, b] : s.lineas) {
            // The call needs somewhere to write these three results; only the returned value is
            // counted.
            CSector* sec;
            CPunto3D p;
            CBordeSector* borde;
            libres += s.e.IsLineaLibre(P(a), P(b), a.sector, 1e6f, 1e6f, &sec, &p, &borde);
        }
        benchmark::DoNotOptimize(libres);
        // Overwritten on each pass, so it reports the free lines of one pass, out of 1000, and not
        // a running total.
        st.counters["libres"] = libres;
    }
    // One iteration is 1000 tests, so items per second reads as tests per second.
    st.SetItemsProcessed(int64_t(st.iterations()) * 1000);
}
BENCHMARK(BM_ReferenciaIsLineaLibre);

void BM_ReferenciaIsSegmentoLibre(benchmark::State& st) {
    Escena& s = GetEscena();
    for (auto _ : st) {
        int libres = 0;
        for (const auto& [a, b] : s.lineas)
            libres += s.e.IsSegmentoLibre(P(a), P(b));
        benchmark::DoNotOptimize(libres);
        st.counters["libres"] = libres;
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * 1000);
}
BENCHMARK(BM_ReferenciaIsSegmentoLibre);

void BM_LineaVisionBichos(benchmark::State& st) {
    Escena& s = GetEscena();
    for (auto _ : st) {
        int libres = 0;
        for (const auto& [a, b] : s.pares)
            libres += IsLineaVisionLibreBichos(a, b);
        benchmark::DoNotOptimize(libres);
        st.counters["libres"] = libres;
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * 1000);
}
BENCHMARK(BM_LineaVisionBichos);

// The occluders alone, by cells and by the whole lists.
void Oclusores(benchmark::State& st, bool celdas) {
    Escena& s = GetEscena();
    COclusoresVision& o = GetOclusoresVision();
    for (auto _ : st) {
        int ocultas = 0;
        for (size_t i = 0; i < s.lineas.size(); ++i) {
            // The two units at the ends are skipped, as each line starts and ends at their own
            // heads and their volumes could block it.
            CBicho* saltados[2] = {s.pares[i].first, s.pares[i].second};
            const CPunto3D a = P(s.lineas[i].first), b = P(s.lineas[i].second);
            // Both walks get the same arguments, and the scenario's own walls are not tested
            // first, so the two ocultas counters can be set side by side.
            ocultas += celdas ? o.HayObstaculo(&s.e, a, b, saltados, 2)
                              : o.HayObstaculoCompleto(&s.e, a, b, saltados, 2);
        }
        benchmark::DoNotOptimize(ocultas);
        st.counters["ocultas"] = ocultas;
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * 1000);
}
void BM_OclusoresCeldas(benchmark::State& st) {
    Oclusores(st, true);
}
void BM_OclusoresListaEntera(benchmark::State& st) {
    Oclusores(st, false);
}
BENCHMARK(BM_OclusoresCeldas);
BENCHMARK(BM_OclusoresListaEntera);

// Each search is timed alone; the counters give the median and the 99th percentile in microseconds.
void PosicionLibre(benchmark::State& st, int32_t tipo) {
    Escena& s = GetEscena();
    // The obstacle list is set for this run alone and cleared at the end.
    SetBichosColisionPosicion(&s.lista);
    // Unit 60 is one of the 150 occluders, never a viewer, so it cannot coincide with ref.
    CBicho* caja = s.unidades[60].get();
    std::vector<double> tiempos;
    int halladas = 0;
    size_t i = 0;
    for (auto _ : st) {
        CBicho* ref = s.unidades[i % 50].get();
        float pos[3];
        CSector* sector;
        const auto t0 = std::chrono::steady_clock::now();
        // The reference unit cycles through the viewers while the last argument keeps changing:
        // iteration 50 returns to unit 0 but passes 4876550 instead of 0. The product wraps
        // harmlessly at 32 bits.
        halladas +=
            FindPosicionLibreJunto(ref, caja, pos, &sector, tipo, nullptr, false, uint32_t(i * 97531));
        // The clock is read before the vector can grow, so a reallocation never enters a sample,
        // though it does count in the benchmark's own time.
        tiempos.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        ++i;
    }
    std::sort(tiempos.begin(), tiempos.end());
    st.counters["p50_us"] = tiempos[tiempos.size() / 2];
    // With 1000 samples this is index 990 of the sorted times, and with a single sample index 0.
    st.counters["p99_us"] = tiempos[std::min(tiempos.size() - 1, tiempos.size() * 99 / 100)];
    st.counters["halladas"] = double(halladas) / double(tiempos.size());
    SetBichosColisionPosicion(nullptr);
}
void BM_PosicionLibreTierra(benchmark::State& st) {
    PosicionLibre(st, POS_TIERRA);
}
void BM_PosicionLibreJuntoObjeto(benchmark::State& st) {
    PosicionLibre(st, POS_JUNTO_OBJETO);
}
BENCHMARK(BM_PosicionLibreTierra);
BENCHMARK(BM_PosicionLibreJuntoObjeto);

} // namespace
