// Convex polygon fills of the drawing context: through the device as one triangle fan, or scan-converted
// row by row into the surface's pixels through the span table, plain or through a mask.
#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CColeccionMascaras.h"
#include "EngineGrafico/Escenario/CMascaraGraficaTramos.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CFuenteFondoPoligono.h"
#include "EngineGrafico/Libreria/CFuenteMascaraPoligono.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/CTexturaPoligono.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/Primitivas2D.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"
#include "EngineGrafico/Rasterizador/PoligonosSoftware.h"

namespace {

// Points beyond this range are refused, so that no rectangle or row arithmetic can overflow.
constexpr int32_t LIMITE_COORDENADA = 1 << 24;
// Bound on one mask row. RecorreMascara refuses a span before asking the source for it if its byte
// count could reach this size.
constexpr int32_t BYTES_FILA_MASCARA = 4096;
// One buffer shared by every masked fill and rewritten for each row. e.lineaMascara points at it,
// so the values last only until the next row is read.
uint8_t s_filaMascara[BYTES_FILA_MASCARA];

// The common start: rows of the points, the top point, the bounding box cut to the clip rectangle.
struct Marco {
    uint32_t n;
    const ParFloat* p;
    const ParUV* uv; // textured fills: the left side carries u and v
    // Each point's row, rounded down once here, so that the walk and the bounding box agree on
    // where an edge starts and ends.
    int32_t yi[MAX_VERTICES_POLIGONO];
    uint32_t top;
    // Top row before clipping. It may be negative, and Recorre then steps through the hidden rows
    // without drawing them.
    int32_t ymin;
    // The visible box in surface coordinates, while the bounds below are local, with 0 at the clip
    // rectangle's corner.
    CRectangulo cortado;
    int32_t izquierda, derecha, fondo; // local bounds; right and bottom exclusive
};

// Fills m and returns false when nothing is to be drawn: no points, a count outside
// 3..MAX_VERTICES_POLIGONO, a coordinate out of range, or a box that ClipRect rejects. It clears
// m.uv, so textured fills must set that field after this call.
bool Prepara(const CSuperficieDibujo& s, uint32_t n, const ParFloat* p, Marco& m) {
    if (!p || n < 3 || n > MAX_VERTICES_POLIGONO) return false;
    int32_t xmin = 0, xmax = 0, ymax = 0;
    m.n = n;
    m.p = p;
    m.uv = nullptr;
    m.top = 0;
    for (uint32_t k = 0; k < n; ++k) {
        // Written as a negated <= so that a NaN, which fails every comparison, is refused together
        // with the values that are too large.
        if (!(std::fabs(p[k].x) <= LIMITE_COORDENADA) || !(std::fabs(p[k].y) <= LIMITE_COORDENADA))
            return false;
        const int32_t x = FloorRaster(p[k].x);
        m.yi[k] = FloorRaster(p[k].y);
        // The strict comparison keeps the first of several points that share the top row, and both
        // sides start from that index.
        if (k == 0 || m.yi[k] < m.ymin) {
            m.ymin = m.yi[k];
            m.top = k;
        }
        xmin = k == 0 ? x : std::min(xmin, x);
        xmax = k == 0 ? x : std::max(xmax, x);
        ymax = k == 0 ? m.yi[k] : std::max(ymax, m.yi[k]);
    }
    int32_t offset[2];
    // The box leaves out its last row and column: points on rows 10 to 20 give a height of 10,
    // which is rows 10 to 19. A polygon whose points all fall on one row has height 0.
    if (!s.ClipRect(m.cortado, offset, CRectangulo{xmin, m.ymin, xmax - xmin, ymax - m.ymin})) return false;
    // offset is what clipping removed at the left and top. With xmin -5 and 5 columns cut, the
    // first local column is 0.
    m.izquierda = xmin + offset[0];
    m.derecha = m.izquierda + m.cortado.ancho;
    m.fondo = m.ymin + offset[1] + m.cortado.alto;
    return true;
}

// The buffer locked for one fill.
class Bloqueo {
public:
    // Locks at once and accepts only 16-bit pixels. A buffer of another depth is unlocked here and
    // reported as error 1, like a null buffer, so Ok() is the one test needed before Desc() is
    // used.
    explicit Bloqueo(CBufferPixels* b) : m_buffer(b) {
        m_error = b ? b->Lock(&m_desc) : 1;
        if (m_error == 0 && (!m_desc || !m_desc->bits || m_desc->bytesPixel != 2)) {
            b->Unlock(&m_desc);
            m_desc = nullptr;
            m_error = 1;
        }
    }
    // Can be called again: the first call unlocks and clears m_desc, so the destructor's later
    // call does nothing. Call it explicitly where the result of Unlock matters, since the
    // destructor drops it.
    int32_t Suelta() {
        if (!m_desc) return m_error;
        const int32_t r = m_buffer->Unlock(&m_desc);
        m_desc = nullptr;
        return r;
    }
    ~Bloqueo() { Suelta(); }
    bool Ok() const { return m_desc != nullptr; }
    int32_t Error() const { return m_error; }
    CDescriptorBuffer* Desc() const { return m_desc; }

private:
    CBufferPixels* m_buffer;
    CDescriptorBuffer* m_desc = nullptr;
    int32_t m_error;
};

// Walks the rows from the top point; fila(r, pointer to local column 0 of row r, start, end) for every
// row inside the clip rectangle. The left side runs forward from the top point, the right side backward.
template <class Fila>
void Recorre(const Marco& m, const CDescriptorBuffer& d, const CRectangulo& clip, Fila&& fila) {
    // The descriptor's pitch is in bytes, and the row pointer steps in 16-bit pixels.
    const int32_t pitch = d.pitch / 2;
    // Starts at the first visible row but at the clip rectangle's left edge, not the polygon's, so
    // a callback can add its local start column directly.
    uint16_t* puntero = reinterpret_cast<uint16_t*>(d.bits) + ptrdiff_t(pitch) * m.cortado.y + clip.x;
    EstadoLados& l = g_EstadoLados;
    uint32_t finIzq = m.top, finDer = m.top;
    // Both sides are due on the top row, which makes the first pass load an edge for each before
    // any x is read.
    int32_t sigIzq = m.ymin, sigDer = m.ymin;
    auto filaDe = [&](uint32_t i) { return m.yi[i]; };
    for (int32_t r = m.ymin; r < m.fondo;) {
        uint32_t a;
        // The edge ends on this row, so the side moves on to its next one. SiguienteArista updates
        // finIzq to the new end point and gives the start point in a.
        if (r == sigIzq) {
            SiguienteArista(m.n, finIzq, r, true, filaDe, a);
            if (m.uv)
                ArrancaLadoIzqUV(m.p[a].x, m.p[a].y, m.p[finIzq].x, m.p[finIzq].y, m.uv[a].u, m.uv[a].v);
            else
                ArrancaLado(l.ladoIzq, m.p[a].x, m.p[a].y, m.p[finIzq].x, m.p[finIzq].y);
            sigIzq = m.yi[finIzq];
        }
        // The right side changes edges on its own rows, independently of the left. It carries no u
        // or v, because spans are interpolated from their left end.
        if (r == sigDer) {
            SiguienteArista(m.n, finDer, r, false, filaDe, a);
            ArrancaLado(l.ladoDer, m.p[a].x, m.p[a].y, m.p[finDer].x, m.p[finDer].y);
            sigDer = m.yi[finDer];
        }
        // Rows above the clip rectangle still advance both sides below, so x, u and v are right
        // when row 0 is reached. The pointer already stands on the first visible row and must move
        // only with drawn rows.
        if (r >= 0) {
            // Cutting to the bounds can leave fin <= inicio. The callback is called even so, and
            // has to skip such rows itself.
            const int32_t inicio = std::max(l.ladoIzq.x, m.izquierda), fin = std::min(l.ladoDer.x, m.derecha);
            fila(r, puntero, inicio, fin);
            puntero += pitch;
        }
        // Leaves before stepping the sides, as no further row will read them.
        if (++r >= m.fondo) break;
        if (m.uv)
            AvanzaLadoIzqUV();
        else
            AvanzaLado(l.ladoIzq);
        AvanzaLado(l.ladoDer);
    }
}

bool PuedeDispositivo() {
    return CSuperficieDibujo::IsAceleracion2D() && g_pDispositivoD3D && g_pDispositivoD3D->IsCreado();
}

// Modes 0 and 6..10 test a depth this fill does not prepare: the software path leaves them out.
bool ModoConProfundidad(int32_t modo) {
    return modo == 0 || (modo >= 6 && modo <= 10);
}

// A NaN fails the first comparison and infinity the second, so later divisions by escala have a
// positive finite divisor.
bool EscalaValida(float escala) {
    return escala > 0.0f && std::isfinite(escala);
}

// The rows of a fill through a mask: per span the mask row and column (scale 1, or read at 1 / escala in
// 16.16 with the fraction as the routine's starting z), the covered routine where the mask source
// answers the whole segment covered, the partial one where it wrote the values. `posiciona(inicio)`
// places the span's other interpolants. The caller has set the colour or the texture fields.
template <class Posiciona>
void RecorreMascara(const Marco& m, CBufferPixels* buffer, const CRectangulo& clip,
                    CFuenteMascaraPoligono* mascara, float origenX, float origenY, float escala,
                    RutinaSpan parcial, RutinaSpan cubierta, Posiciona&& posiciona) {
    const bool unidad = escala == 1.0f;
    // Mask columns per drawn pixel in 16.16: escala 2 gives 0x8000, so two pixels share one mask
    // column.
    const int64_t paso = unidad ? 0x10000 : int64_t(65536.0 / double(escala));
    EstadoSpan& e = g_EstadoSpan;
    e.pasoZ = int32_t(std::clamp<int64_t>(paso, 1, INT32_MAX));
    // Only a negative m_desplazamiento enlarges the space a row is taken to need: with -2, 300
    // columns count as 1200 bytes. The shift is held to 0..8.
    const int32_t desplazamiento = std::clamp(-mascara->m_desplazamiento, 0, 8);
    // At scale 1 no span is wider than the clipped box, so one test can refuse the whole fill
    // before the buffer is locked. Scaled fills are tested row by row, where their count is known.
    if (int64_t(m.cortado.ancho) << desplazamiento >= BYTES_FILA_MASCARA && unidad) return;
    const int32_t ox = FloorRaster(origenX), oy = FloorRaster(origenY);
    Bloqueo b(buffer);
    if (!b.Ok()) return;
    // The scaled mask row advances in 16.16 on drawn rows only.
    int64_t filaMascara = int64_t((double(m.ymin + (m.ymin < 0 ? -m.ymin : 0)) - origenY) * 65536.0 / escala);
    Recorre(m, *b.Desc(), clip, [&](int32_t r, uint16_t* fila, int32_t inicio, int32_t fin) {
        const int32_t cuenta = fin - inicio;
        int32_t filaM, columna, pedidas;
        if (unidad) {
            filaM = r - oy;
            columna = inicio - ox;
            pedidas = cuenta;
            // With a step of 0x10000 from zero, pixel i reads mask byte i.
            e.z = 0;
        } else {
            filaM = int32_t(filaMascara >> 16);
            // Advanced before the early returns below, so that an empty or refused row still moves
            // the mask down and later rows stay aligned.
            filaMascara += paso;
            // Measured at the pixel's right edge. With escala 2, origenX 0 and inicio 4 the
            // position is 5 / 2 = 2.5: column 2, and a starting z of 0x8000.
            const int64_t col = int64_t((double(inicio) + 1.0 - origenX) * 65536.0 / escala);
            columna = int32_t(col >> 16);
            e.z = int32_t(col & 0xFFFF);
            // Enough columns for the starting fraction as well as the span: 10 pixels at escala 2
            // ask for ceil(0.5 + 5) + 1 = 7.
            pedidas = int32_t(std::ceil(1.0 / escala + cuenta / double(escala))) + 1;
        }
        if (cuenta <= 0) return;
        if (pedidas <= 0 || (int64_t(pedidas) << desplazamiento) >= BYTES_FILA_MASCARA) return;
        e.lineaMascara = s_filaMascara;
        e.destino = fila + inicio;
        e.cuenta = cuenta;
        posiciona(inicio);
        // True means the whole segment is covered, and the buffer is then not relied on. False
        // means the buffer holds the values that parcial reads through e.lineaMascara.
        if (mascara->GetFilaMascara(filaM, columna, pedidas, s_filaMascara, 0)) {
            // Inverted fills pass no covered routine, so a fully covered segment draws nothing.
            if (cubierta) cubierta();
        } else {
            parcial();
        }
    });
}

// The palette row a texture's indices select, refreshed through the palette's colour transform.
const uint16_t* FilaPaleta(CPaleta* p) {
    // CreateCache16 returns nonzero on failure. The 16-bit row must exist before it can be rebuilt
    // or handed to a span routine.
    if (!p || !p->GetNumColores() || !p->GetNumFilas() || p->CreateCache16()) return nullptr;
    p->Refresh();
    const CTransformacionColor* t = p->GetTransformacion();
    // The 16-bit colours are rebuilt only when the transform's stamp differs from the one recorded
    // for row 0. Recording it afterwards lets the next fills reuse the row.
    if (t && t->m_sello != p->GetSello(0)) {
        t->BuildRampa16(0, int(p->GetNumFilas()), p->GetRampa16(0), p->GetColores(), p->GetNumColores());
        p->SetSello(0, t->m_sello);
    }
    return p->GetRampa16(0);
}

bool PotenciaDeDos(uint32_t v) {
    // v & (v - 1) clears the lowest set bit: 64 leaves 0 and is accepted, 96 leaves 64 and is
    // refused. Zero is ruled out first, since it would pass the bit test.
    return v >= 1 && v <= 256 && (v & (v - 1)) == 0;
}

// Runs before Prepara has checked n, so the loop has its own upper limit. A count that is too
// large is refused later by Prepara.
bool UVValidas(uint32_t n, const ParUV* uv) {
    if (!uv) return false;
    for (uint32_t k = 0; k < n && k < MAX_VERTICES_POLIGONO; ++k)
        if (!std::isfinite(uv[k].u) || !std::isfinite(uv[k].v)) return false;
    return true;
}

// The span record's texture fields and gradients for a textured fill; false when the texture cannot be
// read (no texels or palette, a size that is not a power of two up to 256).
bool PreparaTextura(const Marco& m, const CTexturaPoligono* t, bool filtrado) {
    if (!t || !t->texels || !PotenciaDeDos(t->columnas) || !PotenciaDeDos(t->filas)) return false;
    const uint16_t* paleta = FilaPaleta(t->paleta);
    if (!paleta) return false;
    EstadoSpan& e = g_EstadoSpan;
    // Both fields take the sizes themselves, 64 for 64 columns, and not the size minus one.
    e.mascaraU = int32_t(t->columnas);
    e.mascaraV = t->filas;
    // Reads m.uv, so the caller must have set it. The layout call that follows also tells the
    // gradients whether the fill is filtered.
    PreparaGradientesUV(m.n, m.p, m.uv);
    if (t->flags & CTexturaPoligono::TIRA)
        SetGradientesTira(filtrado ? 1 : 0);
    else
        SetGradientesLineal(filtrado ? 1 : 0);
    e.textura = t->texels;
    e.paleta = paleta;
    return true;
}

// The left interpolants moved from the side's first pixel to the span's first pixel.
void PosicionaUV(int32_t inicio) {
    const EstadoLados& l = g_EstadoLados;
    EstadoSpan& e = g_EstadoSpan;
    // Differs from 0 when the left edge lies outside the box: an edge at -5 with a span starting
    // at 0 moves u and v by 5 steps. Unsigned arithmetic lets the products wrap without signed
    // overflow.
    const uint32_t d = uint32_t(inicio) - uint32_t(l.ladoIzq.x);
    e.u = int32_t(uint32_t(l.uIzq) + d * uint32_t(e.pasoU));
    e.v = int32_t(uint32_t(l.vIzq) + d * uint32_t(e.pasoV));
}

// The background copy the background fills read: RGB565, its first pixel at local column `x0`, row `y0`.
struct CopiaFondo {
    const uint16_t* pixels;
    // pitch counts pixels, not bytes, and ancho and alto are the limits SpanFondo clamps to.
    int32_t pitch, ancho, alto, x0, y0;
};
// Its pixels belong to a local image of FillPoligonoFondoMascaraEscalado, so it can be read only
// while that call runs.
CopiaFondo s_copiaFondo;

// Copy spans of the background fills, texel (u, v) held inside the copy; the masked form leaves the
// pixels whose mask value is 2.
template <bool MASCARA> void SpanFondo() {
    EstadoSpan& e = g_EstadoSpan;
    const CopiaFondo& c = s_copiaFondo;
    uint32_t u = uint32_t(e.u), v = uint32_t(e.v), z = uint32_t(e.z);
    for (int32_t i = 0; i < e.cuenta; ++i) {
        // A value of 2 leaves the destination as it is and any other value copies. The unmasked
        // form never touches lineaMascara.
        if (!MASCARA || e.lineaMascara[int32_t(z) >> 16] != 2) {
            // The whole part of u is a local column, turned into one of the copy and clamped. With
            // x0 100 and width 50, column 160 reads the last one, 49. Interpolation past an edge
            // therefore cannot leave the image.
            const int32_t x = std::clamp((int32_t(u) >> 16) - c.x0, 0, c.ancho - 1);
            const int32_t y = std::clamp((int32_t(v) >> 16) - c.y0, 0, c.alto - 1);
            e.destino[i] = c.pixels[ptrdiff_t(y) * c.pitch + x];
        }
        // The interpolants advance for masked pixels too, otherwise the ones after them would read
        // the wrong texel.
        u += uint32_t(e.pasoU);
        v += uint32_t(e.pasoV);
        z += uint32_t(e.pasoZ);
    }
}

} // namespace

// Returns 1 after drawing through the device, and the result of Unlock after a software fill. A
// refused polygon, mode or vertex lock gives 0, and a failed buffer lock gives its error.
int32_t CSuperficieDibujo::FillPoligono(uint32_t n, const ParFloat* puntos, uint32_t color, int32_t modo,
                                        int32_t) {
    modo &= 15;
    Marco m;
    if (!Prepara(*this, n, puntos, m)) return 0;
    if (PuedeDispositivo()) {
        const int32_t estado = GetEstadoPrimitiva(modo, color);
        auto* v = static_cast<CVerticeColor*>(g_pDispositivoD3D->LockVertices(VERT_RHW_COLOR, n));
        if (!v) return 0;
        // The points are local to the clip rectangle, so its corner is added to give surface
        // positions. Depth and reciprocal w are both 1.
        for (uint32_t i = 0; i < n; ++i)
            v[i] = {float(m_clip.x) + puntos[i].x, float(m_clip.y) + puntos[i].y, 1.0f, 1.0f, color};
        g_pDispositivoD3D->UnlockVertices(VERT_RHW_COLOR);
        g_pDispositivoD3D->ApplyEstado(estado);
        // A fan of n points makes n - 2 triangles, 3 for a pentagon, and fills the outline
        // correctly because the polygon is convex.
        g_pDispositivoD3D->DrawPrimitiva(VERT_RHW_COLOR, d3d::D3DPT_TRIANGLEFAN, n - 2);
        return 1;
    }
    if (ModoConProfundidad(modo)) return 0;
    const RutinaSpan rutina = TablaSpans[19 + modo];
    if (!rutina) return 0;
    EstadoSpan& e = g_EstadoSpan;
    // The RGB565 colour is repeated in both halves of the word: 0xF800 becomes 0xF800F800.
    e.color = (color & 0xFFFF) | (color & 0xFFFF) << 16;
    Bloqueo b(m_buffer);
    if (!b.Ok()) return b.Error();
    Recorre(m, *b.Desc(), m_clip, [&](int32_t, uint16_t* fila, int32_t inicio, int32_t fin) {
        if (fin <= inicio) return;
        e.destino = fila + inicio;
        e.cuenta = fin - inicio;
        rutina();
    });
    // Released by hand so that the caller receives the result of Unlock.
    return b.Suelta();
}

void CSuperficieDibujo::FillPoligonoMascara(uint32_t n, const ParFloat* puntos, float origenX, float origenY,
                                            uint32_t color, CFuenteMascaraPoligono* mascara, bool invertir,
                                            int32_t modo) {
    FillPoligonoMascaraEscalada(n, puntos, origenX, origenY, 1.0f, color, mascara, invertir, modo);
}

void CSuperficieDibujo::FillPoligonoMascaraEscalada(uint32_t n, const ParFloat* puntos, float origenX,
                                                    float origenY, float escala, uint32_t color,
                                                    CFuenteMascaraPoligono* mascara, bool invertir,
                                                    int32_t modo) {
    modo &= 15;
    // Only modes 1 to 5 have masked routines here. Any other mode draws nothing.
    if (!mascara || modo < 1 || modo > 5 || !EscalaValida(escala)) return;
    if (!std::isfinite(origenX) || !std::isfinite(origenY)) return;
    // Mode 3 takes entry 42 as it is and 47 inverted. Its covered routine is entry 22, the one
    // FillPoligono uses, so covered rows look the same as an unmasked fill.
    const RutinaSpan parcial = TablaSpans[(invertir ? 44 : 39) + modo];
    const RutinaSpan cubierta = invertir ? nullptr : TablaSpans[19 + modo];
    if (!parcial) return;
    Marco m;
    if (!Prepara(*this, n, puntos, m)) return;
    g_EstadoSpan.color = (color & 0xFFFF) | (color & 0xFFFF) << 16;
    RecorreMascara(m, m_buffer, m_clip, mascara, origenX, origenY, escala, parcial, cubierta, [](int32_t) {});
}

void CSuperficieDibujo::DrawPoligonoMascara(uint32_t n, const ParFloat* puntos, float origenX, float origenY,
                                            float escala, uint32_t color, CFuenteMascaraPoligono* mascara,
                                            bool invertir, int32_t modo) {
    // Without a ready mask the polygon is drawn as if wholly covered: the plain form fills all of
    // it and the inverted form nothing.
    if (mascara && mascara->IsLista()) {
        if (escala != 1.0f)
            FillPoligonoMascaraEscalada(n, puntos, origenX, origenY, escala, color, mascara, invertir, modo);
        else
            FillPoligonoMascara(n, puntos, origenX, origenY, color, mascara, invertir, modo);
        return;
    }
    if (!invertir) FillPoligono(n, puntos, color, modo, 32);
}

void CSuperficieDibujo::FillPoligonoTextura(uint32_t n, const ParFloat* puntos, const ParUV* uv,
                                            const CTexturaPoligono* textura, bool filtrado, int32_t modo) {
    if (!textura || !UVValidas(n, uv)) return;
    const bool tira = (textura->flags & CTexturaPoligono::TIRA) != 0;
    // Linear textures use kind 18, or 20 when filtered, and strip textures 30 or 32.
    const RutinaSpan rutina = GetRutinaSpan((tira ? 30 : 18) + (filtrado ? 2 : 0), modo);
    if (!rutina) return;
    Marco m;
    if (!Prepara(*this, n, puntos, m)) return;
    // Prepara has just cleared this field. It must be set before PreparaTextura computes the
    // gradients and before Recorre chooses the side that carries u and v.
    m.uv = uv;
    if (!PreparaTextura(m, textura, filtrado)) return;
    Bloqueo b(m_buffer);
    if (!b.Ok()) return;
    EstadoSpan& e = g_EstadoSpan;
    Recorre(m, *b.Desc(), m_clip, [&](int32_t, uint16_t* fila, int32_t inicio, int32_t fin) {
        if (fin <= inicio) return;
        e.destino = fila + inicio;
        e.cuenta = fin - inicio;
        PosicionaUV(inicio);
        rutina();
    });
}

void CSuperficieDibujo::FillPoligonoTexturaMascara(uint32_t n, const ParFloat* puntos, const ParUV* uv,
                                                   const CTexturaPoligono* textura, float origenX,
                                                   float origenY, CFuenteMascaraPoligono* mascara,
                                                   bool filtrado, bool invertir, int32_t modo) {
    FillPoligonoTexturaMascaraEscalada(n, puntos, uv, textura, origenX, origenY, 1.0f, mascara, filtrado,
                                       invertir, modo);
}

void CSuperficieDibujo::FillPoligonoTexturaMascaraEscalada(uint32_t n, const ParFloat* puntos,
                                                           const ParUV* uv, const CTexturaPoligono* textura,
                                                           float origenX, float origenY, float escala,
                                                           CFuenteMascaraPoligono* mascara, bool filtrado,
                                                           bool invertir, int32_t modo) {
    // The masked routines read the linear layout only.
    if (!textura || (textura->flags & CTexturaPoligono::TIRA) || !mascara || !UVValidas(n, uv)) return;
    if (!EscalaValida(escala) || !std::isfinite(origenX) || !std::isfinite(origenY)) return;
    const int32_t filtro = filtrado ? 2 : 0;
    // Kinds 10 and 11 are the plain and inverted masks, 12 and 13 their filtered forms. Covered
    // rows use 18 or 20, as FillPoligonoTextura does for linear textures.
    const RutinaSpan parcial = GetRutinaSpan((invertir ? 11 : 10) + filtro, modo);
    const RutinaSpan cubierta = invertir ? nullptr : GetRutinaSpan(18 + filtro, modo);
    if (!parcial) return;
    Marco m;
    if (!Prepara(*this, n, puntos, m)) return;
    m.uv = uv;
    if (!PreparaTextura(m, textura, filtrado)) return;
    RecorreMascara(m, m_buffer, m_clip, mascara, origenX, origenY, escala, parcial, cubierta, PosicionaUV);
}

void CSuperficieDibujo::DrawPoligonoTexturaMascara(uint32_t n, const ParFloat* puntos, const ParUV* uv,
                                                   const CTexturaPoligono* textura, float origenX,
                                                   float origenY, float escala,
                                                   CFuenteMascaraPoligono* mascara, bool filtrado,
                                                   bool invertir, int32_t modo) {
    if (mascara && mascara->IsLista()) {
        if (escala != 1.0f)
            FillPoligonoTexturaMascaraEscalada(n, puntos, uv, textura, origenX, origenY, escala, mascara,
                                               filtrado, invertir, modo);
        else
            FillPoligonoTexturaMascara(n, puntos, uv, textura, origenX, origenY, mascara, filtrado, invertir,
                                       modo);
        return;
    }
    // This fallback also accepts strip textures, which the masked fills above refuse.
    if (!invertir) FillPoligonoTextura(n, puntos, uv, textura, filtrado, modo);
}

void CSuperficieDibujo::FillPoligonoFondo(uint32_t n, const ParFloat* puntos, const ParUV* uv,
                                          CFuenteFondoPoligono* fondo, int32_t offsetX, int32_t offsetY) {
    FillPoligonoFondoMascaraEscalado(n, puntos, uv, fondo, offsetX, offsetY, 0.0f, 0.0f, 1.0f, nullptr);
}

void CSuperficieDibujo::FillPoligonoFondoEscalado(uint32_t n, const ParFloat* puntos, const ParUV* uv,
                                                  CFuenteFondoPoligono* fondo, int32_t offsetX,
                                                  int32_t offsetY, float origenX, float origenY,
                                                  float escala) {
    FillPoligonoFondoMascaraEscalado(n, puntos, uv, fondo, offsetX, offsetY, origenX, origenY, escala,
                                     nullptr);
}

void CSuperficieDibujo::FillPoligonoFondoMascara(uint32_t n, const ParFloat* puntos, const ParUV* uv,
                                                 CFuenteFondoPoligono* fondo, int32_t offsetX,
                                                 int32_t offsetY, CFuenteMascaraPoligono* mascara) {
    // Checked here because the shared routine takes a null mask to mean an unmasked fill.
    if (!mascara) return;
    FillPoligonoFondoMascaraEscalado(n, puntos, uv, fondo, offsetX, offsetY, 0.0f, 0.0f, 1.0f, mascara);
}

void CSuperficieDibujo::FillPoligonoFondoMascaraEscalado(uint32_t n, const ParFloat* puntos, const ParUV* uv,
                                                         CFuenteFondoPoligono* fondo, int32_t offsetX,
                                                         int32_t offsetY, float origenX, float origenY,
                                                         float escala, CFuenteMascaraPoligono* mascara) {
    if (!fondo || !UVValidas(n, uv) || !EscalaValida(escala) || !std::isfinite(origenX) ||
        !std::isfinite(origenY))
        return;
    Marco m;
    if (!Prepara(*this, n, puntos, m)) return;
    m.uv = uv;
    // The copy covers the clipped bounding box: its pixel (i, j) is the background under local pixel
    // (left + i, top + j), read at the source offset, or about the source origin at 1 / escala.
    const int32_t ancho = m.cortado.ancho, alto = m.cortado.alto;
    // The first visible local row: the exclusive bottom less the clipped height.
    const int32_t arriba = m.fondo - alto;
    CImagenMemoria copia;
    if (copia.Create(uint32_t(ancho), uint32_t(alto), 16)) return;
    const double k = 65536.0 / double(escala);
    const int64_t paso = std::clamp<int64_t>(int64_t(k), 1, INT32_MAX);
    // Source position of the copy's first column in 16.16. With offsetX 100, left 10, origenX 4
    // and escala 2 it is 100 + 6 / 2 = 103, stored as 103 x 65536.
    const int64_t x16 = int64_t(offsetX) * 65536 + int64_t((double(m.izquierda) - origenX) * k);
    const int64_t y16 = int64_t(offsetY) * 65536 + int64_t((double(arriba) - origenY) * k);
    uint8_t* pixels = copia.GetPixelsFila(0);
    // Measured between two rows, since the image may pad them. A copy of one row has no second row
    // to measure, and its width serves.
    const int32_t pitch = alto > 1 ? int32_t((copia.GetPixelsFila(1) - pixels) / 2) : ancho;
    if (!fondo->CopiaFondo(reinterpret_cast<uint16_t*>(pixels), pitch, ancho, alto, x16, y16, paso)) return;
    // The spans subtract this corner from u and v, so those must be local coordinates, not
    // positions in the background.
    s_copiaFondo = {reinterpret_cast<const uint16_t*>(pixels), pitch, ancho, alto, m.izquierda, arriba};
    PreparaGradientesUV(m.n, m.p, m.uv);
    EstadoSpan& e = g_EstadoSpan;
    if (mascara) {
        RecorreMascara(m, m_buffer, m_clip, mascara, origenX, origenY, escala, &SpanFondo<true>,
                       &SpanFondo<false>, PosicionaUV);
        return;
    }
    // The unmasked span still steps z but reads no mask with it. RecorreMascara sets both values
    // itself on the other path.
    e.pasoZ = 0x10000;
    e.z = 0;
    Bloqueo b(m_buffer);
    if (!b.Ok()) return;
    Recorre(m, *b.Desc(), m_clip, [&](int32_t, uint16_t* fila, int32_t inicio, int32_t fin) {
        if (fin <= inicio) return;
        e.destino = fila + inicio;
        e.cuenta = fin - inicio;
        PosicionaUV(inicio);
        SpanFondo<false>();
    });
}

namespace {

// The list's masks with the occluded fill's own one combined over them, read as the fills' mask source.
class FuenteOclusion : public CFuenteMascaraPoligono {
public:
    FuenteOclusion(CConjuntoMascaras& lista, CMascaraGrafica& propia) : m_lista(lista), m_propia(propia) {}
    bool IsLista() override { return true; }
    // The list writes the row first and the fill's own mask is combined over it. With an empty
    // list the own mask must write the row, as the buffer still holds the previous one. Returning
    // false makes RecorreMascara test the values on every row.
    bool GetFilaMascara(int32_t fila, int32_t columna, int32_t cuenta, uint8_t* buffer, int32_t) override {
        if (m_lista.GetNum() > 0) {
            m_lista.GetFila(fila, columna, cuenta, buffer, m_lista.nivel);
            m_propia.CombinaFila(0, fila, columna, cuenta, buffer);
        } else {
            m_propia.EscribeFila(0, fila, columna, cuenta, buffer);
        }
        return false;
    }

private:
    // Held by reference: both objects must outlive the fill that reads this source.
    CConjuntoMascaras& m_lista;
    CMascaraGrafica& m_propia;
};

// Fixed row length of the visibility table. The zone must be narrower, 511 columns at most, so the
// end of each row stays 2.
constexpr int32_t ANCHO_TABLA_OCLUSION = 512;
constexpr int32_t ALTO_MAXIMO_OCLUSION = 1 << 15;
// Added to the plane's depth before comparing, so a plane up to 150 units behind the background
// still counts as in front.
constexpr float MARGEN_PLANO = 150.0f;

} // namespace

void CSuperficieDibujo::DrawPoligonoOcluido(uint32_t n, const ParFloat* puntos, const float* puntos3D,
                                            const CZonaOclusion& zona, const CProyeccion* proyeccion,
                                            CFuenteFondoPoligono* fondo, float origenX, float origenY,
                                            float escala, uint32_t color, CConjuntoMascaras* mascaras,
                                            bool invertir, int32_t modo) {
    // n is checked here as well as in Prepara, because 3 x n floats are read before the fill is
    // reached.
    if (!puntos3D || !proyeccion || !fondo || !mascaras || n < 3 || n > MAX_VERTICES_POLIGONO) return;
    if (zona.ancho <= 0 || zona.ancho >= ANCHO_TABLA_OCLUSION || zona.alto <= 0 ||
        zona.alto > ALTO_MAXIMO_OCLUSION || zona.x < 0 || zona.y < 0 || zona.x > INT32_MAX - zona.ancho ||
        zona.y > INT32_MAX - zona.alto)
        return;
    for (uint32_t k = 0; k < 3 * n; ++k)
        if (!std::isfinite(puntos3D[k])) return;
    // The polygon's plane on the background: depth = a x + b y + c through three of its projected points.
    float q[3][3];
    // The first point and its two neighbours, the second and the last, which are three different
    // points for any n from 3 up.
    const uint32_t indices[3] = {0, 1, n - 1};
    for (int i = 0; i < 3; ++i)
        proyeccion->TransformPunto(q[i], puntos3D + 3 * indices[i]);
    const double ux = double(q[1][0]) - q[0][0], uy = double(q[1][1]) - q[0][1],
                 ud = double(q[1][2]) - q[0][2];
    const double vx = double(q[2][0]) - q[0][0], vy = double(q[2][1]) - q[0][1],
                 vd = double(q[2][2]) - q[0][2];
    const double det = ux * vy - uy * vx;
    // A plane seen edge-on has no depth per pixel.
    if (!(std::fabs(det) > 1e-9)) return;
    // Cramer's rule on the two edges. Points (0, 0, 5), (10, 0, 25) and (0, 10, 5) give det 100, a
    // = 2 and b = 0, and then c = 5.
    const double a = (ud * vy - uy * vd) / det, b = (ux * vd - ud * vx) / det;
    const double c = q[0][2] - a * q[0][0] - b * q[0][1];
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) return;
    // Rows of 2 (hidden), 0 wherever the plane lies in front of the background.
    std::vector<uint8_t> tabla(size_t(ANCHO_TABLA_OCLUSION) * size_t(zona.alto), 2);
    for (int32_t j = 0; j < zona.alto; ++j) {
        const int32_t y = zona.y + j;
        // Computed afresh for each row and then stepped by a, so rounding errors do not build up
        // from row to row. A larger value is nearer the viewer.
        double d = a * zona.x + b * y + c + MARGEN_PLANO;
        uint8_t* fila = tabla.data() + size_t(j) * ANCHO_TABLA_OCLUSION;
        for (int32_t i = 0; i < zona.ancho; ++i, d += a)
            if (d > double(fondo->GetProfundidad(zona.x + i, y))) fila[i] = 0;
    }
    CMascaraGraficaTramos mascara;
    if (!mascara.FromPicture(zona.ancho, zona.alto, tabla.data(), CRectangulo{zona.x, zona.y, 0, 0})) return;
    // In background pixels, as the list's masks are.
    mascara.SetClip(0, CRectangulo{0, 0, INT32_MAX / 2, INT32_MAX / 2});
    // Read together with the list's masks; the list itself keeps no pointer to a mask that is gone when
    // this returns.
    FuenteOclusion fuente(*mascaras, mascara);
    // Goes straight to the fills, which draw only modes 1 to 5. The mask and its source are
    // locals, alive until the fill has finished.
    if (escala != 1.0f)
        FillPoligonoMascaraEscalada(n, puntos, origenX, origenY, escala, color, &fuente, invertir, modo);
    else
        FillPoligonoMascara(n, puntos, origenX, origenY, color, &fuente, invertir, modo);
}
