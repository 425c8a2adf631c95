// CRC-32 and name ids.
#include "utils/CIdNombre.h"

#include <array>
#include <cstring>

namespace {

// Turns names into 32-bit ids through a table-driven CRC. The table is computed at compile time,
// Crc32 consumes one byte per lookup, and CIdNombre::Set keeps the result beside a validity flag.
constexpr uint32_t POLINOMIO_CRC = 0x04C11DB7;

constexpr std::array<uint32_t, 256> CreaTablaCrc() {
    std::array<uint32_t, 256> tabla{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i << 24;
        // Entry 1 shifts its bit to the top in seven steps, and the eighth leaves the polynomial
        // itself.
        for (int b = 0; b < 8; ++b)
            c = (c & 0x80000000u) ? (c << 1) ^ POLINOMIO_CRC : (c << 1);
        tabla[i] = c;
    }
    return tabla;
}

constexpr std::array<uint32_t, 256> g_tablaCrc = CreaTablaCrc();

} // namespace

uint32_t Crc32(const void* datos, size_t longitud, uint32_t* crc, bool continuar) {
    uint32_t c = (continuar && crc) ? *crc : 0;
    const uint8_t* p = static_cast<const uint8_t*>(datos);
    if (p)
        for (size_t i = 0; i < longitud; ++i)
            c = (c << 8) ^ g_tablaCrc[p[i] ^ (c >> 24)];
    if (crc) *crc = c;
    return c;
}

int CIdNombre::Set(const char* nombre) {
    if (!nombre) {
        Clear();
        return 1;
    }
    m_id = Crc32(nombre, std::strlen(nombre));
    // The flag tells a set name from a cleared one, since a CRC may also be 0.
    m_valido = true;
    return 0;
}
