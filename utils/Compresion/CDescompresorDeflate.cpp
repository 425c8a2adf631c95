// DEFLATE decompressor of the compressed saves: stored, fixed and dynamic blocks decoded through
// two-level lookup tables, 32 KB at a time, straight into the caller's memory when a read takes whole
// pieces and otherwise into one of two buffers of our own; matches reach back into the piece before.
#include "utils/Compresion/CDescompresorDeflate.h"

#include "Plataforma/Traza.h"
#include "utils/Compresion/CrcDeflate.h"
#include "utils/Compresion/TablasDeflate.h"
#include "utils/LittleEndian.h"
#include "utils/Memoria/Memoria.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

using namespace compresion;
using CEntrada = CDescompresorDeflate::CEntrada;

namespace {

constexpr uint32_t kTamPieza = kVentana;
constexpr uint32_t kTamEntrada = 32768;
constexpr uint8_t kOpLiteral = 16;
constexpr uint8_t kOpFinBloque = 15;
constexpr uint8_t kOpInvalido = 99;
constexpr int kRaizLit = 11;
constexpr int kRaizDist = 6;
constexpr int kRaizLongCodigo = 7;
// Room for the first level and every sub-table a complete code can need (at most one sub-table of
// 2^(15 - root) entries per symbol). The literal root is wide enough that nearly every literal and
// length of real data is found at the first level.
constexpr int kCapLit = 8192;
constexpr int kCapDist = 2048;
constexpr int kCapLongCodigo = 1 << kRaizLongCodigo;
// The fast loop runs while this much input is buffered (one 8-byte refill per symbol) and the
// piece has room for the longest match and the bytes its copy may write past its end.
constexpr uint32_t kMargenEntradaRapido = 16;
constexpr uint32_t kExcesoCopia = 16;
constexpr uint32_t kMargenSalidaRapido = kMaxMatch + kExcesoCopia;
// After a stored block read straight from the file the input is refilled by this little, so that a
// following stored block is read straight as well rather than through the input buffer.
constexpr uint32_t kRellenoCorto = 64;

// Copies n bytes forwards, so that a source just behind the destination repeats itself as DEFLATE
// matches do; eight bytes at a time where the two are that far apart or the source is ahead.
inline void CopiaAdelante(uint8_t* destino, const uint8_t* origen, uint32_t n) {
    uint32_t i = 0;
    if (origen > destino || destino - origen >= 8) {
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            memcpy(&w, origen + i, 8);
            memcpy(destino + i, &w, 8);
        }
    } else if (destino - origen == 1) {
        memset(destino, *origen, n);
        return;
    }
    for (; i < n; i++)
        destino[i] = origen[i];
}

// A match within the piece being written, sixteen bytes a store: a distance under sixteen repeats its
// period from a pattern register. Writes up to kExcesoCopia bytes past the end, which the caller has
// room for and which later output overwrites.
inline void CopiaCoincidencia(uint8_t* destino, uint32_t distancia, uint32_t n) {
    const uint8_t* origen = destino - distancia;
    uint8_t* const fin = destino + n;
    if (distancia >= 16) {
        do {
            memcpy(destino, origen, 16);
            destino += 16;
            origen += 16;
        } while (destino < fin);
    } else if (distancia >= 8) {
        do {
            memcpy(destino, origen, 8);
            destino += 8;
            origen += 8;
        } while (destino < fin);
    } else if (distancia == 1) {
        memset(destino, *origen, n);
    } else {
        uint8_t patron[16];
        for (uint32_t i = 0; i < 16; i++)
            patron[i] = origen[i % distancia];
        const uint32_t paso = 16 - 16 % distancia; // whole periods, so every store starts in phase
        do {
            memcpy(destino, patron, 16);
            destino += paso;
        } while (destino < fin);
    }
}

// Each byte with its bits in reverse order.
constexpr auto kInvertidos = [] {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; i++)
        for (int k = 0; k < 8; k++)
            t[size_t(i)] |= uint8_t(((i >> k) & 1) << (7 - k));
    return t;
}();

enum class TipoTabla { Literales, Distancias, LongCodigo };

CEntrada EntradaDe(TipoTabla tipo, int simbolo, int bits) {
    CEntrada e{kOpInvalido, uint8_t(bits), 0};
    switch (tipo) {
    case TipoTabla::LongCodigo:
        e.op = kOpLiteral;
        e.val = uint16_t(simbolo);
        break;
    case TipoTabla::Literales:
        if (simbolo < kLiterales) {
            e.op = kOpLiteral;
            e.val = uint16_t(simbolo);
        } else if (simbolo == kFinBloque) {
            e.op = kOpFinBloque;
        } else if (simbolo < kCodigosLit) {
            e.op = kExtraLongitud[simbolo - kLiterales - 1];
            e.val = kBaseLongitud[simbolo - kLiterales - 1];
        }
        break;
    case TipoTabla::Distancias:
        if (simbolo < kCodigosDist) {
            e.op = kExtraDistancia[simbolo];
            e.val = kBaseDistancia[simbolo];
        }
        break;
    }
    return e;
}

// Builds the lookup table of a canonical code given by its lengths. 0 done (also for no codes, and
// for a lone one-bit literal or distance code), 1 incomplete code, 2 over-subscribed code, 3 no room.
int ConstruyeTabla(const uint8_t* longitudes, int n, TipoTabla tipo, int raiz, CEntrada* tabla,
                   int capacidad) {
    uint16_t cuenta[kMaxBits + 1] = {};
    for (int s = 0; s < n; s++)
        cuenta[longitudes[s]]++;
    cuenta[0] = 0;
    int maxLong = kMaxBits;
    while (maxLong > 0 && cuenta[maxLong] == 0)
        maxLong--;

    const int tamRaiz = 1 << raiz;
    for (int i = 0; i < tamRaiz; i++)
        tabla[i] = CEntrada{kOpInvalido, 1, 0};
    if (maxLong == 0) return 0;

    int libres = 1;
    for (int l = 1; l <= kMaxBits; l++) {
        libres = (libres << 1) - cuenta[l];
        if (libres < 0) return 2;
    }
    // Only a literal/length or distance code may leave room, and then only as one single-bit code.
    if (libres > 0 && (maxLong != 1 || tipo == TipoTabla::LongCodigo)) return 1;

    uint16_t siguiente[kMaxBits + 1];
    uint32_t codigo = 0;
    for (int l = 1; l <= kMaxBits; l++) {
        codigo = (codigo + cuenta[l - 1]) << 1;
        siguiente[l] = uint16_t(codigo);
    }
    // Codes reversed, since the stream sends them most significant bit first, and the root entries
    // that lead to a sub-table, in the order first met.
    uint16_t invertido[288];
    uint8_t maxSub[1 << kRaizLit] = {};
    uint16_t conSub[288];
    int nConSub = 0;
    for (int s = 0; s < n; s++) {
        int l = longitudes[s];
        if (l == 0) continue;
        const uint32_t c = siguiente[l]++;
        const uint32_t r = uint32_t(kInvertidos[c & 0xFF] << 8 | kInvertidos[c >> 8]) >> (16 - l);
        invertido[s] = uint16_t(r);
        if (l > raiz) {
            uint8_t& m = maxSub[r & (tamRaiz - 1)];
            if (!m) conSub[nConSub++] = uint16_t(r & (tamRaiz - 1));
            m = uint8_t(std::max<int>(m, l));
        }
    }
    uint16_t inicioSub[1 << kRaizLit];
    int ocupado = tamRaiz;
    for (int j = 0; j < nConSub; j++) {
        const int p = conSub[j];
        int bitsSub = maxSub[p] - raiz;
        if (ocupado + (1 << bitsSub) > capacidad) return 3;
        tabla[p] = CEntrada{uint8_t(kOpLiteral + bitsSub), uint8_t(raiz), uint16_t(ocupado)};
        inicioSub[p] = uint16_t(ocupado);
        for (int i = 0; i < (1 << bitsSub); i++)
            tabla[ocupado + i] = CEntrada{kOpInvalido, 1, 0};
        ocupado += 1 << bitsSub;
    }
    for (int s = 0; s < n; s++) {
        int l = longitudes[s];
        if (l == 0) continue;
        uint32_t r = invertido[s];
        if (l <= raiz) {
            CEntrada e = EntradaDe(tipo, s, l);
            for (uint32_t i = r; i < uint32_t(tamRaiz); i += 1u << l)
                tabla[i] = e;
        } else {
            uint32_t p = r & uint32_t(tamRaiz - 1);
            int bitsSub = maxSub[p] - raiz;
            CEntrada e = EntradaDe(tipo, s, l - raiz);
            for (uint32_t i = r >> raiz; i < (1u << bitsSub); i += 1u << (l - raiz))
                tabla[inicioSub[p] + i] = e;
        }
    }
    return 0;
}

// The fixed code's tables, built once for every stream: a fixed block, which short data is often sent
// in, then costs no table build.
struct CTablasFijas {
    CEntrada lit[1 << kRaizLit];
    CEntrada dist[1 << kRaizDist];
};

const CTablasFijas& TablasFijas() {
    static const CTablasFijas* const tablas = [] {
        static CTablasFijas t;
        uint8_t lon[288];
        memset(lon, 8, 144);
        memset(lon + 144, 9, 112);
        memset(lon + 256, 7, 24);
        memset(lon + 280, 8, 8);
        ConstruyeTabla(lon, 288, TipoTabla::Literales, kRaizLit, t.lit, 1 << kRaizLit);
        memset(lon, 5, 32);
        ConstruyeTabla(lon, 32, TipoTabla::Distancias, kRaizDist, t.dist, 1 << kRaizDist);
        return &t;
    }();
    return *tablas;
}

} // namespace

struct CDescompresorDeflate::CEstado {
    // Our two piece buffers: one holds the piece before while the other is written.
    uint8_t propios[2][kTamPieza];
    int siguientePropio;
    // Decoded bytes of our own not yet read.
    const uint8_t* pieza;
    uint32_t nPieza;
    uint32_t posPieza;
    // The piece being written (ours or the caller's), how far, how far stored data may take it, and
    // the 32 KB before it. Decoded symbols end a piece at 32 KB; stored data, which needs no reach back
    // and whose CRC is taken as it is copied, runs on to the end of the caller's memory, so that a
    // large read copies each stored block whole.
    uint8_t* actual;
    uint32_t posVentana;
    uint32_t limite;
    const uint8_t* anterior;
    uint64_t producidos; // bytes decoded so far, which bounds how far back a match may reach
    // The compressed input: our own buffer, or the file's memory where it lends the rest of the data
    // in place.
    uint8_t bufferEntrada[kTamEntrada];
    const uint8_t* entrada;
    uint32_t posEntrada;
    uint32_t nEntrada;
    int64_t enFichero; // compressed bytes not yet read from the file
    bool bRellenoCorto;
    uint64_t bits;
    int nBits;
    // The tables of the block being decoded: a dynamic block's own, or the fixed code's shared ones.
    const CEntrada* tablaLit;
    const CEntrada* tablaDist;
    CEntrada propiaLit[kCapLit];
    CEntrada propiaDist[kCapDist];
    // A match or literal that did not fit the window before it was handed out.
    uint32_t copiaQuedan;
    uint32_t copiaDistancia;
    int literalPendiente;
    int tipoBloque;
    uint32_t almacenadosQuedan;
    bool bNuevoBloque;
    bool bUltimoBloque;
    bool bFin;
    uint32_t crcEsperado;
    CCrcDeflate crc; // carried from piece to piece, reduced only at the end of the data
    uint32_t posCrc; // how much of the piece being written crc covers

    // Brings crc up to pos in the piece being written.
    void CrcHasta(uint32_t pos) {
        if (pos > posCrc) crc.Actualiza(actual + posCrc, pos - posCrc);
        posCrc = pos;
    }
    // k stored bytes into the piece, checked on their way in: one pass over them, not a copy and
    // then a second read for the CRC.
    void CopiaAlmacenados(const uint8_t* origen, uint32_t k) {
        CrcHasta(posVentana);
        crc.Copia(actual + posVentana, origen, k);
        posVentana += k;
        posCrc = posVentana;
        almacenadosQuedan -= k;
        producidos += k;
    }

    // Tops the bit buffer up from the input, reading the file as the input runs out.
    bool Rellena(CFichero* fichero) {
        if (nBits <= 56 && nEntrada - posEntrada >= 8) {
            // The whole bytes that fit, from one load; the loop below adds the last.
            const uint32_t k = uint32_t(63 - nBits) >> 3;
            bits |= (le::Load64(entrada + posEntrada) & ((uint64_t(1) << (8 * k)) - 1)) << nBits;
            posEntrada += k;
            nBits += int(8 * k);
        }
        while (nBits <= 56) {
            if (posEntrada == nEntrada) {
                if (enFichero <= 0) break;
                posEntrada = 0;
                if (const uint8_t* enSitio = fichero->ReadEnSitio(uint32_t(enFichero))) {
                    entrada = enSitio;
                    nEntrada = uint32_t(enFichero);
                    enFichero = 0;
                    continue;
                }
                entrada = bufferEntrada;
                uint32_t k =
                    uint32_t(std::min<int64_t>(bRellenoCorto ? kRellenoCorto : kTamEntrada, enFichero));
                bRellenoCorto = false;
                uint32_t r = fichero->Read(bufferEntrada, k);
                enFichero -= k;
                nEntrada = r <= k ? r : 0;
                if (r != k) return false;
                continue;
            }
            bits |= uint64_t(entrada[posEntrada++]) << nBits;
            nBits += 8;
        }
        return true;
    }
    void Consume(int n) {
        bits >>= n;
        nBits -= n;
    }
};

CDescompresorDeflate::~CDescompresorDeflate() {
    Libera();
}

void CDescompresorDeflate::Libera() {
    if (m_pEstado) {
        m_pEstado->~CEstado();
        FreeMemoria(m_pEstado);
    }
    m_pEstado = nullptr;
    m_bAbierto = false;
}

bool CDescompresorDeflate::Error(const char* motivo) {
    if (!m_bError) plat::Traza("CDescompresorDeflate: %s", motivo);
    m_bError = true;
    return false;
}

int32_t CDescompresorDeflate::Open(CFichero* fichero) {
    Libera();
    m_bError = false;
    m_pFichero = fichero;
    if (!fichero) {
        plat::Traza("CDescompresorDeflate::Open: no file");
        return 1;
    }
    int32_t tam = fichero->GetSize();
    uint8_t crc[4];
    if (tam < 4 || fichero->Read(crc, 4) != 4) {
        plat::Traza("CDescompresorDeflate::Open: the file is too short for a compressed save");
        return 1;
    }
    if (void* p = AllocMemoria(sizeof(CEstado))) m_pEstado = new (p) CEstado;
    if (!m_pEstado) {
        plat::Traza("CDescompresorDeflate::Open: no memory for the decompressor");
        return 1;
    }
    CEstado& e = *m_pEstado;
    e.siguientePropio = 0;
    e.pieza = e.propios[0];
    e.nPieza = e.posPieza = 0;
    e.actual = e.propios[0];
    e.anterior = e.propios[1];
    e.posVentana = 0;
    e.bRellenoCorto = false;
    e.producidos = 0;
    e.entrada = e.bufferEntrada;
    e.posEntrada = e.nEntrada = 0;
    e.enFichero = int64_t(tam) - 4;
    e.bits = 0;
    e.nBits = 0;
    e.copiaQuedan = e.copiaDistancia = 0;
    e.literalPendiente = -1;
    e.tipoBloque = 0;
    e.almacenadosQuedan = 0;
    e.bNuevoBloque = true;
    e.bUltimoBloque = false;
    e.bFin = false;
    e.crcEsperado = le::Load32(crc);
    e.crc = CCrcDeflate();
    e.posCrc = 0;
    m_bAbierto = true;
    return 0;
}

bool CDescompresorDeflate::LeeTablasDinamicas() {
    CEstado& e = *m_pEstado;
    if (!e.Rellena(m_pFichero) || e.nBits < 14) return Error("truncated data");
    int nLit = int(e.bits & 31) + 257;
    int nDist = int((e.bits >> 5) & 31) + 1;
    int nLong = int((e.bits >> 10) & 15) + 4;
    e.Consume(14);
    if (nLit > kCodigosLit || nDist > kCodigosDist) return Error("too many length or distance codes");

    uint8_t longitudes[kCodigosLongCodigo] = {};
    for (int i = 0; i < nLong; i++) {
        if (e.nBits < 3 && (!e.Rellena(m_pFichero) || e.nBits < 3)) return Error("truncated data");
        longitudes[kOrdenLongCodigo[i]] = uint8_t(e.bits & 7);
        e.Consume(3);
    }
    CEntrada tablaLong[kCapLongCodigo];
    if (ConstruyeTabla(longitudes, kCodigosLongCodigo, TipoTabla::LongCodigo, kRaizLongCodigo, tablaLong,
                       kCapLongCodigo) != 0)
        return Error("bad code-length code");

    uint8_t lon[kCodigosLit + kCodigosDist] = {};
    const int total = nLit + nDist;
    for (int i = 0; i < total;) {
        if (!e.Rellena(m_pFichero)) return Error("cannot read the file");
        CEntrada s = tablaLong[e.bits & (kCapLongCodigo - 1)];
        if (s.op == kOpInvalido) return Error("invalid code");
        if (s.bits > e.nBits) return Error("truncated data");
        e.Consume(s.bits);
        if (s.val < 16) {
            lon[i++] = uint8_t(s.val);
            continue;
        }
        static constexpr int kBitsRep[3] = {2, 3, 7};
        static constexpr int kMinRep[3] = {3, 3, 11};
        int extra = kBitsRep[s.val - 16];
        if (e.nBits < extra) return Error("truncated data");
        int rep = kMinRep[s.val - 16] + int(e.bits & ((1u << extra) - 1));
        e.Consume(extra);
        uint8_t valor = 0;
        if (s.val == 16) {
            if (i == 0) return Error("repeat with no previous length");
            valor = lon[i - 1];
        }
        if (i + rep > total) return Error("repeat past the code lengths");
        memset(lon + i, valor, size_t(rep));
        i += rep;
    }
    if (lon[kFinBloque] == 0) return Error("no end-of-block code");

    e.tablaLit = e.propiaLit;
    e.tablaDist = e.propiaDist;
    int r = ConstruyeTabla(lon, nLit, TipoTabla::Literales, kRaizLit, e.propiaLit, kCapLit);
    if (r == 1) return Error(" incomplete literal tree");
    if (r != 0) return Error("bad literal/length code");
    r = ConstruyeTabla(lon + nLit, nDist, TipoTabla::Distancias, kRaizDist, e.propiaDist, kCapDist);
    if (r == 1) return Error(" incomplete distance tree");
    if (r != 0) return Error("bad distance code");
    return true;
}

bool CDescompresorDeflate::IniciaBloque() {
    CEstado& e = *m_pEstado;
    if (!e.Rellena(m_pFichero) || e.nBits < 3) return Error("truncated data");
    e.bUltimoBloque = e.bits & 1;
    e.tipoBloque = int((e.bits >> 1) & 3);
    e.Consume(3);
    e.bNuevoBloque = false;
    switch (e.tipoBloque) {
    case 0: {
        e.Consume(e.nBits & 7);
        if (!e.Rellena(m_pFichero) || e.nBits < 32) return Error("truncated data");
        uint32_t len = uint32_t(e.bits & 0xFFFF);
        uint32_t nlen = uint32_t((e.bits >> 16) & 0xFFFF);
        e.Consume(32);
        if (len != (~nlen & 0xFFFF)) return Error("bad stored block length");
        e.almacenadosQuedan = len;
        // The whole bytes left in the bit buffer are the input's last ones; where they are still
        // there, they go back, so that the data is copied from the input in one run.
        const uint32_t enBits = uint32_t(e.nBits) / 8;
        if (e.posEntrada >= enBits) {
            e.posEntrada -= enBits;
            e.bits = 0;
            e.nBits = 0;
        }
        return true;
    }
    case 1: {
        const CTablasFijas& fijas = TablasFijas();
        e.tablaLit = fijas.lit;
        e.tablaDist = fijas.dist;
        return true;
    }
    case 2:
        return LeeTablasDinamicas();
    default:
        return Error("invalid block type");
    }
}

// Fills the window until it is full and more output is due, or the last block has ended.
bool CDescompresorDeflate::Decodifica() {
    CEstado& e = *m_pEstado;
    const int mascaraLit = (1 << kRaizLit) - 1;
    const int mascaraDist = (1 << kRaizDist) - 1;
    // Decodes one symbol; false on an invalid code or at the end of the input.
    auto simbolo = [&](const CEntrada* tabla, int mascara, int raiz, CEntrada& s) {
        if (e.nBits < 48 && !e.Rellena(m_pFichero)) return Error("cannot read the file");
        s = tabla[e.bits & uint32_t(mascara)];
        int usados = 0;
        if (s.op > kOpLiteral && s.op != kOpInvalido) {
            usados = raiz;
            s = tabla[s.val + ((e.bits >> raiz) & ((1u << (s.op - kOpLiteral)) - 1))];
        }
        if (s.op == kOpInvalido) return Error(e.nBits < kMaxBits ? "truncated data" : "invalid code");
        usados += s.bits;
        if (usados > e.nBits) return Error("truncated data");
        e.Consume(usados);
        return true;
    };

    for (;;) {
        if (e.copiaQuedan > 0) {
            if (e.posVentana >= kVentana) return true;
            uint32_t k = std::min<uint32_t>(e.copiaQuedan, kVentana - e.posVentana);
            for (uint32_t i = 0; i < k; i++, e.posVentana++) {
                uint32_t d = e.copiaDistancia;
                e.actual[e.posVentana] =
                    d <= e.posVentana ? e.actual[e.posVentana - d] : e.anterior[e.posVentana + kVentana - d];
            }
            e.copiaQuedan -= k;
            e.producidos += k;
            continue;
        }
        if (e.literalPendiente >= 0) {
            if (e.posVentana >= kVentana) return true;
            e.actual[e.posVentana++] = uint8_t(e.literalPendiente);
            e.producidos++;
            e.literalPendiente = -1;
            continue;
        }
        if (e.bFin) return true;
        if (e.bNuevoBloque) {
            if (!IniciaBloque()) return false;
            continue;
        }
        if (e.tipoBloque == 0) {
            if (e.almacenadosQuedan == 0) {
                e.bNuevoBloque = !e.bUltimoBloque;
                e.bFin = e.bUltimoBloque;
                continue;
            }
            if (e.posVentana >= e.limite) return true;
            // The bit buffer holds whole bytes here (a few, where they could not go back); take those,
            // then the input buffer, then the file straight into the piece: from its memory where it has the
            // bytes there, otherwise through Read (and the CRC over them once the piece is done).
            while (e.almacenadosQuedan > 0 && e.posVentana < e.limite) {
                if (e.nBits != 0) {
                    e.actual[e.posVentana++] = uint8_t(e.bits);
                    e.Consume(8);
                    e.almacenadosQuedan--;
                    e.producidos++;
                    continue;
                }
                if (e.posEntrada < e.nEntrada) {
                    uint32_t k =
                        std::min({e.almacenadosQuedan, e.limite - e.posVentana, e.nEntrada - e.posEntrada});
                    e.CopiaAlmacenados(e.entrada + e.posEntrada, k);
                    e.posEntrada += k;
                    continue;
                }
                if (e.enFichero <= 0) return Error("truncated data");
                uint32_t k = uint32_t(
                    std::min<int64_t>(std::min(e.almacenadosQuedan, e.limite - e.posVentana), e.enFichero));
                if (const uint8_t* enSitio = m_pFichero->ReadEnSitio(k)) {
                    e.enFichero -= k;
                    e.CopiaAlmacenados(enSitio, k);
                } else {
                    uint32_t r = m_pFichero->Read(e.actual + e.posVentana, k);
                    e.enFichero -= k;
                    if (r != k) return Error("cannot read the file");
                    e.posVentana += k;
                    e.almacenadosQuedan -= k;
                    e.producidos += k;
                }
                e.bRellenoCorto = true;
            }
            continue;
        }

        if (e.nEntrada - e.posEntrada >= kMargenEntradaRapido &&
            e.posVentana + kMargenSalidaRapido <= kVentana) {
            DecodificaRapido();
        }
        CEntrada s;
        if (!simbolo(e.tablaLit, mascaraLit, kRaizLit, s)) return false;
        if (s.op == kOpLiteral) {
            if (e.posVentana >= kVentana) {
                e.literalPendiente = s.val;
                return true;
            }
            e.actual[e.posVentana++] = uint8_t(s.val);
            e.producidos++;
            continue;
        }
        if (s.op == kOpFinBloque) {
            e.bNuevoBloque = !e.bUltimoBloque;
            e.bFin = e.bUltimoBloque;
            continue;
        }
        if (e.nBits < s.op) return Error("truncated data");
        uint32_t longitud = s.val + uint32_t(e.bits & ((1u << s.op) - 1));
        e.Consume(s.op);
        if (!simbolo(e.tablaDist, mascaraDist, kRaizDist, s)) return false;
        if (s.op == kOpLiteral || s.op == kOpFinBloque) return Error("invalid distance code");
        if (e.nBits < s.op && (!e.Rellena(m_pFichero) || e.nBits < s.op)) return Error("truncated data");
        uint32_t distancia = s.val + uint32_t(e.bits & ((1u << s.op) - 1));
        e.Consume(s.op);
        if (distancia > e.producidos) return Error("distance reaches before the start of the data");
        e.copiaQuedan = longitud;
        e.copiaDistancia = distancia;
    }
}

void CDescompresorDeflate::DecodificaRapido() {
    CEstado& e = *m_pEstado;
    // Everything the loop touches sits in locals, so that stores to the window cannot be taken to
    // change them.
    uint64_t bits = e.bits;
    int nBits = e.nBits;
    const uint8_t* entrada = e.entrada + e.posEntrada;
    const uint8_t* const finEntrada = e.entrada + e.nEntrada - kMargenEntradaRapido;
    uint8_t* const actual = e.actual;
    const uint8_t* const anterior = e.anterior;
    uint32_t pos = e.posVentana;
    uint64_t producidos = e.producidos;
    const CEntrada* const tablaLit = e.tablaLit;
    const CEntrada* const tablaDist = e.tablaDist;

    // The entry of the next code, through its sub-table when it has one; usados gets the root bits
    // that the sub-table's own count leaves out.
    auto busca = [&bits](const CEntrada* tabla, int raiz, int& usados) {
        CEntrada s = tabla[bits & ((1u << raiz) - 1)];
        usados = 0;
        if (s.op > kOpLiteral && s.op != kOpInvalido) {
            usados = raiz;
            s = tabla[s.val + ((bits >> raiz) & ((1u << (s.op - kOpLiteral)) - 1))];
        }
        return s;
    };
    while (entrada <= finEntrada && pos <= kVentana - kMargenSalidaRapido) {
        // Eight bytes at once; the bits past the count are those the next load puts there again.
        if (nBits < 56) {
            bits |= le::Load64(entrada) << nBits;
            entrada += (63 - nBits) >> 3;
            nBits |= 56;
        }
        // A length, its distance and their extra bits take at most 48 bits.
        const uint64_t bitsAntes = bits;
        const int nBitsAntes = nBits;
        int usados;
        CEntrada s = busca(tablaLit, kRaizLit, usados);
        if (s.op == kOpLiteral) {
            usados += s.bits;
            bits >>= usados;
            nBits -= usados;
            actual[pos++] = uint8_t(s.val);
            producidos++;
            continue;
        }
        if (s.op >= kOpFinBloque) break; // end of block or a bad code: the careful path says which
        usados += s.bits;
        bits >>= usados;
        nBits -= usados;
        uint32_t longitud = s.val + uint32_t(bits & ((1u << s.op) - 1));
        bits >>= s.op;
        nBits -= s.op;
        CEntrada d = busca(tablaDist, kRaizDist, usados);
        if (d.op >= kOpFinBloque) {
            bits = bitsAntes;
            nBits = nBitsAntes;
            break;
        }
        usados += d.bits;
        bits >>= usados;
        nBits -= usados;
        uint32_t distancia = d.val + uint32_t(bits & ((1u << d.op) - 1));
        bits >>= d.op;
        nBits -= d.op;
        if (distancia > producidos) {
            bits = bitsAntes;
            nBits = nBitsAntes;
            break;
        }
        uint8_t* destino = actual + pos;
        if (distancia <= pos) {
            CopiaCoincidencia(destino, distancia, longitud);
        } else {
            // The match starts in the piece before: up to that piece's end, then on from this one's
            // start.
            uint32_t origen = pos + kVentana - distancia;
            uint32_t k = std::min(longitud, kVentana - origen);
            CopiaAdelante(destino, anterior + origen, k);
            CopiaAdelante(destino + k, actual, longitud - k);
        }
        pos += longitud;
        producidos += longitud;
    }
    e.bits = nBits >= 64 ? bits : bits & ((uint64_t(1) << nBits) - 1);
    e.nBits = nBits;
    e.posEntrada = uint32_t(entrada - e.entrada);
    e.posVentana = pos;
    e.producidos = producidos;
}

int32_t CDescompresorDeflate::DecodificaPieza(uint8_t* destino, uint32_t limite) {
    CEstado& e = *m_pEstado;
    e.actual = destino;
    e.limite = limite;
    e.posVentana = 0;
    e.posCrc = 0;
    if (!Decodifica()) return -1;
    uint32_t n = e.posVentana;
    e.CrcHasta(n);
    if (e.bFin && e.crc.Valor() != e.crcEsperado) {
        Error("the data does not match its CRC");
        return -1;
    }
    if (n >= kVentana) e.anterior = destino + n - kVentana; // a shorter piece ends the data
    return int32_t(n);
}

bool CDescompresorDeflate::DecodificaPropia() {
    CEstado& e = *m_pEstado;
    uint8_t* propio = e.propios[e.siguientePropio];
    int32_t r = DecodificaPieza(propio, kTamPieza);
    e.siguientePropio ^= 1;
    e.pieza = propio;
    e.nPieza = r > 0 ? uint32_t(r) : 0;
    e.posPieza = 0;
    return r >= 0;
}

int32_t CDescompresorDeflate::Read(void* destino, int32_t n) {
    if (!m_bAbierto || m_bError || n < 0 || (n > 0 && !destino)) return -1;
    if (n == 0) return 0;
    CEstado& e = *m_pEstado;
    uint8_t* d = static_cast<uint8_t*>(destino);
    const uint32_t pedidos = uint32_t(n);

    uint32_t entregados = std::min(e.nPieza - e.posPieza, pedidos);
    if (entregados) memcpy(d, e.pieza + e.posPieza, entregados);
    e.posPieza += entregados;
    // Whole pieces are decoded straight into the caller's memory. The last 32 KB of them are the
    // next piece's reach back, and the caller's memory is the caller's once this returns: they are
    // kept.
    bool directo = false;
    while (pedidos - entregados >= kTamPieza && !e.bFin) {
        int32_t r = DecodificaPieza(d + entregados, pedidos - entregados);
        if (r < 0) return -1;
        entregados += uint32_t(r);
        directo = true;
    }
    if (directo && !e.bFin) {
        uint8_t* propio = e.propios[e.siguientePropio];
        memcpy(propio, e.anterior, kTamPieza);
        e.anterior = propio;
        e.siguientePropio ^= 1;
    }
    if (entregados < pedidos && !e.bFin) {
        if (!DecodificaPropia()) return -1;
        uint32_t k = std::min(e.nPieza, pedidos - entregados);
        memcpy(d + entregados, e.pieza, k);
        e.posPieza = k;
        entregados += k;
    }
    return int32_t(entregados);
}
