// Tag-tree documents: the text form parsed with macros, the binary form read from checked tables.
#include "utils/Etiquetas/CFicheroEtiquetas.h"

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLexerEtiquetas.h"
#include "utils/Etiquetas/CMacros.h"
#include "utils/Etiquetas/CNodosBinario.h"
#include "utils/Etiquetas/CNodosTexto.h"
#include "utils/LittleEndian.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

// Loads a tag tree from text or from a binary image and answers lookups on it by index. The base
// class is the empty case: its lookups give null, zero or false. The text form owns a tree whose
// memory comes from an arena, tries the direct reader first and falls back to the macro parser.
// The binary form copies the tables out of the input, checks them, then builds one node per record
// in a single array, and its lookups go from section or list to entry to node. Both loaders close
// the previous document first, and return 0 on success or 1 with everything released.
CFicheroEtiquetas::~CFicheroEtiquetas() {
    m_bOk = false;
}
void CFicheroEtiquetas::Close() {}
CNodoEtiqueta* CFicheroEtiquetas::GetNodo(uint32_t) const {
    return nullptr;
}
bool CFicheroEtiquetas::Contiene(const CNodoEtiqueta*) const {
    return false;
}
uint32_t CFicheroEtiquetas::GetNumItemsLista(uint32_t) const {
    return 0;
}
CNodoEtiqueta* CFicheroEtiquetas::GetItemLista(uint32_t, uint32_t) const {
    return nullptr;
}
uint32_t CFicheroEtiquetas::GetNumTagsSeccion(uint32_t) const {
    return 0;
}
CNodoEtiqueta* CFicheroEtiquetas::GetTagSeccion(uint32_t, uint32_t, const char**) const {
    return nullptr;
}
CNodoEtiqueta* CFicheroEtiquetas::FindTagSeccion(uint32_t, const char*) const {
    return nullptr;
}
const char* CFicheroEtiquetas::GetCadena(uint32_t) const {
    return nullptr;
}
const char* CFicheroEtiquetas::GetDato(uint32_t) const {
    return nullptr;
}

// ---- text form ----

CFicheroEtiquetasTexto::~CFicheroEtiquetasTexto() {
    // The base Close releases nothing, so each form must call its own from its destructor.
    CFicheroEtiquetasTexto::Close();
}

// The tree goes before the arena, because its nodes may lie in arena memory and their destructors
// still have to run.
void CFicheroEtiquetasTexto::Close() {
    delete m_pRaiz;
    m_pRaiz = nullptr;
    m_arena.Free();
}

int CFicheroEtiquetasTexto::Parse(const char* texto, CBibliotecaMacros* macros) {
    Close();
    m_bOk = true;
    // Past the length that gives the largest table the rest of the text need not be measured.
    const size_t largo = texto ? strnlen(texto, CArenaEtiquetas::LARGO_TABLA_MAYOR) : 0;
    // A text of 2000 bytes gives 2000 / 16 + 1 = 126, rounded up to a table of 128 entries.
    m_arena.IniciaParse(largo);
    // Most documents are plain and read straight from their text; any other is read again from the
    // start by the general parse, which expands macros and reports errors.
    m_pRaiz = LeeTextoDirecto(texto, &m_arena);
    if (m_pRaiz) {
        // Drops only the table of repeated texts; the copies the tree uses stay in the arena until
        // Close.
        m_arena.FinParse();
        return 0;
    }
    // Discards whatever the direct attempt left in the arena. Free also resets the table size, so
    // the parse has to be announced again.
    m_arena.Free();
    m_arena.IniciaParse(largo);
    // Serves only this call, when the caller brings no macro library; it dies on return.
    CBibliotecaMacros propia;
    if (!macros) {
        propia.Init();
        macros = &propia;
    }
    CLexerEtiquetas lexer;
    lexer.Init(texto, false);
    lexer.pArena = &m_arena;
    CErrorParser errores;
    m_pRaiz = CGestorParser::ParseValor(&lexer, &errores, macros);
    // An error can come with a partial tree, so both are tested and such a tree is thrown away
    // whole.
    if (!m_pRaiz || errores.bError) {
        plat::Traza("Parser: linea %d columna %d: %s", errores.linea, errores.columna, errores.szMensaje);
        Close();
        m_bOk = false;
        return 1;
    }
    m_arena.FinParse();
    return 0;
}

// ---- binary form ----

namespace {

static_assert(sizeof(CNodoSeccionBinario) <= 32 && sizeof(CNodoListaBinario) <= 32 &&
                  sizeof(CNodoNumeroBinario) <= 32 && sizeof(CNodoCadenaBinario) <= 32 &&
                  sizeof(CNodoVacioBinario) <= 32,
              "every binary node must fit one slot of the node array");

// Chosen over the template for tables of plain words, such as the items; the other tables hold
// pairs.
bool LeeCampos(le::Lector& lector, uint32_t& v) {
    return lector.U32(v);
}
template <class P> bool LeeCampos(le::Lector& lector, P& par) {
    return lector.U32(par.a) && lector.U32(par.b);
}

// A count, then that many records of one or two words; the count is checked against what is left.
template <class T> bool LeeTabla(le::Lector& lector, const char* nombre, std::vector<T>& tabla) {
    constexpr uint32_t kTamRegistro = std::is_same_v<T, uint32_t> ? 4 : 8;
    uint32_t cuenta;
    if (!lector.U32(cuenta)) {
        plat::Traza("BSMB: falta la cuenta de %s", nombre);
        return false;
    }
    // The product is taken in 64 bits: 0x20000000 records of 8 bytes would wrap to 0 in 32 bits
    // and pass. Testing before the resize also keeps a false count from asking for a huge table.
    if (uint64_t(cuenta) * kTamRegistro > lector.Quedan()) {
        plat::Traza("BSMB: %u %s no caben en el fichero", cuenta, nombre);
        return false;
    }
    tabla.resize(cuenta);
    // The results can be ignored, as the test above has shown that the bytes of every record are
    // there.
    for (T& registro : tabla)
        LeeCampos(lector, registro);
    return true;
}

} // namespace

CFicheroEtiquetasBinario::~CFicheroEtiquetasBinario() {
    CFicheroEtiquetasBinario::Close();
}

// The nodes were built in place inside raw slots, so each is destroyed by hand before the array is
// deleted. m_numNodos counts the slots that really hold a node.
void CFicheroEtiquetasBinario::DestruyeNodos() {
    if (!m_pNodos) return;
    for (uint32_t i = 0; i < m_numNodos; ++i)
        std::launder(reinterpret_cast<CNodoBinario*>(m_pNodos[i].bytes))->~CNodoBinario();
    delete[] m_pNodos;
    m_pNodos = nullptr;
    m_numNodos = 0;
}

void CFicheroEtiquetasBinario::Close() {
    DestruyeNodos();
    // Pointed into the node array, so it is cleared and not deleted, unlike the root of the text
    // form.
    m_pRaiz = nullptr;
    m_secciones.clear();
    m_tags.clear();
    m_listas.clear();
    m_items.clear();
    m_nombres.clear();
    m_valores.clear();
}

// The order of reading is the file layout: mark, nodes, sections, tags, lists, items, two text
// sizes, then the two text pools. No node is built until every table has passed its checks.
int CFicheroEtiquetasBinario::Read(const uint8_t* datos, size_t tam) {
    Close();
    m_bOk = true;
    // The two numbers are taken by value, since Close empties the tables they may have been read
    // from.
    auto falla = [this](const char* motivo, uint32_t a, uint32_t b) {
        plat::Traza("BSMB: %s (%u, %u)", motivo, a, b);
        Close();
        m_bOk = false;
        return 1;
    };
    // A null pointer counts as an empty input and fails at the mark.
    le::Lector lector(datos, datos ? tam : 0);
    uint8_t magia[4];
    if (!lector.Leer(magia, 4) || memcmp(magia, "BSMB", 4) != 0) return falla("no empieza por BSMB", 0, 0);

    std::vector<Par> nodos;
    if (!LeeTabla(lector, "nodos", nodos)) return falla("tabla de nodos", 0, 0);
    // Node 0 is the root, so there must be at least one.
    if (nodos.empty()) return falla("documento sin nodos", 0, 0);
    const uint32_t n = uint32_t(nodos.size());
    if (!LeeTabla(lector, "secciones", m_secciones)) return falla("tabla de secciones", 0, 0);
    if (!LeeTabla(lector, "tags", m_tags)) return falla("tabla de tags", 0, 0);
    if (!LeeTabla(lector, "listas", m_listas)) return falla("tabla de listas", 0, 0);
    if (!LeeTabla(lector, "items", m_items)) return falla("tabla de items", 0, 0);

    uint32_t ss, vs;
    if (!lector.U32(ss) || !lector.U32(vs)) return falla("faltan los tamanos de los textos", 0, 0);
    if (uint64_t(ss) + vs > lector.Quedan()) return falla("los textos no caben en el fichero", ss, vs);
    m_nombres.assign(lector.Actual(), lector.Actual() + ss);
    lector.Saltar(ss);
    m_valores.assign(lector.Actual(), lector.Actual() + vs);
    lector.Saltar(vs);
    // With a zero as the last byte of the pool, a string starting at any offset inside it ends
    // inside it too. An empty pool skips the test, as back() needs an element.
    if (ss && m_nombres.back() != 0) return falla("nombres sin terminar", ss, 0);
    if (vs && m_valores.back() != 0) return falla("valores sin terminar", vs, 0);

    // Every reference between the tables is checked once here, so lookups never leave them.
    for (size_t i = 0; i < m_secciones.size(); ++i)
        if (uint64_t(m_secciones[i].b) + m_secciones[i].a > m_tags.size())
            return falla("seccion con tags fuera de la tabla", uint32_t(i), m_secciones[i].b);
    // A tag pairs an offset into the names with a node index. With no names at all ss is 0, so any
    // tag is refused.
    for (size_t i = 0; i < m_tags.size(); ++i)
        if (m_tags[i].a >= ss || m_tags[i].b >= n)
            return falla("tag fuera de rango", uint32_t(i), m_tags[i].a);
    for (size_t i = 0; i < m_listas.size(); ++i)
        if (uint64_t(m_listas[i].b) + m_listas[i].a > m_items.size())
            return falla("lista con items fuera de la tabla", uint32_t(i), m_listas[i].b);
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] >= n) return falla("item con nodo fuera de rango", uint32_t(i), m_items[i]);
    for (uint32_t i = 0; i < n; ++i) {
        // The meaning of the data word depends on the type: a section index for 'T', a list index
        // for 'I', an offset into the values for 'C'. For 'N' and 'M' any word is accepted.
        uint32_t tipo = nodos[i].a, dato = nodos[i].b;
        bool valido = (tipo == 'T' && dato < m_secciones.size()) || (tipo == 'I' && dato < m_listas.size()) ||
                      (tipo == 'C' && dato < vs) || tipo == 'N' || tipo == 'M';
        if (!valido) return falla("nodo de tipo o dato no valido", i, tipo);
    }

    // The nothrow form turns a lack of memory into the same failure path as bad data.
    m_pNodos = new (std::nothrow) Hueco[n];
    if (!m_pNodos) return falla("sin memoria para los nodos", n, 0);
    for (uint32_t i = 0; i < n; ++i) {
        void* sitio = m_pNodos[i].bytes;
        CNodoBinario* nodo;
        switch (nodos[i].a) {
        case 'T':
            nodo = new (sitio) CNodoSeccionBinario;
            break;
        case 'I':
            nodo = new (sitio) CNodoListaBinario;
            break;
        case 'N':
            nodo = new (sitio) CNodoNumeroBinario;
            break;
        case 'C':
            nodo = new (sitio) CNodoCadenaBinario;
            break;
        // Only 'M' gets here, the other types having been refused above. A new type needs both a
        // check there and a case here.
        default:
            nodo = new (sitio) CNodoVacioBinario;
            break;
        }
        nodo->SetDatoBinario(nodos[i].b);
        // Counted only once the node is complete, so DestruyeNodos never touches a slot without
        // one.
        m_numNodos = i + 1;
    }
    // Must follow the loop, because GetNodo refuses indices not yet counted.
    m_pRaiz = GetNodo(0);
    return 0;
}

// After Close the count is 0, so every index gives null and the missing array is not read.
CNodoEtiqueta* CFicheroEtiquetasBinario::GetNodo(uint32_t indice) const {
    if (indice >= m_numNodos) return nullptr;
    return std::launder(reinterpret_cast<CNodoBinario*>(m_pNodos[indice].bytes));
}

// Compares addresses only and never reads through the pointer, so a node of another document can
// be asked about. The upper bound is exclusive.
bool CFicheroEtiquetasBinario::Contiene(const CNodoEtiqueta* nodo) const {
    if (!m_pNodos || !nodo) return false;
    uintptr_t p = reinterpret_cast<uintptr_t>(nodo);
    uintptr_t inicio = reinterpret_cast<uintptr_t>(m_pNodos);
    return p >= inicio && p < inicio + uintptr_t(m_numNodos) * sizeof(Hueco);
}

uint32_t CFicheroEtiquetasBinario::GetNumItemsLista(uint32_t lista) const {
    return lista < m_listas.size() ? m_listas[lista].a : 0;
}

// For a list with a = 2 and b = 7, i = 1 reads m_items[8] and returns the node it names; i = 2
// gives null.
CNodoEtiqueta* CFicheroEtiquetasBinario::GetItemLista(uint32_t lista, uint32_t i) const {
    if (lista >= m_listas.size() || i >= m_listas[lista].a) return nullptr;
    uint64_t entrada = uint64_t(m_listas[lista].b) + i;
    return entrada < m_items.size() ? GetNodo(m_items[entrada]) : nullptr;
}

uint32_t CFicheroEtiquetasBinario::GetNumTagsSeccion(uint32_t seccion) const {
    return seccion < m_secciones.size() ? m_secciones[seccion].a : 0;
}

CNodoEtiqueta* CFicheroEtiquetasBinario::GetTagSeccion(uint32_t seccion, uint32_t i,
                                                       const char** pNombre) const {
    if (seccion >= m_secciones.size() || i >= m_secciones[seccion].a) return nullptr;
    uint64_t entrada = uint64_t(m_secciones[seccion].b) + i;
    if (entrada >= m_tags.size()) return nullptr;
    // Written only when the entry exists; on the earlier null returns the caller's variable keeps
    // its value. The name points into m_nombres and lasts until Close or the next Read.
    if (pNombre) *pNombre = GetCadena(m_tags[entrada].a);
    return GetNodo(m_tags[entrada].b);
}

// Walks the section's tags in file order with an exact, case-sensitive comparison, so the first of
// several equal names wins. The cost grows with the number of tags.
CNodoEtiqueta* CFicheroEtiquetasBinario::FindTagSeccion(uint32_t seccion, const char* nombre) const {
    if (!nombre || seccion >= m_secciones.size()) return nullptr;
    uint64_t primero = m_secciones[seccion].b;
    uint64_t fin = primero + m_secciones[seccion].a;
    if (fin > m_tags.size()) fin = m_tags.size();
    for (uint64_t e = primero; e < fin; ++e) {
        const char* tag = GetCadena(m_tags[e].a);
        if (tag && strcmp(tag, nombre) == 0) return GetNodo(m_tags[e].b);
    }
    return nullptr;
}

// Returns a pointer into the pool, not a copy; the ending zero checked by Read makes it a proper
// string.
const char* CFicheroEtiquetasBinario::GetCadena(uint32_t offset) const {
    return offset < m_nombres.size() ? m_nombres.data() + offset : nullptr;
}

// Same rule as GetCadena, but over the values, which have their own offsets; the two kinds of
// offset must not be mixed.
const char* CFicheroEtiquetasBinario::GetDato(uint32_t offset) const {
    return offset < m_valores.size() ? m_valores.data() + offset : nullptr;
}
