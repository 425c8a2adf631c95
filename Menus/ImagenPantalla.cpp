// Full-screen memory pictures: their device texture and the capture of the frame drawn so far.
#include "Menus/ImagenPantalla.h"

#include <cstring>
#include <vector>

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "Plataforma/D3D/Dispositivo.h"
#include "Plataforma/D3D/Recursos.h"
#include "Plataforma/D3D/TiposD3D.h"
#include "Plataforma/Traza.h"

namespace {
// The largest texture side the device is asked for.
constexpr uint32_t kLadoMaximo = 4096;

CDispositivoD3D* Dispositivo() {
    return g_pDispositivoD3D && g_pDispositivoD3D->IsCreado() ? g_pDispositivoD3D : nullptr;
}

// The back buffer's rows into the picture; false when it cannot be locked or is not 16-bit.
bool CapturaBackBuffer(CDispositivoD3D* d, CImagenMemoria* destino) {
    // What was drawn so far this frame reaches the back buffer first.
    d->EndScene();
    d->BeginScene();
    d3d::CSuperficie* bb = nullptr;
    if (!d->GetDispositivo() ||
        d3d::Fallo(d->GetDispositivo()->GetBackBuffer(0, d3d::D3DBACKBUFFER_TYPE_MONO, &bb)) || !bb)
        return false;
    const uint32_t ancho = bb->GetAncho(), alto = bb->GetAlto();
    bool leido = false;
    d3d::D3DLOCKED_RECT bloqueo;
    if (bb->GetFormato() == d3d::D3DFMT_R5G6B5 && ancho && alto && destino->Create(ancho, alto, 16) == 0 &&
        !d3d::Fallo(bb->LockRect(&bloqueo, nullptr, d3d::D3DLOCK_READONLY))) {
        if (bloqueo.pBits && bloqueo.Pitch >= int32_t(ancho * 2)) {
            const auto* origen = static_cast<const uint8_t*>(bloqueo.pBits);
            for (uint32_t f = 0; f < alto; ++f)
                std::memcpy(destino->GetPixelsFila(f), origen + size_t(f) * size_t(bloqueo.Pitch), size_t(ancho) * 2);
            destino->m_hotX = destino->m_hotY = 0;
            leido = true;
        }
        bb->UnlockRect();
    }
    bb->Release();
    return leido;
}
} // namespace

void CTexturaPantalla::Make(const CImagen* imagen) {
    Release();
    CDispositivoD3D* d = Dispositivo();
    CGestorTexturas* pool = d ? d->GetGestorTexturas() : nullptr;
    const auto* memoria = dynamic_cast<const CImagenMemoria*>(imagen);
    // A 16-bit memory picture is 5-6-5, as the device's 16-bit texture: its rows go into a texture of
    // power-of-two sides, at its corner.
    if (!pool || !memoria || memoria->GetBytesPixel() != 2) return;
    const uint32_t ancho = memoria->m_ancho, alto = memoria->m_alto;
    uint32_t lado = 1;
    while (lado < ancho || lado < alto) lado <<= 1;
    if (!ancho || !alto || lado > kLadoMaximo) return;
    std::vector<uint16_t> pixeles(size_t(lado) * lado, 0);
    for (uint32_t y = 0; y < alto; ++y)
        std::memcpy(&pixeles[size_t(y) * lado], memoria->GetPixelsFila(y), size_t(ancho) * 2);
    const int32_t slot = pool->CreateTextura(d3d::D3DFMT_R5G6B5, lado, lado, 0, -1);
    if (slot < 0) {
        plat::Traza("Imagen: sin textura de %ux%u; se dibuja en la superficie", ancho, alto);
        return;
    }
    pool->UploadTextura(slot, pixeles.data());
    m_textura.slot = slot;
    m_textura.ancho = int32_t(ancho);
    m_textura.alto = int32_t(alto);
}

void CTexturaPantalla::Release() {
    ReleaseImagenMenu(m_textura);
}

void CTexturaPantalla::Draw(CSuperficieDibujo* superficie, const CImagen* imagen) const {
    if (!superficie || !imagen) return;
    const CRectangulo& clip = superficie->GetClip();
    if (CDispositivoD3D* d = Dispositivo(); d && m_textura.slot >= 0) {
        d->SetFiltroTexturas(false, false);
        d->ApplyEstado(40);
        d->SetTextureFactor(0xff000000u);
        DrawQuadImagenMenu(m_textura, float(clip.x) - 0.5f, float(clip.y) - 0.5f, float(m_textura.ancho),
                           float(m_textura.alto), 1.0f);
        return;
    }
    DibujaImagenMenu(superficie, imagen->m_hotX, imagen->m_hotY, imagen);
}

bool CapturaFotograma(CSuperficieDibujo* superficie, CImagenMemoria* destino) {
    if (!destino) return false;
    if (CDispositivoD3D* d = Dispositivo(); d && CapturaBackBuffer(d, destino)) return true;
    return superficie && superficie->CopiaAImagen(destino) == 0;
}
