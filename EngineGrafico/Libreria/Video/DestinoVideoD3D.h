// The device's back buffer as the place where the video player draws its frames.
#pragma once

#include "EngineGrafico/Libreria/Video/DestinoVideo.h"

namespace d3d {
class CSuperficie;
}

// Reads the device wrapper at every call, so it follows a device made, reset or destroyed meanwhile.
class CDestinoVideoD3D : public IDestinoVideo {
public:
    CDestinoVideoD3D() = default;
    ~CDestinoVideoD3D() override { Unlock(); }
    CDestinoVideoD3D(const CDestinoVideoD3D&) = delete;
    CDestinoVideoD3D& operator=(const CDestinoVideoD3D&) = delete;

    // A device exists.
    bool IsDisponible() override;
    // The back buffer's format as a video copy format; -1 without a device or for a format frames cannot
    // be copied in.
    int32_t GetFormato() override;
    // Locks the whole back buffer; the surface is held until Unlock.
    int Lock(CDescDestinoVideo& desc) override;
    void Unlock() override;

private:
    d3d::CSuperficie* m_superficie = nullptr;
};
