// Fixed-size block pool: blocks come from the free list, else from the current chunk,
// else from a new chunk; chunks go back to the heap only in FreeAll.
#pragma once

#include <cstdint>

class CPoolBloques {
public:
    // The sizes given here are used by the first Alloc when nobody called Init, so a pool
    // that serves the program from a global never hands out null just for being early.
    constexpr CPoolBloques() = default;
    constexpr CPoolBloques(uint32_t tamPorDefecto, uint32_t numPorDefecto)
        : m_tamPorDefecto(tamPorDefecto), m_numPorDefecto(numPorDefecto) {}
    ~CPoolBloques() { FreeAll(); }
    CPoolBloques(const CPoolBloques&) = delete;
    CPoolBloques& operator=(const CPoolBloques&) = delete;

    // 0 on success, 1 when the sizes are unusable or the first chunk cannot be had.
    int Init(uint32_t tamElemento, uint32_t elementosPorChunk);
    // Init with the sizes given at construction; 1 when none were given.
    int InitPorDefecto();
    void* Alloc();
    void Free(void* bloque);
    void FreeAll();

    bool IsInicializado() const { return m_inicializado; }
    uint32_t GetTamElemento() const { return m_tamElemento; }
    uint32_t GetElementosPorChunk() const { return m_elementosPorChunk; }
    uint32_t GetBytesChunk() const { return m_bytesChunk; }
    uint32_t GetNumChunks() const;

private:
    struct CCabeceraChunk {
        uint8_t* datos;
        CCabeceraChunk* siguiente;
    };
    bool NuevoChunk();

    bool m_inicializado = false;
    uint32_t m_bytesChunk = 0;
    uint32_t m_tamElemento = 0;
    uint32_t m_elementosPorChunk = 0;
    CCabeceraChunk* m_chunks = nullptr;
    uint8_t* m_libres = nullptr;
    CCabeceraChunk* m_chunkActual = nullptr;
    uint8_t* m_siguiente = nullptr;
    uint32_t m_tamPorDefecto = 0;
    uint32_t m_numPorDefecto = 0;
};
