// Tag-tree parse throughput in MB/s: a generated mission-like document parsed from memory.
#include "utils/Etiquetas/CGestorParser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Documento(int unidades) {
    std::string t = "# generado\n[\n";
    for (int i = 0; i < unidades; ++i) {
        std::string n = std::to_string(i);
        t += "  .UNIDAD" + n + "\n  [\n    .NOMBRE \"Soldado " + n + "\"\n    .POS ( " + n + ".5 -" + n +
             ".25 12.0 )\n    .VIDA 100 /* por defecto */\n    .RUTA ( ( 0 0 ) ( 1 0 ) ( 1 1 ) ( 0 1 ) )\n"
             "    .COMPOR [ .TIPO ComporPatrullero .VELOCIDAD 1.75 .ALERTA 0 ]\n  ]\n";
    }
    return t + "]\n";
}

void BM_ParseTexto(benchmark::State& estado) {
    CGestorParser parser;
    parser.Init();
    std::string texto = Documento(int(estado.range(0)));
    for (auto _ : estado) {
        CFicheroEtiquetas* doc = parser.ParseTexto(texto.c_str(), nullptr);
        benchmark::DoNotOptimize(doc);
        parser.Release(doc);
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * int64_t(texto.size()));
}
BENCHMARK(BM_ParseTexto)->Arg(100)->Arg(5000);

} // namespace
