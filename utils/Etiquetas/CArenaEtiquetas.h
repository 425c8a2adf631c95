// The memory of one parsed text document: nodes, texts and child tables taken from growing blocks with
// a pointer bump, and given back all at once with the document.
#pragma once

#include "utils/Etiquetas/TextoCorto.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

class CArenaEtiquetas {
public:
    CArenaEtiquetas() = default;
    CArenaEtiquetas(const CArenaEtiquetas&) = delete;
    CArenaEtiquetas& operator=(const CArenaEtiquetas&) = delete;
    ~CArenaEtiquetas() { Free(); }

    // n bytes aligned to 8; any size (a request larger than a block gets a block of its own). The bump is
    // inline: the parser takes one piece for every node it builds.
    void* Alloc(size_t n) {
        n = (n + 7 + (n == 0)) & ~size_t(7);
        if (size_t(m_pFin - m_pLibre) < n) return AllocBloque(n);
        void* p = m_pLibre;
        m_pLibre += n;
        return p;
    }
    // A zero-terminated copy of n bytes, packed with no alignment; a text met before in this parse
    // (tags above all repeat from record to record) is given out once and shared.
    const char* Texto(const char* texto, size_t n);
    // The same, for a caller that has already hashed the text with HashEtiqueta; a text met before is
    // found inline, as most tags are.
    const char* Texto(const char* texto, size_t n, uint32_t hash) {
        if (n <= MAX_TEXTO_VISTO && m_pVistos) {
            size_t i = hash & (m_numVistos - 1);
            const char* v = m_pVistos[i];
            if (v && GetMarca(i) == Marca(n, hash) && MismosBytes(v, texto, n)) return v;
        }
        return TextoNuevo(texto, n, hash);
    }
    // Texts up to this long are looked up among those met before.
    static constexpr size_t MAX_TEXTO_VISTO = 64;
    // A parse of a text this long begins: the table of texts met before is sized by it, up to its largest
    // size for a text of LARGO_TABLA_MAYOR bytes or more.
    void IniciaParse(size_t largoTexto);
    static constexpr size_t LARGO_TABLA_MAYOR = size_t(64) << 10;
    // The parse is over: the memory only it used goes back (the arena keeps every text).
    void FinParse();
    void Free();

private:
    // A new block for n bytes (already rounded), and n bytes from it.
    void* AllocBloque(size_t n);
    // The copy of a text the table of texts met before does not hold (looked up by the caller), kept in it.
    const char* TextoNuevo(const char* texto, size_t n, uint32_t hash);
    // After the table's texts, a mark for each: its length and the top byte of its hash, so that a text
    // of another length or hash is passed over without reading it (an older copy is seldom in the cache).
    static uint16_t Marca(size_t n, uint32_t hash) { return uint16_t(n | (hash >> 24) << 8); }
    uint16_t GetMarca(size_t i) const {
        uint16_t m;
        memcpy(&m, reinterpret_cast<const char*>(m_pVistos + m_numVistos) + 2 * i, 2);
        return m;
    }

    char* m_pTextoLibre = nullptr;
    char* m_pTextoFin = nullptr;
    const char** m_pVistos = nullptr; // recent texts by hash, to share repeats
    size_t m_numVistos = 0;           // its entries, a power of two; 0 until a parse sizes it
    struct Bloque {
        Bloque* anterior;
        size_t tam;
    };
    Bloque* m_pBloque = nullptr;
    char* m_pLibre = nullptr;
    char* m_pFin = nullptr;
};

// Memory from the arena when there is one, else from the heap.
inline void* ReservaEtiquetas(CArenaEtiquetas* arena, size_t n) {
    return arena ? arena->Alloc(n) : ::operator new(n);
}
