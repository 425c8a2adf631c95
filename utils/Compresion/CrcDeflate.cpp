// CRC-32 of the compressed saves: sixteen bytes a step through sixteen tables, or carry-less
// multiply folding on the widest lanes the CPU has, chosen once when first used.
#include "utils/Compresion/CrcDeflate.h"

#include "utils/LittleEndian.h"

#include <array>

namespace {

constexpr int kTablas = 16;
using TablasCrc = std::array<std::array<uint32_t, 256>, kTablas>;

// Table k gives the CRC of a byte followed by k zero bytes.
constexpr TablasCrc ConstruyeTablas() {
    TablasCrc t{};
    for (uint32_t i = 0; i < 256; i++) {
        uint32_t c = i;
        for (int k = 0; k < 8; k++)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; i++)
        for (int k = 1; k < kTablas; k++)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr TablasCrc g_tablas = ConstruyeTablas();

using FuncionCrc = uint32_t (*)(uint32_t, const void*, size_t);

FuncionCrc EligeForma() {
    if (crc_deflate::HayCrcPlegadoAncho()) return crc_deflate::PlegadoAncho;
    return crc_deflate::HayCrcPlegado() ? crc_deflate::Plegado : crc_deflate::PorTablas16;
}

} // namespace

namespace crc_deflate {

uint32_t PorBytes(uint32_t crc, const void* datos, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(datos);
    uint32_t c = ~crc;
    while (n--)
        c = g_tablas[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
    return ~c;
}

uint32_t PorTablas16(uint32_t crc, const void* datos, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(datos);
    uint32_t c = ~crc;
    auto palabra = [](uint32_t w, int t) {
        return g_tablas[t + 3][w & 0xFF] ^ g_tablas[t + 2][(w >> 8) & 0xFF] ^ g_tablas[t + 1][(w >> 16) & 0xFF] ^
               g_tablas[t][w >> 24];
    };
    while (n >= 16) {
        c = palabra(c ^ le::Load32(p), 12) ^ palabra(le::Load32(p + 4), 8) ^ palabra(le::Load32(p + 8), 4) ^
            palabra(le::Load32(p + 12), 0);
        p += 16;
        n -= 16;
    }
    return PorBytes(~c, p, n);
}

} // namespace crc_deflate

uint32_t ActualizaCrcDeflate(uint32_t crc, const void* datos, size_t n) {
    static const FuncionCrc forma = EligeForma();
    return forma(crc, datos, n);
}
