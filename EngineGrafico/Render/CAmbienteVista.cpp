// A view's 3D background passes, weather, haze band and light colour.
#include "EngineGrafico/Render/CAmbienteVista.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "EngineGrafico/Clima/CEfectoLluvia.h"
#include "EngineGrafico/Clima/CEfectoNieve.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Fondo/CNieblaFondo.h"
#include "EngineGrafico/Fondo3D/CFondo3D.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "EngineGrafico/Render/CEncuadre.h"
#include "EngineGrafico/Render/LuzMosaico.h"

// Draws a view's surroundings: three 3D background passes, then haze, rain and snow in the weather
// pass, on the device or in a software buffer. Init binds the renderer and creates the weather its
// scenario asks for, and the step and draw methods do nothing for weather that was not created.
// The opaque background pass computes the train rattle that the translucent and water passes
// reuse, so it has to run first. The light colour is shared by all views: SetLuzMosaico writes it
// and the haze reads it, so a view must set it before its weather pass.
uint8_t CAmbienteVista::s_colorLuz[3] = {255, 255, 255};

namespace {

// Positions in the array GetFuerzas returns; the light level sits between the two weather
// strengths.
constexpr int32_t kFuerzaNieve = 0, kNivelLuz = 1, kFuerzaLluvia = 2;

bool HayDispositivo() {
    return CSuperficieDibujo::IsAceleracion2D() && g_pDispositivoD3D && g_pDispositivoD3D->IsCreado();
}

} // namespace

// The renderer's camera transform followed by its framing, as the one view matrix the 3D background's
// passes take: screen x and y to the clip range, the camera's depth to 0..1 around the middle.
class CVistaParalelaFondo : public CProyeccionCamara {
public:
    // The clip range per depth unit of the camera: depths within +-2048 world units of the camera's
    // zero fit, 16 steps of the 16-bit depth buffer a unit.
    static constexpr float kEscalaProfundidad = 1.0f / 4096.0f;

    void Build(const CProyeccion& camara, const CEncuadre& encuadre, int32_t ancho, int32_t alto) {
        // Both maps are affine: their images of the origin and of the three axes give the whole matrix.
        float base[3], ejes[3][3];
        Imagen(camara, encuadre, kCero, base);
        // Subtracting the origin's image removes the translation from each axis image and leaves
        // the linear part; the translation goes into the last row alone.
        for (int i = 0; i < 3; ++i) {
            const float p[3] = {i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f};
            Imagen(camara, encuadre, p, ejes[i]);
            for (int k = 0; k < 3; ++k)
                ejes[i][k] -= base[k];
        }
        // With a width of 800, screen x 0 maps to -1 and 800 to 1. The negative y factor turns
        // downward rows into upward clip space, and a depth of -2048 maps to 0, 2048 to 1.
        const float escala[3] = {2.0f / float(ancho), -2.0f / float(alto), kEscalaProfundidad};
        const float desvio[3] = {-1.0f, 1.0f, 0.5f};
        // The passes give their points as (x, -z, y): rows 0, 1 and 2 take the world's x, -z and y axes.
        for (int k = 0; k < 3; ++k) {
            m_matriz[0 * 4 + k] = escala[k] * ejes[0][k];
            // The sign cancels the one in the points: a world z of 5 arrives as -5, and the
            // negated row turns it back into 5 steps along the z axis image.
            m_matriz[1 * 4 + k] = -escala[k] * ejes[2][k];
            m_matriz[2 * 4 + k] = escala[k] * ejes[1][k];
            m_matriz[3 * 4 + k] = escala[k] * base[k] + desvio[k];
        }
        // The last column is 0, 0, 0, 1, so w stays 1 and no perspective division takes place.
        m_matriz[3] = m_matriz[7] = m_matriz[11] = 0.0f;
        m_matriz[15] = 1.0f;
    }
    const float* GetMatrizVista() const override { return m_matriz; }

private:
    static constexpr float kCero[3] = {0.0f, 0.0f, 0.0f};
    // Screen x, y and the camera's depth of a world point.
    static void Imagen(const CProyeccion& camara, const CEncuadre& encuadre, const float* p, float* salida) {
        float t[3];
        camara.TransformPunto(t, p);
        encuadre.ImagenAPantalla(salida, t);
        // Depth comes straight from the camera transform, so the framing affects only the screen
        // position.
        salida[2] = t[2];
    }

    float m_matriz[16] = {};
};

void GetColorLuz(const uint8_t d[3], float nivel, uint8_t s[3]) {
    // One channel above zero is enough to take the description's colour, so pure black cannot be
    // asked for: it means the default.
    if (d[0] || d[1] || d[2]) {
        std::copy(d, d + 3, s);
        return;
    }
    const uint8_t blanca[3] = {255, 255, 255}, calida[3] = {126, 89, 66};
    std::copy_n(nivel > 0.0f ? blanca : calida, 3, s);
}

uint8_t GetAlfaNiebla(float nivel) {
    // The negated test also sends NaN to 0. A level of -0.5 gives 127.5, which rounds to 128.
    if (!(nivel < 0.0f)) return 0;
    // A level below -1 would ask for more than opaque; the clamp keeps the alpha byte from wrapping.
    return uint8_t(std::clamp(std::lround(double(-nivel) * 255.0), 0L, 255L));
}

bool DrawBandaDispositivo(float x0, float y0, float x1, float y1, uint32_t arriba, uint32_t abajo) {
    CDispositivoD3D& d = *g_pDispositivoD3D;
    auto* v = static_cast<CVerticeColor*>(d.LockVertices(VERT_RHW_COLOR, 4));
    if (!v) return false;
    // Strip order: top left, top right, bottom left, bottom right. Both corners of a side share a
    // colour, so the fade runs only vertically.
    v[0] = {x0, y0, 1.0f, 1.0f, arriba};
    v[1] = {x1, y0, 1.0f, 1.0f, arriba};
    v[2] = {x0, y1, 1.0f, 1.0f, abajo};
    v[3] = {x1, y1, 1.0f, 1.0f, abajo};
    d.UnlockVertices(VERT_RHW_COLOR);
    d.ApplyEstado(34);
    d.DrawPrimitiva(VERT_RHW_COLOR, d3d::D3DPT_TRIANGLESTRIP, 2);
    return true;
}

float GetValorTraqueteo(uint32_t fase) {
    // The full 32-bit range is one turn, so a wrapping phase stays continuous: 2^30 gives -0.66,
    // and 0 and 2^31 give 0.
    const double s = std::sin(double(fase) * (2.0 * 3.14159265358979323846 / 4294967296.0));
    return -float(std::fabs(s * s * s * 0.66));
}

void DrawNieblaVista(CSuperficieDibujo* s, uint8_t alfa, float fraccion, const uint8_t color[3]) {
    if (!s || alfa == 0 || !(fraccion > 0.0f)) return;
    const CRectangulo& r = s->GetClip();
    if (r.ancho <= 0 || r.alto <= 0) return;
    // Capping the fraction at 1 keeps the band inside the clip rectangle: 600 rows at 0.69 give a
    // band of 414.
    const float alto = float(r.alto) * std::min(fraccion, 1.0f);
    if (HayDispositivo()) {
        // The bottom corners use this same colour with alpha 0, so only the opacity changes down
        // the band and the hue does not drift.
        const uint32_t rgb = uint32_t(color[0]) << 16 | uint32_t(color[1]) << 8 | color[2];
        const float y0 = float(r.y);
        DrawBandaDispositivo(float(r.x), y0, float(r.x + r.ancho), y0 + alto, uint32_t(alfa) << 24 | rgb,
                             rgb);
        return;
    }
    // Software: the same vertical fade, over the software buffer and the device's picture under it.
    const uint32_t rgb = uint32_t(color[0]) << 16 | uint32_t(color[1]) << 8 | color[2];
    DrawBandaSoftware(s, alto, uint32_t(alfa) << 24 | rgb, rgb);
}

void MezclaBandaSoftware(CSuperficieDibujo* s, int32_t filas, uint16_t color,
                         const std::function<uint32_t(int32_t)>& peso) {
    const CRectangulo& r = s->GetClip();
    CBufferPixels* buffer = s->GetBuffer();
    CDescriptorBuffer* desc = nullptr;
    if (!buffer || buffer->Lock(&desc) != 0 || !desc) return;
    if (desc->bytesPixel == 2) {
        const int32_t x0 = std::max(r.x, 0), x1 = std::min(r.x + r.ancho, desc->ancho);
        for (int32_t y = 0; y < std::min(filas, r.alto); ++y) {
            const int32_t fila = r.y + y;
            // Rows outside the buffer get weight 0 without calling peso, and the row pointer is
            // formed only for rows that pass this test.
            const uint32_t w = fila >= 0 && fila < desc->alto ? peso(y) : 0;
            if (!w) continue;
            auto* p = reinterpret_cast<uint16_t*>(desc->bits + size_t(fila) * desc->pitch);
            for (int32_t x = x0; x < x1; ++x)
                if (p[x] != kPixelNadaDibujado) p[x] = GetMezclaPeso16(p[x], color, w);
        }
    }
    buffer->Unlock(&desc);
}

void DrawBandaSoftware(CSuperficieDibujo* s, float alto, uint32_t arriba, uint32_t abajo) {
    const CRectangulo& r = s->GetClip();
    if (r.ancho <= 0 || r.alto <= 0 || !(alto > 0.0f)) return;
    // Each row sampled at its centre, as the device shades the strip.
    const float a0 = float(arriba >> 24), a1 = float(abajo >> 24);
    // A partly covered last row is included: a height of 2.5 gives 3 rows, and the third, sampled
    // at 2.5, has exactly the bottom alpha.
    const int32_t filas = std::min(r.alto, int32_t(std::ceil(alto)));
    MezclaBandaSoftware(s, filas, RGB565De(arriba >> 16 & 0xFF, arriba >> 8 & 0xFF, arriba & 0xFF),
                        [&](int32_t y) {
                            // Alpha is interpolated at the row centre, then scaled to 0..32. For a
                            // fade from 255 to 0 over 100 rows, row 50 has about 126 and weight
                            // 16. The blend colour comes from `arriba`; `abajo` gives only its
                            // alpha here.
                            const float a = a0 + (a1 - a0) * ((float(y) + 0.5f) / alto);
                            return uint32_t(std::clamp(std::lround(a * 32.0f / 255.0f), 0L, 32L));
                        });
    if (!g_pDispositivoD3D || !g_pDispositivoD3D->IsCreado()) return;
    // Target and viewport are set before the strip is drawn and are not put back, so later device
    // drawing has to set its own.
    g_pDispositivoD3D->SetRenderTarget(-1);
    g_pDispositivoD3D->SetViewport(CRectD3D{r.x, r.y, r.ancho, r.alto}, 0.0f, 1.0f);
    DrawBandaDispositivo(float(r.x), float(r.y), float(r.x + r.ancho), float(r.y) + alto, arriba, abajo);
}

// Constructor and destructor are defined here, where the weather and projection classes are
// complete; the unique_ptr members could not delete them from the header's forward declarations.
CAmbienteVista::CAmbienteVista() = default;

CAmbienteVista::~CAmbienteVista() {
    Free();
}

int32_t CAmbienteVista::Init(CElementoGrafico* renderer, const CDatosAmbiente& datos) {
    // Clears the earlier binding first, m_datos included, so `datos` must not be a reference
    // obtained from GetDatos of this same object.
    Free();
    m_renderer = renderer;
    m_datos = datos;
    // On this failure the renderer and the values stay stored, but no weather exists.
    if (!renderer || !renderer->GetEscenario()) return 1;
    const float* f = GetFuerzas();
    if (f[kFuerzaLluvia] > 0.0f) {
        // If the allocation or its Init fails, the rain is simply left off and this method still
        // returns 0; the snow below follows the same rule.
        m_lluvia.reset(new (std::nothrow) CEfectoLluvia());
        if (m_lluvia && m_lluvia->Init(datos.mundo, this, renderer->GetEscenario()->GetIndice(),
                                       f[kFuerzaLluvia] > 1.0f ? 1 : 0) != 0)
            m_lluvia.reset();
    }
    if (f[kFuerzaNieve] > 0.0f) {
        m_nieve.reset(new (std::nothrow) CEfectoNieve());
        if (m_nieve && m_nieve->Init() != 0) m_nieve.reset();
    }
    return 0;
}

// May be called repeatedly. The parallel projection is kept, since Build overwrites its whole
// matrix before each use, and the shared light colour is not reset.
void CAmbienteVista::Free() {
    m_lluvia.reset();
    m_nieve.reset();
    m_renderer = nullptr;
    m_datos = {};
    m_traqueteo = 0.0f;
    m_contadorTraqueteo = m_secuenciaTraqueteo = 0;
}

const float* CAmbienteVista::GetFuerzas() const {
    static const float ninguna[3] = {0.0f, 0.0f, 0.0f};
    // Without a scenario the strengths are zeros, so callers can index the result and find no
    // weather, haze or fog.
    return m_renderer && m_renderer->GetEscenario() ? m_renderer->GetEscenario()->GetFuerzasMeteo() : ninguna;
}

bool CAmbienteVista::HayCamara() const {
    return m_renderer && m_renderer->GetCamara();
}

void CAmbienteVista::StepTiempo(bool primero) {
    if (!HayCamara()) return;
    const float* f = GetFuerzas();
    // The strength is tested at each step, so weather pauses when it falls to 0 and goes on when
    // it rises. Weather that was at 0 during Init does not appear until the next Init.
    if (m_lluvia && f[kFuerzaLluvia] > 0.0f) m_lluvia->Tick(primero);
    if (m_nieve && f[kFuerzaNieve] > 0.0f) m_nieve->Tick();
}

void CAmbienteVista::DrawTiempo(CSuperficieDibujo* s) {
    if (!HayCamara() || !s) return;
    const float* f = GetFuerzas();
    // Haze belongs to levels below 0, while the model tint needs one above 0, so a view never has
    // both. It is drawn before rain and snow, which therefore stay unfaded.
    if (f[kNivelLuz] < 0.0f)
        DrawNieblaVista(s, GetAlfaNiebla(f[kNivelLuz]), m_datos.fraccionNiebla, s_colorLuz);
    const CEncuadre* e = m_renderer->GetEncuadre();
    const float cero[2] = {0.0f, 0.0f};
    const float* posicion = e ? e->GetPosicion() : cero;
    const int32_t camara = m_renderer->GetIndiceCamara();
    if (m_lluvia && f[kFuerzaLluvia] > 0.0f) {
        m_lluvia->SetCamara(posicion);
        m_lluvia->Draw(s, camara, GetEscala());
    }
    if (m_nieve && f[kFuerzaNieve] > 0.0f) {
        m_nieve->SetCamara(posicion);
        m_nieve->Draw(s, camara, GetEscala());
    }
}

void CAmbienteVista::SetLuzMosaico() {
    if (!HayCamara()) return;
    GetColorLuz(m_datos.colorLuz, GetFuerzas()[kNivelLuz], s_colorLuz);
    SetLuzMosaicoVista(*m_renderer, GetFuerzas()[kNivelLuz], s_colorLuz);
}

void CAmbienteVista::RestauraRecursos() {
    if (!m_renderer || !m_renderer->GetEscenario()) return;
    CEscenarioGrafico* e = m_renderer->GetEscenario();
    // A tile view takes precedence: the 3D background reloads only when there is none and the
    // scenario is of the view type.
    if (IVistaMosaico* mosaico = m_renderer->GetMosaico()) {
        mosaico->Restore();
        e->ActualizaAgua();
    } else if (m_datos.fondo3D && e->GetTipo() == CEscenarioGrafico::TIPO_VISTAS) {
        m_datos.fondo3D->Reload();
    }
    if (m_nieve) m_nieve->PrepareTextura();
    if (m_lluvia) m_lluvia->PrepareTextura();
}

const CProyeccion* CAmbienteVista::GetVistaFondo() {
    const CProyeccion* p = m_renderer ? m_renderer->GetProyeccion() : nullptr;
    // The renderer's projection is used when it has a view matrix; next comes the supplied
    // vistaFondo, and last a parallel view built from camera and framing.
    if (p && p->GetMatrizVista()) return p;
    // Also reached when something needed to build the parallel view is missing, so the result can
    // be null. The size tests keep Build from dividing by zero.
    if (m_datos.vistaFondo || !p || !m_renderer->GetEncuadre() || m_renderer->GetAncho() <= 0 ||
        m_renderer->GetAlto() <= 0)
        return m_datos.vistaFondo;
    if (!m_paralela) m_paralela.reset(new (std::nothrow) CVistaParalelaFondo());
    if (!m_paralela) return nullptr;
    // Rebuilt on each call so that it follows the camera. The returned object is the same one each
    // time, so an earlier pointer sees the new matrix.
    m_paralela->Build(*p, *m_renderer->GetEncuadre(), m_renderer->GetAncho(), m_renderer->GetAlto());
    return m_paralela.get();
}

float CAmbienteVista::CalculaTraqueteo(bool avanza) {
    if (!m_datos.tren || !m_renderer || !m_renderer->GetEscenario()) return 0.0f;
    const uint32_t t = CFondo3D::GetTickMundo();
    const int32_t indice = m_renderer->GetEscenario()->GetIndice();
    // The product wraps at 2^32, which makes a cycle of about 28.6 ticks; the factor 7 shifts
    // scenarios against each other. For index 0, ticks 0 to 5 form the first jolt, 6 to 10 the
    // second, and 11 to 28 are still.
    const uint32_t u = (uint32_t(indice) * 7u + t) * 150000000u;
    uint32_t fase = u;
    if (u > 1546188288u) {
        if (avanza) m_contadorTraqueteo = 0;
        fase = 0;
    } else if (u > 773094144u) {
        // The phase restarts near 0 for the second jolt: tick 6 gives 900000000 - 773094143 =
        // 126905857.
        fase = u - 773094143u;
        // The counter lets the sound start only on the first advancing call of the second jolt;
        // the still part of the cycle sets it back to 0.
        if (avanza && m_contadorTraqueteo++ == 0 && m_datos.mundo) {
            const int64_t s = m_secuenciaTraqueteo++, i = indice;
            // For sums that are not negative, an even s + i picks TRQ2, and an odd one picks by
            // the parity of i + t / 8. With index 0, the first sound is TRQ2 and the second, at
            // tick 34, has 34 / 8 = 4 and is TRQ1.
            const char* codigo = (s + i + 1) % 4 != 0 && (i + s) % 4 != 1 ? "TRQ2"
                                 : ((i + int64_t(t / 8)) & 1)             ? "TRQ0"
                                                                          : "TRQ1";
            const float origen[3] = {0.0f, 0.0f, 0.0f};
            m_datos.mundo->PlaySonidoEnPosicion(codigo, origen, indice, 0.5f);
        }
    }
    return GetValorTraqueteo(fase);
}

void CAmbienteVista::DrawFondoOpacos(CSuperficieDibujo* s) {
    // Only the opaque pass moves the rattle on; the later passes of the frame take its value.
    m_traqueteo = CalculaTraqueteo(true);
    // The rattle above is updated even without a 3D background, because GetTraqueteo hands it to
    // others.
    if (m_datos.fondo3D) m_datos.fondo3D->DrawOpacos({s, GetVistaFondo(), m_traqueteo});
}

void CAmbienteVista::DrawFondoTranslucidos(CSuperficieDibujo* s) {
    // The view is fetched anew in each pass, so camera and framing must not change between passes
    // or the layers would not line up.
    if (m_datos.fondo3D) m_datos.fondo3D->DrawTranslucidos({s, GetVistaFondo(), m_traqueteo});
}

void CAmbienteVista::DrawFondoAgua(CSuperficieDibujo* s) {
    if (m_datos.fondo3D) m_datos.fondo3D->DrawAgua({s, GetVistaFondo(), m_traqueteo});
}

bool CAmbienteVista::GetTinteNiebla(float fila, float profundidad, uint32_t* tinte) const {
    const float nivel = GetFuerzas()[kNivelLuz];
    // On false the tint is left unwritten, so callers must test the result before using it.
    if (!m_datos.fondo3D || !m_renderer || !tinte || !(nivel > 0.0f)) return false;
    // The fog of a model image as over a fogged picture: the view's screen-row gradient less the depth's
    // share, in the colour the fog of the view takes.
    CNieblaFondo niebla;
    niebla.Init(nivel, m_datos.referenciaNiebla, 0.0f, float(m_renderer->GetAlto()), m_datos.offsetNiebla,
                m_datos.escalaNiebla);
    const int32_t cantidad = GetIntensidadSombra(&niebla, profundidad, 0.0f, fila, 0.0f);
    uint8_t color[3];
    // The colour is worked out locally instead of read from the shared one, so it does not depend
    // on which view set its light last.
    GetColorLuz(m_datos.colorLuz, nivel, color);
    *tinte = uint32_t(255 - cantidad) << 24 | uint32_t(color[0]) << 16 | uint32_t(color[1]) << 8 | color[2];
    return true;
}

void CAmbienteVista::GetTamanoVista(int32_t* ancho, int32_t* alto) const {
    *ancho = m_renderer ? m_renderer->GetAncho() : 0;
    *alto = m_renderer ? m_renderer->GetAlto() : 0;
}

float CAmbienteVista::GetEscala() const {
    // Without a renderer the scale is a neutral 1.
    return m_renderer ? m_renderer->GetEscala() : 1.0f;
}

void CAmbienteVista::PantallaAMundo(float x, float y, float* mundo) const {
    // The output is zeroed first, so a view without a projection yields the origin.
    mundo[0] = mundo[1] = mundo[2] = 0.0f;
    if (!m_renderer || !m_renderer->GetProyeccion()) return;
    const float pantalla[2] = {x, y};
    float imagen[2] = {x, y};
    // Undoes the framing before the camera transform, the reverse of the order used for drawing.
    // Without a framing, screen coordinates serve as image coordinates.
    if (const CEncuadre* e = m_renderer->GetEncuadre()) e->PantallaAImagen(imagen, pantalla);
    m_renderer->GetProyeccion()->DesTransforma(mundo, imagen, 0.0f);
}
