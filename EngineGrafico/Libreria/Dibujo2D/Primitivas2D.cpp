// Rectangles, lines, outlines and ellipses of the drawing surface: coloured vertices through the device
// with one of three render-state blocks, or RGB565 pixels into the surface's buffer with the blend of
// the mode.
#include <cmath>
#include <cstdlib>

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/Primitivas2D.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"
#include "EngineGrafico/Libreria/Filas/MezclasSimd.h"
#include "EngineGrafico/Libreria/Mezclas16.h"

bool CSuperficieDibujo::s_dispositivo = true;

// c is the drawing colour and p the pixel already there, both RGB565. Only the low four bits of
// the mode count, and values not listed, 0 included, take the subtractive blend. Tramo repeats
// this choice for whole runs, so the two must change together.
uint16_t GetMezclaPrimitiva(uint32_t c, uint32_t p, int32_t modo) {
    switch (modo & 15) {
    case 1:
        return uint16_t(c);
    case 3:
        return GetMediaRapida16(p, c);
    case 5:
        return GetMezclaAditiva16(c, p);
    default:
        // Colour minus pixel: a white colour inverts what lies under it.
        return GetMezclaSustractiva16(c, p);
    }
}

// Returns the render-state block and may rewrite the colour: mode 3 replaces its alpha with 0x80,
// about half, so 0xFF102030 becomes 0x80102030. Mode 6 uses the same block but keeps the caller's
// alpha.
int32_t GetEstadoPrimitiva(int32_t modo, uint32_t& color) {
    switch (modo & 15) {
    case 3:
        color = (color & 0xffffff) | 0x80000000u;
        return 34;
    case 5:
        return 35;
    case 6:
        return 34;
    default:
        return 33;
    }
}

namespace {

// Asked again on every drawing call, so the route can change from one call to the next.
bool PuedeDispositivo() {
    return CSuperficieDibujo::IsAceleracion2D() && g_pDispositivoD3D && g_pDispositivoD3D->IsCreado();
}

// The buffer locked for one call; nothing is drawn when it cannot be.
class CBloqueo {
public:
    // Lock answers 0 on success. The pixel code below writes 16-bit values, so a buffer of any
    // other depth is refused.
    explicit CBloqueo(CBufferPixels* b) : m_buffer(b) {
        if (m_buffer && m_buffer->Lock(&m_desc) == 0 && m_desc && m_desc->bits && m_desc->bytesPixel == 2)
            return;
        // A descriptor handed out for an unusable buffer is given back here. Clearing m_desc then
        // tells the destructor that no lock is held.
        if (m_buffer && m_desc) m_buffer->Unlock(&m_desc);
        m_desc = nullptr;
    }
    ~CBloqueo() {
        if (m_desc) m_buffer->Unlock(&m_desc);
    }
    // Takes buffer coordinates, not clip-relative ones, and checks no range: callers cut first.
    // The pitch is in bytes, so the row is found before the cast to 16-bit pixels.
    uint16_t* Pixel(int32_t x, int32_t y) const {
        return reinterpret_cast<uint16_t*>(m_desc->bits + size_t(y) * size_t(m_desc->pitch)) + x;
    }
    // In pixels, for stepping a uint16_t pointer down one row: 1280 bytes are 640 pixels.
    int32_t Pitch() const { return m_desc->pitch / 2; }
    explicit operator bool() const { return m_desc != nullptr; }

private:
    CBufferPixels* m_buffer;
    CDescriptorBuffer* m_desc = nullptr;
};

void DrawVerticesColor(const float (*puntos)[2], uint32_t n, uint32_t color, int32_t modo,
                       d3d::D3DPRIMITIVETYPE tipo, uint32_t primitivas) {
    // Must run before the vertices are filled, because it may change the alpha they carry.
    int32_t estado = GetEstadoPrimitiva(modo, color);
    auto* v = static_cast<CVerticeColor*>(g_pDispositivoD3D->LockVertices(VERT_RHW_COLOR, n));
    if (!v) return;
    for (uint32_t i = 0; i < n; i++)
        v[i] = {puntos[i][0], puntos[i][1], 1.0f, 1.0f, color};
    g_pDispositivoD3D->UnlockVertices(VERT_RHW_COLOR);
    g_pDispositivoD3D->ApplyEstado(estado);
    g_pDispositivoD3D->DrawPrimitiva(VERT_RHW_COLOR, tipo, primitivas);
}

// A run along one axis cut to 0 .. limite; a negative length runs backwards and leaves its start out.
// False when nothing is left.
bool RecortaTramo(int64_t& inicio, int64_t& n, int32_t limite) {
    // A start of 10 with length -4 becomes 6 with length 4, covering 6 to 9 without 10.
    if (n < 0) {
        inicio += n;
        n = -n;
    }
    // The part before 0 comes off the length: start -3 with length 8 leaves 0 with length 5. A run
    // wholly outside ends with a length below 1 and is refused.
    if (inicio < 0) {
        n += inicio;
        inicio = 0;
    }
    if (inicio + n > limite) n = limite - inicio;
    return n >= 1;
}

void Mezcla(uint16_t* d, uint16_t c, int32_t modo) {
    *d = GetMezclaPrimitiva(c, *d, modo);
}

// d[i] = F(c, d[i]) along a run: the vector form for whole blocks, the per-pixel formula for the tail.
template <uint16_t (*F)(uint32_t, uint32_t), class V>
void TramoMezcla(uint16_t* d, int32_t n, uint16_t c, [[maybe_unused]] V vectorial) {
    // A run of 20 pixels takes two blocks of eight and four single pixels. V must compute exactly
    // what F does, or the tail would show a different colour. Without the vector build the scalar
    // loop does the whole run.
    int32_t i = 0;
#ifdef ZELMAR_MEZCLAS_SIMD
    const __m128i vc = _mm_set1_epi16(int16_t(c));
    for (; i + 8 <= n; i += 8) {
        auto* p = reinterpret_cast<__m128i*>(d + i);
        // Unaligned loads and stores, because a run may start at any pixel.
        _mm_storeu_si128(p, vectorial(vc, _mm_loadu_si128(p)));
    }
#endif
    for (; i < n; i++)
        d[i] = F(c, d[i]);
}

// Swaps the arguments into the (colour, pixel) order and gives the function the type that
// TramoMezcla's template parameter requires.
uint16_t MediaColor(uint32_t c, uint32_t p) {
    return GetMediaRapida16(p, c);
}

// A run of n pixels. The mode is chosen once per run, not per pixel; copies go two at a time once the
// address is aligned.
void Tramo(uint16_t* d, int32_t n, uint16_t c, int32_t modo) {
#ifdef ZELMAR_MEZCLAS_SIMD
    using mezclas_simd::Vec128;
    auto media = [](__m128i a, __m128i b) { return nucleos_mezcla::Media<Vec128>(a, b); };
    auto suma = [](__m128i a, __m128i b) { return nucleos_mezcla::Suma<Vec128>(a, b); };
    auto resta = [](__m128i a, __m128i b) { return nucleos_mezcla::Resta<Vec128>(a, b); };
#else
    // Placeholders that let the calls below compile unchanged; TramoMezcla ignores the argument in
    // this build.
    constexpr int media = 0, suma = 0, resta = 0;
#endif
    switch (modo & 15) {
    case 1:
        break;
    case 3:
        return TramoMezcla<MediaColor>(d, n, c, media);
    case 5:
        return TramoMezcla<GetMezclaAditiva16>(d, n, c, suma);
    default:
        return TramoMezcla<GetMezclaSustractiva16>(d, n, c, resta);
    }
    // Bit 1 of the address is set when the pixel is not on a 4-byte boundary. One single write
    // aligns the 32-bit copies that follow.
    if (n > 0 && (reinterpret_cast<uintptr_t>(d) & 2)) {
        *d++ = c;
        n--;
    }
    uint32_t par = uint32_t(c) | uint32_t(c) << 16;
    auto* d32 = reinterpret_cast<uint32_t*>(d);
    for (int32_t i = 0; i < n / 2; i++)
        d32[i] = par;
    // d and n were adjusted together above, so this is the last pixel of the run. Eight pixels
    // from an unaligned start are written as one, three pairs and one.
    if (n & 1) d[n - 1] = c;
}

} // namespace

// r is relative to the clip rectangle's corner. The colour's format depends on the route: the
// device reads ARGB, the software path takes the low 16 bits as RGB565.
void CSuperficieDibujo::FillRect(const CRectangulo& r, uint32_t color, int32_t modo) {
    if (r.ancho <= 0 || r.alto <= 0) return;
    if (PuedeDispositivo()) {
        float x0 = float(m_clip.x + r.x), y0 = float(m_clip.y + r.y);
        // Summed in 64 bits so that a far edge does not wrap. The edges are exclusive: x = 10 with
        // width 5 ends at 15.
        float x1 = float(int64_t(m_clip.x) + r.x + r.ancho), y1 = float(int64_t(m_clip.y) + r.y + r.alto);
        const float p[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        DrawVerticesColor(p, 4, color, modo, d3d::D3DPT_TRIANGLESTRIP, 2);
        return;
    }
    FillRectSoftware(r, uint16_t(color), modo);
}

void CSuperficieDibujo::FillRectSoftware(const CRectangulo& r, uint16_t color, int32_t modo) {
    CRectangulo d;
    int32_t offset[2];
    // d comes back in buffer coordinates, ready for Pixel. Cutting before locking means an
    // invisible rectangle never locks the buffer.
    if (!ClipRect(d, offset, r)) return;
    CBloqueo b(m_buffer);
    if (!b) return;
    for (int32_t y = 0; y < d.alto; y++)
        Tramo(b.Pixel(d.x, d.y + y), d.ancho, color, modo);
}

// Covers the clip area around r with up to four bands that do not overlap, so a blending mode
// touches each pixel once. For a 100 x 80 area and r = {20, 10, 30, 40}: 100 x 10 above, 100 x 30
// below, 20 x 40 left and 50 x 40 right.
void CSuperficieDibujo::FillFueraRect(const CRectangulo& r, uint32_t color, int32_t modo) {
    CRectangulo d;
    int32_t offset[2];
    const int32_t W = m_clip.ancho, H = m_clip.alto;
    if (!ClipRect(d, offset, r)) {
        FillRect({0, 0, W, H}, color, modo);
        return;
    }
    // Back to clip-relative coordinates, because FillRect adds the corner again.
    const int32_t cx = d.x - m_clip.x, cy = d.y - m_clip.y, cw = d.ancho, ch = d.alto;
    if (cy > 0) FillRect({0, 0, W, cy}, color, modo);
    if (cy + ch < H) FillRect({0, cy + ch, W, H - cy - ch}, color, modo);
    if (cx > 0) FillRect({0, cy, cx, ch}, color, modo);
    if (cx + cw < W) FillRect({cx + cw, cy, W - cx - cw, ch}, color, modo);
}

void CSuperficieDibujo::DrawPixel(int32_t x, int32_t y, uint32_t color, int32_t modo) {
    if (PuedeDispositivo()) {
        DrawLinea(x, y, x, y, color, modo);
        return;
    }
    if (x < 0 || x >= m_clip.ancho || y < 0 || y >= m_clip.alto) return;
    CBloqueo b(m_buffer);
    if (b) Mezcla(b.Pixel(m_clip.x + x, m_clip.y + y), uint16_t(color), modo);
}

void CSuperficieDibujo::DrawLineaH(int32_t x, int32_t y, int32_t largo, uint32_t color, int32_t modo) {
    if (PuedeDispositivo()) {
        DrawLinea(x, y, x + largo, y, color, modo);
        return;
    }
    // The unsigned comparison rejects negative rows as well: -1 becomes 4294967295.
    if (uint32_t(y) >= uint32_t(m_clip.alto)) return;
    int64_t x0 = x, n = largo;
    if (!RecortaTramo(x0, n, m_clip.ancho)) return;
    CBloqueo b(m_buffer);
    if (b) Tramo(b.Pixel(m_clip.x + int32_t(x0), m_clip.y + y), int32_t(n), uint16_t(color), modo);
}

void CSuperficieDibujo::DrawLineaV(int32_t x, int32_t y, int32_t largo, uint32_t color, int32_t modo) {
    if (PuedeDispositivo()) {
        DrawLinea(x, y, x, y + largo, color, modo);
        return;
    }
    if (uint32_t(x) >= uint32_t(m_clip.ancho)) return;
    int64_t y0 = y, n = largo;
    if (!RecortaTramo(y0, n, m_clip.alto)) return;
    CBloqueo b(m_buffer);
    if (!b) return;
    // The pixels of a column are not contiguous, so each is blended singly and the pointer moves
    // by one row's pitch.
    uint16_t* d = b.Pixel(m_clip.x + x, m_clip.y + int32_t(y0));
    for (int64_t i = 0; i < n; i++, d += b.Pitch())
        Mezcla(d, uint16_t(color), modo);
}

void CSuperficieDibujo::DrawLinea(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
                                  int32_t modo) {
    if (PuedeDispositivo()) {
        const float p[2][2] = {{float(m_clip.x + x1), float(m_clip.y + y1)},
                               {float(m_clip.x + x2), float(m_clip.y + y2)}};
        DrawVerticesColor(p, 2, color, modo, d3d::D3DPT_LINELIST, 1);
        return;
    }
    // Positions are carried in 64 bits: far ends must not wrap while they are cut to the surface.
    int64_t ax = x1, ay = y1, bx = x2, by = y2;
    // The slope comes from the uncut ends and is kept for both cuts, so that the cut points stay
    // on the original line.
    const int64_t dx = bx - ax, dy = by - ay;
    // In software the end pixel is not drawn, so a line without length draws nothing.
    if (dx == 0 && dy == 0) return;
    const int64_t W = m_clip.ancho, H = m_clip.alto;
    // One bit per side: 1 left, 2 right, 4 above, 8 below. If both ends share a bit, the whole
    // line lies beyond that side.
    auto codigo = [&](int64_t x, int64_t y) {
        return (x < 0 ? 1 : 0) | (x >= W ? 2 : 0) | (y < 0 ? 4 : 0) | (y >= H ? 8 : 0);
    };
    int ca = codigo(ax, ay), cb = codigo(bx, by);
    if (ca & cb) return;
    if (ca | cb) {
        // Example: from (-10, 5) to (50, 65) the start moves by t = 10 to (0, 15). The code is
        // refreshed because the new y may lie on another side than before, and cortaY reads it.
        auto cortaX = [&](int64_t& x, int64_t& y, int& c) {
            if (!(c & 3) || dx == 0) return;
            int64_t t = (c & 1) ? -x : W - x;
            x += t;
            y += t * dy / dx;
            c = codigo(x, y);
        };
        auto cortaY = [&](int64_t& x, int64_t& y, int c) {
            if (!(c & 12) || dy == 0) return;
            int64_t t = (c & 4) ? -y : H - y;
            y += t;
            x += t * dx / dy;
        };
        cortaX(ax, ay, ca);
        cortaX(bx, by, cb);
        cortaY(ax, ay, ca);
        cortaY(bx, by, cb);
    }
    auto limita = [](int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : v > hi ? hi : v; };
    // The start is drawn and must be a real pixel, so it stops at W - 1 and H - 1. The end is left
    // out by the loops below and may stand at W or H.
    ax = limita(ax, 0, W - 1) + m_clip.x;
    ay = limita(ay, 0, H - 1) + m_clip.y;
    bx = limita(bx, 0, W) + m_clip.x;
    by = limita(by, 0, H) + m_clip.y;
    const int64_t DX = bx - ax, DY = by - ay;
    // The limits can collapse the line to a point. Leaving here also keeps the divisions below
    // from a zero divisor.
    if (DX == 0 && DY == 0) return;
    CBloqueo b(m_buffer);
    if (!b) return;
    // Every pixel of a line takes the colour itself, whatever the mode.
    const uint16_t c = uint16_t(color);
    // Stepping along the longer axis gives one pixel per step and no gaps.
    if (std::llabs(DX) < std::llabs(DY)) {
        const int64_t paso = DY > 0 ? 1 : -1;
        // A 16.16 fixed-point step: DX = 3 over DY = 6 gives 32768, half a pixel per row, so x
        // runs 0, 0, 1, 1, 2, 2 from a start of 0.
        const int64_t incX = (DX * 65536) / std::llabs(DY);
        int64_t x = ax << 16;
        for (int64_t y = ay; y != by; y += paso, x += incX)
            *b.Pixel(int32_t(x >> 16), int32_t(y)) = c;
    } else {
        const int64_t paso = DX > 0 ? 1 : -1;
        const int64_t incY = (DY * 65536) / std::llabs(DX);
        int64_t y = ay << 16;
        for (int64_t x = ax; x != bx; x += paso, y += incY)
            *b.Pixel(int32_t(x), int32_t(y >> 16)) = c;
    }
}

void CSuperficieDibujo::DrawMarco(const CRectangulo& r, uint32_t color, int32_t modo) {
    DrawLineaH(r.x, r.y, r.ancho, color, modo);
    DrawLineaH(r.x, r.y + r.alto - 1, r.ancho, color, modo);
    // The sides leave out the top and bottom rows, so that a blending mode does not hit the
    // corners twice: a height of 6 leaves rows 1 to 4.
    DrawLineaV(r.x, r.y + 1, r.alto - 2, color, modo);
    DrawLineaV(r.x + r.ancho - 1, r.y + 1, r.alto - 2, color, modo);
}

// Nested one-pixel frames going inwards, stopping early when no area is left: a 6 x 6 rectangle
// with cuenta = 5 draws frames of 6, 4 and 2.
void CSuperficieDibujo::DrawMarcoGrueso(const CRectangulo& r, uint32_t color, uint32_t cuenta, int32_t modo) {
    CRectangulo m = r;
    for (uint32_t i = 0; i < cuenta && m.ancho > 0 && m.alto > 0; i++) {
        DrawMarco(m, color, modo);
        m = {m.x + 1, m.y + 1, m.ancho - 2, m.alto - 2};
    }
}

void CSuperficieDibujo::DrawCilindro(int32_t x, int32_t y, int32_t rx, int32_t ry, int32_t alto,
                                     uint32_t colorArriba, uint32_t colorLados, uint32_t colorBase,
                                     int32_t modo) {
    if (alto < 0) {
        y += alto;
        alto = -alto;
    }
    rx = std::abs(rx);
    ry = std::abs(ry);
    // Rejects a shape whose bounding box misses the surface, before any trigonometry. The sums are
    // 64-bit because centre and radius may be large.
    if (int64_t(x) + rx <= 0 || int64_t(x) - rx >= m_clip.ancho || int64_t(y) + ry < 1 ||
        int64_t(y) - ry - alto >= m_clip.alto)
        return;
    const int32_t n = GetSegmentosElipse(rx, ry);
    // Angles are fractions of a full turn of 2^32, and the factor is 2^32 / 360. Ten segments give
    // 36 degrees, or 429496729 after truncation.
    const uint32_t paso = uint32_t(360.0 / n * 11930464.711111112);
    int32_t px = rx, py = 0;
    uint32_t angulo = 0;
    for (int32_t k = 1; k <= n; k++) {
        angulo += paso;
        double rad = double(angulo) * (2.0 * M_PI / 4294967296.0);
        int32_t qx = int32_t(std::cos(rad) * rx), qy = int32_t(std::sin(rad) * ry);
        // One pass draws both outlines from the same points, the upper one shifted up by alto.
        DrawLinea(x + px, y - alto + py, x + qx, y - alto + qy, colorArriba, modo);
        DrawLinea(x + px, y + py, x + qx, y + qy, colorBase, modo);
        // Each chord starts where the previous one ended, which also draws the end pixel that the
        // software line leaves out.
        px = qx;
        py = qy;
    }
    // The sides join the ellipses' outermost points without repeating their rows: y = 100 and alto
    // = 20 give rows 81 to 99.
    DrawLineaV(x - rx, y - alto + 1, alto - 1, colorLados, modo);
    DrawLineaV(x + rx, y - alto + 1, alto - 1, colorLados, modo);
}

void CSuperficieDibujo::DrawElipse(int32_t x, int32_t y, int32_t rx, int32_t ry, int32_t alto, uint32_t color,
                                   int32_t modo) {
    DrawCilindro(x, y, rx, ry, alto, color, color, color, modo);
}

// The count grows with the square root of the larger radius, is at least 10 and is rounded up to
// even: 100 gives 10, 130 gives 11 and then 12, 400 gives 20. An even count puts a point half a
// turn from the start, near the left side line.
int32_t GetSegmentosElipse(int32_t rx, int32_t ry) {
    rx = std::abs(rx);
    ry = std::abs(ry);
    int32_t u = int32_t(std::sqrt(double(rx > ry ? rx : ry)));
    if (u <= 10) u = 10;
    return (u + 1) & ~1;
}
