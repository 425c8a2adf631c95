// Binary tag-tree nodes: containers answer through their document, numbers and texts convert their datum.
#include "utils/Etiquetas/CNodosBinario.h"

#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLexerEtiquetas.h"
#include "utils/Etiquetas/CNodosTexto.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Lets text getters answer a valid pointer when there is no text. It is not the shared dynamic
// empty text, so it must not reach FreeCadenaDinamica, which would try to delete it.
const char g_szVacioBinario[1] = {0};

CFicheroEtiquetas* Documento(const CNodoEtiqueta* nodo) {
    // The node stores only its datum, so its document is looked up from the node's address on each
    // call. Null is a normal answer that callers have to handle.
    return g_pGestorParser ? g_pGestorParser->FindDocumento(nodo) : nullptr;
}

float ComoFloat(uint32_t dato) {
    float f;
    // Reinterprets the bits without converting the integer: 0x3F800000 gives 1.0. memcpy does this
    // without breaking the aliasing rules.
    memcpy(&f, &dato, sizeof(f));
    return f;
}

} // namespace

// The datum is read differently by each kind: it selects a section, list or text in the document,
// or holds the bits of a float.
CNodoEtiqueta* CNodoBinario::SetDatoBinario(uint32_t dato) {
    Clear();
    m_dato = dato;
    return nullptr;
}

void CNodoBinario::Dump(int, bool) const {}

CNodoEtiqueta* CNodoSeccionBinario::GetHijo(const char* nombre) const {
    CFicheroEtiquetas* doc = Documento(this);
    return doc && nombre ? doc->FindTagSeccion(m_dato, nombre) : nullptr;
}

void CNodoSeccionBinario::Dump(int profundidad, bool) const {
    CFicheroEtiquetas* doc = Documento(this);
    // Tables may point back at their own section; the walk stops where a text tree would have to.
    if (!doc || profundidad >= MAX_NIVEL_ETIQUETAS) return;
    uint32_t n = doc->GetNumTagsSeccion(m_dato);
    for (uint32_t i = 0; i < n; ++i)
        if (CNodoEtiqueta* hijo = doc->GetTagSeccion(m_dato, i, nullptr)) hijo->Dump(profundidad + 1, false);
}

CNodoEtiqueta* CNodoListaBinario::GetItem(int indice) const {
    CFicheroEtiquetas* doc = Documento(this);
    // The cast turns a negative index into a large one: -1 reaches the document as 4294967295.
    return doc ? doc->GetItemLista(m_dato, static_cast<uint32_t>(indice)) : nullptr;
}

int CNodoListaBinario::GetNumItems() const {
    CFicheroEtiquetas* doc = Documento(this);
    return doc ? static_cast<int>(doc->GetNumItemsLista(m_dato)) : 0;
}

void CNodoListaBinario::Dump(int profundidad, bool) const {
    CFicheroEtiquetas* doc = Documento(this);
    // Uses the same depth limit as sections, since lists and sections can contain each other.
    if (!doc || profundidad >= MAX_NIVEL_ETIQUETAS) return;
    uint32_t n = doc->GetNumItemsLista(m_dato);
    for (uint32_t i = 0; i < n; ++i)
        if (CNodoEtiqueta* item = doc->GetItemLista(m_dato, i)) item->Dump(profundidad + 1, true);
}

float CNodoNumeroBinario::ToFloat() const { return ComoFloat(m_dato); }

int32_t CNodoNumeroBinario::ToInt() const {
    // -2147483904 is the next float below -2^31, so the strict comparison still admits -2^31
    // itself. NaN fails both comparisons and takes the early return, which keeps the cast within
    // its defined range.
    float f = ComoFloat(m_dato);
    // Truncation toward zero; values a 32-bit integer cannot hold give the integer-indefinite value.
    if (!(f > -2147483904.0f && f < 2147483648.0f)) return INT32_MIN;
    return static_cast<int32_t>(f);
}

// The number has no stored text. As the pointer is not null, GetCadenaPtr returns this empty text
// and not its default.
const char* CNodoNumeroBinario::ToCadenaPtr() const { return g_szVacioBinario; }

void CNodoNumeroBinario::ToCadena(char* buffer, int capacidad) const {
    if (!buffer || capacidad <= 0) return;
    // Six decimals are written, so 1.5 becomes "1.500000", cut if the buffer is shorter.
    snprintf(buffer, size_t(capacidad), "%f", double(ComoFloat(m_dato)));
}

// Both +0 and -0 are false; NaN is true.
bool CNodoNumeroBinario::ToBool() const { return ComoFloat(m_dato) != 0.0f; }

const char* CNodoCadenaBinario::GetTexto() const {
    CFicheroEtiquetas* doc = Documento(this);
    return doc ? doc->GetDato(m_dato) : nullptr;
}

float CNodoCadenaBinario::ToFloat() const { return LeeFloatTexto(GetTexto()); }
int32_t CNodoCadenaBinario::ToInt() const { return LeeEnteroTexto(GetTexto()); }
// The text is not looked at, so GetBool on such a key gives false and not its default.
bool CNodoCadenaBinario::ToBool() const { return false; }

const char* CNodoCadenaBinario::ToCadenaPtr() const {
    const char* s = GetTexto();
    // Null becomes an empty text, so a key that exists does not fall back to the caller's default.
    return s ? s : g_szVacioBinario;
}

void CNodoCadenaBinario::ToCadena(char* buffer, int capacidad) const {
    const char* s = GetTexto();
    // A temporary text node does the conversion, so binary and text files share the same rules.
    // Without a text the buffer is left untouched, so callers that need a defined result must
    // clear it beforehand, as CopyNombre32 does.
    if (s) CNodoValorTexto(s).ToCadena(buffer, capacidad);
}

void CNodoCadenaBinario::ToNombre32(char* nombre32) const {
    const char* s = GetTexto();
    if (s) CNodoValorTexto(s).ToNombre32(nombre32);
}

void CNodoCadenaBinario::ToCadenaDinamica(char** texto) const {
    const char* s = GetTexto();
    if (s) CNodoValorTexto(s).ToCadenaDinamica(texto);
}

const char* CNodoVacioBinario::ToCadenaPtr() const { return g_szVacioBinario; }
