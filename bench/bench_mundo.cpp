// World ticks per second for the demo world scaled to 200 units with stand-in components, beside
// its reference: the same 200 units stepped directly in a plain array (what the tick adds is the
// world's fixed order, its managers and the registry's end-of-tick pass).
#include "EntornoBenchMundo.h"

#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int NUM_BICHOS = 200;

std::string Unidad(int i) {
    const int x = 20 + (i * 37) % 760, y = 20 + (i * 53) % 460;
    return "[ .TOKEN U" + std::to_string(i) + (i % 2 ? " .BANDO ALIADO" : " .BANDO ALEMAN") +
           " .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " + std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .ALTURA 40 .RADIO 8 ] ) .MOTOR ( MotorObjeto [ ] )"
           " .ANIMADOR ( AnimadorHumano [ ] ) .COMPORTAMIENTO ( ComporGenerico [ ] ) .OIDO ( Oido )"
           " .VISTA ( VistaTriangular [ ] ) .LISTAS ( VISI EJEC CHOC SELE ) ]";
}

CEntornoBench& Entorno() {
    static CEntornoBench entorno;
    return entorno;
}

std::unique_ptr<CMundo> CreaMundo() {
    CEntornoBench& e = Entorno();
    std::string mision = "[ .INTENDENCIA [ ] .BICHOS ( ";
    for (int i = 0; i < NUM_BICHOS; ++i)
        mision += Unidad(i) + " ";
    mision += ") ]";
    const CNodoEtiqueta* base =
        e.Mundo(R"([ .ESCENARIOS ( [ .NOMBRE "EXTERIOR" .TIPO "2D" .SECTORES "EXTERIOR.SEC" ] ) ])");
    auto mundo = std::make_unique<CMundo>();
    if (mundo->LoadMundo(e.Mundo(mision), base, "DATA\\MISIONES\\DEMO\\") != 0) abort();
    return mundo;
}

void BM_TickMundo(benchmark::State& estado) {
    auto mundo = CreaMundo();
    SetMundo(mundo.get());
    for (auto _ : estado)
        mundo->Update();
    estado.SetItemsProcessed(int64_t(estado.iterations()));
    estado.counters["bichos"] = double(mundo->GetLista(CMundo::CAT_EJEC).GetElementos().GetNumElementos());
    SetMundo(nullptr);
}
BENCHMARK(BM_TickMundo)->Unit(benchmark::kMicrosecond);

// Reference: the same 200 loaded units stepped directly from a plain array, no world around them.
void BM_ReferenciaBichosSueltos(benchmark::State& estado) {
    auto mundo = CreaMundo();
    std::vector<CBicho*> bichos;
    CLista<CBicho*>& lista = mundo->GetLista(CMundo::CAT_EJEC).GetElementos();
    for (CNodoListaBase* n = lista.GetPrimerNodo(); n != lista.GetCabeza(); n = n->m_sig)
        bichos.push_back(static_cast<CNodoLista<CBicho*>*>(n)->m_item);
    for (auto _ : estado)
        for (CBicho* b : bichos)
            b->Update();
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_ReferenciaBichosSueltos)->Unit(benchmark::kMicrosecond);
} // namespace
