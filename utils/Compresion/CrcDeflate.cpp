// CRC-32 of the compressed saves: sixteen bytes a step through sixteen tables, or carry-less
// multiply folding on the widest lanes the CPU has, chosen once when first used.
#include "utils/Compresion/CrcDeflate.h"

#include "utils/LittleEndian.h"

#include <array>
#include <atomic>
#include <cstring>

namespace {

// Continues a CRC-32 over a stretch of bytes, copying them in the same pass when there is a
// destination. CCrcDeflate's methods and the free functions at the end go through ContinuaElegida
// to a function pointer that the first use fills and Usa can replace. The state is either a plain
// CRC or a folded register, and every form accepts both, so the form may change between two pieces
// of the same data.
constexpr int kTablas = 16;
using TablasCrc = std::array<std::array<uint32_t, 256>, kTablas>;

// Table k gives the CRC of a byte followed by k zero bytes.
constexpr TablasCrc ConstruyeTablas() {
    TablasCrc t{};
    for (uint32_t i = 0; i < 256; i++) {
        uint32_t c = i;
        for (int k = 0; k < 8; k++)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        // For i = 0x80, seven shifts bring the bit down to 1 and the eighth step gives 0xEDB88320.
        t[0][i] = c;
    }
    // Needs t[0] complete, since the low byte of t[k - 1][i] can index any entry of it.
    for (uint32_t i = 0; i < 256; i++)
        for (int k = 1; k < kTablas; k++)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr TablasCrc g_tablas = ConstruyeTablas();

// One byte a step; with kCopia each byte is also stored at d.
template <bool kCopia> uint32_t Bytes(uint32_t crc, uint8_t* d, const uint8_t* p, size_t n) {
    // The register is the complement of the CRC. Undoing that on return lets one call's result
    // start the next, and n = 0 gives crc back.
    uint32_t c = ~crc;
    for (size_t i = 0; i < n; i++) {
        if constexpr (kCopia) d[i] = p[i];
        c = g_tablas[0][(c ^ p[i]) & 0xFF] ^ (c >> 8);
    }
    return ~c;
}

template <bool kCopia> uint32_t Tablas16(uint32_t crc, uint8_t* d, const uint8_t* p, size_t n) {
    uint32_t c = ~crc;
    // The low byte of w comes first in the data, so it has the most bytes after it and takes the
    // highest table, t + 3.
    auto palabra = [](uint32_t w, int t) {
        return g_tablas[t + 3][w & 0xFF] ^ g_tablas[t + 2][(w >> 8) & 0xFF] ^
               g_tablas[t + 1][(w >> 16) & 0xFF] ^ g_tablas[t][w >> 24];
    };
    while (n >= 16) {
        uint8_t bloque[16];
        memcpy(bloque, p, 16);
        if constexpr (kCopia) {
            memcpy(d, bloque, 16);
            d += 16;
        }
        // The register is 32 bits wide, so it only enters the first word. That word's first byte
        // has 15 more after it in the block, hence table 12 + 3.
        c = palabra(c ^ le::Load32(bloque), 12) ^ palabra(le::Load32(bloque + 4), 8) ^
            palabra(le::Load32(bloque + 8), 4) ^ palabra(le::Load32(bloque + 12), 0);
        p += 16;
        n -= 16;
    }
    // Takes the last n % 16 bytes: 35 bytes make two blocks and leave 3 here. Bytes complements
    // again, so it is given ~c.
    return Bytes<kCopia>(~c, d, p, n);
}

using FuncionContinua = void (*)(CCrcDeflate&, void*, const void*, size_t);

struct CFormaElegida {
    std::atomic<crc_deflate::Forma> forma;
    std::atomic<FuncionContinua> continua;
};

// A form's whole run over one stretch, from and to a plain CRC.
template <FuncionContinua kForma>
uint32_t DeUnaVez(uint32_t crc, void* destino, const void* origen, size_t n) {
    CCrcDeflate c(crc);
    kForma(c, destino, origen, n);
    return c.Valor();
}

bool Disponible(crc_deflate::Forma forma) {
    switch (forma) {
    case crc_deflate::Forma::PlegadoAncho:
        return crc_deflate::HayCrcPlegadoAncho();
    case crc_deflate::Forma::Plegado:
        return crc_deflate::HayCrcPlegado();
    default:
        return true;
    }
}

void Pon(CFormaElegida& e, crc_deflate::Forma forma) {
    using namespace crc_deflate;
    // Indexed by the value of Forma, so the order must match the enum's.
    static constexpr FuncionContinua kFormas[] = {ContinuaTablas, ContinuaPlegado, ContinuaPlegadoAncho};
    e.continua.store(kFormas[int(forma)], std::memory_order_relaxed);
    e.forma.store(forma, std::memory_order_relaxed);
}

CFormaElegida& Elegida() {
    static CFormaElegida e;
    // Runs once, even with several threads arriving together. It hands e to Pon directly, as
    // calling Elegida from here would re-enter this initialization.
    static const bool elegida = [] {
        using crc_deflate::Forma;
        Pon(e, Disponible(Forma::PlegadoAncho) ? Forma::PlegadoAncho
               : Disponible(Forma::Plegado)    ? Forma::Plegado
                                               : Forma::Tablas);
        return true;
    }();
    (void)elegida;
    return e;
}

void ContinuaElegida(CCrcDeflate& crc, void* destino, const void* origen, size_t n) {
    Elegida().continua.load(std::memory_order_relaxed)(crc, destino, origen, n);
}

} // namespace

namespace crc_deflate {

uint32_t PorBytes(uint32_t crc, const void* datos, size_t n) {
    return Bytes<false>(crc, nullptr, static_cast<const uint8_t*>(datos), n);
}

uint32_t PorTablas16(uint32_t crc, const void* datos, size_t n) {
    return Tablas16<false>(crc, nullptr, static_cast<const uint8_t*>(datos), n);
}

uint32_t CopiaPorTablas16(uint32_t crc, void* destino, const void* origen, size_t n) {
    return Tablas16<true>(crc, static_cast<uint8_t*>(destino), static_cast<const uint8_t*>(origen), n);
}

void ContinuaTablas(CCrcDeflate& crc, void* destino, const void* origen, size_t n) {
    if (crc.m_bPlegado) { // left by a folding form: reduced once, then continued here
        // Valor must run while m_bPlegado is still true; with the flag cleared it would return the
        // old m_crc instead of reducing the folded state.
        crc.m_crc = crc.Valor();
        crc.m_bPlegado = false;
    }
    crc.m_crc = destino ? CopiaPorTablas16(crc.m_crc, destino, origen, n) : PorTablas16(crc.m_crc, origen, n);
}

uint32_t Plegado(uint32_t crc, const void* datos, size_t n) {
    return DeUnaVez<ContinuaPlegado>(crc, nullptr, datos, n);
}

uint32_t PlegadoAncho(uint32_t crc, const void* datos, size_t n) {
    return DeUnaVez<ContinuaPlegadoAncho>(crc, nullptr, datos, n);
}

uint32_t CopiaPlegado(uint32_t crc, void* destino, const void* origen, size_t n) {
    return DeUnaVez<ContinuaPlegado>(crc, destino, origen, n);
}

uint32_t CopiaPlegadoAncho(uint32_t crc, void* destino, const void* origen, size_t n) {
    return DeUnaVez<ContinuaPlegadoAncho>(crc, destino, origen, n);
}

Forma FormaEnUso() {
    return Elegida().forma.load(std::memory_order_relaxed);
}

bool Usa(Forma forma) {
    if (!Disponible(forma)) return false;
    // Elegida makes its own first choice before Pon stores this one, so the automatic choice
    // cannot overwrite it later.
    Pon(Elegida(), forma);
    return true;
}

} // namespace crc_deflate

void CCrcDeflate::Actualiza(const void* datos, size_t n) {
    ContinuaElegida(*this, nullptr, datos, n);
}

void CCrcDeflate::Copia(void* destino, const void* origen, size_t n) {
    // A null destino would select the form that only reads.
    ContinuaElegida(*this, destino, origen, n);
}

uint32_t ActualizaCrcDeflate(uint32_t crc, const void* datos, size_t n) {
    return DeUnaVez<ContinuaElegida>(crc, nullptr, datos, n);
}

uint32_t CopiaConCrcDeflate(uint32_t crc, void* destino, const void* origen, size_t n) {
    return DeUnaVez<ContinuaElegida>(crc, destino, origen, n);
}
