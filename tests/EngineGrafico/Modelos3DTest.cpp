// The 3D model graphic object: its hierarchy of attachments, work sets beyond the usual eight, the posed
// cube as a model image in a software frame (golden BMP), image reuse, and the depth silhouette.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Libreria/EscritorBMP.h"
#include "EngineGrafico/Mallas/CCapturaMalla.h"
#include "EngineGrafico/Mallas/CPoseMalla.h"
#include "EngineGrafico/Modelos/CModelo3D.h"
#include "GoldenBMP.h"
#include "MallasPrueba.h"

namespace {

constexpr int32_t LADO_FRAME = 96;

int32_t Grados(double g) {
    return int32_t(int64_t(g / 360.0 * 4294967296.0));
}

// The demo cube posed at frame 5 of its animation, bound to a model at the world origin.
struct Cubo {
    Cubo() {
        EXPECT_EQ(0, CargaModelo(abi, ModeloDemo("CUBO")));
        estado.animacion1 = &abi.animaciones[0].pistas;
        estado.longitud1 = 20;
        estado.bucles = 1;
        estado.frame1 = 5;
        parte.estado = &estado;
        parte.mallaPrincipal = abi.malla.GetDatos()->FindMalla("CUBO");
        parte.palabra1 = 7;
        modelo.InitModelo();
        modelo.SetMalla(&abi.malla, &parte);
    }
    CModeloABI abi;
    CEstadoMalla estado;
    CEstadoParteModelo parte;
    CModelo3D modelo;
};

// A camera 45 degrees round and 30 degrees down, putting the world origin at (48, 64) of the frame.
CProyeccionCamara Camara() {
    CProyeccionCamara c;
    const float origen[3] = {48, 64, 0};
    c.Init(Grados(45), Grados(-30), origen);
    return c;
}

class Modelos3D : public MallasPrueba {
protected:
    void TearDown() override {
        LiberaBuffersCaptura();
        MallasPrueba::TearDown();
    }
};

} // namespace

TEST_F(Modelos3D, AttachmentsKeepTheTotalsOfEveryAncestor) {
    std::vector<std::unique_ptr<CModelo3D>> m;
    for (int i = 0; i < 12; ++i) {
        m.push_back(std::make_unique<CModelo3D>());
        m.back()->InitModelo();
    }
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(m[0]->Attach(m[size_t(i)].get(), nullptr));
    EXPECT_FALSE(m[0]->Attach(m[9].get(), nullptr)); // a ninth
    EXPECT_EQ(9, m[0]->GetTotal());
    // A chain 9 -> 10 -> 11 hung under attachment 1: the totals climb to the root.
    EXPECT_TRUE(m[9]->Attach(m[10].get(), nullptr));
    EXPECT_TRUE(m[10]->Attach(m[11].get(), nullptr));
    EXPECT_FALSE(m[11]->Attach(m[9].get(), nullptr)); // a loop
    EXPECT_FALSE(m[2]->Attach(m[10].get(), nullptr)); // already attached
    EXPECT_TRUE(m[1]->Attach(m[9].get(), nullptr));
    EXPECT_EQ(4, m[1]->GetTotal());
    EXPECT_EQ(12, m[0]->GetTotal());
    // Detaching the middle of the chain corrects every ancestor.
    EXPECT_TRUE(m[9]->Detach(m[10].get()));
    EXPECT_EQ(nullptr, m[10]->GetPadre());
    EXPECT_EQ(2, m[1]->GetTotal());
    EXPECT_EQ(10, m[0]->GetTotal());
    EXPECT_FALSE(m[9]->Detach(m[10].get()));
    // Detaching from the middle of the list keeps the others.
    EXPECT_TRUE(m[0]->Detach(m[4].get()));
    EXPECT_EQ(7u, m[0]->GetNumAdjuntos());
    EXPECT_EQ(m[0].get(), m[8]->GetPadre());
    EXPECT_EQ(9, m[0]->GetTotal());
    // An attached model has no rectangle of its own.
    CRectPantalla r;
    EXPECT_FALSE(m[1]->GetRect(&r, 0));
}

TEST_F(Modelos3D, PosedCubeAsAModelImageInASoftwareFrame) {
    Cubo c;
    const CProyeccionCamara cam = Camara();
    c.modelo.Update(0, &cam, g_vectorCeroGrafico, Grados(20), nullptr, 0);
    ASSERT_FALSE(c.modelo.PrepareDispositivo(nullptr, 0, &cam, nullptr, nullptr, 0, 0));
    const CImagenModelo3D& im = c.modelo.GetImagen(0);
    ASSERT_TRUE(im.valida);
    CRectPantalla r;
    ASSERT_TRUE(c.modelo.GetRect(&r, 0));
    EXPECT_EQ(im.ancho, r.ancho);
    EXPECT_EQ(48 - im.origenX, r.x);
    EXPECT_EQ(64 - im.origenY, r.y);
    // The image over a grey frame at its main rectangle, pixels with alpha only.
    std::vector<uint32_t> frame(size_t(LADO_FRAME) * LADO_FRAME, 0x404040);
    uint32_t cubiertos = 0;
    for (int32_t y = 0; y < im.alto; ++y)
        for (int32_t x = 0; x < im.ancho; ++x) {
            const uint32_t p = im.pixels[size_t(y) * size_t(im.ancho) + size_t(x)];
            const int32_t fx = r.x + x, fy = r.y + y;
            if ((p >> 24) == 0 || fx < 0 || fy < 0 || fx >= LADO_FRAME || fy >= LADO_FRAME) continue;
            frame[size_t(fy) * LADO_FRAME + size_t(fx)] = p & 0xFFFFFF;
            ++cubiertos;
        }
    EXPECT_GT(cubiertos, 200u);
    ComparaGoldenBMP(CDescBMP{nullptr, frame.data(), nullptr, LADO_FRAME, LADO_FRAME, 32, 0}, "modelos/cubo_en_frame");
}

TEST_F(Modelos3D, EqualViewsReuseTheImageUnlessItMustBePrivate) {
    Cubo c;
    const CProyeccionCamara cam = Camara();
    c.modelo.Update(0, &cam, g_vectorCeroGrafico, 0, nullptr, 0);
    EXPECT_FALSE(c.modelo.PrepareDispositivo(nullptr, 0, &cam, nullptr, nullptr, 0, 1));
    EXPECT_TRUE(c.modelo.PrepareDispositivo(nullptr, 0, &cam, nullptr, nullptr, 0, 1));
    EXPECT_EQ(1u, c.modelo.GetNumRenders());
    EXPECT_EQ(1, c.modelo.GetNivel(0));
    // A turn of one degree falls in the same two-degree step; three degrees do not.
    c.modelo.Update(0, &cam, g_vectorCeroGrafico, Grados(1), nullptr, 0);
    EXPECT_TRUE(c.modelo.PrepareDispositivo(nullptr, 0, &cam, nullptr, nullptr, 0, 1));
    c.modelo.Update(0, &cam, g_vectorCeroGrafico, Grados(5), nullptr, 0);
    EXPECT_FALSE(c.modelo.PrepareDispositivo(nullptr, 0, &cam, nullptr, nullptr, 0, 1));
    EXPECT_EQ(2u, c.modelo.GetNumRenders());
    // Without the cache every frame renders anew.
    CModelo3D::SetCache(false);
    EXPECT_FALSE(c.modelo.PrepareDispositivo(nullptr, 0, &cam, nullptr, nullptr, 0, 1));
    EXPECT_FALSE(c.modelo.PrepareDispositivo(nullptr, 0, &cam, nullptr, nullptr, 0, 1));
    CModelo3D::SetCache(true);
    EXPECT_EQ(4u, c.modelo.GetNumRenders());
    // A part state naming neither mesh leaves the camera without a rectangle.
    c.parte.mallaPrincipal = -1;
    EXPECT_FALSE(c.modelo.PrepareDispositivo(nullptr, 1, &cam, nullptr, nullptr, 0, 0));
    CRectPantalla r;
    EXPECT_FALSE(c.modelo.GetRect(&r, 1));
}

TEST_F(Modelos3D, HierarchiesDeeperThanEightSetsAreSizedFromTheModel) {
    Cubo raiz;
    std::vector<std::unique_ptr<Cubo>> cadena;
    CModelo3D* padre = &raiz.modelo;
    for (int i = 0; i < 10; ++i) {
        cadena.push_back(std::make_unique<Cubo>());
        ASSERT_TRUE(padre->Attach(&cadena.back()->modelo, nullptr));
        padre = &cadena.back()->modelo;
    }
    const CProyeccionCamara cam = Camara();
    raiz.modelo.Update(0, &cam, g_vectorCeroGrafico, 0, nullptr, 0);
    raiz.modelo.PrepareDispositivo(nullptr, 0, &cam, nullptr, nullptr, 0, 0);
    EXPECT_TRUE(raiz.modelo.GetImagen(0).valida);
    EXPECT_GE(CModelo3D::GetNumConjuntos(), 11u);
}

TEST_F(Modelos3D, DepthSilhouetteKeepsTheLargestLevelOverAClearedTable) {
    Cubo c;
    const CProyeccionCamara cam = Camara();
    c.modelo.Update(0, &cam, g_vectorCeroGrafico, 0, nullptr, 0);
    c.modelo.PrepareDispositivo(nullptr, 0, &cam, nullptr, nullptr, 0, 0);
    // The occlusion preparation clears its table to 0: nothing is deeper than an empty cell.
    std::vector<uint16_t> tabla(512 * 64, 0);
    CTablaSombra t;
    t.celdas = tabla.data();
    t.clip = {0, 0, 511, 64};
    t.plano[3] = 3000.0f;
    t.escalaPlano = 0.0f;
    const float centro[2] = {100, 32};
    tabla[size_t(32) * 512 + 100] = 0xFFFF; // a deeper level already there stays
    c.modelo.DrawSombra(0, t, 1.0f, centro);
    uint32_t escritas = 0;
    uint16_t maximo = 0;
    for (uint16_t v : tabla) {
        escritas += v != 0;
        maximo = std::max(maximo, v);
    }
    EXPECT_GT(escritas, 20u);
    EXPECT_EQ(0xFFFF, tabla[size_t(32) * 512 + 100]);
    // A second pass at a lower reference never lowers a cell.
    const std::vector<uint16_t> antes = tabla;
    t.plano[3] = 100.0f;
    c.modelo.DrawSombra(0, t, 1.0f, centro);
    for (size_t i = 0; i < tabla.size(); ++i)
        ASSERT_GE(tabla[i], antes[i]) << i;
    // Below the mesh scale the fallback square is written: 40 wide and 50 high above the feet, at half
    // scale, with the reference level less 20.
    std::vector<uint16_t> otra(512 * 64, 0);
    t.celdas = otra.data();
    t.plano[3] = 3000.0f;
    c.modelo.DrawSombra(0, t, 0.5f, centro);
    EXPECT_EQ(2980, otra[size_t(10) * 512 + 50]);
    EXPECT_EQ(0, otra[size_t(10) * 512 + 70]);
}

TEST_F(Modelos3D, AnImageBeyond512x800LeavesTheCameraEmpty) {
    Cubo c;
    const CProyeccionCamara cam = Camara();
    c.modelo.Update(0, &cam, g_vectorCeroGrafico, 0, nullptr, 0);
    c.estado.escala = 60.0f; // a cube of 960 units
    EXPECT_FALSE(c.modelo.PrepareDispositivo(nullptr, 0, &cam, nullptr, nullptr, 0, 0));
    CRectPantalla r;
    EXPECT_FALSE(c.modelo.GetRect(&r, 0));
    EXPECT_FALSE(c.modelo.GetRectDibujo(&r, 0));
    EXPECT_FALSE(c.modelo.GetImagen(0).valida);
}
