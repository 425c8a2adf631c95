// One turn's batch of a network game: 8 players' order messages of 20 orders each (a unit's name, a
// verb, a point with its sector), packed and unpacked (goal: under 50 us); beside it zlib's compress
// of the same unpacked bytes at its default level, the reference.
#include "Red/CEmpaquetador.h"

#include "utils/LittleEndian.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>

namespace {

// Packs a fixed batch of messages into one, unpacks it again and times the round trip, with zlib
// alone on equivalent bytes for comparison. Turno gives both benchmarks the same input: in each
// message, 20 records of a zero-ended name and 27 bytes, 740 bytes in all. Names recur every six
// orders while the points vary with order and player, so the data is partly repetitive. The
// messages must outlive the pointers handed to the packer.
std::vector<CMensajeRed> Turno() {
    std::vector<CMensajeRed> v(8);
    for (int32_t p = 0; p < 8; ++p) {
        std::vector<uint8_t> ordenes;
        for (int32_t k = 0; k < 20; ++k) {
            char nombre[16];
            std::snprintf(nombre, sizeof(nombre), "SOLDADO_%d", k % 6 + 1);
            ordenes.insert(ordenes.end(), nombre, nombre + std::strlen(nombre) + 1);
            uint8_t o[27] = {};
            le::Store16(o, 21);
            o[2] = uint8_t(k & 1);
            le::Store32(o + 3, uint32_t(p));
            le::StoreF32(o + 7, 100.0f + float(k * 13 + p));
            le::StoreF32(o + 11, 250.5f - float(k * 7));
            le::StoreF32(o + 15, 0.0f);
            le::Store32(o + 19, uint32_t(k % 40));
            le::Store32(o + 23, 0);
            ordenes.insert(ordenes.end(), o, o + sizeof(o));
        }
        v[size_t(p)].SetTipo(CMensajeRed::ORDENES_USUARIO, 0, 0, uint32_t(ordenes.size()));
        v[size_t(p)].SetTurno(1234);
        v[size_t(p)].SetI32(5, 0x10 + p);
        v[size_t(p)].SetI32(9, 20);
        v[size_t(p)].SetU8(13, 1);
        v[size_t(p)].SetBloque(14, ordenes.data(), uint32_t(ordenes.size()));
    }
    return v;
}

void BM_EmpaquetaYDesempaquetaTurno(benchmark::State& state) {
    const std::vector<CMensajeRed> v = Turno();
    std::vector<const CMensajeRed*> p;
    for (const CMensajeRed& m : v)
        p.push_back(&m);
    CEmpaquetador e;
    std::vector<std::unique_ptr<CMensajeRed>> salida;
    for (auto _ : state) {
        CMensajeRed lote;
        // Anything but 8 means that part of the turn stayed out of the batch, so the time would
        // not be for the whole turn.
        if (e.Empaqueta(p, CEmpaquetador::AREA_SERVIDOR, &lote) != 8) state.SkipWithError("no cabe");
        salida.clear();
        if (e.Desempaqueta(lote, &salida) != 0) state.SkipWithError("no se desempaqueta");
        benchmark::DoNotOptimize(salida.data());
    }
    // Packed once more after the loop, because the timed batch is local to each pass and the
    // counters need its sizes.
    CMensajeRed lote;
    e.Empaqueta(p, CEmpaquetador::AREA_SERVIDOR, &lote);
    state.counters["plano"] = double(lote.GetI32(9));
    state.counters["comprimido"] = double(lote.GetTam());
}
BENCHMARK(BM_EmpaquetaYDesempaquetaTurno);

void BM_ReferenciaCompressZlib(benchmark::State& state) {
    const std::vector<CMensajeRed> v = Turno();
    std::vector<uint8_t> plano;
    for (const CMensajeRed& m : v) {
        // Each message goes in behind its 16-bit length, and two zero bytes close the list.
        uint8_t l[2];
        le::Store16(l, uint16_t(m.GetTam()));
        plano.insert(plano.end(), l, l + 2);
        plano.insert(plano.end(), m.GetImagen().begin(), m.GetImagen().end());
    }
    plano.push_back(0);
    plano.push_back(0);
    // compressBound gives the worst-case size, so the output always fits.
    std::vector<uint8_t> z(compressBound(uLong(plano.size())));
    for (auto _ : state) {
        // On entry n is the room available and on return the compressed size, so it must be set
        // again in each pass.
        uLongf n = uLongf(z.size());
        compress(z.data(), &n, plano.data(), uLong(plano.size()));
        benchmark::DoNotOptimize(z.data());
    }
}
BENCHMARK(BM_ReferenciaCompressZlib);

} // namespace
