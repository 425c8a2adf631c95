// The block writer of the compressor: symbol buffer, dynamic Huffman trees and the bit output.
#pragma once

#include "utils/Compresion/TablasDeflate.h"
#include "utils/Ficheros/CFichero.h"

#include <cstdint>

// Packs bits least significant first and writes them to the file in 16 KB pieces.
class CSalidaBits {
public:
    void Reset(CFichero* fichero);
    void PutBits(uint32_t valor, int nBits) {
        m_bits |= uint64_t(valor) << m_nBits;
        m_nBits += nBits;
        if (m_nBits >= 32) VaciaPalabra();
    }
    // Pads the last byte with zero bits.
    void AlineaByte();
    // Writes what the buffer holds to the file; false once any write has failed.
    bool Vacia();
    bool IsError() const { return m_bError; }

private:
    void VaciaPalabra();

    static constexpr int kTamSalida = 16384;
    CFichero* m_pFichero = nullptr;
    uint64_t m_bits = 0;
    int m_nBits = 0;
    int m_nSalida = 0;
    bool m_bError = false;
    uint8_t m_salida[kTamSalida + 8];
};

class CCodificadorHuffman {
public:
    // Empty frequencies, with the end-of-block code counted once.
    void Reset();
    // Buffers a literal (distancia 0) or a match (longitud - 3, distancia 1..32768). True when the
    // block must end now; consumidos is the input the block has taken so far.
    bool Tally(uint32_t distancia, uint32_t lc, int32_t consumidos);
    // Writes the buffered symbols as one block, whichever of stored, fixed and dynamic codes comes out
    // smallest, and starts an empty one. datos is the block's input (largo bytes), or null when it is no
    // longer at hand, which rules the stored form out.
    void EmiteBloque(bool bFinal, CSalidaBits& salida, const uint8_t* datos = nullptr, uint32_t largo = 0);

private:
    struct CArbol;
    void ConstruyeArbol(CArbol& a);
    void GeneraLongitudes(CArbol& a);
    void CuentaLongitudes(const CArbol& a);
    void EnviaLongitudes(const CArbol& a, CSalidaBits& salida);
    // Bits of the buffered symbols, extra bits included, under the given code lengths.
    uint64_t BitsSimbolos(const uint16_t* longLit, const uint16_t* longDist) const;
    void EmiteSimbolos(const uint16_t* codLit, const uint16_t* longLit, const uint16_t* codDist,
                       const uint16_t* longDist, CSalidaBits& salida) const;

    static constexpr int kTamSimbolos = 32768;
    static constexpr int kNodosMax = 2 * compresion::kCodigosLit + 1;

    struct CArbol {
        uint32_t frecuencia[kNodosMax];
        uint16_t padre[kNodosMax];
        uint16_t longitud[kNodosMax + 1]; // one guard slot past the last code
        uint16_t codigo[kNodosMax];
        int nElementos;
        int maxLongitud;
        int maxCodigo;
    };
    CArbol m_lit;
    CArbol m_dist;
    CArbol m_long;

    // Symbol buffer of the current block.
    uint8_t m_lc[kTamSimbolos];
    uint16_t m_distancias[kTamSimbolos];
    uint8_t m_esMatch[kTamSimbolos / 8];
    int32_t m_nSimbolos = 0;
    int32_t m_nDistancias = 0;

    // Heap of the tree construction.
    int m_heap[kNodosMax];
    int m_nHeap = 0;
    int m_maxHeap = 0;
    uint8_t m_profundidad[kNodosMax];
    uint16_t m_cuentaBits[compresion::kMaxBits + 1];
};
