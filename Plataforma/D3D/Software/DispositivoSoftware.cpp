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

// The viewport as a zone of the surface, which keeps it inside itself.
void Rellena(CSuperficie* s, const D3DVIEWPORT8& vp, const uint8_t* texel) {
    const RECT zona{int32_t(vp.X), int32_t(vp.Y), int32_t(vp.X + vp.Width), int32_t(vp.Y + vp.Height)};
    s->Rellena(&zona, texel);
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
        Rellena(m_destino, m_viewport, texel);
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        uint16_t v = CuantizaZ(z);
        uint8_t texel[2] = {uint8_t(v), uint8_t(v >> 8)};
        Rellena(m_profundidad, m_viewport, texel);
    }
}

void CDispositivoSoftware::DibujaNativo(const CContextoDibujo& ctx, const CFuenteVertices& fuente,
                                        const CPrimitivas& p) {
    DibujaPrimitivas(ctx, fuente, p);
}

CDispositivoSoftware::~CDispositivoSoftware() {
    // A frame nobody read back is not copied on the way out.
    if (m_backBuffer) m_backBuffer->SetAviso(nullptr);
}

HRESULT CDispositivoSoftware::PresentaNativo() {
    m_capturaPendiente = true;
    m_backBuffer->SetAviso(this);
    if (!plat::HayPresentador()) return D3D_OK;
    const CSuperficie& bb = *m_backBuffer;
    // Rows at odd offsets cannot be read as 16-bit texels: the capture holds them aligned.
    if (bb.GetPitch() % 2 != 0) {
        CompletaCaptura();
        m_captura.Present();
        return D3D_OK;
    }
    plat::Presenta(reinterpret_cast<const uint16_t*>(bb.GetDatos()), int(bb.GetAncho()), int(bb.GetAlto()),
                   int(bb.GetPitch()));
    return D3D_OK;
}

void CDispositivoSoftware::CompletaCaptura() {
    if (!m_capturaPendiente) return;
    m_backBuffer->SetAviso(nullptr);
    CopiaCaptura(*m_backBuffer);
}

void CDispositivoSoftware::AntesDeEscribir(CSuperficie& backBuffer, bool entera) {
    std::lock_guard<std::recursive_mutex> cerrojo(m_cerrojo);
    if (!m_capturaPendiente) return;
    // The presented frame is not read in the back buffer again: its block becomes the capture's.
    const int w = int(backBuffer.GetAncho()), h = int(backBuffer.GetAlto());
    const bool tamano =
        (m_captura.GetAncho() == w && m_captura.GetAlto() == h) || m_captura.Create(w, h) == 0;
    if (entera && tamano && backBuffer.IntercambiaMemoria(m_captura)) {
        m_capturaPendiente = false;
        return;
    }
    CopiaCaptura(backBuffer);
}

void CDispositivoSoftware::CopiaCaptura(const CSuperficie& backBuffer) {
    m_capturaPendiente = false;
    const int w = int(backBuffer.GetAncho()), h = int(backBuffer.GetAlto());
    // Without memory for it the capture is left empty.
    if ((m_captura.GetAncho() != w || m_captura.GetAlto() != h) && m_captura.Create(w, h) != 0) return;
    uint16_t* pixeles = nullptr;
    int pitch = 0;
    m_captura.Lock(&pixeles, &pitch);
    const uint8_t* origen = backBuffer.GetDatos();
    for (int y = 0; y < h; y++)
        memcpy(reinterpret_cast<uint8_t*>(pixeles) + size_t(y) * pitch,
               origen + size_t(y) * backBuffer.GetPitch(), size_t(w) * 2);
    m_captura.Unlock();
}

} // namespace d3d
