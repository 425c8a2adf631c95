// The device path's occlusion records: the atlas region a record takes, the simple and absent set-ups, and
// the occlusion cache that keeps a static unit's record between frames.
#include <gtest/gtest.h>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CColeccionMascaras.h"
#include "EngineGrafico/Fondo/MascaraOclusion.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/CTexturaD3D.h"
#include "EngineGrafico/Render/CMascaraPlana.h"
#include "EngineGrafico/Render/CVistaMosaicoFondo.h"
#include "EngineGrafico/Render/OclusionDibujable.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "EngineGrafico/Render/OclusionDispositivo.h"
#include "EngineGrafico/Render/PasadasDibujable.h"
#include "tests/EngineGrafico/Dibujo2DPrueba.h"
#include "tests/EngineGrafico/FondoPrueba.h"
#include "tools/ObjetoImagenEscenario.h"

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
    // Other kinds prepare nothing; kind 0 for an object no ramp is chosen for leaves a full record without a
    // region, for the scenery masks alone. Neither keeps an earlier frame's atlas region.
    for (uint8_t tipo : {uint8_t(2), uint8_t(0)}) {
        d->m_registro = CRegistroOclusion();
        d->m_registro.textura = 7;
        d->m_registro.region = {1, 1, 4, 4};
        d->m_tipoOclusion = tipo;
        PrepararOclusion(d, 0, 1, nullptr, nullptr, valores);
        EXPECT_EQ(tipo ? CRegistroOclusion::SIN_PREPARAR : CRegistroOclusion::COMPLETO, d->m_registro.estado)
            << int(tipo);
        EXPECT_EQ(-1, d->m_registro.textura) << int(tipo);
        EXPECT_EQ(0, d->m_registro.region.ancho) << int(tipo);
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

// A red unit of 8 x 6 at (20, 30) drawn on the device through an occlusion record over the box (18, 28,
// 12 x 10) on black. The record's mask is written as a table of box columns and rows.
class OclusionDispositivoUnidad : public OclusionDispositivo {
protected:
    static constexpr uint16_t kRojo = 0xF800;
    static constexpr int32_t kX = 20, kY = 30, kAncho = 8, kAlto = 6;
    static constexpr CRectPantalla kCaja{18, 28, 12, 10};

    OclusionDispositivoUnidad() : m_unidad(Pixels()) { m_unidad.m_rect[0] = {kX, kY, kAncho, kAlto}; }
    void SetUp() override {
        OclusionDispositivo::SetUp();
        ASSERT_EQ(0, m_ventana.Create(kLado, kLado));
        m_superficie.SetBuffer(&m_ventana);
    }
    static CPixelsSprite Pixels() {
        CPixelsSprite p;
        p.ancho = kAncho;
        p.alto = kAlto;
        p.pixels.assign(size_t(kAncho) * kAlto, kRojo);
        p.pixels[0] = rlc::TRANSPARENTE;
        return p;
    }
    // A full record over the box whose mask texel of box column c and row f is valor(c, f).
    template <class F> CRegistroOclusion Registro(F valor) {
        CRegistroOclusion r;
        EXPECT_TRUE(InitRegistroOclusion(r, 0, 0, kCaja, nullptr, nullptr, nullptr, 0, false));
        PreparaValoresMascara(GetFormatoAtlas());
        const ValoresMascara v = g_ValoresMascara;
        CTexturaD3D* t = Pool()->GetTextura(r.textura);
        int32_t pitch = 0;
        const CRectD3D rect{r.region.x, r.region.y, r.region.ancho, r.region.alto};
        uint8_t* bits = t ? t->Lock(&rect, &pitch) : nullptr;
        EXPECT_NE(nullptr, bits);
        if (!bits) return r;
        for (int32_t f = 0; f < kCaja.alto; ++f)
            for (int32_t c = 0; c < kCaja.ancho; ++c)
                bits[size_t(f) * size_t(pitch) + size_t(c) * v.bytes + v.bytes - 1] = valor(c, f, v);
        t->Unlock();
        return r;
    }
    // Draws the unit through `r` (or none) and presents; the next frame is started again after the checks.
    void Dibuja(CRegistroOclusion* r) {
        m_unidad.DrawHardware(&m_superficie, 0, nullptr, nullptr, r);
        Termina();
    }
    // The screen pixel of unit pixel (x, y) as drawn fully, not at all, or half blended over black.
    void Espera(int32_t x, int32_t y, int modo) {
        const uint16_t p = Pixel(kX + x, kY + y);
        if (x == 0 && y == 0) modo = 0; // the transparent pixel
        if (modo == 2) {
            EXPECT_EQ(0u, p & 0x07FF) << x << "," << y;
            EXPECT_NEAR(15, p >> 11, 1) << x << "," << y;
        } else {
            EXPECT_EQ(modo ? kRojo : 0, p) << x << "," << y;
        }
    }

    CObjetoImagenEscenario m_unidad;
    CBufferMemoria16 m_ventana;
    CSuperficieDibujo m_superficie;
};

TEST_F(OclusionDispositivoUnidad, LaMascaraDelRegistroOcultaSusPixelsYMezclaLosMedios) {
    // Box columns 5..7 hidden, column 8 half hidden, box row 7 hidden: unit columns 3..5 and 6, unit row 5.
    CRegistroOclusion r = Registro([](int32_t c, int32_t f, const ValoresMascara& v) {
        return f == 7 || (c >= 5 && c <= 7) ? v.v2 : c == 8 ? v.v1 : v.v0;
    });
    Dibuja(&r);
    for (int32_t y = 0; y < kAlto; ++y)
        for (int32_t x = 0; x < kAncho; ++x)
            Espera(x, y, y == 5 || (x >= 3 && x <= 5) ? 0 : x == 6 ? 2 : 1);
    // Around the unit nothing was drawn.
    EXPECT_EQ(0, Pixel(kX - 1, kY + 2));
    EXPECT_EQ(0, Pixel(kX + kAncho, kY + 2));
    Empieza(0xFF000000u);
}

TEST_F(OclusionDispositivoUnidad, LaRampaEscritaDecideLoQueSeVe) {
    // The ramp writer's own values: the unit's depth behind every height of the box hides it all, in front
    // of them all it shows whole.
    MosaicoDatos mosaico;
    for (const auto& [umbral, modo] : {std::pair{5000, 0}, std::pair{300, 1}}) {
        CRegistroOclusion r;
        ASSERT_TRUE(InitRegistroOclusion(r, 0, 0, kCaja, nullptr, &mosaico, nullptr, 0, false));
        CRampaProfundidad rampa;
        rampa.inicio = (umbral - 200) << 8;
        rampa.filaAncla = kCaja.alto;
        ASSERT_TRUE(SetOclusionRampa(r, rampa, 1.0f));
        Dibuja(&r);
        for (int32_t y = 0; y < kAlto; ++y)
            for (int32_t x = 0; x < kAncho; ++x)
                Espera(x, y, modo);
        Empieza(0xFF000000u);
    }
}

TEST_F(OclusionDispositivoUnidad, UnRegistroFallidoOSimpleOAusenteDibujaLaUnidadEntera) {
    CRegistroOclusion oculta = Registro([](int32_t, int32_t, const ValoresMascara& v) { return v.v2; });
    CRegistroOclusion fallido = oculta, simple = oculta;
    fallido.fallido = 1;
    simple.estado = CRegistroOclusion::SIMPLE;
    for (CRegistroOclusion* r : {&fallido, &simple, static_cast<CRegistroOclusion*>(nullptr)}) {
        Dibuja(r);
        for (int32_t y = 0; y < kAlto; ++y)
            for (int32_t x = 0; x < kAncho; ++x)
                Espera(x, y, 1);
        Empieza(0xFF000000u);
    }
}

TEST_F(OclusionDispositivoUnidad, LasMascarasDelEscenarioSeFundenEnLaDelRegistro) {
    // The scenery covers box columns 0..6 (unit columns 0..4) with an edge at box column 7 (unit column 5),
    // rows 0..4 of the box (unit rows 0..2). The record hides box column 10 (unit column 8 is outside) and
    // half hides box column 9 (unit column 7): where both say something the larger coverage wins.
    CMascaraPlana escena;
    ASSERT_TRUE(escena.Create({kCaja.x, kCaja.y, 8, 5}));
    for (int32_t f = 0; f < 5; ++f)
        for (int32_t c = 0; c < 8; ++c)
            escena.GetFila(f)[c] = c == 7 ? 1 : 2;
    CConjuntoMascaras mascaras;
    ASSERT_EQ(0, mascaras.Init(4, false));
    ASSERT_EQ(0, mascaras.Add(&escena));
    auto modo = [](int32_t x, int32_t y) {
        return y <= 2 && x <= 4 ? 0 : (y <= 2 && x == 5) || x == 7 ? 2 : 1;
    };
    CRegistroOclusion r = Registro([](int32_t c, int32_t, const ValoresMascara& v) {
        return c == 10 ? v.v2 : c == 9 ? v.v1 : v.v0;
    });
    r.mascaras = &mascaras;
    Dibuja(&r);
    for (int32_t y = 0; y < kAlto; ++y)
        for (int32_t x = 0; x < kAncho; ++x)
            Espera(x, y, modo(x, y));
    Empieza(0xFF000000u);
    // A full record that got no mask this frame takes one for the scenery masks alone.
    CRegistroOclusion sinMascara;
    sinMascara.estado = CRegistroOclusion::COMPLETO;
    sinMascara.caja = kCaja;
    sinMascara.mascaras = &mascaras;
    Dibuja(&sinMascara);
    EXPECT_GE(sinMascara.textura, 0);
    for (int32_t y = 0; y < kAlto; ++y)
        for (int32_t x = 0; x < kAncho; ++x)
            Espera(x, y, y <= 2 && x <= 4 ? 0 : y <= 2 && x == 5 ? 2 : 1);
    Empieza(0xFF000000u);
    // A region read back from the occlusion cache was folded in the frame that made it: it is drawn as
    // it stands, not folded again.
    CRegistroOclusion guardado = Registro([](int32_t c, int32_t, const ValoresMascara& v) {
        return c == 10 ? v.v2 : c == 9 ? v.v1 : v.v0;
    });
    guardado.deCache = true;
    guardado.mascaras = &mascaras;
    Dibuja(&guardado);
    for (int32_t y = 0; y < kAlto; ++y)
        for (int32_t x = 0; x < kAncho; ++x)
            Espera(x, y, x == 7 ? 2 : 1);
    Empieza(0xFF000000u);
}

} // namespace
