// The specialised pixel loops of the software device against its general pipeline: the same scenes, drawn
// once each way, must leave the same bytes in the target.
#include "D3DComun.h"

#include "Plataforma/D3D/Software/Rasterizador.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <random>
#include <thread>

using namespace d3dprueba;

namespace {

struct Etapa {
    uint32_t colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2;
};
struct Mezcla {
    bool activa;
    uint32_t origen, destino, op;
};
// None, the alpha blend, adding, and a generic blend that subtracts.
const Mezcla MEZCLAS[] = {
    {false, D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLENDOP_ADD},
    {true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
    {true, D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_ADD},
    {true, D3DBLEND_SRCCOLOR, D3DBLEND_INVSRCALPHA, D3DBLENDOP_REVSUBTRACT},
};

class D3DCaminoRapido : public D3DPrueba {
protected:
    void TearDown() override {
        UsaCaminosRapidos(true);
        UsaGruposDeCuatro(true);
        SetBandas(0);
        D3DPrueba::TearDown();
    }

    uint32_t m_factor = 0x9C3F71D2;

    // A 32 x 32 device whose current palette gives every P8 texel its own colour and alpha.
    void CreaConPaleta() {
        Crea(32, 32);
        PALETTEENTRY pal[256];
        for (int i = 0; i < 256; i++)
            pal[i] = {uint8_t(i * 7), uint8_t(i * 13), uint8_t(255 - i), uint8_t(i * 29)};
        m_dev->SetPaletteEntries(0, pal);
        m_dev->SetCurrentTexturePalette(0);
    }

    // Draws the scene into a fresh target of format `destino` and answers its bytes.
    std::vector<uint8_t> Escena(bool rapido, D3DFORMAT textura, D3DFORMAT destino, const Etapa& e,
                                const Mezcla& m, bool pruebas, uint32_t semilla) {
        UsaCaminosRapidos(rapido);
        CTextura* rt = nullptr;
        CSuperficie* s = nullptr;
        if (destino == D3DFMT_R5G6B5) {
            s = m_dev->GetBackBufferDirecto();
        } else {
            EXPECT_EQ(m_dev->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, destino, D3DPOOL_DEFAULT, &rt),
                      D3D_OK);
            rt->GetSurfaceLevel(0, &s);
            EXPECT_EQ(m_dev->SetRenderTarget(s, nullptr), D3D_OK);
            s->Release();
        }
        m_dev->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        // A background with every channel varying, drawn by the general pipeline both times.
        m_dev->SetTexture(0, nullptr);
        SoloDifuso();
        m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        m_dev->SetRenderState(D3DRS_ZENABLE, 0);
        m_dev->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
        std::vector<VCol> fondo = {{-0.5f, -0.5f, 0, 1, 0x80FF0000},
                                   {31.5f, -0.5f, 0, 1, 0x2000FF40},
                                   {-0.5f, 31.5f, 0, 1, 0xF00000FF},
                                   {31.5f, 31.5f, 0, 1, 0x00FFFFFF}};
        Dibuja(FVF_COL, D3DPT_TRIANGLESTRIP, fondo);

        std::mt19937 rng(semilla);
        auto f = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
        // D3DFMT_UNKNOWN: no texture bound, which stages read as opaque white.
        CTextura* t = nullptr;
        if (textura != D3DFMT_UNKNOWN) {
            EXPECT_EQ(m_dev->CreateTexture(8u >> (semilla & 1), 8, 1, 0, textura, D3DPOOL_MANAGED, &t),
                      D3D_OK);
            D3DLOCKED_RECT lr;
            t->LockRect(0, &lr, nullptr, 0);
            for (uint32_t b = 0; b < uint32_t(lr.Pitch) * 8; b++)
                static_cast<uint8_t*>(lr.pBits)[b] = uint8_t(rng());
            t->UnlockRect(0);
        }
        m_dev->SetTexture(0, t);
        m_dev->SetTextureStageState(0, D3DTSS_COLOROP, e.colorOp);
        m_dev->SetTextureStageState(0, D3DTSS_COLORARG1, e.colorArg1);
        m_dev->SetTextureStageState(0, D3DTSS_COLORARG2, e.colorArg2);
        m_dev->SetTextureStageState(0, D3DTSS_ALPHAOP, e.alphaOp);
        m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, e.alphaArg1);
        m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, e.alphaArg2);
        uint32_t modo = semilla % 3 == 0 ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP;
        m_dev->SetTextureStageState(0, D3DTSS_ADDRESSU, modo);
        m_dev->SetTextureStageState(0, D3DTSS_ADDRESSV, modo);
        m_dev->SetRenderState(D3DRS_TEXTUREFACTOR, m_factor);
        m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, m.activa);
        m_dev->SetRenderState(D3DRS_SRCBLEND, m.origen);
        m_dev->SetRenderState(D3DRS_DESTBLEND, m.destino);
        m_dev->SetRenderState(D3DRS_BLENDOP, m.op);
        m_dev->SetRenderState(D3DRS_ZENABLE, pruebas);
        m_dev->SetRenderState(D3DRS_ZWRITEENABLE, 1);
        m_dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
        m_dev->SetRenderState(D3DRS_ALPHATESTENABLE, pruebas);
        m_dev->SetRenderState(D3DRS_ALPHAREF, 0x60);
        m_dev->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        // Sprites (screen-aligned, constant colour and depth) and free triangles with every attribute
        // varying.
        std::vector<VTex> v;
        for (int i = 0; i < 4; i++) {
            float x = f(-6, 36), y = f(-6, 26);
            auto q = Quad(x, y, x + f(2, 20), y + f(2, 20), uint32_t(rng()), f(-1, 1), f(-1, 1), f(-2, 2),
                          f(-2, 2), f(0, 1));
            v.insert(v.end(), q.begin(), q.end());
        }
        for (int i = 0; i < 12; i++)
            v.push_back({f(-8, 48), f(-8, 38), f(0, 1), 1, uint32_t(rng()), f(-1.5f, 2.5f), f(-1.5f, 2.5f)});
        Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, v);
        m_dev->SetTexture(0, nullptr);
        if (t) t->Release();
        std::vector<uint8_t> bytes;
        for (uint32_t y = 0; y < s->GetAlto(); y++)
            bytes.insert(bytes.end(), s->GetDatos() + y * s->GetPitch(),
                         s->GetDatos() + y * s->GetPitch() + s->GetAncho() * BytesPorPixel(destino));
        if (rt) {
            m_dev->SetRenderTarget(m_dev->GetBackBufferDirecto(), nullptr);
            rt->Release();
        }
        return bytes;
    }
};

TEST_F(D3DCaminoRapido, SpecialisedLoopsMatchTheGeneralPipeline) {
    CreaConPaleta();
    const Etapa etapas[] = {
        {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_DIFFUSE,
         D3DTA_TEXTURE}, // sprites
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE},
        {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTOP_MODULATE, D3DTA_TFACTOR, D3DTA_CURRENT},
        {D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_TEXTURE},
        {D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE},
    };
    // Without a texture the stages give one colour for a row of one diffuse colour, which a loop of its own
    // draws.
    const D3DFORMAT texturas[] = {D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4,
                                  D3DFMT_A8,       D3DFMT_A8L8,   D3DFMT_P8,       D3DFMT_UNKNOWN};
    const D3DFORMAT destinos[] = {D3DFMT_R5G6B5, D3DFMT_A8R8G8B8};
    uint32_t semilla = 1;
    for (D3DFORMAT ft : texturas)
        for (D3DFORMAT fd : destinos)
            for (const Etapa& e : etapas)
                for (const Mezcla& m : MEZCLAS) {
                    bool pruebas = (semilla & 2) != 0;
                    auto rapido = Escena(true, ft, fd, e, m, pruebas, semilla);
                    auto general = Escena(false, ft, fd, e, m, pruebas, semilla);
                    ASSERT_EQ(rapido, general)
                        << "texture " << ft << " target " << fd << " ops " << e.colorOp << "/" << e.alphaOp
                        << " blend " << m.origen << "/" << m.destino;
                    semilla++;
                }
}

// Pixels of two targets of format `formato` that differ, and of those the ones where some channel differs by
// more than one step of its width.
struct Diferencias {
    size_t pixeles = 0, distintos = 0, grandes = 0;
    void Suma(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, D3DFORMAT formato) {
        const size_t bpp = BytesPorPixel(formato);
        for (size_t i = 0; i + bpp <= a.size() && i + bpp <= b.size(); i += bpp) {
            uint32_t x = 0, y = 0;
            memcpy(&x, &a[i], bpp);
            memcpy(&y, &b[i], bpp);
            pixeles++;
            if (x == y) continue;
            distintos++;
            // Channel (shift, width): 565 or 8888.
            const int canales565[3][2] = {{0, 5}, {5, 6}, {11, 5}},
                      canales8888[4][2] = {{0, 8}, {8, 8}, {16, 8}, {24, 8}};
            const bool de16 = bpp == 2;
            for (int k = 0; k < (de16 ? 3 : 4); k++) {
                const int desplazamiento = de16 ? canales565[k][0] : canales8888[k][0],
                          ancho = de16 ? canales565[k][1] : canales8888[k][1];
                const int cx = int((x >> desplazamiento) & ((1u << ancho) - 1)),
                          cy = int((y >> desplazamiento) & ((1u << ancho) - 1));
                if (std::abs(cx - cy) > 1) {
                    grandes++;
                    break;
                }
            }
        }
    }
};

// The unit models' states: a filtered (or point-sampled) texture stage, then a stage adding the texture
// factor or passing the colour on (its alpha passed on, or one of its own from constants and the first
// stage's), under every blend and with the tests on and off, in a 16-bit target and in a 32-bit one. The
// specialised model rows leave the general pipeline's bytes where they point-sample; their filtered samples
// step in fixed point where the general rows round the coordinates to floats, so a weight may land one
// 1/256 step away: at most 0.1 % of the pixels may differ, and at most 0.01 % by more than one step of a
// channel (a filtered alpha that crosses the alpha test or a blend's weight).
TEST_F(D3DCaminoRapido, ModelRowsMatchTheGeneralPipeline) {
    CreaConPaleta();
    const Etapa etapas[] = {
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE},
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE},
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TFACTOR},
        // A factor of 0 or 255 makes the product a constant or the diffuse channel itself.
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TFACTOR},
    };
    struct Segunda {
        uint32_t colorOp, colorArg1, colorArg2, alphaOp, alphaArg1 = D3DTA_CURRENT, alphaArg2 = D3DTA_CURRENT;
    };
    const Segunda segundas[] = {
        {D3DTOP_DISABLE, D3DTA_CURRENT, D3DTA_CURRENT, D3DTOP_DISABLE},
        {D3DTOP_ADD, D3DTA_TFACTOR, D3DTA_CURRENT, D3DTOP_SELECTARG1},
        {D3DTOP_ADD, D3DTA_CURRENT, D3DTA_TFACTOR, D3DTOP_SELECTARG1},
        // No texture on the second stage: it reads opaque white.
        {D3DTOP_SELECTARG1, D3DTA_CURRENT, D3DTA_CURRENT, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR},
        {D3DTOP_ADD, D3DTA_TFACTOR, D3DTA_CURRENT, D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_TFACTOR},
        {D3DTOP_SELECTARG1, D3DTA_CURRENT, D3DTA_CURRENT, D3DTOP_BLENDCURRENTALPHA, D3DTA_TFACTOR,
         D3DTA_TEXTURE | D3DTA_COMPLEMENT},
        {D3DTOP_SELECTARG1, D3DTA_CURRENT, D3DTA_CURRENT, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_CURRENT},
    };
    struct Caso {
        uint32_t factor;
        D3DFORMAT destino;
    };
    const Mezcla mezclas[] = {
        {false, D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLENDOP_ADD},
        {true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {true, D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_ADD},
        {true, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD},
    };
    const D3DFORMAT texturas[] = {D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4,
                                  D3DFMT_P8};
    uint32_t semilla = 500;
    Diferencias filtradas;
    for (const Caso& caso : {Caso{0x9C3F71D2u, D3DFMT_R5G6B5}, Caso{0xFF00FF00u, D3DFMT_R5G6B5},
                             Caso{0x9C3F71D2u, D3DFMT_A8R8G8B8}})
        for (bool filtrada : {true, false})
            for (D3DFORMAT ft : texturas)
                for (const Etapa& e : etapas)
                    for (const Segunda& s2 : segundas)
                        for (const Mezcla& m : mezclas) {
                            const uint32_t filtro = filtrada ? D3DTEXF_LINEAR : D3DTEXF_POINT;
                            m_factor = caso.factor;
                            m_dev->SetTextureStageState(0, D3DTSS_MINFILTER, filtro);
                            m_dev->SetTextureStageState(0, D3DTSS_MAGFILTER, filtro);
                            m_dev->SetTextureStageState(1, D3DTSS_COLOROP, s2.colorOp);
                            m_dev->SetTextureStageState(1, D3DTSS_COLORARG1, s2.colorArg1);
                            m_dev->SetTextureStageState(1, D3DTSS_COLORARG2, s2.colorArg2);
                            m_dev->SetTextureStageState(1, D3DTSS_ALPHAOP, s2.alphaOp);
                            m_dev->SetTextureStageState(1, D3DTSS_ALPHAARG1, s2.alphaArg1);
                            m_dev->SetTextureStageState(1, D3DTSS_ALPHAARG2, s2.alphaArg2);
                            const bool pruebas = (semilla & 2) != 0;
                            auto rapido = Escena(true, ft, caso.destino, e, m, pruebas, semilla);
                            auto general = Escena(false, ft, caso.destino, e, m, pruebas, semilla);
                            // Four pixels a step or one at a time, the fixed-point rows agree to the bit.
                            UsaGruposDeCuatro(false);
                            auto deUno = Escena(true, ft, caso.destino, e, m, pruebas, semilla);
                            UsaGruposDeCuatro(true);
                            ASSERT_EQ(rapido, deUno)
                                << "texture " << ft << " ops " << e.colorOp << "/" << e.alphaOp << " second "
                                << s2.colorOp << "/" << s2.alphaOp << " blend " << m.origen << "/"
                                << m.destino;
                            if (filtrada)
                                filtradas.Suma(rapido, general, caso.destino);
                            else
                                ASSERT_EQ(rapido, general)
                                    << "factor " << caso.factor << " target " << caso.destino << " texture "
                                    << ft << " ops " << e.colorOp << "/" << e.alphaOp << " second "
                                    << s2.colorOp << "/" << s2.alphaOp << " blend " << m.origen << "/"
                                    << m.destino;
                            semilla++;
                        }
    std::printf("filtered model rows: %zu of %zu pixels differ, %zu by more than one step\n",
                filtradas.distintos, filtradas.pixeles, filtradas.grandes);
    EXPECT_LE(filtradas.distintos * 1000, filtradas.pixeles);
    EXPECT_LE(filtradas.grandes * 10000, filtradas.pixeles);
}

// A first stage whose channels each read only that channel of the texel, under a second stage that passes
// the colour on and cuts the alpha by a texture of its own (the units' sprites: fogged by the texture factor,
// cut by the occlusion mask), or that takes its colour from that texture; rows of one diffuse colour table
// the first stage, and every row must leave the general pipeline's bytes. First stages that blend or
// replicate the texel's alpha into the colour are drawn by the general rows and are here to keep them so.
TEST_F(D3DCaminoRapido, TabledFirstStageRowsMatchTheGeneralPipeline) {
    CreaConPaleta();
    const Etapa etapas[] = {
        {D3DTOP_BLENDFACTORALPHA, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTOP_MODULATE, D3DTA_TEXTURE,
         D3DTA_DIFFUSE},
        {D3DTOP_SUBTRACT, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_BLENDTEXTUREALPHA, D3DTA_TEXTURE,
         D3DTA_TFACTOR},
        {D3DTOP_MODULATE2X, D3DTA_TEXTURE | D3DTA_COMPLEMENT, D3DTA_DIFFUSE, D3DTOP_ADD,
         D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE, D3DTA_DIFFUSE},
        {D3DTOP_BLENDTEXTUREALPHA, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE,
         D3DTA_DIFFUSE},
        {D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1,
         D3DTA_TEXTURE, D3DTA_DIFFUSE},
    };
    const Etapa segundas[] = {
        {D3DTOP_SELECTARG1, D3DTA_CURRENT, D3DTA_CURRENT, D3DTOP_MODULATE, D3DTA_TEXTURE | D3DTA_COMPLEMENT,
         D3DTA_CURRENT},
        {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_BLENDFACTORALPHA, D3DTA_TEXTURE,
         D3DTA_CURRENT},
        {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_MODULATE4X, D3DTA_CURRENT, D3DTA_DIFFUSE},
        {D3DTOP_DISABLE, D3DTA_CURRENT, D3DTA_CURRENT, D3DTOP_DISABLE, D3DTA_CURRENT, D3DTA_CURRENT},
    };
    CTextura* mascara = nullptr;
    ASSERT_EQ(m_dev->CreateTexture(8, 4, 1, 0, D3DFMT_P8, D3DPOOL_MANAGED, &mascara), D3D_OK);
    D3DLOCKED_RECT lr;
    mascara->LockRect(0, &lr, nullptr, 0);
    std::mt19937 rng(3);
    for (uint32_t b = 0; b < uint32_t(lr.Pitch) * 4; b++)
        static_cast<uint8_t*>(lr.pBits)[b] = uint8_t(rng());
    mascara->UnlockRect(0);
    uint32_t semilla = 900;
    for (D3DFORMAT destino : {D3DFMT_R5G6B5, D3DFMT_A8R8G8B8})
        for (bool filtrada : {false, true})
            for (bool conMascara : {true, false})
                for (const Etapa& e : etapas)
                    for (const Etapa& s2 : segundas)
                        for (const Mezcla& m : MEZCLAS) {
                            const uint32_t filtro = filtrada ? D3DTEXF_LINEAR : D3DTEXF_POINT;
                            for (uint32_t etapa : {0u, 1u}) {
                                m_dev->SetTextureStageState(etapa, D3DTSS_MINFILTER, filtro);
                                m_dev->SetTextureStageState(etapa, D3DTSS_MAGFILTER, filtro);
                            }
                            m_dev->SetTexture(1, conMascara ? mascara : nullptr);
                            m_dev->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
                            m_dev->SetTextureStageState(1, D3DTSS_COLOROP, s2.colorOp);
                            m_dev->SetTextureStageState(1, D3DTSS_COLORARG1, s2.colorArg1);
                            m_dev->SetTextureStageState(1, D3DTSS_COLORARG2, s2.colorArg2);
                            m_dev->SetTextureStageState(1, D3DTSS_ALPHAOP, s2.alphaOp);
                            m_dev->SetTextureStageState(1, D3DTSS_ALPHAARG1, s2.alphaArg1);
                            m_dev->SetTextureStageState(1, D3DTSS_ALPHAARG2, s2.alphaArg2);
                            m_factor = 0x7F000000u | (semilla * 0x00130B07u & 0x00FFFFFFu);
                            const bool pruebas = (semilla & 2) != 0;
                            // Filtered cells come in both texel formats models are drawn into.
                            const D3DFORMAT textura =
                                filtrada && (semilla & 4) ? D3DFMT_R5G6B5 : D3DFMT_A8R8G8B8;
                            auto rapido = Escena(true, textura, destino, e, m, pruebas, semilla);
                            auto general = Escena(false, textura, destino, e, m, pruebas, semilla);
                            ASSERT_EQ(rapido, general)
                                << "target " << destino << " texture " << textura << " filtered " << filtrada
                                << " mask " << conMascara
                                << " ops " << e.colorOp << "/" << e.alphaOp << " second " << s2.colorOp << "/"
                                << s2.alphaOp << " blend " << m.origen << "/" << m.destino;
                            semilla++;
                        }
    m_dev->SetTexture(1, nullptr);
    m_dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    mascara->Release();
}

// A sprite's two triangles wind opposite ways on the screen: with culling on, one of them goes and the
// fast pipeline must not draw the pair as a whole rectangle.
TEST_F(D3DCaminoRapido, CullingDropsHalfASpriteOnBothPipelines) {
    Crea(32, 32);
    const Etapa sprite = {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE,
                          D3DTOP_MODULATE,   D3DTA_DIFFUSE, D3DTA_TEXTURE};
    const Mezcla alfa = {true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD};
    for (uint32_t cull : {D3DCULL_CW, D3DCULL_CCW}) {
        // The culled half of the background leaves what was there: start both from the same target.
        m_dev->SetRenderState(D3DRS_CULLMODE, cull);
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
        auto rapido = Escena(true, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, sprite, alfa, false, 7);
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
        auto general = Escena(false, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, sprite, alfa, false, 7);
        ASSERT_EQ(rapido, general) << "cull " << cull;
    }
}

// Bands of rows drawn on worker threads leave the bytes a single thread leaves, on both pipelines, with
// triangles crossing band edges and blending that reads what an earlier triangle wrote.
TEST_F(D3DCaminoRapido, BandsOnWorkerThreadsMatchOneThread) {
    Crea(32, 32);
    const Etapa sprite = {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE,
                          D3DTOP_MODULATE,   D3DTA_DIFFUSE, D3DTA_TEXTURE};
    const Mezcla alfa = {true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD};
    uint32_t semilla = 100;
    for (bool rapido : {true, false})
        for (D3DFORMAT ft : {D3DFMT_A8R8G8B8, D3DFMT_A1R5G5B5})
            for (D3DFORMAT fd : {D3DFMT_R5G6B5, D3DFMT_A8R8G8B8}) {
                SetBandas(1);
                auto una = Escena(rapido, ft, fd, sprite, alfa, (semilla & 1) != 0, semilla);
                SetBandas(5);
                auto bandas = Escena(rapido, ft, fd, sprite, alfa, (semilla & 1) != 0, semilla);
                ASSERT_EQ(una, bandas) << "texture " << ft << " target " << fd << " fast " << rapido;
                semilla++;
            }
}

// A draw right after a Present, with no clear between, is the first write to the presented frame, drawn in
// bands on the worker threads: the frame's capture must still be taken once, and nothing may wait for the
// drawing thread. A watchdog ends the program should the draw hang.
TEST_F(D3DCaminoRapido, BandsDrawnRightAfterAPresentNeitherHangNorLoseTheCapture) {
    std::promise<void> fin;
    std::thread guardia([hecho = fin.get_future()] {
        if (hecho.wait_for(std::chrono::seconds(120)) == std::future_status::ready) return;
        fprintf(stderr, "a banded draw after a Present did not end within 120 s\n");
        std::_Exit(1);
    });
    Crea(64, 64);
    SoloDifuso();
    SetBandas(5);
    m_dev->SetRenderState(D3DRS_ZENABLE, 0);
    // Which thread first takes the memory is a race: many frames make a worker's turn all but certain.
    for (uint32_t i = 0; i < 2000; i++) {
        const uint32_t color = 0xFF000000u | ((i & 127) * 0x020406u);
        ASSERT_EQ(Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, -0.5f, 63.5f, 63.5f, color)), D3D_OK);
        ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        if (i % 200 != 199) continue;
        // The next frame's first draw must not reach the capture.
        ASSERT_EQ(Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, -0.5f, 63.5f, 63.5f, 0xFFFFFFFF)), D3D_OK);
        EXPECT_EQ(BB(0, 0), 0xFFFFFFFFu);
        for (int y : {0, 31, 63})
            EXPECT_EQ(m_dev->GetCaptura().GetPixel(63, y),
                      uint16_t((color >> 8 & 0xF800) | (color >> 5 & 0x07E0) | (color >> 3 & 0x001F)))
                << "frame " << i << " row " << y;
    }
    fin.set_value();
    guardia.join();
}

// Rows of sprites drawn whole: paletted texels blended by source alpha over a 16-bit target go eight at a
// time, and unblended texels that keep their colour in their own format are copied. Rows of every length
// and start, clipped at both sides, over clear, opaque and partly clear runs, texels stepped by a half, one
// and two a pixel, and stages that keep the texel or change its colour or alpha, against the general
// pipeline.
TEST_F(D3DCaminoRapido, SpriteRowsMatchTheGeneralPipeline) {
    constexpr uint32_t W = 72, H = 24, TW = 64, TH = 8;
    Crea(W, H);
    PALETTEENTRY pal[256];
    std::mt19937 rng(5);
    for (int i = 0; i < 256; i++) {
        const uint8_t alfas[] = {0, 255, 1, 128, 254, uint8_t(rng())};
        pal[i] = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), alfas[i % 6]};
    }
    m_dev->SetPaletteEntries(0, pal);
    m_dev->SetCurrentTexturePalette(0);
    std::vector<VTex> v;
    for (float x : {-5.0f, 0.0f, 3.0f, 60.0f})
        for (float w : {1.0f, 7.0f, 8.0f, 9.0f, 17.0f, 33.0f, 64.0f}) {
            for (float paso : {1.0f, 0.5f, 2.0f}) {
                const float u0 = float(rng() % 8), y = float(rng() % (H - TH));
                auto q = Quad(x - 0.5f, y - 0.5f, x + w - 0.5f, y + TH - 0.5f, 0xFFFFFFFF, u0 / TW, 0.0f,
                              (u0 + w * paso) / TW, 1.0f);
                v.insert(v.end(), q.begin(), q.end());
            }
        }
    struct Caso {
        D3DFORMAT formato; // of the texture and, but for P8, of the target
        bool mezcla;
    };
    for (const Caso& caso :
         {Caso{D3DFMT_P8, true}, Caso{D3DFMT_R5G6B5, false}, Caso{D3DFMT_A8R8G8B8, false}}) {
        CTextura* t = nullptr;
        ASSERT_EQ(m_dev->CreateTexture(TW, TH, 1, 0, caso.formato, D3DPOOL_MANAGED, &t), D3D_OK)
            << caso.formato;
        D3DLOCKED_RECT lr;
        t->LockRect(0, &lr, nullptr, 0);
        // Index 6k is clear, 6k + 1 opaque, the rest partly clear: a row each of one kind, of runs, of noise
        // and of mostly clear. Other formats take noise.
        for (uint32_t y = 0; y < TH; y++)
            for (uint32_t x = 0; x < uint32_t(lr.Pitch); x++) {
                const uint8_t i = uint8_t(rng());
                const uint8_t run = uint8_t(x * x / 40 % 3); // runs from 7 texels long down to 1
                const uint8_t indices[] = {
                    0, 1, 2, uint8_t(6 * run + (run == 2 ? 3 : run)), i, i, uint8_t(i % 16 ? 0 : i), i};
                static_cast<uint8_t*>(lr.pBits)[y * uint32_t(lr.Pitch) + x] =
                    caso.formato == D3DFMT_P8 ? indices[y] : i;
            }
        t->UnlockRect(0);
        const D3DFORMAT destino = caso.formato == D3DFMT_P8 ? D3DFMT_R5G6B5 : caso.formato;
        CTextura* rt = nullptr;
        CSuperficie* s = m_dev->GetBackBufferDirecto();
        if (destino != D3DFMT_R5G6B5) {
            ASSERT_EQ(m_dev->CreateTexture(W, H, 1, D3DUSAGE_RENDERTARGET, destino, D3DPOOL_DEFAULT, &rt),
                      D3D_OK);
            rt->GetSurfaceLevel(0, &s);
            ASSERT_EQ(m_dev->SetRenderTarget(s, nullptr), D3D_OK);
            s->Release();
        }
        const uint32_t bytes = W * BytesPorPixel(destino);
        for (uint32_t alfa : {D3DTOP_MODULATE, D3DTOP_SELECTARG2})
            for (uint32_t difuso : {0xFFFFFFFFu, 0x80FF8040u}) {
                std::vector<uint8_t> resultado[2];
                for (bool rapido : {true, false}) {
                    UsaCaminosRapidos(rapido);
                    std::mt19937 fondo(9);
                    for (uint32_t y = 0; y < H; y++)
                        for (uint32_t x = 0; x < bytes; x++)
                            s->GetDatos()[y * s->GetPitch() + x] = uint8_t(fondo());
                    m_dev->SetTexture(0, t);
                    m_dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
                    m_dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
                    m_dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
                    m_dev->SetTextureStageState(0, D3DTSS_ALPHAOP, alfa);
                    m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
                    m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
                    m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, caso.mezcla);
                    m_dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
                    m_dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
                    m_dev->SetRenderState(D3DRS_ZENABLE, 0);
                    for (VTex& p : v)
                        p.c = difuso;
                    Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, v);
                    for (uint32_t y = 0; y < H; y++)
                        resultado[rapido].insert(resultado[rapido].end(), s->GetDatos() + y * s->GetPitch(),
                                                 s->GetDatos() + y * s->GetPitch() + bytes);
                }
                m_dev->SetTexture(0, nullptr);
                ASSERT_EQ(resultado[1], resultado[0]) << "texture " << caso.formato << " alpha op " << alfa
                                                      << " diffuse " << std::hex << difuso;
            }
        if (rt) {
            m_dev->SetRenderTarget(m_dev->GetBackBufferDirecto(), nullptr);
            rt->Release();
        }
        t->Release();
    }
}

// Two stages whose last one filters a paletted texture, added onto the target (how the weather draws its
// rain): the rows that table the last stage's colour must give the general pipeline's pixels, with texel
// steps that land anywhere between texels, rows clipped by the target's edges, coordinates wrapping or
// clamped outside the texture (of a width that is a power of two or not), coordinates whose texels lie far
// beyond the texture, free triangles whose coordinates and colour change along both axes, and the alpha an
// A8R8G8B8 target keeps.
TEST_F(D3DCaminoRapido, FilteredAddedRowsMatchTheGeneralPipeline) {
    constexpr uint32_t W = 40, H = 24;
    Crea(W, H);
    PALETTEENTRY pal[256];
    std::mt19937 rng(11);
    for (PALETTEENTRY& p : pal)
        p = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
    m_dev->SetPaletteEntries(0, pal);
    m_dev->SetCurrentTexturePalette(0);
    auto f = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    std::vector<VTex> v;
    for (float paso : {1.0f, 0.37f, 1.61f, 3.3f, -0.7f}) {
        const float x = f(-9, 30), y = f(-6, 20), w = f(3, 45), h = f(2, 12), u0 = f(-2.5f, 2.5f);
        auto q =
            Quad(x, y, x + w, y + h, uint32_t(rng()), u0, f(-1.5f, 1.5f), u0 + w * paso / 8, f(-1.5f, 2.5f));
        v.insert(v.end(), q.begin(), q.end());
    }
    for (int i = 0; i < 9; i++)
        v.push_back({f(-8, 48), f(-8, 32), 0.5f, 1, uint32_t(rng()), f(-1.5f, 2.5f), f(-1.5f, 2.5f)});
    // Coordinates so far out that their texels lie beyond 2^30 along a row, one axis at a time.
    for (float lejos : {2.0e8f, -3.0e8f}) {
        auto q = Quad(-0.5f, 2.5f, W - 0.5f, 9.5f, 0xFFFFFFFFu, lejos, 0.2f, lejos + 1.0f, 0.9f);
        auto r = Quad(3.5f, 11.5f, W - 8.5f, 20.5f, 0xFFFFFFFFu, 0.1f, lejos, 0.6f, lejos * 0.5f);
        v.insert(v.end(), q.begin(), q.end());
        v.insert(v.end(), r.begin(), r.end());
    }
    // The rain's own quad over the whole target, twice as it scrolls: rows of both triangles and of both
    // draws read the same target columns at nearly the same coordinates.
    for (float u0 : {0.3f, 0.3137f}) {
        auto q = Quad(-0.5f, -0.5f, W - 0.5f, H - 0.5f, 0xFFFFFFFFu, u0, 0.0f, u0 + 0.75f * W / H, 1.0f);
        v.insert(v.end(), q.begin(), q.end());
    }
    struct Caso {
        uint32_t op, arg1, arg2;
    };
    const Caso casos[] = {
        {D3DTOP_BLENDFACTORALPHA, D3DTA_TEXTURE, D3DTA_TFACTOR}, // the rain's
        {D3DTOP_ADD, D3DTA_TFACTOR, D3DTA_TEXTURE},
        {D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_TFACTOR},
        {D3DTOP_SUBTRACT, D3DTA_TEXTURE, D3DTA_TFACTOR},
        {D3DTOP_SELECTARG2, D3DTA_DIFFUSE, D3DTA_TEXTURE},
        {D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_TEXTURE}, // reads the first stage: the general rows
    };
    uint32_t semilla = 0;
    for (D3DFORMAT destino : {D3DFMT_R5G6B5, D3DFMT_A8R8G8B8})
        for (uint32_t tw : {8u, 12u, 16u})
            for (uint32_t direccion : {D3DTADDRESS_WRAP, D3DTADDRESS_CLAMP})
                for (const Caso& caso : casos) {
                    CTextura *t0 = nullptr, *t1 = nullptr;
                    ASSERT_EQ(m_dev->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t0),
                              D3D_OK);
                    ASSERT_EQ(m_dev->CreateTexture(tw, 32 / tw, 1, 0, D3DFMT_P8, D3DPOOL_MANAGED, &t1),
                              D3D_OK);
                    for (auto [t, alto] : {std::pair{t0, 8u}, std::pair{t1, 32 / tw}}) {
                        D3DLOCKED_RECT lr;
                        t->LockRect(0, &lr, nullptr, 0);
                        for (uint32_t b = 0; b < uint32_t(lr.Pitch) * alto; b++)
                            static_cast<uint8_t*>(lr.pBits)[b] = uint8_t(rng());
                        t->UnlockRect(0);
                    }
                    CTextura* rt = nullptr;
                    CSuperficie* s = m_dev->GetBackBufferDirecto();
                    if (destino != D3DFMT_R5G6B5) {
                        ASSERT_EQ(m_dev->CreateTexture(W, H, 1, D3DUSAGE_RENDERTARGET, destino,
                                                       D3DPOOL_DEFAULT, &rt),
                                  D3D_OK);
                        rt->GetSurfaceLevel(0, &s);
                        ASSERT_EQ(m_dev->SetRenderTarget(s, nullptr), D3D_OK);
                        s->Release();
                    }
                    const uint32_t bytes = W * BytesPorPixel(destino);
                    std::vector<uint8_t> resultado[2];
                    for (bool rapido : {true, false}) {
                        UsaCaminosRapidos(rapido);
                        std::mt19937 fondo(semilla);
                        for (uint32_t y = 0; y < H; y++)
                            for (uint32_t x = 0; x < bytes; x++)
                                s->GetDatos()[y * s->GetPitch() + x] = uint8_t(fondo() & 0x7B);
                        m_dev->SetTexture(0, t0);
                        m_dev->SetTexture(1, t1);
                        m_dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADD);
                        m_dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
                        m_dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
                        m_dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
                        m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
                        m_dev->SetTextureStageState(1, D3DTSS_COLOROP, caso.op);
                        m_dev->SetTextureStageState(1, D3DTSS_COLORARG1, caso.arg1);
                        m_dev->SetTextureStageState(1, D3DTSS_COLORARG2, caso.arg2);
                        m_dev->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
                        m_dev->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
                        m_dev->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
                        for (uint32_t e : {0u, 1u}) {
                            m_dev->SetTextureStageState(e, D3DTSS_ADDRESSU, direccion);
                            m_dev->SetTextureStageState(e, D3DTSS_ADDRESSV, direccion);
                            m_dev->SetTextureStageState(e, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
                            m_dev->SetTextureStageState(e, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
                        }
                        m_dev->SetRenderState(D3DRS_TEXTUREFACTOR, 0x5F4080C0u + semilla * 0x0B0D0F11u);
                        m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
                        m_dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
                        m_dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
                        m_dev->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
                        m_dev->SetRenderState(D3DRS_ZENABLE, 0);
                        m_dev->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
                        Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, v);
                        for (uint32_t y = 0; y < H; y++)
                            resultado[rapido].insert(resultado[rapido].end(),
                                                     s->GetDatos() + y * s->GetPitch(),
                                                     s->GetDatos() + y * s->GetPitch() + bytes);
                    }
                    if (rt) {
                        m_dev->SetRenderTarget(m_dev->GetBackBufferDirecto(), nullptr);
                        rt->Release();
                    }
                    m_dev->SetTexture(0, nullptr);
                    m_dev->SetTexture(1, nullptr);
                    m_dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
                    t0->Release();
                    t1->Release();
                    ASSERT_EQ(resultado[1], resultado[0]) << "target " << destino << " texture width " << tw
                                                          << " address " << direccion << " op " << caso.op;
                    semilla++;
                }
}

} // namespace
