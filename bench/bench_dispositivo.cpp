// Textured 2D quads through both 3D devices at 800 x 600: the software reference device and the GPU device
// (here on whatever OpenGL a headless EGL context gives, Mesa's llvmpipe on a machine without a GPU). The GPU
// rows are skipped where no such context can be made. Argument `gl`: 0 software, 1 GPU.
#include "Plataforma/D3D/Direct3D.h"
#include "Plataforma/D3D/Dispositivo.h"
#include "Plataforma/D3D/Software/Rasterizador.h"

#include <benchmark/benchmark.h>
#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <string>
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

    bool valida = false;

    Escena(bool mezcla, bool gpu) {
        CConfiguracionAdaptador config = GetConfiguracionAdaptador();
        config.gpuSinVentana = gpu;
        SetConfiguracionAdaptador(config);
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
        ResetConfiguracionAdaptador();
        valida = dev && dev->GetTipo() == (gpu ? TipoDispositivo::GL : TipoDispositivo::SOFTWARE);
        if (!valida) return;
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
        if (!valida) {
            if (dev) dev->Release();
            if (d3d) d3d->Release();
            return;
        }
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

    // The game's frame: an opaque background over the whole screen, 200 translucent 64x64 sprites, Present.
    void Fotograma(int semilla) {
        dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        Fondo();
        dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        Dibuja(200, 64, semilla);
        dev->Present(nullptr, nullptr, nullptr, nullptr);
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

const char* Nombre(bool gpu) {
    return gpu ? "GPU device" : "software device";
}

// The device of a run, or the run skipped when the GPU device cannot start here.
bool Prepara(benchmark::State& state, const Escena& e) {
    if (e.valida) return true;
    state.SkipWithError("no OpenGL 3.3 context for the GPU device");
    return false;
}

// 32x32 translucent quads, in batches of 1000 and a Present, so the GPU's queue is drained each round.
void BM_Quads32(benchmark::State& state) {
    bool gpu = state.range(0) != 0;
    Escena e(true, gpu);
    if (!Prepara(state, e)) return;
    int semilla = 0;
    for (auto _ : state) {
        e.Dibuja(1000, 32, semilla++);
        e.dev->Present(nullptr, nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetLabel(std::string(Nombre(gpu)) + ": quads of 32x32, alpha blended (items = quads)");
}
BENCHMARK(BM_Quads32)->ArgName("gl")->Arg(0)->Arg(1)->UseRealTime();

void BM_PantallaCompleta(benchmark::State& state) {
    bool gpu = state.range(0) != 0;
    Escena e(false, gpu);
    if (!Prepara(state, e)) return;
    for (auto _ : state) {
        e.Fondo();
        e.dev->Present(nullptr, nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(Nombre(gpu)) + ": 800x600 opaque textured quad + present");
}
BENCHMARK(BM_PantallaCompleta)->ArgName("gl")->Arg(0)->Arg(1)->UseRealTime();

void BM_Fotograma(benchmark::State& state) {
    bool gpu = state.range(0) != 0;
    Escena e(true, gpu);
    if (!Prepara(state, e)) return;
    int semilla = 0;
    for (auto _ : state)
        e.Fotograma(semilla++);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(Nombre(gpu)) + ": background + 200 blended 64x64 sprites + present");
}
BENCHMARK(BM_Fotograma)->ArgName("gl")->Arg(0)->Arg(1)->UseRealTime();

// The same frame on the software device drawing on the calling thread only.
void BM_FotogramaUnHilo(benchmark::State& state) {
    SetBandas(1);
    Escena e(true, false);
    int semilla = 0;
    for (auto _ : state)
        e.Fotograma(semilla++);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("software device on one thread: the same frame");
    SetBandas(0);
}
BENCHMARK(BM_FotogramaUnHilo)->UseRealTime();

// The same frame through the software device's general pipeline only, as it drew before its specialised
// loops.
void BM_FotogramaGeneral(benchmark::State& state) {
    UsaCaminosRapidos(false);
    SetBandas(1);
    Escena e(true, false);
    int semilla = 0;
    for (auto _ : state)
        e.Fotograma(semilla++);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("software device, general pipeline on one thread: the same frame");
    UsaCaminosRapidos(true);
    SetBandas(0);
}
BENCHMARK(BM_FotogramaGeneral)->UseRealTime();

// Per pixel, the unit models' draw against the background's: a mesh of 40 x 40 cells of `lado` pixels, two
// triangles each, in the models' states (filtered texture modulated by the lit vertex colour, the texture
// factor added as the tint, depth and alpha tests) on the software device, beside one opaque textured quad
// over the screen, the background's fast rows. Argument `rapido`: 0 the general per-pixel pipeline (the
// reference the specialised rows must match), 1 the specialised rows. Items are pixels; with cells of 6
// pixels (a model's faces on the screen) the triangles' set-up weighs as much as their rows, with 24 the rows
// show. `desnuda`: the same mesh as a bare depth-tested span (one point-sampled texel selected, one colour,
// no tint or alpha test), the floor under the model's rows.
void DibujaMalla(benchmark::State& state, bool rapido, int kLado, bool desnuda) {
    UsaCaminosRapidos(rapido);
    SetBandas(1);
    Escena e(false, false);
    constexpr int kCeldas = 40, kX0 = 10, kY0 = 10;
    std::vector<Vertice> malla;
    for (int j = 0; j < kCeldas; j++)
        for (int i = 0; i < kCeldas; i++) {
            auto v = [&](int a, int b) {
                const float x = float(kX0 + a * kLado) - 0.5f, y = float(kY0 + b * kLado) - 0.5f;
                const uint32_t luz = desnuda ? 255u : uint32_t(96 + (a * 7 + b * 3) % 160);
                return Vertice{x, y, 0.3f + 0.004f * float(a + b), 1, 0xFF000000u | luz * 0x010101u,
                               float(a) / 23.0f,
                               // v moves along the rows too, as on a model's slanted faces.
                               float(b) / 19.0f + float(a) / 97.0f};
            };
            const Vertice q[6] = {v(i, j),         v(i, j + 1), v(i + 1, j),
                                  v(i + 1, j + 1), v(i, j + 1), v(i + 1, j)};
            malla.insert(malla.end(), q, q + 6);
        }
    CDispositivo* dev = e.dev;
    dev->SetRenderState(D3DRS_ZENABLE, 1);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, 1);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    if (desnuda) {
        dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    } else {
        dev->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
        dev->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        dev->SetRenderState(D3DRS_ALPHAREF, 1);
        dev->SetRenderState(D3DRS_TEXTUREFACTOR, 0x00102030);
        dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        dev->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
        dev->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TFACTOR);
        dev->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
        dev->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        dev->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
    }
    const uint32_t bytes = uint32_t(malla.size() * sizeof(Vertice));
    CBufferVertices* vb = nullptr;
    dev->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, FVF, D3DPOOL_MANAGED, &vb);
    uint8_t* p = nullptr;
    vb->Lock(0, bytes, &p, 0);
    memcpy(p, malla.data(), bytes);
    vb->Unlock();
    dev->SetStreamSource(0, vb, sizeof(Vertice));
    for (auto _ : state) {
        dev->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        dev->BeginScene();
        dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, uint32_t(malla.size() / 3));
        dev->EndScene();
    }
    dev->SetStreamSource(0, nullptr, 0);
    vb->Release();
    state.SetItemsProcessed(state.iterations() * int64_t(kCeldas * kLado) * (kCeldas * kLado));
    UsaCaminosRapidos(true);
    SetBandas(0);
}

void BM_ModeloPorPixel(benchmark::State& state) {
    const bool rapido = state.range(0) != 0;
    DibujaMalla(state, rapido, int(state.range(1)), false);
    state.SetLabel(rapido ? "model rows, per pixel" : "model through the general pipeline, per pixel");
}
BENCHMARK(BM_ModeloPorPixel)->ArgNames({"rapido", "lado"})->ArgsProduct({{0, 1}, {6, 14}});

void BM_ModeloDesnudoPorPixel(benchmark::State& state) {
    DibujaMalla(state, true, int(state.range(0)), true);
    state.SetLabel("bare depth-tested textured rows of the same mesh, per pixel");
}
BENCHMARK(BM_ModeloDesnudoPorPixel)->ArgName("lado")->Arg(6)->Arg(14);

// The reference of the one above: the background's opaque textured quad over the screen, on one thread.
void BM_FondoPorPixel(benchmark::State& state) {
    SetBandas(1);
    Escena e(false, false);
    for (auto _ : state)
        e.Fondo();
    state.SetItemsProcessed(state.iterations() * 800 * 600);
    state.SetLabel("background quad, per pixel");
    SetBandas(0);
}
BENCHMARK(BM_FondoPorPixel);

// The floor under the rows above, as plain loops with no device around them, on 800 x 600 pixels of the
// same 512 x 512 texture in rows cut into pieces of `fila` pixels (800: whole rows; 7: the average row of the
// mesh's triangles of lado 14; 3: of lado 6), each piece starting its steps from doubles as a triangle's row
// does. Items are pixels. `paso` 0: the background's span (a texel a pixel, converted to 16 bits); 1: the
// same behind a 16-bit depth test and write; 2: a unit model's pixel as the model rows do it, four pixels a
// step in SSE2: the texture coordinates stepped in 32.32 fixed point, a filtered sample of four texels,
// modulated by the lit colour stepped per pixel, the tint added, the alpha test, then the depth (a double
// stepped and rounded per pixel) tested and written with the colour.
void SueloModelo(benchmark::State& state, int fila);

void BM_SueloPorPixel(benchmark::State& state) {
    const int paso = int(state.range(0)), fila = int(state.range(1));
    static const char* const nombres[] = {"background span", "depth-tested span", "model pixel, SSE2"};
    state.SetLabel(std::string("plain loop: ") + nombres[paso] + ", per pixel");
    if (paso == 2) {
        SueloModelo(state, fila);
        return;
    }
    constexpr int W = 800, H = 600, T = 512;
    std::vector<uint32_t> textura(T * T);
    for (int i = 0; i < T * T; i++)
        textura[i] = uint32_t(i * 0x01020304u) | 0x80000000u;
    std::vector<uint16_t> destino(W * H), profundidad(W * H);
    constexpr double FIJO = 4294967296.0;
    // Depth falls from 0.9 to 0.4 along a row: always inside the 16-bit range.
    const double du = double(T) / W, dz = -0.5 / W;
    auto a565 = [](uint32_t c) {
        return uint16_t(((c >> 8) & 0xF800u) | ((c >> 5) & 0x07E0u) | ((c >> 3) & 0x001Fu));
    };
    for (auto _ : state) {
        std::fill(profundidad.begin(), profundidad.end(), uint16_t(0xFFFF));
        for (int y = 0; y < H; y++) {
            const uint32_t* const filaT0 = &textura[size_t(y * T / H) * T];
            uint16_t* const d = &destino[size_t(y) * W];
            uint16_t* const pz = &profundidad[size_t(y) * W];
            for (int x0 = 0; x0 < W; x0 += fila) {
                const int x1 = std::min(W, x0 + fila);
                int64_t U = int64_t((x0 * du) * FIJO), dU = int64_t(du * FIJO);
                uint32_t Z = uint32_t((0.9 + x0 * dz) * 65535.0 * 65536.0),
                         dZ = uint32_t(int32_t(dz * 65535.0 * 65536.0));
                for (int x = x0; x < x1; x++, U += dU, Z += dZ) {
                    const size_t iu = size_t(U >> 32) & (T - 1);
                    if (paso == 0) {
                        d[x] = a565(filaT0[iu]);
                        continue;
                    }
                    const uint16_t zq = uint16_t(Z >> 16);
                    if (zq > pz[x]) continue;
                    pz[x] = zq;
                    d[x] = a565(filaT0[iu]);
                }
            }
        }
        benchmark::DoNotOptimize(destino.data());
        benchmark::DoNotOptimize(profundidad.data());
    }
    state.SetItemsProcessed(state.iterations() * W * H);
}

constexpr int W_SUELO = 800, H_SUELO = 600, T_SUELO = 512;

// One frame of the model pixel's floor: a call of its own, so that an instruction count can take it alone.
[[gnu::noinline]] void FotogramaSuelo(const std::vector<uint32_t>& textura, uint16_t* destino,
                                      uint16_t* profundidad, int fila) {
    constexpr int W = W_SUELO, H = H_SUELO, T = T_SUELO;
    constexpr double FIJO = 4294967296.0;
    // Per pixel along a row: u by 0.64 texels, v by 0.1, depth from 0.9 down by 0.5 over the row, the lit
    // colour's channels by a little over one step in four.
    const double du = double(T) / W, dv = 0.1, dz = -0.5 / W, dluz = 0.3;
    const __m128i cero = _mm_setzero_si128(), maximo = _mm_set1_epi16(255),
                  signo = _mm_set1_epi16(short(0x8000));
    const __m128i tinte = _mm_setr_epi16(0x30, 0x20, 0x10, 0, 0x30, 0x20, 0x10, 0);
    // The alpha channel of the stage selects the texel's: its "lit colour" lane is 255.
    const __m128i alfaBlanco = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128d escala = _mm_set1_pd(65535.0), medio = _mm_set1_pd(0.5), ceroD = _mm_setzero_pd();
    auto bilineal = [&](const uint32_t* f0, const uint32_t* f1, int64_t U, int64_t V) {
        const uint32_t iu = uint32_t(U >> 32) & (T - 1), iu1 = (iu + 1) & (T - 1);
        const uint32_t pu = ((uint32_t(U) >> 23) + 1) >> 1, pv = ((uint32_t(V) >> 23) + 1) >> 1;
        const __m128i w = _mm_set1_epi32(int(pu << 16 | (256 - pu)));
        auto horizontal = [&](const uint32_t* f) {
            const __m128i pares =
                _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(f[iu])), _mm_cvtsi32_si128(int(f[iu1])));
            return _mm_cvtepi32_ps(_mm_madd_epi16(_mm_unpacklo_epi8(pares, cero), w));
        };
        const __m128 s = _mm_add_ps(_mm_add_ps(_mm_mul_ps(horizontal(f0), _mm_set1_ps(float(256 - pv))),
                                               _mm_mul_ps(horizontal(f1), _mm_set1_ps(float(pv)))),
                                    _mm_set1_ps(32768.0f));
        return _mm_srli_epi32(_mm_cvttps_epi32(s), 16);
    };
    std::fill(profundidad, profundidad + size_t(W) * H, uint16_t(0xFFFF));
    for (int y = 0; y < H; y++) {
        uint16_t* const d = destino + size_t(y) * W;
        uint16_t* const pz = profundidad + size_t(y) * W;
        for (int x0 = 0; x0 < W; x0 += fila) {
            const int x1 = std::min(W, x0 + fila);
            int64_t U = int64_t(((x0 * du) - 0.5) * FIJO), dU = int64_t(du * FIJO);
            int64_t V = int64_t((y * 0.85 + x0 * dv - 0.5) * FIJO), dV = int64_t(dv * FIJO);
            double z = 0.9 + x0 * dz;
            // The lit colour in 32.32 per channel, two channels a register.
            __m128i luz01 =
                _mm_set_epi64x(int64_t((96.0 + y % 64) * FIJO), int64_t((128.0 + x0 % 64) * FIJO));
            __m128i luz23 = _mm_set_epi64x(0, int64_t(160.0 * FIJO));
            const __m128i dluz01 = _mm_set1_epi64x(int64_t(dluz * FIJO)),
                          dluz23 = _mm_set_epi64x(0, int64_t(dluz * FIJO));
            const __m128i redondeo = _mm_set1_epi64x(int64_t(1) << 31);
            auto luz = [&] {
                const __m128i altos = _mm_castps_si128(_mm_shuffle_ps(
                    _mm_castsi128_ps(_mm_add_epi64(luz01, redondeo)),
                    _mm_castsi128_ps(_mm_add_epi64(luz23, redondeo)), _MM_SHUFFLE(3, 1, 3, 1)));
                luz01 = _mm_add_epi64(luz01, dluz01);
                luz23 = _mm_add_epi64(luz23, dluz23);
                return _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(altos, altos), cero), maximo);
            };
            for (int x = x0; x < x1; x += 4) {
                const double z0 = z, z1 = z0 + dz, z2 = z1 + dz, z3 = z2 + dz;
                z = z3 + dz;
                auto cuantiza2 = [&](double a, double b) {
                    const __m128d v = _mm_add_pd(_mm_mul_pd(_mm_set_pd(b, a), escala), medio);
                    return _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(v, ceroD), escala));
                };
                const __m128i zq32 = _mm_unpacklo_epi64(cuantiza2(z0, z1), cuantiza2(z2, z3));
                const __m128i zq = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(zq32, 16), 16), cero);
                const __m128i zViejo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pz + x));
                // Lanes past the piece's end fail the depth test, so they keep what they held.
                const __m128i dentro =
                    _mm_cmplt_epi16(_mm_setr_epi16(0, 1, 2, 3, 4, 4, 4, 4), _mm_set1_epi16(short(x1 - x)));
                __m128i pasa = _mm_andnot_si128(
                    _mm_cmpgt_epi16(_mm_xor_si128(zq, signo), _mm_xor_si128(zViejo, signo)), dentro);
                __m128i t[4], l[4];
                for (int k = 0; k < 4; k++) {
                    l[k] = _mm_or_si128(luz(), alfaBlanco);
                    const uint32_t iv = uint32_t(V >> 32) & (T - 1);
                    t[k] = bilineal(&textura[size_t(iv) * T], &textura[size_t((iv + 1) & (T - 1)) * T], U, V);
                    U += dU;
                    V += dV;
                }
                auto modula = [&](__m128i a, __m128i b, __m128i la, __m128i lb) {
                    const __m128i tx = _mm_packs_epi32(a, b), lz = _mm_unpacklo_epi64(la, lb);
                    const __m128i p = _mm_add_epi16(_mm_mullo_epi16(tx, lz), _mm_set1_epi16(128));
                    const __m128i c = _mm_srli_epi16(_mm_add_epi16(p, _mm_srli_epi16(p, 8)), 8);
                    return _mm_min_epi16(_mm_add_epi16(c, tinte), maximo);
                };
                const __m128i px =
                    _mm_packus_epi16(modula(t[0], t[1], l[0], l[1]), modula(t[2], t[3], l[2], l[3]));
                const __m128i opaco = _mm_cmpgt_epi32(_mm_srli_epi32(px, 24), cero);
                pasa = _mm_and_si128(pasa, _mm_packs_epi32(opaco, opaco));
                const __m128i r = _mm_and_si128(_mm_srli_epi32(px, 8), _mm_set1_epi32(0xF800));
                const __m128i g = _mm_and_si128(_mm_srli_epi32(px, 5), _mm_set1_epi32(0x07E0));
                const __m128i b = _mm_and_si128(_mm_srli_epi32(px, 3), _mm_set1_epi32(0x001F));
                const __m128i c565 =
                    _mm_srai_epi32(_mm_slli_epi32(_mm_or_si128(_mm_or_si128(r, g), b), 16), 16);
                const __m128i nuevo = _mm_packs_epi32(c565, c565);
                auto elige = [&](__m128i n, __m128i v) {
                    return _mm_or_si128(_mm_and_si128(pasa, n), _mm_andnot_si128(pasa, v));
                };
                __m128i* const pd = reinterpret_cast<__m128i*>(d + x);
                _mm_storel_epi64(pd, elige(nuevo, _mm_loadl_epi64(pd)));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(pz + x), elige(zq, zViejo));
            }
        }
    }
}

void SueloModelo(benchmark::State& state, int fila) {
    constexpr int W = W_SUELO, H = H_SUELO, T = T_SUELO;
    std::vector<uint32_t> textura(T * T);
    // Some texels transparent, so the alpha test drops pixels as a model's cut-outs do.
    for (int i = 0; i < T * T; i++)
        textura[i] = uint32_t(i * 0x01020304u) | (i % 37 == 0 ? 0u : 0x80000000u);
    // Four more pixels a row than drawn: the last group of a row may load past its end and keeps them.
    std::vector<uint16_t> destino(W * H + 4), profundidad(W * H + 4);
    for (auto _ : state) {
        FotogramaSuelo(textura, destino.data(), profundidad.data(), fila);
        benchmark::DoNotOptimize(destino.data());
        benchmark::DoNotOptimize(profundidad.data());
    }
    state.SetItemsProcessed(state.iterations() * W * H);
}
BENCHMARK(BM_SueloPorPixel)->ArgNames({"paso", "fila"})->ArgsProduct({{0, 1, 2}, {800, 7, 3}});

// Where bands start to pay: 20 blended quads of `lado` pixels a side, drawn by one call, on the calling
// thread only (bandas 1) or split over every worker (bandas 8). Items are pixels.
void BM_Bandas(benchmark::State& state) {
    const int lado = int(state.range(0));
    SetBandas(int(state.range(1)));
    Escena e(true, false);
    int semilla = 0;
    for (auto _ : state)
        e.Dibuja(20, float(lado), semilla++);
    state.SetItemsProcessed(state.iterations() * 20 * lado * lado);
    SetBandas(0);
}
BENCHMARK(BM_Bandas)->ArgNames({"lado", "bandas"})->ArgsProduct({{16, 32, 64, 128}, {1, 8}})->UseRealTime();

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

// Reference: the frame's pixels as a plain per-pixel loop with no device around it (copy the background,
// blend 200 64x64 32-bit sprites into the 16-bit frame).
void BM_ReferenciaFotogramaPlano(benchmark::State& state) {
    std::vector<uint16_t> fondo(800 * 600, 0x1234), marco(800 * 600);
    std::vector<uint32_t> sprite(64 * 64);
    for (int i = 0; i < 64 * 64; i++)
        sprite[i] = uint32_t(i * 0x01020304u);
    int semilla = 0;
    for (auto _ : state) {
        memcpy(marco.data(), fondo.data(), fondo.size() * 2);
        for (int s = 0; s < 200; s++) {
            int x0 = (s * 97 + semilla * 13) % (800 - 64), y0 = (s * 61 + semilla * 7) % (600 - 64);
            for (int y = 0; y < 64; y++)
                for (int x = 0; x < 64; x++) {
                    uint32_t t = sprite[y * 64 + x], a = t >> 24;
                    uint16_t& d = marco[(y0 + y) * 800 + x0 + x];
                    uint32_t dr = (d >> 11) << 3, dg = ((d >> 5) & 63) << 2, db = (d & 31) << 3;
                    uint32_t r = (((t >> 16) & 255) * a + dr * (255 - a) + 127) / 255;
                    uint32_t g = (((t >> 8) & 255) * a + dg * (255 - a) + 127) / 255;
                    uint32_t b = ((t & 255) * a + db * (255 - a) + 127) / 255;
                    d = uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
                }
        }
        semilla++;
        benchmark::DoNotOptimize(marco.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("plain loop: background copy + 200 blended 64x64 sprites");
}
BENCHMARK(BM_ReferenciaFotogramaPlano);

} // namespace
