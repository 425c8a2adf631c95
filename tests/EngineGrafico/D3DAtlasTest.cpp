// Texture atlases and their cache: shelf placement, new pages on overflow, pages retired after idle
// resets, and no page without a texture.
#include "D3DPrueba.h"

#include "EngineGrafico/Libreria/D3D/CAtlasTexturas.h"
#include "EngineGrafico/Libreria/D3D/CCacheAtlas.h"

using namespace d3d;

namespace {

class D3DAtlas : public D3DPrueba {
protected:
    void SetUp() override {
        D3DPrueba::SetUp();
        ASSERT_EQ(0, m_atlas.Init(512, 512, D3DFMT_A8R8G8B8, 0, true, -1, 0));
    }
    void TearDown() override {
        m_atlas.Free();
        D3DPrueba::TearDown();
    }
    CPlazaAtlas Coloca(uint32_t w, uint32_t h) {
        CPlazaAtlas p{};
        EXPECT_TRUE(m_atlas.Place(w, h, &p)) << w << "x" << h;
        return p;
    }
    CAtlasTexturas m_atlas;
};

} // namespace

TEST_F(D3DAtlas, LosRectangulosVanPorEstantes) {
    const struct {
        uint32_t w, h;
        int32_t x, y;
    } casos[] = {{300, 10, 0, 0}, {300, 20, 0, 10}, {100, 5, 300, 10}};
    for (auto& c : casos) {
        CPlazaAtlas p = Coloca(c.w, c.h);
        EXPECT_EQ(c.x, p.x);
        EXPECT_EQ(c.y, p.y);
        EXPECT_EQ(m_atlas.GetPagina(0), p.pagina);
    }
    CPlazaAtlas p{};
    EXPECT_FALSE(m_atlas.Place(513, 1, &p));
    EXPECT_FALSE(m_atlas.Place(1, 513, &p));
    EXPECT_FALSE(m_atlas.Place(1, 1, nullptr));
}

TEST_F(D3DAtlas, UnaPaginaLlenaAbreOtraYLaQueFallaNoSeVuelveAProbarEnElFrame) {
    CPlazaAtlas lleno = Coloca(512, 512);
    CPlazaAtlas segundo = Coloca(1, 1);
    EXPECT_EQ(2u, m_atlas.GetNumPaginas());
    EXPECT_NE(lleno.pagina, segundo.pagina);
    EXPECT_NE(lleno.pagina->m_slotTextura, segundo.pagina->m_slotTextura);
    m_atlas.Reset();
    // Page 0 refuses 300 x 300 on its second shelf; 10 x 10 would still fit there but goes to page 1.
    EXPECT_EQ(m_atlas.GetPagina(0), Coloca(300, 300).pagina);
    EXPECT_EQ(m_atlas.GetPagina(1), Coloca(300, 300).pagina);
    EXPECT_EQ(m_atlas.GetPagina(1), Coloca(10, 10).pagina);
    m_atlas.Reset();
    EXPECT_EQ(m_atlas.GetPagina(0), Coloca(10, 10).pagina);
}

TEST_F(D3DAtlas, LasPaginasOciosasDesaparecenYLaUltimaQueda) {
    // The first page never takes a placement: it counts from 1 and goes at the 14th reset.
    Coloca(512, 512);
    Coloca(512, 512);
    CPaginaAtlas* tercera = Coloca(512, 512).pagina;
    ASSERT_EQ(3u, m_atlas.GetNumPaginas());
    m_atlas.Reset();
    ASSERT_EQ(3u, m_atlas.GetNumPaginas());
    // Pages 2 and 3 took their placement in the same frame.
    for (int i = 2; i <= 14; i++)
        m_atlas.Reset();
    EXPECT_EQ(3u, m_atlas.GetNumPaginas()) << "14 resets without a placement";
    m_atlas.Reset();
    ASSERT_EQ(1u, m_atlas.GetNumPaginas()) << "the 15th retires the older, the last one stays";
    EXPECT_EQ(tercera, m_atlas.GetPagina(0));
    for (int i = 0; i < 40; i++)
        m_atlas.Reset();
    EXPECT_EQ(1u, m_atlas.GetNumPaginas());
}

TEST_F(D3DAtlas, LaPrimeraPaginaSinUsoSeVaAlDecimocuartoReset) {
    // The page made by Init has never taken a placement; marking it full sends the next one to a new page.
    m_atlas.GetPagina(0)->m_llena |= CPaginaAtlas::LLENA;
    CPaginaAtlas* segunda = Coloca(8, 8).pagina;
    for (int i = 0; i < 13; i++)
        m_atlas.Reset();
    EXPECT_EQ(2u, m_atlas.GetNumPaginas());
    m_atlas.Reset();
    ASSERT_EQ(1u, m_atlas.GetNumPaginas());
    EXPECT_EQ(segunda, m_atlas.GetPagina(0));
}

TEST_F(D3DAtlas, ResetLimpiaLasPaginasRespetandoElPaso) {
    CPlazaAtlas p = Coloca(4, 4);
    CTexturaD3D* t = Pool()->GetTextura(p.pagina->m_slotTextura);
    int32_t pitch = 0;
    uint8_t* bits = t->Lock(nullptr, &pitch);
    ASSERT_NE(nullptr, bits);
    memset(bits, 0xAB, size_t(pitch) * t->m_alto);
    t->Unlock();
    m_atlas.Reset();
    EXPECT_EQ(0u, t->GetSuperficie()->LeePixel(511, 511));
    EXPECT_EQ(0u, t->GetSuperficie()->LeePixel(0, 0));
}

// A page comes zeroed and is cleared only when something was placed in it since its last clear; a page
// that takes placements again is cleared again.
TEST_F(D3DAtlas, ResetSoloLimpiaLaPaginaEscritaDesdeSuUltimaLimpieza) {
    CSuperficie* s = Pool()->GetTextura(m_atlas.GetPagina(0)->m_slotTextura)->GetSuperficie();
    const auto escribe = [&] {
        CPlazaAtlas p = Coloca(4, 4);
        int32_t pitch = 0;
        CTexturaD3D* t = Pool()->GetTextura(p.pagina->m_slotTextura);
        uint8_t* bits = t->Lock(nullptr, &pitch);
        ASSERT_NE(nullptr, bits);
        memset(bits, 0xAB, size_t(pitch) * t->m_alto);
        t->Unlock();
    };
    uint32_t version = s->GetVersion();
    m_atlas.Reset();
    EXPECT_EQ(version, s->GetVersion()) << "a fresh page is not touched";
    for (int vuelta = 0; vuelta < 2; vuelta++) {
        escribe();
        m_atlas.Reset();
        EXPECT_EQ(0u, s->LeePixel(511, 511)) << vuelta;
        version = s->GetVersion();
        m_atlas.Reset();
        EXPECT_EQ(version, s->GetVersion()) << vuelta;
    }
}

// A clear covers what was written since the last one and no more, so the device copy of the page has only
// that to bring up to date; what lies around it was never written and is still zero.
TEST_F(D3DAtlas, ResetLimpiaSoloLoEscritoDesdeLaUltimaLimpieza) {
    CPlazaAtlas p = Coloca(30, 20);
    Coloca(6, 4);
    CTexturaD3D* t = Pool()->GetTextura(p.pagina->m_slotTextura);
    CSuperficie* s = t->GetSuperficie();
    for (const CRectD3D& r : {CRectD3D{2, 3, 4, 5}, CRectD3D{31, 0, 5, 2}}) {
        int32_t pitch = 0;
        uint8_t* bits = t->Lock(&r, &pitch);
        ASSERT_NE(nullptr, bits);
        for (int32_t y = 0; y < r.alto; y++)
            memset(bits + size_t(y) * size_t(pitch), 0xAB, size_t(r.ancho) * t->m_bytesPixel);
        t->Unlock();
    }
    s->TomaZonaParaCopia();
    m_atlas.Reset();
    RECT z = s->TomaZonaParaCopia();
    EXPECT_EQ(z.left, 2);
    EXPECT_EQ(z.top, 0);
    EXPECT_EQ(z.right, 36);
    EXPECT_EQ(z.bottom, 8);
    for (uint32_t y = 0; y < 8; y++)
        for (uint32_t x = 0; x < 36; x++)
            ASSERT_EQ(0u, s->LeePixel(x, y)) << x << "," << y;
}

// A page is only made with a texture: when the pool has none, placing fails instead of handing out a
// rectangle in a page nobody can draw from.
TEST_F(D3DPrueba, SinTexturaNoHayPagina) {
    CConfiguracionAdaptador config;
    config.formatos[6] = false; // A8R8G8B8
    SetConfiguracionAdaptador(config);
    ASSERT_EQ(0, Crea());
    CAtlasTexturas atlas;
    EXPECT_EQ(1, atlas.Init(512, 512, D3DFMT_A8R8G8B8, 0, true, -1, 0));
    EXPECT_EQ(0u, atlas.GetNumPaginas());
    CPlazaAtlas p{};
    EXPECT_FALSE(atlas.Place(10, 10, &p));
    atlas.Reset();
    EXPECT_EQ(0u, atlas.GetNumPaginas());
}

TEST_F(D3DPrueba, UnAtlasDeRenderTargetDibujaSobreSuPaginaYLaLimpiaUnaVez) {
    CAtlasTexturas atlas;
    ASSERT_EQ(0, atlas.Init(512, 512, D3DFMT_A8R8G8B8, 1, true, -1, 1));
    m_disp->BeginScene();
    CPlazaAtlas p{};
    ASSERT_TRUE(atlas.Place(8, 8, &p));
    EXPECT_EQ(p.pagina->m_slotTextura, CDispositivoD3D::GetRenderTargetActual());
    m_disp->Clear(true, false, 0xFF00FF00, 1.0f);
    ASSERT_TRUE(atlas.Place(8, 8, &p)); // same page: not cleared again
    m_disp->SetRenderTarget(-1);
    m_disp->EndScene();
    EXPECT_EQ(0xFF00FF00u, Pool()->GetTextura(p.pagina->m_slotTextura)->GetSuperficie()->LeePixel(100, 100));
    atlas.Free();
}

TEST(D3DCache, BuscarDosVecesLaMismaImagenDaLaPrimeraEntrada) {
    CCacheAtlas cache;
    CImagenRLE a, b;
    CEntradaImagen clave;
    clave.imagen = &a;
    bool encontrada = true;
    CEntradaImagen* e = cache.FindImagen(clave, encontrada);
    ASSERT_NE(nullptr, e);
    EXPECT_FALSE(encontrada);
    e->plaza.x = 40;
    EXPECT_EQ(e, cache.FindImagen(clave, encontrada));
    EXPECT_TRUE(encontrada);
    clave.imagen = &b;
    EXPECT_NE(e, cache.FindImagen(clave, encontrada));
    EXPECT_FALSE(encontrada);

    // Render descriptions match on value 5 (non-zero) and values 6 to 14.
    CEntradaRender r;
    r.valores[0] = 1;
    r.valores[5] = 0;
    cache.FindRender(CCacheAtlas::LISTA_RENDER, r, encontrada);
    cache.FindRender(CCacheAtlas::LISTA_RENDER, r, encontrada);
    EXPECT_FALSE(encontrada) << "a zero value 5 never matches";
    r.valores[5] = 7;
    cache.FindRender(CCacheAtlas::LISTA_RENDER, r, encontrada);
    r.valores[0] = 99;
    cache.FindRender(CCacheAtlas::LISTA_RENDER, r, encontrada);
    EXPECT_TRUE(encontrada);
    EXPECT_EQ(nullptr, cache.FindRender(CCacheAtlas::LISTA_IMAGENES, r, encontrada));

    // While a list is walked an entry is handed out but not kept; the cache still frees it.
    CIteradorLista<CEntradaCache*> it;
    it.Begin(&cache.GetLista(CCacheAtlas::LISTA_RESULTADOS), true);
    CEntradaResultado res;
    res.entero = 3;
    ASSERT_NE(nullptr, cache.FindResultado(res, encontrada));
    EXPECT_EQ(0u, cache.GetLista(CCacheAtlas::LISTA_RESULTADOS).GetNumElementos());
    it.Release();
    cache.EmptyFrame();
    EXPECT_EQ(0u, cache.GetLista(CCacheAtlas::LISTA_IMAGENES).GetNumElementos());
    EXPECT_EQ(3u, cache.GetLista(CCacheAtlas::LISTA_RENDER).GetNumElementos());
}
