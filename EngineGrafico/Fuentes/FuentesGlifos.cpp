// The glyph data of the three font kinds: mask rows, colour glyph pictures with their palette ramps, and
// the shared store of Unicode glyphs, with the row and glyph writers of each.
#include <algorithm>
#include <cstring>
#include <new>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/Filas/CodigosFila.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "utils/LittleEndian.h"

namespace {

// Halves the three channels of an RGB565 value at once. After the shift, the low bits of red and
// green land in the top bits of green and blue; the mask 0x7bef clears them along with bit 15. Two
// halves can then be added without a carry between channels: 0xFFFF gives 0x7BEF, and twice that
// is 0xF7DE.
uint16_t Mitad565(uint32_t c) {
    return uint16_t((c >> 1) & 0x7bef);
}
uint32_t ConAlfa(uint32_t color, uint32_t alfa) {
    return (color & 0xffffff) | alfa << 24;
}

// The one store of Unicode glyphs: 256 pages of 256 offsets into one data block.
struct CAlmacenUnicode {
    // Indexed by the high byte of the code. A null page means no code in that range has a glyph;
    // inside a page, -1 marks a missing glyph, and other entries are byte offsets into `datos`.
    std::unique_ptr<int32_t[]> paginas[256];
    std::vector<uint8_t> datos;
    // Fonts holding the store. Vacia leaves this count alone, so its callers keep it in step.
    int32_t usos = 0;

    void Vacia() {
        for (auto& p : paginas)
            p.reset();
        datos.clear();
    }
};
CAlmacenUnicode s_almacen;

} // namespace

// ---- Mask fonts ----

void CFuenteMascara::Free() {
    m_datos.clear();
    m_offsets.clear();
    CFuente::Free();
}

// After the header come one 32-bit offset per glyph and then the glyph block, whose size is the
// first word of the file. The offset table must lie inside the file: it is read before the size
// test, and `tam - pos` is unsigned. Null data gives a font with no glyph data, which counts as
// success.
bool CFuenteMascara::LoadGlifos(const uint8_t* datos, size_t tam, size_t pos) {
    if (!datos) return true;
    uint32_t tamGlifos = le::Load32(datos);
    size_t n = m_glifos.size();
    m_offsets.resize(n);
    for (size_t i = 0; i < n; i++) {
        m_offsets[i] = le::Load32(datos + pos + 4 * i);
        const CGlifoFuente& g = m_glifos[i];
        // Summed in 64 bits so that a huge offset cannot wrap round and pass. Absent glyphs keep
        // an unchecked offset, which is why Bloque refuses them before using it.
        if (g.presente && uint64_t(m_offsets[i]) + uint64_t(g.ancho) * uint64_t(g.alto) > tamGlifos)
            return false;
    }
    pos += 4 * n;
    if (tam - pos < tamGlifos) return false;
    m_datos.assign(datos + pos, datos + pos + tamGlifos);
    // Mask glyphs have no palette.
    m_tipoGlifos = -1;
    return true;
}

// Glyphs are stored one byte a pixel, row after row without padding. `largo` and `filas` come in
// as the wanted size and go out cut to the glyph: for one 8 wide and 12 high, asking 10 x 4 from
// column 5 of row 10 gives 3 x 2, starting at byte 10 * 8 + 5 = 85.
const uint8_t* CFuenteMascara::Bloque(uint32_t codigo, int32_t primeraFila, int32_t primeraColumna,
                                      int32_t& largo, int32_t& filas, int32_t& paso) const {
    const CGlifoFuente* g = GetRegistro(codigo);
    if (!g || !g->presente || primeraFila < 0 || primeraFila >= g->alto || primeraColumna < 0 ||
        primeraColumna >= g->ancho)
        return nullptr;
    // The start was checked above, so both remainders are at least 1; only a request of zero or
    // less can fail the next test.
    largo = std::min(largo, g->ancho - primeraColumna);
    filas = std::min(filas, g->alto - primeraFila);
    if (largo <= 0 || filas <= 0) return nullptr;
    paso = g->ancho;
    return m_datos.data() + m_offsets[m_mapa[codigo]] + size_t(primeraFila) * size_t(g->ancho) +
           size_t(primeraColumna);
}

// Mask value 2 is a full pixel and 1 a weak one; other values leave the destination as it is. d[0]
// receives the pixel at `primeraColumna`, not the glyph's column 0.
void CFuenteMascara::DrawFila16(uint32_t codigo, int32_t fila, uint16_t* d, int32_t largo,
                                int32_t primeraColumna, uint16_t color, int32_t modo) const {
    int32_t filas = 1, paso = 0;
    const uint8_t* s = Bloque(codigo, fila, primeraColumna, largo, filas, paso);
    if (!s) return;
    for (int32_t i = 0; i < largo; i++) {
        uint8_t v = s[i];
        if (v != 1 && v != 2) continue;
        switch (modo) {
        case 1:
            // The weak pixel is the average of colour and destination, made from two halves: white
            // over black gives 0x7BEF.
            d[i] = v == 2 ? color : uint16_t(Mitad565(color) + Mitad565(d[i]));
            break;
        case 3:
            // This mode drops the weak pixels and averages the full ones, so the glyph comes out
            // thinner and half transparent.
            if (v == 2) d[i] = uint16_t(Mitad565(color) + Mitad565(d[i]));
            break;
        case 5:
            d[i] = GetMezclaAditiva16(d[i], v == 2 ? color : Mitad565(color));
            break;
        default:
            d[i] = GetMezclaSustractiva16(d[i], v == 2 ? color : Mitad565(color));
            break;
        }
    }
}

namespace {

// What a mask pixel becomes on the 32-bit and 8-bit destinations: 0 nothing, 1 the weaker value (alpha
// 0xC0, index 194), 2 the full one (alpha 0xFF, index 254).
int NivelMascara(uint8_t v, int32_t modo) {
    if (v != 1 && v != 2) return 0;
    // Same choice as mode 3 of DrawFila16: weak pixels vanish and full ones get the weaker value.
    if (modo == 3) return v == 2 ? 1 : 0;
    // Both mask values end up at the weaker level, so the edge is no longer told from the body.
    if (modo == 5) return 1;
    return v;
}

// The bytes of x that are 0 as 0xFF, the others as 0.
uint64_t BytesCero(uint64_t x) {
    constexpr uint64_t SIETE = 0x7F7F7F7F7F7F7F7Full;
    // Adding 0x7F to the low seven bits raises the top bit if one of them is set, and cannot carry
    // into the next byte (at most 0xFE). The OR with x catches 0x80, whose low bits are all zero.
    const uint64_t noCero = ((x & SIETE) + SIETE) | x; // top bit of each byte: the byte is not 0
    // Leaves 1 in each zero byte; the product by 0xFF widens it to the full byte, again without
    // carries.
    return ((~noCero >> 7) & 0x0101010101010101ull) * 0xFF;
}

} // namespace

// One body for both texel sizes. The mode is turned into small tables once, before the loops.
// valores[0] is never read, because level 0 leaves the texel alone.
template <class T>
void CFuenteMascara::DrawMascara(uint32_t codigo, T* d, int32_t pasoDestino, int32_t primeraColumna,
                                 int32_t primeraFila, int32_t largo, int32_t filas, int32_t modo,
                                 const T valores[3]) const {
    int32_t paso = 0;
    const uint8_t* s = Bloque(codigo, primeraFila, primeraColumna, largo, filas, paso);
    if (!s) return;
    // Per mask value 0, 1, 2 and above: the bits of the texel kept and the value put in. Glyph rows mix the
    // values closely, so the loop masks instead of branching.
    T conserva[4] = {T(~T(0)), T(~T(0)), T(~T(0)), T(~T(0))}, pon[4] = {};
    // In mode 3, for example, value 1 keeps its all-ones mask and value 2 gets conserva 0 and pon
    // = valores[1], which is 194 on an 8-bit destination.
    for (uint8_t v = 1; v <= 2; v++)
        if (const int n = NivelMascara(v, modo)) {
            conserva[v] = 0;
            pon[v] = valores[n];
        }
    // The source steps by the glyph's width and the destination by the caller's row step, so the
    // two may differ.
    for (int32_t y = 0; y < filas; y++, s += paso, d += pasoDestino) {
        int32_t i = 0;
        if constexpr (sizeof(T) == 1) {
            // Eight texels at once: a byte mask per written value.
            constexpr uint64_t UNOS = 0x0101010101010101ull;
            // A value whose texels are kept gets an empty mask here, which cancels its matches in
            // the loop below.
            const uint64_t escribe1 = conserva[1] ? 0 : ~uint64_t(0),
                           escribe2 = conserva[2] ? 0 : ~uint64_t(0);
            const uint64_t pon1 = pon[1] * UNOS, pon2 = pon[2] * UNOS;
            // Only whole groups of eight inside the row; the loop after it finishes the rest, so
            // nothing past `largo` is read or written. memcpy allows addresses of any alignment,
            // and byte order does not matter because source and destination are loaded alike.
            for (; i + 8 <= largo; i += 8) {
                uint64_t v, t;
                memcpy(&v, s + i, 8);
                memcpy(&t, d + i, 8);
                // The XOR turns the bytes equal to 1 (or 2) into zero, which BytesCero then marks.
                // A byte cannot match both, so the two masks never overlap.
                const uint64_t m1 = BytesCero(v ^ UNOS) & escribe1, m2 = BytesCero(v ^ (2 * UNOS)) & escribe2;
                t = (t & ~(m1 | m2)) | (m1 & pon1) | (m2 & pon2);
                memcpy(d + i, &t, 8);
            }
        }
        for (; i < largo; i++) {
            // Values from 3 up share the last table entry, which keeps the texel; without the
            // limit they would index past the tables.
            const uint8_t v = std::min<uint8_t>(s[i], 3);
            d[i] = T((d[i] & conserva[v]) | pon[v]);
        }
    }
}

void CFuenteMascara::DrawBloque32(uint32_t codigo, uint32_t* d, int32_t paso, int32_t primeraColumna,
                                  int32_t primeraFila, int32_t ancho, int32_t alto, uint32_t color,
                                  int32_t modo, const uint32_t*) const {
    // The alpha that comes in `color` is discarded; coverage alone decides it.
    const uint32_t valores[3] = {0, ConAlfa(color, 0xc0), ConAlfa(color, 0xff)};
    DrawMascara(codigo, d, paso, primeraColumna, primeraFila, ancho, alto, modo, valores);
}

void CFuenteMascara::DrawBloque8(uint32_t codigo, uint8_t* d, int32_t paso, int32_t primeraColumna,
                                 int32_t primeraFila, int32_t ancho, int32_t alto, uint32_t, int32_t modo,
                                 const uint32_t*) const {
    // Colour and table are ignored: this form writes only the index of the level.
    const uint8_t valores[3] = {0, 194, 254};
    DrawMascara(codigo, d, paso, primeraColumna, primeraFila, ancho, alto, modo, valores);
}

void CFuenteMascara::DrawFila32(uint32_t codigo, int32_t fila, uint32_t* d, int32_t largo,
                                int32_t primeraColumna, uint32_t color, int32_t modo,
                                const uint32_t* tabla) const {
    // A row is a block one row high, so the row step of 0 is never used to reach a second row.
    DrawBloque32(codigo, d, 0, primeraColumna, fila, largo, 1, color, modo, tabla);
}

void CFuenteMascara::DrawFila8(uint32_t codigo, int32_t fila, uint8_t* d, int32_t largo,
                               int32_t primeraColumna, uint32_t color, int32_t modo,
                               const uint32_t* tabla) const {
    DrawBloque8(codigo, d, 0, primeraColumna, fila, largo, 1, color, modo, tabla);
}

// ---- Colour fonts ----

CFuenteColor::CFuenteColor() : CFuente(false) {}
// Defined here because the header only forward-declares CImagenRLE and CPaleta, and the unique_ptr
// members need the complete types to delete them.
CFuenteColor::~CFuenteColor() {
    Free();
}

void CFuenteColor::Free() {
    m_imagenes.clear();
    m_rampas[0].clear();
    m_rampas[1].clear();
    m_paleta.reset();
    CFuente::Free();
}

// The offset table is followed by a block holding the colour count, three bytes a colour and the
// glyph records; offsets count from the start of that block. When it answers false, whatever was
// already filled stays until Free.
bool CFuenteColor::LoadGlifos(const uint8_t* datos, size_t tam, size_t pos) {
    if (!datos) return true;
    uint32_t tamGlifos = le::Load32(datos);
    size_t n = m_glifos.size();
    const uint8_t* offsets = datos + pos;
    pos += 4 * n;
    if (tam - pos < tamGlifos) return false;
    const uint8_t* bloque = datos + pos;
    // Too short even for the colour count, which is accepted only for a font without glyphs.
    if (tamGlifos < 4) return n == 0;
    uint32_t numColores = le::Load32(bloque);
    if (numColores > 256 || uint64_t(numColores) * 3 + 4 > tamGlifos) return false;
    m_colores.assign(bloque + 4, bloque + 4 + size_t(numColores) * 3);
    for (int fila = 0; fila < 2; fila++) {
        m_rampas[fila].resize(numColores);
        for (uint32_t i = 0; i < numColores; i++) {
            uint32_t rgb = 0;
            for (int k = 0; k < 3; k++) {
                // Row 1 is brightened by 1.4 and capped before the cast: 101 becomes 141, and 200
                // would be 280 but stays at 255.
                float v = m_colores[size_t(i) * 3 + k] * (fila ? 1.4f : 1.0f);
                rgb = rgb << 8 | uint32_t(std::min(v, 255.0f));
            }
            m_rampas[fila][i] = 0xff000000u | rgb;
        }
    }
    // The software path needs the same two rows as RGB565, with the same factors 1.0 and 1.4 so
    // that both paths agree. Without colours the palette stays null and DrawCaracter draws
    // nothing.
    if (numColores > 0) {
        m_paleta.reset(new (std::nothrow) CPaleta);
        if (!m_paleta || m_paleta->Create(numColores, 2) != 0) return false;
        memcpy(m_paleta->GetColores(), m_colores.data(), m_colores.size());
        m_paleta->BuildRampa(g_FormatoRGB565, 1.0f, 1.0f, 1.0f, 0, 0, -1);
        m_paleta->BuildRampa(g_FormatoRGB565, 1.4f, 1.4f, 1.4f, 1, 0, -1);
        if (!m_paleta->GetRampa16(1)) return false;
    }
    // One slot per glyph record, so m_mapa indexes both lists alike. Glyphs skipped below keep a
    // null picture.
    m_imagenes.resize(n);
    for (size_t i = 0; i < n; i++) {
        const CGlifoFuente& g = m_glifos[i];
        if (!g.presente || !g.ancho || !g.alto) continue;
        uint32_t off = le::Load32(offsets + 4 * i);
        uint64_t filas = uint64_t(g.alto) * 4;
        // Must come before the size word is read at that offset.
        if (uint64_t(off) + 4 > tamGlifos) return false;
        uint32_t tamDatos = le::Load32(bloque + off);
        // A record is its data size, four bytes per row and the data: a glyph 10 rows high with
        // 200 data bytes takes 4 + 40 + 200 = 244, which must end inside the block.
        if (uint64_t(off) + 4 + filas + tamDatos > tamGlifos) return false;
        auto imagen = std::unique_ptr<CImagenRLE>(new (std::nothrow) CImagenRLE);
        // The copy below fills the whole block.
        if (!imagen ||
            imagen->Create(uint32_t(g.ancho), uint32_t(g.alto), tamDatos, CImagenRLE::BLOQUE_SIN_CEROS) != 0)
            return false;
        memcpy(imagen->GetBloque(), bloque + off + 4, size_t(filas) + tamDatos);
        // The hot spot carries the glyph's vertical offset, so DrawCaracter can pass the baseline
        // position without correcting it for each glyph.
        imagen->m_hotX = 0;
        imagen->m_hotY = g.despY;
        // One glyph refused here makes the whole load fail. The check has to follow the copy,
        // since it works on the rows just filled.
        if (!imagen->ValidaFilas(numColores)) return false;
        m_imagenes[i] = std::move(imagen);
    }
    return true;
}

const CImagenRLE* CFuenteColor::GetImagen(uint32_t codigo) const {
    const CGlifoFuente* g = GetRegistro(codigo);
    if (!g || !g->presente) return nullptr;
    uint8_t i = m_mapa[codigo];
    // Also turns away the "no glyph" index when it lies beyond the pictures.
    return i < m_imagenes.size() ? m_imagenes[i].get() : nullptr;
}

// Bit 4 of the flags selects the palette row and is removed before the rest goes on as the
// picture's own flags.
void CFuenteColor::DrawCaracter(CSuperficieDibujo* superficie, uint32_t codigo, int32_t x, int32_t y,
                                uint32_t flags) const {
    const CImagenRLE* imagen = GetImagen(codigo);
    if (!superficie || !imagen || !m_paleta) return;
    // Row parameter 32: the alpha level of the translucent runs in the alpha mode.
    superficie->DrawImagen(x, y, imagen, (flags >> 4) & 1, m_paleta.get(), flags & ~0x10u, 32, 0, nullptr, 0,
                           1.0f);
}

uint32_t CFuenteColor::GetColorPaleta(uint32_t i, int fila) const {
    const auto& r = m_rampas[fila ? 1 : 0];
    // An index beyond the palette gives 0, a fully transparent texel.
    return i < r.size() ? r[i] : 0;
}

// Calls f with positions relative to the requested corner, so writers can use them directly as
// destination coordinates. `primeraFila` must not be negative; starting below the picture's last
// row yields no rows.
template <class F>
void CFuenteColor::RecorreGlifo(uint32_t codigo, int32_t primeraColumna, int32_t primeraFila, int32_t ancho,
                                int32_t alto, F&& f) const {
    const CImagenRLE* imagen = GetImagen(codigo);
    if (!imagen) return;
    int32_t filas = std::min<int64_t>(int64_t(imagen->m_alto) - primeraFila, alto);
    for (int32_t y = 0; y < filas; y++) {
        const uint8_t* fila = imagen->GetDatosFila(uint32_t(primeraFila + y));
        const uint8_t* fin = imagen->GetBloque() + imagen->GetTamBloque();
        RecorreFila<CodPlana>(fila, fin, imagen->m_ancho,
                              [&](uint32_t col, int clase, uint32_t indice, uint32_t) {
                                  // Rows are decoded from their first column whatever part is
                                  // wanted, and columns outside the window are dropped here.
                                  int32_t x = int32_t(col) - primeraColumna;
                                  if (x >= 0 && x < ancho) f(x, y, clase, indice);
                              });
    }
}

void CFuenteColor::DrawCaracterTextura32(uint32_t codigo, uint32_t* destino, int32_t paso,
                                         int32_t primeraColumna, int32_t primeraFila, int32_t ancho,
                                         int32_t alto, uint32_t flags) const {
    const int fila = (flags & 0x10) ? 1 : 0;
    // Palette kinds 0 to 3 pack n colours by L coverage levels into the indices.
    static const int32_t kColores[4] = {63, 31, 15, 1}, kPasos[4] = {64, 32, 16, 1};
    const int32_t p = m_tipoGlifos;
    RecorreGlifo(codigo, primeraColumna, primeraFila, ancho, alto,
                 [&](int32_t x, int32_t y, int, uint32_t i) {
                     uint32_t argb;
                     if (p >= 0 && p <= 3) {
                         uint32_t n = uint32_t(kColores[p]);
                         // With kind 1 (31 colours, step 32), index 70 is level 2 and colour 8:
                         // alpha 31 + 32 * 2 = 95. The last level of kinds 0 to 2 comes out at
                         // exactly 255, and the cap holds the indices beyond it.
                         uint32_t alfa = std::min<uint32_t>(n + uint32_t(kPasos[p]) * (i / n), 255);
                         argb = ConAlfa(GetColorPaleta(i % n, fila), alfa);
                     } else {
                         // Other kinds use the index directly as a palette entry, with the opaque
                         // alpha stored in the ramp.
                         argb = GetColorPaleta(i, fila);
                     }
                     destino[size_t(y) * size_t(paso) + size_t(x)] = argb;
                 });
}

// Writes palette indices rather than colours, so the flags, and with them the brightened row, have
// no effect here.
void CFuenteColor::DrawCaracterTextura8(uint32_t codigo, uint8_t* destino, int32_t paso,
                                        int32_t primeraColumna, int32_t primeraFila, int32_t ancho,
                                        int32_t alto, uint32_t) const {
    RecorreGlifo(codigo, primeraColumna, primeraFila, ancho, alto,
                 [&](int32_t x, int32_t y, int, uint32_t i) {
                     // Index 255 is the text palette's transparent entry.
                     destino[size_t(y) * size_t(paso) + size_t(x)] = uint8_t(std::min<uint32_t>(i, 254));
                 });
}

// ---- Unicode fonts ----

int32_t CFuenteUnicode::GetUsosAlmacen() {
    return s_almacen.usos;
}

// Reads its own header from the start of the file, hence the unused position: glyph count, line
// height, block size, then six bytes per glyph (code and offset). Once the store has a user, later
// fonts join it without reading their own data and keep the line height they came with.
bool CFuenteUnicode::LoadGlifos(const uint8_t* datos, size_t tam, size_t) {
    m_ascenso = m_altoLinea;
    if (s_almacen.usos > 0 || !datos) {
        s_almacen.usos++;
        m_enAlmacen = true;
        return true;
    }
    s_almacen.Vacia();
    if (tam < 8) return false;
    uint32_t g = le::Load16(datos), tamGlifos = le::Load32(datos + 4);
    // Added in 64 bits against wrapping: 100 glyphs with 5000 data bytes need 8 + 600 + 5000 =
    // 5608 bytes.
    if (uint64_t(8) + uint64_t(g) * 6 + tamGlifos > tam) return false;
    m_altoLinea = le::Load16(datos + 2);
    m_ascenso = m_altoLinea;
    for (uint32_t i = 0; i < g; i++) {
        const uint8_t* e = datos + 8 + 6 * size_t(i);
        uint32_t codigo = le::Load16(e);
        int32_t off = le::LoadI32(e + 2);
        // A glyph needs its advance byte and the five that follow inside the data block.
        if (off < 0 || uint64_t(off) + 6 > tamGlifos) {
            // Pages filled by earlier entries are dropped, so a damaged file leaves no offsets
            // without data behind them.
            s_almacen.Vacia();
            return false;
        }
        // Code 0x4E2D goes to page 0x4E, entry 0x2D. Pages are created on first use, so unused
        // ranges cost one null pointer.
        auto& pagina = s_almacen.paginas[codigo >> 8];
        if (!pagina) {
            pagina.reset(new (std::nothrow) int32_t[256]);
            if (!pagina) {
                s_almacen.Vacia();
                return false;
            }
            // 0 is a valid offset, so absence needs a negative mark.
            std::fill(pagina.get(), pagina.get() + 256, -1);
        }
        // If a code appears twice, the later entry wins.
        pagina[codigo & 255] = off;
    }
    const uint8_t* bloque = datos + 8 + 6 * size_t(g);
    s_almacen.datos.assign(bloque, bloque + tamGlifos);
    // Counted only after everything succeeded, so Free has nothing to give back for a failed load.
    s_almacen.usos++;
    m_enAlmacen = true;
    return true;
}

void CFuenteUnicode::Free() {
    // The flag makes a second Free harmless, as when the destructor follows an explicit call: one
    // font gives up its use only once. The last one out empties the store.
    if (m_enAlmacen) {
        m_enAlmacen = false;
        if (--s_almacen.usos <= 0) {
            s_almacen.usos = 0;
            s_almacen.Vacia();
        }
    }
    CFuente::Free();
}

const uint8_t* CFuenteUnicode::GetGlifo(uint32_t codigo, uint32_t* bytes) const {
    // A font that has not joined the store sees no glyphs, even while others keep it filled.
    if (!m_enAlmacen || codigo > 0xffff) return nullptr;
    const auto& pagina = s_almacen.paginas[codigo >> 8];
    if (!pagina || pagina[codigo & 255] < 0) return nullptr;
    size_t off = size_t(pagina[codigo & 255]);
    if (off >= s_almacen.datos.size()) return nullptr;
    // Counts to the end of the whole data block, not of this glyph, whose length is not stored;
    // readers must stop by themselves.
    if (bytes) *bytes = uint32_t(s_almacen.datos.size() - off);
    return s_almacen.datos.data() + off;
}

template <class F>
bool CFuenteUnicode::RecorreFilaGlifo(uint32_t codigo, int32_t fila, int32_t primeraColumna, int32_t largo,
                                      F&& f) const {
    uint32_t bytes = 0;
    const uint8_t* g = GetGlifo(codigo, &bytes);
    if (!g || fila < 0 || bytes < 6) return false;
    const uint8_t* p = g + 6;
    const uint8_t* fin = g + bytes;
    // Pixels are counted from the glyph's first row; a run may cross into the next row.
    const int64_t desde = int64_t(fila) * 32 + std::max(primeraColumna, 0);
    // Rows are 32 pixels wide. Row 2 from column 4 for 10 pixels is the range 68 to 78; without
    // the limit of 32 a long request would take pixels of the next row.
    const int64_t hasta = int64_t(fila) * 32 + std::min<int64_t>(int64_t(primeraColumna) + largo, 32);
    int64_t px = 0;
    // There is no row index, so decoding starts at the glyph's first pixel each time and skips up
    // to the wanted one. Data that ends early leaves the remaining pixels unwritten.
    while (px < hasta && p < fin) {
        uint8_t b = *p++;
        // A byte below 64 is one pixel with that coverage. Otherwise the low six bits are a run
        // length and bit 7 picks full or zero coverage: 0x8A is ten pixels at 63, 0x45 five at 0.
        // A run of length 0 adds no pixels.
        uint32_t n = b < 64 ? 1 : (b & 63);
        uint32_t v = b < 64 ? b : ((b & 0x80) ? 63 : 0);
        // Positions passed to f count from `primeraColumna`; if that is -3, the glyph's first
        // pixel arrives as 3.
        for (uint32_t k = 0; k < n && px < hasta; k++, px++)
            if (px >= desde) f(int32_t(px - int64_t(fila) * 32 - primeraColumna), v);
    }
    return true;
}

void CFuenteUnicode::DrawFila32(uint32_t codigo, int32_t fila, uint32_t* d, int32_t largo,
                                int32_t primeraColumna, uint32_t, int32_t modo, const uint32_t* tabla) const {
    // The colour comes entirely from the table, which must hold 64 entries. Pixels of zero
    // coverage are written too, as tabla[0], so they replace what was there.
    if ((modo != 1 && modo != 6 && modo != 7) || !tabla) return;
    RecorreFilaGlifo(codigo, fila, primeraColumna, largo, [&](int32_t x, uint32_t v) { d[x] = tabla[v]; });
}

void CFuenteUnicode::DrawFila8(uint32_t codigo, int32_t fila, uint8_t* d, int32_t largo,
                               int32_t primeraColumna, uint32_t, int32_t modo, const uint32_t*) const {
    // The coverage itself is stored as the index, so unlike the 32-bit form no table is required.
    if (modo != 1 && modo != 6 && modo != 7) return;
    RecorreFilaGlifo(codigo, fila, primeraColumna, largo, [&](int32_t x, uint32_t v) { d[x] = uint8_t(v); });
}
