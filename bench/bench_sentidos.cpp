// One perception tick of 100 enemy soldiers, each with a sight cone that scans every tick over the demo
// field (walls and the house in its middle) where 10 hostile units stand, and the soldier's senses
// step behind it; beside it the reference: the same number of bare line-of-sight tests (each soldier's
// eye to each unit's head) in the same binary.
#include "EntornoBenchMundo.h"

#include "Juego/Comportamientos/AS_Sentidos/LineaVision.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int NUM_SOLDADOS = 100;
constexpr int NUM_UNIDADES = 10;

std::string Soldado(int i) {
    // Along the field south and north of the walls, looking across the house at the units.
    const int x = 30 + (i * 97) % 740, y = i % 2 ? 130 + (i * 13) % 60 : 420 + (i * 7) % 60;
    const int angulo = i % 2 ? 90 : 270;
    return "[ .TOKEN S" + std::to_string(i) + " .BANDO ALEMAN .ANGULO " + std::to_string(angulo) +
           " .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " + std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 10 ] )"
           " .VISTA ( VistaTriangular [ .AMPLITUD 90 .RECALCULA_SIEMPRE 1 ] ) .OIDO ( Oido )"
           " .COMPORTAMIENTO ( ComporAlemanScript [ .ANIMACION [ .NOMBRE_ANI \"SOLDADO.ANI\" ] ] )"
           " .LISTAS ( VISI EJEC ) ]";
}
std::string Unidad(int i) {
    const int x = 60 + i * 70, y = 50 + (i % 3) * 120;
    return "[ .TOKEN U" + std::to_string(i) + " .BANDO ALIADO .POS [ .ESC EXTERIOR .XYZ ( " +
           std::to_string(x) + " " + std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 10 ] ) .LISTAS ( VISI EJEC ) ]";
}

struct CEscena {
    std::unique_ptr<CMundo> mundo = std::make_unique<CMundo>();
    std::vector<CBicho*> soldados, unidades;
    CEscena() {
        static CEntornoBench entorno;
        std::string mision = "[ .INTENDENCIA [ ] .BICHOS ( ";
        for (int i = 0; i < NUM_SOLDADOS; ++i)
            mision += Soldado(i) + " ";
        for (int i = 0; i < NUM_UNIDADES; ++i)
            mision += Unidad(i) + " ";
        mision += ") ]";
        const CNodoEtiqueta* base = entorno.Mundo(
            R"([ .ESCENARIOS ( [ .NOMBRE "EXTERIOR" .TIPO "2D" .SECTORES "EXTERIOR.SEC" ] ) ])");
        if (mundo->LoadMundo(entorno.Mundo(mision), base, "DATA\\MISIONES\\DEMO\\") != 0) abort();
        SetMundo(mundo.get());
        for (int i = 0; i < NUM_SOLDADOS; ++i)
            soldados.push_back(mundo->FindBicho(("S" + std::to_string(i)).c_str()));
        for (int i = 0; i < NUM_UNIDADES; ++i) {
            unidades.push_back(mundo->FindBicho(("U" + std::to_string(i)).c_str()));
            unidades.back()->Flags(1) |= 0x2; // recognisable player's units
        }
        mundo->Update(); // fills the vision grid the scans read
    }
    ~CEscena() { SetMundo(nullptr); }
};

void BM_PercepcionSoldados(benchmark::State& estado) {
    CEscena e;
    int64_t vistos = 0;
    for (auto _ : estado) {
        for (CBicho* s : e.soldados) {
            s->GetVista()->Update();
            s->GetComportamiento()->Tick();
        }
    }
    for (CBicho* s : e.soldados)
        vistos += int64_t(s->GetVista()->GetVistos().size());
    estado.counters["vistos"] = double(vistos);
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_PercepcionSoldados)->Unit(benchmark::kMicrosecond);

// Reference: 100 x 10 bare line-of-sight tests, eye to head.
void BM_ReferenciaLineasVision(benchmark::State& estado) {
    CEscena e;
    int64_t libres = 0;
    for (auto _ : estado) {
        for (CBicho* s : e.soldados) {
            float ojo[3];
            std::memcpy(ojo, s->GetPosicion(), sizeof ojo);
            ojo[2] += s->GetVolumenColision()->altura;
            for (CBicho* u : e.unidades) {
                float cabeza[3];
                std::memcpy(cabeza, u->GetPosicion(), sizeof cabeza);
                cabeza[2] += u->GetVolumenColision()->altura;
                libres += IsLineaVisionLibre(ojo, s->GetSector(), cabeza, u->GetSector(), u, s) ? 1 : 0;
            }
        }
    }
    benchmark::DoNotOptimize(libres);
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_ReferenciaLineasVision)->Unit(benchmark::kMicrosecond);
} // namespace
