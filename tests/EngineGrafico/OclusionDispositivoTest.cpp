// The device path's occlusion records: the atlas region a record takes, the simple and absent set-ups, and
// the occlusion cache that keeps a static unit's record between frames.
#include <gtest/gtest.h>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Fondo/MascaraOclusion.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/CTexturaD3D.h"
#include "EngineGrafico/Render/CVistaMosaicoFondo.h"
#include "EngineGrafico/Render/OclusionDibujable.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "EngineGrafico/Render/OclusionDispositivo.h"
#include "EngineGrafico/Render/PasadasDibujable.h"
#include "tests/EngineGrafico/Dibujo2DPrueba.h"
#include "tests/EngineGrafico/FondoPrueba.h"

namespace {

class ObjetoCaja : public CObjetoGrafico {
public:
    ObjetoCaja(int32_t tipo, const CRectPantalla& r) {
        Init();
        m_tipo = tipo;
        m_rect[0] = r;
    }
    void Update(int32_t, const CProyeccion*, const float*, int32_t, const CVistaDibujo*, int32_t) override {}
    void DrawSoftware(CSuperficieDibujo*, int32_t, const CProyeccion*, const CVistaDibujo*,
                      const CRectPantalla*, void*) override {}
};

class OclusionDispositivo : public Dibujo2DPrueba {
protected:
    void SetUp() override {
        Dibujo2DPrueba::SetUp();
        Empieza(0xFF000000u);
    }
    void TearDown() override {
        Termina();
        Dibujo2DPrueba::TearDown();
    }
    CDibujable* Dibujable(int32_t tipo, const CRectPantalla& r) {
        m_d.Init();
        m_d.SetNumElementos(1);
        m_d.SetElemento(new ObjetoCaja(tipo, r), 0);
        return &m_d;
    }
    CDibujable m_d;
};

TEST_F(OclusionDispositivo, ElRegistroTomaSuRegionDelAtlasConUnBorde) {
    CRegistroOclusion r;
    const float pos[3] = {1, 2, 3};
    ASSERT_TRUE(InitRegistroOclusion(r, 0, 0, {40, 30, 20, 10}, pos, nullptr, nullptr, 2, false));
    EXPECT_EQ(0, r.fallido);
    EXPECT_EQ(20, r.region.ancho);
    EXPECT_EQ(10, r.region.alto);
    EXPECT_GE(r.region.x, 1);
    EXPECT_GE(r.region.y, 1);
    EXPECT_GE(r.textura, 0);
    EXPECT_EQ(2, r.camara);
    EXPECT_EQ(pos, r.posicion);
    // 510 + 2 does not fit under 512: failed, drawn without its occlusion.
    EXPECT_FALSE(InitRegistroOclusion(r, 0, 0, {0, 0, 510, 10}, pos, nullptr, nullptr, 0, false));
    EXPECT_EQ(1, r.fallido);
    EXPECT_EQ(-1, r.textura);
    // A given state or failed flag takes no region.
    EXPECT_TRUE(InitRegistroOclusion(r, CRegistroOclusion::SIMPLE, 0, {0, 0, 20, 10}, pos, nullptr, nullptr,
                                     0, false));
    EXPECT_EQ(-1, r.textura);
}

TEST_F(OclusionDispositivo, LaPreparacionSigueElTipoDeOclusionYLaCache) {
    CDibujable* d = Dibujable(5, {10, 20, 30, 40});
    const float valores[3] = {0.5f, 0.25f, 0.125f};
    // Kind 1: the simple record of the whole box, failed, with no region.
    d->m_tipoOclusion = 1;
    PrepararOclusion(d, 0, 1, nullptr, nullptr, valores);
    EXPECT_EQ(CRegistroOclusion::SIMPLE, d->m_registro.estado);
    EXPECT_EQ(1, d->m_registro.fallido);
    EXPECT_EQ(30, d->m_registro.caja.ancho);
    EXPECT_EQ(0.25f, d->m_registro.valoresCamara[1]);
    // Other kinds prepare nothing; neither does kind 0 for an object no ramp is chosen for.
    for (uint8_t tipo : {uint8_t(2), uint8_t(0)}) {
        d->m_registro = CRegistroOclusion();
        d->m_tipoOclusion = tipo;
        PrepararOclusion(d, 0, 1, nullptr, nullptr, valores);
        EXPECT_EQ(CRegistroOclusion::SIN_PREPARAR, d->m_registro.estado) << int(tipo);
    }
    // A static unit keeps its record in the cache: found again for the same camera even after its kind
    // changed, not for another camera.
    d->m_bCacheable = 1;
    d->m_tipoOclusion = 1;
    PrepararOclusion(d, 0, 1, nullptr, nullptr, valores);
    d->m_registro = CRegistroOclusion();
    d->m_tipoOclusion = 2;
    PrepararOclusion(d, 0, 1, nullptr, nullptr, valores);
    EXPECT_EQ(CRegistroOclusion::SIMPLE, d->m_registro.estado);
    EXPECT_EQ(10, d->m_registro.caja.x);
    EXPECT_EQ(40, d->m_registro.caja.alto);
    d->m_registro = CRegistroOclusion();
    PrepararOclusion(d, 0, 3, nullptr, nullptr, valores);
    EXPECT_EQ(CRegistroOclusion::SIN_PREPARAR, d->m_registro.estado);
    // No screen box, nothing at all.
    CDibujable* vacio = Dibujable(5, {0, 0, 0, 0});
    vacio->m_registro = CRegistroOclusion();
    vacio->m_tipoOclusion = 1;
    PrepararOclusion(vacio, 0, 1, nullptr, nullptr, valores);
    EXPECT_EQ(CRegistroOclusion::SIN_PREPARAR, vacio->m_registro.estado);
}

// The generated picture's heights served to a data-only tile view behind the view.
class MosaicoDatos : public IVistaMosaico {
public:
    void Prepara(int32_t, int32_t, int32_t, int32_t, float, const float*, bool) override {}
    void Draw(CSuperficieDibujo*, int32_t, int32_t, bool, int32_t*, int32_t*) override {}
    CMosaicoFondo* GetMosaicoFondo() override { return &a.v; }
    MosaicoAlturas a;
};

TEST_F(OclusionDispositivo, LaRampaDejaSuMascaraEnLaRegionDelRegistro) {
    MosaicoDatos mosaico;
    CRegistroOclusion r;
    ASSERT_TRUE(InitRegistroOclusion(r, 0, 0, {0, 0, 20, 10}, nullptr, &mosaico, nullptr, 0, false));
    PreparaValoresMascara(GetFormatoAtlas());
    const ValoresMascara v = g_ValoresMascara;
    // The unit's depth behind every height of the box, then in front of them all.
    for (const auto& [umbral, esperado] : {std::pair{5000, v.v2}, std::pair{300, v.v0}}) {
        CRampaProfundidad rampa;
        rampa.inicio = (umbral - 200) << 8;
        rampa.filaAncla = 10;
        ASSERT_TRUE(SetOclusionRampa(r, rampa, 1.0f));
        CTexturaD3D* t = Pool()->GetTextura(r.textura);
        ASSERT_NE(nullptr, t);
        int32_t pitch = 0;
        const CRectD3D rect{r.region.x, r.region.y, r.region.ancho, r.region.alto};
        const uint8_t* bits = t->Lock(&rect, &pitch);
        ASSERT_NE(nullptr, bits);
        for (int32_t y = 0; y < 10; ++y)
            for (int32_t x = 0; x < 20; ++x)
                EXPECT_EQ(esperado, bits[size_t(y) * size_t(pitch) + size_t(x) * v.bytes + v.bytes - 1])
                    << umbral;
        t->Unlock();
    }
    // Without the streamed tile view behind the view nothing is written.
    CRegistroOclusion sinFondo = r;
    sinFondo.mosaico = nullptr;
    EXPECT_FALSE(SetOclusionRampa(sinFondo, CRampaProfundidad(), 1.0f));
}

} // namespace
