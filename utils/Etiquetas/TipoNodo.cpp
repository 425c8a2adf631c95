// Kinds of tag-tree data, across the text and binary node families.
#include "utils/Etiquetas/TipoNodo.h"

#include "utils/Etiquetas/CNodosBinario.h"
#include "utils/Etiquetas/CNodosTexto.h"

namespace {
// The decimal form the value getters read (sign, digits, point, exponent), with nothing after it
// but blanks.
bool TextoNumerico(const char* p) {
    if (!p) return false;
    auto blancos = [&p] {
        while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
            ++p;
    };
    auto digitos = [&p] {
        const char* inicio = p;
        while (*p >= '0' && *p <= '9')
            ++p;
        return p != inicio;
    };
    blancos();
    if (*p == '+' || *p == '-') ++p;
    bool hay = digitos();
    if (*p == '.') {
        ++p;
        hay = digitos() || hay;
    }
    if (!hay) return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (!digitos()) return false;
    }
    blancos();
    return *p == 0;
}
} // namespace

bool EsValorEtiqueta(const CNodoEtiqueta* nodo) {
    return dynamic_cast<const CNodoValorBase*>(nodo) || dynamic_cast<const CNodoNumeroBinario*>(nodo) ||
           dynamic_cast<const CNodoCadenaBinario*>(nodo);
}

bool EsNumeroEtiqueta(const CNodoEtiqueta* nodo) {
    if (dynamic_cast<const CNodoNumeroBinario*>(nodo)) return true;
    if (dynamic_cast<const CNodoValorBase*>(nodo) || dynamic_cast<const CNodoCadenaBinario*>(nodo))
        return TextoNumerico(nodo->ToCadenaPtr());
    return false;
}
