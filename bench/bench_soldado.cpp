// One tick of 50 enemy soldiers with their components and machine (look, death, animation player,
// modes, sub-states, reactions), each with perceptions arriving as 10 hostile units walk across the
// demo field; beside it the reference: the same soldiers' senses alone (sight cone and senses step),
// in the same binary.
#include "EntornoBenchMundo.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int NUM_SOLDADOS = 50;
constexpr int NUM_UNIDADES = 10;

std::string Soldado(int i) {
    const int x = 30 + (i * 97) % 740, y = i % 2 ? 130 + (i * 13) % 60 : 420 + (i * 7) % 60;
    const int angulo = i % 2 ? 90 : 270;
    return "[ .TOKEN S" + std::to_string(i) + " .BANDO ALEMAN .ANGULO " + std::to_string(angulo) +
           " .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " + std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 10 ] )"
           " .VISTA ( VistaTriangular [ .AMPLITUD 90 .RECALCULA_SIEMPRE 1 ] ) .OIDO ( Oido )"
           " .COMPORTAMIENTO ( ComporAlemanScript [ .ANIMACION [ .NOMBRE_ANI \"SOLDADO.ANI\" ] .VIGILADOR [ "
           "] ] )"
           " .LISTAS ( VISI EJEC ) ]";
}
std::string Unidad(int i) {
    return "[ .TOKEN U" + std::to_string(i) + " .BANDO ALIADO .POS [ .ESC EXTERIOR .XYZ ( " +
           std::to_string(60 + i * 70) +
           " 50 0 ) ] .VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 10 ] ) "
           ".LISTAS ( VISI EJEC ) ]";
}

struct CEscena {
    std::unique_ptr<CMundo> mundo = std::make_unique<CMundo>();
    std::vector<CBicho*> soldados, unidades;
    int32_t paso = 0;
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
        mundo->Update();
    }
    ~CEscena() { SetMundo(nullptr); }
    // The units walk along the field and back, so that sightings come and go.
    void Mueve() {
        ++paso;
        for (int i = 0; i < NUM_UNIDADES; ++i) {
            CBicho* u = unidades[size_t(i)];
            float p[3] = {60.0f + float((i * 70 + paso * 3) % 740), 50.0f + float((paso + i * 40) % 400),
                          1000.0f};
            CSector* s = mundo->GetSectorBajo(0, p);
            if (!s) continue;
            p[2] = mundo->GetAlturaPlano(s, p[0], p[1]);
            u->SetPosicion(p, s, 0);
        }
    }
};

void BM_SoldadosCompletos(benchmark::State& estado) {
    CEscena e;
    for (auto _ : estado) {
        e.Mueve();
        for (CBicho* s : e.soldados) {
            s->GetVista()->Update();
            s->GetComportamiento()->Tick();
        }
    }
    int64_t enActividad = 0;
    for (CBicho* s : e.soldados)
        enActividad += static_cast<ComporAlemanScript*>(s->GetComportamiento())->GetModo() == 2 ? 1 : 0;
    estado.counters["en_actividad"] = double(enActividad);
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_SoldadosCompletos)->Unit(benchmark::kMicrosecond);

// Reference: the same soldiers' senses alone.
void BM_ReferenciaSentidos(benchmark::State& estado) {
    CEscena e;
    for (auto _ : estado) {
        e.Mueve();
        for (CBicho* s : e.soldados) {
            s->GetVista()->Update();
            static_cast<ComporAlemanScript*>(s->GetComportamiento())->GetSentidos()->Update();
        }
    }
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_ReferenciaSentidos)->Unit(benchmark::kMicrosecond);
} // namespace
