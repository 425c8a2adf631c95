// Background fog levels: depth fog of the tiles, the screen-row gradient with its drift, model fog and
// the fog band.
#include "EngineGrafico/Fondo/CNieblaFondo.h"

#include <algorithm>
#include <cmath>

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"

namespace {

// Turns depth samples, screen rows and a mission tick into fog levels from 0 to 255, and draws a
// fading colour band. Init fixes two linear ramps in the record, one over depth and one over
// screen rows, and the const methods evaluate them. Depth levels reach the tiles as alpha, through
// a byte table copied into a locked texture. Colour and tick are shared by the whole file: Init
// copies the colour, so it must be set first, while the band and the animated level read the
// shared values at each call.
uint8_t s_colorNiebla[3] = {217, 218, 238};
bool s_misionActiva = false;
uint32_t s_tickMision = 0;

// The negated test sends NaN to 0 along with zero and negatives, and the upper bound is checked
// before the cast, so the conversion stays in range. Fractions are dropped: 254.9 gives 254.
int32_t Nivel(float v) {
    if (!(v > 0.0f)) return 0;
    return v >= 255.0f ? 255 : int32_t(v);
}

} // namespace

void SetColorNiebla(uint8_t rojo, uint8_t verde, uint8_t azul) {
    s_colorNiebla[0] = rojo;
    s_colorNiebla[1] = verde;
    s_colorNiebla[2] = azul;
}

void GetColorNiebla(uint8_t rgb[3]) {
    for (int i = 0; i < 3; ++i)
        rgb[i] = s_colorNiebla[i];
}

void SetTickNiebla(bool activa, uint32_t tick) {
    s_misionActiva = activa;
    s_tickMision = tick;
}

void CNieblaFondo::Init(float modo, float referencia, float paso, float altoVista, float offsetPlano,
                        float escalaPlano) {
    m_rojo = s_colorNiebla[0];
    m_verde = s_colorNiebla[1];
    m_azul = s_colorNiebla[2];
    m_referencia = referencia;
    m_paso = paso;
    // The factor is 1/256, so an escalaPlano of 128 gives 0.5 levels per depth unit.
    m_escala = escalaPlano * 0.00390625f;
    m_offset = offsetPlano * 100.0f;
    if (modo >= 3.0f) {
        m_base = 150.0f;
        m_pendiente = 0.0f;
    } else {
        // With a view 720 high the slope is about -0.43: row 0 gives 273.7, cut to 255, row 360
        // gives 118, and the level reaches 0 near row 637.
        m_base = 273.7f;
        m_pendiente = -309.5f / (altoVista != 0.0f ? altoVista : 1.0f);
    }
}

// With altura 1000, m_referencia 600, m_paso 2, fila 10, no offset and a scale of 0.5, the level
// is (1000 - 620) * 0.5 = 190.
int32_t CNieblaFondo::GetNivelProfundidad(uint32_t altura, int32_t fila) const {
    return Nivel((float(altura) - (m_referencia + float(fila) * m_paso) + m_offset) * m_escala);
}

void CNieblaFondo::FillTablaNiebla(const uint16_t* alturas, int32_t primeraFila, uint8_t* salida) const {
    for (int32_t y = 0; y < 64; ++y) {
        const uint16_t* fila = alturas + y * 64;
        uint8_t* d = salida + y * 64;
        uint32_t previa = fila[0];
        uint8_t valor = uint8_t(255 - GetNivelProfundidad(previa, primeraFila + y));
        for (int32_t x = 0; x < 64; ++x) {
            // The row number is constant along x, so the level changes only with the depth and
            // runs of equal samples reuse it.
            if (fila[x] != previa) {
                previa = fila[x];
                valor = uint8_t(255 - GetNivelProfundidad(previa, primeraFila + y));
            }
            d[x] = valor;
        }
    }
}

void CNieblaFondo::FillTexturaNiebla(const uint16_t* alturas, int32_t slotTextura,
                                     int32_t primeraFila) const {
    if (!alturas || slotTextura < 0 || !g_pDispositivoD3D || !g_pDispositivoD3D->GetGestorTexturas()) return;
    CTexturaD3D* t = g_pDispositivoD3D->GetGestorTexturas()->GetTextura(slotTextura);
    if (!t) return;
    const uint32_t formato = t->m_formato;
    if (formato != d3d::D3DFMT_A8R8G8B8 && formato != d3d::D3DFMT_A8 && formato != d3d::D3DFMT_P8 &&
        formato != d3d::D3DFMT_A8L8)
        return;
    uint8_t tabla[64 * 64];
    FillTablaNiebla(alturas, primeraFila, tabla);
    int32_t pitch = 0;
    uint8_t* p = t->Lock(nullptr, &pitch);
    if (!p) return;
    // 64 rows of 64 consecutive texels, whatever the pitch.
    for (uint32_t i = 0; i < 64 * 64; ++i) {
        const uint8_t a = tabla[i];
        switch (formato) {
        case d3d::D3DFMT_A8R8G8B8: {
            const uint32_t v = uint32_t(a) << 24;
            p[4 * i] = uint8_t(v);
            p[4 * i + 1] = uint8_t(v >> 8);
            p[4 * i + 2] = uint8_t(v >> 16);
            p[4 * i + 3] = uint8_t(v >> 24);
            break;
        }
        case d3d::D3DFMT_A8L8:
            p[2 * i] = 0;
            p[2 * i + 1] = a;
            break;
        // A8 and P8 both take one byte per texel; in P8 the level lands as a palette index.
        default:
            p[i] = a;
        }
    }
    t->Unlock();
}

int32_t CNieblaFondo::GetNivelAnimado(float x, float y, int32_t scrollX, int32_t scrollY, float zoom) const {
    float g = y * m_pendiente + m_base;
    if (s_misionActiva) {
        // A zero, infinite or NaN zoom counts as 1, which keeps the divisions below meaningful.
        if (!(zoom != 0.0f) || !std::isfinite(zoom)) zoom = 1.0f;
        // Undoing the zoom and adding the scroll ties the waves to the picture, and each tick
        // moves them by one unit on both axes. Their sum shifts the level by less than 20 either
        // way.
        const float u = float(scrollX) + std::nearbyint(x / zoom) + float(s_tickMision);
        const float w = float(scrollY) + std::nearbyint(y / zoom) + float(s_tickMision);
        g += 0.25f * (31.07f * std::sin(0.08f * u) + 12.2f * std::cos(-0.08f * u) -
                      43.96f * std::sin(-0.06f * w) + 0.69f * std::cos(0.94f * w));
    }
    return Nivel(g);
}

int32_t CNieblaFondo::GetNivelFila(float fila) const {
    return Nivel(fila * m_pendiente + m_base);
}

int32_t CNieblaFondo::GetNivelPunto(float fila, uint32_t altura, int32_t filaImagen) const {
    // Already clamped and whole before the subtraction: a gradient of 200.5 less a depth level of
    // 80 gives 120.
    const float fondo = float(GetNivelProfundidad(altura, filaImagen));
    return Nivel(fila * m_pendiente + m_base - fondo);
}

int32_t GetIntensidadSombra(const CNieblaFondo* niebla, float profundidad, float altura, float filaPantalla,
                            float pendientePlano) {
    if (!niebla) return 0;
    const float g = filaPantalla * niebla->m_pendiente + niebla->m_base;
    // Unlike in GetNivelPunto, the depth term is not clamped first, so a negative one raises the
    // result.
    const float v = (profundidad - (pendientePlano * altura + niebla->m_referencia) + niebla->m_offset) *
                    niebla->m_escala;
    return Nivel(g - v);
}

void DrawDegradadoNiebla(const CRectangulo& rect, float alfa, float fraccion) {
    if (!g_pDispositivoD3D || !g_pDispositivoD3D->IsCreado()) return;
    CDispositivoD3D& d = *g_pDispositivoD3D;
    const uint32_t a = uint32_t(std::clamp(int32_t(alfa * 255.0f), 0, 255));
    const uint32_t rgb =
        uint32_t(s_colorNiebla[0]) << 16 | uint32_t(s_colorNiebla[1]) << 8 | s_colorNiebla[2];
    const float x0 = float(rect.x), x1 = float(rect.x + rect.ancho), y0 = float(rect.y);
    const float y1 = float(rect.y) + float(rect.alto) * fraccion;
    auto* v = static_cast<CVerticeColor*>(d.LockVertices(VERT_RHW_COLOR, 4));
    if (!v) return;
    v[0] = {x0, y0, 1.0f, 1.0f, a << 24 | rgb};
    v[1] = {x1, y0, 1.0f, 1.0f, a << 24 | rgb};
    // The lower corners keep the colour with zero alpha, so interpolation fades opacity alone.
    v[2] = {x0, y1, 1.0f, 1.0f, rgb};
    v[3] = {x1, y1, 1.0f, 1.0f, rgb};
    d.UnlockVertices(VERT_RHW_COLOR);
    d.SetFiltroTexturas(true, true);
    d.ApplyEstado(34);
    d.DrawPrimitiva(VERT_RHW_COLOR, d3d::D3DPT_TRIANGLESTRIP, 2);
}
