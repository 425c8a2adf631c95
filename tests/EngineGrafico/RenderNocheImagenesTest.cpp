// What a picture frame lays over its background before the drawables: the night darkening (in software and
// through the device) and the camera pictures; and the device's shadow-list flush of 3D frames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "EngineGrafico/Render/CAmbienteVista.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "EngineGrafico/Render/COscurecimientoVista.h"
#include "EngineGrafico/Render/ImagenesCamara.h"
#include "EngineGrafico/Render/OclusionDibujable.h"
#include "EngineGrafico/Render/VaciadoListasRender.h"
#include "tests/EngineGrafico/Dibujo2DPrueba.h"
#include "tools/EscenarioSintetico.h"

namespace {

// Draws the synthetic scenario in software into a 16-bit buffer, so each test can change one
// setting of the scenario or renderer and compare whole frames pixel by pixel.
class RenderNoche : public ::testing::Test {
protected:
    void SetUp() override {
        // Acceleration is a static setting that outlives the test, so TearDown turns it on again
        // for whatever runs next.
        CSuperficieDibujo::SetAceleracion2D(false);
        ASSERT_EQ(0, m_escena.Crea());
        ASSERT_EQ(0, m_buffer.Create(kAnchoEscena, kAltoEscena));
        m_superficie.SetBuffer(&m_buffer);
    }
    void TearDown() override {
        // The table set by a test is a local of its body and is already gone here. Detaching it
        // also covers a test that stopped at a failed ASSERT before its own reset.
        m_escena.escenario.SetImagenesCamara(nullptr);
        CSuperficieDibujo::SetAceleracion2D(true);
    }
    // The frame must be prepared before it is drawn. The pixels come back by value, so an earlier
    // frame survives the next call and can be compared with it.
    std::vector<uint16_t> Dibuja() {
        m_escena.renderer->PrepararFrame(0);
        m_escena.renderer->Draw(&m_superficie, 1, nullptr);
        return LeeBuffer(m_buffer);
    }
    CEscenaSintetica m_escena;
    CBufferMemoria16 m_buffer;
    CSuperficieDibujo m_superficie;
};

TEST_F(RenderNoche, LaNocheOscureceLaVistaAntesDeLosDibujables) {
    const std::vector<uint16_t> dia = Dibuja();
    m_escena.escenario.SetEtiqueta(1);
    const std::vector<uint16_t> noche = Dibuja();
    // The night pixel is the background mixed with a very dark blue at weight 23, worked out with
    // the 16-bit mixing function rather than written as a constant.
    const uint16_t oscuro = GetMezclaPeso16(kColorFondoEscena, RGB565De(0, 0, 8), 23);
    EXPECT_EQ(kColorFondoEscena, dia[0]);
    EXPECT_EQ(oscuro, noche[0]);
    EXPECT_EQ(oscuro, noche.back());
    // The drawables are drawn over it as by day.
    const size_t solape = size_t(kSolapeY) * kAnchoEscena + kSolapeX;
    // An equal pixel where drawables cover the background proves the order: darkening applied
    // after them would have changed it too.
    EXPECT_EQ(dia[solape], noche[solape]);
}

TEST_F(RenderNoche, LasImagenesDeLaCamaraEstanEnSuPuntoDelSuelo) {
    CImagenMemoria imagen;
    ASSERT_EQ(0, imagen.Create(4, 4, 16));
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            reinterpret_cast<uint16_t*>(imagen.GetPixelsFila(y))[x] = 0xF81F;
    CTablaImagenesCamara tabla;
    // List 0 belongs to the camera being drawn; the position is a ground point in world units, not
    // pixels.
    tabla.listas[0].push_back({-70.0f, -40.0f, &imagen});
    tabla.listas[1].push_back({0.0f, 0.0f, &imagen}); // another camera's: not drawn
    m_escena.escenario.SetImagenesCamara(&tabla);
    const std::vector<uint16_t> con = Dibuja();
    const float mundo[3] = {-70.0f, -40.0f, 0.0f};
    float p[2], s[2];
    // The expected place follows the renderer's own path: world point to image by the projection,
    // image to screen by the framing, then rounded down to a pixel.
    m_escena.renderer->GetProyeccion()->TransformPunto2D(p, mundo);
    m_escena.renderer->GetEncuadre()->ImagenAPantalla(s, p);
    const int32_t x = int32_t(std::floor(s[0])), y = int32_t(std::floor(s[1]));
    // The whole 4 x 4 picture must fit on the screen, or the count of 16 below would fail through
    // clipping.
    ASSERT_TRUE(x >= 0 && x + 4 <= kAnchoEscena && y >= 0 && y + 4 <= kAltoEscena);
    size_t magenta = 0;
    for (uint16_t v : con)
        magenta += v == 0xF81F;
    // 4 x 4 = 16 magenta pixels means one picture drawn once, so the one in list 1 added nothing.
    EXPECT_EQ(16u, magenta);
    // One pixel in from the corner still falls inside the picture if its placing is rounded a
    // pixel either way.
    EXPECT_EQ(0xF81F, con[size_t(y + 1) * kAnchoEscena + size_t(x + 1)]);
    // A camera whose record shows no pictures, and no table, draw none.
    const size_t dentro = size_t(y + 1) * kAnchoEscena + size_t(x + 1);
    // The scenario keeps a pointer to the table, so this change reaches the next frame without
    // setting it again.
    tabla.sinImagenes = 1;
    EXPECT_EQ(kColorFondoEscena, Dibuja()[dentro]);
    tabla.sinImagenes = 0;
    m_escena.escenario.SetImagenesCamara(nullptr);
    EXPECT_EQ(kColorFondoEscena, Dibuja()[dentro]);
}

// A tile view that keeps the lighting it is given and draws the fill colour.
class MosaicoLuz : public IVistaMosaico {
public:
    void Prepara(int32_t, int32_t, int32_t, int32_t, float, const float*, bool) override {}
    void Draw(CSuperficieDibujo* s, int32_t x, int32_t y, bool, int32_t* ancho, int32_t* alto) override {
        s->FillRect({x, y, kAnchoEscena, kAltoEscena}, kColorFondoEscena, 1);
        *ancho = kAnchoEscena;
        *alto = kAltoEscena;
    }
    // Half scale, so that the ratio handed over with the lighting differs from 1 and can be
    // checked.
    float GetEscalaImagen() const override { return 0.5f; }
    void SetIluminacion(const CIluminacionMosaico& i) override {
        luz = i;
        ++veces;
    }
    // The mark is never cleared here, so the test has to check the unlit frame before the lit one.
    void SetIluminado() override { iluminado = true; }
    CIluminacionMosaico luz;
    int veces = 0;
    bool iluminado = false;
};

// Depth that varies only with world y, so the value received tells which ground point was asked
// about.
class ProfundidadY : public IProfundidadEscena {
public:
    float GetProfundidad(const float* p, int32_t) const override { return 1000.0f + p[1]; }
};

TEST_F(RenderNoche, LaLuzDelEscenarioIluminaLaVistaDeTeselas) {
    MosaicoLuz mosaico;
    ProfundidadY profundidad;
    SetProfundidadEscena(&profundidad);
    m_escena.renderer->SetMosaico(&mosaico);
    CAmbienteVista ambiente;
    ASSERT_EQ(0, ambiente.Init(m_escena.renderer, CDatosAmbiente()));
    m_escena.renderer->SetAmbiente(&ambiente);
    // Level 0 and no colour in the description: the warm colour, not lit.
    Dibuja();
    // One frame hands the lighting over exactly once.
    ASSERT_EQ(1, mosaico.veces);
    EXPECT_EQ(126, mosaico.luz.color[0]);
    EXPECT_EQ(66, mosaico.luz.color[2]);
    EXPECT_FALSE(mosaico.iluminado);
    EXPECT_EQ(2.0f, mosaico.luz.razon); // the camera's scale 1 over the view's 0.5
    EXPECT_EQ(float(kAltoEscena), mosaico.luz.altoVista);
    // The depth of the ground under the screen's corner.
    const float esquina[2] = {0.0f, 0.0f};
    float imagen[2], mundo[3];
    m_escena.renderer->GetEncuadre()->PantallaAImagen(imagen, esquina);
    // Undoes the projection at height 0 to find the ground point under the corner; its y plus 1000
    // is the depth expected from ProfundidadY.
    m_escena.renderer->GetProyeccion()->DesTransforma(mundo, imagen, 0.0f);
    EXPECT_FLOAT_EQ(1000.0f + mundo[1], mosaico.luz.profundidad);
    // A lit scenario: white, and the view is marked lit.
    m_escena.escenario.SetNivelLuz(0.5f);
    Dibuja();
    EXPECT_EQ(255, mosaico.luz.color[1]);
    EXPECT_EQ(0.5f, mosaico.luz.nivel);
    EXPECT_TRUE(mosaico.iluminado);
    // The renderer and the global depth source hold pointers to locals of this test, so they are
    // detached before those go out of scope.
    m_escena.renderer->SetAmbiente(nullptr);
    m_escena.renderer->SetMosaico(nullptr);
    SetProfundidadEscena(nullptr);
}

class RenderNocheDispositivo : public Dibujo2DPrueba {};

TEST_F(RenderNocheDispositivo, OscurecimientoYSombrasPorElDispositivo) {
    Empieza(0xFF808080u);
    CBufferMemoria16 buffer;
    ASSERT_EQ(0, buffer.Create(kLado, kLado));
    CSuperficieDibujo s;
    s.SetBuffer(&buffer);
    GetOscurecimiento()->Draw(&s);
    // The darkening is a single draw: a strip of two triangles, which makes one quad, under state
    // block 34.
    ASSERT_EQ(1u, Dev()->GetRegistro().size());
    const d3d::CRegistroDibujo& r = Dev()->GetRegistro()[0];
    EXPECT_EQ(d3d::D3DPT_TRIANGLESTRIP, r.tipo);
    EXPECT_EQ(2u, r.numPrimitivas);
    EXPECT_EQ(34, CDispositivoD3D::GetEstadoActual());
    // The shadow list of the renderer's scenario goes out with block 37; other scenarios' items stay.
    CEscenaSintetica escena;
    ASSERT_EQ(0, escena.Crea());
    CListasRender* listas = GetListasRenderVista();
    ASSERT_NE(nullptr, listas);
    const float tri[3][3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    // Two equal triangles that differ only in their scenario index, this scenario's and the next
    // one, so the flush can tell them apart by nothing else.
    listas->AddPoligono(tri, 3, 0x80000000u, uint32_t(escena.escenario.GetIndice()));
    listas->AddPoligono(tri, 3, 0x80000000u, uint32_t(escena.escenario.GetIndice()) + 1);
    // Drops the darkening's record, so the count after the flush is of shadows alone.
    Dev()->VaciaRegistro();
    VaciaSombras(*escena.renderer);
    ASSERT_EQ(1u, Dev()->GetRegistro().size());
    EXPECT_EQ(1u, Dev()->GetRegistro()[0].numPrimitivas);
    EXPECT_EQ(37, CDispositivoD3D::GetEstadoActual());
    // The other scenario's triangle is still queued after the flush; emptying the list keeps it
    // out of later drawing.
    listas->Vacia();
    Termina();
}

} // namespace
