// Text tag-tree nodes built by the parser: values, sections in [ ] and lists in ( ).
#pragma once

#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstddef>
#include <cstdint>
#include <new>

class CArenaEtiquetas;

// A value text read as the C library reads a decimal number (no number gives 0).
float LeeFloatTexto(const char* texto);
int32_t LeeEnteroTexto(const char* texto);

// Text nodes are built whole by the parser once their contents are read, in their document's arena
// when the parse has one (given back all at once with it), else on the heap. `delete` works on both.
class CNodoTexto : public CNodoEtiqueta {
public:
    static void operator delete(CNodoTexto* p, std::destroying_delete_t);
    void Dump(int profundidad, bool enLista) const override;

protected:
    // True when the node lives in an arena and owns no memory of its own.
    virtual bool EnArena() const = 0;
};

// The conversions of a value text, shared by every kind of value node.
class CNodoValorBase : public CNodoTexto {
public:
    bool IsValor() const override { return true; }
    float ToFloat() const override;
    int32_t ToInt() const override;
    bool ToBool() const override;
    void ToCadena(char* buffer, int capacidad) const override;
    void ToNombre32(char* nombre32) const override;
    void ToCadenaDinamica(char** texto) const override;
    void WriteTexto(CBufferTexto* buffer) const override;
};

// A value over a text of its own on the heap, as made from any text.
class CNodoValorTexto : public CNodoValorBase {
public:
    CNodoValorTexto() = default;
    explicit CNodoValorTexto(const char* texto);
    CNodoValorTexto(const char* texto, size_t largo);
    ~CNodoValorTexto() override;

    void Clear() override;
    const char* ToCadenaPtr() const override { return m_pTexto; }

protected:
    bool EnArena() const override { return false; }

private:
    char* m_pTexto = nullptr; // null when the node holds no text
};

// A value as the parser makes it: in the arena when there is one, with its text in the node when
// short or else in the arena's texts; otherwise on the heap.
CNodoEtiqueta* CreaValorTexto(CArenaEtiquetas* arena, const char* texto, size_t largo);

// The value a whole text holds, read straight from the text into the arena, when the text is plain (no
// macro, no error, no token cut short, nesting within bounds); null otherwise, with the arena's nodes of
// the attempt left to be given back, and the general parse, which alone reports errors, to read it.
CNodoEtiqueta* LeeTextoDirecto(const char* texto, CArenaEtiquetas* arena);

class CNodoSeccionTexto : public CNodoTexto {
public:
    ~CNodoSeccionTexto() override;

    // One section at the lexer's "[", built once its contents are read; on a failed parse an
    // empty section, with the error record telling why.
    static CNodoSeccionTexto* Lee(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros* macros);

    void Clear() override;
    CNodoEtiqueta* GetHijo(const char* nombre) const override;
    void WriteTexto(CBufferTexto* buffer) const override;
    void Dump(int profundidad, bool enLista) const override;

    // The children in the order read, for writers that walk a whole tree.
    int GetNumHijos() const { return static_cast<int>(m_numHijos); }
    const char* GetTagHijo(int i) const;
    CNodoEtiqueta* GetHijoIndice(int i) const;

    struct Hijo {
        const char* tag;
        CNodoEtiqueta* nodo;
    };

protected:
    bool EnArena() const override { return m_bEnArena; }

private:
    CNodoSeccionTexto(uint32_t numHijos, bool enArena) : m_numHijos(numHijos), m_bEnArena(enArena) {}
    friend class CLectorDirecto;
    static CNodoSeccionTexto* Vacia(CArenaEtiquetas* arena);
    // The section of num children read so far, hijo(i) giving each; it takes their nodes over.
    template <class FHijo>
    static CNodoSeccionTexto* Construye(CArenaEtiquetas* arena, uint32_t num, const FHijo& hijo);
    Hijo* Hijos() const { return reinterpret_cast<Hijo*>(const_cast<CNodoSeccionTexto*>(this) + 1); }
    // The child of that tag, or -1; through the hash index when the section is wide enough to have one.
    int32_t Busca(const char* tag, size_t largo) const;

    uint32_t m_numHijos;
    bool m_bEnArena;
    int32_t* m_pIndice = nullptr; // open addressing over child numbers, -1 empty; null while small
    // The children follow the node.
};

class CNodoListaTexto : public CNodoTexto {
public:
    ~CNodoListaTexto() override;

    // One list at the lexer's "(", built once its items are read; on a failed parse an empty list,
    // with the error record telling why.
    static CNodoListaTexto* Lee(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros* macros);

    void Clear() override;
    CNodoEtiqueta* GetItem(int indice) const override;
    int GetNumItems() const override;
    void WriteTexto(CBufferTexto* buffer) const override;
    void Dump(int profundidad, bool enLista) const override;

protected:
    bool EnArena() const override { return m_bEnArena; }

private:
    CNodoListaTexto(uint32_t num, bool enArena, bool valoresDentro)
        : m_numItems(num), m_bEnArena(enArena), m_bValoresDentro(valoresDentro) {}
    friend class CLectorDirecto;
    char* Items() const { return reinterpret_cast<char*>(const_cast<CNodoListaTexto*>(this) + 1); }
    // The list of num items read so far, item(i) giving each; it takes their nodes over.
    template <class FItem>
    static CNodoListaTexto* Construye(CArenaEtiquetas* arena, uint32_t num, bool soloValores,
                                      const FItem& item);

    uint32_t m_numItems;
    bool m_bEnArena;
    // A list of nothing but plain values holds them in itself, one after another; any other holds
    // pointers to its items. Either follows the node.
    bool m_bValoresDentro;
};
