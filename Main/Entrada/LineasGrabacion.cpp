// Bounded word and number reading for recording lines: nothing is copied into fixed buffers.
#include "Main/Entrada/LineasGrabacion.h"

#include <charconv>

CPalabrasLinea::CPalabrasLinea(std::string_view linea) {
    size_t i = 0;
    while (i < linea.size() && num < kMax) {
        while (i < linea.size() && (linea[i] == ' ' || linea[i] == '\t' || linea[i] == '\r'))
            ++i;
        size_t inicio = i;
        while (i < linea.size() && linea[i] != ' ' && linea[i] != '\t' && linea[i] != '\r')
            ++i;
        // The test drops the empty word that trailing blanks would leave, so "12 \r" gives one
        // word. The views point into the caller's text, which must outlive them.
        if (i > inicio) palabras[num++] = linea.substr(inicio, i - inicio);
    }
}

bool CPalabrasLinea::Entero(int i, int32_t* valor) const {
    if (i < 0 || i >= num) return false;
    std::string_view p = palabras[i];
    const char* inicio = p.data();
    const char* fin = p.data() + p.size();
    if (inicio != fin && *inicio == '+') ++inicio;
    int32_t v = 0;
    auto r = std::from_chars(inicio, fin, v);
    // The whole word must be consumed: "12a" stops at the 'a' and fails, as does a value beyond 32
    // bits, and *valor then keeps its old content.
    if (r.ec != std::errc() || r.ptr != fin) return false;
    *valor = v;
    return true;
}
