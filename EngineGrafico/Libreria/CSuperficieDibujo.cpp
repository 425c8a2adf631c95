// Clip-rectangle set-up and clipping of drawing surfaces; colour packing helpers.
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

#include "EngineGrafico/Libreria/CBufferPixels.h"

namespace {

// One axis of SetBufferRect: the span is cut to 0..limite.
void CortaEje(int32_t pos, int32_t largo, int32_t limite, int32_t& clipPos, int32_t& clipLargo) {
    if (pos < 0) {
        clipPos = 0;
        clipLargo = largo + pos;
    } else {
        clipPos = pos;
        clipLargo = largo;
    }
    if (clipPos + clipLargo > limite) clipLargo = limite - clipPos;
    if (clipLargo < 0) clipLargo = 0;
}

// One axis of SetSubSuperficie and ClipRect: the span, local to the parent, is cut to the parent's span.
void CortaEjeSub(int32_t padrePos, int32_t padreLargo, int32_t pos, int32_t largo, int32_t& clipPos,
                 int32_t& clipLargo) {
    int32_t p = padrePos + pos;
    if (p >= padrePos) {
        clipPos = p;
        clipLargo = largo;
    } else {
        clipPos = padrePos;
        clipLargo = largo - (padrePos - p);
    }
    if (clipPos + clipLargo > padrePos + padreLargo) clipLargo = padrePos + padreLargo - clipPos;
    if (clipLargo < 0) clipLargo = 0;
}

} // namespace

int CSuperficieDibujo::SetBuffer(CBufferPixels* buffer) {
    m_buffer = buffer;
    m_clip = CRectangulo{0, 0, buffer ? buffer->GetAncho() : 0, buffer ? buffer->GetAlto() : 0};
    return 0;
}

int CSuperficieDibujo::SetBufferRect(CBufferPixels* buffer, const CRectangulo& rect) {
    m_buffer = buffer;
    int32_t ancho = buffer ? buffer->GetAncho() : 0;
    int32_t alto = buffer ? buffer->GetAlto() : 0;
    CortaEje(rect.x, rect.ancho, ancho, m_clip.x, m_clip.ancho);
    CortaEje(rect.y, rect.alto, alto, m_clip.y, m_clip.alto);
    return 0;
}

int CSuperficieDibujo::SetSubSuperficie(const CSuperficieDibujo& padre, const CRectangulo& rect) {
    CRectangulo p = padre.m_clip;
    m_buffer = padre.m_buffer;
    CortaEjeSub(p.x, p.ancho, rect.x, rect.ancho, m_clip.x, m_clip.ancho);
    CortaEjeSub(p.y, p.alto, rect.y, rect.alto, m_clip.y, m_clip.alto);
    return 0;
}

bool CSuperficieDibujo::ClipRect(CRectangulo& dst, int32_t offset[2], const CRectangulo& rect) const {
    // Each axis is cut like a sub-surface's; offset is how much of the rectangle was cut off its start.
    CortaEjeSub(m_clip.x, m_clip.ancho, rect.x, rect.ancho, dst.x, dst.ancho);
    offset[0] = rect.x < 0 ? -rect.x : 0;
    if (dst.ancho <= 0) return false;
    CortaEjeSub(m_clip.y, m_clip.alto, rect.y, rect.alto, dst.y, dst.alto);
    offset[1] = rect.y < 0 ? -rect.y : 0;
    return dst.alto > 0;
}

uint8_t CSuperficieDibujo::GetCodigoRecorte(int32_t x, int32_t y) const {
    uint8_t codigo = 0;
    if (x < 0)
        codigo |= 1;
    else if (x >= m_clip.ancho)
        codigo |= 2;
    if (y < 0)
        codigo |= 4;
    else if (y >= m_clip.alto)
        codigo |= 8;
    return codigo;
}

uint32_t GetColorARGB(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (a & 0xff) << 24 | (r & 0xff) << 16 | (g & 0xff) << 8 | (b & 0xff);
}

uint32_t GetColorABGR(uint32_t rgb, uint32_t a) {
    return (a & 0xff) << 24 | (rgb & 0xff) << 16 | (rgb & 0xff00) | ((rgb >> 16) & 0xff);
}

float GetModuloCuadrado(const float v[3]) {
    double x = v[0], y = v[1], z = v[2];
    return float(x * x + y * y + z * z);
}

float GetSolucionCramer(float a, float b, float c, float d, float e, float f) {
    float det = c * b - d * a;
    // Parallel or degenerate lines: no single solution, and the callers take 0 as "no move".
    if (det == 0.0f) return 0.0f;
    return (c * f - d * e) / det;
}
