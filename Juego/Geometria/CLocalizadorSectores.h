// The point locator of the sector grid: each cell split into sub-cells of 64, 32 or 16 units, each
// listing the candidates of its cell that can hold one of its points, in the cell's order, and
// marking those that hold all of them; and per listed sector its edge lines in half a cache line, its
// floor plane and, unless the sectors lie in one array, its address. A cell's sub-cells name their
// candidates by place in the cell's own short list, so that a 64-unit cell of small sectors keeps
// its whole record in about a cache line. A lookup reads the cell's word, the cell's record and the
// candidates' records; the edge lines settle every point of the grid but those within a hair of an
// edge, which go to the containment rule itself.
#pragma once

#include "Juego/Geometria/CSector.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct CCeldaRejilla;

// The edge lines of a listed sector, half a cache line: up to four edges of a convex outline its box
// holds, each as a unit normal in steps of 2^-15 (inside positive) and an offset, so that a point's
// distance is (A x + B y) 2^-15 + C; unused lanes always inside. A sector without them has every
// lane zero, so that each of its points is in doubt and goes to the sector's own test.
struct alignas(32) CFichaBordes {
    static constexpr int32_t MAX_BORDES = 4;
    static constexpr float PASO_NORMAL = 1.0f / 32768; // a power of two: A times it is exact
    int16_t normalA[MAX_BORDES], normalB[MAX_BORDES];
    float bordeC[MAX_BORDES];
};

// The floor plane a lookup hands to its caller.
struct CFichaPlano {
    float a, b, c;
    uint32_t plano; // flat: the height is c

    float GetAltura(float px, float py) const { return plano ? c : a * px + b * py + c; }
};

CFichaPlano FichaPlano(const CSector* s);

// What the edge lines say of a point: inside by more than the tolerance, outside by more, or in
// doubt.
enum : uint32_t { FICHA_FUERA = 0, FICHA_DENTRO = 1, FICHA_DUDA = 2 };
inline uint32_t ClasificaPunto(const CFichaBordes& f, float x, float y, float tolerancia) {
#if defined(__SSE2__)
    const __m128i n = _mm_load_si128(reinterpret_cast<const __m128i*>(f.normalA));
    const __m128 paso = _mm_set1_ps(CFichaBordes::PASO_NORMAL);
    // Widen each int16 to the high half of a 32-bit lane, then shift it down with its sign.
    const __m128 a = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(n, n), 16)), paso);
    const __m128 b = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(n, n), 16)), paso);
    const __m128 v = _mm_add_ps(_mm_add_ps(_mm_mul_ps(a, _mm_set1_ps(x)), _mm_mul_ps(b, _mm_set1_ps(y))),
                                _mm_load_ps(f.bordeC));
    const int dentro = _mm_movemask_ps(_mm_cmpgt_ps(v, _mm_set1_ps(tolerancia)));
    const int fuera = _mm_movemask_ps(_mm_cmplt_ps(v, _mm_set1_ps(-tolerancia)));
#else
    int dentro = 0, fuera = 0;
    for (int32_t i = 0; i < CFichaBordes::MAX_BORDES; ++i) {
        const float v = float(f.normalA[i]) * CFichaBordes::PASO_NORMAL * x +
                        float(f.normalB[i]) * CFichaBordes::PASO_NORMAL * y + f.bordeC[i];
        dentro |= (v > tolerancia) << i;
        fuera |= (v < -tolerancia) << i;
    }
#endif
    // Without a branch: whether a point is in or out is what a lookup cannot predict.
    return uint32_t(fuera == 0) << uint32_t(dentro != 15);
}

class CLocalizadorSectores {
public:
    // Deepest split: a cell becomes at most 4 x 4 sub-cells of 16 units.
    static constexpr uint32_t MAX_NIVEL = 2;

    CLocalizadorSectores() = default;
    CLocalizadorSectores(const CLocalizadorSectores&) = delete;
    CLocalizadorSectores& operator=(const CLocalizadorSectores&) = delete;

    // From the final lists of a grid of columnas x filas cells of 64 units with its corner at
    // (x0, y0); the largest offsets of a point from the corner that the grid's lookups reach after
    // clamping are (alcanceX, alcanceY). 0 on success; on failure nothing is kept.
    int Build(const CCeldaRejilla* celdas, int32_t columnas, int32_t filas, float x0, float y0,
              int32_t alcanceX, int32_t alcanceY);
    void Free();
    bool IsConstruido() const { return !m_nodos.empty(); }

    // Calls acepta(plane, sector) for each candidate of the point's sub-cell that holds the
    // point, in the cell's order, and returns the first sector for which it answers true. vx and vy
    // are the point's clamped offsets from the corner in whole units, inside the grid.
    template <class F> CSector* Busca(int32_t vx, int32_t vy, float x, float y, F acepta) const;

    // A sector's floor plane changed: its record follows.
    void ActualizaPlano(const CSector* s);

    // Bytes held, cells by depth (0: whole cells), sub-cells, and those whose candidates all hold
    // every point (answered with no test), for the build report.
    size_t GetBytes() const;
    uint32_t GetCeldasNivel(uint32_t nivel) const { return nivel <= MAX_NIVEL ? m_celdasNivel[nivel] : 0; }
    uint32_t GetNumSubceldas() const { return m_numSubceldas; }
    uint32_t GetSubceldasSinPrueba() const { return m_sinPrueba; }
    float GetTolerancia() const { return m_tolerancia; }

private:
    // A cell's record, in 16-bit words: one code per sub-cell, then the cell's own list of the
    // records its sub-cells name (its entry 0 is record 0, which holds no point), 16 bits each when
    // every record number fits, 32 otherwise; then the lists of the sub-cells the codes do not hold.
    // A code with bit 15 clear names up to three candidates inline, 4 bits each (a place in the
    // cell's list; 0 is an unused slot), bits 12-14 mark them whole. Bit 15 set: bits 0-14 are
    // where the sub-cell's list lies from the record's start: its count, then per candidate its
    // place in the cell's list (bits 0-14) and whether it is whole (bit 15).
    static constexpr uint32_t ESCAPE = 1u << 15;
    static constexpr uint32_t EN_LINEA = 3;
    static constexpr uint32_t MAX_LOCAL_EN_LINEA = 15;
    static constexpr uint32_t MAX_DESPLAZAMIENTO = ESCAPE - 1;

    // A cell's record for the lists of its sub-cells (each entry a record, bit 31 set when it is whole);
    // false when one of its places or offsets would pass 15 bits. posicion is all zero on entry and on
    // return.
    static bool CodificaCelda(const std::vector<std::vector<uint32_t>>& subs, const std::vector<uint32_t>& lista,
                              uint32_t anchoRegistro, std::vector<uint32_t>& posicion,
                              std::vector<uint16_t>& ficha);

    // Hands the records of bits, in order, to acepta.
    template <class F> CSector* Acepta(uint32_t bits, const uint32_t* indices, F& acepta) const {
        for (; bits; bits &= bits - 1) {
            const uint32_t i = indices[std::countr_zero(bits)];
            if (acepta(m_planos[i], Sector(i))) return Sector(i);
        }
        return nullptr;
    }
    // The record at place j of a cell's list. Reading 32 bits and masking needs no branch on the
    // width; the records' array ends with a spare word for the last narrow entry.
    uint32_t Registro(const uint16_t* locales, uint32_t j) const {
        uint32_t v;
        std::memcpy(&v, locales + (j << m_anchoRegistro), sizeof(v));
        return v & m_mascaraRegistro;
    }
    // The sector of a record other than 0: by its place when the sectors lie in one array.
    CSector* Sector(uint32_t i) const { return m_sectores.empty() ? m_primero + (i - 1) : m_sectores[i]; }
    // What the lines say of a candidate (FICHA_*), inside when it is whole. A whole one reads the
    // lines of record 0, which say outside of every point and stay in the cache, so that nothing
    // here branches on the point and no line is fetched for nothing.
    static uint32_t Lineas(uint32_t indice, uint32_t entera) { return indice & ~(0u - entera); }
    uint32_t Clasifica(uint32_t indice, uint32_t entera, float x, float y) const {
        return ClasificaPunto(m_bordes[Lineas(indice, entera)], x, y, m_tolerancia) | entera;
    }

    int32_t m_columnas = 0, m_filas = 0;
    float m_tolerancia = 0;
    // Per cell: where its record starts in m_fichas (bits 0-29) and its depth (bits 30-31).
    std::vector<uint32_t> m_nodos;
    std::vector<uint16_t> m_fichas;
    uint32_t m_anchoRegistro = 0, m_mascaraRegistro = 0xFFFF; // 16-bit entries: 0 and 0xFFFF
    // The grid's bounds: a point outside them is always in doubt (the edge lines are only exact
    // enough within reach of their sector), as is a point that is not a number.
    float m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;
    // Per record: record 0 holds no point; then one per sector, by the sectors' addresses.
    std::vector<CFichaBordes> m_bordes;
    std::vector<CFichaPlano> m_planos;
    // The sectors, when they do not lie one after another in one array; else the first of them.
    std::vector<CSector*> m_sectores;
    CSector* m_primero = nullptr;
    uint32_t m_numRegistros = 0;
    uint32_t m_celdasNivel[MAX_NIVEL + 1] = {};
    uint32_t m_numSubceldas = 0;
    uint32_t m_sinPrueba = 0;
};

template <class F>
CSector* CLocalizadorSectores::Busca(int32_t vx, int32_t vy, float x, float y, F acepta) const {
    const uint32_t nodo = m_nodos[size_t(vy >> 6) * size_t(m_columnas) + size_t(vx >> 6)];
    const uint32_t nivel = nodo >> 30, corte = 6 - nivel, mascara = (1u << nivel) - 1;
    const uint32_t sub = ((uint32_t(vy) >> corte & mascara) << nivel) | (uint32_t(vx) >> corte & mascara);
    const uint16_t* ficha = m_fichas.data() + (nodo & 0x3FFFFFFFu);
    const uint32_t codigo = ficha[sub];
    const uint16_t* locales = ficha + (1u << 2 * nivel);
    const bool enRejilla = x >= m_x0 && x <= m_x1 && y >= m_y0 && y <= m_y1;
    if (!(codigo & ESCAPE)) {
        uint32_t indices[EN_LINEA], bits = 0, dudas = 0;
        // The three records are read, whatever they answer, and the plane of the one that holds
        // the point: ask for them together.
        for (uint32_t k = 0; k < EN_LINEA; ++k) {
            indices[k] = Registro(locales, codigo >> (4 * k) & 15);
            __builtin_prefetch(&m_bordes[Lineas(indices[k], codigo >> (12 + k) & 1)]);
            __builtin_prefetch(&m_planos[indices[k]]);
        }
        for (uint32_t k = 0; k < EN_LINEA; ++k) {
            const uint32_t r = Clasifica(indices[k], codigo >> (12 + k) & 1, x, y);
            bits |= (r & 1) << k;
            dudas |= (r >> 1) << k;
        }
        const uint32_t fuera = 0u - uint32_t(!enRejilla);
        bits &= ~fuera;
        dudas |= fuera & 7;
        for (; dudas; dudas &= dudas - 1) {
            const uint32_t k = uint32_t(std::countr_zero(dudas));
            if (indices[k] && Sector(indices[k])->ContainsPunto(x, y)) bits |= 1u << k;
        }
        return Acepta(bits, indices, acepta);
    }
    const uint16_t* c = ficha + (codigo & MAX_DESPLAZAMIENTO);
    const uint32_t n = c[0];
    ++c;
    for (uint32_t k0 = 0; k0 < n; k0 += 32) {
        uint32_t indices[32], bits = 0;
        const uint32_t m = n - k0 < 32 ? n - k0 : 32;
        for (uint32_t k = 0; k < m; ++k) {
            indices[k] = Registro(locales, c[k0 + k] & MAX_DESPLAZAMIENTO);
            const uint32_t r = Clasifica(indices[k], uint32_t(c[k0 + k]) >> 15, x, y);
            uint32_t bit = r & 1;
            if ((r >> 1) | !enRejilla) bit = indices[k] && Sector(indices[k])->ContainsPunto(x, y);
            bits |= bit << k;
        }
        if (CSector* s = Acepta(bits, indices, acepta)) return s;
    }
    return nullptr;
}
