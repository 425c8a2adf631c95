// Pixel-exact behaviour of the 3D devices (the software one and, where it starts, the GPU one): coverage,
// sampling, formats, blending, tests and culling.
#include "D3DComun.h"

#include <cmath>
#include <string>

using namespace d3dprueba;

namespace {

class D3DRasterBase : public D3DPrueba {
protected:
    // Coverage of the back buffer as a string of rows, '#' where the pixel is not black.
    std::string Cobertura() {
        // Alpha is masked off because a cleared pixel reads back as 0xFF000000 and would otherwise
        // count as covered.
        std::string s;
        auto* bb = m_dev->GetBackBufferDirecto();
        for (uint32_t y = 0; y < bb->GetAlto(); y++) {
            for (uint32_t x = 0; x < bb->GetAncho(); x++)
                s += (BB(x, y) & 0xFFFFFF) ? '#' : '.';
            s += '\n';
        }
        return s;
    }
};

// Each TEST_P below runs once for each value of Bool(), so the same expected pixels hold for both
// devices.
class D3DRaster : public EnAmbos<D3DRasterBase> {};
INSTANTIATE_TEST_SUITE_P(Dispositivos, D3DRaster, ::testing::Bool(), NombreDispositivo);

TEST_P(D3DRaster, FillRuleCoversEachPixelExactlyOnce) {
    Crea(6, 4);
    SoloDifuso();
    m_dev->SetRenderState(D3DRS_ZENABLE, 0);
    // The sprite convention: edges at -0.5 cover whole pixels 0..w-1.
    ASSERT_EQ(Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, -0.5f, 3.5f, 1.5f, 0xFFFFFFFF)), D3D_OK);
    // Pixel centres lie at whole coordinates, so x from -0.5 to 3.5 takes in centres 0 to 3, and y
    // from -0.5 to 1.5 takes in rows 0 and 1.
    EXPECT_EQ(Cobertura(), "####..\n####..\n......\n......\n");

    // Edges through pixel centres: top and left edges are in, right and bottom out.
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    // Here x runs from 1 to 4: centre 1 is on the left edge and counts, centre 4 is on the right
    // edge and does not, which leaves columns 1 to 3 and, in the same way, rows 1 and 2.
    Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(1, 1, 4, 3, 0xFFFFFFFF));
    EXPECT_EQ(Cobertura(), "......\n.###..\n.###..\n......\n");

    // Additive drawing of a fan of triangles that share edges and a centre: a pixel hit twice shows 2x.
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    m_dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    m_dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    const uint32_t g = 0xFF002000;
    // Six vertices give four triangles round (3, 2); the last vertex repeats the first corner to
    // close the ring. The centre is itself a pixel centre shared by all four, so it is the pixel
    // most easily drawn twice or missed: green would read 0x40 or 0 instead of 0x20.
    std::vector<VCol> fan = {{3, 2, 0, 1, g}, {0, 0, 0, 1, g}, {6, 0, 0, 1, g},
                             {6, 4, 0, 1, g}, {0, 4, 0, 1, g}, {0, 0, 0, 1, g}};
    ASSERT_EQ(Dibuja(FVF_COL, D3DPT_TRIANGLEFAN, fan), D3D_OK);
    for (uint32_t y = 0; y < 4; y++)
        for (uint32_t x = 0; x < 6; x++)
            EXPECT_EQ(BB(x, y), 0xFF002000u) << x << "," << y;
}

TEST_P(D3DRaster, StripFanAndIndexedListDrawTheSameQuad) {
    Crea(4, 4);
    SoloDifuso();
    const uint32_t c = 0xFFFF0000;
    std::vector<VCol> strip = {
        {-0.5f, -0.5f, 0, 1, c}, {3.5f, -0.5f, 0, 1, c}, {-0.5f, 1.5f, 0, 1, c}, {3.5f, 1.5f, 0, 1, c}};
    ASSERT_EQ(Dibuja(FVF_COL, D3DPT_TRIANGLESTRIP, strip), D3D_OK);
    std::string esperado = "####\n####\n....\n....\n";
    EXPECT_EQ(Cobertura(), esperado);

    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    // A fan walks round the outline while a strip zigzags, so the last two corners change places.
    std::vector<VCol> fan = {strip[0], strip[1], strip[3], strip[2]};
    ASSERT_EQ(Dibuja(FVF_COL, D3DPT_TRIANGLEFAN, fan), D3D_OK);
    EXPECT_EQ(Cobertura(), esperado);

    // Indexed, with a base vertex and one index past the buffer (that triangle is skipped, not read).
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    // The extra vertex in front makes the base vertex matter: with base 1, index 0 means strip[0].
    // If the base were ignored, the triangles would use the wrong corners and the coverage would
    // differ.
    std::vector<VCol> v = {{0, 0, 0, 1, 0}, strip[0], strip[1], strip[2], strip[3]};
    CBufferVertices* vb = nullptr;
    CBufferIndices* ib = nullptr;
    ASSERT_EQ(m_dev->CreateVertexBuffer(sizeof(VCol) * 5, 0, FVF_COL, D3DPOOL_MANAGED, &vb), D3D_OK);
    ASSERT_EQ(m_dev->CreateIndexBuffer(18, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), D3D_OK);
    uint8_t* p;
    vb->Lock(0, 0, &p, 0);
    memcpy(p, v.data(), sizeof(VCol) * 5);
    vb->Unlock();
    // The first two triangles are the strip's own, split along the same diagonal. The third names
    // vertex 60001 once the base is added, in a buffer of five.
    const uint16_t idx[9] = {0, 1, 2, 2, 1, 3, 0, 1, 60000};
    ib->Lock(0, 0, &p, 0);
    memcpy(p, idx, sizeof(idx));
    ib->Unlock();
    m_dev->BeginScene();
    m_dev->SetVertexShader(FVF_COL);
    m_dev->SetStreamSource(0, vb, sizeof(VCol));
    // The second argument is the base vertex, added to each index as it is read.
    m_dev->SetIndices(ib, 1);
    // The draw succeeds even though its third triangle is skipped, because its nine indices all
    // lie within the index buffer.
    EXPECT_EQ(m_dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 3), D3D_OK);
    // Starting at index 4, two triangles need indices 4 to 9, but the last one is 8, so the whole
    // call is refused and the picture stays as it was.
    EXPECT_EQ(m_dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 4, 2),
              D3DERR_INVALIDCALL); // past the end
    m_dev->EndScene();
    EXPECT_EQ(Cobertura(), esperado);
    // The buffers are unbound before their release, so the device is not left with either of them
    // as its current source.
    m_dev->SetIndices(nullptr, 0);
    m_dev->SetStreamSource(0, nullptr, 0);
    vb->Release();
    ib->Release();
}

TEST_P(D3DRaster, CullingFollowsScreenWinding) {
    // The cull mode names the winding that is dropped: D3DCULL_CW hides clockwise triangles and
    // keeps the others, and D3DCULL_CCW does the reverse.
    struct Caso {
        uint32_t cull;
        bool horario, dibuja;
    } casos[] = {{D3DCULL_NONE, true, true}, {D3DCULL_NONE, false, true}, {D3DCULL_CW, true, false},
                 {D3DCULL_CW, false, true},  {D3DCULL_CCW, true, true},   {D3DCULL_CCW, false, false}};
    Crea(4, 4);
    SoloDifuso();
    for (const Caso& c : casos) {
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
        m_dev->SetRenderState(D3DRS_CULLMODE, c.cull);
        // Pixel (0, 0) sits exactly on corner a, where the top and left edges meet, so the fill
        // rule covers it whenever the triangle is drawn. That makes it enough to look at one
        // pixel.
        VCol a{0, 0, 0, 1, 0xFFFFFFFF}, b{4, 0, 0, 1, 0xFFFFFFFF}, d{0, 4, 0, 1, 0xFFFFFFFF};
        // a -> b -> d runs right then down-left: clockwise as seen on the screen.
        std::vector<VCol> t = c.horario ? std::vector<VCol>{a, b, d} : std::vector<VCol>{a, d, b};
        // Swapping the last two vertices reverses the winding but not the area covered, so only
        // culling can change the result.
        Dibuja(FVF_COL, D3DPT_TRIANGLELIST, t);
        EXPECT_EQ(BB(0, 0) != 0xFF000000u, c.dibuja) << c.cull << " " << c.horario;
    }
}

TEST_P(D3DRaster, PointAndBilinearSamplingWithWrapAndClamp) {
    Crea(4, 1);
    SoloTextura();
    CTextura* t = nullptr;
    ASSERT_EQ(m_dev->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t), D3D_OK);
    Rellena(t, {{0, 0, 0, 255}, {255, 255, 255, 255}}); // black, white
    m_dev->SetTexture(0, t);
    // Two texels spread over four pixels put the samples at -0.25, 0.25, 0.75 and 1.25, counted
    // from the centre of the first texel. Linear filtering gives 0.25 x 255 = 64 and 0.75 x 255 =
    // 191 in the middle. At the ends, clamping repeats the edge texel (0 and 255), while wrapping
    // mixes in a quarter of the opposite one (64 and 191).
    struct Caso {
        uint32_t filtro, direccion;
        uint8_t azul[4];
    } casos[] = {
        {D3DTEXF_POINT, D3DTADDRESS_CLAMP, {0, 0, 255, 255}},
        {D3DTEXF_LINEAR, D3DTADDRESS_CLAMP, {0, 64, 191, 255}},
        // Wrapping blends the first pixel with the last texel.
        {D3DTEXF_LINEAR, D3DTADDRESS_WRAP, {64, 64, 191, 191}},
    };
    for (const Caso& c : casos) {
        m_dev->SetTextureStageState(0, D3DTSS_MAGFILTER, c.filtro);
        m_dev->SetTextureStageState(0, D3DTSS_MINFILTER, c.filtro);
        m_dev->SetTextureStageState(0, D3DTSS_ADDRESSU, c.direccion);
        Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, -0.5f, 3.5f, 0.5f, 0xFFFFFFFF));
        // Expected values go through the same loss as the pixel: 64 is stored as 8 and reads back
        // as 66, and 191 is stored as 23 and reads back as 189.
        for (uint32_t x = 0; x < 4; x++) // 5-bit blue of the back buffer, widened again
            EXPECT_EQ(BB(x, 0) & 0xFF, uint32_t(((c.azul[x] >> 3) << 3) | (c.azul[x] >> 5)))
                << "filter " << c.filtro << " address " << c.direccion << " pixel " << x;
    }
    m_dev->SetTexture(0, nullptr);
    t->Release();
}

TEST_P(D3DRaster, EveryTextureFormatDecodes) {
    Crea(2, 2);
    PALETTEENTRY pal[256] = {};
    // PALETTEENTRY runs red, green, blue, flags, so this entry reads as 0x80102030 in ARGB order.
    pal[7] = {0x10, 0x20, 0x30, 0x80};
    ASSERT_EQ(m_dev->SetPaletteEntries(3, pal), D3D_OK);
    ASSERT_EQ(m_dev->SetCurrentTexturePalette(3), D3D_OK);
    // A 32-bit target keeps alpha and the low bits of each channel, which the back buffer's
    // narrower format would lose.
    CTextura* rt = Destino32(1, 1);
    SoloTextura();
    // Texel bytes are given low byte first: {0x5A, 0xF3} is the 16-bit value 0xF35A, so alpha is
    // F, red 3, green 5 and blue A, and each nibble is doubled to give 0xFF3355AA.
    struct Caso {
        D3DFORMAT formato;
        std::vector<uint8_t> texel;
        uint32_t argb;
    } casos[] = {
        {D3DFMT_P8, {7}, 0x80102030},                // through the current palette, flags = alpha
        {D3DFMT_A8, {0x5A}, 0x5A000000},             // alpha only, black
        {D3DFMT_A8L8, {0x40, 0xC0}, 0xC0404040},     // luminance low byte, alpha high
        {D3DFMT_A4R4G4B4, {0x5A, 0xF3}, 0xFF3355AA}, // nibbles widened by 17
        {D3DFMT_R5G6B5, {0x1F, 0xF8}, 0xFFFF00FF},   // pure red + pure blue, opaque
        {D3DFMT_A1R5G5B5, {0x00, 0x7C}, 0x00FF0000}, // red, alpha bit clear
        {D3DFMT_A1R5G5B5, {0x1F, 0x80}, 0xFF0000FF}, // blue, alpha bit set
        {D3DFMT_A8R8G8B8, {0x44, 0x33, 0x22, 0x11}, 0x11223344},
    };
    for (const Caso& c : casos) {
        CTextura* t = nullptr;
        ASSERT_EQ(m_dev->CreateTexture(1, 1, 1, 0, c.formato, D3DPOOL_MANAGED, &t), D3D_OK) << c.formato;
        Rellena(t, {c.texel});
        m_dev->SetTexture(0, t);
        Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, -0.5f, 0.5f, 0.5f, 0xFFFFFFFF));
        EXPECT_EQ(rt->GetSuperficie()->LeePixel(0, 0), c.argb) << "format " << c.formato;
        // Each texture is unbound before it is released, so the next case starts with an empty
        // stage.
        m_dev->SetTexture(0, nullptr);
        t->Release();
    }
    rt->Release();
}

TEST_P(D3DRaster, PaletteSlotsAreReadAtDrawTime) {
    Crea(2, 1);
    CTextura* rt = Destino32(2, 1);
    SoloTextura();
    // Entry 1 is red in one palette and blue in the other, and the texture's single texel holds
    // index 1, so the colour drawn names the palette that was read.
    PALETTEENTRY a[256] = {}, b[256] = {};
    a[1] = {255, 0, 0, 255};
    b[1] = {0, 0, 255, 255};
    m_dev->SetPaletteEntries(0, a);
    m_dev->SetPaletteEntries(1, b);
    EXPECT_EQ(m_dev->SetCurrentTexturePalette(9), D3DERR_INVALIDCALL); // never filled
    CTextura* t = nullptr;
    ASSERT_EQ(m_dev->CreateTexture(1, 1, 1, 0, D3DFMT_P8, D3DPOOL_MANAGED, &t), D3D_OK);
    Rellena(t, {{1}});
    m_dev->SetTexture(0, t);
    m_dev->SetCurrentTexturePalette(0);
    Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, -0.5f, 0.5f, 0.5f, 0xFFFFFFFF));
    // Only the current palette changes between the two draws; the texture is neither rewritten nor
    // bound again. Texels converted for the first draw and kept without regard to the palette
    // would turn the second pixel red.
    m_dev->SetCurrentTexturePalette(1);
    Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(0.5f, -0.5f, 1.5f, 0.5f, 0xFFFFFFFF));
    EXPECT_EQ(rt->GetSuperficie()->LeePixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(rt->GetSuperficie()->LeePixel(1, 0), 0xFF0000FFu);
    m_dev->SetTexture(0, nullptr);
    t->Release();
    rt->Release();
}

TEST_P(D3DRaster, StageOperationsAndArguments) {
    Crea(1, 1);
    CTextura* rt = Destino32(1, 1);
    CTextura* t = nullptr;
    ASSERT_EQ(m_dev->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t), D3D_OK);
    Rellena(t, {{0x40, 0x80, 0xC0, 0x80}}); // texture 0x80C08040
    m_dev->SetTexture(0, t);
    // The factor differs in all four channels and its alpha, 0x40, differs from the texture's 0x80
    // and the diffuse 0xFF, so reading the wrong source shows in the result.
    m_dev->SetRenderState(D3DRS_TEXTUREFACTOR, 0x40102030);
    const uint32_t difuso = 0xFF808080;
    // The first three fields set the colour operation and the last three the alpha one. ADD gives
    // C0+10, 80+20, 40+30 = D0A070. SUBTRACT gives C0-80 = 40 and 80-80 = 0, and 40-80 stops at 0.
    // MODULATE4X on red is 192 x 16 / 255 x 4 = 48, or 0x30.
    struct Caso {
        uint32_t op, a1, a2, aop, b1, b2;
        uint32_t esperado;
    } casos[] = {
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE,
         0x80604020},
        {D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_TFACTOR,
         0x40D0A070},
        {D3DTOP_SUBTRACT, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SUBTRACT, D3DTA_TEXTURE, D3DTA_TFACTOR,
         0x40400000},
        {D3DTOP_MODULATE4X, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, 0, 0xFF304030},
        // tf alpha 0x40 blends texture over diffuse
        {D3DTOP_BLENDFACTORALPHA, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, 0,
         0x80908070},
        {D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT, 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, 0,
         0x803F7FBF},
        {D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE, 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, 0,
         0x80808080},
    };
    // All six states are set for each case, so no argument is left over from the one before.
    for (const Caso& c : casos) {
        m_dev->SetTextureStageState(0, D3DTSS_COLOROP, c.op);
        m_dev->SetTextureStageState(0, D3DTSS_COLORARG1, c.a1);
        m_dev->SetTextureStageState(0, D3DTSS_COLORARG2, c.a2);
        m_dev->SetTextureStageState(0, D3DTSS_ALPHAOP, c.aop);
        m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, c.b1);
        m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, c.b2);
        Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, -0.5f, 0.5f, 0.5f, difuso));
        EXPECT_EQ(rt->GetSuperficie()->LeePixel(0, 0), c.esperado) << "op " << c.op;
    }
    // Second stage: ADD(current, tf) and BLENDCURRENTALPHA read what stage 0 produced.
    m_dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    m_dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    // Stage 0 takes colour from the diffuse but alpha from the texture. If stage 1 blended by the
    // diffuse alpha, 0xFF, the result would be the plain factor colour instead of an even mix.
    m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    m_dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_BLENDCURRENTALPHA);
    m_dev->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    m_dev->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    m_dev->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    m_dev->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
    // Red works out as 16 x 128/255 + 128 x 127/255 = 72, or 0x48; green and blue come to 0x50 and
    // 0x58 in the same way.
    Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, -0.5f, 0.5f, 0.5f, difuso));
    // current alpha 0x80: tf (0x10, 0x20, 0x30) half over diffuse 0x80
    EXPECT_EQ(rt->GetSuperficie()->LeePixel(0, 0), 0x80485058u);
    m_dev->SetTexture(0, nullptr);
    t->Release();
    rt->Release();
}

TEST_P(D3DRaster, BlendFactorPairs) {
    Crea(1, 1);
    CTextura* rt = Destino32(1, 1);
    SoloDifuso();
    // The source has one full, one partial and one zero channel, so sums that saturate, products
    // and differences below zero all turn up with the same pair of colours.
    const uint32_t destino = 0xFF4080C0, fuente = 0x80FF4000;
    // Alpha goes through the same factors as colour. In the first case red is 255 x 128/255 + 64 x
    // 127/255 = 160 (A0), and alpha is 128 x 128/255 + 255 x 127/255 = 191 (BF). REVSUBTRACT takes
    // the source from the destination, so red, 64 - 128, stops at 0. As a colour factor, the
    // source contributes its own alpha to the alpha channel.
    struct Caso {
        uint32_t src, dst, op, esperado;
    } casos[] = {
        {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, 0xBFA06060},
        {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD, 0xFFC0A0C0},
        {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT, 0xBF0060C0},
        {D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_ADD, 0xFFFFC0C0},
        {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, D3DBLENDOP_ADD, 0x80402000},
        {D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR, D3DBLENDOP_ADD, 0x7F0060C0},
        {D3DBLEND_SRCALPHA, D3DBLEND_SRCCOLOR, D3DBLENDOP_ADD, 0xC0C04000},
    };
    m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    for (const Caso& c : casos) {
        // Blending reads the target, so it is reset for each case; otherwise the last result would
        // become the next destination.
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, destino, 1, 0);
        m_dev->SetRenderState(D3DRS_SRCBLEND, c.src);
        m_dev->SetRenderState(D3DRS_DESTBLEND, c.dst);
        m_dev->SetRenderState(D3DRS_BLENDOP, c.op);
        Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, -0.5f, 0.5f, 0.5f, fuente));
        EXPECT_EQ(rt->GetSuperficie()->LeePixel(0, 0), c.esperado) << c.src << "," << c.dst << "," << c.op;
    }
    rt->Release();
}

TEST_P(D3DRaster, AlphaTestAndDepthTest) {
    Crea(3, 1);
    SoloDifuso();
    m_dev->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    m_dev->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    m_dev->SetRenderState(D3DRS_ALPHAREF, 0x80);
    // The two alphas lie on either side of the reference: 0x7F fails and 0x80, equal to it,
    // passes.
    Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, -0.5f, 0.5f, 0.5f, 0x7FFFFFFF));
    Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(0.5f, -0.5f, 1.5f, 0.5f, 0x80FFFFFF));
    EXPECT_EQ(BB(0, 0), 0xFF000000u); // rejected: neither colour nor depth written
    EXPECT_EQ(BB(1, 0), 0xFFFFFFFFu);
    m_dev->SetRenderState(D3DRS_ALPHATESTENABLE, 0);

    // Equal depths tell LESS from LESSEQUAL, and the last case passes with writes off, which must
    // change the colour but leave the depth alone.
    struct Caso {
        uint32_t funcion;
        bool escribe;
        float z;
        bool pasa;
    } casos[] = {
        {D3DCMP_LESS, true, 0.5f, false},      {D3DCMP_LESSEQUAL, true, 0.5f, true},
        {D3DCMP_LESSEQUAL, true, 0.6f, false}, {D3DCMP_LESS, true, 0.4f, true},
        {D3DCMP_ALWAYS, false, 0.9f, true},
    };
    for (const Caso& c : casos) {
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        // The blue background has to land at depth 0.5 whatever the case before left behind, so
        // both the comparison and depth writes are set again here.
        m_dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
        m_dev->SetRenderState(D3DRS_ZWRITEENABLE, 1);
        Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(1.5f, -0.5f, 2.5f, 0.5f, 0xFF0000FF, 0, 0, 1, 1, 0.5f));
        m_dev->SetRenderState(D3DRS_ZFUNC, c.funcion);
        m_dev->SetRenderState(D3DRS_ZWRITEENABLE, c.escribe);
        Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(1.5f, -0.5f, 2.5f, 0.5f, 0xFFFF0000, 0, 0, 1, 1, c.z));
        EXPECT_EQ(BB(2, 0), c.pasa ? 0xFFFF0000u : 0xFF0000FFu) << c.funcion << " z " << c.z;
        // Depth written only when the pixel passed with writes on.
        CSuperficie* z = nullptr;
        // The getter hands back a reference that the test owns, which is why it is released right
        // after the read.
        m_dev->GetDepthStencilSurface(&z);
        uint32_t zq = z->LeePixel(2, 0);
        z->Release();
        // Depth is stored in 16 bits: the background's 0.5 x 65535 = 32767.5 rounds to 32768, and
        // a passing 0.4 with writes on leaves 26214.
        EXPECT_EQ(zq, (c.pasa && c.escribe) ? uint32_t(std::lround(c.z * 65535.0)) : uint32_t(32768))
            << c.funcion;
    }
}

TEST_P(D3DRaster, UntransformedVerticesThroughTheTransforms) {
    Crea(8, 8);
    SoloDifuso();
    m_dev->SetRenderState(D3DRS_ZENABLE, 0);
    // World moves by (2, 0, 0); an orthographic projection maps x and y in 0..8 onto the viewport, so clip
    // -1 lands on pixel centre 0 and the triangle's covered pixels follow the same fill rule.
    D3DMATRIX mundo{}, proy{};
    for (int i = 0; i < 4; i++)
        mundo.m[i][i] = proy.m[i][i] = 1;
    // Vertices are row vectors, so the translation sits in the fourth row of the matrix.
    mundo.m[3][0] = 2;
    proy.m[0][0] = 2.0f / 8;
    // Clip space has y pointing up and the screen has it pointing down, hence the negative scale.
    // With these numbers y = 2 becomes 0.5 in clip space and lands on screen row 2.
    proy.m[1][1] = -2.0f / 8;
    proy.m[3][0] = -1;
    proy.m[3][1] = 1;
    m_dev->SetTransform(D3DTS_WORLD, &mundo);
    m_dev->SetTransform(D3DTS_PROJECTION, &proy);
    const uint32_t c = 0xFFFFFFFF;
    // After the world move the quad spans x 2 to 4 and y 0 to 2, so the fill rule leaves columns 2
    // and 3 and rows 0 and 1. Its two triangles wind in opposite directions, so it comes out whole
    // only with culling off.
    std::vector<VXyz> quad = {{0, 0, 0.5f, c}, {0, 2, 0.5f, c}, {2, 0, 0.5f, c},
                              {2, 2, 0.5f, c}, {0, 2, 0.5f, c}, {2, 0, 0.5f, c}};
    ASSERT_EQ(Dibuja(FVF_XYZ, D3DPT_TRIANGLELIST, quad), D3D_OK);
    for (uint32_t y = 0; y < 8; y++)
        for (uint32_t x = 0; x < 8; x++)
            EXPECT_EQ(BB(x, y) != 0xFF000000u, x >= 2 && x < 4 && y < 2) << x << "," << y;

    // A triangle crossing the eye plane (z < 0 after projection) is clipped, not wrapped around.
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    // On screen the corners are (2, 0), (2, 6) and (6, 0), the first with z = -1. At pixel (3, 3)
    // the interpolated z is 0.125, so it stays; pixel (2, 0) is the corner in front of the near
    // plane and must be cut away.
    std::vector<VXyz> cruza = {{0, 0, -1, c}, {0, 6, 0.5f, c}, {4, 0, 0.5f, c}};
    ASSERT_EQ(Dibuja(FVF_XYZ, D3DPT_TRIANGLELIST, cruza), D3D_OK);
    EXPECT_NE(BB(3, 3), 0xFF000000u);
    EXPECT_EQ(BB(2, 0), 0xFF000000u);
}

TEST_P(D3DRaster, ViewportScissorsAndLinesDraw) {
    Crea(6, 3);
    SoloDifuso();
    // The viewport starts at column 1 and is three wide, so columns 0, 4 and 5 lie outside it.
    D3DVIEWPORT8 vp = {1, 0, 3, 3, 0, 1};
    ASSERT_EQ(m_dev->SetViewport(&vp), D3D_OK);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1, 0); // clears the viewport only
    // The quad reaches far past both sides, and only the viewport can hold it to columns 1 to 3.
    // It covers row 0 alone, so row 1 still shows the cleared blue.
    Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-100, -0.5f, 100, 0.5f, 0xFFFFFFFF));
    std::string fila0, fila1;
    for (uint32_t x = 0; x < 6; x++) {
        fila0 += BB(x, 0) == 0xFFFFFFFF ? 'W' : (BB(x, 0) == 0xFF0000FF ? 'B' : '.');
        fila1 += BB(x, 1) == 0xFF0000FF ? 'B' : '.';
    }
    EXPECT_EQ(fila0, ".WWW..");
    EXPECT_EQ(fila1, ".BBB..");

    // The full viewport is set again, or the line would lose its pixel at column 0.
    vp = {0, 0, 6, 3, 0, 1};
    m_dev->SetViewport(&vp);
    std::vector<VCol> linea = {{0, 2, 0, 1, 0xFFFF0000}, {4, 2, 0, 1, 0xFFFF0000}};
    ASSERT_EQ(Dibuja(FVF_COL, D3DPT_LINELIST, linea), D3D_OK);
    std::string fila2;
    for (uint32_t x = 0; x < 6; x++)
        fila2 += BB(x, 2) == 0xFFFF0000 ? 'R' : '.';
    // Both ends of the line are drawn: from 0 to 4 makes five pixels, with column 5 untouched.
    EXPECT_EQ(fila2, "RRRRR.");
}

} // namespace
