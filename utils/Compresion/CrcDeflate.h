// CRC-32 of the compressed saves: the reflected form of gzip and zip (polynomial 0xEDB88320).
#pragma once

#include <cstddef>
#include <cstdint>

// Continues crc (0 for a fresh start) over n bytes; the CRC of no bytes is 0. Runs the fastest form
// this CPU has.
uint32_t ActualizaCrcDeflate(uint32_t crc, const void* datos, size_t n);

// The forms the CPU chooses between, each giving the same result, for the tests and benchmarks that
// compare them: one byte a step, sixteen bytes a step through tables, and carry-less multiply
// folding on 128-bit lanes (only where HayCrcPlegado says the CPU has it) or 512-bit lanes (only
// where HayCrcPlegadoAncho does).
namespace crc_deflate {
uint32_t PorBytes(uint32_t crc, const void* datos, size_t n);
uint32_t PorTablas16(uint32_t crc, const void* datos, size_t n);
bool HayCrcPlegado();
uint32_t Plegado(uint32_t crc, const void* datos, size_t n);
bool HayCrcPlegadoAncho();
uint32_t PlegadoAncho(uint32_t crc, const void* datos, size_t n);
} // namespace crc_deflate
