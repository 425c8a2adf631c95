// Tag-tree text writer: indented entry lines and block openers and closers, each ending in "\r\n".
#include "utils/Etiquetas/CEscritorEtiquetas.h"

#include <cstdio>
#include <cstring>

namespace {
// Grows one heap buffer by appending text at its end. The value writers format their argument and
// hand it to Entrada, which puts the indent, an optional dotted name, the value and the line end
// through Append. Opening and closing brackets go the same way and move the depth, from which the
// indent string is rebuilt. Openers and closers must be paired by the caller, since no stack of
// open brackets is kept.
constexpr uint32_t CRECIMIENTO = 20480;
// Bounds the indent to 2 * 255 spaces plus a terminator, exactly the size of m_szSangria; raise
// both together.
constexpr int MAX_PROFUNDIDAD = 255;
} // namespace

int CEscritorEtiquetas::Init() {
    Free();
    m_bPropio = true;
    SetProfundidad(0);
    return 0;
}

// Leaves the depth and indent as they were; Init is what resets them.
void CEscritorEtiquetas::Free() {
    delete[] m_pTexto;
    m_pTexto = nullptr;
    m_capacidad = 0;
    m_largo = 0;
    m_bPropio = false;
}

// The pointer lasts until the next append that grows the buffer, or Free.
const char* CEscritorEtiquetas::GetTexto() {
    // Every append leaves room for the terminator.
    if (!m_pTexto) return "";
    m_pTexto[m_largo] = 0;
    return m_pTexto;
}

void CEscritorEtiquetas::Append(const char* texto, uint32_t n) {
    // Equality also grows, which keeps a byte for the terminator: 20480 bytes of text in a
    // 20480-byte buffer move to one of 40960.
    while (m_largo + n >= m_capacidad) {
        uint32_t nueva = m_capacidad + CRECIMIENTO;
        char* buffer = new char[nueva];
        if (m_largo) memcpy(buffer, m_pTexto, m_largo);
        delete[] m_pTexto;
        m_pTexto = buffer;
        m_capacidad = nueva;
    }
    if (n) memcpy(m_pTexto + m_largo, texto, n);
    m_largo += n;
}

void CEscritorEtiquetas::Append(const char* texto) { Append(texto, static_cast<uint32_t>(strlen(texto))); }

void CEscritorEtiquetas::SetProfundidad(int profundidad) {
    if (profundidad < 0) profundidad = 0;
    if (profundidad > MAX_PROFUNDIDAD) profundidad = MAX_PROFUNDIDAD;
    m_profundidad = profundidad;
    memset(m_szSangria, ' ', size_t(2 * profundidad));
    m_szSangria[2 * profundidad] = 0;
}

// At depth 1, value "5" with name "x" gives two spaces, then ".x 5" and the line end.
void CEscritorEtiquetas::Entrada(const char* valor, const char* nombre) {
    Append(m_szSangria);
    if (nombre) {
        Append(".");
        Append(nombre);
        Append(" ");
    }
    Append(valor ? valor : "");
    Append("\r\n");
}

void CEscritorEtiquetas::WriteInt(int32_t valor, const char* nombre) {
    char numero[50];
    snprintf(numero, sizeof(numero), "%d", valor);
    Entrada(numero, nombre);
}

void CEscritorEtiquetas::WriteFloat(float valor, const char* nombre) {
    char numero[50];
    snprintf(numero, sizeof(numero), "%f", double(valor));
    Entrada(numero, nombre);
}

void CEscritorEtiquetas::WriteBool(uint8_t valor, const char* nombre) {
    char numero[50];
    snprintf(numero, sizeof(numero), "%d", valor);
    Entrada(numero, nombre);
}

void CEscritorEtiquetas::WriteCadena(const char* texto, const char* nombre) {
    char citado[1024];
    snprintf(citado, sizeof(citado), "\"%s\"", texto ? texto : "");
    Entrada(citado, nombre);
}

void CEscritorEtiquetas::WriteValor(const char* texto, const char* nombre) { Entrada(texto, nombre); }

void CEscritorEtiquetas::Abre(char corchete) {
    char linea[2] = {corchete, 0};
    Entrada(linea, nullptr);
    SetProfundidad(m_profundidad + 1);
}

// The depth drops before the line is written, so the closer lines up with its opener.
void CEscritorEtiquetas::Cierra(char corchete) {
    SetProfundidad(m_profundidad - 1);
    char linea[2] = {corchete, 0};
    Entrada(linea, nullptr);
}

void CEscritorEtiquetas::OpenBloque(const char* nombre, int tipo) {
    Append(m_szSangria);
    Append(".");
    Append(nombre ? nombre : "");
    Append("\r\n");
    if (tipo == 0)
        Abre('[');
    else if (tipo == 1)
        Abre('(');
}

void CEscritorEtiquetas::OpenSeccion() { Abre('['); }
void CEscritorEtiquetas::OpenLista() { Abre('('); }
void CEscritorEtiquetas::CloseSeccion() { Cierra(']'); }
void CEscritorEtiquetas::CloseLista() { Cierra(')'); }
