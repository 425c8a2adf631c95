// Expanding a tile's coded height layers: ramps, runs and copies, read only from the bytes that arrived.
#include <algorithm>

#include "EngineGrafico/Fondo/CMosaicoFondo.h"
#include "utils/LittleEndian.h"

namespace {

// These mark the layout in the first word of the height data.
constexpr uint16_t CODIGO_RAMPA = 65300, CODIGO_UNA_CAPA = 65301, CODIGO_DOS_CAPAS = 65302;
// Thresholds within a coded layer: words up to CODIGO_REPITE are heights themselves, and larger
// ones carry a count as their excess over a threshold.
constexpr uint32_t CODIGO_FILA = 65100, CODIGO_REPITE = 65000;

// The coded words, read in place: the layers are written to a separate table.
class Palabras {
public:
    // An odd last byte is dropped, so a word that arrived by half is not read.
    Palabras(const uint8_t* datos, uint32_t bytes) : m_p(datos), m_n(bytes / 2) {}
    bool Lee(uint32_t& v) {
        if (m_i >= m_n) return false;
        v = le::Load16(m_p + 2 * m_i++);
        return true;
    }

private:
    const uint8_t* m_p;
    uint32_t m_n, m_i = 0;
};

// Layer 1 row by row; false when the codes end early or break a row.
bool DecodeCapa1(Palabras& w, uint16_t* capa) {
    for (int32_t fila = 0; fila < 64; ++fila) {
        uint16_t* d = capa + fila * 64;
        for (int32_t x = 0; x < 64;) {
            uint32_t codigo, v;
            if (!w.Lee(codigo)) return false;
            if (codigo <= CODIGO_REPITE) {
                d[x++] = uint16_t(codigo);
            } else if (codigo < CODIGO_FILA) {
                // A run of one height: 65010 followed by 300 writes ten cells of 300. Runs may not
                // cross into the next row.
                const int32_t n = int32_t(codigo - CODIGO_REPITE);
                if (!w.Lee(v) || x + n > 64) return false;
                std::fill(d + x, d + x + n, uint16_t(v));
                x += n;
            } else if (codigo == CODIGO_FILA) {
                // The whole-row code is valid only at the start of a row.
                if (x != 0 || !w.Lee(v)) return false;
                std::fill(d, d + 64, uint16_t(v));
                x = 64;
            } else {
                const int32_t n = int32_t(codigo - CODIGO_FILA);
                uint32_t paso;
                if (!w.Lee(paso) || !w.Lee(v) || x + n > 64) return false;
                // The ramp runs in 1/32 steps, with the increment stored plus 32000 so that it can
                // be negative. A start of 100 and a paso of 32016 add half a unit a cell: 100,
                // 100, 101, 101.
                int32_t acumulado = int32_t(v) << 5;
                const int32_t incremento = int32_t(paso) - 32000;
                for (int32_t i = 0; i < n; ++i, acumulado += incremento)
                    d[x++] = uint16_t(acumulado >> 5);
            }
        }
    }
    return true;
}

// Carries on in the same word stream where layer 1 stopped. Words above CODIGO_REPITE copy cells
// from the same place in layer 1: 65010 at x 5 copies cells 5 to 14.
bool DecodeCapa2(Palabras& w, const uint16_t* capa1, uint16_t* capa2) {
    for (int32_t fila = 0; fila < 64; ++fila) {
        for (int32_t x = 0; x < 64;) {
            uint32_t codigo;
            if (!w.Lee(codigo)) return false;
            const int32_t i = fila * 64 + x;
            if (codigo <= CODIGO_REPITE) {
                capa2[i] = uint16_t(codigo);
                ++x;
                continue;
            }
            const int32_t n = int32_t(codigo - CODIGO_REPITE);
            if (x + n > 64) return false;
            std::copy(capa1 + i, capa1 + i + n, capa2 + i);
            x += n;
        }
    }
    return true;
}

} // namespace

// alturas receives layer 1, layer 2, then 64 row maxima and 64 row minima, and must have room for
// them all.
void DecodeAlturas(const uint8_t* datos, uint32_t bytesLeidos, uint16_t* alturas) {
    uint16_t* c1 = alturas;
    uint16_t* c2 = alturas + ALTURAS_CAPA;
    // Short or broken data ends decoding early without an error, so cells not reached must already
    // hold 0.
    std::fill(alturas, alturas + ALTURAS_RANURA, uint16_t(0));
    bytesLeidos = std::min(bytesLeidos, BYTES_TESELA);
    uint32_t tipo = 0;
    // In an expanded tile this word is simply the first height; only the three codes select a
    // coded layout.
    if (bytesLeidos >= TESELA_ALTURAS1 + 2) tipo = le::Load16(datos + TESELA_ALTURAS1);
    if (tipo == CODIGO_RAMPA || tipo == CODIGO_UNA_CAPA || tipo == CODIGO_DOS_CAPAS) {
        Palabras w(datos + TESELA_ALTURAS1 + 2, bytesLeidos - TESELA_ALTURAS1 - 2);
        if (tipo == CODIGO_RAMPA) {
            uint32_t b = 0, c = 0;
            // Row fila gets b plus fila 64ths of the way to c, the same across the row. If either
            // word is missing the layer stays 0.
            if (w.Lee(b) && w.Lee(c))
                for (int32_t fila = 0; fila < 64; ++fila) {
                    // floor of the signed quotient: the ramp may fall
                    const int32_t p = fila * (int32_t(c) - int32_t(b));
                    // Integer division truncates towards zero, which would round a falling ramp
                    // up. From 100 to 90, row 1 has p -10 and q -1, giving 99.
                    const int32_t q = p >= 0 ? p / 64 : -((-p + 63) / 64);
                    std::fill(c1 + fila * 64, c1 + fila * 64 + 64, uint16_t(int32_t(b) + q));
                }
            std::copy(c1, c1 + ALTURAS_CAPA, c2);
        } else if (tipo == CODIGO_UNA_CAPA) {
            // The result can be ignored: the cells decoded before a failure are kept and copied to
            // layer 2 with the rest.
            DecodeCapa1(w, c1);
            std::copy(c1, c1 + ALTURAS_CAPA, c2);
        } else if (DecodeCapa1(w, c1)) {
            // Layer 2 has no start mark of its own, so it can be read only when layer 1 was
            // consumed completely; otherwise it stays 0.
            DecodeCapa2(w, c1, c2);
        }
    } else {
        // Stored expanded: the words that arrived.
        for (uint32_t i = 0; i < ALTURAS_CAPA; ++i) {
            if (TESELA_ALTURAS1 + 2 * i + 2 <= bytesLeidos)
                c1[i] = le::Load16(datos + TESELA_ALTURAS1 + 2 * i);
            if (TESELA_ALTURAS2 + 2 * i + 2 <= bytesLeidos)
                c2[i] = le::Load16(datos + TESELA_ALTURAS2 + 2 * i);
        }
    }
    // The extremes of a row span both layers, and are taken from the finished cells, zeros of
    // missing data included.
    uint16_t* maximos = alturas + 2 * ALTURAS_CAPA;
    uint16_t* minimos = maximos + 64;
    for (int32_t fila = 0; fila < 64; ++fila) {
        uint32_t mx = 0, mn = 65535;
        for (int32_t x = 0; x < 64; ++x) {
            const uint32_t a = c1[fila * 64 + x], b = c2[fila * 64 + x];
            mx = std::max(mx, std::max(a, b));
            mn = std::min(mn, std::min(a, b));
        }
        maximos[fila] = uint16_t(mx);
        minimos[fila] = uint16_t(mn);
    }
}
