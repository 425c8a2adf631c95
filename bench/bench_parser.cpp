// Tag-tree parse throughput in MB/s on generated mission-like documents parsed from memory, beside a
// JSON DOM parser reading the same content written as JSON (the reference), and at 100, 5,000 and
// 20,000 units in one section so that a cost growing faster than the text shows. Each timed loop
// starts after one untimed parse; the first parse of a fresh process, the one a game pays since it
// reads each file once, is timed on its own in a child process, with the memory the document keeps
// per byte of text (bytes_por_byte).
#include "utils/Etiquetas/CGestorParser.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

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

size_t MemoriaEnUso() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

struct Medida {
    double segundos;
    double bytes;
    double fallos; // page faults the parse took
};

double FallosPagina() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_minflt + uso.ru_majflt);
}

// The first parse of a fresh process: this program started again with the parse to make in the
// environment; its child answers through a pipe before the benchmark library starts.
constexpr const char* kVariablePrimer = "BENCH_PARSER_PRIMER";

Medida EnProcesoNuevo(const char* tipo, int unidades) {
    int tubo[2];
    if (pipe(tubo) != 0) return {-1, 0, 0};
    std::string orden = std::string(kVariablePrimer) + "=" + tipo + " " + std::to_string(unidades) + " " +
                        std::to_string(tubo[1]);
    std::vector<char*> entorno;
    for (char** e = environ; *e; ++e)
        entorno.push_back(*e);
    entorno.push_back(orden.data());
    entorno.push_back(nullptr);
    char programa[] = "/proc/self/exe";
    char* argumentos[] = {programa, nullptr};
    pid_t hijo;
    int r = posix_spawn(&hijo, programa, nullptr, nullptr, argumentos, entorno.data());
    close(tubo[1]);
    Medida m{-1, 0, 0};
    if (r != 0 || read(tubo[0], &m, sizeof(m)) != sizeof(m)) m = {-1, 0, 0};
    close(tubo[0]);
    if (r == 0) waitpid(hijo, nullptr, 0);
    return m;
}

template <class F> Medida Mide(F parsea) {
    size_t antes = MemoriaEnUso();
    double fallos = FallosPagina();
    auto t0 = std::chrono::steady_clock::now();
    auto documento = parsea();
    auto t1 = std::chrono::steady_clock::now();
    fallos = FallosPagina() - fallos;
    double bytes = double(MemoriaEnUso() - antes);
    benchmark::DoNotOptimize(documento);
    return {std::chrono::duration<double>(t1 - t0).count(), bytes, fallos}; // the document is left alive
}

Medida PrimerParse(const std::string& tipo, int unidades);

// Runs in the child before main: one parse, measured, sent to the parent.
const bool g_bHijoPrimer = [] {
    const char* orden = getenv(kVariablePrimer);
    if (!orden) return false;
    char tipo[16] = {};
    int unidades = 0, fd = -1;
    if (sscanf(orden, "%15s %d %d", tipo, &unidades, &fd) != 3) _exit(2);
    Medida m = PrimerParse(tipo, unidades);
    _exit(write(fd, &m, sizeof(m)) == sizeof(m) ? 0 : 1);
}();

void BM_PrimerParse(benchmark::State& estado, const char* tipo, size_t bytesTexto) {
    Medida m{};
    for (auto _ : estado) {
        m = EnProcesoNuevo(tipo, int(estado.range(0)));
        if (m.segundos < 0) estado.SkipWithError("child");
        estado.SetIterationTime(m.segundos);
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * int64_t(bytesTexto));
    estado.counters["bytes_por_byte"] = m.bytes / double(bytesTexto);
    estado.counters["fallos_pagina"] = m.fallos;
}

void BM_PrimerParseTexto(benchmark::State& estado) {
    BM_PrimerParse(estado, "texto", Documento(int(estado.range(0))).size());
}
BENCHMARK(BM_PrimerParseTexto)->Arg(20000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// One parse of each kind is a call of its own, so that an instruction counter (callgrind's
// --toggle-collect) can take it apart from the set-up around it.
[[gnu::noinline]] bool UnParseTexto(CGestorParser& parser, const std::string& texto) {
    CFicheroEtiquetas* doc = parser.ParseTexto(texto.c_str(), nullptr);
    benchmark::DoNotOptimize(static_cast<const void*>(doc));
    parser.Release(doc);
    return doc != nullptr;
}

void BM_ParseTexto(benchmark::State& estado) {
    CGestorParser parser;
    parser.Init();
    std::string texto = Documento(int(estado.range(0)));
    parser.Release(parser.ParseTexto(texto.c_str(), nullptr));
    for (auto _ : estado)
        if (!UnParseTexto(parser, texto)) estado.SkipWithError("parse");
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
    for (const std::string& t : textos)
        parser.Release(parser.ParseTexto(t.c_str(), nullptr));
    for (auto _ : estado) {
        for (const std::string& t : textos) {
            CFicheroEtiquetas* doc = parser.ParseTexto(t.c_str(), nullptr);
            // Read only, as a value: the read-write form of this barrier has been seen to hand back a
            // damaged pointer in the sanitizer build, which the release then frees.
            benchmark::DoNotOptimize(static_cast<const void*>(doc));
            parser.Release(doc);
        }
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_ParseTextoPequenos)->Unit(benchmark::kMicrosecond);

#ifdef BENCH_CON_JSON
void BM_PrimerParseJson(benchmark::State& estado) {
    BM_PrimerParse(estado, "json", DocumentoJson(int(estado.range(0))).size());
}
BENCHMARK(BM_PrimerParseJson)->Arg(20000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

[[gnu::noinline]] bool UnParseJson(const std::string& texto) {
    rapidjson::Document doc;
    doc.Parse(texto.c_str());
    benchmark::DoNotOptimize(doc.MemberCount());
    return !doc.HasParseError();
}

void BM_ParseJson(benchmark::State& estado) {
    std::string texto = DocumentoJson(int(estado.range(0)));
    {
        rapidjson::Document doc;
        doc.Parse(texto.c_str());
    }
    for (auto _ : estado)
        if (!UnParseJson(texto)) estado.SkipWithError("json");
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
    for (const std::string& t : textos) {
        rapidjson::Document doc;
        doc.Parse(t.c_str());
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

Medida PrimerParse(const std::string& tipo, int unidades) {
    if (tipo == "texto") {
        std::string texto = Documento(unidades);
        return Mide([&] {
            static CGestorParser parser;
            parser.Init();
            CFicheroEtiquetas* doc = parser.ParseTexto(texto.c_str(), nullptr);
            if (!doc) abort();
            return doc;
        });
    }
#ifdef BENCH_CON_JSON
    std::string texto = DocumentoJson(unidades);
    return Mide([&] {
        auto* doc = new rapidjson::Document;
        doc->Parse(texto.c_str());
        if (doc->HasParseError()) abort();
        return doc;
    });
#else
    return {-1, 0, 0};
#endif
}

} // namespace
