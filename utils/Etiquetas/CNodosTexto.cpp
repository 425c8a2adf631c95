// Text tag-tree nodes: parsing, conversions of value texts, and writing back as text.
#include "utils/Etiquetas/CNodosTexto.h"

#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLexerEtiquetas.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Decimal integer as the C library reads it, saturated to 32 bits instead of overflowing.
int32_t LeeEntero(const char* texto) {
    long long v = strtoll(texto, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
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

int CNodoTexto::Parse(CLexerEtiquetas*, CErrorParser*, CBibliotecaMacros*) {
    Clear();
    return 0;
}
void CNodoTexto::Clear() {}
void CNodoTexto::Dump(int, bool) const {}

// ---- value ----

CNodoValorTexto::CNodoValorTexto(const char* texto) {
    if (texto) {
        m_texto = texto;
        m_bTieneTexto = true;
    }
}

CNodoValorTexto::~CNodoValorTexto() = default;

void CNodoValorTexto::Clear() {
    m_texto.clear();
    m_bTieneTexto = false;
}

int CNodoValorTexto::Parse(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros*) {
    Clear();
    char token[256];
    if (lexer->ReadToken(token, sizeof(token)) != TOKEN_VALOR) {
        errores->Set("No he encontrado un valor'\n", lexer);
        return 1;
    }
    m_texto = token;
    m_bTieneTexto = true;
    return 0;
}

float CNodoValorTexto::ToFloat() const {
    return LeeFloatTexto(m_texto.c_str());
}
int32_t CNodoValorTexto::ToInt() const {
    return LeeEnteroTexto(m_texto.c_str());
}
bool CNodoValorTexto::ToBool() const {
    return ToInt() != 0;
}
const char* CNodoValorTexto::ToCadenaPtr() const {
    return m_bTieneTexto ? m_texto.c_str() : nullptr;
}

void CNodoValorTexto::ToCadena(char* buffer, int capacidad) const {
    if (!buffer || capacidad <= 0) return;
    size_t n = m_texto.size() < size_t(capacidad - 1) ? m_texto.size() : size_t(capacidad - 1);
    memcpy(buffer, m_texto.data(), n);
    buffer[n] = 0;
}

void CNodoValorTexto::ToNombre32(char* nombre32) const {
    ToCadena(nombre32, 32);
}

void CNodoValorTexto::ToCadenaDinamica(char** texto) const {
    if (!texto) return;
    FreeCadenaDinamica(texto);
    if (m_texto.empty()) {
        *texto = g_szCadenaVaciaCompartida;
        return;
    }
    *texto = new char[m_texto.size() + 1];
    memcpy(*texto, m_texto.c_str(), m_texto.size() + 1);
}

void CNodoValorTexto::WriteTexto(CBufferTexto* buffer) const {
    if (!buffer) return;
    buffer->Append(m_texto.c_str(), m_texto.size());
    buffer->Append(' ');
}

// ---- section ----

CNodoSeccionTexto::~CNodoSeccionTexto() {
    CNodoSeccionTexto::Clear();
}

void CNodoSeccionTexto::Clear() {
    for (auto& hijo : m_hijos)
        delete hijo.second;
    m_hijos.clear();
}

int CNodoSeccionTexto::Parse(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros* macros) {
    Clear();
    char tag[256];
    if (lexer->ReadToken(nullptr, 0) != TOKEN_ABRE_SECCION) {
        errores->Set("No he encontrado '['\n", lexer);
        return 1;
    }
    int tipo = lexer->ReadToken(tag, sizeof(tag));
    while (tipo == TOKEN_TAG) {
        CNodoEtiqueta* valor = CGestorParser::ParseValor(lexer, errores, macros);
        if (!valor || errores->bError) {
            delete valor;
            Clear();
            return 1;
        }
        if (AddHijo(tag, valor) != 0) {
            errores->Set("Tag duplicado\n", lexer);
            Clear();
            return 1;
        }
        tipo = lexer->ReadToken(tag, sizeof(tag));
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

int CNodoSeccionTexto::AddHijo(const char* tag, CNodoEtiqueta* nodo) {
    for (const auto& hijo : m_hijos) {
        if (hijo.first == tag) {
            delete nodo;
            return 1;
        }
    }
    m_hijos.emplace_back(tag, nodo);
    return 0;
}

CNodoEtiqueta* CNodoSeccionTexto::GetHijo(const char* nombre) const {
    if (!nombre) return nullptr;
    for (const auto& hijo : m_hijos)
        if (hijo.first == nombre) return hijo.second;
    return nullptr;
}

const char* CNodoSeccionTexto::GetTagHijo(int i) const {
    return i >= 0 && i < GetNumHijos() ? m_hijos[size_t(i)].first.c_str() : nullptr;
}

CNodoEtiqueta* CNodoSeccionTexto::GetHijoIndice(int i) const {
    return i >= 0 && i < GetNumHijos() ? m_hijos[size_t(i)].second : nullptr;
}

void CNodoSeccionTexto::WriteTexto(CBufferTexto* buffer) const {
    if (!buffer) return;
    buffer->Append("[ ");
    for (const auto& hijo : m_hijos) {
        buffer->Append('.');
        buffer->Append(hijo.first.c_str(), hijo.first.size());
        buffer->Append(' ');
        hijo.second->WriteTexto(buffer);
    }
    buffer->Append("] ");
}

void CNodoSeccionTexto::Dump(int profundidad, bool) const {
    for (const auto& hijo : m_hijos)
        hijo.second->Dump(profundidad + 1, false);
}

// ---- list ----

CNodoListaTexto::~CNodoListaTexto() {
    CNodoListaTexto::Clear();
}

void CNodoListaTexto::Clear() {
    for (CNodoEtiqueta* item : m_items)
        delete item;
    m_items.clear();
}

int CNodoListaTexto::Parse(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros* macros) {
    Clear();
    if (lexer->ReadToken(nullptr, 0) != TOKEN_ABRE_LISTA) {
        errores->Set("No he encontrado '('\n", lexer);
        return 1;
    }
    std::vector<CNodoEtiqueta*> items;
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
        items.push_back(item);
    }
    int tipo = lexer->ReadToken(nullptr, 0);
    if (!fallo && tipo != TOKEN_CIERRA_LISTA) {
        errores->Set("No he encontrado ')'\n", lexer);
        fallo = true;
    }
    if (fallo) {
        for (CNodoEtiqueta* item : items)
            delete item;
        return 1;
    }
    m_items = std::move(items);
    return 0;
}

CNodoEtiqueta* CNodoListaTexto::GetItem(int indice) const {
    return indice >= 0 && indice < GetNumItems() ? m_items[size_t(indice)] : nullptr;
}

int CNodoListaTexto::GetNumItems() const {
    return static_cast<int>(m_items.size());
}

void CNodoListaTexto::WriteTexto(CBufferTexto* buffer) const {
    if (!buffer) return;
    buffer->Append("( ");
    for (const CNodoEtiqueta* item : m_items)
        item->WriteTexto(buffer);
    buffer->Append(") ");
}

void CNodoListaTexto::Dump(int profundidad, bool) const {
    for (const CNodoEtiqueta* item : m_items)
        item->Dump(profundidad + 1, true);
}
