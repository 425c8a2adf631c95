// Fixed-size block pool.
#include "utils/Memoria/CPoolBloques.h"

#include "utils/Memoria/Memoria.h"

#include <cstring>

namespace {

// A free block keeps the next free block in its first bytes; blocks need not be pointer-aligned.
uint8_t* LeeEnlace(const uint8_t* bloque) {
    uint8_t* p;
    // Copying byte by byte keeps this valid at any block address.
    std::memcpy(&p, bloque, sizeof(p));
    return p;
}
void EscribeEnlace(uint8_t* bloque, uint8_t* enlace) {
    std::memcpy(bloque, &enlace, sizeof(enlace));
}

} // namespace

int CPoolBloques::Init(uint32_t tamElemento, uint32_t elementosPorChunk) {
    if (m_inicializado) FreeAll();
    // The free-list link lives inside a free block, so a block holds at least one pointer.
    if (tamElemento < sizeof(void*)) tamElemento = sizeof(void*);
    // A refusal here comes after FreeAll, so a pool that was in use is left empty and
    // uninitialised.
    if (elementosPorChunk == 0 || uint64_t(tamElemento) * elementosPorChunk > UINT32_MAX) return 1;
    m_bytesChunk = tamElemento * elementosPorChunk;
    m_tamElemento = tamElemento;
    m_elementosPorChunk = elementosPorChunk;
    m_libres = nullptr;
    // NuevoChunk takes its size from m_bytesChunk, so the sizes must be set first.
    if (!NuevoChunk()) {
        m_bytesChunk = m_tamElemento = m_elementosPorChunk = 0;
        return 1;
    }
    m_inicializado = true;
    return 0;
}

int CPoolBloques::InitPorDefecto() {
    return m_tamPorDefecto == 0 ? 1 : Init(m_tamPorDefecto, m_numPorDefecto);
}

bool CPoolBloques::NuevoChunk() {
    auto* cabecera = static_cast<CCabeceraChunk*>(AllocMemoria(sizeof(CCabeceraChunk)));
    if (!cabecera) return false;
    cabecera->datos = static_cast<uint8_t*>(AllocMemoria(m_bytesChunk));
    if (!cabecera->datos) {
        FreeMemoria(cabecera);
        return false;
    }
    // The chunk is linked only once both allocations have succeeded, so a failure leaves the list
    // unchanged. New chunks go to the front.
    cabecera->siguiente = m_chunks;
    m_chunks = cabecera;
    m_chunkActual = cabecera;
    m_siguiente = cabecera->datos;
    return true;
}

void* CPoolBloques::Alloc() {
    if (!m_inicializado) {
        if (InitPorDefecto() != 0) return nullptr;
    }
    // The block freed last is handed out first; its link must be read before the caller overwrites
    // it.
    if (m_libres) {
        uint8_t* bloque = m_libres;
        m_libres = LeeEnlace(bloque);
        return bloque;
    }
    if (!m_chunkActual && !NuevoChunk()) return nullptr;
    uint8_t* bloque = m_siguiente;
    m_siguiente += m_tamElemento;
    const uint8_t* fin = m_chunkActual->datos + size_t(m_elementosPorChunk) * m_tamElemento;
    // With 4 blocks of 16 bytes, the fourth leaves 0 of 64, so the chunk is dropped as current and
    // the next Alloc with an empty free list takes a new one. It stays in m_chunks for FreeAll.
    if (size_t(fin - m_siguiente) < m_tamElemento) {
        m_chunkActual = nullptr;
        m_siguiente = nullptr;
    }
    return bloque;
}

void CPoolBloques::Free(void* bloque) {
    if (!bloque || !m_inicializado) return;
    auto* b = static_cast<uint8_t*>(bloque);
    // The link overwrites the block's first bytes, so its contents are gone after this call. The
    // block must come from this pool and not be free already.
    EscribeEnlace(b, m_libres);
    m_libres = b;
}

void CPoolBloques::FreeAll() {
    if (!m_inicializado) return;
    while (m_chunks) {
        // The next pointer is saved because the header holding it is released below.
        CCabeceraChunk* siguiente = m_chunks->siguiente;
        FreeMemoria(m_chunks->datos);
        FreeMemoria(m_chunks);
        m_chunks = siguiente;
    }
    m_libres = nullptr;
    m_chunkActual = nullptr;
    m_siguiente = nullptr;
    // The next Alloc will initialise the pool again with the construction sizes, not with those of
    // an earlier Init.
    m_inicializado = false;
}

uint32_t CPoolBloques::GetNumChunks() const {
    uint32_t n = 0;
    for (const CCabeceraChunk* c = m_chunks; c; c = c->siguiente)
        ++n;
    return n;
}
