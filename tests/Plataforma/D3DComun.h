// Shared fixture of the 3D device tests: a small device, vertex records and a draw helper.
#pragma once

#include "Plataforma/D3D/Direct3D.h"
#include "Plataforma/D3D/Dispositivo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace d3dprueba {

using namespace d3d;

struct VCol { // pre-transformed, coloured
    float x, y, z, rhw;
    uint32_t c;
};
struct VTex { // pre-transformed, coloured, one texture coordinate pair
    float x, y, z, rhw;
    uint32_t c;
    float u, v;
};
struct VXyz { // untransformed, coloured
    float x, y, z;
    uint32_t c;
};
constexpr uint32_t FVF_COL = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;
constexpr uint32_t FVF_TEX = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr uint32_t FVF_XYZ = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// Two triangles of a list in the order the game's sprites use: top-left, bottom-left, top-right,
// bottom-right, bottom-left, top-right.
inline std::vector<VTex> Quad(float x0, float y0, float x1, float y1, uint32_t c, float u0 = 0, float v0 = 0,
                              float u1 = 1, float v1 = 1, float z = 0.5f) {
    VTex tl{x0, y0, z, 1, c, u0, v0}, tr{x1, y0, z, 1, c, u1, v0};
    VTex bl{x0, y1, z, 1, c, u0, v1}, br{x1, y1, z, 1, c, u1, v1};
    return {tl, bl, tr, br, bl, tr};
}

class D3DPrueba : public ::testing::Test {
protected:
    void SetUp() override { ResetConfiguracionAdaptador(); }
    void TearDown() override {
        Suelta();
        ResetConfiguracionAdaptador();
    }
    // The device and its factory go, so that Crea can make another.
    void Suelta() {
        if (m_dev) m_dev->Release();
        if (m_d3d) m_d3d->Release();
        m_dev = nullptr;
        m_d3d = nullptr;
    }

    D3DPRESENT_PARAMETERS Parametros(uint32_t w, uint32_t h) {
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = w;
        p.BackBufferHeight = h;
        p.BackBufferFormat = D3DFMT_R5G6B5;
        p.BackBufferCount = 1;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = 1;
        p.EnableAutoDepthStencil = 1;
        p.AutoDepthStencilFormat = D3DFMT_D16;
        p.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
        return p;
    }

    // Whether the GPU device starts here on a headless OpenGL context (Mesa's llvmpipe through EGL).
    static bool GLDisponible() {
        static const bool disponible = [] {
            CConfiguracionAdaptador c = GetConfiguracionAdaptador();
            c.gpuSinVentana = true;
            SetConfiguracionAdaptador(c);
            CDirect3D* d3d = Direct3DCreate8(D3D_SDK_VERSION);
            CDispositivo* dev = nullptr;
            D3DPRESENT_PARAMETERS p{};
            p.BackBufferWidth = p.BackBufferHeight = 4;
            p.BackBufferFormat = D3DFMT_R5G6B5;
            p.Windowed = 1;
            bool si = d3d && d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &p, &dev) == D3D_OK &&
                      dev->GetTipo() == TipoDispositivo::GL;
            if (dev) dev->Release();
            if (d3d) d3d->Release();
            ResetConfiguracionAdaptador();
            return si;
        }();
        return disponible;
    }

    void Crea(uint32_t w = 8, uint32_t h = 8) {
        if (m_gpu) {
            CConfiguracionAdaptador c = GetConfiguracionAdaptador();
            c.gpuSinVentana = true;
            SetConfiguracionAdaptador(c);
        }
        m_d3d = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(m_d3d, nullptr);
        D3DPRESENT_PARAMETERS p = Parametros(w, h);
        ASSERT_EQ(
            m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p, &m_dev),
            D3D_OK);
        ASSERT_EQ(m_dev->GetTipo(), m_gpu ? TipoDispositivo::GL : TipoDispositivo::SOFTWARE);
        m_dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_dev->SetRenderState(D3DRS_LIGHTING, 0);
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    }

    // Draws the vertices from a scratch buffer inside a scene; answers the draw call's result.
    template <class V>
    HRESULT Dibuja(uint32_t fvf, D3DPRIMITIVETYPE tipo, const std::vector<V>& v, uint32_t primitivas = 0) {
        CBufferVertices* vb = nullptr;
        uint32_t bytes = uint32_t(v.size() * sizeof(V));
        if (m_dev->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, fvf, D3DPOOL_DEFAULT,
                                      &vb))
            return D3DERR_INVALIDCALL;
        uint8_t* p = nullptr;
        vb->Lock(0, bytes, &p, D3DLOCK_DISCARD);
        memcpy(p, v.data(), bytes);
        vb->Unlock();
        if (primitivas == 0)
            primitivas = tipo == D3DPT_TRIANGLELIST ? uint32_t(v.size() / 3)
                         : tipo == D3DPT_LINELIST   ? uint32_t(v.size() / 2)
                                                    : uint32_t(v.size() - 2);
        m_dev->BeginScene();
        m_dev->SetVertexShader(fvf);
        m_dev->SetStreamSource(0, vb, sizeof(V));
        HRESULT hr = m_dev->DrawPrimitive(tipo, 0, primitivas);
        m_dev->EndScene();
        m_dev->SetStreamSource(0, nullptr, 0);
        vb->Release();
        return hr;
    }

    // Stage 0 passes the texture's colour and alpha straight through.
    void SoloTextura() {
        m_dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        m_dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        m_dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    }
    // Stage 0 passes the vertex colour and alpha.
    void SoloDifuso() {
        m_dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        m_dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        m_dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    }

    // A 32-bit render-target texture made the current target (keeps alpha, 8 bits a channel).
    CTextura* Destino32(uint32_t w, uint32_t h) {
        CTextura* t = nullptr;
        EXPECT_EQ(m_dev->CreateTexture(w, h, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &t),
                  D3D_OK);
        CSuperficie* s = nullptr;
        t->GetSurfaceLevel(0, &s);
        EXPECT_EQ(m_dev->SetRenderTarget(s, nullptr), D3D_OK);
        s->Release();
        return t;
    }

    // Fills a texture through a whole lock, honouring the pitch; `texel` is bpp bytes.
    static void Rellena(CTextura* t, const std::vector<std::vector<uint8_t>>& texels) {
        D3DLOCKED_RECT lr;
        ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), D3D_OK);
        uint32_t w = t->GetAncho(), bpp = BytesPorPixel(t->GetFormato());
        for (size_t i = 0; i < texels.size(); i++)
            memcpy(static_cast<uint8_t*>(lr.pBits) + (i / w) * lr.Pitch + (i % w) * bpp, texels[i].data(),
                   bpp);
        t->UnlockRect(0);
    }

    uint32_t BB(uint32_t x, uint32_t y) { return m_dev->GetBackBufferDirecto()->LeePixel(x, y); }

    CDirect3D* m_d3d = nullptr;
    CDispositivo* m_dev = nullptr;
    bool m_gpu = false; // Crea makes the GPU device
};

// A fixture whose tests run on both devices: the software one, then the GPU one where it can start.
template <class Base> class EnAmbos : public Base, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        Base::SetUp();
        if (!GetParam()) return;
        if (!D3DPrueba::GLDisponible())
            GTEST_SKIP() << "no OpenGL 3.3 core context through EGL (Mesa llvmpipe)";
        this->m_gpu = true;
    }
};

inline std::string NombreDispositivo(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "GL" : "Software";
}

} // namespace d3dprueba
