// CRC-32 of the compressed saves: the reflected form of gzip and zip (polynomial 0xEDB88320).
#pragma once

#include <cstddef>
#include <cstdint>

// A CRC-32 continued over data that comes in pieces. The folding forms carry their 128-bit state from
// one piece to the next and reduce it to 32 bits only when the value is asked for, so that data taken
// in many pieces (a stream's stored blocks, cut again at the decoder's output pieces) pays one
// reduction rather than one a piece.
class CCrcDeflate {
public:
    explicit CCrcDeflate(uint32_t crc = 0) : m_crc(crc) {}
    // Continues over n bytes, with the fastest form this CPU has.
    void Actualiza(const void* datos, size_t n);
    // Copies n bytes from origen to destino (which do not overlap) and continues over them in one pass.
    void Copia(void* destino, const void* origen, size_t n);
    // The CRC of everything so far (0 for no bytes).
    uint32_t Valor() const;

    // The state the forms continue: the CRC so far while m_bPlegado is false, else the folded state
    // (the bytes of a 128-bit register, as the folding forms keep it).
    uint32_t m_crc;
    bool m_bPlegado = false;
    alignas(16) uint8_t m_plegado[16];
};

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

// Each form continuing a CCrcDeflate over n bytes, copying them to destino on the way unless it is
// null; the folding forms only where the CPU has them. A form may continue a state another left.
void ContinuaTablas(CCrcDeflate& crc, void* destino, const void* origen, size_t n);
void ContinuaPlegado(CCrcDeflate& crc, void* destino, const void* origen, size_t n);
void ContinuaPlegadoAncho(CCrcDeflate& crc, void* destino, const void* origen, size_t n);

// Which form ActualizaCrcDeflate, CopiaConCrcDeflate and CCrcDeflate run: the widest the CPU has unless a
// test or benchmark asked for another. Usa answers false, and changes nothing, for a form this CPU lacks.
enum class Forma { Tablas, Plegado, PlegadoAncho };
Forma FormaEnUso();
bool Usa(Forma forma);
} // namespace crc_deflate
