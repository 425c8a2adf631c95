// Scan conversion and pixel pipeline of the software 3D device.
// Pixel centres are at integer coordinates; positions are snapped to 1/256 pixel and the edge tests run in
// 64-bit integers, so the top-left rule is exact. Colours are combined as 8-bit integers.
#include "Plataforma/D3D/Software/Rasterizador.h"

#include "Plataforma/D3D/Software/EquipoBandas.h"
#include "Plataforma/D3D/Software/MezclaAlfa565.h"
#include "Plataforma/D3D/Software/RasterizadorCanales.h"
#include "Plataforma/D3D/Texeles.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>

namespace d3d {

namespace {
bool g_caminosRapidos = true;
bool g_grupos = true;
int g_bandas = 0;
// Numbers the draws, so what a row keeps from a texture's texels serves only rows of the same draw.
std::atomic<uint64_t> g_dibujos{0};
} // namespace

void UsaCaminosRapidos(bool si) {
    g_caminosRapidos = si;
}

void UsaGruposDeCuatro(bool si) {
    g_grupos = si;
}

void SetBandas(int bandas) {
    g_bandas = std::max(bandas, 0);
}

namespace {

// ---- Vertices ----

constexpr int NUM_ATRIB = 8; // b, g, r, a (0..255), u0, v0, u1, v1
constexpr double GUARDA = double(1 << 20);

struct CVertice {
    double x, y, z, w; // clip space (untransformed) or screen space with w = 1 / rhw
    float atr[NUM_ATRIB];
};

// A snapped screen vertex ready for scan conversion.
struct CVerticePantalla {
    double x, y, z, rhw;
    float atr[NUM_ATRIB];
};

float LeeFloat(const uint8_t* p) {
    float f;
    memcpy(&f, p, 4);
    return f;
}

// The colour and texture coordinates of the vertex at `p`, from byte `o` on.
[[gnu::always_inline]] inline void LeeAtributos(const CFuenteVertices& f, const uint8_t* p, size_t o, float* atr) {
    uint32_t color = 0xFFFFFFFF;
    if (f.fvf & D3DFVF_DIFFUSE) {
        memcpy(&color, p + o, 4);
        o += 4;
    }
    atr[0] = float(color & 255);
    atr[1] = float((color >> 8) & 255);
    atr[2] = float((color >> 16) & 255);
    atr[3] = float(color >> 24);
    uint32_t coords = (f.fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    for (uint32_t c = 0; c < 2; c++) {
        float u = 0, w = 0;
        if (c < coords) {
            u = LeeFloat(p + o);
            w = LeeFloat(p + o + 4);
            o += 8;
            if (!std::isfinite(u)) u = 0;
            if (!std::isfinite(w)) w = 0;
        }
        atr[4 + 2 * c] = u;
        atr[5 + 2 * c] = w;
    }
}

bool LeeVertice(const CFuenteVertices& f, const D3DMATRIX& m, uint32_t indice, CVertice& v) {
    const uint8_t* p = f.datos + size_t(indice) * f.stride;
    double x = LeeFloat(p), y = LeeFloat(p + 4), z = LeeFloat(p + 8);
    size_t o;
    if ((f.fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW) {
        double rhw = LeeFloat(p + 12);
        if (!(rhw > 0.0) || !std::isfinite(rhw)) rhw = 1.0;
        v.x = x;
        v.y = y;
        v.z = z;
        v.w = 1.0 / rhw;
        o = 16;
    } else {
        v.x = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0];
        v.y = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1];
        v.z = x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2];
        v.w = x * m.m[0][3] + y * m.m[1][3] + z * m.m[2][3] + m.m[3][3];
        o = 12;
    }
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.w))
        return false;
    LeeAtributos(f, p, o, v.atr);
    return true;
}

// A pre-transformed vertex as LeeVertice reads it and Proyecta then leaves it, without the copy between.
[[gnu::always_inline]] inline bool LeeVerticePantalla(const CFuenteVertices& f, uint32_t indice,
                                                      CVerticePantalla& v) {
    const uint8_t* p = f.datos + size_t(indice) * f.stride;
    float q[4];
    memcpy(q, p, 16);
    double rhw = q[3];
    if (!(rhw > 0.0 && rhw <= std::numeric_limits<double>::max())) rhw = 1.0;
    const double w = 1.0 / rhw, x = q[0], y = q[1], z = q[2];
    // a - a is 0 for a finite a and NaN for an infinity or a NaN.
    if (!((x - x) + (y - y) + (z - z) + (w - w) == 0.0)) return false;
    v.x = x;
    v.y = y;
    v.z = z;
    v.rhw = 1.0 / w;
    LeeAtributos(f, p, 16, v.atr);
    return true;
}

CVertice Interpola(const CVertice& a, const CVertice& b, double t) {
    CVertice r;
    r.x = a.x + (b.x - a.x) * t;
    r.y = a.y + (b.y - a.y) * t;
    r.z = a.z + (b.z - a.z) * t;
    r.w = a.w + (b.w - a.w) * t;
    for (int i = 0; i < NUM_ATRIB; i++)
        r.atr[i] = float(a.atr[i] + (b.atr[i] - a.atr[i]) * t);
    return r;
}

// Sutherland-Hodgman against one plane: keeps the side where d(v) >= 0.
template <class F> int RecortaPlano(const CVertice* en, int n, CVertice* sal, F distancia) {
    int m = 0;
    for (int i = 0; i < n; i++) {
        const CVertice& a = en[i];
        const CVertice& b = en[(i + 1) % n];
        double da = distancia(a), db = distancia(b);
        if (da >= 0) sal[m++] = a;
        if ((da >= 0) != (db >= 0)) sal[m++] = Interpola(a, b, da / (da - db));
    }
    return m;
}

constexpr int MAX_RECORTE = 16;

// Clips a polygon (3 vertices, or 2 for a line) in place; answers the vertex count left.
int Recorta(CVertice* v, int n, bool espacioRecorte) {
    CVertice tmp[MAX_RECORTE];
    auto pasa = [&](auto distancia) {
        if (n == 0) return;
        bool fuera = false;
        for (int i = 0; i < n; i++)
            fuera |= distancia(v[i]) < 0;
        if (!fuera) return;
        if (n == 2) { // a segment
            double da = distancia(v[0]), db = distancia(v[1]);
            if (da < 0 && db < 0) {
                n = 0;
                return;
            }
            if (da < 0)
                v[0] = Interpola(v[0], v[1], da / (da - db));
            else
                v[1] = Interpola(v[0], v[1], da / (da - db));
            return;
        }
        n = RecortaPlano(v, n, tmp, distancia);
        std::copy(tmp, tmp + n, v);
    };
    if (espacioRecorte) {
        pasa([](const CVertice& a) { return a.w - 1e-6; });
        pasa([](const CVertice& a) { return a.z; });
        pasa([](const CVertice& a) { return a.w - a.z; });
    } else {
        pasa([](const CVertice& a) { return a.x + GUARDA; });
        pasa([](const CVertice& a) { return GUARDA - a.x; });
        pasa([](const CVertice& a) { return a.y + GUARDA; });
        pasa([](const CVertice& a) { return GUARDA - a.y; });
    }
    return n;
}

// ---- Pixel pipeline ----

struct CEtapa {
    uint32_t colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2;
    uint32_t coords;
    bool leeTextura;
    const uint8_t* datos = nullptr;
    uint32_t pitch = 0, ancho = 0, alto = 0, bpp = 0;
    D3DFORMAT formato = D3DFMT_UNKNOWN;
    bool clampU, clampV, linealMag, linealMin, lineal;
};

struct CColor {
    int c[4]; // b, g, r, a
};

constexpr CColor NEGRO = {{0, 0, 0, 0}};
constexpr CColor BLANCO = {{255, 255, 255, 255}};

// (x + 127) / 255 for x <= 255 * 255, as a multiply and a shift.
[[gnu::always_inline]] inline uint32_t Div255(uint32_t x) {
    return ((x + 127) * 0x8081u) >> 23;
}

inline int Mul(int a, int b) {
    return int(Div255(uint32_t(a * b)));
}

// The nearest integer, halves away from zero, for values well inside the int64 range (llround without the
// library call).
[[gnu::always_inline]] inline int64_t Entero(double v) {
    return int64_t(v < 0 ? v - 0.5 : v + 0.5);
}

// std::llround to the last bit (Entero above rounds v + 0.5 first, which the last half-ulp below a half
// carries over), inline: a small triangle's six vertex snaps made the library calls show.
// Truncating to an integer is std::trunc for every value the snaps see (inside the guard band).
[[gnu::always_inline]] inline int64_t Redondeo(double v) {
    const int64_t t = int64_t(v);
    const double resto = v - double(t);
    return t + (resto >= 0.5 ? 1 : (resto <= -0.5 ? -1 : 0));
}

// The four 8-bit channels of 0xAARRGGBB in 16-bit lanes (b, r, g, a from the bottom), and back: a blend
// of all four takes two multiplies.
[[gnu::always_inline]] inline uint64_t Canales16(uint32_t c) {
    return uint64_t(c & 0x00FF00FFu) | uint64_t((c >> 8) & 0x00FF00FFu) << 32;
}
[[gnu::always_inline]] inline uint32_t Canales8(uint64_t l) {
    return uint32_t(l & 0x00FF00FFu) | uint32_t((l >> 32) & 0x00FF00FFu) << 8;
}
// Div255 in each lane, lanes up to 255 * 255: round(x / 255) is (y + (y >> 8)) >> 8 with y = x + 128.
[[gnu::always_inline]] inline uint64_t Div255Canales(uint64_t x) {
    constexpr uint64_t BAJOS = 0x00FF00FF00FF00FFull;
    x += 0x0080008000800080ull;
    return ((x + ((x >> 8) & BAJOS)) >> 8) & BAJOS;
}

// The diffuse colour along a row in 32.32 fixed point, stepped and rounded alike by every row loop.
struct CDifusoFila {
    int64_t c[4], d[4];
    void Inicia(const double* val, const double* ddx) {
        IniciaPasos(ddx);
        IniciaColor(val);
    }
    // The steps, the same for every row of a triangle, and then each row's colour at its first pixel.
    void IniciaPasos(const double* ddx) {
        for (int k = 0; k < 4; k++)
            d[k] = Entero(std::clamp(ddx[2 + k], -32768.0, 32768.0) * FIJO);
    }
    // Two channels a register, clamped, scaled and then rounded as Entero rounds: v + 0.5 with the sign of v
    // is v + 0.5 or v - 0.5 to the bit.
    void IniciaColor(const double* val) {
        const __m128d bajo = _mm_set1_pd(-32768.0), alto = _mm_set1_pd(32768.0), fijo = _mm_set1_pd(FIJO);
        const __m128d signo = _mm_set1_pd(-0.0), medio = _mm_set1_pd(0.5);
        for (int k = 0; k < 4; k += 2) {
            const __m128d v = _mm_mul_pd(_mm_min_pd(_mm_max_pd(_mm_loadu_pd(val + 2 + k), bajo), alto), fijo);
            const __m128d r = _mm_add_pd(v, _mm_or_pd(_mm_and_pd(v, signo), medio));
            c[k] = _mm_cvttsd_si64(r);
            c[k + 1] = _mm_cvttsd_si64(_mm_unpackhi_pd(r, r));
        }
    }
    static constexpr double FIJO = 4294967296.0;
    bool Fijo() const { return (d[0] | d[1] | d[2] | d[3]) == 0; }
    void Avanza() {
        for (int k = 0; k < 4; k++)
            c[k] += d[k];
    }
    int Canal(int k) const {
        int64_t v = (c[k] + (int64_t(1) << 31)) >> 32;
        return v <= 0 ? 0 : (v >= 255 ? 255 : int(v));
    }
};

// A stage operation over channels [desde, hasta); `alfa` is the weight of the blending operations.
inline void Opera(uint32_t op, const int* a1, const int* a2, int desde, int hasta, int alfa, int* r) {
    switch (op) {
    case D3DTOP_SELECTARG2:
        for (int i = desde; i < hasta; i++)
            r[i] = a2[i];
        return;
    case D3DTOP_MODULATE:
        for (int i = desde; i < hasta; i++)
            r[i] = Mul(a1[i], a2[i]);
        return;
    case D3DTOP_MODULATE2X:
        for (int i = desde; i < hasta; i++)
            r[i] = std::min(255, (a1[i] * a2[i] * 2 + 127) / 255);
        return;
    case D3DTOP_MODULATE4X:
        for (int i = desde; i < hasta; i++)
            r[i] = std::min(255, (a1[i] * a2[i] * 4 + 127) / 255);
        return;
    case D3DTOP_ADD:
        for (int i = desde; i < hasta; i++)
            r[i] = std::min(255, a1[i] + a2[i]);
        return;
    case D3DTOP_SUBTRACT:
        for (int i = desde; i < hasta; i++)
            r[i] = std::max(0, a1[i] - a2[i]);
        return;
    case D3DTOP_BLENDDIFFUSEALPHA:
    case D3DTOP_BLENDTEXTUREALPHA:
    case D3DTOP_BLENDFACTORALPHA:
    case D3DTOP_BLENDCURRENTALPHA:
        for (int i = desde; i < hasta; i++)
            r[i] = (a1[i] * alfa + a2[i] * (255 - alfa) + 127) / 255;
        return;
    default: // SELECTARG1, and what the device does not know
        for (int i = desde; i < hasta; i++)
            r[i] = a1[i];
        return;
    }
}

inline bool Compara(uint32_t funcion, uint32_t a, uint32_t b) {
    switch (funcion) {
    case D3DCMP_NEVER:
        return false;
    case D3DCMP_LESS:
        return a < b;
    case D3DCMP_EQUAL:
        return a == b;
    case D3DCMP_LESSEQUAL:
        return a <= b;
    case D3DCMP_GREATER:
        return a > b;
    case D3DCMP_NOTEQUAL:
        return a != b;
    case D3DCMP_GREATEREQUAL:
        return a >= b;
    default:
        return true;
    }
}

// Blend weights of the four channels for a factor.
inline void Factores(uint32_t factor, const int* src, int* f) {
    switch (factor) {
    case D3DBLEND_ZERO:
        f[0] = f[1] = f[2] = f[3] = 0;
        return;
    case D3DBLEND_SRCCOLOR:
        for (int i = 0; i < 4; i++)
            f[i] = src[i];
        return;
    case D3DBLEND_INVSRCCOLOR:
        for (int i = 0; i < 4; i++)
            f[i] = 255 - src[i];
        return;
    case D3DBLEND_SRCALPHA:
        f[0] = f[1] = f[2] = f[3] = src[3];
        return;
    case D3DBLEND_INVSRCALPHA:
        f[0] = f[1] = f[2] = f[3] = 255 - src[3];
        return;
    default:
        f[0] = f[1] = f[2] = f[3] = 255;
        return; // ONE
    }
}

inline int Redondea(float v) {
    return v <= 0.0f ? 0 : (v >= 255.0f ? 255 : int(v + 0.5f));
}

inline int64_t Direccion(int64_t i, uint32_t n, bool clamp) {
    if (clamp) return i < 0 ? 0 : (i >= int64_t(n) ? n - 1 : i);
    if ((n & (n - 1)) == 0) return i & (n - 1);
    int64_t r = i % int64_t(n);
    return r < 0 ? r + n : r;
}

// One axis of a texture: a wrapped power-of-two size takes a mask instead of Direccion's tests.
struct CEjeTextura {
    uint32_t n;
    bool clamp;
    int64_t mascara;
    CEjeTextura(uint32_t tamano, bool sujeta)
        : n(tamano), clamp(sujeta),
          mascara(!sujeta && tamano && (tamano & (tamano - 1)) == 0 ? int64_t(tamano) - 1 : -1) {}
    [[gnu::always_inline]] int64_t operator()(int64_t i) const {
        return mascara >= 0 ? (i & mascara) : Direccion(i, n, clamp);
    }
};

class CRasterizador {
public:
    CRasterizador(const CContextoDibujo& ctx);
    void Triangulo(const CVerticePantalla* v);
    // Two triangles that tile a screen-aligned rectangle with constant depth, colour and rhw and texture
    // coordinates following the axes (a sprite): drawn as whole rows, the same pixels as the two triangles.
    // False when they are not such a pair or no specialised loop draws them.
    bool Rectangulo(const CVerticePantalla* a, const CVerticePantalla* b);
    // Whether Rectangulo can draw any pair at all in this draw's states.
    bool DibujaRectangulos() const { return m_span && m_spanSprites; }
    void Linea(const CVerticePantalla& a, const CVerticePantalla& b);
    // Draws only rows y0..y1 (a band of the target).
    void LimitaFilas(int y0, int y1) {
        m_y0 = std::max(m_y0, y0);
        m_y1 = std::min(m_y1, y1);
    }
    int GetPrimeraFila() const { return m_y0; }
    int GetUltimaFila() const { return m_y1; }
    int m_cull;

private:
    // `zv` is the depth already mapped into the viewport's depth range.
    // `difuso`, when given, is the diffuse colour already rounded (atr[0..3] are not read).
    void Pixel(int x, int y, double zv, const float* atr, const int* difuso = nullptr);
    // The colour the texture stages give for a pixel's diffuse colour and attributes.
    CColor Etapas(const CColor& difuso, const float* atr) const;
    // One stage's colour from the stage before (`actual`) and its texel.
    [[gnu::always_inline]] inline CColor Etapa(const CEtapa& e, const CColor& difuso, const CColor& actual,
                                               const CColor& tex) const;
    // The pipeline after the stages: alpha test, blend, store and depth write (`pz` the pixel's depth when
    // tested).
    [[gnu::always_inline]] inline void Salida(int x, int y, CColor actual, uint8_t* pz, uint16_t zq);
    // A row [izq, der] of an affine triangle; `val` holds the planes at izq and steps along.
    using Span = void (CRasterizador::*)(int y, int64_t izq, int64_t der, double* val, const double* ddx);
    // A row through Pixel.
    void FilaGeneral(int y, int64_t izq, int64_t der, double* val, const double* ddx, bool perspectiva);
    template <D3DFORMAT FT, D3DFORMAT FD, int MEZCLA>
    void SpanRapido(int y, int64_t izq, int64_t der, double* val, const double* ddx);
    template <D3DFORMAT FD> void SpanPlano(int y, int64_t izq, int64_t der, double* val, const double* ddx);
    template <D3DFORMAT FD>
    void SpanFiltradoSuma(int y, int64_t izq, int64_t der, double* val, const double* ddx);
    bool EligeFiltradoSuma();
    // SpanFiltradoSuma's 16-bit rows whose v stays along the row, from a table of the texel columns the
    // row reads; false, with nothing drawn, where the row is too short or reads too many columns for it.
    bool FilaSumaPorColumnas(int y, int64_t izq, int64_t der, const double* val, const double* ddx);
    // Rows of one affine triangle at a time, for loops whose set-up weighs as much as a small triangle's rows.
    struct CFilaSpan {
        int64_t izq, der;
        int y;
        double val[NUM_ATRIB + 2];
    };
    using SpanFilas = void (CRasterizador::*)(const CFilaSpan* filas, int numFilas, const double* ddx);
    template <D3DFORMAT FT, D3DFORMAT FD, int MEZCLA>
    void SpanModelo(const CFilaSpan* filas, int numFilas, const double* ddx);
    bool EligeModelo();
    template <D3DFORMAT FD, int MEZCLA>
    void SpanTablas(int y, int64_t izq, int64_t der, double* val, const double* ddx);
    // SpanTablas' pixels, the first stage's texels read as FT (D3DFMT_UNKNOWN: as the stage says), filtered
    // when FILTRADO.
    template <D3DFORMAT FD, int MEZCLA, D3DFORMAT FT, bool FILTRADO = false>
    void FilaTablas(int y, int64_t izq, int64_t der, double* val, const double* ddx, const CColor& difuso);
    bool EligeTablas();
    // The table of SpanTablas' first stage for the row's diffuse colour.
    void PreparaTabla(const CColor& difuso);
    // Whether stage 0 is a selection or product of texel, diffuse and factor (each channel Mul(texel, m) +
    // c); sets where its operands come from.
    bool FuentesEtapa0();
    // m and c of the four channels for a pixel's diffuse colour.
    void CanalesEtapa0(const int* dif, int* m, int* c) const;
    int TipoMezcla() const;
    template <D3DFORMAT FD, int MEZCLA> static Span SpanPorTextura(D3DFORMAT ft);
    template <int MEZCLA> static Span SpanPorDestino(D3DFORMAT fd, D3DFORMAT ft);
    void EligeSpan();
    uint32_t Muestra(const CEtapa& e, float u, float v) const;
    uint32_t Texel(const CEtapa& e, int64_t x, int64_t y) const {
        return DecodificaTexel(e.formato, e.datos + size_t(y) * e.pitch + size_t(x) * e.bpp, m_paleta);
    }
    const int* Argumento(uint32_t arg, const CColor& difuso, const CColor& actual, const CColor& textura,
                         CColor& auxiliar) const;

    const uint32_t* m_rs;
    CEtapa m_etapas[NUM_ETAPAS];
    int m_numEtapas = 0;
    const uint32_t* m_paleta;
    uint8_t* m_destino;
    uint32_t m_pitch, m_bpp;
    D3DFORMAT m_formato;
    uint8_t* m_prof = nullptr;
    uint32_t m_pitchProf = 0;
    bool m_zTest, m_zWrite, m_alfaTest, m_mezcla;
    // The render states the pixel pipeline reads, taken once per draw.
    uint32_t m_funcionZ, m_funcionAlfa, m_refAlfa, m_factorOrigen, m_factorDestino, m_opMezcla;
    // Attributes a pixel reads: the colour, and the texture coordinates only when a stage samples.
    int m_numAtrib = 4;
    CColor m_factor;
    int m_x0, m_y0, m_x1, m_y1; // scissor, inclusive
    float m_zMin, m_zEscala;
    Span m_span = nullptr; // the specialised loop for this draw's states, if there is one
    SpanFilas m_spanFilas = nullptr; // or the one that takes a triangle's rows together
    // Whether m_span also draws sprites from their corners; a loop that steps texture coordinates as the
    // general rows do must be given the triangles' own planes.
    bool m_spanSprites = true;
    // The last stage's colour for each value of a channel of its filtered texel (see EligeFiltradoSuma).
    uint8_t m_colorDeTexel[3][256];
    // On a 16-bit target, the same added onto each value of the target's 5- or 6-bit channel and taken back
    // to its width: blue (32 x 256), green (64 x 256), red (32 x 256). Shared with the bands' copies.
    std::shared_ptr<uint8_t[]> m_suma565;
    // When each channel's table above is (t a + b + 127) / 255 (selecting, modulating or blending the texel
    // with the factor), its a and b: the 16-bit rows then sum eight pixels at a time.
    bool m_colorLineal = false;
    // This draw's number (its bands' copies keep it).
    uint64_t m_dibujo = 0;
    int m_colorA[3] = {}, m_colorB[3] = {};
    // Where the fast loop's stage arguments come from: 0 diffuse, 1 texture, 2 texture factor.
    int m_fuenteColor[2] = {}, m_fuenteAlfa[2] = {};
    // What the model rows' second stage adds to each colour channel (the texture factor, or 0).
    int m_sumaFactor[3] = {};
    // The model rows' second stage alpha for each alpha of the first, when that stage computes one of its
    // own (from the first stage's alpha and constants only).
    bool m_alfaSegunda = false;
    uint8_t m_alfaDeSegunda[256];
    // The model rows' stage 0, per channel: each of m and c a constant (`fijo`) or the pixel's diffuse
    // channel itself (`mascara` all ones), found once per draw; not `directo` when some is a product of the
    // diffuse channel (a stage modulating it by itself or by a factor other than 0 and 255), which runs the
    // stage.
    struct CCanalesModelo {
        // In the four low 16-bit lanes of a register, as the rows read them.
        int16_t mascaraM[8], mascaraC[8], fijoM[8], fijoC[8];
        bool directo;
    } m_canalesModelo = {};
    void SondaCanalesModelo();
    // What every model row of a draw reads alike, worked out once by EligeModelo: a small triangle's rows are
    // a few pixels long, where setting these up per row cost as much as the pixels.
    struct CModeloDibujo {
        CComparacionSse compZ{D3DCMP_ALWAYS}, compAlfa{D3DCMP_ALWAYS};
        CEjeTextura ejeU{0, false}, ejeV{0, false};
        __m128i suma = _mm_setzero_si128();
        bool conSuma = false;
    } m_modelo;
    // The 256 palette texels of this draw, combined with the stage's m and c and in the form the eight-pixel
    // blend reads; built for the first row that needs them and again when m or c change.
    struct CEntradasP8 {
        uint64_t entradas[256];
        uint32_t clave[8];
        bool hecha = false;
        template <class F> const uint64_t* Prepara(const uint32_t* m, const uint32_t* c, F&& entrada) {
            const uint32_t k[8] = {m[0], m[1], m[2], m[3], c[0], c[1], c[2], c[3]};
            if (hecha && std::equal(k, k + 8, clave)) return entradas;
            std::copy(k, k + 8, clave);
            for (uint32_t i = 0; i < 256; i++)
                entradas[i] = entrada(i);
            hecha = true;
            return entradas;
        }
    } m_entradasP8;
    // SpanTablas' first stage per channel for each value of that channel of its texel, and the diffuse
    // colour it was made for.
    uint8_t m_tablaEtapa0[4][256];
    int m_difusoTabla[4] = {-1, -1, -1, -1};
    // Whether SpanTablas' second stage passes the colour on, so only its alpha is worked out.
    bool m_segundaSoloAlfa = false;
};

CRasterizador::CRasterizador(const CContextoDibujo& ctx) : m_rs(ctx.estado->render), m_paleta(ctx.paleta) {
    CSuperficie* d = ctx.destino;
    m_destino = d->GetDatos();
    m_pitch = d->GetPitch();
    m_formato = d->GetFormato();
    m_bpp = BytesPorPixel(m_formato);
    m_zTest = ctx.profundidad && m_rs[D3DRS_ZENABLE] != D3DZB_FALSE;
    if (m_zTest) {
        m_prof = ctx.profundidad->GetDatos();
        m_pitchProf = ctx.profundidad->GetPitch();
    }
    m_zWrite = m_zTest && m_rs[D3DRS_ZWRITEENABLE];
    m_alfaTest = m_rs[D3DRS_ALPHATESTENABLE] != 0;
    m_mezcla = m_rs[D3DRS_ALPHABLENDENABLE] != 0;
    m_funcionZ = m_rs[D3DRS_ZFUNC];
    m_funcionAlfa = m_rs[D3DRS_ALPHAFUNC];
    m_refAlfa = m_rs[D3DRS_ALPHAREF] & 255;
    m_factorOrigen = m_rs[D3DRS_SRCBLEND];
    m_factorDestino = m_rs[D3DRS_DESTBLEND];
    m_opMezcla = m_rs[D3DRS_BLENDOP];
    m_cull = int(m_rs[D3DRS_CULLMODE]);
    uint32_t tf = m_rs[D3DRS_TEXTUREFACTOR];
    m_factor = {{int(tf & 255), int((tf >> 8) & 255), int((tf >> 16) & 255), int(tf >> 24)}};
    const D3DVIEWPORT8& vp = ctx.viewport;
    m_x0 = int(vp.X);
    m_y0 = int(vp.Y);
    m_x1 = int(std::min<uint64_t>(uint64_t(vp.X) + vp.Width, d->GetAncho())) - 1;
    m_y1 = int(std::min<uint64_t>(uint64_t(vp.Y) + vp.Height, d->GetAlto())) - 1;
    m_zMin = vp.MinZ;
    m_zEscala = vp.MaxZ - vp.MinZ;
    m_dibujo = ++g_dibujos;
    for (uint32_t s = 0; s < NUM_ETAPAS; s++) {
        const uint32_t* st = ctx.estado->etapas[s];
        if (st[D3DTSS_COLOROP] == D3DTOP_DISABLE) break;
        CEtapa& e = m_etapas[s];
        e.colorOp = st[D3DTSS_COLOROP];
        e.colorArg1 = st[D3DTSS_COLORARG1];
        e.colorArg2 = st[D3DTSS_COLORARG2];
        e.alphaOp = st[D3DTSS_ALPHAOP];
        e.alphaArg1 = st[D3DTSS_ALPHAARG1];
        e.alphaArg2 = st[D3DTSS_ALPHAARG2];
        e.coords = (st[D3DTSS_TEXCOORDINDEX] & 0xFFFF) < 2 ? (st[D3DTSS_TEXCOORDINDEX] & 0xFFFF) : 0;
        // Only an operand the operation reads counts: a stage selecting the diffuse colour samples nothing,
        // whatever its other operand names.
        auto lee = [](uint32_t op, uint32_t a1, uint32_t a2) {
            auto usa = [](uint32_t a) { return (a & D3DTA_SELECTMASK) == D3DTA_TEXTURE; };
            switch (op) {
            case D3DTOP_DISABLE:
                return false;
            case D3DTOP_BLENDTEXTUREALPHA:
                return true;
            case D3DTOP_SELECTARG1:
                return usa(a1);
            case D3DTOP_SELECTARG2:
                return usa(a2);
            default:
                return usa(a1) || usa(a2);
            }
        };
        e.leeTextura = lee(e.colorOp, e.colorArg1, e.colorArg2) || lee(e.alphaOp, e.alphaArg1, e.alphaArg2);
        CTextura* t = ctx.texturas[s];
        if (t && t->GetSuperficie() != ctx.destino) {
            CSuperficie* sup = t->GetSuperficie();
            e.datos = std::as_const(*sup).GetDatos();
            e.pitch = sup->GetPitch();
            e.ancho = sup->GetAncho();
            e.alto = sup->GetAlto();
            e.formato = sup->GetFormato();
            e.bpp = BytesPorPixel(e.formato);
        }
        e.clampU = st[D3DTSS_ADDRESSU] == D3DTADDRESS_CLAMP;
        e.clampV = st[D3DTSS_ADDRESSV] == D3DTADDRESS_CLAMP;
        e.linealMag = st[D3DTSS_MAGFILTER] == D3DTEXF_LINEAR;
        e.linealMin = st[D3DTSS_MINFILTER] == D3DTEXF_LINEAR;
        e.lineal = e.linealMag;
        if (e.leeTextura && e.datos) m_numAtrib = std::max(m_numAtrib, 6 + 2 * int(e.coords));
        m_numEtapas = int(s) + 1;
    }
    if (g_caminosRapidos) EligeSpan();
}

// Largest integer not above v, for values already kept within +-2^40.
inline int64_t Suelo(double v) {
    int64_t i = int64_t(v);
    return v < double(i) ? i - 1 : i;
}

constexpr double LIMITE_TEXEL = 1099511627776.0;

// The two texels and the weight of the second (in 1/256 steps, as texture units filter; 256 takes the second
// whole) that a filtered sample reads along one axis of `n` texels, at coordinate `t`.
struct CEjeFiltro {
    int64_t i0, i1;
    int peso;
};
[[gnu::always_inline]] inline CEjeFiltro EjeFiltro(float t, uint32_t n, bool clamp) {
    const double f = std::clamp(double(t) * n, -LIMITE_TEXEL, LIMITE_TEXEL) - 0.5;
    const double b = double(Suelo(f));
    return {Direccion(int64_t(b), n, clamp), Direccion(int64_t(b) + 1, n, clamp), int((f - b) * 256.0 + 0.5)};
}

// EjeFiltro's first texel before its addressing (the second is the next), for loops that address both
// their own way.
[[gnu::always_inline]] inline CEjeFiltro EjeFiltroSinDireccion(float t, uint32_t n) {
    const double f = std::clamp(double(t) * n, -LIMITE_TEXEL, LIMITE_TEXEL) - 0.5;
    const double b = double(Suelo(f));
    return {int64_t(b), int64_t(b) + 1, int((f - b) * 256.0 + 0.5)};
}

// One 8-bit channel of four texels mixed by the weights of a filtered sample.
[[gnu::always_inline]] inline uint32_t Bilineal(uint32_t a, uint32_t b, uint32_t d, uint32_t f, uint32_t pu,
                                                uint32_t pv) {
    const uint32_t arriba = a * (256 - pu) + b * pu, abajo = d * (256 - pu) + f * pu;
    return (arriba * (256 - pv) + abajo * pv + 32768) >> 16;
}

uint32_t CRasterizador::Muestra(const CEtapa& e, float u, float v) const {
    if (!e.datos) return 0xFFFFFFFF; // no texture bound: opaque white
    if (!e.lineal) {
        const double fu = std::clamp(double(u) * e.ancho, -LIMITE_TEXEL, LIMITE_TEXEL),
                     fv = std::clamp(double(v) * e.alto, -LIMITE_TEXEL, LIMITE_TEXEL);
        int64_t x = Direccion(Suelo(fu), e.ancho, e.clampU);
        int64_t y = Direccion(Suelo(fv), e.alto, e.clampV);
        return Texel(e, x, y);
    }
    const CEjeFiltro fu = EjeFiltro(u, e.ancho, e.clampU), fv = EjeFiltro(v, e.alto, e.clampV);
    uint32_t t00 = Texel(e, fu.i0, fv.i0), t10 = Texel(e, fu.i1, fv.i0), t01 = Texel(e, fu.i0, fv.i1),
             t11 = Texel(e, fu.i1, fv.i1);
    uint32_t r = 0;
    for (int c = 0; c < 32; c += 8)
        r |= Bilineal((t00 >> c) & 255, (t10 >> c) & 255, (t01 >> c) & 255, (t11 >> c) & 255,
                      uint32_t(fu.peso), uint32_t(fv.peso))
             << c;
    return r;
}

const int* CRasterizador::Argumento(uint32_t arg, const CColor& difuso, const CColor& actual,
                                    const CColor& textura, CColor& auxiliar) const {
    const int* c;
    switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:
        c = difuso.c;
        break;
    case D3DTA_CURRENT:
        c = actual.c;
        break;
    case D3DTA_TEXTURE:
        c = textura.c;
        break;
    case D3DTA_TFACTOR:
        c = m_factor.c;
        break;
    default:
        c = NEGRO.c;
        break;
    }
    if (!(arg & (D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE))) return c;
    for (int i = 0; i < 4; i++)
        auxiliar.c[i] = (arg & D3DTA_COMPLEMENT) ? 255 - c[i] : c[i];
    if (arg & D3DTA_ALPHAREPLICATE) auxiliar.c[0] = auxiliar.c[1] = auxiliar.c[2] = auxiliar.c[3];
    return auxiliar.c;
}

void CRasterizador::Pixel(int x, int y, double zv, const float* atr, const int* entero) {
    uint8_t* pz = nullptr;
    uint16_t zq = 0;
    if (m_zTest) {
        zq = zv <= 0.0 ? 0 : (zv >= 1.0 ? 0xFFFF : uint16_t(zv * 65535.0 + 0.5));
        pz = m_prof + size_t(y) * m_pitchProf + size_t(x) * 2;
        if (!Compara(m_funcionZ, zq, Lee16(pz))) return;
    }
    const CColor difuso =
        entero ? CColor{{entero[0], entero[1], entero[2], entero[3]}}
               : CColor{{Redondea(atr[0]), Redondea(atr[1]), Redondea(atr[2]), Redondea(atr[3])}};
    Salida(x, y, Etapas(difuso, atr), pz, zq);
}

void CRasterizador::Salida(int x, int y, CColor actual, uint8_t* pz, uint16_t zq) {
    if (m_alfaTest && !Compara(m_funcionAlfa, uint32_t(actual.c[3]), m_refAlfa)) return;
    uint8_t* pd = m_destino + size_t(y) * m_pitch + size_t(x) * m_bpp;
    if (m_mezcla) {
        uint32_t dst = DecodificaTexel(m_formato, pd, nullptr);
        int fs[4], fd[4];
        Factores(m_factorOrigen, actual.c, fs);
        Factores(m_factorDestino, actual.c, fd);
        const uint32_t op = m_opMezcla;
        for (int i = 0; i < 4; i++) {
            int s = actual.c[i] * fs[i], d = int((dst >> (8 * i)) & 255) * fd[i];
            int v = op == D3DBLENDOP_REVSUBTRACT ? d - s : (op == D3DBLENDOP_SUBTRACT ? s - d : s + d);
            actual.c[i] = v <= 0 ? 0 : std::min(255, (v + 127) / 255);
        }
    }
    uint32_t salida = uint32_t(actual.c[0]) | uint32_t(actual.c[1]) << 8 | uint32_t(actual.c[2]) << 16 |
                      uint32_t(actual.c[3]) << 24;
    CodificaTexel(m_formato, salida, pd);
    if (m_zWrite) Escribe16(pz, zq);
}

CColor CRasterizador::Etapas(const CColor& difuso, const float* atr) const {
    CColor actual = difuso;
    for (int s = 0; s < m_numEtapas; s++) {
        const CEtapa& e = m_etapas[s];
        CColor tex = BLANCO;
        if (e.leeTextura) {
            uint32_t t = Muestra(e, atr[4 + 2 * e.coords], atr[5 + 2 * e.coords]);
            tex = {{int(t & 255), int((t >> 8) & 255), int((t >> 16) & 255), int(t >> 24)}};
        }
        actual = Etapa(e, difuso, actual, tex);
    }
    return actual;
}

CColor CRasterizador::Etapa(const CEtapa& e, const CColor& difuso, const CColor& actual,
                            const CColor& tex) const {
    CColor r, aux1, aux2;
    {
        auto alfa = [&](uint32_t op) {
            switch (op) {
            case D3DTOP_BLENDDIFFUSEALPHA:
                return difuso.c[3];
            case D3DTOP_BLENDTEXTUREALPHA:
                return tex.c[3];
            case D3DTOP_BLENDFACTORALPHA:
                return m_factor.c[3];
            default:
                return actual.c[3];
            }
        };
        const int* a1 = Argumento(e.colorArg1, difuso, actual, tex, aux1);
        const int* a2 = Argumento(e.colorArg2, difuso, actual, tex, aux2);
        Opera(e.colorOp, a1, a2, 0, 3, alfa(e.colorOp), r.c);
        if (e.alphaOp == D3DTOP_DISABLE) {
            r.c[3] = actual.c[3];
        } else {
            const int* b1 = Argumento(e.alphaArg1, difuso, actual, tex, aux1);
            const int* b2 = Argumento(e.alphaArg2, difuso, actual, tex, aux2);
            Opera(e.alphaOp, b1, b2, 3, 4, alfa(e.alphaOp), r.c);
        }
    }
    return r;
}

// ---- Specialised rows ----
// The states the game draws with most (one point-sampled texture stage selecting or modulating texture,
// diffuse and factor, any blend) get a row loop compiled per texture format, target format and blend. With
// the stage's other operand known for the pixel, each channel is Mul(texel, m) + c, which is selecting either
// operand or modulating one by the other exactly as Pixel computes them; texel positions step in 32.32 fixed
// point and the diffuse colour as in the general rows, so both pipelines give the same pixels.

enum { MEZCLA_NINGUNA, MEZCLA_ALFA, MEZCLA_GENERICA };

constexpr uint32_t Bpp(D3DFORMAT f) {
    return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8 ? 4 : (f == D3DFMT_A8 || f == D3DFMT_P8 ? 1 : 2);
}

// m and c of one channel for a stage operation whose texture operand (if any) is the texel; `f1`, `f2` are
// where the operands come from (0 diffuse, 1 texture, 2 factor) and `v1`, `v2` the values of those that are
// not the texture.
inline void Combina(uint32_t op, int f1, int f2, int v1, int v2, int& m, int& c) {
    if (op == D3DTOP_SELECTARG2) {
        f1 = f2;
        v1 = v2;
        op = D3DTOP_SELECTARG1;
    }
    if (op != D3DTOP_MODULATE) {
        m = f1 == 1 ? 255 : 0; // Mul(t, 255) == t
        c = f1 == 1 ? 0 : v1;
    } else if (f1 == 1 || f2 == 1) {
        m = f1 == 1 ? v2 : v1;
        c = 0;
    } else {
        m = 0;
        c = Mul(v1, v2);
    }
}

// A source colour `r` (b, g, r, a) blended over the target's texel `dst` as Pixel blends it, in place.
template <int MEZCLA>
[[gnu::always_inline]] inline void MezclaCanales(int* r, uint32_t dst, uint32_t origen, uint32_t destino,
                                                 uint32_t op) {
    if constexpr (MEZCLA == MEZCLA_ALFA) {
        const uint32_t fs = uint32_t(r[3]), fd = 255 - fs;
        for (int k = 0; k < 4; k++)
            r[k] = int(Div255(uint32_t(r[k]) * fs + ((dst >> (8 * k)) & 255) * fd));
    } else {
        int fs[4], fd[4];
        Factores(origen, r, fs);
        Factores(destino, r, fd);
        for (int k = 0; k < 4; k++) {
            const int s = r[k] * fs[k], d = int((dst >> (8 * k)) & 255) * fd[k];
            const int w = op == D3DBLENDOP_REVSUBTRACT ? d - s : (op == D3DBLENDOP_SUBTRACT ? s - d : s + d);
            r[k] = w <= 0 ? 0 : std::min(255, (w + 127) / 255);
        }
    }
}

template <D3DFORMAT FT, D3DFORMAT FD, int MEZCLA>
void CRasterizador::SpanRapido(int y, int64_t izq, int64_t der, double* val, const double* ddx) {
    const CEtapa& e = m_etapas[0];
    const int ku = 6 + 2 * int(e.coords), kv = ku + 1;
    const int64_t pasos = der - izq;
    // Texel positions in 32.32 fixed point; rows reaching far outside the texture take the general loop.
    constexpr double FIJO = 4294967296.0, LIMITE = 1073741824.0;
    const double fu = val[ku] * e.ancho, fv = val[kv] * e.alto, dfu = ddx[ku] * e.ancho,
                 dfv = ddx[kv] * e.alto;
    auto cabe = [&](double a, double d) {
        return std::fabs(a) < LIMITE && std::fabs(a + d * double(pasos)) < LIMITE;
    };
    if (!cabe(fu, dfu) || !cabe(fv, dfv)) {
        FilaGeneral(y, izq, der, val, ddx, false);
        return;
    }
    int64_t U = Entero(fu * FIJO), V = Entero(fv * FIJO);
    const int64_t dU = pasos ? Entero(dfu * FIJO) : 0, dV = pasos ? Entero(dfv * FIJO) : 0;

    // Everything in locals: the pixel stores are byte stores, which the compiler must assume alias members.
    const bool zTest = m_zTest, zWrite = m_zWrite, zFija = ddx[0] == 0, alfaTest = m_alfaTest;
    const uint32_t funcionZ = m_funcionZ, funcionAlfa = m_funcionAlfa, refAlfa = m_refAlfa;
    const uint32_t factorOrigen = m_factorOrigen, factorDestino = m_factorDestino, opMezcla = m_opMezcla;
    const uint8_t* const datos = e.datos;
    const uint32_t ancho = e.ancho, alto = e.alto, pitchT = e.pitch;
    const bool clampU = e.clampU, clampV = e.clampV;
    const uint32_t* const paleta = m_paleta;
    double z = val[0];
    const double dz = ddx[0];
    CDifusoFila difuso;
    difuso.Inicia(val, ddx);
    const bool difusoFijo = difuso.Fijo();
    int m[4], c[4];
    auto preparaCanales = [&] {
        int dif[4];
        for (int k = 0; k < 4; k++)
            dif[k] = difuso.Canal(k);
        CanalesEtapa0(dif, m, c);
    };
    preparaCanales();
    auto cuantiza = [](double zv) {
        return zv <= 0.0 ? uint16_t(0) : (zv >= 1.0 ? uint16_t(0xFFFF) : uint16_t(zv * 65535.0 + 0.5));
    };
    uint16_t zq = zTest && zFija ? cuantiza(z) : 0;
    uint8_t* const filaD = m_destino + size_t(y) * m_pitch;
    uint8_t* const filaZ = zTest ? m_prof + size_t(y) * m_pitchProf : nullptr;
    auto filaTextura = [&](int64_t vv) { return datos + size_t(Direccion(vv >> 32, alto, clampV)) * pitchT; };
    // Rows of screen-aligned pictures keep v, and mostly stay inside the texture: no addressing per pixel.
    const int64_t tu0 = U >> 32, tu1 = (U + dU * pasos) >> 32;
    const bool directo = dV == 0 && std::min(tu0, tu1) >= 0 && std::max(tu0, tu1) < int64_t(ancho);
    const uint8_t* const filaFija = filaTextura(V);
    // A clear source pixel leaves the target as it is (an X8R8G8B8 target would still get its unused byte
    // set).
    constexpr bool saltaTransparentes = MEZCLA == MEZCLA_ALFA && FD != D3DFMT_X8R8G8B8;
    auto fila = [&](auto directoT) {
        constexpr bool DIRECTO = decltype(directoT)::value;
        uint8_t* pd = filaD + size_t(izq) * Bpp(FD);
        for (int64_t i = izq; i <= der; i++, pd += Bpp(FD)) {
            [&] {
                uint8_t* pz = nullptr;
                if (zTest) {
                    if (!zFija) zq = cuantiza(z);
                    pz = filaZ + size_t(i) * 2;
                    if (!Compara(funcionZ, zq, Lee16(pz))) return;
                }
                if (!difusoFijo) preparaCanales();
                const uint8_t* t8;
                if constexpr (DIRECTO)
                    t8 = filaFija + size_t(U >> 32) * Bpp(FT);
                else
                    t8 = filaTextura(V) + size_t(Direccion(U >> 32, ancho, clampU)) * Bpp(FT);
                const uint32_t t = DecodificaTexel(FT, t8, paleta);
                int r[4];
                for (int k = 0; k < 4; k++)
                    r[k] = int(Div255(((t >> (8 * k)) & 255) * uint32_t(m[k]))) + c[k];
                if (alfaTest && !Compara(funcionAlfa, uint32_t(r[3]), refAlfa)) return;
                if constexpr (MEZCLA == MEZCLA_ALFA) {
                    // Alpha 0 gives back the target exactly and alpha 255 the source exactly.
                    if (saltaTransparentes && r[3] == 0) {
                        if (zWrite) Escribe16(pz, zq);
                        return;
                    }
                    if (r[3] != 255)
                        MezclaCanales<MEZCLA_ALFA>(r, DecodificaTexel(FD, pd, nullptr), factorOrigen,
                                                   factorDestino, opMezcla);
                } else if constexpr (MEZCLA == MEZCLA_GENERICA) {
                    MezclaCanales<MEZCLA_GENERICA>(r, DecodificaTexel(FD, pd, nullptr), factorOrigen,
                                                   factorDestino, opMezcla);
                }
                CodificaTexel(
                    FD, uint32_t(r[0]) | uint32_t(r[1]) << 8 | uint32_t(r[2]) << 16 | uint32_t(r[3]) << 24,
                    pd);
                if (zWrite) Escribe16(pz, zq);
            }();
            z += dz;
            difuso.Avanza();
            U += dU;
            V += dV;
        }
    };
    if (directo && difusoFijo && !zTest && !alfaTest && MEZCLA != MEZCLA_GENERICA) {
        // Nothing per pixel but the texel and the target: a loop without branches, which blends even clear
        // and opaque texels since alpha 0 and 255 give back the target and the source exactly.
        const uint8_t* __restrict const src = filaFija;
        uint8_t* __restrict const dst = filaD + size_t(izq) * Bpp(FD);
        const uint32_t mm[4] = {uint32_t(m[0]), uint32_t(m[1]), uint32_t(m[2]), uint32_t(m[3])};
        const uint32_t cc[4] = {uint32_t(c[0]), uint32_t(c[1]), uint32_t(c[2]), uint32_t(c[3])};
        // Selecting the texture in every channel (Mul(t, 255) == t) leaves the texel as it is.
        const bool texelEntero =
            (mm[0] & mm[1] & mm[2] & mm[3]) == 255 && (cc[0] | cc[1] | cc[2] | cc[3]) == 0;
        auto combina = [&](uint32_t t) {
            if (texelEntero) return t;
            uint32_t r = 0;
            for (int q = 0; q < 4; q++)
                r |= (Div255(((t >> (8 * q)) & 255) * mm[q]) + cc[q]) << (8 * q);
            return r;
        };
        auto pixel = [&](int64_t k, const uint8_t* t8) {
            uint32_t t = combina(DecodificaTexel(FT, t8, paleta));
            uint8_t* pd = dst + k * Bpp(FD);
            if constexpr (MEZCLA == MEZCLA_ALFA) {
                const uint32_t fs = t >> 24;
                // Text and sprites are mostly clear texels: leaving the target untouched is the same result.
                if constexpr (saltaTransparentes)
                    if (fs == 0) return;
                t = Canales8(Div255Canales(Canales16(t) * fs +
                                           Canales16(DecodificaTexel(FD, pd, nullptr)) * (255 - fs)));
            }
            CodificaTexel(FD, t, pd);
        };
        int64_t k = 0;
        if constexpr (FT == FD && FT != D3DFMT_X8R8G8B8 && MEZCLA == MEZCLA_NINGUNA) {
            // A texel stored unchanged in its own format is the texel's bytes (an X8R8G8B8 store would set
            // the unused byte); an RGB565 target keeps no alpha, so only the colour must be the texel's.
            const bool colorEntero = (mm[0] & mm[1] & mm[2]) == 255 && (cc[0] | cc[1] | cc[2]) == 0 &&
                                     (FD == D3DFMT_R5G6B5 || texelEntero);
            if (colorEntero && dU == int64_t(1) << 32) {
                memcpy(dst, src + size_t(U >> 32) * Bpp(FT), size_t(pasos + 1) * Bpp(FT));
                return;
            }
        }
        if constexpr (FT == D3DFMT_R5G6B5 && FD == D3DFMT_R5G6B5) {
            // An RGB565 texel's alpha is 255: where the stage passes its colour and keeps that alpha, blending
            // by it gives the texel back, so the row copies texels (the interface's pictures, drawn over the
            // view every frame).
            const bool colorEntero = (mm[0] & mm[1] & mm[2]) == 255 && (cc[0] | cc[1] | cc[2]) == 0;
            const bool opaco = MEZCLA == MEZCLA_NINGUNA || texelEntero || Div255(255 * mm[3]) + cc[3] == 255;
            if (colorEntero && opaco) {
                for (int64_t j = 0; j <= pasos; j++, U += dU)
                    memcpy(dst + 2 * j, src + size_t(U >> 32) * 2, 2);
                return;
            }
        }
        if constexpr (FT == D3DFMT_P8 && FD == D3DFMT_R5G6B5 && MEZCLA == MEZCLA_ALFA) {
            // Palette entries blended eight at a time, each texel one look-up of its pre-multiplied form.
            const uint64_t* const entradas = m_entradasP8.Prepara(mm, cc, [&](uint32_t i) {
                const uint8_t indice = uint8_t(i);
                return EntradaMezclaAlfa(combina(DecodificaTexel(FT, &indice, paleta)));
            });
            const int64_t u0 = U;
            if (dU == int64_t(1) << 32) {
                const uint8_t* const t8 = src + size_t(u0 >> 32);
                k = MezclaAlfa565(dst, pasos + 1, [&](int64_t i) { return entradas + t8[i]; });
            } else {
                k = MezclaAlfa565(dst, pasos + 1,
                                  [&](int64_t i) { return entradas + src[size_t((u0 + i * dU) >> 32)]; });
            }
            U += k * dU;
        }
        if (dU == int64_t(1) << 32) { // one texel a pixel: consecutive texels
            const uint8_t* __restrict t8 = src + size_t(U >> 32) * Bpp(FT);
            for (int64_t j = 0; k <= pasos; k++, j++)
                pixel(k, t8 + j * Bpp(FT));
        } else {
            for (; k <= pasos; k++, U += dU)
                pixel(k, src + size_t(U >> 32) * Bpp(FT));
        }
        return;
    }
    if (directo)
        fila(std::true_type{});
    else
        fila(std::false_type{});
}

// ---- Rows without texels ----
// When no stage reads a texel (no textured stage, or only stages whose texture is not bound and reads as
// opaque white), a row whose diffuse colour does not change gives every pixel the same source colour: the
// stages run once for the row, as Pixel runs them, and the loop keeps only the depth test, blend and store.

template <D3DFORMAT FD>
void CRasterizador::SpanPlano(int y, int64_t izq, int64_t der, double* val, const double* ddx) {
    CDifusoFila difuso;
    difuso.Inicia(val, ddx);
    const bool difusoFijo = difuso.Fijo();
    const float atr[NUM_ATRIB] = {};
    // What the stages give for one diffuse colour: whether it passes the alpha test, and per channel the
    // source term and the target's factor of the blend (both fixed by the source colour), or the texel
    // stored.
    CColor ultimo = {{-1, -1, -1, -1}};
    bool pasa = false;
    int fuente[4] = {}, fd[4] = {};
    uint8_t texel[4] = {};
    auto prepara = [&](const CColor& d) {
        ultimo = d;
        const CColor color = Etapas(d, atr);
        pasa = !m_alfaTest || Compara(m_funcionAlfa, uint32_t(color.c[3]), m_refAlfa);
        if (m_mezcla) {
            int fs[4];
            Factores(m_factorOrigen, color.c, fs);
            Factores(m_factorDestino, color.c, fd);
            for (int k = 0; k < 4; k++)
                fuente[k] = color.c[k] * fs[k];
        } else {
            CodificaTexel(FD,
                          uint32_t(color.c[0]) | uint32_t(color.c[1]) << 8 | uint32_t(color.c[2]) << 16 |
                              uint32_t(color.c[3]) << 24,
                          texel);
        }
    };
    auto difusoActual = [&] {
        return CColor{{difuso.Canal(0), difuso.Canal(1), difuso.Canal(2), difuso.Canal(3)}};
    };
    prepara(difusoActual());
    if (difusoFijo && !pasa) return;
    const uint32_t op = m_opMezcla, funcionZ = m_funcionZ;
    const bool zWrite = m_zWrite, zFija = ddx[0] == 0;
    double z = val[0];
    const double dz = ddx[0];
    auto cuantiza = [](double zv) {
        return zv <= 0.0 ? uint16_t(0) : (zv >= 1.0 ? uint16_t(0xFFFF) : uint16_t(zv * 65535.0 + 0.5));
    };
    uint16_t zq = cuantiza(z);
    uint8_t* const filaD = m_destino + size_t(y) * m_pitch + size_t(izq) * Bpp(FD);
    uint8_t* const filaZ = m_zTest ? m_prof + size_t(y) * m_pitchProf + size_t(izq) * 2 : nullptr;
    const int64_t n = der - izq + 1;
    // One source colour blended onto a 16-bit target: each target channel's code gives one result code,
    // so the blend of the row is three small tables made once (32 + 64 + 32 entries, against hundreds
    // of pixels a row of a fade or a panel) and three look-ups a pixel.
    auto mezclaPorTablas = [&](auto zTestT) {
        constexpr bool ZTEST = decltype(zTestT)::value;
        uint16_t tabla[3][64];
        constexpr int bits[3] = {5, 6, 5}, desplaza[3] = {0, 5, 11};
        for (int q = 0; q < 3; q++)
            for (uint32_t v = 0; v < (1u << bits[q]); v++) {
                const int d = int(bits[q] == 5 ? Expande5(v) : Expande6(v)) * fd[q];
                const int r = op == D3DBLENDOP_REVSUBTRACT
                                  ? d - fuente[q]
                                  : (op == D3DBLENDOP_SUBTRACT ? fuente[q] - d : fuente[q] + d);
                const uint32_t c = uint32_t(r <= 0 ? 0 : std::min(255, (r + 127) / 255));
                tabla[q][v] = uint16_t((c >> (8 - bits[q])) << desplaza[q]);
            }
        uint8_t* __restrict pd = filaD;
        for (int64_t k = 0; k < n; k++, pd += 2, z += dz) {
            uint8_t* pz = nullptr;
            if constexpr (ZTEST) {
                if (!zFija) zq = cuantiza(z);
                pz = filaZ + size_t(k) * 2;
                if (!Compara(funcionZ, zq, Lee16(pz))) continue;
            }
            const uint32_t d = Lee16(pd);
            Escribe16(pd, uint32_t(tabla[2][d >> 11] | tabla[1][(d >> 5) & 63] | tabla[0][d & 31]));
            if constexpr (ZTEST)
                if (zWrite) Escribe16(pz, zq);
        }
    };
    auto fila = [&](auto mezclaT, auto zTestT, auto fijoT) {
        constexpr bool MEZCLA = decltype(mezclaT)::value, ZTEST = decltype(zTestT)::value,
                       FIJO = decltype(fijoT)::value;
        if constexpr (FD == D3DFMT_R5G6B5 && FIJO) {
            if constexpr (MEZCLA) {
                mezclaPorTablas(zTestT);
                return;
            } else if constexpr (!ZTEST) {
                // A row of one colour, no depth: one fill.
                uint16_t c;
                memcpy(&c, texel, 2);
                std::fill_n(reinterpret_cast<uint16_t*>(filaD), n, c);
                return;
            }
        }
        uint8_t* __restrict pd = filaD;
        for (int64_t k = 0; k < n; k++, pd += Bpp(FD), z += dz) {
            if constexpr (!FIJO) {
                // A gradient's rounded colour stays the same over runs of pixels.
                if (k) difuso.Avanza();
                const CColor d = difusoActual();
                if (d.c[0] != ultimo.c[0] || d.c[1] != ultimo.c[1] || d.c[2] != ultimo.c[2] ||
                    d.c[3] != ultimo.c[3])
                    prepara(d);
                if (!pasa) continue;
            }
            uint8_t* pz = nullptr;
            if constexpr (ZTEST) {
                if (!zFija) zq = cuantiza(z);
                pz = filaZ + size_t(k) * 2;
                if (!Compara(funcionZ, zq, Lee16(pz))) continue;
            }
            if constexpr (MEZCLA) {
                const uint32_t dst = DecodificaTexel(FD, pd, nullptr);
                uint32_t salida = 0;
                for (int q = 0; q < 4; q++) {
                    const int d = int((dst >> (8 * q)) & 255) * fd[q];
                    const int v = op == D3DBLENDOP_REVSUBTRACT
                                      ? d - fuente[q]
                                      : (op == D3DBLENDOP_SUBTRACT ? fuente[q] - d : fuente[q] + d);
                    salida |= uint32_t(v <= 0 ? 0 : std::min(255, (v + 127) / 255)) << (8 * q);
                }
                CodificaTexel(FD, salida, pd);
            } else {
                memcpy(pd, texel, Bpp(FD));
            }
            if constexpr (ZTEST)
                if (zWrite) Escribe16(pz, zq);
        }
    };
    auto conFijo = [&](auto m, auto zt) {
        if (difusoFijo)
            fila(m, zt, std::true_type{});
        else
            fila(m, zt, std::false_type{});
    };
    auto conZ = [&](auto m) {
        if (m_zTest)
            conFijo(m, std::true_type{});
        else
            conFijo(m, std::false_type{});
    };
    if (m_mezcla)
        conZ(std::true_type{});
    else
        conZ(std::false_type{});
}

template <D3DFORMAT FD, int MEZCLA> CRasterizador::Span CRasterizador::SpanPorTextura(D3DFORMAT ft) {
    switch (ft) {
    case D3DFMT_A8R8G8B8:
        return &CRasterizador::SpanRapido<D3DFMT_A8R8G8B8, FD, MEZCLA>;
    case D3DFMT_X8R8G8B8:
        return &CRasterizador::SpanRapido<D3DFMT_X8R8G8B8, FD, MEZCLA>;
    case D3DFMT_R5G6B5:
        return &CRasterizador::SpanRapido<D3DFMT_R5G6B5, FD, MEZCLA>;
    case D3DFMT_A1R5G5B5:
        return &CRasterizador::SpanRapido<D3DFMT_A1R5G5B5, FD, MEZCLA>;
    case D3DFMT_A4R4G4B4:
        return &CRasterizador::SpanRapido<D3DFMT_A4R4G4B4, FD, MEZCLA>;
    case D3DFMT_A8:
        return &CRasterizador::SpanRapido<D3DFMT_A8, FD, MEZCLA>;
    case D3DFMT_A8L8:
        return &CRasterizador::SpanRapido<D3DFMT_A8L8, FD, MEZCLA>;
    case D3DFMT_P8:
        return &CRasterizador::SpanRapido<D3DFMT_P8, FD, MEZCLA>;
    default:
        return nullptr;
    }
}

template <int MEZCLA> CRasterizador::Span CRasterizador::SpanPorDestino(D3DFORMAT fd, D3DFORMAT ft) {
    switch (fd) {
    case D3DFMT_R5G6B5:
        return SpanPorTextura<D3DFMT_R5G6B5, MEZCLA>(ft);
    case D3DFMT_X8R8G8B8:
        return SpanPorTextura<D3DFMT_X8R8G8B8, MEZCLA>(ft);
    case D3DFMT_A8R8G8B8:
        return SpanPorTextura<D3DFMT_A8R8G8B8, MEZCLA>(ft);
    default:
        return nullptr;
    }
}

bool CRasterizador::FuentesEtapa0() {
    const CEtapa& e = m_etapas[0];
    auto operacion = [](uint32_t op) {
        return op == D3DTOP_SELECTARG1 || op == D3DTOP_SELECTARG2 || op == D3DTOP_MODULATE;
    };
    // Stage 0's current colour is the diffuse one.
    auto fuente = [](uint32_t arg) {
        switch (arg) {
        case D3DTA_DIFFUSE:
        case D3DTA_CURRENT:
            return 0;
        case D3DTA_TEXTURE:
            return 1;
        case D3DTA_TFACTOR:
            return 2;
        default:
            return -1;
        }
    };
    if (!operacion(e.colorOp) || !(e.alphaOp == D3DTOP_DISABLE || operacion(e.alphaOp))) return false;
    const int f[4] = {fuente(e.colorArg1), fuente(e.colorArg2), fuente(e.alphaArg1), fuente(e.alphaArg2)};
    const bool alfaUsa = e.alphaOp != D3DTOP_DISABLE;
    if (f[0] < 0 || f[1] < 0 || (alfaUsa && (f[2] < 0 || f[3] < 0))) return false;
    // The texel times itself is not a Mul(texel, m) + c.
    if (e.colorOp == D3DTOP_MODULATE && f[0] == 1 && f[1] == 1) return false;
    if (alfaUsa && e.alphaOp == D3DTOP_MODULATE && f[2] == 1 && f[3] == 1) return false;
    m_fuenteColor[0] = f[0], m_fuenteColor[1] = f[1];
    m_fuenteAlfa[0] = std::max(f[2], 0), m_fuenteAlfa[1] = std::max(f[3], 0);
    return true;
}

int CRasterizador::TipoMezcla() const {
    if (!m_mezcla) return MEZCLA_NINGUNA;
    const bool alfa = m_factorOrigen == D3DBLEND_SRCALPHA && m_factorDestino == D3DBLEND_INVSRCALPHA &&
                      m_opMezcla != D3DBLENDOP_SUBTRACT && m_opMezcla != D3DBLENDOP_REVSUBTRACT;
    return alfa ? MEZCLA_ALFA : MEZCLA_GENERICA;
}

void CRasterizador::CanalesEtapa0(const int* dif, int* m, int* c) const {
    const CEtapa& e = m_etapas[0];
    const int c1 = m_fuenteColor[0], c2 = m_fuenteColor[1], a1 = m_fuenteAlfa[0], a2 = m_fuenteAlfa[1];
    auto valor = [&](int f, int k) { return f == 2 ? m_factor.c[k] : dif[k]; };
    for (int k = 0; k < 3; k++)
        Combina(e.colorOp, c1, c2, valor(c1, k), valor(c2, k), m[k], c[k]);
    if (e.alphaOp == D3DTOP_DISABLE) {
        m[3] = 0;
        c[3] = dif[3];
    } else {
        Combina(e.alphaOp, a1, a2, valor(a1, 3), valor(a2, 3), m[3], c[3]);
    }
}

void CRasterizador::EligeSpan() {
    bool leeTexeles = false;
    for (int s = 0; s < m_numEtapas; s++)
        leeTexeles |= m_etapas[s].leeTextura && m_etapas[s].datos;
    if (!leeTexeles) {
        switch (m_formato) {
        case D3DFMT_R5G6B5:
            m_span = &CRasterizador::SpanPlano<D3DFMT_R5G6B5>;
            return;
        case D3DFMT_X8R8G8B8:
            m_span = &CRasterizador::SpanPlano<D3DFMT_X8R8G8B8>;
            return;
        case D3DFMT_A8R8G8B8:
            m_span = &CRasterizador::SpanPlano<D3DFMT_A8R8G8B8>;
            return;
        default:
            return;
        }
    }
    if (EligeFiltradoSuma()) return;
    const CEtapa& e = m_etapas[0];
    if (m_numEtapas != 1 || !e.leeTextura || !e.datos || e.linealMag || e.linealMin) {
        if (!EligeModelo()) EligeTablas();
        return;
    }
    if (!FuentesEtapa0()) {
        EligeTablas();
        return;
    }
    const int mezcla = TipoMezcla();
    if (mezcla == MEZCLA_NINGUNA)
        m_span = SpanPorDestino<MEZCLA_NINGUNA>(m_formato, e.formato);
    else if (mezcla == MEZCLA_ALFA)
        m_span = SpanPorDestino<MEZCLA_ALFA>(m_formato, e.formato);
    else
        m_span = SpanPorDestino<MEZCLA_GENERICA>(m_formato, e.formato);
}

[[gnu::always_inline]] inline uint16_t Carga16(const uint8_t* p) {
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
}
[[gnu::always_inline]] inline void Guarda16(uint8_t* p, uint32_t v) {
    const uint16_t w = uint16_t(v);
    memcpy(p, &w, 2);
}

// ---- Filtered rows added onto the target ----
// A draw added onto the target (blend ONE, ONE, add; no depth or alpha test) whose last stage makes its
// colour from its own filtered paletted texel and the texture factor only (the weather's rain): the earlier
// stages' colour is never read, so each colour channel is a function of that channel of the filtered texel,
// tabled once per draw through Opera. The alpha matters only to an A8R8G8B8 target; there no stage's alpha
// may read a texel, so a row of one diffuse colour has one alpha, which Etapas gives. Texture coordinates
// step as in the general rows (doubles rounded to float per pixel) and the sample goes through the same
// EjeFiltro and Bilineal as Muestra, so the pixels are the general pipeline's.

bool CRasterizador::EligeFiltradoSuma() {
    if (m_zTest || m_alfaTest || !m_mezcla || m_factorOrigen != D3DBLEND_ONE ||
        m_factorDestino != D3DBLEND_ONE || m_opMezcla != D3DBLENDOP_ADD || m_numEtapas == 0)
        return false;
    const CEtapa& e = m_etapas[m_numEtapas - 1];
    if (!e.leeTextura || !e.datos || e.formato != D3DFMT_P8 || !e.linealMag || !e.linealMin) return false;
    auto propio = [](uint32_t a) { return a == D3DTA_TEXTURE || a == D3DTA_TFACTOR; };
    switch (e.colorOp) {
    case D3DTOP_SELECTARG1:
        if (!propio(e.colorArg1)) return false;
        break;
    case D3DTOP_SELECTARG2:
        if (!propio(e.colorArg2)) return false;
        break;
    case D3DTOP_MODULATE:
    case D3DTOP_MODULATE2X:
    case D3DTOP_MODULATE4X:
    case D3DTOP_ADD:
    case D3DTOP_SUBTRACT:
    case D3DTOP_BLENDFACTORALPHA:
        if (!propio(e.colorArg1) || !propio(e.colorArg2)) return false;
        break;
    default:
        return false;
    }
    if (m_formato == D3DFMT_A8R8G8B8)
        for (int s = 0; s < m_numEtapas; s++) {
            const CEtapa& a = m_etapas[s];
            auto texel = [](uint32_t arg) { return (arg & D3DTA_SELECTMASK) == D3DTA_TEXTURE; };
            const bool uno = a.alphaOp == D3DTOP_SELECTARG1, dos = a.alphaOp == D3DTOP_SELECTARG2;
            if (a.alphaOp == D3DTOP_BLENDTEXTUREALPHA || (!dos && texel(a.alphaArg1)) ||
                (!uno && a.alphaOp != D3DTOP_DISABLE && texel(a.alphaArg2)))
                return false;
        }
    Span span;
    switch (m_formato) {
    case D3DFMT_R5G6B5:
        span = &CRasterizador::SpanFiltradoSuma<D3DFMT_R5G6B5>;
        break;
    case D3DFMT_X8R8G8B8:
        span = &CRasterizador::SpanFiltradoSuma<D3DFMT_X8R8G8B8>;
        break;
    case D3DFMT_A8R8G8B8:
        span = &CRasterizador::SpanFiltradoSuma<D3DFMT_A8R8G8B8>;
        break;
    default:
        return false;
    }
    for (int k = 0; k < 3; k++)
        for (int t = 0; t < 256; t++) {
            CColor tex = NEGRO, r = NEGRO;
            tex.c[k] = t;
            const int* a1 = e.colorArg1 == D3DTA_TEXTURE ? tex.c : m_factor.c;
            const int* a2 = e.colorArg2 == D3DTA_TEXTURE ? tex.c : m_factor.c;
            Opera(e.colorOp, a1, a2, k, k + 1, m_factor.c[3], r.c);
            m_colorDeTexel[k][t] = uint8_t(r.c[k]);
        }
    m_colorLineal = true;
    for (int k = 0; k < 3; k++) {
        // The line through the table's ends, kept only if it gives every entry.
        const int a = e.colorOp == D3DTOP_BLENDFACTORALPHA ? m_factor.c[3]
                                                           : m_colorDeTexel[k][255] - m_colorDeTexel[k][0];
        const int b =
            e.colorOp == D3DTOP_BLENDFACTORALPHA ? m_factor.c[k] * (255 - a) : m_colorDeTexel[k][0] * 255;
        m_colorA[k] = a;
        m_colorB[k] = b;
        for (int t = 0; t < 256 && m_colorLineal; t++)
            m_colorLineal =
                a >= 0 && t * a + b <= 255 * 255 && (t * a + b + 127) / 255 == m_colorDeTexel[k][t];
    }
    if (m_formato == D3DFMT_R5G6B5) {
        m_suma565.reset(new uint8_t[128 * 256]);
        uint8_t* t = m_suma565.get();
        for (int k = 0; k < 3; k++) {
            const uint32_t bits = k == 1 ? 6 : 5;
            for (uint32_t d = 0; d < (1u << bits); d++) {
                const uint32_t ancho = bits == 6 ? Expande6(d) : Expande5(d);
                for (int b = 0; b < 256; b++)
                    *t++ = uint8_t(std::min<uint32_t>(255, m_colorDeTexel[k][b] + ancho) >> (8 - bits));
            }
        }
    }
    m_span = span;
    m_spanSprites = false;
    return true;
}

// What the rows of FilaSumaPorColumnas keep on their thread from row to row. The weather's quad covers the
// view with two triangles whose rows step the same u from their own starts: nearly every pixel of a column
// of the target rounds to the same float coordinate on every row, so its texel and weight, a function of
// that float and the texture's width alone, are worked out once and then checked by the float.
// Four float or integer lanes as a vector's element.
struct CCuatroFloats {
    __m128 v;
};
struct CCuatroEnteros {
    __m128i v;
};

struct CPlanFilaSuma {
    uint32_t ancho = 0; // the texture width the entries are for
    // Per target column: the float coordinate, its first texel column before addressing (times the size of
    // a column's two entries below, so a pixel finds them by one addition) and its weight (four lanes alike).
    std::vector<float> u;
    std::vector<int64_t> texel;
    std::vector<CCuatroFloats> peso;
    // The last row drawn: a row that starts where it started, from the same coordinate and with the same
    // step, finds its entries as they are.
    int64_t izq = -1, der = -1;
    double u0 = 0, du = 0;
    // Per texel column of the current row, from the row's first: its channels mixed by v's weight, times 256
    // and plus the rounding term, then the next column's less its own.
    std::vector<CCuatroFloats> columnas;
    // The draw and texel rows `pares` was made from: per texel column, the 16-bit channels of both rows
    // paired.
    uint64_t dibujo = 0;
    const uint8_t *fila0 = nullptr, *fila1 = nullptr;
    const uint32_t* paleta = nullptr;
    std::vector<CCuatroEnteros> pares;
    void Olvida(uint32_t nuevoAncho) {
        ancho = nuevoAncho;
        std::fill(u.begin(), u.end(), std::numeric_limits<float>::quiet_NaN());
        izq = der = -1;
        fila0 = fila1 = nullptr;
    }
};

// Kept out of SpanFiltradoSuma, whose own rows would otherwise share the registers of this loop.
[[gnu::noinline]] bool CRasterizador::FilaSumaPorColumnas(int y, int64_t izq, int64_t der, const double* val,
                                                          const double* ddx) {
    const int64_t n = der - izq + 1;
    if (n < 16) return false;
    const CEtapa& e = m_etapas[m_numEtapas - 1];
    const int ku = 6 + 2 * int(e.coords), kv = ku + 1;
    static thread_local CPlanFilaSuma plan;
    if (plan.ancho != e.ancho) plan.Olvida(e.ancho);
    if (plan.u.size() <= size_t(der)) {
        plan.u.resize(size_t(der) + 1, std::numeric_limits<float>::quiet_NaN());
        plan.texel.resize(size_t(der) + 1);
        plan.peso.resize(size_t(der) + 1);
    }
    const double u0 = val[ku], du = ddx[ku];
    float* const pu = plan.u.data();
    int64_t* const pt = plan.texel.data();
    CCuatroFloats* const pp = plan.peso.data();
    if (!(izq == plan.izq && der <= plan.der && u0 == plan.u0 && du == plan.du)) {
        // Every pixel's float coordinate checked against its column's entry.
        constexpr int64_t LIMITE = int64_t(1) << 30;
        bool fuera = false;
        auto pon = [&](int64_t x, float uf) {
            const CEjeFiltro eje = EjeFiltroSinDireccion(uf, e.ancho);
            if (eje.i0 < -LIMITE || eje.i0 > LIMITE) {
                fuera = true;
                pu[x] = std::numeric_limits<float>::quiet_NaN();
                return;
            }
            pu[x] = uf;
            pt[x] = eje.i0 * int64_t(sizeof(CCuatroFloats) * 2);
            pp[x].v = _mm_set1_ps(float(eje.peso));
        };
        double u = u0;
        int64_t x = izq;
        // Four pixels a step: their coordinates still stepped one after another, rounded to floats together.
        for (; x + 3 <= der; x += 4) {
            const double u1 = u + du, u2 = u1 + du, u3 = u2 + du;
            const __m128 f =
                _mm_movelh_ps(_mm_cvtpd_ps(_mm_setr_pd(u, u1)), _mm_cvtpd_ps(_mm_setr_pd(u2, u3)));
            if (const int distintos = _mm_movemask_ps(_mm_cmpneq_ps(f, _mm_loadu_ps(pu + x)))) {
                alignas(16) float fs[4];
                _mm_store_ps(fs, f);
                for (int k = 0; k < 4; k++)
                    if (distintos >> k & 1) pon(x + k, fs[k]);
            }
            u = u3 + du;
        }
        for (; x <= der; x++, u += du) {
            const float uf = float(u);
            if (!(uf == pu[x])) pon(x, uf);
        }
        if (fuera) {
            plan.izq = -1;
            return false;
        }
        plan.izq = izq;
        plan.der = der;
        plan.u0 = u0;
        plan.du = du;
    }
    // The coordinate steps one way, so the row's texel columns lie between its ends'.
    constexpr int64_t COLUMNA = sizeof(CCuatroFloats) * 2;
    const int64_t primera = std::min(pt[izq], pt[der]) / COLUMNA,
                  columnas = std::max(pt[izq], pt[der]) / COLUMNA - primera + 1;
    if (columnas > 2 * n + 16) return false;
    if (plan.columnas.size() < size_t(columnas) * 2) plan.columnas.resize(size_t(columnas) * 2);
    const uint32_t* const paleta = m_paleta;
    if (!paleta) return false;
    const CEjeFiltro ejeV = EjeFiltro(float(val[kv]), e.alto, e.clampV);
    const uint8_t* const f0 = e.datos + size_t(ejeV.i0) * e.pitch;
    const uint8_t* const f1 = e.datos + size_t(ejeV.i1) * e.pitch;
    // The two texel rows' channels side by side, per texel column: built once for the screen rows between
    // them.
    if (m_dibujo != plan.dibujo || f0 != plan.fila0 || f1 != plan.fila1 || paleta != plan.paleta) {
        plan.pares.resize(e.ancho);
        for (uint32_t x = 0; x < e.ancho; x++)
            plan.pares[x].v = _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(paleta[f0[x]])),
                                                                  _mm_cvtsi32_si128(int(paleta[f1[x]]))),
                                                _mm_setzero_si128());
        plan.dibujo = m_dibujo;
        plan.fila0 = f0;
        plan.fila1 = f1;
        plan.paleta = paleta;
    }
    const CCuatroEnteros* const pares = plan.pares.data();
    const short pv = short(ejeV.peso), qv = short(256 - ejeV.peso);
    const __m128i pesosV = _mm_setr_epi16(qv, pv, qv, pv, qv, pv, 0, 0);
    // A pixel's channel is (c0 (256 - pu) + c1 pu + 32768) >> 16, with c0 and c1 its two texel columns mixed
    // by v's weight (a (256 - pv) + d pv); c0 256 + 32768 + (c1 - c0) pu is the same integer: every term and
    // sum stays below 2^24, where floats are exact.
    CCuatroFloats* const tabla = plan.columnas.data();
    const __m128 escala = _mm_set1_ps(256.0f), redondeo = _mm_set1_ps(32768.0f);
    auto llena = [&](auto direccion) __attribute__((always_inline)) {
        auto mezcla = [&](int64_t j) {
            return _mm_cvtepi32_ps(_mm_madd_epi16(pares[direccion(j)].v, pesosV));
        };
        __m128 actual = mezcla(primera);
        for (int64_t c = 0; c < columnas; c++) {
            const __m128 siguiente = mezcla(primera + c + 1);
            tabla[2 * c].v = _mm_add_ps(_mm_mul_ps(actual, escala), redondeo);
            tabla[2 * c + 1].v = _mm_sub_ps(siguiente, actual);
            actual = siguiente;
        }
    };
    const CEjeTextura direccionU(e.ancho, e.clampU);
    if (direccionU.mascara >= 0) {
        const int64_t mascara = direccionU.mascara;
        llena([mascara](int64_t j) { return j & mascara; });
    } else {
        llena(direccionU);
    }
    __m128i a[3], b[3];
    for (int k = 0; k < 3; k++) {
        a[k] = _mm_set1_epi16(short(m_colorA[k]));
        b[k] = _mm_set1_epi16(short(uint16_t(m_colorB[k])));
    }
    // The row's first column's entries lie at base + its offset.
    const uintptr_t base = uintptr_t(tabla) - uintptr_t(primera * COLUMNA);
    // A pixel's channels in 32-bit lanes: b, g, r, 0.
    auto pixel = [&](int64_t x) __attribute__((always_inline)) {
        const CCuatroFloats* t = reinterpret_cast<const CCuatroFloats*>(base + uintptr_t(pt[x]));
        return _mm_srli_epi32(_mm_cvttps_epi32(_mm_add_ps(t[0].v, _mm_mul_ps(t[1].v, pp[x].v))), 16);
    };
    // Four pixels as bytes b, g, r, 0 a pixel.
    auto cuatro = [&](const int64_t* x) __attribute__((always_inline)) {
        return _mm_packus_epi16(_mm_packs_epi32(pixel(x[0]), pixel(x[1])),
                                _mm_packs_epi32(pixel(x[2]), pixel(x[3])));
    };
    const __m128i byte = _mm_set1_epi32(255);
    // Eight pixels, of the row's columns i, added onto the target at `destino`.
    auto ocho = [&](const int64_t* i, uint8_t* destino) __attribute__((always_inline)) {
        const __m128i q0 = cuatro(i), q1 = cuatro(i + 4);
        const __m128i canal[3] = {_mm_packs_epi32(_mm_and_si128(q0, byte), _mm_and_si128(q1, byte)),
                                  _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(q0, 8), byte),
                                                  _mm_and_si128(_mm_srli_epi32(q1, 8), byte)),
                                  _mm_packs_epi32(_mm_srli_epi32(q0, 16), _mm_srli_epi32(q1, 16))};
        SumaOcho565(destino, canal, a, b);
    };
    uint8_t* pd = m_destino + size_t(y) * m_pitch + size_t(izq) * 2;
    int64_t x = izq;
    for (; x + 7 <= der; x += 8, pd += 16) {
        const int64_t i[8] = {x, x + 1, x + 2, x + 3, x + 4, x + 5, x + 6, x + 7};
        ocho(i, pd);
    }
    if (x <= der) {
        // The last pixels, the missing ones taken from the row's last again.
        const int64_t quedan = der - x + 1;
        int64_t i[8];
        for (int k = 0; k < 8; k++)
            i[k] = x + std::min<int64_t>(k, quedan - 1);
        alignas(16) uint8_t resto[16];
        memcpy(resto, pd, size_t(quedan) * 2);
        ocho(i, resto);
        memcpy(pd, resto, size_t(quedan) * 2);
    }
    return true;
}

// The filtered samples of SpanFiltradoSuma's rows, eight pixels at a time: per pixel its coordinates stepped
// one after another and rounded to floats, both axes' texels and weights as EjeFiltro gives them (four
// pixels' floors and weights worked out together in doubles), and Bilineal's sums of a pixel's channels
// together. A row whose v stays mixes each texel column it reads by v's weight once, as
// FilaSumaPorColumnas does, and the weather's magnified texture gives each column to two to four pixels.
class CMuestrasFiltradas {
public:
    CMuestrasFiltradas(const CEtapa& e, const uint32_t* paleta, const double* val, const double* ddx, int ku,
                       int64_t pixeles)
        : m_datos(e.datos), m_pitch(e.pitch), m_ancho(e.ancho), m_alto(e.alto), m_u(val[ku]),
          m_v(val[ku + 1]), m_du(ddx[ku]), m_dv(ddx[ku + 1]), m_ejeU(e.ancho, e.clampU),
          m_ejeV(e.alto, e.clampV), m_paleta(paleta ? paleta : PaletaNegra()) {
        if (m_dv != 0) return;
        const CEjeFiltro ejeV = EjeFiltro(float(m_v), e.alto, e.clampV);
        m_f0 = m_datos + size_t(ejeV.i0) * m_pitch;
        m_f1 = m_datos + size_t(ejeV.i1) * m_pitch;
        m_pv = ejeV.peso;
        PreparaColumnas(pixeles);
    }
    // The next n (1 to 8) pixels' channels in 32-bit lanes: b, g, r, 0.
    [[gnu::always_inline]] void Siguientes(__m128i* salida, int n) {
        for (int base = 0; base < n; base += 4) {
            const int cuantos = std::min(4, n - base);
            CEjes4 u = Ejes(m_u, m_du, m_ancho, cuantos);
            if (m_columnas && u.enRango) {
                // The four pixels in the table: each its two entries and its weight.
                const __m128i c = _mm_sub_epi32(u.i, _mm_set1_epi32(int32_t(m_primera)));
                const __m128i activos = _mm_cmplt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(cuantos));
                const __m128i fuera = _mm_and_si128(
                    activos, _mm_or_si128(_mm_cmplt_epi32(c, _mm_setzero_si128()),
                                          _mm_cmpgt_epi32(c, _mm_set1_epi32(int32_t(m_columnas) - 1))));
                if (_mm_movemask_epi8(fuera) == 0) {
                    const __m128 w = _mm_cvtepi32_ps(u.peso);
                    const __m128i desp = _mm_slli_epi32(c, 5); // two entries of 16 bytes a column
                    const uint8_t* const t = reinterpret_cast<const uint8_t*>(m_tabla);
                    auto pixel = [&](int despl, __m128 peso) __attribute__((always_inline)) {
                        const __m128* e = reinterpret_cast<const __m128*>(t + despl);
                        return _mm_srli_epi32(_mm_cvttps_epi32(_mm_add_ps(e[0], _mm_mul_ps(e[1], peso))), 16);
                    };
                    salida[base] = pixel(_mm_cvtsi128_si32(desp), _mm_shuffle_ps(w, w, 0x00));
                    if (cuantos > 1)
                        salida[base + 1] = pixel(_mm_cvtsi128_si32(_mm_shuffle_epi32(desp, 0x55)),
                                                 _mm_shuffle_ps(w, w, 0x55));
                    if (cuantos > 2)
                        salida[base + 2] = pixel(_mm_cvtsi128_si32(_mm_shuffle_epi32(desp, 0xAA)),
                                                 _mm_shuffle_ps(w, w, 0xAA));
                    if (cuantos > 3)
                        salida[base + 3] = pixel(_mm_cvtsi128_si32(_mm_shuffle_epi32(desp, 0xFF)),
                                                 _mm_shuffle_ps(w, w, 0xFF));
                    continue;
                }
            }
            int64_t iu[4], iv[4];
            int pu[4], pv[4];
            u.Lanes(iu, pu);
            if (m_dv != 0) Ejes(m_v, m_dv, m_alto, cuantos).Lanes(iv, pv);
            for (int k = 0; k < cuantos; k++) {
                const uint8_t *f0 = m_f0, *f1 = m_f1;
                int pesoV = m_pv;
                if (m_dv != 0) {
                    f0 = m_datos + size_t(m_ejeV(iv[k])) * m_pitch;
                    f1 = m_datos + size_t(m_ejeV(iv[k] + 1)) * m_pitch;
                    pesoV = pv[k];
                }
                const int64_t x0 = m_ejeU(iu[k]), x1 = m_ejeU(iu[k] + 1);
                salida[base + k] = Mezcla(m_paleta[f0[x0]], m_paleta[f0[x1]], m_paleta[f1[x0]],
                                          m_paleta[f1[x1]], pu[k], pesoV);
            }
        }
    }

private:
    static const uint32_t* PaletaNegra() {
        static const uint32_t negra[256] = {};
        return negra;
    }
    // The texel columns the row's pixels read, mixed by v's weight, times 256 and plus the rounding term,
    // then the next column less its own: a pixel's channels are the first plus its weight times the second.
    // The columns lie between the row's ends' (the coordinate steps one way); its last pixel's coordinate is
    // the stepped one's within rounding, so the table reaches two columns further each way, and a pixel
    // outside it still takes the per-pixel mix. A row that reads more columns than it has pixels keeps to the
    // per-pixel mix.
    void PreparaColumnas(int64_t pixeles) {
        constexpr double LIMITE = 1073741824.0;
        const double fin = m_u + m_du * double(pixeles - 1);
        if (!(std::fabs(m_u) * m_ancho < LIMITE && std::fabs(fin) * m_ancho < LIMITE)) return;
        const int64_t i0 = EjeFiltroSinDireccion(float(m_u), m_ancho).i0,
                      i1 = EjeFiltroSinDireccion(float(fin), m_ancho).i0;
        const int64_t primera = std::min(i0, i1) - 2, columnas = std::max(i0, i1) + 2 - primera + 1;
        if (columnas > pixeles) return;
        static thread_local std::vector<CCuatroFloats> tabla;
        if (tabla.size() < size_t(columnas) * 2) tabla.resize(size_t(columnas) * 2);
        const short pv = short(m_pv), qv = short(256 - m_pv);
        const __m128i pesosV = _mm_setr_epi16(qv, pv, qv, pv, qv, pv, 0, 0);
        auto mezcla = [&](int64_t j) {
            const int64_t x = m_ejeU(j);
            const __m128i par = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(m_paleta[m_f0[x]])),
                                                  _mm_cvtsi32_si128(int(m_paleta[m_f1[x]])));
            return _mm_cvtepi32_ps(_mm_madd_epi16(_mm_unpacklo_epi8(par, _mm_setzero_si128()), pesosV));
        };
        const __m128 escala = _mm_set1_ps(256.0f), redondeo = _mm_set1_ps(32768.0f);
        __m128 actual = mezcla(primera);
        for (int64_t c = 0; c < columnas; c++) {
            const __m128 siguiente = mezcla(primera + c + 1);
            tabla[size_t(2 * c)].v = _mm_add_ps(_mm_mul_ps(actual, escala), redondeo);
            tabla[size_t(2 * c + 1)].v = _mm_sub_ps(siguiente, actual);
            actual = siguiente;
        }
        m_tabla = tabla.data();
        m_primera = primera;
        m_columnas = uint64_t(columnas);
    }
    // Up to four pixels' first texels before addressing and weights along one axis: in 32-bit lanes where
    // every one lies within 2^30 texels, else one by one.
    struct CEjes4 {
        bool enRango = false;
        __m128i i, peso;
        int64_t lejos[4] = {};
        int pesoLejos[4] = {};
        // Each lane's texel and weight.
        [[gnu::always_inline]] void Lanes(int64_t* texel, int* pesos) const {
            if (!enRango) {
                std::copy(lejos, lejos + 4, texel);
                std::copy(pesoLejos, pesoLejos + 4, pesos);
                return;
            }
            alignas(16) int32_t v[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(v), i);
            std::copy(v, v + 4, texel);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pesos), peso);
        }
    };
    // The next `cuantos` coordinates of an axis from t (which steps on past them), as EjeFiltroSinDireccion
    // takes them; the lanes past `cuantos` repeat coordinates further along.
    [[gnu::always_inline]] static CEjes4 Ejes(double& t, double dt, uint32_t tam, int cuantos) {
        double c[4];
        c[0] = t;
        for (int k = 1; k < 4; k++)
            c[k] = c[k - 1] + dt;
        t = c[cuantos - 1] + dt;
        CEjes4 r;
        const __m128 f = _mm_movelh_ps(_mm_cvtpd_ps(_mm_loadu_pd(c)), _mm_cvtpd_ps(_mm_loadu_pd(c + 2)));
        const __m128d n = _mm_set1_pd(double(tam));
        const __m128d x[2] = {_mm_mul_pd(_mm_cvtps_pd(f), n),
                              _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(f, f)), n)};
        // Within 2^30 the clamp changes nothing and the floors fit 32-bit lanes; a NaN fails too.
        const __m128d limite = _mm_set1_pd(1073741824.0), signo = _mm_set1_pd(-0.0);
        if ((_mm_movemask_pd(_mm_cmplt_pd(_mm_andnot_pd(signo, x[0]), limite)) &
             _mm_movemask_pd(_mm_cmplt_pd(_mm_andnot_pd(signo, x[1]), limite))) == 3) {
            const __m128d medio = _mm_set1_pd(0.5), uno = _mm_set1_pd(1.0), escala = _mm_set1_pd(256.0);
            __m128i ib[2], w[2];
            for (int h = 0; h < 2; h++) {
                const __m128d v = _mm_sub_pd(x[h], medio);
                // Suelo: the truncation, one less where it lies above.
                const __m128d tr = _mm_cvtepi32_pd(_mm_cvttpd_epi32(v));
                const __m128d b = _mm_sub_pd(tr, _mm_and_pd(_mm_cmpgt_pd(tr, v), uno));
                ib[h] = _mm_cvttpd_epi32(b);
                w[h] = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_sub_pd(v, b), escala), medio));
            }
            r.enRango = true;
            r.i = _mm_unpacklo_epi64(ib[0], ib[1]);
            r.peso = _mm_unpacklo_epi64(w[0], w[1]);
            return r;
        }
        for (int k = 0; k < cuantos; k++) {
            const CEjeFiltro eje = EjeFiltroSinDireccion(float(c[k]), tam);
            r.lejos[k] = eje.i0;
            r.pesoLejos[k] = eje.peso;
        }
        return r;
    }
    // Bilineal of four texels, every channel at once: each row's pair mixed by u's weight in 16-bit lanes,
    // then (above (256 - pv) + below pv + 32768) >> 16 as above 256 + 32768 + (below - above) pv in floats,
    // whose terms and sums are integers below 2^24 and so exact. The alpha lane's weights are 0.
    [[gnu::always_inline]] static __m128i Mezcla(uint32_t a, uint32_t b, uint32_t d, uint32_t f, int pu,
                                                 int pv) {
        const __m128i cero = _mm_setzero_si128();
        const int w = pu << 16 | (256 - pu);
        const __m128i pesos = _mm_setr_epi32(w, w, w, 0);
        auto fila = [&](uint32_t izq, uint32_t der) {
            const __m128i pares = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(izq)), _mm_cvtsi32_si128(int(der)));
            return _mm_cvtepi32_ps(_mm_madd_epi16(_mm_unpacklo_epi8(pares, cero), pesos));
        };
        const __m128 arriba = fila(a, b), abajo = fila(d, f);
        const __m128 suma =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(arriba, _mm_set1_ps(256.0f)), _mm_set1_ps(32768.0f)),
                       _mm_mul_ps(_mm_sub_ps(abajo, arriba), _mm_set1_ps(float(pv))));
        return _mm_srli_epi32(_mm_cvttps_epi32(suma), 16);
    }

    const uint8_t* m_datos;
    uint32_t m_pitch, m_ancho, m_alto;
    double m_u, m_v, m_du, m_dv;
    CEjeTextura m_ejeU, m_ejeV;
    const uint32_t* m_paleta;
    const uint8_t *m_f0 = nullptr, *m_f1 = nullptr;
    int m_pv = 0;
    // The row's mixed columns (PreparaColumnas), none when m_columnas is 0.
    const CCuatroFloats* m_tabla = nullptr;
    int64_t m_primera = 0;
    uint64_t m_columnas = 0;
};

// Eight pixels' channels (b, g, r, 0 in 32-bit lanes) as three registers of 16-bit lanes, one a channel.
[[gnu::always_inline]] inline void CanalesOcho(const __m128i* px, __m128i* canal) {
    const __m128i byte = _mm_set1_epi32(255);
    auto cuatro = [](const __m128i* p) {
        return _mm_packus_epi16(_mm_packs_epi32(p[0], p[1]), _mm_packs_epi32(p[2], p[3]));
    };
    const __m128i q0 = cuatro(px), q1 = cuatro(px + 4);
    canal[0] = _mm_packs_epi32(_mm_and_si128(q0, byte), _mm_and_si128(q1, byte));
    canal[1] = _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(q0, 8), byte),
                               _mm_and_si128(_mm_srli_epi32(q1, 8), byte));
    canal[2] = _mm_packs_epi32(_mm_srli_epi32(q0, 16), _mm_srli_epi32(q1, 16));
}

template <D3DFORMAT FD>
void CRasterizador::SpanFiltradoSuma(int y, int64_t izq, int64_t der, double* val, const double* ddx) {
    const CEtapa& e = m_etapas[m_numEtapas - 1];
    const int ku = 6 + 2 * int(e.coords), kv = ku + 1;
    if constexpr (FD == D3DFMT_R5G6B5)
        if (m_colorLineal && ddx[kv] == 0 && FilaSumaPorColumnas(y, izq, der, val, ddx)) return;
    // The fourth byte added onto a 32-bit target's: 255 keeps an X8R8G8B8 target's at 255.
    uint32_t alfa = 255;
    if constexpr (FD == D3DFMT_A8R8G8B8) {
        CDifusoFila difuso;
        difuso.Inicia(val, ddx);
        if (!difuso.Fijo()) {
            FilaGeneral(y, izq, der, val, ddx, false);
            return;
        }
        float atr[NUM_ATRIB] = {};
        for (int k = 6; k < 2 + m_numAtrib; k++)
            atr[k - 2] = float(val[k]);
        alfa = uint32_t(
            Etapas(CColor{{difuso.Canal(0), difuso.Canal(1), difuso.Canal(2), difuso.Canal(3)}}, atr).c[3]);
    }
    CMuestrasFiltradas muestras(e, m_paleta, val, ddx, ku, der - izq + 1);
    const uint8_t(*const tabla)[256] = m_colorDeTexel;
    const uint8_t* const suma565 = m_suma565.get();
    const bool lineal = m_colorLineal;
    __m128i a[3], b[3];
    for (int k = 0; k < 3; k++) {
        a[k] = _mm_set1_epi16(short(m_colorA[k]));
        b[k] = _mm_set1_epi16(short(uint16_t(m_colorB[k])));
    }
    uint8_t* __restrict pd = m_destino + size_t(y) * m_pitch + size_t(izq) * Bpp(FD);
    for (int64_t i = izq; i <= der;) {
        const int n = int(std::min<int64_t>(8, der - i + 1));
        const size_t bytes = size_t(n) * Bpp(FD);
        __m128i px[8];
        muestras.Siguientes(px, n);
        for (int k = n; k < 8; k++)
            px[k] = px[n - 1];
        // The last pixels of a row go through a copy, so nothing past the row is read or written.
        alignas(16) uint8_t resto[32];
        uint8_t* const destino = n == 8 ? pd : resto;
        if (n < 8) memcpy(resto, pd, bytes);
        if constexpr (FD == D3DFMT_R5G6B5) {
            if (lineal) {
                __m128i canal[3];
                CanalesOcho(px, canal);
                SumaOcho565(destino, canal, a, b);
            } else {
                // The table gives the encoded channel of the sum: the target is neither expanded nor clamped.
                alignas(16) uint32_t c[8][4];
                for (int k = 0; k < 8; k++)
                    _mm_store_si128(reinterpret_cast<__m128i*>(c[k]), px[k]);
                for (int k = 0; k < n; k++) {
                    uint8_t* const q = destino + 2 * k;
                    const uint32_t d = Carga16(q);
                    Guarda16(q, uint32_t(suma565[(32 + 64 + (d >> 11)) * 256 + c[k][2]]) << 11 |
                                    uint32_t(suma565[(32 + ((d >> 5) & 63)) * 256 + c[k][1]]) << 5 |
                                    suma565[(d & 31) * 256 + c[k][0]]);
                }
            }
        } else if (lineal) {
            // ONE, ONE: (s 255 + d 255 + 127) / 255 is s + d, clamped at 255 byte by byte.
            __m128i canal[3], color[3];
            CanalesOcho(px, canal);
            for (int k = 0; k < 3; k++)
                color[k] = _mm_packus_epi16(ColorLineal(canal[k], a[k], b[k]), _mm_setzero_si128());
            const __m128i bg = _mm_unpacklo_epi8(color[0], color[1]),
                          ra = _mm_unpacklo_epi8(color[2], _mm_set1_epi8(char(alfa)));
            const __m128i mitad[2] = {_mm_unpacklo_epi16(bg, ra), _mm_unpackhi_epi16(bg, ra)};
            for (int h = 0; h < 2; h++) {
                __m128i* q = reinterpret_cast<__m128i*>(destino + 16 * h);
                _mm_storeu_si128(q, _mm_adds_epu8(_mm_loadu_si128(q), mitad[h]));
            }
        } else {
            alignas(16) uint32_t c[8][4];
            alignas(16) uint32_t s[8];
            for (int k = 0; k < 8; k++)
                _mm_store_si128(reinterpret_cast<__m128i*>(c[k]), px[k]);
            for (int k = 0; k < 8; k++)
                s[k] = uint32_t(tabla[0][c[k][0]]) | uint32_t(tabla[1][c[k][1]]) << 8 |
                       uint32_t(tabla[2][c[k][2]]) << 16 | alfa << 24;
            for (int h = 0; h < 2; h++) {
                __m128i* q = reinterpret_cast<__m128i*>(destino + 16 * h);
                _mm_storeu_si128(q,
                                 _mm_adds_epu8(_mm_loadu_si128(q),
                                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * h))));
            }
        }
        if (n < 8) memcpy(pd, resto, bytes);
        pd += bytes;
        i += n;
    }
}

// ---- Model rows ----
// What the unit models draw with: one textured stage, point-sampled or filtered, selecting or modulating
// texel, diffuse and factor (each channel Mul(texel, m) + c, as in SpanRapido), then at most one stage that
// adds the texture factor (the tint) to the colour or passes it on; any alpha test, depth test and blend,
// onto a 16-bit target. Texture coordinates, depth and the diffuse colour step as the general rows step
// them, and a filtered sample goes through the same EjeFiltro and Bilineal sums as Muestra, so the pixels
// are the general pipeline's.

template <D3DFORMAT FT, D3DFORMAT FD, int MEZCLA>
void CRasterizador::SpanModelo(const CFilaSpan* filas, int numFilas, const double* ddx) {
    const CEtapa& e = m_etapas[0];
    const int ku = 6 + 2 * int(e.coords), kv = ku + 1;
    // Everything in locals: the pixel stores are byte stores, which the compiler must assume alias members.
    const bool zTest = m_zTest, zWrite = m_zWrite, zFija = ddx[0] == 0, alfaTest = m_alfaTest;
    const uint32_t funcionZ = m_funcionZ, funcionAlfa = m_funcionAlfa, refAlfa = m_refAlfa;
    const uint32_t factorOrigen = m_factorOrigen, factorDestino = m_factorDestino, opMezcla = m_opMezcla;
    const uint8_t* const datos = e.datos;
    const uint32_t ancho = e.ancho, alto = e.alto, pitchT = e.pitch;
    const CEjeTextura ejeU = m_modelo.ejeU, ejeV = m_modelo.ejeV;
    const int64_t mascaraU = ejeU.mascara, mascaraV = ejeV.mascara;
    const bool envuelve = mascaraU >= 0 && mascaraV >= 0;
    const uint32_t* const paleta = m_paleta;
    const bool conSuma = m_modelo.conSuma;
    const __m128i suma = m_modelo.suma, maximo = _mm_set1_epi16(255);
    const uint8_t* const alfaSegunda = m_alfaSegunda ? m_alfaDeSegunda : nullptr;
    constexpr size_t BPP_D = Bpp(FD);
    const double dz = ddx[0], du = ddx[ku], dv = ddx[kv];
    const CCanalesModelo& canales = m_canalesModelo;
    const bool directo = canales.directo;
    auto lanes = [](const int* v) {
        return _mm_setr_epi16(short(v[0]), short(v[1]), short(v[2]), short(v[3]), 0, 0, 0, 0);
    };
    auto carga = [](const int16_t* v) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v)); };
    const __m128i mascaraM = carga(canales.mascaraM), mascaraC = carga(canales.mascaraC),
                  fijoM = carga(canales.fijoM), fijoC = carga(canales.fijoC);
    const __m128i mascaraM2 = _mm_unpacklo_epi64(mascaraM, mascaraM),
                  mascaraC2 = _mm_unpacklo_epi64(mascaraC, mascaraC), fijoM2 = _mm_unpacklo_epi64(fijoM, fijoM),
                  fijoC2 = _mm_unpacklo_epi64(fijoC, fijoC);
    __m128i m = _mm_setzero_si128(), c = m;
    int ultimo[4] = {-1, -1, -1, -1};
    auto cuantiza = [](double zv) {
        return zv <= 0.0 ? uint16_t(0) : (zv >= 1.0 ? uint16_t(0xFFFF) : uint16_t(zv * 65535.0 + 0.5));
    };
    auto filaT = [&](int64_t yt) { return datos + size_t(yt) * pitchT; };
    auto texel = [&](const uint8_t* fila, int64_t x) {
        return DecodificaTexel(FT, fila + size_t(x) * Bpp(FT), paleta);
    };
    // A filtered sample's position in 32.32 fixed point, half a texel back (where its first texel starts),
    // stepped by one add an axis instead of rounding the coordinates to floats, scaling and flooring them per
    // pixel. The general rows' floats round the positions first, so a weight may land one 1/256 step away:
    // the filtered texel then differs by a little under one per step, which the stages and the alpha test
    // carry on. Point samples, where the neighbour texel would be anything, and rows reaching far outside the
    // texture step as the general rows do.
    constexpr double FIJO = 4294967296.0, LIMITE = 1073741824.0;
    const double dfu = du * ancho, dfv = dv * alto;
    // The steps of a row that fits (below, where a step of more than 2^31 never does) are the triangle's.
    auto pasoFijo = [](double d) { return std::fabs(d) < 2147483648.0 ? Entero(d * FIJO) : 0; };
    const int64_t dUFila = pasoFijo(dfu), dVFila = pasoFijo(dfv);
    // The weight of a filtered sample's second texel, in 1/256 steps (256 takes it whole).
    auto peso = [](int64_t P) { return uint32_t(((P & 0xFFFFFFFF) + (int64_t(1) << 23)) >> 24); };
    const CComparacionSse compZ = m_modelo.compZ, compAlfa = m_modelo.compAlfa;
    CDifusoFila difuso;
    difuso.IniciaPasos(ddx);
    const bool difusoFijo = difuso.Fijo();
    const bool comun = zTest && zWrite && !zFija && alfaTest && conSuma && directo && !difusoFijo && envuelve &&
                       funcionZ == D3DCMP_LESSEQUAL && funcionAlfa == D3DCMP_GREATEREQUAL;
    // The low halves of the first four pixels' offsets along a row from its first, for the weights.
    auto cuatroPasos = [](int64_t d) {
        return _mm_setr_epi32(0, int(uint32_t(d)), int(uint32_t(2 * d)), int(uint32_t(3 * d)));
    };
    const __m128i pasosU4Fila = cuatroPasos(dUFila), pasosV4Fila = cuatroPasos(dVFila);
    const __m128i refMenosUno = _mm_set1_epi32(int(refAlfa) - 1);
    const bool pasosCortosFila = std::abs(dUFila) < (int64_t(1) << 40) && std::abs(dVFila) < (int64_t(1) << 40);
    const int64_t ultimaX = m_x1;
    uint8_t* const destino = m_destino;
    uint8_t* const prof = m_prof;
    const uint32_t pitchD = m_pitch, pitchZ = m_pitchProf;
    for (int f = 0; f < numFilas; f++) {
    const int y = filas[f].y;
    const int64_t izq = filas[f].izq, der = filas[f].der;
    const double* const val = filas[f].val;
    double z = val[0], u = val[ku], v = val[kv];
    difuso.IniciaColor(val);
    CDifusoSse difusoSse;
    difusoSse.Inicia(difuso.c, difuso.d);
    // The stage's m and c for the diffuse colour of the pixel.
    auto preparaCanales = [&] {
        const __m128i dif = difusoSse.Canales();
        if (directo) {
            m = _mm_or_si128(_mm_and_si128(dif, mascaraM), fijoM);
            c = _mm_or_si128(_mm_and_si128(dif, mascaraC), fijoC);
            return;
        }
        const uint32_t d = CanalesEmpaqueta(dif);
        const int v[4] = {int(d & 255), int((d >> 8) & 255), int((d >> 16) & 255), int(d >> 24)};
        if (std::equal(v, v + 4, ultimo)) return;
        std::copy(v, v + 4, ultimo);
        int mm[4], cc[4];
        CanalesEtapa0(v, mm, cc);
        m = lanes(mm);
        c = lanes(cc);
    };
    // The models' own step makes each pixel's channels itself, and so does the loop after it.
    if (!comun) preparaCanales();
    uint16_t zq = zTest && zFija ? cuantiza(z) : 0;
    uint8_t* const filaD = destino + size_t(y) * pitchD;
    uint8_t* const filaZ = zTest ? prof + size_t(y) * pitchZ : nullptr;
    const int64_t pasos = der - izq;
    const double fu0 = u * ancho - 0.5, fv0 = v * alto - 0.5;
    // Both axes' first and last positions inside the fixed point's range, the two axes a register.
    auto cabe = [&] {
        const __m128d a = _mm_set_pd(fv0, fu0), d = _mm_set_pd(dfv, dfu), limite = _mm_set1_pd(LIMITE);
        const __m128d signo = _mm_set1_pd(-0.0), ultima = _mm_add_pd(a, _mm_mul_pd(d, _mm_set1_pd(double(pasos))));
        return _mm_movemask_pd(_mm_and_pd(_mm_cmplt_pd(_mm_andnot_pd(signo, a), limite),
                                          _mm_cmplt_pd(_mm_andnot_pd(signo, ultima), limite))) == 3;
    };
    const bool fijo = e.lineal && cabe();
    int64_t U = 0, V = 0, dU = 0, dV = 0;
    if (fijo) {
        U = Entero(fu0 * FIJO);
        V = Entero(fv0 * FIJO);
        dU = pasos ? dUFila : 0;
        dV = pasos ? dVFila : 0;
    }
    // The filtered rows four pixels a step, each lane summed as the loop below sums its pixel, from pixel
    // `i`; `i` and `pd` are left at the first pixel not drawn.
    const struct {
        bool zTest, zWrite, zFija, alfaTest, conSuma, difusoFijo, envuelve;
    } banderas{zTest, zWrite, zFija, alfaTest, conSuma, difusoFijo, envuelve};
    // `comunT` true: the unit models' own states (depth tested and written along a sloped plane, alpha
    // tested, tinted, a lit colour that changes along the row and reaches the stage directly, a wrapped
    // texture), fixed for the compiler so that the four-pixel step carries no test of them.
    auto CuatroEnCuatro = [&](int64_t& i, uint8_t*& pd, auto comunT) __attribute__((always_inline)) {
        constexpr bool COMUN = decltype(comunT)::value;
        const bool zTest = COMUN || banderas.zTest, zWrite = COMUN || banderas.zWrite,
                   zFija = !COMUN && banderas.zFija, alfaTest = COMUN || banderas.alfaTest,
                   conSuma = COMUN || banderas.conSuma,
                   difusoFijo = !COMUN && banderas.difusoFijo,
                   envuelve = COMUN || banderas.envuelve;
        const __m128i ref = _mm_set1_epi32(int(refAlfa)), suma2 = _mm_unpacklo_epi64(suma, suma);
        const __m128i mFijo = _mm_unpacklo_epi64(m, m), cFijo = _mm_unpacklo_epi64(c, c);
        const __m128d escala = _mm_set1_pd(65535.0), medio = _mm_set1_pd(0.5), cero = _mm_setzero_pd();
        // cuantiza on two depths a register: clamping after the scale and the half is the same as testing
        // the depth against 0 and 1 first.
        auto cuantiza2 = [&](double a, double b) {
            const __m128d v = _mm_add_pd(_mm_mul_pd(_mm_set_pd(b, a), escala), medio);
            return _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(v, cero), escala));
        };
        // A row along which v does not move (a background tile's) reads two texel rows at one weight: each
        // texel column's vertical sum is the same for every pixel that reads it, so it is made once into a
        // table, which pays while a column costs less than a pixel (up to four columns a pixel). The sums are
        // exact integers in floats (below 2^24), so adding the columns' sums across leaves CanalesBilineal's
        // result.
        constexpr int64_t MAX_COLUMNAS = 512;
        alignas(16) float columnas[4 * MAX_COLUMNAS];
        int64_t primera = 0;
        bool porColumnas = false;
        // A row's last group may run up to three pixels past its end, their lanes left as they were, while
        // they stay inside the target's row and the steps beyond stay far from overflowing.
        // Single-pixel rows step by nothing.
        const bool pasosCortos = pasos == 0 || pasosCortosFila;
        if (dV == 0 && pasosCortos) {
            const int64_t n = der - i + 3, a = U >> 32, b = (U + n * dU) >> 32;
            primera = std::min(a, b);
            const int64_t cuantas = std::max(a, b) - primera + 2;
            if (cuantas <= 4 * n + 8 && cuantas <= MAX_COLUMNAS) {
                porColumnas = true;
                const int64_t iv = V >> 32;
                const uint8_t *const f0 = filaT(ejeV(iv)), *const f1 = filaT(ejeV(iv + 1));
                const uint32_t pv = peso(V);
                const __m128i pesos = _mm_set1_epi32(int(pv << 16 | (256 - pv)));
                auto columna = [&](int64_t k) {
                    const int64_t x = ejeU(primera + k);
                    const __m128i pares = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(texel(f0, x))),
                                                            _mm_cvtsi32_si128(int(texel(f1, x))));
                    _mm_store_ps(columnas + 4 * k,
                                 _mm_cvtepi32_ps(
                                     _mm_madd_epi16(_mm_unpacklo_epi8(pares, _mm_setzero_si128()), pesos)));
                };
                int64_t k = 0;
                // The columns that lie inside the texture are its own, read eight side by side; those
                // before and after it (a filtered edge's half texel) go through the texture's addressing.
                if constexpr (FT == D3DFMT_R5G6B5) {
                    for (; k < cuantas && primera + k < 0; k++)
                        columna(k);
                    for (; k + 8 <= cuantas && primera + k + 8 <= int64_t(ancho); k += 8)
                        ColumnasR5G6B5(f0 + size_t(primera + k) * 2, f1 + size_t(primera + k) * 2, pv,
                                       columnas + 4 * k);
                }
                for (; k < cuantas; k++)
                    columna(k);
            }
        }
        const __m128i pasosU4 = dU ? pasosU4Fila : _mm_setzero_si128(), pasosV4 = dV ? pasosV4Fila : _mm_setzero_si128();
        const __m128 redondeo = _mm_set1_ps(32768.0f);
        const __m128i carriles = _mm_setr_epi16(0, 1, 2, 3, 4, 4, 4, 4);
        for (; i <= der; i += 4, pd += 8) {
            const int64_t resto = der - i + 1;
            if (resto < 4 && (i + 3 > ultimaX || !pasosCortos)) break;
            __m128i pasa = _mm_cmplt_epi16(carriles, _mm_set1_epi16(short(std::min<int64_t>(resto, 4))));
            __m128i zv = _mm_set1_epi16(short(zq)), zViejo = _mm_setzero_si128();
            uint8_t* const pz = zTest ? filaZ + size_t(i) * 2 : nullptr;
            if (zTest) {
                if (!zFija) {
                    const double z0 = z, z1 = z0 + dz, z2 = z1 + dz, z3 = z2 + dz;
                    z = z3 + dz;
                    const __m128i v = _mm_unpacklo_epi64(cuantiza2(z0, z1), cuantiza2(z2, z3));
                    zv = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(v, 16), 16), v);
                }
                zViejo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pz));
                if (COMUN) {
                    // Less or equal, unsigned: not greater once both are moved to signed.
                    const __m128i signo = _mm_set1_epi16(short(0x8000));
                    pasa = _mm_andnot_si128(
                        _mm_cmpgt_epi16(_mm_xor_si128(zv, signo), _mm_xor_si128(zViejo, signo)), pasa);
                } else {
                    pasa = _mm_and_si128(pasa, compZ.Pasa16(zv, zViejo));
                }
                if ((_mm_movemask_epi8(pasa) & 0xFF) == 0) {
                    U += 4 * dU;
                    V += 4 * dV;
                    for (int k = 0; k < 4; k++)
                        difusoSse.Avanza();
                    continue;
                }
            }
            __m128i t[4], t01, t23, m01, m23, c01, c23;
            if (COMUN) {
                // Two pixels' lit colours a register, in the lanes the modulation takes them.
                const __m128i d01 = difusoSse.CanalesDos(), d23 = difusoSse.CanalesDos();
                m01 = _mm_or_si128(_mm_and_si128(d01, mascaraM2), fijoM2);
                m23 = _mm_or_si128(_mm_and_si128(d23, mascaraM2), fijoM2);
                c01 = _mm_or_si128(_mm_and_si128(d01, mascaraC2), fijoC2);
                c23 = _mm_or_si128(_mm_and_si128(d23, mascaraC2), fijoC2);
            } else {
                __m128i mk[4] = {}, ck[4] = {};
#pragma GCC unroll 4
                for (int k = 0; k < 4; k++) {
                    if (!difusoFijo) {
                        preparaCanales();
                        mk[k] = m;
                        ck[k] = c;
                    }
                    difusoSse.Avanza();
                }
                m01 = difusoFijo ? mFijo : _mm_unpacklo_epi64(mk[0], mk[1]);
                m23 = difusoFijo ? mFijo : _mm_unpacklo_epi64(mk[2], mk[3]);
                c01 = difusoFijo ? cFijo : _mm_unpacklo_epi64(ck[0], ck[1]);
                c23 = difusoFijo ? cFijo : _mm_unpacklo_epi64(ck[2], ck[3]);
            }
            if (porColumnas) {
                // The four pixels' weights converted together; each sample is its two columns' sums
                // weighted across, as one pixel at a time sums them.
                const int64_t U1 = U + dU, U2 = U1 + dU, U3 = U2 + dU;
                const __m128 w1 = _mm_cvtepi32_ps(
                    _mm_setr_epi32(int(peso(U)), int(peso(U1)), int(peso(U2)), int(peso(U3))));
                const __m128 w0 = _mm_sub_ps(_mm_set1_ps(256.0f), w1);
                auto muestra = [&](int64_t P, __m128 a, __m128 b) __attribute__((always_inline)) {
                    const float* const c0 = columnas + 4 * ((P >> 32) - primera);
                    const __m128 s = _mm_add_ps(
                        _mm_add_ps(_mm_mul_ps(_mm_load_ps(c0), a), _mm_mul_ps(_mm_load_ps(c0 + 4), b)), redondeo);
                    return _mm_srli_epi32(_mm_cvttps_epi32(s), 16);
                };
                auto carril = [](__m128 w, auto n) __attribute__((always_inline)) {
                    constexpr int N = decltype(n)::value;
                    return _mm_shuffle_ps(w, w, _MM_SHUFFLE(N, N, N, N));
                };
                using C0 = std::integral_constant<int, 0>;
                using C1 = std::integral_constant<int, 1>;
                using C2 = std::integral_constant<int, 2>;
                using C3 = std::integral_constant<int, 3>;
                t01 = _mm_packs_epi32(muestra(U, carril(w0, C0{}), carril(w1, C0{})),
                                      muestra(U1, carril(w0, C1{}), carril(w1, C1{})));
                t23 = _mm_packs_epi32(muestra(U2, carril(w0, C2{}), carril(w1, C2{})),
                                      muestra(U3, carril(w0, C3{}), carril(w1, C3{})));
                U = U3 + dU;
                V += 4 * dV;
            } else {
                auto cuatro = [&](const auto& direccionU, const auto& direccionV) __attribute__((always_inline)) {
#pragma GCC unroll 4
                    for (int k = 0; k < 4; k++) {
                        const int64_t iu = U >> 32, iv = V >> 32;
                        const int64_t x0 = direccionU(iu), x1 = direccionU(iu + 1);
                        const uint8_t *const f0 = filaT(direccionV(iv)), *const f1 = filaT(direccionV(iv + 1));
                        t[k] = CanalesBilineal(texel(f0, x0), texel(f0, x1), texel(f1, x0), texel(f1, x1),
                                               peso(U), peso(V));
                        U += dU;
                        V += dV;
                    }
                };
                if (COMUN) {
                    // The four pixels' weights worked out side by side from the positions' low halves, which
                    // step by the low half of the step: ((low >> 23) + 1) >> 1 is peso's rounding.
                    auto pesos = [&](int64_t P, __m128i pasos4) __attribute__((always_inline)) {
                        const __m128i bajo = _mm_add_epi32(_mm_set1_epi32(int(uint32_t(P))), pasos4);
                        return _mm_srli_epi32(_mm_add_epi32(_mm_srli_epi32(bajo, 23), _mm_set1_epi32(1)), 1);
                    };
                    const __m128i c256 = _mm_set1_epi32(256), pu = pesos(U, pasosU4), pv = pesos(V, pasosV4);
                    const __m128i wu = _mm_or_si128(_mm_slli_epi32(pu, 16), _mm_sub_epi32(c256, pu));
                    const __m128 wv0 = _mm_cvtepi32_ps(_mm_sub_epi32(c256, pv)), wv1 = _mm_cvtepi32_ps(pv);
                    auto uno = [&](auto n) __attribute__((always_inline)) {
                        constexpr int N = decltype(n)::value;
                        const int64_t iu = U >> 32, iv = V >> 32;
                        const int64_t x0 = iu & mascaraU, x1 = (iu + 1) & mascaraU;
                        const uint8_t *const f0 = filaT(iv & mascaraV), *const f1 = filaT((iv + 1) & mascaraV);
                        t[N] = CanalesBilinealPesos(texel(f0, x0), texel(f0, x1), texel(f1, x0), texel(f1, x1),
                                                    _mm_shuffle_epi32(wu, _MM_SHUFFLE(N, N, N, N)),
                                                    _mm_shuffle_ps(wv0, wv0, _MM_SHUFFLE(N, N, N, N)),
                                                    _mm_shuffle_ps(wv1, wv1, _MM_SHUFFLE(N, N, N, N)));
                        U += dU;
                        V += dV;
                    };
                    uno(std::integral_constant<int, 0>{});
                    uno(std::integral_constant<int, 1>{});
                    uno(std::integral_constant<int, 2>{});
                    uno(std::integral_constant<int, 3>{});
                } else if (envuelve) // both axes wrap a power-of-two size: every address is one mask
                    cuatro([&](int64_t i) { return i & mascaraU; }, [&](int64_t i) { return i & mascaraV; });
                else
                    cuatro(ejeU, ejeV);
                t01 = _mm_unpacklo_epi64(t[0], t[1]);
                t23 = _mm_unpacklo_epi64(t[2], t[3]);
            }
            __m128i r01 = CanalesModula(t01, m01, c01), r23 = CanalesModula(t23, m23, c23);
            if (conSuma) {
                r01 = _mm_min_epi16(_mm_add_epi16(r01, suma2), maximo);
                r23 = _mm_min_epi16(_mm_add_epi16(r23, suma2), maximo);
            }
            const __m128i px = _mm_packus_epi16(r01, r23);
            if (alfaTest) {
                const __m128i alfa = _mm_srli_epi32(px, 24);
                // Greater or equal: greater than one less.
                const __m128i a = COMUN ? _mm_cmpgt_epi32(alfa, refMenosUno) : compAlfa.Pasa32(alfa, ref);
                pasa = _mm_and_si128(pasa, _mm_packs_epi32(a, a));
            }
            const __m128i viejo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pd));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(pd), Elige(pasa, A565Cuatro(px), viejo));
            if (zWrite) _mm_storel_epi64(reinterpret_cast<__m128i*>(pz), Elige(pasa, zv, zViejo));
        }
    };
    auto fila = [&](auto linealT, auto fijoT) __attribute__((always_inline)) {
        constexpr bool LINEAL = decltype(linealT)::value, FIJO_T = decltype(fijoT)::value;
        uint8_t* pd = filaD + size_t(izq) * BPP_D;
        int64_t i = izq;
        if constexpr (FIJO_T && FD == D3DFMT_R5G6B5 && MEZCLA == MEZCLA_NINGUNA) {
            // A row of one or two pixels costs less one pixel at a time than as a group of four.
            if (!alfaSegunda && g_grupos && pasos >= 2) {
                if (comun)
                    CuatroEnCuatro(i, pd, std::true_type{});
                else
                    CuatroEnCuatro(i, pd, std::false_type{});
            }
        }
        for (; i <= der; i++, pd += BPP_D) {
            [&] {
                uint8_t* pz = nullptr;
                if (zTest) {
                    if (!zFija) zq = cuantiza(z);
                    pz = filaZ + size_t(i) * 2;
                    if (!Compara(funcionZ, zq, Carga16(pz))) return;
                }
                if (!difusoFijo) preparaCanales();
                __m128i t;
                if constexpr (FIJO_T) {
                    const int64_t iu = U >> 32, iv = V >> 32;
                    const int64_t x0 = ejeU(iu), x1 = ejeU(iu + 1);
                    const uint8_t *const f0 = filaT(ejeV(iv)), *const f1 = filaT(ejeV(iv + 1));
                    t = CanalesBilineal(texel(f0, x0), texel(f0, x1), texel(f1, x0), texel(f1, x1), peso(U),
                                        peso(V));
                } else if constexpr (LINEAL) {
                    const CEjeFiltro eu = EjeFiltroSinDireccion(float(u), ancho),
                                     ev = EjeFiltroSinDireccion(float(v), alto);
                    const int64_t x0 = ejeU(eu.i0), x1 = ejeU(eu.i0 + 1);
                    const uint8_t *const f0 = filaT(ejeV(ev.i0)), *const f1 = filaT(ejeV(ev.i0 + 1));
                    t = CanalesBilineal(texel(f0, x0), texel(f0, x1), texel(f1, x0), texel(f1, x1),
                                        uint32_t(eu.peso), uint32_t(ev.peso));
                } else {
                    const double su = std::clamp(double(float(u)) * ancho, -LIMITE_TEXEL, LIMITE_TEXEL),
                                 sv = std::clamp(double(float(v)) * alto, -LIMITE_TEXEL, LIMITE_TEXEL);
                    t = CanalesTexel(texel(filaT(ejeV(Suelo(sv))), ejeU(Suelo(su))));
                }
                __m128i canalesR = CanalesModula(t, m, c);
                if (conSuma) canalesR = _mm_min_epi16(_mm_add_epi16(canalesR, suma), maximo);
                uint32_t px = CanalesEmpaqueta(canalesR);
                if (alfaSegunda) px = (px & 0x00FFFFFFu) | uint32_t(alfaSegunda[px >> 24]) << 24;
                if (alfaTest && !Compara(funcionAlfa, px >> 24, refAlfa)) return;
                if constexpr (MEZCLA != MEZCLA_NINGUNA) {
                    if (MEZCLA == MEZCLA_GENERICA || (px >> 24) != 255) {
                        int r[4] = {int(px & 255), int((px >> 8) & 255), int((px >> 16) & 255),
                                    int(px >> 24)};
                        MezclaCanales<MEZCLA>(r, DecodificaTexel(FD, pd, nullptr), factorOrigen,
                                              factorDestino, opMezcla);
                        px = uint32_t(r[0]) | uint32_t(r[1]) << 8 | uint32_t(r[2]) << 16 |
                             uint32_t(r[3]) << 24;
                    }
                }
                // RGB565 keeps the top 5, 6 and 5 bits of red, green and blue.
                if constexpr (FD == D3DFMT_R5G6B5)
                    Guarda16(pd, ((px >> 8) & 0xF800u) | ((px >> 5) & 0x07E0u) | ((px >> 3) & 0x001Fu));
                else
                    CodificaTexel(FD, px, pd);
                if (zWrite) Guarda16(pz, zq);
            }();
            z += dz;
            difusoSse.Avanza();
            if constexpr (FIJO_T) {
                U += dU;
                V += dV;
            } else {
                u += du;
                v += dv;
            }
        }
    };
    if (fijo)
        fila(std::true_type{}, std::true_type{});
    else if (e.lineal)
        fila(std::true_type{}, std::false_type{});
    else
        fila(std::false_type{}, std::false_type{});
    }
}

bool CRasterizador::EligeModelo() {
    if ((m_formato != D3DFMT_R5G6B5 && m_formato != D3DFMT_A8R8G8B8) || m_numEtapas < 1 || m_numEtapas > 2)
        return false;
    const CEtapa& e = m_etapas[0];
    if (!e.leeTextura || !e.datos || !FuentesEtapa0()) return false;
    int suma[3] = {};
    bool alfaSegunda = false;
    if (m_numEtapas == 2) {
        const CEtapa& s = m_etapas[1];
        // A stage without a texture bound reads opaque white: a constant like the factor.
        if (s.leeTextura && s.datos) return false;
        const bool actual1 = s.colorArg1 == D3DTA_CURRENT, actual2 = s.colorArg2 == D3DTA_CURRENT;
        if (s.colorOp == D3DTOP_ADD &&
            ((actual1 && s.colorArg2 == D3DTA_TFACTOR) || (actual2 && s.colorArg1 == D3DTA_TFACTOR))) {
            for (int k = 0; k < 3; k++)
                suma[k] = m_factor.c[k];
        } else if (!(s.colorOp == D3DTOP_SELECTARG1 && actual1) &&
                   !(s.colorOp == D3DTOP_SELECTARG2 && actual2)) {
            return false;
        }
        if (s.alphaOp != D3DTOP_DISABLE &&
            !(s.alphaOp == D3DTOP_SELECTARG1 && s.alphaArg1 == D3DTA_CURRENT) &&
            !(s.alphaOp == D3DTOP_SELECTARG2 && s.alphaArg2 == D3DTA_CURRENT)) {
            // Any other alpha of its own is a function of the first stage's alpha alone, tabled through
            // the stages themselves, unless it reads the diffuse alpha.
            const auto difuso = [](uint32_t arg) { return (arg & D3DTA_SELECTMASK) == D3DTA_DIFFUSE; };
            if (difuso(s.alphaArg1) || difuso(s.alphaArg2) || s.alphaOp == D3DTOP_BLENDDIFFUSEALPHA)
                return false;
            // Draws in a row mostly share the stage: the table of the last one is kept per thread.
            thread_local uint32_t clave[4] = {0, 0, 0, 0};
            thread_local uint8_t tabla[256];
            const uint32_t esta[4] = {s.alphaOp, s.alphaArg1, s.alphaArg2, uint32_t(m_factor.c[3]) | 1u << 8};
            if (!std::equal(esta, esta + 4, clave)) {
                CEtapa etapas[2] = {m_etapas[0], s};
                // The first stage as a pass-through of the diffuse colour, which carries each alpha in turn.
                etapas[0].colorOp = etapas[0].alphaOp = D3DTOP_SELECTARG1;
                etapas[0].colorArg1 = etapas[0].alphaArg1 = D3DTA_DIFFUSE;
                etapas[0].leeTextura = false;
                etapas[1].leeTextura = false;
                CRasterizador prueba(*this);
                std::copy(etapas, etapas + 2, prueba.m_etapas);
                for (int a = 0; a < 256; a++)
                    tabla[a] = uint8_t(prueba.Etapas(CColor{{0, 0, 0, a}}, nullptr).c[3]);
                std::copy(esta, esta + 4, clave);
            }
            std::copy(tabla, tabla + 256, m_alfaDeSegunda);
            alfaSegunda = true;
        }
    }
    const int mezcla = TipoMezcla();
    SpanFilas span = nullptr;
    auto porDestino = [&](auto ft, auto fd) -> SpanFilas {
        constexpr D3DFORMAT FT = decltype(ft)::value, FD = decltype(fd)::value;
        switch (mezcla) {
        case MEZCLA_NINGUNA:
            return &CRasterizador::SpanModelo<FT, FD, MEZCLA_NINGUNA>;
        case MEZCLA_ALFA:
            return &CRasterizador::SpanModelo<FT, FD, MEZCLA_ALFA>;
        default:
            return &CRasterizador::SpanModelo<FT, FD, MEZCLA_GENERICA>;
        }
    };
    auto porMezcla = [&](auto ft) {
        return m_formato == D3DFMT_R5G6B5
                   ? porDestino(ft, std::integral_constant<D3DFORMAT, D3DFMT_R5G6B5>{})
                   : porDestino(ft, std::integral_constant<D3DFORMAT, D3DFMT_A8R8G8B8>{});
    };
    switch (e.formato) {
    case D3DFMT_A8R8G8B8:
        span = porMezcla(std::integral_constant<D3DFORMAT, D3DFMT_A8R8G8B8>{});
        break;
    case D3DFMT_R5G6B5:
        span = porMezcla(std::integral_constant<D3DFORMAT, D3DFMT_R5G6B5>{});
        break;
    case D3DFMT_A1R5G5B5:
        span = porMezcla(std::integral_constant<D3DFORMAT, D3DFMT_A1R5G5B5>{});
        break;
    case D3DFMT_A4R4G4B4:
        span = porMezcla(std::integral_constant<D3DFORMAT, D3DFMT_A4R4G4B4>{});
        break;
    case D3DFMT_P8:
        span = porMezcla(std::integral_constant<D3DFORMAT, D3DFMT_P8>{});
        break;
    default:
        return false;
    }
    std::copy(suma, suma + 3, m_sumaFactor);
    m_alfaSegunda = alfaSegunda;
    SondaCanalesModelo();
    m_modelo.compZ = CComparacionSse(m_funcionZ);
    m_modelo.compAlfa = CComparacionSse(m_funcionAlfa);
    m_modelo.ejeU = CEjeTextura(e.ancho, e.clampU);
    m_modelo.ejeV = CEjeTextura(e.alto, e.clampV);
    m_modelo.conSuma = (suma[0] | suma[1] | suma[2]) != 0;
    m_modelo.suma = _mm_setr_epi16(short(suma[0]), short(suma[1]), short(suma[2]), 0, 0, 0, 0, 0);
    // Its texture coordinates step as the general rows step them: a sprite's corners are not its planes, so
    // sprites take the triangles' way.
    m_spanFilas = span;
    return true;
}

void CRasterizador::SondaCanalesModelo() {
    // Two probes tell which kind each of m and c is: a lit model's colour changes nearly every pixel, and
    // the first two kinds then take the pixel's channel with a mask instead of the stage's operations again.
    constexpr int SONDA_A = 0x55, SONDA_B = 0xAA;
    int mA[4], cA[4], mB[4], cB[4];
    const int a[4] = {SONDA_A, SONDA_A, SONDA_A, SONDA_A}, b[4] = {SONDA_B, SONDA_B, SONDA_B, SONDA_B};
    CanalesEtapa0(a, mA, cA);
    CanalesEtapa0(b, mB, cB);
    CCanalesModelo& r = m_canalesModelo;
    r.directo = true;
    auto tipo = [&](int va, int vb, int16_t& mascara, int16_t& fijo) {
        mascara = 0;
        fijo = 0;
        if (va == vb)
            fijo = int16_t(va);
        else if (va == SONDA_A && vb == SONDA_B)
            mascara = -1;
        else
            r.directo = false;
    };
    for (int k = 0; k < 4; k++) {
        tipo(mA[k], mB[k], r.mascaraM[k], r.fijoM[k]);
        tipo(cA[k], cB[k], r.mascaraC[k], r.fijoC[k]);
    }
}

// ---- Rows of one diffuse colour through a tabled first stage ----
// With the diffuse colour fixed along a row, a first stage whose channels each read only the same channel of
// its texel (any operation but the colour blended by the texel's alpha, no texel alpha replicated into the
// colour) gives each channel as a table of that texel channel's 256 values, made through the stage itself.
// The second stage, if any, runs per pixel as the general pipeline runs it. The units' sprites draw so:
// fogged by the texture factor, their alpha cut by the occlusion mask of the second stage.

template <D3DFORMAT FD, int MEZCLA>
void CRasterizador::SpanTablas(int y, int64_t izq, int64_t der, double* val, const double* ddx) {
    CDifusoFila fila;
    fila.Inicia(val, ddx);
    if (!fila.Fijo()) {
        FilaGeneral(y, izq, der, val, ddx, false);
        return;
    }
    const CColor difuso = {{fila.Canal(0), fila.Canal(1), fila.Canal(2), fila.Canal(3)}};
    PreparaTabla(difuso);
    // The first stage's texel format as a constant for the kinds sprites are drawn from.
    const CEtapa& e0 = m_etapas[0];
    if (e0.lineal) {
        // The models' cells, scaled on the screen.
        if (e0.formato == D3DFMT_A8R8G8B8)
            return FilaTablas<FD, MEZCLA, D3DFMT_A8R8G8B8, true>(y, izq, der, val, ddx, difuso);
        if (e0.formato == D3DFMT_R5G6B5)
            return FilaTablas<FD, MEZCLA, D3DFMT_R5G6B5, true>(y, izq, der, val, ddx, difuso);
        return FilaTablas<FD, MEZCLA, D3DFMT_UNKNOWN>(y, izq, der, val, ddx, difuso);
    }
    switch (e0.formato) {
    case D3DFMT_A8R8G8B8:
        return FilaTablas<FD, MEZCLA, D3DFMT_A8R8G8B8>(y, izq, der, val, ddx, difuso);
    case D3DFMT_A4R4G4B4:
        return FilaTablas<FD, MEZCLA, D3DFMT_A4R4G4B4>(y, izq, der, val, ddx, difuso);
    case D3DFMT_A1R5G5B5:
        return FilaTablas<FD, MEZCLA, D3DFMT_A1R5G5B5>(y, izq, der, val, ddx, difuso);
    case D3DFMT_R5G6B5:
        return FilaTablas<FD, MEZCLA, D3DFMT_R5G6B5>(y, izq, der, val, ddx, difuso);
    default:
        return FilaTablas<FD, MEZCLA, D3DFMT_UNKNOWN>(y, izq, der, val, ddx, difuso);
    }
}

template <D3DFORMAT FD, int MEZCLA, D3DFORMAT FT, bool FILTRADO>
void CRasterizador::FilaTablas(int y, int64_t izq, int64_t der, double* val, const double* ddx,
                               const CColor& difuso) {
    const CEtapa &e0 = m_etapas[0], &e1 = m_etapas[1];
    const int usados = 2 + m_numAtrib;
    const bool dos = m_numEtapas == 2, soloAlfa = m_segundaSoloAlfa, lee1 = dos && e1.leeTextura;
    const bool zTest = m_zTest, zWrite = m_zWrite, alfaTest = m_alfaTest;
    const uint32_t funcionZ = m_funcionZ, funcionAlfa = m_funcionAlfa, refAlfa = m_refAlfa;
    const uint32_t factorOrigen = m_factorOrigen, factorDestino = m_factorDestino, opMezcla = m_opMezcla;
    const uint8_t(*const tabla)[256] = m_tablaEtapa0;
    // Only what a pixel reads steps along the row: the depth when tested and the sampling stages'
    // coordinates (an attribute beyond those drawn reads as 0, as the general rows leave it).
    // A second stage that is off keeps whatever its slot last held: its coordinates are read only when it
    // samples.
    const int k0 = 6 + 2 * int(e0.coords), k1 = lee1 ? 6 + 2 * int(e1.coords) : 0;
    int pasos[5], numPasos = 0;
    const auto pasa = [&](int k) {
        if (k < usados && std::find(pasos, pasos + numPasos, k) == pasos + numPasos) pasos[numPasos++] = k;
    };
    if (zTest) pasa(0);
    pasa(k0), pasa(k0 + 1);
    if (lee1) pasa(k1), pasa(k1 + 1);
    const auto atributo = [&](int k) { return k < usados ? float(val[k]) : 0.0f; };
    // A point-sampled texel as Muestra takes it, without the call.
    auto muestra = [this](const CEtapa& e, float u, float v) {
        if (e.lineal || !e.datos) return Muestra(e, u, v);
        const double fu = std::clamp(double(u) * e.ancho, -LIMITE_TEXEL, LIMITE_TEXEL),
                     fv = std::clamp(double(v) * e.alto, -LIMITE_TEXEL, LIMITE_TEXEL);
        return Texel(e, Direccion(Suelo(fu), e.ancho, e.clampU), Direccion(Suelo(fv), e.alto, e.clampV));
    };
    auto muestra0 = [&](float u, float v) {
        if constexpr (FT == D3DFMT_UNKNOWN) {
            return muestra(e0, u, v);
        } else if constexpr (FILTRADO) {
            // Muestra's filtered sample, its four texels read as FT.
            const CEjeFiltro fu = EjeFiltro(u, e0.ancho, e0.clampU), fv = EjeFiltro(v, e0.alto, e0.clampV);
            const uint8_t *const f0 = e0.datos + size_t(fv.i0) * e0.pitch,
                                 *const f1 = e0.datos + size_t(fv.i1) * e0.pitch;
            auto texel = [&](const uint8_t* fila, int64_t x) {
                return DecodificaTexel(FT, fila + size_t(x) * Bpp(FT), nullptr);
            };
            return CanalesEmpaqueta(CanalesBilineal(texel(f0, fu.i0), texel(f0, fu.i1), texel(f1, fu.i0),
                                                    texel(f1, fu.i1), uint32_t(fu.peso), uint32_t(fv.peso)));
        } else {
            const double fu = std::clamp(double(u) * e0.ancho, -LIMITE_TEXEL, LIMITE_TEXEL),
                         fv = std::clamp(double(v) * e0.alto, -LIMITE_TEXEL, LIMITE_TEXEL);
            const int64_t x = Direccion(Suelo(fu), e0.ancho, e0.clampU),
                          yt = Direccion(Suelo(fv), e0.alto, e0.clampV);
            return DecodificaTexel(FT, e0.datos + size_t(yt) * e0.pitch + size_t(x) * Bpp(FT), nullptr);
        }
    };
    // The second stage's filtered sample as Muestra takes it, without the call, its texels' sums mixed
    // four channels at once.
    const bool filtrada1 = lee1 && e1.lineal && e1.datos;
    const uint32_t* const paleta = m_paleta;
    auto muestra1 = [&](float u, float v) {
        if (!filtrada1) return muestra(e1, u, v);
        const CEjeFiltro fu = EjeFiltro(u, e1.ancho, e1.clampU), fv = EjeFiltro(v, e1.alto, e1.clampV);
        const uint8_t *const f0 = e1.datos + size_t(fv.i0) * e1.pitch,
                             *const f1 = e1.datos + size_t(fv.i1) * e1.pitch;
        auto texel = [&](const uint8_t* fila, int64_t x) {
            return DecodificaTexel(e1.formato, fila + size_t(x) * e1.bpp, paleta);
        };
        return CanalesEmpaqueta(CanalesBilineal(texel(f0, fu.i0), texel(f0, fu.i1), texel(f1, fu.i0),
                                                texel(f1, fu.i1), uint32_t(fu.peso), uint32_t(fv.peso)));
    };
    uint8_t* const filaD = m_destino + size_t(y) * m_pitch;
    uint8_t* const filaZ = zTest ? m_prof + size_t(y) * m_pitchProf : nullptr;
    // The sprites' common case in a loop of its own: a known texel format, a second stage that only works
    // out the alpha from plain operands, no blend or an alpha blend. Each pixel as the loop below makes it.
    // A plain operand or its complement (an occlusion mask keeps one minus its alpha).
    const auto operando = [](uint32_t arg) {
        return (arg & ~(D3DTA_SELECTMASK | D3DTA_COMPLEMENT)) == 0 && (arg & D3DTA_SELECTMASK) <= D3DTA_TFACTOR;
    };
    const uint32_t opAlfa = dos ? e1.alphaOp : uint32_t(D3DTOP_DISABLE);
    if (FT != D3DFMT_UNKNOWN && MEZCLA != MEZCLA_GENERICA && (!dos || soloAlfa) &&
        (opAlfa == D3DTOP_DISABLE ||
         ((opAlfa == D3DTOP_SELECTARG1 || opAlfa == D3DTOP_SELECTARG2 || opAlfa == D3DTOP_MODULATE) &&
          operando(e1.alphaArg1) && operando(e1.alphaArg2)))) {
        const bool conAlfa = opAlfa != D3DTOP_DISABLE;
        const uint32_t sel1 = e1.alphaArg1 & D3DTA_SELECTMASK, sel2 = e1.alphaArg2 & D3DTA_SELECTMASK;
        // 255 - a is a ^ 255 for a channel.
        const int comp1 = (e1.alphaArg1 & D3DTA_COMPLEMENT) ? 255 : 0,
                  comp2 = (e1.alphaArg2 & D3DTA_COMPLEMENT) ? 255 : 0;
        const bool leeTextura1 = conAlfa && lee1 && (sel1 == D3DTA_TEXTURE || sel2 == D3DTA_TEXTURE);
        const int fijos[4] = {difuso.c[3], 0, 255,
                              m_factor.c[3]}; // diffuse, (current), texture without one, factor
        // The second texture gives only its alpha (an occlusion mask): filtered, the alpha channel of
        // Muestra's sample is mixed alone from the four texels' alphas.
        auto alfa1 = [&](float u, float v) {
            if (!filtrada1) return int(muestra(e1, u, v) >> 24);
            const CEjeFiltro fu = EjeFiltro(u, e1.ancho, e1.clampU), fv = EjeFiltro(v, e1.alto, e1.clampV);
            const uint8_t *const f0 = e1.datos + size_t(fv.i0) * e1.pitch,
                                 *const f1 = e1.datos + size_t(fv.i1) * e1.pitch;
            auto alfa = [&](const uint8_t* fila, int64_t x) {
                return DecodificaTexel(e1.formato, fila + size_t(x) * e1.bpp, paleta) >> 24;
            };
            return int(Bilineal(alfa(f0, fu.i0), alfa(f0, fu.i1), alfa(f1, fu.i0), alfa(f1, fu.i1),
                                uint32_t(fu.peso), uint32_t(fv.peso)));
        };
        for (int64_t i = izq; i <= der; i++) {
            uint8_t* pz = nullptr;
            uint16_t zq = 0;
            bool pasa = true;
            if (zTest) {
                const double zv = val[0];
                zq = zv <= 0.0 ? 0 : (zv >= 1.0 ? 0xFFFF : uint16_t(zv * 65535.0 + 0.5));
                pz = filaZ + size_t(i) * 2;
                pasa = Compara(funcionZ, zq, Lee16(pz));
            }
            if (pasa) {
                const uint32_t t = muestra0(atributo(k0), atributo(k0 + 1));
                int alfa = tabla[3][t >> 24];
                if (conAlfa) {
                    int v[4] = {fijos[0], alfa, fijos[2], fijos[3]};
                    if (leeTextura1) v[D3DTA_TEXTURE] = alfa1(atributo(k1), atributo(k1 + 1));
                    const int a1 = v[sel1] ^ comp1, a2 = v[sel2] ^ comp2;
                    alfa = opAlfa == D3DTOP_SELECTARG2 ? a2 : opAlfa == D3DTOP_MODULATE ? Mul(a1, a2) : a1;
                }
                if (!alfaTest || Compara(funcionAlfa, uint32_t(alfa), refAlfa)) {
                    uint8_t* const pd = filaD + size_t(i) * Bpp(FD);
                    // Blended with no weight the target keeps its texel to the bit (an X8R8G8B8 target would
                    // have its fourth byte written).
                    if (MEZCLA == MEZCLA_NINGUNA || alfa != 0 || FD == D3DFMT_X8R8G8B8) {
                        int c[4] = {tabla[0][t & 255], tabla[1][(t >> 8) & 255], tabla[2][(t >> 16) & 255],
                                    alfa};
                        if constexpr (MEZCLA == MEZCLA_ALFA)
                            MezclaCanales<MEZCLA>(c, DecodificaTexel(FD, pd, nullptr), factorOrigen,
                                                  factorDestino, opMezcla);
                        const uint32_t px = uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16 |
                                            uint32_t(c[3]) << 24;
                        if constexpr (FD == D3DFMT_R5G6B5)
                            Guarda16(pd,
                                     ((px >> 8) & 0xF800u) | ((px >> 5) & 0x07E0u) | ((px >> 3) & 0x001Fu));
                        else
                            CodificaTexel(FD, px, pd);
                    }
                    if (zWrite) Guarda16(pz, zq);
                }
            }
            for (int p = 0; p < numPasos; p++)
                val[pasos[p]] += ddx[pasos[p]];
        }
        return;
    }
    for (int64_t i = izq; i <= der; i++) {
        [&] {
            uint8_t* pz = nullptr;
            uint16_t zq = 0;
            if (zTest) {
                const double zv = val[0];
                zq = zv <= 0.0 ? 0 : (zv >= 1.0 ? 0xFFFF : uint16_t(zv * 65535.0 + 0.5));
                pz = filaZ + size_t(i) * 2;
                if (!Compara(funcionZ, zq, Lee16(pz))) return;
            }
            const uint32_t t = muestra0(atributo(k0), atributo(k0 + 1));
            CColor actual = {
                {tabla[0][t & 255], tabla[1][(t >> 8) & 255], tabla[2][(t >> 16) & 255], tabla[3][t >> 24]}};
            if (dos) {
                CColor tex = BLANCO;
                if (lee1) {
                    const uint32_t t1 = muestra1(atributo(k1), atributo(k1 + 1));
                    tex = {{int(t1 & 255), int((t1 >> 8) & 255), int((t1 >> 16) & 255), int(t1 >> 24)}};
                }
                if (soloAlfa) {
                    // The colour passed on as it is: the stage's alpha as Etapa works it out.
                    if (e1.alphaOp != D3DTOP_DISABLE) {
                        CColor aux1, aux2;
                        const int* b1 = Argumento(e1.alphaArg1, difuso, actual, tex, aux1);
                        const int* b2 = Argumento(e1.alphaArg2, difuso, actual, tex, aux2);
                        const int alfa = e1.alphaOp == D3DTOP_BLENDDIFFUSEALPHA   ? difuso.c[3]
                                         : e1.alphaOp == D3DTOP_BLENDTEXTUREALPHA ? tex.c[3]
                                         : e1.alphaOp == D3DTOP_BLENDFACTORALPHA  ? m_factor.c[3]
                                                                                  : actual.c[3];
                        int r[4];
                        Opera(e1.alphaOp, b1, b2, 3, 4, alfa, r);
                        actual.c[3] = r[3];
                    }
                } else {
                    actual = Etapa(e1, difuso, actual, tex);
                }
            }
            if (alfaTest && !Compara(funcionAlfa, uint32_t(actual.c[3]), refAlfa)) return;
            uint8_t* const pd = filaD + size_t(i) * Bpp(FD);
            if constexpr (MEZCLA != MEZCLA_NINGUNA)
                MezclaCanales<MEZCLA>(actual.c, DecodificaTexel(FD, pd, nullptr), factorOrigen, factorDestino,
                                      opMezcla);
            const uint32_t px = uint32_t(actual.c[0]) | uint32_t(actual.c[1]) << 8 |
                                uint32_t(actual.c[2]) << 16 | uint32_t(actual.c[3]) << 24;
            if constexpr (FD == D3DFMT_R5G6B5)
                Guarda16(pd, ((px >> 8) & 0xF800u) | ((px >> 5) & 0x07E0u) | ((px >> 3) & 0x001Fu));
            else
                CodificaTexel(FD, px, pd);
            if (zWrite) Guarda16(pz, zq);
        }();
        for (int p = 0; p < numPasos; p++)
            val[pasos[p]] += ddx[pasos[p]];
    }
}

bool CRasterizador::EligeTablas() {
    if (m_numEtapas < 1 || m_numEtapas > 2) return false;
    const CEtapa& e = m_etapas[0];
    if (!e.leeTextura || !e.datos || e.colorOp == D3DTOP_BLENDTEXTUREALPHA) return false;
    const auto replicaTexel = [](uint32_t arg) {
        return (arg & D3DTA_SELECTMASK) == D3DTA_TEXTURE && (arg & D3DTA_ALPHAREPLICATE);
    };
    if (replicaTexel(e.colorArg1) || replicaTexel(e.colorArg2)) return false;
    const CEtapa& s = m_etapas[1];
    m_segundaSoloAlfa =
        m_numEtapas == 2 && ((s.colorOp == D3DTOP_SELECTARG1 && s.colorArg1 == D3DTA_CURRENT) ||
                             (s.colorOp == D3DTOP_SELECTARG2 && s.colorArg2 == D3DTA_CURRENT));
    const int mezcla = TipoMezcla();
    auto porMezcla = [&](auto fd) -> Span {
        constexpr D3DFORMAT FD = decltype(fd)::value;
        switch (mezcla) {
        case MEZCLA_NINGUNA:
            return &CRasterizador::SpanTablas<FD, MEZCLA_NINGUNA>;
        case MEZCLA_ALFA:
            return &CRasterizador::SpanTablas<FD, MEZCLA_ALFA>;
        default:
            return &CRasterizador::SpanTablas<FD, MEZCLA_GENERICA>;
        }
    };
    switch (m_formato) {
    case D3DFMT_R5G6B5:
        m_span = porMezcla(std::integral_constant<D3DFORMAT, D3DFMT_R5G6B5>{});
        break;
    case D3DFMT_A8R8G8B8:
        m_span = porMezcla(std::integral_constant<D3DFORMAT, D3DFMT_A8R8G8B8>{});
        break;
    case D3DFMT_X8R8G8B8:
        m_span = porMezcla(std::integral_constant<D3DFORMAT, D3DFMT_X8R8G8B8>{});
        break;
    default:
        return false;
    }
    // Its texture coordinates step as the general rows step them: a sprite's corners are not its planes.
    m_spanSprites = false;
    return true;
}

void CRasterizador::PreparaTabla(const CColor& difuso) {
    if (std::equal(difuso.c, difuso.c + 4, m_difusoTabla)) return;
    const CEtapa& e0 = m_etapas[0];
    // The draws of a frame's sprites mostly share their states and colour: the last table is kept per
    // thread.
    thread_local uint32_t clave[8] = {};
    thread_local uint8_t tabla[4][256];
    thread_local bool hecha = false;
    const uint32_t esta[8] = {e0.colorOp,
                              e0.colorArg1,
                              e0.colorArg2,
                              e0.alphaOp,
                              e0.alphaArg1,
                              e0.alphaArg2,
                              m_rs[D3DRS_TEXTUREFACTOR],
                              uint32_t(difuso.c[0] | difuso.c[1] << 8 | difuso.c[2] << 16) |
                                  uint32_t(difuso.c[3]) << 24};
    if (!hecha || !std::equal(esta, esta + 8, clave)) {
        for (int t = 0; t < 256; t++) {
            const CColor r = Etapa(e0, difuso, difuso, CColor{{t, t, t, t}});
            for (int k = 0; k < 4; k++)
                tabla[k][t] = uint8_t(r.c[k]);
        }
        std::copy(esta, esta + 8, clave);
        hecha = true;
    }
    std::memcpy(m_tablaEtapa0, tabla, sizeof(tabla));
    std::copy(difuso.c, difuso.c + 4, m_difusoTabla);
}

// floor(a / b) and ceil(a / b) for b > 0.
inline int64_t DivSuelo(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
inline int64_t DivTecho(int64_t a, int64_t b) {
    return -DivSuelo(-a, b);
}

void CRasterizador::Triangulo(const CVerticePantalla* ent) {
    const CVerticePantalla* v[3] = {&ent[0], &ent[1], &ent[2]};
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; i++) {
        X[i] = Redondeo(v[i]->x * 256.0);
        Y[i] = Redondeo(v[i]->y * 256.0);
    }
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return;
    // Positive area: clockwise as seen on the screen (y grows downwards).
    if ((m_cull == D3DCULL_CW && area > 0) || (m_cull == D3DCULL_CCW && area < 0)) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }
    // Edge a->b: E(p) = dx (py - ay) - dy (px - ax), positive inside; top and left edges include E = 0.
    struct Arista {
        int64_t dx, dy, ax, ay;
        int64_t t;
    } ar[3];
    for (int i = 0; i < 3; i++) {
        int j = (i + 1) % 3;
        Arista& a = ar[i];
        a.dx = X[j] - X[i];
        a.dy = Y[j] - Y[i];
        a.ax = X[i];
        a.ay = Y[i];
        bool arribaIzquierda = a.dy < 0 || (a.dy == 0 && a.dx > 0);
        a.t = arribaIzquierda ? 0 : 1;
    }
    int64_t yMin = std::min({Y[0], Y[1], Y[2]}), yMax = std::max({Y[0], Y[1], Y[2]});
    int64_t xMin = std::min({X[0], X[1], X[2]}), xMax = std::max({X[0], X[1], X[2]});
    int64_t fila0 = std::max<int64_t>(DivTecho(yMin, 256), m_y0),
            fila1 = std::min<int64_t>(DivSuelo(yMax, 256), m_y1);
    // A horizontal edge keeps the rows on its inner side: a top one (left to right) the rows from its own
    // on, a bottom one the rows above it.
    for (const Arista& a : ar)
        if (a.dy == 0) {
            if (a.dx > 0)
                fila0 = std::max(fila0, DivTecho(a.ay, 256));
            else
                fila1 = std::min(fila1, DivTecho(a.ay, 256) - 1);
        }
    int64_t col0 = std::max<int64_t>(DivTecho(xMin, 256), m_x0),
            col1 = std::min<int64_t>(DivSuelo(xMax, 256), m_x1);
    if (fila0 > fila1 || col0 > col1) return;

    // Attribute planes over the snapped positions: z, rhw and the attributes (times rhw when perspective).
    double x0 = X[0] / 256.0, y0 = Y[0] / 256.0;
    double e1x = X[1] / 256.0 - x0, e1y = Y[1] / 256.0 - y0, e2x = X[2] / 256.0 - x0, e2y = Y[2] / 256.0 - y0;
    double inv = 1.0 / (e1x * e2y - e2x * e1y);
    bool perspectiva = !(v[0]->rhw == v[1]->rhw && v[1]->rhw == v[2]->rhw);
    constexpr int N = NUM_ATRIB + 2;
    double base[N], ddx[N], ddy[N];
    // Two planes a register, each lane worked as one plane alone.
    const __m128d E1X = _mm_set1_pd(e1x), E1Y = _mm_set1_pd(e1y), E2X = _mm_set1_pd(e2x), E2Y = _mm_set1_pd(e2y),
                  INV = _mm_set1_pd(inv);
    auto planos = [&](int k, __m128d f0, __m128d f1, __m128d f2) {
        const __m128d d1 = _mm_sub_pd(f1, f0), d2 = _mm_sub_pd(f2, f0);
        _mm_storeu_pd(base + k, f0);
        _mm_storeu_pd(ddx + k, _mm_mul_pd(_mm_sub_pd(_mm_mul_pd(d1, E2Y), _mm_mul_pd(d2, E1Y)), INV));
        _mm_storeu_pd(ddy + k, _mm_mul_pd(_mm_sub_pd(_mm_mul_pd(d2, E1X), _mm_mul_pd(d1, E2X)), INV));
    };
    // z in the viewport's depth range, and rhw.
    auto profundidad = [&](int i) {
        return _mm_set_pd(v[i]->rhw, double(m_zMin) + v[i]->z * double(m_zEscala));
    };
    planos(0, profundidad(0), profundidad(1), profundidad(2));
    // Only the planes a pixel reads: z, rhw and the used attributes (pairs: the colour and each coordinate's).
    const int usados = 2 + m_numAtrib;
    for (int k = 0; k < usados - 2; k += 2) {
        auto par = [&](int i) {
            const __m128d a = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(
                reinterpret_cast<const __m128i*>(v[i]->atr + k))));
            return perspectiva ? _mm_mul_pd(a, _mm_set1_pd(v[i]->rhw)) : a;
        };
        planos(2 + k, par(0), par(1), par(2));
    }
    // Magnified or minified: the filter follows the texel-to-pixel ratio of the triangle.
    for (int s = 0; s < m_numEtapas; s++) {
        CEtapa& e = m_etapas[s];
        if (!e.datos || !e.leeTextura || e.linealMag == e.linealMin) continue;
        int ku = 2 + 4 + 2 * int(e.coords), kv = ku + 1;
        double rw = perspectiva ? base[1] : 1.0;
        double du = std::max(std::fabs(ddx[ku]), std::fabs(ddy[ku])) / rw * e.ancho;
        double dv = std::max(std::fabs(ddx[kv]), std::fabs(ddy[kv])) / rw * e.alto;
        e.lineal = std::max(du, dv) > 1.0 ? e.linealMin : e.linealMag;
    }

    // Each edge bounds a row's pixels by A i + K >= t, with A = -dy 256 and K = dx (256 j - ay) + dy ax. A
    // sloped edge's bound is a quotient of K by A; small triangles have short rows, where dividing three
    // times a row cost more than the row, so the quotients step from row to row with their remainders.
    // A left bound (A > 0): izq >= ceil((t - K) / A); a right one: der <= floor((K - t) / -A).
    struct Cota {
        int64_t q, r, dq, dr, divisor;
        // floor(n / divisor) and the remainder, for divisor > 0.
        void Inicia(int64_t n, int64_t paso) {
            q = DivSuelo(n, divisor);
            r = n - q * divisor;
            dq = DivSuelo(paso, divisor);
            dr = paso - dq * divisor;
        }
        void Avanza() {
            q += dq;
            r += dr;
            if (r >= divisor) {
                q++;
                r -= divisor;
            }
        }
    } izquierdas[3], derechas[3];
    int numIzquierdas = 0, numDerechas = 0;
    for (const Arista& a : ar) {
        const int64_t A = -a.dy * 256, K = a.dx * (fila0 * 256 - a.ay) + a.dy * a.ax, dK = a.dx * 256;
        if (A > 0) {
            Cota& c = izquierdas[numIzquierdas++];
            c.divisor = A;
            c.Inicia(a.t - K, -dK);
        } else if (A < 0) {
            Cota& c = derechas[numDerechas++];
            c.divisor = -A;
            c.Inicia(K - a.t, dK);
        }
    }

    // Rows for m_spanFilas, handed over a batch at a time.
    constexpr int LOTE = 32;
    CFilaSpan lote[LOTE];
    int enLote = 0;
    const bool porLotes = m_spanFilas && !perspectiva;
    for (int64_t j = fila0; j <= fila1; j++) {
        int64_t izq = col0, der = col1;
        for (int k = 0; k < numIzquierdas; k++) {
            izq = std::max(izq, izquierdas[k].q + (izquierdas[k].r != 0));
            izquierdas[k].Avanza();
        }
        for (int k = 0; k < numDerechas; k++) {
            der = std::min(der, derechas[k].q);
            derechas[k].Avanza();
        }
        if (izq > der) continue;
        double px = double(izq) - x0, py = double(j) - y0;
        if (porLotes) {
            CFilaSpan& f = lote[enLote++];
            f.izq = izq;
            f.der = der;
            f.y = int(j);
            // Two planes a register: z and rhw, the colour, then one or two pairs of coordinates.
            const __m128d vx = _mm_set1_pd(px), vy = _mm_set1_pd(py);
            auto par = [&](int k) {
                _mm_storeu_pd(f.val + k, _mm_add_pd(_mm_add_pd(_mm_loadu_pd(base + k),
                                                               _mm_mul_pd(_mm_loadu_pd(ddx + k), vx)),
                                                    _mm_mul_pd(_mm_loadu_pd(ddy + k), vy)));
            };
            par(0);
            par(2);
            par(4);
            if (usados > 6) par(6);
            if (usados > 8) par(8);
            if (enLote == LOTE) {
                (this->*m_spanFilas)(lote, enLote, ddx);
                enLote = 0;
            }
            continue;
        }
        double val[N];
        for (int k = 0; k < usados; k++)
            val[k] = base[k] + ddx[k] * px + ddy[k] * py;
        if (m_span && !perspectiva)
            (this->*m_span)(int(j), izq, der, val, ddx);
        else
            FilaGeneral(int(j), izq, der, val, ddx, perspectiva);
    }
    if (enLote) (this->*m_spanFilas)(lote, enLote, ddx);
}

bool CRasterizador::Rectangulo(const CVerticePantalla* a, const CVerticePantalla* b) {
    if (!m_span || !m_spanSprites) return false;
    const CVerticePantalla* v[6] = {&a[0], &a[1], &a[2], &b[0], &b[1], &b[2]};
    int64_t X[6], Y[6];
    for (int i = 0; i < 6; i++) {
        X[i] = Redondeo(v[i]->x * 256.0);
        Y[i] = Redondeo(v[i]->y * 256.0);
    }
    const int64_t xl = *std::min_element(X, X + 6), xr = *std::max_element(X, X + 6);
    const int64_t yt = *std::min_element(Y, Y + 6), yb = *std::max_element(Y, Y + 6);
    if (xl == xr || yt == yb) return false;
    // Corner of each vertex: bit 0 right, bit 1 bottom.
    int esquina[6];
    for (int i = 0; i < 6; i++) {
        if ((X[i] != xl && X[i] != xr) || (Y[i] != yt && Y[i] != yb)) return false;
        esquina[i] = (X[i] == xr ? 1 : 0) | (Y[i] == yb ? 2 : 0);
    }
    // Each triangle three different corners, sharing a diagonal: together they tile the rectangle once.
    auto mascara = [&](int i) { return (1 << esquina[i]) | (1 << esquina[i + 1]) | (1 << esquina[i + 2]); };
    const int ma = mascara(0), mb = mascara(3);
    if (__builtin_popcount(ma) != 3 || __builtin_popcount(mb) != 3 || (ma | mb) != 15) return false;
    if ((ma & mb) != 0b1001 && (ma & mb) != 0b0110) return false;
    // Culling as each triangle would be culled.
    for (int t = 0; t < 6; t += 3) {
        int64_t area = (X[t + 1] - X[t]) * (Y[t + 2] - Y[t]) - (Y[t + 1] - Y[t]) * (X[t + 2] - X[t]);
        if ((m_cull == D3DCULL_CW && area > 0) || (m_cull == D3DCULL_CCW && area < 0)) return false;
    }
    // Constant depth, rhw and colour; u along x only and v along y only; a shared corner the same in both.
    const CVerticePantalla* de[4] = {};
    for (int i = 0; i < 6; i++) {
        const CVerticePantalla& p = *v[i];
        if (p.z != a[0].z || p.rhw != a[0].rhw) return false;
        for (int k = 0; k < 4; k++)
            if (p.atr[k] != a[0].atr[k]) return false;
        const CVerticePantalla*& d = de[esquina[i]];
        if (d && !std::equal(p.atr + 4, p.atr + NUM_ATRIB, d->atr + 4)) return false;
        d = &p;
    }
    for (int k = 4; k < NUM_ATRIB; k += 2)
        if (de[0]->atr[k] != de[2]->atr[k] || de[1]->atr[k] != de[3]->atr[k] ||
            de[0]->atr[k + 1] != de[1]->atr[k + 1] || de[2]->atr[k + 1] != de[3]->atr[k + 1])
            return false;
    // Pixel centres on the left and top edges are in, on the right and bottom edges out.
    const int64_t fila0 = std::max<int64_t>(DivTecho(yt, 256), m_y0),
                  fila1 = std::min<int64_t>(DivTecho(yb, 256) - 1, m_y1);
    const int64_t izq = std::max<int64_t>(DivTecho(xl, 256), m_x0),
                  der = std::min<int64_t>(DivTecho(xr, 256) - 1, m_x1);
    if (fila0 > fila1 || izq > der) return true;
    constexpr int N = NUM_ATRIB + 2;
    double base[N], ddx[N] = {}, ddy[N] = {};
    const double x0 = xl / 256.0, y0 = yt / 256.0, ancho = (xr - xl) / 256.0, alto = (yb - yt) / 256.0;
    base[0] = m_zMin + a[0].z * m_zEscala;
    base[1] = a[0].rhw;
    for (int k = 0; k < 4; k++)
        base[2 + k] = a[0].atr[k];
    for (int k = 4; k < NUM_ATRIB; k += 2) {
        base[2 + k] = de[0]->atr[k];
        ddx[2 + k] = (double(de[1]->atr[k]) - de[0]->atr[k]) / ancho;
        base[3 + k] = de[0]->atr[k + 1];
        ddy[3 + k] = (double(de[2]->atr[k + 1]) - de[0]->atr[k + 1]) / alto;
    }
    const double px = double(izq) - x0;
    for (int64_t j = fila0; j <= fila1; j++) {
        const double py = double(j) - y0;
        double val[N];
        for (int k = 0; k < N; k++)
            val[k] = base[k] + ddx[k] * px + ddy[k] * py;
        (this->*m_span)(int(j), izq, der, val, ddx);
    }
    return true;
}

void CRasterizador::FilaGeneral(int y, int64_t izq, int64_t der, double* val, const double* ddx,
                                bool perspectiva) {
    const int usados = 2 + m_numAtrib;
    float atr[NUM_ATRIB] = {};
    CDifusoFila difuso{};
    if (!perspectiva) difuso.Inicia(val, ddx);
    int canales[4];
    for (int64_t i = izq; i <= der; i++) {
        if (perspectiva) {
            double w = 1.0 / val[1];
            for (int k = 2; k < usados; k++)
                atr[k - 2] = float(val[k] * w);
        } else {
            for (int k = 0; k < 4; k++)
                canales[k] = difuso.Canal(k);
            for (int k = 6; k < usados; k++)
                atr[k - 2] = float(val[k]);
            difuso.Avanza();
        }
        Pixel(int(i), y, val[0], atr, perspectiva ? nullptr : canales);
        for (int k = 0; k < usados; k++)
            val[k] += ddx[k];
    }
}

void CRasterizador::Linea(const CVerticePantalla& a, const CVerticePantalla& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    bool ejeX = std::fabs(dx) >= std::fabs(dy);
    double largo = ejeX ? dx : dy;
    if (largo == 0) return;
    double inicio = ejeX ? a.x : a.y, fin = ejeX ? b.x : b.y;
    int64_t p0 = std::llround(inicio), p1 = std::llround(fin);
    bool ultimo = m_rs[D3DRS_LASTPIXEL] != 0;
    // Walk only the part inside the scissor along the major axis.
    int64_t lo = std::min(p0, p1), hi = std::max(p0, p1);
    lo = std::max<int64_t>(lo, ejeX ? m_x0 : m_y0);
    hi = std::min<int64_t>(hi, ejeX ? m_x1 : m_y1);
    float atr[NUM_ATRIB] = {};
    for (int64_t p = lo; p <= hi; p++) {
        if (p == p1 && !ultimo) continue;
        double t = std::clamp((double(p) - inicio) / largo, 0.0, 1.0);
        double otro = ejeX ? a.y + dy * t : a.x + dx * t;
        int64_t q = int64_t(std::floor(otro + 0.5));
        int64_t x = ejeX ? p : q, y = ejeX ? q : p;
        if (x >= m_x0 && x <= m_x1 && y >= m_y0 && y <= m_y1) {
            for (int k = 0; k < m_numAtrib; k++)
                atr[k] = float(a.atr[k] + (b.atr[k] - a.atr[k]) * t);
            Pixel(int(x), int(y), m_zMin + (a.z + (b.z - a.z) * t) * m_zEscala, atr);
        }
    }
}

CVerticePantalla Proyecta(const CVertice& v, bool recorte, const D3DVIEWPORT8& vp) {
    CVerticePantalla p;
    double rhw = 1.0 / v.w;
    if (recorte) {
        p.x = vp.X + (1.0 + v.x * rhw) * vp.Width * 0.5;
        p.y = vp.Y + (1.0 - v.y * rhw) * vp.Height * 0.5;
        p.z = v.z * rhw;
    } else {
        p.x = v.x;
        p.y = v.y;
        p.z = v.z;
    }
    p.rhw = rhw;
    std::copy(v.atr, v.atr + NUM_ATRIB, p.atr);
    return p;
}

} // namespace

namespace {

// Draws the call's primitives into rows y0..y1 of the target with `r`, a rasterizer of the call's own.
void DibujaBanda(CRasterizador& r, const CContextoDibujo& ctx, const CFuenteVertices& fuente,
                 const CPrimitivas& prims, int y0, int y1) {
    const uint32_t primero = prims.primero, numPrimitivas = prims.numPrimitivas;
    const uint16_t* indices = prims.indices;
    const int64_t base = prims.base;
    const D3DPRIMITIVETYPE tipo = prims.tipo;
    r.LimitaFilas(y0, y1);
    bool recorte = (fuente.fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZ;
    const bool pantalla = (fuente.fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
    auto registro = [&](uint32_t i, int64_t& rec) {
        rec = indices ? base + indices[i] : int64_t(primero) + i;
        return rec >= 0 && rec < int64_t(fuente.numVertices);
    };
    bool linea = tipo == D3DPT_LINELIST;
    int porPrimitiva = linea ? 2 : 3;
    // The screen vertices of primitive p after clipping; their count, -1 when a vertex is not valid.
    auto primitiva = [&](uint32_t p, CVerticePantalla* pv) {
        uint32_t idx[3];
        switch (tipo) {
        case D3DPT_LINELIST:
            idx[0] = 2 * p, idx[1] = 2 * p + 1;
            break;
        case D3DPT_TRIANGLELIST:
            idx[0] = 3 * p, idx[1] = 3 * p + 1, idx[2] = 3 * p + 2;
            break;
        case D3DPT_TRIANGLESTRIP: // odd triangles swap their first two so every one keeps the strip's winding
            idx[0] = p + (p & 1), idx[1] = p + 1 - (p & 1), idx[2] = p + 2;
            break;
        case D3DPT_TRIANGLEFAN:
            idx[0] = 0, idx[1] = p + 1, idx[2] = p + 2;
            break;
        default:
            return -1;
        }
        if (pantalla) {
            // Screen vertices inside the guard band, as nearly all are, have nothing to clip.
            bool dentro = true;
            for (int k = 0; k < porPrimitiva; k++) {
                int64_t rec;
                if (!registro(idx[k], rec) || !LeeVerticePantalla(fuente, uint32_t(rec), pv[k])) return -1;
                dentro = dentro && std::fabs(pv[k].x) <= GUARDA && std::fabs(pv[k].y) <= GUARDA;
            }
            if (dentro) return porPrimitiva;
        }
        CVertice v[MAX_RECORTE];
        for (int k = 0; k < porPrimitiva; k++) {
            int64_t rec;
            if (!registro(idx[k], rec) || !LeeVertice(fuente, ctx.transformacion, uint32_t(rec), v[k]))
                return -1;
        }
        int n = Recorta(v, porPrimitiva, recorte);
        for (int k = 0; k < n; k++)
            pv[k] = Proyecta(v[k], recorte, ctx.viewport);
        if (recorte && n >= 2) {
            // The guard band in screen space: a vertex close to the eye plane lands far outside.
            CVertice tmp[MAX_RECORTE];
            for (int k = 0; k < n; k++) {
                tmp[k].x = pv[k].x, tmp[k].y = pv[k].y, tmp[k].z = pv[k].z, tmp[k].w = pv[k].rhw;
                std::copy(pv[k].atr, pv[k].atr + NUM_ATRIB, tmp[k].atr);
            }
            n = Recorta(tmp, n, false);
            for (int k = 0; k < n; k++) {
                pv[k] = {tmp[k].x, tmp[k].y, tmp[k].z, tmp[k].w, {}};
                std::copy(tmp[k].atr, tmp[k].atr + NUM_ATRIB, pv[k].atr);
            }
        }
        return n;
    };
    // Pre-transformed triangles are looked at in pairs, for sprites drawn as two triangles; the second of a
    // pair that is not one is kept for the next round.
    if (tipo != D3DPT_LINELIST && tipo != D3DPT_TRIANGLELIST && tipo != D3DPT_TRIANGLESTRIP &&
        tipo != D3DPT_TRIANGLEFAN)
        return;
    const bool parejas = !recorte && !linea && tipo != D3DPT_TRIANGLEFAN && r.DibujaRectangulos();
    CVerticePantalla pv[MAX_RECORTE], siguiente[MAX_RECORTE];
    int nSiguiente = -2; // -2: nothing kept
    for (uint32_t p = 0; p < numPrimitivas; p++) {
        int n;
        if (nSiguiente != -2) {
            n = nSiguiente;
            std::copy(siguiente, siguiente + std::max(n, 0), pv);
            nSiguiente = -2;
        } else {
            n = primitiva(p, pv);
        }
        if (n < 0) continue;
        if (linea) {
            if (n == 2) r.Linea(pv[0], pv[1]);
            continue;
        }
        if (n < 3) continue;
        if (n == 3) {
            if (parejas && p + 1 < numPrimitivas) {
                nSiguiente = primitiva(p + 1, siguiente);
                if (nSiguiente == 3 && r.Rectangulo(pv, siguiente)) {
                    nSiguiente = -2;
                    p++;
                    continue;
                }
            }
            r.Triangulo(pv);
            continue;
        }
        // A clipped polygon: the culling decision belongs to the whole, so keep its fan winding.
        for (int k = 1; k + 1 < n; k++) {
            CVerticePantalla t[3] = {pv[0], pv[k], pv[k + 1]};
            r.Triangulo(t);
        }
    }
}

// Pixels a call may cover (the sum of its triangles' screen boxes), to decide whether it is worth splitting;
// counting stops at `bastante`. Untransformed vertices are projected as the draw will project them; one at or
// behind the eye counts the whole viewport. Lines count as large.
uint64_t Superficie(const CContextoDibujo& ctx, const CFuenteVertices& fuente, const CPrimitivas& p,
                    uint64_t bastante) {
    const D3DVIEWPORT8& vp = ctx.viewport;
    const uint64_t todo = uint64_t(vp.Width) * vp.Height;
    const uint32_t posicion = fuente.fvf & D3DFVF_POSITION_MASK;
    if ((posicion != D3DFVF_XYZRHW && posicion != D3DFVF_XYZ) || p.tipo == D3DPT_LINELIST)
        return uint64_t(p.numPrimitivas) * 1024;
    const D3DMATRIX& m = ctx.transformacion;
    uint64_t total = 0;
    const uint32_t n = VerticesDePrimitivas(p.tipo, p.numPrimitivas);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int enCaja = 0;
    for (uint32_t i = 0; i < n && total < bastante; i++) {
        int64_t rec = p.indices ? p.base + p.indices[i] : int64_t(p.primero) + i;
        if (rec < 0 || rec >= int64_t(fuente.numVertices)) continue;
        float xy[2];
        const uint8_t* v = fuente.datos + size_t(rec) * fuente.stride;
        memcpy(xy, v, 8);
        if (posicion == D3DFVF_XYZ) {
            const double x = xy[0], y = xy[1], z = LeeFloat(v + 8);
            const double cx = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0];
            const double cy = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1];
            const double cw = x * m.m[0][3] + y * m.m[1][3] + z * m.m[2][3] + m.m[3][3];
            if (!(cw > 1e-6)) return todo;
            xy[0] = float(vp.X + (1.0 + cx / cw) * vp.Width * 0.5);
            xy[1] = float(vp.Y + (1.0 - cy / cw) * vp.Height * 0.5);
        }
        if (!(std::isfinite(xy[0]) && std::isfinite(xy[1]))) return todo;
        if (enCaja == 0) x0 = x1 = xy[0], y0 = y1 = xy[1];
        x0 = std::min(x0, xy[0]), x1 = std::max(x1, xy[0]), y0 = std::min(y0, xy[1]),
        y1 = std::max(y1, xy[1]);
        // A list's triangles are boxed one by one; a strip or fan as a whole.
        if (++enCaja == 3 && p.tipo == D3DPT_TRIANGLELIST) {
            total += uint64_t(std::min(x1 - x0, float(vp.Width)) + 1) *
                     uint64_t(std::min(y1 - y0, float(vp.Height)) + 1);
            enCaja = 0;
        }
    }
    if (enCaja)
        total += uint64_t(std::min(x1 - x0, float(vp.Width)) + 1) *
                 uint64_t(std::min(y1 - y0, float(vp.Height)) + 1);
    return total;
}

} // namespace

void DibujaPrimitivas(const CContextoDibujo& ctx, const CFuenteVertices& fuente, const CPrimitivas& prims) {
    if (!ctx.destino || !fuente.datos || BytesPorPixel(ctx.destino->GetFormato()) == 0) return;
    const D3DVIEWPORT8& vp = ctx.viewport;
    const int y0 = int(vp.Y);
    const int y1 = int(std::min<uint64_t>(uint64_t(vp.Y) + vp.Height, ctx.destino->GetAlto())) - 1;
    // Large calls are split into bands of rows for the worker threads; a call that covers fewer pixels than
    // waking a worker costs is drawn on the calling thread at once. Measured with bench_dispositivo's
    // BM_Bandas on a busy machine: 20 quads of 64 x 64 (82 K pixels) took 2.7 times as long in bands as on
    // one thread, and even 20 of 128 x 128 (328 K) 1.6 times, so only calls of some 130 K pixels and more
    // wake workers, two bands first.
    constexpr uint64_t PIXELES_POR_BANDA = 65536;
    CEquipoBandas& equipo = CEquipoBandas::Get();
    int bandas = g_bandas;
    if (bandas == 0 && equipo.GetNumHilos() > 1) {
        const uint64_t hilos = uint64_t(equipo.GetNumHilos());
        const uint64_t pixeles = Superficie(ctx, fuente, prims, hilos * PIXELES_POR_BANDA);
        bandas = int(std::min<uint64_t>(hilos, pixeles / PIXELES_POR_BANDA));
    }
    bandas = std::clamp(bandas, 1, std::max(1, y1 - y0 + 1));
    // Made here, on the calling thread, which holds the device's lock: taking the surfaces' memory for
    // writing tells the back buffer's watcher (the capture of the last Present), which takes that lock; a
    // worker doing it would wait for the lock while the caller waits for the worker. The bands then draw
    // with copies of it, and no worker touches a surface's bookkeeping.
    CRasterizador preparado(ctx);
    if (bandas == 1) {
        DibujaBanda(preparado, ctx, fuente, prims, y0, y1);
        return;
    }
    const int filas = y1 - y0 + 1;
    equipo.Ejecuta(bandas, [&](int b) {
        CRasterizador r(preparado);
        DibujaBanda(r, ctx, fuente, prims, y0 + filas * b / bandas, y0 + filas * (b + 1) / bandas - 1);
    });
}

} // namespace d3d
