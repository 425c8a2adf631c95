// The software reference device: clearing, drawing through the rasterizer, and presenting from memory.
#include "Plataforma/D3D/Software/DispositivoSoftware.h"

#include "Plataforma/D3D/Direct3D.h"
#include "Plataforma/D3D/Software/Rasterizador.h"
#include "Plataforma/D3D/Texeles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace d3d {

namespace {
// Z of a 16-bit depth buffer.
uint16_t CuantizaZ(float z) {
    if (!(z > 0.0f)) return 0;
    if (z >= 1.0f) return 0xFFFF;
    return uint16_t(std::lround(double(z) * 65535.0));
}

void Rellena(CSuperficie* s, const D3DVIEWPORT8& vp, const uint8_t* valor, uint32_t bpp) {
    uint32_t x1 = std::min(vp.X + vp.Width, s->GetAncho());
    uint32_t y1 = std::min(vp.Y + vp.Height, s->GetAlto());
    if (vp.Y >= y1 || vp.X >= x1) return;
    // The first row texel by texel, the others copies of it.
    uint8_t* const primera = s->GetDatos() + size_t(vp.Y) * s->GetPitch() + size_t(vp.X) * bpp;
    for (uint32_t x = vp.X; x < x1; x++)
        memcpy(primera + size_t(x - vp.X) * bpp, valor, bpp);
    const size_t bytes = size_t(x1 - vp.X) * bpp;
    for (uint32_t y = vp.Y + 1; y < y1; y++)
        memcpy(s->GetDatos() + size_t(y) * s->GetPitch() + size_t(vp.X) * bpp, primera, bytes);
}
} // namespace

HRESULT CDispositivoSoftware::Crea(const D3DPRESENT_PARAMETERS& parametros, uint32_t /*flags*/,
                                   CDispositivo** dispositivo) {
    *dispositivo = nullptr;
    if (!ParametrosValidos(parametros)) return D3DERR_INVALIDCALL;
    auto* d = new (std::nothrow) CDispositivoSoftware();
    if (!d) return E_OUTOFMEMORY_D3D;
    HRESULT hr = d->CreaBuffersPantalla(parametros);
    if (Fallo(hr)) {
        d->Release();
        return hr;
    }
    d->m_registrar = GetConfiguracionAdaptador().registrarDibujos;
    *dispositivo = d;
    return D3D_OK;
}

void CDispositivoSoftware::LimpiaNativo(uint32_t flags, D3DCOLOR color, float z) {
    if (flags & D3DCLEAR_TARGET) {
        uint8_t texel[4];
        CodificaTexel(m_destino->GetFormato(), color, texel);
        Rellena(m_destino, m_viewport, texel, BytesPorPixel(m_destino->GetFormato()));
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        uint16_t v = CuantizaZ(z);
        uint8_t texel[2] = {uint8_t(v), uint8_t(v >> 8)};
        Rellena(m_profundidad, m_viewport, texel, 2);
    }
}

void CDispositivoSoftware::DibujaNativo(const CContextoDibujo& ctx, const CFuenteVertices& fuente,
                                        const CPrimitivas& p) {
    DibujaPrimitivas(ctx, fuente, p);
}

HRESULT CDispositivoSoftware::PresentaNativo() {
    if (!PreparaCaptura()) return D3DERR_OUTOFVIDEOMEMORY;
    int w = int(m_backBuffer->GetAncho()), h = int(m_backBuffer->GetAlto());
    uint16_t* pixeles = nullptr;
    int pitch = 0;
    m_captura.Lock(&pixeles, &pitch);
    for (int y = 0; y < h; y++)
        memcpy(reinterpret_cast<uint8_t*>(pixeles) + size_t(y) * pitch,
               m_backBuffer->GetDatos() + size_t(y) * m_backBuffer->GetPitch(), size_t(w) * 2);
    m_captura.Unlock();
    m_captura.Present();
    return D3D_OK;
}

} // namespace d3d
