// Text tag-tree nodes: parsing, conversions of value texts, and writing back as text.
#include "utils/Etiquetas/CNodosTexto.h"

#include "utils/Etiquetas/CArenaEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLexerEtiquetas.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// Decimal integer as the C library reads it, saturated to 32 bits instead of overflowing.
int32_t LeeEntero(const char* texto) {
    long long v = strtoll(texto, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Every text node carries, just before itself, the arena it was made in.
constexpr size_t kCabeceraNodo = 8;

char* CopiaTexto(CArenaEtiquetas* arena, const char* texto, size_t largo) {
    auto* copia = static_cast<char*>(ReservaEtiquetas(arena, largo + 1));
    if (largo) memcpy(copia, texto, largo);
    copia[largo] = 0;
    return copia;
}

uint32_t HashTag(const char* tag, size_t largo) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < largo; ++i)
        h = (h ^ static_cast<unsigned char>(tag[i])) * 16777619u;
    return h;
}

// Sections up to this wide are searched child by child; wider ones keep a hash index.
constexpr uint32_t kHijosSinIndice = 8;

// Grows a table of T to hold one more, doubling, in the node's arena or on the heap.
template <class T> void Crece(CArenaEtiquetas* arena, T*& tabla, uint32_t num, uint32_t& capacidad) {
    if (num < capacidad) return;
    uint32_t nueva = capacidad ? capacidad * 2 : 4;
    auto* mayor = static_cast<T*>(ReservaEtiquetas(arena, sizeof(T) * nueva));
    if (num) memcpy(static_cast<void*>(mayor), tabla, sizeof(T) * num);
    if (tabla) LiberaEtiquetas(arena, tabla);
    tabla = mayor;
    capacidad = nueva;
}

} // namespace

float LeeFloatTexto(const char* texto) {
    if (!texto) return 0.0f;
    // Only the decimal form: blanks, sign, digits, point, exponent. Hex, "inf" and "nan" read as 0.
    // The prefix found is handed to strtod whole, however many digits it holds.
    const char* p = texto;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const char* inicio = p;
    if (*p == '+' || *p == '-') ++p;
    bool digitos = false;
    while (*p >= '0' && *p <= '9')
        ++p, digitos = true;
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9')
            ++p, digitos = true;
    }
    if (!digitos) return 0.0f;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (*q >= '0' && *q <= '9') {
            p = q;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
    }
    std::string numero(inicio, size_t(p - inicio));
    return static_cast<float>(strtod(numero.c_str(), nullptr));
}
int32_t LeeEnteroTexto(const char* texto) {
    return texto ? LeeEntero(texto) : 0;
}

void* CNodoTexto::operator new(size_t tam, CArenaEtiquetas* arena) {
    static_assert(alignof(CNodoEtiqueta) <= kCabeceraNodo, "the header keeps nodes aligned");
    auto* bloque = static_cast<char*>(ReservaEtiquetas(arena, kCabeceraNodo + tam));
    memcpy(bloque, &arena, sizeof(arena));
    return bloque + kCabeceraNodo;
}

void CNodoTexto::operator delete(void* p) {
    if (!p) return;
    char* bloque = static_cast<char*>(p) - kCabeceraNodo;
    CArenaEtiquetas* arena;
    memcpy(&arena, bloque, sizeof(arena));
    LiberaEtiquetas(arena, bloque);
}

int CNodoTexto::Parse(CLexerEtiquetas*, CErrorParser*, CBibliotecaMacros*) {
    Clear();
    return 0;
}
void CNodoTexto::Clear() {}
void CNodoTexto::Dump(int, bool) const {}

// ---- value ----

CNodoValorTexto::CNodoValorTexto(const char* texto) {
    if (texto) SetTexto(texto, strlen(texto));
}

CNodoValorTexto::~CNodoValorTexto() {
    CNodoValorTexto::Clear();
}

void CNodoValorTexto::Clear() {
    if (m_pTexto) LiberaEtiquetas(m_pArena, m_pTexto);
    m_pTexto = nullptr;
    m_largo = 0;
}

void CNodoValorTexto::SetTexto(const char* texto, size_t largo) {
    m_pTexto = CopiaTexto(m_pArena, texto, largo);
    m_largo = uint32_t(largo);
}

int CNodoValorTexto::Parse(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros*) {
    Clear();
    m_pArena = lexer->pArena;
    if (lexer->PeekToken(nullptr, 0) != TOKEN_VALOR) {
        lexer->ReadToken(nullptr, 0);
        errores->Set("No he encontrado un valor'\n", lexer);
        return 1;
    }
    lexer->ReadToken(nullptr, 0);
    size_t largo;
    const char* token = lexer->GetToken(&largo);
    SetTexto(token, largo);
    return 0;
}

float CNodoValorTexto::ToFloat() const {
    return LeeFloatTexto(m_pTexto ? m_pTexto : "");
}
int32_t CNodoValorTexto::ToInt() const {
    return LeeEnteroTexto(m_pTexto ? m_pTexto : "");
}
bool CNodoValorTexto::ToBool() const {
    return ToInt() != 0;
}
const char* CNodoValorTexto::ToCadenaPtr() const {
    return m_pTexto;
}

void CNodoValorTexto::ToCadena(char* buffer, int capacidad) const {
    if (!buffer || capacidad <= 0) return;
    size_t n = m_largo < size_t(capacidad - 1) ? m_largo : size_t(capacidad - 1);
    if (n) memcpy(buffer, m_pTexto, n);
    buffer[n] = 0;
}

void CNodoValorTexto::ToNombre32(char* nombre32) const {
    ToCadena(nombre32, 32);
}

void CNodoValorTexto::ToCadenaDinamica(char** texto) const {
    if (!texto) return;
    FreeCadenaDinamica(texto);
    if (!m_largo) {
        *texto = g_szCadenaVaciaCompartida;
        return;
    }
    *texto = new char[m_largo + 1];
    memcpy(*texto, m_pTexto, m_largo + 1);
}

void CNodoValorTexto::WriteTexto(CBufferTexto* buffer) const {
    if (!buffer) return;
    buffer->Append(m_pTexto, m_largo);
    buffer->Append(' ');
}

// ---- section ----

CNodoSeccionTexto::~CNodoSeccionTexto() {
    CNodoSeccionTexto::Clear();
}

void CNodoSeccionTexto::Clear() {
    for (uint32_t i = 0; i < m_numHijos; ++i) {
        delete m_pHijos[i].nodo;
        LiberaEtiquetas(m_pArena, m_pHijos[i].tag);
    }
    if (m_pHijos) LiberaEtiquetas(m_pArena, m_pHijos);
    if (m_pIndice) LiberaEtiquetas(m_pArena, m_pIndice);
    m_pHijos = nullptr;
    m_pIndice = nullptr;
    m_numHijos = m_capacidad = m_mascaraIndice = 0;
}

int CNodoSeccionTexto::Parse(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros* macros) {
    Clear();
    m_pArena = lexer->pArena;
    if (lexer->ReadToken(nullptr, 0) != TOKEN_ABRE_SECCION) {
        errores->Set("No he encontrado '['\n", lexer);
        return 1;
    }
    int tipo = lexer->ReadToken(nullptr, 0);
    while (tipo == TOKEN_TAG) {
        // The tag's text stays in the scanned text while its value is parsed.
        size_t largo;
        const char* tag = lexer->GetToken(&largo);
        CNodoEtiqueta* valor = CGestorParser::ParseValor(lexer, errores, macros);
        if (!valor || errores->bError) {
            delete valor;
            Clear();
            return 1;
        }
        if (AddHijo(tag, largo, valor) != 0) {
            errores->Set("Tag duplicado\n", lexer);
            Clear();
            return 1;
        }
        tipo = lexer->ReadToken(nullptr, 0);
        if (tipo == TOKEN_ERROR) {
            errores->Set("Esperaba un tag o ']' y no le he encontrado\n", lexer);
            Clear();
            return 1;
        }
    }
    if (tipo != TOKEN_CIERRA_SECCION) {
        errores->Set("Esperaba un tag o ']' y no le he encontrado\n", lexer);
        Clear();
        return 1;
    }
    return 0;
}

int32_t CNodoSeccionTexto::Busca(const char* tag, uint32_t largo, uint32_t hash) const {
    auto igual = [&](const Hijo& h) {
        return h.hash == hash && h.largo == largo && memcmp(h.tag, tag, largo) == 0;
    };
    if (!m_pIndice) {
        for (uint32_t i = 0; i < m_numHijos; ++i)
            if (igual(m_pHijos[i])) return int32_t(i);
        return -1;
    }
    for (uint32_t j = hash & m_mascaraIndice;; j = (j + 1) & m_mascaraIndice) {
        int32_t i = m_pIndice[j];
        if (i < 0 || igual(m_pHijos[i])) return i;
    }
}

void CNodoSeccionTexto::RehaceIndice(CArenaEtiquetas* arena) {
    uint32_t huecos = 16;
    while (huecos < m_capacidad * 2)
        huecos *= 2;
    if (m_pIndice) LiberaEtiquetas(arena, m_pIndice);
    m_pIndice = static_cast<int32_t*>(ReservaEtiquetas(arena, sizeof(int32_t) * huecos));
    memset(m_pIndice, 0xff, sizeof(int32_t) * huecos);
    m_mascaraIndice = huecos - 1;
    for (uint32_t i = 0; i < m_numHijos; ++i) {
        uint32_t j = m_pHijos[i].hash & m_mascaraIndice;
        while (m_pIndice[j] >= 0)
            j = (j + 1) & m_mascaraIndice;
        m_pIndice[j] = int32_t(i);
    }
}

int CNodoSeccionTexto::AddHijo(const char* tag, CNodoEtiqueta* nodo) {
    return AddHijo(tag ? tag : "", tag ? strlen(tag) : 0, nodo);
}

int CNodoSeccionTexto::AddHijo(const char* tag, size_t largo, CNodoEtiqueta* nodo) {
    uint32_t hash = HashTag(tag, largo);
    if (Busca(tag, uint32_t(largo), hash) >= 0) {
        delete nodo;
        return 1;
    }
    uint32_t capacidad = m_capacidad;
    Crece(m_pArena, m_pHijos, m_numHijos, m_capacidad);
    m_pHijos[m_numHijos] = {CopiaTexto(m_pArena, tag, largo), uint32_t(largo), hash, nodo};
    ++m_numHijos;
    // The index, once there is one, is rebuilt at each doubling and so stays at most half full.
    if (m_numHijos > kHijosSinIndice && (!m_pIndice || capacidad != m_capacidad)) {
        RehaceIndice(m_pArena);
    } else if (m_pIndice) {
        uint32_t j = hash & m_mascaraIndice;
        while (m_pIndice[j] >= 0)
            j = (j + 1) & m_mascaraIndice;
        m_pIndice[j] = int32_t(m_numHijos - 1);
    }
    return 0;
}

CNodoEtiqueta* CNodoSeccionTexto::GetHijo(const char* nombre) const {
    if (!nombre) return nullptr;
    size_t largo = strlen(nombre);
    int32_t i = Busca(nombre, uint32_t(largo), HashTag(nombre, largo));
    return i >= 0 ? m_pHijos[i].nodo : nullptr;
}

const char* CNodoSeccionTexto::GetTagHijo(int i) const {
    return i >= 0 && i < GetNumHijos() ? m_pHijos[i].tag : nullptr;
}

CNodoEtiqueta* CNodoSeccionTexto::GetHijoIndice(int i) const {
    return i >= 0 && i < GetNumHijos() ? m_pHijos[i].nodo : nullptr;
}

void CNodoSeccionTexto::WriteTexto(CBufferTexto* buffer) const {
    if (!buffer) return;
    buffer->Append("[ ");
    for (uint32_t i = 0; i < m_numHijos; ++i) {
        buffer->Append('.');
        buffer->Append(m_pHijos[i].tag, m_pHijos[i].largo);
        buffer->Append(' ');
        m_pHijos[i].nodo->WriteTexto(buffer);
    }
    buffer->Append("] ");
}

void CNodoSeccionTexto::Dump(int profundidad, bool) const {
    for (uint32_t i = 0; i < m_numHijos; ++i)
        m_pHijos[i].nodo->Dump(profundidad + 1, false);
}

// ---- list ----

CNodoListaTexto::~CNodoListaTexto() {
    CNodoListaTexto::Clear();
}

void CNodoListaTexto::Clear() {
    for (uint32_t i = 0; i < m_numItems; ++i)
        delete m_pItems[i];
    if (m_pItems) LiberaEtiquetas(m_pArena, m_pItems);
    m_pItems = nullptr;
    m_numItems = m_capacidad = 0;
}

int CNodoListaTexto::Parse(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros* macros) {
    Clear();
    m_pArena = lexer->pArena;
    if (lexer->ReadToken(nullptr, 0) != TOKEN_ABRE_LISTA) {
        errores->Set("No he encontrado '('\n", lexer);
        return 1;
    }
    bool fallo = false;
    for (;;) {
        int tipo = lexer->PeekToken(nullptr, 0);
        if (tipo == TOKEN_CIERRA_LISTA || tipo == TOKEN_FIN || tipo == TOKEN_ERROR) break;
        CNodoEtiqueta* item = CGestorParser::ParseValor(lexer, errores, macros);
        if (!item || errores->bError) {
            delete item;
            fallo = true;
            break;
        }
        Crece(m_pArena, m_pItems, m_numItems, m_capacidad);
        m_pItems[m_numItems++] = item;
    }
    int tipo = lexer->ReadToken(nullptr, 0);
    if (!fallo && tipo != TOKEN_CIERRA_LISTA) {
        errores->Set("No he encontrado ')'\n", lexer);
        fallo = true;
    }
    if (fallo) {
        Clear();
        return 1;
    }
    return 0;
}

CNodoEtiqueta* CNodoListaTexto::GetItem(int indice) const {
    return indice >= 0 && indice < GetNumItems() ? m_pItems[indice] : nullptr;
}

int CNodoListaTexto::GetNumItems() const {
    return static_cast<int>(m_numItems);
}

void CNodoListaTexto::WriteTexto(CBufferTexto* buffer) const {
    if (!buffer) return;
    buffer->Append("( ");
    for (uint32_t i = 0; i < m_numItems; ++i)
        m_pItems[i]->WriteTexto(buffer);
    buffer->Append(") ");
}

void CNodoListaTexto::Dump(int profundidad, bool) const {
    for (uint32_t i = 0; i < m_numItems; ++i)
        m_pItems[i]->Dump(profundidad + 1, true);
}
