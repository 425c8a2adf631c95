// One tick of 24 shooters' weapon-use controllers (20 soldiers and 4 player units) on the demo field,
// each firing a machine-gun burst at a unit across the field every eight ticks, with the world's own
// sounds, noises and impacts; beside it the reference: the same number of bare line-of-fire tests
// (the sector walk from the shooter to its target), in the same binary.
#include "EntornoBenchMundo.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Armas/ControladoresArma.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int NUM_SOLDADOS = 20;
constexpr int NUM_UNIDADES = 4;
constexpr int TICKS_ENTRE_RAFAGAS = 8;

std::string Bicho(const std::string& token, const char* bando, int x, int y) {
    return "[ .TOKEN " + token + " .BANDO " + bando + " .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " +
           std::to_string(y) + " 0 ) ] .VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 10 ] ) .LISTAS ( VISI EJEC ) ]";
}

struct CEscena {
    std::unique_ptr<CMundo> mundo = std::make_unique<CMundo>();
    std::vector<CBicho*> tiradores, blancos;
    std::vector<std::unique_ptr<CControladorArma>> controladores;
    int tick = 0;
    CEscena() {
        static CEntornoBench entorno;
        std::string bichos;
        for (int i = 0; i < NUM_SOLDADOS; ++i)
            bichos += Bicho("S" + std::to_string(i), "ALEMAN", 30 + (i * 37) % 740, 420 + (i * 7) % 60) + " ";
        for (int i = 0; i < NUM_UNIDADES; ++i)
            bichos += Bicho("U" + std::to_string(i), "ALIADO", 100 + i * 180, 130) + " ";
        entorno.CargaCampo(mundo.get(), bichos);
        for (int i = 0; i < NUM_SOLDADOS; ++i)
            tiradores.push_back(mundo->FindBicho(("S" + std::to_string(i)).c_str()));
        for (int i = 0; i < NUM_UNIDADES; ++i) {
            blancos.push_back(mundo->FindBicho(("U" + std::to_string(i)).c_str()));
            tiradores.push_back(blancos.back());
        }
        for (CBicho* t : tiradores) {
            controladores.emplace_back(CreateControladorArma(CControladorArma::METRALLETA));
            controladores.back()->Init(t);
        }
    }
    ~CEscena() { SetMundo(nullptr); }
    CBicho* Blanco(size_t i) const { return blancos[i % blancos.size()] == tiradores[i] ? tiradores[0] : blancos[i % blancos.size()]; }
};

void BM_RafagasControladores(benchmark::State& estado) {
    CEscena e;
    for (auto _ : estado) {
        const bool dispara = e.tick++ % TICKS_ENTRE_RAFAGAS == 0;
        for (size_t i = 0; i < e.controladores.size(); ++i) {
            CControladorArma* c = e.controladores[i].get();
            if (dispara) {
                CBicho* b = e.Blanco(i);
                const float mira[3] = {b->GetPosicion()[0], b->GetPosicion()[1], b->GetPosicion()[2] + 25.0f};
                c->DisparaABicho(b, mira);
            }
            c->Update();
        }
    }
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_RafagasControladores)->Unit(benchmark::kMicrosecond);

// Reference: one bare line-of-fire test per shooter and tick.
void BM_ReferenciaLineaDeTiro(benchmark::State& estado) {
    CEscena e;
    for (auto _ : estado) {
        for (size_t i = 0; i < e.tiradores.size(); ++i) {
            const CBicho* t = e.tiradores[i];
            const CBicho* b = e.Blanco(i);
            benchmark::DoNotOptimize(GetSectorPunto({t->GetPosicion()[0], t->GetPosicion()[1]},
                                                    {b->GetPosicion()[0], b->GetPosicion()[1]}, t->GetSector()));
        }
    }
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_ReferenciaLineaDeTiro)->Unit(benchmark::kMicrosecond);
} // namespace
