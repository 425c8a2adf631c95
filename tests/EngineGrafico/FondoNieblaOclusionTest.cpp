// Fog levels of the background and occlusion masks over it.
#include "D3DPrueba.h"
#include "FondoPrueba.h"

#include <climits>

#include "EngineGrafico/Fondo/CNieblaFondo.h"
#include "EngineGrafico/Fondo/MascaraOclusion.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

// Pins the fog arithmetic and the mask rules by exact numbers, first as plain functions, then
// through textures and rendered pixels where a device is needed. A CNieblaFondo is set by Init and
// then asked for levels by row, by depth or as a 64 x 64 table, so each new set of parameters
// needs another Init. Masks come from a request with a threshold, compared with the depths of the
// generated picture in MosaicoAlturas. The fog tick, the fog colour, the class runs and
// g_ValoresMascara are shared between tests, so a test has to set or clear what it depends on.
TEST(FondoNiebla, NivelesDeFilaYProfundidad) {
    CNieblaFondo n;
    // A gradient of 3.0 gives 150 on the three sampled rows, while 2.9 fades from 255 at the top
    // to 0 at row 600.
    n.Init(3.0f, 0, 0, 600, 0, 0);
    for (float fila : {0.0f, 300.0f, 599.0f})
        EXPECT_EQ(150, n.GetNivelFila(fila));
    n.Init(2.9f, 0, 0, 600, 0, 0);
    EXPECT_EQ(255, n.GetNivelFila(0));
    EXPECT_EQ(118, n.GetNivelFila(300));
    EXPECT_EQ(0, n.GetNivelFila(600));
    n.Init(2.9f, 0, 0, 0, 0, 0); // a view height of 0 divides nothing
    EXPECT_EQ(0, n.GetNivelFila(600));
    // Depth fog: reference 1000, step 2 per row, offset 1 x 100, scale 512 / 256.
    n.Init(0.0f, 1000.0f, 2.0f, 600, 1.0f, 512.0f);
    // Row 10 puts the fog start at 1000 + 20 - 100 = 920. Ten units beyond it give 10 x 2 = 20,
    // and a depth of 65535 stops at 255.
    EXPECT_EQ(0, n.GetNivelProfundidad(1000 + 10 * 2 - 100, 10));
    EXPECT_EQ(20, n.GetNivelProfundidad(1000 + 10 * 2 - 100 + 10, 10));
    EXPECT_EQ(255, n.GetNivelProfundidad(65535, 10));
    uint16_t alturas[64 * 64];
    for (int i = 0; i < 64 * 64; ++i)
        alturas[i] = uint16_t(i % 64 == 0 ? 65535 : 900 + (i % 64));
    uint8_t tabla[64 * 64];
    // The table holds 255 minus the level, so a depth of 65535 with level 255 is stored as 0. The
    // 10 is the view row of the first table row: table row 3 is computed as row 13.
    n.FillTablaNiebla(alturas, 10, tabla);
    EXPECT_EQ(0, tabla[0]); // the first sample of each row is computed, whatever it is
    EXPECT_EQ(0, tabla[64 * 5]);
    EXPECT_EQ(255 - n.GetNivelProfundidad(920, 10), tabla[20]);
    EXPECT_EQ(255 - n.GetNivelProfundidad(920, 13), tabla[3 * 64 + 20]);
    // The drift only while a mission runs; levels always 0..255.
    n.Init(2.9f, 0, 0, 600, 0, 0);
    EXPECT_EQ(n.GetNivelFila(300), n.GetNivelAnimado(10, 300, 5, 5, 1.0f));
    // The tick is global. The checks up to its reset are EXPECTs, which carry on after a failure,
    // so the reset is still reached and no drift leaks into later tests.
    SetTickNiebla(true, 1234);
    const int32_t a = n.GetNivelAnimado(10, 300, 5, 5, 1.0f), b = n.GetNivelAnimado(10, 300, 5, 5, 0.0f);
    EXPECT_NE(n.GetNivelFila(300), a);
    EXPECT_GE(b, 0);
    EXPECT_LE(b, 255);
    SetTickNiebla(false, 0);
    // Model fog: gradient minus the depth fog of the model point.
    n.Init(3.0f, 100.0f, 0, 600, 0, 256.0f);
    // 150 is the constant level of gradient 3.0 and 40 the depth part taken from it. Without a
    // background the intensity is 0.
    EXPECT_EQ(150 - 40, GetIntensidadSombra(&n, 200.0f, 30.0f, 0, 2.0f));
    EXPECT_EQ(0, GetIntensidadSombra(nullptr, 0, 0, 0, 0));
}

// Fixture for the test that needs a real device: D3DPrueba supplies the texture pool, m_disp and
// Pixel. The other tests here run without one.
class FondoNieblaDispositivo : public D3DPrueba {};

TEST_F(FondoNieblaDispositivo, TexturasDeNieblaYBanda) {
    CNieblaFondo n;
    // Reference, step and offset 0 with scale 256 / 256 make the level equal to the depth, so the
    // expected alpha is simply 255 - depth.
    n.Init(0.0f, 0.0f, 0.0f, 600, 0.0f, 256.0f);
    uint16_t alturas[64 * 64];
    for (int i = 0; i < 64 * 64; ++i)
        alturas[i] = uint16_t(i % 300);
    // bytes is the texel size and alfa the index of the alpha byte in it, with texels stored low
    // byte first: alpha is byte 3 of A8R8G8B8 and byte 1 of A8L8.
    struct Caso {
        uint32_t formato, bytes, alfa;
    };
    for (const Caso& c :
         {Caso{d3d::D3DFMT_A8R8G8B8, 4, 3}, Caso{d3d::D3DFMT_A8, 1, 0}, Caso{d3d::D3DFMT_A8L8, 2, 1}}) {
        const int32_t slot = Pool()->CreateTextura(c.formato, 64, 64, 0, -1);
        ASSERT_GE(slot, 0) << c.formato;
        n.FillTexturaNiebla(alturas, slot, 0);
        int32_t pitch;
        uint8_t* p = Pool()->GetTextura(slot)->Lock(nullptr, &pitch);
        ASSERT_NE(nullptr, p);
        // Texel 100 of row 0: depth 100, fog 100, alpha 155.
        EXPECT_EQ(155, p[100 * c.bytes + c.alfa]) << c.formato;
        if (c.bytes > 1) {
            // The byte after alpha, wrapping round, is a colour byte: (3 + 1) % 4 = 0 for A8R8G8B8
            // and (1 + 1) % 2 = 0 for A8L8. Fog textures keep it at 0.
            EXPECT_EQ(0, p[100 * c.bytes + (c.alfa + 1) % c.bytes]) << c.formato;
        }
        Pool()->GetTextura(slot)->Unlock();
        Pool()->ReleaseTextura(slot);
    }
    // The band: opaque fog colour along its top, clear from height x fraction down.
    SetColorNiebla(255, 255, 255);
    m_disp->SetViewport({0, 0, 64, 64}, 0.0f, 1.0f);
    // Opaque black behind the band means that whatever brightness is read back came from the band.
    m_disp->Clear(true, true, 0xFF000000u, 1.0f);
    m_disp->BeginFrame();
    m_disp->BeginScene();
    // The fade ends at 100 x 0.5 = row 50, inside the 64-row viewport, so row 55 must still be
    // black.
    DrawDegradadoNiebla(CRectangulo{0, 0, 64, 100}, 1.0f, 0.5f);
    m_disp->EndScene();
    m_disp->EndFrame();
    m_disp->Present();
    // 0xF800 keeps the five red bits of the 16-bit pixel. More than 0xE000 means at least 29 of
    // 31, which leaves room for rounding and for the first step of the fade.
    EXPECT_GT(Pixel(5, 0) & 0xF800, 0xE000);
    EXPECT_EQ(0, Pixel(5, 55));
    EXPECT_LT(Pixel(5, 40) & 0xF800, Pixel(5, 10) & 0xF800);
    // The fog colour is shared state, so the white used above must not stay behind.
    SetColorNiebla(217, 218, 238);
}

TEST(FondoOclusion, TablasDeValoresYPiezas) {
    struct Caso {
        uint32_t formato;
        ValoresMascara v;
    };
    for (const Caso& c :
         {Caso{d3d::D3DFMT_A8R8G8B8, {0, 127, 255, 4}}, Caso{d3d::D3DFMT_A4R4G4B4, {0, 112, 240, 2}},
          Caso{d3d::D3DFMT_A8, {0, 127, 255, 1}}, Caso{d3d::D3DFMT_P8, {0, 127, 255, 1}},
          Caso{d3d::D3DFMT_A8L8, {0, 127, 255, 2}}}) {
        // The return value is the index of the texel byte that carries the alpha. In A4R4G4B4 that
        // byte also holds red in its low half, hence 112 (0x70) and 240 (0xF0): alpha 7 and 15
        // with red 0.
        EXPECT_EQ(c.v.bytes - 1, PreparaValoresMascara(c.formato));
        EXPECT_EQ(c.v.v1, g_ValoresMascara.v1);
        EXPECT_EQ(c.v.v2, g_ValoresMascara.v2);
    }
    // A format without mask values leaves the global as the last loop case, A8L8, set it.
    PreparaValoresMascara(d3d::D3DFMT_R5G6B5); // unchanged
    EXPECT_EQ(2u, g_ValoresMascara.bytes);
    int32_t n, largos[MAX_PIEZAS_MOSAICO], offsets[MAX_PIEZAS_MOSAICO];
    // Splits a length at the 64-pixel tile borders. Starting at 10, the first piece has 64 - 10 =
    // 54 pixels and the next takes the other 46 from offset 0.
    DivideEnMosaicos(100, 10, &n, largos, offsets);
    ASSERT_EQ(2, n);
    EXPECT_EQ(10, offsets[0]);
    EXPECT_EQ(54, largos[0]);
    EXPECT_EQ(0, offsets[1]);
    EXPECT_EQ(46, largos[1]);
    DivideEnMosaicos(64, 0, &n, largos, offsets);
    ASSERT_EQ(1, n);
    EXPECT_EQ(64, largos[0]);
    // A negative start wraps into the tile before: -3 becomes offset 61, leaving 3 pixels there
    // and 7 in the next tile.
    DivideEnMosaicos(10, -3, &n, largos, offsets);
    ASSERT_EQ(2, n);
    EXPECT_EQ(61, offsets[0]);
    EXPECT_EQ(3, largos[0]);
    // The distance is tested per axis and must stay below 16, so 15 on both axes at once is still
    // near.
    EXPECT_FALSE(IsReferenciaCercana(16, 0, 0, 0));
    EXPECT_TRUE(IsReferenciaCercana(15, -15, 0, 0));
    // The distance from INT32_MIN to 0 is 2^31, one more than int32_t holds, so the result
    // saturates.
    EXPECT_EQ(INT32_MAX, GetDiferenciaAbs(INT32_MIN, 0));
    EXPECT_EQ(7, GetDiferenciaAbs(10, 3));
}

namespace {

// Builds a request whose ground row is its bottom edge. The depth has 8 fraction bits and leaves
// out the 200 that the mask code adds: d = 300 is stored as 100 << 8. Zero initialisation leaves
// the kind bytes null and the whole-rectangle test switched on.
CPeticionOclusion Rect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t d) {
    CPeticionOclusion p{};
    p.x = x;
    p.y = y;
    p.ancho = w;
    p.alto = h;
    p.filaSuelo = h;
    p.profundidad = (d - 200) << 8; // threshold d
    p.escalaVista = 1.0f;
    return p;
}

} // namespace

TEST(FondoOclusion, MascarasSobreLasAlturas) {
    MosaicoAlturas a;
    // Class runs are global and would shift the thresholds below, so start without them.
    SetTramosClase(nullptr, 0);
    std::vector<uint8_t> mascara(64 * 64 * 4, 0x55);
    int32_t codigo = -1;
    // Every depth nearer than the threshold: hidden without a texel written; every one farther: visible.
    EXPECT_TRUE(
        CreaMascaraOclusion(a.v, Rect(0, 0, 20, 10, 5000), d3d::D3DFMT_A8, mascara.data(), 64, &codigo));
    EXPECT_EQ(OCLUSION_OCULTO, codigo);
    EXPECT_TRUE(
        CreaMascaraOclusion(a.v, Rect(0, 0, 20, 10, 300), d3d::D3DFMT_A8, mascara.data(), 64, &codigo));
    EXPECT_EQ(OCLUSION_VISIBLE, codigo);
    EXPECT_EQ(0x55, mascara[0]);
    // Across the nearer block: hidden inside it, visible beside it, by the pixel rule.
    const fcde::Imagen im = fcde::Generada(64 * 4, 64 * 3);
    for (uint32_t formato : {uint32_t(d3d::D3DFMT_A8), uint32_t(d3d::D3DFMT_A4R4G4B4)}) {
        // The return value is the alpha byte's index, so adding 1 gives the texel size used to
        // step through the mask.
        const uint32_t t = PreparaValoresMascara(formato) + 1;
        std::fill(mascara.begin(), mascara.end(), 0x55);
        EXPECT_TRUE(
            CreaMascaraOclusion(a.v, Rect(60, 70, 50, 20, 800), formato, mascara.data(), 64 * 4, &codigo));
        EXPECT_EQ(OCLUSION_MASCARA, codigo);
        size_t distintos = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 50; ++x) {
                const size_t i = size_t(70 + y) * im.ancho + size_t(60 + x);
                // Layer 1 nearer than the threshold hides fully, layer 2 alone gives the middle
                // value. In the block, layer 1 is 500 + y, so row 70 has 570 < 800 and is hidden.
                const uint8_t esperado = im.capa1[i] < 800   ? g_ValoresMascara.v2
                                         : im.capa2[i] < 800 ? g_ValoresMascara.v1
                                                             : 0;
                distintos += mascara[size_t(y) * 256 + size_t(x) * t + t - 1] != esperado;
            }
        EXPECT_EQ(0u, distintos) << formato;
        if (formato == d3d::D3DFMT_A4R4G4B4) {
            EXPECT_EQ(240, mascara[size_t(5) * 256 + 40 * 2 + 1]); // hidden: alpha 15, red 0
        }
    }
    // Kind bytes: 2 is never hidden.
    std::vector<uint8_t> tipos(50 * 20, 2);
    CPeticionOclusion p = Rect(60, 70, 50, 20, 800);
    p.tipos = tipos.data();
    p.pitchTipos = 50;
    CreaMascaraOclusion(a.v, p, d3d::D3DFMT_A8, mascara.data(), 64, &codigo);
    EXPECT_EQ(0, *std::max_element(mascara.begin(), mascara.begin() + 50));
    // Class runs move the threshold: class 0 (+200), an empty class 1, then class 2 (+0).
    const int32_t tramos[3] = {5, 0, 5};
    SetTramosClase(tramos, 3);
    CPeticionOclusion fila = Rect(0, 0, 20, 1, 900);
    fila.saltaPrueba = true; // the whole-row test knows nothing of classes
    // Row 0 has depth 1000. Class 0 raises the threshold to 900 + 200 = 1100 and hides its 5
    // pixels; class 2 keeps 900, so the row is visible from pixel 5 on.
    CreaMascaraOclusion(a.v, fila, d3d::D3DFMT_A8, mascara.data(), 64, &codigo);
    EXPECT_EQ(255, mascara[4]);
    EXPECT_EQ(0, mascara[5]);
    EXPECT_EQ(0, mascara[19]);
    const int32_t sinLista[1] = {512};
    // A single run of 512 counts as no class list: the threshold stays at 900 and pixel 4 becomes
    // visible.
    SetTramosClase(sinLista, 1);
    CreaMascaraOclusion(a.v, fila, d3d::D3DFMT_A8, mascara.data(), 64, &codigo);
    EXPECT_EQ(0, mascara[4]);
    // A rectangle reaching over tiles that have not arrived: hidden there, and incomplete.
    EXPECT_FALSE(
        CreaMascaraOclusion(a.v, Rect(-10, 0, 20, 4, 300), d3d::D3DFMT_A8, mascara.data(), 64, &codigo));
    // Mask column 0 is picture column -10, where no tile exists. Column 15 is picture column 5,
    // whose depth of 1000 lies beyond 300.
    EXPECT_EQ(255, mascara[0]);
    EXPECT_EQ(0, mascara[15]);
    // Against a model's depth buffer: untouched where the model lies nearer.
    std::vector<uint16_t> z(10 * 2, 3000);
    z[0] = 100;
    std::fill(mascara.begin(), mascara.end(), 0x55);
    // The picture's depth at (100, 80) is 580. The model at 100 is nearer and keeps its mask byte;
    // at 3000 it lies behind and is hidden.
    EXPECT_TRUE(CreaMascaraOclusionZ(a.v, 100, 80, 10, 2, d3d::D3DFMT_A8, mascara.data(), 64, z.data(), 10));
    EXPECT_EQ(0x55, mascara[0]);
    EXPECT_EQ(255, mascara[1]);
}
