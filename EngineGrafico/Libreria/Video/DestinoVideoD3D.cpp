// The video player's frames into the device's back buffer: its format, and its lock around each frame.
#include "EngineGrafico/Libreria/Video/DestinoVideoD3D.h"

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"

using namespace d3d;

namespace {
// Looked up anew on each call; null when either the wrapper or its device is absent.
CDispositivo* Dispositivo() {
    return g_pDispositivoD3D ? g_pDispositivoD3D->GetDispositivo() : nullptr;
}
} // namespace

bool CDestinoVideoD3D::IsDisponible() {
    return Dispositivo() != nullptr;
}

int32_t CDestinoVideoD3D::GetFormato() {
    CDispositivo* d = Dispositivo();
    CSuperficie* bb = nullptr;
    if (!d || Fallo(d->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb)) || !bb) return -1;
    const D3DFORMAT formato = bb->GetFormato();
    // The reference obtained from GetBackBuffer is given back once the format is read, so asking
    // for the format holds nothing.
    bb->Release();
    switch (formato) {
    case D3DFMT_R5G6B5:
        return plat::FORMATO_VIDEO_R5G6B5;
    case D3DFMT_X8R8G8B8:
    // Both 32-bit layouts share one copy format, as they differ only in the use of the top byte.
    case D3DFMT_A8R8G8B8:
        return plat::FORMATO_VIDEO_X8R8G8B8;
    default:
        return -1;
    }
}

int CDestinoVideoD3D::Lock(CDescDestinoVideo& desc) {
    CDispositivo* d = Dispositivo();
    // A surface still held means an earlier Lock has no Unlock yet; a second one would overwrite
    // the pointer and lose that reference.
    if (!d || m_superficie) return 1;
    if (Fallo(d->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &m_superficie)) || !m_superficie) {
        m_superficie = nullptr;
        return 1;
    }
    D3DLOCKED_RECT bloqueo{};
    if (Fallo(m_superficie->LockRect(&bloqueo, nullptr, 0)) || !bloqueo.pBits) {
        // A failed lock must drop the surface, or every later Lock would be refused.
        m_superficie->Release();
        m_superficie = nullptr;
        return 1;
    }
    desc = {bloqueo.pBits, bloqueo.Pitch, int32_t(m_superficie->GetAncho()),
            int32_t(m_superficie->GetAlto())};
    return 0;
}

void CDestinoVideoD3D::Unlock() {
    // Makes the call harmless without a lock, as happens when the destructor runs after a normal
    // Unlock.
    if (!m_superficie) return;
    m_superficie->UnlockRect();
    m_superficie->Release();
    m_superficie = nullptr;
}
