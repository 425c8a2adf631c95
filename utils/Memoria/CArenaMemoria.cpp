// Chunk arena.
#include "utils/Memoria/CArenaMemoria.h"

#include "utils/Memoria/Memoria.h"

#include "Plataforma/Traza.h"

#include <cstring>

namespace {
// The arena hands out blocks by advancing an offset through the current chunk and moves to the
// next chunk when a block does not fit. A table of chunk pointers, grown by this many slots at a
// time, owns the memory. Reset only rewinds to the first chunk, so later cycles reuse chunks
// already allocated, and blocks handed out before it must no longer be used.
constexpr uint32_t CRECIMIENTO_TABLA = 3;
}

int CArenaMemoria::Init(uint32_t num, uint32_t tamElemento) {
    Free();
    // The product is taken in 64 bits so that one too large for m_tamChunk is refused rather than
    // wrapped.
    if (num == 0 || tamElemento == 0 || uint64_t(num) * tamElemento > UINT32_MAX) return 1;
    if (!CreceTabla()) return 1;
    m_tamChunk = num * tamElemento;
    m_chunks[0] = static_cast<uint8_t*>(AllocMemoria(m_tamChunk));
    if (!m_chunks[0]) {
        Free();
        return 1;
    }
    m_actual = 0;
    m_chunk = m_chunks[0];
    m_desplazamiento = 0;
    m_inicializado = true;
    return 0;
}

bool CArenaMemoria::CreceTabla() {
    const uint32_t longitud = m_longitudTabla + CRECIMIENTO_TABLA;
    auto** tabla = static_cast<uint8_t**>(AllocMemoria(longitud * sizeof(uint8_t*)));
    if (!tabla) return false;
    std::memset(tabla, 0, longitud * sizeof(uint8_t*));
    // The old table is released only after its pointers are copied, so a failed growth leaves the
    // arena as it was.
    if (m_chunks) std::memcpy(tabla, m_chunks, m_longitudTabla * sizeof(uint8_t*));
    FreeMemoria(m_chunks);
    m_chunks = tabla;
    m_longitudTabla = longitud;
    return true;
}

void* CArenaMemoria::Alloc(uint32_t n) {
    if (!m_inicializado) return nullptr;
    if (n > m_tamChunk) {
        plat::Traza("CArenaMemoria: bloque de %u bytes mayor que un chunk de %u", n, m_tamChunk);
        return nullptr;
    }
    // With chunks of 64 bytes and the offset at 50, a block of 20 exceeds the 14 left and opens
    // the next chunk; those 14 stay unused until Reset.
    if (n <= m_tamChunk - m_desplazamiento) {
        void* bloque = m_chunk + m_desplazamiento;
        m_desplazamiento += n;
        return bloque;
    }
    const uint32_t siguiente = m_actual + 1;
    if (siguiente >= m_longitudTabla && !CreceTabla()) return nullptr;
    // A slot is already filled when an earlier cycle got this far before Reset.
    if (!m_chunks[siguiente]) {
        m_chunks[siguiente] = static_cast<uint8_t*>(AllocMemoria(m_tamChunk));
        if (!m_chunks[siguiente]) return nullptr;
    }
    m_actual = siguiente;
    m_chunk = m_chunks[siguiente];
    m_desplazamiento = n;
    return m_chunk;
}

void CArenaMemoria::Reset() {
    if (!m_inicializado) return;
    m_actual = 0;
    m_chunk = m_chunks[0];
    m_desplazamiento = 0;
}

void CArenaMemoria::Free() {
    if (m_chunks) {
        for (uint32_t i = 0; i < m_longitudTabla; ++i)
            FreeMemoria(m_chunks[i]);
        FreeMemoria(m_chunks);
    }
    m_chunks = nullptr;
    m_longitudTabla = 0;
    m_actual = 0;
    m_chunk = nullptr;
    m_desplazamiento = 0;
    m_tamChunk = 0;
    m_inicializado = false;
}

uint32_t CArenaMemoria::GetNumChunks() const {
    uint32_t n = 0;
    for (uint32_t i = 0; i < m_longitudTabla; ++i)
        if (m_chunks[i]) ++n;
    return n;
}
