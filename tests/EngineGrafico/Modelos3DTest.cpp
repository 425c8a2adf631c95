// The 3D model graphic object: its hierarchy of attachments, work sets beyond the usual eight, the posed
// cube as a model image in a software frame (golden BMP), image reuse, and the depth silhouette.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Dibujo2DPrueba.h"
#include "EngineGrafico/Efectos/CTinte.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Fondo/MascaraOclusion.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/CTexturaD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "EngineGrafico/Libreria/EscritorBMP.h"
#include "EngineGrafico/Mallas/CCapturaMalla.h"
#include "EngineGrafico/Mallas/CPoseMalla.h"
#include "EngineGrafico/Modelos/CModelo3D.h"
#include "EngineGrafico/Render/OclusionDispositivo.h"
#include "GoldenBMP.h"
#include "MallasPrueba.h"
#include "tools/CuboDemo.h"

namespace {

constexpr int32_t LADO_FRAME = 96;

int32_t Grados(double g) {
    return int32_t(int64_t(g / 360.0 * 4294967296.0));
}

// The demo cube posed at frame 5 of its animation, bound to a model at the world origin.
struct Cubo {
    Cubo() {
        EXPECT_EQ(0, CargaModelo(demo.abi, ModeloDemo("CUBO")));
        EXPECT_EQ(0, demo.Posa());
        modelo.InitModelo();
        modelo.SetMalla(&abi.malla, &parte);
    }
    CCuboDemo demo;
    CModeloABI& abi = demo.abi;
    CEstadoMalla& estado = demo.estado;
    CEstadoParteModelo& parte = demo.parte;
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
    ComparaGoldenBMP(CDescBMP{nullptr, frame.data(), nullptr, LADO_FRAME, LADO_FRAME, 32, 0},
                     "modelos/cubo_en_frame");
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
    // Below the mesh scale, without an outline, the square across the look direction is written: 40 wide
    // (20 cells at half scale), at the reference level less 20.
    std::vector<uint16_t> otra(512 * 64, 0);
    t.celdas = otra.data();
    t.plano[3] = 3000.0f;
    c.modelo.DrawSombra(0, t, 0.5f, centro);
    int32_t izq = 512, der = -1;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 512; ++x)
            if (otra[size_t(y) * 512 + size_t(x)]) {
                EXPECT_EQ(2980, otra[size_t(y) * 512 + size_t(x)]);
                izq = std::min(izq, x);
                der = std::max(der, x);
            }
    EXPECT_NEAR(20, der - izq + 1, 2);
    EXPECT_NEAR(50, (izq + der) / 2, 2);
    // A polygon outline stands as walls up to its top with a lid, at the level plus 150.
    CDibujable d;
    d.Init();
    ASSERT_EQ(0, d.m_contorno.SetPuntos(4, nullptr));
    const float puntos[8] = {-10, -10, 10, -10, 10, 10, -10, 10};
    std::copy(puntos, puntos + 8, d.m_contorno.GetPuntos());
    d.m_contorno.SetPlano(0, 0, 1, -30);
    c.modelo.SetDibujable(&d);
    std::fill(otra.begin(), otra.end(), 0);
    c.modelo.DrawSombra(0, t, 0.5f, centro);
    uint32_t muros = 0;
    for (uint16_t v : otra) {
        if (!v) continue;
        EXPECT_EQ(3150, v);
        ++muros;
    }
    EXPECT_GT(muros, 30u);
    // At mesh scale the mesh is preferred; with the simplified part named by the mesh, that part.
    std::fill(otra.begin(), otra.end(), 0);
    c.modelo.DrawSombra(0, t, 1.0f, centro);
    uint32_t simplificada = 0;
    for (uint16_t v : otra)
        simplificada += v != 0;
    EXPECT_GT(simplificada, 20u);
    c.modelo.SetDibujable(nullptr);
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

namespace {

// The renderer being drawn as the model sees it.
class RenderPrueba : public IRenderModelo {
public:
    explicit RenderPrueba(bool fondo) : fondo3D(fondo) {}
    bool HasFondo3D() const override { return fondo3D; }
    bool GetTinteNiebla(float, float, float, uint32_t* tinte) const override {
        if (!niebla) return false;
        *tinte = niebla;
        return true;
    }
    float GetEscalaMosaico() const override { return escalaMosaico; }
    bool fondo3D;
    uint32_t niebla = 0;
    float escalaMosaico = 1.0f;
};

// A device with the atlases hung on it, in a frame, and the renderer being drawn set for the models.
class Modelos3DDispositivo : public Dibujo2DPrueba {
protected:
    void SetUp() override {
        Dibujo2DPrueba::SetUp();
        CSuperficieDibujo::SetAceleracion2D(true);
        ASSERT_EQ(0, buffer.Create(kLado, kLado));
        sup.SetBuffer(&buffer);
        Empieza(0xFF000040);
    }
    void TearDown() override {
        CModelo3D::SetRender(nullptr);
        LiberaBuffersCaptura();
        GetMaterialesCompartidos().Free();
        Dibujo2DPrueba::TearDown();
    }
    // Poses the cube for camera 0 at 20 degrees and prepares its device image.
    auto Posa(Cubo& c, const CProyeccionCamara& cam, int32_t nivel = 0) {
        c.modelo.Update(0, &cam, g_vectorCeroGrafico, Grados(20), nullptr, 0);
        return c.modelo.PrepareDispositivo(&sup, 0, &cam, nullptr, nullptr, 0, nivel);
    }
    // The states of the last draw: which block was applied is seen through its distinct states.
    static uint32_t Render(const d3d::CRegistroDibujo& r, d3d::D3DRENDERSTATETYPE s) {
        return r.estado.render[s];
    }
    // The back buffer's pixels other than the clear colour, each of which must lie inside r.
    uint32_t PixelesDentro(const CRectPantalla& r) {
        uint32_t dentro = 0;
        for (int y = 0; y < kLado; ++y)
            for (int x = 0; x < kLado; ++x) {
                if (Pixel(x, y) == RGB565(0xFF000040)) continue;
                const bool en = x >= r.x && x < r.x + r.ancho && y >= r.y && y < r.y + r.alto;
                EXPECT_TRUE(en) << x << "," << y;
                if (!en) return dentro;
                ++dentro;
            }
        return dentro;
    }
    CBufferMemoria16 buffer;
    CSuperficieDibujo sup;
};

} // namespace

TEST_F(Modelos3DDispositivo, ImageRenderedIntoAnAtlasCellThenDrawnAsASprite) {
    ASSERT_TRUE(m_disp->IsTexturasRenderTarget());
    Cubo c;
    RenderPrueba render(true);
    CModelo3D::SetRender(&render);
    const CProyeccionCamara cam = Camara();
    ASSERT_FALSE(Posa(c, cam));
    const CCeldaModelo3D& celda = c.modelo.GetCelda(0);
    ASSERT_TRUE(celda.valida);
    CRectPantalla r;
    ASSERT_TRUE(c.modelo.GetRect(&r, 0));
    EXPECT_EQ(48 - celda.origenX, r.x);
    EXPECT_EQ(64 - celda.origenY, r.y);
    EXPECT_EQ(celda.ancho, r.ancho);
    // The cube went into the cell's page through the device: its 12 triangles, pre-transformed.
    const auto& log = Dev()->GetRegistro();
    ASSERT_FALSE(log.empty());
    const d3d::CRegistroDibujo cubo = log.back();
    EXPECT_EQ(12u, cubo.numPrimitivas);
    EXPECT_NE(log.back().destino, nullptr);
    // Found again for an equal view: nothing is drawn.
    const size_t antes = log.size();
    EXPECT_TRUE(c.modelo.PrepareDispositivo(&sup, 0, &cam, nullptr, nullptr, 0, 0));
    EXPECT_EQ(antes, Dev()->GetRegistro().size());
    // Drawn at the main rectangle: one quad of two triangles with block 10, the texture factor opaque black
    // or the renderer's fog.
    Dev()->VaciaRegistro();
    render.niebla = 0x80102030;
    c.modelo.DrawHardware(&sup, 0, &cam, nullptr, nullptr);
    ASSERT_EQ(1u, Dev()->GetRegistro().size());
    const d3d::CRegistroDibujo& sprite = Dev()->GetRegistro()[0];
    EXPECT_EQ(2u, sprite.numPrimitivas);
    EXPECT_NE(sprite.destino, cubo.destino);
    EXPECT_EQ(CModelo3D::ESTADO_IMAGEN, CDispositivoD3D::GetEstadoActual());
    EXPECT_EQ(0x80102030u, Render(sprite, d3d::D3DRS_TEXTUREFACTOR));
    Termina();
    // The cube's pixels land inside its rectangle on the back buffer, nothing outside it.
    EXPECT_GT(PixelesDentro(r), 200u);
}

// The pass that draws the models again after the device went (a reset, a mode switch, another device made in
// its place) finds cells whose pages went with it: the image is rendered again on the device now current
// and lands as it did before.
TEST_F(Modelos3DDispositivo, ACellWhosePageWentWithItsDeviceIsRenderedAgainOnTheNewOne) {
    for (const bool otroDispositivo : {true, false}) {
        SCOPED_TRACE(otroDispositivo ? "another device" : "a reset");
        Cubo c;
        RenderPrueba render(true);
        CModelo3D::SetRender(&render);
        const CProyeccionCamara cam = Camara();
        Empieza(0xFF000040);
        ASSERT_FALSE(Posa(c, cam));
        c.modelo.DrawHardware(&sup, 0, &cam, nullptr, nullptr);
        Termina();
        std::vector<uint16_t> antes;
        for (int y = 0; y < kLado; ++y)
            for (int x = 0; x < kLado; ++x)
                antes.push_back(Pixel(x, y));
        ASSERT_NE(std::count(antes.begin(), antes.end(), RGB565(0xFF000040)), std::ptrdiff_t(antes.size()));
        if (otroDispositivo)
            ASSERT_EQ(0, Crea());
        else
            ASSERT_EQ(0, m_disp->ResetDispositivo(CDescModoVideo{kLado, kLado, 16, 0}));
        Empieza(0xFF000040);
        const CRectD3D vista{8, 8, kLado - 16, kLado - 16};
        m_disp->SetViewport(vista, 0.0f, 1.0f);
        c.modelo.DrawHardware(&sup, 0, &cam, nullptr, nullptr);
        const auto& log = Dev()->GetRegistro();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(12u, log[log.size() - 2].numPrimitivas) << "the cube rendered into a new cell";
        EXPECT_EQ(2u, log.back().numPrimitivas) << "then drawn as its sprite";
        EXPECT_TRUE(c.modelo.GetCelda(0).valida);
        // The pass's own viewport is back for whatever it draws next.
        CRectD3D r{};
        float minZ = 0, maxZ = 0;
        ASSERT_TRUE(m_disp->GetViewport(&r, &minZ, &maxZ));
        EXPECT_EQ(vista.x, r.x);
        EXPECT_EQ(vista.ancho, r.ancho);
        Termina();
        size_t iguales = 0;
        for (int y = 0; y < kLado; ++y)
            for (int x = 0; x < kLado; ++x)
                iguales += Pixel(x, y) == antes[size_t(y) * kLado + size_t(x)];
        EXPECT_EQ(antes.size(), iguales);
        CModelo3D::SetRender(nullptr);
        GetMaterialesCompartidos().Free();
    }
}

TEST_F(Modelos3DDispositivo, LongLivedImagesOutliveTheFrameAndFailedCellsAreNeverRead) {
    Cubo c;
    RenderPrueba render(true);
    CModelo3D::SetRender(&render);
    const CProyeccionCamara cam = Camara();
    c.modelo.Update(0, &cam, g_vectorCeroGrafico, 0, nullptr, 0);
    c.modelo.SetModoOn(50, 1);
    EXPECT_FALSE(c.modelo.PrepareDispositivo(&sup, 0, &cam, nullptr, nullptr, 0, 0));
    EXPECT_EQ(0, c.modelo.GetModoImagen());
    // A new frame empties the per-frame list only.
    EmptyAtlasFrame();
    EXPECT_TRUE(c.modelo.PrepareDispositivo(&sup, 0, &cam, nullptr, nullptr, 0, 0));
    c.modelo.SetModoOff(50, 1);
    EXPECT_FALSE(c.modelo.PrepareDispositivo(&sup, 0, &cam, nullptr, nullptr, 0, 0));
    EmptyAtlasFrame();
    EXPECT_FALSE(c.modelo.PrepareDispositivo(&sup, 0, &cam, nullptr, nullptr, 0, 0));
    EXPECT_EQ(3u, c.modelo.GetNumRenders());
    // An image too large for a cell: the camera stays empty, and the entry left without a cell is
    // rendered again rather than read.
    c.estado.escala = 60.0f;
    c.parte.palabra1 = 8; // another look
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(c.modelo.PrepareDispositivo(&sup, 0, &cam, nullptr, nullptr, 0, 0));
        EXPECT_FALSE(c.modelo.GetCelda(0).valida);
        CRectPantalla r;
        EXPECT_FALSE(c.modelo.GetRect(&r, 0));
    }
    Dev()->VaciaRegistro();
    c.modelo.DrawHardware(&sup, 0, &cam, nullptr, nullptr);
    EXPECT_TRUE(Dev()->GetRegistro().empty());
}

namespace {
class Modelos3DSinRenderTarget : public Modelos3DDispositivo {
protected:
    void Configura(d3d::CConfiguracionAdaptador& config) override {
        config.texturasRenderTarget = false;
        Modelos3DDispositivo::Configura(config);
    }
};
} // namespace

TEST_F(Modelos3DSinRenderTarget, TheSoftwareImageIsCopiedIntoTheCell) {
    ASSERT_FALSE(m_disp->IsTexturasRenderTarget());
    Cubo c;
    RenderPrueba render(true);
    CModelo3D::SetRender(&render);
    const CProyeccionCamara cam = Camara();
    ASSERT_FALSE(Posa(c, cam));
    const CCeldaModelo3D celda = c.modelo.GetCelda(0);
    ASSERT_TRUE(celda.valida);
    // The same model rendered without a device gives the reference image.
    CSuperficieDibujo::SetAceleracion2D(false);
    Cubo s;
    s.modelo.Update(0, &cam, g_vectorCeroGrafico, Grados(20), nullptr, 0);
    s.modelo.PrepareDispositivo(nullptr, 0, &cam, nullptr, nullptr, 0, 0);
    CSuperficieDibujo::SetAceleracion2D(true);
    const CImagenModelo3D& im = s.modelo.GetImagen(0);
    ASSERT_TRUE(im.valida);
    ASSERT_EQ(im.ancho, celda.ancho);
    ASSERT_EQ(im.alto, celda.alto);
    EXPECT_EQ(im.origenX, celda.origenX);
    CTexturaD3D* t = Pool()->GetTextura(celda.plaza.pagina->m_slotTextura);
    ASSERT_NE(nullptr, t);
    const CRectD3D rect{celda.plaza.x, celda.plaza.y, celda.ancho, celda.alto};
    int32_t pitch = 0;
    const uint8_t* texels = t->Lock(&rect, &pitch);
    ASSERT_NE(nullptr, texels);
    for (int32_t y = 0; y < im.alto; ++y)
        for (int32_t x = 0; x < im.ancho; ++x)
            ASSERT_EQ(im.pixels[size_t(y) * size_t(im.ancho) + size_t(x)],
                      le::Load32(texels + size_t(y) * size_t(pitch) + size_t(x) * 4))
                << x << "," << y;
    t->Unlock();
}

TEST_F(Modelos3DDispositivo, StraightDrawingOutsideBackgroundRenderers) {
    Cubo c;
    RenderPrueba render(false);
    CModelo3D::SetRender(&render);
    const CProyeccionCamara cam = Camara();
    c.modelo.Update(0, &cam, g_vectorCeroGrafico, 0, nullptr, 0);
    EXPECT_EQ(2, c.modelo.GetModoImagen()); // released: no image kept
    c.modelo.AddRenderList(&sup, 0, &cam);
    c.modelo.DrawExtra(&sup, 0, &cam, 1);
    const auto& log = Dev()->GetRegistro();
    ASSERT_EQ(2u, log.size());
    for (const d3d::CRegistroDibujo& r : log) {
        EXPECT_EQ(12u, r.numPrimitivas);
        EXPECT_EQ(d3d::D3DPT_TRIANGLELIST, r.tipo);
    }
    // The variant takes the drawing without the shadow pass's states: a different block.
    EXPECT_EQ(6, CDispositivoD3D::GetEstadoActual());
    // Attached models draw only through their root.
    Cubo hijo;
    ASSERT_TRUE(c.modelo.Attach(&hijo.modelo, nullptr));
    Dev()->VaciaRegistro();
    hijo.modelo.AddRenderList(&sup, 0, &cam);
    EXPECT_TRUE(Dev()->GetRegistro().empty());
    c.modelo.AddRenderList(&sup, 0, &cam);
    EXPECT_EQ(2u, Dev()->GetRegistro().size());
}

TEST_F(Modelos3DDispositivo, AQuadModelIsDrawnFromItsFrontOnly) {
    RenderPrueba render(true);
    CModelo3D::SetRender(&render);
    const CProyeccionCamara cam = Camara();
    // The same quad in both windings: one faces the view, the other away.
    const float esquinas[4][3] = {{-8, 0, 0}, {8, 0, 0}, {8, 0, 16}, {-8, 0, 16}};
    uint32_t vistos = 0;
    for (bool inverso : {false, true}) {
        Cubo c;
        c.parte.quad = 1;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 3; ++i)
                c.parte.esquinas[j][i] = esquinas[inverso ? 3 - j : j][i];
        c.modelo.Update(0, &cam, g_vectorCeroGrafico, 0, nullptr, 0);
        Dev()->VaciaRegistro();
        c.modelo.PrepareDispositivo(&sup, 0, &cam, nullptr, nullptr, 0, 0);
        CRectPantalla r;
        if (!c.modelo.GetRect(&r, 0)) {
            EXPECT_TRUE(Dev()->GetRegistro().empty());
            continue;
        }
        ++vistos;
        // The quad's depth first: 10 triangles of screen vertices with block 9's states, then the cube.
        const auto& log = Dev()->GetRegistro();
        ASSERT_EQ(2u, log.size());
        EXPECT_EQ(10u, log[0].numPrimitivas);
        EXPECT_EQ(uint32_t(d3d::D3DFVF_XYZRHW | d3d::D3DFVF_DIFFUSE), log[0].fvf);
        EXPECT_EQ(12u, log[1].numPrimitivas);
        // A quad model never shares its image.
        EXPECT_FALSE(c.modelo.PrepareDispositivo(&sup, 0, &cam, nullptr, nullptr, 0, 0));
    }
    EXPECT_EQ(1u, vistos);
}

namespace {

// An owner whose scenario casts one large shadow polygon around the model.
class DuenoPrueba : public IDuenoModelo {
public:
    explicit DuenoPrueba(int32_t modo) : m_modo(modo) {}
    int32_t GetModoZona() const override { return m_modo; }
    uint32_t GetPoligonosSombra(const float*, int32_t, CPoligonoSombraModelo* salida,
                                uint32_t max) const override {
        if (max == 0) return 0;
        CPoligonoSombraModelo& p = salida[0];
        p.numEsquinas = 4;
        const float e[4][3] = {{-500, -500, 0}, {500, -500, 0}, {500, 500, 0}, {-500, 500, 0}};
        std::copy(&e[0][0], &e[0][0] + 12, &p.esquinas[0][0]);
        return 1;
    }

private:
    int32_t m_modo;
};

} // namespace

TEST_F(Modelos3DDispositivo, ShadowZonesDarkenTheModelAndMakeItsImagePrivate) {
    RenderPrueba render(true);
    CModelo3D::SetRender(&render);
    CModelo3D::SetSombreado(true);
    const CProyeccionCamara cam = Camara();
    // Two models of one mesh with the same look share one image.
    Cubo luz;
    CModelo3D otro;
    otro.InitModelo();
    otro.SetMalla(&luz.abi.malla, &luz.parte);
    for (CModelo3D* m : {&luz.modelo, &otro}) {
        m->SetVisible(true);
        m->Update(0, &cam, g_vectorCeroGrafico, 0, nullptr, 0);
    }
    EXPECT_FALSE(luz.modelo.PrepareDispositivo(&sup, 0, &cam, nullptr, nullptr, 0, 0));
    EXPECT_FALSE(luz.modelo.IsEnZonaSombra());
    EXPECT_TRUE(otro.PrepareDispositivo(&sup, 0, &cam, nullptr, nullptr, 0, 0));
    const CVerticesDinamicos& vd = m_disp->GetVerticesDinamicos(VERT_RHW_COLOR_TEX1);
    const uint32_t colorLuz = le::Load32(vd.buffer->GetDatos() + size_t(vd.inicioLote) * vd.stride + 16);
    // A cylinder outline: every vertex inside the polygon is darkened, and the image is not shared. Its cube
    // outlives the next one, whose mesh must not take its address: the shared images are keyed by the mesh.
    Cubo cilindro;
    {
        Cubo& c = cilindro;
        DuenoPrueba dueno(2);
        CModelo3D segundo;
        segundo.InitModelo();
        segundo.SetMalla(&c.abi.malla, &c.parte);
        for (CModelo3D* m : {&c.modelo, &segundo}) {
            m->SetDueno(&dueno);
            m->SetVisible(true);
            m->Update(0, &cam, g_vectorCeroGrafico, 0, nullptr, 0);
        }
        EXPECT_FALSE(c.modelo.PrepareDispositivo(&sup, 0, &cam, nullptr, nullptr, 0, 0));
        EXPECT_TRUE(c.modelo.IsEnZonaSombra());
        const uint32_t color = le::Load32(vd.buffer->GetDatos() + size_t(vd.inicioLote) * vd.stride + 16);
        EXPECT_EQ((colorLuz >> 16 & 255) >> 1, color >> 16 & 255);
        EXPECT_EQ((colorLuz & 255) >> 1, color & 255);
        EXPECT_FALSE(segundo.PrepareDispositivo(&sup, 0, &cam, nullptr, nullptr, 0, 0));
    }
    // A polygon outline: faces wholly inside are drawn shadowed. The marks belong to the model's own
    // drawing, not to the mesh it shares: another model of the mesh, outside any zone, is drawn lit.
    {
        Cubo c;
        DuenoPrueba dueno(1);
        c.modelo.SetDueno(&dueno);
        c.modelo.Update(0, &cam, g_vectorCeroGrafico, 0, nullptr, 0);
        c.modelo.PrepareDispositivo(&sup, 0, &cam, nullptr, nullptr, 0, 0);
        EXPECT_TRUE(c.modelo.IsEnZonaSombra());
        const uint32_t color = le::Load32(vd.buffer->GetDatos() + size_t(vd.inicioLote) * vd.stride + 16);
        EXPECT_EQ((colorLuz >> 8 & 255) >> 1, color >> 8 & 255);
        CModelo3D libre;
        libre.InitModelo();
        libre.SetMalla(&c.abi.malla, &c.parte);
        libre.Update(0, &cam, g_vectorCeroGrafico, 0, nullptr, 0);
        EXPECT_FALSE(libre.PrepareDispositivo(&sup, 0, &cam, nullptr, nullptr, 0, 0)) << "drawn, not reused";
        EXPECT_FALSE(libre.IsEnZonaSombra());
        EXPECT_EQ(colorLuz, le::Load32(vd.buffer->GetDatos() + size_t(vd.inicioLote) * vd.stride + 16));
    }
    CModelo3D::SetSombreado(false);
}

TEST_F(Modelos3DDispositivo, TheOcclusionRecordTheRendererHandsOverLeavesTheImageInPlace) {
    Cubo c;
    RenderPrueba render(true);
    CModelo3D::SetRender(&render);
    const CProyeccionCamara cam = Camara();
    Posa(c, cam);
    CRectPantalla r;
    ASSERT_TRUE(c.modelo.GetRect(&r, 0));
    // A full record whose box lies far from the image once moved the image by the box's corner.
    CRegistroOclusion registro;
    registro.estado = CRegistroOclusion::COMPLETO;
    registro.caja = {40, 50, 10, 10};
    c.modelo.DrawHardware(&sup, 0, &cam, nullptr, &registro);
    Termina();
    EXPECT_GT(PixelesDentro(r), 200u);
}

// The record's mask hides the picture right of the image's middle column, over a box larger than the image,
// for image levels and tile scales that stretch the mask apart: left of the middle the cube shows as it does
// without a record, right of it not at all; a failed record draws it whole.
TEST_F(Modelos3DDispositivo, AFullOcclusionRecordHidesTheImageThroughItsMask) {
    struct Caso {
        int32_t nivel;
        float mosaico;
    };
    const uint16_t fondo = RGB565(0xFF000040);
    for (const Caso caso : {Caso{0, 1.0f}, Caso{1, 1.0f}, Caso{1, 2.0f}}) {
        SCOPED_TRACE(testing::Message() << "level " << caso.nivel << " tile scale " << caso.mosaico);
        Cubo c;
        RenderPrueba render(true);
        render.escalaMosaico = caso.mosaico;
        CModelo3D::SetRender(&render);
        const CProyeccionCamara cam = Camara();
        CRectPantalla r{};
        // Draws the cube, through a record over its widened box when `fallido` >= 0, and reads the frame.
        auto dibuja = [&](int32_t fallido) {
            Posa(c, cam, caso.nivel);
            EXPECT_TRUE(c.modelo.GetRect(&r, 0));
            const CRectPantalla caja{r.x - 4, r.y - 3, r.ancho + 8, r.alto + 6};
            const int32_t mitad = r.x + r.ancho / 2;
            CRegistroOclusion registro;
            EXPECT_TRUE(InitRegistroOclusion(registro, 0, 0,
                                             {caja.x, caja.y, int32_t(float(caja.ancho) * caso.mosaico),
                                              int32_t(float(caja.alto) * caso.mosaico)},
                                             nullptr, nullptr, nullptr, 0, false));
            PreparaValoresMascara(GetFormatoAtlas());
            const ValoresMascara v = g_ValoresMascara;
            CTexturaD3D* t = Pool()->GetTextura(registro.textura);
            int32_t pitch = 0;
            const CRectD3D rect{registro.region.x, registro.region.y, registro.region.ancho,
                                registro.region.alto};
            uint8_t* bits = t ? t->Lock(&rect, &pitch) : nullptr;
            EXPECT_NE(nullptr, bits);
            for (int32_t f = 0; bits && f < registro.region.alto; ++f)
                for (int32_t k = 0; k < registro.region.ancho; ++k)
                    bits[size_t(f) * size_t(pitch) + size_t(k) * v.bytes + v.bytes - 1] =
                        float(caja.x) + (float(k) + 0.5f) / caso.mosaico >= float(mitad) ? v.v2 : v.v0;
            if (bits) t->Unlock();
            // The renderer hands the unit's box, not the mask's scaled one.
            registro.caja = caja;
            registro.fallido = fallido;
            c.modelo.DrawHardware(&sup, 0, &cam, nullptr, fallido < 0 ? nullptr : &registro);
            const int32_t estado = CDispositivoD3D::GetEstadoActual();
            Termina();
            std::vector<uint16_t> pixels(size_t(kLado) * kLado);
            for (int y = 0; y < kLado; ++y)
                for (int x = 0; x < kLado; ++x)
                    pixels[size_t(y) * kLado + size_t(x)] = Pixel(x, y);
            Empieza(0xFF000040);
            return std::pair{estado, pixels};
        };
        const auto [estadoEntera, entera] = dibuja(-1);
        const auto [estadoOculta, oculta] = dibuja(0);
        const auto [estadoFallido, fallido] = dibuja(1);
        EXPECT_EQ(CModelo3D::ESTADO_IMAGEN, estadoEntera);
        EXPECT_EQ(EstadoConOclusion(CModelo3D::ESTADO_IMAGEN), estadoOculta);
        EXPECT_EQ(CModelo3D::ESTADO_IMAGEN, estadoFallido);
        EXPECT_EQ(entera, fallido);
        // A column either side of the middle is left to the mask's sampling.
        const int32_t mitad = r.x + r.ancho / 2;
        uint32_t vistos = 0, ocultos = 0;
        for (int y = 0; y < kLado; ++y)
            for (int x = 0; x < kLado; ++x) {
                const size_t i = size_t(y) * kLado + size_t(x);
                if (entera[i] == fondo || (x >= mitad - 1 && x <= mitad)) continue;
                if (x < mitad) {
                    EXPECT_EQ(entera[i], oculta[i]) << x << "," << y;
                    ++vistos;
                } else {
                    EXPECT_EQ(fondo, oculta[i]) << x << "," << y;
                    ++ocultos;
                }
            }
        EXPECT_GT(vistos, 100u);
        EXPECT_GT(ocultos, 100u);
    }
}

TEST_F(Modelos3DDispositivo, ARunningGlowLaysTheImageOverItselfWithBlock14InItsColour) {
    Cubo c;
    RenderPrueba render(true);
    CModelo3D::SetRender(&render);
    const CProyeccionCamara cam = Camara();
    Posa(c, cam);
    CTinte tinte;
    int contexto = 0;
    ASSERT_EQ(0, tinte.Init(&contexto, nullptr));
    tinte.Set(4, 255, 64, 0, 0);
    tinte.Update();
    ASSERT_TRUE(tinte.IsEncendido());
    c.modelo.m_pResalte = &tinte;
    Dev()->VaciaRegistro();
    c.modelo.DrawHardware(&sup, 0, &cam, nullptr, nullptr);
    ASSERT_EQ(2u, Dev()->GetRegistro().size());
    const d3d::CRegistroDibujo& resalte = Dev()->GetRegistro()[1];
    EXPECT_EQ(CModelo3D::ESTADO_RESALTE, CDispositivoD3D::GetEstadoActual());
    EXPECT_EQ(tinte.GetColorARGB(), Render(resalte, d3d::D3DRS_TEXTUREFACTOR));
    EXPECT_EQ(Dev()->GetRegistro()[0].texturas[0], resalte.texturas[0]);
    // Without a running glow the image is drawn once: none given, or one that has ended.
    c.modelo.m_pResalte = nullptr;
    Dev()->VaciaRegistro();
    c.modelo.DrawHardware(&sup, 0, &cam, nullptr, nullptr);
    EXPECT_EQ(1u, Dev()->GetRegistro().size());
    tinte.Set(CTinte::NINGUNO, 0, 0, 0, 0);
    EXPECT_FALSE(tinte.Update());
    c.modelo.m_pResalte = &tinte;
    Dev()->VaciaRegistro();
    c.modelo.DrawHardware(&sup, 0, &cam, nullptr, nullptr);
    EXPECT_EQ(1u, Dev()->GetRegistro().size());
    Termina();
}

// The ground shadow: the part state's shadow sub-mesh is laid on the ground in the shadow colour, half
// transparent, under a body that keeps every pixel it had; a part state that draws only the shadow (a
// separate shadow's model) shows the shadow alone, and nodes that cast nothing give none.
// A renderer under load: its model images are captured without depths.
class RenderCargado : public IRenderModelo {
public:
    bool HasFondo3D() const override { return false; }
    int32_t GetNivelCarga() const override { return 2; }
};

TEST_F(Modelos3D, TheGroundShadowLiesUnderTheBodyAndMayBeDrawnAlone) {
    RenderCargado cargado;
    for (const IRenderModelo* render :
         {static_cast<const IRenderModelo*>(nullptr), static_cast<const IRenderModelo*>(&cargado)}) {
        SCOPED_TRACE(render ? "without depths" : "with depths");
        CModelo3D::SetRender(render);
        const CProyeccionCamara cam = Camara();
        struct Cuenta {
            uint32_t sombra = 0, cuerpo = 0, colorSombra = 0;
        };
        auto cuenta = [&](Cubo& c) {
            c.modelo.Update(0, &cam, g_vectorCeroGrafico, Grados(20), nullptr, 0);
            c.modelo.PrepareDispositivo(nullptr, 0, &cam, nullptr, nullptr, 0, 0);
            Cuenta n;
            const CImagenModelo3D& im = c.modelo.GetImagen(0);
            if (!im.valida) return n;
            for (uint32_t p : im.pixels)
                if ((p >> 24) == 0x80) {
                    ++n.sombra;
                    n.colorSombra = p & 0xFFFFFF;
                } else if ((p >> 24) == 0xFF) {
                    ++n.cuerpo;
                }
            return n;
        };
        Cubo sin;
        const Cuenta a = cuenta(sin);
        EXPECT_EQ(a.sombra, 0u);
        ASSERT_GT(a.cuerpo, 200u);

        Cubo con;
        con.parte.mallaSombra = con.parte.mallaPrincipal;
        con.estado.colorSombra[0] = 255;
        const Cuenta b = cuenta(con);
        EXPECT_GT(b.sombra, 50u);
        EXPECT_EQ(b.cuerpo, a.cuerpo) << "the body covers its own shadow";
        EXPECT_EQ(b.colorSombra & 0x00FFFF, 0u);
        EXPECT_GT(b.colorSombra >> 16, 0xF0u);

        Cubo sola;
        sola.parte.mallaSombra = sola.parte.mallaPrincipal;
        sola.parte.mallaPrincipal = -1;
        const Cuenta s = cuenta(sola);
        EXPECT_EQ(s.cuerpo, 0u);
        EXPECT_GE(s.sombra, b.sombra);

        Cubo nadie;
        nadie.parte.mallaSombra = nadie.parte.mallaPrincipal;
        nadie.parte.nodosSombra[0] = nadie.parte.nodosSombra[1] = 0;
        const Cuenta z = cuenta(nadie);
        EXPECT_EQ(z.sombra, 0u);
        EXPECT_EQ(z.cuerpo, a.cuerpo);
    }
    CModelo3D::SetRender(nullptr);
}

// Through the device the shadow pass goes into the model's cell before the body's faces.
TEST_F(Modelos3DDispositivo, TheGroundShadowIsDrawnIntoTheCellBeforeTheBody) {
    Cubo c;
    c.parte.mallaSombra = c.parte.mallaPrincipal;
    RenderPrueba render(true);
    CModelo3D::SetRender(&render);
    const CProyeccionCamara cam = Camara();
    ASSERT_FALSE(Posa(c, cam));
    const auto& log = Dev()->GetRegistro();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(12u, log[log.size() - 2].numPrimitivas);
    EXPECT_EQ(12u, log.back().numPrimitivas);
    EXPECT_EQ(log[log.size() - 2].destino, log.back().destino);
}
