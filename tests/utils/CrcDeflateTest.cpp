#include "CorpusDeflate.h"
#include "RestauraFormaCrc.h"
#include "utils/Compresion/CrcDeflate.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace {

using FuncionCrc = uint32_t (*)(uint32_t, const void*, size_t);

// Lengths around each step size: every one up to 300, then a few around the larger steps.
std::vector<size_t> Largos() {
    std::vector<size_t> largos;
    for (size_t n = 0; n <= 300; n++)
        largos.push_back(n);
    for (size_t n : {511u, 512u, 1023u, 1024u, 4096u + 17, 65536u, 69990u})
        largos.push_back(n);
    return largos;
}

// Every form against zlib over lengths around each step size and alignment, both whole and continued
// from a split, so that the folded lanes, the sixteen-byte steps and the byte tails all meet.
TEST(CrcDeflate, EveryFormMatchesZlib) {
    const std::vector<uint8_t> datos = corpus::Aleatorio(70000, 31);
    struct {
        const char* nombre;
        FuncionCrc f;
    } formas[] = {{"bytes", crc_deflate::PorBytes},
                  {"tables", crc_deflate::PorTablas16},
                  {"chosen", ActualizaCrcDeflate},
                  {"folded", crc_deflate::HayCrcPlegado() ? crc_deflate::Plegado : nullptr},
                  {"folded wide", crc_deflate::HayCrcPlegadoAncho() ? crc_deflate::PlegadoAncho : nullptr}};
    const std::vector<size_t> largos = Largos();
    for (auto forma : formas) {
        if (!forma.f) continue; // a form this CPU lacks is never chosen
        SCOPED_TRACE(forma.nombre);
        for (size_t desfase : {0u, 1u, 7u}) {
            for (size_t n : largos) {
                const uint8_t* p = datos.data() + desfase;
                uint32_t zlib = uint32_t(crc32(0, p, uInt(n)));
                ASSERT_EQ(forma.f(0, p, n), zlib) << n << " bytes from " << desfase;
                size_t corte = n / 3;
                ASSERT_EQ(forma.f(forma.f(0, p, corte), p + corte, n - corte), zlib) << n << " split";
            }
        }
        EXPECT_EQ(forma.f(0, "123456789", 9), 0xCBF43926u);
        EXPECT_EQ(forma.f(0, nullptr, 0), 0u);
    }
}

// Every copying form, over the same lengths and with source and destination each misaligned: the
// CRC is zlib's, the copy is exact, and not a byte around the destination is touched.
TEST(CrcDeflate, EveryCopyingFormCopiesExactlyAndMatchesZlib) {
    using FuncionCopia = uint32_t (*)(uint32_t, void*, const void*, size_t);
    const std::vector<uint8_t> datos = corpus::Aleatorio(70000, 32);
    struct {
        const char* nombre;
        FuncionCopia f;
    } formas[] = {
        {"tables", crc_deflate::CopiaPorTablas16},
        {"chosen", CopiaConCrcDeflate},
        {"folded", crc_deflate::HayCrcPlegado() ? crc_deflate::CopiaPlegado : nullptr},
        {"folded wide", crc_deflate::HayCrcPlegadoAncho() ? crc_deflate::CopiaPlegadoAncho : nullptr}};
    const std::vector<size_t> largos = Largos();
    constexpr uint8_t kGuarda = 0xA5;
    std::vector<uint8_t> destino(70000 + 128);
    for (auto forma : formas) {
        if (!forma.f) continue;
        SCOPED_TRACE(forma.nombre);
        for (auto [desdeOrigen, desdeDestino] : {std::pair{0, 0}, {1, 0}, {0, 3}, {7, 33}}) {
            for (size_t n : largos) {
                const uint8_t* p = datos.data() + desdeOrigen;
                std::fill(destino.begin(), destino.end(), kGuarda);
                uint8_t* d = destino.data() + 64 + desdeDestino;
                const size_t corte = n / 3;
                const uint32_t crc = forma.f(forma.f(0, d, p, corte), d + corte, p + corte, n - corte);
                ASSERT_EQ(crc, uint32_t(crc32(0, p, uInt(n)))) << n << " bytes, split";
                ASSERT_EQ(memcmp(d, p, n), 0) << n << " bytes";
                ASSERT_TRUE(std::all_of(destino.begin(), destino.begin() + 64 + desdeDestino,
                                        [](uint8_t b) { return b == kGuarda; }));
                ASSERT_TRUE(std::all_of(destino.begin() + long(64 + desdeDestino + n), destino.end(),
                                        [](uint8_t b) { return b == kGuarda; }))
                    << n << " bytes";
            }
        }
    }
}

// The chosen form can be set to any the CPU has, and to none it lacks; both entry points follow it.
TEST(CrcDeflate, TheChosenFormIsAnyTheCpuHas) {
    using crc_deflate::Forma;
    const Forma elegida = crc_deflate::FormaEnUso();
    const std::vector<uint8_t> datos = corpus::Aleatorio(5000, 33);
    const uint32_t zlib = uint32_t(crc32(0, datos.data(), uInt(datos.size())));
    for (auto [forma, hay] : {std::pair{Forma::Tablas, true},
                              {Forma::Plegado, crc_deflate::HayCrcPlegado()},
                              {Forma::PlegadoAncho, crc_deflate::HayCrcPlegadoAncho()}}) {
        const Forma antes = crc_deflate::FormaEnUso();
        ASSERT_EQ(crc_deflate::Usa(forma), hay);
        EXPECT_EQ(crc_deflate::FormaEnUso(), hay ? forma : antes);
        std::vector<uint8_t> copia(datos.size());
        EXPECT_EQ(CopiaConCrcDeflate(0, copia.data(), datos.data(), datos.size()), zlib);
        EXPECT_EQ(ActualizaCrcDeflate(0, copia.data(), copia.size()), zlib);
    }
    EXPECT_TRUE(crc_deflate::Usa(elegida));
}

// A CRC carried over pieces of every size, in each form and with the form changed between pieces
// (the tables then take over a folded state): its value after every piece is zlib's over the data so
// far, each piece is copied exactly, and a short piece after a folded one touches nothing before or
// after its own destination, since the memory there is not the piece's.
TEST(CrcDeflate, ACrcCarriedOverPiecesMatchesZlibInEveryFormAndAcrossForms) {
    using crc_deflate::Forma;
    CRestauraFormaCrc restaura;
    const std::vector<uint8_t> datos = corpus::Aleatorio(40000, 34);
    // Lengths around the 16-byte block, the 64-byte step and the 256-byte wide step, each after a
    // fresh and after a folded state.
    const std::vector<size_t> piezas = {0, 1,   15,  16,  17, 3,    63, 64, 65,
                                        2, 255, 256, 257, 14, 4099, 5,  31, 1000};
    constexpr uint8_t kGuarda = 0x5A;
    // Which form each piece runs in: one form throughout, or a change at every piece.
    const std::vector<std::vector<Forma>> recorridos = {{Forma::Tablas},
                                                        {Forma::Plegado},
                                                        {Forma::PlegadoAncho},
                                                        {Forma::PlegadoAncho, Forma::Tablas, Forma::Plegado}};
    for (const auto& formas : recorridos) {
        if (!std::all_of(formas.begin(), formas.end(), [](Forma f) { return crc_deflate::Usa(f); })) continue;
        for (bool copia : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(formas[0]) << (formas.size() > 1 ? " changing" : "")
                                            << (copia ? " copying" : ""));
            CCrcDeflate crc;
            uint32_t zlib = 0;
            size_t hecho = 0;
            for (size_t i = 0; i < piezas.size(); i++) {
                ASSERT_TRUE(crc_deflate::Usa(formas[i % formas.size()]));
                const size_t n = piezas[i];
                const uint8_t* p = datos.data() + hecho;
                std::vector<uint8_t> destino(n + 64, kGuarda);
                if (copia) {
                    crc.Copia(destino.data() + 32, p, n);
                    ASSERT_EQ(memcmp(destino.data() + 32, p, n), 0) << "piece " << i;
                    ASSERT_TRUE(std::all_of(destino.begin(), destino.begin() + 32,
                                            [](uint8_t b) { return b == kGuarda; }));
                    ASSERT_TRUE(std::all_of(destino.end() - 32, destino.end(),
                                            [](uint8_t b) { return b == kGuarda; }))
                        << "piece " << i;
                } else {
                    crc.Actualiza(p, n);
                }
                zlib = uint32_t(crc32(zlib, p, uInt(n)));
                ASSERT_EQ(crc.Valor(), zlib) << "after piece " << i << " of " << n << " bytes";
                hecho += n;
            }
        }
    }
}

} // namespace
