// Picking one screen point among 500 selection zones through a camera over a scenario of 10,000
// sectors: every zone's screen circle and outline, and the scenery test of the zones under the point.
// The reference, in the same binary, is a linear scan of the 500 zones' screen bounding boxes.
#include "EngineGrafico/Engine/CProyeccion.h"
#include "Juego/Geometria/CCargadorSectores.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"
#include "Juego/Volumenes/VolumenesRegistro.h"
#include "tests/Juego/Geometria/Sintetico.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The count is fixed, while the 1,024 clicks built below wrap around it, so changing it alters how
// many zones are aimed at twice.
constexpr int NUM_ZONAS = 500;

// Answers only for index 0, the number every zone gets from SetEscenario(0); any other index gives
// null.
struct Mundo : CServiciosVolumenes {
    std::unique_ptr<CEscenario> escenario;
    CEscenario* GetEscenario(int32_t i) override { return i == 0 ? escenario.get() : nullptr; }
};

// Its mundo is registered by address with SetServiciosVolumenes, so the object must neither move
// nor die while zones are in use; GetEscena therefore holds it as a function static.
struct Escena {
    Mundo mundo;
    CProyeccionCamara camara;
    std::vector<std::unique_ptr<VolumenCilindro>> zonas;
    std::vector<std::array<int32_t, 4>> cajas; // each zone's screen bounding box
    std::vector<std::array<int32_t, 2>> puntos;

    Escena() {
        CDescripcionSectores d = prueba::EscenarioSintetico(70, 70, 50, 12, 200, 11);
        std::vector<uint8_t> datos = EscribeSectores(d, 2, TAG_REJILLA_HAS2, nullptr);
        mundo.escenario = std::make_unique<CEscenario>();
        LoadEscenarioSectores(*mundo.escenario, datos.data(), datos.size(), nullptr);
        // Registered before the first zone is made, so that whatever a zone asks of its services
        // finds the loaded scenario.
        SetServiciosVolumenes(&mundo);
        CEscenario& e = *mundo.escenario;
        const float cx = (e.minX + e.maxX) / 2, cy = (e.minY + e.maxY) / 2;
        // A view of 1600 x 1200 world units around the centre, 60 degrees down.
        const float origen[3] = {400 - cx, 300 + cy * std::sin(float(M_PI) / 3), 0};
        // The origin is built around 400, 300, the middle of the 800 by 600 range the random
        // clicks use; the world's y centre is scaled by the sine of 60 degrees, about 0.866.
        camara.Init(0, int32_t(GradosAAngulo(60)), origen);
        // A constant seed, so both benchmarks and every run work on the same zones and clicks.
        prueba::Azar az(7);
        for (int i = 0; i < NUM_ZONAS; i++) {
            auto z = std::make_unique<VolumenCilindro>();
            z->SetDimensiones(10, 50);
            const float x = cx + az.Entre(-800, 800), y = cy + az.Entre(-600, 600);
            // Where no sector lies below the point the result is null, and the zone is placed at
            // height 0.
            CSector* s = e.GetSectorBajo(x, y, 300);
            const float p[3] = {x, y, s ? s->GetAltura(x, y) : 0.0f};
            z->SetPosicion(p);
            z->SetEscenario(0);
            CPoligono2DFijo c;
            z->GetContorno(camara, c);
            // The box starts inverted, so the first outline vertex sets all four edges. An outline
            // without vertices leaves it inverted, and then no point can pass the reference's
            // test.
            std::array<int32_t, 4> caja{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
            for (int32_t k = 0; k < c.GetNum(); k++) {
                // Rounded outwards: an outline from 10.4 to 20.2 gets a box from 10 to 21.
                caja[0] = std::min(caja[0], int32_t(std::floor(c[k].x)));
                caja[1] = std::min(caja[1], int32_t(std::floor(c[k].y)));
                caja[2] = std::max(caja[2], int32_t(std::ceil(c[k].x)));
                caja[3] = std::max(caja[3], int32_t(std::ceil(c[k].y)));
            }
            cajas.push_back(caja);
            zonas.push_back(std::move(z));
        }
        // Half the clicks land on a zone's centre, half anywhere in the view.
        for (int i = 0; i < 1024; i++) {
            std::array<int32_t, 2> q;
            if (i & 1) {
                // Odd i walk the zones in order: 1 aims at zone 0, 3 at zone 1, and 1001 wraps to
                // zone 0 again.
                zonas[size_t(i / 2) % zonas.size()]->ProyectaCentro(q.data(), camara);
            } else {
                q = {int32_t(az.Entre(0, 800)), int32_t(az.Entre(0, 600))};
            }
            puntos.push_back(q);
        }
    }
};

Escena& GetEscena() {
    static Escena e;
    return e;
}

void BM_PickZonas500(benchmark::State& st) {
    Escena& e = GetEscena();
    size_t i = 0;
    int64_t aciertos = 0;
    for (auto _ : st) {
        // The mask wraps i over the 1,024 points; their number must stay a power of two and match
        // it.
        const int32_t* p = e.puntos[i++ & 1023].data();
        CVolumenEspecial* elegida = nullptr;
        // The first zone hit in creation order wins, so a miss costs all 500 tests.
        for (auto& z : e.zonas)
            if (z->HitPantalla(e.camara, p)) {
                elegida = z.get();
                break;
            }
        aciertos += elegida != nullptr;
        benchmark::DoNotOptimize(elegida);
    }
    st.SetItemsProcessed(int64_t(st.iterations()));
    // The share of picks that found a zone, from 0 to 1.
    st.counters["aciertos"] = double(aciertos) / double(st.iterations());
}
BENCHMARK(BM_PickZonas500)->Unit(benchmark::kMicrosecond);

void BM_ReferenciaCajas500(benchmark::State& st) {
    Escena& e = GetEscena();
    size_t i = 0;
    for (auto _ : st) {
        const int32_t* p = e.puntos[i++ & 1023].data();
        int elegida = -1;
        for (size_t k = 0; k < e.cajas.size(); k++) {
            const auto& c = e.cajas[k];
            // Edges count as inside. A box covers more than its outline, so this scan may choose
            // another zone than HitPantalla does.
            if (p[0] >= c[0] && p[0] <= c[2] && p[1] >= c[1] && p[1] <= c[3]) {
                elegida = int(k);
                break;
            }
        }
        benchmark::DoNotOptimize(elegida);
    }
    st.SetItemsProcessed(int64_t(st.iterations()));
}
BENCHMARK(BM_ReferenciaCajas500)->Unit(benchmark::kMicrosecond);

} // namespace
