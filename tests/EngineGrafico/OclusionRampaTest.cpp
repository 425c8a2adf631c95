// Units fitted behind the scenery by depth: the ramp choice from the mode bytes a drawable keeps, the mask a
// ramp cuts from the background's depth layers, and a posed model in a software frame hidden by the nearer
// part of the background through its facing ramp (golden image).
#include <gtest/gtest.h>

#include <vector>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/EscritorBMP.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "EngineGrafico/Render/CMascaraPlana.h"
#include "EngineGrafico/Render/OclusionDibujable.h"
#include "EngineGrafico/Render/PasadasDibujable.h"
#include "GoldenBMP.h"
#include "MallasPrueba.h"
#include "tools/CuboDemo.h"
#include "tools/EscenarioSintetico.h"

namespace {

// Depth grows away from the camera, which looks towards +y.
class ProfundidadPrueba : public IProfundidadEscena {
public:
    float GetProfundidad(const float* p, int32_t) const override { return 30000.0f + 100.0f * p[1]; }
};

constexpr uint16_t kCapaLejos = 65000;
// A background whose depth layers hold two boxes on the picture: a near one (in front of everything the
// test places) and a far one; the rest is far away. It draws them in their own colours.
class MosaicoCajas : public IVistaMosaico {
public:
    struct Caja {
        CRectangulo r;
        uint16_t capa1, capa2, color;
    };
    std::vector<Caja> cajas;
    bool conAlturas = true;

    void Prepara(int32_t, int32_t, int32_t, int32_t, float, const float*, bool) override {}
    void Draw(CSuperficieDibujo* s, int32_t x, int32_t y, bool, int32_t* ancho, int32_t* alto) override {
        s->FillRect({x, y, kAnchoEscena, kAltoEscena}, kColorFondoEscena, 1);
        for (const Caja& c : cajas)
            s->FillRect({x + c.r.x, y + c.r.y, c.r.ancho, c.r.alto}, c.color, 1);
        *ancho = kAnchoEscena;
        *alto = kAltoEscena;
    }
    bool GetAlturasFila(int32_t x, int32_t y, float, int32_t cuenta, uint16_t* capa1,
                        uint16_t* capa2) override {
        if (!conAlturas) return false;
        for (int32_t i = 0; i < cuenta; ++i) {
            capa1[i] = capa2[i] = kCapaLejos;
            for (const Caja& c : cajas)
                if (x + i >= c.r.x && x + i < c.r.x + c.r.ancho && y >= c.r.y && y < c.r.y + c.r.alto) {
                    capa1[i] = c.capa1;
                    capa2[i] = c.capa2;
                }
        }
        return true;
    }
};

// What the game's geometry decides for the units of this test: the facing ramp.
void AnclajeEncarado(CDibujable* d, int32_t vista, const CProyeccion* p, const CRectPantalla& caja) {
    CalculaAnclajeBase(d, vista, p, caja);
    GetModosOclusion().rampaCamara = 1;
    GetModosOclusion().encarado = 1;
}

class OclusionRampa : public MallasPrueba {
protected:
    void SetUp() override {
        CSuperficieDibujo::SetAceleracion2D(false);
        SetProfundidadEscena(&m_profundidad);
        ASSERT_EQ(0, m_escena.Crea());
        ASSERT_EQ(0, m_buffer.Create(kAnchoEscena, kAltoEscena));
        m_superficie.SetBuffer(&m_buffer);
    }
    void TearDown() override {
        SetCalculoAnclaje(nullptr);
        SetProfundidadEscena(nullptr);
        CSuperficieDibujo::SetAceleracion2D(true);
        MallasPrueba::TearDown();
    }
    std::vector<uint16_t> Dibuja() {
        m_escena.renderer->PrepararFrame(0);
        m_escena.renderer->Draw(&m_superficie, 1, nullptr);
        return LeeBuffer(m_buffer);
    }

    ProfundidadPrueba m_profundidad;
    CEscenaSintetica m_escena;
    CBufferMemoria16 m_buffer;
    CSuperficieDibujo m_superficie;
};

TEST_F(OclusionRampa, LaRampaSeEligePorLosModosQueGuardaCadaDibujable) {
    Dibuja(); // the objects' rectangles for the view
    CDibujable* d = m_escena.dibujables[0];
    const int32_t tipo = d->GetElemento(0)->m_tipo;
    struct Caso {
        uint8_t rampaCamara, encarado;
        int32_t tipo;
        TipoRampa esperada;
    } casos[] = {
        {0, 0, 6, RAMPA_FORMA},  {0, 1, 6, RAMPA_FORMA},    {0, 0, 4, RAMPA_NINGUNA},
        {1, 0, 4, RAMPA_CAMARA}, {1, 1, 4, RAMPA_ENCARADA}, {1, 1, 6, RAMPA_ENCARADA},
    };
    for (const Caso& c : casos) {
        d->GetElemento(0)->m_tipo = c.tipo;
        d->m_modosOclusion[0] = c.rampaCamara;
        d->m_modosOclusion[1] = c.encarado;
        EXPECT_EQ(c.esperada, EligeRampa(d, 6)) << int(c.rampaCamara) << int(c.encarado) << c.tipo;
    }
    d->GetElemento(0)->m_tipo = tipo;
    // A later drawable's first pass changes the process-wide bytes, not what the earlier one kept.
    SetCalculoAnclaje(AnclajeEncarado);
    const CVistaDibujo info{0};
    DrawPasada1(d, &m_superficie, 0, m_escena.renderer->GetProyeccion(), &info, nullptr, 0, false);
    SetCalculoAnclaje(nullptr);
    DrawPasada1(m_escena.dibujables[1], &m_superficie, 0, m_escena.renderer->GetProyeccion(), &info, nullptr,
                0, false);
    EXPECT_EQ(RAMPA_ENCARADA, EligeRampa(d, 6));
    EXPECT_EQ(RAMPA_NINGUNA, EligeRampa(m_escena.dibujables[1], 4));
}

TEST_F(OclusionRampa, LaMascaraCubreDondeElFondoEstaMasCerca) {
    MosaicoCajas fondo;
    // Columns 0-3 nearer on both layers, 4-7 nearer on the second only; all far from row 6 on.
    fondo.cajas = {{{100, 50, 4, 6}, 1000, 1000, 0}, {{104, 50, 4, 6}, kCapaLejos, 1000, 0}};
    CRampaProfundidad r;
    r.inicio = 5000 * 256;
    r.pasoArriba = -100 * 256; // deeper by 100 a row down to the anchor row 2, then 1000 shallower a row
    r.pasoAbajo = -1000 * 256;
    r.filaAncla = 2;
    std::unique_ptr<CMascaraPlana> m(CreaMascaraRampa(fondo, {100, 50, 10, 8}, r));
    ASSERT_TRUE(m);
    EXPECT_EQ(5000 * 256, ProfundidadFilaRampa(r, 0, 8));
    EXPECT_EQ(5200 * 256, ProfundidadFilaRampa(r, 2, 8));
    EXPECT_EQ(3200 * 256, ProfundidadFilaRampa(r, 4, 8));
    // Rows 0-4 lie behind 1000 (200 in front of the unit still counts); row 5 at 2200 + 200 too.
    for (int32_t k = 0; k < 6; ++k) {
        const uint8_t* f = m->GetFila(k);
        EXPECT_EQ(2, f[0]) << k;
        EXPECT_EQ(1, f[5]) << k;
        EXPECT_EQ(0, f[9]) << k;
    }
    EXPECT_EQ(0, m->GetFila(6)[0]);
    // Rows whose layers are missing stay open; a bad box makes no mask.
    fondo.conAlturas = false;
    std::unique_ptr<CMascaraPlana> vacia(CreaMascaraRampa(fondo, {100, 50, 10, 8}, r));
    ASSERT_TRUE(vacia);
    for (uint8_t v : vacia->datos)
        EXPECT_EQ(0, v);
    EXPECT_EQ(nullptr, CreaMascaraRampa(fondo, {0, 0, 0, 8}, r));
}

TEST_F(OclusionRampa, ModeloOcultoPorLaRampaDeProfundidad) {
    CCuboDemo cubo;
    CFicheroMemoria f(ModeloDemo("CUBO"));
    ASSERT_EQ(0, cubo.Carga(&f));
    const float pos[3] = {41.0f, 22.0f, 0.0f};
    CDibujable* modelo = cubo.Coloca(m_escena.escenario, m_escena.dibujables, pos, 0x15555555);
    ASSERT_NE(nullptr, modelo);
    m_escena.SetMascarasVisibles(false);
    MosaicoCajas fondo;
    m_escena.renderer->SetMosaico(&fondo);
    // Without depth layers nearer than the cube, it shows whole.
    const std::vector<uint16_t> entero = Dibuja();
    CRectPantalla caja;
    ASSERT_TRUE(modelo->GetRectObjetos(&caja, 0));
    // A near box over the cube's left half and a far box over its right half.
    const int32_t mitad = caja.x + caja.ancho / 2;
    fondo.cajas = {{{caja.x - 4, caja.y - 4, mitad - caja.x + 4, caja.alto + 8}, 1000, 1000, 0x8410},
                   {{mitad, caja.y - 4, caja.ancho, caja.alto + 8}, 64000, 64000, kColorFondoEscena}};
    SetCalculoAnclaje(AnclajeEncarado);
    const std::vector<uint16_t> tapado = Dibuja();
    ComparaGoldenBMP(CDescBMP{nullptr, tapado.data(), nullptr, kAnchoEscena, kAltoEscena, 16, 0},
                     "escenario/modelo_detras_de_rampa");
    // The near box's colour wherever it stands; the cube over the far box as it was drawn whole.
    size_t cubo_izq = 0, cubo_der = 0;
    for (int32_t y = caja.y; y < caja.y + caja.alto; ++y)
        for (int32_t x = caja.x; x < caja.x + caja.ancho; ++x) {
            const size_t i = size_t(y) * kAnchoEscena + size_t(x);
            const bool cubo = entero[i] != kColorFondoEscena;
            if (x < mitad) {
                EXPECT_EQ(0x8410, tapado[i]) << x << "," << y;
                cubo_izq += cubo;
            } else if (cubo) {
                EXPECT_EQ(entero[i], tapado[i]) << x << "," << y;
                ++cubo_der;
            }
        }
    EXPECT_GT(cubo_izq, 50u);
    EXPECT_GT(cubo_der, 50u);
    // Without the anchor computation's modes the cube (not a shape) gets no ramp and shows whole.
    SetCalculoAnclaje(nullptr);
    const std::vector<uint16_t> sinRampa = Dibuja();
    for (int32_t y = caja.y; y < caja.y + caja.alto; ++y)
        for (int32_t x = caja.x; x < mitad; ++x) {
            const size_t i = size_t(y) * kAnchoEscena + size_t(x);
            if (entero[i] != kColorFondoEscena) {
                EXPECT_NE(0x8410, sinRampa[i]);
            }
        }
}

} // namespace
