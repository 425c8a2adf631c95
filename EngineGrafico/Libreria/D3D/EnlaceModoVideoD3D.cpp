// The video mode's device over the device wrapper; the device's Present reaches the window's presenter.
#include "EngineGrafico/Libreria/D3D/EnlaceModoVideoD3D.h"

#include <new>

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/D3D/EnlaceTexturasD3D.h"

using namespace d3d;

namespace {

// Adapts the device wrapper to the interface the video mode drives, and adds the locking of the
// back buffer. The wrapper is made on the first Create and kept for later ones, and the other
// calls answer 1 or do nothing while it is missing. m_superficie is non-null exactly while the
// back buffer is locked, so the destructor, ReleaseRecursos and ResetDispositivo unlock first.
class CDispositivoModoD3D : public IDispositivoModo {
public:
    ~CDispositivoModoD3D() override {
        UnlockBackBuffer();
        delete m_dispositivo;
    }

    int Create(const CDescModoVideo& modo, void* ventana) override {
        if (!m_dispositivo) m_dispositivo = new (std::nothrow) CDispositivoD3D();
        if (!m_dispositivo) return 1;
        // Set before the wrapper's Create, so code reached from there can already find the
        // wrapper.
        g_pDispositivoD3D = m_dispositivo;
        return m_dispositivo->Create(modo, ventana);
    }
    void ReleaseRecursos() override {
        // Direct3D refuses a reset while a back buffer reference is held, so the lock's reference
        // is given up here.
        UnlockBackBuffer();
        if (m_dispositivo) m_dispositivo->ReleaseRecursos();
    }
    int ResetDispositivo(const CDescModoVideo& modo) override {
        UnlockBackBuffer();
        return m_dispositivo ? m_dispositivo->ResetDispositivo(modo) : 1;
    }
    int LockBackBuffer(CDescBackBuffer& d) override {
        CDispositivo* dev = m_dispositivo ? m_dispositivo->GetDispositivo() : nullptr;
        // A second lock without an unlock is refused, since it would overwrite the reference held.
        if (!dev || m_superficie) return 1;
        if (Fallo(dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &m_superficie))) return 1;
        D3DLOCKED_RECT bloqueo{};
        if (Fallo(m_superficie->LockRect(&bloqueo, nullptr, 0))) {
            // GetBackBuffer added a reference, which has to be returned when the lock fails.
            m_superficie->Release();
            m_superficie = nullptr;
            return 1;
        }
        d.bits = static_cast<uint8_t*>(bloqueo.pBits);
        d.pitch = bloqueo.Pitch;
        d.formato = int32_t(m_superficie->GetFormato());
        d.ancho = int32_t(m_superficie->GetAncho());
        d.alto = int32_t(m_superficie->GetAlto());
        return 0;
    }
    void UnlockBackBuffer() override {
        if (!m_superficie) return;
        m_superficie->UnlockRect();
        m_superficie->Release();
        m_superficie = nullptr;
    }
    int Present() override { return m_dispositivo ? m_dispositivo->Present() : 1; }

private:
    CDispositivoD3D* m_dispositivo = nullptr;
    CSuperficie* m_superficie = nullptr;
};

} // namespace

IDispositivoModo* CreaDispositivoModoD3D() {
    return new (std::nothrow) CDispositivoModoD3D();
}

void UsaDispositivoD3D(bool conDispositivo) {
    // The factory and the texture link are switched together, so pictures do not look for device
    // textures when the video mode runs from memory.
    SetFabricaDispositivo(conDispositivo ? &CreaDispositivoModoD3D : nullptr);
    SetEnlaceTexturasImagen(conDispositivo ? GetEnlaceTexturasD3D() : nullptr);
}
