// "BSMB" writer: nodes numbered depth first from the root, tables and pools in file order.
#include "utils/Etiquetas/EscritorBSMB.h"

#include "utils/Etiquetas/CNodosTexto.h"
#include "utils/LittleEndian.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Flattens a tag tree into index tables and writes them out as one little-endian byte image.
// Agrega walks the tree depth first and fills one shared Tablas: each node gets a pair of kind and
// payload, where the payload is a row of the section or list table, a pool offset or the bits of a
// float. Sections and lists then name their children by a count and a first row in the tags or
// items table. EscribeBSMB runs the walk to its end before it writes anything, since each table is
// preceded by its size.
struct Par {
    uint32_t a, b;
};

struct Tablas {
    std::vector<Par> nodos, secciones, tags, listas;
    std::vector<uint32_t> items;
    std::string nombres, valores;
};

// The offset is taken before the append and the closing zero is stored too: "ab" and then "c" get
// offsets 0 and 3. Equal texts are not shared.
uint32_t Pool(std::string& pool, const char* texto) {
    uint32_t offset = static_cast<uint32_t>(pool.size());
    pool.append(texto);
    pool.push_back(0);
    return offset;
}

// Both tests are needed: strtod would read "0x10" whole, and the character set alone would let
// "1e" or "+" through.
bool EsNumero(const char* texto) {
    if (!*texto) return false;
    char* fin = nullptr;
    strtod(texto, &fin);
    // Only plain decimal forms: hex and "inf"/"nan" stay texts.
    for (const char* p = texto; *p; ++p)
        if (!strchr("0123456789+-.eE", *p)) return false;
    return fin && *fin == 0;
}

uint32_t Agrega(Tablas& t, const CNodoEtiqueta* nodo) {
    uint32_t indice = static_cast<uint32_t>(t.nodos.size());
    // The number is claimed before the children claim theirs, so the root is 0. Kind 'M' stays for
    // a null node or one without text.
    t.nodos.push_back({'M', 0});
    if (auto* seccion = dynamic_cast<const CNodoSeccionTexto*>(nodo)) {
        uint32_t s = static_cast<uint32_t>(t.secciones.size());
        t.secciones.push_back({0, 0});
        t.nodos[indice] = {'T', s};
        // Children first, so that a section's tag entries are contiguous.
        std::vector<Par> propios;
        for (int i = 0; i < seccion->GetNumHijos(); ++i) {
            uint32_t hijo = Agrega(t, seccion->GetHijoIndice(i));
            propios.push_back({Pool(t.nombres, seccion->GetTagHijo(i)), hijo});
        }
        // Written by index, as the recursion may have grown the vector and moved its rows. The
        // tags start where the table ends now, after those of all nested sections.
        t.secciones[s] = {uint32_t(propios.size()), uint32_t(t.tags.size())};
        t.tags.insert(t.tags.end(), propios.begin(), propios.end());
    } else if (auto* lista = dynamic_cast<const CNodoListaTexto*>(nodo)) {
        uint32_t l = static_cast<uint32_t>(t.listas.size());
        t.listas.push_back({0, 0});
        t.nodos[indice] = {'I', l};
        std::vector<uint32_t> propios;
        for (int i = 0; i < lista->GetNumItems(); ++i) propios.push_back(Agrega(t, lista->GetItem(i)));
        t.listas[l] = {uint32_t(propios.size()), uint32_t(t.items.size())};
        t.items.insert(t.items.end(), propios.begin(), propios.end());
    } else if (const char* texto = nodo ? nodo->ToCadenaPtr() : nullptr) {
        if (EsNumero(texto)) {
            uint8_t b[4];
            le::StoreF32(b, strtof(texto, nullptr));
            // The payload is the float's bit pattern: "1" is stored as 0x3F800000.
            t.nodos[indice] = {'N', le::Load32(b)};
        } else {
            t.nodos[indice] = {'C', Pool(t.valores, texto)};
        }
    }
    return indice;
}

void Pon32(std::vector<uint8_t>& s, uint32_t v) {
    uint8_t b[4];
    le::Store32(b, v);
    s.insert(s.end(), b, b + 4);
}

void PonPares(std::vector<uint8_t>& s, const std::vector<Par>& pares) {
    Pon32(s, static_cast<uint32_t>(pares.size()));
    for (const Par& p : pares) Pon32(s, p.a), Pon32(s, p.b);
}

} // namespace

// A null root returns 1 with salida already emptied. A tree of the single value "1" takes 40
// bytes: 4 of mark, 12 for the node table and six zero counts or sizes.
int EscribeBSMB(const CNodoEtiqueta* raiz, std::vector<uint8_t>& salida) {
    salida.clear();
    if (!raiz) return 1;
    Tablas t;
    Agrega(t, raiz);
    salida.insert(salida.end(), {'B', 'S', 'M', 'B'});
    PonPares(salida, t.nodos);
    PonPares(salida, t.secciones);
    PonPares(salida, t.tags);
    PonPares(salida, t.listas);
    Pon32(salida, static_cast<uint32_t>(t.items.size()));
    for (uint32_t item : t.items) Pon32(salida, item);
    Pon32(salida, static_cast<uint32_t>(t.nombres.size()));
    Pon32(salida, static_cast<uint32_t>(t.valores.size()));
    salida.insert(salida.end(), t.nombres.begin(), t.nombres.end());
    salida.insert(salida.end(), t.valores.begin(), t.valores.end());
    return 0;
}
