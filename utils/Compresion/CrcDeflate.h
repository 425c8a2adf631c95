// CRC-32 of the compressed saves: the reflected form of gzip and zip (polynomial 0xEDB88320).
#pragma once

#include <cstddef>
#include <cstdint>

// Continues crc (0 for a fresh start) over n bytes; the CRC of no bytes is 0. Runs the fastest form
// this CPU has.
uint32_t ActualizaCrcDeflate(uint32_t crc, const void* datos, size_t n);
// Copies n bytes from origen to destino (which do not overlap) and continues crc over them, in one
// pass: each block is loaded once, stored and folded from the same registers, so that stored data
// costs what a copy costs.
uint32_t CopiaConCrcDeflate(uint32_t crc, void* destino, const void* origen, size_t n);

// The forms the CPU chooses between, each giving the same result, for the tests and benchmarks that
// compare them: one byte a step, sixteen bytes a step through tables, and carry-less multiply
// folding on 128-bit lanes (only where HayCrcPlegado says the CPU has it) or 512-bit lanes (only
// where HayCrcPlegadoAncho does). Each has its copying twin.
namespace crc_deflate {
uint32_t PorBytes(uint32_t crc, const void* datos, size_t n);
uint32_t PorTablas16(uint32_t crc, const void* datos, size_t n);
bool HayCrcPlegado();
uint32_t Plegado(uint32_t crc, const void* datos, size_t n);
bool HayCrcPlegadoAncho();
uint32_t PlegadoAncho(uint32_t crc, const void* datos, size_t n);

uint32_t CopiaPorTablas16(uint32_t crc, void* destino, const void* origen, size_t n);
uint32_t CopiaPlegado(uint32_t crc, void* destino, const void* origen, size_t n);
uint32_t CopiaPlegadoAncho(uint32_t crc, void* destino, const void* origen, size_t n);

// Which form ActualizaCrcDeflate and CopiaConCrcDeflate run: the widest the CPU has unless a test
// or benchmark asked for another. Usa answers false, and changes nothing, for a form this CPU lacks.
enum class Forma { Tablas, Plegado, PlegadoAncho };
Forma FormaEnUso();
bool Usa(Forma forma);
} // namespace crc_deflate
