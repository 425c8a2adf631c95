// Bump allocation over a chain of 64 KB blocks. Freed blocks wait in a small process-wide reserve for the
// next document: the blocks of a large document would otherwise go back to the system after every parse
// and each page be faulted in again by the next one.
#include "utils/Etiquetas/CArenaEtiquetas.h"

#include "utils/Etiquetas/TextoCorto.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>
#include <new>

namespace {

constexpr size_t kAlineacion = 8;
constexpr size_t kTamBloque = size_t(64) << 10;
constexpr int kMaxReserva = 64;
// Texts are packed into pieces this size; longer ones get room of their own.
constexpr size_t kTamPiezaTexto = 4096;
constexpr size_t kMaxTextoEnPieza = 256;
// Texts up to this long are looked up among those met before, in a table of at most this many (a newer
// text takes the place of an older one of the same hash), one for every kBytesPorVisto bytes of the text
// and at least kVistosMinimos: most documents a game reads are a few lines, and a full-size table cleared
// for each took more than their parse.
constexpr size_t kMaxTextoVisto = CArenaEtiquetas::MAX_TEXTO_VISTO;
constexpr size_t kVistos = 4096;
constexpr size_t kVistosMinimos = 64;
constexpr size_t kBytesPorVisto = 16;
static_assert(CArenaEtiquetas::LARGO_TABLA_MAYOR / kBytesPorVisto == kVistos);

constexpr size_t Redondea(size_t n) {
    return (n + kAlineacion - 1) & ~(kAlineacion - 1);
}

struct Reserva {
    std::mutex cerrojo;
    void* bloques[kMaxReserva];
    int num = 0;
};
Reserva& GetReserva() {
    static Reserva* reserva = new Reserva; // never destroyed: arenas may be freed at exit
    return *reserva;
}

} // namespace

void* CArenaEtiquetas::AllocBloque(size_t n) {
    size_t cabecera = Redondea(sizeof(Bloque));
    size_t tam = n > kTamBloque - cabecera ? n : kTamBloque - cabecera;
    void* memoria = nullptr;
    if (tam == kTamBloque - cabecera) {
        Reserva& r = GetReserva();
        std::lock_guard<std::mutex> cierre(r.cerrojo);
        if (r.num) memoria = r.bloques[--r.num];
    }
    auto* bloque = static_cast<Bloque*>(memoria ? memoria : ::operator new(cabecera + tam));
    bloque->anterior = m_pBloque;
    bloque->tam = tam;
    m_pBloque = bloque;
    m_pLibre = reinterpret_cast<char*>(bloque) + cabecera;
    m_pFin = m_pLibre + tam;
    void* p = m_pLibre;
    m_pLibre += n;
    return p;
}

static_assert(kMaxTextoVisto <= UINT8_MAX);

const char* CArenaEtiquetas::Texto(const char* texto, size_t n) {
    return Texto(texto, n, n <= kMaxTextoVisto ? HashEtiqueta(texto, n) : 0);
}

const char* CArenaEtiquetas::TextoNuevo(const char* texto, size_t n, uint32_t hash) {
    size_t visto = kVistos;
    if (n <= kMaxTextoVisto) {
        if (!m_pVistos) {
            if (!m_numVistos) m_numVistos = kVistos;                      // texts kept outside a parse
            m_pVistos = new const char*[m_numVistos + m_numVistos / 4](); // and a mark of 2 bytes each
        }
        // Not met before: the caller looked in the table, unless there was none yet.
        visto = hash & (m_numVistos - 1);
    }
    char* copia;
    if (n >= kMaxTextoEnPieza) {
        copia = static_cast<char*>(Alloc(n + 1));
    } else {
        if (size_t(m_pTextoFin - m_pTextoLibre) < n + 1) {
            m_pTextoLibre = static_cast<char*>(Alloc(kTamPiezaTexto));
            m_pTextoFin = m_pTextoLibre + kTamPiezaTexto;
        }
        copia = m_pTextoLibre;
        m_pTextoLibre += n + 1;
    }
    if (n <= kMaxTextoVisto)
        CopiaBytes(copia, texto, n);
    else
        memcpy(copia, texto, n);
    copia[n] = 0;
    if (visto < kVistos) {
        m_pVistos[visto] = copia;
        uint16_t marca = Marca(n, hash);
        memcpy(reinterpret_cast<char*>(m_pVistos + m_numVistos) + 2 * visto, &marca, 2);
    }
    return copia;
}

void CArenaEtiquetas::IniciaParse(size_t largoTexto) {
    FinParse();
    m_numVistos = std::clamp(std::bit_ceil(largoTexto / kBytesPorVisto + 1), kVistosMinimos, kVistos);
}

void CArenaEtiquetas::FinParse() {
    delete[] m_pVistos;
    m_pVistos = nullptr;
    m_numVistos = 0;
}

void CArenaEtiquetas::Free() {
    FinParse();
    m_pTextoLibre = m_pTextoFin = nullptr;
    while (m_pBloque) {
        Bloque* anterior = m_pBloque->anterior;
        bool guardado = false;
        if (m_pBloque->tam + Redondea(sizeof(Bloque)) == kTamBloque) {
            Reserva& r = GetReserva();
            std::lock_guard<std::mutex> cierre(r.cerrojo);
            if (r.num < kMaxReserva) {
                r.bloques[r.num++] = m_pBloque;
                guardado = true;
            }
        }
        if (!guardado) ::operator delete(m_pBloque);
        m_pBloque = anterior;
    }
    m_pLibre = m_pFin = nullptr;
}
