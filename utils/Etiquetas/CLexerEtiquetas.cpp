// Tag-tree lexer: blanks, nested block comments, line comments, brackets, tags, words and quoted texts.
#include "utils/Etiquetas/CLexerEtiquetas.h"

#include <cstring>

// Turns tag-tree text into tokens one at a time, over a caller's text that is neither copied nor
// changed, so it must outlive the lexer's use of it. A peek scans a token and leaves it pending; a
// read consumes it, and the position already lies past it in both cases. Line number and line
// start advance together with the scan, which is where error records take their place from. Macro
// parameter values bypass the tokens and are taken raw from the same position, so that path needs
// no token pending.
void CBufferTexto::Append(const char* texto, size_t n) {
    if (texto && n) m_texto.append(texto, n);
}

void CBufferTexto::Append(const char* texto) {
    if (texto) m_texto.append(texto);
}

namespace {

using etiquetas_detalle::EsBlanco;
using etiquetas_detalle::EsDelimitador;

// A token's text is kept up to MAX_LARGO_TOKEN characters.
inline size_t Corta(size_t largo) {
    // Only the kept text is cut: a 300-character word yields 255 characters, yet the scan position
    // moves past all 300.
    return largo < MAX_LARGO_TOKEN ? largo : MAX_LARGO_TOKEN;
}

void Copia(char* dst, int capacidad, const char* src) {
    if (!dst || capacidad <= 0) return;
    // Looks at no more than capacidad - 1 characters of src, so a long source is cut and the
    // terminator always fits.
    size_t n = strnlen(src, size_t(capacidad - 1));
    memcpy(dst, src, n);
    dst[n] = 0;
}

} // namespace

int CLexerEtiquetas::Init(const char* texto, bool) {
    // A null text scans as an empty one. The nesting counters, arena and budget are not reset
    // here.
    m_pTexto = texto ? texto : "";
    m_pos = 0;
    m_bPendiente = false;
    m_pToken = "";
    m_largoToken = 0;
    m_tipo = TOKEN_ERROR;
    m_szError[0] = 0;
    m_linea = 1;
    m_pInicioLinea = m_pTexto;
    return 0;
}

int CLexerEtiquetas::GetColumna() const {
    // Counted from the line start to the scan position, so with a token pending it points past
    // that token, not at its beginning.
    const char* actual = m_pTexto + m_pos;
    return actual > m_pInicioLinea ? static_cast<int>(actual - m_pInicioLinea) : 0;
}

void CLexerEtiquetas::CopiaToken(char* buffer, int capacidad) const {
    if (!buffer || capacidad <= 0) return;
    size_t n = m_largoToken < size_t(capacidad - 1) ? m_largoToken : size_t(capacidad - 1);
    memcpy(buffer, m_pToken, n);
    buffer[n] = 0;
}

bool CLexerEtiquetas::SaltaBlanco() {
    char c = m_pTexto[m_pos];
    if (c != '\n' && c != ' ' && c != '\t' && c != '\r') return false;
    ++m_pos;
    if (c == '\n') {
        ++m_linea;
        m_pInicioLinea = m_pTexto + m_pos;
    }
    return true;
}

// Out of the scan, as is the error below, so that its common path saves no registers; the scan is taken
// up again by the caller's loop.
bool CLexerEtiquetas::SaltaComentario(const char* p) {
    // Returning false makes Escanea call the scanner again, which resumes from the position stored
    // here.
    m_pos = size_t(FinComentarioEtiquetas(p, &m_linea, &m_pInicioLinea) - m_pTexto);
    return false;
}

const char* FinComentarioEtiquetas(const char* p, int* linea, const char** inicioLinea) {
    if (*p == '#') {
        while (*p && *p != '\n' && *p != '\r')
            ++p;
        return p;
    }
    p += 2;
    int anidados = 1;
    while (anidados > 0 && *p) {
        // Through the text of the comment a byte at a time with one test each.
        while (!(etiquetas_detalle::Clase(*p) & etiquetas_detalle::kEnComentario))
            ++p;
        char d = *p;
        if (d == 0) break;
        if (d == '/' && p[1] == '*') {
            ++anidados;
            p += 2;
        } else if (d == '*' && p[1] == '/') {
            --anidados;
            p += 2;
        } else {
            ++p;
            if (d == '\n' && linea) {
                ++*linea;
                *inicioLinea = p;
            }
        }
    }
    return p;
}

bool CLexerEtiquetas::ErrorComillas(const char* inicio, const char* p) {
    m_pToken = inicio;
    m_largoToken = Corta(size_t(p - inicio));
    // Stays on the line break or terminator, uncounted, so the error record still names the line
    // where the quote opened.
    m_pos = size_t(p - m_pTexto);
    Copia(m_szError, sizeof(m_szError), "Encontre \\n,\\r, o el final y no encontre las comillas finales\n");
    m_tipo = TOKEN_ERROR;
    return true;
}

// The scan runs on a local pointer, stored back once per token; blanks are passed here, comments out of
// line.
bool CLexerEtiquetas::EscaneaToken() {
    const char* p = m_pTexto + m_pos;
    for (;;) {
        char c = *p;
        if (c == ' ') {
            ++p;
        } else if (EsBlanco(c)) {
            ++p;
            if (c == '\n') {
                ++m_linea;
                m_pInicioLinea = p;
            }
        } else if (c == '#' || (c == '/' && p[1] == '*')) {
            // The local pointer is dropped here; line counts made over the blanks are already in
            // the members.
            return SaltaComentario(p);
        } else {
            break;
        }
    }
    const char* inicio = p;
    char c = *p;
    int tipo;
    switch (c) {
    case 0:
        m_largoToken = 0;
        // The position stays on the terminator, so scanning again gives the end token again.
        m_pos = size_t(p - m_pTexto);
        m_tipo = TOKEN_FIN;
        return true;
    case '(':
    case ')':
    case '[':
    case ']':
        m_largoToken = 0;
        m_pos = size_t(p + 1 - m_pTexto);
        m_tipo = c == '('   ? TOKEN_ABRE_LISTA
                 : c == ')' ? TOKEN_CIERRA_LISTA
                 : c == '[' ? TOKEN_ABRE_SECCION
                            : TOKEN_CIERRA_SECCION;
        return true;
    case '"': {
        inicio = ++p;
        for (;;) {
            char d = *p;
            if (d == '"') break;
            if (d == 0 || d == '\n' || d == '\r') return ErrorComillas(inicio, p);
            ++p;
        }
        m_pToken = inicio;
        m_largoToken = Corta(size_t(p - inicio));
        m_pos = size_t(p + 1 - m_pTexto);
        m_tipo = TOKEN_VALOR;
        return true;
    }
    case '.':
        // The dot counts only at the start of a word: ".ancho" is the tag "ancho", while "3.5"
        // stays one value.
        inicio = ++p;
        tipo = TOKEN_TAG;
        break;
    default:
        tipo = TOKEN_VALOR;
        break;
    }
    while (!EsDelimitador(*p))
        ++p;
    size_t largo = size_t(p - inicio);
    m_pToken = inicio;
    m_largoToken = Corta(largo);
    m_pos = size_t(p - m_pTexto);
    if (tipo == TOKEN_VALOR) {
        // Compares the uncut length. Quoted texts returned earlier and tags skip this test, so
        // "MACRO" in quotes stays a plain value.
        if (largo == 5 && memcmp(inicio, "MACRO", 5) == 0)
            tipo = TOKEN_MACRO;
        else if (largo == 8 && memcmp(inicio, "ENDMACRO", 8) == 0)
            tipo = TOKEN_ENDMACRO;
    }
    m_tipo = tipo;
    return true;
}

int CLexerEtiquetas::LeeValorCrudo(CBufferTexto* salida) {
    // A token scanned ahead would be lost; the parameter name was just consumed, so none is pending.
    if (m_bPendiente) return 1;
    while (SaltaBlanco()) {
    }
    char abre = m_pTexto[m_pos];
    if (abre == '(' || abre == '[') {
        char cierra = abre == '(' ? ')' : ']';
        size_t inicio = m_pos;
        // Only the opening kind of bracket is counted: "(a (b) [c])" goes 1, 2, 1, 0 and is copied
        // whole, outer brackets included. If the text ends first, nothing is appended and the
        // result is 1.
        int nivelCorchete = 0;
        for (;;) {
            char c = m_pTexto[m_pos];
            if (c == 0) return 1;
            ++m_pos;
            if (c == '\n') {
                ++m_linea;
                m_pInicioLinea = m_pTexto + m_pos;
            }
            if (c == abre) ++nivelCorchete;
            if (c == cierra && --nivelCorchete == 0) break;
        }
        salida->Append(m_pTexto + inicio, m_pos - inicio);
        return 0;
    }
    size_t inicio = m_pos;
    // Unlike a scanned word, this one ends only at a blank or the end of the text, so quotes, "#"
    // and brackets inside it are kept.
    while (m_pTexto[m_pos] && m_pTexto[m_pos] != ' ' && m_pTexto[m_pos] != '\t' && m_pTexto[m_pos] != '\r' &&
           m_pTexto[m_pos] != '\n')
        ++m_pos;
    salida->Append(m_pTexto + inicio, m_pos - inicio);
    return 0;
}

void CErrorParser::Set(const char* mensaje, const CLexerEtiquetas* lexer) {
    bError = true;
    Copia(szMensaje, sizeof(szMensaje), mensaje ? mensaje : "");
    // Without a lexer the message is replaced but the earlier position stays.
    if (!lexer) return;
    linea = lexer->GetLinea();
    columna = lexer->GetColumna();
    // Copies from the start of the line up to the buffer's 255 characters, so following lines may
    // be included.
    Copia(szLineaTexto, sizeof(szLineaTexto), lexer->GetInicioLinea() ? lexer->GetInicioLinea() : "");
}

// Takes the place from a saved record instead of the lexer, which may have moved on since.
void CErrorParser::SetEn(const char* mensaje, const CErrorParser& guardado) {
    bError = true;
    Copia(szMensaje, sizeof(szMensaje), mensaje ? mensaje : "");
    linea = guardado.linea;
    columna = guardado.columna;
    memcpy(szLineaTexto, guardado.szLineaTexto, sizeof(szLineaTexto));
}
