// Text of the drawing surface: glyphs rasterised into the shared work texture (P8 or ARGB), drawn as one
// textured quad; single lines, centred, justified and word-wrapped boxes.
#include "EngineGrafico/Fuentes/TextoSuperficie.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Fuentes/FuenteSistema.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"

namespace {

// Turns strings into pixels by writing their glyphs into one shared work texture and drawing the
// written part as a single quad. The boxed, centred and justified forms only measure and place;
// they end in DrawTexto or DrawLineaTexto, which open the texture, write glyph by glyph, unlock,
// load the palette and draw. System text follows the same steps with its own fixed-cell glyphs.
// Because the texture is shared, each line is drawn before the next one clears it. DrawCaracter
// stands apart and writes straight into a locked 16-bit surface.
constexpr int32_t kAnchoTrabajo = int32_t(kAnchoTexturaTrabajo), kAltoTrabajo = int32_t(kAltoTexturaTrabajo);
constexpr int32_t kEstadoTexto = 30;
// The subtractive text (mode 2): the glyphs darken what lies under them, as the 16-bit rows do.
constexpr int32_t kEstadoTextoResta = 32;
// Mask fonts in P8: each colour of a text takes its own pair of entries (full, half) counted down from
// 254 and 194, so colour escapes keep their colour in the palettised form as in the ARGB one.
constexpr int32_t kMaxColoresMascara = 60;

// Gives null while the device or its texture manager is missing; Abre and DrawQuadZonaTrabajo test
// for it and then draw nothing.
CTexturaD3D* TexturaTrabajo() {
    if (!g_pDispositivoD3D || !g_pDispositivoD3D->IsCreado()) return nullptr;
    CGestorTexturas* pool = g_pDispositivoD3D->GetGestorTexturas();
    return pool ? pool->GetTextura(GetTexturaTrabajo()) : nullptr;
}

// The locked work-texture rectangle of one text.
struct CLienzoTexto {
    CTexturaD3D* textura = nullptr;
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    bool p8 = false;
    // Size of the cleared rectangle after the cut to the work texture; glyphs are clipped against
    // it, so no write passes the locked area.
    int32_t ancho = 0, alto = 0;
    // The texels the glyphs were written to, {x0, y0, x1, y1}: only they are drawn.
    int32_t escrito[4] = {kAnchoTrabajo, kAltoTrabajo, 0, 0};

    // Locks and clears only the area this text needs. P8 is filled with index 255, which the
    // palettes here keep transparent, and ARGB with zero. On false nothing stays locked; on true
    // the caller must call Cierra before drawing the quad.
    bool Abre(int32_t w, int32_t h) {
        textura = TexturaTrabajo();
        ancho = std::min(w, kAnchoTrabajo);
        alto = std::min(h, kAltoTrabajo);
        if (!textura || ancho <= 0 || alto <= 0) return false;
        p8 = textura->IsPaletizada();
        CRectD3D r{0, 0, ancho, alto};
        bits = textura->Lock(&r, &pitch);
        if (!bits) return false;
        for (int32_t y = 0; y < alto; y++) {
            if (p8)
                memset(bits + size_t(y) * size_t(pitch), 255, size_t(ancho));
            else
                memset(bits + size_t(y) * size_t(pitch), 0, size_t(ancho) * 4);
        }
        return true;
    }
    // Clearing bits makes a second call harmless, and a canvas whose lock failed is never
    // unlocked.
    void Cierra() {
        if (bits) textura->Unlock();
        bits = nullptr;
    }
    // Grows the box to hold the new one. It starts inverted, so the first mark sets all four sides
    // by itself.
    void Marca(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        escrito[0] = std::min(escrito[0], x0);
        escrito[1] = std::min(escrito[1], y0);
        escrito[2] = std::max(escrito[2], x1);
        escrito[3] = std::max(escrito[3], y1);
    }
    // The written texels as one quad whose text baseline b lies at (x, y) of the back buffer.
    void DrawEscrito(int32_t b, int32_t x, int32_t y, uint32_t color, int32_t estado = kEstadoTexto) const {
        // With no glyph marked the box is still inverted, and the text costs no draw call.
        if (escrito[2] <= escrito[0] || escrito[3] <= escrito[1]) return;
        DrawQuadZonaTrabajo(b, x, y,
                            {escrito[0], escrito[1], escrito[2] - escrito[0], escrito[3] - escrito[1]}, color,
                            estado);
    }
};

// One glyph at (penX, baseline) of the work texture, cut to the text's rectangle.
void DrawCaracterTextura(const CFuente* f, CLienzoTexto& l, int32_t penX, int32_t base, uint32_t c,
                         uint32_t color, int32_t modo, const uint32_t* paleta, int32_t colorMascara) {
    if (!f->IsDibujable(c)) return;
    // The pen gives the left edge and the baseline minus the glyph's own offset gives the top, so
    // glyphs of different heights share one baseline.
    int32_t x0 = penX, y0 = base - f->GetDesplazamientoY(c);
    int32_t w = f->GetAnchoCaracter(c), h = f->GetAltoCaracter(c);
    if (f->IsUnicode()) w = std::min(w, 32);
    // First visible column and row of the glyph. A glyph starting at x0 = -3 gets col = 3, so its
    // fourth column lands on texel 0.
    int32_t col = std::max(0, -x0), fila = std::max(0, -y0);
    int32_t x1 = std::min(x0 + w, l.ancho), y1 = std::min(y0 + h, l.alto);
    // Must come before Marca: a glyph wholly outside would otherwise stretch the drawn box without
    // writing anything.
    if (x0 + col >= x1 || y0 + fila >= y1) return;
    int32_t ancho = x1 - (x0 + col), alto = y1 - (y0 + fila);
    l.Marca(x0 + col, y0 + fila, x1, y1);
    uint8_t* origen = l.bits + size_t(y0 + fila) * size_t(l.pitch);
    uint8_t* destino8 = origen + (x0 + col);
    // The pitch counts bytes, so the row is found on the byte pointer first and the column is
    // added after the cast, in whole 32-bit texels.
    uint32_t* destino32 = reinterpret_cast<uint32_t*>(origen) + (x0 + col);
    if (f->IsImagenes()) {
        if (l.p8) {
            f->DrawCaracterTextura8(c, destino8, l.pitch, col, fila, ancho, alto, uint32_t(modo));
            return;
        }
        f->DrawCaracterTextura32(c, destino32, l.pitch / 4, col, fila, ancho, alto, uint32_t(modo));
        // The average (mode 3) keeps half of what lies under the glyph, as the 16-bit pictures do.
        if (modo == 3)
            for (int32_t i = 0; i < alto; i++) {
                // Shifting by 25 and back by 24 halves the alpha and leaves the colour alone: 255
                // becomes 127, and clear texels stay at 0.
                uint32_t* d = destino32 + size_t(i) * size_t(l.pitch / 4);
                for (int32_t k = 0; k < ancho; k++)
                    d[k] = (d[k] & 0xffffff) | ((d[k] >> 25) << 24);
            }
        return;
    }
    if (!l.p8) {
        f->DrawBloque32(c, destino32, l.pitch / 4, col, fila, ancho, alto, color, modo, paleta);
        // The average (mode 3) leaves half of what lies under a full pixel, as the 16-bit rows do.
        if (modo == 3 && f->GetTipoGlifos() == -1)
            for (int32_t i = 0; i < alto; i++) {
                // Any texel with some alpha is set to 0x80, while untouched texels keep alpha 0
                // and remain invisible.
                uint32_t* d = destino32 + size_t(i) * size_t(l.pitch / 4);
                for (int32_t k = 0; k < ancho; k++)
                    if (d[k] >> 24) d[k] = (d[k] & 0xffffff) | 0x80000000u;
            }
        return;
    }
    f->DrawBloque8(c, destino8, l.pitch, col, fila, ancho, alto, color, modo, paleta);
    // Colour 0 already uses 254 and 194, and other glyph types hold real palette indices that must
    // not be moved.
    if (colorMascara <= 0 || f->GetTipoGlifos() != -1) return;
    for (int32_t i = 0; i < alto; i++) {
        uint8_t* d = destino8 + size_t(i) * size_t(l.pitch);
        for (int32_t k = 0; k < ancho; k++) {
            // Moves the glyph to its own colour's pair: for colour 2, 254 becomes 252 and 194
            // becomes 192. The background value 255 matches neither test and stays clear.
            if (d[k] == 254)
                d[k] = uint8_t(254 - colorMascara);
            else if (d[k] == 194)
                d[k] = uint8_t(194 - colorMascara);
        }
    }
}

// GetAnchoTexto of a line that grows one character at a time, without walking it again.
class CMedidaLinea {
public:
    explicit CMedidaLinea(const CFuente* f) : m_fuente(f) {}
    void Suma(char16_t c) {
        if (!m_fuente->IsCargada()) return;
        // The skip count lives in the object, so the three digits after a tab are ignored even
        // though they arrive in later calls.
        if (m_escape > 0) {
            m_escape--;
            return;
        }
        if (c == u'\t') {
            m_escape = 3;
        } else if (c == u'\n') {
            m_linea = 0;
        } else {
            // Uses the same case mapping as the drawing loop; measuring the raw character could
            // give a different width from the one drawn.
            m_linea += m_fuente->GetAvance(m_fuente->ToMayuscula(c));
            m_maximo = std::max(m_maximo, m_linea);
        }
    }
    // The widest line so far, not the current one: a line feed restarts the running width but
    // keeps the maximum.
    int32_t Ancho() const { return m_maximo; }

private:
    const CFuente* m_fuente;
    int32_t m_linea = 0, m_maximo = 0, m_escape = 0;
};

// Mode 1 is opaque whatever alpha the caller passes: 0x00ff0000 becomes 0xffff0000. In the other
// modes the colour's own alpha counts, so alpha 0 stays 0.
uint32_t ColorModo(uint32_t color, int32_t modo) {
    uint32_t alfa = modo == 1 ? 255 : color >> 24;
    return alfa << 24 | (color & 0xffffff);
}

// Palette entries of one mask-font colour in the P8 form.
void PonColorMascara(uint32_t* paleta, int32_t indice, uint32_t color) {
    paleta[254 - indice] = color;
    // The half entry keeps 192/255 of the alpha: 255 gives 192 and 128 gives 96.
    paleta[194 - indice] = (color & 0xffffff) | ((color >> 24) * 0xc0 / 0xff) << 24;
}

// The glyph loop shared by the single-line operations: `extra(c)` pixels are added after each character.
template <class Extra>
void DrawLineaTexto(CSuperficieDibujo& s, const CFuente* f, int32_t x, int32_t y, uint32_t color,
                    const char16_t* texto, int32_t modo, int32_t ancho, bool bajos8, Extra&& extra) {
    color = ColorModo(color, modo);
    CLienzoTexto l;
    if (!l.Abre(ancho, f->GetAltoLinea())) return;
    uint32_t paleta[256] = {};
    PreparaPaletaTexto(f, paleta, color, modo);
    const bool mascaraP8 = l.p8 && f->GetTipoGlifos() == -1;
    if (mascaraP8) PonColorMascara(paleta, 0, color);
    // The average writes the half entries alone: they take half of the colour; a picture font's glyphs
    // keep half of what lies under them.
    if (mascaraP8 && modo == 3) paleta[194] = (color & 0xffffff) | ((color >> 24) / 2) << 24;
    // On the P8 path the texels are only indices, so halving the alpha has to be done on the
    // palette instead of on the written glyphs.
    if (l.p8 && f->IsImagenes() && modo == 3)
        for (uint32_t& e : paleta)
            e = (e & 0xffffff) | ((e >> 25) << 24);
    // Table handed to the glyph writers, rebuilt at each colour change. The separate array paleta
    // is what the P8 texture finally receives.
    std::vector<uint32_t> tabla;
    const int32_t base = GetLineaBase(f);
    uint32_t actual = color;
    int32_t colores = 0, pen = 0;
    // Unicode glyphs take their coverage ramp in the text colour on the ARGB path.
    auto rampa = [&](uint32_t c) {
        // Starts again from the base palette, so nothing of the previous colour's ramp is left. In
        // the ramp, step 32 gets alpha 128 and step 63 gets 252.
        tabla.assign(paleta, paleta + 256);
        if (f->IsUnicode())
            for (uint32_t i = 0; i < 64; i++)
                tabla[i] = (c & 0xffffff) | std::min<uint32_t>(4 * i, 255) << 24;
    };
    rampa(actual);
    // Stops once the pen passes the canvas, which cuts text wider than the work texture.
    for (const char16_t* p = texto; *p && pen < l.ancho; p++) {
        if (*p == u'\t') {
            // The tests run left to right and stop at the terminator, so a cut-off escape ends the
            // text without reading beyond it.
            if (!p[1] || !p[2] || !p[3]) break;
            actual = GetColorEscape(p + 1, actual);
            p += 3;
            // The index advances only while a pair is free. After 59 escapes, later glyphs in P8
            // go on using the last pair stored.
            if (mascaraP8 && colores + 1 < kMaxColoresMascara) PonColorMascara(paleta, ++colores, actual);
            rampa(actual);
            continue;
        }
        if (*p == u'\n') continue;
        uint32_t c = f->ToMayuscula(*p);
        // Justified text keeps just the low byte for fonts that are not Unicode; the masked code
        // picks both the glyph and its advance.
        if (bajos8 && !f->IsUnicode()) c &= 0xff;
        DrawCaracterTextura(f, l, pen, base, c, actual, modo, tabla.data(), colores);
        // The callback runs once for each character drawn, in text order; the justified form
        // relies on this to hand out its leftover pixels.
        pen += f->GetAvance(c) + extra(c);
    }
    l.Cierra();
    // Loaded only after the loop, because each colour escape may have added entries, and before
    // the quad that reads them.
    if (l.p8) l.textura->SetPaleta(paleta);
    // Coordinates are relative to the surface's clip rectangle, while the quad is placed in the
    // back buffer, so the clip origin is added.
    const CRectangulo& clip = s.GetClip();
    l.DrawEscrito(base, x + clip.x, y + clip.y, color, modo == 2 ? kEstadoTextoResta : kEstadoTexto);
}

} // namespace

bool EsFinDeLinea(char16_t c) {
    // The terminator counts as a line end, so scans using this test stop at the end of the string
    // without a check of their own.
    return c == 0 || c == 10 || c == 13 || c == 26;
}

int32_t GetLineaBase(const CFuente* fuente) {
    // Fonts without a common ascent carry a marker value instead, which must not be used as a
    // distance.
    if (!fuente) return 0;
    int32_t a = fuente->GetAscenso();
    return a == CFuente::kSinAscensoComun ? fuente->GetMaxDesplazamientoY() : a;
}

uint32_t GetColorEscape(const char16_t* d, uint32_t color) {
    // Spreads a digit over a full channel: 0 gives 0, 5 gives 141 and 9 gives 255. The mask keeps
    // characters that are not digits from spilling into the neighbouring channel.
    auto canal = [](char16_t c) { return uint32_t(int32_t(c - u'0') * 255 / 9) & 255; };
    return (color & 0xff000000u) | canal(d[0]) << 16 | canal(d[1]) << 8 | canal(d[2]);
}

void PreparaPaletaTexto(const CFuente* fuente, uint32_t paleta[256], uint32_t color, int32_t modo) {
    // A null font takes -2, which matches no branch. Branches may leave entries unwritten, so
    // callers clear the array first.
    int32_t p = fuente ? fuente->GetTipoGlifos() : -2;
    if (p == -1) {
        // Stops short of entry 255, which is reserved for the background.
        std::fill(paleta, paleta + 255, color);
    } else if (p == 4) {
        for (uint32_t i = 0; i < 64; i++)
            paleta[i] = (color & 0xffffff) | (4 * i) << 24;
    } else if (p >= 0 && p <= 3) {
        // For each picture type: colours per alpha level, number of levels, and alpha step between
        // levels. Type 0 has 63 colours at 4 levels, with alphas 63, 127, 191 and 255.
        static const uint32_t kN[4] = {63, 31, 15, 1}, kL[4] = {4, 8, 16, 255}, kPaso[4] = {64, 32, 16, 1};
        const std::vector<uint8_t>& tabla = fuente->GetColores();
        for (uint32_t j = 0; j < kL[p]; j++)
            for (uint32_t i = 0; i < kN[p]; i++) {
                // Colour i at alpha level j. In type 1, colour 2 at level 3 is entry 2 + 31 * 3 =
                // 95, with alpha 31 + 32 * 3 = 127.
                uint32_t k = i + kN[p] * j;
                if (k > 254) continue;
                uint32_t rgb = 0;
                // The one-colour type can take the text colour in mode 7; otherwise colours come
                // from the font's table, and one beyond its end stays black.
                if (modo == 7 && p == 3)
                    rgb = color & 0xffffff;
                else if (size_t(i) * 3 + 2 < tabla.size())
                    rgb = uint32_t(tabla[i * 3]) << 16 | uint32_t(tabla[i * 3 + 1]) << 8 | tabla[i * 3 + 2];
                paleta[k] = std::min<uint32_t>(kN[p] + kPaso[p] * j, 255) << 24 | rgb;
            }
    }
    // Abre fills P8 canvases with this index, so it has to be fully transparent for every font
    // type.
    paleta[255] = 0;
}

void DrawQuadTexturaTrabajo(int32_t b, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color) {
    DrawQuadZonaTrabajo(b, x, y, {0, 0, w, h}, color);
}

void DrawQuadZonaTrabajo(int32_t b, int32_t x, int32_t y, const CRectangulo& zona, uint32_t color,
                         int32_t estado) {
    CTexturaD3D* t = TexturaTrabajo();
    if (!t || zona.ancho <= 0 || zona.alto <= 0 || zona.x < 0 || zona.y < 0) return;
    auto* v = static_cast<CVerticeTextura*>(g_pDispositivoD3D->LockVertices(VERT_RHW_COLOR_TEX1, 4));
    if (!v) return;
    const float su = t->m_invAncho, sv = t->m_invAlto;
    // Only the alpha travels in the vertices; the glyph colours are already in the texels or the
    // palette.
    const uint32_t c = color & 0xff000000u;
    const int32_t u0 = zona.x, v0 = zona.y, u1 = zona.x + zona.ancho, v1 = zona.y + zona.alto;
    // Subtracting b puts texel row b at y: with b = 12 and y = 100, row 0 lands at 88. The half
    // pixel lines texels up with Direct3D's pixel centres for pre-transformed vertices, avoiding
    // blur.
    const float x0 = float(x + u0) - 0.5f, y0 = float(y + v0 - b) - 0.5f;
    const float x1 = float(x + u1) - 0.5f, y1 = float(y + v1 - b) - 0.5f;
    // Corner order is top left, top right, bottom left, bottom right, as a two-triangle strip
    // needs.
    v[0] = {x0, y0, 1.0f, 1.0f, c, float(u0) * su, float(v0) * sv};
    v[1] = {x1, y0, 1.0f, 1.0f, c, float(u1) * su, float(v0) * sv};
    v[2] = {x0, y1, 1.0f, 1.0f, c, float(u0) * su, float(v1) * sv};
    v[3] = {x1, y1, 1.0f, 1.0f, c, float(u1) * su, float(v1) * sv};
    g_pDispositivoD3D->UnlockVertices(VERT_RHW_COLOR_TEX1);
    g_pDispositivoD3D->ApplyEstado(estado);
    g_pDispositivoD3D->GetGestorTexturas()->SetTextura(GetTexturaTrabajo(), 0);
    g_pDispositivoD3D->DrawPrimitiva(VERT_RHW_COLOR_TEX1, d3d::D3DPT_TRIANGLESTRIP, 2);
}

void CSuperficieDibujo::DrawTexto(const CFuente* f, int32_t x, int32_t y, uint32_t color,
                                  const char16_t* texto, int32_t modo) {
    if (!f || !texto || !*texto || !f->IsCargada()) return;
    // One line only: what follows a line feed goes on after the characters before it.
    int32_t ancho = 0;
    // Adds up the whole string and skips escapes exactly as the drawing loop does. A width that
    // restarted at a line feed would make the canvas too narrow.
    for (const char16_t* p = texto; *p; p++) {
        if (*p == u'\t') {
            if (!p[1] || !p[2] || !p[3]) break;
            p += 3;
        } else if (*p != u'\n') {
            ancho += f->GetAvance(f->ToMayuscula(*p));
        }
    }
    DrawLineaTexto(*this, f, x, y, color, texto, modo, ancho, false, [](uint32_t) { return 0; });
}

void CSuperficieDibujo::DrawTextoCentrado(const CFuente* f, int32_t x, int32_t y, uint32_t color,
                                          const char16_t* texto, int32_t modo) {
    if (!f || !texto) return;
    int32_t w = f->GetAnchoTexto(texto), h = f->GetAltoTexto(texto);
    // DrawTexto expects a baseline, so the line base is added after moving up half the height: y =
    // 100, base 12 and height 16 give 104.
    DrawTexto(f, x - (w >> 1), y + GetLineaBase(f) - (h >> 1), color, texto, modo);
}

void CSuperficieDibujo::DrawTextoJustificado(const CFuente* f, int32_t x, int32_t y, int32_t ancho,
                                             uint32_t color, const char16_t* texto, int32_t modo) {
    if (!f || !texto || !*texto) return;
    size_t n = 0;
    int32_t espacios = 0;
    for (; texto[n]; n++)
        if (texto[n] == u' ') espacios++;
    // A space at the very end is no gap to stretch. Its advance is given back to the room to be
    // shared, so the last visible word reaches the edge.
    const bool finEspacio = texto[n - 1] == u' ';
    if (finEspacio) espacios--;
    int32_t extra = ancho - f->GetAnchoTexto(texto) + (finEspacio ? f->GetAvance(' ') : 0);
    int32_t por = 0, resto = 0;
    if (espacios > 0 && extra > 0) {
        // Leftover pixels go one each to the first gaps: 20 pixels over 3 spaces give 6 each and 2
        // left, so the gaps grow by 7, 7 and 6.
        por = extra / espacios;
        resto = extra % espacios;
    }
    if (!f->IsCargada()) return;
    // Repeats the sharing to size the canvas; without the added pixels the end of the stretched
    // line would be cut off.
    int32_t total = 0, r = resto;
    for (size_t i = 0; i < n; i++) {
        uint32_t c = f->ToMayuscula(texto[i]);
        total += f->GetAvance(c);
        if (texto[i] == u' ') total += por + (r-- > 0 ? 1 : 0);
    }
    // The sizing loop used up the counter. It must start again, as the callback below captures it
    // by reference and counts it down a second time.
    r = resto;
    DrawLineaTexto(*this, f, x, y, color, texto, modo, total, true, [&](uint32_t c) {
        if (c != ' ') return 0;
        return por + (r-- > 0 ? 1 : 0);
    });
}

int32_t CSuperficieDibujo::DrawTextoCaja(const CFuente* f, int32_t x, int32_t y, int32_t W, int32_t H,
                                         int32_t saltar, bool justificar, uint32_t color,
                                         const char16_t* texto, bool soloContar, int32_t modo, bool sangria,
                                         bool cortaEnEspacios) {
    if (!f || !texto) return 0;
    size_t largo = 0;
    while (texto[largo])
        largo++;
    std::vector<char16_t> linea;
    linea.reserve(largo + 1);
    const int32_t altoLinea = f->GetAltoLinea();
    // Only whole lines fit: a height of 100 with lines of 16 allows 6. With no height or when
    // counting, the text length is limit enough, since each line that continues the loop consumes
    // at least one character.
    int64_t maxLineas = (H != 0 && !soloContar && altoLinea > 0) ? H / altoLinea : int64_t(largo);
    // Moves from the top of the box to the first baseline, which is what the line functions take.
    y += f->GetMaxDesplazamientoY();
    int32_t indent = 0, dibujadas = 0, saltadas = 0;
    bool inicioParrafo = true;
    const char16_t* p = texto;
    while (*p && dibujadas < maxLineas) {
        linea.clear();
        CMedidaLinea medida(f);
        int32_t t = 0;
        // Wrapped lines of a paragraph start with as many spaces as its first line had leading
        // spaces and dashes, and their width counts towards the limit.
        if (!inicioParrafo && sangria) {
            linea.assign(size_t(indent), u' ');
            for (int32_t i = 0; i < indent; i++)
                medida.Suma(u' ');
            t = medida.Ancho();
        }
        const char16_t* inicio = p;
        bool primera = true;
        bool finLinea = false;
        while (!EsFinDeLinea(*p) && t < W) {
            // The next word, with the space that ends it.
            const char16_t* q = p;
            // Without breaking at spaces, the rest of the paragraph is one word, so lines are cut
            // at any character.
            while (!EsFinDeLinea(*q) && !(cortaEnEspacios && *q == u' '))
                q++;
            if (primera) {
                // The first word goes character by character and is cut where it reaches the box.
                while (p < q && t < W) {
                    // The character that reaches the limit is still kept. This lets a word wider
                    // than the box move forward instead of being retried without end.
                    medida.Suma(*p);
                    linea.push_back(*p++);
                    t = medida.Ancho();
                }
                // The space enters the measure but not t, so a trailing space alone does not close
                // the line, while the next word is measured with it included.
                if (p == q && *p == u' ' && t < W) {
                    medida.Suma(*p);
                    linea.push_back(*p++);
                }
                primera = false;
                continue;
            }
            // Tries the word on a copy, escape state included; if it does not fit, the line and
            // its measure are unchanged and the word starts the next line.
            CMedidaLinea prueba = medida;
            for (const char16_t* k = p; k < q; k++)
                prueba.Suma(*k);
            if (prueba.Ancho() >= W) break;
            linea.insert(linea.end(), p, q);
            medida = prueba;
            t = medida.Ancho();
            p = q;
            if (*p == u' ') {
                medida.Suma(*p);
                linea.push_back(*p++);
            }
        }
        // Tells a paragraph's end from a wrap: it keeps the last line unjustified and decides
        // whether the next line is indented.
        finLinea = EsFinDeLinea(*p);
        if (inicioParrafo && sangria) {
            // Taken from the paragraph's first line: one starting with a dash and a space indents
            // its following lines by 2.
            indent = 0;
            while (size_t(indent) < linea.size() &&
                   (linea[size_t(indent)] == u' ' || linea[size_t(indent)] == u'-'))
                indent++;
        }
        // Skipped lines are wrapped like the rest but neither counted nor moved past, so the first
        // line shown sits at the top of the box.
        if (saltadas < saltar) {
            saltadas++;
        } else {
            if (!soloContar) {
                // The line functions read up to a terminator, which the vector lacks until here.
                linea.push_back(0);
                if (justificar && !finLinea)
                    DrawTextoJustificado(f, x, y, W, color, linea.data(), modo);
                else
                    DrawTexto(f, x, y, color, linea.data(), modo);
            }
            dibujadas++;
            y += altoLinea;
        }
        inicioParrafo = finLinea;
        // A run of returns and then a run of line feeds pass as one line end. Two line feeds in a
        // row leave no blank line, while two return and line feed pairs leave one.
        if (*p == 13)
            while (*p == 13)
                p++;
        while (*p == 10)
            p++;
        // Character 26 is never passed over: the line after it consumes nothing and ends the box.
        if (p == inicio) break;
    }
    return soloContar ? dibujadas : 0;
}

void CSuperficieDibujo::DrawCaracter(const CFuente* f, int32_t x, int32_t y, uint32_t c, uint32_t color,
                                     int32_t modo) {
    if (!f || !f->IsCargada() || !m_buffer) return;
    // Picture glyphs bring their own colours, so the font draws them itself and the text colour is
    // not used.
    if (f->IsImagenes()) {
        f->DrawCaracter(this, c, x, y, uint32_t(modo));
        return;
    }
    if (!f->IsDibujable(c)) return;
    CRectangulo d;
    int32_t offset[2];
    if (!ClipRect(d, offset,
                  {x, y - f->GetDesplazamientoY(c), f->GetAnchoCaracter(c), f->GetAltoCaracter(c)}))
        return;
    CDescriptorBuffer* desc = nullptr;
    // Rows are written as 16-bit pixels, so other depths draw nothing. A descriptor is handed out
    // only by a lock that succeeded, so a non-null one must be released.
    if (m_buffer->Lock(&desc) != 0 || !desc || !desc->bits || desc->bytesPixel != 2) {
        if (desc) m_buffer->Unlock(&desc);
        return;
    }
    // The clip offsets skip the glyph's hidden rows and columns, while d gives the visible part in
    // the buffer.
    for (int32_t r = 0; r < d.alto; r++)
        f->DrawFila16(c, offset[1] + r,
                      reinterpret_cast<uint16_t*>(desc->bits + size_t(d.y + r) * size_t(desc->pitch)) + d.x,
                      d.ancho, offset[0], uint16_t(color), modo);
    m_buffer->Unlock(&desc);
}

void DrawTextoFormatoW(CSuperficieDibujo* superficie, const CFuente* fuente, int32_t x, int32_t y,
                       uint32_t color, int32_t modo, const char* formato, ...) {
    if (!superficie || !formato) return;
    char buffer[2000];
    va_list args;
    va_start(args, formato);
    // Output is cut to 1,999 characters plus the terminator, so the wide copy of equal size always
    // has room.
    vsnprintf(buffer, sizeof(buffer), formato, args);
    va_end(args);
    char16_t ancho[2000];
    size_t i = 0;
    // Going through an unsigned byte keeps codes above 127 from being sign-extended: 0xE9 becomes
    // 0x00E9, not 0xFFE9.
    for (; buffer[i]; i++)
        ancho[i] = char16_t(uint8_t(buffer[i]));
    ancho[i] = 0;
    superficie->DrawTexto(fuente, x, y, color, ancho, modo == 0 ? 1 : modo);
}

void CSuperficieDibujo::DrawTextoSistema(int32_t x, int32_t y, uint32_t color, uint32_t sombra,
                                         const char* texto) {
    if (!texto || !*texto) return;
    int32_t ancho = 0;
    for (const char* p = texto; *p; p++) {
        if (*p == '\t') {
            if (!p[1] || !p[2] || !p[3]) break;
            p += 3;
        } else if (*p != '\n') {
            // Each character takes a cell 8 pixels wide; escapes and line feeds take none,
            // matching the loop below.
            ancho += 8;
        }
    }
    CLienzoTexto l;
    if (!l.Abre(ancho, 16)) return;
    // Entry 0 the shadow, 1 the text colour, 2 onwards one per colour escape (up to 254).
    uint32_t paleta[256] = {};
    paleta[0] = (sombra & 0xffffff) | 0x80000000u;
    paleta[1] = color | 0xff000000u;
    uint8_t indice = 1;
    uint32_t actual = paleta[1];
    int32_t pen = 0;
    for (const char* p = texto; *p && pen < l.ancho; p++) {
        if (*p == '\t') {
            if (!p[1] || !p[2] || !p[3]) break;
            const char16_t d[3] = {char16_t(uint8_t(p[1])), char16_t(uint8_t(p[2])), char16_t(uint8_t(p[3]))};
            p += 3;
            // Entry 255 must remain clear. Once the indices run out the last colour stays, and the
            // digits have already been skipped, so they are not drawn as text.
            if (indice >= 254) continue;
            actual = GetColorEscape(d, actual);
            paleta[++indice] = actual;
            continue;
        }
        if (*p == '\n') continue;
        const uint8_t c = uint8_t(*p);
        CCajaTexeles caja[2];
        bool escrito[2];
        if (l.p8) {
            // The shadow is written first, one pixel right and down, so the character covers it
            // where they overlap.
            escrito[0] = DrawCaracterSistema8(m_clip, x + pen + 1, y + 1, pen + 1, c, 0, l.bits, l.pitch,
                                              l.ancho, &caja[0]);
            escrito[1] =
                DrawCaracterSistema8(m_clip, x + pen, y, pen, c, indice, l.bits, l.pitch, l.ancho, &caja[1]);
        } else {
            escrito[0] = DrawCaracterSistema32(m_clip, x + pen + 1, y + 1, pen + 1, c, paleta[0], l.bits,
                                               l.pitch, l.ancho, &caja[0]);
            escrito[1] =
                DrawCaracterSistema32(m_clip, x + pen, y, pen, c, actual, l.bits, l.pitch, l.ancho, &caja[1]);
        }
        // Marks only the boxes of glyphs reported as written; the others leave their box unused.
        for (int i = 0; i < 2; i++)
            if (escrito[i]) l.Marca(caja[i].x0, caja[i].y0, caja[i].x1, caja[i].y1);
        pen += 8;
    }
    l.Cierra();
    if (l.p8) l.textura->SetPaleta(paleta);
    // Only the written texels: the rest of the cleared rectangle is clear and would leave the target as it
    // is.
    l.DrawEscrito(0, x + m_clip.x, y + m_clip.y, 0xff000000u);
}

void DrawTextoFormato(CSuperficieDibujo* superficie, int32_t x, int32_t y, uint32_t color, uint32_t sombra,
                      const char* formato, ...) {
    if (!superficie || !formato) return;
    char buffer[2000];
    va_list args;
    va_start(args, formato);
    vsnprintf(buffer, sizeof(buffer), formato, args);
    va_end(args);
    superficie->DrawTextoSistema(x, y, color, sombra, buffer);
}
