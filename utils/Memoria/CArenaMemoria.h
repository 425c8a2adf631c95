// Chunk arena: many small blocks of varying size for data rebuilt as a whole; Reset takes them
// all back at once and keeps the chunks for the next cycle.
#pragma once

#include <cstdint>

class CArenaMemoria {
public:
    CArenaMemoria() = default;
    ~CArenaMemoria() { Free(); }
    CArenaMemoria(const CArenaMemoria&) = delete;
    CArenaMemoria& operator=(const CArenaMemoria&) = delete;

    // Chunks of num x tamElemento bytes; the first one is taken at once. 0 on success.
    int Init(uint32_t num, uint32_t tamElemento);
    // A block of n bytes, aligned no further than the sizes asked give. A block larger than a
    // chunk can never be served and gives null, as does an arena that is not initialised.
    void* Alloc(uint32_t n);
    void Reset();
    void Free();

    bool IsInicializado() const { return m_inicializado; }
    uint32_t GetTamChunk() const { return m_tamChunk; }
    uint32_t GetNumChunks() const; // chunks allocated so far
    uint32_t GetChunkActual() const { return m_actual; }

private:
    // Room in the chunk table for a few more chunks; the new slots are empty.
    bool CreceTabla();

    bool m_inicializado = false;
    uint8_t** m_chunks = nullptr;
    uint32_t m_longitudTabla = 0;
    uint32_t m_actual = 0;
    uint8_t* m_chunk = nullptr;
    uint32_t m_desplazamiento = 0;
    uint32_t m_tamChunk = 0;
};
