// Entity ticks per second for 200 units with stand-in components, and class-registry lookups per
// second; each beside a plain reference in the same binary (a loop over plain records, a strcmp scan).
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Volumenes/VolumenesBasicos.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int NUM_BICHOS = 200;

std::vector<std::unique_ptr<CBicho>> CreaBichos() {
    InitTablasFactoria();
    CGestorParser parser;
    parser.Init();
    std::vector<std::unique_ptr<CBicho>> bichos;
    for (int i = 0; i < NUM_BICHOS; i++) {
        const std::string texto =
            "[ .TOKEN U" + std::to_string(i) +
            " .POS [ .ESC E .XYZ ( 1 2 3 ) ] .VOLCOLISION ( Cilindro [ .ALTURA 40 .RADIO 8 ] )"
            " .ZONASELECCION ( ) .MOTOR ( MotorObjeto [ ] ) .ANIMADOR ( AnimadorHumano [ ] )"
            " .COMPORTAMIENTO ( ComporGenerico [ ] ) .OIDO ( Oido ) .VISTA ( VistaTriangular [ ] ) ]";
        CFicheroEtiquetas* doc = parser.ParseTexto(texto.c_str(), nullptr);
        auto b = std::make_unique<CBicho>();
        b->Load(doc->GetRaiz(), nullptr);
        parser.Release(doc);
        bichos.push_back(std::move(b));
    }
    return bichos;
}

void BM_TickBichos(benchmark::State& estado) {
    auto bichos = CreaBichos();
    for (auto _ : estado)
        for (auto& b : bichos)
            b->Update();
    estado.SetItemsProcessed(int64_t(estado.iterations()) * NUM_BICHOS);
}
BENCHMARK(BM_TickBichos);

// Reference: the same count of plain records stepped by an indirect call each.
struct CRegistroPlano {
    float pos[3];
    int32_t edad;
    void (*paso)(CRegistroPlano*);
};
void BM_ReferenciaRegistrosPlanos(benchmark::State& estado) {
    std::vector<CRegistroPlano> r(NUM_BICHOS, CRegistroPlano{{0, 0, 0}, 0, [](CRegistroPlano* p) {
                                                                 p->edad += p->edad < 100;
                                                                 p->pos[2] += 0.0f;
                                                             }});
    for (auto _ : estado) {
        for (auto& x : r)
            x.paso(&x);
        benchmark::ClobberMemory();
    }
    estado.SetItemsProcessed(int64_t(estado.iterations()) * NUM_BICHOS);
}
BENCHMARK(BM_ReferenciaRegistrosPlanos);

void BM_CreateCompor(benchmark::State& estado) {
    InitTablasFactoria();
    // A name near the end of the largest table: the linear search's worst common case.
    for (auto _ : estado) {
        CComportamiento* c = CreateCompor("ComporCuerda");
        // Read only, as a value: the read-write form of this barrier has been seen to hand back a damaged
        // pointer in the sanitizer build, which the delete then frees.
        benchmark::DoNotOptimize(static_cast<const void*>(c));
        delete c;
    }
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_CreateCompor);

void BM_FindEntradaCompor(benchmark::State& estado) {
    InitTablasFactoria();
    for (auto _ : estado)
        benchmark::DoNotOptimize(FindEntradaCompor("ComporCuerda"));
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_FindEntradaCompor);

void BM_GetNombreCompor(benchmark::State& estado) {
    InitTablasFactoria();
    std::unique_ptr<CComportamiento> c(CreateCompor("ComporCuerda"));
    for (auto _ : estado)
        benchmark::DoNotOptimize(GetNombreCompor(c.get()));
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_GetNombreCompor);

// Reference: a plain strcmp scan over 85 names of the same shape.
void BM_ReferenciaStrcmp(benchmark::State& estado) {
    std::vector<std::string> nombres;
    for (uint32_t i = 0; i < GetNumCompor(); i++)
        nombres.push_back(GetNombreComporN(i) ? GetNombreComporN(i) : "");
    for (auto _ : estado) {
        const char* buscado = "ComporCuerda";
        benchmark::DoNotOptimize(buscado);
        int encontrado = -1;
        for (size_t i = 0; i < nombres.size(); i++)
            if (std::strcmp(nombres[i].c_str(), buscado) == 0) {
                encontrado = int(i);
                break;
            }
        benchmark::DoNotOptimize(encontrado);
    }
    estado.SetItemsProcessed(int64_t(estado.iterations()));
}
BENCHMARK(BM_ReferenciaStrcmp);
} // namespace
