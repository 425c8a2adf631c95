// The font base: the factory, loading with the checks every kind shares, and text measuring.
#include "EngineGrafico/Fuentes/CFuente.h"

#include <cstring>
#include <new>
#include <strings.h>

#include "Plataforma/Traza.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/LittleEndian.h"

// Picks a font class from a path's extension, loads and checks its file, and measures text with
// the resulting glyph metrics. Load resets the object, reads the file into memory, parses the
// header of a non-Unicode font and hands the rest to LoadGlifos; Unicode fonts have no such header
// and share one glyph store. A failed load leaves an empty font that still counts as loaded. The
// text measuring methods walk their text through Recorre, which drops colour codes and folds case,
// while s_juego changes the folding and the Unicode sizes for every font at once.
int32_t CFuente::s_juego = 0;
CFuente* g_pFuentes[NUM_FUENTES] = {};

namespace {

// 4 bytes of glyph data size, 260 of character list and three 4-byte integers: 4 + 260 + 12 = 276.
constexpr size_t kTamCabecera = 276;
constexpr size_t kLargoJuego = 260;
constexpr int32_t kMaxLadoGlifo = 4096;
constexpr uint32_t kMaxTamFichero = 64u << 20;

// False for a missing manager, path or file, a size out of range or a short read. An empty file
// succeeds with no data, and it is LoadCabecera's length check that then turns it down.
bool LeeFichero(const char* ruta, std::vector<uint8_t>& datos) {
    CFichero* f = g_pGestorFicheros && ruta ? g_pGestorFicheros->Open(ruta, 0) : nullptr;
    if (!f) return false;
    int32_t tam = f->GetSize();
    // The sign is tested before the cast, and both limits before the resize, so a bad size never
    // becomes a huge allocation.
    bool bien = tam >= 0 && uint32_t(tam) <= kMaxTamFichero;
    if (bien) {
        datos.resize(size_t(tam));
        bien = tam == 0 || f->Read(datos.data(), uint32_t(tam)) == uint32_t(tam);
    }
    g_pGestorFicheros->Close(f);
    return bien;
}

bool EsEscape(const char16_t* p) {
    return p[0] == u'\t';
}

} // namespace

CFuente::CFuente(bool unicode)
    : m_cargada(0), m_espaciado(0), m_altoLinea(0), m_tipoGlifos(0), m_minusculas(0), m_ascenso(0),
      m_unicode(unicode ? 1 : 0) {
    memset(m_mapa, kSinGlifo, sizeof(m_mapa));
}

// Null without a dot or with an unknown extension, compared regardless of case. The result of Load
// is dropped: an unreadable file still gives a usable, empty font, so a non-null pointer does not
// prove that glyphs were read.
CFuente* CFuente::Create(const char* ruta) {
    const char* punto = ruta ? strrchr(ruta, '.') : nullptr;
    if (!punto) return nullptr;
    CFuente* fuente = nullptr;
    if (strcasecmp(punto + 1, "FNM") == 0)
        fuente = new (std::nothrow) CFuenteMascara;
    else if (strcasecmp(punto + 1, "FNC") == 0)
        fuente = new (std::nothrow) CFuenteColor;
    else if (strcasecmp(punto + 1, "BFT") == 0)
        fuente = new (std::nothrow) CFuenteUnicode;
    if (fuente) fuente->Load(ruta);
    return fuente;
}

const char* GetFicheroFuente(int32_t slot, int32_t juego) {
    static const char* const kBitmap[NUM_FUENTES] = {
        "DATA\\FONTS\\Terminal1.fnm", "DATA\\FONTS\\Font_6.fnm", "DATA\\FONTS\\Font_8.fnm",
        "DATA\\FONTS\\Help.fnc",      "DATA\\FONTS\\Menu.fnc",   "DATA\\FONTS\\Terminal2.fnc",
        "DATA\\FONTS\\Terminal3.fnc", "DATA\\FONTS\\Large.fnc",  "DATA\\FONTS\\Small.fnc"};
    if (slot < 0 || slot >= NUM_FUENTES) return nullptr;
    // The two small mask fonts stay in every set.
    if (juego != 1 && juego != 2) return kBitmap[slot];
    if (slot == FUENTE_PEQUENA6 || slot == FUENTE_PEQUENA8) return kBitmap[slot];
    // All the remaining slots name the same file, which is why Load can let later Unicode fonts
    // reuse the first one's glyphs.
    return juego == 1 ? "DATA\\FONTS\\FONT_UNICODE.BFT" : "DATA\\FONTS\\FONT_UNICODE_ESLAVA.BFT";
}

// Restores the metrics as well as the tables, but leaves m_cargada alone; Free does the opposite,
// clearing the flag and keeping the old metrics. Load therefore calls both.
void CFuente::SetDefectos() {
    m_espaciado = m_unicode ? 0 : 2;
    m_altoLinea = m_unicode ? 24 : 32;
    m_tipoGlifos = m_unicode ? 4 : 0;
    m_ascenso = m_unicode ? 26 : 32;
    m_minusculas = 0;
    m_glifos.clear();
    m_caracteres.clear();
    m_colores.clear();
    memset(m_mapa, kSinGlifo, sizeof(m_mapa));
    m_vacia = true;
}

void CFuente::Free() {
    m_glifos.clear();
    m_caracteres.clear();
    m_colores.clear();
    memset(m_mapa, kSinGlifo, sizeof(m_mapa));
    m_vacia = true;
    m_cargada = 0;
}

// Returns 0 on success and 1 on failure. m_cargada ends up 1 either way, so m_vacia is what
// distinguishes a font without data.
int CFuente::Load(const char* ruta) {
    Free();
    SetDefectos();
    // Unicode fonts share the glyphs of the first one loaded: later ones read nothing.
    if (m_unicode && CFuenteUnicode::GetUsosAlmacen() > 0) {
        LoadGlifos(nullptr, 0, 0);
        m_vacia = false;
        m_cargada = 1;
        return 0;
    }
    std::vector<uint8_t> datos;
    if (!LeeFichero(ruta, datos)) {
        plat::Traza("Fuente: no se puede leer %s", ruta ? ruta : "(null)");
        LoadGlifos(nullptr, 0, 0); // a Unicode font still joins the shared store
        m_cargada = 1;
        return 1;
    }
    size_t pos = 0;
    bool bien = true;
    if (!m_unicode) {
        // Used only for the length check inside LoadCabecera; LoadGlifos gets the whole buffer and
        // the position instead.
        uint32_t tamGlifos = 0;
        bien = LoadCabecera(datos.data(), datos.size(), pos, tamGlifos);
    }
    if (bien) bien = LoadGlifos(datos.data(), datos.size(), pos);
    if (!bien) {
        plat::Traza("Fuente: %s esta danada; queda vacia", ruta);
        // LoadCabecera may have filled the map and some glyphs before rejecting a later record, so
        // everything is wiped and the default metrics put back.
        Free();
        SetDefectos();
        if (m_unicode) LoadGlifos(nullptr, 0, 0);
        m_cargada = 1;
        return 1;
    }
    m_vacia = false;
    m_cargada = 1;
    return 0;
}

// On success pos is left just past the 16-byte glyph records. On failure the members may be half
// filled, and the caller must reset them.
bool CFuente::LoadCabecera(const uint8_t* datos, size_t tam, size_t& pos, uint32_t& tamGlifos) {
    if (tam < kTamCabecera) return false;
    tamGlifos = le::Load32(datos);
    size_t n = strnlen(reinterpret_cast<const char*>(datos + 4), kLargoJuego);
    // Index 255 marks an absent character: at most 255 glyphs can be addressed.
    if (n == kLargoJuego || n > 255) return false;
    m_espaciado = le::LoadI32(datos + 264);
    int32_t alto = le::LoadI32(datos + 268);
    m_tipoGlifos = le::LoadI32(datos + 272);
    // Advances and line heights add up over a text: keep them to glyph-sized values.
    if (m_espaciado < -kMaxLadoGlifo || m_espaciado > kMaxLadoGlifo || alto < 0 || alto > kMaxLadoGlifo)
        return false;
    // Each glyph needs 20 bytes: its 16-byte record and 4 more that pos leaves for LoadGlifos.
    // With 2 glyphs pos becomes 308 and the file must hold at least 316 bytes plus tamGlifos. The
    // first test keeps the second subtraction from wrapping.
    if (tam - kTamCabecera < n * 20 || uint64_t(tam) - kTamCabecera - n * 20 < tamGlifos) return false;
    m_caracteres.resize(n);
    m_glifos.resize(n);
    for (size_t i = 0; i < n; i++) {
        uint8_t c = datos[4 + i];
        m_caracteres[i] = char16_t(c);
        // If a character is listed twice, the later glyph wins.
        m_mapa[c] = uint8_t(i);
        if (c >= 'a' && c <= 'z') m_minusculas = 1;
        const uint8_t* r = datos + kTamCabecera + 16 * i;
        CGlifoFuente& g = m_glifos[i];
        g = {le::LoadI32(r), le::LoadI32(r + 4), le::LoadI32(r + 8), le::LoadI32(r + 12)};
        if (g.ancho < 0 || g.ancho > kMaxLadoGlifo || g.alto < 0 || g.alto > kMaxLadoGlifo ||
            g.despY < -kMaxLadoGlifo || g.despY > kMaxLadoGlifo)
            return false;
    }
    pos = kTamCabecera + 16 * n;
    // The offset shared by all glyphs, or kSinAscensoComun when they differ or there are none: 12,
    // 12, 12 gives 12, but 12, 12, 10 gives the marker.
    m_ascenso = n ? m_glifos[0].despY : kSinAscensoComun;
    for (const CGlifoFuente& g : m_glifos)
        if (g.despY != m_ascenso) m_ascenso = kSinAscensoComun;
    // A height of 0 asks for one derived from the box around all the font's characters plus a
    // quarter: 20 gives 25. This needs the map, glyphs and m_minusculas already set. m_cargada is
    // still 0 here, so the box width comes out 0, but only the height is used.
    if (alto == 0) {
        int32_t caja[4];
        int32_t h = GetCajaTexto(0, 0, m_caracteres.c_str(), caja);
        alto = h + h / 4;
    }
    m_altoLinea = alto;
    return true;
}

// Folds only when the font has no lowercase glyphs of its own, so that text still finds a glyph.
uint32_t CFuente::ToMayuscula(uint32_t c) const {
    if (c > 255 || m_minusculas || s_juego == 2) return c;
    // In Latin-1 capitals lie 32 below their small letters: 0xE9 becomes 0xC9. 0xF7 is the
    // division sign, not a letter, and 0xFF has no capital in that range.
    if ((c >= 'a' && c <= 'z') || (c >= 0xe0 && c <= 0xfe && c != 0xf7)) return c - 32;
    return c;
}

// Null for any Unicode font, so callers must branch on m_unicode first.
const CGlifoFuente* CFuente::GetRegistro(uint32_t c) const {
    if (m_unicode || c > 255 || m_mapa[c] == kSinGlifo || m_mapa[c] >= m_glifos.size()) return nullptr;
    return &m_glifos[m_mapa[c]];
}

bool CFuente::IsDibujable(uint32_t c) const {
    if (m_unicode) return GetGlifo(c) != nullptr;
    const CGlifoFuente* g = GetRegistro(c);
    return g && g->presente;
}

int32_t CFuente::GetAnchoCaracter(uint32_t c) const {
    if (m_unicode) {
        uint32_t bytes = 0;
        const uint8_t* g = GetGlifo(c, &bytes);
        // Tested before the space, so a space without a glyph also measures 32.
        if (!g) return 32;
        if (c == ' ') return s_juego == 1 ? 14 : 9;
        return g[0];
    }
    const CGlifoFuente* g = GetRegistro(c);
    return g ? g->ancho : 0;
}

int32_t CFuente::GetAltoCaracter(uint32_t c) const {
    if (m_unicode) return GetGlifo(c) ? (s_juego == 1 ? 26 : 23) : 0;
    const CGlifoFuente* g = GetRegistro(c);
    return g ? g->alto : 0;
}

// A character missing from a non-Unicode font still advances by the spacing.
int32_t CFuente::GetAvance(uint32_t c) const {
    if (m_unicode) return m_espaciado + GetAnchoCaracter(c);
    const CGlifoFuente* g = GetRegistro(c);
    return m_espaciado + (g ? g->ancho : 0);
}

int32_t CFuente::GetDesplazamientoY(uint32_t c) const {
    if (m_unicode) return m_ascenso;
    const CGlifoFuente* g = GetRegistro(c);
    return g ? g->despY : 0;
}

int32_t CFuente::GetMaxDesplazamientoY() const {
    int32_t m = 0;
    for (size_t i = 0; i < m_glifos.size(); i++)
        if (i == 0 || m_glifos[i].despY > m) m = m_glifos[i].despY;
    return m;
}

bool CFuente::TienePagina(uint32_t pagina) const {
    if (!m_unicode || pagina > 255) return false;
    // Page 4 covers codes 0x400 to 0x4FF; a single glyph among them is enough.
    for (uint32_t c = pagina << 8; c < ((pagina + 1) << 8); c++)
        if (GetGlifo(c)) return true;
    return false;
}

// Calls f with each folded character, and with 10 for a line break. A tab and the three units
// after it are skipped whatever they are, so a tab, 1, 2, 3, A yields only A.
template <class F> void CFuente::Recorre(const char16_t* texto, F&& f) const {
    for (const char16_t* p = texto; *p; p++) {
        if (EsEscape(p)) {
            // A tab without its three colour digits ends the text.
            if (!p[1] || !p[2] || !p[3]) return;
            p += 3;
            continue;
        }
        if (*p == u'\n') {
            f(10u);
            continue;
        }
        f(ToMayuscula(*p));
    }
}

// Width of the widest line, with the spacing after its last character included: widths 10 and 8
// with spacing 2 give 22.
int32_t CFuente::GetAnchoTexto(const char16_t* texto) const {
    if (!m_cargada || !texto) return 0;
    int32_t maximo = 0, linea = 0;
    Recorre(texto, [&](uint32_t c) {
        if (c == 10) {
            linea = 0;
            return;
        }
        linea += GetAvance(c);
        if (linea > maximo) maximo = linea;
    });
    return maximo;
}

// Height of the tallest single character; further lines add nothing. GetCajaTexto gives the height
// of the whole text.
int32_t CFuente::GetAltoTexto(const char16_t* texto) const {
    if (!m_cargada || !texto) return 0;
    int32_t alto = 0;
    Recorre(texto, [&](uint32_t c) {
        if (c != 10 && GetAltoCaracter(c) > alto) alto = GetAltoCaracter(c);
    });
    return alto;
}

// Fills caja with left, top, width and height, taking y as the baseline of the first line. With y
// 100, offset 12 and height 15 the top is 88 and the bottom 103. Text without characters keeps y
// as top and a height of 0.
int32_t CFuente::GetCajaTexto(int32_t x, int32_t y, const char16_t* texto, int32_t caja[4]) const {
    caja[0] = x;
    caja[1] = y;
    caja[2] = GetAnchoTexto(texto);
    caja[3] = 0;
    if (!texto) return 0;
    int32_t base = y;
    bool alguno = false;
    int32_t arriba = 0, abajo = 0;
    Recorre(texto, [&](uint32_t c) {
        if (c == 10) {
            base += m_altoLinea;
            return;
        }
        int32_t top = base - GetDesplazamientoY(c);
        int32_t bottom = top + GetAltoCaracter(c);
        // alguno makes the first character set both edges; comparing with the initial zeros would
        // stretch the box to row 0.
        if (!alguno || top < arriba) arriba = top;
        if (!alguno || bottom > abajo) abajo = bottom;
        alguno = true;
    });
    if (alguno) {
        caja[1] = arriba;
        caja[3] = abajo - arriba;
    }
    return caja[3];
}

// Kinds without rows or whole glyphs draw nothing.
void CFuente::DrawFila16(uint32_t, int32_t, uint16_t*, int32_t, int32_t, uint16_t, int32_t) const {}
void CFuente::DrawFila32(uint32_t, int32_t, uint32_t*, int32_t, int32_t, uint32_t, int32_t,
                         const uint32_t*) const {}
void CFuente::DrawFila8(uint32_t, int32_t, uint8_t*, int32_t, int32_t, uint32_t, int32_t,
                        const uint32_t*) const {}
void CFuente::DrawCaracterTextura32(uint32_t, uint32_t*, int32_t, int32_t, int32_t, int32_t, int32_t,
                                    uint32_t) const {}
void CFuente::DrawCaracterTextura8(uint32_t, uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t,
                                   uint32_t) const {}
namespace {
// Rows primeraFila.. of a block, each handed to `fila` with its destination row.
template <class T, class F>
void PorFilas(T* destino, int32_t paso, int32_t primeraFila, int32_t alto, F&& fila) {
    // paso counts elements of T, not bytes, and primeraFila shifts only the glyph row: the first
    // row drawn lands at destino itself.
    for (int32_t y = 0; y < alto; y++)
        fila(primeraFila + y, destino + size_t(y) * size_t(paso));
}
} // namespace

// Built on DrawFila32, so a kind that supplies rows needs no block code of its own.
void CFuente::DrawBloque32(uint32_t codigo, uint32_t* destino, int32_t paso, int32_t primeraColumna,
                           int32_t primeraFila, int32_t ancho, int32_t alto, uint32_t color, int32_t modo,
                           const uint32_t* tabla) const {
    PorFilas(destino, paso, primeraFila, alto, [&](int32_t f, uint32_t* d) {
        DrawFila32(codigo, f, d, ancho, primeraColumna, color, modo, tabla);
    });
}
void CFuente::DrawBloque8(uint32_t codigo, uint8_t* destino, int32_t paso, int32_t primeraColumna,
                          int32_t primeraFila, int32_t ancho, int32_t alto, uint32_t color, int32_t modo,
                          const uint32_t* tabla) const {
    PorFilas(destino, paso, primeraFila, alto, [&](int32_t f, uint8_t* d) {
        DrawFila8(codigo, f, d, ancho, primeraColumna, color, modo, tabla);
    });
}
void CFuente::DrawCaracter(CSuperficieDibujo*, uint32_t, int32_t, int32_t, uint32_t) const {}
// Leaves the byte count unwritten, so it has no meaning when the result is null.
const uint8_t* CFuente::GetGlifo(uint32_t, uint32_t*) const {
    return nullptr;
}
