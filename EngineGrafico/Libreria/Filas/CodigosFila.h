// The run-length row codings (library rows and "rlc " sprite rows) as small codec types, a walker that
// visits every drawn pixel of a row with full bounds checks, and the per-pixel and per-stretch drawing
// helpers the row routines share.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/Filas/MezclasSimd.h"
#include "EngineGrafico/Libreria/Filas/OperacionesFila.h"
#include "utils/LittleEndian.h"

enum { CLASE_TRANSPARENTE = 0, CLASE_TRANSLUCIDO = 1, CLASE_OPACO = 2 };

// Every codec says whether a run of count 0 still passes to the next run kind (it does in every row the
// library format defines; the device path reads nibble-packed rows with empty runs keeping the kind).

// Kinds cycle transparent, translucent, opaque, translucent; drawn pixels are palette indices.
struct CodPlana {
    static constexpr bool kCeroAvanza = true;
    static constexpr bool Dibujado(int t) { return t != 0; }
    static constexpr bool Translucido(int t) { return (t & 1) != 0; }
    static constexpr int Sig(int t) { return (t + 1) & 3; }
    static size_t Bytes(uint32_t n) { return n; }
    static uint32_t Indice(const uint8_t* p, uint32_t i) { return p[i]; }
    static uint32_t Alfa(const uint8_t*, uint32_t) { return 16; }
};
// Transparent and drawn alternate; a drawn pixel is (index, alpha 0..16).
struct CodAlfa {
    static constexpr bool kCeroAvanza = true;
    static constexpr bool Dibujado(int t) { return (t & 1) != 0; }
    static constexpr bool Translucido(int) { return false; }
    static constexpr int Sig(int t) { return t ^ 1; }
    static size_t Bytes(uint32_t n) { return size_t(n) * 2; }
    static uint32_t Indice(const uint8_t* p, uint32_t i) { return p[i * 2]; }
    static uint32_t Alfa(const uint8_t* p, uint32_t i) { return p[i * 2 + 1]; }
};
// Transparent and drawn alternate; two 4-bit indices a byte, the even position in the low bits.
struct Cod4Bits {
    static constexpr bool kCeroAvanza = true;
    static constexpr bool Dibujado(int t) { return (t & 1) != 0; }
    static constexpr bool Translucido(int) { return false; }
    static constexpr int Sig(int t) { return t ^ 1; }
    static size_t Bytes(uint32_t n) { return (size_t(n) + 1) / 2; }
    static uint32_t Indice(const uint8_t* p, uint32_t i) { return (i & 1) ? p[i / 2] >> 4 : p[i / 2] & 15; }
    static uint32_t Alfa(const uint8_t*, uint32_t) { return 16; }
};
// Transparent and drawn alternate; a byte holds the index low and the alpha high.
struct Cod4BitsAlfa {
    static constexpr bool kCeroAvanza = true;
    static constexpr bool Dibujado(int t) { return (t & 1) != 0; }
    static constexpr bool Translucido(int) { return false; }
    static constexpr int Sig(int t) { return t ^ 1; }
    static size_t Bytes(uint32_t n) { return n; }
    static uint32_t Indice(const uint8_t* p, uint32_t i) { return p[i] & 15; }
    static uint32_t Alfa(const uint8_t* p, uint32_t i) { return p[i] >> 4; }
};
// "rlc " sprites: transparent and opaque alternate; opaque pixels are RGB565 values.
struct CodSprite {
    static constexpr bool kCeroAvanza = true;
    static constexpr bool Dibujado(int t) { return (t & 1) != 0; }
    static constexpr bool Translucido(int) { return false; }
    static constexpr int Sig(int t) { return t ^ 1; }
    static size_t Bytes(uint32_t n) { return size_t(n) * 2; }
    static uint32_t Indice(const uint8_t* p, uint32_t i) { return le::Load16(p + size_t(i) * 2); }
    static uint32_t Alfa(const uint8_t*, uint32_t) { return 16; }
};

// 16-bit rows of the texture uploads: the plain cycle, every drawn pixel an RGB565 value.
struct CodPlana16 : CodPlana {
    static size_t Bytes(uint32_t n) { return size_t(n) * 2; }
    static uint32_t Indice(const uint8_t* p, uint32_t i) { return le::Load16(p + size_t(i) * 2); }
};
// Nibble-packed rows as the device path reads them: a run of count 0 keeps the kind.
struct Cod4BitsAlfaDispositivo : Cod4BitsAlfa {
    static constexpr bool kCeroAvanza = false;
};

// Options of RecorreFila.
enum : unsigned {
    RECORRE_TRANSPARENTES = 1, // transparent pixels are visited too, as (column, CLASE_TRANSPARENTE, 0, 0)
    RECORRE_RECORTA = 2,       // a run that passes the width is cut there instead of failing the row
};

// Calls g(column, class, data, count) for every drawn run of the row, with `data` its first pixel's bytes
// (and, with RECORRE_TRANSPARENTES, for every transparent run, with null data). False when the row runs out
// of data, a run passes the width (unless cut), or it takes more runs than any real row does; the runs
// visited up to there stand.
template <class Cod, unsigned Opciones = 0, class G>
bool RecorreTramos(const uint8_t* p, const uint8_t* fin, uint32_t ancho, G&& g) {
    if (!p) return false;
    uint32_t col = 0;
    int tipo = 0;
    uint64_t tramos = 0;
    const uint64_t maxTramos = uint64_t(ancho) * 4 + 4;
    while (col < ancho) {
        if (p >= fin || ++tramos > maxTramos) return false;
        uint32_t n = *p++;
        if (n > ancho - col) {
            if (!(Opciones & RECORRE_RECORTA)) return false;
            n = ancho - col;
        }
        if (Cod::Dibujado(tipo) && n) {
            size_t bytes = Cod::Bytes(n);
            if (size_t(fin - p) < bytes) return false;
            g(col, Cod::Translucido(tipo) ? int(CLASE_TRANSLUCIDO) : int(CLASE_OPACO), p, n);
            p += bytes;
        } else if constexpr ((Opciones & RECORRE_TRANSPARENTES) != 0) {
            g(col, int(CLASE_TRANSPARENTE), static_cast<const uint8_t*>(nullptr), n);
        }
        col += n;
        if (n || Cod::kCeroAvanza) tipo = Cod::Sig(tipo);
    }
    return true;
}

// Calls f(column, class, index, alpha) for every drawn pixel of the row; fails as RecorreTramos does.
template <class Cod, unsigned Opciones = 0, class F>
bool RecorreFila(const uint8_t* p, const uint8_t* fin, uint32_t ancho, F&& f) {
    return RecorreTramos<Cod, Opciones>(p, fin, ancho, [&](uint32_t col, int clase, const uint8_t* d, uint32_t n) {
        if (d) {
            for (uint32_t i = 0; i < n; i++)
                f(col + i, clase, Cod::Indice(d, i), Cod::Alfa(d, i));
        } else {
            for (uint32_t i = 0; i < n; i++)
                f(col + i, int(CLASE_TRANSPARENTE), 0u, 0u);
        }
    });
}

// Checks a picture's row table: alto little-endian offsets into `tamDatos` bytes of row data, every row
// inside the data with runs covering exactly the width; g(column, class, data, count) sees every drawn run
// as in RecorreTramos and may return false to reject the picture. Rows that share their data with the row
// above are checked once.
template <class Cod, class G>
bool ValidaTablaTramos(const uint8_t* tabla, uint32_t alto, const uint8_t* datos, uint32_t tamDatos,
                       uint32_t ancho, G&& g) {
    bool bien = true;
    auto visita = [&](uint32_t col, int clase, const uint8_t* d, uint32_t n) {
        if (bien && !g(col, clase, d, n)) bien = false;
    };
    // An empty row reads nothing, whatever its offset.
    if (!ancho) return true;
    for (uint32_t fila = 0; fila < alto; fila++) {
        uint32_t offset = le::Load32(tabla + size_t(fila) * 4);
        if (offset >= tamDatos || !RecorreTramos<Cod>(datos + offset, datos + tamDatos, ancho, visita) || !bien)
            return false;
        while (fila + 1 < alto && le::Load32(tabla + size_t(fila + 1) * 4) == offset)
            fila++;
    }
    return true;
}

// The same check with f(column, class, index, alpha) seeing every drawn pixel as in RecorreFila.
template <class Cod, class F>
bool ValidaTablaFilas(const uint8_t* tabla, uint32_t alto, const uint8_t* datos, uint32_t tamDatos,
                      uint32_t ancho, F&& f) {
    return ValidaTablaTramos<Cod>(tabla, alto, datos, tamDatos, ancho,
                                  [&](uint32_t col, int clase, const uint8_t* d, uint32_t n) {
                                      bool bien = true;
                                      for (uint32_t i = 0; i < n; i++)
                                          bien &= f(col + i, clase, Cod::Indice(d, i), Cod::Alfa(d, i));
                                      return bien;
                                  });
}

// Pixel under a mask byte: 0 the mode's formula, 1 the half-covered formula (or left as it is when the
// routine skips it), anything else left as it is.
template <class Op, bool Trans, bool Masc, bool SaltaOM1, bool SaltaTM1>
inline uint16_t Px(uint32_t d, uint32_t s, uint32_t a, uint32_t m) {
    if constexpr (Masc) {
        if (m == 1) {
            if constexpr (Trans ? SaltaTM1 : SaltaOM1)
                return uint16_t(d);
            else
                return Trans ? Op::TM(d, s, a) : Op::OM(d, s, a);
        }
        if (m != 0) return uint16_t(d);
    }
    return Trans ? Op::T(d, s, a) : Op::O(d, s, a);
}

// Source pixel of a drawn run: through the palette row, or the sprite's own RGB565 value.
template <class Cod> inline uint32_t PixelFuente(const uint8_t* p, uint32_t i, const uint16_t* paleta) {
    if constexpr (std::is_same_v<Cod, CodSprite>)
        return Cod::Indice(p, i);
    else
        return paleta[Cod::Indice(p, i)];
}

// How a mode's opaque (T false) or translucent pixels go a vector at a time: a plain copy, one of the
// whole-row blends, or not at all (VECTOR_NINGUNO).
using nucleos_mezcla::VECTOR_COPIA;
using nucleos_mezcla::VECTOR_NINGUNO;
template <class Op, bool T> constexpr int FormaVectorial() {
#ifdef ZELMAR_MEZCLAS_SIMD
    using namespace nucleos_mezcla;
    if constexpr (std::is_same_v<Op, OpNormal>) return T ? int(MEDIA) : int(VECTOR_COPIA);
    if constexpr (std::is_same_v<Op, OpSuma>) return SUMA;
    if constexpr (std::is_same_v<Op, OpResta>) return RESTA;
    if constexpr (std::is_same_v<Op, OpMedia>) return MEDIA;
    if constexpr (std::is_same_v<Op, OpMediaExacta>) return MEDIA_EXACTA;
    if constexpr (std::is_same_v<Op, OpAlfa>) return T ? int(VECTOR_NINGUNO) : int(PESO);
#endif
    return VECTOR_NINGUNO;
}

// n palette-indexed pixels drawn with the mode's formula: the colours looked up (gathered where the
// processor can) into a scratch row and blended a vector at a time; the last few, and every pixel of a
// mode with no vector form, one at a time.
template <class Op, bool T, class PaletaFila>
void TramoPaleta(uint16_t* d, const uint8_t* indices, uint32_t n, PaletaFila& tabla) {
    constexpr int forma = FormaVectorial<Op, T>();
    const uint16_t* paleta = tabla.paleta;
    uint32_t i = 0;
#ifdef ZELMAR_MEZCLAS_SIMD
    if constexpr (forma == VECTOR_COPIA) {
        i = mezclas_simd::FilaPaleta(d, indices, n, tabla);
    } else if constexpr (forma != VECTOR_NINGUNO) {
        constexpr uint32_t kBloque = 256;
        alignas(32) uint16_t colores[kBloque];
        while (n - i >= 8) {
            const uint32_t m = n - i < kBloque ? n - i : kBloque;
            uint32_t j = mezclas_simd::FilaPaleta(colores, indices + i, m, tabla);
            for (; j < m; j++)
                colores[j] = paleta[indices[i + j]];
            const uint32_t hechos = mezclas_simd::Fila<nucleos_mezcla::Formula(forma)>(
                d + i, reinterpret_cast<const uint8_t*>(colores), m, g_EstadoMezcla.nivel);
            i += hechos;
            if (hechos < m) break;
        }
    }
#endif
    for (; i < n; i++)
        d[i] = Px<Op, T, false, false, false>(d[i], paleta[indices[i]], 16, 0);
}

// Unscaled run-length row: skips to the first column, then draws run by run; a plain-coded row goes a
// vector block at a time where the processor can, straight from the row's blocks (tramos and their
// indices, see CImagenRLE) where the picture keeps them.
template <class Cod, class Op, bool Masc, bool Espejo = false>
void FilaRLE(const uint8_t* p, uint32_t ancho, uint16_t* d, int32_t cuenta32, int32_t col32,
             const uint16_t* paleta, const uint8_t* mascara, const CTramoFila* tramos = nullptr,
             const uint8_t* indicesTramos = nullptr) {
    if (!p || !d || cuenta32 <= 0 || col32 < 0 || uint32_t(col32) >= ancho) return;
    if constexpr (Masc)
        if (!mascara) return;
    uint32_t cuenta = uint32_t(cuenta32);
    if (cuenta > ancho - uint32_t(col32)) cuenta = ancho - uint32_t(col32);
    mezclas_simd::CPaletaFila tabla(paleta);
#ifdef ZELMAR_MEZCLAS_SIMD
    if constexpr (std::is_same_v<Cod, CodPlana> && !Masc && !Espejo) {
        constexpr int opaco = FormaVectorial<Op, false>(), translucido = FormaVectorial<Op, true>();
        if constexpr (opaco != VECTOR_NINGUNO && translucido != VECTOR_NINGUNO)
            if (mezclas_simd::FilaRLEPaleta(opaco, translucido, d, cuenta, p, tramos, indicesTramos,
                                            uint32_t(col32), tabla, g_EstadoMezcla.nivel))
                return;
    }
#else
    (void)tramos;
    (void)indicesTramos;
#endif
    uint16_t* ultimo = d + cuenta - 1; // the mirrored row writes leftwards from here
    uint32_t c = uint32_t(col32);
    uint32_t n = *p++;
    int tipo = 0;
    while (c >= n) {
        c -= n;
        if (Cod::Dibujado(tipo)) p += Cod::Bytes(n);
        tipo = Cod::Sig(tipo);
        n = *p++;
    }
    uint32_t inicio = c; // pixels of the current run already passed
    uint32_t total = n;
    n -= c;
    for (;;) {
        uint32_t k = n < cuenta ? n : cuenta;
        if (Cod::Dibujado(tipo) && k) {
            auto dibuja = [&](auto trans) {
                constexpr bool T = decltype(trans)::value;
                if constexpr (Espejo) {
                    for (uint32_t i = 0; i < k; i++, ultimo--)
                        *ultimo = Px<Op, T, false, false, false>(
                            *ultimo, PixelFuente<Cod>(p, inicio + i, paleta), Cod::Alfa(p, inicio + i), 0);
                } else if constexpr (std::is_same_v<Cod, CodPlana> && !Masc &&
                                     FormaVectorial<Op, T>() != VECTOR_NINGUNO) {
                    TramoPaleta<Op, T>(d, p + inicio, k, tabla);
                } else if constexpr (std::is_same_v<Cod, CodSprite> && !T && !Masc &&
                                     std::is_same_v<Op, OpNormal> &&
                                     std::endian::native == std::endian::little) {
                    memmove(d, p + size_t(inicio) * 2, size_t(k) * 2);
                } else {
                    for (uint32_t i = 0; i < k; i++)
                        d[i] = Px<Op, T, Masc, false, false>(d[i], PixelFuente<Cod>(p, inicio + i, paleta),
                                                             Cod::Alfa(p, inicio + i), Masc ? mascara[i] : 0);
                }
            };
            if (Cod::Translucido(tipo))
                dibuja(std::true_type{});
            else
                dibuja(std::false_type{});
            p += Cod::Bytes(total);
        } else if constexpr (Espejo) {
            ultimo -= k;
        }
        d += k;
        cuenta -= k;
        if constexpr (Masc) mascara += k;
        if (!cuenta) break;
        tipo = Cod::Sig(tipo);
        n = total = *p++;
        inicio = 0;
    }
}

// Scaled run-length row: destination pixel k shows source column (posicion + k x paso) >> 16.
template <class Cod, class Op, bool Masc, bool SaltaOM1, bool SaltaTM1>
void FilaRLEEscalada(const uint8_t* p, uint32_t ancho, uint16_t* d, int32_t cuenta, int32_t posicion32,
                     int32_t paso32, const uint16_t* paleta, const uint8_t* mascara) {
    if (!p || !d || cuenta <= 0 || paso32 < 0) return;
    if constexpr (Masc)
        if (!mascara) return;
    int64_t pos = posicion32, paso = paso32;
    while (cuenta > 0 && pos < 0) {
        if (paso == 0) return;
        d++;
        pos += paso;
        cuenta--;
    }
    if (cuenta <= 0) return;
    const int64_t c0 = pos >> 16;
    uint32_t inicio = 0;
    uint32_t n = *p++;
    int tipo = 0;
    for (; cuenta > 0; cuenta--, d++, pos += paso) {
        int64_t c = pos >> 16;
        if (c >= int64_t(ancho)) break;
        while (c >= int64_t(inicio) + n) {
            if (Cod::Dibujado(tipo)) p += Cod::Bytes(n);
            inicio += n;
            tipo = Cod::Sig(tipo);
            n = *p++;
        }
        if (!Cod::Dibujado(tipo)) continue;
        uint32_t i = uint32_t(c - inicio);
        uint32_t s = PixelFuente<Cod>(p, i, paleta), a = Cod::Alfa(p, i);
        uint32_t m = Masc ? mascara[c - c0] : 0;
        *d = Cod::Translucido(tipo) ? Px<Op, true, Masc, SaltaOM1, SaltaTM1>(*d, s, a, m)
                                    : Px<Op, false, Masc, SaltaOM1, SaltaTM1>(*d, s, a, m);
    }
}
