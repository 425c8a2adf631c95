#include "CorpusDeflate.h"
#include "utils/Compresion/CrcDeflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using FuncionCrc = uint32_t (*)(uint32_t, const void*, size_t);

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
    std::vector<size_t> largos;
    for (size_t n = 0; n <= 300; n++)
        largos.push_back(n);
    for (size_t n : {511u, 512u, 1023u, 1024u, 4096u + 17, 65536u, 69990u})
        largos.push_back(n);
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

} // namespace
