// The rewritten picture and its texture.
#include "EngineGrafico/Efectos/CImagenFotograma.h"

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace {

// Keeps a picture in memory and, on request, a device texture with the same pixels. The owner
// writes the pixels and raises the version; GetTexturaDispositivo then compares that version and
// the device's creation count with those of the last upload, and copies only when one differs. The
// pool's generation tells whether the slot held is still this picture's.
CGestorTexturas* PoolActual() {
    if (!g_pDispositivoD3D || !g_pDispositivoD3D->IsDisponible()) return nullptr;
    CGestorTexturas* pool = g_pDispositivoD3D->GetGestorTexturas();
    return pool && pool->IsInicializado() ? pool : nullptr;
}

} // namespace

CImagenFotograma::~CImagenFotograma() {
    SueltaTextura();
}

int CImagenFotograma::Create(uint32_t ancho, uint32_t alto) {
    SueltaTextura();
    ++m_version;
    return CImagenMemoria::Create(ancho, alto, 16);
}

void CImagenFotograma::Free() {
    SueltaTextura();
    CImagenMemoria::Free();
}

// Doubles from 1 until the side fits, stopping at 65536: 640 gives 1024, 512 stays 512 and 0 gives
// 1.
uint32_t CImagenFotograma::LadoTextura(uint32_t lado) {
    uint32_t t = 1;
    while (t < lado && t < (1u << 16))
        t <<= 1;
    return t;
}

void CImagenFotograma::SueltaTextura() const {
    CGestorTexturas* pool = g_pDispositivoD3D ? g_pDispositivoD3D->GetGestorTexturas() : nullptr;
    // A slot of a pool that has gone since is not ours to free.
    if (m_slot >= 0 && pool && pool->IsInicializado() && pool->GetGeneracion() == m_generacionPool)
        pool->ReleaseTextura(m_slot);
    m_slot = -1;
    // Forgetting the refusal lets a picture of another size ask the same pool again.
    m_generacionFallida = 0;
}

int32_t CImagenFotograma::GetTexturaDispositivo() const {
    CGestorTexturas* pool = PoolActual();
    if (!pool || m_ancho == 0 || m_alto == 0 || GetBytesPixel() != 2) return -1;
    // The slot number belongs to an earlier pool, so it is dropped without a release.
    if (m_slot >= 0 && pool->GetGeneracion() != m_generacionPool) m_slot = -1;
    if (m_slot < 0) {
        // A device that refused the texture once is not asked again every frame.
        if (m_generacionFallida == pool->GetGeneracion()) return -1;
        m_slot = pool->CreateTextura(d3d::D3DFMT_R5G6B5, LadoTextura(m_ancho), LadoTextura(m_alto), 0, -1);
        if (m_slot < 0) {
            m_generacionFallida = pool->GetGeneracion();
            plat::Traza("CImagenFotograma: sin textura de %ux%u", m_ancho, m_alto);
            return -1;
        }
        m_generacionPool = pool->GetGeneracion();
        // Differs from the version, which starts at 1, so a new texture gets its pixels below.
        m_versionSubida = 0;
    }
    // A reset makes the pool's textures again, empty: the frame goes in again then too.
    const uint32_t creaciones = g_pDispositivoD3D->GetNumCreacionesRecursos();
    if (m_versionSubida == m_version && m_creacionesDispositivo == creaciones) return m_slot;
    CTexturaD3D* t = pool->GetTextura(m_slot);
    const CRectD3D rect{0, 0, int32_t(m_ancho), int32_t(m_alto)};
    int32_t pitch = 0;
    uint8_t* destino = t ? t->Lock(&rect, &pitch) : nullptr;
    // The upload marks are untouched, so the next call tries again.
    if (!destino) return -1;
    // Copied by rows because the texture's pitch may exceed the picture's width.
    for (uint32_t y = 0; y < m_alto; ++y)
        std::memcpy(destino + size_t(y) * size_t(pitch), GetPixelsFila(y), size_t(m_ancho) * 2);
    t->Unlock();
    m_versionSubida = m_version;
    m_creacionesDispositivo = creaciones;
    ++m_numSubidas;
    return m_slot;
}
