// Command-line options.
#include "utils/COpcionesLinea.h"

#include "utils/Memoria/Memoria.h"

#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

// Splits a command line into name and value records and answers lookups on them. Parse cuts the
// text and passes each pair to Add, which trims, shortens and copies it into memory owned by the
// list; Find and GetValores then read those records, and Free releases them. Pointers obtained
// from Find are therefore good until Free runs.
bool EsBlanco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char* CopiaTexto(const char* desde, size_t n) {
    char* t = static_cast<char*>(AllocMemoria(n + 1));
    if (!t) return nullptr;
    if (n) std::memcpy(t, desde, n);
    t[n] = 0;
    return t;
}

} // namespace

// A name ends at a space or dash, and a dash inside a value starts a new option: "-x -5" yields X
// with an empty value and then an option named 5. Text before the first dash is discarded.
int COpcionesLinea::Parse(const char* linea) {
    if (!linea) return 0;
    std::string nombre, valor;
    bool leyendoNombre = false;
    for (const char* p = linea; *p; ++p) {
        const char c = *p;
        if (leyendoNombre) {
            if (c == '-' || c == ' ')
                leyendoNombre = false;
            else
                nombre += c;
        } else if (c == '-') {
            if (!nombre.empty()) Add(nombre.c_str(), valor.c_str());
            nombre.clear();
            valor.clear();
            leyendoNombre = true;
        } else {
            valor += c;
        }
    }
    // An option is added when the next one begins, so the last one is still pending here.
    if (!nombre.empty()) Add(nombre.c_str(), valor.c_str());
    return 0;
}

int COpcionesLinea::Add(const char* nombre, const char* valor) {
    if (!nombre) return 1;
    if (!valor) valor = "";
    size_t lonNombre = std::strlen(nombre);
    if (lonNombre > MAX_TEXTO) lonNombre = MAX_TEXTO;
    while (*valor && EsBlanco(*valor))
        ++valor;
    size_t lonValor = std::strlen(valor);
    while (lonValor && EsBlanco(valor[lonValor - 1]))
        --lonValor;
    if (lonValor > MAX_TEXTO) lonValor = MAX_TEXTO;

    auto* opcion = static_cast<COpcionLinea*>(AllocMemoria(sizeof(COpcionLinea)));
    if (!opcion) return 1;
    opcion->m_nombre = CopiaTexto(nombre, lonNombre);
    opcion->m_valor = CopiaTexto(valor, lonValor);
    // Until the list accepts the record, its three allocations belong to this method and are
    // released here on failure.
    if (!opcion->m_nombre || !opcion->m_valor || !m_opciones.Add(opcion)) {
        FreeMemoria(opcion->m_nombre);
        FreeMemoria(opcion->m_valor);
        FreeMemoria(opcion);
        return 1;
    }
    for (char* c = opcion->m_nombre; *c; ++c)
        *c = char(std::toupper(static_cast<unsigned char>(*c)));
    return 0;
}

const COpcionLinea* COpcionesLinea::Find(const char* nombre) const {
    if (!nombre) return nullptr;
    CIteradorLista<COpcionLinea*> it;
    for (it.Begin(&m_opciones, true); !it.IsFin(); it.Next())
        if (strcasecmp(it.GetActual()->m_nombre, nombre) == 0) return it.GetActual();
    return nullptr;
}

// With the value "3 4 5" and n = 2, the words "3" and "4" are stored and num becomes 2. num is
// written even when the option is missing.
int COpcionesLinea::GetValores(const char* nombre, int* num, int n, const CDestinoValor* destinos) const {
    int guardadas = 0;
    const COpcionLinea* opcion = Find(nombre);
    if (opcion && destinos) {
        const char* p = opcion->m_valor;
        while (guardadas < n) {
            while (*p && EsBlanco(*p))
                ++p;
            if (!*p) break;
            const char* inicio = p;
            while (*p && !EsBlanco(*p))
                ++p;
            const CDestinoValor& d = destinos[guardadas];
            // A destination without a buffer or size still uses up its word, which lets a caller
            // skip one.
            if (d.buffer && d.tam > 0) {
                size_t lon = size_t(p - inicio);
                if (lon > d.tam - 1) lon = d.tam - 1;
                std::memcpy(d.buffer, inicio, lon);
                d.buffer[lon] = 0;
            }
            ++guardadas;
        }
    }
    if (num) *num = guardadas;
    return opcion ? 0 : 1;
}

void COpcionesLinea::Free() {
    COpcionLinea* opcion = nullptr;
    // The record is unlinked before its texts are released, so the list never holds a dead
    // pointer.
    while (m_opciones.PopPrimero(&opcion)) {
        FreeMemoria(opcion->m_nombre);
        FreeMemoria(opcion->m_valor);
        FreeMemoria(opcion);
    }
    m_opciones.Clear();
}
