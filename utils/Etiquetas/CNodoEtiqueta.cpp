// Tag-tree node base: neutral conversions and the typed getters built on them.
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include "utils/Etiquetas/CLecturaEtiquetas.h"
#include "utils/Etiquetas/GradosDato.h"
#include "Plataforma/Traza.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cstring>

// Recognised by its address and not by being empty, so there must be a single instance. Holders
// must not write to it, since all of them share the same byte.
char g_szCadenaVaciaCompartida[1] = {0};

void FreeCadenaDinamica(char** texto) {
    // The pointer is set to null afterwards, so a second call on the same variable does nothing.
    if (!texto || !*texto) return;
    if (*texto != g_szCadenaVaciaCompartida) delete[] * texto;
    *texto = nullptr;
}

namespace {

// Truncates and terminates: "abcdef" into a capacity of 4 gives "abc". A null source gives an
// empty text, and a null buffer or a capacity of zero or less writes nothing.
void CopiaCortada(char* dst, int capacidad, const char* src) {
    if (!dst || capacidad <= 0) return;
    size_t n = src ? strlen(src) : 0;
    if (n > size_t(capacidad - 1)) n = size_t(capacidad - 1);
    if (n) memcpy(dst, src, n);
    dst[n] = 0;
}

void PonCadenaDinamica(char** texto, const char* valor) {
    if (!texto) return;
    // The old text is released first, so *texto must be null or an earlier dynamic text on entry,
    // never an uninitialised pointer, and valor must not point into that old text.
    FreeCadenaDinamica(texto);
    if (!valor || !*valor) {
        *texto = g_szCadenaVaciaCompartida;
        return;
    }
    size_t n = strlen(valor);
    *texto = new char[n + 1];
    memcpy(*texto, valor, n + 1);
}

void Aviso(int32_t* aviso, bool porDefecto) {
    if (aviso) *aviso = porDefecto ? 1 : 0;
}

} // namespace

namespace {
// The decimal form the value getters read (sign, digits, point, exponent), with nothing after it
// but blanks.
bool TextoNumerico(const char* p) {
    if (!p) return false;
    // The range from tab to carriage return covers the five control blanks, with no dependence on
    // the locale.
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
        // digitos() has to come first in the expression. With hay first, "1.5" would skip the
        // call, leave the 5 unread and be refused. As written, "5." and ".5" pass and a lone "."
        // does not.
        hay = digitos() || hay;
    }
    if (!hay) return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        // An exponent mark needs digits after it, so "1e" and "1e+" are not numbers.
        if (!digitos()) return false;
    }
    blancos();
    return *p == 0;
}
} // namespace


CNodoEtiqueta::~CNodoEtiqueta() = default;

bool CNodoEtiqueta::IsNumero() const {
    // IsValor goes first, so sections and lists are refused without asking them for a text. A
    // value whose text pointer is null is not a number either.
    return IsValor() && TextoNumerico(ToCadenaPtr());
}

CNodoEtiqueta* CNodoEtiqueta::SetDatoBinario(uint32_t) {
    Clear();
    return nullptr;
}

int CNodoEtiqueta::Parse(CLexerEtiquetas*, CErrorParser*, CBibliotecaMacros*) {
    Clear();
    return 0;
}

// From here on come the neutral answers of a node that has no such content; derived nodes override
// the ones they can give. The conversions further down rely on them: with zero items, ToPunto and
// ToVector3 give zeros.
void CNodoEtiqueta::Clear() {}
CNodoEtiqueta* CNodoEtiqueta::GetHijo(const char*) const {
    return nullptr;
}
CNodoEtiqueta* CNodoEtiqueta::GetItem(int) const {
    return nullptr;
}
int CNodoEtiqueta::GetNumItems() const {
    return 0;
}
float CNodoEtiqueta::ToFloat() const {
    return 0.0f;
}
int32_t CNodoEtiqueta::ToInt() const {
    return 0;
}
const char* CNodoEtiqueta::ToCadenaPtr() const {
    // Null, unlike an empty text, makes GetCadenaPtr fall back to its default.
    return nullptr;
}
void CNodoEtiqueta::ToCadena(char* buffer, int capacidad) const {
    // The buffer is emptied here, while the base ToNombre32 and ToCadenaDinamica leave their
    // output as it was.
    if (buffer && capacidad > 0) buffer[0] = 0;
}
void CNodoEtiqueta::ToNombre32(char*) const {}
void CNodoEtiqueta::ToCadenaDinamica(char**) const {}
bool CNodoEtiqueta::ToBool() const {
    return false;
}
void CNodoEtiqueta::WriteTexto(CBufferTexto*) const {}

float CNodoEtiqueta::GetFloat(const char* nombre, float def) const {
    // The plain getters go through the ConAviso forms with a null flag, so both share one rule for
    // when the default applies.
    return GetFloatConAviso(nombre, nullptr, def);
}
int32_t CNodoEtiqueta::GetInt(const char* nombre, int32_t def) const {
    return GetIntConAviso(nombre, nullptr, def);
}
bool CNodoEtiqueta::GetBool(const char* nombre, bool def) const {
    return GetBoolConAviso(nombre, nullptr, def);
}

namespace {
// The child under that key when it holds a value. A section or a list there is noted with the open
// reading of the file (CLecturaEtiquetas, which then refuses the file) and read as an absent key, so
// that the text and number getters answer their default, never the null text of a container.
const CNodoEtiqueta* HijoValor(const CNodoEtiqueta* nodo, const char* nombre) {
    const CNodoEtiqueta* hijo = nodo->GetHijo(nombre);
    if (hijo && !hijo->IsValor()) {
        CLecturaEtiquetas::NotaTipoErroneo(nombre);
        return nullptr;
    }
    return hijo;
}
// The child under that key for a number or a flag. A section or a list there converts as any node
// does, to 0 or false: one such key spoils one value, never the whole file, so it is only reported.
const CNodoEtiqueta* HijoNumero(const CNodoEtiqueta* nodo, const char* nombre) {
    const CNodoEtiqueta* hijo = nodo->GetHijo(nombre);
    if (hijo && !hijo->IsValor())
        plat::Traza("Etiquetas: la clave %s tiene una seccion o una lista donde va un numero; vale 0", nombre);
    return hijo;
}
} // namespace

float CNodoEtiqueta::GetFloatConAviso(const char* nombre, int32_t* aviso, float def) const {
    // The default stands only for an absent key. A child that is present gives its own conversion
    // and a flag of 0, even if its text is no number.
    const CNodoEtiqueta* hijo = HijoNumero(this, nombre);
    Aviso(aviso, !hijo);
    return hijo ? hijo->ToFloat() : def;
}

int32_t CNodoEtiqueta::GetIntConAviso(const char* nombre, int32_t* aviso, int32_t def) const {
    const CNodoEtiqueta* hijo = HijoNumero(this, nombre);
    Aviso(aviso, !hijo);
    return hijo ? hijo->ToInt() : def;
}

bool CNodoEtiqueta::GetBoolConAviso(const char* nombre, int32_t* aviso, bool def) const {
    const CNodoEtiqueta* hijo = HijoNumero(this, nombre);
    Aviso(aviso, !hijo);
    return hijo ? hijo->ToBool() : def;
}

void CNodoEtiqueta::GetCadena(const char* nombre, char* buffer, int capacidad, const char* def) const {
    GetCadenaConAviso(nombre, buffer, capacidad, nullptr, def);
}

void CNodoEtiqueta::GetCadenaConAviso(const char* nombre, char* buffer, int capacidad, int32_t* aviso,
                                      const char* def) const {
    // HijoValor answers null for a section or list too, so the flag is 1 and the default is copied
    // in that case, unlike in the numeric getters.
    const CNodoEtiqueta* hijo = HijoValor(this, nombre);
    Aviso(aviso, !hijo);
    if (hijo)
        hijo->ToCadena(buffer, capacidad);
    else
        CopiaCortada(buffer, capacidad, def);
}

const char* CNodoEtiqueta::GetCadenaPtr(const char* nombre, const char* def) const {
    const CNodoEtiqueta* hijo = HijoValor(this, nombre);
    const char* texto = hijo ? hijo->ToCadenaPtr() : nullptr;
    // The default is returned as the same pointer, not copied, so it must live as long as the
    // caller uses the result.
    return texto ? texto : def;
}

void CNodoEtiqueta::GetNombre32(const char* nombre, char* nombre32, const char* def) const {
    // The caller's buffer must have room for 32 bytes. A default longer than 31 characters is cut
    // to fit its terminator.
    const CNodoEtiqueta* hijo = HijoValor(this, nombre);
    if (hijo)
        hijo->ToNombre32(nombre32);
    else
        CopiaCortada(nombre32, 32, def);
}

void CNodoEtiqueta::GetCadenaDinamica(const char* nombre, char** texto, const char* def) const {
    // The result is to be released with FreeCadenaDinamica. When the default is used, whatever
    // *texto held before is freed first, so it must start as null or as a dynamic text.
    const CNodoEtiqueta* hijo = HijoValor(this, nombre);
    if (hijo)
        hijo->ToCadenaDinamica(texto);
    else
        PonCadenaDinamica(texto, def);
}

void CNodoEtiqueta::GetVector3(const char* nombre, float* v, float x, float y, float z) const {
    if (!v) return;
    // GetHijo is used directly because a list is expected here, and HijoValor would reject it. A
    // list of the wrong length counts as present and gives zeros, not x, y, z.
    const CNodoEtiqueta* hijo = GetHijo(nombre);
    if (!hijo) {
        v[0] = x, v[1] = y, v[2] = z;
        return;
    }
    hijo->ToVector3(v);
}

void CNodoEtiqueta::GetPunto(const char* nombre, float* p, float x, float y) const {
    if (!p) return;
    const CNodoEtiqueta* hijo = GetHijo(nombre);
    if (!hijo) {
        p[0] = x, p[1] = y;
        return;
    }
    hijo->ToPunto(p);
}

void CNodoEtiqueta::GetParEnteros(const char* nombre, int32_t* par, int32_t a, int32_t b) const {
    GetParEnterosConAviso(nombre, par, nullptr, a, b);
}

void CNodoEtiqueta::GetParEnterosConAviso(const char* nombre, int32_t* par, int32_t* aviso, int32_t a,
                                          int32_t b) const {
    const CNodoEtiqueta* hijo = GetHijo(nombre);
    // Set before par is checked, so a caller can pass a null par just to learn whether the key
    // exists.
    Aviso(aviso, !hijo);
    if (!par) return;
    if (!hijo) {
        par[0] = a, par[1] = b;
        return;
    }
    hijo->ToParEnteros(par);
}

void CNodoEtiqueta::ToPunto(float* p) const {
    if (!p) return;
    // Zeroed before the count is checked, so the output is defined on every path. Exactly two
    // items are needed: (5) and (5 6 7) both give 0, 0, with no partial read.
    p[0] = p[1] = 0.0f;
    if (GetNumItems() != 2) return;
    for (int i = 0; i < 2; ++i)
        if (const CNodoEtiqueta* item = GetItem(i)) p[i] = item->ToFloat();
}

void CNodoEtiqueta::ToParEnteros(int32_t* par) const {
    if (!par) return;
    par[0] = par[1] = 0;
    if (GetNumItems() != 2) return;
    for (int i = 0; i < 2; ++i)
        if (const CNodoEtiqueta* item = GetItem(i)) par[i] = item->ToInt();
}

void CNodoEtiqueta::ToVector3(float* v) const {
    if (!v) return;
    v[0] = v[1] = v[2] = 0.0f;
    // The same rule with exactly three items: a pair such as (1 2) gives 0, 0, 0 and not 1, 2, 0.
    if (GetNumItems() != 3) return;
    for (int i = 0; i < 3; ++i)
        if (const CNodoEtiqueta* item = GetItem(i)) v[i] = item->ToFloat();
}

// A node that leaves ToCadena's output untouched (a binary text without its document) gives an empty name.
void CNodoEtiqueta::CopyNombre32(char* nombre32) const {
    char temporal[32] = {};
    ToCadena(temporal, sizeof(temporal));
    CopiaCortada(nombre32, 32, temporal);
}

void CNodoEtiqueta::CopyCadenaDinamica32(char** texto) const {
    // The text passes through a 32-byte buffer, so the dynamic copy holds at most 31 characters.
    // An empty result becomes the shared empty text, with no allocation.
    char temporal[32] = {};
    ToCadena(temporal, sizeof(temporal));
    PonCadenaDinamica(texto, temporal);
}

bool CNodoEtiqueta::ToAngulo(uint32_t* angulo) const {
    const double grados = double(ToFloat());
    // The range is checked in degrees, before conversion, because GradosAAngulo keeps only the low
    // 32 bits and would wrap a value of several turns into an ordinary angle. 90 degrees becomes
    // about 2^30, a quarter of the full turn.
    if (!IsGradosDato(grados)) {
        plat::Traza("Datos: %g no es un angulo", grados);
        return false;
    }
    // A null pointer is accepted, which makes the call a plain check of the value.
    if (angulo) *angulo = GradosAAngulo(grados);
    return true;
}

void CNodoEtiqueta::GetVertices(CPoligono2D& poligono) const {
    const CNodoEtiqueta* vertices = GetHijo("VERTICES");
    // Without the child the count is 0, so the polygon is emptied instead of keeping its earlier
    // vertices.
    int32_t n = vertices ? vertices->GetNumItems() : 0;
    poligono.Resize(n);
    // If the polygon did not take the requested size, nothing is written, since the loop would
    // index beyond it.
    if (poligono.GetNum() != n) return;
    for (int32_t i = 0; i < n; ++i) {
        // Reset for each vertex, so a missing item becomes (0, 0) and does not repeat the previous
        // point; later vertices keep their index.
        float p[2] = {0.0f, 0.0f};
        if (const CNodoEtiqueta* item = vertices->GetItem(i)) item->ToPunto(p);
        poligono[i] = {p[0], p[1]};
    }
}
