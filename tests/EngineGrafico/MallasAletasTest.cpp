// Hidden-face classification and silhouette fins; the underwater fade of vertex alphas.
#include "MallasPrueba.h"

#include "EngineGrafico/Mallas/CBufferVerticesMalla.h"
#include "EngineGrafico/Mallas/CPoseMalla.h"
#include "EngineGrafico/Rasterizador/AletasSilueta.h"

namespace {

// Screen positions drive the first test: CalcCarasOcultas fills the global CarasOcultas, and
// BuildAletaPantalla turns a face edge into six vertices that fade outwards. The second runs a
// model through pose and transform before FundidoAgua lowers the alphas in its vertex buffer.
TEST(Aletas, CarasOcultasYBordesQueSeDesvanecen) {
    int16_t indices[3] = {0, 1, 2};
    float uv[6] = {0, 0, 1, 0, 0, 1};
    // Screen positions: counter-clockwise, then three in a line, then one vertex left out.
    const float pos[] = {0, 0, 5, 0, 4, 5, 4, 0, 5, 8, 8, 5, 9, 9, 5, 10, 10, 5, 0, 0, Z_EXCLUIDO};
    CCaraMalla caras[4] = {{indices, uv, uv, 3, 0, CARA_DIBUJADA},
                           {indices, uv, uv, 3, 0, 0},
                           {nullptr, uv, uv, 3, 0, CARA_DIBUJADA},
                           {nullptr, uv, uv, 3, 0, CARA_DIBUJADA}};
    int16_t linea[3] = {3, 4, 5}, fuera[3] = {6, 1, 2};
    caras[2].indices = linea;
    caras[3].indices = fuera;
    CalcCarasOcultas(caras, 4, pos);
    EXPECT_EQ(0, CarasOcultas[0]);
    EXPECT_EQ(1, CarasOcultas[1]); // not drawn, whatever its facing
    EXPECT_EQ(0, CarasOcultas[2]); // collinear: A = +0
    // One excluded vertex is enough to hide the whole face.
    EXPECT_EQ(1, CarasOcultas[3]);
    const float dir[] = {-1, -1, 0, -1, 1, 0, 1, -1, 0};
    const float offset[2] = {10, 20};
    VerticeAletaPantalla v[6];
    BuildAletaPantalla(&caras[0], 0, v, pos, dir, offset, 800, 1.0f / 4096, 0.7f);
    EXPECT_EQ(0xffffffffu, v[0].color);
    EXPECT_EQ(0x00ffffffu, v[1].color);
    EXPECT_FLOAT_EQ(0 + 10 - 0.5f, v[0].x);
    // The outer vertex moves by the corner's direction times the width: -1 x 0.7, then the offset
    // 10 and the half pixel give 8.8.
    EXPECT_FLOAT_EQ(-0.7f + 10 - 0.5f, v[1].x);
    EXPECT_FLOAT_EQ(805.0f / 4096, v[0].z);
    // Two triangles form the strip, so v[4] repeats v[2] and v[5] repeats v[1].
    EXPECT_FLOAT_EQ(v[2].y, v[4].y);
    EXPECT_FLOAT_EQ(v[1].x, v[5].x);
    EXPECT_FLOAT_EQ(4 + 20 - 0.5f, v[2].y); // corner 1
    VerticeAletaPantalla sin[6] = {};
    // The face has edges 0 to 2. Edge 3 writes nothing and returns the pointer it was given.
    EXPECT_EQ(sin, BuildAletaPantalla(&caras[0], 3, sin, pos, dir, offset, 800, 1.0f / 4096, 0.7f));
    EXPECT_EQ(0u, sin[0].color);
}

class Agua : public MallasPrueba {};

TEST_F(Agua, AlfaBajoElAgua) {
    CModeloABI m;
    ASSERT_EQ(0, CargaModelo(m, ModeloDemo("CUBO")));
    CEstadoMalla estado;
    CPoseMalla pose;
    CBufferVerticesMalla buf;
    VistaPrueba vista;
    ASSERT_EQ(0, m.malla.CalcPose(&estado, &pose, nullptr, -1, nullptr));
    ASSERT_EQ(0,
              m.malla.TransformarVertices(&estado, &pose, &buf, nullptr, 0, &vista, 0, nullptr, nullptr, 0));
    // The bottom vertices stand at height 0 and the lid's at 16.
    m.malla.FundidoAgua(4, &pose, &buf, 0);
    // At depth 4 the alpha is 128 - 2.5 x 4 = 118, while the lid above the surface stays opaque.
    EXPECT_EQ(118, buf.colores[4 * 0 + 3]);
    EXPECT_EQ(255, buf.colores[4 * 4 + 3]);
    m.malla.FundidoAgua(60, &pose, &buf, 0);
    // At depth 60 the formula gives -22, which is held at 0.
    EXPECT_EQ(0, buf.colores[4 * 0 + 3]);
    EXPECT_EQ(18, buf.colores[4 * 4 + 3]); // 128 - 2.5 x 44
}

} // namespace
