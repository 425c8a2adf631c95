// DEFLATE compressor of the compressed saves: 32 KB pieces through a 64 KB window, hash chains
// with lazy match evaluation at one fixed setting; each block stored, fixed or dynamic, whichever is
// smallest.
#include "utils/Compresion/CCompresorDeflate.h"

#include "Plataforma/Traza.h"
#include "utils/Compresion/CrcDeflate.h"
#include "utils/LittleEndian.h"
#include "utils/Memoria/Memoria.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace compresion;

namespace {

constexpr unsigned kMascaraVentana = kVentana - 1;
constexpr unsigned kTamPieza = 32768;
// Bytes the matcher must see ahead of a position, except at the end of the stream.
constexpr unsigned kMinLookahead = kMaxMatch + kMinMatch + 1;
constexpr unsigned kMaxDistancia = kVentana - kMinLookahead;
constexpr unsigned kBitsHash = 15;
constexpr unsigned kMascaraHash = (1u << kBitsHash) - 1;
constexpr unsigned kDesplazaHash = 5;
constexpr unsigned kNulo = 0; // end of a hash chain

// The one setting the saves use.
constexpr int kBuenaLongitud = 8; // a previous match this long searches only a quarter of the chain
constexpr int kLimitePerezoso = 16;
constexpr int kLongitudSuficiente = 128;
constexpr unsigned kMaxCadena = 128;
constexpr unsigned kDemasiadoLejos = 4096; // a 3-byte match farther than this costs more than literals

} // namespace

struct CCompresorDeflate::CEstado {
    uint8_t pieza[kTamPieza];
    uint32_t nPieza;
    // Two 32 KB halves and room past the end, so that hashing the last strings reads no further.
    uint8_t ventana[2 * kVentana + kMaxMatch + 8];
    uint16_t cabeza[1u << kBitsHash];
    uint16_t anterior[kVentana];
    unsigned finVentana;
    unsigned posicion;
    long inicioBloque;
    unsigned lookahead;
    int longMatch;
    unsigned inicioMatch;
    int longPrevia;
    unsigned matchPrevio;
    bool matchPendiente;
    unsigned hash;
    bool bPrimeraPieza;
    CSalidaBits salida;
    CCodificadorHuffman huffman;
};

CCompresorDeflate::~CCompresorDeflate() {
    if (m_bAbierto) Close();
    Libera();
}

void CCompresorDeflate::Libera() {
    if (m_pEstado) {
        m_pEstado->~CEstado();
        FreeMemoria(m_pEstado);
    }
    m_pEstado = nullptr;
}

int32_t CCompresorDeflate::Open(CFichero* fichero) {
    if (m_bAbierto) Close();
    m_bAbierto = false;
    m_bError = false;
    m_pFichero = fichero;
    m_crc = 0;
    if (!fichero) {
        plat::Traza("CCompresorDeflate::Open: no file");
        return 1;
    }
    if (!m_pEstado) {
        if (void* p = AllocMemoria(sizeof(CEstado))) m_pEstado = new (p) CEstado;
    }
    if (!m_pEstado) {
        plat::Traza("CCompresorDeflate::Open: no memory for the compressor");
        return 1;
    }
    CEstado& e = *m_pEstado;
    e.nPieza = 0;
    memset(e.ventana, 0, sizeof(e.ventana));
    memset(e.cabeza, 0, sizeof(e.cabeza));
    memset(e.anterior, 0, sizeof(e.anterior));
    e.finVentana = 0;
    e.posicion = 0;
    e.inicioBloque = 0;
    e.lookahead = 0;
    e.longMatch = e.longPrevia = kMinMatch - 1;
    e.inicioMatch = e.matchPrevio = 0;
    e.matchPendiente = false;
    e.hash = 0;
    e.bPrimeraPieza = true;
    e.salida.Reset(fichero);
    e.huffman.Reset();

    // The CRC's place, filled in at Close.
    const uint8_t ceros[4] = {0, 0, 0, 0};
    if (fichero->Write(ceros, 4) != 4) {
        plat::Traza("CCompresorDeflate::Open: cannot write to the file");
        Libera();
        return 1;
    }
    m_bAbierto = true;
    return 0;
}

int32_t CCompresorDeflate::Write(const void* datos, int32_t n) {
    if (!m_bAbierto || m_bError || n < 0 || (n > 0 && !datos)) return -1;
    const uint8_t* p = static_cast<const uint8_t*>(datos);
    m_crc = ActualizaCrcDeflate(m_crc, p, size_t(n));
    CEstado& e = *m_pEstado;
    uint32_t quedan = uint32_t(n);
    while (quedan > 0) {
        if (e.nPieza == 0 && quedan >= kTamPieza) {
            // Whole pieces of a large write go to the encoder from the caller's memory.
            ProcesaPieza(p, kTamPieza);
            p += kTamPieza;
            quedan -= kTamPieza;
            continue;
        }
        uint32_t k = std::min(quedan, kTamPieza - e.nPieza);
        memcpy(e.pieza + e.nPieza, p, k);
        e.nPieza += k;
        p += k;
        quedan -= k;
        if (e.nPieza == kTamPieza) {
            ProcesaPieza(e.pieza, kTamPieza);
            e.nPieza = 0;
        }
    }
    if (e.salida.IsError()) {
        plat::Traza("CCompresorDeflate::Write: cannot write to the file");
        m_bError = true;
        return -1;
    }
    return n;
}

int32_t CCompresorDeflate::Close() {
    if (!m_bAbierto) return 1;
    m_bAbierto = false;
    CEstado& e = *m_pEstado;
    if (e.nPieza > 0) ProcesaPieza(e.pieza, int32_t(e.nPieza));
    e.nPieza = 0;
    Comprime(true);
    EmiteBloque(true);
    e.salida.AlineaByte();
    bool bOk = e.salida.Vacia() && !m_bError;

    uint8_t crc[4];
    le::Store32(crc, m_crc);
    if (bOk) bOk = m_pFichero->Seek(0, SEEK_DESDE_INICIO) == 0 && m_pFichero->Write(crc, 4) == 4;
    if (!bOk) plat::Traza("CCompresorDeflate::Close: the compressed file could not be written");
    Libera();
    return bOk ? 0 : 1;
}

void CCompresorDeflate::Desliza() {
    CEstado& e = *m_pEstado;
    memcpy(e.ventana, e.ventana + kVentana, kVentana);
    e.inicioMatch -= kVentana;
    e.posicion -= kVentana;
    e.inicioBloque -= kVentana;
    e.finVentana -= kVentana;
    for (uint16_t& v : e.cabeza)
        v = uint16_t(v >= kVentana ? v - kVentana : kNulo);
    for (uint16_t& v : e.anterior)
        v = uint16_t(v >= kVentana ? v - kVentana : kNulo);
}

void CCompresorDeflate::ProcesaPieza(const uint8_t* datos, int32_t n) {
    CEstado& e = *m_pEstado;
    // The matcher leaves fewer than kMinLookahead bytes unread, so the window is only full when
    // the position has passed into its upper half.
    if (e.finVentana + unsigned(n) > 2 * kVentana) Desliza();
    memcpy(e.ventana + e.finVentana, datos, size_t(n));
    e.finVentana += unsigned(n);
    e.lookahead += unsigned(n);
    if (e.bPrimeraPieza) {
        e.bPrimeraPieza = false;
        e.hash = ((e.ventana[0] << kDesplazaHash) ^ e.ventana[1]) & kMascaraHash;
    }
    Comprime(false);
}

int CCompresorDeflate::LongestMatch(unsigned candidato) {
    CEstado& e = *m_pEstado;
    unsigned cadena = kMaxCadena;
    if (e.longPrevia >= kBuenaLongitud) cadena >>= 2;
    const int maxLong = int(std::min<unsigned>(kMaxMatch, e.lookahead));
    const int suficiente = std::min(kLongitudSuficiente, maxLong);
    int mejor = e.longPrevia;
    if (mejor >= maxLong) return mejor;
    const uint8_t* actual = e.ventana + e.posicion;
    const unsigned limite = e.posicion > kMaxDistancia ? e.posicion - kMaxDistancia : kNulo;
    do {
        const uint8_t* match = e.ventana + candidato;
        if (match[mejor] != actual[mejor] || match[mejor - 1] != actual[mejor - 1] || match[0] != actual[0] ||
            match[1] != actual[1])
            continue;
        // Eight bytes at a time: the lowest differing byte ends the match.
        int len = 2;
        for (; len + 8 <= maxLong; len += 8) {
            uint64_t diferencia = le::Load64(match + len) ^ le::Load64(actual + len);
            if (diferencia) break;
        }
        while (len < maxLong && match[len] == actual[len])
            len++;
        if (len > mejor) {
            e.inicioMatch = candidato;
            mejor = len;
            if (len >= suficiente) break;
        }
    } while ((candidato = e.anterior[candidato & kMascaraVentana]) > limite && --cadena != 0);
    return mejor;
}

void CCompresorDeflate::EmiteBloque(bool bFinal) {
    CEstado& e = *m_pEstado;
    // The block's input is still in the window unless a slide has passed its start.
    const uint8_t* datos = e.inicioBloque >= 0 ? e.ventana + e.inicioBloque : nullptr;
    e.huffman.EmiteBloque(bFinal, e.salida, datos, uint32_t(long(e.posicion) - e.inicioBloque));
    e.inicioBloque = long(e.posicion);
}

void CCompresorDeflate::EmiteSiLleno(bool bLleno) {
    if (bLleno) EmiteBloque(false);
}

void CCompresorDeflate::Comprime(bool bCerrando) {
    CEstado& e = *m_pEstado;
    auto inserta = [&e](unsigned s) {
        e.hash = ((e.hash << kDesplazaHash) ^ e.ventana[s + kMinMatch - 1]) & kMascaraHash;
        unsigned cabeza = e.cabeza[e.hash];
        e.anterior[s & kMascaraVentana] = uint16_t(cabeza);
        e.cabeza[e.hash] = uint16_t(s);
        return cabeza;
    };
    auto consumidos = [&e] { return int32_t(long(e.posicion) - e.inicioBloque); };

    while (e.lookahead >= kMinLookahead || (bCerrando && e.lookahead > 0)) {
        unsigned cabeza = inserta(e.posicion);
        e.longPrevia = e.longMatch;
        e.matchPrevio = e.inicioMatch;
        e.longMatch = kMinMatch - 1;
        if (cabeza != kNulo && e.longPrevia < kLimitePerezoso && e.posicion - cabeza <= kMaxDistancia) {
            e.longMatch = LongestMatch(cabeza);
            if (e.longMatch == kMinMatch && e.posicion - e.inicioMatch > kDemasiadoLejos) e.longMatch--;
        }
        if (e.longPrevia >= kMinMatch && e.longMatch <= e.longPrevia) {
            // The previous position's match is at least as good: emit it.
            bool bLleno = e.huffman.Tally(e.posicion - 1 - e.matchPrevio, unsigned(e.longPrevia - kMinMatch),
                                          consumidos());
            e.lookahead -= unsigned(e.longPrevia - 1);
            for (int k = e.longPrevia - 2; k > 0; k--)
                inserta(++e.posicion);
            e.matchPendiente = false;
            e.longMatch = kMinMatch - 1;
            e.posicion++;
            EmiteSiLleno(bLleno);
        } else if (e.matchPendiente) {
            EmiteSiLleno(e.huffman.Tally(0, e.ventana[e.posicion - 1], consumidos()));
            e.posicion++;
            e.lookahead--;
        } else {
            e.matchPendiente = true;
            e.posicion++;
            e.lookahead--;
        }
    }
    if (bCerrando && e.matchPendiente) {
        e.huffman.Tally(0, e.ventana[e.posicion - 1], consumidos());
        e.matchPendiente = false;
    }
}
