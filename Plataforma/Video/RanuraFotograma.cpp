// The frame hand-over slot between a drawing thread and the main thread.
#include "Plataforma/Video/RanuraFotograma.h"

#include <algorithm>
#include <cstring>

namespace plat {

// Passes frames between threads by swapping two equal buffers under the mutex, so publishing
// copies no pixels. Only the latest frame is kept: a second Publica before a Toma replaces the
// first.
int CRanuraFotograma::Init(int32_t ancho, int32_t alto) {
    Free();
    if (ancho <= 0 || alto <= 0 || ancho > 8192 || alto > 8192) return 1;
    m_ancho = ancho;
    m_alto = alto;
    m_escritura.assign(size_t(ancho) * size_t(alto), 0);
    m_ultimo.assign(size_t(ancho) * size_t(alto), 0);
    return 0;
}

void CRanuraFotograma::Free() {
    std::lock_guard<std::mutex> g(m_cerrojo);
    m_escritura.clear();
    m_ultimo.clear();
    m_nuevo = false;
    m_ancho = m_alto = 0;
}

void CRanuraFotograma::Publica() {
    std::lock_guard<std::mutex> g(m_cerrojo);
    if (m_escritura.empty()) return;
    // After the swap GetEscritura gives another address, and that buffer still holds older pixels.
    m_escritura.swap(m_ultimo);
    m_nuevo = true;
}

bool CRanuraFotograma::Toma(void* destino, int32_t pitch, int32_t ancho, int32_t alto) {
    std::lock_guard<std::mutex> g(m_cerrojo);
    // Pitch is in bytes, two per pixel: 640 pixels need at least 1280. A refused call leaves
    // m_nuevo set, so the frame can still be taken.
    if (!m_nuevo || !destino || ancho < 0 || alto < 0 || int64_t(pitch) < int64_t(ancho) * 2) return false;
    const int32_t w = std::min(ancho, m_ancho), h = std::min(alto, m_alto);
    auto* d = static_cast<uint8_t*>(destino);
    for (int32_t y = 0; y < h; ++y)
        memcpy(d + size_t(y) * size_t(pitch), m_ultimo.data() + size_t(y) * size_t(m_ancho), size_t(w) * 2);
    m_nuevo = false;
    return true;
}

} // namespace plat
