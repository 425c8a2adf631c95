// Our DEFLATE compressor and decompressor against zlib at level 6 on the same inputs: time, and
// the compressed size as counters (tamano, and for ours its ratio to zlib's as vs_zlib). The CRC-32
// of the saves in each of its forms beside zlib's crc32, and the copy with the CRC in one pass beside
// a plain copy.
#include "tests/utils/CorpusDeflate.h"
#include "tests/utils/FicheroMemoria.h"
#include "utils/Compresion/CCompresorDeflate.h"
#include "utils/Compresion/CDescompresorDeflate.h"
#include "utils/Compresion/CrcDeflate.h"
#include "utils/LittleEndian.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;

// Runs of every short period from 2 to 7 in turn, each 64 KB, so that matches of every short distance
// are decoded.
Bytes Periodos(size_t n) {
    static const char* kPatrones[] = {"ab", "abc", "abcd", "abcde", "abcdef", "abcdefg"};
    Bytes v;
    v.reserve(n);
    for (int i = 0; v.size() < n; i++) {
        Bytes tramo = corpus::Repetido(65536, kPatrones[i % 6]);
        v.insert(v.end(), tramo.begin(), tramo.end());
    }
    v.resize(n);
    return v;
}

const Bytes& Entrada(int64_t i) {
    static const Bytes entradas[] = {
        corpus::Partida(4 << 20), corpus::Aleatorio(1 << 20), corpus::Repetido(4 << 20, "abcabd"),
        Bytes(4 << 20, 0),        Periodos(4 << 20),          corpus::Partida(4096)};
    return entradas[i];
}
// The last is a short stream, where what each stream costs to start (its state, its tables) shows.
const char* kNombres[] = {"save-like 4MB", "incompressible 1MB", "pattern 4MB",
                          "zeros 4MB",     "periods 2-7 4MB",    "save-like 4KB"};

Bytes ComprimeNuestro(const Bytes& d) {
    CFicheroMemoria f;
    CCompresorDeflate c;
    c.Open(&f);
    c.Write(d.data(), int32_t(d.size()));
    c.Close();
    return f.m_datos;
}

Bytes ComprimeZlib(const Bytes& d) {
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    Bytes s(deflateBound(&z, uLong(d.size())));
    z.next_in = const_cast<uint8_t*>(d.data());
    z.avail_in = uInt(d.size());
    z.next_out = s.data();
    z.avail_out = uInt(s.size());
    deflate(&z, Z_FINISH);
    s.resize(z.total_out);
    deflateEnd(&z);
    return s;
}

void BM_ComprimeNuestro(benchmark::State& st) {
    const Bytes& d = Entrada(st.range(0));
    size_t tam = 0;
    for (auto _ : st)
        tam = ComprimeNuestro(d).size() - 4;
    st.SetLabel(kNombres[st.range(0)]);
    st.SetBytesProcessed(int64_t(st.iterations() * d.size()));
    st.counters["tamano"] = double(tam);
    st.counters["vs_zlib"] = double(tam) / double(ComprimeZlib(d).size());
}

void BM_ComprimeZlib(benchmark::State& st) {
    const Bytes& d = Entrada(st.range(0));
    size_t tam = 0;
    for (auto _ : st)
        tam = ComprimeZlib(d).size();
    st.SetLabel(kNombres[st.range(0)]);
    st.SetBytesProcessed(int64_t(st.iterations() * d.size()));
    st.counters["tamano"] = double(tam);
}

// The whole output in one read, or (with a second argument) in reads of that many bytes, as a
// reader of a save's items does.
void BM_DescomprimeNuestro(benchmark::State& st) {
    const Bytes& d = Entrada(st.range(0));
    const Bytes comprimido = ComprimeNuestro(d);
    const size_t trozo = st.range(1) ? size_t(st.range(1)) : d.size();
    Bytes salida(d.size());
    CFicheroMemoria f(comprimido); // made once: copying the input is no part of decompressing it
    for (auto _ : st) {
        f.Seek(0, SEEK_DESDE_INICIO);
        CDescompresorDeflate dd;
        dd.Open(&f);
        for (size_t hecho = 0; hecho < d.size(); hecho += trozo) {
            const int32_t k = int32_t(std::min(trozo, d.size() - hecho));
            if (dd.Read(salida.data() + hecho, k) != k) st.SkipWithError("read");
        }
        benchmark::DoNotOptimize(salida.data());
    }
    st.SetLabel(kNombres[st.range(0)]);
    st.SetBytesProcessed(int64_t(st.iterations() * d.size()));
}

// zlib's raw inflate of one of our streams (past its CRC word) into salida, in one call or in calls
// of trozo bytes of output.
void InflaZlib(const Bytes& comprimido, Bytes& salida, benchmark::State& st, size_t trozo = 0) {
    z_stream z{};
    inflateInit2(&z, -15);
    z.next_in = const_cast<uint8_t*>(comprimido.data()) + 4;
    z.avail_in = uInt(comprimido.size() - 4);
    z.next_out = salida.data();
    int r = Z_OK;
    if (!trozo) {
        z.avail_out = uInt(salida.size());
        r = inflate(&z, Z_FINISH);
    }
    while (r == Z_OK) {
        z.avail_out = uInt(std::min(trozo, salida.size() - z.total_out));
        r = inflate(&z, Z_NO_FLUSH);
    }
    if (r != Z_STREAM_END) st.SkipWithError("inflate");
    inflateEnd(&z);
}

// zlib's raw inflate of the very stream ours reads, its output taken as ours is.
void BM_DescomprimeZlib(benchmark::State& st) {
    const Bytes& d = Entrada(st.range(0));
    const Bytes comprimido = ComprimeNuestro(d);
    Bytes salida(d.size());
    for (auto _ : st) {
        InflaZlib(comprimido, salida, st, size_t(st.range(1)));
        benchmark::DoNotOptimize(salida.data());
    }
    st.SetLabel(kNombres[st.range(0)]);
    st.SetBytesProcessed(int64_t(st.iterations() * d.size()));
}

// zlib doing what ours does: the same raw inflate, then zlib's crc32 over the output, as a reader that
// checks the stream's CRC must. Ours always checks it (the saved form carries it), so this is the like
// for like reference; BM_DescomprimeZlib is the floor of a reader that checks nothing.
void BM_DescomprimeZlibConCrc(benchmark::State& st) {
    const Bytes& d = Entrada(st.range(0));
    const Bytes comprimido = ComprimeNuestro(d);
    Bytes salida(d.size());
    for (auto _ : st) {
        InflaZlib(comprimido, salida, st);
        const uint32_t crc = uint32_t(crc32(0, salida.data(), uInt(salida.size())));
        if (crc != le::Load32(comprimido.data())) st.SkipWithError("crc");
        benchmark::DoNotOptimize(salida.data());
    }
    st.SetLabel(kNombres[st.range(0)]);
    st.SetBytesProcessed(int64_t(st.iterations() * d.size()));
}

// memcpy of the output's size: what any reader of stored data pays at least. In one call, or (with
// a second argument) in calls of that many bytes, as zlib copies each stored block: the C library
// copies a piece under the L2 cache's size with string moves, which write whole destination lines
// without reading them first, and a larger one with vector stores, which read each line before
// writing it. A copy that folds a CRC from its registers has only the second kind.
void BM_CopiaSalida(benchmark::State& st) {
    const Bytes& d = Entrada(st.range(0));
    const size_t trozo = st.range(1) ? size_t(st.range(1)) : d.size();
    Bytes salida(d.size());
    for (auto _ : st) {
        for (size_t hecho = 0; hecho < d.size(); hecho += trozo)
            memcpy(salida.data() + hecho, d.data() + hecho, std::min(trozo, d.size() - hecho));
        benchmark::DoNotOptimize(salida.data());
    }
    st.SetLabel(kNombres[st.range(0)]);
    st.SetBytesProcessed(int64_t(st.iterations() * d.size()));
}

// Copying 1 MB and its CRC-32 in one pass, as stored data is read: the form the CPU chose and each
// folded form alone, beside BM_CopiaSalida (a plain copy of the same size).
template <int kForma> void BM_CopiaConCrc(benchmark::State& st) {
    static const char* kFormas[] = {"copy+crc chosen", "copy+crc folded", "copy+crc folded wide"};
    const Bytes& d = Entrada(1);
    if ((kForma == 1 && !crc_deflate::HayCrcPlegado()) ||
        (kForma == 2 && !crc_deflate::HayCrcPlegadoAncho())) {
        st.SkipWithError("no carry-less multiply on this CPU");
        return;
    }
    Bytes salida(d.size());
    uint32_t c = 0;
    for (auto _ : st) {
        switch (kForma) {
        case 0:
            c = CopiaConCrcDeflate(0, salida.data(), d.data(), d.size());
            break;
        case 1:
            c = crc_deflate::CopiaPlegado(0, salida.data(), d.data(), d.size());
            break;
        default:
            c = crc_deflate::CopiaPlegadoAncho(0, salida.data(), d.data(), d.size());
        }
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(salida.data());
    }
    st.SetLabel(kFormas[kForma]);
    st.SetBytesProcessed(int64_t(st.iterations() * d.size()));
}

// CRC-32 over 1 MB (cache-resident, as the decompressor's windows are): the form the CPU chose, each
// form alone, and zlib's crc32.
template <int kForma> void BM_Crc(benchmark::State& st) {
    static const char* kFormas[] = {"chosen", "16 tables", "folded", "folded wide", "zlib"};
    const Bytes& d = Entrada(1);
    if ((kForma == 2 && !crc_deflate::HayCrcPlegado()) ||
        (kForma == 3 && !crc_deflate::HayCrcPlegadoAncho())) {
        st.SkipWithError("no carry-less multiply on this CPU");
        return;
    }
    uint32_t c = 0;
    for (auto _ : st) {
        switch (kForma) {
        case 0:
            c = ActualizaCrcDeflate(0, d.data(), d.size());
            break;
        case 1:
            c = crc_deflate::PorTablas16(0, d.data(), d.size());
            break;
        case 2:
            c = crc_deflate::Plegado(0, d.data(), d.size());
            break;
        case 3:
            c = crc_deflate::PlegadoAncho(0, d.data(), d.size());
            break;
        default:
            c = uint32_t(crc32(0, d.data(), uInt(d.size())));
        }
        benchmark::DoNotOptimize(c);
    }
    st.SetLabel(kFormas[kForma]);
    st.SetBytesProcessed(int64_t(st.iterations() * d.size()));
}

} // namespace

BENCHMARK(BM_ComprimeNuestro)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComprimeZlib)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
// Each input whole, then the save-like and incompressible ones in 4 KB reads; in microseconds, since
// the incompressible megabyte takes a few tens of them.
void EntradasYTrozos(benchmark::internal::Benchmark* b) {
    for (int i = 0; i <= 5; i++)
        b->Args({i, 0});
    b->Args({0, 4096})->Args({1, 4096});
}
BENCHMARK(BM_DescomprimeNuestro)->Apply(EntradasYTrozos)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DescomprimeZlib)->Apply(EntradasYTrozos)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DescomprimeZlibConCrc)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopiaSalida)->Args({1, 0})->Args({1, 32768})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopiaConCrc<0>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopiaConCrc<1>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopiaConCrc<2>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crc<0>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crc<1>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crc<2>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crc<3>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crc<4>)->Unit(benchmark::kMicrosecond);
