// CRC-32 of the compressed saves, table-driven, processing eight bytes per step.
#include "utils/Compresion/CrcDeflate.h"

#include "utils/LittleEndian.h"

#include <array>

namespace {

using TablasCrc = std::array<std::array<uint32_t, 256>, 8>;

constexpr TablasCrc ConstruyeTablas() {
    TablasCrc t{};
    for (uint32_t i = 0; i < 256; i++) {
        uint32_t c = i;
        for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; i++)
        for (int k = 1; k < 8; k++) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr TablasCrc g_tablas = ConstruyeTablas();

} // namespace

uint32_t ActualizaCrcDeflate(uint32_t crc, const void* datos, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(datos);
    uint32_t c = ~crc;
    while (n >= 8) {
        uint32_t a = c ^ le::Load32(p);
        c = g_tablas[7][a & 0xFF] ^ g_tablas[6][(a >> 8) & 0xFF] ^ g_tablas[5][(a >> 16) & 0xFF] ^
            g_tablas[4][a >> 24] ^ g_tablas[3][p[4]] ^ g_tablas[2][p[5]] ^ g_tablas[1][p[6]] ^
            g_tablas[0][p[7]];
        p += 8;
        n -= 8;
    }
    while (n--) c = g_tablas[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
    return ~c;
}
