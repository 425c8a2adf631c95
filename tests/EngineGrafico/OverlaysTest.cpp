// The rippling overlay mesh and the sight cone: reading, wobble and drawing through the device.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "D3DPrueba.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Fondo3D/CMallaOndulada.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Modelos/CConoGrafico.h"
#include "tests/utils/FicheroMemoria.h"
#include "utils/CAleatorio.h"
#include "utils/LittleEndian.h"

namespace {

// Offers a single picture, so picture index 0 is the one a mesh can draw with; the mesh with index
// 3 further down relies on that limit.
struct OverlayFalso : IOverlayOndulado {
    float GetEscala() const override { return 2.0f; }
    uint32_t GetNumImagenes() const override { return 1; }
    int32_t GetTexturaImagen(uint32_t) const override { return -1; }
};

// A mesh file: header, counts, picture index, vertices of 41 bytes and the triangles.
std::vector<uint8_t> Malla(uint32_t imagen, const std::vector<uint16_t>& triangulos, uint32_t vertices = 3) {
    // Three vertices and one triangle take 20 + 123 + 6 = 149 bytes. The zero fill also sets the
    // bytes that no store below writes: header bytes 4 to 7 and the end of each vertex.
    std::vector<uint8_t> d(20 + 41 * vertices + triangulos.size() * 2, 0);
    le::Store32(&d[0], 0xAABBCCDD);
    le::Store32(&d[8], vertices);
    le::Store32(&d[12], uint32_t(triangulos.size() / 3));
    le::Store32(&d[16], imagen);
    for (uint32_t i = 0; i < vertices; ++i) {
        uint8_t* v = &d[20 + 41 * i];
        // Vertex 0 gets speeds of 0 and alpha 0, the others speeds 10 and 20 and alpha 100 x i.
        // The tests need one still vertex and one moving one; a fourth vertex would wrap its alpha
        // to 300 - 256 = 44.
        le::StoreF32(v, float(10 * i));
        le::StoreF32(v + 4, 5.0f);
        le::StoreF32(v + 8, 64.0f);  // u
        le::StoreF32(v + 12, 32.0f); // v
        le::StoreF32(v + 16, i == 0 ? 0.0f : 10.0f);
        le::StoreF32(v + 20, i == 0 ? 0.0f : 20.0f);
        v[24] = uint8_t(100 * i);
    }
    for (size_t k = 0; k < triangulos.size(); ++k)
        le::Store16(&d[20 + 41 * vertices + 2 * k], triangulos[k]);
    return d;
}

} // namespace

TEST(MallaOndulada, ReadsAndRefusesInBounds) {
    OverlayFalso overlay;
    CMallaOndulada m;
    // The seed has to be set before Load, which draws the phases; the generator below replays the
    // same sequence from state 1.
    CMallaOndulada::SetSemilla(1);
    CFicheroMemoria f(Malla(0, {0, 1, 2}));
    // Load answers false when it succeeds and true when it refuses the data, hence ASSERT_FALSE
    // here and EXPECT_TRUE for the bad files.
    ASSERT_FALSE(m.Load(&overlay, &f));
    EXPECT_EQ(3u, m.GetNumVertices());
    EXPECT_EQ(1u, m.GetNumTriangulos());
    // Speeds are scaled by 0.3; phases come from the C library's formula started at 1.
    EXPECT_FLOAT_EQ(3.0f, m.GetVertice(1).velU);
    // Vertex 0 takes the first two numbers of the sequence, U before V. Drawing them in another
    // order, or using up a number beforehand, would break both comparisons.
    CAleatorio a;
    a.SetEstado(1);
    EXPECT_EQ(float(a.Next() % 360), m.GetVertice(0).faseU);
    EXPECT_EQ(float(a.Next() % 360), m.GetVertice(0).faseV);
    // A vertex with speeds 0 keeps the coordinate its phase gives it.
    const CVerticeOndulado v0 = m.GetVertice(0);
    m.Anima();
    // The coordinate swings 7 units around the 64 stored in the file, with the phase read in
    // degrees.
    const float u = float(64.0 + 7.0 * std::cos(double(v0.faseU) * 3.14159265358979323846 / 180.0));
    EXPECT_NEAR(u, m.GetVertice(0).u, 1e-4);
    // A second step has to give the same value: the offset is worked out from the file's
    // coordinate and is not added to the previous result.
    m.Anima();
    EXPECT_NEAR(u, m.GetVertice(0).u, 1e-4);
    // Alpha bias 200 over a vertex alpha of 100 gives 255.
    m.SetAlfas(0, 200, 0);
    // 200 + 100 = 300 is held at 255, while vertex 0, whose own alpha is 0, shows the bare bias of
    // 200.
    EXPECT_EQ(255u, m.GetAlfaVertice(1));
    EXPECT_EQ(200u, m.GetAlfaVertice(0));

    const std::vector<std::vector<uint8_t>> malos = {
        std::vector<uint8_t>(7, 0), // no header
        Malla(0, {0, 1, 3}),        // a triangle past the vertices
        [] {                        // counts past the data
            auto d = Malla(0, {0, 1, 2});
            // A thousand vertices would need 41000 bytes, and the whole file has 149.
            le::Store32(&d[8], 1000);
            return d;
        }(),
        [] {
            auto d = Malla(0, {0, 1, 2});
            // At 6 bytes per triangle this count wraps to 0xFFFFFFFA in 32 bits, so the size check
            // has to hold up against overflow as well as against plain excess.
            le::Store32(&d[12], 0xFFFFFFFF);
            return d;
        }(),
    };
    for (const auto& d : malos) {
        CFicheroMemoria g(d);
        // The same mesh object still holds the three vertices of the good file, so the zero counts
        // show that a refused load also empties what was there before.
        EXPECT_TRUE(m.Load(&overlay, &g));
        EXPECT_EQ(0u, m.GetNumVertices());
        EXPECT_EQ(0u, m.GetNumTriangulos());
    }
}

TEST_F(D3DPrueba, RipplingMeshDrawsAnIndexedListWithBlock43Or44) {
    OverlayFalso overlay;
    CMallaOndulada m;
    CFicheroMemoria f(Malla(0, {0, 1, 2}));
    ASSERT_FALSE(m.Load(&overlay, &f));
    // The first value is a transparency: 255 - 55 = 200 = 0xC8, which is the alpha byte expected
    // below in the texture factor over white.
    m.SetAlfas(55, 0, 1);
    CBufferMemoria16 b;
    ASSERT_EQ(0, b.Create(64, 64));
    CSuperficieDibujo sup;
    sup.SetBuffer(&b);
    const float origen[2] = {0.5f, 0.5f};
    m_disp->BeginScene();
    m.Draw(&sup, origen, CVistaTeselasOndulada{}, 1.0f);
    m_disp->EndScene();
    ASSERT_EQ(1u, Dev()->GetRegistro().size());
    const d3d::CRegistroDibujo& r = Dev()->GetRegistro()[0];
    EXPECT_TRUE(r.indexado);
    EXPECT_EQ(1u, r.numPrimitivas);
    EXPECT_EQ(0xC8FFFFFFu, r.estado.render[d3d::D3DRS_TEXTUREFACTOR]);
    EXPECT_EQ(1u, r.estado.render[d3d::D3DRS_ALPHATESTENABLE]);
    // A picture index beyond the overlay's pictures draws nothing.
    CMallaOndulada fuera;
    CFicheroMemoria g(Malla(3, {0, 1, 2}));
    // Load accepts picture index 3 although the overlay has one picture; the index takes effect in
    // Draw, which then records no call.
    ASSERT_FALSE(fuera.Load(&overlay, &g));
    // The record still holds the first mesh's call and would make the check for an empty one fail.
    Dev()->VaciaRegistro();
    m_disp->BeginScene();
    fuera.Draw(&sup, origen, CVistaTeselasOndulada{}, 1.0f);
    m_disp->EndScene();
    EXPECT_TRUE(Dev()->GetRegistro().empty());
}

namespace {

// Hands out the cones' drawables and counts those not yet given back, so a test can tell whether
// Free returned what Create took.
struct EscenarioConos : IEscenarioConos {
    CDibujable* CreateDibujableCono() override {
        auto* d = new CDibujable();
        d->Init();
        ++vivos;
        return d;
    }
    void DestroyDibujableCono(CDibujable* d) override {
        delete d;
        --vivos;
    }
    int vivos = 0;
};

} // namespace

TEST(ConoGrafico, ShapeFollowsItsEnds) {
    const float a[3] = {0, 0, 0}, llano[3] = {100, 0, 0}, alto[3] = {100, 0, 50};
    // The length factor is 4 for a level cone and grows once the end is higher than the start.
    EXPECT_FLOAT_EQ(4.0f, GetFactorLongitud(a, llano));
    EXPECT_GT(GetFactorLongitud(a, alto), 4.0f);
    EscenarioConos esc;
    CConoGrafico cono;
    EXPECT_FALSE(cono.SetFin(llano)); // before Create
    EXPECT_EQ(1, cono.Init(nullptr));
    ASSERT_EQ(0, cono.Init(&esc));
    ASSERT_TRUE(cono.Create(a, llano, 10.0f));
    CDibujable* d = cono.GetDibujable();
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(1, d->m_bCono);
    EXPECT_EQ(2, cono.GetObjeto()->m_tipo);
    // A level cone spans x from -w to 5 w, its outline under a plane at height 2.
    const float* p = d->m_contorno.GetPuntos();
    // With half width w = 10 and length factor 4, x runs from -10 to 10 + 4 x 10 = 50.
    ASSERT_EQ(4u, d->m_contorno.GetNumPuntos());
    EXPECT_FLOAT_EQ(-10.0f, p[0]);
    EXPECT_FLOAT_EQ(50.0f, p[2]);
    EXPECT_FLOAT_EQ(2.0f, d->m_contorno.GetAlturaPoligono());
    // The drawable stands at the cone's end point, not at its start.
    EXPECT_FLOAT_EQ(100.0f, d->m_pos[0]);
    // Turned to face along +y.
    const float norte[3] = {0, 100, 0};
    ASSERT_TRUE(cono.SetFin(norte));
    // Angles are 32-bit with a full turn of 2^32, so the quarter turn from +x to +y is 2^30.
    EXPECT_EQ(int32_t(1) << 30, d->m_angulo);
    cono.Free();
    EXPECT_EQ(0, esc.vivos);
}

TEST(ConoGrafico, FalloffAndRamp) {
    EXPECT_EQ(255, CObjetoCono::GetTexelCaida(31, 31));
    EXPECT_EQ(0, CObjetoCono::GetTexelCaida(0, 0));
    EXPECT_EQ(0, CObjetoCono::GetGrisRampa(0));
    EXPECT_EQ(76, CObjetoCono::GetGrisRampa(255));
    // Between 0.55 and 0.99 of the radius the falloff falls steadily.
    EXPECT_GT(CObjetoCono::GetTexelCaida(31, 31 + 20), CObjetoCono::GetTexelCaida(31, 31 + 28));
}

TEST_F(D3DPrueba, ConeDrawsAFanOverTheBackgroundAndNothingInSoftware) {
    EscenarioConos esc;
    CConoGrafico cono;
    cono.Init(&esc);
    const float a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
    ASSERT_TRUE(cono.Create(a, b, 4.0f));
    CObjetoCono* o = cono.GetObjeto();
    CProyeccionCamara cam;
    const float origen[3] = {32, 32, 0};
    cam.Init(0, -(1 << 29), origen); // looking down at 45 degrees
    // Update places the cone at b before the device preparation and the rectangle are asked for.
    o->Update(0, &cam, b, 0, nullptr, 0);
    ASSERT_TRUE(o->PrepareDispositivo(nullptr, 0, &cam, nullptr, nullptr, 0, 0));
    CRectPantalla r;
    ASSERT_TRUE(o->GetRect(&r, 0));
    // The camera's origin 32 plus the cone's x of 10 gives 42, and the rectangle starts one half
    // width of 4 to the left of it.
    EXPECT_EQ(42 - 4, r.x);
    EXPECT_EQ(4 + 4 + 4 * 4, r.ancho); // from -w to w + L w
    CBufferMemoria16 buf;
    ASSERT_EQ(0, buf.Create(64, 64));
    CSuperficieDibujo sup;
    sup.SetBuffer(&buf);
    // The switch is static and shared by all surfaces, so it goes back on before the hardware half
    // of the test.
    CSuperficieDibujo::SetAceleracion2D(false);
    o->DrawHardware(&sup, 0, &cam, nullptr, nullptr);
    EXPECT_TRUE(Dev()->GetRegistro().empty());
    CSuperficieDibujo::SetAceleracion2D(true);
    m_disp->BeginScene();
    o->DrawHardware(&sup, 0, &cam, nullptr, nullptr);
    m_disp->EndScene();
    ASSERT_EQ(1u, Dev()->GetRegistro().size());
    EXPECT_EQ(d3d::D3DPT_TRIANGLEFAN, Dev()->GetRegistro()[0].tipo);
    // Four corners drawn as a fan make two triangles.
    EXPECT_EQ(2u, Dev()->GetRegistro()[0].numPrimitivas);
    EXPECT_GE(CObjetoCono::GetTextura(), 0);
    EXPECT_FALSE(CObjetoCono::IsRellenoPendiente());
    cono.Free();
    // The texture belongs to the class, not to one cone; freeing the last cone here leaves its
    // handle at -1.
    EXPECT_EQ(-1, CObjetoCono::GetTextura());
}
