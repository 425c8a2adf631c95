// Texels written into part of a texture reach the next draw on both devices, while the GPU device sends GL
// only the rows that changed since its copy was last brought up to date; and the rectangles a surface
// gathers of what was written into it.
#include "D3DComun.h"
#include "Plataforma/D3D/GL/DispositivoGL.h"

#include <functional>

using namespace d3dprueba;

namespace {

using Texel = std::function<uint32_t(uint32_t x, uint32_t y)>;

uint32_t Base(uint32_t x, uint32_t y) {
    return 0xFF000000u | (x * 32) << 16 | (y * 32) << 8 | 0x40;
}

class D3DSubida : public EnAmbos<D3DPrueba> {
protected:
    // Writes texel(x, y) into `zona` of the texture through a lock of that rectangle (null: all of it).
    static void Escribe(CTextura* t, const RECT* zona, const Texel& texel) {
        RECT r = zona ? *zona : RECT{0, 0, int32_t(t->GetAncho()), int32_t(t->GetAlto())};
        D3DLOCKED_RECT lr;
        ASSERT_EQ(t->LockRect(0, &lr, zona, 0), D3D_OK);
        for (int32_t y = r.top; y < r.bottom; y++)
            for (int32_t x = r.left; x < r.right; x++) {
                uint32_t v = texel(uint32_t(x), uint32_t(y));
                memcpy(static_cast<uint8_t*>(lr.pBits) + (y - r.top) * lr.Pitch + (x - r.left) * 4, &v, 4);
            }
        t->UnlockRect(0);
    }

    CTextura* Nueva(const Texel& texel) {
        CTextura* t = nullptr;
        EXPECT_EQ(m_dev->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t), D3D_OK);
        Escribe(t, nullptr, texel);
        return t;
    }

    // The 8 x 8 back buffer after drawing the texture over it, a texel a pixel.
    std::vector<uint32_t> Cuadro(CTextura* t) {
        m_dev->SetTexture(0, t);
        m_dev->SetRenderState(D3DRS_ZENABLE, 0);
        SoloTextura();
        EXPECT_EQ(Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, -0.5f, 7.5f, 7.5f, 0xFFFFFFFF)), D3D_OK);
        m_dev->SetTexture(0, nullptr);
        std::vector<uint32_t> r;
        for (uint32_t y = 0; y < 8; y++)
            for (uint32_t x = 0; x < 8; x++)
                r.push_back(BB(x, y));
        return r;
    }

    // The frame a texture made afresh with these texels gives.
    std::vector<uint32_t> Esperado(const Texel& texel) {
        CTextura* t = Nueva(texel);
        std::vector<uint32_t> r = Cuadro(t);
        t->Release();
        return r;
    }

    // Texel bytes the GPU device has sent to GL; 0 on the software device.
    uint64_t Subidos() const {
        const auto* gl = dynamic_cast<const CDispositivoGL*>(m_dev);
        return gl ? gl->GetBytesSubidos() : 0;
    }
};
INSTANTIATE_TEST_SUITE_P(Dispositivos, D3DSubida, ::testing::Bool(), NombreDispositivo);

TEST_P(D3DSubida, PartialWritesReachTheNextDrawAndOnlyChangedRowsAreSent) {
    Crea(8, 8);
    CTextura* t = Nueva(Base);
    ASSERT_EQ(Cuadro(t), Esperado(Base));

    // A rectangle inside: the rest of the texture stays as it was.
    RECT dentro{2, 3, 5, 6};
    const Texel conDentro = [&](uint32_t x, uint32_t y) {
        bool en = int32_t(x) >= dentro.left && int32_t(x) < dentro.right && int32_t(y) >= dentro.top &&
                  int32_t(y) < dentro.bottom;
        return en ? 0xFF1020F0u : Base(x, y);
    };
    Escribe(t, &dentro, conDentro);
    EXPECT_EQ(Cuadro(t), Esperado(conDentro));

    // Bytes sent for the texture's draw alone.
    const auto dibuja = [&](const Texel& esperado, uint64_t bytes) {
        uint64_t antes = Subidos();
        std::vector<uint32_t> cuadro = Cuadro(t);
        if (m_gpu) {
            EXPECT_EQ(Subidos() - antes, bytes);
        }
        EXPECT_EQ(cuadro, Esperado(esperado));
    };

    // The same bytes written again over the whole texture: nothing to send.
    Escribe(t, nullptr, conDentro);
    dibuja(conDentro, 0);

    // A lock of rows 1 to 6 that changes only row 6 sends that row of the locked columns.
    RECT filas{1, 1, 7, 7};
    const Texel conFila = [&](uint32_t x, uint32_t y) {
        return y == 6 && x >= 1 && x < 7 ? 0xFFF0F0F0u : conDentro(x, y);
    };
    Escribe(t, &filas, conFila);
    dibuja(conFila, 6 * 4);

    // Back to the first texels, through locks of two rectangles before one draw.
    RECT arriba{0, 0, 8, 4}, abajo{0, 4, 8, 8};
    Escribe(t, &arriba, Base);
    Escribe(t, &abajo, Base);
    EXPECT_EQ(Cuadro(t), Esperado(Base));
    t->Release();
}

// A render-target texture the device drew into, then copied into in part: the copy holds both.
TEST_P(D3DSubida, ACopyIntoADrawnTargetKeepsWhatWasDrawn) {
    Crea(8, 8);
    CTextura* rt = nullptr;
    ASSERT_EQ(m_dev->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &rt),
              D3D_OK);
    CSuperficie* bb = m_dev->GetBackBufferDirecto();
    CSuperficie* destino = nullptr;
    rt->GetSurfaceLevel(0, &destino);
    for (uint32_t vuelta = 0; vuelta < 2; vuelta++) {
        // Drawn, copied into, drawn from; twice, so the second copy is not the texture's first upload.
        const uint32_t fondo = vuelta ? 0xFF00FF00u : 0xFFFF0000u;
        ASSERT_EQ(m_dev->SetRenderTarget(destino, nullptr), D3D_OK);
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, fondo, 1.0f, 0);
        ASSERT_EQ(m_dev->SetRenderTarget(bb, nullptr), D3D_OK);
        CTextura* origen = Nueva(Base);
        CSuperficie* s = origen->GetSuperficie();
        RECT r{1, 2, 3 + int32_t(vuelta), 4};
        POINT p{4, 5};
        ASSERT_EQ(m_dev->CopyRects(s, &r, 1, destino, &p), D3D_OK);
        origen->Release();
        const Texel esperado = [&](uint32_t x, uint32_t y) {
            bool en = int32_t(x) >= p.x && int32_t(x) < p.x + r.right - r.left && int32_t(y) >= p.y &&
                      int32_t(y) < p.y + r.bottom - r.top;
            return en ? Base(x - p.x + r.left, y - p.y + r.top) : fondo;
        };
        EXPECT_EQ(Cuadro(rt), Esperado(esperado)) << vuelta;
    }
    destino->Release();
    rt->Release();
}

// What a surface gathers of where it was written: lock rectangles and copies, joined until taken.
TEST_F(D3DPrueba, SurfacesGatherTheRectanglesWrittenIntoThem) {
    Crea(8, 8);
    CTextura* t = nullptr;
    ASSERT_EQ(m_dev->CreateTexture(16, 8, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &t), D3D_OK);
    CTextura* otra = nullptr;
    ASSERT_EQ(m_dev->CreateTexture(16, 8, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &otra), D3D_OK);
    CSuperficie* s = t->GetSuperficie();
    const auto bloquea = [&](const RECT* r) {
        D3DLOCKED_RECT lr;
        ASSERT_EQ(s->LockRect(&lr, r, 0), D3D_OK);
        ASSERT_EQ(s->UnlockRect(), D3D_OK);
    };
    const auto igual = [](const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    RECT a{1, 2, 3, 4}, b{10, 0, 12, 1}, c{0, 0, 16, 8};
    POINT p{5, 6};
    RECT copia{0, 0, 2, 2};
    struct Caso {
        const char* que;
        std::function<void()> escribe;
        RECT zona;
    } casos[] = {
        {"nothing", [] {}, RECT{}},
        {"a lock of a rectangle", [&] { bloquea(&a); }, a},
        {"two locks, joined", [&] { bloquea(&a), bloquea(&b); }, RECT{1, 0, 12, 4}},
        {"a whole lock", [&] { bloquea(nullptr); }, c},
        {"a copy", [&] { m_dev->CopyRects(otra->GetSuperficie(), &copia, 1, s, &p); }, RECT{5, 6, 7, 8}},
        {"a refused copy", [&] { m_dev->CopyRects(otra->GetSuperficie(), &c, 1, s, &p); }, RECT{}},
    };
    for (const Caso& k : casos) {
        uint32_t version = s->GetVersion();
        k.escribe();
        EXPECT_EQ(s->GetVersion() != version, k.zona.right > k.zona.left) << k.que;
        RECT zona = s->GetZonaEscrita();
        EXPECT_TRUE(igual(s->TomaZonaParaCopia(), k.zona)) << k.que;
        EXPECT_TRUE(igual(s->TomaZonaEscrita(), k.zona)) << k.que;
        EXPECT_TRUE(igual(zona, k.zona)) << k.que;
        // Taken: nothing is left for either reader.
        EXPECT_EQ(s->TomaZonaParaCopia().right, 0) << k.que;
        EXPECT_EQ(s->TomaZonaEscrita().right, 0) << k.que;
    }
    otra->Release();
    t->Release();
}

} // namespace
