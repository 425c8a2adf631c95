// How the village's cost grows with its units: one mission tick (behaviours, senses, paths, the world's
// managers) and one frame of its view drawn in software, with the village alone (1x) and with 3 and 15
// more blocks of units (4x and 16x) on a meadow east of it, each block as many soldiers, patrolmen and
// vehicles as move in the village, on as much ground. The 1x case is the reference: the 16x case reports its
// cost per unit over the 1x case's as `crecimiento` (the goal is at most 1.3), from the thread's CPU time
// of the measure; under callgrind that time follows the instructions:
//   CRECIMIENTO_ITERACIONES=20 valgrind --tool=callgrind --toggle-collect='*PasoCrecimiento*'
//   bench_crecimiento --benchmark_filter=/16/
#include "EntornoBenchMision.h"
#include "PraderaCampo.h"

#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A block of the meadow: 800 x 500, as the village; 8 vertex columns of 100.
constexpr int kAnchoBloque = 800, kColumnasBloque = 8;
// The village's grid vertices (9 x 6) and the four of its ramp that follow them.
constexpr int kVerticesPueblo = 58;

std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Where the parenthesised list opening at `abre` closes, past comments and quoted texts; npos if never.
size_t CierreLista(const std::string& t, size_t abre) {
    int nivel = 0;
    for (size_t i = abre; i < t.size(); ++i) {
        if (t[i] == '#') i = t.find('\n', i);
        else if (t[i] == '"') i = t.find('"', i + 1);
        else if (t[i] == '(') ++nivel;
        else if (t[i] == ')' && --nivel == 0) return i;
        if (i == std::string::npos) break;
    }
    return std::string::npos;
}

// The bracketed record that opens with `inicio`, brackets balanced.
std::string Registro(const std::string& t, const std::string& inicio) {
    const size_t a = t.find(inicio);
    if (a == std::string::npos) return {};
    int nivel = 0;
    for (size_t i = a; i < t.size(); ++i) {
        if (t[i] == '[') ++nivel;
        else if (t[i] == ']' && --nivel == 0) return t.substr(a, i + 1 - a);
    }
    return {};
}

std::string Xyz(int x, int y) {
    return "( " + std::to_string(x) + " " + std::to_string(y) + " 0 )";
}

// Block `b`'s units, as many as move in the village (43). The world has room for 450 units that find
// their way, the village's own among them, so 25 of them go on foot, as many blocks of them as fit at 16x:
// 20 guards in two rows watching in every direction and a patrol of five walking across the block and back;
// the other 18 are tanks parked in three rows, made from the village's own (`tanque`, at `posTanque`).
void Bloque(int b, const std::string& tanque, const std::string& posTanque, std::string& bichos, std::string& entes) {
    const int x0 = b * kAnchoBloque;
    const std::string id = std::to_string(b);
    for (int i = 0; i < 20; ++i) {
        const int x = x0 + 40 + (i % 10) * 75, y = i < 10 ? 40 : 120;
        bichos += " [ .TOKEN GUARDIA_" + id + "_" + std::to_string(i) + " .POS [ .ESC PUEBLO .XYZ " + Xyz(x, y) +
                  " ] .COLORPUNTOLIBRETA ALEMAN .BANDO ALEMAN .VIDA 80 .ANGULO " + std::to_string((i * 45) % 360) +
                  " .GESTOR_IMPACTOS [ .BLINDAJE 0 ] .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] )"
                  " .TIPOCOLISION PEATON .MOTOR ( MotorPeaton [ ] )"
                  " .ANIMADOR ( AnimadorHumano [ .ANIM \"SOLDADO.ANI\" .VOL ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) ] )"
                  " .VISTA ( VistaTriangular [ .AMPLITUD 60 .VELGIROCABEZA 2 ] ) .OIDO ( Oido )"
                  " .COMPORTAMIENTO ( ComporAlemanScript [ .ANIMACION [ .NOMBRE_ANI \"XP.ANI\" .ASPECTO \"Cabo\" ]"
                  " .VIGILADOR [ .MAX_ANG_BARRIDO 30 ] .GESTOR_MOVIMIENTO [ ] ] )"
                  " .ZONASELECCION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .LISTAS ( SELE VISI CHOC EJEC ) ]\n";
    }
    for (int i = 0; i < 18; ++i) {
        std::string t = tanque;
        t.replace(t.find(".TOKEN TANQUE_PLAZA"), 19, ".TOKEN TANQUE_" + id + "_" + std::to_string(i));
        t.replace(t.find(posTanque), posTanque.size(), Xyz(x0 + 70 + (i % 6) * 130, 290 + (i / 6) * 80));
        bichos += " " + t + "\n";
    }
    entes += " ( EntePatrulla [ .TOKEN PATRULLA_" + id + " .BANDO ALEMAN .NSOLDADOSCOLUMNA 2 .NCOLUMNAS 2 .XYZ " +
             Xyz(x0 + 100, 200) + " .ANGULO 0 .ESC PUEBLO .PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO R .RUTAS ("
             " [ .NOMBRE R .TIPO PINGPONG .VEL 3 .ESCALAS ( ( IR_A_PUNTO [ .XYZ " + Xyz(x0 + 650, 200) +
             " .ESC PUEBLO ] ) ( IR_A_PUNTO [ .XYZ " + Xyz(x0 + 100, 200) + " .ESC PUEBLO ] ) ) ] ) ] ] ] )\n";
}

// The village of `escala` times its units: its own and `escala` - 1 blocks on the meadow.
bool PreparaPueblo(const std::string& carpeta, int escala) {
    const std::string dir = carpeta + "/DATA/MISIONES/PUEBLO/";
    std::string t = Lee(dir + "PUEBLO.MIS");
    const std::string tanque = Registro(t, "[ .TOKEN TANQUE_PLAZA"), posTanque = Xyz(345, 355);
    if (tanque.find(posTanque) == std::string::npos) return false;
    std::string bichos, entes;
    for (int b = 1; b < escala; ++b)
        Bloque(b, tanque, posTanque, bichos, entes);
    // After the village's own units: they take the mission's first names, and with them their uniforms'
    // weapons, which the world makes for so many owners only.
    const size_t m = t.find(".MUNDO [");
    const size_t i = m == std::string::npos ? m : t.find(".BICHOS (", m);
    const size_t c = i == std::string::npos ? i : CierreLista(t, i + 8);
    const size_t e = c == std::string::npos ? c : t.find(".ENTES (", c);
    if (e == std::string::npos) return false;
    t.insert(e + 8, entes);
    t.insert(c, bichos);
    std::ofstream(dir + "PUEBLO.MIS") << t;
    return escala == 1 || bench::EscribeCampoConPradera(std::string(ZELMAR_DEMO_FUENTES) + "/PUEBLO.SEC.txt",
                                                        dir + "PUEBLO.SEC", kVerticesPueblo,
                                                        (escala - 1) * kColumnasBloque);
}

double TiempoHilo() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One step: the tick and the frame.
[[gnu::noinline]] void Paso(bench::CMisionBench& m, CElementoGrafico& renderer) {
    m.mision.Tick(true);
    // The viewer's step and its preparation, which lays the drawables where their units stand, as the
    // game's frame does.
    m.Visor()->Update();
    m.Visor()->PreparaDibujo();
    DibujaFotograma(renderer, m.dispositivo->Get(), m.buffer, 0, m.px);
}

// A step of the measure, apart from the start-up's for the instruction counter.
[[gnu::noinline]] void PasoCrecimiento(bench::CMisionBench& m, CElementoGrafico& renderer) {
    Paso(m, renderer);
}

// The 1x case's cost per unit, for the figure of the larger ones.
double g_porUnidad1x = 0;

void BM_Crecimiento(benchmark::State& state) {
    const int escala = int(state.range(0));
    bench::CMisionBench m(0, 1, "PUEBLO", "PUEBLO.MIS",
                          [escala](const std::string& c) { return PreparaPueblo(c, escala); }, true);
    if (!m.lista || !GetMundo()) {
        state.SkipWithError("the village with its blocks did not load");
        return;
    }
    CElementoGrafico* renderer = m.Visor()->GetVista(0)->GetRenderer();
    // Past the start-up: the patrols are on their way and every sense has taken its first look.
    for (int k = 0; k < 10; ++k)
        Paso(m, *renderer);
    // The units: what the world runs that moves by itself (soldiers, patrolmen, vehicles, animals), not
    // the things it runs besides (weapons carried, steam, fences), whose count would not follow theirs.
    double unidades = 0;
    CLista<CBicho*>& ejec = GetMundo()->GetLista(CMundo::CAT_EJEC).GetElementos();
    for (const CNodoListaBase* n = ejec.GetPrimerNodo(); n != ejec.GetCabeza(); n = n->m_sig)
        unidades += static_cast<const CNodoLista<CBicho*>*>(n)->m_item->GetMotor() ? 1 : 0;
    double tiempo = 0;
    for (auto _ : state) {
        const double t0 = TiempoHilo();
        PasoCrecimiento(m, *renderer);
        tiempo += TiempoHilo() - t0;
    }
    const double porUnidad = tiempo / double(state.iterations()) / unidades;
    if (escala == 1) g_porUnidad1x = porUnidad;
    state.counters["unidades"] = unidades;
    state.counters["us_por_unidad"] = porUnidad * 1e6;
    if (escala > 1 && g_porUnidad1x > 0) state.counters["crecimiento"] = porUnidad / g_porUnidad1x;
}
void Registra(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
    // A fixed count (CRECIMIENTO_ITERACIONES) for the instruction counter, every case the same steps.
    if (const char* n = std::getenv("CRECIMIENTO_ITERACIONES")) b->Iterations(std::atoi(n));
}
BENCHMARK(BM_Crecimiento)->Apply(Registra);

} // namespace
