// Screen quad builders: rejection against the clip rectangle, clipping that moves the texture
// coordinates in proportion, half-pixel offset and the vertex order of the two triangles.
#include "EngineGrafico/Libreria/Dibujo2D/ConstruccionQuads.h"

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"

#include <algorithm>

namespace {

// A quad's edges and up to two texture coordinate pairs along them.
struct CBordes {
    // x1 and y1 lie one past the last pixel (start plus size). Index 0 of the pairs is the first
    // texture; index 1 is filled in for two-texture quads.
    float x0, y0, x1, y1;
    float u0[2], v0[2], u1[2], v1[2];
};

// The test is uneven on purpose of the edges: a quad starting exactly at the clip's right edge is
// rejected, while one ending exactly at its left edge passes and is then cut to zero width.
bool FueraDeClip(const CRectangulo& c, float x0, float y0, float x1, float y1) {
    return x0 >= float(c.x + c.ancho) || y0 >= float(c.y + c.alto) || x1 < float(c.x) || y1 < float(c.y);
}

// Cuts one axis to [lim0, lim1]; the coordinates move by the share of the original span that is cut.
void RecortaEje(float& p0, float& p1, float lim0, float lim1, float* a, float* b, int pares) {
    // Example: a span of -10 to 30 cut to 0 to 20 loses 10 / 40 at each end, so coordinates 0 to 1
    // become 0.25 to 0.75. An empty or reversed span returns untouched, which also avoids dividing
    // by zero.
    float largo = p1 - p0;
    if (largo <= 0) return;
    float cortaIni = p0 < lim0 ? (lim0 - p0) / largo : 0.0f;
    float cortaFin = p1 > lim1 ? (p1 - lim1) / largo : 0.0f;
    for (int i = 0; i < pares; i++) {
        // The span is taken before either end moves, because both shares are measured against the
        // original length.
        float tramo = b[i] - a[i];
        a[i] += cortaIni * tramo;
        b[i] -= cortaFin * tramo;
    }
    p0 = std::max(p0, lim0);
    p1 = std::min(p1, lim1);
}

// Cutting each axis alone is valid because the quad is upright: u changes only with x, and v only
// with y. With pares = 0 just the positions are cut.
void Recorta(const CRectangulo& c, CBordes& q, int pares) {
    RecortaEje(q.x0, q.x1, float(c.x), float(c.x + c.ancho), q.u0, q.u1, pares);
    RecortaEje(q.y0, q.y1, float(c.y), float(c.y + c.alto), q.v0, q.v1, pares);
}

// Corner k of the list order: top-left, bottom-left, top-right, bottom-right, bottom-left, top-right.
constexpr bool kDerecha[6] = {false, false, true, true, false, true};
// The three tables must stay in step: kEsquina[k] equals kDerecha[k] + 2 * kAbajo[k]. The two
// triangles share the bottom-left to top-right diagonal and wind in opposite senses, so showing
// both needs culling off.
constexpr bool kAbajo[6] = {false, true, false, true, true, false};
// Index of that corner in top-left, top-right, bottom-left, bottom-right.
constexpr int kEsquina[6] = {0, 2, 1, 3, 2, 1};

// The half pixel lines texels up with pixels, since Direct3D 9 places pixel centres at whole
// coordinates. An rhw of 1 marks points already in screen space, without perspective.
template <class V> void EscribePosiciones(const CBordes& q, float z, V salida[6]) {
    for (int k = 0; k < 6; k++) {
        salida[k].x = (kDerecha[k] ? q.x1 : q.x0) - 0.5f;
        salida[k].y = (kAbajo[k] ? q.y1 : q.y0) - 0.5f;
        salida[k].z = z;
        salida[k].rhw = 1.0f;
    }
}

CBordes BordesSprite(const CPlazaTextura& p, float x, float y, float escala, float zoom) {
    CBordes q{};
    // One texel covers escala * zoom pixels: 32 texels at scale 1 and zoom 2 give a quad 64 pixels
    // wide.
    float f = escala * zoom;
    q.x0 = x;
    q.y0 = y;
    q.x1 = x + float(p.ancho) * f;
    q.y1 = y + float(p.alto) * f;
    float iw, ih;
    GetInversosTextura(p.slot, iw, ih);
    // Half a texel in from the right and bottom edges.
    q.u0[0] = float(p.x) * iw;
    q.v0[0] = float(p.y) * ih;
    // For 32 texels at x = 0 of a 256-wide texture this is 31.5 / 256, the centre of the last
    // texel, so the right edge does not sample the neighbouring picture.
    q.u1[0] = (float(p.x + p.ancho) - 0.5f) * iw;
    q.v1[0] = (float(p.y + p.alto) - 0.5f) * ih;
    return q;
}

// The pair that maps the quad onto a texture by scale and offset: starts at (scale x origin + offset).
void ParSegunda(CBordes& q, int par, const CSegundaTextura& t, float origenX, float origenY, float ancho,
                float alto) {
    float iw, ih;
    GetInversosTextura(t.slot, iw, ih);
    // Example: scale 0.5, origin 100 and offset 20 start at texel 70; a width of 64 then spans 32
    // texels and ends at 102, before the division by the texture's size.
    q.u0[par] = (t.escala * origenX + t.desplX) * iw;
    q.v0[par] = (t.escala * origenY + t.desplY) * ih;
    q.u1[par] = q.u0[par] + ancho * t.escala * iw;
    q.v1[par] = q.v0[par] + alto * t.escala * ih;
}

} // namespace

void GetInversosTextura(int32_t slot, float& invAncho, float& invAlto) {
    invAncho = invAlto = 0.0f;
    // Without a device, pool or texture the zeros stay, so a builder still produces its quad, with
    // its coordinates collapsed to 0, instead of failing.
    CGestorTexturas* pool = g_pDispositivoD3D ? g_pDispositivoD3D->GetGestorTexturas() : nullptr;
    CTexturaD3D* t = pool ? pool->GetTextura(slot) : nullptr;
    if (!t) return;
    invAncho = t->m_invAncho;
    invAlto = t->m_invAlto;
}

bool BuildQuadSprite(const CRectangulo& clip, const CPlazaTextura& plaza, float x, float y, float escala,
                     float zoom, float profundidad, uint32_t color, CVerticeTextura salida[6]) {
    CBordes q = BordesSprite(plaza, x, y, escala, zoom);
    // Rejection has to come before the cut: a span of -30 to -10 against a clip starting at 0
    // would turn into 0 to -10, reversed. It also comes before any write to salida, which may be
    // locked vertex memory.
    if (FueraDeClip(clip, q.x0, q.y0, q.x1, q.y1)) return false;
    Recorta(clip, q, 1);
    EscribePosiciones(q, profundidad, salida);
    for (int k = 0; k < 6; k++) {
        salida[k].color = color;
        salida[k].u = kDerecha[k] ? q.u1[0] : q.u0[0];
        salida[k].v = kAbajo[k] ? q.v1[0] : q.v0[0];
    }
    return true;
}

bool BuildQuadSpriteDoble(const CRectangulo& clip, const CPlazaTextura& plaza, float x, float y, float escala,
                          float zoom, float profundidad, uint32_t color, CVerticeTextura2 salida[6],
                          const CSegundaTextura& segunda, float origenX, float origenY) {
    CBordes q = BordesSprite(plaza, x, y, escala, zoom);
    if (FueraDeClip(clip, q.x0, q.y0, q.x1, q.y1)) return false;
    // The second pair is set on the uncut edges, so that the cut below moves both pairs by the
    // same share and the two textures stay aligned.
    ParSegunda(q, 1, segunda, origenX, origenY, float(plaza.ancho) * zoom, float(plaza.alto) * zoom);
    Recorta(clip, q, 2);
    EscribePosiciones(q, profundidad, salida);
    for (int k = 0; k < 6; k++) {
        salida[k].color = color;
        salida[k].u = kDerecha[k] ? q.u1[0] : q.u0[0];
        salida[k].v = kAbajo[k] ? q.v1[0] : q.v0[0];
        salida[k].u2 = kDerecha[k] ? q.u1[1] : q.u0[1];
        salida[k].v2 = kAbajo[k] ? q.v1[1] : q.v0[1];
    }
    return true;
}

bool BuildQuadColores(const CRectangulo& clip, float ancho, float alto, const uint32_t colores[4], float x,
                      float y, float escala, float zoom, float profundidad, CVerticeColor salida[6]) {
    CBordes q{};
    q.x0 = x;
    q.y0 = y;
    q.x1 = x + ancho * escala * zoom;
    q.y1 = y + alto * escala * zoom;
    if (FueraDeClip(clip, q.x0, q.y0, q.x1, q.y1)) return false;
    // The colours are not recalculated for the cut: they sit at the corners of the visible part.
    Recorta(clip, q, 0);
    EscribePosiciones(q, profundidad, salida);
    for (int k = 0; k < 6; k++)
        salida[k].color = colores[kEsquina[k]];
    return true;
}

bool BuildQuadColoresTextura(const CRectangulo& clip, float ancho, float alto, const uint32_t colores[4],
                             float x, float y, float escala, float zoom, float profundidad,
                             CVerticeTextura salida[6], const CSegundaTextura& textura, float origenX,
                             float origenY) {
    CBordes q{};
    q.x0 = x;
    q.y0 = y;
    q.x1 = x + ancho * escala * zoom;
    q.y1 = y + alto * escala * zoom;
    if (FueraDeClip(clip, q.x0, q.y0, q.x1, q.y1)) return false;
    // The only texture here is the one mapped by scale and offset, so it takes pair 0. It must be
    // filled before the cut, which adjusts that pair.
    ParSegunda(q, 0, textura, origenX, origenY, ancho * zoom, alto * zoom);
    Recorta(clip, q, 1);
    EscribePosiciones(q, profundidad, salida);
    for (int k = 0; k < 6; k++) {
        salida[k].color = colores[kEsquina[k]];
        salida[k].u = kDerecha[k] ? q.u1[0] : q.u0[0];
        salida[k].v = kAbajo[k] ? q.v1[0] : q.v0[0];
    }
    return true;
}

bool BuildQuadGirado(const CRectangulo& clip, const CPlazaTextura& plaza, float x, float y, float escala,
                     float zoom, float pivoteX, float pivoteY, int32_t giro, float profundidad,
                     uint32_t color, CVerticeTextura salida[6]) {
    CBordes q = BordesSprite(plaza, x, y, escala, zoom);
    // The pivot is added in screen pixels; neither escala nor zoom is applied to it.
    float px = x + pivoteX, py = y + pivoteY;
    float ex[4], ey[4];
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int e = 0; e < 4; e++) {
        // Bit 0 of e means right and bit 1 means bottom, the same numbering that kEsquina uses
        // below.
        float dx = ((e & 1) ? q.x1 : q.x0) - px;
        float dy = ((e & 2) ? q.y1 : q.y0) - py;
        float rx = dx, ry = dy;
        // With y pointing down, one turn is clockwise: the offset (10, 0) becomes (0, 10). The
        // mask accepts any count, so -1 acts as 3 and 4 as 0.
        switch (giro & 3) {
        case 1:
            rx = -dy, ry = dx;
            break;
        case 2:
            rx = -dx, ry = -dy;
            break;
        case 3:
            rx = dy, ry = -dx;
            break;
        default:
            break;
        }
        ex[e] = px + rx;
        ey[e] = py + ry;
        // The box is measured after turning because the sprite can move away from its upright
        // place: 4 x 2 pixels with the pivot at its top-left corner cover x -2 to 0 and y 0 to 4
        // after one turn.
        minX = std::min(minX, ex[e]);
        maxX = std::max(maxX, ex[e]);
        minY = std::min(minY, ey[e]);
        maxY = std::max(maxY, ey[e]);
    }
    if (FueraDeClip(clip, minX, minY, maxX, maxY)) return false;
    // Recorta cannot serve here, since after an odd turn u runs along y. A partly visible quad
    // therefore keeps its full size in the vertices.
    for (int k = 0; k < 6; k++) {
        int e = kEsquina[k];
        salida[k].x = ex[e] - 0.5f;
        salida[k].y = ey[e] - 0.5f;
        salida[k].z = profundidad;
        salida[k].rhw = 1.0f;
        salida[k].color = color;
        // Coordinates follow the corner's place before the turn, which is what makes the picture
        // turn with the quad.
        salida[k].u = (e & 1) ? q.u1[0] : q.u0[0];
        salida[k].v = (e & 2) ? q.v1[0] : q.v0[0];
    }
    return true;
}
