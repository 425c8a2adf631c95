// Textured 2D quads per second through the software 3D device at 800 x 600.
#include "Plataforma/D3D/Direct3D.h"
#include "Plataforma/D3D/Dispositivo.h"
#include "Plataforma/D3D/Rasterizador.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace d3d;

namespace {

struct Vertice {
    float x, y, z, rhw;
    uint32_t c;
    float u, v;
};
constexpr uint32_t FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct Escena {
    CDirect3D* d3d = nullptr;
    CDispositivo* dev = nullptr;
    CTextura* atlas = nullptr;
    CBufferVertices* vb = nullptr;
    uint32_t capacidad = 6 * 1000;

    explicit Escena(bool mezcla) {
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = 800;
        p.BackBufferHeight = 600;
        p.BackBufferFormat = D3DFMT_R5G6B5;
        p.BackBufferCount = 1;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = 1;
        p.EnableAutoDepthStencil = 1;
        p.AutoDepthStencilFormat = D3DFMT_D16;
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p, &dev);
        dev->CreateTexture(512, 512, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &atlas);
        D3DLOCKED_RECT lr;
        atlas->LockRect(0, &lr, nullptr, 0);
        for (int y = 0; y < 512; y++)
            for (int x = 0; x < 512; x++) {
                uint32_t c = uint32_t(x * 0x010203 + y * 0x030201) | (uint32_t((x ^ y) & 255) << 24);
                memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch + x * 4, &c, 4);
            }
        atlas->UnlockRect(0);
        dev->CreateVertexBuffer(capacidad * sizeof(Vertice), D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, FVF,
                                D3DPOOL_DEFAULT, &vb);
        // The standard translucent picture: colour from the texture, alpha = texture x vertex.
        dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        dev->SetRenderState(D3DRS_ZENABLE, 0);
        dev->SetRenderState(D3DRS_LIGHTING, 0);
        dev->SetRenderState(D3DRS_ALPHABLENDENABLE, mezcla);
        dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
        dev->SetTexture(0, atlas);
        dev->SetVertexShader(FVF);
        dev->SetStreamSource(0, vb, sizeof(Vertice));
    }
    ~Escena() {
        dev->SetTexture(0, nullptr);
        dev->SetStreamSource(0, nullptr, 0);
        vb->Release();
        atlas->Release();
        dev->Release();
        d3d->Release();
    }

    // One textured quad over the whole screen.
    void Fondo() {
        uint8_t* p = nullptr;
        vb->Lock(0, 6 * sizeof(Vertice), &p, D3DLOCK_DISCARD);
        Vertice tl{-0.5f, -0.5f, 1, 1, ~0u, 0, 0}, tr{799.5f, -0.5f, 1, 1, ~0u, 1, 0};
        Vertice bl{-0.5f, 599.5f, 1, 1, ~0u, 0, 1}, br{799.5f, 599.5f, 1, 1, ~0u, 1, 1};
        Vertice q[6] = {tl, bl, tr, br, bl, tr};
        memcpy(p, q, sizeof(q));
        vb->Unlock();
        dev->BeginScene();
        dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
        dev->EndScene();
    }

    // One batch of `n` quads of `lado` pixels spread over the screen, as the sprite code writes them.
    void Dibuja(int n, float lado, int semilla) {
        uint8_t* p = nullptr;
        vb->Lock(0, n * 6 * sizeof(Vertice), &p, D3DLOCK_DISCARD);
        auto* v = reinterpret_cast<Vertice*>(p);
        for (int i = 0; i < n; i++) {
            float x = float((i * 97 + semilla * 13) % int(800 - lado)) - 0.5f;
            float y = float((i * 61 + semilla * 7) % int(600 - lado)) - 0.5f;
            float u0 = float(i % 7) * 64 / 512, u1 = u0 + lado / 512, v1 = lado / 512;
            Vertice tl{x, y, 1, 1, 0xFFFFFFFF, u0, 0}, tr{x + lado, y, 1, 1, 0xFFFFFFFF, u1, 0};
            Vertice bl{x, y + lado, 1, 1, 0xFFFFFFFF, u0, v1},
                br{x + lado, y + lado, 1, 1, 0xFFFFFFFF, u1, v1};
            Vertice q[6] = {tl, bl, tr, br, bl, tr};
            memcpy(v + 6 * i, q, sizeof(q));
        }
        vb->Unlock();
        dev->BeginScene();
        dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2 * n);
        dev->EndScene();
    }
};

void BM_Sprites64(benchmark::State& state) {
    Escena e(true);
    int semilla = 0;
    for (auto _ : state)
        e.Dibuja(100, 64, semilla++);
    state.SetItemsProcessed(state.iterations() * 100);
    state.SetLabel("quads of 64x64, alpha blended");
}
BENCHMARK(BM_Sprites64);

void BM_PantallaCompleta(benchmark::State& state) {
    Escena e(false);
    for (auto _ : state) {
        e.Fondo();
        e.dev->Present(nullptr, nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("800x600 opaque textured quad + present");
}
BENCHMARK(BM_PantallaCompleta);

// The game's frame: an opaque background over the whole screen, 200 translucent 64x64 sprites, Present.
// Argument 0 runs the general pipeline only, as the device drew before its specialised loops.
void BM_Fotograma(benchmark::State& state) {
    UsaCaminosRapidos(state.range(0) != 0);
    Escena e(true);
    int semilla = 0;
    for (auto _ : state) {
        e.dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        e.Fondo();
        e.dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        e.Dibuja(200, 64, semilla++);
        e.dev->Present(nullptr, nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) ? "background + 200 blended 64x64 sprites + present"
                                  : "the same through the general pipeline");
    UsaCaminosRapidos(true);
}
BENCHMARK(BM_Fotograma)->Arg(1)->Arg(0);

// Reference: copying one 800x600 16-bit frame.
void BM_ReferenciaCopia(benchmark::State& state) {
    std::vector<uint16_t> a(800 * 600, 0x1234), b(800 * 600);
    for (auto _ : state) {
        memcpy(b.data(), a.data(), a.size() * 2);
        benchmark::DoNotOptimize(b.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("memcpy of an 800x600 16-bit frame");
}
BENCHMARK(BM_ReferenciaCopia);

} // namespace
