// Screen quad builders and the render lists: clipping with texture coordinates moved in proportion,
// rejection at the clip edges, quarter turns, fan split of ground polygons, list growth and the
// far-first order and batching of the quad flush.
#include "tests/EngineGrafico/Dibujo2DPrueba.h"

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/Dibujo2D/CListasRender.h"
#include "EngineGrafico/Libreria/Dibujo2D/ConstruccionQuads.h"

namespace {

using Dibujo2DQuads = Dibujo2DPrueba;

TEST_F(Dibujo2DQuads, SpriteRecortadoYRechazado) {
    int32_t slot = CreaTextura(64, 64, [](uint32_t, uint32_t) { return 0u; });
    const CRectangulo clip{0, 0, 100, 100};
    const CPlazaTextura plaza{slot, 16, 0, 16, 8};
    CVerticeTextura v[6];
    const float uIzq = 16 / 64.0f, uDer = 31.5f / 64.0f;

    ASSERT_TRUE(BuildQuadSprite(clip, plaza, 10, 20, 1, 1, 0.5f, 0x80FFFFFF, v));
    // top-left, bottom-left, top-right, bottom-right, bottom-left, top-right; half a pixel up and left
    const float xs[6] = {9.5f, 9.5f, 25.5f, 25.5f, 9.5f, 25.5f},
                ys[6] = {19.5f, 27.5f, 19.5f, 27.5f, 27.5f, 19.5f};
    for (int k = 0; k < 6; k++) {
        EXPECT_FLOAT_EQ(xs[k], v[k].x);
        EXPECT_FLOAT_EQ(ys[k], v[k].y);
        EXPECT_FLOAT_EQ(0.5f, v[k].z);
        EXPECT_FLOAT_EQ(1.0f, v[k].rhw);
        EXPECT_EQ(0x80FFFFFFu, v[k].color);
    }
    EXPECT_FLOAT_EQ(uIzq, v[0].u);
    EXPECT_FLOAT_EQ(uDer, v[2].u);
    EXPECT_FLOAT_EQ(7.5f / 64, v[1].v);

    // Partly left of the clip: starts at the clip edge, the left u moved by the share cut away.
    ASSERT_TRUE(BuildQuadSprite(clip, plaza, -4, 0, 1, 1, 1, 0, v));
    EXPECT_FLOAT_EQ(-0.5f, v[0].x);
    EXPECT_FLOAT_EQ(uIzq + 4.0f / 16 * (uDer - uIzq), v[0].u);
    EXPECT_FLOAT_EQ(uDer, v[2].u);
    // Cut on both sides at scale 2: each side moves by its own share of the whole span.
    ASSERT_TRUE(BuildQuadSprite({0, 0, 20, 100}, plaza, -8, 0, 2, 1, 1, 0, v));
    EXPECT_FLOAT_EQ(uIzq + 8.0f / 32 * (uDer - uIzq), v[0].u);
    EXPECT_FLOAT_EQ(uDer - 4.0f / 32 * (uDer - uIzq), v[2].u);
    EXPECT_FLOAT_EQ(19.5f, v[2].x);

    struct {
        float x, y;
        bool visible;
    } casos[] = {{100, 0, false}, {99, 0, true},  {0, 100, false},
                 {-17, 0, false}, {-16, 0, true}, {0, -9, false}};
    for (auto& c : casos)
        EXPECT_EQ(c.visible, BuildQuadSprite(clip, plaza, c.x, c.y, 1, 1, 1, 0, v)) << c.x << "," << c.y;
}

TEST_F(Dibujo2DQuads, GiradoPorCuartosDeVuelta) {
    int32_t slot = CreaTextura(16, 16, [](uint32_t, uint32_t) { return 0u; });
    const CPlazaTextura plaza{slot, 0, 0, 4, 2};
    CVerticeTextura v[6];
    // Pivot at the top-left corner (10, 10): a quarter turn sends the right edge downwards.
    ASSERT_TRUE(BuildQuadGirado({0, 0, 100, 100}, plaza, 10, 10, 1, 1, 0, 0, 1, 1, 0xFF000000, v));
    // corner top-right (dx 4, dy 0) -> (0, 4); bottom-left (0, 2) -> (-2, 0)
    EXPECT_FLOAT_EQ(9.5f, v[2].x);
    EXPECT_FLOAT_EQ(13.5f, v[2].y);
    EXPECT_FLOAT_EQ(7.5f, v[1].x);
    EXPECT_FLOAT_EQ(9.5f, v[1].y);
    EXPECT_FLOAT_EQ(3.5f / 16, v[2].u); // the texture follows the corner
    ASSERT_TRUE(BuildQuadGirado({0, 0, 100, 100}, plaza, 10, 10, 1, 1, 0, 0, 2, 1, 0, v));
    EXPECT_FLOAT_EQ(5.5f, v[3].x);
    EXPECT_FLOAT_EQ(7.5f, v[3].y);
    // Turned out of the clip rectangle: rejected.
    EXPECT_FALSE(BuildQuadGirado({0, 0, 100, 100}, plaza, -1, -1, 1, 1, 0, 0, 2, 1, 0, v));
    EXPECT_TRUE(BuildQuadGirado({0, 0, 100, 100}, plaza, -1, -1, 1, 1, 0, 0, 0, 1, 0, v));
}

// The second pair of a two-texture sprite, the corner colours of the colour quads and the texture pair
// of the coloured textured quad, each cut at the clip's left edge by the same share as the position.
TEST_F(Dibujo2DQuads, SegundoParYColoresDeEsquina) {
    int32_t slot = CreaTextura(64, 64, [](uint32_t, uint32_t) { return 0u; });
    int32_t mascara = CreaTextura(32, 32, [](uint32_t, uint32_t) { return 0u; });
    const CRectangulo clip{0, 0, 100, 100};
    const CSegundaTextura segunda{mascara, 2, 3, 0.5f};
    // Screen size 16 x 2 by 8 x 2; the quad starts 4 left of the clip: 1/8 of the span is cut.
    CVerticeTextura2 d[6];
    ASSERT_TRUE(
        BuildQuadSpriteDoble(clip, {slot, 16, 0, 16, 8}, -4, 10, 1, 2, 1, 0x11223344, d, segunda, 4, 6));
    const float u0 = (0.5f * 4 + 2) / 32, u1 = u0 + 16 * 2 * 0.5f / 32;
    const float v0 = (0.5f * 6 + 3) / 32, v1 = v0 + 8 * 2 * 0.5f / 32;
    EXPECT_FLOAT_EQ(u0 + (u1 - u0) / 8, d[0].u2);
    EXPECT_FLOAT_EQ(u1, d[2].u2);
    EXPECT_FLOAT_EQ(v0, d[0].v2);
    EXPECT_FLOAT_EQ(v1, d[1].v2);
    EXPECT_FLOAT_EQ(16.0f / 64 + (15.5f / 64) / 8, d[0].u);
    EXPECT_FLOAT_EQ(-0.5f, d[0].x);
    EXPECT_FLOAT_EQ(27.5f, d[3].x);
    EXPECT_FLOAT_EQ(25.5f, d[3].y);
    EXPECT_EQ(0x11223344u, d[4].color);

    // Colours top-left, top-right, bottom-left, bottom-right; vertices TL, BL, TR, BR, BL, TR.
    const uint32_t colores[4] = {0xA0000001, 0xB0000002, 0xC0000003, 0xD0000004};
    const uint32_t esperados[6] = {colores[0], colores[2], colores[1], colores[3], colores[2], colores[1]};
    CVerticeColor c[6];
    ASSERT_TRUE(BuildQuadColores(clip, 10, 5, colores, 95, 98, 2, 1, 0.25f, c));
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(esperados[k], c[k].color) << k;
        EXPECT_FLOAT_EQ(0.25f, c[k].z);
        EXPECT_FLOAT_EQ(1.0f, c[k].rhw);
    }
    EXPECT_FLOAT_EQ(94.5f, c[0].x);
    EXPECT_FLOAT_EQ(99.5f, c[3].x); // clamped to the clip's right and bottom edges
    EXPECT_FLOAT_EQ(99.5f, c[3].y);
    EXPECT_FALSE(BuildQuadColores(clip, 10, 5, colores, 100, 0, 1, 1, 0, c));

    CVerticeTextura t[6];
    ASSERT_TRUE(BuildQuadColoresTextura(clip, 16, 8, colores, -8, 0, 1, 2, 1, t, segunda, 4, 6));
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(esperados[k], t[k].color) << k;
    EXPECT_FLOAT_EQ(u0 + (u1 - u0) / 4, t[0].u); // 8 of 32 cut
    EXPECT_FLOAT_EQ(u1, t[3].u);
    EXPECT_FLOAT_EQ(v1, t[3].v);
}

// A sprite through a mask texture is drawn as a strip of the first four vertices: the mask's transparent
// half hides the sprite's right half.
TEST_F(Dibujo2DQuads, SpriteConMascaraEnTira) {
    int32_t slot = CreaTextura(16, 16, [](uint32_t, uint32_t) { return 0xFFFF0000u; });
    int32_t mascara = CreaTextura(16, 16, [](uint32_t x, uint32_t) { return x < 8 ? 0xFFFFFFFFu : 0u; });
    CBufferMemoria16 ventana;
    ASSERT_EQ(0, ventana.Create(kLado, kLado));
    CSuperficieDibujo superficie;
    superficie.SetBuffer(&ventana);
    CPlazaAtlas plaza{nullptr, 0, 0, 16, 16};
    Empieza(0xFF000000);
    m_disp->SetTextureFactor(0xFF000000);
    m_disp->ApplyEstado(10);
    const CSegundaTextura segunda{mascara, 0, 0, 1};
    DrawSprite(superficie, plaza, slot, 20, 30, 1, 1, 1, 0xFFFFFFFF, &segunda, 0, 0);
    Termina();
    ASSERT_EQ(1u, Dev()->GetRegistro().size());
    EXPECT_EQ(d3d::D3DPT_TRIANGLESTRIP, Dev()->GetRegistro()[0].tipo);
    EXPECT_EQ(0xF800, Pixel(20, 30));
    EXPECT_EQ(0xF800, Pixel(27, 45));
    EXPECT_EQ(0x0000, Pixel(28, 30));
    EXPECT_EQ(0x0000, Pixel(35, 45));
    EXPECT_EQ(0x0000, Pixel(20, 46));
}

TEST(Dibujo2DListas, PoligonoEnAbanicoYCrecimiento) {
    CListasRender listas;
    ASSERT_EQ(0, listas.Init());
    const float cuadro[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    listas.AddPoligono(cuadro, 4, 0xFF112233, 7);
    ASSERT_EQ(2u, listas.GetNumSuelo());
    const CTrianguloSuelo* t = listas.GetSuelo();
    for (int i = 0; i < 2; i++) {
        EXPECT_FLOAT_EQ(0, t[i].v[0][0]); // point 0 shared
        EXPECT_EQ(7u, t[i].clave);
    }
    EXPECT_FLOAT_EQ(1, t[0].v[2][1]);
    EXPECT_FLOAT_EQ(0, t[1].v[2][0]);
    listas.AddPoligono(cuadro, 2, 0, 0); // not a polygon
    EXPECT_EQ(2u, listas.GetNumSuelo());

    // 9 more triangles (11) fit in 20; 9 more reach it and grow the array by 50, keeping the records.
    for (int i = 0; i < 9; i++)
        listas.AddPoligono(cuadro, 3, 0, uint32_t(i));
    EXPECT_EQ(20u, listas.GetCapacidadSuelo());
    for (int i = 0; i < 9; i++)
        listas.AddPoligono(cuadro, 3, 0, 100);
    EXPECT_EQ(70u, listas.GetCapacidadSuelo());
    EXPECT_EQ(20u, listas.GetNumSuelo());
    EXPECT_EQ(0xFF112233u, listas.GetSuelo()[1].color);

    listas.AddQuadTextura(cuadro, 3, 9);
    ASSERT_EQ(2u, listas.GetNumTextura());
    EXPECT_EQ(1, listas.GetTextura()[0].primeraMitad);
    EXPECT_EQ(0, listas.GetTextura()[1].primeraMitad);
    EXPECT_FLOAT_EQ(0, listas.GetTextura()[1].v[2][0]); // 0, 2, 3
}

TEST_F(Dibujo2DQuads, QuadsDelLejanoAlCercanoEnTandas) {
    CListasRender* listas = m_disp->GetListasRender();
    ASSERT_NE(nullptr, listas);
    int32_t a = CreaTextura(8, 8, [](uint32_t, uint32_t) { return 0xFFFF0000u; });
    int32_t b = CreaTextura(8, 8, [](uint32_t, uint32_t) { return 0xFF0000FFu; });
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    auto quad = [&](float x, int32_t tex, float prof, int32_t estado) {
        const float e[4][2] = {{x, 0}, {x + 8, 0}, {x, 8}, {x + 8, 8}};
        listas->AddQuad(e, uv, tex, 0xFFFFFFFF, prof, estado);
    };
    quad(0, a, 0.2f, 30);
    quad(10, b, 0.9f, 30);
    quad(20, a, 0.5f, 30);
    quad(30, a, 0.4f, 30);
    quad(40, -1, 0.1f, 34);
    Empieza(0xFF000000);
    listas->DrawQuads({0, 0, kLado, kLado});
    Termina();
    // Far first: b (0.9), then a's run of three (0.5, 0.4, 0.2) in one call, then the untextured one.
    const auto& log = Dev()->GetRegistro();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ(Pool()->GetTextura(b)->GetTextura(), log[0].texturas[0]);
    EXPECT_EQ(2u, log[0].numPrimitivas);
    EXPECT_EQ(Pool()->GetTextura(a)->GetTextura(), log[1].texturas[0]);
    EXPECT_EQ(6u, log[1].numPrimitivas);
    EXPECT_EQ(uint32_t(d3d::D3DFVF_XYZRHW | d3d::D3DFVF_DIFFUSE), log[2].fvf);
    EXPECT_EQ(0xF800, Pixel(4, 4));
    EXPECT_EQ(0x001F, Pixel(14, 4));
}

// A flat projection (x, y as they come), the depth level equal to the world z, a background of scale 1.
class CEntornoPlano : public IEntornoSuelo {
public:
    void Proyecta(const float m[3], float& x, float& y) const override { x = m[0], y = m[1]; }
    float GetZoom() const override { return 1.0f; }
    float GetProfundidadPlano(int32_t, const float m[3]) const override { return m[2]; }
    int32_t GetNivelProfundidad(float p, float) const override { return int32_t(p); }
    float GetEscalaFondo() const override { return 1.0f; }
    void GetDesplTexturaFondo(float& u, float& v) const override { u = v = 0; }
    int32_t GetTexturaProfundidad() const override { return -1; }
    bool GetNivelClave(uint32_t clave, uint8_t& nivel) const override {
        nivel = 100;
        return clave == 5;
    }
};

template <class V> const V* UltimoLote(CDispositivoD3D* d, int32_t formato) {
    const CVerticesDinamicos& b = d->GetVerticesDinamicos(formato);
    return reinterpret_cast<const V*>(b.buffer->GetDatos() + size_t(b.inicioLote) * b.stride);
}

TEST_F(Dibujo2DQuads, SueloProyectado) {
    CListasRender* listas = m_disp->GetListasRender();
    CEntornoPlano entorno;
    const float tri[3][3] = {{10.4f, 20.6f, 30}, {40, 20, 30}, {10, 50, 60}};
    listas->AddPoligono(tri, 3, 0xFF123456, 1);
    listas->AddPoligono(tri, 3, 0xFF000000, 2);
    const float fuera[4][3] = {{-50, -50, 0}, {-40, -50, 0}, {-40, -40, 0}, {-50, -40, 0}};
    listas->AddQuadTextura(fuera, 3, 1);
    const float dentro[4][3] = {{1, 1, 10}, {9, 1, 10}, {9, 9, 10}, {1, 9, 10}};
    listas->AddQuadTextura(dentro, 3, 1);
    Empieza(0);
    listas->DrawPoligonos({4, 8, 100, 100}, 1, entorno, 0);
    ASSERT_EQ(1u, Dev()->GetRegistro().size());
    EXPECT_EQ(1u, Dev()->GetRegistro()[0].numPrimitivas); // only key 1
    const CVerticeTextura* v = UltimoLote<CVerticeTextura>(m_disp, VERT_RHW_COLOR_TEX1);
    EXPECT_FLOAT_EQ(14, v[0].x); // rounded, plus the view's origin
    EXPECT_FLOAT_EQ(29, v[0].y);
    EXPECT_EQ(0xE1123456u, v[0].color); // alpha 255 - level 30
    EXPECT_EQ(0xC3123456u, v[2].color);
    EXPECT_FLOAT_EQ(10.0f / 1024 + 4.0f / 1024, v[0].u);

    // Textured ground: the quad outside the view is dropped; key 5 is listed with level 100 -> alpha 195.
    listas->DrawQuadsTextura({0, 0, 100, 100}, 1, entorno, 5);
    ASSERT_EQ(2u, Dev()->GetRegistro().size());
    EXPECT_EQ(2u, Dev()->GetRegistro()[1].numPrimitivas);
    const CVerticeTextura2* w = UltimoLote<CVerticeTextura2>(m_disp, VERT_RHW_COLOR_TEX2);
    EXPECT_EQ(0xC3000000u, w[0].color);
    EXPECT_FLOAT_EQ(1, w[1].u2);                               // first half: (0, 0), (1, 0), (1, 1)
    EXPECT_FLOAT_EQ(1, w[5].v2);                               // second half: (0, 0), (1, 1), (0, 1)
    listas->DrawQuadsTextura({0, 0, 100, 100}, 1, entorno, 4); // not listed: the vertices' own level
    EXPECT_EQ(0xF5000000u, UltimoLote<CVerticeTextura2>(m_disp, VERT_RHW_COLOR_TEX2)[0].color);

    listas->DrawPoligonos3D(2);
    const CVerticeMundoColor* m = UltimoLote<CVerticeMundoColor>(m_disp, VERT_XYZ_COLOR);
    EXPECT_FLOAT_EQ(-30, m[0].y); // (x, -z, y)
    EXPECT_FLOAT_EQ(20.6f, m[0].z);
    Termina();
}

} // namespace
