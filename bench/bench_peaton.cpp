// The walking engine's tick: 200 walkers crossing a generated map of 5,000 sectors from border to
// border (mean and 99th percentile of a tick), 50 walkers crowded in one room round 30 objects, the
// tick in which all 200 cross a border at once, and 200 units mixing walking, crawling, swimming and
// jumping off ledges or over railings, and 200 units mixing facade climbs (up, down and sideways round
// the blocks' corners), wall hugs with side-steps along the walls and window moves (a squeeze through one
// window, a jump with a run-up out of another); both mixes have the 200 plain walkers as their
// reference. Beside them, the reference of one free-line test per walker on the same
// map (goals: 2 ms, 4 ms, 1 ms, 2 ms and 2 ms a tick).
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Objetos/Ventanas/ComporVentana.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "Plataforma/Traza.h"
#include "tools/MapasCaminos.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAncho = 100, kAlto = 50; // 5,000 cells of 100 units
constexpr int kAndantes = 200;

struct Andante {
    std::unique_ptr<CBicho> bicho;
    MotorPeaton* motor = nullptr;
};

Andante CreaAndante(CSector* s, const float* p, uint32_t rumbo) {
    Andante a;
    a.bicho = std::make_unique<CBicho>();
    a.bicho->SetNombre("ANDANTE");
    a.bicho->m_tipoColision = 4;
    auto* forma = new Cilindro;
    forma->InitCilindro(50, 12);
    a.bicho->AsignaVolumenColision(forma);
    a.bicho->SetPosicion(p, s, rumbo);
    a.motor = new MotorPeaton;
    a.bicho->SetMotor(a.motor);
    a.motor->Init(nullptr, a.bicho.get());
    a.motor->InsertaEnMundo();
    return a;
}

// Per-tick times: the mean and the 99th percentile, in microseconds.
void Informa(benchmark::State& estado, std::vector<double>& tiempos) {
    if (tiempos.empty()) return;
    std::sort(tiempos.begin(), tiempos.end());
    double suma = 0;
    for (double t : tiempos)
        suma += t;
    estado.counters["media_us"] = suma / double(tiempos.size());
    estado.counters["p99_us"] = tiempos[std::min(tiempos.size() - 1, tiempos.size() * 99 / 100)];
    estado.counters["max_us"] = tiempos.back();
}

// One timed tick of every walker, after the world's collision pass (untimed); the timing is left
// paused.
void TickMedido(benchmark::State& estado, CEscenario& escenario, std::vector<Andante>& andantes,
                std::vector<double>& tiempos) {
    estado.PauseTiming();
    escenario.rejillaCeldas.VaciaCeldasUsadas();
    for (Andante& a : andantes)
        escenario.rejillaCeldas.AddMovil(a.bicho.get());
    estado.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    for (Andante& a : andantes)
        a.motor->Update();
    tiempos.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    estado.PauseTiming();
}

// The open map: walkers going from border to border of neighbouring cells.
struct Mapa {
    CEscenario escenario;
    std::vector<Andante> andantes;
    mapas::CAzar azar{11};

    Mapa() {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        mapas::CargaEn(mapas::Abierto(kAncho, kAlto, 5), escenario);
        escenario.rejillaCeldas.Build(0, 0, kAncho * 100.0f, kAlto * 100.0f, 64);
        for (int i = 0; i < kAndantes; ++i) {
            CSector* s = Libre();
            float p[3];
            mapas::CParMapas::Centro(s, p);
            andantes.push_back(CreaAndante(s, p, uint32_t(azar.Next()) << 17));
            Pide(andantes.back());
        }
    }
    ~Mapa() {
        andantes.clear();
        plat::SetCapturaTraza(nullptr, nullptr);
    }
    CSector* Libre() {
        for (;;) {
            CSector* s = escenario.GetSectorPorIndice(azar.Next() % uint32_t(kAncho * kAlto));
            if (s->HasFlags(FlagSector::TRANSITABLE)) return s;
        }
    }
    // A walk to a point of a border of the walker's cell into a passable neighbour.
    void Pide(Andante& a) {
        CSector* s = a.bicho->GetSector();
        for (int intento = 0; intento < 8; ++intento) {
            CBordeSector* b = s->GetBorde(int32_t(azar.Next() % 4));
            CSector* otro = b->GetVecino();
            if (!otro || !otro->HasFlags(FlagSector::TRANSITABLE)) continue;
            const float u = 0.2f + 0.6f * float(azar.Next() % 100) / 100.0f;
            const float p[3] = {b->v0->x + u * (b->v1->x - b->v0->x), b->v0->y + u * (b->v1->y - b->v0->y),
                                0};
            a.motor->GoToBorde(p, b, 3.0f, nullptr, 0);
            return;
        }
    }
    // The world's collision pass, outside the timed part.
    void Rejilla() {
        escenario.rejillaCeldas.VaciaCeldasUsadas();
        for (Andante& a : andantes)
            escenario.rejillaCeldas.AddMovil(a.bicho.get());
    }
};

void BM_TickAndantesMapaAbierto(benchmark::State& estado) {
    Mapa mapa;
    std::vector<double> tiempos;
    int64_t llegadas = 0, fallos = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        mapa.Rejilla();
        estado.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (Andante& a : mapa.andantes)
            a.motor->Update();
        tiempos.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        estado.PauseTiming();
        for (Andante& a : mapa.andantes) {
            const int32_t e = a.motor->GetEstado();
            llegadas += e == ESTADO_MOTOR_LLEGADO;
            fallos += e == ESTADO_MOTOR_FALLIDO;
            if (e != ESTADO_MOTOR_MOVIENDOSE) mapa.Pide(a);
        }
        estado.ResumeTiming();
    }
    Informa(estado, tiempos);
    estado.counters["llegadas_por_tick"] = double(llegadas) / double(estado.iterations());
    estado.counters["fallos_por_tick"] = double(fallos) / double(estado.iterations());
}
BENCHMARK(BM_TickAndantesMapaAbierto)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The reference: one free-line test per walker, a step long, on the same map.
void BM_ReferenciaLineaLibre(benchmark::State& estado) {
    Mapa mapa;
    for (auto _ : estado)
        for (Andante& a : mapa.andantes) {
            const float* p = a.bicho->GetPosicion();
            CSector* fin = nullptr;
            CPunto3D parada;
            benchmark::DoNotOptimize(
                mapa.escenario.IsLineaLibre({p[0], p[1], p[2]}, {p[0] + 3, p[1] + 1, p[2]},
                                            a.bicho->GetSector(), 15, 15, &fin, &parada, nullptr));
        }
}
BENCHMARK(BM_ReferenciaLineaLibre)->Unit(benchmark::kMicrosecond);

// All 200 walkers one unit before a border, crossing it in the same tick.
void BM_TickCruceSimultaneo(benchmark::State& estado) {
    Mapa mapa;
    std::vector<double> tiempos;
    for (auto _ : estado) {
        estado.PauseTiming();
        for (Andante& a : mapa.andantes) {
            CSector* s = a.bicho->GetSector();
            for (int k = 0; k < 4; ++k) {
                CBordeSector* b = s->GetBorde(k);
                if (!b->GetVecino() || !b->GetVecino()->HasFlags(FlagSector::TRANSITABLE)) continue;
                const float mx = (b->v0->x + b->v1->x) / 2, my = (b->v0->y + b->v1->y) / 2;
                const float ux = mx - s->cx, uy = my - s->cy;
                const float l = std::hypot(ux, uy);
                const float p[3] = {mx - ux / l * 3.5f, my - uy / l * 3.5f, s->GetAltura(mx, my)};
                a.bicho->SetPosicion(p, s, AnguloDesdeDireccion(ux, uy));
                a.motor->Detener();
                const float q[3] = {mx, my, 0};
                a.motor->GoToBorde(q, b, 3.0f, nullptr, 0);
                a.motor->Update(); // the first tick of the walk
                break;
            }
        }
        mapa.Rejilla();
        estado.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (Andante& a : mapa.andantes)
            a.motor->Update();
        tiempos.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    Informa(estado, tiempos);
}
BENCHMARK(BM_TickCruceSimultaneo)->Unit(benchmark::kMicrosecond)->Iterations(200);

// 50 walkers in one room of 600 x 600 with 30 barrels, walking round them to random points.
void BM_TickAndantesApinados(benchmark::State& estado) {
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    CEscenario escenario;
    mapas::CargaEn(mapas::Cuadricula("sala", 1, 1, 600.0f, [](int, int) { return mapas::Celda('.'); }),
                   escenario);
    escenario.rejillaCeldas.Build(0, 0, 600, 600, 64);
    CSector* sala = escenario.GetSectorPorIndice(0);
    mapas::CAzar azar(3);
    auto coord = [&](float margen) {
        return margen + float(azar.Next() % 1000) / 1000.0f * (600 - 2 * margen);
    };
    std::vector<std::unique_ptr<CForma>> formas;
    std::vector<std::unique_ptr<CObjetoVolumen>> objetos;
    sala->obstaculos = new CArrayPunteros<CRefColisionable>(32);
    for (int i = 0; i < 30; ++i) {
        auto f = std::make_unique<Cilindro>();
        f->InitCilindro(40, 10);
        auto o = std::make_unique<CObjetoVolumen>();
        o->posicion = {coord(40), coord(40), 0};
        o->sector = sala;
        o->forma = f.get();
        sala->obstaculos->Add(new CRefColisionable(o.get()));
        formas.push_back(std::move(f));
        objetos.push_back(std::move(o));
    }
    auto libre = [&](float* p) {
        for (;;) {
            p[0] = coord(20);
            p[1] = coord(20);
            p[2] = 0;
            bool ok = true;
            for (auto& o : objetos)
                ok = ok && std::hypot(o->posicion.x - p[0], o->posicion.y - p[1]) > 16;
            if (ok) return;
        }
    };
    std::vector<Andante> andantes;
    auto pide = [&](Andante& a) {
        float q[3];
        libre(q);
        a.motor->GoToPuntoDesvio(q, 2.5f, 0);
    };
    for (int i = 0; i < 50; ++i) {
        float p[3];
        libre(p);
        andantes.push_back(CreaAndante(sala, p, uint32_t(azar.Next()) << 17));
        pide(andantes.back());
    }
    std::vector<double> tiempos;
    for (auto _ : estado) {
        TickMedido(estado, escenario, andantes, tiempos);
        for (Andante& a : andantes)
            if (a.motor->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) pide(a);
        estado.ResumeTiming();
    }
    Informa(estado, tiempos);
    andantes.clear();
    plat::SetCapturaTraza(nullptr, nullptr);
}
BENCHMARK(BM_TickAndantesApinados)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// 200 units on a map of dry ground, a river and a row of ledges: a quarter walk, a quarter crawl
// (lying), a quarter swim and a quarter jump off a ledge, land and are put back on it to jump again.
void BM_TickMezclaManiobras(benchmark::State& estado) {
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    constexpr int ancho = 40, alto = 25;
    // Columns 0-13 dry, 14-25 water, 26-39 ledges (odd columns) above floors (even ones).
    CEscenario escenario;
    mapas::CargaEn(mapas::Cuadricula("mezcla", ancho, alto, 100.0f,
                                     [](int c, int) {
                                         if (c < 14) return mapas::Celda('.');
                                         if (c < 26) return mapas::Celda('~');
                                         return mapas::Celda(c % 2 ? 'L' : '.');
                                     }),
                   escenario);
    escenario.rejillaCeldas.Build(0, 0, ancho * 100.0f, alto * 100.0f, 64);
    auto celda = [&](int c, int r) { return escenario.GetSectorPorIndice(uint32_t(r * ancho + c)); };
    mapas::CAzar azar(7);
    std::vector<Andante> andantes;
    std::vector<int> tipos; // 0 walk, 1 crawl, 2 swim, 3 jump
    std::vector<CSector*> casas;
    auto pide = [&](size_t i) {
        Andante& a = andantes[i];
        if (tipos[i] == 3) {
            CSector* s = casas[i];
            float p[3];
            mapas::CParMapas::Centro(s, p);
            a.motor->Teletransporta(s, p, a.bicho->GetAngulo(), 0, 0);
            if ((i / 4) % 2) {
                // Every other jumper goes over a railing along the ledge's west edge.
                CBarandaSalto b;
                b.p0[0] = b.p1[0] = s->minX;
                b.p0[1] = s->minY;
                b.p1[1] = s->maxY;
                b.altura = 30.0f;
                b.desdeDerecha = 1;
                a.motor->JumpBaranda(&b);
            } else {
                a.motor->JumpPrecipicio(s->GetBorde(mapas::OESTE), 0);
            }
            return;
        }
        CSector* s = a.bicho->GetSector();
        for (int intento = 0; intento < 8; ++intento) {
            CBordeSector* b = s->GetBorde(int32_t(azar.Next() % 4));
            CSector* otro = b->GetVecino();
            if (!otro || !otro->HasFlags(FlagSector::TRANSITABLE) || otro->medio != s->medio ||
                std::fabs(otro->cz - s->cz) > 1.0f)
                continue;
            const float u = 0.2f + 0.6f * float(azar.Next() % 100) / 100.0f;
            const float p[3] = {b->v0->x + u * (b->v1->x - b->v0->x), b->v0->y + u * (b->v1->y - b->v0->y),
                                0};
            a.motor->GoToBorde(p, b, 2.5f, nullptr, 0);
            return;
        }
    };
    for (int i = 0; i < kAndantes; ++i) {
        const int tipo = i % 4;
        const int r = int(azar.Next() % uint32_t(alto));
        int c = tipo == 2 ? 14 + int(azar.Next() % 12) : int(azar.Next() % 14);
        if (tipo == 3) c = 27 + 2 * int(azar.Next() % 6);
        CSector* s = celda(c, r);
        float p[3];
        mapas::CParMapas::Centro(s, p);
        p[0] += float(i % 5) * 8.0f - 16.0f;
        andantes.push_back(CreaAndante(s, p, uint32_t(azar.Next()) << 17));
        tipos.push_back(tipo);
        casas.push_back(s);
        if (tipo == 1) andantes.back().motor->SetPosturaAlInstante(11, nullptr);
        pide(andantes.size() - 1);
    }
    std::vector<double> tiempos;
    int64_t saltos = 0;
    for (auto _ : estado) {
        TickMedido(estado, escenario, andantes, tiempos);
        for (size_t i = 0; i < andantes.size(); ++i) {
            MotorPeaton* m = andantes[i].motor;
            saltos += m->GetTipoEstado() == TEP_SALTO;
            if (m->GetEstado() != ESTADO_MOTOR_MOVIENDOSE && m->GetTipoEstado() != TEP_SALTO &&
                m->GetEstadoPeaton() != EP_ESPERA_ATERRIZAJE)
                pide(i);
        }
        estado.ResumeTiming();
    }
    Informa(estado, tiempos);
    estado.counters["en_el_aire_por_tick"] = double(saltos) / double(estado.iterations());
    andantes.clear();
    plat::SetCapturaTraza(nullptr, nullptr);
}
BENCHMARK(BM_TickMezclaManiobras)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The one scenario of the walls' map as the world answers for it.
struct MundoMuros : CServiciosMundo {
    CEscenario* escenario = nullptr;
    int32_t GetNumEscenario(const char*) override { return 0; }
    bool IsEscenarioValido(int32_t e) override { return e == 0; }
    int32_t GetEscenarioSector(const CSector* s) override { return s ? 0 : -1; }
    CSector* GetSectorBajo(int32_t e, const float* p) override {
        return e == 0 && p ? escenario->GetSector(p[0], p[1]) : nullptr;
    }
};

// A window of the walls' map: its entity at one point of a floor cell, its far point (raised 20 for the
// jump's take-off) and its landing at others.
std::unique_ptr<CBicho> CreaVentana(CSector* s, float x, float y, float xLejos, float xSuelo) {
    auto v = std::make_unique<CBicho>();
    v->SetNombre("VENTANA");
    const float p[3] = {x, y, 0.0f};
    v->SetPosicion(p, s, xLejos > x ? 0x80000000u : 0u);
    auto* compor = new ComporVentana;
    CInfoVentana& info = compor->GetInfo();
    info.colarse = 1;
    info.flags = VENTANA_ATERRIZAJE | VENTANA_SALTA;
    info.posicion.pos[0] = xLejos, info.posicion.pos[1] = y, info.posicion.pos[2] = 20.0f;
    info.posicion.sector = s;
    info.anguloVentana = xLejos > x ? 0u : 0x80000000u;
    info.aterrizaje.pos[0] = xSuelo, info.aterrizaje.pos[1] = y, info.aterrizaje.pos[2] = 0.0f;
    info.aterrizaje.sector = s;
    v->SetComportamiento(compor);
    return v;
}

// 200 units on rows of floor between rows of blocks 100 high, each block's south face a climbable
// facade joined round its corners to its east and west faces: two in five climb a facade and step it
// up, down and sideways by the pad (one in four of those climbs to points of the face by route orders),
// one in five presses to the block's wall and side-steps along it back and forth, one in five goes
// through the two windows of its floor cell by turns (squeezing through the west one to its far point,
// then jumping with a run-up out of the east one back to the west), one in five walks.
void BM_TickMezclaMuros(benchmark::State& estado) {
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    constexpr int ancho = 40, alto = 20;
    CEscenario escenario;
    mapas::CargaEn(mapas::Cuadricula("muros", ancho, alto, 100.0f,
                                     [](int c, int r) { return mapas::Celda(r % 2 && c % 4 != 3 ? 'P' : '.'); }),
                   escenario);
    escenario.MarcaBordesPared(false, true);
    escenario.rejillaCeldas.Build(0, 0, ancho * 100.0f, alto * 100.0f, 64);
    MundoMuros mundo;
    mundo.escenario = &escenario;
    SetServiciosMundo(&mundo);
    // Each block of three cells: its south face from (x0, y) to (x0 + 300, y).
    std::string texto = "( ";
    int id = 1;
    for (int r = 1; r < alto; r += 2)
        for (int c = 0; c + 2 < ancho; c += 4) {
            const float x0 = float(c) * 100.0f, y = float(r) * 100.0f;
            texto += "[ .ID " + std::to_string(id++) + " .ESC MUROS .FLAGS ( ESCALABLE ) .BASE [ .BASEIZQ ( " +
                     std::to_string(x0) + " " + std::to_string(y) + " 0 ) .BASEDER ( " + std::to_string(x0 + 300.0f) +
                     " " + std::to_string(y) +
                     " 0 ) ] .LADOIZQ [ .ALTURAREAL 90 ] .LADODER [ .ALTURAREAL 90 ] .RECTANGULOS ( ) ] ";
        }
    texto += ")";
    CGestorParser parser;
    CFicheroEtiquetas* doc = parser.ParseTexto(texto.c_str(), nullptr);
    if (!doc || LoadFachadasMundo(doc->GetRaiz()) != 0) abort();
    auto celda = [&](int c, int r) { return escenario.GetSectorPorIndice(uint32_t(r * ancho + c)); };
    mapas::CAzar azar(5);
    std::vector<Andante> andantes;
    std::vector<int> tipos; // 0 climb, 1 hug, 2 walk, 3 windows
    std::vector<CInfoFachada*> fachadas;
    std::vector<std::unique_ptr<CBicho>> ventanas; // two a window unit: the squeeze, the jump
    std::vector<size_t> primeraVentana;
    std::vector<uint8_t> turnoVentana;
    int64_t ventanasHechas = 0, ventanasFallidas = 0;
    auto pide = [&](size_t i, int64_t tick) {
        Andante& a = andantes[i];
        MotorPeaton* m = a.motor;
        if (tipos[i] == 0) {
            if (m->GetTipoEstado() != TEP_FACHADA) {
                if (m->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) m->StartFachadaA(intptr_t(fachadas[i]));
                return;
            }
            // One in four of them climbs to points of the face by the route order, when the last one ended.
            if (i % 10 == 0) {
                if (m->GetEstado() == ESTADO_MOTOR_MOVIENDOSE) return;
                float uv[2] = {float(azar.Next() % 260) + 20.0f, float(azar.Next() % 50) + 20.0f}, p[3];
                fachadas[i]->GetMapa()->FachadaA3DFuera(uv, p);
                m->MoverFachadaA(intptr_t(p));
                return;
            }
            // A quarter of a turn of the pad every 50 ticks.
            const int64_t q = (tick / 50 + int64_t(i)) % 4;
            m->MoverFachadaC(q % 2 == 0 ? 1 : 0, q < 2 ? 1 : 0);
            return;
        }
        if (tipos[i] == 1) {
            if (m->GetTipoEstado() != TEP_PEGADO_PARED) {
                if (m->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) m->LeanPared(a.bicho->GetSector()->GetBorde(mapas::NORTE));
                return;
            }
            if (m->GetEstado() == ESTADO_MOTOR_MOVIENDOSE) return;
            const float* p = a.bicho->GetPosicion();
            const float x = float(azar.Next() % 280) + 10.0f;
            const float hasta[3] = {std::floor(p[0] / 400.0f) * 400.0f + x, p[1], p[2]};
            m->MovePared(hasta);
            return;
        }
        if (m->GetEstado() == ESTADO_MOTOR_MOVIENDOSE) return;
        if (tipos[i] == 3) {
            if (m->GetTipoEstado() != TEP_LIBRE) return;
            // The last window move's outcome, once: the next order is given at once.
            ventanasHechas += m->GetEstado() == ESTADO_MOTOR_LLEGADO;
            ventanasFallidas += m->GetEstado() == ESTADO_MOTOR_FALLIDO;
            CBicho* v = ventanas[primeraVentana[i] + turnoVentana[i]].get();
            if (turnoVentana[i] == 0)
                m->ColarsePorVentana(intptr_t(v));
            else
                m->SaltarVentanaImpulso(intptr_t(v));
            turnoVentana[i] ^= 1;
            return;
        }
        CSector* s = a.bicho->GetSector();
        CBordeSector* b = s->GetBorde(int32_t(azar.Next() % 4));
        CSector* otro = b->GetVecino();
        if (!otro || !otro->HasFlags(FlagSector::TRANSITABLE) || std::fabs(otro->cz - s->cz) > 1.0f) return;
        const float p[3] = {0.5f * (b->v0->x + b->v1->x), 0.5f * (b->v0->y + b->v1->y), 0};
        m->GoToBorde(p, b, 2.5f, nullptr, 0);
    };
    for (int i = 0; i < kAndantes; ++i) {
        const int tipo = i % 5 < 2 ? 0 : i % 5 == 2 ? 1 : i % 5 == 3 ? 3 : 2;
        const int bloque = int(azar.Next() % uint32_t((ancho / 4) * (alto / 2)));
        const int c = (bloque % (ancho / 4)) * 4 + int(azar.Next() % 3), r = (bloque / (ancho / 4)) * 2;
        CSector* s = celda(c, r);
        float p[3];
        mapas::CParMapas::Centro(s, p);
        p[0] += float(i % 5) * 14.0f - 28.0f;
        primeraVentana.push_back(ventanas.size());
        turnoVentana.push_back(0);
        if (tipo == 3) {
            float c0[3];
            mapas::CParMapas::Centro(s, c0);
            ventanas.push_back(CreaVentana(s, c0[0] - 40.0f, c0[1], c0[0] + 30.0f, c0[0] - 40.0f));
            ventanas.push_back(CreaVentana(s, c0[0] + 40.0f, c0[1], c0[0] + 30.0f, c0[0] - 40.0f));
        }
        andantes.push_back(CreaAndante(s, p, uint32_t(azar.Next()) << 17));
        tipos.push_back(tipo);
        fachadas.push_back(GetFachadaMundo(bloque));
        pide(andantes.size() - 1, 0);
    }
    std::vector<double> tiempos;
    int64_t enMuro = 0, enVentana = 0, tick = 0;
    for (auto _ : estado) {
        TickMedido(estado, escenario, andantes, tiempos);
        ++tick;
        for (size_t i = 0; i < andantes.size(); ++i) {
            const int32_t t = andantes[i].motor->GetTipoEstado();
            enMuro += t == TEP_FACHADA || t == TEP_PEGADO_PARED;
            enVentana += tipos[i] == 3 && andantes[i].motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE;
            pide(i, tick);
        }
        estado.ResumeTiming();
    }
    Informa(estado, tiempos);
    estado.counters["en_muro_por_tick"] = double(enMuro) / double(estado.iterations());
    estado.counters["en_ventana_por_tick"] = double(enVentana) / double(estado.iterations());
    estado.counters["ventanas_hechas"] = double(ventanasHechas);
    estado.counters["ventanas_fallidas"] = double(ventanasFallidas);
    andantes.clear();
    ventanas.clear();
    FreeFachadasMundo();
    parser.Release(doc);
    SetServiciosMundo(nullptr);
    plat::SetCapturaTraza(nullptr, nullptr);
}
BENCHMARK(BM_TickMezclaMuros)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
