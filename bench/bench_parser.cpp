// Tag-tree parse throughput in MB/s on generated mission-like documents parsed from memory, beside a
// JSON DOM parser reading the same content written as JSON (the reference), and at 100, 5,000 and
// 20,000 units in one section so that a cost growing faster than the text shows.
#include "utils/Etiquetas/CGestorParser.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#if __has_include(<rapidjson/document.h>)
#include <rapidjson/document.h>
#define BENCH_CON_JSON 1
#endif

namespace {

std::string Unidad(int i) {
    std::string n = std::to_string(i);
    return "  .UNIDAD" + n + "\n  [\n    .NOMBRE \"Soldado " + n + "\"\n    .POS ( " + n + ".5 -" + n +
           ".25 12.0 )\n    .VIDA 100 /* por defecto */\n    .RUTA ( ( 0 0 ) ( 1 0 ) ( 1 1 ) ( 0 1 ) )\n"
           "    .COMPOR [ .TIPO ComporPatrullero .VELOCIDAD 1.75 .ALERTA 0 ]\n  ]\n";
}

std::string UnidadJson(int i) {
    std::string n = std::to_string(i);
    return "  \"UNIDAD" + n + "\":\n  {\n    \"NOMBRE\": \"Soldado " + n + "\",\n    \"POS\": [ " + n +
           ".5, -" + n +
           ".25, 12.0 ],\n    \"VIDA\": 100,\n    \"RUTA\": [ [ 0, 0 ], [ 1, 0 ], [ 1, 1 ], [ 0, 1 ] ],\n"
           "    \"COMPOR\": { \"TIPO\": \"ComporPatrullero\", \"VELOCIDAD\": 1.75, \"ALERTA\": 0 }\n  }";
}

std::string Documento(int unidades, int primera = 0) {
    std::string t = "# generado\n[\n";
    for (int i = primera; i < primera + unidades; ++i)
        t += Unidad(i);
    return t + "]\n";
}

std::string DocumentoJson(int unidades, int primera = 0) {
    std::string t = "{\n";
    for (int i = primera; i < primera + unidades; ++i)
        t += (i > primera ? ",\n" : "") + UnidadJson(i);
    return t + "\n}\n";
}

// Small documents as the game reads most of its data: one unit each, many in a row.
constexpr int kPequenos = 200;

void BM_ParseTexto(benchmark::State& estado) {
    CGestorParser parser;
    parser.Init();
    std::string texto = Documento(int(estado.range(0)));
    for (auto _ : estado) {
        CFicheroEtiquetas* doc = parser.ParseTexto(texto.c_str(), nullptr);
        if (!doc) estado.SkipWithError("parse");
        benchmark::DoNotOptimize(doc);
        parser.Release(doc);
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * int64_t(texto.size()));
}
BENCHMARK(BM_ParseTexto)->Arg(100)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_ParseTextoPequenos(benchmark::State& estado) {
    CGestorParser parser;
    parser.Init();
    std::vector<std::string> textos;
    size_t bytes = 0;
    for (int i = 0; i < kPequenos; ++i) {
        textos.push_back(Documento(1, i));
        bytes += textos.back().size();
    }
    for (auto _ : estado) {
        for (const std::string& t : textos) {
            CFicheroEtiquetas* doc = parser.ParseTexto(t.c_str(), nullptr);
            benchmark::DoNotOptimize(doc);
            parser.Release(doc);
        }
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_ParseTextoPequenos)->Unit(benchmark::kMicrosecond);

#ifdef BENCH_CON_JSON
void BM_ParseJson(benchmark::State& estado) {
    std::string texto = DocumentoJson(int(estado.range(0)));
    for (auto _ : estado) {
        rapidjson::Document doc;
        doc.Parse(texto.c_str());
        if (doc.HasParseError()) estado.SkipWithError("json");
        benchmark::DoNotOptimize(doc.MemberCount());
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * int64_t(texto.size()));
}
BENCHMARK(BM_ParseJson)->Arg(100)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_ParseJsonPequenos(benchmark::State& estado) {
    std::vector<std::string> textos;
    size_t bytes = 0;
    for (int i = 0; i < kPequenos; ++i) {
        textos.push_back(DocumentoJson(1, i));
        bytes += textos.back().size();
    }
    for (auto _ : estado) {
        for (const std::string& t : textos) {
            rapidjson::Document doc;
            doc.Parse(t.c_str());
            benchmark::DoNotOptimize(doc.MemberCount());
        }
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_ParseJsonPequenos)->Unit(benchmark::kMicrosecond);
#endif

} // namespace
