// The GPU device against the software reference: the same scenes drawn by both agree within a small
// per-channel tolerance, with the same coverage and depth order. Skipped where no headless OpenGL 3.3
// context can be made (no Mesa EGL).
#include "D3DComun.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

using namespace d3dprueba;

namespace {

uint32_t Aleatorio(uint32_t& estado) {
    estado = estado * 214013u + 2531011u;
    return (estado >> 16) & 0x7FFF;
}

class D3DComparacion : public D3DPrueba {
protected:
    void SetUp() override {
        D3DPrueba::SetUp();
        if (!GLDisponible()) GTEST_SKIP() << "no OpenGL 3.3 core context through EGL (Mesa llvmpipe)";
    }

    // Draws `escena` on each device and answers both frame captures.
    void Compara(uint32_t w, uint32_t h, const std::function<void()>& escena, int maxDistintos = 0) {
        std::vector<uint16_t> capturas[2];
        for (int gpu = 0; gpu < 2; gpu++) {
            if (m_dev) m_dev->Release();
            if (m_d3d) m_d3d->Release();
            m_dev = nullptr;
            m_d3d = nullptr;
            ResetConfiguracionAdaptador();
            m_gpu = gpu == 1;
            Crea(w, h);
            escena();
            ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
            const plat::CSuperficieMemoria& c = m_dev->GetCaptura();
            for (uint32_t y = 0; y < h; y++)
                for (uint32_t x = 0; x < w; x++)
                    capturas[gpu].push_back(c.GetPixel(int(x), int(y)));
        }
        // One step of each 5- or 6-bit channel; coverage and depth order show as larger differences.
        int distintos = 0;
        for (size_t i = 0; i < capturas[0].size(); i++) {
            uint16_t a = capturas[0][i], b = capturas[1][i];
            int dr = std::abs((a >> 11) - (b >> 11)), dg = std::abs(((a >> 5) & 63) - ((b >> 5) & 63)),
                db = std::abs((a & 31) - (b & 31));
            if (dr > 1 || dg > 1 || db > 1) {
                // Named when more differ than the scene allows.
                if (distintos < 8 && distintos >= maxDistintos)
                    ADD_FAILURE_AT(__FILE__, __LINE__)
                        << "pixel " << i % w << "," << i / w << std::hex << " software " << a << " GL " << b;
                distintos++;
            }
        }
        EXPECT_LE(distintos, maxDistintos);
        // The scene drew something: a uniform frame would agree trivially.
        size_t dibujados = 0;
        for (uint16_t p : capturas[1])
            dibujados += p != capturas[1][0];
        EXPECT_GT(dibujados, capturas[1].size() / 20);
    }

    CTextura* Textura(D3DFORMAT f, uint32_t w, uint32_t h, uint32_t semilla) {
        CTextura* t = nullptr;
        EXPECT_EQ(m_dev->CreateTexture(w, h, 1, 0, f, D3DPOOL_MANAGED, &t), D3D_OK);
        D3DLOCKED_RECT lr;
        EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), D3D_OK);
        uint32_t bpp = BytesPorPixel(f);
        for (uint32_t y = 0; y < h; y++)
            for (uint32_t x = 0; x < w * bpp; x++) {
                uint8_t v = uint8_t(Aleatorio(semilla));
                // Some fully clear and fully opaque texels, as sprites have.
                if (f == D3DFMT_A8R8G8B8 && x % 4 == 3)
                    v = (x / 4 + y) % 3 == 0 ? 0 : ((x / 4) % 3 == 1 ? 255 : v);
                static_cast<uint8_t*>(lr.pBits)[y * lr.Pitch + x] = v;
            }
        t->UnlockRect(0);
        return t;
    }

    void Paleta() {
        PALETTEENTRY pal[256];
        uint32_t s = 99;
        for (auto& e : pal)
            e = {uint8_t(Aleatorio(s)), uint8_t(Aleatorio(s)), uint8_t(Aleatorio(s)), uint8_t(Aleatorio(s))};
        m_dev->SetPaletteEntries(5, pal);
        m_dev->SetCurrentTexturePalette(5);
    }

    void Modula() {
        m_dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        m_dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        m_dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        m_dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    }

    void MezclaAlfa() {
        m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        m_dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        m_dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    }

    // A cleared frame, the test palette, modulated textures blended by their alpha, no depth test.
    void EmpiezaSprites() {
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF336699, 1.0f, 0);
        Paleta();
        Modula();
        MezclaAlfa();
        m_dev->SetRenderState(D3DRS_ZENABLE, 0);
    }
};

TEST_F(D3DComparacion, BlendedSpritesInEveryTextureFormat) {
    Compara(96, 64, [&] {
        EmpiezaSprites();
        const D3DFORMAT formatos[] = {D3DFMT_P8,     D3DFMT_A8,       D3DFMT_A8L8,    D3DFMT_A4R4G4B4,
                                      D3DFMT_R5G6B5, D3DFMT_A1R5G5B5, D3DFMT_A8R8G8B8};
        int i = 0;
        for (D3DFORMAT f : formatos) {
            CTextura* t = Textura(f, 16, 16, 7 + i);
            m_dev->SetTexture(0, t);
            float x = float(i * 11) - 0.5f, y = float((i % 3) * 13) - 0.5f;
            uint32_t c = i % 2 ? 0xFFFFFFFF : 0xC0F0A080;
            Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(x, y, x + 32, y + 32, c));
            m_dev->SetTexture(0, nullptr);
            t->Release();
            i++;
        }
        // Alpha test on top, and an opaque untextured band.
        m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        m_dev->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
        m_dev->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        m_dev->SetRenderState(D3DRS_ALPHAREF, 0x7F);
        CTextura* t = Textura(D3DFMT_A8R8G8B8, 8, 8, 3);
        m_dev->SetTexture(0, t);
        Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(63.5f, 31.5f, 95.5f, 63.5f, 0xFFFFFFFF));
        m_dev->SetTexture(0, nullptr);
        t->Release();
        m_dev->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
        SoloDifuso();
        Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, 59.5f, 40.5f, 63.5f, 0xFF20E040));
    });
}

// Runs of draws that read the same state, as the 2D path sends them, broken by what they read changing in
// between: texels rewritten, the palette changed, the back buffer written through a lock, a texture let go
// and another made. Each draw shows what was current when it was made, in order.
TEST_F(D3DComparacion, RunsOfSpritesSeeEveryChangeMadeBetweenThem) {
    Compara(
        96, 64,
        [&] {
            EmpiezaSprites();
            auto tira = [&](int i, D3DPRIMITIVETYPE tipo) {
                float x = float((i * 7) % 80) - 0.5f, y = float((i * 5) % 48) - 0.5f;
                uint32_t c = 0xFF000000u | (uint32_t(i) * 0x3b1d5fu & 0xFFFFFF);
                std::vector<VTex> q = Quad(x, y, x + 16, y + 16, c);
                if (tipo == D3DPT_TRIANGLESTRIP) q = {q[0], q[1], q[2], q[3]};
                if (tipo == D3DPT_TRIANGLEFAN) q = {q[0], q[1], q[3], q[2]};
                Dibuja(FVF_TEX, tipo, q);
            };
            CTextura* a = Textura(D3DFMT_A8R8G8B8, 16, 16, 11);
            m_dev->SetTexture(0, a);
            for (int i = 0; i < 12; i++)
                tira(i, D3DPT_TRIANGLESTRIP);
            D3DLOCKED_RECT lr;
            ASSERT_EQ(a->LockRect(0, &lr, nullptr, 0), D3D_OK);
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 8; x++)
                    static_cast<uint32_t*>(lr.pBits)[y * lr.Pitch / 4 + x] = 0xC0FF00FFu;
            a->UnlockRect(0);
            for (int i = 12; i < 20; i++)
                tira(i, D3DPT_TRIANGLELIST);
            CSuperficie* bb = nullptr;
            m_dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
            ASSERT_EQ(bb->LockRect(&lr, nullptr, 0), D3D_OK);
            for (int x = 0; x < 96; x++)
                static_cast<uint16_t*>(lr.pBits)[lr.Pitch / 2 * 20 + x] = 0xFFE0;
            bb->UnlockRect();
            bb->Release();
            for (int i = 20; i < 28; i++)
                tira(i, D3DPT_TRIANGLEFAN);
            m_dev->SetTexture(0, nullptr);
            a->Release();
            CTextura* p8 = Textura(D3DFMT_P8, 16, 16, 5);
            m_dev->SetTexture(0, p8);
            for (int i = 28; i < 34; i++)
                tira(i, D3DPT_TRIANGLESTRIP);
            PALETTEENTRY pal[256];
            for (int k = 0; k < 256; k++)
                pal[k] = {uint8_t(255 - k), uint8_t(k), uint8_t(k * 3), 200};
            m_dev->SetPaletteEntries(5, pal);
            for (int i = 34; i < 40; i++)
                tira(i, D3DPT_TRIANGLESTRIP);
            m_dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
            for (int i = 40; i < 46; i++)
                tira(i, D3DPT_TRIANGLESTRIP);
            m_dev->SetTexture(0, nullptr);
            p8->Release();
        },
        // Up to six blends stack on one pixel here: the two devices' rounding may drift two steps apart
        // in a few of them. A draw out of order or reading stale texels differs over whole quads.
        8);
}

TEST_F(D3DComparacion, MeshesKeepDepthOrderCullingAndPerspective) {
    Compara(
        64, 48,
        [&] {
            m_dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
            m_dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
            // A perspective projection with z in [0, w], looking down +z.
            D3DMATRIX proy{};
            float zn = 1, zf = 20;
            proy.m[0][0] = 1.5f;
            proy.m[1][1] = 2.0f;
            proy.m[2][2] = zf / (zf - zn);
            proy.m[2][3] = 1;
            proy.m[3][2] = -zn * zf / (zf - zn);
            m_dev->SetTransform(D3DTS_PROJECTION, &proy);
            SoloDifuso();
            // Near red first, far green after (hidden where they overlap), then a back-facing blue one
            // (culled).
            std::vector<VXyz> tris = {
                {-1, -1, 3, 0xFFFF0000},    {-1, 1, 3, 0xFFFF4040},   {1, -1, 3, 0xFFFF8080},
                {-2, -0.5f, 6, 0xFF00FF00}, {-2, 2, 9, 0xFF00FF00},   {2, 0, 4, 0xFF40FF40},
                {0, 0, 2.5f, 0xFF0000FF},   {1, 0, 2.5f, 0xFF0000FF}, {0, 1, 2.5f, 0xFF0000FF}};
            ASSERT_EQ(Dibuja(FVF_XYZ, D3DPT_TRIANGLELIST, tris), D3D_OK);
            // A viewport in a corner with its own depth range.
            D3DVIEWPORT8 vp = {40, 4, 20, 16, 0.0f, 0.5f};
            m_dev->SetViewport(&vp);
            std::vector<VXyz> t2 = {{-1, -1, 5, 0xFFFFFF00}, {-1, 1, 5, 0xFFFFFF00}, {1, -1, 5, 0xFF00FFFF}};
            ASSERT_EQ(Dibuja(FVF_XYZ, D3DPT_TRIANGLELIST, t2), D3D_OK);
        },
        6);
}

TEST_F(D3DComparacion, RenderTargetTextureDrawnBackFiltered) {
    Compara(48, 48, [&] {
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF202020, 1.0f, 0);
        CSuperficie* bb = nullptr;
        m_dev->GetRenderTarget(&bb);
        CTextura* rt = Destino32(16, 16);
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0x80FF8000, 1.0f, 0);
        m_dev->SetRenderState(D3DRS_ZENABLE, 0);
        SoloDifuso();
        Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(3.5f, 3.5f, 11.5f, 11.5f, 0xFF0040FF));
        m_dev->SetRenderTarget(bb, nullptr);
        bb->Release();
        m_dev->SetRenderState(D3DRS_ZENABLE, 0);
        SoloTextura();
        MezclaAlfa();
        m_dev->SetTexture(0, rt);
        // Point sampled at 2x, then bilinear at 1.5x.
        Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, -0.5f, 31.5f, 31.5f, 0xFFFFFFFF));
        m_dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        m_dev->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
        m_dev->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
        Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(23.5f, 23.5f, 47.5f, 47.5f, 0xFFFFFFFF));
        m_dev->SetTexture(0, nullptr);
        rt->Release();
    });
}

TEST_F(D3DComparacion, LockedBackBufferSeesDrawsAndReachesThePresent) {
    Compara(16, 8, [&] {
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
        // What was drawn is in memory when the back buffer is locked; what is written there is shown.
        CSuperficie* bb = nullptr;
        m_dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
        D3DLOCKED_RECT lr;
        ASSERT_EQ(bb->LockRect(&lr, nullptr, 0), D3D_OK);
        EXPECT_EQ(*static_cast<uint16_t*>(lr.pBits), 0x07E0);
        for (int x = 0; x < 8; x++)
            static_cast<uint16_t*>(lr.pBits)[lr.Pitch / 2 * 3 + x] = 0xF800;
        bb->UnlockRect();
        bb->Release();
        SoloDifuso();
        m_dev->SetRenderState(D3DRS_ZENABLE, 0);
        Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(3.5f, -0.5f, 5.5f, 7.5f, 0xFF0000FF));
    });
    EXPECT_EQ(m_dev->GetCaptura().GetPixel(1, 3), 0xF800);
    EXPECT_EQ(m_dev->GetCaptura().GetPixel(4, 3), 0x001F);
}

// The GPU device keeps the presented frame aside and reads it back only when the capture is asked for: the
// capture shows the last Present, not an earlier one nor what was drawn after it.
TEST_F(D3DComparacion, CaptureShowsTheLastPresentedFrame) {
    m_gpu = true;
    Crea(8, 4);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    EXPECT_EQ(m_dev->GetCaptura().GetPixel(3, 2), 0x001F);
    // Asked again after another Present, it follows.
    ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(m_dev->GetCaptura().GetPixel(0, 0), 0x07E0);
    EXPECT_EQ(m_dev->GetCaptura().GetPixel(7, 3), 0x07E0);
}

} // namespace
