// CRC-32 of the compressed saves: the reflected form of gzip and zip (polynomial 0xEDB88320).
#pragma once

#include <cstddef>
#include <cstdint>

// Continues crc (0 for a fresh start) over n bytes; the CRC of no bytes is 0.
uint32_t ActualizaCrcDeflate(uint32_t crc, const void* datos, size_t n);
