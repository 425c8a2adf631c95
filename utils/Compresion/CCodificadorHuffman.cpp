// Dynamic Huffman blocks: tree construction limited to 15 bits, run-length coded trees and symbols.
#include "utils/Compresion/CCodificadorHuffman.h"

#include <array>
#include <cstring>

using namespace compresion;

namespace {

// Collects the literals and matches of one deflate block and writes it in the cheapest of three
// forms: stored, fixed codes or dynamic codes. After Reset, Tally records symbols and their
// frequencies until it returns true; EmiteBloque then builds the trees, compares costs, sends the
// bits through CSalidaBits and resets for the next block. The three trees are built one at a time
// because they share m_heap, m_profundidad and m_cuentaBits. Output errors are remembered by
// CSalidaBits and reported by Vacia.
constexpr int kRep3a6 = 16;    // repeat the previous length 3 to 6 times
constexpr int kCeros3a10 = 17; // repeat a zero length 3 to 10 times
constexpr int kCeros11a138 = 18;

// Length - 3 to the index of its length code.
constexpr std::array<uint8_t, 256> ConstruyeCodigoLongitud() {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < kCodigosLongitud; c++) {
        int primero = kBaseLongitud[c] - kMinMatch;
        // Each code covers the lengths up to the base of the next one; the last has no successor
        // and runs to the end of the table.
        int ultimo = c + 1 < kCodigosLongitud ? kBaseLongitud[c + 1] - kMinMatch : 256;
        for (int i = primero; i < ultimo && i < 256; i++)
            t[i] = uint8_t(c);
    }
    return t;
}

// Distance - 1 to its code: the first 256 directly, the others by their upper bits.
constexpr std::array<uint8_t, 512> ConstruyeCodigoDistancia() {
    std::array<uint8_t, 512> t{};
    for (int c = 0; c < kCodigosDist; c++) {
        int primero = kBaseDistancia[c] - 1;
        int ultimo = primero + (1 << kExtraDistancia[c]);
        for (int d = primero; d < ultimo; d++) {
            // Beyond 256 each code spans whole groups of 128 distances, so the upper bits suffice:
            // d = 300 uses slot 256 + 2 = 258, and the largest, 32767, uses 511, the last one.
            if (d < 256)
                t[d] = uint8_t(c);
            else
                t[256 + (d >> 7)] = uint8_t(c);
        }
    }
    return t;
}

constexpr auto kCodigoLongitud = ConstruyeCodigoLongitud();
constexpr auto kCodigoDistancia = ConstruyeCodigoDistancia();

inline int CodigoDistancia(uint32_t d) {
    return d < 256 ? kCodigoDistancia[d] : kCodigoDistancia[256 + (d >> 7)];
}

// Huffman codes are read from their top bit while the output fills from the lowest, so they are
// mirrored beforehand: 110 with n = 3 becomes 011.
inline uint32_t InvierteBits(uint32_t codigo, int n) {
    uint32_t r = 0;
    for (int i = 0; i < n; i++, codigo >>= 1)
        r = (r << 1) | (codigo & 1);
    return r;
}

} // namespace

// Bits and bytes not yet written are forgotten along with any error, so Vacia must come first if
// they matter.
void CSalidaBits::Reset(CFichero* fichero) {
    m_pFichero = fichero;
    m_bits = 0;
    m_nBits = 0;
    m_nSalida = 0;
    m_bError = false;
}

void CSalidaBits::VaciaPalabra() {
    for (; m_nBits >= 8; m_nBits -= 8, m_bits >>= 8)
        m_salida[m_nSalida++] = uint8_t(m_bits);
    // Checked after the loop, so m_salida needs room past kTamSalida for the bytes of one full
    // accumulator.
    if (m_nSalida >= kTamSalida) Vacia();
}

void CSalidaBits::AlineaByte() {
    // Padding is simply counted as pending bits, 13 becoming 16, and leaves with the last byte.
    if (m_nBits & 7) m_nBits += 8 - (m_nBits & 7);
    VaciaPalabra();
}

// After a failed write nothing more reaches the file, but the count still returns to 0 so that
// encoding can continue without overrunning the array. Fewer than 8 pending bits stay in m_bits;
// AlineaByte has to push them out before the last call.
bool CSalidaBits::Vacia() {
    if (m_nSalida > 0 && !m_bError) {
        if (!m_pFichero || m_pFichero->Write(m_salida, uint32_t(m_nSalida)) != uint32_t(m_nSalida))
            m_bError = true;
    }
    m_nSalida = 0;
    return !m_bError;
}

void CCodificadorHuffman::Reset() {
    m_lit.nElementos = kCodigosLit;
    m_lit.maxLongitud = kMaxBits;
    m_dist.nElementos = kCodigosDist;
    m_dist.maxLongitud = kMaxBits;
    m_long.nElementos = kCodigosLongCodigo;
    m_long.maxLongitud = kMaxBitsLongCodigo;
    for (CArbol* a : {&m_lit, &m_dist, &m_long}) {
        memset(a->frecuencia, 0, sizeof(a->frecuencia));
        a->maxCodigo = 0;
    }
    // The end-of-block symbol is sent once per block without passing through Tally, and needs a
    // code like the others.
    m_lit.frecuencia[kFinBloque] = 1;
    m_nSimbolos = 0;
    m_nDistancias = 0;
}

// A distance of 0 marks lc as a literal; otherwise lc is the match length minus kMinMatch. True
// means the block must be emitted before another symbol is recorded, or the arrays could overflow.
bool CCodificadorHuffman::Tally(uint32_t distancia, uint32_t lc, int32_t consumidos) {
    int i = m_nSimbolos++;
    m_lc[i] = uint8_t(lc);
    if (distancia == 0) {
        m_lit.frecuencia[lc]++;
        // Reset leaves these flags as they were, so a literal has to clear its own bit.
        m_esMatch[i >> 3] &= uint8_t(~(1u << (i & 7)));
    } else {
        // Stored minus one, the distance 32768 fits in the 16 bits and the value indexes the code
        // table directly.
        distancia--;
        m_lit.frecuencia[kCodigoLongitud[lc] + kLiterales + 1]++;
        m_dist.frecuencia[CodigoDistancia(distancia)]++;
        m_distancias[m_nDistancias++] = uint16_t(distancia);
        m_esMatch[i >> 3] |= uint8_t(1u << (i & 7));
    }
    // A block of mostly literals that codes to less than half its input is cut early, so that the
    // next block's codes can follow the data more closely.
    if ((m_nSimbolos & 0xFFF) == 0) {
        // A rough estimate: 8 bits per symbol plus 5 and the extra bits per distance. With 4096
        // symbols, 1000 of them matches with 7 extra bits, it gives 44768 bits or 5596 bytes, so a
        // block that consumed 12000 bytes is cut.
        uint32_t bits = uint32_t(m_nSimbolos) * 8;
        for (int c = 0; c < kCodigosDist; c++)
            bits += m_dist.frecuencia[c] * (5 + kExtraDistancia[c]);
        uint32_t bytes = bits >> 3;
        if (m_nDistancias < m_nSimbolos / 2 && int64_t(bytes) < consumidos / 2) return true;
    }
    return m_nSimbolos == kTamSimbolos - 1 || m_nDistancias == kTamSimbolos;
}

// Sinks node k of the heap to its place; ties between equal frequencies go to the shallower subtree.
#define MENOR(a, n, m)                                                                                       \
    ((a).frecuencia[n] < (a).frecuencia[m] ||                                                                \
     ((a).frecuencia[n] == (a).frecuencia[m] && m_profundidad[n] <= m_profundidad[m]))

// Derives lengths and codes from the frequencies. m_heap serves twice: the heap grows from index
// 1, while the nodes taken out are stacked downwards from kNodosMax, leaving the root lowest and
// the rarest symbols at the end. GeneraLongitudes depends on that order.
void CCodificadorHuffman::ConstruyeArbol(CArbol& a) {
    auto hunde = [&](int k) {
        int v = m_heap[k];
        int j = k << 1;
        while (j <= m_nHeap) {
            if (j < m_nHeap && MENOR(a, m_heap[j + 1], m_heap[j])) j++;
            if (MENOR(a, v, m_heap[j])) break;
            m_heap[k] = m_heap[j];
            k = j;
            j <<= 1;
        }
        m_heap[k] = v;
    };

    const int n = a.nElementos;
    int maxCodigo = -1;
    m_nHeap = 0;
    m_maxHeap = kNodosMax;
    for (int i = 0; i < n; i++) {
        if (a.frecuencia[i] != 0) {
            m_heap[++m_nHeap] = maxCodigo = i;
            m_profundidad[i] = 0;
        } else {
            a.longitud[i] = 0;
        }
    }
    // At least two codes, so that every code is complete even for a single symbol.
    while (m_nHeap < 2) {
        // Picks a symbol not yet in use: a block without matches gets distance codes 0 and 1, and
        // a lone symbol 5 is joined by 0.
        int nodo = m_heap[++m_nHeap] = maxCodigo < 2 ? ++maxCodigo : 0;
        a.frecuencia[nodo] = 1;
        m_profundidad[nodo] = 0;
    }
    a.maxCodigo = maxCodigo;
    for (int k = m_nHeap / 2; k >= 1; k--)
        hunde(k);

    // Inner nodes are numbered after the symbols, so a number above maxCodigo identifies them
    // later.
    int nodo = n;
    do {
        int i = m_heap[1];
        m_heap[1] = m_heap[m_nHeap--];
        hunde(1);
        int j = m_heap[1];
        m_heap[--m_maxHeap] = i;
        m_heap[--m_maxHeap] = j;
        a.frecuencia[nodo] = a.frecuencia[i] + a.frecuencia[j];
        m_profundidad[nodo] =
            uint8_t((m_profundidad[i] >= m_profundidad[j] ? m_profundidad[i] : m_profundidad[j]) + 1);
        a.padre[i] = a.padre[j] = uint16_t(nodo);
        // The new node takes the place of j at the top, so a single sift handles both the removal
        // and the insertion.
        m_heap[1] = nodo++;
        hunde(1);
    } while (m_nHeap >= 2);
    m_heap[--m_maxHeap] = m_heap[1];

    // Must precede the code assignment, which needs the final lengths and the m_cuentaBits left by
    // this call.
    GeneraLongitudes(a);
#undef MENOR

    // Canonical codes, stored bit-reversed for the least-significant-first output.
    uint16_t siguiente[kMaxBits + 1];
    uint32_t codigo = 0;
    for (int bits = 1; bits <= kMaxBits; bits++) {
        // The first code of each length follows the last shorter one, extended by a bit: lengths
        // 1, 2, 2 start at 0 and 2, giving 0, 10 and 11.
        codigo = (codigo + m_cuentaBits[bits - 1]) << 1;
        siguiente[bits] = uint16_t(codigo);
    }
    for (int i = 0; i <= maxCodigo; i++) {
        int len = a.longitud[i];
        if (len != 0) a.codigo[i] = uint16_t(InvierteBits(siguiente[len]++, len));
    }
}

// Depths from the root, limited to the tree's maximum: overflowing leaves are moved up and the
// counts are rebalanced so that the code stays complete.
void CCodificadorHuffman::GeneraLongitudes(CArbol& a) {
    memset(m_cuentaBits, 0, sizeof(m_cuentaBits));
    int desbordados = 0;
    a.longitud[m_heap[m_maxHeap]] = 0; // the root
    int h;
    // Parents were stacked after their children, so this upward walk meets each parent first and
    // its length is ready.
    for (h = m_maxHeap + 1; h < kNodosMax; h++) {
        int n = m_heap[h];
        int bits = a.longitud[a.padre[n]] + 1;
        if (bits > a.maxLongitud) {
            bits = a.maxLongitud;
            desbordados++;
        }
        a.longitud[n] = uint16_t(bits);
        // Inner nodes need a length for their children, but just the leaves count as codes.
        if (n > a.maxCodigo) continue; // not a leaf
        m_cuentaBits[bits]++;
    }
    if (desbordados == 0) return;

    do {
        // Takes the deepest leaf above the limit, moves it one level down and hangs an overflowing
        // leaf beside it. With none at 14, a leaf at 13 becomes two at 14 and one at 15
        // disappears, so the number of codes stays the same.
        int bits = a.maxLongitud - 1;
        while (m_cuentaBits[bits] == 0)
            bits--;
        m_cuentaBits[bits]--;
        m_cuentaBits[bits + 1] += 2;
        m_cuentaBits[a.maxLongitud]--;
        desbordados -= 2;
    } while (desbordados > 0);

    // Hand the lengths out again from the longest, in order of increasing frequency.
    h = kNodosMax;
    for (int bits = a.maxLongitud; bits != 0; bits--) {
        int n = m_cuentaBits[bits];
        while (n != 0) {
            int m = m_heap[--h];
            // Inner nodes are passed over without using up a length.
            if (m > a.maxCodigo) continue;
            a.longitud[m] = uint16_t(bits);
            n--;
        }
    }
}

// Runs of code lengths, counted into the code-length tree (first pass) or sent (second pass).
template <class F> static void RecorreLongitudes(const uint16_t* longitud, int maxCodigo, F&& emite) {
    // Both passes share this walk, so the symbols counted are exactly those sent. Eight equal
    // nonzero lengths after a different one come out as the length, a repeat of 6 and the length
    // again.
    int previa = -1;
    int siguiente = longitud[0];
    int cuenta = 0;
    // The limits are what one step can express: 138 zeros, or a length sent plainly plus 6
    // repeats.
    int maxCuenta = siguiente == 0 ? 138 : 7;
    int minCuenta = siguiente == 0 ? 3 : 4;
    for (int n = 0; n <= maxCodigo; n++) {
        int actual = siguiente;
        // The -1 past the end matches no length and so forces out the last run.
        siguiente = n + 1 <= maxCodigo ? longitud[n + 1] : -1;
        if (++cuenta < maxCuenta && actual == siguiente) continue;
        if (cuenta < minCuenta) {
            for (; cuenta > 0; cuenta--)
                emite(actual, 0);
        } else if (actual != 0) {
            // The repeat symbol copies the previous length, so a new value has to be sent once
            // before it.
            if (actual != previa) {
                emite(actual, 0);
                cuenta--;
            }
            emite(kRep3a6, cuenta - 3);
        } else if (cuenta <= 10) {
            emite(kCeros3a10, cuenta - 3);
        } else {
            emite(kCeros11a138, cuenta - 11);
        }
        cuenta = 0;
        previa = actual;
        if (siguiente == 0) {
            maxCuenta = 138;
            minCuenta = 3;
        } else if (actual == siguiente) {
            maxCuenta = 6;
            minCuenta = 3;
        } else {
            maxCuenta = 7;
            minCuenta = 4;
        }
    }
}

void CCodificadorHuffman::CuentaLongitudes(const CArbol& a) {
    RecorreLongitudes(a.longitud, a.maxCodigo, [&](int simbolo, int) { m_long.frecuencia[simbolo]++; });
}

void CCodificadorHuffman::EnviaLongitudes(const CArbol& a, CSalidaBits& salida) {
    static constexpr uint8_t kExtra[3] = {2, 3, 7};
    RecorreLongitudes(a.longitud, a.maxCodigo, [&](int simbolo, int extra) {
        salida.PutBits(m_long.codigo[simbolo], m_long.longitud[simbolo]);
        // The run symbols carry their count in 2, 3 or 7 further bits.
        if (simbolo >= kRep3a6) salida.PutBits(uint32_t(extra), kExtra[simbolo - kRep3a6]);
    });
}

namespace {

// The fixed codes: lengths, and the codes bit-reversed as they are sent.
struct CodigosFijos {
    // The two entries beyond the usable symbols are never sent, but they take part in the
    // numbering: with them the 9-bit codes start at (48 + 152) * 2 = 400, without them at 396.
    uint16_t longLit[kCodigosLit + 2] = {};
    uint16_t codLit[kCodigosLit + 2] = {};
    uint16_t longDist[kCodigosDist] = {};
    uint16_t codDist[kCodigosDist] = {};
    constexpr CodigosFijos() {
        for (int s = 0; s < kCodigosLit + 2; s++)
            longLit[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        uint32_t siguiente[10] = {};
        uint32_t cuenta[10] = {};
        for (uint16_t l : longLit)
            cuenta[l]++;
        for (int l = 1, codigo = 0; l < 10; l++) {
            codigo = (codigo + int(cuenta[l - 1])) << 1;
            siguiente[l] = uint32_t(codigo);
        }
        for (int s = 0; s < kCodigosLit + 2; s++) {
            uint32_t c = siguiente[longLit[s]]++, r = 0;
            for (int i = 0; i < longLit[s]; i++, c >>= 1)
                r = (r << 1) | (c & 1);
            codLit[s] = uint16_t(r);
        }
        for (int c = 0; c < kCodigosDist; c++) {
            // Fixed distance codes are the code number itself in 5 bits, mirrored.
            longDist[c] = 5;
            uint32_t r = 0, v = uint32_t(c);
            for (int i = 0; i < 5; i++, v >>= 1)
                r = (r << 1) | (v & 1);
            codDist[c] = uint16_t(r);
        }
    }
};
constexpr CodigosFijos kFijos;

// A stored block holds at most this many bytes.
constexpr uint32_t kMaxAlmacenado = 65535;

} // namespace

// Adds code bits and extra bits for all counted symbols, end of block included; the block header
// is left to the caller.
uint64_t CCodificadorHuffman::BitsSimbolos(const uint16_t* longLit, const uint16_t* longDist) const {
    uint64_t bits = 0;
    for (int s = 0; s < kCodigosLit; s++)
        bits += uint64_t(m_lit.frecuencia[s]) * longLit[s];
    for (int c = 0; c < kCodigosLongitud; c++)
        bits += uint64_t(m_lit.frecuencia[kLiterales + 1 + c]) * kExtraLongitud[c];
    for (int c = 0; c < kCodigosDist; c++)
        bits += uint64_t(m_dist.frecuencia[c]) * (longDist[c] + kExtraDistancia[c]);
    return bits;
}

void CCodificadorHuffman::EmiteSimbolos(const uint16_t* codLit, const uint16_t* longLit,
                                        const uint16_t* codDist, const uint16_t* longDist,
                                        CSalidaBits& salida) const {
    // Advances on matches alone, since literals have no entry in m_distancias.
    int d = 0;
    for (int i = 0; i < m_nSimbolos; i++) {
        uint32_t lc = m_lc[i];
        if (!(m_esMatch[i >> 3] & (1u << (i & 7)))) {
            salida.PutBits(codLit[lc], longLit[lc]);
            continue;
        }
        int c = kCodigoLongitud[lc];
        salida.PutBits(codLit[c + kLiterales + 1], longLit[c + kLiterales + 1]);
        if (kExtraLongitud[c]) salida.PutBits(lc + kMinMatch - kBaseLongitud[c], kExtraLongitud[c]);
        uint32_t dist = m_distancias[d++];
        c = CodigoDistancia(dist);
        salida.PutBits(codDist[c], longDist[c]);
        // Distance 300 is stored as 299; its code starts at 257, so the extra bits carry 43.
        if (kExtraDistancia[c]) salida.PutBits(dist + 1 - kBaseDistancia[c], kExtraDistancia[c]);
    }
    salida.PutBits(codLit[kFinBloque], longLit[kFinBloque]);
}

void CCodificadorHuffman::EmiteBloque(bool bFinal, CSalidaBits& salida, const uint8_t* datos,
                                      uint32_t largo) {
    // The literal and distance lengths are the data that the third tree encodes, so those two
    // trees come first.
    ConstruyeArbol(m_lit);
    ConstruyeArbol(m_dist);
    CuentaLongitudes(m_lit);
    CuentaLongitudes(m_dist);
    ConstruyeArbol(m_long);
    // Trailing zero lengths of the code-length code are dropped, keeping at least four.
    int nLong = kCodigosLongCodigo;
    while (nLong > 4 && m_long.longitud[kOrdenLongCodigo[nLong - 1]] == 0)
        nLong--;

    // The header costs 3 bits for the block type and final flag, 14 for the three counts and 3 for
    // each length kept.
    uint64_t bitsDinamico = 3 + 14 + 3 * uint64_t(nLong) + BitsSimbolos(m_lit.longitud, m_dist.longitud);
    for (int s = 0; s < kCodigosLongCodigo; s++)
        bitsDinamico += uint64_t(m_long.frecuencia[s]) * m_long.longitud[s];
    bitsDinamico += uint64_t(m_long.frecuencia[kRep3a6]) * 2 + uint64_t(m_long.frecuencia[kCeros3a10]) * 3 +
                    uint64_t(m_long.frecuencia[kCeros11a138]) * 7;
    uint64_t bitsFijo = 3 + BitsSimbolos(kFijos.longLit, kFijos.longDist);
    // Each stored piece pays its header, the padding to a byte at worst, and the two length words.
    uint64_t piezas = largo ? (uint64_t(largo) + kMaxAlmacenado - 1) / kMaxAlmacenado : 1;
    uint64_t bitsAlmacenado = piezas * (3 + 7 + 32) + uint64_t(largo) * 8;

    // Ties favour the simpler form. Without the raw bytes the stored form is not available, and
    // datos must be the same input that the symbols describe.
    if (datos && bitsAlmacenado <= bitsFijo && bitsAlmacenado <= bitsDinamico) {
        do {
            uint32_t n = largo < kMaxAlmacenado ? largo : kMaxAlmacenado;
            largo -= n;
            // Just the last piece carries the final flag; 70000 bytes make two pieces, of 65535
            // and 4465. An empty block still writes one piece.
            salida.PutBits(bFinal && largo == 0 ? 1u : 0u, 3);
            salida.AlineaByte();
            salida.PutBits(n, 16);
            salida.PutBits(~n & 0xFFFF, 16);
            for (uint32_t i = 0; i < n; i++)
                salida.PutBits(datos[i], 8);
            datos += n;
        } while (largo > 0);
    } else if (bitsFijo <= bitsDinamico) {
        // The lowest bit is the final flag and the two above it are the type, giving 2 or 3 here.
        salida.PutBits((1u << 1) | (bFinal ? 1u : 0u), 3);
        EmiteSimbolos(kFijos.codLit, kFijos.longLit, kFijos.codDist, kFijos.longDist, salida);
    } else {
        salida.PutBits((2u << 1) | (bFinal ? 1u : 0u), 3);
        // Not negative, because the end-of-block symbol always has a code and keeps maxCodigo at
        // 256 or more.
        salida.PutBits(uint32_t(m_lit.maxCodigo + 1 - 257), 5);
        salida.PutBits(uint32_t(m_dist.maxCodigo + 1 - 1), 5);
        salida.PutBits(uint32_t(nLong - 4), 4);
        for (int i = 0; i < nLong; i++)
            salida.PutBits(m_long.longitud[kOrdenLongCodigo[i]], 3);
        EnviaLongitudes(m_lit, salida);
        EnviaLongitudes(m_dist, salida);
        EmiteSimbolos(m_lit.codigo, m_lit.longitud, m_dist.codigo, m_dist.longitud, salida);
    }
    // Ready for the next block, but the last bits may still be pending in salida.
    Reset();
}
