// 50 player units, each taking walk orders across an open generated map through its behaviour and
// go-to action: the cost of one tick of all of them, the orders given and their paths searched in it,
// as mean and 99th percentile; beside it the same number of empty virtual calls as the reference
// (goal: 2 ms a tick or less).
#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "tests/Juego/Movimiento/MotorRecto.h"
#include "tools/MapasCaminos.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"

#include "ReferenciaLlamadas.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kUnidades = 50;
constexpr int kLado = 30; // 30 x 30 cells of 100 units

constexpr const char* kDescripcion =
    "[ .ACCIONES ( ( AUGoTo [ ] ) ) .GESTOR_MOVIMIENTO [ ] .VELOCIDADES [ .ANDAR 8 .CORRER 12 ] "
    ".INFOGENERAL [ .VIDA 100 ] .INFOSONIDO [ .TIPOSONIDO PERSONA ] ]";

struct Peloton {
    CArrayEscenarios escenarios;
    std::vector<CSector*> oeste, este;
    mapas::CAzar azar{11};
    CGestorParser parser;
    CFicheroEtiquetas* doc = nullptr;
    std::vector<std::unique_ptr<CBicho>> bichos;
    std::vector<MotorRecto*> motores;
    std::vector<ComporUsuario*> compors;
    std::vector<int> lado;

    Peloton() {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        InitTablasFactoria();
        CEscenario* e = new CEscenario[1];
        escenarios.Set(e, 1);
        mapas::CargaEn(mapas::Abierto(kLado, kLado, 9), *e);
        for (uint32_t i = 0; i < e->numPrincipal; ++i) {
            CSector* s = e->GetSectorPorIndice(i);
            if (!s->HasFlags(FlagSector::TRANSITABLE)) continue;
            float c[3];
            mapas::CParMapas::Centro(s, c);
            if (c[0] < kLado * 100 / 4) oeste.push_back(s);
            if (c[0] > kLado * 100 * 3 / 4) este.push_back(s);
        }
        CBuscadorCaminos::Init(2 * kLado * kLado);
        InitPathTools(450);
        parser.Init();
        doc = parser.ParseTexto(kDescripcion, nullptr);
        for (int i = 0; i < kUnidades; i++) {
            auto b = std::make_unique<CBicho>();
            b->SetNombre("JUGADOR");
            CSector* s = (i % 2 ? este : oeste)[azar.Next() % (i % 2 ? este : oeste).size()];
            float p[3];
            mapas::CParMapas::Centro(s, p);
            b->SetPosicion(p, s, 0);
            auto* m = new MotorRecto(b.get(), 10.0f);
            b->SetMotor(m);
            auto* c = new ComporUsuario;
            if (c->Load(doc->GetRaiz()) != 0 || b->SetComportamiento(c) != 0) abort();
            motores.push_back(m);
            compors.push_back(c);
            lado.push_back(i % 2);
            bichos.push_back(std::move(b));
            c->Tick(); // the first tick places the unit
        }
    }
    ~Peloton() {
        bichos.clear();
        FreePathTools();
        parser.Release(doc);
        plat::SetCapturaTraza(nullptr, nullptr);
    }
    // A walk to a cell on the other side of the map, as a click would give it.
    void Ordena(int i) {
        lado[size_t(i)] ^= 1;
        const std::vector<CSector*>& destinos = lado[size_t(i)] ? este : oeste;
        CSector* s = destinos[azar.Next() % destinos.size()];
        COrdenBicho o;
        o.Verbo = V_VETE_A_PUNTO;
        o.Correr = uint8_t(i % 3 == 0);
        float p[3];
        mapas::CParMapas::Centro(s, p);
        o.SetPunto(0, {p[0], p[1], p[2]});
        o.SetRef(3, s);
        bichos[size_t(i)]->RecibeMensaje(ComporUsuario::MSG_ORDEN, &o);
    }
};

void BM_TickJugadores(benchmark::State& estado) {
    Peloton peloton;
    std::vector<double> tiempos;
    int64_t ordenes = 0;
    for (auto _ : estado) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kUnidades; i++) {
            if (!peloton.compors[size_t(i)]->GetAccionActual()) {
                peloton.Ordena(i);
                ++ordenes;
            }
            peloton.motores[size_t(i)]->Update();
            peloton.compors[size_t(i)]->Tick();
        }
        benchmark::ClobberMemory();
        tiempos.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(tiempos.begin(), tiempos.end());
    double suma = 0;
    for (double t : tiempos)
        suma += t;
    estado.counters["media_us"] = suma / double(tiempos.size());
    estado.counters["p99_us"] = tiempos[std::min(tiempos.size() - 1, tiempos.size() * 99 / 100)];
    estado.counters["ordenes_por_tick"] = double(ordenes) / double(estado.iterations());
}
BENCHMARK(BM_TickJugadores)->Unit(benchmark::kMicrosecond);

// The reference: two empty virtual calls per unit, as many as the engine and behaviour ticks above.
void BM_ReferenciaLlamadasVacias(benchmark::State& estado) {
    ReferenciaLlamadasVacias(estado, 2 * kUnidades);
}
BENCHMARK(BM_ReferenciaLlamadasVacias)->Unit(benchmark::kMicrosecond);

} // namespace
