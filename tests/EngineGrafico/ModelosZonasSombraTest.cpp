// Shadow zones on 3D models: points shadowed where the light's ray through them meets a ground polygon,
// and a flat model half under a polygon, its straddling faces cut along the polygon's edge, in the
// software image and in the device's atlas cell.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Dibujo2DPrueba.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "EngineGrafico/Libreria/D3D/CTexturaD3D.h"
#include "EngineGrafico/Mallas/CBufferVerticesMalla.h"
#include "EngineGrafico/Mallas/CCarasPartidas.h"
#include "EngineGrafico/Mallas/CCapturaMalla.h"
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "EngineGrafico/Mallas/CPoseMalla.h"
#include "EngineGrafico/Modelos/CModelo3D.h"
#include "EngineGrafico/Modelos/ZonasSombraModelo.h"
#include "MallasPrueba.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

int32_t Grados(double g) {
    return int32_t(int64_t(g / 360.0 * 4294967296.0));
}

// A convex ground polygon of 4 corners, in either winding.
CPoligonoSombraModelo Poligono(const float (*e)[2], float z, bool inverso) {
    CPoligonoSombraModelo p;
    p.numEsquinas = 4;
    for (int j = 0; j < 4; ++j) {
        const float* c = e[inverso ? 3 - j : j];
        p.esquinas[j][0] = c[0];
        p.esquinas[j][1] = c[1];
        p.esquinas[j][2] = z;
    }
    return p;
}

} // namespace

TEST(ZonasSombra, APointIsShadowedWhereTheLightsRayThroughItMeetsThePolygon) {
    // The light comes down at 50 degrees (pitch -130) from yaw 86: a point h above the ground meets it
    // h / tan(50 degrees) further along (-sin 86, cos 86).
    const double k = 1.0 / std::tan(50.0 * kPi / 180.0);
    const double dx = std::sin(86.0 * kPi / 180.0) * k, dy = -std::cos(86.0 * kPi / 180.0) * k;
    const float modelo[3] = {100, 200, 10};
    const float cuadrado[4][2] = {{120, 190}, {140, 190}, {140, 210}, {120, 210}};
    struct Caso {
        float x, y, z;
        bool sombra;
    } casos[] = {
        {130, 200, 10, true},                                       // on the ground inside
        {150, 200, 10, false},                                      // on the ground outside
        {130, 200, 34, false},                                      // above the middle: its ray lands short
        {float(130 + 24 * dx), float(200 + 24 * dy), 34, true},     // outside, its ray lands in the middle
        {float(120.5 + 40 * dx), float(209.5 + 40 * dy), 50, true}, // its ray lands just inside a corner
        {float(119.5 + 40 * dx), float(200 + 40 * dy), 50, false},  // its ray lands just outside an edge
    };
    const uint32_t n = sizeof(casos) / sizeof(casos[0]);
    // The vertices as a model's transform leaves them: through a view, scaled, around an image origin.
    const float origen[3] = {50, 60, 7};
    const CVistaZonas vista{Grados(45), Grados(-30), origen, 1.5f};
    CProyeccionCamara camara;
    const float cero[3] = {0, 0, 0};
    camara.Init(vista.yaw, vista.pitch, cero);
    for (bool inverso : {false, true}) {
        CBufferVerticesMalla a;
        a.Create(n + 1, 1, false);
        for (uint32_t i = 0; i < n; ++i) {
            const float d[3] = {casos[i].x - modelo[0], casos[i].y - modelo[1], casos[i].z - modelo[2]};
            camara.TransformVector(&a.posiciones[3 * i], d);
            for (int j = 0; j < 3; ++j)
                a.posiciones[3 * i + j] = a.posiciones[3 * i + j] * vista.escala + origen[j];
            for (int j = 0; j < 4; ++j)
                a.colores[4 * i + j] = 200;
        }
        // A vertex left out of the pose keeps its colour.
        a.posiciones[3 * n] = a.posiciones[0];
        a.posiciones[3 * n + 1] = a.posiciones[1];
        a.posiciones[3 * n + 2] = Z_EXCLUIDO;
        a.colores[4 * n] = 200;
        const CPoligonoSombraModelo p = Poligono(cuadrado, 10, inverso);
        CCarasPartidas partidas;
        EXPECT_TRUE(ZonasSombraModelo(2, &p, 1, modelo, vista, nullptr, a, partidas));
        for (uint32_t i = 0; i < n; ++i) {
            EXPECT_EQ(casos[i].sombra ? 100 : 200, a.colores[4 * i]) << i << (inverso ? " clockwise" : "");
            EXPECT_EQ(200, a.colores[4 * i + 3]); // alpha kept
        }
        EXPECT_EQ(200, a.colores[4 * n]);
    }
}

TEST(ZonasSombra, ACutFacesPiecesLieOverItsShadowedPartWithItsWindingAndTexture) {
    // A 20 x 20 ground face, texture coordinates x / 20 and y / 20, half under a polygon (x < 10): on the
    // ground a point's ray meets the ground at the point itself.
    const float cero[3] = {0, 0, 0}, origen[3] = {5, 6, 7};
    const CVistaZonas vista{Grados(30), Grados(-45), origen, 2.0f};
    CProyeccionCamara camara;
    camara.Init(vista.yaw, vista.pitch, cero);
    const float esquinas[4][2] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    // Half the face, then a polygon wholly inside it (its own outline is the piece).
    const float mitad[4][2] = {{-50, -50}, {10, -50}, {10, 50}, {-50, 50}};
    const float dentro[4][2] = {{4, 4}, {8, 4}, {8, 9}, {4, 9}};
    const struct {
        CPoligonoSombraModelo p;
        float area, maxX;
    } casos[] = {{Poligono(mitad, 0, false), 200, 10}, {Poligono(dentro, 0, true), 20, 8}};
    auto areaImagen = [](const float* a, const float* b, const float* c) {
        return 0.5f * ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
    };
    for (int caso = 0; caso < 4; ++caso) {
        const bool inverso = caso & 1;
        const CPoligonoSombraModelo& p = casos[caso / 2].p;
        CBufferVerticesMalla a;
        a.Create(4, 1, false);
        int16_t indices[4];
        float texels[8], uv[8];
        for (int j = 0; j < 4; ++j) {
            const int e = inverso ? 3 - j : j;
            const float w[3] = {esquinas[e][0], esquinas[e][1], 0};
            camara.TransformVector(&a.posiciones[3 * size_t(j)], w);
            for (int i = 0; i < 3; ++i)
                a.posiciones[3 * size_t(j) + size_t(i)] =
                    a.posiciones[3 * size_t(j) + size_t(i)] * 2.0f + origen[i];
            for (int i = 0; i < 4; ++i)
                a.colores[4 * size_t(j) + size_t(i)] = 200;
            indices[j] = int16_t(j);
            uv[2 * j] = w[0] / 20;
            uv[2 * j + 1] = w[1] / 20;
            texels[2 * j] = uv[2 * j] * 1008;
            texels[2 * j + 1] = uv[2 * j + 1] * 1008;
        }
        CSubMalla sub;
        sub.caras.push_back(CCaraMalla{indices, texels, uv, 4, 0, CARA_DIBUJADA});
        const float signo = areaImagen(&a.posiciones[0], &a.posiciones[3], &a.posiciones[6]);
        CCarasPartidas partidas;
        ASSERT_TRUE(ZonasSombraModelo(1, &p, 1, cero, vista, &sub, a, partidas));
        EXPECT_FALSE(partidas.IsSombreada(0));
        ASSERT_GT(partidas.GetNumCaras(), 0u);
        float area = 0;
        for (uint32_t t = 0; t < partidas.GetNumCaras(); ++t) {
            const CCaraMalla& pieza = partidas.GetCara(t);
            EXPECT_EQ(0u, partidas.GetFuente(t));
            EXPECT_EQ(CARA_DIBUJADA | CARA_EN_SOMBRA, pieza.flags);
            const float* v[3];
            float suelo[3][3];
            for (int e = 0; e < 3; ++e) {
                v[e] = &partidas.vertices.posiciones[3 * size_t(pieza.indices[e])];
                const float pantalla[2] = {(v[e][0] - origen[0]) / 2, (v[e][1] - origen[1]) / 2};
                camara.DesTransforma(suelo[e], pantalla, 0.0f);
                EXPECT_LE(suelo[e][0], casos[caso / 2].maxX + 0.01f) << t;
                EXPECT_NEAR(suelo[e][0] / 20, pieza.coordenadas[2 * e], 1e-4f) << t;
                EXPECT_NEAR(suelo[e][1] / 20, pieza.coordenadas[2 * e + 1], 1e-4f) << t;
                EXPECT_NEAR(suelo[e][0] / 20 * 1008, pieza.texels[2 * e], 0.1f) << t;
                // Nearer than the face by the offset.
                EXPECT_NEAR(camara.GetProfundidad(suelo[e]) * 2 + origen[2] - ACERCA_PIEZAS, v[e][2], 1e-3f);
            }
            EXPECT_GT(areaImagen(v[0], v[1], v[2]) * signo, 0.0f) << t << (inverso ? " reversed" : "");
            area += std::fabs((suelo[1][0] - suelo[0][0]) * (suelo[2][1] - suelo[0][1]) -
                              (suelo[1][1] - suelo[0][1]) * (suelo[2][0] - suelo[0][0])) /
                    2;
        }
        EXPECT_NEAR(casos[caso / 2].area, area, 0.05f) << caso;
    }
}

TEST(ZonasSombra, TheSplitSetRefusesPiecesBeyondItsBound) {
    CCarasPartidas c;
    CVerticePartido v[3] = {};
    uint32_t aceptadas = 0;
    while (c.AddTriangulo(v, 0, CARA_DIBUJADA, aceptadas) && aceptadas < 10000)
        ++aceptadas;
    EXPECT_EQ(CCarasPartidas::MAX_VERTICES / 3, aceptadas);
    EXPECT_EQ(aceptadas, c.GetNumCaras());
    // Every face points at its own corners after the arrays grew.
    for (uint32_t i = 0; i < c.GetNumCaras(); ++i)
        ASSERT_EQ(int16_t(3 * i + 2), c.GetCara(i).indices[2]);
    c.Vacia();
    EXPECT_EQ(0u, c.GetNumCaras());
    EXPECT_TRUE(c.AddTriangulo(v, 0, CARA_DIBUJADA, 0));
}

namespace {

// A flat plate of four quads, 32 x 32 on the ground around the model's position, textured with the
// demo cube's checkerboard.
std::vector<uint8_t> Placa() {
    modeloabi::Modelo m;
    std::string error;
    const char* texto = "FLAGS 0\n"
                        "MATERIAL CUBO64 64 64 7 AJEDREZ 8 3 12\n"
                        "NODO RAIZ -1 0 0 0\n"
                        "SUBMALLA PLACA\n";
    std::string s = texto;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            s += "VERTICE 0 " + std::to_string(-16 + 16 * x) + " " + std::to_string(-16 + 16 * y) + " 0\n";
    // Each quad wound as the cube's top, so that it faces a view from above.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const int v = 3 * y + x;
            s += "CARA 0 " + std::to_string(v) + " 0 0 " + std::to_string(v + 1) + " 1 0 " +
                 std::to_string(v + 4) + " 1 1 " + std::to_string(v + 3) + " 0 1\n";
        }
    EXPECT_TRUE(modeloabi::Parse(s, m, error)) << error;
    return modeloabi::Escribe(m);
}

// The world's colour transforms: the second one (the shadowed faces' ramp in software) darkens.
struct CurvasMundo {
    CurvasMundo() {
        for (CCurvasColor& c : curvas)
            c.InitCurvas(0, CCurvasColor::CURVAS);
        curvas[1].InitCurvas(1, CCurvasColor::CURVAS);
        curvas[1].m_curvas[0] = CCurvaColor{7, 2, {{0, 0}, {255, 100}}};
    }
    CCurvasColor curvas[4];
};

// The plate loaded and bound to a model at the world origin.
struct ModeloPlaca {
    explicit ModeloPlaca(const CurvasMundo& mundo) {
        CFicheroMemoria f(Placa());
        EXPECT_EQ(0, abi.Load(&f, mundo.curvas, true));
        parte.estado = &estado;
        parte.mallaPrincipal = abi.malla.GetDatos() ? abi.malla.GetDatos()->FindMalla("PLACA") : -1;
        modelo.InitModelo();
        modelo.SetMalla(&abi.malla, &parte);
    }
    CModeloABI abi;
    CEstadoMalla estado;
    CEstadoParteModelo parte;
    CModelo3D modelo;
};

// A ground polygon whose edge crosses the plate's right quads from (4, -16) to (12, 16): the left
// quads lie wholly inside, the right ones straddle it.
class DuenoMitad : public IDuenoModelo {
public:
    int32_t GetModoZona() const override { return 1; }
    uint32_t GetPoligonosSombra(const float*, int32_t, CPoligonoSombraModelo* salida,
                                uint32_t max) const override {
        static const float e[4][2] = {{-40, -40}, {-2, -40}, {18, 40}, {-40, 40}};
        if (max == 0) return 0;
        salida[0] = Poligono(e, 0, false);
        return 1;
    }
    // Signed distance of a ground point from the polygon's crossing edge, positive inside.
    static float Lado(float x, float y) {
        return (20 * (y + 40) - 80 * (x + 2)) / std::sqrt(20.0f * 20 + 80 * 80);
    }
};

class RenderCarga : public IRenderModelo {
public:
    explicit RenderCarga(bool fondo, int32_t carga) : m_fondo(fondo), m_carga(carga) {}
    bool HasFondo3D() const override { return m_fondo; }
    int32_t GetNivelCarga() const override { return m_carga; }

private:
    bool m_fondo;
    int32_t m_carga;
};

int32_t Luma(uint32_t c) {
    return int32_t((c >> 16 & 255) + (c >> 8 & 255) + (c & 255));
}

class ZonasSombraPlaca : public Dibujo2DPrueba {
protected:
    void SetUp() override {
        Dibujo2DPrueba::SetUp();
        const float cero[3] = {0, 0, 0};
        camara.Init(Grados(20), Grados(-60), cero);
        CModelo3D::SetSombreado(true);
    }
    void TearDown() override {
        CModelo3D::SetSombreado(false);
        CModelo3D::SetRender(nullptr);
        CSuperficieDibujo::SetAceleracion2D(false);
        LiberaBuffersCaptura();
        GetMaterialesCompartidos().Free();
        Dibujo2DPrueba::TearDown();
    }
    // Compares an image of the shadowed plate with the lit one, pixel (x, y) standing for the screen
    // offset (x - ox, y - oy) from the model's position: pixels on the ground well inside the polygon are
    // darker, those well outside unchanged; returns {darkened pixels right of x = 1 (on the straddling
    // quads), unchanged pixels there}.
    template <class Pixel>
    std::pair<int, int> Compara(int32_t ancho, int32_t alto, int32_t ox, int32_t oy, Pixel lit,
                                Pixel sombra) {
        int oscurosCortados = 0, clarosCortados = 0, vistos = 0;
        for (int32_t y = 0; y < alto; ++y)
            for (int32_t x = 0; x < ancho; ++x) {
                const uint32_t a = lit(x, y), b = sombra(x, y);
                if ((a >> 24) == 0) continue;
                ++vistos;
                const float pantalla[2] = {float(x - ox) + 0.5f, float(y - oy) + 0.5f};
                float suelo[3];
                camara.DesTransforma(suelo, pantalla, 0.0f);
                const float lado = DuenoMitad::Lado(suelo[0], suelo[1]);
                if (std::fabs(lado) < 3.0f || std::fabs(suelo[0]) > 14.0f || std::fabs(suelo[1]) > 14.0f)
                    continue;
                if (lado > 0) {
                    EXPECT_LT(Luma(b), Luma(a)) << x << "," << y;
                    oscurosCortados += suelo[0] > 1.0f;
                } else {
                    EXPECT_EQ(a & 0xFFFFFF, b & 0xFFFFFF) << x << "," << y;
                    clarosCortados += suelo[0] > 1.0f;
                }
            }
        EXPECT_GT(vistos, 400);
        return {oscurosCortados, clarosCortados};
    }
    CProyeccionCamara camara;
    CurvasMundo mundo;
};

} // namespace

TEST_F(ZonasSombraPlaca, StraddlingFacesAreCutAlongThePolygonEdgeInTheSoftwareImage) {
    CSuperficieDibujo::SetAceleracion2D(false);
    // With the depth test, and without it under load (faces drawn far to near).
    for (int32_t carga : {0, 2}) {
        RenderCarga render(false, carga);
        CModelo3D::SetRender(&render);
        ModeloPlaca lit(mundo), sombra(mundo);
        DuenoMitad dueno;
        sombra.modelo.SetDueno(&dueno);
        for (ModeloPlaca* m : {&lit, &sombra}) {
            m->modelo.Update(0, &camara, g_vectorCeroGrafico, 0, nullptr, 0);
            m->modelo.PrepareDispositivo(nullptr, 0, &camara, nullptr, nullptr, 0, 0);
        }
        EXPECT_TRUE(sombra.modelo.IsEnZonaSombra());
        const CImagenModelo3D& a = lit.modelo.GetImagen(0);
        const CImagenModelo3D& b = sombra.modelo.GetImagen(0);
        ASSERT_TRUE(a.valida && b.valida);
        ASSERT_EQ(a.ancho, b.ancho);
        ASSERT_EQ(a.alto, b.alto);
        ASSERT_EQ(a.origenX, b.origenX);
        ASSERT_EQ(a.origenY, b.origenY);
        auto pixel = [](const CImagenModelo3D& im) {
            return
                [&im](int32_t x, int32_t y) { return im.pixels[size_t(y) * size_t(im.ancho) + size_t(x)]; };
        };
        const auto [oscuros, claros] = Compara(a.ancho, a.alto, a.origenX, a.origenY, pixel(a), pixel(b));
        EXPECT_GT(oscuros, 40) << carga;
        EXPECT_GT(claros, 40) << carga;
    }
}

TEST_F(ZonasSombraPlaca, StraddlingFacesAreCutAlongThePolygonEdgeInTheDeviceCell) {
    ASSERT_TRUE(m_disp->IsTexturasRenderTarget());
    CSuperficieDibujo::SetAceleracion2D(true);
    CBufferMemoria16 buffer;
    ASSERT_EQ(0, buffer.Create(kLado, kLado));
    CSuperficieDibujo sup;
    sup.SetBuffer(&buffer);
    Empieza(0xFF000040);
    RenderCarga render(true, 0);
    CModelo3D::SetRender(&render);
    ModeloPlaca lit(mundo), sombra(mundo);
    DuenoMitad dueno;
    sombra.modelo.SetDueno(&dueno);
    std::vector<uint32_t> texels[2];
    CCeldaModelo3D celdas[2];
    int i = 0;
    for (ModeloPlaca* m : {&lit, &sombra}) {
        m->modelo.Update(0, &camara, g_vectorCeroGrafico, 0, nullptr, 0);
        Dev()->VaciaRegistro();
        m->modelo.PrepareDispositivo(&sup, 0, &camara, nullptr, nullptr, 0, 0);
        const CCeldaModelo3D& celda = m->modelo.GetCelda(0);
        ASSERT_TRUE(celda.valida);
        celdas[i] = celda;
        // The plate's four quads in one batch; the shadowed model then draws its pieces in another.
        const auto& log = Dev()->GetRegistro();
        ASSERT_GE(log.size(), size_t(1 + i));
        EXPECT_EQ(8u, log[log.size() - 1 - size_t(i)].numPrimitivas);
        if (i) {
            EXPECT_GE(log.back().numPrimitivas, 2u);
        }
        CTexturaD3D* t = Pool()->GetTextura(celda.plaza.pagina->m_slotTextura);
        ASSERT_NE(nullptr, t);
        for (int32_t y = 0; y < celda.alto; ++y)
            for (int32_t x = 0; x < celda.ancho; ++x)
                texels[i].push_back(t->GetSuperficie()->LeePixel(celda.plaza.x + x, celda.plaza.y + y));
        ++i;
    }
    Termina();
    ASSERT_EQ(celdas[0].ancho, celdas[1].ancho);
    ASSERT_EQ(celdas[0].alto, celdas[1].alto);
    ASSERT_EQ(celdas[0].origenX, celdas[1].origenX);
    const int32_t w = celdas[0].ancho;
    auto pixel = [w](const std::vector<uint32_t>& t) {
        return [&t, w](int32_t x, int32_t y) { return t[size_t(y) * size_t(w) + size_t(x)]; };
    };
    const auto [oscuros, claros] =
        Compara(w, celdas[0].alto, celdas[0].origenX, celdas[0].origenY, pixel(texels[0]), pixel(texels[1]));
    EXPECT_GT(oscuros, 40);
    EXPECT_GT(claros, 40);
}
