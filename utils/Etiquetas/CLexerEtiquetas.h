// The tag-tree lexer, the parse error record and the growable text buffer they share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum ETokenEtiqueta {
    TOKEN_ABRE_LISTA = 0,
    TOKEN_CIERRA_LISTA = 1,
    TOKEN_ABRE_SECCION = 2,
    TOKEN_CIERRA_SECCION = 3,
    TOKEN_TAG = 4,
    TOKEN_VALOR = 5,
    TOKEN_FIN = 6,
    TOKEN_MACRO = 7,
    TOKEN_ENDMACRO = 8,
    TOKEN_COMENTARIO = 9,
    TOKEN_COMENTARIO_BLOQUE = 10,
    TOKEN_ERROR = 11,
};

// Deepest nesting of sections and lists, and deepest chain of macros calling macros, that a parse
// accepts; beyond them a document is refused instead of exhausting the stack.
constexpr int MAX_NIVEL_ETIQUETAS = 200;
constexpr int MAX_NIVEL_MACROS = 16;
// Macro expansions, and bytes of expanded text, that one document may produce in all: macros that call
// each other several times would otherwise grow without bound.
constexpr int MAX_EXPANSIONES_MACRO = 100000;
constexpr size_t MAX_BYTES_MACRO = size_t(64) << 20;

class CArenaEtiquetas;

namespace etiquetas_detalle {
// Character classes of the scanner: what ends a word, and what is a blank.
constexpr uint8_t kDelimitador = 1;
constexpr uint8_t kBlanco = 2;
constexpr uint8_t kPuedeAbrirComentario = 4; // "#", or "/" when "*" follows
constexpr uint8_t kEnComentario = 8; // what a block comment's scan stops at: "/", "*", end of line or text
struct TablaClases {
    uint8_t clase[256] = {};
    constexpr TablaClases() {
        for (unsigned char c : {'\0', '"', '#', '(', ')', '[', ']'})
            clase[c] = kDelimitador;
        for (unsigned char c : {'\t', '\n', '\r', ' '})
            clase[c] = kDelimitador | kBlanco;
        clase[static_cast<unsigned char>('#')] |= kPuedeAbrirComentario;
        clase[static_cast<unsigned char>('/')] |= kPuedeAbrirComentario;
        for (unsigned char c : {'/', '*', '\n', '\0'})
            clase[c] |= kEnComentario;
    }
};
inline constexpr TablaClases kClases;
inline bool EsDelimitador(char c) {
    return kClases.clase[static_cast<unsigned char>(c)] & kDelimitador;
}
inline bool EsBlanco(char c) {
    return kClases.clase[static_cast<unsigned char>(c)] & kBlanco;
}
inline uint8_t Clase(char c) {
    return kClases.clase[static_cast<unsigned char>(c)];
}
} // namespace etiquetas_detalle

// Past one comment starting at p ("#" or "/*"): a line comment up to its end of line, a block comment
// with the ones nested in it up to its close or the end of the text. The lines passed are counted when
// linea is given.
const char* FinComentarioEtiquetas(const char* p, int* linea, const char** inicioLinea);

// Longest token text kept; a longer word or quoted text is cut to this many characters.
constexpr size_t MAX_LARGO_TOKEN = 255;

struct CPresupuestoMacros {
    int expansiones = 0;
    size_t bytes = 0;
};

class CBufferTexto {
public:
    void Append(const char* texto, size_t n);
    void Append(const char* texto);
    void Append(char c) { m_texto.push_back(c); }
    void Clear() { m_texto.clear(); }
    const char* GetTexto() const { return m_texto.c_str(); }
    size_t GetLargo() const { return m_texto.size(); }

private:
    std::string m_texto;
};

class CLexerEtiquetas {
public:
    int Init(const char* texto, bool guardarComentarios);
    // Kind of the next token, left pending; its text is copied (cut to capacidad - 1) when a buffer is given.
    int PeekToken(char* buffer, int capacidad) {
        if (!m_bPendiente) {
            Escanea();
            m_bPendiente = true;
        }
        if (buffer) CopiaToken(buffer, capacidad);
        return m_tipo;
    }
    // As PeekToken, then consumes it, unless it is an error token, which stays.
    int ReadToken(char* buffer, int capacidad) {
        int tipo = PeekToken(buffer, capacidad);
        if (tipo != TOKEN_ERROR) m_bPendiente = false;
        return tipo;
    }
    // The text of the token last peeked or read, straight from the scanned text (cut to
    // MAX_LARGO_TOKEN characters); valid while that text is.
    const char* GetToken(size_t* largo) const {
        *largo = m_largoToken;
        return m_pToken;
    }
    int GetColumna() const;
    int GetLinea() const { return m_linea; }
    const char* GetInicioLinea() const { return m_pInicioLinea; }
    const char* GetMensajeError() const { return m_szError; }

    // A macro parameter's value taken raw from the text at the scan position. 0 on success.
    int LeeValorCrudo(CBufferTexto* salida);

    // Nesting bookkeeping shared by the parser and the macro expansion.
    int nivel = 0;
    int nivelMacro = 0;
    // Where the nodes of this parse live; null puts them on the heap.
    CArenaEtiquetas* pArena = nullptr;
    CPresupuestoMacros* pPresupuesto = &m_presupuestoPropio;

private:
    void Escanea() {
        while (!EscaneaToken()) {
        }
    }
    // Scans the next token; false when it only went past a comment.
    bool EscaneaToken();
    void CopiaToken(char* buffer, int capacidad) const;
    // Steps over one blank, counting lines; false when the next character is none.
    bool SaltaBlanco();
    [[gnu::noinline]] bool SaltaComentario(const char* p);
    [[gnu::noinline, gnu::cold]] bool ErrorComillas(const char* inicio, const char* p);

    const char* m_pTexto = nullptr;
    size_t m_pos = 0;
    bool m_bPendiente = false;
    const char* m_pToken = "";
    size_t m_largoToken = 0;
    int m_tipo = TOKEN_ERROR;
    char m_szError[256] = {};
    int m_linea = 1;
    const char* m_pInicioLinea = nullptr;
    CPresupuestoMacros m_presupuestoPropio;
};

class CErrorParser {
public:
    void Set(const char* mensaje, const CLexerEtiquetas* lexer);
    void SetEn(const char* mensaje, const CErrorParser& guardado);

    bool bError = false;
    char szMensaje[256] = {};
    int32_t linea = 0;
    int32_t columna = 0;
    char szLineaTexto[256] = {};
};
