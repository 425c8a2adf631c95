// Text tag-tree nodes: parsing, conversions of value texts, and writing back as text.
#include "utils/Etiquetas/CNodosTexto.h"

#include "utils/Etiquetas/CArenaEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLexerEtiquetas.h"
#include "utils/Etiquetas/TextoCorto.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <algorithm>
#include <bit>
#include <memory>
#include <string>
#include <vector>

namespace {

// Decimal integer as the C library reads it, saturated to 32 bits instead of overflowing.
int32_t LeeEntero(const char* texto) {
    long long v = strtoll(texto, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

char* CopiaTexto(const char* texto, size_t largo) {
    auto* copia = new char[largo + 1];
    if (largo) memcpy(copia, texto, largo);
    copia[largo] = 0;
    return copia;
}

uint32_t HashTag(const char* tag, size_t largo) {
    return HashEtiqueta(tag, largo);
}

// Sections up to this wide are searched child by child; wider ones keep a hash index.
constexpr uint32_t kHijosSinIndice = 8;

uint32_t HuecosIndice(uint32_t hijos) {
    return std::max<uint32_t>(16, std::bit_ceil(hijos + hijos / 2));
}

// The values the parser makes in an arena: the text in the node when it fits, else in the arena's
// texts. Both are the size of a slot in a list of values.
constexpr size_t kTamValor = 16;
constexpr size_t kMaxCorto = 7;

class CNodoValorCorto final : public CNodoValorBase {
public:
    CNodoValorCorto(const char* texto, size_t largo) {
        memset(m_texto, 0, sizeof(m_texto));
        // In fixed-size pieces (two that overlap from 4 bytes on): a call to copy so few costs more
        // than the copy.
        if (largo >= 4) {
            memcpy(m_texto, texto, 4);
            memcpy(m_texto + largo - 4, texto + largo - 4, 4);
        } else if (largo) {
            // First, middle and last cover one to three bytes; a loop here is turned into a call.
            m_texto[0] = texto[0];
            m_texto[largo / 2] = texto[largo / 2];
            m_texto[largo - 1] = texto[largo - 1];
        }
    }
    // The text as the first largo bytes of a word read from it, the rest cleared: a reader that may
    // read eight bytes at the text builds it with one store.
    static CNodoValorCorto* DePalabra(void* lugar, uint64_t palabra, size_t largo) {
        auto* valor = new (lugar) CNodoValorCorto;
        static constexpr uint64_t kMascaras[kMaxCorto + 1] = {
            0, 0xff, 0xffff, 0xffffff, 0xffffffff, 0xffffffffff, 0xffffffffffff, 0xffffffffffffff};
        palabra &= kMascaras[largo];
        memcpy(valor->m_texto, &palabra, sizeof(palabra));
        return valor;
    }
    const char* ToCadenaPtr() const override { return m_texto; }

protected:
    bool EnArena() const override { return true; }

private:
    CNodoValorCorto() {}
    char m_texto[kMaxCorto + 1];
};
static_assert(kMaxCorto < 8 && std::endian::native == std::endian::little);

class CNodoValorEnArena final : public CNodoValorBase {
public:
    explicit CNodoValorEnArena(const char* texto) : m_pTexto(texto) {}
    const char* ToCadenaPtr() const override { return m_pTexto; }

protected:
    bool EnArena() const override { return true; }

private:
    const char* m_pTexto;
};
static_assert(sizeof(CNodoValorCorto) == kTamValor && sizeof(CNodoValorEnArena) == kTamValor);

CNodoEtiqueta* ConstruyeValor(void* lugar, CArenaEtiquetas* arena, const char* texto, size_t largo) {
    if (largo <= kMaxCorto) return new (lugar) CNodoValorCorto(texto, largo);
    return new (lugar) CNodoValorEnArena(arena->Texto(texto, largo));
}

// What a section or list has read so far and not yet built: a section child's tag (in the scanned
// text) and node, or a list item's node, or, for a plain value item, its text. One stack serves the
// nested parses, each working above where it started; it grows in pieces, so that a wide section
// neither copies it nor leaves memory behind as it grows.
struct Pendiente {
    const char* texto;
    uint32_t largo;
    uint32_t hash; // a section tag's HashEtiqueta, taken once for the duplicate check, the index and the copy
    CNodoEtiqueta* nodo;
};
class CPilaPendientes {
public:
    size_t size() const { return m_num; }
    Pendiente& operator[](size_t i) { return m_piezas[i / kPorPieza][i % kPorPieza]; }
    void push_back(const Pendiente& p) {
        if (m_pTope == m_pFinPieza) Crece();
        *m_pTope++ = p;
        ++m_num;
    }
    // Emptied, it keeps one piece for the next parse and gives the rest back.
    void resize(size_t n) {
        m_num = n;
        if (n == 0 && m_piezas.size() > 1) m_piezas.resize(1);
        ColocaTope();
    }

private:
    static constexpr size_t kPorPieza = 1024;
    // The top's place within its piece, for the push: when a piece is full, the next one.
    void ColocaTope() {
        size_t pieza = m_num / kPorPieza;
        if (pieza < m_piezas.size()) {
            m_pTope = m_piezas[pieza].get() + m_num % kPorPieza;
            m_pFinPieza = m_piezas[pieza].get() + kPorPieza;
        } else {
            m_pTope = m_pFinPieza = nullptr;
        }
    }
    void Crece() {
        if (m_num == m_piezas.size() * kPorPieza)
            m_piezas.push_back(std::make_unique<Pendiente[]>(kPorPieza));
        ColocaTope();
    }
    std::vector<std::unique_ptr<Pendiente[]>> m_piezas;
    size_t m_num = 0;
    Pendiente* m_pTope = nullptr;
    Pendiente* m_pFinPieza = nullptr;
};
thread_local CPilaPendientes t_pendientes;

// The tags a section has read so far (those above base), to refuse a repeated one: through a hash
// index over them once there are many; while few, one bit of their hashes each tells most new tags
// apart without comparing.
class CTagsLeidos {
public:
    explicit CTagsLeidos(size_t base) : m_base(base) {}
    // Whether the tag is among those read; when not, it counts as read from now on (the caller adds it
    // to the pending stack next).
    bool Repetido(const char* tag, size_t largo, uint32_t hash) {
        if (t_pendientes.size() - m_base <= kHijosSinIndice) {
            uint64_t bit = uint64_t(1) << (hash & 63);
            bool quizas = (m_bitsVistos & bit) != 0;
            m_bitsVistos |= bit;
            return quizas && RepetidoEntrePocos(tag, largo, hash);
        }
        return RepetidoEnIndice(tag, largo, hash);
    }

private:
    bool RepetidoEntrePocos(const char* tag, size_t largo, uint32_t hash);
    bool RepetidoEnIndice(const char* tag, size_t largo, uint32_t hash);
    // The hashes first: the texts lie all over the scanned text.
    static bool Igual(const Pendiente& p, const char* tag, size_t largo, uint32_t hash) {
        return p.hash == hash && p.largo == largo && MismosBytes(p.texto, tag, largo);
    }
    size_t m_base;
    std::vector<int32_t> m_indice;
    uint64_t m_bitsVistos = 0;
};

// What was read above base on the pending stack, child by child, for a node to take over.
struct CDePila {
    size_t base;
    const Pendiente& operator()(uint32_t i) const { return t_pendientes[base + i]; }
    uint32_t Num() const { return uint32_t(t_pendientes.size() - base); }
};

// Drops what a failed parse read from base on.
void Descarta(size_t base) {
    for (size_t i = base; i < t_pendientes.size(); ++i)
        delete t_pendientes[i].nodo;
    t_pendientes.resize(base);
}

} // namespace

bool CTagsLeidos::RepetidoEntrePocos(const char* tag, size_t largo, uint32_t hash) {
    for (size_t i = m_base; i < t_pendientes.size(); ++i)
        if (Igual(t_pendientes[i], tag, largo, hash)) return true;
    return false;
}

bool CTagsLeidos::RepetidoEnIndice(const char* tag, size_t largo, uint32_t hash) {
    CPilaPendientes& pendientes = t_pendientes;
    uint32_t num = uint32_t(pendientes.size() - m_base);
    uint32_t mascara = uint32_t(m_indice.size()) - 1;
    if (m_indice.size() < size_t(num) + num / 2) {
        m_indice.assign(std::max<size_t>(32, m_indice.size() * 2), -1);
        mascara = uint32_t(m_indice.size()) - 1;
        for (uint32_t i = 0; i < num; ++i) {
            const Pendiente& p = pendientes[m_base + i];
            uint32_t j = p.hash & mascara;
            while (m_indice[j] >= 0)
                j = (j + 1) & mascara;
            m_indice[j] = int32_t(i);
        }
    }
    uint32_t j = hash & mascara;
    for (; m_indice[j] >= 0; j = (j + 1) & mascara)
        if (Igual(pendientes[m_base + size_t(m_indice[j])], tag, largo, hash)) return true;
    m_indice[j] = int32_t(num); // the slot of the tag about to be added
    return false;
}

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

void CNodoTexto::operator delete(CNodoTexto* p, std::destroying_delete_t) {
    bool enArena = p->EnArena();
    p->~CNodoTexto();
    if (!enArena) ::operator delete(p);
}

void CNodoTexto::Dump(int, bool) const {}

// ---- value ----

float CNodoValorBase::ToFloat() const {
    const char* t = ToCadenaPtr();
    return LeeFloatTexto(t ? t : "");
}
int32_t CNodoValorBase::ToInt() const {
    const char* t = ToCadenaPtr();
    return LeeEnteroTexto(t ? t : "");
}
bool CNodoValorBase::ToBool() const {
    return ToInt() != 0;
}

void CNodoValorBase::ToCadena(char* buffer, int capacidad) const {
    if (!buffer || capacidad <= 0) return;
    const char* t = ToCadenaPtr();
    size_t n = t ? strnlen(t, size_t(capacidad - 1)) : 0;
    if (n) memcpy(buffer, t, n);
    buffer[n] = 0;
}

void CNodoValorBase::ToNombre32(char* nombre32) const {
    ToCadena(nombre32, 32);
}

void CNodoValorBase::ToCadenaDinamica(char** texto) const {
    if (!texto) return;
    FreeCadenaDinamica(texto);
    const char* t = ToCadenaPtr();
    size_t largo = t ? strlen(t) : 0;
    if (!largo) {
        *texto = g_szCadenaVaciaCompartida;
        return;
    }
    *texto = new char[largo + 1];
    memcpy(*texto, t, largo + 1);
}

void CNodoValorBase::WriteTexto(CBufferTexto* buffer) const {
    if (!buffer) return;
    if (const char* t = ToCadenaPtr()) buffer->Append(t, strlen(t));
    buffer->Append(' ');
}

CNodoValorTexto::CNodoValorTexto(const char* texto) {
    if (texto) m_pTexto = CopiaTexto(texto, strlen(texto));
}

CNodoValorTexto::CNodoValorTexto(const char* texto, size_t largo) : m_pTexto(CopiaTexto(texto, largo)) {}

CNodoValorTexto::~CNodoValorTexto() {
    CNodoValorTexto::Clear();
}

void CNodoValorTexto::Clear() {
    delete[] m_pTexto;
    m_pTexto = nullptr;
}

CNodoEtiqueta* CreaValorTexto(CArenaEtiquetas* arena, const char* texto, size_t largo) {
    if (!arena) return new CNodoValorTexto(texto, largo);
    return ConstruyeValor(arena->Alloc(kTamValor), arena, texto, largo);
}

// ---- section ----

CNodoSeccionTexto::~CNodoSeccionTexto() {
    CNodoSeccionTexto::Clear();
}

void CNodoSeccionTexto::Clear() {
    if (!m_bEnArena) {
        for (uint32_t i = 0; i < m_numHijos; ++i) {
            delete Hijos()[i].nodo;
            delete[] Hijos()[i].tag;
        }
        ::operator delete(m_pIndice);
    }
    m_pIndice = nullptr;
    m_numHijos = 0;
}

CNodoSeccionTexto* CNodoSeccionTexto::Vacia(CArenaEtiquetas* arena) {
    return new (ReservaEtiquetas(arena, sizeof(CNodoSeccionTexto))) CNodoSeccionTexto(0, arena != nullptr);
}

CNodoSeccionTexto* CNodoSeccionTexto::Lee(CLexerEtiquetas* lexer, CErrorParser* errores,
                                          CBibliotecaMacros* macros) {
    CArenaEtiquetas* arena = lexer->pArena;
    CPilaPendientes& pendientes = t_pendientes;
    const size_t base = pendientes.size();
    auto falla = [&](const char* mensaje) {
        if (mensaje) errores->Set(mensaje, lexer);
        Descarta(base);
        return Vacia(arena);
    };
    if (lexer->ReadToken(nullptr, 0) != TOKEN_ABRE_SECCION) return falla("No he encontrado '['\n");

    CTagsLeidos leidos(base);

    int tipo = lexer->ReadToken(nullptr, 0);
    while (tipo == TOKEN_TAG) {
        // The tag's text stays in the scanned text while its value is parsed.
        size_t largo;
        const char* tag = lexer->GetToken(&largo);
        // A plain value, the most common child, is built here without the general value parse (which
        // alone refuses a too deep one, before the scan goes on).
        CNodoEtiqueta* valor;
        if (arena && lexer->nivel < MAX_NIVEL_ETIQUETAS && lexer->PeekToken(nullptr, 0) == TOKEN_VALOR) {
            lexer->ReadToken(nullptr, 0);
            size_t largoValor;
            const char* texto = lexer->GetToken(&largoValor);
            valor = ConstruyeValor(arena->Alloc(kTamValor), arena, texto, largoValor);
        } else {
            valor = CGestorParser::ParseValor(lexer, errores, macros);
        }
        if (!valor || errores->bError) {
            delete valor;
            return falla(nullptr);
        }
        uint32_t hash = HashTag(tag, largo);
        if (leidos.Repetido(tag, largo, hash)) {
            delete valor;
            return falla("Tag duplicado\n");
        }
        pendientes.push_back({tag, uint32_t(largo), hash, valor});
        tipo = lexer->ReadToken(nullptr, 0);
        if (tipo == TOKEN_ERROR) return falla("Esperaba un tag o ']' y no le he encontrado\n");
    }
    if (tipo != TOKEN_CIERRA_SECCION) return falla("Esperaba un tag o ']' y no le he encontrado\n");

    CNodoSeccionTexto* seccion = Construye(arena, CDePila{base}.Num(), CDePila{base});
    pendientes.resize(base);
    return seccion;
}

// Built whole from what was read above base: tags copied (or shared) now, the children taken over.
template <class FHijo>
CNodoSeccionTexto* CNodoSeccionTexto::Construye(CArenaEtiquetas* arena, uint32_t num, const FHijo& hijo) {
    void* lugar = ReservaEtiquetas(arena, sizeof(CNodoSeccionTexto) + sizeof(Hijo) * num);
    auto* seccion = new (lugar) CNodoSeccionTexto(0, arena != nullptr);
    for (uint32_t i = 0; i < num; ++i) {
        const Pendiente& p = hijo(i);
        seccion->Hijos()[i] = {arena ? arena->Texto(p.texto, p.largo, p.hash) : CopiaTexto(p.texto, p.largo),
                               p.nodo};
    }
    seccion->m_numHijos = num;
    if (num > kHijosSinIndice) {
        uint32_t huecos = HuecosIndice(num);
        seccion->m_pIndice = static_cast<int32_t*>(ReservaEtiquetas(arena, sizeof(int32_t) * huecos));
        memset(seccion->m_pIndice, 0xff, sizeof(int32_t) * huecos);
        for (uint32_t i = 0; i < num; ++i) {
            uint32_t j = hijo(i).hash & (huecos - 1);
            while (seccion->m_pIndice[j] >= 0)
                j = (j + 1) & (huecos - 1);
            seccion->m_pIndice[j] = int32_t(i);
        }
    }
    return seccion;
}

int32_t CNodoSeccionTexto::Busca(const char* tag, size_t largo) const {
    auto igual = [&](const Hijo& h) { return strncmp(h.tag, tag, largo) == 0 && h.tag[largo] == 0; };
    const Hijo* hijos = Hijos();
    if (!m_pIndice) {
        for (uint32_t i = 0; i < m_numHijos; ++i)
            if (igual(hijos[i])) return int32_t(i);
        return -1;
    }
    const uint32_t mascara = HuecosIndice(m_numHijos) - 1;
    for (uint32_t j = HashTag(tag, largo) & mascara;; j = (j + 1) & mascara) {
        int32_t i = m_pIndice[j];
        if (i < 0 || igual(hijos[i])) return i;
    }
}

CNodoEtiqueta* CNodoSeccionTexto::GetHijo(const char* nombre) const {
    if (!nombre) return nullptr;
    int32_t i = Busca(nombre, strlen(nombre));
    return i >= 0 ? Hijos()[i].nodo : nullptr;
}

const char* CNodoSeccionTexto::GetTagHijo(int i) const {
    return i >= 0 && i < GetNumHijos() ? Hijos()[i].tag : nullptr;
}

CNodoEtiqueta* CNodoSeccionTexto::GetHijoIndice(int i) const {
    return i >= 0 && i < GetNumHijos() ? Hijos()[i].nodo : nullptr;
}

void CNodoSeccionTexto::WriteTexto(CBufferTexto* buffer) const {
    if (!buffer) return;
    buffer->Append("[ ");
    for (uint32_t i = 0; i < m_numHijos; ++i) {
        buffer->Append('.');
        buffer->Append(Hijos()[i].tag);
        buffer->Append(' ');
        Hijos()[i].nodo->WriteTexto(buffer);
    }
    buffer->Append("] ");
}

void CNodoSeccionTexto::Dump(int profundidad, bool) const {
    for (uint32_t i = 0; i < m_numHijos; ++i)
        Hijos()[i].nodo->Dump(profundidad + 1, false);
}

// ---- list ----

CNodoListaTexto::~CNodoListaTexto() {
    CNodoListaTexto::Clear();
}

void CNodoListaTexto::Clear() {
    if (!m_bEnArena)
        for (uint32_t i = 0; i < m_numItems; ++i)
            delete GetItem(int(i));
    m_numItems = 0;
}

CNodoListaTexto* CNodoListaTexto::Lee(CLexerEtiquetas* lexer, CErrorParser* errores,
                                      CBibliotecaMacros* macros) {
    CArenaEtiquetas* arena = lexer->pArena;
    CPilaPendientes& pendientes = t_pendientes;
    const size_t base = pendientes.size();
    auto vacia = [&] {
        Descarta(base);
        return new (ReservaEtiquetas(arena, sizeof(CNodoListaTexto)))
            CNodoListaTexto(0, arena != nullptr, false);
    };
    if (lexer->ReadToken(nullptr, 0) != TOKEN_ABRE_LISTA) {
        errores->Set("No he encontrado '('\n", lexer);
        return vacia();
    }
    bool fallo = false;
    bool soloValores = arena != nullptr;
    for (;;) {
        int tipo = lexer->PeekToken(nullptr, 0);
        if (tipo == TOKEN_CIERRA_LISTA || tipo == TOKEN_FIN || tipo == TOKEN_ERROR) break;
        // A plain value is kept as its text (still in the scanned text) until the list is built.
        if (tipo == TOKEN_VALOR && arena && lexer->nivel < MAX_NIVEL_ETIQUETAS) {
            lexer->ReadToken(nullptr, 0);
            size_t largo;
            const char* texto = lexer->GetToken(&largo);
            pendientes.push_back({texto, uint32_t(largo), 0, nullptr});
            continue;
        }
        CNodoEtiqueta* item = CGestorParser::ParseValor(lexer, errores, macros);
        if (!item || errores->bError) {
            delete item;
            fallo = true;
            break;
        }
        soloValores = false;
        pendientes.push_back({nullptr, 0, 0, item});
    }
    int tipo = lexer->ReadToken(nullptr, 0);
    if (!fallo && tipo != TOKEN_CIERRA_LISTA) {
        errores->Set("No he encontrado ')'\n", lexer);
        fallo = true;
    }
    if (fallo) return vacia();

    CNodoListaTexto* lista = Construye(arena, CDePila{base}.Num(), soloValores, CDePila{base});
    pendientes.resize(base);
    return lista;
}

// Inline into its readers: with the kind of list known there, each builds only its own loop.
template <class FItem>
[[gnu::always_inline]] inline CNodoListaTexto* CNodoListaTexto::Construye(CArenaEtiquetas* arena, uint32_t num,
                                                                          bool soloValores,
                                            const FItem& item) {
    size_t tamItem = soloValores ? kTamValor : sizeof(CNodoEtiqueta*);
    void* lugar = ReservaEtiquetas(arena, sizeof(CNodoListaTexto) + tamItem * num);
    auto* lista = new (lugar) CNodoListaTexto(num, arena != nullptr, soloValores);
    for (uint32_t i = 0; i < num; ++i) {
        const Pendiente& p = item(i);
        if (soloValores) {
            ConstruyeValor(lista->Items() + kTamValor * i, arena, p.texto, p.largo);
        } else {
            reinterpret_cast<CNodoEtiqueta**>(lista->Items())[i] =
                p.nodo ? p.nodo : CreaValorTexto(arena, p.texto, p.largo);
        }
    }
    return lista;
}

CNodoEtiqueta* CNodoListaTexto::GetItem(int indice) const {
    if (indice < 0 || indice >= GetNumItems()) return nullptr;
    if (m_bValoresDentro)
        return std::launder(reinterpret_cast<CNodoEtiqueta*>(Items() + kTamValor * size_t(indice)));
    return reinterpret_cast<CNodoEtiqueta* const*>(Items())[indice];
}

int CNodoListaTexto::GetNumItems() const {
    return static_cast<int>(m_numItems);
}

void CNodoListaTexto::WriteTexto(CBufferTexto* buffer) const {
    if (!buffer) return;
    buffer->Append("( ");
    for (uint32_t i = 0; i < m_numItems; ++i)
        GetItem(int(i))->WriteTexto(buffer);
    buffer->Append(") ");
}

void CNodoListaTexto::Dump(int profundidad, bool) const {
    for (uint32_t i = 0; i < m_numItems; ++i)
        GetItem(int(i))->Dump(profundidad + 1, true);
}

// ---- direct reading ----

namespace {

// Eight bytes at a time: a mark on the high bit of the first byte that is zero, or below n (n <= 128).
// Bytes after the first one marked may be marked wrongly; the first is always right.
constexpr uint64_t kUnos = 0x0101010101010101ull;
constexpr uint64_t kAltos = 0x8080808080808080ull;
inline uint64_t Ceros(uint64_t v) {
    return (v - kUnos) & ~v & kAltos;
}
inline uint64_t Menores(uint64_t v, uint8_t n) {
    return (v - kUnos * n) & ~v & kAltos;
}
inline size_t PrimerMarcado(uint64_t marcas) {
    return size_t(std::countr_zero(marcas)) >> 3;
}

} // namespace

// The readers of sections, lists and values with the scan in them: the position lives in a register,
// no token is kept, no line counted. Whatever is not a plain document makes it give up, so that the
// general parse reads it from the start with the same result or error as ever.
class CLectorDirecto {
public:
    CLectorDirecto(const char* texto, CArenaEtiquetas* arena)
        : m_p(texto), m_pFin(texto + strlen(texto)), m_pArena(arena) {}

    // The value at the position, as a child of nesting nivel; null to give up.
    CNodoEtiqueta* Valor(int nivel) {
        if (nivel >= MAX_NIVEL_ETIQUETAS) return nullptr;
        SaltaBlancos();
        const char* texto;
        size_t largo;
        switch (*m_p) {
        case '[':
            return Seccion(nivel + 1);
        case '(':
            return Lista(nivel + 1);
        case '.':
            return nullptr;
        default:
            if (!Palabra(&texto, &largo)) return nullptr;
            return ValorLeido(m_pArena->Alloc(kTamValor), texto, largo);
        }
    }

private:
    // A value of the text being read, built at lugar: a short one from the word at its place when the
    // text goes on that far.
    CNodoEtiqueta* ValorLeido(void* lugar, const char* texto, size_t largo) {
        if (largo <= kMaxCorto && m_pFin - texto >= 8)
            return CNodoValorCorto::DePalabra(lugar, etiquetas_detalle::Lee8(texto), largo);
        return ConstruyeValor(lugar, m_pArena, texto, largo);
    }

    void SaltaBlancos() {
        using namespace etiquetas_detalle;
        // Most tokens are parted by one space.
        if (*m_p == ' ' && !(Clase(m_p[1]) & (kBlanco | kPuedeAbrirComentario))) {
            ++m_p;
            return;
        }
        // On a local: a byte read through the member could be the member itself, so the compiler
        // would store it back at every step.
        const char* p = m_p;
        for (;;) {
            // Spaces first, in runs: most blanks are spaces, and indents are runs of them.
            while (*p == ' ')
                ++p;
            uint8_t clase = Clase(*p);
            if (!(clase & (kBlanco | kPuedeAbrirComentario))) break;
            if (clase & kBlanco) {
                ++p;
            } else if (*p == '#' || p[1] == '*') {
                p = FinComentarioEtiquetas(p, nullptr, nullptr);
            } else {
                break;
            }
        }
        m_p = p;
    }

    // The word or quoted text at the position (not a tag); false to give up: a macro's word, a bracket,
    // the end, a quoted text left open or a token the lexer would cut.
    bool Palabra(const char** texto, size_t* largo) {
        const char* inicio = m_p;
        if (*inicio == '"') {
            const char* p = ++inicio;
            for (;;) {
                if (m_pFin - p >= 8) {
                    uint64_t v = etiquetas_detalle::Lee8(p);
                    uint64_t marcas = Ceros(v ^ (kUnos * '"')) | Menores(v, '\r' + 1);
                    if (!marcas) {
                        p += 8;
                        continue;
                    }
                    p += PrimerMarcado(marcas);
                }
                char d = *p;
                if (d == '"') break;
                if (d == 0 || d == '\n' || d == '\r') return false;
                ++p;
            }
            m_p = p + 1;
            *texto = inicio;
            *largo = size_t(p - inicio);
            return *largo <= MAX_LARGO_TOKEN;
        }
        if (etiquetas_detalle::EsDelimitador(*inicio)) return false;
        FinPalabra();
        *texto = inicio;
        *largo = size_t(m_p - inicio);
        if (*largo == 5 && memcmp(inicio, "MACRO", 5) == 0) return false;
        if (*largo == 8 && memcmp(inicio, "ENDMACRO", 8) == 0) return false;
        return *largo <= MAX_LARGO_TOKEN;
    }

    // To the delimiter that ends the word at the position.
    void FinPalabra() {
        // Two bytes a step: the byte after one that is not a delimiter is there to read.
        const char* p = m_p;
        while (!etiquetas_detalle::EsDelimitador(p[0]) && !etiquetas_detalle::EsDelimitador(p[1]))
            p += 2;
        if (!etiquetas_detalle::EsDelimitador(*p)) ++p;
        m_p = p;
    }

    // One child of a section at the position, tag and value: 1 read, 0 at the section's "]", -1 to give up.
    int LeeHijo(int nivel, Pendiente* hijo) {
        SaltaBlancos();
        char c = *m_p;
        if (c == ']') return 0;
        if (c != '.') return -1;
        const char* tag = ++m_p;
        FinPalabra();
        size_t largo = size_t(m_p - tag);
        if (largo > MAX_LARGO_TOKEN) return -1;
        CNodoEtiqueta* valor = Valor(nivel);
        if (!valor) return -1;
        // Hashed only where a wide section needs it: a narrow one compares its few tags as they are.
        *hijo = {tag, uint32_t(largo), 0, valor};
        return 1;
    }

    // The document's copy of a narrow section's tag, the child's place given: records repeat their
    // tags in the same order, so the tag read last at that place and depth is most often this one.
    const char* CopiaTag(int nivel, uint32_t lugar, const char* tag, uint32_t largo) {
        CTagReciente& r = m_recientes[uint32_t(nivel) % kNivelesRecientes][lugar];
        if (r.copia && r.largo == largo && MismosBytes(r.texto, tag, largo)) return r.copia;
        r = {tag, largo, m_pArena->Texto(tag, largo, HashTag(tag, largo))};
        return r.copia;
    }

    // At "[": children of nesting nivel. The first few are kept here, and the section built from them
    // (most sections are narrow); a wide one goes on through the pending stack.
    CNodoEtiqueta* Seccion(int nivel) {
        ++m_p;
        Pendiente locales[kHijosSinIndice];
        uint32_t num = 0;
        uint64_t largosVistos = 0;
        Pendiente hijo;
        for (;;) {
            int leido = LeeHijo(nivel, &hijo);
            if (leido < 0) return nullptr;
            if (leido == 0) break;
            if (num == kHijosSinIndice) return SeccionAncha(nivel, locales, hijo);
            // One bit of the length each tells most tags apart before their bytes are compared.
            const uint64_t bit = uint64_t(1) << (hijo.largo & 63);
            if (largosVistos & bit)
                for (uint32_t i = 0; i < num; ++i)
                    if (locales[i].largo == hijo.largo && MismosBytes(locales[i].texto, hijo.texto, hijo.largo))
                        return nullptr;
            largosVistos |= bit;
            locales[num++] = hijo;
        }
        ++m_p;
        // Built here, each tag's copy found through the place it was read at.
        void* lugar = m_pArena->Alloc(sizeof(CNodoSeccionTexto) + sizeof(CNodoSeccionTexto::Hijo) * num);
        auto* seccion = new (lugar) CNodoSeccionTexto(num, true);
        CNodoSeccionTexto::Hijo* hijos = seccion->Hijos();
        for (uint32_t i = 0; i < num; ++i)
            hijos[i] = {CopiaTag(nivel, i, locales[i].texto, locales[i].largo), locales[i].nodo};
        return seccion;
    }

    // The rest of a section past its first children, the one after them given. A repeated tag is
    // found as the section's index is built: its probe meets every earlier tag of that slot anyway.
    CNodoEtiqueta* SeccionAncha(int nivel, const Pendiente (&primeros)[kHijosSinIndice],
                                Pendiente siguiente) {
        const size_t base = t_pendientes.size();
        for (Pendiente p : primeros) {
            p.hash = HashTag(p.texto, p.largo);
            t_pendientes.push_back(p);
        }
        siguiente.hash = HashTag(siguiente.texto, siguiente.largo);
        t_pendientes.push_back(siguiente);
        for (;;) {
            Pendiente hijo;
            int leido = LeeHijo(nivel, &hijo);
            if (leido < 0) return nullptr;
            if (leido == 0) break;
            hijo.hash = HashTag(hijo.texto, hijo.largo);
            t_pendientes.push_back(hijo);
        }
        ++m_p;
        const uint32_t num = uint32_t(t_pendientes.size() - base);
        void* lugar = m_pArena->Alloc(sizeof(CNodoSeccionTexto) + sizeof(CNodoSeccionTexto::Hijo) * num);
        auto* seccion = new (lugar) CNodoSeccionTexto(num, true);
        const uint32_t mascara = HuecosIndice(num) - 1;
        auto* indice = static_cast<int32_t*>(m_pArena->Alloc(sizeof(int32_t) * (mascara + 1)));
        memset(indice, 0xff, sizeof(int32_t) * (mascara + 1));
        seccion->m_pIndice = indice;
        CNodoSeccionTexto::Hijo* hijos = seccion->Hijos();
        for (uint32_t i = 0; i < num; ++i) {
            const Pendiente& p = t_pendientes[base + i];
            uint32_t j = p.hash & mascara;
            for (; indice[j] >= 0; j = (j + 1) & mascara) {
                const Pendiente& q = t_pendientes[base + uint32_t(indice[j])];
                if (q.hash == p.hash && q.largo == p.largo && MismosBytes(q.texto, p.texto, p.largo)) return nullptr;
            }
            indice[j] = int32_t(i);
            hijos[i] = {m_pArena->Texto(p.texto, p.largo, p.hash), p.nodo};
        }
        t_pendientes.resize(base);
        return seccion;
    }

    // At "(": items of nesting nivel. The first items are kept here, and the list built from them (most
    // lists are short, of plain values or of short lists); past them the list goes on through the
    // pending stack.
    CNodoEtiqueta* Lista(int nivel) {
        ++m_p;
        constexpr uint32_t kLocales = 8;
        Pendiente locales[kLocales];
        uint32_t num = 0;
        bool soloValores = true;
        // Too deep for any item: only an empty list reads.
        if (nivel >= MAX_NIVEL_ETIQUETAS) {
            SaltaBlancos();
            if (*m_p != ')') return nullptr;
        }
        for (;;) {
            SaltaBlancos();
            char c = *m_p;
            if (c == ')') break;
            if (num == kLocales) return ListaLarga(nivel, locales, num, soloValores);
            if (c == '[' || c == '(') {
                CNodoEtiqueta* item = Valor(nivel);
                if (!item) return nullptr;
                soloValores = false;
                locales[num++] = {nullptr, 0, 0, item};
                continue;
            }
            const char* texto;
            size_t largo;
            if (c == '.' || !Palabra(&texto, &largo)) return nullptr;
            locales[num++] = {texto, uint32_t(largo), 0, nullptr};
        }
        ++m_p;
        if (soloValores) {
            // Built here, its values in it.
            void* lugar = m_pArena->Alloc(sizeof(CNodoListaTexto) + kTamValor * num);
            auto* lista = new (lugar) CNodoListaTexto(num, true, true);
            for (uint32_t i = 0; i < num; ++i)
                ValorLeido(lista->Items() + kTamValor * i, locales[i].texto, locales[i].largo);
            return lista;
        }
        return CNodoListaTexto::Construye(m_pArena, num, false,
                                          [&](uint32_t i) -> const Pendiente& { return locales[i]; });
    }

    // The rest of a list past its first items, at its next item.
    CNodoEtiqueta* ListaLarga(int nivel, const Pendiente* primeros, uint32_t numPrimeros, bool soloValores) {
        const size_t base = t_pendientes.size();
        for (uint32_t i = 0; i < numPrimeros; ++i)
            t_pendientes.push_back(primeros[i]);
        for (;;) {
            SaltaBlancos();
            char c = *m_p;
            if (c == ')') break;
            if (nivel >= MAX_NIVEL_ETIQUETAS) return nullptr;
            if (c == '[' || c == '(') {
                CNodoEtiqueta* item = Valor(nivel);
                if (!item) return nullptr;
                soloValores = false;
                t_pendientes.push_back({nullptr, 0, 0, item});
                continue;
            }
            const char* texto;
            size_t largo;
            if (c == '.' || !Palabra(&texto, &largo)) return nullptr;
            t_pendientes.push_back({texto, uint32_t(largo), 0, nullptr});
        }
        ++m_p;
        CNodoListaTexto* lista =
            CNodoListaTexto::Construye(m_pArena, CDePila{base}.Num(), soloValores, CDePila{base});
        t_pendientes.resize(base);
        return lista;
    }

    const char* m_p;
    const char* m_pFin;
    CArenaEtiquetas* m_pArena;
    struct CTagReciente {
        const char* texto = nullptr; // in the text being read
        uint32_t largo = 0;
        const char* copia = nullptr; // the document's
    };
    static constexpr uint32_t kNivelesRecientes = 8;
    CTagReciente m_recientes[kNivelesRecientes][kHijosSinIndice];
};

CNodoEtiqueta* LeeTextoDirecto(const char* texto, CArenaEtiquetas* arena) {
    if (!texto || !arena) return nullptr;
    const size_t base = t_pendientes.size();
    CLectorDirecto lector(texto, arena);
    CNodoEtiqueta* raiz = lector.Valor(0);
    // What an attempt given up left pending lives in the arena and owns nothing.
    if (!raiz) t_pendientes.resize(base);
    return raiz;
}
